#pragma once

// The country lists of the country chooser: each entry a name and a
// three-letter code.
//   kind 1: the full country table (250 entries, "(geen)" first);
//   kind 2: the one entry "Nvt" with code "xxx";
//   kind 4: the 96 treaty countries, between an opening and a closing
//           "(geen)" with an empty code.
// Any other kind gives an empty list.

#include <QString>

#include <vector>

struct TLandKeuze {
    QString Naam;
    QString Code;
};

std::vector<TLandKeuze> Landenlijst(int soort);
// The number of columns the chooser shows the list of that kind in.
int LandenKolommen(int soort);
// The entry the chooser selects for a code: the first with that code
// (case ignored). An unknown code selects the closing "(geen)" of the kind-4
// list, and the first entry of the other lists.
int LandIndex(const std::vector<TLandKeuze>& lijst, int soort, const QString& code);
// The first entry from `vanaf` on whose name starts with the character
// (case ignored), wrapping round; -1 when there is none.
int LandOpLetter(const std::vector<TLandKeuze>& lijst, QChar letter, int vanaf = 0);
// The chooser's height: 24 pixels per row of entries plus 136, at most the
// work area less 70. `schuiven` tells whether it needs a scroll bar.
int LandDialoogHoogte(int aantal, int kolommen, int werkHoogte, bool* schuiven = nullptr);
