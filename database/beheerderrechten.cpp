/*
 * Decides from the provider and the authentication kind whether a database is secured, and asks
 * the server about the login's role only when it is.
 */
#include "database/beheerderrechten.h"

#include "database/datamodule.h"
#include "database/sqldialect.h"

#include <QSqlQuery>

bool IsBeveiligdeDatabase(const TTavDataModule& dm)
{
    const int soort = dm.ConStrInfo().Authenticatie;
    return dm.ProviderSoort() == providersoort::PostgreSQL &&
           (soort == dbauth::Geintegreerd || soort == dbauth::Wachtwoord);
}

bool IsSysteemBeheerder(TTavDataModule& dm)
{
    if (!IsBeveiligdeDatabase(dm))
        return true;
    QSqlQuery query(dm.Verbinding());
    QString fout;
    const QString sql = QStringLiteral(
        "SELECT r.rolsuper OR pg_catalog.pg_has_role(current_user, d.datdba, 'MEMBER') AS beheerder "
        "FROM pg_roles r, pg_database d WHERE r.rolname = current_user AND d.datname = pg_catalog.current_database()");
    // The error text is kept in the data module, because the result false alone does not tell a
    // failed query from a login without rights.
    if (!dm.VoerQueryUit(query, sql, {}, fout)) {
        dm.ZetLaatsteFout(fout);
        return false;
    }
    return query.next() && query.value(0).toBool();
}
