/*
 * Queries the migration list and moves returns through their migration states. MigreerDocumenten
 * makes one file per document, hands it to the sync object and stores state 20 after an export or
 * 30 after an upload that gave a session. ControleerStatussen later asks how rows in 30, 40 or 50
 * fare and, on state 60, also dates the migration and sets the document's Flag to 3. The list
 * query selects its rows by these same status and Flag values, so a new or changed number touches
 * all three.
 */
#include "migration/migratiemanager.h"

#include "database/bezwaarmigratie.h"
#include "database/datamodule.h"
#include "database/datumwaarden.h"
#include "database/klantenlijst.h"
#include "database/modulestaat.h"
#include "database/rechten.h"
#include "database/rijhulp.h"
#include "database/sqlbuilders.h"
#include "database/sqlexecutors.h"
#include "database/tavdataset.h"
#include "foundation/codetabellen.h"
#include "foundation/errormessage.h"
#include "foundation/tavfout.h"
#include "foundation/voortgangdiensten.h"
#include "migration/klantsync.h"
#include "migration/migratiezip.h"
#include "migration/vexilorsync.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>

// A number without a case of its own, a negative one included, falls to tab 1.
int MigratieStatusTab(int status)
{
    switch (status) {
    case 10:
    case 20:
    case 60: return 3;
    case 30:
    case 40:
    case 50: return 2;
    case 70: return 4;
    default: return 1;
    }
}

// A status of 0 or higher decides alone and the flag is then ignored. With status -1 and flag 3
// the bulk text appears; with status 30 and flag 3 it is the text of state 30.
QString StatusMigratieTekst(int status, int flag)
{
    if (status >= 0) return MigratieStatusTekst(status);
    switch (flag) {
    case 0: return QStringLiteral("verwijderd");
    case 1: return QString();
    case 2: return QStringLiteral("geconverteerd");
    case 3: return QStringLiteral("Gemigreerd via bulkmigratie");
    default: return QStringLiteral("HOERA, dit kan niet!");
    }
}

QString MigratieLijstSQL(int tab, const QString& documentSoort, qint32 kantoorID)
{
    // The inner joins drop a document that has no client link with Kenmerk 'A' or whose client has
    // no TavUitSchatVelden row for 2021.
    QString join = MaakJoin(QStringLiteral("TavDocumenten"), joinsoort::Inner, QStringLiteral("TavKlantenDocumenten"),
                            QStringLiteral("(TavDocumenten.ID = TavKlantenDocumenten.DocumentID) AND (TavKlantenDocumenten.Kenmerk = 'A')"));
    join = MaakJoin(join, joinsoort::Inner, QStringLiteral("TavKlanten"), QStringLiteral("TavKlantenDocumenten.KlantID = TavKlanten.ID"));
    join = MaakJoin(join, joinsoort::Inner, QStringLiteral("TavUitSchatVelden"),
                    QStringLiteral("(TavKlantenDocumenten.KlantID = TavUitSchatVelden.KlantID) AND (TavUitSchatVelden.Jaar = 2021)"));
    // Has to stay an outer join: a document that was never migrated has no TavMigratie row, and
    // tabs 0 and 1 find it precisely by its NULL MigratieStatus.
    join = MaakJoin(join, joinsoort::LeftOuter, QStringLiteral("TavMigratie"), QStringLiteral("TavMigratie.AangifteDocID = TavDocumenten.ID"));
    QString conditie;
    switch (tab) {
    case 0:
        // Tabs 0 and 1 both hold unmigrated documents with Flag 1; they differ only in whether
        // AangifteVerzonden is filled.
        conditie = QStringLiteral("TavDocumenten.Flag = 1 AND TavUitSchatVelden.AangifteVerzonden IS NULL AND MigratieStatus IS NULL");
        break;
    case 1:
        conditie = QStringLiteral("TavDocumenten.Flag = 1 AND TavUitSchatVelden.AangifteVerzonden IS NOT NULL AND MigratieStatus IS NULL");
        break;
    // The outer brackets matter, because AND binds tighter than OR: without them the document type
    // and office conditions added below would apply to the last alternative only.
    case 2: conditie = QStringLiteral("(MigratieStatus = 30 OR MigratieStatus = 50)"); break;
    case 3:
        // A document with Flag 3 but no migration row counts as migrated too, so it stays visible
        // here although there is no status to read.
        conditie = QStringLiteral("(MigratieStatus = 60 OR MigratieStatus = 20 OR MigratieStatus = 10 OR "
                                  "(TavDocumenten.Flag = 3 AND MigratieStatus IS NULL))");
        break;
    default: conditie = QStringLiteral("(MigratieStatus = 40 OR MigratieStatus = 70)"); break;
    }
    QStringList delen{conditie, MaakStrGelijk(QStringLiteral("TavDocumenten.SoortDocument"), documentSoort, true)};
    if (kantoorID != 0) delen << MaakIntGelijk(QStringLiteral("TavKlanten.KantoorID"), kantoorID);
    return QStringLiteral(
               " SELECT DISTINCT TavMigratie.ID as IDmigratie, TavDocumenten.ID as IDdocumenten, TavKlantenDocumenten.Kenmerk, "
               "TavUitSchatVelden.AangifteVerzonden as AangifteVerzonden, TavDocumenten.DatumMutatie as AangifteLBverzonden, "
               "TavMigratie.DatumGemaakt, TavMigratie.MigratieStatus, TavMigratie.DatumMigratie, TavMigratie.ServerResponse, "
               "TavKlanten.KantoorID, TavDocumenten.SoortDocument, TavDocumenten.Omschrijving, TavDocumenten.Bestandsnaam, "
               "TavDocumenten.Flag\r\n FROM ") +
           join + QStringLiteral("\r\n WHERE ") + delen.join(QStringLiteral(" AND "));
}

QString TeveelMigratiesMelding()
{
    // The 10 is written out in the text, so it must change together with MaxMigratiesTegelijk.
    // MigreerDocumenten itself does not check that limit.
    return QStringLiteral("U kunt maximaal 10 aangiften tegelijk via de Migratie Manager overzetten.\r\n"
                          "Wilt u meer aangiften migriren, gebruik dan de Vexilor Migratie Tool.");
}

QStringList MigreerDocumenten(const QList<TMigratieDocument>& documenten, TVexilorSync& sync, const bool* stop,
                              const std::function<bool(qint32, QByteArray&, QString&)>& maakSmf)
{
    QStringList regels;
    TTavDataModule* dm = GetDataModule();
    voortgang::TBereik v(QStringLiteral("Migreren naar Vexilor "), static_cast<int>(documenten.size()));
    for (const TMigratieDocument& doc : documenten) {
        // Tested between documents only, so a document in progress is finished first. A null stop
        // means the caller offers no way to halt.
        if (stop && *stop) break;
        const QString& naam = doc.Bestandsnaam;
        // Without a data module no rights can be established, so every document then gets the same
        // refusal line instead of being migrated.
        if (!dm || !RechtOpDocument(*dm, ModuleStaat(*dm).HuidigeGebruiker.ID, doc.DocumentID)) {
            regels << QStringLiteral("FOUT - ") + naam + QStringLiteral(": Geen rechten op dit document");
            voortgang::Stap();
            continue;
        }
        QByteArray inhoud;
        QString fout;
        // An empty maakSmf selects MaakSmfBestand. Either one reports failure by returning false
        // with the reason in fout, and the loop goes on with the next document.
        if (!(maakSmf ? maakSmf(doc.DocumentID, inhoud, fout) : MaakSmfBestand(doc.DocumentID, inhoud, fout))) {
            regels << QStringLiteral("FOUT - ") + naam + QStringLiteral(": ") + fout;
            voortgang::Stap();
            continue;
        }
        // QBuffer reads straight from inhoud without a copy, so inhoud must outlive it and stay
        // unchanged during the upload.
        QBuffer stroom(&inhoud);
        stroom.open(QIODevice::ReadOnly);
        QString sessie;
        if (!sync.UploadSmf(naam, stroom, sessie)) {
            regels << QStringLiteral("FOUT - ") + naam + QStringLiteral(": ") + sync.GetStatusTekst(70);
            // After a cancel or a failed connection the remaining documents would fail as well, so
            // the run ends here. Other upload errors concern one document and the loop continues.
            // The test relies on the exact start of the result text.
            if (sync.IsGeannuleerd() || sync.GetResultaatTekst().startsWith(QStringLiteral("Fout bij opzetten verbinding"))) break;
        } else if (sync.IsExportModus()) {
            // Export mode is tested before the session, since an empty session is no error here.
            // The reported name drops the folder and the last extension: "map/a.b.c" becomes
            // "a.b.smf".
            ZetMigratieStatus(doc.DocumentID, 20, QString());
            regels << QStringLiteral("Klaargezet - ") + QDir(sync.BasisAdres()).absolutePath() + QLatin1Char('/') +
                          QFileInfo(naam).completeBaseName() + QStringLiteral(".smf");
        } else if (!sessie.isEmpty()) {
            // The session is handed over with state 30 because the later status check needs one
            // for its question; an upload without a session is therefore reported as an error and
            // no state is stored here.
            ZetMigratieStatus(doc.DocumentID, 30, sessie);
            regels << QStringLiteral("OK - ") + naam + QStringLiteral(": Geuploaded naar Vexilor");
        } else {
            regels << QStringLiteral("FOUT - ") + naam + QStringLiteral(": Geen SessionID ontvangen!");
        }
        voortgang::Stap();
    }
    return regels;
}

int ControleerStatussen(TVexilorSync& sync, const QString& documentSoort, const bool* stop)
{
    TTavDataModule* dm = GetDataModule();
    if (!dm) return 0;
    struct Rij {
        qint32 id;
        QString sessie;
    };
    // All rows are read into memory first, and the inner block destroys the query before the loop
    // starts updating the same table.
    QList<Rij> rijen;
    {
        TTavDataSet q(cursorsoort::Vooruit,
                      QStringLiteral(" SELECT TavMigratie.ID, TavMigratie.ServerResponse\r\n FROM ") +
                          MaakJoin(QStringLiteral("TavMigratie"), joinsoort::Inner, QStringLiteral("TavDocumenten"),
                                   QStringLiteral("TavMigratie.AangifteDocID = TavDocumenten.ID")) +
                          MaakWhere(MaakAndConditie({MaakStrGelijk(QStringLiteral("TavDocumenten.SoortDocument"), documentSoort, true),
                                                     MaakInConditieInts(QStringLiteral("TavMigratie.MigratieStatus"), {30, 50, 40})})));
        for (; !q.Eof(); q.Next()) rijen.push_back({rijhulp::Int(q, "ID"), rijhulp::Tekst(q, "ServerResponse")});
    }
    if (rijen.isEmpty()) return 0;
    int gelukt = 0;
    voortgang::TBereik v(QStringLiteral("Controleren migratiestatus.."), static_cast<int>(rijen.size()));
    for (const Rij& r : rijen) {
        if ((stop && *stop) || sync.IsGeannuleerd()) break;
        // This start value is never stored by itself: only a true answer from VraagSmfStatus leads
        // to an update. In export mode nothing is asked and the rows keep their state.
        int status = 40;
        bool antwoord = false;
        if (!sync.IsExportModus()) {
            try {
                antwoord = sync.VraagSmfStatus(r.sessie, status);
            } catch (const std::exception& e) {
                FoutMelding(QStringLiteral("Fout bij ophalen migratiestatus:\r\n") + FoutTekst(e));
            }
        }
        if (antwoord) {
            // Each row has its own transaction, so status, date and Flag change together. If a
            // later row fails, the rows committed before it keep their new state.
            dm->StartTransactie();
            try {
                UpdateTabelIntOpID(QStringLiteral("TavMigratie"), QStringLiteral("MigratieStatus"), status, r.id);
                if (status == 60) {
                    TTavMigratieRec rec;
                    GetMigratie(*dm, r.id, rec);
                    // The creation moment serves as the migration date; a DatumGemaakt of 0.1 or
                    // less counts as not filled, and the current time takes its place.
                    const TDatumTijd moment =
                        rec.DatumGemaakt > 0.1 ? rec.DatumGemaakt : QDateTimeNaarDatumTijd(QDateTime::currentDateTime());
                    UpdateTabelDatumOpID(QStringLiteral("TavMigratie"), QStringLiteral("DatumMigratie"), moment, r.id);
                    // Flag 3 takes the document out of tabs 0 and 1, which require Flag 1. An ID
                    // of 0 means there is no document to mark.
                    if (rec.AangifteDocID != 0)
                        UpdateTabelIntOpID(QStringLiteral("TavDocumenten"), QStringLiteral("Flag"), 3, rec.AangifteDocID);
                    ++gelukt;
                }
                dm->CommitTransactie();
            } catch (...) {
                // Undoes the half-finished row and passes the exception on, which ends the whole
                // check; the count reached so far is then lost to the caller.
                dm->RollbackTransactie();
                throw;
            }
        }
        voortgang::Stap();
    }
    return gelukt;
}

QStringList ZetMigratiesTerug(const QList<TMigratieRij>& rijen)
{
    QStringList regels;
    TTavDataModule* dm = GetDataModule();
    if (!dm) return regels;
    // Only a reset that succeeded adds a line, so the result can be shorter than the input.
    for (const TMigratieRij& r : rijen)
        if (MaakMigratieOngedaan(*dm, r.MigratieID, r.DocumentID))
            regels << r.Bestandsnaam + QStringLiteral("- Migratiestatus teruggezet");
    return regels;
}
