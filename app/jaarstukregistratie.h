#pragma once

// The annual accounts' part of the start-up work: the box table, the streams
// of the enterprises and the services that the annual accounts take from the
// client database and the main window, and what the filing and the print
// parts take from the annual accounts.

// Registers them; run once by the start-up work.
void RegistreerJaarstukken();

// The filing's copy of the current enterprise's annual accounts (financial
// year, derived items, agricultural-land rows) from the data areas.
void VulJaarstukBron();
