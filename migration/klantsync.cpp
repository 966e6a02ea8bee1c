/*
 * Builds the XML person record of one client and posts it, and stores the migration state of a
 * return document. SynchroniseerKlant drives the sync: it checks the client, sets the office on
 * the sync object, lets Vul copy database and open-return values into text fields, and posts what
 * AlsXML makes of them. Vul must run before AlsXML, which reads nothing but those fields. The
 * helpers that look in the open return give a neutral answer while its person records have not
 * been created.
 */
#include "migration/klantsync.h"

#include "calc/fiscal/landen.h"
#include "calc/rekenvariabelen.h"
#include "database/bezwaarmigratie.h"
#include "database/datamodule.h"
#include "database/datumwaarden.h"
#include "database/klanten.h"
#include "database/rijhulp.h"
#include "database/sqlbuilders.h"
#include "database/tavdataset.h"
#include "foundation/errormessage.h"
#include "foundation/sofinummer.h"
#include "foundation/tavfout.h"
#include "foundation/tekstfuncties.h"
#include "migration/vexilorsync.h"
#include "returndoc/persoonrecords.h"

#include <QDateTime>

namespace {

constexpr int kInvoerKlantID = 6389;    // the person's input: client id
constexpr int kVeldLandcode = 10137;    // the person's country code
constexpr int kGeenGeboortedatum = 12032;  // "birth date unknown"

// Turns a missing data module into an exception, so callers can use the reference without a null
// test. SynchroniseerKlant turns that exception into its answer text; ZetMigratieStatus passes it
// on to its caller.
TTavDataModule& DataModule()
{
    TTavDataModule* dm = GetDataModule();
    if (!dm) throw ETavFout(QStringLiteral("Geen verbinding met de database."));
    return *dm;
}

// The open return's person of the client: 1 for its partner, otherwise 0.
int PersoonVanKlant(qint32 klantID)
{
    // The test for 0 keeps a missing client id from matching a partner input that holds 0. A
    // client other than the partner gets 0 without a comparison with the filer's own id.
    return klantID != 0 && Invoer(pr::Partner, kInvoerKlantID) == klantID ? pr::Partner : pr::Aangever;
}

}  // namespace

// ---- TSyncData ----

TSyncData::TSyncData()
    : m_attributen(QStringLiteral(" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""
                                  " xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\""))
{
}

void TSyncData::SchrijfVeld(const QString& naam, const QString& waarde)
{
    // An empty value leaves the whole element out. Only the value is escaped, so the name must
    // already be a valid element name.
    if (waarde.isEmpty()) return;
    m_regels << QLatin1Char('<') + naam + QLatin1Char('>') + XMLCodeer(waarde) + QStringLiteral("</") + naam +
                    QStringLiteral(">\r\n");
}

void TSyncData::SluitAf()
{
    // Each prepend pushes the earlier lines down, so the Id goes first and the root tag second:
    // [a] becomes [Id, a] and then [root, Id, a]. The Id is written even when empty, unlike a
    // value that goes through SchrijfVeld.
    m_regels.prepend(QStringLiteral("<Id>") + Id + QStringLiteral("</Id>"));
    m_regels.prepend(QLatin1Char('<') + m_rootNaam + QLatin1Char(' ') + m_attributen + QLatin1Char('>'));
    m_regels << QStringLiteral("</") + m_rootNaam + QLatin1Char('>');
}

// ---- TNawPersoon ----

TNawPersoon::TNawPersoon() { m_rootNaam = QStringLiteral("PersoonModel"); }

// A stored date of the wrong length raises halfway, with the earlier fields already filled, so the
// record must not be written out after a failed call.
void TNawPersoon::Vul(qint32 klantID)
{
    if (klantID == 0) throw ETavFout(QStringLiteral("KlantID = 0"));
    TavKlantenRec klant;
    TavPersonenRec persoon;
    TTavAdresRec adres;
    OpenPersoon(DataModule(), klantID, klant, persoon, adres);

    Id = VerwijderAccolades(klant.KlantGUID);
    Achternaam = persoon.Achternaam;
    Achtervoegsels = persoon.Achtervoegsels;
    // With Flag 0 the stored number first gets its eleven-test check digit and is then normalised;
    // with another Flag it is normalised as stored.
    Bsn = NormaliseerBSN(klant.Flag == 0 ? VoegElfproefCijferToe(persoon.SoFiNummer) : persoon.SoFiNummer);
    EmailAdres = persoon.Email;
    Faxnummer = persoon.Fax;
    DatumOverlijden = MakeXmlDate(persoon.DatumOverlijden);
    Geboortedatum = MakeXmlDate(persoon.GeboorteDatum);
    GeboortedatumOnbekend = GeboortedatumOnbekendVoor(klantID);
    const QString geslacht = persoon.Geslacht.trimmed().toLower();
    // Trimmed and in lower case, so " M " also gives "Man". Another text gives an empty value, and
    // the element is then left out.
    Geslacht = geslacht == QLatin1String("m")   ? QStringLiteral("Man")
               : geslacht == QLatin1String("v") ? QStringLiteral("Vrouw")
                                                : QString();
    KlantSinds = MakeXmlDate(klant.DatumKlantSinds);
    KlantTot = MakeXmlDate(klant.DatumKlantTot);
    Klantnummer = klant.Klantnummer;
    TeamDossiernummer = klant.TeamDossierNr;
    TelefoonnummerMobiel = persoon.TelefoonMobiel;
    TelefoonnummerThuis = persoon.Telefoon;
    TelefoonnummerWerk = persoon.TelefoonWerk;
    Titel = persoon.Titel;
    Tussenvoegsels = persoon.Tussenvoegsels;
    // Any non-blank mark counts as received, whatever it says.
    VolmachtOntvangen = klant.VolMachtOntvangen.trimmed().isEmpty() ? QStringLiteral("false") : QStringLiteral("true");
    Voorletters = persoon.Voorvoegsels;
    Voornaam = persoon.Voornaam;
    Opmerkingen = LaatsteOpmerkingUS(klantID);
    Huisnummer = adres.Huisnr;
    HuisnummerToevoeging = adres.Huisnr2;
    Plaats = adres.Plaats;
    Postcode = adres.Postcode;
    Straatnaam = adres.StraatPostbus;
    LandCode = LandCodeUitAangifte(klantID);
    // The code from the open return goes first; the address country is looked up only when the
    // return gives no valid code.
    if (LandCode.isEmpty()) LandCode = LandCodeVoor(adres.Land);
    BelastingdienstkantoorCode = QString::number(klant.Inspectiecode);
}

QString TNawPersoon::AlsXML()
{
    // Makes the call repeatable: without it a second call would add its lines below the closed
    // record of the first.
    Wis();
    // The elements come out in table order. There are two tables because the nested birth date
    // block stands between them.
    const std::pair<const char*, const QString*> voor[] = {
        {"Achternaam", &Achternaam}, {"Achtervoegsels", &Achtervoegsels}, {"Bsn", &Bsn},
        {"EmailAdres", &EmailAdres}, {"Faxnummer", &Faxnummer},           {"DatumOverlijden", &DatumOverlijden},
    };
    for (const auto& [naam, waarde] : voor) SchrijfVeld(QLatin1String(naam), *waarde);
    // The outer element holds an inner one of the same name plus the "unknown" flag. Its tags are
    // written directly, so the block is there even when the date itself is empty.
    VoegRegelToe(QStringLiteral("<Geboortedatum>"));
    SchrijfVeld(QStringLiteral("Geboortedatum"), Geboortedatum);
    SchrijfVeld(QStringLiteral("GeboortedatumOnbekend"), GeboortedatumOnbekend);
    VoegRegelToe(QStringLiteral("</Geboortedatum>"));
    const std::pair<const char*, const QString*> na[] = {
        {"Geslacht", &Geslacht},
        {"KlantSinds", &KlantSinds},
        {"KlantTot", &KlantTot},
        {"Klantnummer", &Klantnummer},
        {"TeamDossiernummer", &TeamDossiernummer},
        {"TelefoonnummerMobiel", &TelefoonnummerMobiel},
        {"TelefoonnummerThuis", &TelefoonnummerThuis},
        {"TelefoonnummerWerk", &TelefoonnummerWerk},
        {"Titel", &Titel},
        {"Tussenvoegsels", &Tussenvoegsels},
        {"VolmachtOntvangen", &VolmachtOntvangen},
        {"Voorletters", &Voorletters},
        {"Voornaam", &Voornaam},
        {"Opmerkingen", &Opmerkingen},
        {"Huisnummer", &Huisnummer},
        {"HuisnummerToevoeging", &HuisnummerToevoeging},
        {"Plaats", &Plaats},
        {"Postcode", &Postcode},
        {"Straatnaam", &Straatnaam},
        {"LandCode", &LandCode},
        {"BelastingdienstkantoorCode", &BelastingdienstkantoorCode},
    };
    for (const auto& [naam, waarde] : na) SchrijfVeld(QLatin1String(naam), *waarde);
    SluitAf();
    return Tekst();
}

// ---- helpers ----

QString MakeXmlDate(const QString& datum)
{
    const QString d = datum.trimmed();
    if (d.isEmpty()) return {};
    if (d.size() != 8) throw ETavFout(QStringLiteral("MakeXmlDate: Fout TavDatum format is niet ddmmyyyy maar ") + d);
    // "05122021" gives "2021-12-05": the year from position 4, the month from position 2, the day
    // in front. Only the length has been checked, not the digits.
    return d.mid(4, 4) + QLatin1Char('-') + d.mid(2, 2) + QLatin1Char('-') + d.left(2);
}

QString LaatsteOpmerkingUS(qint32 klantID)
{
    // A failure is shown to the user and answered as "no remark", so it does not stop the person
    // record being filled.
    try {
        TTavDataSet rij(cursorsoort::Vooruit,
                        QStringLiteral(" SELECT Jaar, OpmerkingUS\r\n FROM TavUitSchatVelden") +
                            MaakWhere(MaakAndConditie({MaakIntGelijk(QStringLiteral("KlantID"), klantID),
                                                       MaakStrOngelijk(QStringLiteral("OpmerkingUS"), QString(), true)})) +
                            MaakOrderBy(QStringLiteral("Jaar DESC")));
        // The newest year sorts first, so the first row is the answer and a forward-only cursor is
        // enough.
        return rij.Eof() ? QString() : rijhulp::Tekst(rij, "OpmerkingUS");
    } catch (const std::exception& e) {
        FoutMelding(QStringLiteral("Bij bij ophalen Opmerking uit database: \r\n") + FoutTekst(e));
        return {};
    }
}

QString GeboortedatumOnbekendVoor(qint32 klantID)
{
    if (!PersoonGegevens().RecordsAangemaakt()) return QStringLiteral("false");
    const char teken = PersoonAntwoordTeken(PersoonVanKlant(klantID), kGeenGeboortedatum);
    return teken == 'j' || teken == 'J' ? QStringLiteral("true") : QStringLiteral("false");
}

QString LandCodeUitAangifte(qint32 klantID)
{
    if (!PersoonGegevens().RecordsAangemaakt()) return {};
    const QString code = PersoonVeld(PersoonVanKlant(klantID), kVeldLandcode).trimmed();
    // "XXX" from the check means the code is not valid. The empty answer makes Vul fall back on
    // the address country.
    if (code.isEmpty() || GeldigeLandCode(code) == QLatin1String("XXX")) return {};
    return code;
}

QString LandCodeVoor(const QString& land)
{
    if (land.isEmpty()) return {};
    // Three letters count as a code only when a country name belongs to them; otherwise the text
    // is searched as a name.
    if (land.size() == 3 && !LandNaamBijCode(land).isEmpty()) return land;
    QString naam = land;
    return ZoekLandOpNaam(naam);
}

qint32 ZetMigratieStatus(qint32 documentID, qint32 status, const QString& serverResponse)
{
    TTavDataModule& dm = DataModule();
    TTavMigratieRec rec;
    const qint32 id = ZoekMigratieVanDocument(dm, documentID);
    // Starting from the stored row keeps the values that are not set below. Without a row, or when
    // it cannot be read, a blank record is used.
    if (id == 0 || !GetMigratie(dm, id, rec)) rec = TTavMigratieRec{};
    const TDatumTijd nu = QDateTimeNaarDatumTijd(QDateTime::currentDateTime());
    rec.AangifteDocID = documentID;
    rec.DatumGemaakt = nu;
    rec.MigratieStatus = status;
    // An empty response keeps the stored one, so a later state change does not wipe it.
    if (!serverResponse.isEmpty()) rec.ServerResponse = serverResponse;
    if (status == 10) rec.DatumMigratie = nu;
    BergMigratie(dm, rec);
    return rec.ID;
}

QString SynchroniseerKlant(qint32 klantID)
{
    try {
        TavKlantenRec klant;
        if (!GetKlant(DataModule(), klantID, klant))
            throw ETavFout(QStringLiteral("OpenPersoon: Klant met ID=") + QString::number(klantID) +
                           QStringLiteral(" niet gevonden"));
        // The GUID becomes the Id of the record, so a client without one is turned away before the
        // sync object is touched.
        if (klant.KlantGUID.trimmed().isEmpty()) return QStringLiteral("Geannuleerd: klant GUID is nog leeg.");
        TVexilorSync& sync = VexilorSync();
        sync.SetKantoorID(klant.KantoorID);
        TNawPersoon persoon;
        persoon.Vul(klantID);
        if (!sync.PostPersoon(persoon.AlsXML()))
            return sync.IsGeannuleerd() ? QString() : QStringLiteral("Fout bij synchronisatie: ") + sync.GetFoutTekst();
        return QStringLiteral("Synchronistatie voltooid.");
    } catch (const std::exception& e) {
        return QStringLiteral("Fout bij synchronisatie: ") + FoutTekst(e);
    }
}

QString LandBezwaarVoorSync(QString& land)
{
    if (land.trimmed().isEmpty()) return {};
    QString gevonden = land;
    // From name to code and back to name gives the spelling of the country list. The search gets a
    // copy, so `land` still holds the typed text for the comparison and the message.
    const QString voorstel = LandNaamBijCode(ZoekLandOpNaam(gevonden));
    QString bezwaar;
    if (!ZelfdeGenormaliseerd(land, voorstel)) {
        const QChar dq = u'"';
        bezwaar = QStringLiteral("- Het land ") + dq + land + dq + QStringLiteral(" komt niet voor ") +
                  QStringLiteral("\r\n") + QStringLiteral("  in de landenlijst van Vexilor.") + QStringLiteral("\r\n") +
                  QStringLiteral("  Bedoelt u soms ") + dq + voorstel + dq + u'?' + QStringLiteral("\r\n") +
                  QStringLiteral("  Het land moet geschreven zijn als in de lijst") + QStringLiteral("\r\n") +
                  QStringLiteral("  met landnamen van ") + dq + QStringLiteral("CTRL + L") + dq +
                  QStringLiteral(" in het landveld.") + QStringLiteral("\r\n\r\n");
    }
    // Done last, so the comparison and the message still use the accents as typed. A blank `land`
    // returned earlier and stays unchanged.
    land = VerwijderAccenten(land);
    return bezwaar;
}
