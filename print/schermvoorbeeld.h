#pragma once

// The logic of the screen preview: after the print jobs have filled the
// preview lists (VoorbeeldRegels, VoorbeeldPaginas), it pages through them
// by page and by document, draws one page at a time through the screen
// output onto the engine's preview picture, zooms, and prints the pages of
// the current document on the printer or into a PDF file. The preview
// window shows the picture and its buttons call this class.

#include "print/afdrukstaat.h"

#include <QString>

namespace voorbeeldoptie {
constexpr int KleinLettertype = 2;
constexpr int Liggend = 8;
}  // namespace voorbeeldoptie

class TSchermVoorbeeld {
public:
    int Opties = 0;

    // After the jobs: page 1 and document 1 current, the number of pages
    // counted, EenDocument determined. False when the lists hold no lines.
    bool Start();

    int GetoondePagina() const;
    int HuidigDocument() const { return m_huidigDocument; }
    int LaatstePagina() const { return m_laatstePagina; }
    bool EenDocument() const { return m_eenDocument; }
    // The document number of a page (1..LaatstePagina); 0 without one.
    int DocumentVanPagina(int pagina) const;
    int LaatsteDocument() const { return DocumentVanPagina(m_laatstePagina); }

    // Navigation; each is ignored while a print job runs and redraws.
    void VorigePagina();
    void VolgendePagina();
    void VorigDocument();
    void VolgendDocument();

    // Draws the shown page on the preview picture.
    void TekenPagina();

    // Zoom: factor 0 gives 100 %; otherwise the zoom is multiplied by it.
    void Zoom(double factor);

    // Prints the pages of the current document, each on a page of its own,
    // on the printer (Printer) or into the PDF file `bestand` (Pdf); then
    // draws the shown page on the screen again.
    void DrukDocumentAf(TUitvoerSoort soort, const QString& bestand = QString());

    // The printer orientation the preview's options ask for.
    void ZetOrientatie();

private:
    void ZetPagina(int pagina);
    // The first page of a document; 0 when no page belongs to it.
    int EerstePaginaVan(int document) const;
    // Sends the lines of a page to the open output.
    void TekenPaginaRegels(int pagina);

    int m_huidigDocument = 1;
    int m_laatstePagina = 0;
    bool m_eenDocument = true;
};
