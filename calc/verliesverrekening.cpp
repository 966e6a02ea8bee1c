/*
 * Sets a person's losses off against the income of other years and leaves the results in the
 * person's inputs and in the loss tables. For each person the year's items are first copied to
 * inputs; the 2021 box-1 loss then goes through the carry-back table, the older losses go through
 * their own tables, and the remainders are combined into what is carried forward. The steps hand
 * figures to one another through those inputs and table cells, so their order matters.
 */
#include "calc/verliesverrekening.h"

#include "calc/aangiftetabellen.h"
#include "calc/invoernummers.h"
#include "calc/rekenstappen.h"
#include "calc/rekenvariabelen.h"
#include "foundation/checkedint.h"

#include <algorithm>

namespace {

using ib::ChkAdd;
using ib::ChkNeg;
using ib::ChkSub;

constexpr int kInvoerAbInkomen615 = 6191;  // item 615 of the person
constexpr int kRijen = 9;                  // rows 0..8 are used
// Rows count from 2018 in the carry-back table, so 2020 is row 2 and the loss year 2021 is row 3.
constexpr int kRij2020 = 2020 - at::EersteTerugwentelJaar;
constexpr int kRij2021 = 2021 - at::EersteTerugwentelJaar;

int32_t W(const ib::TRecordBytes& t, int p, int rij, int kolom) { return TAangifteTabellen::VerliesWaarde(t, p, rij, kolom); }
void Z(ib::TRecordBytes& t, int p, int rij, int kolom, int32_t waarde) { TAangifteTabellen::ZetVerliesWaarde(t, p, rij, kolom, waarde); }

// Spreads `bedrag` over rows 0..8 of a loss table, oldest first; returns the
// sum of the remaining amounts. A negative row amount gives a negative set
// off, which raises what remains of the amount.
int32_t SpreidOverRijen(ib::TRecordBytes& t, int p, int32_t bedrag)
{
    // Spreading 500 over rows of 300 and 400 takes 300 from the first and 200 from the second; the
    // remainders are 0 and 200 and the result is 200. With nothing to spread, a positive row keeps
    // its whole amount as remainder.
    int32_t rest = bedrag;
    int32_t somRestant = 0;
    for (int rij = 0; rij < kRijen; ++rij) {
        const int32_t rijBedrag = W(t, p, rij, at::VerliesKolomBedrag);
        // A row of -50 with 500 still to go is set off for -50, so its own remainder is 0 and 550
        // goes on to the next row.
        const int32_t verrekend = std::min(rest, rijBedrag);
        Z(t, p, rij, at::VerliesKolomVerrekend, verrekend);
        Z(t, p, rij, at::VerliesKolomRestant, ChkSub(rijBedrag, verrekend));
        somRestant = ChkAdd(somRestant, ChkSub(rijBedrag, verrekend));
        rest = ChkSub(rest, verrekend);
    }
    return somRestant;
}

}  // namespace

const std::array<TVerliesjaar, AantalVerliesjaren>& Verliesjaren()
{
    // The order follows the loss year, as in the tables, and not the final year: the 2019 loss
    // ends in 2025, before the 2018 loss does in 2027.
    static constexpr std::array<TVerliesjaar, AantalVerliesjaren> jaren{{{2012, 2021},
                                                                          {2013, 2022},
                                                                          {2014, 2023},
                                                                          {2015, 2024},
                                                                          {2016, 2025},
                                                                          {2017, 2026},
                                                                          {2018, 2027},
                                                                          {2019, 2025},
                                                                          {2020, 2026}}};
    return jaren;
}

void BerekenVerliesverrekeningPersoon(int p)
{
    // Items come from the section this person was computed in, which can differ between the two
    // persons.
    const int s = RekenToestand().Berekeningsvariant[p];
    TAangifteTabellen& tab = AangifteTabellen();
    auto item = [&](int n) { return Item(s, p, n); };

    // 1. This year's figures.
    Invoer(p, b_verliesDitjaar) = std::max(0, ChkNeg(item(430)));
    Invoer(p, b_restantverliesoudjaar) = item(429);
    Invoer(p, b_VerrekendVErliesBox1ditjaar) = item(428);
    // A loss is a negative item but is kept as a positive amount: -1500 becomes 1500, and a
    // positive item gives 0.
    Invoer(p, b_verliesABditjaar) = std::max(0, ChkNeg(item(439)));
    // Item 200 is the fallback when item 199 is zero or negative.
    Invoer(p, b_VerrekendVerliesABditjaar) = item(199) > 0 ? item(199) : item(200);
    Invoer(p, kInvoerAbInkomen615) = item(615);
    Invoer(p, b_restantPGADitjaar) = item(437);

    // 2. The box-1 carry-back table: years 2018..2026, amounts not negative.
    ib::TRecordBytes& terug = tab.VerliesBox1;
    // The set-off columns are reset on each run, so that results of an earlier calculation do not
    // linger in rows the carry-back does not reach.
    for (int rij = 0; rij < kRijen; ++rij) {
        const int32_t bedrag = std::max(0, W(terug, p, rij, at::VerliesKolomBedrag));
        Z(terug, p, rij, at::VerliesKolomJaar, at::EersteTerugwentelJaar + rij);
        Z(terug, p, rij, at::VerliesKolomBedrag, bedrag);
        Z(terug, p, rij, at::VerliesKolomRestant, bedrag);
        Z(terug, p, rij, at::VerliesKolomTeruggewenteld, 0);
        Z(terug, p, rij, 3, 0);
        Z(terug, p, rij, at::VerliesKolomVerrekend, 0);
    }
    const int32_t verlies = Invoer(p, b_verliesDitjaar);
    // The amounts of 2021 and 2020 come from the person's inputs and replace what the table held.
    // This has to precede the carry-back, which reads the 2020 row.
    Z(terug, p, kRij2021, at::VerliesKolomBedrag, verlies);
    Z(terug, p, kRij2021, at::VerliesKolomTeruggewenteld, 0);
    Z(terug, p, kRij2020, at::VerliesKolomBedrag, std::max(0, Invoer(p, b_VJ_belInk_werk_woning)));

    // 3. Carry-back of the 2021 loss against 2018, 2019 and 2020.
    int32_t rest = verlies;
    // A loss of 1000 against incomes of 300, 0 and 500 uses 300, 0 and 500 and leaves a rest of
    // 200; the 2021 row then shows 800 carried back and 200 remaining.
    if (rest > 0) {
        for (int rij = 0; rij <= kRij2020; ++rij) {
            const int32_t rijBedrag = W(terug, p, rij, at::VerliesKolomBedrag);
            const int32_t verrekend = std::min(rest, std::max(0, rijBedrag));
            Z(terug, p, rij, at::VerliesKolomVerrekend, verrekend);
            Z(terug, p, rij, at::VerliesKolomRestant, ChkSub(rijBedrag, verrekend));
            rest = ChkSub(rest, verrekend);
        }
    }
    Z(terug, p, kRij2021, at::VerliesKolomTeruggewenteld, ChkSub(verlies, rest));

    // 4. What is left of the 2021 loss.
    Z(terug, p, kRij2021, at::VerliesKolomRestant,
      ChkSub(W(terug, p, kRij2021, at::VerliesKolomBedrag), W(terug, p, kRij2021, at::VerliesKolomTeruggewenteld)));

    // 5. Earlier box-1 losses set off this year, oldest first.
    SpreidOverRijen(tab.VerliesOverig, p, Invoer(p, b_VerrekendVErliesBox1ditjaar));
    // Row 0 is the 2012 loss, which can be used up to 2021; what is left of it lapses and is
    // therefore taken out of the sum below.
    Invoer(p, b_VerdampendVerlies) = W(tab.VerliesOverig, p, 0, at::VerliesKolomRestant);
    // With 200 left of the 2021 loss, 700 left of older losses and 100 lapsing, 800 is carried
    // forward.
    Invoer(p, b_verliesDItJaarNaCBenCF) =
        ChkSub(ChkAdd(W(terug, p, kRij2021, at::VerliesKolomRestant), Invoer(p, b_restantverliesoudjaar)),
               Invoer(p, b_VerdampendVerlies));

    // 6. Carry-back of the box-2 loss against 2020.
    Invoer(p, b_positiefINkomenAbVorigJaar) = std::max(0, Invoer(p, b_VJ_belInk_AB));
    // The smaller of loss and income is carried back: a loss of 900 against an income of 400 uses
    // 400, leaving 500 of the loss and none of the income.
    Invoer(p, b_VerliesAbCarryBack) = std::min(Invoer(p, b_verliesABditjaar), Invoer(p, b_positiefINkomenAbVorigJaar));
    Invoer(p, b_ResteertVerliesABnaCarryback) = ChkSub(Invoer(p, b_verliesABditjaar), Invoer(p, b_VerliesAbCarryBack));
    Invoer(p, b_ResteertINkomenAbVorigJaar) =
        ChkSub(Invoer(p, b_positiefINkomenAbVorigJaar), Invoer(p, b_VerliesAbCarryBack));

    // 7. Earlier box-2 losses set off this year, oldest first.
    Invoer(p, b_NogTeVerrekenenABverliesOudeJaren) = 0;
    Invoer(p, b_NogTeVerrekenenABverliesOudeJaren) =
        SpreidOverRijen(tab.VerliesRecAB, p, Invoer(p, b_VerrekendVerliesABditjaar));
    // The remainder in row 0 is only up to date after the spread above has run.
    Invoer(p, b_VerdampendVerliesABVolgendJaar) = W(tab.VerliesRecAB, p, 0, at::VerliesKolomRestant);
    Invoer(p, b_verliesDItJaarNaCBenCF_AB) =
        ChkSub(ChkAdd(Invoer(p, b_ResteertVerliesABnaCarryback), Invoer(p, b_NogTeVerrekenenABverliesOudeJaren)),
               Invoer(p, b_VerdampendVerliesABVolgendJaar));

    // 8. What remains to be carried forward after this year. The unused
    // self-employed deduction is counted twice; the input is only tested for
    // being non-zero.
    const int32_t zelfstandigen = Invoer(p, b_NogNietVerrekendeZelfstandigenaftrekNaDitJaar);
    Invoer(p, b_ErzijnNaditjaarnogVerliezen) =
        ib::ChkSom({item(198), Invoer(p, b_verliesDItJaarNaCBenCF), Invoer(p, b_restantPGADitjaar), zelfstandigen,
                    zelfstandigen});

    // 9. The end-of-year figures of the person.
    RekenStappen().Voer(TStap::BepaalEindejaar, p);
}

void BerekenVerliesverrekening()
{
    BerekenVerliesverrekeningPersoon(rv::Aangever);
    BerekenVerliesverrekeningPersoon(rv::Partner);
    // The foreign-period value is the person's whole value less the Dutch-period value, for
    // example 12 - 7 = 5. It is derived in all sections, whichever ones the persons were computed
    // in.
    for (int s = 0; s < rv::AantalSecties; ++s)
        for (int p = 0; p <= 1; ++p)
            Item(s, p + rv::OffsetBuitenland, 11) =
                ChkSub(Item(s, p, 11), Item(s, p + rv::OffsetNederland, 11));
}

void RegistreerVerliesverrekeningStappen(TRekenStappen& stappen)
{
    stappen.Registreer(TStap::BerekenVerliesverrekening, &BerekenVerliesverrekening);
}
