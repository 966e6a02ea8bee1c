#pragma once

// The state behind the database grid that needs no screen: the ORDER BY text
// of the sorted column, the stored column order and widths ("KolomNamen",
// "KolomBreedten"), the width check of the column chooser and the title
// texts. The grid window and the database list call these.

#include <QString>
#include <QStringList>
#include <QtCore/qnamespace.h>

#include <vector>

// Sorting. `SortRichting` 1 descending, 2 ascending.
struct TDbSortering {
    QString SortVeld;  // display name of the sorted column; empty when unsorted
    int SortRichting = 2;
    QString OrderBy;  // " ORDER BY ..." or empty
};

// Whether a sort field may stand in an ORDER BY: a name, optionally
// qualified with its table ("TavPersonen.Achternaam"). Nothing else reaches
// the statement.
bool IsSorteerbareVeldNaam(const QString& veld);

// Sets the sort: `velden` is the display name, `gemapt` the field text after
// the grid's mapping (several fields separated by ","). Direction 1 DESC,
// 2 ASC, 0 toggles against the current ORDER BY. A part that is no plain
// field name makes the whole sort empty.
void ZetSortering(TDbSortering& s, const QString& velden, const QString& gemapt, int richting);

// One grid column as far as its settings go.
struct TDbKolom {
    QString VeldNaam;  // empty for a column without field
    int Breedte = 64;  // pixels; 0 hides the column
    QString Titel;
    Qt::Alignment Uitlijning = Qt::AlignLeft;
};

// "ID;Naam;-;" and "0;120;8;" of the columns in their order.
void GeefKolomInstellingen(const std::vector<TDbKolom>& kolommen, QString& namen, QString& breedten);
// Applies stored texts: for position i the column named by the i-th name
// gets the i-th width (1..7 becomes 8) and moves to position i; a name that
// matches no column leaves that position alone. Stops at the first empty
// name, and at a width that is no whole number (the positions before keep
// their change). Nothing happens unless both texts are non-empty.
void ZetKolomInstellingen(std::vector<TDbKolom>& kolommen, const QString& namen, const QString& breedten);

// The column chooser's width edit on leaving it: ok with the width, or the
// message to show. A width below 8 becomes 8 with its message; a text that is
// no number or 1000 and above is refused ("Onjuiste waarde ingevuld").
struct TKolomBreedteControle {
    bool Ok = false;
    int Breedte = 0;
    QString Melding;
};
TKolomBreedteControle ControleerKolomBreedte(const QString& tekst);
inline constexpr int kMinimaleKolomBreedte = 8;

// The title of a column: the caption trimmed, or the field name.
QString KolomTitel(const TDbKolom& k);
// The same without every "-" and "_".
QString KolomTitelZonderTekens(const TDbKolom& k);
// The two lines of a title split at "_": before, and the trimmed rest.
QString TitelRegel(const QString& titel, int regel);
