/*
 * Prints the box-3 part of the report from items that are read, not worked out here. SchrijfBox3
 * chooses the route: without an M or C form on either side it prints one overview and one
 * advantage, otherwise an overview per person and, for an M form, per period.
 * SchrijfVoordeelSparenBeleggen goes from the assets to the taxable share and calls the savings
 * variant and the statutory brackets in between. The green tables stand apart: GroeneRubriek has a
 * collector fill the shared row list, which SchrijfGroeneRubriek prints straight away, before the
 * next collector uses the same list.
 */
#include "printparts/box3specificaties.h"

#include "calc/fiscal/fiscaleparameters.h"
#include "calc/rekenvariabelen.h"
#include "calc/steps/aangifterubrieken.h"
#include "calc/steps/box3.h"
#include "calc/steps/buitenlandseperiodes.h"
#include "foundation/getallen.h"
#include "print/afdrukregels.h"
#include "print/afdrukstaat.h"
#include "print/blokbuffer.h"
#include "printparts/aangiftebox2box3.h"
#include "printparts/bijzonderesituaties.h"
#include "printparts/aangiftebox3.h"
#include "printparts/box3aanslag.h"
#include "printparts/inkomensecties.h"
#include "returndoc/persoonrecords.h"
#include "foundation/datums.h"
#include "xbrl/specificatieregels.h"

#include <functional>

namespace {

// Picks the deemed-return percentages in SchrijfSpaarvariant. The labels in SchrijfBox3Wet do not
// follow it, so a change of year has to be made in both places.
constexpr int kJaar = 2021;
// Declarant answers on the box-3 print.
constexpr int kAntwGeenEindkolom = 90;
// With j, section 1 shows the person's own figures instead of the joint block of both partners,
// and the column heading changes along with it.
constexpr int kAntwPerPersoon = 91;
// With j, the savings variant is left out, and the statutory calculation loses its heading and its
// own total line because there is nothing left to compare it with.
constexpr int kAntwGeenSpaarvariant = 94;
// Not a yes or no answer: the letters b and c each select an explanatory line in
// SchrijfSpaarvariant.
constexpr int kAntwSpaarvariantGrondslag = 100;

int K(int n) { return AfdrukStaat().Kolom[static_cast<std::size_t>(n)]; }
// The answers count from 1: answer k is field 12000 + k.
QString Antwoord(int k) { return PersoonAntwoord(pr::Aangever, pr::EerstePersoonAntwoord + k - 1); }
// Only a lower-case j is a yes; an empty answer or any other text counts as no.
bool AntwoordJa(int k) { return Antwoord(k) == u"j"; }
bool MBiljet(int p) { return RekenToestand().IsMBiljet[p]; }
bool CBiljet(int p) { return RekenToestand().IsCBiljet[p]; }
// Either form type takes a person off the ordinary route in SchrijfBox3 and brings the sale
// deduction into the green tables.
bool Buitenlands(int p) { return MBiljet(p) || CBiljet(p); }
QByteArray Procent(long double waarde) { return AfdrukDataTekst(RealNaarTekstPunten(0, 2, waarde) + u'%'); }

// Ties a printed label to the two items that hold its value. The period overview reads only the
// first of them, since it has no 31 December column.
struct TBox3Regel {
    const char* label;
    int begin;  // 1 January
    int eind;   // 31 December
};

// The order here is the print order. In this table the 31 December item is 20 above that of 1
// January, as in 229 and 249, but the separate rows below keep other distances (875 and 876, 861
// and 871), so the second number cannot be derived from the first.
constexpr TBox3Regel kBezittingen[] = {
    {"Bank- en spaartegoeden, premiedepots in Nederland", 229, 249},
    {"Bank- en spaartegoeden, premiedepots in het buitenland", 230, 250},
    {"Groene beleggingen", 231, 251},
    {"Andere aandelen, obligaties e.d.", 232, 252},
    {"Contant geld", 233, 253},
    {"Vorderingen", 234, 254},
    {"Onroerende zaken in Nederland", 235, 255},
    {"Onroerende zaken in het buitenland", 236, 256},
    {"Niet-vrijgesteld deel kapitaalverzekeringen", 237, 257},
    {"Rechten op periodieke uitkeringen", 238, 258},
    {"Overige bezittingen", 239, 259},
};
// Kept out of the table, like the next row, because the two overviews print them in a different
// order: the ordinary one starts with this row, the period one with the surrender value.
constexpr TBox3Regel kWinstrechten = {"Winstrechten", 875, 876};
constexpr TBox3Regel kAfkoopwaarde = {"Afkoopwaarde netto lijfrente of pensioenregeling", 287, 288};
constexpr TBox3Regel kSchuldenNL = {"Schulden voor onroerende zaken in Nederland", 861, 871};
constexpr TBox3Regel kSchuldenBuitenland = {"Schulden voor onroerende zaken in het buitenland", 862, 872};
constexpr TBox3Regel kSchuldenOverig = {"Schulden op overige bezittingen", 863, 873};
constexpr TBox3Regel kSchuldenWinstrechten = {"Schulden op winstrechten", 878, 879};
constexpr TBox3Regel kAndereSchulden = {"Andere schulden", 864, 874};

// One amount, or both when the overview has two columns.
void SchrijfLabelBedragOfTwee(const QByteArray& label, int64_t begin, int kolom, bool twee, int64_t eind)
{
    if (twee)
        SchrijfLabel2BedragenNietNul(label, kolom, begin, eind);
    else
        SchrijfLabelBedragNietNul(label, kolom, begin);
}
// Serves the totals: SchrijfBox3Totaal calls it with an empty label, and a nil total still gets
// its line under the rule, where the rows above it may drop out.
void SchrijfLabelBedragOfTweeOfNihil(const QByteArray& label, int64_t begin, int kolom, bool twee, int64_t eind)
{
    if (twee)
        SchrijfLabel2BedragenOfNihil(label, kolom, begin, eind);
    else
        SchrijfLabelBedragOfNihil(label, kolom, begin);
}

void SchrijfBox3Kolomkop(int s, bool twee)
{
    // The condition has to match the choice of block in SchrijfBox3Overzicht, or the heading would
    // name one person above joint figures. Other sections get no such line.
    if (s == 1) VoegRegelToe(AntwoordJa(kAntwPerPersoon) ? "Van uzelf" : "Van u en uw fiscale partner");
    const int b = AfdrukStaat().Bedraglengte;
    if (twee) {
        // The texts on both sides of the tilde belong to the two column specs in the same order,
        // so a column added to one part must be added to the other as well.
        SchrijfKolomRegel("Waarde op~Waarde op", KolomSpecRechts(K(3), b) + KolomSpecRechts(K(4), b));
        SchrijfKolomRegel("1 januari~31 december", KolomSpecRechts(K(3), b) + KolomSpecRechts(K(4), b));
    } else {
        SchrijfLabelWaarde("", "Waarde op", K(3));
        SchrijfLabelWaarde("", "1 januari", K(3));
    }
}

// Period 4 is the time in the Netherlands and 8 the time abroad; with period 0, used for a C form,
// the label stays empty. Whose figures follow is told only when partner lines are printed.
void SchrijfBox3PeriodeKop(int p, int periode, bool partner)
{
    if (MetPartnerRegels(p)) VoegRegelToe(partner ? "Van uw partner" : "Van uzelf");
    const QByteArray label = periode == 4   ? "Voor de periode dat u in Nederland woonde"
                             : periode == 8 ? "Voor de periode dat u in het buitenland woonde"
                                            : "";
    SchrijfLabelWaarde(label, "Waarde op", K(3));
    SchrijfOpKolom(K(3), RechtsUitlijnen("1 januari", AfdrukStaat().Bedraglengte));
}

// The total is handed in by the caller and not added up from the printed rows. With one column
// eind is not read, which is why the period overview passes 0.
void SchrijfBox3Totaal(int64_t begin, bool twee, int64_t eind)
{
    const int k3 = K(3), k4 = K(4);
    if (twee)
        SchrijfPlusStrepen2(k3, k4);
    else
        SchrijfPlusStreep(k3);
    SchrijfLabelBedragOfTweeOfNihil("", begin, k3, twee, eind);
    if (twee)
        SchrijfTotaalStrepen2(k3, k4);
    else
        SchrijfTotaalStreep(k3);
    LeegRegelBuffer();
}

// Numbers for RubriekVlag: 32 decides whether the asset tables of SchrijfGroeneBeleggingen appear,
// 33 whether the debt tables follow them.
constexpr int kVlagBezittingen = 32;
constexpr int kVlagSchulden = 33;
// Print modes of a green-investments rubric.
constexpr int kModusTekst = 0;
// This mode and the next two print an address over two lines. They differ in two points: the
// partner mode can add a deduction for a sale, and the mode for property abroad ignores the first
// percentage.
constexpr int kModusOnroerend = 131;
constexpr int kModusOnroerendPartner = 132;
constexpr int kModusOnroerendBuitenland = 133;
constexpr int kModusOverig = 138;
constexpr int kOmschrijvingBreedte = 35;
// Number of the row value that is printed in column 4, counted as filled and totalled.
// kTweedeBedragKolom is the value printed before the percentage.
constexpr int kBedragKolom = 2;
constexpr int kTweedeBedragKolom = 1;

QByteArray T(const QString& tekst) { return AfdrukDataTekst(tekst); }

QByteArray Percentage2(long double waarde) { return AfdrukDataTekst(RealNaarTekstKomma(0, 2, waarde)); }

// One amount when both are equal; otherwise the label, the first amount,
// the percentage and the second amount on one line.
void SchrijfPercentageRegel(const QByteArray& label, int64_t a, int64_t b, long double percentageP, long double percentage)
{
    const int k2 = K(2), k4 = K(4);
    if (a == b) {
        SchrijfLabelBedrag(label, k4, b);
        return;
    }
    // A positive percentageP takes precedence and is marked with a p. With percentageP 50 the text
    // is built from 50 after the p; with percentageP 0 and percentage 75 it is built from 75
    // without the mark.
    const QByteArray tekst = percentageP > 0 ? "p " + Percentage2(percentageP) + "%" : " " + Percentage2(percentage) + "% ";
    // The line is joined from fields placed side by side, so their widths decide where the last
    // amount lands. A change to one width shifts everything to the right of it.
    VoegRegelToe(MaakLinksVeld(label, k2 - 1) + MaakBedragVeld(a) +
                 RechtsUitlijnen(tekst, AfdrukStaat().Bedraglengte + 1) + ' ' + MaakBedragVeld(b));
}

void SchrijfGroeneRubriek(const QByteArray& label, int c, int modus, int aantal, int m)
{
    // Keeps a heading from appearing above nothing. The count serves only for this test, as the
    // loop below runs over the shared list's own number of rows.
    if (aantal < 1) return;
    const int k2 = K(2), k4 = K(4);
    SchrijfSectieKop(label.left(79));
    int gevuld = 0;
    for (int i = 1; i <= SpecificatieRegels().AantalSpecificatieRegels; ++i) {
        const TSpecRegel& r = SpecificatieRegels().Regel(i);
        // Counted before the modes part ways, because two of them continue with the next row and
        // would skip a count further down.
        gevuld += r.B(c) != 0 ? 1 : 0;
        if (modus == kModusTekst) {
            SchrijfLabelBedragNietNul(MaakLinksVeld(T(r.T(1)), kOmschrijvingBreedte) + T(r.T(2)), k4, r.B(c));
            continue;
        }
        if (modus == kModusOverig) {
            SchrijfPercentageRegel(T(r.T(1)), r.B(m), r.B(c), r.Percentage2, r.Percentage1);
            if (!r.T(2).isEmpty()) VoegRegelToe(T(r.T(2)));
            continue;
        }
        const auto [eerste, tweede] = MaakAdresRegels(r.T(5), r.T(6), r.T(7), r.T(8), r.T(9), r.T(10));
        // Passing 0 makes SchrijfPercentageRegel fall back on the other percentage for property
        // abroad, without the p mark.
        const long double deel = modus == kModusOnroerendBuitenland ? 0 : r.Percentage2;
        SchrijfPercentageRegel(T(eerste), r.B(m), r.B(c), deel, r.Percentage1);
        if (r.T(2).isEmpty())
            VoegRegelToe(T(tweede));
        else
            SchrijfLabelTekst(T(tweede), T(r.T(2)), k2);
        // The date decides whether this line appears, not the amount. The amount is negated, so
        // 5000 is shown as a deduction of -5000.
        if (modus == kModusOnroerendPartner && !r.T(3).isEmpty())
            SchrijfLabelBedrag("Af i.v.m. verkoop op " + T(DatumMetScheidingsteken(r.T(3), u'-')), k2, -r.B(3));
    }
    // A total is useful only when it adds something up. Rows of 100, 0 and 250 give two filled
    // rows and a total; rows of 100 and 0 give one, and the total would merely repeat the 100.
    if (gevuld >= 2) {
        SchrijfPlusStreep(k4);
        SchrijfBedragOpKolom(k4, KolomTotaal(c));
    }
    LeegRegelBuffer();
}

void GroeneRubriek(const char* label, int p, const std::function<void(int, int&)>& verzamel, int modus,
                   bool metGroeneRegel = false)
{
    int aantal = 0;
    // The collector gets the count by reference and leaves its rows in the shared list that
    // SchrijfGroeneRubriek reads, so no other collector may run between this call and the
    // printing.
    verzamel(p, aantal);
    if (metGroeneRegel) {
        VoegRegelGroeneBeleggingen242Toe(p);
        // The extra row comes in after the collector has counted. Without reading the count again,
        // a rubric holding only this row would still stand at 0 and be skipped.
        aantal = SpecificatieRegels().AantalSpecificatieRegels;
    }
    SchrijfGroeneRubriek(label, kBedragKolom, modus, aantal, kTweedeBedragKolom);
}

// Asked per period, since the block that holds the base can differ between the two periods of an M
// form.
bool GezamenlijkeKeuze(int p, int periode) { return Box3PeriodeBlok(p, periode) == rv::Samen; }

}  // namespace

void SchrijfBox3(int s, int p)
{
    const int ander = AnderePersoon(p);
    // Both persons must be without an M or C form for the short route; one such form on either
    // side is enough to print separate overviews.
    if (!Buitenlands(p) && !Buitenlands(ander)) {
        SchrijfBox3Overzicht(s, p, false);
        SchrijfVoordeelSparenBeleggen(s, p, 0);
        return;
    }
    // Section 0 keeps the figures personal. An ordinary filer next to a foreign one gets the
    // single-column overview, so it lines up with the period tables, which show 1 January only.
    const auto overzichten = [](int q, bool partner) {
        if (!Buitenlands(q)) SchrijfBox3Overzicht(0, q, true);
        if (MBiljet(q)) {
            SchrijfBox3OverzichtPeriode(0, q, 4, partner);
            SchrijfBox3OverzichtPeriode(0, q, 8, partner);
        } else if (CBiljet(q)) {
            SchrijfBox3OverzichtPeriode(0, q, 0, false);
        }
    };
    overzichten(p, false);
    if (MetPartnerRegels(p)) overzichten(ander, true);
    // The advantage is printed for p alone, and p's own form decides how often: twice for an M
    // form, with offsets 4 and 8, and once otherwise, whatever form the partner files.
    if (MBiljet(p)) {
        SchrijfVoordeelSparenBeleggen(s, p, 4);
        SchrijfVoordeelSparenBeleggen(s, p, 8);
    } else {
        SchrijfVoordeelSparenBeleggen(s, p, 0);
    }
}

void SchrijfBox3Overzicht(int s, int p, bool ander)
{
    // The joint block is used only in section 1, and not when the declarant wants figures per
    // person or when the other person's overview is asked for. The item reader below is bound to
    // this choice.
    const int b = s == 1 && !AntwoordJa(kAntwPerPersoon) && !ander ? rv::Samen : p;
    const auto I = [s, b](int item) -> int64_t { return Item(s, b, item); };
    // The second column needs an amount at 31 December in the assets or the debts; it is then used
    // in both tables, so their columns agree.
    const bool twee = !ander && !AntwoordJa(kAntwGeenEindkolom) && I(294) + I(260) != 0;
    if (I(293) + I(240) == 0) return;
    const int k3 = K(3);
    SchrijfSubKop("Inkomen uit sparen en beleggen");
    const auto regel = [&](const TBox3Regel& r) { SchrijfLabelBedragOfTwee(r.label, I(r.begin), k3, twee, I(r.eind)); };
    // A table can also be there for its 31 December total alone. With assets of 0 and debts of
    // 8000 at 1 January and assets of 5000 at 31 December, the assets table still prints, in two
    // columns.
    if (I(293) != 0 || (twee && I(294) != 0)) {
        SchrijfSectieKop("Bezittingen");
        SchrijfBox3Kolomkop(s, twee);
        for (const TBox3Regel& r : kBezittingen) regel(r);
        regel(kWinstrechten);
        regel(kAfkoopwaarde);
        SchrijfBox3Totaal(I(293), twee, I(294));
    }
    if (I(240) != 0 || (twee && I(260) != 0)) {
        SchrijfSectieKop("Schulden");
        SchrijfBox3Kolomkop(s, twee);
        for (const TBox3Regel& r : {kSchuldenNL, kSchuldenBuitenland, kSchuldenOverig, kSchuldenWinstrechten, kAndereSchulden})
            regel(r);
        SchrijfBox3Totaal(I(240), twee, I(260));
    }
}

void SchrijfBox3OverzichtPeriode(int s, int p, int periode, bool partner)
{
    // The periods of an M form have blocks of their own at a fixed distance from the person:
    // person number 1 with period 8 reads block 9. Period 0 leaves the person's ordinary block.
    const int d = p + periode;
    const auto I = [s, d](int item) -> int64_t { return Item(s, d, item); };
    if (I(293) + I(240) == 0) return;
    const int k3 = K(3);
    SchrijfSubKop("Inkomen uit sparen en beleggen");
    const auto regel = [&](const TBox3Regel& r) { SchrijfLabelBedragNietNul(r.label, k3, I(r.begin)); };
    if (I(293) != 0) {
        SchrijfSectieKop("Bezittingen");
        SchrijfBox3PeriodeKop(p, periode, partner);
        for (const TBox3Regel& r : kBezittingen) regel(r);
        regel(kAfkoopwaarde);
        regel(kWinstrechten);
        SchrijfBox3Totaal(I(293), false, 0);
    }
    if (I(240) != 0) {
        SchrijfSectieKop("Schulden");
        SchrijfBox3PeriodeKop(p, periode, partner);
        for (const TBox3Regel& r : {kSchuldenNL, kSchuldenBuitenland, kSchuldenOverig, kAndereSchulden})
            regel(r);
        // Written out instead of passed through the row lambda because this overview words the
        // label differently; only the item number comes from the shared row.
        SchrijfLabelBedragNietNul("Schulden voor winstrechten", k3, I(kSchuldenWinstrechten.begin));
        SchrijfBox3Totaal(I(240), false, 0);
    }
}

void SchrijfVoordeelSparenBeleggen(int s, int p, int periode)
{
    // Two readers are used side by side. This one supplies the base for the person and period,
    // which may be that of both partners; U below reads the person's own block in section s, for
    // the share and the advantage.
    const auto R = [p, periode](int item) -> int64_t { return RekenwaardePeriode(p, item, periode); };
    // Assets at 1 January are the condition for the whole section; debts alone print nothing here.
    if (R(293) == 0) return;
    const int u = p + periode;
    const auto U = [s, u](int item) -> int64_t { return Item(s, u, item); };
    const bool samen = GezamenlijkeKeuze(p, periode);
    // One flag picks an item from each of the three pairs further down, so the advantage, its
    // reduction and the corrected advantage stay on the same method.
    const bool spaar = Rechtsherstel(p);
    const int k2 = K(2), k3 = K(3);
    SchrijfSectieKop("Voordeel uit sparen en beleggen");
    if (samen) VoegRegelToe("Van u en uw fiscale partner");
    if (periode == 4 || periode == 8) {
        VoegRegelToe(periode == 4 ? "Alleen voor de periode dat u in Nederland woonde"
                                  : "Alleen voor de periode dat u in het buitenland woonde");
        VoegLegeRegelToe();
    }
    SchrijfLabelBedrag("Waarde van de bezittingen op 1 januari", k3, R(293));
    SchrijfLabelBedragNietNul("Vrijgesteld deel groene beleggingen", k3, R(242));
    // Debts and threshold stand in the inner column because only their outcome, the deductible
    // debts, belongs to the column that leads to the base.
    SchrijfLabelBedrag("Waarde van de schulden op 1 januari ", k2, R(240));
    SchrijfLabelBedrag("Drempel schulden ", k2, R(244));
    SchrijfMinStreep(k2);
    SchrijfLabelBedrag("Aftrekbare schulden ", k3, R(241));
    SchrijfMinStreep(k3);
    SchrijfLabelBedrag("Rendementsgrondslag", k3, R(273));
    SchrijfLabelBedrag("Heffingvrij vermogen", k3, R(274));
    SchrijfLabelBedragNietNul("Heffingvrij vermogen partner", k3, R(290));
    SchrijfMinStreep(k3);
    SchrijfLabelBedrag("Grondslag sparen en beleggen", k3, R(279));
    // Only a joint base has to be divided. The partner's share comes from the other person's block
    // for the same period, so that the two shares shown belong together.
    if (samen) {
        SchrijfLabelBedragOfNihil("Aandeel van uw fiscale partner in de grondslag", k3,
                                  Item(s, AnderePersoon(p) + periode, 279));
        SchrijfMinStreep(k3);
        SchrijfLabelBedrag("Uw aandeel in de grondslag", k3, U(279));
    }
    VoegLegeRegelToe();
    // Without a share of one's own there is nothing to calculate, so both methods are skipped; the
    // line with the resulting advantage follows in either case.
    if (U(279) > 0) {
        SchrijfSpaarvariant(s, p, periode);
        SchrijfBox3Wet(s, u);
    }
    SchrijfLabelBedrag("Voordeel uit sparen en beleggen", k3, U(KiesItemNummer(spaar, 278, 921)));
    // The correction is limited to a C form and the period abroad of an M form, and to cases with
    // an amount for a sale. The period in the Netherlands never shows it.
    if ((CBiljet(p) || periode == 8) && R(228) != 0) {
        SchrijfLabelBedrag("Correctie bezit wegens verkoop", k2, R(228));
        SchrijfLabelBedrag("Bezittingen minus schulden", k2, R(269));
        SchrijfLabelBedrag("Vermindering voordeel", k3, U(KiesItemNummer(spaar, 284, 922)));
        SchrijfMinStreep(k3);
        SchrijfLabelBedrag("Het voordeel uit sparen en beleggen na correctie", k3, U(KiesItemNummer(spaar, 268, 923)));
    }
    if (periode == 4 || periode == 8) {
        VoegLegeRegelToe();
        SchrijfLabelBedrag("Het voordeel uit sparen en beleggen voor deze periode", k3, U(280));
    }
    SchrijfTotaalStreep(k3);
    LeegRegelBuffer();
}

void SchrijfSpaarvariant(int s, int p, int periode)
{
    if (AntwoordJa(kAntwGeenSpaarvariant)) return;
    const int u = p + periode;
    const auto R = [p, periode](int item) -> int64_t { return RekenwaardePeriode(p, item, periode); };
    const TForfaitairRendement& pct = FiscaleFactoren().ForfaitairRendementCategorieen[kJaar];
    const auto label = [](long double waarde, const char* tekst) {
        return AfdrukDataTekst(RealNaarTekstPunten(6, 2, waarde)) + tekst;
    };
    const int k2 = K(2), k3 = K(3);
    VoegRegelToe("Berekening voordeel volgens spaarvariant (Besluit Rechtsherstel)");
    SchrijfLabel2Bedragen(label(pct.Sparen, "% van bankrekeningen"), k2, R(891), R(894));
    SchrijfLabel2Bedragen(label(pct.Beleggen, "% van overige bezittingen"), k2, R(892), R(895));
    // Both amounts are negated so the columns read as an addition under the plus rule: a debt of
    // 10000 appears as -10000. The totals on the next line are items of their own.
    SchrijfLabel2Bedragen(label(pct.Schulden, "% van schulden"), k2, -R(272), -R(897));
    SchrijfPlusStrepen2(k2, k3);
    SchrijfLabel2Bedragen("Rendementsgrondslag en totaal rendement", k2, R(273), R(898));
    VoegLegeRegelToe();
    SchrijfLabelTekst("Berekend rendementspercentage",
                      Procent(ToegepastRendementspercentage(s, u)), k2);
    // The choice about the debts matters only when they carry a return. An answer other than b or
    // c adds no line.
    if (R(897) > 0) {
        const QString grondslag = Antwoord(kAntwSpaarvariantGrondslag);
        if (grondslag == u"b") VoegRegelToe("Van totaal bezit (netto rendement)");
        if (grondslag == u"c") VoegRegelToe("Exclusief schulden");
    }
    SchrijfLabelBedrag("Voordeel uit sparen en beleggen (spaarvariant)", k3, Item(s, u, 921));
    VoegLegeRegelToe();
}

void SchrijfBox3Wet(int s, int b)
{
    const bool zonderSpaarvariant = AntwoordJa(kAntwGeenSpaarvariant);
    const auto I = [s, b](int item) -> int64_t { return Item(s, b, item); };
    const int k1 = K(1), k3 = K(3);
    if (!zonderSpaarvariant) VoegRegelToe("Berekening voordeel volgens de Wet");
    // The labels carry the statutory shares and rates of the year as fixed
    // figures, not the fiscal parameters.
    SchrijfLabel3Bedragen(Box3SchijfTekst(67, 1, 0.03L), k1, I(844), I(847), I(851));
    // The shares within a bracket make 100 together: 67 and 33 in the first, 21 and 79 in the
    // second. Both lines of a bracket repeat its amount (844 or 845) before their own two figures.
    SchrijfLabel3Bedragen(Box3SchijfTekst(33, 1, 5.69L), k1, I(844), I(848), I(852));
    // From here on the printer for non-zero amounts is used, so a bracket that is not reached
    // takes no line, while the first bracket is shown regardless.
    SchrijfLabel3BedragenNietNul(Box3SchijfTekst(21, 2, 0.03L), k1, I(845), I(849), I(853));
    SchrijfLabel3BedragenNietNul(Box3SchijfTekst(79, 2, 5.69L), k1, I(845), I(850), I(854));
    // The third bracket has a single share of 100 percent, so item 846 serves both as the bracket
    // amount and as the part taxed.
    SchrijfLabel3BedragenNietNul(Box3SchijfTekst(100, 3, 5.69L), k1, I(846), I(846), I(855));
    SchrijfPlusStreep(k3);
    // Without the savings variant this total would be the same kind of line as the advantage that
    // the caller prints next, so it is left to the caller.
    if (!zonderSpaarvariant) {
        SchrijfLabelBedrag("Voordeel uit sparen en beleggen volgens de wet", k3, I(890));
        VoegLegeRegelToe();
    }
}

void SchrijfToerekeningBronbelasting(int pb)
{
    // Only the low seven bits hold the person: 0x81 and 0x01 both give 1.
    const int p = pb & 0x7F;
    // There is something to allocate only when the person is calculated in variant 1 and the box-3
    // base has been redistributed. This is also why the items below are read from section 1.
    if (RekenToestand().Berekeningsvariant[p] != 1 || !Box3Toestand().Box3Herverdeeld) return;
    const int k4 = K(4);
    SchrijfHoofdKop("Toerekening bronbelasting");
    VoegRegelToe("In verband met verdeling van de rendementsgrondslag");
    SchrijfLabelBedragOfNihil("Toegerekend inkomen", k4, Item(1, p, 557));
    SchrijfLabelBedragOfNihil("Toegerekende bronbelasting", k4, Item(1, p, 543));
    LeegRegelBuffer();
}

void SchrijfGroeneBeleggingen(int p)
{
    const int s = RekenToestand().Berekeningsvariant[p];
    const auto vlag = [s, p](int n) {
        bool gezet = RubriekVlag(s, p, n) != 0;
        // An M form can have its flag set in a period block only, so the blocks at 4 and 8 count
        // as well; one of the three is enough.
        if (MBiljet(p)) gezet = gezet || RubriekVlag(s, p + 4, n) != 0 || RubriekVlag(s, p + 8, n) != 0;
        return gezet;
    };
    // Without the asset flag the only table left is that of the green shares, and only when item
    // 243 is at least 1. The debts are then not reached either.
    if (!vlag(kVlagBezittingen)) {
        if (Item(s, p, 243) >= 1)
            GroeneRubriek("Groene aandelen i.v.m. heffingskorting", p, &VerzamelRubriek3022_00Altijd, kModusTekst, true);
        return;
    }
    const bool c = CBiljet(p);
    const bool buitenlands = Buitenlands(p);
    // A C form skips the bank balances, shares, claims, insurances and property abroad. Its green
    // shares come from the collector that is also used when the asset flag is off.
    if (!c) {
        GroeneRubriek("Bank- en spaartegoeden, premiedepots in Nederland", p, &VerzamelRubriek3010_00, kModusTekst);
        GroeneRubriek("Bank- en spaartegoeden, premiedepots in het buitenland", p, &VerzamelRubriek3010_10, kModusTekst);
        GroeneRubriek("Aandelen, obligaties", p, &VerzamelRubriek3024_00, kModusTekst);
        GroeneRubriek("Groene aandelen", p, &VerzamelRubriek3022_00, kModusTekst, true);
        GroeneRubriek("Vorderingen", p, &VerzamelRubriek3031_00, kModusTekst);
        GroeneRubriek("Niet-vrijgesteld deel kapitaalverzekeringen", p, &VerzamelRubriek3060_00, kModusTekst);
    } else {
        GroeneRubriek("Groene aandelen i.v.m. heffingskorting", p, &VerzamelRubriek3022_00Altijd, kModusTekst, true);
    }
    // M and C forms both get the mode that can show a deduction for a sale. The debts on Dutch
    // property further down use the same choice.
    const int onroerend = buitenlands ? kModusOnroerendPartner : kModusOnroerend;
    GroeneRubriek("Onroerende zaken in Nederland", p, &VerzamelRubriek3040_00, onroerend);
    if (!c) GroeneRubriek("Onroerende zaken in het buitenland", p, &VerzamelRubriek3050_00, kModusOnroerendBuitenland);
    GroeneRubriek("Overige bezittingen", p, &VerzamelRubriek3080, kModusOverig);
    // Tested after the assets have been printed, so the debt tables need both flags.
    if (!vlag(kVlagSchulden)) return;
    GroeneRubriek("Schulden i.v.m. onroerende zaken in Nederland", p, &VerzamelRubriek3110_00, onroerend);
    if (!c) GroeneRubriek("Schulden i.v.m. onroerende zaken buitenland", p, &VerzamelRubriek3120_00, kModusOnroerendBuitenland);
    GroeneRubriek("Schulden i.v.m. overige bezittingen", p, &VerzamelRubriek3130, kModusOverig);
    if (!c) GroeneRubriek("Andere schulden", p, &VerzamelRubriek3140_00, kModusOverig);
}
