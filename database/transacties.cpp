// Nested transactions of the data module: only the outermost level begins and
// ends a database transaction; a rollback asked for at any level makes the
// outermost end roll the whole back.
#include "database/datamodule.h"

#include "database/sqluitvoering.h"
#include "foundation/checkedint.h"
#include "foundation/errormessage.h"
#include "foundation/tavfout.h"

#include <QSqlError>

int TTavDataModule::StartTransactie()
{
    if (m_transactieNiveau == 0) {
        if (!Verbinding().isOpen()) {
            if (!m_heeftParameters)
                throw ETavFout(QStringLiteral("StartTransactie: geen verbinding met de database"));
            OpenMetParameters(m_laatsteParameters);
            if (!Verbinding().isOpen())
                throw ETavFout(QStringLiteral("StartTransactie: verbinding kon niet worden geopend") +
                               GeefAdoFoutmeldingen());
        }
        QSqlDatabase db = Verbinding();
        if (!db.transaction())
            throw ETavFout(QStringLiteral("StartTransactie: ") + SqlFoutTekst(db.lastError()));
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
    const bool ok = terugdraaien ? db.rollback() : db.commit();
    if (!ok)
        throw ETavFout((terugdraaien ? QStringLiteral("RollbackTransactie: ") : QStringLiteral("CommitTransactie: ")) +
                       SqlFoutTekst(db.lastError()));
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
