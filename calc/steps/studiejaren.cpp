/*
 * Evaluates the ten study-grant rows of each of the two persons and gathers them into slots per
 * start year, from which the person's totals are taken. A row's evaluation is written back into
 * that row, its amounts are added to the slot of its start year, and the slots are then summed
 * into the person's inputs 6732 and 6733 and code total 1175. A memory per person keeps the bytes
 * of rows and slots after an evaluation, so that a pass over unchanged data skips the work. The
 * totals and input 6734 are set again on every pass, evaluated or not.
 */
#include "calc/steps/studiejaren.h"

#include "calc/aangiftetabellen.h"
#include "calc/fiscal/aftrekregels.h"
#include "calc/rekenvariabelen.h"
#include "foundation/checkedint.h"
#include "foundation/tavfout.h"

#include <algorithm>
#include <array>
#include <cstring>

using ib::ChkAdd;

namespace {

// The study rows of person p evaluated into the person's study-year slots;
// with `metInvoer` the person's inputs are set on the way.
void VerwerkStudiejaren(ib::TRecordBytes& rijen, ib::TRecordBytes& studiejaren, int p, bool metInvoer)
{
    using namespace studie;
    if (metInvoer) Invoer(p, 6734) = 0;
    // The slots are emptied first because the rows below add to them; without this a second pass
    // would count each amount twice.
    for (int k = 0; k < Rijen; ++k) {
        const int o = SlotOffset(p, k);
        studiejaren.ZetTekst(o + SlotLabel, 9, QString());
        for (int veld : {SlotJaar, SlotForfait, SlotLening, SlotAftrekbaar}) studiejaren.ZetInt32(o + veld, 0);
    }

    for (int r = 0; r < Rijen; ++r) {
        const int o = RijOffset(p, r);
        TStudieRecord st;
        // A zero byte means no level was entered; st.Niveau then stays an empty string.
        if (const uint8_t letter = rijen.Byte(o + Niveau)) st.Niveau = QString(QChar::fromLatin1(char(letter)));
        st.Beginjaar = rijen.Int32(o + Beginjaar);
        st.Begindatum = rijen.Tekst(o + Begindatum, 20).left(8);
        st.Einddatum = rijen.Tekst(o + Einddatum, 20).left(8);
        BepaalStudiefinancieringsjaren(st);
        rijen.ZetTekst(o + Label, 5, st.Jaartekst);
        rijen.ZetInt32(o + Bedrag, st.Bedrag);
        rijen.ZetInt32(o + Maanden, st.Maanden);
        rijen.ZetInt32(o + Soort, st.Soort);
        // This stands before the skip below, so a row with a kind but no amount still sets the
        // input. The last row with a kind above 0 wins.
        if (st.Soort > 0 && metInvoer) Invoer(p, 6734) = st.Soort;
        if (st.Bedrag == 0) continue;

        // The first slot of the same start year, or the first free one.
        for (int k = 0; k < Rijen; ++k) {
            const int s = SlotOffset(p, k);
            const int32_t jaar = studiejaren.Int32(s + SlotJaar);
            // Slots fill from the front and a row claims at most one, so with as many slots as
            // rows the search does not run out.
            if (jaar != 0 && jaar != st.Beginjaar) continue;
            if (jaar == 0) {
                studiejaren.ZetInt32(s + SlotJaar, st.Beginjaar);
                studiejaren.ZetTekst(s + SlotLabel, 9,
                                     QString::number(st.Beginjaar) + u'/' + QString::number(st.Beginjaar + 1));
            }
            // The smaller value is taken over the whole year, not per row: rows of 1000 and 500
            // with loans of 1200 and 0 give min(1500, 1200) = 1200, where row by row it would be
            // 1000.
            const int32_t forfait = ChkAdd(studiejaren.Int32(s + SlotForfait), st.Bedrag);
            const int32_t lening = ChkAdd(studiejaren.Int32(s + SlotLening), rijen.Int32(o + Lening));
            studiejaren.ZetInt32(s + SlotForfait, forfait);
            studiejaren.ZetInt32(s + SlotLening, lening);
            studiejaren.ZetInt32(s + SlotAftrekbaar, std::min(forfait, lening));
            break;
        }
    }
}

// The person's totals of the evaluated slots.
void TelStudiejarenOp(const ib::TRecordBytes& studiejaren, int p)
{
    using namespace studie;
    int32_t aftrekbaar = 0, forfaits = 0;
    for (int k = 0; k < Rijen; ++k) {
        aftrekbaar = ChkAdd(aftrekbaar, studiejaren.Int32(SlotOffset(p, k) + SlotAftrekbaar));
        forfaits = ChkAdd(forfaits, studiejaren.Int32(SlotOffset(p, k) + SlotForfait));
    }
    Invoer(p, 6732) = aftrekbaar;
    Invoer(p, 6733) = forfaits;
    Codetotaal(p, 1175) = ChkAdd(aftrekbaar, forfaits);
}

// The rows and slots of a person as the evaluation left them: rows that are
// still so need no evaluation (see rijgeheugen.h).
struct TStudieGeheugen {
    std::array<char, studie::Rijen * studie::RijGrootte> rijen{};
    std::array<char, studie::Rijen * studie::SlotGrootte> jaren{};
    bool geldig = false;

    bool Ongewijzigd(const ib::TRecordBytes& r, const ib::TRecordBytes& s, int p) const
    {
        // The comparison covers the results as well as the entries, since both lie in the same
        // rows; a result overwritten elsewhere therefore also leads to a new evaluation.
        return geldig && std::memcmp(rijen.data(), r.Data() + studie::RijOffset(p, 0), rijen.size()) == 0 &&
               std::memcmp(jaren.data(), s.Data() + studie::SlotOffset(p, 0), jaren.size()) == 0;
    }
    void Onthoud(const ib::TRecordBytes& r, const ib::TRecordBytes& s, int p)
    {
        // Cleared first, so that either early return below leaves the person without a memory and
        // the next pass evaluates again.
        geldig = false;
        ib::TRecordBytes r2(r.Grootte()), s2(s.Grootte());
        std::memcpy(r2.Data(), r.Data(), static_cast<std::size_t>(r.Grootte()));
        std::memcpy(s2.Data(), s.Data(), static_cast<std::size_t>(s.Grootte()));
        try {
            // A trial evaluation on copies, with the inputs left alone. The state is remembered
            // only if evaluating it once more changes nothing, for only then does skipping give
            // the same result.
            VerwerkStudiejaren(r2, s2, p, false);
        } catch (const ETavFout&) {
            return;
        }
        if (!(r2 == r) || !(s2 == s)) return;
        std::memcpy(rijen.data(), r.Data() + studie::RijOffset(p, 0), rijen.size());
        std::memcpy(jaren.data(), s.Data() + studie::SlotOffset(p, 0), jaren.size());
        geldig = true;
    }
};

}  // namespace

void BerekenStudiejaren()
{
    using namespace studie;
    // Static, so the memory outlives the call and serves the next recalculation.
    static std::array<TStudieGeheugen, 2> geheugen;
    ib::TRecordBytes& rijen = AangifteTabellen().Studiefinanciering;
    ib::TRecordBytes& studiejaren = AangifteTabellen().Studiekosten;
    for (int p = 0; p <= 1; ++p) {
        TStudieGeheugen& g = geheugen[static_cast<std::size_t>(p)];
        if (g.Ongewijzigd(rijen, studiejaren, p)) {
            // Evaluated before and not changed since: the kind of the last
            // row that has one, and the totals.
            Invoer(p, 6734) = 0;
            // Repeats what the evaluation does with input 6734, from the kinds it stored in the
            // rows.
            for (int r = 0; r < Rijen; ++r)
                if (const int32_t soort = rijen.Int32(RijOffset(p, r) + Soort); soort > 0) Invoer(p, 6734) = soort;
        } else {
            VerwerkStudiejaren(rijen, studiejaren, p, true);
            g.Onthoud(rijen, studiejaren, p);
        }
        TelStudiejarenOp(studiejaren, p);
    }
}
