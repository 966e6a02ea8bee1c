#pragma once

// The report choices of a return and the office's standard values for them.
// What goes into the send report and the collected print documents (form of
// the return, language of the assessment calculation, specifications or a
// report, annual-accounts output, PDF or RTF, and a few print details) is a
// one-letter answer stored with the return. A letter that is empty or holds a
// character outside its set is filled from the send settings or from section
// "RapportageInstellingen" each time a return is opened; a valid letter is
// never overwritten. The five options of the commercial annual report are
// program-wide values of the same section.

#include <QString>

#include <array>

struct TVerzendInstellingen;

// One report-choice letter: where it lives in the return (a general answer
// for person -1, else a person answer) and the characters it may hold.
struct TRapportageKeuze {
    const char* naam;
    int persoon;
    int nummer;
    const char* geldig;
};
// The twelve letters, in the order of the report-settings dialog's groups.
const std::array<TRapportageKeuze, 12>& RapportageKeuzes();
// The letter of the return and whether it is valid (not empty, every
// character in its set, case counting).
QString RapportageKeuze(const char* naam);
bool RapportageKeuzeGeldig(const char* naam);

// Fills every letter that is not valid: first from the send settings (when
// they can be read), then the report options, then the four keys of
// "RapportageInstellingen"; the partner's investment and Zvw letters take the
// declarant's when they are not valid.
void LeesRapportageInstellingen();
// The first six letters from a send-settings record.
void VulOntbrekendeRapportageKeuzes(const TVerzendInstellingen& rec);

// The options of the commercial annual report.
struct TRapportageOpties {
    int MetVoorblad = 0;  // "Apart voorblad"
    int MetFor = 0;       // "Vermelding oudedagsreserve"
    int MetSpecs = 0;     // "Inclusief specificaties "
    int MetBtw = 0;       // "Inclusief BTW-berekening"
    int WelkeVorm = 0;    // profit and loss: 0 "Bel.dienst", 1 "Model E", 2 "Model F"
    bool operator==(const TRapportageOpties&) const = default;
};
TRapportageOpties& RapportageOpties();
void LeesRapportageOpties();
void SchrijfRapportageInstellingen();

// The answers of the report-settings dialog that are not among the twelve
// letters: the annuity-premium room and the reservation room of each person
// and the address in the send report's header.
constexpr int kAntwoordJaarruimte = 12025;
constexpr int kAntwoordReserveringsruimte = 12103;
constexpr int kAntwoordAdresInHeader = 12084;

// "Gebruiken als standaardwaarden": the return's letters (the declarant's
// for the person letters) and the report options become the office's
// standard values. False when the send settings could not be read; then
// nothing is stored.
bool BewaarRapportageAlsStandaard();
// "Vervangen door standaardwaarden": empties the letters that have a
// standard value and fills them again. The send-report switch and the
// client-approval answer stay as they are.
void VervangRapportageDoorStandaard();
