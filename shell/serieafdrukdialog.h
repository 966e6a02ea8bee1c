#pragma once

// "Afdrukken van": the options of a series print. The parts (the return form
// as a concept, "Specificaties", "Rapport", "Aanslagen"), the date
// and place of signing the concept return, and the letter templates merged
// for every return. The print starts only with a part or a template chosen.

#include "print/afdrukonderdelen.h"

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

struct TSerieAfdrukKeuze {
    TOnderdeelSet Onderdelen = 0;
    QString Datum, Plaats;
    QStringList Sjablonen;
};

// Starts a series print: the parts and letters of the returns are collected
// as editor documents in a temporary file.
void BeginSerieAfdruk();
// Adds the chosen parts and letters of the return that is read, for the
// person (0 the declarant, 1 the partner); the concept return carries the
// date and place of signing.
void DrukSerieAangifte(const TSerieAfdrukKeuze& keuze, int persoon);

class TdlgSerieAfdruk : public QDialog {
    Q_OBJECT
public:
    explicit TdlgSerieAfdruk(QWidget* eigenaar = nullptr);

    QCheckBox* cbAangifte = nullptr;
    QCheckBox* cbSpecificaties = nullptr;
    QCheckBox* cbRapport = nullptr;
    QCheckBox* cbAanslagen = nullptr;
    QLineEdit* eDatum = nullptr;
    QLineEdit* ePlaats = nullptr;
    QListWidget* lbTeksten = nullptr;
    QPushButton* bbTeksten = nullptr;
    QPushButton* bbStart = nullptr;
    QPushButton* bbAnnuleren = nullptr;
    // The letter templates chosen (full names); "Selecteer teksten" sets them.
    void ZetSjablonen(const QStringList& sjablonen);

    TSerieAfdrukKeuze Keuze() const;
    void accept() override;

private:
    void KiesTeksten();
    void ZetConcept();
    QStringList m_sjablonen;
    QList<QLabel*> m_conceptLabels;
};
