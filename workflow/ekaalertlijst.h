#pragma once

// The list of electronic assessment copies that still ask for attention,
// opened from the alert buttons, and the alert's settings as the user or an
// administrator for the whole office sets them.

#include "foundation/datums.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

class TTavIniFile;

// What the list shows besides the open copies of the last six weeks.
struct TEkaAlertLijstKeuze {
    bool InclusiefBeoordeeld = false;  // "Inclusief beoordeelde EKA's/SBA's"
    bool OuderDanZesWeken = false;     // "Toon EKA's/SBA's ouder dan 6 weken"
};

// The copies of the clients of `klanten` (TavKlanten or a join of it) with
// their client's name, the start of a copy list's statement.
QString EkaLijstSelect(const QString& klanten);
// The field a copy list sorts on for a clicked column.
QString EkaLijstSorteerVeld(const QString& kolom);

// The list's statement; the values for its "?" markers go into waarden.
// welkeEKAs: 0 the user's personal client list, 1 the office's intermediary
// number, 2 all copies; the client-list filter always means the personal
// list. The office's copies of an office without a number are none at all.
QString EkaAlertLijstSQL(const TEkaAlertLijstKeuze& keuze, int welkeEKAs, bool klantenlijstFilter,
                         const QString& beconNr, qint32 gebruikerID, TDatumTijd nu, QVariantList& waarden);

// The text colour of a row of the list.
enum class TEkaRijKleur { Tekst, Grijs, Alarm };
// Older than the 42 days of the objection term: grey; an open review status
// (1, 3, 5, 7, 9) within dagenTermijn days of the term's end: the alarm
// colour. The age counts the time of day.
TEkaRijKleur EkaAlertRijKleur(int status, TDatumTijd dagtekening, TDatumTijd nu, int dagenTermijn);

// The choices of " Alleen SBA's voor ": the personal list, the office's
// number and, for administrators only, all copies.
QStringList EkaSelectieItems(bool voorIedereen, const QString& beconNr, bool beheerder);

// What the settings dialog stores on OK.
struct TEkaAlertKeuzes {
    bool VoorIedereen = false;  // "SBA alert instellen voor alle gebruikers ..."
    bool NieuweEKAs = false;
    bool Termijnbewaking = false;
    bool ShowEKAbijStart = false;
    QString DagenTermijn;  // digits; empty removes the key, so the default applies
    int WelkeEKAs = 0;
};

// Writes the keys of section "EkaAlert" into the user's settings, or, for
// everyone, into the network settings file and removes the user's own
// section; the file that does not hold them loses its section. Either file
// may be absent.
void BergEkaAlertKeuzes(const TEkaAlertKeuzes& keuzes, TTavIniFile* gebruiker, TTavIniFile* netwerk);
