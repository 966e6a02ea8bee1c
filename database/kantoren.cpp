// Offices, users and per-program user settings.
#include "database/kantoren.h"

#include "database/datamodule.h"
#include "database/rijhulp.h"
#include "database/datumwaarden.h"
#include "database/documenten.h"
#include "database/modulestaat.h"
#include "database/sqlbuilders.h"
#include "database/sqlexecutors.h"
#include "database/tavdataset.h"
#include "foundation/belastingjaar.h"
#include "foundation/errormessage.h"
#include "foundation/idstringlist.h"
#include "foundation/kantooridentiteit.h"
#include "foundation/namen.h"
#include "foundation/tavfout.h"

#include <QDateTime>

namespace {

using rijhulp::ZetStempels;
using rijhulp::SchrijfRij;

const QString kKantoren = QStringLiteral("TavKantoren");
const QString kGebruikers = QStringLiteral("TavGebruikers");
const QString kProgrammaGebruikers = QStringLiteral("TavProgrammaGebruikers");

// Takes the common base class, so it reads from a TTavDataSet as well as from a TTavAdoQuery. NULL
// becomes an empty text and anything past 255 characters is dropped.
QString Tekst(const TTavDataSetBasis& data, const QString& veld)
{
    const QVariant w = data.Waarde(veld);
    return w.isNull() ? QString() : w.toString().left(255);
}

using rijhulp::DatumTijd;
using rijhulp::Int;


QString InspectieTekst(qint32 beCode)
{
    // Code 0 means that no inspection is set; an unknown code gives the same empty text.
    if (beCode == 0)
        return {};
    TTavDataSet rij(cursorsoort::Vooruit, QStringLiteral(" SELECT Plaats, SoortInsp\r\n FROM TavInspecties") +
                                             MaakWhere(MaakIntGelijk(QStringLiteral("BeCode"), beCode)));
    if (rij.Eof())
        return {};
    return Tekst(rij, QStringLiteral("Plaats")) + QLatin1Char(' ') + Tekst(rij, QStringLiteral("SoortInsp"));
}

// A text column of the office of a client.
bool KantoorVeldVanKlant(qint32 klantID, const QString& kolom, QVariant& waarde)
{
    if (klantID == 0)
        return false;
    // The inner join yields a row only if the client exists and his KantoorID points at an
    // existing office; otherwise the result is false. The column name goes into the statement as
    // it is, so pass fixed names only. The value can still be NULL when the result is true, which
    // callers have to deal with.
    TTavDataSet rij(cursorsoort::Vooruit,
                    QStringLiteral(" SELECT TavKantoren.") + kolom + QStringLiteral("\r\n FROM ") +
                        MaakJoin(kKantoren, joinsoort::Inner, QStringLiteral("TavKlanten"),
                                 QStringLiteral("TavKlanten.KantoorID = TavKantoren.ID")) +
                        MaakWhere(MaakIntGelijk(QStringLiteral("TavKlanten.ID"), klantID)));
    if (rij.Eof())
        return false;
    waarde = rij.Waarde(kolom);
    return true;
}

}  // namespace

// ---- offices through the global data module ----

QString GetKantoorOmschrijving(qint32 kantoorID)
{
    // Answers from the list cached in the module state, so repeated calls need no query. The text
    // is the line made by KantoorRegel, number and name together, not just the name.
    TTavDataModule* dm = GetDataModule();
    if (kantoorID == 0 || !dm)
        return {};
    TTavModuleStaat& staat = ModuleStaat(*dm);
    // A count of 0 means that no office has been loaded yet. As long as the table is empty, each
    // call tries to load again.
    if (staat.AantalKantoren == 0)
        VulKantorenLijst(*dm, false);
    const int i = staat.Kantorenlijst.IndexVanID(kantoorID);
    return i < 0 ? QString() : staat.Kantorenlijst.Strings(i);
}

// Reads one column of one office. No data module, ID 0 and a failed lookup all give an empty text,
// so a caller cannot tell them from an empty column.
QString GetKantoorVeld(const QString& kolom, qint32 kantoorID)
{
    TTavDataModule* dm = GetDataModule();
    QString waarde;
    if (!dm || kantoorID == 0 || !dm->GetStrVeldOpID(kKantoren, kolom, waarde, kantoorID))
        return {};
    return waarde;
}

QString GetKantoorBECONnr(qint32 kantoorID) { return GetKantoorVeld(QStringLiteral("BECONnr"), kantoorID); }
QString GetKantoorEKAblobTabel(qint32 kantoorID) { return GetKantoorVeld(QStringLiteral("EKAblobTabel"), kantoorID); }
QString GetKantoorTenant(qint32 kantoorID) { return GetKantoorVeld(QStringLiteral("VexilorTenant"), kantoorID); }

QString GetKantoornaam(qint32 kantoorID)
{
    TTavDataModule* dm = GetDataModule();
    TTavKantoorRec rec;
    // Reads the full record because LeesKantoorRec takes the name with its accents, which the
    // plain column read of GetKantoorVeld does not do. The && binds before the ?:, so a missing
    // data module also ends in the empty text.
    return dm && GetKantoor(*dm, kantoorID, rec) ? rec.Kantoornaam : QString();
}

// ---- offices ----

bool SelectKantoor(TTavDataModule& dm, TTavAdoQuery& query, qint32 id)
{
    // The result tells whether the row exists. BergKantoor relies on it to choose between a new
    // row and a change of an existing one.
    return dm.SelecteerOpVeldIndienNodig(id, QStringLiteral("ID"), kKantoren, query);
}

bool KantoorBestaat(TTavDataModule& dm, qint32 id)
{
    TTavAdoQuery query(cursorsoort::Vooruit);
    // ID 0 is ruled out first, so no query is run for it.
    return id != 0 && SelectKantoor(dm, query, id);
}

bool GetKantoor(TTavDataModule& dm, qint32 id, TTavKantoorRec& rec)
{
    TTavAdoQuery query(cursorsoort::Vooruit);
    // When there is no such office, rec keeps what the caller had in it.
    if (!SelectKantoor(dm, query, id))
        return false;
    LeesKantoorRec(dm, query, rec);
    return true;
}

// Copies the row on which the query already stands; the caller must have selected it. The
// addresses and inspection texts need queries of their own.
void LeesKantoorRec(TTavDataModule& dm, const TTavAdoQuery& query, TTavKantoorRec& rec)
{
    // Emptied first, so that a record used again cannot keep an address of the office it held
    // before.
    rec.BezoekAdres = {};
    rec.PostAdres = {};
    rec.Nieuw = false;
    rec.ID = Int(query, QStringLiteral("ID"));
    rec.BECONnr = Tekst(query, QStringLiteral("BECONnr"));
    rec.Kantoornaam = dm.GetTekstVeldMetAccenten(query, QStringLiteral("Kantoornaam"));
    GetAdres(dm, Int(query, QStringLiteral("BezoekAdresID")), rec.BezoekAdres);
    GetAdres(dm, Int(query, QStringLiteral("PostAdresID")), rec.PostAdres);
    rec.Telefoon = Tekst(query, QStringLiteral("Telefoon"));
    rec.Fax = Tekst(query, QStringLiteral("Fax"));
    rec.Email = Tekst(query, QStringLiteral("Email"));
    rec.EKAblobTabel = Tekst(query, QStringLiteral("EKAblobTabel"));
    rec.MtvBijzUitstel = Tekst(query, QStringLiteral("MtvBijzUitstel"));
    rec.BSNofFiConsulent = Tekst(query, QStringLiteral("BSNofFiConsulent"));
    rec.BSNvoorToeslagen = Tekst(query, QStringLiteral("BSNvoorToeslagen"));
    rec.HandelsRegisterNummer = Tekst(query, QStringLiteral("HandelsRegisterNummer"));
    rec.KoepelOrganisatie = Tekst(query, QStringLiteral("KoepelOrganisatie"));
    rec.VexilorTenant = Tekst(query, QStringLiteral("VexilorTenant"));
    rec.KiParticulierenNr = Int(query, QStringLiteral("KiParticulierenNr"));
    rec.KiOndernemersNr = Int(query, QStringLiteral("KiOndernemersNr"));
    rec.RvxID = Int(query, QStringLiteral("RvxID"));
    rec.DatumInvoer = DatumTijd(query, QStringLiteral("DatumInvoer"));
    rec.DatumMutatie = DatumTijd(query, QStringLiteral("DatumMutatie"));
    // These two texts are for display; BergKantoor stores only the numbers they are looked up by.
    rec.KiParticulierenTekst = InspectieTekst(rec.KiParticulierenNr);
    rec.KiOndernemersTekst = InspectieTekst(rec.KiOndernemersNr);
}

void BergKantoor(TTavDataModule& dm, TTavKantoorRec& rec)
{
    TTavAdoQuery query(cursorsoort::Bewerkbaar);
    // Whether the row is new follows from the table, not from what the caller put in rec.Nieuw: an
    // ID that is not found leads to a new row.
    rec.Nieuw = !SelectKantoor(dm, query, rec.ID);
    BereidRijVoor(dm, rec.Nieuw, query, kKantoren);
    SchrijfRij(query, [&] {
        dm.ZetTekstWaarde(query, QStringLiteral("BECONnr"), rec.BECONnr);
        dm.ZetTekstVeldMetAccenten(query, QStringLiteral("Kantoornaam"), rec.Kantoornaam);
        // Each address is stored as its own row. Its ID is written whenever
        // the row is new or the record points at another row, so an address
        // entered for an existing office is linked and never lost.
        const struct {
            TTavAdresRec* adres;
            const char* kolom;
        } adressen[] = {{&rec.BezoekAdres, "BezoekAdresID"}, {&rec.PostAdres, "PostAdresID"}};
        for (const auto& a : adressen) {
            const QString kolom = QLatin1String(a.kolom);
            // A new office must not share address rows with another one. If its record was copied
            // from an existing office, clearing the IDs makes both addresses new rows instead of
            // changes to the rows of that office.
            if (rec.Nieuw) {
                a.adres->ID = 0;
                a.adres->Nieuw = true;
            }
            // Remembered before BergAdres, which can give the address its ID. For example, an
            // office without a postal address has voor = 0; if BergAdres returns with ID 57, then
            // 57 is written to PostAdresID. If voor, the column and the ID are all 57 already, the
            // column is left alone.
            const qint32 voor = a.adres->ID;
            BergAdres(dm, *a.adres);
            if (rec.Nieuw || voor == 0 || Int(query, kolom) != a.adres->ID)
                dm.ZetIntVeld(query, kolom, a.adres->ID);
        }
        dm.ZetTekstWaarde(query, QStringLiteral("Telefoon"), rec.Telefoon);
        dm.ZetTekstWaarde(query, QStringLiteral("Fax"), rec.Fax);
        dm.ZetTekstWaarde(query, QStringLiteral("Email"), rec.Email);
        dm.ZetTekstWaarde(query, QStringLiteral("EKAblobTabel"), rec.EKAblobTabel);
        dm.ZetTekstWaarde(query, QStringLiteral("BSNofFiConsulent"), rec.BSNofFiConsulent);
        dm.ZetTekstWaarde(query, QStringLiteral("BSNvoorToeslagen"), rec.BSNvoorToeslagen);
        dm.ZetTekstWaarde(query, QStringLiteral("HandelsRegisterNummer"), rec.HandelsRegisterNummer);
        dm.ZetTekstWaarde(query, QStringLiteral("KoepelOrganisatie"), rec.KoepelOrganisatie);
        dm.ZetTekstWaarde(query, QStringLiteral("VexilorTenant"), rec.VexilorTenant);
        dm.ZetTekstWaarde(query, QStringLiteral("MtvBijzUitstel"), rec.MtvBijzUitstel);
        dm.ZetIntVeld(query, QStringLiteral("KiParticulierenNr"), rec.KiParticulierenNr);
        dm.ZetIntVeld(query, QStringLiteral("KiOndernemersNr"), rec.KiOndernemersNr);
        dm.ZetIntVeld(query, QStringLiteral("RvxID"), rec.RvxID);
        ZetStempels(query, rec.Nieuw);
        // A saved office has no lock user any more. The column is touched only when it holds a
        // value.
        if (!query.IsNull(QStringLiteral("LockGebruikerID")))
            query.ZetNull(QStringLiteral("LockGebruikerID"));
    });
    rec.Nieuw = false;
    // Read back from the row, because a new office gets its ID while it is stored.
    // MaakStandaardKantoor returns this value.
    rec.ID = Int(query, QStringLiteral("ID"));
}

QString KantoorRegel(const QString& beconnr, const QString& kantoornaam)
{
    // Pads the number on the left to six places so that the names line up in a fixed-width list:
    // "1234" and "Oost" give "  1234  Oost". A number longer than six characters is not cut.
    return beconnr.rightJustified(6, QLatin1Char(' ')) + QStringLiteral("  ") + kantoornaam;
}

void GetKantoren(TTavDataModule& dm, TIDstringlist& lijst, bool legeEerste, const QString& conditie)
{
    lijst.Clear();
    // The blank line carries ID 0, the value used everywhere here for no office.
    if (legeEerste)
        lijst.AddID(QString(), 0);
    const QString sql = QStringLiteral(" SELECT *\r\n FROM TavKantoren") + MaakWhere(conditie);
    try {
        // The condition is checked before the statement is run, and inside the try, so that a
        // refusal is reported in the same way as a database error.
        EisVeiligeConditie(QStringLiteral("GetKantoren"), conditie);
        TTavDataSet rijen(cursorsoort::Vooruit, sql);
        for (; !rijen.Eof(); rijen.Next())
            lijst.AddID(KantoorRegel(Tekst(rijen, QStringLiteral("BECONnr")),
                                     dm.GetTekstVeldMetAccenten(rijen, QStringLiteral("Kantoornaam"))),
                        Int(rijen, QStringLiteral("ID")));
    } catch (const std::exception& e) {
        // Errors stop here and do not reach the caller. The list then holds only what was added
        // before the error, possibly nothing.
        FoutMelding(QStringLiteral("Fout in GetKantoren:\n") + QString::fromUtf8(e.what()) + QLatin1Char('\n') + sql);
    }
}

// Replaces the cached list in the module state. Call it again to bring in offices that were stored
// after the last fill.
void VulKantorenLijst(TTavDataModule& dm, bool legeEerste)
{
    TTavModuleStaat& staat = ModuleStaat(dm);
    GetKantoren(dm, staat.Kantorenlijst, legeEerste, QString());
    // The blank line is no office: with three offices and legeEerste the list has four lines, and
    // the count becomes 3.
    staat.AantalKantoren = staat.Kantorenlijst.Count() - (legeEerste ? 1 : 0);
}

TIDstringlist& GetKantorenLijst(TTavDataModule& dm)
{
    TTavModuleStaat& staat = ModuleStaat(dm);
    // Tests the number of lines and not AantalKantoren, so a list holding just the blank line
    // counts as filled. The caller gets a reference to the shared list itself; a later
    // VulKantorenLijst changes its contents under him.
    if (staat.Kantorenlijst.Count() == 0)
        VulKantorenLijst(dm, false);
    return staat.Kantorenlijst;
}

qint32 MaakStandaardKantoor(TTavDataModule& dm)
{
    TTavKantoorRec rec;
    rec.Nieuw = true;
    rec.Kantoornaam = QString::fromUtf16(kStandaardKantoornaam);
    // BergKantoor finds no row for this record and adds one, after which rec.ID holds the new ID.
    BergKantoor(dm, rec);
    return rec.ID;
}

qint32 GetHoofdkantoorID(TTavDataModule& dm)
{
    {
        // Descending order puts offices with a number before those with an empty one, and the
        // lowest ID decides between equal numbers. With ID 1 without a number and IDs 2 and 3 both
        // on "123456", the answer is 2. The inner block ends the data set before a default office
        // is written.
        TTavDataSet rij(cursorsoort::Vooruit, QStringLiteral(" SELECT ID\r\n FROM TavKantoren") +
                                                 MaakOrderBy(QStringLiteral("BECONnr DESC, ID")));
        if (!rij.Eof())
            return Int(rij, QStringLiteral("ID"));
    }
    // An empty table gets its first office here, so asking for the ID can write to the database.
    return MaakStandaardKantoor(dm);
}

bool GetKantoorBECONnrVanKlant(TTavDataModule&, qint32 klantID, QString& beconnr)
{
    QVariant w;
    if (!KantoorVeldVanKlant(klantID, QStringLiteral("BECONnr"), w))
        return false;
    // True means that the client has an office; the number itself can still be empty.
    beconnr = w.toString();
    return true;
}

bool GetRvxIDVanKlant(TTavDataModule&, qint32 klantID, qint32& rvxID)
{
    QVariant w;
    if (!KantoorVeldVanKlant(klantID, QStringLiteral("RvxID"), w))
        return false;
    // An office without this ID gives false, with rvxID set to 0. If the client has no office row,
    // the function has already returned false and rvxID is unchanged.
    rvxID = w.isNull() ? 0 : w.toInt();
    return rvxID != 0;
}

QString GetKantoorKvKnummer(TTavDataModule&, qint32 klantID)
{
    QVariant w;
    // Gives an empty text both for a client without an office and for an office without a number.
    return KantoorVeldVanKlant(klantID, QStringLiteral("HandelsRegisterNummer"), w) ? w.toString().trimmed() : QString();
}

void ZetKantoorVanGebruiker(TTavDataModule& dm, qint32 kantoorID)
{
    // A reference into the module state, so that the assignment further on changes the logged-in
    // user for the whole program.
    TTavGebruikerRec& huidige = ModuleStaat(dm).HuidigeGebruiker;
    TTavAdoQuery query(cursorsoort::Bewerkbaar);
    if (!SelectGebruiker(dm, query, huidige.ID))
        throw ETavFout(QStringLiteral("Gebruiker met ID=") + QString::number(huidige.ID) +
                       QStringLiteral("niet gevonden"));
    // Begun only after the user has been found, so the exception above leaves no transaction open.
    dm.StartTransactie();
    try {
        query.Edit();
        SchrijfRij(query, [&] { dm.ZetIntVeld(query, QStringLiteral("KantoorID"), kantoorID); });
        // Follows the write, so that a write that fails leaves the user in memory at his old
        // office.
        huidige.KantoorID = kantoorID;
        query.Close();
    } catch (...) {
        // Undoes the change for every kind of exception and passes it on; reporting it is up to
        // the caller.
        dm.RollbackTransactie();
        throw;
    }
    dm.CommitTransactie();
}

int TelAdresGebruik(TTavDataModule& dm, qint32 adresID)
{
    const QString id = QString::number(adresID);
    // Counts rows, not references: an office that uses the address both for visits and for post
    // counts once, thanks to the OR in a single condition. One person plus such an office gives 2.
    return dm.TelRecords(QStringLiteral("TavPersonen"), QStringLiteral("AdresID = ") + id) +
           dm.TelRecords(QStringLiteral("TavBedrijven"),
                         QStringLiteral("BezoekAdresID = ") + id + QStringLiteral(" OR PostAdresID = ") + id) +
           dm.TelRecords(kKantoren, QStringLiteral("BezoekAdresID = ") + id + QStringLiteral(" OR PostAdresID = ") + id);
}

// ---- users ----

bool SelectGebruiker(TTavDataModule& dm, TTavAdoQuery& query, qint64 id)
{
    return dm.SelecteerOpVeldIndienNodig(id, QStringLiteral("ID"), kGebruikers, query);
}

bool GetGebruiker(TTavDataModule& dm, qint64 id, TTavGebruikerRec& rec)
{
    TTavAdoQuery query(cursorsoort::Vooruit);
    if (!SelectGebruiker(dm, query, id))
        return false;
    LeesGebruikerRec(dm, query, rec);
    return true;
}

void LeesGebruikerRec(TTavDataModule&, const TTavAdoQuery& query, TTavGebruikerRec& rec)
{
    rec.Nieuw = false;
    rec.ID = GetIntVeld(query, QStringLiteral("ID"));
    rec.KantoorID = Int(query, QStringLiteral("KantoorID"));
    rec.Manager1ID = Int(query, QStringLiteral("Manager1ID"));
    rec.Manager2ID = Int(query, QStringLiteral("Manager2ID"));
    rec.FunctieCode = Int(query, QStringLiteral("FunctieCode"));
    rec.Gebruikersnaam = Tekst(query, QStringLiteral("Gebruikersnaam"));
    rec.Naam = Tekst(query, QStringLiteral("Naam"));
    // From here on a Naam equal to the login name means that no real name is known. The split
    // below and BergGebruiker both test for that.
    if (rec.Naam.isEmpty())
        rec.Naam = rec.Gebruikersnaam;
    rec.TelefoonNr = Tekst(query, QStringLiteral("TelefoonNr"));
    rec.Email = Tekst(query, QStringLiteral("Email"));
    rec.GebrVoorvoegsels = Tekst(query, QStringLiteral("GebrVoorvoegsels"));
    rec.GebrTussenvoegsels = Tekst(query, QStringLiteral("GebrTussenvoegsels"));
    rec.GebrAchternaam = Tekst(query, QStringLiteral("GebrAchternaam"));
    rec.FunctieOmschrijving.clear();
    // The description is looked up without regard to the Flag of the code, so a user keeps the
    // text of a function that VulFunctieLijst no longer offers.
    if (rec.FunctieCode != 0) {
        TTavDataSet code(cursorsoort::Vooruit, QStringLiteral(" SELECT Omschrijving\r\n FROM TavFunctieCode") +
                                                  MaakWhere(MaakIntGelijk(QStringLiteral("Code"), rec.FunctieCode)));
        if (!code.Eof())
            rec.FunctieOmschrijving = Tekst(code, QStringLiteral("Omschrijving"));
    }
    const QVariant bijwerken = query.Waarde(QStringLiteral("BijwerkenNodig"));
    rec.BijwerkenNodig = !bijwerken.isNull() && bijwerken.toBool();
    rec.DatumMutatie = DatumTijd(query, QStringLiteral("DatumMutatie"));
    rec.DatumInvoer = DatumTijd(query, QStringLiteral("DatumInvoer"));
    const QVariant flag = query.Waarde(QStringLiteral("Flag"));
    // Only a stored 0 means deleted; NULL does not. GebruikerActief is stricter and wants exactly
    // 1.
    rec.Verwijderd = !flag.isNull() && flag.toInt() == 0;
    // Rows with a full name but no last name get their parts from that name, cut to the lengths
    // that the user dialog allows. A Naam that is merely the login name is not split. The parts
    // exist only in the record until BergGebruiker stores it.
    if (rec.GebrAchternaam.isEmpty() && rec.Naam.compare(rec.Gebruikersnaam, Qt::CaseInsensitive) != 0) {
        QString voor, tussen, achter;
        SplitsNaam(rec.Naam, voor, tussen, 20, achter);
        rec.GebrVoorvoegsels = voor.left(80);
        rec.GebrTussenvoegsels = tussen.left(20);
        rec.GebrAchternaam = achter.left(80);
    }
}

void BergGebruiker(TTavDataModule& dm, TTavGebruikerRec& rec)
{
    // Composes the display name when there is none or when it is just the login name. Any other
    // Naam stays, even if the parts have changed; a caller who wants it to follow them clears it
    // first, as the user dialog does. Without a last name nothing is composed.
    if (!rec.GebrAchternaam.isEmpty() &&
        (rec.Naam.isEmpty() || rec.Naam.compare(rec.Gebruikersnaam, Qt::CaseInsensitive) == 0))
        rec.Naam = SamengesteldeNaam(rec.GebrVoorvoegsels, rec.GebrTussenvoegsels, rec.GebrAchternaam).left(255);
    TTavAdoQuery query(cursorsoort::Bewerkbaar);
    rec.Nieuw = !SelectGebruiker(dm, query, rec.ID);
    BereidRijVoor(dm, rec.Nieuw, query, kGebruikers);
    // Writes all these columns from the record, so fill it with GetGebruiker before changing an
    // existing user; members left at their defaults would overwrite stored values.
    SchrijfRij(query, [&] {
        dm.ZetIntVeld(query, QStringLiteral("KantoorID"), rec.KantoorID);
        dm.ZetIntVeld(query, QStringLiteral("Manager1ID"), rec.Manager1ID);
        dm.ZetIntVeld(query, QStringLiteral("Manager2ID"), rec.Manager2ID);
        dm.ZetIntVeld(query, QStringLiteral("FunctieCode"), rec.FunctieCode);
        dm.ZetTekstWaarde(query, QStringLiteral("Gebruikersnaam"), rec.Gebruikersnaam);
        dm.ZetTekstWaarde(query, QStringLiteral("Naam"), rec.Naam);
        dm.ZetTekstWaarde(query, QStringLiteral("TelefoonNr"), rec.TelefoonNr);
        dm.ZetTekstWaarde(query, QStringLiteral("Email"), rec.Email);
        dm.ZetTekstWaarde(query, QStringLiteral("GebrVoorvoegsels"), rec.GebrVoorvoegsels);
        dm.ZetTekstWaarde(query, QStringLiteral("GebrTussenvoegsels"), rec.GebrTussenvoegsels);
        dm.ZetTekstWaarde(query, QStringLiteral("GebrAchternaam"), rec.GebrAchternaam);
        dm.ZetBoolWaarde(query, QStringLiteral("BijwerkenNodig"), rec.BijwerkenNodig);
        // The reverse of reading: Verwijderd becomes 0, otherwise 1. A row whose Flag was NULL
        // therefore holds 1 after it has been saved.
        dm.ZetIntWaarde(query, QStringLiteral("Flag"), rec.Verwijderd ? 0 : 1);
        ZetStempels(query, rec.Nieuw);
    });
    rec.Nieuw = false;
    rec.ID = GetIntVeld(query, QStringLiteral("ID"));
}

bool GebruikerActief(TTavDataModule& dm, qint64 id)
{
    qint64 flag = 0;
    // A user who cannot be found is not active, and neither is one whose Flag is anything but 1.
    return id != 0 && dm.GetVeldOpID(kGebruikers, QStringLiteral("Flag"), flag, id) && flag == 1;
}

qint64 SelectGebruikerOpNaam(TTavDataModule&, TTavAdoQuery& query, const QString& gebruikersnaam)
{
    query.Close();
    // If several rows have the same login name, the one with the lowest ID is used. The query
    // stays open on that row, so the caller can read the record from it; 0 means no match.
    query.OpenSQL(QStringLiteral(" SELECT *\r\n FROM TavGebruikers") +
                  MaakWhere(MaakStrGelijk(QStringLiteral("Gebruikersnaam"), gebruikersnaam, true)) +
                  MaakOrderBy(QStringLiteral("ID")));
    return query.Eof() ? 0 : GetIntVeld(query, QStringLiteral("ID"));
}

qint64 ZoekGebruikerOpNaam(TTavDataModule& dm, const QString& gebruikersnaam)
{
    // An empty login name is never looked up, so a row with a blank name cannot be taken for the
    // user.
    if (gebruikersnaam.isEmpty())
        return 0;
    TTavAdoQuery query(cursorsoort::Vooruit);
    return SelectGebruikerOpNaam(dm, query, gebruikersnaam);
}

void ZetBijwerkenNodig(TTavDataModule&, qint64 gebruikerID, bool waarde)
{
    // Updates this one column by ID. A record read earlier keeps its old value, and BergGebruiker
    // would write that back, so read the user again before saving him.
    if (gebruikerID != 0)
        UpdateTabelBoolOpID(kGebruikers, QStringLiteral("BijwerkenNodig"), waarde, gebruikerID);
}

void VulFunctieLijst(TTavDataModule&, TIDstringlist& lijst)
{
    lijst.Clear();
    // Code 0 is how a user row says that it has no function, so this line can be selected for such
    // a user.
    lijst.AddID(QStringLiteral("(geen functie)"), 0);
    TTavDataSet rijen(cursorsoort::Vooruit, QStringLiteral(" SELECT Code, Omschrijving\r\n FROM TavFunctieCode") +
                                               MaakWhere(MaakIntGelijk(QStringLiteral("Flag"), 1)) +
                                               MaakOrderBy(QStringLiteral("Code")));
    for (; !rijen.Eof(); rijen.Next())
        lijst.AddID(Tekst(rijen, QStringLiteral("Omschrijving")), Int(rijen, QStringLiteral("Code")));
}

int GetEersteJaar(TTavDataModule& dm)
{
    TTavModuleStaat& staat = ModuleStaat(dm);
    // The cache value 0 means not determined yet, so the query runs once per module state.
    if (staat.EersteJaarCache == 0) {
        TTavDataSet rij(cursorsoort::Vooruit, QStringLiteral(" SELECT MIN(Jaar) AS EersteJaar\r\n FROM TavUitSchatVelden"));
        // MIN over an empty table still returns one row, holding NULL, so Eof alone does not show
        // that there are no years. A year of 0 falls back to the program year, and that answer is
        // cached too.
        const int jaar = rij.Eof() ? 0 : Int(rij, QStringLiteral("EersteJaar"));
        staat.EersteJaarCache = jaar != 0 ? jaar : Belastingjaar().ProgrammaJaar;
    }
    return staat.EersteJaarCache;
}

// ---- program users ----

bool SelectProgrammaGebruiker(TTavDataModule&, TTavAdoQuery& query, qint32 gebruikerID, const QString& programma)
{
    query.ZetSleutelVelden({QStringLiteral("GebruikerID"), QStringLiteral("Programma")});
    // Keeps the open row when it is already the wanted one. The order of the tests matters: the
    // field Programma is looked for first, because the query may still be open on a different
    // table, and values are read only when there is a row.
    if (query.Active() && !query.Eof() && query.HeeftVeld(QStringLiteral("Programma")) &&
        GetIntVeld(query, QStringLiteral("GebruikerID")) == gebruikerID &&
        query.Waarde(QStringLiteral("Programma")).toString() == programma)
        return true;
    query.Close();
    query.ZetTabel(kProgrammaGebruikers);
    query.OpenSQL(QStringLiteral(" SELECT *\r\n FROM TavProgrammaGebruikers") +
                  MaakWhere(MaakAndConditie({MaakIntGelijk(QStringLiteral("GebruikerID"), gebruikerID),
                                             MaakStrGelijk(QStringLiteral("Programma"), programma, true)})));
    return !query.Eof();
}

void LeesProgrammaGebruikerRec(TTavDataModule&, const TTavAdoQuery& query, TTavProgrammaGebruikerRec& rec,
                               QByteArray* stream)
{
    rec.GebruikerID = Int(query, QStringLiteral("GebruikerID"));
    rec.Programma = Tekst(query, QStringLiteral("Programma"));
    rec.OpslagTabel = Tekst(query, QStringLiteral("OpslagTabel"));
    // The settings are fetched only if the caller passes a buffer; nullptr skips them.
    if (stream)
        *stream = query.Waarde(QStringLiteral("Instellingen")).toByteArray();
}

void BergProgrammaGebruiker(TTavDataModule& dm, TTavProgrammaGebruikerRec& rec, const QByteArray* stream)
{
    // User and program together are the key of the row, so neither may be missing. The settings
    // must be given too, but an empty QByteArray is accepted and stores empty settings.
    if (rec.GebruikerID == 0)
        throw ETavFout(QStringLiteral("BergProgrammaGebruiker: gebruikerId = 0"));
    if (rec.Programma.isEmpty())
        throw ETavFout(QStringLiteral("BergProgrammaGebruiker: Programma niet opgegeven"));
    if (!stream)
        throw ETavFout(QStringLiteral("BergProgrammaGebruiker: TheStream = NIL"));
    TTavAdoQuery query(cursorsoort::Bewerkbaar);
    rec.Nieuw = !SelectProgrammaGebruiker(dm, query, rec.GebruikerID, rec.Programma);
    BereidRijVoor(dm, rec.Nieuw, query, kProgrammaGebruikers);
    query.ZetSleutelVelden({QStringLiteral("GebruikerID"), QStringLiteral("Programma")});
    SchrijfRij(query, [&] {
        // The key columns are written only for a new row; an existing row was found by these same
        // values.
        if (rec.Nieuw) {
            dm.ZetIntVeld(query, QStringLiteral("GebruikerID"), rec.GebruikerID);
            query.ZetVeld(QStringLiteral("Programma"), rec.Programma);
        }
        dm.ZetTekstWaarde(query, QStringLiteral("OpslagTabel"), rec.OpslagTabel);
        // Replaces the stored settings as a whole; nothing is merged with what was there.
        query.ZetVeld(QStringLiteral("Instellingen"), *stream);
    });
    rec.Nieuw = false;
}
