#pragma once

// "Afdrukken" of the assessment windows: the assessment on screen with the
// computed assessments of the same client, year and tax, as a fixed-width
// report in the print preview.

#include "database/aanslagen.h"
#include "print/schermvoorbeeldwindow.h"

#include <QString>

class TTavDataModule;

struct TAanslagAfdrukKlant {
    QString Naam;
    QString FiNummer;
    bool Bedrijf = false;
};
// The client as a person, otherwise as a company; raises
// "Klant met ID=<id> niet gevonden" when it is neither.
TAanslagAfdrukKlant LeesAanslagAfdrukKlant(TTavDataModule& dm, qint32 klantID);

// The report's content, one print job's worth: header, column heads and the
// blocks of rows. Database errors reach the caller.
void SchrijfAanslagenAfdruk(TTavDataModule& dm, const TAanslagRec& aanslag, const TAanslagAfdrukKlant& klant);

class TfrmAanslagSchermAf : public TfrmSchermPrtStrList {
    Q_OBJECT
public:
    TfrmAanslagSchermAf(const TAanslagRec& aanslag, QWidget* eigenaar = nullptr);

protected:
    void VulPaginas() override;

private:
    TAanslagRec m_aanslag;
};
