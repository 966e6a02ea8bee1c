/*
 * Marks, reviews, deletes and prints one assessment copy through direct UPDATE statements on its
 * row. Actions that need an active copy first ask HeeftActieveEKA, because the updates select on
 * the id alone. WijzigEKAStatus settles all refusals first and then writes copy, workflow and
 * assessment between an explicit start and commit. Printing loads the message, shortens it if
 * asked, and marks the copy read last.
 */
#include "workflow/ekakopiebewerkingen.h"

#include "database/aangifteinfo.h"
#include "database/aanslagen.h"
#include "database/datamodule.h"
#include "database/sqlbuilders.h"
#include "database/sqlexecutors.h"
#include "database/tavdataset.h"
#include "foundation/tavfout.h"
#include "workflow/ekaaanslag.h"

#include <QList>

#include <exception>

namespace {

const QString kEKA = QStringLiteral("TavEKA");

// The return task at which an assessment's copy keeps its review status.
constexpr int kTaakAfgehandeld = 900;

// The query is opened only to learn whether the row exists; the false argument leaves deleted
// copies out.
bool HeeftActieveEKA(TTavDataModule& dm, qint32 id)
{
    TTavAdoQuery query(cursorsoort::Vooruit);
    return SelectEKA(dm, query, id, false);
}

[[noreturn]] void NietGevonden(qint32 id)
{
    throw ETavFout(QStringLiteral("Kopieaanslag ") + QString::number(id) + QStringLiteral(" niet gevonden"));
}

}  // namespace

void ZetEKAGelezen(TTavDataModule&, qint32 id, bool gelezen)
{
    VoerSQLuit(QStringLiteral(" UPDATE ") + kEKA + QStringLiteral(" SET Gelezen = ") + BoolLiteral(gelezen) +
                   MaakWhere(MaakIntGelijk(QStringLiteral("ID"), id)),
               true);
}

bool StatusWijzigingGeblokkeerd(TTavDataModule& dm, int status, qint32 aangifteID)
{
    static const QList<int> toegestaan{1, 3, 5, 6, 20, 999};
    if (!toegestaan.contains(status)) return true;
    TTavAangifteRec aangifte;
    // The return is read only for an allowed status and a nonzero id. Status 10 is therefore
    // refused even without a return, and status 3 without a return passes.
    return aangifteID != 0 && GetAangifteInfo(dm, aangifteID, aangifte) &&
           aangifte.HuidigeTaakCode == kTaakAfgehandeld;
}

bool WijzigEKAStatus(TTavDataModule& dm, qint32 id, int status)
{
    if (!HeeftActieveEKA(dm, id)) return false;
    TAanslagRec aanslag;
    const bool metAanslag = GetAanslagOpEkaID(dm, id, aanslag);
    if (metAanslag && StatusWijzigingGeblokkeerd(dm, status, aanslag.AangifteID)) return false;
    // Each return of false lies above this line, so no path leaves the transaction open. New
    // checks belong above it, new writes inside the try.
    dm.StartTransactie();
    try {
        UpdateTabelIntOpID(kEKA, QStringLiteral("Status"), status, id);
        // Any status but 1 implies that the copy was seen; with 1 the flag keeps its value.
        if (status != 1) UpdateTabelBoolOpID(kEKA, QStringLiteral("Gelezen"), true, id);
        if (metAanslag) {
            BijwerkenEkaStatusInAangifte(dm, aanslag, status);
            UpdateTabelIntOpID(QStringLiteral("TavAanslagen"), QStringLiteral("WijktAf"), status, aanslag.ID);
        }
        dm.CommitTransactie();
    } catch (...) {
        // This catches every exception, a failed commit included, and passes it on after undoing
        // the copy, workflow and assessment updates together.
        dm.RollbackTransactie();
        throw;
    }
    return true;
}

void ZetEKAveld(TTavDataModule& dm, qint32 id, const QString& veld, qint64 waarde)
{
    if (!HeeftActieveEKA(dm, id)) NietGevonden(id);
    UpdateTabelInt(kEKA, veld, waarde, MaakIntGelijk(QStringLiteral("ID"), id), true);
}

void VerwijderEKA(TTavDataModule& dm, qint32 id) { ZetEKAveld(dm, id, QStringLiteral("Flag"), 0); }

void VerwijderToelichting(QByteArray& rtf)
{
    QList<QByteArray> regels = rtf.split('\n');
    for (qsizetype i = 0; i < regels.size(); ++i) {
        const QByteArray& regel = regels[i];
        if (regel.contains("Toelichting\\par") || regel.contains("Uiterste betaling\\par")) {
            regels.resize(i);
            rtf.clear();
            // The split removed the line breaks, so each kept line gets its own back. With the
            // marker on the first line nothing is kept and the text becomes empty.
            for (const QByteArray& blijft : regels) rtf += blijft + '\n';
            return;
        }
    }
}

void DrukEKAAf(TTavDataModule& dm, qint32 id, int zonderToelichting, const TRtfAfdrukker& drukAf)
{
    TTavEKARec eka;
    QByteArray bericht;
    if (!GetEKA(dm, id, eka, &bericht)) NietGevonden(id);
    // Only the value 1 asks for shortening, and a service message is never cut. The cut is made in
    // the local copy of the message, so the stored text stays whole.
    if (!eka.IsSBA && zonderToelichting == 1) VerwijderToelichting(bericht);
    drukAf(bericht, eka.Aanslagnummer);
    ZetEKAGelezen(dm, id, true);
}
