// Stored assessments taken into the return's cards: which card and amount
// slot each gets, the question for a number already on a card, a full
// store, and which assessments the list offers (SQLite and PostgreSQL).
#include "database/aanslagen.h"
#include "database/klanten.h"
#include "database/tests/dbtestfixture.h"
#include "foundation/codetabellen.h"
#include "foundation/errormessage.h"
#include "returndoc/kaartenbak.h"
#include "shell/aanslagimport.h"

#include <QDate>

namespace {

// Feeds assessment rows straight into ImporteerAanslagen and reads the result from the cards in
// the global Kaartenbak, without a database. Because that store outlives a test, it is reset and
// built again before each one and reset afterwards. The import asks its question through a
// callback made by Antwoord and reports errors through the FoutRoutineDiensten hook; the fixture
// collects both in vragen and meldingen. A second fixture, with a database, checks which stored
// assessments are offered for import at all.
class AanslagImportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetKaartenbak();
        Kaartenbak().Maak();
        FoutRoutineDiensten().toonMelding = [this](const QString& m, TMsgDlgType, TMsgDlgButtons, int) {
            meldingen << m;
            return mr::OK;
        };
    }
    void TearDown() override
    {
        // The hook captures this fixture, so it must be taken out before the fixture is destroyed;
        // a later message would otherwise write to a list that no longer exists.
        HerstelFoutRoutineDiensten();
        ResetKaartenbak();
    }
    // Client 1 is the default because the tests pass 1 as the declarant and 2 as the partner to
    // ImporteerAanslagen.
    static TImportAanslag Rij(const char* middel, const char* soort, const char* datum, qint32 belasting,
                              qint32 teBetalen, const char* nummer, qint32 klant = 1)
    {
        TImportAanslag r;
        r.Naam = QStringLiteral("Jansen");
        r.Middel = QLatin1String(middel);
        r.Soort = QLatin1String(soort);
        r.Datum = QLatin1String(datum);
        r.Belasting = belasting;
        r.TeBetalen = teBetalen;
        r.Nummer = QLatin1String(nummer);
        r.KlantID = klant;
        return r;
    }
    // Gives the same choice to each question and keeps its first text. In the tests below 0
    // replaces the card, 1 adds a second card and 2 ends the import.
    TKeuzeVraag Antwoord(int keuze)
    {
        return [this, keuze](const QString& toelichting, const QString&, const QString&) {
            vragen << toelichting;
            return keuze;
        };
    }
    QStringList meldingen, vragen;
};

TEST_F(AanslagImportTest, CardAndSlotByKindYearAndSign)
{
    const QString vrl = AanslagSoortOmschrijving(QStringLiteral("VRL"));
    const QString def = AanslagSoortOmschrijving(QStringLiteral("DEF"));
    const QString va = MiddelcodeAfkorting(125), zvw = MiddelcodeAfkorting(180);
    // Kind and tax are left empty here and filled in by index from soorten and middelen. The first
    // two rows show the year at work: a date in 2021 gives slot 2, one in 2022 slot 3. The next
    // two are both -800: VRL with tax 125 lands on card 5001.00 as 800, DEF with tax 110 on
    // 5000.10 as -800.
    const struct {
        TImportAanslag rij;
        const char* code;
        int slot;
        qint32 bedrag;
    } gevallen[] = {
        {Rij("", "", "01-03-2021", 1200, 1200, "1111.111.11.H.16"), "5000.10", 2, 1200},
        {Rij("", "", "05-01-2022", 1200, 1200, "2222.222.22.H.17"), "5000.10", 3, 1200},
        {Rij("", "", "01-03-2021", -800, -800, "3333.333.33.H.18"), "5001.00", 3, 800},
        {Rij("", "", "01-03-2021", -800, -800, "4444.444.44.H.19"), "5000.10", 2, -800},
        {Rij("", "", "01-03-2021", 300, 100, "5555.555.55.Z.16"), "5020.00", 2, 300},  // the tax, not the net amount
    };
    std::vector<TImportAanslag> rijen;
    const QString soorten[] = {def, def, vrl, def, def};
    // The last abbreviation is put in lower case to show that the tax is recognised regardless of
    // case.
    const QString middelen[] = {va, va, va, MiddelcodeAfkorting(110), zvw.toLower()};
    for (size_t i = 0; i < std::size(gevallen); ++i) {
        TImportAanslag r = gevallen[i].rij;
        r.Soort = soorten[i];
        r.Middel = middelen[i];
        rijen.push_back(r);
    }
    TImportResultaat uit;
    // Choice 2 would end the import at the first question, so five result lines also show that
    // none was asked.
    ImporteerAanslagen(rijen, 1, 2, Antwoord(2), uit);
    ASSERT_EQ(uit.Regels.size(), 5);
    for (size_t i = 0; i < std::size(gevallen); ++i) {
        // Cards are numbered from 1 and filled in the order of the rows, so row 0 is on card 1.
        const TKaart& k = Kaartenbak().Kaart(int(i) + 1);
        EXPECT_EQ(Kaartenbak().Status(int(i) + 1), 1);
        EXPECT_EQ(k.Code(), QLatin1String(gevallen[i].code)) << i;
        EXPECT_EQ(k.Letter(), QStringLiteral("A"));
        EXPECT_EQ(k.Bedrag(gevallen[i].slot), gevallen[i].bedrag) << i;
        EXPECT_EQ(k.Omschrijving(), rijen[i].Nummer);
    }
    // The result keeps the card code of the last imported row.
    EXPECT_EQ(uit.Code, QStringLiteral("5020.00"));
    EXPECT_TRUE(vragen.isEmpty());
    EXPECT_TRUE(uit.Regels[0].startsWith(QStringLiteral("Jansen")));
    EXPECT_TRUE(uit.Regels[0].endsWith(QStringLiteral("01/03/2021        1.200"))) << uit.Regels[0].toStdString();
}

TEST_F(AanslagImportTest, NumberOnACardAsksAndTheThirdChoiceEndsTheImport)
{
    const QString va = MiddelcodeAfkorting(125);
    std::vector<TImportAanslag> eerste{Rij("", "", "01-03-2021", 500, 500, "1234.567.89.H.16")};
    eerste[0].Middel = va;
    TImportResultaat uit;
    ImporteerAanslagen(eerste, 1, 2, Antwoord(2), uit);
    // Numbers are compared without their dots: 1234.567.89.H.16 on the card matches 123456789H16.
    EXPECT_TRUE(AanslagAanwezig(QStringLiteral("123456789H16")));

    // Replace: the same card takes the new amount.
    std::vector<TImportAanslag> weer{eerste[0], Rij("", "", "01-03-2021", 700, 700, "9999.999.99.H.16")};
    // Only the amount to pay changes and the tax stays 500. The 900 found on the card shows that
    // tax 125 takes the amount to pay, unlike the row with tax 180 in the test above.
    weer[0].TeBetalen = 900;
    weer[1].Middel = va;
    ImporteerAanslagen({weer[0]}, 1, 2, Antwoord(0), uit);
    EXPECT_EQ(Kaartenbak().VolgendeVrij(), 2);
    EXPECT_EQ(Kaartenbak().Kaart(1).Bedrag(2), 900);
    ASSERT_EQ(vragen.size(), 1);
    EXPECT_EQ(vragen[0], QStringLiteral("Een voorlopige aanslag (1234.567.89.H.16) is al aanwezig."));
    // Keep both: a second card.
    ImporteerAanslagen({weer[0]}, 1, 2, Antwoord(1), uit);
    EXPECT_EQ(Kaartenbak().VolgendeVrij(), 3);
    // Do not import: the rows after it are left alone too.
    TImportResultaat gestopt;
    ImporteerAanslagen(weer, 1, 2, Antwoord(2), gestopt);
    EXPECT_TRUE(gestopt.Regels.isEmpty());
    EXPECT_EQ(Kaartenbak().VolgendeVrij(), 3);
    EXPECT_FALSE(AanslagAanwezig(QStringLiteral("9999.999.99.H.16")));
}

TEST_F(AanslagImportTest, PresenceRulesAndOtherClientsAndAFullStore)
{
    // A card filled by hand also needs what the import sets itself: status 1 and the next free
    // position moved past it.
    TKaart& k = Kaartenbak().Kaart(1);
    k.ZetCode(QStringLiteral("5000.10"));
    k.ZetOmschrijving(QStringLiteral("nr 1234567 HW"));
    Kaartenbak().ZetStatus(1, 1);
    Kaartenbak().ZetVolgendeVrij(2);
    // Fewer than 8 digits, H and W never count as present.
    EXPECT_FALSE(AanslagAanwezig(QStringLiteral("1234567")));
    EXPECT_FALSE(AanslagAanwezig(QStringLiteral("12345H6W")) && AanslagnummerCijfers(QStringLiteral("12345H6W")).size() < 8);
    // The digits are those of the first check, but together with H and W the number is found; the
    // dots here and the blank on the card do not matter.
    EXPECT_TRUE(AanslagAanwezig(QStringLiteral("1234.567.H.W")));

    // A row of neither person is skipped without a message.
    TImportResultaat uit;
    ImporteerAanslagen({Rij("x", "y", "01-03-2021", 1, 1, "5555.555.55.H.16", 9)}, 1, 2, Antwoord(2), uit);
    EXPECT_TRUE(uit.Regels.isEmpty());
    EXPECT_TRUE(meldingen.isEmpty());
    // The partner's card has the letter E.
    ImporteerAanslagen({Rij("x", "y", "01-03-2021", 1, 1, "5555.555.55.H.16", 2)}, 1, 2, Antwoord(2), uit);
    EXPECT_EQ(uit.Persoon, 1);
    EXPECT_EQ(Kaartenbak().Kaart(2).Letter(), QStringLiteral("E"));

    // Moving the next free position to the capacity makes the store count as full without filling
    // its cards.
    Kaartenbak().ZetVolgendeVrij(Kaartenbak().Capaciteit());
    TImportResultaat vol;
    ImporteerAanslagen({Rij("x", "y", "01-03-2021", 1, 1, "6666.666.66.H.16", 1)}, 1, 2, Antwoord(2), vol);
    EXPECT_TRUE(vol.Regels.isEmpty());
    ASSERT_EQ(meldingen.size(), 1);
    EXPECT_TRUE(meldingen[0].contains(QStringLiteral("De kaartenbak is vol")));
}

class AanslagImportDbTest : public ibtest::VolledigeDbTest {};

TEST_P(AanslagImportDbTest, OnlyLiveStoredAssessmentsOfTheYearAreOffered)
{
    TavKlantenRec k;
    k.NieuweKlant = true;
    k.Flag = 1;
    BergKlant(Dm(), k);
    const auto aanslag = [&](int code, const char* soort, int jaar, int flag) {
        static int volg = 0;
        TAanslagRec a;
        a.Nieuw = true;
        a.KlantID = k.ID;
        a.Jaar = jaar;
        a.BelastingSoort = code;
        a.AanslagCode = QLatin1String(soort);
        // The static counter gives each assessment its own number, so no two rows share one.
        a.Aanslagnummer = QStringLiteral("123456789H%1").arg(++volg);
        a.Flag = flag;
        BergAanslag(Dm(), a);
        return a.ID;
    };
    const qint32 va = aanslag(125, "VRL", 2021, 1);
    const qint32 zvw = aanslag(180, "DEF", 2021, 1);
    const qint32 weg = aanslag(125, "VRL", 2021, 1);
    // Stored like the others first and flagged afterwards, so apart from its number it differs
    // from va in Flag only.
    VoerUit(QStringLiteral("UPDATE TavAanslagen SET Flag = 0 WHERE ID = %1").arg(weg));  // deleted
    aanslag(125, "VRL", 2020, 1);   // another year
    aanslag(110, "CALC", 2021, 1);  // computed
    aanslag(200, "DEF", 2021, 1);   // another tax
    QList<qint32> ids;
    for (const TAanslagRec& a : LeesImportAanslagen(Dm(), k.ID, 2021)) ids << a.ID;
    // Sorted because the order of reading is not under test; va was stored before zvw, so it comes
    // first.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (QList<qint32>{va, zvw}));
}

IB_DB_TESTS(AanslagImportDbTest);

}  // namespace
