#pragma once

// Assessments typed in by hand (not received as an electronic copy): the tax
// code a new assessment of a return starts with, the code that fits its kind
// and date, and the assessment number composed from tax number, tax code,
// year, sub-number and period.

#include "database/aanslagen.h"

#include <QString>

#include <vector>

// The tax code of a new assessment for a return of the tax kind number and
// period: 110/125 income tax, 300 VAT, 200/210 corporate tax, 310 ICP,
// 180/190 health-care contribution (the second for provisional period 99);
// 99 for every other kind.
int NieuweAanslagMiddelcode(int belastingMiddel, int periode);

// Fits the tax code to the kind: a definitive code (110, 180, 200) of a
// provisional kind whose return was not sent before the assessment's date
// becomes provisional (125, 190, 210) with period 99; a provisional code of
// a definitive kind, or whose return was sent before that date, becomes
// definitive with period 40.
void PasMiddelcodeAanBijSoort(int& code, int& periode, const QString& soort, bool aangifteAlGedaan);

// "<nine-digit tax number><letter><middle part>": the middle part is for VAT
// and ICP the sub-number (two digits) "." last digit of the year "." period
// (two digits); before 2011 and for corporate tax the last digit of the year
// and "."; otherwise that digit, "6" for income tax and health-care
// contribution or "0", and ".". VAT of kind BSG takes the letter "O".
QString SamengesteldAanslagnummer(const QString& fiNummer, int code, const QString& soort, int jaar, int subNummer,
                                  int periode);

// The stored number: the composed number followed by the sequence text,
// keeping only 0-9, A-Z and a-z.
QString AanslagnummerMetVolgnummer(const QString& samengesteld, const QString& volgnummer);



// What keeps a typed-in assessment from being stored, in the order the
// user is told: the year, for VAT, ICP and payroll tax the sub-number and
// period, the kind, the tax code. Empty when it may be stored. Raises
// "KlantID = 0??" for an assessment without a client.
QString ControleerHandAanslag(const TAanslagRec& aanslag, int subNummer, int periode);

class TTavDataModule;
struct TTavAangifteRec;

// One assessment an objection can be about, as the choice list shows it.
struct TKiesbareAanslag {
    qint32 ID = 0;
    QString Nummer, Datum, Soort, Belasting;
    long double Bedrag = 0;  // the exact tax when stored, otherwise the whole-euro tax
};

// The return as the choice list heads it: "IB", "Va IB", "LB <period>", ...
QString AangifteOmschrijving(const TTavAangifteRec& aangifte);

// The assessments of the return, and those of the client and year without a
// return, computed ones left out, newest first.
std::vector<TKiesbareAanslag> KiesbareAanslagen(TTavDataModule& dm, const TTavAangifteRec& aangifte);

// A new assessment for the return: its client, year, return and the tax code
// of the return's kind (NieuweAanslagMiddelcode).
TAanslagRec NieuweAanslagVoorAangifte(const TTavAangifteRec& aangifte);
