/*
 * Keeps the workflow status of a tax return for person 0 and the partner, person 1, both in the
 * database and in arrays indexed by person. StatusBijwerkenAlsNodig goes through
 * ZetStatusAlsNodig, which decides whether a status row is needed, to DoeStatusRegel, which writes
 * it. DoeStatusRegel first lets ControleerKlantID settle the client and then takes the row id from
 * GetAangifteIDs, which creates the return's row if there is none. The query methods at the end
 * read only the cached HuidigeStatus, so they are as recent as the last update of that array.
 */
#include "shell/statusregels.h"

#include "calc/invoernummers.h"
#include "calc/rekenvariabelen.h"
#include "calc/steps/berekeningsvarianten.h"
#include "database/aangifteinfo.h"
#include "database/datamodule.h"
#include "database/documentgroepen.h"
#include "database/klanten.h"
#include "database/modulestaat.h"
#include "database/sqlbuilders.h"
#include "database/sqlexecutors.h"
#include "database/workflow.h"
#include "foundation/errormessage.h"
#include "foundation/tavfout.h"
#include "returndoc/persoonrecords.h"
#include "returndoc/persoonveldnamen.h"
#include "shell/openaangifte.h"
#include "workflow/statusobject.h"

#include <QDate>

namespace {

// Together with the client id these form the key of a return's row. Looking up and creating must
// use the same values, or a row just made would not be found again.
constexpr qint32 kJaar = 2021, kPeriode = 40, kMiddel = 1, kSubNummer = 0;

QString Tekst(const std::exception& e)
{
    if (const auto* f = dynamic_cast<const ETavFout*>(&e)) return f->Melding();
    return QString::fromUtf8(e.what());
}

// Throws instead of returning null, so callers can use the reference directly but need a try block
// if the error must end in a message.
TTavDataModule& Dm()
{
    TTavDataModule* dm = GetDataModule();
    if (!dm || !dm->IsVerbonden()) throw ETavFout(QStringLiteral("Geen verbinding met de database"));
    return *dm;
}

}  // namespace

bool AangifteMetPartner() { return RekenToestand().FiscalePartnerStatus != 0; }

// Returns 0 when there is no client, which callers test before they go to the database.
qint32 KlantIDVanPersoon(int persoon)
{
    try {
        return Invoer(persoon, b_PersoonID);
    } catch (const std::exception&) {
        return 0;  // no return in memory
    }
}

qint32 IngelogdeGebruikerID(TTavDataModule& dm) { return static_cast<qint32>(ModuleStaat(dm).HuidigeGebruiker.ID); }

void TStatusRegels::Reset()
{
    AangifteID = {};
    HuidigeStatus = {};
    HuidigeTaak = {};
    StatusBijwerken = {};
    VernieuwBijControle = false;
    StatusWaarschuwingenBijwerken = true;
    PersoonStatusTekst = {};
    PersoonTaakCode = {};
    PersoonStatusCode = {};
    KlantAkkoordVlag.clear();
    WachtOpKlantVlag.clear();
}

// Looks in the cache, then in the database, and creates the row last. The result is 0 when there
// is no client or an error was reported; as 0 is also the mark for not cached, the next call tries
// again.
qint32 TStatusRegels::GetAangifteIDs(int persoon)
{
    if (AangifteID[persoon] != 0) return AangifteID[persoon];
    const qint32 klant = KlantIDVanPersoon(persoon);
    if (klant == 0) return 0;
    try {
        qint32 id = GetAangifteID(Dm(), klant, kJaar, kPeriode, kMiddel, kSubNummer);
        if (id == 0) id = MaakAangifteInfo(persoon);
        AangifteID[persoon] = id;
    } catch (const std::exception& e) {
        FoutMelding(QStringLiteral("fout in GetAangifteIDs: \r\n") + Tekst(e));
    }
    return AangifteID[persoon];
}

qint32 TStatusRegels::MaakAangifteInfo(int persoon)
{
    TTavAangifteRec rec;
    rec.Nieuw = true;
    rec.KlantID = KlantIDVanPersoon(persoon);
    rec.Jaar = kJaar;
    rec.Periode = kPeriode;
    rec.BelastingMiddel = kMiddel;
    rec.SubNummer = kSubNummer;
    rec.HuidigeStatusID = 0;
    rec.HuidigeTaakCode = 200;
    rec.DocumentID = Diensten.documentID ? Diensten.documentID() : 0;
    BergAangifteInfo(Dm(), rec);
    // Filling the workflow state creates the task rows of the new return.
    TStatusObject status;
    // Needs rec.ID, so it must follow BergAangifteInfo.
    status.VulstatusObject(rec.ID);
    return rec.ID;
}

// Makes sure the person's client id belongs to the connected database, trying the cheapest answer
// first: the id as it is, then a merged client, then a search by BSN. A changed id is saved with
// the return where that service is set. Throws when no client is found, which DoeStatusRegel turns
// into a message.
void TStatusRegels::ControleerKlantID(int persoon)
{
    TTavDataModule& dm = Dm();
    const qint32 klant = KlantIDVanPersoon(persoon);
    // The return keeps the id of the database it was saved in; a return
    // never saved belongs to the connected one.
    QString database = PersoonVeld(0, pveld::DataBaseID);
    if (database.isEmpty()) database = DatabaseGUID(dm);
    if (IsKlantVanDezeDatabase(dm, klant, database)) return;
    // A client merged into another: the kept client, which the merge gave
    // the return's document, before any search by number.
    if (Diensten.volgSamenvoeging) {
        Diensten.volgSamenvoeging();
        // The client id is read again here because following the merge may have changed it in the
        // return.
        if (IsKlantVanDezeDatabase(dm, KlantIDVanPersoon(persoon), database)) {
            if (Diensten.opslaanBestand) Diensten.opslaanBestand();
            return;
        }
    }
    const QString bsn = PersoonVeld(persoon, pveld::P_Sofi);
    // A blank BSN is not searched for and counts as not found.
    const qint32 gevonden = bsn.trimmed().isEmpty() ? 0 : ZoekActievePersoon(dm, bsn);
    if (gevonden == 0)
        throw ETavFout(QStringLiteral("Klant ") + PersoonNaam(persoon) + QStringLiteral(" (BSN ") + bsn +
                       QStringLiteral(") niet gevonden in database"));
    Invoer(persoon, b_PersoonID) = gevonden;
    AangifteID[persoon] = 0;  // the cached row was the other client's
    if (Diensten.opslaanBestand) Diensten.opslaanBestand();
}

void TStatusRegels::DoeStatusRegel(int persoon, int code, const QString& tekst)
{
    try {
        // Must come before GetAangifteIDs: it may replace the client and clear the cached row id,
        // and the status would otherwise be added to the other client's return.
        ControleerKlantID(persoon);
        TTavDataModule& dm = Dm();
        const qint32 id = GetAangifteIDs(persoon);
        AddStatusregel(dm, id, static_cast<qint16>(code), QDate::currentDate().toString(QStringLiteral("ddMMyyyy")),
                       IngelogdeGebruikerID(dm), tekst);
        // Set only after the row was added, so an error while adding leaves the cached status and
        // task as they were.
        HuidigeStatus[persoon] = static_cast<qint16>(code);
        HuidigeTaak[persoon] = static_cast<qint16>(GetHuidgeTaakCode(dm, id, static_cast<qint16>(code)));
    } catch (const std::exception& e) {
        ErrorMessage(QStringLiteral("Fout in DoeStatusRegel(") + QString::number(persoon) + QStringLiteral(", ") +
                         QString::number(code) + QStringLiteral(") :") + QStringLiteral("\r\n") + Tekst(e),
                     TMsgDlgType::mtError, mb::OK, false, 0);
    }
}

// Does nothing until the return has been changed and its situation is complete. Each person's flag
// is cleared after one attempt, even if that attempt only reported an error; the partner's flag
// stays set as long as there is no fiscal partner.
void TStatusRegels::StatusBijwerkenAlsNodig()
{
    if (!AangifteGewijzigd() || !BerekeningsvariantGegevens().SituatieCompleet) return;
    if (KlantIDVanPersoon(0) != 0 && StatusBijwerken[0]) {
        ZetStatusAlsNodig(0, 300, statuscode::BezigMetInvoeren);
        StatusBijwerken[0] = false;
    }
    if (KlantIDVanPersoon(1) != 0 && StatusBijwerken[1] && AangifteMetPartner()) {
        if (Diensten.controleerDubbelDocument) Diensten.controleerDubbelDocument(1);
        ZetStatusAlsNodig(1, 300, statuscode::BezigMetInvoeren);
        StatusBijwerken[1] = false;
    }
}

void TStatusRegels::ZetStatusAlsNodig(int persoon, int taak, int code)
{
    // The value that remains when there is no client or no row in the database yet.
    HuidigeTaak[persoon] = 100;
    const qint32 klant = KlantIDVanPersoon(persoon);
    if (klant == 0) return;
    try {
        TTavDataModule& dm = Dm();
        TTavAangifteRec rij;
        if (GetAangifteInfoOpSleutel(dm, klant, kJaar, kPeriode, kMiddel, kSubNummer, rij)) {
            HuidigeTaak[persoon] = static_cast<qint16>(rij.HuidigeTaakCode);
            // A row at task 200 counts as 300 when 300 is asked for, so a new return gets its
            // first status. A row at 400 does not match 300, and the method stops without writing.
            const int rijTaak = rij.HuidigeTaakCode == 200 && taak == 300 ? 300 : rij.HuidigeTaakCode;
            if (rijTaak != taak) return;
            TTavStatusRegelRec regel;
            if (rij.HuidigeStatusID != 0 && GetStatusregel(dm, rij.HuidigeStatusID, regel)) {
                HuidigeStatus[persoon] = static_cast<qint16>(regel.StatusCode);
                // The same status by the same user is not repeated, but another user does get a
                // new row.
                if (regel.StatusCode == code && regel.GebruikerID == IngelogdeGebruikerID(dm)) return;
            }
        }
    } catch (const std::exception& e) {
        FoutMelding(QStringLiteral("Fout in ZetStatusAlsNodig:\r\n") + Tekst(e));
        return;
    }
    DoeStatusRegel(persoon, code);
}

void TStatusRegels::ZetStatusNaVerzendbestand(int persoon)
{
    VernieuwBijControle = true;
    if (Diensten.voegControleWaarschuwingenToe) Diensten.voegControleWaarschuwingenToe();
    // With this answer the return is not sent, so the steps for entry, check and client approval
    // below are all skipped.
    if (PersoonAntwoord(persoon, pantw::P_AangifteMedium) == QLatin1String("g")) {
        DoeStatusRegel(persoon, statuscode::NietVersturen);
        return;
    }
    // The task is tested once: if DoeStatusRegel moves it from 300 to 400, the branch for 400
    // waits for the next call.
    if (HuidigeTaak[persoon] == 300) {
        try {
            // Takes task 400 out of the workflow before the new status is written, because
            // DoeStatusRegel then asks GetHuidgeTaakCode for the next task. An error here is
            // reported and the status is still written.
            UpdateTabelBool(QStringLiteral("TavTaken"), QStringLiteral("InWorkFlow"), false,
                            MaakIntGelijk(QStringLiteral("AangifteID"), GetAangifteIDs(persoon)) +
                                QStringLiteral(" AND ") + MaakIntGelijk(QStringLiteral("TaakCode"), 400));
        } catch (const std::exception& e) {
            FoutMelding(QStringLiteral("Fout in ZetStatusNaVerzendbestand:\r\n") + Tekst(e));
        }
        DoeStatusRegel(persoon, statuscode::InvoerenAfgerond);
    } else if (HuidigeTaak[persoon] == 400) {
        DoeStatusRegel(persoon, statuscode::GecontroleerdOK);
    }
    // Comes last, so that this status is the current one when client approval is awaited.
    if (AlgemeenAntwoord(aantw::JN_wachtOpAkkoordKlant) == QLatin1String("j"))
        DoeStatusRegel(persoon, statuscode::VerzendbestandenAangemaakt);
}

// True if either person has one of the codes; the partner's status counts only while there is a
// fiscal partner, so an old value left in HuidigeStatus[1] does no harm.
bool TStatusRegels::EenStatus(std::initializer_list<int> codes) const
{
    const bool partner = AangifteMetPartner();
    for (int code : codes)
        if (HuidigeStatus[0] == code || (partner && HuidigeStatus[1] == code)) return true;
    return false;
}

bool TStatusRegels::WachtOpKlantReactie() const
{
    return EenStatus({statuscode::VerzendbestandenAangemaakt, statuscode::WachtOpAkkoordKlant,
                      statuscode::KlantAkkoordWachtPartner, statuscode::FoutBijAkkoord});
}

// A refusal by the client clears both flags and goes before the rest. Otherwise flags are only set
// here: an earlier "j" remains when the status moves on, until a refusal or Reset.
void TStatusRegels::VolgAkkoordVlaggen()
{
    if (KlantNietAkkoord()) {
        KlantAkkoordVlag.clear();
        WachtOpKlantVlag.clear();
        return;
    }
    if (KlantAkkoord()) KlantAkkoordVlag = QStringLiteral("j");
    if (WachtOpKlantReactie()) WachtOpKlantVlag = QStringLiteral("j");
}

bool TStatusRegels::KlantNietAkkoord() const { return EenStatus({statuscode::KlantNietAkkoord}); }

bool TStatusRegels::VerzendingMislukt() const
{
    return EenStatus({statuscode::GeweigerdDoorBelastingdienst, statuscode::VerzendenMislukt});
}

// A refused or failed sending also counts as agreement, so VolgAkkoordVlaggen sets
// KlantAkkoordVlag in that case too.
bool TStatusRegels::KlantAkkoord() const { return VerzendingMislukt() || EenStatus({statuscode::KlantAkkoord}); }

bool TStatusRegels::NogNietVerzonden() const
{
    // Compares codes by size, so this relies on the numbering of statuscode; the failure codes are
    // tested separately and count as not sent whatever their number.
    return VerzendingMislukt() || HuidigeStatus[0] < statuscode::GereedVoorVerzending ||
           (AangifteMetPartner() && HuidigeStatus[1] < statuscode::GereedVoorVerzending);
}

// Decides what happens to the status when a partner is added, leaving the defaults of
// TNieuwePartnerStatus where nothing special applies, as for status 0. With another document, 1000
// turns writing off and 2100 sets Ontkoppeld. With the same document, 2000 gives code 2100, 2100
// turns writing off, and a status not listed, such as 2500, gives 3900.
TNieuwePartnerStatus StatusVoorNieuwePartner(int huidigeStatus, bool anderDocument)
{
    TNieuwePartnerStatus uit;
    const int s = huidigeStatus;
    if (s == 0) return uit;
    if (anderDocument) {
        if (s == 999 || s == 2000 || s == 2050 || s == 2900) return uit;
        if (s == 1000) uit.Schrijven = false;
        else uit.Ontkoppeld = true;
        return uit;
    }
    if (s == 999 || s == 2900) return uit;
    if (s == 1000 || s == 2100 || s == 3000) uit.Schrijven = false;
    else if (s == 2000 || s == 2050) uit.Code = 2100;
    else uit.Code = 3900;
    return uit;
}
