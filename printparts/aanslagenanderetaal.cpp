/*
 * Prints the assessment sections in English or German from stored calculation results: taxable
 * income of the three boxes, tax and premiums, levy rebates, the healthcare contribution, the
 * total and the care allowance. SchrijfAanslagenIn fixes the person and the calculation section,
 * then hands both with the language to the section routines, which choose label, column and
 * sometimes item by language. Amounts are read as numbered items, and hardly anything is computed
 * beyond sign changes and small sums. The order of the calls is the order of the lines, and a
 * section that prints ends with LeegRegelBuffer before the next one starts.
 */
#include "printparts/aanslagenanderetaal.h"

#include "calc/fiscal/fiscaleparameters.h"
#include "calc/rekenvariabelen.h"
#include "calc/steps/belastingperbox.h"
#include "foundation/checkedint.h"
#include "foundation/cp1252.h"
#include "foundation/getallen.h"
#include "print/afdrukonderdelen.h"
#include "print/afdrukregels.h"
#include "print/blokbuffer.h"
#include "printparts/aanslagen.h"
#include "printparts/belastingenpremie.h"
#include "printparts/box3aanslag.h"
#include "printparts/taalmodus.h"
#include "printparts/winstposten.h"
#include "printparts/zvwtoeslagen.h"
#include "returndoc/persoonrecords.h"

#include <QString>

#include <algorithm>

namespace {

// The three amount columns lie 12 positions apart. Details that are added up first usually stand
// in kBinnen and their total in kBuiten, so that the outer column reads as one running sum;
// kKolom2 takes side figures one step further in.
constexpr int kKolom2 = 43;
constexpr int kBinnen = 55;
constexpr int kBuiten = 67;

// An offset, to be added to pr::EerstePersoonAntwoord before the answer is looked up.
constexpr int kAntwZorgtoeslag = 47;  // the declarant's answer on the health-care allowance
// Both comparisons with this limit are strict: an amount of exactly 105,735 counts neither as
// below nor as above it.
constexpr int32_t kGrensArbeidskorting = 105735;
constexpr int kKeuzeZorgtoeslagGevraagd = 11004;  // "j": the allowance was applied for

// The tests in this unit compare with Engels, and what is not Engels takes the German branch. A
// third value would therefore print German text until those tests are extended.
enum class TTaal : uint8_t { Engels, Duits };

// The English or the German text (UTF-8) as print text.
QByteArray Tx(TTaal taal, const char* engels, const char* duits)
{
    // The literals are UTF-8, where ü or ß takes two bytes; decoding them first and then
    // converting to code page 1252 gives one byte per character. Labels in pure ASCII are the same
    // in both encodings, which is why some calls pass a bare literal.
    return ib::NaarCp1252(QString::fromUtf8(taal == TTaal::Engels ? engels : duits));
}

// Negates, and does not take a minimum. The widening comes before the sign change, because
// -2,147,483,648 has no positive counterpart in 32 bits. It is used for items stored as positive
// amounts that lower the sum they are printed in.
int64_t Min(int32_t x) { return -static_cast<int64_t>(x); }

// The result goes into running text, such as a label between brackets, so padding from the field
// width of 10 has to be trimmed off.
QString MetPunten(int32_t bedrag) { return IntNaarTekstPunten(bedrag, 10).trimmed(); }

// A negative balance is money the person gets back, so -250 is printed as 250 under the given
// label and closed with a total rule. Zero or a positive balance leaves no line and no rule.
void SchrijfTerugTeOntvangenIn(const QByteArray& label, int32_t bedrag)
{
    if (bedrag >= 0) return;
    SchrijfLabelBedrag(label, kBinnen, Min(bedrag));
    SchrijfTotaalStreep(kBinnen);
}

// Goes through the two public routines at the end of the unit, so that the refund label of each
// language is kept in one place.
void TerugTeOntvangen(TTaal taal, int32_t bedrag)
{
    if (taal == TTaal::Engels)
        SchrijfTerugTeOntvangenEngels(bedrag);
    else
        SchrijfTerugTeOntvangenDuits(bedrag);
}

// Works down one running balance in the outer column to item 430. The deduction blocks open with
// the balance so far, then show what comes off and a minus rule; when the deduction is zero, the
// block disappears together with its opening balance. The balances are stored items and are not
// recomputed here, so a changed row does not change the sum below it.
void SchrijfBox1(TTaal taal, int s, int p)
{
    // Section and person are captured by value, so the lines below need to name just the item
    // number.
    const auto item = [s, p](int n) { return Item(s, p, n); };
    const auto t = [taal](const char* en, const char* de) { return Tx(taal, en, de); };
    const bool engels = taal == TTaal::Engels;

    SchrijfHoofdKop(t("Taxable income box 1", "Einkommen Box 1"));
    // A person with item 8 or with profit entries gets the profit line even when the profit is 0,
    // then in the nihil form. For others a zero profit leaves no line.
    if (item(8) != 0 || HeeftWinstposten(p))
        SchrijfLabelBedragOfNihil(t("Profit from business activities", "Gewinn aus Unternehmen"), kBuiten, item(11));
    else
        SchrijfLabelBedragNietNul(t("Profit from business activities", "Gewinn aus Unternehmen"), kBuiten, item(11));
    SchrijfLabelBedragNietNul(t("Wages or statutory sick pay", "Lohn"), kBuiten, item(41));
    SchrijfLabelBedragNietNul(t("Tips, stockoptions and other types of income", "Trinkgelder und dergleichen"),
                              kBuiten, item(43));
    // The German row prints item 42 where the English one prints item 92.
    SchrijfLabelBedragNietNul(t("State pension, private pension and other benefits", "Renten und dergleichen"),
                              kBuiten, item(engels ? 92 : 42));
    if (engels) SchrijfLabelBedragNietNul("Lump sum payment annuity", kBuiten, item(94));
    SchrijfLabelBedragNietNul(
        t("Foreign income", "Ausländische Einkünfte aus einem gegenwärtigen Arbeitsverhältnis"), kBuiten, item(45));
    SchrijfLabelBedragNietNul(
        t("Foreign pension or social security benefits", "Ausländische Einkünfte aus einem früheren Arbeitsverhältnis"),
        kBuiten, item(46));
    SchrijfLabelBedragNietNul(t("Income from other activities", "Einkünfte aus sonstigen Tätigkeiten"), kBuiten,
                              item(61));
    SchrijfLabelBedragNietNul(
        t("Income from making assets available", "Einkünfte aus der Rentabilisierung von Vermögenswerten"), kBuiten,
        item(62));
    SchrijfLabelBedragNietNul(
        t("Income from alimony", "Bezogene Unterhaltszahlungen und diesbezügliche Rückkaufsummen"), kBuiten, item(90));
    SchrijfLabelBedragNietNul(t("Periodical benefits", "Einkünfte aus regelmäßigen Leistungen "), kBuiten, item(86));
    SchrijfLabelBedragNietNul(t("Other income", "Sonstige Einkünfte"), kBuiten, item(106));
    SchrijfLabelBedragNietNul(
        t("Negative person-related tax deduction", "Zurückerhaltene Beiträge und dergleichen"), kBuiten, item(101));
    SchrijfLabelBedragNietNul(
        t("Negative expenses for income provisions", "Negativer personengebundener Abzug"), kBuiten, item(102));
    // The test is on non-zero and not on positive, so a negative sum gets its rule as well.
    PlusStreepAls(kBuiten, item(107));

    // Items 55 and 116 stand in the inner column and their total, item 108, beside them in the
    // outer one. With 500 and 2,500 the outer column shows 3,000 below the personal income. The
    // balance under the minus rule is left to the next block that opens, with item 109, 421, 427
    // or 423, or else to the closing item 430.
    if (item(108) != 0) {
        SchrijfLabelBedragOfNihil(t("Personal income", "Gesamteinkünfte"), kBuiten, item(107));
        SchrijfLabelBedragNietNul(
            t("Travel deduction public transport", "Fahrtkostenabzug für öffentliche Verkehrsmittel"), kBinnen,
            item(55));
        SchrijfLabelBedragNietNul(t("Expenses for income provisions", "Aufwendungen Vorsorgeleistungen"), kBinnen,
                                  item(116));
        SchrijfPlusStreep(kBinnen);
        SchrijfLabelBedrag(t("Total deduction personal items", "Abzugsposten"), kBuiten, item(108));
        SchrijfMinStreep(kBuiten);
    }
    // Item 139 is passed with its own sign and item 148 negated, so that one plus rule closes
    // both. A balance of 37,000 with -5,000 from the home and 1,000 in item 148 leads to 31,000.
    if (item(139) != 0) {
        SchrijfLabelBedragNietNul(t("Balance personal items", "Saldo"), kBuiten, item(109));
        SchrijfLabelBedrag(
            t("Income from home ownership", "Saldo Einkünfte und Abzugsposten von Wohneigentum"), kBuiten, item(139));
        if (engels) {
            // The English label takes two lines and VoegRegelToe adds its line without looking at
            // an amount, so the zero test has to enclose both. The German label fits on one line
            // and leaves that test to the call.
            if (item(148) != 0) {
                VoegRegelToe("Deduction due to a non existing or relatively small debt");
                SchrijfLabelBedrag("relating to home ownership", kBuiten, Min(item(148)));
            }
        } else {
            SchrijfLabelBedragNietNul(t("", "Abzug wegen keiner oder geringer Schulden zur Finanzierung"), kBuiten,
                                      Min(item(148)));
        }
        SchrijfPlusStreep(kBuiten);
    }
    // Item 424 is the total of the person-related deductions in the inner column. The opening
    // balance is item 421, before these deductions, and the remark in brackets is an English line
    // without an amount.
    if (item(424) != 0) {
        SchrijfLabelBedragOfNihil(
            t("Income from employment and home ownership ", "Einkommen aus Arbeit und Wohnung"), kBuiten, item(421));
        if (engels) VoegRegelToe("(before person-related deductions)");
        SchrijfLabelBedragNietNul(t("Alimony and other maintenance", "Unterhaltszahlungen und dergleichen"), kBinnen,
                                  item(397));
        SchrijfLabelBedragNietNul(t("Specific medical expenses", "Krankheitskosten"), kBinnen, item(363));
        SchrijfLabelBedragNietNul(
            t("Expenses for temporary stay at home disabled persons", "Wochenendbesuche von Schwerbehinderten"),
            kBinnen, item(338));
        SchrijfLabelBedragNietNul(
            t("Study costs/educational expenses", "Ausbildungskosten/Ausbildungsaufwendungen"), kBinnen, item(384));
        SchrijfLabelBedragNietNul(t("Donations to charity organizations", "Spenden"), kBinnen, item(392));
        // Here it is the German label that takes two lines and needs the zero test around both;
        // the English row relies on the call for that.
        if (engels) {
            SchrijfLabelBedragNietNul("Remaining part of person-related deductions last year", kBinnen, item(399));
        } else if (item(399) != 0) {
            VoegRegelToe(t("", "Restbetrag des personengebundenen "));
            SchrijfLabelBedrag("Abzuges voriger Jahre", kBinnen, item(399));
        }
        SchrijfPlusStreep(kBinnen);
        SchrijfLabelBedrag(t("Total of person-related deductions", "Personengebundene Abzugsposten"), kBuiten,
                           item(424));
        SchrijfMinStreep(kBuiten);
    }
    // What box 1 could not absorb stands in the inner column, outside the running sum. The same
    // item 426 comes back as the deduction in box 3, and what is left there, item 442, as the
    // deduction in box 2.
    SchrijfLabelBedragNietNul(
        t("Remaining person-related deductions", "Restbetrag des personengebundenen Abzuges"), kBinnen, item(426));
    // The opening balance, item 427, has an empty label: the amount alone carries the column on to
    // the exempt income that is subtracted from it.
    if (item(524) != 0) {
        SchrijfLabelBedragOfNihil({}, kBuiten, item(427));
        SchrijfLabelBedrag(t("Exempt income", "Nicht an zu geben"), kBuiten, item(524));
        SchrijfMinStreep(kBuiten);
    }
    if (item(401) != 0) {
        if (engels)
            SchrijfLabelBedrag("Income from employment and home ownership", kBuiten, item(423));
        else
            SchrijfLabelBedragOfNihil(t("", "Gesamteinkünfte aus Arbeit und Wohnung"), kBuiten, item(423));
        SchrijfLabelBedrag(t("Losses carried forward", "Verrechenbare Verluste"), kBuiten, item(401));
        SchrijfMinStreep(kBuiten);
    }
    // Box 1 has no early return, so this closing line is printed even for a person without income,
    // as a nihil.
    SchrijfLabelBedragOfNihil(t("Box 1: your taxable income from employment and home ownership",
                                "Box 1: Steuerpflichtiges Einkommen aus Arbeit und Wohnung"),
                              kBuiten, item(430));
    SchrijfTotaalStreep(kBuiten);
    LeegRegelBuffer();
}

// Nothing is printed, not even the heading, when item 193 is zero. Otherwise the income is lowered
// in up to two blocks, first by the leftover person-related deductions and then by exempt income
// and losses, down to item 439.
void SchrijfBox2(TTaal taal, int s, int p)
{
    const auto item = [s, p](int n) { return Item(s, p, n); };
    const auto t = [taal](const char* en, const char* de) { return Tx(taal, en, de); };
    if (item(193) == 0) return;
    SchrijfHoofdKop(t("Taxable income from a substantial interest in a company (box 2)",
                      "Steuerpflichtiges Einkommen aus wesentlicher Beteiligung (box 2)"));
    // Item 442 is what remains after box 3, although box 3 is printed after this section. The
    // order on paper thus differs from the order in which the deduction is used up.
    if (item(442) != 0) {
        SchrijfLabelBedrag(t("Income from a substantial interest", "Einkommen aus wesentlicher Beteiligung"), kBuiten,
                           item(193));
        SchrijfLabelBedrag(t("Remaining part of person-related deductions",
                             "Personengebundener Abzug, sofern nicht bei Box 3 abgezogen"),
                           kBuiten, item(442));
        SchrijfMinStreep(kBuiten);
    }
    // These parts test item 196 where the Dutch part tests item 195.
    if (ib::ChkAdd(item(196), item(525)) != 0) {
        // Item 435 is the opening balance of this block and is printed even at zero, whereas the
        // exempt income and the losses each drop out at zero.
        SchrijfLabelBedrag(t("Income from a substantial interest", "Einkommen aus wesentlicher Beteiligung"), kBuiten,
                           item(435));
        SchrijfLabelBedragNietNul(t("Exempt income", "Nicht an zu geben"), kBuiten, item(525));
        SchrijfLabelBedragNietNul(
            t("Losses carried forward relating to a substantial interest", "Verrechenbare Verluste"), kBuiten,
            item(195));
        SchrijfMinStreep(kBuiten);
    }
    SchrijfLabelBedrag(t("Box 2: your taxable income from a substantial interest",
                         "Box 2: Steuerpflichtiges Einkommen aus wesentlicher Beteiligung"),
                       kBuiten, item(439));
    SchrijfTotaalStreep(kBuiten);
    LeegRegelBuffer();
}

// Returns without output when item 280 is zero, so the remainder in item 442 is shown here only
// for someone with box 3 income.
void SchrijfBox3(TTaal taal, int s, int p)
{
    const auto item = [s, p](int n) { return Item(s, p, n); };
    const auto t = [taal](const char* en, const char* de) { return Tx(taal, en, de); };
    if (item(280) == 0) return;
    SchrijfHoofdKop(t("Taxable income from savings and investments (box 3)",
                      "Steuerpflichtiges Einkommen aus Spar- und Anlageaktivitäten (box 3)"));
    // Takes over the part that box 1 left, item 426. Without such a remainder the opening line and
    // the minus rule are dropped, and the section goes from its heading straight to the taxable
    // income.
    if (item(426) != 0) {
        SchrijfLabelBedrag(
            t("Income from savings and investments", "Vorteil aus Spar- und Anlageaktivitäten"), kBuiten, item(280));
        SchrijfLabelBedrag(t("Remaining part of person-related deductions",
                             "Personengebundener Abzug, sofern nicht bei Box 1 abgezogen"),
                           kBuiten, item(426));
        SchrijfMinStreep(kBuiten);
    }
    if (taal == TTaal::Engels)
        SchrijfLabelBedragOfNihil("Box 3: your taxable income from savings and investments", kBuiten, item(443));
    else
        SchrijfLabelBedrag(t("", "Box 3: Steuerpflichtiges Einkommen aus Spar- und Anlageaktivitäten"), kBuiten,
                           item(443));
    SchrijfTotaalStreep(kBuiten);
    // Printed below the total rule and in the inner column, because this remainder is information
    // for box 2 and no part of the box 3 sum.
    SchrijfLabelBedragNietNul(
        t("Remaining part of person-related deductions", "Restbetrag des personengebundenen Abzuges"), kBinnen,
        item(442));
    LeegRegelBuffer();
}

// The tax step up to the balance, with the same values for both languages.
void SchrijfBelastingEnPremieIn(TTaal taal, int s, int p)
{
    const auto item = [s, p](int n) { return Item(s, p, n); };
    const auto t = [taal](const char* en, const char* de) { return Tx(taal, en, de); };
    // Same choice as t, for labels put together at run time with a rate or an amount. Both texts
    // are built before one is chosen, so the calls inside them run for either language.
    const auto tq = [taal](const QString& en, const QString& de) {
        return ib::NaarCp1252(taal == TTaal::Engels ? en : de);
    };
    const bool engels = taal == TTaal::Engels;

    SchrijfHoofdKop(t("Personal income tax and national social security premiums due 2021",
                      "Steuer und Sozialversicherungsbeiträge 2021"));
    // For the bracket rates the label supplies the percent sign, whereas the box 2 and box 3
    // labels close the bracket right after the rate text. Keep that difference in mind when moving
    // a rate text to another label.
    const QByteArray schijf1 =
        tq(QStringLiteral("Income first bracket and income tax due (") + TekstTariefSchijf1() + QStringLiteral("%)"),
           QStringLiteral("Einkommen und Steuer erster Klasse (") + TekstTariefSchijf1() + QStringLiteral("%)"));
    // The first bracket is printed even at zero, with the nihil form in English. The higher
    // brackets drop out at zero, so a low income shows one bracket line.
    if (engels)
        SchrijfLabel2BedragenOfNihil(schijf1, kBinnen, item(641), item(645));
    else
        SchrijfLabel2Bedragen(schijf1, kBinnen, item(641), item(645));
    SchrijfLabel2BedragenNietNul(
        tq(QStringLiteral("Income second bracket and income tax due (") + TekstTariefSchijf2() + QStringLiteral("%)"),
           QStringLiteral("Einkommen und Steuer zweiter Klasse  (") + TekstTariefSchijf2() + QStringLiteral("%)")),
        kBinnen, item(642), item(646));
    SchrijfLabel2BedragenNietNul(
        tq(QStringLiteral("Income third bracket and income tax due (") + TekstTariefSchijf3() + QStringLiteral("%)"),
           QStringLiteral("Einkommen und Steuer dritter Klasse  (") + TekstTariefSchijf3() + QStringLiteral("%)")),
        kBinnen, item(643), item(647));
    SchrijfLabel2BedragenNietNul(
        t("Special rate pay out lump sum annuity", "Special Steuer Klasse Annuitäten"), kBinnen, item(595), item(596));
    SchrijfLabelBedragNietNul(
        t("Rate adjustment applied deductions", "Steuereinstellung Abzugsposten Wohneigentum usw."), kBuiten,
        item(629));
    SchrijfLabelBedragOfNihil(t("National social security premiums", "Sozialversicherungsbeiträge"), kBuiten,
                              item(603));
    // From here the reliefs are stored as positive amounts and printed negated, which lets the
    // plus rule below close taxes and reliefs together: a relief of 300 enters the column as -300.
    SchrijfLabelBedragNietNul(t("Due to loss from ending substantial interest",
                                "Steuerermäßigung ablaufender wesentliche Beteiligung"),
                              kBuiten, Min(item(606)));
    SchrijfLabelBedragNietNul(t("Double tax relief", "Steuerermäßigung um Doppelbesteuerung zu vermeiden"), kBuiten,
                              Min(item(546)));
    // Both labels are kept in variables because they return for other boxes: the first for items
    // 558 and 560, the second for items 550, 551 and 552. The current-year row of box 2, item 559,
    // has a label of its own.
    const QByteArray bronbelasting =
        t("Deduction foreign withholding tax", "Steuerermäßigung wegen ausländische Einhaltung");
    const QByteArray bronbelastingVorig = t("Deduction foreign withholding tax previous year",
                                            "Steuerermäßigung wegen ausländische Einhaltung vorigen Jahres");
    SchrijfLabelBedragNietNul(bronbelasting, kBuiten, Min(item(558)));
    SchrijfLabelBedragNietNul(bronbelastingVorig, kBuiten, Min(item(550)));
    SchrijfLabelBedragNietNul(
        t("Correction because of application other rate", "Correction wegen niedriger Steuersatz"), kBuiten,
        Min(item(509)));
    SchrijfPlusStreep(kBuiten);
    const QByteArray totaalBox1 = t("Total personal income tax/national social security premiums",
                                    "Steuer und Sozialversicherungsbeiträge über box 1 Einkommen");
    if (engels)
        SchrijfLabelBedragOfNihil(totaalBox1, kBuiten, item(607));
    else
        SchrijfLabelBedrag(totaalBox1, kBuiten, item(607));
    SchrijfLabel2BedragenNietNul(
        t("Income box 2 with special rate", "Einkommen box 2 mit niedriger Steuersatz"), kBinnen, item(519), item(521));
    SchrijfLabel2BedragenNietNul(
        tq(QStringLiteral("Income and personal income tax due box 2 (") + TekstTariefBox2() + QStringLiteral(")"),
           QStringLiteral("Einkommen und Steuer Box 2")),
        kBinnen, item(611), item(612));
    SchrijfLabelBedragNietNul(t("Double tax relief box 2", "Steuerermäßigung wegen ausländische Einhaltung"), kBuiten,
                              Min(item(559)));
    SchrijfLabelBedragNietNul(bronbelastingVorig, kBuiten, Min(item(551)));
    SchrijfLabel2BedragenNietNul(
        tq(QStringLiteral("Income and personal income tax due box 3 (") + TekstTariefBox3() + QStringLiteral(")"),
           QStringLiteral("Einkommen und Steuer Box 3")),
        kBinnen, item(443), item(621));
    SchrijfLabelBedragNietNul(
        t("Double tax relief foreign real estate", "Steuerermäßigung um Doppelbesteuerung zu vermeiden"), kBuiten,
        Min(item(548)));
    SchrijfLabelBedragNietNul(bronbelasting, kBuiten, Min(item(560)));
    SchrijfLabelBedragNietNul(bronbelastingVorig, kBuiten, Min(item(552)));
    // Set outside the condition below because the balance after the levy rebates uses the same
    // text again.
    const QByteArray verschuldigd =
        t("Personal income tax and national social security premiums due", "Steuer und Sozialversicherungsbeiträge");
    // The joint total appears when box 2 or box 3 adds tax. Without it, the total of box 1 above
    // is the last amount before the levy rebates. ChkAdd makes the sum a checked addition.
    if (ib::ChkAdd(item(612), item(621)) != 0) {
        SchrijfPlusStreep(kBuiten);
        SchrijfLabelBedragOfNihil(verschuldigd, kBuiten, item(625));
    }
    LeegRegelBuffer();

    // The levy rebates and the balance; unlike the Dutch part they are not
    // repeated on the next page when they do not fit.
    const QString w = item(430) != item(637)
                          ? (engels ? QStringLiteral(" (laborincome € ") : QStringLiteral(" (Arbeitseinkommen € ")) +
                                MetPunten(item(637)) + QStringLiteral(")")
                          : QString();
    // The labour income is named in the label when it differs from the box 1 income. With item 430
    // at 30,000 and item 637 at 32,500 the English label ends in "(laborincome € 32.500)"; with
    // equal amounts it stays bare. The suffix is joined before the conversion, so that the euro
    // sign is converted too.
    const QByteArray arbeid = tq(QStringLiteral("Labor levy rebate") + w, QStringLiteral("Arbeitsermäßigung") + w);
    SchrijfLabelBedrag(t("General levy rebate", "Allgemeine Abgabenermäßigung"), kBinnen, item(481));
    // A rebate of zero normally leaves no line. It is printed as 0 when the labour income passes
    // the limit while the box 1 income stays below it, for instance 110,000 against 100,000, since
    // the box 1 figure alone would not explain the missing rebate.
    if (item(482) == 0 && item(430) < kGrensArbeidskorting && item(637) > kGrensArbeidskorting)
        SchrijfLabelBedrag(arbeid, kBinnen, 0);
    else
        SchrijfLabelBedragNietNul(arbeid, kBinnen, item(482));
    SchrijfLabelBedragNietNul(t("Income-related combined levy rebate", "Kombinationsermäßigung"), kBinnen, item(484));
    SchrijfLabelBedragNietNul(t("Old age levy rebate", "Seniorenermäßigung"), kBinnen, item(488));
    SchrijfLabelBedragNietNul(t("Single old age levy rebate", "Ermäßigung für alleinstehende Senioren"), kBinnen,
                              item(489));
    SchrijfLabelBedragNietNul(t("Life-course savings scheme levy rebate", "Lebenslaufurlaubsermäßigung"), kBinnen,
                              item(491));
    SchrijfLabelBedragNietNul(t("Young disabled levy rebate", "Ermäßigung für junge Behinderte"), kBinnen,
                              item(490));
    SchrijfLabelBedragNietNul(
        t("Levy rebate for green investments", "Ermäßigung Investitionen grüne Kapitalanlagen"), kBinnen, item(493));
    // Negated because it takes back the part of the rebates that exceeds the tax, so the plus rule
    // below leads to item 503.
    SchrijfLabelBedragNietNul(t("Limitation to tax due", "Limitation auf gesamter Steuer"), kBinnen, Min(item(502)));
    SchrijfPlusStreep(kBinnen);
    SchrijfLabelBedragOfNihil(t("Total amount of levy rebates", "Abgabenermäßigungen"), kBuiten, item(503));
    SchrijfMinStreep(kBuiten);
    // First half of a label of two lines; the amount stands on the second line, so this one is
    // added without a figure.
    VoegRegelToe(verschuldigd);
    SchrijfLabelBedragOfNihil(t("after levy rebates", "nach Abgabenermäßigungen"), kBuiten, item(505));
    const QByteArray saldo = t("Balance", "Saldo");
    // Two successive balances are compared, and the step with its new balance is printed only when
    // they differ. Otherwise item 505 simply remains the last balance shown.
    if (item(505) != item(626)) {
        SchrijfLabelBedragNietNul(t("Increase of general levy rebate because of income partner",
                                    "Abgabenermäßigungen durch Einkommen steuerlicher Partner"),
                                  kBuiten, item(507));
        SchrijfMinStreep(kBuiten);
        SchrijfLabelBedrag(saldo, kBuiten, item(626));
    }
    // Taxes already withheld are listed in the inner column, totalled in item 580 and subtracted.
    // The balance in item 587 may become negative, which means a refund.
    if (item(580) != 0) {
        SchrijfLabelBedragNietNul(
            t("Deduction general compensation regulation with Belgium", "Korrektur Regulirung mit Belgien"), kBinnen,
            item(779));
        SchrijfLabelBedragNietNul(
            t("Special compensation regulation with Belgium", "Specielle Compensation Regulirung mit Belgien"),
            kBinnen, item(784));
        SchrijfLabelBedragNietNul(
            t("Deduction general compensation regulation with Germany", "Korrektur Regulirung mit Deutchland"),
            kBinnen, item(841));
        SchrijfLabelBedragNietNul(t("Correction treaty change Germany", "Korrektur vertragsänderung Deutchland"),
                                  kBinnen, item(325));
        SchrijfLabelBedragNietNul(t("Payroll tax and national security premiums withheld", "Einbehaltene Lohnabgaben"),
                                  kBinnen, item(581));
        SchrijfLabelBedragNietNul(t("Dividend withholding tax", "Zu verrechnende Dividendensteuer"), kBinnen,
                                  item(584));
        SchrijfPlusStreep(kBinnen);
        SchrijfLabelBedrag(t("Total of tax and national security premiums withheld",
                             "Gesamtbetrag einbehaltene Steuer und Sozialversicherungsbeiträge"),
                           kBuiten, item(580));
        SchrijfMinStreep(kBuiten);
        SchrijfLabelBedrag(saldo, kBuiten, item(587));
    }
    // A provisional refund was already paid out, so it is added back: a balance of -1,200 with 800
    // received leaves -400 still to be refunded.
    if (item(653) != 0) {
        SchrijfLabelBedrag(t("Provisional refund", "Vorläufiger Steuerzurückgabe"), kBuiten, item(653));
        SchrijfPlusStreep(kBuiten);
        SchrijfLabelBedrag(saldo, kBuiten, item(656));
    }
    // Printed when the rule for non-obligatory assessments changes the balance, also when it
    // brings the amount down to 0, because this call has no zero test.
    if (item(657) != item(656)) {
        SchrijfTotaalStreep(kBuiten);
        VoegLegeRegelToe();
        SchrijfLabelBedrag(t("Due because of non-obligatory assessment", "Auf grund Einforderungsregulierung"),
                           kBuiten, item(657));
    }
    // Interest raises the balance and tax already paid lowers it: 1,000 due with 600 paid and no
    // interest gives 400. When items 657 and 660 are equal, both rows and the new balance are left
    // out.
    if (item(660) != item(657)) {
        SchrijfLabelBedragNietNul(t("Revision interest to be paid", "Revisionszinsen"), kBuiten, item(798));
        SchrijfLabelBedragNietNul(t("Tax paid on provisional assessment", "Vorläufiger Steuerbescheid"), kBuiten,
                                  Min(item(652)));
        SchrijfPlusStreep(kBuiten);
        SchrijfLabelBedrag(saldo, kBuiten, item(660));
    }
    // The last balance is closed before the refund line, which repeats a negative item 660 as a
    // positive amount with a rule of its own.
    SchrijfTotaalStreep(kBuiten);
    TerugTeOntvangen(taal, item(660));
    LeegRegelBuffer();
}

// The rate adjustment of base-reducing items, shorter than the Dutch one.
void SchrijfTariefsaanpassingEngels(int s, int p)
{
    const auto item = [s, p](int n) { return Item(s, p, n); };
    // The tax step prints item 629 when it is not zero, but this explanation requires it to be
    // positive.
    if (item(629) <= 0) return;
    SchrijfHoofdKop("Rate adaptation applied deductions");
    // Block 2 holds the undivided home costs. When the person's share differs from it, the full
    // amount goes to kKolom2, outside the sum, and the share to kBinnen: of 9,000 with 6,000
    // allocated, only the 6,000 counts in A. Equal amounts, or a section other than 1, give the
    // single line.
    if (item(138) > 0 && s == 1 && item(138) != Item(s, 2, 138)) {
        SchrijfLabelBedrag("Costs with respect to home ownership", kKolom2, Item(s, 2, 138));
        SchrijfLabelBedrag("Costs with respect to home ownership allocated to you", kBinnen, item(138));
    } else if (item(138) > 0) {
        SchrijfLabelBedrag("Costs with respect to home ownership", kBinnen, item(138));
    }
    SchrijfLabelBedragNietNul("Tax facility for self-employed persons", kBinnen, item(29));
    // A negative value is cut off at 0 and the line then drops out, so -500 neither appears nor
    // lowers the total shown. The next row follows the same rule.
    SchrijfLabelBedragNietNul("Profit exemption small or medium sized companies", kBinnen, std::max(item(30), 0));
    SchrijfLabelBedragNietNul("Exemption proceeds from making assets", kBinnen, std::max(item(60), 0));
    SchrijfLabelBedragNietNul("Person-related deductions", kBinnen, item(425));
    SchrijfPlusStreep(kBinnen);
    // A is the sum of the deductions above, and B is the part of the box 1 income above the
    // threshold. With A at 12,000, an income of 80,000 and a threshold of 70,000, B is 10,000, C
    // becomes 10,000, and the rate is applied to C.
    SchrijfLabelBedrag("A Total applied deductions", kBinnen, item(628));
    SchrijfLabelBedrag("Taxable income box 1", kBinnen, item(430));
    // Negated, so that the income and the threshold can be closed with a plus rule and still give
    // the difference B.
    SchrijfLabelBedrag("Threshold above which applicable", kBinnen, Min(item(630)));
    SchrijfPlusStreep(kBinnen);
    SchrijfLabelBedrag("B Max amount for rate adaptation", kBinnen, item(631));
    VoegLegeRegelToe();
    SchrijfLabelBedrag("C The lower of the two (A and B)", kBinnen, item(622));
    SchrijfLabelBedrag(ib::NaarCp1252(QStringLiteral("Rate adaptation for applied deductions (C x ") +
                                      TekstTariefsaanpassing() + QStringLiteral(")")),
                       kBuiten, item(629));
    SchrijfTotaalStreep(kBuiten);
    LeegRegelBuffer();
}

// The premium income of a person with a deviating insurance period, under
// the condition of the Dutch section.
void SchrijfPremieplichtEngels(int s, int p)
{
    const auto item = [s, p](int n) { return Item(s, p, n); };
    // The periods belong to the person and not to a calculation section: p selects them, while the
    // items also depend on s.
    const TPremiePeriodeRecord& periode = RekenGegevens().Zij.PremiePeriodes[p];
    const int32_t d1 = periode.Dagen1, d2 = periode.Dagen2, d3 = periode.DagenVoorAOW, d4 = periode.DagenDekking;
    // The value 1 in item 683 ends the section before the conditions below are looked at, so not
    // even a correction or a partial period makes it print.
    if (item(683) == 1) return;
    // True for a period with the duty for part of the days: 120 of 360 days counts, while 0 or the
    // full 360 does not. It both helps to open the section and decides on the extra line with
    // those days.
    const bool aowDeel = d3 > 0 && d3 < d1;
    if (!(item(683) == 2 || item(684) == 2 || ib::ChkAdd(item(681), item(608)) != 0 || aowDeel)) return;

    const auto regel = [](const QString& tekst) { VoegRegelToe(ib::NaarCp1252(tekst)); };
    // Writes the count with its begin and end in brackets. It holds regel by reference, which is
    // sound because both lambdas live and end within this routine.
    const auto dagen = [&regel](const char* label, int32_t d, const QString& begin, const QString& eind) {
        regel(QString::fromLatin1(label) + QString::number(d) + QStringLiteral(" (") + begin + QStringLiteral("-") +
              eind + QStringLiteral(")"));
    };
    const auto pct = [](long double x) { return RealNaarTekstPunten(6, 2, x).trimmed(); };
    SchrijfHoofdKop("Calculation of national insurance premium income in case of deviating insurance");
    dagen("Number of days Aow/Anw duty   _: ", d1, periode.Begin1, periode.Eind1);
    dagen("Number of days Wlz/Zvw duty   _: ", d2, periode.Begin2, periode.Eind2);
    if (aowDeel) regel(QStringLiteral("Of which days of Aow-duty     _: ") + QString::number(d3));
    // The total period is added when both insurances fall short of it: 200 and 300 days against
    // 360 print the line, but it is dropped as soon as one of them covers the 360.
    if (std::max(d1, d2) < d4) regel(QStringLiteral("Number of days (total period) _: ") + QString::number(d4));
    const TPremiePercentages& premies = BelastingPerBoxGegevens().PremiePercentages[p];
    regel(QStringLiteral("Percentages: AOW ") + pct(premies.AOW) + QStringLiteral("% Anw ") + pct(premies.Anw) +
          QStringLiteral("%  Wlz ") + pct(premies.Wlz) + QStringLiteral("% Total ") + pct(premies.Totaal) +
          QStringLiteral("%"));
    // Starts from the premium income, takes the correction off and adds the exempted income:
    // 30,000 less 4,000 plus 1,000 gives 27,000 as item 676.
    SchrijfLabelBedragOfNihil("Premium income from employment and home ownership", kBinnen, item(677));
    SchrijfLabelBedragNietNul("Correction income during period of premium duty", kBinnen, Min(item(681)));
    SchrijfLabelBedragNietNul("Tax exempted income international organisation", kBinnen, item(608));
    if (ib::ChkAdd(item(681), item(608)) != 0) SchrijfPlusStreep(kBinnen);
    SchrijfLabelBedragOfNihil("Premium income", kBinnen, item(676));
    // The income outside the period of premium duty comes off here, and item 712 is what remains;
    // without such income item 676 is the final figure.
    if (item(680) != 0) {
        SchrijfLabelBedrag("Income during period without premium duty", kBinnen, item(680));
        SchrijfMinStreep(kBinnen);
        SchrijfLabelBedragOfNihil("Premium income during period of premium duty", kBinnen, item(712));
    }
    // The limit depends on the person's age and serves just to spell out the formula in the label;
    // the amount beside it is the stored item. With a limit of 36,000 and 200 days, the maximum is
    // 36,000 x 200/360 = 20,000.
    const QString grens = MetPunten(EersteSchijfgrensAOW(Codetotalen().Leeftijd[p]));
    // The sub-heading is needed only when the day counts differ and a second calculation for Wlz
    // follows. With equal counts one calculation serves both.
    if (d1 != d2) VoegRegelToe("Aow/Anw income");
    SchrijfLabelBedrag(ib::NaarCp1252(QStringLiteral("Maximum premium income (= ") + grens + QStringLiteral(" x ") +
                                      QString::number(d1) + QStringLiteral("/360) ")),
                       kBinnen, item(698));
    VoegLegeRegelToe();
    SchrijfLabelBedragOfNihil("The lower of the two", kBinnen, item(687));
    // Repeats the comparison with the maximum for the second day count, with its own results in
    // items 699 and 675.
    if (d1 != d2) {
        VoegLegeRegelToe();
        VoegRegelToe("Wlz income");
        SchrijfLabelBedrag(ib::NaarCp1252(QStringLiteral("Maximum premium income  (=") + grens +
                                          QStringLiteral(" x ") + QString::number(d2) + QStringLiteral("/360) ")),
                           kBinnen, item(699));
        VoegLegeRegelToe();
        SchrijfLabelBedragOfNihil("The lower of the two", kBinnen, item(675));
    }
    LeegRegelBuffer();
}

// The explanatory sections that only the English part adds after the tax
// step; the sections shared with the Dutch part pick their English texts.
void SchrijfToelichtingEngels(int s, int p)
{
    // Called without conditions: the two routines defined above return by themselves when there is
    // nothing to explain. Keep the order, since it is the order on paper. The last step prints one
    // of two real estate explanations, depending on Rechtsherstel for the person.
    SchrijfVerhogingMinstverdienende(s, p);
    SchrijfConserverendeAanslag(s, p);
    SchrijfVerzilveringsregeling(s, p);
    SchrijfTariefsaanpassingEngels(s, p);
    SchrijfAfwijkendTarief(s, p);
    SchrijfPremiedelenArtikel89a(s, p);
    SchrijfPremieplichtEngels(s, p);
    if (Rechtsherstel(p))
        SchrijfAftrekOnroerendSpaarvariant(s, p);
    else
        SchrijfAftrekOnroerendBox3(s, p);
}

// Takes no calculation section, because its items are read from section 0. A is the income without
// contribution withheld, B the room left under the maximum, and the contribution is due on the
// lower of the two. With a maximum of 58,000, 50,000 already covered and A at 12,000, B is 8,000;
// at 5.75% that gives 460.
void SchrijfZvwIn(TTaal taal, int p)
{
    const auto nul = [p](int n) { return Item(0, p, n); };
    const auto t = [taal](const char* en, const char* de) { return Tx(taal, en, de); };
    const bool engels = taal == TTaal::Engels;
    // Only kind A in German where the English keeps the Dutch kind N.
    const auto nihilOfA = [engels](const QByteArray& label, int kolom, int64_t bedrag) {
        if (engels)
            SchrijfLabelBedragOfNihil(label, kolom, bedrag);
        else
            SchrijfLabelBedrag(label, kolom, bedrag);
    };

    SchrijfHoofdKop(t("Calculation Income-related Healthcare Insurance (HI) contribution",
                      "Einkommensabhängiger Krankenversicherungsbeitrag"));
    SchrijfLabelBedragNietNul(t("Alimony", "Unterhaltszahlungen und diesbezügliche Rückkaufsummen"), kBuiten,
                              nul(734));
    SchrijfLabelBedragNietNul(t("Foreign income from current employment", "Lohn außerhalb der Niederlande"), kBuiten,
                              nul(736));
    SchrijfLabelBedragNietNul(t("Foreign income from past employment", "Rente außerhalb der Niederlande"), kBuiten,
                              nul(46));
    SchrijfLabelBedragNietNul(
        t("Income from other activities or income as freelancer", "Einkünfte aus sonstigen Tätigkeiten"), kBuiten,
        nul(61));
    SchrijfLabelBedragNietNul(t("Regular periodic payments except alimony",
                                "Regelmäßige Leistungen und diesbezügliche Rückkaufsummen"),
                              kBuiten, nul(86));
    SchrijfLabelBedragNietNul(t("Profit from business activities ", "Gewinn aus Unternehmen"), kBuiten, nul(737));
    SchrijfLabelBedragNietNul(t("Annuity premiums paid to decrease old age reserve (no liquidation)",
                                "Korrektur Anwendung Vorsorgeleistungen (kein Ende)"),
                              kBuiten, Min(nul(78)));
    SchrijfLabelBedragNietNul(t("Annuity premiums paid to decrease old age reserve (liquidation)",
                                "Korrektur Anwendung Vorsorgeleistungen (Ende)"),
                              kBuiten, Min(nul(79)));
    SchrijfLabelBedragNietNul(t("Tax exempted income international organisation with premium duty",
                                "Einkünfte internationale organisation"),
                              engels ? kBuiten : kBinnen, nul(608));
    SchrijfLabelBedragNietNul(
        t("Correction income due to foreign income", "Korrektur des Beitragseinkommens"), kBuiten, Min(nul(716)));
    SchrijfLabelBedragNietNul(
        t("Part of world income for HI contribution", "Welt inkommen für Beitragseinkommen"), kBuiten, nul(718));
    SchrijfPlusStreep(kBuiten);
    // Printed at zero as well, since A is one of the two amounts compared further down. The German
    // text needs two lines, with the amount on the second.
    if (engels) {
        SchrijfLabelBedrag("A Income without withholding of Income-related HI contribution", kBuiten, nul(739));
    } else {
        VoegRegelToe(t("", "A_Einkünfte ohne einbehaltene einkommensabhängiger"));
        SchrijfLabelBedrag(" _Krankenversicherungsbeitrag", kBuiten, nul(739));
    }
    // Keeps the subtraction one column inside its result, item 754: English uses kBinnen and
    // kBuiten, German kKolom2 and kBinnen. Change the two column choices together.
    const int kolomVermindering = engels ? kBinnen : kKolom2;
    // Needs both items: item 752 says that the recalculation applies, and item 717 is what it
    // takes off. With item 717 at zero the subtraction is dropped, but the resulting item 754 is
    // still printed.
    if (nul(752) != 0 && nul(717) != 0) {
        SchrijfLabelBedrag(t("Income without HI contribution", "Einkünfte ohne Beitrag"), kolomVermindering, nul(739));
        SchrijfLabelBedrag(t("Reduction income", "Nicht an zu geben"), kolomVermindering, nul(717));
        SchrijfMinStreep(kolomVermindering);
    }
    if (nul(752) != 0)
        SchrijfLabelBedrag(t("Income related recalculation (subtraction method)",
                             "Einkünfte wegen ausländische Periode/Einkünfte "),
                           engels ? kBuiten : kBinnen, nul(754));
    SchrijfTotaalStreep(kBuiten);
    VoegLegeRegelToe();
    // The maximum comes from a function and is the same for both persons, unlike the lines around
    // it, which read items of person p.
    SchrijfLabelBedrag(t("Maximum income for HI contribution", "Maximum Einkünfte für Krankenversicherungsbeitrag"),
                       kBuiten, MaximumBijdrageinkomenZvw());
    if (nul(752) != 0)
        SchrijfLabelBedrag(t("Maximum basis due to deviation period", "Maximum wegen ausländische Periode"), kBuiten,
                           nul(748));
    // Item 827 is tested too because the lump sum is subtracted: wages of 5,000 less a lump sum of
    // 5,000 give a total of 0, yet the details should still be shown.
    if (nul(749) != 0 || nul(827) != 0) {
        SchrijfLabelBedragNietNul(
            t("Wages/general old age pension for HI", "Lohn usw. mit Krankenversicherungsbeitrag"), kBinnen,
            ib::ChkAdd(nul(41), nul(43)));
        const QByteArray afkoop = t("Lump sum life-course leave", "Erlösung lebenslaufurlaubsermäßigung");
        // The languages differ in order and in item: English prints the lump sum first and then
        // items 92 and 94, German first items 42 and 94 and then the lump sum. The same pair 92
        // and 42 separates the pension rows in box 1.
        if (engels) {
            SchrijfLabelBedragNietNul(afkoop, kBinnen, Min(nul(827)));
            SchrijfLabelBedragNietNul("Other income from past employment for HI", kBinnen,
                                      ib::ChkAdd(nul(92), nul(94)));
        } else {
            SchrijfLabelBedragNietNul(t("", "Rente mit Krankenversicherungsbeitrag"), kBinnen,
                                      ib::ChkAdd(nul(42), nul(94)));
            SchrijfLabelBedragNietNul(afkoop, kBinnen, Min(nul(827)));
        }
        SchrijfLabelBedragNietNul(t("Foreign wages on which HI contr. have been withheld",
                                    "Ausländische Einkünfte mit Krankenversicherungsbeitrag"),
                                  kBinnen, nul(760));
        SchrijfLabelBedragNietNul(
            t("Profit as share-fisherman", "Gewinn aus Unternehmen als gesämtlicher Fischer"), kBinnen, nul(757));
        SchrijfLabelBedragNietNul(t("Profit on which HI contributions have been withheld ",
                                    "Gewinn aus Unternehmen mit Krankenversicherungsbeitrag"),
                                  kBinnen, nul(723));
        SchrijfPlusStreep(kBinnen);
    }
    nihilOfA(t("Income on which HI contributions have been withheld",
               "Gesamtbetrag Einkünfte mit Krankenversicherungsbeitrag"),
             kBuiten, nul(749));
    SchrijfMinStreep(kBuiten);
    nihilOfA(t("B Positive difference", "B Positives Differenz"), kBuiten, nul(738));
    SchrijfTotaalStreep(kBuiten);
    VoegLegeRegelToe();
    nihilOfA(t("Minimum of A and B", "Das Minimum von A und B"), kBuiten, nul(741));
    VoegLegeRegelToe();
    nihilOfA(engels ? ib::NaarCp1252(QStringLiteral("Income-related Healthcare Insurance contribution due (") +
                                     TekstPercentageZvw() + QStringLiteral(")"))
                    : t("", "Einkommensabhängiger Krankenversicherungsbeitrag (5,75%)"),
             kBuiten, nul(742));
    // Appears when the rule for non-obligatory assessments changes the contribution, also when it
    // becomes zero.
    if (nul(744) != nul(743)) {
        VoegLegeRegelToe();
        nihilOfA(t("Due because of non-obligatory assessment", "Beitrag"), kBuiten, nul(744));
    }
    // Item 745 is passed as a positive amount under a minus rule, whereas the tax step negates
    // item 652 and uses a plus rule. Either form is right as long as sign and rule are kept
    // together.
    if (nul(745) != 0) {
        SchrijfLabelBedrag(
            t("Contributions paid on provisional assessment 2021", "Vorläufiger Beitragbescheid 2021"), kBuiten,
            nul(745));
        SchrijfMinStreep(kBuiten);
        SchrijfLabelBedrag(t("Assessment HI 2021", "Saldo 2021"), kBuiten, nul(746));
    }
    SchrijfTotaalStreep(kBuiten);
    // Uses item 746 whether or not the provisional contributions were printed, so a negative
    // outcome gets its refund line in both cases.
    TerugTeOntvangen(taal, nul(746));
    LeegRegelBuffer();
}

// Brings the final balances of tax and healthcare contribution together, less the compensation for
// medical costs. With 1,200 tax, 200 compensation and a contribution refund of 300, the rows come
// to 700.
void SchrijfTotaalIn(TTaal taal, int s, int p)
{
    const auto item = [s, p](int n) { return Item(s, p, n); };
    const auto t = [taal](const char* en, const char* de) { return Tx(taal, en, de); };
    SchrijfHoofdKop(t("Total assessment", "Summe Steuer und Beiträge"));
    SchrijfLabelBedragNietNul(t("Personal income tax and national social security premiums due",
                                "Gesamtbetrag Steuer und Sozialversicherungsbeiträge"),
                              kBuiten, item(660));
    SchrijfLabelBedragNietNul(t("Compensation for non deductible medical costs",
                                "Entschädigung für nicht abzugbare Krankheitskosten"),
                              kBuiten, Min(item(773)));
    SchrijfLabelBedragNietNul(t("Income-related Healthcare Insurance contribution",
                                "Einkommensabhängiger Krankenversicherungsbeitrag"),
                              kBuiten, item(746));
    SchrijfPlusStreep(kBuiten);
    // The balance comes from SaldoAanslagen and not from an addition of the rows above. The refund
    // line asks for it with the same arguments, so that both show one amount; a new row here has
    // to be matched there.
    SchrijfLabelBedrag(t("Balance", "Saldo"), kBuiten, SaldoAanslagen(s, p));
    SchrijfTotaalStreep(kBuiten);
    TerugTeOntvangen(taal, SaldoAanslagen(s, p));
    LeegRegelBuffer();
}

// Compares the contribution withheld with the highest one allowed. For example, 50,000 at 5.75% is
// 2,875, while 48,000 allowed gives 2,760, so 115 was withheld too much.
void SchrijfTeVeelZvwIn(TTaal taal, int p)
{
    const auto nul = [p](int n) { return Item(0, p, n); };
    const auto t = [taal](const char* en, const char* de) { return Tx(taal, en, de); };
    SchrijfHoofdKop(t("Contributions HI exceeding maximum",
                      "Zuviel abgebuchter einkommensabhängiger Krankenversicherungsbeitrag"));
    SchrijfLabel2Waarden({}, t("Income", "Einkünfte"), kBinnen, t("Contrib.", "Beitrag"));
    SchrijfLabel2Bedragen(t("Income with 5,75% contribution", "Einkommen mit 5,75% Beitrag"), kBinnen, nul(725),
                          nul(722));
    // True when less income may bear the contribution than was charged. It decides twice: whether
    // the derivation from the maximum can appear, and whether the allowed contribution is shown
    // with its income or alone.
    const bool begrensd = nul(720) < nul(725);
    // Income charged at 7.00% uses up part of the maximum first: with a maximum of 58,000 and
    // 10,000 at that rate, 48,000 is left. The derivation stays in kKolom2, so that it does not
    // mix with the contribution columns.
    if (begrensd && nul(724) > 0) {
        SchrijfLabelBedrag(t("Maximal HI income", "Maximal Einkommen"), kKolom2, MaximumBijdrageinkomenZvw());
        SchrijfLabelBedrag(t("Income with 7,00% contribution", "Einkommen mit 7,00% Beitrag"), kKolom2, nul(724));
        SchrijfMinStreep(kKolom2);
    }
    if (begrensd)
        SchrijfLabel2Bedragen(t("Income for HI contribution", "Einkommen für Beitrag"), kBinnen, nul(720), nul(727));
    else
        SchrijfLabelBedrag(t("Maximal contribution", "Maximal zu enthalten"), kBuiten, nul(727));
    SchrijfMinStreep(kBuiten);
    SchrijfLabelBedrag(t("Excedent", "Zuviel Beitrag"), kBuiten, nul(728));
    // An amount already received comes off the excess: 115 with 200 received gives -85, which is
    // to be paid back. The label explains the sign, so no separate refund line follows.
    if (nul(729) != 0) {
        SchrijfLabelBedrag(t("Received on provisional refund",
                             "Schon empfangene einkommensabhängiger Krankenversicherungsbeitrag"),
                           kBuiten, nul(729));
        SchrijfMinStreep(kBuiten);
        SchrijfLabelBedrag(t("To be refunded or to be paid (-/-)", "Zu empfangen oder zu zahlen (-/-)"), kBuiten,
                           nul(731));
    }
    SchrijfTotaalStreep(kBuiten);
    LeegRegelBuffer();
}

// ZorgtoeslagAfdrukken decides whether to print and which section and block to read, so the items
// may come from another block than that of person p, and the routine takes no calculation section.
void SchrijfZorgtoeslagIn(TTaal taal, int p)
{
    const TZorgtoeslagKeuze k = ZorgtoeslagAfdrukken(p);
    if (!k.Afdrukken) return;
    const auto item = [&k](int n) { return Item(k.Sectie, k.Blok, n); };
    const auto t = [taal](const char* en, const char* de) { return Tx(taal, en, de); };
    SchrijfHoofdKop(t("Received and calculated care allowance", "Empfangene und berechnete Krankenversicherungszuschlag"));
    SchrijfLabelBedrag(t("Calculated care allowance", "Berechnete Krankenversicherungszuschlag"), kBinnen, item(704));
    // Without an advance there is nothing to subtract, and the calculated allowance stands alone.
    if (item(705) != 0) {
        SchrijfLabelBedrag(t("Care allowance received", "Empfangene Krankenversicherungszuschlag"), kBinnen,
                           item(705));
        SchrijfMinStreep(kBinnen);
        SchrijfLabelBedragOfNihil(t("Balance", "Saldo"), kBinnen, item(706));
    }
    SchrijfTotaalStreep(kBinnen);
    // The sign works the other way round than in the tax balance: negative means that the person
    // pays back, so 900 calculated with 1,200 received prints 300 as to be refunded. A positive
    // balance is to be received if the allowance was applied for or an advance was paid, and is
    // otherwise reported as not received.
    if (item(706) < 0)
        SchrijfLabelBedrag(t("To be refunded", "Zu zahlen"), kKolom2, Min(item(706)));
    else if (AlgemeenAntwoord(kKeuzeZorgtoeslagGevraagd).left(1) == QStringLiteral("j") || item(705) > 0)
        SchrijfLabelBedragNietNul(t("To be received", "Zurück zu erhalten"), kKolom2, item(706));
    else
        SchrijfLabelBedragNietNul(t("Not received", "Nicht erhalten"), kKolom2, item(706));
    LeegRegelBuffer();
}

// Runs the sections in print order for one person. The boxes and the tax step are called without a
// condition, the later sections each under their own. The combined income and the explanations
// after the tax step are left out in German.
void SchrijfAanslagenIn(TTaal taal)
{
    using S = TAanslagSectie;
    // The person comes from the state of the print control and the section from the variant stored
    // for that person, so both must be set, and the calculation done, before this routine is
    // called.
    const int p = OnderdeelStaat().AfdrukPersoon;
    const int s = RekenToestand().Berekeningsvariant[p];
    const bool engels = taal == TTaal::Engels;
    SchrijfBox1(taal, s, p);
    SchrijfBox2(taal, s, p);
    SchrijfBox3(taal, s, p);
    // Shared with the Dutch part and choosing its labels by print mode, so it depends on the
    // English mode that SchrijfAanslagenEngels switches on.
    if (engels) SchrijfVerzamelinkomen(s, p);
    SchrijfBelastingEnPremieIn(taal, s, p);
    if (engels) SchrijfToelichtingEngels(s, p);
    // The Zvw heading prints on items 739 and 745 alone.
    if (Item(0, p, 739) != 0 || Item(0, p, 745) != 0) SchrijfZvwIn(taal, p);
    // The conditions are those of the Dutch order, but the routines called are the ones defined
    // here and not those registered for the Dutch sections.
    if (AanslagSectieAan(S::TotaalAanslagen, s, p)) SchrijfTotaalIn(taal, s, p);
    if (AanslagSectieAan(S::TeVeelZvw, s, p)) SchrijfTeVeelZvwIn(taal, p);
    // The answer is read from the declarant, also when p is the partner. Its first letter decides,
    // in lower case; an empty answer yields an empty string and prints nothing.
    const QString zorg = PersoonAntwoord(pr::Aangever, pr::EerstePersoonAntwoord + kAntwZorgtoeslag).left(1);
    if (zorg == QStringLiteral("a") || zorg == QStringLiteral("j")) SchrijfZorgtoeslagIn(taal, p);
}

}  // namespace

// This text is plain ASCII and needs no conversion; the German one below contains ü and does.
void SchrijfTerugTeOntvangenEngels(int32_t bedrag) { SchrijfTerugTeOntvangenIn("To be refunded", bedrag); }

void SchrijfTerugTeOntvangenDuits(int32_t bedrag)
{
    SchrijfTerugTeOntvangenIn(ib::NaarCp1252(QStringLiteral("Zurück zu erhalten")), bedrag);
}

void SchrijfAanslagenEngels()
{
    // The Dutch mode comes back on every exit, also when a section raises,
    // so that the next Dutch print keeps its labels and notation.
    TEngelsAfdrukken engels;
    SchrijfAanslagenIn(TTaal::Engels);
}

// Sets no print mode: the texts follow the language argument, and the shared sections that choose
// labels by mode are skipped for German.
void SchrijfAanslagenDuits() { SchrijfAanslagenIn(TTaal::Duits); }
