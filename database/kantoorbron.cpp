/*
 * Supplies office and user records to the foundation by reading them from the client database
 * through the interface TKantoorBron. Each lookup selects one row by a whole number and copies its
 * columns into the record; an office also gets its two addresses and two inspection descriptions
 * from tables of their own. An ID of 0, or a missing data module or row, gives false or an empty
 * text instead of an error. RegistreerDatabaseKantoorBron has to run before the foundation can use
 * this source.
 */
#include "database/kantoorbron.h"

#include "database/datamodule.h"
#include "database/sqlbuilders.h"
#include "database/tavdataset.h"

namespace {

// Only whole numbers reach the statements (MaakIntGelijk); texts are never
// put into SQL here.
QString Selecteer(const QString& tabel, const QString& sleutel, qint64 id)
{
    // The table and key names go into the statement as they are, so callers must pass fixed names,
    // as all of them here do.
    return QStringLiteral(" SELECT *\r\n FROM ") + tabel + MaakWhere(MaakIntGelijk(sleutel, id));
}

QString Tekst(const TTavDataSet& rij, const char* veld)
{
    // A NULL column becomes an empty text, and longer texts are cut at 255 characters.
    return rij.Waarde(QLatin1String(veld)).toString().left(255);
}

qint32 Getal(const TTavDataSet& rij, const char* veld) { return rij.Waarde(QLatin1String(veld)).toInt(); }

// The office name as the office window shows and edits it: with its accents.
// A row with only one of the two name fields filled gives that one.
QString Kantoornaam(const TTavDataSet& rij)
{
    // Uses the global data module without a test, so callers check GetDataModule() first.
    const QString naam = GetDataModule()->GetTekstVeldMetAccenten(rij, QStringLiteral("Kantoornaam"));
    return (naam.trimmed().isEmpty() ? Tekst(rij, "Kantoornaam_A") : naam).left(255);
}

TKantoorAdres LeesAdres(qint64 adresID)
{
    TKantoorAdres a;
    // An office without this address has ID 0; the caller then gets an empty address, just as for
    // an ID without a row.
    if (adresID == 0) return a;
    TTavDataSet rij(cursorsoort::Vooruit, Selecteer(QStringLiteral("TavAdressen"), QStringLiteral("ID"), adresID));
    if (rij.Eof()) return a;
    a.StraatPostbus = Tekst(rij, "StraatPostbus");
    a.Huisnr = Tekst(rij, "Huisnr");
    a.Huisnr2 = Tekst(rij, "Huisnr2");
    a.Postcode = Tekst(rij, "Postcode");
    a.Plaats = Tekst(rij, "Plaats");
    a.Land = Tekst(rij, "Land");
    a.Locatie = Tekst(rij, "Locatie");
    return a;
}

QString InspectieOmschrijving(qint64 beCode)
{
    if (beCode == 0) return {};
    TTavDataSet rij(cursorsoort::Vooruit, Selecteer(QStringLiteral("TavInspecties"), QStringLiteral("BeCode"), beCode));
    if (rij.Eof()) return {};
    return Tekst(rij, "Plaats") + QLatin1Char(' ') + Tekst(rij, "SoortInsp");
}

}  // namespace

bool TDatabaseKantoorBron::GetKantoor(qint32 kantoorID, TKantoorRec& rec)
{
    if (kantoorID == 0 || !GetDataModule()) return false;
    TTavDataSet rij(cursorsoort::Vooruit, Selecteer(QStringLiteral("TavKantoren"), QStringLiteral("ID"), kantoorID));
    if (rij.Eof()) return false;
    // Clears what the caller had in the record, but only once the row is found: on false the
    // record is unchanged.
    rec = TKantoorRec{};
    rec.ID = Getal(rij, "ID");
    rec.RvxID = Getal(rij, "RvxID");
    rec.BECONnr = Tekst(rij, "BECONnr");
    rec.Kantoornaam = Kantoornaam(rij);
    rec.Telefoon = Tekst(rij, "Telefoon");
    rec.Fax = Tekst(rij, "Fax");
    rec.Email = Tekst(rij, "Email");
    rec.EKAblobTabel = Tekst(rij, "EKAblobTabel");
    rec.BSNofFiConsulent = Tekst(rij, "BSNofFiConsulent");
    rec.HandelsRegisterNummer = Tekst(rij, "HandelsRegisterNummer");
    rec.KoepelOrganisatie = Tekst(rij, "KoepelOrganisatie");
    rec.KiParticulierenNr = Getal(rij, "KiParticulierenNr");
    rec.KiOndernemersNr = Getal(rij, "KiOndernemersNr");
    // The office row holds only the address IDs; the addresses are separate rows, fetched below
    // with data sets of their own.
    const qint64 bezoek = Getal(rij, "BezoekAdresID"), post = Getal(rij, "PostAdresID");
    rec.KiParticulierenOms = InspectieOmschrijving(rec.KiParticulierenNr);
    rec.KiOndernemersOms = InspectieOmschrijving(rec.KiOndernemersNr);
    rec.BezoekAdres = LeesAdres(bezoek);
    rec.PostAdres = LeesAdres(post);
    return true;
}

bool TDatabaseKantoorBron::GetGebruiker(qint32 gebruikerID, TGebruikerGegevensRec& rec)
{
    if (gebruikerID == 0 || !GetDataModule()) return false;
    TTavDataSet rij(cursorsoort::Vooruit, Selecteer(QStringLiteral("TavGebruikers"), QStringLiteral("ID"), gebruikerID));
    if (rij.Eof()) return false;
    // The record is not reset first, as GetKantoor does; only these six members are set, and the
    // name parts are given as stored, without deriving them from Naam.
    rec.KantoorID = Getal(rij, "KantoorID");
    rec.Naam = Tekst(rij, "Naam");
    rec.TelefoonNr = Tekst(rij, "TelefoonNr");
    rec.GebrVoorvoegsels = Tekst(rij, "GebrVoorvoegsels");
    rec.GebrTussenvoegsels = Tekst(rij, "GebrTussenvoegsels");
    rec.GebrAchternaam = Tekst(rij, "GebrAchternaam");
    return true;
}

QString TDatabaseKantoorBron::GetKantoorBECONnr(qint32 kantoorID)
{
    TKantoorRec rec;
    // Reads the complete office, addresses included, for this one number. No office and an office
    // without a number both give an empty text.
    return GetKantoor(kantoorID, rec) ? rec.BECONnr : QString();
}

QString TDatabaseKantoorBron::GetKantoornaam(qint32 kantoorID)
{
    if (kantoorID == 0 || !GetDataModule()) return {};
    TTavDataSet rij(cursorsoort::Vooruit, Selecteer(QStringLiteral("TavKantoren"), QStringLiteral("ID"), kantoorID));
    // Needs the office row only, so it skips the address and inspection queries of GetKantoor.
    return rij.Eof() ? QString() : Kantoornaam(rij);
}

void RegistreerDatabaseKantoorBron() { RegistreerKantoorBron(std::make_shared<TDatabaseKantoorBron>()); }
