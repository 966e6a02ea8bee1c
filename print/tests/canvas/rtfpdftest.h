#pragma once

// RTF letters turned into PDF in memory for the print tests: the PDF read
// back, the text of its pages, and the refusal a letter gets.

#include "print/rtfweergave.h"

#include <QBuffer>
#include <QByteArray>
#include <QPdfDocument>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

inline QString PaginaTekst(QPdfDocument& pdf, int pagina) { return pdf.getAllText(pagina).text(); }

// The PDF that Rtf2Pdf makes of the RTF lines, read back.
struct TPdfVanRtf {
    QByteArray bytes;
    QBuffer buffer{&bytes};
    QPdfDocument doc;

    explicit TPdfVanRtf(const QStringList& regels)
    {
        if (!Rtf2Pdf(regels, bytes, 0, {})) return;
        buffer.open(QIODevice::ReadOnly);
        doc.load(&buffer);
    }
};

// Rtf2Pdf of the RTF lines into `pdf`: the text of the error it refused
// them with, or an empty text.
inline QString Rtf2PdfFout(const QStringList& regels, QByteArray& pdf)
{
    try {
        Rtf2Pdf(regels, pdf, 0, {});
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}

// The text of each page of the PDF that Rtf2Pdf makes of the RTF lines.
inline QStringList PaginaTekstenVanPdf(const QStringList& regels)
{
    TPdfVanRtf pdf(regels);
    QStringList teksten;
    for (int i = 0; i < pdf.doc.pageCount(); ++i) teksten << PaginaTekst(pdf.doc, i);
    return teksten;
}

// Rtf2Pdf of the RTF lines: refused naming `genoemd`, with no PDF made, or,
// with an empty name, not refused. The PDF's bytes.
inline QByteArray VerwachtWeigering(const QStringList& regels, const char* genoemd)
{
    QByteArray pdf;
    const QString fout = Rtf2PdfFout(regels, pdf);
    if (*genoemd) {
        EXPECT_TRUE(fout.startsWith("Dit document wordt niet afgedrukt, omdat de afdruk het volgende zou missen: ")) << fout.toStdString();
        EXPECT_TRUE(fout.contains(QString::fromUtf8(genoemd))) << fout.toStdString();
        EXPECT_TRUE(pdf.isEmpty());
    } else {
        EXPECT_TRUE(fout.isEmpty()) << fout.toStdString();
        EXPECT_FALSE(pdf.isEmpty());
    }
    return pdf;
}
