#pragma once

// The service-desk e-mail and the error list of the program's log, and the
// automatic opening of a return on request of another program.

#include <QDateTime>
#include <QString>
#include <QStringList>

class TTavIniFile;

// The log's entries newest first, each in its own line order and followed
// by an empty line, after the heading "FOUTMELDINGEN"; nothing when the
// log file does not exist.
void LeesFoutmeldingen(const QString& logBestand, QStringList& lijst);

// The mail link: "Mailto: " + address + "?Subject=" + section + " " +
// version + "&Body=" and four encoded line ends, then every line
// percent-encoded with a line end. A link above 2000 characters is cut
// before the last line end that starts at or before position 2001, so that
// it ends on a whole line.
QString MaakHelpdeskLink(const QString& adres, const QString& sectie, const QString& versie, const QStringList& regels);
// The link as the desktop's mail program takes it ("mailto:...").
QString HelpdeskUrl(const QString& link);

// The lines of the mail before the database details: the equals line, the
// request, the program, the system and the settings and storage folders.
struct THelpdeskGegevens {
    QString Titel, Versie, Systeem, Programma, LokaleInstellingen, Netwerkinstellingen, Opslaggebied;
};
QStringList HelpdeskKopRegels(const THelpdeskGegevens& g);
// The communication module's lines from its program and data folders.
QStringList RvxRegels(const QString& programmaMap, const QString& dataMap);

// An automatic-open request of the command line: "/s" in the first
// parameter asks for one; a second parameter is the document, or with "/g"
// only brings the window forward; without it the settings keys are read.
struct TAutoOpenVraag {
    bool Gevraagd = false;
    bool UitInstellingen = false;
    QString Document;
};
TAutoOpenVraag BepaalAutoOpenVraag(const QStringList& parameters);
// The document id of a request's document text: a positive whole number
// within the range of ids; 0 for any other text.
qint32 AutoOpenDocumentID(const QString& document);

// The request keys of the program section of the user's own settings file
// (never the shared central file); they are removed whether the request is
// valid or not. Valid: a positive whole document id, written 0 to under 60
// seconds ago.
struct TAutoOpenVerzoek {
    bool Geldig = false;
    QString Document, SubformNaam, PaginaNaam;
};
TAutoOpenVerzoek LeesAutoOpenVerzoek(TTavIniFile& lokaal, const QString& sectie, const QDateTime& nu);

// Activations check for a request at most once in 10 seconds, and only once
// the window build has made its own check (`Start`).
class TAutoOpenBewaking {
public:
    void Start(const QDateTime& nu);
    bool MagControleren(const QDateTime& nu);

private:
    bool m_autoOpenControle = false;
    QDateTime m_laatsteAutoOpenControle;
};
