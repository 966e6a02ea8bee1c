/*
 * Picks the way a document is shown from its content and ends in plain text whenever the chosen
 * way fails. ToonDocumentOpID reads the row, ToonBlobDocument fetches the content and ShowDocument
 * chooses a viewer, the editor or the desktop. In ShowDocument a return means the matter is
 * settled, while a break or an exception leads to the text display at its end. The viewers come
 * from the one shared DocumentWeergaveDiensten object and have to be registered before the first
 * call, since an empty entry also ends in text.
 */
#include "workflow/documentweergave.h"

#include "database/datamodule.h"
#include "database/documenten.h"
#include "database/documentkoppelingen.h"
#include "foundation/bestanden.h"
#include "foundation/cp1252.h"
#include "foundation/documentsoort.h"
#include "foundation/errormessage.h"
#include "foundation/programmas.h"
#include "foundation/tavfout.h"
#include "foundation/tekstfuncties.h"
#include "print/winrtf.h"
#include "workflow/edifile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTemporaryDir>

#include <memory>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

void ToonAlsTekst(const QByteArray& inhoud, const QString& caption)
{
    // Text is the last resort, so a failure here is reported and swallowed; nothing is left to
    // fall back on.
    try {
        ToonResultatenMetKop(InhoudAlsRegels(inhoud), caption);
    } catch (const std::exception& e) {
        FoutMelding(QStringLiteral("ShowDocument - Fout bij tonen tekst:") + kCrLf + FoutTekst(e));
    }
}

// Writes the content with owner-only rights and no execute bits; an existing
// file of the name is replaced.
void SchrijfWeergaveBestand(const QString& pad, const QByteArray& inhoud)
{
    // The old file has to go first because NewOnly refuses an existing name. Creating the file
    // anew also makes the rights passed to open apply, as they would not change those of an
    // existing file.
    if (QFileInfo::exists(pad) && !QFile::remove(pad))
        throw ETavFout(QStringLiteral("Bestand ") + pad + QStringLiteral(" kan niet worden vervangen."));
    QFile bestand(pad);
    // A partial write counts as a failure, and the flush pushes buffered bytes out before another
    // program reads the file.
    if (!bestand.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
        bestand.write(inhoud) != inhoud.size() || !bestand.flush())
        throw ETavFout(QStringLiteral("Bestand ") + pad + QStringLiteral(" kan niet worden geschreven: ") +
                       bestand.errorString());
}

// Hands the content to the desktop; false (with the reason) when it was not.
bool OpenMetBureaublad(const QByteArray& inhoud, const QString& extensie, const QString& bestandsnaam, QString& reden)
{
    // An empty path means the extension was refused, and this is settled before anything is
    // written to disk.
    const QString pad = WeergaveBestand(extensie, bestandsnaam);
    if (pad.isEmpty()) {
        reden = QStringLiteral("Bestanden van de soort ") + extensie + QStringLiteral(" worden niet geopend.");
        return false;
    }
    const QString map = QFileInfo(pad).absolutePath();
    if (!QDir().mkpath(map)) {
        reden = QStringLiteral("Map ") + map + QStringLiteral(" kan niet worden aangemaakt.");
        return false;
    }
    // mkpath also succeeds for a folder that already exists, so the rights are set again on every
    // call.
    QFile::setPermissions(map, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    SchrijfWeergaveBestand(pad, inhoud);
    if (!WaitForFile(pad, 100, reden)) return false;
    const int code = OpenMetShell(pad);
    if (code != 0) {
        reden = ShellFoutTekst(code) + kCrLf + pad;
        return false;
    }
    return true;
}

}  // namespace

TDocumentWeergaveDiensten& DocumentWeergaveDiensten()
{
    static TDocumentWeergaveDiensten diensten;
    return diensten;
}

QStringList InhoudAlsRegels(const QByteArray& inhoud)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    // decode() does its work when the result is turned into a QString, so hasError() has a meaning
    // only after this assignment. In Windows-1252 text an é is the byte 0xE9; followed by a blank
    // that is invalid UTF-8, and the whole content is then decoded again.
    QString tekst = utf8.decode(inhoud);
    if (utf8.hasError()) tekst = ib::VanCp1252(inhoud);
    // The pair must be replaced before the lone carriage return, otherwise one line break would
    // become two. "a\r\nb\rc" gives three lines; empty content gives one empty line.
    tekst.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    tekst.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return tekst.split(QLatin1Char('\n'));
}

QString DocumentWeergaveMap()
{
    // The static pointer keeps one folder for the whole run, and QTemporaryDir removes it with its
    // contents when the pointer is destroyed at exit. An invalid folder is not reused: the next
    // call tries to create another.
    static std::unique_ptr<QTemporaryDir> map;
    if (!map || !map->isValid()) {
        map = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/ib2021-weergave-XXXXXX"));
        if (!map->isValid())
            throw ETavFout(QStringLiteral("Tijdelijke map kan niet worden aangemaakt: ") + map->errorString());
        QFile::setPermissions(map->path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    return map->path();
}

QString WeergaveBestand(const QString& extensie, const QString& bestandsnaam)
{
    QString ext = extensie.trimmed();
    if (ext.startsWith(QLatin1Char('.'))) ext.remove(0, 1);
    // The extension becomes part of a folder name and a file name, so a slash, a dot or an empty
    // text must not get through.
    static const QRegularExpression kGeldig(QStringLiteral("^[A-Za-z0-9]{1,8}$"));
    if (!kGeldig.match(ext).hasMatch() || !IsTeOpenenExtensie(ext)) return {};
    // Two documents with the same cleaned name and extension get the same path, so the later one
    // replaces the earlier.
    const QString naam = VoegExtensieToe(VeiligeBestandsnaam(bestandsnaam), QLatin1Char('.') + ext);
    return DocumentWeergaveMap() + QStringLiteral("/.") + ext + QStringLiteral("View/") + naam;
}

QStringList EdiRegels(const QByteArray& inhoud)
{
    auto buffer = std::make_unique<QBuffer>();
    // The reader takes over the buffer and opens it itself. Without the trim, four or more
    // trailing blanks would be read as a tag without its separator and raise an error; content of
    // nothing but white space becomes empty and raises as well.
    buffer->setData(inhoud.trimmed());
    TEDIfile lezer(std::move(buffer), QStringLiteral("EDI"));
    QStringList regels;
    for (;;) {
        lezer.LeesSegment();
        // The reader notices the end by trying to read past it, so this test must come before the
        // segment is used; otherwise a blank segment would be listed.
        if (lezer.Eof()) break;
        // Numbering starts at 0, so the first line begins with "   0  ".
        regels << VulLinksSpaties(QString::number(lezer.SegmentNummer()), 4) + QStringLiteral("  ") +
                      lezer.Segment().AlsTekst();
    }
    return regels;
}

void ShowDocument(const QByteArray& inhoud, const QString& caption, const QString& bestandsnaam)
{
    const TDocumentWeergaveDiensten& d = DocumentWeergaveDiensten();
    try {
        const int soort = BepaalDocumentTypeInhoud(inhoud);
        switch (soort) {
        case docsoort::Leeg:
            ToonMelding(caption + kCrLf + QStringLiteral("Het document bevat geen gegevens."),
                        TMsgDlgType::mtInformation, mb::OK, 0);
            return;
        case docsoort::XML:
        case docsoort::XBRL: {
            const bool xbrl = soort == docsoort::XBRL;
            const QString naam = bestandsnaam + (xbrl ? QStringLiteral(".xbrl") : QStringLiteral(".xml"));
            // A missing viewer and a viewer that returns false both lead to the text display.
            if (d.toonXml && d.toonXml(inhoud, caption, naam, xbrl)) return;
            break;
        }
        case docsoort::EDIFACT:
            if (d.toonEdi) {
                d.toonEdi(inhoud, caption, bestandsnaam + QStringLiteral(".edi"));
                return;
            }
            break;
        case docsoort::XBAPI:
        case docsoort::Tekst: break;
        case docsoort::RTF: {
            // This test comes first so that the shared writer keeps its documents when there is no
            // editor to show them.
            if (!d.toonRtf) break;
            TWinRtf& rtf = WinRtf();
            // The editor gets no argument and shows what the writer holds, so earlier documents
            // are cleared before this one is added.
            rtf.WisDocumenten();
            TRTFDocInfo& doc = rtf.NieuwDocument(caption);
            QString tekst = ib::VanCp1252(inhoud);
            tekst.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            doc.Regels = tekst.split(QLatin1Char('\n'));
            doc.Bestandsnaam = VeiligeBestandsnaam(bestandsnaam);
            d.toonRtf();
            return;
        }
        default: {
            // Content that is no document kind (11) is never handed to the
            // desktop, whatever its name says.
            if (!IsDocumentSoort(soort)) break;
            // The kind found in the content decides the extension; the suffix of the file name
            // counts only when the kind has none.
            QString extensie = DocumentTypeExtensie(soort);
            if (extensie.isEmpty()) extensie = QFileInfo(VeiligeBestandsnaam(bestandsnaam)).suffix();
            if (extensie.isEmpty()) break;
            QString reden;
            if (OpenMetBureaublad(inhoud, extensie, bestandsnaam, reden)) return;
            // The reason is reported first, after which the break still shows the content as text.
            FoutMelding(QStringLiteral("ShowDocument: ") + kCrLf + reden);
            break;
        }
        }
    } catch (const std::exception& e) {
        FoutMelding(QStringLiteral("ShowDocument - Fout bij weergeven document: ") + kCrLf + FoutTekst(e) + kCrLf +
                    QStringLiteral("Het document wordt nu als tekst zonder opmaak getoond."));
    }
    ToonAlsTekst(inhoud, caption);
}

void ShowDocument(QIODevice& stream, const QString& caption, const QString& bestandsnaam)
{
    // Rewinding first makes the whole content count, wherever the caller had left the position.
    stream.seek(0);
    const QByteArray inhoud = stream.readAll();
    stream.seek(0);
    ShowDocument(inhoud, caption, bestandsnaam);
}

void ToonBlobDocument(TTavDataModule& dm, const QString& blobTabel, qint64 blobID, const QString& caption,
                      const QString& bestandsnaam)
{
    QByteArray inhoud;
    if (!HaalBlobOp(dm, blobTabel, blobID, inhoud)) {
        FoutMelding(QStringLiteral("Fout bij exporteren BLOB uit de database:") + kCrLf + dm.LaatsteFout());
        return;
    }
    ShowDocument(inhoud, caption, bestandsnaam);
}

void ToonDocumentOpID(TTavDataModule& dm, qint64 documentID)
{
    TTavDocumentRec rec;
    bool gevonden = false;
    // The lookup has its own try block, so a database error and a missing row give different
    // messages.
    try {
        gevonden = GetDocument(dm, documentID, rec, false);
    } catch (const std::exception& e) {
        FoutMelding(FoutTekst(e));
        return;
    }
    if (!gevonden) {
        FoutMelding(QStringLiteral("Document met ID = ") + QString::number(documentID) + QStringLiteral("niet gevonden"));
        return;
    }
    ToonBlobDocument(dm, rec.Blobtabel, rec.BlobID, rec.Omschrijving, rec.Bestandsnaam);
}
