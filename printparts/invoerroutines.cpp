/*
 * Prints the boxes that are not card lists, mostly one routine per box, for one person at a time.
 * The routines follow one pattern: return without output when the box has nothing to show, write
 * the heading, write the lines, and empty the line buffer. The heading takes the box from
 * HuidigeCode and the person's mark from HuidigPersoonKenmerk, so the caller has to set both
 * first. The values come from entered variables, answers, text fields and card totals, which the
 * short helpers at the top fetch by number.
 */
#include "printparts/invoerroutines.h"

#include "calc/aangiftetabellen.h"
#include "calc/fiscal/aftrekregels.h"
#include "calc/fiscal/fiscaleparameters.h"
#include "calc/rekenvariabelen.h"
#include "calc/steps/studiejaren.h"
#include "calc/steps/winstpersoon.h"
#include "foundation/datums.h"
#include "foundation/getallen.h"
#include "print/afdrukregels.h"
#include "print/afdrukstaat.h"
#include "print/blokbuffer.h"
#include "printparts/invoerkaarten.h"
#include "returndoc/investeringsregister.h"
#include "returndoc/persoonrecords.h"

namespace {

constexpr int kLabelKolom = 30;
// Year that belongs to the first of the eight loss amounts in DrukTeVerrekenenVerliezen; the other
// years are counted from it.
constexpr int kEersteVerliesjaar = 2012;

int K(int n) { return AfdrukStaat().Kolom[static_cast<std::size_t>(n)]; }
QByteArray T(const QString& tekst) { return AfdrukDataTekst(tekst); }
int32_t In(int p, int n) { return Invoervariabelen()(p, n); }
// The total of the code over the cards of the person's own letter (A or E).
int32_t Ct(int p, int code) { return Codetotaal(p == 1 ? 1 : 0, code); }
// Answers are numbered from 1, so answer 1 sits at EerstePersoonAntwoord itself and answer 50 lies
// 49 places further.
QString Antw(int p, int k) { return PersoonAntwoord(p, pr::EerstePersoonAntwoord + k - 1); }
// True for a lower-case "j" alone. An unanswered question counts the same as "n" here, so code
// that must tell them apart compares Antw itself.
bool Ja(int p, int k) { return Antw(p, k) == u"j"; }
// Trimmed, so a field holding nothing but blanks counts as empty in the tests that open a box.
QString Veld(int p, int n) { return PersoonVeld(p, n).trimmed(); }
QByteArray Datum(const QString& tekst) { return T(DatumMetScheidingsteken(tekst, u'-')); }
bool MBiljet(int p) { return RekenToestand().IsMBiljet[p]; }

void Kop() { DrukDoosKop(HuidigPersoonKenmerk()); }

void Tekst(const char* label, const QString& tekst, int kolom) { SchrijfLabelTekst(label, T(tekst), kolom); }

// The self-employed deduction of earlier years not yet realised: per year
// the amount, the part used and what remains; nothing without an amount.
void DrukNietGerealiseerdeZelfstandigenaftrek(int p)
{
    bool gevuld = false;
    // A first pass over the rows decides whether the block appears at all, so that its heading is
    // not printed above nothing.
    for (int rij = 0; rij < NietBenutteAftrekRijen; ++rij) gevuld = gevuld || NietBenutteAftrek(p, rij).Bedrag != 0;
    if (!gevuld) return;
    const int k1 = K(1);
    SchrijfLabel3Waarden("Niet gereal.zelfst.aftrek", "Bedrag", k1, "Benut", "Resteert");
    for (int rij = 0; rij < NietBenutteAftrekRijen; ++rij) {
        const TNietBenutteAftrekRij r = NietBenutteAftrek(p, rij);
        SchrijfLabel3BedragenNietNul(QByteArray::number(r.Jaar), k1, r.Bedrag, r.Benut, r.Rest);
    }
    VoegLegeRegelToe();
}

}  // namespace

// Returns a reference to one shared value that callers assign to, as DrukDoosVoorPersoon does. It
// starts as the declarant's mark and keeps the last value set.
QByteArray& HuidigPersoonKenmerk()
{
    static QByteArray kenmerk = "AANG";
    return kenmerk;
}

// Prints stored figures only. The result under the minus rule is variable 6460 and is not worked
// out from the two lines above it, while the middle amount is a card total instead of an entered
// variable.
void DrukZeescheepvaart(int p)
{
    if (In(p, 6459) + In(p, 6460) == 0) return;
    const int k3 = K(3);
    Kop();
    VoegLegeRegelToe();
    SchrijfLabelBedrag("Omrekening winst uit zeescheepvaart uit jaarstuk ", k3, In(p, 6459));
    SchrijfLabelBedrag("Forfaitaire winst uit zeescheepvaart", k3, Ct(p, 1423));
    SchrijfMinStreep(k3);
    SchrijfLabelBedrag("In aangifte af te trekken nemen bedrag", k3, In(p, 6460));
    LeegRegelBuffer();
}

void DrukTeVerrekenenVerliezen(int p)
{
    if (Ct(p, 1163) == 0) return;
    Kop();
    for (int i = 1; i <= 8; ++i)
        SchrijfLabelBedragNietNul("Verlies " + QByteArray::number(kEersteVerliesjaar - 1 + i), K(2), In(p, 6710 + i));
    VoegLegeRegelToe();
    SchrijfLabelBedrag("In 2021 nog te verrekenen", K(1), In(p, 6193));
    LeegRegelBuffer();
}

void DrukOndernemersaftrek(int p)
{
    if (Ct(p, 1196) == 0) return;
    const int k3 = K(3);
    Kop();
    Tekst("Voldoet aan urencriterium?", Antw(p, 50), k3);
    SchrijfLabelBedrag("Winst voor zelfstandigenaftrek", k3, In(p, 6056));
    DrukNietGerealiseerdeZelfstandigenaftrek(p);
    // The question about the old deduction matters only after an explicit "n" on the hours
    // criterion and with a positive profit; an unanswered criterion does not bring it up.
    if (Antw(p, 50) == u"n" && In(p, 6056) > 0) {
        Tekst("Toch verrekenen oude ZA?", Antw(p, 39), k3);
        VoegLegeRegelToe();
    }
    VoegRegelToeAls("Startersaftrek", Ja(p, 21));
    VoegRegelToeAls("S&O-aftrek", Ja(p, 22));
    // Answer 22 has more than two values: "j" gives the line above and "s" this one, so the two
    // never print together.
    VoegRegelToeAls("S&O-aftrek starter", Antw(p, 22) == u"s");
    SchrijfLabelBedragNietNul("Overrulebedrag S&O", k3, In(p, 6302));
    // The hours decide for the whole group: without them the profit and the correction stay away
    // even if they are filled.
    if (In(p, 6053) != 0) {
        SchrijfLabelBedrag("Uren meewerkaftrek", k3, In(p, 6053));
        SchrijfLabelBedrag("Winst voor meewerkaftrek", k3, In(p, 6057));
        SchrijfLabelBedragNietNul("Correctie", k3, In(p, 6054));
    }
    VoegRegelToeAls("Staking onderneming", Ja(p, 51));
    // Amounts about ending the business can remain filled after the answer changes; they are shown
    // only while answer 51 is "j".
    if (Ja(p, 51)) {
        SchrijfLabelBedragNietNul("Stakingswinst in onttrekkingen", k3, Ct(p, 1244));
        SchrijfLabelBedragNietNul("Stakingswinst in onttrekkingen grond", k3, In(p, 6415));
        SchrijfLabelBedragNietNul("Stakingswinst via afname oudedagsreserve", k3, In(p, 6311));
        SchrijfLabelBedragNietNul("Overige stakingswinst ", k3, Ct(p, 1427));
        SchrijfLabelBedrag("Winst voor stakingsaftrek", k3, In(p, 6395));
        SchrijfLabelBedragNietNul("Eerder genoten stakingsaftrek", k3, In(p, 6271));
    }
    LeegRegelBuffer();
}

void DrukToenameOudedagsreserve(int p)
{
    if (Ct(p, 1197) == 0) return;
    const int k3 = K(3);
    Kop();
    Tekst("Voldoet aan urencriterium?", Antw(p, 50), k3);
    Tekst("Toevoegen aan oudedagsreserve?", Antw(p, 23), k3);
    // Stands in column 4, apart from the reserve figures in column 3.
    SchrijfLabelBedragNietNul("Ondernemingsvermogen inclusief FOR per 31-12-2021", K(4), In(p, 6600));
    SchrijfLabelBedragNietNul("Stand oudedagsreserve op 1-1-2021", k3, In(p, 6598));
    SchrijfLabelBedrag("Winst waarover", k3, In(p, 6303));
    SchrijfLabelBedragNietNul("Correctie", k3, In(p, 6019));
    SchrijfLabelBedragNietNul("Pensioenpremies", k3, In(p, 6065));
    SchrijfLabelBedragNietNul("Inhaaltoevoegingen", k3, In(p, 6067));
    LeegRegelBuffer();
}

// Card total 1198 opens this box. Variables 6598 and 6600 are also printed by
// DrukToenameOudedagsreserve under other labels, so a change in their meaning affects both boxes.
void DrukAfnameOudedagsreserve(int p)
{
    if (Ct(p, 1198) == 0) return;
    const int k3 = K(3);
    Kop();
    Tekst("Werd onderneming gestaakt?", Antw(p, 49), k3);
    Tekst("Voldeed vorig jaar aan urencriterium?", Antw(p, 35), k3);
    SchrijfLabelBedrag("Stand FOR per 1-1-2021", k3, In(p, 6598));
    SchrijfLabelBedragNietNul("Ondernemingsvermogen per 31-12-2021 (incl. FOR)", k3, In(p, 6600));
    // The entered reason completes the label after "wegens"; without one the label falls back to
    // "doorschuiven". The amount prints in both cases, even when it is zero.
    const QString reden = Veld(p, 10079);
    SchrijfLabelBedrag(reden.isEmpty() ? QByteArray("Onbelaste afname wegens doorschuiven")
                                       : "Onbelaste afname wegens " + T(reden),
                       k3, In(p, 6309));
    LeegRegelBuffer();
}

void DrukBijzonderhedenWinst(int p)
{
    // Either kind of input opens the box: the two amounts or a "j" on one of the two questions.
    if (In(p, 6557) + In(p, 6559) == 0 && !Ja(p, 11) && !Ja(p, 13)) return;
    const int k3 = K(3);
    Kop();
    SchrijfLabelBedragNietNul("Winst als deelvisser", k3, In(p, 6557));
    SchrijfLabelBedragNietNul("Winst waarop Zvw is ingehouden", k3, In(p, 6559));
    VoegRegelToeAls("Verzoekt buitenl. belasting over winst af te trekken", Ja(p, 11));
    VoegRegelToeAls("Ziet af van gezamenlijke methode verrekening bronbelasting", Ja(p, 13));
    LeegRegelBuffer();
}

void DrukBijzondereSituatiesInvoer(int p)
{
    // Card total 1117 or answer 59 opens the box. The dates and the remaining deduction below do
    // not open it when they are the only things filled.
    if (Ct(p, 1117) <= 0 && !Ja(p, 59)) return;
    Kop();
    VoegRegelToeAls("Vermogen ondergebracht in APV", Ct(p, 1117) > 0);
    VoegRegelToeAls("Gekozen voor partiele buitenlandse belastingplicht", Ja(p, 59));
    // This label contains a letter outside ASCII and therefore goes through T like entered text,
    // where plain labels are passed as they are.
    if (!Veld(p, 10179).isEmpty())
        SchrijfLabelTekst(T(QStringLiteral("Ingangsdatum partiële buitenlandse belastingplicht")), Datum(Veld(p, 10179)),
                          K(4));
    if (!Veld(p, 10180).isEmpty())
        SchrijfLabelTekst(T(QStringLiteral("Datum einde partiële buitenlandse belastingplicht")), Datum(Veld(p, 10180)),
                          K(4));
    SchrijfLabelBedragNietNul("Restant persoonsgebonden aftrek", K(3), In(p, 6201));
    LeegRegelBuffer();
}

void DrukDoorschuivingBox2(int p)
{
    // A "j" on either question prints both, each with its own answer, so the reader also sees
    // which one was left open or denied.
    if (!Ja(p, 115) && !Ja(p, 116)) return;
    Kop();
    Tekst("Verzoek doorschuiven verkrijgingsprijs bij overlijden/schenken?", Antw(p, 115), K(4));
    Tekst("Indien ja, is sprake van beleggingsvermogen?", Antw(p, 116), K(4));
    LeegRegelBuffer();
}

void DrukStudiekosten(int p)
{
    // Exactly the maximum does not count as above it. For the second ground the person needs the M
    // form as well as an amount of at least 1.
    const bool boven = Item(0, p, 382) > MaximumScholingsuitgaven();
    const bool nederlands = MBiljet(p) && In(p, 6021) >= 1;
    if (!boven && !nederlands) return;
    Kop();
    if (boven) Tekst("Buiten standaardstudieperiode? ", Antw(p, 112), K(4));
    // On the M form this line also prints when the box was opened by the high costs alone, and it
    // then shows a zero amount.
    if (MBiljet(p)) SchrijfLabelBedrag("Deel studiekosten tijdens Nederlandse periode", K(4), In(p, 6021));
    LeegRegelBuffer();
}

void DrukCompensatieregelingBelgie(int p)
{
    if (Ct(p, 1201) == 0) return;
    Kop();
    VoegRegelToeAls("Algemene compensatieregeling", Ja(p, 73));
    VoegRegelToeAls("Bijzondere compensatieregeling", Ja(p, 74));
    VoegRegelToeAls("Van werkgever veranderd", Ja(p, 55));
    SchrijfLabelBedragNietNul("Belgische loonbelasting e.d.", K(3), In(p, 6433));
    LeegRegelBuffer();
}

void DrukVerdragDuitsland(int p)
{
    if (Ct(p, 1263) == 0) return;
    const int k3 = K(3);
    Kop();
    // These two amounts are left out for a person without cards under the foreign letter, B or F,
    // even when they are filled.
    if (KwalificerendBuitenlands(p)) {
        SchrijfLabelBedragNietNul("Bedrijfspensioen e.d. verlaagd tarief", k3, In(p, 6012));
        SchrijfLabelBedragNietNul("Uitkeringen sociale verzekeringen", k3, In(p, 6013));
    }
    Tekst("Compensatieregeling?", Antw(p, 62), k3);
    SchrijfLabelBedragNietNul("Ingehouden Duitse Lohnsteur", k3, In(p, 6014));
    LeegRegelBuffer();
}

void DrukRevisierenteInvoer(int p)
{
    if (Ct(p, 1156) == 0) return;
    const int k3 = K(3), k4 = K(4);
    Kop();
    VoegRegelToe("Uitkeringen binnen 10 jaar");
    SchrijfLabel2Waarden("Uitkering              _Polisdat. _Uitkeerdat", "Uitkering", k3, "Rente");
    for (int i = 0; i <= 2; ++i) {
        // The interest decides whether a row is shown; a benefit without interest is skipped. For
        // i = 1 the texts are fields 10142, 10145 and 10148 and the amounts variables 6563 and
        // 6566.
        if (In(p, 6565 + i) == 0) continue;
        const QByteArray label = MaakLinksVeld(T(Veld(p, 10141 + i)), 25) + MaakLinksVeld(T(Veld(p, 10144 + i)), 10) +
                                 T(Veld(p, 10147 + i));
        SchrijfLabel2Bedragen(label, k3, In(p, 6562 + i), In(p, 6565 + i));
    }
    SchrijfLabel2BedragenNietNul("", k3, In(p, 6549), In(p, 6577));
    SchrijfPlusStreep(k4);
    // Variable 6568 follows directly on the interest amounts 6565 to 6567, so the loop above
    // cannot take a fourth row without running into it.
    SchrijfBedragOpKolom(k4, In(p, 6568));
    LeegRegelBuffer();
}

namespace {

// Field numbers of one recipient, not their contents. The two recipients' numbers do not differ by
// a fixed step (10105 against 10107, but 10100 against 10063), so each needs its own full list.
// The lists are filled by position, which makes the order of these members binding.
struct TOntvangerVelden {
    int voorletter, tussenvoegsel, achternaam, geboortedatum, straat, huisnummer, toevoeging, postcode, plaats, land;
};

void DrukOntvanger(int p, const TOntvangerVelden& v)
{
    const auto regel = [](const char* label, const QString& tekst) { SchrijfLabelTekst(label, T(tekst), kLabelKolom); };
    regel("Voorletter", Veld(p, v.voorletter) + u' ' + Veld(p, v.tussenvoegsel));
    regel("Achternaam", Veld(p, v.achternaam));
    SchrijfLabelTekst("Geboortedatum       ", Datum(Veld(p, v.geboortedatum)), kLabelKolom);
    // House number and addition are joined without a blank: 12 and A become "12A".
    regel("Straat en huisnummer", Veld(p, v.straat) + u' ' + Veld(p, v.huisnummer) + Veld(p, v.toevoeging));
    regel("Postcode en plaats  ", Veld(p, v.postcode) + u' ' + Veld(p, v.plaats));
    regel("Land               ", Veld(p, v.land));
}

}  // namespace

void DrukAlimentatieOntvangers(int p)
{
    // A recipient exists as soon as the date of birth or the surname is filled. The other fields
    // do not count.
    const bool tweede = !(Veld(p, 10062) + Veld(p, 10063)).isEmpty();
    if ((Veld(p, 10099) + Veld(p, 10100)).isEmpty() && !tweede) return;
    Kop();
    // The first recipient is printed whenever the box opens, with empty values if only the second
    // one was entered.
    DrukOntvanger(p, {10105, 10106, 10100, 10099, 10101, 10093, 10094, 10102, 10103, 10104});
    if (tweede) {
        VoegLegeRegelToe();
        DrukOntvanger(p, {10107, 10108, 10063, 10062, 10064, 10068, 10069, 10065, 10066, 10067});
    }
    LeegRegelBuffer();
}

void DrukEigenWoningReserve(int p)
{
    if (In(p, 6604) + In(p, 6461) + In(p, 6458) == 0) return;
    const int k3 = K(3);
    Kop();
    SchrijfLabelBedrag("Eigen woning reserve begin jaar", k3, In(p, 6461));
    // The variable holds a year, so it is written as plain digits and not through an amount
    // routine.
    if (In(p, 6604) != 0) VoegRegelToe("Verkoopjaar woning  " + QByteArray::number(In(p, 6604)));
    SchrijfLabelBedragNietNul("Zelf ingevuld eigen woning reserve eind jaar", k3, In(p, 6458));
    // The line is about both partners together and is therefore shown with the declarant alone.
    if (p == pr::Aangever) VoegRegelToeAls("Bijleenregeling niet gezamenlijk verwerkt", Ja(p, 27));
    VoegLegeRegelToe();
    LeegRegelBuffer();
}

// Prints up to two separate blocks, each with its own condition, heading and emptying of the
// buffer. Their titles replace the row's title, but the code in front of them is still that of the
// current row.
void DrukEigenWoningInvoer(int p)
{
    if (MBiljet(p) && In(p, 6197) > 0) {
        DrukDoosKopRegel(QStringLiteral("Lening andere aanbieders"), HuidigPersoonKenmerk());
        SchrijfLabelBedrag("Deel aftrekbare rente tijdens Nederlandse periode", K(4), In(p, 6197));
        LeegRegelBuffer();
    }
    if (RekenToestand().PartnerAanwezig && Ja(p, 119)) {
        DrukDoosKopRegel(QStringLiteral("Kapitaalverzekering eigen woning"), HuidigPersoonKenmerk());
        // The condition has already established a "j", so the answer is written as a fixed yes.
        SchrijfLabelTekst("Helft uitkering kapitaalverzekering overgedragen aan partner", JaNeeTekst(true), K(4));
        LeegRegelBuffer();
    }
}

void DrukStudieperioden(int p)
{
    if (Ct(p, 1175) == 0) return;
    using namespace studie;
    const ib::TRecordBytes& rijen = AangifteTabellen().Studiefinanciering;
    Kop();
    for (int r = 0; r < Rijen; ++r) {
        // The rows of both persons lie in one block of bytes; each field is found at the row's
        // start plus the field's own offset.
        const int o = RijOffset(p, r);
        const QByteArray nummer = QByteArray::number(r + 1);
        const QByteArray periode = QByteArray::number(rijen.Int32(o + Beginjaar)) + T(rijen.Tekst(o + Label, 5));
        // The field is read with a length of 20, but only its first 8 characters are taken as the
        // date.
        const QString begin = rijen.Tekst(o + Begindatum, 20).left(8);
        const QString einde = rijen.Tekst(o + Einddatum, 20).left(8);
        // A zero byte means that no level was entered and is passed on as an empty text; a letter
        // is made lower case first, so upper and lower case give the same level.
        const uint8_t letter = rijen.Byte(o + Niveau);
        const QString niveau = OpleidingsNiveau(letter ? QString(QChar::fromLatin1(char(letter))).toLower() : QString());
        SchrijfLabel2BedragenNietNul(periode + " _" + Datum(begin) + "  _" + Datum(einde) + "  _" + T(niveau),
                                     K(3), rijen.Int32(o + Bedrag), rijen.Int32(o + Lening));
        // The row's status as the calculation judged it: the period begins
        // before (1) or ends after (2) its study year.
        const int32_t status = rijen.Int32(o + Soort);
        // The remarks stand outside the amount line and depend on the status alone. Rows are
        // counted from 0 in the table and shown from 1.
        if (status == 1)
            VoegRegelToe(nummer + " Begin periode niet juist in " + periode);
        else if (status == 2)
            VoegRegelToe(nummer + " Eind periode niet juist in " + periode);
    }
    LeegRegelBuffer();
}

namespace {
// A land row as the relation-row step leaves it.
namespace grond {
// Byte offsets within a land row. They must stay equal to those used where the row is filled,
// because the reads below check no field names or types; a shifted offset gives wrong text or
// amounts without an error.
constexpr int Gemeente = 0, SectieEnNummer = 41, Datum = 123, Boekwaarde = 172, Verkoopprijs = 180,
              Stakingswinst = 184;
}
}  // namespace

void DrukPercelen(int p)
{
    if (Ct(p, 1207) == 0) return;
    const int k2 = K(2);
    Kop();
    for (int r = 1; r <= inv::LandRijen; ++r) {
        const TLandRij& rij = Investeringsregister().LandRij(p, r);
        // Rows not in use are skipped, so the printed parcels need not be consecutive. If none is
        // in use the heading stays in the buffer, and DrukDoosKaarten sends it out after the
        // routine returns.
        if (rij.Byte(inv::OffLandGebruikt) == 0) continue;
        SchrijfLabelTekst("Kadastrale gegevens gemeente", T(rij.Tekst(grond::Gemeente, 40)), k2);
        SchrijfLabelTekst("Kadastrale gegevens sectie en nummer", T(rij.Tekst(grond::SectieEnNummer, 40)), k2);
        SchrijfLabelTekst("Datum aankoop of vervreemding", Datum(rij.Tekst(grond::Datum, 40)), k2);
        SchrijfLabelBedrag("Verkoopprijs", k2, rij.Int32(grond::Verkoopprijs));
        SchrijfLabelBedrag("Boekwaarde vervreemd perceel", k2, rij.Int32(grond::Boekwaarde));
        SchrijfLabelBedragNietNul("Stakingwinst", k2, rij.Int32(grond::Stakingswinst));
        VoegLegeRegelToe();
        // Each parcel goes out as its own block; the heading leaves together with the first one.
        LeegRegelBuffer();
    }
}

void DrukBuitenlandseSpecialiteiten(int p)
{
    if (!KwalificerendBuitenlands(p)) return;
    // The fields of both rows are tested together, and one filled field is enough to open the box.
    const bool ingevuld = !Veld(p, 10163).isEmpty() || In(p, 6045) != 0 || !Veld(p, 10165).isEmpty() ||
                          In(p, 6047) != 0 || !Veld(p, 10164).isEmpty() || In(p, 6046) != 0 ||
                          !Veld(p, 10166).isEmpty() || In(p, 6048) != 0;
    if (!ingevuld) return;
    const int k4 = K(4);
    Kop();
    SchrijfLabel3Waarden("", "Tarief", K(2), "Landcode", "Inkomsten");
    // Both rows print once the box is open, also an empty one. For i = 1 the description is field
    // 10164, the country code 10166 and the income variable 6046; the rate comes from the
    // calculation data under the same index.
    for (int i = 0; i < 2; ++i) {
        const long double tarief = RekenGegevens().Extended.Andertariefactor(p, i);
        // The label is itself three fixed fields of 46, 11 and 4 positions, which keeps rate and
        // country code in line across the two rows.
        const QByteArray label = MaakLinksVeld(T(Veld(p, 10163 + i)), 46) +
                                 MaakLinksVeld(T(RealNaarTekstKomma(4, 2, tarief)), 11) +
                                 MaakLinksVeld(T(Veld(p, 10165 + i)), 4);
        SchrijfLabelBedrag(label, k4, In(p, 6045 + i));
    }
    LeegRegelBuffer();
}
