/*
 * Repairs assessment and send rows with SQL updates that answer the number of changed rows, where
 * a negative number means failure. Two of the three repairs first read the rows to mend into a
 * vector, let the cursor go and then update them one by one through their ID. Eis turns a negative
 * count into an ETavFout, which skips the remaining steps and is caught and reported by the public
 * function that started them. The period repair is a single statement and hands its count straight
 * to the caller.
 */
#include "database/aanslagreparatie.h"

#include "database/datamodule.h"
#include "database/reparaties.h"
#include "database/rijhulp.h"
#include "database/sqlbuilders.h"
#include "database/sqlexecutors.h"
#include "database/tavdataset.h"
#include "foundation/errormessage.h"
#include "foundation/tavfout.h"

#include <vector>

namespace {

// Zero passes, because a statement that matches no row is no failure; only a negative count
// throws, with the last error text of the data module.
void Eis(TTavDataModule& dm, int aantal)
{
    if (aantal < 0)
        throw ETavFout(dm.LaatsteFout());
}

// Gives the send rows of the tax kinds without a client the client whose
// number equals the row's tax number; the count of rows changed.
int VulKlantVanNummer(TTavDataModule& dm, const QString& tabel, const QString& nummerKolom, const QList<qint64>& middelen)
{
    // The rows are collected in an inner block so that the query is destroyed before the
    // transaction starts and the updates change the column it filters on.
    std::vector<std::pair<qint64, qint32>> rijen;
    {
        TTavDataSet q(cursorsoort::Vooruit,
                      QStringLiteral(" SELECT TavVerzendInfo.ID AS VerzendID, ") + tabel +
                          QStringLiteral(".KlantID AS KlantIDorg\r\n FROM ") +
                          MaakJoin(tabel, joinsoort::Inner, QStringLiteral("TavVerzendInfo"),
                                   tabel + QLatin1Char('.') + nummerKolom + QStringLiteral(" = TavVerzendInfo.FiNummer")) +
                          MaakWhere(MaakAndConditie({MaakInConditieInts(QStringLiteral("TavVerzendInfo.BelastingMiddel"), middelen),
                                                     QStringLiteral("TavVerzendInfo.KlantID IS NULL")})));
        for (; !q.Eof(); q.Next())
            rijen.emplace_back(GetIntVeld(q, QStringLiteral("VerzendID")), rijhulp::Int(q, QStringLiteral("KlantIDorg")));
    }
    int aantal = 0;
    rijhulp::InTransactie(dm, [&] {
        for (const auto& [id, klantID] : rijen) {
            // A client number of 0 stands for no client and must not be written, since the send
            // row would then no longer count as NULL.
            if (klantID == 0)
                continue;
            // The NULL test is repeated because the join gives a send row twice when two clients
            // share a number. The first update fills the row and counts 1, the second finds it
            // filled and counts 0, so the first client read keeps it.
            const int n = UpdateTabelInt(QStringLiteral("TavVerzendInfo"), QStringLiteral("KlantID"), klantID,
                                         MaakAndConditie({MaakIntGelijk(QStringLiteral("ID"), id),
                                                          QStringLiteral("KlantID IS NULL")}));
            Eis(dm, n);
            aantal += n;
        }
    });
    return aantal;
}

}  // namespace

void repareerAanslagen(TTavDataModule& dm)
{
    try {
        std::vector<std::tuple<qint64, QVariant, QVariant>> rijen;
        {
            // In SQL a comparison with NULL is never true, so the last two conditions pick up
            // assessments that are still empty. An empty value in the copy does not by itself
            // select a row.
            TTavDataSet q(cursorsoort::Vooruit,
                          QStringLiteral(" SELECT TavAanslagen.ID AS AanslagID, TavEKA.Aanslagsoort, TavEKA.Status\r\n FROM ") +
                              MaakJoin(QStringLiteral("TavAanslagen"), joinsoort::Inner, QStringLiteral("TavEKA"),
                                       QStringLiteral("TavAanslagen.EkaID = TavEKA.ID")) +
                              MaakWhere(QStringLiteral("(TavAanslagen.AanslagCode <> TavEKA.Aanslagsoort) OR "
                                                       "(TavAanslagen.WijktAf <> TavEKA.Status) OR "
                                                       "(TavAanslagen.AanslagCode IS NULL AND TavEKA.Aanslagsoort IS NOT NULL) OR "
                                                       "(TavAanslagen.WijktAf IS NULL AND TavEKA.Status IS NOT NULL)")));
            for (; !q.Eof(); q.Next())
                rijen.emplace_back(GetIntVeld(q, QStringLiteral("AanslagID")), q.Waarde(QStringLiteral("Aanslagsoort")),
                                   q.Waarde(QStringLiteral("Status")));
        }
        // Both columns are written together, so a row selected for one difference also takes the
        // other value of its copy, NULL included.
        for (const auto& [id, soort, status] : rijen)
            Eis(dm, dm.ExecSQLAantal(QStringLiteral(" UPDATE TavAanslagen SET AanslagCode = ?, WijktAf = ? WHERE ID = ?"),
                                     {soort, status, id}));
        // The year limit is inclusive: kind 150 of 2006 becomes 180, that of 2005 stays 150.
        Eis(dm, VoerSQLuitAantal(QStringLiteral(" UPDATE TavAanslagen SET BelastingSoort = 180") +
                                 MaakWhere(MaakAndConditie({MaakIntGelijk(QStringLiteral("BelastingSoort"), 150),
                                                            MaakIntConditie(QStringLiteral("Jaar"), QStringLiteral(">="), 2006)}))));
        Eis(dm, VoerSQLuitAantal(QStringLiteral(" UPDATE TavAanslagen SET BelastingSoort = 180 WHERE EkaID IN "
                                                "(SELECT ID FROM TavEKA WHERE BelastingCode = 'ZO')")));
        KopieerAanslagBedragenExt(dm);
    } catch (const ETavFout& e) {
        ErrorMessage(QStringLiteral("Fout in repareerAanslagen:\r\n") + e.Melding(), TMsgDlgType::mtError, mb::OK, false, 0);
    }
}

int VulKlantIDVerzendInfo(TTavDataModule& dm)
{
    // Declared outside the try block so that the count of the persons survives when the companies
    // fail.
    int aantal = 0;
    try {
        aantal += VulKlantVanNummer(dm, QStringLiteral("TavPersonen"), QStringLiteral("SoFiNummer"), {1});
        aantal += VulKlantVanNummer(dm, QStringLiteral("TavBedrijven"), QStringLiteral("FiNummer"), {4, 3, 5});
    } catch (const ETavFout& e) {
        FoutMelding(QStringLiteral("Fout in VulKlantIDVerzendInfo: \r\n") + e.Melding());
    }
    return aantal;
}

int ZetPeriodeVoorlopigeAangifte(TTavDataModule&)
{
    // Only the program number is tested, so rows that already have period 99 are written and
    // counted again on each run.
    return VoerSQLuitAantal(QStringLiteral(" UPDATE TavVerzendInfo SET Periode = 99") +
                            MaakWhere(MaakInConditieInts(QStringLiteral("WelkProgramma"), {58, 68, 78, 69, 79, 89, 99})));
}
