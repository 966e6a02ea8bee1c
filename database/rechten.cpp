/*
 * Answers what a login may do and which document groups it can reach, using the server's role
 * catalogue and the storage tables found in the database. Nearly all questions first ask
 * IsBeveiligdeDatabase and give a fixed answer for an unsecured database. In a secured one, role
 * lookups feed the administrator test, storage tables are matched to role names to form the group
 * list, and the rights checks and the document filter build on both. The module state carries the
 * results between calls: the administrator answer, the group list, the current storage table and
 * the auto-filter flags. BepaalAutoFilter sets those flags, so it has to run before the
 * parameterless questions at the end.
 */
#include "database/rechten.h"

#include "database/beheerderrechten.h"
#include "database/databaseinfo.h"
#include "database/datamodule.h"
#include "database/modulestaat.h"
#include "database/schemaoperaties.h"
#include "database/scramverifier.h"
#include "database/serverfouten.h"
#include "database/sqlbuilders.h"
#include "database/sqldialect.h"
#include "database/tavdataset.h"
#include "foundation/errormessage.h"
#include "foundation/tavfout.h"

#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlField>
#include <QSqlQuery>

// Indexed by the beheerrol constants, so the order must stay the same as there: index 0 is
// sysadmin, index 8 is db_owner.
const char* const BeheerRollen[9] = {"sysadmin",     "securityadmin", "serveradmin", "setupadmin", "processadmin",
                                     "diskadmin",    "dbcreator",     "bulkadmin",   "db_owner"};

namespace {

// GetOpslaggroepen has the lower-case form and the length 5 written out in its queries, and
// IsGeldigeOpslagtabelNaam repeats the prefix in its pattern; a change here must be made there
// too.
const QString kPrefix = QStringLiteral("TavB_");
// Serves both as a role name and as a document group, with TavB_qx_dorop as its table.
const QString kDorop = QStringLiteral("qx_dorop");

// Runs a catalogue question with bound values; raises ETavFout on an error.
QSqlQuery VraagCatalogus(TTavDataModule& dm, const QString& sql, const QVariantList& waarden)
{
    QSqlQuery query(dm.Verbinding());
    QString fout;
    if (!dm.VoerQueryUit(query, sql, waarden, fout))
        throw ETavFout(fout);
    // The query stands before its first row, so a caller has to call next() before it reads a
    // value.
    return query;
}

// Gives the name as stored; callers trim it themselves before they compare or query.
QString HuidigeLogin(TTavDataModule& dm) { return ModuleStaat(dm).HuidigeGebruiker.Gebruikersnaam; }

// The roles (lower case) that a login is a direct member of.
QStringList RollenVanLogin(TTavDataModule& dm, const QString& login)
{
    // pg_auth_members holds direct grants only. If a login is in role a, and a is in role b, the
    // result has a but not b.
    QSqlQuery q = VraagCatalogus(dm,
                                 QStringLiteral("SELECT pg_catalog.lower(r.rolname) FROM pg_auth_members m "
                                                "JOIN pg_roles r ON r.oid = m.roleid JOIN pg_roles u ON u.oid = m.member "
                                                "WHERE pg_catalog.lower(u.rolname) = ?"),
                                 {login.trimmed().toLower()});
    QStringList rollen;
    while (q.next())
        rollen << q.value(0).toString();
    return rollen;
}

}  // namespace

// ---- storage tables and document groups ----

bool BegintMetOpslagPrefix(const QString& naam) { return naam.startsWith(kPrefix, Qt::CaseInsensitive); }

// Safe to apply twice on ordinary names: "TavB_Noord" gives "Noord", and "Noord" stays "Noord".
// The default storage table has no prefix and also comes back unchanged.
QString TabelNaarDocumentgroep(const QString& naam)
{
    const QString t = naam.trimmed();
    return BegintMetOpslagPrefix(t) ? t.mid(kPrefix.size()) : t;
}

// Turns "Noord" into "TavB_Noord", keeps a name that already has the prefix in its own spelling,
// and gives the default table in its fixed spelling. It does not check the form: an empty name
// gives "TavB_", which IsGeldigeOpslagtabelNaam refuses because its pattern wants at least one
// character after the prefix.
QString DocumentgroepNaarTabel(const QString& naam)
{
    const QString t = naam.trimmed();
    if (t.compare(StandaardOpslagtabelNaam(), Qt::CaseInsensitive) == 0)
        return StandaardOpslagtabelNaam();
    return BegintMetOpslagPrefix(t) ? t : kPrefix + t;
}

QString GetDocumentgroepNaam(const QString& naam) { return TabelNaarDocumentgroep(naam); }

QString GetTabelVanDocumentgroep(const QString& naam) { return DocumentgroepNaarTabel(naam); }

bool IsGeldigeOpslagtabelNaam(const QString& naam)
{
    // Static, so the pattern is compiled once. The name is not trimmed here, so a leading space
    // makes it invalid; ControleerOpslagtabel trims before it asks.
    static const QRegularExpression patroon(QStringLiteral("^TavB_[A-Za-z0-9_]+$"),
                                            QRegularExpression::CaseInsensitiveOption);
    return naam.compare(StandaardOpslagtabelNaam(), Qt::CaseInsensitive) == 0 || patroon.match(naam).hasMatch();
}

QString ControleerOpslagtabel(TTavDataModule& dm, const QString& naam)
{
    const QString t = naam.trimmed();
    if (IsGeldigeOpslagtabelNaam(t) && TableExists(dm, t))
        return t;
    // On the server a login sees only the tables he has rights on: a table
    // that exists but is hidden from him belongs to a group he left.
    if (IsGeldigeOpslagtabelNaam(t) && dm.ProviderSoort() == providersoort::PostgreSQL) {
        // pg_class can be read whatever rights a login has on the tables themselves, so a row
        // found here separates "no rights" from "does not exist". The name is looked up in lower
        // case, the form to which the server folds unquoted names. If this query fails, the
        // general message at the end is raised.
        QSqlQuery query(dm.Verbinding());
        QString fout;
        if (dm.VoerQueryUit(query,
                            QStringLiteral("SELECT 1 FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n ON "
                                           "n.oid = c.relnamespace WHERE n.nspname = pg_catalog.current_schema() AND "
                                           "c.relname = ?"),
                            {t.toLower()}, fout) &&
            query.next()) {
            const QString groep = TabelNaarDocumentgroep(t);
            throw ETavFout(QStringLiteral("U heeft geen rechten meer op de documentgroep ") + groep +
                           QStringLiteral(": u bent geen lid meer van de rol ") + groep.toLower() +
                           QStringLiteral(". Vraag de beheerder u weer lid te maken."));
        }
    }
    throw ETavFout(QStringLiteral("Ongeldige opslagtabel: \"") + t + QLatin1Char('"'));
}

QString GetStandaardOpslagtabel(TTavDataModule& dm)
{
    // In a secured database the default is the table of the qx_dorop group, TavB_qx_dorop.
    return IsBeveiligdeDatabase(dm) ? kPrefix + kDorop : StandaardOpslagtabelNaam();
}

QString GetOpslagtabel(TTavDataModule& dm)
{
    // For a secured database this is the table that ZetDocumentgroep stored last.
    return IsBeveiligdeDatabase(dm) ? ModuleStaat(dm).HuidigeOpslagtabel : StandaardOpslagtabelNaam();
}

// ---- roles ----

bool HasDBRight(TTavDataModule& dm, TRolSet rollen, const QString& login)
{
    // Comes before the test on an empty name, so in an unsecured database a missing login is
    // granted the right as well.
    if (!IsBeveiligdeDatabase(dm))
        return true;
    const QString naam = login.trimmed().toLower();
    if (naam.isEmpty())
        return false;
    // Of the nine possible bits only sysadmin and db_owner are looked at. A set without these two
    // gives false in a secured database.
    if (rollen & RolBit(beheerrol::sysadmin)) {
        // The server administrator is a superuser.
        try {
            QSqlQuery q = VraagCatalogus(dm, QStringLiteral("SELECT rolsuper FROM pg_roles WHERE pg_catalog.lower(rolname) = ?"), {naam});
            if (q.next() && q.value(0).toBool())
                return true;
        } catch (const ETavFout& e) {
            // The error is shown but not passed on, so the db_owner question below still gets its
            // turn; without a positive answer there the result is false.
            FoutMelding(QStringLiteral("Fout in HasDBRight bij checken van rechten in de SQL Server:\r\n") + e.Melding());
        }
    }
    if (rollen & RolBit(beheerrol::db_owner)) {
        // The database owner, or a member of the owner's role.
        try {
            // pg_has_role with 'MEMBER' also counts membership through other roles, unlike
            // RollenVanLogin, which sees direct grants only.
            QSqlQuery q = VraagCatalogus(
                dm,
                QStringLiteral("SELECT pg_catalog.pg_has_role(u.oid, d.datdba, 'MEMBER') FROM pg_roles u, pg_database d "
                               "WHERE pg_catalog.lower(u.rolname) = ? AND d.datname = pg_catalog.current_database()"),
                {naam});
            if (q.next() && q.value(0).toBool())
                return true;
        } catch (const ETavFout& e) {
            FoutMelding(QStringLiteral("Fout in HasDBRight bij checken van rechten in de Tave4dor Database:\r\n") +
                        e.Melding());
        }
    }
    return false;
}

bool IsBeheerderLogin(TTavDataModule& dm)
{
    TTavModuleStaat& staat = ModuleStaat(dm);
    const QString login = HuidigeLogin(dm);
    // The login name is the key of the cache. As long as it stays the same the server is not asked
    // again, so a role granted meanwhile does not show in the answer.
    if (staat.BeheerderVoorLogin != login) {
        staat.IsBeheerderCache = HasDBRight(dm, RolBit(beheerrol::sysadmin) | RolBit(beheerrol::db_owner), login);
        staat.BeheerderVoorLogin = login;
    }
    return staat.IsBeheerderCache;
}

bool IsLidRol(TTavDataModule& dm, const QString& rol)
{
    if (!IsBeveiligdeDatabase(dm))
        return true;
    const QString login = HuidigeLogin(dm).trimmed();
    if (login.isEmpty())
        return false;
    // An administrator counts as a member of every role asked for. Code that needs a real,
    // non-administrator member must exclude him itself, as BepaalAutoFilter does for qx_NAWop.
    if (IsBeheerderLogin(dm))
        return true;
    // The list is in lower case, so the role asked for is folded too; "qx_NAWop" then matches the
    // server's qx_nawop.
    return RollenVanLogin(dm, login).contains(rol.trimmed().toLower());
}

bool IsLidRolDorop(TTavDataModule& dm) { return IsLidRol(dm, kDorop); }
bool IsLidRolVtoop(TTavDataModule& dm) { return IsLidRol(dm, QStringLiteral("qx_vtoop")); }
bool IsLidRolLijstop(TTavDataModule& dm) { return IsLidRol(dm, QStringLiteral("qx_lijstop")); }
bool IsLidRolNAWop(TTavDataModule& dm) { return IsLidRol(dm, QStringLiteral("qx_NAWop")); }

// ---- document groups ----

void GetOpslaggroepen(TTavDataModule& dm, QStringList& lijst, bool zonderDorop)
{
    lijst.clear();
    // Both queries compare the first five characters instead of using LIKE, where the underscore
    // of the prefix would match any character.
    const QString sql =
        dm.ProviderSoort() == providersoort::PostgreSQL
            ? QStringLiteral("SELECT table_name FROM information_schema.tables WHERE table_schema = pg_catalog.current_schema() "
                             "AND table_type = 'BASE TABLE' AND pg_catalog.lower(pg_catalog.left(table_name, 5)) = 'tavb_'")
            : QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND lower(substr(name, 1, 5)) = 'tavb_'");
    QSqlQuery q = VraagCatalogus(dm, sql, {});
    while (q.next()) {
        const QString tabel = q.value(0).toString();
        if (zonderDorop && tabel.compare(kPrefix + kDorop, Qt::CaseInsensitive) == 0)
            continue;
        // Cuts by length, so the prefix disappears in any spelling: "tavb_noord" gives "noord".
        lijst << tabel.mid(kPrefix.size());
    }
    lijst.sort(Qt::CaseInsensitive);
}

bool GetUserAccounts(TTavDataModule& dm, const QString& login, QStringList& resultaat, bool zonderDorop, bool)
{
    resultaat.clear();
    if (!IsBeveiligdeDatabase(dm))
        return false;
    try {
        // From here on each failure is thrown and ends in the catch below, which leaves an empty
        // result and the reason in LaatsteFout. The return for an unsecured database above sets no
        // such reason.
        const QString naam = login.trimmed().toLower();
        if (naam.isEmpty())
            throw ETavFout(QStringLiteral("GetUserAccounts: Username is leeg"));
        QStringList groepen;
        GetOpslaggroepen(dm, groepen, zonderDorop);
        if (groepen.isEmpty())
            throw ETavFout(GeenDocumentgroepenMelding());
        // The shortcut holds only when an administrator asks about himself. For another login he
        // gets the groups that follow from that login's own roles.
        if (IsBeheerderLogin(dm) && naam.compare(HuidigeLogin(dm).trimmed(), Qt::CaseInsensitive) == 0) {
            resultaat = groepen;
            return true;
        }
        const QStringList rollen = RollenVanLogin(dm, naam);
        // Goes through the groups and not the roles, so the result keeps the sorted order, and
        // roles without a storage table, such as qx_vtoop, drop out.
        for (const QString& groep : groepen)
            if (rollen.contains(groep, Qt::CaseInsensitive))
                resultaat << groep;
        // Having no group is an error, so an answer of true means at least one group in the
        // result. MaakBlobtabelFilter relies on this.
        if (resultaat.isEmpty())
            throw ETavFout(QStringLiteral("Geen documentgroep voor gebruiker ") + naam + QStringLiteral(" gevonden"));
        return true;
    } catch (const ETavFout& e) {
        dm.ZetLaatsteFout(e.Melding());
        resultaat.clear();
        return false;
    }
}

const QStringList& GetDocumentgroepenLijst(TTavDataModule& dm)
{
    TTavModuleStaat& staat = ModuleStaat(dm);
    // The flag alone decides whether the list is read again. It is set after a successful read, so
    // a failure raises an error and the next call tries anew. The returned reference points into
    // the module state, not to a copy.
    if (!staat.DocumentgroepenGeladen) {
        QStringList groepen;
        if (!GetUserAccounts(dm, HuidigeLogin(dm), groepen, true))
            throw ETavFout(dm.LaatsteFout());
        staat.Documentgroepen = groepen;
        staat.DocumentgroepenGeladen = true;
    }
    return staat.Documentgroepen;
}

void ZetDocumentgroep(TTavDataModule& dm, const QString& naam)
{
    if (!IsBeveiligdeDatabase(dm))
        return;
    // Accepts a group name or a table name; both are brought back to the group first.
    const QString groep = TabelNaarDocumentgroep(naam);
    // qx_dorop, the group of the default table, is accepted without the rights question. For other
    // groups the question can raise an error itself, and then the current table stays as it was.
    if (groep.compare(kDorop, Qt::CaseInsensitive) != 0 && !HeeftRechtOpDocumentgroep(dm, groep))
        throw ETavFout(QStringLiteral("Geen rechten op documentgroep ") + groep);
    ModuleStaat(dm).HuidigeOpslagtabel = DocumentgroepNaarTabel(groep);
}

// ---- rights ----

bool HeeftRechtOpDocumentgroep(TTavDataModule& dm, const QString& naam, const QString& andereLogin)
{
    if (!IsBeveiligdeDatabase(dm))
        return true;
    // The default table is tied to no role, so its existence is enough. A missing table raises an
    // error instead of giving false, and callers must be ready for both.
    if (naam.trimmed().compare(StandaardOpslagtabelNaam(), Qt::CaseInsensitive) == 0) {
        if (TableExists(dm, StandaardOpslagtabelNaam()))
            return true;
        throw ETavFout(QStringLiteral("Standaardopslagtabel niet gevonden in de database"));
    }
    const QString groep = TabelNaarDocumentgroep(naam);
    // An administrator needs no role for the group, but the table must have a valid name and
    // exist.
    if (IsBeheerderLogin(dm)) {
        const QString tabel = DocumentgroepNaarTabel(groep);
        if (IsGeldigeOpslagtabelNaam(tabel) && TableExists(dm, tabel))
            return true;
        throw ETavFout(QStringLiteral("Tabel ") + tabel + QStringLiteral(" niet gevonden in de database"));
    }
    // Handled apart because the group lists used below are read without qx_dorop and would never
    // contain it.
    if (groep == kDorop)
        return IsLidRolDorop(dm);
    const QString ander = andereLogin.trimmed();
    // Another login's groups are read from the server at each call; the current login uses the
    // list kept in the module state.
    if (!ander.isEmpty() && ander.compare(HuidigeLogin(dm).trimmed(), Qt::CaseInsensitive) != 0) {
        QStringList groepen;
        if (!GetUserAccounts(dm, ander, groepen, true))
            throw ETavFout(dm.LaatsteFout());
        return groepen.contains(groep, Qt::CaseInsensitive);
    }
    return GetDocumentgroepenLijst(dm).contains(groep, Qt::CaseInsensitive);
}

bool RechtOpDocument(TTavDataModule& dm, qint64 gebruikerID, qint64 documentID)
{
    if (!IsBeveiligdeDatabase(dm))
        return true;
    try {
        const qint64 id = gebruikerID != 0 ? gebruikerID : ModuleStaat(dm).HuidigeGebruiker.ID;
        TTavDataSet gebruiker(cursorsoort::Vooruit,
                              QStringLiteral(" SELECT Gebruikersnaam\r\n FROM TavGebruikers") +
                                  MaakWhere(MaakIntGelijk(QStringLiteral("ID"), id)));
        // The test on 0 is needed besides Eof: the condition builder leaves a 0 out, so the query
        // would then select from all users and give an arbitrary one.
        if (id == 0 || gebruiker.Eof())
            throw ETavFout(QStringLiteral("Gebruiker met ID = ") + QString::number(id) + QStringLiteral(" niet gevonden"));
        const QString login = gebruiker.Waarde(QStringLiteral("Gebruikersnaam")).toString();
        TTavDataSet document(cursorsoort::Vooruit,
                             QStringLiteral(" SELECT Blobtabel\r\n FROM TavDocumenten") +
                                 MaakWhere(MaakIntGelijk(QStringLiteral("ID"), documentID)));
        // The same holds for document 0, which would otherwise take the storage table of some
        // other document.
        if (documentID == 0 || document.Eof())
            throw ETavFout(QStringLiteral("Document met ID = ") + QString::number(documentID) +
                           QStringLiteral(" niet gevonden"));
        return HeeftRechtOpDocumentgroep(dm, TabelNaarDocumentgroep(document.Waarde(QStringLiteral("Blobtabel")).toString()),
                                         login);
    } catch (const std::exception& e) {
        // An ETavFout carries its text in Melding(); other exceptions only have what().
        const auto* fout = dynamic_cast<const ETavFout*>(&e);
        ErrorMessage(QStringLiteral("Fout in RechtOpDocument:\r\n") + (fout ? fout->Melding() : QString::fromUtf8(e.what())),
                     TMsgDlgType::mtError, mb::OK, false, 0);
        return false;
    }
}

QString MaakBlobtabelFilter(TTavDataModule& dm)
{
    // An empty text means no restriction, unlike the failure below, which gives a condition that
    // no row meets.
    if (!IsBeveiligdeDatabase(dm))
        return {};
    QStringList groepen;
    if (!GetUserAccounts(dm, HuidigeLogin(dm), groepen, true)) {
        FoutMelding(QStringLiteral("Fout in MaakBlobtabelFilter:\r\n") + dm.LaatsteFout(), true);
        return QStringLiteral("(1 = 0)");
    }
    QStringList condities;
    // Groups A and B give (TavDocumenten.Blobtabel = 'TavB_A' OR TavDocumenten.Blobtabel =
    // 'TavB_B').
    for (const QString& groep : groepen)
        condities << MaakStrGelijk(QStringLiteral("TavDocumenten.Blobtabel"), kPrefix + groep, true);
    const QString filter = condities.join(QStringLiteral(" OR "));
    // The brackets keep the OR together when a caller joins this filter to other conditions with
    // AND.
    return condities.size() > 1 ? QLatin1Char('(') + filter + QLatin1Char(')') : filter;
}

bool HeeftDubbeleLocks(TTavDataModule&, int jaar)
{
    // Gives a row for each user who holds more than one lock in the year: user 5 on two records
    // counts 2 and makes the answer true, while two users with one lock each do not.
    TTavDataSet q(cursorsoort::Vooruit,
                  QStringLiteral(" SELECT LockGebruikerID\r\n FROM TavUitSchatVelden") +
                      MaakWhere(MaakAndConditie({MaakIntGelijk(QStringLiteral("Jaar"), jaar),
                                                 QStringLiteral("LockGebruikerID IS NOT NULL ")})) +
                      QStringLiteral(" GROUP BY LockGebruikerID,Jaar HAVING COUNT(LockGebruikerID) > 1 "));
    return !q.Eof();
}

bool WijzigWachtwoord(TTavDataModule& dm, const QString& oud, const QString& nieuw, const QString& login)
{
    try {
        if (dm.ProviderSoort() != providersoort::PostgreSQL || !IsBeveiligdeDatabase(dm))
            throw ETavFout(QStringLiteral("Deze database heeft geen eigen logins"));
        if (nieuw.isEmpty())
            throw ETavFout(QStringLiteral("Het nieuwe wachtwoord is leeg"));
        // A connection name of its own keeps the test of the old password away from the program's
        // main connection.
        const QString controle = dm.VerbindingsNaam() + QStringLiteral("_wachtwoord");
        bool oudJuist = false;
        {
            // The block makes the QSqlDatabase handle disappear before removeDatabase; Qt warns
            // that the connection is still in use if a handle remains.
            QSqlDatabase db = dm.MaakEigenVerbinding(controle);
            db.setUserName(login);
            db.setPassword(oud);
            oudJuist = db.open();
            db.close();
        }
        // Runs before the result is judged, so the test connection is also removed after a wrong
        // password.
        QSqlDatabase::removeDatabase(controle);
        if (!oudJuist)
            throw ETavFout(QStringLiteral("Het oude wachtwoord is niet juist"));
        // A definition takes no parameters, so the password is a literal of
        // the statement, which the server may log. It is therefore sent as
        // the SCRAM-SHA-256 verifier that the server stores, computed here
        // with a random salt, never as the password itself.
        QSqlField veld(QStringLiteral("w"), QMetaType(QMetaType::QString));
        veld.setValue(MaakScramVerifier(nieuw));
        // The driver adds the quotes and escapes that its text literals need.
        const QString literal = dm.Verbinding().driver()->formatValue(veld);
        QSqlQuery query(dm.Verbinding());
        QString fout;
        // Runs on the main connection, so the server applies the rights of the user connected
        // there, not those of the tested login.
        if (!dm.VoerQueryUit(query, QStringLiteral("ALTER ROLE ") + QuoteIdentifier(login, dm.ProviderSoort()) +
                                        QStringLiteral(" WITH PASSWORD ") + literal,
                             {}, fout))
            throw ETavFout(fout);
        return true;
    } catch (const ETavFout& e) {
        ErrorMessage(QStringLiteral("Fout bij vervangen wachtwoord: \n\r") + e.Melding(), TMsgDlgType::mtError, mb::OK, false, 0);
        return false;
    }
}

// ---- auto filter ----

void BepaalAutoFilter(TTavDataModule& dm)
{
    TTavModuleStaat& staat = ModuleStaat(dm);
    // Everything is switched off first, so no value of an earlier call remains and an unsecured
    // database leaves with all filters off.
    staat.NAWoperatorZonderBeheer = false;
    staat.LijstOperator = false;
    staat.AutoFilter = false;
    staat.AutoFilterTabel = false;
    staat.AutoFilterPerWachtwoord = false;
    staat.AutoFilterPerWachtwoordAlert = false;
    if (!IsBeveiligdeDatabase(dm))
        return;
    staat.AutoFilterTabel = TableExists(dm, QStringLiteral("TavAutoFilter"));
    if (staat.AutoFilterTabel) {
        // IsLidRolNAWop is also true for an administrator, hence the second test.
        staat.NAWoperatorZonderBeheer = IsLidRolNAWop(dm) && !IsBeheerderLogin(dm);
        staat.LijstOperator = IsLidRolLijstop(dm);
        // Everyone who is not a list operator is filtered. Administrators pass IsLidRolLijstop and
        // so go unfiltered.
        staat.AutoFilter = !staat.LijstOperator;
    } else {
        QString waarde;
        IniReadString(dm, QStringLiteral("Algemeen"), QStringLiteral("WantAutoFilterPassWord"), waarde, QString());
        // Without the table, any non-empty setting turns on the password variant, except for
        // administrators. The two variants therefore never apply together.
        if (!waarde.isEmpty() && !IsBeheerderLogin(dm)) {
            staat.AutoFilterPerWachtwoord = true;
            staat.AutoFilterPerWachtwoordAlert = true;
        }
    }
}

bool KlantfilterActief(TTavDataModule& dm) { return IsBeveiligdeDatabase(dm) && ModuleStaat(dm).AutoFilterTabel; }

bool AutoFilterActief()
{
    TTavDataModule* dm = GetDataModule();
    // Without a data module the answer is false, so this can be asked before one exists.
    return dm && (ModuleStaat(*dm).AutoFilter || ModuleStaat(*dm).AutoFilterPerWachtwoord);
}

bool IsLijstOperator()
{
    TTavDataModule* dm = GetDataModule();
    return dm && ModuleStaat(*dm).LijstOperator;
}

bool IsNAWoperatorZonderBeheer()
{
    TTavDataModule* dm = GetDataModule();
    return dm && ModuleStaat(*dm).NAWoperatorZonderBeheer;
}
