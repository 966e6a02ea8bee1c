/*
 * Opens the migration manager from the main window and sends the open return to Vexilor, or writes
 * it to an export file. Both routes first offer to save and then release the open document, so
 * that the migration code can work on it. The sending route builds the return in memory, uploads
 * it, records the resulting status, loads the return again and ends in the manager on the tab that
 * belongs to that status. Registration ties both routes to their action names.
 */
#include "shell/migratiemanagerdialog.h"

#include "database/datamodule.h"
#include "database/documentgroepen.h"
#include "foundation/errormessage.h"
#include "foundation/tavfout.h"
#include "foundation/voortgangdiensten.h"
#include "migration/klantsync.h"
#include "migration/migratiedialog.h"
#include "migration/migratiemanager.h"
#include "migration/migratiezip.h"
#include "migration/vexilorsync.h"
#include "shell/hoofdacties.h"
#include "shell/tavhoofdform.h"

#include <QBuffer>
#include <QThread>

namespace {

// The kind under which the program stores its returns in the database.
QString DocumentSoort(TTavHoofdForm* hoofd) { return hoofd->Toepassing; }

// The characters a file name of an upload may hold.
QString UploadNaam(const QString& naam)
{
    // Characters outside the listed ranges are dropped, not replaced. The gaps take out the double
    // quote, asterisk, slash, colon, angle brackets, question mark, backslash and bar, as well as
    // control characters and everything above '~': "Café 1/2" becomes "Caf 12".
    QString uit;
    for (const QChar c : naam) {
        const ushort u = c.unicode();
        if (u == ' ' || u == '!' || (u >= '#' && u <= ')') || (u >= '+' && u <= '.') || (u >= '0' && u <= '9') ||
            u == ';' || u == '=' || (u >= '@' && u <= '[') || (u >= ']' && u <= '{') || u == '}' || u == '~')
            uit += c;
    }
    return uit;
}

}  // namespace

void ToonMigratieManager(TTavHoofdForm* hoofd, int tab)
{
    if (!hoofd) return;
    // Read before the save question and the release. 0 means that no database document was open,
    // and below it decides between loading again and resetting.
    const int document = hoofd->Databasedocument ? hoofd->DocumentID : 0;
    if (!hoofd->VraagOpslaan()) return;
    hoofd->VerversActieveForm();
    // The open return is released so that it can be migrated as well.
    if (document != 0) hoofd->BestandVrijgeven(document);
    {
        // The block destroys the dialog before the main window loads a return again.
        TdlgMigratie dlg(VexilorSync(), DocumentSoort(hoofd), tab, hoofd);
        dlg.exec();
    }
    // The export loads each migrated return as the current one: the return
    // that was open comes back, or the program is left with an empty return.
    if (document != 0)
        hoofd->LeesGegevens(document);
    else
        hoofd->ResetAlles();
    hoofd->VerversActieveForm();
}

bool SyncVexilorAangifte(TTavHoofdForm* hoofd, const QString& tekst)
{
    if (!hoofd || !hoofd->Databasedocument || hoofd->DocumentID == 0) {
        ToonMelding(QStringLiteral("Open eerst een aangifte."), TMsgDlgType::mtInformation, mb::OK, 0);
        return false;
    }
    const int document = hoofd->DocumentID;
    try {
        if (!hoofd->VraagOpslaan()) return false;
        hoofd->VerversActieveForm();
        TTavDataModule* dm = GetDataModule();
        const QString naam = UploadNaam(dm ? GetDocumentBestandsnaam(*dm, document) : QString());
        TVexilorSync& sync = VexilorSync();
        const QString scheiding = QStringLiteral("\n\r");
        const QString vraag =
            sync.IsExportModus()
                ? QStringList{QStringLiteral("Wilt u voor de ") + tekst + QStringLiteral(" in "), naam,
                              QStringLiteral("een exportbestand maken?"), QString(), QStringLiteral("Let op"),
                              QStringLiteral("U moet in Vexilor dit exportbestand"), QStringLiteral("hierna handmatig migreren!")}
                      .join(scheiding)
                : QStringList{QStringLiteral("Wilt u de ") + tekst + QStringLiteral(" in "), naam,
                              QStringLiteral("naar Vexilor sturen?"), QString(), QStringLiteral("Let op"),
                              QStringLiteral("De in Vexilor in dit dossier ingevoerde"),
                              QStringLiteral("gegevens worden hierdoor overschreven!")}
                      .join(scheiding);
        if (ToonMelding(vraag, TMsgDlgType::mtConfirmation, mb::Yes | mb::No | mb::Help, 7962) != mr::Yes) return false;
        // Released only after the user agreed, so a refusal leaves the open return as it was.
        hoofd->BestandVrijgeven(document);
        QString fout, sessie;
        bool ok = false;
        {
            // The block ends the busy display before a message or the manager can appear.
            voortgang::TBezig bezig(sync.IsExportModus() ? QStringLiteral("Exportbestand aanmaken..")
                                                          : QStringLiteral("Dossier uploaden naar Vexilor.."));
            QByteArray inhoud;
            // When building the file fails, fout keeps what MaakSmfBestand put there; the text of
            // the sync object is used only when the upload itself failed.
            if (MaakSmfBestand(document, inhoud, fout)) {
                QBuffer stroom(&inhoud);
                stroom.open(QIODevice::ReadOnly);
                ok = sync.UploadSmf(naam, stroom, sessie);
                if (!ok) fout = sync.GetResultaatTekst();
            }
        }
        if (!ok) {
            FoutMelding(QStringLiteral("Synchronisatie is niet gelukt:\r\n") + fout);
            hoofd->LeesGegevens(document);
            return false;
        }
        // An export has no upload session to ask about, so its status stays 20. After an upload
        // the program waits half a second and asks for the status; if that question fails the
        // status becomes 30.
        int status = 20;
        if (!sync.IsExportModus()) {
            QThread::msleep(500);
            if (!sync.VraagSmfStatus(sessie, status)) status = 30;
        }
        // The status is stored before the manager opens, and the same value picks the tab.
        ZetMigratieStatus(document, status, sessie);
        hoofd->LeesGegevens(document);
        ToonMigratieManager(hoofd, MigratieStatusTab(status));
        return true;
    } catch (const std::exception& e) {
        FoutMelding(QStringLiteral("Fout in SyncVexilorAangifte: \r\n") + FoutTekst(e));
        return false;
    }
}

void RegistreerMigratieManagerActies()
{
    RegistreerActieWerk(QStringLiteral("axMigratieManager"), [](TTavHoofdForm* hoofd) { ToonMigratieManager(hoofd, 1); });
    RegistreerActieWerk(QStringLiteral("axSyncVexilorAangifte"),
                        [](TTavHoofdForm* hoofd) { SyncVexilorAangifte(hoofd, QStringLiteral("aangifte(n)")); });
}
