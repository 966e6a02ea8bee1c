/*
 * Prints the own-home part of the return form from figures that were calculated beforehand; the
 * totals shown are stored items, and nothing is added up here. The print functions for
 * transactions, the home itself and the small-debt deduction first test a section flag and print
 * nothing when it is off. The main path runs from the debts through the income to the deductions,
 * with the section number and block number handed down so that the parts read the same figures.
 * Bank debts and WOZ values pass through one shared list of specification rows, so a collected set
 * must be printed before the next is collected. The registration function at the end ties the
 * printers to the section kinds.
 */
#include "printparts/aangifteeigenwoning.h"

#include "calc/leningenenaandelen.h"
#include "calc/rekenvariabelen.h"
#include "calc/steps/berekeningsvarianten.h"
#include "calc/steps/eigenwoning.h"
#include "calc/steps/eigenwoningleningen.h"
#include "calc/steps/rekenvragen.h"
#include "foundation/datums.h"
#include "print/afdrukregels.h"
#include "print/afdrukstaat.h"
#include "print/blokbuffer.h"
#include "printparts/aangiftepersoon.h"
#include "printparts/aangiftesecties.h"
#include "printparts/aangiftevraagnummers.h"
#include "printparts/eigenwoningspecificaties.h"
#include "printparts/taalmodus.h"
#include "returndoc/doostabel.h"
#include "returndoc/persoonrecords.h"
#include "xbrl/specificatieregels.h"

namespace {

using ak::Kolom3;
using ak::Kolom4;

// These flag numbers decide through AangifteVlag whether a section is printed for the given
// calculation section and person.
constexpr int kVlagTransacties = 23;
constexpr int kVlagEigenWoning = 24;
constexpr int kVlagKleineSchuld = 40;
constexpr int kLimiet = 99;  // a 100th card of a form line ends the print with the collector's error
// Counted from pr::EerstePersoonAntwoord, so it is an offset among the person answers and not an
// absolute answer number.
constexpr int kAntwKapitaalverzekering = 118;
// The amounts of a loan row: the own-home debt and its deductible interest.
constexpr int kLeningSchuld = 6;
// Both loan constants are amount numbers, not byte positions; lr::BedragOffset turns them into the
// place in the loan record.
constexpr int kLeningRente = 7;

// The joint block 2 for fiscal partners, the person's own block otherwise.
int BlokB(int sectie, int persoon) { return sectie == 1 ? 2 : persoon; }

// Only the exact lower-case answer "j" counts as a request. An unanswered question, or any other
// text, therefore prints as no and also keeps the exemption lines undivided.
bool OverdrachtGevraagd(int persoon)
{
    return PersoonAntwoord(persoon, pr::EerstePersoonAntwoord + kAntwKapitaalverzekering) == u"j";
}

// Free text and dates go through this one helper, so the conversion to print data happens before
// the shaded field is laid out at its fixed width.
QByteArray Veld(const QString& tekst, int breedte) { return MaakGearceerdVeld(AfdrukDataTekst(tekst), breedte); }

// The bank debts of form line 1150.00; answers whether rows were collected.
bool VerzamelBankschulden(int b, int persoon, int kaartSoort)
{
    // The code goes along with each collection as the form line to which the rows belong, so both
    // partners' debts count under the same line.
    const QString code = QStringLiteral("1150.00");
    // When this test holds, the persons are collected one after the other, each from their own
    // number; otherwise a single collection for block b is enough. SchrijfLeningenAnderen uses the
    // same sum test to decide on the partner's debt lines, so the two conditions must stay in
    // step.
    if (b == 2 && SomItem2NietNul()) {
        // The list is emptied once, before the first of the two collections. Emptying it between
        // them would lose the rows of the first person.
        LeegSpecificatieRegels();
        VerzamelSpecificaties(persoon, 2, 134, code, kLimiet, srmodus::Fout, true, QString(), kaartSoort);
        // The partner's rows come from item 23 where the person's own come from item 134; the
        // other arguments are the same in both calls.
        VerzamelSpecificaties(AnderePersoon(persoon), 2, 23, code, kLimiet, srmodus::Fout, true, QString(), kaartSoort);
    } else {
        VerzamelSpecificaties(b, 2, 134, code, kLimiet, srmodus::Fout, false, QString(), kaartSoort);
    }
    // The caller uses this answer for the addition stroke, so it must be taken before the WOZ rows
    // are collected into the same list.
    return SpecificatieRegels().AantalSpecificatieRegels > 0;
}

// Prints what VerzamelBankschulden left in the shared list and collects nothing itself, so it must
// run directly after it. An empty list prints nothing. Per row, amount 1 is the debt, text 2 the
// loan number and amount 3 the deductible interest.
void SchrijfBankschulden(int biljet)
{
    const TSpecificatieRegels& regels = SpecificatieRegels();
    // Rows count from 1 up to and including the number of rows, not from 0.
    for (int i = 1; i <= regels.AantalSpecificatieRegels; ++i) {
        const TSpecRegel& r = regels.Regel(i);
        VoegLegeRegelToe();
        SchrijfLabelGearceerdBedrag(AangifteTekst(" _Eigenwoningschuld ", " _Main residence debt ") +
                                        PeildatumTekst(biljet == rv::BiljetF),
                                    Kolom4, r.B(1));
        SchrijfLabelTekst(AangifteTekst(" _Nummer hypotheek of lening", " _Number mortgage or loan"), Veld(r.T(2), 30), 36);
        SchrijfAangifteBedrag(" _Aftrekbare (hypotheek)rente van deze schuld", " _Deductible interest", r.B(3), Kolom3);
    }
}

// Prints the person's marked loans first and, in the joint section 1, the partner's marked loans
// after them. The heading lines are written without a test of their own, so the caller must first
// establish that there is something to print.
void SchrijfLeningenAnderen(int sectie, int biljet, int persoon)
{
    VoegLegeRegelToe();
    SchrijfAangifteRegel(" _Leningen (na 31-12-2012) van leningverstrekker(s) die niet administratieplichtig zijn",
                         " _Mortgage loans (after 31-12-2012) from persons or company's without administration obligation");
    VoegLegeRegelToe();
    // A loan table has a fixed number of rows, and a nonzero Renterij byte marks the rows that
    // belong here. The same test serves both persons, and unmarked rows are passed over without a
    // blank line.
    const auto gemarkeerd = [](int p, int i) { return LeningenEnAandelen().Lening(p, i).Byte(lr::Renterij) != 0; };
    for (int i = 1; i <= la::Rijen; ++i)
        if (gemarkeerd(persoon, i)) SchrijfEigenWoningLening(biljet, persoon, i, true);
    // Outside section 1 the figures are those of one person, so the partner's loans must not
    // appear.
    if (sectie != 1) return;
    const int ander = AnderePersoon(persoon);
    // The partner's debt amount is printed only when the item 2 sum is zero; otherwise just the
    // description and interest of those loans appear. The person's own loans above always show the
    // debt.
    const bool schuldRegel = !SomItem2NietNul();
    for (int i = 1; i <= la::Rijen; ++i)
        if (gemarkeerd(ander, i)) SchrijfEigenWoningLening(biljet, ander, i, schuldRegel);
}

// Collects the WOZ rows of block b and prints one line per period. This replaces the use of the
// shared list for the bank debts, which must have been printed by then.
void SchrijfWozRijen(int b, int kaartSoort)
{
    VerzamelSpecificaties(b, 0, 114, QStringLiteral("1110.00"), kLimiet, srmodus::Fout, false, QString(), kaartSoort);
    const TSpecificatieRegels& regels = SpecificatieRegels();
    for (int i = 1; i <= regels.AantalSpecificatieRegels; ++i) {
        const TSpecRegel& r = regels.Regel(i);
        // A row without a value gets no line at all, even when it has an address and a period.
        if (r.B(1) == 0) continue;
        QString begin, eind;
        // The period text is split into a begin and an end without a year; DatumVeld2021 adds the
        // year to both, so the periods are taken to lie within 2021.
        SplitsPeriode(r.T(2), begin, eind);
        // A long object number says more than the address.
        QString omschrijving = r.T(3).size() <= 8 ? r.T(1) : QStringLiteral("WOZ-obj.nr. ") + r.T(3);
        // The share is shown only when it differs from 100. An address with a share of 50 becomes
        // the address followed by " (50%)", while a share of 100 leaves the address as it is.
        if (r.B(2) != 100) omschrijving += QStringLiteral(" (") + QString::number(r.B(2)) + QStringLiteral("%)");
        SchrijfLabelGearceerdBedrag(" _" + Veld(omschrijving, 34) + ' ' + DatumVeld2021(begin) + " t/m " + DatumVeld2021(eind),
                                    Kolom4, r.B(1));
    }
}

// The exemptions used for capital insurance payments: per person when one
// of them transfers half of a payment, otherwise one line for the block.
void SchrijfVrijstellingen(int s, int b, int p, bool overdrachtsvragen)
{
    // Item 142 is read for p and for the partner separately when either of them asks for a
    // transfer, and once for block b in the other case. Both answers are tested, because one
    // request already affects the two persons. Without the transfer questions the answers are
    // ignored, so an old "j" cannot split the lines.
    const int ander = AnderePersoon(p);
    if (overdrachtsvragen && (OverdrachtGevraagd(p) || OverdrachtGevraagd(ander))) {
        SchrijfAangifteRegel("h_Als bij e door u gebruik is gemaakt van een vrijstelling voor een uitkering",
                             "h_If at e an exemption is used for a payment from a capital sum");
        SchrijfAangifteRegel(" _uit een kapitaalverzekering eigen woning, een spaarrekening eigen woning,",
                             " _insurance for the main residence, a main residence saving account,");
        SchrijfAangifteBedrag(" _de in 2021 gebruikte vrijstelling", " _please fill in the exemption, used in 2021",
                              Item(s, p, 142));
        SchrijfAangifteRegel("i_Als bij e door fiscale partner gebruik is gemaakt van een vrijstelling voor een  ",
                             "i_If at e an exemption is used for a payment from a capital sum");
        SchrijfAangifteRegel(" _uitkering uit een kapitaalverzekering eigen woning, een spaarrekening eigen",
                             " _insurance for the main residence, a main residence saving account,");
        SchrijfAangifteBedrag(" _woning, de in 2021 gebruikte vrijstelling", " _please fill in the exemption, used in 2021",
                              Item(s, ander, 142));
    } else {
        SchrijfAangifteRegel("h_Als bij e gebruik is gemaakt van een vrijstelling voor een uitkering uit een",
                             "h_If at e an exemption is used for a payment from a capital sum");
        SchrijfAangifteRegel(" _kapitaalverzekering eigen woning, een spaarrekening eigen woning,",
                             " _insurance for the main residence, a main residence saving account,");
        SchrijfAangifteBedrag(" _de in 2021 gebruikte vrijstelling", " _please fill in the exemption, used in 2021",
                              Item(s, b, 142));
    }
}

// Prints lines a to h of the income section. The letters are fixed in the texts, so when questions
// c and d are left out the lines after them still start at e.
void SchrijfInkomsten(const QByteArray& nummer, int s, int b, int p, int kaartSoort)
{
    SchrijfAangifteKop(RubriekNummerPlus(nummer, 1), " Inkomsten eigen woning", " Income owner-occupied home");
    SchrijfAangifteRegel("a_Waarde van de eigen woning", "a_Value of the principal residence");
    // The heading is placed with the current amount width from the print state, so that it moves
    // along with the amounts below when that width changes.
    const int breedte = AfdrukStaat().Bedraglengte;
    SchrijfKolomRegel(AangifteTekst("Periode~(WOZ-)waarde", "Period~(WOZ-)value"),
                      KolomSpecLinks(38, breedte) + KolomSpecRechts(Kolom4 - breedte, 2 * breedte));
    SchrijfWozRijen(b, kaartSoort);
    VoegLegeRegelToe();
    SchrijfAangifteBedrag("b_Eigenwoningforfait", "b_Notional rental value principal residence", Item(s, b, 131));
    // Questions c and d make sense only with a partner in the picture: in the joint section, or
    // when BeideMBiljetSectie2 holds for the person. The outcome also goes to
    // SchrijfVrijstellingen, so that questions and exemption lines agree.
    const bool overdrachtsvragen = s == 1 || BeideMBiljetSectie2(p);
    if (overdrachtsvragen) {
        SchrijfAangifteRegel("c_Verzoekt u de helft van een uitkering kapitaalverzekering ",
                             "c_Do you request to transfer half of the payment ");
        SchrijfAangifteRegel(" _eigen woning of spaarrekening eigen woning over te dragen",
                             " _from a capital sum insurance or a principal residence saving ");
        SchrijfJaNeeVraag(AangifteTekst(" _aan de fiscale partner?", " _account to your tax partner?"),
                          OverdrachtGevraagd(p), Kolom3);
        SchrijfAangifteRegel("d_Verzoekt uw fiscale partner om de helft van een ",
                             "d_Does your tax partner request to transfer half");
        SchrijfAangifteRegel(" _uitkering kapitaalverzekering eigen woning of spaarrekening eigen",
                             " _of the payment from a capital sum insurance or a main ");
        // Question d is the partner's own answer to the question that c puts to the person; there
        // is no separate answer for it.
        SchrijfJaNeeVraag(AangifteTekst(" _woning over te dragen aan u?", " _residence saving account to you?"),
                          OverdrachtGevraagd(AnderePersoon(p)), Kolom3);
    }
    SchrijfAangifteRegel("e_Belastbaar deel van een uitkering uit een kapitaalverzekering",
                         "e_Taxable part of a payment from a capital sum insurance");
    SchrijfAangifteBedrag(" _of een spaarrekening eigen woning", " _or a main residence saving account", Item(s, b, 132));
    SchrijfAangifteBedrag("f_Inkomsten uit tijdelijke verhuur van de eigen woning",
                          "f_Income from temporary lease of the main residence", Item(s, b, 133));
    SchrijfPlusStreep(Kolom4);
    // Item 134 returns as line a of the deductions and, read for the person instead of the block,
    // as line j. The three places must keep using the same item.
    SchrijfAangifteBedrag("g_Tel op. Totaal inkomsten uit de eigen woning", "g_Add. Total income from main residence",
                          Item(s, b, 134));
    VoegLegeRegelToe();
    SchrijfVrijstellingen(s, b, p, overdrachtsvragen);
    LeegRegelBuffer();
}

// Lines a to i show the figures of block b, lines j to l those of person p. For a single person
// outside section 1 these are the same block, so lines j to l then repeat the earlier figures.
void SchrijfAftrekposten(const QByteArray& nummer, int s, int b, int p)
{
    SchrijfAangifteKop(RubriekNummerPlus(nummer, 2), " Aftrekposten eigen woning en restschuld vroegere eigen woning",
                       " Deductions home ownership");
    SchrijfAangifteBedrag("a_Totaal inkomsten uit de eigen woning", "a_Total income from main residence", Item(s, b, 134));
    // The amounts that go into a subtotal are set in Kolom3, apart from the results; the stroke
    // that follows must be in the same column as the amounts above it.
    SchrijfAangifteBedrag("b_Aftrekbare rente eigenwoningschuld", "b_Deductible interest of the main residence",
                          Item(s, b, 833), Kolom3);
    SchrijfAangifteBedrag("c_Aftrekbare financieringskosten eigen woning", "c_Deductible Finance cost of the main residence",
                          Item(s, b, 151), Kolom3);
    SchrijfAangifteRegel("d_Periodieke betalingen voor erfpacht, opstal", "d_Periodical payments for ground lease, fittings or");
    SchrijfAangifteBedrag(" _of beklemming", " _buildings", Item(s, b, 137), Kolom3);
    SchrijfAangifteBedrag("e_Aftrekbare rente restschuld vroegere eigen woning",
                          "e_Deductible interest on debt for previous residence", Item(s, b, 136), Kolom3);
    SchrijfPlusStreep(Kolom3);
    SchrijfAangifteBedrag("f_Tel op: b t/m e. Tussensaldo", "f_Add: b to e. Subtotal", Item(s, b, 883), Kolom3);
    SchrijfAangifteBedrag("g_Restant ontvangen (boete)rente eigenwoningschuld",
                          "g_Surplus interest received on debt main residence", Item(s, b, 884), Kolom3);
    SchrijfMinStreep(Kolom3);
    SchrijfAangifteBedrag("h_Trek af: f min g. Totaal aftrekposten eigen woning",
                          "h_Subtract: f - g. Total deductions main residence", Item(s, b, 138));
    SchrijfMinStreep(Kolom4);
    SchrijfAangifteBedrag("i_Trek af: a min h. Saldo inkomsten en aftrekposten eigen woning",
                          "i_Subtract: a - h. Balance income and deductions main residence", Item(s, b, 139));
    // The person's own share, also for fiscal partners.
    SchrijfAangifteBedrag("j_Uw aandeel in de inkomsten uit eigen woning", "j_Income main residence allocated to you",
                          Item(s, p, 134), Kolom3);
    SchrijfAangifteBedrag("k_Uw aandeel in de aftrekposten eigen woning", "k_Deductions main residence allocated to you",
                          Item(s, p, 138), Kolom3);
    SchrijfMinStreep(Kolom3);
    SchrijfAangifteBedrag("l_Inkomsten en aftrekposten eigen woning die u zelf aangeeft",
                          "l_Income and deductions main residence allocated to you", Item(s, p, 139));
    // An M form adds the split over the two periods. The periods have blocks of their own: 4 + p
    // for the Dutch and 8 + p for the foreign one, so person 1 reads blocks 5 and 9 and person 2
    // blocks 6 and 10.
    if (RekenToestand().IsMBiljet[p]) {
        VoegLegeRegelToe();
        // The Dutch lines m and n name only the period and need this line to say what the amount
        // is. The English texts name the amount themselves, so there the line is left out.
        if (!EngelsAfdrukken()) VoegRegelToe(" _Saldo inkomsten en aftrekposten eigen woning");
        SchrijfAangifteBedrag("m_over de Nederlandse periode ", "m_Income main residence over the Dutch period",
                              Item(s, 4 + p, 139));
        SchrijfAangifteBedrag("n_over de buitenlandse periode ", "n_Income main residence over the foreign period",
                              Item(s, 8 + p, 139));
    }
    LeegRegelBuffer();
}

}  // namespace

QByteArray PeildatumTekst(bool overlijdensdatum)
{
    // Callers pass true for the F form only. In the other case the year is attached after the
    // language choice, which is why both texts end in a space.
    if (overlijdensdatum) return AangifteTekst("overlijdensdatum", "date of death");
    return AangifteTekst("op 31 december ", "on 31 December ") + "2021";
}

QByteArray DatumVeld2021(const QString& dagMaand)
{
    // An empty day and month stays empty; otherwise the bare year would be treated as a date.
    // "0107" becomes "01072021" and then 01-07-2021, which fills the 10 positions exactly.
    const QString datum = dagMaand.isEmpty() ? QString() : DatumMetScheidingsteken(dagMaand + QStringLiteral("2021"), u'-');
    return Veld(datum, 10);
}

// Reads straight from the loan record and does not test whether the row is marked, so the caller
// selects the rows. With schuldRegel false only the debt line is dropped; description and interest
// are still printed.
void SchrijfEigenWoningLening(int biljet, int persoon, int lening, bool schuldRegel)
{
    const ib::TRecordBytes& r = LeningenEnAandelen().Lening(persoon, lening);
    if (schuldRegel)
        SchrijfLabelGearceerdBedrag(AangifteTekst(" _Waarde schuld ", " _Debt ") + PeildatumTekst(biljet == rv::BiljetF),
                                    Kolom4, r.Int32(lr::BedragOffset(kLeningSchuld)));
    SchrijfLabelTekst(AangifteTekst(" _Omschrijving lening", " _Description loan"),
                      Veld(r.Tekst(lr::Omschrijving, lr::OmschrijvingLengte), 40), 26);
    SchrijfAangifteBedrag(" _Aftrekbare (hypotheek)rente van deze lening", " _Deductible interest",
                          r.Int32(lr::BedragOffset(kLeningRente)), Kolom3);
}

// The heading depends on the flag alone, the amounts on the three items tested below it, so a
// heading without amounts is possible.
void SchrijfEigenWoningTransacties(int sectie, int biljet, int persoon)
{
    const int s = sectie, p = persoon;
    if (!AangifteVlag(s, p, kVlagTransacties)) return;
    SchrijfAangifteKop(VraagNummer(22, biljet), " Aankoop, verkoop, onderhoud of verbetering eigen woning",
                       " Purchase, sale, maintenance or improvement owner-occupied home");
    // Partners who did not buy or sell together print their own figures.
    const int b = s == 1 && Item(1, 2, 173) != 1 ? 2 : p;
    // One nonzero item is enough to print all five lines, including those that are zero. For
    // example, a renovation amount in item 163 alone also brings the sale and purchase lines onto
    // the form.
    if (Item(s, b, 175) != 0 || Item(s, b, 154) != 0 || Item(s, b, 163) != 0) {
        SchrijfAangifteBedrag("a_Verkoopprijs verkochte woning min kosten", "a_Selling price minus selling costs of sold residence",
                              Item(s, b, 153));
        SchrijfAangifteBedrag("b_Eigenwoningschuld voor de verkochte woning", "b_Home acquisition debt of the sold house",
                              Item(s, b, 158));
        SchrijfMinStreep(Kolom4);
        SchrijfAangifteBedrag("c_Overwaarde van de verkochte woning", "c_Equity of the sold residence", Item(s, b, 175));
        SchrijfAangifteBedrag("d_Aankoopprijs van de gekochte woning, incl. kosten",
                              "d_Price of the purchased residence, including costs", Item(s, b, 154));
        SchrijfAangifteBedrag("e_Bedrag kosten onderhoud of verbouwing van eigen woning",
                              "e_Maintenance or renovation costs for main residence", Item(s, b, 163));
    }
    LeegRegelBuffer();
}

// Prints the debts, then the income, then the deductions. The order follows the form and also
// protects the shared rows: the bank debts are on paper before SchrijfInkomsten collects the WOZ
// rows.
void SchrijfEigenWoning(int sectie, int biljet, int persoon)
{
    const int s = sectie, p = persoon;
    if (!AangifteVlag(s, p, kVlagEigenWoning)) return;
    // Block 2 is the joint block in section 1 but person 2's own block elsewhere, so b has a
    // meaning only together with s. Person p is passed along as well, because the shares and
    // transfer answers remain personal.
    const int b = BlokB(s, p);
    // Derived from the block and not from the person, and used for both the bank debts and the WOZ
    // rows, so that the two collections select the same kind of card.
    const int kaartSoort = MBiljetKaartSoort(b);
    const QByteArray nummer = VraagNummer(23, biljet);
    SchrijfAangifteKop(nummer, " Eigen woning en restschuld vroegere eigen woning",
                       " Home ownership and debt previous main residence");
    SchrijfAangifteRegel(" _Eigenwoningschuld(en) bij een Nederlandse bank of financiële instelling",
                         " _Mortgage loan with a Dutch bank or other financial company");
    const bool bankschulden = VerzamelBankschulden(b, p, kaartSoort);
    SchrijfBankschulden(biljet);
    // Only a positive item 831 brings in the loans from other lenders; with zero, their heading is
    // left out too.
    const bool anderen = Item(s, b, 831) > 0;
    if (anderen) SchrijfLeningenAnderen(s, biljet, p);
    // The addition stroke needs at least one debt above it. Without any, the total follows
    // directly under the heading text.
    if (bankschulden || anderen) SchrijfPlusStreep(Kolom4);
    // A deceased person's totals are those of the person's own block at the date of death.
    const bool f = biljet == rv::BiljetF;
    // For an F form with section 1 and person 1 the totals come from Item(0, 1, ...) instead of
    // Item(1, 2, ...). Only the two debt totals switch; the income and deductions below keep s and
    // b.
    const int ts = f ? 0 : s;
    const int tb = f ? p : b;
    SchrijfLabelGearceerdBedrag(AangifteTekst("g_Tel op. Totaal eigenwoningschuld ", "g_Add. Total main residence debt ") +
                                    PeildatumTekst(f),
                                Kolom4, Item(ts, tb, 836));
    SchrijfLabelGearceerdBedrag(AangifteTekst("h_Restschuld vroegere eigen woning ", "h_Debt previous main residence ") +
                                    PeildatumTekst(f),
                                Kolom4, Item(ts, tb, 144));
    LeegRegelBuffer();
    SchrijfInkomsten(nummer, s, b, p, kaartSoort);
    SchrijfAftrekposten(nummer, s, b, p);
}

// Works with the person's own block throughout, also in section 1, since this deduction is shown
// per person and not for the partners together.
void SchrijfAftrekKleineEigenwoningschuld(int sectie, int biljet, int persoon)
{
    const int s = sectie, p = persoon;
    if (!AangifteVlag(s, p, kVlagKleineSchuld)) return;
    SchrijfAangifteKop(VraagNummer(39, biljet), " Aftrek vanwege geen of een kleine eigenwoningschuld",
                       " Deduction due to a small or no debt for the main residence");
    SchrijfAangifteBedrag("a_Saldo i.v.m. geen of een kleine eigenwoningschuld",
                          "a_Balance income for calculation of deduction small or no debt", Item(s, p, 330));
    SchrijfAangifteBedrag("b_Aftrek vanwege geen of een kleine eigenwoningschuld",
                          "b_Deduction due to a small or no debt for the main residence", Item(s, p, 148));
    // Same period blocks as in SchrijfAftrekposten: 4 + p for the Dutch and 8 + p for the foreign
    // period, here for item 148.
    if (RekenToestand().IsMBiljet[p]) {
        VoegLegeRegelToe();
        SchrijfAangifteBedrag("c_over de Nederlandse periode ", "c_over the Dutch period", Item(s, 4 + p, 148));
        SchrijfAangifteBedrag("d_over de buitenlandse periode ", "d_over the foreign period", Item(s, 8 + p, 148));
    }
    LeegRegelBuffer();
}

// Links each section kind to its printer. The handlers capture nothing and take section, form kind
// and person from the call, so they can be used for any person in any order.
void RegistreerAangifteEigenWoningSecties()
{
    using S = TAangifteSectie;
    RegistreerAangifteSectie(S::EigenWoningTransacties, [](const TSectieAanroep& a) {
        SchrijfEigenWoningTransacties(a.sectie, a.biljet, a.persoon);
    });
    RegistreerAangifteSectie(S::EigenWoning,
                             [](const TSectieAanroep& a) { SchrijfEigenWoning(a.sectie, a.biljet, a.persoon); });
    RegistreerAangifteSectie(S::AftrekKleineEigenwoningschuld, [](const TSectieAanroep& a) {
        SchrijfAftrekKleineEigenwoningschuld(a.sectie, a.biljet, a.persoon);
    });
    // The loans from lenders without administration duty follow, each in a
    // block of its own.
    RegistreerAangifteSectie(S::AangifteLeningenAnderen,
                             [](const TSectieAanroep& a) { SchrijfTotaalEigenwoningschuld(a.persoon); });
}
