#pragma once

// Users of the client database (TavGebruikers): the record of the logged-in
// user and the display name of a user.

#include <QString>

class TTavDataModule;

// A user row: the login name by which rights and the row are looked up, and
// its ID (0 while unknown).
struct TTavGebruikerRec {
    bool Nieuw = false;
    qint64 ID = 0;
    QString Gebruikersnaam;
    qint32 KantoorID = 0;
    QString Naam;
    QString TelefoonNr;
    QString Email;
    qint32 Manager1ID = 0;
    qint32 Manager2ID = 0;
    qint32 FunctieCode = 0;
    bool BijwerkenNodig = false;
    QString FunctieOmschrijving;  // filled on reading
    QString GebrVoorvoegsels;
    QString GebrTussenvoegsels;
    QString GebrAchternaam;
    bool Verwijderd = false;  // the row's Flag is 0
    double DatumInvoer = 0;
    double DatumMutatie = 0;
};

// The three name parts joined; when blank the name, when that is blank too
// the login name.
QString GebruikerWeergaveNaam(const TTavGebruikerRec& rec);
// The display name of the user with that ID; empty when there is no such row.
QString GetGebruikersNaam(TTavDataModule& dm, qint64 gebruikerID);
