/*
 * Makes, checks, copies, renames, lists and deletes files and folders. Path arguments go through
 * PosixPad or NaarUNCPad in most public functions before Qt or the system sees them.
 * KopieerBestand and ForceRename share one copy routine that builds the new file beside the target
 * and renames it into place. Folder deletion first checks the path against the storage roots and
 * then walks the tree, removing files through VerwijderBestand. Two pieces of process-wide state
 * steer this: the registered roots and the replaceable disk flush. Storage folders outside the
 * user data and temporary folders must therefore be registered before they can be deleted.
 */
#include "foundation/bestanden.h"

#include "foundation/errormessage.h"
#include "foundation/mappen.h"
#include "foundation/paden.h"
#include "foundation/tavfout.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryFile>
#include <QThread>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <unistd.h>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Reads errno, so it must be called before another system call can overwrite the failure it has to
// describe.
QString SysteemFout() { return QString::fromLocal8Bit(std::strerror(errno)); }

// The function-local static is built at first use, so ZetSchijfSync can be called at any moment,
// also during start-up.
TSchijfSync& SchijfSync()
{
    static TSchijfSync sync;
    return sync;
}

// A replacement function decides the result by itself. Without one, fsync is repeated when a
// signal interrupts it (EINTR), since that says nothing about the disk; on another failure errno
// still holds the reason for SysteemFout.
bool NaarSchijf(int handle)
{
    if (SchijfSync()) return SchijfSync()(handle);
    int r;
    do {
        r = ::fsync(handle);
    } while (r != 0 && errno == EINTR);
    return r == 0;
}

QStringList& OpslagWortels()
{
    static QStringList wortels;
    return wortels;
}

// Canonical form of a folder, also when (part of) it does not exist yet.
QString Canoniek(const QString& pad)
{
    // canonicalFilePath resolves links but gives an empty text for a path that does not exist. The
    // fallback only makes the path absolute and tidies "." and ".." in the text.
    const QString c = QFileInfo(pad).canonicalFilePath();
    return c.isEmpty() ? QDir::cleanPath(QFileInfo(pad).absoluteFilePath()) : c;
}

// Compares with the slash included, so that with root "/data/opslag" the folder "/data/opslag2"
// does not count as inside. The root itself does not pass either, only what lies below it. A root
// "/" is skipped, because every absolute path would start with it.
bool BinnenOpslagWortel(const QString& canoniek)
{
    // A copy, so that the two standard roots added below do not pile up in the registered list.
    QStringList wortels = OpslagWortels();
    wortels << GeefGebruikersDataMap() << QDir::tempPath();
    for (const QString& w : wortels) {
        const QString wortel = MetSlash(Canoniek(w));
        if (wortel != QLatin1String("/") && canoniek.startsWith(wortel) && canoniek.size() > wortel.size())
            return true;
    }
    return false;
}

// Walks a folder that is not a link: links inside are removed as entries,
// never followed.
bool VerwijderBoom(const QString& map, QStringList* meldingen, bool controleModus)
{
    bool alles = true;
    // Hidden and System are needed to see dot files and broken links too; an entry that is
    // overlooked would make the rmdir below fail.
    const QFileInfoList inhoud = QDir(map).entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& info : inhoud) {
        // isDir looks through a link, so the second test keeps a linked folder out of the
        // recursion. Such a link is handled below as a single entry.
        if (info.isDir() && !info.isSymLink()) {
            // The recursive call stands before "&& alles", so the remaining subfolders are still
            // handled after an earlier failure.
            alles = VerwijderBoom(info.filePath(), meldingen, controleModus) && alles;
            continue;
        }
        if (controleModus) {
            if (meldingen)
                *meldingen << QStringLiteral("Opslaggebied ") + MetSlash(map) + QStringLiteral(" bevat bestand ") +
                                  info.fileName();
            alles = false;
            continue;
        }
        QString reden;
        if (!VerwijderBestand(info.filePath(), reden)) {
            if (meldingen)
                *meldingen << QStringLiteral("Kon bestand ") + MetSlash(map) + info.fileName() +
                                  QStringLiteral(" niet verwijderen (") + reden + QStringLiteral(")");
            alles = false;
        }
    }
    // rmdir only removes an empty folder. It is skipped when something was left behind, so that
    // one stubborn file does not add a message for each folder above it.
    if (alles && !QDir().rmdir(map)) {
        if (meldingen)
            *meldingen << QStringLiteral("Kon opslaggebied ") + MetSlash(map) + QStringLiteral(" niet verwijderen");
        alles = false;
    }
    return alles;
}

// Compares one part of a name, stem or extension, with its mask, ignoring case. "?" stands for
// exactly one character and "*" accepts whatever is left, also nothing. With mask "j?n", "Jan"
// fits but "ja" fails at the third position.
bool DeelPastBijMasker(const QString& naam, const QString& masker)
{
    for (qsizetype i = 0; i < masker.size(); ++i) {
        const QChar m = masker[i];
        if (m == QLatin1Char('*'))
            return true;
        if (i >= naam.size())
            return false;
        if (m != QLatin1Char('?') && naam[i].toLower() != m.toLower())
            return false;
    }
    // The mask is used up here; a longer name, such as "jans" for mask "jan", does not fit.
    return naam.size() == masker.size();
}

// The last dot divides: "a.b.txt" gives "a.b" and "txt". Without a dot the extension is empty.
void SplitsExtensie(const QString& naam, QString& stam, QString& extensie)
{
    const qsizetype punt = naam.lastIndexOf(QLatin1Char('.'));
    stam = punt < 0 ? naam : naam.left(punt);
    extensie = punt < 0 ? QString() : naam.mid(punt + 1);
}

// Copies the source over the target through a temporary file beside the
// target, so an existing target stays whole until the copy is complete; the
// target gets the source's date and permissions.
bool KopieerInPlaats(const QString& bron, const QString& doel, QString& reden)
{
    QFile in(bron);
    if (!in.open(QIODevice::ReadOnly)) {
        reden = in.errorString();
        return false;
    }
    // Beside the target means on the same file system, which the rename below needs. On each early
    // return the destructor removes the half-finished file.
    QTemporaryFile uit(doel + QStringLiteral(".XXXXXX"));
    if (!uit.open()) {
        reden = uit.errorString();
        return false;
    }
    while (!in.atEnd()) {
        const QByteArray blok = in.read(1 << 16);
        // An empty block alone is no failure; only the error state tells a failed read from the
        // end of the file.
        if (blok.isEmpty() && in.error() != QFileDevice::NoError) {
            reden = in.errorString();
            return false;
        }
        if (uit.write(blok) != blok.size()) {
            reden = uit.errorString();
            return false;
        }
    }
    // Moves Qt's own buffer to the system first; fsync on the handle cannot reach data that is
    // still in that buffer.
    if (!uit.flush()) {
        reden = uit.errorString();
        return false;
    }
    // A temporary file starts with rights for its owner only, so the source's rights must be set
    // explicitly. The date follows after the last write, because a later write would change it
    // again.
    uit.setPermissions(in.permissions());
    uit.setFileTime(in.fileTime(QFileDevice::FileModificationTime), QFileDevice::FileModificationTime);
    // On the disk before the rename makes it the target.
    if (!NaarSchijf(uit.handle())) {
        reden = SysteemFout();
        return false;
    }
    std::error_code ec;
    // This rename replaces an existing target, where QFile::rename would refuse.
    std::filesystem::rename(uit.fileName().toStdString(), doel.toStdString(), ec);
    if (ec) {
        reden = QString::fromStdString(ec.message());
        return false;
    }
    // The temporary name has become the target, so the destructor has nothing left to remove.
    uit.setAutoRemove(false);
    return true;
}

}  // namespace

// Creates the folder with its missing parents and then proves by writing a test file that it
// accepts files; permission bits alone would not show, for example, a read-only mount. A blank
// name gives false with an empty fout.
bool EnsureDir(const QString& map, QString& fout)
{
    fout.clear();
    if (map.trimmed().isEmpty())
        return false;
    try {
        const QString p = PosixPad(map);
        if (!QFileInfo(p).isDir() && !QDir().mkpath(p)) {
            fout = QStringLiteral("Kon opslaggebied niet maken:") + kCrLf + map + kCrLf + SysteemFout();
            return false;
        }
        // The random number keeps the test file clear of existing files and of another process
        // testing the same folder.
        const QString test = MetSlash(p) + QStringLiteral("test") +
                             QString::number(QRandomGenerator::global()->bounded(2147483647)) + QStringLiteral(".txt");
        QFile f(test);
        if (!f.open(QIODevice::ReadWrite | QIODevice::Truncate)) {
            fout = f.errorString() + kCrLf + map;
            return false;
        }
        f.close();
        // Writing worked, so a test file that cannot be deleted leads to a message but not to
        // false. When the file is already gone there is nothing to report.
        if (!f.remove() && QFileInfo::exists(test))
            FoutMelding(QStringLiteral("Geen verwijderrechten op:") + kCrLf + map);
        return true;
    } catch (const std::exception& e) {
        fout = QStringLiteral("EnsureDir: ") + QString::fromUtf8(e.what()) + kCrLf + map;
        return false;
    }
}

// Not a pure question: a missing folder is created, as in EnsureDir.
bool IsSchrijfbareMap(const QString& map)
{
    QString fout;
    return EnsureDir(map, fout);
}

// Blank names are ignored. The folder need not exist yet, since links are resolved at each
// deletion and not here.
void RegistreerOpslagWortel(const QString& map)
{
    if (!map.trimmed().isEmpty())
        OpslagWortels() << PosixPad(map);
}

// Clears the registered folders only; the user data and temporary folders remain allowed.
void WisOpslagWortels() { OpslagWortels().clear(); }

bool VerwijderMapMetInhoud(const QString& map, QStringList* meldingen, bool controleModus)
{
    const QString p = ZonderSlash(PosixPad(map));
    const QFileInfo info(p);
    if (p.isEmpty())
        return false;
    // A missing folder counts as deleted. exists looks through links, so a broken link needs the
    // second test and is refused below.
    if (!info.exists() && !info.isSymLink())
        return true;
    const QString canoniek = Canoniek(p);
    if (info.isSymLink() || !info.isDir() || canoniek == QLatin1String("/") ||
        canoniek == Canoniek(QDir::homePath()) || !BinnenOpslagWortel(canoniek)) {
        if (meldingen)
            *meldingen << QStringLiteral("Opslaggebied ") + MetSlash(p) +
                              QStringLiteral(" mag niet in zijn geheel worden verwijderd");
        return false;
    }
    // Walks the resolved path, the same one that was checked, so a link higher up in the given
    // path cannot lead elsewhere.
    return VerwijderBoom(canoniek, meldingen, controleModus);
}

// Adds to lijst without clearing it. The mask applies to files only: subfolders are entered
// whatever their name, but linked folders are neither entered nor listed.
void GetFileList(const QString& map, QStringList& lijst, const QString& masker, bool recursief)
{
    try {
        const QString p = PosixPad(map);
        const QFileInfoList inhoud =
            QDir(p).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
        for (const QFileInfo& info : inhoud) {
            // Lets pending events run during a long walk, so event handlers can run before this
            // function returns.
            QCoreApplication::processEvents();
            if (info.isDir()) {
                if (recursief && !info.isSymLink())
                    GetFileList(info.filePath(), lijst, masker, recursief);
            } else if (NaamPastBijMasker(info.fileName(), masker)) {
                lijst << info.filePath();
            }
        }
    } catch (const std::exception& e) {
        ErrorMessage(QStringLiteral("Fout in GetFileList:\n\r") + QString::fromUtf8(e.what()) + QStringLiteral("\n\r") + map,
                     TMsgDlgType::mtError, mb::OK, false, 0);
    }
}

// Unlike GetFileList, the mask also applies to folders: they are reported to the callback, and
// only a folder that fits is entered. With "*.txt" a subfolder "sub" is thus passed over.
int ZoekBestanden(const QString& padMetMasker, bool recursief, const TZoekCallback& callback, const QString& basis)
{
    const QString p = PosixPad(padMetMasker);
    const qsizetype slash = p.lastIndexOf(QLatin1Char('/'));
    const QString map = slash < 0 ? QStringLiteral(".") : (slash == 0 ? QStringLiteral("/") : p.left(slash));
    const QString masker = p.mid(slash + 1);
    const QString basisTekst = basis.isEmpty() ? padMetMasker : basis;
    const QFileInfoList inhoud =
        QDir(map).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    bool gevonden = false;
    for (const QFileInfo& info : inhoud) {
        if (!NaamPastBijMasker(info.fileName(), masker))
            continue;
        gevonden = true;
        if (callback && !callback(info.filePath(), info, basisTekst))
            return 1;
        if (recursief && info.isDir() && !info.isSymLink()) {
            // Passes on basis and not basisTekst: when it is empty, a deeper call reports its own
            // folder and mask as the base text.
            const int r = ZoekBestanden(MetSlash(info.filePath()) + masker, recursief, callback, basis);
            // Only a stop is passed on; a 2 from an empty subfolder does not matter, because the
            // subfolder itself was already a hit.
            if (r == 1)
                return r;
        }
    }
    return gevonden ? 0 : 2;
}

// A missing source or a target that must be kept gives false without a message; only a failed copy
// is shown to the user.
bool KopieerBestand(const QString& bron, const QString& doel, bool bestaandeHouden)
{
    const QString van = PosixPad(bron), naar = PosixPad(doel);
    if (!QFileInfo(van).isFile() || (bestaandeHouden && QFileInfo::exists(naar)))
        return false;
    QString reden;
    if (KopieerInPlaats(van, naar, reden))
        return true;
    ErrorMessage(QStringLiteral("Fout bij kopiëren bestand:") + kCrLf + bron + kCrLf + reden, TMsgDlgType::mtError,
                 mb::OK, false, 0);
    return false;
}

QString KopieerNaarMap(const QString& bestand, const QString& map)
{
    const QString van = PosixPad(bestand);
    if (!QFileInfo(van).isFile())
        return {};
    const QString doelMap = map.trimmed().isEmpty() ? GeefHelpMap() : MetSlash(PosixPad(map));
    QDir().mkpath(doelMap);
    const QString doel = doelMap + QFileInfo(van).fileName();
    // The copy gets the source's date, so a next call finds equal dates and copies nothing until
    // the source changes.
    if (IsNieuwerBestand(van, doel))
        KopieerBestand(van, doel, false);
    return doel;
}

// Blank names throw, other refusals return false. Copying and then removing also works between
// file systems, where a plain rename fails.
bool ForceRename(const QString& oudeNaam, const QString& nieuweNaam)
{
    if (oudeNaam.trimmed().isEmpty())
        throw ETavFout(QStringLiteral("ForceRename: OldName niet opgegeven"));
    if (nieuweNaam.trimmed().isEmpty())
        throw ETavFout(QStringLiteral("ForceRename: NewName niet opgegeven"));
    const QString oud = NaarUNCPad(oudeNaam), nieuw = NaarUNCPad(nieuweNaam);
    // For equal paths the removal at the end would delete the only file.
    if (ZelfdePad(oud, nieuw) || !QFileInfo(oud).isFile())
        return false;
    QDir().mkpath(QFileInfo(nieuw).absolutePath());
    // The copy replaces an existing target in one step, so it is never lost
    // when the copy fails.
    QString reden;
    if (!KopieerInPlaats(oud, nieuw, reden))
        return false;
    QFile::remove(oud);
    return true;
}

// Success means that the file is gone afterwards, whatever the separate steps reported. The result
// can therefore be true while fout holds a text.
bool VerwijderBestand(const QString& bestand, QString& fout)
{
    fout.clear();
    const QString p = PosixPad(bestand);
    const QFileInfo info(p);
    if (!info.exists() && !info.isSymLink())
        return true;
    // Skipped for a link, because setPermissions would change the file it points to.
    if (!info.isSymLink() && !QFile::setPermissions(p, info.permissions() | QFile::WriteOwner | QFile::WriteUser))
        fout = QStringLiteral("Kon alleen-lezen niet opheffen: ") + SysteemFout();
    QFile f(p);
    // An earlier reason is kept, as it probably explains this failure too.
    if (!f.remove() && fout.isEmpty())
        fout = f.errorString();
    // A new QFileInfo is needed, since the first one may still hold the remembered state from
    // before the removal.
    const QFileInfo na(p);
    return !na.exists() && !na.isSymLink();
}

bool WisBestand(const QString& bestand)
{
    QString fout;
    return VerwijderBestand(bestand, fout);
}

QString BestandMetExtensie(const QString& stam, const QString& extensie)
{
    const QString ext = extensie.startsWith(QLatin1Char('.')) ? extensie.mid(1) : extensie;
    const QString gegeven = stam + QLatin1Char('.') + ext;
    // An exact match wins over a file that differs in case.
    if (QFileInfo::exists(gegeven)) return gegeven;
    const QFileInfo info(gegeven);
    // Keeps the stem with its dot, "Jansen." for "Jansen.A21A". The stem must match exactly and
    // only the extension may differ in case; the equal length rules out extra characters in
    // between.
    const QString begin = info.fileName().left(info.fileName().size() - ext.size());
    const QDir map = info.dir();
    for (const QString& naam : map.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name))
        if (naam.size() == begin.size() + ext.size() && naam.startsWith(begin) && naam.endsWith(ext, Qt::CaseInsensitive))
            return map.filePath(naam);
    return gegeven;
}

QString ZetExtensie(const QString& bestandsnaam, const QString& extensie)
{
    if (extensie.isEmpty())
        return bestandsnaam;
    const QString ext = extensie.startsWith(QLatin1Char('.')) ? extensie : QLatin1Char('.') + extensie;
    const qsizetype slash = bestandsnaam.lastIndexOf(QLatin1Char('/'));
    const qsizetype punt = bestandsnaam.lastIndexOf(QLatin1Char('.'));
    // A dot before the last slash belongs to a folder: "/a.b/naam" with "txt" becomes
    // "/a.b/naam.txt", while "x.doc" becomes "x.txt".
    const qsizetype begin = punt > slash ? punt : bestandsnaam.size();
    if (bestandsnaam.mid(begin).startsWith(ext, Qt::CaseInsensitive))
        return bestandsnaam;
    return bestandsnaam.left(begin) + ext;
}

// Waits in two rounds, first until the file exists and then until it opens and has content. Each
// round looks once more than it waits: with pogingen 3 that is four looks and 900 ms, so at most
// 1800 ms of waiting in total. Go by the result, since after success fout can still hold the text
// of an earlier attempt.
bool WaitForFile(const QString& bestand, int pogingen, QString& fout)
{
    fout.clear();
    try {
        const QString p = PosixPad(bestand);
        for (int i = 0; !QFileInfo::exists(p); ++i) {
            if (i >= pogingen) {
                fout = QStringLiteral("Bestand niet gevonden: ") + kCrLf + bestand;
                return false;
            }
            Wacht(300);
        }
        for (int i = 0;; ++i) {
            QFile f(p);
            if (f.open(QIODevice::ReadOnly)) {
                if (f.size() > 0)
                    return true;
                fout = QStringLiteral("Bestand bevat geen gegevens: ") + kCrLf + bestand;
            } else {
                fout = f.errorString();
            }
            if (i >= pogingen)
                return false;
            Wacht(300);
        }
    } catch (const std::exception& e) {
        fout = QStringLiteral("Fout in WaitForFile: ") + QString::fromUtf8(e.what());
        return false;
    }
}

// A missing a is never newer, a missing b makes an existing a newer, and equal dates give false.
bool IsNieuwerBestand(const QString& a, const QString& b)
{
    const QFileInfo fa(PosixPad(a)), fb(PosixPad(b));
    if (!fa.exists())
        return false;
    return !fb.exists() || fa.lastModified() > fb.lastModified();
}

// Only the owner's write permission counts; a missing file gives 0, the same as a writable one.
int IsAlleenLezen(const QString& bestand)
{
    const QFileInfo info(PosixPad(bestand));
    if (!info.exists())
        return 0;
    return (info.permissions() & QFile::WriteOwner) ? 0 : 1;
}

namespace {
constexpr QFile::Permissions kSchrijven = QFile::WriteOwner | QFile::WriteUser | QFile::WriteGroup | QFile::WriteOther;
}

// Read-only takes the write permission from owner, group and others. Without that flag an existing
// file gives true and stays unchanged.
bool PlaatsBestandsKenmerken(const QString& bestand, unsigned kenmerken)
{
    const QString p = PosixPad(bestand);
    const QFileInfo info(p);
    bool ok = info.exists();
    if (ok && (kenmerken & kenmerk::AlleenLezen))
        ok = QFile::setPermissions(p, info.permissions() & ~kSchrijven);
    if (!ok)
        FoutMelding(QStringLiteral("PlaatsBestandsKenmerken(") + bestand + QStringLiteral(")") + kCrLf +
                    QStringLiteral("Kon bestandseigenschappen niet plaatsen") + kCrLf + SysteemFout());
    return ok;
}

// Gives back the owner's write permission only, so it does not fully undo PlaatsBestandsKenmerken:
// mode 0664 becomes 0444 and then 0644.
bool VerwijderBestandsKenmerken(const QString& bestand, unsigned kenmerken)
{
    const QString p = PosixPad(bestand);
    const QFileInfo info(p);
    bool ok = info.exists();
    if (ok && (kenmerken & kenmerk::AlleenLezen))
        ok = QFile::setPermissions(p, info.permissions() | QFile::WriteOwner | QFile::WriteUser);
    if (!ok)
        FoutMelding(QStringLiteral("VerwijderBestandsKenmerken(") + bestand + QStringLiteral(")") + kCrLf +
                    QStringLiteral("Kon bestandseigenschappen niet verwijderen:") + kCrLf + SysteemFout());
    return ok;
}

// Stem and extension are compared separately. "*.*" therefore also fits "README", whose extension
// is empty, while "*" has an empty extension mask and fits only names without an extension.
bool NaamPastBijMasker(const QString& bestandsnaam, const QString& masker)
{
    QString naamStam, naamExt, maskerStam, maskerExt;
    SplitsExtensie(bestandsnaam, naamStam, naamExt);
    SplitsExtensie(masker, maskerStam, maskerExt);
    return DeelPastBijMasker(naamExt, maskerExt) && DeelPastBijMasker(naamStam, maskerStam);
}

// Blocks the calling thread without handling events. The test also keeps a negative number from
// turning into a huge unsigned one.
void Wacht(int milliseconden)
{
    if (milliseconden > 0)
        QThread::msleep(static_cast<unsigned long>(milliseconden));
}

void ZetSchijfSync(TSchijfSync sync) { SchijfSync() = std::move(sync); }
