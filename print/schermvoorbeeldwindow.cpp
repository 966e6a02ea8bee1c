/*
 * Runs the preview dialog around a TSchermVoorbeeld, which owns the page and document position
 * while the window keeps only its widgets and the m_gevuld flag. The first showing fills the lists
 * and starts the preview; after that a button, key or scroll step calls m_voorbeeld, and ToonBeeld
 * then copies the engine's picture into pImage and updates the controls. Page sizes travel the
 * other way, through the paginaGrootte callback in the shared AfdrukStaat(), which the constructor
 * sets and the destructor clears. Printing and saving as PDF go through the same m_voorbeeld and
 * end with ToonBeeld as well.
 */
#include "print/schermvoorbeeldwindow.h"

#include "foundation/errormessage.h"
#include "print/afdrukuitvoer.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {

// The hint is stored twice: as the tooltip, and as the property "hint", from which ZetActief
// restores it after having cleared the tooltip of a disabled button.
QToolButton* Knop(QWidget* ouder, const QString& tekst, const QString& hint)
{
    auto* k = new QToolButton(ouder);
    k->setText(tekst);
    k->setToolTip(hint);
    k->setProperty("hint", hint);
    k->setAutoRaise(true);
    k->setMinimumWidth(32);
    return k;
}

// A button shows its hint only while it can be used.
void ZetActief(QToolButton* knop, bool actief)
{
    knop->setEnabled(actief);
    knop->setToolTip(actief ? knop->property("hint").toString() : QString());
}

}  // namespace

TfrmSchermPrtStrList::TfrmSchermPrtStrList(QWidget* eigenaar) : QDialog(eigenaar)
{
    setObjectName(QStringLiteral("frmSchermPrtStrList"));
    setWindowTitle(QStringLiteral("Afdrukvoorbeeld op het scherm"));

    scrollBox = new QScrollArea(this);
    scrollBox->setBackgroundRole(QPalette::Dark);
    // Made without a parent because setWidget below hands it to the scroll area, which then owns
    // and deletes it together with pImage.
    pBackGround = new QWidget;
    pBackGround->setObjectName(QStringLiteral("pBackGround"));
    pImage = new QLabel(pBackGround);
    pImage->setObjectName(QStringLiteral("pImage"));
    scrollBox->setWidget(pBackGround);
    // The scroll area must not stretch pBackGround: it keeps the fixed size set by the
    // paginaGrootte callback, so that scroll bars appear once the page is larger than the view.
    scrollBox->setWidgetResizable(false);

    pOnder = new QWidget(this);
    pOnder->setObjectName(QStringLiteral("pOnder"));
    pOnder->setAutoFillBackground(true);
    auto* onder = new QHBoxLayout(pOnder);
    btnPrinten = new QPushButton(QStringLiteral("&Afdrukken"), pOnder);
    btnPrinten->setToolTip(QStringLiteral("Afdrukken van het huidig document"));
    btnPdf = new QPushButton(QStringLiteral("&Pdf-bestand"), pOnder);
    btnPdf->setToolTip(QStringLiteral("Huidig document als Pdf-bestand opslaan"));
    onder->addWidget(btnPrinten);
    onder->addWidget(btnPdf);

    pBladeren = new QWidget(pOnder);
    auto* bladeren = new QHBoxLayout(pBladeren);
    bladeren->setContentsMargins(0, 0, 0, 0);
    spbVorigFormulier = Knop(pBladeren, QStringLiteral("<<"), QStringLiteral("Vorig document (Ctrl Pg Up)"));
    spbVorigePag = Knop(pBladeren, QStringLiteral("<"), QStringLiteral("Vorige pagina (Pg Up)"));
    spbVolgendePag = Knop(pBladeren, QStringLiteral(">"), QStringLiteral("Volgende pagina (Pg Dn)"));
    spbVolgendFormulier = Knop(pBladeren, QStringLiteral(">>"), QStringLiteral("Volgend document (Ctrl Pg Dn)"));
    for (QToolButton* k : {spbVorigFormulier, spbVorigePag, spbVolgendePag, spbVolgendFormulier}) bladeren->addWidget(k);
    onder->addWidget(pBladeren);

    pnlNummering = new QWidget(pOnder);
    auto* nummering = new QHBoxLayout(pnlNummering);
    nummering->setContentsMargins(6, 0, 6, 0);
    // Appends a label to the numbering bar, so the order of the calls below is the order on the
    // screen. Labels made with an empty text get their number from WerkControlsBij.
    auto label = [&](const QString& tekst) {
        auto* l = new QLabel(tekst, pnlNummering);
        nummering->addWidget(l);
        return l;
    };
    label(QStringLiteral("Huidige pagina:"));
    LHuidigNum = label(QString());
    label(QStringLiteral("Laatste pagina:"));
    LLaatsteNum = label(QString());
    lblHuidigBil = label(QStringLiteral("Huidig document:"));
    LHuidigBil = label(QString());
    lblLaatsteBil = label(QStringLiteral("Laatste document:"));
    LLaatsteBil = label(QString());
    onder->addWidget(pnlNummering);

    spbSchaal100 = Knop(pOnder, QStringLiteral("100%"), QStringLiteral("Originele grootte"));
    spbVergroten = Knop(pOnder, QStringLiteral("+"), QStringLiteral("Vergroten"));
    spbVerkleinen = Knop(pOnder, QStringLiteral("-"), QStringLiteral("Verkleinen"));
    onder->addWidget(spbSchaal100);
    onder->addWidget(spbVergroten);
    onder->addWidget(spbVerkleinen);
    onder->addStretch();
    bbSluiten = new QPushButton(QStringLiteral("&Sluiten"), pOnder);
    onder->addWidget(bbSluiten);

    auto* hoofd = new QVBoxLayout(this);
    hoofd->setContentsMargins(0, 0, 0, 0);
    hoofd->setSpacing(0);
    hoofd->addWidget(scrollBox, 1);
    hoofd->addWidget(pOnder);

    // A push button in a dialog is auto-default unless told otherwise, and Enter could then start
    // a print or close the window.
    for (QPushButton* k : {btnPrinten, btnPdf, bbSluiten}) k->setAutoDefault(false);
    // No child may take the keyboard focus: a focused button would use the space bar itself and
    // the scroll area the arrow keys. With the focus on the dialog these keys reach keyPressEvent.
    // A control added to the bar needs the same policy.
    for (QWidget* w : std::initializer_list<QWidget*>{btnPrinten, btnPdf, spbVorigFormulier, spbVorigePag, spbVolgendePag,
                                                       spbVolgendFormulier, bbSluiten, spbSchaal100, spbVergroten,
                                                       spbVerkleinen, scrollBox})
        w->setFocusPolicy(Qt::NoFocus);
    setFocusPolicy(Qt::StrongFocus);

    connect(spbVorigePag, &QToolButton::clicked, this, [this] { Navigeer(&TSchermVoorbeeld::VorigePagina); });
    connect(spbVolgendePag, &QToolButton::clicked, this, [this] { Navigeer(&TSchermVoorbeeld::VolgendePagina); });
    connect(spbVorigFormulier, &QToolButton::clicked, this, [this] { Navigeer(&TSchermVoorbeeld::VorigDocument); });
    connect(spbVolgendFormulier, &QToolButton::clicked, this, [this] { Navigeer(&TSchermVoorbeeld::VolgendDocument); });
    // Zoom takes an argument and so does not fit the pointer type of Navigeer; the three zoom
    // handlers therefore refresh the window themselves.
    connect(spbSchaal100, &QToolButton::clicked, this, [this] {
        m_voorbeeld.Zoom(0);
        ToonBeeld();
    });
    connect(spbVergroten, &QToolButton::clicked, this, [this] {
        m_voorbeeld.Zoom(1.1);
        ToonBeeld();
    });
    connect(spbVerkleinen, &QToolButton::clicked, this, [this] {
        m_voorbeeld.Zoom(0.9);
        ToonBeeld();
    });
    connect(btnPrinten, &QPushButton::clicked, this, &TfrmSchermPrtStrList::DrukDocumentAf);
    connect(btnPdf, &QPushButton::clicked, this, &TfrmSchermPrtStrList::NaarPdf);
    connect(bbSluiten, &QPushButton::clicked, this, &QDialog::close);

    // The screen output tells the window the size of the page it draws.
    AfdrukStaat().Meldingen.paginaGrootte = [this](int w, int h) {
        // Leaves a border of 10 pixels around the page: a page of 800 x 1100 gives a background of
        // 820 x 1120 with the picture at (10, 10).
        pBackGround->setFixedSize(w + 20, h + 20);
        pImage->setGeometry(10, 10, w, h);
    };
}

// The callback holds this window's pointer while AfdrukStaat() lives on, so it has to go with the
// window; a later page size would otherwise be sent to a deleted object.
TfrmSchermPrtStrList::~TfrmSchermPrtStrList() { AfdrukStaat().Meldingen.paginaGrootte = nullptr; }

void TfrmSchermPrtStrList::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Filling happens once per window object. The flag is set before Vullen, so a show event that
    // arrives while the jobs run does not fill the lists a second time.
    if (m_gevuld) return;
    m_gevuld = true;
    Vullen();
}

void TfrmSchermPrtStrList::Vullen()
{
    btnPdf->setVisible(KanPdfPrinten());
    TAfdrukStaat& s = AfdrukStaat();
    // The output kind must be set before VulPaginas, because the subclass's jobs print to whatever
    // output is selected. Start comes after it, since it counts the pages in the filled lists.
    s.UitvoerSoort = TUitvoerSoort::Scherm;
    s.GetoondePagina = 1;
    VulPaginas();
    m_voorbeeld.ZetOrientatie();
    if (!m_voorbeeld.Start()) {
        ToonMelding(QStringLiteral("Er zijn geen gegevens om te tonen"), TMsgDlgType::mtInformation, mb::OK, 0);
        // This still runs inside showEvent, so the closing is postponed until control is back in
        // the event loop. m_gevuld stays true, and EersteKeerGetoond is not called for an empty
        // preview.
        QTimer::singleShot(0, this, &QDialog::reject);
        return;
    }
    EersteKeerGetoond();
    ToonBeeld();
    // Comes last because it measures pBackGround and the button bar, which the steps before it can
    // still change.
    PasGrootteAan();
}

void TfrmSchermPrtStrList::ToonBeeld()
{
    // The pixmap is a copy of the engine's picture, so the label does not follow later drawing;
    // whatever redraws the page has to be followed by this method.
    pImage->setPixmap(QPixmap::fromImage(VoorbeeldBeeld()));
    WerkControlsBij();
}

// Brings buttons and numbers in line with m_voorbeeld. With one page the page buttons disappear;
// on page 1 of 3 both are visible, but only "next" is enabled. The document controls show only
// when there is more than one document. It also scrolls back to the top left corner, so a caller
// that wants another position must set it afterwards.
void TfrmSchermPrtStrList::WerkControlsBij()
{
    const TSchermVoorbeeld& v = m_voorbeeld;
    const bool paginas = v.LaatstePagina() >= 2;
    spbVorigePag->setVisible(paginas);
    spbVolgendePag->setVisible(paginas);
    ZetActief(spbVorigePag, v.GetoondePagina() > 1);
    ZetActief(spbVolgendePag, v.GetoondePagina() < v.LaatstePagina());
    const bool documenten = !v.EenDocument();
    for (QWidget* w : std::initializer_list<QWidget*>{spbVorigFormulier, spbVolgendFormulier, lblHuidigBil, LHuidigBil,
                                                       lblLaatsteBil, LLaatsteBil})
        w->setVisible(documenten);
    ZetActief(spbVorigFormulier, v.HuidigDocument() > 1);
    ZetActief(spbVolgendFormulier, v.HuidigDocument() < v.LaatsteDocument());
    LHuidigNum->setText(QString::number(v.GetoondePagina()));
    LLaatsteNum->setText(QString::number(v.LaatstePagina()));
    LHuidigBil->setText(QString::number(v.DocumentVanPagina(v.GetoondePagina())));
    LLaatsteBil->setText(QString::number(v.LaatsteDocument()));
    scrollBox->horizontalScrollBar()->setValue(0);
    scrollBox->verticalScrollBar()->setValue(0);
}

// Common path for the buttons and keys that change page or document; `stap` is the method of
// m_voorbeeld to run. During a print job it returns at once, which also leaves the scroll position
// alone.
void TfrmSchermPrtStrList::Navigeer(void (TSchermVoorbeeld::*stap)())
{
    if (AfdrukStaat().AfdrukBezig) return;
    (m_voorbeeld.*stap)();
    // Shows the new page from its top left corner.
    ToonBeeld();
}

// A positive `stap` scrolls up, as with the wheel. Each 40 units make one single step of the bar:
// an arrow key (200) moves 5 steps, a usual wheel notch (120) moves 3. When the bar cannot move
// further, the previous or next page is shown, if there is one.
void TfrmSchermPrtStrList::Scroll(int stap)
{
    QScrollBar* balk = scrollBox->verticalScrollBar();
    const int voor = balk->value();
    balk->setValue(voor - (stap / 40) * balk->singleStep());
    // setValue clamps to the bar's range, so at the top or bottom of the page the value stays the
    // same and the page is turned instead.
    if (balk->value() != voor) return;
    if (stap > 0 && m_voorbeeld.GetoondePagina() > 1) {
        Navigeer(&TSchermVoorbeeld::VorigePagina);
        // Navigeer has just put the bar at the top; scrolling backwards goes on from the bottom of
        // the previous page.
        balk->setValue(balk->maximum());
    } else if (stap < 0 && m_voorbeeld.GetoondePagina() < m_voorbeeld.LaatstePagina()) {
        Navigeer(&TSchermVoorbeeld::VolgendePagina);
    }
}

void TfrmSchermPrtStrList::keyPressEvent(QKeyEvent* e)
{
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    const bool shift = e->modifiers() & Qt::ShiftModifier;
    const bool keypad = e->modifiers() & Qt::KeypadModifier;
    QScrollBar* horizontaal = scrollBox->horizontalScrollBar();
    switch (e->key()) {
    case Qt::Key_PageUp: Navigeer(ctrl ? &TSchermVoorbeeld::VorigDocument : &TSchermVoorbeeld::VorigePagina); return;
    case Qt::Key_PageDown:
        Navigeer(ctrl ? &TSchermVoorbeeld::VolgendDocument : &TSchermVoorbeeld::VolgendePagina);
        return;
    case Qt::Key_Left: horizontaal->setValue(horizontaal->value() - horizontaal->singleStep()); return;
    case Qt::Key_Right: horizontaal->setValue(horizontaal->value() + horizontaal->singleStep()); return;
    case Qt::Key_Up: Scroll(200); return;
    case Qt::Key_Down: Scroll(-200); return;
    case Qt::Key_Plus:
        if (keypad || shift) spbVergroten->click();
        return;
    // Plus and equals share a key on many keyboards: with Shift it enlarges, without Shift it
    // returns to 100 %.
    case Qt::Key_Equal:
        if (shift)
            spbVergroten->click();
        else
            spbSchaal100->click();
        return;
    case Qt::Key_Space: spbSchaal100->click(); return;
    case Qt::Key_Minus: spbVerkleinen->click(); return;
    // For a visible dialog close() leads through reject to done, so the printer orientation is
    // reset on this way out too.
    case Qt::Key_Escape: close(); return;
    default: break;
    }
    // The dialog's own keys (Enter, F1) stay with the dialog; all others are consumed.
    if (e->key() == Qt::Key_F1) QDialog::keyPressEvent(e);
}

void TfrmSchermPrtStrList::wheelEvent(QWheelEvent* e)
{
    Scroll(e->angleDelta().y());
    e->accept();
}

bool TfrmSchermPrtStrList::event(QEvent* e)
{
    const bool resultaat = QDialog::event(e);
    // ToonBeeld does not resize the window, so a page size changed by paging or zooming is fitted
    // when the window is next activated. Before the first filling there is no page to fit.
    if (e->type() == QEvent::WindowActivate && m_gevuld) PasGrootteAan();
    return resultaat;
}

// Makes the window just large enough for the page, the button bar and room for scroll bars, but no
// larger than the screen's free area less 15 pixels on each side, and centres it. With 1920 x 1040
// free the limit is 1890 x 1010, frame included.
void TfrmSchermPrtStrList::PasGrootteAan()
{
    const QScreen* scherm = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!scherm) return;
    const QRect werkvlak = scherm->availableGeometry().adjusted(15, 15, -15, -15);
    const int balk = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const QSize kader = frameGeometry().size() - geometry().size();
    const int breedte = pBackGround->width() + balk + kader.width() + 2;
    const int hoogte = pOnder->sizeHint().height() + pBackGround->height() + balk + kader.height() + 2;
    const QSize maat(qMin(breedte, werkvlak.width()), qMin(hoogte, werkvlak.height()));
    // `maat` includes the window frame, but resize expects the size without it; move does count
    // the frame, so the line below uses the full `maat`.
    resize(maat - kader);
    move(werkvlak.center() - QPoint(maat.width() / 2, maat.height() / 2));
}

void TfrmSchermPrtStrList::DrukDocumentAf()
{
    m_voorbeeld.DrukDocumentAf(TUitvoerSoort::Printer);
    // Printing ends by drawing the shown page on the screen again, so the label needs a new copy.
    ToonBeeld();
}

void TfrmSchermPrtStrList::NaarPdf()
{
    const QString start = QDir(PdfMap).filePath(AfdrukStaat().AfdrukTitel + QStringLiteral(".pdf"));
    const QString bestand =
        QFileDialog::getSaveFileName(this, QStringLiteral("Pdf-bestand opslaan"), start, QStringLiteral("Pdf-bestand (*.pdf)"));
    // An empty name means the user cancelled the dialog; nothing is printed and the picture stays.
    if (bestand.isEmpty()) return;
    m_voorbeeld.DrukDocumentAf(TUitvoerSoort::Pdf, bestand);
    ToonBeeld();
}

void TfrmSchermPrtStrList::done(int resultaat)
{
    // Printer jobs after the preview are portrait again.
    AfdrukStaat().PrinterLiggend = false;
    QDialog::done(resultaat);
}
