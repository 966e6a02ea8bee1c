#pragma once

// Numbers shared by the calculation, the print content and the screens:
// rounding of extended values to 32-bit whole numbers with an overflow flag
// in place of an error, minimum/maximum helpers, number texts in the current
// notation (Dutch or English) and readers of number texts. None of this
// depends on the process locale.

#include "foundation/tavfout.h"

#include <QChar>
#include <QString>

#include <cstdint>

// A text that is no number where a number was required.
class EConversieFout : public ETavFout {
public:
    using ETavFout::ETavFout;
};

// The number format the float readers use: Dutch with "," as decimal sign.
struct TFormatInstellingen {
    QChar DecimaalScheidingsteken = QLatin1Char(',');
    QChar DuizendScheidingsteken = QLatin1Char('.');
    QChar DatumScheidingsteken = QLatin1Char('-');
    QString KorteDatumNotatie = QStringLiteral("d-M-yyyy");
    QChar TijdScheidingsteken = QLatin1Char(':');
};

// Process-wide number state: the overflow flag of the rounding routines and
// the current notation.
struct TGetalStatus {
    bool OverloopVlag = false;
    QChar DuizendTeken = QLatin1Char('.');
    QChar DecimaalTeken = QLatin1Char(',');
    QString NulWoord = QStringLiteral("NIHIL");  // at most 5 characters
    TFormatInstellingen Formaat;
};
TGetalStatus& GetalStatus();
void HerstelGetalStatus();  // back to the start state (tests)

bool OverloopVlag();
QChar DuizendTeken();
QChar DecimaalTeken();
QString NulWoord();
// The word printed for a zero amount (set by the print settings); cut to 5 characters.
void ZetNulWoord(const QString& woord);
// Dutch (true): "." "," "NIHIL"; English (false): "," "." "NIL".
void ZetTaalNotatie(bool nederlands);
TFormatInstellingen KopieerNotatieInstellingen();

// Rounding; each clears OverloopVlag first and gives 0 with the flag set when
// |x| exceeds 2147483647.
int32_t RondAf(long double x);      // halves go up: 2.5 -> 3, -2.5 -> -2
int32_t KapAf(long double x);       // toward zero after 0.00000001 away from zero
int32_t RondOmlaag(long double x);  // toward minus infinity after adding 0.00001
bool BinnenMarge(long double marge, long double a, long double b);
bool GelijkAan(long double a, long double b);
long double Macht(long double grondtal, long double exponent);

int32_t Grootste(int32_t a, int32_t b);
int32_t Kleinste(int32_t a, int32_t b);
int32_t NietNegatief(int32_t a);
int32_t NegatiefDeel(int32_t a);  // -2147483648 raises EIntOverflow
double GrootsteReal(double a, double b);
double KleinsteReal(double a, double b);
long double NietNegatiefReal(long double x);

QString IntNaarTekst(int32_t i);
QString RealNaarTekstKomma(int breedte, int decimalen, long double x);
QString RealNaarTekstSep(int decimalen, QChar sep, long double x);
QString RealNaarTekstAlgemeen(long double x);
QString IntNaarTekstPunten(int32_t i, int breedte);
QString Int64NaarTekstPunten(int64_t i, int breedte);
QString RealNaarTekstPunten(int breedte, int decimalen, long double x);
QString ZetDuizendtallen(const QString& tekst);
QString BedragTekst10(int32_t i);

bool TekstNaarIntOk(QStringView tekst, int32_t& waarde);
int32_t TekstNaarInt(const QString& tekst);
long double TekstNaarReal(const QString& tekst);  // raises EConversieFout
long double LeesGetal(const QString& tekst);      // raises EConversieFout for a text of only "-"
int64_t TekstNaarInt64(const QString& tekst);
