#include "annualaccounts/jaarstukbestanden.h"
#include "annualaccounts/nieuwejaarstukken.h"
#include "annualaccounts/ondernemingsrecord.h"
#include "foundation/bestanden.h"
#include "foundation/tekstfuncties.h"
#include "jaarstukfixture.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

namespace {

class JaarstukBestandenTest : public JaarstukTest {
protected:
    void SetUp() override
    {
        JaarstukTest::SetUp();
        LeegOndernemingsrecord(o.Link);
        o.Link.ZetByte(olr::Opslag, 0);
        aangifte = map.filePath("Jansen");
    }
    void Schrijf(const QString& pad, const QByteArray& inhoud)
    {
        QDir().mkpath(QFileInfo(pad).path());
        QFile f(pad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhoud);
    }
    static QByteArray Lees(const QString& pad)
    {
        QFile f(pad);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir map;
    QString aangifte;
    TOnderneming o;
};

TEST_F(JaarstukBestandenTest, NamenVanDocumenten)
{
    o.Link.ZetTekst(olr::Naam, 40, QStringLiteral(" Bakkerij De Eik "));
    EXPECT_EQ(JaarstukDocumentOmschrijving(o), "Bakkerij De Eik - Jaarstukken 2021");
    o.Link.ZetTekst(olr::Bestandsnaam, 40, QStringLiteral("*"));
    EXPECT_EQ(JaarstukNaamVanOnderneming(o, QStringLiteral("/data/Jansen")), "jansen.a22w");
    o.Link.ZetTekst(olr::Bestandsnaam, 40, QStringLiteral("Bakker Eik.A21W"));
    EXPECT_EQ(JaarstukNaamVanOnderneming(o, QStringLiteral("/data/Jansen")), "bakker eik.a22w");

    // A taken name: the first 38 characters of the name without extension
    // and a counter of two digits, each candidate with one counter only.
    const QString lang = QStringLiteral("Maatschap van de gebroeders Jansen en Zn te Ede");
    const QString eerste = MaakJaarstukBestandsnaam(lang, 40);
    QSet<QString> bezet = {eerste};
    const QString stam = VerwijderExtensie(eerste);
    EXPECT_EQ(VrijeJaarstukDocumentnaam(lang, [&](const QString& n) { return bezet.contains(n); }), stam.left(38) + "02.a22w");
    bezet << stam.left(38) + "02.a22w";
    EXPECT_EQ(VrijeJaarstukDocumentnaam(lang, [&](const QString& n) { return bezet.contains(n); }), stam.left(38) + "03.a22w");
    EXPECT_EQ(VrijeJaarstukDocumentnaam(QStringLiteral("vrij"), [](const QString&) { return false; }), "vrij.a22w");
}

TEST_F(JaarstukBestandenTest, OpenenVanHetBestand)
{
    EXPECT_FALSE(OpenJaarstukBestand(o, aangifte, map.path()));
    EXPECT_EQ(o.KoppelStatus, ond::KoppelingGeen);  // no file name: nothing opened

    o.Link.ZetTekst(olr::Bestandsnaam, 40, QStringLiteral("*"));
    EXPECT_FALSE(OpenJaarstukBestand(o, aangifte, map.path()));
    EXPECT_EQ(o.KoppelStatus, ond::KoppelingNietGevonden);
    ASSERT_EQ(meldingen.size(), 1);
    EXPECT_TRUE(meldingen[0].contains("Jaarstukkenbestand niet gevonden:\n\r" + aangifte + ".a22w")) << meldingen[0].toStdString();

    Schrijf(aangifte + ".a22w", "INHOUD");
    EXPECT_TRUE(OpenJaarstukBestand(o, aangifte, map.path()));
    EXPECT_EQ(o.JaarstukStream, "INHOUD");
    EXPECT_EQ(o.KoppelStatus, ond::KoppelingGekoppeld);
}

// Linking a file never overwrites another annual-accounts file of the name
// the link gives; without one the file is renamed to that name.
TEST_F(JaarstukBestandenTest, KoppelenOverschrijftGeenAnderBestand)
{
    const QString ander = map.filePath("elders/Eik.txt");
    const QString doel = map.filePath("elders/Eik.a22w");
    Schrijf(ander, "GEKOZEN");
    Schrijf(doel, "BESTAAND");
    EXPECT_FALSE(ZetJaarstukKoppeling(ander, o.Link, aangifte, map.path()));
    EXPECT_EQ(Lees(doel), "BESTAAND");
    EXPECT_EQ(Lees(ander), "GEKOZEN");
    EXPECT_TRUE(o.Link.Tekst(olr::Bestandsnaam, 40).isEmpty());

    QFile::remove(doel);
    meldingen.clear();
    EXPECT_TRUE(ZetJaarstukKoppeling(ander, o.Link, aangifte, map.path()));
    EXPECT_EQ(Lees(doel), "GEKOZEN");
    EXPECT_EQ(o.Link.Tekst(olr::Bestandsnaam, 40), "Eik.a22w");
    EXPECT_EQ(o.Link.Byte(olr::EigenMap), 1);
    ASSERT_EQ(meldingen.size(), 1);  // the file lies in another storage area
    EXPECT_TRUE(meldingen[0].contains("Het jaarstukkenbestand staat in een ander opslaggebied"));

    // The return's own file.
    EXPECT_TRUE(ZetJaarstukKoppeling(aangifte + ".a22w", o.Link, aangifte, map.path()));
    EXPECT_EQ(o.Link.Tekst(olr::Bestandsnaam, 40), "*");
    EXPECT_EQ(o.Link.Byte(olr::EigenMap), 0);
}

// A file of an older name is removed only after the new file is written; a
// failed write keeps it.
TEST_F(JaarstukBestandenTest, OudBestandBlijftTotHetNieuweErIs)
{
    o.KoppelStatus = ond::KoppelingGekoppeld;
    o.JaarstukStream = "NIEUW";
    o.Link.ZetTekst(olr::Bestandsnaam, 40, QStringLiteral("Eik.dat"));
    Schrijf(map.filePath("Eik.dat"), "OUD");
    QDir().mkpath(map.filePath("Eik.a22w"));  // the new name cannot be written
    EXPECT_FALSE(BewaarJaarstukBestand(o, aangifte, map.path()));
    EXPECT_EQ(Lees(map.filePath("Eik.dat")), "OUD");
    EXPECT_EQ(o.KoppelStatus, ond::KoppelingNietGevonden);
    EXPECT_EQ(o.Link.Tekst(olr::Bestandsnaam, 40), "Eik.dat");  // still names the file that exists
    ASSERT_FALSE(meldingen.isEmpty());
    EXPECT_TRUE(meldingen.last().contains("Fout bij opslaan jaarstukken:\r\n"));

    QDir(map.filePath("Eik.a22w")).removeRecursively();
    o.KoppelStatus = ond::KoppelingGekoppeld;
    EXPECT_TRUE(BewaarJaarstukBestand(o, aangifte, map.path()));
    EXPECT_EQ(Lees(map.filePath("Eik.a22w")), "NIEUW");
    EXPECT_FALSE(QFile::exists(map.filePath("Eik.dat")));
}

// Without a file name, while the return's own annual-accounts file belongs
// to another enterprise: the new annual-accounts dialog until it is
// confirmed; a No to the question leaves everything unwritten.
TEST_F(JaarstukBestandenTest, NieuweJaarstukkenNaastHetEigenBestand)
{
    Schrijf(aangifte + ".a22w", "ANDERE ONDERNEMING");
    o.KoppelStatus = ond::KoppelingGekoppeld;
    o.JaarstukStream = "NIEUW";
    int dialogen = 0;
    NieuweJaarstukkenDiensten().dialoog = [&](TOnderneming& onderneming) {
        ++dialogen;
        if (dialogen == 1) return false;
        onderneming.Link.ZetTekst(olr::Bestandsnaam, 40, QStringLiteral("Eik.a22w"));
        return true;
    };
    antwoord = mr::Yes;
    EXPECT_TRUE(BewaarJaarstukBestand(o, aangifte, map.path()));
    EXPECT_EQ(dialogen, 2);
    ASSERT_EQ(meldingen.size(), 1);
    EXPECT_TRUE(meldingen[0].contains("De jaarstukken bevatten gegevens.\r\nWilt u de jaarstukken opslaan?"));
    EXPECT_EQ(Lees(map.filePath("Eik.a22w")), "NIEUW");
    EXPECT_EQ(Lees(aangifte + ".a22w"), "ANDERE ONDERNEMING");

    o.Link.ZetTekst(olr::Bestandsnaam, 40, QString());
    NieuweJaarstukkenDiensten().dialoog = [](TOnderneming&) { return false; };
    antwoord = mr::No;
    EXPECT_FALSE(BewaarJaarstukBestand(o, aangifte, map.path()));
    EXPECT_EQ(o.KoppelStatus, ond::KoppelingNietGevonden);
    EXPECT_EQ(Lees(aangifte + ".a22w"), "ANDERE ONDERNEMING");
    NieuweJaarstukkenDiensten() = TNieuweJaarstukkenDiensten{};
}

// Converting asks before an existing file is overwritten; locking writes the
// file read-only, and unlocking opens it for editing again.
TEST_F(JaarstukBestandenTest, ConversieVergrendelenEnOntgrendelen)
{
    o.Link.ZetTekst(olr::Bestandsnaam, 40, QStringLiteral("*"));
    o.KoppelStatus = ond::KoppelingGekoppeld;
    o.JaarstukStream = "GECONVERTEERD";
    Schrijf(aangifte + ".a22w", "AANWEZIG");
    antwoord = mr::No;
    EXPECT_TRUE(BewaarJaarstukBestand(o, aangifte, map.path(), true, false));
    EXPECT_EQ(Lees(aangifte + ".a22w"), "AANWEZIG");
    ASSERT_EQ(meldingen.size(), 1);
    EXPECT_TRUE(meldingen[0].contains("Het jaarstukkenbestand * is al aanwezig:\r\n" + aangifte + ".a22w"));
    antwoord = mr::Yes;
    EXPECT_TRUE(BewaarJaarstukBestand(o, aangifte, map.path(), true, false));
    EXPECT_EQ(Lees(aangifte + ".a22w"), "GECONVERTEERD");

    o.JaarstukStream = "VERGRENDELD";
    EXPECT_TRUE(BewaarJaarstukBestand(o, aangifte, map.path(), false, true));
    EXPECT_EQ(o.KoppelStatus, 3);
    EXPECT_EQ(IsAlleenLezen(aangifte + ".a22w"), 1);
    TOnderneming terug;
    terug.Link = o.Link;
    EXPECT_TRUE(OpenJaarstukBestand(terug, aangifte, map.path()));
    EXPECT_EQ(terug.KoppelStatus, 3);
    EXPECT_TRUE(OpenJaarstukBestand(terug, aangifte, map.path(), false, true));
    EXPECT_EQ(terug.KoppelStatus, ond::KoppelingGekoppeld);
    EXPECT_EQ(terug.JaarstukStream, "VERGRENDELD");
    EXPECT_EQ(IsAlleenLezen(aangifte + ".a22w"), 0);

    // Last year's annual accounts are read under last year's extension.
    Schrijf(aangifte + ".a21w", "2020");
    EXPECT_TRUE(OpenJaarstukBestand(terug, aangifte, map.path(), true));
    EXPECT_EQ(terug.JaarstukStream, "2020");
}

}  // namespace
