/*
 * Writes a study-year loan record and its study periods as nested tuples into a declaration part.
 * The figures come from two record tables, Studiekosten for the years and Studiefinanciering for
 * the periods, joined on the year key. Push opens a tuple and the matching Pull closes it; the
 * writes between them run in a fixed order and stop at the first false.
 */
#include "xbrl/studiejaartuples.h"

#include "calc/aangiftetabellen.h"
#include "calc/fiscal/aftrekregels.h"
#include "calc/steps/studiejaren.h"
#include "foundation/checkedint.h"
#include "foundation/recordbytes.h"
#include "xbrl/idecldj.h"
#include "xbrl/xbrlicust.h"

#include <QString>

namespace {
// The checked date comes back in d, and that result is what is written, not the raw text.
bool Datum(TXBRL_ICust& deel, const char* naam, const QString& datum, int tupleId)
{
    const int id = TIDeclDJ::Begrip(naam, tupleId);
    QString d;
    deel.ControleerDatum(datum, id, d);
    return deel.WriteDate(d, true, id);
}
}  // namespace

bool SchrijfStudiejaarTuple(TXBRL_ICust& deel, int persoon, int nr, int tupleId)
{
    const ib::TRecordBytes& jaren = AangifteTabellen().Studiekosten;
    // Callers count records from 1 and SlotOffset from 0, so nr 1 becomes index 0.
    const int off = studie::SlotOffset(persoon, static_cast<int>(ib::ChkIndex(nr, 1, studie::Rijen)) - 1);
    if (!deel.Push(tupleId)) return false;
    const int32_t aftrek = jaren.Int32(off + studie::SlotAftrekbaar);
    // The tuple is already open here, so leaving early still needs the Pull; otherwise later facts
    // would land inside it.
    if (aftrek <= 0) return deel.Pull(tupleId);
    if (!deel.WriteInt(true, TIDeclDJ::Begrip("bd-i:LoanFinalStudyYearDataDeductableAmount", tupleId), aftrek) ||
        !deel.WriteInt(true, TIDeclDJ::Begrip("bd-i:LoanFinalStudyYearDataForfaitAmountTotal", tupleId),
                       jaren.Int32(off + studie::SlotForfait)) ||
        !deel.WriteInt(true, TIDeclDJ::Begrip("bd-i:LoanFinalStudyYearDataLoanFinalAmount", tupleId),
                       jaren.Int32(off + studie::SlotLening)) ||
        !deel.WriteStr(jaren.Tekst(off + studie::SlotLabel, 9), true,
                       TIDeclDJ::Begrip("bd-i:LoanFinalStudyYearDataStudyYear", tupleId)))
        return false;
    const int32_t sleutel = jaren.Int32(off + studie::SlotJaar);
    const ib::TRecordBytes& perioden = AangifteTabellen().Studiefinanciering;
    const int periode = TIDeclDJ::Begrip("bd-t:LoanFinalStudyYearPeriodSpecification", tupleId);
    // Goes through the whole period table, since several records may carry the same key.
    for (int r = 1; r <= studie::Rijen; ++r)
        if (perioden.Int32(studie::RijOffset(persoon, r - 1) + studie::Beginjaar) == sleutel &&
            !SchrijfStudieperiodeTuple(deel, persoon, r, periode))
            return false;
    return deel.Pull(tupleId);
}

bool SchrijfStudieperiodeTuple(TXBRL_ICust& deel, int persoon, int nr, int tupleId)
{
    const ib::TRecordBytes& perioden = AangifteTabellen().Studiefinanciering;
    const int off = studie::RijOffset(persoon, static_cast<int>(ib::ChkIndex(nr, 1, studie::Rijen)) - 1);
    if (!deel.Push(tupleId)) return false;
    const int32_t forfait = perioden.Int32(off + studie::Bedrag);
    if (forfait <= 0) return deel.Pull(tupleId);
    const uint8_t letter = perioden.Byte(off + studie::Niveau);
    // A zero byte gives an empty string; otherwise the letter is lowered, so B and b are treated
    // alike.
    const QString niveau = letter ? QString(QChar::fromLatin1(char(letter))).toLower() : QString();
    return Datum(deel, "bd-i:LoanFinalStudyYearPeriodEndDate", perioden.Tekst(off + studie::Einddatum, 20).left(8), tupleId) &&
           deel.WriteInt(true, TIDeclDJ::Begrip("bd-i:LoanFinalStudyYearPeriodForfaitAmount", tupleId), forfait) &&
           Datum(deel, "bd-i:LoanFinalStudyYearPeriodStartDate", perioden.Tekst(off + studie::Begindatum, 20).left(8),
                 tupleId) &&
           deel.WriteStr(OpleidingsNiveau(niveau), true,
                         TIDeclDJ::Begrip("bd-i:LoanFinalStudyYearPeriodTrainingType", tupleId)) &&
           deel.Pull(tupleId);
}
