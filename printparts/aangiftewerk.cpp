/*
 * Prints four sections of the return form: public transport deduction, other work, assets made
 * available and the value of those assets. The routines share one pattern: test the section's
 * flag, write the heading, write label lines with amounts taken ready-made from Item, and finish
 * with LeegRegelBuffer. The amounts come from the calculation; only the threshold of 2,500 is
 * applied while printing. On the M form the yearly figures are followed by the same item for the
 * Dutch and the foreign period. The register routine ties each section to its printing routine.
 */
#include "printparts/aangiftewerk.h"

#include "calc/fiscal/belastingregels.h"
#include "calc/rekenvariabelen.h"
#include "foundation/getallen.h"
#include "print/afdrukregels.h"
#include "print/afdrukstaat.h"
#include "print/blokbuffer.h"
#include "printparts/aangiftepersoon.h"
#include "printparts/aangiftesecties.h"
#include "printparts/aangiftevraagnummers.h"
#include "printparts/taalmodus.h"

namespace {

using ak::Kolom3;
using ak::Kolom4;

// Looks at the person's own flag in the calculation state, not at the form kind passed to the
// section routines. The period lines therefore depend on the person, while question numbers and
// column headings follow the biljet argument.
bool IsM(int persoon) { return RekenToestand().IsMBiljet[persoon]; }

// A label with the threshold of 2,500 and the sign of the print settings
// (a blank, "E" or the euro sign), then the two values above the threshold.
void DrempelRegel(const char* nl, const char* en, int32_t begin, int32_t eind)
{
    // The text passed in ends with a blank, so the sign stands clear of it. The 2500 printed here
    // has to stay equal to the limit inside WaardeBovenDrempel2500, or the label names a limit
    // that the amounts do not follow.
    const QByteArray label = AangifteTekst(nl, en) + QByteArray(1, AfdrukStaat().AfdrukValutaTeken) + ' ' +
                             IntNaarTekstPunten(2500, 5).toLatin1();
    // The begin and end values go through the threshold one by one, so a high value at the end
    // does not bring a low begin value along.
    SchrijfLabel2GearceerdeBedragen(label, Kolom3, WaardeBovenDrempel2500(begin), WaardeBovenDrempel2500(eind));
}

}  // namespace

// The person number p doubles as the block number for the whole year; 4 + p is the Dutch period
// and 8 + p the foreign one. For person 1 these are blocks 1, 5 and 9. The other sections here use
// the same layout.
void SchrijfReisaftrek(int sectie, int biljet, int persoon)
{
    const int s = sectie, p = persoon;
    // Leaving before the heading means that a person without this section gets no empty question
    // on the form.
    if (!AangifteVlag(s, p, 19)) return;
    SchrijfAangifteKop(VraagNummer(18, biljet), " Reisaftrek openbaar vervoer", " Travel deduction public transport");
    SchrijfAangifteBedrag("a_Reisaftrek openbaar vervoer", "a_Travel deduction public transport", Item(s, p, 58));
    SchrijfAangifteBedrag("b_Vergoedingen werkgever voor het openbaar vervoer",
                          "b_Allowances received from employer for public transport", Item(s, p, 59));
    // The rule makes a and b read as a subtraction, but c is not worked out here: it is item 55 as
    // the calculation left it.
    SchrijfMinStreep(Kolom4);
    SchrijfAangifteBedrag("c_Trek af: a min b. Totaal reisaftrek openbaar vervoer",
                          "c_Subtract: a - b. Total travel deduction public transport", Item(s, p, 55));
    if (IsM(p)) {
        VoegLegeRegelToe();
        // Same item 55 as at c, now from the period blocks. A change of item number at c has to be
        // made in d and e too.
        SchrijfAangifteBedrag("d_Reisaftrek over de Nederlandse periode ",
                              "d_Travel deduction public transport over the Dutch period", Item(s, 4 + p, 55));
        SchrijfAangifteBedrag("e_Reisaftrek over de buitenlandse periode ",
                              "e_Travel deduction public transport over the foreign period", Item(s, 8 + p, 55));
    }
    // Closes the section once all its lines are written. It stands outside the M-form branch
    // because the other forms need it as well.
    LeegRegelBuffer();
}

void SchrijfOverigWerk(int sectie, int biljet, int persoon)
{
    const int s = sectie, p = persoon;
    if (!AangifteVlag(s, p, 20)) return;
    SchrijfAangifteKop(VraagNummer(19, biljet),
                       " Bijverdiensten en opbrengsten als freelancer, gastouder, artiest of beroepssporter",
                       " Freelance income, domestic help, artist or sports professional");
    SchrijfAangifteBedrag("a_Opbrengsten uit overig werk", "a_Proceeds from other work", Item(s, p, 64));
    SchrijfAangifteBedrag("b_Aftrekbare kosten en lasten", "b_Deductible costs", Item(s, p, 65));
    SchrijfMinStreep(Kolom4);
    SchrijfAangifteBedrag("c_Trek af: a min b. Resultaat uit overig werk", "c_Subtract: a - b. Income from other work",
                          Item(s, p, 61));
    // Kept in a variable because it decides two things: whether the period lines d and e appear,
    // and which letter the payroll tax line gets.
    const bool m = IsM(p);
    if (m) {
        SchrijfAangifteBedrag("d_Resultaat uit overig werk over de Nederlandse periode ",
                              "d_Freelance income etc. over the Dutch period", Item(s, 4 + p, 61));
        SchrijfAangifteBedrag("e_Resultaat uit overig werk over de buitenlandse periode ",
                              "e_Freelance income etc. over the foreign period", Item(s, 8 + p, 61));
    }
    VoegLegeRegelToe();
    // The M form has already used d and e for the periods, so the same sentence gets letter f
    // there and d on other forms.
    if (m)
        SchrijfAangifteRegel("f_Nederlandse loonheffing die is ingehouden op inkomsten bij a die",
                             "f_Dutch payroll tax withheld on income subject to");
    else
        SchrijfAangifteRegel("d_Nederlandse loonheffing die is ingehouden op inkomsten bij a die",
                             "d_Dutch payroll tax withheld on income subject to");
    // Second half of the sentence begun above. Only this half carries the amount, so the two calls
    // must stay together and in this order.
    SchrijfAangifteBedrag(" _onder de artiesten- of beroepssportersregeling vielen",
                          " _the artists and sports professionals scheme", Item(s, p, 63));
    LeegRegelBuffer();
}

// Differs from other work in having an exemption as third amount: both the costs and the exemption
// stand above the rule, before the result in item 62.
void SchrijfTerBeschikkingStelling(int sectie, int biljet, int persoon)
{
    const int s = sectie, p = persoon;
    if (!AangifteVlag(s, p, 21)) return;
    SchrijfAangifteKop(VraagNummer(20, biljet), " Resultaat uit het beschikbaar stellen van bezittingen",
                       " Income from making assets available");
    // This label takes two lines; the amount, item 66, comes with the continuation below it.
    SchrijfAangifteRegel("a_Opbrengsten uit het beschikbaar stellen van", "a_Proceeds from making assets");
    SchrijfAangifteBedrag(" _bezittingen", " _available", Item(s, p, 66));
    SchrijfAangifteBedrag("b_Aftrekbare kosten en lasten", "b_Deductible costs", Item(s, p, 67));
    SchrijfAangifteBedrag("c_Vrijstelling", "c_Exemption", Item(s, p, 60));
    SchrijfMinStreep(Kolom4);
    SchrijfAangifteBedrag("d_Resultaat uit het beschikbaar stellen van bezittingen", "d_Icome from making assets available",
                          Item(s, p, 62));
    if (IsM(p)) {
        VoegLegeRegelToe();
        // This line has no English counterpart: the English labels say it all.
        if (!EngelsAfdrukken()) VoegRegelToe(" _Resultaat uit beschikbaar stellen van bezit");
        SchrijfAangifteBedrag("e_over de Nederlandse periode ", "e_Income from making assets available over the Dutch period",
                              Item(s, 4 + p, 62));
        SchrijfAangifteBedrag("f_over de buitenlandse periode ",
                              "f_Income from making assets available over the foreign period", Item(s, 8 + p, 62));
    }
    LeegRegelBuffer();
}

// Shows each kind of asset at the begin and at the end of the period. The end item is the begin
// item plus 3: 71 and 74, 72 and 75, 73 and 76.
void SchrijfWaardeVermogensbestanddelen(int sectie, int biljet, int persoon)
{
    const int s = sectie, p = persoon;
    if (!AangifteVlag(s, p, 22)) return;
    SchrijfAangifteKop(VraagNummer(21, biljet), " Waarde van de vermogensbestanddelen", " Value of the assets");
    const int breedte = AfdrukStaat().Bedraglengte;
    // One column layout serves all heading lines, with the amounts' own columns and width, so that
    // the headings end above the figures. The tilde separates the cells; the first cell holds only
    // a blank.
    const QByteArray kolommen = KolomSpecLinks(1, 2) + KolomSpecRechts(Kolom3, breedte) + KolomSpecRechts(Kolom4, breedte);
    SchrijfKolomRegel(AangifteTekst(" ~Boekwaarde~Boekwaarde", " ~Book value~Book value"), kolommen);
    // The M and F forms get plain begin and end headings. The other forms name 1 January and 31
    // December, or the start and end of the activity, which takes a second heading line.
    if (biljet == rv::BiljetM || biljet == rv::BiljetF) {
        SchrijfKolomRegel(AangifteTekst(" ~begin~eind", " ~start~end"), kolommen);
    } else {
        SchrijfKolomRegel(AangifteTekst(" ~op 1-1 of~op 31-12 of", " ~on 1-1 or~on 31-12 or"), kolommen);
        SchrijfKolomRegel(AangifteTekst(" ~bij start~bij staking", " ~ at start~at the end"), kolommen);
    }
    // Immovable property is shown without a threshold; only other assets and debts below go
    // through DrempelRegel.
    SchrijfLabel2GearceerdeBedragen(AangifteTekst("a_Totale waarde onroerende zaken", "a_Total value of immovable property"),
                                    Kolom3, Item(s, p, 71), Item(s, p, 74));
    DrempelRegel("b_Totale waarde overig bezit, indien hoger dan ", "b_Total value other assets, when exceeding ",
                 Item(s, p, 72), Item(s, p, 75));
    DrempelRegel("c_Totale waarde schulden, indien hoger dan ", "c_Total value of debts, when exceeding ", Item(s, p, 73),
                 Item(s, p, 76));
    VoegLegeRegelToe();
    // Opening of a question that runs on in the branches below. The M form asks it once per period
    // and so takes two answers, from blocks 4 + p and 8 + p; other forms take one from block p.
    SchrijfAangifteRegel("d_Werden de activiteiten, zoals freelancewerkzaamheden, in 2021",
                         "d_Have the activities in 2021 been ceased ");
    // Only the value 1 answers yes.
    if (IsM(p)) {
        SchrijfAangifteRegel(" _doorgeschoven of (gedeeltelijk) gestaakt", " _or (partially) ended");
        SchrijfJaNeeVraag(AangifteTekst(" _tijdens de Nederlandse periode?", " _during the Dutch period?"),
                          Item(s, 4 + p, 77) == 1, Kolom4);
        SchrijfJaNeeVraag(AangifteTekst(" _tijdens de buitenlandse periode?", " _during the foreign period?"),
                          Item(s, 8 + p, 77) == 1, Kolom4);
    } else {
        SchrijfJaNeeVraag(AangifteTekst(" _doorgeschoven of (gedeeltelijk) gestaakt?", " _or (partially) ended?"),
                          Item(s, p, 77) == 1, Kolom4);
    }
    LeegRegelBuffer();
}

// Hands each section a small function that unpacks the call record into the plain arguments. The
// sections can be reached through the section table only after this has run.
void RegistreerAangifteWerkSecties()
{
    using S = TAangifteSectie;
    RegistreerAangifteSectie(S::Reisaftrek,
                             [](const TSectieAanroep& a) { SchrijfReisaftrek(a.sectie, a.biljet, a.persoon); });
    RegistreerAangifteSectie(S::OverigWerk,
                             [](const TSectieAanroep& a) { SchrijfOverigWerk(a.sectie, a.biljet, a.persoon); });
    RegistreerAangifteSectie(S::TerBeschikkingStelling,
                             [](const TSectieAanroep& a) { SchrijfTerBeschikkingStelling(a.sectie, a.biljet, a.persoon); });
    RegistreerAangifteSectie(S::WaardeVermogensbestanddelen, [](const TSectieAanroep& a) {
        SchrijfWaardeVermogensbestanddelen(a.sectie, a.biljet, a.persoon);
    });
}
