/*
 * Checks an address record in two stages: the record is first tidied and tested for content, and
 * only a filled one goes on to the country-dependent check, which fills the message.
 */
#include "calc/fiscal/adrescontrole.h"

#include "foundation/adressen.h"

bool AdresIsIngevuld(const TAdresRecord& adres)
{
    for (const QString* veld : {&adres.StraatPostbus, &adres.Huisnummer, &adres.HuisnrToevoeging, &adres.Postcode,
                                &adres.Plaats, &adres.Regio})
        if (!veld->isEmpty()) return true;
    return false;
}

bool ControleerAdres(TAdresRecord& adres, QString& melding)
{
    melding.clear();
    // Changes the caller's record, also when the content check then fails.
    if (IsNederland(adres.Land)) adres.Postcode = FormatteerPostcode(adres.Postcode);
    // A record holding only a country counts as not filled and passes with an empty message.
    if (!AdresIsIngevuld(adres)) return true;
    return ControleerAdresInhoud(adres, melding);
}

bool ControleerAdresInhoud(const TAdresRecord& adres, QString& melding)
{
    return ControleerAdresMetLand(adres.StraatPostbus, adres.Huisnummer, adres.HuisnrToevoeging, melding, adres.Land,
                                  adres.Plaats, adres.Postcode);
}
