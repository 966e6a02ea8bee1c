#pragma once

// "Nieuwe aanslag toevoegen (niet uit SBA/EKA)": the key data of an
// assessment that did not arrive as an electronic copy. The tax code follows
// the kind and date, the assessment number is composed as the user types,
// and "Verder..." checks and stores the row and copies it back.

#include "database/aanslagen.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

class TdlgNieuweAanslag : public QDialog {
    Q_OBJECT
public:
    // A record without a client raises "Initialiseer: KlantID = 0".
    TdlgNieuweAanslag(TAanslagRec& aanslag, QWidget* eigenaar = nullptr);

    QLabel* lKlant = nullptr;
    QLineEdit* edDatum = nullptr;  // DDMMYYYY
    QComboBox* cmbMiddel = nullptr;
    QComboBox* cmbSoortAanslag = nullptr;
    QLabel* lPeriode = nullptr;
    QComboBox* cmbPeriode = nullptr;
    QLabel* lSubnummer = nullptr;
    QSpinBox* edSubnummer = nullptr;
    QLineEdit* edFiNummer = nullptr;
    QLineEdit* edVolgnr = nullptr;
    QLabel* clAanslagnummer = nullptr;
    QPushButton* btnVerder = nullptr;
    QPushButton* btnAnnuleren = nullptr;

    void Ververs();
    void VerderClick();
    void AnnulerenClick();

private:
    int Middelcode() const;
    int Periodecode() const;
    QString Soort() const;
    void ZetPeriode(int code);
    TDatumTijd Datum() const;
    // The date typed; false, with the message in `fout`, for digits that make no date.
    bool LeesDatum(TDatumTijd& datum, QString& fout) const;

    TAanslagRec& m_aanslag;
    bool m_gewijzigd = false;
    bool m_bezig = false;
};
