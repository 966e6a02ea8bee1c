#pragma once

// What narrows the list of the database file-management window: the search
// conditions (edited in "Zoeken van aangiften") and the list settings
// (edited in "Instellingen bestandsbeheer").

#include <QString>

// The search conditions. Texts at most 255 characters; dates "ddmmyyyy".
struct TSelectAangifteRec {
    QString Achternaam;
    QString Klantnummer;
    QString SofiNummer;
    QString Bestandsnaam;
    QString GewijzigdVan;
    QString GewijzigdTot;
    int TaakCode = 100;  // 100 none, 998 every task after sending
    QString Medium;      // the send-medium letter ...
    bool MediumGezet = false;  // ... when a medium is a condition
    int OfEnAnd = 0;           // 0 all conditions (AND), 1 any of them (OR)
    QString InstellingenHandhaven = QStringLiteral("j");  // "j": the settings' restrictions stay in force
};

// Starts a search from a kind and a text: clears the record (task code 100,
// no medium, AND, answer empty) and, when both are given, puts the text into
// the field of the kind ("Achternaam", "BSN/Sofinr", "Bestandsnaam",
// "Klantnummer"). Answers whether a search is active; any other kind raises
// "Foutieve zoekvoorwaarde in VulSelectAangifteRec".
bool VulSelectAangifteRec(TSelectAangifteRec& rec, const QString& soort, const QString& tekst);

// The status line of an active search: "Zoekvoorwaarde: " and its parts
// joined with " EN " (or " OF " for any of them).
QString ZoekvoorwaardeTekst(const TSelectAangifteRec& rec);

// The status line of the list without a search.
QString LijstStatusTekst(int records, int totaal);

// The medium condition from the chosen entry of the medium box: the first
// entry (or none) clears it, any other sets that entry's letter.
void ZetSelectMedium(TSelectAangifteRec& rec, int index);

// The list settings (integers, 0 by default).
struct TInstellingenBBRec {
    int AssOfAcc = 0;         // only clients of the user's personal client list
    int GeenConv = 0;         // no converted returns
    int GeenPartners = 0;     // no returns of partners
    int AchternaamEerst = 0;  // names shown surname first
    int KantoorID = 0;        // 0: every office
    bool ToonGeenConv = false;      // "GeenConv" is offered
    bool ToonGeenPartners = false;  // "GeenPartners" is offered
};
