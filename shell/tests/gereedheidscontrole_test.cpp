// The pre-send check's readiness rules: the system date, the send medium
// of each person, profit returns by DigiD, texts the send file shortens.

#include "shell/gereedheidscontrole.h"

#include "calc/rekenvariabelen.h"
#include "filing/aangiftecontrole.h"
#include "filing/tests/controleregelhulp.h"
#include "foundation/kantooridentiteit.h"
#include "returndoc/persoonrecords.h"
#include "testsupport/testaangifte.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <algorithm>
#include <functional>

namespace {

using TLijst = ibtest::TGevondenWaarschuwingen;

// Number of the person answer that holds the send medium. The tests write the letters d, p and i
// to it, or an empty answer for no choice.
constexpr int kMedium = 12031;

// Rules that take only the control object are passed by address. A rule with extra arguments, such
// as a date or a maximum length, is wrapped in a lambda that binds them.
TLijst Voer(const std::function<void(TAangifteControle&)>& regel, bool viaVerzenden = true)
{
    return ibtest::VoerControleRegel(regel, viaVerzenden);
}

// Keeps the order and the duplicates of the warnings, so a test can also count how often a message
// was given.
QStringList Meldingen(const TLijst& lijst)
{
    QStringList m;
    for (int i = 0; i < lijst.Count(); ++i) m << lijst.Waarschuwing(i).Melding;
    return m;
}

class GereedheidsControleTest : public ::testing::Test {
protected:
    // The services are reached through a function and outlive the fixture, so they are emptied on
    // both sides of a test: nothing set earlier leaks in and nothing leaks out.
    void SetUp() override { AangifteControleDiensten() = {}; }
    void TearDown() override { AangifteControleDiensten() = {}; }
    ibtest::TTestAangifte aangifte;
};

TEST_F(GereedheidsControleTest, SysteemdatumVoorEersteInzenddatum)
{
    aangifte.Aangever(QStringLiteral("01061980")).Herbereken();
    // Dates are written ddmmyyyy. 31122021 is the day before 01012022 but sorts after it as text
    // or number, so this case fails if the rule compares the strings without turning them into
    // dates.
    const TLijst voor =
        Voer([](TAangifteControle& c) { ControleerSysteemdatum(c, QStringLiteral("31122021")); });
    ASSERT_EQ(voor.Count(), 1);
    EXPECT_EQ(voor.Waarschuwing(0).Soort, 8);
    EXPECT_EQ(voor.Waarschuwing(0).Melding,
              QStringLiteral("Uw systeemdatum (31122021) ligt vóór eerste datum inzenden (01012022), dit kan storingen "
                             "opleveren"));
    // The first send date itself already passes.
    EXPECT_EQ(Voer([](TAangifteControle& c) { ControleerSysteemdatum(c, QStringLiteral("01012022")); }).Count(), 0);
}

TEST_F(GereedheidsControleTest, MediumEenmaalOfPerPersoon)
{
    aangifte.Aangever(QStringLiteral("01061980")).Partner(QStringLiteral("01061982")).Herbereken();
    const QString digipoort = QStringLiteral("Elektronische aangifte via DigiPoort in XBRL-formaat ");

    ZetPersoonAntwoord(0, kMedium, QStringLiteral("d"));
    ZetPersoonAntwoord(1, kMedium, QStringLiteral("d"));
    QStringList m = Meldingen(Voer(&ControleerVerzendstatus));
    // Counts whole strings, so a line with a person prefix would not match: two persons with the
    // same medium must give one line without a prefix.
    EXPECT_EQ(m.count(digipoort), 1) << m.join(u'|').toStdString();

    // With different media each person gets a line of their own, with a prefix. The partner's
    // prefix is left open here; only the separator and the text behind it are checked.
    ZetPersoonAntwoord(1, kMedium, QStringLiteral("p"));
    m = Meldingen(Voer(&ControleerVerzendstatus));
    EXPECT_TRUE(m.contains(QStringLiteral("Aangever - ") + digipoort)) << m.join(u'|').toStdString();
    EXPECT_TRUE(m.filter(QStringLiteral(" - Aangifte afdrukken op papier (Pdf-biljet)")).size() == 1);

    ZetPersoonAntwoord(1, kMedium, QString());
    const TLijst lijst = Voer(&ControleerVerzendstatus);
    // Without this flag the loop would also pass when the message is missing altogether.
    bool gevonden = false;
    for (int i = 0; i < lijst.Count(); ++i)
        if (lijst.Waarschuwing(i).Melding.endsWith(QLatin1String("Geen aangiftemedium gekozen (zie hieronder)"))) {
            gevonden = true;
            EXPECT_EQ(lijst.Waarschuwing(i).Soort, 9);
            EXPECT_EQ(lijst.Waarschuwing(i).Persoon, 1);
        }
    EXPECT_TRUE(gevonden);
}

TEST_F(GereedheidsControleTest, WinstaangifteViaDigiD)
{
    aangifte.Aangever(QStringLiteral("01061980")).Herbereken();
    ZetPersoonAntwoord(0, kMedium, QStringLiteral("i"));
    struct Geval {
        int biljet;
        const char* melding;  // empty: no DigiD warning
    };
    const Geval gevallen[] = {
        {4, "Winstaangifte via DigiD niet mogelijk"},
        {3, ""},
        {7, "M via DigiD niet mogelijk"},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.biljet);
        // Written straight into the calculation state after Herbereken. No recalculation follows
        // within the loop, so the check sees exactly the value of this case.
        Item(RekenToestand().Berekeningsvariant[0], 0, 674) = g.biljet;
        const TLijst lijst = Voer(&ControleerVerzendstatus);
        QStringList digid;
        for (int i = 0; i < lijst.Count(); ++i)
            if (lijst.Waarschuwing(i).Melding.contains(QLatin1String("via DigiD niet mogelijk"))) {
                digid << lijst.Waarschuwing(i).Melding;
                EXPECT_EQ(lijst.Waarschuwing(i).Soort, 9);
            }
        // An empty text starts with the terminating zero, so this picks the cases that expect a
        // message. Comparing the whole list also fails on a second DigiD warning.
        if (*g.melding)
            EXPECT_EQ(digid, QStringList{QLatin1String(g.melding)});
        else
            EXPECT_TRUE(digid.isEmpty());
    }
}

TEST_F(GereedheidsControleTest, LengteVanKantoorregel)
{
    aangifte.Aangever(QStringLiteral("01061980")).Herbereken();
    const QString regel35(35, u'a');
    EXPECT_EQ(Voer([&](TAangifteControle& c) { ControleerLengte(c, regel35, 35); }).Count(), 0);
    // The 36th character differs from the rest, so the expected text shows that the cut drops the
    // end: 35 times a remains, without the b.
    const QString regel36 = regel35 + QStringLiteral("b");
    const TLijst lijst = Voer([&](TAangifteControle& c) { ControleerLengte(c, regel36, 35); });
    ASSERT_EQ(lijst.Count(), 1);
    EXPECT_EQ(lijst.Waarschuwing(0).Soort, 2);
    EXPECT_EQ(lijst.Waarschuwing(0).Melding,
              regel36 + QStringLiteral(" is langer dan 35 karakters en wordt bij verzending ingekort tot ") + regel35);
}

// The office BECON number of the second user is checked once it holds a
// character above blank: a non-breaking space pasted with it counts,
// control characters and blanks alone do not.
TEST_F(GereedheidsControleTest, BeconnummerKantoorVanDeVerzender)
{
    aangifte.Aangever(QStringLiteral("01061980")).Herbereken();
    // 0x1F lies just below the blank (0x20) and 0xA0 above it. Qt counts 0xA0 as white space, so a
    // test based on trimmed() would wrongly treat that number as empty.
    const struct {
        QString nummer;
        bool melding;
    } gevallen[] = {
        {QString(), false},
        {QStringLiteral("  \t "), false},
        {QString(QChar(0x1F)), false},
        {QString(QChar(0xA0)), true},
        {QStringLiteral("12x"), true},
    };
    for (const auto& g : gevallen) {
        // The office identity is shared state; clearing it makes each round start without the
        // number of the round before.
        WisKantoorIdentiteit();
        HuidigeGebruiker(1).KantoorBECONnr = g.nummer;
        const QStringList meldingen = Meldingen(Voer(&ControleerKantoorEnGebruiker));
        const bool gemeld = std::any_of(meldingen.begin(), meldingen.end(), [](const QString& m) {
            return m.startsWith(QStringLiteral("Beconnummer kantoor ")) && m.endsWith(QStringLiteral(" niet correct"));
        });
        EXPECT_EQ(gemeld, g.melding) << g.nummer.toStdString();
    }
    // TearDown resets only the control services, so the last number has to be cleared here.
    WisKantoorIdentiteit();
}

}  // namespace
