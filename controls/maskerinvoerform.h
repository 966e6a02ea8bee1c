#pragma once

// A masked input (a date as "99-99-9999") takes what the user types from its
// first empty place: a click beyond what is filled puts the cursor there,
// not at the end of the mask, where typed characters fall off.

class QLineEdit;

void ZetMaskerCursorBijKlik(QLineEdit* veld);
