/*
 * Shows an almanac PDF with a contents tree, search, page history, zoom, text selection and
 * printing. ToonDocument finds the data file through the settings, and LaadEnToon decodes it into
 * memory, loads it and goes to the destination. The tree, the search, the history buttons and
 * destinations all jump through GaNaarPagina, and the page change ends in PaginaGewijzigd, which
 * updates history and buttons. Two flags guard this path: m_vullen silences the tree during
 * loading, and m_zoekend keeps the search position during its own jump. Page numbers here count
 * from 1, those of Qt Pdf from 0.
 */
#include "print/pdfreaderdialog.h"

#include "foundation/errormessage.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QMenu>
#include <QPainter>
#include <QPdfBookmarkModel>
#include <QPdfDocument>
#include <QPdfPageNavigator>
#include <QPdfSelection>
#include <QPdfView>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollBar>
#include <QTransform>
#include <QShortcut>
#include <QSplitter>
#include <QStatusBar>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace {

// An empty hint makes the button's text its tooltip as well. `ouder` owns the button; the layout
// only places it.
QToolButton* Knop(QWidget* ouder, QBoxLayout* laag, const QString& tekst, const QString& hint = QString())
{
    auto* k = new QToolButton(ouder);
    k->setText(tekst);
    k->setToolTip(hint.isEmpty() ? tekst : hint);
    laag->addWidget(k);
    return k;
}

// A transparent layer over the viewer's pages that draws the selected text.
class TSelectieLaag : public QWidget {
public:
    TSelectieLaag(QWidget* ouder, std::function<void(QPainter&)> teken) : QWidget(ouder), m_teken(std::move(teken))
    {
        // Mouse events must pass through to the viewport below, where eventFilter turns them into
        // a selection.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        // Without a background of its own the layer leaves the pages visible.
        setAttribute(Qt::WA_NoSystemBackground);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        m_teken(p);
    }

private:
    std::function<void(QPainter&)> m_teken;
};

// The contents tree shows each outline title cleaned: control characters
// as blanks, the en dash as "-", no blanks around it. A destination given
// as a title is looked up in these cleaned titles too.
class TSchoneTitels : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex& index, int role) const override
    {
        const QVariant waarde = QIdentityProxyModel::data(index, role);
        // Only the display text is cleaned; the page role passes unchanged, so a jump can read its
        // page straight from an index of this model.
        return role == Qt::DisplayRole ? QVariant(SchoonTitel(waarde.toString())) : waarde;
    }
    // The identity proxy would search the source's own titles.
    QModelIndexList match(const QModelIndex& start, int role, const QVariant& waarde, int hits,
                          Qt::MatchFlags vlaggen) const override
    {
        // The general search reads the titles through data() above and so compares the cleaned
        // ones.
        return QAbstractItemModel::match(start, role, waarde, hits, vlaggen);
    }
};

}  // namespace

TPDFReaderDlg::TPDFReaderDlg(QWidget* eigenaar) : QDialog(eigenaar)
{
    resize(1000, 700);
    auto* laag = new QVBoxLayout(this);
    pTitle = new QLabel(QStringLiteral("Vexilor IB Almanak 20xx"), this);
    pTitle->setAutoFillBackground(true);
    pTitle->setContentsMargins(8, 4, 8, 4);
    laag->addWidget(pTitle);
    auto* knoppen = new QHBoxLayout;
    bZoomMin = Knop(this, knoppen, QStringLiteral("Uitzoomen"));
    bZoomNormal = Knop(this, knoppen, QStringLiteral("Normaal"));
    bZoomPlus = Knop(this, knoppen, QStringLiteral("Inzoomen"));
    sbAfdrukken = Knop(this, knoppen, QStringLiteral("Printen"));
    sbTextSelect = Knop(this, knoppen, QStringLiteral("Teksten selecteren (Ctrl+T)"));
    sbScroll = Knop(this, knoppen, QStringLiteral("Pagina scrollen (Ctrl+H)"));
    sbBefore = Knop(this, knoppen, QStringLiteral("Vorig scherm"));
    sbNext = Knop(this, knoppen, QStringLiteral("Volgend scherm"));
    // There is no button group: ZetMuismodus sets both buttons itself, so that one stays down even
    // when it is clicked again.
    for (QToolButton* k : {sbTextSelect, sbScroll}) k->setCheckable(true);
    knoppen->addStretch();
    laag->addLayout(knoppen);

    auto* splitser = new QSplitter(this);
    auto* links = new QWidget(splitser);
    auto* linksLaag = new QVBoxLayout(links);
    auto* zoekLaag = new QHBoxLayout;
    edZoeken = new QLineEdit(links);
    zoekLaag->addWidget(edZoeken, 1);
    sbZoeken = Knop(links, zoekLaag, QStringLiteral("Zoeken"), QStringLiteral("Het volgende voorkomen van de tekst zoeken "));
    linksLaag->addLayout(zoekLaag);
    TreeView1 = new QTreeView(links);
    TreeView1->header()->hide();
    TreeView1->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* groter = new QAction(QStringLiteral("Grotere letter "), TreeView1);
    auto* kleiner = new QAction(QStringLiteral("Kleinere letter"), TreeView1);
    TreeView1->addAction(groter);
    TreeView1->addAction(kleiner);
    linksLaag->addWidget(TreeView1, 1);
    Viewer = new QPdfView(splitser);
    // PaginaVlak counts on this mode, with the pages below each other.
    Viewer->setPageMode(QPdfView::PageMode::MultiPage);
    // The factor given by ZetZoom only takes effect in custom zoom mode.
    Viewer->setZoomMode(QPdfView::ZoomMode::Custom);
    Viewer->setContextMenuPolicy(Qt::CustomContextMenu);
    splitser->addWidget(links);
    splitser->addWidget(Viewer);
    splitser->setStretchFactor(1, 1);
    laag->addWidget(splitser, 1);
    StatusBar1 = new QStatusBar(this);
    Paneel2 = new QLabel(StatusBar1);
    StatusBar1->addWidget(new QLabel(StatusBar1));
    StatusBar1->addWidget(Paneel2, 1);
    laag->addWidget(StatusBar1);

    PopupMenu1 = new QMenu(this);
    miKopie = PopupMenu1->addAction(QStringLiteral("Kopie teksten"), this, [this] { KopieerTekst(); });
    PopupMenu1->addAction(QStringLiteral("Pagina scrollen"), this, [this] { ZetMuismodus(false); });
    PopupMenu1->addAction(QStringLiteral("Teksten selecteren"), this, [this] { ZetMuismodus(true); });

    m_document = new QPdfDocument(this);
    m_inhoud = new QPdfBookmarkModel(this);
    m_inhoud->setDocument(m_document);
    m_inhoudTitels = new TSchoneTitels(this);
    m_inhoudTitels->setSourceModel(m_inhoud);
    // setModel gives the tree a new selection model, so it must come before the connection to
    // currentChanged below.
    TreeView1->setModel(m_inhoudTitels);
    Viewer->setDocument(m_document);

    connect(bZoomMin, &QToolButton::clicked, this, [this] { ZetZoom(ZoomUit(m_zoom)); });
    connect(bZoomPlus, &QToolButton::clicked, this, [this] { ZetZoom(ZoomIn(m_zoom)); });
    connect(bZoomNormal, &QToolButton::clicked, this, [this] { ZetZoom(100); });
    connect(sbAfdrukken, &QToolButton::clicked, this, [this] { Printen(); });
    connect(sbTextSelect, &QToolButton::clicked, this, [this] { ZetMuismodus(true); });
    connect(sbScroll, &QToolButton::clicked, this, [this] { ZetMuismodus(false); });
    connect(sbBefore, &QToolButton::clicked, this, [this] { VorigScherm(); });
    connect(sbNext, &QToolButton::clicked, this, [this] { VolgendScherm(); });
    connect(sbZoeken, &QToolButton::clicked, this, [this] { Zoeken(); });
    connect(edZoeken, &QLineEdit::returnPressed, this, [this] { Zoeken(); });
    connect(groter, &QAction::triggered, this, [this] { ZetBoomLetter(GrotereLetter(TreeView1->font().pointSize())); });
    connect(kleiner, &QAction::triggered, this, [this] { ZetBoomLetter(KleinereLetter(TreeView1->font().pointSize())); });
    connect(Viewer->pageNavigator(), &QPdfPageNavigator::currentPageChanged, this, [this] { PaginaGewijzigd(); });
    connect(Viewer, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        // Available without a selection too, because KopieerTekst then takes the whole page.
        miKopie->setEnabled(sbTextSelect->isChecked() && m_document->pageCount() > 0);
        PopupMenu1->popup(Viewer->mapToGlobal(p));
    });
    connect(TreeView1->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& i) {
        // While a document loads, the tree's current entry can change without a click, and that
        // must not cause a jump.
        if (m_vullen || !i.isValid()) return;
        GaNaarPagina(i.data(static_cast<int>(QPdfBookmarkModel::Role::Page)).toInt() + 1);
    });
    const std::pair<QKeyCombination, std::function<void()>> toetsen[] = {
        {Qt::CTRL | Qt::Key_C, [this] { KopieerTekst(); }},
        {Qt::CTRL | Qt::Key_G, [this] { ZetBoomLetter(GrotereLetter(TreeView1->font().pointSize())); }},
        {Qt::CTRL | Qt::Key_H, [this] { ZetMuismodus(false); }},
        {Qt::CTRL | Qt::Key_K, [this] { ZetBoomLetter(KleinereLetter(TreeView1->font().pointSize())); }},
        {Qt::CTRL | Qt::Key_T, [this] { ZetMuismodus(true); }},
    };
    for (const auto& [toets, actie] : toetsen) connect(new QShortcut(QKeySequence(toets), this), &QShortcut::activated, this, actie);
    m_selectieLaag = new TSelectieLaag(Viewer->viewport(), [this](QPainter& p) { TekenSelectie(p); });
    m_selectieLaag->resize(Viewer->viewport()->size());
    // Installed after the layer exists, since the filter resizes it along with the viewport.
    Viewer->viewport()->installEventFilter(this);
    // The selection is drawn relative to the scroll position, so each scroll needs a repaint of
    // the layer.
    for (QScrollBar* balk : {Viewer->horizontalScrollBar(), Viewer->verticalScrollBar()})
        connect(balk, &QScrollBar::valueChanged, m_selectieLaag, qOverload<>(&QWidget::update));
    ZetMuismodus(false);
    sbBefore->setEnabled(false);
    sbNext->setEnabled(false);
}

TPDFReaderDlg::~TPDFReaderDlg() = default;

// Answers false only when the settings cannot be read for this key. A data file that fails to load
// still leaves the window shown and the answer true.
bool TPDFReaderDlg::ToonDocument(const QString& sleutel, const QString& bestemming)
{
    m_sleutel = sleutel;
    m_bestemming = bestemming;
    if (!LeesDocumentInstellingen(sleutel, m_titel, m_databestand)) return false;
    m_vullen = true;
    const QString titel = m_titel.trimmed().isEmpty() ? QStringLiteral("Vexilor Almanak") : m_titel;
    setWindowTitle(titel);
    pTitle->setText(titel);
    // The title runs from the button panel's colour on the left to the
    // almanac's own colour on the right.
    QPalette kleur = pTitle->palette();
    QLinearGradient verloop(0, 0, 1, 0);
    // Coordinates run from 0 to 1 over the label itself, so the gradient follows its width.
    verloop.setCoordinateMode(QGradient::ObjectMode);
    verloop.setColorAt(0, palette().color(QPalette::Button));
    // The almanac's colour is reached halfway and kept from there on.
    verloop.setColorAt(0.5, TitelKleur(sleutel));
    verloop.setColorAt(1, TitelKleur(sleutel));
    kleur.setBrush(QPalette::Window, verloop);
    pTitle->setPalette(kleur);
    // A window that is already open keeps the reader's zoom when another document is shown in it.
    if (!isVisible()) ZetZoom(100);
    LaadEnToon(m_databestand, bestemming);
    m_vullen = false;
    show();
    QApplication::processEvents();
    raise();
    activateWindow();
    return true;
}

// Opens a file by its path, without the almanac settings, at page 1. The file may be in either
// stored form.
bool TPDFReaderDlg::LaadBestand(const QString& pdf, const QString& titel)
{
    setWindowTitle(titel);
    pTitle->setText(titel);
    ZetZoom(100);
    return LaadEnToon(pdf, QStringLiteral("1"));
}

bool TPDFReaderDlg::LaadEnToon(const QString& databestand, const QString& bestemming)
{
    // The same file again only jumps, which keeps history and search position. The status test is
    // needed after a failed load: m_geladen then still names the former file although the document
    // is closed.
    if (databestand != m_geladen || m_document->status() != QPdfDocument::Status::Ready) {
        QFile f(databestand);
        if (!f.exists()) {
            ToonMelding(QStringLiteral("Kan bestand ") + databestand + QStringLiteral(" niet vinden"), TMsgDlgType::mtWarning,
                        mb::OK, 0);
            return false;
        }
        if (!f.open(QIODevice::ReadOnly)) return false;
        // The document keeps reading from this buffer, so it has to live as long as the document
        // is loaded.
        auto* buffer = new QBuffer(this);
        buffer->setData(LeesGecodeerdBestand(f.readAll()));
        buffer->open(QIODevice::ReadOnly);
        // ToonDocument has already set the flag and needs it on until it is done, so the old value
        // is put back instead of false.
        const bool was = m_vullen;
        m_vullen = true;
        m_document->load(buffer);
        if (m_document->status() != QPdfDocument::Status::Ready) {
            // Closed first, so that the document no longer refers to the buffer when it is
            // deleted.
            m_document->close();
            delete buffer;
            m_vullen = was;
            ToonMelding(QStringLiteral("Kan bestand ") + databestand + QStringLiteral(" niet lezen"), TMsgDlgType::mtWarning,
                        mb::OK, 0);
            return false;
        }
        // The former buffer can go only now, when the document has moved to the new one.
        delete m_buffer;
        m_buffer = buffer;
        WisSelectie();
        BouwInhoud();
        m_geladen = databestand;
        // Cleared after the load, so that page changes reported during loading do not stay in the
        // history either.
        m_historie.Wis();
        m_laatsteZoek.clear();
        m_vullen = was;
    }
    GaNaarBestemming(bestemming);
    return true;
}

void TPDFReaderDlg::BouwInhoud()
{
    TreeView1->setUpdatesEnabled(false);
    // Opens the top level only; updates are off meanwhile, so the tree is painted once.
    TreeView1->expandToDepth(0);
    TreeView1->setUpdatesEnabled(true);
}

// Tries a page number, then a contents title, then text. A title must match as a whole, ignoring
// case, at any depth of the tree. "12" is taken as page 12 even when a title reads "12", and an
// empty destination leaves the page as it is.
void TPDFReaderDlg::GaNaarBestemming(const QString& bestemming)
{
    const QString doel = bestemming.trimmed();
    if (doel.isEmpty()) return;
    bool getal = false;
    const int pagina = doel.toInt(&getal);
    if (getal) {
        GaNaarPagina(pagina);
        return;
    }
    // Qt Pdf cannot look up named destinations: a destination is taken as
    // the title of a contents entry, or else as text in the document.
    QModelIndexList rijen = m_inhoudTitels->match(m_inhoudTitels->index(0, 0), Qt::DisplayRole, doel, 1,
                                                  Qt::MatchFixedString | Qt::MatchRecursive);
    if (!rijen.isEmpty()) {
        GaNaarPagina(rijen.first().data(static_cast<int>(QPdfBookmarkModel::Role::Page)).toInt() + 1);
        return;
    }
    // The first page containing the text wins; when none does, the page stays.
    for (int p = 0; p < m_document->pageCount(); ++p)
        if (m_document->getAllText(p).text().contains(doel, Qt::CaseInsensitive)) {
            GaNaarPagina(p + 1);
            return;
        }
}

int TPDFReaderDlg::Pagina() const { return Viewer->pageNavigator()->currentPage() + 1; }

void TPDFReaderDlg::GaNaarPagina(int pagina)
{
    // Callers may pass any number: one out of range is ignored, and without a document every
    // number is.
    if (pagina < 1 || pagina > m_document->pageCount()) return;
    // Vorige at the start of the list answers the page already shown. Without this call Navigeren
    // would stay on, and the next real page change would be taken for a history step.
    if (pagina == Pagina()) {
        PaginaGewijzigd();  // no change reported: the history still notes the step
        return;
    }
    // The navigator's own zoom is handed back to it, so that a jump does not change the zoom.
    Viewer->pageNavigator()->jump(pagina - 1, QPointF(), Viewer->pageNavigator()->currentZoom());
}

void TPDFReaderDlg::PaginaGewijzigd()
{
    // Turning a page forgets the last search, so the next one starts at the first page again. The
    // jump made by Zoeken itself runs with m_zoekend on and keeps its place.
    if (!m_zoekend) m_laatsteZoek.clear();
    m_historie.PaginaGewijzigd(Pagina());
    sbBefore->setEnabled(m_historie.VorigeAan);
    sbNext->setEnabled(m_historie.VolgendeAan);
    StatusBar1->findChildren<QLabel*>().first()->setText(QString::number(Pagina()) + QLatin1Char('/') +
                                                         QString::number(m_document->pageCount()));
}

void TPDFReaderDlg::VorigScherm()
{
    // The history is moved before the jump, so that the page change it causes counts as a step
    // within the list. An empty history answers -1, and nothing happens.
    const int p = m_historie.Vorige();
    if (p > 0) GaNaarPagina(p);
}

void TPDFReaderDlg::VolgendScherm()
{
    const int p = m_historie.Volgende();
    if (p > 0) GaNaarPagina(p);
}

// Takes a percentage: 150 becomes factor 1.5. Each zoom also returns to scrolling, which clears
// the selection.
void TPDFReaderDlg::ZetZoom(int zoom)
{
    m_zoom = zoom;
    Viewer->setZoomFactor(zoom / 100.0);
    ZetMuismodus(false);
}

// The mode is kept in the buttons alone: eventFilter and KopieerTekst read the checked state of
// sbTextSelect.
void TPDFReaderDlg::ZetMuismodus(bool tekstSelecteren)
{
    sbTextSelect->setChecked(tekstSelecteren);
    sbScroll->setChecked(!tekstSelecteren);
    if (!tekstSelecteren) WisSelectie();
    Viewer->viewport()->setCursor(tekstSelecteren ? Qt::IBeamCursor : Qt::OpenHandCursor);
}

void TPDFReaderDlg::ZetBoomLetter(int punten)
{
    QFont f = TreeView1->font();
    f.setPointSize(punten);
    TreeView1->setFont(f);
}

// Each call goes on after the last hit: found on page index 3 at place 40, the same text is next
// sought there from 41, then on index 4 from 0. After the last page it does not start over but
// beeps, and the position stays at the last hit.
bool TPDFReaderDlg::Zoeken()
{
    const QString tekst = edZoeken->text().trimmed();
    edZoeken->setText(tekst);
    if (tekst.isEmpty() || m_document->pageCount() == 0) return false;
    m_zoekend = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Compared with case, unlike the search itself, so "Auto" after "auto" starts again at the
    // first page.
    if (tekst != m_laatsteZoek) {
        m_laatsteZoek = tekst;
        m_zoekPagina = 0;
        // One before the start, so that the + 1 below begins at place 0.
        m_zoekPlek = -1;
    }
    bool gevonden = false;
    for (int p = m_zoekPagina; p < m_document->pageCount() && !gevonden; ++p) {
        const QString pagina = m_document->getAllText(p).text();
        const qsizetype plek = pagina.indexOf(tekst, p == m_zoekPagina ? m_zoekPlek + 1 : 0, Qt::CaseInsensitive);
        if (plek >= 0) {
            m_zoekPagina = p;
            m_zoekPlek = plek;
            // Must run while m_zoekend is on, or the page change would wipe the position just
            // stored.
            GaNaarPagina(p + 1);
            gevonden = true;
        }
    }
    QApplication::restoreOverrideCursor();
    m_zoekend = false;
    if (!gevonden) QApplication::beep();
    return gevonden;
}

void TPDFReaderDlg::KopieerTekst()
{
    // Tested again here because Ctrl+C arrives without passing the menu item.
    if (!sbTextSelect->isChecked() || m_document->pageCount() == 0) return;
    const QString tekst =
        !m_selectieTekst.isEmpty() ? m_selectieTekst : m_document->getAllText(Pagina() - 1).text();
    if (!tekst.isEmpty()) QApplication::clipboard()->setText(TekstMetBronvermelding(tekst, m_sleutel));
}

qreal TPDFReaderDlg::Schaal() const
{
    // The viewer draws a point of the page at the screen's resolution times its zoom.
    const QScreen* scherm = QGuiApplication::primaryScreen();
    // At 96 dots per inch and zoom 100 this is 96 / 72 = 1.33 pixels a point, so a page 595 points
    // wide takes 793 pixels.
    return (scherm ? scherm->logicalDotsPerInch() / 72.0 : 96.0 / 72.0) * Viewer->zoomFactor();
}

// Answers the rectangle of a page, counted from 0, in viewport pixels; a page that does not exist
// gives an empty one. Selecting and drawing both rely on it, so it must agree with how the viewer
// places its pages.
QRectF TPDFReaderDlg::PaginaVlak(int pagina) const
{
    // The viewer's layout: the pages below each other, each centred in the
    // widest page or the viewport, within the document margins.
    const int aantal = m_document->pageCount();
    if (pagina < 0 || pagina >= aantal) return QRectF();
    const qreal schaal = Schaal();
    // Rounded to whole pixels for each page before the heights are added up.
    const auto maat = [this, schaal](int p) { return (m_document->pagePointSize(p) * schaal).toSize(); };
    const QMargins marge = Viewer->documentMargins();
    int breedste = 0;
    for (int p = 0; p < aantal; ++p) breedste = std::max(breedste, maat(p).width());
    int y = marge.top();
    for (int p = 0; p < pagina; ++p) y += maat(p).height() + Viewer->pageSpacing();
    const QSize deze = maat(pagina);
    // With a widest page of 800, margins of 6 and a viewport of 1000, the room is 1000, and a page
    // of 600 starts at (1000 - 600) / 2 = 200.
    const int x = (std::max(breedste + marge.left() + marge.right(), Viewer->viewport()->width()) - deze.width()) / 2;
    // Subtracting the scroll values makes a page above the visible part start at a negative y.
    return QRectF(QPointF(x - Viewer->horizontalScrollBar()->value(), y - Viewer->verticalScrollBar()->value()), deze);
}

bool TPDFReaderDlg::eventFilter(QObject* object, QEvent* event)
{
    if (object != Viewer->viewport()) return QDialog::eventFilter(object, event);
    // Done before the mode is tested, so that the layer follows the viewport while scrolling is on
    // as well.
    if (event->type() == QEvent::Resize) m_selectieLaag->resize(Viewer->viewport()->size());
    if (!sbTextSelect->isChecked()) return QDialog::eventFilter(object, event);
    auto* muis = dynamic_cast<QMouseEvent*>(event);
    if (!muis) return QDialog::eventFilter(object, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (muis->button() != Qt::LeftButton) break;
        Selecteer(muis->position(), true);
        return true;
    case QEvent::MouseMove:
        if (!(muis->buttons() & Qt::LeftButton)) break;
        Selecteer(muis->position(), false);
        return true;
    case QEvent::MouseButtonRelease:
        // The press was kept from the viewer, so the release is too.
        if (muis->button() == Qt::LeftButton) return true;
        break;
    default: break;
    }
    return QDialog::eventFilter(object, event);
}

// A press fixes the page and the starting point; each move then selects again from that point to
// the mouse. A press outside the pages leaves m_selectiePagina at -1, and the moves after it do
// nothing.
void TPDFReaderDlg::Selecteer(const QPointF& plek, bool begin)
{
    if (begin) {
        WisSelectie();
        for (int p = 0; p < m_document->pageCount(); ++p) {
            const QRectF vlak = PaginaVlak(p);
            if (!vlak.contains(plek)) continue;
            m_selectiePagina = p;
            // Kept in points of the page, so scrolling during the drag does not shift the start.
            // 150 pixels into the page at a scale of 1.5 is point 100.
            m_selectieBegin = (plek - vlak.topLeft()) / Schaal();
        }
        return;
    }
    if (m_selectiePagina < 0) return;
    const QRectF vlak = PaginaVlak(m_selectiePagina);
    // Dragging past the page selects up to its edge; a selection stays within one page.
    const QPointF binnen(std::clamp(plek.x(), vlak.left(), vlak.right()), std::clamp(plek.y(), vlak.top(), vlak.bottom()));
    const QPdfSelection selectie =
        m_document->getSelection(m_selectiePagina, m_selectieBegin, (binnen - vlak.topLeft()) / Schaal());
    m_selectieTekst = selectie.isValid() ? selectie.text() : QString();
    m_selectieVlakken = selectie.isValid() ? selectie.bounds() : QList<QPolygonF>();
    miKopie->setEnabled(!m_selectieTekst.isEmpty());
    m_selectieLaag->update();
}

void TPDFReaderDlg::WisSelectie()
{
    // Page -1 means no selection. m_selectieBegin keeps its old value, which is not read until a
    // press sets a page again.
    m_selectiePagina = -1;
    m_selectieTekst.clear();
    m_selectieVlakken.clear();
    if (m_selectieLaag) m_selectieLaag->update();
}

void TPDFReaderDlg::TekenSelectie(QPainter& p) const
{
    if (m_selectiePagina < 0 || m_selectieVlakken.isEmpty()) return;
    const QRectF vlak = PaginaVlak(m_selectiePagina);
    QTransform naarScherm;
    // Points are scaled first and moved afterwards, although the calls stand the other way round:
    // point (100, 40) at scale 1.5 on a page at (200, 10) lands on (350, 70).
    naarScherm.translate(vlak.left(), vlak.top());
    naarScherm.scale(Schaal(), Schaal());
    QColor kleur = palette().color(QPalette::Highlight);
    // Partly transparent, so that the selected text stays readable.
    kleur.setAlpha(90);
    p.setPen(Qt::NoPen);
    p.setBrush(kleur);
    for (const QPolygonF& v : m_selectieVlakken) p.drawPolygon(naarScherm.map(v));
}

void TPDFReaderDlg::Printen()
{
    if (m_document->pageCount() == 0) return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(m_titel);
    QPrintDialog dialoog(&printer, this);
    if (dialoog.exec() != QDialog::Accepted) return;
    QPainter p;
    if (!p.begin(&printer)) return;
    const int aantal = m_document->pageCount();
    for (int i = 0; i < aantal; ++i) {
        Paneel2->setText(QString::asprintf("Printing %d of %d", i + 1, aantal));
        // Lets the status bar show the progress while this loop keeps the program busy.
        QApplication::processEvents();
        // Asked for before each page but the first, so that no blank sheet comes out at the end.
        if (i > 0) printer.newPage();
        const QRect vlak = p.viewport();
        // The largest size that fits with the page's proportions kept: 595 x 842 points on an area
        // of 4760 x 6400 becomes about 4523 x 6400.
        const QSizeF maat = m_document->pagePointSize(i).scaled(vlak.size(), Qt::KeepAspectRatio);
        p.drawImage(QPointF(0, 0), m_document->render(i, maat.toSize()));
    }
    p.end();
    Paneel2->clear();
}

// One reader window serves all callers. Its owner is the window active at the first call; when
// that owner is destroyed the reader goes with it, the QPointer becomes null and the next call
// makes a new one.
TPDFReaderDlg& PdfLezer()
{
    static QPointer<TPDFReaderDlg> venster;
    if (!venster) venster = new TPDFReaderDlg(QApplication::activeWindow());
    return *venster;
}
