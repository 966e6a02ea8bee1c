#pragma once

// The rules of making a return's send files that do not depend on a window:
// the send media chosen per person, the answers of the return (report, wait
// for approval, approval route, lock), the run number and message id shared
// by declarant and partner, and the send record of a person.

#include "database/verzendstatusrec.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

// One person of the return as the send needs him.
struct TVerzendPersoon {
    QString SofiNummer, Naam, Achternaam;
    int32_t KlantID = 0;
    QString Medium;  // send medium letter, empty when not chosen
    int32_t Runnummer = 0;
    QString BerichtID;
    bool Winst = false;    // a profit return
    bool MBiljet = false;  // the M form
};

// The send choices of a return; each answer is "j", "n" or empty.
struct TVerzendKeuzes {
    QString Verzendverslag, Wachten, HoeAkkoordKlant, Vergrendelen;
    TVerzendPersoon Aangever, Partner;
    bool MetPartner = false;
};

bool IsElektronischMedium(const QString& medium);        // d, e, i, n, v, w
bool IsMediumViaCommunicatieModule(const QString& medium);  // d, e, n, w

// The first refusal of the choices before send files are made; empty when
// they may be made. `informatie` tells a refusal that is shown as information.
QString VerzendKeuzesFout(const TVerzendKeuzes& k, bool& informatie);
// The questions to confirm before send files are made, given the standard
// wait letter and report flag of the send settings.
QStringList VerzendKeuzesVragen(const TVerzendKeuzes& k, const QString& standaardWachten, int32_t standaardVerslag);

// Stores a newly chosen medium for a person (partner when `partner`); with a
// partner and both media electronic the other person takes it too, unless it
// is "i" and he has a profit return. Refuses "i" for a profit return with the
// message returned; empty on success.
QString WijzigVerzendMedium(TVerzendKeuzes& k, bool partner, const QString& medium);

// "Q" M form with profit, "M" M form, "W" profit return, "-" otherwise.
QString BerichtIDLetter(const TVerzendPersoon& p);
// The 9-digit personal number, the letter, the run number with at least two
// digits, "-21".
QString MaakBerichtID(const TVerzendPersoon& p, int32_t runnummer);
// Chooses the next run number free for both persons and gives both their
// message id; raises "Runnummer > 999!" when none is left.
int32_t KiesRunnummer(TVerzendPersoon& aangever, TVerzendPersoon* partner,
                      const std::function<bool(const QString&)>& berichtIDBestaat);

// How the client approves, as the send record codes it.
int32_t KlantAkkoordViaCode(const QString& route);
// The send record of a person; `partner` is the other person of the return
// (nullptr without one).
TVerzendStatusRec MaakVerzendRecord(const TVerzendPersoon& p, const TVerzendPersoon* partner, bool wachten,
                                    const QString& route, int32_t gebruikerID, const QString& bestandsnaam);

struct TVerzendInstellingen;

// Fills the empty answers of the return from the send settings, as the
// make-send-files dialog does when it loads: an old route "d" reads as "h";
// an empty wait answer becomes "j" when the settings always wait, or when
// they do not say never and the approval task is part of the return's
// workflow; a waiting return without a valid route takes the settings'
// route; an empty lock answer follows the settings' lock flag.
void VulStandaardAntwoorden(TVerzendKeuzes& k, const TVerzendInstellingen& standaard, bool akkoordTaakInWorkflow);
// The alarm marks of the dialog: waiting without a report, and a wait answer
// that differs from an "always" or "never" standard.
bool GeenVerzendverslagBijAkkoord(const TVerzendKeuzes& k);
bool WachtOpAkkoordWijktAf(const TVerzendKeuzes& k, const TVerzendInstellingen& standaard);
