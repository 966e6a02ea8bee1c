#pragma once

// The investment records of an enterprise (rows 1-100 this year's
// investments, 301-350 earlier years' per enterprise; 449 bytes each) and the
// register rows (205 bytes: BVO rows 101-200 of an enterprise, the persons'
// disinvestments 201-250 and earlier years' investments 251-300), the work
// area in which the deduction calculation collects its totals, and the small
// operations on them: the persons' shares in an enterprise, the
// financial-year date test, the sort keys and the sorts.

#include "foundation/recordbytes.h"
#include "returndoc/ondernemingen.h"

#include <QString>

#include <array>
#include <cstdint>

// Investment record fields. Amounts at 43..283 are triples of int32: element
// 0 the declarant's share, 1 the partner's, 2 the enterprise's figure.
namespace ir {
constexpr int Regel = 1;                // word
constexpr int Omschrijving = 3;         // text of 21
constexpr int DatumInvestering = 25;    // text of 8
constexpr int DatumInGebruik = 34;      // text of 8
constexpr int Bedrag = 43;
constexpr int Betaald = 55;             // earlier years: paid on an asset not yet in use
constexpr int KIAPercentage = 67;
constexpr int Melding = 79;
constexpr int KIABerekend = 103;
constexpr int EerderAfgetrokken = 115;  // earlier years
constexpr int KIAToegekend = 127;
constexpr int Maximum = 139;
constexpr int EIABerekend = 151;
constexpr int MIABerekend = 163;
constexpr int MIAToegekend = 187;
constexpr int TotaalBerekend = 199;     // earlier years: the (energy) investment deduction
constexpr int EIAToegekend = 211;
constexpr int TotaalToegekend = 223;    // earlier years: deduction in this financial year
constexpr int NietToegekend = 235;      // earlier years: deduction in the next financial year
constexpr int KIABasis = 247;
constexpr int EIABasis = 259;
constexpr int MIABasisNaMaximum = 271;
constexpr int EIABasisNaMaximum = 283;
constexpr int Sorteersleutel = 323;     // int32
constexpr int MIAPercentage = 331;      // three extended values
constexpr int Aandeelpercentage = 361;  // three extended values
constexpr int EIAPercentage = 391;      // three extended values
constexpr int KIAGeclaimd = 421;        // text of 1
constexpr int Caribisch = 423;          // text of 1
constexpr int Categorie = 425;          // text of 3: "1".."3" environment, "4" energy, "5" none
constexpr int Meldingsnummer = 429;     // text of 10
constexpr int Element(int offset, int b) { return offset + 4 * b; }
constexpr int ExtendedElement(int offset, int b) { return offset + 10 * b; }
}  // namespace ir

// Register row fields (one value each; the meaning depends on the row kind).
namespace rr {
constexpr int Omschrijving = 3;        // text of 21
constexpr int Datum = 25;              // text of 8: date, or the year of a disinvestment
constexpr int DatumInGebruik = 34;     // text of 8
constexpr int Bedrag = 43;
constexpr int Betaald = 47;
constexpr int KIAPercentage = 51;
constexpr int Melding = 55;
constexpr int MIABasisAandeel = 59;
constexpr int KIABerekend = 63;        // disinvestment: the deduction applied
constexpr int Overdrachtsprijs = 67;   // earlier years: deducted before
constexpr int KIAToegekend = 71;
constexpr int EIABasisAandeel = 75;
constexpr int EIABerekend = 79;
constexpr int MIABerekend = 83;
constexpr int Maximum = 87;
constexpr int MIAToegekend = 91;
constexpr int TotaalBerekend = 95;     // earlier years: the (energy) investment deduction
constexpr int EIAToegekend = 99;
constexpr int TotaalToegekend = 103;   // disinvestment: the addition; earlier years: this year
constexpr int NietToegekend = 107;     // earlier years: next year
constexpr int KIABasis = 111;
constexpr int EIABasis = 115;
constexpr int MIABasis = 119;
constexpr int BetaaldAandeel = 123;
constexpr int BedragAandeel = 127;
constexpr int EIABasisNaMaximum = 135;
constexpr int Sorteersleutel = 139;
constexpr int MIABasisNaMaximum = 143;
constexpr int MIAPercentage = 147;     // extended; disinvestment: the percentage applied
constexpr int Aandeelpercentage = 157; // extended
constexpr int EIAPercentage = 167;     // extended
constexpr int KIAGeclaimd = 177;       // text of 1
constexpr int Caribisch = 179;         // text of 1
constexpr int Categorie = 181;         // text of 3
constexpr int Meldingsnummer = 185;    // text of 10
constexpr int MaximumAandeel = 196;
constexpr int BVOSoort = 203;          // text of 1: "b" outside the partnership, "a" other
}  // namespace rr

// Sort keys of rows without a date of investment: described rows before
// rows with only an amount, empty rows last.
constexpr int32_t SleutelZonderDatumMetOmschrijving = 536850969;
constexpr int32_t SleutelZonderDatumMetBedrag = 536860969;
constexpr int32_t SleutelZonderDatum = 536870969;

long double LeesExtendedVeld(const ib::TRecordBytes& r, int offset);
void ZetExtendedVeld(ib::TRecordBytes& r, int offset, long double waarde);

// Investeringstotalen: per block (0 declarant, 1 partner, 2 the enterprise),
// part (0 the Netherlands, 1 the Caribbean part of the Kingdom, 2 both) and
// row code 101..120 eighteen int32 columns and two percentages. As stored
// positions a block's cell is part x 460 + (code - 101) x 23 + column.
class TInvesteringstotalen {
public:
    static constexpr int Blokken = 3, Delen = 3, Rijen = 20, Kolommen = 18, PositiesPerBlok = 1380;
    int32_t& Cel(int blok, int deel, int code, int kolom);
    int32_t Cel(int blok, int deel, int code, int kolom) const;
    long double& Percentage(int blok, int deel, int code, int welke);
    // The int32 at a block's position (0 for the places of the percentages).
    int32_t Positie(int blok, int positie) const;
    void Wis();

private:
    std::array<int32_t, Blokken * Delen * Rijen * Kolommen> m_cellen{};
    std::array<long double, Blokken * Delen * Rijen * 2> m_percentages{};
};
TInvesteringstotalen& Investeringstotalen();
// Clears the work area and the register's 180-byte summary.
void WisInvesteringstotalen();

// DatumInJaarstukBoekjaar: a "ddmmyyyy" date within the current annual accounts'
// financial year (general fields 2 and 3); false for an empty text and for a
// text whose year is not a whole number.
bool DatumInJaarstukBoekjaar(const QString& datum);
// The statement kind of the link record (offset 254) is "1": the annual
// accounts are at the level of one person.
bool IsPersoonlijkNiveau(const ib::TRecordBytes& link);
bool IsJaarstukPersoonlijkNiveau();
// The person's share of an amount of the enterprise, rounded half up, and the
// person's percentage.
int32_t AandeelBedrag(const ib::TRecordBytes& link, int persoon, int32_t bedrag);
long double AandeelPercentage(const ib::TRecordBytes& link, int persoon);
// "Aandeel in onderneming ..." for the current enterprise, at most 70 characters.
QString EigenAandeelTekst();
bool IsMilieuCategorie(const QString& categorie);
// The number of this year's investments (records 1..100 of the current
// enterprise) with a description or an investment amount.
int AantalGevuldeInvesteringen();

// A row has input: a description, a date of investment (or year), a date
// taken into use, an investment or a paid amount, or any other amount the
// calculation counts for that row kind (so that no row the calculation uses
// is hidden from the lists or passed over by the entry dialog).
// InvesteringHeeftInvoer: record 1..350 of the current enterprise.
bool InvesteringHeeftInvoer(int regel);
// RegisterregelHeeftInvoer: the person's register row 0..300.
bool RegisterregelHeeftInvoer(int persoon, int regel);
// BVORegelHeeftInvoer: the current enterprise's BVO row 101..200.
bool BVORegelHeeftInvoer(int persoon, int regel);
bool RegelHeeftInvoer(const TInvesteringsRegel& regel);

// The sort key of a row from its date of investment, and the description
// "..." for a row with a date or an amount but no description.
void ZetSorteersleutel(ib::TRecordBytes& r, int sleutel, int omschrijving, int datum, int32_t bedrag);

void SorteerInvesteringen(int eerste, int laatste);
void SorteerRegisterregels(int persoon, int eerste, int laatste);
void SorteerBVORegels(TOnderneming& onderneming);
