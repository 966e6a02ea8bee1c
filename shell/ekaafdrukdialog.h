#pragma once

// Operations on the electronic assessment copies selected in a list (the
// alert list, a client's copies): mark read or unread, change the review
// status, delete, print. Each runs a per-row routine for every selected row
// while the caller's controls are hidden, and refreshes the list afterwards.
// The print question lists the copies and offers to leave the explanation out.

#include "controls/tavdblijstform.h"

#include <QDialog>
#include <QList>

#include <functional>
#include <vector>

class QCheckBox;
class QPlainTextEdit;
class QPushButton;
class QWidget;
class TDbRij;
class TTavDbLijst;

using TcontrolArray = QList<QWidget*>;

// Runs the routine for the id of every selected row (the current row is
// selected first). An error of a row asks OK (go on) or Abort (stop the
// rest). The controls are hidden meanwhile; the list's query runs again at
// the end.
void Verwerk(TTavDbLijst& lijst, const TcontrolArray& controls, const std::function<void(qint32 id)>& routine);

void MarkeerGeselecteerdeEKAs(TTavDbLijst& lijst, const TcontrolArray& controls, bool gelezen);
// Rows whose status may not change are left as they are and listed
// afterwards in the results window.
void WijzigStatusGeselecteerdeEKAs(TTavDbLijst& lijst, const TcontrolArray& controls, int status);
void VerwijderGeselecteerdeEKAs(TTavDbLijst& lijst, const TcontrolArray& controls);
void DrukGeselecteerdeEKAsAf(TTavDbLijst& lijst, const TcontrolArray& controls);

// The calculated fields of a row of a copy list: the status letter, the
// formatted assessment number, the short tax code, the kind's description
// and the printable characters of the last payment date (none for a
// pre-filled return's copy when viaZonderBetaaldatum).
void BerekenEKAVelden(TDbRij& rij, bool viaZonderBetaaldatum = false);
// The columns of a list of copies, with the computed fields; the name column
// is as wide as given. Extra columns follow.
void ZetEKALijstKolommen(TTavDbLijst& lijst, int naamBreedte, const std::vector<TKolomDefinitie>& extra = {});

// "Afdrukken EKA's": the copies that will print, and whether to leave the
// explanation out (remembered per user).
class TdlgVrgEKAAfdruk : public QDialog {
    Q_OBJECT
public:
    explicit TdlgVrgEKAAfdruk(QWidget* eigenaar = nullptr);

    QPlainTextEdit* Memo1 = nullptr;
    QCheckBox* cbxGeenToelichtingJN = nullptr;
    QPushButton* btnAfdrukken = nullptr;
    QPushButton* btnAnnuleren = nullptr;
    QPushButton* btnPrinterinstellingen = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
};
