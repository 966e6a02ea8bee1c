#pragma once

#include "foundation/recordbytes.h"

// Start-up work of the annual accounts: the box table, and the services by
// which the enterprise list of the return saves, loads and clears the
// annual accounts of its enterprises (TWbStream). Run once by the program's
// start-up; tests run it for a fresh state.

void StartJaarstukken();

// The enterprise's link-record match: the enterprise whose document id
// (link offset 8) equals the record's; never for document id 0.
bool ZoekOndernemingBijRecord(const ib::TRecordBytes& link, int& index);

// KoppelJaarstuk: links the annual accounts the record names to the return.
// The first enterprise without annual accounts takes the record, otherwise a
// new enterprise is appended; it becomes current, its annual accounts are
// opened (OpenJaarstuk) and loaded: 1. When that fails, the enterprise
// appended for it is removed again (a reused one gets the default record and
// state 0), the previous enterprise is current again, and the result is 0.
int KoppelJaarstuk(const ib::TRecordBytes& link);
