/*
 * Pins down the address rules with fixed examples: postcodes, country names, whole addresses,
 * e-mail addresses and number plates. The address tests compare the complete message text, so
 * wording, order and line ends all count.
 */
#include "foundation/adressen.h"

#include <gtest/gtest.h>

namespace {

TEST(Adressen, Postcode)
{
    EXPECT_TRUE(IsGeldigePostcode("1234 AB"));
    EXPECT_FALSE(IsGeldigePostcode("1234ab"));
    // The first digit may not be 0.
    EXPECT_FALSE(IsGeldigePostcode("0123AB"));
    EXPECT_FALSE(IsGeldigePostcode("1234 ABC"));
    EXPECT_EQ(FormatteerPostcode("1234ab"), "1234 AB");
    // A text that does not fit the Dutch pattern only loses its hyphen and gets capitals.
    EXPECT_EQ(FormatteerPostcode("b-1000"), "B1000");
}

TEST(Adressen, Nederland)
{
    // An empty country counts as the Netherlands; case and dots make no difference.
    for (const char* land : {"", "Nederland", "nl", "N.L.D.", "NED"}) EXPECT_TRUE(IsNederland(land)) << land;
    EXPECT_FALSE(IsNederland("Belgie"));
}

TEST(Adressen, ControleerAdres)
{
    // Line feed comes before carriage return here, the reverse of the usual order.
    const QString lfcr = QStringLiteral("\n\r");
    QString m;
    EXPECT_FALSE(ControleerAdresMetLand("", "", "", m, "Belgie", "", ""));
    EXPECT_EQ(m, "Adres niet ingevuld" + lfcr);

    EXPECT_TRUE(ControleerAdresMetLand("Kerkstraat", "12", "", m, "", "Utrecht", "1234 AB"));
    // The previous call left a message in m, so this also proves that a correct address clears it.
    EXPECT_EQ(m, "");

    EXPECT_FALSE(ControleerAdresMetLand("Kerkstraat", "12a", "", m, "Nederland", "Utrecht", ""));
    // Errors accumulate in one text, the postcode before the house number.
    EXPECT_EQ(m, "Postcode niet ingevuld" + lfcr + "In het veld huisnummer mogen alleen cijfers worden ingevuld" + lfcr);

    EXPECT_FALSE(ControleerAdresMetLand("Kerkstraat", "", "", m, "NL", "Utrecht", "0123 AB"));
    EXPECT_EQ(m, "Postcode niet correct" + lfcr + "Huis- of postbusnummer niet (in het juiste veld) ingevuld" + lfcr);

    // Abroad only the house number is checked.
    EXPECT_TRUE(ControleerAdresMetLand("Rue Haute", "", "", m, "Belgie", "Brussel", "B-1000"));
    // Abroad an empty house number passes, but one with a letter does not.
    EXPECT_FALSE(ControleerAdresMetLand("Rue Haute", "3b", "", m, "Belgie", "Brussel", ""));
    // With all fields empty this function accepts what ControleerAdresMetLand refuses above.
    EXPECT_TRUE(ControleerAdresVelden("", "", "", m, "NLD", "", ""));
}

TEST(Adressen, Emailadres)
{
    struct {
        const char* tekst;
        bool geldig;
    } const gevallen[] = {
        {"a@b.nl", true},   {"a@.bnl", false}, {"ab@c.d", false}, {"a b@c.nl", false},
        {"a@b@c.nl", false}, {"@ab.nl", false}, {"a@bnl", false},  {"jan.jansen@voorbeeld.nl", true},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.tekst);
        EXPECT_EQ(IsGeldigEmailadres(g.tekst), g.geldig);
    }
}

TEST(Adressen, Kenteken)
{
    // Hyphens come where letters and digits meet, and a run of four is cut in pairs: AB1234
    // becomes AB-12-34. The five characters of ABCD1 stay as they are.
    struct {
        const char* tekst;
        const char* verwacht;
    } const gevallen[] = {
        {"12ABC3", "12-ABC-3"}, {"abc123", "ABC-123"}, {"AB1234", "AB-12-34"},
        {"ab-12-cd", "AB-12-CD"}, {"1-abc-23", "1-ABC-23"}, {"ABCD1", "ABCD1"},
        {"", ""},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.tekst);
        QString k = g.tekst;
        // Changes its argument in place, hence the fresh copy for each case.
        FormatteerKenteken(k);
        EXPECT_EQ(k, g.verwacht);
    }
}

}  // namespace
