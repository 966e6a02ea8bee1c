/*
 * Checks the lookup functions for message kinds against fixed inputs and results: response codes
 * to numbers, kinds to names, years and groups, period texts to codes, and assessment numbers to
 * years. The functions need no return; the table of authorisation codes is filled by
 * InitMachtigingsCodes before it is read.
 */
#include "filing/berichtsoorten.h"

#include <gtest/gtest.h>

#include <QString>

namespace {

// The letters choose a base and the digits are added: ALS12 gives 100000 + 12. Case and spaces do
// not matter, and an unknown prefix adds nothing. VALBLD must not be taken for VAL. Digits after a
// comma or point are dropped, so BLS.260 keeps only its base. A number too large for int32 gives
// 0, without the base.
TEST(BerichtSoorten, ResponseCodesNaarNummer)
{
    const struct {
        const char* code;
        int32_t nummer;
    } gevallen[] = {
        {"ALS12", 100012},  {"mms 210", 130210},   {"XYZ5", 5},        {"VALBLD001", 500001},
        {"VAL12", 150012},  {"MMS210,5", 130210},  {"BLS.260", 120000}, {"M1M2S3", 130123},
        {"", 0},            {"MMS99999999999", 0},
    };
    for (const auto& g : gevallen) EXPECT_EQ(ResponseCodeNaarNummer(QString::fromLatin1(g.code)), g.nummer) << g.code;

    InitMachtigingsCodes();
    EXPECT_EQ(MachtigingsCodes().MMS210, 130210);
    EXPECT_EQ(MachtigingsCodes().AMS220, 140220);
}

TEST(BerichtSoorten, NamenJarenEnGroepen)
{
    EXPECT_EQ(BerichtSoortNaam(204), QStringLiteral("IB 2021"));
    EXPECT_TRUE(IsInkomstenbelastingSoort(204));
    // The year is that of the message kind and not the one in its name, here one later; the digit
    // is its last, 2 for 2022.
    EXPECT_EQ(BerichtSoortJaar(204), 2022);
    EXPECT_EQ(BerichtSoortJaarCijfer(204), 2);
    EXPECT_EQ(BerichtSoortNaam(27), QStringLiteral("Onbekend"));
    EXPECT_EQ(BerichtSoortJaar(27), 2005);
    EXPECT_EQ(BerichtSoortNaam(-1), QStringLiteral("Onbekend"));
    EXPECT_EQ(BerichtSoortNaam(219), QStringLiteral("Onbekend"));
    EXPECT_EQ(BerichtSoortNaam(218), QStringLiteral("Schenken 2023"));
    EXPECT_EQ(BerichtSoortNaam(150), QStringLiteral("OBSUP -2014"));

    // Years from the ranges, the kinds without a year and the rule for the rest.
    const std::pair<int32_t, int32_t> jaren[] = {{0, 2002},  {3, 2003},   {7, 2003},   {8, 0},      {13, 0},
                                                 {88, 2011}, {103, 0},    {150, 2014}, {151, 2018}, {152, 2016},
                                                 {158, 2019}, {191, 2020}, {192, 2021}, {216, 2023}, {219, 2024}};
    for (const auto& [id, jaar] : jaren) EXPECT_EQ(BerichtSoortJaar(id), jaar) << id;

    EXPECT_FALSE(IsHuidigeBerichtSoort(16));
    EXPECT_TRUE(IsHuidigeBerichtSoort(9));
    EXPECT_TRUE(IsHuidigeBerichtSoort(17));
    EXPECT_TRUE(IsIBofVPBSoort(206));
    EXPECT_TRUE(IsOBTypeSoort(207));
    EXPECT_TRUE(IsOBTypeSoort(209));
    EXPECT_FALSE(IsOBTypeSoort(210));
    EXPECT_TRUE(IsLoonheffingSoort(216));
    EXPECT_TRUE(IsVoorlopigeAanslagSoort(201));
    EXPECT_TRUE(IsPartnerMeldingSoort(212));
    EXPECT_TRUE(IsUitstelSoort(211));
    EXPECT_TRUE(IsToeslagenSoort(205));
    EXPECT_TRUE(IsMachtigingSoort(103));
    EXPECT_TRUE(IsEKAStatusSoort(23));
}

// A pair that forms no known period falls back to its first month: "maart juni" gives 3, as
// "Maart" does. Text without a month gives 40, the code of a whole year.
TEST(BerichtSoorten, PeriodeTekstNaarCode)
{
    const struct {
        const char* tekst;
        int32_t code;
    } gevallen[] = {
        {"2021", 40},           {"2021/2022", 41},       {"Maart", 3},          {"januari t/m maart", 21},
        {"januari-juni", 51},   {"juli t/m december", 52}, {"januari - december", 40}, {"april mei", 72},
        {"Q3", 40},             {" oktober november ", 74}, {"november januari", 31}, {"maart juni", 3},
        {"februari januari", 41}, {"", 40},
    };
    for (const auto& g : gevallen) EXPECT_EQ(PeriodeTekstNaarCode(QString::fromLatin1(g.tekst)), g.code) << g.tekst;
}

TEST(BerichtSoorten, AanslagJaarUitNummer)
{
    EXPECT_EQ(AanslagJaarUitNummer(QStringLiteral("1234567")), 0);
    EXPECT_EQ(AanslagJaarUitNummer(QStringLiteral("123456789B01")), 1);
    EXPECT_EQ(AanslagJaarUitNummer(QStringLiteral("123456789L21")), 21);
    EXPECT_EQ(AanslagJaarUitNummer(QStringLiteral("123456789")), 0);
    // The search starts at the 8th character: an earlier letter does not count.
    EXPECT_EQ(AanslagJaarUitNummer(QStringLiteral("NL3456789B07")), 7);
}

}  // namespace
