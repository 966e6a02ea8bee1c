#pragma once

// "Afdrukken lijst": prints a database list, whole or its selected rows,
// into the screen preview, from which it goes to the printer or a PDF file;
// with the column chooser, the printer setup and the print settings of a
// list print at hand. While the preview fills, "Stoppen" ends the print.

#include "print/schermvoorbeeldwindow.h"

#include <QDialog>

class QPushButton;
class QRadioButton;
class TTavDbLijst;

class TfrmTavDBlijstAfdrukken : public QDialog {
    Q_OBJECT
public:
    TfrmTavDBlijstAfdrukken(TTavDbLijst* lijst, QWidget* eigenaar = nullptr);

    QPushButton* bbAfdrukken = nullptr;
    QPushButton* bbStoppen = nullptr;
    QPushButton* bbCancel = nullptr;
    QPushButton* bbPrinterInstellingen = nullptr;
    QPushButton* bbKolommen = nullptr;
    QPushButton* bbOpmaak = nullptr;
    QRadioButton* rbHeleLijst = nullptr;
    QRadioButton* rbSelectie = nullptr;

    TTavDbLijst* Lijst() const { return m_lijst; }
    bool AlleenSelectie() const;
    // The preview window while it runs (tests).
    TfrmSchermPrtStrList* Voorbeeld() const { return m_voorbeeld; }
    // The preview's options of the last print (small font, landscape).
    int VoorbeeldOpties() const { return m_opties; }

private:
    void Verder();
    void Opmaak();
    TTavDbLijst* m_lijst;
    TfrmSchermPrtStrList* m_voorbeeld = nullptr;
    int m_opties = 0;
};

// The preview of a list print: shows the pages the dialog's print filled.
class TfrmDbLijstSchermAf : public TfrmSchermPrtStrList {
    Q_OBJECT
public:
    TfrmDbLijstSchermAf(TfrmTavDBlijstAfdrukken* dialoog, QWidget* eigenaar = nullptr)
        : TfrmSchermPrtStrList(eigenaar), m_dialoog(dialoog)
    {
    }

protected:
    void VulPaginas() override;

private:
    TfrmTavDBlijstAfdrukken* m_dialoog;
};

// Registers the list print with the database list (start-up).
void RegistreerDbLijstAfdrukken();
