#pragma once

// The shape of an input grid without its window: column and row counts with
// their fixed parts, how many of them are meant to be visible, extents, tab
// stops, the current cell, the walk over the tab stops and the one-time fit
// of the extents to the client area at a resolution other than 96 dpi.
//
// Coordinates: a column counts from 0 at the left, fixed columns included;
// a row internally counts from 0 at the top, fixed rows included. The
// logical row of callers is the internal row minus the fixed rows.

#include <QString>

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <vector>

class EInvalidGridOperation : public std::runtime_error {
public:
    explicit EInvalidGridOperation(const QString& tekst) : std::runtime_error(tekst.toStdString()), Tekst(tekst) {}
    QString Tekst;
};

// Options of a grid, in the bit order of the old grid's option set.
enum TGridOption : uint16_t {
    goFixedVertLine = 1 << 0,
    goFixedHorzLine = 1 << 1,
    goVertLine = 1 << 2,
    goHorzLine = 1 << 3,
    goRangeSelect = 1 << 4,
    goDrawFocusSelected = 1 << 5,
    goRowSizing = 1 << 6,
    goColSizing = 1 << 7,
    goRowMoving = 1 << 8,
    goColMoving = 1 << 9,
    goEditing = 1 << 10,
    goTabs = 1 << 11,
    goRowSelect = 1 << 12,
    goAlwaysShowEditor = 1 << 13,
    goThumbTracking = 1 << 14,
};
struct TGridOptions {
    static constexpr uint16_t Standaard = goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRangeSelect;
    uint16_t Bits = Standaard;
    constexpr TGridOptions(uint16_t bits = Standaard) : Bits(bits) {}
    constexpr bool Heeft(TGridOption o) const { return (Bits & o) != 0; }
};

struct TGridCel {
    int Kolom = 0;
    int Rij = 0;
    bool operator==(const TGridCel&) const = default;
};

// A block of cells from (Left, Top) to (Right, Bottom), both included.
struct TGridRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    bool operator==(const TGridRect&) const = default;
    bool Bevat(TGridCel c) const { return c.Kolom >= Left && c.Kolom <= Right && c.Rij >= Top && c.Rij <= Bottom; }
};

class TGridMaten {
public:
    // Called at the start of every change of the column or row count.
    std::function<void()> VoorGrootteWijziging;

    int KolomCount() const { return kolommen_; }
    int RijCount() const { return rijen_ - fixedRijen_; }  // rows below the fixed rows
    int InterneRijCount() const { return rijen_; }
    int KolomCountShow() const { return kolommenShow_; }
    int RijCountShow() const { return rijenShow_ - fixedRijen_; }
    int InterneRijCountShow() const { return rijenShow_; }
    int FixedCols() const { return fixedKolommen_; }
    int FixedRows() const { return fixedRijen_; }

    void SetKolomCount(int n);
    void SetRijCount(int n);
    void SetKolomCountShow(int n);
    void SetRijCountShow(int n);
    void SetFixedCols(int n);
    void SetFixedRows(int n);
    void ZetRijen(int rijen, int rijenShow);
    // Checks all four values first; a refused call changes nothing.
    void ZetAfmetingen(int kolommen, int rijen, int kolommenShow, int rijenShow);

    int DefaultColWidth() const { return standaardBreedte_; }
    int DefaultRowHeight() const { return standaardHoogte_; }
    void SetDefaultRowHeight(int h);
    int ColWidth(int kolom) const;
    int RowHeight(int rij) const;
    void SetColWidth(int kolom, int breedte);
    void SetRowHeight(int rij, int hoogte);
    bool TabStop(int kolom) const;
    void SetTabStop(int kolom, bool aan);
    int LijnBreedte() const { return lijnBreedte_; }

    // Moves the extent and tab stop of a column or row to another place;
    // an index outside the grid raises "Grid index out of range".
    void MoveColumn(int van, int naar);
    void MoveRow(int van, int naar);

    // Current cell (internal coordinates).
    TGridCel Huidig() const { return huidig_; }
    // Raises "Grid index out of range" outside the grid. The anchor, the
    // other corner of the selection, moves along unless told otherwise.
    void ZetHuidig(TGridCel cel, bool ankerMee = true);
    TGridCel Anker() const { return anker_; }
    // Raises "Grid index out of range" outside the grid.
    void ZetAnker(TGridCel cel);
    // The block between the current cell and the anchor.
    TGridRect Selectie() const;
    int LinkerKolom() const { return linkerKolom_; }
    int BovensteRij() const { return bovensteRij_; }
    void ZetLinksBoven(int kolom, int rij);

    // One step over the tab stops from `cel` (1 forwards, 2 backwards).
    // `verlaat` is asked when the step runs past the grid's end; it answers
    // whether the grid was left. Returns false when the grid was left.
    bool TabStap(int richting, TGridCel& cel, const std::function<bool(int)>& verlaat) const;

    // The one-time fit at a resolution other than 96 dpi: columns to the
    // client width (the scroll bar width counts when rows are hidden), rows
    // to the client height. Each axis is fitted once only.
    bool KolomPassingNodig() const { return kolomPassing_; }
    void PasKolommenAan(int clientBreedte, int scrollBalkBreedte);
    // Returns the new total height of the control.
    int PasRijenAan(int clientHoogte, int scrollBalkHoogte);
    void ZetPassingGedaan() { kolomPassing_ = rijPassing_ = false; }

private:
    void WijzigGrootte(int kolommen, int rijen);
    void HoudHuidigBinnen();
    int kolommen_ = 1, rijen_ = 1, kolommenShow_ = 1, rijenShow_ = 1;
    int fixedKolommen_ = 0, fixedRijen_ = 0;
    int standaardBreedte_ = 92, standaardHoogte_ = 17, lijnBreedte_ = 1;
    std::vector<int> breedtes_, hoogtes_;
    std::vector<bool> tabStops_;
    TGridCel huidig_, anker_;
    int linkerKolom_ = 0, bovensteRij_ = 0;
    bool kolomPassing_ = true, rijPassing_ = true;
};
