/*
 * Keeps the software identification in one record for the whole program.
 */
#include "xbrl/xbrlsoftware.h"

TXbrlSoftwareTeksten& XbrlSoftwareTeksten()
{
    // Created empty on the first call, then shared by reference.
    static TXbrlSoftwareTeksten teksten;
    return teksten;
}
