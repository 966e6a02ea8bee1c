/*
 * Makes the decisions and does the database work behind the status page and the planning page. The
 * status functions turn task and status codes, or a filled TStatusObject, into buttons, next
 * steps, rows and messages without changing the workflow. The planning functions check dates and
 * convert workload and months. The functions that change a client-year row read or make it, refuse
 * when someone holds its lock, and only then change and store it. WijsRolToe goes furthest: it
 * also passes the person on to the tasks of the TStatusObject and has that object store them.
 */
#include "workflow/statusscherm.h"

#include "database/datamodule.h"
#include "database/datumwaarden.h"
#include "database/documentclaims.h"
#include "database/gebruikers.h"
#include "database/klantenlijst.h"
#include "database/rijhulp.h"
#include "database/sqlbuilders.h"
#include "database/tavdataset.h"
#include "database/uitschatvelden.h"
#include "foundation/codetabellen.h"
#include "foundation/tavfout.h"
#include "workflow/planninginstellingen.h"
#include "workflow/statusobject.h"

#include <QDateTime>

namespace {

// Here it is the task code, to be compared with the result of TTAken2TaakCode and not with a task
// number.
constexpr int kTaakGereed = 999;

// Text that is empty or not exactly eight digits forming a real date gives an invalid QDate, which
// the callers test with isValid.
QDate Datum(const QString& ddmmyyyy) { return QDate::fromString(ddmmyyyy, QStringLiteral("ddMMyyyy")); }

// Returns a reference into rec, so assigning to it changes the record; rec must outlive it. An
// unknown role throws, so no field is changed by mistake.
qint32& RolVeld(TUitschatveldenRec& rec, int rol)
{
    switch (rol) {
    case rol::Assistent: return rec.AssistentID;
    case rol::Accordant: return rec.AccordantID;
    case rol::Assistent2: return rec.Assistent2ID;
    default: throw ETavFout(QStringLiteral("Onbekende rol: ") + QString::number(rol));
    }
}

QString HouderNaam(TTavDataModule& dm, qint32 gebruikerID)
{
    const QString naam = GetGebruikersNaam(dm, gebruikerID);
    // A user without a name is shown by number, so that a lock message still tells who holds the
    // row.
    return naam.isEmpty() ? QString::number(gebruikerID) : naam;
}

// The client's row of the year, made when it is missing.
TUitschatveldenRec LeesOfMaakJaarrecord(TTavDataModule& dm, qint32 klantID, int jaar)
{
    TUitschatveldenRec rec;
    if (GetUitSchatVelden(dm, klantID, jaar, rec)) return rec;
    // The new row is read back and not built in memory, so the caller gets the values the table
    // holds. The exception covers both a failed insert and a failed read.
    if (!MaakUitSchatVeldenJaar(dm, klantID, jaar, QStringLiteral("TavUitSchatVelden")) ||
        !GetUitSchatVelden(dm, klantID, jaar, rec))
        throw EIDnotFound(QStringLiteral("Uitschatveldenrec met KlantId = ") + QString::number(klantID) +
                          QStringLiteral(" en jaar = ") + QString::number(jaar) + QStringLiteral(" niet gevonden"));
    return rec;
}

}  // namespace

// ------------------------------------------------------------ Status page

TStatusKnoppen BepaalStatusKnoppen(bool geladen, int huidigeTaak, int statusCode)
{
    // Starts with the default buttons and switches on what the task allows; when no return is
    // loaded the defaults are the answer.
    TStatusKnoppen k;
    if (!geladen) return k;
    k.Info = statusCode == 2900;
    switch (huidigeTaak) {
    case 700:
    case 800:
    case kTaakGereed:
        k.Aanslagen = true;
        k.Afbreken = true;
        break;
    case 900:
        k.Bezwaar = true;
        k.Afbreken = true;
        break;
    default:
        if (huidigeTaak >= 200 && huidigeTaak <= 600) {
            // Task 200 has no earlier task to go back to, so breaking off is possible there only
            // with status 2900. Task 200 with 2900 gives Info, Afbreken and Afronden; with another
            // status it gives Afronden alone.
            k.Afbreken = huidigeTaak != 200 || statusCode == 2900;
            k.Afronden = true;
        }
        break;
    }
    return k;
}

// Kind 5 depends on dorlinAanwezig alone. Kind 6 is limited only when security and the client
// filter are both on and the user is no administrator; other kinds are allowed.
bool StatusActieToegestaan(int soort, const TStatusActieRecht& r)
{
    if (soort == 5) return r.dorlinAanwezig;
    if (soort != 6 || !r.beveiligd || !r.klantfilter || r.beheerder) return true;
    // The lookup runs last, when the cheaper tests have not decided. Without a lookup function the
    // answer is no.
    return r.klantInLijst && r.klantInLijst();
}

QStringList StatusInfoRegels()
{
    return {QStringLiteral("U kunt de aangifte weer nieuw aanmaken of "),
            QStringLiteral("opnieuw converteren. Klik op \"taak afbreken\" "),
            QStringLiteral("om terug naar invoeren te gaan.")};
}

TStatusStap BepaalStatusStap(bool vooruit, int statusCode, bool taak400InWorkflow)
{
    // Status 3300 leads to the filing files only when task 400 is skipped, because otherwise that
    // task comes first. Going back never leads here: 4100 with vooruit false gives NieuweStatus.
    if (vooruit && (statusCode == 4100 || (statusCode == 3300 && !taak400InWorkflow)))
        return TStatusStap::Verzendbestanden;
    // Applies in both directions, as vooruit is not tested.
    if (statusCode == 5000 || statusCode == 5100 || statusCode == 5400) return TStatusStap::AkkoordKlant;
    return TStatusStap::NieuweStatus;
}

// Builds the rows from the last display position to the first, so a sorted object shows its latest
// status on top. taakVanStatus must hold a function, as it is called for each row shown.
std::vector<TStatusRij> StatusRijen(const TStatusObject& status, const std::function<int(int)>& taakVanStatus)
{
    std::vector<TStatusRij> rijen;
    for (int positie = TStatusObject::AantalTaken - 1; positie >= 0; --positie) {
        const int taak = status.GetTaakVolgorde(positie);
        const TTavTaakRec& rec = status.Taken.at(static_cast<std::size_t>(taak));
        const int code = status.GetTaakStatusCode(taak);
        // Left out are tasks outside the workflow, tasks without a status line (999 as status
        // code) and the closing task (999 as task code).
        if (!rec.InWorkFlow || code == 999 || TTAken2TaakCode(taak) == kTaakGereed) continue;
        TStatusRij rij;
        rij.Taak = taak;
        rij.TaakTekst = status.GetTaakOmschrijving(taak);
        rij.StatusTekst = status.GetTaakStatusOmschrijving(taak);
        rij.Opmerking = status.GetTaakStatusOpmerking(taak);
        // A status that keeps the return in this task has not finished it.
        if (taakVanStatus(code) != TTAken2TaakCode(taak)) rij.Datum = status.GetTaakStatusDatum(taak);
        rij.Gebruiker = status.GetTaakStatusGebruiker(taak);
        rij.Huidig = status.IsHuidigeStatusVanTaak(taak);
        rijen.push_back(rij);
    }
    return rijen;
}

// Pads to 18 characters so the descriptions line up: a name of 10 gets 8 spaces. A longer name is
// not cut and pushes its description to the right.
QString OpvraagRegel(const QString& bij, const QString& omschrijving) { return bij.leftJustified(18) + omschrijving; }

QStringList OpenOpvraagRegels(TTavDataModule&, qint32 aangifteID, int taakCode)
{
    TTavAdoQuery query(cursorsoort::Statisch);
    // Selects requests with status 20 or 30 up to and including the given task: for 400, those of
    // tasks 200 and 300 count as well.
    query.OpenSQL(QStringLiteral(" SELECT OpvragenBij, OpvraagOmschr\r\n FROM TavOpvraag") +
                  MaakWhere(MaakAndConditie({MaakSleutelGelijk(QStringLiteral("AangifteID"), aangifteID),
                                             QStringLiteral("(OpvraagStatus IN (20, 30))"),
                                             MaakIntConditie(QStringLiteral("TaakCode"), QStringLiteral("<="),
                                                             taakCode)})) +
                  QStringLiteral(" ORDER BY ID"));
    QStringList regels;
    for (; !query.Eof(); query.Next())
        regels << OpvraagRegel(query.Waarde(QStringLiteral("OpvragenBij")).toString(),
                               query.Waarde(QStringLiteral("OpvraagOmschr")).toString());
    return regels;
}

QString StatusAlleenVoorHouder(bool uitgenomen, const QString& houder)
{
    // Without a known holder the text can only advise opening the return again. The other two
    // texts name the holder, as the user has to wait for that person.
    if (houder.trimmed().isEmpty())
        return QStringLiteral("Deze aangifte is alleen-lezen geopend. Open de aangifte opnieuw om een taak af te ronden "
                              "of af te breken.");
    if (uitgenomen)
        return QStringLiteral("Deze aangifte is uitgenomen door ") + houder.trimmed() +
               QStringLiteral(". Een taak kan pas worden afgerond of afgebroken als de aangifte is teruggezet.");
    return QStringLiteral("Deze aangifte is alleen-lezen geopend, omdat ") + houder.trimmed() +
           QStringLiteral(" haar bewerkt. Alleen wie de aangifte bewerkt, kan een taak afronden of afbreken.");
}

qint32 NieuwsteAanslagID(TTavDataModule&, qint32 aangifteID)
{
    TTavAdoQuery query(cursorsoort::Statisch);
    // Picks the row with the latest date, leaving out code CALC and rows whose Flag is not 1. On
    // equal dates the highest ID wins, so the choice is fixed.
    query.OpenSQL(QStringLiteral(" SELECT ID\r\n FROM TavAanslagen") +
                  MaakWhere(MaakAndConditie({MaakStrOngelijk(QStringLiteral("AanslagCode"), QStringLiteral("CALC"), true),
                                             MaakSleutelGelijk(QStringLiteral("AangifteID"), aangifteID),
                                             MaakIntGelijk(QStringLiteral("Flag"), 1)})) +
                  QStringLiteral(" ORDER BY Datum DESC, ID DESC"));
    // 0 means that the return has no such row.
    return query.Eof() ? 0 : query.Waarde(QStringLiteral("ID")).toInt();
}

// ---------------------------------------------------------- planning page

TWerklast SplitsWerklast(qint32 minuten) { return {minuten / 60, minuten % 60}; }

qint32 WerklastMinuten(const TWerklast& w) { return w.Uren * 60 + w.Minuten; }

// Marks a task planned before an earlier task, or planned in the past while still to be done.
// Tasks outside the workflow or without a valid date are neither marked nor used as a limit.
std::array<bool, 5> PlanningUitroeptekens(const std::array<QString, 5>& datums, const std::array<bool, 5>& inWorkflow,
                                          int huidigeTaakIndex, const QDate& vandaag)
{
    std::array<bool, 5> tekens{};
    QDate laatsteEerdere;
    for (std::size_t i = 0; i < datums.size(); ++i) {
        if (!inWorkflow[i]) continue;
        const QDate d = Datum(datums[i]);
        if (!d.isValid()) continue;
        // The first task gets no mark but does set the limit for the tasks after it.
        if (i > 0) {
            const bool voorEerdere = laatsteEerdere.isValid() && d < laatsteEerdere;
            // Tasks before the current one are behind us, so a past date there is no warning. A
            // date of today is not yet overdue.
            const bool verlopen = static_cast<int>(i) >= huidigeTaakIndex && d < vandaag;
            tekens[i] = voorEerdere || verlopen;
        }
        // Keeps the latest date so far and not the previous one. With 10, 5 and 8 March, the
        // second and third task are both marked, because both fall before the 10th.
        if (!laatsteEerdere.isValid() || d > laatsteEerdere) laatsteEerdere = d;
    }
    return tekens;
}

bool VerzendingNaInleverdatum(const QString& uitstelRegeling, const QString& uitstelTot, const QString& datum600)
{
    if (uitstelRegeling == QLatin1String("n")) return false;
    const QDate tot = Datum(uitstelTot);
    const QDate plan = Datum(datum600);
    // Planning on the last day of the extension is still in time; the warning starts one day
    // later. A missing date on either side gives no warning.
    return tot.isValid() && plan.isValid() && tot < plan;
}

QString ToegewezenTekst(qint32 gebruikerID, const QString& naam, const TUitschatveldenRec& rec)
{
    // Tested first, because an empty role in the record is also 0 and would otherwise match as
    // assistant.
    if (gebruikerID == 0) return QStringLiteral("(niet toegewezen)");
    // A user with several roles gets the first match, so someone who is both assistant and
    // accordant is shown as assistant.
    if (gebruikerID == rec.AssistentID) return naam + QStringLiteral(" (assistent)");
    if (gebruikerID == rec.Assistent2ID) return naam + QStringLiteral(" (2de assistent)");
    if (gebruikerID == rec.AccordantID) return naam + QStringLiteral(" (accordant)");
    return naam;
}

int PlanMaandVanDatum(const QString& datum600, int belastingJaar)
{
    // Uses the year after the tax year, as BepaalPlanning does, so the page and the fill arrive at
    // the same month.
    return DatumToPlanMaand(datum600, belastingJaar + 1);
}

// -------------------------------------------------------- client-year row

void ControleerJaarrecordVrij(TTavDataModule& dm, const TUitschatveldenRec& rec, bool planning)
{
    // Tests the lock as it stood when rec was read, so rec should be fresh; callers read it just
    // before. A row locked by the user's own number is refused as well.
    if (rec.LockGebruikerID == 0) return;
    const QString houder = HouderNaam(dm, rec.LockGebruikerID);
    if (planning)
        throw ERecordIsLocked(QStringLiteral("Het jaarrecord wordt gebruik door ") + houder +
                              QStringLiteral("\r\nIs dat niet het geval, ga dan in Dorlin naar\r\n"
                                             "menu Instellingen -> Database records deblokkeren"));
    throw ERecordIsLocked(QStringLiteral("Veld kan niet bijgewerkt worden, \r\nwant het record is in gebruik bij:\r\n") +
                          houder);
}

void SchrijfPlanMaandEnMedium(TTavDataModule& dm, qint32 klantID, int jaar, int planMaand, const QString& medium,
                              qint32 partnerKlantID)
{
    // Both rows are changed in one transaction, because the partners should not end up with
    // different planned months. The lock of the partner row is tested after the first row was
    // written, and its exception leaves through the transaction.
    rijhulp::InTransactie(dm, [&] {
        TUitschatveldenRec rec = LeesOfMaakJaarrecord(dm, klantID, jaar);
        ControleerJaarrecordVrij(dm, rec, true);
        rec.PlanMaand = planMaand;
        rec.AangifteMedium = medium;
        rec.DatumMutatie = QDateTimeNaarDatumTijd(QDateTime::currentDateTime());
        BergUitSchatVelden(dm, rec);
        if (partnerKlantID == 0) return;
        // The partner keeps the medium of the partner's own return.
        TUitschatveldenRec partner = LeesOfMaakJaarrecord(dm, partnerKlantID, jaar);
        ControleerJaarrecordVrij(dm, partner, true);
        partner.PlanMaand = planMaand;
        // Takes the time from the first row, so both rows carry the same moment of change.
        partner.DatumMutatie = rec.DatumMutatie;
        BergUitSchatVelden(dm, partner);
    });
}

// Translates a role of the page into the value used in the planning settings, so it can be
// compared with AssAccInstellingen.
int RolInstelling(int r)
{
    switch (r) {
    case rol::Assistent: return assacc::Assistent;
    case rol::Accordant: return assacc::Accordant;
    case rol::Assistent2: return assacc::Assistent2;
    default: return assacc::Niemand;
    }
}

// Puts a person, or nobody with 0, in a role of the client-year row and in the active tasks set to
// that role. rec is also output: the caller gets the row as changed.
void WijsRolToe(TTavDataModule& dm, TStatusObject& status, qint32 klantID, int jaar, int r, qint32 gebruikerID,
                TUitschatveldenRec& rec, const TRolToewijzingDiensten& diensten)
{
    rec = LeesOfMaakJaarrecord(dm, klantID, jaar);
    // Tested before the transaction starts, so a locked row stops the call before the name, the
    // tasks or the row are touched.
    ControleerJaarrecordVrij(dm, rec, false);
    rijhulp::InTransactie(dm, [&] {
        qint32& veld = RolVeld(rec, r);
        // The former holder is remembered before the field is overwritten, since veld refers to
        // the record itself.
        const qint32 oud = veld;
        veld = gebruikerID;
        // The callback is optional. Nobody gives an empty name, and a longer name is cut to 40
        // characters.
        if (diensten.zetNaam)
            diensten.zetNaam(r, gebruikerID == 0 ? QString() : GetGebruikersNaam(dm, gebruikerID).left(40));
        const int instelling = RolInstelling(r);
        const std::array<int, 5>& rollen = PlanningInstellingen().AssAccInstellingen;
        for (int taak = 0; taak < 5; ++taak)
            if (status.IsTaakActief(taak) && rollen[static_cast<std::size_t>(taak)] == instelling)
                status.SetToegewezenAan(taak, gebruikerID);
        rec.DatumMutatie = QDateTimeNaarDatumTijd(QDateTime::currentDateTime());
        BergUitSchatVelden(dm, rec);
        // The status object has its own copy of the record from its last fill; without these lines
        // it would go on showing the former people.
        status.UitSchatVelden.AssistentID = rec.AssistentID;
        status.UitSchatVelden.Assistent2ID = rec.Assistent2ID;
        status.UitSchatVelden.AccordantID = rec.AccordantID;
        // Writes the assignments set in the loop above, together with the current task code.
        status.SlaTakenOp();
        // The former holder is unlinked only when someone else, or nobody, takes over. Replacing 7
        // by 9 unlinks 7 and refreshes both lists; setting 7 again refreshes only the list of 7.
        if (oud != 0 && oud != gebruikerID) {
            KoppelKlantenGebruikers(dm, klantID, oud, QStringLiteral("x"));
            BijwerkenKlantenlijst(dm, oud);
        }
        if (gebruikerID != 0) BijwerkenKlantenlijst(dm, gebruikerID);
    });
}

// Fills a role only while it is empty, and tells whether it did. Unlike WijsRolToe it leaves the
// tasks alone.
bool ZetLegeRol(TTavDataModule& dm, qint32 klantID, int jaar, int r, qint32 gebruikerID, TUitschatveldenRec& rec)
{
    rec = LeesOfMaakJaarrecord(dm, klantID, jaar);
    ControleerJaarrecordVrij(dm, rec, false);
    qint32& veld = RolVeld(rec, r);
    // On false nothing is changed in the record, but rec has been read and a missing row has been
    // made.
    if (gebruikerID == 0 || veld != 0) return false;
    veld = gebruikerID;
    rec.DatumMutatie = QDateTimeNaarDatumTijd(QDateTime::currentDateTime());
    BergUitSchatVelden(dm, rec);
    // The client joins the new assignee's personal client list.
    BijwerkenKlantenlijst(dm, gebruikerID);
    return true;
}

std::vector<std::pair<qint32, QString>> OverigeMedewerkers(TTavDataModule&, qint32 klantID,
                                                           const TUitschatveldenRec& rec)
{
    std::vector<std::pair<qint32, QString>> lijst;
    if (klantID == 0) return lijst;
    // The inner join drops links whose user no longer exists, and Flag 1 limits the list to links
    // with that mark.
    TTavAdoQuery query(cursorsoort::Statisch);
    query.OpenSQL(QStringLiteral(" SELECT TavKlantenGebruikers.GebruikerID, TavGebruikers.Naam, "
                                 "TavGebruikers.Gebruikersnaam\r\n FROM ") +
                  MaakJoin(QStringLiteral("TavKlantenGebruikers"), joinsoort::Inner, QStringLiteral("TavGebruikers"),
                           QStringLiteral("TavKlantenGebruikers.GebruikerID = TavGebruikers.ID")) +
                  MaakWhere(MaakAndConditie({MaakIntGelijk(QStringLiteral("TavKlantenGebruikers.KlantID"), klantID),
                                             MaakIntGelijk(QStringLiteral("TavKlantenGebruikers.Flag"), 1)})) +
                  QStringLiteral(" ORDER BY TavKlantenGebruikers.GebruikerID"));
    for (; !query.Eof(); query.Next()) {
        const qint32 id = query.Waarde(QStringLiteral("GebruikerID")).toInt();
        // People with a role in this year's record are skipped, since this list is for the others.
        if (id == rec.AssistentID || id == rec.Assistent2ID || id == rec.AccordantID) continue;
        QString naam = query.Waarde(QStringLiteral("Naam")).toString();
        // A user without a full name is listed under the login name.
        if (naam.trimmed().isEmpty()) naam = query.Waarde(QStringLiteral("Gebruikersnaam")).toString();
        lijst.emplace_back(id, naam);
    }
    return lijst;
}

// Unlinks the user, then reads the link back to see what came of it. The message rests on that
// second read and not on the request, because a link can remain.
QString VerwijderMedewerker(TTavDataModule& dm, qint32 klantID, qint32 gebruikerID, const QString& naam)
{
    KoppelKlantenGebruikers(dm, klantID, gebruikerID, QStringLiteral("x"));
    BijwerkenKlantenlijst(dm, gebruikerID);
    TTavAdoQuery query(cursorsoort::Statisch);
    // Without a row to read there is nothing to report, so the message is empty.
    if (!SelectKlantGebruiker(dm, query, klantID, true, gebruikerID)) return {};
    const QString relatie = query.Waarde(QStringLiteral("Relatie")).toString();
    if (relatie == QLatin1String("a"))
        return QStringLiteral("Kan ") + naam +
               QStringLiteral(" niet verwijderen bij overige medewerkers, want\r\n"
                              "deze gebruiker is accordant, assistent of tweede assistent in een vorig of volgend jaar.");
    // Relation "n" confirms the removal, and "a" was explained above; any other value means that
    // the link is still there.
    if (relatie != QLatin1String("n")) return naam + QStringLiteral(" is niet verwijderd");
    return naam + QStringLiteral(" is verwijderd");
}
