#pragma once

// The card table of a box: the cards of one box-table row for a set of
// owner letters as a table whose first amount field starts at a chosen print
// column, with an optional title, column headings, code totals and a closing
// total rule. The "Specificaties" part, the report and the return form use
// it, with the helpers for the default column, the splitting of long
// descriptions and the column order.
//
// A column selection is a text whose digits name the amount columns to
// print in their order ("132" prints 1, 3 and 2); without digits every used
// column prints in the order of BedragVolgOrde. An "x" in it leaves out the
// card's first extra field (its date, period, year or short text).

#include "print/afdrukstaat.h"
#include "returndoc/tcode.h"

#include <QByteArray>
#include <QString>

// The print kind of the content being written: 1 the "Specificaties" part,
// 2 the report and the capital comparison, 4 the input print, 5 the return
// form (3 a further kind), 0 outside such content. The tables and sections
// vary their output by it.
inline int& AfdrukSoort() { return AfdrukStaat().SpecificatieContext; }

// Options of DrukKaartTabel.
namespace kt {
constexpr int Titel = 1;
constexpr int Totalen = 2;
constexpr int Kop = 4;
constexpr int KopAlsMeerKolommen = 8;
constexpr int Standaard = Titel | Totalen | Kop | KopAlsMeerKolommen;  // 15
}  // namespace kt

// Width of the card's first extra field by its kind: 0 none, 1 date 9,
// 2 period 10, 3 year 5, 4 short text 10; any other kind raises
// "Foutieve Code^.Datumveld in functie DatumVeldLengte".
int DatumVeldLengte(int datumSoort);
// The second text field's entered width + 2, or 0 when the row has none.
int TweedeVeldLengte(const TCode& rij);

// The amount columns 1..8 of the row that are left out for these letters:
// in print kinds 2 and 3 the digits of the row's optional-column list whose
// column is used and has a zero code total; empty in other kinds.
QString UitgeslotenKolommen(const TCode& rij, const QString& letters);

// The default print column of the row's table: 67, 55, 43 or 31 for one to
// four shown amount columns, 12 less for each further one but not below 0,
// and the description width + 1 without amount columns.
int KaartTabelKolom(const QString& letters, const TCode& rij);
// The same, counting only the shown columns named in the selection.
int KaartTabelKolomSelectie(const QString& letters, const TCode& rij, const QString& selectie);

// Splits a text for a field of the width at its last blank that fits.
struct TTekstSplitsing {
    bool gesplitst = false;
    QString eerste;
    QString rest;
};
TTekstSplitsing SplitsTekstOpSpatie(const QString& tekst, int breedte);

// The row index of a code of the box table.
int DoosIndex(const QString& code);

// Prints the row's cards of the letters; the number of cards printed. A
// row none of whose cards has a description prints nothing.
int DrukKaartTabel(const TCode& rij, const QString& letters, int opties, int kolom, const QString& selectie);
// With options 15 at KaartTabelKolom; flushes when cards were printed.
int DrukKaartTabelStandaard(const QString& letters, const TCode& rij);
// With options 15 at the column and selection; flushes when cards were printed.
int DrukKaartTabelOpKolom(const TCode& rij, const QString& letters, int kolom, const QString& selectie);
// Sets the print kind (it stays set), prints the heading and the table with
// options 14; without a printed card the heading and every other line not
// yet flushed are dropped, otherwise the block is flushed.
int DrukKaartTabelMetKop(int afdrukSoort, int persoon, const QString& code, const QByteArray& kop, int kolom,
                         const QString& letters, const QString& selectie);
// Only the rows of the box's cards (no heading, totals or flush); every
// listed card with a description adds one to `beschreven`.
int DrukKaartRegels(const QString& letters, const QString& code, int kolom, const QString& selectie, int& beschreven);
