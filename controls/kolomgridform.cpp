/*
 * Runs an editable grid: it lays out the columns, paints the cells, handles keys, mouse and
 * clipboard, and passes accepted entries on to the form's binding. Sizes, scroll position, current
 * cell and anchor live in maten_, cell texts in cellen_, and one QLineEdit is moved over the
 * current cell by WerkEditorBij. Keys in that editor reach the event filter, which types through
 * EditorTeken or moves through GridToets and Verplaats. Before the cursor or the focus leaves a
 * cell, ControleerCel checks the cell in vorigeCel_, stores it, or makes it current again. Cell
 * methods such as GeefCel and SetCel count rows from the first fixed row; GeefWaarde, ZetWaarde,
 * GaNaarCel and the item numbers count data rows, so FixedRows is added or subtracted between
 * them.
 */
#include "controls/kolomgridform.h"

#include "controls/basiscontrolsform.h"
#include "controls/gridcopydialog.h"
#include "controls/kiesdatumdialog.h"
#include "controls/labelsform.h"
#include "controls/tekstbreedte.h"
#include "foundation/datums.h"
#include "foundation/errormessage.h"
#include "foundation/formhulp.h"
#include "foundation/tavberichten.h"

#include <algorithm>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDate>
#include <QGuiApplication>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QStyle>
#include <QTimerEvent>

namespace {

// A cell in the low 16 bits of a message's second parameter: the column in
// the low byte, the data row in the next (read back by the grid's GaNaarCel
// message).
intptr_t CelParameter(int kolom, int datarij) { return (kolom & 0xFF) | ((datarij & 0xFF) << 8); }

constexpr int VerlaatBericht = 500;  // own event: move the focus on after the key (posted)
// Handled in event(): 403 brings the current cell into its editing form, 408 puts the calculator's
// outcome into it.
constexpr int EditVormBericht = 403;
constexpr int UitkomstBericht = 408;

TGridRekenmachine& GridRekenmachineDienst()
{
    static TGridRekenmachine dienst;
    return dienst;
}

TLandCodeKeuze& LandCodeKeuzeDienst()
{
    static TLandCodeKeuze dienst;
    return dienst;
}

// Is the widget and every parent enabled and visible?
bool IsBereikbaar(const QWidget* w) { return w && w->isVisible() && w->isEnabled(); }

QString VandaagTekst(const QString& formaat) { return QDate::currentDate().toString(formaat); }

QColor NaarQColor(TKleur k) { return QColor(Rood(k), Groen(k), Blauw(k)); }

// A text as wide as the column's content can get; SetSizeGridGoed measures it to find the column
// width. A text column of 8 characters is measured on eight x's, a numeric one on "-99999999", so
// there is room for a minus sign.
QString Voorbeeld(const TColObject& k)
{
    switch (k.Validatie()) {
        case val1KarStr:
            return QStringLiteral("W");
        case valJN:
            return QStringLiteral("Nee");
        case valTekst:
        case valTekstMetAcc:
            return QString(k.TekenKars(), u'x');
        case valPeriode:
            return QStringLiteral("00/00-00/00");
        case valDatum:
            return QStringLiteral("00-00-00");
        case valDatumEE:
            return QStringLiteral("00/00/0000");
        case valJaarStr:
            return QStringLiteral("-0000");
        case valJaarInt:
            return QStringLiteral("-9999");
        default:
            return u'-' + QString(k.TekenKars(), u'9');
    }
}
}  // namespace

void RegistreerGridRekenmachine(TGridRekenmachine dienst) { GridRekenmachineDienst() = std::move(dienst); }

void RegistreerLandCodeKeuze(TLandCodeKeuze dienst) { LandCodeKeuzeDienst() = std::move(dienst); }

// Works on a trimmed, upper-cased copy, so `code` changes only when a choice was made. Without a
// registered service the answer is false, the same as for a cancelled choice.
bool KiesLandCode(QWidget* eigenaar, QString& code)
{
    QString keuze = code.trimmed().toUpper();
    if (!LandCodeKeuzeDienst() || !LandCodeKeuzeDienst()(eigenaar, 1, keuze)) return false;
    code = keuze;
    return true;
}

TKolomGrid::TKolomGrid(QWidget* parent) : QAbstractScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QFont f(QStringLiteral("Courier New"));
    f.setPointSize(9);
    setFont(f);
    maten_.VoorGrootteWijziging = [this] { VoorGrootteWijziging(); };
    VoorGrootteWijziging();
    editor_ = new QLineEdit(viewport());
    editor_->setFrame(false);
    editor_->installEventFilter(this);
    editor_->hide();
    connect(editor_, &QLineEdit::textEdited, this, [this](const QString& t) {
        // Typing ends the refused state, so the next WerkEditorBij no longer selects the whole
        // text. teHerstellenCel_ is left alone: Escape can still bring back the stored text.
        geweigerdeCel_ = {-1, -1};
        editBezig_ = true;
        const TGridCel c = maten_.Huidig();
        // Written straight into cellen_. Going through SetCel could set the editor's text again
        // while the user types, which would move the caret.
        cellen_.insert(Sleutel(c.Kolom, c.Rij), t);
        editBezig_ = false;
    });
    setFocusPolicy(Qt::StrongFocus);
    // With the proxy, setFocus on the grid lands in the editor and hasFocus on the grid is true
    // while the editor has the focus.
    setFocusProxy(editor_);
    // The grid's own menu replaces the editor's: a right click on the
    // editor reaches the event filter, one on the cells the mouse handler.
    setContextMenuPolicy(Qt::PreventContextMenu);
    viewport()->setContextMenuPolicy(Qt::PreventContextMenu);
    viewport()->setMouseTracking(true);
    // Kept to recognise, when the screen changes, whether the resolution really differs and by
    // what ratio to scale.
    dpi_ = logicalDpiY();
}

TKolomGrid::~TKolomGrid()
{
    // The grid owns its border, which lives on the grid's parent.
    delete border_.data();
}

// Only ever lengthens kolommen_, so that there is a description for each column maten_ has. Going
// from 5 columns to 3 leaves 5 here; ZetAfmetingen cuts the surplus afterwards.
void TKolomGrid::VoorGrootteWijziging()
{
    const size_t n = static_cast<size_t>(maten_.KolomCount());
    kolommen_.resize(std::max(n, kolommen_.size()));
}

// The order matters: maten_ settles the column count, kolommen_ is brought to exactly that length,
// and only then does BepaalVergrendeld do its work, since it returns at once while the two lengths
// differ. The layout comes last because it needs a description for each column.
void TKolomGrid::ZetAfmetingen(int kolommen, int rijen, int kolommenShow, int rijenShow)
{
    maten_.ZetAfmetingen(kolommen, rijen, kolommenShow, rijenShow);
    kolommen_.resize(static_cast<size_t>(maten_.KolomCount()));
    BepaalVergrendeld();
    SetSizeGridGoed();
}

void TKolomGrid::SetKolomKopRegel(int kolom, const QString& tekst)
{
    Kolom(kolom).KopRegel = tekst;
    viewport()->update();
}

void TKolomGrid::VervangTeksten(const std::function<QString(const QString&)>& vervang)
{
    for (TColObject& k : kolommen_)
        if (!k.KopRegel.isEmpty()) k.KopRegel = vervang(k.KopRegel);
    viewport()->update();
}

// The tab stop follows the flag, so that the cursor skips the column, and the grid's lock is
// worked out again because this may have been the last column open for input.
void TKolomGrid::SetKolomReadonly(int kolom, bool waarde)
{
    TColObject& k = Kolom(kolom);
    if (k.Readonly == waarde) return;
    k.Readonly = waarde;
    maten_.SetTabStop(kolom, !waarde);
    BepaalVergrendeld();
    viewport()->update();
}

void TKolomGrid::SetKolomValidatie(int kolom, TvalType soort) { Kolom(kolom).SetValidatie(soort); }

TvalType TKolomGrid::GetKolomValidatie(int kolom) const { return kolommen_.at(static_cast<size_t>(kolom)).Validatie(); }

// The view is made at its first use and kept. It is held through a unique_ptr, so a reference
// handed out earlier does not move when more views are added.
TKolomGridStrings& TKolomGrid::Rows(int rij)
{
    auto& v = rijViews_[rij];
    if (!v) v = std::make_unique<TKolomGridStrings>(*this, TKolomGridStrings::TSoort::Rij, rij);
    return *v;
}

TKolomGridStrings& TKolomGrid::Cols(int kolom)
{
    auto& v = kolomViews_[kolom];
    if (!v) v = std::make_unique<TKolomGridStrings>(*this, TKolomGridStrings::TSoort::Kolom, kolom);
    return *v;
}

// Calls may be nested: only the outermost pair switches painting off and on again.
void TKolomGrid::BeginCelUpdate()
{
    if (celUpdates_++ == 0) viewport()->setUpdatesEnabled(false);
}

void TKolomGrid::EindCelUpdate()
{
    // An end without a beginning is ignored, so the counter does not drop below 0.
    if (celUpdates_ > 0 && --celUpdates_ == 0) {
        viewport()->setUpdatesEnabled(true);
        viewport()->update();
    }
}

// The view of a column counts the fixed rows too, so index 0 is its heading when the grid has one.
int TKolomGridStrings::Count() const
{
    return soort_ == TSoort::Rij ? grid_.KolomCount() : grid_.Maten().InterneRijCount();
}

QString TKolomGridStrings::Get(int i) const { return grid_.GeefCel(Kolom(i), Rij(i)); }

void TKolomGridStrings::Put(int i, const QString& tekst) { grid_.SetCel(Kolom(i), Rij(i), tekst); }

QVariant TKolomGridStrings::Objects(int i) const { return grid_.GeefObject(Kolom(i), Rij(i)); }

void TKolomGridStrings::PutObject(int i, const QVariant& object) { grid_.SetObject(Kolom(i), Rij(i), object); }

// Copies as many cells as the shorter of the two views has: from 5 cells into 3 the last two are
// dropped, from 3 into 5 the last two keep their content.
void TKolomGridStrings::Assign(const TKolomGridStrings& ander)
{
    BeginUpdate();
    const int n = std::min(Count(), ander.Count());
    for (int i = 0; i < n; ++i) {
        Put(i, ander.Get(i));
        PutObject(i, ander.Objects(i));
    }
    EndUpdate();
}

// Fills the first empty cell and returns its index, or -1 when none is empty. An empty text is
// stored as one space; otherwise the cell would still count as empty and the next Add would
// overwrite it.
int TKolomGridStrings::Add(const QString& tekst)
{
    for (int i = 0; i < Count(); ++i) {
        if (!Get(i).isEmpty()) continue;
        Put(i, tekst.isEmpty() ? QStringLiteral(" ") : tekst);
        return i;
    }
    return -1;
}

void TKolomGridStrings::Clear()
{
    BeginUpdate();
    for (int i = 0; i < Count(); ++i) {
        Put(i, QString());
        PutObject(i, QVariant());
    }
    EndUpdate();
}

// A view shows cells that exist in the grid and cannot change their number, so inserting and
// deleting always throw.
void TKolomGridStrings::Insert(int, const QString&)
{
    throw EGridFout(QStringLiteral("Cannot insert or delete rows from grid"));
}

void TKolomGridStrings::Delete(int) { throw EGridFout(QStringLiteral("Cannot insert or delete rows from grid")); }

void TKolomGridStrings::BeginUpdate() { grid_.BeginCelUpdate(); }

void TKolomGridStrings::EndUpdate() { grid_.EindCelUpdate(); }

QString TKolomGrid::GeefCel(int kolom, int rij) const { return cellen_.value(Sleutel(kolom, rij)); }

void TKolomGrid::SetCel(int kolom, int rij, const QString& tekst)
{
    cellen_.insert(Sleutel(kolom, rij), tekst);
    viewport()->update();
    // The editor lies over the current cell and has its own copy of the text, so it must be
    // refreshed too. While editBezig_ is set the text came from the editor itself and is not sent
    // back.
    if (TGridCel{kolom, rij} == maten_.Huidig() && !editBezig_) WerkEditorBij();
}

// Takes a data row and adds the fixed rows itself. A column of a lapsed type returns an untouched
// record. A column number outside the grid throws through at().
TWaardeRecord TKolomGrid::GeefWaarde(int kolom, int rij) const
{
    const TColObject& k = kolommen_.at(static_cast<size_t>(kolom));
    TWaardeRecord w;
    if (IsVervallenType(k.Validatie())) return w;
    QString tekst = StripString(GeefCel(kolom, rij + maten_.FixedRows()), k);
    // A year typed as two digits is completed before conversion, as StringToType is given the text
    // only.
    if ((k.Validatie() == valJaarStr || k.Validatie() == valJaarInt) && tekst.size() == 2) tekst = VierCijferJaar(tekst);
    StringToType(tekst, k.Validatie(), k.Decs(), w);
    return w;
}

// The column type must accept the type of the value, otherwise nothing is written and EGridFout is
// thrown.
void TKolomGrid::ZetWaarde(int kolom, int rij, const TWaardeRecord& waarde)
{
    const TColObject& k = Kolom(kolom);
    if (!KolomNeemtWaarde(k.Validatie(), waarde.Type))
        throw EGridFout(QStringLiteral("Type fout bij het brengen van waarden naar scherm."));
    const QString tekst = WaardeNaarTekst(MaakTypeToStr(waarde, k.Decs()), k.DisplayNul, k.Decs(), k.GetValutaStr(),
                                          k.ValutaDisp != vdGeen, k.OpmaakLengte(), k.Validatie());
    SetCel(kolom, rij + maten_.FixedRows(), tekst);
    // SetCel has just put the display form in the current cell as well; with the focus in the
    // grid, that cell has to go back to its editing form.
    if (hasFocus() || editor_->hasFocus()) ZetEditVorm();
}

int TKolomGrid::GeefItemNummer(int kolom, int rij) const
{
    return ::GeefItemNummer(NummerStyle, kolom, rij, maten_.KolomCount(), ItemOffset,
                            kolommen_.at(static_cast<size_t>(kolom)).StartNummer);
}

void TKolomGrid::SetActief(bool actief)
{
    if (actief == actief_) return;
    // Asked before the editor is hidden, because hiding it takes its focus away and the answer
    // would then be false.
    const bool hadFocus = editor_->hasFocus();
    actief_ = actief;
    if (!actief) editor_->hide();
    // Posted rather than done here, so that the focus moves on after the present call has
    // finished. Direction 1 is forward.
    if (hadFocus && !actief) QCoreApplication::postEvent(this, new TTavBericht(VerlaatBericht, 1));
    WerkEditorBij();
    viewport()->update();
}

void TKolomGrid::SetNegeerAlleenLezen(bool aan)
{
    // The lock is lifted first: once negeerAlleenLezen_ is set, SetAlleenLezen returns without
    // doing anything.
    if (aan) SetAlleenLezen(false);
    negeerAlleenLezen_ = aan;
}

void TKolomGrid::SetAlleenLezen(bool waarde)
{
    if (negeerAlleenLezen_ || waarde == alleenLezen_) return;
    alleenLezen_ = waarde;
    // Tab stops are computed from both flags, so a column that is read-only by itself stays
    // skipped when the grid as a whole is opened again.
    for (int i = 0; i < maten_.KolomCount(); ++i) maten_.SetTabStop(i, !IsAlleenLezenKolom(i));
    BepaalVergrendeld();
    viewport()->update();
}

bool TKolomGrid::IsAlleenLezenKolom(int kolom) const
{
    return alleenLezen_ || kolommen_.at(static_cast<size_t>(kolom)).Readonly;
}

bool TKolomGrid::KanInvoeren() const { return isEnabled() && isVisible() && actief_ && !vergrendeld_; }

// The grid is locked when none of its columns after the fixed ones takes input, which also holds
// when there are no such columns. During a change of size the descriptions and the column count
// can differ; the answer is then left as it was.
void TKolomGrid::BepaalVergrendeld()
{
    if (static_cast<int>(kolommen_.size()) != maten_.KolomCount()) return;
    bool alles = true;
    for (int i = maten_.FixedCols(); i < maten_.KolomCount(); ++i)
        if (!IsAlleenLezenKolom(i)) alles = false;
    vergrendeld_ = alles;
    WerkEditorBij();
}

bool TKolomGrid::IsInGrid(TGridCel c) const
{
    return c.Kolom >= maten_.FixedCols() && c.Kolom < maten_.KolomCount() && c.Rij >= maten_.FixedRows() &&
           c.Rij < maten_.InterneRijCount();
}

int TKolomGrid::EersteKolom() const { return std::max(maten_.LinkerKolom(), maten_.FixedCols()); }

int TKolomGrid::EersteRij() const { return std::max(maten_.BovensteRij(), maten_.FixedRows()); }

// Returns a null rectangle for a cell that is scrolled off at the left or the top; a cell beyond
// the right or bottom edge still gets its place. With one fixed column, columns of 50, lines of 1
// and column 3 as the first scrolled one, column 3 starts at x = 51 while columns 1 and 2 give
// null.
QRect TKolomGrid::CelRect(int kolom, int rij) const
{
    // Fixed columns and rows stay; the others start at the first scrolled one.
    const int eersteKolom = EersteKolom(), eersteRij = EersteRij();
    if ((kolom >= maten_.FixedCols() && kolom < eersteKolom) || (rij >= maten_.FixedRows() && rij < eersteRij))
        return QRect();
    const int w = maten_.LijnBreedte();
    int x = 0, y = 0;
    for (int i = 0; i < kolom; ++i)
        if (i < maten_.FixedCols() || i >= eersteKolom) x += maten_.ColWidth(i) + w;
    for (int j = 0; j < rij; ++j)
        if (j < maten_.FixedRows() || j >= eersteRij) y += maten_.RowHeight(j) + w;
    return QRect(x, y, maten_.ColWidth(kolom), maten_.RowHeight(rij));
}

// A cell includes the line to its right and the line below it, so there are no gaps between cells.
// A cell of width 50 at x = 0 with a line of 1 takes 0 up to and including 50. Negative positions
// count as 0, and a position past the last cell leaves -1 for that direction.
TGridCel TKolomGrid::CelOp(QPoint p) const
{
    const int w = maten_.LijnBreedte();
    TGridCel c{-1, -1};
    const QPoint q(std::max(p.x(), 0), std::max(p.y(), 0));
    for (int i = 0; i < maten_.KolomCount() && c.Kolom < 0; ++i) {
        const QRect r = CelRect(i, 0);
        if (!r.isNull() && q.x() >= r.left() && q.x() < r.right() + 1 + w) c.Kolom = i;
    }
    for (int j = 0; j < maten_.InterneRijCount() && c.Rij < 0; ++j) {
        const QRect r = CelRect(maten_.FixedCols(), j);
        if (!r.isNull() && q.y() >= r.top() && q.y() < r.bottom() + 1 + w) c.Rij = j;
    }
    return c;
}

void TKolomGrid::ZetScrollBars()
{
    const bool kolommenVerborgen = KolommenInBeeld() < maten_.KolomCount();
    const bool rijenVerborgen = maten_.InterneRijCountShow() < maten_.InterneRijCount();
    setHorizontalScrollBarPolicy(kolommenVerborgen ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(rijenVerborgen ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    WerkScrollBarsBij();
}

// The bars count in columns and rows, not in pixels. With 10 columns, 1 fixed and 5 in view, 4
// scroll, so the range is 0 to 5 and a page is 4.
void TKolomGrid::WerkScrollBarsBij()
{
    const int vasteKolommen = maten_.FixedCols(), vasteRijen = maten_.FixedRows();
    const int zichtbareKolommen = std::max(1, KolommenInBeeld() - vasteKolommen);
    const int zichtbareRijen = std::max(1, maten_.InterneRijCountShow() - vasteRijen);
    // Without the blockers setValue would report a change and come back through scrollContentsBy
    // while the position is being set from here.
    const QSignalBlocker h(horizontalScrollBar()), v(verticalScrollBar());
    horizontalScrollBar()->setRange(0, std::max(0, maten_.KolomCount() - vasteKolommen - zichtbareKolommen));
    horizontalScrollBar()->setPageStep(zichtbareKolommen);
    horizontalScrollBar()->setValue(EersteKolom() - vasteKolommen);
    verticalScrollBar()->setRange(0, std::max(0, maten_.InterneRijCount() - vasteRijen - zichtbareRijen));
    verticalScrollBar()->setPageStep(zichtbareRijen);
    verticalScrollBar()->setValue(EersteRij() - vasteRijen);
}

// The pixel distances are ignored: the bar values are offsets from the first cell that is not
// fixed. Labels need to move only when the first column changed, since they stand beside the grid
// and do not follow its rows.
void TKolomGrid::scrollContentsBy(int, int)
{
    const int links = maten_.LinkerKolom();
    maten_.ZetLinksBoven(maten_.FixedCols() + horizontalScrollBar()->value(),
                         maten_.FixedRows() + verticalScrollBar()->value());
    if (maten_.LinkerKolom() != links) PlaatsKolomLabels(false);
    viewport()->update();
    WerkEditorBij();
}

// Turns a place on the screen into a column number. With one fixed column and column 4 as the
// first scrolled one, places 0, 1 and 2 show columns 0, 4 and 5.
int TKolomGrid::ZichtbareKolom(int plek) const
{
    return plek < maten_.FixedCols() ? plek : EersteKolom() + plek - maten_.FixedCols();
}

// passendeKolommen_ is 0 when all asked columns fit; otherwise it limits the number asked for.
int TKolomGrid::KolommenInBeeld() const
{
    return passendeKolommen_ > 0 ? std::min(passendeKolommen_, maten_.KolomCountShow()) : maten_.KolomCountShow();
}

// Puts the labels that belong to this grid under their columns and returns the width of the
// columns in view, lines included. The labels are children of the grid's parent, so positions are
// in the parent's coordinates. With `inrichten` each label also takes over type, length and
// decimals of its column; scrolling leaves that out.
int TKolomGrid::PlaatsKolomLabels(bool inrichten)
{
    // Where each column in view starts in the parent; -1 out of view.
    const int w = maten_.LijnBreedte();
    std::vector<int> links(static_cast<size_t>(maten_.KolomCount()), -1);
    int x = KolommenInBeeld() > 0 ? w : 0;
    for (int plek = 0; plek < KolommenInBeeld(); ++plek) {
        const int kolom = ZichtbareKolom(plek);
        if (kolom >= maten_.KolomCount()) break;
        links[static_cast<size_t>(kolom)] = this->x() + x;
        x += maten_.ColWidth(kolom) + w;
    }
    if (!parentWidget()) return x;
    // The grid's right edge in the parent: during a layout the grid takes the
    // width of its columns in view, otherwise it keeps its width.
    const int rand = this->x() + (layoutBezig_ ? x : width());
    // Labels deleted since the last time leave null pointers in the list, which are cleared out
    // first.
    verborgenLabels_.removeIf([](const QPointer<QWidget>& label) { return label.isNull(); });
    for (QObject* kind : parentWidget()->children()) {
        auto* label = qobject_cast<TCustomCalcLabel*>(kind);
        auto* lijn = label ? nullptr : qobject_cast<TTavLijn*>(kind);
        const int kolom = label && label->KolomGrid() == this ? label->KolomNr()
                          : lijn && lijn->KolomGrid() == this ? lijn->KolomNr()
                                                              : -1;
        if (kolom < 0 || kolom >= maten_.KolomCount()) continue;
        auto* widget = static_cast<QWidget*>(kind);
        if (label && inrichten) RichtLabelIn(*label, Kolom(kolom));
        const int kolomLinks = links[static_cast<size_t>(kolom)];
        if (kolomLinks < 0) {
            // A label the screen hid itself is left alone, here and when
            // its column scrolls back into view.
            if (widget->isVisibleTo(parentWidget())) {
                widget->hide();
                // Remembered, so that only labels hidden here are shown again when their column
                // returns.
                verborgenLabels_.append(widget);
            }
            continue;
        }
        // A column that the grid's edge cuts (scrolled to wider columns than
        // the grid was laid out for) has its labels cut at that edge too.
        PlaatsLabel(*widget, kolomLinks, std::max(w, std::min(maten_.ColWidth(kolom), rand - kolomLinks)));
        if (verborgenLabels_.removeAll(widget) > 0) widget->show();
    }
    return x;
}

// Scrolls as little as needed to bring the cell into view. With columns 2 to 5 showing and column
// 7 asked, the first becomes 7 - 4 + 1 = 4, which shows 4 to 7. Fixed cells are in view anyway and
// cause no scrolling.
void TKolomGrid::HoudZichtbaar(TGridCel c)
{
    const int zichtbareKolommen = std::max(1, KolommenInBeeld() - maten_.FixedCols());
    const int zichtbareRijen = std::max(1, maten_.InterneRijCountShow() - maten_.FixedRows());
    int kolom = EersteKolom(), rij = EersteRij();
    if (c.Kolom >= maten_.FixedCols()) {
        if (c.Kolom < kolom) kolom = c.Kolom;
        if (c.Kolom >= kolom + zichtbareKolommen) kolom = c.Kolom - zichtbareKolommen + 1;
    }
    if (c.Rij >= maten_.FixedRows()) {
        if (c.Rij < rij) rij = c.Rij;
        if (c.Rij >= rij + zichtbareRijen) rij = c.Rij - zichtbareRijen + 1;
    }
    if (kolom == EersteKolom() && rij == EersteRij()) return;
    const bool kolomGeschoven = kolom != EersteKolom();
    maten_.ZetLinksBoven(kolom, rij);
    WerkScrollBarsBij();
    if (kolomGeschoven) PlaatsKolomLabels(false);
    viewport()->update();
}

void TKolomGrid::RichtLabelIn(TCustomCalcLabel& label, const TColObject& kolom) const
{
    // Set before the test below, which asks the label for its new type.
    label.SetHetType(kolom.Validatie());
    label.SetMaxLength(kolom.KolomLengte());
    // Other labels keep their own font; only labels for numbers take the grid's, along with its
    // currency and decimals.
    if (!IsGetalLabelSoort(label.HetType())) return;
    label.ValutaDisp = kolom.ValutaDisp;
    label.SetValutaStr(kolom.ValutaStr());
    label.Decimalen = kolom.Decs();
    label.setFont(font());
}

// A number label is placed by its right end, so that its digits line up with those in the column,
// and one that sizes itself keeps its own width. Other labels fill the column, and a line is drawn
// in by the text margin on both sides. `breedte` includes one line width, so it must be at least
// that.
void TKolomGrid::PlaatsLabel(QWidget& label, int links, int breedte) const
{
    const int w = maten_.LijnBreedte();
    if (auto* calc = qobject_cast<TCustomCalcLabel*>(&label)) {
        if (!IsGetalLabelSoort(calc->HetType())) {
            calc->SetBounds(links, calc->y(), breedte - w, calc->height());
            return;
        }
        if (!calc->AutoSize()) calc->resize(breedte - w, calc->height());
        calc->SetEind(links + breedte - w);
    } else if (auto* lijn = qobject_cast<TTavLijn*>(&label)) {
        lijn->setGeometry(links + TextMarge, lijn->y(), breedte - w - 2 * TextMarge, lijn->LijnDikte());
    }
}

// Does for one column at a given place what PlaatsKolomLabels does for all of them. An exception
// is shown as a message and goes no further.
void TKolomGrid::AlignCalcLabels(int kolom, int links, int breedte)
{
    if (!parentWidget()) return;
    try {
        const TColObject& k = Kolom(kolom);
        for (QObject* kind : parentWidget()->children()) {
            if (auto* label = qobject_cast<TCustomCalcLabel*>(kind)) {
                if (label->KolomGrid() != this || label->KolomNr() != kolom) continue;
                RichtLabelIn(*label, k);
                PlaatsLabel(*label, links, breedte);
            } else if (auto* lijn = qobject_cast<TTavLijn*>(kind)) {
                if (lijn->KolomGrid() != this || lijn->KolomNr() != kolom) continue;
                PlaatsLabel(*lijn, links, breedte);
            }
        }
    } catch (const std::exception& e) {
        FoutMelding(QStringLiteral("Fout in AlignCalcLabels:\r\n") + QString::fromUtf8(e.what()));
    }
}

// Computes the column widths, the number of columns that fit, the label positions and finally the
// grid's own size. It has to run again after each change in font, headings, column types or
// available width. While it runs, layoutBezig_ keeps a nested call out, stops ControleerCel and
// makes PlaatsKolomLabels count with the new width.
void TKolomGrid::SetSizeGridGoed()
{
    if (layoutBezig_) return;
    layoutBezig_ = true;
    const int w = maten_.LijnBreedte();
    // Headings are stored as ordinary cells of row 0, so painting reads them the way it reads the
    // rest.
    if (maten_.FixedRows() > 0)
        for (int i = 0; i < maten_.KolomCount(); ++i) cellen_.insert(Sleutel(i, 0), Kolom(i).KopTekst());
    int x = maten_.KolomCountShow() > 0 ? w : 0;
    QFont vast(QStringLiteral("Arial"));
    vast.setPointSize(9);
    vast.setBold(true);
    std::vector<int> breedtes(static_cast<size_t>(maten_.KolomCount()));
    std::vector<int> ondergrenzen(breedtes.size());
    std::vector<int> tekstKolommen;
    int totaal = x;
    const int tienTekens = TekstBreedte(font(), QString(10, u'x')) + 2 * (w + TextMarge);
    for (int i = 0; i < maten_.KolomCount(); ++i) {
        const TColObject& k = Kolom(i);
        const auto n = static_cast<size_t>(i);
        const int kop = TekstBreedte(vast, k.KopRegel.trimmed()) + 2 * (w + TextMarge);
        // The wider of sample and heading wins. The heading is measured in bold Arial 9 because
        // paintEvent draws fixed cells in that font.
        breedtes[n] = std::max(TekstBreedte(font(), Voorbeeld(k)) + 2 * (w + TextMarge), kop);
        ondergrenzen[n] = std::max(kop, tienTekens);
        // Columns beyond the number to show get a width but do not count in the total, and they
        // give up no room.
        if (i >= maten_.KolomCountShow()) continue;
        totaal += breedtes[n] + w;
        if (k.Validatie() == valTekst || k.Validatie() == valTekstMetAcc) tekstKolommen.push_back(i);
    }
    // Too wide for its room: the text columns give up the excess, the widest
    // first, each down to its heading or ten characters, whichever is wider.
    std::stable_sort(tekstKolommen.begin(), tekstKolommen.end(), [&breedtes](int a, int b) {
        return breedtes[static_cast<size_t>(a)] > breedtes[static_cast<size_t>(b)];
    });
    for (int i : tekstKolommen) {
        const auto n = static_cast<size_t>(i);
        // With a total of 620 and room for 600 the excess is 20; a text column of 200 with a lower
        // limit of 80 can give 120, so it gives the 20 and the loop ends at the next column. A
        // MaxBreedte of 0 means there is no limit.
        const int teVeel = MaxBreedte > 0 ? totaal - MaxBreedte : 0;
        if (teVeel <= 0) break;
        const int minder = std::min(teVeel, std::max(0, breedtes[n] - ondergrenzen[n]));
        breedtes[n] -= minder;
        totaal -= minder;
    }
    for (int i = 0; i < maten_.KolomCount(); ++i) maten_.SetColWidth(i, breedtes[static_cast<size_t>(i)]);
    // Still too wide: the grid shows the columns that fit and scrolls to the
    // others, rather than running past its room and cutting its amounts.
    // The count is found anew at every layout: more room shows more columns.
    passendeKolommen_ = 0;
    if (MaxBreedte > 0 && totaal > MaxBreedte && maten_.KolomCountShow() > maten_.FixedCols() + 1) {
        // Counts columns until the next one would cross the limit. Without fixed columns, with
        // lines of 1, columns of 120 and room for 300, the sum runs 1, 122, 243; a third column
        // would make 364, so two fit.
        int passend = maten_.FixedCols(), breed = x;
        while (passend < maten_.KolomCountShow() && breed + breedtes[static_cast<size_t>(passend)] + w <= MaxBreedte)
            breed += breedtes[static_cast<size_t>(passend++)] + w;
        // At least one scrolling column stays in view, however little room there is.
        passendeKolommen_ = std::max(passend, maten_.FixedCols() + 1);
    }
    // With more columns in view, a grid scrolled to the right starts further
    // left, so that it does not run past its last column.
    const int schuifKolommen = KolommenInBeeld() - maten_.FixedCols();
    // With 10 columns, none fixed, 6 in view and column 5 first, 5 + 6 passes 10 and the grid
    // starts at column 4.
    if (EersteKolom() + schuifKolommen > maten_.KolomCount())
        maten_.ZetLinksBoven(std::max(maten_.FixedCols(), maten_.KolomCount() - schuifKolommen), maten_.BovensteRij());
    x = PlaatsKolomLabels(true);
    // One line above each row and one below the last, plus one pixel: three rows of 17 with lines
    // of 1 give 4 + 1 + 51 = 56.
    int h = w * (maten_.InterneRijCountShow() + 1) + 1;
    for (int j = 0; j < maten_.InterneRijCountShow(); ++j) h += maten_.RowHeight(j);
    // Has to come before the size is completed, because the policies it sets tell whether room for
    // a bar must be added.
    ZetScrollBars();
    const int balk = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    if (verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn) x += balk;
    if (horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOn) h += balk;
    gelegdeMaat_ = QSize(x, h);
    resize(x, h);
    // Released before NaLayout is called, so that a layout asked for by its handler is carried out
    // and not skipped.
    layoutBezig_ = false;
    WerkEditorBij();
    if (NaLayout) NaLayout();
}

void TKolomGrid::resizeEvent(QResizeEvent* e)
{
    QAbstractScrollArea::resizeEvent(e);
    PlaatsRand();
    WerkEditorBij();
}

// The border is a sibling of the grid and not a child, so it does not move, show, hide or change
// size along with it. These event handlers keep the two together.
void TKolomGrid::moveEvent(QMoveEvent* e)
{
    QAbstractScrollArea::moveEvent(e);
    PlaatsRand();
}

void TKolomGrid::showEvent(QShowEvent* e)
{
    QAbstractScrollArea::showEvent(e);
    PlaatsRand();
}

void TKolomGrid::hideEvent(QHideEvent* e)
{
    QAbstractScrollArea::hideEvent(e);
    if (border_) border_->hide();
}

// Made on the grid's parent, because it draws just outside the grid's own area. Mouse events pass
// through it to what lies underneath.
TGridBorder::TGridBorder(TKolomGrid* grid) : QWidget(grid->parentWidget()), grid_(grid)
{
    setObjectName(QStringLiteral("BorderOf") + grid->objectName());
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TGridBorder::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    grid_->TekenRand(p);
}

// Creates the border at the first call at which the grid has a parent, and follows the grid to
// another parent. It lies one line width up and to the left of the grid and below it in the
// stacking order, so only that strip shows.
void TKolomGrid::PlaatsRand()
{
    if (!parentWidget()) return;
    if (!border_) {
        border_ = new TGridBorder(this);
    }
    // setParent hides a widget, which is why setVisible has to come after it.
    if (border_->parentWidget() != parentWidget()) border_->setParent(parentWidget());
    const int w = maten_.LijnBreedte();
    border_->setGeometry(x() - w, y() - w, width() - w, height() - w);
    border_->setVisible(isVisible() && borderVisible_);
    border_->stackUnder(this);
    border_->update();
}

void TKolomGrid::SetBorderVisible(bool aan)
{
    if (aan == borderVisible_) return;
    borderVisible_ = aan;
    PlaatsRand();
    viewport()->update();
}

QColor TKolomGrid::LijnKleur() const
{
    if (borderVisible_) return NaarQColor(BorderColor);
    return palette().windowText().color();
}

// Draws the top and the left edge only; the lines right of and below the cells are drawn by
// paintEvent. Each column colours its own piece of the top edge, and the left edge is split at fb,
// the bottom of the fixed rows.
void TKolomGrid::TekenRand(QPainter& p) const
{
    const int w = maten_.LijnBreedte();
    if (w <= 0) return;
    const QColor lijn = LijnKleur();
    const QColor vastKleur = NaarQColor(FixedColor);
    auto streep = [&p, w](const QColor& kleur, int x1, int y1, int x2, int y2) {
        p.setPen(QPen(kleur, w, Qt::SolidLine, Qt::SquareCap));
        TekenLijn(p, QPoint(x1, y1), QPoint(x2, y2));
    };
    int x = 0;
    int y = 0;
    int fb = 0;
    for (int i = 0; i < maten_.KolomCount(); ++i) {
        const int xl = x;
        x += maten_.ColWidth(i);
        const QColor c = i < maten_.FixedCols() ? vastKleur
                                                : (IsAlleenLezenKolom(i) ? NaarQColor(ReadOnlyColor) : lijn);
        // The last column's piece runs to the full width of the border, so the corner is closed.
        const int eind = i == maten_.KolomCount() - 1 && border_ ? border_->width() : x + w;
        streep(maten_.FixedRows() > 0 ? vastKleur : c, xl, 0, eind, 0);
        y = 0;
        for (int j = 0; j < maten_.FixedRows(); ++j) y += maten_.RowHeight(j) + w;
        fb = y;
        for (int k = maten_.FixedRows(); k < maten_.InterneRijCount(); ++k) y += maten_.RowHeight(k) + w;
        x += w;
    }
    if (maten_.FixedRows() > 0) streep(vastKleur, 0, 0, 0, fb);
    const QColor links = maten_.FixedCols() > 0 ? vastKleur
                         : (maten_.KolomCount() > 0 && IsAlleenLezenKolom(0)) ? NaarQColor(ReadOnlyColor)
                                                                              : lijn;
    streep(links, 0, fb, 0, y + w);
}

void TKolomGrid::paintEvent(QPaintEvent*)
{
    // At a resolution other than 96 dpi the columns and rows are fitted
    // once to the client area.
    if (maten_.KolomPassingNodig()) {
        if (logicalDpiX() != 96) {
            const int balk = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
            // The fit is over the columns in view.
            const int gevraagd = maten_.KolomCountShow();
            maten_.SetKolomCountShow(KolommenInBeeld());
            maten_.PasKolommenAan(viewport()->width(), balk);
            const int hoogte = maten_.PasRijenAan(viewport()->height(), balk);
            // The asked number is put back because KolommenInBeeld and the next layout start from
            // it.
            maten_.SetKolomCountShow(gevraagd);
            if (hoogte != height()) resize(width(), hoogte);
            WerkEditorBij();
        } else {
            // At 96 dpi nothing has to be fitted; marking it as done spares the following paints
            // this test.
            maten_.ZetPassingGedaan();
        }
    }
    QPainter p(viewport());
    const int w = maten_.LijnBreedte();
    p.fillRect(viewport()->rect(), palette().window());
    const QColor lijn = LijnKleur();
    for (int i = 0; i < maten_.KolomCount(); ++i) {
        const bool vastKolom = i < maten_.FixedCols();
        const QColor kolomKleur =
            vastKolom ? NaarQColor(FixedColor) : (IsAlleenLezenKolom(i) ? NaarQColor(ReadOnlyColor) : lijn);
        for (int j = 0; j < maten_.InterneRijCount(); ++j) {
            const QRect r = CelRect(i, j);
            if (r.isNull()) continue;  // scrolled out of view
            const bool vast = vastKolom || j < maten_.FixedRows();
            TKleur achter = Kleur;
            if (vast)
                achter = FixedColor;
            else if (!actief_ || IsAlleenLezenKolom(i))
                achter = ReadOnlyColor;
            p.fillRect(r, NaarQColor(achter));
            // Lines right and below the cell in the column's colour.
            const bool volgendeNormaal =
                i + 1 < maten_.KolomCount() && i + 1 >= maten_.FixedCols() && !IsAlleenLezenKolom(i + 1);
            p.setPen(vast ? NaarQColor(FixedColor) : kolomKleur);
            p.drawLine(r.left(), r.bottom() + 1, r.right() + w, r.bottom() + 1);
            // The line between two columns belongs to both: next to a column that takes input it
            // gets the normal line colour, also when the column on the left is read-only.
            p.setPen(vast ? NaarQColor(FixedColor) : (volgendeNormaal ? lijn : kolomKleur));
            p.drawLine(r.right() + 1, r.top(), r.right() + 1, r.bottom() + 1);
            QColor tekstKleur = palette().windowText().color();
            if (!actief_)
                tekstKleur = Qt::gray;
            else if (IsDonkereKleur(achter))
                tekstKleur = Qt::white;
            p.setPen(tekstKleur);
            QFont f = font();
            if (vast) {
                f = QFont(QStringLiteral("Arial"));
                f.setPointSize(9);
                f.setBold(true);
            }
            p.setFont(f);
            const TColObject& k = kolommen_.at(static_cast<size_t>(i));
            TekenBedragInCel(GeefCel(i, j), r, p, k.GetValutaStr(), j < maten_.FixedRows() ? vdGeen : k.ValutaDisp,
                             k.Validatie(), 2, TextMarge);
        }
    }
    // Selected cells get no colour of their own. A focused grid without an
    // editor always in view shows its current cell in a focus rectangle;
    // with row selection the rectangle goes round the selected rows.
    if (!hasFocus()) return;
    QRect focus;
    if (options_.Heeft(goRowSelect)) {
        const TGridRect s = Selection();
        // Cells scrolled out of view give a null rectangle, and adding that to the union changes
        // nothing, so the frame covers the visible part of the rows.
        for (int j = s.Top; j <= s.Bottom; ++j)
            for (int i = s.Left; i <= s.Right; ++i) focus |= CelRect(i, j);
    } else if (!(options_.Heeft(goEditing) && options_.Heeft(goAlwaysShowEditor))) {
        focus = CelRect(HuidigeKolom(), maten_.Huidig().Rij);
    }
    if (focus.isEmpty()) return;
    p.setPen(QPen(palette().windowText().color(), 1, Qt::DotLine));
    p.setBrush(Qt::NoBrush);
    // A one pixel pen draws a rectangle one pixel wider and higher than its size, hence the -1 to
    // stay inside the cell.
    p.drawRect(focus.adjusted(0, 0, -1, -1));
}

// Brings the editor into line with the grid's state: focus policy, focus proxy, read-only flag,
// place and text. It is called after each change of current cell, scroll position, layout or lock,
// and takes the text from cellen_, so what was typed has to be stored there first.
void TKolomGrid::WerkEditorBij()
{
    if (!editor_) return;
    // An inactive or locked grid refuses the focus, so the focus chain
    // passes it in the direction it came from.
    const Qt::FocusPolicy beleid = (actief_ && !vergrendeld_) ? Qt::StrongFocus : Qt::NoFocus;
    setFocusPolicy(beleid);
    editor_->setFocusPolicy(beleid);
    if (!EditorInGebruik()) {
        // The grid itself takes the focus and the keys.
        setFocusProxy(nullptr);
        editor_->hide();
        return;
    }
    if (focusProxy() != editor_) setFocusProxy(editor_);
    const TGridCel c = maten_.Huidig();
    // Three cases: an inactive or locked grid hides the editor, while a read-only column in an
    // open grid keeps it in view but read-only, so that the focus and the movement keys keep
    // working.
    if (!actief_ || vergrendeld_ || !IsInGrid(c) || IsAlleenLezenKolom(c.Kolom)) {
        editor_->setReadOnly(true);
        if (!actief_ || vergrendeld_) editor_->hide();
        if (!actief_ || vergrendeld_) return;
    } else {
        editor_->setReadOnly(false);
    }
    const QRect r = CelRect(c.Kolom, c.Rij);
    // The current cell is scrolled out of view; its text is safe in cellen_ and the editor returns
    // when the cell does.
    if (r.isNull()) {
        editor_->hide();
        return;
    }
    editor_->setGeometry(r.adjusted(1, 0, 0, 0));
    // Done once on arriving in a cell and not at later calls, so that bewaardeTekst_ remains the
    // text from before the typing. HerstelGeweigerdeCel puts that text back.
    if (c != bewaardeCel_) {
        bewaardeCel_ = c;
        bewaardeTekst_ = GeefCel(c.Kolom, c.Rij);
    }
    editor_->setText(GeefCel(c.Kolom, c.Rij));
    if (OverwriteMode || c == geweigerdeCel_) editor_->selectAll();
    editor_->show();
}

// Replaces the display form of the current cell by the bare text the user edits. ControleerCel
// does the reverse through CelWeergave when the cell is accepted. Read-only columns keep their
// display form.
void TKolomGrid::ZetEditVorm()
{
    const TGridCel c = maten_.Huidig();
    if (!EditorInGebruik() || !IsInGrid(c) || Kolom(c.Kolom).Readonly) return;
    SetCel(c.Kolom, c.Rij, StripString(GeefCel(c.Kolom, c.Rij), Kolom(c.Kolom)));
    WerkEditorBij();
}

// Takes a data row, adds the fixed rows and limits both numbers to the grid, so (0, 0) is the
// first cell after the fixed ones. Unlike Verplaats it does not check the cell that is left;
// callers that need this do it first.
void TKolomGrid::GaNaarCel(int kolom, int rij)
{
    TGridCel c{std::max(kolom, maten_.FixedCols()), rij + maten_.FixedRows()};
    c.Kolom = std::min(c.Kolom, maten_.KolomCount() - 1);
    c.Rij = std::min(c.Rij, maten_.InterneRijCount() - 1);
    // A column without a tab stop cannot be current: TabStap looks further forward and may end up
    // in VerlaatGrid when nothing is found. If it returns false, the move ends here.
    if (actief_ && !vergrendeld_ && !maten_.TabStop(c.Kolom)) {
        TGridCel t = c;
        if (!maten_.TabStap(1, t, [this](int r) { return VerlaatGrid(r); })) return;
        c = t;
    }
    // Must precede any change to the cell, as it records the text that undo will bring back.
    OnthoudCel(c.Kolom, c.Rij);
    ZetHuidigeCel(c);
    HoudHuidigZichtbaar();
    WerkEditorBij();
    viewport()->update();
}

// Called by TabStap when a step runs off the grid; direction 1 is forward and 2 is backward. It
// returns true in each case, also when the current cell is refused or VoorVerlaten stops the
// departure; the direction is then set to 0 so that no later entry into a grid acts on it.
bool TKolomGrid::VerlaatGrid(int richting)
{
    if (ControleerCel(-1, -1) != 0) {
        InvoerRichting() = 0;
        return true;
    }
    if (VoorVerlaten && VoorVerlaten(richting)) {
        InvoerRichting() = 0;
        return true;
    }
    GaNaarCel(0, 0);
    // Posted, so that the focus moves only after the key has been fully handled. The direction set
    // below tells a grid that receives the focus whether to begin at its first or its last row.
    QCoreApplication::postEvent(this, new TTavBericht(VerlaatBericht, richting));
    InvoerRichting() = richting;
    return true;
}

void TKolomGrid::Verplaats(TGridCel naar, bool ankerMee)
{
    // std::clamp needs a lower bound that does not exceed the upper one, so there must be at least
    // one column and one row besides the fixed ones.
    naar.Kolom = std::clamp(naar.Kolom, maten_.FixedCols(), maten_.KolomCount() - 1);
    naar.Rij = std::clamp(naar.Rij, maten_.FixedRows(), maten_.InterneRijCount() - 1);
    if (naar == maten_.Huidig()) return;
    // The check gets the target as a data cell and, on success, already puts that cell into its
    // editing form.
    const int code = ControleerCel(naar.Kolom, naar.Rij - maten_.FixedRows());
    if (code != 0) return;  // the refused cell keeps the cursor
    OnthoudCel(naar.Kolom, naar.Rij);
    ZetHuidigeCel(naar, ankerMee);
    HoudHuidigZichtbaar();
    ZetEditVorm();
    viewport()->update();
}

// Without goRangeSelect the anchor goes along with each move, so the selection stays one cell.
// With goRowSelect the anchor is put in the last column and the current cell in the first one
// after the fixed columns, which makes the selection span whole rows.
void TKolomGrid::ZetHuidigeCel(TGridCel cel, bool ankerMee)
{
    const TGridRect oud = Selection();
    const bool anker = ankerMee || !options_.Heeft(goRangeSelect);
    maten_.ZetHuidig(cel, anker);
    if (options_.Heeft(goRowSelect)) {
        if (anker) maten_.ZetAnker({maten_.KolomCount() - 1, cel.Rij});
        maten_.ZetHuidig({maten_.FixedCols(), cel.Rij}, false);
    }
    SelectieVerplaatst(oud);
}

void TKolomGrid::MoveAnchor(TGridCel cel)
{
    // A selection of more than one cell exists only with goRangeSelect and without editing; in the
    // other cases this is an ordinary move, check included.
    if (!options_.Heeft(goRangeSelect) || options_.Heeft(goEditing)) {
        Verplaats(cel);
        return;
    }
    const TGridRect oud = Selection();
    maten_.ZetAnker({options_.Heeft(goRowSelect) ? maten_.KolomCount() - 1 : cel.Kolom, cel.Rij});
    HoudZichtbaar(cel);
    SelectieVerplaatst(oud);
}

void TKolomGrid::SelectieVerplaatst(const TGridRect& oud)
{
    if (oud != Selection()) viewport()->update();
}

// The current cell becomes the bottom right corner and the anchor the top left. If maten_ throws
// on either of them, both are put back, so that no half-changed selection remains.
void TKolomGrid::SetSelection(const TGridRect& blok)
{
    const TGridRect oud = Selection();
    const TGridCel huidig = maten_.Huidig(), anker = maten_.Anker();
    try {
        maten_.ZetHuidig({blok.Right, blok.Bottom}, false);
        maten_.ZetAnker({blok.Left, blok.Top});
    } catch (...) {
        maten_.ZetHuidig(huidig, false);
        maten_.ZetAnker(anker);
        throw;
    }
    WerkEditorBij();
    SelectieVerplaatst(oud);
}

void TKolomGrid::SetOptions(TGridOptions opties)
{
    // Row selection and an editor that is always in view exclude each other; row selection wins.
    if (opties.Heeft(goRowSelect)) opties.Bits &= static_cast<uint16_t>(~goAlwaysShowEditor);
    if (opties.Bits == options_.Bits) return;
    const bool hadFocus = hasFocus();
    options_ = opties;
    ZetHuidigeCel(maten_.Huidig());  // with goRowSelect the current row is selected again
    WerkEditorBij();
    // WerkEditorBij may have hidden the editor or switched the focus proxy, and the focus is lost
    // with it. It is taken back here for whichever of the two now receives it.
    if (hadFocus && !hasFocus()) setFocus();
    viewport()->update();
}

// Works out the target of a key, corrects it for edges and skipped columns, scrolls, and leaves
// the actual move with its check to Verplaats. True means the key has been dealt with, also when
// the cursor did not move; false leaves it to the caller.
bool TKolomGrid::GridToets(int toets, Qt::KeyboardModifiers mod)
{
    // Arrow keys on the numeric pad carry an extra modifier, which would make the comparison with
    // Shift alone fail.
    mod &= ~Qt::KeypadModifier;
    const bool shift = (mod & Qt::ShiftModifier) != 0;
    if ((toets == Qt::Key_Up || toets == Qt::Key_Down) && mod == Qt::ShiftModifier) {
        MeerdereCellen();
        return true;
    }
    const TGridCel huidig = maten_.Huidig();
    TGridCel nieuw = huidig;
    int nieuwLinks = maten_.LinkerKolom(), nieuwBoven = maten_.BovensteRij();
    const int richting = shift ? 2 : 1;
    const bool rijSelectie = options_.Heeft(goRowSelect);
    auto verlaat = [this](int r) { return VerlaatGrid(r); };
    const int laatsteKolom = maten_.KolomCount() - 1, laatsteRij = maten_.InterneRijCount() - 1;
    const int zichtbareKolommen = std::max(1, KolommenInBeeld() - maten_.FixedCols());
    const int zichtbareRijen = std::max(1, maten_.InterneRijCountShow() - maten_.FixedRows());
    const int paginaBreedte = std::max(1, zichtbareKolommen - 1);
    const bool tabOfEnter =
        toets == Qt::Key_Tab || toets == Qt::Key_Backtab || toets == Qt::Key_Return || toets == Qt::Key_Enter;
    // Tab and Enter go to the second switch even with Ctrl, so they step through the cells as
    // usual.
    if ((mod & Qt::ControlModifier) && !tabOfEnter) {
        switch (toets) {
            case Qt::Key_End:
                nieuw = {laatsteKolom, laatsteRij};
                break;
            case Qt::Key_Home:
                nieuw = {maten_.FixedCols(), maten_.FixedRows()};
                break;
            case Qt::Key_Left:
            case Qt::Key_Right: {
                if (rijSelectie) return true;
                // A page is one column less than what is in view, so one column stays as a point
                // of reference: with 5 scrolling columns in view the step is 4. Cell and left edge
                // shift by the same amount.
                const int stap = toets == Qt::Key_Left ? -paginaBreedte : paginaBreedte;
                nieuw.Kolom += stap;
                nieuwLinks += stap;
                break;
            }
            // Ctrl with Up or Down scrolls one row and leaves the current cell where it is;
            // Verplaats then finds nothing to do.
            case Qt::Key_Up:
                --nieuwBoven;
                break;
            case Qt::Key_Down:
                ++nieuwBoven;
                break;
            default:
                return false;
        }
    } else {
        switch (toets) {
            case Qt::Key_End:
                if (rijSelectie)
                    nieuw.Rij = laatsteRij;
                else
                    nieuw.Kolom = laatsteKolom;
                break;
            case Qt::Key_Home:
                if (rijSelectie)
                    nieuw.Rij = maten_.FixedRows();
                else
                    nieuw.Kolom = maten_.FixedCols();
                break;
            case Qt::Key_Left:
                // With DoorgaandeCursor the column may drop below the first one; the edge test
                // further down then passes it to TabStap.
                if (rijSelectie)
                    --nieuw.Rij;
                else if (DoorgaandeCursor || huidig.Kolom > maten_.FixedCols())
                    --nieuw.Kolom;
                break;
            case Qt::Key_Right:
                if (rijSelectie)
                    ++nieuw.Rij;
                else if (DoorgaandeCursor || huidig.Kolom < laatsteKolom)
                    ++nieuw.Kolom;
                break;
            case Qt::Key_Up:
                --nieuw.Rij;
                break;
            case Qt::Key_Down:
                ++nieuw.Rij;
                break;
            case Qt::Key_Tab:
            case Qt::Key_Backtab:
            case Qt::Key_Return:
            case Qt::Key_Enter: {
                if (mod & Qt::AltModifier) return false;
                // Backtab is backward by itself; for the other keys Shift gives the direction.
                const int r = toets == Qt::Key_Backtab ? 2 : richting;
                if (!maten_.TabStap(r, nieuw, verlaat)) return true;
                break;
            }
            default:
                return false;
        }
    }
    // A target past an edge is not cut off but handed to TabStap, backward at the top or left and
    // forward at the bottom or right. A target in a column without a tab stop is moved on in the
    // direction of the key.
    if (nieuw.Kolom < maten_.FixedCols() || nieuw.Rij < maten_.FixedRows()) {
        if (!maten_.TabStap(2, nieuw, verlaat)) return true;
    } else if (nieuw.Kolom > laatsteKolom || nieuw.Rij > laatsteRij) {
        if (!maten_.TabStap(1, nieuw, verlaat)) return true;
    } else if (!maten_.TabStop(nieuw.Kolom)) {
        const int r = (toets == Qt::Key_Left || toets == Qt::Key_Up) ? 2 : 1;
        if (!maten_.TabStap(r, nieuw, verlaat)) return true;
    }
    // The top-left cell stays between the fixed cells and the last place
    // at which the grid is still full.
    nieuwLinks = std::clamp(nieuwLinks, maten_.FixedCols(), std::max(maten_.FixedCols(), laatsteKolom + 1 - zichtbareKolommen));
    // With rows 0 to 20, one of them fixed and 8 scrolling rows in view, the top row stays between
    // 1 and 21 - 8 = 13.
    nieuwBoven = std::clamp(nieuwBoven, maten_.FixedRows(), std::max(maten_.FixedRows(), laatsteRij + 1 - zichtbareRijen));
    if (nieuwLinks != EersteKolom() || nieuwBoven != EersteRij()) {
        maten_.ZetLinksBoven(nieuwLinks, nieuwBoven);
        WerkScrollBarsBij();
        viewport()->update();
        WerkEditorBij();
    }
    // A move with Shift leaves the anchor, so the selection grows.
    Verplaats(nieuw, !shift);
    return true;
}

// Decides what happens with a typed character. True means it has been handled, whether inserted,
// refused with a beep or passed to the calculator; false lets the line edit treat the key itself.
bool TKolomGrid::EditorTeken(QKeyEvent* e)
{
    const TGridCel c = maten_.Huidig();
    if (!IsInGrid(c)) return true;
    TColObject& k = Kolom(c.Kolom);
    const TvalType soort = k.Validatie();
    if (e->key() == Qt::Key_J && (e->modifiers() & Qt::ControlModifier)) {
        if (soort == valPeriode) {
            SetCel(c.Kolom, c.Rij, QStringLiteral("01/01-31/12"));
            return true;
        }
        return false;
    }
    if (e->modifiers() & Qt::ControlModifier) return false;  // clipboard keys pass
    const QString tekst = e->text();
    // Keys without a single printable character, such as Delete and Backspace, go to the line
    // edit.
    if (tekst.size() != 1 || tekst[0].unicode() < 32) return false;
    QChar teken = tekst[0];
    const QString huidig = editor_->text();
    // Arithmetic keys in a numeric column open the calculator; a "-" at the
    // start of a cell without one is a sign.
    if (k.IsRekenKolom() && QStringLiteral("*/+-Xx:\\").contains(teken)) {
        // A minus counts as a sign with the caret at the very start and no minus in the cell yet,
        // or with a selection that may replace the present one. In "12" with the caret in front it
        // is a sign; with the caret behind the 2 it opens the calculator.
        const bool minteken =
            teken == u'-' && editor_->cursorPosition() == 0 &&
            (!huidig.trimmed().contains(u'-') || (huidig.contains(u'-') && editor_->hasSelectedText()));
        if (!minteken) {
            OpenRekenmachine(teken, huidig);
            return true;
        }
    }
    if (soort == valTekst) teken = TekenZonderAccent(teken);
    const TTekenSet set = k.Toegestaan();
    if (LaatsteTekenBuiten(QString(teken), &set, soort) > 0) {
        QApplication::beep();
        return true;
    }
    const bool metDecimalen = soort == valPercExt || soort == valPosExt || soort == valExt;
    if (metDecimalen && k.Decs() == 0 && (teken == u'.' || teken == u',')) {
        QApplication::beep();
        return true;
    }
    // The selection goes first, so that the length test below counts only the text that remains.
    if (editor_->hasSelectedText()) editor_->del();
    QString basis = editor_->text();
    // These columns hold a single character: the new one replaces the old one and is written as a
    // capital.
    if (soort == val1KarStr || soort == valJN) {
        basis.clear();
        editor_->clear();
        teken = teken.toUpper();
    }
    // A point is taken as the decimal comma. A second comma is dropped without a beep.
    if (metDecimalen && teken == u'.') teken = u',';
    if (metDecimalen && teken == u',' && basis.contains(u',')) return true;
    // The limit depends on the type. A valExt column of length 6 with 2 decimals allows 6 + 3 + 1
    // = 10 characters, a valPosExt column 9. Periods and dates get two places more than their
    // column length.
    int grens = 0;
    if (soort == valTekst || soort == valTekstMetAcc)
        grens = k.InvoerLengte();
    else if (soort == valPeriode || soort == valDatum || soort == valDatumEE)
        grens = k.KolomLengte() + 2;
    else {
        grens = k.KolomLengte() + (metDecimalen && k.Decs() > 0 ? k.Decs() + 1 : 0);
        if (soort == valInt || soort == valPercExt || soort == valExt || soort == valInt64) ++grens;
    }
    if (basis.size() >= grens) {
        QApplication::beep();
        return true;
    }
    // Puts the text the cell had on arrival in the undo list before the first change; it does
    // nothing on later characters.
    VoorCelWissen();
    editor_->insert(QString(teken));
    geweigerdeCel_ = {-1, -1};
    editBezig_ = true;
    cellen_.insert(Sleutel(c.Kolom, c.Rij), editor_->text());
    editBezig_ = false;
    return true;
}

// Sees the editor's events before the editor does; returning true keeps an event from it. Keys are
// tried in a fixed order: menu key, Escape, the clipboard keys, the shortcuts of the menu,
// movement and at last typing.
bool TKolomGrid::eventFilter(QObject* o, QEvent* e)
{
    if (o != editor_) return QAbstractScrollArea::eventFilter(o, e);
    switch (e->type()) {
        case QEvent::KeyPress: {
            auto* k = static_cast<QKeyEvent*>(e);
            // ControleerCel checks the cell in vorigeCel_, so it has to be the current one before
            // a key can cause a move.
            vorigeCel_ = maten_.Huidig();
            const Qt::KeyboardModifiers mod = k->modifiers() & ~Qt::KeypadModifier;
            // Shift+F10 and the menu key open the menu near the caret.
            if ((k->key() == Qt::Key_F10 && mod == Qt::ShiftModifier) || k->key() == Qt::Key_Menu) {
                // An estimate of where the text ends, at 7 pixels for each character: with 10
                // characters the menu opens 77 pixels from the left.
                const QPoint plek(static_cast<int>(editor_->text().size() + 1) * 7, editor_->height() * 2 / 3);
                ToonPopup(editor_->mapToGlobal(plek));
                return true;
            }
            const bool wijzigbaar = !editor_->isReadOnly();
            // Escape in a refused cell brings back its stored text.
            if (k->key() == Qt::Key_Escape && mod == Qt::NoModifier && HerstelGeweigerdeCel()) return true;
            if (mod == Qt::ControlModifier) {
                switch (k->key()) {
                    case Qt::Key_Z:
                        // The shared undo list goes first; only when it has nothing to undo does
                        // the editor's own undo run, and its result is then stored in the cell.
                        // The event is consumed in both cases, so the line edit does not undo once
                        // more.
                        if (!OngedaanMaken() && wijzigbaar) {
                            editor_->undo();
                            cellen_.insert(Sleutel(vorigeCel_.Kolom, vorigeCel_.Rij), editor_->text());
                        }
                        return true;
                    case Qt::Key_C:
                        Kopieren();
                        return true;
                    case Qt::Key_X:
                        if (wijzigbaar) Knippen();
                        return true;
                    case Qt::Key_V:
                        if (wijzigbaar) Plakken();
                        return true;
                    default:
                        break;
                }
            }
            // The key is consumed even when the entry is disabled at this moment, so a shortcut
            // that is not available has no other effect.
            if (const int item = PopupItemVoorToets(QKeySequence(k->keyCombination())); item >= 0) {
                VoerPopupItemUit(item);
                return true;
            }
            // The line edit does the deleting after this filter returns, so the old text must be
            // recorded now.
            if ((k->key() == Qt::Key_Backspace || k->key() == Qt::Key_Delete) && mod == Qt::NoModifier && wijzigbaar)
                VoorCelWissen();
            switch (k->key()) {
                case Qt::Key_Tab:
                case Qt::Key_Backtab:
                case Qt::Key_Return:
                case Qt::Key_Enter:
                case Qt::Key_Up:
                case Qt::Key_Down:
                    return GridToets(k->key(), k->modifiers());
                // Left and Home stay inside the text until the caret is at its start, and only
                // then move to another cell. Right and End do the same at the end of the text.
                case Qt::Key_Left:
                case Qt::Key_Home:
                    if ((k->modifiers() & Qt::ControlModifier) || editor_->cursorPosition() == 0)
                        return GridToets(k->key(), k->modifiers());
                    return false;
                case Qt::Key_Right:
                case Qt::Key_End:
                    if ((k->modifiers() & Qt::ControlModifier) || editor_->cursorPosition() == editor_->text().size())
                        return GridToets(k->key(), k->modifiers());
                    return false;
                default:
                    // In a read-only cell all remaining keys are swallowed, since the editor is in
                    // view there only for the focus.
                    if (editor_->isReadOnly()) return true;
                    return EditorTeken(k);
            }
        }
        case QEvent::ShortcutOverride: {
            // The menu's shortcuts go to the grid before the window's.
            auto* k = static_cast<QKeyEvent*>(e);
            const Qt::KeyboardModifiers mod = k->modifiers() & ~Qt::KeypadModifier;
            const bool eigen = PopupItemVoorToets(QKeySequence(k->keyCombination())) >= 0 ||
                               (k->key() == Qt::Key_F10 && mod == Qt::ShiftModifier) ||
                               (k->key() == Qt::Key_Escape && mod == Qt::NoModifier && maten_.Huidig() == teHerstellenCel_);
            // An accepted override makes Qt deliver the key as an ordinary key press to the editor
            // instead of running a shortcut of the window.
            if (eigen) e->accept();
            return false;
        }
        case QEvent::ContextMenu:
            ToonPopup(static_cast<QContextMenuEvent*>(e)->globalPos());
            return true;
        case QEvent::FocusIn:
            FocusErin(static_cast<QFocusEvent*>(e)->reason());
            return false;
        case QEvent::FocusOut:
            FocusEruit(static_cast<QFocusEvent*>(e)->reason());
            return false;
        default:
            return false;
    }
}

void TKolomGrid::FocusErin(Qt::FocusReason reden)
{
    // Controls outside the kit do not set the direction: the focus reason
    // gives it. The grid's own menu does not take the focus away: its
    // opening and closing are no leaving and entering.
    if (reden == Qt::PopupFocusReason) return;
    if (reden == Qt::TabFocusReason) InvoerRichting() = 1;
    if (reden == Qt::BacktabFocusReason) InvoerRichting() = 2;
    // A grid that takes no input passes the focus on in the direction it came from, or forward
    // when no direction is known. This is posted, so that the present change of focus can finish
    // first.
    if (!KanInvoeren()) {
        QCoreApplication::postEvent(this, new TTavBericht(VerlaatBericht, InvoerRichting() == 2 ? 2 : 1));
        return;
    }
    BijBinnenkomst();
}

void TKolomGrid::FocusEruit(Qt::FocusReason reden)
{
    if (reden == Qt::PopupFocusReason) return;
    // A refused cell that the window leaves (its warning, another window)
    // stays refused and is not stored: it is not checked and warned about
    // once more.
    if (reden == Qt::ActiveWindowFocusReason && maten_.Huidig() == teHerstellenCel_) return;
    BijVerlaten();
}

// Works only while the refused cell is current and bewaardeTekst_ belongs to it; otherwise it
// returns false and Escape keeps its usual meaning. The marks are cleared before the text is put
// back, so the selection is made explicitly here.
bool TKolomGrid::HerstelGeweigerdeCel()
{
    if (maten_.Huidig() != teHerstellenCel_ || teHerstellenCel_ != bewaardeCel_) return false;
    const TGridCel c = teHerstellenCel_;
    teHerstellenCel_ = geweigerdeCel_ = {-1, -1};
    SetCel(c.Kolom, c.Rij, bewaardeTekst_);
    WerkEditorBij();
    editor_->selectAll();
    return true;
}

// Without an editor in view the grid itself has the focus.
void TKolomGrid::focusInEvent(QFocusEvent* e)
{
    QAbstractScrollArea::focusInEvent(e);
    FocusErin(e->reason());
    viewport()->update();
}

void TKolomGrid::focusOutEvent(QFocusEvent* e)
{
    QAbstractScrollArea::focusOutEvent(e);
    FocusEruit(e->reason());
    viewport()->update();
}

// The direction decides where the cursor starts: 1 gives the first data row, 2 the last, and 0, as
// after a mouse click, leaves the current cell. The direction is used up here, so that a later
// entry without one does not jump.
void TKolomGrid::BijBinnenkomst()
{
    vorigeCel_ = maten_.Huidig();
    OnthoudCel(vorigeCel_.Kolom, vorigeCel_.Rij);
    MeldFocusAanActieveForm(this);  // the main window remembers the grid with the focus
    int rij = HuidigeRij();
    if (InvoerRichting() == 1) rij = 0;
    if (InvoerRichting() == 2) rij = maten_.RijCount() - 1;
    if (InvoerRichting() != 0) GaNaarCel(maten_.FixedCols(), rij);
    if (actief_ && !vergrendeld_) InvoerRichting() = 0;
    ZetEditVorm();
    // GaNaarCel may have moved the cursor; the next check has to concern the cell the user sees.
    vorigeCel_ = maten_.Huidig();
}

void TKolomGrid::BijVerlaten()
{
    // A message shown during a check, or the posted step to the next control, takes the focus away
    // as well. Without this test the same cell would be checked again from inside its own check.
    if (controleBezig_) return;
    vorigeCel_ = maten_.Huidig();
    ControleerCel(-1, -1);
}

// Tells what a press at this point would start, and for which column or row. Sizing is tested
// before moving, because the sizing lines lie within the area that serves as a moving handle.
TKolomGrid::TMuisStaat TKolomGrid::BepaalMuisStaat(QPoint p, int& index) const
{
    // Sizing lines and moving handles lie in the fixed cells, as in the
    // old grid: column lines in the fixed rows, row lines in the fixed columns.
    index = -1;
    const TGridCel c = CelOp(p);
    if (c.Kolom < 0 || c.Rij < 0) return TMuisStaat::Normaal;
    constexpr int Marge = 3;
    const bool inVasteRij = c.Rij < maten_.FixedRows();
    const bool inVasteKolom = c.Kolom < maten_.FixedCols();
    if (inVasteRij && options_.Heeft(goColSizing)) {
        for (int i = 0; i < maten_.KolomCount(); ++i) {
            const QRect r = CelRect(i, 0);
            // The line may be missed by 3 pixels on either side: with a line at x = 100, positions
            // 97 to 103 count.
            if (!r.isNull() && std::abs(p.x() - (r.right() + 1)) <= Marge) {
                index = i;
                return TMuisStaat::KolomGrootte;
            }
        }
    }
    if (inVasteKolom && options_.Heeft(goRowSizing)) {
        for (int j = 0; j < maten_.InterneRijCount(); ++j) {
            const QRect r = CelRect(0, j);
            if (!r.isNull() && std::abs(p.y() - (r.bottom() + 1)) <= Marge) {
                index = j;
                return TMuisStaat::RijGrootte;
            }
        }
    }
    if (inVasteRij && !inVasteKolom && options_.Heeft(goColMoving)) {
        index = c.Kolom;
        return TMuisStaat::KolomVerplaatsen;
    }
    if (inVasteKolom && !inVasteRij && options_.Heeft(goRowMoving)) {
        index = c.Rij;
        return TMuisStaat::RijVerplaatsen;
    }
    return TMuisStaat::Normaal;
}

void TKolomGrid::mousePressEvent(QMouseEvent* e)
{
    const QPoint p = e->position().toPoint();
    if (e->button() == Qt::LeftButton) {
        int index = -1;
        const TMuisStaat staat = BepaalMuisStaat(p, index);
        if (staat != TMuisStaat::Normaal) {
            muisStaat_ = staat;
            muisIndex_ = index;
            const bool kolom = staat == TMuisStaat::KolomGrootte || staat == TMuisStaat::KolomVerplaatsen;
            // Start position and original size are kept, so each mouse move computes the new size
            // from the beginning and rounding or missed events do not add up.
            muisStart_ = kolom ? p.x() : p.y();
            muisMaat_ = staat == TMuisStaat::KolomGrootte ? maten_.ColWidth(index)
                        : staat == TMuisStaat::RijGrootte ? maten_.RowHeight(index)
                                                          : 0;
            return;
        }
    }
    // A right press is first a left press (the cell under the mouse becomes
    // current when it may), then opens the menu for the current cell.
    const TGridCel c = CelOp(p);
    if (!IsInGrid(c) || !actief_ || !maten_.TabStop(c.Kolom)) {
        QApplication::beep();
    } else {
        // Direction 0 keeps BijBinnenkomst from jumping to the first or last row when setFocus
        // brings the focus in. vorigeCel_ is set before it, since a move below checks the cell
        // that is left.
        InvoerRichting() = 0;
        vorigeCel_ = maten_.Huidig();
        if (!hasFocus()) setFocus(Qt::MouseFocusReason);
        if (e->button() == Qt::LeftButton && !options_.Heeft(goEditing)) {
            // Without editing a press starts a selection: the anchor follows
            // the mouse, and while the mouse is outside the cells a 60 ms
            // timer scrolls the grid. Shift extends the present selection.
            muisStaat_ = TMuisStaat::Selecteren;
            muisPlek_ = p;
            selectieTimer_.start(60, this);
            if (e->modifiers() & Qt::ShiftModifier)
                MoveAnchor(c);
            else
                Verplaats(c);
        } else {
            Verplaats(c);
        }
    }
    if (e->button() == Qt::RightButton) ToonPopup(e->globalPosition().toPoint());
}

void TKolomGrid::mouseMoveEvent(QMouseEvent* e)
{
    const QPoint p = e->position().toPoint();
    if (muisStaat_ == TMuisStaat::Selecteren) {
        muisPlek_ = p;
        const TGridCel c = CelOp(p);
        // Outside the cells the move is left to the timer, which goes one cell at a time at a
        // steady pace.
        if (viewport()->rect().contains(p) && IsInGrid(c)) MoveAnchor(c);
        return;
    }
    if (muisStaat_ == TMuisStaat::KolomGrootte || muisStaat_ == TMuisStaat::RijGrootte) {
        const bool kolom = muisStaat_ == TMuisStaat::KolomGrootte;
        // A column of 50 gripped at x = 100 and dragged to 130 becomes 80. The size does not go
        // below 1, so the line remains and can be gripped again.
        const int maat = std::max(1, muisMaat_ + (kolom ? p.x() : p.y()) - muisStart_);
        if (kolom)
            maten_.SetColWidth(muisIndex_, maat);
        else
            maten_.SetRowHeight(muisIndex_, maat);
        viewport()->update();
        WerkEditorBij();
        return;
    }
    if (muisStaat_ != TMuisStaat::Normaal) return;
    int index = -1;
    switch (BepaalMuisStaat(p, index)) {
        case TMuisStaat::KolomGrootte:
            viewport()->setCursor(Qt::SplitHCursor);
            return;
        case TMuisStaat::RijGrootte:
            viewport()->setCursor(Qt::SplitVCursor);
            return;
        default:
            break;
    }
    // Over a cell that takes no input the no-entry cursor.
    const TGridCel c = CelOp(p);
    const bool geenInvoer = c.Kolom < 0 || c.Rij < 0 || !actief_ || c.Kolom < maten_.FixedCols() ||
                            c.Rij < maten_.FixedRows() || IsAlleenLezenKolom(c.Kolom);
    if (geenInvoer)
        viewport()->setCursor(Qt::ForbiddenCursor);
    else
        viewport()->unsetCursor();
}

void TKolomGrid::mouseReleaseEvent(QMouseEvent* e)
{
    const TMuisStaat staat = muisStaat_;
    if (staat == TMuisStaat::Selecteren) {
        // Handles the place of release as a last move, then stops the timer.
        mouseMoveEvent(e);
        selectieTimer_.stop();
    }
    muisStaat_ = TMuisStaat::Normaal;
    if (staat == TMuisStaat::KolomVerplaatsen || staat == TMuisStaat::RijVerplaatsen) {
        const TGridCel c = CelOp(e->position().toPoint());
        // Dropping on a fixed column or outside the cells is ignored; the test also excludes the
        // -1 that CelOp gives there.
        if (staat == TMuisStaat::KolomVerplaatsen && c.Kolom >= maten_.FixedCols())
            MoveColumn(muisIndex_, c.Kolom);
        if (staat == TMuisStaat::RijVerplaatsen && c.Rij >= maten_.FixedRows()) MoveRow(muisIndex_, c.Rij);
    }
}

void TKolomGrid::timerEvent(QTimerEvent* e)
{
    if (e->timerId() != selectieTimer_.timerId()) {
        QAbstractScrollArea::timerEvent(e);
        return;
    }
    // The selection can end without a release being seen here; the timer then stops itself.
    if (muisStaat_ != TMuisStaat::Selecteren) {
        selectieTimer_.stop();
        return;
    }
    SelectieTimerStap();
}

void TKolomGrid::SelectieTimerStap()
{
    // Outside the cells the anchor takes one step towards the mouse and
    // the grid scrolls along with it.
    const int w = maten_.LijnBreedte();
    int vastX = 0, vastY = 0, randX = 0, randY = 0;
    for (int i = 0; i < maten_.FixedCols(); ++i) vastX += maten_.ColWidth(i) + w;
    for (int j = 0; j < maten_.FixedRows(); ++j) vastY += maten_.RowHeight(j) + w;
    // When the last cell ends before the edge of the viewport, the space behind it counts as
    // outside too.
    const QRect laatste = CelRect(maten_.KolomCount() - 1, maten_.InterneRijCount() - 1);
    randX = laatste.isNull() ? viewport()->width() : std::min(viewport()->width(), laatste.right() + 1 + w);
    randY = laatste.isNull() ? viewport()->height() : std::min(viewport()->height(), laatste.bottom() + 1 + w);
    const QPoint p = muisPlek_;
    TGridCel anker = maten_.Anker();
    // One step each tick in each direction, and not past the first or last cell that can be
    // selected. MoveAnchor brings the new anchor into view, and that does the scrolling.
    if (p.x() < vastX && anker.Kolom > maten_.FixedCols()) --anker.Kolom;
    else if (p.x() > randX && anker.Kolom < maten_.KolomCount() - 1) ++anker.Kolom;
    if (p.y() < vastY && anker.Rij > maten_.FixedRows()) --anker.Rij;
    else if (p.y() > randY && anker.Rij < maten_.InterneRijCount() - 1) ++anker.Rij;
    if (!(anker == maten_.Anker())) MoveAnchor(anker);
}

// Spreads a text over the cells from (kolom, rij) on: a tab goes to the next column, a line end to
// the next row in the starting column. "1\t2\r\n3" at column 2, row 5 fills (2, 5), (3, 5) and (2,
// 6). False means there was nothing to paste.
bool TKolomGrid::PlakBlok(int kolom, int rij, const QString& tekst)
{
    const QString t = PlakbareTekst(tekst);
    if (t.isEmpty()) return false;
    // A text without tabs or line ends goes into the editor at the caret of the current cell,
    // whatever kolom and rij say, so callers make the target cell current first.
    if (!t.contains(QLatin1Char('\t')) && !t.contains(QLatin1Char('\r'))) {
        PlakInCel(t);
        return true;
    }
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // Each pasted field is a change of its own. Reporting is off during the loop and put back to
    // what it was, so the window is told once at the end instead of at each cell.
    const bool melden = BindingStatus().MeldWijzigingenAan;
    BindingStatus().MeldWijzigingenAan = false;
    QString laatsteFout;
    int k = kolom, r = rij;
    qsizetype i = 0;
    while (true) {
        qsizetype j = i;
        while (j < t.size() && t[j] != QLatin1Char('\t') && t[j] != QLatin1Char('\r')) ++j;
        PlakVeld(k, r, t.mid(i, j - i), laatsteFout);
        // The text ran out without a separator, so the field just stored was the last one.
        if (j >= t.size()) break;
        if (t[j] == QLatin1Char('\t')) {
            ++k;
            i = j + 1;
        } else {
            // The carriage return and the character after it end the row.
            ++r;
            k = kolom;
            i = j + 2;
            if (i >= t.size()) break;  // a closing line end starts no new row
        }
    }
    BindingStatus().MeldWijzigingenAan = melden;
    QGuiApplication::restoreOverrideCursor();
    ZetEditVorm();
    WerkEditorBij();
    viewport()->update();
    // The changes were stored silently: the window recomputes once.
    if (melden && IsInGrid(maten_.Huidig()))
        MeldAanActieveForm(GeefItemNummer(maten_.Huidig().Kolom, maten_.Huidig().Rij - maten_.FixedRows()));
    if (!laatsteFout.isEmpty()) ToonMelding(laatsteFout, TMsgDlgType::mtWarning, mb::OK, 0);
    return true;
}

// Stores one field the way a typed entry is stored: normalised, checked, shown and passed to the
// binding. Fields that fall outside the grid or in a read-only column are skipped in silence, so
// the rest of a block still lands. Of several errors the last one is kept, so the user gets one
// message.
void TKolomGrid::PlakVeld(int kolom, int rij, const QString& veld, QString& laatsteFout)
{
    if (kolom < maten_.FixedCols() || kolom >= maten_.KolomCount() || rij < maten_.FixedRows() ||
        rij >= maten_.InterneRijCount() || Kolom(kolom).Readonly)
        return;
    const TColObject& k = Kolom(kolom);
    const TTekenSet toegestaan = k.Toegestaan();
    const QString edit =
        StripString(NormaliseerWaardeTekst(veld, &toegestaan, k.Validatie(), k.Decs(), k.InvoerLengte()), k);
    QString fout;
    if (ControleerTekst(edit, k, fout) != 0) {
        laatsteFout = fout;
        return;
    }
    // Kept because the new text has to be in the cell when VerwerkWijziging runs; if that refuses
    // the value, the old text returns.
    const QString oud = GeefCel(kolom, rij);
    SetCel(kolom, rij, CelWeergave(edit, k));
    try {
        VerwerkWijziging(GeefItemNummer(kolom, rij - maten_.FixedRows()), this);
    } catch (const ETavFout& e) {
        SetCel(kolom, rij, oud);
        laatsteFout = e.Melding();
    }
}

// Inserts at the caret or over the selection and has the cell checked at once. If it is refused,
// cell, editor text and selection are put back as they were; if accepted, the pasted part is
// selected.
void TKolomGrid::PlakInCel(const QString& tekst)
{
    const TGridCel c = maten_.Huidig();
    if (!IsInGrid(c) || Kolom(c.Kolom).Readonly || !actief_ || vergrendeld_) return;
    const TColObject& k = Kolom(c.Kolom);
    const QString oudeTekst = editor_->text();
    const QString oudeCel = GeefCel(c.Kolom, c.Rij);
    const int begin = editor_->hasSelectedText() ? editor_->selectionStart() : editor_->cursorPosition();
    const int lengte = static_cast<int>(editor_->selectedText().size());
    // The room left, to which the selection is added because it will be replaced. With a limit of
    // 10, a text of 8 and 3 characters selected, 2 + 3 = 5 characters may be pasted.
    const int ruimte = k.InvoerLengte() - static_cast<int>(oudeTekst.size());
    const TTekenSet toegestaan = k.Toegestaan();
    const QString plak = NormaliseerWaardeTekst(tekst, &toegestaan, k.Validatie(), k.Decs(), ruimte + lengte);
    editBezig_ = true;
    editor_->insert(plak);
    cellen_.insert(Sleutel(c.Kolom, c.Rij), editor_->text());
    editBezig_ = false;
    // Names the cell that ControleerCel has to look at.
    vorigeCel_ = c;
    if (ControleerCel(c.Kolom, c.Rij - maten_.FixedRows()) != 0) {
        SetCel(c.Kolom, c.Rij, oudeCel);
        editor_->setText(oudeTekst);
        editor_->setSelection(begin, lengte);
        return;
    }
    editor_->setSelection(begin, static_cast<int>(plak.size()));
}

// Checks the cell in vorigeCel_, not the current one, so callers set that first. It returns 0 when
// the cell is accepted or there is nothing to check, and another code when the cursor must stay.
// The target is a data cell that is put in its editing form on success; -1, -1 means there is
// none.
int TKolomGrid::ControleerCel(int doelKolom, int doelRij)
{
    const TGridCel cel = vorigeCel_;
    // Without editing nothing can have been typed, so nothing is checked or stored.
    if (layoutBezig_ || controleBezig_ || !options_.Heeft(goEditing) || !IsInGrid(cel) || !actief_ || vergrendeld_ ||
        Kolom(cel.Kolom).Readonly)
        return 0;
    const TColObject& k = Kolom(cel.Kolom);
    const QString edit = StripString(GeefCel(cel.Kolom, cel.Rij), k);
    int code = ControleerTekst(edit, k, FoutTekst);
    // Stays set during messages and callbacks, which can take the focus away and would otherwise
    // start a new check through BijVerlaten. Each way out below has to clear it again.
    controleBezig_ = true;
    // The refused cell becomes current again with its text selected, so
    // that what is typed next replaces the refused value.
    auto terug = [&] {
        geweigerdeCel_ = teHerstellenCel_ = cel;
        ZetHuidigeCel(cel);
        HoudHuidigZichtbaar();
        WerkEditorBij();
        editor_->setFocus();
        // Sent back through the binding: the entry counts as not accepted,
        // so finishing the form's input refuses until a correction is
        // committed.
        const int datarij = cel.Rij - maten_.FixedRows();
        FocusGridVoorVariabele(this, 0,
                               CelParameter(cel.Kolom, datarij) | ParameterMetItemNummer(GeefItemNummer(cel.Kolom, datarij)));
        // A check run because the focus was leaving (a click into another
        // field) is followed by the rest of that change of focus, which
        // takes the focus or the selection away again: once it has passed,
        // the refused cell has the focus with its text selected, so that the
        // correction replaces it there and goes into no other field.
        QTimer::singleShot(0, this, [this, cel] {
            // By the time this runs the user may have corrected the cell, moved on or closed the
            // window; then the focus is left where it is.
            if (geweigerdeCel_ != cel || maten_.Huidig() != cel || !isVisible()) return;
            if (!editor_->hasFocus()) {
                InvoerRichting() = 0;
                editor_->setFocus(Qt::OtherFocusReason);
            }
            WerkEditorBij();
        });
    };
    // A one-day period on 1 January is valid but is usually a default left unchanged, so it is
    // confirmed first; not while reporting is switched off, as during a block paste. Refusing
    // gives code 3.
    if (code == 0 && k.Validatie() == valPeriode && edit == QStringLiteral("0101-0101") &&
        BindingStatus().MeldWijzigingenAan) {
        const int antwoord = ToonMelding(QStringLiteral("U heeft een periode van maar 1 dag ingevuld. Is dat uw "
                                                        "bedoeling?\r\n\r\nHet hele jaar vult u in als 01/01-31/12 (Ctrl+J)"),
                                         TMsgDlgType::mtConfirmation, mb::Yes | mb::No, 0);
        if (antwoord != mr::Yes) {
            terug();
            controleBezig_ = false;
            return 3;
        }
    }
    bool kanVerder = code == 0;
    // The handler has the last word: it may refuse a text that passed the check, and it may accept
    // one that did not.
    if (OnExitField) OnExitField(this, edit, kanVerder);
    if (kanVerder) {
        code = 0;
        bool overloop = false;
        try {
            // Runs while the cell still holds the text as typed; the display form is written only
            // after the binding has accepted the value. An overflow counts as a refusal with code
            // 10.
            VerwerkWijziging(GeefItemNummer(cel.Kolom, cel.Rij - maten_.FixedRows()), this);
        } catch (const EIntOverflow&) {
            overloop = true;
        } catch (const std::overflow_error&) {
            overloop = true;
        }
        if (overloop) {
            ToonMelding(QStringLiteral("Er is een rekenfout opgetreden doordat een eind- \n\rof tussenresultaat groter is "
                                       "dan toegestaan.\n\rVoer een kleiner getal in."),
                        TMsgDlgType::mtError, mb::OK, 0);
            terug();
            controleBezig_ = false;
            return 10;
        }
        SetCel(cel.Kolom, cel.Rij, CelWeergave(edit, k));
        if (cel == geweigerdeCel_) geweigerdeCel_ = {-1, -1};
        if (cel == teHerstellenCel_) teHerstellenCel_ = {-1, -1};
        // From now on Escape goes back to this accepted value and not to the one before it.
        if (cel == bewaardeCel_) bewaardeTekst_ = edit;
        controleBezig_ = false;
        // The cursor is about to arrive in this cell, so it changes from its display form to its
        // editing form.
        if (doelKolom >= 0 && doelRij >= 0 && doelKolom < maten_.KolomCount() && doelRij < maten_.RijCount()) {
            const int fysiek = doelRij + maten_.FixedRows();
            SetCel(doelKolom, fysiek, StripString(GeefCel(doelKolom, fysiek), Kolom(doelKolom)));
        }
        return 0;
    }
    // Refused by the handler alone: the caller must still get a code other than 0, or it would
    // move on.
    if (code == 0) code = 10;
    ToonMelding(FoutTekst, TMsgDlgType::mtWarning, mb::OK, 0);
    terug();
    controleBezig_ = false;
    return code;
}

// Ends a change made by a menu command as if the user had left the cell: check, store, show. As
// the cursor stays, the cell then returns to its editing form.
void TKolomGrid::RondCelAf()
{
    vorigeCel_ = maten_.Huidig();
    ControleerCel(-1, -1);
    ZetEditVorm();
}

bool TKolomGrid::event(QEvent* e)
{
    // Without an editor in view the keys reach the grid itself.
    if (e->type() == QEvent::KeyPress && !EditorInGebruik()) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (GridToets(k->key(), k->modifiers())) return true;
    }
    // The border moves along to the grid's new parent.
    if (e->type() == QEvent::ParentChange) PlaatsRand();
    // On a screen of another resolution the grid is scaled once more.
    if (e->type() == QEvent::ScreenChangeInternal) {
        const int dpi = logicalDpiY();
        if (dpi != dpi_) SchaalAan(dpi, dpi_);
        dpi_ = dpi;
    }
    if (IsTavBericht(e, VerlaatBericht)) {
        // WParam 2 is backward; any other value goes forward.
        const bool vooruit = static_cast<TTavBericht*>(e)->WParam != 2;
        controleBezig_ = true;  // the cell was checked before leaving
        focusNextPrevChild(vooruit);
        controleBezig_ = false;
        return true;
    }
    if (IsTavBericht(e, tavbericht::GaNaarCel)) {
        const auto* b = static_cast<TTavBericht*>(e);
        // Column in the low byte, data row in the next: 0x0305 is column 5, data row 3.
        GaNaarCel(static_cast<int>(b->LParam & 0xFF), static_cast<int>((b->LParam >> 8) & 0xFF));
        return true;
    }
    if (IsTavBericht(e, EditVormBericht)) {
        ZetEditVorm();
        return true;
    }
    if (IsTavBericht(e, UitkomstBericht)) {
        const TGridCel c = maten_.Huidig();
        if (IsInGrid(c)) {
            const TvalType s = Kolom(c.Kolom).Validatie();
            VoorCelWissen();
            // In a text column the outcome is added behind the existing text; in a numeric one it
            // replaces the content. The range test relies on the order of the TvalType values.
            if (s == valTekst || s == valTekstMetAcc)
                SetCel(c.Kolom, c.Rij, GeefCel(c.Kolom, c.Rij) + RekenmachineUitkomst());
            else if (s >= valJaarInt && s <= valInt64)
                SetCel(c.Kolom, c.Rij, StripString(RekenmachineUitkomst(), Kolom(c.Kolom)));
            RondCelAf();
        }
        return true;
    }
    return QAbstractScrollArea::event(e);
}

// ------------------------------------------------------------ context menu

TKolomPopUp::TKolomPopUp(TKolomGrid* grid) : QMenu(grid), grid_(grid)
{
    for (int i = 0; i < piAantal; ++i) {
        const TPopupItemInfo& info = PopupItemInfo(i);
        auto* actie = new QAction(this);
        if (qstrcmp(info.Caption, "-") == 0) {
            actie->setSeparator(true);  // a separator's shortcut is run by the grid alone
        } else {
            actie->setText(QString::fromUtf8(info.Caption));
            // Shown in the menu; the grid runs the shortcuts itself.
            actie->setShortcut(info.Sneltoets);
            actie->setShortcutContext(Qt::WidgetShortcut);
        }
        addAction(actie);
        // Separators are stored too, so that the index in items_ equals the item number used
        // everywhere else.
        items_.push_back(actie);
    }
    connect(this, &QMenu::aboutToShow, this, &TKolomPopUp::BijPopup);
    // Every entry runs the grid's command; Ctrl+G on the separator is run
    // by VoerPopupItemUit.
    const std::array<void (TKolomGrid::*)(), piAantal> acties{
        &TKolomGrid::MenuOngedaanMaken, &TKolomGrid::MenuKopieer,   &TKolomGrid::MenuPlak,
        &TKolomGrid::MenuKnip,          nullptr,                    &TKolomGrid::InvoegenBlancoRegel,
        &TKolomGrid::LeegmakenRegel,    nullptr,                    &TKolomGrid::EuroNaarGulden,
        &TKolomGrid::GuldenNaarEuro,    &TKolomGrid::Rekenmachine,  &TKolomGrid::DatumVandaag,
        &TKolomGrid::LandCode,          &TKolomGrid::OmzettenNaarIBAN, &TKolomGrid::Kalender,
        nullptr,                        &TKolomGrid::MeerdereCellen, &TKolomGrid::Doorkopieren,
    };
    // The table has to keep the order and length of the menu items; a null pointer marks a
    // separator, which gets no connection.
    for (int i = 0; i < piAantal; ++i) {
        const auto actie = acties[static_cast<size_t>(i)];
        if (!actie) continue;
        // Virtual: a derived grid's override runs.
        connect(items_[static_cast<size_t>(i)], &QAction::triggered, grid, [grid, actie] { (grid->*actie)(); });
    }
}

// Also called by VoerPopupItemUit, so a shortcut obeys the same conditions as the entry in the
// menu, even when the menu has not been opened.
void TKolomPopUp::BijPopup()
{
    const TPopupStaat staat = BepaalPopupStaat(grid_->PopupContext());
    for (int i = 0; i < piAantal; ++i) {
        items_[static_cast<size_t>(i)]->setVisible(staat.Zichtbaar[static_cast<size_t>(i)]);
        items_[static_cast<size_t>(i)]->setEnabled(staat.Ingeschakeld[static_cast<size_t>(i)]);
    }
}

// Gathers what the menu's rules depend on. Undo is offered only when the last record belongs to a
// grid that still exists and is visible and enabled, since undoing moves the cursor there. Type
// and length stay at their defaults when the current cell lies outside the grid.
TPopupContext TKolomGrid::PopupContext() const
{
    TPopupContext c;
    const TGridCel huidig = maten_.Huidig();
    c.KolomReadonly = !IsInGrid(huidig) || IsAlleenLezenKolom(huidig.Kolom);
    auto* record = dynamic_cast<TUndoInfo*>(GlobaleVarList()->UndoLijst().Laatste());
    c.UndoBeschikbaar = record && IsBereikbaar(qobject_cast<QWidget*>(record->Grid.data()));
    c.Selectie = editor_->hasSelectedText();
    c.EditModus = editor_->isVisible() && !editor_->isReadOnly();
    c.KlembordTekst = !QGuiApplication::clipboard()->text().isEmpty();
    c.RijCount = maten_.RijCount();
    c.KolomCount = maten_.KolomCount();
    c.FixedCols = maten_.FixedCols();
    c.HuidigeRij = HuidigeRij();
    if (IsInGrid(huidig)) {
        const TColObject& k = kolommen_.at(static_cast<size_t>(huidig.Kolom));
        c.Soort = k.Validatie();
        c.MaxKars = k.MaxKars();
    }
    return c;
}

TKolomPopUp* TKolomGrid::PopupMenu() const
{
    // Most grids never show their menu: a screen is built faster without them.
    if (!popup_) popup_ = new TKolomPopUp(const_cast<TKolomGrid*>(this));
    return popup_;
}

void TKolomGrid::ToonPopup(const QPoint& globaal) { PopupMenu()->popup(globaal); }

// Brings the states of the entries up to date first, then runs the entry or returns false when it
// is not offered.
bool TKolomGrid::VoerPopupItemUit(int item)
{
    PopupMenu()->BijPopup();
    QAction* actie = PopupMenu()->Item(item);
    // A separator carries a shortcut too (Ctrl+G); it is always offered.
    // Nothing is enabled on a read-only column.
    const bool aangeboden = actie->isEnabled() && (actie->isVisible() || item == piScheiding2);
    if (!aangeboden) return false;
    if (item == piScheiding2)
        EuroNaarGulden();
    else
        actie->trigger();
    return true;
}

void TKolomGrid::MenuOngedaanMaken()
{
    if (!OngedaanMaken() && !editor_->isReadOnly()) {
        editor_->undo();
        cellen_.insert(Sleutel(maten_.Huidig().Kolom, maten_.Huidig().Rij), editor_->text());
    }
}

void TKolomGrid::MenuKopieer() { Kopieren(); }

void TKolomGrid::MenuPlak()
{
    if (!editor_->isReadOnly()) Plakken();
}

void TKolomGrid::MenuKnip()
{
    if (!editor_->isReadOnly()) Knippen();
}

bool TKolomGrid::Kopieren()
{
    // Without a selection the clipboard keeps what it holds.
    if (editor_->hasSelectedText()) QGuiApplication::clipboard()->setText(editor_->selectedText());
    return true;
}

// The old text goes to the undo list before anything is removed. Without a selection the clipboard
// and the cell stay as they are.
bool TKolomGrid::Knippen()
{
    VoorCelWissen();
    if (!editor_->hasSelectedText()) return true;
    QGuiApplication::clipboard()->setText(editor_->selectedText());
    editor_->del();
    editBezig_ = true;
    cellen_.insert(Sleutel(maten_.Huidig().Kolom, maten_.Huidig().Rij), editor_->text());
    editBezig_ = false;
    return true;
}

bool TKolomGrid::Plakken()
{
    PlakTekst(QGuiApplication::clipboard()->text(), true);
    return true;
}

// The one route for pasting with undo: the cells that will be covered are saved first, then
// overwritten. Undoing itself calls PlakBlok directly and so makes no new record.
void TKolomGrid::PlakTekst(const QString& tekst, bool metUndo)
{
    const TGridCel c = maten_.Huidig();
    if (metUndo) BewaarBlokVoorUndo(c.Kolom, c.Rij, tekst);
    PlakBlok(c.Kolom, c.Rij, tekst);
}

// Clears by pasting a block of empty fields, so that clearing gets the same checks, the same
// report to the window and the same undo as any other paste. The corners are inclusive; the number
// of tabs in each row is one less than the number of columns.
void TKolomGrid::WisBlok(int links, int boven, int onder, int rechts)
{
    ZetHuidigeCel({links, boven});
    WerkEditorBij();
    PlakTekst(LegeBlokTekst(onder - boven + 1, rechts - links), true);
}

bool TKolomGrid::IsLeeg(int kolom, int rij) const
{
    return CelTekstIsLeeg(GeefCel(kolom, rij), kolommen_.at(static_cast<size_t>(kolom)).Validatie(),
                          IsAlleenLezenKolom(kolom));
}

// Fixed columns are left out, so a row with only a row heading counts as empty.
bool TKolomGrid::RijIsLeeg(int rij) const
{
    for (int k = maten_.FixedCols(); k < maten_.KolomCount(); ++k)
        if (!IsLeeg(k, rij)) return false;
    return true;
}

// Notes the text a cell has on arrival, for VoorCelWissen to use at the first change. A second
// call for the same cell keeps the first text, and an empty cell is not noted because there is
// nothing to bring back.
void TKolomGrid::OnthoudCel(int kolom, int rij)
{
    if (undoCel_.Onthouden && undoCel_.Kolom == kolom && undoCel_.Rij == rij) return;
    if (!IsInGrid({kolom, rij}) || IsLeeg(kolom, rij)) return;
    // The closing line end gives the text the form of a block of one row, so that PlakBlok
    // replaces the whole cell instead of inserting at the caret.
    undoCel_ = {kolom, rij, GeefCel(kolom, rij) + QStringLiteral("\r\n"), true};
}

// Turns the noted text into an undo record just before the first change in the cell. It does
// nothing when the note belongs to another cell or has been used already.
void TKolomGrid::VoorCelWissen()
{
    const TGridCel c = maten_.Huidig();
    if (!undoCel_.Onthouden || undoCel_.Kolom != c.Kolom || undoCel_.Rij != c.Rij) return;
    auto record = std::make_unique<TUndoInfo>();
    record->Grid = this;
    record->Kolom = c.Kolom;
    record->Rij = c.Rij;
    record->Tekst = undoCel_.Tekst;
    GlobaleVarList()->UndoLijst().VoegToe(std::move(record));
    undoCel_.Onthouden = false;  // one record per visit of the cell
}

// Saves the cells a paste is going to cover, in the same layout of tabs and line ends that
// PlakBlok reads, so undoing is pasting this text back at the same corner.
void TKolomGrid::BewaarBlokVoorUndo(int kolom, int rij, const QString& tekst)
{
    int kolommen = 1, rijen = 1;
    BlokOmvang(tekst, kolommen, rijen);
    // The block is cut off at the edge of the grid, where pasting skips fields as well. A block 3
    // wide at column 4 of a grid with 6 columns saves columns 4 and 5.
    const int laatsteKolom = std::min(kolom + kolommen, maten_.KolomCount()) - 1;
    const int laatsteRij = std::min(rij + rijen, maten_.InterneRijCount()) - 1;
    auto record = std::make_unique<TUndoInfo>();
    record->Grid = this;
    record->Kolom = kolom;
    record->Rij = rij;
    for (int r = rij; r <= laatsteRij; ++r) {
        for (int k = kolom; k <= laatsteKolom; ++k) {
            if (k > kolom) record->Tekst += u'\t';
            record->Tekst += GeefCel(k, r);
        }
        record->Tekst += QStringLiteral("\r\n");
    }
    GlobaleVarList()->UndoLijst().VoegToe(std::move(record));
}

// Undoes the last record, which may belong to another grid than this one. False means that nothing
// was undone, and the callers then try the editor's own undo.
bool TKolomGrid::OngedaanMaken()
{
    TUndoList& lijst = GlobaleVarList()->UndoLijst();
    auto* laatste = dynamic_cast<TUndoInfo*>(lijst.Laatste());
    auto* grid = laatste ? qobject_cast<TKolomGrid*>(laatste->Grid.data()) : nullptr;
    if (!grid || !IsBereikbaar(grid)) {
        QApplication::beep();
        return false;
    }
    vorigeCel_ = maten_.Huidig();
    // The cell being edited has to be accepted first. When it is refused the record stays in the
    // list, as it is taken out only after this.
    if (ControleerCel(-1, -1) != 0) return false;
    const std::unique_ptr<TUndoRecord> record = lijst.NeemLaatste();
    const auto* info = static_cast<TUndoInfo*>(record.get());
    // The grid may have become smaller since; the record is then used up without effect.
    if (!grid->IsInGrid({info->Kolom, info->Rij})) return true;
    grid->ZetHuidigeCel({info->Kolom, info->Rij});
    // The note would describe the text from before the undo, so it is dropped.
    grid->undoCel_.Onthouden = false;
    grid->PlakBlok(info->Kolom, info->Rij, info->Tekst);
    grid->PostGaNaarCel(info->Kolom, info->Rij - grid->maten_.FixedRows());
    return true;
}

// Column and data row travel in one byte each, so both must be 255 or less. Posting lets the
// present paste or focus change finish before the cursor moves.
void TKolomGrid::PostGaNaarCel(int kolom, int datarij)
{
    QCoreApplication::postEvent(this, new TTavBericht(tavbericht::GaNaarCel, 0, CelParameter(kolom, datarij)));
}

// The first column that can be typed in, or -1 when the grid takes no input at all.
int TKolomGrid::EersteInvoerKolom() const
{
    for (int k = maten_.FixedCols(); k < maten_.KolomCount(); ++k)
        if (!IsAlleenLezenKolom(k)) return k;
    return -1;
}

// Inserts an empty row by pasting the rows below it one place lower, so one undo record covers the
// whole operation. False means no column takes input.
bool TKolomGrid::VoegRijIn()
{
    const int eerste = EersteInvoerKolom();
    if (eerste < 0) return false;
    const TGridCel huidig = maten_.Huidig();
    int laatste = maten_.InterneRijCount() - 1;
    bool toegevoegd = false;
    if (!RijIsLeeg(laatste)) {
        RijToevoegen();
        // Judged by the row count, since a grid may decline to add a row.
        toegevoegd = maten_.InterneRijCount() - 1 > laatste;
    }
    // One empty row, then the rows from the current row on, one lower; the
    // last row's content drops off unless a row was added.
    const int tabs = maten_.KolomCount() - 1 - eerste;
    QString tekst = LegeBlokTekst(1, tabs);
    // With last row 5, empty, and the cursor on row 3, the text is one blank row plus rows 3 and
    // 4, which fill rows 3 to 5. If row 5 was filled and a row 6 was added, row 5 goes along and
    // lands there.
    const int totRij = toegevoegd ? laatste : laatste - 1;
    for (int r = huidig.Rij; r <= totRij; ++r) {
        for (int k = eerste; k < maten_.KolomCount(); ++k) {
            if (k > eerste) tekst += u'\t';
            tekst += GeefCel(k, r);
        }
        tekst += QStringLiteral("\r\n");
    }
    ZetHuidigeCel({eerste, huidig.Rij});
    WerkEditorBij();
    PlakTekst(tekst, true);
    // The paste made the first input column current; this returns the cursor to the column it was
    // in.
    PostGaNaarCel(huidig.Kolom, huidig.Rij - maten_.FixedRows());
    return true;
}

void TKolomGrid::InvoegenBlancoRegel() { VoegRijIn(); }

void TKolomGrid::LeegmakenRegel()
{
    const int eerste = EersteInvoerKolom();
    if (eerste < 0) return;
    const TGridCel huidig = maten_.Huidig();
    WisBlok(eerste, huidig.Rij, huidig.Rij, maten_.KolomCount() - 1);
    PostGaNaarCel(huidig.Kolom, huidig.Rij - maten_.FixedRows());
}

// Converts the current cell in place with the given function and rounds it off as an entry. A
// negative number of decimals marks a column that holds no amounts, which is left alone.
void TKolomGrid::ZetOmgerekend(QString (*omrekening)(const QString& tekst, int decimalen))
{
    const TGridCel c = maten_.Huidig();
    if (!IsInGrid(c)) return;
    const TColObject& k = Kolom(c.Kolom);
    const int decimalen = ValutaDecimalen(k.Validatie(), k.Decs());
    if (decimalen < 0) return;
    SetCel(c.Kolom, c.Rij, omrekening(GeefCel(c.Kolom, c.Rij), decimalen));
    RondCelAf();
}

void TKolomGrid::EuroNaarGulden() { ZetOmgerekend(&EuroNaarGuldenTekst); }

void TKolomGrid::GuldenNaarEuro() { ZetOmgerekend(&GuldenNaarEuroTekst); }

// Opens the calculator with the pressed key and the present text as its start. False means there
// is no calculator or it did not open, and the cell is then untouched.
bool TKolomGrid::OpenRekenmachine(QChar toets, const QString& tekst)
{
    if (!GridRekenmachineDienst()) return false;
    const TGridCel c = maten_.Huidig();
    if (!GridRekenmachineDienst()(window(), this, toets, tekst.trimmed())) return false;
    // The cell is emptied also when no result follows ("Plak" on an error):
    // the old text goes to the undo list first. The result arrives as
    // message 408 after the calculator has closed.
    VoorCelWissen();
    editor_->clear();
    if (IsInGrid(c)) cellen_.insert(Sleutel(c.Kolom, c.Rij), QString());
    return true;
}

void TKolomGrid::Rekenmachine() { OpenRekenmachine(QChar(), QString()); }

// Writes the chosen day in the form the column expects: written out for text, eight digits for
// valDatumEE. Columns of other types are left unchanged.
void TKolomGrid::Kalender()
{
    const TGridCel c = maten_.Huidig();
    if (!IsInGrid(c)) return;
    QString datum = VandaagTekst(QStringLiteral("ddMMyyyy"));
    // Cancelling the picker leaves the cell as it was.
    if (!KiesDatum(datum, 8)) return;
    const TvalType soort = Kolom(c.Kolom).Validatie();
    if (soort == valTekst || soort == valTekstMetAcc)
        SetCel(c.Kolom, c.Rij, DatumVoluit(datum));
    else if (soort == valDatumEE)
        SetCel(c.Kolom, c.Rij, datum);
    else
        return;
    RondCelAf();
}

// Today's date in the form of the column: written out for text, six digits for valDatum, eight for
// valDatumEE. For 5 March 2024 the last two are 050324 and 05032024.
void TKolomGrid::DatumVandaag()
{
    const TGridCel c = maten_.Huidig();
    if (!IsInGrid(c)) return;
    const TvalType soort = Kolom(c.Kolom).Validatie();
    if (soort == valTekst || soort == valTekstMetAcc)
        SetCel(c.Kolom, c.Rij, DatumVoluit(VandaagTekst(QStringLiteral("ddMMyyyy"))));
    else if (soort == valDatum)
        SetCel(c.Kolom, c.Rij, VandaagTekst(QStringLiteral("ddMMyy")));
    else if (soort == valDatumEE)
        SetCel(c.Kolom, c.Rij, VandaagTekst(QStringLiteral("ddMMyyyy")));
    else
        return;
    RondCelAf();
}

void TKolomGrid::LandCode()
{
    const TGridCel c = maten_.Huidig();
    if (!IsInGrid(c)) return;
    const TvalType soort = Kolom(c.Kolom).Validatie();
    if (soort != valTekst && soort != valTekstMetAcc) return;
    QString code = GeefCel(c.Kolom, c.Rij);
    if (KiesLandCode(window(), code)) SetCel(c.Kolom, c.Rij, code);
    RondCelAf();
}

void TKolomGrid::MeerdereCellen()
{
    // With a single cell there is nothing to copy to, so its text is selected instead of opening
    // the dialog.
    if (maten_.RijCount() == 1 && maten_.KolomCount() == 1) {
        editor_->selectAll();
        return;
    }
    TGridCopyDlg::Toon(this);
}

// Copies the current cell down to the last row by pasting a block with the same text on each row.
// The current cell is part of that block, so the check and the undo record cover it too.
void TKolomGrid::Doorkopieren()
{
    const TGridCel c = maten_.Huidig();
    if (!IsInGrid(c)) return;
    const QString regel = GeefCel(c.Kolom, c.Rij) + QStringLiteral("\r\n");
    QString tekst;
    for (int r = c.Rij; r < maten_.InterneRijCount(); ++r) tekst += regel;
    PlakTekst(tekst, true);
}

// ------------------------------------------------------- moving and scale

void TKolomGrid::MoveColumn(int van, int naar)
{
    maten_.MoveColumn(van, naar);
    if (van == naar) return;
    // The cells of every row move with the column.
    for (int r = 0; r < maten_.InterneRijCount(); ++r) {
        const QString tekst = GeefCel(van, r);
        const QVariant object = GeefObject(van, r);
        // The cells in between shift one place towards the gap and the saved cell fills the place
        // that comes free: moving 1 to 3 puts 2 in 1, 3 in 2 and the old 1 in 3. Objects move
        // together with the texts.
        const int stap = naar > van ? 1 : -1;
        for (int k = van; k != naar; k += stap) {
            cellen_.insert(Sleutel(k, r), GeefCel(k + stap, r));
            objecten_.insert(Sleutel(k, r), GeefObject(k + stap, r));
        }
        cellen_.insert(Sleutel(naar, r), tekst);
        objecten_.insert(Sleutel(naar, r), object);
    }
    viewport()->update();
    WerkEditorBij();
    if (OnColumnMoved) OnColumnMoved(van, naar);
}

// The same shift as for columns, now along the rows of each column. The handler is called after
// all cells are in place, and not for a move to the same row.
void TKolomGrid::MoveRow(int van, int naar)
{
    maten_.MoveRow(van, naar);
    if (van == naar) return;
    for (int k = 0; k < maten_.KolomCount(); ++k) {
        const QString tekst = GeefCel(k, van);
        const QVariant object = GeefObject(k, van);
        const int stap = naar > van ? 1 : -1;
        for (int r = van; r != naar; r += stap) {
            cellen_.insert(Sleutel(k, r), GeefCel(k, r + stap));
            objecten_.insert(Sleutel(k, r), GeefObject(k, r + stap));
        }
        cellen_.insert(Sleutel(k, naar), tekst);
        objecten_.insert(Sleutel(k, naar), object);
    }
    viewport()->update();
    WerkEditorBij();
    if (OnRowMoved) OnRowMoved(van, naar);
}

// Scales by the ratio of the new to the old resolution; equal values or a divisor of 0 change
// nothing.
void TKolomGrid::SchaalAan(int vermenigvuldiger, int deler)
{
    if (vermenigvuldiger == deler || deler == 0) return;
    // The row height is scaled together with its line of one pixel: from 96 to 120 dpi a height of
    // 15 becomes 16 * 120 / 96 - 1 = 19.
    maten_.SetDefaultRowHeight(MulDiv(maten_.DefaultRowHeight() + 1, vermenigvuldiger, deler) - 1);
    QFont f = font();
    // Chosen by the new row height, so it has to follow the line that sets it; the layout below
    // then measures with the final font.
    f.setFamily(maten_.DefaultRowHeight() == 15 ? QStringLiteral("MS Sans Serif") : QStringLiteral("Courier New"));
    setFont(f);
    SetSizeGridGoed();
}

