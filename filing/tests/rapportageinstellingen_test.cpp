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

// The return's choices become the office's standard values; taking them
// back fills the emptied letters from those values and leaves the
// send-report switch and the client-approval answer alone.
TEST_F(RapportageInstellingenTest, StandaardwaardenBewarenEnTerugnemen)
{
    Zet(kVerzend, "MetAanslag", "1");
    Zet(kVerzend, "MetAanslagDE", "1");
    ZetAlgemeenAntwoord(11014, QStringLiteral("e"));
    ZetAlgemeenAntwoord(11015, QStringLiteral("r"));
    ZetAlgemeenAntwoord(11027, QStringLiteral("f"));
    ZetAlgemeenAntwoord(11020, QStringLiteral("p"));
    ZetAlgemeenAntwoord(11026, QStringLiteral("g"));
    ZetPersoonAntwoord(0, kAntwoordJaarruimte, QStringLiteral("j"));
    ZetPersoonAntwoord(0, kAntwoordReserveringsruimte, QStringLiteral("d"));
    ZetPersoonAntwoord(0, 12104, QStringLiteral("j"));
    ZetPersoonAntwoord(0, 12088, QStringLiteral("j"));
    ZetPersoonAntwoord(0, 12044, QStringLiteral("a"));
    ZetPersoonAntwoord(0, 12048, QStringLiteral("n"));
    ZetPersoonAntwoord(1, 12044, QStringLiteral("n"));  // the partner's is not a standard value
    RapportageOpties() = {1, 1, 0, 0, 2};
    ASSERT_TRUE(BewaarRapportageAlsStandaard());

    TVerzendInstellingen verzend;
    ASSERT_TRUE(LeesVerzendInstellingen(verzend));
    EXPECT_EQ(verzend.HoeBiljetPrint, "e");
    EXPECT_EQ(verzend.HoeSpecPrint, "r");
    EXPECT_EQ(verzend.HoeJaarstukkenprint, "f");
    EXPECT_EQ(verzend.VVbestandsformaat, "p");
    // "geen" clears all three language flags.
    EXPECT_EQ(verzend.MetAanslag + verzend.MetAanslagGB + verzend.MetAanslagDE, 0);
    const auto ini = [](const char* sleutel) { return TTarvonikINI().ReadString(kRapportage, QLatin1String(sleutel), QStringLiteral("?")); };
    EXPECT_EQ(ini("AfdrukSettingJaarruimte"), "j");
    EXPECT_EQ(ini("AfdrukSettingReserveringsruimte"), "d");
    EXPECT_EQ(ini("investoprapport"), "j");
    EXPECT_EQ(ini("Nultoerekening"), "j");
    EXPECT_EQ(ini("afdrukkenverschilZVW"), "a");
    EXPECT_EQ(ini("afdrukkenZorgwijktaf"), "n");
    EXPECT_EQ(ini("WelkeVorm"), "2");

    // Another return with other letters takes the standard values back.
    ZetAlgemeenAntwoord(11014, QStringLiteral("g"));
    ZetAlgemeenAntwoord(11026, QStringLiteral("n"));
    ZetAlgemeenAntwoord(11034, QStringLiteral("n"));
    ZetAlgemeenAntwoord(11028, QStringLiteral("x"));
    ZetPersoonAntwoord(0, 12044, QStringLiteral("n"));
    ZetPersoonAntwoord(1, kAntwoordJaarruimte, QStringLiteral("j"));
    VervangRapportageDoorStandaard();
    EXPECT_EQ(RapportageKeuze("KeuzeBiljet"), "e");
    EXPECT_EQ(RapportageKeuze("KeuzeAanslagberekening"), "g");
    EXPECT_EQ(RapportageKeuze("KeuzeZvw"), "a");
    EXPECT_EQ(RapportageKeuze("KeuzeZvwPartner"), "a");
    EXPECT_EQ(AlgemeenAntwoord(11034), "n");
    EXPECT_EQ(AlgemeenAntwoord(11028), "x");
    EXPECT_EQ(PersoonAntwoord(1, kAntwoordJaarruimte), "");
}

}  // namespace
