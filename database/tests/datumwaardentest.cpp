// Dates that reached a date column as a number or text.
#include "database/datumwaarden.h"

#include <gtest/gtest.h>

namespace {

// Each stored value with the date it is read as ("" when it reads as no date
// or as two different dates and must stay as it is).
TEST(DatumUitOpgeslagenVorm, OnlyOnePlausibleReadingIsADate)
{
    const struct {
        QVariant waarde;
        const char* datum;
    } gevallen[] = {
        // yyyymmdd before 2013 also reads as ddmmyyyy with a year below 1800
        {qint64(20050314), "14032005"},
        {QStringLiteral("20050314"), "14032005"},
        {qint64(20120601), "01062012"},
        {qint64(20111231), "31122011"},
        {qint64(20011231), "31122001"},
        {20101010.0, "10102010"},
        {qint64(20220601), "01062022"},
        // ddmmyyyy without its leading zero
        {qint64(1062022), "01062022"},
        // ddmmyy against a serial day number: both 01-06-2022 and 29-01-1929
        {qint64(10622), ""},
        {QStringLiteral("010622"), ""},
        // ddmmyy whose serial reading lies past 2199
        {QStringLiteral("311222"), "31122022"},
        {QStringLiteral("140305"), "14032005"},
        // a serial day number that is no ddmmyy
        {qint64(44713), "01062022"},
        {44713.5, "01062022"},
        {qint64(12345), "18101933"},
        // d-m-yyyy
        {QStringLiteral("1-6-2022"), "01062022"},
        {QStringLiteral(" 01/06/2022 "), "01062022"},
        {QStringLiteral("1-6-0314"), ""},
        // no date at all
        {qint64(99999999), ""},
        {qint64(0), ""},
        {QStringLiteral("juni 2022"), ""},
        {QStringLiteral(""), ""},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.waarde.toString().toStdString());
        EXPECT_EQ(DatumNaarTekst(DatumUitOpgeslagenVorm(g.waarde)), QLatin1String(g.datum));
    }
}

}  // namespace
