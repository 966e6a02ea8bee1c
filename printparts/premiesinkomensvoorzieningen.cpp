/*
 * Prints the worked tables on annuity premiums, negative expenses, negative personal deductions
 * and the annual margins of 2021 and 2022. The totals and outcomes are read ready-made from the
 * person items, the calculation variables and the cTotS amounts; nothing here adds up a printed
 * column. Each section writer first decides whether there is anything to show and returns before
 * its heading if not, so no empty section appears. It then writes labels and amounts in the
 * columns of the shared print state, closes a sum with a plus or minus line, the total and a total
 * line, and ends with LeegRegelBuffer.
 */
#include "printparts/premiesinkomensvoorzieningen.h"

#include "calc/aangiftegegevens.h"
#include "calc/fiscal/fiscaleparameters.h"
#include "calc/fiscal/volgjaarregels.h"
#include "calc/rekenvariabelen.h"
#include "foundation/getallen.h"
#include "foundation/tekstfuncties.h"
#include "print/afdrukregels.h"
#include "print/afdrukstaat.h"
#include "print/blokbuffer.h"
#include "printparts/inkomensecties.h"
#include "printparts/invoerkaarten.h"
#include "printparts/kaarttabel.h"
#include "returndoc/persoonrecords.h"

#include <algorithm>
#include <initializer_list>

namespace {

// Values for the parameter k of Antwoord, which adds the field offset itself; a full field number
// here would point at the wrong answer.
constexpr int kAntwLijfrenteJaarruimte = 25;
constexpr int kAntwRuimteberekening = 36;
constexpr int kAntwStaking = 53;
constexpr int kAntwReserveringsruimte = 103;

// The cast turns a negative n into a huge index, so n must be a valid column number.
int K(int n) { return AfdrukStaat().Kolom[static_cast<std::size_t>(n)]; }
int64_t In(int p, int n) { return Invoervariabelen()(p, n); }
int64_t I(int p, int item) { return PersoonItem(p, item); }
// The answers count from 1: answer k is field 12000 + k.
QString Antwoord(int p, int k) { return PersoonAntwoord(p, pr::EerstePersoonAntwoord + k - 1); }

// Counts amounts other than zero, so a negative amount counts too.
int TelNietNul(int p, std::initializer_list<int> items)
{
    return static_cast<int>(std::count_if(items.begin(), items.end(), [p](int item) { return I(p, item) != 0; }));
}

// A factor of the fiscal parameters as "0,133": three decimals, trailing zeros dropped.
QByteArray FactorTekst(long double factor)
{
    // A factor of 0.250 is printed as "0,25".
    return AfdrukDataTekst(VerwijderNullenRechts(RealNaarTekstPunten(5, 3, factor)).trimmed());
}

// The outcome is supplied by the caller and not worked out from the printed factor, which may be
// rounded.
void SchrijfVermenigvuldiging(const QByteArray& factor, int kolom, int64_t uitkomst)
{
    SchrijfLabelTekst("Vermenigvuldig met " + factor, factor, kolom);
    SchrijfStreepOpKolom(kolom, 'x');
    SchrijfBedragOpKolom(kolom, uitkomst);
}

}  // namespace

// Also true for a person with just negative expenses (item 102) or a margin question answered "j"
// while its variable is 0, so a heading does not imply that the premiums table below prints.
bool HeeftPremiesInkomensvoorzieningen(int p)
{
    return I(p, 116) != 0 || (In(p, 6362) == 0 && Antwoord(p, kAntwLijfrenteJaarruimte) == u"j") ||
           (In(p, 6363) == 0 && Antwoord(p, kAntwReserveringsruimte) == u"j") || I(p, 102) != 0;
}

bool HeeftOverigeInkomsten(int p) { return I(p, 106) != 0 || I(p, 101) != 0; }

// The total, item 116, is not summed here. With 118 = 500 and 119 = 300 both lines and the total
// print; with 118 = 500 alone nothing does. A new premium line must also be added to the list of
// counted items, or the section can be skipped while it has two kinds.
void SchrijfPremiesInkomensvoorzieningen(int p)
{
    if (AfdrukSoort() == 4 || I(p, 116) == 0) return;
    // With one kind of premium the total says it all.
    if (TelNietNul(p, {118, 119, 121, 98, 122, 99, 100}) < 2) return;
    const int k4 = K(4);
    SchrijfSectieKop("Premies voor inkomensvoorzieningen");
    SchrijfLabelBedragNietNul("Premies lijfrenten bij gebruik van de jaarruimte", k4, I(p, 118));
    SchrijfLabelBedragNietNul("Premies lijfrenten bij gebruik van de reserveringsruimte", k4, I(p, 119));
    SchrijfLabelBedragNietNul("Premies lijfrenten bij afneming oudedagsreserve (niet bij staking)", k4, I(p, 99));
    SchrijfLabelBedragNietNul("Premies lijfrenten bij afneming oudedagsreserve (bij staking)", k4, I(p, 98));
    SchrijfLabelBedragNietNul("Premies lijfrenten i.v.m. stakingswinst (niet oudedagsreserve)", k4, I(p, 100));
    SchrijfLabelBedragNietNul("Premies lijfrenten meerderjarige invalide kinderen", k4, I(p, 121));
    // The label takes two lines and the first carries no amount, so the zero test has to enclose
    // both; SchrijfLabelBedragNietNul could suppress no more than the second.
    if (I(p, 122) != 0) {
        VoegRegelToe("Premies voor periodieke uitkeringen bij invaliditeit,");
        SchrijfLabelBedrag("ziekte of ongeval", k4, I(p, 122));
    }
    SchrijfPlusStreep(k4);
    SchrijfLabelBedrag("Premies voor inkomensvoorzieningen", k4, I(p, 116));
    SchrijfTotaalStreep(k4);
    LeegRegelBuffer();
}

// Two items are counted and two are required, so the table needs both 127 and 129 to be nonzero.
// Unlike the premiums, it does not look at the print kind.
void SchrijfNegatieveUitgaven(int p)
{
    if (I(p, 102) == 0 || TelNietNul(p, {127, 129}) < 2) return;
    const int k4 = K(4);
    SchrijfSectieKop("Negatieve uitgaven voor inkomensvoorzieningen");
    if (I(p, 129) != 0) {
        VoegRegelToe("Afkoopsommen van lijfrenten die niet onder de loonheffing vielen");
        SchrijfLabelBedrag("en andere negatieve uitgaven voor inkomensvoorzieningen", k4, I(p, 129));
    }
    if (I(p, 127) != 0) {
        VoegRegelToe("Terugontvangen premies voor lijfrenten of");
        SchrijfLabelBedrag("particuliere arbeidsongeschiktheidsverzekering", k4, I(p, 127));
    }
    SchrijfPlusStreep(k4);
    SchrijfLabelBedrag("Negatieve uitgaven voor inkomensvoorzieningen", k4, I(p, 102));
    SchrijfTotaalStreep(k4);
    LeegRegelBuffer();
}

void SchrijfNegatievePersoonsgebondenAftrek(int p)
{
    if (I(p, 101) == 0 || KwalificerendBuitenlands(p)) return;
    const auto C = [p](int code) -> int64_t { return cTotS(p, code); };
    // Code 1109 counts when positive, the other five when nonzero. With 1102 = 200 and 1109 = 50
    // the count is 2 and the table prints; with 1102 alone it stays 1 and the section returns.
    int soorten = C(1109) > 0 ? 1 : 0;
    for (int code : {1102, 1103, 1104, 1105, 1106}) soorten += C(code) != 0 ? 1 : 0;
    if (soorten < 2) return;
    const int k4 = K(4);
    SchrijfSectieKop("Negatieve persoonsgebonden aftrek");
    SchrijfLabelBedragNietNul("Terugontvangen bedrag onderhoudsverplichtingen", k4, C(1102));
    SchrijfLabelBedragNietNul("Terugontvangen bedrag kwijtschelding durfkapitaal", k4, C(1103));
    SchrijfLabelBedragNietNul("Terugontvangen bedrag uitgaven monumentenpanden", k4, C(1104));
    SchrijfLabelBedragNietNul("Terugontvangen bedrag buitengewone uitgaven/zorgkosten", k4, C(1106));
    SchrijfLabelBedragNietNul("Terugontvangen bedrag studie/scholing", k4, C(1105));
    SchrijfLabelBedragNietNul("Terugontvangen bedrag giften", k4, C(1109));
    SchrijfPlusStreep(k4);
    // The total is person item 101, while the lines above come from cTotS.
    SchrijfLabelBedrag("Negatieve persoonsgebonden aftrek", k4, I(p, 101));
    SchrijfTotaalStreep(k4);
    LeegRegelBuffer();
}

void SchrijfBerekeningJaarruimte2021(int p)
{
    // This answer moves the income and pension labels from 2020 to 2021; the amounts come from the
    // same variables either way.
    const bool staking = Antwoord(p, kAntwStaking) == u"j";
    const QByteArray jaar = staking ? "2021" : "2020";
    const QString jaarruimte = Antwoord(p, kAntwLijfrenteJaarruimte);
    // An unanswered margin question does not stop the section as long as variable 6362 is nonzero;
    // the answer "n" always does.
    if (Antwoord(p, kAntwRuimteberekening) == u"x" || (In(p, 6362) == 0 && jaarruimte != u"j") || jaarruimte == u"n")
        return;
    const int k2 = K(2), k3 = K(3), k4 = K(4);
    const TFiscaleParameters& f = FiscaleParameters();
    SchrijfSectieKop("Berekening jaarruimte 2021");
    SchrijfLabelBedrag(staking ? "Inkomen 2021 (i.v.m. staking)" : "Inkomen 2020", k4, In(p, 6144));
    SchrijfLabelBedrag("AOW-franchise", k4, In(p, 6131));
    SchrijfMinStreep(k4);
    // With income 120000 and franchise 12000 the difference is 108000, so a base of 100000 is
    // marked as capped. With income 10000 the difference is -2000 and a base of 0 gets no mark.
    const bool gemaximeerd = In(p, 6373) < In(p, 6144) - In(p, 6131);
    SchrijfLabelBedrag(QByteArray("Premiegrondslag") + (gemaximeerd ? " (gemaximeerd)" : ""), k4, In(p, 6373));
    // The factor belongs to margin year 2021, also when the income and pension lines are about
    // 2020.
    SchrijfVermenigvuldiging(FactorTekst(f.JaarruimtePercentage[2021]), k4, In(p, 6141));

    SchrijfLabelBedrag("Pensioenaangroei in " + jaar, k3, In(p, 6378));
    if (In(p, 6140) != 0) SchrijfVermenigvuldiging(FactorTekst(f.FactorAVermenigvuldiger[2021]), k3, In(p, 6140));
    SchrijfLabelBedragNietNul("Toename min verplichte afname oudedagsreserve in " + jaar, k3, In(p, 6142));
    // The premiums stand in k2, outside the k3 column that the plus line closes, so they are not
    // read as a term of that sum.
    SchrijfLabelBedragNietNul("Netto pensioenpremies  " + jaar, k2, In(p, 6035));
    SchrijfLabelBedragNietNul("Gedeeld door netto pensioenfactor  ", k3, In(p, 6016));
    SchrijfPlusStreep(k3);

    // The outcome of the k3 column moves to k4 without a label, under the product printed earlier,
    // so that the minus line subtracts it there.
    SchrijfBedragOpKolom(k4, In(p, 6143));
    SchrijfMinStreep(k4);
    SchrijfLabelBedrag("Jaarruimte in 2021", k4, In(p, 6386));
    SchrijfTotaalStreep(k4);
    LeegRegelBuffer();
}

void SchrijfMogelijkeJaarruimte2022(int p)
{
    if (Antwoord(p, kAntwStaking) == u"j" || Antwoord(p, kAntwLijfrenteJaarruimte) == u"n" || In(p, 6385) == 0) return;
    const int k3 = K(3), k4 = K(4);
    SchrijfSectieKop("Berekening mogelijke jaarruimte 2022");
    SchrijfLabelBedrag("Inkomen 2021", k4, In(p, 6365));
    SchrijfLabelBedrag("AOW-franchise", k4, In(p, 6316));
    SchrijfMinStreep(k4);
    // The same test as for 2021, on the 2022 variables.
    const bool gemaximeerd = In(p, 6317) < In(p, 6365) - In(p, 6316);
    SchrijfLabelBedrag(QByteArray("Premiegrondslag") + (gemaximeerd ? " (gemaximeerd inkomen)" : ""), k4, In(p, 6317));
    SchrijfVermenigvuldiging(AfdrukDataTekst(TekstFactorJaarruimte()), k4, In(p, 6313));

    // A negative 6385 passes the zero test at the top and is printed here as 0.
    SchrijfLabelBedrag("Pensioenaangroei in 2021", k3, std::max<int64_t>(0, In(p, 6385)));
    if (In(p, 6312) != 0) SchrijfVermenigvuldiging(AfdrukDataTekst(TekstFactorPensioenaangroei()), k3, In(p, 6312));
    // Increase less decrease, never below zero: 500 and 300 give 200, while 300 and 500 give 0 and
    // the line is left out.
    SchrijfLabelBedragNietNul("Toename min verplichte afname oudedagsreserve in 2021", k3,
                              std::max<int64_t>(0, In(p, 6085) - In(p, 6087)));
    SchrijfPlusStreep(k3);

    SchrijfBedragOpKolom(k4, In(p, 6314));
    SchrijfMinStreep(k4);
    SchrijfLabelBedrag("Mogelijke jaarruimte in 2022", k4, In(p, 6315));
    SchrijfTotaalStreep(k4);
    LeegRegelBuffer();
}
