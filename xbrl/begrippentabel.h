#pragma once

// The concept table of the individual income-tax taxonomy and its item-type
// table. The part writers write every fact by a numeric concept id between
// 2001 and 3211; a row gives that id its element name, item type, data kind,
// period type (instant or duration), required flag and enclosing tuple.
// Ids 2001..2604 are the top-level items in case-blind alphabetical order of
// element name; ids 2605..3211 are the 125 tuples, each followed by its
// members. Element names are not unique: a nested tuple may occur under
// several tuples, so a lookup by name must be scoped by the enclosing tuple.
//
// Both tables are constant data (begrippentabeldata.cpp). Every lookup by id
// checks 2001 <= id <= 3211, and every lookup by type index 1 <= index <= 115,
// and raises ERangeError otherwise.

#include <QLatin1StringView>
#include <QString>

#include <cstdint>

// Data kinds of an item type; they decide the unit and decimals attributes of
// a fact and the check of its value.
enum TDataKind : uint8_t {
    dkTuple = 0,
    dkTekst = 1,
    dkBedrag = 2,      // monetary amount in whole euros
    dkGeheelGetal = 3,
    dkJaNee = 4,
    dkPercentage = 5,
    dkDatum = 6,       // date or date-time
    dkDecimaal = 7,
};

// One row of the item-type table. Lengths and digits are 0 where there is no
// limit. The count and the pattern are carried but not read.
struct TDataTypeRec {
    uint16_t Index;
    uint16_t Aantal;
    const char* Naam;
    const char* BasisType;
    const char* Schema;
    const char* Patroon;
    uint16_t MinLengte;
    uint16_t MaxLengte;
    uint16_t ExacteLengte;
    uint16_t Reserve1;
    uint16_t Reserve2;  // 100 for the two three-digit percentage types
    uint16_t TotaalCijfers;
    uint16_t FractieCijfers;
    uint8_t DataKind;
};

// One row of the concept table. The label is a short Dutch description used
// only in messages; rows without a stored label answer a description made of
// the element name (see BegripLabel).
struct TXbrlRecord {
    uint16_t Id;
    uint16_t Parent;         // id of the enclosing tuple; 0 at top level
    uint16_t TypeIndex;      // row of the item-type table; 0 for a tuple
    const char* Naam;        // qualified element name (bd-i:, bd-t: or nl-cd:)
    const char* Label;
    uint16_t DataKind;       // that of the item type; 0 for a tuple
    uint16_t MaxVoorkomen;   // 99 for a repeatable tuple, 1 otherwise
    uint16_t Niveau;         // 1 top level, 2 inside a tuple, 3 inside a nested tuple
    uint16_t AantalLeden;    // above 0 for a tuple that has members of its own
    uint16_t Instant;        // 1 when the period type is instant
    uint16_t Herhaalbaar;    // 1 for a tuple with maximum 99
    uint16_t Verplicht;      // 1 when the concept must appear in its tuple
};

namespace xbrldata {
constexpr int EersteBegripId = 2001;
constexpr int LaatsteBegripId = 3211;
constexpr int AantalBegrippen = LaatsteBegripId - EersteBegripId + 1;  // 1211
constexpr int AantalTypes = 115;

extern const TXbrlRecord Begrippentabel[AantalBegrippen];
extern const TDataTypeRec Typetabel[AantalTypes];
}  // namespace xbrldata

// The row of a concept id (ERangeError outside 2001..3211).
const TXbrlRecord& Begrip(int id);
// The row of an item type (ERangeError outside 1..115).
const TDataTypeRec& TypeRij(int index);

QString BegripNaam(int id);
// The Dutch label; for a row without one, the element's local name split
// into lower-case words ("AccountsPayable" gives "accounts payable").
QString BegripLabel(int id);
int BegripDataKind(int id);
int BegripTypeIndex(int id);
bool BegripIsInstant(int id);
bool BegripIsVerplicht(int id);
int BegripParent(int id);
int BegripMaxVoorkomen(int id);
bool BegripIsTuple(int id);

// The id of the concept with this qualified element name directly inside the
// tuple `parent` (0: at top level); 0 when there is none. Looked up in an
// index of the table built on first use.
int ZoekBegrip(QLatin1StringView naam, int parent);
int ZoekBegrip(const QString& naam, int parent);
