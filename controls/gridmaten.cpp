/*
 * Keeps the counts, extents and positions of a grid and does the arithmetic on them. A change of
 * the column or row count runs through WijzigGrootte, which resizes the extent arrays and pulls
 * the current cell, the anchor and the top left cell back inside the grid. An array of widths,
 * heights or tab stops stays empty until a first value is set; until then the default holds for
 * the whole axis. Rows are internal here, except in the setters that add fixedRijen_ themselves.
 */
#include "controls/gridmaten.h"

#include "foundation/getallen.h"

#include <algorithm>
#include <cstdlib>

namespace {
constexpr int MaxExtents = 134217725;

// Does not return, so the index checks that call it stop before the array access below them.
void Buiten() { throw EInvalidGridOperation(QStringLiteral("Grid index out of range")); }
}  // namespace

// The hook runs first, while the old counts still hold. Both counts must be at least 1, because
// HoudHuidigBinnen clamps to count - 1. The callers set the visible counts afterwards.
void TGridMaten::WijzigGrootte(int kolommen, int rijen)
{
    const int oudK = kolommen_, oudR = rijen_;
    try {
        if (VoorGrootteWijziging) VoorGrootteWijziging();
        if (kolommen > MaxExtents || rijen > MaxExtents)
            throw EInvalidGridOperation(QStringLiteral("Grid too large for operation"));
        kolommen_ = kolommen;
        rijen_ = rijen;
        // An empty array stays empty; a filled one must match the new count, since ColWidth and
        // the like check an index against the count only.
        if (!breedtes_.empty()) breedtes_.resize(kolommen_, standaardBreedte_);
        if (!hoogtes_.empty()) hoogtes_.resize(rijen_, standaardHoogte_);
        if (!tabStops_.empty()) tabStops_.resize(kolommen_, true);
        HoudHuidigBinnen();
    } catch (...) {
        // Puts the old counts back when the hook, the size check or a resize throws.
        kolommen_ = oudK;
        rijen_ = oudR;
        throw;
    }
}

void TGridMaten::HoudHuidigBinnen()
{
    huidig_.Kolom = std::clamp(huidig_.Kolom, 0, kolommen_ - 1);
    huidig_.Rij = std::clamp(huidig_.Rij, 0, rijen_ - 1);
    anker_.Kolom = std::clamp(anker_.Kolom, 0, kolommen_ - 1);
    anker_.Rij = std::clamp(anker_.Rij, 0, rijen_ - 1);
    linkerKolom_ = std::clamp(linkerKolom_, 0, kolommen_ - 1);
    bovensteRij_ = std::clamp(bovensteRij_, 0, rijen_ - 1);
}

void TGridMaten::SetKolomCount(int n)
{
    if (n == kolommen_) return;
    n = std::max(n, 1);
    // Leaves at least one column that is not fixed: with 4 fixed columns, a count of 3 keeps 2 of
    // them fixed.
    if (fixedKolommen_ >= n) fixedKolommen_ = n - 1;
    WijzigGrootte(n, rijen_);
    kolommenShow_ = n;
}

void TGridMaten::SetRijCount(int n)
{
    int intern = n + fixedRijen_;
    if (intern == rijen_) return;
    // With 2 fixed rows, n = 0 gives intern = 2; one fixed row is given up, so that RijCount()
    // becomes 1.
    if (fixedRijen_ >= intern) fixedRijen_ = std::max(intern - 1, 0);
    intern = std::max(intern, 1);
    WijzigGrootte(kolommen_, intern);
    rijenShow_ = intern;
}

void TGridMaten::SetKolomCountShow(int n) { kolommenShow_ = std::min(n, kolommen_); }

void TGridMaten::SetRijCountShow(int n) { rijenShow_ = std::clamp(n + fixedRijen_, 1, rijen_); }

void TGridMaten::SetFixedCols(int n)
{
    fixedKolommen_ = std::max(n, 0);
    huidig_ = {fixedKolommen_, fixedRijen_};
    linkerKolom_ = fixedKolommen_;
    bovensteRij_ = fixedRijen_;
}

void TGridMaten::SetFixedRows(int n)
{
    n = std::max(n, 0);
    // Read before fixedRijen_ changes, as both getters subtract it. With 1 fixed row and 10 rows
    // below it, n = 2 makes 12 internal rows and RijCount() stays 10.
    const int rijen = RijCount(), show = RijCountShow();
    fixedRijen_ = n;
    WijzigGrootte(kolommen_, rijen + n);
    rijenShow_ = show + n;
    // The number of fixed columns stays as it is; the call moves the current cell and the top left
    // cell past the new fixed rows.
    SetFixedCols(fixedKolommen_);
}

void TGridMaten::ZetRijen(int rijen, int rijenShow)
{
    // The count goes first: SetRijCountShow clamps to it, and SetRijCount makes all rows visible
    // when it changes the count.
    SetRijCount(std::max(rijen, 1));
    SetRijCountShow(std::max(rijenShow, 1));
}

void TGridMaten::ZetAfmetingen(int kolommen, int rijen, int kolommenShow, int rijenShow)
{
    if (kolommen < 1) throw EInvalidGridOperation(QStringLiteral("Aantal kolommen moet minstens 1 zijn"));
    if (kolommen <= fixedKolommen_)
        throw EInvalidGridOperation(QStringLiteral("Aantal fixed kolommen moet kleiner zijn dan het aantal kolommen"));
    if (rijen + fixedRijen_ < 1) throw EInvalidGridOperation(QStringLiteral("Aantal rijen moet minstens 1 zijn"));
    if (rijen + fixedRijen_ <= fixedRijen_)
        throw EInvalidGridOperation(QStringLiteral("Aantal fixed rijen moet kleiner zijn dan het aantal rijen"));
    WijzigGrootte(kolommen, rijen + fixedRijen_);
    kolommenShow_ = kolommenShow;
    rijenShow_ = rijenShow + fixedRijen_;
    // A visible count out of range means all of them, so kolommenShow = 0 shows every column.
    if (kolommenShow_ > kolommen_ || kolommenShow_ < 1) kolommenShow_ = kolommen_;
    if (rijenShow_ > rijen_ || rijenShow_ < 1) rijenShow_ = rijen_;
}

void TGridMaten::SetDefaultRowHeight(int h)
{
    standaardHoogte_ = h;
    // Heights set for single rows are dropped, so every row takes the new default.
    hoogtes_.clear();
}

int TGridMaten::ColWidth(int kolom) const
{
    if (kolom < 0 || kolom >= kolommen_) Buiten();
    return breedtes_.empty() ? standaardBreedte_ : breedtes_[kolom];
}

int TGridMaten::RowHeight(int rij) const
{
    if (rij < 0 || rij >= rijen_) Buiten();
    return hoogtes_.empty() ? standaardHoogte_ : hoogtes_[rij];
}

void TGridMaten::SetColWidth(int kolom, int breedte)
{
    if (kolom < 0 || kolom >= kolommen_) Buiten();
    // The first width set fills the array with the default, so the other columns keep their width.
    if (breedtes_.empty()) breedtes_.assign(kolommen_, standaardBreedte_);
    breedtes_[kolom] = breedte;
}

void TGridMaten::SetRowHeight(int rij, int hoogte)
{
    if (rij < 0 || rij >= rijen_) Buiten();
    if (hoogtes_.empty()) hoogtes_.assign(rijen_, standaardHoogte_);
    hoogtes_[rij] = hoogte;
}

bool TGridMaten::TabStop(int kolom) const
{
    if (kolom < 0 || kolom >= kolommen_) Buiten();
    return tabStops_.empty() ? true : tabStops_[kolom];
}

void TGridMaten::SetTabStop(int kolom, bool aan)
{
    if (kolom < 0 || kolom >= kolommen_) Buiten();
    if (tabStops_.empty()) tabStops_.assign(kolommen_, true);
    tabStops_[kolom] = aan;
}

void TGridMaten::ZetHuidig(TGridCel cel, bool ankerMee)
{
    if (cel.Kolom < 0 || cel.Kolom >= kolommen_ || cel.Rij < 0 || cel.Rij >= rijen_) Buiten();
    huidig_ = cel;
    if (ankerMee) anker_ = cel;
}

void TGridMaten::ZetAnker(TGridCel cel)
{
    if (cel.Kolom < 0 || cel.Kolom >= kolommen_ || cel.Rij < 0 || cel.Rij >= rijen_) Buiten();
    anker_ = cel;
}

TGridRect TGridMaten::Selectie() const
{
    return {std::min(huidig_.Kolom, anker_.Kolom), std::min(huidig_.Rij, anker_.Rij),
            std::max(huidig_.Kolom, anker_.Kolom), std::max(huidig_.Rij, anker_.Rij)};
}

void TGridMaten::ZetLinksBoven(int kolom, int rij)
{
    // The fixed count must be below the total count, since std::clamp needs a lower bound that is
    // not above the upper one.
    linkerKolom_ = std::clamp(kolom, fixedKolommen_, kolommen_ - 1);
    bovensteRij_ = std::clamp(rij, fixedRijen_, rijen_ - 1);
}

// Changes only `cel`; the current cell stays put until the caller sets it. Fixed columns are
// skipped when the walk wraps to another row. With 3 columns, 1 fixed and no tab stop on column 2,
// a step forwards from column 1 in row 0 ends at column 1 in row 1. If `verlaat` refuses to leave,
// `cel` is the last or first cell, even without a tab stop there.
bool TGridMaten::TabStap(int richting, TGridCel& cel, const std::function<bool(int)>& verlaat) const
{
    const int laatsteKolom = kolommen_ - 1, laatsteRij = rijen_ - 1;
    if (richting == 1) {
        // A start below the last row is put past the last column, so the first step runs off the
        // end and asks `verlaat`.
        if (cel.Rij > laatsteRij) cel.Kolom = kolommen_;
        while (true) {
            ++cel.Kolom;
            if (cel.Kolom > laatsteKolom) {
                cel.Kolom = fixedKolommen_;
                ++cel.Rij;
            }
            if (cel.Rij > laatsteRij) {
                cel = {laatsteKolom, laatsteRij};
                if (verlaat(1)) return false;
                return true;
            }
            if (TabStop(cel.Kolom)) return true;
            if (cel.Kolom == laatsteKolom && cel.Rij == laatsteRij) return !verlaat(1);
        }
    }
    if (cel.Rij < fixedRijen_) cel.Kolom = fixedKolommen_;
    while (true) {
        --cel.Kolom;
        if (cel.Kolom < fixedKolommen_) {
            cel.Kolom = laatsteKolom;
            --cel.Rij;
        }
        if (cel.Rij < fixedRijen_) {
            cel = {fixedKolommen_, fixedRijen_};
            if (verlaat(2)) return false;
            return true;
        }
        if (TabStop(cel.Kolom)) return true;
        if (cel.Kolom == fixedKolommen_ && cel.Rij == fixedRijen_) return !verlaat(2);
    }
}

// Scales every column by one factor, then hands the pixels left over to the last visible columns,
// so that the visible widths with their lines fill the client width.
void TGridMaten::PasKolommenAan(int clientBreedte, int scrollBalkBreedte)
{
    if (!kolomPassing_) return;
    kolomPassing_ = false;
    const int w = lijnBreedte_, n = kolommenShow_;
    const bool metBalk = rijen_ > rijenShow_;
    auto som = [&] {
        long long t = 0;
        for (int i = 0; i < fixedKolommen_ && i < kolommen_; ++i) t += ColWidth(i) + w;
        for (int i = std::max(linkerKolom_, fixedKolommen_); i < n; ++i) t += ColWidth(i) + w;
        return t;
    };
    long long t = som() + (metBalk ? scrollBalkBreedte : 0);
    // An empty sum gives factor 1, which avoids a division by zero.
    const long double s = t == 0 ? 1.0L : static_cast<long double>(clientBreedte) / static_cast<long double>(t);
    for (int i = 0; i < kolommen_; ++i) SetColWidth(i, KapAf(s * ColWidth(i)));
    // som() now adds up the new widths. A remainder exists because the lines are not scaled and
    // widths are whole pixels.
    long long r = clientBreedte - som() - (metBalk ? scrollBalkBreedte : 0);
    // A remainder of 5 gives one pixel each to columns n - 2 and n - 3 and the other 3 to the last
    // visible column; a negative one takes pixels away likewise.
    if (std::llabs(r) > 2 && n > 2) {
        const int stap = r < 0 ? -1 : 1;
        SetColWidth(n - 2, ColWidth(n - 2) + stap);
        SetColWidth(n - 3, ColWidth(n - 3) + stap);
        r -= 2 * stap;
    }
    if (n >= 1) SetColWidth(n - 1, ColWidth(n - 1) + static_cast<int>(r));
}

// Scales the heights on the first call only, but measures the total on every call. Unlike the
// columns, rows get no remainder; the returned height absorbs it.
int TGridMaten::PasRijenAan(int clientHoogte, int scrollBalkHoogte)
{
    const int w = lijnBreedte_, n = rijenShow_;
    auto som = [&] {
        long long t = 0;
        for (int j = 0; j < fixedRijen_ && j < rijen_; ++j) t += RowHeight(j) + w;
        for (int j = std::max(bovensteRij_, fixedRijen_); j < n; ++j) t += RowHeight(j) + w;
        return t;
    };
    if (rijPassing_) {
        rijPassing_ = false;
        const long long t = som();
        const long double s = t == 0 ? 1.0L : static_cast<long double>(clientHoogte) / static_cast<long double>(t);
        for (int j = 0; j < rijen_; ++j) SetRowHeight(j, RondAf(s * RowHeight(j)));
    }
    // Five visible rows of 17 with lines of 1 and no hidden columns give 5 * 18 + 1 + 1 = 92.
    long long uitgestrekt = som() + w + (kolommen_ > kolommenShow_ ? scrollBalkHoogte : 0);
    return static_cast<int>(uitgestrekt + w);
}

namespace {
// Moves one entry of an extent array; an absent array stays absent.
template <typename T>
void VerplaatsEntry(std::vector<T>& v, int van, int naar)
{
    if (v.empty()) return;
    // Copied before the erase. The insert index counts in the shortened array, so the entry lands
    // exactly at `naar`: moving 0 to 2 turns a b c d into b c a d.
    const T waarde = v[static_cast<size_t>(van)];
    v.erase(v.begin() + van);
    v.insert(v.begin() + naar, waarde);
}

// Where an index ends up when the entry at `van` moves to `naar`.
int NaVerplaatsing(int index, int van, int naar)
{
    // For a move from 1 to 3, index 1 becomes 3, 2 becomes 1, 3 becomes 2 and the rest stay.
    if (index == van) return naar;
    if (van < index && index <= naar) return index - 1;
    if (naar <= index && index < van) return index + 1;
    return index;
}
}  // namespace

void TGridMaten::MoveColumn(int van, int naar)
{
    if (van < 0 || van >= kolommen_ || naar < 0 || naar >= kolommen_) Buiten();
    if (van == naar) return;
    VerplaatsEntry(breedtes_, van, naar);
    VerplaatsEntry(tabStops_, van, naar);
    // The current cell and the anchor follow their own column, not their old position.
    huidig_.Kolom = NaVerplaatsing(huidig_.Kolom, van, naar);
    anker_.Kolom = NaVerplaatsing(anker_.Kolom, van, naar);
}

void TGridMaten::MoveRow(int van, int naar)
{
    if (van < 0 || van >= rijen_ || naar < 0 || naar >= rijen_) Buiten();
    if (van == naar) return;
    VerplaatsEntry(hoogtes_, van, naar);
    huidig_.Rij = NaVerplaatsing(huidig_.Rij, van, naar);
    anker_.Rij = NaVerplaatsing(anker_.Rij, van, naar);
}
