/*
 * Passes a part's messages to its builder, where blank text is dropped before the builder is
 * checked and real text without one raises.
 */
#include "xbrl/holder.h"

#include "xbrl/xbuildercust.h"

#include "foundation/tavfout.h"

THolder::~THolder() = default;

void THolder::AddMessage(int soort, const QString& tekst)
{
    const QString t = tekst.trimmed();
    if (t.isEmpty()) return;
    if (!Builder) throw ETavFout(QStringLiteral("THolder.AddMessage: deel is niet aan een build toegevoegd"));
    Builder->Meldingen.append({t, soort});
}

int THolder::CompanyNr() const { return m_data ? m_data->CompanySerial : 0; }
