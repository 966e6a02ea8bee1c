#pragma once

// Showing a document kept with a client by what it contains: XML and XBRL in
// the XML viewer, EDIFACT in the EDI viewer, RTF read-only in the program's
// editor, text and anything not recognised as plain text, and the other
// document kinds (PDF, HTML, DOC, DOCX) with the program the desktop
// associates with them.
//
// Content handed to the desktop is written into a private folder of this run
// (owner only), under a plain base name with mode 0600, and only for the
// kinds the desktop may open: an executable, a script or a desktop entry is
// never handed over but shown as text. The viewer windows live above this
// logic and are registered at start-up.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

class QIODevice;
class TTavDataModule;

struct TDocumentWeergaveDiensten {
    // The XML viewer: false when the document could not be shown (the caller
    // then shows it as text).
    std::function<bool(const QByteArray& inhoud, const QString& caption, const QString& bestandsnaam, bool xbrl)> toonXml;
    // The EDI viewer with the received content.
    std::function<void(const QByteArray& inhoud, const QString& caption, const QString& bestandsnaam)> toonEdi;
    // The editor window, read-only, with the writer's documents.
    std::function<void()> toonRtf;
};
TDocumentWeergaveDiensten& DocumentWeergaveDiensten();

// Reads the document row and shows its content under its description;
// "Document met ID = <id>niet gevonden" when there is none.
void ToonDocumentOpID(TTavDataModule& dm, qint64 documentID);
// Reads the stored content and shows it; a read failure is reported with the
// data module's last error.
void ToonBlobDocument(TTavDataModule& dm, const QString& blobTabel, qint64 blobID, const QString& caption,
                      const QString& bestandsnaam);
// Shows the content by its kind. The stream stays the caller's; its position
// is set back to the start.
void ShowDocument(QIODevice& stream, const QString& caption, const QString& bestandsnaam);
void ShowDocument(const QByteArray& inhoud, const QString& caption, const QString& bestandsnaam);

// The content as text lines (UTF-8 when it is valid UTF-8, otherwise
// Windows-1252), split at every line break.
QStringList InhoudAlsRegels(const QByteArray& inhoud);

// The private folder of this run under which documents are handed to the
// desktop (created on first use, owner only).
QString DocumentWeergaveMap();
// The file under which content of the kind is handed to the desktop:
// <private folder>/.<ext>View/<base name>.<ext>. Empty when the extension is
// not one of 1-8 letters or digits or is not a kind the desktop may open.
QString WeergaveBestand(const QString& extensie, const QString& bestandsnaam);

// The display lines of EDIFACT content: per segment its number right-aligned
// in 4 positions, two blanks and the segment as text. Raises EEDIfout when
// the content cannot be read.
QStringList EdiRegels(const QByteArray& inhoud);
