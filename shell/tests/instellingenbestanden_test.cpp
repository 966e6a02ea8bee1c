/*
 * Tests the functions that point settings files at a central settings file, copy and move
 * settings, build a new central file and find the settings files that belong to installed
 * programs. The tests write small ini files with known contents, call a function on them, and read
 * the result back through a newly opened TTavIniFile. Most of the work happens in a temporary
 * folder held by the fixture; the local settings file of the user is the exception, as its place
 * comes from LokaleIniNaam. Within a test the steps build on each other, because later calls rely
 * on what earlier ones left in the files and in the result list.
 */
#include "foundation/inilocaties.h"
#include "foundation/tavinifile.h"
#include "shell/instellingenbestanden.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <stdexcept>

namespace {

// GoogleTest makes a new fixture object for each test, so tests start with an empty temporary
// folder and may reuse names such as "blok" or "kalvor.ini".
class InstellingenbestandenTest : public ::testing::Test {
protected:
    // Makes the parent folders first, since opening a file for writing does not create them. An
    // existing file of the same name is truncated. The returned path can go straight into a
    // TTavIniFile or into an expected value.
    QString Bestand(const QString& naam, const QByteArray& inhoud = {}, bool uitvoerbaar = false)
    {
        const QString pad = map.filePath(naam);
        QDir().mkpath(QFileInfo(pad).absolutePath());
        QFile f(pad);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhoud);
        f.close();
        // The execute bit is added to the permissions the file already has; setting it alone would
        // take away read and write access.
        if (uitvoerbaar) f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
        return pad;
    }
    // Opens the file anew on each call, so a check does not lean on an object the test still
    // holds. A missing key comes back as "<geen>", which lets a test tell an absent key from a
    // value that was written.
    static QString Lees(const QString& bestand, const char* sectie, const char* sleutel)
    {
        TTavIniFile ini(bestand);
        return ini.ReadString(QString::fromLatin1(sectie), QString::fromLatin1(sleutel), QStringLiteral("<geen>"));
    }
    QTemporaryDir map;
};

}  // namespace

TEST_F(InstellingenbestandenTest, VoorvoegselsZijnEenVasteLijstMetHetEigenProgramma)
{
    // The exact count makes a prefix added or dropped by accident show up here; a deliberate
    // change of the list must change this number too.
    EXPECT_EQ(ProgrammaVoorvoegsels().size(), 17u);
    EXPECT_TRUE(HeeftProgrammaVoorvoegsel(QStringLiteral("/opt/x/ib2021")));
    EXPECT_TRUE(HeeftProgrammaVoorvoegsel(QStringLiteral("IB2021.bin")));
    // The beginning of a program's name is not enough: the name has to contain a whole prefix.
    EXPECT_FALSE(HeeftProgrammaVoorvoegsel(QStringLiteral("ib20")));
    // The last part of the path decides. A program called bash does not match because its folder
    // happens to be called ib2021.
    EXPECT_FALSE(HeeftProgrammaVoorvoegsel(QStringLiteral("/opt/ib2021/bash")));
}

TEST_F(InstellingenbestandenTest, ZelfdeCentraalNegeertHoofdlettersEnSlotscheiding)
{
    struct Geval {
        const char* a;
        const char* b;
        bool zelfde;
    };
    // Besides case, one trailing slash or backslash makes no difference. The fourth pair guards
    // against comparing by beginning, since "/srv/data" is also the start of "/srv/data2". An
    // empty path does not equal a filled one.
    for (const Geval& g : {Geval{"/srv/data/TarvonikNetwerk.ini", "/SRV/Data/tarvoniknetwerk.INI", true},
                           Geval{"//server/data/", "//server/data", true},
                           Geval{"/srv/data\\", "/srv/data", true},
                           Geval{"/srv/data/a.ini", "/srv/data2/a.ini", false},
                           Geval{"", "/srv/a.ini", false}})
        EXPECT_EQ(ZelfdeCentraal(QString::fromLatin1(g.a), QString::fromLatin1(g.b)), g.zelfde) << g.a;
}

// Absent: created with the one key. Equal (other case): nothing written, not
// listed. Different: the old value is kept under "Old.".
TEST_F(InstellingenbestandenTest, ZetCentraalInBestandSchrijftAlleenBijVerschil)
{
    const QString bestand = map.filePath(QStringLiteral("kalvor.ini"));
    QStringList lijst;
    EXPECT_TRUE(ZetCentraalInBestand(bestand, QStringLiteral("/srv/a/TarvonikNetwerk.ini"), &lijst));
    EXPECT_EQ(lijst, QStringList{QStringLiteral("Bijgewerkt: ") + bestand});
    // There was no earlier value, so the first write must not leave an "Old." key behind.
    EXPECT_EQ(Lees(bestand, "Algemeen", "Old.TarvonikNetwerk.ini"), QStringLiteral("<geen>"));

    EXPECT_FALSE(ZetCentraalInBestand(bestand, QStringLiteral("/SRV/A/tarvoniknetwerk.ini"), &lijst));
    EXPECT_EQ(lijst.size(), 1);

    // The result list is optional: with nullptr the file is still updated and the call still
    // reports the change.
    EXPECT_TRUE(ZetCentraalInBestand(bestand, QStringLiteral("/srv/b/TarvonikNetwerk.ini"), nullptr));
    EXPECT_EQ(Lees(bestand, "Algemeen", "TarvonikNetwerk.ini"), QStringLiteral("/srv/b/TarvonikNetwerk.ini"));
    // The kept value has the spelling of the first write, which also proves that the call with
    // "/SRV/A/" in between left the file alone.
    EXPECT_EQ(Lees(bestand, "Algemeen", "Old.TarvonikNetwerk.ini"), QStringLiteral("/srv/a/TarvonikNetwerk.ini"));

    // An empty file name changes nothing and adds no line; the size of 2 checked below counts the
    // first update and the failed write, not this call.
    EXPECT_FALSE(ZetCentraalInBestand(QString(), QStringLiteral("/srv/b/TarvonikNetwerk.ini"), &lijst));
    // A file that cannot be written: the error is listed with the file.
    const QString blok = Bestand(QStringLiteral("blok"));
    // "blok" is a regular file, so nothing can be created beneath it. This makes the write fail
    // whatever rights the user running the test has.
    const QString onmogelijk = blok + QStringLiteral("/x.ini");
    EXPECT_FALSE(ZetCentraalInBestand(onmogelijk, QStringLiteral("/srv/b/TarvonikNetwerk.ini"), &lijst));
    ASSERT_EQ(lijst.size(), 2);
    EXPECT_TRUE(lijst.last().endsWith(QStringLiteral(": ") + onmogelijk));
}

// A central file in the user's own folders is named in his local settings
// only: another program's file in the programs folder, which every user
// reads, stays as it was, with a line that says why.
TEST_F(InstellingenbestandenTest, EigenCentraalBestandAlleenInEigenInstellingen)
{
    const QString eigen = QDir::homePath() + QStringLiteral("/data/Tarvonik/Instellingen/TarvonikNetwerk.ini");
    const QString programma = map.filePath(QStringLiteral("kalvor.ini"));
    QStringList lijst;
    EXPECT_FALSE(ZetCentraalInBestand(programma, eigen, &lijst));
    // Refusing must not even create the file: an empty kalvor.ini would already be a change in the
    // programs folder.
    EXPECT_FALSE(QFileInfo::exists(programma));
    ASSERT_EQ(lijst.size(), 1);
    EXPECT_TRUE(lijst[0].startsWith(QStringLiteral("Niet bijgewerkt")) && lijst[0].endsWith(programma)) << lijst[0].toStdString();

    // This path lies outside the temporary folder and its folder may not exist yet, so it is made
    // before the write.
    const QString lokaal = LokaleIniNaam();
    QDir().mkpath(QFileInfo(lokaal).absolutePath());
    EXPECT_TRUE(ZetCentraalInBestand(lokaal, eigen, &lijst));
    EXPECT_EQ(Lees(lokaal, "Algemeen", "TarvonikNetwerk.ini"), eigen);
}

TEST_F(InstellingenbestandenTest, KopieerInstellingenSlaatLegeWaardenOver)
{
    TTavIniFile bron(Bestand(QStringLiteral("bron.ini"), "[A]\r\nx=1\r\nleeg=\r\n[B]\r\ny=twee\r\n"));
    TTavIniFile doel(Bestand(QStringLiteral("doel.ini"), "[A]\r\nleeg=blijft\r\nz=3\r\n"));
    int secties = 0;
    // The result counts copied values: x and y make 2, while the empty "leeg" is not counted. The
    // callback runs once per section, here for A and B.
    EXPECT_EQ(KopieerInstellingen(bron, doel, [&] { ++secties; }), 2);
    EXPECT_EQ(secties, 2);
    EXPECT_EQ(Lees(doel.FileName(), "A", "x"), QStringLiteral("1"));
    // An empty value in the source does not wipe a filled one in the target, and z, which the
    // source lacks, stays as well: the copy merges and does not replace.
    EXPECT_EQ(Lees(doel.FileName(), "A", "leeg"), QStringLiteral("blijft"));
    EXPECT_EQ(Lees(doel.FileName(), "A", "z"), QStringLiteral("3"));
    EXPECT_EQ(Lees(doel.FileName(), "B", "y"), QStringLiteral("twee"));
}

// The old local file goes only after a complete copy; a failed copy keeps it.
TEST_F(InstellingenbestandenTest, OudLokaalBestandBlijftBijMislukteKopie)
{
    const QString oud = Bestand(QStringLiteral("oud/TarvonikLokaal.ini"), "[Algemeen]\r\nKleur=z\r\n");
    const QString blok = Bestand(QStringLiteral("blok"));
    // The target's parent is a regular file, so the copy cannot be written and the function has to
    // throw before it removes the old file.
    EXPECT_ANY_THROW(VerplaatsLokaleInstellingen(oud, blok + QStringLiteral("/TarvonikLokaal.ini")));
    EXPECT_TRUE(QFileInfo::exists(oud));
    EXPECT_EQ(Lees(oud, "Algemeen", "Kleur"), QStringLiteral("z"));

    const QString nieuw = map.filePath(QStringLiteral("nieuw/TarvonikLokaal.ini"));
    QDir().mkpath(QFileInfo(nieuw).absolutePath());
    // The same source is used again after the failure, so this also shows that a failed move can
    // be repeated. The result 1 matches its single key, Kleur.
    EXPECT_EQ(VerplaatsLokaleInstellingen(oud, nieuw), 1);
    EXPECT_FALSE(QFileInfo::exists(oud));
    EXPECT_EQ(Lees(nieuw, "Algemeen", "Kleur"), QStringLiteral("z"));
}

// A new central file replaces an existing one as a whole, and only once it is
// complete: a failure while building it leaves the existing file as it was.
TEST_F(InstellingenbestandenTest, NieuwCentraalVervangtBestaandPasAlsHetKlaarIs)
{
    TTavIniFile instellingen(Bestand(QStringLiteral("lokaal.ini"),
                                     "[Algemeen]\r\nTarvonikNetwerk.ini=/oud/TarvonikNetwerk.ini\r\nDir=/d\r\n"
                                     "Leeg=\r\n[Bapi]\r\nUrl=u\r\n[Overig]\r\nq=1\r\n"));
    const QString centraal =
        Bestand(QStringLiteral("data/TarvonikNetwerk.ini"), "[Algemeen]\r\nDataSource=oud.db\r\nProvider=p\r\n");

    // The callback fills the new file while it is being built; throwing from it stands for a
    // failure halfway.
    EXPECT_ANY_THROW(MaakCentraalBestand(instellingen, centraal,
                                         [](const QString&) { throw std::runtime_error("schijf vol"); }));
    EXPECT_EQ(Lees(centraal, "Algemeen", "DataSource"), QStringLiteral("oud.db"));
    // Just the existing central file may be in the folder, so a failed build must also clear away
    // whatever it had put there.
    EXPECT_EQ(QDir(map.filePath(QStringLiteral("data"))).entryList(QDir::Files).size(), 1);

    MaakCentraalBestand(instellingen, centraal, [](const QString& bestand) {
        TTavIniFile(bestand).WriteString(QStringLiteral("Algemeen"), QStringLiteral("DataSource"),
                                         QStringLiteral("nieuw.db"));
    });
    EXPECT_EQ(Lees(centraal, "Algemeen", "DataSource"), QStringLiteral("nieuw.db"));
    // Provider was in the replaced file and not in the local settings. Its absence shows that the
    // old contents are not merged into the new file.
    EXPECT_EQ(Lees(centraal, "Algemeen", "Provider"), QStringLiteral("<geen>"));
    // The local file's reference to a central file is left out, as a central file should not point
    // to another one.
    EXPECT_EQ(Lees(centraal, "Algemeen", "TarvonikNetwerk.ini"), QStringLiteral("<geen>"));
    EXPECT_EQ(Lees(centraal, "Algemeen", "Leeg"), QStringLiteral("<geen>"));
    EXPECT_EQ(Lees(centraal, "Algemeen", "Dir"), QStringLiteral("/d"));
    // Neither input holds UNCpaden, so the function sets this key itself.
    EXPECT_EQ(Lees(centraal, "Algemeen", "UNCpaden"), QStringLiteral("1"));
    EXPECT_EQ(Lees(centraal, "Bapi", "Url"), QStringLiteral("u"));
    // Sections are chosen, not copied wholesale: Algemeen and Bapi come over, Overig does not.
    EXPECT_EQ(Lees(centraal, "Overig", "q"), QStringLiteral("<geen>"));
}

// Only the family's executables inside the programs folder give a settings
// file; a named program outside it, or without the prefix, gives none; own
// files count only when they exist.
TEST_F(InstellingenbestandenTest, TeKoppelenBestandenBlijvenBinnenDeProgrammamap)
{
    const QString programmas = map.filePath(QStringLiteral("programmas"));
    Bestand(QStringLiteral("programmas/ib2021/ib2021"), "x", true);
    Bestand(QStringLiteral("programmas/kalvor/Kalvor2021.bin"), "x", true);
    Bestand(QStringLiteral("programmas/kalvor/kalvorhulp.txt"), "x", false);
    Bestand(QStringLiteral("programmas/anders/rekenaar"), "x", true);
    const QString buiten = Bestand(QStringLiteral("elders/Stradon2021"), "x", true);
    // This program has no execute bit but is named in the third argument below, and still gives a
    // settings file.
    const QString binnenNaam = Bestand(QStringLiteral("programmas/dorlin/Dorlin2021"), "x", false);
    const QString eigen = Bestand(QStringLiteral("eigen/TarvonikLokaal.ini"), "[A]\r\n");
    const QString ontbreekt = map.filePath(QStringLiteral("eigen/Tarvonik.ini"));

    const QStringList lijst = TeKoppelenBestanden(programmas, {eigen, ontbreekt, QString()},
                                                  {buiten, binnenNaam, QStringLiteral("/bestaat/niet/ib2021")});
    // None of the program settings files exists yet, yet they are listed, whereas the missing own
    // file is dropped. The name is formed by adding ".ini", with ".bin" removed first:
    // Kalvor2021.bin gives Kalvor2021.ini. The comparison also fixes the order.
    EXPECT_EQ(lijst, (QStringList{map.filePath(QStringLiteral("eigen/TarvonikLokaal.ini")),
                                  QDir::cleanPath(binnenNaam) + QStringLiteral(".ini"),
                                  map.filePath(QStringLiteral("programmas/ib2021/ib2021.ini")),
                                  map.filePath(QStringLiteral("programmas/kalvor/Kalvor2021.ini"))}));

    QStringList resultaten;
    EXPECT_EQ(KoppelBestanden(lijst, QStringLiteral("/srv/TarvonikNetwerk.ini"), resultaten), 4);
    EXPECT_EQ(resultaten.size(), 4);
    EXPECT_FALSE(QFileInfo::exists(map.filePath(QStringLiteral("elders/Stradon2021.ini"))));
    EXPECT_FALSE(QFileInfo::exists(map.filePath(QStringLiteral("programmas/anders/rekenaar.ini"))));
    resultaten.clear();
    // A second run finds the same central path in all four files, so it changes nothing and
    // reports nothing.
    EXPECT_EQ(KoppelBestanden(lijst, QStringLiteral("/srv/TarvonikNetwerk.ini"), resultaten), 0);
    EXPECT_TRUE(resultaten.isEmpty());
}

TEST_F(InstellingenbestandenTest, ProgrammaNamenUitElkeSectie)
{
    TTavIniFile ini(Bestand(QStringLiteral("p.ini"), "[VtoWin]\r\nProgramma_naam=/a/vtowin\r\n[Leeg]\r\nx=1\r\n"
                                                     "[Kalvor]\r\nProgramma_naam=/b/Kalvor\r\n"));
    // Names come back in the order of the sections, and a section without Programma_naam adds no
    // empty entry.
    EXPECT_EQ(ProgrammaNamen(ini), (QStringList{QStringLiteral("/a/vtowin"), QStringLiteral("/b/Kalvor")}));
}
