#pragma once

// "Bestandsbeheer": the manager of returns kept as files in storage folders,
// and of the files of the product family's other programs in the same
// folders. A folder tree with the command buttons on the left, the list of
// return files on the right (beheerlijst.h holds its rules). The commands act
// on the selected rows that are not switched off; the steps of the modes are
// empty here and filled by the derived window (fileform.h).

#include "shell/beheerlijst.h"

#include <QDialog>

#include <functional>

class QButtonGroup;
class QFileSystemModel;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QTableWidget;
class QTreeView;

// "Aangifte andere naam geven": the new name of a return.
class TfrmRename : public QDialog {
    Q_OBJECT
public:
    explicit TfrmRename(QWidget* eigenaar = nullptr);
    QLineEdit* edRename = nullptr;
    QPushButton* bbOk = nullptr;
    QPushButton* bbAnnuleren = nullptr;
    void accept() override;
};

class TfrmBeheer : public QDialog {
    Q_OBJECT
public:
    explicit TfrmBeheer(QWidget* eigenaar = nullptr);
    ~TfrmBeheer() override;

    QTreeView* cxstvOpslaggebieden = nullptr;
    QTableWidget* sgLijstOverzicht = nullptr;
    QGroupBox* rgSorteren = nullptr;
    QButtonGroup* Sorteren = nullptr;  // 0 "Vooraan", 1 "Achteraan"
    QPushButton *bbVerwijder = nullptr, *bbKopieer = nullptr, *bbNaamWijzigen = nullptr, *bbUitschakelen = nullptr,
                *bbOpenen = nullptr, *bbZoekMap = nullptr, *bbPrint = nullptr, *bbConverteren = nullptr,
                *bbVerzend = nullptr, *bbSerie = nullptr, *bbTerugplaatsen = nullptr, *bbMigreren = nullptr,
                *bbWerkgever = nullptr, *bbHelp = nullptr, *bbSluiten = nullptr, *bbStop = nullptr;
    QLabel* Paneel0 = nullptr;
    QLabel* Paneel1 = nullptr;
    QLabel* lVoortgang = nullptr;
    QProgressBar* gVoortgang = nullptr;
    QMenu* pmLijst = nullptr;

    // Services the tests replace: the folder chooser and the folder search.
    std::function<bool(const QString& caption, QString& map)> MapKiezer;
    std::function<bool(QString& map)> MapZoeker;

    const TDataList& Lijst() const { return m_lijst; }
    const QString& Map() const { return m_map; }
    uint32_t Masker = bsoort::AlleSoorten;
    int Modus = 0;

    // Sets the current folder and rebuilds the list.
    void ZetMap(const QString& map);
    void VerversLijst();
    void Sorteer(int sleutel);
    void KlikKolom(int kolom);
    // The selected rows that are not switched off.
    QList<int> Geselecteerd() const;

    void Verwijderen();
    void Kopieren();
    void Verplaatsen();
    void NaamWijzigen();
    void Uitschakelen();
    void Openen();
    void WijzigMap();
    void ZoekMap();
    void PrintLijst();
    void SelecteerAlles();
    // F1 and the help button: the window's help keyword, otherwise its help
    // context (set by the mode).
    void ToonHelp();

    // Closing keeps the window's placement.
    void done(int resultaat) override;

protected:
    // The steps of the modes; empty here.
    virtual void ModusInstellen() {}
    virtual void SerieAfdrukken() {}
    virtual void Converteren() {}
    virtual void Migreren() {}
    virtual void Verzendbestanden() {}
    // True when the return was opened (the window then closes with OK).
    virtual bool OpenBestandStap(const QString& bestand, int soort);
    virtual bool OpenDocumentStap(qint64 documentID, int soort);
    virtual void Terugplaatsen() {}
    // Starts the owning program of a row of another program.
    bool OpenInProgramma(const Toverzicht& rij);

    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

    // Progress of the runs over the selected rows.
    void StartVoortgang(const QString& melding, int aantal);
    void StapVoortgang();
    void StopVoortgang();
    bool m_stop = false;

    TDataList m_lijst;
    QString m_map;
    QString m_kopieerMap;
    QString Titel = QStringLiteral("Bestandsbeheer");
    QString HelpOnderwerp;

private:
    void ToonLijst();
    void ToonRij(int rij);
    // Copies or moves the selected returns into a folder the user chooses.
    void KopieerNaar(bool verplaats);
    void Contextmenu(const QPoint& punt);
    void ZetOpTree(const QModelIndex& index);

    QFileSystemModel* m_model = nullptr;
    int m_sleutel = 4;
    int m_vorigeSleutel = 0;
    bool m_oplopend = true;
    int m_kolom = 1;
    bool m_bezig = false;
    bool m_getoond = false;
};
