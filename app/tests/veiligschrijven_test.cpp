// Every writer of a file that a user names or that holds client data goes
// through the one safe writer: a symbolic link at the target is never
// written through (also one that leads nowhere), a read-only target is
// refused and stays as it was, and a new letter or list is private.

#include "annualaccounts/boekhoudimport.h"
#include "controls/spreadsheetexport.h"
#include "foundation/errormessage.h"
#include "foundation/logfile.h"
#include "foundation/tavinifile.h"
#include "foundation/tekstuitvoer.h"
#include "migration/migratiemapping.h"
#include "print/rtfweergave.h"
#include "print/winrtf.h"
#include "printparts/rtfsjabloon.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <sys/stat.h>

#include <gtest/gtest.h>

namespace {

struct TSchrijver {
    const char* naam;
    std::function<bool(const QString& pad)> schrijf;  // true: written
    bool prive;                                        // a new file is for its owner only
};

QByteArray Lees(const QString& pad)
{
    QFile f(pad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ontbreekt>");
}

void Maak(const QString& pad, const QByteArray& inhoud)
{
    QFile f(pad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(inhoud);
}

bool ZonderFout(const std::function<void()>& stap)
{
    try {
        stap();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

std::vector<TSchrijver> Schrijvers(const QString& bron)
{
    return {
        {"SaveStringToFile", [](const QString& p) { return SaveStringToFile(QStringLiteral("regel"), p); }, true},
        {"SchrijfMigratieBestand",
         [](const QString& p) {
             QString fout;
             return SchrijfMigratieBestand(p, "meta", fout);
         },
         true},
        {"TRTFDocInfo::SlaOp",
         [](const QString& p) {
             TRTFDocInfo d;
             d.Bestandsnaam = p;
             d.Regels = QStringList{QStringLiteral("{\\rtf1 tekst}")};
             return d.SlaOp();
         },
         true},
        {"ZetRtfOmNaarPdf", [bron](const QString& p) { return ZonderFout([&] { ZetRtfOmNaarPdf(bron, p); }); }, true},
        {"TLogFile",
         [](const QString& p) {
             TLogFile log(p, false);
             log.SchrijfRegels(QStringLiteral("regel"));
             return ZonderFout([&] { log.Sluit(); });
         },
         true},
        {"VoegRtfSjabloonSamen",
         [bron](const QString& p) {
             return VoegRtfSjabloonSamen(bron, p, [](const QString&) { return QStringLiteral("Łukasz"); }) == 0;
         },
         true},
        {"SchrijfSpreadsheet",
         [](const QString& p) {
             QString fout;
             return SchrijfSpreadsheet(p, QString(), {QStringLiteral("kop")}, {{QVariant(1)}}, fout);
         },
         true},
        {"SchrijfImportCodes",
         [](const QString& p) {
             QString fout;
             return SchrijfImportCodes(p, {QStringLiteral("1;a;1;2")}, fout);
         },
         true},
        {"TTavIniFile",
         [](const QString& p) {
             return ZonderFout([&] {
                 TTavIniFile ini(p);
                 ini.WriteString(QStringLiteral("s"), QStringLiteral("k"), QStringLiteral("w"));
             });
         },
         false},
    };
}

TEST(VeiligSchrijven, ElkeSchrijverMetKoppelingEnAlleenLezen)
{
    HerstelFoutRoutineDiensten();
    QTemporaryDir map;
    ASSERT_TRUE(map.isValid());
    const QString bron = map.filePath(QStringLiteral("bron.rtf"));
    Maak(bron, "{\\rtf1\\ansi Geachte [naam],\\par}\r\n");
    QDir().mkpath(map.filePath(QStringLiteral("elders")));
    int i = 0;
    for (const TSchrijver& w : Schrijvers(bron)) {
        SCOPED_TRACE(w.naam);
        const QString basis = map.filePath(QStringLiteral("w%1-").arg(++i));

        // A link to another file: that file is never written.
        const QString echt = map.filePath(QStringLiteral("elders/echt%1").arg(i));
        Maak(echt, "ORIGINEEL");
        ASSERT_TRUE(QFile::link(echt, basis + QStringLiteral("link")));
        w.schrijf(basis + QStringLiteral("link"));
        EXPECT_EQ(Lees(echt), QByteArray("ORIGINEEL"));

        // A link that leads nowhere: the file it names is not made.
        const QString nergens = map.filePath(QStringLiteral("elders/nieuw%1").arg(i));
        ASSERT_TRUE(QFile::link(nergens, basis + QStringLiteral("los")));
        w.schrijf(basis + QStringLiteral("los"));
        EXPECT_FALSE(QFile::exists(nergens));

        // A read-only file is refused and stays as it was.
        const QString alleenLezen = basis + QStringLiteral("ro");
        Maak(alleenLezen, "ORIGINEEL");
        QFile::setPermissions(alleenLezen, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
        EXPECT_FALSE(w.schrijf(alleenLezen));
        EXPECT_EQ(Lees(alleenLezen), QByteArray("ORIGINEEL"));

        // An ordinary new file is written, and one with client data is private.
        const QString nieuw = basis + QStringLiteral("nieuw");
        EXPECT_TRUE(w.schrijf(nieuw));
        struct stat info {};
        ASSERT_EQ(::lstat(QFile::encodeName(nieuw).constData(), &info), 0);
        if (w.prive) EXPECT_EQ(info.st_mode & 0077, 0u);
    }
}

// A merged letter holds characters outside Windows-1252 as \uN with a
// fallback, not as "?".
TEST(VeiligSchrijven, BriefMetTekensBuitenWindows1252)
{
    QTemporaryDir map;
    const QString bron = map.filePath(QStringLiteral("bron.rtf"));
    Maak(bron, "{\\rtf1 [naam]}");
    const QString uit = map.filePath(QStringLiteral("brief.rtf"));
    ASSERT_EQ(VoegRtfSjabloonSamen(bron, uit, [](const QString&) { return QStringLiteral("Łukasz € é"); }), 0);
    EXPECT_EQ(Lees(uit), QByteArray("{\\rtf1 {\\uc1\\u321?}ukasz \\'80 \\'e9}"));
}

}  // namespace
