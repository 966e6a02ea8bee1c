#pragma once

// Value types of the input fields: which characters may be typed, how the
// typed text is checked, how it is stored in the return's variables and how
// a stored value is shown. The typed value record carries one value between
// a control and a bound variable.
//
// Stored forms: one-character and J/N answers in lower case, texts trimmed,
// periods "ddmm-ddmm", dates "ddmmyy" or "ddmmyyyy", years "yyyy", numbers
// as numbers. Shown forms: dates "dd/mm/yy" or "dd/mm/yyyy", periods
// "dd/mm-dd/mm", amounts with decimal comma, thousands points and a unit.
// Nothing here depends on the process locale.

#include "foundation/tekstfuncties.h"

#include <QString>
#include <QStringList>

#include <cstdint>

enum TvalType : uint8_t {
    val1KarStr = 0,
    valJN = 1,
    valTekst = 2,
    valPeriode = 3,
    valDatum = 4,
    valDatumEE = 5,
    valJaarStr = 6,
    valJaarInt = 7,
    valPosInt = 8,
    valInt = 9,
    valPercReal_ = 10,  // no longer supported
    valPosReal_ = 11,   // no longer supported
    valReal_ = 12,      // no longer supported
    valPercExt = 13,
    valPerc_ = 14,  // no longer supported
    valPosExt = 15,
    valExt = 16,
    valPosInt64 = 17,
    valInt64 = 18,
    valTekstMetAcc = 19,
};
constexpr int AantalValTypes = 20;

// Currency display of an amount column.
enum TValutaDisp : uint8_t { vdGeen = 0, vdNormaal = 1, vdSpeciaal = 2 };

// Kinds of variable a value type is stored in.
bool IsTekstType(TvalType t);      // 0-6, 19
bool IsIntType(TvalType t);        // 7-9
bool IsExtType(TvalType t);        // 13, 15, 16
bool IsInt64Type(TvalType t);      // 17, 18
bool IsVervallenType(TvalType t);  // 10-12, 14

// One typed value. Only the field that belongs to the type is meaningful.
struct TWaardeRecord {
    TvalType Type = val1KarStr;
    QString Tekst;  // at most 255 characters
    int32_t Int = 0;
    long double Ext = 0;
    int64_t Int64 = 0;
};

// Hints of the status pictures, 0 to 10.
QString StatusHintTekst(int index);
const QStringList& StatusHintTeksten();

// The default set of allowed characters of a type (every character for
// val1KarStr).
TTekenSet StandaardTekenSet(TvalType t);
// The characters of a set in code order.
QString TekensUitSet(const TTekenSet& set);

// Century rule of two-digit years: first digit 0, 1 or 2 gives "20",
// anything else "19".
QString EeuwVoorJaar(const QString& jaar);
// A four-character year is kept, a two-character one gets its century, any
// other text is padded on the left with "0" and cut to four characters.
QString VierCijferJaar(const QString& jaar);

// Typed text to a typed value record (the record's type is set first). A
// number that does not convert becomes 0 and is reported.
void StringToType(const QString& tekst, TvalType soort, int decimalen, TWaardeRecord& waarde);
// The edit text of a value.
QString MaakTypeToStr(const TWaardeRecord& waarde, int decimalen);
// The display text of a stored value.
QString WaardeNaarTekst(const QString& opgeslagen, bool toonLeeg, int decimalen, const QString& eenheid,
                        bool metEenheid, int breedte, TvalType soort);
// The display form of a stored number text (decimal comma).
QString GetalNaarTekst(const QString& getal, int decimalen, TvalType soort, const QString& eenheid, bool metEenheid,
                       int breedte);
// Cleans a typed or pasted text for its type. `toegestaan` null: the type's
// default set.
QString NormaliseerWaardeTekst(const QString& tekst, const TTekenSet* toegestaan, TvalType soort, int decimalen,
                               int lengte);
// 0 valid (or empty, or a type that is not checked); 2 invalid date
// (valDatum); 3 invalid period; 4 negative for a positive type; 5 not a
// number; 6 period start after its end; 7 integer out of range; 9 invalid
// date (valDatumEE).
int ControleerWaardeTekst(const QString& tekst, TvalType soort);
// "dd/mm/yyyy" (or "dd/mm/yy" for valDatum) of a typed date; false when it
// is no date (the text is then left alone).
bool NormaliseerDatumInvoer(QString& tekst, TvalType soort);
// "dd/mm-dd/mm" of a typed period; false when it is none, with `omgekeerd`
// set when its start lies after its end.
bool NormaliseerPeriodeInvoer(QString& tekst, bool& omgekeerd);
// The stored forms of a typed period and date.
QString PeriodeNaarOpslag(const QString& tekst);
QString DatumNaarOpslag(const QString& tekst, TvalType soort);

int StandaardLengte(int lengte, TvalType soort);
int WeergaveLengte(TvalType soort, bool metEenheid, const QString& eenheid, int decimalen, int breedte);
// Position (from 1) of the last character not allowed; 0 when all are.
int LaatsteTekenBuiten(const QString& tekst, const TTekenSet* toegestaan, TvalType soort);

// Guilder conversions of an amount text; a text that is no number comes
// back unchanged.
QString EuroNaarGuldenTekst(const QString& tekst, int decimalen);
QString GuldenNaarEuroTekst(const QString& tekst, int decimalen);
