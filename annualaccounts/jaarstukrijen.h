#pragma once

// The recounts of the three row tables of the annual accounts (parcels of
// agricultural land, withdrawn and contributed real estate): each row's
// filled and complete flags, the answers they pass to the general fields and
// the counts the box table shows. Run by the recalculation before anything
// reads the tables.

void TelPercelen();
void TelOnttrokkenPanden();
void TelIngebrachtePanden();
