#pragma once

// The almanac's PDF reader: a document of the almanac at a place in it,
// with its contents tree, text search, zoom, back and forward through the
// visited pages, copying text and printing. The caller keeps the window; a
// request while it is visible reuses it and keeps the loaded document.

#include "print/pdflezer.h"

#include <QDialog>
#include <QList>
#include <QPolygonF>

class QAction;
class QBuffer;
class QLabel;
class QLineEdit;
class QPainter;
class QMenu;
class QIdentityProxyModel;
class QPdfBookmarkModel;
class QPdfDocument;
class QPdfView;
class QStatusBar;
class QToolButton;
class QTreeView;

class TPDFReaderDlg : public QDialog {
    Q_OBJECT
public:
    explicit TPDFReaderDlg(QWidget* eigenaar = nullptr);
    ~TPDFReaderDlg() override;

    // Shows the document of the key at the destination; false when its
    // settings cannot be read.
    bool ToonDocument(const QString& sleutel, const QString& bestemming);
    // Loads a PDF file of the program's own (a letter as it prints) under
    // the title, at its first page; false when it cannot be read. The file
    // is read into memory: it may go as soon as this returns.
    bool LaadBestand(const QString& pdf, const QString& titel);
    static bool DocumentAanwezig(const QString& sleutel) { return ::DocumentAanwezig(sleutel); }

    // Loads the data file when it is not the one loaded, then goes to the
    // destination: a page number, a contents entry's title, or else the
    // first place that holds the text.
    bool LaadEnToon(const QString& databestand, const QString& bestemming);
    void GaNaarBestemming(const QString& bestemming);
    int Pagina() const;
    void GaNaarPagina(int pagina);
    int Zoom() const { return m_zoom; }
    void ZetZoom(int zoom);
    // Finds the next occurrence of the search box's text; false (after a beep) when none.
    bool Zoeken();
    void VorigScherm();
    void VolgendScherm();
    // The selected text, or the text of the page on screen when none is
    // selected (only in the text selection mode).
    void KopieerTekst();
    // The text the mouse selected on the page (empty when none).
    const QString& GeselecteerdeTekst() const { return m_selectieTekst; }
    // Where the page (0-based) lies in the viewer's viewport, in pixels, and
    // the pixels per PDF point.
    QRectF PaginaVlak(int pagina) const;
    qreal Schaal() const;
    void Printen();
    const TPaginaHistorie& Historie() const { return m_historie; }
    const QString& GeladenBestand() const { return m_geladen; }

    QLabel* pTitle = nullptr;
    QToolButton *bZoomMin = nullptr, *bZoomNormal = nullptr, *bZoomPlus = nullptr, *sbAfdrukken = nullptr,
                *sbTextSelect = nullptr, *sbScroll = nullptr, *sbBefore = nullptr, *sbNext = nullptr, *sbZoeken = nullptr;
    QLineEdit* edZoeken = nullptr;
    QTreeView* TreeView1 = nullptr;
    QPdfView* Viewer = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    QLabel* Paneel2 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* miKopie = nullptr;

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    void PaginaGewijzigd();
    // A mouse drag over a page in the text selection mode selects the text
    // between its start and the mouse, on the page where it started.
    void Selecteer(const QPointF& plek, bool begin);
    void WisSelectie();
    void TekenSelectie(QPainter& p) const;
    void BouwInhoud();
    void ZetMuismodus(bool tekstSelecteren);
    void ZetBoomLetter(int punten);

    QString m_sleutel, m_bestemming, m_titel, m_databestand, m_geladen;
    int m_zoom = 100;
    bool m_vullen = true;
    bool m_zoekend = false;
    QString m_laatsteZoek;
    int m_zoekPagina = 0;
    qsizetype m_zoekPlek = -1;
    TPaginaHistorie m_historie;
    QPdfDocument* m_document = nullptr;
    QPdfBookmarkModel* m_inhoud = nullptr;
    QIdentityProxyModel* m_inhoudTitels = nullptr;
    QBuffer* m_buffer = nullptr;
    QWidget* m_selectieLaag = nullptr;
    int m_selectiePagina = -1;
    QPointF m_selectieBegin;
    QString m_selectieTekst;
    QList<QPolygonF> m_selectieVlakken;
};

// The reader window of the program (made on first use and kept).
TPDFReaderDlg& PdfLezer();
