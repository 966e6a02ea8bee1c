#pragma once

// "Afdrukinstellingen": edits the print settings. Every change is applied to
// the print engine at once (WinPrinterCalc) and shown in the example texts;
// closing the dialog saves the settings to their store. The groups a caller
// does not offer are hidden and their keys are not written; in plain mode
// the dialog offers only margins, currency, zero and report headings.

#include "print/afdrukinstellingen.h"

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

class TfrmPrIns : public QDialog {
    Q_OBJECT
public:
    explicit TfrmPrIns(QWidget* eigenaar = nullptr);
    ~TfrmPrIns() override;

    void done(int resultaat) override;

    // A heading group's controls.
    struct TKopControls {
        QGroupBox* groep = nullptr;
        QSpinBox* grootte = nullptr;
        QCheckBox* vet = nullptr;
        QCheckBox* cursief = nullptr;
        QCheckBox* onderstreept = nullptr;
        QLabel* voorbeeld = nullptr;
    };

    QCheckBox* cbWysiwyg = nullptr;
    QCheckBox* cbOpslaanInDb = nullptr;
    QGroupBox* gbLettertype = nullptr;
    QComboBox* cmBxLettertype = nullptr;
    QGroupBox* gbStandaard = nullptr;
    QSpinBox* kgStandaardGrootte = nullptr;
    QLabel* lblStandaardVoorbeeld = nullptr;
    TKopControls Kop1, Kop2, SubKop, PaginaKop;
    QCheckBox* cbSubKopRechts = nullptr;
    QCheckBox* cbSubKopKapitaal = nullptr;
    QGroupBox* gbLijnen = nullptr;
    QButtonGroup* ergLijnen = nullptr;
    QGroupBox* gbAfln = nullptr;
    QButtonGroup* ErgAfln = nullptr;
    QGroupBox* gbRaster = nullptr;
    QButtonGroup* ergRaster = nullptr;
    QGroupBox* gbValuta = nullptr;
    QButtonGroup* ergValuta = nullptr;
    QGroupBox* gbAlgemeen = nullptr;
    QCheckBox* cbNulAfdruk = nullptr;
    QCheckBox* cbKantNaam = nullptr;
    QCheckBox* cbNihilPrint = nullptr;
    QSpinBox* kgLinkerM = nullptr;
    QSpinBox* kgBovenM = nullptr;
    QSpinBox* kgOnderM = nullptr;
    QGroupBox* gbRapportKoppen = nullptr;
    QLineEdit* edRKopIB = nullptr;
    QLineEdit* edRKopVB = nullptr;
    QLabel* lblOpslag = nullptr;
    QLabel* lblMap = nullptr;
    QPushButton* btnOpslaggebied = nullptr;
    QPushButton* btnOphalen = nullptr;
    QPushButton* btnHelp = nullptr;
    QPushButton* btnOK = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    // The question when the chosen folder already holds a settings file:
    // 0 open it, 1 overwrite it, -1 cancel.
    virtual int VraagBestaandBestand();
    // The file to import settings from (empty: cancelled).
    virtual QString KiesInstellingenBestand();

private:
    void EersteKeerGetoond();
    void Ververs();
    void NeemOver();
    void ToonGroepen();
    void ToonVoorbeelden();
    void ToonOpslag();
    void OpslagInDatabaseGeklikt();
    void OpslaggebiedWijzigen();
    void OphalenUitAnderBestand();
    void ValutaGewijzigd();

    bool m_laden = true;
    bool m_getoond = false;
    TAangebodenGroepen m_aangebodenVooraf;
};
