/*
 * Works out the investment deductions of a business in two rounds that meet in the shared table of
 * Investeringstotalen. The first round splits each asset over the persons and adds it up per block
 * (0 and 1 a person, 2 the whole), part and code; those sums decide the percentages. The second
 * round applies them to each asset, limits what is granted for assets not yet in use and adds the
 * results to the same table. Separate routines handle disinvestments and the open remainder of
 * earlier years per person, through the register and the Invoer fields.
 */
#include "annualaccounts/investeringsaftrek.h"

#include "annualaccounts/investeringsregels.h"
#include "annualaccounts/jaarstukdata.h"
#include "calc/fiscal/ondernemersregels.h"
#include "calc/rekenvariabelen.h"
#include "foundation/checkedint.h"
#include "foundation/datums.h"
#include "returndoc/investeringsregister.h"
#include "returndoc/persoonrecords.h"

#include <algorithm>

namespace {

using ib::ChkAdd;
using ib::ChkSub;
using ib::ChkTrunc;

// Row codes in the table of totals. KIA, EIA and MIA hold one deduction each; BVO repeats the
// persons' own lines, which are in Totaal as well.
constexpr int KIA = 101, EIA = 102, MIA = 103, Totaal = 105, BVO = 119;
// Both minimums are held against the full amount of an asset, not against a person's share: an
// asset of 600 shared equally still counts, with 300 for each.
constexpr int MinimumKIA = 450, MinimumMEA = 2500;
// The person's answer that turns the disinvestment threshold off.
constexpr int AntwoordGeenDrempelDesinvestering = 12040;

bool Ja(const ib::TRecordBytes& r, int offset) { return r.Tekst(offset, 1) == QLatin1String("j"); }
// The part index of the totals: 1 for a line marked Caribisch, 0 for the others. Index 2 is their
// sum, filled by TelDelenSamen.
int Deel(const ib::TRecordBytes& r, int offset) { return Ja(r, offset) ? 1 : 0; }

// An element of a triple of the investment record.
int32_t E(const ib::TRecordBytes& r, int offset, int b) { return r.Int32(ir::Element(offset, b)); }
void ZetE(ib::TRecordBytes& r, int offset, int b, int32_t w) { r.ZetInt32(ir::Element(offset, b), w); }

// Gives a reference into the shared table, so an assignment through it changes the totals that all
// later steps read.
int32_t& Cel(int blok, int deel, int code, int kolom) { return Investeringstotalen().Cel(blok, deel, code, kolom); }
void Tel(int blok, int deel, int code, int kolom, int32_t w)
{
    int32_t& c = Cel(blok, deel, code, kolom);
    c = ChkAdd(c, w);
}

// Column 0 takes the full amount and column 4 the share. They stay apart because ZetPercentages
// chooses the percentage by the full amount, while the deduction itself is taken over the share.
void TelInvesteringOp(int blok, int deel, int code, int32_t vol, int32_t aandeel)
{
    Tel(blok, deel, code, 0, vol);
    Tel(blok, deel, code, 4, aandeel);
}

// The same pair for assets taken into use in the financial year: column 1 the full amount, column
// 2 the share.
void TelInGebruikOp(int blok, int deel, int code, int32_t vol, int32_t aandeel)
{
    Tel(blok, deel, code, 1, vol);
    Tel(blok, deel, code, 2, aandeel);
}

// Columns 11, 12 and 13 gather the calculated, the granted and the not granted deduction. For KIA
// the running cells of columns 11 and 12 go through MaximeerKIA after every asset; column 13 does
// not, and adds the difference per asset, at least 0.
void TelAftrekOp(int blok, int deel, int code, int32_t berekend, int32_t toegekend)
{
    Tel(blok, deel, code, 11, berekend);
    Tel(blok, deel, code, 12, toegekend);
    Tel(blok, deel, code, 13, std::max(0, ChkSub(berekend, toegekend)));
    if (code == KIA) {
        MaximeerKIA(Cel(blok, deel, code, 11));
        MaximeerKIA(Cel(blok, deel, code, 12));
    }
}

// Overwrites columns 11 to 13 of Totaal with the sum of the three deductions, so it has to run
// after both second rounds. Part 2 of Totaal is replaced afterwards by TelDelenSamen.
void TotaliseerAftrek()
{
    for (int b = 0; b < 3; ++b)
        for (int d = 0; d < 3; ++d)
            for (int k = 11; k <= 13; ++k)
                Cel(b, d, Totaal, k) = ib::ChkSom({Cel(b, d, KIA, k), Cel(b, d, EIA, k), Cel(b, d, MIA, k)});
}

// A percentage share of an amount, rounded half up.
int32_t NaarAandeel(int32_t bedrag, long double percentage) { return ChkTrunc(bedrag * percentage / 100 + 0.5L); }
// A deduction: the percentage of the base, rounded up.
int32_t Aftrek(int32_t basis, long double percentage) { return ChkTrunc(basis * percentage / 100 + 0.99L); }
// The base after the maximum (0: none).
int32_t NaMaximum(int32_t bedrag, int32_t maximum) { return maximum > 0 ? std::min(bedrag, maximum) : bedrag; }
// The granted part of a deduction of an asset not yet in use.
int32_t NaarBetaald(long double f, int32_t aftrek) { return std::min(aftrek, ChkTrunc(f * aftrek + 0.5L)); }

// The day number that divides the percentages: an asset whose sort key is on or after it gets
// those of 2021, an earlier one those of 2020.
int32_t Referentiedag() { return DatumNaarDagnummer(QStringLiteral("01012021")); }

void EersteRondeInvesteringen(const ib::TRecordBytes& link)
{
    TJaarstukData& d = Jaarstukdata();
    for (int regel = 1; regel <= 100; ++regel) {
        ib::TRecordBytes& r = d.Investering(regel);
        // Results are cleared before anything is recalculated: many fields below are written under
        // a condition, and would otherwise keep the value of an earlier run.
        for (int off : {67, 79, 103, 127, 151, 163, 175, 187, 199, 211, 235, 247, 259, 271, 283})
            for (int b = 0; b < 3; ++b) ZetE(r, off, b, 0);
        for (int off : {ir::MIAPercentage, ir::EIAPercentage})
            for (int b = 0; b < 3; ++b) ZetExtendedVeld(r, ir::ExtendedElement(off, b), 0);
        // The shares must be in place before the counting below, which reads the amount of each
        // block from elements 0 and 1 as well as 2.
        for (int p = 0; p <= 1; ++p) {
            for (int off : {ir::Bedrag, ir::Maximum, ir::Betaald}) ZetE(r, off, p, AandeelBedrag(link, p, E(r, off, 2)));
            ZetExtendedVeld(r, ir::ExtendedElement(ir::Aandeelpercentage, p), AandeelPercentage(link, p));
        }
        const int32_t bedrag = E(r, ir::Bedrag, 2);
        if (bedrag >= MinimumKIA) {
            const int deel = Deel(r, ir::Caribisch);
            if (Ja(r, ir::KIAGeclaimd)) {
                // Each block receives the full amount beside its own share. With shares of 6000
                // and 4000 in an asset of 10000, column 0 grows by 10000 in all three blocks and
                // column 4 by 6000, 4000 and 10000.
                for (int b = 0; b < 3; ++b) TelInvesteringOp(b, deel, KIA, bedrag, E(r, ir::Bedrag, b));
                ZetE(r, ir::KIABasis, 2, bedrag);
                if (DatumInJaarstukBoekjaar(r.Tekst(ir::DatumInGebruik, 8)))
                    for (int b = 0; b < 3; ++b) TelInGebruikOp(b, deel, KIA, bedrag, E(r, ir::Bedrag, b));
            }
            if (bedrag >= MinimumMEA) {
                const QString categorie = r.Tekst(ir::Categorie, 3);
                const int32_t naMaximum = NaMaximum(bedrag, E(r, ir::Maximum, 2));
                // An asset counts for EIA or for MIA by its category, not for both; KIA was
                // handled above and can go together with either.
                if (categorie == QLatin1String("4")) {
                    for (int b = 0; b < 3; ++b) TelInvesteringOp(b, deel, EIA, bedrag, E(r, ir::Bedrag, b));
                    ZetE(r, ir::EIABasis, 2, bedrag);
                    ZetE(r, ir::EIABasisNaMaximum, 2, naMaximum);
                } else if (IsMilieuCategorie(categorie)) {
                    for (int b = 0; b < 3; ++b) TelInvesteringOp(b, deel, MIA, bedrag, E(r, ir::Bedrag, b));
                    ZetE(r, ir::MIABasisNaMaximum, 2, naMaximum);
                }
            }
            // Counted once per asset, whichever deductions apply, so in these columns Totaal is
            // not the sum of KIA, EIA and MIA.
            for (int b = 0; b < 3; ++b) TelInvesteringOp(b, deel, Totaal, bedrag, E(r, ir::Bedrag, b));
            // The capped base is split here, after element 2 has been set above; the second round
            // calculates each person's deduction from these shares.
            for (int p = 0; p <= 1; ++p)
                for (int off : {ir::MIABasisNaMaximum, ir::EIABasisNaMaximum}) ZetE(r, off, p, AandeelBedrag(link, p, E(r, off, 2)));
        }
        // Set for lines below the minimum too, as the whole range is sorted. The second round also
        // reads this key as the day number of the investment.
        ZetSorteersleutel(r, ir::Sorteersleutel, ir::Omschrijving, ir::DatumInvestering, bedrag);
    }
}

// The same preparation for the lines each person holds alone. These records have single values
// instead of triples, and they are counted in the block of that person, not in block 2.
void EersteRondeBVO(TOnderneming& o)
{
    for (int regel = ond::EersteEigenRegel; regel <= ond::LaatsteEigenRegel; ++regel)
        for (int p = 0; p <= 1; ++p) {
            TInvesteringsRegel& r = o.Investering(p, regel);
            for (int off : {51, 55, 59, 63, 71, 75, 79, 83, 91, 95, 99, 107, 111, 115, 119, 123, 135, 143, 196})
                r.ZetInt32(off, 0);
            for (int off : {rr::MIAPercentage, rr::EIAPercentage}) ZetExtendedVeld(r, off, 0);
            const int32_t bedrag = r.Int32(rr::Bedrag);
            if (bedrag >= MinimumKIA) {
                const bool anders = r.Tekst(rr::BVOSoort, 1) == QLatin1String("a");
                const long double aandeel = anders ? LeesExtendedVeld(r, rr::Aandeelpercentage) : 100;
                // With kind "a" every amount is reduced to the entered percentage: 1001 at 50
                // percent is 500.5, rounded to 501. For the other kinds the amount passes
                // unchanged and the percentage is set to 100.
                auto eigen = [anders, aandeel](int32_t w) { return anders ? NaarAandeel(w, aandeel) : w; };
                if (!anders) ZetExtendedVeld(r, rr::Aandeelpercentage, 100);
                r.ZetInt32(rr::BedragAandeel, eigen(bedrag));
                r.ZetInt32(rr::BetaaldAandeel, eigen(r.Int32(rr::Betaald)));
                r.ZetInt32(rr::MaximumAandeel, eigen(r.Int32(rr::Maximum)));
                const int deel = Deel(r, rr::Caribisch);
                const int32_t eigenBedrag = r.Int32(rr::BedragAandeel);
                if (Ja(r, rr::KIAGeclaimd)) {
                    TelInvesteringOp(p, deel, KIA, bedrag, eigenBedrag);
                    if (DatumInJaarstukBoekjaar(r.Tekst(rr::DatumInGebruik, 8))) TelInGebruikOp(p, deel, KIA, bedrag, eigenBedrag);
                    r.ZetInt32(rr::KIABasis, bedrag);
                }
                if (bedrag >= MinimumMEA) {
                    const QString categorie = r.Tekst(rr::Categorie, 3);
                    const int32_t naMaximum = NaMaximum(bedrag, r.Int32(rr::Maximum));
                    if (categorie == QLatin1String("4")) {
                        TelInvesteringOp(p, deel, EIA, bedrag, eigenBedrag);
                        r.ZetInt32(rr::EIABasis, bedrag);
                        r.ZetInt32(rr::EIABasisNaMaximum, naMaximum);
                    } else if (IsMilieuCategorie(categorie)) {
                        TelInvesteringOp(p, deel, MIA, bedrag, eigenBedrag);
                        r.ZetInt32(rr::MIABasis, bedrag);
                        r.ZetInt32(rr::MIABasisNaMaximum, naMaximum);
                    }
                }
                // The share is taken after the maximum: 30000 with a maximum of 20000 and a share
                // of 50 percent gives a base of 10000, not 15000.
                r.ZetInt32(rr::EIABasisAandeel, eigen(r.Int32(rr::EIABasisNaMaximum)));
                r.ZetInt32(rr::MIABasisAandeel, eigen(r.Int32(rr::MIABasisNaMaximum)));
                TelInvesteringOp(p, deel, Totaal, bedrag, eigenBedrag);
                TelInvesteringOp(p, deel, BVO, bedrag, eigenBedrag);
            }
            ZetSorteersleutel(r, rr::Sorteersleutel, rr::Omschrijving, rr::Datum, bedrag);
        }
}

// Needs both first rounds, because column 0 must hold the joint assets and a person's own lines
// together before a percentage can be chosen. Index 0 is the percentage of 2021, index 1 that of
// 2020.
void ZetPercentages()
{
    TInvesteringstotalen& t = Investeringstotalen();
    for (int b = 0; b < 3; ++b)
        for (int d = 0; d <= 1; ++d) {
            // One sum serves both years: assets are not added up separately by the year of
            // investment.
            const int32_t kia = t.Cel(b, d, KIA, 0);
            t.Percentage(b, d, KIA, 0) = KIAPercentage2021(kia);
            t.Percentage(b, d, KIA, 1) = KIAPercentage2020(kia);
            const bool eia = t.Cel(b, d, EIA, 0) != 0;
            t.Percentage(b, d, EIA, 0) = EIAPercentage2021(eia);
            t.Percentage(b, d, EIA, 1) = EIAPercentage2020(eia);
            // Columns 7 and 9 keep the percentage as a whole number of hundredths, so 5.5 becomes
            // 550. The second round copies it to the asset for KIA; the calculation uses the
            // unrounded percentage.
            t.Cel(b, d, KIA, 7) = ChkTrunc(t.Percentage(b, d, KIA, 0) * 100);
            t.Cel(b, d, KIA, 9) = ChkTrunc(t.Percentage(b, d, KIA, 1) * 100);
        }
}

// Calculates and grants the deductions per joint asset, for each person and for the whole
// separately.
void TweedeRondeInvesteringen()
{
    TJaarstukData& d = Jaarstukdata();
    TInvesteringstotalen& t = Investeringstotalen();
    const int32_t referentie = Referentiedag();
    for (int regel = 1; regel <= 100; ++regel) {
        ib::TRecordBytes& r = d.Investering(regel);
        if (E(r, ir::Bedrag, 2) < MinimumKIA) continue;
        const bool inGebruik = DatumInJaarstukBoekjaar(r.Tekst(ir::DatumInGebruik, 8));
        const int deel = Deel(r, ir::Caribisch);
        // Index of the percentage by the date of investment: 0 for 2021, 1 for an earlier date. It
        // relies on the sort key that the first round wrote.
        const int welke = r.Int32(ir::Sorteersleutel) >= referentie ? 0 : 1;
        const QString categorie = r.Tekst(ir::Categorie, 3);
        const QString nummer = r.Tekst(ir::Meldingsnummer, 10);
        for (int b = 0; b < 3; ++b) {
            // Column 5 of Totaal gathers what was paid on assets not yet in use.
            if (!inGebruik) Tel(b, deel, Totaal, 5, E(r, ir::Betaald, b));
            if (Ja(r, ir::KIAGeclaimd)) {
                // Every block is rounded up by itself, so the persons can together exceed the
                // whole: two shares of 50 at 25 percent give 13 each, while the whole of 100 gives
                // 25.
                ZetE(r, ir::KIABerekend, b, Aftrek(E(r, ir::Bedrag, b), t.Percentage(b, deel, KIA, welke)));
                ZetE(r, ir::KIAPercentage, b, t.Cel(b, deel, KIA, welke == 0 ? 7 : 9));
            }
            if (E(r, ir::Bedrag, 2) >= MinimumMEA) {
                if (categorie == QLatin1String("4")) {
                    const long double pct = t.Percentage(b, deel, EIA, welke);
                    ZetExtendedVeld(r, ir::ExtendedElement(ir::EIAPercentage, b), pct);
                    ZetE(r, ir::EIABerekend, b, Aftrek(E(r, ir::EIABasisNaMaximum, b), pct));
                    // An invalid number sets a mark on the line; the calculated deduction stays as
                    // it is.
                    if (MeldingsnummerOngeldig(nummer, QStringLiteral("E"))) ZetE(r, ir::Melding, b, 1);
                } else if (IsMilieuCategorie(categorie)) {
                    // Depends on the category and on whether the block has MIA investments at all;
                    // unlike KIA and EIA, the year of investment is not passed on.
                    const long double pct = MIAPercentage(categorie, t.Cel(b, deel, MIA, 0) != 0);
                    ZetExtendedVeld(r, ir::ExtendedElement(ir::MIAPercentage, b), pct);
                    ZetE(r, ir::MIABerekend, b, Aftrek(E(r, ir::MIABasisNaMaximum, b), pct));
                    if (MeldingsnummerOngeldig(nummer, QStringLiteral("M"))) ZetE(r, ir::Melding, b, 1);
                }
            }
            const int32_t kia = E(r, ir::KIABerekend, b), eia = E(r, ir::EIABerekend, b), mia = E(r, ir::MIABerekend, b);
            const int32_t totaal = ib::ChkSom({eia, kia, mia});
            ZetE(r, ir::TotaalBerekend, b, totaal);
            // An asset not yet in use: the granted deductions together no
            // more than the amount paid, in proportion.
            const bool naarBetaald = !inGebruik && totaal > 0;
            // Example: KIA 280 and EIA 455 make 735, with 300 paid. The factor is 0.408, which
            // grants 114 and 186, together 300, and leaves 435 not granted. When more was paid
            // than the total, NaarBetaald keeps each deduction at its calculated amount. The test
            // on the total also prevents a division by zero.
            const long double f = naarBetaald ? static_cast<long double>(E(r, ir::Betaald, b)) / totaal : 1;
            ZetE(r, ir::KIAToegekend, b, naarBetaald ? NaarBetaald(f, kia) : kia);
            ZetE(r, ir::EIAToegekend, b, naarBetaald ? NaarBetaald(f, eia) : eia);
            ZetE(r, ir::MIAToegekend, b, naarBetaald ? NaarBetaald(f, mia) : mia);
            TelAftrekOp(b, deel, KIA, kia, E(r, ir::KIAToegekend, b));
            TelAftrekOp(b, deel, EIA, eia, E(r, ir::EIAToegekend, b));
            TelAftrekOp(b, deel, MIA, mia, E(r, ir::MIAToegekend, b));
            const int32_t toegekend = ib::ChkSom({E(r, ir::KIAToegekend, b), E(r, ir::EIAToegekend, b), E(r, ir::MIAToegekend, b)});
            ZetE(r, ir::TotaalToegekend, b, toegekend);
            ZetE(r, ir::NietToegekend, b, std::max(0, ChkSub(totaal, toegekend)));
        }
    }
}

// The second round for the persons' own lines. The percentages come from the person's block, which
// counts joint assets too; the bases are the shares set by EersteRondeBVO.
void TweedeRondeBVO(TOnderneming& o)
{
    TInvesteringstotalen& t = Investeringstotalen();
    const int32_t referentie = Referentiedag();
    const int eigenaar = o.Eigenaar();
    for (int regel = ond::EersteEigenRegel; regel <= ond::LaatsteEigenRegel; ++regel)
        for (int p = 0; p <= 1; ++p) {
            // Owner 2 stands for both persons; with 0 or 1 the lines of the other person are
            // passed over.
            if (eigenaar != 2 && eigenaar != p) continue;
            TInvesteringsRegel& r = o.Investering(p, regel);
            if (r.Int32(rr::Bedrag) < MinimumKIA) continue;
            const bool inGebruik = DatumInJaarstukBoekjaar(r.Tekst(rr::DatumInGebruik, 8));
            const int deel = Deel(r, rr::Caribisch);
            const int welke = r.Int32(rr::Sorteersleutel) >= referentie ? 0 : 1;
            if (!inGebruik) Tel(p, deel, Totaal, 5, r.Int32(rr::BetaaldAandeel));
            if (Ja(r, rr::KIAGeclaimd)) {
                r.ZetInt32(rr::KIAPercentage, t.Cel(p, deel, KIA, welke == 0 ? 7 : 9));
                r.ZetInt32(rr::KIABerekend, Aftrek(r.Int32(rr::BedragAandeel), t.Percentage(p, deel, KIA, welke)));
            }
            if (r.Int32(rr::Bedrag) >= MinimumMEA) {
                const QString categorie = r.Tekst(rr::Categorie, 3);
                const QString nummer = r.Tekst(rr::Meldingsnummer, 10);
                if (categorie == QLatin1String("4")) {
                    const long double pct = t.Percentage(p, deel, EIA, welke);
                    ZetExtendedVeld(r, rr::EIAPercentage, pct);
                    r.ZetInt32(rr::EIABerekend, Aftrek(r.Int32(rr::EIABasisAandeel), pct));
                    if (MeldingsnummerOngeldig(nummer, QStringLiteral("E"))) r.ZetInt32(rr::Melding, 1);
                } else if (IsMilieuCategorie(categorie)) {
                    const long double pct = MIAPercentage(categorie, t.Cel(p, deel, MIA, 0) != 0);
                    ZetExtendedVeld(r, rr::MIAPercentage, pct);
                    r.ZetInt32(rr::MIABerekend, Aftrek(r.Int32(rr::MIABasisAandeel), pct));
                    if (MeldingsnummerOngeldig(nummer, QStringLiteral("M"))) r.ZetInt32(rr::Melding, 1);
                }
            }
            const int32_t kia = r.Int32(rr::KIABerekend), eia = r.Int32(rr::EIABerekend), mia = r.Int32(rr::MIABerekend);
            const int32_t totaal = ib::ChkSom({eia, kia, mia});
            r.ZetInt32(rr::TotaalBerekend, totaal);
            const bool naarBetaald = !inGebruik && totaal > 0;
            // The paid share is compared here, not the full payment, because the deductions were
            // calculated over the share as well.
            const long double f = naarBetaald ? static_cast<long double>(r.Int32(rr::BetaaldAandeel)) / totaal : 1;
            r.ZetInt32(rr::KIAToegekend, naarBetaald ? NaarBetaald(f, kia) : kia);
            r.ZetInt32(rr::EIAToegekend, naarBetaald ? NaarBetaald(f, eia) : eia);
            r.ZetInt32(rr::MIAToegekend, naarBetaald ? NaarBetaald(f, mia) : mia);
            TelAftrekOp(p, deel, KIA, kia, r.Int32(rr::KIAToegekend));
            TelAftrekOp(p, deel, EIA, eia, r.Int32(rr::EIAToegekend));
            TelAftrekOp(p, deel, MIA, mia, r.Int32(rr::MIAToegekend));
            const int32_t toegekend =
                ib::ChkSom({r.Int32(rr::KIAToegekend), r.Int32(rr::EIAToegekend), r.Int32(rr::MIAToegekend)});
            r.ZetInt32(rr::TotaalToegekend, toegekend);
            r.ZetInt32(rr::NietToegekend, std::max(0, ChkSub(totaal, toegekend)));
        }
}

void VoorgaandeJarenOnderneming(const ib::TRecordBytes& link)
{
    TJaarstukData& d = Jaarstukdata();
    for (int regel = 301; regel <= jsd::LaatsteInvestering; ++regel) {
        ib::TRecordBytes& r = d.Investering(regel);
        const bool inGebruik = BerekenVoorgaandJaarRegelOnderneming(r);
        const int deel = Deel(r, ir::Caribisch);
        for (int p = 0; p <= 1; ++p) {
            for (int off : {ir::Betaald, ir::NietToegekend, ir::TotaalToegekend, ir::TotaalBerekend})
                ZetE(r, off, p, AandeelBedrag(link, p, E(r, off, 2)));
            // Derived from the split amounts instead of being split itself, so that a person's
            // figures agree: 500 calculated, 200 granted and 100 not granted leave 200 deducted
            // earlier.
            ZetE(r, ir::EerderAfgetrokken, p,
                 std::max(0, ChkSub(ChkSub(E(r, ir::TotaalBerekend, p), E(r, ir::TotaalToegekend, p)),
                                    E(r, ir::NietToegekend, p))));
            ZetExtendedVeld(r, ir::ExtendedElement(ir::Aandeelpercentage, p), AandeelPercentage(link, p));
            if (!inGebruik) Tel(p, deel, Totaal, 6, E(r, ir::Betaald, p));
            // Columns 14 to 17 keep the earlier years apart from the deductions of this year in
            // columns 11 to 13.
            Tel(p, deel, Totaal, 14, E(r, ir::TotaalBerekend, p));
            Tel(p, deel, Totaal, 15, E(r, ir::EerderAfgetrokken, p));
            Tel(p, deel, Totaal, 16, E(r, ir::TotaalToegekend, p));
            Tel(p, deel, Totaal, 17, E(r, ir::NietToegekend, p));
        }
    }
}

// Fills part 2 of Totaal as the sum of parts 0 and 1. It must come last, since it copies columns
// that TotaliseerAftrek and VoorgaandeJarenOnderneming fill. Columns 7 to 10 are left out; 7 and 9
// carry percentages, which cannot be added.
void TelDelenSamen()
{
    for (int b = 0; b < 3; ++b) {
        for (int k : {0, 1, 2, 3, 4, 5, 6, 11, 12, 13, 14, 15, 16, 17})
            Cel(b, 2, Totaal, k) = ChkAdd(Cel(b, 0, Totaal, k), Cel(b, 1, Totaal, k));
        Cel(b, 2, BVO, 0) = ChkAdd(Cel(b, 0, BVO, 0), Cel(b, 1, BVO, 0));
    }
}

// The year of a disinvestment: the whole number of the text, or of its
// leading digits; nothing when neither is a number.
bool LeesJaar(const QString& tekst, int32_t& jaar)
{
    // "2019" is read whole and "2019/3" gives 2019 by its leading digits. A negative number also
    // counts as read; the caller refuses it.
    bool getal = false;
    jaar = tekst.toInt(&getal);
    if (getal) return true;
    int n = 0;
    while (n < tekst.size() && tekst.at(n).isDigit()) ++n;
    jaar = tekst.left(n).toInt(&getal);
    return getal;
}

}  // namespace

// The order matters. The totals are wiped first because counting adds to them, sorting follows the
// round that writes the keys, and the percentages wait for both first rounds. The second rounds
// need those percentages, and the summing steps need everything before them.
void BerekenInvesteringsaftrek(TOnderneming& onderneming)
{
    WisInvesteringstotalen();
    EersteRondeInvesteringen(onderneming.Link);
    SorteerInvesteringen(1, 100);
    EersteRondeBVO(onderneming);
    SorteerBVORegels(onderneming);
    ZetPercentages();
    TweedeRondeInvesteringen();
    TweedeRondeBVO(onderneming);
    VoorgaandeJarenOnderneming(onderneming.Link);
    TotaliseerAftrek();
    TelDelenSamen();
}

void BerekenDesinvesteringen(int a)
{
    Invoer(a, 6238) = 0;
    Invoer(a, 6239) = 0;
    TInvesteringsregister& reg = Investeringsregister();
    QString& melding = reg.Melding[static_cast<std::size_t>(ib::ChkIndex(a, 0, 1))];
    melding.clear();
    for (int regel = 201; regel <= 250; ++regel) {
        TInvesteringsRegel& r = reg.Regel(a, regel);
        r.ZetInt32(rr::Sorteersleutel, 0);
        r.ZetInt32(rr::TotaalToegekend, 0);
        int32_t jaar = 0;
        const bool gelezen = LeesJaar(r.Tekst(rr::Datum, 8), jaar) && jaar >= 0;
        // Accepted are 0 to 99, completed below, and 1900 to 2100. Any other entry is wiped from
        // the line and gets the key for a missing date.
        if (!gelezen || (jaar >= 100 && (jaar < 1900 || jaar > 2100))) {
            // A year that was entered and is rejected is worth a word.
            if (!r.Tekst(rr::Datum, 8).trimmed().isEmpty()) melding = QStringLiteral("Jaar investering niet correct");
            r.ZetInt32(rr::Sorteersleutel, SleutelZonderDatum);
            r.ZetTekst(rr::Datum, 8, QString());
        } else {
            if (jaar < 100) {
                // Two digits above 50 belong to the previous century: 51 becomes 1951, 50 becomes
                // 2050. The full year is written back to the record.
                jaar += jaar > 50 ? 1900 : 2000;
                r.ZetTekst(rr::Datum, 8, QString::number(jaar));
            }
            r.ZetInt32(rr::Sorteersleutel, jaar);
        }
        const int32_t sleutel = r.Int32(rr::Sorteersleutel);
        // A described line without a usable year gets a key above any accepted year.
        if ((sleutel == 0 || sleutel == SleutelZonderDatum) && !r.Tekst(rr::Omschrijving, 21).isEmpty())
            r.ZetInt32(rr::Sorteersleutel, 100000);
        // The price counts for the threshold even when the year of the line was refused.
        Invoer(a, 6239) = ChkAdd(Invoer(a, 6239), r.Int32(rr::Overdrachtsprijs));
    }
    const int32_t overdracht = Invoer(a, 6239);
    // Below the threshold the work ends here, with field 6238 and the granted amounts at the zero
    // set above, unless the person's answer turns the threshold off. A message about a year takes
    // precedence over the one about the threshold.
    if (overdracht > 0 && !BovenKIADrempel(overdracht) &&
        PersoonAntwoord(a, AntwoordGeenDrempelDesinvestering) != QLatin1String("j")) {
        if (melding.isEmpty()) melding = QStringLiteral("Desinvesteringen onder drempel");
        return;
    }
    SorteerRegisterregels(a, 201, 250);
    for (int regel = 201; regel <= 250; ++regel) {
        TInvesteringsRegel& r = reg.Regel(a, regel);
        ZetExtendedVeld(r, rr::EIAPercentage, 0);
        // The addition is taken over the lower of the original amount and the transfer price, at
        // the percentage kept in the MIA field. With 5000, 3000 and 28 percent it is 840. The 0.01
        // keeps a product just under a whole euro from being cut down one too far.
        const int32_t basis = std::min(r.Int32(rr::Bedrag), r.Int32(rr::Overdrachtsprijs));
        int32_t bijtelling = ChkTrunc(basis * LeesExtendedVeld(r, rr::MIAPercentage) / 100 + 0.01L);
        // An amount above 0 in this field caps the addition: with 500 there, 840 becomes 500. Zero
        // means no cap.
        if (r.Int32(rr::KIABerekend) > 0) bijtelling = std::min(bijtelling, r.Int32(rr::KIABerekend));
        r.ZetInt32(rr::TotaalToegekend, bijtelling);
        Invoer(a, 6238) = ChkAdd(Invoer(a, 6238), bijtelling);
    }
}

void BerekenVoorgaandeJaren(int a)
{
    for (int n = 6231; n <= 6236; ++n) Invoer(a, n) = 0;
    TInvesteringsregister& reg = Investeringsregister();
    auto tel = [a](int n, int32_t w) { Invoer(a, n) = ChkAdd(Invoer(a, n), w); };
    for (int regel = 251; regel <= 300; ++regel) {
        TInvesteringsRegel& r = reg.Regel(a, regel);
        // A line without description and amounts is skipped; its key lies above the line numbers
        // that the filled lines get as key.
        if (r.Tekst(rr::Omschrijving, 21).isEmpty() && ChkAdd(r.Int32(67), r.Int32(rr::TotaalToegekend)) == 0) {
            r.ZetInt32(rr::Sorteersleutel, 10000);
            continue;
        }
        r.ZetInt32(rr::Sorteersleutel, regel);
        const int32_t rest = ChkSub(r.Int32(rr::TotaalBerekend), r.Int32(67));
        const int32_t open = std::max(0, rest);
        // Any date of use counts here, whatever its year. With 1000 calculated and 400 to
        // subtract, 600 is open: in use, all 600 is granted; not in use with 250 paid, 250 is
        // granted and 350 remains.
        if (!r.Tekst(rr::DatumInGebruik, 8).isEmpty()) {
            r.ZetInt32(rr::NietToegekend, 0);
            r.ZetInt32(rr::TotaalToegekend, open);
        } else {
            r.ZetInt32(rr::TotaalToegekend, std::min(r.Int32(rr::Betaald), open));
            tel(6236, r.Int32(rr::Betaald));
            r.ZetInt32(rr::NietToegekend, std::max(0, ChkSub(rest, r.Int32(rr::TotaalToegekend))));
        }
        tel(Ja(r, rr::Caribisch) ? 6233 : 6232, r.Int32(rr::TotaalToegekend));
        tel(6231, open);
        tel(6235, r.Int32(rr::NietToegekend));
    }
    // Field 6234 is the sum of what was granted for the lines with and without the Caribisch mark.
    Invoer(a, 6234) = ChkAdd(Invoer(a, 6232), Invoer(a, 6233));
    SorteerRegisterregels(a, 251, 300);
}

// The first step covers the whole business, including both persons' shares; the other two touch
// the register of the given person.
void BerekenInvesteringsaftrekVoorPersoon(TOnderneming& onderneming, int persoon)
{
    BerekenInvesteringsaftrek(onderneming);
    BerekenDesinvesteringen(persoon);
    BerekenVoorgaandeJaren(persoon);
}

// One replaceable calculation for the whole program, created at the first call and handed out by
// reference so that it can be assigned.
TInvesteringsaftrekBerekening& InvesteringsaftrekBerekening()
{
    static TInvesteringsaftrekBerekening berekening;
    return berekening;
}

// Runs the calculation that was installed; without one nothing happens and the figures stay as
// they were.
void BerekenInvesteringsaftrekPersoon(TOnderneming& onderneming, int persoon)
{
    if (InvesteringsaftrekBerekening()) InvesteringsaftrekBerekening()(onderneming, persoon);
}

// Settles element 2 of one earlier-year line; the caller splits the result. In use, the whole open
// amount is granted; otherwise at most the amount paid, and the rest stays not granted. A negative
// open amount counts as 0. The result tells whether the asset is in use, so the caller can count
// payments on the others.
bool BerekenVoorgaandJaarRegelOnderneming(ib::TRecordBytes& r)
{
    const bool inGebruik = DatumInJaarstukBoekjaar(r.Tekst(ir::DatumInGebruik, 8));
    const int32_t open = ChkSub(E(r, ir::TotaalBerekend, 2), E(r, ir::EerderAfgetrokken, 2));
    if (inGebruik) {
        ZetE(r, ir::NietToegekend, 2, 0);
        ZetE(r, ir::TotaalToegekend, 2, std::max(0, open));
    } else {
        ZetE(r, ir::TotaalToegekend, 2, std::min(E(r, ir::Betaald, 2), std::max(open, 0)));
        ZetE(r, ir::NietToegekend, 2, std::max(ChkSub(open, E(r, ir::TotaalToegekend, 2)), 0));
    }
    return inGebruik;
}

void BerekenVoorgaandJaarRegelPersoon(TInvesteringsRegel& r)
{
    // Taken into use before 2022: the year part of the date is a number not above 2021.
    bool getal = false;
    // The year follows the first four characters: "15032020" gives 2020. An empty or shorter date
    // gives no number, and the asset then counts as not yet in use.
    const int jaar = r.Tekst(rr::DatumInGebruik, 8).mid(4).toInt(&getal);
    // In this record the amount to subtract is read from the field for the transfer price.
    const int32_t open = ChkSub(r.Int32(rr::TotaalBerekend), r.Int32(rr::Overdrachtsprijs));
    if (getal && jaar <= 2021) {
        r.ZetInt32(rr::NietToegekend, 0);
        r.ZetInt32(rr::TotaalToegekend, std::max(0, open));
    } else {
        r.ZetInt32(rr::TotaalToegekend, std::min(r.Int32(rr::Betaald), std::max(open, 0)));
        r.ZetInt32(rr::NietToegekend, std::max(ChkSub(open, r.Int32(rr::TotaalToegekend)), 0));
    }
}

// Kind "a" keeps the percentage that was entered; every other kind is set to 100, the same rule
// that EersteRondeBVO applies.
void ZetBVOAandeel(TInvesteringsRegel& r)
{
    if (r.Tekst(rr::BVOSoort, 1) != QLatin1String("a")) ZetExtendedVeld(r, rr::Aandeelpercentage, 100);
}
