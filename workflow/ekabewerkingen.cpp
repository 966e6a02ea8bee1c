/*
 * Carries out the actions on a single assessment copy: reading, reviewing, deleting, printing,
 * checking access and stepping through a list. A review status set by WijzigEKAStatus goes to the
 * copy, the return's workflow and the linked assessment in one transaction, after
 * StatusWijzigingGeblokkeerd has had its say. BergEKAStatus, by contrast, writes to the copy's row
 * alone. Deleting runs through ZetEKAveld, which insists on an active copy, and printing ends by
 * marking the copy read.
 */
#include "workflow/ekabewerkingen.h"

#include "database/aangifteinfo.h"
#include "database/aanslagen.h"
#include "database/beheerderrechten.h"
#include "database/datamodule.h"
#include "database/modulestaat.h"
#include "database/rechten.h"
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

// The status is tested first, so a disallowed one is refused without reading the return. No return
// (0), or one that GetAangifteInfo does not find, does not block.
bool StatusWijzigingGeblokkeerd(TTavDataModule& dm, int status, qint32 aangifteID)
{
    static const QList<int> toegestaan{1, 3, 5, 6, 20, 999};
    if (!toegestaan.contains(status)) return true;
    TTavAangifteRec aangifte;
    return aangifteID != 0 && GetAangifteInfo(dm, aangifteID, aangifte) && aangifte.HuidigeTaakCode == 900;
}

namespace {

[[noreturn]] void NietGevonden(qint32 id)
{
    throw ETavFout(QStringLiteral("Kopieaanslag ") + QString::number(id) + QStringLiteral(" niet gevonden"));
}

}  // namespace

// Both refusals come before the transaction, so false means nothing was written. The block is
// asked only when an assessment is linked; a copy without one takes the status as given.
bool WijzigEKAStatus(TTavDataModule& dm, qint32 id, int status)
{
    TTavAdoQuery eka(cursorsoort::Bewerkbaar);
    if (!SelectEKA(dm, eka, id, false)) return false;
    TAanslagRec aanslag;
    const bool metAanslag = GetAanslagOpEkaID(dm, id, aanslag);
    if (metAanslag && StatusWijzigingGeblokkeerd(dm, status, aanslag.AangifteID)) return false;
    rijhulp::InTransactie(dm, [&] {
        eka.Edit();
        rijhulp::SchrijfRij(eka, [&] {
            eka.ZetVeld(QStringLiteral("Status"), status);
            // Status 1 leaves the read flag as it was; it does not make a read copy unread.
            if (status != 1) eka.ZetVeld(QStringLiteral("Gelezen"), true);
        });
        if (metAanslag) {
            BijwerkenEkaStatusInAangifte(dm, aanslag, status);
            UpdateTabelIntOpID(QStringLiteral("TavAanslagen"), QStringLiteral("WijktAf"), status, aanslag.ID);
        }
    });
    return true;
}

// The update filters on ID alone, so the lookup before it is what keeps deleted copies from being
// changed.
void ZetEKAveld(TTavDataModule& dm, qint32 id, const QString& veld, qint64 waarde)
{
    TTavAdoQuery eka(cursorsoort::Vooruit);
    if (!SelectEKA(dm, eka, id, false)) NietGevonden(id);
    UpdateTabelInt(QStringLiteral("TavEKA"), veld, waarde, MaakIntGelijk(QStringLiteral("ID"), id), true);
}

void VerwijderEKA(TTavDataModule& dm, qint32 id) { ZetEKAveld(dm, id, QStringLiteral("Flag"), 0); }

// Of the lines "a", "Toelichting\par", "b" only "a" and its line break remain. The marker may
// stand anywhere in its line; on the first line it leaves an empty text.
void VerwijderToelichting(QByteArray& rtf)
{
    QList<QByteArray> regels = rtf.split('\n');
    for (qsizetype i = 0; i < regels.size(); ++i) {
        const QByteArray& r = regels.at(i);
        if (r.contains("Toelichting\\par") || r.contains("Uiterste betaling\\par")) {
            // From here on r refers to a removed line and must not be used.
            regels.resize(i);
            rtf = regels.join('\n');
            if (!rtf.isEmpty()) rtf.append('\n');
            return;
        }
    }
}

void DrukEKAAf(TTavDataModule& dm, qint32 id, int zonderToelichting, const TRtfAfdrukker& drukAf)
{
    TTavEKARec eka;
    QByteArray bericht;
    if (!GetEKA(dm, id, eka, &bericht)) NietGevonden(id);
    if (!eka.IsSBA && zonderToelichting == 1) VerwijderToelichting(bericht);
    // Printing comes before marking: when drukAf raises, the copy stays unread.
    drukAf(bericht, eka.Aanslagnummer);
    ZetEKAGelezen(dm, id, true);
}

bool EKARijBestaat(TTavDataModule& dm, qint32 id)
{
    TTavAdoQuery eka(cursorsoort::Lezen);
    return SelectEKA(dm, eka, id, true);
}

// The row is looked up inside the transaction, deleted ones included. The client is written only
// when it differs, while read flag and status are written each time. The return's workflow and the
// assessment are not touched.
void BergEKAStatus(TTavDataModule& dm, qint32 id, qint32 klantID, bool gelezen, int status)
{
    rijhulp::InTransactie(dm, [&] {
        TTavAdoQuery eka(cursorsoort::Bewerkbaar);
        if (!SelectEKA(dm, eka, id, true))
            throw ETavFout(QStringLiteral("EKA record (id=") + QString::number(id) + QStringLiteral(") niet gevonden"));
        eka.Edit();
        rijhulp::SchrijfRij(eka, [&] {
            if (eka.Waarde(QStringLiteral("KlantID")).toInt() != klantID) eka.ZetVeld(QStringLiteral("KlantID"), klantID);
            eka.ZetVeld(QStringLiteral("Gelezen"), gelezen);
            eka.ZetVeld(QStringLiteral("Status"), status);
        });
    });
}

bool RechtOpEKA(TTavDataModule& dm, qint32 id, QString& melding)
{
    melding.clear();
    if (!IsBeveiligdeDatabase(dm)) return true;
    TTavDataSet rij(cursorsoort::Lezen);
    rij.ZetWaarden({id});
    rij.OpenSQL(QStringLiteral("SELECT ID, DocumentID FROM TavEKA WHERE ID = ?"));
    // A missing row and a row without a document both end up as 0 and get the same message.
    const qint64 document = rij.Eof() ? 0 : rij.Waarde(QStringLiteral("DocumentID")).toLongLong();
    if (document == 0) {
        melding = QStringLiteral("OpenEKA: Geen bijbehorende EKA/SBA gevonden");
        return false;
    }
    const TTavGebruikerRec& gebruiker = ModuleStaat(dm).HuidigeGebruiker;
    if (RechtOpDocument(dm, gebruiker.ID, document)) return true;
    melding = QStringLiteral("Uw inlog (") + gebruiker.Gebruikersnaam + QStringLiteral(")") + QStringLiteral("\n\r") +
              QStringLiteral("heeft geen recht op de documentgroep voor EKA's/SBA's");
    return false;
}

// With 3 copies, forward from 2 gives 0 and back from 0 gives 2. An index of -1 (nothing shown)
// goes to the first copy forward and to the last one back; an empty list gives -1.
int VolgendeEKAIndex(int index, int aantal, bool vooruit)
{
    if (aantal <= 0) return -1;
    if (vooruit) return index + 1 >= aantal ? 0 : index + 1;
    return index <= 0 ? aantal - 1 : index - 1;
}
