/*
 * Rewrites a stored note key in place, so that notes saved under an older section or page name
 * turn up under the current one.
 */
#include "shell/notitiesleutels.h"

#include "returndoc/persoonpaginas.h"

namespace {

bool Gelijk(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

}  // namespace

void ConverteerNotitieSleutel(QString& subForm, QString& pagina)
{
    // At most one branch applies; the last one replaces the section and keeps the page, so page
    // "X" under "Volgend jaar 2020" moves to "X" under "Volgend jaar 2022".
    if (Gelijk(subForm, "Aangifte") && Gelijk(pagina, "1451.00"))
        pagina = QStringLiteral("1450.00");
    else if (Gelijk(subForm, "Aanslagen") && Gelijk(pagina, "_Verdeling bezittingen (vervolg)"))
        pagina = QStringLiteral("_Verdeling bezittingen");
    else if (Gelijk(subForm, "Persoon") && Gelijk(pagina, "_Situatie partner"))
        pagina = QLatin1String(persoonpagina::Namen[persoonpagina::BijzonderePartnersituatie]);
    else if (Gelijk(subForm, "Volgend jaar 2020"))
        subForm = QStringLiteral("Volgend jaar 2022");
}
