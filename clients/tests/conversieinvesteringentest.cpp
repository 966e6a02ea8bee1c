// Renumbering the investment register when last year's return is converted.
#include "clients/conversieinvesteringen.h"
#include "returndoc/investeringsregister.h"
#include "returndoc/ondernemingen.h"

#include <gtest/gtest.h>

namespace {

struct Rij {
    int regel;
    const char* omschrijving;
    int32_t betaald, boekwaarde, aanschaf, resterend;
};

void Vul(TInvesteringsRegel& regel, const Rij& rij)
{
    regel.ZetTekst(3, 21, QString::fromUtf8(rij.omschrijving));
    regel.ZetInt32(47, rij.betaald);
    regel.ZetInt32(67, rij.boekwaarde);
    regel.ZetInt32(95, rij.aanschaf);
    regel.ZetInt32(107, rij.resterend);
}

TEST(ConversieInvesteringen, RegelsSchuivenOpVanaf251)
{
    TInvesteringsregister reg;
    reg.InitInvesteringen();
    const Rij rijen[] = {
        {251, "Auto", 700, 200, 1000, 5},     // kept as 251, its own target
        {252, "Afgeschreven", 10, 0, 10, 0},  // nothing left: dropped
        {254, "Machine", 300, 900, 1000, 7},  // kept as 252
    };
    for (const Rij& rij : rijen)
        Vul(reg.Regel(1, rij.regel), rij);
    Vul(reg.Regel(1, 12), {12, "Dit jaar", 1, 1, 1, 1});

    EXPECT_EQ(HernummerInvesteringsregister(reg, 1), 252);

    struct Verwacht {
        int regel;
        const char* omschrijving;
        int32_t boekwaarde, resterend;
    };
    // Book value: last year's book value plus min(paid, max(0, cost - book value)).
    const Verwacht verwacht[] = {{251, "Auto", 200 + 700, 5}, {252, "Machine", 900 + 100, 7}, {253, "", 0, 0},
                                 {254, "", 0, 0},             {12, "", 0, 0}};
    for (const Verwacht& v : verwacht) {
        const TInvesteringsRegel& r = reg.Regel(1, v.regel);
        EXPECT_EQ(r.Tekst(3, 21), QString::fromUtf8(v.omschrijving)) << v.regel;
        EXPECT_EQ(r.Int32(67), v.boekwaarde) << v.regel;
        EXPECT_EQ(r.Int32(107), v.resterend) << v.regel;
        EXPECT_EQ(r.Regel(), v.regel);
        EXPECT_EQ(r.Persoon(), 1);
        EXPECT_EQ(r.Int32(47), 0) << v.regel;  // the paid amount of last year does not come along
    }
}

TEST(ConversieInvesteringen, OndernemingsregelsAlleenAchteraanZolangErPlaatsIs)
{
    TInvesteringsregister reg;
    reg.InitInvesteringen();
    TOnderneming onderneming;
    Vul(onderneming.Investering(0, 101), {101, "Pand", 0, 50, 0, 3});
    Vul(onderneming.Investering(0, 150), {150, "Leeg", 0, 0, 0, 0});
    Vul(onderneming.Investering(0, 200), {200, "Inventaris", 0, 60, 0, -2});

    int n = 299;
    NeemOndernemingsregelsOver(reg, onderneming, 0, n);
    EXPECT_EQ(n, 300);  // one row left: only the first one fits
    EXPECT_EQ(reg.Regel(0, 300).Tekst(3, 21), QStringLiteral("Pand"));
    for (int r : {101, 150, 200}) {
        EXPECT_EQ(onderneming.Investering(0, r).Int32(107), 0) << r;
        EXPECT_EQ(onderneming.Investering(0, r).Regel(), r);
    }

    // Without a converted register (take-over level 0) nothing is appended.
    Vul(onderneming.Investering(0, 101), {101, "Pand", 0, 50, 0, 3});
    n = 0;
    NeemOndernemingsregelsOver(reg, onderneming, 0, n);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(onderneming.Investering(0, 101).Int32(107), 0);
}

}  // namespace
