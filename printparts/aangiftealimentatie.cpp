/*
 * Prints the box-1 sections on personal items of the return form, from alimony received to
 * negative expenditure on income provisions. Each section function first tests its own calculation
 * flag and returns before writing anything when it is not set. After that it writes a numbered
 * heading, then label and amount lines in the print language, and ends by calling LeegRegelBuffer.
 * Amounts, totals included, are read with Item by section, block and item number; no arithmetic on
 * them happens here. The registration function at the end ties the section keys to these
 * functions, so that they can be started through a TSectieAanroep.
 */
#include "printparts/aangiftealimentatie.h"

#include "calc/rekenvariabelen.h"
#include "calc/steps/berekeningsvarianten.h"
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

// Offsets of yes/no answers, counted from pr::EerstePersoonAntwoord in the answers of a person.
// They are not calculation items and must not be passed to Item.
constexpr int kAntwPremies2022NaEmigratie = 86;
constexpr int kAntwHelftKapitaalverzekering = 119;

// True only for the stored answer "j". An empty or different answer therefore prints as no, the
// same as an explicit no.
bool Antwoord(int persoon, int k) { return PersoonAntwoord(persoon, pr::EerstePersoonAntwoord + k) == u"j"; }

// The amounts of the Dutch and the foreign period, after an empty line, for
// an M-form filer only.
void Periodes(int s, int p, int item, const char* nlNL, const char* enNL, const char* nlBL, const char* enBL)
{
    // Tests the form of this person and not the biljet argument of the calling section. Returning
    // before the empty line keeps other forms free of a stray gap at the end of the section.
    if (!RekenToestand().IsMBiljet[p]) return;
    VoegLegeRegelToe();
    // The period amounts use the same item number as the yearly amount but sit in other blocks: 4
    // + p for the Dutch period and 8 + p for the foreign one. For person 1 that means blocks 5 and
    // 9.
    SchrijfAangifteBedrag(nlNL, enNL, Item(s, 4 + p, item));
    SchrijfAangifteBedrag(nlBL, enBL, Item(s, 8 + p, item));
}

// The letter `n` places after `letter`.
QByteArray Letter(char letter, int n) { return QByteArray(1, static_cast<char>(letter + n)); }

}  // namespace

// Reads three items of the person's block: 111 received, 89 costs and 90 the result. The result is
// printed as stored, so a change to which item stands at a or b also needs a look at the
// calculation that fills item 90. No period amounts follow here, unlike in the next section.
void SchrijfOntvangenAlimentatie(int sectie, int biljet, int persoon)
{
    const int s = sectie, p = persoon;
    // The flag number is one higher than the number given to VraagNummer, here 25 against 24. The
    // other sections of this file keep the same distance, which helps when checking a new or moved
    // section.
    if (!AangifteVlag(s, p, 25)) return;
    SchrijfAangifteKop(VraagNummer(24, biljet), " Ontvangen partneralimentatie en afkoopsommen daarvan",
                       " Alimony received from ex-partner and lump sum payments thereof");
    SchrijfAangifteBedrag("a_Ontvangen partneralimentatie en afkoopsommen daarvan",
                          "a_Alimony received and lump sum payments thereof", Item(s, p, 111));
    SchrijfAangifteBedrag("b_Aftrekbare kosten", "b_Deductible costs", Item(s, p, 89));
    // The rule belongs between the terms and their result, so it has to be written after line b
    // and before line c.
    SchrijfMinStreep(Kolom4);
    SchrijfAangifteBedrag("c_Trek af: a min b. Ontvangen alimentatie en afkoopsommen daarvan",
                          "c_Subtract: a - b. Alimony received and lump sum payments thereof", Item(s, p, 90));
    LeegRegelBuffer();
}

// Two subtotals are built up on paper: a plus b gives c, and c min d gives e. With a 300, b 700
// and d 100 the reader expects c 1000 and e 900, which come from items 85 and 86 and are not
// worked out here.
void SchrijfPeriodiekeUitkeringen(int sectie, int biljet, int persoon)
{
    const int s = sectie, p = persoon;
    if (!AangifteVlag(s, p, 26)) return;
    SchrijfAangifteKop(VraagNummer(25, biljet), " Periodieke uitkeringen en afkoopsommen daarvan",
                       " Periodic payments or lump sum payments thereof");
    // A question too long for one line is split: the first part goes out as text only, and the
    // last part carries the amount. The two calls have to stay together and in this order.
    SchrijfAangifteRegel("a_Periodieke overheidsbijdragen voor een woning waarvan u",
                         "a_Periodic government grants for your main residence, for instance a");
    SchrijfAangifteBedrag(" _eigenaar was, bijv. een bijdrage voor een premiewoning",
                          " _contribution for a so called premium house", Item(s, p, 83));
    SchrijfAangifteRegel("b_Overige periodieke uitkeringen e.d. waarop geen loonheffing is ingehouden",
                         "b_Other periodic payments etc. not subject to payroll tax such as scholarships, ");
    SchrijfAangifteRegel(" _zoals studietoelagen en uitkeringen in verband met invaliditeit, ziekte",
                         " _or periodic payments for disability, sickness or accidents, lump ");
    SchrijfAangifteBedrag(" _of een ongeval, afkoopsommen daarvan en lijfrente-uitkeringen", "b_sum payements thereof or annuities ",
                          Item(s, p, 80));
    // A plus rule precedes the total at c and a minus rule the difference at e. The kind of rule
    // has to match the operation named in the label that follows.
    SchrijfPlusStreep(Kolom4);
    SchrijfAangifteBedrag("c_Tel op: a plus b. Totaal periodieke uitkeringen", "c_Add: a plus b. Total of periodic payments",
                          Item(s, p, 85));
    SchrijfAangifteBedrag("d_Aftrekbare kosten", "d_Deductible costs", Item(s, p, 84));
    SchrijfMinStreep(Kolom4);
    SchrijfAangifteBedrag("e_Trek af: c min d. Periodieke uitkeringen", "e_Subtract: c - d. Periodic payments", Item(s, p, 86));
    // Only the final result, item 86, is split over the periods; the grants, other payments and
    // costs above appear for the whole year alone.
    Periodes(s, p, 86, " _Periodieke uitkeringen over de Nederlandse periode ", " _Periodic payments over the Dutch period",
             " _Periodieke uitkeringen over de buitenlandse periode ", " _Periodic payments over the foreign period");
    LeegRegelBuffer();
}

// The letters are fixed in the labels. When the partner questions b and c do not apply they are
// left out and the form goes from a straight to d, so that d keeps its letter for every filer.
void SchrijfKapitaalverzekering(int sectie, int biljet, int persoon)
{
    const int s = sectie, p = persoon;
    if (!AangifteVlag(s, p, 27)) return;
    SchrijfAangifteKop(VraagNummer(26, biljet), " Bredeherwaarderingskapitaalverzekering", " Capital sum insurance");
    SchrijfAangifteRegel("a_Het belastbare deel van een uitkering uit een brederherwaarderings-",
                         "a_The taxable part of a payment from a capital sum insurance");
    SchrijfAangifteBedrag(" _kapitaalverzekering", " _(not a main residence saving account)", Item(s, p, 103));
    VoegLegeRegelToe();
    // The transfer of half a payment is a question for fiscal partners only.
    if (s == 1 || BeideMBiljetSectie2(p)) {
        SchrijfAangifteRegel("b_Verzoekt u de helft van een uitkering kapitaalverzekering",
                             " _Do you request to transfer half of the payment from a capital");
        // Question b takes the answer of the person printed. Question c below asks the same from
        // the other side and so reads the same answer offset from the partner's record.
        SchrijfJaNeeVraag(AangifteTekst(" _over te dragen aan de fiscale partner?", " _sum insurance to your tax partner?"),
                          Antwoord(p, kAntwHelftKapitaalverzekering), Kolom4);
        SchrijfAangifteRegel("c_Verzoekt uw fiscale partner om de helft van een uitkering kapitaalverzekering ",
                             "Does your tax partner request to transfer half of the payment from a capital");
        // AnderePersoon(p) is what makes this the partner's request. With p here, question c would
        // merely repeat the answer to b.
        SchrijfJaNeeVraag(AangifteTekst(" _over te dragen aan u?", " _sum insurance to you?"),
                          Antwoord(AnderePersoon(p), kAntwHelftKapitaalverzekering), Kolom4);
        // Stands inside the condition because the empty line after a has already been written.
        // Outside it, filers without these questions would get two empty lines before d.
        VoegLegeRegelToe();
    }
    SchrijfAangifteRegel("d_Als u gebruik heeft gemaakt van een vrijstelling voor een uitkering uit",
                         "d_If you used an exemption for a payment from a capital sum,");
    SchrijfAangifteBedrag(" _een kapitaalverzekering, de in 2021 gebruikte vrijstelling",
                          " _please fill in the exemption used in 2021", Item(s, p, 105));
    LeegRegelBuffer();
}

// One amount, item 101, appears as a for the year. For an M-form filer it comes back per period as
// b and c, so these letters exist on that form only.
void SchrijfNegatievePGA(int sectie, int biljet, int persoon)
{
    const int s = sectie, p = persoon;
    if (!AangifteVlag(s, p, 28)) return;
    SchrijfAangifteKop(VraagNummer(27, biljet), " Negatieve persoonsgebonden aftrek", " Negative personal deductions");
    SchrijfAangifteRegel("a_Terugontvangen bedrag of vergoeding voor een bedrag dat",
                         "a_Refunded amounts or compensation for a prevously");
    SchrijfAangifteBedrag(" _eerder is afgetrokken", " _applied deduction", Item(s, p, 101));
    // The letters b and c are part of the labels passed in, as Periodes itself adds no letter. A
    // line inserted after a would need a new letter here as well.
    Periodes(s, p, 101, "b_Negatieve persoonsgebonden aftrek over de Nederlandse periode ",
             "b_Negative personal deductions over the Dutch period",
             "c_Negatieve persoonsgebonden aftrek over de buitenlandse periode ",
             "c_Negative personal deductions over the foreign period");
    LeegRegelBuffer();
}

// The most variable section of this file: the form kind decides which lines appear, and the
// letters after b move along with them. The total is item 116, and the period amounts at the end
// are taken from that same item.
void SchrijfInkomensvoorzieningen(int sectie, int biljet, int persoon)
{
    const int s = sectie, p = persoon, k = biljet;
    if (!AangifteVlag(s, p, 29)) return;
    SchrijfAangifteKop(VraagNummer(28, k), " Uitgaven voor inkomensvoorzieningen",
                       " Expenditure on premiums for income provisions");
    SchrijfAangifteBedrag("a_Bedrag voor een lijfrente bij gebruik van de jaarruimte",
                          "a_Premiums paid for annuities using the annual margin", Item(s, p, 118));
    SchrijfAangifteRegel("b_Bedrag voor een lijfrenten bij gebruik van", "b_Premiums paid for annuities using the ");
    SchrijfAangifteBedrag(" _de reserveringsruimte", " _reservation margin", Item(s, p, 119));
    // The running question letter: the old-age-reserve lines of the
    // entrepreneur's forms take c to e.
    char l = 'c';
    if (k != rv::BiljetP) {
        // English needs two lines for each of these questions where Dutch fits on one, hence the
        // separate branches. Both must keep the same items in the same order: 99 for the decrease
        // without liquidation at c, 98 for the one with liquidation at d.
        if (EngelsAfdrukken()) {
            VoegRegelToe("c_Premiums paid in connection with decrease of old age reserve");
            SchrijfLabelGearceerdBedrag(" _(no liquidation)", Kolom4, Item(s, p, 99));
            VoegRegelToe("d_Premiums paid in connection with decrease of old age reserve");
            SchrijfLabelGearceerdBedrag(" _(liquidation)", Kolom4, Item(s, p, 98));
        } else {
            SchrijfLabelGearceerdBedrag("c_Bedrag in verband met afneming oudedagsreserve (geen staking)", Kolom4,
                                        Item(s, p, 99));
            SchrijfLabelGearceerdBedrag("d_Bedrag in verband met afneming oudedagsreserve (bij staking)", Kolom4,
                                        Item(s, p, 98));
        }
        // Line e is the same length in both languages, so it is shared again after the branches
        // and closes the block of letters c to e.
        SchrijfAangifteBedrag("e_Bedrag in verband met staking", "e_Premiums paid in connection with liquidation proceedings",
                              Item(s, p, 100));
        l = 'f';
    }
    // From here letters are offsets from l. On the P form l is 'c', so the lines get c and d and
    // the total e; on the other forms l is 'f', giving f, g and h. A line added in between shifts
    // the offsets below it.
    VoegRegelToe(Letter(l, 0) + AangifteTekst("_Premies voor lijfrenten voor een meerderjarig invalide kind",
                                              "_Premiums for annuities for an adult disabled child"));
    SchrijfAangifteBedrag(" _of kleinkind", " _or grandchild", Item(s, p, 121));
    SchrijfLabelGearceerdBedrag(Letter(l, 1) + AangifteTekst("_Premies voor arbeidsongeschiktheidsverzekeringen",
                                                             "_Premiums for work disability insurances"),
                                Kolom4, Item(s, p, 122));
    SchrijfPlusStreep(Kolom4);
    // The range in the label is built from the letter just before the total, Letter(l, 1). It
    // reads "a t/m d" on the P form and "a t/m g" on the others, so it stays right when the
    // reserve lines are absent.
    SchrijfLabelGearceerdBedrag(Letter(l, 2) + AangifteTekst("_Tel op: a t/m ", "_Add: a to ") + Letter(l, 1) +
                                    AangifteTekst(". Uitgaven voor inkomensvoorzieningen",
                                                  ". Expenditure for income provisions"),
                                Kolom4, Item(s, p, 116));
    // These forms have printed the lines c to e above, which is why the text can name c, d and e
    // literally. With l at 'f' this question gets the letter i.
    if (k == rv::BiljetW || k == rv::BiljetC || k == rv::BiljetM) {
        VoegLegeRegelToe();
        VoegRegelToe(Letter(l, 3) + AangifteTekst("_Vraagt u om in 2022 (voor 1 juli) de bij c, d en e betaalde premies",
                                                  "_Do you request the premiums (at c, d and e) paid in 2022 (before 1 july)"));
        SchrijfAangifteBedrag(" _in 2021 af te trekken, vermeld dan het totaalbedrag",
                              " _to be deducted in 2021, state the amount", Item(s, p, 117));
        // Asked only on an M form with EmigratieRichting set. It follows question i, so Letter(l,
        // 4) gives j.
        if (k == rv::BiljetM && RekenToestand().EmigratieRichting) {
            VoegLegeRegelToe();
            VoegRegelToe(Letter(l, 4) +
                         AangifteTekst("_Vraagt u om in 2022 na emigratie (voor 1 juli) bij c betaalde premies",
                                       "_Do you request the premiums (at c) paid in 2022 after emigration "));
            // This is a yes/no answer of the person and not an amount, and it is placed in Kolom3
            // where the other questions of this file use Kolom4.
            SchrijfJaNeeVraag(AangifteTekst(" _in 2021 af te trekken?", " _ before 1 july) to be deducted in 2021?"),
                              Antwoord(p, kAntwPremies2022NaEmigratie), Kolom3);
        }
    }
    // Written out instead of calling Periodes, because a text line naming the subject has to come
    // between the empty line and the two amounts. The blocks 4 + p and 8 + p are the same as
    // there.
    if (RekenToestand().IsMBiljet[p]) {
        VoegLegeRegelToe();
        SchrijfAangifteRegel(" _Uitgaven voor inkomensvoorzieningen", " _Expenditure on premiums for income provisions");
        SchrijfAangifteBedrag(" _over de Nederlandse periode ", " _over the Dutch period", Item(s, 4 + p, 116));
        SchrijfAangifteBedrag(" _over de buitenlandse periode ", " _over the foreign period", Item(s, 8 + p, 116));
    }
    LeegRegelBuffer();
}

// Adds the lump sums at a, item 129, and the refunded premiums at b, item 127, into c, item 102.
// The terms have higher item numbers than their total, so the numbers say nothing about the order
// on paper.
void SchrijfNegatieveInkomensvoorzieningen(int sectie, int biljet, int persoon)
{
    const int s = sectie, p = persoon;
    if (!AangifteVlag(s, p, 30)) return;
    SchrijfAangifteKop(VraagNummer(29, biljet), " Afkoop lijfrenten e.a. negatieve uitgaven inkomensvoorzieningen",
                       " Surrender of life annuities and other negative expenses for income provisions");
    SchrijfAangifteRegel("a_Afkoopsommen van lijfrenten die niet onder de loonheffing vielen",
                         "a_Lump sum payments of annuities which were not subject to payroll tax");
    SchrijfAangifteBedrag(" _en andere negatieve uitgaven voor inkomensvoorzieningen",
                          " _and other negative income provisions", Item(s, p, 129));
    SchrijfAangifteRegel("b_Teruggekregen premies voor een lijfrente of een arbeids-",
                         "b_Refunded premiums for an annuity or a disability");
    SchrijfAangifteBedrag(" _ongeschiktheidsverzekering die eerder zijn afgetrokken",
                          " _insurance that have been previously deducted", Item(s, p, 127));
    SchrijfPlusStreep(Kolom4);
    SchrijfAangifteBedrag("c_Tel op: a plus b. Negatieve uitgaven voor inkomensvoorzieningen",
                          "c_Add: a plus b. Negative expenditure for income provisions", Item(s, p, 102));
    // Splits the total at c and not its two terms. The letters d and e are used only for an M-form
    // filer, and otherwise the section ends at c.
    Periodes(s, p, 102, "d_Afkoop lijfrenten e.d. over de Nederlandse periode ",
             "d_Lump sum payments of annuities etc. over the Dutch period",
             "e_Afkoop lijfrenten e.d. over de buitenlandse periode ",
             "e_Lump sum payments of annuities etc. over the foreign period");
    LeegRegelBuffer();
}

// The lambdas capture nothing and only unpack the call into the three arguments the sections take.
// The period of the call is not passed on: the sections print their period amounts themselves.
void RegistreerAangifteAlimentatieSecties()
{
    using S = TAangifteSectie;
    RegistreerAangifteSectie(S::OntvangenAlimentatie,
                             [](const TSectieAanroep& a) { SchrijfOntvangenAlimentatie(a.sectie, a.biljet, a.persoon); });
    RegistreerAangifteSectie(S::PeriodiekeUitkeringen,
                             [](const TSectieAanroep& a) { SchrijfPeriodiekeUitkeringen(a.sectie, a.biljet, a.persoon); });
    RegistreerAangifteSectie(S::Kapitaalverzekering,
                             [](const TSectieAanroep& a) { SchrijfKapitaalverzekering(a.sectie, a.biljet, a.persoon); });
    RegistreerAangifteSectie(S::NegatievePGA,
                             [](const TSectieAanroep& a) { SchrijfNegatievePGA(a.sectie, a.biljet, a.persoon); });
    RegistreerAangifteSectie(S::Inkomensvoorzieningen,
                             [](const TSectieAanroep& a) { SchrijfInkomensvoorzieningen(a.sectie, a.biljet, a.persoon); });
    RegistreerAangifteSectie(S::NegatieveInkomensvoorzieningen, [](const TSectieAanroep& a) {
        SchrijfNegatieveInkomensvoorzieningen(a.sectie, a.biljet, a.persoon);
    });
}
