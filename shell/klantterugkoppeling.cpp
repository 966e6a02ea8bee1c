/*
 * Writes the client's approval or refusal of waiting sends into the open return and the database,
 * then carries approved sends further. ZetKlantTerugkoppeling updates the return in memory first
 * and the database second; PlaatsNaAkkoord reads the media, message IDs and stored PINs of that
 * same return, so it belongs after an approval. Both walk persons 0 and 1, and Persoon drops 1
 * when there is no partner. The send records in VerzendGegevens are the state they share.
 */
#include "shell/klantterugkoppeling.h"

#include "database/datamodule.h"
#include "database/datumwaarden.h"
#include "database/rijhulp.h"
#include "database/verzendinfo.h"
#include "database/workflow.h"
#include "filing/klantakkoord.h"
#include "filing/rvxmappen.h"
#include "filing/verzendoverzicht.h"
#include "foundation/datums.h"
#include "foundation/errormessage.h"
#include "foundation/tavfout.h"
#include "returndoc/persoonrecords.h"
#include "returndoc/persoonveldnamen.h"
#include "shell/maakverzending.h"
#include "shell/openaangifte.h"
#include "shell/statusregels.h"
#include "shell/verzendmedium.h"
#include "shell/verzendplaatsing.h"

#include <QFile>
#include <QFileInfo>
#include <QTextStream>

namespace {

bool Persoon(int p) { return p == 0 || AangifteMetPartner(); }

// Task 500 (client approval) is part of the return's workflow.
void AkkoordTaakInWorkflow(TTavDataModule& dm, qint32 aangifteID)
{
    // A record whose TaakCode is still 0 after the lookup counts as absent and is built as new. A
    // task that exists outside the workflow keeps its other fields and only gets the flag.
    TTavTaakRec taak;
    if (GetTaak(dm, aangifteID, kAkkoordKlantTaak, taak) && taak.InWorkFlow)
        return;
    if (taak.TaakCode == 0) {
        taak = TTavTaakRec();
        taak.Nieuw = true;
        taak.AangifteID = aangifteID;
        taak.TaakCode = kAkkoordKlantTaak;
    }
    taak.InWorkFlow = true;
    BergTaak(dm, taak);
}

// Line ends are dropped and an empty file gives an empty list; a file that cannot be opened
// raises, which ends the caller's loop over the persons.
QStringList LeesRegels(const QString& pad)
{
    QFile f(pad);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        throw ETavFout(QStringLiteral("Kan ") + pad + QStringLiteral(" niet lezen: ") + f.errorString());
    QStringList regels;
    QTextStream in(&f);
    while (!in.atEnd())
        regels << in.readLine();
    return regels;
}

}  // namespace

void ZetKlantTerugkoppeling(TTavDataModule& dm, TStatusRegels& status, bool akkoord, const QString& opmerking,
                            const QString& datum)
{
    // An approval gives workflow code 5200 and send status 40, a refusal 5300 and 50. The same
    // status pair goes into the return here and into the send row below, so change both places
    // together.
    const int code = akkoord ? 5200 : 5300;
    for (int p = 0; p <= 1; ++p) {
        if (!Persoon(p) || VerzendMedium(p) == QLatin1String("a"))
            continue;
        ZetPersoonAntwoord(p, pantw::JN_AkkoordKlant, akkoord ? QStringLiteral("j") : QStringLiteral("n"));
        ZetPersoonVeld(p, pveld::Dat_AkkoordKlant, datum);
        VerzendGegevens().VerzendStatusRecs[p].VerzendStatus = akkoord ? 40 : 50;
        // A refused send is not placed: its approval PIN is not kept.
        if (!akkoord) VerwijderPincode(PersoonVeld(p, pveld::p_BerichtID));
    }
    ZetAlgemeenAntwoord(aantw::J_ShowVerzendMenu, akkoord ? QStringLiteral("j") : QString());
    const qint32 gebruiker = IngelogdeGebruikerID(dm);
    // Filled only from the declarant's send row. It stays 0 when that row is not found, and then
    // the display mode at the end is left alone, even if the partner has a row.
    qint32 rvxAangever = 0;
    for (int p = 0; p <= 1; ++p) {
        if (!Persoon(p))
            continue;
        // Medium "a" is not passed over in this loop: such a person still gets the task, the
        // workflow line and the current status, but no send row update. With ID 0 the task and the
        // line are left out.
        const qint32 aangifteID = status.GetAangifteIDs(p);
        rijhulp::InTransactie(dm, [&] {
            if (aangifteID != 0) {
                AkkoordTaakInWorkflow(dm, aangifteID);
                AddStatusregel(dm, aangifteID, static_cast<qint16>(code), datum, gebruiker, opmerking);
            }
            status.HuidigeStatus[p] = static_cast<qint16>(code);
            const QString id = PersoonVeld(p, pveld::p_BerichtID);
            TVerzendStatusRec rec;
            // The lookup comes last in the condition, so it runs only in database mode and with a
            // message ID that is not empty.
            if (RvxStaat().UseRVXdatabase && VerzendMedium(p) != QLatin1String("a") && !id.isEmpty() &&
                GetVerzendInfoOpGUID(dm, id, rec)) {
                rec.VerzendStatus = akkoord ? 40 : 50;
                rec.Toelichting = opmerking;
                // The approval date is written only on approval; a refusal leaves the row's date
                // as it was read and sets the error code instead.
                if (akkoord)
                    rec.DatumAkkoord = TekstNaarDatumTijd(datum);
                else
                    rec.FoutCode = 5300;
                BergVerzendInfo(dm, rec);
                if (p == 0)
                    rvxAangever = rec.RvxID;
            }
        });
    }
    AangifteGewijzigd() = true;
    if (!akkoord && rvxAangever != 0)
        SetRvxDisplayMode(dm, 10, rvxAangever);
}

QString PlaatsNaAkkoord(TTavDataModule& dm, TStatusRegels& status, qint64 documentID, const QString& bestandsnaam,
                        const std::function<void(int persoon)>& maakOpnieuw)
{
    for (int p = 0; p <= 1; ++p) {
        if (!Persoon(p))
            continue;
        const QString medium = VerzendMedium(p);
        if (medium == QLatin1String("a"))
            continue;
        // An electronic send is settled here and never reaches the send file branch. On failure
        // the PIN stays stored, the user sees the message with the person's name, and the loop
        // goes on to the other person.
        if (MediumElektronisch(p)) {
            QString fout;
            // The client's approval PIN comes from the secret store, where the
            // feedback dialog put it; once the send is placed it is removed.
            const QString id = PersoonVeld(p, pveld::p_BerichtID);
            if (!ZetKlantAkkoord(dm, id, BewaardePincode(id), medium, fout))
                FoutMelding(PersoonNaam(p) + QStringLiteral(" - FOUT: ") + fout);
            else
                VerwijderPincode(id);
            continue;
        }
        const QString pad = VerzendBestandsnaam(p);
        TVerzendGegevens& g = VerzendGegevens();
        // A name of "*" is not looked up on disk but goes straight to the question whether the
        // file must be made again.
        if (pad != QLatin1String("*") && QFileInfo::exists(pad)) {
            VulVerzendStatusRec(p, IngelogdeGebruikerID(dm), bestandsnaam);
            g.VerzendRecords[p] = LeesRegels(pad);
            // These two values must follow VulVerzendStatusRec, which fills the same record, so
            // that they are the ones that stand when the send is placed.
            g.VerzendStatusRecs[p].KlantAkkoordVia = 0;
            g.VerzendStatusRecs[p].VerzendStatus = 100;
        } else if (ToonMelding(QStringLiteral("Het verzendbestand is niet gevonden:\r\n") + pad + QStringLiteral("\r\n") +
                                   QStringLiteral("Wilt u dit opnieuw aanmaken?"),
                               TMsgDlgType::mtConfirmation, mb::Yes | mb::No, 0) == mr::Yes) {
            // An empty std::function would throw when called, hence the test. Answering No leaves
            // this person's record and approval flag untouched.
            if (maakOpnieuw)
                maakOpnieuw(p);
            ZetPersoonAntwoord(p, pantw::JN_AkkoordKlant, QStringLiteral("j"));
            // Made again while the return still waits: the new record carries
            // the approval route, but the client has approved already.
            g.VerzendStatusRecs[p].KlantAkkoordVia = 0;
            g.VerzendStatusRecs[p].VerzendStatus = 100;
        }
    }
    if (RvxStaat().UseRVXdatabase && VerzendtElektronisch())
        return {};
    return VerzendResultaten(dm, status, documentID);
}
