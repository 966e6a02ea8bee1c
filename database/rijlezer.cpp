#include "database/rijlezer.h"

#include "database/datamodule.h"
#include "foundation/errormessage.h"
#include "foundation/tavfout.h"

#include <QSqlRecord>

TTavRijLezer::TTavRijLezer(const QString& sql, const QVariantList& waarden)
{
    TTavDataModule* dm = GetDataModule();
    if (!dm || !dm->IsVerbonden()) throw ETavFout(QStringLiteral("Geen verbinding met de database"));
    dm->SchrijfDataModuleLog(LogKopRegel());
    dm->SchrijfDataModuleLog(sql);
    m_query = std::make_unique<QSqlQuery>(dm->Verbinding());
    // A forward-only PostgreSQL result keeps the connection busy until its
    // last row; a whole result does not.
    m_query->setForwardOnly(dm->Verbinding().driverName() != QLatin1String("QPSQL"));
    QString fout;
    if (!dm->VoerQueryUit(*m_query, sql, waarden, fout)) throw ETavFout(fout);
    const QSqlRecord velden = m_query->record();
    for (int i = 0; i < velden.count(); ++i) m_velden << velden.fieldName(i);
}

TTavRijLezer::~TTavRijLezer() = default;

bool TTavRijLezer::LeesRij(QVariantList& rij)
{
    if (!m_query) return false;
    if (!m_query->next()) {
        // The statement is done: its locks and memory go now, not with the reader.
        m_query.reset();
        return false;
    }
    const int aantal = int(m_velden.size());
    for (int i = 0; i < aantal; ++i) rij << m_query->value(i);
    return true;
}
