/*
 * Holds one set of main window callbacks for the process and routes settings access through it.
 * Reads try the network file first and then the object from GeefIniBestand; writes go to the
 * registered writer or else to that object. Callbacks called here are tested first, since a
 * registration may leave some empty.
 */
#include "foundation/hoofdvensterdiensten.h"

#include "foundation/tarvonikini.h"
#include "foundation/tavinifile.h"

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
    // Ownership is told by comparing pointers: the object the main window hands out is left alone,
    // one made by GeefIniBestand is deleted. The registration must therefore stay the same between
    // the two calls.
    if (HoofdFormAanwezig() && Staat().diensten.iniBestand && Staat().diensten.iniBestand() == ini)
        return;
    delete ini;
}

QString LeesInstelling(const QString& sectie, const QString& sleutel, const QString& standaard)
{
    if (HoofdFormAanwezig() && Staat().diensten.netwerkIni)
        if (TTavIniFile* netwerk = Staat().diensten.netwerkIni()) {
            // The empty default makes a missing key and an empty value look alike, so both fall
            // through to the layered settings.
            const QString waarde = netwerk->ReadString(sectie, sleutel, QString());
            if (!waarde.isEmpty())
                return waarde;
        }
    TTarvonikINI* ini = GeefIniBestand();
    const QString waarde = ini->ReadString(sectie, sleutel, standaard);
    VrijIniBestand(ini);
    return waarde;
}

void SchrijfInstelling(const QString& sectie, const QString& sleutel, const QString& waarde)
{
    if (HoofdFormAanwezig() && Staat().diensten.schrijfIniTekst) {
        Staat().diensten.schrijfIniTekst(sectie, sleutel, waarde);
        return;
    }
    TTarvonikINI* ini = GeefIniBestand();
    ini->WriteString(sectie, sleutel, waarde);
    VrijIniBestand(ini);
}

void StopRSSTimer()
{
    if (HoofdFormAanwezig() && Staat().diensten.stopRSSTimer)
        Staat().diensten.stopRSSTimer();
}
