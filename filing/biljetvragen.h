#pragma once

// The questions of the return forms with their number on each form kind,
// and what the form-kind overview shows of them for a person: the title of
// the list and one line per question that goes on the person's form.

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

constexpr int AantalBiljetVragen = 66;

struct TBiljetVraag {
    const char* vraag;
    // The question's number on the P, W, F, C and M form; "--" and "xx" mark
    // a question the form does not have, an empty text shows nothing.
    std::array<const char*, 5> nummers;
};
// Question 1..66 at index 0..65.
const std::array<TBiljetVraag, AantalBiljetVragen>& BiljetVragenTabel();

// The table column of a form kind (3 P ... 7 M); the W column for any other kind.
int BiljetKolom(int32_t biljetsoort);
// "Af te drukken vragen voor het " + the form's letter + "-biljet", with
// " (excl. premies/elders)" for the C and M form.
QString BiljetVragenTitel(int32_t biljetsoort);
// One line per question whose flag is set for the section and person: its
// number on the form, padded on the left to 3 characters, a tab and the question.
QStringList BiljetVraagRegels(int sectie, int persoon, int32_t biljetsoort);
