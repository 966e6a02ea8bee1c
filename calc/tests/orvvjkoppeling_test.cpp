#include "calc/nextyear/orvvjkoppeling.h"

#include "calc/middeling.h"
#include "calc/nextyear/indicatiegegevens.h"
#include "foundation/recordbytes.h"
#include "returndoc/orvvjstream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>

namespace {

class OrvVjKoppelingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetVjHoofdForm();
        RegistreerOrvVjKoppeling();
        NieuweAangifte();
    }
    void TearDown() override
    {
        ResetOrvVjData();
        ResetMiddelingsblok();
        InitIndicatie();
    }
    // The next-year figures of a new return.
    static void NieuweAangifte()
    {
        InitIndicatie();
        InitMiddeling();
    }
    // Everything the next-year stream carries, as stored.
    static QByteArray Stand()
    {
        QByteArray s;
        for (int32_t type : {vj::BlokWaarden, vj::BlokGemeenschappelijk, vj::BlokTeksten, vj::BlokAntwoorden,
                             vj::BlokPersoonTeksten})
            s += IndicatieBlok(type);
        for (int jaar = vj::EersteMiddelingsjaar; jaar <= vj::LaatsteMiddelingsjaar; ++jaar) s += MiddelingsrijBytes(jaar);
        for (const auto& persoon : Middelingsblok().Uitgevoerd)
            for (const QString& keuze : persoon) s += keuze.toUtf8() + '|';
        return s;
    }
    static bool Laad(const QByteArray& bytes)
    {
        TOrvVjStream s;
        s.LaadBytes(bytes);
        return s.Inlezen();
    }
};

// The items of a stream whose type is one of the given ones.
QByteArray AlleenItems(const QByteArray& stream, std::initializer_list<int32_t> typen)
{
    QByteArray uit;
    for (qsizetype pos = 0; pos + 8 <= stream.size();) {
        const int32_t type = ib::LeesInt32(stream.constData() + pos);
        const qsizetype lengte = 8 + ib::LeesInt32(stream.constData() + pos + 4);
        if (std::find(typen.begin(), typen.end(), type) != typen.end()) uit += stream.mid(pos, lengte);
        pos += lengte;
    }
    return uit;
}

// Loading return B's next-year figures after those of return A leaves what
// loading B into a new return leaves: where B has no block or row, the
// values are those of a new return (the percentages at 100, the averaging
// rows with their years), never A's.
TEST_F(OrvVjKoppelingTest, BNaAIsAlsBInEenNieuweAangifte)
{
    IndicatieGegevens().Waarde(0, 3) = 111;
    IndicatieGegevens().Gemeen(ind::EerstePercentage) = 55;
    IndicatieGegevens().Teksten[0] = QStringLiteral("van A");
    IndicatieGegevens().Antwoorden[1][2] = QStringLiteral("j");
    IndicatieGegevens().PersoonTeksten[0][1] = QStringLiteral("Aalders");
    Middelingsblok().Waarde(2018, 0, 3) = 4500;
    Middelingsblok().Waarde(2018, 0, md::PositieInTijdvak) = 1;  // read back as the chosen period
    TOrvVjStream a;
    ASSERT_TRUE(a.Opslaan());

    // B: only its values block and no averaging rows.
    NieuweAangifte();
    IndicatieGegevens().Waarde(1, 7) = 222;
    TOrvVjStream volledigB;
    ASSERT_TRUE(volledigB.Opslaan());
    const QByteArray b = AlleenItems(volledigB.Bytes(), {vj::BlokWaarden});
    ASSERT_EQ(b.size(), 8 + vj::BlokGrootte(vj::BlokWaarden));

    NieuweAangifte();
    ASSERT_TRUE(Laad(b));
    const QByteArray vers = Stand();
    EXPECT_EQ(IndicatieGegevens().Waarde(1, 7), 222);

    NieuweAangifte();
    ASSERT_TRUE(Laad(a.Bytes()));
    EXPECT_EQ(IndicatieGegevens().Teksten[0], QStringLiteral("van A"));
    EXPECT_EQ(Middelingsblok().MiddelingUitgevoerd(0, 2018), QStringLiteral("j"));
    ASSERT_TRUE(Laad(b));
    EXPECT_TRUE(Stand() == vers);
    EXPECT_EQ(IndicatieGegevens().Gemeen(ind::EerstePercentage), 100);
    EXPECT_EQ(Middelingsblok().Waarde(2018, 0, md::Jaar), 2018);
}

}  // namespace
