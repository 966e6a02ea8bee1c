#pragma once

// The print engine's process-wide state: layout settings of the print lines,
// the block buffer and page header, the job and preview state and the
// measures of the open output. One owner (AfdrukStaat()), reset at start-up
// by InitAfdrukStaat and by tests with HerstelAfdrukStaat.
//
// Print lines are Windows-1252 byte strings whose bytes below 32 carry the
// layout (see afdrukregels.h); they stay bytes until a device draws them.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>

// The global PDF writer: not active and without a printer name until a print
// job chooses PDF output.
struct TTavPdfWriter {
    bool Actief = false;
    QString PrinterNaam;
};

constexpr int kRegelBufferGrootte = 100;
constexpr int kPaginaKopRegels = 7;

// Where a print job's lines go.
enum class TUitvoerSoort : uint8_t {
    Scherm = 0,       // the preview lists or the preview picture
    Printer = 2,      // the chosen printer
    Tekst = 3,        // a text file without codes
    Rtf = 4,          // an RTF file or editor document
    Pdf = 5,          // a PDF file
    TekstOpmaak = 6,  // a text file keeping the italic and bold codes
};

// The six fonts of the engine, selected by the font codes of a line.
enum TLetterSoort { lsStandaard = 0, lsTitel, lsKop1, lsKop2, lsSubKop, lsPaginaKop, lsAantal };

struct TLettertype {
    QString Naam;
    int Grootte = 10;  // points
    bool Vet = false;
    bool Cursief = false;
    bool Onderstreept = false;
};

// One page of the preview lists.
struct TAfdrukProps {
    bool KleinLettertype = false;
    int PaginaRegellengte = 77;
    int EersteRegel = 0;  // index of the page's first entry in VoorbeeldRegels
    QString Bestandsnaam;
};
struct TVoorbeeldPagina {
    QString Tekst;  // the page's document number
    TAfdrukProps Props;
};

// Notifications of the print dialog and the preview window: a printer or PDF
// document began or ended, and the size of the preview page.
struct TAfdrukMeldingen {
    std::function<void()> afdrukBegonnen;
    std::function<void()> afdrukBeeindigd;
    std::function<void(int breedte, int hoogte)> paginaGrootte;  // the preview window; required for direct drawing
};

struct TAfdrukStaat {
    TTavPdfWriter PdfWriter;

    // Layout settings of the print lines.
    int Regellengte = 77;
    std::array<int, 6> Kolom{0, 31, 43, 55, 67, 75};  // Kolom1..Kolom5 at index 1..5
    int Bedraglengte = 11;
    char TotaalStreepTeken = '~';
    char LijnTeken = '-';
    int OnderGetalLijn = 1;
    int ArceerGrijs = 224;
    char AfdrukValutaTeken = ' ';
    bool ValutatekenAfdrukken = false;
    bool NulBlanco = true;
    QByteArray JaTekst = "Ja ";
    QByteArray NeeTekst = "Nee";
    bool EenvoudigAfdrukken = false;
    bool SubKopKapitaal = false;
    bool SubKopRechts = false;

    // The block buffer and the page header.
    std::array<QByteArray, kRegelBufferGrootte> RegelBuffer;
    int RegelAantal = 0;
    int TussenRegels = 0;  // spacer lines of the block not yet emitted
    std::array<QByteArray, kPaginaKopRegels> PaginaKop;
    int KopAantal = 0;
    // Whether the current part prints its page header (set per part by
    // ZetAfdrukOnderdeel); a part without it keeps its header lines unprinted.
    bool PaginaKopAan = true;
    bool KopOpEerstePagina = true;
    bool PaginaKopNodig = true;
    bool PaginaHeeftInhoud = false;
    int RegelsOpPagina = 0;
    int PaginaNummer = 0;
    int PaginaTeller = 0;
    int Bovenregels = 4;
    int Onderreserve = 4;
    int Paginalengte = 64;
    QByteArray Linkermarge = "    ";
    bool AfdrukAfgebroken = false;
    // The kind of print run that the shared card and detail-row print
    // adapts to: 0 outside such a run, 2 the capital comparison, 5 the
    // return form.
    int SpecificatieContext = 0;

    // The job.
    TUitvoerSoort UitvoerSoort = TUitvoerSoort::Printer;
    QString UitvoerBestand;
    QString AfdrukTitel;
    bool AfdrukBezig = false;
    bool MargesGebruiken = false;
    QString PrinterNaam;  // the chosen printer; empty for the default printer
    bool PrinterLiggend = false;  // the orientation of printer jobs

    // The preview lists.
    bool VoorbeeldInLijst = false;
    bool VoorbeeldOpnieuw = false;
    QList<QByteArray> VoorbeeldRegels;
    QList<TVoorbeeldPagina> VoorbeeldPaginas;
    int DocumentNummer = 1;
    int GetoondePagina = -1;

    // Measures and fonts of the open output.
    bool Outputopen = false;
    int MaxopPaginaWaarde = 0;
    double Regelhoogte = 16;
    double Tekenwijdte = 7.36;
    double Interlinie = 0;
    double Zoomfactor = 100;          // the preview's zoom in percent
    double EffectieveZoom = 100;
    double PaginaWijdte = 768, PaginaHoogte = 1090, PaginaMargeX = 12, PaginaMargeY = 16;
    int TwipsTekenwijdte = 0, TwipsRegelhoogte = 0, TwipsMargeX = 0, TwipsMargeY = 0;
    bool Wysiwyg = true;
    bool VasteLetterGecontroleerd = false;
    QString VasteLetter = QStringLiteral("Courier New");
    std::array<TLettertype, lsAantal> Letters;
    QString HetFont = QStringLiteral("Arial");  // the font of the print settings
    bool KleinLettertype = false;
    bool MeetFoutGemeld = false;
    bool VasteLetterFoutGemeld = false;
    TAfdrukMeldingen Meldingen;
};

TAfdrukStaat& AfdrukStaat();

// Clears the print block buffer and its spacer count.
void WisRegelBuffer();
// Clears the page header lines, sets KopOpEerstePagina and PaginaKopNodig and
// sets the page number to 0.
void WisPaginaKop();

// Start-up work: the PDF and RTF writers in their start state, the engine in
// its start state (output to the printer, 64 lines per page, Arial fonts).
void InitAfdrukStaat();

// Back to the start state, the preview lists included (tests).
void HerstelAfdrukStaat();

// The fonts before the print settings are computed.
void ZetStandaardLettertypen();
