#pragma once

// The conversion of last year's return (read into the current-return
// structures in conversion mode) into this year's return, at take-over level
// 0 (names and addresses only), 1 (most descriptions and some amounts) or 2
// (all descriptions and all amounts). The caller then saves the result as
// this year's return.

#include <QString>

#include <array>
#include <cstdint>

// What lives for one conversion only.
struct TConversieStaat {
    int niveau = 0;
    std::array<QString, 2> antwoord12053;      // as it was before the person data were converted
    std::array<int, 2> volgendeRegel{};        // last row used in the investment register
    bool partnerBijConversie = false;
};
TConversieStaat& ConversieStaat();

// Person fields and answers, by level. Remembers answer 12053.
void ConverteerPersoonsgegevens(int niveau);
// Last year's results into this year's inputs for both persons (twin store
// and side blocks of the open return).
void NeemVorigjaarsUitkomstenOverInAangifte();
// The inputs, by level.
void ConverteerInvoer(int niveau);
// Moves the substantial-interest rows of both persons.
void SchuifAanmerkelijkBelang();

// A return saved in another database (person field 10040 of the declarant
// is not this database's identity) loses its document id and field 10040.
void ControleerBronDatabase(int32_t& documentID, const QString& dbGuid);

// The return's own data. documentID (in and out) may become 0.
void DoOrvORVConvert(int niveau, int32_t& documentID, const QString& dbGuid);
// The whole conversion: the return's own data, the investment register
// (levels 1 and 2), the annual accounts of every enterprise and the partner.
void Converteer(int niveau, int32_t& documentID, const QString& dbGuid);
