/*
 * Puts the main form on a database, adding login, user settings, document claims and storage to
 * the file-based TTavHoofdForm, to which several methods fall back without a database.
 * VerwerkIniBestand connects, logs in and sets up the user; StartHetProgramma then loads the
 * office and asks a new user for his details; ev_Afsluiten frees the claims and stores the
 * settings. Opening goes through BestandOk, BestandsToegang and OpenDocumentUitDataBase, in that
 * order. SlaDocumentOp stores Documentbuffer in one transaction, after checks on the claim and on
 * the version that was read.
 */
#include "shell/tavdbhoofdform.h"

#include "shell/aangifteopslag.h"

#include "migration/migratieslaaf.h"

#include "controls/maakkeuzedialog.h"
#include "database/beheerderrechten.h"
#include "database/codetabellen.h"
#include "database/databaseaanmaak.h"
#include "database/databaseinfo.h"
#include "database/datamodule.h"
#include "database/documentclaims.h"
#include "database/documenten.h"
#include "database/documentgroepen.h"
#include "database/foutmeldingen.h"
#include "shell/gebruikergegevensdialog.h"
#include "database/kantoorbron.h"
#include "database/kantoren.h"
#include "database/klantenlijst.h"
#include "database/login.h"
#include "database/modulestaat.h"
#include "database/rechten.h"
#include "database/schemaupgrade.h"
#include "database/tavdataset.h"
#include "foundation/bestanden.h"
#include "foundation/constrinfo.h"
#include "foundation/errormessage.h"
#include "foundation/kantooridentiteit.h"
#include "foundation/programmas.h"
#include "foundation/systeeminfo.h"
#include "foundation/tarvonikini.h"
#include "foundation/tavfout.h"
#include "foundation/tekstfuncties.h"
#include "foundation/varbinding.h"
#include "shell/databaseverbinding.h"
#include "shell/tavsubform.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QInputDialog>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kAlgemeen = QStringLiteral("Algemeen");
const QString kVersieSleutel = QStringLiteral("VersieNummerBelEenhedenLijst");
// UpdateInspectietabel refills the table as long as the number stored in the database is lower
// than this one.
constexpr int kInspectieVersie = 22;

// ETavFout carries its text in Melding(); the text of other exceptions is read as UTF-8.
QString Tekst(const std::exception& e)
{
    if (const auto* f = dynamic_cast<const ETavFout*>(&e)) return f->Melding();
    return QString::fromUtf8(e.what());
}

// The characters a file name taken out of the database may hold.
bool MagInBestandsnaam(QChar c)
{
    // Left out are the double quote, the asterisk, the dot, the slashes, the colon, the angle
    // brackets, the question mark and the bar, and also everything beyond "~". Accented letters
    // therefore drop out as well: "André/2021" becomes "Andr2021".
    const ushort u = c.unicode();
    return u == ' ' || u == '!' || (u >= '#' && u <= ')') || (u >= '+' && u <= '-') || (u >= '0' && u <= '9') ||
           u == ';' || u == '=' || (u >= '@' && u <= '[') || (u >= ']' && u <= '{') || u == '}' || u == '~';
}

}  // namespace

TTavDbHoofdForm::TTavDbHoofdForm(QWidget* eigenaar)
    : TTavHoofdForm(eigenaar), m_gebruikersInstellingen(std::make_unique<TGebruikersInstellingen>())
{
}

TTavDbHoofdForm::~TTavDbHoofdForm() = default;

TTavDataModule* TTavDbHoofdForm::DataModule() const { return GetDataModule(); }

// Until a user with an ID is known the base form's settings apply. The answer changes at login, so
// a caller should ask again instead of keeping the pointer.
TTavIniFile* TTavDbHoofdForm::GebruikersInstellingen()
{
    return GeefGebruikerID() != 0 ? m_gebruikersInstellingen.get() : TTavHoofdForm::GebruikersInstellingen();
}

qint64 TTavDbHoofdForm::GeefGebruikerID() const
{
    TTavDataModule* dm = DataModule();
    return dm ? ModuleStaat(*dm).HuidigeGebruiker.ID : 0;
}

bool TTavDbHoofdForm::IsConversieModus() const
{
    TTavDataModule* dm = DataModule();
    return dm ? ModuleStaat(*dm).ConversieModus : TTavHoofdForm::IsConversieModus();
}

void TTavDbHoofdForm::ZetConversieModus(bool aan)
{
    // Both places are set, because IsConversieModus reads the module when there is one and the
    // base form otherwise.
    if (TTavDataModule* dm = DataModule()) ModuleStaat(*dm).ConversieModus = aan;
    TTavHoofdForm::ZetConversieModus(aan);
}

bool TTavDbHoofdForm::BepaalDorlinAanwezig()
{
    TTavDataModule* dm = DataModule();
    // Without a connection the question cannot be put to the database, so the base form's own test
    // decides.
    if (!dm || !dm->IsVerbonden()) return TTavHoofdForm::BepaalDorlinAanwezig();
    TTavAdoQuery query(cursorsoort::Vooruit);
    return SelectSoortDocument(query, QStringLiteral("Dorlin2022"));
}

// ------------------------------------------------------- connection and login

void TTavDbHoofdForm::VerwerkIniBestand()
{
    // The settings must be read first, since they decide which of three ways is taken: a database
    // named in the settings, the program's own database, or a window without one.
    TTavHoofdForm::VerwerkIniBestand();
    LogStap(QStringLiteral("TTavDbHoofdForm.VerwerkIniBestand"));
    Databasedocument = GetDatabaseMode();
    try {
        if (ReadConnectionString()) {
            OpenConnection();
        } else if (DatabaseVerbinder()) {
            // The program's own database.
            QString reden;
            if (!DatabaseVerbinder()(reden)) throw ETavFout(reden);
            // OpenConnection makes this check itself; on this path it has to be called separately.
            ControleerDatabaseID();
        } else {
            return;  // a window without a database
        }
    } catch (const ELoginCancelled& e) {
        // A login that the user cancelled is not a fault: it gets an information message and exit
        // code 0, where the handler below shows an error and ends with 1.
        ToonMelding(e.Melding(), TMsgDlgType::mtInformation, mb::OK, 0);
        ev_Afsluiten();
        Beeindig(0);
        return;
    } catch (const std::exception& e) {
        // The user reads the reason once: the driver's lines that the
        // message already holds are not added again.
        TTavDataModule* dm = DataModule();
        const QString melding = Tekst(e);
        QString ado;
        if (dm)
            for (const QString& regel : dm->GeefAdoFoutmeldingen().split(kCrLf, Qt::SkipEmptyParts)) {
                // A line is "<source>, <text>": the text alone may be there.
                const QString tekst = regel.section(QStringLiteral(", "), 1).trimmed();
                // A driver line is skipped when the message holds it whole, or holds its text
                // after the first ", ". A line without that separator has no such text and is
                // judged as a whole.
                if (!melding.contains(regel.trimmed()) && (tekst.isEmpty() || !melding.contains(tekst)))
                    ado += kCrLf + regel;
            }
        ErrorMessage(QStringLiteral("Fout bij maken verbinding met database: \r\n") + melding + ado + kCrLf +
                         QStringLiteral("Het programma wordt afgesloten."),
                     TMsgDlgType::mtError, mb::OK, false, 0);
        ev_Afsluiten();
        Beeindig(1);
        return;
    }
    UpdateSoortDocumenten();
    InitGebruiker();
    // InitGebruiker can have ended the program, after which the code here still runs on, so both
    // the end and the user are tested before the table is touched.
    if (!IsBeeindigd() && GeefGebruikerID() != 0) UpdateInspectietabel();
    BeperkCentraalSchrijven();
}

void TTavDbHoofdForm::AanmakenTarvonikNetwerkIni()
{
    TTavHoofdForm::AanmakenTarvonikNetwerkIni();
    // The limit only ever takes the write right away, so it is applied again after the base form's
    // step.
    BeperkCentraalSchrijven();
}

void TTavDbHoofdForm::BeperkCentraalSchrijven()
{
    // Only the database administrators change the central settings through
    // the program. The file system decides who can write the file at all:
    // it must be writable only by the administrators.
    TTavDataModule* dm = DataModule();
    // Without a connection the flag keeps its value, because membership of the role cannot be
    // asked yet. Nothing here sets it back to true.
    if (Instellingen().NetwerkIniSchrijfbaar && dm && dm->IsVerbonden() && !IsLidRolVtoop(*dm))
        Instellingen().NetwerkIniSchrijfbaar = false;
}

bool TTavDbHoofdForm::ReadConnectionString()
{
    LogStap(QStringLiteral("TTavDbHoofdForm.ReadConnectionString"));
    // Settings that name no database leave the program on its own database.
    const auto noemtDatabase = [](TTavIniFile* ini) {
        return ini && !ini->ReadString(kAlgemeen, QStringLiteral("ProviderType"), QString()).trimmed().isEmpty();
    };
    if (!noemtDatabase(Instellingen().NetwerkIni()) && !noemtDatabase(Instellingen().Inibestand())) return false;
    TTavDataModule* dm = DataModule();
    if (!dm) dm = new TTavDataModule();  // the one data module; it registers itself
    dm->ConStrInfo().LeesEnControleer();
    return true;
}

// Serves the start as well as a later login, and makes the data module when there is none. A
// refused login gives false without a message here; each caller decides: OpenConnection raises,
// InloggenAndereNaam closes the window and HerstelVerbinding warns.
bool TTavDbHoofdForm::DoeLogIn()
{
    LogStap(QStringLiteral("TTavDbHoofdForm.DoeLogIn"));
    TTavDataModule* dm = DataModule();
    if (!dm) dm = new TTavDataModule();
    // A slave of the migration tool logs in with the login the tool gave.
    if (MigratieSlaveActief() && !MigratieSlaaf()->DbGebruiker.isEmpty()) {
        // Inloggen receives nothing but the module, so the given login must stand in the module's
        // state before the call.
        ModuleStaat(*dm).SlaveGebruiker = MigratieSlaaf()->DbGebruiker;
        ModuleStaat(*dm).SlaveWachtwoord = MigratieSlaaf()->DbWachtwoord;
    }
    if (!Inloggen(*dm)) return false;
    // The login's rights on the central settings count from here on, before
    // anything of the start is written.
    BeperkCentraalSchrijven();
    return true;
}

// The steps build on each other: login, database details, missing fields, updates, and only then
// the identity of the database. A failed login or update raises, and VerwerkIniBestand then ends
// the program.
void TTavDbHoofdForm::OpenConnection()
{
    if (!DoeLogIn()) throw ETavFout(QStringLiteral("Verbinding leggen met database is mislukt"));
    LogStap(QStringLiteral("TTavDbHoofdForm.OpenConnection"));
    TTavDataModule& dm = *DataModule();
    LeesDatabaseInfo(dm);
    ControleerOfErVeldenOntbreken(dm);
    if (!VoerDatabaseUpdatesUit(dm)) throw ETavFout(QStringLiteral("Database update mislukt"));
    ControleerDatabaseID();
    // This check only warns. When it fails that is reported, and the connection stays in use.
    try {
        if (const QString waarschuwing = SchemaOpenWaarschuwing(dm); !waarschuwing.isEmpty())
            ToonMelding(waarschuwing, TMsgDlgType::mtWarning, mb::OK, 0);
    } catch (const std::exception& e) {
        FoutMelding(QStringLiteral("De rechten op het schema van de database konden niet worden gelezen:\r\n") + Tekst(e));
    }
}

// Compares the identity of the connected database with the one this program noted in its settings
// at an earlier start. The recent documents are kept as IDs of one database, and in another
// database the same ID could be a different return.
void TTavDbHoofdForm::ControleerDatabaseID()
{
    try {
        TTavDataModule* dm = DataModule();
        if (!dm) return;
        const QString database = DatabaseGUID(*dm);
        // The default differs from a real identity, so the first start counts as a change: the
        // list is emptied and the identity noted.
        if (LeesIniTekst(ProgrammaSectie(), QStringLiteral("DatabaseID"), QStringLiteral("BestaatNiet")) != database) {
            // The recent documents belong to another database.
            WisRecenteBestanden();
            // Written after the list is emptied: when the emptying raises, the old identity stays
            // and the next start tries again.
            SchrijfIniTekst(ProgrammaSectie(), QStringLiteral("DatabaseID"), database);
        }
    } catch (const std::exception& e) {
        ErrorMessage(QStringLiteral("fout bij wijzigen bestandsmenu:\r\n") + Tekst(e), TMsgDlgType::mtError, mb::OK,
                     false, 0);
    }
}

void TTavDbHoofdForm::WisRecenteBestanden()
{
    Bestandsnamen.clear();
    SchrijfBestandsNamen();
    WijzigBestandsMenu();
}

void TTavDbHoofdForm::VulCentraalInstellingenbestand(const QString& bestandsnaam)
{
    TTavHoofdForm::VulCentraalInstellingenbestand(bestandsnaam);
    // The connection settings without any password.
    if (TTavDataModule* dm = GetDataModule()) dm->ConStrInfo().WriteConStr(constrdoel::Bestand, bestandsnaam);
}

void TTavDbHoofdForm::UpdateSoortDocumenten()
{
    TTavDataModule* dm = DataModule();
    if (!dm || !dm->IsVerbonden()) return;
    LogStap(QStringLiteral("TTavDbHoofdForm.UpdateSoortDocumenten"));
    // The document lists show the kind's description: the return-file title
    // the user reads elsewhere ("Aangiften IB 2021"), not the application
    // code. A database that still holds the code in the description gets
    // the title; a description of the office's own stays.
    const QString codeOmschrijving = QStringLiteral("Aangiften ") + Toepassing;
    const QString omschrijving = BestandsTitel.isEmpty() ? codeOmschrijving : BestandsTitel;
    // The last argument is the old description that may be replaced. It is left empty when the
    // wanted description is the code itself, as there is then nothing to replace.
    BergSoortDocument(*dm, Toepassing, Toepassing, true, omschrijving, QStringLiteral("2022"), GeefExtensie(),
                      omschrijving != codeOmschrijving ? codeOmschrijving : QString());
}

// Runs after each login, also when another user logs in during the session. The document group is
// settled in two steps: first a default, from the login's groups or the standard table, and then
// the group in the user's stored row, if that one is accepted.
void TTavDbHoofdForm::InitGebruiker()
{
    TTavDataModule* dm = DataModule();
    if (IsBeeindigd() || !dm || !dm->IsVerbonden()) return;
    LogStap(QStringLiteral("TTavDbHoofdForm.InitGebruiker"));
    // Without this the settings of the previous user would stay in force for a user who has no
    // stored row.
    m_gebruikersInstellingen->Clear();
    TTavModuleStaat& staat = ModuleStaat(*dm);
    // Copied, because GetGebruiker below overwrites the record it comes from. The copy also fills
    // the name in again when the stored row has none.
    const QString login = staat.HuidigeGebruiker.Gebruikersnaam;
    const bool beveiligd = IsBeveiligdeDatabase(*dm);

    // The document group: the login's first in a secured database.
    if (beveiligd) {
        QStringList groepen;
        // In a secured database a login without any group ends the program here, before a user row
        // is looked up or made.
        if (!GetUserAccounts(*dm, login, groepen, false) || groepen.isEmpty()) {
            ToonMelding(dm->LaatsteFout(), TMsgDlgType::mtCustom, mb::OK, 0);
            Beeindig(1);
            return;
        }
        ZetDocumentgroep(*dm, groepen.first());
    } else {
        ZetDocumentgroep(*dm, StandaardOpslagtabelNaam());
    }

    const qint64 id = ZoekGebruikerOpNaam(*dm, login);
    // An unknown login gets a user row. Only when that fails does the program end.
    if (id == 0) {
        if (!OnbekendeGebruikerOK()) Beeindig(1);
    } else {
        GetGebruiker(*dm, id, staat.HuidigeGebruiker);
        if (staat.HuidigeGebruiker.Gebruikersnaam.isEmpty()) staat.HuidigeGebruiker.Gebruikersnaam = login;
        // This program's row, otherwise the one of last year's program.
        TTavAdoQuery query(cursorsoort::Statisch);
        // The second search runs only when the first finds nothing, so settings of last year's
        // program are taken over once and this program's own row wins from then on.
        const bool gevonden = SelectProgrammaGebruiker(*dm, query, static_cast<qint32>(id), Toepassing) ||
                              SelectProgrammaGebruiker(*dm, query, static_cast<qint32>(id), QStringLiteral("Kalvor2021"));
        if (gevonden) {
            TTavProgrammaGebruikerRec rij;
            QByteArray instellingen;
            LeesProgrammaGebruikerRec(*dm, query, rij, &instellingen);
            try {
                if (!rij.OpslagTabel.trimmed().isEmpty()) ZetDocumentgroep(*dm, rij.OpslagTabel);
            } catch (const std::exception&) {
                // refused: the group chosen above stays
            }
            // A row of last year's program does not count as a first login done here: in a secured
            // database the user is still asked for his details by StartHetProgramma.
            NieuweGebruiker = rij.Programma.compare(Toepassing, Qt::CaseInsensitive) != 0 && beveiligd;
            // This is where a refused group comes to light: the group in force then still differs
            // from the stored one, and the user is told.
            if (!rij.OpslagTabel.trimmed().isEmpty() &&
                GetOpslagtabel(*dm).compare(rij.OpslagTabel.trimmed(), Qt::CaseInsensitive) != 0)
                ToonMelding(QStringLiteral("Documentgroep ") + GetDocumentgroepNaam(rij.OpslagTabel) +
                                QStringLiteral(" niet gevonden of niet toegankelijk."),
                            TMsgDlgType::mtWarning, mb::OK, 0);
            // The stored text goes in before the follow-up step, which would otherwise work with
            // the emptied settings.
            m_gebruikersInstellingen->ZetTekst(instellingen);
            NaGebruikersInstellingen();
        } else {
            NieuweGebruiker = beveiligd;
        }
    }
    // Both the group step and the unknown user can have ended the program without leaving this
    // method.
    if (IsBeeindigd()) return;
    if (!IsBeheerProgramma()) {
        BepaalAutoFilter(*dm);
        if (AutoFilterActief()) NaAutoFilter();
    }
}

bool TTavDbHoofdForm::OnbekendeGebruikerOK()
{
    try {
        TTavDataModule& dm = *DataModule();
        // A reference into the module's state: what is filled in here is the current user for the
        // rest of the program, not a copy. A failure is shown and given back as false, upon which
        // InitGebruiker ends the program with code 1.
        TTavGebruikerRec& gebruiker = ModuleStaat(dm).HuidigeGebruiker;
        gebruiker.Nieuw = true;
        gebruiker.ID = 0;
        // A new user starts at the head office until an administrator moves him;
        // a workstation's own setting does not choose his office.
        gebruiker.KantoorID = GetHoofdkantoorID(dm);
        BergGebruiker(dm, gebruiker);
        NieuweGebruiker = true;
        return true;
    } catch (const std::exception& e) {
        ErrorMessage(QStringLiteral("TTavDbHoofdForm.OnbekendeGebruikerOK()\r\nKon nieuwe gebruiker niet aanmaken: \r\n") +
                         Tekst(e) + kCrLf + QStringLiteral("Het programma wordt afgesloten."),
                     TMsgDlgType::mtError, mb::OK, false, 0);
        return false;
    }
}

void TTavDbHoofdForm::UpdateInspectietabel()
{
    LogStap(QStringLiteral("TTavDbHoofdForm.UpdateInspectietabel"));
    try {
        TTavDataModule& dm = *DataModule();
        // The answer -1 means that the database holds no number yet. The number from the settings
        // file is then taken, or 0, and stored, so that later starts find it in the database.
        int versie = IniReadInteger(dm, kAlgemeen, kVersieSleutel, -1);
        if (versie == -1) {
            versie = LeesIniGetal(kAlgemeen, kVersieSleutel, 0);
            IniWriteInteger(dm, kAlgemeen, kVersieSleutel, versie);
        }
        if (versie < kInspectieVersie) {
            // The new number is written only after the table was filled, so a fill that raises is
            // repeated at the next start. A stored 21 leads to a fill and becomes 22; a stored 22
            // skips both.
            VulInspecties(dm);
            IniWriteInteger(dm, kAlgemeen, kVersieSleutel, kInspectieVersie);
        }
    } catch (const std::exception& e) {
        ErrorMessage(QStringLiteral("Fout bij aanpassen inspectietabel:\r\n") + Tekst(e), TMsgDlgType::mtError, mb::OK,
                     false, 0);
    }
}

void TTavDbHoofdForm::StartHetProgramma()
{
    TTavHoofdForm::StartHetProgramma();
    TTavDataModule* dm = DataModule();
    if (IsBeeindigd() || !dm || !dm->IsVerbonden()) return;
    // Comes before the questions to a new user. It raises when neither the user's office nor the
    // head office can be read, and that error goes on to the caller.
    HaalKantoorGegevens();
    if (!NieuweGebruiker) return;
    if (!ev_GebruikerGegevens()) {
        // In a secured database a new user must confirm his details to go on. In another database
        // he may work without doing so, but his row is not stored at this point.
        if (IsBeveiligdeDatabase(*dm)) Beeindig(1);
        return;
    }
    // The user's row of this program marks the first login as done at once,
    // so a run that ends abnormally does not have him asked again.
    try {
        BergProgrammaRij(*dm);
    } catch (const std::exception& e) {
        FoutMelding(QStringLiteral("De gegevens van de gebruiker konden niet worden vastgelegd:\r\n") + Tekst(e));
    }
}

void TTavDbHoofdForm::HaalKantoorGegevens()
{
    LogStap(QStringLiteral("TTavDbHoofdForm.HaalKantoorGegevens"));
    TTavDataModule& dm = *DataModule();
    // Emptied first, so that an error below does not leave the office of an earlier user in place.
    ZetHuidigKantoor(TKantoorRec{});
    qint32 id = ModuleStaat(dm).HuidigeGebruiker.KantoorID;
    TTavKantoorRec kantoor;
    // The user's own office comes first; when he has none, or it no longer exists, the head office
    // takes its place and is recorded for the user too, so the next start finds it directly.
    if (id == 0 || !GetKantoor(dm, id, kantoor)) {
        id = GetHoofdkantoorID(dm);
        if (id == 0 || !GetKantoor(dm, id, kantoor)) throw ETavFout(QStringLiteral("Geen kantoorgegevens gevonden"));
        SchrijfIniGetal(ProgrammaSectie(), QStringLiteral("KantoorID"), id);
        ZetKantoorVanGebruiker(dm, id);
    }
    TKantoorRec rec;
    // Reads the same office again, now in the record type that the rest of the program uses. When
    // this fails the emptied office from above stays.
    if (TDatabaseKantoorBron().GetKantoor(id, rec)) ZetHuidigKantoor(rec);
}

bool TTavDbHoofdForm::VraagGebruikerGegevens(qint64 gebruikerID)
{
    // Without a display nobody can confirm the details.
    if (ZonderScherm()) return false;
    TdlgGebruikerGegevens dialoog(*DataModule(), gebruikerID, this);
    return dialoog.exec() == QDialog::Accepted;
}

bool TTavDbHoofdForm::ev_GebruikerGegevens()
{
    TTavDataModule* dm = DataModule();
    if (!GetDatabaseMode() || !dm || !dm->IsVerbonden()) return false;
    // The active page is left first, so its input is handled before the dialog opens. When the
    // page refuses, the dialog is not shown.
    if (ActieveSubForm() && !VerlaatActievePagina()) return false;
    bool gelukt = false;
    try {
        // After an accepted dialog the user is read again, so that the module's state holds what
        // was stored. True therefore means both accepted and read back.
        if (VraagGebruikerGegevens(GeefGebruikerID()))
            gelukt = GetGebruiker(*dm, GeefGebruikerID(), ModuleStaat(*dm).HuidigeGebruiker);
    } catch (const std::exception& e) {
        ErrorMessage(QStringLiteral("TTavDbHoofdForm.ev_GebruikerGegevens()\r\nFout bij bewerken gebruikergegevens:\r\n") +
                         Tekst(e),
                     TMsgDlgType::mtError, mb::OK, false, 0);
    }
    // Also done after a cancel or an error, because the active page was already left above.
    if (ActieveSubForm()) VerversActieveForm();
    return gelukt;
}

void TTavDbHoofdForm::ev_Afsluiten()
{
    // The base form closes first. The release of the claims and the storing of the settings each
    // report their own errors, so trouble with the first does not keep the settings from being
    // stored.
    TTavHoofdForm::ev_Afsluiten();
    TTavDataModule* dm = DataModule();
    if (GeefGebruikerID() == 0 || !dm || !dm->IsVerbonden()) return;
    // An orderly end leaves nothing claimed: the next user finds the
    // returns, the next-year documents and the clients of this run free.
    const QString claims = GeefSessieClaimsVrij(*dm);
    if (!claims.isEmpty())
        ErrorMessage(QStringLiteral("Fout bij het vrijgeven van de documenten en klanten van deze sessie:\r\n") + claims,
                     TMsgDlgType::mtError, mb::OK, false, 0);
    try {
        BergProgrammaRij(*dm);
    } catch (const std::exception& e) {
        ErrorMessage(QStringLiteral("TTavDbHoofdForm.ev_Afsluiten()\r\nFout bij afsluiten:\r\n") + Tekst(e),
                     TMsgDlgType::mtError, mb::OK, false, 0);
    }
}

void TTavDbHoofdForm::BergProgrammaRij(TTavDataModule& dm)
{
    // The row and the settings text are stored together or not at all. After the rollback the
    // error is raised again, because StartHetProgramma and ev_Afsluiten each report it in their
    // own words.
    TTavProgrammaGebruikerRec rij;
    rij.GebruikerID = static_cast<qint32>(GeefGebruikerID());
    rij.Programma = Toepassing;
    rij.OpslagTabel = GetOpslagtabel(dm);
    const QByteArray instellingen = m_gebruikersInstellingen->Tekst();
    dm.StartTransactie();
    try {
        BergProgrammaGebruiker(dm, rij, &instellingen);
        dm.CommitTransactie();
    } catch (...) {
        dm.RollbackTransactie();
        throw;
    }
}

void TTavDbHoofdForm::InloggenAndereNaam()
{
    // Asked while the old connection still exists, since saving the open return needs it. When the
    // user cancels, the login stays as it was.
    if (!VraagOpslaan()) return;
    try {
        VerwerkWachtendeBerichten();
        if (TTavDataModule* dm = DataModule(); dm && dm->IsVerbonden()) dm->DisConnect();
        // The old connection is gone by now, so without a new login the window cannot go on and
        // closes.
        if (DoeLogIn()) InitGebruiker();
        else close();
    } catch (const std::exception& e) {
        ErrorMessage(QStringLiteral("Fout bij inloggen:\r\n") + Tekst(e), TMsgDlgType::mtError, mb::OK, false, 0);
        close();
    }
    VerwerkWachtendeBerichten();
}

void TTavDbHoofdForm::HerstelVerbinding()
{
    try {
        // Disconnects first when the module still believes it is connected, so that the login
        // starts afresh. Unlike InloggenAndereNaam, a failure leaves the window open, and the
        // return in memory is not lost.
        if (TTavDataModule* dm = DataModule(); dm && dm->IsVerbonden()) dm->DisConnect();
        if (DoeLogIn()) {
            InitGebruiker();
            // What was entered since the last store must be stored again.
            BindingStatus().DocumentGewijzigd = true;
            ToonMelding(QStringLiteral("De verbinding met de database is hersteld."), TMsgDlgType::mtInformation,
                        mb::OK, 0);
        } else {
            ToonMelding(QStringLiteral("De verbinding met de database kon niet worden hersteld."),
                        TMsgDlgType::mtWarning, mb::OK, 0);
        }
    } catch (const std::exception& e) {
        ErrorMessage(QStringLiteral("Fout bij herstellen verbinding met database:\r\n") + Tekst(e), TMsgDlgType::mtError,
                     mb::OK, false, 0);
    }
}

void TTavDbHoofdForm::ControleerModaleDialoog(bool modaal)
{
    TTavHoofdForm::ControleerModaleDialoog(modaal);
    TTavDataModule* dm = DataModule();
    // A transaction that stays open while a dialog waits for the user can hold its locks for as
    // long as he takes. The situation is reported, not prevented.
    if (modaal && dm && dm->InTransactie())
        FoutMelding(QStringLiteral("Een modale dialoog wordt gestart terwijl een database transaktie niet is afgesloten"));
}

bool TTavDbHoofdForm::VoegDatabaseGegevensToe(QStringList& regels)
{
    TTavDataModule* dm = DataModule();
    // False means that no lines were added. With a module, but without a connection, the lines
    // show what the module holds at that moment.
    if (!dm) return false;
    const TDatabaseInfoRec& info = ModuleStaat(*dm).DatabaseInfo;
    const auto jaNee = [](bool b) { return b ? QStringLiteral("Ja") : QStringLiteral("Nee"); };
    regels << QString() << QStringLiteral(" -- Database - gegevens -- ")
           << QStringLiteral("Versie: ") + QString::number(info.MajorVersion) + QLatin1Char('.') +
                  QString::number(info.MinorVersion) + QStringLiteral(" update: ") + QString::number(info.UpdateNummer)
           << QStringLiteral("Ado: ") + dm->ConStrInfo().VerbindingsParameters().Stuurprogramma;
    if (dm->ProviderSoort() == static_cast<int>(TProviderSoort::SqlServer)) {
        // The questions about roles are asked only for a secured database; otherwise only the
        // level of security is listed.
        const bool beveiligd = IsBeveiligdeDatabase(*dm);
        regels << QStringLiteral("Server: SQL Server") +
                      (beveiligd ? QStringLiteral(" hoge beveiliging") : QStringLiteral(" lage beveiliging"));
        if (beveiligd) {
            const QString login = ModuleStaat(*dm).HuidigeGebruiker.Gebruikersnaam;
            regels << QStringLiteral("Is Database owner: ") + jaNee(HasDBRight(*dm, RolBit(beheerrol::sysadmin), login))
                   << QStringLiteral("Is Database Dorop: ") + jaNee(IsLidRolDorop(*dm));
        }
    } else {
        // For Access the data source serves as both the name of the database and the file name,
        // hence the same value twice.
        const QString bron = dm->ConStrInfo().DataSource;
        regels << QStringLiteral("Server: MS Access db: ") + bron + QStringLiteral(" bestandsnaam:") + bron;
    }
    // The connection text masks the password.
    regels << QStringLiteral("ConnectionStr: ") + dm->GetConnectieTekst() << QString();
    return true;
}

void TTavDbHoofdForm::ShowErrorLog()
{
    if (ToonMelding(QStringLiteral("Wilt u de foutmeldingen naar Excel exporteren?"), TMsgDlgType::mtConfirmation,
                    mb::Yes | mb::No, 0) != mr::Yes)
        return;
    try {
        TTavDataModule* dm = DataModule();
        if (!dm || !dm->IsVerbonden()) throw ETavFout(QStringLiteral("TTavDbHoofdForm.ShowErrorLog()\r\nGeen database"));
        const QString map = GeefMijnDocumentenMap();
        QDir().mkpath(map);
        const QString bestand = map + QStringLiteral("/Tave4dor_Errors.csv");
        // The earlier export must be gone first, otherwise the wait below could take it for the
        // new one. A file that cannot be removed, because a spreadsheet holds it open for
        // instance, breaks the export off.
        if (QFileInfo::exists(bestand) && !QFile::remove(bestand))
            throw ETavFout(QStringLiteral("TTavDbHoofdForm.ShowErrorLog()\r\n") + QStringLiteral("Bestand ") + bestand +
                           QStringLiteral(" kan niet worden verwijderd"));
        FoutmeldingenAlsTekst(*dm, bestand);
        QString reden;
        if (!WaitForFile(bestand, 10, reden)) throw ETavFout(QStringLiteral("TTavDbHoofdForm.ShowErrorLog()\r\n") + reden);
        OpenOfPrintBestand(true, bestand);
    } catch (const std::exception& e) {
        FoutMelding(Tekst(e));
    }
}

int TTavDbHoofdForm::AantalBestanden()
{
    TTavDataModule* dm = DataModule();
    if (!GetDatabaseMode()) return TTavHoofdForm::AantalBestanden();
    // In database mode without a connection the answer is 0, not the number of files that the base
    // form would count.
    if (!dm || !dm->IsVerbonden()) return 0;
    return dm->TelRecords(QStringLiteral("TavDocumenten"),
                          QStringLiteral("SoortDocument = '") + Toepassing + QStringLiteral("' AND Flag IN (1, 3)"));
}

void TTavDbHoofdForm::ToonDebugVenster(QWidget* form)
{
    // Made at the first call only, with that call's form as its parent; later calls empty the same
    // window and show it again.
    if (!m_debugVenster) {
        m_debugVenster = new QDialog(form);
        m_debugVenster->setWindowTitle(QStringLiteral("Debug"));
        m_debugVenster->setObjectName(QStringLiteral("DebugDlg"));
        auto* indeling = new QVBoxLayout(m_debugVenster);
        indeling->setContentsMargins(0, 0, 0, 0);
        m_debugMemo = new QPlainTextEdit(m_debugVenster);
        indeling->addWidget(m_debugMemo);
        m_debugVenster->move(0, 0);
    }
    m_debugMemo->clear();
    m_debugVenster->resize(m_debugVenster->width(), 60);
    m_debugVenster->show();
    // Showing the window can take the focus, so the form gets it back and the user can go on
    // typing.
    if (form) form->activateWindow();
}

// ----------------------------------------------------------------- documents

void TTavDbHoofdForm::ResetAlles()
{
    TTavHoofdForm::ResetAlles();
    // Forgets the version and content of the return that was open, so that a later store is not
    // checked against it or filled from it. SlaDocumentOp refuses an empty buffer.
    VersieDocumentID = 0;
    IsUitgenomen = false;
    Documentbuffer.clear();
}

// The taking and the release of a claim both test this, so a window that took no claim does not
// release that of the real holder.
bool TTavDbHoofdForm::ZonderClaimOfAlleenLezen() { return ZonderClaim || AlleenLezen; }

// Gives the position of the chosen answer: 0 leaves the document closed, 1 opens it read-only and
// 2 takes it over. The callers treat any other value as 0.
int TTavDbHoofdForm::KiesBijClaim(const QString& melding)
{
    // Without a display the preselected first option holds: not opened.
    if (ZonderScherm()) return 0;
    return MaakKeuzeIndex(melding, QStringLiteral("Wat wilt u doen"),
                          {QStringLiteral("Bestand niet openen"), QStringLiteral("Bestand als Alleen-lezen openen"),
                           QStringLiteral("Bestand vrijgeven en openen")},
                          0, true);
}

QString TTavDbHoofdForm::DocumentBestandsnaam(const QString& naam)
{
    // The stored name is in lower case, so the spelling the user typed survives only in the
    // description; OpenDocumentUitDataBase fetches it from there.
    return (::GeefBestandsnaam(naam) + QLatin1Char('.') + GeefExtensie()).toLower().trimmed();
}

QString TTavDbHoofdForm::LockBestandsnaam(const QString& bestandsnaam)
{
    // The program's own extension is removed first, so a name with it and a name without it lead
    // to the same lock file, both when taking and when freeing it.
    return VerwijderExtensieAls(bestandsnaam, GeefExtensie()) + QLatin1Char('.') +
           GeefBackupExtensie();
}

bool TTavDbHoofdForm::DocumentBestaat(int documentID)
{
    TTavDataModule* dm = DataModule();
    // An ID of 0 stands for a return that was not stored yet. Without a connection the answer is
    // false, which is then no proof that the document is gone.
    return documentID != 0 && dm && dm->IsVerbonden() && ::DocumentBestaat(*dm, documentID, false);
}

// Decides whether the document may be opened and in what state, but claims nothing; LeesGegevens
// calls BestandsToegang for that afterwards. The tests go from existence to the right on the
// document group, the personal client list and the read-only mark. In silent mode the messages are
// left out, but the answers are the same.
bool TTavDbHoofdForm::BestandOk(int documentID)
{
    try {
        if (!DataModule() || !DataModule()->IsVerbonden()) throw ETavFout(QStringLiteral("Geen verbinding met de database"));
        TTavDataModule& dm = *DataModule();
        TTavDocumentRec rec;
        if (!GetDocument(dm, documentID, rec, true)) {
            if (!StilleModus)
                ToonMelding(QStringLiteral("Document met ID = ") + QString::number(documentID) +
                                QStringLiteral(" niet gevonden in database"),
                            TMsgDlgType::mtError, mb::OK, 0);
            return false;
        }
        if (!HeeftRechtOpDocumentgroep(dm, rec.Blobtabel)) {
            if (!StilleModus)
                ToonMelding(rec.Bestandsnaam + kCrLf + QStringLiteral("U bent niet gemachtigd om dit bestand te openen"),
                            TMsgDlgType::mtWarning, mb::OK, 0);
            return false;
        }
        // A user limited to his personal client list opens, by whatever way
        // the document's ID reaches the program (the command line, the recent
        // list), only what the open dialog would show him.
        if (AutoFilterActief()) {
            const auto gebruiker = static_cast<qint32>(GeefGebruikerID());
            // Brought up to date first, so that a client added to the user's list meanwhile does
            // not lead to a refusal.
            if (!KlantenlijstActueel(dm)) BijwerkenKlantenlijst(dm, gebruiker);
            if (!DocumentInLijstGebruiker(dm, documentID, gebruiker)) {
                if (!StilleModus)
                    ToonMelding(DocumentNaamZoalsGetypt(rec.Bestandsnaam, rec.Omschrijving) + kCrLf +
                                    QStringLiteral("U bent niet gemachtigd om dit bestand te openen: de klant staat niet "
                                                   "in uw persoonlijke klantenlijst."),
                                TMsgDlgType::mtWarning, mb::OK, 0);
                return false;
            }
        }
        IsUitgenomen = false;
        if (!rec.AlleenLezen) {
            ZetAlleenLezen(false);
        } else if (BezigMetHerladen) {
            // While reloading, the mark is removed in the database itself instead of opening the
            // return read-only.
            rec.AlleenLezen = false;
            BergOvrDocumentInfo(dm, rec);
        } else {
            // A read-only document with a holder was taken out by that user; without a holder it
            // was locked. Vergrendeling records the difference as 1 or 0, and BestandsToegang uses
            // 2 for a document that another user is working on.
            IsUitgenomen = rec.LockGebruikerID != 0;
            Vergrendeling = IsUitgenomen ? 1 : 0;
            ZetAlleenLezen(true);
            VulCaption();
            if (!StilleModus && !ZonderClaim) {
                // The return as the user named it, not its stored lower-case file name.
                const QString naam = DocumentNaamZoalsGetypt(rec.Bestandsnaam, rec.Omschrijving);
                QString melding;
                if (IsUitgenomen)
                    melding = naam + kCrLf + QStringLiteral("Deze aangifte is uitgenomen door ") +
                              GetGebruikersNaam(dm, rec.LockGebruikerID) + kCrLf +
                              QStringLiteral("Veranderingen die u maakt kunnen niet worden opgeslagen. ") + kCrLf +
                              QStringLiteral("Zet de aangifte terug om deze te kunnen bewerken. Als dit ") + kCrLf +
                              QStringLiteral("niet mogelijk is, ga dan in menu Instellingen naar Vrijgeven ");
                else
                    melding = naam + kCrLf +
                              QStringLiteral("Deze aangifte is vergrendeld. Veranderingen die u maakt kunnen ") + kCrLf +
                              QStringLiteral("niet worden opgeslagen. Om de aangifte verder te bewerken, ga naar ") +
                              kCrLf +
                              QStringLiteral("tab Algemeen, pagina Gegevens aangifte om de aangifte ontgrendelen. ");
                ToonMelding(melding, TMsgDlgType::mtWarning, mb::OK, 0);
            }
        }
        // A read-only document is allowed as well; the state set above keeps it from being stored.
        return true;
    } catch (const std::exception& e) {
        ErrorMessage(QStringLiteral("TTavdBHoofdForm.BestandOk(") + QString::number(documentID) + QStringLiteral(")") +
                         kCrLf + QStringLiteral("Fout bij controle document:") + kCrLf + Tekst(e),
                     TMsgDlgType::mtError, mb::OK, StilleModus, 0);
        return false;
    }
}

bool TTavDbHoofdForm::BestandsToegang(int documentID)
{
    if (!GetDatabaseMode()) return false;
    try {
        // Reloading goes past this shortcut, because it has to obtain a claim even when the window
        // was read-only until now.
        if (!BezigMetHerladen && ZonderClaimOfAlleenLezen()) return true;
        if (!DataModule() || !DataModule()->IsVerbonden()) throw ETavFout(QStringLiteral("Geen verbinding met de database"));
        TTavDataModule& dm = *DataModule();
        const qint64 ik = GeefGebruikerID();
        qint64 houder = 0;
        // When the claim is refused, houder receives the user who has it. That value is kept for
        // the take-over below.
        if (LockDocument(dm, documentID, ik, houder)) return true;
        const QString houderNaam = GetGebruikersNaam(dm, houder);
        switch (KiesBijClaim(DocumentInGebruikMelding(dm, documentID, houderNaam))) {
        // Opening read-only takes no claim, and the read-only state makes the later release and
        // store pass the document by.
        case 1:
            Vergrendeling = 2;
            ZetAlleenLezen(true);
            VulCaption();
            return true;
        case 2: {
            // Only the claim that was shown is taken over: when it changed
            // meanwhile, the user who holds it now keeps it.
            const bool over = houder != 0 ? NeemClaimOver(dm, documentID, houder, ik) : LockDocument(dm, documentID, ik, houder);
            if (!over) {
                qint64 nu = 0;
                TTavDocumentRec rec;
                // Read again, because houder still holds the user who was shown in the question
                // and not the one who has the document now.
                if (GetDocument(dm, documentID, rec, true)) nu = rec.LockGebruikerID;
                ToonMelding(QStringLiteral("Document ") + QString::number(documentID) + QStringLiteral(" is in gebruik bij ") +
                                GetGebruikersNaam(dm, nu),
                            TMsgDlgType::mtWarning, mb::OK, 0);
                return false;
            }
            // Only a claim that was really taken from someone is recorded. A document that turned
            // out to be free needs no entry.
            if (houder != 0)
                ErrorMessage(QStringLiteral("Claim op document ") + QString::number(documentID) + QStringLiteral(" van ") +
                                 houderNaam + QStringLiteral(" vrijgegeven en overgenomen door ") +
                                 GetGebruikersNaam(dm, ik),
                             TMsgDlgType::mtInformation, mb::OK, true, 0);
            return true;
        }
        default:
            return false;
        }
    } catch (const std::exception& e) {
        FoutMelding(QStringLiteral("Fout in TTavDbHoofdForm.BestandsToegang(") + QString::number(documentID) +
                    QStringLiteral("): ") + Tekst(e));
        // An error counts as no access, so a document whose claim is uncertain is not opened.
        return false;
    }
}

bool TTavDbHoofdForm::BestandsToegang(const QString& bestandsnaam)
{
    // The counterpart for returns in a file: a lock file next to the return takes the place of the
    // claim in the database.
    if (!BezigMetHerladen && ZonderClaimOfAlleenLezen()) return true;
    const QString naam = VerwijderExtensieAls(bestandsnaam, GeefExtensie());
    if (::GeefBestandsnaam(naam).isEmpty()) return false;
    const QString lock = LockBestandsnaam(naam);
    // A full path of 260 characters still passes; one of 261 is refused with advice, before an
    // attempt to make the file can fail with a less clear error.
    if (lock.size() >= 261) {
        ToonMelding(QStringLiteral("De bestandsnaam inclusief het pad is langer dan toegestaan:\r\n") + lock + kCrLf +
                        QStringLiteral("Verplaats de bestanden naar een opslaggebied met een korter pad"),
                    TMsgDlgType::mtWarning, mb::OK, 0);
        return false;
    }
    // Made only when it does not exist yet, so that two workstations never
    // both make it.
    QFile bestand(lock);
    if (bestand.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        const QByteArray regel = naam.toUtf8() + "\r\n";
        const bool geschreven = bestand.write(regel) == regel.size();
        bestand.close();
        if (geschreven) return true;
        // A lock file that was not fully written is removed again, or it would look like another
        // user's claim at the next open. The error message below follows.
        QFile::remove(lock);
    } else if (QFileInfo::exists(lock)) {
        switch (KiesBijClaim(QStringLiteral("Dit bestand wordt momenteel bewerkt door een andere gebruiker\r\nof is (door "
                                            "een storing) niet op de juiste manier afgesloten."))) {
        case 1:
            Vergrendeling = 2;
            ZetAlleenLezen(true);
            VulCaption();
            return true;
        case 2:
            return true;  // the lock file stays and now stands for this user
        default:
            return false;
        }
    }
    // Reached when the lock file could not be made or filled. The user may ignore this, and the
    // return is then opened without a lock.
    return ErrorMessage(QStringLiteral("TTavDbHoofdForm.BestandsToegang(") + naam + QStringLiteral(")") + kCrLf +
                            QStringLiteral("Fout bij het maken van het Lockbestand:") + kCrLf + bestand.errorString(),
                        TMsgDlgType::mtError, mb::Cancel | mb::Ignore, false, 0) == mr::Ignore;
}

void TTavDbHoofdForm::BestandVrijgeven(const QString& bestandsnaam)
{
    if (bestandsnaam.isEmpty() || ZonderClaimOfAlleenLezen()) return;
    const QString lock = LockBestandsnaam(bestandsnaam);
    QFile bestand(lock);
    // A lock file that is already gone is no error. One that cannot be removed is reported, since
    // it would keep asking the next user about a return that nobody is editing.
    if (bestand.exists() && !bestand.remove())
        FoutMelding(QStringLiteral("Fout in TTavDbHoofdForm.BestandVrijgeven(): \r\n") + bestand.errorString() + kCrLf +
                    lock + kCrLf + QStringLiteral("Bestand ") + bestandsnaam + QStringLiteral(" niet vrijgegeven"));
}

void TTavDbHoofdForm::BestandVrijgeven(int documentID)
{
    TTavDataModule* dm = DataModule();
    if (!GetDatabaseMode() || documentID == 0 || !dm || ZonderClaimOfAlleenLezen()) return;
    try {
        TTavDocumentRec rec;
        if (!GetDocument(*dm, documentID, rec, true)) return;
        // On a read-only document the holder marks that it was taken out, and closing the window
        // must not undo that. Only while the document is being locked is the holder released here
        // all the same.
        if (rec.LockGebruikerID != 0 && (!rec.AlleenLezen || BezigMetVergrendelen)) {
            // A claim that another user took over in the meantime is left alone, and the user
            // hears who has it.
            if (rec.LockGebruikerID == GeefGebruikerID())
                VrijgevenDocument(*dm, documentID);
            else
                ToonMelding(QStringLiteral("Document ") + HuidigBestand() +
                                QStringLiteral(" is in gebruikgenomen door ") + GetGebruikersNaam(*dm, rec.LockGebruikerID),
                            TMsgDlgType::mtWarning, mb::OK, 0);
        }
    } catch (const std::exception& e) {
        FoutMelding(QStringLiteral("Fout in TTavdBHoofdForm.BestandVrijgeven(") + QString::number(documentID) +
                    QStringLiteral("): ") + Tekst(e));
    }
}

void TTavDbHoofdForm::OpenDocumentUitDataBase(int documentID, QString& naam)
{
    if (!DataModule() || !DataModule()->IsVerbonden()) throw ETavFout(QStringLiteral("Geen verbinding met de database"));
    TTavDataModule& dm = *DataModule();
    TTavDocumentRec rec;
    const QString id = QString::number(documentID);
    if (!GetDocument(dm, documentID, rec, true))
        throw ETavFout(QStringLiteral("TTavDbHoofdForm.OpenDocumentUitDataBase(") + id + QStringLiteral(")") +
                       QStringLiteral("Document niet gevonden in database (Id = ") + id + QStringLiteral(")"));
    // Set before the content is read, so that the error message in LeesGegevens can name the
    // return when that step fails.
    naam = VerwijderExtensieAls(rec.Bestandsnaam, GeefExtensie());
    // The file name is kept in lower case; the description holds the name
    // as the user typed it.
    if (rec.Omschrijving.trimmed().compare(naam, Qt::CaseInsensitive) == 0) naam = rec.Omschrijving.trimmed();
    DocumentOmschrijving = rec.Omschrijving;
    VersieDocumentID = documentID;
    // The moment of the last change as read now. The store compares it, to notice that someone
    // else stored the document in between.
    GelezenVersie = rec.DatumMutatie;
    Documentbuffer.clear();
    if (!LeesBlobInStream(dm, rec.Blobtabel, rec.BlobID, Documentbuffer))
        throw ETavFout(QStringLiteral("TTavDbHoofdForm.OpenDocumentUitDataBase(") + id + QStringLiteral(")") +
                       QStringLiteral("Inhoud van het document niet gevonden in database (Id = ") + id +
                       QStringLiteral(")"));
    ZetDocumentID(documentID);
}

bool TTavDbHoofdForm::LeesGegevens(int documentID)
{
    LogStap(QStringLiteral("TTavDbHoofdForm.LeesGegevens"));
    // The previous return is dropped before anything is tested, so after a refusal the form is
    // empty. Openen reads the previous one again in that case.
    ResetAlles();
    TTavDataModule* dm = DataModule();
    if (!dm || !dm->IsVerbonden()) return false;
    QString naam;
    bool geclaimd = false;
    try {
        bool geopend = false;
        if (BestandOk(documentID) && BestandsToegang(documentID)) {
            // Determined after BestandsToegang, because the user can choose there to open
            // read-only, and then no claim was taken.
            geclaimd = !ZonderClaimOfAlleenLezen();
            OpenDocumentUitDataBase(documentID, naam);
            HuidigBestand() = naam;
            Databasedocument = true;
            ZetDocumentID(documentID);
            OpenAllesEnRekenDoor();
            geopend = true;
        }
        dm->CloseAllQuerys();
        return geopend;
    } catch (const std::exception& e) {
        dm->CloseAllQuerys();
        ResetAlles();
        // Only a claim that this open took is released.
        if (geclaimd) BestandVrijgeven(documentID);
        // A batch run handles the error itself, so it is passed on after the cleaning up.
        // Otherwise it is shown once, unless it was reported on the way.
        if (BatchModus) throw;
        if (!AlGemeld(e))
            ErrorMessage(QStringLiteral("Fout bij openen van ") + naam + QStringLiteral(" (") + QString::number(documentID) +
                             QStringLiteral(")") + QStringLiteral("\n\r") + Tekst(e),
                         TMsgDlgType::mtError, mb::OK, StilleModus, 0);
        return false;
    }
}

// Gives the ID under which the return is stored, which is a new one when documentID was 0 or its
// document is gone. A read-only return gives 0; other refusals raise, so that the caller does not
// take the return for saved.
int TTavDbHoofdForm::SlaDocumentOp(int documentID)
{
    const QString bestand = HuidigBestand();
    if (AlleenLezen) {
        if (!StilleModus)
            ToonMelding(bestand + kCrLf + QStringLiteral("Dit is een alleen-lezen bestand en kan niet worden opgeslagen"),
                        TMsgDlgType::mtWarning, mb::OK, 0);
        return 0;
    }
    if (!DataModule() || !DataModule()->IsVerbonden()) return TTavHoofdForm::SlaDocumentOp(documentID);
    // A document without content or without a name is never stored: it
    // could not be opened again, and it would replace a good one.
    if (Documentbuffer.isEmpty())
        throw ETavFout(QStringLiteral("De inhoud van de aangifte ontbreekt. Er is niets opgeslagen."));
    if (::GeefBestandsnaam(bestand).trimmed().isEmpty())
        throw ETavFout(QStringLiteral("De aangifte heeft geen naam. Er is niets opgeslagen."));
    TTavDataModule& dm = *DataModule();
    const qint64 ik = GeefGebruikerID();
    TTavDocumentRec rec;
    rec.SoortDocument = Toepassing;
    rec.ID = documentID;
    rec.Nieuw = documentID == 0;
    // A document deleted for good is gone, as a missing row is: the return
    // may go into a new document.
    TTavDocumentRec bestaand;
    const bool weg = documentID != 0 && (!GetDocument(dm, documentID, bestaand, true) ||
                                         bestaand.SoortDocument.compare(QStringLiteral("DELETED"), Qt::CaseInsensitive) == 0);
    if (weg) {
        const QString vraag = QStringLiteral("Oorspronkelijk document met ID = ") + QString::number(documentID) +
                              QStringLiteral(" niet gevonden.") + kCrLf +
                              QStringLiteral("Klik op Ok om in een nieuw document op te slaan.");
        // Without the user's consent nothing is stored, and the return stays
        // unsaved: the store is broken off.
        if (StilleModus) throw ETavFout(vraag);
        if (ToonMelding(vraag, TMsgDlgType::mtWarning, mb::OK | mb::Cancel, 0) != mr::OK)
            throw ETavFout(QStringLiteral("Opslaan afgebroken: het oorspronkelijke document met ID = ") +
                           QString::number(documentID) + QStringLiteral(" bestaat niet meer."));
        // From here on the return is handled as new, so the checks on claim, recycle bin and
        // version are skipped: there is no old row to compare with.
        rec.Nieuw = true;
        rec.ID = 0;
    }
    rec.Bestandsnaam = DocumentBestandsnaam(bestand);
    rec.Omschrijving = !DocumentOmschrijving.isEmpty() ? DocumentOmschrijving : ::GeefBestandsnaam(bestand);
    // Storing in order to lock leaves the document read-only and without a holder. An ordinary
    // store keeps it with this user, who goes on working in it.
    if (BezigMetVergrendelen) {
        rec.LockGebruikerID = 0;
        rec.AlleenLezen = true;
    } else {
        rec.LockGebruikerID = ik;
        rec.AlleenLezen = false;
    }
    // From the check of the claim up to the last read everything is one transaction, so a refusal
    // halfway leaves neither new content nor a changed claim.
    dm.StartTransactie();
    try {
        if (!rec.Nieuw) {
            // Stored only while this user holds the document (or nobody does);
            // a claim that someone else took over is not taken back.
            qint64 houder = 0;
            if (!ClaimVoorOpslag(dm, rec.ID, ik, houder))
                throw EOpslagVanAnder(QStringLiteral("Document ") + bestand + QStringLiteral(" is in gebruik bij ") +
                                      GetGebruikersNaam(dm, houder) +
                                      QStringLiteral(". De aangifte is niet opgeslagen; uw gegevens staan nog in dit "
                                                     "venster, dat nu alleen-lezen is."));
            // Both checks raise when they refuse, and must come before the write, which would
            // otherwise replace the content they are meant to protect.
            ControleerPrullenbak(rec.ID, bestand);
            ControleerGelezenVersie(rec.ID, bestand);
        }
        // Kept apart, because the record itself goes into the store, while the question whether a
        // claim is still needed comes after it.
        const bool nieuw = rec.Nieuw;
        BergDocumentUitStream(dm, Documentbuffer, rec);
        // The holder: nobody for a locked document, otherwise this user.
        qint64 houder = 0;
        if (BezigMetVergrendelen) VrijgevenDocument(dm, rec.ID);
        else if (nieuw && !LockDocument(dm, rec.ID, ik, houder))
            throw ETavFout(QStringLiteral("Document ") + bestand + QStringLiteral(" kon niet worden geclaimd"));
        if (!IsConversieModus()) RegistreerDocumentGebruik(dm, rec.ID, ik);
        // Read back to get the moment of change as the database now holds it. With the old moment
        // the next store from this window would look like a conflict with its own previous one.
        TTavDocumentRec opgeslagen;
        const bool gelezen = GetDocument(dm, rec.ID, opgeslagen, true);
        dm.CommitTransactie();
        // The window holds this version only once it is stored: a failed
        // commit leaves the version it read, so the next save is not refused.
        if (gelezen) {
            VersieDocumentID = rec.ID;
            GelezenVersie = opgeslagen.DatumMutatie;
        }
    } catch (const EOpslagVanAnder&) {
        // Another user has the document: after the rollback the window becomes read-only, so the
        // user can still see his input but does not run into the same refusal at each save. Other
        // errors, below, leave the window as it was for a new attempt.
        dm.RollbackTransactie();
        WordAlleenLezenNaWeigering();
        throw;
    } catch (...) {
        dm.RollbackTransactie();
        throw;
    }
    Databasedocument = true;
    return static_cast<int>(rec.ID);
}

bool TTavDbHoofdForm::Opslaan()
{
    // The name is asked only for a return that was never stored and has none. Input still pending
    // in the active page is finished first; when the page refuses, nothing is asked or stored.
    if (GetDatabaseMode() && DocumentID == 0 && ::GeefBestandsnaam(HuidigBestand()).trimmed().isEmpty()) {
        if (ActieveSubForm() && !ActieveSubForm()->RondInvoerAf()) return false;
        QString naam;
        if (!VraagAangifteNaam(naam)) return false;  // cancelled: the changes stay marked
        HuidigBestand() = naam;
        VulCaption();
    }
    return TTavHoofdForm::Opslaan();
}

bool TTavDbHoofdForm::VraagAangifteNaam(QString& naam)
{
    TTavDataModule* dm = DataModule();
    if (!dm || !dm->IsVerbonden()) {
        ToonMelding(QStringLiteral("Geen verbinding met de database: de aangifte kan niet worden opgeslagen."),
                    TMsgDlgType::mtError, mb::OK, 0);
        return false;
    }
    // Nobody could answer the question: the return is not stored.
    if (ZonderScherm()) {
        ToonMelding(QStringLiteral("De aangifte heeft nog geen naam en is niet opgeslagen."), TMsgDlgType::mtWarning,
                    mb::OK, 0);
        return false;
    }
    QString voorstel = naam;
    // Repeats until a name is accepted or the user cancels. A refused name returns as the
    // proposal, so he can correct it instead of typing it again. naam changes only on success.
    for (;;) {
        QInputDialog vraag(this);
        vraag.setWindowTitle(QStringLiteral("Aangifte opslaan"));
        vraag.setLabelText(QStringLiteral("Naam van de aangifte:"));
        vraag.setOkButtonText(QStringLiteral("OK"));
        vraag.setCancelButtonText(QStringLiteral("Annuleren"));
        vraag.setTextValue(voorstel);
        if (vraag.exec() != QDialog::Accepted) return false;
        const QString gekozen = vraag.textValue().trimmed();
        QString melding;
        try {
            // Both the typed name and the file name derived from it are checked, because names
            // that differ only in case lead to the same stored name.
            melding = ControleerAangifteNaam(*dm, gekozen, DocumentBestandsnaam(gekozen), Toepassing);
        } catch (const std::exception& e) {
            ErrorMessage(QStringLiteral("Fout bij evalutie gegevens:") + kCrLf + Tekst(e), TMsgDlgType::mtError, mb::OK,
                         false, 0);
            return false;
        }
        if (melding.isEmpty()) {
            naam = gekozen;
            return true;
        }
        ToonMelding(melding, TMsgDlgType::mtWarning, mb::OK, 0);
        voorstel = gekozen;
    }
}

bool TTavDbHoofdForm::Openen()
{
    if (!GetDatabaseMode()) return TTavHoofdForm::Openen();
    // Remembered beforehand, because LeesGegevens empties the form before it knows whether the
    // chosen return can be opened.
    const QString vorigBestand = HuidigBestand();
    const int vorigID = DocumentID;
    const bool vorigDatabase = Databasedocument;
    if (!VraagOpslaan()) return false;
    bool geopend = false;
    // An ID of 0 means that no return was chosen. The part below then runs as after a failed open.
    if (const int id = KiesAangifte(); id != 0) geopend = LeesGegevens(id);
    if (!geopend) {
        // The return that was open is taken up again.
        if (vorigDatabase) {
            // Reads the previous return from the database again, with its checks and its claim.
            // One that was never stored has no ID to read, so the form is emptied instead.
            if (vorigID != 0) LeesGegevens(vorigID);
            else ResetAlles();
        } else if (!vorigBestand.isEmpty()) {
            // The variant for files, which takes a path instead of an ID.
            Leesgegevens(vorigBestand);
        } else {
            ResetAlles();
        }
    }
    if (ActieveSubForm()) VerversActieveForm();
    NaOpenen();
    return geopend;
}

// Writes the open return to a file in the given folder and marks the document as taken out. The
// file is written by the ordinary save, by making the form believe for a moment that it holds a
// file and not a document.
void TTavDbHoofdForm::NeemDocumentUit(const QString& map)
{
    if (!DataModule() || !DataModule()->IsVerbonden()) throw ETavFout(QStringLiteral("Geen verbinding met de database"));
    TTavDataModule& dm = *DataModule();
    const QString vorigBestand = HuidigBestand();
    QString naam;
    // Characters that do not belong in a file name are dropped, not replaced, so the name in the
    // folder can be shorter than that of the return.
    for (const QChar c : ::GeefBestandsnaam(vorigBestand))
        if (MagInBestandsnaam(c)) naam += c;
    dm.StartTransactie();
    try {
        Databasedocument = false;
        HuidigBestand() = map + QLatin1Char('/') + naam;
        // The user's own claim becomes the taking out, in the same transaction.
        VrijgevenEigenClaim(dm, DocumentID, GeefGebruikerID());
        CheckOutDocument(dm, DocumentID, GeefGebruikerID());
        // The file is written before the commit: when writing fails, the rollback also undoes the
        // taking out, and the document does not stay blocked without a file to return.
        OpslaanBestand();
    } catch (...) {
        // Both values are put back before the error goes on, or a next save would go to the folder
        // instead of the database.
        Databasedocument = true;
        HuidigBestand() = vorigBestand;
        dm.RollbackTransactie();
        throw;
    }
    Databasedocument = true;
    HuidigBestand() = vorigBestand;
    dm.CommitTransactie();
}
