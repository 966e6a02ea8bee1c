#pragma once

// Showing an RTF document on paper or in a PDF: the RTF text is read into a
// text document (paragraphs, tab stops, fonts, bold, italic, underline,
// strike-out, shading, page breaks, the page header with its page number)
// and drawn page by page on the paper size and margins the RTF text gives.
// Used to turn RTF files (letters, print parts made as RTF) into PDF files
// and to print RTF documents.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <QTextDocument>

#include <memory>
#include <vector>

class QPagedPaintDevice;

// The document and page set-up read from the RTF text.
struct TRtfDocument {
    std::unique_ptr<QTextDocument> tekst = std::make_unique<QTextDocument>();
    std::unique_ptr<QTextDocument> kop;
    int papierB = 11909, papierH = 16834;  // twips
    bool liggend = false;
    int margL = 1440, margR = 1440, margT = 1440, margB = 1440;
    bool kopNietOpEerstePagina = false;  // \titlepg: the first page has no header
};

// Reads RTF text (Windows-1252) into a text document and its page header;
// in the header the page number stands as the mark kRtfPaginaMerk.
TRtfDocument LeesRtf(const QByteArray& rtf);
extern const QString kRtfPaginaMerk;

// The places of the page-number marks in a header, in order.
std::vector<int> PaginaMerken(const QTextDocument& kop);
// Replaces the marks at those places by the page number, in one edit: the
// header is laid out again once, whatever the number of marks.
void VulPaginaNummers(QTextDocument& kop, const std::vector<int>& merken, int nummer);

// False for RTF text with content the reader does not keep (pictures,
// tables, embedded objects, drawing shapes, footers, footnotes, headers of
// the first or the left pages, section breaks, a second header, fields other
// than the page number in the header, text colours, super- and subscript,
// indents, hidden text): such a document is shown read-only and not saved
// over.
bool IsLeesbareRtf(const QByteArray& rtf);

// The page layout kinds of a conversion: 0 keeps the document's own layout;
// 1 and above set Courier New 9 points, 2 also landscape with a left margin
// of 1200 twips, the others a left margin of 600 twips.
//
// RTF lines as the bytes of an RTF file: Windows-1252, each line ended by CR LF.
QByteArray RtfRegelsNaarBytes(const QStringList& regels);

// Converts RTF lines into a PDF in memory; raises ETavFout on failure. No
// lines give an empty result and false.
bool Rtf2Pdf(const QStringList& regels, QByteArray& pdf, int soort, const QString& onderwerp);

// Converts an RTF file into a PDF file (its folder made when missing);
// raises ETavFout with the reason.
void ZetRtfOmNaarPdf(const QString& rtfBestand, const QString& pdfBestand);
// As above, reporting an error through FoutMelding ("fout in RtfToPdf:");
// true when the PDF was made.
bool RtfToPdf(const QString& rtfBestand, const QString& pdfBestand);

// Prints an RTF document on A4 on the default printer under the title;
// raises ETavFout when there is no printer or printing fails.
void DrukRtfStreamAf(const QByteArray& rtf, const QString& titel);

// Draws RTF text on a paged device (a PDF writer or a printer) and answers
// the number of pages; the device's page size and orientation follow the
// RTF text unless the layout kind sets them. A page range (from 1) draws
// only those pages; 0 draws all.
int TekenRtf(const QByteArray& rtf, QPagedPaintDevice& apparaat, int soort = 0, int vanPagina = 0, int totPagina = 0);
