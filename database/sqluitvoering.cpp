#include "database/sqluitvoering.h"

#include "database/sqlparameters.h"
#include "foundation/tavfout.h"

#include <QSqlError>

namespace {

bool Eenvoudig(QSqlDatabase db, const QString& sql)
{
    QSqlQuery q(db);
    return q.exec(sql);
}

}  // namespace

QString SqlFoutTekst(const QSqlError& fout)
{
    QString tekst = fout.databaseText().trimmed();
    if (tekst.isEmpty())
        tekst = fout.text().trimmed();
    if (tekst.isEmpty())
        tekst = QStringLiteral("Onbekende databasefout");
    return tekst;
}

bool VoerUitOpVerbinding(QSqlDatabase db, QSqlQuery& query, const QString& sql, const QVariantList& waarden,
                         int providerSoort, bool metSavepoint, QString& fout)
{
    TSqlMetParameters opdracht;
    try {
        opdracht = ParametriseerLiterals(sql, waarden);
    } catch (const ETavFout& e) {
        fout = e.Melding();
        return false;
    }
    if (!db.isOpen()) {
        fout = QStringLiteral("Geen verbinding met de database");
        return false;
    }
    // The savepoint is released right after the statement. A forward-only
    // PostgreSQL query still streams its rows at that moment and would lose
    // them ("query results lost"), so under a savepoint all rows are fetched.
    if (metSavepoint) query.setForwardOnly(false);
    if (metSavepoint && !Eenvoudig(db, QStringLiteral("SAVEPOINT ib_opdracht"))) {
        fout = SqlFoutTekst(db.lastError());
        return false;
    }
    bool ok;
    if (opdracht.waarden.isEmpty()) {
        ok = query.exec(opdracht.sql);
    } else {
        ok = query.prepare(opdracht.sql);
        if (ok) {
            for (const QVariant& w : opdracht.waarden)
                query.addBindValue(BindWaarde(w, providerSoort));
            ok = query.exec();
        }
    }
    if (!ok)
        fout = SqlFoutTekst(query.lastError());
    if (metSavepoint) {
        if (!ok)
            Eenvoudig(db, QStringLiteral("ROLLBACK TO SAVEPOINT ib_opdracht"));
        Eenvoudig(db, QStringLiteral("RELEASE SAVEPOINT ib_opdracht"));
    }
    return ok;
}
