/*
 * Brings one client from the current import record into the database, together with the
 * client-year row for 2021. KlantRecordActie looks the client up by number, as a company or a
 * person, lays the import values over what it found, saves the client when it is new or may be
 * overwritten, and then fills and stores the year row through VulJaarRij. All of this is one
 * transaction: it returns 1 after the commit, or 0 after a rollback. The user's wish to stop does
 * not come back as a result but through the shared flag of UitSchatImportGestopt.
 */
#include "clients/klantrecordactie.h"

#include "clients/uitschatbestand.h"
#include "database/codetabellen.h"
#include "database/datamodule.h"
#include "database/kantoren.h"
#include "database/klanten.h"
#include "database/rechten.h"
#include "database/sqlexecutors.h"
#include "database/uitschatvelden.h"
#include "foundation/errormessage.h"
#include "foundation/kantooridentiteit.h"

#include <QRegularExpression>

#include <exception>

namespace {

constexpr int32_t kJaar = 2021;

// The client-year dates of a new row, from the return with the client on.
struct TDatumVak {
    int offset;
    QString TUitschatveldenRec::*veld;
};
// The fields are 9 bytes each and follow one another: 2273 + 9 = 2282. VulJaarRij walks this table
// for a new row only, so an existing row keeps the dates it has.
constexpr TDatumVak kDatums[] = {
    {2273, &TUitschatveldenRec::AangiBijKlant},    {2282, &TUitschatveldenRec::UitstelVerzonden},
    {2291, &TUitschatveldenRec::TerugkopUit},      {2300, &TUitschatveldenRec::GegsOntvKlant},
    {2309, &TUitschatveldenRec::SchattingVerzonden}, {2318, &TUitschatveldenRec::TerugKopSchat},
    {2327, &TUitschatveldenRec::AangifteVerzonden}, {2336, &TUitschatveldenRec::BezwaarIn},
    {2345, &TUitschatveldenRec::BeroepIn},         {2354, &TUitschatveldenRec::InCassatie},
};

QString Datum(const TUitSchatBestandRec& r, int offset) { return r.Tekst(offset, 9); }

void VulAdres(const TUitSchatBestandRec& r, TTavAdresRec& adres, TTavDataModule& dm)
{
    adres.StraatPostbus = r.Tekst(786, 256);
    adres.Huisnr = r.Tekst(1042, 11);
    adres.Huisnr2 = r.Tekst(1053, 51);
    adres.Locatie = r.Tekst(1104, 256);
    adres.Postcode = r.Tekst(1360, 16);
    adres.Plaats = r.Tekst(1376, 87);
    adres.Land = r.Tekst(1463, 123);
    // Clients at one address share its row.
    const int32_t bestaand = ZoekAdres(dm, adres.StraatPostbus, adres.Huisnr, adres.Huisnr2, adres.Postcode, adres.Plaats);
    // Location and country are not part of the match, so addresses differing only in those count
    // as the same. Whatever ID adres held before is replaced, and 0 marks the address as new.
    adres.ID = bestaand;
    adres.Nieuw = bestaand == 0;
}

void VulKlant(TTavDataModule& dm, const TUitSchatBestandRec& r, TavKlantenRec& klant)
{
    klant.Klantnummer = r.Tekst(760, 26);
    klant.TeamDossierNr = r.Tekst(3603, 20);
    klant.TypeKlant = r.Tekst(1959, 2);
    // The leading digits are the code: "087 Noord" gives 87. Text without digits in front, a
    // number too large for an int and a code InspectieBestaat does not know all end as 0.
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("^\\d+")).match(r.Tekst(3542, 61).trimmed());
    const int32_t code = m.hasMatch() ? m.captured().toInt() : 0;
    klant.Inspectiecode = code != 0 && InspectieBestaat(dm, code) ? code : 0;
}

void VulNaam(const TUitSchatBestandRec& r, TavPersonenRec& p)
{
    // The second argument is the width of the field in bytes: 0 + 21 leads to the next field at
    // 21, and 21 + 87 to the one at 108.
    p.Titel = r.Tekst(0, 21);
    p.Voorvoegsels = r.Tekst(21, 87);
    p.Tussenvoegsels = r.Tekst(108, 21);
    p.Achternaam = r.Tekst(129, 87);
    p.Achtervoegsels = r.Tekst(216, 21);
    p.GeboorteDatum = Datum(r, 1926);
    p.Telefoon = r.Tekst(1586, 21);
    p.TelefoonWerk = r.Tekst(1607, 21);
    p.TelefoonMobiel = r.Tekst(1628, 21);
    p.Fax = r.Tekst(1649, 21);
    p.Email = r.Tekst(1670, 21);
}

QString KantoorNaam(TTavDataModule& dm, int32_t kantoorID)
{
    TTavKantoorRec kantoor;
    if (kantoorID != 0 && GetKantoor(dm, kantoorID, kantoor) && !kantoor.Kantoornaam.isEmpty())
        return kantoor.Kantoornaam;
    // Reached for ID 0, an office that is not found and one without a name, so the warning in
    // KlantRecordActie has a text to show.
    return QStringLiteral("(geen kantoor)");
}

// Fills the client-year row of the record.
void VulJaarRij(TTavDataModule& dm, const TUitSchatBestandRec& r, bool bedrijf, int soort, TUitschatveldenRec& rij,
                uint8_t& status)
{
    const bool nieuw = rij.NieuwRecord;
    rij.Jaar = kJaar;
    rij.Verwijderd = false;
    rij.Tabel = QStringLiteral("TavUitSchatVelden");
    rij.VaVtAangOfEchtVol = r.Getal(6003);
    rij.VaVtPartnerIDVol = r.Getal(6007);
    rij.VaVtStatusVol = r.Getal(20946);
    rij.VaVtVerzondenOpVol = Datum(r, 27542);
    rij.VaVtMsgIdVol = r.Tekst(25036);
    QString regeling = r.Tekst(1969, 2);
    if (regeling == QLatin1String("d")) regeling = QStringLiteral("e");
    const bool schatting = r.Getal(21078) == 1;
    // The two "j" flags are set in this function but never cleared, so an existing row keeps a
    // flag it got earlier, whatever soort is now given.
    if (soort == uitschatsoort::Overig) {
        if (regeling == QLatin1String("e") || regeling == QLatin1String("a") || regeling == QLatin1String("p"))
            rij.InUitstelZichtbaar = QStringLiteral("j");
        if (schatting) rij.SchattingsRegeling = QStringLiteral("j");
    }
    if (soort == uitschatsoort::Uitstel || soort == uitschatsoort::Beide) {
        // An existing row takes over the regeling only for these two kinds; a new row gets it
        // further down for every kind.
        rij.UitstelRegeling = regeling;
        rij.InUitstelZichtbaar = QStringLiteral("j");
    }
    if (soort == uitschatsoort::Schatting || soort == uitschatsoort::Beide) rij.SchattingsRegeling = QStringLiteral("j");
    rij.PlanMaand = r.Getal(3623);
    rij.UitstelTot = Datum(r, 2264);
    if (bedrijf) {
        rij.BeginBoekJaar = Datum(r, 2237);
        rij.EindeBoekJaar = Datum(r, 2246);
    }
    if (nieuw) {
        rij.UitstelRegeling = regeling;
        rij.InBeconRegeling.clear();
        rij.OpParkeerLijst = r.Tekst(22556, 10);
        rij.AanwijsPost = r.Tekst(22546, 4);
        rij.BijzInciUitstel = r.Tekst(22550, 6);
        rij.BlokRegJN = r.Tekst(22566);
        rij.C_VoorVA = r.Tekst(22472);
        rij.Diskgeschikt = r.Tekst(1973, 2);
        rij.UitstelMedium = r.Tekst(1975, 2);
        rij.SchattingMedium = r.Tekst(1977, 2);
        rij.Buitenlander = r.Tekst(1979, 2);
        const auto actief = [&](int32_t id) { return id != 0 && GebruikerActief(dm, id) ? id : 0; };
        rij.AssistentID = actief(r.Getal(3530));
        rij.Assistent2ID = actief(r.Getal(3534));
        rij.AccordantID = actief(r.Getal(3538));
        for (const TDatumVak& d : kDatums) rij.*(d.veld) = Datum(r, d.offset);
        rij.UitstelStatus = r.Getal(1965);
    } else {
        // Adds to the 0 or 1 that KlantRecordActie has set: 3 means the client was overwritten and
        // the year row existed, 2 that only the year row existed.
        status = static_cast<uint8_t>(status + 2);
    }
    // A remark is filled only when the row has none, so text already there is not replaced by the
    // import.
    if (rij.OpmerkingUSJaarAfh.trimmed().isEmpty()) rij.OpmerkingUSJaarAfh = r.Tekst(3636, 151);
    if (rij.OpmerkingUS.trimmed().isEmpty()) rij.OpmerkingUS = r.Tekst(3787);
}

}  // namespace

bool& UitSchatImportGestopt()
{
    // One flag for the whole program run. KlantRecordActie only sets it to true, so it stays set
    // across calls until a caller clears it.
    static bool gestopt = false;
    return gestopt;
}

int KlantRecordActie(TTavDataModule& dm, bool zonderJaarRij, bool overschrijven, int soort, uint8_t& status)
{
    const TUitSchatBestandRec& r = HuidigUitSchatRecord();
    QString stap = QStringLiteral("Onbekend");
    status = 0;
    TavKlantenRec klant;
    TavPersonenRec persoon;
    TTavAdresRec adres, postAdres;
    TavBedrijvenRec bedrijf;
    TUitschatveldenRec rij;
    const bool isBedrijf = r.Tekst(1959, 2) == QLatin1String("v");
    const QString nummer = r.SofiNummer();
    bool bedrijfGevondenNietBewaard = false;
    dm.StartTransactie();
    try {
        const int32_t gevonden = isBedrijf ? ZoekActiefBedrijf(dm, nummer) : ZoekActievePersoon(dm, nummer);
        if (gevonden != 0) {
            status = 1;
            if (isBedrijf) {
                stap = QStringLiteral("OpenBedrijf");
                OpenBedrijf(dm, gevonden, klant, bedrijf, adres, postAdres);
            } else {
                stap = QStringLiteral("OpenPersoon");
                OpenPersoon(dm, gevonden, klant, persoon, adres);
            }
            // The warning does not hold back this record: even after Abort it is handled like any
            // other, and the flag is for the records after it.
            if (klant.KantoorID != HuidigKantoor().ID) {
                const QString kantoor = KantoorNaam(dm, klant.KantoorID);
                const QString naam = isBedrijf ? bedrijf.Bedrijfsnaam : persoon.Achternaam;
                const int antwoord = ToonMelding(
                    QStringLiteral("Klant (BSN/sofinr) ") + nummer + QStringLiteral(" (naam) ") + naam +
                        QStringLiteral("\r\nbevindt zich in kantoor: ") + kantoor +
                        QStringLiteral("!\r\n\r\nDit is NIET uw huidige kantoor, u kunt deze klant terugvinden na "
                                       "kiezen\r\nvan kantoor: ") +
                        kantoor + QStringLiteral(", met de knop 'Kantoor', onderin de klantenlijst."),
                    TMsgDlgType::mtWarning, mb::OK | mb::Abort, 0);
                if (antwoord == mr::Abort) UitSchatImportGestopt() = true;
            }
        } else {
            klant.NieuweKlant = true;
            klant.KantoorID = HuidigKantoor().ID;
        }
        const bool nieuw = gevonden == 0;
        stap = QStringLiteral("Vul Klant_AdresRecords Uit Kad");
        VulKlant(dm, r, klant);
        VulAdres(r, adres, dm);
        stap = QStringLiteral("Vul Klant_NAWRecords Uit Kad");
        if (isBedrijf) {
            bedrijf.Bedrijfsnaam = r.Tekst(237, 256);
            bedrijf.FiNummer = nummer;
            bedrijf.Telefoon = r.Tekst(1586, 21);
            bedrijf.Fax = r.Tekst(1649, 21);
            bedrijf.Email = r.Tekst(1670, 21);
            bedrijf.Website = r.Tekst(493, 256);
            bedrijf.KvKNummer = r.Tekst(749, 11);
            postAdres = adres;
            if (nieuw) {
                bedrijf.Nieuw = true;
                bedrijf.BetaaltVPB = 1;
            }
        } else {
            VulNaam(r, persoon);
            if (nieuw) {
                persoon.NieuwPersoon = true;
                persoon.SoFiNummer = nummer;
                persoon.Geslacht = r.Tekst(1945, 14);
            }
        }
        // The import values already lie over the opened records at this point; for a client that
        // was found, only overschrijven lets them reach the database.
        if (nieuw || overschrijven) {
            if (isBedrijf) {
                stap = QStringLiteral("SaveBedrijf");
                SaveBedrijf(dm, klant, bedrijf, adres, postAdres);
            } else {
                stap = QStringLiteral("SavePersoon");
                SavePersoon(dm, klant, persoon, adres);
            }
        } else {
            status = 0;
            bedrijfGevondenNietBewaard = isBedrijf;
        }
        if (!zonderJaarRij) {
            stap = QStringLiteral("UitSchatVelden");
            if (!GetUitSchatVelden(dm, klant.ID, kJaar, rij)) {
                rij = TUitschatveldenRec();
                // Makes VulJaarRij fill the fields that are set once, and keeps it from adding 2
                // to the status.
                rij.NieuwRecord = true;
            }
            // For a new client the ID can only come from the save above, so the year row has to
            // follow it.
            rij.KlantID = klant.ID;
            VulJaarRij(dm, r, isBedrijf, soort, rij, status);
            if (IsLidRolDorop(dm)) BergUitSchatVeldenRec(dm, rij, &r.Data());
            else BergUitSchatVelden(dm, rij);
        }
        dm.CommitTransactie();
    } catch (const std::exception& e) {
        // Rolled back before the question is shown, so the transaction does not stay open while
        // the user decides.
        dm.RollbackTransactie();
        // Taken from the import record, because the failure may have come before bedrijf or
        // persoon was filled.
        const QString naam = isBedrijf ? r.Tekst(237, 256) : r.Tekst(129, 87);
        const int antwoord =
            ErrorMessage(QStringLiteral("Database-invoer is mislukt voor: ") + naam + QStringLiteral(", (So)fi: ") +
                             nummer + QStringLiteral("\n\rBij regel: ") + stap + QStringLiteral("\n\rOorzaak: ") +
                             QString::fromUtf8(e.what()) + QStringLiteral("\n\rDoorgaan met importeren?"),
                         TMsgDlgType::mtError, mb::Yes | mb::No, false, 0);
        if (antwoord == mr::No) UitSchatImportGestopt() = true;
        // Returned for either answer. status may still hold a value from a step that was rolled
        // back, so it means something only after a 1.
        return 0;
    }
    // SaveBedrijf was skipped for this company, so the field is written directly. This comes after
    // the commit and outside the try, so an error here does not undo the import.
    if (bedrijfGevondenNietBewaard)
        UpdateTabelInt(QStringLiteral("TavBedrijven"), QStringLiteral("BetaaltVPB"), 1,
                       QStringLiteral("KlantID = %1").arg(klant.ID));
    return 1;
}
