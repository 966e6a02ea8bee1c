/*
 * Runs the file helpers on real files in temporary folders: matching names, waiting for output,
 * copying, renaming, deleting and searching. Two small helpers write and read the test files, and
 * the tests judge the result by what is on the disk afterwards as well as by the return value. The
 * disk flush goes through a replaceable function that is shared by the whole process, so the test
 * that replaces it has to clear it again. Failures are mostly told through a text or a list of
 * messages that the caller passes in.
 */
#include "foundation/bestanden.h"
#include "foundation/tavfout.h"

#include <gtest/gtest.h>

#include <cerrno>

#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Makes missing parent folders first, so tests can name a deep path directly. The file is closed
// on return, which puts the content in place before the next call looks at it. A failed assertion
// leaves just this helper, not the calling test.
void Maak(const QString& pad, const QByteArray& inhoud = "x")
{
    QDir().mkpath(QFileInfo(pad).absolutePath());
    QFile f(pad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(inhoud);
}

// A file that cannot be opened gives the same empty result as an empty file, so tests check
// existence separately where that matters.
QByteArray Inhoud(const QString& pad)
{
    QFile f(pad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(Bestanden, MaskerEnExtensie)
{
    // The mask covers the whole name and ignores case. A question mark needs exactly one
    // character, so "ab.txt" fails on "ab?.txt", while "*.*" also accepts a name without a dot.
    const struct {
        const char* naam;
        const char* masker;
        bool past;
    } maskers[] = {
        {"a.XML", "*.xml", true}, {"a.xmlx", "*.xml", false}, {"abc.txt", "ab?.txt", true},
        {"ab.txt", "ab?.txt", false}, {"zonder", "*.*", true}, {"a.b.c", "*.c", true}, {"a.txt", "b*.txt", false},
    };
    for (const auto& m : maskers)
        EXPECT_EQ(NaamPastBijMasker(QString::fromLatin1(m.naam), QString::fromLatin1(m.masker)), m.past) << m.naam << " " << m.masker;

    // An extension that already fits apart from case is kept as written, and the dot before the
    // new one may be left out. The dot in the folder "/m.d" is not taken for the start of an
    // extension.
    const struct {
        const char* naam;
        const char* extensie;
        const char* uit;
    } extensies[] = {
        {"x.XBRL", "xbrl", "x.XBRL"}, {"x.txt", ".pdf", "x.pdf"}, {"x", "pdf", "x.pdf"},
        {"/m.d/x", "pdf", "/m.d/x.pdf"}, {"x.txt", "", "x.txt"},
    };
    for (const auto& e : extensies)
        EXPECT_EQ(ZetExtensie(QString::fromLatin1(e.naam), QString::fromLatin1(e.extensie)), QString::fromLatin1(e.uit));
}

TEST(Bestanden, WaitForFileZonderPogingen)
{
    QTemporaryDir tmp;
    const QString pad = tmp.filePath(QStringLiteral("uit.xml"));
    QString fout;
    QElapsedTimer klok;
    klok.start();
    // Zero attempts still means one look at the file. Missing and empty are two different
    // failures, each with its own message.
    EXPECT_FALSE(WaitForFile(pad, 0, fout));
    EXPECT_EQ(fout, QStringLiteral("Bestand niet gevonden: \r\n") + pad);
    Maak(pad, QByteArray());
    EXPECT_FALSE(WaitForFile(pad, 0, fout));
    EXPECT_EQ(fout, QStringLiteral("Bestand bevat geen gegevens: \r\n") + pad);
    // Both failed calls together must stay under this limit, so with zero attempts there is no
    // waiting between looks.
    EXPECT_LT(klok.elapsed(), 300);
    Maak(pad, "<x/>");
    EXPECT_TRUE(WaitForFile(pad, 0, fout));
    EXPECT_TRUE(WaitForFile(pad, 2, fout));
}

TEST(Bestanden, KopierenHernoemenVerwijderen)
{
    QTemporaryDir tmp;
    const QString bron = tmp.filePath(QStringLiteral("bron.txt"));
    const QString doel = tmp.filePath(QStringLiteral("doel.txt"));
    Maak(bron, "nieuw");
    // Three days back, so a copy that merely got the current time would fail the comparison below.
    const QDateTime datum = QDateTime::currentDateTime().addDays(-3);
    {
        QFile f(bron);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.setFileTime(datum, QFileDevice::FileModificationTime);
    }
    Maak(doel, "oud");
    // With true as last argument an existing target is refused and keeps its content; with false
    // it is replaced.
    EXPECT_FALSE(KopieerBestand(bron, doel, true));
    EXPECT_EQ(Inhoud(doel), QByteArray("oud"));
    EXPECT_TRUE(KopieerBestand(bron, doel, false));
    EXPECT_EQ(Inhoud(doel), QByteArray("nieuw"));
    // Compared in whole seconds, so a finer part lost in storing the time does not matter.
    EXPECT_EQ(QFileInfo(doel).lastModified().toSecsSinceEpoch(), datum.toSecsSinceEpoch());
    // Equal times do not count as newer.
    EXPECT_FALSE(IsNieuwerBestand(bron, doel));
    EXPECT_FALSE(KopieerBestand(tmp.filePath(QStringLiteral("geen")), doel, false));

    EXPECT_THROW(ForceRename(QString(), doel), ETavFout);
    // Source and target are the same file, written in two ways. Clearing the target first would
    // destroy the source, so the call must refuse and leave the file.
    EXPECT_FALSE(ForceRename(doel, tmp.path() + QStringLiteral("/./doel.txt")));
    EXPECT_TRUE(QFileInfo::exists(doel));
    const QString verplaatst = tmp.filePath(QStringLiteral("sub/map/doel.txt"));
    // The target exists already in another folder; the rename has to replace it and take the
    // source away.
    Maak(verplaatst, "bestond");
    EXPECT_TRUE(ForceRename(doel, verplaatst));
    EXPECT_FALSE(QFileInfo::exists(doel));
    EXPECT_EQ(Inhoud(verplaatst), QByteArray("nieuw"));

    // Without write permission the file must still be deleted.
    QFile::setPermissions(verplaatst, QFile::ReadOwner);
    EXPECT_EQ(IsAlleenLezen(verplaatst), 1);
    QString fout;
    EXPECT_TRUE(VerwijderBestand(verplaatst, fout));
    EXPECT_FALSE(QFileInfo::exists(verplaatst));
    // The file is already gone: deleting it again counts as success.
    EXPECT_TRUE(VerwijderBestand(verplaatst, fout));

    EXPECT_TRUE(PlaatsBestandsKenmerken(bron, kenmerk::AlleenLezen));
    EXPECT_EQ(IsAlleenLezen(bron), 1);
    EXPECT_TRUE(VerwijderBestandsKenmerken(bron, kenmerk::AlleenLezen));
    EXPECT_EQ(IsAlleenLezen(bron), 0);
}

// The copy is on the disk before it replaces the target; when flushing it
// fails, the target stays as it was and no temporary file is left.
TEST(Bestanden, KopieStaatOpSchijfVoordatHijHetDoelVervangt)
{
    QTemporaryDir tmp;
    const QString bron = tmp.filePath(QStringLiteral("bron.txt"));
    const QString doel = tmp.filePath(QStringLiteral("doel.txt"));
    Maak(bron, "nieuw");
    Maak(doel, "oud");
    int syncs = 0;
    QByteArray doelTijdensSync;
    qint64 grootteTijdensSync = -1;
    // Looks at the disk at the moment of the flush. The target must still hold "oud", while the
    // end position of the handle gives the 5 bytes of "nieuw", so the copy was complete in another
    // file by then.
    ZetSchijfSync([&](int handle) {
        ++syncs;
        doelTijdensSync = Inhoud(doel);
        grootteTijdensSync = ::lseek(handle, 0, SEEK_END);
        return true;
    });
    EXPECT_TRUE(KopieerBestand(bron, doel, false));
    EXPECT_EQ(syncs, 1);
    EXPECT_EQ(doelTijdensSync, QByteArray("oud"));
    EXPECT_EQ(grootteTijdensSync, 5);
    EXPECT_EQ(Inhoud(doel), QByteArray("nieuw"));

    // Imitates a disk error, with errno set as a failing system call would do.
    ZetSchijfSync([](int) {
        errno = EIO;
        return false;
    });
    Maak(bron, "nieuwer");
    EXPECT_FALSE(KopieerBestand(bron, doel, false));
    // The replacement holds for the whole process; without this line later copies would fail too.
    ZetSchijfSync({});
    EXPECT_EQ(Inhoud(doel), QByteArray("nieuw"));
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files), (QStringList{QStringLiteral("bron.txt"), QStringLiteral("doel.txt")}));
}

TEST(Bestanden, VerwijderMapMetInhoudBlijftBinnenDeBoom)
{
    QTemporaryDir tmp;
    QTemporaryDir buiten;
    const QString boom = tmp.filePath(QStringLiteral("boom"));
    Maak(boom + QStringLiteral("/a.txt"));
    Maak(boom + QStringLiteral("/sub/.verborgen"));
    Maak(buiten.filePath(QStringLiteral("blijft.txt")));
    // A link inside the tree to a folder outside it: the link has to go, but what it points to
    // must stay.
    QFile::link(buiten.path(), boom + QStringLiteral("/sub/naarbuiten"));
    QFile::setPermissions(boom + QStringLiteral("/a.txt"), QFile::ReadOwner);

    QStringList meldingen;
    // With true as last argument nothing is removed and the call gives false. The three messages
    // match the two files and the link in the tree, the hidden file included.
    EXPECT_FALSE(VerwijderMapMetInhoud(boom, &meldingen, true));
    EXPECT_TRUE(QFileInfo::exists(boom + QStringLiteral("/a.txt")));
    EXPECT_EQ(meldingen.size(), 3);

    // A slash at the end of the path is accepted, and the read-only file goes along with the rest.
    EXPECT_TRUE(VerwijderMapMetInhoud(boom + QLatin1Char('/')));
    EXPECT_FALSE(QFileInfo::exists(boom));
    EXPECT_TRUE(QFileInfo::exists(buiten.filePath(QStringLiteral("blijft.txt"))));

    meldingen.clear();
    // These are real folders of the machine, so the refusal has to come before anything is
    // deleted. Each refusal adds one message.
    for (const QString& geweigerd : {QStringLiteral("/"), QDir::homePath(), QStringLiteral("/usr")})
        EXPECT_FALSE(VerwijderMapMetInhoud(geweigerd, &meldingen));
    EXPECT_EQ(meldingen.size(), 3);
    EXPECT_TRUE(QFileInfo::exists(QStringLiteral("/usr")));
}

TEST(Bestanden, MappenEnZoeken)
{
    QTemporaryDir tmp;
    QString fout;
    // An empty path fails without a text, unlike the failure below, where a file stands in the
    // place of a parent folder.
    EXPECT_FALSE(EnsureDir(QString(), fout));
    EXPECT_TRUE(fout.isEmpty());
    const QString map = tmp.filePath(QStringLiteral("x/y"));
    EXPECT_TRUE(EnsureDir(map, fout));
    EXPECT_TRUE(QDir(map).isEmpty());
    Maak(tmp.filePath(QStringLiteral("bestand")));
    EXPECT_FALSE(EnsureDir(tmp.filePath(QStringLiteral("bestand/map")), fout));
    EXPECT_TRUE(fout.startsWith(QStringLiteral("Kon opslaggebied niet maken:\r\n")));

    Maak(map + QStringLiteral("/a.XML"));
    Maak(map + QStringLiteral("/b.txt"));
    Maak(tmp.filePath(QStringLiteral("x/c.xml")));
    QStringList lijst;
    GetFileList(tmp.path(), lijst, QStringLiteral("*.xml"), true);
    // Sorted because the order in which folders are walked is not part of what is tested.
    lijst.sort();
    EXPECT_EQ(lijst, (QStringList{tmp.filePath(QStringLiteral("x/c.xml")), map + QStringLiteral("/a.XML")}));
    lijst.clear();
    // Without subfolders nothing is found, since both XML files lie deeper.
    GetFileList(tmp.path(), lijst, QStringLiteral("*.xml"), false);
    EXPECT_TRUE(lijst.isEmpty());

    // The result is a code, not a count: 2 for nothing found, 0 for a completed search and 1 when
    // the callback stops it by returning false.
    EXPECT_EQ(ZoekBestanden(tmp.filePath(QStringLiteral("*.pdf")), true, nullptr), 2);
    QStringList bezocht;
    // The last argument of the search is handed on unchanged to the callback, which returns true
    // to go on.
    const auto noteer = [&](const QString& pad, const QFileInfo&, const QString& basis) {
        bezocht << pad;
        EXPECT_EQ(basis, QStringLiteral("basis"));
        return true;
    };
    EXPECT_EQ(ZoekBestanden(tmp.filePath(QStringLiteral("*")), true, noteer, QStringLiteral("basis")), 0);
    EXPECT_EQ(bezocht.size(), 3);  // "bestand", "x" and "x/y": "*" matches names without an extension only
    EXPECT_EQ(ZoekBestanden(tmp.filePath(QStringLiteral("*")), true,
                            [](const QString&, const QFileInfo&, const QString&) { return false; }),
              1);
}

}  // namespace
