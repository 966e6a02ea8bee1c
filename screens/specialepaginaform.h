#pragma once

// The hand-built pages of the box screen. Each page is a notebook page
// named after its box code; its controls come from the page table
// (specialepaginatabel.h), are made the first time the page is needed
// (shown, bound or asked for a control) and are bound anew at every load,
// with the person on screen. After each refresh the page applies its layout
// rules: what is visible or enabled by the answers, the form kind and the
// fiscal-partner state, and which of its notes show. Three pages edit one row of a per-person row list, stepped with a
// pair of buttons; the joint-items page lays its columns out by the
// fiscal-partner state.

#include <QMap>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class QStackedWidget;
class QPushButton;
class QResizeEvent;
class QScrollArea;
class TKolomGrid;
class TNewLabel;
class TTavEtiket;
class TTavBasisForm;
class TTavRadioGroup;

// The width the controls of a page have (with the panel's right margin):
// the page beside a tree of a third of the room (the widest the tree gets)
// in the main window maximised on a screen 1280 pixels wide, less the
// page's vertical scroll bar. Wider pages would have to be scrolled
// sideways there, or would lie under the tree.
constexpr int SpecialePaginaRuimte = 820;

class TSpecialePagina : public QWidget {
    Q_OBJECT
public:
    TSpecialePagina(const QString& doos, int soort, TTavBasisForm* form, QWidget* ouder);

    QString Doos() const { return m_doos; }
    int Soort() const { return m_soort; }
    // Makes the page's controls, once; then tells OnInhoudGebouwd.
    void Bouw();
    bool IsGebouwd() const { return m_gebouwd; }
    // Binds every control of the page for person `persoon`.
    virtual void Koppel(int persoon);
    // The page's layout rules, after every refresh; then the panel takes
    // the room of its controls.
    void NaVerversen(int persoon);
    // A control of the page by name (nullptr when the page has none).
    QWidget* Control(const QString& naam)
    {
        Bouw();
        return Gevonden(naam);
    }
    // The controls start at `boven` (under the box's title and explanation),
    // never higher than the page's own top margin.
    void ZetBoven(int boven);
    // The person the page was last bound to.
    int GekoppeldePersoon() const { return m_persoon; }

    // The import button of the assessments overview and the help link of
    // the profit overview, set by the box screen.
    std::function<void()> OnImporteerAanslagen;
    std::function<void(const QString&)> OnHelpOnderwerp;
    // A clicked filled-state marker, with the box it names.
    std::function<void(const QString&)> OnLink;
    // Told with the page once its controls were made, so the screen gives
    // them what its other controls got when the screen was made.
    std::function<void(QWidget*)> OnInhoudGebouwd;

protected:
    // Makes the controls of the page; a page kind with controls of its own
    // makes the table's first.
    virtual void BouwInhoud();
    // The layout rules of the page's kind (shown, enabled and texts) for
    // person `persoon`.
    virtual void PasRegelsToe(int persoon);
    QWidget* Gevonden(const QString& naam) const { return m_controls.value(naam.toLower()); }
    // The panel the controls are placed on (it scrolls under the title).
    QWidget* Inhoud() const { return m_inhoud; }
    void resizeEvent(QResizeEvent* e) override;
    // Places a control with its caption in the page's flow of rows.
    void Plaats(QWidget* control, const QString& naam, const QString& bijschrift, int hoogte = 22);
    // `kolomSoorten` gives columns their own kind before the grid is placed.
    TKolomGrid* MaakGrid(const QString& naam, int kolommen, int rijen, bool tekst, const QString& bijschrift,
                         const QStringList& koppen = {}, const std::function<void(TKolomGrid*)>& kolomSoorten = {});
    TNewLabel* MaakTekstLabel(const QString& naam);
    QPushButton* MaakKnop(const QString& naam, const QString& tekst, const std::function<void()>& klik);
    void Toon(const char* naam, bool zichtbaar) const;
    void Schakel(const char* naam, bool aan) const;
    void ZetTekst(const char* naam, const QString& tekst) const;
    // Commits the active field; then runs the change and asks for a
    // refresh, also when the change raised.
    void NaInvoer(const std::function<void()>& wijziging);

    TTavBasisForm* m_form;

private:
    // Sizes the panel to its controls.
    void PasInhoudAan() const;
    void BouwUitTabel();
    void BouwExtra();
    // The page's notes that stand under the control `na`; with an empty
    // name every note not placed yet, at the end of the page.
    void PlaatsToelichtingen(const QString& na);
    // The column headings of the page, above the controls they head.
    void BouwKolomKoppen();
    void PlaatsKolomKoppen() const;
    QString Tweeling(const QString& naam) const;

    QString m_doos;
    int m_soort;
    QMap<QString, QWidget*> m_controls;  // by lower-case name
    QMap<QString, QPoint> m_posities;    // by lower-case name
    QScrollArea* m_scroll = nullptr;
    QWidget* m_inhoud = nullptr;
    int m_persoon = 0;
    int m_boven = 100;
    int m_x = 24;
    int m_y = 0;
    int m_kopRuimte = 0;  // the rows of column headings in the current column
    bool m_gebouwd = false;
    // A column did not fit beside the others: the flow goes on downward.
    bool m_enkeleKolom = false;
};

// Sizes a radio group of a page to its captions in one row.
void PasRadioGroepAan(TTavRadioGroup* groep);

// Makes the hand-built pages and adds them to the notebook.
void VoegSpecialePaginasToe(QStackedWidget* notebook, TTavBasisForm* form);
// The hand-built page of a box, nullptr when it has none.
TSpecialePagina* SpecialePagina(QStackedWidget* notebook, const QString& doos);
