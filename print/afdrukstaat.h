#pragma once

// The print engine's process-wide state that the start-up work creates: the
// PDF writer, the RTF writer, the print block buffer and the page header.
// The print engine fills in their behaviour; start-up only needs them to
// exist in their start state.

#include <QString>
#include <QStringList>

#include <array>

// The global PDF writer: not active and without a printer name until a print
// job chooses PDF output.
struct TTavPdfWriter {
    bool Actief = false;
    QString PrinterNaam;
};

// The global RTF writer of the print engine: the lines of the document being
// written.
struct TWinRtf {
    QStringList Regels;
};

constexpr int kRegelBufferGrootte = 100;
constexpr int kPaginaKopRegels = 7;

struct TAfdrukStaat {
    TTavPdfWriter PdfWriter;
    TWinRtf WinRtf;
    std::array<QString, kRegelBufferGrootte> RegelBuffer;  // the print block buffer
    int RegelAantal = 0;
    int TussenRegels = 0;                                   // its spacer count
    std::array<QString, kPaginaKopRegels> PaginaKop;       // the page header lines
    int KopAantal = 0;
    int PaginaNummer = 0;
};

TAfdrukStaat& AfdrukStaat();

// Clears the print block buffer and its spacer count.
void WisRegelBuffer();
// Clears the page header lines, their count and the page number.
void WisPaginaKop();

// Start-up work: creates the PDF and RTF writers in their start state and
// clears the buffer and the page header.
void InitAfdrukStaat();
