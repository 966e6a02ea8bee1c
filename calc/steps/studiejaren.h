#pragma once

// The study-grant rows of a person (stream block 1041) evaluated per study
// year into the deductible final loan (stream block 1042).
//
// Layout, per person ten rows of 69 bytes (block 1041): offset 0 level letter
// (one byte: "M", "H" or "W"), 1 start year (int32), 5 label "/yyyy" (short
// text of at most 5), 11 start date and 32 end date (short texts of at most
// 20, "ddmmyyyy"), 53 flat amount, 57 months, 61 final loan, 65 entitlement
// kind (int32 each). Per person ten study-year slots of 26 bytes (block
// 1042): offset 0 label "yyyy/yyyy" (short text of at most 9), 10 year,
// 14 flat amounts, 18 final loans, 22 deductible (the smaller of both).

#include <cstdint>

namespace studie {
constexpr int Rijen = 10;
constexpr int RijGrootte = 69;
constexpr int SlotGrootte = 26;
constexpr int Niveau = 0, Beginjaar = 1, Label = 5, Begindatum = 11, Einddatum = 32, Bedrag = 53, Maanden = 57,
              Lening = 61, Soort = 65;
constexpr int SlotLabel = 0, SlotJaar = 10, SlotForfait = 14, SlotLening = 18, SlotAftrekbaar = 22;
// Byte offsets of row r of person p in each block.
constexpr int RijOffset(int p, int r) { return (p * Rijen + r) * RijGrootte; }
constexpr int SlotOffset(int p, int r) { return (p * Rijen + r) * SlotGrootte; }
}  // namespace studie

void BerekenStudiejaren();
