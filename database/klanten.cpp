// Client, person, company, sub-company and address rows.
#include "database/klanten.h"

#include "database/datamodule.h"
#include "database/rijhulp.h"
#include "database/modulestaat.h"
#include "database/datumwaarden.h"
#include "database/documenten.h"
#include "database/sqlbuilders.h"
#include "database/sqlexecutors.h"
#include "database/tavdataset.h"
#include "foundation/adressen.h"
#include "foundation/tavfout.h"
#include "foundation/sofinummer.h"
#include "foundation/tekstfuncties.h"

#include <QDateTime>
#include <QUuid>

namespace {

using rijhulp::ZetStempels;
using rijhulp::SchrijfRij;
using rijhulp::InTransactie;

// These names are passed to the select, prepare and update helpers, so the read and write of one
// record type address the same table. Some SQL text and column prefixes below spell the same names
// out in full; renaming a table means changing both.
const QString kKlanten = QStringLiteral("TavKlanten");
const QString kPersonen = QStringLiteral("TavPersonen");
const QString kBedrijven = QStringLiteral("TavBedrijven");
const QString kSubBedrijven = QStringLiteral("TavSubBedrijven");
const QString kAdressen = QStringLiteral("TavAdressen");

// A NULL column and an empty one both come back as an empty string. The later isEmpty() tests on
// identifiers therefore cover rows where the column was never filled as well as rows where it is
// blank.
QString Tekst(const TTavDataSetBasis& data, const QString& veld)
{
    const QVariant w = data.Waarde(veld);
    return w.isNull() ? QString() : w.toString();
}

using rijhulp::DatumTijd;
using rijhulp::Int;


}  // namespace

// ---- record helpers ----

QString MaakVolledigeNaam(const TavPersonenRec& rec)
{
    // Joins the parts with single blanks and skips those that are blank after trimming, so a
    // missing part leaves no double space. With Titel "dr.", no Voorvoegsels, Tussenvoegsels " van
    // " and Achternaam "Test" the result is "dr. van Test". Voornaam is not used.
    QString naam;
    for (const QString* deel : {&rec.Titel, &rec.Voorvoegsels, &rec.Tussenvoegsels, &rec.Achternaam, &rec.Achtervoegsels}) {
        const QString t = deel->trimmed();
        if (!t.isEmpty())
            naam += t + QLatin1Char(' ');
    }
    return naam.trimmed();
}

// Moves the number of a PO box or freepost address out of the street text into Huisnr2. "Postbus
// 123" with both number fields empty becomes StraatPostbus "Postbus" and Huisnr2 "123". Other
// addresses are left as they are. A second call changes nothing, because Huisnr2 is filled by
// then.
void CorrigeerPostbusAdres(TTavAdresRec& rec)
{
    const QString klein = rec.StraatPostbus.toLower();
    if (!(klein.contains(QStringLiteral("postbus")) || klein.contains(QStringLiteral("antwoordn"))))
        return;
    // A number that was already entered separately wins; digits in the street text are then left
    // where they are.
    if (!rec.Huisnr.isEmpty() || !rec.Huisnr2.isEmpty())
        return;
    const QString cijfers = AlleenCijfers(rec.StraatPostbus);
    if (cijfers.isEmpty())
        return;
    // The digits are collected from the whole text, so they are found again only when they stand
    // together. "Postbus 12 34" yields "1234", which does not occur in the text, and the address
    // stays unchanged.
    const qsizetype pos = rec.StraatPostbus.indexOf(cijfers);
    if (pos < 0)
        return;
    rec.StraatPostbus.remove(pos, cijfers.size());
    rec.StraatPostbus = rec.StraatPostbus.trimmed();
    rec.Huisnr2 = cijfers;
}

// The result is in upper case with braces around it, the form in which the identifiers of clients
// and sub-companies are stored. A failed creation throws, and guid then keeps its old value.
void MaakGUID(QString& guid)
{
    const QUuid id = QUuid::createUuid();
    if (id.isNull())
        throw ETavFout(QStringLiteral("strGUID aanmaken mislukt"));
    guid = id.toString(QUuid::WithBraces).toUpper();
}

// ---- clients ----

bool SelectKlant(TTavDataModule& dm, TTavAdoQuery& query, qint32 klantID)
{
    return dm.SelecteerOpVeldIndienNodig(klantID, QStringLiteral("ID"), kKlanten, query);
}

// Without ookInactief a client counts as existing only when Flag is exactly 1, so a row that
// BergKlant stored with Flag 0 is reported as absent. ID 0 means no client and is answered without
// a query.
bool KlantBestaat(TTavDataModule& dm, qint32 klantID, bool ookInactief)
{
    if (klantID == 0)
        return false;
    TTavAdoQuery query(cursorsoort::Vooruit);
    if (!SelectKlant(dm, query, klantID))
        return false;
    return ookInactief || GetIntVeld(query, QStringLiteral("Flag")) == 1;
}

// Reading can also write: a client without a KlantGUID gets one here, and it is stored at once.
// Callers that only want to look something up, such as ZoekActieveKlant, can therefore change
// TavKlanten too.
void LeesKlantRec(TTavDataModule&, const TTavAdoQuery& query, TavKlantenRec& rec)
{
    rec.ID = Int(query, QStringLiteral("ID"));
    rec.KantoorID = Int(query, QStringLiteral("KantoorID"));
    rec.Inspectiecode = Int(query, QStringLiteral("Inspectiecode"));
    rec.DatumKlantTot = GetDatumVeldOfWaarde(query, QStringLiteral("DatumKlantTot"));
    rec.DatumKlantSinds = GetDatumVeldOfWaarde(query, QStringLiteral("DatumKlantSinds"));
    rec.VolMachtOntvangen = GetDatumVeldOfWaarde(query, QStringLiteral("VolMachtOntvangen"));
    rec.Klantnummer = Tekst(query, QStringLiteral("Klantnummer"));
    rec.TypeKlant = Tekst(query, QStringLiteral("TypeKlant"));
    rec.TeamDossierNr = Tekst(query, QStringLiteral("TeamDossierNr"));
    rec.KlantGUID = Tekst(query, QStringLiteral("KlantGUID"));
    rec.Flag = Int(query, QStringLiteral("Flag"));
    rec.NieuweKlant = false;
    // The new identifier must reach the table before the record is handed out. Otherwise the next
    // read would create a different one for the same client. The query is const here, so the value
    // goes in through a separate update on the ID.
    if (rec.KlantGUID.isEmpty()) {
        MaakGUID(rec.KlantGUID);
        UpdateTabelStrOpID(kKlanten, QStringLiteral("KlantGUID"), rec.KlantGUID, rec.ID);
    }
}

// Returns false when the row is not there and leaves rec untouched, so a caller that reuses a
// record must clear it first, as OpenPersoon and OpenBedrijf do.
bool GetKlant(TTavDataModule& dm, qint32 klantID, TavKlantenRec& rec)
{
    TTavAdoQuery query(cursorsoort::Vooruit);
    if (!SelectKlant(dm, query, klantID))
        return false;
    LeesKlantRec(dm, query, rec);
    return true;
}

// Inserts or updates one client, depending on whether a row with rec.ID is found. On return rec
// holds the ID of the stored row, and NieuweKlant is false.
void BergKlant(TTavDataModule& dm, TavKlantenRec& rec)
{
    TTavAdoQuery query(cursorsoort::Bewerkbaar);
    // The table decides whether the row is new; whatever the caller put in NieuweKlant is
    // overwritten. SavePersoon compares that flag with NieuwPersoon, so it has to do so before it
    // gets here.
    rec.NieuweKlant = !SelectKlant(dm, query, rec.ID);
    BereidRijVoor(dm, rec.NieuweKlant, query, kKlanten);
    SchrijfRij(query, [&] {
        dm.ZetIntVeld(query, QStringLiteral("KantoorID"), rec.KantoorID);
        dm.ZetIntVeld(query, QStringLiteral("Inspectiecode"), rec.Inspectiecode);
        dm.ZetDatumVeldUitTekst(query, QStringLiteral("DatumKlantTot"), rec.DatumKlantTot);
        dm.ZetDatumVeldUitTekst(query, QStringLiteral("DatumKlantSinds"), rec.DatumKlantSinds);
        dm.ZetDatumVeldUitTekst(query, QStringLiteral("VolMachtOntvangen"), rec.VolMachtOntvangen);
        dm.ZetTekstWaarde(query, QStringLiteral("Klantnummer"), rec.Klantnummer);
        dm.ZetTekstWaarde(query, QStringLiteral("TypeKlant"), rec.TypeKlant);
        dm.ZetTekstWaarde(query, QStringLiteral("TeamDossierNr"), rec.TeamDossierNr);
        // Flag follows from TypeKlant alone: "*" stores 0, anything else stores 1. rec.Flag is not
        // consulted, so changing only that field has no effect on the row.
        if (rec.TypeKlant == QStringLiteral("*")) {
            dm.ZetIntWaarde(query, QStringLiteral("Flag"), 0);
        } else {
            // An active client gets an identifier when it has none yet. For type "*" no identifier
            // is created, and KlantGUID is stored as it stands in the record.
            dm.ZetIntWaarde(query, QStringLiteral("Flag"), 1);
            if (rec.KlantGUID.isEmpty())
                MaakGUID(rec.KlantGUID);
        }
        dm.ZetTekstWaarde(query, QStringLiteral("KlantGUID"), rec.KlantGUID);
        // Storing ends the storing user's own claim; a claim of another
        // user stays, so that he keeps the client he has open.
        if (!query.IsNull(QStringLiteral("LockGebruikerID")) &&
            GetIntVeld(query, QStringLiteral("LockGebruikerID")) == ModuleStaat(dm).HuidigeGebruiker.ID)
            query.ZetNull(QStringLiteral("LockGebruikerID"));
    });
    // The ID is taken from the row after it was written, because for a new client it is not known
    // before that. SavePersoon and SaveBedrijf need it to link their own row to the client.
    rec.ID = Int(query, QStringLiteral("ID"));
    rec.NieuweKlant = false;
}

qint32 BergKlantID(TTavDataModule& dm, TavKlantenRec& rec)
{
    BergKlant(dm, rec);
    return rec.ID;
}

// Changes only Flag, in the current row of the query that is passed in. The caller must have
// prepared that query for the right client; one that is not active is first opened with its own
// SQL text.
void ZetFlag(TTavDataModule&, TTavAdoQuery& query, qint32 waarde)
{
    if (!query.Active())
        query.OpenSQL(query.SQL());
    query.Edit();
    SchrijfRij(query, [&] { query.ZetVeld(QStringLiteral("Flag"), waarde); });
}

// Returns the ID of the first client whose prefixes, infix and surname match, or 0. Only one
// client is returned even if several people share the name, so the caller cannot tell from the
// result that there were more.
qint32 ZoekKlantOpNaam(TTavDataModule& dm, const QString& voorvoegsels, const QString& tussenvoegsels,
                       const QString& achternaam, bool ookInactief)
{
    if (achternaam.isEmpty())
        return 0;
    // The name parts are trimmed and stripped of accents before the comparison, so "Né" is looked
    // up as "Ne". The first condition is the link between the two tables and has to stay in the
    // list, since the join takes its condition from it.
    QStringList condities{QStringLiteral("TavPersonen.KlantID = TavKlanten.ID"),
                          MaakStrGelijk(QStringLiteral("TavPersonen.Voorvoegsels"), VerwijderAccenten(voorvoegsels.trimmed()), true),
                          MaakStrGelijk(QStringLiteral("TavPersonen.Tussenvoegsels"), VerwijderAccenten(tussenvoegsels.trimmed()), true),
                          MaakStrGelijk(QStringLiteral("TavPersonen.Achternaam"), VerwijderAccenten(achternaam.trimmed()), true)};
    if (!ookInactief)
        condities << MaakIntGelijk(QStringLiteral("TavKlanten.Flag"), 1);
    QString sql = QStringLiteral(" SELECT TavKlanten.ID, TavKlanten.Flag\r\n FROM ") +
                  MaakJoin(kKlanten, joinsoort::Inner, kPersonen, MaakAndConditie(condities));
    // Only the first row is used, so the order makes the choice. With inactive clients included,
    // the higher Flag comes first: given client 4 with Flag 0 and client 9 with Flag 1, the answer
    // is 9. Among equal flags the lowest ID wins.
    sql += ookInactief ? MaakOrderBy(QStringLiteral("TavKlanten.Flag DESC, TavKlanten.ID"))
                       : MaakOrderBy(QStringLiteral("TavKlanten.ID"));
    TTavDataSet data(cursorsoort::Vooruit, sql);
    if (data.Eof())
        return 0;
    const qint32 id = Int(data, QStringLiteral("ID"));
    return PersoonBestaat(dm, id) ? id : 0;
}

namespace {

// The lowest active client without an end date among the rows of tabel with
// that number; otherwise the highest active client with one; otherwise 0.
qint32 ZoekActieveKlant(TTavDataModule& dm, const QString& tabel, const QString& veld, const QString& nummer)
{
    // An empty number stands for "unknown" and may not match the rows in which the number is blank
    // as well.
    if (nummer.isEmpty())
        return 0;
    TTavDataSet rijen(cursorsoort::Statisch, QStringLiteral(" SELECT KlantID\r\n FROM ") + tabel +
                                                 MaakWhere(MaakStrGelijk(veld, nummer, true)) +
                                                 MaakOrderBy(QStringLiteral("KlantID")));
    // Rows come in ascending KlantID, and each active one replaces the candidate until one without
    // an end date stops the loop. With 3 inactive, 5 ended, 8 open and 9 open, the candidate goes
    // from 5 to 8 and the loop ends. With only 5 and 7, both ended, the result is 7.
    qint32 kandidaat = 0;
    for (; !rijen.Eof(); rijen.Next()) {
        TavKlantenRec klant;
        // The number table does not say whether a client is active, so the client row is fetched
        // for each hit. A number row whose client no longer exists is skipped in the same way as
        // an inactive client.
        if (!GetKlant(dm, Int(rijen, QStringLiteral("KlantID")), klant) || klant.Flag != 1)
            continue;
        kandidaat = klant.ID;
        if (klant.DatumKlantTot.isEmpty())
            break;
    }
    return kandidaat;
}

}  // namespace

// Used by SavePersoon to refuse a second person with the same number. An ended client still counts
// as a hit here as long as its Flag is 1.
qint32 ZoekActievePersoon(TTavDataModule& dm, const QString& soFiNummer)
{
    return ZoekActieveKlant(dm, kPersonen, QStringLiteral("SoFiNummer"), soFiNummer);
}

qint32 ZoekActiefBedrijf(TTavDataModule& dm, const QString& fiNummer)
{
    return ZoekActieveKlant(dm, kBedrijven, QStringLiteral("FiNummer"), fiNummer);
}

// ---- persons ----

bool SelectPersoon(TTavDataModule& dm, TTavAdoQuery& query, qint32 klantID)
{
    // A person row is identified by the client it belongs to and not by an ID of its own. The key
    // column is set before the select, so that a later write through this query addresses the row
    // by KlantID.
    query.ZetSleutelVelden({QStringLiteral("KlantID")});
    return dm.SelecteerOpVeldIndienNodig(klantID, QStringLiteral("KlantID"), kPersonen, query);
}

bool PersoonBestaat(TTavDataModule& dm, qint32 klantID)
{
    TTavAdoQuery query(cursorsoort::Vooruit);
    return SelectPersoon(dm, query, klantID);
}

// Voorvoegsels, Tussenvoegsels and Achternaam are read through the accent-aware function of the
// data module and written by BergPersoon through its counterpart. Keep the two in step: a name
// column moved to the plain functions on one side only would no longer read back as it was stored.
void LeesPersoonRec(TTavDataModule& dm, const TTavAdoQuery& query, TavPersonenRec& rec)
{
    rec.KlantID = Int(query, QStringLiteral("KlantID"));
    rec.AdresID = Int(query, QStringLiteral("AdresID"));
    rec.PartnerID = Int(query, QStringLiteral("PartnerID"));
    rec.Titel = Tekst(query, QStringLiteral("Titel"));
    rec.Voornaam = Tekst(query, QStringLiteral("Voornaam"));
    rec.Voorvoegsels = dm.GetTekstVeldMetAccenten(query, QStringLiteral("Voorvoegsels"));
    rec.Tussenvoegsels = dm.GetTekstVeldMetAccenten(query, QStringLiteral("Tussenvoegsels"));
    rec.Achternaam = dm.GetTekstVeldMetAccenten(query, QStringLiteral("Achternaam"));
    rec.Achtervoegsels = Tekst(query, QStringLiteral("Achtervoegsels"));
    rec.Functie = Tekst(query, QStringLiteral("Functie"));
    rec.Afdeling = Tekst(query, QStringLiteral("Afdeling"));
    rec.Telefoon = Tekst(query, QStringLiteral("Telefoon"));
    rec.TelefoonWerk = Tekst(query, QStringLiteral("TelefoonWerk"));
    rec.TelefoonMobiel = Tekst(query, QStringLiteral("TelefoonMobiel"));
    rec.Fax = Tekst(query, QStringLiteral("Fax"));
    rec.Email = Tekst(query, QStringLiteral("Email"));
    rec.GeboorteDatum = GetDatumVeldOfWaarde(query, QStringLiteral("GeboorteDatum"));
    rec.DatumOverlijden = GetDatumVeldOfWaarde(query, QStringLiteral("DatumOverlijden"));
    rec.SoFiNummer = Tekst(query, QStringLiteral("SoFiNummer"));
    rec.Geslacht = Tekst(query, QStringLiteral("Geslacht"));
    rec.DatumInvoer = DatumTijd(query, QStringLiteral("DatumInvoer"));
    rec.DatumMutatie = DatumTijd(query, QStringLiteral("DatumMutatie"));
    rec.NieuwPersoon = false;
}

bool GetPersoon(TTavDataModule& dm, qint32 klantID, TavPersonenRec& rec)
{
    TTavAdoQuery query(cursorsoort::Vooruit);
    if (!SelectPersoon(dm, query, klantID))
        return false;
    LeesPersoonRec(dm, query, rec);
    return true;
}

// Inserts or updates the person row that belongs to rec.KlantID. The client row must be stored
// first when it is new, because KlantID is the key here and is not handed out by this table.
void BergPersoon(TTavDataModule& dm, TavPersonenRec& rec)
{
    // A number of nine characters ending in X is kept as typed; any other is
    // reduced to its digits, padded to nine.
    const bool metX = rec.SoFiNummer.size() == 9 && rec.SoFiNummer.at(8).toUpper() == QLatin1Char('X');
    // The normalised number is put back in rec, so after storing the caller sees what the table
    // holds. The test on X accepts both cases, and its length check comes first so that position 8
    // exists.
    if (!metX)
        rec.SoFiNummer = NormaliseerBSN(rec.SoFiNummer);
    TTavAdoQuery query(cursorsoort::Bewerkbaar);
    // As with clients, the table decides between insert and update. The outcome is also passed on
    // to ZetStempels, so it may be reset to false only after the row has been written.
    rec.NieuwPersoon = !SelectPersoon(dm, query, rec.KlantID);
    BereidRijVoor(dm, rec.NieuwPersoon, query, kPersonen);
    SchrijfRij(query, [&] {
        dm.ZetIntVeld(query, QStringLiteral("KlantID"), rec.KlantID);
        dm.ZetIntVeld(query, QStringLiteral("PartnerID"), rec.PartnerID);
        dm.ZetIntVeld(query, QStringLiteral("AdresID"), rec.AdresID);
        dm.ZetTekstWaarde(query, QStringLiteral("Titel"), rec.Titel);
        dm.ZetTekstWaarde(query, QStringLiteral("Voornaam"), rec.Voornaam);
        dm.ZetTekstVeldMetAccenten(query, QStringLiteral("Voorvoegsels"), rec.Voorvoegsels);
        dm.ZetTekstVeldMetAccenten(query, QStringLiteral("Tussenvoegsels"), rec.Tussenvoegsels);
        dm.ZetTekstVeldMetAccenten(query, QStringLiteral("Achternaam"), rec.Achternaam);
        dm.ZetTekstWaarde(query, QStringLiteral("Achtervoegsels"), rec.Achtervoegsels);
        dm.ZetTekstWaarde(query, QStringLiteral("Functie"), rec.Functie);
        dm.ZetTekstWaarde(query, QStringLiteral("Afdeling"), rec.Afdeling);
        dm.ZetTekstWaarde(query, QStringLiteral("Telefoon"), rec.Telefoon);
        dm.ZetTekstWaarde(query, QStringLiteral("TelefoonWerk"), rec.TelefoonWerk);
        dm.ZetTekstWaarde(query, QStringLiteral("TelefoonMobiel"), rec.TelefoonMobiel);
        dm.ZetTekstWaarde(query, QStringLiteral("Fax"), rec.Fax);
        dm.ZetDatumVeldUitTekst(query, QStringLiteral("GeboorteDatum"), rec.GeboorteDatum);
        dm.ZetDatumVeldUitTekst(query, QStringLiteral("DatumOverlijden"), rec.DatumOverlijden);
        dm.ZetTekstWaarde(query, QStringLiteral("Email"), rec.Email);
        dm.ZetTekstWaarde(query, QStringLiteral("SoFiNummer"), rec.SoFiNummer);
        dm.ZetTekstWaarde(query, QStringLiteral("Geslacht"), rec.Geslacht);
        ZetStempels(query, rec.NieuwPersoon);
    });
    rec.NieuwPersoon = false;
}

// Loads client, person and address together. The three records are emptied first, so nothing of a
// previously opened person remains in them, not even when an exception follows.
void OpenPersoon(TTavDataModule& dm, qint32 klantID, TavKlantenRec& klant, TavPersonenRec& persoon, TTavAdresRec& adres)
{
    klant = {};
    persoon = {};
    adres = {};
    if (!GetKlant(dm, klantID, klant))
        throw ETavFout(QStringLiteral("OpenPersoon: Klant met ID=") + QString::number(klantID) +
                       QStringLiteral(" niet gevonden"));
    if (!GetPersoon(dm, klantID, persoon))
        throw ETavFout(QStringLiteral("OpenPersoon: Persoon met ID=") + QString::number(klantID) +
                       QStringLiteral(" niet gevonden"));
    // The result is ignored on purpose of the flow: a person without an address is valid, and
    // adres then simply stays empty. A missing client or person row, by contrast, throws.
    GetAdres(dm, persoon.AdresID, adres);
}

// Stores client, address and person as one unit. The checks come before the transaction, so a
// refused save has not written any of the three rows.
void SavePersoon(TTavDataModule& dm, TavKlantenRec& klant, TavPersonenRec& persoon, TTavAdresRec& adres)
{
    if (klant.ID != persoon.KlantID)
        throw ETavFout(QStringLiteral("SavePersoon: TavKlantenRec.ID <> TavPersonenRec.KlantID"));
    if (klant.NieuweKlant != persoon.NieuwPersoon)
        throw ETavFout(QStringLiteral("SavePersoon: TavKlantenRec.NieuweKlant <> TavPersonenRec.NieuwPersoon"));
    // The check on a duplicate number applies to new persons only. An existing person would find
    // himself and could never be saved again. Without a number there is nothing to compare.
    if (persoon.NieuwPersoon && !persoon.SoFiNummer.isEmpty() && ZoekActievePersoon(dm, persoon.SoFiNummer) != 0)
        throw ETavFout(QStringLiteral("SavePersoon: Een persoon met sofinummer ") + persoon.SoFiNummer +
                       QStringLiteral(" is al aanwezig in de database."));
    InTransactie(dm, [&] {
        // The order matters. Storing the client yields the KlantID and storing the address yields
        // the AdresID; the person row contains both and therefore comes last.
        persoon.KlantID = BergKlantID(dm, klant);
        persoon.AdresID = BergAdresID(dm, adres);
        BergPersoon(dm, persoon);
    });
}

// adresID is both input and output: on return it holds the address the person is linked to.
// Passing 0, or an ID that does not exist, gives the person a new, empty address. An unknown
// person throws in OpenPersoon.
qint32 KoppelAdresAanPersoon(TTavDataModule& dm, qint32 klantID, qint32& adresID)
{
    TavKlantenRec klant;
    TavPersonenRec persoon;
    TTavAdresRec adres;
    OpenPersoon(dm, klantID, klant, persoon, adres);
    // Already linked, so nothing is written and the date stamps stay as they were. For 0 this
    // shortcut is skipped, because 0 asks for a new address even when the person has none.
    if (adresID != 0 && persoon.AdresID == adresID)
        return adresID;
    adres = {};
    // An address that is found keeps its ID, so SavePersoon updates that same row and the person
    // shares it; no copy is made. When it is not found, the record is emptied again before it is
    // marked as new.
    if (adresID == 0 || !GetAdres(dm, adresID, adres)) {
        adres = {};
        adres.Nieuw = true;
    }
    SavePersoon(dm, klant, persoon, adres);
    adresID = persoon.AdresID;
    return adresID;
}

namespace {

// Handles one direction of the link and then releases the former partner, who would otherwise keep
// pointing to this person. It does nothing for client 0, for a missing person or when the link is
// already right.
void KoppelPartner(TTavDataModule& dm, qint32 klantID, qint32 nieuwePartner)
{
    TavPersonenRec persoon;
    if (klantID == 0 || !GetPersoon(dm, klantID, persoon) || persoon.PartnerID == nieuwePartner)
        return;
    const qint32 oudePartner = persoon.PartnerID;
    persoon.PartnerID = nieuwePartner;
    BergPersoon(dm, persoon);
    // This has to follow the change of the person's own row and needs the old partner, which is
    // why that was kept aside. Without an old partner the ID is 0 and the call returns at once.
    OntkoppelPartner(dm, oudePartner, klantID);
}

}  // namespace

void Koppelpartners(TTavDataModule& dm, qint32 klantA, qint32 klantB)
{
    if (klantA == klantB)
        throw ETavFout(QStringLiteral("Koppelpartners: kan niet zichzelf als partner hebben"));
    // Both directions are needed, since each person row holds its own PartnerID. Suppose 1 was
    // linked to 3 and 2 to 4, and 1 and 2 are now coupled. The first call sets 1 to 2 and clears
    // 3; the second sets 2 to 1 and clears 4.
    KoppelPartner(dm, klantA, klantB);
    KoppelPartner(dm, klantB, klantA);
}

// Clears the link only if it still points to partnerID. If the former partner has meanwhile been
// linked to someone else, that newer link is left alone. Only the row of klantID changes, not that
// of the partner.
void OntkoppelPartner(TTavDataModule& dm, qint32 klantID, qint32 partnerID)
{
    TavPersonenRec persoon;
    if (klantID == 0 || !GetPersoon(dm, klantID, persoon) || persoon.PartnerID != partnerID)
        return;
    persoon.PartnerID = 0;
    BergPersoon(dm, persoon);
}

// ---- companies ----

bool SelectBedrijf(TTavDataModule& dm, TTavAdoQuery& query, qint32 klantID)
{
    query.ZetSleutelVelden({QStringLiteral("KlantID")});
    return dm.SelecteerOpVeldIndienNodig(klantID, QStringLiteral("KlantID"), kBedrijven, query);
}

// HeeftPostAdres is not a column and is not set here. A caller that reads with GetBedrijf and goes
// on to SaveBedrijf must set it itself, or the company loses its link to the postal address;
// OpenBedrijf does this.
void LeesBedrijfRec(TTavDataModule& dm, const TTavAdoQuery& query, TavBedrijvenRec& rec)
{
    // Turns a yes/no column into 1 or 0, with NULL read as 0. BergBedrijf converts back by
    // comparing with 1.
    const auto ja = [&](const char* veld) {
        const QVariant w = query.Waarde(QLatin1String(veld));
        return !w.isNull() && w.toBool() ? 1 : 0;
    };
    rec.KlantID = Int(query, QStringLiteral("KlantID"));
    rec.BezoekAdresID = Int(query, QStringLiteral("BezoekAdresID"));
    rec.PostAdresID = Int(query, QStringLiteral("PostAdresID"));
    rec.ContactPersoonID = Int(query, QStringLiteral("ContactPersoonID"));
    rec.Bedrijfsnaam = dm.GetTekstVeldMetAccenten(query, QStringLiteral("Bedrijfsnaam"));
    rec.Telefoon = Tekst(query, QStringLiteral("Telefoon"));
    rec.Fax = Tekst(query, QStringLiteral("Fax"));
    rec.Website = Tekst(query, QStringLiteral("Website"));
    rec.Email = Tekst(query, QStringLiteral("Email"));
    rec.FiNummer = Tekst(query, QStringLiteral("FiNummer"));
    rec.KvKNummer = Tekst(query, QStringLiteral("KvKNummer"));
    rec.Vennootschap = ja("Vennootschap");
    rec.BetaaltVPB = ja("BetaaltVPB");
    rec.BetaaltBTW = ja("BetaaltBTW");
    rec.BetaaltLB = ja("BetaaltLB");
    rec.DatumMutatie = DatumTijd(query, QStringLiteral("DatumMutatie"));
    rec.DatumInvoer = DatumTijd(query, QStringLiteral("DatumInvoer"));
    rec.Nieuw = false;
}

bool GetBedrijf(TTavDataModule& dm, qint32 klantID, TavBedrijvenRec& rec)
{
    TTavAdoQuery query(cursorsoort::Vooruit);
    if (!SelectBedrijf(dm, query, klantID))
        return false;
    LeesBedrijfRec(dm, query, rec);
    return true;
}

// Writes only the company row. The address IDs must already be final, which is why SaveBedrijf
// stores the addresses first.
void BergBedrijf(TTavDataModule& dm, TavBedrijvenRec& rec)
{
    TTavAdoQuery query(cursorsoort::Bewerkbaar);
    rec.Nieuw = !SelectBedrijf(dm, query, rec.KlantID);
    BereidRijVoor(dm, rec.Nieuw, query, kBedrijven);
    SchrijfRij(query, [&] {
        dm.ZetIntVeld(query, QStringLiteral("KlantID"), rec.KlantID);
        dm.ZetIntVeld(query, QStringLiteral("PostAdresID"), rec.PostAdresID);
        dm.ZetIntVeld(query, QStringLiteral("BezoekAdresID"), rec.BezoekAdresID);
        dm.ZetIntVeld(query, QStringLiteral("ContactPersoonID"), rec.ContactPersoonID);
        dm.ZetTekstVeldMetAccenten(query, QStringLiteral("Bedrijfsnaam"), rec.Bedrijfsnaam);
        dm.ZetTekstWaarde(query, QStringLiteral("Telefoon"), rec.Telefoon);
        dm.ZetTekstWaarde(query, QStringLiteral("Fax"), rec.Fax);
        dm.ZetTekstWaarde(query, QStringLiteral("Website"), rec.Website);
        dm.ZetTekstWaarde(query, QStringLiteral("Email"), rec.Email);
        dm.ZetTekstWaarde(query, QStringLiteral("FiNummer"), rec.FiNummer);
        dm.ZetTekstWaarde(query, QStringLiteral("KvKNummer"), rec.KvKNummer);
        // Only the value 1 counts as yes in these four fields; any other number, 2 for instance,
        // is stored as no.
        dm.ZetBoolWaarde(query, QStringLiteral("Vennootschap"), rec.Vennootschap == 1);
        dm.ZetBoolWaarde(query, QStringLiteral("BetaaltVPB"), rec.BetaaltVPB == 1);
        dm.ZetBoolWaarde(query, QStringLiteral("BetaaltBTW"), rec.BetaaltBTW == 1);
        dm.ZetBoolWaarde(query, QStringLiteral("BetaaltLB"), rec.BetaaltLB == 1);
        ZetStempels(query, rec.Nieuw);
    });
    rec.Nieuw = false;
}

// Loads the company with its client and both addresses after emptying all four records. A missing
// client or company throws, while a missing address leaves its record empty.
void OpenBedrijf(TTavDataModule& dm, qint32 klantID, TavKlantenRec& klant, TavBedrijvenRec& bedrijf,
                 TTavAdresRec& bezoekAdres, TTavAdresRec& postAdres)
{
    klant = {};
    bedrijf = {};
    bezoekAdres = {};
    postAdres = {};
    if (!GetKlant(dm, klantID, klant))
        throw ETavFout(QStringLiteral("OpenBedrijf: Klant met ID=") + QString::number(klantID) +
                       QStringLiteral(" niet gevonden"));
    if (!GetBedrijf(dm, klantID, bedrijf))
        throw ETavFout(QStringLiteral("OpenBedrijf: Bedrijf met ID=") + QString::number(klantID) +
                       QStringLiteral(" niet gevonden"));
    GetAdres(dm, bedrijf.BezoekAdresID, bezoekAdres);
    // The flag depends on the address row really being found, not on PostAdresID being filled. A
    // reference to a row that is gone thus counts as no postal address.
    if (GetAdres(dm, bedrijf.PostAdresID, postAdres))
        bedrijf.HeeftPostAdres = 1;
}

// The client and company records must belong together; a mismatch throws before anything is
// written. For a new company both IDs have to be equal as well, and the real one is filled in once
// the client is stored.
void SaveBedrijf(TTavDataModule& dm, TavKlantenRec& klant, TavBedrijvenRec& bedrijf, TTavAdresRec& bezoekAdres,
                 TTavAdresRec& postAdres)
{
    if (klant.ID != bedrijf.KlantID)
        throw ETavFout(QStringLiteral("SaveBedrijf: TavKlantenRec.ID(") + QString::number(klant.ID) +
                       QStringLiteral(") <> TavBedrijvenRec.KlantID(") + QString::number(bedrijf.KlantID) +
                       QLatin1Char(')'));
    InTransactie(dm, [&] {
        bedrijf.KlantID = BergKlantID(dm, klant);
        bedrijf.BezoekAdresID = BergAdresID(dm, bezoekAdres);
        // Without a postal address the reference becomes 0 and postAdres is not stored. The
        // address row that was used before is not deleted here, only no longer referred to by this
        // company.
        bedrijf.PostAdresID = bedrijf.HeeftPostAdres != 0 ? BergAdresID(dm, postAdres) : 0;
        BergBedrijf(dm, bedrijf);
    });
}

// ---- sub-companies ----

namespace {

// A sub-company has no ID of its own: client, SubNummer and BelastingMiddel together identify it.
// The same three columns are set as key columns wherever a row is selected or written.
QString SubBedrijfConditie(qint32 klantID, qint32 subNummer, qint32 belastingMiddel)
{
    return MaakAndConditie({MaakIntGelijk(QStringLiteral("KlantID"), klantID),
                            MaakIntGelijk(QStringLiteral("SubNummer"), subNummer),
                            MaakIntGelijk(QStringLiteral("BelastingMiddel"), belastingMiddel)});
}

}  // namespace

// Positions the query on the sub-company and tells whether there is one. The query is closed
// first, so one that was used for another row can be passed in again.
bool SelectSubBedrijf(TTavDataModule&, TTavAdoQuery& query, qint32 klantID, bool ookVerwijderd,
                      qint32 belastingMiddel, qint32 subNummer)
{
    query.Close();
    query.ZetTabel(kSubBedrijven);
    query.ZetSleutelVelden({QStringLiteral("KlantID"), QStringLiteral("SubNummer"), QStringLiteral("BelastingMiddel")});
    // Deleted sub-companies remain in the table with Flag 0 and are filtered out here unless they
    // are asked for. In SQL a NULL Flag does not satisfy this condition either, so such a row is
    // also found only with ookVerwijderd.
    QStringList condities{SubBedrijfConditie(klantID, subNummer, belastingMiddel)};
    if (!ookVerwijderd)
        condities << QStringLiteral("(Flag <> 0)");
    query.OpenSQL(QStringLiteral(" SELECT *\r\n FROM TavSubBedrijven") + MaakWhere(MaakAndConditie(condities)) +
                  MaakOrderBy(QStringLiteral("KlantID, BelastingMiddel, SubNummer")));
    return !query.Eof();
}

bool SubBedrijfBestaat(TTavDataModule& dm, qint32 klantID, qint32 subNummer, bool ookVerwijderd,
                       qint32 belastingMiddel)
{
    if (klantID == 0)
        return false;
    TTavAdoQuery query(cursorsoort::Vooruit);
    return SelectSubBedrijf(dm, query, klantID, ookVerwijderd, belastingMiddel, subNummer);
}

// Like LeesKlantRec this may write: a row without SubKlantGUID gets one, which is stored
// immediately so that later reads return the same value.
void LeesSubBedrijfRec(TTavDataModule& dm, const TTavAdoQuery& query, TTavSubBedrijfRec& rec)
{
    rec.KlantID = Int(query, QStringLiteral("KlantID"));
    rec.SubKlantGUID = Tekst(query, QStringLiteral("SubKlantGUID"));
    rec.SubNummer = Int(query, QStringLiteral("SubNummer"));
    rec.BelastingMiddel = Int(query, QStringLiteral("BelastingMiddel"));
    rec.Bedrijfsnaam = dm.GetTekstVeldMetAccenten(query, QStringLiteral("Bedrijfsnaam"));
    rec.Telefoon = Tekst(query, QStringLiteral("Telefoon"));
    rec.AdresID = Int(query, QStringLiteral("AdresID"));
    rec.Flag = Int(query, QStringLiteral("Flag"));
    rec.Nieuw = false;
    if (rec.SubKlantGUID.isEmpty()) {
        MaakGUID(rec.SubKlantGUID);
        // Exactly the row that was read: all three key columns, zeros included,
        // so no other sub-company of the client gets the same identifier.
        const QString conditie = QStringLiteral("KlantID = ") + QString::number(rec.KlantID) +
                                 QStringLiteral(" AND SubNummer = ") + QString::number(rec.SubNummer) +
                                 QStringLiteral(" AND BelastingMiddel = ") + QString::number(rec.BelastingMiddel);
        UpdateTabelStr(kSubBedrijven, QStringLiteral("SubKlantGUID"), rec.SubKlantGUID, conditie);
    }
}

// For client 0 or a row that is not found the result is false and rec keeps its contents.
bool GetSubBedrijf(TTavDataModule& dm, qint32 klantID, qint32 subNummer, qint32 belastingMiddel,
                   TTavSubBedrijfRec& rec, bool ookVerwijderd)
{
    TTavAdoQuery query(cursorsoort::Vooruit);
    if (klantID == 0 || !SelectSubBedrijf(dm, query, klantID, ookVerwijderd, belastingMiddel, subNummer))
        return false;
    LeesSubBedrijfRec(dm, query, rec);
    return true;
}

void BergSubBedrijf(TTavDataModule& dm, TTavSubBedrijfRec& rec)
{
    TTavAdoQuery query(cursorsoort::Bewerkbaar);
    // Deleted rows are included in the search, so storing a sub-company that was deleted earlier
    // reuses its row instead of adding a second one with the same key. For client 0 the select is
    // skipped and the row counts as new.
    rec.Nieuw = rec.KlantID == 0 ||
                !SelectSubBedrijf(dm, query, rec.KlantID, true, rec.BelastingMiddel, rec.SubNummer);
    BereidRijVoor(dm, rec.Nieuw, query, kSubBedrijven);
    // Set again because SelectSubBedrijf, which also sets these columns, does not run when KlantID
    // is 0.
    query.ZetSleutelVelden({QStringLiteral("KlantID"), QStringLiteral("SubNummer"), QStringLiteral("BelastingMiddel")});
    SchrijfRij(query, [&] {
        // The key columns are filled only on insert. For an existing row they are equal to the
        // values it was just selected by.
        if (rec.Nieuw) {
            query.ZetVeld(QStringLiteral("KlantID"), rec.KlantID);
            query.ZetVeld(QStringLiteral("SubNummer"), rec.SubNummer);
            query.ZetVeld(QStringLiteral("BelastingMiddel"), rec.BelastingMiddel);
        }
        if (rec.SubKlantGUID.isEmpty())
            MaakGUID(rec.SubKlantGUID);
        dm.ZetTekstWaarde(query, QStringLiteral("SubKlantGUID"), rec.SubKlantGUID);
        dm.ZetTekstVeldMetAccenten(query, QStringLiteral("Bedrijfsnaam"), rec.Bedrijfsnaam);
        dm.ZetTekstWaarde(query, QStringLiteral("Telefoon"), rec.Telefoon);
        dm.ZetIntVeld(query, QStringLiteral("AdresID"), rec.AdresID);
        // Flag 0 alone does not delete: the name must also be "DELETED", in upper or lower case. A
        // record with Flag 0 and the name "Bakkerij" is stored with Flag 1, so saving a deleted
        // sub-company under a real name makes it active again.
        const bool verwijderd =
            rec.Flag == 0 && rec.Bedrijfsnaam.compare(QStringLiteral("DELETED"), Qt::CaseInsensitive) == 0;
        dm.ZetIntWaarde(query, QStringLiteral("Flag"), verwijderd ? 0 : 1);
    });
    rec.Nieuw = false;
}

// ---- addresses ----

bool SelectAdres(TTavDataModule& dm, TTavAdoQuery& query, qint32 adresID)
{
    return dm.SelecteerOpVeldIndienNodig(adresID, QStringLiteral("ID"), kAdressen, query);
}

void LeesAdresRec(TTavDataModule&, const TTavAdoQuery& query, TTavAdresRec& rec)
{
    rec.ID = Int(query, QStringLiteral("ID"));
    rec.StraatPostbus = Tekst(query, QStringLiteral("StraatPostbus"));
    rec.Huisnr = Tekst(query, QStringLiteral("Huisnr"));
    rec.Huisnr2 = Tekst(query, QStringLiteral("Huisnr2"));
    rec.Postcode = Tekst(query, QStringLiteral("Postcode"));
    rec.Plaats = Tekst(query, QStringLiteral("Plaats"));
    rec.Land = Tekst(query, QStringLiteral("Land"));
    rec.Locatie = Tekst(query, QStringLiteral("Locatie"));
    rec.DatumMutatie = DatumTijd(query, QStringLiteral("DatumMutatie"));
    rec.DatumInvoer = DatumTijd(query, QStringLiteral("DatumInvoer"));
    rec.Nieuw = false;
}

// False means there is no such address, and rec is then unchanged. The callers above rely on that:
// a record they emptied beforehand stays empty.
bool GetAdres(TTavDataModule& dm, qint32 adresID, TTavAdresRec& rec)
{
    TTavAdoQuery query(cursorsoort::Vooruit);
    if (!SelectAdres(dm, query, adresID))
        return false;
    LeesAdresRec(dm, query, rec);
    return true;
}

// Looks for an address that is already stored and returns the lowest matching ID, or 0. A number
// is required, since a postcode or street alone would match a whole row of houses.
qint32 ZoekAdres(TTavDataModule&, const QString& straatPostbus, const QString& huisnr, const QString& huisnr2,
                 const QString& postcode, const QString& plaats)
{
    if (huisnr.isEmpty() && huisnr2.isEmpty())
        return 0;
    QStringList condities{MaakStrGelijk(QStringLiteral("Huisnr"), huisnr, true),
                          MaakStrGelijk(QStringLiteral("Huisnr2"), huisnr2, true)};
    // The postcode, with the number, is enough to identify the address; street and place are then
    // ignored. They are used only when there is no postcode, and then both must be filled. With
    // less than that the search is not attempted.
    if (!postcode.isEmpty())
        condities << MaakStrGelijk(QStringLiteral("Postcode"), postcode, true);
    else if (!straatPostbus.isEmpty() && !plaats.isEmpty())
        condities << MaakStrGelijk(QStringLiteral("StraatPostbus"), straatPostbus, true)
                  << MaakStrGelijk(QStringLiteral("Plaats"), plaats, true);
    else
        return 0;
    TTavDataSet data(cursorsoort::Vooruit, QStringLiteral(" SELECT ID\r\n FROM TavAdressen") +
                                               MaakWhere(MaakAndConditie(condities)) + MaakOrderBy(QStringLiteral("ID")));
    return data.Eof() ? 0 : Int(data, QStringLiteral("ID"));
}

// Inserts or updates by rec.ID; the Nieuw flag set by the caller is replaced by what the table
// shows. A PO box number is split off first, so rec can come back with a changed StraatPostbus and
// Huisnr2.
void BergAdres(TTavDataModule& dm, TTavAdresRec& rec)
{
    CorrigeerPostbusAdres(rec);
    TTavAdoQuery query(cursorsoort::Bewerkbaar);
    rec.Nieuw = !SelectAdres(dm, query, rec.ID);
    BereidRijVoor(dm, rec.Nieuw, query, kAdressen);
    SchrijfRij(query, [&] {
        dm.ZetTekstWaarde(query, QStringLiteral("StraatPostbus"), rec.StraatPostbus);
        dm.ZetTekstWaarde(query, QStringLiteral("Huisnr"), rec.Huisnr);
        dm.ZetTekstWaarde(query, QStringLiteral("Huisnr2"), rec.Huisnr2);
        // The postcode is formatted only on its way to the table; rec.Postcode keeps what was
        // entered until the address is read again.
        dm.ZetTekstWaarde(query, QStringLiteral("Postcode"), FormatteerPostcode(rec.Postcode));
        dm.ZetTekstWaarde(query, QStringLiteral("Plaats"), rec.Plaats);
        dm.ZetTekstWaarde(query, QStringLiteral("Land"), rec.Land);
        dm.ZetTekstWaarde(query, QStringLiteral("Locatie"), rec.Locatie);
        ZetStempels(query, rec.Nieuw);
    });
    rec.Nieuw = false;
    // Needed for a new address, whose ID is known only after the row has been written. BergAdresID
    // passes it on to the person or company that refers to it.
    rec.ID = Int(query, QStringLiteral("ID"));
}

qint32 BergAdresID(TTavDataModule& dm, TTavAdresRec& rec)
{
    BergAdres(dm, rec);
    return rec.ID;
}
