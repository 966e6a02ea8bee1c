/*
 * Lays out the income averaging of one person over two or three years, and starts the print of the
 * next-year indication. SchrijfMiddeling recalculates first, after which TMiddelingTabel reads the
 * yearly values from the averaging block and the period totals from the person's fields. The same
 * table code serves both periods: Jaren decides how many columns a row has and in which column the
 * totals and the closing calculation stand.
 */
#include "printparts/middelingafdruk.h"

#include "calc/fiscal/fiscaleparameters.h"
#include "calc/middeling.h"
#include "calc/nextyear/indicatieberekening.h"
#include "calc/nextyear/indicatiegegevens.h"
#include "calc/rekenvariabelen.h"
#include "foundation/checkedint.h"
#include "foundation/datums.h"
#include "print/afdrukonderdelen.h"
#include "print/afdrukregels.h"
#include "print/afdrukstaat.h"
#include "print/blokbuffer.h"
#include "printparts/indicatieafdruk.h"
#include "returndoc/persoonrecords.h"
#include "returndoc/persoonveldnamen.h"

#include <QString>

namespace {

// The person's averaging inputs.
constexpr int kGemiddeldInkomen = 6420;
constexpr int kTeruggaaf = 6421;
constexpr int kTotaalInkomen = 6422;
constexpr int kTotaalVoor = 6423;
constexpr int kTotaalAftrek = 6424;
constexpr int kTotaalBelasting = 6425;
constexpr int kTotaalPremie = 6426;
constexpr int kTotaalHerrekend = 6427;
constexpr int kEersteJaar = 6428;
constexpr int kSoort = 6429;
constexpr int kTeruggaafNaAftrek = 6430;

int K(int n) { return AfdrukStaat().Kolom[static_cast<std::size_t>(n)]; }

// The figures of one layout: the number of years and their columns.
struct TMiddelingTabel {
    int Persoon;
    int Jaren;  // 2 or 3
    int Y;

    int32_t Invoer(int n) const { return Invoervariabelen()(Persoon, n); }
    // Mind the order: the value kind comes first here, while the block takes year, person and then
    // value kind.
    int32_t V(int waarde, int jaar) const { return Middelingsblok().Waarde(jaar, Persoon, waarde); }

    // A row of the years' values of one kind and the total.
    void Rij(const QByteArray& label, int waarde, int totaal) const
    {
        // The total takes the column behind the last year, so it stands in column 4 for three
        // years and in column 3 for two. Schrijf works out the same column for its single amounts.
        if (Jaren == 3)
            SchrijfLabel4Bedragen(label, K(1), V(waarde, Y), V(waarde, Y + 1), V(waarde, Y + 2), Invoer(totaal));
        else
            SchrijfLabel3Bedragen(label, K(1), V(waarde, Y), V(waarde, Y + 1), Invoer(totaal));
    }
    void JaarKop() const
    {
        const auto jaar = [](int j) { return QByteArray::number(j); };
        if (Jaren == 3)
            SchrijfLabel4Waarden({}, jaar(Y), K(1), jaar(Y + 1), jaar(Y + 2), "Totaal");
        else
            SchrijfLabel3Waarden({}, jaar(Y), K(1), jaar(Y + 1), "Totaal");
        VoegTussenregelToe();
    }

    void Schrijf() const
    {
        const int eind = K(Jaren == 3 ? 4 : 3);
        int64_t som = 0;
        // Added in 64 bits and compared with the period's total. Years of 30,000, -5,000 and
        // 20,000 add up to 45,000, while the total with the negative year at nil is 50,000; the
        // difference puts the asterisk on the row and the note below the table.
        for (int j = Y; j < Y + Jaren; ++j) som += V(md::Inkomen, j);
        // The calculation raises a negative year to nil, so the sum of the
        // years may differ from the period's total.
        const bool verhoogd = som != Invoer(kTotaalInkomen);

        JaarKop();
        Rij(verhoogd ? QByteArray("Belastbaar inkomen box 1 *") : QByteArray("Belastbaar inkomen box 1"), md::Inkomen,
            kTotaalInkomen);
        Rij("Belasting en premie", md::Geheven, kTotaalVoor);
        if (Invoer(kTotaalAftrek) > 0) Rij("Aftrek elders belast", md::AftrekBuitenland, kTotaalAftrek);
        if (verhoogd) {
            VoegLegeRegelToe();
            VoegRegelToe("* Belastbaar inkomen wordt tbv middeling op ten minste nihil gesteld");
        }
        VoegLegeRegelToe();
        SchrijfHoofdKop("Inkomstenbelasting en premieheffing na middeling");
        SchrijfLabelBedrag("Gemiddeld inkomen box 1", eind, Invoer(kGemiddeldInkomen));
        VoegLegeRegelToe();
        JaarKop();
        Rij("Inkomstenbelasting", md::BelastingGemiddeld, kTotaalBelasting);
        Rij("Premie", md::PremieGemiddeld, kTotaalPremie);
        // SchrijfStrepen takes four columns in both cases; with two years the fourth is filled
        // with column 0 and a blank sign.
        if (Jaren == 3)
            SchrijfStrepen(K(1), K(2), K(3), K(4), '+', '+', '+', '+');
        else
            SchrijfStrepen(K(1), K(2), K(3), 0, '+', '+', '+', ' ');
        Rij("Herrekend", md::TotaalGemiddeld, kTotaalHerrekend);
        VoegLegeRegelToe();
        SchrijfLabelBedrag("Voor middeling", eind, Invoer(kTotaalVoor));
        SchrijfLabelBedrag("Herrekend", eind, Invoer(kTotaalHerrekend));
        SchrijfLabelBedrag("Drempel", eind, MiddelingsDrempel(Jaren));
        SchrijfMinStreep(eind);
        SchrijfLabelBedragOfNihil("Teruggaaf", eind, Invoer(kTeruggaaf));
        // The refund after setting off the foreign deduction is shown only if there is both such a
        // deduction and tax before averaging.
        if (Invoer(kTotaalAftrek) > 0 && Invoer(kTotaalVoor) > 0)
            SchrijfLabelBedrag("Teruggaaf na verrekening aftrek elders belast", eind, Invoer(kTeruggaafNaAftrek));
        SchrijfTotaalStreep(eind);
    }
};

TMiddelingTabel Tabel(int persoon, int jaren)
{
    const int y = Invoervariabelen()(persoon, kEersteJaar);
    // Every year of the period lies in the averaging block.
    static_cast<void>(ib::ChkIndex(y, md::EersteJaar, md::LaatsteJaar - jaren + 1));
    return {persoon, jaren, y};
}

}  // namespace

// This routine and the two-year one print the figures as they stand, without recalculating or
// flushing the line buffer; the caller takes care of both.
void SchrijfMiddelingDriejaars(int persoon) { Tabel(persoon, 3).Schrijf(); }

void SchrijfMiddelingTweejaars(int persoon) { Tabel(persoon, 2).Schrijf(); }

void SchrijfMiddeling()
{
    const int p = OnderdeelStaat().AfdrukPersoon;
    const int32_t soort = Invoervariabelen()(p, kSoort);
    // Any other kind leaves before the remark, so that a remark never appears without a table.
    if (soort != 2 && soort != 3) return;
    const QString opmerking = PersoonVeld(p, pveld::p_OmschMid);
    if (!opmerking.isEmpty()) {
        VoegLegeRegelToe();
        VoegRegelToe(AfdrukDataTekst(opmerking));
    }
    // The table reads stored results, so the calculation has to come before the first figure is
    // read.
    BerekenMiddelingPersoon(p);
    // The kind doubles as the number of years, which is why only 2 and 3 may get this far.
    const TMiddelingTabel tabel = Tabel(p, soort);
    const int32_t leeftijd = tabel.V(md::AOWCode, tabel.Y);
    // The date of birth is added only when the value for the first year of the period is 64, 65,
    // 66 or 67; both bounds are exclusive.
    if (leeftijd > 63 && leeftijd < 68)
        VoegRegelToe(AfdrukDataTekst(QStringLiteral("Geboortedatum: ") +
                                     DatumMetScheidingsteken(PersoonVeld(p, pveld::P_Dat_Geb), QLatin1Char('-'))));
    SchrijfHoofdKop("Inkomstenbelasting en premieheffing voor middeling");
    tabel.Schrijf();
    LeegRegelBuffer();
}

void SchrijfIndicatie()
{
    // Before the next-year tab is filled the figures mean nothing (no ages,
    // no partners): only the notice is printed.
    if (!IndicatieIngevuld()) {
        VoegRegelToe("De indicatie 2022 is nog niet ingevuld. Vul eerst het tabblad \"Volgend jaar 2022\".");
        LeegRegelBuffer();
        return;
    }
    // The figures are refreshed at each print, so the statement can't show the results of earlier
    // input.
    BerekenIndicatie();
    DrukIndicatieVoorPersoon(OnderdeelStaat().AfdrukPersoon);
}
