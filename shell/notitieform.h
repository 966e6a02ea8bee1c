#pragma once

// "Aantekening": the note of one page of a return screen, with the user's
// own marking of the page (not ready, remark, warning, showstopper), its
// title, dates and the deadline to resolve it by.

#include "foundation/datums.h"
#include "shell/tavdlgform.h"

class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class QGroupBox;

// The dialog's record: filled by the caller, updated on OK.
struct TNotitieDialoogRec {
    QString Titel;
    QString Tekst;
    int Severity = 0;  // 0 none, 6 not ready, 7 remark, 8 warning, 9 showstopper
    QString DatumDeadline;  // "ddmmyyyy"
    TDatumTijd DatumInvoer = 0;
    TDatumTijd DatumMutatie = 0;
    bool ToonMarkering = false;
    bool ToonTitel = false;
    // The longest text the memo takes; 0 without a limit.
    int MaxTekstLengte = 0;
    // Out: the text or the marking was changed.
    bool Gewijzigd = false;
};

class TfrmNotitie : public TTavDlgForm {
    Q_OBJECT
public:
    explicit TfrmNotitie(QWidget* eigenaar = nullptr);

    QLineEdit* edTitel = nullptr;
    QLabel* LDatumInvoer = nullptr;
    QLabel* LDatumWijziging = nullptr;
    QPlainTextEdit* mmNotitie = nullptr;
    QGroupBox* rgStatus = nullptr;
    // "(geen)", "Nog niet gereed", "Opmerking", "Waarschuwing", "Showstopper".
    QRadioButton* rbStatus[5] = {};
    // The quick-select buttons: each picks the marking of the same position.
    QToolButton* sbStatus[5] = {};
    QLabel* LDeadline = nullptr;
    QDateEdit* dtDeadline = nullptr;
    QPushButton* bbOk = nullptr;
    QPushButton* bbAnnuleren = nullptr;

    // Fills the window from the record; raises without one.
    void Initialiseer(TNotitieDialoogRec* rec);
    // "Ok": false (with the message) while a marking has no text.
    bool Bevestig();

protected:
    void EersteKeerGetoond(void* startParameter) override;
    void hideEvent(QHideEvent* e) override;

private:
    int GekozenSeverity() const;
    void ToonDeadline();

    TNotitieDialoogRec* m_rec = nullptr;
    bool m_gewijzigd = false;
};

// The marking's severity for each item of the radio group, and back.
int NotitieSeverity(int item);
int NotitieItem(int severity);
