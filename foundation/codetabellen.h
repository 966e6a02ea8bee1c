#pragma once

// The fixed vocabularies of the office workflow: how a return is sent, the
// tax kinds and their codes, assessment kinds and the handling status of an
// assessment, the period codes of tax-authority messages, the workflow tasks
// and their status codes, the states of the migration to the cloud product
// and planning months. Each is one constant table with its lookups; nothing
// is built at start-up. The combo and choice-dialog forms of some lookups are
// in foundation/codekeuzedialog.h.

#include <QString>
#include <QStringList>

#include <span>

struct TCodeOmsRec {
    const char* Code;
    const char* Omschrijving;
};

struct TNummerOmsRec {
    int Code;
    const char* Omschrijving;
};

struct TStatusCodeOmsRec {
    int Code;
    const char* Omschrijving;
    int TaakCategorie;
};

struct TVerzendwijzeRec {
    char Letter;  // 0 for entry 0
    const char* Naam;
};

struct TMiddelcodeRec {
    int Code;
    int Soort;
    const char* Afkorting;
    char Letter;
};

struct TAanslagStatusRec {
    int Code;
    const char* Omschrijving;
    char Letter;
};

// The tables themselves (read-only).
std::span<const TVerzendwijzeRec> Verzendwijzen();      // 12 entries, index 0 empty
std::span<const char* const> Belastingmiddelen();       // 13 names, tax kind 1 first
std::span<const TMiddelcodeRec> Middelcodes();          // 14 codes
std::span<const TCodeOmsRec> AanslagSoorten();          // 24 rows
std::span<const TAanslagStatusRec> AanslagStatussen();  // 13 rows
std::span<const TNummerOmsRec> PeriodeCodes();          // 55 rows
std::span<const TNummerOmsRec> Taken();                 // 10 rows
std::span<const TNummerOmsRec> BezwaarBeroepFasen();    // 4 stages
std::span<const TStatusCodeOmsRec> StatusCodes();       // 81 rows

constexpr int TaakIngediend = 998;
extern const char* const TaakIngediendNaam;  // "Ingediend"

// Send media.
QString VerzendwijzeNaam(const QString& letter);
QString VerzendwijzeLetter(int index);
// The 12 names (the first one empty) and the index of the entry whose letter
// equals the one-character text; -1 when none (also for an empty text).
QStringList VerzendwijzeNamen();
int VerzendwijzeIndex(const QString& letter);
// The names of entries 1 to 11 whose letter is not among the excluded ones,
// and the list position of the current letter (0 when none).
QStringList KeuzeVerzendwijzen(const QString& huidig, const QString& uitgesloten, int& positie);
// The letter of the entry 1 to 11 with that name (case ignored); empty when none.
QString VerzendwijzeLetterBijNaam(const QString& naam);

// Tax kinds and assessments.
QString BelastingmiddelNaam(int n);
int MiddelcodeNaarSoort(int code);
QString MiddelcodeAfkorting(int code);
QString MiddelcodeLetter(int code);
QString AanslagSoortOmschrijving(const QString& code);
bool IsVoorlopigeAanslag(const QString& code);
bool IsDefinitieveAanslagSoort(const QString& code);
int AanslagStatusIndex(int code);
QString AanslagStatusTekst(int code);
QString AanslagStatusLetter(int code);
void VulAanslagSoortenLijst(int belastingCode, int jaar, QStringList& lijst);
QString PeriodeOmschrijving(int code);
int PeriodeKolom(int code);

// Workflow.
// The task names in order (the first the empty name of task 100) and the
// index of the task code; with totVerzenden the rows stop after sending and
// "Ingediend" follows. index is -1 when nothing matches.
QStringList TakenLijst(int taakCode, bool totVerzenden, int& index);
// The tasks a request can be needed for ("Nodig voor het"): every task of
// the table but "Gereed" and the last remaining one, with the index of the
// task code (-1 when it is not among them).
QStringList OpvraagTakenLijst(int taakCode, int& index);
// The task code of a task name as a combo shows it.
int TaakCodeUitTekst(const QString& tekst);
int TTAken2TaakCode(int taak);  // ETavFout for a task number outside 0..8
bool TaakCodeNaarTaak(int code, int& taak);
int TBezwaarBeroep2bbCode(int fase);  // ETavFout for a stage outside 0..3
int TaakCategorie(int statusCode);
QString PlanMaandTekst(int n);
int DatumToPlanMaand(const QString& datum, int campagneJaar);

// Migration states.
bool MigratieStatusNaarCode(const QString& status, int& code);
QString MigratieStatusTekst(int code);

// The whole number formed by the digits at the start of the text; 0 when it
// does not start with a digit.
int LeidendGetal(const QString& tekst);
