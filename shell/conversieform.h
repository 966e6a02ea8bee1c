#pragma once

// "Converteren": how last year's returns are converted and where the results
// go. The caller shows the dialog once and then converts every selected
// return with ConverteerBestand, collecting the result texts. The levels
// offered follow the kind of source (ConversieBron); the office, document
// group, name-and-address and error-suppression rows show only where they
// apply.

#include "foundation/errormessage.h"
#include "shell/tavdlgform.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

class TfrmConversie : public TTavDlgForm {
    Q_OBJECT
public:
    explicit TfrmConversie(QWidget* eigenaar = nullptr);

    QGroupBox* rgOvernemen = nullptr;
    QButtonGroup* Overnemen = nullptr;
    QGroupBox* rgOverschrijvenNAW = nullptr;
    QButtonGroup* OverschrijvenNAW = nullptr;
    QCheckBox* cbNotitiesOvernemen = nullptr;
    QCheckBox* cbxOnderdrukFoutMeldingen = nullptr;
    QLabel* LOpslaanin = nullptr;
    QLabel* lOpslag = nullptr;
    QPushButton* bbOpslag = nullptr;
    QLabel* LOpslagtabel = nullptr;
    QComboBox* cbxOpslagtabel = nullptr;
    QLabel* LKantoor = nullptr;
    QComboBox* cbxKantoor = nullptr;
    QPushButton* bbStart = nullptr;
    QPushButton* bbCancel = nullptr;

    // Set by callers that know the office already.
    bool KantoorKeuzeOnderdrukt = false;
    // Set by a bulk caller when more than one return is selected.
    bool MeerdereGeselecteerd = false;
    // The folder the converted returns go to in classic file mode.
    QString DoelMap;

    // The chosen take-over level (SoortConversie).
    int Niveau() const;
    bool ConverteerBestand(const QString& bronMap, const QString& doelMap, const QString& bronDocumentID,
                           QString& resultaat, int& modus, int conversieBron, const QString& naam);
    QString GekozenDocumentgroep() const;
    void VulDocumentgroepen(const QString& groep);
    // Where a converted document goes when its own group differs from the chosen one.
    QString BepaalDocumentgroep(const QString& bronDocumentID, const QString& gekozen);
    // The dialog whose conversion is running, or null: the conversion's
    // questions and the office and group chosen come from it.
    static TfrmConversie* Actief();
    // The Yes/No/Cancel/All question before an existing return is overwritten.
    int VraagOverschrijven(const QString& vraag);
    // Database mode: the chosen office and the document group the converted return goes to.
    void KiesKantoorEnGroep(const QString& documentID);

protected:
    // The showing steps, at every showing: the rows that apply, the office
    // and group lists, the levels of the source kind.
    void FormShow();
    void showEvent(QShowEvent* e) override;
    bool event(QEvent* e) override;

private:
    void Start();
    void WijzigOpslag();
    int Meld(const QString& melding, TMsgDlgType soort, TMsgDlgButtons knoppen);
    bool m_geactiveerd = false;
    bool m_melding = false;
    QList<QRadioButton*> m_niveaus;
};
