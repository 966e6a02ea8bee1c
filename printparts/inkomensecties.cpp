/*
 * Writes the income sections of the return print, plus small helpers for headings, rules and net
 * amounts that other print parts share. The section functions first test a flag, a count or key
 * items, then read calculation items and write lines at columns taken from the shared print state.
 * Subtotals appear only when there is something to add or subtract, so a single amount is not
 * printed twice. PersoonItem finds the person's own calculation section, while
 * SchrijfInkomenWerkEnWoning works on the section passed to it.
 */
#include "printparts/inkomensecties.h"

#include "calc/aangiftegegevens.h"
#include "calc/rekenvariabelen.h"
#include "calc/steps/aangifterubrieken.h"
#include "foundation/getallen.h"
#include "print/afdrukonderdelen.h"
#include "print/afdrukregels.h"
#include "print/afdrukstaat.h"
#include "print/blokbuffer.h"
#include "printparts/invoerkaarten.h"
#include "printparts/invoerroutines.h"
#include "printparts/kaarttabel.h"
#include "printparts/winstposten.h"
#include "returndoc/doostabel.h"
#include "xbrl/specificatieregels.h"

#include <initializer_list>

namespace {

constexpr int kVlagOntvangenAlimentatie = 25;
constexpr int kVlagPeriodiekeUitkeringen = 26;

// Column positions belong to the print state and can differ per print, so the functions fetch them
// on each call and do not keep them.
int K(int n) { return AfdrukStaat().Kolom[static_cast<std::size_t>(n)]; }
int Bedraglengte() { return AfdrukStaat().Bedraglengte; }

// Used to decide on subtotals. It counts filled amounts and does not add them, so 500 and -500
// count as two although their sum is zero.
int TelNietNul(std::initializer_list<int64_t> waarden)
{
    int n = 0;
    for (int64_t w : waarden) n += w != 0 ? 1 : 0;
    return n;
}

// Looks in the same calculation section as PersoonItem, so that flag and amounts belong to the
// same calculation.
bool RubriekVlagGezet(int persoon, int vlag)
{
    return RubriekVlag(RekenToestand().Berekeningsvariant[persoon], persoon, vlag) != 0;
}

}  // namespace

int32_t PersoonItem(int persoon, int item) { return Item(RekenToestand().Berekeningsvariant[persoon], persoon, item); }

void SchrijfSectieKop(const QByteArray& titel)
{
    if (AfdrukSoort() != 4) {
        SchrijfHoofdKop(titel);
        return;
    }
    VoegLegeRegelToe();
    // The person of the box being printed: the input print passes each box
    // for the declarant and then for the partner.
    const QByteArray persoon = HuidigPersoonKenmerk();
    // The fields of 8, Regellengte - 12 and 4 fill exactly one line; at a length of 80 the title
    // gets 68 positions. The bold codes stay outside the fields, so they do not count as width.
    VoegRegelToe(ac::VetAan + MaakLinksVeld(AfdrukDataTekst(HuidigeCode().Code), 8) +
                 MaakLinksVeld(titel, AfdrukStaat().Regellengte - 4 - 8) + MaakRechtsVeld(persoon, 4) + ac::VetUit);
}

void SchrijfPlusStreepAls(int kolom, bool vlag)
{
    if (vlag) SchrijfPlusStreep(kolom);
}

void SchrijfPlusStrepen3Als(int kolom, bool vlag)
{
    if (vlag) SchrijfPlusStrepen3(kolom, kolom + 12, kolom + 24);
}

void SchrijfMinStrepen3Als(int kolom, bool vlag)
{
    if (vlag) SchrijfMinStrepen3(kolom, kolom + 12, kolom + 24);
}

bool HeeftInkomenDienstbetrekking(int p)
{
    // Wages, tips, foreign wages and the public-transport travel deduction.
    return ib::ChkAdd(ib::ChkAdd(PersoonItem(p, 41), PersoonItem(p, 42)),
                      ib::ChkAdd(PersoonItem(p, 44), PersoonItem(p, 55))) != 0;
}

bool HeeftInkomenWerkzaamheden(int p)
{
    // Result from other work and from making assets available.
    return ib::ChkAdd(PersoonItem(p, 61), PersoonItem(p, 62)) != 0;
}

// With netto 800, inkomsten 1000 and kosten 200 it prints 1000 and 200 in the left column and 800
// alone in the given one. The three amounts are not checked against each other, so the caller must
// pass figures that agree.
void SchrijfSaldoRegel(const QByteArray& label, const QByteArray& kostenLabel, int64_t netto, bool plusStreep,
                       int kolom, int64_t kosten, int64_t inkomsten)
{
    if (netto == 0) return;
    if (kosten == 0) {
        SchrijfLabelBedrag(label, kolom, netto);
        return;
    }
    // One amount width plus a space to the left: column 67 with a width of 11 gives 55.
    const int voor = kolom - Bedraglengte() - 1;
    SchrijfLabelBedrag(label, voor, inkomsten);
    SchrijfLabelBedrag(kostenLabel, voor, kosten);
    if (plusStreep)
        SchrijfPlusStreep(voor);
    else
        SchrijfMinStreep(voor);
    SchrijfBedragOpKolom(kolom, netto);
}

// Builds one column of incomes, with deductions negated, and then goes step by step to the taxable
// income. Details of a net amount stand one column to the left, outside the sum.
void SchrijfInkomenWerkEnWoning(int s, int p)
{
    // Widened to 64 bits, so putting a minus sign before an item cannot overflow.
    const auto I = [s, p](int item) -> int64_t { return Item(s, p, item); };
    if (I(427) == 0 && I(421) == 0 && I(139) == 0) return;
    SchrijfSubKop("Inkomen uit werk en woning");
    // Item 427 alone gives just the subheading; the overview needs income (421) or own-home income
    // (139).
    if (I(421) == 0 && I(139) == 0) return;

    const int k3 = K(3), k4 = K(4);
    SchrijfSectieKop("Overzicht");
    SchrijfLabelBedragNietNul("Loon of uitkering Ziektewet", k4, I(41));
    SchrijfLabelBedragNietNul("Fooien en andere inkomsten", k4, I(43));
    SchrijfLabelBedragNietNul("Pensioen en uitkeringen", k4, I(92));
    SchrijfLabelBedragNietNul("Afkoopsommen lijfrente", k4, I(94));
    SchrijfLabelBedragNietNul("Buitenlands loon", k4, I(45));
    SchrijfLabelBedragNietNul("Buitenlands pensioen en uitkeringen", k4, I(46));
    SchrijfLabelBedragNietNul("Reisaftrek openbaar vervoer", k4, -I(55));

    SchrijfSaldoRegel("Bijverdienste en dergelijke", "Kosten", I(61), false, k4, I(65), I(64));
    // Written out instead of using SchrijfSaldoRegel because a third amount, the exemption, lies
    // between the income and the net figure.
    if (I(62) != 0) {
        SchrijfLabelBedrag("Inkomsten uit ter beschikking stellen van vermogen", k3, I(66));
        SchrijfLabelBedragNietNul("Kosten", k3, I(67));
        SchrijfLabelBedrag("Terbeschikkingstellingsvrijstelling", k3, I(60));
        SchrijfMinStreep(k3);
        SchrijfBedragOpKolom(k4, I(62));
    }

    SchrijfLabelBedragNietNul("Ontvangen alimentatie", k4, I(90));
    SchrijfLabelBedragNietNul("Periodieke uitkeringen", k4, I(86));
    // A person with business data sees the profit also when it comes to zero.
    if (HeeftWinstposten(p))
        SchrijfLabelBedrag("Winst uit onderneming", k4, I(11));
    else
        SchrijfLabelBedragNietNul("Winst uit onderneming", k4, I(11));
    SchrijfLabelBedragNietNul("Premies voor inkomensvoorzieningen", k4, -I(116));
    SchrijfLabelBedragNietNul("Brede herwaarderingskapitaalverzekering", k4, I(103));
    SchrijfLabelBedragNietNul("Negatieve persoonsgebonden aftrek", k4, I(101));
    SchrijfLabelBedragNietNul("Terugontvangen premies e.d.", k4, I(102));
    SchrijfLabelBedragNietNul("Totaal inkomsten uit eigen woning", k4, I(139));
    SchrijfLabelBedragNietNul("Aftrek wegens geen of kleine eigenwoningschuld", k4, -I(148));
    SchrijfPlusStreep(k4);

    // Three optional steps of the same shape follow: starting amount, deduction, minus rule. The
    // outcome of a step is the starting amount of the next one printed, or the closing line, so
    // their order must not change.
    if (I(424) != 0) {
        SchrijfLabelBedragOfNihil("Inkomen uit werk en woning voor persoonsgebonden aftrek", k4, I(421));
        SchrijfLabelBedrag("Persoonsgebonden aftrek", k4, I(424));
        SchrijfMinStreep(k4);
    }
    if (I(524) != 0) {
        SchrijfLabelBedragOfNihil("", k4, I(427));
        SchrijfLabelBedrag("Vrijgesteld inkomen", k4, I(524));
        SchrijfMinStreep(k4);
    }
    if (I(428) != 0) {
        SchrijfLabelBedragOfNihil("Inkomen uit werk en woning", k4, I(423));
        SchrijfLabelBedrag("Te verrekenen verliezen", k4, I(428));
        SchrijfMinStreep(k4);
    }
    SchrijfLabelBedragOfNihil("Belastbaar inkomen uit werk en woning", k4, I(430));
    SchrijfTotaalStreep(k4);
    // What could not be used is shown after the closing rule and one column to the left, because
    // it is no part of the result.
    SchrijfLabelBedragNietNul("Restant persoonsgebonden aftrek", k3, I(426));
    SchrijfLabelBedragNietNul("Onverrekende verliezen", k3, I(429));
    LeegRegelBuffer();
}

void SchrijfOntvangenAlimentatie(int p)
{
    if (!RubriekVlagGezet(p, kVlagOntvangenAlimentatie)) return;
    const int k4 = K(4);
    SchrijfSubKop("Ontvangen alimentatie");
    VoegLegeRegelToe();
    const int64_t geld = PersoonItem(p, 88), woongenot = PersoonItem(p, 209), rente = PersoonItem(p, 210);
    SchrijfLabelBedragNietNul("Ontvangen alimentatie of afkoopsommen daarvan", k4, geld);
    SchrijfLabelBedragNietNul("Ontvangen alimentatie in de vorm van woongenot", k4, woongenot);
    SchrijfLabelBedragNietNul("Ontvangen alimentatie in de vorm van hypotheekrente", k4, rente);
    // One kind of alimony needs no subtotal; from two on, item 111 is printed as their total.
    if (TelNietNul({geld, woongenot, rente}) >= 2) {
        SchrijfPlusStreep(k4);
        SchrijfBedragOpKolom(k4, PersoonItem(p, 111));
    }
    // With costs, the net amount (item 90) is the last figure above the closing rule; without them
    // the amounts above already are the result.
    if (PersoonItem(p, 89) != 0) {
        SchrijfLabelBedrag("Aftrekbare kosten", k4, PersoonItem(p, 89));
        SchrijfMinStreep(k4);
        SchrijfBedragOpKolom(k4, PersoonItem(p, 90));
    }
    SchrijfTotaalStreep(k4);
    LeegRegelBuffer();
}

void SchrijfPeriodiekeUitkeringen(int p)
{
    if (!RubriekVlagGezet(p, kVlagPeriodiekeUitkeringen)) return;
    const int k3 = K(3), k4 = K(4);
    SchrijfSubKop("Periodieke uitkeringen");
    const int64_t overheid = PersoonItem(p, 83), invaliditeit = PersoonItem(p, 80), kosten = PersoonItem(p, 84);
    // A single benefit without costs has nothing to add or subtract, so only the subheading stays.
    if (TelNietNul({overheid, invaliditeit}) < 2 && kosten == 0) return;

    SchrijfHoofdKop("Overzicht periodieke uitkeringen");
    SchrijfLabelBedragNietNul("Periodieke overheidsbijdragen voor de eigen woning", k4, overheid);
    SchrijfLabelBedragNietNul("Periodieke uitkeringen i.v.m. invaliditeit, ziekte of ongeval e.d.", k4, invaliditeit);
    if (overheid != 0 && invaliditeit != 0) {
        SchrijfPlusStreep(k4);
        SchrijfBedragOpKolom(k4, PersoonItem(p, 85));
    }
    if (kosten != 0) {
        const int64_t woning = cTotS(p, 1055), invalide = cTotS(p, 1019), overig = cTotS(p, 1017);
        // Costs are split only when at least two kinds are filled, and not when
        // KwalificerendBuitenlands(p) holds. The split stands one column to the left; the total
        // beside it is printed either way.
        if (TelNietNul({overig, invalide, woning}) >= 2 && !KwalificerendBuitenlands(p)) {
            VoegRegelToe("Kosten");
            SchrijfLabelBedragNietNul("I.v.m. periodieke overheidsbijdragen eigen woning", k3, woning);
            SchrijfLabelBedragNietNul("I.v.m. periodieke uitkeringen bij invaliditeit e.d.", k3, invalide);
            SchrijfLabelBedragNietNul("I.v.m. overige periodieke uitkeringen", k3, overig);
            SchrijfPlusStreep(k3);
        }
        SchrijfLabelBedrag("Aftrekbare kosten", k4, kosten);
        SchrijfMinStreep(k4);
        SchrijfBedragOpKolom(k4, PersoonItem(p, 86));
    }
    SchrijfTotaalStreep(k4);
    LeegRegelBuffer();
}

// Collects the ship specifications of the person and prints one row per ship under a column
// heading, or nothing when there are none.
void SchrijfTonnageregeling(int p)
{
    const int aantal = VerzamelSpecificaties(p, 0, 116, QStringLiteral("0941.00"), 99, srmodus::Fout, false,
                                             QString(), 0);
    if (aantal == 0) return;
    const int k2 = K(2), k3 = K(3), k4 = K(4);
    SchrijfHoofdKop("Forfaitaire winstbepaling zeescheepvaart volgens tonnageregeling");
    SchrijfKolomRegel("Naam schip~Land~Dgn~Deel~Tonnage~Tarief~Winst",
                      "L1-1L20-24L24-28L30-33" + KolomSpecRechts(k2 - 15, 9) + KolomSpecRechts(k3 - 20, 8) +
                          KolomSpecRechts(k4 - 19, Bedraglengte()));
    const QChar komma = DecimaalTeken();
    // The rows count from 1. SpecRegel(i) gets only a row number, so it depends on the collection
    // made above; collecting other specifications inside this loop would disturb it.
    for (int i = 1; i <= aantal; ++i) {
        const TSpecRegel& r = SpecRegel(i);
        // The fields take 30 + 4 + 5 + 7 + 12 + 8 = 66 positions. Name and country are cut to
        // their width; the numbers are only padded, so a longer one moves the rest of the row to
        // the right. The widths have to agree with the column heading above.
        const QString label = r.T(1).leftJustified(30, u' ', true) + r.T(2).leftJustified(4, u' ', true) +
                              QString::number(r.B(4)).leftJustified(5) +
                              RealNaarTekstSep(2, komma, r.Percentage1).leftJustified(7) +
                              IntNaarTekstPunten(r.B(2), 10).leftJustified(12) +
                              RealNaarTekstKomma(4, 2, r.Percentage2).leftJustified(8);
        SchrijfLabelBedrag(AfdrukDataTekst(label), k4, r.B(3));
    }
    LeegRegelBuffer();
}

void SchrijfOverigeInkomsten(int /*sectie*/, int /*persoon*/) {}
