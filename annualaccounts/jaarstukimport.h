#pragma once

// What the profit screen does with a bookkeeping export and how it marks the
// boxes of the annual accounts: the import codes it registers (the statement
// line codes of the box table), the cards made from the imported lines, the
// question about amounts already present, and the marks of the contents list
// and the page table (boxes with amounts, boxes with imported cards).

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

class TBoekhoudImport;

// LeverImportCodes: every box-table row with a statement line code, under
// that code, with the row's code and title.
void LeverImportCodes(TBoekhoudImport& import);

// Imported amounts are whole euros in 32-bit cards: an amount outside that
// range raises, naming the line and the code of every such amount (the first
// line first), before any card is made.
void ControleerImportBereik(TBoekhoudImport& import);

// OntvangImport books an import as one step: first the option chosen for
// the amounts present (0 keep, 1 remove all cards, 2 remove this year's
// amounts), then a card per imported line in the box of its code (the
// previous-year amount only with both balances); the buildings' depreciation
// lines ("18b2".."18b5") go to the depreciation columns, and a line of
// "1104.00" is also added to "1101.00". The card totals are recomputed.
// All or nothing: an amount outside 32 bits, a full card store or a total
// outside 32 bits raises a message naming the line and the code of the
// first fault, and the cards and totals are then as they were before. An
// import without a single amount to book raises before anything is removed.
void OntvangImport(bool beideSaldi, TBoekhoudImport& import, int keuze = 0);

// WisBedragenDitBoekjaar: this year's amounts leave every card (by the
// card's code number: the reserves their additions and withdrawals, the
// depreciable buildings their end values and this year's depreciation,
// every other balance or result box its end values); a card left with
// nothing its box declares is emptied.
void WisBedragenDitBoekjaar();

// The question before an import (ImportBevestiging). Nothing is asked when
// the annual accounts hold no amounts of this year and either no amounts of
// last year or only the end balance is taken.
struct TImportVraag {
    bool Vragen = false;
    QString Toelichting;
    QString Vraag;
    QStringList Opties;
};
TImportVraag BepaalImportVraag(bool beideSaldi, const QString& naam, const QString& bestandsnaam);

// JaarstukRijHeeftBedragen: one of the first six columns of box-table row i
// (1-based) names a card total that is not zero.
bool JaarstukRijHeeftBedragen(int rij);
// Per box-table row (index 0 = row 1): a used card of the row's code carries
// the import marker "*".
std::vector<bool> JaarstukImportMarkeringen();
// MarkeerKoppelRegel: the second character of a contents line becomes "c"
// (amounts and imported cards), "*" (amounts only) or a blank.
QString MarkeerKoppelRegel(int rij, const QString& regel, const std::vector<bool>& importMarkeringen);
// The contents list of the annual accounts: a heading line, then a line per
// box-table row, marked.
QStringList JaarstukKoppelLijst();
// The page markers of the box-table rows (index 0 = row 1): 5 amounts, 6
// imported cards, 0 nothing.
std::vector<int> JaarstukPaginaMarkeringen();
