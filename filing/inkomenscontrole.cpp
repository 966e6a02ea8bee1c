/*
 * Tests the income side of a tax return for doubtful or incomplete combinations and reports each
 * finding as a warning with a kind, a text, a rubric path and a person index. Person 0 is the
 * taxpayer and the other index is the partner; several rules differ between them in wording or
 * order. The rules read calculated items, entered fields and answers, and pass their findings
 * through one local helper to the TAangifteControle they receive. They keep no state of their own,
 * so the calculation state has to be filled before they run. RegistreerInkomensControles attaches
 * rules to control groups.
 */
#include "filing/inkomenscontrole.h"

#include "calc/aangiftegegevens.h"
#include "calc/controlepredicaten.h"
#include "calc/rekenvariabelen.h"
#include "filing/aangiftecontrole.h"
#include "foundation/checkedint.h"
#include "foundation/datums.h"
#include "foundation/getallen.h"
#include "returndoc/persoonrecords.h"

#include <array>

namespace {

// The 10xxx numbers are field numbers for PersoonVeld. The last two constants are question
// numbers: one goes to PersoonAntwoord, the other to AlgemeenAntwoord, so they cannot be swapped
// with the fields.
constexpr int kGegevensJongsteKind = 10037;
constexpr int kGeboortedatumJongsteKind = 10038;
constexpr int kGeboortedatum = 10027;
constexpr int kPremieplichtVolksverzekeringen = 10109;
constexpr int kPremieplichtZvw = 10110;
constexpr int kAlleenstaandeOuderenkorting = 12066;  // answer: "j" claimed
constexpr int kPartnerSoort = 11036;                  // answer: 1 married all year

// Reads the item from the section chosen by this person's Berekeningsvariant, whereas ItemSectie0
// stays on section 0 whatever the variant. The two can give different amounts for the same item
// number, so replacing one by the other changes a rule.
int32_t EigenItem(int p, int item) { return Item(RekenToestand().Berekeningsvariant[p], p, item); }
int32_t ItemSectie0(int p, int item) { return Item(0, p, item); }
// The rules below treat a code above 63 as a person entitled to AOW; 63 itself still falls
// outside.
int32_t AOWLeeftijdWaarde(int p) { return RekenToestand().AOWCode[p]; }

// Compares as text, so an unanswered question matches no kind and counts as "not married all year"
// in the callers.
bool PartnerSoortIs(int soort) { return AlgemeenAntwoord(kPartnerSoort) == QString::number(soort); }

// Takes the person before the optional help topic, while VoegWaarschuwingToe wants the help topic
// first. Without a topic an empty string is passed on.
void Waarschuw(TAangifteControle& c, int soort, const QString& tekst, const QString& pad, int p,
               const QString& help = QString())
{
    c.VoegWaarschuwingToe(soort, tekst, pad, help, p);
}

// Walks three rows of a period table whose start dates sit in fields 10144 to 10146 and end dates
// in 10147 to 10149, so row 1 pairs 10145 with 10148. It reads person 0 alone, which is why the
// caller runs it for that person only.
void RevisierenteTegenbewijs(TAangifteControle& c)
{
    const QString pad = QStringLiteral("3860.00");
    for (int rij = 0; rij < 3; ++rij) {
        const QString begin = PersoonVeld(0, 10144 + rij);
        const QString einde = PersoonVeld(0, 10147 + rij);
        // A row is judged only when both dates are valid; a row with just a start date gives no
        // warning at all. The two tests after this are independent, so one row can produce two
        // warnings.
        if (!IsGeldigeDatum(begin) || !IsGeldigeDatum(einde)) continue;
        if (DatumEerder(begin, QStringLiteral("0101") + QStringLiteral("2011")))
            Waarschuw(c, 8,
                      c.Prefix(0) + QStringLiteral("Revisierente tegenbewijs startdatum ") + begin +
                          QStringLiteral(" kan niet voor 1 januari ") + QStringLiteral("2011") +
                          QStringLiteral(" liggen ivm 10-jaarstermijn"),
                      pad, 0);
        // This is a plain text comparison, so it relies on the date being stored as eight digits,
        // ddmmyyyy, without separators.
        if (einde != QLatin1String("31122021"))
            Waarschuw(c, 8,
                      c.Prefix(0) + QStringLiteral("Revisierente tegenbewijs einddatum ") + einde +
                          QStringLiteral(" niet 31 december ") + QStringLiteral("2021") + QStringLiteral("?"),
                      pad, 0);
    }
}

// One row per total that may not drop below zero. The plain char pointers refer to string
// literals, which keeps the table constexpr; they become QStrings only when a warning is made.
struct TNegatiefTotaal {
    int item;
    const char* pad;
    const char* tekst;
};
// Table order is the order in which the warnings appear. Keep the size in step with the rows: with
// too few rows the remainder is filled with item 0 and null texts, and would be tested as well.
constexpr std::array<TNegatiefTotaal, 7> kNegatieveTotalen = {{
    {106, "0500.00", "Overige inkomsten mag niet negatief zijn"},
    {101, "0500.00", "Negatieve persoonsgebonden aftrek mag niet negatief zijn"},
    {111, "0410.00", "Totaal ontvangen alimentatie mag niet negatief zijn (vul betaalde alimentatie in bij 1400.00)"},
    {89, "0410.00", "Totaal kosten bij ontvangen alimentatie mag niet negatief zijn"},
    {83, "0420.00", "Periodieke uitkering woning mag niet negatief zijn"},
    {82, "0430.00", "Periodieke uitkering invaliditeit mag niet negatief zijn"},
    {81, "0440.00", "Periodieke uitkering lijfrente mag niet negatief zijn"},
}};

}  // namespace

// Works on person 0's fields for the household and stays silent unless both the child's details
// and the date of birth are filled in. The two tests exclude each other, since one needs birth
// year 2021 and the other a year before 2009. For the first, "01072021" gives "0701" and passes,
// while "02072021" gives "0702" and warns.
void ControleerJongsteKind(TAangifteControle& c)
{
    if (PersoonVeld(0, kGegevensJongsteKind).isEmpty()) return;
    const QString datum = PersoonVeld(0, kGeboortedatumJongsteKind);
    if (datum.isEmpty()) return;
    // Month and day as "mmdd", so that they compare as dates within the year.
    if (datum.mid(4, 4) == QLatin1String("2021") && datum.mid(2, 2) + datum.left(2) > QLatin1String("0701"))
        Waarschuw(c, 9,
                  QStringLiteral("Ingevuld jongste kind niet 6 maanden in huishouding: ouder kind invullen  OF  kind "
                                 "niet invullen"),
                  QString(), 0);
    // The flag matters because toInt returns 0 on unreadable text, and 0 would count as a year
    // before 2009 and wrongly report the child as too old.
    bool getal = false;
    const int jaar = datum.mid(4, 4).toInt(&getal);
    if (getal && jaar < 2009)
        Waarschuw(c, 2,
                  QStringLiteral("Ingevuld jongste kind te oud voor ink.afh. combinatiekorting: vul zo mogelijk jonger "
                                 "kind in"),
                  QString(), 0);
}

// Runs four revisierente rules and then the table of negative totals. The rules are lambdas so
// that their order, and with it the order of the warnings, can differ per person while the
// conditions are written once.
void ControleerRevisierenteEnNegatieveTotalen(TAangifteControle& c, int p)
{
    if (p == 0) RevisierenteTegenbewijs(c);
    const QString pre = c.Prefix(p);
    const int32_t revisierente = EigenItem(p, 791);
    // Warns when revisierente is entered while the four income items that could explain it add up
    // to zero. It needs a positive amount and the next two rules need exactly zero, so it never
    // coincides with them.
    auto r1 = [&] {
        if (revisierente > 0 &&
            ib::ChkSom({EigenItem(p, 129), EigenItem(p, 46), EigenItem(p, 92), EigenItem(p, 94)}) == 0)
            Waarschuw(c, 8,
                      pre + QStringLiteral("Revisierente ingevuld maar geen inkomsten: afkoopsom lijfrente, "
                                           "(buitenlandse) uitkeringen?"),
                      QStringLiteral("3860.00"), p);
    };
    auto r2 = [&] {
        if (revisierente == 0 && EigenItem(p, 129) > 0)
            Waarschuw(c, 8, pre + QStringLiteral("Let op, mogelijk revisierente bij afkoopsom lijfrente zonder loonbelasting"),
                      QStringLiteral("0642.00"), p);
    };
    // Looks at item 94 where the previous rule looks at item 129. With both filled and no
    // revisierente, both warnings are given.
    auto r3 = [&] {
        if (revisierente == 0 && EigenItem(p, 94) > 0)
            Waarschuw(c, 8, pre + QStringLiteral("Geen Revisierente bij afkoopsom lijfrente onder loonbelasting?"),
                      QStringLiteral("3860.00"), p);
    };
    // Compares what item 798 holds with the amount entered: 0 against 500 warns, 500 against 500
    // does not.
    auto r4 = [&] {
        if (EigenItem(p, 798) < revisierente)
            Waarschuw(c, 8, pre + QStringLiteral("Revisierente in aanslag opnemen?"), QStringLiteral("3860.00"), p);
    };
    r1();
    r2();
    // The partner's last two rules run the other way round.
    if (p == 0) {
        r3();
        r4();
    } else {
        r4();
        r3();
    }
    // Zero is accepted and -1 already warns. The kind of warning comes from c.K(p) here, not from
    // a fixed number as in the rules above.
    for (const TNegatiefTotaal& n : kNegatieveTotalen)
        if (EigenItem(p, n.item) < 0)
            Waarschuw(c, c.K(p), pre + QString::fromUtf8(n.tekst), QString::fromLatin1(n.pad), p);
}

// Both amounts must be positive: item 731 in section 0 and the total of column 1086. One without
// the other gives no warning.
void ControleerHogeZvwBijdrage(TAangifteControle& c, int p)
{
    if (ItemSectie0(p, 731) > 0 && cTotS(p, 1086) > 0)
        Waarschuw(c, 8,
                  c.Prefix(p) + QStringLiteral("Bijdrage Zvw-controle, u heeft bij Pensioen en andere bronnen de hoge "
                                               "Zvw-bijdrage ingevuld, die u (nog) niet heeft gemarkeerd met Ja"),
                  QStringLiteral("0111.00"), p);
}

// The partner's text differs only by a trailing space, so code that compares messages literally
// must allow for both forms.
void ControleerFooien(TAangifteControle& c, int p)
{
    if (cTotS(p, 1101) < 0)
        Waarschuw(c, 8,
                  c.Prefix(p) + (p == 0 ? QStringLiteral("Fooien e.d is negatief") : QStringLiteral("Fooien e.d is negatief ")),
                  QStringLiteral("0110.10"), p);
}

// No income threshold is tested here. The rule infers that income was too low from item 484 being
// zero while item 469 is set and there is positive labour income in item 637, the amount quoted in
// the text. With no labour income at all it stays silent.
void ControleerCombinatiekorting(TAangifteControle& c, int p)
{
    if (EigenItem(p, 469) != 0 && EigenItem(p, 484) == 0 && EigenItem(p, 637) > 0)
        Waarschuw(c, 2,
                  c.Prefix(p) + QStringLiteral("De inkomsten uit tegenwoordige arbeid (") +
                      IntNaarTekstPunten(EigenItem(p, 637), 12) +
                      (p == 0 ? QStringLiteral(") zijn lager dan nodig voor combinatiekorting")
                              : QStringLiteral(")zijn lager dan nodig voor combinatiekorting")),
                  QStringLiteral("\\Aanslagen\\Heffingskortingen"), p, QStringLiteral("Heffingskortingen#Combinatiekorting"));
}

// The early return covers the whole function, so the closing test for missing AOW or pension also
// applies only to codes 64 and up. The two tests on the single-elderly credit exclude each other:
// the first needs an unanswered claim without a full-year marriage, the second a claim of "j" with
// one. Any other answer, such as "n", triggers neither.
void ControleerOuderenkorting(TAangifteControle& c, int p)
{
    if (AOWLeeftijdWaarde(p) <= 63) return;
    const QString pad = QStringLiteral("\\Aanslagen\\Heffingskortingen");
    const QString antwoord = PersoonAntwoord(p, kAlleenstaandeOuderenkorting);
    if (!PartnerSoortIs(1) && antwoord.isEmpty())
        Waarschuw(c, 7, c.Prefix(p) + QStringLiteral("Heeft mogelijk recht op alleenstaande ouderenkorting"), pad, p);
    if (PartnerSoortIs(1) && antwoord == QLatin1String("j"))
        Waarschuw(c, 8, c.Prefix(p) + QStringLiteral("Heeft waarschijnlijk geen recht op alleenstaande ouderenkorting"), pad,
                  p);
    // Independent of the partner situation, so it can come on top of either warning above.
    if (EigenItem(p, 42) == 0)
        Waarschuw(c, 8, c.Prefix(p) + QStringLiteral("Geen AOW of pensioen ingevuld"), QStringLiteral("0111.00"), p);
}

// Three separate notices, not alternatives: a person with items 639, 889 and 710 all positive gets
// all three. They share the closing phrase about phasing out, and a change to it shows up in each.
void ControleerWereldinkomenInBelastbaar(TAangifteControle& c, int p)
{
    const QString pad = QStringLiteral("\\Aanslagen\\Belastbaar inkomen");
    const QString rn = QStringLiteral("\r\n");
    const QString afbouw = QStringLiteral("en kan een rol spelen bij afbouw (zie afdruk van aanslag en/of van aandachtspunten)");
    if (EigenItem(p, 639) > 0)
        Waarschuw(c, 7,
                  c.Prefix(p) + QStringLiteral("Wereldinkomen wordt bij buitenlander in belastbaar inkomen t.b.v.") + rn +
                      QStringLiteral("de algemene heffingingskorting meegeteld") + rn + afbouw,
                  pad, p);
    if (EigenItem(p, 889) > 0)
        Waarschuw(c, 7,
                  c.Prefix(p) +
                      QStringLiteral("Vrijgesteld buitenlands inkomen wordt meegeteld in verzamelinkomen voor heffingskortingen") +
                      rn + QStringLiteral("en in het belastbaar inkomen voor het PH-deel van de algemene heffingingskorting") +
                      rn + afbouw,
                  pad, p);
    if (EigenItem(p, 710) > 0)
        Waarschuw(c, 7,
                  c.Prefix(p) +
                      QStringLiteral("Wereldinkomen wordt bij buitenlanders meegeteld in verzamelinkomen voor heffingskortingen") +
                      rn + afbouw,
                  pad, p);
}

// Defines eleven rules as lambdas and calls them at the end, in an order that depends on the
// person. Defining a rule has no effect until it is called there. The completeness and doubt tests
// are left to the predicates; this function supplies the text, kind and rubric.
void ControleerLoonEnUitkeringen(TAangifteControle& c, int p)
{
    const QString pre = c.Prefix(p);
    const QString loon = QStringLiteral("0110.00");
    auto w1 = [&] {
        if (ArbeidskortingLoonheffingOntbreekt(p))
            Waarschuw(c, 7, pre + QStringLiteral("Arbeidskorting in loonheffing niet ingevuld"), loon, p);
    };
    auto w2 = [&] {
        if (TwijfelArbeidskorting(p)) Waarschuw(c, 7, pre + QStringLiteral("Arbeidskorting correct ingevuld?"), loon, p);
    };
    auto w3 = [&] {
        if (TwijfelLoonheffing(p)) Waarschuw(c, 7, pre + QStringLiteral("Klopt hoogte loonheffing icm opgegeven loon?"), loon, p);
    };
    auto w4 = [&] {
        if (!RegelsVolledig(p, loon))
            Waarschuw(c, 9,
                      pre + (p == 0 ? QStringLiteral("Regels zijn niet allemaal volledig (d.w.z. Werkgever en Loongegevens) "
                                                     "ingevuld ?")
                                    : QStringLiteral(" Regels zijn niet allemaal volledig (dwz Werkgever en Loon) ingevuld ?")),
                      loon, p);
    };
    auto w5 = [&] {
        // The + binds tighter than the ?:, so the extra line about payments and repayments
        // cancelling out belongs to the partner's text only. Person 0 gets the first string alone.
        if (!RegelsVolledig(p, QStringLiteral("0111.00")))
            Waarschuw(c, 9,
                      pre + (p == 0 ? QStringLiteral("Regels zijn niet allemaal volledig (d.w.z. Uitkerende instantie en "
                                                     "Uitkeringsgegevens) ingevuld ?")
                                    : QStringLiteral(" Regels zijn niet allemaal volledig (dwz Uitkerende instantie en "
                                                     "Uitkering) ingevuld ?") +
                                          QStringLiteral("\r\n") +
                                          QStringLiteral("(indien betaling en terugbetaling elkaar opheffen: vermeld beide "
                                                         "op aparte regel))")),
                      QStringLiteral("0111.00"), p);
    };
    auto w6 = [&] {
        if (ArbeidskortingLagerDanLoonheffing(p))
            Waarschuw(c, 2, pre + QStringLiteral("Arbeidskorting is lager dan bij loonheffing i.v.m. aftopping"),
                      QStringLiteral("\\Aanslagen\\Heffingskortingen"), p,
                      QStringLiteral("Heffingskortingen#ARBEIDSKORTINGHEFF"));
    };
    auto w7 = [&] {
        if (!AfkoopsomLijfrenteCompleet(p))
            Waarschuw(c, 9,
                      pre + QStringLiteral("Afkoopsom lijfrente (0111.10) niet geheel correct ingevuld (mist naam "
                                           "uitkerende instantie?)"),
                      QStringLiteral("0111.10"), p);
    };
    auto w8 = [&] {
        if (!BuitenlandseUitkeringCompleet(p))
            Waarschuw(c, 9,
                      pre + QStringLiteral("Uitkering uit buitenland (0116.00) niet geheel correct ingevuld (mist naam "
                                           "uitkerende instantie?)"),
                      QStringLiteral("0116.00"), p);
    };
    // Read once and shared by the two levensloop rules below; both require it to be positive.
    const int32_t afkoopLevensloop = ItemSectie0(p, 827);
    // Warns only if neither item 92 nor item 41 accounts for the payout as income. With a payout
    // of 10000 and 4000 in item 92 this rule is silent, but the next one can still warn.
    auto w9 = [&] {
        if (afkoopLevensloop > 0 && ib::ChkAdd(ItemSectie0(p, 92), ItemSectie0(p, 41)) == 0)
            Waarschuw(c, 9, pre + QStringLiteral("Afkoop levensloop dient ook als inkomen te worden opgegeven"),
                      QStringLiteral("0105.00"), p);
    };
    // For someone born before 1 January 1960 the payout has to be covered by item 92 alone. With
    // 10000 paid out, 0 in item 92 and 10000 in item 41, the previous rule is satisfied and this
    // one warns.
    auto w10 = [&] {
        if (afkoopLevensloop > 0 && DatumEerder(PersoonVeld(p, kGeboortedatum), QStringLiteral("01011960")) &&
            ItemSectie0(p, 92) < afkoopLevensloop)
            Waarschuw(c, 8, pre + QStringLiteral("61-plusser, dan is afkoop levensloop inkomen uit vroegere arbeid"), loon, p);
    };
    // The limit is exclusive: 40000 passes and 40001 warns. Only the profit total is tested, so
    // the mention of the zelfstandigenaftrek is a question to the user, not a finding.
    auto w11 = [&] {
        const int32_t winst = TotaalWinstPosten(p);
        if (winst > 40000)
            Waarschuw(c, 7,
                      pre + QStringLiteral("Hoog arbeidskinkomen (") + IntNaarTekstPunten(winst, 12) +
                          QStringLiteral(") i.c.m. zelfstandigenaftrek?"),
                      QStringLiteral("0970.00  Ondernemersaftrek"), p);
    };
    // Both branches call the same eleven rules. A new rule has to be added to both, or it will be
    // checked for one person only.
    if (p == 0) {
        w1(); w2(); w3(); w4(); w5(); w6(); w7(); w8(); w9(); w10(); w11();
    } else {
        // The partner's rules run in the order of the partner's screen.
        w1(); w2(); w3(); w4(); w5(); w7(); w8(); w6(); w11(); w9(); w10();
    }
}

// Any non-zero value of item 731 warns, a negative one included, unlike ControleerHogeZvwBijdrage,
// which needs a positive amount.
void ControleerZvwTeHoog(TAangifteControle& c, int p)
{
    if (ItemSectie0(p, 731) != 0)
        Waarschuw(c, 2, c.Prefix(p) + QStringLiteral("Te veel zvw-bijdrage afgedragen?"), QStringLiteral("\\Aanslagen\\Zvw (2)"),
                  p);
}

// Checks whether the answers on insurance liability agree with the amounts and periods entered.
// The tests do not stop at the first hit, so one person can collect several warnings.
void ControleerPremieplicht(TAangifteControle& c, int p)
{
    const QString pre = c.Prefix(p);
    const QString pad = QStringLiteral("4000.00");
    const int k = c.K(p);
    // Going by the messages, 2 means liable for part of the year in both codes. For the Zvw code 1
    // means not liable, and for the AOW code 0 means liable.
    const int32_t aowPlicht = ItemSectie0(p, 683);
    const int32_t zvwPlicht = ItemSectie0(p, 684);
    if (EigenItem(p, 608) > 0 && EigenItem(p, 51) == 0)
        Waarschuw(c, k,
                  pre + QStringLiteral("Vrijgesteld inkomen met premieplicht vereist vrijgesteld inkomen bij internationale "
                                       "organisatie "),
                  pad, p);
    const QString vermindering =
        pre + QStringLiteral("Vermindering premie-inkomen alleen intikken bij DEEL-van-jaar premieplicht");
    // With IsCBiljet set, a reduction in item 680 is accepted only if the AOW code is 2; otherwise
    // a 2 in either code is enough. For a reduction of 5000 with AOW code 0 and Zvw code 2, the
    // first branch warns and the second does not.
    if (RekenToestand().IsCBiljet[p]) {
        if (aowPlicht == 0 && EigenItem(p, 688) == 0)
            Waarschuw(c, 8, pre + QStringLiteral("Geen premie-inkomen maar wel premieplicht?!"), pad, p);
        if (ItemSectie0(p, 680) != 0 && aowPlicht != 2) Waarschuw(c, k, vermindering, pad, p);
    } else if (ItemSectie0(p, 680) != 0 && zvwPlicht != 2 && aowPlicht != 2) {
        Waarschuw(c, k, vermindering, pad, p);
    }
    // The Zvw reduction depends on the Zvw code alone, whichever branch was taken above.
    if (ItemSectie0(p, 717) != 0 && zvwPlicht != 2)
        Waarschuw(c, k, pre + QStringLiteral("Vermindering Zvw-inkomen alleen intikken bij DEEL-van-jaar premieplicht Zvw"),
                  pad, p);
    // Shared by both codes, so a person with two part-year liabilities and no periods gets the
    // same text twice.
    const QString periode = pre + QStringLiteral("Periode  verzekeringsplicht nog niet ingevuld");
    if (zvwPlicht == 2 && PersoonVeld(p, kPremieplichtZvw).isEmpty()) Waarschuw(c, k, periode, pad, p);
    if (aowPlicht == 2 && PersoonVeld(p, kPremieplichtVolksverzekeringen).isEmpty()) Waarschuw(c, k, periode, pad, p);
    // Uses the same bound of 63 as ControleerOuderenkorting; a change to one should be matched in
    // the other.
    if (aowPlicht != 0 && AOWLeeftijdWaarde(p) > 63)
        Waarschuw(c, 7, pre + QStringLiteral("De vraag over AOW/Anw-plicht ziet niet op AOW-gerechtigden"), pad, p);
    if (zvwPlicht == 1 && ItemSectie0(p, 722) > 0)
        Waarschuw(c, 8, pre + QStringLiteral("Niet premieplichtig voor Zvw, wel Zvw-bijdrage in rubriek 0111.00 ingevuld?"),
                  pad, p);
}

// ControleerJongsteKind takes no person index and therefore uses the plain registration; the
// others take one and need the per-person variant. The group decides where a rule belongs in the
// check, so a new rule must be given the right one as well as the right variant.
void RegistreerInkomensControles()
{
    RegistreerControleRegel(TControleGroep::JongsteKind, &ControleerJongsteKind);
    RegistreerPersoonsControleRegel(TControleGroep::Persoon, &ControleerRevisierenteEnNegatieveTotalen);
    RegistreerPersoonsControleRegel(TControleGroep::TipsEnKortingen, &ControleerFooien);
    RegistreerPersoonsControleRegel(TControleGroep::TipsEnKortingen, &ControleerCombinatiekorting);
    RegistreerPersoonsControleRegel(TControleGroep::TipsEnKortingen, &ControleerOuderenkorting);
    RegistreerPersoonsControleRegel(TControleGroep::TipsEnKortingen, &ControleerWereldinkomenInBelastbaar);
    RegistreerPersoonsControleRegel(TControleGroep::LoonEnUitkeringen, &ControleerLoonEnUitkeringen);
}
