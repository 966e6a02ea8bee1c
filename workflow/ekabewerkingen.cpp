#include "workflow/ekabewerkingen.h"

#include "database/aangifteinfo.h"
#include "database/aanslagen.h"
#include "database/datamodule.h"
#include "database/rijhulp.h"
#include "database/sqlbuilders.h"
#include "database/sqlexecutors.h"
#include "database/tavdataset.h"
#include "foundation/tavfout.h"
#include "workflow/ekaaanslag.h"

#include <QList>

void ZetEKAGelezen(TTavDataModule&, qint32 id, bool gelezen)
{
    UpdateTabelBoolOpID(QStringLiteral("TavEKA"), QStringLiteral("Gelezen"), gelezen, id);
}

bool StatusWijzigingGeblokkeerd(TTavDataModule& dm, int status, qint32 aangifteID)
{
    static const QList<int> toegestaan{1, 3, 5, 6, 20, 999};
    if (!toegestaan.contains(status)) return true;
    TTavAangifteRec aangifte;
    return aangifteID != 0 && GetAangifteInfo(dm, aangifteID, aangifte) && aangifte.HuidigeTaakCode == 900;
}

void WijzigEKAStatus(TTavDataModule& dm, qint32 id, int status)
{
    TTavAdoQuery eka(cursorsoort::Bewerkbaar);
    if (!SelectEKA(dm, eka, id, false)) return;
    TAanslagRec aanslag;
    const bool metAanslag = GetAanslagOpEkaID(dm, id, aanslag);
    if (metAanslag && StatusWijzigingGeblokkeerd(dm, status, aanslag.AangifteID)) return;
    rijhulp::InTransactie(dm, [&] {
        eka.Edit();
        rijhulp::SchrijfRij(eka, [&] {
            eka.ZetVeld(QStringLiteral("Status"), status);
            if (status != 1) eka.ZetVeld(QStringLiteral("Gelezen"), true);
        });
        if (metAanslag) {
            BijwerkenEkaStatusInAangifte(dm, aanslag, status);
            UpdateTabelIntOpID(QStringLiteral("TavAanslagen"), QStringLiteral("WijktAf"), status, aanslag.ID);
        }
    });
}

void VerwijderEKA(TTavDataModule& dm, qint32 id)
{
    TTavAdoQuery eka(cursorsoort::Bewerkbaar);
    if (!SelectEKA(dm, eka, id, false))
        throw ETavFout(QStringLiteral("Kopieaanslag ") + QString::number(id) + QStringLiteral(" niet gevonden"));
    eka.Edit();
    rijhulp::SchrijfRij(eka, [&] { eka.ZetVeld(QStringLiteral("Flag"), 0); });
}

void VerwijderToelichting(QByteArray& rtf)
{
    QList<QByteArray> regels = rtf.split('\n');
    for (qsizetype i = 0; i < regels.size(); ++i) {
        const QByteArray& r = regels.at(i);
        if (r.contains("Toelichting\\par") || r.contains("Uiterste betaling\\par")) {
            regels.resize(i);
            rtf = regels.join('\n');
            if (!rtf.isEmpty()) rtf.append('\n');
            return;
        }
    }
}
