// Nested transactions of the data module: only the outermost level begins and
// ends a database transaction; a rollback asked for at any level makes the
// outermost end roll the whole back.
#include "database/datamodule.h"

#include "database/serverfouten.h"
#include "database/sqluitvoering.h"
#include "foundation/checkedint.h"
#include "foundation/errormessage.h"
#include "foundation/tavfout.h"

#include <QSqlError>

int TTavDataModule::StartTransactie()
{
    if (m_transactieNiveau == 0) {
        // A connection lost earlier is opened again; when it cannot be, the
        // server is still away.
        if (m_verbindingVerloren && !HerstelVerbinding())
            throw ETavFout(VerbindingVerbrokenMelding());
        if (!Verbinding().isOpen()) {
            if (!m_heeftParameters)
                throw ETavFout(QStringLiteral("StartTransactie: geen verbinding met de database"));
            OpenMetParameters(m_laatsteParameters);
            if (!Verbinding().isOpen())
                throw ETavFout(QStringLiteral("StartTransactie: verbinding kon niet worden geopend") +
                               GeefAdoFoutmeldingen());
        }
        QSqlDatabase db = Verbinding();
        if (!db.transaction()) {
            const QString fout = SqlFoutTekst(db.lastError());
            if (VerbindingLeeft())
                throw ETavFout(QStringLiteral("StartTransactie: ") + fout);
            // The server went away since the last statement (a restart): one
            // new connection, and the transaction on it.
            LegAdoFoutVast(db.driverName(), fout);
            if (!HerstelVerbinding() || !Verbinding().transaction())
                throw ETavFout(VerbindingVerbrokenMelding());
        }
        m_rollbackGevraagd = false;
    }
    m_transactieNiveau = ib::ChkAdd(m_transactieNiveau, 1);
    return m_transactieNiveau;
}

void TTavDataModule::CommitTransactie()
{
    if (m_transactieNiveau <= 0) {
        // An end without a start: never go below 0, so that later work keeps
        // its transactions.
        FoutMelding(QStringLiteral("CommitTransactie zonder open transactie genegeerd"), true);
        return;
    }
    --m_transactieNiveau;
    if (m_transactieNiveau > 0)
        return;
    const bool terugdraaien = m_rollbackGevraagd;
    // The request belongs to this transaction only, whatever the outcome.
    m_rollbackGevraagd = false;
    QSqlDatabase db = Verbinding();
    if (m_verbindingVerloren) {
        // The server dropped the transaction with the connection: nothing is
        // left to roll back, and nothing of it was committed.
        if (terugdraaien)
            return;
        throw ETavFout(VerbindingVerbrokenMelding());
    }
    const bool ok = terugdraaien ? db.rollback() : db.commit();
    if (!ok) {
        const QString fout = SqlFoutTekst(db.lastError());
        if (!VerbindingLeeft()) {
            LegAdoFoutVast(db.driverName(), fout);
            throw ETavFout(VerbindingVerbrokenMelding());
        }
        throw ETavFout((terugdraaien ? QStringLiteral("RollbackTransactie: ") : QStringLiteral("CommitTransactie: ")) +
                       fout);
    }
    CloseAllQuerys();
}

void TTavDataModule::RollbackTransactie()
{
    if (m_transactieNiveau <= 0) {
        FoutMelding(QStringLiteral("RollbackTransactie zonder open transactie genegeerd"), true);
        return;
    }
    m_rollbackGevraagd = true;
    CommitTransactie();
}
