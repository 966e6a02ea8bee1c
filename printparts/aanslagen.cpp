/*
 * Prints how the taxable income of boxes 1, 2 and 3 and the total income are built up, then the
 * further assessment sections. SchrijfAanslagen takes the person from the print state and the
 * calculation variant from the calculation state, and hands both to each step. The later sections
 * live in a table of routines that has to be filled through RegistreerAanslagSectie beforehand;
 * AanslagSectieAan decides per section whether it applies. All figures come from Item, and the
 * printing code mainly chooses which lines and rules are worth showing.
 */
#include "printparts/aanslagen.h"

#include "calc/rekenvariabelen.h"
#include "foundation/checkedint.h"
#include "print/afdrukonderdelen.h"
#include "print/afdrukregels.h"
#include "print/blokbuffer.h"
#include "printparts/taalmodus.h"
#include "printparts/winstposten.h"
#include "returndoc/persoonrecords.h"

#include <array>

namespace {

// Deductions are listed and added in the inner column; their total then moves to the outer column,
// where it is subtracted from the income.
constexpr int kBinnen = 55;  // the detail column
constexpr int kBuiten = 67;  // the result column

// The person's one-character answers.
constexpr int kAntwTeVeelZvw = 43;       // "a", or "j" with an amount withheld
constexpr int kAntwAanslagKaarten = 94;  // "j": the cards of the assessment boxes

// Inputs of the German company pension.
constexpr int kInvoerPensioenDuitsland1 = 6012;
constexpr int kInvoerPensioenDuitsland2 = 6013;
// The limit applies to the two inputs together and is itself included: 9,000 plus 6,000 is enough,
// 14,999 is not.
constexpr int32_t kGrensPensioenDuitsland = 15000;

// The table is created at the first call, so registering works no matter which source file is
// initialised first. It is returned by reference because callers change it in place.
std::array<TAanslagRoutine, kAantalAanslagSecties>& Routines()
{
    static std::array<TAanslagRoutine, kAantalAanslagSecties> routines;
    return routines;
}

// Turns a section into a table position and has the range 0 to kAantalAanslagSecties - 1 checked,
// since a cast enum value need not be a valid index.
std::size_t Index(TAanslagSectie sectie)
{
    return static_cast<std::size_t>(ib::ChkIndex(static_cast<int>(sectie), 0, kAantalAanslagSecties - 1));
}

// With one text the line is Dutch whatever the print language; the version with two texts lets
// KiesTaalTekst choose. The box calculations use the first, the total income the second.
QByteArray T(const char* tekst) { return QByteArray(tekst); }
QByteArray T(const char* nl, const char* en) { return KiesTaalTekst(QString::fromUtf8(nl), QString::fromUtf8(en)); }

// Here k counts from the person's first answer, so the answer constants above are offsets and not
// positions in the record.
QString Antwoord(int persoon, int k) { return PersoonAntwoord(persoon, pr::EerstePersoonAntwoord + k); }

// The amount line of kind N where the flag holds, of kind Z otherwise.
void BedragOfNihilAls(const QByteArray& label, int kolom, int32_t bedrag, bool nihil)
{
    if (nihil)
        SchrijfLabelBedragOfNihil(label, kolom, bedrag);
    else
        SchrijfLabelBedragNietNul(label, kolom, bedrag);
}

}  // namespace

// Ties the rule to the amount it leads up to, so that no rule appears under an empty list.
void PlusStreepAls(int kolom, int32_t waarde)
{
    if (waarde != 0) SchrijfPlusStreep(kolom);
}

void MinStreepAls(int kolom, int32_t waarde)
{
    if (waarde != 0) SchrijfMinStreep(kolom);
}

// Works down from income to taxable income. Each block opens with the subtotal so far and is
// printed only if it has something to add or subtract, so a simple return shows few subtotals. The
// last line is always written.
void SchrijfBox1Berekening(int s, int p)
{
    const auto item = [s, p](int n) { return Item(s, p, n); };
    SchrijfHoofdKop(T("Belastbaar inkomen box 1"));
    // The profit line also appears at zero when there was profit before the entrepreneur's
    // allowance (item 8) or there are profit entries. A profit of 5,000 fully used up by
    // deductions thus remains visible.
    BedragOfNihilAls(T("Belastbare winst uit onderneming"), kBuiten, item(11), item(8) != 0 || HeeftWinstposten(p));
    SchrijfLabelBedragNietNul(T("Loon of ziektewetuitkering"), kBuiten, item(41));
    SchrijfLabelBedragNietNul(T("Fooien, aandelenopties e.d."), kBuiten, item(43));
    SchrijfLabelBedragNietNul(T("AOW, pensioen en andere uitkeringen"), kBuiten, item(92));
    SchrijfLabelBedragNietNul(T("Afkoopsom lijfrente"), kBuiten, item(94));
    SchrijfLabelBedragNietNul(T("Buitenlands loon"), kBuiten, item(45));
    SchrijfLabelBedragNietNul(T("Buitenlands pensioen of uitkering"), kBuiten, item(46));
    SchrijfLabelBedragNietNul(T("Inkomsten uit overig werk"), kBuiten, item(61));
    SchrijfLabelBedragNietNul(T("Inkomsten uit ter beschikking stellen van vermogen"), kBuiten, item(62));
    SchrijfLabelBedragNietNul(T("Ontvangen alimentatie"), kBuiten, item(90));
    SchrijfLabelBedragNietNul(T("Inkomsten uit periodieke uitkeringen"), kBuiten, item(86));
    SchrijfLabelBedragNietNul(T("Bredeherwaarderingkapitaalverzekering"), kBuiten, item(103));
    SchrijfLabelBedragNietNul(T("Negatieve persoonsgebonden aftrek"), kBuiten, item(101));
    SchrijfLabelBedragNietNul(T("Negatieve uitgaven voor inkomensvoorzieningen"), kBuiten, item(102));
    PlusStreepAls(kBuiten, item(107));

    // The income total, item 107, is shown only if there are deductions to set against it. With
    // income of 40,000, travel 500 and provisions 1,500, the inner column leads to 2,000, which is
    // taken from the 40,000.
    if (item(108) != 0) {
        SchrijfLabelBedragOfNihil(T("Totaal inkomsten persoonlijke posten"), kBuiten, item(107));
        SchrijfLabelBedragNietNul(T("Reisaftrek openbaar vervoer"), kBinnen, item(55));
        SchrijfLabelBedragNietNul(T("Betaalde bedragen voor inkomensvoorzieningen"), kBinnen, item(116));
        SchrijfPlusStreep(kBinnen);
        SchrijfLabelBedrag(T("Totaal aftrek persoonlijke posten"), kBuiten, item(108));
        SchrijfMinStreep(kBuiten);
    }
    // The home result is added to the balance so far, item 109, so that balance is printed only in
    // this block.
    if (item(139) != 0) {
        SchrijfLabelBedragNietNul(T("Saldo persoonlijke posten"), kBuiten, item(109));
        SchrijfLabelBedrag(T("Totaal inkomsten uit eigen woning"), kBuiten, item(139));
        // Sign turned, because this deduction stands among amounts that are added; ChkNeg does the
        // negation with a check.
        SchrijfLabelBedragNietNul(T("Aftrek wegens geen of een kleine eigenwoningschuld"), kBuiten,
                                  ib::ChkNeg(item(148)));
        SchrijfPlusStreep(kBuiten);
    }
    // Opened by the total, item 424: the separate deductions go in the inner column and only their
    // total is subtracted from item 421.
    if (item(424) != 0) {
        SchrijfLabelBedragOfNihil(T("Inkomen uit werk en woning voor persoonsgebonden aftrek"), kBuiten, item(421));
        SchrijfLabelBedragNietNul(T("Aftrek onderhoudsverplichtingen"), kBinnen, item(397));
        SchrijfLabelBedragNietNul(T("Aftrek uitgaven voor specifieke zorgkosten"), kBinnen, item(363));
        SchrijfLabelBedragNietNul(T("Aftrek uitgaven tijdelijk verblijf thuis gehandicapten"), kBinnen, item(338));
        SchrijfLabelBedragNietNul(T("Aftrek studiekosten en andere scholingsuitgaven"), kBinnen, item(384));
        SchrijfLabelBedragNietNul(T("Aftrek giften"), kBinnen, item(392));
        SchrijfLabelBedragNietNul(T("Restant persoonsgebonden aftrek vorig jaar"), kBinnen, item(399));
        SchrijfPlusStreep(kBinnen);
        SchrijfLabelBedrag(T("Persoonsgebonden aftrek"), kBuiten, item(424));
        SchrijfMinStreep(kBuiten);
    }
    // Deduction that box 1 could not absorb. It stands in the inner column, outside the sum, and
    // returns in box 3 as the amount subtracted there.
    SchrijfLabelBedragNietNul(T("Restant persoonsgebonden aftrek"), kBinnen, item(426));
    if (item(524) != 0) {
        // The subtotal before the exempt income gets an empty label, so only the amount shows.
        SchrijfLabelBedragOfNihil({}, kBuiten, item(427));
        SchrijfLabelBedrag(T("Vrijgesteld inkomen"), kBuiten, item(524));
        SchrijfMinStreep(kBuiten);
    }
    if (item(401) != 0) {
        SchrijfLabelBedragOfNihil(T("Inkomen uit werk en woning"), kBuiten, item(423));
        SchrijfLabelBedrag(T("Te verrekenen verliezen"), kBuiten, item(401));
        SchrijfMinStreep(kBuiten);
    }
    SchrijfLabelBedragOfNihil(T("Box 1: uw belastbaar inkomen uit werk en woning"), kBuiten, item(430));
    SchrijfTotaalStreep(kBuiten);
    LeegRegelBuffer();
}

// Box 2 takes the deduction left over from box 3, item 442, although it is printed before box 3.
// What then remains, item 437, goes on to next year. Without a benefit in item 193 the whole box
// is left out.
void SchrijfBox2Berekening(int s, int p)
{
    const auto item = [s, p](int n) { return Item(s, p, n); };
    if (item(193) == 0) return;
    SchrijfHoofdKop(T("Belastbaar inkomen box 2"));
    if (item(442) != 0) {
        SchrijfLabelBedrag(T("Voordeel uit aanmerkelijk belang"), kBuiten, item(193));
        SchrijfLabelBedrag(T("Restant persoonsgebonden aftrek"), kBuiten, item(442));
        SchrijfMinStreep(kBuiten);
    }
    // Losses and exempt income share one subtotal and one minus rule, so either of them is enough
    // to open the block. ChkAdd makes the addition a checked one.
    if (ib::ChkAdd(item(195), item(525)) != 0) {
        SchrijfLabelBedrag(T("Inkomen uit aanmerkelijk belang"), kBuiten, item(435));
        SchrijfLabelBedragNietNul(T("Vrijgesteld inkomen"), kBuiten, item(525));
        SchrijfLabelBedragNietNul(T("Te verrekenen verliezen uit aanmerkelijk belang"), kBuiten, item(195));
        SchrijfMinStreep(kBuiten);
    }
    SchrijfLabelBedragOfNihil(T("Box 2: uw belastbaar inkomen uit aanmerkelijk belang"), kBuiten, item(439));
    SchrijfTotaalStreep(kBuiten);
    SchrijfLabelBedragNietNul(T("Restant persoonsgebonden aftrek voor aftrek volgend jaar"), kBinnen, item(437));
    LeegRegelBuffer();
}

// Second in line for the personal deduction: it starts from item 426, left over from box 1, and
// passes item 442 on to box 2. If item 280 is zero, nothing is printed, not even the heading.
void SchrijfBox3Berekening(int s, int p)
{
    const auto item = [s, p](int n) { return Item(s, p, n); };
    if (item(280) == 0) return;
    SchrijfHoofdKop(T("Belastbaar inkomen box 3"));
    if (item(426) != 0) {
        SchrijfLabelBedrag(T("Voordeel uit sparen en beleggen"), kBuiten, item(280));
        SchrijfLabelBedrag(T("Restant persoonsgebonden aftrek"), kBuiten, item(426));
        SchrijfMinStreep(kBuiten);
    }
    SchrijfLabelBedragOfNihil(T("Box 3: uw belastbaar inkomen uit sparen en beleggen"), kBuiten, item(443));
    SchrijfTotaalStreep(kBuiten);
    SchrijfLabelBedragNietNul(T("Restant persoonsgebonden aftrek"), kBinnen, item(442));
    LeegRegelBuffer();
}

// Writes up to two tables: the total income with the additions for the levy rebates, and the box-1
// income for the general levy rebate. The three labels are made once because both tables use them.
void SchrijfVerzamelinkomen(int s, int p)
{
    const auto item = [s, p](int n) { return Item(s, p, n); };
    const QByteArray internationaal =
        T("Vrijgesteld inkomen internationale organisatie", "Exempt income from an international organization");
    const QByteArray europeseUnie =
        T("Vrijgesteld inkomen vroegere arbeid bij Europese Unie", "Exempt income from former employment at the EU");
    const QByteArray buitenlands =
        T("Meetellend voor buitenlandse belastingplichtige", "Income as foreign tax payer to be added");

    SchrijfHoofdKop(T("Verzamelinkomen", "Total income"));
    SchrijfLabelBedrag(T("Verzamelinkomen", "Total income"), kBinnen, item(444));
    // The additions and the new total, item 417, are printed only if there is something to add;
    // otherwise the total income stands alone.
    if (ib::ChkSom({item(51), item(52), item(710)}) != 0) {
        SchrijfLabelBedragNietNul(internationaal, kBinnen, item(51));
        SchrijfLabelBedragNietNul(europeseUnie, kBinnen, item(52));
        SchrijfLabelBedragNietNul(buitenlands, kBinnen, item(710));
        SchrijfPlusStreep(kBinnen);
        SchrijfLabelBedrag(T("Verzamelinkomen voor heffingskortingen", "Total income for applicable levy rebate"),
                           kBinnen, item(417));
    }
    // Has to come before the test below, which may leave the routine; the first table is then
    // already finished.
    LeegRegelBuffer();

    // The second table appears only if item 638 differs from both known incomes. With 30,000 in
    // item 430 and 32,000 in item 417, a value of 30,000 or 32,000 ends here and 31,000 gets its
    // own table.
    if (item(638) == item(430) || item(638) == item(417)) return;
    SchrijfHoofdKop(T("Belastbaar inkomen box 1 voor algemene heffingskorting",
                      "Taxable income box 1 for general levy rebate"));
    SchrijfLabelBedrag(T("Belastbaar inkomen", "Taxable income"), kBinnen, item(430));
    SchrijfLabelBedragNietNul(internationaal, kBinnen, item(51));
    SchrijfLabelBedragNietNul(europeseUnie, kBinnen, item(52));
    SchrijfLabelBedragNietNul(buitenlands, kBinnen, item(639));
    // Shown with its sign turned, so that the income to be preserved counts as a deduction within
    // the addition.
    SchrijfLabelBedragNietNul(T("Af: Te conserveren inkomen", "Less: Income to be preserved"), kBinnen,
                              ib::ChkNeg(item(649)));
    SchrijfPlusStreep(kBinnen);
    SchrijfLabelBedrag(T("Belastbaar inkomen voor algemene heffingskorting",
                         "Taxable income for applicable levy rebate"),
                       kBinnen, item(638));
    LeegRegelBuffer();
}

// There is one place per section, so registering a section again replaces the earlier routine.
void RegistreerAanslagSectie(TAanslagSectie sectie, TAanslagRoutine routine)
{
    Routines()[Index(sectie)] = std::move(routine);
}

// Empties all places at once; until routines are registered again, SchrijfAanslagen prints only
// the boxes and the total income.
void HerstelAanslagSecties() { Routines().fill(TAanslagRoutine{}); }

// Tells whether a section applies to the person, not whether a routine is registered for it. Some
// tests read the chosen variant s, others calculation section 0 through item0; exchanging the two
// would test other figures. Sections without a case of their own always apply.
bool AanslagSectieAan(TAanslagSectie sectie, int s, int p)
{
    const auto item = [s, p](int n) { return Item(s, p, n); };
    const auto item0 = [p](int n) { return Item(0, p, n); };
    const TRekenToestand& t = RekenToestand();
    switch (sectie) {
    case TAanslagSectie::OvergangsregelingDuitsland:
        return (t.IsCBiljet[p] || t.IsMBiljet[p]) &&
               ib::ChkAdd(Invoervariabelen()(p, kInvoerPensioenDuitsland1),
                          Invoervariabelen()(p, kInvoerPensioenDuitsland2)) >= kGrensPensioenDuitsland;
    // Needs an amount in item 739 or 745, and is still dropped when item 684 is 1 while item 746
    // is 0. With 739 filled, 684 at 1 and 746 at 1, it is printed.
    case TAanslagSectie::ZvwBijdrage:
        return (item0(739) != 0 || item0(745) != 0) && !(item0(684) == 1 && item0(746) == 0);
    // The three items have to add up to at least 2: values 1, 1 and 0 print the section, 1, 0 and
    // 0 do not.
    case TAanslagSectie::TotaalAanslagen: return ib::ChkSom({item(660), item(773), item(746)}) >= 2;
    case TAanslagSectie::TeVeelZvw: {
        const QString antwoord = Antwoord(p, kAntwTeVeelZvw);
        // Answer "a" is enough by itself, while "j" also needs a non-zero item 728. Another
        // answer, or none, leaves the section out.
        return antwoord == QStringLiteral("a") || (antwoord == QStringLiteral("j") && item0(728) != 0);
    }
    case TAanslagSectie::AanslagKaarten: return Antwoord(p, kAntwAanslagKaarten) == QStringLiteral("j");
    default: return true;
    }
}

// Takes no arguments, so the print person and that person's calculation variant must be set before
// the call.
void SchrijfAanslagen()
{
    const int p = OnderdeelStaat().AfdrukPersoon;
    const int s = RekenToestand().Berekeningsvariant[p];
    SchrijfBox1Berekening(s, p);
    SchrijfBox2Berekening(s, p);
    SchrijfBox3Berekening(s, p);
    SchrijfVerzamelinkomen(s, p);
    // The order of the enum values is the printing order, and the values must run from 0 without
    // gaps to match the table.
    for (int i = 0; i < kAantalAanslagSecties; ++i) {
        const auto sectie = static_cast<TAanslagSectie>(i);
        const TAanslagRoutine& routine = Routines()[Index(sectie)];
        // The routine is tested first: a section nobody registered is skipped without its
        // condition being worked out, and an empty routine is never called.
        if (routine && AanslagSectieAan(sectie, s, p)) routine(s, p);
    }
}
