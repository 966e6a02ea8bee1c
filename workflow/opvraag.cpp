/*
 * Fills in, completes and checks a request record in memory. Only VulNieuweOpvraag reads the
 * database, and none of the functions stores the record. Dates travel as "ddMMyyyy" text and are
 * parsed only where they must be compared.
 */
#include "workflow/opvraag.h"

#include "database/workflow.h"

namespace {

QDate AlsDatum(const QString& tekst) { return QDate::fromString(tekst, QStringLiteral("ddMMyyyy")); }

}  // namespace

void VulNieuweOpvraag(TTavDataModule& dm, TTavOpvraagRec& rec, qint32 ingelogdeGebruiker, const QDate& vandaag)
{
    if (rec.AangifteID != 0) {
        static const int taken[] = {100, 200, 300, 400, 500, 600, 700, 800, 900, 999};
        for (int taak : taken) {
            // Tasks before the request's own are skipped. With TaakCode 300, a deadline may come
            // from task 300 and the user from task 500: each field keeps the first value found,
            // and values already filled in are never replaced.
            if (taak < rec.TaakCode) continue;
            if (!rec.DatumDeadline.isEmpty() && rec.GebruikerID != 0) break;
            TTavTaakRec t;
            if (!GetTaak(dm, rec.AangifteID, taak, t)) continue;
            if (rec.DatumDeadline.isEmpty()) rec.DatumDeadline = t.PlanningsDatum;
            if (rec.GebruikerID == 0) rec.GebruikerID = t.ToegewezenAanID;
        }
        if (rec.GebruikerID == 0) rec.GebruikerID = ingelogdeGebruiker;
    }
    if (rec.GegKlantGevr.isEmpty()) rec.GegKlantGevr = vandaag.toString(QStringLiteral("ddMMyyyy"));
}

void BevestigOpvraag(TTavOpvraagRec& rec)
{
    // The done date is tested first, so it wins even when the start date is empty. The previous
    // status plays no part.
    rec.OpvraagStatus = !rec.GegKlantOntv.isEmpty()   ? opvraagstatus::Voltooid
                        : !rec.GegKlantGevr.isEmpty() ? opvraagstatus::Gestart
                                                      : opvraagstatus::Open;
    rec.OpvraagOmschr = rec.OpvraagOmschr.trimmed();
    rec.Samenvatting = rec.Samenvatting.trimmed();
}

bool IsStartDatumAfwijkend(const QString& start, const QDate& vandaag)
{
    const QDate d = AlsDatum(start);
    return !d.isValid() || d > vandaag;
}

bool IsVoltooidDatumAfwijkend(const QString& voltooid, const QString& start, const QDate& vandaag)
{
    const QDate d = AlsDatum(voltooid);
    if (!d.isValid() || d > vandaag) return true;
    const QDate s = AlsDatum(start);
    // An unreadable start date does not count against the done date, and finishing on the start
    // day itself is accepted.
    return s.isValid() && d < s;
}
