#pragma once

// What the new-return wizard decides and the rules it applies, apart from its
// window: the characters a return name may hold, the return a chosen client
// already has in 2021 and the choice offered for it, and the replacement of
// that return by the new one once the new one is stored.

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;
class TTavDataModule;

// What the wizard answers to its caller, who makes the return from it.
struct TNieuwDbParam {
    QString Naam;            // the name of the new return (at most 255 characters)
    qint32 KlantID = 0;      // the declarant's client; 0 when none
    qint32 DocumentID = 0;   // an existing return of the client; 0 when none
};
constexpr int kMaxAangifteNaam = 255;

// A return name holds printable ASCII characters (blank up to tilde) except
// the double quote, asterisk, full stop, slash, colon, less-than and
// greater-than signs, question mark, backslash and vertical bar.
bool IsAangifteNaamTeken(QChar c);
// The pattern of a whole name for a validator of the name field.
QString AangifteNaamPatroon();

// The active 2021 return of a client (period 40, income tax) and the number of
// clients linked to its document.
struct TBestaandeAangifte {
    qint32 DocumentID = 0;
    QString Bestandsnaam;
    int AantalKlanten = 0;
};
bool ZoekBestaandeAangifte(TTavDataModule& dm, qint32 klantID, TBestaandeAangifte& gevonden);

// The question for a client who already has a return: the explanation by the
// number of linked clients, and the three choices in their order.
QString BestaandeAangifteToelichting(const TBestaandeAangifte& gevonden);
QString BestaandeAangifteVraag();
QString BestaandeAangifteOpties();

// What the wizard does after the choice (index of the options, -1 cancelled).
enum class TBestaandeKeuzeVervolg {
    Sluiten,      // continue with the existing return: the wizard closes with OK
    NaamControle, // a new return replaces the existing one: on to the name check
    Blijven       // another client, or no choice: the wizard stays open
};
TBestaandeKeuzeVervolg VerwerkBestaandeAangifteKeuze(int keuze, qint32 gevondenDocumentID, TNieuwDbParam& param);

// The new return (stored as `nieuwDocumentID`) replaces the client's existing
// one: the client's return row points to the new document, the old document
// loses its link to the client and goes to the recycle bin when no client
// is linked to it any more. One transaction: all or nothing.
void VervangBestaandeAangifte(TTavDataModule& dm, qint32 klantID, qint32 aangifteID, qint32 oudDocumentID,
                              qint32 nieuwDocumentID);

// The personal-data dialog ("Persoonlijke gegevens") in person mode for the
// client given (0: a new client). On OK (result 1) the client id is the
// client's. Until it is registered the wizard says it is not there.
using TNawDialoog = std::function<int(QWidget* eigenaar, qint32& klantID)>;
void RegistreerNawDialoog(TNawDialoog dialoog);
const TNawDialoog& NawDialoog();
