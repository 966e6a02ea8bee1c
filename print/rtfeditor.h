#pragma once

// Rules of the editor window ("Tekstverwerker") without widgets: captions,
// the proposed file name, the save-as choices and what a save does to the
// document.

#include <QString>

class TRTFDocInfo;

// "Tekstverwerker  -  " + the title (unsaved) or the file name, and
// " (alleen-lezen)" for a read-only document.
QString EditorCaption(const TRTFDocInfo& document);
// The title reduced to the characters a file name may hold.
QString BestandsnaamVanTitel(const QString& titel);
// PDF is offered when PDF output is possible and the proposed name does not
// begin with "aanbiedingsbrief" (any case).
bool BiedtPdfAan(const QString& voorstel, bool kanPdf);

// What the user chose in the save dialog.
struct TOpslaanKeuze {
    QString rtfNaam;  // the chosen name with ".rtf"
    QString pdfNaam;  // the chosen name with ".pdf"
    bool pdf = false;
};
TOpslaanKeuze MaakOpslaanKeuze(const QString& gekozen, bool pdfFilter, bool kanPdf);

// The document after a save of the choice. A PDF export leaves the
// document's RTF name, title, saved state and read-only flag as they were:
// the RTF itself was not written.
void ZetDocumentNaOpslaan(TRTFDocInfo& document, const TOpslaanKeuze& keuze);
