#pragma once

// "Tekstverwerker": the program's editor for its RTF documents (printed
// parts, letters, templates). One tab per document of the RTF writer; each
// is read into a rich-text editor, edited, printed, previewed and saved as
// RTF or exported as PDF.

#include <QDialog>

#include <functional>
#include <memory>
#include <vector>

class QAction;
class QColor;
class QLabel;
class QPrinter;
class QMenuBar;
class QTabBar;
class QTextEdit;
class QToolBar;
class QStackedWidget;
class TRTFDocInfo;
struct TRtfDocument;

// The save dialog's question and answer.
struct TOpslaanVraag {
    QString titel;
    QString map;
    QString voorstel;
    bool pdfAangeboden = false;
    bool pdfVoorkeur = false;
    QString gekozen;  // out: empty when cancelled
    bool pdf = false;  // out: the PDF filter was chosen
};

class TRTFView : public QDialog {
    Q_OBJECT
public:
    explicit TRTFView(QWidget* eigenaar = nullptr);
    ~TRTFView() override;

    // The dialogs that ask for files (tests replace them).
    std::function<bool(TOpslaanVraag& vraag)> kiesOpslaan;
    std::function<QStringList(const QString& titel, const QString& map, bool meer, bool& alleenLezen)> kiesOpenen;
    // The printer set-up; false when cancelled.
    std::function<bool(QPrinter& printer)> kiesPrinter;

    // The window's start: an editor per writer document, or a new one.
    void Start();
    int Aantal() const { return static_cast<int>(m_docs.size()); }
    int Huidig() const;
    TRTFDocInfo& Document(int tab);
    QTextEdit* Editor(int tab) const;
    QTextEdit* HuidigeEditor() const;
    void KiesTab(int tab);
    void ToonDocumentTitel();

    void Nieuw();
    void Openen();
    // Saves the current document; "als" always asks for a name. False when cancelled or failed.
    bool Opslaan(bool als);
    void SluitDocument();
    void KoptekstBewerken();
    bool KoptekstBezig() const { return m_kopBezig; }
    void BestandInvoegen();
    void Afdrukken();
    void Afdrukvoorbeeld();
    void DrukDocumentAf(int tab);
    // "Afdruk instellingen": the printer the window's prints go to from now on.
    void PrinterInstellen();
    // The RTF lines of the tab's current content.
    QStringList RtfVan(int tab) const;

    QMenuBar* Menu = nullptr;
    QToolBar *WPToolBarBewerken = nullptr, *WPToolBarOpmaak = nullptr, *WPToolBarExtra = nullptr;
    QAction *NewDoc1 = nullptr, *OpenDoc1 = nullptr, *SaveDoc1 = nullptr, *SaveAs1 = nullptr, *CloseDoc1 = nullptr,
            *sbStartPrinten = nullptr, *sbAfdrukvoorbeeld = nullptr, *EditHeader1 = nullptr, *HiddenChar = nullptr,
            *miKoptekst = nullptr, *sbOverig = nullptr;
    QTabBar* TabSet1 = nullptr;
    QTextEdit* Header1 = nullptr;
    QLabel* Paneel[3] = {};

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    struct TDoc;
    void MaakEditor(TRTFDocInfo& doc);
    void PositieGewijzigd();
    bool SlaOp(int tab, bool als);
    bool SluitVraag();
    QPrinter& Printer();
    void ZetVerborgenTekens(bool aan);
    void Zoeken(bool vervangen);

    std::vector<std::unique_ptr<TDoc>> m_docs;
    QStackedWidget* m_stapel = nullptr;
    QString m_map;
    QString m_titel;
    bool m_kopBezig = false;
    bool m_laatstePdf = false;
    bool m_wisselen = false;
    std::unique_ptr<QPrinter> m_printer;
    bool m_printerGekozen = false;
};

// Gives the paragraphs of the editor's selection (or of the cursor) the
// background colour `kleur`, as a marker over their text.
void MarkeerParagrafen(QTextEdit& editor, const QColor& kleur);

// Shows the RTF writer's documents: mode 0 edit (existing files read-only
// after a question), 1 edit as they are, 2 print all without showing, 3
// read-only. With `extern` they go to the desktop's word processor.
void OpenEditorVenster(int modus, bool extern_);
