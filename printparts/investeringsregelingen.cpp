/*
 * Prints the investment schemes, changes in reserves, the old-age reserve and the profit on ending
 * a business. The amounts come mostly from numbered input variables and the choices from the
 * person's yes/no answers. Functions that take no person argument depend on the print person in
 * the shared OnderdeelStaat(), so that must be set before they are called.
 * SchrijfInvesteringsaftrek gives the investment deduction with its tables,
 * SchrijfInvesteringsregelingen a summary with totals, and both end with the same reinvestment
 * questions.
 */
#include "printparts/investeringsregelingen.h"

#include "calc/aangiftegegevens.h"
#include "calc/rekenvariabelen.h"
#include "print/afdrukonderdelen.h"
#include "print/afdrukregels.h"
#include "print/afdrukstaat.h"
#include "print/blokbuffer.h"
#include "printparts/inkomensecties.h"
#include "printparts/investeringstabellen.h"
#include "printparts/kaarttabel.h"
#include "returndoc/doostabel.h"
#include "returndoc/persoonrecords.h"
#include "returndoc/persoonveldnamen.h"

#include <initializer_list>

namespace {

// Person answers.
constexpr int AntwOudedagsreserveBerekend = pantw::JN_WEL_for, AntwInvesteringstabellen = pantw::jn_investoprapport,
              AntwHerinvesteringsreserve = pantw::JN_InvestHirNietTellen,
              AntwNaasteVerwanten = pantw::JN_InvestNaasteVerwant, AntwNalatenschap = pantw::JN_InvestNalatenschap;
// The reason of an untaxed decrease of the old-age reserve.
constexpr int VeldRedenOnbelasteAfname = 10079;

int K(int n) { return AfdrukStaat().Kolom[static_cast<std::size_t>(n)]; }
// The literals hold UTF-8, such as the ï in "Caraïbisch", so they pass through QString before
// conversion to print text.
QByteArray T(const char* tekst) { return AfdrukDataTekst(QString::fromUtf8(tekst)); }
// Returns 64 bits, which leaves room for the sums and sign changes made with these values below.
int64_t In(int p, int n) { return Invoervariabelen()(p, n); }
bool Ja(int p, int antwoord) { return PersoonAntwoord(p, antwoord) == u"j"; }
// Not the opposite of Ja: an unanswered question is neither, so !Nee(...) also holds when no
// answer was given.
bool Nee(int p, int antwoord) { return PersoonAntwoord(p, antwoord) == u"n"; }

// The four components of this year's investment deduction.
void SchrijfAftrekOnderdelen(int p)
{
    const int k4 = K(4);
    SchrijfLabelBedragNietNul(T("Milieu- en energieinvesteringsaftrek dit boekjaar"), k4, In(p, 6229));
    SchrijfLabelBedragNietNul(T("Kleinschaligheidsinvesteringsaftrek Nederland dit boekjaar"), k4, In(p, 6250));
    SchrijfLabelBedragNietNul(T("Kleinschaligheidsinvesteringsaftrek in Caraïbisch deel koninkrijk"), k4, In(p, 6251));
    SchrijfLabelBedragNietNul(T("In aanmerking te nemen investeringsaftrek voorgaande boekjaren"), k4, In(p, 6219));
}

// One question of the print: the answer that selects it, its heading, the lines of text, and the
// last line, which also carries the answer.
struct TVraag {
    int antwoord;
    const char* kop;
    // The list does not own its elements. They live as long as the static table that it is
    // initialised in; a list assigned later from a temporary one would point to elements that are
    // gone.
    std::initializer_list<const char*> regels;
    const char* laatste;
};

}  // namespace

// With k equal to 2 the print has a closing rule and, unless the tables were refused, the full
// investment and divestment tables; otherwise only the environment and energy investments follow
// the deduction.
void SchrijfInvesteringsaftrek(int k, int p)
{
    OnderdeelStaat().AfdrukPersoon = p;
    const int k4 = K(4);
    // Only an explicit "no" switches the tables off; without an answer they are printed.
    const bool tabellen = k == 2 && !Nee(p, AntwInvesteringstabellen);
    if (In(p, 6249) != 0) {
        SchrijfHoofdKop("Investeringsaftrek");
        SchrijfAftrekOnderdelen(p);
        SchrijfPlusStreep(k4);
        SchrijfLabelBedrag("Investeringsaftrek dit boekjaar", k4, In(p, 6249));
        if (k == 2) SchrijfTotaalStreep(k4);
        LeegRegelBuffer();
        // Set again just before the tables, so that those without a person argument do not depend
        // on what the calls above left in the shared state.
        OnderdeelStaat().AfdrukPersoon = p;
        if (tabellen) {
            SchrijfInvesteringen();
            SchrijfDesinvesteringsbijtelling(p);
        } else {
            SchrijfMilieuEnergieInvesteringen();
        }
        LeegRegelBuffer();
        SchrijfHerinvesteringsvragen(p);
        LeegRegelBuffer();
        return;
    }
    // Reached only without a deduction this year; investments can then still be listed when
    // variable 6216 is positive.
    if (In(p, 6216) > 0) {
        SchrijfMilieuEnergieInvesteringen();
        LeegRegelBuffer();
    }
    if (tabellen) SchrijfDesinvesteringsbijtelling(p);
}

void SchrijfDesinvesteringsbijtelling(int p)
{
    if (In(p, 6238) <= 0) return;
    SchrijfHoofdKop("Desinvesteringsbijtelling");
    // SchrijfDesinvesteringen takes no person, so it must be set here, also for callers that have
    // not done so.
    OnderdeelStaat().AfdrukPersoon = p;
    SchrijfDesinvesteringen();
}

// Summary of deduction and divestment addition. It returns when the total (6253) is zero.
void SchrijfInvesteringsregelingen(int p)
{
    if (In(p, 6253) == 0) return;
    const int k4 = K(4);
    SchrijfSectieKop("Investeringsregelingen");
    if (In(p, 6249) != 0) {
        SchrijfAftrekOnderdelen(p);
        int gevuld = 0;
        // Each filled component adds 1. One component equals the deduction itself, so the rule and
        // total need at least two.
        for (int n : {6229, 6250, 6251, 6219}) gevuld += In(p, n) != 0;
        if (gevuld > 1) {
            SchrijfPlusStreep(k4);
            SchrijfLabelBedrag("Investeringsaftrek dit boekjaar", k4, In(p, 6249));
        }
    }
    // Shown with the opposite sign of the stored value, so that it counts against the deduction in
    // the total below.
    SchrijfLabelBedragNietNul("Desinvesteringsbijtelling", k4, -In(p, 6252));
    if (In(p, 6249) != 0 && In(p, 6252) != 0) {
        SchrijfPlusStreep(k4);
        SchrijfLabelBedrag("Totaal investeringsregelingen", k4, In(p, 6253));
    }
    SchrijfHerinvesteringsvragen(p);
    LeegRegelBuffer();
}

// Prints only the questions answered with yes, each under its own heading. That is why the answer
// text can be the fixed JaNeeTekst(true): a "no" or a missing answer has already been skipped.
void SchrijfHerinvesteringsvragen(int p)
{
    static const TVraag vragen[] = {
        {AntwHerinvesteringsreserve,
         "Buiten beschouwing laten van herinvesteringsreserve",
         {"Neemt u voor de berekening van de investeringsaftrek als grondslag de  ",
          "kostprijs van een bedrijfsmiddel waarin wordt geherinvesteerd, zonder ",
          "dat deze is verminderd  met de gevormde herinvesteringsreserve"},
         "ter zake van  het afgestane bedrijfsmiddel? "},
        {AntwNaasteVerwanten,
         "Ontheffingsbevoegdheid verplichtingen tussen naaste verwanten",
         {"Doet u een beroep op de ontheffing waardoor u in aanmerking",
          "komt voor investeringsaftrek op verplichtingen aangegaan"},
         "tussen naaste verwanten? "},
        {AntwNalatenschap,
         "Ontheffingsbevoegdheid verplichtingen gerechtigden nalatenschap",
         {"Doet u een beroep op de ontheffing waardoor u in aanmerking komt ",
          "voor investeringsaftrek op verplichtingen aangegaan tussen gerechtigden"},
         "tot een nalatenschap waartoe het bedrijfsmiddel behoort?"},
    };
    for (const TVraag& v : vragen) {
        if (!Ja(p, v.antwoord)) continue;
        SchrijfSectieKop(T(v.kop));
        for (const char* regel : v.regels) VoegRegelToe(T(regel));
        SchrijfLabelTekst(T(v.laatste), JaNeeTekst(true), K(4));
    }
}

// Decreases of reserves are printed as they are and additions negated: a decrease of 500 and an
// addition of 200 give 500 and -200, a change of 300.
void SchrijfWijzigingReserves(int p)
{
    if (In(p, 6257) + In(p, 6258) == 0) return;
    const int k3 = K(3), k4 = K(4);
    SchrijfSectieKop("Wijziging toelaatbare reserves");
    SchrijfLabelBedragNietNul("Afname egalisatiereserve", k3, In(p, 6261));
    SchrijfLabelBedragNietNul("Afname herinvesteringsreserve", k3, In(p, 6265));
    SchrijfLabelBedragNietNul("Afname oudedagsreserve", k3, In(p, 6087));
    SchrijfLabelBedragNietNul("Toevoeging egalisatiereserve", k3, -In(p, 6260));
    SchrijfLabelBedragNietNul("Toevoeging herinvesteringsreserve", k3, -In(p, 6264));
    SchrijfLabelBedragNietNul("Toevoeging oudedagsreserve", k3, -In(p, 6085));
    SchrijfPlusStreep(k3);
    SchrijfLabelBedragOfNihil("Wijziging toelaatbare reserves", k4, In(p, 6259));
    if (AfdrukSoort() == 2) SchrijfTotaalStreep(k4);
    LeegRegelBuffer();
}

// Runs through three calculations: the addition for the year, the movement from opening to closing
// balance, and the room that the business capital leaves for an addition. The last stands one
// column to the left, apart from the balance.
void SchrijfOudedagsreserve(int p)
{
    // The cast comes before the addition, so the sum is made in 64 bits and two large totals
    // cannot overflow.
    if (int64_t(cTotS(p, 1197)) + cTotS(p, 1198) == 0) return;
    const int k3 = K(3), k4 = K(4);
    SchrijfSectieKop("Oudedagsreserve voor ondernemers (FOR)");
    if (Ja(p, AntwOudedagsreserveBerekend)) {
        if (In(p, 6065) != 0) {
            SchrijfLabelBedrag("Winst uit onderneming", k3, In(p, 6303) - In(p, 6019));
            SchrijfLabelBedrag("Pensioenpremies ten laste van de winst", k3, In(p, 6065));
            SchrijfPlusStreep(k3);
        }
        SchrijfLabelBedrag("Winst waarover oudedagsreserve wordt berekend", k3, In(p, 6304));
        VoegLegeRegelToe();
        SchrijfLabelBedrag("Berekende toevoeging aan oudedagsreserve", k4, In(p, 6305));
        SchrijfLabelBedragNietNul("Pensioenpremies ten laste van de winst", k4, -In(p, 6065));
        SchrijfLabelBedragNietNul("Inhaalaftrek", k4, In(p, 6067));
        SchrijfLabelBedragNietNul("Wegens het ontbreken van dotatieruimte", k4, -In(p, 6149));
        // Without corrections the calculated addition is already the final one, so no second total
        // is printed.
        if (In(p, 6065) + In(p, 6067) + In(p, 6149) != 0) {
            SchrijfPlusStreep(k4);
            SchrijfLabelBedrag("Toevoeging aan oudedagsreserve", k4, In(p, 6085));
        }
    }
    SchrijfLabelBedragOfNihil("Stand oudedagsreserve op 01/01/2021", k4, In(p, 6598));
    if (In(p, 6085) != 0) {
        SchrijfPlusStreep(k4);
        SchrijfLabelBedrag("Stand oudedagsreserve na toevoeging", k4, In(p, 6071));
    }
    // Equal balances after the addition and at year end mean there was no decrease to explain.
    if (In(p, 6071) != In(p, 6082)) {
        // The reason is text from the return. The fixed words take 28 of the 68 positions, so at
        // most 40 characters of it are printed.
        const QString reden = PersoonVeld(p, VeldRedenOnbelasteAfname);
        const QString label = reden.isEmpty() ? QStringLiteral("Af: Onbelaste afname wegens overdracht")
                                              : (QStringLiteral("Af: Onbelaste afname wegens ") + reden).left(68);
        SchrijfLabelBedragNietNul(AfdrukDataTekst(label), k4, In(p, 6308));
        SchrijfLabelBedragNietNul("Af: Afname wegens aftrek lijfrentepremies", k4, In(p, 6073));
        SchrijfLabelBedragNietNul("Af: Belaste afname wegens staking e.d.", k4, In(p, 6310));
        SchrijfMinStreep(k4);
        SchrijfLabelBedragOfNihil("Stand oudedagsreserve per 31/12/2021", k4, In(p, 6082));
    }
    SchrijfTotaalStreep(k4);
    VoegLegeRegelToe();
    // Capital less the opening reserve gives the room for an addition: 100000 less 30000 leaves
    // 70000. A correction for ending the business is first added to the capital, and that sum is
    // then the starting point.
    SchrijfLabelBedragOfNihil("Ondernemingsvermogen per 31/12/2021 incl. FOR", k3, In(p, 6600));
    if (In(p, 6601) != 0) {
        SchrijfLabelBedrag("Correctie in verband met staking onderneming", k3, In(p, 6601));
        SchrijfPlusStreep(k3);
        SchrijfBedragOpKolom(k3, In(p, 6600) + In(p, 6601));
    }
    SchrijfLabelBedragOfNihil("Stand oudedagsreserve op 01/01/2021", k3, In(p, 6598));
    SchrijfMinStreep(k3);
    SchrijfLabelBedragOfNihil("Dotatieruimte in ondernemingsvermogen per 31/12/2021", k3, In(p, 6066));
    SchrijfTotaalStreep(k3);
    VoegLegeRegelToe();
    LeegRegelBuffer();
}

// Print kind 2 shows how the profit is built up, with the calculated deduction after it; the other
// kinds show just the amount.
void SchrijfStakingswinst(int p)
{
    if (In(p, 6395) == 0) return;
    const int k3 = K(3);
    SchrijfHoofdKop("Stakingswinst");
    if (AfdrukSoort() == 2) {
        SchrijfLabelBedragNietNul("Onttrekkingen", k3, cTotS(p, 1244));
        SchrijfLabelBedragNietNul("Onttrekkingen grond", k3, In(p, 6415));
        SchrijfLabelBedragNietNul("Afname oudedagsreserve", k3, In(p, 6310));
        const int index = DoosIndex(QStringLiteral("0973.00"));
        // A negative index means the box is not in the table; its card is then left out and the
        // other lines still print.
        if (index >= 0) DrukKaartTabel(Doostabel().Regel(index), PersoonLetters(p), 0, k3, QString());
        SchrijfPlusStreep(k3);
        SchrijfBedragOpKolom(k3, In(p, 6395));
        SchrijfTotaalStreep(k3);
        VoegLegeRegelToe();
        SchrijfLabelBedragOfNihil("Berekende stakingsaftrek", k3, Item(0, p, 28));
        SchrijfTotaalStreep(k3);
    } else {
        VoegLegeRegelToe();
        SchrijfLabelBedrag("Winst ontstaan door staken van onderneming", k3, In(p, 6395));
    }
    LeegRegelBuffer();
}
