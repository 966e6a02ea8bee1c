/*
 * Keeps one shared set of planning settings in memory, moves it to and from the settings store,
 * and works out planned dates. Reading replaces the values in the shared object and writing stores
 * whatever it holds then, so LeesPlanningInstellingen has to run before stored values count.
 * PlanMaand2Datum uses none of these settings.
 */
#include "workflow/planninginstellingen.h"

#include "foundation/checkedint.h"
#include "foundation/datums.h"
#include "foundation/errormessage.h"
#include "foundation/hoofdvensterdiensten.h"

#include <QDate>

namespace {

const QString kStatusAangifte = QStringLiteral("StatusAangifte");
const QString kVerzendInstellingen = QStringLiteral("VerzendInstellingen");

// The keys of AssAccInstellingen, for the tasks 200 to 600.
constexpr const char* kAssAccSleutels[5] = {"AssAccVoorbereiden", "AssAccInvoeren", "AssAccControleren",
                                            "AssAccAkkoordKlant", "AssAccVerzenden"};

// February has 28 days in every year: a plan date never depends on a leap year.
constexpr int kLaatsteDag[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

}  // namespace

TPlanningInstellingen& PlanningInstellingen()
{
    static TPlanningInstellingen instellingen;
    return instellingen;
}

void LeesPlanningInstellingen()
{
    TPlanningInstellingen& p = PlanningInstellingen();
    for (int i = 0; i < 5; ++i) {
        bool ok = false;
        // The default "4" covers a missing key, while ok covers text that is present but is no
        // whole number; both end as assacc::Zelf.
        const int waarde =
            LeesInstelling(kStatusAangifte, QLatin1String(kAssAccSleutels[i]), QStringLiteral("4")).trimmed().toInt(&ok);
        p.AssAccInstellingen[i] = ok ? waarde : assacc::Zelf;
    }
    p.InstellingWachtOpAkkoord = LeesInstelling(kVerzendInstellingen, QStringLiteral("WachtOpAkkoord"), QStringLiteral("v"));
    p.InstellingControleren = LeesInstelling(kVerzendInstellingen, QStringLiteral("Controleren"), QStringLiteral("v"));
}

void SchrijfPlanningInstellingen()
{
    const TPlanningInstellingen& p = PlanningInstellingen();
    for (int i = 0; i < 5; ++i)
        SchrijfInstelling(kStatusAangifte, QLatin1String(kAssAccSleutels[i]), QString::number(p.AssAccInstellingen[i]));
    SchrijfInstelling(kVerzendInstellingen, QStringLiteral("WachtOpAkkoord"), p.InstellingWachtOpAkkoord);
    SchrijfInstelling(kVerzendInstellingen, QStringLiteral("Controleren"), p.InstellingControleren);
}

QString PlanMaand2Datum(int maand, int jaar)
{
    if (maand <= 0 || jaar <= 0)
        return {};
    // The year must be raised before maand is reduced, as both use the original month. Month 14 of
    // 2023 gives 13 / 12 = 1, so 2024, and 13 % 12 + 1 = 2, so February.
    jaar = ib::ChkAdd(jaar, (maand - 1) / 12);
    maand = (maand - 1) % 12 + 1;
    const int dag = kLaatsteDag[maand - 1];
    QDate datum(jaar, maand, dag);
    // QDate accepts years beyond 9999, hence the separate limit. After the message the date text
    // is still returned, without the weekend shift.
    if (!datum.isValid() || jaar > 9999) {
        FoutMelding(QStringLiteral("EncodeDate in PlanMaand2Datum: \r\n") +
                    QStringLiteral("ongeldige datum %1-%2-%3").arg(dag).arg(maand).arg(jaar));
        return MaakDatumTekst(dag, maand, jaar);
    }
    // The last day is at least the 28th, so going back two days never leaves the month: Sunday 31
    // March 2024 becomes Friday 29 March.
    if (datum.dayOfWeek() == Qt::Sunday)
        datum = datum.addDays(-2);
    else if (datum.dayOfWeek() == Qt::Saturday)
        datum = datum.addDays(-1);
    return MaakDatumTekst(datum.day(), datum.month(), datum.year());
}
