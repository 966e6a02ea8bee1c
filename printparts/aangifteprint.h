#pragma once

// The printed return form of one person: print part 4 in Dutch and part 6,
// the same form in English. The print control runs the content routine
// SchrijfAangifte for its current person; for part 6 it switches to English
// before the part start and back to Dutch on every exit.
//
// SchrijfAangifte reads the person's form kind and calls the sections of the
// form (aangiftesecties.h): the personal data, the representative, residence
// abroad and the fiscal partner first, then the sections in the order of the
// form kind. While it runs the print context (SpecificatieContext) is 5, so that the
// shared card print lays out its rows for the form; it is 0 again after the
// form, also when a section raises.

#include <QByteArray>

constexpr int kSpecificatieContextAangifte = 5;

// The content routine of parts 4 and 6.
void SchrijfAangifte();

// The form kind of the person in the calculation section: calculation item
// 674 (final form kind); 0 and values above 7 count as a W form (4).
int AangifteBiljetsoort(int sectie, int persoon);

// The suffix of some first-half headings: empty, and on the C and M forms
// " uit Nederland" / " from the Netherlands"; kept after the form until the
// next form starts.
QByteArray& KopAchtervoegsel();
