// Assessments typed in by hand: the starting tax code, the code that fits
// kind and date, and the composed assessment number.
#include "database/aanslagen.h"
#include "foundation/codetabellen.h"
#include "foundation/tavfout.h"
#include "workflow/handaanslag.h"

#include <gtest/gtest.h>

namespace {

// The rules for a typed-in assessment are checked on plain values, without a database. Tax and
// period give the starting code, which then shifts with the kind and with whether the return was
// sent. Code, kind, year and period also shape the assessment number, and a last check names what
// is still missing before storing.
TEST(HandAanslag, CodeFollowsKindAndWhetherTheReturnWasSent)
{
    const struct {
        int code, periode;
        const char* soort;
        bool gedaan;
        int verwachtCode, verwachtPeriode;
    } gevallen[] = {
        {110, 40, "VRL", false, 125, 99},  // provisional, typed before the return was sent
        {110, 40, "VRL", true, 110, 40},   // after sending it stays definitive
        {200, 40, "VRL", false, 210, 99},
        {190, 99, "DEF", false, 180, 40},  // provisional code of a definitive kind
        {125, 99, "VRL", true, 110, 40},
        {300, 3, "VRL", false, 300, 3},    // VAT has no provisional code
    };
    for (const auto& g : gevallen) {
        // Code and period are changed by reference and move together: 110 with period 40 becomes
        // 125 with 99.
        int code = g.code, periode = g.periode;
        PasMiddelcodeAanBijSoort(code, periode, QLatin1String(g.soort), g.gedaan);
        EXPECT_EQ(code, g.verwachtCode) << g.code << " " << g.soort << " " << g.gedaan;
        EXPECT_EQ(periode, g.verwachtPeriode) << g.code << " " << g.soort << " " << g.gedaan;
    }
    // One tax can give two codes, depending on the period: tax 1 gives 125 for period 99 and 110
    // for period 40.
    for (const auto& [middel, periode, code] : {std::tuple{1, 99, 125}, {1, 40, 110}, {3, 3, 300}, {4, 99, 210},
                                                {4, 41, 200}, {5, 1, 310}, {6, 99, 190}, {6, 40, 180}, {2, 1, 99}})
        EXPECT_EQ(NieuweAanslagMiddelcode(middel, periode), code) << middel << " " << periode;
}

TEST(HandAanslag, ComposedNumber)
{
    const QString fi = QStringLiteral("123456789");
    // The year counts by its last digit: 2021 gives 1 and 2009 gives 9. What follows it depends on
    // code and year: 6 for code 110 in 2021, nothing for the same code in 2009.
    EXPECT_EQ(SamengesteldAanslagnummer(fi, 110, "DEF", 2021, 0, 40), fi + MiddelcodeLetter(110) + "16.");
    EXPECT_EQ(SamengesteldAanslagnummer(fi, 140, "DEF", 2021, 0, 40), fi + MiddelcodeLetter(140) + "10.");
    EXPECT_EQ(SamengesteldAanslagnummer(fi, 200, "DEF", 2021, 0, 40), fi + MiddelcodeLetter(200) + "1.");
    EXPECT_EQ(SamengesteldAanslagnummer(fi, 110, "DEF", 2009, 0, 40), fi + MiddelcodeLetter(110) + "9.");
    // Period 3 is padded to 03 at the end. Kind BSG puts an O where the tax letter stands.
    EXPECT_EQ(SamengesteldAanslagnummer(fi, 300, "NAV", 2021, 1, 3), fi + MiddelcodeLetter(300) + "01.1.03");
    EXPECT_EQ(SamengesteldAanslagnummer(fi, 300, "BSG", 2021, 1, 3), fi + "O01.1.03");
    // The closing dot, the space and the brackets drop out when the number is joined.
    EXPECT_EQ(AanslagnummerMetVolgnummer(fi + "H16.", " (01)"), fi + "H1601");
}

TEST(HandAanslag, StoringIsRefusedWithTheFirstMissingItem)
{
    TAanslagRec a;
    a.KlantID = 4;
    a.Jaar = 2021;
    a.BelastingSoort = 300;
    a.AanslagCode = QStringLiteral("NAV");
    // An empty string means that storing may go on. Items are cleared from here on without being
    // restored, which proves the order: the year is reported while the kind is missing too.
    EXPECT_EQ(ControleerHandAanslag(a, 0, 3), QStringLiteral("Subnummer niet aangegeven"));
    EXPECT_EQ(ControleerHandAanslag(a, 1, 0), QStringLiteral("Periode niet aangegeven"));
    EXPECT_EQ(ControleerHandAanslag(a, 1, 3), QString());
    a.BelastingSoort = 110;
    EXPECT_EQ(ControleerHandAanslag(a, 0, 0), QString());  // income tax needs neither
    a.AanslagCode.clear();
    EXPECT_EQ(ControleerHandAanslag(a, 0, 0), QStringLiteral("Soort aanslag niet aangegeven"));
    a.Jaar = 0;
    EXPECT_EQ(ControleerHandAanslag(a, 0, 0), QStringLiteral("Jaar niet ingevuld"));
    a.KlantID = 0;
    // A missing client raises an error instead of returning a text, and goes before the missing
    // year and kind.
    EXPECT_THROW(ControleerHandAanslag(a, 0, 0), ETavFout);
}

}  // namespace
