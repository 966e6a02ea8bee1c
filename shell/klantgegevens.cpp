/*
 * Fills the client part of a return from the database for the taxpayer (person 0) and the partner
 * (person 1), and writes a few values back. VerversKlantGegevens drives it: LaadKlantGegevens
 * copies name, address and office into the return, then has MaakUitstelSchattingRecord read or
 * make the client's year row, which in turn has BijwerkenJaarrecord bring an existing row in line
 * with the return. The client IDs in Invoer are the shared starting point; loading may replace
 * them when a client was merged or deleted. Database errors are mostly caught per step and
 * reported, so a failing step leaves the later ones running.
 */
#include "shell/klantgegevens.h"

#include "calc/fiscal/landen.h"
#include "calc/invoernummers.h"
#include "calc/rekenvariabelen.h"
#include "database/aangifteinfo.h"
#include "database/codetabellen.h"
#include "database/datamodule.h"
#include "database/documentkoppelingen.h"
#include "database/gebruikers.h"
#include "database/klanten.h"
#include "database/klantopzoeken.h"
#include "database/modulestaat.h"
#include "database/uitschatvelden.h"
#include "database/verzendinfo.h"
#include "filing/verzendstatusbijwerken.h"
#include "foundation/datums.h"
#include "foundation/errormessage.h"
#include "foundation/kantooridentiteit.h"
#include "foundation/tavfout.h"
#include "foundation/tekstfuncties.h"
#include "returndoc/persoonrecords.h"
#include "returndoc/persoonveldnamen.h"
#include "shell/aangiftedocument.h"
#include "shell/openaangifte.h"
#include "shell/statusregels.h"

namespace {

// The one year this code works for: year rows are read, made and checked against it.
constexpr qint32 kJaar = 2021;
// Send status of a send the tax authority accepted.
constexpr qint32 kGeaccepteerd = 170;
const QString kJaarTabel = QStringLiteral("TavUitSchatVelden");

// ETavFout carries its message as a QString; the what() text of other exceptions is taken as
// UTF-8.
QString Tekst(const std::exception& e)
{
    if (const auto* f = dynamic_cast<const ETavFout*>(&e)) return f->Melding();
    return QString::fromUtf8(e.what());
}

// Throws instead of returning null, so it belongs inside a try block that reports the error, as in
// its callers here.
TTavDataModule& Dm()
{
    TTavDataModule* dm = GetDataModule();
    if (!dm || !dm->IsVerbonden()) throw ETavFout(QStringLiteral("Geen verbinding met de database"));
    return *dm;
}

// The client as the deleted-client question shows it.
QString KlantTekst(const TavPersonenRec& p, const TTavAdresRec& a)
{
    // The prefixes stand in when there is no first name. "Jan", "van" and "Dijk" give "Dijk, Jan
    // van" on the first line.
    QString voor = p.Voornaam.isEmpty() ? p.Voorvoegsels : p.Voornaam;
    return p.Achternaam + QStringLiteral(", ") + voor + u' ' + p.Tussenvoegsels + QStringLiteral("\r\n") + a.StraatPostbus +
           u' ' + a.Huisnr + a.Huisnr2 + QStringLiteral("\r\n") + a.Postcode + u' ' + a.Plaats;
}

// Compares full name, street with house number, and town, each normalised. The house number parts
// are joined first, so "12" with "a" equals "12a" with an empty second part. Postcode and date of
// birth do not count.
bool ZelfdeKlant(const TavPersonenRec& p1, const TTavAdresRec& a1, const TavPersonenRec& p2, const TTavAdresRec& a2)
{
    return ZelfdeGenormaliseerd(MaakVolledigeNaam(p1), MaakVolledigeNaam(p2)) &&
           ZelfdeGenormaliseerd(a1.StraatPostbus + a1.Huisnr + a1.Huisnr2, a2.StraatPostbus + a2.Huisnr + a2.Huisnr2) &&
           ZelfdeGenormaliseerd(a1.Plaats, a2.Plaats);
}

// The client data fields that a load fills.
constexpr int kKlantVelden[] = {pveld::Om_eenheid,      pveld::OM_team,         pveld::P_klantnr,
                                pveld::P_Achternaam,    pveld::P_StraatPostbus, pveld::P_Plaats,
                                pveld::p_postcode,      pveld::P_Dat_Geb,       pveld::P_Sofi,
                                pveld::p_Voornaam,      pveld::p_titel,         pveld::p_voorvoegsels,
                                pveld::p_tussenvoegsels, pveld::p_achtervoegsels, pveld::P_Land,
                                pveld::p_Huisnr,        pveld::p_HuisNr2,       pveld::P_Landcode};

}  // namespace

// The record's RecordInBatchJN field doubles as the conversion mark. BijwerkenJaarrecord takes "j"
// and "a" as converted and "n" as a reason to ask first; with any other value it converts without
// asking. The result is a reference, so assigning to it changes the record.
QString& ConversieMerk(TUitschatveldenRec& rec) { return rec.RecordInBatchJN; }

bool TKlantGegevens::MetPartnerstatus() const { return RekenToestand().FiscalePartnerStatus != 0; }

// Refreshes both persons, then the values that depend on the two together. The order matters:
// address IDs, office and handler are set by the loads and read after them.
void TKlantGegevens::VerversKlantGegevens()
{
    // A partner who is the same client as the taxpayer is dropped, since both persons would
    // otherwise share one year row.
    if (Invoer(1, b_PersoonID) != 0 && Invoer(1, b_PersoonID) == Invoer(0, b_PersoonID)) Invoer(1, b_PersoonID) = 0;
    // Must precede the loads: loading person 1 reads the partner's year row, which has to hold the
    // copied handlers by then.
    if (Invoer(1, b_PersoonID) != 0 && AlgemeenAntwoord(aantw::J_PlanningStatusNrPartner) == QLatin1String("j"))
        KopieerBehandelaars();
    LaadKlantGegevens(0);
    LaadKlantGegevens(1);
    if (m_diensten.bijwerkenPartnerID) {
        m_diensten.bijwerkenPartnerID(0);
        if (MetPartnerstatus()) m_diensten.bijwerkenPartnerID(1);
    }
    // Compares address IDs, not address texts: 12 and 12 give "j", 12 and 15 give "n", and a
    // partner without an address gives an empty answer.
    const qint32 adresPartner = Invoer(1, b_AdresID);
    ZetAlgemeenAntwoord(aantw::antw_AdresAangEchtGelijk,
                        adresPartner == 0                       ? QString()
                        : adresPartner == Invoer(0, b_AdresID) ? QStringLiteral("j")
                                                                : QStringLiteral("n"));
    TTavDataModule* dm = GetDataModule();
    const qint32 gebruiker = dm ? IngelogdeGebruikerID(*dm) : 0;
    if (!LaadKantoorEnGebruikers(Invoer(0, b_KantoorID), Invoer(0, b_BehandeldID), gebruiker) && !Stil())
        ErrorMessage(QStringLiteral("Kantoor aangever niet gevonden. "), TMsgDlgType::mtWarning, mb::OK, false, 0);
    Invoer(0, b_DocumentID) = m_diensten.documentID ? m_diensten.documentID() : 0;
    Invoer(0, b_DocVjID) = m_diensten.vjDocumentID ? m_diensten.vjDocumentID() : 0;
}

// Clears the person's fields first and then fills them, so a missing client, a lost connection or
// an error leaves blanks and not the data of an earlier client. The date of death is left out of
// the clearing, because a date in the return may still have to go into the database. The partner
// record is filled by the same steps as the taxpayer's.
void TKlantGegevens::LaadKlantGegevens(int persoon)
{
    m_status.AangifteID[persoon] = 0;
    for (int veld : kKlantVelden) ZetPersoonVeld(persoon, veld, QString());
    ZetPersoonAntwoord(persoon, pantw::PO_particulier, QString());
    ZetPersoonAntwoord(persoon, pantw::P_Geslacht, QString());
    Invoer(persoon, b_AdresID) = 0;
    TTavDataModule* dmp = GetDataModule();
    const bool verbonden = dmp && dmp->IsVerbonden();
    // The current user's office serves until the client's own office replaces it further on.
    if (verbonden) Invoer(persoon, b_KantoorID) = ModuleStaat(*dmp).HuidigeGebruiker.KantoorID;
    if (verbonden && Invoer(persoon, b_PersoonID) != 0) {
        try {
            TTavDataModule& dm = *dmp;
            TavKlantenRec klant;
            TavPersonenRec p;
            TTavAdresRec adres;
            OpenPersoon(dm, Invoer(persoon, b_PersoonID), klant, p, adres);
            // A client merged into another ("Dubbele sofinummers
            // verwijderen") since the return was saved: the return goes on
            // under the kept client, which the merge gave its document. Told
            // once: from here on the return holds the kept client.
            const qint32 documentID = m_diensten.documentID ? m_diensten.documentID() : 0;
            // A result of 0 means the client was not merged. Otherwise the kept client's ID goes
            // into the return and all three records are opened again, so nothing of the old client
            // is copied below. The names are fetched before the ID changes, for the message.
            if (const qint32 behouden = KlantNaSamenvoeging(dm, klant.ID, documentID, KoppelingKenmerk(persoon));
                behouden != 0) {
                QString oudeNaam, nieuweNaam;
                GetKlantNaam(dm, klant.ID, oudeNaam);
                GetKlantNaam(dm, behouden, nieuweNaam);
                if (!Stil())
                    ToonMelding(QStringLiteral("De klant ") + oudeNaam + QStringLiteral(" van deze aangifte is samengevoegd met ") +
                                    nieuweNaam + QStringLiteral(" (\"Dubbele sofinummers verwijderen\").\r\nDe aangifte hoort nu bij ") +
                                    nieuweNaam + QStringLiteral(" en wordt onder die klant opgeslagen."),
                                TMsgDlgType::mtInformation, mb::OK, 0);
                Invoer(persoon, b_PersoonID) = behouden;
                OpenPersoon(dm, behouden, klant, p, adres);
                // The client ID is part of the return, so the return now differs from what was
                // saved.
                AangifteGewijzigd() = true;
            }
            // Type "*" marks a deleted client. With an active client under the same tax number,
            // that one can take its place; with none, the user is advised to restore the client.
            // If the search finds this very client, nothing happens. In silent mode the whole step
            // is skipped and the deleted client is loaded as it is.
            if (!Stil() && klant.TypeKlant == QLatin1String("*")) {
                // Without a tax number there is nothing to search on; the 0 then leads to the
                // advice below.
                const qint32 actief = p.SoFiNummer.isEmpty() ? 0 : ZoekActievePersoon(dm, p.SoFiNummer);
                if (actief != 0 && actief != klant.ID) {
                    TavKlantenRec klant2;
                    TavPersonenRec p2;
                    TTavAdresRec adres2;
                    OpenPersoon(dm, actief, klant2, p2, adres2);
                    // The same name and address replace the client without a question; any
                    // difference leaves the choice to the user.
                    bool vervang = ZelfdeKlant(p, adres, p2, adres2);
                    if (!vervang)
                        vervang = ErrorMessage(QStringLiteral("De volgende klant is gemarkeerd als verwijderd:\r\n") +
                                                   KlantTekst(p, adres) + QStringLiteral("\r\n\r\nWilt u deze klant vervangen door:\r\n") +
                                                   KlantTekst(p2, adres2),
                                               TMsgDlgType::mtWarning, mb::Yes | mb::No, false, 0) == mr::Yes;
                    if (vervang) {
                        // Client, person and address must change together with the ID, or the
                        // fields below would mix two clients.
                        klant = klant2;
                        p = p2;
                        adres = adres2;
                        Invoer(persoon, b_PersoonID) = actief;
                        AangifteGewijzigd() = true;
                    }
                } else if (actief == 0) {
                    ErrorMessage(KlantTekst(p, adres) +
                                     QStringLiteral("\r\nKlant is in Dorlin verwijderd. Het wordt aanbevolen om deze "
                                                    "\r\nklant in Dorlin weer terug te plaatsen. Kies in Dorlin onder "
                                                    "\r\nhet menu \"bestand\" voor \"Prullenbak van de klantenlijst\". "),
                                 TMsgDlgType::mtWarning, mb::OK, false, 0);
                }
            }
            ZetPersoonVeld(persoon, pveld::OM_team, klant.TeamDossierNr);
            ZetPersoonVeld(persoon, pveld::P_klantnr, klant.Klantnummer);
            ZetPersoonAntwoord(persoon, pantw::PO_particulier, klant.TypeKlant.left(1));
            Invoer(persoon, b_KantoorID) = klant.KantoorID;
            TTavInspectieRec inspectie;
            // Gives the code and the town with a space between: code 12 in Utrecht becomes "12
            // Utrecht". Code 0 means no office is set, and the field stays empty.
            if (klant.Inspectiecode != 0 && GetInspectie(dm, klant.Inspectiecode, inspectie))
                ZetPersoonVeld(persoon, pveld::Om_eenheid, QString::number(inspectie.BeCode) + u' ' + inspectie.Plaats);
            ZetPersoonVeld(persoon, pveld::p_voorvoegsels, p.Voorvoegsels);
            ZetPersoonVeld(persoon, pveld::p_tussenvoegsels, p.Tussenvoegsels);
            ZetPersoonVeld(persoon, pveld::P_Achternaam, p.Achternaam);
            ZetPersoonVeld(persoon, pveld::p_titel, p.Titel);
            ZetPersoonVeld(persoon, pveld::p_Voornaam, p.Voornaam);
            ZetPersoonVeld(persoon, pveld::p_achtervoegsels, p.Achtervoegsels);
            ZetPersoonVeld(persoon, pveld::P_Sofi, p.SoFiNummer);
            ZetPersoonVeld(persoon, pveld::P_Dat_Geb, p.GeboorteDatum);
            ZetPersoonAntwoord(persoon, pantw::P_Geslacht, p.Geslacht.left(1));
            // The date of death: the database's when it has one (or while
            // the name-and-address dialog runs); otherwise a valid date in
            // the return goes into the database.
            const QString inAangifte = PersoonVeld(persoon, pveld::P_Dat_OVerl);
            if ((m_diensten.nawDialoogActief && m_diensten.nawDialoogActief()) || !p.DatumOverlijden.isEmpty()) {
                ZetPersoonVeld(persoon, pveld::P_Dat_OVerl, p.DatumOverlijden);
            } else if (!inAangifte.isEmpty() && IsGeldigeDatum(inAangifte)) {
                // After a replacement p is already the active client's record, so the date is
                // stored with that client and not with the deleted one.
                p.DatumOverlijden = inAangifte;
                BergPersoon(dm, p);
            } else {
                // Reached when the database has no date and the return's is empty or not a valid
                // date; an invalid one is wiped here.
                ZetPersoonVeld(persoon, pveld::P_Dat_OVerl, QString());
            }
            // VerversKlantGegevens compares these address IDs once both persons are loaded.
            Invoer(persoon, b_AdresID) = adres.ID;
            Invoer(persoon, b_PartnerID) = p.PartnerID;
            ZetPersoonVeld(persoon, pveld::P_StraatPostbus, adres.StraatPostbus);
            ZetPersoonVeld(persoon, pveld::p_Huisnr, adres.Huisnr);
            ZetPersoonVeld(persoon, pveld::p_HuisNr2, adres.Huisnr2);
            ZetPersoonVeld(persoon, pveld::p_postcode, adres.Postcode);
            ZetPersoonVeld(persoon, pveld::P_Plaats, adres.Plaats);
            ZetPersoonVeld(persoon, pveld::P_Land, adres.Land);
            if (PersoonVeld(persoon, pveld::P_Landcode).isEmpty() && !adres.Land.isEmpty())
                ZetPersoonVeld(persoon, pveld::P_Landcode, LandCodeBijNaam(adres.Land));
            m_status.AangifteID[persoon] = GetAangifteID(dm, Invoer(persoon, b_PersoonID), kJaar, 40, 1, 0);
        } catch (const std::exception& e) {
            ErrorMessage(QStringLiteral("Fout bij openen persoon:\r\n") + Tekst(e), TMsgDlgType::mtError, mb::OK, false, 0);
        }
    }
    // Also called without a client or after an error, because it has fields of its own to clear.
    MaakUitstelSchattingRecord(persoon);
}

// Clears the year row's fields in the return, then takes one of two ways: an existing row is
// brought up to date and copied into the return, a missing one is made. A new row is not read back
// here, so the cleared fields stay empty until the next load.
void TKlantGegevens::MaakUitstelSchattingRecord(int persoon)
{
    for (int veld : {pveld::p_accordant, pveld::P_assistent, pveld::P_assistent2, pveld::p_DatumAfmeldenUitstel,
                     pveld::P_UitstelTot})
        ZetPersoonVeld(persoon, veld, QString());
    ZetPersoonAntwoord(persoon, pantw::P_AangifteMedium, QString());
    ZetPersoonAntwoord(persoon, pantw::P_Buitenlander, QString());
    Invoer(persoon, b_Planmaand) = 0;
    const qint32 klant = Invoer(persoon, b_PersoonID);
    TTavDataModule* dmp = GetDataModule();
    if (klant == 0 || !dmp || !dmp->IsVerbonden()) return;
    TTavDataModule& dm = *dmp;
    TUitschatveldenRec rec;
    bool bestaat = false;
    try {
        bestaat = GetUitSchatVelden(dm, klant, kJaar, rec);
    } catch (const std::exception& e) {
        // A lost server is told by the work that needed it (a save), once.
        FoutMelding(QStringLiteral("Fout bij openen uitstel/schattingsrecord:\r\n") + Tekst(e), Stil() || dm.VerbindingVerloren());
        return;
    }
    if (bestaat) {
        try {
            QString medium = rec.AangifteMedium.left(1);
            // The media "e" and "n" go on as "d". This must be done before BijwerkenJaarrecord,
            // which compares the row with the return: a row with "e" then differs from "d" and is
            // stored with the new value.
            if (medium == QLatin1String("e") || medium == QLatin1String("n")) medium = QStringLiteral("d");
            ZetPersoonAntwoord(persoon, pantw::P_AangifteMedium, medium);
            // May convert the row and so change its assistants and accordant. That is why the
            // names are looked up afterwards, from the same rec.
            BijwerkenJaarrecord(persoon, rec);
            // ID 0 means nobody and gives an empty name, without a lookup.
            const QString assistent = rec.AssistentID ? GetGebruikersNaam(dm, rec.AssistentID) : QString();
            const QString assistent2 = rec.Assistent2ID ? GetGebruikersNaam(dm, rec.Assistent2ID) : QString();
            const QString accordant = rec.AccordantID ? GetGebruikersNaam(dm, rec.AccordantID) : QString();
            ZetPersoonVeld(persoon, pveld::P_assistent, assistent);
            ZetPersoonVeld(persoon, pveld::P_assistent2, assistent2);
            ZetPersoonVeld(persoon, pveld::p_accordant, accordant);
            ZetPersoonVeld(persoon, pveld::p_DatumAfmeldenUitstel, rec.AangifteVerzonden);
            ZetPersoonVeld(persoon, pveld::P_UitstelTot, rec.UitstelTot);
            ZetPersoonAntwoord(persoon, pantw::P_Buitenlander, rec.Buitenlander.left(1));
            Invoer(persoon, b_Planmaand) = rec.PlanMaand;
            // The first one set handles the return: accordant, assistant, second assistant, and
            // failing those the current user. With AccordantID 0 and AssistentID 7, user 7 becomes
            // the handler. The ID and the name are set together so that they cannot differ.
            if (rec.AccordantID != 0) {
                Invoer(persoon, b_BehandeldID) = rec.AccordantID;
                ZetPersoonVeld(persoon, pveld::P_behandeldDoor, accordant);
            } else if (rec.AssistentID != 0) {
                Invoer(persoon, b_BehandeldID) = rec.AssistentID;
                ZetPersoonVeld(persoon, pveld::P_behandeldDoor, assistent);
            } else if (rec.Assistent2ID != 0) {
                Invoer(persoon, b_BehandeldID) = rec.Assistent2ID;
                ZetPersoonVeld(persoon, pveld::P_behandeldDoor, assistent2);
            } else {
                const TTavGebruikerRec& gebruiker = ModuleStaat(dm).HuidigeGebruiker;
                Invoer(persoon, b_BehandeldID) = static_cast<int32_t>(gebruiker.ID);
                ZetPersoonVeld(persoon, pveld::P_behandeldDoor, gebruiker.Naam);
            }
        } catch (const std::exception& e) {
            FoutMelding(QStringLiteral("Fout bij openen uitstel/schattingsrecord:\r\n") + Tekst(e), Stil() || dm.VerbindingVerloren());
        }
        return;
    }
    try {
        // The database keeps no year row for a deleted client: nothing to make.
        if (!KlantBestaat(dm, klant, false)) return;
    } catch (const std::exception& e) {
        FoutMelding(QStringLiteral("Fout bij aanmaken uitstel/schattingsrecord:\r\n") + Tekst(e), Stil() || dm.VerbindingVerloren());
        return;
    }
    if (!MaakUitSchatVeldenJaar(dm, klant, kJaar, kJaarTabel))
        FoutMelding(QStringLiteral("Fout bij aanmaken uitstel/schattingsrecord:\r\n") + dm.LaatsteFout(), Stil());
}

// Brings the row in line with the return, in rec as well as in the database, so the caller goes on
// with the new values. Does nothing for a read-only return, a partner without partner status or an
// absent client. Its errors are reported here and do not reach the caller.
void TKlantGegevens::BijwerkenJaarrecord(int persoon, TUitschatveldenRec& rec)
{
    if (m_diensten.alleenLezen && m_diensten.alleenLezen()) return;
    if (persoon == 1 && !MetPartnerstatus()) return;
    const qint32 klant = Invoer(persoon, b_PersoonID);
    if (klant == 0) return;
    try {
        // Storing a row of another client or year would overwrite the wrong data, so a mismatch
        // stops the update before anything is changed.
        if (rec.KlantID != klant)
            throw ETavFout(QStringLiteral("Fout KlantID(") + QString::number(rec.KlantID) + QStringLiteral(") in uitschatveldenrec"));
        if (rec.Jaar != kJaar)
            throw ETavFout(QStringLiteral("Fout Jaar (") + QString::number(rec.Jaar) + QStringLiteral(") in uitschatveldenrec"));
        // A reference into rec, so it changes when the conversion rewrites the record; omgezet is
        // a copy from before that and stays as it was.
        QString& merk = ConversieMerk(rec);
        const bool omgezet = merk == QLatin1String("j") || merk == QLatin1String("a");
        const QString medium = PersoonAntwoord(persoon, pantw::P_AangifteMedium);
        // Writes only when something differs. A converted row with the same person and medium
        // causes no save, so repeated refreshes leave it alone.
        if (rec.AangOfEcht != persoon || !omgezet || rec.AangifteMedium != medium) {
            rec.AangOfEcht = persoon;
            rec.AangifteMedium = medium;
            if (!omgezet) {
                TTavDataModule& dm = Dm();
                // Only the mark "n" brings up the question; in silent mode such a row is not
                // converted.
                if (merk != QLatin1String("n")) {
                    ConverteerUitschatveldenrec(dm, rec, QStringLiteral("p"));
                } else if (!Stil() &&
                           ErrorMessage(QStringLiteral("Wil de assistent en accordant voor deze aangifte OPNIEUW "
                                                       "converteren uit vorig jaar?"),
                                        TMsgDlgType::mtConfirmation, mb::Yes | mb::No, false, 0) == mr::Yes) {
                    ConverteerUitschatveldenrec(dm, rec, QStringLiteral("p"));
                }
                // Converting reads last year's row anew; the return's values stay.
                rec.AangOfEcht = persoon;
                rec.AangifteMedium = medium;
                // Set whether or not a conversion was done: after "Nee", too, the row counts as
                // handled and the question does not come back.
                ConversieMerk(rec) = QStringLiteral("a");
            }
            BergUitSchatVelden(Dm(), rec);
        }
        // An accepted send whose date the row does not show yet (or that the
        // module flagged) is brought up to date.
        const QString kenmerk = PersoonVeld(persoon, pveld::p_BerichtID);
        TVerzendStatusRec verzending;
        // The tests run from left to right, and verzending is only filled once the lookup has
        // succeeded. Only an accepted send for this year counts, and then only if it is flagged,
        // has no date, or its date as text differs from the one in the row.
        if (!kenmerk.isEmpty() && GetVerzendInfoOpGUID(Dm(), kenmerk, verzending) && verzending.Jaar == kJaar &&
            verzending.VerzendStatus == kGeaccepteerd &&
            (verzending.BijwerkenNodig || verzending.DatumVerzonden == 0 ||
             DatumNaarTekst(verzending.DatumVerzonden) != rec.AangifteVerzonden))
            UpdateVerzendStatus(Dm(), verzending);
    } catch (const std::exception& e) {
        FoutMelding(QStringLiteral("Fout bij bijwerken jaarrecord: ") + Tekst(e));
    }
}

// Gives the partner's year row the planning month and handlers of the taxpayer's. Both rows must
// already exist; if either is missing, nothing is copied and no row is made.
void TKlantGegevens::KopieerBehandelaars()
{
    try {
        TTavDataModule& dm = Dm();
        TUitschatveldenRec partner, aangever;
        if (!GetUitSchatVelden(dm, Invoer(1, b_PersoonID), kJaar, partner) ||
            !GetUitSchatVelden(dm, Invoer(0, b_PersoonID), kJaar, aangever))
            return;
        // Only the planning and the handlers are taken over; the rest of the partner's row goes
        // back as it was read.
        partner.PlanMaand = aangever.PlanMaand;
        partner.AssistentID = aangever.AssistentID;
        partner.Assistent2ID = aangever.Assistent2ID;
        partner.AccordantID = aangever.AccordantID;
        BergUitSchatVelden(dm, partner);
    } catch (const std::exception& e) {
        FoutMelding(QStringLiteral("Fout bij kopieren behandelaars:\r\n") + Tekst(e));
    }
}

// Brings the foreign-taxpayer mark in the year row in line with the form types in the calculation
// state, so that state must be up to date. Handles the taxpayer and, with partner status, the
// partner.
void TKlantGegevens::BijwerkenBuitenlandseBelastingplicht()
{
    TTavDataModule* dmp = GetDataModule();
    if (!dmp || !dmp->IsVerbonden()) return;
    try {
        for (int persoon = 0; persoon <= 1; ++persoon) {
            if (persoon == 1 && !MetPartnerstatus()) break;
            const qint32 klant = Invoer(persoon, b_PersoonID);
            // Skips this person only; the partner still gets a turn.
            if (klant == 0 || PersoonAntwoord(persoon, pantw::P_biljetN).isEmpty()) continue;
            TUitschatveldenRec rec;
            // A missing row is not made here, and a row locked by a user is left alone.
            if (!GetUitSchatVelden(*dmp, klant, kJaar, rec) || rec.LockGebruikerID != 0) continue;
            // The return first takes over what the row holds now; the new value follows only after
            // the update below has succeeded.
            ZetPersoonAntwoord(persoon, pantw::P_Buitenlander, rec.Buitenlander.left(1));
            // A person with a foreign period (C form, or M form for the
            // part of the year abroad) is liable to tax as a foreigner.
            const bool buitenlander = RekenToestand().IsCBiljet[persoon] || RekenToestand().IsMBiljet[persoon];
            const QString gewenst = buitenlander ? QStringLiteral("j") : QStringLiteral("n");
            if (rec.Buitenlander == gewenst) continue;
            // Only a row nobody claimed in the meantime is changed.
            if (dmp->ExecSQLAantal(QStringLiteral("UPDATE TavUitSchatVelden SET Buitenlander = ? WHERE KlantID = ? "
                                                  "AND Jaar = ? AND LockGebruikerID IS NULL"),
                                   {gewenst, klant, kJaar}) > 0)
                ZetPersoonAntwoord(persoon, pantw::P_Buitenlander, gewenst);
        }
    } catch (const std::exception& e) {
        FoutMelding(QStringLiteral("Fout bij bijwerken Buitenlandse belastingplicht tbv Dor:\r\n") + Tekst(e));
    }
}
