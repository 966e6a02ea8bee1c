#pragma once

// Saving the message text of an electronic assessment copy as a PDF file.

#include <QByteArray>
#include <QString>

// Converts the RTF text into the PDF file. The intermediate RTF goes into a
// private temporary folder, so no file next to the PDF is written or
// removed. False, with the reason, when the conversion failed.
bool BewaarEKAalsPdf(const QByteArray& rtf, const QString& pdfBestand, QString& fout);
