#pragma once

// The detail texts of each person that the return form and the filing read:
// forty texts of at most 40 characters per person, numbered 0..39, prepared
// from the person records after a recalculation. VulPersoonDetails fills the
// texts that are plain copies or simple combinations of person-record
// fields; the rest stay empty until the return-form preparation fills them.
//
//   0 name, 1 personal number, 2 date of birth ("ddmmyyyy"), 3 surname of the
//   other person, 4 his personal number, 5 his date of birth, 6 telephone,
//   7 "j" when the other person's data is part of the return, 8 date and
//   9 place of signing, 11 address, 12 postcode, 13 place, 14 bank account,
//   21 the representative's name (declarant), 37 date of birth of the
//   youngest child (declarant).

#include <QString>

#include <array>

namespace pd {
constexpr int AantalDetails = 40;
constexpr int DetailLengte = 40;
}  // namespace pd

using TPersoonDetails = std::array<std::array<QString, pd::AantalDetails>, 2>;

TPersoonDetails& PersoonDetails();
// Detail k (0..39) of person p (0..1); ERangeError outside.
QString PersoonDetail(int p, int k);
void ZetPersoonDetail(int p, int k, const QString& tekst);
// All texts empty (a new return, tests).
void ResetPersoonDetails();
// Fills the details of both persons from the person records.
void VulPersoonDetails();
