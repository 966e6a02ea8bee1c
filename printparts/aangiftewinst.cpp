/*
 * Prints the profit part of the return form for one person, from exempt components down to taxable
 * profit. SchrijfWinstUitOnderneming tests the profit flag and then lets a short-lived
 * TWinstAfdruk write the sub-sections in fixed order. All amounts are read from calculation
 * section 0; totals and balances are taken over, not added up here. Details stand in the left
 * columns and move one column to the right at each subtotal, with a rule in between.
 */
#include "printparts/aangiftewinst.h"

#include "calc/rekenvariabelen.h"
#include "print/afdrukregels.h"
#include "print/afdrukstaat.h"
#include "print/blokbuffer.h"
#include "printparts/aangiftesecties.h"
#include "printparts/aangiftevraagnummers.h"

#include <cstdlib>

namespace {

using ak::Kolom2;
using ak::Kolom3;
using ak::Kolom4;

// Tested in calculation section 0, the same section from which W reads the amounts.
constexpr int kVlagWinst = 13;

// A sum of items in 64 bits: the tests of the sub-sections cannot overflow.
template <typename... T>
int64_t Som(T... w)
{
    // The leading 64-bit zero starts the sum, so an empty list gives 0. Each term is widened
    // before adding: 2,147,483,647 plus 1 would not fit in 32 bits but does here.
    return (int64_t{0} + ... + static_cast<int64_t>(w));
}

// Holds just the person and the first question number. The methods change nothing in the object,
// so the printing order rests entirely on Schrijf.
class TWinstAfdruk {
public:
    TWinstAfdruk(int biljet, int persoon) : m_p(persoon), m_basis(Basis(biljet)) {}

    // Sub-sections 5, 7 and 9 are printed for everyone who gets this far; the others first test
    // their amounts. Numbers are fixed per sub-section and do not close up: with base 2 and no
    // exempt components, number 2 is simply left out.
    void Schrijf()
    {
        if (W(115) != 0) Vrijgesteld();
        if (W(12) != 0) {
            Kop(1, " Kosten en lasten die niet of gedeeltelijk aftrekbaar zijn", " Expenses that are not or partly deductible");
            B("a_Niet- of gedeeltelijk aftrekbare kosten lasten", "a_Non-deductible or partly-deductible expenses", 12,
              Kolom4);
            LeegRegelBuffer();
        }
        // Item 332 is tested beside the difference, so that two equal amounts still show: 5,000
        // against 5,000 gives difference 0, but the sum tested is 5,000.
        if (Som(W(13), W(332)) != 0) Zeescheepvaart();
        if (W(15) != 0) Investeringen();
        if (Som(W(216), W(217)) != 0) Reserves();
        Saldo();
        // The absolute values keep items 219 and 220 from cancelling out: 500 and -500 count as
        // 1,000, not 0. Widening comes before abs because the lowest 32-bit value has no positive
        // counterpart in 32 bits.
        if (Som(std::abs(int64_t{W(220)}), std::abs(int64_t{W(219)}), W(14)) != 0) Medegerechtigde();
        Kop(7, " Winst voor ondernemersaftrek", " Profit before entrepreneur's allowance");
        B(" _Winst uit onderneming voor ondernemersaftrek",
          " _Profit from business activities before entrepreneur's allowance", 8, Kolom4);
        LeegRegelBuffer();
        if (Som(W(29), W(21)) != 0) Ondernemersaftrek();
        BelastbareWinst();
    }

private:
    // The number printed is this base plus the sub-section: joint entitlement, 6, becomes 20 on
    // the M form and 8 on the P form. Form kinds not named here get base 2.
    static int Basis(int biljet)
    {
        switch (biljet) {
        case rv::BiljetF: return 3;
        case rv::BiljetC: return 10;
        case rv::BiljetM: return 14;
        default: return 2;
        }
    }
    // Without a block, or with a negative one, the person's whole-year block is read. The M-form
    // lines pass 4 + m_p or 8 + m_p to get the periods.
    int32_t W(int item, int blok = -1) const { return Item(0, blok < 0 ? m_p : blok, item); }
    void Kop(int sub, const char* nl, const char* en) const
    {
        SchrijfAangifteKop(QByteArray::number(m_basis + sub), nl, en);
    }
    // Short form for an item of the whole-year block with its sign unchanged. Lines from a period
    // block or with the sign turned call SchrijfAangifteBedrag themselves.
    void B(const char* nl, const char* en, int item, int kolom) const { SchrijfAangifteBedrag(nl, en, W(item), kolom); }

    void Vrijgesteld() const
    {
        Kop(0, " Vrijgestelde winstbestanddelen", " Exempt items of profit components");
        B("a_Bosbouwvrijstelling/Landbouwvrijstelling", "a_Exemption of agricultural & forestry business", 112, Kolom3);
        B("b_Kwijtscheldingswinst", "b_Remitted profit", 113, Kolom3);
        B("c_Overige vrijgestelde winstbestanddelen", "c_Other exempt items of profit components", 114, Kolom3);
        // The rule closes the detail column, while the total moves on to Kolom4, the column of the
        // results.
        SchrijfPlusStreep(Kolom3);
        B("d_Tel op: a t/m c. Totaal vrijgestelde winstbestanddelen",
          "d_Add: a to c. Total of exempt items of profit components", 115, Kolom4);
        LeegRegelBuffer();
    }

    void Zeescheepvaart() const
    {
        Kop(2, " Winst uit zeescheepvaart", " Profits from shipping activities ");
        B("a_Omrekening winst uit zeescheepvaart jaarrekening", "a_Profits shipping activities from profit/loss account",
          332, Kolom3);
        B("b_Winst uit zeescheepvaart volgens de tonnageregeling", "b_Profits shipping activities from tonnage regulation",
          333, Kolom3);
        SchrijfMinStreep(Kolom3);
        B("c_Verschil", "c_Difference", 13, Kolom4);
        LeegRegelBuffer();
    }

    // Charge b is subtracted from allowance a, hence the minus rule before balance c in the result
    // column.
    void Investeringen() const
    {
        Kop(3, " Investeringsregelingen", " Investment regulations");
        SchrijfAangifteRegel("a_Investeringsaftrek Nederland, Aruba, Curacao of", "a_Investment allowance for the Netherlands, Aruba,");
        B(" _Sint Maarten", " _Curacao or St Martin", 19, Kolom3);
        B("b_Desinvesteringsbijtelling", "b_Disinvestment charge", 18, Kolom3);
        SchrijfMinStreep(Kolom3);
        B("c_Saldo investeringsregelingen", "c_Balance of investment allowances", 15, Kolom4);
        LeegRegelBuffer();
    }

    // Only the first column is passed; the second amount has to land below the reduction heading,
    // which Reserves sets at Kolom3.
    void Reserve(const char* nl, const char* en, int toevoeging, int afname) const
    {
        SchrijfLabel2GearceerdeBedragen(AangifteTekst(nl, en), Kolom2, W(toevoeging), W(afname));
    }

    void Reserves() const
    {
        Kop(4, " Wijziging in toelaatbare reserves", " Changes in fiscal reserves");
        SchrijfKolomRegel(AangifteTekst("Toevoeging~Afname", "Addition~Reduction"),
                          KolomSpecRechts(Kolom2, AfdrukStaat().Bedraglengte) + KolomSpecRechts(Kolom3, AfdrukStaat().Bedraglengte));
        Reserve("a_Egalisatiereserve", "a_Cost equalization reserve", 213, 208);
        Reserve("b_Herinvesteringsreserve", "b_Reinvestment reserve", 214, 211);
        Reserve("c_Oudedagsreserve", "c_Old age reserve", 215, 212);
        SchrijfPlusStrepen2(Kolom2, Kolom3);
        // The reductions come first, so that under the minus rule f reads as d less e: reductions
        // of 300 against additions of 500 read as -200.
        B("d_Totaal afnames", "d_Total reductions", 216, Kolom3);
        B("e_Totaal toevoegingen", "e_Total additions", 217, Kolom3);
        SchrijfMinStreep(Kolom3);
        B("f_Saldo wijziging toelaatbare reserves", "f_Balance of changes in fiscal reserves", 218, Kolom4);
        LeegRegelBuffer();
    }

    // Profit by comparing equity. End equity 50,000 plus withdrawals 20,000 is 70,000; opening
    // equity 40,000 plus contributions 5,000 is 45,000; the balance is 25,000. Withdrawals are
    // added back because they lowered the equity without being a cost.
    void Saldo() const
    {
        Kop(5, " Saldo fiscale winstberekening", " Computation of the taxable amount");
        B("a_Ondernemingsvermogen aan het einde van het boekjaar", "a_Owner's equity at the end of this book year", 34,
          Kolom3);
        B("b_Privé-onttrekkingen", "b_Private withdrawals", 36, Kolom3);
        SchrijfPlusStreep(Kolom3);
        B("c_Totaal eindvermogen en prive onttrekkingen", "c_Total equity and private withdrawals", 38, Kolom4);
        B("d_Ondernemingsvermogen aan het begin van het boekjaar", "d_Owner's equity at the start of this book year", 35,
          Kolom3);
        B("e_Privé-stortingen", "e_Private contributions", 37, Kolom3);
        SchrijfPlusStreep(Kolom3);
        B("f_Totaal beginvermogen en privé-stortingen", "f_Total equity and private contributions", 39, Kolom4);
        SchrijfMinStreep(Kolom4);
        B("g_Saldo fiscale winstberekening", "g_Balance of fiscal profit computation ", 6, Kolom4);
        LeegRegelBuffer();
    }

    void Medegerechtigde() const
    {
        Kop(6, " Medegerechtigde", " Joint entitlement profit");
        B("a_Winst uit medegerechtigdheid", "a Joint entitlement profit", 14, Kolom4);
        B("b_Bijtelling maximumverliesbepaling dit jaar", "b_Addition maximum loss provision this year", 219, Kolom4);
        B("c_Bijtelling maximumverliesbepaling vorig jaar", "c_Addition maximum loss provision previous year", 220, Kolom4);
        LeegRegelBuffer();
    }

    // Works in three steps: a to d in Kolom2 lead to e in Kolom3, and e to i lead to total j in
    // Kolom4. A line moved to another column would seem to belong to another sum.
    void Ondernemersaftrek() const
    {
        Kop(8, " Ondernemersaftrek", " Self-employed tax facility");
        B("a_Zelfstandigenaftrek", "a_Self-employed tax deduction", 21, Kolom2);
        B("b_Startersaftrek ", "b_Tax facility for new companies", 22, Kolom2);
        // Printed with the sign turned, because this part is taken off within an addition: a
        // stored 1,500 appears as -1,500. Widening first keeps the negation valid for the lowest
        // 32-bit value too.
        SchrijfAangifteBedrag("c_Niet-gerealiseerde zelfstandigenaftrek", "c_Not realized self-empl.tax deduction",
                              -static_cast<int64_t>(W(23)), Kolom2);
        SchrijfAangifteRegel("d_In aanmerking te nemen zelfstandigenaftrek", "d_Self-employed tax deduction");
        B(" _vorige jaren", " _previous years", 32, Kolom2);
        SchrijfPlusStreep(Kolom2);
        B("e_Gerealiseerde zelfstandigenaftrek", "e_Realized self-employed tax deduction", 24, Kolom3);
        B("f_Aftrek voor speur- en ontwikkelingswerk", "f_Research and development deduction", 25, Kolom3);
        B("g_Meewerkaftrek", "g_Co-working partner deduction", 26, Kolom3);
        B("h_Startersaftrek bij arbeidsongeschiktheid", "h_Tax relief for new companies for disabled persons", 27, Kolom3);
        B("i_Stakingsaftrek", "i_Discontinuation deduction", 28, Kolom3);
        SchrijfPlusStreep(Kolom3);
        B("j_Totaal ondernemersaftrek", "j_Total tax facility for self-employed persons", 29, Kolom4);
        LeegRegelBuffer();
    }

    void BelastbareWinst() const
    {
        Kop(9, " Belastbare winst uit onderneming", " Taxable profit from business activities");
        B("a_MKB-winstvrijstelling", "a_Profit exemption small or medium sized companies", 30, Kolom4);
        B("b_Belastbare winst uit onderneming", "b_Taxable profit", 11, Kolom4);
        // The M form inserts the two period lines, which moves the payroll tax line from c to e.
        // Item 33 and its column are the same in both branches.
        if (RekenToestand().IsMBiljet[m_p]) {
            VoegLegeRegelToe();
            // Item 11 again, as at b, but from the period blocks; for person 1 these are 5 and 9.
            SchrijfAangifteBedrag("c_Belastbare winst Nederlandse periode ", "c_Taxable profit Dutch period", W(11, 4 + m_p));
            SchrijfAangifteBedrag("d_Belastbare winst buitenlandse periode ", "d_Taxable profit foreign period",
                                  W(11, 8 + m_p));
            B("e_Ingehouden loonheffing voor in de winst begrepen loon", "e_Payroll tax on wages included in business income",
              33, Kolom4);
        } else {
            B("c_Ingehouden loonheffing voor in de winst begrepen loon", "c_Payroll tax on wages included in business income",
              33, Kolom4);
        }
        LeegRegelBuffer();
    }

    // Person number, and at the same time the number of that person's whole-year block.
    int m_p;
    int m_basis;
};

}  // namespace

// The flag test belongs here, as TWinstAfdruk does not repeat it and would print sub-sections 5, 7
// and 9 even for a person without profit.
void SchrijfWinstUitOnderneming(int biljet, int persoon)
{
    if (!AangifteVlag(0, persoon, kVlagWinst)) return;
    TWinstAfdruk(biljet, persoon).Schrijf();
}

void RegistreerAangifteWinstSectie()
{
    // The section number in the call record is not passed on, since this part reads section 0
    // whichever section is asked for.
    RegistreerAangifteSectie(TAangifteSectie::WinstUitOnderneming,
                             [](const TSectieAanroep& a) { SchrijfWinstUitOnderneming(a.biljet, a.persoon); });
}
