/*
 * Keeps one shared set of registered functions and yields nullptr for the settings while no getter
 * is registered.
 */
#include "controls/persoonlijkeinstellingen.h"

TPersoonlijkeInstellingenDiensten& PersoonlijkeInstellingenDiensten()
{
    static TPersoonlijkeInstellingenDiensten d;
    return d;
}

TTavIniFile* GebruikersInstellingen()
{
    const auto& geef = PersoonlijkeInstellingenDiensten().gebruikersInstellingen;
    return geef ? geef() : nullptr;
}
