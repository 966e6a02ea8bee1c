/*
 * Carries the results of the enterprises into the persons' inputs and builds the comparisons and
 * next-year figures that rest on them. Each enterprise's capital and profit are divided over the
 * two persons and totalled per person; the capital comparison sets those totals against the code
 * totals, and the asset comparison and the next-year indication read on from there. The functions
 * communicate through numbered inputs, items and code totals, plus one shared record for the
 * difference text, the check flags and the year-end callback. The division must therefore run
 * before the capital comparison, and that before its check and the asset comparison.
 */
#include "calc/winstoverdracht.h"

#include "calc/fiscal/leeftijden.h"
#include "calc/nextyear/indicatiegegevens.h"
#include "calc/rekenstappen.h"
#include "calc/rekenvariabelen.h"
#include "calc/steps/berekeningsvarianten.h"
#include "foundation/checkedint.h"
#include "foundation/datums.h"
#include "returndoc/ondernemingen.h"
#include "returndoc/persoonrecords.h"
#include "returndoc/persoonveldnamen.h"

#include <initializer_list>

namespace {

using ib::ChkAdd;
using ib::ChkSom;
using ib::ChkSub;

constexpr int kVeldOndernemingsnaam = 10041;
constexpr QStringView kVerschilTekst = u"Verschil kap.verg./resulatenrek.= E ";

TWinstGegevens& Eigenaar()
{
    static TWinstGegevens gegevens;
    return gegevens;
}

// Adds to what the input already holds, so an input filled this way must be cleared before a new
// run or its amounts would count twice.
void Tel(int p, int invoer, int32_t bedrag) { Invoer(p, invoer) = ChkAdd(Invoer(p, invoer), bedrag); }

// These readers return copies; writing goes through Codetotaal, Invoer and Item themselves.
int32_t C(int p, int code) { return Codetotaal(p, code); }
int32_t N(int p, int invoer) { return Invoer(p, invoer); }
// Reads section 0 only, whatever section the person was computed in.
int32_t I(int p, int item) { return Item(0, p, item); }

int32_t Figuur(const TOnderneming& o, int index) { return o.Link.Int32(ond::Figuur(index)); }
void ZetFiguur(TOnderneming& o, int index, int32_t w) { o.Link.ZetInt32(ond::Figuur(index), w); }
int32_t Aandeel(const TOnderneming& o, int p, int waarde) { return o.Jaarcijfers.Int32(ond::Aandeelwaarde(p, waarde)); }
void ZetAandeel(TOnderneming& o, int p, int waarde, int32_t w) { o.Jaarcijfers.ZetInt32(ond::Aandeelwaarde(p, waarde), w); }

// The enterprise's two capital amounts (start, end) and its two results (this
// year, last year), and where each person's share of them is kept: the
// capital shares in the link record, the profit shares in the share record
// (values 25 and 24).
int32_t Kapitaal(const TOnderneming& o, int i) { return o.Link.Int32(i == 0 ? ond::OffKapitaalBegin : ond::OffKapitaalEind); }
int32_t KapitaalAandeel(const TOnderneming& o, int p, int i)
{
    // The two persons' shares are adjacent 32-bit values, hence the step of 4 bytes for the
    // partner.
    return o.Link.Int32((i == 0 ? ond::OffAandeelKapitaalBegin : ond::OffAandeelKapitaalEind) + 4 * p);
}
void ZetKapitaalAandeel(TOnderneming& o, int p, int i, int32_t w)
{
    o.Link.ZetInt32((i == 0 ? ond::OffAandeelKapitaalBegin : ond::OffAandeelKapitaalEind) + 4 * p, w);
}
int32_t Resultaat(const TOnderneming& o, int i) { return o.Link.Int32(i == 0 ? ond::OffResultaat : ond::OffResultaatVorigJaar); }
// For results, index 0 is this year and 1 last year; for capital, index 0 is the start and 1 the
// end of the year. Callers loop over both pairs with the same index.
constexpr int WinstaandeelDitJaar = 25, WinstaandeelVorigJaar = 24;
int32_t Winstaandeel(const TOnderneming& o, int p, int i)
{
    return Aandeel(o, p, i == 0 ? WinstaandeelDitJaar : WinstaandeelVorigJaar);
}
void ZetWinstaandeel(TOnderneming& o, int p, int i, int32_t w)
{
    ZetAandeel(o, p, i == 0 ? WinstaandeelDitJaar : WinstaandeelVorigJaar, w);
}

// Figures 41, 42 and 43: what remains of the capital at the start and the
// end and of this year's result after the persons' shares.
constexpr int FiguurRestantKapitaalBegin = 41;
// Figure 42, for the closing capital, has no constant of its own and is reached as 41 + 1.
constexpr int FiguurRestantWinst = 43;

// Inputs cleared for both persons before the enterprises are added.
constexpr int kGewisteInvoer[] = {6535, 6523, 6524, 6525, 6526, 6527, 6528, 6581, 6582, 6583, 6584, 6585, 6586, 6587,
                                  6588, 6548, 6550, 6551, 6552, 6553, 6537, 6538, 6221, 6222, 6223, 6224, 6225, 6226,
                                  6227, 6228, 6229, 6230, 6203, 6204, 6205, 6206, 6207, 6208, 6217};

// Person p's investment-deduction figures: value j at figure 61 + 20p + j.
int32_t Aftrekwaarde(const TOnderneming& o, int p, int j) { return Figuur(o, 61 + 20 * p + j); }

// Inputs that take a value 0..19 of the person's investment-deduction figures.
struct TRijOverdracht {
    int invoer;
    int waarde;
};
// Value 6 of the partner, for instance, is figure 61 + 20 + 6 = 87 and is added to input 6225.
// Values 1, 13 and 14 are missing here because they need a condition or a subtraction and are
// handled where this table is applied.
constexpr TRijOverdracht kRijOverdracht[] = {{6225, 6}, {6226, 7}, {6229, 4}, {6203, 16}, {6204, 17}, {6205, 18},
                                             {6217, 19}, {6222, 0}, {6223, 2}, {6230, 5}, {6224, 3}, {6206, 11},
                                             {6207, 15}};

// The statement's kind by the enterprise kind code: 1 a sole proprietorship,
// 2 a partnership (a limited partnership or any other partnership), 0 none.
int StaatSoort(const TOnderneming& o)
{
    const int32_t soort = o.Link.Int32(ond::OffOndernemingSoort);
    if (soort == 1) return 1;
    // Any other code, such as 3 or 36, gives 0, and the enterprise then adds nothing in
    // VoegStaatToe.
    if (soort == 2 || (soort >= 30 && soort <= 35)) return 2;
    return 0;
}

// The reserve, labour-reward, cessation and agricultural figures the
// statement hands to the return (the link record's figures 1, 2, 5, 6, 7, 25,
// 31, 32 and 44).
constexpr int FiguurEgalisatieToe = 1, FiguurEgalisatieOnt = 2, FiguurHerinvesteringToe = 5,
              FiguurHerinvesteringOnt = 6, FiguurArbeidsbeloning = 7, FiguurLandbouw = 25, FiguurFORToe = 31,
              FiguurFOROnt = 32, FiguurStakingswinst = 44;
// The person's part of the old-age reserve and of the other fiscal reserves.
constexpr int AandeelFOR = 32, AandeelOverigeReserves = 33;

// Adds one enterprise's statement figures to the inputs of its owner or owners. The capital shares
// it reads are those written by VerdeelOndernemingsresultaat, which has to have run for this
// enterprise first.
void VoegStaatToe(const TOnderneming& o)
{
    const int eigenaar = o.Eigenaar();
    const int staat = StaatSoort(o);
    if (staat == 1) {
        if (eigenaar != 0 && eigenaar != 1) return;  // owned by both: nothing
        const int b = eigenaar;
        Tel(b, 6523, Figuur(o, FiguurEgalisatieToe));
        Tel(b, 6524, Figuur(o, FiguurEgalisatieOnt));
        // 6525 and 6526 (own-risk and export reserves): the accounts keep no such reserves.
        Tel(b, 6527, Figuur(o, FiguurHerinvesteringToe));
        Tel(b, 6528, Figuur(o, FiguurHerinvesteringOnt));
        Tel(b, 6535, Figuur(o, FiguurArbeidsbeloning));
        Tel(b, 6548, Figuur(o, FiguurStakingswinst));
        // A sole proprietorship passes on the closing capital of the enterprise itself, where a
        // partnership passes on the person's share in it.
        Tel(b, 6581, o.Link.Int32(ond::OffKapitaalEind));
        Tel(b, 6582, o.Link.Int32(ond::OffOverigeReservesEind));
        Tel(b, 6583, o.Link.Int32(ond::OffOudedagsreserveBegin));
        Tel(b, 6550, Figuur(o, FiguurFORToe));
        Tel(b, 6551, Figuur(o, FiguurFOROnt));
        Tel(b, 6537, Figuur(o, FiguurLandbouw));
    } else if (staat == 2) {
        // One owner takes it, an enterprise of both goes to both.
        const bool eenEigenaar = eigenaar == 0 || eigenaar == 1;
        // The bounds select the persons: owner 1 gives only b = 1, and a joint enterprise runs
        // from 0 to 1.
        for (int b = eenEigenaar ? eigenaar : 0; b <= (eenEigenaar ? eigenaar : 1); ++b) {
            Tel(b, 6552, Figuur(o, FiguurFORToe));
            Tel(b, 6553, Figuur(o, FiguurFOROnt));
            Tel(b, 6586, KapitaalAandeel(o, b, 1));
            Tel(b, 6587, Aandeel(o, b, AandeelOverigeReserves));
            Tel(b, 6588, Aandeel(o, b, AandeelFOR));
            Tel(b, 6538, Figuur(o, FiguurLandbouw));
            Tel(b, 6548, Figuur(o, FiguurStakingswinst));
        }
    }
}

}  // namespace

TWinstGegevens& WinstGegevens() { return Eigenaar(); }

// Assigns a fresh value to the existing object, so references obtained from WinstGegevens stay
// valid.
void ResetWinstGegevens() { Eigenaar() = TWinstGegevens{}; }

// Derives a person's capital and profit shares from the detailed share lines. With 1000 in value 0
// and 200 in value 4, value 8 becomes 1200, and so does the opening capital share.
void TelResultaatregels(TOnderneming& o, int p)
{
    ib::ChkIndex(p, 0, 1);
    auto a = [&o, p](int i) { return Aandeel(o, p, i); };
    ZetAandeel(o, p, 8, ChkAdd(a(0), a(4)));
    ZetAandeel(o, p, 9, ChkAdd(a(1), a(5)));
    ZetAandeel(o, p, WinstaandeelVorigJaar, 0);
    ZetAandeel(o, p, WinstaandeelDitJaar, ChkSom({a(13), a(17), a(21), a(29)}));
    // The reader looks in the live record, so this picks up the sums stored just above; moved up,
    // it would copy those of an earlier run.
    ZetKapitaalAandeel(o, p, 0, a(8));
    ZetKapitaalAandeel(o, p, 1, a(9));
}

// Divides capital and result over the persons according to the statement's level: level 1 splits
// the enterprise's totals, level 2 adds up each owner's share lines, and any other level sets the
// shares to zero.
void VerdeelOndernemingsresultaat(TOnderneming& o)
{
    // Only level 2 fills these figures, so they are cleared first; otherwise an enterprise that
    // changed level would keep old remainders.
    for (int f = FiguurRestantKapitaalBegin; f <= FiguurRestantWinst; ++f) ZetFiguur(o, f, 0);
    const int eigenaar = o.Eigenaar();
    const bool beide = eigenaar != 0 && eigenaar != 1;

    switch (o.Link.Int32(ond::OffStaatNiveau)) {
    case 1:
        for (int i = 0; i < 2; ++i) {
            if (beide) {
                // The partner gets half (towards zero), the declarant the rest.
                const int32_t kapitaalHelft = Kapitaal(o, i) / 2;
                ZetKapitaalAandeel(o, 1, i, kapitaalHelft);
                // Subtracting the half, instead of halving again, keeps the two shares equal to
                // the total: 101 gives 50 and 51, and -101 gives -50 and -51.
                ZetKapitaalAandeel(o, 0, i, ChkSub(Kapitaal(o, i), kapitaalHelft));
                const int32_t winstHelft = Resultaat(o, i) / 2;
                ZetWinstaandeel(o, 1, i, winstHelft);
                ZetWinstaandeel(o, 0, i, ChkSub(Resultaat(o, i), winstHelft));
            } else {
                ZetKapitaalAandeel(o, eigenaar, i, Kapitaal(o, i));
                // The other person is 1 - eigenaar, which holds because the owner is 0 or 1 in
                // this branch. The zeros wipe shares left from a time when the ownership was
                // different.
                ZetKapitaalAandeel(o, 1 - eigenaar, i, 0);
                ZetWinstaandeel(o, eigenaar, i, Resultaat(o, i));
                ZetWinstaandeel(o, 1 - eigenaar, i, 0);
            }
        }
        break;
    case 2: {
        if (beide) {
            TelResultaatregels(o, 0);
            TelResultaatregels(o, 1);
        } else {
            TelResultaatregels(o, eigenaar);
            const int ander = 1 - eigenaar;
            // The non-owner's shares must be zero before the remainders are taken, since those
            // subtract the shares of both persons.
            for (int i = 0; i < 2; ++i) {
                ZetKapitaalAandeel(o, ander, i, 0);
                ZetWinstaandeel(o, ander, i, 0);
            }
        }
        // What remains of the enterprise's capital (start, end) and of this
        // year's result beyond what the owner(s) received.
        for (int i = 0; i < 2; ++i)
            ZetFiguur(o, FiguurRestantKapitaalBegin + i,
                      ChkSub(Kapitaal(o, i), ChkAdd(KapitaalAandeel(o, 0, i), KapitaalAandeel(o, 1, i))));
        // A result of 1000 with shares of 600 and 300 leaves 100. Last year's result has no such
        // remainder.
        ZetFiguur(o, FiguurRestantWinst, ChkSub(Resultaat(o, 0), ChkAdd(Winstaandeel(o, 0, 0), Winstaandeel(o, 1, 0))));
        break;
    }
    default:
        for (int p = 0; p <= 1; ++p)
            for (int i = 0; i < 2; ++i) {
                ZetKapitaalAandeel(o, p, i, 0);
                ZetWinstaandeel(o, p, i, 0);
            }
    }
}

// Counts an enterprise for person p in the total and under its kind. Codes 31 to 35 map to inputs
// 6703 to 6707, so 33 is counted in 6705; code 30 appears in the total only.
void TelOnderneming(int p, int soortCode, const QString& antwoord)
{
    Tel(p, 6708, 1);
    if (soortCode == 1) Tel(p, 6700, 1);
    if (soortCode == 2) Tel(p, 6702, 1);
    if (soortCode >= 31 && soortCode <= 35) Tel(p, 6703 + soortCode - 31, 1);
    // This count comes on top of the one by kind and depends on the person's own answer, not on
    // the enterprise alone.
    if (soortCode >= 31 && (antwoord == u"s" || antwoord == u"a")) Tel(p, 6701, 1);
}

// Despite its name this not only clears the persons' results but also fills them again from the
// enterprises. It can be repeated without doubling, because the first step zeroes the inputs that
// are later added to.
void WisResultatenPerPersoon()
{
    // 1.
    for (int p = 0; p <= 1; ++p) {
        for (int n = 6700; n <= 6708; ++n) Invoer(p, n) = 0;
        // The name has to be empty here, since the next step only fills it while it is empty.
        ZetPersoonVeld(p, kVeldOndernemingsnaam, QString());
        // Inputs 6525, 6526, 6227, 6228, 6584 and 6585 are cleared as well but get no amount in
        // this pass, so they stay zero.
        for (int n : kGewisteInvoer) Invoer(p, n) = 0;
    }

    // 2.
    TOndernemingen& lijst = Ondernemingen();
    for (int i = 0; i < lijst.Aantal(); ++i) {
        TOnderneming& o = lijst.Onderneming(i);
        if (!HeeftJaarstuk(o)) continue;
        // Comes first for each enterprise: both the statement figures below and the totals of step
        // 3 read the shares it stores.
        VerdeelOndernemingsresultaat(o);
        for (int p = 0; p <= 1; ++p)
            if (o.Link.Tekst(ond::OffMedegerechtigd + 2 * p, 1) == u"j")
                o.Link.ZetTekst(ond::OffMedegerechtigd + 2 * p, 1, QStringLiteral("a"));

        const int eigenaar = o.Eigenaar();
        const bool beide = eigenaar != 0 && eigenaar != 1;
        const int soort = o.Link.Int32(ond::OffOndernemingSoort);
        // The person's enterprise name is the first enterprise of the person
        // that is processed here (not the one current in the list).
        for (int p = 0; p <= 1; ++p) {
            if (!beide && p != eigenaar) continue;
            if (PersoonVeld(p, kVeldOndernemingsnaam).isEmpty()) ZetPersoonVeld(p, kVeldOndernemingsnaam, o.Naam());
            // The answer is read after the loop above turned "j" into "a", so a former "j" counts
            // in 6701 too.
            TelOnderneming(p, soort, o.Link.Tekst(ond::OffMedegerechtigd + 2 * p, 1));
        }

        for (int p = 0; p <= 1; ++p) {
            // The investment figures are stored per person, so they are added for both persons
            // regardless of who owns the enterprise; only value 1 depends on ownership.
            for (const TRijOverdracht& t : kRijOverdracht) Tel(p, t.invoer, Aftrekwaarde(o, p, t.waarde));
            // Input 6208 gets a net amount: with 900 in value 14 and 250 in value 13 it rises by
            // 650.
            Tel(p, 6208, ChkSub(Aftrekwaarde(o, p, 14), Aftrekwaarde(o, p, 13)));
            if (beide || p == eigenaar) Tel(p, 6221, Aftrekwaarde(o, p, 1));
        }

        // Return-wide figures: the last enterprise's holds (figures 101 and 102).
        Invoer(0, 6216) = Figuur(o, 101);
        Invoer(1, 6216) = Figuur(o, 102);

        VoegStaatToe(o);
    }

    // 3.
    for (int p = 0; p <= 1; ++p) {
        // The totals are built in local variables and then assigned, so these three inputs need no
        // clearing beforehand. Without any qualifying enterprise they become zero.
        int32_t eind = 0, begin = 0, winst = 0;
        for (int i = 0; i < lijst.Aantal(); ++i) {
            const TOnderneming& o = lijst.Onderneming(i);
            if (!HeeftJaarstuk(o)) continue;
            eind = ChkAdd(eind, KapitaalAandeel(o, p, 1));
            begin = ChkAdd(begin, KapitaalAandeel(o, p, 0));
            winst = ChkAdd(winst, Winstaandeel(o, p, 0));
        }
        Invoer(p, 6366) = eind;
        Invoer(p, 6367) = begin;
        Invoer(p, 6374) = winst;
    }
}

// Compares the profit that follows from the change in capital with the profit of the accounts. If
// closing capital 50000 plus 12000 in 6370 makes 62000, and opening capital 40000 plus 2000 of
// code 1235 makes 42000, then 6242 is 20000; against a profit of 19500 the difference in 6396 is
// 500.
void BerekenVerschilKapitaalvergelijking(int p)
{
    Invoer(p, 6369) = ChkAdd(N(p, 6367), C(p, 1235));
    Invoer(p, 6273) = ChkAdd(C(p, 1244), N(p, 6415));
    Invoer(p, 6370) = ChkSom({N(p, 6119), C(p, 1236), C(p, 1245), C(p, 1242), N(p, 6414)});
    // Takes the same amounts as 6370 without input 6119, less 6273, which must therefore be
    // computed before this line.
    Invoer(p, 6412) = ChkSub(ChkSom({C(p, 1236), C(p, 1245), N(p, 6414), C(p, 1242)}), N(p, 6273));
    Invoer(p, 6368) = ChkAdd(N(p, 6366), N(p, 6370));
    Invoer(p, 6242) = ChkSub(N(p, 6368), N(p, 6369));
    Invoer(p, 6244) = N(p, 6242);

    // Items 34 to 40 repeat the parts of the comparison for section 0, so they have to follow the
    // inputs they copy.
    Item(0, p, 34) = N(p, 6366);
    Item(0, p, 35) = N(p, 6367);
    Item(0, p, 36) = N(p, 6370);
    Item(0, p, 37) = C(p, 1235);
    Item(0, p, 38) = N(p, 6368);
    Item(0, p, 39) = N(p, 6369);
    Item(0, p, 40) = N(p, 6242);

    // A second comparison against the same opening side, using 6412 in place of 6370. The asset
    // comparison later starts from 6245 and 6369.
    Invoer(p, 6245) = ChkAdd(N(p, 6366), N(p, 6412));
    Invoer(p, 6248) = ChkSub(N(p, 6245), N(p, 6369));

    Invoer(p, 6396) = ChkSub(N(p, 6244), N(p, 6374));
    Eigenaar().VerschilTekst[static_cast<std::size_t>(ib::ChkIndex(p, 0, 1))] =
        kVerschilTekst.toString() + QString::number(N(p, 6396));

    Codetotaal(p, 1208) = 0;
    ZetPersoonAntwoord(p, 12058, C(p, 1269) != 0 ? QStringLiteral("j") : QStringLiteral("n"));
    Invoer(p, 6167) = ChkSom({C(p, 1271), C(p, 1272), C(p, 1275)});
}

// Sets the person's check flags and returns true when none is raised. Flag 7 rests on the
// difference in 6396, so the capital comparison must have run for this person before.
bool ControleerWinstgegevensPersoon(int p)
{
    auto& vlag = Eigenaar().Vlaggen[static_cast<std::size_t>(ib::ChkIndex(p, 0, 1))];
    // Flags are only ever raised below, so those of an earlier check have to be dropped first.
    vlag.fill(false);
    vlag[7] = N(p, 6396) != 0;
    vlag[11] = C(p, 1236) < 0;
    vlag[12] = C(p, 1242) < 0;
    vlag[13] = C(p, 1245) < 0;

    TOndernemingen& lijst = Ondernemingen();
    for (int i = 0; i < lijst.Aantal(); ++i) {
        const TOnderneming& o = lijst.Onderneming(i);
        if (!HeeftJaarstuk(o)) continue;
        const int eigenaar = o.Eigenaar();
        // Owner 2 is a joint enterprise, whose balance sheet is checked for each of the two
        // persons.
        if (eigenaar != p && eigenaar != 2) continue;
        if (o.Link.Int32(ond::OffActivaEind) != o.Link.Int32(ond::OffPassivaEind)) vlag[9] = true;
        // An opening balance that does not match counts only when code 1267 is non-zero; a closing
        // balance that does not match always raises flag 9.
        if (o.Link.Int32(ond::OffActivaBegin) != o.Link.Int32(ond::OffPassivaBegin) && C(p, 1267) != 0)
            vlag[10] = true;
    }

    for (bool v : vlag)
        if (v) return false;
    return true;
}

// Explains the change in each person's assets over the year: income less spending, opening assets,
// other changes and closing assets are worked out per person, then joined for fiscal partners and
// compared in the declarant's inputs.
void BerekenVermogensvergelijking()
{
    const TRekenToestand& t = RekenToestand();
    for (int p = 0; p <= 1; ++p) {
        const bool overleden = I(p, 2) != 0;

        // Other entrepreneur's deductions of the next-year indication.
        IndicatieGegevens().Waarde(p, 26) = 0;

        Invoer(p, 6150) = ChkSub(N(p, 6245), N(p, 6369));
        // For a person who died in the year the closing item 258 is left out, so only the opening
        // item 308 is deducted.
        Invoer(p, 6153) = overleden ? ChkSub(0, I(p, 308)) : ChkSub(I(p, 258), I(p, 308));
        Invoer(p, 6154) = ChkSom({I(p, 41), N(p, 6150), I(p, 43), I(p, 42), I(p, 44), I(p, 61), I(p, 54), I(p, 86),
                                  I(p, 90), I(p, 885), I(p, 101), I(p, 102), I(p, 141), I(p, 176), I(p, 189),
                                  I(p, 190)});
        Invoer(p, 6155) = ChkSom({I(p, 116), I(p, 138), ChkSub(0, I(p, 117)), I(p, 397), I(p, 394), I(p, 357),
                                  I(p, 383)});
        Invoer(p, 6156) = ChkAdd(I(p, 223), I(p, 224));
        Invoer(p, 6157) = I(p, 225);
        Invoer(p, 6159) = ChkSom({N(p, 6154), N(p, 6156), C(p, 1211)});

        // Starts at zero so that a person with neither form type keeps no old amount; if both
        // flags are set, the value for IsMBiljet wins because it is assigned last.
        Invoer(p, 6580) = 0;
        if (t.IsCBiljet[p]) Invoer(p, 6580) = ChkAdd(C(p, 1435), C(p, 1443));
        if (t.IsMBiljet[p]) Invoer(p, 6580) = N(p, 6545);

        // Item 580 is taken from the section the person was computed in, unlike the other items in
        // this loop, which come from section 0.
        const int eigenSectie = t.Berekeningsvariant[p];
        Invoer(p, 6158) = ChkSom({Item(eigenSectie, p, 580), C(p, 1217), C(p, 1189), C(p, 1378), ChkSub(0, C(p, 1373)),
                                  ChkSub(0, C(p, 1187)), C(p, 1474), C(p, 1306), C(p, 1089), C(p, 1093), C(p, 1283),
                                  C(p, 1285), N(p, 6580)});
        Invoer(p, 6160) = ChkSom({N(p, 6155), N(p, 6157), C(p, 1214), N(p, 6158)});
        Invoer(p, 6161) = ChkSub(N(p, 6159), N(p, 6160));

        // Opening assets.
        Invoer(p, 6171) = ChkSub(I(p, 296), I(p, 334));
        // The opening capital of the enterprises enters here through 6367, and the closing capital
        // enters 6176 through 6366; both are totals of the enterprise pass.
        Invoer(p, 6172) = ChkSom({I(p, 184), I(p, 71), I(p, 72), N(p, 6367), ChkSub(0, I(p, 73)), ChkSub(0, I(p, 135)),
                                  ChkSub(0, I(p, 145)), ChkSub(0, I(p, 838)), ChkSub(0, N(p, 6750))});
        Invoer(p, 6173) = ChkSub(ChkAdd(I(p, 226), ChkAdd(C(p, 1218), C(p, 1212))), C(p, 1215));
        Invoer(p, 6174) = ChkSom({N(p, 6171), N(p, 6172), N(p, 6173)});

        // Value changes.
        Invoer(p, 6185) = ChkSom({I(p, 302), I(p, 301), I(p, 184)});
        Invoer(p, 6186) = ChkSom({I(p, 252), I(p, 251), I(p, 185)});
        // Each value change is the closing value less the opening value corrected by two code
        // totals. With 300 at the end, 250 at the start, 40 in code 1225 and 10 in code 1226 it is
        // 300 - (250 + 40 - 10) = 20. The next four changes follow the same pattern.
        Invoer(p, 6181) = ChkSub(N(p, 6186), ChkSub(ChkAdd(N(p, 6185), C(p, 1225)), C(p, 1226)));
        Invoer(p, 6182) =
            ChkSub(ChkAdd(I(p, 255), C(p, 1219)), ChkSub(ChkSom({I(p, 305), C(p, 1218), C(p, 1227)}), C(p, 1228)));
        Invoer(p, 6183) =
            ChkSub(ChkAdd(I(p, 256), I(p, 74)), ChkSub(ChkSom({I(p, 71), I(p, 306), C(p, 1229)}), C(p, 1230)));
        Invoer(p, 6198) =
            ChkSub(ChkAdd(I(p, 257), I(p, 227)), ChkSub(ChkSom({I(p, 307), I(p, 226), C(p, 1233)}), C(p, 1234)));
        Invoer(p, 6184) = ChkSub(ChkSub(ChkSom({I(p, 75), C(p, 1213), I(p, 259)}), C(p, 1216)),
                                 ChkSub(ChkSub(ChkSom({I(p, 309), C(p, 1212), I(p, 72), C(p, 1231)}), C(p, 1232)),
                                        C(p, 1215)));

        // Mutations.
        const int32_t mutaties = ChkSub(ChkSom({N(p, 6153), N(p, 6181), N(p, 6182), N(p, 6183), N(p, 6198), N(p, 6184),
                                                C(p, 1220)}),
                                        C(p, 1221));
        // Both inputs get the same sum, but 6162 of the declarant is raised by the partner's
        // amount below, while 6166 remains the person's own.
        Invoer(p, 6166) = mutaties;
        Invoer(p, 6162) = mutaties;

        // Closing assets; none in boxes 1 to 3 for a person who died in the year.
        Invoer(p, 6175) = overleden ? 0 : ChkSub(I(p, 291), I(p, 260));
        Invoer(p, 6176) = overleden ? 0
                                    : ChkSom({I(p, 185), I(p, 74), I(p, 75), N(p, 6366), ChkSub(0, I(p, 76)),
                                              ChkSub(0, I(p, 140)), ChkSub(0, I(p, 144)), ChkSub(0, I(p, 839)),
                                              ChkSub(0, N(p, 6751))});
        Invoer(p, 6177) = ChkSub(ChkSom({I(p, 227), C(p, 1219), C(p, 1213)}), C(p, 1216));
        Invoer(p, 6178) = ChkSom({N(p, 6175), N(p, 6176), N(p, 6177)});

        Invoer(p, 6164) = ChkSub(C(p, 1222), C(p, 1223));
    }

    // Runs after the loop because it needs the partner's finished figures. The loop assigns these
    // inputs anew on every run, so the partner's part is added just once.
    if (t.FiscalePartnerStatus != 0)
        for (int n : {6161, 6174, 6178, 6162, 6164}) Invoer(0, n) = ChkAdd(Invoer(0, n), Invoer(1, n));

    // The household, in the declarant's inputs.
    Invoer(0, 6163) = ChkSom({N(0, 6174), N(0, 6161), N(0, 6162)});
    // With opening assets 100000, a surplus of 30000 and changes of 5000, 6163 is 135000; closing
    // assets of 120000 leave 15000 here, and 3000 in 6164 brings 6180 to 12000.
    Invoer(0, 6179) = ChkSub(N(0, 6163), N(0, 6178));
    Invoer(0, 6180) = ChkSub(N(0, 6179), N(0, 6164));
}

// Fills the data for the next-year indication from the declarant's section. With overname set, a
// number of values come from other inputs and items than without it.
void VulIndicatieGegevens(bool overname)
{
    InitIndicatie();
    TIndicatieGegevens& v = IndicatieGegevens();
    const TRekenToestand& t = RekenToestand();
    const int sectie = t.Berekeningsvariant[0];

    // 1. Texts.
    v.Teksten[ind::TekstGeboorteAangever] = PersoonVeld(0, 10027);
    v.Teksten[ind::TekstGeboortePartner] = PersoonVeld(1, 10027);
    v.Teksten[ind::TekstPartners] = t.FiscalePartnerStatus != 0 ? QStringLiteral("j") : QStringLiteral("n");
    // The youngest child: the latest birth date the return holds, from the
    // person screen's youngest child (10038; the partner's own child when it
    // is not the declarant's) and the children of the child budget (10004 to
    // 10011).
    QString jongste;
    // Keeps the latest valid date seen so far: a birth in 2011 replaces one in 2005, while empty
    // or invalid dates are passed over. If none is valid the text stays empty.
    const auto neem = [&jongste](const QString& datum) {
        if (IsGeldigeDatum(datum) && (jongste.isEmpty() || DatumEerder(jongste, datum))) jongste = datum;
    };
    neem(PersoonVeld(0, pveld::K_GebDatJongste));
    if (BerekeningsvariantGegevens().AnderKindPartner) neem(PersoonVeld(1, pveld::K_GebDatJongste));
    for (int veld = 10004; veld <= 10011; ++veld) neem(PersoonVeld(0, veld));
    v.Teksten[ind::TekstGeboorteJongsteKind] = jongste;

    // 2. Per person, from the person's block in the declarant's section.
    for (int p = 0; p <= 1; ++p) {
        auto i = [&](int n) { return Item(sectie, p, n); };
        // The explicit reference return lets the lines below assign straight into the indication
        // values; a plain auto would return a copy.
        auto w = [&](int n) -> int32_t& { return v.Waarde(p, n); };
        w(0) = ChkSub(i(7), i(14));
        w(1) = i(14);
        w(4) = i(26);
        w(5) = i(25);
        w(7) = i(27);
        w(11) = i(41);
        w(12) = i(92);
        // Item 827 is taken off value 12 for someone born before 1960 and off value 11 otherwise,
        // also when the year of birth is unknown. Born in 1955, with 20000 in value 12 and 3000 in
        // item 827, the person ends with 17000 there. Both values must already be set, as they are
        // just above.
        if (i(827) > 0) {
            int32_t jaar = 0, maand = 0, dag = 0;
            SplitsDatum(PersoonVeld(p, 10027), jaar, maand, dag);
            const int waarde = jaar != 0 && jaar < 1960 ? 12 : 11;
            w(waarde) = ChkSub(w(waarde), i(827));
        }
        w(13) = i(45);
        w(14) = i(46);
        w(15) = i(61);
        w(16) = i(62);
        w(17) = ChkAdd(i(86), i(90));
        w(37) = i(116);
        w(107) = i(48);
        w(123) = i(93);
        w(108) = i(584);
        w(77) = N(p, 6365);
        w(73) = N(p, 6385);
        w(75) = ChkSub(N(p, 6085), N(p, 6087));
        w(8) = overname ? N(p, 6757) : i(32);
        w(53) = overname ? N(p, 6758) : N(p, 6193);
        w(166) = overname ? N(p, 6759) : N(p, 6744);
        auto& antwoord = v.Antwoorden[static_cast<std::size_t>(p)];
        // Input 6060 takes precedence: when both inputs are at least 1 the answer is "2", and with
        // neither it is empty.
        antwoord[ind::AntwZelfstandige] = N(p, 6060) >= 1   ? QStringLiteral("2")
                                          : N(p, 6059) >= 1 ? QStringLiteral("1")
                                                            : QString();
        // The meaning is reversed: "n" to question 12014 becomes "j" here. For any other answer
        // this line leaves the field alone.
        if (PersoonAntwoord(p, 12014) == u"n") antwoord[ind::AntwNietVerzekerd] = QStringLiteral("j");
    }

    // 3. Common values and the declarant's values, from the joint block when
    // the declarant is computed as a fiscal partner.
    const int blok = sectie == 1 ? 2 : 0;
    auto j = [&](int n) { return Item(sectie, blok, n); };
    v.Gemeen(49) = 100;
    v.Waarde(0, 33) = j(138);
    v.Gemeen(44) = j(397);
    v.Gemeen(37) = j(338);
    v.Waarde(0, 39) = ChkAdd(j(347), j(348));
    v.Waarde(0, 45) = j(359);
    v.Waarde(0, 49) = j(391);
    v.Waarde(0, 50) = j(390);
    v.Waarde(0, 91) = 100;
    v.Gemeen(41) = j(193);
    v.Gemeen(57) = 100;
    v.Gemeen(58) = 100;
    // Item 560 is added up from the two persons' own blocks instead of being read from the joint
    // block.
    v.Gemeen(47) = sectie == 1 ? ChkAdd(Item(sectie, 0, 560), Item(sectie, 1, 560)) : Item(sectie, 0, 560);

    // 4. Figures at the end of the year.
    const auto& eindejaar = Eigenaar().Eindejaarbedrag;
    // The year-end amount comes from a callback; as long as none is set, the value is 0.
    v.Waarde(0, 31) = eindejaar ? eindejaar(overname) : 0;
    if (overname) {
        // Value 71 has to be stored before value 70, which subtracts it: items 249 and 250 of 8000
        // and 2000 give 10000, and item 267 of 50000 then leaves 40000.
        v.Waarde(0, 71) = ChkAdd(j(249), j(250));
        v.Waarde(0, 70) = ChkSub(j(267), v.Waarde(0, 71));
        v.Waarde(0, 72) = j(260);
        v.Gemeen(35) = j(263);
        v.Gemeen(32) = sectie == 1 ? ChkAdd(N(0, 6189), N(1, 6189)) : N(0, 6189);
        v.Gemeen(40) = sectie == 1 ? ChkAdd(C(0, 1288), C(1, 1288)) : C(0, 1288);
    } else {
        // The same values as in the other branch, taken from different items, with the same
        // dependence of value 70 on value 71.
        v.Waarde(0, 71) = ChkAdd(j(229), j(230));
        v.Waarde(0, 70) = ChkSub(j(246), v.Waarde(0, 71));
        v.Waarde(0, 72) = j(240);
        v.Gemeen(35) = j(242);
        v.Gemeen(32) = j(399);
        v.Gemeen(40) = j(533);
    }
}

void RegistreerWinstoverdrachtStappen(TRekenStappen& stappen)
{
    stappen.Registreer(TStap::WisResultatenPerPersoon, &WisResultatenPerPersoon);
    // This step takes a person as argument, unlike the other two, which handle both persons in one
    // call.
    stappen.Registreer(TStap::BerekenVerschilKapitaalvergelijking,
                       std::function<void(int)>(&BerekenVerschilKapitaalvergelijking));
    stappen.Registreer(TStap::BerekenVermogensvergelijking, &BerekenVermogensvergelijking);
}

// Gives other units access to the file-local reader; i is 0 for the start and 1 for the end of the
// year.
int32_t OndernemingKapitaalAandeel(const TOnderneming& onderneming, int persoon, int i)
{
    return KapitaalAandeel(onderneming, persoon, i);
}

// Here i is 0 for this year and 1 for last year. The value is as current as the last division of
// the enterprise.
int32_t OndernemingWinstaandeel(const TOnderneming& onderneming, int persoon, int i)
{
    return Winstaandeel(onderneming, persoon, i);
}

bool AfwijkendBeginvermogen(int persoon)
{
    ib::ChkIndex(persoon, 0, 1);
    // Only an exact "j" counts, so an unanswered question gives false.
    return PersoonAntwoord(persoon, 12085) == QLatin1String("j");
}
