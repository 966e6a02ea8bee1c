#pragma once

// The rules behind the personal-data window of a person client: loading the
// client under a claim, the personal-number (BSN) checks with the search for
// a duplicate, the checks before a save, and the save itself. The save
// stores client, person, address and the client-year row of 2021 in one
// transaction, so a failure leaves nothing half written and the window
// keeps what the user typed. Questions and messages go through callbacks,
// so the rules run without a screen.

#include "database/klanten.h"
#include "database/uitschatvelden.h"
#include "foundation/tavfout.h"

#include <QString>

#include <functional>

class TTavDataModule;

// The caller's record of one run of the window.
struct TNAWGegevensRec {
    // The client is a person of a return: the birth date is required, an
    // empty personal number must be confirmed and the age hint is shown.
    quint8 PersoonAangifte = 1;
    // In: the client, 0 for a new one. Out: the stored client.
    qint32 KlantID = 0;
    // The client type of a new client.
    QString TypeKlant = QStringLiteral("p");
};

// What the window edits.
struct TNAWWerkRecords {
    TavKlantenRec Klant;
    TavPersonenRec Persoon;
    TTavAdresRec Adres;
    TUitschatveldenRec Jaar;  // the client-year row of 2021, cleared when there is none
    QString GeladenBSN;       // the number as loaded (9 digits), updated when a new one is taken
    QString GeaccepteerdBSN;  // the number last accepted in the cell
    bool NieuweKlant = false;
    bool Geclaimd = false;     // this window holds the client row's claim
    int AdresGebruik = 0;      // persons, companies and offices using the address row
    bool AdresFout = false;    // the stored address failed the address check ...
    QString AdresMelding;      // ... with this text
    bool TypeAangevuld = false;  // an empty client type became "p" on loading
    // The rows as this window read them, to see at the save what another
    // user stored meanwhile.
    TavKlantenRec GelezenKlant;
    TavPersonenRec GelezenPersoon;
    TTavAdresRec GelezenAdres;
    QString GelezenVerborgen;
    // The user who held the client when it was opened anyway ("Negeren").
    QString AndereHouder;
};

enum class TNAWLaden { Geladen, NietGevonden, InGebruik };

// Claims and reads an existing client (also an inactive one). InGebruik:
// another user holds the row, `houder` names him and nothing is claimed.
// With ondanksClaim the user chose to edit anyway: a row that another user
// holds is read without claiming it, and that user's claim stays.
TNAWLaden LaadNAWKlant(TTavDataModule& dm, qint32 klantID, TNAWWerkRecords& w, QString& houder,
                       bool ondanksClaim = false);
// A new client: the user's office, the caller's client type, today as the
// start of the service and a new GUID.
void MaakNieuweNAWKlant(TTavDataModule& dm, const TNAWGegevensRec& rec, TNAWWerkRecords& w);
// Releases the claim when this window still holds it.
void GeefNAWKlantVrij(TTavDataModule& dm, TNAWWerkRecords& w);

// The outcome of leaving the personal-number cell.
struct TBSNUitkomst {
    enum Soort { Ongeldig, Genomen, AlAanwezig } soort = Ongeldig;
    QString bsn;               // normalised to 9 digits
    bool gewijzigd = false;    // differs from the number last accepted
    qint32 andereKlant = 0;    // AlAanwezig: the active client that has it
    QString vraag;             // AlAanwezig: the question whether to open that client
    QString uitstelWaarschuwing;  // Genomen: an extension was already requested for the old number
};
TBSNUitkomst VerlaatBSN(TTavDataModule& dm, TNAWWerkRecords& w, const QString& invoer);
// The window switches to the client that has the typed number: that client
// is claimed first and the claim on the current one released only then; an
// error leaves the current client as it was.
void OpenAndereNAWKlant(TTavDataModule& dm, TNAWWerkRecords& w, qint32 klantID);

// "Adres loskoppelen": a new, empty address; the shared row stays as it is.
void KoppelNAWAdresLos(TNAWWerkRecords& w);

// How the checks ask and tell.
struct TNAWVragen {
    std::function<void(const QString&)> meld;           // a message; the check stops
    std::function<bool(const QString&)> bevestig;       // Yes/No; false stops
    std::function<bool(const QString&)> adresNegeren;   // OK or Ignore; true (Ignore) goes on
};
// The checks before a save; false keeps the window open.
bool ControleerNAW(TTavDataModule& dm, const TNAWGegevensRec& rec, TNAWWerkRecords& w, bool gewijzigd,
                   const TNAWVragen& vragen, const QString& vandaag);
// A save refused because an active client other than this one has the
// personal number: the message says whose it is, as the checks before the
// save do.
class EBSNAlAanwezig : public ETavFout {
public:
    using ETavFout::ETavFout;
};
// Stores everything in one transaction and releases the claim; the stored
// client goes into rec.KlantID. Raises ETavFout with the database's text;
// the working records are then as before the call. The personal number of a
// new client, or a number new to this client, is checked again inside the
// transaction, where another user saving a client with the same number at
// the same moment waits for this save: raises EBSNAlAanwezig when another
// client has it. For an existing client the stored rows are compared with
// what the window read: a field that another user changed meanwhile and
// this window left alone keeps the other user's value; a field both changed
// refuses the whole save with a message naming the fields and, where known,
// the other user.
void BergNAWGegevens(TTavDataModule& dm, TNAWGegevensRec& rec, TNAWWerkRecords& w);

// ---- what the window shows ----
// Whether the login's rights forbid changes (a secured database only).
bool NAWAlleenLezen(TTavDataModule& dm);
QString NAWKlantStatus(const TavKlantenRec& klant);  // "Huidige klant " or "Voormalige klant "
bool NAWDatumVerdacht(const TavKlantenRec& klant, const QString& vandaag);  // "Datum OK?"
// The end-date warning when the date lies after today; empty otherwise.
QString NAWEindDatumWaarschuwing(const QString& datumKlantTot, const QString& vandaag);
// The tax-office code in the first four characters of a list entry, 0 without digits.
qint32 InspectiecodeUitRegel(const QString& regel);
// The entry to select when the user types a letter: the first whose name
// (from the fifth character) starts with that letter or a later one; -1 when none.
int InspectieRegelVoorLetter(const QStringList& regels, QChar letter);
