/*
 * Answers, from fixed lists of status codes, what may be offered for a task and what a chosen
 * status brings with it, and then writes the change. The rule functions depend on their arguments
 * alone; only PartnerAangifteID and ZetNieuweStatus use the data module. ZetNieuweStatus applies
 * the partner rule itself but checks none of the others, so whether a status is offered, confirmed
 * or has a plausible date must be settled before it is called.
 */
#include "workflow/nieuwestatus.h"

#include "database/aangifteinfo.h"
#include "database/datamodule.h"
#include "database/workflow.h"

#include <algorithm>
#include <initializer_list>

namespace {

struct TAanbod {
    int taak;
    std::vector<int> vooruit;
    std::vector<int> terug;
};

// The table is built on the first call and lives for the rest of the run, so the returned
// reference stays valid. One row per task code; a repeated code would be ignored, because the
// lookup stops at the first match.
const std::vector<TAanbod>& AanbodTabel()
{
    static const std::vector<TAanbod> tabel = {
        {200, {3000}, {3900, 9998}},
        {300, {3300}, {3000, 2900, 9998}},
        {400, {4100}, {4000, 4200, 3900, 9998}},
        {500, {5000, 5100, 5200}, {5300, 3900, 9998}},
        {600, {6150, 6200, 6400, 6500, 6600, 7000, 8000, 9999}, {6350, 3900, 9998}},
        {700, {7000, 7100, 7200, 7300, 7400, 8000, 9999}, {3900}},
        {800, {8000, 8100, 8200, 8300, 8400, 9999}, {3900, 7000}},
        {900,
         {9000, 9050, 9100, 9200, 9210, 9220, 9230, 9500, 9510, 9520, 9530, 9540, 9550, 9560, 9570, 9999},
         {3900, 8000}},
        {999, {7000, 8000}, {6350, 3900, 2900}},
    };
    return tabel;
}

bool In(int status, std::initializer_list<int> lijst)
{
    return std::find(lijst.begin(), lijst.end(), status) != lijst.end();
}

}  // namespace

// Returns a copy of one list. Task 500 gives 5000, 5100, 5200 forward and 5300, 3900, 9998 back; a
// task without a row, such as 100, gives an empty list.
std::vector<int> AangebodenStatussen(int taakCode, bool vooruit)
{
    for (const TAanbod& a : AanbodTabel())
        if (a.taak == taakCode) return vooruit ? a.vooruit : a.terug;
    return {};
}

bool IsAutomatischeStatus(int status)
{
    return In(status, {1000, 2000, 2050, 2100, 3000, 4000, 6000, 6100, 6200, 6300});
}

// The lists overlap on purpose of their own rules: 6200 is offered for task 600 but counts as
// automatic and is not listed here, while 6150 is listed here and is not automatic.
bool IsStatusZonderBevestiging(int status)
{
    return In(status, {3300, 4100, 5000, 5100, 5200, 6150, 6400, 6500, 6600, 9999});
}

bool IsOntgrendelStatus(int status) { return In(status, {2900, 3900, 4200, 5300}); }

// Covers every status of IsStatusZonderBevestiging plus 6100, 6200 and 9998, so a status added
// there usually needs a decision here too.
bool BiedtVergrendelen(int status)
{
    return In(status, {3300, 4100, 5000, 5100, 5200, 6100, 6150, 6200, 6400, 6500, 6600, 9998, 9999});
}

bool IsPartnerStatus(int status)
{
    return In(status, {2900, 3000, 3300, 3900, 4100, 4200, 5000, 5100, 5200, 5300, 9998});
}

bool IsAangifteStatus(int status) { return In(status, {6150, 6200, 6400, 6500, 6600}); }

// Differs from the unlocking statuses: 4200 and 5300 unlock without being listed here, and 6300
// and 6350 are listed here without unlocking.
bool WistVerzenddatum(int status) { return In(status, {2900, 3900, 6300, 6350}); }

QString VerzendMediumVoorStatus(int status, const QString& huidigMedium)
{
    switch (status) {
    case 6150:
        // The size test comes first because at(0) needs a non-empty string; any other length
        // becomes 0, which matches no letter. So "w" stays "w", while "e" or an empty medium
        // becomes "i".
        return In(huidigMedium.size() == 1 ? huidigMedium.at(0).unicode() : 0, {'d', 'e', 'n', 'v', 'w'})
                   ? huidigMedium
                   : QStringLiteral("i");
    case 6200:
        return huidigMedium == QLatin1String("n") ? huidigMedium : QStringLiteral("e");
    case 6400:
        return QStringLiteral("p");
    case 6500:
        return QStringLiteral("g");
    case 6600:
        return QStringLiteral("z");
    default:
        return huidigMedium;
    }
}

bool IsStatusDatumAfwijkend(const QDate& datum, const QDate& vandaag)
{
    // The count is negative for a date before today. Exactly 21 days back (-21) and exactly 3 days
    // ahead (3) still pass; -22 and 4 do not.
    const qint64 dagen = vandaag.daysTo(datum);
    return dagen < -21 || dagen > 3;
}

QString BevestigStatusTekst(int status, const QString& statusTekst, bool alleenLezen, bool vergrendelen)
{
    QString toevoeging;
    if (IsAutomatischeStatus(status)) toevoeging += QStringLiteral("\nDeze status wordt normaliter automatisch gezet.");
    // Unlocking is mentioned only when the return is read-only at this moment, since otherwise
    // nothing changes for the user.
    if (IsOntgrendelStatus(status) && alleenLezen) toevoeging += QStringLiteral("\nDe aangifte wordt ontgrendeld");
    if (vergrendelen) toevoeging += QStringLiteral("\nDe aangifte wordt vergrendeld");
    return QStringLiteral("De nieuwe status van de aangifte wordt: \n--- ") + statusTekst + QStringLiteral(" ---") +
           toevoeging + QStringLiteral("\nWeet u zeker dat u deze status wilt zetten?");
}

qint32 PartnerAangifteID(TTavDataModule& dm, qint32 partnerKlantID, int jaar)
{
    if (partnerKlantID == 0) return 0;
    return GetAangifteID(dm, partnerKlantID, jaar, 40, 1, 0);
}

void ZetNieuweStatus(TTavDataModule& dm, qint32 aangifteID, qint32 partnerAangifteID, int status,
                     const QString& opmerking, qint32 gebruikerID, const QString& datum,
                     const TNieuweStatusStappen& stappen)
{
    // Both conditions are needed: status 6200 writes one line even when a partner return exists,
    // and 3900 writes one line when the partner id is 0.
    const bool metPartner = partnerAangifteID != 0 && IsPartnerStatus(status);
    dm.StartTransactie();
    try {
        // The steps run inside the transaction so that a failing status line also undoes the send
        // date. They return nothing, so a step can report failure only by throwing; an empty step
        // is skipped.
        if (stappen.verzenddatum) stappen.verzenddatum();
        AddStatusregel(dm, aangifteID, static_cast<qint16>(status), datum, gebruikerID, opmerking.trimmed());
        if (metPartner) {
            if (stappen.partnerVerzenddatum) stappen.partnerVerzenddatum();
            AddStatusregel(dm, partnerAangifteID, static_cast<qint16>(status), datum, gebruikerID, opmerking);
        }
    } catch (...) {
        dm.RollbackTransactie();
        throw;
    }
    dm.CommitTransactie();
}
