#pragma once

// "Zoek documenten": the search conditions of the document list, edited in
// its parameter record. Only "&Sluiten" (result 1) and "&Help".

#include "database/documentenlijst.h"
#include "shell/tavdlgform.h"

class QComboBox;
class QLabel;
class QLineEdit;

class TdlgSelectDocumenten : public TTavDlgForm {
    Q_OBJECT
public:
    explicit TdlgSelectDocumenten(QWidget* eigenaar = nullptr);

    QLineEdit* Bestandsnaam = nullptr;
    QLineEdit* Omschrijving = nullptr;
    QLineEdit* GewijzigdVan = nullptr;
    QLineEdit* GewijzigdTot = nullptr;
    QLineEdit* AangemaaktVan = nullptr;
    QLineEdit* AangemaaktTot = nullptr;
    QComboBox* Gebruiker = nullptr;
    QComboBox* Soort = nullptr;
    QLabel* LSoort = nullptr;

protected:
    void EersteKeerGetoond(void* startParameter) override;

private:
    void Sluiten();
    TOpenDocumentRec* m_rec = nullptr;
};

// A date cell "dd-mm-jjjj" and the record's "ddmmyyyy". The cell is read as
// the grids' date columns read a date (LeesGetypteDatum); empty for an empty
// cell and for a text that is no date.
QString DatumCelNaarTekst(const QString& cel);
QString TekstNaarDatumCel(const QString& ddmmyyyy);
