#pragma once

// The merge fields of the letters (the covering letter and the own text).
// A letter template names a field by a code between square brackets, such as
// [naam] or [bedib]; the code is compared in its normal form (lower case,
// letters and digits only), so [PC-Plaats], [pc plaats] and [pcplaats] are
// one field. Switch fields give "!aan!" or "!uit!" and turn the template
// text that follows on or off; only they can switch, a data field that
// happens to hold such a text is printed as it stands.

#include <QString>

#include <array>
#include <cstdint>

namespace brief {
constexpr int AantalVelden = 150;
constexpr int MaxCode = 20;
constexpr int MaxWaarde = 40;
}  // namespace brief

// The field codes and the values of one person, numbered 1..150 (entry 0
// holds nothing). They live for one merge.
struct TBriefTabellen {
    std::array<QString, brief::AantalVelden + 1> Codes;
    std::array<QString, brief::AantalVelden + 1> Waarden;
};

// Lower case, only "0".."9" and "a".."z" kept, at most 20 characters.
QString NormaliseerBriefCode(const QString& tekst);

// "0" for 0, otherwise the amount with thousands points, without blanks.
QString BriefBedrag(int32_t bedrag);

struct TBriefTekstBedrag {
    QString Tekst;
    QString Bedrag;
};
// "Terug te ontvangen " + label for an amount below 0, otherwise
// "Te betalen " + label; the amount text of the amount without its sign.
TBriefTekstBedrag BetaalTekst(int64_t bedrag, const QString& label);
// An allowance to receive (amount above 0: "Te ontvangen " or, when it was
// not received, "Niet ontvangen ") or to pay back.
TBriefTekstBedrag ToeslagTekst(int64_t bedrag, const QString& label, bool ontvangen);
TBriefTekstBedrag ToeslagTekstDecimaal(const QString& label, bool ontvangen, long double bedrag);

bool TestIndienZvw(int sectie, int persoon);
bool TestIndienTeveelZvw(int sectie, int persoon);
bool TestIndienOnroer(int sectie, int persoon);

// Fills the codes in their normal form.
void VulBriefCodes(TBriefTabellen& tabellen);
// Fills the values of a person from the calculation, the person records and
// the current office.
void VulBriefWaarden(TBriefTabellen& tabellen, int sectie, int persoon);

// The value of a field named in a template; an unknown name gives the
// warning "Code niet herkend: " + name and the name in square brackets.
QString BriefVeldWaarde(const TBriefTabellen& tabellen, const QString& naam);
// Whether the field's value may switch the template text on and off.
bool IsBriefSchakelveld(const TBriefTabellen& tabellen, const QString& naam);

// Merges a letter template for a person into an RTF file. The result is 0
// when the merge succeeded, the error number when the template cannot be
// read, 1000 + the error number when the output cannot be written.
int VoegBriefSamen(int persoon, const QString& sjabloon, const QString& uitvoer);
