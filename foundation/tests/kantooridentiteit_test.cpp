/*
 * Covers the office and user identity the program keeps as shared state, the check and choice of
 * BECON numbers, and scrambling a text and reading it back. KantoorTest registers a source with
 * one office and one user in memory; loading goes through that source, and the result is read from
 * HuidigKantoor and HuidigeGebruiker. Since source, identity and message handler all outlive a
 * test, TearDown clears or restores each of them.
 */
#include "foundation/kantooridentiteit.h"
#include "foundation/tekstversluieren.h"

#include "foundation/errormessage.h"
#include "foundation/tavfout.h"
#include "foundation/cp1252.h"
#include "foundation/tavinifile.h"

#include <gtest/gtest.h>
#include <QSet>
#include <QTemporaryDir>

#include <map>

namespace {

TEST(Beconnummer, Controle)
{
    // Six digits are needed but not enough: 123456 passes and 123457 fails, so the digits
    // themselves are checked as well. A blank or a letter in one of the six places fails too.
    const std::pair<const char*, bool> gevallen[] = {
        {"123456", true}, {"123457", false}, {"012345", false}, {"", false},      {"12345", false},
        {"1234567", false}, {"12345a", false}, {" 12345", false}, {"100000", false}, {"100006", true},
    };
    for (auto [tekst, geldig] : gevallen) EXPECT_EQ(IsGeldigBeconnummer(tekst), geldig) << tekst;
}

TEST(Beconnummer, Kiezen)
{
    // A doubled number is kept once, an invalid first one makes the second move up, and dashes are
    // dropped before the check.
    struct {
        const char *a, *b, *eerste, *tweede;
    } const gevallen[] = {
        {"123456", "123456", "123456", ""},
        {"12345", "123456", "123456", ""},
        {"12-34-56", "100006", "123456", "100006"},
        {"", "", "", ""},
        {"999999", "123457", "", ""},
    };
    for (const auto& g : gevallen) {
        // The old contents show that both results are overwritten, also with nothing when no
        // number is valid.
        QString eerste = "oud", tweede = "oud";
        KiesBeconnummers(g.a, g.b, eerste, tweede);
        EXPECT_EQ(eerste, g.eerste) << g.a << " " << g.b;
        EXPECT_EQ(tweede, g.tweede) << g.a << " " << g.b;
    }
}

class NepBron : public TKantoorBron {
public:
    std::map<qint32, TKantoorRec> kantoren;
    std::map<qint32, TGebruikerGegevensRec> gebruikers;
    bool fout = false;
    bool GetKantoor(qint32 id, TKantoorRec& rec) override
    {
        // Looks before indexing, since operator[] would add an empty office for an unknown id.
        if (!kantoren.count(id)) return false;
        rec = kantoren[id];
        return true;
    }
    bool GetGebruiker(qint32 id, TGebruikerGegevensRec& rec) override
    {
        if (fout) throw ETavFout("verbinding weg");
        if (!gebruikers.count(id)) return false;
        rec = gebruikers[id];
        return true;
    }
    QString GetKantoorBECONnr(qint32 id) override { return kantoren.count(id) ? kantoren[id].BECONnr : QString(); }
    QString GetKantoornaam(qint32 id) override { return kantoren.count(id) ? kantoren[id].Kantoornaam : QString(); }
};

class KantoorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        bron = std::make_shared<NepBron>();
        TKantoorRec k;
        k.ID = 3;
        // Ten characters longer than the 50 that the identity keeps, to show the cut.
        k.Kantoornaam = QString(60, 'K');
        k.BECONnr = "123456";
        k.KiParticulierenOms = "Utrecht P";
        k.PostAdres.Plaats = "Zwolle";
        bron->kantoren[3] = k;
        // Filled by position: the order must match the fields of the record, and the leading 3
        // ties the user to the office above.
        bron->gebruikers[10] = {3, "Jan", "030-1", "J.", "van", "Dam"};
        RegistreerKantoorBron(bron);
        FoutRoutineDiensten().toonMelding = [this](const QString& m, TMsgDlgType, TMsgDlgButtons, int) {
            meldingen << m;
            return 1;
        };
    }
    void TearDown() override
    {
        RegistreerKantoorBron(nullptr);
        WisKantoorIdentiteit();
        HerstelFoutRoutineDiensten();
    }
    std::shared_ptr<NepBron> bron;
    QStringList meldingen;
};

TEST_F(KantoorTest, LaadtKantoorEnGebruikers)
{
    HuidigeGebruiker(1).Achternaam = "blijft";
    // User 99 does not exist, yet the load succeeds; a missing office, further down, makes it
    // fail.
    ASSERT_TRUE(LaadKantoorEnGebruikers(3, 10, 99));
    EXPECT_EQ(HuidigKantoor().Naam, QString(50, 'K'));
    EXPECT_EQ(HuidigKantoor().KiParticulierenOms, "Utrecht P");
    EXPECT_EQ(HuidigKantoor().PostAdres.Plaats, "Zwolle");
    EXPECT_EQ(HuidigeGebruiker(0).Achternaam, "Dam");
    EXPECT_EQ(HuidigeGebruiker(0).KantoorBECONnr, "123456");
    EXPECT_EQ(HuidigeGebruiker(0).Kantoornaam, QString(50, 'K'));
    // A user that is not there clears name, telephone and office number only.
    EXPECT_EQ(HuidigeGebruiker(1).Achternaam, "blijft");

    // An office that does not exist changes nothing.
    EXPECT_FALSE(LaadKantoorEnGebruikers(4, 0, 0));
    EXPECT_EQ(HuidigKantoor().ID, 3);
    EXPECT_EQ(HuidigeGebruiker(0).Naam, "Jan");
}

TEST_F(KantoorTest, FoutBijGebruikerWordtGemeld)
{
    bron->fout = true;
    THuidigeGebruiker g;
    EXPECT_FALSE(LaadGebruiker(10, g));
    ASSERT_EQ(meldingen.size(), 1);
    EXPECT_TRUE(meldingen[0].contains("Fout bij halen gebruikersgegevens:\r\nverbinding weg"));
}

TEST(Tekstversluieren, HeenEnTerug)
{
    const QString gevallen[] = {"", "a", "Jan de Vries", QString(" ~") + QChar(131) + "!0", QString(200, 'x')};
    for (const QString& tekst : gevallen) {
        const QString v = VercijferTekst(tekst);
        // Scrambling adds three characters, so an empty text gives 3 and a text of 200 gives 203.
        ASSERT_EQ(v.size(), tekst.size() + 3);
        for (const QChar c : v) {
            // The bounds are code page bytes. The value goes through unsigned char, because a
            // signed char would turn bytes above 127 negative.
            const int byte = static_cast<unsigned char>(ib::NaarCp1252(QString(c)).at(0));
            EXPECT_GE(byte, 33);
            EXPECT_LT(byte, 133);
        }
        EXPECT_EQ(OntcijferTekst(v), tekst);
    }
    // Through a settings file, as the program keeps remembered names: every
    // key and every character of the scrambled range reads back.
    QTemporaryDir map;
    ASSERT_TRUE(map.isValid());
    TTavIniFile ini(map.filePath(QStringLiteral("t.ini")));
    for (int i = 0; i < 300; ++i) {
        const QString tekst = QStringLiteral("Geheim-12 migrant ~") + QChar(131);
        ini.WriteString(QStringLiteral("Migratie"), QStringLiteral("User"), VercijferTekst(tekst));
        ASSERT_EQ(OntcijferTekst(ini.ReadString(QStringLiteral("Migratie"), QStringLiteral("User"), QString())), tekst);
    }
    // Three characters are just the added ones, so no text remains.
    EXPECT_EQ(OntcijferTekst("abc"), "");
    // Random keys: the same text scrambles differently.
    QSet<QString> vormen;
    // Random keys may repeat, so two different results out of ten are enough.
    for (int i = 0; i < 10; ++i) vormen.insert(VercijferTekst("geheim"));
    EXPECT_GT(vormen.size(), 1);
}

}  // namespace
