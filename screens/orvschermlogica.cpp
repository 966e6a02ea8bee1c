/*
 * Answers the questions the return screens ask before they draw, as free functions that read the
 * calculation state, the box table, the cards and the list of enterprises. They hand back texts,
 * numbers or small structs. The period texts made by PeriodeNaam go to a tab bar and come back
 * through PeriodeVanNaam. OngezieneConversies goes through the cards, and both the mark table and
 * the overview list combine its flags with DoosHeeftGegevens.
 */
#include "screens/orvschermlogica.h"

#include "calc/aangiftegegevens.h"
#include "calc/rekenvariabelen.h"
#include "calc/steps/berekeningsvarianten.h"
#include "calc/steps/buitenlandseperiodes.h"
#include "calc/steps/winstpersoon.h"
#include "foundation/tavfout.h"
#include "returndoc/doostabel.h"
#include "returndoc/kaartenbak.h"
#include "returndoc/ondernemingen.h"

QString PeriodeNaam(int periode)
{
    switch (periode) {
        case 0: return QStringLiteral("Buitenl.periode");
        case 2: return QStringLiteral("Bij kwalificeren");
        case 4: return QStringLiteral("NLD periode");
        default: return QString();
    }
}

int PeriodeVanNaam(const QString& tekst)
{
    // Just the three views with a text are tried. Trying 1 or 3 as well would let an empty text
    // match their empty name instead of giving -1.
    for (const int p : {0, 2, 4})
        if (tekst.compare(PeriodeNaam(p), Qt::CaseInsensitive) == 0) return p;
    return -1;
}

QStringList PeriodeTabs(const QString& letters, bool nlPeriode)
{
    QStringList tabs;
    // The letter x takes the foreign tab away, C adds the qualifying one, and M adds the Dutch one
    // if the person has such a period. So xCM gives two tabs with nlPeriode and one without, and x
    // alone gives an empty list, which callers must expect.
    if (!letters.contains(u'x', Qt::CaseInsensitive)) tabs << PeriodeNaam(0);
    if (letters.contains(u'C', Qt::CaseInsensitive)) tabs << PeriodeNaam(2);
    if (nlPeriode && letters.contains(u'M', Qt::CaseInsensitive)) tabs << PeriodeNaam(4);
    return tabs;
}

QString DoosCodeVanNummer(int nummer)
{
    return QStringLiteral("%1").arg(nummer, 4, 10, QLatin1Char('0')) + QStringLiteral(".00");
}

TNummerDoel NummerDoel(int nummer)
{
    // A number outside the ranges below, such as 0, 50 or 50000, leaves soort at Niets. Two
    // screens get a box code and the others a page index: 10105 loses its 10000 and gives box
    // 0105.00 of Jaarstukken, while 20003 gives page 3 of Aanslagen.
    TNummerDoel doel;
    auto scherm = [&](const char* naam) {
        doel.soort = TNummerDoel::Scherm;
        doel.scherm = QString::fromLatin1(naam);
    };
    if (nummer == 1) {
        doel.soort = TNummerDoel::Overzicht;
    } else if (nummer >= 100 && nummer <= 9999) {
        scherm("Aangifte");
        doel.doosCode = DoosCodeVanNummer(nummer);
    } else if (nummer >= 10000 && nummer <= 19999) {
        scherm("Jaarstukken");
        doel.doosCode = DoosCodeVanNummer(nummer - 10000);
    } else if (nummer >= 20000 && nummer <= 29999) {
        scherm("Aanslagen");
        doel.pagina = nummer - 20000;
    } else if (nummer >= 30000 && nummer <= 39999) {
        scherm("Investeringen");
        doel.pagina = nummer - 30000;
    } else if (nummer >= 40000 && nummer <= 49999) {
        scherm("Persoon");
        doel.pagina = nummer - 40000;
    }
    return doel;
}

namespace {
constexpr int OndernemingSoortZonderTab = 5;
}

QStringList OndernemingTabs()
{
    TOndernemingen& lijst = Ondernemingen();
    QStringList tabs;
    if (lijst.Aantal() < 1) return tabs;
    // Whole-number division: three enterprises give 108 / 3 - 4 = 32 characters each. Thirty give
    // 3 - 4 = -1, which is raised to 0 below because left returns the whole text for a negative
    // length. The return above keeps an empty list from dividing by zero.
    const int lengte = 108 / lijst.Aantal() - 4;
    for (int i = 0; i < lijst.Aantal(); ++i) {
        TOnderneming& o = lijst.Onderneming(i);
        if (o.Link.Int32(ond::OffOndernemingSoort) == OndernemingSoortZonderTab) continue;
        tabs << o.Naam().left(std::max(0, lengte));
    }
    return tabs;
}

int HuidigeOndernemingPositie() { return Ondernemingen().HuidigeIndex(); }

QString BepaalKenmerk(int persoon, int periode)
{
    const bool partner = persoon == 1;
    switch (periode) {
        case 0: return partner ? QStringLiteral("E") : QStringLiteral("A");
        case 2: return partner ? QStringLiteral("F") : QStringLiteral("B");
        case 4: return partner ? QStringLiteral("G") : QStringLiteral("C");
        default: throw ETavFout(QStringLiteral("Foutieve BoB in BepaalKenmerk"));
    }
}

// The screens may show the return once the person data are complete enough.
bool AangifteBeschikbaar() { return BerekeningsvariantGegevens().SituatieCompleet; }
bool AangifteHeeftPartner() { return RekenToestand().PartnerAanwezig; }
int PartnerPeriodeCode() { return RekenToestand().FiscalePartnerStatus; }
bool HeeftBuitenlandsePeriode(int persoon)
{
    // persoon indexes the arrays directly, so callers must pass 0 or 1.
    return RekenToestand().IsCBiljet[persoon] || RekenToestand().IsMBiljet[persoon];
}
bool HeeftNlPeriode(int persoon) { return RekenToestand().IsMBiljet[persoon]; }
bool PartnerGetoond() { return BerekeningsvariantGegevens().ToonPartnerGegevens; }
QString HuidigePartnerSoortTekst() { return PartnerSoortTekst(BerekeningsvariantGegevens().PartnerSoort); }

QList<TActieStand> AangifteActies(const TAangifteActieInvoer& in)
{
    const bool r = in.aangifteBeschikbaar;
    const bool p = in.heeftPartner;
    // The lower-case letter j counts as yes; an empty flag or any other text is no.
    const bool wacht = in.wachtOpKlant == QLatin1String("j");
    const bool akkoord = in.klantAkkoord == QLatin1String("j");
    auto b = [](bool v) { return v ? 1 : 0; };
    // In each row the first number is the visibility and the second the enabling. A locked return
    // hides axVergrendel and shows axOntgrendel, whose enabling is left alone. On an available
    // return with the waiting flag at j and no agreement, axTerugkoppelingKlant is on and both
    // axAfmelden actions are off.
    return {
        {QStringLiteral("axVerzendbestandMaken"), -1, b(r)},
        {QStringLiteral("axTerugkoppelingKlant"), -1, b(r && wacht && !akkoord)},
        {QStringLiteral("axAfmeldenUitstelAang"), -1, b(r && !wacht)},
        {QStringLiteral("axAfmeldenUitstelPart"), -1, b(r && p && !wacht)},
        {QStringLiteral("axSplitsAangifte"), 1, b(r && p)},
        {QStringLiteral("axJoinAangifte"), 1, b(r && !p)},
        {QStringLiteral("axWisselAangeverPartner"), 1, b(r && p)},
        {QStringLiteral("axVergrendel"), b(!in.vergrendeld), b(r)},
        {QStringLiteral("axOntgrendel"), b(in.vergrendeld), -1},
        {QStringLiteral("axAanslagenImporteren"), 1, b(r)},
        {QStringLiteral("axViadigipoort"), b(in.dorlinAanwezig), b(r)},
    };
}

// --------------------------------------------------------------- box screen

bool DoosHeeftGegevens(const TCode& regel, int persoon)
{
    const TRekenToestand& t = RekenToestand();
    const bool gecombineerd = !regel.Letters.isEmpty() && (t.IsCBiljet[persoon] || t.IsMBiljet[persoon]);
    // Arrays 0 and 1 hold the persons' own totals, 6 and 7 their combined totals: for the partner
    // that is 6 + 1 = 7.
    const int array = gecombineerd ? 6 + persoon : persoon;
    for (int k = 1; k <= 3; ++k) {
        // Item numbers are read from index 1, and a 0 is skipped rather than looked up.
        const int item = regel.ItemNummers[k];
        if (item != 0 && Codetotaal(array, item) != 0) return true;
    }
    return false;
}

TConversieVlaggen OngezieneConversies()
{
    TConversieVlaggen vlaggen;
    TKaartenbak& bak = Kaartenbak();
    if (!bak.Aangemaakt()) return vlaggen;
    const TDoostabel& tabel = Doostabel();
    for (int slot = 1; slot <= bak.Capaciteit(); ++slot) {
        if (bak.Status(slot) != 1) continue;
        const TKaart& kaart = bak.Kaart(slot);
        if (kaart.Merk() != QLatin1String("*")) continue;
        const QString letter = kaart.Letter();
        if (!KaartLetterToegestaan(letter)) continue;
        for (int i = 1; i <= tabel.Aantal(); ++i) {
            if (tabel.Regel(i).Code != kaart.Code()) continue;
            // The letters follow BepaalKenmerk: E, F and G are the partner's and set flag 1; A, B
            // and C are the declarant's and set flag 0. Rows count from 1 and the array from 0,
            // hence i - 1; at throws on a row beyond the array.
            if (letter == QLatin1String("E") || letter == QLatin1String("F") || letter == QLatin1String("G"))
                vlaggen.doos.at(static_cast<std::size_t>(i - 1))[1] = true;
            else if (letter == QLatin1String("A") || letter == QLatin1String("B") || letter == QLatin1String("C"))
                vlaggen.doos.at(static_cast<std::size_t>(i - 1))[0] = true;
            break;
        }
    }
    return vlaggen;
}

void BepaalDoosMarkeringen(TDoosMarkeringen& tabel)
{
    const TDoostabel& doos = Doostabel();
    const bool partner = RekenToestand().FiscalePartnerStatus != 0;
    const TConversieVlaggen conversie = OngezieneConversies();
    for (int i = 1; i <= doos.Aantal(); ++i) {
        TDoosMarkering& m = tabel.at(static_cast<std::size_t>(i - 1));
        m.Aangever = DoosHeeftGegevens(doos.Regel(i), 0) ? 5 : 0;
        // Without a fiscal partner this line writes nothing, so the Partner mark keeps the value
        // the caller's table already had, unless the conversion flag below sets it.
        if (partner) m.Partner = DoosHeeftGegevens(doos.Regel(i), 1) ? 5 : 0;
        const auto& vlag = conversie.doos.at(static_cast<std::size_t>(i - 1));
        // Comes after the data marks so that 6 replaces 5 when a box has both.
        if (vlag[0]) m.Aangever = 6;
        if (vlag[1]) m.Partner = 6;
    }
}

QString DoosOverzichtRegel(const TCode& regel, QChar aangever, QChar partner)
{
    // At least seven characters (the five leading and two further blanks),
    // so both marks always have their place.
    QString r = (QStringLiteral("     ") + regel.KorteCode).left(12);
    // A short code of seven characters gives 5 + 7 = 12 and, with two blanks, 14, so the title
    // starts at index 14. Longer codes are cut to the same place; shorter ones let the title start
    // earlier.
    r = (r + QStringLiteral("  ")).left(14);
    r += regel.Titel;
    r[1] = aangever;
    r[3] = partner;
    return r;
}

QStringList DoosOverzichtLijst()
{
    QStringList lijst;
    const TConversieVlaggen conversie = OngezieneConversies();
    const TDoostabel& doos = Doostabel();
    for (int i = 1; i <= doos.Aantal(); ++i) {
        const TCode& regel = doos.Regel(i);
        QChar teken[2];
        for (int p = 0; p < 2; ++p) {
            // The order of the tests gives c precedence over the asterisk, matching 6 over 5 in
            // the mark table.
            teken[p] = conversie.doos.at(static_cast<std::size_t>(i - 1))[static_cast<std::size_t>(p)] ? u'c'
                       : DoosHeeftGegevens(regel, p)                                              ? u'*'
                                                                                                   : u' ';
        }
        lijst << DoosOverzichtRegel(regel, teken[0], teken[1]);
    }
    return lijst;
}

QString DoosOpmerking(const QString& code, int persoon)
{
    static const QStringList land = {
        QStringLiteral("4110.00"), QStringLiteral("4110.05"), QStringLiteral("4110.10"), QStringLiteral("4110.20"),
        QStringLiteral("4110.30"), QStringLiteral("4120.00"), QStringLiteral("4130.00"), QStringLiteral("4131.00"),
        QStringLiteral("4530.00"), QStringLiteral("4530.10"), QStringLiteral("0992.00"), QStringLiteral("0994.00"),
        QStringLiteral("0996.00"), QStringLiteral("0998.00")};
    if (code == QLatin1String("2010.00")) return QStringLiteral("Vul de naam en het aantal aandelen in");
    if (land.contains(code)) return QStringLiteral("Druk in het veld \"Land\" op Ctrl+L");
    // For these two boxes the text depends on the person and comes from the calculation; a code
    // not listed here gives an empty remark.
    if (code == QLatin1String("0935.00")) return WinstToelichting(persoon);
    if (code == QLatin1String("1471.00")) return TienmaalGemiddeldeToelichting(persoon);
    return QString();
}

const QStringList& OverzichtDoosCodes()
{
    // The list is static, so the returned reference stays valid after the call.
    static const QStringList codes = {
        QStringLiteral("0100.00"), QStringLiteral("0105.00"), QStringLiteral("0500.00"), QStringLiteral("0600.00"),
        QStringLiteral("0800.00"), QStringLiteral("1000.00"), QStringLiteral("1430.00"), QStringLiteral("1448.00"),
        QStringLiteral("2000.00"), QStringLiteral("3000.00"), QStringLiteral("5000.00")};
    return codes;
}
