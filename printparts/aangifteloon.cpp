/*
 * Prints the employment-income sections of the return form in Dutch or English. Each section
 * function tests the person's flag, prints a numbered heading, lists the person's box cards of one
 * code through Kaarten, and closes the list with a rule and a total. The totals are read from the
 * calculation and not summed from the printed cards, so a card code and the item number beside it
 * have to be changed together. Lines collect in the shared line buffer, which each section flushes
 * as its last step. The registration function wraps the section functions for the form's main
 * routine.
 */
#include "printparts/aangifteloon.h"

#include "calc/rekenvariabelen.h"
#include "print/afdrukregels.h"
#include "print/blokbuffer.h"
#include "printparts/aangifteprint.h"
#include "printparts/aangiftesecties.h"
#include "printparts/aangiftevraagnummers.h"
#include "printparts/kaartregels.h"
#include "printparts/taalmodus.h"
#include "returndoc/doostabel.h"

namespace {

using ak::Kolom3;
using ak::Kolom4;

// Handed to KaartLetters for every card list here, so all these sections draw their card letters
// from the same kind.
constexpr int kKaartSoort = 12;
// Zero in a column slot means that the amount is left out, so zero cannot be used as a real print
// column.
constexpr int kGeenKolom = 0;

// Chooses the layout with amounts per period. It looks at the person's own state and not at the
// biljet argument, which serves for the question numbers.
bool IsM(int persoon) { return RekenToestand().IsMBiljet[persoon]; }

// The person's cards of the box, the card text at position 3 and the card
// amounts at the columns given (0: not printed).
void Kaarten(int persoon, const char* code, bool eigenLetter, int kolom1, int kolom2, int kolom3)
{
    TKaartPosities posities;
    posities.tekst = 3;
    // The slots go by position: the first column belongs to the card's first amount, and so on,
    // and the fourth amount is left out throughout. With (0, Kolom3, Kolom4) the first amount is
    // skipped, the second lands in Kolom3 and the third in Kolom4.
    posities.bedrag = {kolom1, kolom2, kolom3, kGeenKolom};
    KaartRegelsVanCode(persoon, 0, QString::fromLatin1(code), KaartLetters(persoon, kKaartSoort, eigenLetter), posities);
}

// Prints the upper half of a two-line column heading. The caller has to write the lower half
// directly after it, so that "Ingehouden" above "loonheffing" reads as one caption.
void Kop2(const char* nl1, const char* en1, const char* nl2, const char* en2)
{
    SchrijfLabel2Waarden("", AangifteTekst(nl1, en1), Kolom3, AangifteTekst(nl2, en2));
}

// The order of the arguments must match the card columns above: left is the withheld tax, right
// the income it was withheld from.
void Totalen(int64_t links, int64_t rechts) { SchrijfLabel2GearceerdeBedragen("", Kolom3, links, rechts); }

// The lump sums of annuities on which revision interest is due; no flush.
void SchrijfAfkoopsomLijfrenteRevisierente(char letter, int sectie, int persoon)
{
    // The question letter is passed in because it depends on the form: d for an M-form filer and b
    // for others. QByteArray(1, letter) makes a one-character string of it to put before the text.
    VoegRegelToe(QByteArray(1, letter) + AangifteTekst("_Afkoopsommen lijfrente waarover revisierente is verschuldigd",
                                                       "_Lump sum payment annuity on which revision interest is due"));
    Kop2("Ingehouden", "Payroll tax", "Afkoopsom", "Lump sum");
    // The Dutch caption "Afkoopsom" is complete on the line above, so its lower half is empty; the
    // English one needs "Lump sum" above "annuity".
    SchrijfLabel2Waarden(AangifteTekst(" _Naam uitkeringsinstantie(s)", " _Name of the benefit agency"),
                         AangifteTekst("loonheffing", "withheld"), Kolom3, AangifteTekst("", "annuity"));
    // The first card amount goes left and the second right, the same order as the totals below:
    // item 96 for the tax, item 94 for the lump sums.
    Kaarten(persoon, "0111.10", true, Kolom3, Kolom4, kGeenKolom);
    SchrijfPlusStrepen2(Kolom3, Kolom4);
    Totalen(Item(sectie, persoon, 96), Item(sectie, persoon, 94));
}

// The single-column sections: a heading of names with the amount caption,
// the cards' third amount at 67, a rule and the total.
void KaartKolom(int persoon, const char* code, bool eigenLetter, const char* nl, const char* en, const char* kopNl,
                const char* kopEn, int64_t totaal)
{
    SchrijfLabelWaarde(AangifteTekst(nl, en), AangifteTekst(kopNl, kopEn), Kolom4);
    // The caption, the card amounts and the total all use Kolom4. A change of column has to be
    // made in all of these calls, the rule included.
    Kaarten(persoon, code, eigenLetter, kGeenKolom, kGeenKolom, Kolom4);
    SchrijfPlusStreep(Kolom4);
    SchrijfLabelGearceerdBedrag("", Kolom4, totaal);
}

}  // namespace

// Prints wages and then income outside the payroll tax. An M-form filer gets questions a to f,
// with a split by period after each amount; others get only a and b.
void SchrijfLoon(int sectie, int biljet, int persoon)
{
    const int s = sectie, p = persoon;
    if (!AangifteVlag(s, p, 14)) return;
    SchrijfTussenKop(VraagNummer(13, biljet) +
                     AangifteTekst(" Loon en ziektewetuitkeringen", " Salaries and statutory sick pay") +
                     KopAchtervoegsel());
    SchrijfAangifteRegel("a_Loon, ziektewetuitkering en andere inkomsten uit loondienst",
                         "a_Wages, statutory sick pay and other income from employment");
    SchrijfAangifteRegel(" _in Nederland", " _in the Netherlands");
    // The wages caption has one line, so this upper heading line fills only the tax column.
    SchrijfLabelWaarde("", AangifteTekst("Ingehouden", "Payroll tax"), Kolom3);
    SchrijfLabel2Waarden(AangifteTekst(" _Naam van de werkgever(s)", " _Name of the employer(s)"),
                         AangifteTekst("loonheffing", "withheld"), Kolom3, AangifteTekst("Loon", "Wages"));
    // Wage cards show their second and third amounts, while the benefit cards further down show
    // the first and second. Copying a call between the sections would put wrong amounts under the
    // captions.
    Kaarten(p, "0110.00", true, kGeenKolom, Kolom3, Kolom4);
    SchrijfPlusStrepen2(Kolom3, Kolom4);
    Totalen(Item(s, p, 48), Item(s, p, 41));
    if (IsM(p)) {
        // The amounts per period are kept under a shifted person index: p for the whole, 4 + p for
        // the Dutch period and 8 + p for the foreign one. For p = 1, item 41 is read at 1, 5 and
        // 9.
        SchrijfAangifteBedrag("b_Loon over de Nederlandse periode ", "b_Wages over the Dutch period", Item(s, 4 + p, 41));
        SchrijfAangifteBedrag("c_Loon over de buitenlandse periode ", "c_Wages over the foreign period", Item(s, 8 + p, 41));
        VoegLegeRegelToe();
        SchrijfAangifteRegel("d_Fooien, aandelenoptierechten en andere inkomsten uit loondienst",
                             "d_Tips, stock option rights and other income from employment which ");
        SchrijfAangifteBedrag(" _die niet onder de loonheffing vielen", " _were not subject to payroll tax", Item(s, p, 43));
        SchrijfAangifteBedrag("e_Fooien e.d. over de Nederlandse periode ", "e_Tips etc. over the Dutch period",
                              Item(s, 4 + p, 43));
        SchrijfAangifteBedrag("f_Fooien e.d. over de buitenlandse periode ", "f_Tips etc over the foreign period",
                              Item(s, 8 + p, 43));
    } else {
        VoegLegeRegelToe();
        // Without the period lines the letters b and c are still free, so the same item 43 that is
        // question d on an M form is question b here.
        SchrijfAangifteRegel("b_Fooien, aandelenoptierechten en andere inkomsten uit loondienst",
                             "b_Tips, stock option rights and other income from employment which ");
        SchrijfAangifteBedrag(" _die niet onder de loonheffing vielen", " _were not subject to payroll tax", Item(s, p, 43));
    }
    LeegRegelBuffer();
}

// Holds two card lists, benefits and annuity lump sums. The helper for the second list leaves its
// lines in the buffer, so the M-form lines e and f still join the same block and one flush at the
// end is enough.
void SchrijfUitkeringen(int sectie, int biljet, int persoon)
{
    const int s = sectie, p = persoon;
    if (!AangifteVlag(s, p, 15)) return;
    // The English heading has two leading blanks and no suffix.
    SchrijfTussenKop(VraagNummer(14, biljet) +
                     (EngelsAfdrukken() ? QByteArray("  State/private pension, annuity and other social security benefits")
                                        : QByteArray(" AOW, pensioen, lijfrente en andere uitkeringen") + KopAchtervoegsel()));
    SchrijfAangifteRegel("a_AOW, pensioen, lijfrente en andere uitkeringen en afkoopsommen",
                         "a_State/private pension, annuity and other social security benefits and lump sum payments");
    SchrijfAangifteRegel(" _die onder de loonheffing vielen", " _which were subject to payroll tax");
    Kop2("Ingehouden", "Payroll tax", "Pensioen of", "Pension or");
    SchrijfLabel2Waarden(AangifteTekst(" _Naam van de uitkeringsinstantie(s)", " _Name of the benefit agency"),
                         AangifteTekst("loonheffing", "withheld"), Kolom3, AangifteTekst("uitkering", "benefit"));
    Kaarten(p, "0111.00", true, Kolom3, Kolom4, kGeenKolom);
    SchrijfPlusStrepen2(Kolom3, Kolom4);
    Totalen(Item(s, p, 93), Item(s, p, 92));
    if (IsM(p)) {
        // Only the benefit, item 92, is split by period; the withheld tax, item 93, appears once,
        // for the whole.
        SchrijfAangifteBedrag("b_Pensioen e.d. over de Nederlandse periode ", "b_Pension etc. over the Dutch period",
                              Item(s, 4 + p, 92));
        SchrijfAangifteBedrag("c_Pensioen e.d. over de buitenlandse periode ", "c_Pension etc. over the foreign period",
                              Item(s, 8 + p, 92));
        VoegLegeRegelToe();
        // The letter continues from the questions already printed: b and c are taken by the period
        // amounts above.
        SchrijfAfkoopsomLijfrenteRevisierente('d', s, p);
        SchrijfAangifteBedrag("e_Afkoopsommen lijfrente over de Nederlandse periode ",
                              "e_Lump sum payment annuity over the Dutch period", Item(s, 4 + p, 94));
        SchrijfAangifteBedrag("f_Afkoopsommen lijfrente over de buitenlandse periode ",
                              "f_Lump sum payment annuity over the foreign period", Item(s, 8 + p, 94));
    } else {
        SchrijfAfkoopsomLijfrenteRevisierente('b', s, p);
    }
    LeegRegelBuffer();
}

// Has no section parameter: the flag and both totals are read from calculation section 0. Income
// and European Union pension each have their own card code and total, items 51 and 52.
void SchrijfInternationaleOrganisatie(int biljet, int persoon)
{
    const int p = persoon;
    if (!AangifteVlag(0, p, 16)) return;
    SchrijfAangifteKop(VraagNummer(15, biljet), " Vrijgestelde inkomsten als werknemer bij een internationale organisatie",
                       " Exempt income from international organizations");
    SchrijfAangifteRegel("a_Vrijgestelde inkomsten uit loondienst als werknemer",
                         "a_ Exempt income from employment in his capacity as an employee at");
    SchrijfAangifteRegel(" _bij een internationale organisatie", " _an international organization");
    VoegLegeRegelToe();
    KaartKolom(p, "0111.50", false, " _Naam van de organisatie", " _Name of the organization", "Inkomsten", "Income",
               Item(0, p, 51));
    SchrijfAangifteRegel("b_Vrijgesteld pensioen van de Europese Unie", "b_Exempt pension from the European Union");
    VoegLegeRegelToe();
    KaartKolom(p, "0111.60", false, " _Naam van de organisatie", " _Name of the organization", "Pensioen", "Pension",
               Item(0, p, 52));
    LeegRegelBuffer();
}

void SchrijfBuitenlandsLoon(int sectie, int biljet, int persoon)
{
    const int s = sectie, p = persoon;
    // The flag and the total both follow the section passed in. Item 45 is also the line for wages
    // from abroad in the work-income statement, which reads it from the person's own variant.
    if (!AangifteVlag(s, p, 17)) return;
    SchrijfAangifteKop(VraagNummer(16, biljet), " Loon en dergelijke uit het buitenland", " Wages etc. from abroad");
    SchrijfAangifteRegel("a_Inkomsten uit loondienst uit het buitenland", "a_Foreign income from employment");
    VoegLegeRegelToe();
    KaartKolom(p, "0115.00", false, " _Naam en adres van de werkgever(s)", " _Name and address of employer(s)", "Loon",
               "Wages", Item(s, p, 45));
    LeegRegelBuffer();
}

void SchrijfBuitenlandseUitkeringen(int sectie, int biljet, int persoon)
{
    const int s = sectie, p = persoon;
    // The section passed in decides only whether the block appears; the amount printed further
    // down does not depend on it.
    if (!AangifteVlag(s, p, 18)) return;
    SchrijfAangifteKop(VraagNummer(17, biljet), " Pensioen en uitkeringen uit het buitenland",
                       " Foreign pension and social security benefits");
    SchrijfAangifteRegel("a_Uitkeringen uit het buitenland, zoals pensioen, invaliditeits-,",
                         "a_Foreign benefits, such as pension, disability-,");
    SchrijfAangifteRegel(" _werkloosheids- of overheidsuitkeringen", " _unemployment- and government benefits");
    VoegLegeRegelToe();
    // The total is that of section 0 whatever the person's section.
    KaartKolom(p, "0116.00", false, " _Naam en adres van de uitkeringsinstantie(s)", " _Name and address of the benefit agency",
               "Uitkering", "Benefit", Item(0, p, 46));
    LeegRegelBuffer();
}

void RegistreerAangifteLoonSecties()
{
    using S = TAangifteSectie;
    RegistreerAangifteSectie(S::Loon, [](const TSectieAanroep& a) { SchrijfLoon(a.sectie, a.biljet, a.persoon); });
    RegistreerAangifteSectie(S::Uitkeringen,
                             [](const TSectieAanroep& a) { SchrijfUitkeringen(a.sectie, a.biljet, a.persoon); });
    // The wrapper drops the section of the call because the function has no parameter for it. The
    // wrappers capture nothing, so they hold no state between prints.
    RegistreerAangifteSectie(S::InternationaleOrganisatie,
                             [](const TSectieAanroep& a) { SchrijfInternationaleOrganisatie(a.biljet, a.persoon); });
    RegistreerAangifteSectie(S::BuitenlandsLoon,
                             [](const TSectieAanroep& a) { SchrijfBuitenlandsLoon(a.sectie, a.biljet, a.persoon); });
    RegistreerAangifteSectie(S::BuitenlandseUitkeringen,
                             [](const TSectieAanroep& a) { SchrijfBuitenlandseUitkeringen(a.sectie, a.biljet, a.persoon); });
}
