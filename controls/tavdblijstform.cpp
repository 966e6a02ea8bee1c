/*
 * Runs a sortable, searchable grid of database rows: the owner supplies the SQL text, and the grid
 * fetches, fills, formats and re-sorts the rows. The first show calls Initialiseer, which restores
 * the stored columns and sort and then runs the query; before that VoerQueryUit returns at once.
 * VoerQueryUit loads the rows through VoerUit and puts the selection and the current row back by
 * ID. It ends in HerstelPositie, so a caller that wants to keep its row calls OnthoudPositie
 * first. Work on the whole list first makes the model read the remaining rows, because
 * RijenBijTonen leaves them unread until they are needed.
 */
#include "controls/tavdblijstform.h"

#include "controls/dblijstzoekendialog.h"
#include "controls/persoonlijkeinstellingen.h"
#include "controls/spreadsheetexport.h"
#include "controls/tavimages.h"
#include "database/rijlezer.h"
#include "database/tavdataset.h"
#include "foundation/errormessage.h"
#include "foundation/programmas.h"
#include "foundation/sofinummer.h"
#include "foundation/tavfout.h"
#include "foundation/tavinifile.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QPixmap>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStandardPaths>

#include <algorithm>

namespace {

// Name of the picture column, which no query has to return: LijstVelden adds it to the fields and
// SetVeldNaam swaps it for VeldTypeKlant.
const QString kKleurVeld = QStringLiteral("TypeKlantKleur");

// Restores the cursor at the end of a user action, also after an error.
struct TZandloper {
    // Qt stacks override cursors, so each push here needs exactly one restore, which the
    // destructor gives on every way out of the scope.
    TZandloper() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TZandloper() { QApplication::restoreOverrideCursor(); }
};

const QRegularExpression& IsoDatum()
{
    // Accepts a date with an optional time, such as "2024-03-05", "2024-03-05T10:15" or
    // "2024-03-05 10:15:30.250". The anchors keep out longer text that merely contains a date.
    static const QRegularExpression r(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}([ T]\\d{2}:\\d{2}(:\\d{2}(\\.\\d+)?)?)?$"));
    return r;
}

}  // namespace

TDbLijstDiensten& DbLijstDiensten()
{
    // Created on the first call, so registering the print function does not depend on the order in
    // which static objects are set up.
    static TDbLijstDiensten diensten;
    return diensten;
}

// The name is looked up in lower case, so the index must have lower-case keys. An unknown field,
// or a position past the end of the row, gives an invalid QVariant instead of an error.
QVariant TDbRij::Waarde(const QString& veld) const
{
    const int i = m_index.value(veld.toLower(), -1);
    return i >= 0 && i < m_waarden.size() ? m_waarden.at(i) : QVariant();
}

// Writes straight into the row that the caller passed by reference. A field that is not in the
// index is ignored, so a calculated field must be listed in BerekendeVelden or come from the
// query.
void TDbRij::Zet(const QString& veld, const QVariant& waarde)
{
    const int i = m_index.value(veld.toLower(), -1);
    if (i >= 0 && i < m_waarden.size()) m_waarden[i] = waarde;
}

TTavDbLijst::TTavDbLijst(QWidget* ouder) : TTavDbGrid(ouder)
{
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setFrameShape(QFrame::NoFrame);
    setContextMenuPolicy(Qt::CustomContextMenu);
    // The model asks the list for the text and picture of a cell through these two callbacks, so
    // the stored values stay unformatted for searching and export.
    m_model->OpmaakTekst = [this](const TDbKolom& k, const QVariant& v) { return Tekst(k, v); };
    m_model->Afbeelding = [this](int rij, int kolom) { return KlantTypeBeeld(rij, kolom); };
    connect(this, &TTavDbGrid::KolomTitelGeklikt, this, [this](int kolom) {
        if (kolom >= 0 && kolom < int(m_kolommen.size())) SorteerOp(m_kolommen[size_t(kolom)].VeldNaam);
    });
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        MaakPopupMenu();
        m_menu->popup(viewport()->mapToGlobal(p));
    });
    // The clock has to run before the first letter is typed, as TypeAheadZoek passes its elapsed
    // time along with each letter.
    m_klok.start();
}

TTavDbLijst::~TTavDbLijst() = default;

// The order of the tests matters: the picture column and null give no text, and the VeldSofiNum
// field is formatted before its type is looked at. Dates lose their time part, also when they
// arrive as text: "2024-03-05 10:15" is cut to ten characters and shown as "05-03-2024".
QString TTavDbLijst::Tekst(const TDbKolom& k, const QVariant& v) const
{
    if (k.VeldNaam == kKleurVeld && DorKleuren) return {};
    if (v.isNull()) return {};
    if (!VeldSofiNum.isEmpty() && k.VeldNaam.compare(VeldSofiNum, Qt::CaseInsensitive) == 0)
        return FormatteerBSN(v.toString());
    if (v.typeId() == QMetaType::QDate) return v.toDate().toString(QStringLiteral("dd-MM-yyyy"));
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().date().toString(QStringLiteral("dd-MM-yyyy"));
    if (v.typeId() == QMetaType::QString && IsoDatum().match(v.toString()).hasMatch())
        return QDate::fromString(v.toString().left(10), Qt::ISODate).toString(QStringLiteral("dd-MM-yyyy"));
    return v.toString();
}

QVariant TTavDbLijst::KlantTypeBeeld(int rij, int kolom) const
{
    if (!DorKleuren || kolom < 0 || kolom >= int(m_kolommen.size()) || m_kolommen[size_t(kolom)].VeldNaam != kKleurVeld)
        return {};
    const QString type = m_model->Waarde(rij, VeldTypeKlant).toString().trimmed().toLower();
    // The position of the first letter in this string is the picture number: "P" gives 0 and "o"
    // gives 2. Empty text or a letter outside the string gives -1 and so no picture.
    const int beeld = type.isEmpty() ? -1 : int(QStringLiteral("pdovb").indexOf(type.at(0)));
    if (beeld < 0) return {};
    return QPixmap::fromImage(dmTavImages().imlKlantTypen.Beeld(beeld));
}

void TTavDbLijst::ZetKolommen(const std::vector<TKolomDefinitie>& definities)
{
    std::vector<TDbKolom> kolommen;
    // The picture column comes first, so with DorKleuren on the owner's first definition becomes
    // column 1. Code that uses column numbers has to count it.
    if (DorKleuren) {
        kolommen.push_back({kKleurVeld, 17, QStringLiteral("   "), Qt::AlignLeft});
        // The check keeps the name from being added again when the columns are set a second time.
        if (!NietZoekbaar.contains(kKleurVeld)) NietZoekbaar << kKleurVeld;
    }
    // A hidden column stays in the list with width 0, which is also how ExcelExport knows to leave
    // it out.
    for (const TKolomDefinitie& d : definities)
        kolommen.push_back({d.VeldNaam, d.Zichtbaar ? d.Breedte : 0, d.Titel, d.Uitlijning});
    ZetGridKolommen(std::move(kolommen));
    OnthoudBeginwaarden();
}

// Lists that end up with the same section name share their stored sort, columns and search
// choices.
QString TTavDbLijst::Sectie() const { return IniSection.isEmpty() ? objectName() : IniSection; }

void TTavDbLijst::Initialiseer()
{
    if (m_geinitialiseerd) return;
    // The owner's callback comes before the settings are read, so columns and default sort set
    // there are used below. A VoerQueryUit called from it does nothing, as the list does not count
    // as initialised yet.
    if (OnInitialiseer) OnInitialiseer();
    QString veld;
    int richting = StandaardRichting;
    if (TTavIniFile* ini = GebruikersInstellingen()) {
        LeesKolomInstellingen(Sectie(), *ini);
        // With VasteSortering the stored sort is not read, although SorteerOp still writes it.
        if (VasteSortering) {
            veld = StandaardSortering;
        } else {
            veld = ini->ReadString(Sectie(), QStringLiteral("OrderBy"), StandaardSortering);
            const QString r = ini->ReadString(Sectie(), QStringLiteral("SortOrder"), QString::number(StandaardRichting));
            // Stored text other than "1" or "2" leaves StandaardRichting in force.
            if (r == QStringLiteral("1") || r == QStringLiteral("2")) richting = r.toInt();
        }
    } else {
        veld = StandaardSortering;
    }
    // Only a column's own field name may become the sort: this keeps
    // settings text out of the statement.
    for (const TDbKolom& k : m_kolommen)
        if (!veld.isEmpty() && k.VeldNaam == veld) {
            ZetSortering(veld, richting);
            break;
        }
    // Must be set before the query, because VoerQueryUit returns at once while it is false.
    m_geinitialiseerd = true;
    if (!GeenAutoQuery) VoerQueryUit();
}

void TTavDbLijst::SetVeldNaam(QString& veldNaam)
{
    // The picture is derived from VeldTypeKlant, so that field stands in for the picture column
    // before the base class handles the name.
    if (DorKleuren && veldNaam == kKleurVeld) veldNaam = VeldTypeKlant;
    TTavDbGrid::SetVeldNaam(veldNaam);
}

QStringList TTavDbLijst::LijstVelden(const QStringList& resultaat) const
{
    // The result fields stay in front and in their own order, because the values of a row are
    // filled by position. A calculated field that the query already returns is not added twice;
    // OnBerekenVelden then overwrites the value from the query.
    QStringList velden = resultaat;
    for (const QString& b : BerekendeVelden)
        if (!velden.contains(b, Qt::CaseInsensitive)) velden << b;
    if (DorKleuren && !velden.contains(kKleurVeld, Qt::CaseInsensitive)) velden << kKleurVeld;
    return velden;
}

void TTavDbLijst::VulRij(QVariantList& rij)
{
    // The model must already know its fields here. With five result fields, two calculated ones
    // and the picture column, a row of five values grows to eight. The padding comes before the
    // callback because TDbRij::Zet ignores positions past the end of the row.
    const qsizetype aantal = m_model->Velden().size();
    while (rij.size() < aantal) rij << QVariant();
    if (OnBerekenVelden) {
        TDbRij r(m_model->VeldIndexen(), rij);
        OnBerekenVelden(r);
    }
}

void TTavDbLijst::VoerUit(const QString& sql)
{
    if (RijenBijTonen) {
        // The row source captures this pointer by value, so the reader stays alive as long as the
        // source does. If opening it throws, the old rows and m_laatsteSql are still in place.
        auto lezer = std::make_shared<TTavRijLezer>(sql, SQLwaarden);
        m_laatsteSql = sql;
        m_model->ZetRijBron(LijstVelden(lezer->VeldNamen()), [this, lezer](QVariantList& rij) {
            rij.reserve(m_model->Velden().size());
            // False tells the model that there was no further row; only a row that was read is
            // padded and calculated.
            if (!lezer->LeesRij(rij)) return false;
            VulRij(rij);
            return true;
        });
        return;
    }
    TTavDataSet ds(cursorsoort::Statisch);
    ds.ZetWaarden(SQLwaarden);
    ds.OpenSQL(sql);
    const QStringList echt = ds.VeldNamen();
    // The field names are known before the rows: the calculated fields find their columns.
    m_model->ZetRijen(LijstVelden(echt), {});
    std::vector<QVariantList> rijen;
    for (ds.First(); !ds.Eof(); ds.Next()) {
        QVariantList rij;
        // Values are collected in the order of the result fields, which LijstVelden keeps at the
        // front.
        for (const QString& v : echt) rij << ds.Waarde(v);
        VulRij(rij);
        rijen.push_back(std::move(rij));
    }
    // Reached only when all rows were read, so LaatsteSQL() keeps the previous statement after a
    // failure.
    m_laatsteSql = sql;
    m_model->ZetRijen(m_model->Velden(), std::move(rijen));
}

void TTavDbLijst::VoerQueryUit()
{
    if (!m_geinitialiseerd) return;
    TZandloper zandloper;
    // The selected IDs are collected before the model is refilled, since the row numbers may mean
    // other rows afterwards.
    for (int r : GeselecteerdeRijen()) m_geselecteerdeIDs.insert(m_model->Waarde(r, VeldID).toLongLong());
    // The owner gets the stored text by reference: it may replace it, or leave it to run the same
    // statement again.
    if (OnSetSQLStr) OnSetSQLStr(m_sqlStr);
    try {
        // The inner try is for a sort that the database refuses: the same statement is then run
        // without ORDER BY. Without a sort there is nothing to drop, and the error goes on to the
        // outer level.
        try {
            VoerUit(m_sqlStr + OrderBy());
        } catch (const ETavFout&) {
            if (OrderBy().isEmpty()) throw;
            // The text is copied because ZetSortering clears the sort before the warning is shown.
            // The sort is cleared only after the plain statement worked, so if that fails too, the
            // outer message can still show it.
            const QString mislukt = OrderBy();
            VoerUit(m_sqlStr);
            ZetSortering(QString(), 0);
            ToonMelding(QStringLiteral("Sorteren <") + mislukt + QStringLiteral("> niet gelukt. "), TMsgDlgType::mtWarning,
                        mb::OK, 0);
        }
    } catch (const std::exception& e) {
        // After a failure the list shows no old rows, and the collected IDs are dropped so that
        // they do not select anything in a later run.
        m_model->ZetRijen({}, {});
        m_geselecteerdeIDs.clear();
        const QString eigenaar = window() ? window()->objectName() : QString();
        FoutMelding(QStringLiteral("Fout in ") + eigenaar + QLatin1Char('.') + objectName() +
                    QStringLiteral(" bij uitvoeren query:\n") + QString::fromUtf8(e.what()) + QLatin1Char('\n') +
                    m_sqlStr + QLatin1Char('\n') + OrderBy());
        return;
    }
    PasKoppenToe();
    // The selection keeps the rows that still exist.
    if (!m_geselecteerdeIDs.isEmpty() && m_model->VeldIndex(VeldID) >= 0) {
        QItemSelection selectie;
        // Reads no further than the last row still selected.
        qsizetype gevonden = 0;
        // An ID that is gone from the result keeps the count too low, and the loop then reads the
        // list to its end.
        for (int r = 0; gevonden < m_geselecteerdeIDs.size() && m_model->HeeftRij(r); ++r)
            if (m_geselecteerdeIDs.contains(m_model->Waarde(r, VeldID).toLongLong())) {
                // The range covers the full width because selectedRows() counts a row only when
                // all its columns are selected.
                selectie.select(m_model->index(r, 0), m_model->index(r, m_model->columnCount() - 1));
                ++gevonden;
            }
        selectionModel()->select(selectie, QItemSelectionModel::ClearAndSelect);
    }
    m_geselecteerdeIDs.clear();
    // Comes after the selection is back, because HerstelPositie looks at the number of selected
    // rows to decide whether it may change the selection.
    HerstelPositie();
    if (OnAfterSQL) OnAfterSQL();
    if (isVisible() && focusPolicy() != Qt::NoFocus) setFocus();
}

// Stores the ID, the row number and the place on screen, counted from 1. With row 40 at the top
// and row 45 current, the place is 45 - 40 + 1 = 6. Without a current row the values are 0, 0 and
// 1.
void TTavDbLijst::OnthoudPositie()
{
    m_onthoudenID = GetHuidigID();
    const int rij = HuidigeRij();
    m_onthoudenIndex = std::max(0, rij);
    m_onthoudenRij = rij >= 0 ? std::max(1, rij - rowAt(0) + 1) : 1;
}

void TTavDbLijst::ZetHuidig(int rij, bool alleenSelectie)
{
    if (rij < 0 || rij >= m_model->rowCount()) return;
    // Keeps the current column, or takes column 0 when there is no current cell yet.
    const QModelIndex doel = m_model->index(rij, std::max(0, currentIndex().column()));
    // NoUpdate moves only the current row, so a selection of several rows survives.
    selectionModel()->setCurrentIndex(doel, alleenSelectie ? QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows
                                                           : QItemSelectionModel::NoUpdate);
}

void TTavDbLijst::HerstelPositie()
{
    if (m_model->rowCount() == 0) return;
    const bool geenSelectie = selectionModel()->selectedRows().size() <= 1;
    GaNaarID(m_onthoudenID);
    if (m_onthoudenID == 0 || GetHuidigID() != m_onthoudenID) {
        // The row is gone: stay on the row that took its place.
        m_model->HeeftRij(m_onthoudenIndex);
        // When the list became shorter the last row is taken: index 12 in a list of 10 rows
        // becomes 9. HeeftRij above gives the model the chance to read that far before its rows
        // are counted.
        ZetHuidig(std::min(m_onthoudenIndex, m_model->rowCount() - 1), geenSelectie);
    }
    // Show the current row at the grid row it had.
    const int rij = HuidigeRij();
    if (rij >= 0 && verticalScrollBar()) {
        const int hoogte = std::max(1, rowHeight(0));
        // Reverses the sum in OnthoudPositie: row 45 at place 6 puts row 45 - 5 = 40 at the top.
        // When scrolling by pixel that is multiplied by the row height, so rows of 20 pixels give
        // 800.
        verticalScrollBar()->setValue(std::max(0, rij - (m_onthoudenRij - 1)) * (verticalScrollMode() == ScrollPerPixel ? hoogte : 1));
    }
}

// Zero means there is no usable ID: no such field, no current row, or a value that is not a whole
// number. GaNaarID and HerstelPositie treat 0 the same way.
qint64 TTavDbLijst::GetHuidigID() const
{
    if (VeldID.isEmpty() || m_model->VeldIndex(VeldID) < 0) return 0;
    const int rij = HuidigeRij();
    if (rij < 0) return 0;
    bool ok = false;
    const qint64 id = m_model->Waarde(rij, VeldID).toLongLong(&ok);
    if (!ok) DebugMelding(QStringLiteral("GetHuidigID: geen geheel getal"));
    return ok ? id : 0;
}

void TTavDbLijst::GaNaarID(qint64 id)
{
    if (id == 0 || m_model->VeldIndex(VeldID) < 0) return;
    // Goes from the top and stops at the first match, so an ID that is not in the list makes the
    // model read all rows.
    for (int r = 0; m_model->HeeftRij(r); ++r)
        if (m_model->Waarde(r, VeldID).toLongLong() == id) {
            ZetHuidig(r, selectionModel()->selectedRows().size() <= 1);
            return;
        }
}

void TTavDbLijst::SorteerOp(const QString& veld)
{
    OnthoudPositie();
    ZetSortering(veld, 0);
    VoerQueryUit();
    // Stored after the query, so what is saved is the sort then in force and not one that
    // VoerQueryUit had to drop.
    if (TTavIniFile* ini = GebruikersInstellingen()) {
        ini->WriteString(Sectie(), QStringLiteral("OrderBy"), SortVeld());
        ini->WriteString(Sectie(), QStringLiteral("SortOrder"), QString::number(SortRichting()));
    }
}

void TTavDbLijst::BewaarKolommen()
{
    // Before Initialiseer the stored widths have not been read, and saving now would overwrite
    // them with the defaults.
    if (!m_geinitialiseerd) return;
    if (TTavIniFile* ini = GebruikersInstellingen()) SchrijfKolomInstellingen(Sectie(), *ini);
}

int TTavDbLijst::VeldSoort(const QString& veld) const
{
    if (m_model->VeldIndex(veld) < 0) return 0;
    // The first value that is not null decides for the whole field. A field with only nulls makes
    // the model read the list to its end.
    for (int r = 0; m_model->HeeftRij(r); ++r) {
        const QVariant v = m_model->Waarde(r, veld);
        if (v.isNull()) continue;
        switch (v.typeId()) {
        case QMetaType::QString:
            return IsoDatum().match(v.toString()).hasMatch() ? veldsoort::Datum : veldsoort::Tekst;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
            return veldsoort::Getal;
        case QMetaType::QDate:
        case QMetaType::QDateTime:
            return veldsoort::Datum;
        // Other types, such as floating-point numbers, cannot be searched.
        default:
            return 0;
        }
    }
    return veldsoort::Tekst;  // no value to judge by: searched as text
}

// Both directions wrap around, so a match anywhere in the list is found. The call moves the
// current row on success and restores the old position otherwise.
bool TTavDbLijst::ZoekDeKlant(const QString& veld, const QString& tekst, bool overslaan, int richting, int soort)
{
    const QString zoek = tekst.trimmed().toLower();
    if (zoek.isEmpty()) return false;
    m_model->HaalAlleRijen();
    const int aantal = m_model->rowCount();
    if (aantal == 0) return false;
    OnthoudPositie();
    bool gevonden = false;
    int rij = std::max(0, HuidigeRij());
    try {
        TZandloper zandloper;
        const auto past = [&](int r) { return CheckGevonden(soort, m_model->Waarde(r, veld), zoek); };
        if (richting == 0) {
            // The step of the loop still runs after a match: a hit on row 4 leaves 5, and the
            // shared --rij below makes it 4 again.
            for (rij = 0; rij < aantal && !gevonden; ++rij) gevonden = past(rij);
        } else if (richting == 1) {
            // With 10 rows, row 8 current and overslaan set, this tests row 9 first and then 0 to
            // 9.
            int r = overslaan ? rij + 1 : rij;
            for (; r < aantal && !gevonden; ++r) gevonden = past(r);
            if (!gevonden)
                for (r = 0; r < aantal && !gevonden; ++r) gevonden = past(r);
            rij = r;
        } else {
            int r = overslaan ? rij - 1 : rij;
            for (; r >= 0 && !gevonden; --r) gevonden = past(r);
            if (!gevonden)
                for (r = aantal - 1; r >= 0 && !gevonden; --r) gevonden = past(r);
            // A hit on row 7 leaves r at 6; adding 2 gives 8, and the shared --rij below brings it
            // back to 7.
            rij = r + 2;  // the loop stepped one past the found row
        }
        if (gevonden) --rij;
    } catch (const std::exception& e) {
        FoutMelding(QStringLiteral("Fout bij zoeken:\r\n") + QString::fromUtf8(e.what()));
        gevonden = false;
    }
    if (gevonden) {
        ZetHuidig(rij, true);
        scrollTo(currentIndex());
    } else {
        HerstelPositie();
    }
    if (isVisible()) setFocus();
    return gevonden;
}

QList<int> TTavDbLijst::GeselecteerdeRijen() const
{
    QList<int> rijen;
    if (!selectionModel()) return rijen;
    for (const QModelIndex& i : selectionModel()->selectedRows()) rijen << i.row();
    // selectedRows() follows the order of the selection, not that of the list.
    std::sort(rijen.begin(), rijen.end());
    return rijen;
}

// m_typeAhead turns the letter and the time into a search text. VanafHuidige lets the current row
// match again; otherwise the search starts on the next row. The result goes back so that the next
// letter can build on it.
void TTavDbLijst::TypeAheadZoek(QChar letter)
{
    const TTypeAhead::Stap s = m_typeAhead.Letter(letter.toLower(), m_klok.elapsed());
    m_typeAhead.Resultaat(ZoekDeKlant(VeldKlantNaam, s.Tekst, !s.VanafHuidige, 1, veldsoort::Tekst));
}

void TTavDbLijst::Openen()
{
    // The keys call these methods even when the owner has set no callback, so each of them tests
    // for one. The menu simply leaves such items out.
    if (OnDblClick) OnDblClick();
}
void TTavDbLijst::Invoegen()
{
    if (OnInsPress) OnInsPress();
}
void TTavDbLijst::Verwijderen()
{
    if (OnDelPress) OnDelPress();
}
void TTavDbLijst::Nieuw()
{
    if (OnNieuw) OnNieuw();
}
void TTavDbLijst::Filteren()
{
    if (OnMaakSelectie) OnMaakSelectie();
}

void TTavDbLijst::KolommenKiezen() { KiesKolommen(); }

void TTavDbLijst::Zoeken()
{
    TfrmDbLijstZoeken dlg(this, window());
    TTavIniFile* ini = GebruikersInstellingen();
    if (ini) {
        dlg.SetZoekVeld(ini->ReadString(Sectie(), QStringLiteral("ZoekVeld"), QString()));
        dlg.SetZoekString(ini->ReadString(Sectie(), QStringLiteral("ZoekString"), QString()));
        const QString r = ini->ReadString(Sectie(), QStringLiteral("ZoekRichting"), QString());
        dlg.SetZoekRichting(r == QStringLiteral("1") ? 1 : r == QStringLiteral("2") ? 2 : 0);
    }
    dlg.exec();
    // The settings are asked for again instead of keeping the pointer across the dialog's event
    // loop. The result of exec() is not looked at, so the search choices are also kept when the
    // dialog is just closed.
    if ((ini = GebruikersInstellingen())) {
        ini->WriteString(Sectie(), QStringLiteral("ZoekVeld"), dlg.GetZoekVeld());
        ini->WriteString(Sectie(), QStringLiteral("ZoekString"), dlg.GetZoekString());
        ini->WriteString(Sectie(), QStringLiteral("ZoekRichting"), QString::number(dlg.GetZoekRichting()));
    }
}

void TTavDbLijst::Afdrukken()
{
    if (!DbLijstDiensten().afdrukken) return;
    try {
        // The printer gets the complete list, also when only the rows on screen had been read.
        m_model->HaalAlleRijen();
        DbLijstDiensten().afdrukken(*this);
    } catch (const std::exception& e) {
        FoutMelding(QStringLiteral("Fout bij afdrukken:\r\n") + QString::fromUtf8(e.what()));
    }
}

// Never returns the name of an existing file: if "Klanten.xlsx" is there, the next try is "Klanten
// (2).xlsx", then "(3)". A caption with nothing left after cleaning becomes "Lijst".
QString TTavDbLijst::ExportPad() const
{
    QString map = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (map.isEmpty()) map = QDir::homePath();
    QDir().mkpath(map);
    QString naam = WerkbladNaam(Caption).trimmed();
    naam.remove(QRegularExpression(QStringLiteral("[\\\\/:\"<>|]")));
    if (naam.isEmpty()) naam = QStringLiteral("Lijst");
    QString pad = QDir(map).filePath(naam + QStringLiteral(".xlsx"));
    for (int n = 2; QFileInfo::exists(pad); ++n)
        pad = QDir(map).filePath(naam + QStringLiteral(" (%1).xlsx").arg(n));
    return pad;
}

void TTavDbLijst::ExcelExport()
{
    if (ToonMelding(QStringLiteral("Wilt u deze lijst (") + Caption + QStringLiteral(") naar Excel exporteren?"),
                    TMsgDlgType::mtConfirmation, mb::Yes | mb::No, 0) == mr::No)
        return;
    QStringList koppen;
    std::vector<int> kolommen;
    for (int i = 0; i < int(m_kolommen.size()); ++i) {
        const TDbKolom& k = m_kolommen[size_t(i)];
        // What the user does not see is not exported, and the picture column has no value of its
        // own.
        if (k.Breedte <= 0 || (DorKleuren && k.VeldNaam == kKleurVeld)) continue;
        koppen << KolomTitelZonderTekens(i);
        kolommen.push_back(i);
    }
    std::vector<QVariantList> rijen;
    m_model->HaalAlleRijen();
    for (int r = 0; r < m_model->rowCount(); ++r) {
        QVariantList rij;
        for (int i : kolommen) {
            const TDbKolom& k = m_kolommen[size_t(i)];
            QVariant v = m_model->Waarde(r, k.VeldNaam);
            // Text that holds a date is passed on as a real date, so the spreadsheet gets a date
            // value instead of text; a time part is lost.
            if (v.typeId() == QMetaType::QString && IsoDatum().match(v.toString()).hasMatch())
                v = QDate::fromString(v.toString().left(10), Qt::ISODate);
            else if (!VeldSofiNum.isEmpty() && k.VeldNaam.compare(VeldSofiNum, Qt::CaseInsensitive) == 0)
                v = Tekst(k, v);
            rij << v;
        }
        rijen.push_back(std::move(rij));
    }
    const QString pad = ExportPad();
    QString fout, opmerking;
    if (!SchrijfSpreadsheet(pad, WerkbladNaam(Caption), koppen, rijen, fout, &opmerking)) {
        FoutMelding(fout);
        return;
    }
    if (!opmerking.isEmpty()) ToonMelding(opmerking, TMsgDlgType::mtWarning, mb::OK, 0);
    // The desktop opens the spreadsheet; where it cannot, the user is told where it is.
    if (OpenMetShell(pad) != 0)
        ToonMelding(QStringLiteral("De lijst is opgeslagen in ") + pad, TMsgDlgType::mtInformation, mb::OK, 0);
    // The rows are fetched again after the export, with the position stored first so the user
    // stays on the same row.
    OnthoudPositie();
    VoerQueryUit();
    HerstelPositie();
}

QMenu* TTavDbLijst::PopupMenu()
{
    MaakPopupMenu();
    return m_menu;
}

void TTavDbLijst::MaakPopupMenu()
{
    // The menu is built once, so a callback set after the first use gets no item. The list is its
    // parent and deletes it.
    if (m_menu) return;
    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("PopUpMenu1"));
    const auto voeg = [this](const QString& tekst, const QKeySequence& toets, void (TTavDbLijst::*actie)()) {
        QString naam = QStringLiteral("m");
        // The object name keeps only ASCII letters and digits: "Kolommen kiezen..." becomes
        // "mKolommenkiezen".
        for (const QChar c : tekst)
            if (c.isLetterOrNumber() && c.unicode() < 128) naam += c;
        QAction* a = m_menu->addAction(tekst, this, actie);
        a->setObjectName(naam);
        a->setShortcut(toets);
        a->setShortcutVisibleInContextMenu(true);
    };
    if (OnDblClick) voeg(MenuTextEnter, QKeySequence(Qt::Key_Return), &TTavDbLijst::Openen);
    if (OnInsPress) voeg(QStringLiteral("Invoegen"), QKeySequence(Qt::Key_Insert), &TTavDbLijst::Invoegen);
    if (OnDelPress) voeg(MenuTextDel, QKeySequence(Qt::Key_Delete), &TTavDbLijst::Verwijderen);
    if (OnNieuw) voeg(MenuTextCtrlN, QKeySequence(Qt::CTRL | Qt::Key_N), &TTavDbLijst::Nieuw);
    m_menu->addSeparator();
    voeg(QStringLiteral("Afdrukken lijst..."), QKeySequence(Qt::CTRL | Qt::Key_P), &TTavDbLijst::Afdrukken);
    voeg(QStringLiteral("Kolommen kiezen..."), QKeySequence(Qt::CTRL | Qt::Key_K), &TTavDbLijst::KolommenKiezen);
    voeg(QStringLiteral("Excel export"), QKeySequence(Qt::CTRL | Qt::Key_E), &TTavDbLijst::ExcelExport);
    m_menu->addSeparator();
    if (OnMaakSelectie)
        voeg(QStringLiteral("Filteren..."), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F), &TTavDbLijst::Filteren);
    voeg(QStringLiteral("Zoeken..."), QKeySequence(Qt::CTRL | Qt::Key_F), &TTavDbLijst::Zoeken);
    if (OnVulMenu) {
        m_menu->addSeparator();
        OnVulMenu(*m_menu);
    }
}

void TTavDbLijst::Selecteer(int van, int tot)
{
    if (m_model->rowCount() == 0) return;
    // The two ends may come in either order. Only the selection changes, so the current row
    // remains the fixed end for the next Shift+Home or Shift+End.
    const QItemSelection s(m_model->index(std::min(van, tot), 0),
                           m_model->index(std::max(van, tot), std::max(0, m_model->columnCount() - 1)));
    selectionModel()->select(s, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void TTavDbLijst::keyPressEvent(QKeyEvent* e)
{
    // Leaves out the keypad flag, so Enter on the numeric keypad counts as a key without
    // modifiers.
    const Qt::KeyboardModifiers m = e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const int k = e->key();
    // The end of the list is its last row, also of rows not read yet.
    if ((k == Qt::Key_End && (m == Qt::ShiftModifier || m == Qt::ControlModifier || m == Qt::NoModifier)) ||
        (m == Qt::ControlModifier && k == Qt::Key_A))
        m_model->HaalAlleRijen();
    // Counted after the read above, otherwise Shift+End and Ctrl+A would stop at the last row read
    // so far.
    const int laatste = m_model->rowCount() - 1;
    if (selectionMode() == QAbstractItemView::ExtendedSelection) {
        if (m == Qt::ShiftModifier && k == Qt::Key_End) {
            Selecteer(std::max(0, HuidigeRij()), laatste);
            return;
        }
        if (m == Qt::ShiftModifier && k == Qt::Key_Home) {
            Selecteer(0, std::max(0, HuidigeRij()));
            return;
        }
        if (m == Qt::ControlModifier && k == Qt::Key_A) {
            Selecteer(0, laatste);
            return;
        }
    }
    if (m == Qt::ControlModifier) {
        switch (k) {
        // These combinations are swallowed, so the base class does not move through the grid with
        // them.
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Left:
        case Qt::Key_Right:
            return;
        case Qt::Key_F:
            Zoeken();
            return;
        case Qt::Key_N:
            Nieuw();
            return;
        case Qt::Key_P:
            Afdrukken();
            return;
        case Qt::Key_E:
            ExcelExport();
            return;
        default:
            break;
        }
    }
    if (m == Qt::NoModifier) {
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            Openen();
            return;
        }
        if (k == Qt::Key_Insert) {
            Invoegen();
            return;
        }
        if (k == Qt::Key_Delete) {
            Verwijderen();
            return;
        }
        // Without VeldKlantNaam there is nothing to search and the letter goes to the base class.
        // The key code is turned into a lower-case letter: Key_C lies 2 past Key_A and gives "c".
        if (k >= Qt::Key_A && k <= Qt::Key_Z && !VeldKlantNaam.isEmpty()) {
            TypeAheadZoek(QChar(u'a' + (k - Qt::Key_A)));
            return;
        }
    }
    TTavDbGrid::keyPressEvent(e);
}

void TTavDbLijst::mouseDoubleClickEvent(QMouseEvent* e)
{
    TTavDbGrid::mouseDoubleClickEvent(e);
    // A double click on the empty area below the rows opens nothing.
    if (indexAt(e->position().toPoint()).isValid()) Openen();
}

void TTavDbLijst::showEvent(QShowEvent* e)
{
    TTavDbGrid::showEvent(e);
    // The first show starts the list, unless the owner has already called Initialiseer.
    if (!m_geinitialiseerd) Initialiseer();
}

void TTavDbLijst::hideEvent(QHideEvent* e)
{
    // A spontaneous hide comes from the window system, for example on minimising; the columns are
    // saved only when the program itself hides the list.
    if (!e->spontaneous()) BewaarKolommen();
    TTavDbGrid::hideEvent(e);
}
