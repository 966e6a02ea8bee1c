#pragma once

// What the main form asks of the section screens, which sit above the shell.

#include <functional>

class TTavSubForm;

struct TOrvSchermDiensten {
    // After a converted return was shown on "Algemeen": the status screen on
    // display binds its not-taken-over field (TsubFrmStatus.KoppelNietOvernemen).
    std::function<void(TTavSubForm* scherm)> koppelNietOvernemen;
};
TOrvSchermDiensten& OrvSchermDiensten();
