/*
 * Turns the workflow state of a return into warnings for the pre-send check. A check enters
 * through ControleerWorkflowStatus, which on request empties the shared warning list, lets
 * ShowStatusWarning fill it per person, and then copies the list into the check. The main form is
 * reached only through the registered functions, which may be absent. Person 0 has to be handled
 * before person 1, because it stores an answer that is read for both.
 */
#include "shell/workflowcontrole.h"

#include "calc/rekenvariabelen.h"
#include "database/aangifteinfo.h"
#include "database/datamodule.h"
#include "database/gebruikers.h"
#include "database/modulestaat.h"
#include "database/workflow.h"
#include "filing/aangiftecontrole.h"
#include "filing/statuswaarschuwingen.h"
#include "foundation/datums.h"
#include "foundation/errormessage.h"
#include "foundation/tavfout.h"
#include "returndoc/persoonrecords.h"
#include "workflow/statusobject.h"

namespace {

constexpr int kKlantID = 6389;              // the person's input: client id
constexpr int kAkkoordInWorkflow = 11048;   // return answer: client approval is a task
// Task numbers of the workflow state.
constexpr int kTaakInvoeren = 1, kTaakControleren = 2, kTaakAkkoord = 3;

const QString kPadStatus = QStringLiteral("\\Algemeen\\Status aangifte");
const QString kPadPlanning = QStringLiteral("\\Algemeen\\Planning aangifte");

// ShowStatusWarning dereferences the data module without a test of its own, so its caller asks
// this first.
bool Verbonden()
{
    TTavDataModule* dm = GetDataModule();
    return dm && dm->IsVerbonden();
}

void Warnings(TStatusWarnings& lijst, int soort, const QString& tekst, int persoon, const QString& pad)
{
    lijst.VoegToe(soort, tekst, static_cast<uint8_t>(persoon), pad);
}

}  // namespace

TWorkflowControleDiensten& WorkflowControleDiensten()
{
    // A local static is created at the first call, so functions can be registered whatever order
    // the start-up code runs in.
    static TWorkflowControleDiensten diensten;
    return diensten;
}

// Only appends to the shared list; clearing it is left to the caller, so that the warnings of two
// persons can stand together.
void ShowStatusWarning(int p, const TAangifteControle& c)
{
    TStatusWarnings& lijst = StatusWaarschuwingenLijst();
    const QString pre = c.Prefix(p);
    try {
        TTavDataModule& dm = *GetDataModule();
        TStatusObject status;
        const qint32 id = GetAangifteID(dm, Invoer(p, kKlantID), 2021, 40, 1, 0);
        if (id == 0) {
            // Without a record there is no task to report: this single warning is all the person
            // gets, and the status text is not updated.
            Warnings(lijst, 8, pre + QStringLiteral("AangifteRecord niet gevonden"), p, QString());
            return;
        }
        status.VulstatusObject(id);
        const TTavTaakRec taak = status.GetHuidigeTaak();
        const int taakCode = status.GetHuidigeTaakCode();
        const int statusCode = status.GetStatusCode();
        // The answer belongs to the return as a whole, so only person 0 writes it. The choice of
        // search code further down reads it back for either person.
        if (p == 0)
            ZetAlgemeenAntwoord(kAkkoordInWorkflow,
                                status.IsTaakActief(kTaakAkkoord) ? QStringLiteral("j") : QStringLiteral("n"));

        // Outside sending exactly one status line is added. The status codes are tested before the
        // task code, so status 9998 with task code 999 reads as broken off, not as completed.
        if (!c.ViaVerzenden()) {
            if (statusCode == 9998)
                Warnings(lijst, 8, pre + QStringLiteral("De behandeling van deze aangifte is afgebroken"), p, kPadStatus);
            else if (statusCode == 6300)
                Warnings(lijst, 8, pre + QStringLiteral("Verzendbestand geweigerd door de Belastingdienst"), p, kPadStatus);
            else if (statusCode == 6350)
                Warnings(lijst, 8, pre + QStringLiteral("Elektronische verzending is mislukt"), p, kPadStatus);
            else if (taakCode == 999)
                Warnings(lijst, 2, pre + QStringLiteral("Aangifte is voltooid"), p, kPadStatus);
            else
                Warnings(lijst, 2, pre + QStringLiteral("Huidige taak is ") + taak.TaakOmschrijving, p, kPadStatus);
        } else {
            // Unfinished checking blocks when another user has to do it;
            // unfinished input blocks as well when it is someone else's.
            const int controleSoort =
                status.IsTaakActief(kTaakControleren) && !status.IsTaakVanGebruiker(kTaakControleren) ? 9 : 8;
            // The user's own input takes over the kind of the checking: 9 when checking is active
            // for someone else, otherwise 8. Input that is not the user's is 9 whoever does the
            // checking.
            const int invoerSoort = status.IsTaakVanGebruiker(kTaakInvoeren) ? controleSoort : 9;
            const bool met = c.MetStatusWaarschuwingen();
            if (taakCode == 200 && met) {
                Warnings(lijst, 9,
                         pre + (statusCode == 2900 ? QStringLiteral("Aangifte moet opnieuw worden aangemaakt of geconverteerd")
                                                   : QStringLiteral("Huidige taak is Voorbereiden. Controleer of u de juiste "
                                                                    "aangifte heeft geopend")),
                         p, kPadStatus);
            } else if (taakCode == 300 && met) {
                Warnings(lijst, invoerSoort, pre + QStringLiteral("Het invoeren is nog niet afgerond"), p, kPadStatus);
                // Both warnings get the input kind, so an active checking task weighs no more here
                // than the unfinished input before it.
                if (status.IsTaakActief(kTaakControleren))
                    Warnings(lijst, invoerSoort, pre + QStringLiteral("De aangifte is niet gecontroleerd"), p, kPadStatus);
            } else if (taakCode == 400 && met) {
                Warnings(lijst, controleSoort, pre + QStringLiteral("Het controleren is nog niet afgerond"), p, kPadStatus);
            } else if (taakCode == 999) {
                // Unlike the three branches above, this one ignores the status-warnings setting: a
                // finished or broken-off return is reported whenever the check runs for sending.
                Warnings(lijst, 8,
                         pre + (statusCode == 9998 ? QStringLiteral("De behandeling van deze aangifte is afgebroken")
                                                   : QStringLiteral("De behandeling van deze aangifte is voltooid")),
                         p, kPadStatus);
            }
        }

        // Runs in both modes, so the assignment can be reported on top of the status line above.
        if (c.MetStatusWaarschuwingen() && !status.IsTaakVanGebruiker(status.GetHuidigeTaakIndex()))
            Warnings(lijst, 7,
                     pre + QStringLiteral("Taak ") + taak.TaakOmschrijving + QStringLiteral(" is toegewezen aan ") +
                         GetGebruikersNaam(dm, status.GetToegewezenAan(status.GetHuidigeTaakIndex())) +
                         QStringLiteral(", huidige gebruiker is ") + GetGebruikersNaam(dm, ModuleStaat(dm).HuidigeGebruiker.ID),
                     p, kPadPlanning);

        // A stored value that is no date (kept as it stands) has no deadline to check.
        if (IsGeldigeDatum(taak.PlanningsDatum.trimmed())) {
            // Only a moment strictly later than the planned one is overdue and gives kind 8;
            // exactly on it the warning stays at 2.
            const bool verlopen = TekstNaarDatumTijd(Vandaag(), NuTijd()) > TekstNaarDatumTijd(taak.PlanningsDatum);
            Warnings(lijst, verlopen ? 8 : 2,
                     pre + QStringLiteral("Taak ") + taak.TaakOmschrijving + QStringLiteral(" af te ronden voor ") +
                         DatumVoluit(taak.PlanningsDatum),
                     p, kPadPlanning);
        }

        // When sending, the current task does not matter: the search uses 500 if client approval
        // is a task in the workflow and 600 if not.
        const int zoekCode = c.ViaVerzenden()
                                 ? (AlgemeenAntwoord(kAkkoordInWorkflow) == QLatin1String("j") ? 500 : 600)
                                 : taakCode;
        QString namen;
        int32_t soort = 2;
        if (ZoekOpvragen(dm, id, zoekCode, namen, soort)) {
            // Sending makes a kind 7 heavier; other kinds pass unchanged, so the initial 2 stays 2
            // unless the search sets another.
            if (soort == 7 && c.ViaVerzenden()) soort = 8;
            Warnings(lijst, soort, pre + QStringLiteral("Opgevraagde gegevens te ontvangen van ") + namen, p, kPadStatus);
        }

        // The function is optional, and calling an empty std::function throws, hence the test.
        if (const auto& zet = WorkflowControleDiensten().zetPersoonStatus)
            zet(p,
                zoekCode == 999 ? QStringLiteral("Aangifte is afgehandeld")
                                : QStringLiteral("Huidige taak: ") + taak.TaakOmschrijving,
                zoekCode, statusCode);
    } catch (const std::exception& e) {
        // An exception skips the remaining steps, so the person's status text, which is set last,
        // may keep its earlier value.
        FoutMelding(QStringLiteral("Fout in ShowStatusWarning: \r\n") + FoutTekst(e), false);
    }
}

void ControleerWorkflowStatus(TAangifteControle& c)
{
    TWorkflowControleDiensten& d = WorkflowControleDiensten();
    TStatusWarnings& lijst = StatusWaarschuwingenLijst();
    if (d.statusBijwerken && d.statusBijwerken()) {
        // The list is emptied before the connection is tested, so a refresh without a connection
        // leaves no old warnings behind.
        lijst.Leeg();
        if (Verbonden()) {
            ShowStatusWarning(0, c);
            if (c.MetPartner()) ShowStatusWarning(1, c);
        }
        // The request is taken back even when there was no connection. Later checks then copy the
        // kept list until the main form asks again.
        if (d.wisStatusBijwerken) d.wisStatusBijwerken();
    }
    for (int i = 0; i < lijst.Count(); ++i) {
        const TStatusWaarschuwing& w = lijst.Waarschuwing(i);
        c.VoegWaarschuwingToe(w.Soort, w.Tekst, w.Pad, QString(), w.Persoon);
    }
}

void RegistreerWorkflowControle() { RegistreerControleRegel(TControleGroep::WorkflowStatus, &ControleerWorkflowStatus); }
