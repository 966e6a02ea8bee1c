#pragma once

// The dialogs the "Algemeen" screen opens over the workflow of a return:
// setting a new status ("Status wijzigen"), ticking the tasks of a user
// ("Toewijzen taken") and editing one action or request ("Acties en
// benodigdheden"). Their rules live in workflow/nieuwestatus.h,
// workflow/taaktoewijzing.h and workflow/opvraag.h.

#include "database/workflow.h"
#include "workflow/statusobject.h"

#include <QDialog>

#include <array>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QButtonGroup;

class TfrmNieuweStatus : public QDialog {
    Q_OBJECT
public:
    TfrmNieuweStatus(qint32 aangifteID, bool vooruit, QWidget* eigenaar = nullptr);

    // The offered status codes, parallel to the radio buttons.
    std::vector<int> Statussen;
    QString Datum;  // "ddmmyyyy"
    TStatusObject Status;

    QButtonGroup* rgNieuweStatus = nullptr;
    QLabel *LDatum = nullptr, *LDatumWaarschuwing = nullptr, *LNieuweStatus = nullptr, *LVolgendeTaak = nullptr,
           *LPartner = nullptr, *LGebruiker = nullptr;
    QCheckBox* cbxVergrendelen = nullptr;
    QPlainTextEdit* eeOpmerking = nullptr;
    QPushButton *bbZetStatus = nullptr, *bbDatum = nullptr;

    // "Zet status"; closes with OK when the status was set.
    void ZetStatus();

private:
    void KiesStatus(int index);
    void ToonDatum();
    int GekozenStatus() const;
    qint32 m_aangifteID;
};

class TdlgToewijzenTaken : public QDialog {
    Q_OBJECT
public:
    TdlgToewijzenTaken(qint32 aangifteID, qint32 gebruikerID, int rol, QWidget* eigenaar = nullptr);

    TStatusObject Status;
    // Tasks 200..600.
    std::array<QCheckBox*, 5> cbTaak{};
    std::array<QLabel*, 5> LToegewezen{};

    void Ok();

private:
    void VulRegels();
    qint32 m_aangifteID, m_gebruikerID;
};

class TdlgOpvragen : public QDialog {
    Q_OBJECT
public:
    TdlgOpvragen(TTavOpvraagRec& rec, QWidget* eigenaar = nullptr);

    QComboBox *cbOpvragenBij = nullptr, *cbTaak = nullptr;
    QLineEdit *edGevraagd = nullptr, *edOntvangen = nullptr, *edDeadline = nullptr, *edOmschrijving = nullptr;
    QPlainTextEdit* eeSamenvatting = nullptr;
    QLabel *LVerantwoordelijke = nullptr, *LPrullenbak = nullptr, *LAfsluiten = nullptr, *LVoltooid = nullptr,
           *LStartWaarschuwing = nullptr, *LOntvangenWaarschuwing = nullptr;
    QPushButton *bbVerwijderen = nullptr, *bbVandaag = nullptr, *bbKiesMedewerker = nullptr;

    void Ok();
    void Verwijderen();
    void reject() override;

private:
    void Ververs();
    void NaarRecord();
    TTavOpvraagRec& m_rec;
    bool m_gewijzigd = false;
};

// Puts the three dialogs into the screen's hooks.
void RegistreerStatusDialogen();
