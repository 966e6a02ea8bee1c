/*
 * Looks up clients and offices by number, and the numbers and names that belong to a client. The
 * searches by tax number return 0 when nothing matches; a tax kind passes through BronVanMiddel,
 * which decides whether the person table, the company table or both are consulted. The name
 * functions build on each other with an empty string as the sign to try the next source:
 * sub-company, company, person. Row order carries meaning in several loops, so an ORDER BY and the
 * loop that reads its result must be changed together.
 */
#include "database/klantopzoeken.h"

#include "database/datamodule.h"
#include "database/klanten.h"
#include "database/rijhulp.h"
#include "database/sqlbuilders.h"
#include "database/sqldialect.h"
#include "database/tavdataset.h"
#include "foundation/errormessage.h"
#include "foundation/namen.h"
#include "foundation/sofinummer.h"
#include "foundation/tavfout.h"
#include "foundation/tekstfuncties.h"

namespace {

// With Beide the company goes before the person, both when a number leads to a client and when a
// client leads to a number.
enum class Zoekbron { Personen, Bedrijven, Beide };

// Where a tax kind looks for the tax number of a client and for the client
// of a tax number.
Zoekbron BronVanMiddel(int belastingMiddel)
{
    // A number not listed here, 0 or an unknown kind included, falls under Beide rather than being
    // refused.
    switch (belastingMiddel) {
    case 1:
    case 6:
    case 7:
    case 8: return Zoekbron::Personen;
    case 4: return Zoekbron::Bedrijven;
    default: return Zoekbron::Beide;
    }
}

// Gives no condition when deleted clients count too. Otherwise it accepts every nonzero Flag, not
// just 1.
QString KlantConditie(bool ookVerwijderd)
{
    // Written out: the builders leave a condition on 0 out.
    return ookVerwijderd ? QString() : QStringLiteral("(TavKlanten.Flag <> 0)");
}

}  // namespace

// ---- client by tax number ----

qint32 ZoekBedrijfOpFiNummerAantal(TTavDataModule& dm, const QString& fiNummer, QString& bedrijfsnaam,
                                   bool ookVerwijderd, int& aantal)
{
    // The outputs are reset before the exit for an empty number, so a caller that reuses its
    // variables does not see the name or count of an earlier search.
    bedrijfsnaam.clear();
    aantal = 0;
    if (fiNummer.isEmpty())
        return 0;
    const QString sql =
        QStringLiteral(" SELECT TavKlanten.*, TavBedrijven.KlantID, TavBedrijven.Bedrijfsnaam, TavBedrijven.Bedrijfsnaam_A\r\n FROM ") +
        MaakJoin(QStringLiteral("TavKlanten"), joinsoort::Inner, QStringLiteral("TavBedrijven"),
                 QStringLiteral("TavKlanten.ID = TavBedrijven.KlantID")) +
        MaakWhere(MaakAndConditie({MaakStrGelijk(QStringLiteral("TavBedrijven.FiNummer"), fiNummer, true),
                                   KlantConditie(ookVerwijderd)})) +
        MaakOrderBy(QStringLiteral("TavKlanten.Flag, TavKlanten.ID"));
    TTavDataSet rijen(cursorsoort::Vooruit, sql);
    qint32 klantID = 0;
    // Each row overwrites the one before, so the last row wins: the highest Flag and, within it,
    // the highest ID. Rows with (Flag, ID) of (0, 9), (1, 3) and (1, 5) give client 5 and aantal
    // 3, although 9 is the highest ID. Stopping at the first row would return the deleted client
    // and spoil the count.
    for (; !rijen.Eof(); rijen.Next()) {
        klantID = rijhulp::Int(rijen, QStringLiteral("KlantID"));
        bedrijfsnaam = dm.GetTekstVeldMetAccenten(rijen, QStringLiteral("Bedrijfsnaam"));
        ++aantal;
    }
    return klantID;
}

qint32 ZoekBedrijfOpFiNummer(TTavDataModule& dm, const QString& fiNummer, QString& bedrijfsnaam, bool ookVerwijderd)
{
    int aantal = 0;
    return ZoekBedrijfOpFiNummerAantal(dm, fiNummer, bedrijfsnaam, ookVerwijderd, aantal);
}

qint32 ZoekPersoonOpSofiNummerAantal(TTavDataModule&, const QString& soFiNummer, QString& naam, bool ookVerwijderd,
                                     int& aantal)
{
    // Same contract as the company search: 0, an empty name and a count of 0 when the number is
    // empty or unknown.
    naam.clear();
    aantal = 0;
    if (soFiNummer.isEmpty())
        return 0;
    const QString sql =
        QStringLiteral(" SELECT TavPersonen.KlantID, TavPersonen.Voorvoegsels, TavPersonen.Tussenvoegsels, "
                       "TavPersonen.Achternaam\r\n FROM ") +
        MaakJoin(QStringLiteral("TavKlanten"), joinsoort::Inner, QStringLiteral("TavPersonen"),
                 QStringLiteral("TavKlanten.ID = TavPersonen.KlantID")) +
        MaakWhere(MaakAndConditie({MaakStrGelijk(QStringLiteral("TavPersonen.SoFiNummer"), soFiNummer, true),
                                   KlantConditie(ookVerwijderd)})) +
        MaakOrderBy(QStringLiteral("TavKlanten.Flag, TavKlanten.ID"));
    TTavDataSet rijen(cursorsoort::Vooruit, sql);
    qint32 klantID = 0;
    // Here too the last row decides, and the ID and name come from that same row. The ascending
    // sort on Flag puts active persons after deleted ones.
    for (; !rijen.Eof(); rijen.Next()) {
        klantID = rijhulp::Int(rijen, QStringLiteral("KlantID"));
        naam = SamengesteldeNaam(rijen.Waarde(QStringLiteral("Voorvoegsels")).toString(),
                                 rijen.Waarde(QStringLiteral("Tussenvoegsels")).toString(),
                                 rijen.Waarde(QStringLiteral("Achternaam")).toString());
        ++aantal;
    }
    return klantID;
}

qint32 ZoekPersoonOpSofiNummer(TTavDataModule& dm, const QString& soFiNummer, QString& naam, bool ookVerwijderd)
{
    int aantal = 0;
    return ZoekPersoonOpSofiNummerAantal(dm, soFiNummer, naam, ookVerwijderd, aantal);
}

qint32 GetBedrijfKlantID(TTavDataModule& dm, const QString& fiNummer)
{
    QString naam;
    // Passing true includes deleted clients, so a deleted company's ID comes back only when no
    // active company has the number.
    return ZoekBedrijfOpFiNummer(dm, fiNummer, naam, true);
}

qint32 GetPersoonKlantID(TTavDataModule& dm, const QString& soFiNummer)
{
    QString naam;
    return ZoekPersoonOpSofiNummer(dm, soFiNummer, naam, true);
}

qint32 ZoekKlantOpNummer(TTavDataModule& dm, const QString& nummer, int belastingMiddel, QString& naam,
                         bool& isBedrijf, bool ookVerwijderd)
{
    naam.clear();
    // A text from which no number can be taken ends the search with 0. On that exit isBedrijf
    // keeps the value the caller gave it.
    const QString bsn = BSNUitTekst(nummer);
    if (bsn.isEmpty())
        return 0;
    const Zoekbron bron = BronVanMiddel(belastingMiddel);
    // For kind 3 a company hit ends the search, and a miss continues with the persons. For kind 4
    // the company answer is final, so isBedrijf becomes true even when the result is 0.
    if (bron != Zoekbron::Personen) {
        const qint32 id = ZoekBedrijfOpFiNummer(dm, bsn, naam, ookVerwijderd);
        if (id != 0 || bron == Zoekbron::Bedrijven) {
            isBedrijf = true;
            return id;
        }
    }
    isBedrijf = false;
    return ZoekPersoonOpSofiNummer(dm, bsn, naam, ookVerwijderd);
}

qint32 ZoekKlantOpFiscaalNummer(TTavDataModule& dm, const QString& nummer, int belastingMiddel, bool ookVerwijderd)
{
    QString naam;
    bool isBedrijf = false;
    // The name and the company flag are thrown away; use ZoekKlantOpNummer when the caller must
    // know in which table the client was found.
    return ZoekKlantOpNummer(dm, nummer, belastingMiddel, naam, isBedrijf, ookVerwijderd);
}

void ZoekFiNummer(TTavDataModule&, qint32 klantID, int belastingMiddel, QString& fiNummer)
{
    fiNummer.clear();
    if (klantID == 0)
        return;
    try {
        const QString klant = MaakWhere(MaakIntGelijk(QStringLiteral("KlantID"), klantID));
        // The constant Volgorde exists for the UNION: it gives the rows a sort key, 1 for the
        // company and 2 for the person. It also keeps both rows apart when the two numbers are
        // equal.
        const QString personen = QStringLiteral(" SELECT SoFiNummer as FI, 2 as Volgorde \r\n FROM TavPersonen") + klant;
        const QString bedrijven = QStringLiteral(" SELECT FiNummer as FI, 1 as Volgorde \r\n FROM TavBedrijven") + klant;
        QString sql;
        // Kind 2 is treated as kind 1, so it takes the person's number only. BronVanMiddel itself
        // answers Beide for 2, and ZoekKlantOpNummer uses that answer, so the exception belongs
        // here and not in the shared function.
        switch (BronVanMiddel(belastingMiddel == 2 ? 1 : belastingMiddel)) {
        case Zoekbron::Personen: sql = personen; break;
        case Zoekbron::Bedrijven: sql = bedrijven; break;
        case Zoekbron::Beide:
            // The company's number comes before the person's.
            sql = bedrijven + QStringLiteral(" UNION ") + personen + MaakOrderBy(QStringLiteral("Volgorde"));
            break;
        }
        TTavDataSet rij(cursorsoort::Vooruit, sql);
        // Only the first row is read, which under Beide is the company's if there is one. The
        // exception for a missing row goes to the handler below and does not reach the caller.
        if (rij.Eof())
            throw ETavFout(QStringLiteral("Klant met KlantID = ") + QString::number(klantID) +
                           QStringLiteral(" niet gevonden"));
        fiNummer = NormaliseerBSN(rij.Waarde(QStringLiteral("FI")).toString());
    } catch (const std::exception& e) {
        // After a failure the caller gets an empty number and no exception, so it has to test
        // fiNummer itself.
        fiNummer.clear();
        FoutMelding(QStringLiteral("ZoekFiNummer: ") + QString::fromUtf8(e.what()));
    }
}

// ---- names ----

void GeefBedrijfsnaam(TTavDataModule& dm, qint32 klantID, QString& naam)
{
    naam.clear();
    TavBedrijvenRec bedrijf;
    // A client ID of 0 and a client without a company row both leave the name empty, which
    // GetKlantNaam takes as the sign to look for a person.
    if (klantID != 0 && GetBedrijf(dm, klantID, bedrijf))
        naam = bedrijf.Bedrijfsnaam;
}

void GeefPersoonNamen(TTavDataModule& dm, qint32 klantID, QString& achternaam, QString& volledigeNaam)
{
    achternaam.clear();
    volledigeNaam.clear();
    TavPersonenRec persoon;
    // Both names are already empty at this point, so an unknown person cannot leave one of them
    // filled.
    if (klantID == 0 || !GetPersoon(dm, klantID, persoon))
        return;
    achternaam = persoon.Achternaam;
    volledigeNaam = MaakVolledigeNaam(persoon);
}

void GeefPersoonNaam(TTavDataModule& dm, qint32 klantID, QString& volledigeNaam)
{
    QString achternaam;
    GeefPersoonNamen(dm, klantID, achternaam, volledigeNaam);
}

void GeefSubBedrijfsnaam(TTavDataModule& dm, qint32 klantID, qint32 subNummer, int belastingMiddel, QString& naam)
{
    naam.clear();
    TTavAdoQuery query(cursorsoort::Vooruit);
    if (klantID != 0 && SelectSubBedrijf(dm, query, klantID, false, belastingMiddel, subNummer))
        naam = dm.GetTekstVeldMetAccenten(query, QStringLiteral("Bedrijfsnaam"));
    // The main company's name steps in when the sub-company is not found and also when its row has
    // no name.
    if (naam.isEmpty())
        GeefBedrijfsnaam(dm, klantID, naam);
}

void GetKlantNaam(TTavDataModule& dm, qint32 klantID, QString& naam)
{
    GeefBedrijfsnaam(dm, klantID, naam);
    if (naam.isEmpty())
        GeefPersoonNaam(dm, klantID, naam);
}

void GeefKlantNamenVoorMiddel(TTavDataModule& dm, qint32 klantID, int belastingMiddel, qint32 subNummer,
                              QString& sorteerNaam, QString& weergaveNaam)
{
    sorteerNaam.clear();
    weergaveNaam.clear();
    // Kinds 2, 3 and 5 try the sub-company, then the company, and fall through to the person when
    // both are nameless. A sole trader without a company name under kind 3 thus sorts by surname
    // and shows the full name, while a company uses one name for both. Kinds outside 1 to 8 leave
    // both names empty.
    switch (belastingMiddel) {
    case 2:
    case 3:
    case 5:
        GeefSubBedrijfsnaam(dm, klantID, subNummer, belastingMiddel, weergaveNaam);
        if (!weergaveNaam.isEmpty()) {
            sorteerNaam = weergaveNaam;
            return;
        }
        [[fallthrough]];
    case 1:
    case 6:
    case 7:
    case 8: GeefPersoonNamen(dm, klantID, sorteerNaam, weergaveNaam); return;
    case 4:
        GeefBedrijfsnaam(dm, klantID, weergaveNaam);
        sorteerNaam = weergaveNaam;
        return;
    default: return;
    }
}

void GeefKlantNamenVoorMiddelKort(TTavDataModule& dm, qint32 klantID, int belastingMiddel, qint32 subNummer,
                                  QString& sorteerNaam, int maxLengte, QString& weergaveNaam)
{
    GeefKlantNamenVoorMiddel(dm, klantID, belastingMiddel, subNummer, sorteerNaam, weergaveNaam);
    // Only the sort name is cut; the display name stays whole. QString::left returns the full text
    // when maxLengte is negative or exceeds the length.
    sorteerNaam = sorteerNaam.left(maxLengte);
}

// ---- office by number ----

qint32 ZoekKantoorOpVeld(TTavDataModule& dm, const QString& veld, const QString& waarde, QString& kantoornaam)
{
    if (waarde.isEmpty())
        return 0;
    // A column name cannot be a bound parameter and is pasted into the statement, so anything but
    // a plain identifier must be refused before the SQL is built.
    if (!IsGeldigeIdentifier(veld))
        throw ETavFout(QStringLiteral("ZoekKantoorOpVeld: ongeldige veldnaam \"") + veld + QLatin1Char('"'));
    const QString kolom = QStringLiteral("TavKantoren.") + veld;
    TTavDataSet rijen(cursorsoort::Vooruit,
                      QStringLiteral(" SELECT TavKantoren.ID, ") + kolom +
                          QStringLiteral(", TavKantoren.Kantoornaam, TavKantoren.Kantoornaam_A\r\n FROM TavKantoren") +
                          MaakWhere(MaakStrGelijk(kolom, waarde, true)) +
                          MaakOrderBy(QStringLiteral("TavKantoren.RvxID DESC, TavKantoren.ID DESC")));
    // kantoornaam is input and output: the wanted name is kept here because the parameter is
    // overwritten after the loop.
    const QString gezocht = kantoornaam;
    qint32 id = 0;
    QString gevonden;
    for (; !rijen.Eof(); rijen.Next()) {
        id = rijhulp::Int(rijen, QStringLiteral("ID"));
        gevonden = dm.GetTekstVeldMetAccenten(rijen, QStringLiteral("Kantoornaam"));
        // Without a wanted name, rows with an empty office name are passed over until one has a
        // name. If the query gives no rows, the result is 0 and kantoornaam becomes empty.
        if (gezocht.isEmpty() ? !gevonden.isEmpty() : ZelfdeGenormaliseerd(gevonden, gezocht))
            break;
    }
    kantoornaam = gevonden;
    return id;
}

qint32 ZoekKantoorOpBECONnr(TTavDataModule& dm, const QString& beconNr, QString& kantoornaam)
{
    return ZoekKantoorOpVeld(dm, QStringLiteral("BECONnr"), beconNr, kantoornaam);
}

qint32 ZoekKantoorOpBSNofFiConsulent(TTavDataModule& dm, const QString& nummer, QString& kantoornaam)
{
    return ZoekKantoorOpVeld(dm, QStringLiteral("BSNofFiConsulent"), nummer, kantoornaam);
}

// ---- duplicate returns ----

bool ZoekDubbeleAangiften(TTavDataModule& dm, const QString& soortDocument, QStringList& lijst)
{
    const QString join = MaakJoin(QStringLiteral("TavKlantenDocumenten"), joinsoort::Inner, QStringLiteral("TavDocumenten"),
                                  QStringLiteral("TavKlantenDocumenten.DocumentID = TavDocumenten.ID"));
    // Both the inner and the outer query use this condition. Were it in only one of them, a client
    // could be selected on active documents and then be listed with inactive ones.
    const QString conditie = MaakAndConditie({MaakStrGelijk(QStringLiteral("TavDocumenten.SoortDocument"), soortDocument, true),
                                              MaakIntGelijk(QStringLiteral("TavDocumenten.Flag"), 1),
                                              MaakIntGelijk(QStringLiteral("TavKlantenDocumenten.Flag"), 1)});
    const QString dubbel = QStringLiteral(" SELECT KlantID\r\n FROM ") + join + MaakWhere(conditie) +
                           QStringLiteral(" GROUP BY KlantID HAVING COUNT(KlantID) > 1");
    TTavDataSet rijen(cursorsoort::Statisch,
                      QStringLiteral(" SELECT TavKlantenDocumenten.KlantID, TavKlantenDocumenten.DocumentID, "
                                     "TavDocumenten.Bestandsnaam\r\n FROM ") +
                          join + MaakWhere(MaakAndConditie({conditie, QStringLiteral("TavKlantenDocumenten.KlantID IN (") +
                                                                          dubbel + QLatin1Char(')')})) +
                          MaakOrderBy(QStringLiteral("TavKlantenDocumenten.KlantID, TavKlantenDocumenten.DocumentID")));
    qint32 vorige = 0;
    int teller = 0;
    bool gevonden = false;
    for (; !rijen.Eof(); rijen.Next()) {
        const qint32 klantID = rijhulp::Int(rijen, QStringLiteral("KlantID"));
        // A change of KlantID starts a new block, which works only because the rows are sorted by
        // KlantID. The numbering restarts at 1 for each client.
        if (klantID != vorige) {
            QString naam;
            GetKlantNaam(dm, klantID, naam);
            lijst << QString() << naam + QLatin1Char(':');
            vorige = klantID;
            teller = 1;
            gevonden = true;
        }
        // The number is right-aligned in four positions, so the first document of a client reads "
        // 1. name (id=12)". Lines are added to lijst, and what the caller already had in it stays.
        lijst << QStringLiteral("%1. ").arg(teller++, 4) + rijen.Waarde(QStringLiteral("Bestandsnaam")).toString() +
                     QStringLiteral(" (id=") + QString::number(rijhulp::Int(rijen, QStringLiteral("DocumentID"))) +
                     QLatin1Char(')');
    }
    return gevonden;
}
