#pragma once

// The client-database services that the return document uses when it is
// loaded from or saved to the database. The database layer does not know the
// return, so the program registers these functions at start-up (and tests
// register fakes). Every value reaches the database as a bound parameter.
// Without registration there is no data module: the return is then handled
// as a file.

#include "returndoc/ondernemingen.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <functional>

struct TKlantDocumentLink {
    int32_t KlantID = 0;
    QString Kenmerk;  // "A" declarant, "E" partner
};

// The client's TavPersonen row as far as the return compares it.
struct TKlantPersoon {
    QString Sofinummer;
    QString Voorletters;
    QString Tussenvoegsels;
    QString Achternaam;
    QString GeboorteDatum;  // "ddmmyyyy"
};

struct TOrvDatabaseDiensten {
    // The identity of the client database (TavDatabaseInfo); registered only
    // while a data module exists.
    std::function<QString()> databaseID;
    // The active links of a document: " SELECT *\r\n FROM TavKlantenDocumenten"
    // where DocumentID = the document and Flag = 1, in the order the database gives.
    std::function<QList<TKlantDocumentLink>(int32_t documentID)> klantenVanDocument;
    // ZoekPersoonOpSofiNummer: the KlantID of the person client with that
    // personal number; 0 when there is none.
    std::function<int32_t(const QString& sofinummer)> zoekPersoonOpSofiNummer;
    // GetPersoon: the client's person row; false when there is none.
    std::function<bool(int32_t klantID, TKlantPersoon& persoon)> getPersoon;
    // GetSubDocumenten: the return document's sub-documents of a kind; false
    // when they cannot be listed.
    std::function<bool(int32_t documentID, const QString& soort, QList<TSubDocument>& lijst)> getSubDocumenten;
    // The main window's storage mode (OpslagModus): 1 when returns are kept in
    // the database, 0 when they are files. Without it: 1 while a data module
    // exists, otherwise 0.
    std::function<int()> opslagModus;
};

void RegistreerOrvDatabaseDiensten(TOrvDatabaseDiensten diensten);
const TOrvDatabaseDiensten& OrvDatabaseDiensten();
void ResetOrvDatabaseDiensten();

// True when a data module exists (the identity service is registered).
bool DataModuleAanwezig();
int OpslagModus();
