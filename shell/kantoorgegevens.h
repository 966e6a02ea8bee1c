#pragma once

// What the office-details window shows of the current office: one line per
// item, a label and its text.

#include <QString>

#include <vector>

struct TTavKantoorRec;
struct TTavAdresRec;
class TTavDataModule;

struct TKantoorRegel {
    QString Label;
    QString Tekst;
};

// Street, number and addition, each separated by one blank.
QString AdresStraatRegel(const TTavAdresRec& adres);
// A tax office: its number right-aligned to 3 characters, a blank and its
// name; empty without a number.
QString BelastingkantoorRegel(qint32 nummer, const QString& naam);
// The lines of the office; "Documentgroep" only in a secured database, and
// "Instantie RVX" only with a text for it.
std::vector<TKantoorRegel> KantoorRegels(const TTavKantoorRec& kantoor, bool beveiligd, const QString& rvxTekst);
// The communication module's instance of the office (name and folder) when
// the module works with its database and the office has one; otherwise the
// module's data folder, when set.
QString KantoorRvxTekst(TTavDataModule& dm, const TTavKantoorRec& kantoor);
// Reads the office; raises "Kantoor met ID = <id> niet gevonden".
TTavKantoorRec LeesKantoor(TTavDataModule& dm, qint32 kantoorID);
