/*
 * Computes a 360-month annuity and, from its repayment schedule, the amounts for one calendar
 * year. BerekenAnnuiteit works on the struct it is given, normally the shared one from
 * AnnuiteitWaarden, and may correct the start date in it. AnnuiteitKoppen supplies captions that
 * fit the year.
 */
#include "shell/annuiteit.h"

#include <cmath>

TAnnuiteitWaarden& AnnuiteitWaarden()
{
    static TAnnuiteitWaarden waarden;
    return waarden;
}

namespace {
constexpr int kMaanden = 360;
constexpr int kEersteJaar = 2013;
}  // namespace

void BerekenAnnuiteit(TAnnuiteitWaarden& w)
{
    w.Annuiteit = w.AflossingInJaar = w.AflossingTmJaar = w.MaxHypotheekschuld = 0;
    // A rate of zero would make the divisor below zero; the results stay 0 then.
    if (w.Rentepercentage < 0.0001L) return;
    const long double r = w.Rentepercentage / 100.0L / 12.0L;
    const long double lening = w.Hypotheekschuld;
    // At 6% r is 0.005, and a loan of 100000 gives about 599.55 a month; the first month is 500
    // interest and 99.55 repayment.
    w.Annuiteit = r / (1.0L - std::pow(1.0L + r, -static_cast<long double>(kMaanden))) * lening;
    auto& schema = w.Aflossingsschema;
    schema[0] = {0, 0, 0, lening};
    for (int i = 1; i <= kMaanden; ++i) {
        auto& rij = schema[static_cast<std::size_t>(i)];
        rij[0] = schema[static_cast<std::size_t>(i - 1)][3];
        rij[1] = rij[0] * r;
        rij[2] = w.Annuiteit - rij[1];
        rij[3] = rij[0] - rij[2];
    }

    if (w.StartdatumHypotheek.isEmpty()) w.StartdatumHypotheek = QStringLiteral("01012013");
    const int maand = w.StartdatumHypotheek.mid(2, 2).toInt();
    int jaar = w.StartdatumHypotheek.mid(4, 4).toInt();
    if (maand < 0 || maand > 12) return;
    if (jaar < kEersteJaar) {
        w.StartdatumHypotheek = w.StartdatumHypotheek.left(4) + QString::number(kEersteJaar);
        jaar = kEersteJaar;
    }

    // Payments before the calculation year (g) and in it (n).
    const int d = (w.Berekeningsjaar - jaar) * 12;
    // Start in July 2015, calculated for 2017: d = 24, g = 24 - 7 + 1 = 18 and n = 12. For 2015
    // itself g = 0 and n = 13 - 7 = 6.
    int g = 0, n = 12;
    if (d > 0)
        g = d - maand + 1;
    else if (d == 0)
        n = 13 - maand;
    if (g > kMaanden) {
        w.AflossingTmJaar = lening;
        return;
    }
    // The final year can be partial: g = 354 leaves n = 6.
    if (g + n > kMaanden) n = kMaanden - g;
    for (int i = 1; i <= g + n; ++i) {
        const long double aflossing = schema[static_cast<std::size_t>(i)][2];
        w.AflossingTmJaar += aflossing;
        if (i > g) w.AflossingInJaar += aflossing;
    }
    w.MaxHypotheekschuld = lening - w.AflossingTmJaar;
}

TAnnuiteitKoppen AnnuiteitKoppen(int32_t berekeningsjaar)
{
    if (berekeningsjaar < kEersteJaar)
        return {QStringLiteral("Vereiste aflossing in genoemd jaar"), QStringLiteral("Vereiste totale aflossing eind jaar"),
                QStringLiteral("Maximale hypotheekschuld eind jaar")};
    const QString jaar = QString::number(berekeningsjaar);
    return {QStringLiteral("Vereiste aflossing in ") + jaar, QStringLiteral("Vereiste totale aflossing eind ") + jaar,
            QStringLiteral("Maximale hypotheekschuld eind ") + jaar};
}
