/*
 * Fills a table of income figures per person in the columns N, B and W, and derives from it the
 * qualifying percentage, the status in item 478 and the items that depend on the world income.
 * BerekenWereldinkomen builds the table from the items, box 3 included, and writes items 415 and
 * 478. VerwerkWereldinkomen later takes up the rows left in the table, adds item 424 and writes
 * the remaining items for qualifying candidates. BerekenWereldRij121 renews one row for M-form
 * filers in a step of its own. Texts, flags and print values lie in one static store that the
 * steps share.
 */
#include "calc/steps/wereldinkomen.h"

#include "calc/fiscal/belastingregels.h"
#include "calc/fiscal/fiscaleparameters.h"
#include "calc/rekenstappen.h"
#include "calc/rekenvariabelen.h"
#include "calc/steps/blokrekenen.h"
#include "calc/steps/box3.h"
#include "foundation/checkedint.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <initializer_list>

using ib::ChkAdd;
using ib::ChkSub;
using ib::ChkTrunc;

namespace {

TWereldinkomenGegevens& Gegevens()
{
    static TWereldinkomenGegevens g;
    return g;
}

// Returns a reference, so an assignment to R(...) writes straight into the table.
[[gnu::always_inline]] inline int32_t& R(int p, int k, int r) { return Wereldwaarde(p, k, r); }
int32_t It(int b, int n) { return Item(0, b, n); }
int32_t Som(std::initializer_list<int32_t> w)
{
    int32_t s = 0;
    for (int32_t x : w) s = ChkAdd(s, x);
    return s;
}

bool Kandidaat(int p) { return RekenToestand().KwalificatieKandidaat[p]; }
int EigenSectie(int p) { return RekenToestand().Berekeningsvariant[p]; }

QString BouwPercentageTekst(int32_t pct)
{
    return (QStringLiteral("    = ") + QString::number(pct) + QStringLiteral("% van ")).left(40);
}

// The texts of 0..100 % are built once: every recalculation sets three.
QString PercentageTekst(int32_t pct)
{
    static const std::array<QString, 101> kTeksten = [] {
        std::array<QString, 101> teksten;
        for (int32_t i = 0; i <= 100; ++i) teksten[static_cast<std::size_t>(i)] = BouwPercentageTekst(i);
        return teksten;
    }();
    // A percentage outside 0..100 is built on the spot, which keeps the index within the table.
    return pct >= 0 && pct <= 100 ? kTeksten[static_cast<std::size_t>(pct)] : BouwPercentageTekst(pct);
}

// W := N + B for a qualifying candidate, otherwise N. The row is checked
// once; its three columns lie 70 figures apart.
[[gnu::always_inline]] inline void TelKolommen(int p, int r, bool kandidaat)
{
    int32_t* rij = &R(p, wi::N, r);
    const auto kolom = [rij](int k) -> int32_t& { return rij[(k - wi::N) * 70]; };
    // With N 30000 and B 5000 a candidate gets W 35000 and anyone else 30000; whatever column B
    // holds is then ignored.
    kolom(wi::W) = kandidaat ? ChkAdd(kolom(wi::N), kolom(wi::B)) : kolom(wi::N);
}

// Box 3 of one column: rows 149..169, the yield percentage kept in `pct`.
void Box3Kolom(int p, int k)
{
    auto v = [p, k](int r) -> int32_t& { return R(p, k, r); };
    // Rows 152, 153, 163 and 164 must be filled before this runs. If row 153 is 5000 and row 154
    // comes to 3000, row 155 is 2000, and a row 152 of 100000 leaves 98000 in row 156. Each
    // difference stops at 0.
    v(149) = v(153) > 0 ? DrempelSchulden(false) : 0;
    v(154) = BeperkTotDrempelSchulden(v(153), false);
    v(155) = std::max(0, ChkSub(v(153), v(154)));
    v(156) = std::max(0, ChkSub(v(152), v(155)));
    v(157) = HeffingsvrijVermogen(false);
    v(158) = std::max(0, ChkSub(v(156), v(157)));
    // Row 167 keeps the deemed yield for the comparison with row 166, because row 159 may be
    // replaced by the savings variant afterwards.
    v(167) = v(159) = BerekenForfaitairRendement(v(158));
    v(165) = ChkAdd(ForfaitairRendementCategorie(v(163), 2021, 1), ForfaitairRendementCategorie(v(164), 2021, 2));
    v(168) = ForfaitairRendementCategorie(v(155), 2021, 3);
    v(169) = std::max(0, ChkSub(v(165), v(168)));
    const QString methode = Gegevens().Box3Rendementsmethode;
    // The method decides numerator and denominator. With row 165 at 4000, row 168 at 1000 (so row
    // 169 at 3000), row 152 at 100000 and row 156 at 80000, the ratio before rounding is 0.0375 by
    // default, 0.03 for "b" and 0.04 for "c". Method "c" falls back to the default when row 168 is
    // below 1.
    long double pct = VerhoudingAfgerond(v(169), v(156), 0);
    if (methode == QLatin1String("b"))
        pct = VerhoudingAfgerond(v(169), v(152), 0);
    else if (methode == QLatin1String("c") && v(168) >= 1)
        pct = VerhoudingAfgerond(v(165), v(152), 0);
    v(166) = VermenigvuldigNietNegatief(v(158), pct);
}

int32_t Maanden(int blok) { return Item(0, blok, 204); }

void Box3Persoon(int p)
{
    const TRekenToestand& t = RekenToestand();
    const int nl = p + rv::OffsetNederland;
    const int bl = p + rv::OffsetBuitenland;
    auto zet = [p](int k, int r, int32_t w) { R(p, k, r) = w; };
    using namespace wi;
    if (t.IsMBiljet[p]) {
        zet(N, 152, It(nl, 246));
        zet(N, 153, It(nl, 240));
        zet(N, 163, ChkAdd(It(nl, 229), It(nl, 230)));
        zet(B, 152, It(bl, 246));
        zet(B, 153, It(bl, 240));
        zet(B, 127, It(bl, 228));
        zet(B, 163, ChkAdd(It(bl, 229), It(bl, 230)));
        zet(W, 152, ChkAdd(It(nl, 246), It(bl, 875)));
        zet(W, 153, ChkAdd(It(nl, 240), It(bl, 878)));
        zet(W, 163, ChkAdd(It(nl, 229), It(nl, 230)));
        // Row 164 is what remains of row 152 after row 163: 50000 with 20000 in row 163 leaves
        // 30000. The two thus always add up to row 152.
        for (int k : {N, B, W}) zet(k, 164, ChkSub(R(p, k, 152), R(p, k, 163)));
    }
    if (t.IsCBiljet[p]) {
        for (int r : {152, 153, 163, 164}) zet(N, r, 0);
        zet(B, 152, It(p, 246));
        zet(B, 153, It(p, 240));
        zet(B, 127, It(p, 228));
        zet(B, 163, 0);
        zet(W, 152, ChkSub(It(p, 296), It(p, 242)));
        zet(W, 153, It(p, 334));
        zet(W, 163, ChkAdd(It(p, 299), It(p, 300)));
        for (int k : {B, W}) zet(k, 164, ChkSub(R(p, k, 152), R(p, k, 163)));
    }
    if (!t.KwalificatieKandidaat[p]) {
        zet(N, 152, It(p, 246));
        zet(N, 153, It(p, 240));
        zet(N, 163, ChkAdd(It(p, 229), It(p, 230)));
        zet(N, 164, ChkSub(R(p, N, 152), R(p, N, 163)));
        for (int r : {152, 153, 163, 164}) zet(B, r, 0);
        zet(W, 152, R(p, N, 152));
        zet(W, 153, R(p, N, 153));
    }
    // The columns can be worked out only now that their source rows are set; the choice below
    // compares the rows 166 and 167 this produces.
    for (int k : {N, B, W}) Box3Kolom(p, k);

    // The savings variant replaces the deemed yield where it is lower.
    TWereldinkomenGegevens& g = Gegevens();
    if (!WettelijkRendementGekozen()) {
        const auto vervang = [p, &g](int k) {
            R(p, k, 159) = R(p, k, 166);
            g.SpaarvariantWereld[p][0] = true;
        };
        // For an M-form filer the two periods are judged together: both columns change over or
        // neither does, even if one of them alone would be better off. At equal totals the deemed
        // yield stays.
        if (t.IsMBiljet[p]) {
            const auto totaal = [p, nl, bl](int r) {
                return ChkAdd(PeriodeDeelNaMinderen(R(p, N, r), std::max(0, ChkSub(R(p, N, 152), R(p, N, 153))), 0,
                                                    Maanden(nl)),
                              PeriodeDeelNaMinderen(R(p, B, r), std::max(0, ChkSub(R(p, B, 152), R(p, B, 153))),
                                                    R(p, B, 127), Maanden(bl)));
            };
            if (totaal(166) < totaal(167)) {
                vervang(N);
                vervang(B);
            }
        } else if (t.IsCBiljet[p]) {
            if (R(p, B, 166) < R(p, B, 167)) vervang(B);
        } else if (!t.KwalificatieKandidaat[p]) {
            if (R(p, N, 166) < R(p, N, 167)) vervang(N);
        }
        // Column W is judged on its own and has its own flag, so it may follow the savings variant
        // while N and B do not.
        if (R(p, W, 166) < R(p, W, 167)) {
            R(p, W, 159) = R(p, W, 166);
            g.SpaarvariantWereld[p][1] = true;
        }
    }

    for (int k : {N, B, W}) {
        R(p, k, 160) = DeelNaarBoven(R(p, k, 127), std::max(0, ChkSub(R(p, k, 152), R(p, k, 153))), R(p, k, 159));
        R(p, k, 161) = ChkSub(R(p, k, 159), R(p, k, 160));
        R(p, k, 162) = R(p, k, 161);
    }
    if (t.IsMBiljet[p]) {
        // Only N and B are reduced to their months; W keeps the full row 161. Five months of 1000
        // give 416.67, and with 0.05 added 416. The addition lifts a product just under a whole
        // euro, so 416.96 becomes 417.
        R(p, N, 162) = ChkTrunc(Maanden(nl) / 12.0L * R(p, N, 161) + 0.05L);
        R(p, B, 162) = ChkTrunc(Maanden(bl) / 12.0L * R(p, B, 161) + 0.05L);
    }
    // The flag picks the formula: under the savings variant item 936 is scaled by months,
    // otherwise row 162 is scaled by the share of item 533 in row 158. The 0.9 rounds nearly every
    // fraction up, so 120.2 becomes 121.
    R(p, N, 133) = g.SpaarvariantWereld[p][0]
                       ? ChkTrunc(BegrensdeVerhouding(Maanden(nl), 12) * It(p, 936) + 0.05L)
                       : ChkTrunc(BegrensdeVerhouding(It(p, 533), R(p, N, 158)) * R(p, N, 162) + 0.9L);
    for (int k : {N, B, W}) R(p, k, 130) = ChkSub(R(p, k, 162), R(p, k, 133));
    // In this row B is the balancing figure. With row 130 at 300, 200 and 600 for N, B and W, row
    // 115 becomes 500, 100 and 600, so that N plus B still equals W.
    R(p, N, 115) = ChkAdd(R(p, N, 130), R(p, B, 130));
    R(p, W, 115) = R(p, W, 130);
    R(p, B, 115) = ChkSub(R(p, W, 130), R(p, N, 115));
}

// Row 121 of every column: it reads row 120, which BerekenWereldinkomen sets
// for an M-form filer only after it.
void BerekenRij121(int p)
{
    for (int k = 0; k <= 2; ++k) {
        auto v = [p, k](int r) { return R(p, k, r); };
        R(p, k, 121) = ChkSub(Som({v(142), v(114), v(115), v(125)}), Som({v(118), v(119), v(120), v(126)}));
    }
}

int32_t Rij142(int p, int k)
{
    int32_t s = 0;
    // Rows 101..112 count as income and row 113 is taken off, which is why the item list in
    // BerekenWereldinkomen must keep its order.
    for (int r = 101; r <= 112; ++r) s = ChkAdd(s, R(p, k, r));
    return ChkSub(s, R(p, k, 113));
}

}  // namespace

void TelWereldRij(int p, int r, int s, bool optellen)
{
    for (int k = 0; k <= 2; ++k) R(p, k, r) = optellen ? ChkAdd(R(p, k, r), R(p, k, s)) : ChkSub(R(p, k, r), R(p, k, s));
}

void WisWereldRij(int p, int r)
{
    for (int k = 0; k <= 2; ++k) R(p, k, r) = 0;
}

// The test on p comes first because the joint index 2 is no person and has no candidate flag; its
// W is simply N.
void TelWereldKolommen(int p, int r) { TelKolommen(p, r, p <= 1 && Kandidaat(p)); }

TWereldinkomenGegevens& WereldinkomenGegevens() { return Gegevens(); }
// Resets the whole store, the box 3 method choice included, unlike the clearing registered at the
// end, which keeps that choice.
void ResetWereldinkomenGegevens() { Gegevens() = TWereldinkomenGegevens{}; }

void BerekenWereldinkomen()
{
    using namespace wi;
    const TRekenToestand& t = RekenToestand();
    TWereldinkomenGegevens& g = Gegevens();
    // Both items are cleared everywhere because item 415 is written below for candidates only; the
    // joint sums then count 0 for anyone else.
    WisItemOveral(415);
    WisItemOveral(478);
    for (QString& tekst : g.Teksten) tekst.clear();

    // Entry i goes to row 101 + i, so the last one, item 55, lands in row 113, the row that Rij142
    // subtracts.
    static constexpr int kInkomensItems[] = {11, 41, 43, 92, 94, 45, 46, 61, 62, 90, 86, 106, 55};
    for (int p = 0; p <= 1; ++p) {
        // The flags must be down before Box3Persoon runs, as it only raises them and then reads
        // the first one for row 133.
        g.SpaarvariantWereld[p] = {false, false};
        for (int i = 0; i < 13; ++i) R(p, N, 101 + i) = It(p, kInkomensItems[i]);
        // Of the income rows in column B only these two are emptied here; the others keep the
        // figures they already hold.
        R(p, B, 101) = R(p, B, 103) = 0;
        R(p, N, 114) = It(p, 193);
        R(p, N, 116) = It(p, 51);
        R(p, N, 117) = It(p, 52);
        R(p, N, 118) = It(p, 524);
        R(p, N, 119) = It(p, 525);
        R(p, N, 128) = ChkAdd(It(p, 531), It(p, 555));
        R(p, N, 129) = It(p, 556);
        // Cleared beforehand because Box3Persoon fills row 127 in column B only, and only for
        // M-form and C-form filers.
        WisWereldRij(p, 127);
        Box3Persoon(p);
    }

    for (int p = 0; p <= 1; ++p) {
        const int s = EigenSectie(p);
        R(p, N, 125) = Item(s, p, 139);
        R(p, N, 126) = Item(s, p, 148);
        R(p, N, 123) = Item(s, p, 102);
        R(p, N, 124) = Item(s, p, 116);
        R(p, N, 122) = Item(s, p, 101);
    }

    for (int p = 0; p <= 1; ++p) {
        // The print values come from the other person: an M-form filer gets that person's items
        // 616..619 one by one, anyone else their sum in place 4 and item 556 in place 6. Places
        // not set stay 0.
        std::array<int32_t, 11>& a = g.Afdruk[p];
        a.fill(0);
        const int q = 1 - p;
        if (t.IsMBiljet[p]) {
            for (int i = 0; i < 4; ++i) a[i] = Item(0, q, 616 + i);
        } else {
            a[4] = Som({Item(0, q, 616), Item(0, q, 617), Item(0, q, 618), Item(0, q, 619)});
            a[6] = Item(EigenSectie(q), q, 556);
        }
    }

    for (int p = 0; p <= 1; ++p) {
        const bool buitenland = Kandidaat(p);
        // Row 115 is left out because Box3Persoon has already set all three of its columns. Rows
        // 120 and 121 are worked out further down.
        for (int r = 101; r <= 129; ++r)
            if (r != 115 && r != 120 && r != 121) TelKolommen(p, r, buitenland);
        for (int k = 0; k <= 2; ++k) {
            R(p, k, 142) = Rij142(p, k);
            R(p, k, 143) = ChkSub(Som({R(p, k, 114), R(p, k, 116), R(p, k, 117), R(p, k, 115)}),
                                  Som({R(p, k, 118), R(p, k, 119), R(p, k, 128), R(p, k, 129)}));
        }
        // Column B is emptied before row 135 and the column totals are made, so that figures left
        // in it do not count for someone who is no candidate.
        if (!buitenland) R(p, B, 142) = R(p, B, 143) = 0;
        for (int k : {N, B}) R(p, k, 135) = ChkAdd(R(p, k, 142), R(p, k, 143));
        for (int r : {142, 143, 135}) TelKolommen(p, r, buitenland);
        // Column N as a percentage of W: 45000 out of 50000 is 90, exactly the limit that the
        // status test below uses.
        R(p, W, 136) = PercentageVanTotaal(R(p, N, 135), R(p, W, 135));
        g.Teksten[p] = PercentageTekst(R(p, W, 136));
        // The threshold income counts a Dutch box-2 loss as nil, as item 422
        // does, so that the world threshold income stays item 420 (422 plus
        // the foreign part, row 138 of column B); the loss stays in row 114
        // and in the income for the qualifying percentage (row 135).
        const int32_t box2Verlies = std::max(0, ChkSub(0, R(p, N, 114)));
        for (int k = 0; k <= 2; ++k) {
            auto v = [p, k](int r) { return R(p, k, r); };
            R(p, k, 137) = ChkSub(Som({v(142), v(122), v(123), v(125), v(116), v(117)}), ChkAdd(v(124), v(126)));
            // With a loss of 4000 in row 114, columns N and W add 4000 back and the loss drops
            // out; column B adds nothing.
            R(p, k, 138) = Som({v(137), v(114), v(115), k == B ? 0 : box2Verlies});
        }
        BerekenRij121(p);
        if (t.IsMBiljet[p]) {
            R(p, N, 120) = ChkAdd(Item(2, p + rv::OffsetNederland, 416), R(p, N, 130));
            TelWereldKolommen(p, 120);
        }
        if (buitenland)
            for (int s = 0; s < rv::AantalSecties; ++s) Item(s, p, 415) = R(p, B, 138);
    }

    // Index 2 holds the joint figure, the sum of both persons, in every section.
    for (int s = 0; s < rv::AantalSecties; ++s) Item(s, 2, 415) = ChkAdd(Item(s, 0, 415), Item(s, 1, 415));
    for (int k : {N, W}) R(2, k, 135) = ChkAdd(R(0, k, 135), R(1, k, 135));
    R(2, W, 136) = PercentageVanTotaal(R(2, N, 135), R(2, W, 135));
    g.Teksten[2] = PercentageTekst(R(2, W, 136));

    for (int p = 0; p <= 1; ++p) {
        if (!Kandidaat(p)) {
            Item(0, p, 478) = 0;
            continue;
        }
        const int q = 1 - p;
        // The tests run in order and the first that holds decides. A person with 40000 out of
        // 50000 stands at 80 and misses status 1; with a partner at 50000 out of 50000 the joint
        // figure is 90000 out of 100000, or 90, enough for status 3 if the partner conditions hold
        // too. What passes no test keeps 4.
        int32_t status = 4;
        if (R(p, W, 136) >= 90)
            status = 1;
        else if (Item(0, p, 477) == 1)
            status = 2;
        else if (t.FiscalePartnerStatus != 0 && t.Berekeningsvariant[q] < 2 && R(2, W, 136) >= 90)
            status = 3;
        Item(0, p, 478) = status;
    }
}

void BerekenWereldRij121()
{
    // Only M-form filers are done again: their row 120 was set after row 121 had been worked out,
    // so row 121 still lacks it.
    for (int p = 0; p <= 1; ++p)
        if (RekenToestand().IsMBiljet[p]) BerekenRij121(p);
}

void VerwerkWereldinkomen()
{
    using namespace wi;
    const TRekenToestand& t = RekenToestand();
    // Cleared for everyone first; the loop below skips non-candidates and some cases, and those
    // must end at 0 instead of keeping an earlier result.
    for (int n : {688, 718, 640, 639, 710}) WisItemOveral(n);
    for (int p = 0; p <= 1; ++p) {
        // Item 424 is read from the person's own section and must have been calculated by now;
        // rows 138 and 141 depend on BerekenWereldinkomen having run before.
        R(p, N, 139) = Item(EigenSectie(p), p, 424);
        TelWereldKolommen(p, 139);
        for (int k : {W, B}) R(p, k, 141) = std::max(0, ChkSub(R(p, k, 138), R(p, k, 139)));
        for (int k = 0; k <= 2; ++k) {
            int32_t s = 0;
            for (int r = 101; r <= 112; ++r) s = ChkAdd(s, R(p, k, r));
            // Row 144 gathers the additions and row 145 the deductions, so row 146 is their
            // balance for column W. Unlike row 141 it is not held at 0 and may turn negative.
            R(p, k, 144) = Som({s, R(p, k, 122), R(p, k, 123), R(p, k, 125)});
        }
        R(p, W, 147) = ChkAdd(R(p, W, 102), R(p, W, 103));
        R(p, W, 148) = ChkAdd(R(p, W, 104), R(p, W, 105));
        for (int k = 0; k <= 2; ++k) R(p, k, 145) = Som({R(p, k, 124), R(p, k, 113), R(p, k, 126), R(p, k, 139)});
        R(p, W, 146) = ChkSub(R(p, W, 144), R(p, W, 145));

        if (!t.KwalificatieKandidaat[p]) continue;
        for (int s = 0; s < rv::AantalSecties; ++s) {
            const TBlokItems I(s, p);
            I(688) = R(p, W, 146);
            // When item 682 is 1, item 718 stays at the 0 set above.
            const bool premievrij = I(682) == 1;
            if (!premievrij)
                I(718) = Som({R(p, B, 101), R(p, B, 107), R(p, B, 105), R(p, B, 108), R(p, B, 111), R(p, B, 110)});
            // Only section 2 can give 0 here, and only for someone who is premium-free and does
            // not qualify; in the other sections items 639 and 710 are always filled.
            if (s == 2 && premievrij && !t.Kwalificerend[p]) {
                I(639) = 0;
                I(710) = 0;
            } else {
                I(639) = ChkAdd(R(p, B, 137), R(p, N, 118));
                I(710) = R(p, B, 141);
            }
            // Item 640 is left at 0 only when item 682 is 1 and item 458 is not; with both at 1 it
            // is still filled.
            if (!(premievrij && I(458) != 1))
                I(640) = Som({R(p, B, 101), R(p, B, 106), R(p, B, 103), R(p, B, 108), R(p, B, 116)});
        }
    }
}

void RegistreerWereldinkomenStappen(TRekenStappen& stappen)
{
    stappen.Registreer(TStap::BerekenWereldinkomen, &BerekenWereldinkomen);
    stappen.Registreer(TStap::VerwerkWereldinkomen, &VerwerkWereldinkomen);
    stappen.Registreer(TStap::BerekenWereldRij121, &BerekenWereldRij121);
    // The texts, flags and print values go with the store; the method choices stay.
    RekenGegevens().RegistreerWerkArrays(QStringLiteral("Wereldinkomen"), [] {
        TWereldinkomenGegevens& g = Gegevens();
        for (QString& t : g.Teksten) t.clear();
        for (auto& f : g.SpaarvariantWereld) f = {false, false};
        for (auto& a : g.Afdruk) a.fill(0);
    });
}
