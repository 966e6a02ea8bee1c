/*
 * Works out, for one person, how much annuity premium is deductible in 2021 and what room is left
 * for next year. BerekenLijfrentePremies drives it: BerekenJaarruimte fills the annual room and
 * the premium base, BepaalReserveringsruimte builds the reservation room on that base, and the
 * posted premiums are then divided over both rooms. BepaalReserveringsruimte runs a second time to
 * book the used part in the rows of the year table. The routines share their amounts through the
 * person's calculation inputs and that table, so the order of the calls matters.
 */
#include "calc/steps/lijfrentepremies.h"

#include "calc/aangiftetabellen.h"
#include "calc/fiscal/aftrekregels.h"
#include "calc/fiscal/fiscaleparameters.h"
#include "calc/fiscal/leeftijden.h"
#include "calc/fiscal/volgjaarregels.h"
#include "calc/rekenstappen.h"
#include "calc/rekenvariabelen.h"
#include "calc/steps/aftrekposten.h"
#include "calc/steps/berekeningsvarianten.h"
#include "foundation/checkedint.h"
#include "returndoc/persoonrecords.h"
#include "returndoc/persoonveldnamen.h"

#include <algorithm>
#include <array>

using ib::ChkAdd;
using ib::ChkSub;

namespace {

constexpr int kRijGrootte = lr::Velden * 4;           // 84 bytes
constexpr int kPersoonGrootte = lr::Rijen * kRijGrootte;  // 672 bytes
constexpr int kRij2020 = lr::Rijen - 1;

constexpr int kBerekenJaarruimte = pantw::jn_GebruikRuimtes;           // "j" compute, "x" not computed
constexpr int kPrintJaarruimte = pantw::JN_AfdrukSettingJaarruimte;
constexpr int kPrintReservering = pantw::JN_AfdrukSettingReserveringsruimte;
constexpr int kCijfersDitJaar = pantw::JN_BerekenjaarruimteMetDITJAAR;

int32_t& IN(int p, int n) { return Invoer(p, n); }
TAntwoordWaarde Antwoord(int p, int n) { return PersoonAntwoordWaarde(p, n); }

// Byte position of a field in the table: person 1, row 7, field 2 gives 672 + 588 + 8 = 1268.
// Without the three index checks a field or row out of range would land in a neighbouring row or
// in the other person's block.
int Offset(int p, int rij, int veld)
{
    ib::ChkIndex(p, 0, 1);
    ib::ChkIndex(rij, 0, lr::Rijen - 1);
    ib::ChkIndex(veld, 0, lr::Velden - 1);
    return p * kPersoonGrootte + rij * kRijGrootte + veld * 4;
}

// The year figures of row `rij` (2014..2020) as input of the year routine:
// income, accrual, reserve increase and net pension premiums of the year
// before, the premiums, earlier use and entered remainder of the year itself.
TJaarruimteInvoer InvoerVanRij(int p, int rij)
{
    const ib::TRecordBytes& tabel = AangifteTabellen().JaarInhaalRuimte;
    // Row 0 has no year before it and is rejected by the index check in Offset, so callers start
    // at row 1.
    const int vorige = Offset(p, rij - 1, 0);
    const int deze = Offset(p, rij, 0);
    TJaarruimteInvoer in;
    in.Inkomen = tabel.Int32(vorige + lr::Inkomen * 4);
    in.FactorA = tabel.Int32(vorige + lr::Pensioenaangroei * 4);
    in.DotatieFOR = tabel.Int32(vorige + lr::ToenameFOR * 4);
    in.OmTeRekenen = tabel.Int32(vorige + lr::NettoPensioenpremies * 4);
    in.OverigeVermindering = tabel.Int32(deze + lr::PremiesJaarruimte * 4);
    in.EerderBenut = tabel.Int32(deze + lr::EerderBenut * 4);
    in.IngevoerdeRuimte = tabel.Int32(deze + lr::IngevoerdRestant * 4);
    return in;
}

// Stores computed fields only. The entered fields that InvoerVanRij reads stay untouched, so the
// rows can be computed twice in one pass from the same figures.
void SchrijfRij(int p, int rij, const TJaarruimteJaar& j, int32_t franchise, bool bovenAOW)
{
    ib::TRecordBytes& tabel = AangifteTabellen().JaarInhaalRuimte;
    const int basis = Offset(p, rij, 0);
    auto zet = [&tabel, basis](int veld, int32_t waarde) { tabel.ZetInt32(basis + veld * 4, waarde); };
    zet(lr::Franchise, franchise);
    zet(lr::Premiegrondslag, j.Premiegrondslag);
    zet(lr::BrutoRuimte, j.BrutoRuimte);
    zet(lr::AangroeiDeel, j.FactorADeel);
    zet(lr::TotaleVermindering, j.TotaleVermindering);
    zet(lr::Ruimte, j.Ruimte);
    zet(lr::Benut, j.Benut);
    zet(lr::Restant, j.Restruimte);
    zet(lr::NietBenut, j.OvergebrachteRuimte);
    zet(lr::Resultaat, j.Onbenut);
    zet(lr::BovenAOW, bovenAOW ? 1 : 0);
    zet(lr::Omgerekend, j.Omgerekend);
}

// Per row whether the person was above state-pension age in the row's year.
// It depends on the birth date alone, and every pass asks it twice per
// person: the answer for the person's last birth date is kept.
const std::array<bool, lr::Rijen>& BovenAOWPerRij(int p, const QString& geboortedatum)
{
    struct TBovenAOW {
        QString geboortedatum;
        std::array<bool, lr::Rijen> boven{};
        bool bekend = false;
    };
    static std::array<TBovenAOW, 2> bekend;
    TBovenAOW& b = bekend[static_cast<std::size_t>(ib::ChkIndex(p, 0, 1))];
    if (b.bekend && b.geboortedatum == geboortedatum) return b.boven;
    // Cleared before the refill, so that an exception halfway leaves an entry that is computed
    // again rather than one that mixes old and new marks.
    b.bekend = false;
    for (int rij = 1; rij < lr::Rijen; ++rij) {
        int32_t code = 0, maand = 0;
        AOWDatum(geboortedatum, QString(), lr::EersteJaar + rij, code, maand);
        b.boven[static_cast<std::size_t>(rij)] = code > 64;
    }
    b.geboortedatum = geboortedatum;
    b.bekend = true;
    return b.boven;
}

}  // namespace

int32_t JaarruimteVeld(int p, int rij, int veld)
{
    return AangifteTabellen().JaarInhaalRuimte.Int32(Offset(p, rij, veld));
}

void ZetJaarruimteVeld(int p, int rij, int veld, int32_t waarde)
{
    AangifteTabellen().JaarInhaalRuimte.ZetInt32(Offset(p, rij, veld), waarde);
}

// Fills the annual room, in 6381 as computed and in 6386 with a floor of 0, and the premium base
// 6145. The base is also computed for answer "x", because BepaalReserveringsruimte reads it
// afterwards.
void BerekenJaarruimte(int p)
{
    if (Antwoord(p, kBerekenJaarruimte) == QLatin1String("n")) ZetPersoonAntwoord(p, kBerekenJaarruimte, QString());
    const bool nietBerekenen = Antwoord(p, kBerekenJaarruimte) == QLatin1String("x");
    IN(p, 6131) = Franchise2021();

    // Amounts A..D of the year before (the 2020 row), or the figures of this
    // year's calculation when the person asks for them (e.g. on cessation).
    IN(p, 6144) = JaarruimteVeld(p, kRij2020, lr::Inkomen);
    IN(p, 6378) = JaarruimteVeld(p, kRij2020, lr::Pensioenaangroei);
    IN(p, 6142) = JaarruimteVeld(p, kRij2020, lr::ToenameFOR);
    // A negative entry counts as 0. This amount keeps its 2020 value even when the other three are
    // replaced by this year's figures below.
    IN(p, 6035) = std::max(0, JaarruimteVeld(p, kRij2020, lr::NettoPensioenpremies));
    if (Antwoord(p, kCijfersDitJaar) == QLatin1String("j")) {
        IN(p, 6144) = IN(p, 6365);
        // Net increase of the reserve, not below 0: 4000 in 6085 and 5500 in 6087 give 0, not
        // -1500.
        IN(p, 6142) = std::max(0, ChkSub(IN(p, 6085), IN(p, 6087)));
        IN(p, 6378) = IN(p, 6385);
    }

    // Reset first, so that answer "x" leaves no room from an earlier pass.
    IN(p, 6381) = IN(p, 6386) = IN(p, 6373) = 0;
    IN(p, 6145) = Premiegrondslag2021(IN(p, 6144));
    if (!nietBerekenen) {
        IN(p, 6381) = BerekenJaarruimte2021(RekenToestand().AOWCode[p], IN(p, 6144), IN(p, 6035), IN(p, 6142),
                                            std::max(0, IN(p, 6378)), IN(p, 6016), IN(p, 6143), IN(p, 6141),
                                            IN(p, 6140));
        IN(p, 6373) = IN(p, 6145);
        IN(p, 6386) = std::max(0, IN(p, 6381));
    }

    // The possible annual room of the next year.
    for (int n = 6312; n <= 6315; ++n) IN(p, n) = 0;
    IN(p, 6316) = IndicatieParameters().FranchiseLijfrente;
    int32_t aowVolgjaar = 0, maand = 0;
    AOWDatum(NormaliseerGeboortedatum(p), QString(), 2022, aowVolgjaar, maand);
    if (IN(p, 6385) != 0)
        IN(p, 6315) = JaarruimteVolgjaar(aowVolgjaar, IN(p, 6365), std::max(0, IN(p, 6385)),
                                         std::max(0, ChkSub(IN(p, 6085), IN(p, 6087))), IN(p, 6313), IN(p, 6312),
                                         IN(p, 6314));
    IN(p, 6317) = PremiegrondslagVolgjaar(IN(p, 6365));
}

// Needs 6145 from BerekenJaarruimte and takes the premiums to book from 6363. On the first call of
// a pass 6363 still holds an older value; only the room 6372 matters then, and the second call
// overwrites the bookings.
void BepaalReserveringsruimte(int p)
{
    IN(p, 6371) = IN(p, 6380) = 0;
    const QString geboortedatum = NormaliseerGeboortedatum(p);

    std::array<TJaarruimteJaar, lr::Rijen> jaren{};
    const std::array<bool, lr::Rijen> bovenAOW = BovenAOWPerRij(p, geboortedatum);
    for (int rij = 1; rij < lr::Rijen; ++rij) {
        const int jaar = lr::EersteJaar + rij;
        // A year above state-pension age is not computed; its row keeps its initial values.
        if (!bovenAOW[rij]) BerekenJaarruimteJaar(jaren[rij], InvoerVanRij(p, rij), jaar);
        IN(p, 6371) = ChkAdd(IN(p, 6371), jaren[rij].OvergebrachteRuimte);
    }

    int32_t soort = 0;
    IN(p, 6372) = BerekenReserveringsruimte(geboortedatum, IN(p, 6371), IN(p, 6145), soort);
    IN(p, 6380) = soort;
    // Zeroing the room here also makes the amount to book below 0, while the rows themselves are
    // still computed and written.
    if (Antwoord(p, kBerekenJaarruimte) == QLatin1String("x")) IN(p, 6372) = IN(p, 6371) = IN(p, 6380) = 0;

    // The premiums within the reservation room use the oldest rooms first.
    const int32_t benutten = std::min(IN(p, 6372), IN(p, 6363));
    // What one row does not take moves on to the next, from 2014 up to 2020. If 3000 is to be
    // booked and 200 is left at the end, 6375 becomes 2800.
    int32_t rest = benutten;
    for (int rij = 1; rij < lr::Rijen; ++rij) {
        rest = BenutRuimte(jaren[rij], rest);
        SchrijfRij(p, rij, jaren[rij], bovenAOW[rij] ? 0 : FiscaleParameters().Franchise[lr::EersteJaar + rij], bovenAOW[rij]);
    }
    IN(p, 6375) = ChkSub(benutten, rest);
}

void BerekenLijfrentePremies(int p)
{
    if (Antwoord(p, kBerekenJaarruimte).isEmpty()) ZetPersoonAntwoord(p, kBerekenJaarruimte, QStringLiteral("j"));
    if (Antwoord(p, kBerekenJaarruimte) == QLatin1String("x")) {
        ZetPersoonAntwoord(p, kPrintJaarruimte, QStringLiteral("n"));
        ZetPersoonAntwoord(p, kPrintReservering, QStringLiteral("n"));
    }

    const QString geboortedatum = NormaliseerGeboortedatum(p);
    BerekenJaarruimte(p);
    BepaalReserveringsruimte(p);

    const bool berekenen = Antwoord(p, kBerekenJaarruimte) == QLatin1String("j");
    // Total room before any premium is taken off; the second call of BepaalReserveringsruimte does
    // not change it.
    IN(p, 6387) = ChkAdd(IN(p, 6386), IN(p, 6372));
    // Array p + 6 holds the amount that was actually posted, not the sum typed on the cards.
    IN(p, 6382) = Codetotaal(p + 6, 1183);
    const int32_t premies = std::max(0, IN(p, 6382));
    if (!berekenen) {
        // Typed deductible amounts.
        IN(p, 6363) = std::max(0, IN(p, 6361));
        IN(p, 6362) = std::max(0, IN(p, 6360));
    } else {
        // Premiums fill the reservation room first and only the remainder goes to the annual room.
        // With rooms of 2000 and 5000 and premiums of 6000, 6363 becomes 2000 and 6362 becomes
        // min(5000, 4000) = 4000.
        IN(p, 6363) = std::min(IN(p, 6372), premies);
        IN(p, 6362) = std::min(IN(p, 6386), ChkSub(premies, IN(p, 6363)));
        // Printing is switched on only where no answer was given yet, so an explicit "n" stays.
        if (Antwoord(p, kPrintJaarruimte).isEmpty() && IN(p, 6362) != 0)
            ZetPersoonAntwoord(p, kPrintJaarruimte, QStringLiteral("j"));
        if (Antwoord(p, kPrintReservering).isEmpty() && IN(p, 6363) != 0)
            ZetPersoonAntwoord(p, kPrintReservering, QStringLiteral("j"));
    }

    // The premiums in 6363 are known only now, and they depend on the room from the first call.
    // This call books them in the year rows.
    BepaalReserveringsruimte(p);
    IN(p, 6130) = ChkAdd(IN(p, 6362), IN(p, 6363));
    IN(p, 6384) = IN(p, 6376) = 0;
    if (berekenen) {
        // Continuing the example, 7000 of room less 6000 of premiums leaves 1000. A reserve
        // increase of 300 in the 2020 row brings 6376 to 700.
        IN(p, 6384) = std::max(0, ChkSub(IN(p, 6387), IN(p, 6130)));
        IN(p, 6376) = std::max(0, ChkSub(IN(p, 6384), JaarruimteVeld(p, kRij2020, lr::ToenameFOR)));
    }
    IN(p, 6377) = ReserveringsruimteLijfrente(geboortedatum, IN(p, 6376), PremiegrondslagVolgjaar(IN(p, 6365)));

    // Without a computation an empty room is written as 1, whereas a computed room of 0 stays 0.
    Codetotaal(p, 1200) = (IN(p, 6387) == 0 && !berekenen) ? 1 : IN(p, 6387);
    ReserveringsruimteTekst(p);
}

// Only the driving routine is registered here, as it calls the other two in the order they need.
void RegistreerLijfrenteStappen(TRekenStappen& stappen)
{
    stappen.Registreer(TStap::BerekenLijfrentePremies, std::function<void(int)>(&BerekenLijfrentePremies));
}
