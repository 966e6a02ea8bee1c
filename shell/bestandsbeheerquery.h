#pragma once

// The list of the database file-management window: one row per client
// document of the program, with the client, its person, the client-year
// record, the return's task, the user holding it and its conversion. The
// statement is built from the window's document condition, the list
// settings and the search; every typed value reaches the database bound.

#include "shell/bestandsbeheerfilters.h"
#include "shell/snelzoeken.h"

#include <QList>
#include <QString>

struct TBestandsbeheerLijstVraag {
    QString documentConditie;    // which documents the window lists
    int jaar = 2021;             // the client-year records read (2020 for last year's database)
    QString blobFilter;          // the login's storage tables; empty for an administrator
    bool autoFilter = false;     // the personal client list is in force for the login
    qint32 gebruikerID = 0;
    TInstellingenBBRec instellingen;
    bool instellingenVanKracht = true;
    bool zoekt = false;
    TSelectAangifteRec zoek;
};

// The SELECT of the list, without ORDER BY.
QString MaakBestandsbeheerSQL(const TBestandsbeheerLijstVraag& vraag);
// The restrictions of the settings that are active, for the status line
// (", geen geconv. aangiften", ", geen partners", ", alleen eigen aangiften"
// without the leading comma); empty when none is.
QString InstellingenStatusTekst(const TBestandsbeheerLijstVraag& vraag);
// The field a column of the list sorts on.
QString BestandsbeheerSorteerVeld(const QString& kolom);

// A person's name for the list: surname first ("Jansen, J. de") or as written
// ("J. de Jansen").
QString BestandsbeheerNaam(const QString& achternaam, const QString& voorvoegsels, const QString& tussenvoegsels,
                           bool achternaamEerst);
// The description of a return's current task.
QString TaakOmschrijving(int taakCode);

struct TBestandsbeheerRij : TAangifteDocumentRij {
    QString Klantnummer;
    int TypeKlant = 0;
    qint32 KantoorID = 0;
    qint32 KlantID = 0;
    QString SoFiNummer;
    int AangOfEcht = 0;
    int AangifteStatus = 0;
    QString AangifteMedium;
    qint32 AssistentID = 0;
    QString Blobtabel;
    QString SoortDocument;
    int HuidigeTaakCode = 0;
    QString Gebruikersnaam;
    TDatumTijd DatumConversie = 0;
    // Computed for the list.
    QString Naam;
    QString Partner;
    QString Sofi;
    // Omschrijving holds the description of the current task.
};

// Reads the list on the data module of the moment, in the given order
// (a column name; empty for the file name).
QList<TBestandsbeheerRij> LeesBestandsbeheerLijst(const TBestandsbeheerLijstVraag& vraag,
                                                   const QString& sorteerKolom = QString());
