#pragma once

// The specification rows: the cards of one box (or a few related boxes) of
// one person turned into rows with fixed columns, in one shared buffer. The
// return-form print, the filing's part writers and the pre-send check fill
// the buffer through the collectors below and read it row by row or through
// the column queries. Each collector (except the appending ones) clears the
// buffer first; the reader consumes the rows before the next collection.
//
// The buffer holds positions 0..300; rows are used from position 1 on,
// position 0 is never written. AantalSpecificatieRegels counts the rows in
// the buffer, AantalTekstRegels the collected card rows whose first text is
// filled. A few collectors report only through one of the two (see each).

#include <QString>

#include <array>
#include <cstdint>

namespace sr {
constexpr int MaxRegels = 300;
constexpr int AantalTeksten = 10;
constexpr int AantalBedragen = 18;
constexpr int TekstLengte = 79;
}  // namespace sr

struct TSpecRegel {
    std::array<QString, sr::AantalTeksten> Tekst;     // Tekst1..Tekst10 at 0..9
    std::array<int32_t, sr::AantalBedragen> Bedrag{};  // Bedrag1..Bedrag18 at 0..17
    long double Percentage1 = 0;
    long double Percentage2 = 0;

    // Text column k (1..10) and amount column k (1..18); ERangeError outside.
    QString& T(int k);
    const QString& T(int k) const;
    int32_t& B(int k);
    int32_t B(int k) const;
    // Sets a text column, cut to 79 characters.
    void ZetT(int k, const QString& tekst);
};

struct TSpecificatieRegels {
    int AantalSpecificatieRegels = 0;
    int AantalTekstRegels = 0;
    // The factor layouts 121 and 122 apply; set by the declarant part.
    long double VerhoudingBuitenland = 0;
    // While set, layouts 132 and 140 put the share in Percentage2.
    bool AandeelInTweedePercentage = false;

    // Row at position 0..300; ERangeError outside. Handing out a row for
    // writing marks it, so that emptying the buffer visits only the rows
    // written since it was last emptied.
    TSpecRegel& Regel(int i);
    const TSpecRegel& Regel(int i) const;
    // Empties every row written since the last call; the counters stay.
    void LeegRegels();

private:
    std::array<TSpecRegel, sr::MaxRegels + 1> m_regels;
    int m_aantalAangeraakt = 0;  // rows 0 .. m_aantalAangeraakt - 1 may hold data
};

// The one buffer of the program, and its reset (tests).
TSpecificatieRegels& SpecificatieRegels();
void ResetSpecificatieRegels();

// Row i of the buffer (0..300).
TSpecRegel& SpecRegel(int i);

// --- Buffer and queries --------------------------------------------------------

// All 301 rows empty, both counters 0.
void LeegSpecificatieRegels();
// Any of rows 1..AantalSpecificatieRegels has a non-zero amount k; false for k outside 1..18.
bool KolomGevuld(int k);
// Any row has a non-empty text k; false for k outside 1..5.
bool TekstKolomGevuld(int k);
// Checked sum of amount k over the rows; 0 for k outside 1..18.
int32_t KolomTotaal(int k);
// Rows i and j (1..300) have the same ten texts and eighteen amounts.
bool RegelsGelijk(int i, int j);
// When any two rows are equal, every row's first text gets its row number and a blank in front.
void NummerDubbeleRegels();
// The share deel/geheel as a percentage with two decimals (capped at 100).
long double AandeelInProcenten(int32_t deel, int32_t geheel);

// --- Collecting cards ------------------------------------------------------------

// Modes when more cards than `limiet` exist.
namespace srmodus {
constexpr int Fout = 0;     // raise "<code>: Niet meer dan <limiet> specificaties toegestaan"
constexpr int Vouw = 1;     // fold the surplus into the limit-th row
constexpr int Stop = 2;     // stop silently
}  // namespace srmodus

// Collects the cards of `code` of the person (owner letters by KaartLetters
// with the card kind) into rows by layout `indeling`; answers the number of
// rows this call added. See the .cpp for the layouts.
int VerzamelSpecificaties(int persoon, int tekstVariant, int indeling, const QString& code, int limiet, int modus,
                          bool toevoegen, const QString& kolommen, int kaartSoort);
// Without selector and card kind 0; answers the count only when any row has a first text.
int VerzamelSpecificatiesMetTekst(int persoon, int tekstVariant, int indeling, const QString& code, int limiet,
                                  int modus, bool toevoegen);
// The same over the current enterprise's annual-accounts cards; always
// clears first; modes 0 and 2 (1 goes on without folding).
int VerzamelWinstSpecificaties(int tekstVariant, int indeling, const QString& code, int limiet, int modus);

// --- Per-box collectors (each clears the buffer first) ------------------------------

void VerzamelRubriek3010_00(int p, int& aantal);
void VerzamelRubriek3010_10(int p, int& aantal);
void VerzamelRubriek3024_00(int p, int& aantal);
void VerzamelRubriek3022_00(int p, int& aantal);
void VerzamelRubriek3022_00Altijd(int p, int& aantal);
void VerzamelRubriek3031_00(int p, int& aantal);
void VerzamelRubriek3060_00(int p, int& aantal);
void VerzamelRubriek3040_00(int p, int& aantal);
void VerzamelRubriek3050_00(int p, int& aantal);
void VerzamelRubriek3080(int p, int& aantal);
void VerzamelRubriek3110_00(int p, int& aantal);
void VerzamelRubriek3120_00(int p, int& aantal);
void VerzamelRubriek3130(int p, int& aantal);
void VerzamelRubriek3140_00(int p, int& aantal);
void VerzamelRubriekenInkomen(int p, int& aantal);
void VerzamelRubrieken2020tot3024(int p, int& aantal);

// --- Single rows (appended; they raise AantalSpecificatieRegels) ----------------------

void VoegSpecificatieRegelToe(int32_t bedrag, int kolom, const QString& tekst);
void VoegRegelGroeneBeleggingenToe(int p);
void VoegRegelGroeneBeleggingen242Toe(int p);
int VoegRegelAnderBiljetPartnerToe(int p, int item);
// The person's rows include the other person's: fiscal partners, both M-form
// filers in section 2, or the joint figures of the calculation.
bool MetPartnerRegels(int p);

// --- Lists that do not come from box cards ----------------------------------------------

// Up to two rows of income taxed abroad at a limited rate; counted only in AantalTekstRegels.
void VerzamelBeperktTariefRegels(int p);
// The substantial-interest holdings; counted only in `aantal`.
void VerzamelAanmerkelijkBelangRegels(int p, int& aantal);
int VerzamelGrondRegelsOnderneming();
int VerzamelGrondRegelsPersoon(int p);
// The investments of the person's enterprises; the current enterprise is
// made current again afterwards.
int VerzamelInvesteringen(int p);
void VerzamelOndernemingInvesteringen(int p);
// Appends one investment row (at most 100 per listing).
void VoegInvesteringRegelToe(const QString& omschrijving, const QString& datum, int32_t bedrag, int32_t tweedeBedrag,
                             const QString& meldingsnummer, long double percentage1, long double percentage2,
                             int32_t aftrek1, int32_t aftrek2, int32_t verderBedrag, int32_t laatsteBedrag);
