/*
 * Finds, checks, repairs and stores the settings the program opens its database with, and turns a
 * loaded set into connection parameters or a text for display. LeesUit is the gate: a candidate
 * settings file is usable when its keys pass there. LeesEnControleer runs the candidates past it
 * in a fixed order and, once one passes, lets WriteConStr copy the values to other settings files.
 * The public fields of TConStrInfo carry the result, so a successful reading has to come before
 * ConnectieTekst or VerbindingsParameters. CheckConstrInfo puts a single file through the same
 * reading on an object of its own.
 */
#include "foundation/constrinfo.h"

#include "foundation/errormessage.h"
#include "foundation/hoofdvensterdiensten.h"
#include "foundation/inilocaties.h"
#include "foundation/tarvonikini.h"
#include "foundation/tavfout.h"

#include <QFileInfo>

#include <functional>
#include <utility>
#include <vector>

namespace {

const QString kAlgemeen = QStringLiteral("Algemeen");
const QString kCrLf = QStringLiteral("\r\n");
// Doubles as a marker: LeesEnControleer compares the reason with this text to tell a file without
// connection data from one with wrong data. A LeesUit that words the first case differently would
// make such files show up as problems.
const QString kOntbreken = QStringLiteral("Verbindingsgegevens ontbreken");
// Used when the key is absent, when the stored mode is not on the list at connect time, and in
// WriteConStr, which stores no key for this value.
const QString kStandaardSsl = QStringLiteral("verify-full");

// The keys in their written order. "PassWord" is read but never written.
const QStringList kSleutels = {QStringLiteral("ProviderType"),       QStringLiteral("dbAuthentication"),
                               QStringLiteral("PersistSecurityInfo"), QStringLiteral("Provider"),
                               QStringLiteral("DataSource"),         QStringLiteral("InitialCatalog"),
                               QStringLiteral("IntegratedSecurity"), QStringLiteral("UserID"),
                               QStringLiteral("PassWord")};

// The match is exact and case-sensitive, so "Require" is refused. VerbindingsParameters puts the
// mode into the options without quotes, which works because the listed words hold no separators.
bool IsToegestaneSslModus(const QString& modus)
{
    static const QStringList modi = {QStringLiteral("verify-full"), QStringLiteral("verify-ca"),
                                     QStringLiteral("require"), QStringLiteral("prefer"), QStringLiteral("allow"),
                                     QStringLiteral("disable")};
    return modi.contains(modus);
}

// A value for a connect option, quoted for the server's connection text.
bool QuoteerOptie(const QString& waarde, QString& gequoteerd)
{
    // Qt separates connect options by semicolons without regard to quotes, so a value containing
    // one cannot be made to fit by quoting and is refused, as are control characters.
    for (const QChar c : waarde)
        if (c.unicode() < 0x20 || c == QLatin1Char(';'))
            return false;
    QString w = waarde;
    // Backslashes are doubled first; the other way round, the backslash put before a quote would
    // itself be doubled. A value a'b becomes 'a\'b' with the outer quotes added.
    w.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('\''), QStringLiteral("\\'"));
    gequoteerd = QLatin1Char('\'') + w + QLatin1Char('\'');
    return true;
}

// The closing semicolon lets ConnectieTekst join the parts by plain addition, as in
// Provider="x";Data Source="y";.
QString Deel(const QString& naam, const QString& waarde)
{
    return naam + QStringLiteral("=\"") + waarde + QStringLiteral("\";");
}

QString Advies()
{
    return QStringLiteral("Vul de verbindingsgegevens in sectie \"Algemeen\" van het instellingenbestand aan ") + kCrLf +
           QStringLiteral("(ProviderType, DataSource, InitialCatalog, dbAuthentication); zie in de README ") + kCrLf +
           QStringLiteral("\"An office on the PostgreSQL server\".");
}

}  // namespace

TConStrInfo::TConStrInfo() : SslModus(kStandaardSsl) {}

// The fields are filled while the keys are checked, so after a refusal they can hold a mix of new
// and earlier values. A successful reading has assigned each settings field, which is why
// LeesEnControleer can reuse one object for several files.
bool TConStrInfo::LeesUit(TTavIniFile* ini, QString& reden)
{
    // Cleared before anything else, so that each early return leaves the object marked as not
    // loaded.
    Geladen = false;
    reden.clear();
    if (!ini) {
        reden = QStringLiteral("Ini niet assigned");
        return false;
    }
    try {
        const QString type = ini->ReadString(kAlgemeen, QStringLiteral("ProviderType"), QString());
        if (type.isEmpty()) {
            // Without a provider type, a DataSource or Provider key shows that somebody did start
            // to fill in the settings. That is reported as a mistake; otherwise the section counts
            // as having no connection data.
            reden = ini->ValueExists(kAlgemeen, QStringLiteral("DataSource")) ||
                            ini->ValueExists(kAlgemeen, QStringLiteral("Provider"))
                        ? QStringLiteral("Providertype niet opgegeven")
                        : kOntbreken;
            return false;
        }
        // Only the first letter decides, in either case: "JET", "jet" and "J" all select the file
        // database. The empty text was turned away above, so front() has a character to return.
        const QChar letter = type.front().toUpper();
        if (letter == QLatin1Char('J'))
            ProviderType = TProviderSoort::Jet;
        else if (letter == QLatin1Char('S'))
            ProviderType = TProviderSoort::SqlServer;
        else {
            reden = QStringLiteral("Providertype niet goed (") + type + QStringLiteral(")");
            return false;
        }
        // A missing key gives 0. That passes the range check below but is then refused for either
        // provider, because the file database takes 2 alone and the server 1, 3 or 4.
        Authenticatie = ini->ReadInteger(kAlgemeen, QStringLiteral("dbAuthentication"), 0);
        if (Authenticatie < 0 || Authenticatie > 4) {
            reden = QStringLiteral("Onbekend authenticatietype");
            return false;
        }
        if (ProviderType == TProviderSoort::Jet && Authenticatie != dbauth::Bestand) {
            reden = QStringLiteral("Authenticatietype voor SQLite onjuist");
            return false;
        }
        if (ProviderType == TProviderSoort::SqlServer && Authenticatie != dbauth::Geen &&
            Authenticatie != dbauth::Geintegreerd && Authenticatie != dbauth::Wachtwoord) {
            reden = QStringLiteral("Authenticatietype voor PostgreSQL onjuist");
            return false;
        }
        PersistSecurity = ini->ReadBool(kAlgemeen, QStringLiteral("PersistSecurityInfo"), false);
        Provider = ini->ReadString(kAlgemeen, QStringLiteral("Provider"), QString());
        DataSource = ini->ReadString(kAlgemeen, QStringLiteral("DataSource"), QString());
        if (DataSource.isEmpty()) {
            reden = QStringLiteral("Datasource ontbreekt");
            return false;
        }
        // For the file database DataSource is a path, and a missing file or a folder is refused
        // here. For the server it is a host, about which nothing can be checked at this point.
        if (ProviderType == TProviderSoort::Jet && !QFileInfo(DataSource).isFile()) {
            reden = QStringLiteral("SQLite database niet gevonden: ") + kCrLf + DataSource;
            return false;
        }
        InitialCatalog = ini->ReadString(kAlgemeen, QStringLiteral("InitialCatalog"), QString());
        IntegratedSecurity = ini->ReadString(kAlgemeen, QStringLiteral("IntegratedSecurity"), QString());
        UserID = ini->ReadString(kAlgemeen, QStringLiteral("UserID"), QString());
        PassWord = ini->ReadString(kAlgemeen, QStringLiteral("PassWord"), QString());
        SslModus = ini->ReadString(kAlgemeen, QStringLiteral("SslMode"), kStandaardSsl);
        // An unknown mode is refused with its text in the reason, not replaced by the default, so
        // a typing error comes to light when the settings are read.
        if (!IsToegestaneSslModus(SslModus)) {
            reden = QStringLiteral("SslMode niet goed (") + SslModus + QStringLiteral(")");
            return false;
        }
        SslRootCert = ini->ReadString(kAlgemeen, QStringLiteral("SslRootCert"), QString());
        QString gequoteerd;
        // The quoted text is thrown away; the call just tests whether the path can be quoted.
        // VerbindingsParameters quotes it again when the options are built.
        if (!SslRootCert.isEmpty() && !QuoteerOptie(SslRootCert, gequoteerd)) {
            reden = QStringLiteral("SslRootCert niet goed (") + SslRootCert + QStringLiteral(")");
            return false;
        }
        Geladen = true;
        return true;
    } catch (const std::exception& e) {
        // An exception from reading the keys becomes the reason, so callers handle it in the same
        // way as a wrong value.
        reden = QString::fromUtf8(e.what());
        return false;
    }
}

// Stops at the first source that LeesUit accepts and raises when the last one has failed. The
// order is the precedence: network file, layered settings, all-users file alone, then a local file
// found elsewhere.
void TConStrInfo::LeesEnControleer()
{
    if (!HoofdFormAanwezig())
        throw ETavFout(QStringLiteral("Tavhoofdform bestaat niet"));
    const THoofdFormDiensten& hoofd = HoofdFormDiensten();
    QString problemen;
    QString reden;
    // Files without any connection data add nothing here. The closing message relies on that: an
    // empty list leads to advice about installing, a filled one to the list of what is wrong in
    // which file.
    const auto voegToe = [&](const QString& bestand) {
        if (reden != kOntbreken)
            problemen += reden + kCrLf + bestand + kCrLf + kCrLf;
    };
    // The services of the main window are optional functions, so each is tested before it is
    // called; an unset one counts as no network file or no right to change it.
    TTavIniFile* netwerk = hoofd.netwerkIni ? hoofd.netwerkIni() : nullptr;
    const bool magWijzigen = hoofd.magNetwerkIniWijzigen && hoofd.magNetwerkIniWijzigen();
    // Brings settings found in a later source back to the network file, so that a next start can
    // already succeed at step 1. Does nothing without such a file or without the right to change
    // it.
    const auto naarNetwerk = [&] {
        if (netwerk && magWijzigen)
            WriteConStr(constrdoel::Bestand, netwerk->FileName());
    };
    // Every user of the computer reads the all-users file: a database file or
    // certificate in this user's own folders stays out of it.
    const auto naarAlleGebruikers = [&] {
        // DataSource is tested as a path for the file database alone, since for the server it is a
        // host name. The certificate path is tested for both kinds.
        const QString admin = AdminIniNaam();
        if (KanSchrijvenInIni(admin) && (ProviderType != TProviderSoort::Jet || MagPadOpnemenIn(admin, DataSource)) &&
            MagPadOpnemenIn(admin, SslRootCert))
            WriteConStr(constrdoel::AlleGebruikers);
    };

    // 1. The network settings file.
    if (netwerk) {
        // A good network file ends the search at once, and nothing is written to the other files.
        if (LeesUit(netwerk, reden))
            return;
        const int antwoord = ErrorMessage(
            QStringLiteral("De databaseverbindingsgegevens in TarvonikNetwerk.ini zijn onjuist:") + kCrLf + reden +
                kCrLf + QStringLiteral("TarvonikNetwerk.ini: ") + netwerk->FileName() + kCrLf + kCrLf +
                QStringLiteral("Wilt u de overige instellingenbestanden doorzoeken naar een databaseverbinding?"),
            TMsgDlgType::mtWarning, mb::Yes | mb::No, false, 0);
        // Any answer but Yes stops the start with the reason from the network file, so no other
        // database is picked without the user's consent.
        if (antwoord != mr::Yes)
            throw ETavFout(reden);
        voegToe(netwerk->FileName());
    }

    // 2. The layered settings (local, then all-users).
    TTarvonikINI* ini = hoofd.iniBestand ? hoofd.iniBestand() : nullptr;
    if (!ini)
        throw ETavFout(QStringLiteral("Inibestand nog niet gecreeerd"));
    // This reading sees the local values over the all-users ones, so success can rest on a mixture
    // of the two files.
    if (LeesUit(ini, reden)) {
        naarNetwerk();
        // The all-users file is filled when it lacks a provider type or data source of its own.
        // One that has both is left alone, even if its values differ from those just loaded.
        TTavIniFile* admin = ini->AdminIni();
        if (!admin || admin->ReadString(kAlgemeen, QStringLiteral("ProviderType"), QString()).isEmpty() ||
            admin->ReadString(kAlgemeen, QStringLiteral("DataSource"), QString()).isEmpty())
            naarAlleGebruikers();
        return;
    }
    voegToe(ini->FileName());

    // 3. The all-users file alone: wrong local keys are removed so that the
    // layered reads reach the all-users values.
    if (TTavIniFile* admin = ini->AdminIni()) {
        // Success here, after the layered reading failed, means that local keys were hiding good
        // all-users values.
        if (LeesUit(admin, reden)) {
            try {
                // The qualified name selects the DeleteKey of the base class instead of the one of
                // the layered class. "PassWord" is in the list too, so an old local password goes
                // along with the rest.
                for (const QString& sleutel : kSleutels)
                    ini->TTavIniFile::DeleteKey(kAlgemeen, sleutel);
            } catch (const std::exception& e) {
                // A failed removal is reported but does not stop the start, as the good values are
                // already in this object.
                FoutMelding(QStringLiteral("Fout bij wegschrijven databasetoegang in instellingenbestand:") + kCrLf +
                            QString::fromUtf8(e.what()));
            }
            naarNetwerk();
            return;
        }
        voegToe(admin->FileName());
    }

    // 4. There is no legacy settings file here. 5. A local settings file elsewhere.
    const QString elders = ZoekLokaleIniOpSchijven();
    if (!elders.isEmpty()) {
        TTavIniFile bestand(elders);
        if (LeesUit(&bestand, reden)) {
            // The values go to the main window's settings first, then to the network and all-users
            // files as far as these may be written. The file they came from is not changed.
            WriteConStr(constrdoel::HoofdForm);
            naarNetwerk();
            naarAlleGebruikers();
            return;
        }
    }

    // 6. Nothing usable.
    if (problemen.isEmpty())
        throw ETavFout(QStringLiteral("De gegevens voor de verbinding met de database zijn  ") + kCrLf +
                       QStringLiteral("niet gevonden in de aanwezige instellingenbestanden.") + kCrLf +
                       QStringLiteral("Installeer de database of gebruik de Classic versie van dit programma. ") +
                       kCrLf + QStringLiteral("Als u de centrale klantendatabase al had geïnstalleerd:") + kCrLf +
                       Advies());
    // Reached when at least one file held connection data that was refused; the list names each of
    // those files under its reason.
    throw ETavFout(QStringLiteral("Geen goede verbinding met de database gevonden:") + kCrLf + problemen + kCrLf +
                   Advies());
}

// The target only decides which pair of functions, write and erase, the loop at the end uses, so a
// new target needs no more than its own case. Errors end in a message: a caller gets no sign that
// writing failed.
void TConStrInfo::WriteConStr(int doel, const QString& bestandsnaam)
{
    try {
        // An empty value means that the key is to be erased. The default SSL mode is turned into
        // an empty text for that reason: "require" is stored, "verify-full" removes the key.
        const std::vector<std::pair<QString, QString>> waarden = {
            {kSleutels[0], ProviderType == TProviderSoort::Jet ? QStringLiteral("JET") : QStringLiteral("SQLSERVER")},
            {kSleutels[1], QString::number(Authenticatie)},
            {kSleutels[2], PersistSecurity ? QStringLiteral("1") : QStringLiteral("0")},
            {kSleutels[3], Provider},
            {kSleutels[4], DataSource},
            {kSleutels[5], InitialCatalog},
            {kSleutels[6], IntegratedSecurity},
            {kSleutels[7], UserID},
            {QStringLiteral("SslMode"), SslModus == kStandaardSsl ? QString() : SslModus},
            {QStringLiteral("SslRootCert"), SslRootCert},
        };
        std::function<void(const QString&, const QString&)> schrijf;
        std::function<void(const QString&)> wis;
        // Declared outside the switch because the two lambdas refer to it and run after the switch
        // has ended.
        std::unique_ptr<TTavIniFile> bestand;
        TTarvonikINI* gelaagd = nullptr;
        switch (doel) {
        case constrdoel::HoofdForm: {
            if (!HoofdFormAanwezig() || !HoofdFormDiensten().schrijfIniTekst)
                throw ETavFout(QStringLiteral("WriteConStr: TavHoofdform ontbreekt"));
            const THoofdFormDiensten& hoofd = HoofdFormDiensten();
            // A network file that is in use but may not be changed blocks this target too: the
            // user gets a message and no key is written.
            if (hoofd.netwerkIni && hoofd.netwerkIni() && !(hoofd.magNetwerkIniWijzigen && hoofd.magNetwerkIniWijzigen())) {
                ErrorMessage(QStringLiteral("Geen rechten om TarvonikNetwerk.ini te wijzigen"), TMsgDlgType::mtError,
                             mb::OK, false, 0);
                return;
            }
            schrijf = [&hoofd](const QString& s, const QString& w) { hoofd.schrijfIniTekst(kAlgemeen, s, w); };
            wis = [&hoofd](const QString& s) {
                if (hoofd.verwijderIniSleutel)
                    hoofd.verwijderIniSleutel(kAlgemeen, s);
            };
            break;
        }
        case constrdoel::Bestand:
        case constrdoel::AlleGebruikers: {
            const QString naam = doel == constrdoel::Bestand ? bestandsnaam : AdminIniNaam();
            // The exception does not leave the method; the catch at the end turns it into a
            // message.
            if (naam.isEmpty())
                throw ETavFout(doel == constrdoel::Bestand ? QStringLiteral("WriteConstr: NetwerkIniFile niet opgegeven")
                                                           : QStringLiteral("Geen instellingenbestand voor alle gebruikers"));
            bestand = std::make_unique<TTavIniFile>(naam);
            schrijf = [&bestand](const QString& s, const QString& w) { bestand->WriteString(kAlgemeen, s, w); };
            wis = [&bestand](const QString& s) { bestand->DeleteKey(kAlgemeen, s); };
            break;
        }
        case constrdoel::Gelaagd:
            // Has to be paired with VrijIniBestand, which the code below calls both after a normal
            // end and after a failure. For the other targets the pointer stays null.
            gelaagd = GeefIniBestand();
            schrijf = [gelaagd](const QString& s, const QString& w) { gelaagd->WriteString(kAlgemeen, s, w); };
            wis = [gelaagd](const QString& s) { gelaagd->DeleteKey(kAlgemeen, s); };
            break;
        default: throw ETavFout(QStringLiteral("WriteConStr: onbekend doel ") + QString::number(doel));
        }
        try {
            for (const auto& [sleutel, waarde] : waarden) {
                if (waarde.isEmpty())
                    wis(sleutel);
                else
                    schrijf(sleutel, waarde);
            }
        } catch (...) {
            // Releases the object before passing the error on, since the outer catch can only
            // report it.
            VrijIniBestand(gelaagd);
            throw;
        }
        VrijIniBestand(gelaagd);
    } catch (const std::exception& e) {
        FoutMelding(QStringLiteral("Fout bij wegschrijven databasetoegang in instellingenbestand:") + kCrLf +
                    QString::fromUtf8(e.what()));
    }
}

QString TConStrInfo::ConnectieTekst(const QString& login) const
{
    QString tekst;
    // The login really used goes before the stored one, so the text shows who is connected. It
    // matters for kinds 1 and 4 only; the other branches name no user.
    const QString gebruiker = login.isEmpty() ? UserID : login;
    switch (Authenticatie) {
    case dbauth::Geen:
    case dbauth::Wachtwoord:
        tekst = Deel(QStringLiteral("Provider"), Provider) + Deel(QStringLiteral("Data Source"), DataSource) +
                Deel(QStringLiteral("Initial Catalog"), InitialCatalog);
        if (!gebruiker.isEmpty())
            tekst += Deel(QStringLiteral("User ID"), gebruiker);
        // The mask has a fixed length, so it shows that a password exists but not how long it is.
        if (!PassWord.isEmpty())
            tekst += Deel(QStringLiteral("Password"), QStringLiteral("********"));
        break;
    case dbauth::Bestand:
        tekst = Deel(QStringLiteral("Provider"), Provider) + Deel(QStringLiteral("Data Source"), DataSource);
        break;
    case dbauth::Geintegreerd:
        // The fixed text SSPI is shown here; the stored IntegratedSecurity value plays no part.
        tekst = Deel(QStringLiteral("Provider"), Provider) + Deel(QStringLiteral("Data Source"), DataSource) +
                Deel(QStringLiteral("Initial Catalog"), InitialCatalog) +
                Deel(QStringLiteral("Integrated Security"), QStringLiteral("SSPI"));
        break;
    // Kind 0, the value before any reading, adds nothing. With the initial provider the whole text
    // then stays empty.
    default: break;
    }
    if (ProviderType == TProviderSoort::SqlServer)
        tekst += Deel(QStringLiteral("Persist Security Info"),
                      PersistSecurity ? QStringLiteral("True") : QStringLiteral("False"));
    return tekst;
}

TVerbindingsParameters TConStrInfo::VerbindingsParameters() const
{
    TVerbindingsParameters p;
    if (ProviderType == TProviderSoort::Jet) {
        // The file database needs just the driver and the file. Host and user stay empty and the
        // port stays -1.
        p.Stuurprogramma = QStringLiteral("QSQLITE");
        p.Database = DataSource;
        return p;
    }
    p.Stuurprogramma = QStringLiteral("QPSQL");
    p.Host = DataSource.trimmed();
    // "host:port" or "host,port" (the server form of the old settings).
    const qsizetype scheiding = std::max(p.Host.lastIndexOf(QLatin1Char(':')), p.Host.lastIndexOf(QLatin1Char(',')));
    // A position of 0 would leave no host and -1 means no separator. In "dbserver:5433" the
    // position is 8, so the port text is "5433" and the host "dbserver".
    if (scheiding > 0) {
        bool ok = false;
        const int poort = p.Host.mid(scheiding + 1).toInt(&ok);
        // Host and port are changed together and only for a number from 1 to 65535. With any other
        // text after the separator the host stays whole and the driver's default port applies.
        if (ok && poort > 0 && poort <= 65535) {
            p.Poort = poort;
            p.Host = p.Host.left(scheiding);
        }
    }
    p.Database = InitialCatalog;
    if (Authenticatie == dbauth::Geen || Authenticatie == dbauth::Wachtwoord) {
        p.Gebruiker = UserID;
        p.Wachtwoord = PassWord;
    } else if (Authenticatie == dbauth::Geintegreerd) {
        // The server knows the user from the system login (peer or Kerberos).
        p.Gebruiker = UserID;
    }
    // Checked again because the fields are public and can be set without LeesUit; a mode outside
    // the list falls back to the strict default.
    const QString modus = IsToegestaneSslModus(SslModus) ? SslModus : kStandaardSsl;
    p.Opties = QStringLiteral("sslmode=") + modus;
    QString ca;
    // Gives for example sslmode=require;sslrootcert='/etc/ca.pem'. A path that cannot be quoted
    // adds no option.
    if (!SslRootCert.isEmpty() && QuoteerOptie(SslRootCert, ca))
        p.Opties += QStringLiteral(";sslrootcert=") + ca;
    return p;
}

// On success the text has a line for the kind of database, for the server one about its
// authentication, and last the data source. On failure it holds the reason.
bool CheckConstrInfo(const QString& bestandsnaam, QString& tekst)
{
    try {
        if (bestandsnaam.isEmpty() || !QFileInfo(bestandsnaam).isFile()) {
            tekst = QStringLiteral("Instellingenbestand niet gevonden");
            return false;
        }
        TTavIniFile ini(bestandsnaam);
        TConStrInfo info;
        // The caller's text is passed as the reason, so a refusal needs no further wording.
        if (!info.LeesUit(&ini, tekst))
            return false;
        if (info.ProviderType == TProviderSoort::Jet) {
            tekst = QStringLiteral("SQLite");
        } else {
            tekst = QStringLiteral("PostgreSQL") + kCrLf;
            // LeesUit lets only kinds 1, 3 and 4 through for the server, so the default branch
            // stands for user name and password.
            switch (info.Authenticatie) {
            case dbauth::Geen: tekst += QStringLiteral("Geen aparte beveiliging database"); break;
            case dbauth::Geintegreerd:
                tekst += QStringLiteral("Beveiliging database geïntegreerd met de aanmelding op het systeem");
                break;
            default: tekst += QStringLiteral("Beveiliging database met Username en Password"); break;
            }
        }
        tekst += kCrLf + info.DataSource;
        return true;
    } catch (const std::exception& e) {
        tekst = QStringLiteral("Fout in CheckConstrInfo: ") + QString::fromUtf8(e.what());
        return false;
    }
}
