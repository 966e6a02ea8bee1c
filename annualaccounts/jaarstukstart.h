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
