// The next-year indication screen's rules: the box-3 note, the age texts,
// the checks on the figures and the search for the partners' shares.
#include "screens/indicatielogica.h"

#include "calc/nextyear/indicatiegegevens.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>
#include <vector>

namespace {

TEST(IndicatieLogica, Box3AangifteNootGrenzen)
{
    const struct {
        int32_t bank, overig;
        bool partner;
        int32_t saldo;
        bool noot;
    } gevallen[] = {
        {31747, 0, false, 0, false},
        {31000, 748, false, 0, true},
        {31748, 0, false, 1, false},  // a base remains: the return follows anyway
        {63494, 0, true, 0, false},
        {63000, 495, true, 0, true},
        {40000, 0, true, 0, false},
        {2147483647, 2147483647, false, 0, true},  // no overflow of the sum
    };
    for (const auto& g : gevallen)
        EXPECT_EQ(IndicatieBox3AangifteNoot(g.bank, g.overig, g.partner, g.saldo), g.noot)
            << g.bank << " + " << g.overig << " partner " << g.partner;
}

TEST(IndicatieLogica, LeeftijdTekstEnStijl)
{
    const struct {
        const char* datum;
        const char* tekst;
        const char* stijl;
    } gevallen[] = {
        {"", " << invullen ", "loAlarm"},
        {"0101x960", " << invullen ", "loAlarm"},
        {"01011890", "Foutieve datum", "loAttentie"},
        {"01012022", "Geboren in 2022", "loAttentie"},
        {"31121960", "Leeftijd op 01-01-2022 is 61 jaar ", "loInfo"},
    };
    for (const auto& g : gevallen) {
        const TIndicatieLeeftijd l = IndicatieLeeftijdTekst(QString::fromUtf8(g.datum));
        EXPECT_EQ(l.Tekst, QString::fromUtf8(g.tekst)) << g.datum;
        EXPECT_EQ(l.Stijl, QString::fromUtf8(g.stijl)) << g.datum;
    }
}

TEST(IndicatieLogica, VerdelingMogelijkEnGegevensAanwezig)
{
    InitIndicatie();
    TIndicatieGegevens& d = IndicatieGegevens();
    EXPECT_FALSE(IndicatieVerdelingMogelijk());
    EXPECT_FALSE(IndicatieHeeftGegevens());
    // Each item on its own: common 41, 42, 33 and item 55 of either person
    // (stored at index 54).
    for (int n : {41, 42, 33}) {
        InitIndicatie();
        d.Gemeen(n) = -5;
        EXPECT_TRUE(IndicatieVerdelingMogelijk()) << "G " << n;
    }
    for (int p = 0; p < 2; ++p) {
        InitIndicatie();
        d.Waarde(p, 54) = 7;
        EXPECT_TRUE(IndicatieVerdelingMogelijk()) << p;
        for (int n : {44, 55, 54, 70, 89}) {
            InitIndicatie();
            d.Waarde(p, n - 1) = -1;
            EXPECT_TRUE(IndicatieHeeftGegevens()) << p << " item " << n;
        }
    }
    InitIndicatie();
    d.Waarde(0, 11) = 50000;  // wages alone are not among the checked results
    EXPECT_FALSE(IndicatieHeeftGegevens());
    EXPECT_EQ(IndicatieOverschrijfVraag(true),
              QStringLiteral("Bij het overnemen van gegevens uit de aangifte\n\rworden eerder ingevulde gegevens "
                             "overschreven.\n\rDoorgaan?"));
    EXPECT_TRUE(IndicatieOverschrijfVraag(false).startsWith(QStringLiteral("Bij het kopiëren van de aangifte\n\r")));
}

TEST(IndicatieLogica, ZoekvolgordeEnAantalBerekeningen)
{
    ASSERT_EQ(IndicatieKandidaatAandelen(), (std::array<int32_t, 11>{100, 50, 0, 30, 70, 40, 60, 20, 80, 10, 90}));
    const struct {
        std::array<bool, 4> leeg;
        int berekeningen;
    } gevallen[] = {
        {{true, true, true, true}, 1},
        {{false, true, true, true}, 11},
        {{true, true, false, true}, 11},
        {{true, false, true, false}, 121},
        {{false, false, false, false}, 14641},
    };
    for (const auto& g : gevallen) {
        std::vector<TIndicatieAandelen> gezien;
        const auto uitkomst = ZoekIndicatieVerdeling({1, 2, 3, 4}, 0, g.leeg, [&](const TIndicatieAandelen& a) {
            gezien.push_back(a);
            return 0;
        });
        EXPECT_EQ(uitkomst.Berekeningen, g.berekeningen);
        ASSERT_EQ(static_cast<int>(gezien.size()), g.berekeningen);
        EXPECT_EQ(gezien.front(), (TIndicatieAandelen{100, 100, 100, 100}));
        // Equal totals: the shares stay as they were.
        EXPECT_EQ(uitkomst.Aandelen, (TIndicatieAandelen{1, 2, 3, 4}));
        EXPECT_EQ(uitkomst.Totaal, 0);
    }
    // The box-2 share varies fastest, empty items stay at 100.
    std::vector<TIndicatieAandelen> gezien;
    ZoekIndicatieVerdeling({}, 0, {false, true, false, true}, [&](const TIndicatieAandelen& a) {
        gezien.push_back(a);
        return 0;
    });
    ASSERT_EQ(gezien.size(), 121u);
    EXPECT_EQ(gezien[1], (TIndicatieAandelen{50, 100, 100, 100}));
    EXPECT_EQ(gezien[10], (TIndicatieAandelen{90, 100, 100, 100}));
    EXPECT_EQ(gezien[11], (TIndicatieAandelen{100, 100, 50, 100}));
    EXPECT_EQ(gezien[120], (TIndicatieAandelen{90, 100, 90, 100}));
}

TEST(IndicatieLogica, BesteVerdelingEersteBijGelijkstand)
{
    const std::array<bool, 4> alles{false, false, false, false};
    // Lowest at box 2 = 30, own home = 70; the others free: the first one
    // tried (100) is kept.
    auto kosten = [](const TIndicatieAandelen& a) { return std::abs(a[0] - 30) + std::abs(a[2] - 70); };
    auto u = ZoekIndicatieVerdeling({50, 50, 50, 50}, 40, alles, kosten);
    EXPECT_EQ(u.Aandelen, (TIndicatieAandelen{30, 100, 70, 100}));
    EXPECT_EQ(u.Totaal, 0);
    // A tie between 40 and 60 on box 2: 40 comes first in the list.
    u = ZoekIndicatieVerdeling({50, 50, 50, 50}, 1000, alles,
                               [](const TIndicatieAandelen& a) { return std::abs(a[0] - 50) == 10 ? 1 : 5; });
    EXPECT_EQ(u.Aandelen, (TIndicatieAandelen{40, 100, 100, 100}));
    // Nothing strictly lower than the current total: the shares stay.
    u = ZoekIndicatieVerdeling({55, 45, 35, 25}, 0, alles, kosten);
    EXPECT_EQ(u.Aandelen, (TIndicatieAandelen{55, 45, 35, 25}));
    EXPECT_EQ(u.Totaal, 0);
}

TEST(IndicatieLogica, OptimaliserenOpDeGegevens)
{
    InitIndicatie();
    TIndicatieGegevens& d = IndicatieGegevens();
    d.Partners = true;
    d.Gemeen(41) = 10000;  // only a box-2 amount to divide
    d.Waarde(0, 91) = 77;
    const TIndicatieAandelen begin{100, 100, 100, 77};
    // The declarant's tax grows with his box-2 share, above 40 per cent
    // steeply; the total is lowest at 40 per cent or below, 50 is not.
    auto bereken = [&d] {
        const int32_t deel = d.Gemeen(57);
        d.Waarde(0, 122) = deel * 10 + (deel > 40 ? 1000 : 0);
        d.Waarde(1, 122) = (100 - deel) * 10;
    };
    ASSERT_TRUE(OptimaliseerIndicatieVerdeling(bereken));
    // 0 is the first candidate with the lowest total; the items left out of
    // the search take the share they had in it, 100.
    EXPECT_EQ(HuidigeIndicatieAandelen(), (TIndicatieAandelen{0, 100, 100, 100}));
    EXPECT_FALSE(IndicatieOptimalisatieBezig());

    // A failing calculation puts the shares back and passes the error on;
    // a second start during the search is refused.
    ZetIndicatieAandelen(begin);
    int aanroepen = 0;
    bool tweedeStart = true;
    EXPECT_THROW(OptimaliseerIndicatieVerdeling([&] {
                     if (++aanroepen == 1) tweedeStart = OptimaliseerIndicatieVerdeling(bereken);
                     if (aanroepen == 4) throw std::runtime_error("Overloop");
                     bereken();
                 }),
                 std::runtime_error);
    EXPECT_FALSE(tweedeStart);
    EXPECT_EQ(HuidigeIndicatieAandelen(), begin);
    EXPECT_FALSE(IndicatieOptimalisatieBezig());
    InitIndicatie();
}

}  // namespace
