#pragma once

// Rights of a login and its document groups. In an unsecured database (the
// file database, or a server database with one shared login) every right is
// granted and every content lives in "Standaardopslagtabel"; the login name
// there is no authenticated identity. In a secured server database the
// rights come from the server's roles: the superuser and the database owner
// administer, the program roles qx_dorop, qx_vtoop, qx_lijstop and qx_nawop
// grant their parts, and a document group is a role with its own storage
// table "TavB_" + group. Role names fold to lower case on the server.

#include <QString>
#include <QStringList>

#include <cstdint>

class TTavDataModule;

// Administrator roles and sets of them (bit i for role i).
namespace beheerrol {
constexpr int sysadmin = 0, securityadmin = 1, serveradmin = 2, setupadmin = 3, processadmin = 4, diskadmin = 5,
              dbcreator = 6, bulkadmin = 7, db_owner = 8;
}
using TRolSet = std::uint16_t;
constexpr TRolSet RolBit(int rol) { return static_cast<TRolSet>(1u << rol); }
extern const char* const BeheerRollen[9];

// ---- storage tables and document groups ----
inline const QString& StandaardOpslagtabelNaam()
{
    static const QString naam = QStringLiteral("Standaardopslagtabel");
    return naam;
}
bool BegintMetOpslagPrefix(const QString& naam);
QString TabelNaarDocumentgroep(const QString& naam);
QString DocumentgroepNaarTabel(const QString& naam);
// Whether a name has the form of a storage table: "Standaardopslagtabel" or
// "TavB_" followed by letters, digits and underscores.
bool IsGeldigeOpslagtabelNaam(const QString& naam);
// The name of a storage table that may go into a statement: of the right
// form and existing in the database. Raises ETavFout otherwise. The result
// is the trimmed name; statements quote it as an identifier.
QString ControleerOpslagtabel(TTavDataModule& dm, const QString& naam);

QString GetDocumentgroepNaam(const QString& naam);
QString GetTabelVanDocumentgroep(const QString& naam);
QString GetOpslagtabel(TTavDataModule& dm);
QString GetStandaardOpslagtabel(TTavDataModule& dm);

// ---- roles ----
bool HasDBRight(TTavDataModule& dm, TRolSet rollen, const QString& login);
// Administrator answer for the current login, cached per login name.
bool IsBeheerderLogin(TTavDataModule& dm);
bool IsLidRol(TTavDataModule& dm, const QString& rol);
bool IsLidRolDorop(TTavDataModule& dm);
bool IsLidRolVtoop(TTavDataModule& dm);
bool IsLidRolLijstop(TTavDataModule& dm);
bool IsLidRolNAWop(TTavDataModule& dm);
constexpr bool IsBeheerProgramma() { return false; }

// ---- document groups ----
void GetOpslaggroepen(TTavDataModule& dm, QStringList& lijst, bool zonderDorop);
bool GetUserAccounts(TTavDataModule& dm, const QString& login, QStringList& resultaat, bool zonderDorop,
                     bool extra = false);
const QStringList& GetDocumentgroepenLijst(TTavDataModule& dm);
void ZetDocumentgroep(TTavDataModule& dm, const QString& naam);

// ---- rights ----
bool HeeftRechtOpDocumentgroep(TTavDataModule& dm, const QString& naam, const QString& andereLogin = QString());
// Fails closed: a question that cannot be answered gives false. User ID 0
// stands for the logged-in user.
bool RechtOpDocument(TTavDataModule& dm, qint64 gebruikerID, qint64 documentID);
// The condition that limits documents to the login's storage tables. In a
// secured database whose groups cannot be read it matches nothing.
QString MaakBlobtabelFilter(TTavDataModule& dm);
bool HeeftDubbeleLocks(TTavDataModule& dm, int jaar);
// Changes the password of a server login after checking the old one with a
// connection of its own. The new password travels only as its SCRAM-SHA-256
// verifier, so neither the program's nor the server's log can hold it in the
// clear. Errors are shown
// ("Fout bij vervangen wachtwoord: ") and answer false.
bool WijzigWachtwoord(TTavDataModule& dm, const QString& oud, const QString& nieuw, const QString& login);

// ---- auto filter ----
void BepaalAutoFilter(TTavDataModule& dm);
// The secured database has its client-list filter on (the table TavAutoFilter),
// whoever is logged in.
bool KlantfilterActief(TTavDataModule& dm);
bool AutoFilterActief();
bool IsLijstOperator();
bool IsNAWoperatorZonderBeheer();
