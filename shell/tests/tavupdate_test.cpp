/*
 * Checks the web addresses that TTavUpdate builds from its fields, how the placeholders in an
 * update text are filled, and which number asks for an update message.
 */
#include "shell/tavupdate.h"

#include <gtest/gtest.h>

namespace {

TEST(TavUpdate, UpdateCheckAddress)
{
    TTavUpdate u;
    // A website of only spaces counts as empty, so the default one is expected; version 2021.3 is
    // padded to 2021.3.0.
    u.Website = QStringLiteral("   ");
    u.ProdID = 42;
    u.Versie = QStringLiteral("2021.3");
    EXPECT_EQ(u.UpdateCheckAdres(), StandaardWebsite() +
                                        QStringLiteral("/Default.asp?pagetype=service&doc=/service/SoftwareUpdate.asp"
                                                       "&ProdID=42&Versie=2021.3.0"));
    // The text ID replaces number 42 in the update check only; the e-mail address keeps ProdID=42.
    u.ProdIDStr = QStringLiteral("IB21");
    u.ModuleID = 7;
    EXPECT_TRUE(u.UpdateCheckAdres().endsWith(QStringLiteral("&ProdID=IB21&Versie=2021.3.0&ModuleID=7")));
    EXPECT_TRUE(u.EmailAlertAdres().endsWith(QStringLiteral("/service/EmailAlert.asp&ProdID=42")));
}

TEST(TavUpdate, PlaceholdersReplacedInOnePass)
{
    // An unknown code such as ~99 drops out, while the text after it stays.
    EXPECT_EQ(VulInfoTekst(QStringLiteral("nieuws over ~01? tot 31-12-~02, ~99weg"), QStringLiteral("Kalvor")),
              QStringLiteral("nieuws over Kalvor? tot 31-12-2022, weg"));
    EXPECT_EQ(VulInfoTekst(QStringLiteral("~01 op de update-pagina"), QString()), QStringLiteral(" op de update-pagina"));
    // A product name with "~" neither loops nor is replaced again.
    EXPECT_EQ(VulInfoTekst(QStringLiteral("[~01]"), QStringLiteral("A~01~")), QStringLiteral("[A~01~]"));
    EXPECT_TRUE(UpdateMeldingGewenst(-1));
    EXPECT_FALSE(UpdateMeldingGewenst(0));
}

}  // namespace
