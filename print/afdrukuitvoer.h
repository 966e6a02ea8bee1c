#pragma once

// The output devices of a print job: opening and closing the output of the
// chosen kind, the page measures taken from the printer and the standard
// font, the six fonts, and drawing field texts, rules and shading on the
// canvas of the screen preview, the printer or a PDF file. Text and PDF files
// are written under a temporary name and renamed into place when the job
// ends well; a failed job leaves no half-written file. A symbolic link at the
// target is replaced by the file, never written through, and a read-only
// target is refused.

#include "foundation/tavfout.h"
#include "print/afdrukstaat.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

#include <functional>

class QFontMetricsF;
class QPainter;

// An error of the printer device; the job runner shows it and raises it again.
class EPrinter : public ETavFout {
public:
    using ETavFout::ETavFout;
};

// What the printer reports about its page, in printer dots.
struct TPrinterGegevens {
    bool Liggend = false;
    int ResolutieX = 600, ResolutieY = 600;
    int MargeX = 100, MargeY = 100;        // physical offsets of the printable area
    int Breedte = 4687, Hoogte = 6831;     // the printable area
};

// Metrics of the standard font: on the screen at 100 % (reference pixels) and
// the width of one character at the printer's resolution.
struct TLetterGegevens {
    double SchermResolutieX = 96, SchermResolutieY = 96;
    int Regelhoogte = 16;  // character height + external leading
    int Interlinie = 0;    // external leading
    double PrinterTekenwijdte = 46;
};

// Where the measures come from. The default asks the printer and the font
// system; tests register fixed values. A member that raises ETavFout makes
// the measuring fall back as described at MeetPrinter.
struct TMeetbron {
    std::function<TPrinterGegevens()> printer;
    std::function<TLetterGegevens(const TPrinterGegevens&)> letters;
};
void RegistreerMeetbron(TMeetbron bron);  // an empty bron restores the default

// The measures derived from the printer and font data.
struct TPaginaMaten {
    double PaginaWijdte = 768, PaginaHoogte = 1090, PaginaMargeX = 12, PaginaMargeY = 16;
    int Paginalengte = 63;
    double SchermResolutieX = 96, SchermResolutieY = 96;
    int RefRegelhoogte = 16, RefInterlinie = 0;
    double RefTekenwijdte = 7.36;
    double PrinterTekenwijdte = 46;
    int PrinterRegelhoogte = 100, PrinterInterlinie = 0;
    int TwipsTekenwijdte = 0, TwipsRegelhoogte = 0, TwipsMargeX = 0, TwipsMargeY = 0;
};
TPaginaMaten BerekenPaginaMaten(const TPrinterGegevens& p, const TLetterGegevens& l);
// Measures the page (Wysiwyg: the printer's own data) and stores the result
// in the engine state; falls back to fixed measures with a one-time warning.
TPaginaMaten MeetPrinter();
const TPaginaMaten& HuidigePaginaMaten();

bool OpenOutput();
void SluitOutput();
// Usable lines per page of the open output; raises ETavFout without one.
int MaxopPagina();
// Marks the job as aborted and aborts a running printer job.
void BreekAfdrukAf();
// A failed job: file outputs are discarded when the output closes.
void VerwerpUitvoer();
void NieuwePrinterPagina();
void KleinLettertypeAan();
void KleinLettertypeUit();
void ZetLettertype(const TLettertype& letter);
// Draws one field text; rij 0 is the current drawing height.
void PrintText(const QByteArray& tekst, int rij, int eersteKolom, bool gearceerd, char uitlijning, int laatsteKolom);
void VulArcering(int x1, int y1, int x2, int y2);
// Canvas position: the first and last x of a column, the drawing height.
int KolomBeginX(int kolom);
int KolomEindeX(int kolom);
int HuidigeY();
void VolgendeRegel();
void TussenregelVerder();
void WisCanvas();  // white page, drawing back at the top
QPainter* OutputCanvas();
// The metrics of the canvas font on the canvas device.
const QFontMetricsF& CanvasMetriek();
// Applies a font code of a line to the canvas.
void ZetOpmaakCode(char code);

// Writes a line and its CR LF to the open text file.
void SchrijfTekstBestandRegel(const QByteArray& regel);

// The preview picture that screen jobs draw on directly.
const QImage& VoorbeeldBeeld();
// Character width, line height and the effective zoom of the output kind,
// from the measured page and the standard font (after a change of zoom).
void HerberekenPrintervariabelen();

// Fonts: the names the program knows, with the Liberation families standing
// in for Arial, Courier New and Times New Roman.
QString QtFamilie(const QString& naam);
QStringList BeschikbareLettertypen();
bool ControleerLettertype(QStringList& lijst, QString& naam);
void ControleerVasteLetter();

// Whether a printer is installed, and what the user is told when there is
// none: the parts can still be made as PDF or RTF files.
bool PrinterAanwezig();
QString GeenPrinterTekst();

// Whether PDF output is possible.
bool KanPdfPrinten();
void WisPaginaEigenschappen();
