/*
 * Prints the questions on insurance: the insurance duty, the compulsorily insured income of the C
 * and M forms, and the income-related Zvw contribution. Amounts and answers are read from stored
 * items and from rows of the world-income table; totals are read there too and not added up here.
 * The registration at the end ties three sections to the writers, and the section for the C and M
 * forms runs four of them in a fixed order, because the last one refers back to question numbers
 * and letters of the two before it. Each complete section ends by emptying the line buffer.
 */
#include "printparts/aangifteverzekering.h"

#include "calc/rekenvariabelen.h"
#include "calc/steps/wereldinkomen.h"
#include "foundation/getallen.h"
#include "print/afdrukregels.h"
#include "print/afdrukstaat.h"
#include "print/blokbuffer.h"
#include "printparts/aangiftepersoon.h"
#include "printparts/aangiftesecties.h"
#include "printparts/aangiftevraagnummers.h"
#include "printparts/taalmodus.h"

#include <QString>

namespace {

using ak::Kolom3;
using ak::Kolom4;

// Numbers of the flags that AangifteVlag tests before a section prints; a flag that is off
// suppresses its whole section, heading included.
constexpr int kVlagVerzekeringsplicht = 61;
constexpr int kVlagZvw = 67;
// Answers held in items 683 and 684. The value 1 prints "yes, not insured", 2 prints "no" followed
// by the insured period, and another value prints "no" without a period.
constexpr int kNietVerzekerd = 1;
constexpr int kDeelVanHetJaar = 2;
// The maximum contribution income of the Zvw for 2021.
constexpr int32_t kMaximumBijdrageInkomen = 58311;

// Reads from section 0 of the items. The withheld wage tax further down sits in section 2 and
// therefore calls Item directly.
int32_t I(int p, int n) { return Item(0, p, n); }

void JaNee(const char* nl, const char* en, bool antwoord) { SchrijfJaNeeVraag(AangifteTekst(nl, en), antwoord, Kolom4); }

// The label at column 55 with a period: start and end in shaded fields of 5.
void PeriodeRegel(const char* nl, const char* en, const QString& begin, const QString& eind)
{
    // The joining text is 6 characters in Dutch and 4 in English, so the end date starts two
    // positions further left in English.
    SchrijfLabelTekst(AangifteTekst(nl, en),
                      MaakGearceerdVeld(AfdrukDataTekst(begin), 5) + AangifteTekst(" t/m  ", " to ") +
                          MaakGearceerdVeld(AfdrukDataTekst(eind), 5),
                      Kolom3);
}

// The letter in front of a label that starts with "_".
QByteArray Met(char letter, const char* nl, const char* en) { return QByteArray(1, letter) + AangifteTekst(nl, en); }
// The letter is a separate argument because the Zvw section shifts its letters when optional lines
// are left out; labels with a fixed letter carry it in the text itself.
void RegelMet(char letter, const char* nl, const char* en) { VoegRegelToe(Met(letter, nl, en)); }
void BedragMet(char letter, const char* nl, const char* en, int64_t bedrag)
{
    SchrijfLabelGearceerdBedrag(Met(letter, nl, en), Kolom4, bedrag);
}

// Takes the row number of the world-income table and prints its column W. These are the same rows
// that the world-income specification reads, so renumbering a row affects both.
void Wereld(const char* nl, const char* en, int p, int rij) { SchrijfAangifteBedrag(nl, en, Wereldwaarde(p, wi::W, rij)); }

// Gives 53 for the C form and 68 for another kind, which here is M. The number serves twice: in
// the heading of the income section and in the "copied from question" line of the premium income.
QByteArray NummerInkomsten(int biljet) { return biljet == rv::BiljetC ? "53" : "68"; }
QByteArray NummerAftrekposten(int biljet) { return biljet == rv::BiljetC ? "54" : "69"; }

}  // namespace

// The form kind comes first and the person second, the reverse of SchrijfPremieInkomenCorrecties
// and the three compulsory-insurance sections. Both are plain ints, so swapped arguments compile
// without a message.
void SchrijfVerzekeringsplicht(int biljet, int persoon)
{
    const int p = persoon;
    // Leaving here also skips lines e to g, since the corrections are printed from the end of this
    // method.
    if (!AangifteVlag(0, p, kVlagVerzekeringsplicht)) return;
    const TPremiePeriodeRecord& periode = RekenGegevens().Zij.PremiePeriodes[p];
    const bool engels = EngelsAfdrukken();
    // The numbers stand in the order P, W, F, C, M: kind 3 takes "24", kind 5 takes "35", and
    // kinds 6 and 7 both take "1". The heading text starts with a blank because it is joined
    // directly to the number.
    SchrijfAangifteKop(KiesVraagNummer({"24", "58", "35", "1", "1"}, biljet), " Verzekeringsplicht volksverzekeringen",
                       " Insurance obligation for the National Insurance Scheme");
    SchrijfAangifteRegel(" _Als u niet heel 2021 uitsluitend in Nederland verzekerd was voor de premie ",
                         " _If you were not insured in the Netherlands for the whole year 2021 for the ");
    SchrijfAangifteRegel(" _volksverzekeringen en Zorgverzekeringswet", " _National Insurance Act and the Healthcare Insurance Act");
    VoegLegeRegelToe();
    // The English question needs two lines where the Dutch one fits on one. This extra line goes
    // out in English mode, and JaNee then prints the rest of the sentence with the answer.
    if (engels) VoegRegelToe("a_Were you not socially secured for the AOW/Anw insurance");
    JaNee("a_Was u heel 2021 niet verzekerd voor AOW/Anw?", " _for the whole year?", I(p, 683) == kNietVerzekerd);
    // Line b asks for the insured part of the year and makes sense for the answer 2 alone. The
    // letters are fixed, so when b is left out the next question is still c.
    if (I(p, 683) == kDeelVanHetJaar) {
        SchrijfAangifteRegel("b_Als u in 2021 een deel van het jaar verzekerd was voor",
                             "b_If you were socially secured for the AOW/Anw insurance for a ");
        PeriodeRegel(" _de AOW en Anw, de periode", " _part of 2021, please fill in the period", periode.Begin1, periode.Eind1);
        VoegLegeRegelToe();
    }
    // The same pattern for the second pair of schemes, with item 684 for the answer and Begin2 and
    // Eind2 for the period.
    if (engels) VoegRegelToe("c_Were you not socially secured for the WLZ/Zvw insurance");
    JaNee("c_Was u heel 2021 niet verzekerd voor WLZ/Zvw?", " _for the whole year?", I(p, 684) == kNietVerzekerd);
    if (I(p, 684) == kDeelVanHetJaar) {
        SchrijfAangifteRegel("d_Als u in 2021 een deel van het jaar verzekerd was voor",
                             "d_If you were socially secured for the WLZ/Zvw insurance for a ");
        PeriodeRegel(" _de WLZ en Zvw, de periode", " _part of 2021, please fill in the period", periode.Begin2, periode.Eind2);
        VoegLegeRegelToe();
    }
    // The corrections belong to this question and continue its letters, so they must be in the
    // line buffer before it is emptied.
    SchrijfPremieInkomenCorrecties(p, biljet);
    LeegRegelBuffer();
}

// Prints lines e to g without a heading and without emptying the line buffer; the caller does
// both. Each label runs over several lines and its amount stands beside the last of them.
void SchrijfPremieInkomenCorrecties(int persoon, int biljet)
{
    const int p = persoon;
    RegelMet('e', "_Inkomen over de periode dat u wel verzekerd was voor",
             "_Income for the period you were socially secured for the National ");
    SchrijfAangifteRegel(" _de volksverzekeringen, maar waarover in Nederland",
                         " _Insurance Act, but on which you were not obliged to pay national ");
    SchrijfAangifteBedrag(" _geen premie verschuldigd is (correctie premie-inkomen)",
                          " _social security premiums in the Netherlands (correction income)", I(p, 681));
    RegelMet('f', "_Inkomen over de periode dat u niet verzekerd was",
             "_Income for the period you were not socially secured for the National");
    SchrijfAangifteBedrag(" _voor de volksverzekeringen (vermindering premie-inkomen)",
                          " _Insurance Act (reduction premium income)", I(p, 680));
    // The C form ends at line f; for other kinds the exempt income follows as line g.
    if (biljet == rv::BiljetC) return;
    RegelMet('g', "_Vrijgesteld inkomen waarover premie volksverzekeringen",
             "_Exempt income on which premiums National Insurance Act");
    SchrijfAangifteBedrag(" _en premie Zorgverzekeringswet verschuldigd is", " _and premiums Health Insurance are due",
                          I(p, 608));
}

// Prints the lines a to m from column W, then the total. The row numbers do not follow the
// letters: g and h use rows 110 and 111, while i goes back to 109.
void SchrijfVerplichtVerzekerdInkomsten(int persoon, int biljet)
{
    const int p = persoon;
    const bool engels = EngelsAfdrukken();
    SchrijfAangifteKop(NummerInkomsten(biljet), " Verplicht verzekerd: inkomsten", " Obliged socially secured: income");
    Wereld("a_Winst uit onderneming", "a_Profit from private enterprise", p, 101);
    Wereld("b_Loon en ziektewetuitkeringen uit Nederland", "b_Wages and statutory sick pay from the Netherlands", p, 147);
    if (engels) VoegRegelToe("c_State pension, private pension and other");
    Wereld("c_AOW, pensioen en andere uitkeringen uit Nederland", " _benefits from the Netherlands", p, 148);
    Wereld("d_Loon en dergelijke uit het buitenland", "d_Wages and others from abroad", p, 106);
    Wereld("e_Pensioen en uitkeringen uit het buitenland", "e_Foreign pension and social security benefits", p, 107);
    Wereld("f_Inkomsten uit overig werk", "f_Income from other activities", p, 108);
    Wereld("g_Ontvangen partneralimentatie of afkoopsommen daarvan", "g_Income from alimony or lump sum payments thereof", p,
           110);
    Wereld("h_Periodieke uitkeringen of afkoopsommen daarvan", "h_Periodic payments or lump sum payments thereof", p, 111);
    Wereld("i_Ter beschikking gestelde vermogensbestanddelen", "i_Income from making assets available", p, 109);
    Wereld("j_Uitkering bredeherwaarderingskapitaalverzekering", "j_Other income", p, 112);
    Wereld("k_Terugontvangen bedrag of vergoeding", "k_Refunded amount or compensation", p, 122);
    if (engels) VoegRegelToe("l_Lump sum payment annuity or other negative payments for ");
    Wereld("l_Afkoop lijfrente of andere negatieve uitgaven inkomensvoorz.", " _income provisions", p, 123);
    Wereld("m_Saldo inkomsten eigen woning ", "m_Balance income main residence", p, 125);
    SchrijfPlusStreep(Kolom4);
    // Row 144 holds the total, so a line added above does not change it by itself. The letter n is
    // repeated as a literal in the premium-income section and has to change along with this one.
    Wereld("n_Tel op: a t/m m", "n_Add: a to m", p, 144);
    LeegRegelBuffer();
}

void SchrijfVerplichtVerzekerdAftrekposten(int persoon, int biljet)
{
    const int p = persoon;
    // A total of 0 in row 145 leaves out the whole section with its heading. Line b of the premium
    // income is still printed then and carries that 0.
    if (Wereldwaarde(p, wi::W, 145) == 0) return;
    SchrijfAangifteKop(NummerAftrekposten(biljet), " Verplicht verzekerd: aftrekposten",
                       " Obliged socially secured: deductible items");
    Wereld("a_Betaalde premies voor inkomensvoorzieningen", "a_Expenditure on premiums for income provisions", p, 124);
    Wereld("b_Reisaftrek openbaar vervoer", "b_Travel deduction for public transport", p, 113);
    Wereld("c_Aftrek wegens geen of een kleine eigenwoningschuld", "c_Deduction for small or no debt main residence", p, 126);
    Wereld("d_Persoonsgebonden aftrek", "d_Person-related deductions", p, 139);
    SchrijfPlusStreep(Kolom4);
    // This letter is also a literal in the next section, which refers to the total as question 54e
    // or 69e.
    Wereld("e_Tel op: a t/m d", "e_Add: a to d", p, 145);
    LeegRegelBuffer();
}

// Shows the two totals again, each with a reference to its source. On the C form line a reads
// "53n" and line b "54e"; on the M form these are "68n" and "69e".
void SchrijfVerplichtVerzekerdPremieInkomen(int persoon, int biljet)
{
    const int p = persoon;
    SchrijfAangifteKop(biljet == rv::BiljetC ? "55" : "70", " Verplicht verzekerd: premie-inkomen",
                       " Obliged socially secured: premium income");
    SchrijfLabelGearceerdBedrag(AangifteTekst("a_Neem over van vraag ", "a_Copied from question ") + NummerInkomsten(biljet) + 'n',
                                Kolom4, Wereldwaarde(p, wi::W, 144));
    SchrijfLabelGearceerdBedrag(AangifteTekst("b_Neem over van vraag ", "b_Copied from question ") +
                                    NummerAftrekposten(biljet) + 'e',
                                Kolom4, Wereldwaarde(p, wi::W, 145));
    SchrijfMinStreep(Kolom4);
    // The difference is read from row 146 and not worked out here, so it matches lines a and b as
    // long as the calculation fills rows 144 to 146 together.
    Wereld("c_Trek af: a min b. Premie-inkomen", "c_Subtract: a - b. Premium income", p, 146);
    VoegLegeRegelToe();
    // A qualifying foreign taxpayer states no withheld wage tax here.
    SchrijfAangifteBedrag("d_Ingehouden Nederlandse loonheffing (niet eerder vermeld)",
                          "d_Dutch payroll tax withheld (not previously mentioned)",
                          RekenToestand().Kwalificerend[p] ? 0 : Item(2, p, 579));
    LeegRegelBuffer();
}

namespace {

// The premium income goes last because it refers to the two sections before it. The insurance duty
// checks its own flag and may print nothing, while the other three follow regardless. Note that
// its arguments are in the reverse order.
void VolksverzekeringSecties(int p, int biljet)
{
    SchrijfVerzekeringsplicht(biljet, p);
    SchrijfVerplichtVerzekerdInkomsten(p, biljet);
    SchrijfVerplichtVerzekerdAftrekposten(p, biljet);
    SchrijfVerplichtVerzekerdPremieInkomen(p, biljet);
}

}  // namespace

void SchrijfVolksverzekeringenC(int persoon)
{
    const int p = persoon;
    // Both items must say "not insured all year" to skip the sections. With 683 at 1 and 684 at 2
    // the person was insured for part of the year under the second pair, and everything is
    // printed.
    if (I(p, 683) == kNietVerzekerd && I(p, 684) == kNietVerzekerd) return;
    VolksverzekeringSecties(p, rv::BiljetC);
}

// The M form has no such test: the sections are started whatever items 683 and 684 hold.
void SchrijfVolksverzekeringenM(int persoon) { VolksverzekeringSecties(persoon, rv::BiljetM); }

// Prints lines a and b, and below the maximum also the military period and up to two optional
// blocks. The form kind again comes before the person.
void SchrijfBijdrageZvw(int biljet, int persoon)
{
    const int p = persoon;
    if (!AangifteVlag(0, p, kVlagZvw)) return;
    const bool engels = EngelsAfdrukken();
    SchrijfAangifteKop(KiesVraagNummer({"25", "59", "36", "65", "80"}, biljet),
                       " Inkomensafhankelijke bijdrage Zorgverzekeringswet", " Income subject to the Healthcare Insurance Act");
    SchrijfAangifteBedrag("a_Afkoop levensloopregeling ingevuld bij loon of uitkering",
                          "a_Lump sum life-course leave in wages or benefits", I(p, 827));
    SchrijfAangifteRegel("b_Is het totale loon op de jaaropgaven over 2021", "b_Did the total wages on the annual statement");
    // The second half of question b carries the maximum amount in its text. Trimming removes
    // blanks around the number so that the question mark follows directly.
    const QByteArray maximum = AangifteTekst(" _verminderd met het bedrag bij a hoger dan ", " _(less the amount of a) ") +
                               AfdrukStaat().AfdrukValutaTeken + ' ' +
                               AfdrukDataTekst(IntNaarTekstPunten(kMaximumBijdrageInkomen, 7).trimmed()) + '?';
    const bool boven = I(p, 721) == 1;
    SchrijfJaNeeVraag(maximum, boven, Kolom4);
    // Above the maximum the lines from c on are not asked. The buffer is emptied here because this
    // return passes by the call at the end of the method.
    if (boven) {
        LeegRegelBuffer();
        return;
    }
    const TPremiePeriodeRecord& periode = RekenGegevens().Zij.PremiePeriodes[p];
    if (engels) VoegRegelToe("c_If you were in military service ");
    PeriodeRegel("c_Als u in 2021 militair was, de periode", " _in 2021, please fill in the period", periode.MilitairBegin,
                 periode.MilitairEind);
    // Running letter for the optional lines. With the profit block present its lines take d to g
    // and the foreign wages start at h; without it the foreign wages start at d.
    char letter = 'd';
    // Item 674 decides on the profit lines, not the form kind passed in; a value above the P kind
    // opens them.
    if (I(p, 674) > rv::BiljetP) {
        RegelMet(letter, "_In de winst begrepen loon (incl. vergoeding Zvw), waarover bijdrage Zvw is",
                 "_Wages (incl. HI compensation), that are part of the profit, ");
        SchrijfAangifteBedrag(" _ingehouden", " _on which HI premiums were withheld", I(p, 723));
        // Both lines above share one letter, so it moves on after the second of them. Where a line
        // stands alone the increment sits in the call, which prints the old letter first.
        ++letter;
        BedragMet(letter++, "_Winst behaald als deelvisser", "_Profit made as fisherman", I(p, 757));
        // In English the label is split over two lines with the amount beside the second; in Dutch
        // one line is enough. Both branches use one letter, raised once after them.
        if (engels) {
            RegelMet(letter, "", "_Annuity premiums paid decreasing old age reserve");
            SchrijfLabelGearceerdBedrag(" _(no liquidation)", Kolom4, I(p, 78));
        } else {
            BedragMet(letter, "_Omzetting fiscale oudedagsreserve in lijfrente (geen staking)", "", I(p, 78));
        }
        ++letter;
        BedragMet(letter++, "_Omzetting fiscale oudedagsreserve in lijfrente (staking)",
                  "_Annuity premiums paid decreasing old age reserve (liquidation)", I(p, 79));
    }
    // The cast makes the whole addition 64 bits wide: two items of 2,000,000,000 would not fit in
    // 32 bits. The three lines are printed together, so one amount brings the other two with it.
    if (static_cast<int64_t>(I(p, 717)) + I(p, 716) + I(p, 736) != 0) {
        VoegLegeRegelToe();
        RegelMet(letter++, "_Buitenlands loon waarover de werkgever geen", "_Foreign wages on which the employer has not");
        SchrijfAangifteBedrag(" _inkomensafhankelijke Zvw-bijdrage heeft ingehouden", " _withheld an HI contribution",
                              I(p, 736));
        RegelMet(letter++, "_Inkomen over de periode dat u wel verzekerd was voor",
                 "_Income for the period that you were socially secured for the");
        SchrijfAangifteRegel(" _de Zorgverzekeringswet, maar waarover in Nederland",
                             " _HI but over which you are not obliged to pay any premium");
        SchrijfAangifteBedrag(" _geen premie verschuldigd was (correctie bijdrage-inkomen Zvw)",
                              " _in the Netherlands (correction contribution income HI)", I(p, 716));
        // No line follows this one, so the letter is not raised any more.
        RegelMet(letter, "_Inkomen waarover u vermindering van inkomensafhankelijke bijdrage ",
                 "_Income over which you request reduction of income-related");
        SchrijfAangifteBedrag(" _Zorgverzekeringswet vraagt (vermindering bijdrage-inkomen Zvw)",
                              " _HI contribution (reduction contribution-income HI)", I(p, 717));
    }
    LeegRegelBuffer();
}

// Each lambda unpacks the call record into the argument order of its writer, which differs between
// the methods of this part.
void RegistreerAangifteVerzekeringSecties()
{
    using S = TAangifteSectie;
    RegistreerAangifteSectie(S::Verzekeringsplicht,
                             [](const TSectieAanroep& a) { SchrijfVerzekeringsplicht(a.biljet, a.persoon); });
    // Form kinds other than C and M print nothing under this section. The insurance duty can also
    // be reached by itself through the registration above.
    RegistreerAangifteSectie(S::Volksverzekeringen, [](const TSectieAanroep& a) {
        if (a.biljet == rv::BiljetC) SchrijfVolksverzekeringenC(a.persoon);
        if (a.biljet == rv::BiljetM) SchrijfVolksverzekeringenM(a.persoon);
    });
    RegistreerAangifteSectie(S::BijdrageZvw, [](const TSectieAanroep& a) { SchrijfBijdrageZvw(a.biljet, a.persoon); });
}
