#pragma once

// Document kinds recognised by their content, and saving a document under the
// extension of its kind. Received documents are kept and opened by what they
// contain, never by the name they came with.

#include <QByteArray>
#include <QString>

#include <functional>

class QIODevice;

namespace docsoort {
constexpr int Leeg = 0, XML = 1, XBRL = 2, EDIFACT = 3, XBAPI = 4, Tekst = 5, RTF = 6, PDF = 7, HTML = 8,
              WordDoc = 9, WordDocx = 10, Onbekend = 11;
}

// The kind of a document's text (its bytes); 0 for an empty text.
int GetDocType(const QByteArray& tekst);
// The kind of a stream's whole content, read from its start as lines of text
// (the text ends at the first zero byte). The stream's position is restored.
int BepaalDocumentTypeStream(QIODevice* stream);
// The same for content in memory.
int BepaalDocumentTypeInhoud(const QByteArray& inhoud);
// The extension of a kind, with its dot; empty for 0, 11 and unknown kinds.
QString DocumentTypeExtensie(int soort);
// True for the kinds 1 to 10: documents the program or the desktop shows.
bool IsDocumentSoort(int soort);

// Writes the stream's content to folder/name; the kind's extension is added
// when the name does not already end in it (case ignored). An absent or empty
// stream gives false without a message; other failures are reported.
bool SaveDocumentnaarBestand(QIODevice* stream, const QString& map, const QString& naam);
// Lets the writer put the document into a memory stream and saves that.
bool BewaarDocumentObject(const std::function<void(QIODevice&)>& schrijver, const QString& map, const QString& naam);
