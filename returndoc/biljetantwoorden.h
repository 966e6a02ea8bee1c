#pragma once

// The further answers of the return form: per person twenty one-character
// answers numbered 0..19 (among them the Belgian compensatory schemes, the
// trust capital, a change of employer and the two double-taxation
// questions). The return form and the filing read them; a new return
// empties them.

#include <QString>

// Answer n (0..19) of person p (0..1); ERangeError outside.
QString BiljetAntwoord(int p, int n);
// Sets the answer, cut to one character.
void ZetBiljetAntwoord(int p, int n, const QString& tekst);
// Every answer empty (a new return, tests).
void ResetBiljetAntwoorden();
