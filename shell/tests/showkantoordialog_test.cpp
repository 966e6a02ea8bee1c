// The office-details window: the lines it shows of an office, and the
// message for an office that does not exist.

#include "database/kantoren.h"
#include "shell/kantoorgegevens.h"
#include "shell/showkantoordialog.h"
#include "shell/tests/shelldbtest.h"

#include <QLabel>

namespace {

TEST(KantoorGegevens, Regels)
{
    // The record starts with only the addition to the house number, so the first expectation shows
    // that an empty Huisnr leaves no second space between street and addition.
    TTavAdresRec adres;
    adres.StraatPostbus = QStringLiteral("Stationsweg");
    adres.Huisnr2 = QStringLiteral("A");
    EXPECT_EQ(AdresStraatRegel(adres), QStringLiteral("Stationsweg A"));
    adres.Huisnr = QStringLiteral("12");
    EXPECT_EQ(AdresStraatRegel(adres), QStringLiteral("Stationsweg 12 A"));
    // The office number is padded to three places, so 7 comes out as two spaces and a 7. Number 0
    // gives no line at all, even with a name beside it.
    EXPECT_EQ(BelastingkantoorRegel(7, QStringLiteral("Utrecht P")), QStringLiteral("  7 Utrecht P"));
    EXPECT_EQ(BelastingkantoorRegel(0, QStringLiteral("x")), QString());

    TTavKantoorRec k;
    // EKAblobTabel stays filled for the calls below. The missing "Documentgroep" line is therefore
    // due to the other two arguments, not to an empty field.
    k.EKAblobTabel = QStringLiteral("TavB_Noord");
    const auto zoek = [](const std::vector<TKantoorRegel>& regels, const QString& label) {
        for (const auto& r : regels)
            if (r.Label == label) return true;
        return false;
    };
    EXPECT_FALSE(zoek(KantoorRegels(k, false, QString()), QStringLiteral("Documentgroep")));
    EXPECT_FALSE(zoek(KantoorRegels(k, false, QString()), QStringLiteral("Instantie RVX")));
    EXPECT_TRUE(zoek(KantoorRegels(k, true, QStringLiteral("/data/rvx")), QStringLiteral("Documentgroep")));
    EXPECT_TRUE(zoek(KantoorRegels(k, true, QStringLiteral("/data/rvx")), QStringLiteral("Instantie RVX")));
}

class ShowKantoorTest : public ShellDbTest {};

TEST_P(ShowKantoorTest, ToontKantoorOfMeldtFout)
{
    TTavKantoorRec rec;
    rec.Kantoornaam = QStringLiteral("Kantoor Noord");
    rec.BECONnr = QStringLiteral("123456");
    rec.BezoekAdres.StraatPostbus = QStringLiteral("Stationsweg");
    rec.BezoekAdres.Huisnr = QStringLiteral("2");
    rec.BezoekAdres.Postcode = QStringLiteral("1234 AB");
    rec.BezoekAdres.Plaats = QStringLiteral("Assen");
    // Storing comes first, because the dialog gets no record, only rec.ID, and has to fetch the
    // office itself.
    BergKantoor(Dm(), rec);

    TdlgShowKantoor dialoog(Dm(), rec.ID, QStringLiteral("Kantoorgegevens bij huidige aangifte"));
    EXPECT_TRUE(meldingen.isEmpty());
    // The label is the search key, and for this line its trailing space is part of it.
    EXPECT_EQ(dialoog.Regel(QStringLiteral("Naam kantoor ")), QStringLiteral("Kantoor Noord"));
    EXPECT_EQ(dialoog.Regel(QStringLiteral("Bezoekadres")), QStringLiteral("Stationsweg 2"));
    EXPECT_EQ(dialoog.Regel(QStringLiteral("Beconnummer")), QStringLiteral("123456"));
    EXPECT_EQ(dialoog.lKop->text(), QStringLiteral("Kantoorgegevens bij huidige aangifte"));

    // Constructing the window is enough to trigger the message. The ASSERT on the count keeps
    // meldingen[0] from being read in an empty list.
    TdlgShowKantoor ontbreekt(Dm(), rec.ID + 100, QString());
    ASSERT_EQ(meldingen.size(), 1);
    EXPECT_EQ(meldingen[0], QStringLiteral("Fout bij ophalen kantoorgegevens:\r\nKantoor met ID = ") +
                                QString::number(rec.ID + 100) + QStringLiteral(" niet gevonden"));
}

IB_DB_TESTS(ShowKantoorTest);

}  // namespace
