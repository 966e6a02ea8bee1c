#include "database/sqluitvoering.h"

#include "database/serverfouten.h"
#include "database/sqlparameters.h"
#include "foundation/tavfout.h"

#include <QSqlDriver>
#include <QSqlError>

#include <libpq-fe.h>
#include <poll.h>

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
    // A right the server refused (insufficient_privilege): said in Dutch. The
    // program's own server rules raise that code with a Dutch text of their
    // own, which stands as it is.
    if (fout.nativeErrorCode() == QLatin1String("42501") && !tekst.contains(QLatin1String("Geen rechten")))
        return GeenRechtenMelding(tekst);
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

bool ServerMeldtZichOpVerbinding(const QSqlDatabase& db)
{
    if (!db.isOpen() || db.driverName() != QLatin1String("QPSQL") || !db.driver())
        return false;
    const QVariant handle = db.driver()->handle();
    // The driver names the type by its typedef or by its struct.
    if (!handle.isValid() || (qstrcmp(handle.typeName(), "PGconn*") != 0 && qstrcmp(handle.typeName(), "pg_conn*") != 0))
        return false;
    PGconn* verbinding = *static_cast<PGconn* const*>(handle.constData());
    if (!verbinding)
        return false;
    if (PQstatus(verbinding) == CONNECTION_BAD)
        return true;
    const int socket = PQsocket(verbinding);
    if (socket < 0)
        return true;
    // Nothing is asked of an idle connection: anything readable, or a
    // hang-up, came from the server on its own.
    pollfd proef{socket, POLLIN, 0};
    return ::poll(&proef, 1, 0) > 0 && (proef.revents & (POLLIN | POLLHUP | POLLERR)) != 0;
}
