/*
 * Shows rows of named fields in a table whose columns are a separate list, owned by the grid and
 * read by the model through a pointer. Cells are looked up by field name, so reordering columns
 * leaves the rows untouched. Rows arrive all at once or in chunks from a source function that is
 * dropped when it runs out. Changes of order, width or sorting made through the grid's methods
 * pass through PasKoppenToe, which brings the header in line with the list; meanwhile m_bezig
 * keeps the header's signals from being taken for user actions.
 */
#include "controls/tavdbgridform.h"

#include "controls/zetkolommendialog.h"
#include "foundation/tavinifile.h"

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

namespace {

QColor Kleur(TKleur k) { return QColor(Rood(k), Groen(k), Blauw(k)); }

QString StandaardTekst(const QVariant& v)
{
    // Without this test a null number would show as "0" instead of an empty cell.
    if (v.isNull()) return {};
    if (v.typeId() == QMetaType::QDate) return v.toDate().toString(QStringLiteral("dd-MM-yyyy"));
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().date().toString(QStringLiteral("dd-MM-yyyy"));
    return v.toString();
}

}  // namespace

void TDbGridModel::ZetVelden(QStringList velden)
{
    m_velden = std::move(velden);
    m_index.clear();
    // With duplicate names the first position wins: "Naam", "ID", "naam" gives naam 0 and id 1.
    for (qsizetype i = 0; i < m_velden.size(); ++i)
        if (!m_index.contains(m_velden.at(i).toLower())) m_index.insert(m_velden.at(i).toLower(), int(i));
}

void TDbGridModel::ZetRijen(QStringList velden, std::vector<QVariantList> rijen)
{
    beginResetModel();
    ZetVelden(std::move(velden));
    m_rijen = std::move(rijen);
    // Drops an earlier source, whose rows would otherwise still be appended to this result.
    m_bron = nullptr;
    endResetModel();
}

void TDbGridModel::ZetRijBron(QStringList velden, TRijBron bron)
{
    beginResetModel();
    ZetVelden(std::move(velden));
    m_rijen.clear();
    m_bron = std::move(bron);
    endResetModel();
    // Comes after the reset because LeesBron announces its own row insertion, which may not be
    // nested inside a reset.
    LeesBron(kBronStap);
}

// Collects the rows before announcing them, since beginInsertRows needs their exact number. With
// 10 rows left, a request for 256 inserts 10 and drops the source. With exactly 256 left the
// source stays, and the next call finds nothing, drops it and inserts no rows.
void TDbGridModel::LeesBron(int aantal)
{
    if (!m_bron) return;
    std::vector<QVariantList> nieuw;
    nieuw.reserve(size_t(aantal));
    while (int(nieuw.size()) < aantal) {
        QVariantList rij;
        if (!m_bron(rij)) {
            m_bron = nullptr;
            break;
        }
        nieuw.push_back(std::move(rij));
    }
    if (nieuw.empty()) return;
    const int eerste = rowCount();
    // The last index is inclusive: 10 new rows after 256 existing ones are announced as 256 to
    // 265.
    beginInsertRows(QModelIndex(), eerste, eerste + int(nieuw.size()) - 1);
    m_rijen.insert(m_rijen.end(), std::make_move_iterator(nieuw.begin()), std::make_move_iterator(nieuw.end()));
    endInsertRows();
}

// Requests at least a whole chunk: with 256 rows loaded, row 1000 asks for 745 more. The loop ends
// because each pass either adds rows or drops the source. A negative row reads nothing and gives
// false.
bool TDbGridModel::HeeftRij(int rij)
{
    while (rij >= rowCount() && m_bron) LeesBron(std::max(kBronStap, rij + 1 - rowCount()));
    return rij >= 0 && rij < rowCount();
}

// Each request is as large as what is already loaded, so from 256 rows the next reads are 256, 512
// and 1024; a long result thus needs few insert notifications.
void TDbGridModel::HaalAlleRijen()
{
    while (m_bron) LeesBron(std::max(kBronStap, rowCount()));
}

bool TDbGridModel::canFetchMore(const QModelIndex& ouder) const { return !ouder.isValid() && bool(m_bron); }

void TDbGridModel::fetchMore(const QModelIndex& ouder)
{
    if (!ouder.isValid()) LeesBron(kBronStap);
}

// Keeps the pointer, not a copy, so the list must outlive its use here. Passing the same pointer
// again is how the grid reports that the list's contents have changed.
void TDbGridModel::ZetKolommen(const std::vector<TDbKolom>* kolommen)
{
    beginResetModel();
    m_kolommen = kolommen;
    endResetModel();
}

void TDbGridModel::Herteken()
{
    if (rowCount() > 0 && columnCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    if (columnCount() > 0) emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

int TDbGridModel::VeldIndex(const QString& veld) const { return m_index.value(veld.toLower(), -1); }

// Sees only rows already loaded and never reads the source. An unknown field, a row out of range
// or a row with too few values gives an empty value.
QVariant TDbGridModel::Waarde(int rij, const QString& veld) const
{
    const int v = VeldIndex(veld);
    if (v < 0 || rij < 0 || rij >= rowCount()) return {};
    const QVariantList& r = m_rijen.at(size_t(rij));
    return v < r.size() ? r.at(v) : QVariant();
}

int TDbGridModel::rowCount(const QModelIndex& ouder) const { return ouder.isValid() ? 0 : int(m_rijen.size()); }

int TDbGridModel::columnCount(const QModelIndex& ouder) const
{
    return ouder.isValid() || !m_kolommen ? 0 : int(m_kolommen->size());
}

QVariant TDbGridModel::data(const QModelIndex& index, int rol) const
{
    if (!index.isValid() || !m_kolommen || index.column() >= int(m_kolommen->size())) return {};
    const TDbKolom& k = m_kolommen->at(size_t(index.column()));
    switch (rol) {
    case Qt::DisplayRole: {
        const QVariant v = Waarde(index.row(), k.VeldNaam);
        return OpmaakTekst ? OpmaakTekst(k, v) : StandaardTekst(v);
    }
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(k.Uitlijning | Qt::AlignVCenter);
    case Qt::BackgroundRole:
        return Achtergrond ? Achtergrond(index.row(), index.column()) : QVariant();
    case Qt::DecorationRole:
        return Afbeelding ? Afbeelding(index.row(), index.column()) : QVariant();
    case Qt::ForegroundRole:
        return Voorgrond ? Voorgrond(index.row()) : QVariant();
    case Qt::FontRole:
        return Lettertype ? Lettertype(index.row()) : QVariant();
    default:
        return {};
    }
}

QVariant TDbGridModel::headerData(int sectie, Qt::Orientation richting, int rol) const
{
    if (richting != Qt::Horizontal || !m_kolommen || sectie < 0 || sectie >= int(m_kolommen->size())) return {};
    const TDbKolom& k = m_kolommen->at(size_t(sectie));
    if (rol == Qt::DisplayRole) return k.Titel;
    if (rol == Qt::TextAlignmentRole) return QVariant::fromValue(k.Uitlijning | Qt::AlignVCenter);
    return {};
}

TTavDbGrid::TTavDbGrid(QWidget* ouder) : QTableView(ouder), m_model(new TDbGridModel(this))
{
    m_model->ZetKolommen(&m_kolommen);
    // The colour depends on selection and sorting, which the grid knows and the model does not.
    m_model->Achtergrond = [this](int rij, int kolom) { return Achtergrond(rij, kolom); };
    setModel(m_model);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(false);
    setWordWrap(false);
    verticalHeader()->setVisible(false);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    horizontalHeader()->setSectionsMovable(true);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setSortIndicatorShown(false);
    horizontalHeader()->setStretchLastSection(false);
    connect(horizontalHeader(), &QHeaderView::sectionMoved, this, &TTavDbGrid::SectieVerschoven);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, &TTavDbGrid::SectieBreedte);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &TTavDbGrid::KolomTitelGeklikt);
}

QVariant TTavDbGrid::Achtergrond(int rij, int kolom) const
{
    // Selection goes before the sorted column, and that before the alternating colours; an empty
    // value leaves a selected row to the view's own colouring.
    if (selectionModel() && selectionModel()->isRowSelected(rij, QModelIndex())) return {};
    if (!m_sort.SortVeld.isEmpty() && kolom >= 0 && kolom < int(m_kolommen.size()) &&
        m_kolommen[size_t(kolom)].VeldNaam.compare(m_sort.SortVeld, Qt::CaseInsensitive) == 0)
        return Kleur(SortedColumnColor);
    return Kleur((rij + 1) % 2 == 1 ? OddRowColor : EvenRowColor);  // record numbers count from 1
}

void TTavDbGrid::ZetGridKolommen(std::vector<TDbKolom> kolommen)
{
    m_kolommen = std::move(kolommen);
    m_model->ZetKolommen(&m_kolommen);
    PasKoppenToe();
}

void TTavDbGrid::PasKoppenToe()
{
    // Moving, hiding and resizing sections emits the same signals as a user's drag; the flag makes
    // SectieVerschoven and SectieBreedte ignore them.
    m_bezig = true;
    QHeaderView* kop = horizontalHeader();
    for (int i = 0; i < int(m_kolommen.size()); ++i) {
        // Works from left to right: the sections before i are already in place, and bringing a
        // later one to i does not disturb them. Afterwards visual and logical positions are equal.
        if (kop->visualIndex(i) != i) kop->moveSection(kop->visualIndex(i), i);
        const int b = m_kolommen[size_t(i)].Breedte;
        setColumnHidden(i, b <= 0);
        if (b > 0) setColumnWidth(i, b);
    }
    int gesorteerd = -1;
    for (int i = 0; i < int(m_kolommen.size()); ++i)
        if (!m_sort.SortVeld.isEmpty() && m_kolommen[size_t(i)].VeldNaam.compare(m_sort.SortVeld, Qt::CaseInsensitive) == 0)
            gesorteerd = i;
    kop->setSortIndicatorShown(gesorteerd >= 0);
    if (gesorteerd >= 0)
        kop->setSortIndicator(gesorteerd, m_sort.SortRichting == 1 ? Qt::DescendingOrder : Qt::AscendingOrder);
    m_bezig = false;
    // The sorted column's background depends on m_sort, so the cells must be repainted even when
    // no section changed.
    m_model->Herteken();
}

void TTavDbGrid::ZetKolomBreedte(int i, int breedte)
{
    if (i < 0 || i >= int(m_kolommen.size())) return;
    // A negative width becomes 0, which hides the column.
    m_kolommen[size_t(i)].Breedte = std::max(0, breedte);
    PasKoppenToe();
}

// `naar` is the position in the finished list, in either direction: moving 0 to 2 in A B C D first
// leaves B C D and then gives B C A D.
void TTavDbGrid::VerplaatsKolom(int van, int naar)
{
    const int n = int(m_kolommen.size());
    if (van < 0 || van >= n || naar < 0 || naar >= n || van == naar) return;
    TDbKolom k = m_kolommen[size_t(van)];
    m_kolommen.erase(m_kolommen.begin() + van);
    m_kolommen.insert(m_kolommen.begin() + naar, k);
    m_model->ZetKolommen(&m_kolommen);
    PasKoppenToe();
}

void TTavDbGrid::SectieVerschoven(int, int oudeVisueel, int nieuweVisueel)
{
    if (m_bezig) return;
    // The model keeps the order: put the section back and move the column itself.
    m_bezig = true;
    horizontalHeader()->moveSection(nieuweVisueel, oudeVisueel);
    m_bezig = false;
    // Must follow the move back, when the old position again yields the dragged column. Dragging A
    // to the end of A B C calls this with 0 and 2 and gives B C A; before the move back, position
    // 0 would yield B.
    VerplaatsKolom(horizontalHeader()->logicalIndex(oudeVisueel), nieuweVisueel);
}

void TTavDbGrid::SectieBreedte(int logisch, int, int nieuw)
{
    // The hidden test keeps a stored width from being overwritten by resizes of a column that is
    // not shown.
    if (m_bezig || logisch < 0 || logisch >= int(m_kolommen.size()) || isColumnHidden(logisch)) return;
    m_kolommen[size_t(logisch)].Breedte = nieuw;
}

int TTavDbGrid::MinimaleKolomBreedte(int i) const
{
    const QString titel = KolomTitel(i);
    const QFontMetrics fm(horizontalHeader()->font());
    const qsizetype p = titel.indexOf(QLatin1Char('_'));
    int breedte = fm.horizontalAdvance(titel);
    // Splits at the first "_" only: "A_B_C" is measured as the wider of "A" and "B_C".
    if (p >= 0) breedte = std::max(fm.horizontalAdvance(titel.left(p)), fm.horizontalAdvance(titel.mid(p + 1)));
    return breedte + 6;
}

void TTavDbGrid::GeefKolomInstellingen(QString& namen, QString& breedten) const
{
    ::GeefKolomInstellingen(m_kolommen, namen, breedten);
}

void TTavDbGrid::ZetKolomInstellingen(const QString& namen, const QString& breedten)
{
    ::ZetKolomInstellingen(m_kolommen, namen, breedten);
    // The model is reset before the header is adjusted, so that both work from the list as it is
    // after the settings were applied.
    m_model->ZetKolommen(&m_kolommen);
    PasKoppenToe();
}

void TTavDbGrid::LeesKolomInstellingen(const QString& sectie, TTavIniFile& ini)
{
    const QString namen = ini.ReadString(sectie, QStringLiteral("KolomNamen"), QString());
    const QString breedten = ini.ReadString(sectie, QStringLiteral("KolomBreedten"), QString());
    // Unless both texts are present, the current columns stay as they are.
    if (!namen.isEmpty() && !breedten.isEmpty()) ZetKolomInstellingen(namen, breedten);
}

void TTavDbGrid::SchrijfKolomInstellingen(const QString& sectie, TTavIniFile& ini) const
{
    QString namen, breedten;
    GeefKolomInstellingen(namen, breedten);
    ini.WriteString(sectie, QStringLiteral("KolomNamen"), namen);
    ini.WriteString(sectie, QStringLiteral("KolomBreedten"), breedten);
}

void TTavDbGrid::OnthoudBeginwaarden() { GeefKolomInstellingen(m_beginNamen, m_beginBreedten); }

// Applies the remembered texts without checking them; HeeftBeginwaarden tells whether there are
// any.
void TTavDbGrid::HerstelBeginwaarden() { ZetKolomInstellingen(m_beginNamen, m_beginBreedten); }

bool TTavDbGrid::HeeftBeginwaarden() const
{
    return !m_beginNamen.trimmed().isEmpty() && !m_beginBreedten.trimmed().isEmpty();
}

void TTavDbGrid::SetVeldNaam(QString& veldNaam)
{
    if (OnSetVeldNaam) OnSetVeldNaam(veldNaam);
}

void TTavDbGrid::ZetSortering(const QString& velden, int richting)
{
    QString gemapt = velden;
    // The mapping works on a copy, so the fields as asked for and as mapped are both passed on.
    SetVeldNaam(gemapt);
    ::ZetSortering(m_sort, velden, gemapt, richting);
    PasKoppenToe();
}

void TTavDbGrid::KiesKolommen()
{
    TfrmZetKolommen dlg(this, window());
    dlg.exec();
}

int TTavDbGrid::HuidigeRij() const
{
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.row() : -1;
}

void TTavDbGrid::keyPressEvent(QKeyEvent* e)
{
    QTableView::keyPressEvent(e);
    // The modifiers must be exactly Ctrl; Ctrl+Shift+K does not open the chooser.
    if (e->key() == Qt::Key_K && e->modifiers() == Qt::ControlModifier) KiesKolommen();
}

// Moves the current row by one per wheel event, whatever the size of the turn, instead of
// scrolling the view.
void TTavDbGrid::wheelEvent(QWheelEvent* e)
{
    const int stap = e->angleDelta().y() > 0 ? -1 : e->angleDelta().y() < 0 ? 1 : 0;
    if (m_model->rowCount() == 0 || stap == 0) {
        QTableView::wheelEvent(e);
        return;
    }
    const bool houden = selectionMode() == QAbstractItemView::ExtendedSelection &&
                        (e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier));
    // Without a current row HuidigeRij gives -1, so a turn either way lands on row 0. The upper
    // limit is the last loaded row, and the test for an empty model above keeps it from falling
    // below 0.
    const int rij = std::clamp(HuidigeRij() + stap, 0, m_model->rowCount() - 1);
    const QModelIndex doel = m_model->index(rij, std::max(0, currentIndex().column()));
    if (houden) {
        // With Shift or Ctrl in extended selection only the current row moves; the selected rows
        // stay selected.
        selectionModel()->setCurrentIndex(doel, QItemSelectionModel::NoUpdate);
    } else {
        selectionModel()->setCurrentIndex(doel, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    scrollTo(doel);
    e->accept();
}
