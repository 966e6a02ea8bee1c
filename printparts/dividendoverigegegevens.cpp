/*
 * Prints the closing report sections on dividend tax, the other data sent with the return and the
 * pro-rata aid for Belgium. The amounts come ready from the calculation, by item number or by row
 * of the world-income table; little is worked out here apart from the excess row and the pro-rata
 * factor. Both dividend sections first collect specification rows into one shared table, which
 * SchrijfKolom5Regels and the column total read afterwards, so collecting has to come first. Lines
 * gather in a shared buffer that a section empties at its end, or wipes when it has nothing to
 * show.
 */
#include "printparts/dividendoverigegegevens.h"

#include "calc/nextyear/biljetsoorten.h"
#include "calc/rekenvariabelen.h"
#include "calc/steps/berekeningsvarianten.h"
#include "calc/steps/rekenvragen.h"
#include "calc/steps/wereldinkomen.h"
#include "foundation/getallen.h"
#include "print/afdrukregels.h"
#include "print/afdrukstaat.h"
#include "print/blokbuffer.h"
#include "printparts/inkomensecties.h"
#include "printparts/invoeroverzichten.h"
#include "printparts/kaarttabel.h"
#include "printparts/rubriekenreeks.h"
#include "returndoc/doostabel.h"
#include "returndoc/persoonrecords.h"
#include "returndoc/persoonveldnamen.h"
#include "xbrl/specificatieregels.h"

namespace {

// Compared with item 691; SchrijfProRataBelgie prints nothing at another value.
constexpr int kLandklasseBelgie = 3;

int K(int n) { return AfdrukStaat().Kolom[static_cast<std::size_t>(n)]; }
QByteArray T(const QString& tekst) { return AfdrukDataTekst(tekst); }
bool MBiljet(int p) { return RekenToestand().IsMBiljet[p]; }
bool Buitenlands(int p) { return RekenToestand().IsCBiljet[p] || RekenToestand().IsMBiljet[p]; }
// Section 1 is the joint calculation of two partners, in which the block rv::Samen holds the
// amounts of both together.
int SectieVan(int p) { return RekenToestand().Berekeningsvariant[p]; }

// Prints every collected row's description with its withheld tax (column 5)
// at the column; answers how many of those amounts were not zero.
int SchrijfKolom5Regels(int kolom)
{
    // The count matters beyond zero or not: the dividend section draws a sum line from two
    // non-zero amounts on, since one amount is its own total.
    int nietNul = 0;
    const TSpecificatieRegels& regels = SpecificatieRegels();
    for (int i = 1; i <= regels.AantalSpecificatieRegels; ++i) {
        const TSpecRegel& r = regels.Regel(i);
        SchrijfLabelBedragNietNul(T(r.T(1)), kolom, r.B(5));
        nietNul += r.B(5) != 0 ? 1 : 0;
    }
    return nietNul;
}

// "ddmmyyyy" as "dd-mm-yyyy"; any other text as it stands.
QString MetStreepjes(const QString& datum)
{
    // Just the length is tested, so "05032019" becomes "05-03-2019" while an empty or shorter date
    // passes through unchanged.
    if (datum.size() != 8) return datum;
    return datum.left(2) + u'-' + datum.mid(2, 2) + u'-' + datum.mid(4);
}

// One line of the partner's figures: the same figure has an item number in the calculation and a
// row number in the world-income table.
struct TPartnerCijfer {
    const char* label;
    int item;
    int rij;  // row of the world-income table; 0: the calculation item always
};

// Printed in this order. The entry with row 0 has no world-income row, so it reads the calculation
// item even for a foreign partner.
constexpr TPartnerCijfer kPartnerCijfers[] = {
    {"Loon partner", 41, 102},
    {"Fooien e.d. partner", 43, 103},
    {"Vrijgesteld loon internationale functionaris", 51, 116},
    {"Vrijgesteld pensioen e.d. bij Europese Unie", 52, 117},
    {"Pensioen en uitkeringen partner", 92, 104},
    {"Afkoopsommen lijfrente partner", 94, 105},
    {"Buitenlands loon partner", 45, 106},
    {"Buitenlands pensioen partner", 46, 107},
    {"Winst uit onderneming partner", 11, 101},
    {"Inkomsten uit overig werk partner", 61, 108},
    {"Inkomsten ter beschikking stellen van vermogen partner", 62, 109},
    {"Periodieke uitkeringen partner", 86, 111},
    {"Ontvangen alimentatie partner", 90, 110},
    {"Inkomsten eigen woning partner", 139, 125},
    {"Aftrek wegens geen/kleine eigen woningschuld (-/-)", 148, 126},
    {"Kapitaalverzekering partner", 106, 112},
    {"Terugontvangen premies partner", 102, 123},
    {"Reisaftrek partner (-/-)", 55, 113},
    {"Premies voor inkomensvoorzieningen partner (-/-)", 116, 0},
    {"Terugontvangen persoonsgebonden aftrek partner", 101, 122},
    {"Inkomen uit aanmerkelijk belang partner", 193, 114},
    {"Inkomen uit sparen en beleggen partner", 280, 130},
};

// The partner's income figures; a partner who is a foreign taxpayer has
// them from his world-income table.
void SchrijfPartnerCijfers(int partner)
{
    // Settled once for the table and the threshold income below, so that, apart from the entry
    // with row 0, they come from the same source.
    const bool uitStore = !Buitenlands(partner);
    const int k3 = K(3);
    for (const TPartnerCijfer& c : kPartnerCijfers) {
        const int32_t waarde = c.rij == 0 ? PersoonItem(partner, c.item)
                                          : WaardeVoorPersoon(uitStore, c.item, c.rij, partner);
        SchrijfLabelBedragNietNul(c.label, k3, waarde);
    }
    // Item 422 or row 138 as calculated, not a sum of the lines above. At zero the plus rule is
    // left out but the line itself is still printed.
    const int32_t drempel = WaardeVoorPersoon(uitStore, 422, 138, partner);
    if (drempel != 0) SchrijfPlusStreep(k3);
    SchrijfLabelBedrag("Drempelinkomen partner", k3, drempel);
}

// The child the person claims: a partner who shares the declarant's child
// has it in the declarant's fields, as on the return form and in the filing.
void SchrijfKindGegevens(int p)
{
    VoegLegeRegelToe();
    // The record index to read, which need not be p. Both fields below must use it, or the
    // initials and the birth date could belong to different children.
    const int kind = BerekeningsvariantGegevens().KindVanPersoon[static_cast<std::size_t>(p)];
    const QString voorletters = PersoonVeld(kind, pveld::K_voorletters);
    // The cut at 65 covers the whole line including its label, so very long initials lose their
    // tail. Without initials this line is dropped; the birth date line is printed either way.
    if (!voorletters.isEmpty()) VoegRegelToe(("Voorletters kind        _" + T(voorletters)).left(65));
    VoegRegelToe("Geboortedatum kind      _" + T(MetStreepjes(PersoonVeld(kind, pveld::K_GebDatJongste))));
}

}  // namespace

void SchrijfTeVerrekenenDividendbelasting(int s, int p, int q)
{
    const int ander = AnderePersoon(p);
    const int k3 = K(3);
    int aantal = 0;
    VerzamelRubrieken2020tot3024(p, aantal);
    SchrijfHoofdKop("Te verrekenen dividendbelasting");
    bool gedrukt = false;
    if (SpecificatieRegels().AantalSpecificatieRegels > 0) {
        const int32_t verrekenbaar = Item(s, q, 583);
        // The rows carry the tax withheld, item 583 the part that can be set off. With 500
        // withheld and 450 to set off, 50 is passed on, the row holds -50 and the column adds up
        // to 450 again.
        const int32_t totaal = KolomTotaal(5);
        // The row stores its amount negated: the excess shows as a deduction.
        if (totaal != verrekenbaar)
            VoegSpecificatieRegelToe(totaal - verrekenbaar, 5,
                                     QStringLiteral("Af: niet verrekenbaar bij wonen in buitenland"));
        // Has to follow the correction row, which is printed and counted too: one row of 500 with
        // a correction of -50 counts as two and gets the sum line of 450.
        const int nietNul = SchrijfKolom5Regels(k3);
        gedrukt = nietNul > 0;
        if (nietNul > 1) {
            SchrijfPlusStreep(k3);
            SchrijfBedragOpKolom(k3, verrekenbaar);
        }
    }
    // Applies to a joint block whose amount is not wholly p's own: 450 for the block less 150 for
    // the partner leaves 300 for p.
    if (s == 1 && p != q && Item(s, p, 583) != Item(s, q, 583)) {
        SchrijfLabelBedrag("Toegerekend aan partner", k3, Item(s, ander, 583));
        SchrijfMinStreep(k3);
        SchrijfBedragOpKolom(k3, Item(s, p, 583));
    }
    if (Item(s, p, 582) != 0) {
        int beschreven = 0;
        // Two card groups with their own selection; output from either one is enough to keep the
        // section.
        int kaarten = DrukKaartRegels(KaartLetters(p, MBiljetKaartSoort(p), true), QStringLiteral("0320.00"), k3,
                                      QStringLiteral("1"), beschreven);
        kaarten += DrukKaartRegels(PersoonLetters(p), QStringLiteral("0980.00"), k3, QStringLiteral("3"), beschreven);
        gedrukt = gedrukt || kaarten > 0;
        SchrijfPlusStreep(k3);
        SchrijfBedragOpKolom(k3, Item(s, p, 584));
    }
    if (AfdrukSoort() == 2) SchrijfTotaalStreep(k3);
    // The heading was written before it was known whether anything would follow. Without a
    // non-zero row or a card the buffer is wiped, so no bare heading reaches the report.
    if (gedrukt)
        LeegRegelBuffer();
    else
        WisRegelBuffer();
}

// Prints nothing when the person or the fiscal partner has an M return, or when item 584 is not
// above zero. These tests come before the collecting, so the shared rows stay untouched in those
// cases.
void SchrijfIngehoudenDividendbelasting(int p)
{
    if (MBiljet(p) || (ZijnFiscalePartners() && MBiljet(AnderePersoon(p)))) return;
    if (PersoonItem(p, 584) <= 0) return;
    int aantal = 0;
    VerzamelRubriekenInkomen(p, aantal);
    // Looks at the rows just collected and stands before the heading, so here nothing has to be
    // wiped afterwards.
    if (!TekstKolomGevuld(1)) return;
    const int k3 = K(3);
    SchrijfHoofdKop("Specificatie ingehouden Nederlandse dividend- en kansspelbelasting");
    SchrijfKolom5Regels(k3);
    if (SpecificatieRegels().AantalSpecificatieRegels > 1) {
        SchrijfPlusStreep(k3);
        SchrijfBedragOpKolom(k3, KolomTotaal(5));
    }
    LeegRegelBuffer();
}

void SchrijfOverigeGegevens(int pb)
{
    // For example, 0x82 gives person 2. The full byte is still needed: SchrijfRubriekenReeks below
    // takes it with its high bit.
    const int p = pb & 0x7F;
    const int k3 = K(3), k4 = K(4);
    SchrijfHoofdKop("Overige te verzenden gegevens");
    if (IsWinstaangifte(p)) {
        VoegRegelToe("Neemt u in deze aangifte een standpunt in waarover u een");
        SchrijfLabelTekst("uitspraak van de Belastingdienst verlangt?",
                          JaNeeTekst(PersoonAntwoord(p, pantw::JN_ExplicieteUitspraak) == u"j"), k4);
        SchrijfRubriekenReeks(1, pb, QStringLiteral("0801.00"), QStringLiteral("0801.00"));
        VoegLegeRegelToe();
        LeegRegelBuffer();
    }
    // Read from the declarant's record, whichever person is being printed.
    const QString periode = PersoonVeld(pr::Aangever, pveld::NWIntikPeriodeSamenwonen);
    if (RekenToestand().PartnerAanwezig && !periode.isEmpty()) {
        SchrijfLabelTekst("Periode huwelijk / samenwonen in 2021", T(periode), k3);
        VoegLegeRegelToe();
    }
    DrukInkomensOverzicht(p);
    if (PersoonItem(p, 444) != PersoonItem(p, 417))
        SchrijfLabelBedrag("Verzamelinkomen voor heffingskortingen ", k3, PersoonItem(p, 417));
    VoegLegeRegelToe();
    const bool partners = SectieVan(p) == 1;
    if (partners) SchrijfPartnerCijfers(AnderePersoon(p));
    if (PersoonItem(p, 469) != 0) SchrijfKindGegevens(p);
    if (partners) {
        VoegLegeRegelToe();
        struct TGezamenlijk {
            const char* label;
            int item;
        };
        constexpr TGezamenlijk kGezamenlijk[] = {
            {"Gezamenlijk bedrag aftrek wegens geen of geringe eigenwoningschuld", 148},
            {"Gezamenlijk bedrag betaalde alimentatie", 397},
            {"Gezamenlijk bedrag restant persoonsgebonden aftrek", 399},
            {"Gezamenlijk bedrag dividendbelasting", 584},
        };
        // The test looks at the person's own share, but the line shows the joint amount. A share
        // of 0 gives no line, even when the joint amount is above zero.
        for (const TGezamenlijk& g : kGezamenlijk)
            if (PersoonItem(p, g.item) > 0) SchrijfLabelBedragNietNul(g.label, k4, Item(1, rv::Samen, g.item));
    }
    LeegRegelBuffer();
}

void SchrijfBelgieRegel(const QByteArray& label, int p, int rij)
{
    SchrijfLabel2BedragenNietNul(label, K(3), Wereldwaarde(p, wi::N, rij), Wereldwaarde(p, wi::W, rij));
}

// For rows that count against the income: 800 in the table prints as -800. Widening to 64 bits
// before the minus keeps the lowest 32-bit value from overflowing.
void SchrijfBelgieRegelNegatief(const QByteArray& label, int p, int rij)
{
    SchrijfLabel2BedragenNietNul(label, K(3), -static_cast<int64_t>(Wereldwaarde(p, wi::N, rij)),
                                 -static_cast<int64_t>(Wereldwaarde(p, wi::W, rij)));
}

void SchrijfProRataBelgie(int p)
{
    // All three must hold: a C or M return, calculation section 2 and the country class of
    // Belgium.
    if (!Buitenlands(p) || SectieVan(p) != 2 || Item(2, p, 691) != kLandklasseBelgie) return;
    const int k2 = K(2), k3 = K(3), k4 = K(4);
    SchrijfHoofdKop(T(QStringLiteral("Rekenhulp pro-rataregeling inwoners van België")));
    SchrijfLabel2Waarden(MBiljet(p) ? "Tijdens wonen in buitenland" : "", "Belast in", k3, "Alle");
    SchrijfLabel2Waarden("", "Nederland", k3, "inkomsten");
    struct TRegel {
        const char* label;
        int rij;
    };
    constexpr TRegel kRegels[] = {
        {"Winst uit onderneming", 101},
        {"Inkomsten uit tegenwoordige dienstbetrekking", 102},
        {"Bijzondere inkomsten uit dienstbetrekking", 103},
        {"Inkomsten uit vroegere dienstbetrekking", 104},
        {"Afkoop lijfrenten ", 105},
        {"Inkomsten uit buitenlandse dienstbetrekking", 106},
        {"Inkomsten uit vroegere buitenlandse dienstbetrekking", 107},
        {"Inkomsten uit overige werkzaamheden", 108},
        {"Inkomsten uit ter beschikking stellen vermogen", 109},
        {"Alimentatie uitkeringen", 110},
        {"Periodieke uitkeringen", 111},
        {"Overige inkomsten", 112},
        {"Voordeel uit aanmerkelijk belang", 114},
        {"Voordeel uit sparen en beleggen", 115},
        {"Eigen woning die hoofdverblijf was", 125},
    };
    // The deductions are kept out of this table because their sign is turned in the lines that
    // follow.
    for (const TRegel& r : kRegels) SchrijfBelgieRegel(r.label, p, r.rij);
    SchrijfBelgieRegelNegatief("Reisaftrek openbaar vervoer", p, 113);
    SchrijfBelgieRegelNegatief("Aftrek wegens geen/geringe eigenwoningschuld", p, 126);
    if (MBiljet(p)) SchrijfBelgieRegelNegatief("Inkomen tijdens de Nederlandse periode ", p, 120);
    SchrijfBelgieRegelNegatief("Vrijgesteld inkomen box 1", p, 118);
    SchrijfBelgieRegelNegatief("Vrijgesteld inkomen box 2", p, 119);
    SchrijfPlusStrepen2(k3, k4);
    // Row 121 holds the totals from the calculation; the lines above are not added up here.
    SchrijfLabel2Bedragen("Totaal", k3, Wereldwaarde(p, wi::N, 121), Wereldwaarde(p, wi::W, 121));
    VoegLegeRegelToe();
    // The share of all income that is taxed in the Netherlands.
    const int32_t alle = Wereldwaarde(p, wi::W, 121);
    // With 30000 out of 40000 the factor is 0.75. The cast has to come before the division,
    // because whole-number division would give 0 there. Without income the factor is 0, which
    // avoids dividing by zero.
    const long double factor = alle != 0 ? static_cast<long double>(Wereldwaarde(p, wi::N, 121)) / alle : 0;
    SchrijfLabelTekst("Vermenigvuldigingsfactor", T(RealNaarTekstKomma(4, 2, factor)), k2);
    SchrijfTotaalStreep(k2);
    VoegLegeRegelToe();
    LeegRegelBuffer();
}
