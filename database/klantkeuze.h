#pragma once

// The client chooser's list: the person clients of the database with their
// personal number, client number, name and address, narrowed by the
// caller's filter record. Every typed filter value is matched literally
// (one or two characters as a prefix, more as a substring) and bound.

#include <QString>

struct TKiesPersoonRec {
    QString Klantnummer;        // part of the client number
    QString Achternaam;         // part of the surname
    QString SofiNummer;         // part of the personal number; only its digits count
    qint32 KlantID = 0;         // out: the chosen client
    QString VoormaligeKlanten;  // "j" also lists former clients
};

// The list's statement without its ORDER BY; with `autoFilter` only the
// clients of the user's personal client list.
QString MaakKiesPersoonSQL(const TKiesPersoonRec& rec, bool autoFilter, qint32 gebruikerID);
// Whether one of the three text filters is filled.
bool KiesPersoonHeeftFilter(const TKiesPersoonRec& rec);
// The status bar text: "Geselecteerd op:" with the filled filters, or empty.
QString KiesPersoonStatusTekst(const TKiesPersoonRec& rec);
// Empties the three text filters; the former-clients choice stays.
void WisKiesPersoonFilter(TKiesPersoonRec& rec);

// The calculated columns of a row.
QString KiesPersoonNaam(const QString& voorvoegsels, const QString& tussenvoegsels, const QString& achternaam);
QString KiesPersoonAdres(const QString& straat, const QString& huisnr, const QString& huisnr2);
