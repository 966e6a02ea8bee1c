/*
 * Runs ControleerAangifte with rules the tests register themselves and reads the outcome from the
 * warning list and its MagVerzenden flag. The rules and the services are program-wide, so the
 * fixture resets both before and after each test and supplies a document name, without which the
 * check runs no rule. Within a test the rules stay registered, so a second check runs the earlier
 * ones again. The last test stands apart: it covers the list of status warnings and needs no
 * return.
 */
#include "filing/aangiftecontrole.h"
#include "filing/statuswaarschuwingen.h"

#include "foundation/tavfout.h"
#include "foundation/waarschuwingen.h"
#include "testsupport/testaangifte.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

class AangifteControleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        WisControleRegels();
        AangifteControleDiensten() = {};
        // A name that is not empty counts as an open return; the first test replaces this service
        // with one that returns an empty name.
        AangifteControleDiensten().huidigeDocumentNaam = [] { return QStringLiteral("Jansen"); };
    }
    void TearDown() override
    {
        WisControleRegels();
        AangifteControleDiensten() = {};
    }

    // A return with a married partner, so that both persons' rules run.
    void MetPartner() { aangifte.Aangever(QStringLiteral("01061980")).Partner(QStringLiteral("01061982")).Herbereken(); }

    ibtest::TTestAangifte aangifte;
    TWarningList lijst;
};

TEST_F(AangifteControleTest, ZonderOpenAangifteLeegEnMagVerzenden)
{
    AangifteControleDiensten().huidigeDocumentNaam = [] { return QString(); };
    bool geroepen = false;
    RegistreerControleRegel(TControleGroep::Systeemdatum, [&](TAangifteControle&) { geroepen = true; });
    // The old record has kind 9, the blocking kind. An empty list and a true MagVerzenden
    // afterwards therefore show that the check resets both before it stops for want of a return.
    lijst.VoegToe(9, QStringLiteral("oud"), QString(), uint8_t{0}, 0, QString(), -1);
    ControleerAangifte(lijst, 1, 1);
    EXPECT_FALSE(geroepen);
    EXPECT_EQ(lijst.Count(), 0);
    EXPECT_TRUE(lijst.MagVerzenden);
}

TEST_F(AangifteControleTest, AlleenSoortNegenVerbiedtVerzenden)
{
    RegistreerControleRegel(TControleGroep::Systeemdatum, [](TAangifteControle& c) {
        // The kind 8 is given twice with the same text: equal warnings are not merged, so five
        // calls give five records.
        for (int soort : {2, 6, 7, 8, 8}) c.VoegWaarschuwingToe(soort, QStringLiteral("x"), QString(), QString(), 0);
    });
    ControleerAangifte(lijst, 1, 1);
    EXPECT_EQ(lijst.Count(), 5);
    EXPECT_TRUE(lijst.MagVerzenden);

    RegistreerControleRegel(TControleGroep::NotitiesEnOptimalisatie, [](TAangifteControle& c) {
        c.VoegWaarschuwingToe(9, QStringLiteral("fout"), QString(), QString(), 0);
    });
    // The first rule is still registered and the list starts afresh, so the count is 5 + 1 = 6 and
    // not 5 + 6 = 11. An explicit kind 9 blocks sending even with 0 as the second argument.
    ControleerAangifte(lijst, 0, 1);
    EXPECT_EQ(lijst.Count(), 6);
    EXPECT_FALSE(lijst.MagVerzenden);
}

// The groups run in their fixed order, whatever the order of registration;
// the declarant's person rules (group 8) run before the partner's (group 9),
// and the rules per person of group 26 run for each person in turn.
TEST_F(AangifteControleTest, GroepenInVasteVolgorde)
{
    MetPartner();
    QStringList volgorde;
    // The name is captured by value because the parameter refers to a temporary that is gone when
    // the rule runs. The list is captured by reference, so all rules write to the same one.
    auto regel = [&](const QString& naam) { return [&volgorde, naam](TAangifteControle&) { volgorde << naam; }; };
    auto persoonsRegel = [&](const QString& naam) {
        return [&volgorde, naam](TAangifteControle&, int p) { volgorde << naam + QString::number(p); };
    };
    // Registration starts with the group that must run last; a check that followed registration
    // order would put "27" first.
    RegistreerControleRegel(TControleGroep::NotitiesEnOptimalisatie, regel(QStringLiteral("27")));
    RegistreerPersoonsControleRegel(TControleGroep::PerPersoon, persoonsRegel(QStringLiteral("26a")));
    RegistreerPersoonsControleRegel(TControleGroep::PerPersoon, persoonsRegel(QStringLiteral("26b")));
    RegistreerPersoonsControleRegel(TControleGroep::Persoon, persoonsRegel(QStringLiteral("8a")));
    RegistreerPersoonsControleRegel(TControleGroep::PersoonPartner, persoonsRegel(QStringLiteral("8b")));
    RegistreerPersoonsControleRegel(TControleGroep::Buitenland, persoonsRegel(QStringLiteral("13p")));
    RegistreerControleRegel(TControleGroep::Buitenland, regel(QStringLiteral("13paar")));
    RegistreerControleRegel(TControleGroep::Systeemdatum, regel(QStringLiteral("1")));
    ControleerAangifte(lijst, 0, 1);
    // Both person groups run for person 0 before either runs for person 1: 8a0, 8b0, 8a1, 8b1. In
    // group 26, too, all rules finish one person before the next, in order of registration. In
    // group 13 the rules per person come before the rule for the couple, which runs once.
    EXPECT_EQ(volgorde, (QStringList{"1", "8a0", "8b0", "8a1", "8b1", "13p0", "13p1", "13paar", "26a0", "26b0", "26a1",
                                     "26b1", "27"}));

    // Without a partner no partner rule runs.
    ibtest::TTestAangifte alleen;
    // The check takes no return as an argument; it works on the data of the return that was set up
    // last, so this one takes the place of the fixture's. The couple's rule 13paar still runs
    // without a partner.
    alleen.Aangever(QStringLiteral("01061980")).Herbereken();
    volgorde.clear();
    ControleerAangifte(lijst, 0, 1);
    EXPECT_EQ(volgorde, (QStringList{"1", "8a0", "8b0", "13p0", "13paar", "26a0", "26b0", "27"}));
}

TEST_F(AangifteControleTest, VoorvoegselsEnBlokkerendeSoort)
{
    RegistreerPersoonsControleRegel(TControleGroep::Persoon, [](TAangifteControle& c, int p) {
        // K(p) picks the kind: 9 when the second argument of the check is 1 and the person's
        // medium is in the send set, else 8. Here person 1 gets 9 in the sending check and 8 in
        // the inspection, while person 0 gets 8. Prefix(p) is empty for a return without a
        // partner.
        c.VoegWaarschuwingToe(c.K(p), c.Prefix(p) + QStringLiteral("BSN ontbreekt"), QString(), QString(), p);
    });
    // The partner's return goes out electronically; the declarant's does not.
    AangifteControleDiensten().mediumInVerzendSet = [](int p) { return p == 1; };

    aangifte.Aangever(QStringLiteral("01061980")).Herbereken();
    ControleerAangifte(lijst, 1, 1);
    ASSERT_EQ(lijst.Count(), 1);
    EXPECT_EQ(lijst.Waarschuwing(0).Melding, QStringLiteral("BSN ontbreekt"));

    MetPartner();
    ControleerAangifte(lijst, 1, 1);
    ASSERT_EQ(lijst.Count(), 2);
    EXPECT_EQ(lijst.Waarschuwing(0).Melding, QStringLiteral("Aangever - BSN ontbreekt"));
    EXPECT_EQ(lijst.Waarschuwing(0).Soort, 8);
    EXPECT_EQ(lijst.Waarschuwing(1).Melding, QStringLiteral("Echtgenoot - BSN ontbreekt"));
    EXPECT_EQ(lijst.Waarschuwing(1).Soort, 9);
    EXPECT_EQ(lijst.Waarschuwing(1).Persoon, 1);
    EXPECT_FALSE(lijst.MagVerzenden);

    // The same problem in the main form's inspection is a warning only.
    ControleerAangifte(lijst, 0, 1);
    EXPECT_EQ(lijst.Waarschuwing(1).Soort, 8);
    EXPECT_TRUE(lijst.MagVerzenden);
}

TEST_F(AangifteControleTest, PadNaarInhoudsopgaveOfAlsTekst)
{
    AangifteControleDiensten().zoekTocRecOpSleutel = [](const QString& t, int& i) {
        // The index is written even when the search fails. The path that neither search finds must
        // still end with -1, so the check may use the index only after a true result.
        i = 7;
        return t == QStringLiteral("\\Persoon\\Buitenlandse");
    };
    AangifteControleDiensten().zoekTocRec = [](const QString& t, int& i) {
        i = 12;
        return t == QStringLiteral("0600.00");
    };
    RegistreerControleRegel(TControleGroep::Systeemdatum, [](TAangifteControle& c) {
        c.VoegWaarschuwingToe(8, QStringLiteral("a"), QStringLiteral("\\Persoon\\Buitenlandse"), QStringLiteral("help#x"), 0);
        c.VoegWaarschuwingToe(8, QStringLiteral("b"), QStringLiteral("0600.00"), QString(), 1);
        c.VoegWaarschuwingToe(8, QStringLiteral("c"), QStringLiteral("Kantoorgegevens"), QString(), 0);
        c.VoegWaarschuwingToe(8, QStringLiteral("d"), QString(), QString(), 0);
    });
    ControleerAangifte(lijst, 0, 1);
    ASSERT_EQ(lijst.Count(), 4);
    const struct {
        int index;
        // A path that is found leaves only its index and an empty screen name; a path that is not
        // found keeps its text with index -1. An empty path gives neither.
        const char* pad;
    } verwacht[] = {{7, ""}, {12, ""}, {-1, "Kantoorgegevens"}, {-1, ""}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(lijst.Waarschuwing(i).SchermIndex, verwacht[i].index) << i;
        EXPECT_EQ(lijst.Waarschuwing(i).SchermNaam, QString::fromLatin1(verwacht[i].pad)) << i;
        EXPECT_EQ(lijst.Waarschuwing(i).Markering, 0);
    }
    EXPECT_EQ(lijst.Waarschuwing(0).HelpOnderwerp, QStringLiteral("help#x"));
}

// A rule that fails stops the check; the return must then not be sendable.
TEST_F(AangifteControleTest, FoutInControleBlokkeertVerzenden)
{
    bool laatsteGroep = false;
    // The failing rule is in group 26 and the other in group 27, so the flag shows that no later
    // group runs after the exception.
    RegistreerControleRegel(TControleGroep::PerPersoon, [](TAangifteControle&) {
        throw ETavFout(QStringLiteral("dubbel feit"));
    });
    RegistreerControleRegel(TControleGroep::NotitiesEnOptimalisatie, [&](TAangifteControle&) { laatsteGroep = true; });
    ControleerAangifte(lijst, 1, 1);
    EXPECT_FALSE(laatsteGroep);
    ASSERT_EQ(lijst.Count(), 1);
    EXPECT_EQ(lijst.Waarschuwing(0).Soort, 9);
    // Only the end is compared: the exception's own text must close the message, whatever
    // introduces it.
    EXPECT_TRUE(lijst.Waarschuwing(0).Melding.endsWith(QStringLiteral("dubbel feit")));
    EXPECT_FALSE(lijst.MagVerzenden);
    // The pointer to the running check must be cleared on the failure path as well, or it would
    // outlive the check.
    EXPECT_EQ(LopendeControle(), nullptr);
}

TEST(StatusWaarschuwingen, LijstKnipTekstenEnBestaatNaOpstart)
{
    MaakStatusWaarschuwingenLijst();
    TStatusWarnings& lijst = StatusWaarschuwingenLijst();
    // The text of 300 characters is cut to 255 when it is added.
    lijst.VoegToe(9, QString(300, u'x'), 1, QStringLiteral("\\Algemeen\\Status aangifte"));
    EXPECT_EQ(lijst.Waarschuwing(0).Tekst.size(), 255);
    EXPECT_EQ(lijst.Waarschuwing(0).Persoon, 1);
    // With one record, index 1 equals the count and is the first one out of range.
    EXPECT_THROW(lijst.Waarschuwing(1), ERangeError);
    // Emptying removes the records but keeps the list object, so the reference above stays usable.
    lijst.Leeg();
    EXPECT_EQ(lijst.Count(), 0);
}

}  // namespace
