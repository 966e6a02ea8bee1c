#pragma once

// A stored 10-byte extended value (extended80.h) at a byte offset of a
// fixed record; the offset is range checked as the record's own fields are.

#include "foundation/recordbytes.h"

namespace ib {

long double LeesRecordExtended(const TRecordBytes& record, int offset);
void ZetRecordExtended(TRecordBytes& record, int offset, long double waarde);

}  // namespace ib
