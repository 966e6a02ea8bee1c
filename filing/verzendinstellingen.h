#pragma once

// The office-wide defaults for sending a return: what goes into the send
// report and in which file format, whether the program waits for the
// client's approval and how it is obtained, how the return is filed, whether
// it is locked after its send files are made and whether unfinished workflow
// tasks give a warning. Stored in the settings section "VerzendInstellingen",
// one key per field.

#include <QString>

#include <cstdint>

struct TVerzendInstellingen {
    int32_t MetAanslag = 0;            // assessment calculation in Dutch
    int32_t MetAanslagGB = 0;          // ... in English
    int32_t MetAanslagDE = 0;          // ... in German
    int32_t Vergrendelen = 1;          // lock the return after its send files are made
    int32_t MetVerzendVerslag = 1;     // make a send report
    int32_t StatusWaarschuwingen = 1;  // warn on unfinished "enter" or "check" tasks
    QString VVbestandsformaat = QStringLiteral("r");   // "p" PDF, "r" RTF
    QString HoeBiljetPrint = QStringLiteral("n");      // "n" Dutch, "e" English, "g" none
    QString HoeSpecPrint = QStringLiteral("s");        // "s" as sent, "r" report, "g" none
    QString HoeJaarstukkenprint = QStringLiteral("a"); // "j", "f", "c", "g"; others count as not chosen
    QString WachtOpAkkoord = QStringLiteral("v");      // "v" as planned, "a" always, "n" never
    QString HoeInzenden = QStringLiteral("e");         // "e" electronic, "o" overwrite, "k" client files
    QString HoeAkkoordKlant;                           // "h" signature provider, "e" e-mail, "a" other
    QString HoeElektronisch = QStringLiteral("r");     // "r" Digipoort, "w" web service

    bool operator==(const TVerzendInstellingen&) const = default;
};

// Reads every key with its default (a missing or non-numeric flag reads as
// its default; HoeBiljetPrint defaults to "e" when MetAanslagGB reads 1).
// False after an error, which is shown; the fields read so far stay.
bool LeesVerzendInstellingen(TVerzendInstellingen& rec);
// Writes every field; an error is shown and not raised further.
void SchrijfVerzendInstellingen(const TVerzendInstellingen& rec);

// The assessment-language letter of the three flags: "g", then "d", "e", "n"
// where a later flag wins. ZetAanslagTaal sets exactly the flag of a letter.
QString AanslagTaalLetter(const TVerzendInstellingen& rec);
void ZetAanslagTaal(TVerzendInstellingen& rec, const QString& letter);

// Closing the settings is refused when the client always has to approve and
// no send report is made; the warning text, empty when closing may go on.
QString VerzendInstellingenFout(const TVerzendInstellingen& rec);

// Whether send reports are kept only in the database (program setting
// "VerzendVerslagAlleenInDatabaseOpslaan", default true), and its writer.
bool VerzendVerslagAlleenInDatabase();
void ZetVerzendVerslagAlleenInDatabase(bool aan);

// Stores the send-report folder (network form) under "Dir_Verzendverslag" of
// the program's own section, through the main window's setting writer when
// there is a main window (central file first), else in the local file.
void ZetVerzendVerslagMap(const QString& map);
