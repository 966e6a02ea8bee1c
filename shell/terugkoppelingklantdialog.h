#pragma once

// "Terugkoppeling klant": the user records whether the client approves the
// sends that wait for approval, with a remark and the day of the answer.
// Closes with Yes for an approval and No for a refusal, after the answer
// was recorded (klantterugkoppeling.h).

#include "shell/tavdlgform.h"

#include <QDate>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

class TdlgTerugkoppelingKlant : public TTavDlgForm {
    Q_OBJECT
public:
    explicit TdlgTerugkoppelingKlant(QWidget* eigenaar = nullptr);

    QRadioButton *rbAkkoord, *rbNietAkkoord;
    QPlainTextEdit *mOpmerking, *eeAkkoord;
    QLabel *LMedewerker, *Ldatum, *LDatNok;
    QPushButton *btnWijzigDatum, *bbZetStatus, *bbAnnuleren;
    // The client's approval PIN per person, for a send with medium "n".
    QLineEdit* ePincode[2] = {nullptr, nullptr};

    void ZetDatum(const QDate& datum);
    QDate Datum() const { return m_datum; }

protected:
    void EersteKeerGetoond(void* startParameter) override;
    void ToonHelp() override;

private:
    void KeuzeGewijzigd();
    void WijzigDatum();
    void ZetStatusClick();
    // Keeps the typed PINs of an approval in the secret store; false (with
    // the message shown) when one is missing or cannot be kept.
    bool BewaarPincodes();

    QDate m_datum;
};

// Runs the dialog from the main window; its modal result.
int ToonTerugkoppelingKlant();
