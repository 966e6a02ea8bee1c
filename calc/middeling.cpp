/*
 * Works out what a person gets back when the box-1 income of three consecutive years is averaged.
 * The year rows of the shared Middelingsblok() must be filled first, from the return, the
 * indication or an assessment the user picks. BerekenMiddelingPersoon then fixes the period,
 * averages the income, recomputes tax and premium over that average for each of the three years
 * and sets the total against what was levied. Totals go to the person's input cells 6419..6430,
 * the amounts per year back into the block. The last two functions turn a year row into bytes and
 * back.
 */
#include "calc/middeling.h"

#include "calc/fiscal/fiscaleparameters.h"
#include "calc/fiscal/leeftijden.h"
#include "calc/nextyear/indicatiegegevens.h"
#include "calc/rekenvariabelen.h"
#include "foundation/checkedint.h"
#include "foundation/codetabellen.h"
#include "foundation/datums.h"
#include "foundation/errormessage.h"
#include "foundation/getallen.h"
#include "foundation/recordbytes.h"
#include "foundation/sofinummer.h"
#include "foundation/tavfout.h"
#include "returndoc/persoonrecords.h"
#include "returndoc/persoonveldnamen.h"

#include <algorithm>
#include <cmath>
#include <exception>

using ib::ChkAdd;
using ib::ChkSub;
using ib::ChkTrunc;

namespace {

// Rates in percent and limits of the years 2016..2022.
constexpr TMiddelingsjaar kJaren[md::AantalJaren] = {
    {8.4L, 12.25L, 0, 40.4L, 52, 17.9L, 0.6L, 9.65L, 19922, 13793, 0, 14105, 0, 32706, 32394, 33715, 34027},
    {8.9L, 13.15L, 0, 40.8L, 52, 17.9L, 0.1L, 9.65L, 19982, 13809, 0, 14148, 0, 33281, 32942, 33791, 34130},
    {8.9L, 13.2L, 0, 40.85L, 51.95L, 17.9L, 0.1L, 9.65L, 20142, 13852, 0, 14262, 0, 34513, 34103, 33994, 34404},
    {9, 10.45L, 0, 38.1L, 51.75L, 17.9L, 0.1L, 9.65L, 20384, 13916, 0, 14433, 0, 34207, 33690, 34300, 34817},
    {9.7L, 9.7L, 9.7L, 37.35L, 49.5L, 17.9L, 0.1L, 9.65L, 20711, 14001, 34712, 14664, 35375, 33795, 33132, 34712,
     35375},
    {9.45L, 9.45L, 9.45L, 37.1L, 49.5L, 17.9L, 0.1L, 9.65L, 0, 0, 35129, 0, 35941, 33378, 32566, 35129, 35941},
    {9.42L, 9.42L, 9.42L, 37.07L, 49.5L, 17.9L, 0.1L, 9.65L, 0, 0, 35472, 0, 36409, 33926, 32989, 35472, 36409},
};

// Gives a reference, so the calculation below both reads its input and stores its results through
// it.
int32_t& IN(int persoon, int n) { return Invoer(persoon, n); }

// The 0.01 keeps a product that should be whole but is stored a hair too low from losing a euro.
// The rest of the fraction is cut per bracket, not over the total: 19922 at 8.4% is 1673.448 and
// gives 1673.
int32_t Schijf(int32_t deel, long double tarief) { return ChkTrunc(deel * tarief / 100.0L + 0.01L); }

// An empty or invalid birth date counts as not before 1946, so the ordinary bracket widths then
// apply.
bool GeborenVoor1946(int persoon)
{
    const QString geboren = PersoonVeld(persoon, pveld::P_Dat_Geb);
    return IsGeldigeDatum(geboren) && geboren.size() == 8 && DatumEerder(geboren, QStringLiteral("01011946"));
}

}  // namespace

int32_t& TMiddelingsblok::Waarde(int jaar, int persoon, int n)
{
    ib::ChkIndex(jaar, md::EersteJaar, md::LaatsteJaar);
    ib::ChkIndex(persoon, 0, 1);
    ib::ChkIndex(n, 1, md::AantalWaarden);
    // Years and value numbers are not zero-based: 2016 is row 0 and value 1 is place 0.
    return Rijen[static_cast<std::size_t>(jaar - md::EersteJaar)][static_cast<std::size_t>(persoon)]
                [static_cast<std::size_t>(n - 1)];
}

QString& TMiddelingsblok::MiddelingUitgevoerd(int persoon, int eersteJaar)
{
    ib::ChkIndex(persoon, 0, 1);
    ib::ChkIndex(eersteJaar, md::EersteJaar, md::LaatsteJaar);
    return Uitgevoerd[static_cast<std::size_t>(persoon)][static_cast<std::size_t>(eersteJaar - md::EersteJaar)];
}

TMiddelingsblok& Middelingsblok()
{
    static TMiddelingsblok blok;
    return blok;
}

// Overwrites the one block in place, so a reference obtained earlier from Middelingsblok() still
// points to the live data.
void ResetMiddelingsblok() { Middelingsblok() = TMiddelingsblok{}; }

// The limits within a table row depend on each other and must be changed together. For 2016, 19922
// + 13793 = 33715 and 19922 + 14105 = 34027 are also the two premium limits, and with the next
// widths, 32706 and 32394, both end at 66421.
const TMiddelingsjaar& Middelingsjaar(int jaar)
{
    ib::ChkIndex(jaar, md::EersteJaar, md::LaatsteJaar);
    return kJaren[jaar - md::EersteJaar];
}

void InitMiddeling()
{
    ResetMiddelingsblok();
    TMiddelingsblok& b = Middelingsblok();
    for (int jaar = md::EersteJaar; jaar <= md::LaatsteJaar; ++jaar)
        for (int p = 0; p <= 1; ++p) b.Waarde(jaar, p, md::Jaar) = jaar;
}

// Fills the brackets from the bottom up. For 40000 in 2021, not born before 1946: 35129 at 9.45%
// gives 3319, the remaining 4871 at 37.1% gives 1807, nothing reaches the top rate, and the tax is
// 5126. A negative income counts as 0.
int32_t BelastingMiddelingsjaar(int32_t inkomen, int jaar, bool geborenVoor1946)
{
    const TMiddelingsjaar& j = Middelingsjaar(jaar);
    int32_t rest = std::max(0, inkomen);
    long double som = 0;
    // Takes at most one bracket width off the income still left, so the calls must follow the
    // order of the brackets; what remains after the last call falls under the top rate.
    auto neem = [&rest](int32_t breedte) {
        const int32_t deel = std::min(rest, std::max(0, breedte));
        rest -= deel;
        return deel;
    };
    // Before 2020 there are two brackets below the third rate; from 2020 a single one takes their
    // place.
    if (jaar < 2020) {
        som += Schijf(neem(j.GrensSchijf1), j.TariefSchijf1);
        som += Schijf(neem(geborenVoor1946 ? j.BreedteSchijf2Voor1946 : j.BreedteSchijf2), j.TariefSchijf2);
    } else {
        som += Schijf(neem(geborenVoor1946 ? j.GrensVanaf2020Voor1946 : j.GrensVanaf2020), j.TariefSchijf1Vanaf2020);
    }
    som += Schijf(neem(geborenVoor1946 ? j.BreedteVolgendeVoor1946 : j.BreedteVolgende), j.TariefSchijf3);
    som += Schijf(rest, j.TopTarief);
    return ChkTrunc(som + 0.01L);
}

// Premium is due up to the limit only. For 40000 in 2021, not born before 1946, 35129 at 27.65%
// gives 9713; with aowLeeftijd the AOW part drops out and 9.75% gives 3425.
int32_t PremieMiddelingsjaar(int32_t inkomen, int jaar, bool geborenVoor1946, bool aowLeeftijd)
{
    const TMiddelingsjaar& j = Middelingsjaar(jaar);
    const int32_t grens = geborenVoor1946 ? j.PremiegrensVoor1946 : j.Premiegrens;
    const long double tarief = aowLeeftijd ? j.Anw + j.Wlz : j.AOW + j.Anw + j.Wlz;
    return ChkTrunc(std::min(grens, std::max(0, inkomen)) * tarief / 100.0L + 0.0001L);
}

void ZetMiddelingstijdvak(int persoon)
{
    QString letter = PersoonAntwoord(persoon, md::AntwoordTijdvak);
    // A valid stored letter wins over the start year in 6428. Only without one is the letter
    // derived from that year, with 2019 ("d") for any year not listed.
    if (letter.size() != 1 || letter[0] < QLatin1Char('a') || letter[0] > QLatin1Char('e')) {
        switch (IN(persoon, 6428)) {
        case 2016: letter = QStringLiteral("a"); break;
        case 2017: letter = QStringLiteral("b"); break;
        case 2018: letter = QStringLiteral("c"); break;
        case 2020: letter = QStringLiteral("e"); break;
        default: letter = QStringLiteral("d"); break;
        }
        ZetPersoonAntwoord(persoon, md::AntwoordTijdvak, letter);
    }
    IN(persoon, 6429) = 3;
    // "a" becomes 2016 and "e" 2020, the last start whose three years still end within the table.
    IN(persoon, 6428) = md::EersteJaar + (letter[0].unicode() - 'a');
}

void BerekenMiddeling(int persoon, int y)
{
    try {
        TMiddelingsblok& b = Middelingsblok();
        // Every result of a previous run is cleared first, the restitution
        // after the foreign-income reduction too, so that a removed reduction
        // leaves no stale amount.
        for (int n = 6420; n <= 6427; ++n) IN(persoon, n) = 0;
        IN(persoon, 6430) = 0;
        for (int jaar = y; jaar <= y + 2; ++jaar) {
            // A loss year counts as 0 here and does not lower the average; the levied amount and
            // the foreign reduction are added with their sign.
            IN(persoon, 6422) = ChkAdd(IN(persoon, 6422), std::max(0, b.Waarde(jaar, persoon, md::Inkomen)));
            IN(persoon, 6423) = ChkAdd(IN(persoon, 6423), b.Waarde(jaar, persoon, md::Geheven));
            IN(persoon, 6424) = ChkAdd(IN(persoon, 6424), b.Waarde(jaar, persoon, md::AftrekBuitenland));
        }
        // A third leaves a fraction of 0, 1/3 or 2/3, so the 0.001 can only repair a whole result
        // stored too low, never round up. Incomes of 20000, 60000 and 40000 give 40000.
        IN(persoon, 6420) = ChkTrunc(IN(persoon, 6422) / 3.0L + 0.001L);
        const int32_t gemiddeld = IN(persoon, 6420);

        const bool voor1946 = GeborenVoor1946(persoon);
        const QString geboren = PersoonVeld(persoon, pveld::P_Dat_Geb);
        for (int jaar = y; jaar <= y + 2; ++jaar) {
            int32_t code = 0, maand = 0;
            AOWDatum(geboren, QString(), jaar, code, maand);
            b.Waarde(jaar, persoon, md::AOWCode) = code;
            b.Waarde(jaar, persoon, md::AOWMaand) = maand;
        }
        // The code of the first year decides the premium rate for all three years, also when the
        // person passes the age later in the period.
        const bool aow = b.Waarde(y, persoon, md::AOWCode) > 64;

        for (int jaar = y; jaar <= y + 2; ++jaar) {
            const int32_t belasting = BelastingMiddelingsjaar(gemiddeld, jaar, voor1946);
            const int32_t premie = PremieMiddelingsjaar(gemiddeld, jaar, voor1946, aow);
            b.Waarde(jaar, persoon, md::BelastingGemiddeld) = belasting;
            b.Waarde(jaar, persoon, md::PremieGemiddeld) = premie;
            b.Waarde(jaar, persoon, md::TotaalGemiddeld) = ChkAdd(belasting, premie);
            IN(persoon, 6425) = ChkAdd(IN(persoon, 6425), belasting);
            IN(persoon, 6426) = ChkAdd(IN(persoon, 6426), premie);
            IN(persoon, 6427) = ChkAdd(IN(persoon, 6427), ChkAdd(belasting, premie));
            const int32_t eigen = b.Waarde(jaar, persoon, md::Inkomen);
            // Tax and premium over the year's own income are kept per year for comparison; they do
            // not enter the totals or the restitution.
            b.Waarde(jaar, persoon, md::EigenBelastingEnPremie) =
                ChkAdd(BelastingMiddelingsjaar(eigen, jaar, voor1946), PremieMiddelingsjaar(eigen, jaar, voor1946, aow));
        }

        // Levied minus recomputed minus the threshold; a negative outcome means no restitution.
        IN(persoon, 6421) =
            std::max(0, ChkSub(ChkSub(IN(persoon, 6423), IN(persoon, 6427)), MiddelingsDrempel(3)));
        // Scales the restitution by the share of the levy left after the foreign reduction: 900
        // with 30000 levied and 10000 reduction gives 600. Without a reduction 6430 stays 0. The
        // test on 6423 also prevents a division by zero, and the cast keeps the product out of
        // 32-bit arithmetic.
        if (IN(persoon, 6424) > 0 && IN(persoon, 6423) > 0)
            IN(persoon, 6430) = ChkTrunc(static_cast<long double>(IN(persoon, 6421)) *
                                             std::max(0, ChkSub(IN(persoon, 6423), IN(persoon, 6424))) /
                                             IN(persoon, 6423) +
                                         0.001L);

        // A period marked as carried out numbers its years 1, 2, 3. Otherwise the numbers are
        // wiped only if this period starts with 1, so a year that is second or third in an
        // overlapping period keeps its place.
        if (b.MiddelingUitgevoerd(persoon, y) == QLatin1String("j")) {
            for (int k = 0; k <= 2; ++k) b.Waarde(y + k, persoon, md::PositieInTijdvak) = k + 1;
        } else if (b.Waarde(y, persoon, md::PositieInTijdvak) == 1) {
            for (int k = 0; k <= 2; ++k) b.Waarde(y + k, persoon, md::PositieInTijdvak) = 0;
        }
    } catch (const std::exception& e) {
        // The exception ends here in a message, so BerekenMiddelingPersoon still goes on to fill
        // 6419.
        ErrorMessage(QStringLiteral("Fout bij berekening middeling:\r\n") + QString::fromUtf8(e.what()),
                     TMsgDlgType::mtError, mb::OK, false, 0);
    }
}

void BerekenMiddelingPersoon(int persoon)
{
    // Must come first: it sets the start year and the number of years that the next two steps
    // read.
    ZetMiddelingstijdvak(persoon);
    BerekenMiddeling(persoon, IN(persoon, 6428));
    IN(persoon, 6419) = MiddelingsDrempel(IN(persoon, 6429));
}

// An empty text means that the year has no source in the return; the callers test for that.
QString MiddelingsbronTekst(int jaar)
{
    switch (jaar) {
    case 2019: return QStringLiteral("Aangiftegegevens IB2019 (Gegevens op moment van conversie)");
    case 2020: return QStringLiteral("Aangiftegegevens IB2020 (Gegevens op moment van conversie)");
    case 2021: return QStringLiteral("Aangiftegegevens");
    case 2022: return QStringLiteral("Indicatie 2022");
    default: return {};
    }
}

// The levy is stored net of the rate adjustment. For 2016 to 2018 no cell changes and the empty
// source text is returned.
QString NeemMiddelingsjaarOverUitAangifte(int persoon, int jaar)
{
    TMiddelingsblok& b = Middelingsblok();
    switch (jaar) {
    case 2019:
        b.Waarde(jaar, persoon, md::Inkomen) = IN(persoon, 6397);
        b.Waarde(jaar, persoon, md::Geheven) = ChkSub(IN(persoon, 6398), IN(persoon, 6391));
        b.Waarde(jaar, persoon, md::AftrekBuitenland) = IN(persoon, 6392);
        break;
    case 2020:
        b.Waarde(jaar, persoon, md::Inkomen) = IN(persoon, 6400);
        b.Waarde(jaar, persoon, md::Geheven) = ChkSub(IN(persoon, 6401), IN(persoon, 6408));
        b.Waarde(jaar, persoon, md::AftrekBuitenland) = IN(persoon, 6399);
        break;
    case 2021: {
        // The person's own section: 430 taxable income from work and home,
        // 605 tax and premium box 1, 629 rate adjustment, 546 reduction for
        // foreign income.
        const int s = RekenToestand().Berekeningsvariant[persoon];
        b.Waarde(jaar, persoon, md::Inkomen) = Item(s, persoon, 430);
        b.Waarde(jaar, persoon, md::Geheven) = ChkSub(Item(s, persoon, 605), Item(s, persoon, 629));
        b.Waarde(jaar, persoon, md::AftrekBuitenland) = Item(s, persoon, 546);
        break;
    }
    case 2022: {
        // The indication: 59 taxable income from work and home, 100 tax and
        // premiums box 1, 106 rate adjustment, 157 reduction for foreign income.
        TIndicatieGegevens& ind = IndicatieGegevens();
        b.Waarde(jaar, persoon, md::Inkomen) = ind.Waarde(persoon, 59);
        b.Waarde(jaar, persoon, md::Geheven) = ChkSub(ind.Waarde(persoon, 100), ind.Waarde(persoon, 106));
        b.Waarde(jaar, persoon, md::AftrekBuitenland) = ind.Waarde(persoon, 157);
        break;
    }
    default: break;
    }
    return MiddelingsbronTekst(jaar);
}

TMiddelingDiensten& MiddelingDiensten()
{
    static TMiddelingDiensten diensten;
    return diensten;
}

void ResetMiddelingDiensten() { MiddelingDiensten() = TMiddelingDiensten{}; }

// An empty ID stands for the return itself. If the assessment cannot be fetched, the result is
// empty and the year's row is left as it was.
QString NeemMiddelingsjaarOverUitAanslag(const QString& aanslagID, int persoon, int jaar)
{
    if (aanslagID.isEmpty()) return NeemMiddelingsjaarOverUitAangifte(persoon, jaar);
    TMiddelingAanslag a;
    if (!MiddelingDiensten().getAanslag || !MiddelingDiensten().getAanslag(aanslagID, a)) return {};
    TMiddelingsblok& b = Middelingsblok();
    b.Waarde(jaar, persoon, md::Inkomen) = a.BelastbaarBedrag;
    // A zero reduction does not erase an amount already in the row. This must precede the levy,
    // which reads the cell back: tax 12000, adjustment 500 and reduction 2000 give 13500.
    if (a.AftrekEldersBlst != 0) b.Waarde(jaar, persoon, md::AftrekBuitenland) = a.AftrekEldersBlst;
    b.Waarde(jaar, persoon, md::Geheven) =
        ChkAdd(b.Waarde(jaar, persoon, md::AftrekBuitenland), ChkSub(a.Belasting, a.Tariefaanpassing));
    QString tekst = AanslagSoortOmschrijving(a.AanslagCode);
    if (a.AftrekEldersBlst == 0) {
        // The assessment shows no reduction, but if one is known for this person in any year, the
        // user is asked to check the amounts.
        bool elders = IN(persoon, 6392) != 0 || IN(persoon, 6399) != 0;
        for (int j = md::EersteJaar; j <= md::LaatsteJaar; ++j)
            elders = elders || b.Waarde(j, persoon, md::AftrekBuitenland) != 0;
        if (elders)
            tekst += QStringLiteral("\r\nControleer de Aftrek ivm buitenlands inkomen box 1\r\n"
                                    "en de Geheven Belasting en Premie Box 1");
    }
    return tekst;
}

namespace {

QString Bedrag(int32_t n) { return IntNaarTekstPunten(n, 15).trimmed(); }

}  // namespace

// The message stays empty when the user cancels or no chooser is set; otherwise it names the
// source taken over or says that nothing is available.
void NeemMiddelingsgegevensOver(int persoon, int jaar, QString& melding)
{
    melding.clear();
    const QString nietBeschikbaar = QStringLiteral("Middelingsgegevens over %1 niet beschikbaar.").arg(jaar);
    QStringList regels;
    // Runs parallel to the lines shown: each line adds one ID at the same place, since the choice
    // comes back as an index.
    QList<QString> ids;
    const QString eigen = MiddelingsbronTekst(jaar);
    if (!eigen.isEmpty()) {
        regels << eigen;
        ids << QString();
    }
    const TMiddelingDiensten& d = MiddelingDiensten();
    if (d.aanslagenVanKlant) {
        for (const TMiddelingAanslag& a : d.aanslagenVanKlant(IN(persoon, 6389), jaar)) {
            QString regel = AanslagSoortOmschrijving(a.AanslagCode) + QLatin1Char(' ') +
                            FormatteerAanslagnummer(a.Aanslagnummer) + QStringLiteral("  (") +
                            Bedrag(a.BelastbaarBedrag) + QStringLiteral(", ") +
                            Bedrag(ChkSub(a.Belasting, a.Tariefaanpassing));
            if (a.Tariefaanpassing != 0) regel += QStringLiteral(" [na aftrek tariefsaanpassing]");
            regel += QStringLiteral(")    ") + DatumMetScheidingsteken(a.Datum, QLatin1Char('/'));
            regels << regel;
            ids << QString::number(a.ID);
        }
    }
    if (regels.isEmpty()) {
        melding = nietBeschikbaar;
        return;
    }
    if (!d.kiesUitLijst) return;
    const int keuze = d.kiesUitLijst(QStringLiteral("Middelingsgegevens overnemen uit de:"), regels);
    if (keuze < 0 || keuze >= regels.size()) return;
    const QString tekst = NeemMiddelingsjaarOverUitAanslag(ids[keuze], persoon, jaar);
    melding = tekst.isEmpty() ? nietBeschikbaar : QStringLiteral("De bedragen zijn overgenomen uit de ") + tekst;
}

// Person 0's values come first, then person 1's, 4 bytes each. ZetMiddelingsrijBytes reads the
// same layout, so both must change together.
QByteArray MiddelingsrijBytes(int jaar)
{
    QByteArray bytes(md::RijBytes, '\0');
    TMiddelingsblok& b = Middelingsblok();
    for (int p = 0; p <= 1; ++p)
        for (int n = 1; n <= md::AantalWaarden; ++n)
            ib::SchrijfInt32(bytes.data() + (p * md::AantalWaarden + n - 1) * 4, b.Waarde(jaar, p, n));
    return bytes;
}

void ZetMiddelingsrijBytes(int jaar, const QByteArray& bytes)
{
    // Bytes of another length are ignored and the row keeps its values.
    if (bytes.size() != md::RijBytes) return;
    TMiddelingsblok& b = Middelingsblok();
    for (int p = 0; p <= 1; ++p)
        for (int n = 1; n <= md::AantalWaarden; ++n)
            b.Waarde(jaar, p, n) = ib::LeesInt32(bytes.constData() + (p * md::AantalWaarden + n - 1) * 4);
}
