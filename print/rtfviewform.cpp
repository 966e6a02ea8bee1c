/*
 * Shows RTF documents in a tabbed dialog where they are edited, printed, previewed, saved and
 * exported to PDF. The RTF lines come from the shared document list of WinRtf(), are parsed by
 * LeesRtf into a text and its layout, and leave through RtfVan, which writes them from the editor
 * or returns the lines the document already holds. Tabs and entries of m_docs share one index, so
 * a document is added to and removed from both together. Start builds the editors and has to run
 * before the window is shown; after that the current tab selects the document that the editing
 * commands work on.
 */
#include "print/rtfviewform.h"

#include "foundation/bestanden.h"
#include "foundation/documentsoort.h"
#include "foundation/errormessage.h"
#include "foundation/helpdiensten.h"
#include "foundation/tavfout.h"
#include "foundation/veiligschrijven.h"
#include "foundation/voortgangdiensten.h"
#include "print/afdrukuitvoer.h"
#include "print/rtfeditor.h"
#include "print/rtfschrijver.h"
#include "print/rtfweergave.h"
#include "print/winrtf.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QColorDialog>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontComboBox>
#include <QFontDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScreen>
#include <QStackedWidget>
#include <QTabBar>
#include <QTextBlock>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// "Afdrukken": what to print.
class TdlgAfdrukken : public QDialog {
public:
    // The loop index becomes the id of the radio button, and Afdrukken compares Keuze() with those
    // ids, so the order of the texts is part of the contract. The printer settings button has the
    // action role: clicking it runs `instellen` while this dialog stays open.
    TdlgAfdrukken(QWidget* eigenaar, const std::function<void()>& instellen) : QDialog(eigenaar)
    {
        setWindowTitle(QStringLiteral("Afdrukken"));
        auto* laag = new QVBoxLayout(this);
        auto* rgKeuze = new QGroupBox(QStringLiteral("Afdrukken van"), this);
        auto* keuzes = new QVBoxLayout(rgKeuze);
        const char* teksten[] = {"Huidige pagina", "Document", "Alle documenten"};
        for (int i = 0; i < 3; ++i) {
            auto* knop = new QRadioButton(QString::fromUtf8(teksten[i]), rgKeuze);
            keuzes->addWidget(knop);
            groep.addButton(knop, i);
        }
        groep.button(1)->setChecked(true);
        laag->addWidget(rgKeuze);
        auto* knoppen = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        knoppen->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Annuleren"));
        auto* bbInstellingen = knoppen->addButton(QStringLiteral("Printer instellingen"), QDialogButtonBox::ActionRole);
        laag->addWidget(knoppen);
        connect(knoppen, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(knoppen, &QDialogButtonBox::rejected, this, &QDialog::reject);
        connect(bbInstellingen, &QPushButton::clicked, this, instellen);
    }
    // Gives 0 for the current page, 1 for the document and 2 for all documents. One button is
    // checked from the start and the group is exclusive, so the result is not -1.
    int Keuze() const { return groep.checkedId(); }
    QButtonGroup groep;
};

}  // namespace

namespace {

// The clipboard form of a letter's text: RTF with the pictures' bytes and the notes.
const QString kBriefMime = QStringLiteral("application/x-ib2021-brief-rtf");

// The refusal of text the editor cannot keep: `wat` ("... wordt niet
// ingevoegd") and, by name, what it holds.
void WeigerNietBewaard(const QString& wat, const QStringList& nietBewaard)
{
    ToonMelding(wat + QStringLiteral(", omdat de tekstverwerker het volgende niet kan bewaren: ") + RtfOnderdelenLijst(nietBewaard) +
                    QLatin1Char('.'),
                TMsgDlgType::mtWarning, mb::OK, 0);
}

// A letter's editor: copied text carries its pictures and footnotes, and
// text pasted from a letter brings them into this one.
class TBriefEditor : public QTextEdit {
public:
    // `opmaak` is borrowed, not owned, and has to live as long as the editor uses it. MaakEditor
    // passes the address of a member of a TDoc that sits on the heap, so the pointer stays valid
    // when m_docs grows or shifts.
    TBriefEditor(QWidget* ouder, TRtfDocument* opmaak) : QTextEdit(ouder), m_opmaak(opmaak) {}
    // Text only (a document the editor cannot keep): nothing beyond the text to carry.
    void AlleenTekst() { m_opmaak = nullptr; }

protected:
    QMimeData* createMimeDataFromSelection() const override
    {
        QMimeData* eigen = QTextEdit::createMimeDataFromSelection();
        if (!m_opmaak || !eigen) return eigen;
        // The editor's own data names a fixed list of formats: the letter's
        // form goes into data of the clipboard's ordinary kind, with the
        // editor's formats beside it.
        auto* data = new QMimeData;
        // Reading each format here makes the editor's data render it at once, after which that
        // object can be deleted. Both objects are plain heap data: the first is freed here, the
        // second passes to the caller.
        for (const QString& vorm : eigen->formats()) data->setData(vorm, eigen->data(vorm));
        delete eigen;
        // The selection is written out as RTF bytes at the moment of copying, so later edits to
        // the letter, or closing it, do not change what a paste brings in.
        data->setData(kBriefMime, RtfRegelsNaarBytes(SchrijfRtf(RtfVanSelectie(textCursor(), *m_opmaak))));
        return data;
    }
    bool canInsertFromMimeData(const QMimeData* bron) const override
    {
        // Without a layout to receive pictures and notes the letter's own format is not accepted
        // here, and the decision falls back on the formats QTextEdit knows.
        return (m_opmaak && bron->hasFormat(kBriefMime)) || QTextEdit::canInsertFromMimeData(bron);
    }
    void insertFromMimeData(const QMimeData* bron) override
    {
        if (!m_opmaak || !bron->hasFormat(kBriefMime)) {
            // Plain text without HTML is first offered to TekstNaastMerk, because the normal
            // insertion would take over the format at the cursor and make the text part of a
            // footnote's mark. When the cursor is not at a mark that call returns false without
            // changing anything, and the normal insertion follows.
            if (bron->hasHtml() || !bron->hasText() || !TekstNaastMerk(bron->text())) QTextEdit::insertFromMimeData(bron);
            return;
        }
        // Checked as opening checks a letter: what the editor cannot keep is
        // refused by name, and the letter stays as it was.
        const QByteArray rtf = bron->data(kBriefMime);
        TRtfDocument geplakt = LeesRtf(rtf);
        if (const QStringList nietBewaard = NietBewaardInEditor(rtf, geplakt); !nietBewaard.isEmpty()) {
            WeigerNietBewaard(QStringLiteral("De tekst wordt niet geplakt"), nietBewaard);
            return;
        }
        // textCursor() returns a copy, so the insertion moves only `c`. Setting it back puts the
        // visible cursor where the insertion left it.
        QTextCursor c = textCursor();
        VoegRtfIn(c, *m_opmaak, geplakt);
        setTextCursor(c);
        ensureCursorVisible();
    }
    // Text typed at a footnote's mark is text beside the mark, not part of it.
    void keyPressEvent(QKeyEvent* e) override
    {
        const QString tekst = e->text();
        // TekstNaastMerk comes last because it already inserts the text when it returns true. The
        // tab is named separately since it does not count as printable; Backspace and Enter yield
        // control characters and so go on to the normal handling.
        if (!tekst.isEmpty() && (tekst.front().isPrint() || tekst.front() == QLatin1Char('\t')) && TekstNaastMerk(tekst)) {
            e->accept();
            return;
        }
        QTextEdit::keyPressEvent(e);
    }
    void inputMethodEvent(QInputMethodEvent* e) override
    {
        // Only a finished input without a composition in progress and without text to replace is
        // handled here. While an accent or character is still being composed the event goes to
        // QTextEdit, which has to keep track of the unfinished text.
        if (e->preeditString().isEmpty() && !e->commitString().isEmpty() && e->replacementLength() == 0 &&
            TekstNaastMerk(e->commitString())) {
            e->accept();
            return;
        }
        QTextEdit::inputMethodEvent(e);
    }

private:
    // Inserts `tekst` at the cursor, over its selection, in the format the
    // cursor has without the mark (no note index, no superscript), when that
    // format is a footnote's mark; false when it is not, and nothing is done.
    bool TekstNaastMerk(const QString& tekst)
    {
        // An insertion through a QTextCursor is not stopped by the editor's read-only state, so
        // that state has to be tested here.
        if (isReadOnly()) return false;
        QTextCursor c = textCursor();
        // The cursor's format is normally that of the character before it. Directly after a mark
        // "1" it therefore carries the note property, and a typed "a" would join the mark; the
        // text goes in with the property and the superscript removed, while font, size and colour
        // stay.
        QTextCharFormat f = c.charFormat();
        if (!f.hasProperty(kRtfVoetnoot)) return false;
        f.clearProperty(kRtfVoetnoot);
        f.setVerticalAlignment(QTextCharFormat::AlignNormal);
        c.insertText(tekst, f);
        setTextCursor(c);
        ensureCursorVisible();
        return true;
    }

    // Null means text only: copying, pasting and the test for acceptable data then behave as in an
    // ordinary QTextEdit, apart from the handling of text beside a mark.
    TRtfDocument* m_opmaak;
};

}  // namespace

// What the window keeps for one tab. `info` belongs to the list of WinRtf() and `editor` to the
// widget stack, so destroying a TDoc frees neither; SluitDocument removes them one by one.
struct TRTFView::TDoc {
    TRTFDocInfo* info = nullptr;
    QTextEdit* editor = nullptr;
    TRtfDocument opmaak;  // page set-up, headers, footers and notes; the text lives in the editor
    // Content the editor cannot keep: the editor shows the text only, and the
    // document is printed and saved from the RTF text it was opened with.
    bool alsTekst = false;
};

// Builds the menus, toolbars and status line once, before there is a document. The actions look up
// the current editor when they are triggered, so they need no new connections when the tab
// changes, and those that need an editor do nothing without one.
TRTFView::TRTFView(QWidget* eigenaar) : QDialog(eigenaar), m_map(QDir::currentPath() + QLatin1Char('/'))
{
    setWindowTitle(QStringLiteral("Tekstverwerker"));
    auto* laag = new QVBoxLayout(this);
    laag->setContentsMargins(0, 0, 0, 0);
    Menu = new QMenuBar(this);
    laag->setMenuBar(Menu);

    // The triggered signal passes the checked state along. An action without a parameter simply
    // ignores it; the one for hidden characters takes it as its new setting.
    auto maak = [this](const QString& tekst, auto&& actie) {
        auto* a = new QAction(tekst, this);
        connect(a, &QAction::triggered, this, actie);
        return a;
    };
    NewDoc1 = maak(QStringLiteral("Nieuw"), [this] { Nieuw(); });
    OpenDoc1 = maak(QStringLiteral("Openen"), [this] { Openen(); });
    SaveDoc1 = maak(QStringLiteral("Opslaan"), [this] { Opslaan(false); });
    SaveAs1 = maak(QStringLiteral("Opslaan als..."), [this] { Opslaan(true); });
    CloseDoc1 = maak(QStringLiteral("Sluit huidige document"), [this] { SluitDocument(); });
    sbStartPrinten = maak(QStringLiteral("Afdrukken "), [this] { Afdrukken(); });
    sbAfdrukvoorbeeld = maak(QStringLiteral("Afdrukvoorbeeld"), [this] { Afdrukvoorbeeld(); });
    EditHeader1 = maak(QStringLiteral("Kopteksten bewerken"), [this] { KoptekstBewerken(); });
    EditHeader1->setCheckable(true);
    HiddenChar = maak(QStringLiteral("Verborgen tekens"), [this](bool aan) { ZetVerborgenTekens(aan); });
    HiddenChar->setToolTip(QStringLiteral("Onzichtbare tekens laten zien"));
    HiddenChar->setCheckable(true);
    // Has no action of its own: its toggled signal shows or hides the extra toolbar, connected
    // further down once that toolbar exists.
    sbOverig = new QAction(QStringLiteral("Overige mogelijkheden"), this);
    sbOverig->setCheckable(true);

    QMenu* bestand = Menu->addMenu(QStringLiteral("Bestand"));
    bestand->addAction(NewDoc1);
    bestand->addAction(OpenDoc1);
    bestand->addAction(SaveDoc1);
    bestand->addAction(SaveAs1);
    bestand->addAction(QStringLiteral("Bestand invoegen..."), this, [this] { BestandInvoegen(); });
    bestand->addSeparator();
    bestand->addAction(QStringLiteral("Afdrukken..."), this, [this] { Afdrukken(); });
    bestand->addAction(sbAfdrukvoorbeeld);
    bestand->addSeparator();
    bestand->addAction(QStringLiteral("Sluit document"), this, [this] { SluitDocument(); });
    bestand->addAction(QStringLiteral("Afsluiten"), this, [this] { close(); });
    QMenu* bewerken = Menu->addMenu(QStringLiteral("Bewerken"));
    const std::pair<const char*, void (QTextEdit::*)()> bewerkingen[] = {
        {"Knippen", &QTextEdit::cut}, {"Plakken", &QTextEdit::paste}, {"Kopiëren", &QTextEdit::copy},
        {"Ongedaan maken", &QTextEdit::undo}, {"Alles selecteren", &QTextEdit::selectAll}};
    for (const auto& [tekst, lid] : bewerkingen) {
        // A structured binding cannot be captured by a lambda in C++17, hence the copy into an
        // ordinary variable.
        auto methode = lid;
        bewerken->addAction(QString::fromUtf8(tekst), this, [this, methode] {
            if (QTextEdit* e = HuidigeEditor()) (e->*methode)();
        });
    }
    bewerken->addSeparator();
    miKoptekst = bewerken->addAction(QStringLiteral("Koptekst bewerken"), this, [this] { KoptekstBewerken(); });
    bewerken->addAction(QStringLiteral("Lettertype..."), this, [this] {
        QTextEdit* e = HuidigeEditor();
        if (!e) return;
        bool ok = false;
        const QFont f = QFontDialog::getFont(&ok, e->currentFont(), this);
        if (ok) e->setCurrentFont(f);
    });
    bewerken->addSeparator();
    bewerken->addAction(QStringLiteral("Zoeken..."), this, [this] { Zoeken(false); });
    bewerken->addAction(QStringLiteral("Vervangen..."), this, [this] { Zoeken(true); });
    bewerken->addAction(HiddenChar);
    QMenu* help = Menu->addMenu(QStringLiteral("Help"));
    help->addAction(QStringLiteral("Help"), this, [] {
        if (HelpDiensten().toonOnderwerp) HelpDiensten().toonOnderwerp(QStringLiteral("Tekstverwerker"));
        else ToonMelding(QStringLiteral("Geen hulp beschikbaar"), TMsgDlgType::mtInformation, mb::OK, 0);
    });
    help->addAction(QStringLiteral("Info"), this, [] {
        ToonMelding(QStringLiteral("Tekstverwerker voor de brieven en afdrukken van het programma (RTF-documenten)."),
                    TMsgDlgType::mtInformation, mb::OK, 0);
    });

    auto* balken = new QHBoxLayout;
    WPToolBarBewerken = new QToolBar(this);
    for (QAction* a : {NewDoc1, OpenDoc1, SaveDoc1, CloseDoc1, sbStartPrinten, sbAfdrukvoorbeeld, EditHeader1, HiddenChar})
        WPToolBarBewerken->addAction(a);
    WPToolBarOpmaak = new QToolBar(this);
    // Adds a formatting button whose function gets the current editor and the button's checked
    // state. For a button that is not checkable, such as the alignments, that state is false and
    // is ignored.
    auto opmaak = [this](const QString& hint, auto&& zet) {
        QAction* a = WPToolBarOpmaak->addAction(hint);
        a->setToolTip(hint);
        connect(a, &QAction::triggered, this, [this, zet](bool aan) {
            if (QTextEdit* e = HuidigeEditor()) zet(e, aan);
        });
        return a;
    };
    opmaak(QStringLiteral("Vet"), [](QTextEdit* e, bool aan) { e->setFontWeight(aan ? QFont::Bold : QFont::Normal); })->setCheckable(true);
    opmaak(QStringLiteral("Cursief"), [](QTextEdit* e, bool aan) { e->setFontItalic(aan); })->setCheckable(true);
    opmaak(QStringLiteral("Onderstrepen"), [](QTextEdit* e, bool aan) { e->setFontUnderline(aan); })->setCheckable(true);
    opmaak(QStringLiteral("Links uitlijnen"), [](QTextEdit* e, bool) { e->setAlignment(Qt::AlignLeft); });
    opmaak(QStringLiteral("Centeren"), [](QTextEdit* e, bool) { e->setAlignment(Qt::AlignHCenter); });
    opmaak(QStringLiteral("Uitvullen"), [](QTextEdit* e, bool) { e->setAlignment(Qt::AlignJustify); });
    opmaak(QStringLiteral("Rechts uitlijnen"), [](QTextEdit* e, bool) { e->setAlignment(Qt::AlignRight); });
    auto* lettertype = new QFontComboBox(WPToolBarOpmaak);
    lettertype->setToolTip(QStringLiteral("Lettertype"));
    WPToolBarOpmaak->addWidget(lettertype);
    // Only the family is taken from the chosen font, so the size and weight of the text stay as
    // they are.
    connect(lettertype, &QFontComboBox::currentFontChanged, this, [this](const QFont& f) {
        if (QTextEdit* e = HuidigeEditor()) e->setFontFamily(f.family());
    });
    auto* punten = new QComboBox(WPToolBarOpmaak);
    punten->setToolTip(QStringLiteral("Punten"));
    for (int p : {8, 9, 10, 11, 12, 14, 16, 18, 20, 24}) punten->addItem(QString::number(p));
    WPToolBarOpmaak->addWidget(punten);
    // textActivated is sent for a choice by the user and not when code changes the box, so only a
    // real choice alters the text.
    connect(punten, &QComboBox::textActivated, this, [this](const QString& p) {
        if (QTextEdit* e = HuidigeEditor()) e->setFontPointSize(p.toDouble());
    });
    WPToolBarOpmaak->addAction(sbOverig);
    WPToolBarOpmaak->addAction(QStringLiteral("Help"), this, [] {
        if (HelpDiensten().toonOnderwerp) HelpDiensten().toonOnderwerp(QStringLiteral("Tekstverwerker"));
        else ToonMelding(QStringLiteral("Geen hulp beschikbaar"), TMsgDlgType::mtInformation, mb::OK, 0);
    });
    WPToolBarExtra = new QToolBar(this);
    const auto extra = [this](const QString& hint, auto&& actie) {
        WPToolBarExtra->addAction(hint, this, [this, actie] {
            if (QTextEdit* e = HuidigeEditor()) actie(e);
        });
    };
    extra(QStringLiteral("Letterkleuren"), [this](QTextEdit* e) {
        const QColor kleur = QColorDialog::getColor(e->textColor(), this, QStringLiteral("Letterkleuren"));
        // The colour is invalid when the dialog is cancelled. The read-only test is needed because
        // ToonDocumentTitel disables the formatting toolbar but not this extra one, and setting a
        // colour from code is not held back by the editor.
        if (kleur.isValid() && !e->isReadOnly()) e->setTextColor(kleur);
    });
    extra(QStringLiteral("Paragraaf markeren"), [this](QTextEdit* e) {
        const QColor kleur = QColorDialog::getColor(Qt::yellow, this, QStringLiteral("Paragraaf markeren"));
        if (kleur.isValid() && !e->isReadOnly()) MarkeerParagrafen(*e, kleur);
    });
    extra(QStringLiteral("Inzoomen"), [](QTextEdit* e) { e->zoomIn(); });
    extra(QStringLiteral("Uitzoomen"), [](QTextEdit* e) { e->zoomOut(); });
    WPToolBarExtra->addAction(QStringLiteral("Afdruk"), this, [this] { Afdrukken(); });
    WPToolBarExtra->addAction(QStringLiteral("Afdruk instellingen"), this, [this] { PrinterInstellen(); });
    extra(QStringLiteral("Knippen"), [](QTextEdit* e) { e->cut(); });
    extra(QStringLiteral("Kopieren"), [](QTextEdit* e) { e->copy(); });
    extra(QStringLiteral("Plak"), [](QTextEdit* e) { e->paste(); });
    WPToolBarExtra->addAction(QStringLiteral("Zoek"), this, [this] { Zoeken(false); });
    WPToolBarExtra->setVisible(false);
    connect(sbOverig, &QAction::toggled, WPToolBarExtra, &QToolBar::setVisible);
    balken->addWidget(WPToolBarBewerken);
    balken->addWidget(WPToolBarOpmaak);
    balken->addStretch();
    laag->addLayout(balken);
    // Its own row: the window stays within the width of a small screen.
    laag->addWidget(WPToolBarExtra);

    TabSet1 = new QTabBar(this);
    TabSet1->setShape(QTabBar::RoundedSouth);
    // One header editor serves all tabs. It stays hidden until KoptekstBewerken loads the header
    // of the current document into it.
    Header1 = new QTextEdit(this);
    Header1->setFixedHeight(1);
    Header1->setVisible(false);
    m_stapel = new QStackedWidget(this);
    laag->addWidget(Header1);
    laag->addWidget(m_stapel, 1);
    laag->addWidget(TabSet1);
    auto* status = new QHBoxLayout;
    // The loop variable is a reference to the pointer, so that the new labels end up in Paneel
    // itself. PositieGewijzigd fills them with page, line and column, in that order.
    for (auto*& p : Paneel) {
        p = new QLabel(this);
        status->addWidget(p);
    }
    status->addStretch();
    laag->addLayout(status);
    // The tab bar also reports changes that the code makes itself. m_wisselen is set around those,
    // as the tabs and m_docs may then be out of step and the caller selects the document itself.
    connect(TabSet1, &QTabBar::currentChanged, this, [this](int tab) {
        if (!m_wisselen) KiesTab(tab);
    });

    // Default save dialog, kept in a function member so that SlaOp does not depend on how the name
    // is asked. `v` carries the proposal in and the choice out; false means cancelled. Whether it
    // becomes a PDF follows from the selected filter, not from the typed extension.
    kiesOpslaan = [this](TOpslaanVraag& v) {
        const QString rtf = QStringLiteral("Rich Text File (*.rtf)"), pdf = QStringLiteral("Portable Document Format (*.pdf)");
        QFileDialog d(this, v.titel, v.map);
        d.setAcceptMode(QFileDialog::AcceptSave);
        d.setDefaultSuffix(QStringLiteral("rtf"));
        d.setOption(QFileDialog::DontConfirmOverwrite);  // the program asks itself
        d.setNameFilters(v.pdfAangeboden ? QStringList{rtf, pdf} : QStringList{rtf});
        if (v.pdfVoorkeur) d.selectNameFilter(pdf);
        d.selectFile(v.voorstel);
        if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return false;
        v.gekozen = d.selectedFiles().first();
        v.pdf = d.selectedNameFilter() == pdf;
        return true;
    };
    // `meer` allows several files at once; a cancelled dialog gives an empty list. This version
    // leaves `alleenLezen` false, so that for Openen the write permission of the file decides.
    kiesOpenen = [this](const QString& titel, const QString& map, bool meer, bool& alleenLezen) {
        alleenLezen = false;
        const QString filter = QStringLiteral("Rich Text File (*.rtf *.RTF)");
        if (meer) return QFileDialog::getOpenFileNames(this, titel, map, filter);
        const QString een = QFileDialog::getOpenFileName(this, titel, map, filter);
        return een.isEmpty() ? QStringList() : QStringList{een};
    };
    kiesPrinter = [this](QPrinter& printer) { return QPrintDialog(&printer, this).exec() == QDialog::Accepted; };
}

// Stands here and not in the class because the unique_ptrs in m_docs can only destroy a TDoc where
// its full definition is known.
TRTFView::~TRTFView() = default;

// The index in the tab bar is also the index in m_docs; -1 means there is no tab.
int TRTFView::Huidig() const { return TabSet1->currentIndex(); }

// Needs a valid tab: at() throws std::out_of_range for any other index, including -1, which
// becomes a very large number in the conversion. Editor() returns null in those cases instead.
TRTFDocInfo& TRTFView::Document(int tab) { return *m_docs.at(static_cast<size_t>(tab))->info; }

QTextEdit* TRTFView::Editor(int tab) const
{
    return tab >= 0 && tab < Aantal() ? m_docs[static_cast<size_t>(tab)]->editor : nullptr;
}

QTextEdit* TRTFView::HuidigeEditor() const { return Editor(Huidig()); }

// Makes an editor for each document already in the shared list and then selects the first. With an
// empty list a new document is made, so the window always opens with a tab. Meant to be called
// once, as a second call would add the same documents again.
void TRTFView::Start()
{
    Header1->setFixedHeight(1);
    for (const auto& doc : WinRtf().Documenten()) MaakEditor(*doc);
    if (m_docs.empty()) Nieuw();
    else KiesTab(0);
}

// Turns the RTF lines of `info` into an editor with a tab, without selecting it: the caller does
// that with KiesTab. `info` is kept by address and has to remain in the shared list until the tab
// is closed.
void TRTFView::MaakEditor(TRTFDocInfo& info)
{
    auto doc = std::make_unique<TDoc>();
    doc->info = &info;
    auto* briefEditor = new TBriefEditor(m_stapel, &doc->opmaak);
    doc->editor = briefEditor;
    const QByteArray rtf = RtfRegelsNaarBytes(info.Regels);
    TRtfDocument gelezen = LeesRtf(rtf);
    if (NietBewaardInEditor(rtf, gelezen).isEmpty()) {
        // setDocument does not take over ownership, so the text is first made a child of the
        // editor, which then deletes it. Only after that does the unique_ptr let go. In both
        // branches `tekst` is empty afterwards, so the layout stored below does not hold a second
        // copy of the text.
        gelezen.tekst->setParent(doc->editor);
        doc->editor->setDocument(gelezen.tekst.release());
    } else {
        // Content the editor cannot keep: shown as text, never saved over the file.
        doc->editor->setPlainText(gelezen.tekst->toPlainText());
        gelezen.tekst.reset();  // the editor holds its own copy of the text
        // Has to be set before the editor takes over the read-only state below. Together with
        // alsTekst it makes RtfVan return the original lines instead of the bare text on screen.
        info.AlleenLezen = true;
        doc->alsTekst = true;
        briefEditor->AlleenTekst();
        ToonMelding(info.Titel + kCrLf +
                        QStringLiteral("Dit document bevat opmaak die de tekstverwerker niet kan bewaren; het wordt "
                                       "alleen-lezen als tekst getoond."),
                    TMsgDlgType::mtInformation, mb::OK, 0);
    }
    // The page set-up, the header and what the text holds beyond the editor's reach.
    doc->opmaak = std::move(gelezen);
    doc->editor->setReadOnly(info.AlleenLezen);
    // Closing asks about saving on the strength of this flag, so the filling of the editor must
    // not count as an edit.
    doc->editor->document()->setModified(false);
    doc->editor->moveCursor(QTextCursor::Start);
    connect(doc->editor, &QTextEdit::cursorPositionChanged, this, [this] { PositieGewijzigd(); });
    // The popup menu: copy and cut with a selection, paste with text on the clipboard.
    QTextEdit* editor = doc->editor;
    editor->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu is built anew at each request, so what is enabled matches the selection, the
    // clipboard and the read-only state of that moment.
    connect(editor, &QTextEdit::customContextMenuRequested, this, [editor](const QPoint& plek) {
        QMenu PopupMenu1(editor);
        const bool selectie = editor->textCursor().hasSelection();
        PopupMenu1.addAction(QStringLiteral("Kopiëren"), editor, &QTextEdit::copy)->setEnabled(selectie);
        PopupMenu1.addAction(QStringLiteral("Knippen"), editor, &QTextEdit::cut)->setEnabled(selectie && !editor->isReadOnly());
        PopupMenu1.addAction(QStringLiteral("Plakken"), editor, &QTextEdit::paste)
            ->setEnabled(!editor->isReadOnly() && !QApplication::clipboard()->text().isEmpty());
        PopupMenu1.addSeparator();
        PopupMenu1.addAction(QStringLiteral("Alles selecteren"), editor, &QTextEdit::selectAll);
        PopupMenu1.addAction(QStringLiteral("Ongedaan maken"), editor, &QTextEdit::undo)->setEnabled(!editor->isReadOnly());
        PopupMenu1.exec(editor->viewport()->mapToGlobal(plek));
    });
    m_stapel->addWidget(doc->editor);
    m_titel = info.Titel;
    // The document goes into the list before its tab is added, so that the index of the tab is
    // valid at once. Adding the first tab makes it current and sends a signal, which m_wisselen
    // holds back.
    m_docs.push_back(std::move(doc));
    m_wisselen = true;
    TabSet1->addTab(info.Titel);
    m_wisselen = false;
}

void TRTFView::KiesTab(int tab)
{
    if (tab < 0 || tab >= Aantal()) return;
    if (m_kopBezig) KoptekstBewerken();
    m_wisselen = true;
    TabSet1->setCurrentIndex(tab);
    m_wisselen = false;
    QTextEdit* e = Editor(tab);
    // The display of hidden characters is an option of each text document, not of the window. It
    // is therefore applied again to the document that becomes current, after the tab index has
    // changed, because ZetVerborgenTekens finds its editor through that index.
    const bool verborgen = HiddenChar->isChecked();
    m_stapel->setCurrentWidget(e);
    ZetVerborgenTekens(verborgen);
    e->setFocus();
    m_titel = Document(tab).Titel;
    ToonDocumentTitel();
    PositieGewijzigd();
}

void TRTFView::ToonDocumentTitel()
{
    if (Huidig() < 0) return;
    const TRTFDocInfo& d = Document(Huidig());
    setWindowTitle(EditorCaption(d));
    const bool schrijven = !d.AlleenLezen;
    WPToolBarBewerken->setEnabled(true);
    // The button for the extra toolbar is among these actions, so it cannot be switched while a
    // read-only document is shown.
    for (QAction* a : WPToolBarOpmaak->actions()) a->setEnabled(schrijven);
    WPToolBarOpmaak->setEnabled(schrijven);
    EditHeader1->setEnabled(schrijven);
}

// Updates the page, line and column in the status line. It runs at each cursor movement and walks
// through the paragraphs up to the cursor. The line number counts paragraphs, so lines that arise
// from wrapping are not counted separately.
void TRTFView::PositieGewijzigd()
{
    QTextEdit* e = HuidigeEditor();
    if (!e) return;
    const QTextCursor c = e->textCursor();
    // Page: the forced page breaks before the cursor, plus the pages the text
    // since the last one fills on A4 (about 25 cm of text at the screen's resolution).
    int pagina = 1;
    // A page break set on the very first paragraph starts no extra page and is skipped.
    // `laatsteBreuk` ends as the paragraph of the last forced break, or the first paragraph when
    // there is none.
    QTextBlock laatsteBreuk = e->document()->begin();
    for (QTextBlock b = e->document()->begin(); b.isValid() && b.blockNumber() <= c.blockNumber(); b = b.next())
        if (b.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore && b != e->document()->begin()) {
            ++pagina;
            laatsteBreuk = b;
        }
    // At 96 dpi this is about 945 pixels. With one forced break and the cursor 2000 pixels below
    // it, the page is 1 + 1 + 2 = 4. Both rectangles shift equally with scrolling, so their
    // difference does not depend on the scroll position.
    const double hoogte = 25.0 / 2.54 * e->logicalDpiY();
    const QRect plek = e->cursorRect(c);
    const QRect begin = e->cursorRect(QTextCursor(laatsteBreuk));
    if (hoogte > 0) pagina += qMax(0, static_cast<int>((plek.top() - begin.top()) / hoogte));
    // Afdrukken reads the page number back from this text by skipping the four characters of
    // "Pag:". A change of the prefix has to be made there too.
    Paneel[0]->setText(QStringLiteral("Pag:") + QString::number(pagina));
    Paneel[1]->setText(QStringLiteral("Reg:") + QString::number(c.blockNumber() + 1));
    Paneel[2]->setText(QStringLiteral("Kol:") + QString::number(c.positionInBlock() + 1));
}

void TRTFView::Nieuw()
{
    TRTFDocInfo& d = WinRtf().NieuwDocument(QStringLiteral("nieuwe tekst"));
    d.Bestandsnaam = QStringLiteral("Naamloos.rtf");
    // Makes SlaOp ask for a name at the first save instead of writing to the proposed one. That
    // name has no folder, so the dialog opens in m_map.
    d.NietOpgeslagen = true;
    MaakEditor(d);
    KiesTab(Aantal() - 1);
}

void TRTFView::Openen()
{
    bool alleenLezen = false;
    const QStringList bestanden = kiesOpenen ? kiesOpenen(QStringLiteral("Openen"), m_map, true, alleenLezen) : QStringList();
    for (const QString& b : bestanden) {
        TRTFDocInfo& d = WinRtf().NieuwDocument(QFileInfo(b).completeBaseName());
        if (!d.LaadBestand(b)) {
            // The document had to be in the shared list before it could load its file. When
            // loading fails it is taken out again, before it has a tab, and the next file is
            // tried.
            WinRtf().VerwijderDocument(&d);
            continue;
        }
        d.AlleenLezen = alleenLezen || !QFileInfo(b).isWritable();
        MaakEditor(d);
        KiesTab(Aantal() - 1);
        m_map = QFileInfo(b).absolutePath() + QLatin1Char('/');
    }
}

QStringList TRTFView::RtfVan(int tab) const
{
    const TDoc& d = *m_docs.at(static_cast<size_t>(tab));
    // A read-only document, or one shown as text, is printed, exported and
    // saved (under another name) from the RTF text it was opened with: the
    // text in the editor lacks what the editor could not keep.
    if (d.info->AlleenLezen || d.alsTekst) return d.info->Regels;
    return SchrijfRtf(*d.editor->document(), d.opmaak.kop.get(), d.opmaak);
}

bool TRTFView::Opslaan(bool als) { return Huidig() >= 0 && SlaOp(Huidig(), als); }

// Saves or exports one document and returns true only when a file was written. A cancelled dialog
// returns false before anything in the document has changed.
bool TRTFView::SlaOp(int tab, bool als)
{
    TDoc& doc = *m_docs.at(static_cast<size_t>(tab));
    TRTFDocInfo& d = *doc.info;
    const bool kanPdf = KanPdfPrinten();
    // The choice when nothing is asked: the document's own name, as RTF. It holds only for a
    // document that was saved before and may be written.
    TOpslaanKeuze keuze{d.Bestandsnaam, ZetExtensie(d.Bestandsnaam, QStringLiteral(".pdf")), false};
    if (als || d.NietOpgeslagen || d.AlleenLezen) {
        TOpslaanVraag v;
        v.titel = QStringLiteral("Opslaan ") + d.Titel;
        v.map = d.Bestandsnaam.isEmpty() || QFileInfo(d.Bestandsnaam).isRelative() ? m_map
                                                                                   : QFileInfo(d.Bestandsnaam).absolutePath();
        v.voorstel = d.Bestandsnaam.isEmpty() ? BestandsnaamVanTitel(d.Titel) : QFileInfo(d.Bestandsnaam).fileName();
        v.pdfAangeboden = BiedtPdfAan(v.voorstel, kanPdf);
        // After an export to PDF the next dialog proposes PDF again, as long as that is offered
        // for this document; a save as RTF ends the preference.
        v.pdfVoorkeur = m_laatstePdf && v.pdfAangeboden;
        if (v.pdfVoorkeur) v.voorstel = ZetExtensie(v.voorstel, QStringLiteral(".pdf"));
        // Repeats until the target does not exist or the user agrees to overwrite it. The test
        // uses the name from MaakOpslaanKeuze and not the typed one, because that is the name
        // written to. After a refusal the same name is proposed again.
        for (;;) {
            if (!kiesOpslaan || !kiesOpslaan(v) || v.gekozen.isEmpty()) return false;
            keuze = MaakOpslaanKeuze(v.gekozen, v.pdf, kanPdf);
            const QString doel = keuze.pdf ? keuze.pdfNaam : keuze.rtfNaam;
            if (!QFileInfo::exists(doel)) break;
            if (ToonMelding(QStringLiteral("Het bestand ") + doel + QStringLiteral(" is al aanwezig.") + kCrLf +
                                QStringLiteral("Wilt u dit overschrijven?"),
                            TMsgDlgType::mtConfirmation, mb::Yes | mb::No, 0) == mr::Yes)
                break;
            v.voorstel = QFileInfo(doel).fileName();
        }
    }
    const QString doel = keuze.pdf ? keuze.pdfNaam : keuze.rtfNaam;
    m_map = QFileInfo(doel).absolutePath() + QLatin1Char('/');
    // Has to come before AlleenLezen changes below: RtfVan looks at that flag, and a read-only
    // document must still supply its original lines here.
    d.Regels = RtfVan(tab);
    if (keuze.pdf) {
        // A PDF is an export: the document keeps its RTF name and its
        // unsaved edits, so closing still asks to save them.
        try {
            // The PDF is first built completely in memory, so a failing conversion does not touch
            // an existing file. A failed write is thrown as well, so that both kinds of failure
            // reach the same message and return false.
            QByteArray pdf;
            Rtf2Pdf(d.Regels, pdf, 0, d.Titel);
            QString fout;
            if (!SchrijfBestandVeilig(keuze.pdfNaam, pdf, TBestandsToegang::Prive, fout))
                throw ETavFout(fout + kCrLf + keuze.pdfNaam);
        } catch (const std::exception& e) {
            FoutMelding(QStringLiteral("Fout bij het maken van het PDF-bestand:") + kCrLf + FoutTekst(e));
            return false;
        }
        m_laatstePdf = true;
        return true;
    }
    ZetDocumentNaOpslaan(d, keuze);
    m_laatstePdf = false;
    m_wisselen = true;
    TabSet1->setTabText(tab, d.Titel);
    m_wisselen = false;
    // A copy of a document shown as text stays read-only: typing in its text
    // would be saved over the pictures and layout the file holds.
    d.AlleenLezen = doc.alsTekst;
    doc.editor->setReadOnly(doc.alsTekst);
    ToonDocumentTitel();
    // When writing fails the modified flag stays set, so that closing still asks about the edits.
    if (!d.SlaOp()) return false;
    doc.editor->document()->setModified(false);
    return true;
}

void TRTFView::SluitDocument()
{
    const int tab = Huidig();
    if (tab < 0) return;
    // Ending the header edit first stores a changed header and marks the document as modified,
    // which the question below depends on.
    if (m_kopBezig) KoptekstBewerken();
    QTextEdit* e = Editor(tab);
    if (e->document()->isModified() &&
        ToonMelding(TabSet1->tabText(tab) + QStringLiteral(" is gewijzigd. Eerst opslaan?"), TMsgDlgType::mtConfirmation,
                    mb::Yes | mb::No, 0) == mr::Yes)
        SlaOp(tab, false);
    // Fetched first, because erasing the entry destroys the TDoc that holds the pointer. The entry
    // in the shared list goes last, once neither the window nor a tab refers to it.
    TRTFDocInfo* info = m_docs[static_cast<size_t>(tab)]->info;
    m_docs.erase(m_docs.begin() + tab);
    m_stapel->removeWidget(e);
    delete e;
    m_wisselen = true;
    TabSet1->removeTab(tab);
    m_wisselen = false;
    WinRtf().VerwijderDocument(info);
    // The window is never left without a document. Closing the last of three tabs, index 2,
    // selects min(2, 1) = 1; closing index 0 selects the document that moved up to 0.
    if (m_docs.empty()) Nieuw();
    else KiesTab(qMin(tab, Aantal() - 1));
}

// Asks about each modified document and returns false only when the user cancels, which keeps the
// window open. Documents saved before that stay saved. The tab is selected before the question, so
// the user sees which text it concerns.
bool TRTFView::SluitVraag()
{
    if (m_kopBezig) KoptekstBewerken();
    bool allemaal = false;
    for (int tab = 0; tab < Aantal(); ++tab) {
        if (!Editor(tab)->document()->isModified()) continue;
        KiesTab(tab);
        // The starting value Yes serves the documents after "yes to all": the question is then
        // skipped and saving follows directly.
        int antwoord = mr::Yes;
        if (!allemaal) {
            TMsgDlgButtons knoppen = mb::Yes | mb::No | mb::Cancel;
            if (WinRtf().Documenten().size() > 1) knoppen |= mb::YesToAll;
            antwoord = ToonMelding(TabSet1->tabText(tab) + QStringLiteral(" is gewijzigd. Eerst opslaan?"),
                                   TMsgDlgType::mtConfirmation, knoppen, 0);
        }
        if (antwoord == mr::Cancel) return false;
        if (antwoord == mr::YesToAll) allemaal = true;
        if (antwoord == mr::Yes || antwoord == mr::YesToAll) SlaOp(tab, false);
    }
    return true;
}

void TRTFView::closeEvent(QCloseEvent* e)
{
    if (SluitVraag()) e->accept();
    else e->ignore();
}

// Switches between editing the text and editing the header: the first call opens the header, the
// next one stores it. Other methods call it only while m_kopBezig is set, to end the edit.
// Printing and preview are disabled in between.
void TRTFView::KoptekstBewerken()
{
    const int tab = Huidig();
    if (tab < 0) return;
    TDoc& doc = *m_docs[static_cast<size_t>(tab)];
    m_kopBezig = !m_kopBezig;
    EditHeader1->setChecked(m_kopBezig);
    sbStartPrinten->setEnabled(!m_kopBezig);
    sbAfdrukvoorbeeld->setEnabled(!m_kopBezig);
    if (m_kopBezig) {
        miKoptekst->setText(QStringLiteral("Document bewerken"));
        doc.editor->setVisible(false);
        // The header is edited as a copy, so the document's own header does not change until the
        // edit ends. The copy is a child of Header1, which deletes it when the next document is
        // set.
        if (doc.opmaak.kop) Header1->setDocument(doc.opmaak.kop->clone(Header1));
        else Header1->setDocument(new QTextDocument(Header1));
        Header1->setFixedHeight(200);
        Header1->setVisible(true);
        Header1->setFocus();
        // The state at the end is compared with this: a header that was only looked at is not
        // stored and does not make the document modified.
        Header1->document()->setModified(false);
        return;
    }
    miKoptekst->setText(QStringLiteral("Koptekst bewerken"));
    Header1->setFixedHeight(1);
    Header1->setVisible(false);
    if (Header1->document()->isModified()) {
        // A second copy, without a parent, because the layout's pointer owns it while Header1
        // keeps its own. The header has no place of its own in the question at closing, so the
        // change is marked on the text.
        doc.opmaak.kop.reset(Header1->document()->clone());
        doc.editor->document()->setModified(true);
    }
    doc.editor->setVisible(true);
    doc.editor->setFocus();
}

void TRTFView::ZetVerborgenTekens(bool aan)
{
    // Brings the button in line when the call comes from KiesTab. Setting the check mark does not
    // send triggered, so this method is not called again by it.
    HiddenChar->setChecked(aan);
    for (QTextEdit* e : {HuidigeEditor(), Header1}) {
        if (!e) continue;
        // The existing option is taken as the start, so its alignment, tabs and wrapping are kept;
        // only the flags are replaced as a whole.
        QTextOption o = e->document()->defaultTextOption();
        o.setFlags(aan ? QTextOption::ShowTabsAndSpaces | QTextOption::ShowLineAndParagraphSeparators : QTextOption::Flags());
        e->document()->setDefaultTextOption(o);
    }
}

// A plain search goes from the cursor to the end and beeps when nothing is found. Replacing treats
// the whole text from the start, without asking for each place. Both ignore case, the default of
// find().
void TRTFView::Zoeken(bool vervangen)
{
    QTextEdit* e = HuidigeEditor();
    if (!e) return;
    bool ok = false;
    const QString zoek = QInputDialog::getText(this, vervangen ? QStringLiteral("Vervangen") : QStringLiteral("Zoeken"),
                                               QStringLiteral("Zoeken naar:"), QLineEdit::Normal, QString(), &ok);
    if (!ok || zoek.isEmpty()) return;
    if (!vervangen) {
        if (!e->find(zoek)) QApplication::beep();
        return;
    }
    const QString door = QInputDialog::getText(this, QStringLiteral("Vervangen"), QStringLiteral("Vervangen door:"),
                                               QLineEdit::Normal, QString(), &ok);
    // An empty replacement is accepted and removes the text found; only a cancelled dialog stops
    // here.
    if (!ok || e->isReadOnly()) return;
    // Each find selects a match, and inserting over it leaves the cursor behind the new text. What
    // was inserted is not searched again, so replacing "a" by "aa" turns "a a" into "aa aa" and
    // ends.
    e->moveCursor(QTextCursor::Start);
    while (e->find(zoek)) e->textCursor().insertText(door);
}

void TRTFView::BestandInvoegen()
{
    QTextEdit* e = HuidigeEditor();
    if (!e || e->isReadOnly()) return;
    bool alleenLezen = false;
    const QStringList bestanden = kiesOpenen ? kiesOpenen(QStringLiteral("Invoegen bestand"), m_map, false, alleenLezen)
                                             : QStringList();
    if (bestanden.isEmpty()) return;
    const QString bestand = bestanden.first();
    const QString niet = QStringLiteral("Het bestand ") + bestand + QStringLiteral(" wordt niet ingevoegd");
    // The refusals are only collected in the block below and shown after it, when the wait cursor
    // and the busy note are gone.
    QStringList nietBewaard;
    QString weigering;
    {
        // A large file takes a while to read and insert: the busy note and
        // the wait cursor meanwhile.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // Restores the cursor on every way out of the block, also when loading fails and the
        // method returns early or when reading throws.
        const auto herstel = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
        voortgang::TBezig bezig(QStringLiteral("Bezig met het invoegen van ") + QFileInfo(bestand).fileName());
        // A document outside the shared list: it serves only to read the file and gets no tab.
        TRTFDocInfo tijdelijk;
        if (!tijdelijk.LaadBestand(bestand)) return;
        const QByteArray rtf = RtfRegelsNaarBytes(tijdelijk.Regels);
        // What goes in is a document in RTF, as the dialog offers: any other
        // text is refused for what it is, not for what it might contain.
        const int soort = GetDocType(rtf);
        TRtfDocument gelezen;
        if (soort == docsoort::RTF) gelezen = LeesRtf(rtf);
        // The type is tested before the text is looked at, because `gelezen` has been read only
        // for RTF. A file that is RTF but holds no text is reported as empty, just like an empty
        // file.
        if (soort == docsoort::Leeg || (soort == docsoort::RTF && gelezen.tekst->isEmpty())) {
            weigering = QStringLiteral("Het bestand ") + bestand + QStringLiteral(" is leeg; er is niets ingevoegd.");
        } else if (soort != docsoort::RTF) {
            weigering = niet + QStringLiteral(", omdat het geen RTF-bestand is. Alleen een RTF-bestand kan in de tekst "
                                              "worden ingevoegd.");
        } else {
            // Checked as opening checks a file: what the editor cannot keep is
            // refused by name before the letter changes.
            nietBewaard = NietBewaardInEditor(rtf, gelezen);
            if (nietBewaard.isEmpty()) {
                // Straight into the letter, not through the clipboard: the pictures
                // come with their own bytes and the footnotes with their notes.
                QTextCursor c = e->textCursor();
                // The insertion gets the layout of the current document as well, since the notes
                // are kept there and not in the editor's text.
                VoegRtfIn(c, m_docs.at(static_cast<size_t>(Huidig()))->opmaak, gelezen);
                e->setTextCursor(c);
            }
        }
    }
    if (!weigering.isEmpty()) ToonMelding(weigering, TMsgDlgType::mtWarning, mb::OK, 0);
    if (!nietBewaard.isEmpty()) WeigerNietBewaard(niet, nietBewaard);
}

// Prints one document in full. Errors are reported here and not passed on, so that when all
// documents are printed the next one still gets its turn. Pending events are handled first, so
// that a dialog just closed disappears from the screen.
void TRTFView::DrukDocumentAf(int tab)
{
    QCoreApplication::processEvents();
    try {
        const QByteArray rtf = RtfRegelsNaarBytes(RtfVan(tab));
        // Once a printer has been accepted in PrinterInstellen, m_printer exists and is used with
        // its settings. Until then the document goes to DrukRtfStreamAf, without a printer from
        // this window.
        if (m_printerGekozen) {
            m_printer->setDocName(Document(tab).Titel);
            TekenRtf(rtf, *m_printer, 0);
        } else {
            DrukRtfStreamAf(rtf, Document(tab).Titel);
        }
    } catch (const std::exception& e) {
        ToonMelding(QStringLiteral("Fout bij afdrukken:") + kCrLf + FoutTekst(e), TMsgDlgType::mtWarning, mb::OK, 0);
    }
}

void TRTFView::Afdrukken()
{
    const int tab = Huidig();
    if (tab < 0 || m_kopBezig) return;
    TdlgAfdrukken keuze(this, [this] { PrinterInstellen(); });
    if (keuze.exec() != QDialog::Accepted) return;
    if (keuze.Keuze() == 2) {
        for (int i = 0; i < Aantal(); ++i) DrukDocumentAf(i);
        return;
    }
    if (keuze.Keuze() == 1) {
        DrukDocumentAf(tab);
        return;
    }
    try {
        QPrinter& printer = Printer();
        printer.setDocName(m_titel);
        // "Pag:3" gives 3. The number serves as both first and last page, so one page is printed.
        const int pagina = Paneel[0]->text().mid(4).toInt();
        TekenRtf(RtfRegelsNaarBytes(RtfVan(tab)), printer, 0, pagina, pagina);
    } catch (const std::exception& e) {
        ToonMelding(QStringLiteral("Fout bij afdrukken:") + kCrLf + FoutTekst(e), TMsgDlgType::mtWarning, mb::OK, 0);
    }
}

// Made at first use and then kept, so that settings chosen in the printer dialog hold for later
// print jobs of this window.
QPrinter& TRTFView::Printer()
{
    if (!m_printer) {
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        m_printer->setPageSize(QPageSize(QPageSize::A4));
    }
    return *m_printer;
}

void TRTFView::PrinterInstellen()
{
    // The flag is set only after the dialog is accepted and is not cleared again. A cancelled
    // dialog leaves an earlier choice in force.
    if (kiesPrinter && kiesPrinter(Printer())) m_printerGekozen = true;
}

// Gives whole paragraphs a background, from the one where the selection starts to the one where it
// ends; without a selection that is the cursor's paragraph. It works with its own cursor, so the
// user's selection stays.
void MarkeerParagrafen(QTextEdit& editor, const QColor& kleur)
{
    const QTextCursor huidig = editor.textCursor();
    QTextDocument* document = editor.document();
    const QTextBlock eerste = document->findBlock(huidig.selectionStart());
    const QTextBlock laatste = document->findBlock(huidig.selectionEnd());
    QTextCursor c(document);
    c.setPosition(eerste.position());
    // The length of a block includes its separator. A paragraph "Hallo" at position 10 has length
    // 6, so the selection runs from 10 to 15 and stops before the next paragraph. Merging then
    // changes only the background and keeps the other formatting.
    c.setPosition(laatste.position() + laatste.length() - 1, QTextCursor::KeepAnchor);
    QTextCharFormat f;
    f.setBackground(kleur);
    c.mergeCharFormat(f);
}

void TRTFView::Afdrukvoorbeeld()
{
    const int tab = Huidig();
    if (tab < 0 || m_kopBezig) return;
    QPrintPreviewDialog voorbeeld(this);
    voorbeeld.setWindowTitle(QStringLiteral("Print-Preview"));
    const QByteArray rtf = RtfRegelsNaarBytes(RtfVan(tab));
    // The preview asks for a drawing again whenever its settings change, and each time uses the
    // same RTF made above. Capturing by reference works because exec() returns before `rtf`
    // disappears. Errors are caught here, as an exception must not pass through Qt's signal
    // handling.
    connect(&voorbeeld, &QPrintPreviewDialog::paintRequested, this, [&rtf](QPrinter* p) {
        try {
            TekenRtf(rtf, *p, 0);
        } catch (const std::exception& e) {
            FoutMelding(FoutTekst(e));
        }
    });
    voorbeeld.exec();
}

// Opens the documents of the shared list, in the external word processor when `extern_` is set and
// otherwise in this window. In the window `modus` 3 makes them all read-only, 0 does so for
// documents whose file already exists, and 2 prints them without showing the window. An empty list
// does nothing.
void OpenEditorVenster(int modus, bool extern_)
{
    TWinRtf& w = WinRtf();
    if (!w.HeeftDocumenten()) return;
    if (extern_) {
        w.OpenInTekstverwerker(modus);
        return;
    }
    try {
        if (modus == 3)
            for (const auto& d : w.Documenten()) d->SetAlleenLezen(true);
        if (modus == 0)
            for (const auto& d : w.Documenten()) {
                // A document without a name or without a file on disk stays editable. For the
                // others the user is warned first, and Cancel opens no window at all.
                if (d->Bestandsnaam.isEmpty() || !QFileInfo::exists(d->Bestandsnaam)) continue;
                if (ToonMelding(QStringLiteral("Het editor-bestand ") + d->Bestandsnaam +
                                    QStringLiteral(" is al eerder gemaakt.") + kCrLf +
                                    QStringLiteral("Na \"opslaan als...\" kunt u het editorbestand bewerken"),
                                TMsgDlgType::mtWarning, mb::OK | mb::Cancel, 0) == mr::Cancel)
                    return;
                d->SetAlleenLezen(true);
            }
        // A local variable, so the window and its editors disappear on return, while the documents
        // remain in the shared list. Start is needed for printing too, since DrukDocumentAf works
        // on the tabs it makes.
        TRTFView venster(QApplication::activeWindow());
        venster.Start();
        if (modus == 2) {
            for (int i = 0; i < venster.Aantal(); ++i) venster.DrukDocumentAf(i);
            return;
        }
        // The window is at most 800 by 500: a screen of 1024 by 768 gives 800 by 500, one of 640
        // by 480 gives 640 by 480. Without a known screen the maximum is used.
        const QSize scherm = QApplication::primaryScreen() ? QApplication::primaryScreen()->availableSize() : QSize(800, 500);
        venster.resize(qMin(800, scherm.width()), qMin(500, scherm.height()));
        venster.exec();
    } catch (const std::exception& e) {
        FoutMelding(QStringLiteral("Kon Editor niet opstarten wegens:") + kCrLf + FoutTekst(e));
    }
}
