#pragma once

// The investment deductions of one person for the investments of an
// enterprise: the small-scale, energy and environment deductions over the
// enterprise's rows, the disinvestment addition and the part of earlier
// years' deductions that falls in this year. The results go into the
// person's calculation inputs. The main window runs it for both persons of
// the current enterprise before the enterprise's figures are taken into its
// link record.

#include "returndoc/ondernemingen.h"

#include <functional>

// The calculation itself, set by the investments part of the program. While
// it is not set, nothing is computed and the inputs keep their values.
using TInvesteringsaftrekBerekening = std::function<void(TOnderneming& onderneming, int persoon)>;
TInvesteringsaftrekBerekening& InvesteringsaftrekBerekening();

// Person 0 declarant, 1 partner.
void BerekenInvesteringsaftrekPersoon(TOnderneming& onderneming, int persoon);
