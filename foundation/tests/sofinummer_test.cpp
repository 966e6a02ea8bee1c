/*
 * Checks the handling of Dutch citizen and fiscal numbers: validity, completing the check digit,
 * notations, and the longer assessment and bank account numbers. Tables drive the cases where many
 * inputs share one call. Most inputs derive from 123456782, which passes the eleven test, so a
 * changed digit or length shows which rule rejects it.
 */
#include "foundation/sofinummer.h"

#include <gtest/gtest.h>

namespace {

TEST(Sofinummer, Elfproef)
{
    // The eleven test weighs the first eight digits 9 down to 2 and subtracts the last. For
    // 123456782 that gives 156 - 2 = 154, which is 14 times 11; ending in 9 it gives 147, which
    // fails. All zeros add up to 0, a multiple of 11, and must still be refused.
    struct {
        const char* tekst;
        bool bsn, fiscaal, zonderBereik;
    } const gevallen[] = {
        {"123456782", true, false, true},
        {"1234.56.782", true, false, true},   // only the digits count
        {"123456789", false, false, false},
        {"12345672", true, false, true},      // eight digits: tested as 012345672
        {"1234560", false, true, true},       // seven digits: tested as 001234560
        {"1234567", false, false, false},
        {"811111118", false, true, true},     // above 799999999: entity
        {"000000000", false, false, false},
        {"1234567820", false, false, false},  // ten digits
        {"", false, false, false},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.tekst);
        EXPECT_EQ(IsGeldigBSN(g.tekst), g.bsn);
        EXPECT_EQ(IsGeldigFiscaalNummer(g.tekst), g.fiscaal);
        EXPECT_EQ(IsGeldigElfproefNummer(g.tekst), g.zonderBereik);
    }
}

TEST(Sofinummer, ElfproefCijferToevoegen)
{
    // The weighted sum 156 leaves remainder 2 when divided by 11, so 2 replaces the X.
    EXPECT_EQ(VoegElfproefCijferToe("12345678X"), "123456782");
    EXPECT_EQ(VoegElfproefCijferToe("12345678"), "012345672");  // padded, last digit lost
    EXPECT_EQ(VoegElfproefCijferToe("x"), "");
    EXPECT_EQ(VoegElfproefCijferToe("1234567X8"), "");           // a non-digit among the first eight
    // The sum is 9 + 12 = 21, remainder 10, which no single digit can express.
    EXPECT_EQ(VoegElfproefCijferToe("10000006X"), "");           // remainder 10
}

TEST(Sofinummer, Notaties)
{
    EXPECT_EQ(NormaliseerBSN("12.34"), "000001234");
    EXPECT_EQ(NormaliseerBSN("geen"), "");
    EXPECT_EQ(FormatteerBSN("1234"), "0000 01 234");
    EXPECT_EQ(FormatteerBSN("12345678"), "0123 45 678");
    // Without digits the result is blank but keeps the width of a formatted number: nine digits
    // and two spaces.
    EXPECT_EQ(FormatteerBSN("  "), QString(11, u' '));
    EXPECT_EQ(MaskeerBSN("123456782"), "......782");
    // A text of the wrong length is masked completely, so not even its last three digits show.
    EXPECT_EQ(MaskeerBSN("1234567890"), ".........");
    EXPECT_EQ(BSNUitTekst(" 1234.56.782 Jansen"), "123456782");
    EXPECT_EQ(BSNUitTekst("Jansen 123"), "");
    EXPECT_EQ(MaakBSNVolgnummerTekst("123456782", 3, "IB"), "123456782-03-IB");
}

TEST(Sofinummer, Aanslagnummer)
{
    struct {
        const char* tekst;
        const char* verwacht;
    } const gevallen[] = {
        {"123456782H10.01", "1234.56.782.H.10.01"},
        {"123456782w100122", "1234.56.782.W.10.01.22"},
        {"123456782T2101123", "1234.56.782.T.21.01.123"},
        {"123456782A2101123", "1234.56.782.A.21.0.11.23"},
        {"123456782T", "1234.56.782.T"},
        {"123456782", "1234.56.782"},
        {"", ".."},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.tekst);
        EXPECT_EQ(FormatteerAanslagnummer(g.tekst), g.verwacht);
    }
}

TEST(Sofinummer, Rekeningnummer)
{
    // With nine digits the weights run from 9 to 1 and all are added: 123456789 gives 165, 15
    // times 11, while 123456780 gives 156 and fails. The two ten-digit numbers starting with
    // 123456789 differ only in their last digit and both pass, so that sum does not decide there.
    struct {
        const char* tekst;
        bool geldig;
    } const gevallen[] = {
        {"P 1234567", true}, {"123", true},       {"12", false},          {"12345678", false},
        {"123456789", true}, {"1234567890", true}, {"0123456789012", true}, {"1234567891", true},
        {"123456780", false}, {"00000", false},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.tekst);
        EXPECT_EQ(IsGeldigRekeningnummer(g.tekst), g.geldig);
    }
}

}  // namespace
