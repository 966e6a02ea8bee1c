#include "migration/migratiesecties.h"

#include "migration/migratiemapping.h"

void RegistreerMigratieSectieSchrijvers()
{
    RegistreerMigratieSectie(TMigratieSectie::Teksten, SchrijfTeksten);
    RegistreerMigratieSectie(TMigratieSectie::Getallen, SchrijfGetallen);
    RegistreerMigratieSectie(TMigratieSectie::Doos, SchrijfDoos);
    RegistreerMigratieSectie(TMigratieSectie::AangifteGrond, SchrijfAangifteGrond);
    RegistreerMigratieSectie(TMigratieSectie::Jaarstukken, SchrijfJaarstukken);
    RegistreerMigratieSectie(TMigratieSectie::Notities, SchrijfNotities);
    RegistreerMigratieSectie(TMigratieSectie::Middeling, SchrijfMiddeling);
}
