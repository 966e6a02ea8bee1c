#pragma once

// The editing commands of the column grid without its window: the entries of
// its context menu and when each is offered, the undo records, and the
// block texts (cells separated by Tab, every row ended by "\r\n") that the
// commands paste into the grid so that every changed cell is checked and
// stored like a typed entry.

#include "foundation/varbinding.h"
#include "foundation/waardetypen.h"

#include <QKeySequence>
#include <QPointer>
#include <QString>

#include <array>

// The entries of the grid's context menu, in their fixed order.
enum TPopupItem {
    piOngedaanMaken,
    piKopieer,
    piPlak,
    piKnip,
    piScheiding1,
    piInvoegenRegel,
    piLeegmakenRegel,
    piScheiding2,  // carries Ctrl+G, which converts like "Euro naar gulden"
    piEuroNaarGulden,
    piGuldenNaarEuro,
    piRekenmachine,
    piDatumVandaag,
    piLandCode,
    piIBAN,
    piKalender,
    piScheiding3,
    piMeerdereCellen,
    piDoorkopieren,
    piAantal
};

struct TPopupItemInfo {
    const char* Caption;  // "-" for a separator
    QKeySequence Sneltoets;
};
const TPopupItemInfo& PopupItemInfo(int item);
// The entry whose shortcut this key is; -1 when none.
int PopupItemVoorToets(const QKeySequence& toets);

// What the menu needs to know of the grid when it opens.
struct TPopupContext {
    bool KolomReadonly = false;
    bool UndoBeschikbaar = false;  // a record whose grid is reachable
    bool Selectie = false;         // the editor has selected text
    bool EditModus = false;
    bool KlembordTekst = false;
    int RijCount = 1;  // data rows
    int KolomCount = 1;
    int FixedCols = 0;
    int HuidigeRij = 0;  // data row
    TvalType Soort = valInt;
    int MaxKars = 0;
};

struct TPopupStaat {
    std::array<bool, piAantal> Zichtbaar{};
    std::array<bool, piAantal> Ingeschakeld{};
};
TPopupStaat BepaalPopupStaat(const TPopupContext& c);

// One undo record: the grid, the top-left cell of the block (physical row)
// and the block's old content.
class TUndoInfo : public TUndoRecord {
public:
    QPointer<QObject> Grid;
    int Kolom = 0;
    int Rij = 0;
    QString Tekst;
};

// Columns (Tab characters of the first line plus one) and rows (carriage
// returns, at least one) that a pasted text covers.
void BlokOmvang(const QString& tekst, int& kolommen, int& rijen);
// `rijen` rows of `tabs` Tab characters, each followed by "\r\n".
QString LegeBlokTekst(int rijen, int tabs);
// Does a cell count as empty for undo and for row insertion? Read-only
// cells do; so does blank text, and for number-like kinds a text of only
// blanks, "%", ",", "-", ".", "/" and "0".
bool CelTekstIsLeeg(const QString& tekst, TvalType soort, bool alleenLezen);
// The decimals of the guilder conversion for a column kind; -1 when the
// kind is not converted.
int ValutaDecimalen(TvalType soort, int decs);
