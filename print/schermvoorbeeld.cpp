/*
 * Shows recorded print lines page by page on screen and sends the pages of one document to another
 * output. Lines, page records and the shown page number live in the shared state of AfdrukStaat();
 * this class keeps the current document and the last page. Start comes first, since paging and
 * searching depend on the last page it works out. Paging picks a page and its document, then
 * redraws through TekenPagina. Screen and print share TekenPaginaRegels, which needs an output
 * already opened.
 */
#include "print/schermvoorbeeld.h"

#include "print/afdrukjob.h"
#include "print/afdrukonderdelen.h"
#include "print/afdrukuitvoer.h"
#include "print/blokbuffer.h"

#include <cmath>

bool TSchermVoorbeeld::Start()
{
    TAfdrukStaat& s = AfdrukStaat();
    s.GetoondePagina = 1;
    m_huidigDocument = 1;
    // Entry 0 of the page records is not a page: four records give pages 1 to 3.
    m_laatstePagina = qMax(0, static_cast<int>(s.VoorbeeldPaginas.size()) - 1);
    if (s.VoorbeeldRegels.size() < 2) return false;
    m_eenDocument = true;
    for (int p = 2; p <= m_laatstePagina; ++p)
        if (DocumentVanPagina(p) != DocumentVanPagina(p - 1)) m_eenDocument = false;
    TekenPagina();
    return true;
}

int TSchermVoorbeeld::GetoondePagina() const { return AfdrukStaat().GetoondePagina; }

// Answers 0 for a page outside 1 to the last record, and also when the record's text is not a
// number.
int TSchermVoorbeeld::DocumentVanPagina(int pagina) const
{
    const auto& paginas = AfdrukStaat().VoorbeeldPaginas;
    if (pagina < 1 || pagina >= paginas.size()) return 0;
    return paginas[pagina].Tekst.toInt();
}

int TSchermVoorbeeld::EerstePaginaVan(int document) const
{
    for (int p = 1; p <= m_laatstePagina; ++p)
        if (DocumentVanPagina(p) == document) return p;
    // No page carries this document number; callers rely on 0 lying below the first page.
    return 0;
}

void TSchermVoorbeeld::ZetPagina(int pagina)
{
    AfdrukStaat().GetoondePagina = pagina;
    TekenPagina();
}

void TSchermVoorbeeld::VorigePagina()
{
    // During printing GetoondePagina follows the page being printed, so paging then would disturb
    // the job.
    if (AfdrukStaat().AfdrukBezig || GetoondePagina() <= 1) return;
    m_huidigDocument = DocumentVanPagina(GetoondePagina() - 1);
    ZetPagina(GetoondePagina() - 1);
}

void TSchermVoorbeeld::VolgendePagina()
{
    if (AfdrukStaat().AfdrukBezig || GetoondePagina() >= m_laatstePagina) return;
    m_huidigDocument = DocumentVanPagina(GetoondePagina() + 1);
    ZetPagina(GetoondePagina() + 1);
}

// A document number whose part printed nothing has no pages (the preview's
// first job starts at document 1): paging by document skips it, so that the
// current document always has pages to print.
void TSchermVoorbeeld::VorigDocument()
{
    if (AfdrukStaat().AfdrukBezig || m_huidigDocument <= 1) return;
    // With pages 1 and 2 in document 1 and page 3 in document 3, going back from 3 finds page 2,
    // so document 1, and shows page 1. A current document without pages gives -1 and stops below.
    const int vorigePagina = EerstePaginaVan(m_huidigDocument) - 1;
    if (vorigePagina < 1) return;
    m_huidigDocument = DocumentVanPagina(vorigePagina);
    ZetPagina(EerstePaginaVan(m_huidigDocument));
}

void TSchermVoorbeeld::VolgendDocument()
{
    if (AfdrukStaat().AfdrukBezig || m_huidigDocument >= LaatsteDocument()) return;
    // A document without pages starts the search at page 1. Skipping numbers up to the current one
    // relies on document numbers rising with the pages.
    int pagina = qMax(1, EerstePaginaVan(m_huidigDocument));
    while (pagina <= m_laatstePagina && DocumentVanPagina(pagina) <= m_huidigDocument) ++pagina;
    if (pagina > m_laatstePagina) return;
    m_huidigDocument = DocumentVanPagina(pagina);
    ZetPagina(pagina);
}

void TSchermVoorbeeld::TekenPaginaRegels(int pagina)
{
    TAfdrukStaat& s = AfdrukStaat();
    int eerste = 0;
    int laatste = -1;
    const bool metRecord = pagina >= 1 && pagina < s.VoorbeeldPaginas.size();
    const TBewaardeRegellengte bewaard;
    bool kleinAan = false;
    if (metRecord) {
        const TAfdrukProps& props = s.VoorbeeldPaginas[pagina].Props;
        eerste = props.EersteRegel;
        // A page ends just before the next one's first line: starts at 0 and 60 in 100 lines give
        // 0 to 59 and 60 to 99.
        laatste = pagina + 1 < s.VoorbeeldPaginas.size() ? s.VoorbeeldPaginas[pagina + 1].Props.EersteRegel - 1
                                                         : static_cast<int>(s.VoorbeeldRegels.size()) - 1;
        s.Regellengte = props.PaginaRegellengte;
        // Switched on only when it was off, so that the undo below never turns off a small font
        // the caller had set.
        if ((props.KleinLettertype || (Opties & voorbeeldoptie::KleinLettertype)) && !s.KleinLettertype) {
            KleinLettertypeAan();
            kleinAan = true;
        }
    } else {
        // Without a page record the lines are cut by the fixed page length: at 60 lines, page 2
        // runs from 60 to 119, cut off at the last line below.
        eerste = (pagina - 1) * s.Paginalengte;
        laatste = pagina * s.Paginalengte - 1;
    }
    struct Terug {
        bool klein;
        ~Terug()
        {
            if (klein) KleinLettertypeUit();
        }
    } terug{kleinAan};
    laatste = qMin(laatste, static_cast<int>(s.VoorbeeldRegels.size()) - 1);
    // The lines of this page are the ones the screen output lets through.
    s.PaginaTeller = s.GetoondePagina;
    for (int i = qMax(0, eerste); i <= laatste; ++i) SchrijfNaarOutput(s.VoorbeeldRegels[i]);
}

void TSchermVoorbeeld::TekenPagina()
{
    TAfdrukStaat& s = AfdrukStaat();
    const int pagina = s.GetoondePagina;
    s.AfdrukTitel = pagina >= 1 && pagina < s.VoorbeeldPaginas.size() ? s.VoorbeeldPaginas[pagina].Props.Bestandsnaam
                                                                      : ProgrammaAfdrukTitel();
    s.UitvoerSoort = TUitvoerSoort::Scherm;
    s.VoorbeeldInLijst = false;
    if (!OpenOutput()) return;
    // Declared after the successful open, so the output is closed on every way out, but not when
    // opening failed.
    struct Sluiter {
        ~Sluiter() { SluitOutput(); }
    } sluiter;
    WisCanvas();
    TekenPaginaRegels(pagina);
}

void TSchermVoorbeeld::Zoom(double factor)
{
    TAfdrukStaat& s = AfdrukStaat();
    const double vorige = s.EffectieveZoom;
    s.UitvoerSoort = TUitvoerSoort::Scherm;
    // Factor 0 returns to 100. Others multiply the current zoom and drop the fraction: 1.25 takes
    // 100 to 125, then to 156.
    s.Zoomfactor = factor == 0 ? 100 : std::trunc(factor * s.Zoomfactor);
    HerberekenPrintervariabelen();
    // A step that the whole-point font sizes swallow is taken once more.
    if (factor != 0 && std::abs(s.EffectieveZoom - vorige) < 0.0001 && s.Zoomfactor != 100) {
        s.Zoomfactor = std::trunc(factor * s.Zoomfactor);
        HerberekenPrintervariabelen();
    }
    TekenPagina();
}

void TSchermVoorbeeld::ZetOrientatie() { AfdrukStaat().PrinterLiggend = (Opties & voorbeeldoptie::Liggend) != 0; }

void TSchermVoorbeeld::DrukDocumentAf(TUitvoerSoort soort, const QString& bestand)
{
    TAfdrukStaat& s = AfdrukStaat();
    if (s.AfdrukBezig) return;
    ZetOrientatie();
    const int eerste = EerstePaginaVan(m_huidigDocument);
    if (eerste > 0) {
        // Extends over adjoining pages with the same document number, and stops at the first page
        // of another.
        int laatste = eerste;
        while (laatste < m_laatstePagina && DocumentVanPagina(laatste + 1) == m_huidigDocument) ++laatste;
        s.AfdrukTitel = s.VoorbeeldPaginas[eerste].Props.Bestandsnaam;
        s.UitvoerSoort = soort;
        s.VoorbeeldInLijst = false;
        if (soort == TUitvoerSoort::Pdf) s.UitvoerBestand = bestand;
        const int getoond = s.GetoondePagina;
        if (OpenOutput()) {
            s.AfdrukBezig = true;
            // Also runs on an exception: otherwise AfdrukBezig would stay set and block all paging
            // and printing.
            struct Sluiter {
                int getoond;
                ~Sluiter()
                {
                    SluitOutput();
                    AfdrukStaat().AfdrukBezig = false;
                    AfdrukStaat().GetoondePagina = getoond;
                }
            } sluiter{getoond};
            for (int p = eerste; p <= laatste && !s.AfdrukAfgebroken; ++p) {
                // Only between pages: three pages give two page ends.
                if (p > eerste) EindePagina();
                // Set before the lines are written, because TekenPaginaRegels takes the page
                // counter from it.
                s.GetoondePagina = p;
                TekenPaginaRegels(p);
            }
        }
    }
    // The closing block has put the shown page back by now; this redraw also returns the output
    // kind and title to those of the screen.
    TekenPagina();
}
