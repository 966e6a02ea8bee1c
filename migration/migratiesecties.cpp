/*
 * Connects the section writers to the frame's slots and holds two helpers that turn exceptions and
 * category codes into export text.
 */
#include "migration/migratiesecties.h"

#include "foundation/tavfout.h"
#include "migration/migratiemapping.h"

void RegistreerMigratieSectieSchrijvers()
{
    RegistreerMigratieSectie(TMigratieSectie::Teksten, SchrijfTeksten);
    RegistreerMigratieSectie(TMigratieSectie::Getallen, SchrijfGetallen);
    RegistreerMigratieSectie(TMigratieSectie::Doos, SchrijfDoos);
    // The lambda supplies the rows and group name that a slot's signature has no room for. Rows
    // 251 to 300 follow directly on the disinvestments' 201 to 250, so the ranges must not
    // overlap.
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
    // The pointer form of dynamic_cast gives null for other exceptions, whose text is then read as
    // UTF-8.
    if (const auto* f = dynamic_cast<const ETavFout*>(&e)) return f->Melding();
    return QString::fromUtf8(e.what());
}

QString MigratieMilieucategorie(const QString& tekst)
{
    const QString t = tekst.trimmed();
    // Must precede t[0], which needs at least one character.
    if (t.isEmpty()) return {};
    switch (t[0].unicode()) {
    case u'1': return QStringLiteral("Cat1");
    case u'2': return QStringLiteral("Cat2");
    case u'3': return QStringLiteral("Cat3");
    case u'4': return QStringLiteral("Energie");
    default: return QStringLiteral("Geen");
    }
}
