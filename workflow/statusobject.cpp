/*
 * Brings the workflow of one return into memory, puts its task rows in order and writes the result
 * back. A fill reads the return row first, then the year record that goes with its kind of tax,
 * and the task rows last, because planning and assignments are worked out from those records.
 * Corrections made during a fill go to the database at once, row by row, while the setters change
 * memory until SlaTakenOp stores them. The arrays share one index, the task number 0 to 8, and the
 * loaded flags tell later steps whether a record may be used. Sorteren and NeemOver must be set
 * before the fill.
 */
#include "workflow/statusobject.h"

#include "database/codetabellen.h"
#include "database/datamodule.h"
#include "database/gebruikers.h"
#include "database/modulestaat.h"
#include "database/reparaties.h"
#include "database/rijhulp.h"
#include "database/tavdataset.h"
#include "foundation/codetabellen.h"
#include "foundation/datums.h"
#include "foundation/errormessage.h"
#include "foundation/tavfout.h"
#include "workflow/planninginstellingen.h"

#include <algorithm>
#include <limits>

namespace {

// Task numbers of the tasks that planning and roles concern: 200 to 600.
constexpr int kEersteRolTaak = 0;
// Inclusive bound: the role loops run with <= and index AssAccInstellingen, which has five
// entries, so 4 is the highest number that fits there.
constexpr int kLaatsteRolTaak = 4;
constexpr int kTaakControleren = 2;
constexpr int kTaakAkkoordKlant = 3;
constexpr int kTaakVerzenden = 4;
// A task number, thus an index into Taken, and not the task code 999 it stands for.
constexpr int kTaakGereed = 8;

// These two tests choose the year record: kinds 1 and 4 work with UitSchatVelden, kinds 3 and 5
// with BtwJaar. Other kinds have neither, so their planning and role steps do nothing.
bool IsInkomstenOfVpb(int middel) { return middel == 1 || middel == 4; }
bool IsBtwOfIcp(int middel) { return middel == 3 || middel == 5; }

// Repairs returns of 2011 left at the provisional-assessment task, once per
// data module, before its first workflow state is read.
void ZorgVoorTaakReparatie(TTavDataModule& dm)
{
    TTavModuleStaat& staat = ModuleStaat(dm);
    if (staat.TaakReparatieGedaan)
        return;
    // The flag is set before the repair runs, so a repair that throws is not tried again at the
    // next fill on this data module.
    staat.TaakReparatieGedaan = true;
    RepareerTaakIsVoorlopigeAanslag(dm);
}

}  // namespace

// Gives the object a usable state before the first fill: display order equals task order, and
// status code 999 stands for "no status line".
TStatusObject::TStatusObject()
{
    Sorteren = true;
    NeemOver = false;
    Gevuld = false;
    TaakStatusCode.fill(999);
    for (int i = 0; i < AantalTaken; ++i)
        TaakVolgorde[i] = static_cast<quint8>(i);
}

// Gives a reference, so callers need no null test; without a data module it throws. The module is
// asked for again at each call and not kept in the object.
TTavDataModule& TStatusObject::Dm() const
{
    TTavDataModule* dm = GetDataModule();
    if (!dm)
        throw ETavFout(QStringLiteral("Geen verbinding met de database"));
    return *dm;
}

size_t TStatusObject::TaakIndex(int taak)
{
    // Tested before the cast, because a negative number would turn into a huge size_t. Display
    // positions pass through here too, as they have the same range.
    if (taak < 0 || taak >= AantalTaken)
        throw ERangeError();
    return static_cast<size_t>(taak);
}

TTavTaakRec& TStatusObject::Taak(int taak) { return Taken[TaakIndex(taak)]; }
const TTavTaakRec& TStatusObject::Taak(int taak) const { return Taken[TaakIndex(taak)]; }

// ---- filling ----

void TStatusObject::VulstatusObject(qint32 aangifteID)
{
    // The old return is dropped before anything is read, so a refill that fails halfway does not
    // leave its records and loaded flags behind. Gevuld is not reset here; SlaTakenOp therefore
    // also tests the return ID.
    AangifteInfo = TTavAangifteRec();
    UitSchatVelden = TUitschatveldenRec();
    HuidigeStatusRegel = TTavStatusRegelRec();
    BtwJaar = TTavBtwJaarRec();
    StatusGeladen = false;
    UitSchatGeladen = false;
    BtwJaarGeladen = false;

    TTavDataModule& dm = Dm();
    ZorgVoorTaakReparatie(dm);
    LeesPlanningInstellingen();
    dm.CloseAllQuerys();
    TTavAangifteRec info;
    if (!GetAangifteInfo(dm, aangifteID, info))
        throw ETavFout(QStringLiteral("VulstatusObject: AangifteInfoRec met ID=") + QString::number(aangifteID) +
                       QStringLiteral(" niet gevonden"));
    // AangifteInfo must be set before the next step, as SetHuidigeTaakCode finds the return row
    // through AangifteInfo.ID.
    AangifteInfo = info;
    // A return with a code below 200 enters the workflow at its first task; a code of 150, for
    // instance, becomes 200 in the row as well as in memory.
    if (AangifteInfo.HuidigeTaakCode < 200)
        SetHuidigeTaakCode(200);
    LeesUitSchatVelden();
    LeesBtwJaar();
    // Runs after both year records, because LaadTaken plans and assigns from them and tests their
    // loaded flags.
    LaadTaken();
    Gevuld = true;
}

// Period 40 reads TavUitSchatVelden for kinds 1 and 4; period 41 reads TavUitExtraJaar, for kind 4
// alone. Other combinations return with UitSchatGeladen still false, which keeps the later steps
// away from the empty record.
void TStatusObject::LeesUitSchatVelden()
{
    const int middel = AangifteInfo.BelastingMiddel;
    if (!IsInkomstenOfVpb(middel))
        return;
    QString tabel;
    if (middel == 4 && AangifteInfo.Periode == 41)
        tabel = QStringLiteral("TavUitExtraJaar");
    else if (AangifteInfo.Periode == 40)
        tabel = QStringLiteral("TavUitSchatVelden");
    else
        return;
    TTavDataModule& dm = Dm();
    const qint32 klant = AangifteInfo.KlantID;
    const qint32 jaar = AangifteInfo.Jaar;
    TUitschatveldenRec rec;
    // An existing row is converted only on a takeover. A missing row is made and then read back,
    // so that rec holds what the table holds; if either step fails, the record counts as not
    // loaded.
    if (GetUitSchatVeldenTabel(dm, klant, jaar, rec, tabel)) {
        if (NeemOver) {
            ConverteerUitschatveldenrec(dm, rec, middel == 1 ? QStringLiteral("p") : QStringLiteral("v"));
            BergUitSchatVelden(dm, rec);
        }
    } else if (!MaakUitSchatVeldenJaar(dm, klant, jaar, tabel) || !GetUitSchatVeldenTabel(dm, klant, jaar, rec, tabel)) {
        return;
    }
    UitSchatVelden = rec;
    UitSchatGeladen = true;
}

// Reads the VAT-year row, or builds one from the key fields. Last year's people go into empty
// roles only: with assistant 12 now and 7 last year it stays 12, with 0 now it becomes 7.
void TStatusObject::LeesBtwJaar()
{
    if (!IsBtwOfIcp(AangifteInfo.BelastingMiddel))
        return;
    TTavDataModule& dm = Dm();
    const qint32 klant = AangifteInfo.KlantID;
    const qint32 jaar = AangifteInfo.Jaar;
    const qint32 sub = AangifteInfo.SubNummer;
    TTavBtwJaarRec rec;
    const bool bestaat = GetBtwJaar(dm, klant, jaar, sub, rec);
    if (!bestaat) {
        rec = TTavBtwJaarRec();
        rec.Nieuw = true;
        rec.KlantID = klant;
        rec.Jaar = jaar;
        rec.SubNummer = sub;
    }
    // An existing row is left alone unless a takeover was asked for. A new row is stored below
    // even when last year has none, so the next fill finds it.
    if (!bestaat || NeemOver) {
        TTavBtwJaarRec vorig;
        if (GetBtwJaar(dm, klant, jaar - 1, sub, vorig)) {
            if (rec.AssistentID == 0)
                rec.AssistentID = vorig.AssistentID;
            if (rec.Assistent2ID == 0)
                rec.Assistent2ID = vorig.Assistent2ID;
            if (rec.AccordantID == 0)
                rec.AccordantID = vorig.AccordantID;
        }
        BergBtwJaar(dm, rec);
    }
    BtwJaar = rec;
    BtwJaarGeladen = true;
}

// Sets up nine new rows for this return, so that tasks without a database row still have a code, a
// description and neutral status values when LaadTaken lays the stored rows over them.
void TStatusObject::ResetTaken()
{
    HuidigeStatusRegel = TTavStatusRegelRec();
    StatusGeladen = false;
    // The :: is needed: inside the class, plain Taken means the member array and not the function
    // that gives the task table.
    const auto namen = ::Taken();
    for (int i = 0; i < AantalTaken; ++i) {
        TTavTaakRec taak;
        taak.Nieuw = true;
        taak.AangifteID = AangifteInfo.ID;
        taak.TaakCode = TTAken2TaakCode(i);
        // The table is read one place further than the task number: task 0 takes entry 1 and task
        // 8 takes entry 9.
        taak.TaakOmschrijving = QString::fromLatin1(namen[i + 1].Omschrijving);
        Taken[i] = taak;
        TaakVolgorde[i] = static_cast<quint8>(i);
        TaakStatusCode[i] = 999;
        TaakStatusOmschrijving[i].clear();
        TaakStatusDatum[i].clear();
        TaakStatusGebruiker[i].clear();
        TaakStatusOpmerking[i].clear();
        // The largest values put a task without a status line behind those that have one.
        m_sorteerDag[i] = std::numeric_limits<qint32>::max();
        m_sorteerInvoer[i] = std::numeric_limits<TDatumTijd>::max();
    }
}

// Indexes the arrays without a range check, so the task number must come from TaakCodeNaarTaak, as
// it does in both callers.
void TStatusObject::VulTaakStatus(int taak, const TTavStatusRegelRec& regel)
{
    TaakStatusCode[taak] = static_cast<qint16>(regel.StatusCode);
    TaakStatusOmschrijving[taak] = regel.StatusOmschrijving;
    TaakStatusDatum[taak] = DatumMetScheidingsteken(regel.Datum, QLatin1Char('-'));
    TaakStatusGebruiker[taak] = GetGebruikersNaam(Dm(), regel.GebruikerID);
    TaakStatusOpmerking[taak] = regel.Opmerking;
    // Sorting needs a day number, because the date text starts with the day: as text, 02-01-2020
    // would come after 01-12-2020.
    m_sorteerDag[taak] = DatumNaarDagnummer(regel.Datum);
    m_sorteerInvoer[taak] = regel.DatumInvoer;
}

void TStatusObject::BewaarTaak(int taak) { BergTaak(Dm(), Taken[taak]); }

// Lays the stored rows over the reset ones, then runs the correcting steps. Those steps depend on
// each other's results, so their order matters.
void TStatusObject::LaadTaken()
{
    TTavDataModule& dm = Dm();
    ResetTaken();
    for (const TTavTaakRec& rij : GetTakenVanAangifte(dm, AangifteInfo.ID)) {
        int taak = 0;
        // A row whose code is not one of the nine workflow tasks is skipped and keeps its database
        // contents.
        if (!TaakCodeNaarTaak(rij.TaakCode, taak))
            continue;
        Taken[taak] = rij;
        TTavStatusRegelRec regel;
        if (rij.StatusID == 0 || !GetStatusregel(dm, rij.StatusID, regel))
            continue;
        VulTaakStatus(taak, regel);
        if (regel.ID == AangifteInfo.HuidigeStatusID) {
            HuidigeStatusRegel = regel;
            StatusGeladen = true;
        }
    }
    // Last year's values come first, so that the settings in BepaalWorkflow can overrule the
    // membership taken over. VulAssAccUitTaken must run before WijsTakenToe: it picks up people
    // from the tasks for empty roles, and WijsTakenToe would otherwise replace those people with
    // the empty role.
    NeemTakenOverVanVorigJaar();
    BepaalWorkflow();
    BepaalPlanning();
    VulAssAccUitTaken();
    WijsTakenToe();
    // No task row pointed to the return's current status line, so it is fetched by its own ID.
    if (!StatusGeladen)
        LaadHuidigeStatusRegel();
    if (Sorteren)
        SorteerTaken();
}

// Copies membership, assignee, workload and planning date of tasks 0 to 4 from the same return of
// a year earlier. Status fields are left out, since progress does not carry over.
void TStatusObject::NeemTakenOverVanVorigJaar()
{
    TTavDataModule& dm = Dm();
    const qint32 vorigeAangifte = ZoekAangifteID(AangifteInfo.KlantID, AangifteInfo.BelastingMiddel, AangifteInfo.Periode,
                                                 AangifteInfo.Jaar - 1, AangifteInfo.SubNummer);
    if (vorigeAangifte != 0) {
        for (int i = kEersteRolTaak; i <= kLaatsteRolTaak; ++i) {
            TTavTaakRec& taak = Taken[i];
            TTavTaakRec vorig;
            // Without NeemOver only tasks that have no row yet are filled, which leaves changes in
            // stored rows as they are. With NeemOver, stored rows are overwritten too.
            if (!(taak.Nieuw || NeemOver) || !GetTaak(dm, vorigeAangifte, taak.TaakCode, vorig))
                continue;
            taak.InWorkFlow = vorig.InWorkFlow;
            taak.ToegewezenAanID = vorig.ToegewezenAanID;
            taak.Werklast = vorig.Werklast;
            taak.PlanningsDatum = DatumVolgendJaar(vorig.PlanningsDatum, true);
            // A task outside the workflow gets no row of its own.
            if (taak.InWorkFlow || !taak.Nieuw)
                BewaarTaak(i);
        }
    }
    // Every return has a row for task 999.
    if (Taken[kTaakGereed].Nieuw) {
        TTavTaakRec& gereed = Taken[kTaakGereed];
        gereed.InWorkFlow = true;
        BewaarTaak(kTaakGereed);
    }
}

// Tasks 0, 1 and 4 are put in the workflow whatever the row said. Tasks 2 and 3 follow their
// setting: "a" puts them in, "n" takes them out, and another value leaves the choice stored with
// the return.
void TStatusObject::BepaalWorkflow()
{
    const auto zet = [this](int taak, bool inWorkflow) {
        // Rows that already agree are not written, so repeated fills cause no needless updates.
        if (Taken[taak].InWorkFlow == inWorkflow)
            return;
        Taken[taak].InWorkFlow = inWorkflow;
        BewaarTaak(taak);
    };
    const auto volgInstelling = [&](int taak, const QString& instelling) {
        if (instelling == QLatin1String("a"))
            zet(taak, true);
        else if (instelling == QLatin1String("n"))
            zet(taak, false);
    };
    zet(0, true);
    zet(1, true);
    zet(kTaakVerzenden, true);
    volgInstelling(kTaakControleren, PlanningInstellingen().InstellingControleren);
    volgInstelling(kTaakAkkoordKlant, PlanningInstellingen().InstellingWachtOpAkkoord);
}

// Keeps the planned date of task 4 and the year record in step. For kinds 1 and 4 a valid date
// sets PlanMaand, and an empty date is derived from PlanMaand; for kinds 3 and 5 the date follows
// from the period.
void TStatusObject::BepaalPlanning()
{
    const int middel = AangifteInfo.BelastingMiddel;
    const int periode = AangifteInfo.Periode;
    const int jaar = AangifteInfo.Jaar;
    TTavTaakRec& verzenden = Taken[kTaakVerzenden];
    const auto zetPlanning = [&](const QString& datum) {
        if (datum == verzenden.PlanningsDatum)
            return;
        verzenden.PlanningsDatum = datum;
        BewaarTaak(kTaakVerzenden);
    };
    if (IsInkomstenOfVpb(middel)) {
        if (periode != 40)
            return;
        TUitschatveldenRec& u = UitSchatVelden;
        // A stored value that is no date is kept as it stands: it plans
        // nothing and is not planned over.
        if (IsGeldigeDatum(verzenden.PlanningsDatum)) {
            // An extension granted (status above 1) before the planned date
            // moves the plan to the day before the extension ends.
            if (!u.TerugkopUit.isEmpty() && !u.UitstelTot.isEmpty() && u.UitstelStatus > 1) {
                const QString dagErvoor = VorigeDag(u.UitstelTot);
                // The plan only moves forward in time. With an extension until 1 September, a plan
                // for 15 September becomes 31 August, while a plan for 20 August stays.
                if (DatumEerder(dagErvoor, verzenden.PlanningsDatum))
                    zetPlanning(dagErvoor);
            }
            // Worked out after the possible move above, so the month belongs to the date that was
            // kept. The months count against the year after the tax year.
            const int planMaand = DatumToPlanMaand(verzenden.PlanningsDatum, jaar + 1);
            if (planMaand != u.PlanMaand) {
                u.PlanMaand = planMaand;
                SchrijfPlanMaand();
            }
        } else if (verzenden.PlanningsDatum.isEmpty() && u.PlanMaand != 0) {
            zetPlanning(PlanMaand2Datum(u.PlanMaand, jaar + 1));
        }
    } else if (IsBtwOfIcp(middel)) {
        // A date that differs from the computed one is replaced at each fill. Period 40 gives
        // month 3 of the next year; for other periods a column of 4 gives month 5 of the tax year
        // itself.
        zetPlanning(periode == 40 ? PlanMaand2Datum(3, jaar + 1) : PlanMaand2Datum(PeriodeKolom(periode) + 1, jaar));
    }
}

// Updates the single column PlanMaand in the table the record came from, without storing the rest
// of the record. Without a loaded record there is no row to address.
void TStatusObject::SchrijfPlanMaand()
{
    if (!UitSchatGeladen)
        return;
    TTavDataModule& dm = Dm();
    TTavAdoQuery query(cursorsoort::Bewerkbaar);
    if (!SelectUitSchatVelden(dm, query, UitSchatVelden.KlantID, UitSchatVelden.Tabel, UitSchatVelden.Jaar))
        return;
    // The planned month is a convenience for the lists; a row that cannot
    // take it keeps its old value.
    try {
        query.Edit();
        dm.ZetIntWaarde(query, QStringLiteral("PlanMaand"), UitSchatVelden.PlanMaand);
        query.Post();
    } catch (const std::exception&) {
        // Drops the pending edit. Memory keeps the new month while the row has the old one, so a
        // later fill that still finds a valid date sees the difference and tries again.
        query.Cancel();
    }
}

// Fills empty roles in the year record from people already assigned to tasks. The pointers let one
// piece of code serve both record types; they point into members of this object.
void TStatusObject::VulAssAccUitTaken()
{
    const int middel = AangifteInfo.BelastingMiddel;
    qint32 *assistent = nullptr, *assistent2 = nullptr, *accordant = nullptr;
    if (IsInkomstenOfVpb(middel) && AangifteInfo.Periode == 40 && UitSchatGeladen) {
        assistent = &UitSchatVelden.AssistentID;
        assistent2 = &UitSchatVelden.Assistent2ID;
        accordant = &UitSchatVelden.AccordantID;
    } else if (IsBtwOfIcp(middel) && BtwJaarGeladen) {
        assistent = &BtwJaar.AssistentID;
        assistent2 = &BtwJaar.Assistent2ID;
        accordant = &BtwJaar.AccordantID;
    } else {
        return;
    }
    const std::array<int, 5>& rollen = PlanningInstellingen().AssAccInstellingen;
    // Gives 0 both for a task with another role and for one without an assignee, so the searches
    // below go on to the next task.
    const auto toegewezen = [&](int taak, int rol) {
        return rollen[taak] == rol && Taken[taak].ToegewezenAanID != 0 ? Taken[taak].ToegewezenAanID : 0;
    };
    const auto eerste = [&](int rol) {
        for (int i = kEersteRolTaak; i <= kLaatsteRolTaak; ++i)
            if (const qint32 id = toegewezen(i, rol))
                return id;
        return 0;
    };
    // The accordant is searched from the last task back, the assistants from the first task on. If
    // tasks 2 and 4 both have the accordant role, with users 7 and 9, user 9 is chosen.
    const auto laatste = [&](int rol) {
        for (int i = kLaatsteRolTaak; i >= kEersteRolTaak; --i)
            if (const qint32 id = toegewezen(i, rol))
                return id;
        return 0;
    };
    bool gevuld = false;
    const auto vul = [&](qint32* rol, qint32 id) {
        // A role that is filled in the record wins over the tasks, and an assignee of 0 does not
        // count as a find.
        if (*rol != 0 || id == 0)
            return;
        *rol = id;
        gevuld = true;
    };
    vul(assistent, eerste(assacc::Assistent));
    vul(assistent2, eerste(assacc::Assistent2));
    vul(accordant, laatste(assacc::Accordant));
    if (!gevuld)
        return;
    if (IsBtwOfIcp(middel))
        BergBtwJaar(Dm(), BtwJaar);
    else
        BergUitSchatVelden(Dm(), UitSchatVelden);
}

// Passes the people of the year record on to the tasks by their role setting. Period 41 of kind 4
// takes part here, though VulAssAccUitTaken does not fill its roles.
void TStatusObject::WijsTakenToe()
{
    const int middel = AangifteInfo.BelastingMiddel;
    const int periode = AangifteInfo.Periode;
    qint32 assistent = 0, assistent2 = 0, accordant = 0;
    if (IsInkomstenOfVpb(middel) && UitSchatGeladen && (periode == 40 || (middel == 4 && periode == 41))) {
        assistent = UitSchatVelden.AssistentID;
        assistent2 = UitSchatVelden.Assistent2ID;
        accordant = UitSchatVelden.AccordantID;
    } else if (IsBtwOfIcp(middel) && BtwJaarGeladen) {
        assistent = BtwJaar.AssistentID;
        assistent2 = BtwJaar.Assistent2ID;
        accordant = BtwJaar.AccordantID;
    } else {
        return;
    }
    const std::array<int, 5>& rollen = PlanningInstellingen().AssAccInstellingen;
    for (int i = kEersteRolTaak; i <= kLaatsteRolTaak; ++i) {
        TTavTaakRec& taak = Taken[i];
        // Cleared in memory only at this point; SlaTakenOp writes it later for tasks that already
        // have a row.
        if (!taak.InWorkFlow) {
            taak.ToegewezenAanID = 0;
            taak.Werklast = 0;
            taak.PlanningsDatum.clear();
            continue;
        }
        qint32 nieuw = taak.ToegewezenAanID;
        // An empty role counts as well: a task set to assistant becomes unassigned when the record
        // has none. A setting outside these four keeps the present assignee.
        switch (rollen[i]) {
        case assacc::Niemand: nieuw = 0; break;
        case assacc::Assistent: nieuw = assistent; break;
        case assacc::Assistent2: nieuw = assistent2; break;
        case assacc::Accordant: nieuw = accordant; break;
        default: break;
        }
        if (nieuw != taak.ToegewezenAanID) {
            taak.ToegewezenAanID = nieuw;
            BewaarTaak(i);
        }
    }
}

// Used when no task row led to the current line. It also points the matching task row to that line
// and stores it, so the next fill finds the status through the row.
void TStatusObject::LaadHuidigeStatusRegel()
{
    TTavStatusRegelRec regel;
    if (!GetStatusregel(Dm(), AangifteInfo.HuidigeStatusID, regel))
        return;
    HuidigeStatusRegel = regel;
    StatusGeladen = true;
    int taak = 0;
    // The line still counts as the current status when its task is outside the nine; there is just
    // no row to link.
    if (!TaakCodeNaarTaak(regel.TaakCode, taak))
        return;
    VulTaakStatus(taak, regel);
    Taken[taak].StatusID = regel.ID;
    BewaarTaak(taak);
}

void TStatusObject::SorteerTaken()
{
    // Equal keys keep task order because the sort is stable and starts from 0 to 8. With day 100
    // for task 0, day 98 for task 1 and no other lines, the order becomes 1, 0, 2 up to 8.
    std::stable_sort(TaakVolgorde.begin(), TaakVolgorde.end(), [this](quint8 a, quint8 b) {
        if (m_sorteerDag[a] != m_sorteerDag[b])
            return m_sorteerDag[a] < m_sorteerDag[b];
        return m_sorteerInvoer[a] < m_sorteerInvoer[b];
    });
}

// ---- current task and storing ----

int TStatusObject::BepaalHuidigeTaakCode() const
{
    if (!StatusGeladen)
        return 200;
    const int status = HuidigeStatusRegel.StatusCode;
    // The upper limit also makes the cast to qint16 below lossless.
    if (status < 999 || status > 9999)
        throw ERangeError();
    const int volgende = GetTaakCodeVanStatusCode(Dm(), static_cast<qint16>(status));
    if (volgende < 100 || volgende > 999)
        throw ERangeError();
    int taak = 0;
    if (!TaakCodeNaarTaak(volgende, taak))
        return 200;
    // Skips tasks outside the workflow. If the next task is 400 and tasks 2 and 3 are both out,
    // the walk from 2 ends at 4 and gives 600.
    for (; taak < AantalTaken; ++taak)
        if (Taken[taak].InWorkFlow)
            return TTAken2TaakCode(taak);
    return 200;
}

void TStatusObject::SlaTakenOp()
{
    if (!Gevuld || AangifteInfo.ID == 0)
        return;
    TTavDataModule& dm = Dm();
    rijhulp::InTransactie(dm, [&] {
        for (int i = 0; i < AantalTaken; ++i) {
            TTavTaakRec& taak = Taken[i];
            // A task outside the workflow that has no row gets none; one that has a row is stored,
            // so that its removal is recorded.
            if (!taak.InWorkFlow && taak.Nieuw)
                continue;
            // Set again because Taken is public and callers can replace whole records; the array
            // position decides the code.
            taak.AangifteID = AangifteInfo.ID;
            taak.TaakCode = TTAken2TaakCode(i);
            BergTaak(dm, taak);
        }
        // Comes after the rows but inside the same transaction, and uses the membership in memory
        // that was just stored.
        SetHuidigeTaakCode(BepaalHuidigeTaakCode());
    });
}

void TStatusObject::SetHuidigeTaakCode(int taakCode)
{
    // Memory follows only after a successful write, so it does not run ahead of the return row.
    if (taakCode != AangifteInfo.HuidigeTaakCode && UpdateHuidigeTaakCode(taakCode))
        AangifteInfo.HuidigeTaakCode = taakCode;
}

// Catches standard exceptions and reports them, so callers must look at the answer. It leaves
// AangifteInfo alone; SetHuidigeTaakCode updates that.
bool TStatusObject::UpdateHuidigeTaakCode(int taakCode)
{
    try {
        TTavDataModule& dm = Dm();
        TTavAdoQuery query(cursorsoort::Bewerkbaar);
        if (!SelectAangifteInfoOpID(dm, query, AangifteInfo.ID))
            throw ETavFout(QStringLiteral("AangifteInfo met ID = ") + QString::number(AangifteInfo.ID) +
                           QStringLiteral(" niet gevonden"));
        query.Edit();
        rijhulp::SchrijfRij(query, [&] { dm.ZetIntWaarde(query, QStringLiteral("HuidigeTaakCode"), taakCode); });
        return true;
    } catch (const std::exception& e) {
        FoutMelding(QStringLiteral("Fout in UpdateHuidigeTaakCode:\r\n") + QString::fromUtf8(e.what()));
        return false;
    }
}

// ---- readers ----

int TStatusObject::GetHuidigeTaakIndex() const
{
    int taak = 0;
    return TaakCodeNaarTaak(AangifteInfo.HuidigeTaakCode, taak) ? taak : 0;
}

TTavTaakRec TStatusObject::GetHuidigeTaak() const { return Taken[GetHuidigeTaakIndex()]; }

int TStatusObject::GetStatusCode() const { return StatusGeladen ? HuidigeStatusRegel.StatusCode : 999; }

bool TStatusObject::IsHuidigeStatusVanTaak(int taak) const
{
    // The loaded flag is tested first, since without a current line the ID in HuidigeStatusRegel
    // means nothing.
    return StatusGeladen && Taak(taak).StatusID == HuidigeStatusRegel.ID;
}

bool TStatusObject::IsTaakVanGebruiker(int taak) const
{
    const qint32 toegewezen = Taak(taak).ToegewezenAanID;
    return toegewezen == 0 || toegewezen == ModuleStaat(Dm()).HuidigeGebruiker.ID;
}

bool TStatusObject::IsTaakActief(int taak) const { return Taak(taak).InWorkFlow; }
qint32 TStatusObject::GetToegewezenAan(int taak) const { return Taak(taak).ToegewezenAanID; }
QString TStatusObject::GetPlanningsDatum(int taak) const { return Taak(taak).PlanningsDatum; }
qint32 TStatusObject::GetWerklast(int taak) const { return Taak(taak).Werklast; }
QString TStatusObject::GetTaakOmschrijving(int taak) const { return Taak(taak).TaakOmschrijving; }

int TStatusObject::GetTaakVolgorde(int positie) const { return TaakVolgorde[TaakIndex(positie)]; }

int TStatusObject::GetTaakStatusCode(int taak) const { return TaakStatusCode.at(TaakIndex(taak)); }
QString TStatusObject::GetTaakStatusOmschrijving(int taak) const { return TaakStatusOmschrijving.at(TaakIndex(taak)); }
QString TStatusObject::GetTaakStatusDatum(int taak) const { return TaakStatusDatum.at(TaakIndex(taak)); }
QString TStatusObject::GetTaakStatusGebruiker(int taak) const { return TaakStatusGebruiker.at(TaakIndex(taak)); }
QString TStatusObject::GetTaakStatusOpmerking(int taak) const { return TaakStatusOpmerking.at(TaakIndex(taak)); }

// ---- writers ----

void TStatusObject::SetTaakActief(int taak, bool actief) { Taak(taak).InWorkFlow = actief; }
// Once stored, this holds until a later fill finds a different person for the task's role in the
// year record.
void TStatusObject::SetToegewezenAan(int taak, qint32 gebruikerID) { Taak(taak).ToegewezenAanID = gebruikerID; }
void TStatusObject::SetPlanningsDatum(int taak, const QString& datum) { Taak(taak).PlanningsDatum = datum; }
void TStatusObject::SetWerklast(int taak, qint32 minuten) { Taak(taak).Werklast = minuten; }

// ---- the main window's entry ----

int VerwerkWorkflowVanAangifte(qint32 aangifteID, bool neemOver)
{
    try {
        TStatusObject status;
        // Both options must be set before the fill; the order of tasks has no use here, so sorting
        // is skipped.
        status.Sorteren = false;
        status.NeemOver = neemOver;
        status.VulstatusObject(aangifteID);
        status.SlaTakenOp();
        return status.GetHuidigeTaakCode();
    } catch (const std::exception& e) {
        FoutMelding(QStringLiteral("Fout bij bijwerken workflow van de aangifte:\r\n") + QString::fromUtf8(e.what()));
        // 0 cannot be mistaken for a task, because a filled return has a code of 200 or higher
        // once the raise in VulstatusObject has been written.
        return 0;
    }
}
