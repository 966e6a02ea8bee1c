#pragma once

// The page headers of the print parts. The print control chooses a part for
// a person (ZetAfdrukOnderdeel) and then lets BouwPaginaKop compose that
// part's header: at most seven lines in the engine's header buffer, printed
// at the top of every page while the part prints page headers. A header
// line may hold the page label with the marker "###", which the engine
// replaces by the page number.
//
// Headers of the part-specific kinds: a date line and a year line with a
// title; a name line with the personal number, in full for the return form
// and the send report and masked elsewhere; a centred title with the name
// and place (SchrijfTitelKop); the enterprise's name for the annual-accounts
// parts. Data texts lose their control characters before they enter a line.

#include <QString>

// Composes the page header of the part for the person (0 or 1).
void BouwPaginaKop(int onderdeel, int persoon);

// The two title headers: the title centred (or, with the office name above
// it for parts 8-11, left), an empty line, the name with the masked personal
// number, the place with the page label, and a rule. A title that begins
// with a backslash prints left without it. The header without a page label
// has the place on a plain line.
void SchrijfTitelKop(const QString& titel);
void SchrijfTitelKopZonderBlad(const QString& titel);

// The place of residence of the person's address person, followed by a
// blank and the country when the country is filled.
QString WoonplaatsEnLand(int persoon);

// The report title of the annual accounts: the trimmed report name of the
// print settings and the year, or "Rapport jaarrekening 2021".
QString RapportTitel();
