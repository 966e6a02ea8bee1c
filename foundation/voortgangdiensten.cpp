/*
 * Passes progress and busy calls on to the functions registered in one process-wide set, and skips
 * a function that is not registered.
 */
#include "foundation/voortgangdiensten.h"

TVoortgangDiensten& VoortgangDiensten()
{
    // Created at the first call, so registering does not depend on the order in which static
    // objects are initialised.
    static TVoortgangDiensten diensten;
    return diensten;
}

void HerstelVoortgangDiensten() { VoortgangDiensten() = TVoortgangDiensten(); }

namespace voortgang {

void Start(const QString& tekst, int maximum)
{
    if (VoortgangDiensten().init)
        VoortgangDiensten().init(tekst, maximum, false);
}

void Stap()
{
    if (VoortgangDiensten().stap)
        VoortgangDiensten().stap(0);
}

void Einde()
{
    if (VoortgangDiensten().einde)
        VoortgangDiensten().einde();
}

void ToonBezig(const QString& tekst)
{
    if (VoortgangDiensten().toonBezig)
        VoortgangDiensten().toonBezig(tekst);
}

void SluitBezig()
{
    if (VoortgangDiensten().sluitBezig)
        VoortgangDiensten().sluitBezig();
}

}  // namespace voortgang
