#include "foundation/hoofdvensterdiensten.h"

#include "foundation/tarvonikini.h"

namespace {

struct HoofdFormStaat {
    THoofdFormDiensten diensten;
    bool aanwezig = false;
};

HoofdFormStaat& Staat()
{
    static HoofdFormStaat staat;
    return staat;
}

}  // namespace

void RegistreerHoofdFormDiensten(THoofdFormDiensten diensten)
{
    Staat().diensten = std::move(diensten);
    Staat().aanwezig = true;
}

void VerwijderHoofdFormDiensten() { Staat() = HoofdFormStaat(); }

bool HoofdFormAanwezig() { return Staat().aanwezig; }

const THoofdFormDiensten& HoofdFormDiensten() { return Staat().diensten; }

TTarvonikINI* GeefIniBestand()
{
    if (HoofdFormAanwezig() && Staat().diensten.iniBestand)
        if (TTarvonikINI* ini = Staat().diensten.iniBestand())
            return ini;
    return new TTarvonikINI();
}

void VrijIniBestand(TTarvonikINI* ini)
{
    if (!ini)
        return;
    if (HoofdFormAanwezig() && Staat().diensten.iniBestand && Staat().diensten.iniBestand() == ini)
        return;
    delete ini;
}
