#pragma once

// The box table (Doostabel): one row (TCode) for every box of the return,
// built once at program start from constant data (doostabeldata.cpp) and read
// only afterwards, except the location mode of box 1110.00. The box screens,
// the loading of the cards into the calculation, print, XBRL and the pre-send
// checks find rows through the lookups here. Also the owner-letter helpers
// (which cards count for a person selection) and the card cursors that walk
// the card store by box code and letters.

#include "returndoc/tcode.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace dt {
constexpr int AantalSlots = 195;
constexpr int AantalRegels = 188;  // rows after the build
}  // namespace dt

class TDoostabel {
public:
    // Number of rows; slots above it are empty.
    int Aantal() const { return static_cast<int>(m_regels.size()); }
    // Row i (1..Aantal); ERangeError otherwise.
    TCode& Regel(int i);
    const TCode& Regel(int i) const;

    // Appends a row with the defaults of a new box (NieuweDoosRegel) and
    // returns its number; a 196th row raises ERangeError.
    int NieuweRegel();
    void Wis();

    // Builder state: the current navigation target and group, copied into
    // every appended row.
    QString HuidigeNavigatie;
    QString HuidigeGroep;

    // Row numbers remembered while building for the print content
    // (0935.00, 0973.00, 1110.00, ...); 0 for a code that was not remembered.
    int BewaardRegelNummer(const QString& code) const { return m_bewaard.value(code, 0); }
    void Bewaar(const QString& code, int regel) { m_bewaard.insert(code, regel); }

    // The two threshold texts of the annuity-premium step (cleared at build).
    QString DrempelTekst1;
    QString DrempelTekst2;

    // Card cursors visit cards grouped by letter (set by the box-3 print walk).
    bool VolgendeKaartPerLetter = false;

private:
    std::vector<TCode> m_regels;
    QHash<QString, int> m_bewaard;
};

// The table of the program, the copy of the row being worked on, and the
// reset of both to the start state (empty table) for tests.
TDoostabel& Doostabel();
TCode& HuidigeCode();
void ResetDoostabel();

// The codes whose row numbers the build remembers.
const QStringList& BewaardeRegelCodes();

// --- Building and teardown --------------------------------------------------

// Builds the table: period headings reset, threshold texts cleared, then the
// three builders and the completion of KorteCode and AlmanakOnderwerp.
void BouwDoostabel();
int NieuweDoosRegel();
void BouwDoostabelInkomen();
void BouwDoostabelAftrek();
void BouwDoostabelVermogen();
void VerwijderDoostabel();

// --- Row lookups --------------------------------------------------------------

// Number of the first row whose Code equals the code (cut to 9 characters);
// 0 when none.
int ZoekCodeIndex(const QString& code);
// Copies the first row of the code, or the empty row (InitCode) when none.
void HaalCodeRegel(const QString& code, TCode& regel);
// True when the row of the code has no "x" in Letters (or the code is unknown).
bool CodeZonderX(const QString& code);
// True when the row's second extra column is a text of 10 or more characters
// (the activity of a trust capital): the card keeps it in its place field,
// since the short text field holds only 9; the column grid still shows the
// short text.
bool TweedeExtraIsLangeTekst(const TCode& regel);

// --- Column order ---------------------------------------------------------------

// The amount column shown at position 1..18: on the column grid and in print
// the columns 4..8 come first, then 1..3, then 9..18; the card form (Soort 3)
// keeps the natural order. ERangeError outside 1..18.
int KolomVolgorde(const TCode& regel, int positie);
// The print's mapping of positions 1..8 to columns 4, 5, 6, 7, 8, 1, 2, 3;
// any other position raises "foute I in functie BedragVolgOrde".
int BedragVolgOrde(int positie);

// --- Card cursors ---------------------------------------------------------------

// Advances positie to the next card in use whose owner letter occurs in
// letters (ignoring case) and whose code equals code; loads it into
// HuidigeKaart and returns true. False when the walk passes the next free
// slot. Position 0 starts at the first card.
bool ZoekKaart(int& positie, const QString& letters, const QString& code);
// As ZoekKaart; with VolgendeKaartPerLetter set and two or more letters the
// cards are visited letter by letter, shortening `letters` as each letter is
// used up.
bool VolgendeKaart(int& positie, QString& letters, const QString& code);
// True when no card of the row's code with an owner letter in letters has a
// description.
bool CodeZonderGegevens(const TCode& regel, const QString& letters);
// The same for a code of the table; an unknown code raises ERangeError.
bool CodeZonderGegevensVoorLetters(const QString& code, const QString& letters);
// False when not actief; otherwise CodeZonderGegevensVoorLetters with the
// PersoonLetters of the selection.
bool CodeZonderGegevensVoorPersoon(bool actief, const QString& code, int selectie);

// --- Owner letters (selection 0 declarant, 1 partner, 2 both) ---------------------

// The per-person flags these helpers read (IsMBiljet, KwalificatieKandidaat,
// Kwalificerend, PartnerAanwezig). They belong to the calculation state,
// which registers a reader at start-up; without one every flag is false.
struct TBiljetVlaggen {
    bool IsMBiljet = false;
    bool KwalificatieKandidaat = false;
    bool Kwalificerend = false;
};
struct TKaartLetterDiensten {
    std::function<TBiljetVlaggen(int persoon)> biljetVlaggen;
    std::function<bool()> partnerAanwezig;
};
void RegistreerKaartLetterDiensten(TKaartLetterDiensten diensten);
void VerwijderKaartLetterDiensten();
TKaartLetterDiensten& KaartLetterDiensten();

QString PersoonLetters(int selectie);
QString CGLetters(int selectie);
QString BFLetters(int selectie);
QString KaartLettersPersoon(int persoon);
QString KaartLetters(int selectie, int soortNummer, bool persoonLetter);
int MBiljetKaartSoort(int selectie);
// "A" and any other letter 0, "E" 1, "B" 2, "F" 3, "C" 4, "G" 5.
int KaartSoortIndex(const QString& letter);
constexpr int KaartSoortIndex(char letter)
{
    switch (letter) {
    case 'E': return 1;
    case 'B': return 2;
    case 'F': return 3;
    case 'C': return 4;
    case 'G': return 5;
    default: return 0;
    }
}

// --- Adjustments and views ---------------------------------------------------------

// Locatie of row 1110.00: 2 when either person files a C- or M-form, else 1.
void ZetLocatieModusEigenWoning();
// The text cut to 25 characters when a partner is present, else empty.
QString PartnerKolomTekst(const QString& tekst);

// The "Totalen" summary: the whole return is recalculated and the four lines
// are shown. The calculation and the result window live in higher folders;
// they register these services at start-up.
struct TTotalenDiensten {
    // Recalculates the whole return.
    std::function<void()> herberekenAlles;
    // Item n of block `persoon` (0 or 1) in that person's own section.
    std::function<int32_t(int persoon, int item)> persoonItem;
    // Shows lines in the modal result window under a caption (ToonResultaten).
    std::function<void(const QStringList& regels, const QString& titel)> toonResultaten;
};
void RegistreerTotalenDiensten(TTotalenDiensten diensten);
void VerwijderTotalenDiensten();
// The registered services; a higher folder may set one member at a time.
TTotalenDiensten& TotalenDiensten();
// The four lines of the window for the given amounts (items 444, 658, 746
// of declarant and partner).
QStringList TotalenRegels(const int32_t (&aangever)[3], const int32_t (&partner)[3]);
// Recalculates, builds the lines and shows them under the caption "Totalen";
// does nothing of it for a service that is not registered.
void ToonBerekeningsresultaten();
