/*
 * Prints the box-2 section on substantial interest and the box-3 sections on assets and
 * liabilities. Box 2 reads its amounts with Item from a person's block or the joint block, and
 * adds period amounts for an M form within one call. The box-3 sections are instead called for one
 * period at a time, where 4 is the Dutch and 8 the foreign period, and read their amounts by
 * person and period through TBox3Regels. They share a heading helper and the choice between a
 * short and a long list. A section writes nothing when its flag is not set, apart from box 2 on
 * the C form, where an income to be preserved is enough.
 */
#include "printparts/aangiftebox2box3.h"

#include "calc/aangiftegegevens.h"
#include "calc/leningenenaandelen.h"
#include "calc/rekenvariabelen.h"
#include "calc/steps/berekeningsvarianten.h"
#include "calc/steps/buitenlandseperiodes.h"
#include "calc/steps/eigenwoningleningen.h"
#include "print/afdrukregels.h"
#include "print/blokbuffer.h"
#include "printparts/aangiftepersoon.h"
#include "printparts/aangiftesecties.h"
#include "printparts/aangiftevraagnummers.h"
#include "printparts/taalmodus.h"
#include "returndoc/persoonrecords.h"

namespace {

using ak::Kolom3;
using ak::Kolom4;

// Flag numbers for AangifteVlag. They are one higher than the numbers the sections give to
// VraagNummer, 30 to 32.
constexpr int kVlagAanmerkelijkBelang = 31;
constexpr int kVlagBezittingen = 32;
constexpr int kVlagSchulden = 33;
constexpr int kCodeTeConserveren = 1173;  // income from substantial interest to be preserved (C form)
// Widths in characters of the shaded fields for the company name and the number of shares. The
// line with the kinds of shares and holding uses the name width too, so that the fields line up.
constexpr int kNaamBreedte = 40;
constexpr int kAantalBreedte = 12;

// Turns stored text into print text before the shaded field of the given width is made from it.
QByteArray Veld(const QString& tekst, int breedte) { return MaakGearceerdVeld(AfdrukDataTekst(tekst), breedte); }

// The C form and the foreign period of the M form print the short lists.
bool KorteLijst(int persoon, int periode) { return RekenToestand().IsCBiljet[persoon] || periode == 8; }

// Heading with the number, then the two column-heading lines of the box-3 sections.
void Box3Kop(const QByteArray& nummer, const char* nl, const char* en, int persoon, int periode)
{
    // The partner text and the period text share their lines with "Waarde op" and "1 januari".
    // Both lines are therefore written even when the left part is empty, as otherwise the column
    // heading would lose half its text.
    SchrijfAangifteKop(nummer, nl, en);
    SchrijfLabelWaarde(" _" + FiscalePartnerTekst(Box3PeriodeBlok(persoon, periode)), AangifteTekst("Waarde op", "Value on"),
                       Kolom4);
    SchrijfLabelWaarde(" _" + PeriodeKopTekst(periode), AangifteTekst("1 januari", "1 January"), Kolom4);
}

// Binds person and period once, so that a list line needs only its two labels and an item number.
// A section can then not mix the amounts of two periods by accident.
class TBox3Regels {
public:
    TBox3Regels(int persoon, int periode) : m_p(persoon), m_d(periode) {}
    void operator()(const char* nl, const char* en, int item) const
    {
        SchrijfAangifteBedrag(nl, en, RekenwaardePeriode(m_p, item, m_d));
    }
    // The bare amount, for a line that depends on it or whose label is put together at run time.
    int32_t Waarde(int item) const { return RekenwaardePeriode(m_p, item, m_d); }

private:
    int m_p;
    int m_d;
};

}  // namespace

// Gives the block that applies to the person in this period. The box-3 heading passes it to
// FiscalePartnerTekst, where block 2 stands for the figures of both partners together.
int Box3PeriodeBlok(int persoon, int periode)
{
    return RekenGegevens().Zij.SectieBlokKeuze(persoon, PeriodeRij(periode) - 10, 1);
}

// Empty for a period other than 4 or 8, so a full-year section prints no period name.
QByteArray PeriodeKopTekst(int periode)
{
    if (periode == 4) return AangifteTekst("Over de Nederlandse periode", "Over the Dutch period");
    if (periode == 8) return AangifteTekst("Over de buitenlandse periode", "Over the foreign period");
    return {};
}

// Returns an empty text for a block other than 2. Callers can join it to a label without testing
// for partners first.
QByteArray FiscalePartnerTekst(int blok)
{
    return blok == 2 ? AangifteTekst("Van u en uw fiscale partner", "Yours and your tax partners") : QByteArray();
}

// Decides on the second and third amount only: 500, 0, 0 prints nothing, while 0, 0, 7 prints the
// line with its zeros. Note that the column stands after the first amount here but before it in
// the function called.
void SchrijfLabel3GearceerdeBedragenAls(const QByteArray& label, int32_t eerste, int kolom, int32_t tweede, int32_t derde)
{
    if (tweede != 0 || derde != 0) SchrijfLabel3GearceerdeBedragen(label, kolom, eerste, tweede, derde);
}

// Lists the holdings of one person; for partners the caller runs it once for each. Rows count from
// 1 up to and including la::Rijen.
void SchrijfABVennootschappen(int persoon)
{
    // A holding is in use when its company name is filled.
    for (int rij = 1; rij <= la::Rijen; ++rij) {
        const ib::TRecordBytes& h = LeningenEnAandelen().Aandeelhouding(persoon, rij);
        const QString naam = h.Tekst(lr::Vennootschap, lr::VennootschapLengte);
        // Skips the row and goes on, so a gap between filled rows does not hide the holdings after
        // it.
        if (naam.isEmpty()) continue;
        SchrijfLabelTekst(" _" + Veld(naam.left(kNaamBreedte), kNaamBreedte),
                          Veld(h.Tekst(lr::AantalAandelen, lr::AantalAandelenLengte), kAantalBreedte), Kolom4 + 5);
        // Under it the kind of shares and of holding, as the calculation wrote them.
        const QString soort = h.Tekst(lr::SoortAandelen, lr::SoortLengte);
        const QString bezit = h.Tekst(lr::SoortBezit, lr::SoortLengte);
        // The test joins the two texts without the space, since with it the result would never be
        // empty. If one kind is missing the line still appears; both together are cut to 40
        // characters, so a long first kind can push out the second.
        if (!(soort + bezit).isEmpty())
            VoegRegelToe(" _" + Veld((soort + QLatin1Char(' ') + bezit).left(kNaamBreedte), kNaamBreedte));
    }
}

// Joint and personal figures are mixed here on purpose of the form: lines b to h come from block
// d, while line i and the questions k and l come from the person's own block p.
void SchrijfAanmerkelijkBelang(int sectie, int biljet, int persoon)
{
    const int s = sectie, p = persoon;
    const bool c = biljet == rv::BiljetC;
    // Read before the flag test because on the C form a nonzero amount prints the section by
    // itself. On other forms it stays 0 and the flag alone decides.
    const int32_t teConserveren = c ? cTotS(p, kCodeTeConserveren) : 0;
    if (!AangifteVlag(s, p, kVlagAanmerkelijkBelang) && teConserveren == 0) return;
    // The figures of fiscal partners are those of the joint block.
    const int d = s == 1 ? 2 : p;
    SchrijfAangifteKop(VraagNummer(30, biljet), " Aanmerkelijk belang", " Substantial interest");
    SchrijfAangifteRegel("a_Omschrijving soort aandelen en dergelijke die in 2021",
                         "a_Description type of shares etc. that were part of a substantial ");
    SchrijfLabelWaarde(AangifteTekst(" _tot het aanmerkelijk belang behoorden", " _interest in 2021"),
                       AangifteTekst("Aantal", "Number"), Kolom4);
    SchrijfABVennootschappen(p);
    // The joint amounts below cover both partners, so the partner's companies are listed under the
    // person's own.
    if (s == 1) SchrijfABVennootschappen(AnderePersoon(p));
    VoegLegeRegelToe();
    // The terms b, c, e and f stand in Kolom3 with their minus rules, and the results d and g are
    // written without that column. The plus rule in Kolom4 then adds d and g into h. Moving an
    // amount to another column would break this reading of the sums.
    SchrijfAangifteBedrag("b_Reguliere voordelen uit het aanmerkelijk belang", "b_Regular benefits from substantial interest",
                          Item(s, d, 187), Kolom3);
    SchrijfAangifteBedrag("c_Aftrekbare kosten", "c_Deductible costs", Item(s, d, 188), Kolom3);
    SchrijfMinStreep(Kolom3);
    SchrijfAangifteBedrag("d_Trek af: b min c", "d_Subtract: b - c", Item(s, d, 189));
    SchrijfAangifteBedrag("e_Overdrachtsprijs bij verkoop e.d.", "e_Transfer price at sale etc.", Item(s, d, 190), Kolom3);
    SchrijfAangifteBedrag("f_Verkrijgingsprijs", "f_Acquisition price", Item(s, d, 191), Kolom3);
    SchrijfMinStreep(Kolom3);
    SchrijfAangifteBedrag("g_Trek af: e min f. Vervreemdingsvoordeel", "g_Subtract: e - f. Advantage from alienation",
                          Item(s, d, 192));
    SchrijfPlusStreep(Kolom4);
    SchrijfAangifteBedrag("h_Tel op: d plus g. Voordeel uit aanmerkelijk belang",
                          "h_Add: d plus g. Income from substantial interest", Item(s, d, 193));
    // Only with joint figures is there a share to state. If item 193 is 1000 in block 2 and 600 in
    // the person's block, h prints 1000 and i prints 600. Without a joint block h is already the
    // person's own amount.
    if (d == 2) {
        VoegLegeRegelToe();
        SchrijfAangifteBedrag("i_Voordeel uit aanmerkelijk belang dat u zelf aangeeft",
                              "i_Income from substantial interest that is allocated to yourself", Item(s, p, 193));
    }
    // Printed on the C form even when the amount is 0, once the flag has let the section through.
    if (c) {
        VoegLegeRegelToe();
        SchrijfAangifteBedrag("j_Te conserveren inkomen uit aanmerkelijk belang", "j_Preserved income from substantial interest",
                              teConserveren);
    }
    VoegLegeRegelToe();
    SchrijfAangifteRegel("k_Verzoekt u om doorschuiving van de verkrijgingsprijs bij",
                         "k_Do you request the transfer of the acquisition price ");
    // Answers k and l come from calculation items, where 1 means yes and another value prints as
    // no. Question l makes sense only after a yes at k, so it is left out otherwise.
    const bool doorschuiving = Item(s, p, 292) == 1;
    SchrijfJaNeeVraag(AangifteTekst(" _overlijden of schenken?", " _in case of death or bestowment?"), doorschuiving, Kolom4);
    if (doorschuiving) {
        VoegLegeRegelToe();
        SchrijfJaNeeVraag(AangifteTekst("l_Bij doorschuiving, was er sprake van beleggingsvermogen?",
                                        "l_In case of transfer, was investment equity involved?"),
                          Item(s, p, 295) == 1, Kolom4);
    }
    // The periods are taken from the person's blocks 4 + p and 8 + p, also when the lines above
    // used the joint block. They compare with line i in that case and not with h.
    if (RekenToestand().IsMBiljet[p]) {
        VoegLegeRegelToe();
        SchrijfAangifteBedrag(" _Voordeel uit aanmerkelijk belang over de Nederlandse periode ",
                              " _Income from substantial interest over the Dutch period", Item(s, 4 + p, 193));
        SchrijfAangifteBedrag(" _Voordeel uit aanmerkelijk belang over de buitenlandse periode ",
                              " _Income from substantial interest over the foreign period", Item(s, 8 + p, 193));
    }
    LeegRegelBuffer();
}

// Prints the assets of one period. The flag is looked up by section in block p + d, so person 1 in
// the foreign period uses block 9; the amounts themselves go by person and period, without the
// section.
void SchrijfBezittingen(int sectie, int biljet, int persoon, int periode)
{
    const int p = persoon, d = periode;
    if (!AangifteVlag(sectie, p + d, kVlagBezittingen)) return;
    // The foreign period of an M form has a fixed number of its own, where other cases ask
    // VraagNummer.
    const QByteArray nummer = biljet == rv::BiljetM && d == 8 ? QByteArray("32") : VraagNummer(31, biljet);
    Box3Kop(nummer, " Bezittingen", " Assets", p, d);
    const TBox3Regels regel(p, d);
    // The two lists reuse items under other labels: 313 is "Winstrechten" in the short list and
    // "Overige bezittingen" in the long one, and the total is item 246 in both. A change to one of
    // these items therefore shows up in both lists.
    if (KorteLijst(p, d)) {
        regel("a_Onroerende zaken in Nederland en rechten daarop", "a_Immovable property in the Netherlands", 235);
        regel("b_Winstrechten", "c_Entitled to profit", 313);
        // The partner line appears only for a nonzero amount and has no letter, so the letters a
        // to c stay the same with or without it.
        if (regel.Waarde(202) != 0) regel(" _Overige bezittingen van uw partner", " _Other assets partner", 202);
        SchrijfPlusStreep(Kolom4);
        regel("c_Tel op: a plus b", "c_Add: a plus b", 246);
    } else {
        regel("a_Bank- en spaartegoeden en premiedepots in Nederland",
              "a_Bank and saving accounts and premium depots in the Netherlands", 229);
        regel("b_Bank- en spaartegoeden en premiedepots in het buitenland",
              "b_Bank and saving accounts and premium depots abroad", 230);
        regel("c_Aandelen, obligaties e.d.", "c_Shares, bonds etc.", 285);
        regel("d_Contant geld", "d_Cash", 233);
        regel("e_Overige vorderingen", "e_Other Receivables", 234);
        regel("f_Onroerende zaken in Nederland en rechten daarop", "f_Immovable property in the Netherlands", 235);
        regel("g_Onroerende zaken in het buitenland en rechten daarop", "g_Immovable property abroad", 236);
        regel("h_Niet-vrijgesteld deel kapitaalverzekeringen", "h_Non-exempt part of capital sum insurances", 237);
        regel("i_Rechten op periodieke uitkeringen", "i_Value of rights on periodic payments", 238);
        regel("j_Overige bezittingen", "j_Other assets", 313);
        regel("k_Belastbare afkoopwaarde nettolijfrente of pensioenregeling",
              "k_Taxable lump sum payments of annuities or pensions", 287);
        SchrijfPlusStreep(Kolom4);
        regel("l_Tel op: a t/m k", "l_Add: a to k", 246);
    }
    LeegRegelBuffer();
}

// Built like the assets section, with a threshold as an extra step: the total of the debts, item
// 240, less the threshold, item 244, gives item 241. With a total of 9000 and a threshold of 3000
// the last line should read 6000, but it is printed as the calculation left it.
void SchrijfSchulden(int sectie, int biljet, int persoon, int periode)
{
    const int p = persoon, d = periode;
    if (!AangifteVlag(sectie, p + d, kVlagSchulden)) return;
    const QByteArray nummer = biljet == rv::BiljetM && d == 8 ? QByteArray("33") : VraagNummer(32, biljet);
    Box3Kop(nummer, " Schulden", " Liabilities", p, d);
    const TBox3Regels regel(p, d);
    // Puts the year behind the label, which is why the labels passed in end with a space. The year
    // stands in this one place for the total and the threshold in both lists.
    const auto metJaar = [&regel](const char* nl, const char* en, int item) {
        SchrijfLabelGearceerdBedrag(AangifteTekst(nl, en) + "2021", Kolom4, regel.Waarde(item));
    };
    // Both lists end with the same items 240, 244 and 241, and only the debts above them differ.
    // The letters in the last label must follow the list: c min d in the short one, e min f in the
    // long one.
    if (KorteLijst(p, d)) {
        regel("a_Schulden voor onroerende zaken in Nederland", "a_Liabilities on immovable property in the Netherlands", 861);
        regel("b_Schulden voor winstrechten", "b_Liabilities on entitlements to profit", 327);
        if (regel.Waarde(207) != 0) regel(" _Overige schulden van uw partner", " _Other liabilities partner", 207);
        SchrijfPlusStreep(Kolom4);
        metJaar("c_Totaal van de schulden op 1 januari ", "a_Total of the liabilities on 1 January ", 240);
        metJaar("d_Drempel op 1 januari ", "d_Non-deductible amount on 1 January ", 244);
        SchrijfMinStreep(Kolom4);
        regel("e_Trek af: c min d", "e_Subtract: c - d", 241);
    } else {
        regel("a_Schulden voor onroerende zaken in Nederland", "a_Liabilities on immovable property in the Netherlands", 861);
        regel("b_Schulden voor onroerende zaken in het buitenland", "b_Liabilities on immovable property abroad", 862);
        regel("c_Schulden op overige bezittingen", "c_Liabilities on other property", 327);
        regel("d_Andere schulden", "d_Other liabilities", 864);
        SchrijfPlusStreep(Kolom4);
        metJaar("e_Totaal van de schulden op 1 januari ", "e_Total of the liabilities on 1 January ", 240);
        metJaar("f_Drempel op 1 januari ", "f_Non-deductible amount on 1 January ", 244);
        SchrijfMinStreep(Kolom4);
        regel("g_Trek af: e min f", "g_Subtract: e - f", 241);
    }
    LeegRegelBuffer();
}

// The box-3 lambdas pass on the period of the call as a fourth argument, whereas the box-2 section
// does without it and prints both periods itself.
void RegistreerAangifteBox2Box3Secties()
{
    using S = TAangifteSectie;
    RegistreerAangifteSectie(S::AanmerkelijkBelang,
                             [](const TSectieAanroep& a) { SchrijfAanmerkelijkBelang(a.sectie, a.biljet, a.persoon); });
    RegistreerAangifteSectie(S::Bezittingen, [](const TSectieAanroep& a) {
        SchrijfBezittingen(a.sectie, a.biljet, a.persoon, a.periode);
    });
    RegistreerAangifteSectie(S::Schulden,
                             [](const TSectieAanroep& a) { SchrijfSchulden(a.sectie, a.biljet, a.persoon, a.periode); });
}
