/*
 * Keeps the help callbacks in one shared object, created on first use.
 */
#include "foundation/helpdiensten.h"

THelpDiensten& HelpDiensten()
{
    static THelpDiensten diensten;
    return diensten;
}

void HerstelHelpDiensten() { HelpDiensten() = THelpDiensten(); }
