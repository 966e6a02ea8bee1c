/*
 * Works out one person's profit figures from numbered input figures, code totals and yes/no
 * answers, and books the results as numbered items. BerekenWinstPersoon leads: it settles the
 * days, subtotals and input totals, builds the profit in 6452, has the reserve movements worked
 * out, adds them to reach 6266 and then applies the deductions and the exemption. These functions
 * pass no results to each other but read and write the same stored figures, so their call order is
 * part of the calculation. Beside this chain stand separate steps for the ten-times-average levy,
 * the annuity items, the wage items and the relation rows.
 */
#include "calc/steps/winstpersoon.h"

#include "calc/aangiftetabellen.h"
#include "calc/fiscal/aftrekregels.h"
#include "calc/fiscal/belastingregels.h"
#include "calc/fiscal/fiscaleparameters.h"
#include "calc/fiscal/ondernemersregels.h"
#include "calc/leningenenaandelen.h"
#include "calc/rekenstappen.h"
#include "calc/rekenvariabelen.h"
#include "calc/rijgeheugen.h"
#include "calc/steps/kaarttotalenboeken.h"
#include "calc/steps/rekenvragen.h"
#include "foundation/checkedint.h"
#include "foundation/getallen.h"
#include "returndoc/doostabel.h"
#include "returndoc/investeringsregister.h"
#include "returndoc/persoonrecords.h"
#include "returndoc/persoonveldnamen.h"

#include <QStringBuilder>
#include <algorithm>

using ib::ChkAdd;
using ib::ChkMul;
using ib::ChkSom;
using ib::ChkSub;
using ib::ChkTrunc;

namespace {

QString Ja() { return QStringLiteral("j"); }
// PA and ZetPA add 12000 to the number, whereas Antw below takes the full answer number. The k
// constants are full numbers, so they go to Antw or PersoonAntwoord and not to PA.
TAntwoordWaarde PA(int p, int n) { return PersoonAntwoordWaarde(p, 12000 + n); }
void ZetPA(int p, int n, const QString& t) { ZetPersoonAntwoord(p, 12000 + n, t); }

// The 56th value of the foreign-income row: the foreign wage of a candidate.
constexpr int kBuitenlandsLoonOffset = 55 * 4;
constexpr int kUrenKrit = pantw::JN_urenKrit;
constexpr int kStartAf = pantw::JN_starter;
constexpr int kSO = pantw::JN_SO;
constexpr int kWelFOR = pantw::JN_WEL_for;
constexpr int kOndGestaakt = pantw::JN_OndGestaaktFOR;
constexpr int kStakingsaftrek = pantw::JN_StakingsAfN;
constexpr int kTweedeJaarGeenUren = pantw::JN_urenKritVorigJaar;

// Returns a reference into the stored totals, so an assignment to CT(...) changes what later steps
// read. The first index of Codetotaal is a person here, but a card-kind index where KwalArray or
// NLArray supplies it.
int32_t& CT(int p, int code) { return Codetotaal(p, code); }
// The code-total arrays of the person's cards for qualifying ("B"/"F") and of
// the Dutch period of an M-form filer ("C"/"G").
int KwalArray(int p) { return KaartSoortIndex(p == 0 ? 'B' : 'F'); }
int NLArray(int p) { return KaartSoortIndex(p == 0 ? 'C' : 'G'); }
int32_t& IN(int p, int n) { return Invoer(p, n); }
int32_t& I(int p, int n) { return Item(0, p, n); }
int32_t AOW(int p) { return RekenToestand().AOWCode[p]; }
bool Antw(int p, int nummer) { return PersoonAntwoordWaarde(p, nummer) == Ja(); }

// Kept outside the numbered figures, one text per person; the hook registered at the end of the
// file empties them.
struct TWinstTeksten {
    QString Winst[2];
    QString Tienmaal[2];
};
TWinstTeksten& Teksten()
{
    static TWinstTeksten t;
    return t;
}

}  // namespace

// The rows are kept in the loss-table layout of their side table: year,
// amount, amount used (the set-off column) and the rest.
TNietBenutteAftrekRij NietBenutteAftrek(int p, int rij)
{
    ib::ChkIndex(rij, 0, NietBenutteAftrekRijen - 1);
    const ib::TRecordBytes& t = AangifteTabellen().NietGerZA;
    // The values follow the field order of the struct (amount, used, rest, year), so reordering
    // the fields there would silently swap columns here.
    return {TAangifteTabellen::VerliesWaarde(t, p, rij, at::VerliesKolomBedrag),
            TAangifteTabellen::VerliesWaarde(t, p, rij, at::VerliesKolomVerrekend),
            TAangifteTabellen::VerliesWaarde(t, p, rij, at::VerliesKolomRestant),
            TAangifteTabellen::VerliesWaarde(t, p, rij, at::VerliesKolomJaar)};
}

// Writes all four columns. A caller that wants to change one field therefore reads the row first,
// as the year loop in BerekenOndernemersaftrek does.
void ZetNietBenutteAftrek(int p, int rij, const TNietBenutteAftrekRij& w)
{
    ib::ChkIndex(rij, 0, NietBenutteAftrekRijen - 1);
    ib::TRecordBytes& t = AangifteTabellen().NietGerZA;
    TAangifteTabellen::ZetVerliesWaarde(t, p, rij, at::VerliesKolomBedrag, w.Bedrag);
    TAangifteTabellen::ZetVerliesWaarde(t, p, rij, at::VerliesKolomVerrekend, w.Benut);
    TAangifteTabellen::ZetVerliesWaarde(t, p, rij, at::VerliesKolomRestant, w.Rest);
    TAangifteTabellen::ZetVerliesWaarde(t, p, rij, at::VerliesKolomJaar, w.Jaar);
}

QString WinstToelichting(int p) { return Teksten().Winst[ib::ChkIndex(p, 0, 1)]; }
QString TienmaalGemiddeldeToelichting(int p) { return Teksten().Tienmaal[ib::ChkIndex(p, 0, 1)]; }

// ---------------------------------------------------------------------------
void BepaalWinstDagen(int p)
{
    constexpr int32_t D = 365;
    IN(p, 6112) = std::min(CT(p, 1027), D);
    IN(p, 6113) = 0;
    IN(p, 6114) = 0;
    // Scales the 1028 total up to a full year; with zero days the factor is 1, which avoids a
    // division by zero. With 200 days and a total of 300 the factor is 1.825, and 547.5 is cut to
    // 547, above the limit of 500. The added 0.01 keeps a whole result that comes out a fraction
    // too low from losing a unit.
    const long double x = IN(p, 6112) != 0 ? static_cast<long double>(D) / IN(p, 6112) : 1.0L;
    IN(p, 6110) = ChkTrunc(CT(p, 1028) * x + 0.01L);
    if (CT(p, 1029) > 0 || IN(p, 6110) > 500) {
        IN(p, 6113) = 1;
        IN(p, 6114) = CT(p, 1026);
    }
    // 6114 is still 0 when the test above fails, so the 1026 total counts only after a positive
    // 1029 total or a scaled figure above 500.
    IN(p, 6111) = std::max(0, ChkAdd(IN(p, 6114), CT(p, 1021)));
    const bool auto19 = ChkSom({std::max(0, CT(p, 1021)), CT(p, 1027), CT(p, 1026)}) > 0;
    // Answers 19 and 18 are derived and overwritten on each run: 19 follows from the totals, 18 is
    // "j" when 19 or the entered answer 17 is "j". 19 has to be set first, because 18 reads it
    // back.
    ZetPA(p, 19, auto19 ? Ja() : QString());
    ZetPA(p, 18, PA(p, 19) == Ja() || PA(p, 17) == Ja() ? Ja() : QString());
    CT(p, 1202) = PA(p, 17).isEmpty() ? 0 : 1;
}

void BerekenInvoerTotalen(int p)
{
    IN(p, 6209) = IN(p, 6203);
    IN(p, 6220) = ChkAdd(IN(p, 6209), IN(p, 6234));
    IN(p, 6218) = ChkSom({IN(p, 6223), IN(p, 6206), IN(p, 6236)});
    IN(p, 6237) = ChkSom({IN(p, 6230), IN(p, 6207), IN(p, 6235)});
    IN(p, 6247) = ChkSom({IN(p, 6225), IN(p, 6226), IN(p, 6229), IN(p, 6220)});
    // An empty answer 71 becomes "j", which makes the figures below follow their sources. With
    // another answer 6250, 6251, 6219 and 6252 keep the values they already hold, and the totals
    // after the block are built on those.
    if (PA(p, 71).isEmpty()) ZetPA(p, 71, Ja());
    if (PA(p, 71) == Ja()) {
        IN(p, 6250) = IN(p, 6225);
        IN(p, 6251) = IN(p, 6226);
        IN(p, 6219) = IN(p, 6220);
        IN(p, 6252) = IN(p, 6238);
    }
    IN(p, 6249) = ChkSom({IN(p, 6250), IN(p, 6251), IN(p, 6229), IN(p, 6219)});
    IN(p, 6253) = ChkSub(IN(p, 6249), IN(p, 6252));
    // Answer 104 is filled in only while it is empty, so a choice made earlier survives a
    // recalculation.
    if (ChkAdd(IN(p, 6249), IN(p, 6252)) != 0 && PA(p, 104).isEmpty()) ZetPA(p, 104, Ja());
    CT(p, 1199) = IN(p, 6253);
    I(p, 19) = IN(p, 6249);
    I(p, 18) = IN(p, 6252);
    I(p, 15) = IN(p, 6253);
}

void BerekenWinstSubtotalen(int p)
{
    IN(p, 6447) = IN(p, 6438);
    IN(p, 6441) = ChkAdd(IN(p, 6440), IN(p, 6447));
    IN(p, 6446) = 0;
    IN(p, 6445) = ChkSub(ChkAdd(IN(p, 6442), IN(p, 6443)), IN(p, 6444));
    // 6418 holds the combined result when it is negative and otherwise 0. With 6441 = -5000 and
    // 6445 = 2000 it becomes -3000 and 6446 becomes 3000. With 6441 = 1000 and 6445 = -2000 it is
    // -1000, but 6446 stays 0 because 6441 itself is not negative.
    IN(p, 6418) = std::min(0, ChkAdd(IN(p, 6441), IN(p, 6445)));
    if (IN(p, 6441) < 0) IN(p, 6446) = std::max(0, ib::ChkNeg(IN(p, 6418)));
    // Clamped in the store itself, before 6450 and 6448 use it; BerekenWinstPersoon also relies on
    // the clamped value for 6449.
    IN(p, 6439) = std::max(0, IN(p, 6439));
    IN(p, 6450) = ChkAdd(ChkSub(CT(p, 1037), IN(p, 6439)), IN(p, 6446));
    IN(p, 6448) = ChkSub(IN(p, 6446), IN(p, 6439));
    CT(p, 1243) = ChkAdd(IN(p, 6445), IN(p, 6441));
}

void BerekenWinstUitOnderneming(int p)
{
    // Most of these get a value only inside the conditions below. Without the reset a person who
    // no longer meets them would keep the amounts of an earlier run.
    for (int n : {6085, 6066, 6303, 6304, 6305, 6149, 6122}) IN(p, n) = 0;
    IN(p, 6596) = ChkSom({IN(p, 6581), IN(p, 6586), IN(p, 6591)});
    // The limit at zero applies to the sum of the three parts, so a negative part can still offset
    // the others. 6596 has no such limit, which means 6600 can be negative.
    IN(p, 6597) = std::max(0, ChkSom({IN(p, 6582), IN(p, 6587), IN(p, 6592)}));
    IN(p, 6598) = std::max(0, ChkSom({IN(p, 6583), IN(p, 6588), IN(p, 6593)}));
    IN(p, 6600) = ChkSub(IN(p, 6596), IN(p, 6597));

    // Old-age reserve allocation.
    const bool welFOR = Antw(p, kWelFOR);
    if (Antw(p, kUrenKrit) && AOW(p) <= 64) {
        IN(p, 6303) = std::max(
            0, ChkSub(ChkAdd(ChkSub(ChkSub(IN(p, 6452), IN(p, 6274)), IN(p, 6450)), IN(p, 6306)), IN(p, 6307)));
        IN(p, 6304) = ChkAdd(ChkSub(IN(p, 6303), IN(p, 6019)), IN(p, 6065));
        IN(p, 6305) = BerekenDotatieFOR(IN(p, 6304));
        IN(p, 6066) = std::max(0, ChkAdd(ChkSub(IN(p, 6600), IN(p, 6598)), IN(p, 6601)));
        if (welFOR) {
            // The wanted allocation e is capped by the room in 6066, and the part cut off goes to
            // 6149. With e = 8000 and room for 5000, 6085 becomes 5000 and 6149 becomes 3000. The
            // figures above are worked out even when the person does not want an allocation.
            const int32_t e = std::max(0, ChkAdd(ChkSub(IN(p, 6305), IN(p, 6065)), IN(p, 6067)));
            IN(p, 6085) = std::min(IN(p, 6066), e);
            IN(p, 6149) = ChkSub(e, IN(p, 6085));
        }
    }
    // 6085 is filled only when welFOR holds, so without it this total is 0.
    CT(p, 1197) = welFOR ? 1 : IN(p, 6085);

    // Annuity premiums paid out of the reserve.
    IN(p, 6071) = ChkAdd(IN(p, 6598), IN(p, 6085));
    const TRekenToestand& t = RekenToestand();
    int32_t lijfrente = 0;
    if (t.KwalificatieKandidaat[p]) {
        // The cards for qualifying ("B"/"F") count when the person qualifies,
        // the Dutch-period cards ("C"/"G") of an M-form filer always.
        if (t.Kwalificerend[p]) lijfrente = ChkAdd(Codetotaal(KwalArray(p), 1184), Codetotaal(KwalArray(p), 1185));
        if (t.IsMBiljet[p])
            lijfrente = ChkAdd(lijfrente, ChkAdd(Codetotaal(NLArray(p), 1184), Codetotaal(NLArray(p), 1185)));
    } else {
        // Someone who is no candidate uses his own code totals. A candidate who neither qualifies
        // nor files an M-form falls through the branch above with 0.
        lijfrente = ChkAdd(CT(p, 1184), CT(p, 1185));
    }
    IN(p, 6073) = lijfrente;
    // 6073 still holds the full premiums here, so the excess must be taken before the next line
    // caps it. Premiums of 7000 against 5000 in 6071 give 6122 = 2000 and 6073 = 5000.
    IN(p, 6122) = std::max(0, ChkSub(IN(p, 6073), IN(p, 6071)));
    IN(p, 6073) = std::min(IN(p, 6073), IN(p, 6071));

    // Compulsory release of the reserve.
    const int32_t e = std::max(0, ChkSub(IN(p, 6071), IN(p, 6073)));
    IN(p, 6308) = std::min(e, IN(p, 6309));
    IN(p, 6169) = std::max(0, ChkSub(e, IN(p, 6308)));
    IN(p, 6199) = std::max(0, ChkSub(IN(p, 6169), IN(p, 6600)));
    // A negative 6600 would push the excess above what is left: 6169 = 4000 and 6600 = -1000 give
    // 5000, which is brought back to 4000.
    IN(p, 6199) = std::max(0, std::min(IN(p, 6199), IN(p, 6169)));
    IN(p, 6310) = 0;
    const bool gestaakt = Antw(p, kOndGestaakt);
    // The excess is released when the age code is above 64, when the enterprise has stopped, or
    // when neither of the two hours answers is "j". Otherwise 6199 keeps the amount but nothing is
    // released.
    if (AOW(p) > 64 || gestaakt || (!Antw(p, kTweedeJaarGeenUren) && !Antw(p, kUrenKrit))) IN(p, 6310) = IN(p, 6199);
    // Kept apart because BerekenOndernemersaftrek adds this release on stopping to 6273, the start
    // of the base for the stopping deduction.
    IN(p, 6311) = gestaakt ? IN(p, 6310) : 0;

    IN(p, 6087) = ChkAdd(IN(p, 6073), IN(p, 6310));
    CT(p, 1198) = ChkAdd(IN(p, 6087), IN(p, 6598));
    IN(p, 6082) = ChkSub(ChkSub(IN(p, 6071), IN(p, 6087)), IN(p, 6308));
}

void BerekenOndernemersaftrek(int p)
{
    for (int r = 0; r < NietBenutteAftrekRijen; ++r) {
        TNietBenutteAftrekRij rij = NietBenutteAftrek(p, r);
        // The years are fixed by position, 2012 for row 0 up to 2020 for row 8. The set-off below
        // depends on that order to use the oldest year first.
        rij.Jaar = 2012 + r;
        ZetNietBenutteAftrek(p, r, rij);
    }
    // The 1037 total is left out of the base for the deductions and the exemption;
    // BerekenWinstPersoon adds it back afterwards in 6267.
    IN(p, 6056) = ChkSub(IN(p, 6266), CT(p, 1037));
    IN(p, 6057) = std::max(0, ChkSub(ChkSub(IN(p, 6266), IN(p, 6395)), CT(p, 1037)));
    IN(p, 6394) = std::max(0, ChkSub(IN(p, 6057), IN(p, 6054)));
    IN(p, 6272) = ChkAdd(IN(p, 6273), IN(p, 6311));
    IN(p, 6395) = std::max(0, ChkAdd(IN(p, 6272), CT(p, 1427)));
    // Several of these are set only under a condition further down, while 6269 adds them up
    // regardless, so old values must go first.
    for (int n : {6059, 6064, 6062, 6063, 6060, 6268, 6606, 6061, 6093, 6121}) IN(p, n) = 0;
    CT(p, 1196) = 0;

    const bool urenKrit = Antw(p, kUrenKrit);
    if (urenKrit) {
        CT(p, 1196) = 1;
        IN(p, 6059) = Zelfstandigenaftrek(AOW(p) < 65);
        IN(p, 6060) = Startersaftrek(IN(p, 6059), PersoonAntwoord(p, kStartAf), AOW(p) < 65);
        // The part of the deduction that exceeds the profit is not realised this year, unless a
        // starter's deduction is given. With 6059 = 6000, no starter's deduction and a profit of
        // 2000, 6064 is 4000 and 6121 is 2000. With a starter's deduction 6064 is 0 and both count
        // in full, even above the profit.
        IN(p, 6064) = IN(p, 6060) > 0 ? 0 : std::max(0, ChkSub(IN(p, 6059), std::max(0, IN(p, 6056))));
        IN(p, 6121) = ChkSub(ChkAdd(IN(p, 6059), IN(p, 6060)), IN(p, 6064));
        IN(p, 6063) = SenOAftrek(PersoonAntwoord(p, kSO), IN(p, 6302));
        IN(p, 6061) = BerekenMeewerkaftrek(IN(p, 6053), IN(p, 6394));
    }

    // The deduction not realised earlier, oldest year first.
    IN(p, 6120) = std::max(0, ChkSub(IN(p, 6056), IN(p, 6121)));
    int32_t ruimte = std::max(0, IN(p, 6120));
    // Needs an explicit "n" on the hours answer; an empty answer does not block the use of earlier
    // amounts.
    const bool geenGebruik = PersoonAntwoordWaarde(p, kUrenKrit) == QLatin1String("n") && PA(p, 39) != Ja();
    int32_t benut = 0, totaal = 0, restLater = 0;
    for (int r = 0; r < NietBenutteAftrekRijen; ++r) {
        TNietBenutteAftrekRij rij = NietBenutteAftrek(p, r);
        rij.Bedrag = std::max(0, rij.Bedrag);
        // Each row takes what it can and lowers the room for the next. Room of 5000 with rows of
        // 3000 and 4000 gives 3000 and 2000 used, leaving 0 and 2000.
        rij.Benut = std::min(rij.Bedrag, ruimte);
        ruimte = std::max(0, ChkSub(ruimte, rij.Benut));
        if (geenGebruik) rij.Benut = 0;
        rij.Rest = ChkSub(rij.Bedrag, rij.Benut);
        benut = ChkAdd(benut, rij.Benut);
        totaal = ChkAdd(totaal, rij.Bedrag);
        // Row 0 is left out, so an unused rest of 2012 does not enter the carry-over in 6757. The
        // other rests do, together with this year's unrealised part in 6064.
        if (r >= 1) restLater = ChkAdd(restLater, rij.Rest);
        ZetNietBenutteAftrek(p, r, rij);
    }
    IN(p, 6093) = benut;
    IN(p, 6211) = totaal;
    IN(p, 6757) = ChkAdd(restLater, IN(p, 6064));

    IN(p, 6062) = ChkAdd(IN(p, 6121), IN(p, 6093));
    if (Antw(p, kStakingsaftrek)) IN(p, 6268) = Stakingsaftrek(IN(p, 6271), IN(p, 6395));
    // The counterpart of the hours block: a person gets either the deductions above or this one,
    // not both.
    if (!urenKrit && AOW(p) < 65) IN(p, 6606) = StartersaftrekArbeidsongeschiktheid(IN(p, 6056), PA(p, 12));
    IN(p, 6269) = ChkSom({IN(p, 6062), IN(p, 6063), IN(p, 6061), IN(p, 6606), IN(p, 6268)});
    IN(p, 6607) = ChkSub(IN(p, 6056), IN(p, 6269));
    // The exemption is taken on the profit after all deductions, so 6269 and 6607 must be final
    // here.
    IN(p, 6608) = MKBWinstvrijstelling(IN(p, 6607));
    if (ChkSom({IN(p, 6269), IN(p, 6064), NietBenutteAftrek(p, 0).Bedrag}) != 0) CT(p, 1196) = 1;
    CT(p, 1204) = ChkAdd(IN(p, 6557), IN(p, 6559));

    // Pairs of item number and input figure. They are copied at the end because 6062, 6093 and
    // 6607 get their final values only just above.
    static constexpr int kItems[][2] = {{25, 6063}, {26, 6061}, {28, 6268}, {27, 6606}, {24, 6062}, {32, 6093},
                                        {9, 6607},  {8, 6056},  {21, 6059}, {22, 6060}, {23, 6064}, {757, 6557}};
    for (const auto& r : kItems) I(p, r[0]) = IN(p, r[1]);
}

void BerekenWinstPersoon(int p)
{
    BepaalWinstDagen(p);
    CT(p, 1267) = PA(p, 85) == Ja() ? 1 : 0;

    IN(p, 6254) = IN(p, 6244);
    // Has to come before 6449, which uses the clamped 6439 and the 6446 set by this call.
    BerekenWinstSubtotalen(p);
    IN(p, 6449) = ChkAdd(ChkSub(IN(p, 6254), IN(p, 6439)), IN(p, 6446));
    I(p, 6) = IN(p, 6254);
    I(p, 220) = IN(p, 6439);
    I(p, 219) = IN(p, 6446);

    IN(p, 6255) = ChkSom({CT(p, 1416), CT(p, 1418), CT(p, 1420)});
    I(p, 112) = CT(p, 1416);
    I(p, 113) = CT(p, 1418);
    I(p, 114) = CT(p, 1420);
    I(p, 115) = IN(p, 6255);

    Teksten().Winst[p] = QStringLiteral("In resultatenrekening (eenmanszaken) =  E ") + QString::number(IN(p, 6535));

    // The remuneration of a partner working in the enterprise: below the
    // minimum it stays with the profit.
    if (CT(p, 1051) < MinimumArbeidsbeloning()) {
        // Exactly one of the two destinations gets the remuneration: 6117, which is added to 6256
        // below, or item 20. An amount equal to the minimum goes to item 20, and a negative one
        // counts as 0.
        IN(p, 6117) = std::max(0, CT(p, 1051));
        I(p, 20) = 0;
    } else {
        IN(p, 6117) = 0;
        I(p, 20) = std::max(0, CT(p, 1051));
    }

    // Adds two runs of six figures position by position, for example 6261 = 6524 + 6530. 6306 and
    // 6307 below are built from these sums.
    for (int k = 0; k <= 5; ++k) IN(p, 6260 + k) = ChkAdd(IN(p, 6523 + k), IN(p, 6529 + k));

    IN(p, 6246) = ChkAdd(CT(p, 1421), CT(p, 1056));
    IN(p, 6256) = std::max(0, ChkAdd(IN(p, 6246), IN(p, 6117)));
    I(p, 12) = IN(p, 6256);
    IN(p, 6460) = ChkSub(IN(p, 6459), CT(p, 1423));
    I(p, 332) = IN(p, 6459);
    I(p, 333) = CT(p, 1423);
    I(p, 13) = IN(p, 6460);
    IN(p, 6118) = ChkSub(IN(p, 6256), IN(p, 6460));
    IN(p, 6119) = ChkAdd(IN(p, 6111), CT(p, 1192));
    IN(p, 6146) = ChkAdd(CT(p, 1031), CT(p, 1032));

    // Supplies 6253, which is subtracted in both 6452 and 6095 below.
    BerekenInvoerTotalen(p);

    IN(p, 6452) = ChkSub(ChkSub(ChkSub(ChkAdd(IN(p, 6449), IN(p, 6256)), IN(p, 6255)), IN(p, 6460)), IN(p, 6253));
    IN(p, 6306) = ChkAdd(IN(p, 6261), IN(p, 6265));
    IN(p, 6307) = ChkAdd(IN(p, 6264), IN(p, 6260));
    CT(p, 1203) = IN(p, 6307);
    IN(p, 6454) = ChkSub(IN(p, 6306), IN(p, 6307));
    IN(p, 6095) = ChkSub(ChkAdd(ChkSub(ChkSub(IN(p, 6256), IN(p, 6460)), IN(p, 6255)), IN(p, 6454)), IN(p, 6253));
    IN(p, 6200) = ChkAdd(IN(p, 6254), IN(p, 6095));
    IN(p, 6274) = ChkAdd(CT(p, 1271), CT(p, 1023));

    // Reads 6452, 6274, 6450, 6306 and 6307, so it cannot move up. It delivers 6085 and 6087, the
    // allocation and release that the next lines add to the other reserve figures.
    BerekenWinstUitOnderneming(p);

    IN(p, 6257) = ChkAdd(IN(p, 6306), IN(p, 6087));
    IN(p, 6258) = ChkAdd(IN(p, 6307), IN(p, 6085));
    IN(p, 6259) = ChkSub(IN(p, 6257), IN(p, 6258));
    IN(p, 6453) = ChkSub(IN(p, 6087), IN(p, 6085));
    // The start for the deductions. With 6306 = 1000, 6087 = 5000, 6307 = 500 and 6085 = 2000,
    // 6259 is 6000 - 2500 = 3500, and a 6452 of 40000 becomes 43500.
    IN(p, 6266) = ChkAdd(IN(p, 6452), IN(p, 6259));
    static constexpr int kItems12[][2] = {{208, 6261}, {211, 6265}, {212, 6087}, {216, 6257}, {213, 6260},
                                          {214, 6264}, {215, 6085}, {217, 6258}, {218, 6259}};
    for (const auto& r : kItems12) I(p, r[0]) = IN(p, r[1]);

    BerekenOndernemersaftrek(p);

    // Adds back the 1037 total that was kept out of the base. With 6266 = 50000, a 1037 total of
    // 10000 and deductions of 5000, 6607 is 35000; an exemption of 4900 then gives 35000 - 4900 +
    // 10000 = 40100.
    IN(p, 6267) = ChkAdd(ChkSub(IN(p, 6607), IN(p, 6608)), CT(p, 1037));
    I(p, 7) = IN(p, 6266);
    I(p, 29) = IN(p, 6269);
    I(p, 11) = IN(p, 6267);
    I(p, 14) = CT(p, 1037);
    I(p, 30) = IN(p, 6608);

    // Comes last so that set 2 receives the finished items. Only 6 to 40 are copied; higher
    // numbers booked above, such as 112 to 115 and 208 to 218, are not.
    for (int n = 6; n <= 40; ++n) Item(2, p, n) = Item(0, p, n);
}

// ---------------------------------------------------------------------------
void BerekenOverschotTienmaalGemiddelde(int p)
{
    // With fewer than 11 in the 1442 total the block below is skipped, and these zeros are what
    // the text shows.
    for (int n = 6008; n <= 6011; ++n) IN(p, n) = 0;
    const int32_t aantal = CT(p, 1442);
    if (aantal >= 11) {
        const int32_t som = CT(p, 1441);
        // The average is cut to a whole amount before it is multiplied. A sum of 23000 over 11
        // gives 2090, ten times that is 20900, and the levy is asked for the excess of 2100. The
        // small addition protects a whole average against rounding just below it.
        IN(p, 6008) = ChkTrunc(static_cast<long double>(som) / aantal + 0.001L);
        IN(p, 6009) = ChkMul(10, IN(p, 6008));
        IN(p, 6010) = std::max(0, ChkSub(som, IN(p, 6009)));
        IN(p, 6011) = HeffingOverschotTienmaalGemiddelde(IN(p, 6010));
    }
    Teksten().Tienmaal[p] = QStringLiteral("Over som -/- 10x gemiddelde waarde = ") % IntNaarTekstPunten(IN(p, 6010), 10) %
                            QStringLiteral(" is verschuldigd ") % IntNaarTekstPunten(IN(p, 6011), 10);
}

void BoekLijfrenteItems()
{
    const TRekenToestand& t = RekenToestand();
    for (int p = 0; p <= 1; ++p) {
        for (int s = 0; s <= 1; ++s) {
            Item(s, p, 118) = IN(p, 6362);
            Item(s, p, 119) = IN(p, 6363);
            // Without an M-form there is no split, so just the two person items are booked.
            if (!t.IsMBiljet[p]) continue;
            // The premiums typed on the Dutch-period tab ("C"/"G").
            const int32_t b = Codetotaal(NLArray(p), 1183);
            const int nl = p + rv::OffsetNederland;
            const int bl = p + rv::OffsetBuitenland;
            // The Dutch-period total b is given to item 119 first and the rest to 118. With 119 =
            // 300, 118 = 500 and b = 600 the Dutch part is 300 and 300, and the foreign part below
            // becomes 0 and 200. The two parts thus add up to the person's item.
            Item(s, nl, 119) = std::max(0, std::min(Item(s, p, 119), b));
            Item(s, nl, 118) = std::max(0, std::min(Item(s, p, 118), std::max(0, ChkSub(b, Item(s, nl, 119)))));
            for (int n : {118, 119}) Item(s, bl, n) = ChkSub(Item(s, p, n), Item(s, nl, n));
        }
        if (t.IsMBiljet[p])
            for (int n : {118, 119}) {
                // Set 2 takes the Dutch part for the person's own row as well, not the whole
                // amount. It reads the split of set 0, so it must follow the inner loop.
                Item(2, p + rv::OffsetNederland, n) = Item(0, p + rv::OffsetNederland, n);
                Item(2, p, n) = Item(0, p + rv::OffsetNederland, n);
            }
    }
}

void BerekenLoonItems()
{
    BoekCodeInItem(715, 1081, boek::Alles);
    // The health-insurance contribution withheld, summed over both periods
    // of an M-form filer.
    BoekCodesInItem(722, {1082, 1083}, boek::Alles, true);
    const TRekenToestand& t = RekenToestand();
    for (int p = 0; p <= 1; ++p) {
        I(p, 825) = IN(p, 6738);
        I(p, 718) = 0;
        I(p, 723) = std::max(0, IN(p, 6559));
        IN(p, 6763) = std::max(0, IN(p, 6763));
        I(p, 827) = IN(p, 6763);
        I(p, 823) = IN(p, 6736);
        I(p, 824) = IN(p, 6737);
        IN(p, 6547) = ChkAdd(CT(p, 1377), CT(p, 1378));
        I(p, 745) = IN(p, 6547);
        I(p, 729) = ChkAdd(CT(p, 1373), CT(p, 1374));
        I(p, 760) = std::max(0, IN(p, 6560));
        // Item 45 is not filled in this function, so it has to be booked before this step runs.
        // For a candidate the foreign wage is added further down.
        I(p, 736) = ChkSub(I(p, 45), I(p, 760));
        // The calculation variant of the person serves as the index of the item set from which 78
        // and 79 are taken. Note the crossing: 78 comes from 99 and 79 from 98.
        const int eigen = t.Berekeningsvariant[p];
        I(p, 78) = Item(eigen, p, 99);
        I(p, 79) = Item(eigen, p, 98);
        if (t.KwalificatieKandidaat[p] && !t.Kwalificerend[p]) {
            // A candidate who does not qualify gets these amounts on top; a negative one counts as
            // 0 and does not lower the item.
            I(p, 79) = ChkAdd(I(p, 79), std::max(0, IN(p, 6152)));
            I(p, 78) = ChkAdd(I(p, 78), std::max(0, IN(p, 6151)));
        }
        // A candidate's wage also counts the 56th value of his foreign-income row.
        if (t.KwalificatieKandidaat[p])
            I(p, 736) = ChkAdd(I(p, 736), AangifteTabellen().BuitenlandsInkomen.Int32(
                                              p * at::BuitenlandsInkomenRijGrootte + kBuitenlandsLoonOffset));
        IN(p, 6578) = std::max(0, IN(p, 6578));
        IN(p, 6558) = std::max(0, IN(p, 6558));
        I(p, 716) = IN(p, 6578);
        I(p, 717) = IN(p, 6558);

        // Days liable for the contribution: the year less a military period,
        // or the insured period when that is longer.
        const QString militair = PersoonVeld(p, pveld::p_PeriodezvwVrij);
        TPremiePeriodeRecord& periodes = RekenGegevens().Zij.PremiePeriodes[p];
        SplitsPeriode(militair, periodes.MilitairBegin, periodes.MilitairEind);
        // Only an explicit "n" excludes the deceased person; an empty answer counts as insured. He
        // is then given the whole year as period instead of the entered one.
        const bool overledenVerzekerd =
            OverledenIn2021(p) && PersoonAntwoordWaarde(p, pantw::JaNeeDeelAwbzZvw) != QLatin1String("n");
        I(p, 752) = MaximumDagen(overledenVerzekerd ? QStringLiteral("0101-3112")
                                                    : PersoonVeld(p, pveld::p_PeriodeAWBZzvwplicht),
                                 militair);
    }
}

// ---------------------------------------------------------------------------
// Relation rows: per row four texts of 40 characters (name, address, display
// text, place) from byte 0, the person at 164, amounts A..D from 168, the
// excess at 184, a one-character flag at 188, filled at 190, complete at 191.
// ---------------------------------------------------------------------------
namespace {
namespace rr {
// Each text takes 41 bytes, 40 characters and one extra, so four of them end at 164, where the
// person number starts. These offsets are the stored layout of the row and cannot be shifted
// freely.
constexpr int Naam = 0, Adres = 41, Weergave = 82, Plaats = 123;
constexpr int Persoon = inv::OffLandPartner;
constexpr int A = 168, B = 172, D = 180, Overschot = 184, Vlag = 188;
constexpr int Gevuld = inv::OffLandGebruikt, Volledig = 191;
}  // namespace rr
}  // namespace

namespace {

// The amounts of a complete, normalised relation row added to the person's totals.
void TelRelatieRijOp(const ib::TRecordBytes& rij, int p)
{
    IN(p, 6414) = ChkAdd(IN(p, 6414), rij.Int32(rr::A));
    IN(p, 6415) = ChkAdd(IN(p, 6415), rij.Int32(rr::Overschot));
}

// Checks and normalises one relation row of person p.
void ControleerRelatieRij(ib::TRecordBytes& rij, int p)
{
    rij.ZetInt32(rr::Persoon, p);
    rij.ZetTekst(rr::Weergave, 40, QString());
    // A is replaced by D before it is read below, so a value entered in A itself has no influence
    // on the marks or the excess.
    rij.ZetInt32(rr::A, rij.Int32(rr::D));
    rij.ZetInt32(rr::Overschot, 0);
    const QString naam = rij.Tekst(rr::Naam, 40);
    const QString adres = rij.Tekst(rr::Adres, 40);
    const QString plaats = rij.Tekst(rr::Plaats, 40);
    const int32_t a = rij.Int32(rr::A);
    const bool isGevuld = !(naam + adres + plaats).isEmpty() || ChkAdd(a, rij.Int32(rr::B)) != 0;
    // Complete requires name, address and place; the amounts play no part. A row with just an
    // amount is therefore filled but not complete.
    const bool isVolledig = isGevuld && !naam.isEmpty() && !adres.isEmpty() && !plaats.isEmpty();
    rij.ZetByte(rr::Gevuld, isGevuld ? 1 : 0);
    rij.ZetByte(rr::Volledig, isVolledig ? 1 : 0);
    // The excess was set to 0 above and is filled only for a complete row with flag "j". With D =
    // 9000 and B = 6000 it is 3000; if B is the larger it stays 0.
    if (isVolledig && rij.Tekst(rr::Vlag, 1) == Ja())
        rij.ZetInt32(rr::Overschot, std::max(0, ChkSub(a, rij.Int32(rr::B))));
}

TRijGeheugen& GecontroleerdeRelatieRijen()
{
    // One slot for each row of both persons. The memory is static and so outlives a single run,
    // which is what lets the next run skip unchanged rows.
    static TRijGeheugen geheugen(2 * inv::LandRijen);
    return geheugen;
}

}  // namespace

void VerwerkRelatieRijen(int p)
{
    TLeningenEnAandelen& rijen = LeningenEnAandelen();
    // Keeps the row count between 1 and the table size. The loop below does not use it and visits
    // every row.
    rijen.AantalRelatieRijen[p] = std::clamp(rijen.AantalRelatieRijen[p], 1, inv::LandRijen);
    // TelRelatieRijOp adds to these two totals, so they must start at 0 on each run, also when no
    // row has changed.
    IN(p, 6414) = 0;
    IN(p, 6415) = 0;
    int32_t gevuld = 0, volledig = 0;
    TRijGeheugen& geheugen = GecontroleerdeRelatieRijen();
    TInvesteringsregister& register_ = Investeringsregister();
    for (int r = 1; r <= inv::LandRijen; ++r) {
        TLandRij& rij = register_.LandRij(p, r);
        // Zero-based and separate per person: row 1 of person 1 comes directly after the last row
        // of person 0.
        const int slot = p * inv::LandRijen + r - 1;
        if (geheugen.Ongewijzigd(slot, rij)) {
            // Checked before and not changed since: only its amounts count.
            if (rij.Byte(rr::Gevuld) != 0) ++gevuld;
            if (rij.Byte(rr::Volledig) == 0) continue;
            ++volledig;
            TelRelatieRijOp(rij, p);
            continue;
        }
        ControleerRelatieRij(rij, p);
        if (rij.Byte(rr::Gevuld) != 0) ++gevuld;
        if (rij.Byte(rr::Volledig) != 0) {
            ++volledig;
            TelRelatieRijOp(rij, p);
        }
        // Stored after the check, so the row is remembered in its normalised form. The same check
        // is handed over for use on a copy, with p captured because it writes the person number
        // into the row.
        geheugen.Onthoud(slot, rij, [p](ib::TRecordBytes& kopie) { ControleerRelatieRij(kopie, p); });
    }
    IN(p, 6416) = gevuld;
    IN(p, 6413) = volledig;
    CT(p, 1207) = volledig;
}

void RegistreerWinstPersoonStappen(TRekenStappen& stappen)
{
    stappen.Registreer(TStap::VerwerkRelatieRijen, std::function<void(int)>(&VerwerkRelatieRijen));
    using F1 = std::function<void(int)>;
    // The parts called by BerekenWinstPersoon are not registered on their own here, so their order
    // is fixed in that function.
    stappen.Registreer(TStap::BerekenWinstPersoon, F1(&BerekenWinstPersoon));
    stappen.Registreer(TStap::BerekenOverschotTienmaalGemiddelde, F1(&BerekenOverschotTienmaalGemiddelde));
    stappen.Registreer(TStap::BoekLijfrenteItems, &BoekLijfrenteItems);
    stappen.Registreer(TStap::BerekenLoonItems, &BerekenLoonItems);
    // The texts live in a function static outside the store, so this hook has to reset them; it
    // replaces the texts of both persons at once.
    RekenGegevens().RegistreerWerkArrays(QStringLiteral("Winstteksten"), [] { Teksten() = TWinstTeksten{}; });
}
