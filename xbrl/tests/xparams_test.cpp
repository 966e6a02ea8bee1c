/*
 * Checks how TXParams turns a letter into a fiscal number and a party number, and what a fresh
 * object holds. Params supplies two distinct fiscal numbers, so an answer taken from the wrong
 * person shows up as a difference. Fout turns a raised ETavFout into its text, which lets the
 * error cases be compared as plain strings.
 */
#include "xbrl/xparams.h"

#include "foundation/tavfout.h"

#include <gtest/gtest.h>

namespace {

TXParams Params()
{
    TXParams p(2);
    p.FinumAangever = QStringLiteral("111222333");
    p.FinumPartner = QStringLiteral("444555666");
    return p;
}

// Returns the message of an ETavFout raised by f, or "geen fout" when f returns normally, so a
// missing exception fails the comparison instead of passing unnoticed. An exception of another
// type is not caught here and fails the test.
QString Fout(const std::function<void()>& f)
{
    try {
        f();
    } catch (const ETavFout& e) {
        return e.Melding();
    }
    return QStringLiteral("geen fout");
}

TEST(XParams, ConstructorZetSoortEnVolgorde)
{
    const TXParams p(2);
    EXPECT_EQ(p.AangifteSoort, 2);
    EXPECT_EQ(p.Volgorde, 0);
    EXPECT_FALSE(p.MeldLeeg);
    EXPECT_TRUE(p.FinumAangever.isEmpty());
    EXPECT_TRUE(p.Valuta.isEmpty());
    EXPECT_TRUE(p.DitJaar.isEmpty());
    EXPECT_EQ(p.SchemaHost, QStringLiteral("www.belastingdienst.nl"));
}

TEST(XParams, GiveFinumEnGivePartyPerLetter)
{
    const TXParams p = Params();
    // letter, fiscal number (A declarant, P partner), party
    const struct {
        char letter;
        char finum;
        int party;
    } gevallen[] = {
        {'A', 'A', 1}, {'B', 'A', 1}, {'X', 'A', 1}, {'Y', 'A', 1}, {'1', 'A', 1}, {'2', 'A', 1},
        {'R', 'A', 1}, {'U', 'A', 1}, {'u', 'A', 1}, {'W', 'A', 1}, {'w', 'A', 1}, {'a', 'A', 1}, {'m', 'A', 1},
        {'C', 'P', 2}, {'c', 'P', 2}, {'3', 'P', 2}, {'4', 'P', 2}, {'r', 'P', 2}, {'T', 'P', 2}, {'t', 'P', 2},
        {'V', 'P', 2}, {'v', 'P', 2},
        {'E', 'A', 3}, {'F', 'A', 3}, {'e', 'A', 3},
        {'G', 'A', 1}, {'H', 'A', 1}, {'g', 'A', 1},  // declarant's number and party
        {'I', 'A', 4}, {'J', 'A', 4}, {'i', 'A', 4},  // declarant's number, holding company
    };
    for (const auto& g : gevallen) {
        // Adds the letter to a failure report, since the rows share the same two checks.
        SCOPED_TRACE(g.letter);
        const QChar l = QLatin1Char(g.letter);
        EXPECT_EQ(p.GiveFinum(l), g.finum == 'A' ? p.FinumAangever : p.FinumPartner);
        EXPECT_EQ(p.GiveParty(l), g.party);
    }
}

TEST(XParams, OnbekendeEnDochterLetters)
{
    const TXParams p = Params();
    // Here the two lookups differ: GiveFinum raises for these letters while GiveParty still
    // answers 5.
    for (char l : {'K', 'L', 'k'}) {
        EXPECT_EQ(Fout([&] { p.GiveFinum(QLatin1Char(l)); }), QStringLiteral("TXParams.GiveFinum: Niet voor Dochters"));
        EXPECT_EQ(p.GiveParty(QLatin1Char(l)), 5);
    }
    // Lower-case forms of declarant letters are not in every set: the sets are case-sensitive.
    for (char l : {'Z', 'o', 'b', 'x', 'd'})
        EXPECT_EQ(Fout([&] { p.GiveFinum(QLatin1Char(l)); }),
                  QStringLiteral("TXParams.GiveFinum: Soort onbekend = ") + QLatin1Char(l));
    EXPECT_EQ(Fout([&] { p.GiveParty(QLatin1Char('Z')); }), QStringLiteral("TXParams.GiveParty: Soort onbekend = Z"));
    // O, P and S take the declarant's number; P is a declarant letter.
    EXPECT_EQ(p.GiveParty(QLatin1Char('P')), 1);
}

}  // namespace
