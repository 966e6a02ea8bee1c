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
    // The parts and letters as PDF files in the texts folder instead of on paper.
    bool Pdf = false;
};

// Starts a series print on the output of the print settings: PDF files
// when chosen, the editor when the print method (the preferences'
// Afdrukwijze) is 1, otherwise the printer (plain text with method 2).
// Letters for the editor are collected as editor documents.
void BeginSerieAfdruk(const TSerieAfdrukKeuze& keuze, int afdrukwijze);
// Prints the chosen parts and letters of the return that is read, for the
// person (0 the declarant, 1 the partner); the concept return carries the
// date and place of signing. Raises ETavFout naming the person and what was
// not printed: with no printer installed nothing of the return is tried.
// Gives the names of the PDF files made (none on another output).
QStringList DrukSerieAangifte(const TSerieAfdrukKeuze& keuze, int persoon);
// The result line's words for a return printed in the series: for whom,
// and with PDF files which files.
QString SerieAfdrukGedaan(const TSerieAfdrukKeuze& keuze, int persoon, const QStringList& gemaakt);
// Ends a series print: the letters merged for the editor are removed from
// the temporary letters folder (the editor holds them in memory).
void EindeSerieAfdruk();

class TdlgSerieAfdruk : public QDialog {
    Q_OBJECT
public:
    explicit TdlgSerieAfdruk(QWidget* eigenaar = nullptr);

    QCheckBox* cbAangifte = nullptr;
    QCheckBox* cbSpecificaties = nullptr;
    QCheckBox* cbRapport = nullptr;
    QCheckBox* cbAanslagen = nullptr;
    QCheckBox* cbPdf = nullptr;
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
