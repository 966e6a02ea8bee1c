#pragma once

// The read-only list of database rows that the management windows place on
// their forms. The owner gives the SQL text (OnSetSQLStr); the list adds the
// ORDER BY of the column the user sorts on, keeps its row across re-queries
// by the row's ID, remembers sort, columns and search choices per list in
// the user settings, and offers a popup menu and keys to open, insert,
// delete and make rows, print, choose columns, export to a spreadsheet,
// filter and search (by dialog or by typing letters).

#include "controls/dblijstzoeken.h"
#include "controls/tavdbgridform.h"

#include <QElapsedTimer>
#include <QSet>

#include <functional>

class QMenu;

// One column of ZetKolommen.
struct TKolomDefinitie {
    QString VeldNaam;
    int Breedte = 64;
    Qt::Alignment Uitlijning = Qt::AlignLeft;
    QString Titel;
    bool Zichtbaar = true;
};

// A row of the list while its calculated fields are filled.
class TDbRij {
public:
    TDbRij(const QHash<QString, int>& index, QVariantList& waarden) : m_index(index), m_waarden(waarden) {}
    QVariant Waarde(const QString& veld) const;
    QString Tekst(const QString& veld) const { return Waarde(veld).toString(); }
    void Zet(const QString& veld, const QVariant& waarde);

private:
    const QHash<QString, int>& m_index;
    QVariantList& m_waarden;
};

class TTavDbLijst : public TTavDbGrid {
    Q_OBJECT
public:
    explicit TTavDbLijst(QWidget* ouder = nullptr);
    ~TTavDbLijst() override;

    QString Caption;
    QString VeldID = QStringLiteral("ID");
    QString VeldTypeKlant = QStringLiteral("TypeKlant");
    QString VeldKlantNaam;  // empty: no type-ahead
    QString VeldSofiNum;
    QString MenuTextEnter = QStringLiteral("Openen...");
    QString MenuTextDel = QStringLiteral("Verwijderen...");
    QString MenuTextCtrlN = QStringLiteral("Nieuw...");
    QStringList ExtraPrintKop;
    QString IniSection;  // empty: the list's object name
    bool DorKleuren = false;
    // Fields the owner computes for every row (OnBerekenVelden).
    QStringList BerekendeVelden;

    // Reads the rows as they are shown instead of all of them at once: a
    // long list opens at once, and the whole-list work (search, export,
    // print, select all) reads the rest first.
    bool RijenBijTonen = false;

    bool GeenAutoQuery = false;
    QString StandaardSortering;
    bool VasteSortering = false;
    int StandaardRichting = 0;
    QStringList NietZoekbaar;

    // The values bound to the "?" markers of the SQL text; the owner sets
    // them together with the text.
    QVariantList SQLwaarden;
    std::function<void(QString& sql)> OnSetSQLStr;
    std::function<void()> OnAfterSQL;
    std::function<void()> OnInitialiseer;
    std::function<void(TDbRij& rij)> OnBerekenVelden;
    std::function<void(const TDbKolom& kolom, QString& waarde)> OnPrintColumn;
    std::function<void(const TDbKolom& kolom, QString& titel)> OnPrintColumnTitle;
    std::function<void()> OnDblClick;
    std::function<void()> OnInsPress;
    std::function<void()> OnDelPress;
    std::function<void()> OnNieuw;
    std::function<void()> OnMaakSelectie;
    // Adds the owner's own items to the popup menu when it is made.
    std::function<void(QMenu& menu)> OnVulMenu;

    void ZetKolommen(const std::vector<TKolomDefinitie>& definities);
    void Initialiseer();
    bool Geinitialiseerd() const { return m_geinitialiseerd; }
    void VoerQueryUit();
    const QString& SQLstr() const { return m_sqlStr; }
    // The statement of the last run, ORDER BY included.
    const QString& LaatsteSQL() const { return m_laatsteSql; }

    void OnthoudPositie();
    void HerstelPositie();
    qint64 GetHuidigID() const;
    void GaNaarID(qint64 id);
    void SorteerOp(const QString& veld);
    void BewaarKolommen();
    QString Sectie() const;

    // Searches `veld` for `tekst` (0 from the top, 1 down, 2 up); true when found.
    bool ZoekDeKlant(const QString& veld, const QString& tekst, bool overslaan, int richting, int soort);
    // The search kind of a field from its values: text, number, date; 0 when not searchable.
    int VeldSoort(const QString& veld) const;
    // Rows of the selection in list order.
    QList<int> GeselecteerdeRijen() const;
    QVariant Waarde(int rij, const QString& veld) const { return m_model->Waarde(rij, veld); }
    int RijAantal() const { return m_model->rowCount(); }

    virtual void Openen();
    virtual void Invoegen();
    virtual void Verwijderen();
    virtual void Nieuw();
    virtual void Filteren();
    virtual void Zoeken();
    virtual void Afdrukken();
    virtual void ExcelExport();
    void KolommenKiezen();
    void TypeAheadZoek(QChar letter);

    // The popup menu, made the first time it is needed.
    QMenu* PopupMenu();
    bool StopAfdrukken = false;

protected:
    void SetVeldNaam(QString& veldNaam) override;
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    void MaakPopupMenu();
    void Selecteer(int van, int tot);
    void ZetHuidig(int rij, bool alleenSelectie);
    QString Tekst(const TDbKolom& k, const QVariant& v) const;
    QVariant KlantTypeBeeld(int rij, int kolom) const;
    void VoerUit(const QString& sql);
    // The fields of the list's rows: those of the result, then the calculated ones.
    QStringList LijstVelden(const QStringList& resultaat) const;
    // Pads a row of the result to the list's fields and calculates its fields.
    void VulRij(QVariantList& rij);
    QString ExportPad() const;

    bool m_geinitialiseerd = false;
    QString m_sqlStr;
    QString m_laatsteSql;
    qint64 m_onthoudenID = 0;
    int m_onthoudenRij = 1;
    int m_onthoudenIndex = 0;
    QSet<qint64> m_geselecteerdeIDs;
    TTypeAhead m_typeAhead;
    QElapsedTimer m_klok;
    QMenu* m_menu = nullptr;
};

// What the list needs of the print engine: its print dialog and preview.
// The print folder registers it at start-up.
struct TDbLijstDiensten {
    std::function<void(TTavDbLijst& lijst)> afdrukken;
};
TDbLijstDiensten& DbLijstDiensten();
