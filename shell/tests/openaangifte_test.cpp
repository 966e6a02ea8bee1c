// The rules of the open return that need no window: return-file names,
// document ids in parameter texts and recent-list entries, and the list of
// recently opened documents.

#include "foundation/errormessage.h"
#include "shell/openaangifte.h"

#include <gtest/gtest.h>

#include <stdexcept>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace {

class OpenAangifteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        FoutRoutineDiensten().toonMelding = [this](const QString& m, TMsgDlgType, TMsgDlgButtons, int) {
            meldingen << m;
            return mr::OK;
        };
    }
    void TearDown() override { HerstelFoutRoutineDiensten(); }

    QStringList meldingen;
};

TEST_F(OpenAangifteTest, ZonderExtensie)
{
    const struct {
        const char* naam;
        bool conversie;
        const char* verwacht;
    } gevallen[] = {
        {"/data/Jansen.a22A", false, "/data/Jansen"},     // the return extension in other letter case
        {"/data/Jansen.A22a", false, "/data/Jansen"},
        {"/data/Jansen.txt", false, "/data/Jansen.txt"},  // another extension stays
        {"/data/Jansen", false, "/data/Jansen"},
        {"/data/Jansen.A21A", true, "/data/Jansen"},      // conversion: any extension goes
        {"/data.map/Jansen", true, "/data.map/Jansen"},   // a point in the folder is no extension
    };
    for (const auto& g : gevallen)
        EXPECT_EQ(ZonderExtensie(QString::fromUtf8(g.naam), QStringLiteral("A22a"), g.conversie), QString::fromUtf8(g.verwacht))
            << g.naam;
    EXPECT_EQ(BackupExtensie(QStringLiteral("A22a")), QStringLiteral("A22$"));
}

TEST_F(OpenAangifteTest, ControleerBestandsnaam)
{
    const struct {
        const char* naam;
        bool goed;
        const char* melding;
    } gevallen[] = {
        {"", false, "U heeft geen bestandsnaam opgegeven"},
        {"/data/jan.sen", false, "U kunt geen punten in de bestandsnaam gebruiken"},
        {"/data.2022/jansen", true, ""},  // the scan stops at the folder separator
        {"C:\\data.2022\\jansen", true, ""},
        {"jansen", true, ""},
    };
    for (const auto& g : gevallen) {
        meldingen.clear();
        EXPECT_EQ(ControleerBestandsnaam(QString::fromUtf8(g.naam)), g.goed) << g.naam;
        EXPECT_EQ(meldingen.value(0), QString::fromUtf8(g.melding)) << g.naam;
    }
}

// "/d" takes the digits right after it; "/f" takes at most nine digits of a
// fiscal number, finds the client and its active return document.
TEST_F(OpenAangifteTest, HaalDocID)
{
    QStringList gezocht;
    TDocIdZoeker zoeker;
    zoeker.documentBestaat = [](qint64 id) { return id == 12 || id == 40; };
    zoeker.zoekKlantOpFiscaalNummer = [&gezocht](const QString& nummer) -> qint32 {
        gezocht << nummer;
        if (nummer == QLatin1String("666666666")) throw std::runtime_error("database weg");
        return nummer == QLatin1String("123456789") ? 7 : 0;
    };
    zoeker.zoekActiefDocumentID = [](qint32 klant) -> qint64 { return klant == 7 ? 40 : 0; };

    const struct {
        const char* tekst;
        bool gevonden;
        qint64 id;
        const char* fiscaalNummer;  // what the client look-up got; empty when none
    } gevallen[] = {
        {"/d12a", true, 12, ""},
        {"Jansen/d99/d12", true, 12, ""},  // the last "/d" counts
        {"/d13", false, 0, ""},            // no such document
        {"/d0", false, 0, ""},
        {"/d", false, 0, ""},
        {"/f123456789012", true, 40, "123456789"},  // only the first nine digits
        {"/f12345", false, 0, "12345"},
        {"/fx", false, 0, ""},
        {"Jansen", false, 0, ""},
    };
    for (const auto& g : gevallen) {
        gezocht.clear();
        qint64 id = -1;
        EXPECT_EQ(HaalDocID(QString::fromUtf8(g.tekst), id, zoeker), g.gevonden) << g.tekst;
        if (g.gevonden) {
            EXPECT_EQ(id, g.id) << g.tekst;
        }
        EXPECT_EQ(gezocht.value(0), QString::fromUtf8(g.fiscaalNummer)) << g.tekst;
    }
    EXPECT_TRUE(meldingen.isEmpty());

    qint64 id = 0;
    EXPECT_FALSE(HaalDocID(QStringLiteral("/f666666666"), id, zoeker));
    EXPECT_EQ(meldingen, QStringList{QStringLiteral("Fout in HaalDocID:\r\ndatabase weg")});
}

TEST_F(OpenAangifteTest, RecenteBestanden)
{
    // A new entry replaces an empty first entry, otherwise it goes in front.
    QStringList lijst{QString(), QStringLiteral("B/d2")};
    ZetRecentVooraan(lijst, RecentEntry(QStringLiteral("/data/A"), 1));
    EXPECT_EQ(lijst, (QStringList{QStringLiteral("A/d1"), QStringLiteral("B/d2")}));
    ZetRecentVooraan(lijst, RecentEntry(QStringLiteral("/data/B nieuw"), 2));
    EXPECT_EQ(lijst.first(), QStringLiteral("B nieuw/d2"));

    // Entries are the same document by their "/d" id alone; the first stays.
    lijst << QStringLiteral("A oud/d1") << QStringLiteral("C/d3") << QStringLiteral("C/d3");
    VerwijderDubbeleBestandsnamen(lijst);
    EXPECT_EQ(lijst, (QStringList{QStringLiteral("B nieuw/d2"), QStringLiteral("A/d1"), QStringLiteral("C/d3")}));

    // Only entries of existing documents remain, except the first.
    QStringList menu{QStringLiteral("Weg/d8"), QStringLiteral("A/d1"), QString(), QStringLiteral("Geen id"),
                     QStringLiteral("Weg/d9"), QStringLiteral("C/d3")};
    VerwijderOngeldigeBestandsnamen(menu, [](qint64 id) { return id == 1 || id == 3; });
    EXPECT_EQ(menu, (QStringList{QStringLiteral("Weg/d8"), QStringLiteral("A/d1"), QStringLiteral("C/d3")}));
}

TEST_F(OpenAangifteTest, Caption)
{
    const QString t = QStringLiteral("ORV 2022");
    EXPECT_EQ(CaptionTekst(t, QStringLiteral("1.0"), QString(), false, 0), QStringLiteral("ORV 2022 1.0  (naamloos)"));
    EXPECT_EQ(CaptionTekst(t, QStringLiteral("1.0"), QStringLiteral("/d/Jansen"), false, 2), QStringLiteral("ORV 2022 1.0  /d/Jansen"));
    const char* redenen[] = {" (Vergrendeld)", " (Uitgenomen)", " (In gebruik)"};
    for (int v = 0; v < 3; ++v)
        EXPECT_EQ(CaptionTekst(t, QStringLiteral("1.0"), QStringLiteral("J"), true, v),
                  QStringLiteral("ORV 2022 1.0  J") + QString::fromUtf8(redenen[v]));
}

}  // namespace
