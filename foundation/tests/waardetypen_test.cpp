/*
 * Checks, through plain calls, the functions that turn typed or pasted text into stored values and
 * stored values back into edit and display text. The tests follow a value along that path:
 * normalising input, checking it for an error code, converting it to a TWaardeRecord, and building
 * text from the record or from a string. Most of the larger tests walk a table of cases and print
 * the failing input with the message. The TvalType passed in decides which rules apply, so the
 * same text often appears under more than one type with a different outcome. The tests share no
 * state.
 */
#include "foundation/waardetypen.h"

#include <gtest/gtest.h>

namespace {

// The year is where the two date types part: for "1-2-21" valDatumEE gives "01/02/2021", while
// valDatum keeps two digits and gives "01/02/21". Parts may be split by dashes, slashes or spaces,
// or run together as six or eight digits. Impossible days are refused, so 29 February passes for
// 2020 but not for 2021.
TEST(NormaliseerDatumInvoer, TypedDatesBecomeSlashedDates)
{
    struct Geval {
        const char* invoer;
        TvalType soort;
        bool ok;
        const char* uit;
    } gevallen[] = {
        {"1-2-21", valDatumEE, true, "01/02/2021"},
        {"1-2-21", valDatum, true, "01/02/21"},
        {"010221", valDatumEE, true, "01/02/2021"},
        {"010221", valDatum, true, "01/02/21"},
        {"01022021", valDatumEE, true, "01/02/2021"},
        {"0102 45", valDatumEE, true, "01/02/1945"},
        {" 1/ 2/21", valDatumEE, true, "01/02/2021"},
        {"29-2-20", valDatumEE, true, "29/02/2020"},
        {"29-2-21", valDatumEE, false, ""},
        {"310221", valDatum, false, ""},
        {"1-123-21", valDatumEE, false, ""},
        {"12345", valDatumEE, false, ""},
        {"", valDatumEE, false, ""},
    };
    for (const auto& g : gevallen) {
        QString t = QString::fromLatin1(g.invoer);
        EXPECT_EQ(NormaliseerDatumInvoer(t, g.soort), g.ok) << g.invoer;
        // The text is compared only after an accepted input, so the test sets no rule for what a
        // refused input leaves in t.
        if (g.ok) { EXPECT_EQ(t, QString::fromLatin1(g.uit)) << g.invoer; }
    }
}

// A period is four places, day and month twice, without a year; that is why 29/2 is accepted here.
// Both a wrong form and a reversed order return false, and only the second argument tells them
// apart: "1/4-1/3" sets it, "31/4-1/5" does not, because its first day does not exist.
TEST(NormaliseerPeriodeInvoer, PartsFillFourPlaces)
{
    struct Geval {
        const char* invoer;
        bool ok;
        bool omgekeerd;
        const char* uit;
    } gevallen[] = {
        {"29/2-31/3", true, false, "29/02-31/03"},
        {"01010103", true, false, "01/01-01/03"},
        {"0101-3112", true, false, "01/01-31/12"},
        {"1-1 0304", true, false, "01/01-03/04"},
        {"1/4-1/3", false, true, ""},
        {"2/4-1/4", false, true, ""},
        {"1/1-123", false, false, ""},     // a part of three digits
        {"1/1-1", false, false, ""},       // fewer than four places
        {"1/1/1 0304", false, false, ""},  // four digits where one place is left
        {"31/4-1/5", false, false, ""},
        {"1/1-31/12 9 9", true, false, "01/01-31/12"},  // parts after the fourth ignored
    };
    for (const auto& g : gevallen) {
        QString t = QString::fromLatin1(g.invoer);
        // Starts as the opposite of the expected value, so a call that forgets to write the flag
        // fails the test, also on the refused inputs.
        bool omgekeerd = !g.omgekeerd;
        EXPECT_EQ(NormaliseerPeriodeInvoer(t, omgekeerd), g.ok) << g.invoer;
        EXPECT_EQ(omgekeerd, g.omgekeerd) << g.invoer;
        if (g.ok) { EXPECT_EQ(t, QString::fromLatin1(g.uit)) << g.invoer; }
    }
}

// Code 0 means accepted, which includes empty text and an empty mask such as "/  /". The same
// impossible date gives 2 for valDatum and 9 for valDatumEE. A period gives 3 when it is
// incomplete and 6 when it is reversed. For numbers, 4 is a negative value in a positive type, 5
// is text that is no number of that type, and 7 is a value out of range. The range is symmetric:
// -2147483647 passes and -2147483648 gives 7.
TEST(ControleerWaardeTekst, ErrorCodes)
{
    struct Geval {
        const char* tekst;
        TvalType soort;
        int code;
    } gevallen[] = {
        {"310221", valDatum, 2},
        {"310221", valDatumEE, 9},
        {"1-2-21", valDatum, 0},
        {"/  /", valDatum, 0},
        {"  /  -  /  ", valPeriode, 0},
        {"", valInt, 0},
        {"29/2-31/3", valPeriode, 0},
        {"1/4-1/3", valPeriode, 6},
        {"1/4", valPeriode, 3},
        {"-2147483648", valInt, 7},
        {"-2147483647", valInt, 0},
        {"2147483647", valInt, 0},
        {"3000000000", valInt, 7},
        {"99999999999999999999999", valInt, 7},
        {"12,5", valInt, 5},
        {"12a", valInt, 5},
        {"-", valInt, 5},
        {"-5", valPosInt, 4},
        {"-5", valPosExt, 4},
        {"-5", valExt, 0},
        {"1234,56", valExt, 0},
        {"12,5,3", valExt, 5},
        {"-5", valPosInt64, 4},
        {"3000000000", valInt64, 0},
        {"12,5", valInt64, 5},
        {"abc", valTekst, 0},
    };
    for (const auto& g : gevallen)
        EXPECT_EQ(ControleerWaardeTekst(QString::fromLatin1(g.tekst), g.soort), g.code)
            << g.tekst << " " << int(g.soort);
}

// The stored form drops the slashes of the typed form: "1-2-21" becomes "01022021" or "010221" by
// type, and a period becomes "0101-3112". A date that does not exist is stored as empty text. The
// record must also carry the requested type, whatever the outcome of the conversion.
TEST(StringToType, StoredForms)
{
    struct Geval {
        const char* tekst;
        TvalType soort;
        const char* opgeslagen;
    } teksten[] = {
        {" J ", valJN, "j"},
        {"Nee", valJN, "n"},
        {"  een tekst ", valTekst, "een tekst"},
        {"21", valJaarStr, "2021"},
        {"45", valJaarStr, "1945"},
        {"1-2-21", valDatumEE, "01022021"},
        {"1-2-21", valDatum, "010221"},
        {"310221", valDatum, ""},
        {"1/1-31/12", valPeriode, "0101-3112"},
        {"123 1231", valPeriode, "1203-1231"},   // "123" read as ddm
        {"512 1231", valPeriode, "0512-1231"},   // "512" read as dmm
        {"010112345", valPeriode, "010112345"},  // a part longer than four: all digits
    };
    for (const auto& g : teksten) {
        TWaardeRecord w;
        StringToType(QString::fromLatin1(g.tekst), g.soort, 0, w);
        EXPECT_EQ(w.Type, g.soort);
        EXPECT_EQ(w.Tekst, QString::fromLatin1(g.opgeslagen)) << g.tekst;
    }

    // One record serves the calls below, so each of them has to set the field that belongs to its
    // own type. A point counts as a thousands separator and is dropped ("-1.234" gives -1234), and
    // a lone minus sign gives 0.
    TWaardeRecord w;
    StringToType(QStringLiteral("-"), valInt, 0, w);
    EXPECT_EQ(w.Int, 0);
    StringToType(QStringLiteral("-1.234"), valInt, 0, w);
    EXPECT_EQ(w.Int, -1234);
    StringToType(QStringLiteral("85"), valJaarInt, 0, w);
    EXPECT_EQ(w.Int, 1985);
    StringToType(QStringLiteral("1,236"), valExt, 2, w);
    EXPECT_EQ(w.Type, valExt);
    // Compared with a margin because 1.24 has no exact binary form; the input 1,236 is rounded to
    // the two decimals that were asked for.
    EXPECT_NEAR(static_cast<double>(w.Ext), 1.24, 1e-12);
    StringToType(QStringLiteral("9000000000"), valInt64, 0, w);
    EXPECT_EQ(w.Int64, 9000000000LL);
    StringToType(QStringLiteral("3000000000"), valInt, 0, w);  // conversion fault: 0, reported
    EXPECT_EQ(w.Int, 0);
}

// Edit text has no thousands points and shows zero as empty. An amount counts as zero when it is
// negligible: 0.000000001 with two decimals gives an empty text, not "0,00". The number of
// decimals has no effect on an integer, so -7 stays "-7" when two are asked.
TEST(MaakTypeToStr, EditTexts)
{
    auto rec = [](TvalType t) {
        TWaardeRecord w;
        w.Type = t;
        return w;
    };
    TWaardeRecord w = rec(valExt);
    w.Ext = 0.000000001L;
    EXPECT_EQ(MaakTypeToStr(w, 2), QString());
    w.Ext = -1234.5L;
    EXPECT_EQ(MaakTypeToStr(w, 2), QStringLiteral("-1234,50"));
    w = rec(valInt);
    EXPECT_EQ(MaakTypeToStr(w, 0), QString());
    w.Int = -7;
    EXPECT_EQ(MaakTypeToStr(w, 2), QStringLiteral("-7"));
    w = rec(valTekst);
    w.Tekst = QStringLiteral(" a b ");
    EXPECT_EQ(MaakTypeToStr(w, 0), QStringLiteral("a b"));
    w = rec(valReal_);
    EXPECT_EQ(MaakTypeToStr(w, 0), QString());
}

// Numbers are right-aligned in one place more than the given width: "1234,5" with width 11 and two
// decimals gives twelve characters. The second argument decides whether an empty value shows as 0
// or stays empty. Empty dates and periods show their mask instead.
TEST(WaardeNaarTekst, DisplayTexts)
{
    EXPECT_EQ(WaardeNaarTekst("1234567", false, 0, "", false, 9, valInt), QStringLiteral(" 1.234.567"));
    EXPECT_EQ(WaardeNaarTekst("1234,5", false, 2, "", false, 11, valExt), QStringLiteral("    1.234,50"));
    EXPECT_EQ(WaardeNaarTekst("-1234", false, 0, "", false, 9, valInt), QStringLiteral("    -1.234"));
    EXPECT_EQ(WaardeNaarTekst("-123", false, 0, "", false, 9, valInt), QStringLiteral("      -123"));
    // Thousands points only while the text is shorter than the width.
    EXPECT_EQ(WaardeNaarTekst("1234567", false, 0, "", false, 8, valInt), QStringLiteral(" 1234.567"));
    EXPECT_EQ(WaardeNaarTekst("2021", false, 0, "", false, 4, valJaarInt), QStringLiteral(" 2021"));
    EXPECT_EQ(WaardeNaarTekst("12,5", false, 1, "", false, 6, valPercExt), QStringLiteral("  12,5%"));
    EXPECT_EQ(WaardeNaarTekst("12,345", false, 0, "", false, 5, valExt), QStringLiteral("    12"));
    // The currency sign takes the first of the ten places and the number stays right-aligned
    // behind it. In the next case nine digits already fill the width, so both the sign and the
    // points are dropped.
    EXPECT_EQ(WaardeNaarTekst("1500", false, 0, "e", true, 9, valInt), QStringLiteral("e    1.500"));
    EXPECT_EQ(WaardeNaarTekst("123456789", false, 0, "EUR", true, 9, valInt), QStringLiteral(" 123456789"));
    EXPECT_EQ(WaardeNaarTekst("", false, 0, "", false, 9, valInt), QString());
    EXPECT_EQ(WaardeNaarTekst("", true, 0, "", false, 3, valInt), QStringLiteral("   0"));
    EXPECT_EQ(WaardeNaarTekst("j", false, 0, "", false, 1, valJN), QStringLiteral("Ja"));
    EXPECT_EQ(WaardeNaarTekst("N", false, 0, "", false, 1, valJN), QStringLiteral("Nee"));
    EXPECT_EQ(WaardeNaarTekst("x", false, 0, "", false, 1, valJN), QString());
    EXPECT_EQ(WaardeNaarTekst("a", false, 0, "", false, 1, val1KarStr), QStringLiteral("A"));
    // valTekst loses its accents and is cut to the width of eight, whereas valTekstMetAcc below
    // keeps the accents.
    EXPECT_EQ(WaardeNaarTekst(QStringLiteral("Cr\u00e8me br\u00fbl\u00e9e"), false, 0, "", false, 8, valTekst),
              QStringLiteral("Creme br"));
    EXPECT_EQ(WaardeNaarTekst(QStringLiteral("Cr\u00e8me"), false, 0, "", false, 40, valTekstMetAcc),
              QStringLiteral("Cr\u00e8me"));
    EXPECT_EQ(WaardeNaarTekst("0101-3112", false, 0, "", false, 9, valPeriode), QStringLiteral("01/01-31/12"));
    EXPECT_EQ(WaardeNaarTekst("", false, 0, "", false, 9, valPeriode), QStringLiteral("  /  -  /  "));
    EXPECT_EQ(WaardeNaarTekst("01022021", false, 0, "", false, 8, valDatumEE), QStringLiteral("01/02/2021"));
    EXPECT_EQ(WaardeNaarTekst("01022021", false, 0, "", false, 8, valDatum), QStringLiteral("01/02/21"));
    EXPECT_EQ(WaardeNaarTekst("", false, 0, "", false, 8, valDatum), QStringLiteral("  /  /  "));
    EXPECT_EQ(WaardeNaarTekst("", false, 0, "", false, 8, valDatumEE), QStringLiteral("  /  /    "));
}

// A requested length of 0 selects the default of the type, and types of fixed length ignore the
// request altogether. The display length adds room for what formatting inserts, such as points, a
// comma with decimals, a percent sign or a currency sign. A date gets nothing extra, even with the
// currency flag on.
TEST(Lengtes, StandardAndDisplayLengths)
{
    EXPECT_EQ(StandaardLengte(0, valTekst), 40);
    EXPECT_EQ(StandaardLengte(12, valTekst), 12);
    EXPECT_EQ(StandaardLengte(12, valJN), 1);       // fixed length
    EXPECT_EQ(StandaardLengte(12, valPeriode), 9);  // fixed length
    EXPECT_EQ(StandaardLengte(0, valExt), 11);
    EXPECT_EQ(WeergaveLengte(valInt, true, "e", 0, 9), 9 + 1 + 2);
    EXPECT_EQ(WeergaveLengte(valExt, false, "e", 2, 11), 11 + 3 + 3);
    EXPECT_EQ(WeergaveLengte(valPercExt, false, "", 1, 6), 6 + 1 + 1 + 2);
    EXPECT_EQ(WeergaveLengte(valJN, false, "", 0, 1), 2);
    EXPECT_EQ(WeergaveLengte(valDatum, true, "eur", 0, 8), 8);
    EXPECT_EQ(WeergaveLengte(valReal_, true, "eur", 0, 8), 10);
}

// LaatsteTekenBuiten counts from one and returns the last character that is not allowed, or 0 when
// there is none: in "12a4b6" that is the b at place 5, not the a at place 3. A null set means the
// standard set of the type.
TEST(TekenSets, AllowedCharacters)
{
    EXPECT_EQ(TekensUitSet(StandaardTekenSet(valInt)), QStringLiteral("-0123456789"));
    EXPECT_EQ(TekensUitSet(StandaardTekenSet(valJN)), QStringLiteral(" JNjn"));
    EXPECT_EQ(LaatsteTekenBuiten(QStringLiteral("12a4b6"), nullptr, valInt), 5);
    EXPECT_EQ(LaatsteTekenBuiten(QStringLiteral("-12"), nullptr, valInt), 0);
    EXPECT_EQ(LaatsteTekenBuiten(QStringLiteral("\u00e9x"), nullptr, val1KarStr), 0);
    EXPECT_EQ(LaatsteTekenBuiten(QStringLiteral("caf\u00e9"), nullptr, valTekst), 4);
    EXPECT_EQ(LaatsteTekenBuiten(QStringLiteral("caf\u00e9 \u0160"), nullptr, valTekstMetAcc), 0);
    const TTekenSet ab{'a', 'b'};
    EXPECT_EQ(LaatsteTekenBuiten(QStringLiteral("abc"), &ab, valInt), 3);
}

// Pasted text is reduced to what the type can hold instead of being refused. "EUR 1.234,6" loses
// its letters and its point and is rounded to 1235. Text is trimmed, stripped of accents and
// characters such as braces, and cut to the maximum length.
TEST(NormaliseerWaardeTekst, CleansPastedTexts)
{
    EXPECT_EQ(NormaliseerWaardeTekst("", nullptr, valInt, 0, 9), QString());
    EXPECT_EQ(NormaliseerWaardeTekst("EUR 1.234,6", nullptr, valInt, 0, 9), QStringLiteral("1235"));
    EXPECT_EQ(NormaliseerWaardeTekst("e12,346", nullptr, valExt, 2, 11), QStringLiteral("12,35"));
    EXPECT_EQ(NormaliseerWaardeTekst(QStringLiteral("  Caf\u00e9 {x}  "), nullptr, valTekst, 0, 40),
              QStringLiteral("Cafe x"));
    EXPECT_EQ(NormaliseerWaardeTekst("abcdefgh", nullptr, valTekst, 0, 5), QStringLiteral("abcde"));
    // The length of 9 fits the stored form "0101-3112"; the slashed text of eleven characters is
    // not cut by it.
    EXPECT_EQ(NormaliseerWaardeTekst("01/01-31/12x", nullptr, valPeriode, 0, 9), QStringLiteral("01/01-31/12"));
    EXPECT_EQ(NormaliseerWaardeTekst("abc", nullptr, valInt, 0, 9), QString());  // no number: only allowed characters
}

// The border lies between 29 and 30: 29 belongs to 20xx and 30 to 19xx. Only a year of two digits
// gets a century; a single digit is padded with zeros to "0005", and a longer text keeps its first
// four characters.
TEST(Jaartallen, CenturyRule)
{
    EXPECT_EQ(EeuwVoorJaar("29"), QStringLiteral("20"));
    EXPECT_EQ(EeuwVoorJaar("30"), QStringLiteral("19"));
    EXPECT_EQ(VierCijferJaar("21"), QStringLiteral("2021"));
    EXPECT_EQ(VierCijferJaar("45"), QStringLiteral("1945"));
    EXPECT_EQ(VierCijferJaar("1999"), QStringLiteral("1999"));
    EXPECT_EQ(VierCijferJaar("5"), QStringLiteral("0005"));
    EXPECT_EQ(VierCijferJaar("123456"), QStringLiteral("1234"));
}

// The fixed rate is 2.20371 guilders to the euro, so 100 euro is 220.371, shown as 220,37 with two
// decimals. Empty text stays empty and text that is no number comes back unchanged.
TEST(Valuta, GuilderConversion)
{
    EXPECT_EQ(EuroNaarGuldenTekst("100", 2), QStringLiteral("220,37"));
    EXPECT_EQ(GuldenNaarEuroTekst("220,371", 2), QStringLiteral("100,00"));
    EXPECT_EQ(EuroNaarGuldenTekst("", 2), QString());
    EXPECT_EQ(EuroNaarGuldenTekst("abc", 2), QStringLiteral("abc"));
}

// Valid status numbers run from 0 to 10, and 0 has an empty text that still counts among the
// eleven.
TEST(StatusHints, ElevenTexts)
{
    EXPECT_EQ(StatusHintTeksten().size(), 11);
    EXPECT_EQ(StatusHintTekst(0), QString());
    EXPECT_EQ(StatusHintTekst(6), QStringLiteral("Geconverteerde gegevens zijn nog niet op het scherm getoond"));
    EXPECT_EQ(StatusHintTekst(10), QStringLiteral("Geen toegang tot deze pagina"));
}

}  // namespace
