/*
 * Prints the levy-rebate sections of the return form in Dutch or English. Each section function
 * first calls Kop, which tests the person's flag and prints the numbered heading; when the flag is
 * off the function returns at once and leaves the buffer untouched. Otherwise it writes its lines
 * with figures from the calculation and flushes the line buffer last, so that the section goes out
 * as one block. The registration function at the end couples the section functions to the form's
 * section identifiers and has to run before the form can reach them that way.
 */
#include "printparts/aangifteheffingskortingen.h"

#include "calc/rekenvariabelen.h"
#include "calc/steps/berekeningsvarianten.h"
#include "calc/steps/rekenvragen.h"
#include "calc/steps/wereldinkomen.h"
#include "foundation/datums.h"
#include "print/afdrukregels.h"
#include "print/blokbuffer.h"
#include "printparts/aangiftepersoon.h"
#include "printparts/aangiftesecties.h"
#include "printparts/aangiftevraagnummers.h"
#include "printparts/taalmodus.h"
#include "returndoc/persoonrecords.h"

namespace {

using ak::Kolom4;

// Start of the birth date field in the combination rebate; amounts and yes/no answers stand at
// Kolom4 instead.
constexpr int kDatumKolom = 64;

// The heading when the flag of the person's block is set.
bool Kop(int s, int biljet, int p, int vlag, const std::array<const char*, 5>& nummers, const char* nl, const char* en)
{
    // The test comes before any output, so the caller can use the result as its only guard: on
    // false it must return without writing or flushing.
    if (!AangifteVlag(s, p, vlag)) return false;
    // The same section has another question number on each kind of form, so the number is picked
    // from the five strings by biljet and not fixed in the heading text.
    SchrijfAangifteKop(KiesVraagNummer(nummers, biljet), nl, en);
    return true;
}

// Fixes the answer at Kolom4, so that the answers line up with the amounts of the neighbouring
// sections.
void JaNee(const char* nl, const char* en, bool antwoord) { SchrijfJaNeeVraag(AangifteTekst(nl, en), antwoord, Kolom4); }

// Item n of the person's own calculation section.
int32_t Gekozen(int p, int n) { return Item(RekenToestand().Berekeningsvariant[p], p, n); }

// Shared by the two labour-rebate sections. Both also test flag 44, so the caller's choice of
// section decides which of the two appears under this number.
constexpr std::array<const char*, 5> kNummersArbeidskorting = {"39", "49", "50", "57", "72"};

}  // namespace

// The section passed in serves only for the flag test in Kop. The amount comes through Gekozen
// from the person's own calculation variant, which can be another section.
void SchrijfArbeidskortingLoonheffing(int sectie, int biljet, int persoon)
{
    if (!Kop(sectie, biljet, persoon, 44, kNummersArbeidskorting, " In de loonheffing opgenomen arbeidskorting",
             " Labor rebate in wage tax"))
        return;
    SchrijfAangifteBedrag("a_Totaal verrekende arbeidskorting", "a_Total labor rebate applied", Gekozen(persoon, 47));
    LeegRegelBuffer();
}

// Lists the sources of work income, then the parts in and outside the Netherlands, then the two
// together. Nothing is added up here: items 402, 640 and 637 are printed as the calculation left
// them, so adding or removing a source line does not change a total.
void SchrijfOpgaafArbeidsinkomen(int sectie, int biljet, int persoon)
{
    const int p = persoon;
    if (!Kop(sectie, biljet, p, 44, kNummersArbeidskorting, " Opgaaf arbeidsinkomen", " Work income")) return;
    // Captures the person alone, so every amount in the statement is read from that person's
    // calculation variant and none from the section passed in.
    const auto regel = [p](const char* nl, const char* en, int item) { SchrijfAangifteBedrag(nl, en, Gekozen(p, item)); };
    regel("a_Totaal verrekende arbeidskorting", "a_Total labor rebate applied", 47);
    SchrijfAangifteRegel(" _Uw arbeidsinkomen waarover Nederland heft", " _Work income subject to tax in the Netherlands ");
    regel(" _Loon, ziektewetuitkeringen e.d. uit loondienst in Nederland",
          " _Wages, statutory sick pay etc. in the Netherlands", 41);
    regel(" _Fooien, aandelenoptierechten e.d. niet onder de loonheffing",
          " _Tips, stock option rights etc. not subject to payroll tax", 43);
    regel(" _Inkomsten uit loondienst buiten Nederland", " _Wages from abroad", 45);
    regel(" _Vrijgesteld loon van een internationale organisatie", " _Exempt wages from international organizations", 51);
    regel(" _Winst uit ondernemerschap", " _Profit from private enterprise", 8);
    regel(" _Inkomsten uit overig werk", "_Income from other activities", 61);
    SchrijfPlusStreep(Kolom4);
    regel(" _Arbeidsinkomen in Nederland", " _Work income in the Netherlands", 402);
    regel(" _Arbeidsinkomen buiten Nederland tijdens buitenlandse periode",
          " _Work income from abroad during foreign period", 640);
    SchrijfPlusStreep(Kolom4);
    regel(" _Uw arbeidsinkomen in Nederland en buiten Nederland samen",
          " _Work income in the Netherlands and abroad together", 637);
    LeegRegelBuffer();
}

void SchrijfUitbetalingAHK(int sectie, int biljet, int persoon)
{
    const int s = sectie, p = persoon;
    if (!Kop(s, biljet, p, 45, {"37", "47", "48", "58", "73"}, " Uitbetaling algemene heffingskorting",
             " General tax credit payment"))
        return;
    SchrijfAangifteRegel("a_Voldeed u aan de voorwaarden voor uitbetaling van de algemene",
                         "a_Did you meet the conditions for payment of the general");
    // The yes/no answer is derived from a number: any value of item 664 other than zero prints
    // yes.
    JaNee(" _heffingskorting?", " _tax credit?", Item(s, p, 664) != 0);
    // Question b belongs to C and M forms only; the other kinds end after question a.
    if (biljet == rv::BiljetC || biljet == rv::BiljetM) {
        SchrijfAangifteRegel("b_Wilt u de algemene heffingskorting via uw voorlopige aanslag",
                             "b_Do you want the general tax credit to be paid via your ");
        SchrijfAangifteRegel(" _laten uitbetalen? Vul dan het verzamelinkomen van",
                             " _provisional personal income tax assessment? Then please fill in the ");
        // Gekozen gets the other person for both the variant and the item, so the income is read
        // from the partner's own calculation section even when that differs from the section
        // printed here.
        SchrijfAangifteBedrag(" _de fiscale partner in", " _collective income of the tax partner",
                              Gekozen(AnderePersoon(p), 417));
        SchrijfAangifteBedrag(" _Verschuldigde inkomstenbelasting en premie partner", " _Incometax and premiums due partner ",
                              Item(s, p, 456));
    }
    LeegRegelBuffer();
}

void SchrijfVerhogingHeffingskorting(int sectie, int biljet, int persoon)
{
    const int s = sectie, p = persoon;
    if (!Kop(s, biljet, p, 46, {"38", "48", "49", "59", "74"}, " Bijzondere verhoging heffingskorting",
             " Special increase levy rebate"))
        return;
    SchrijfAangifteRegel("a_Voldeed u aan de voorwaarden voor verhoging van de",
                         "a_Did you meet the conditions for the increase of");
    // The answer is a constant yes, so flag 46 alone decides what the reader sees: the section
    // with yes, or no section.
    JaNee(" _algemene heffingskorting?", " _the general levy rebate?", true);
    // Only calculation section 2 asks for the worldwide income. The amount comes from Wereldwaarde
    // and not from Item, so it does not follow the section argument.
    if (s == 2) {
        VoegLegeRegelToe();
        SchrijfAangifteBedrag("b_Uw inkomen uit Nederland en buitenland",
                              "b_Please fill in your income in the Netherlands and abroad", Wereldwaarde(p, wi::W, 137));
    }
    LeegRegelBuffer();
}

void SchrijfCombinatiekorting(int sectie, int biljet, int persoon)
{
    const int s = sectie, p = persoon;
    if (!Kop(s, biljet, p, 47, {"40", "50", "51", "60", "75"}, " Inkomensafhankelijke combinatiekorting",
             " Income-related combination tax credit"))
        return;
    SchrijfAangifteRegel("a_Voldeed u aan de voorwaarden voor de", "a_Did you meet the conditions for the");
    // A non-zero item 484 counts as yes, so the answer and the calculated figure cannot contradict
    // each other.
    JaNee(" _inkomensafhankelijke combinatiekorting", " _income-related combination tax credit", Item(s, p, 484) != 0);
    // The date comes from the return's own text data, not from the calculation, and gets its
    // dashes before it is converted for print and shaded in a field 14 wide.
    const QString kind = DatumMetScheidingsteken(AangifteTekst(p, at::JongsteKindGeboortedatum), u'-');
    SchrijfLabelTekst(AangifteTekst("b_Geboortedatum van het jongste kind", "b_Date of birth of the youngest child"),
                      MaakGearceerdVeld(AfdrukDataTekst(kind), 14), kDatumKolom);
    LeegRegelBuffer();
}

void SchrijfLevensloopverlofkorting(int sectie, int biljet, int persoon)
{
    if (!Kop(sectie, biljet, persoon, 48, {"41", "51", "52", "61", "76"}, " Levensloopverlofkorting",
             " Life-course leave tax credit"))
        return;
    SchrijfAangifteBedrag("a_Totaal levensloopverlofkorting", "a_Total life-course leave tax credit",
                          Item(sectie, persoon, 491));
    LeegRegelBuffer();
}

void SchrijfOuderenkorting(int sectie, int biljet, int persoon)
{
    if (!Kop(sectie, biljet, persoon, 49, {"42", "52", "53", "62", "77"}, " Heffingskortingen voor AOW-gerechtigden",
             " Tax credit for persons entitled to an old-age pension"))
        return;
    // Yes needs a value of exactly 1. Other non-zero values print no, unlike the combination
    // rebate, where anything but zero is yes.
    JaNee("a_Voldeed u aan de voorwaarden voor alleenstaande-ouderenkorting?",
          "a_Did you meet the conditions of the elderly persons tax credit?", Item(sectie, persoon, 472) == 1);
    LeegRegelBuffer();
}

void SchrijfJonggehandicaptenkorting(int sectie, int biljet, int persoon)
{
    if (!Kop(sectie, biljet, persoon, 50, {"43", "53", "54", "63", "78"}, " Heffingskorting voor jonggehandicapten",
             " Young disabled persons levy rebate"))
        return;
    // The English question is too long for one line.
    if (EngelsAfdrukken()) VoegRegelToe("a_Did you meet the conditions for the young disabled");
    // In Dutch this is the whole question. In English it is only the second half, so the line
    // before it must stay directly above. As with the elderly rebate, only the value 1 prints yes.
    JaNee("a_Voldeed u aan de voorwaarden voor jonggehandicaptenkorting?", " _persons levy rebate?",
          Item(sectie, persoon, 473) == 1);
    LeegRegelBuffer();
}

void SchrijfGroeneBeleggingen(int sectie, int biljet, int persoon)
{
    const int s = sectie, p = persoon;
    if (!Kop(s, biljet, p, 51, {"44", "54", "55", "64", "79"}, " Heffingskorting voor groene beleggingen",
             " Levy rebate for green investments"))
        return;
    // Decides whose figures lines a and b show: the joint ones in section 1 or when
    // BeideMBiljetSectie2 holds for the person, otherwise the person's own. With s = 1 and p = 0,
    // line a reads Item(1, rv::Samen, 301), while line c further down reads Item(1, 0, 243).
    const int g = s == 1 || BeideMBiljetSectie2(p) ? rv::Samen : p;
    SchrijfAangifteBedrag("a_Saldo groene beleggingen", "a_Total green investments", Item(s, g, 301));
    SchrijfAangifteBedrag("b_Vrijstelling groene beleggingen", "a_Rebate green investments", Item(s, g, 243));
    // Without joint figures line b has already shown Item(s, p, 243), and line c would print the
    // same amount again.
    if (g == rv::Samen)
        SchrijfAangifteBedrag("c_Het aan u toegerekende deel van de vrijstelling",
                              "c _The part of the rebate that is allocated to you", Item(s, p, 243));
    LeegRegelBuffer();
}

// The functions are registered by plain pointer, which works because they share the parameters
// section, form kind and person, in that order. One with another parameter list would need a
// wrapper.
void RegistreerAangifteHeffingskortingSecties()
{
    using S = TAangifteSectie;
    RegistreerAangifteSectie(S::ArbeidskortingLoonheffing, &SchrijfArbeidskortingLoonheffing);
    RegistreerAangifteSectie(S::OpgaafArbeidsinkomen, &SchrijfOpgaafArbeidsinkomen);
    RegistreerAangifteSectie(S::UitbetalingAHK, &SchrijfUitbetalingAHK);
    RegistreerAangifteSectie(S::VerhogingHeffingskorting, &SchrijfVerhogingHeffingskorting);
    RegistreerAangifteSectie(S::Combinatiekorting, &SchrijfCombinatiekorting);
    RegistreerAangifteSectie(S::Levensloopverlofkorting, &SchrijfLevensloopverlofkorting);
    RegistreerAangifteSectie(S::Ouderenkorting, &SchrijfOuderenkorting);
    RegistreerAangifteSectie(S::Jonggehandicaptenkorting, &SchrijfJonggehandicaptenkorting);
    RegistreerAangifteSectie(S::GroeneBeleggingen, &SchrijfGroeneBeleggingen);
}
