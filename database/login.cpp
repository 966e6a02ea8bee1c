/*
 * Logs a user in and opens the connection. Inloggen settles the user name and, for password
 * authentication only, the credentials; Verbind opens the connection, checks that the login may
 * use the program, remembers it and, on failure, may ask again. The login state lives in the
 * module state of the data module, which these functions read and change. A dialog has to be
 * registered before a password can be asked for; without one, asking counts as cancelled.
 */
#include "database/login.h"

#include "database/databasemap.h"
#include "database/datamodule.h"
#include "database/modulestaat.h"
#include "database/rechten.h"
#include "database/beheerderrechten.h"
#include "database/schemaoperaties.h"
#include "database/serverfouten.h"
#include "foundation/errormessage.h"
#include "foundation/hoofdvensterdiensten.h"
#include "foundation/inloggegevens.h"
#include "foundation/systeeminfo.h"
#include "foundation/tekstversluieren.h"
#include "foundation/tavinifile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>

namespace {

const QString kTitel = QStringLiteral("Inloggen SQL-server");
// LeesOnthoudenLogin and BewaarLogin must pass the same pair, or a stored login is not found
// again.
const QString kSleutel1 = QStringLiteral("String73");
const QString kSleutel2 = QStringLiteral("String31");

TVraagDatabaseLogin& LoginVraag()
{
    // A static inside the function is built on first use, so registering a dialog works even
    // during the start-up initialisation of another source file.
    static TVraagDatabaseLogin vraag;
    return vraag;
}

// The file database and its folder, when this login creates them, are
// readable and writable by the owner and the group only.
void BeschermBestandsdatabase(const QString& bestand, bool bestondAl)
{
    if (bestondAl || !QFileInfo::exists(bestand))
        return;
    QFile::setPermissions(bestand, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                       QFileDevice::WriteGroup);
}

void MaakBestandsmap(const QString& bestand)
{
    const QString map = QFileInfo(bestand).absolutePath();
    if (QFileInfo::exists(map))
        return;
    MaakDatabaseMap(map);
}

// Whether the login of the connection may use the program's tables: a member
// of qx_user, or an administrator of the database. Without this check such a
// login would get the server's refusal of the first table it reads.
bool MagProgrammaGebruiken(TTavDataModule& dm)
{
    // A database without this protection and an administrator pass without the role query.
    if (!IsBeveiligdeDatabase(dm) || IsSysteemBeheerder(dm))
        return true;
    QSqlQuery query(dm.Verbinding());
    QString fout;
    // The role is looked up as a row of pg_roles. If it does not exist there is no row and the
    // answer is false, whereas pg_has_role with an unknown role name would raise an error. MEMBER
    // also counts membership through another role.
    if (!dm.VoerQueryUit(query,
                         QStringLiteral("SELECT pg_catalog.pg_has_role(current_user, oid, 'MEMBER') FROM pg_roles WHERE rolname = ?"),
                         {QxUserRol()}, fout))
        throw ETavFout(fout);
    return query.next() && query.value(0).toBool();
}

}  // namespace

void RegistreerVraagDatabaseLogin(TVraagDatabaseLogin vraag) { LoginVraag() = std::move(vraag); }

bool VraagDatabaseLogin(const QString& titel, QString& login, QString& wachtwoord)
{
    return LoginVraag() && LoginVraag()(titel, login, wachtwoord);
}

int LeesOnthoudWachtwoord(TTavDataModule& dm)
{
    TTavModuleStaat& staat = ModuleStaat(dm);
    // A negative value means not read yet. When there is no settings file, 0 is returned without
    // being stored, so a later call tries again.
    if (staat.OnthoudWachtwoordWaarde < 0) {
        TTavIniFile* ini = HoofdFormAanwezig() && HoofdFormDiensten().netwerkIni ? HoofdFormDiensten().netwerkIni() : nullptr;
        if (!ini)
            return 0;
        staat.OnthoudWachtwoordWaarde = ini->ReadInteger(QStringLiteral("Algemeen"), QStringLiteral("OnthoudWachtwoord"), 0);
    }
    return staat.OnthoudWachtwoordWaarde;
}

bool LeesOnthoudenLogin(TTavDataModule& dm, QString& login, QString& wachtwoord)
{
    TTavModuleStaat& staat = ModuleStaat(dm);
    // These credentials go first and do not depend on OnthoudGelezen, so they are handed out on
    // every call.
    if (!staat.SlaveGebruiker.isEmpty()) {
        login = staat.SlaveGebruiker;
        wachtwoord = staat.SlaveWachtwoord;
        return true;
    }
    if (staat.OnthoudGelezen)
        return false;
    // Set before the reading starts, so whatever the outcome, the next call answers false while
    // the flag stands. The -1 below forces the setting to be read afresh instead of taken from the
    // stored value.
    staat.OnthoudGelezen = true;
    staat.OnthoudWachtwoordWaarde = -1;
    const int onthoud = LeesOnthoudWachtwoord(dm);
    if (onthoud <= 0)
        return false;
    return LeesInloggegevens(kSleutel1, kSleutel2, onthoud == 2, wachtwoord, login);
}

QString MigratieLoginWaarschuwing()
{
    return QStringLiteral("Waarschuwing: het netwerkinstellingenbestand bevat in sectie \"Migratie\" een wachtwoord "
                          "(\"Password\"). Het wordt nu gebruikt, maar een gedeeld instellingenbestand hoort geen "
                          "wachtwoord te bevatten: laat de gebruiker inloggen of zet het wachtwoord in ~/.pgpass, en "
                          "verwijder het uit het instellingenbestand.");
}

bool LeesMigratieLogin(QString& login, QString& wachtwoord)
{
    TTavIniFile* ini = HoofdFormAanwezig() && HoofdFormDiensten().netwerkIni ? HoofdFormDiensten().netwerkIni() : nullptr;
    if (!ini)
        return false;
    const QString sectie = QStringLiteral("Migratie");
    const QString naam = OntcijferTekst(ini->ReadString(sectie, QStringLiteral("User"), QString()));
    const QString geheim = OntcijferTekst(ini->ReadString(sectie, QStringLiteral("Password"), QString()));
    // Both parts are required. With only one filled, login and wachtwoord stay as they were and
    // the caller moves on to the remembered login.
    if (naam.isEmpty() || geheim.isEmpty())
        return false;
    // A secret in a shared file is used, but the log says it must go.
    FoutMelding(MigratieLoginWaarschuwing(), true);
    login = naam;
    wachtwoord = geheim;
    return true;
}

void BewaarLogin(TTavDataModule& dm, const QString& login, const QString& wachtwoord)
{
    if (!IsBeveiligdeDatabase(dm))
        return;
    // An administrator's password is not kept, whatever the setting says. That right is tested
    // last, so it is looked up only when there is a password to keep.
    const bool bewaren = LeesOnthoudWachtwoord(dm) > 0 && !wachtwoord.isEmpty() &&
                         !HasDBRight(dm, RolBit(beheerrol::sysadmin), login);
    BewaarInloggegevens(kSleutel1, kSleutel2, login, bewaren, wachtwoord);
}

bool Verbind(TTavDataModule& dm, QString login, QString wachtwoord, int poging)
{
    if (dm.IsVerbonden())
        DebugMelding(QStringLiteral("Connected = true, controleer property in DFM"));
    // Attempts 1 and 2 may lead to a question, attempt 3 may not. Two wrong passwords thus bring
    // up the dialog twice, and a third failure is raised at once.
    const bool metVragen = dm.ConStrInfo().Authenticatie == dbauth::Wachtwoord && poging <= 2;
    QString melding;
    try {
        const bool bestand = dm.ConStrInfo().ProviderType == TProviderSoort::Jet;
        const QString pad = dm.ConStrInfo().DataSource;
        // This must be known before the connection opens, because opening can create the file and
        // afterwards a new one looks the same as an existing one.
        const bool bestondAl = bestand && QFileInfo::exists(pad);
        if (bestand && !bestondAl)
            MaakBestandsmap(pad);
        dm.OpenVerbinding(login, wachtwoord);
        if (bestand)
            BeschermBestandsdatabase(pad, bestondAl);
    } catch (const ETavFout& e) {
        if (!metVragen)
            throw;
        melding = e.Melding();
    }
    if (dm.IsVerbonden()) {
        if (!MagProgrammaGebruiken(dm)) {
            const QString naam = login.isEmpty() ? dm.ConStrInfo().UserID : login;
            // The connection did succeed, so it is closed before the error is raised; otherwise
            // IsVerbonden would stay true for a login that was refused.
            dm.DisConnect();
            throw ETavFout(GeenQxUserMelding(naam));
        }
        // Reached only after a working connection and the membership check, so a mistyped password
        // is not stored.
        BewaarLogin(dm, login, wachtwoord);
        return true;
    }
    if (metVragen &&
        ErrorMessage(QStringLiteral("Kon geen verbinding maken met de database:\r\n") + melding, TMsgDlgType::mtWarning,
                     mb::Abort | mb::Retry, false, 0) == mr::Retry) {
        login.clear();
        wachtwoord.clear();
        if (VraagDatabaseLogin(kTitel, login, wachtwoord)) {
            // The dialog may return another name than the one Inloggen recorded, so the recorded
            // user is updated before the next attempt.
            ModuleStaat(dm).HuidigeGebruiker.Gebruikersnaam = login;
            return Verbind(dm, login, wachtwoord, poging + 1);
        }
    }
    // Choosing Abort or cancelling the dialog also ends here, with the message of the last failed
    // attempt.
    throw ETavFout(melding);
}

bool Inloggen(TTavDataModule& dm)
{
    TTavModuleStaat& staat = ModuleStaat(dm);
    QString login;
    QString wachtwoord;
    staat.WisLogin();
    QString loginNaam;
    // Only password authentication fills login and wachtwoord. The other kinds pass both empty to
    // Verbind and merely determine the user name that is recorded.
    switch (dm.ConStrInfo().Authenticatie) {
    case 0: loginNaam = QStringLiteral("Algemeen"); break;
    case dbauth::Geen:
        // The shared login of the settings connects; the password belongs in
        // the user's ~/.pgpass, not in the shared settings file.
        if (!dm.ConStrInfo().PassWord.isEmpty())
            FoutMelding(QStringLiteral("Het wachtwoord van de database staat in het gedeelde instellingenbestand. "
                                       "Zet het in het bestand .pgpass van de gebruiker en verwijder het uit de instellingen."),
                        true);
        loginNaam = GeefWindowsGebruiker();
        break;
    case dbauth::Bestand: loginNaam = GeefWindowsGebruiker(); break;
    case dbauth::Geintegreerd: loginNaam = GeefDomeinGebruiker(); break;
    case dbauth::Wachtwoord:
        // The order matters: the remembered login is consulted only when the settings hold no
        // complete migration login.
        if (!LeesMigratieLogin(login, wachtwoord) && !LeesOnthoudenLogin(dm, login, wachtwoord))
            login.clear();
        if (wachtwoord.isEmpty()) {
            // Without a remembered password the dialog asks, with the
            // remembered name (if any) filled in.
            wachtwoord.clear();
            if (!VraagDatabaseLogin(kTitel, login, wachtwoord))
                throw ELoginCancelled(QStringLiteral("Login geannuleerd door gebruiker"));
        }
        loginNaam = login;
        break;
    default: break;
    }
    staat.HuidigeGebruiker.Gebruikersnaam = loginNaam;
    const QString stuurprogramma = dm.ConStrInfo().VerbindingsParameters().Stuurprogramma;
    // Tested before Verbind, because inside it a failure could lead to a new password question,
    // which cannot help when the driver is missing.
    if (!QSqlDatabase::isDriverAvailable(stuurprogramma))
        throw ETavFout(QStringLiteral("Het databasestuurprogramma ") + stuurprogramma + QStringLiteral(" is niet geïnstalleerd."));
    return Verbind(dm, login, wachtwoord, 1);
}
