#pragma once

// The address tuples every part writer nests in an open tuple, written from
// an address record, and the small lookups the part writers share.

#include "xbrl/xbrlicust.h"

#include <QString>

// The id of a concept by its element name: at top level, or as a member of
// tuple `ouderId`. Raises ETavFout naming `deel` when there is none (a
// programming error).
int DeelBegrip(const char* deel, const char* naam, int ouderId = 0);

// The Dutch address tuple (bd-t:AddressPresentation) of the record; the
// house letter is never held, the house number is a whole number.
bool SchrijfNederlandsAdres(TXBRL_Custom& deel, const TAdresGegevens& a);
// The foreign address tuple (bd-t:AddressAbroadPresentation) of the record.
bool SchrijfBuitenlandsAdres(TXBRL_Custom& deel, const TAdresGegevens& a);

// A date fact through the date check: an invalid date gives the blocking
// message of ControleerDatum and no fact; an empty one nothing.
bool SchrijfDatumFeit(TXBRL_ICust& deel, const QString& datum, int id);
