/*
 * Reads and writes an extended value inside a record, checking first that the whole value fits: in
 * a 24-byte record the last valid offset is 14.
 */
#include "foundation/recordextended.h"

#include "foundation/checkedint.h"
#include "foundation/extended80.h"

namespace ib {

long double LeesRecordExtended(const TRecordBytes& record, int offset)
{
    ChkIndex(offset, 0, static_cast<long long>(record.Grootte()) - ExtendedGrootte);
    return LeesExtended(record.Data() + offset);
}

void ZetRecordExtended(TRecordBytes& record, int offset, long double waarde)
{
    ChkIndex(offset, 0, static_cast<long long>(record.Grootte()) - ExtendedGrootte);
    SchrijfExtended(record.Data() + offset, waarde);
}

}  // namespace ib
