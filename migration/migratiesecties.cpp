#include "migration/migratiesecties.h"

#include "foundation/tavfout.h"
#include "migration/migratiemapping.h"

void RegistreerMigratieSectieSchrijvers()
{
    RegistreerMigratieSectie(TMigratieSectie::Teksten, SchrijfTeksten);
    RegistreerMigratieSectie(TMigratieSectie::Getallen, SchrijfGetallen);
    RegistreerMigratieSectie(TMigratieSectie::Doos, SchrijfDoos);
    RegistreerMigratieSectie(TMigratieSectie::InvestafVJPersoonlijk, [](TMigratieMapping& x) {
        return SchrijfInvestPersoonlijk(x, 251, 300, QStringLiteral("InvesteringenVJpers"));
    });
    RegistreerMigratieSectie(TMigratieSectie::DesInvest, [](TMigratieMapping& x) {
        return SchrijfInvestPersoonlijk(x, 201, 250, QStringLiteral("Desinvesteringen"));
    });
    RegistreerMigratieSectie(TMigratieSectie::AangifteGrond, SchrijfAangifteGrond);
    RegistreerMigratieSectie(TMigratieSectie::Jaarstukken, SchrijfJaarstukken);
    RegistreerMigratieSectie(TMigratieSectie::Notities, SchrijfNotities);
    RegistreerMigratieSectie(TMigratieSectie::Middeling, SchrijfMiddeling);
}

QString MigratieFoutmelding(const std::exception& e)
{
    if (const auto* f = dynamic_cast<const ETavFout*>(&e)) return f->Melding();
    return QString::fromUtf8(e.what());
}
