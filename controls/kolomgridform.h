#pragma once

// The column grid of the return screens: a typed input grid with fixed
// heading cells, per-column validation, an in-place editor, walking over
// the tab stops, leaving the grid at its ends for the neighbouring
// controls, and the check and store of every cell that is left.

#include "controls/gridbewerken.h"
#include "controls/gridmaten.h"
#include "controls/kolomwaarden.h"
#include "controls/rekenmachine.h"
#include "foundation/kleuren.h"
#include "foundation/tavfout.h"
#include "foundation/varbinding.h"

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QMenu>
#include <QHash>
#include <QVariant>
#include <QPointer>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class QLineEdit;
class TCustomCalcLabel;

class EGridFout : public ETavFout {
public:
    using ETavFout::ETavFout;
};

// The calculator opened from a numeric cell with the typed operator and the
// cell text; true when the user pasted a result (the calculator then posts
// the grid message 408 with the result in RekenmachineUitkomst()).
using TGridRekenmachine = std::function<bool(QWidget* eigenaar, QWidget* grid, QChar toets, const QString& tekst)>;
void RegistreerGridRekenmachine(TGridRekenmachine dienst);

// The country dialog of the "Land&code" command: the list kind (1 the full
// list) and the code to preselect; true with the chosen code after OK.
using TLandCodeKeuze = std::function<bool(QWidget* eigenaar, int lijstSoort, QString& code)>;
void RegistreerLandCodeKeuze(TLandCodeKeuze dienst);
// The same dialog for a country-code field outside a grid: the full list,
// the field's code (upper case) preselected; true with the chosen code.
bool KiesLandCode(QWidget* eigenaar, QString& code);

class TKolomGrid;

// The context menu of a column grid. Its entries are the same, in the same
// order, in every grid; which are offered depends on the current cell.
class TKolomPopUp : public QMenu {
    Q_OBJECT
public:
    // Every entry runs the command of this grid.
    explicit TKolomPopUp(TKolomGrid* grid);
    QAction* Item(int nr) const { return items_.at(static_cast<size_t>(nr)); }
    // Shows and enables the entries for the grid's current cell.
    void BijPopup();

private:
    TKolomGrid* grid_ = nullptr;
    std::vector<QAction*> items_;
};

// The row view or column view of one row or column of a grid, as a string
// list: reading and writing go to the grid's cell store.
class TKolomGridStrings {
public:
    enum class TSoort { Rij, Kolom };
    TKolomGridStrings(TKolomGrid& grid, TSoort soort, int index) : grid_(grid), soort_(soort), index_(index) {}
    // The number of columns (row view) or rows (column view).
    int Count() const;
    QString Get(int i) const;
    void Put(int i, const QString& tekst);
    QVariant Objects(int i) const;
    void PutObject(int i, const QVariant& object);
    // Copies texts and objects up to the smaller count in one bulk update.
    void Assign(const TKolomGridStrings& ander);
    // Puts the text into the first empty cell (a blank for an empty text);
    // its index, or -1 when no cell is empty.
    int Add(const QString& tekst);
    // Empties the view's cells.
    void Clear();
    // A grid view cannot grow or shrink: both raise EGridFout.
    void Insert(int i, const QString& tekst);
    void Delete(int i);
    void BeginUpdate();
    void EndUpdate();

private:
    int Kolom(int i) const { return soort_ == TSoort::Rij ? i : index_; }
    int Rij(int i) const { return soort_ == TSoort::Rij ? index_ : i; }
    TKolomGrid& grid_;
    TSoort soort_;
    int index_;
};

// The frame strip above and left of a grid: a sibling under the grid that
// the grid covers except for a strip of one line width, on which the grid
// draws the top and left frame lines in the colours of its columns.
class TGridBorder : public QWidget {
    Q_OBJECT
public:
    explicit TGridBorder(TKolomGrid* grid);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    TKolomGrid* grid_;
};

class TKolomGrid : public QAbstractScrollArea, public TBindbaarGrid, public TAlleenLezenControl, public TJaarCodeTeksten {
    Q_OBJECT
public:
    explicit TKolomGrid(QWidget* parent = nullptr);
    ~TKolomGrid() override;

    TGridMaten& Maten() { return maten_; }
    const TGridMaten& Maten() const { return maten_; }
    void ZetAfmetingen(int kolommen, int rijen, int kolommenShow, int rijenShow);
    int KolomCount() const { return maten_.KolomCount(); }
    int RijCount() const { return maten_.RijCount(); }
    TColObject& Kolom(int i) { return kolommen_.at(static_cast<size_t>(i)); }

    // Column setters used by the screens.
    void SetKolomKopRegel(int kolom, const QString& tekst);
    // The year codes of the column headings.
    void VervangTeksten(const std::function<QString(const QString&)>& vervang) override;
    void SetKolomReadonly(int kolom, bool waarde);
    void SetKolomValidatie(int kolom, TvalType soort);
    TvalType GetKolomValidatie(int kolom) const override;

    // Cells by physical row (fixed rows included).
    QString GeefCel(int kolom, int rij) const;
    void SetCel(int kolom, int rij, const QString& tekst);
    QVariant GeefObject(int kolom, int rij) const { return objecten_.value(Sleutel(kolom, rij)); }
    void SetObject(int kolom, int rij, const QVariant& object) { objecten_.insert(Sleutel(kolom, rij), object); }
    // The view of a physical row or of a column, made on first use.
    TKolomGridStrings& Rows(int rij);
    TKolomGridStrings& Cols(int kolom);
    // A bulk update of the cell store: the grid repaints once at its end.
    void BeginCelUpdate();
    void EindCelUpdate();

    // Values by data row.
    using TBindbaarGrid::GeefWaarde;
    using TBindbaarGrid::ZetWaarde;
    TWaardeRecord GeefWaarde(int kolom, int rij) const override;
    void ZetWaarde(int kolom, int rij, const TWaardeRecord& waarde) override;
    int GeefItemNummer(int kolom, int rij) const override;
    void ZetItemOffset(int offset) override { ItemOffset = offset; }
    int ItemOffset = 0;
    TNummerStyle NummerStyle = TNummerStyle::nsHorz;
    int TextMarge = 2;

    bool Actief() const { return actief_; }
    void SetActief(bool actief) override;
    bool Vergrendeld() const { return vergrendeld_; }
    bool AlleenLezen() const { return alleenLezen_; }
    void SetAlleenLezen(bool waarde);
    void ZetAlleenLezen(bool waarde) override { SetAlleenLezen(waarde); }
    bool NegeerAlleenLezen() const { return negeerAlleenLezen_; }
    void SetNegeerAlleenLezen(bool aan);
    // Left and Right continue into the previous or next row.
    bool DoorgaandeCursor = false;
    // The editor selects its whole text when it opens.
    bool OverwriteMode = false;
    // The main window's grid preference: anything but 0 is type-over.
    void ZetGridInstelling(uint8_t instelling) override { OverwriteMode = instelling != 0; }
    bool IsAlleenLezenKolom(int kolom) const;
    bool KanInvoeren() const override;

    TKleur FixedColor = 0xE0E0E0;
    TKleur ReadOnlyColor = 0xF6F6F6;
    TKleur BorderColor = 0xC0C0C0;
    bool BorderVisible() const { return borderVisible_; }
    void SetBorderVisible(bool aan);
    TGridBorder* Border() const { return border_; }
    // Draws the frame lines on the border's surface.
    void TekenRand(QPainter& p) const;
    TKleur Kleur = 0xFFFFFF;

    // Current cell: column and data row.
    int HuidigeKolom() const { return maten_.Huidig().Kolom; }
    int HuidigeRij() const { return maten_.Huidig().Rij - maten_.FixedRows(); }
    void GaNaarCel(int kolom, int rij) override;
    // The block between the current cell and the anchor (physical rows).
    // With goRangeSelect and without goEditing the user drags it with the
    // mouse; Shift with a moving key leaves the anchor where it was. Setting
    // it makes its top-left corner the anchor and its bottom-right corner
    // the current cell; a cell outside the grid raises "Grid index out of range".
    TGridRect Selection() const { return maten_.Selectie(); }
    void SetSelection(const TGridRect& blok);

    // Pastes a text from the cell (physical row): Tab goes to the next
    // column, a line end to the start column of the next row; each field is
    // checked and stored like a typed entry, cells that take no input are
    // passed over and the last refusal is reported after the paste. A text
    // of one field goes into the current cell at the editor's selection.
    // False when nothing pasteable is left.
    bool PlakBlok(int kolom, int rij, const QString& tekst);

    // Checks and stores the cell that is left; 0 when accepted.
    int ControleerCel(int doelKolom, int doelRij);
    // When the current cell holds a refused input: its stored text comes
    // back, selected, and nothing is checked or stored. False otherwise.
    bool HerstelGeweigerdeCel();
    void RondCelAf();
    QString FoutTekst;
    // Extra check when a cell is left: the edit form, CanExit by reference.
    std::function<void(TKolomGrid*, const QString&, bool&)> OnExitField;
    // The cell being checked (physical row), while OnExitField runs.
    TGridCel ControleCel() const { return vorigeCel_; }

    // Lays the grid out from its columns (widths from sample texts).
    void SetSizeGridGoed();
    // The size the last layout asked for (the grid's size unless its size is fixed).
    QSize GelegdeMaat() const { return gelegdeMaat_; }
    // The widest the grid may be laid out (0: no limit). A grid that would be
    // wider narrows its widest text column; what may be typed stays the same.
    // One that is still too wide shows the columns that fit and scrolls.
    int MaxBreedte = 0;
    // Run at the end of every layout (a card box sizes itself and places
    // its totals).
    std::function<void()> NaLayout;
    // Run when the grid is about to be left at one of its ends (direction
    // 1 forward, 2 backward), after the cell that is left was accepted; true
    // keeps the focus in the grid (the handler may move the current cell).
    std::function<bool(int richting)> VoorVerlaten;
    // Scroll bars for hidden columns (horizontal) and hidden rows (vertical).
    void ZetScrollBars();
    // Places the calc labels and total rules bound to a column under it.
    void AlignCalcLabels(int kolom, int links, int breedte);
    QLineEdit* Editor() const { return editor_; }

    // Editing commands of the context menu; a derived grid changes an
    // entry's action by overriding its command.
    // The grid's menu, made the first time it is needed.
    TKolomPopUp* PopupMenu() const;
    // Opens the context menu at a screen position (it does not block).
    void ToonPopup(const QPoint& globaal);
    // Runs a menu entry as its shortcut does: only when it is offered.
    bool VoerPopupItemUit(int item);
    TPopupContext PopupContext() const;
    virtual void MenuOngedaanMaken();
    virtual void MenuKopieer();
    virtual void MenuPlak();
    virtual void MenuKnip();
    virtual void InvoegenBlancoRegel();
    virtual void LeegmakenRegel();
    virtual void EuroNaarGulden();
    virtual void GuldenNaarEuro();
    virtual void Rekenmachine();
    virtual void Kalender();
    virtual void DatumVandaag();
    virtual void LandCode();
    virtual void OmzettenNaarIBAN() {}
    virtual void MeerdereCellen();
    virtual void Doorkopieren();
    // Called when a row must be added at the bottom; nothing here.
    virtual void RijToevoegen() {}

    // What the editor asks before it copies, cuts, pastes or undoes by
    // itself; true when the grid handled it.
    bool Kopieren();
    bool Knippen();
    bool Plakken();
    bool OngedaanMaken();
    // Moves the rows from the current row down by one and empties it.
    bool VoegRijIn();
    // Pastes into the current cell, with an undo record first when asked.
    void PlakTekst(const QString& tekst, bool metUndo);
    // Empties a block (physical rows) by pasting, with undo.
    void WisBlok(int links, int boven, int onder, int rechts);
    // Remembers the cell's text as the undo candidate of this visit.
    void OnthoudCel(int kolom, int rij);
    // Adds the undo candidate to the undo list before the current cell changes.
    void VoorCelWissen();
    void BewaarBlokVoorUndo(int kolom, int rij, const QString& tekst);
    bool IsLeeg(int kolom, int rij) const;
    bool RijIsLeeg(int rij) const;

    // Options of the base grid; sizing and moving rows and columns with the
    // mouse are allowed by goColSizing, goRowSizing, goColMoving and
    // goRowMoving (none of them is on by default). Without goEditing, or
    // with goRowSelect (which takes goAlwaysShowEditor away), no editor
    // shows and the grid takes the keys itself.
    const TGridOptions& Options() const { return options_; }
    void SetOptions(TGridOptions opties);
    // Moves a column or a row; the cells move with it.
    void MoveColumn(int van, int naar);
    void MoveRow(int van, int naar);
    std::function<void(int van, int naar)> OnColumnMoved, OnRowMoved;
    // The change of scale of the window from `deler` to `vermenigvuldiger`
    // pixels per inch: row height and font follow, then the layout.
    void SchaalAan(int vermenigvuldiger, int deler);

    // TBindbaarControl
    QObject* ControlObject() override { return this; }
    bool IsIngeschakeld() const override { return isEnabled(); }
    void ZetIngeschakeld(bool aan) override { setEnabled(aan); }
    bool KanFocusKrijgen() const override { return KanInvoeren(); }
    void ZetFocus() override { setFocus(); }
    void BevestigInvoer() override { RondCelAf(); }

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void timerEvent(QTimerEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    bool GridToets(int toets, Qt::KeyboardModifiers mod);
    bool EditorTeken(QKeyEvent* e);
    bool OpenRekenmachine(QChar toets, const QString& tekst);
    // Converts the current cell's amount with the column's decimals.
    void ZetOmgerekend(QString (*omrekening)(const QString& tekst, int decimalen));
    void NaCelWissel();
    int EersteInvoerKolom() const;
    void PostGaNaarCel(int kolom, int datarij);
    // Sizing and moving with the mouse.
    enum class TMuisStaat { Normaal, Selecteren, KolomGrootte, RijGrootte, KolomVerplaatsen, RijVerplaatsen };
    TMuisStaat BepaalMuisStaat(QPoint p, int& index) const;
    TMuisStaat muisStaat_ = TMuisStaat::Normaal;
    int muisIndex_ = -1, muisStart_ = 0, muisMaat_ = 0;
    // Selecting: the last mouse position and the 60 ms timer that scrolls
    // while the mouse is outside the cells.
    QPoint muisPlek_;
    QBasicTimer selectieTimer_;
    void SelectieTimerStap();
    // Moves the anchor; without range selection (or with editing) the
    // current cell moves instead.
    void MoveAnchor(TGridCel cel);
    // Sets the current cell; the anchor follows unless told otherwise (and
    // always without goRangeSelect). With goRowSelect the whole row is selected.
    void ZetHuidigeCel(TGridCel cel, bool ankerMee = true);
    void SelectieVerplaatst(const TGridRect& oud);
    bool EditorInGebruik() const { return options_.Heeft(goEditing) && !options_.Heeft(goRowSelect); }
    void FocusErin(Qt::FocusReason reden);
    void FocusEruit(Qt::FocusReason reden);
    void PlakInCel(const QString& tekst);
    void PlakVeld(int kolom, int rij, const QString& veld, QString& laatsteFout);
    bool VerlaatGrid(int richting);
    void Verplaats(TGridCel naar, bool ankerMee = true);
    void BepaalVergrendeld();
    void VoorGrootteWijziging();
    void WerkEditorBij();
    void ZetEditVorm();
    void BijBinnenkomst();
    void BijVerlaten();
    QRect CelRect(int kolom, int rij) const;
    int EersteKolom() const;
    QSize gelegdeMaat_;
    // The columns that fitted into MaxBreedte at the last layout; 0 when all
    // that are asked for fit.
    int passendeKolommen_ = 0;
    // The calc labels and rules this grid hid because their column scrolled
    // out of view: only these are shown again when it scrolls back.
    QList<QPointer<QWidget>> verborgenLabels_;
    // The column at place `plek` of the columns in view.
    int ZichtbareKolom(int plek) const;
    // The columns in view: those asked for, or fewer when the last layout
    // found them too wide for MaxBreedte and the grid scrolls its columns.
    int KolommenInBeeld() const;
    // Places the calc labels and total rules of the columns in view under
    // them and hides those of the columns scrolled out of view; with
    // `inrichten` (at a layout) it first gives every calc label its column's
    // type, length and font. Returns the width of the columns in view.
    int PlaatsKolomLabels(bool inrichten);
    // Gives a calc label the type, length and font of its column.
    void RichtLabelIn(TCustomCalcLabel& label, const TColObject& kolom) const;
    // Puts a calc label or total rule under the column at `links` (in the
    // parent) of width `breedte`.
    void PlaatsLabel(QWidget& label, int links, int breedte) const;
    int EersteRij() const;
    void WerkScrollBarsBij();
    // Scrolls so that the current cell (or the given cell) shows.
    void HoudHuidigZichtbaar() { HoudZichtbaar(maten_.Huidig()); }
    void HoudZichtbaar(TGridCel cel);
    TGridCel CelOp(QPoint p) const;
    bool IsInGrid(TGridCel c) const;

    // Places the border over the grid's bounds (created at the first call).
    void PlaatsRand();
    QColor LijnKleur() const;
    TGridMaten maten_;
    TGridOptions options_ = TGridOptions::Standaard | goEditing | goAlwaysShowEditor;
    QPointer<TGridBorder> border_;
    bool borderVisible_ = true;
    std::vector<TColObject> kolommen_;
    static qint64 Sleutel(int kolom, int rij) { return (static_cast<qint64>(rij) << 32) | static_cast<quint32>(kolom); }
    QHash<qint64, QString> cellen_;
    QHash<qint64, QVariant> objecten_;
    std::map<int, std::unique_ptr<TKolomGridStrings>> rijViews_, kolomViews_;
    int celUpdates_ = 0;
    QLineEdit* editor_ = nullptr;
    TGridCel vorigeCel_{-1, -1};
    // The cell whose input was refused last: its text shows selected until
    // it is edited or accepted.
    TGridCel geweigerdeCel_{-1, -1};
    // The cell whose input was refused and not accepted since: Escape
    // brings back its stored text, the text it had when it became current
    // (or was last accepted).
    TGridCel teHerstellenCel_{-1, -1};
    TGridCel bewaardeCel_{-1, -1};
    QString bewaardeTekst_;
    bool actief_ = true, vergrendeld_ = false, alleenLezen_ = false, negeerAlleenLezen_ = false;
    bool editBezig_ = false, layoutBezig_ = false, controleBezig_ = false;
    mutable TKolomPopUp* popup_ = nullptr;
    struct TUndoCel {
        int Kolom = -1, Rij = -1;
        QString Tekst;
        bool Onthouden = false;
    } undoCel_;
    int dpi_ = 96;
};
