/*
 * Builds the box table from the constant rows, answers lookups on it, walks the card store by code
 * and owner letter, and assembles the totals window. One static owner holds the table, the working
 * row and the registered services. BouwDoostabel has to run before a lookup can find a row. The
 * cursors load each card they find into HuidigeKaart, so a walk replaces whatever was there. Flags
 * and amounts come in through registered functions; without them the flags are false and the
 * amounts zero.
 */
#include "returndoc/doostabel.h"

#include "foundation/checkedint.h"
#include "foundation/getallen.h"
#include "foundation/tavfout.h"
#include "returndoc/doostabeldata.h"
#include "returndoc/kaartenbak.h"
#include "returndoc/persoonrecords.h"

namespace {

struct TDoostabelEigenaar {
    TDoostabel tabel;
    TCode huidigeCode;
    TKaartLetterDiensten letterDiensten;
    TTotalenDiensten totalenDiensten;
};

TDoostabelEigenaar& Eigenaar()
{
    static TDoostabelEigenaar eigenaar;
    return eigenaar;
}

// Column headings default to a null pointer in the data; those become an empty string.
QString Tekst(const char* t) { return t ? QString::fromUtf8(t) : QString(); }

TBiljetVlaggen Vlaggen(int persoon)
{
    const auto& dienst = Eigenaar().letterDiensten.biljetVlaggen;
    return dienst ? dienst(persoon) : TBiljetVlaggen{};
}

// Copies one entry of the constant data into a freshly appended row.
void VulRegel(TDoostabel& tabel, const dtdata::TRegelData& d)
{
    // Group and navigation must change before the row is appended, because NieuweRegel copies the
    // current values into it. A null entry leaves them alone, so one setting carries over to the
    // rows that follow.
    if (d.groep) tabel.HuidigeGroep = Tekst(d.groep);
    if (d.navigatie) tabel.HuidigeNavigatie = Tekst(d.navigatie);
    // The row is appended to the program's own table, so tabel must be that same object for the
    // number to fit; BouwRegels passes it.
    const int nummer = NieuweDoosRegel();
    TCode& r = tabel.Regel(nummer);

    r.Soort = d.soort;
    r.Code = Tekst(d.code);
    r.KorteCode = Tekst(d.korteCode);
    r.Letters = Tekst(d.letters);
    r.Titel = Tekst(d.titel);
    r.KorteTitel = Tekst(d.korteTitel);
    r.AlmanakOnderwerp = Tekst(d.almanakOnderwerp);
    r.HelpOnderwerp = Tekst(d.helpOnderwerp);
    if (d.almanakVerwijzing) r.AlmanakVerwijzing = Tekst(d.almanakVerwijzing);
    r.PaginaNummer = d.paginaNummer;
    r.OmschrijvingKop = Tekst(d.omschrijvingKop);
    r.OmschrijvingLengte = d.omschrijvingLengte;
    r.DatumKop = Tekst(d.datumKop);
    r.DatumSoort = d.datumSoort;
    r.DatumLengte = d.datumLengte;
    r.TekstKop = Tekst(d.tekstKop);
    r.TekstLengte = d.tekstLengte;
    r.Datum2Kop = Tekst(d.datum2Kop);
    r.Datum2Soort = d.datum2Soort;
    r.Datum2Lengte = d.datum2Lengte;
    for (const auto& k : d.kolommen) {
        // Unused places of the array have nr 0 and item 0. Nr 0 with an item is the period-days
        // code: only its item number is stored, since the properties below belong to the amount
        // columns.
        if (k.nr == 0 && k.item == 0) continue;
        r.ItemNummers[k.nr] = k.item;
        if (k.nr == 0) continue;
        r.KolomLengte[k.nr] = k.lengte;
        r.KolomKop[k.nr] = TKolomKop{static_cast<TKolomKop::Soort>(k.kopSoort), Tekst(k.kop)};
        r.KolomPositief[k.nr] = k.positief;
        // A negative value keeps what the new row already has, which is 1 for columns 1..8.
        if (k.valuta >= 0) r.KolomValuta[k.nr] = static_cast<uint8_t>(k.valuta);
        r.KolomAlleenLezen[k.nr] = k.alleenLezen;
    }
    r.VlagLetters = Tekst(d.vlagLetters);
    r.VlagKop = Tekst(d.vlagKop);
    r.Routine = d.routine;
    r.SchermNummer = d.scherm;
    r.Opmerking = Tekst(d.opmerking);
    r.Toelichting = Tekst(d.toelichting);
    r.Zoekwoorden = Tekst(d.zoekwoorden);
    r.Kenmerk = d.kenmerk;
    // The default kinds 1..4 must go first, or they would stay in the set. Each digit then adds
    // one kind: "13" gives {1, 3}.
    r.KenmerkSet.clear();
    for (const char* c = d.afdrukSoorten; *c; ++c) r.KenmerkSet.insert(static_cast<uint8_t>(*c - '0'));
    r.KolommenZonderTotaal = Tekst(d.kolommenZonderTotaal);
    r.KolommenNulWeglaten = Tekst(d.kolommenNulWeglaten);
    r.InElektronischeAangifte = d.inElektronischeAangifte;
    r.Niveau = d.niveau;
    r.HeeftAdres = d.heeftAdres;
    r.Locatie = d.locatie;

    // Inserting again under the same code replaces the number, so of several rows with one code
    // the last is remembered, while ZoekCodeIndex returns the first.
    if (BewaardeRegelCodes().contains(r.Code)) tabel.Bewaar(r.Code, nummer);
}

// Takes the entries from van up to but not including tot, counted from 0; in an emptied table
// entry 0 becomes row 1.
void BouwRegels(int van, int tot)
{
    for (int i = van; i < tot; ++i) VulRegel(Doostabel(), dtdata::Regels[i]);
}

// One card-store walk step shared by the cursors: advances positie to the
// next card in use whose code is `code` and whose owner letter passes `past`;
// loads it into HuidigeKaart.
template <typename Past>
bool ZoekVolgende(int& positie, const QString& code, Past past)
{
    TKaartenbak& bak = Kaartenbak();
    // The position moves on before the first test, so 0 starts at slot 1 and handing back the last
    // hit continues after it. After a miss it is no longer below the next free slot, and a new
    // walk needs 0 again.
    for (++positie; positie < bak.VolgendeVrij(); ++positie) {
        if (bak.Status(positie) != 1) continue;
        const TKaart& kaart = bak.Kaart(positie);
        if (kaart.Code() == code && past(kaart.Letter())) {
            HuidigeKaart() = kaart;
            return true;
        }
    }
    return false;
}

// The empty check is needed because contains finds an empty string in any text; a card without a
// letter would otherwise match every selection.
bool LetterIn(const QString& letter, const QString& letters)
{
    return !letter.isEmpty() && letters.contains(letter, Qt::CaseInsensitive);
}

}  // namespace

// --- TDoostabel ----------------------------------------------------------------------

TCode& TDoostabel::Regel(int i)
{
    // Rows count from 1 and the vector from 0. In an empty table no number is in range.
    return m_regels[static_cast<std::size_t>(ib::ChkIndex(i, 1, Aantal()) - 1)];
}

const TCode& TDoostabel::Regel(int i) const
{
    return m_regels[static_cast<std::size_t>(ib::ChkIndex(i, 1, Aantal()) - 1)];
}

int TDoostabel::NieuweRegel()
{
    // Checked before anything is added, so a full table stays unchanged when this raises.
    const int nummer = static_cast<int>(ib::ChkIndex(Aantal() + 1, 1, dt::AantalSlots));
    TCode r;
    InitCode(r);
    r.OmschrijvingLengte = 39;
    for (int k = 1; k <= 8; ++k) r.KolomValuta[k] = 1;
    r.Navigatie = HuidigeNavigatie;
    r.Groep = HuidigeGroep;
    r.HelpOnderwerp = QStringLiteral("Doos");
    r.OmschrijvingKop = QStringLiteral("Omschrijving");
    r.Kenmerk = 501;
    r.KenmerkSet = {1, 2, 3, 4};
    r.Niveau = 3;
    // Reserving full capacity keeps references obtained from Regel valid while later rows are
    // appended.
    m_regels.reserve(dt::AantalSlots);
    m_regels.push_back(std::move(r));
    return nummer;
}

// Rows and remembered numbers go together, because the numbers point at the rows. The builder
// state and threshold texts stay; BouwDoostabel clears those itself.
void TDoostabel::Wis()
{
    m_regels.clear();
    m_bewaard.clear();
}

TDoostabel& Doostabel() { return Eigenaar().tabel; }

TCode& HuidigeCode() { return Eigenaar().huidigeCode; }

void ResetDoostabel()
{
    // The registered services are left in place; only the table and the working row return to
    // their start state.
    Eigenaar().tabel = TDoostabel{};
    Eigenaar().huidigeCode = TCode{};
}

const QStringList& BewaardeRegelCodes()
{
    static const QStringList codes = {
        QStringLiteral("0935.00"), QStringLiteral("0973.00"), QStringLiteral("1110.00"), QStringLiteral("1120.00"),
        QStringLiteral("1130.00"), QStringLiteral("1150.00"), QStringLiteral("1160.00"), QStringLiteral("1162.00"),
        QStringLiteral("1210.00"), QStringLiteral("1230.00"), QStringLiteral("3050.10"), QStringLiteral("4020.00"),
        QStringLiteral("4130.00"), QStringLiteral("4131.00"), QStringLiteral("8001.00"), QStringLiteral("8003.00"),
        QStringLiteral("8010.00"), QStringLiteral("8023.00"), QStringLiteral("8027.00"), QStringLiteral("8028.00"),
    };
    return codes;
}

// --- Building ----------------------------------------------------------------------------

void BouwDoostabel()
{
    TDoostabel& tabel = Doostabel();
    // The "01/01" and "31/12" headings read the period texts when shown; the
    // texts themselves start from the whole tax year.
    InitPeriode();
    tabel.DrempelTekst1.clear();
    tabel.DrempelTekst2.clear();
    tabel.Wis();
    tabel.HuidigeNavigatie.clear();
    tabel.HuidigeGroep.clear();

    // Row numbers follow from the order of these three calls.
    BouwDoostabelInkomen();
    BouwDoostabelAftrek();
    BouwDoostabelVermogen();

    // Fills only what the data left blank, once the rows are there: a nine-character code without
    // a short code gets its first seven characters.
    for (int i = 1; i <= tabel.Aantal(); ++i) {
        TCode& r = tabel.Regel(i);
        if (r.KorteCode.isEmpty()) r.KorteCode = r.Code.left(7);
        if (r.AlmanakOnderwerp.isEmpty()) r.AlmanakOnderwerp = r.Titel;
    }
}

int NieuweDoosRegel() { return Doostabel().NieuweRegel(); }

void BouwDoostabelInkomen() { BouwRegels(0, dtdata::EindeInkomen); }

void BouwDoostabelAftrek() { BouwRegels(dtdata::EindeInkomen, dtdata::EindeAftrek); }

void BouwDoostabelVermogen() { BouwRegels(dtdata::EindeAftrek, dtdata::AantalRegels); }

void VerwijderDoostabel() { Doostabel().Wis(); }

// --- Lookups -------------------------------------------------------------------------------

int ZoekCodeIndex(const QString& code)
{
    // Only the argument is cut, so a row whose own Code were longer than nine characters would
    // never match.
    const QString gezocht = code.left(9);
    const TDoostabel& tabel = Doostabel();
    for (int i = 1; i <= tabel.Aantal(); ++i)
        if (tabel.Regel(i).Code == gezocht) return i;
    return 0;
}

void HaalCodeRegel(const QString& code, TCode& regel)
{
    const int i = ZoekCodeIndex(code);
    if (i == 0)
        InitCode(regel);
    else
        regel = Doostabel().Regel(i);
}

bool CodeZonderX(const QString& code)
{
    const int i = ZoekCodeIndex(code);
    // Only a lower-case x counts.
    return i == 0 || !Doostabel().Regel(i).Letters.contains(u'x');
}

bool TweedeExtraIsLangeTekst(const TCode& regel) { return regel.Datum2Soort != 0 && regel.Datum2Lengte >= 10; }

// --- Column order ---------------------------------------------------------------------------

int KolomVolgorde(const TCode& regel, int positie)
{
    ib::ChkIndex(positie, 1, 18);
    // Positions above 8 must return here, because BedragVolgOrde throws for them.
    if (regel.Soort == 3 || positie > 8) return positie;
    return BedragVolgOrde(positie);
}

int BedragVolgOrde(int positie)
{
    if (positie < 1 || positie > 8) throw ETavFout(QStringLiteral("foute I in functie BedragVolgOrde"));
    // Position 2 gives column 5 and position 7 gives column 2.
    return positie <= 5 ? positie + 3 : positie - 5;
}

// --- Card cursors --------------------------------------------------------------------------

bool ZoekKaart(int& positie, const QString& letters, const QString& code)
{
    // Cards are compared with seven characters, so a search for "0935.0012" visits the cards of
    // "0935.00".
    const QString gezocht = code.left(7);
    return ZoekVolgende(positie, gezocht, [&](const QString& letter) { return LetterIn(letter, letters); });
}

bool VolgendeKaart(int& positie, QString& letters, const QString& code)
{
    // With fewer than two letters grouping changes nothing, so the plain walk serves.
    if (!Doostabel().VolgendeKaartPerLetter || letters.size() < 2) return ZoekKaart(positie, letters, code);

    const QString gezocht = code.left(7);
    // With "AE" the A cards come first; when they run out, letters becomes "E" and the walk
    // restarts at slot 1. The caller must hand back both positie and letters unchanged, since
    // together they hold the state of the walk.
    while (!letters.isEmpty()) {
        const QString eerste = letters.left(1);
        // The letter must match exactly here, while ZoekKaart ignores case.
        if (ZoekVolgende(positie, gezocht, [&](const QString& letter) { return letter == eerste; })) return true;
        letters = letters.mid(1, 6);
        positie = 0;
    }
    return false;
}

// Only descriptions are looked at: a card with amounts but no description still counts as without
// data. The search replaces HuidigeKaart, so a caller that needs the current card must keep it
// first.
bool CodeZonderGegevens(const TCode& regel, const QString& letters)
{
    const QString gebruikt = letters.left(7);
    int positie = 0;
    while (ZoekKaart(positie, gebruikt, regel.Code))
        if (!HuidigeKaart().Omschrijving().isEmpty()) return false;
    return true;
}

bool CodeZonderGegevensVoorLetters(const QString& code, const QString& letters)
{
    // An unknown code gives index 0, which the range check in Regel turns into the error.
    return CodeZonderGegevens(Doostabel().Regel(ZoekCodeIndex(code.left(7))), letters);
}

bool CodeZonderGegevensVoorPersoon(bool actief, const QString& code, int selectie)
{
    if (!actief) return false;
    return CodeZonderGegevensVoorLetters(code, PersoonLetters(selectie));
}

// --- Owner letters ---------------------------------------------------------------------------

void RegistreerKaartLetterDiensten(TKaartLetterDiensten diensten) { Eigenaar().letterDiensten = std::move(diensten); }

void VerwijderKaartLetterDiensten() { Eigenaar().letterDiensten = TKaartLetterDiensten{}; }

TKaartLetterDiensten& KaartLetterDiensten() { return Eigenaar().letterDiensten; }

// A selection outside 0..2 gives no letters, and a card search with the empty result finds
// nothing. CGLetters and BFLetters keep the same rule.
QString PersoonLetters(int selectie)
{
    switch (selectie) {
    case 0: return QStringLiteral("A");
    case 1: return QStringLiteral("E");
    case 2: return QStringLiteral("AE");
    default: return QString();
    }
}

QString CGLetters(int selectie)
{
    switch (selectie) {
    case 0: return QStringLiteral("C");
    case 1: return QStringLiteral("G");
    case 2: return QStringLiteral("CG");
    default: return QString();
    }
}

QString BFLetters(int selectie)
{
    switch (selectie) {
    case 0: return QStringLiteral("B");
    case 1: return QStringLiteral("F");
    case 2: return QStringLiteral("BF");
    default: return QString();
    }
}

// Expects one person, 0 or 1, because the flags are read for the number as given. A candidate gets
// "AB" or "EF", anyone else "A" or "E".
QString KaartLettersPersoon(int persoon)
{
    QString letters = PersoonLetters(persoon);
    if (Vlaggen(persoon).KwalificatieKandidaat) letters += BFLetters(persoon);
    return letters;
}

// Strings together the letters of one person, or of both for selection 2; two persons without
// flags give "AE". For a declarant who is a candidate and Kwalificerend on an M-form, with
// persoonLetter set, soortNummer 4 gives "C", 12 gives "CAB" and any other number "AB".
QString KaartLetters(int selectie, int soortNummer, bool persoonLetter)
{
    QString letters;
    const int van = selectie == 2 ? 0 : selectie;
    const int tot = selectie == 2 ? 1 : selectie;
    for (int p = van; p <= tot; ++p) {
        const TBiljetVlaggen v = Vlaggen(p);
        // Used for a candidate only. It stays empty without persoonLetter and Kwalificerend, and
        // such a person then adds letters only on an M-form with number 4 or 12.
        QString buitenland;
        if (persoonLetter) buitenland += PersoonLetters(p);
        if (v.Kwalificerend) buitenland += BFLetters(p);

        if (!v.KwalificatieKandidaat)
            letters += PersoonLetters(p);
        else if (v.IsMBiljet && soortNummer == 4)
            letters += CGLetters(p);
        else if (v.IsMBiljet && soortNummer == 12)
            letters += CGLetters(p) + buitenland;
        else
            letters += buitenland;
    }
    return letters;
}

int MBiljetKaartSoort(int selectie)
{
    // For both persons one M-form is enough. The 12 returned is the number for which KaartLetters
    // puts the C or G letter before the others.
    const bool m = selectie == 2 ? (Vlaggen(0).IsMBiljet || Vlaggen(1).IsMBiljet) : Vlaggen(selectie).IsMBiljet;
    return m ? 12 : 0;
}

int KaartSoortIndex(const QString& letter)
{
    // The ASCII test comes before the narrowing to char, which could otherwise turn a character
    // such as U+0145 into "E".
    return letter.size() == 1 && letter[0].unicode() < 0x80 ? KaartSoortIndex(static_cast<char>(letter[0].unicode())) : 0;
}

// --- Adjustments and views -------------------------------------------------------------------

void ZetLocatieModusEigenWoning()
{
    // Needs a built table: before the build the remembered number is 0 and Regel raises the range
    // error.
    const int regel = Doostabel().BewaardRegelNummer(QStringLiteral("1110.00"));
    const bool kandidaat = Vlaggen(0).KwalificatieKandidaat || Vlaggen(1).KwalificatieKandidaat;
    Doostabel().Regel(regel).Locatie = kandidaat ? 2 : 1;
}

QString PartnerKolomTekst(const QString& tekst)
{
    const auto& dienst = Eigenaar().letterDiensten.partnerAanwezig;
    // Without a registered service the partner counts as absent and the column stays empty.
    return dienst && dienst() ? tekst.left(25) : QString();
}

// Replaces the whole set, so members set earlier through TotalenDiensten are lost.
void RegistreerTotalenDiensten(TTotalenDiensten diensten) { Eigenaar().totalenDiensten = std::move(diensten); }

void VerwijderTotalenDiensten() { Eigenaar().totalenDiensten = TTotalenDiensten{}; }

TTotalenDiensten& TotalenDiensten() { return Eigenaar().totalenDiensten; }

QStringList TotalenRegels(const int32_t (&aangever)[3], const int32_t (&partner)[3])
{
    static const char* const koppen[3] = {"Verzamelinkomen         ", "Aanslag IB/Ph           ",
                                           "Aanslag Zvw             "};
    QStringList regels;
    // The spacing assumes amounts 10 wide: after a 24-character caption the first amount ends at
    // position 34, as "Aangever" does after 26 spaces, and the partner column ends at 46 in both.
    regels << QString(26, u' ') + QStringLiteral("Aangever     ") + PartnerKolomTekst(QStringLiteral("Partner"));
    for (int i = 0; i < 3; ++i)
        regels << QLatin1String(koppen[i]) + IntNaarTekstPunten(aangever[i], 10) + QStringLiteral("  ") +
                      PartnerKolomTekst(IntNaarTekstPunten(partner[i], 10));
    return regels;
}

void ToonBerekeningsresultaten()
{
    const TTotalenDiensten& d = Eigenaar().totalenDiensten;
    // Recalculation comes first so that the items read below belong to the new result. Without
    // persoonItem the lines are still shown, with zero amounts.
    if (d.herberekenAlles) d.herberekenAlles();
    static const int items[3] = {444, 658, 746};
    int32_t aangever[3] = {0, 0, 0};
    int32_t partner[3] = {0, 0, 0};
    if (d.persoonItem) {
        for (int i = 0; i < 3; ++i) {
            aangever[i] = d.persoonItem(0, items[i]);
            partner[i] = d.persoonItem(1, items[i]);
        }
    }
    if (d.toonResultaten) d.toonResultaten(TotalenRegels(aangever, partner), QStringLiteral("Totalen"));
}
