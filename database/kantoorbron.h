#pragma once

// Office and user records of the client database for the foundation's office
// identity (TavKantoren with its two addresses and inspections, TavGebruikers).

#include "foundation/kantooridentiteit.h"

class TDatabaseKantoorBron : public TKantoorBron {
public:
    bool GetKantoor(qint32 kantoorID, TKantoorRec& rec) override;
    bool GetGebruiker(qint32 gebruikerID, TGebruikerGegevensRec& rec) override;
    QString GetKantoorBECONnr(qint32 kantoorID) override;
    QString GetKantoornaam(qint32 kantoorID) override;
};

// Registers the source with the foundation (start-up work).
void RegistreerDatabaseKantoorBron();
