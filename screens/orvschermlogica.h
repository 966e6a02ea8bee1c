#pragma once

// What the return screens decide without drawing anything: the period views
// and their tab texts, the jump by number, the enterprise tabs, the card
// letter of a person and period, the enabling of the return actions, and
// the box screen's marks and overview lines. The screens call these and
// only show the results.

#include "returndoc/doostabel.h"
#include "returndoc/tcode.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

// Period views: 0 foreign period, 2 qualifying foreign taxpayer, 4 Dutch
// period. The texts of 1 and 3 are empty, as is any other view's.
QString PeriodeNaam(int periode);
// The view of a tab text (case ignored); -1 for any other text.
int PeriodeVanNaam(const QString& tekst);

// The period tabs of a box for a person with a foreign period: the box's
// period letters (compared without case) decide which views it offers.
QStringList PeriodeTabs(const QString& letters, bool nlPeriode);

// "0100.00" for 100: the number with leading zeros to four digits and ".00".
QString DoosCodeVanNummer(int nummer);

// Where a jump by number leads.
struct TNummerDoel {
    enum Soort { Niets, Overzicht, Scherm } soort = Niets;
    QString scherm;      // the section screen
    QString doosCode;    // the page of this box code (empty: by index)
    int pagina = -1;     // the page index when no box code is given
};
TNummerDoel NummerDoel(int nummer);

// The enterprise tabs: the names of every enterprise except those of kind
// 5, each cut to (108 div the number of enterprises) - 4 characters; and
// the current enterprise's position in the whole list.
QStringList OndernemingTabs();
int HuidigeOndernemingPositie();

// The card letter of a person (0, 1) and period view (0, 2, 4): A/E, B/F,
// C/G; any other view raises "Foutieve BoB in BepaalKenmerk".
QString BepaalKenmerk(int persoon, int periode);

// The calculation state the return screens read.
bool AangifteBeschikbaar();
bool AangifteHeeftPartner();
int PartnerPeriodeCode();
bool HeeftBuitenlandsePeriode(int persoon);
bool HeeftNlPeriode(int persoon);
bool PartnerGetoond();
QString HuidigePartnerSoortTekst();

// The state of one of the main form's return actions: visible -1 leaves
// the visibility as it is.
struct TActieStand {
    QString naam;
    int zichtbaar = -1;
    int aan = -1;  // -1 leaves it as it is
};
struct TAangifteActieInvoer {
    bool aangifteBeschikbaar = false;  // R
    bool heeftPartner = false;         // P
    QString klantAkkoord;              // the agreed flag
    QString wachtOpKlant;              // the awaiting-reaction flag
    bool vergrendeld = false;
    bool dorlinAanwezig = false;
};
QList<TActieStand> AangifteActies(const TAangifteActieInvoer& invoer);

// --- The box screen ------------------------------------------------------------

// Whether the box holds data for the person: one of the first three column
// item numbers is set and its code total is not 0, in the person's combined
// totals when the box has period letters and the person files a C or M
// form, otherwise in his own.
bool DoosHeeftGegevens(const TCode& regel, int persoon);

// Per box the converted cards not yet seen, per person (declarant, partner).
struct TConversieVlaggen {
    std::array<std::array<bool, 2>, dt::AantalSlots> doos{};
};
TConversieVlaggen OngezieneConversies();

// The mark table of the box screen: per box-table row its
// table-of-contents index and the marks of declarant and partner.
struct TDoosMarkering {
    int32_t TocIndex = -1;
    int32_t Aangever = 0;
    int32_t Partner = 0;
};
using TDoosMarkeringen = std::array<TDoosMarkering, dt::AantalSlots>;
// Fills the marks: 5 for data, 6 for a converted card not yet seen.
void BepaalDoosMarkeringen(TDoosMarkeringen& tabel);

// One line of the box overview list; the marks are put in characters 2 and 4.
QString DoosOverzichtRegel(const TCode& regel, QChar aangever, QChar partner);
QStringList DoosOverzichtLijst();

// The remark under the card box of a box (box code, the person's explanation).
QString DoosOpmerking(const QString& code, int persoon);

// The eleven overview boxes that show both persons side by side.
const QStringList& OverzichtDoosCodes();
