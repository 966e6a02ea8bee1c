#pragma once

// Test data used by many database tests: a new private client and a return
// row of that client for tax year 2021, both stored; and the status lines a
// return has gathered.

#include "database/aangifteinfo.h"
#include "database/datamodule.h"
#include "database/klanten.h"

#include <QList>
#include <QSqlQuery>
#include <QString>

#include <gtest/gtest.h>

namespace ibtest {

// A new private client (type "p", flag 1), stored; its ID is filled in.
inline TavKlantenRec NieuwePriveKlant(TTavDataModule& dm)
{
    TavKlantenRec k;
    k.NieuweKlant = true;
    k.TypeKlant = QStringLiteral("p");
    k.Flag = 1;
    BergKlant(dm, k);
    return k;
}

// A stored return row of the client for 2021 (period 40, tax 1) at the given
// current task; its ID is filled in.
inline TTavAangifteRec NieuweAangifteRij(TTavDataModule& dm, qint32 klantID, qint32 taakCode)
{
    TTavAangifteRec r;
    r.KlantID = klantID;
    r.Jaar = 2021;
    r.Periode = 40;
    r.BelastingMiddel = 1;
    r.HuidigeTaakCode = taakCode;
    BergAangifteInfo(dm, r);
    return r;
}

// The status codes of the return's status lines, in the order they were added.
inline QList<int> StatusRegelCodes(TTavDataModule& dm, qint32 aangifteID)
{
    QList<int> codes;
    QSqlQuery q(dm.Verbinding());
    EXPECT_TRUE(q.exec(
        QStringLiteral("SELECT StatusCode FROM TavStatusRegel WHERE AangifteID = %1 ORDER BY ID").arg(aangifteID)));
    while (q.next()) codes << q.value(0).toInt();
    return codes;
}

}  // namespace ibtest
