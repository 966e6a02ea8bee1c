/*
 * Prints, for C and M filers, the income taxed in the Netherlands next to the world income,
 * followed by the calculation of the threshold and collective income. SchrijfWereldinkomen decides
 * who gets the specification and in which extent, and runs the other writers in the order of the
 * form, for the filer and then for the partner. Amounts come from the world-income table by
 * person, column and row; the totals stand there ready, so nothing is added up while printing.
 * Most block writers leave their lines in the buffer for SchrijfWereldinkomen to empty; the
 * savings calculation empties it itself.
 */
#include "printparts/aangiftewereldinkomen.h"

#include "calc/rekenvariabelen.h"
#include "calc/steps/wereldinkomen.h"
#include "print/afdrukregels.h"
#include "print/blokbuffer.h"
#include "printparts/aangiftepersoon.h"
#include "printparts/aangiftesecties.h"
#include "printparts/aangiftevraagnummers.h"
#include "returndoc/persoonrecords.h"

namespace {

using ak::Kolom2;
using ak::Kolom3;
using ak::Kolom4;

// One step of 12 to the left of the shared columns 43, 55 and 67; used for side amounts that stand
// outside the calculation in those columns.
constexpr int kKolom1 = 31;
// Offsets that are added to pr::EerstePersoonAntwoord to find an answer, not answer numbers in
// themselves.
constexpr int kAntwWereldinkomen = 75;
constexpr int kAntwPensioenWoonland = 71;
constexpr int kAntwGeenSpaarvariant = 93;
// A Dutch share above this percentage for both partners makes the joint
// percentage superfluous.
constexpr int kAandeelGrens = 89;

using wi::B;
using wi::N;
using wi::W;

// The order is person, column, row. All three are ints, so a mix-up compiles; x may also be
// rv::Samen for the joint figures.
int32_t R(int x, int kolom, int rij) { return Wereldwaarde(x, kolom, rij); }

// Just the exact text "j" counts as yes; an answer that is empty or different counts as no.
bool Antwoord(int p, int n) { return PersoonAntwoord(p, pr::EerstePersoonAntwoord + n) == u"j"; }

bool IsCofM(int p) { return RekenToestand().IsCBiljet[p] || RekenToestand().IsMBiljet[p]; }

QByteArray T(const char* nl, const char* en) { return AangifteTekst(nl, en); }

// The amount is printed negated.
int64_t Min(int32_t bedrag) { return -static_cast<int64_t>(bedrag); }

// The titles above the amounts take two lines, "Belast in" over "Nederland" and "Wereld-" over
// "inkomen", so the label beside them is passed in two halves as well.
void Kop(const char* nl1, const char* en1, const char* nl2, const char* en2)
{
    SchrijfTussenKop(T("Specificatie inkomsten belast in Nederland en wereldinkomen",
                       "Specification income taxed in the Netherlands and world income"));
    SchrijfLabel2Waarden(T(nl1, en1), T("Belast in", "Taxed in the"), Kolom3, T("Wereld-", "World"));
    SchrijfLabel2Waarden(T(nl2, en2), T("Nederland", "Netherlands"), Kolom3, T("inkomen", "income"));
}

// The Dutch share: from column 67 a shaded field of 11 with the percentage.
void Aandeel(const char* nl, const char* en, int x)
{
    // A share of 45 becomes " 45% " before it is placed in the field. The percentage is read from
    // row 136, also for the joint figures.
    SchrijfLabelTekst(T(nl, en), MaakGearceerdVeld(' ' + QByteArray::number(R(x, W, 136)) + "% ", 11), Kolom4);
}

// The line is dropped when both amounts are 0; if one of them is filled, both are printed.
void Regel(const char* nl, const char* en, int x, int rij)
{
    SchrijfLabel2GearceerdeBedragenNietNul(T(nl, en), R(x, N, rij), Kolom3, R(x, W, rij));
}

void Bedrag(const char* nl, const char* en, int64_t bedrag) { SchrijfLabelGearceerdBedrag(T(nl, en), Kolom4, bedrag); }
// The last argument adds a condition to the zero test, so that lines for one kind of filer can
// stand in the common sequence without an if around each.
void BedragNietNul(const char* nl, const char* en, int64_t bedrag, bool als = true)
{
    if (als) SchrijfLabelGearceerdBedragNietNul(T(nl, en), bedrag, Kolom4);
}

}  // namespace

// Holds for a C or M filer who is not qualifying and answered the world-income question with yes.
// It therefore excludes Kwalificerend, and the methods below use it to choose the shorter
// specification.
bool WereldinkomenVlag(int p)
{
    return IsCofM(p) && !RekenToestand().Kwalificerend[p] && Antwoord(p, kAntwWereldinkomen);
}

// Here the amount comes before the column, while SchrijfLabelGearceerdBedrag takes the column
// first. Both are numbers that convert into each other, so a swap gives no compile error.
void SchrijfLabelGearceerdBedragNietNul(const QByteArray& label, int64_t bedrag, int kolom)
{
    if (bedrag != 0) SchrijfLabelGearceerdBedrag(label, kolom, bedrag);
}

// The column stands between the two amounts here, but in front of them in
// SchrijfLabel2GearceerdeBedragen.
void SchrijfLabel2GearceerdeBedragenNietNul(const QByteArray& label, int64_t bedrag1, int kolom, int64_t bedrag2)
{
    if (bedrag1 != 0 || bedrag2 != 0) SchrijfLabel2GearceerdeBedragen(label, kolom, bedrag1, bedrag2);
}

// Adds the same columns that SchrijfWereldRij prints for the person: three for the M form, B and W
// for the C form, N and W otherwise. A change of columns in one method belongs in the other too.
// The row comes before the person here, unlike in R.
bool WereldRijGevuld(int rij, int x)
{
    const TRekenToestand& t = RekenToestand();
    // Held in 64 bits, like the casts below, so that the sum of several 32-bit amounts cannot
    // overflow.
    const int64_t w = R(x, W, rij);
    if (t.IsMBiljet[x]) return static_cast<int64_t>(R(x, N, rij)) + R(x, B, rij) + w != 0;
    if (t.IsCBiljet[x]) return static_cast<int64_t>(R(x, B, rij)) + w != 0;
    return static_cast<int64_t>(R(x, N, rij)) + w != 0;
}

// The M form gets three amounts from column 43 on; the other forms get two from column 55 on,
// where the C form shows B in the first of them. No zero test is done here, so the lines of a
// calculation stay complete.
void SchrijfWereldRij(const QByteArray& label, int rij, int x)
{
    const TRekenToestand& t = RekenToestand();
    if (t.IsMBiljet[x])
        SchrijfLabel3GearceerdeBedragen(label, Kolom2, R(x, N, rij), R(x, B, rij), R(x, W, rij));
    else
        SchrijfLabel2GearceerdeBedragen(label, Kolom3, R(x, t.IsCBiljet[x] ? B : N, rij), R(x, W, rij));
}

// Prints the income lines of one person and closes them in one of two ways, depending on
// WereldinkomenVlag. The caller prints the heading first and empties the buffer afterwards.
void SchrijfWereldinkomenRegels(int x)
{
    Regel("Winst uit onderneming", "Profit from private enterprise", x, 101);
    Regel("Loon en ziektewetuitkeringen", "Wages and statutory sick pay", x, 102);
    Regel("Fooien en andere inkomsten", "Tips and other income", x, 103);
    Regel("AOW, pensioen en andere uitkeringen", "State pension, private pension and other", x, 104);
    Regel("Afkoopsommen lijfrente", "Lump sum payment annuity", x, 105);
    Regel("Loon uit buitenland, tegenwoordige arbeid", "Wages and others from abroad", x, 106);
    Regel("Pensioen e.d. uit buitenland", "Foreign pension and social security benefits", x, 107);
    // The label of row 116 takes two lines and the first has no amount. It needs its own test,
    // because otherwise it would remain standing above nothing when the row is empty.
    if (R(x, W, 116) != 0)
        VoegRegelToe(T("Vrijgestelde inkomsten als werknemer", "Exempt income from employment in his capacity"));
    Regel("bij een internationale organisatie ", "as an employee at an international organization", x, 116);
    Regel("Vrijgesteld pensioen van de EU ", "Exempt pension from the European Union", x, 117);
    Regel("Resultaat uit overige werk", "Income from other activities", x, 108);
    Regel("Beschikbaar gestelde bezittingen", "Income from making assets available", x, 109);
    Regel("Partneralimentatie en afkoopsommen daarvan", "Income from alimony or lump sum payments thereof", x, 110);
    Regel("Periodieke uitkeringen en afkoopsommen", "Periodic payments or lump sum payments thereof", x, 111);
    Regel("Uitkering bredeherwaarderingskap.verzekering ", "Other income", x, 112);
    // The deduction is printed with its sign turned, so 250 appears as -250. Regel prints amounts
    // as they are, hence the direct call.
    SchrijfLabel2GearceerdeBedragenNietNul(T("Reisaftrek openbaar vervoer ", "Travel deduction for public transport"),
                                           Min(R(x, N, 113)), Kolom3, Min(R(x, W, 113)));
    Regel("Voordeel uit aanmerkelijk belang", "Substantial interest", x, 114);
    Regel("Voordeel uit sparen en beleggen", "Income from savings and investmentsreturn", x, 115);
    // With the flag set, one income amount closes the list. The exempt income, the totals of both
    // columns and the percentage are left out.
    if (WereldinkomenVlag(x)) {
        SchrijfPlusStreep(Kolom4);
        Bedrag("Inkomen ", "Income ", R(x, W, 135));
        return;
    }
    // Exempt income lowers the Dutch amount alone, so it is printed negated in column 55 and gets
    // no amount beside it for the world income.
    const auto elders = [x](const char* nl, const char* en, int rij) {
        SchrijfLabelGearceerdBedragNietNul(T(nl, en), Min(R(x, N, rij)), Kolom3);
    };
    elders("Box 1 inkomen elders belast ", "Exempt income box 1 ", 128);
    elders("Box 2 inkomen elders belast ", "Exempt income box 2 ", 129);
    elders("Box 1 inkomen zonder heffingsrecht Nederland ", "Exempt income box 1", 118);
    elders("Box 2 inkomen zonder heffingsrecht Nederland ", "Exempt income box 2", 119);
    SchrijfPlusStrepen2(Kolom3, Kolom4);
    SchrijfLabel2GearceerdeBedragen(T("Inkomen voor percentageberekening", "Income for calculation of percentage"), Kolom3,
                                    R(x, N, 135), R(x, W, 135));
    VoegLegeRegelToe();
    Aandeel("Aandeel in Nederland belast inkomen van wereldinkomen", "Percentage of income taxed in the Netherlands", x);
}

// Asks the pension question for the filer or the partner; the flag changes the first line of the
// text and x selects whose answer is shown.
void SchrijfVraagPensioenWoonland(int x, bool partner)
{
    VoegLegeRegelToe();
    // Each line is one field: the text carries no label mark.
    const auto los = [](const QByteArray& tekst) { return MaakLinksVeld(tekst, ZichtbareLengte(tekst)); };
    VoegRegelToe(los(partner ? T("Bestond het Nederlands inkomen van uw partner uitsluitend uit een pensioen, lijfrente",
                                 "Did your partners world income exclusively consist of a pension, payment")
                             : T("Bestond het Nederlands inkomen uitsluitend uit een pensioen, lijfrente of",
                                 "Did the world income exclusively consist of a pension, payment")));
    VoegRegelToe(los(T("of een soortgelijke uitkering? En is er in het woonland wegens geringe",
                       "anuity or other benefit. And was the income exempted from tax in")));
    const QByteArray laatste = T("hoogte van het inkomen geen inkomstenbelasting verschuldigd?",
                                 "the country of residence because of low income?");
    // The text is padded to 66 positions so that the yes/no field starts at column 67, in line
    // with the amounts.
    VoegRegelToe(MaakLinksVeld(laatste, Kolom4 - 1) + MaakJaNeeVeld(Antwoord(x, kAntwPensioenWoonland)));
}

// x is the person whose figures are shown and persoon the one the form belongs to. When they
// differ, the column titles get the label for the partner.
void SchrijfSparenBeleggenWereld(int x, int persoon)
{
    // Row 152, the assets, decides for the whole calculation; debts or later rows do not bring it
    // back.
    if (!WereldRijGevuld(152, x)) return;
    const bool m = RekenToestand().IsMBiljet[x];
    SchrijfTussenKop(T("Berekening voordeel sparen en beleggen in wereldinkomen", "Calculation income from savings in world income"));
    const QByteArray label = x != persoon ? T("Van uw partner", "Your partners") : QByteArray();
    if (m)
        SchrijfLabel3Waarden(label, T("NLD-periode", "NLD-period"), Kolom2, T("BTL-periode", "Foreign period"),
                             T("Wereld", "World"));
    else
        SchrijfLabel2Waarden(label, "NLD", Kolom3, T("Wereld", "World"));
    const auto rij = [x](const char* nl, const char* en, int r) { SchrijfWereldRij(T(nl, en), r, x); };
    // Draws the strokes under the columns in use: three for the M form, two for the others, with
    // the unused places given as column 0 and a blank.
    const auto strepen = [m](char teken) {
        if (m)
            SchrijfStrepen(Kolom2, Kolom3, Kolom4, 0, teken, teken, teken, ' ');
        else
            SchrijfStrepen(Kolom3, Kolom4, 0, 0, teken, teken, ' ', ' ');
    };
    rij("Bezittingen", "Assets", 152);
    rij("Schulden (-/-)", "Debts", 153);
    rij("Drempel schulden", "Treshold debts", 154);
    strepen('+');
    rij("Rendementsgrondslag", "Basis of the return", 156);
    rij("Heffingvrij vermogen", "Tax free allowance", 157);
    strepen('-');
    rij("Grondslag sparen en beleggen", "Taxable base savings and investments", 158);
    VoegLegeRegelToe();
    // The answer is taken from pr::Aangever and not from x, so the partner's calculation follows
    // the filer's choice. Unless that answer is "j", both outcomes are shown before the final one.
    if (PersoonAntwoord(pr::Aangever, pr::EerstePersoonAntwoord + kAntwGeenSpaarvariant) != u"j") {
        rij("Voordeel sparen en beleggen Wet", "Income from savings and investments Law", 167);
        rij("Voordeel sparen en beleggen Spaarvariant", "Income from savings and investments RoR", 166);
        VoegLegeRegelToe();
    }
    rij("Voordeel sparen en beleggen", "Income from savings and investments", 159);
    // The correction goes to column 31 because it explains the reduction and is no term in the
    // subtraction. The reduction and its result stand in column 55, where SchrijfWereldRij also
    // puts column B.
    SchrijfLabelGearceerdBedrag(T("Bezitscorrectie i.v.m. verkoop", "Correction assets"), kKolom1, R(x, B, 127));
    SchrijfLabelGearceerdBedrag(T("Vermindering wegens verkoop", "Deduction because of sale"), Kolom3, R(x, B, 160));
    SchrijfMinStreep(Kolom3);
    SchrijfLabelGearceerdBedrag(T("Voordeel na vermindering wegens verkoop", "Income after deduction because of sale"),
                                Kolom3, R(x, B, 161));
    // The M form alone divides the yield over two periods. The relief for assets taxed elsewhere
    // is then taken from the amount in column 43, with the assets themselves beside it in column
    // 31.
    if (m) {
        SchrijfLabel2GearceerdeBedragen(T("Voordeel over periode", "Income over period"), Kolom2, R(x, N, 162),
                                        R(x, B, 162));
        SchrijfLabelGearceerdBedrag(T("Elders belast bezit", "Taxed elsewhere"), kKolom1, Item(0, x, 533));
        SchrijfLabelGearceerdBedrag(T("Aftrek elders belast", "Double tax relief"), Kolom2, R(x, N, 133));
        SchrijfMinStreep(Kolom2);
        SchrijfLabelGearceerdBedrag(T("Voordeel na aftrek elders belast", "Income after double tax relief"), Kolom2,
                                    R(x, N, 130));
    }
    LeegRegelBuffer();
}

namespace {

// The items between the income for the percentage and the threshold income,
// from column `kolom` of the world-income rows.
void DrempelPosten(int x, int kolom)
{
    // The printed lines lead to the total under the stroke, so the deductions in rows 124 and 126
    // are negated and the other rows keep their sign. For example, 300 in row 124 prints as -300.
    BedragNietNul("Negatieve persoonsgebonden aftrek", "Negative personal deductions", R(x, kolom, 122));
    BedragNietNul("Afkoop lijfrente of andere negatieve inkomensvoorzieningen",
                  "Lump sum payment annuity or other negative payments for income provisions", R(x, kolom, 123));
    BedragNietNul("Uitgaven inkomensvoorzieningen  ", "Expenditure on premiums for income provisions", Min(R(x, kolom, 124)));
    BedragNietNul("Saldo inkomsten eigen woning", "Balance income main residence", R(x, kolom, 125));
    BedragNietNul("Aftrek wegens geen of kleine eigenwoningschuld ", "Deduction for small or no debt main residence",
                  Min(R(x, kolom, 126)));
}

}  // namespace

// Goes from the income for the percentage to the threshold income, and after the personal
// deductions to the collective income. Lines of 0 are dropped, but the starting amount and the
// threshold income are printed regardless.
void SchrijfDrempelVerzamelinkomen(int x)
{
    const bool vlag = WereldinkomenVlag(x);
    Bedrag("Inkomen voor percentageberekening", "Income for calculation of percentage", R(x, W, 135));
    // The lines for outside the Netherlands appear only for the filer with the flag; a qualifying
    // filer gets just the amounts of DrempelPosten.
    BedragNietNul("Uitgaven inkomensvoorzieningen (buiten NLD)",
                  "Expenditure on premiums for income provisions (outside NLD)", Min(R(x, B, 124)), vlag);
    BedragNietNul("Saldo inkomsten eigen woning (buiten NLD)", "Balance income main residence (outside NLD)", R(x, B, 125),
                  vlag);
    BedragNietNul("Aftrek wegens geen of kleine eigenwoningschuld  (buiten NLD)",
                  "Deduction for small or no debt main residence (outside NLD)", Min(R(x, B, 126)), vlag);
    DrempelPosten(x, N);
    SchrijfPlusStreep(Kolom4);
    Bedrag("Drempelinkomen", "Treshold income", R(x, W, 138));
    BedragNietNul("Persoonsgebonden aftrek ", "Personal deductions", Min(R(x, N, 139)));
    BedragNietNul("Persoonsgebonden aftrek buiten Nederland", "Personal deductions outside the Netherlands",
                  Min(R(x, B, 139)), vlag);
    // The stroke depends on the deduction, so that no minus line appears when there is nothing to
    // subtract.
    if (R(x, W, 139) != 0) SchrijfMinStreep(Kolom4);
    BedragNietNul("Verzamelinkomen", "Collective income", R(x, W, 141));
}

// The partner's version reads column W throughout, so it needs neither the flag nor separate lines
// for outside the Netherlands.
void SchrijfDrempelVerzamelinkomenPartner(int x)
{
    Bedrag("Inkomen voor percentageberekening", "Income for calculation of percentage", R(x, W, 135));
    DrempelPosten(x, W);
    SchrijfPlusStreep(Kolom4);
    Bedrag("Drempelinkomen partner", "Treshold income partner", R(x, W, 138));
    BedragNietNul("Persoonsgebonden aftrek ", "Personal deductions", Min(R(x, W, 139)));
    if (R(x, W, 139) != 0) SchrijfMinStreep(Kolom4);
    BedragNietNul("Verzamelinkomen partner", "Collective income partner", R(x, W, 141));
}

void SchrijfWereldinkomen(int persoon)
{
    const int p = persoon;
    const TRekenToestand& t = RekenToestand();
    const bool kwalificerend = t.Kwalificerend[p];
    // Requires the C or M form plus one of two grounds: qualifying, or the flag. Those grounds
    // exclude each other, so below this line "not qualifying" means that the flag is set.
    if (!IsCofM(p) || !(kwalificerend || WereldinkomenVlag(p))) return;
    Kop("Inkomen", "Income", "", "");
    SchrijfWereldinkomenRegels(p);
    if (kwalificerend) SchrijfVraagPensioenWoonland(p, false);
    // The buffer is emptied before the savings calculation and the main heading, so the income
    // lines are closed as a block of their own.
    LeegRegelBuffer();
    if (kwalificerend) SchrijfSparenBeleggenWereld(p, p);
    SchrijfHoofdKop(T("Berekening drempel- en verzamelinkomen", "Calculation treshold and collective income"));
    SchrijfDrempelVerzamelinkomen(p);
    LeegRegelBuffer();
    // The filer with the flag is finished here; the partner and the joint figures belong to the
    // qualifying filer.
    if (!kwalificerend) return;
    const int ander = AnderePersoon(p);
    const uint32_t code = t.PartnerKeuzeStatus;
    // Codes 1 to 3 print the partner's specification, and 2 and 3 also the partner's threshold and
    // collective income further down. Other codes, 0 included, print nothing about the partner.
    if (code >= 1 && code <= 3) {
        Kop("Het inkomen", "Your partners", "van uw partner", "income");
        SchrijfWereldinkomenRegels(ander);
        SchrijfVraagPensioenWoonland(ander, true);
        LeegRegelBuffer();
        SchrijfSparenBeleggenWereld(ander, p);
        // The joint share is left out when both shares exceed 89. With 90 and 95 it is skipped;
        // with 90 and 89 it is printed, since 89 itself is not above the limit.
        if (!(R(p, W, 136) > kAandeelGrens && R(ander, W, 136) > kAandeelGrens)) {
            VoegLegeRegelToe();
            SchrijfLabel2GearceerdeBedragen(
                T("Gezamenlijk inkomen voor percentageberekening", "Joint income for calculation of percentage"), Kolom3,
                R(rv::Samen, N, 135), R(rv::Samen, W, 135));
            VoegLegeRegelToe();
            Aandeel("Gezamenlijk aandeel Nederlands inkomen van Wereldinkomen", "Joint Netherlands income as part of world income",
                    rv::Samen);
            LeegRegelBuffer();
        }
    }
    // This test stands outside the block above but covers a part of the same codes, so the
    // partner's specification has been printed before this calculation.
    if (code == 2 || code == 3) {
        SchrijfHoofdKop(T("Berekening drempel- en verzamelinkomen van uw partner", "Calculation treshold an collective income partner"));
        SchrijfDrempelVerzamelinkomenPartner(ander);
        LeegRegelBuffer();
    }
}

void RegistreerAangifteWereldinkomenSectie()
{
    // Only the person is passed on; the form kind is found through the calculation state, which
    // holds a C and an M mark per person.
    RegistreerAangifteSectie(TAangifteSectie::Wereldinkomen, [](const TSectieAanroep& a) { SchrijfWereldinkomen(a.persoon); });
}
