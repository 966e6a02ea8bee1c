#pragma once

// A user's personal client list as the list dialog edits it: the user's
// clients and the other clients, each with its relation letter; moving a
// client onto or off the list; and saving or loading the list as a text
// file of tax numbers.

#include <QString>

#include <vector>

class TTavDataModule;

struct TKlantRegel {
    QString Naam;
    qint32 KlantID = 0;
    QString Relatie;
};

// The view: 1 the personal client list, 2 the clients added by hand, 3 the
// clients for whom the user is assistant or accordant.
struct TKlantenlijstKeuze {
    int Weergave = 1;
    qint32 LijstKantoor = 0;
    qint32 OverigKantoor = 0;
    bool Personen = true;
    bool Bedrijven = true;
    bool Voormalig = false;
};

struct TKlantenlijsten {
    std::vector<TKlantRegel> Mijn;
    std::vector<TKlantRegel> Overig;
};

// Rebuilds the automatic part of the user's list, then fills both lists,
// each sorted on name without regard to case.
TKlantenlijsten VulKlantenlijsten(TTavDataModule& dm, qint32 gebruikerID, const TKlantenlijstKeuze& keuze);

// Puts the client on (or off) the user's list: on as "a" when the user is
// assistant or accordant of the client this year or last year, otherwise
// "j"; off as "n" when he is, otherwise the row is removed ("x"). Answers
// the letter written.
QString VerplaatsKlant(TTavDataModule& dm, qint32 klantID, qint32 gebruikerID, bool naarLijst);
// Whether a client put on the list with that letter falls outside the view.
bool BuitenWeergave(int weergave, const QString& relatie);
// The heading of the user's clients and of the other clients in the view.
QString MijnKop(int weergave, const QString& naam);
QString OverigKop(int weergave);

// The person's personal number or the company's fiscal number; empty when
// the client has none.
QString ZoekFiNummer(TTavDataModule& dm, qint32 klantID);
// Writes one tax number per client (clients without one are left out);
// raises on a write error.
void SlaKlantenlijstOp(TTavDataModule& dm, const std::vector<TKlantRegel>& klanten, const QString& bestand);
// Links every active person or company whose number is a line of the file
// to the user with "j"; lines that match no client are skipped. Answers the
// number of clients linked; raises when the file cannot be read.
int LaadKlantenlijst(TTavDataModule& dm, qint32 gebruikerID, const QString& bestand);
