#pragma once

// The program's database grid: a table view over rows of named fields, with
// its own columns (field, title, width, alignment; width 0 hides a column),
// alternating row colours, the sorted column highlighted with an arrow in
// its title, the ORDER BY text of the sorted column, and the column chooser
// "Kolominstellingen" (Ctrl+K). Column order and widths are kept as the two
// texts "KolomNamen" and "KolomBreedten".

#include "controls/dbgridinstellingen.h"
#include "foundation/kleuren.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QStringList>
#include <QTableView>
#include <QVariant>

#include <functional>
#include <vector>

class TTavIniFile;

// The next row of a result appended to the (empty) list; false after the last row.
using TRijBron = std::function<bool(QVariantList& rij)>;

// The rows a grid shows: the field names of the result and one value list
// per row. The rows are given all at once, or come from a source that is
// read as the grid shows them (a chunk at a time, as the view scrolls down).
class TDbGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TDbGridModel(QObject* ouder = nullptr) : QAbstractTableModel(ouder) {}

    void ZetRijen(QStringList velden, std::vector<QVariantList> rijen);
    // Rows read from the source as they are shown; the first chunk at once.
    void ZetRijBron(QStringList velden, TRijBron bron);
    // Reads the source until row `rij` exists; false when the result has fewer rows.
    bool HeeftRij(int rij);
    // Reads the rest of the source.
    void HaalAlleRijen();
    static constexpr int kBronStap = 256;
    void ZetKolommen(const std::vector<TDbKolom>* kolommen);
    void Herteken();

    const QStringList& Velden() const { return m_velden; }
    int VeldIndex(const QString& veld) const;  // -1 when the result has no such field
    // Lower-case field name to its position in a row.
    const QHash<QString, int>& VeldIndexen() const { return m_index; }
    QVariant Waarde(int rij, const QString& veld) const;
    const std::vector<QVariantList>& Rijen() const { return m_rijen; }

    int rowCount(const QModelIndex& ouder = QModelIndex()) const override;
    int columnCount(const QModelIndex& ouder = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int rol = Qt::DisplayRole) const override;
    QVariant headerData(int sectie, Qt::Orientation richting, int rol = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& ouder) const override;
    void fetchMore(const QModelIndex& ouder) override;

    // The shown text of a value; the list sets it for BSN and date columns.
    std::function<QString(const TDbKolom& kolom, const QVariant& waarde)> OpmaakTekst;
    std::function<QVariant(int rij, int kolom)> Achtergrond;
    std::function<QVariant(int rij, int kolom)> Afbeelding;
    // The text colour and the font of a row's cells.
    std::function<QVariant(int rij)> Voorgrond;
    std::function<QVariant(int rij)> Lettertype;

private:
    void ZetVelden(QStringList velden);
    // Reads up to `aantal` rows of the source into a list of new rows.
    void LeesBron(int aantal);
    QStringList m_velden;
    QHash<QString, int> m_index;  // lower-case field name to its position
    std::vector<QVariantList> m_rijen;
    TRijBron m_bron;  // empty once read to the end
    const std::vector<TDbKolom>* m_kolommen = nullptr;
};

class TTavDbGrid : public QTableView {
    Q_OBJECT
public:
    explicit TTavDbGrid(QWidget* ouder = nullptr);

    TKleur OddRowColor = 0xFFFFFF;
    TKleur EvenRowColor = 0xF0FBFF;
    TKleur SortedColumnColor = 0xE8F6F8;

    TDbGridModel* Model() const { return m_model; }

    // Columns.
    const std::vector<TDbKolom>& Kolommen() const { return m_kolommen; }
    void ZetGridKolommen(std::vector<TDbKolom> kolommen);
    int KolomBreedte(int i) const { return m_kolommen.at(size_t(i)).Breedte; }
    void ZetKolomBreedte(int i, int breedte);
    void VerplaatsKolom(int van, int naar);
    QString KolomTitel(int i) const { return ::KolomTitel(m_kolommen.at(size_t(i))); }
    QString KolomTitelZonderTekens(int i) const { return ::KolomTitelZonderTekens(m_kolommen.at(size_t(i))); }
    // The width the title needs: its text (or the longer part around "_") plus 6.
    int MinimaleKolomBreedte(int i) const;

    void GeefKolomInstellingen(QString& namen, QString& breedten) const;
    void ZetKolomInstellingen(const QString& namen, const QString& breedten);
    void LeesKolomInstellingen(const QString& sectie, TTavIniFile& ini);
    void SchrijfKolomInstellingen(const QString& sectie, TTavIniFile& ini) const;
    void OnthoudBeginwaarden();
    void HerstelBeginwaarden();
    bool HeeftBeginwaarden() const;

    // Sorting.
    const TDbSortering& Sortering() const { return m_sort; }
    const QString& OrderBy() const { return m_sort.OrderBy; }
    const QString& SortVeld() const { return m_sort.SortVeld; }
    int SortRichting() const { return m_sort.SortRichting; }
    void ZetSortering(const QString& velden, int richting);
    // Maps a sort field before the ORDER BY is built.
    std::function<void(QString& veldNaam)> OnSetVeldNaam;

    // The column chooser, run modally.
    virtual void KiesKolommen();

    int HuidigeRij() const;  // -1 without a current row

signals:
    void KolomTitelGeklikt(int kolom);

protected:
    virtual void SetVeldNaam(QString& veldNaam);
    void keyPressEvent(QKeyEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void PasKoppenToe();

    TDbGridModel* m_model;
    std::vector<TDbKolom> m_kolommen;

private:
    void SectieVerschoven(int logisch, int oudeVisueel, int nieuweVisueel);
    void SectieBreedte(int logisch, int oud, int nieuw);
    QVariant Achtergrond(int rij, int kolom) const;
    TDbSortering m_sort;
    QString m_beginNamen, m_beginBreedten;
    bool m_bezig = false;
};
