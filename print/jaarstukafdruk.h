#pragma once

// What the annual-accounts print dialog does with its choices: the person
// whose parts an enterprise prints, the selection of the annual-accounts
// parts (19 "Jaarstukken bij aangifte" .. 23 "Jaarrapport"), printing them,
// and making them as files. The dialog itself (shell) shows the choices and
// calls these routines; the parts print the current enterprise.

#include "print/afdrukonderdelen.h"

#include <QString>
#include <QStringList>

// The dialog's choices; they keep their values while the program runs.
struct TJaarstukAfdrukKeuze {
    bool Aangifte = false;  // part 19 "Jaarstukken: Aangifte (verzendgegevens)"
    bool Invoer = false;    // part 20 "Jaarstukken: Invoer en controle"
    bool Btw = false;       // part 21 "BTW-berekening"
    bool Classiek = false;  // part 22 "Jaarstukken: Comm+Fiscaal"; also the report's percentage column
    bool Compact = false;   // part 23 "Jaarstukken: Commercieel rapport"
    int VoorWie = 0;        // "Afdruk voor" an enterprise of both: 0 declarant, 1 partner
};
TJaarstukAfdrukKeuze& JaarstukAfdrukKeuze();
void HerstelJaarstukAfdrukKeuze();

// Makes enterprise `index` current and answers the person its parts print
// for: its owner, or `voorWie` for an enterprise of both. The person becomes
// GekozenPersoon.
int BepaalJaarstukPersoon(int index, int voorWie);

// Empties both chosen sets and puts the ticked parts (19, 20, 22, 23 and 21,
// in this order) into the person's set; GekozenOnderdeel is the last one
// taken (19 when none). Nothing ticked: the message "Geen onderdelen voor " +
// verb + " gemarkeerd." and false.
bool SelecteerJaarstukOnderdelen(const TJaarstukAfdrukKeuze& keuze, int persoon, const QString& werkwoord);

// Prints the chosen parts 19-23 of the person in number order (print method
// 1 through the editor). A stop by the user skips the rest; an error of a
// part stops printing and is reported.
void DrukJaarstukOnderdelenAf(int persoon, int afdrukMethode);

// Makes a file of each chosen part of the person: text files in plain mode,
// otherwise RTF, or PDF with `pdf`. Answers the names (without folder) of
// the files made; an error is shown and ends the loop.
QStringList MaakJaarstukBestanden(int persoon, bool pdf);
