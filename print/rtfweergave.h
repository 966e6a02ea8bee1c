#pragma once

// Showing an RTF document on paper or in a PDF: the RTF text is read into a
// text document (paragraphs, indents, tab stops with their leaders, fonts,
// bold, italic, underline, strike-out, capitals, shading, right-to-left
// paragraphs, page breaks, pictures, footnotes) with its page
// headers and footers (of every page, the first page, the left pages) and
// drawn page by page on the paper size and margins the RTF text gives.
// Used to turn RTF files (letters, print parts made as RTF) into PDF files
// and to print RTF documents.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <QTextDocument>
#include <QTextFormat>
#include <QTextOption>

#include <memory>
#include <vector>

class QPagedPaintDevice;

// The document and page set-up read from the RTF text.
struct TRtfDocument {
    std::unique_ptr<QTextDocument> tekst = std::make_unique<QTextDocument>();
    std::unique_ptr<QTextDocument> kop;   // \header, \headerr: the header of every (right) page
    std::unique_ptr<QTextDocument> voet;  // \footer, \footerr
    // \headerf, \footerf: the first page's own, used with \titlepg.
    std::unique_ptr<QTextDocument> kopEerste, voetEerste;
    // \headerl, \footerl: the left (even) pages' own, used with \facingp.
    std::unique_ptr<QTextDocument> kopLinks, voetLinks;
    // Footnotes in the order of their marks; each mark in the text (and the
    // number at the start of its note) carries kRtfVoetnoot with the index.
    std::vector<std::unique_ptr<QTextDocument>> voetnoten;
    int papierB = 11909, papierH = 16834;  // twips
    bool liggend = false;
    int margL = 1440, margR = 1440, margT = 1440, margB = 1440;
    bool kopNietOpEerstePagina = false;  // \titlepg: the first page has its own header and footer (or none)
    bool linksEnRechts = false;          // \facingp: left pages have their own header and footer
    int standaardTab = 0;                // \deftab: the distance of the default tab stops, 0 when not given
    int kopAfstand = 720;                // \headery: the header's distance from the top edge
    int voetAfstand = 720;               // \footery: the footer's distance from the bottom edge
    // What the text holds that is not drawn (pictures the program cannot
    // decode, embedded objects), in Dutch, each once.
    QStringList nietGetekend;
};

// The page headers and footers and the footnotes the document has.
std::vector<QTextDocument*> RtfGebieden(const TRtfDocument& doc);

// Properties of a character format beyond Qt's own.
// A footnote's mark: the index of its note in TRtfDocument::voetnoten.
extern const int kRtfVoetnoot;
// A picture's own bytes (QByteArray) and their kind ("png" or "jpeg").
extern const int kRtfBeeldData;
extern const int kRtfBeeldSoort;
// Double strike-out (\striked1), drawn and written as such.
extern const int kRtfDubbelDoorgehaald;
// The control word that gave the shading ("cb" or "highlight"), written back as it came.
extern const int kRtfArceerCode;

// The tab stops of a paragraph as the RTF text gave them. The layout gets a
// list without the stops it can never reach (not after a later one, far past
// the paper) and, of a list longer than any letter has, no two closer than a
// 256th of the paper: a paragraph laid out holds its own copy of that list.
QList<QTextOption::Tab> RtfTabStops(const QTextBlockFormat& opmaak);
// The bottom border of a paragraph as its RTF control words ("\brdrb\brdrs..."),
// empty without one.
QString RtfOnderrand(const QTextBlockFormat& opmaak);
// Sets both on a paragraph format, the tab stops for the given paper length
// (twips); an empty border takes the border away.
void ZetRtfTabStops(QTextBlockFormat& opmaak, const QList<QTextOption::Tab>& tabs, int papier);
// The tab stops of a paragraph with a leader (\tldot, \tlhyph, \tlul, ...):
// each its position and, as its delimiter, the character the space before
// the stop is filled with ('_' for a line).
QList<QTextOption::Tab> RtfTabVullingen(const QTextBlockFormat& opmaak);
void ZetRtfTabVullingen(QTextBlockFormat& opmaak, const QList<QTextOption::Tab>& vullingen);
void ZetRtfOnderrand(QTextBlockFormat& opmaak, const QString& rand);

// The Windows code page of an RTF text's bytes (\ansicpg, a font's
// \fcharset) can be read: 1252 and the code pages the system has a table for.
bool IsLeesbareCodepagina(int codepagina);

// Reads RTF text (its bytes in the code page it names, Windows-1252 unless
// it names another) into a text document and its page headers and footers;
// in those the page number stands as the mark kRtfPaginaMerk, or
// kRtfPaginaMerkRomeins / kRtfPaginaMerkRomeinsKlein for a number in Roman
// capitals or small letters (PAGE \* ROMAN, \* roman).
TRtfDocument LeesRtf(const QByteArray& rtf);
extern const QString kRtfPaginaMerk;
extern const QString kRtfPaginaMerkRomeins;
extern const QString kRtfPaginaMerkRomeinsKlein;
// The same for a number in letters (PAGE \* ALPHABETIC, \* alphabetic: a,
// b, ..., z, aa, bb, ...).
extern const QString kRtfPaginaMerkLetters;
extern const QString kRtfPaginaMerkLettersKlein;

// A run of a header paragraph's text in one character format that holds
// page-number marks: its place, its length, its format and its text.
struct TMerkTekst {
    int positie = 0;
    int lengte = 0;
    QTextCharFormat opmaak;
    QString tekst;
};
// The runs of a header that hold page-number marks, in order.
std::vector<TMerkTekst> PaginaMerken(const QTextDocument& kop);
// Replaces the marks in those runs by the page number, in one edit of one
// replacement per run: the header is laid out again once, and its text is
// cut up no further, whatever the number of marks.
void VulPaginaNummers(QTextDocument& kop, const std::vector<TMerkTekst>& merken, int nummer);

// True when the reader keeps everything of the RTF text that makes its text
// or its look: every control word is one the reader and the writer keep
// (fonts, sizes, bold, italic, single underline, strike-out, shading,
// alignment, left, right and centred tab stops, the default tab distance,
// paragraph spacing, a bottom border, page breaks, the page set-up, one page
// header with page numbers and a first page without it) or one that changes
// neither (languages, revision marks, compatibility settings, the ignorable
// groups). Anything else (pictures, tables, footers, other fields, colours,
// indents, other underlines, capitals, lists, columns, ...) makes the
// document read-only: shown, never saved over.
bool IsLeesbareRtf(const QByteArray& rtf);

// The names of what a document holds that is not drawn or kept, as one
// Dutch enumeration ("a, b en c").
QString RtfOnderdelenLijst(const QStringList& namen);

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
