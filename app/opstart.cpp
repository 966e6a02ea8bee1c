#include "app/opstart.h"

#include "app/geheimenopslag.h"
#include "calc/fiscal/fiscaleparameters.h"
#include "database/documenttypeherkenning.h"
#include "database/kantoorbron.h"
#include "foundation/belastingjaar.h"
#include "foundation/documentsoort.h"
#include "foundation/getallen.h"
#include "foundation/kantooridentiteit.h"
#include "foundation/programmas.h"
#include "print/afdrukstaat.h"
#include "printparts/koplabels.h"
#include "returndoc/aangiftebestandstammen.h"
#include "workflow/ekawaarschuwing.h"

#include <QDesktopServices>

#include "calc/rekenstart.h"
#include "database/databaseaanmaak.h"
#include "database/databasemap.h"
#include "database/datamodule.h"
#include "database/schemaupgrade.h"
#include "database/logindialog.h"
#include "foundation/constrinfo.h"
#include "foundation/formhulp.h"
#include "foundation/errormessage.h"
#include "foundation/mappen.h"
#include "foundation/meldingdialog.h"
#include "foundation/tavfout.h"
#include "foundation/tavinifile.h"
#include "returndoc/doostabel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

void VoerOpstartWerkUit()
{
    // The settings folder holds the program log: it must exist before the
    // first error is reported.
    QDir().mkpath(GeefInstellingenMap());
    RegistreerMeldingDialoog();
    RegistreerLoginDialog();

    // Start-up work of the units, in the program's order.
    GetalStatus().OverloopVlag = false;
    GetalStatus().Formaat.DecimaalScheidingsteken = QLatin1Char(',');
    VulFiscaleFactoren();
    InitBelastingjaar(Belastingjaar().BestandsLetter);
    InitAfdrukStaat();
    WisKantoorIdentiteit();
    TEKAwarning::HerlaadInstellingen();
    InitAangifteBestandStammen();
    InitControlelijstAfdruk();
    // Services to the folders below: content recognition of stored documents,
    // the desktop secret store, office records, opening with the desktop.
    RegistreerDocumentTypeHerkenner(&BepaalDocumentTypeInhoud);
    RegistreerKeychainOpslag();
    RegistreerDatabaseKantoorBron();
    RegistreerBureaubladOpener([](const QUrl& adres) { return QDesktopServices::openUrl(adres); });

    BouwDoostabel();
    InitRekenkern();
    // Screen size class for the layout of the windows.
    BepaalSchermKlasse();
}

QString EmbeddedDatabasePad() { return GeefGebruikersDataMap() + QStringLiteral("Database/ib2021.db"); }

namespace {

TTavDataModule& DataModule()
{
    if (TTavDataModule* dm = GetDataModule()) return *dm;
    return *new TTavDataModule();  // registers itself as the one data module
}

bool OpenEnMaak(TTavDataModule& dm, QString& reden)
{
    try {
        dm.OpenVerbinding(QString(), QString());
    } catch (const ETavFout& e) {
        reden = e.Melding();
        return false;
    }
    if (!MaakVolledigeDatabase(dm)) {
        reden = QStringLiteral("De database kon niet volledig worden aangemaakt: ") + dm.LaatsteFout();
        return false;
    }
    // The built-in code rows of a new database, the schema upgrade of an older one.
    if (!MaakDatabaseGereed(dm)) {
        reden = QStringLiteral("Database update mislukt");
        return false;
    }
    return true;
}

// An existing database file is checked before the program opens it for
// writing: a damaged file (or one that is no database) is refused and left
// exactly as it is, and a file that another program holds locked is reported
// at once instead of after the long wait of the data module.
bool ControleerBestaandeDatabase(const QString& pad, QString& reden)
{
    const QString naam = QStringLiteral("ib-controle-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    bool goed = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), naam);
        db.setDatabaseName(pad);
        auto inGebruik = [](const QSqlError& fout) {
            return fout.nativeErrorCode() == QLatin1String("5") || fout.nativeErrorCode() == QLatin1String("6");
        };
        auto melding = [&](const QSqlError& fout) {
            if (inGebruik(fout))
                return QStringLiteral("De database %1 is in gebruik door een ander programma: %2").arg(pad, fout.text());
            return QStringLiteral("Het databasebestand %1 is beschadigd of is geen database (%2). Het bestand is niet "
                                  "gewijzigd; zet een reservekopie terug of verplaats het bestand.")
                .arg(pad, fout.text());
        };
        // Read-only first: nothing is written into a file that may be damaged.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=2000"));
        QSqlQuery q(db);
        if (!db.open()) {
            reden = melding(db.lastError());
        } else if (!q.exec(QStringLiteral("PRAGMA quick_check")) || !q.next()) {
            reden = melding(q.lastError().isValid() ? q.lastError() : db.lastError());
        } else if (q.value(0).toString() != QLatin1String("ok")) {
            reden = QStringLiteral("Het databasebestand %1 is beschadigd (%2). Het bestand is niet gewijzigd; zet een "
                                   "reservekopie terug of verplaats het bestand.")
                        .arg(pad, q.value(0).toString());
        } else {
            // Sound: may it be written now, or does another program hold it?
            q.finish();
            db.close();
            db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=2000"));
            QSqlQuery schrijf(db);
            if (!db.open())
                reden = melding(db.lastError());
            else if (!schrijf.exec(QStringLiteral("BEGIN IMMEDIATE")))
                reden = melding(schrijf.lastError());
            else {
                schrijf.exec(QStringLiteral("ROLLBACK"));
                goed = true;
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(naam);
    return goed;
}

}  // namespace

bool OpenEmbeddedDatabase(QString& reden)
{
    const QString pad = EmbeddedDatabasePad();
    const QString map = QFileInfo(pad).absolutePath();
    // The client data is for this user and the office group only.
    if (!MaakDatabaseMap(map)) {
        reden = QStringLiteral("Map voor de database kon niet worden aangemaakt: ") + map;
        return false;
    }
    const QFileInfo bestand(pad);
    // A file of 0 bytes (left by a first start that failed) holds nothing:
    // it becomes a new database, and the log says so.
    const bool leeg = bestand.exists() && bestand.size() == 0;
    const bool nieuw = !bestand.exists() || leeg;
    if (leeg)
        ErrorMessage(QStringLiteral("Het databasebestand %1 was leeg (0 bytes) en wordt vervangen door een nieuwe, lege "
                                    "database.")
                         .arg(pad),
                     TMsgDlgType::mtWarning, mb::OK, true, 0);
    else if (!nieuw && !ControleerBestaandeDatabase(pad, reden))
        return false;

    TTavDataModule& dm = DataModule();
    TConStrInfo& info = dm.ConStrInfo();
    info.ProviderType = TProviderSoort::Jet;
    info.Authenticatie = dbauth::Bestand;
    info.DataSource = pad;
    if (!OpenEnMaak(dm, reden)) return false;
    if (nieuw)
        QFile::setPermissions(pad, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                       QFileDevice::WriteGroup);
    return true;
}

QString WachtwoordInGedeeldBestandWaarschuwing(const QString& instellingenBestand)
{
    return QStringLiteral("Waarschuwing: ") + instellingenBestand +
           QStringLiteral(" bevat een wachtwoord (\"PassWord\"). Het wordt nu gebruikt, maar een gedeeld "
                          "instellingenbestand hoort geen wachtwoord te bevatten: zet het in ~/.pgpass van de "
                          "beheerder en verwijder het uit het instellingenbestand.");
}

bool MaakServerDatabase(const QString& instellingenBestand, QString& reden)
{
    if (!QFileInfo::exists(instellingenBestand)) {
        reden = QStringLiteral("Instellingenbestand niet gevonden: ") + instellingenBestand;
        return false;
    }
    TTavIniFile ini(instellingenBestand);
    TTavDataModule& dm = DataModule();
    if (!dm.ConStrInfo().LeesUit(&ini, reden)) return false;
    if (!dm.ConStrInfo().PassWord.isEmpty())
        QTextStream(stderr) << WachtwoordInGedeeldBestandWaarschuwing(instellingenBestand) << '\n';
    if (dm.ConStrInfo().ProviderType != TProviderSoort::SqlServer) {
        reden = QStringLiteral("Het instellingenbestand noemt geen PostgreSQL-database (ProviderType S...)");
        return false;
    }
    return OpenEnMaak(dm, reden);
}
