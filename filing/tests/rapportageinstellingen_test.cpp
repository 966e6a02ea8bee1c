// The report choices of a return: a letter that is empty or outside its set
// is filled from the send settings and the office's standard values, a
// valid letter stays, a value read is stored as it is, and the partner
// letters follow the declarant's.
#include "filing/rapportageinstellingen.h"
#include "filing/verzendinstellingen.h"
#include "foundation/errormessage.h"
#include "foundation/tarvonikini.h"
#include "returndoc/persoonrecords.h"

#include <gtest/gtest.h>

namespace {

const QString kRapportage = QStringLiteral("RapportageInstellingen");
const QString kVerzend = QStringLiteral("VerzendInstellingen");

class RapportageInstellingenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ZetZonderScherm(true);
        Wis();
        MaakPersoonRecords();
        LeegPersoonGegevens();
    }
    void TearDown() override
    {
        VrijPersoonRecords();
        Wis();
        RapportageOpties() = {};
    }
    static void Wis()
    {
        TTarvonikINI().EraseSection(kRapportage);
        TTarvonikINI().EraseSection(kVerzend);
    }
    static void Zet(const QString& sectie, const char* sleutel, const char* waarde)
    {
        TTarvonikINI().WriteString(sectie, QLatin1String(sleutel), QLatin1String(waarde));
    }
    static QStringList Letters()
    {
        QStringList l;
        for (const TRapportageKeuze& k : RapportageKeuzes()) l << RapportageKeuze(k.naam);
        return l;
    }
};

TEST_F(RapportageInstellingenTest, LegeAangifteKrijgtDeStandaardwaarden)
{
    LeesRapportageInstellingen();
    // send report, assessment, form, specifications, annual accounts ("a" as
    // the send settings hold it), format, investments (both), box 3, Zvw
    // (both), care allowance
    EXPECT_EQ(Letters(), (QStringList{"j", "g", "n", "s", "a", "r", "n", "n", "n", "j", "j", "j"}));
}

TEST_F(RapportageInstellingenTest, AanslagTaalUitDeDrieVlaggen)
{
    struct Geval {
        const char* nl;
        const char* gb;
        const char* de;
        const char* letter;
    };
    for (const Geval& g : {Geval{"1", "1", "0", "n"}, Geval{"0", "0", "0", "g"}, Geval{"0", "1", "1", "e"},
                           Geval{"0", "0", "1", "d"}}) {
        SCOPED_TRACE(g.letter);
        ZetAlgemeenAntwoord(11026, QString());
        TVerzendInstellingen rec;
        rec.MetAanslag = QString::fromLatin1(g.nl).toInt();
        rec.MetAanslagGB = QString::fromLatin1(g.gb).toInt();
        rec.MetAanslagDE = QString::fromLatin1(g.de).toInt();
        VulOntbrekendeRapportageKeuzes(rec);
        EXPECT_EQ(RapportageKeuze("KeuzeAanslagberekening"), QLatin1String(g.letter));
    }
}

TEST_F(RapportageInstellingenTest, GeldigeLettersBlijvenOngeldigeWordenGevuld)
{
    Zet(kVerzend, "MetVerzendVerslag", "0");
    Zet(kVerzend, "MetAanslag", "1");
    Zet(kVerzend, "HoeSpecPrint", "r");
    Zet(kRapportage, "afdrukkenverschilZVW", "a");
    Zet(kRapportage, "investoprapport", "Ja");
    ZetAlgemeenAntwoord(11034, QStringLiteral("j"));   // valid: kept
    ZetAlgemeenAntwoord(11026, QStringLiteral("x"));   // outside its set: filled
    ZetAlgemeenAntwoord(11015, QStringLiteral("S"));   // case counts: filled
    ZetPersoonAntwoord(1, 12044, QStringLiteral("n"));  // the partner's own letter stays
    LeesRapportageInstellingen();
    EXPECT_EQ(RapportageKeuze("KeuzeMetVerzendverslag"), "j");
    EXPECT_EQ(RapportageKeuze("KeuzeAanslagberekening"), "n");
    EXPECT_EQ(RapportageKeuze("KeuzeRapport"), "r");
    EXPECT_EQ(RapportageKeuze("KeuzeZvw"), "a");
    EXPECT_EQ(RapportageKeuze("KeuzeZvwPartner"), "n");
    // The first character as stored, not valid, so read again next time;
    // the partner takes it as well.
    EXPECT_EQ(RapportageKeuze("KeuzeInvesteringsaftrek"), "J");
    EXPECT_FALSE(RapportageKeuzeGeldig("KeuzeInvesteringsaftrek"));
    EXPECT_EQ(RapportageKeuze("KeuzeInvesteringsaftrekPartner"), "J");
    Zet(kRapportage, "investoprapport", "j");
    LeesRapportageInstellingen();
    EXPECT_EQ(RapportageKeuze("KeuzeInvesteringsaftrek"), "j");
}

TEST_F(RapportageInstellingenTest, OptiesSchrijvenEnLezen)
{
    Zet(kRapportage, "MetFor", "geen getal");
    LeesRapportageOpties();
    EXPECT_EQ(RapportageOpties(), TRapportageOpties());
    RapportageOpties() = {1, 0, 1, 1, 2};
    SchrijfRapportageInstellingen();
    RapportageOpties() = {};
    LeesRapportageOpties();
    EXPECT_EQ(RapportageOpties(), (TRapportageOpties{1, 0, 1, 1, 2}));
}

}  // namespace
