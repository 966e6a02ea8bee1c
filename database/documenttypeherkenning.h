#pragma once

// Recognition of a document's content by the foundation's content reader
// (BepaalDocumentTypeStream). The database layer only needs its result
// numbers: 1 XML, 2 XBRL, 3 EDIFACT, 4 and 5 plain text, 6 RTF, 7 PDF, 8 HTML,
// 9 and 10 Word document; any other number means nothing was recognised.
// The folder that has the reader registers it at start-up; without one
// nothing is recognised and a document's kind follows its extension.

#include <QByteArray>

#include <functional>

using TDocumentTypeHerkenner = std::function<int(const QByteArray& inhoud)>;

void RegistreerDocumentTypeHerkenner(TDocumentTypeHerkenner herkenner);
// The result number for the content; 0 without a registered reader.
int HerkenDocumentType(const QByteArray& inhoud);
