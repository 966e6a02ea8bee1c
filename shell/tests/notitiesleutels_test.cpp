// Note keys of earlier page layouts: the four mappings, case ignored, and
// keys that only look alike stay.
#include "shell/notitiesleutels.h"

#include <gtest/gtest.h>

namespace {

TEST(NotitieSleutels, OudeIndelingenWordenOmgezet)
{
    struct Geval {
        const char *subForm, *pagina, *nieuwSubForm, *nieuwePagina;
    };
    // A mapping needs both halves of the key: "1451.00" changes under Aangifte but not under
    // Persoon. The half that is not mapped stays as given, so "AANGIFTE" keeps its capitals. The
    // year 2020 becomes 2022, while 2021 is left alone.
    const Geval gevallen[] = {
        {"Aangifte", "1451.00", "Aangifte", "1450.00"},
        {"AANGIFTE", "1451.00", "AANGIFTE", "1450.00"},
        {"Aanslagen", "_verdeling bezittingen (vervolg)", "Aanslagen", "_Verdeling bezittingen"},
        {"Persoon", "_Situatie partner", "Persoon", "Bijzondere_partnersituatie"},
        {"Volgend jaar 2020", "Indicatie", "Volgend jaar 2022", "Indicatie"},
        {"Volgend jaar 2021", "Indicatie", "Volgend jaar 2021", "Indicatie"},
        {"Persoon", "1451.00", "Persoon", "1451.00"},
        {"Aangifte", "1450.00", "Aangifte", "1450.00"},
    };
    for (const Geval& g : gevallen) {
        // ConverteerNotitieSleutel changes both strings in place, so each case hands over its own
        // copies and the table stays intact for the comparison.
        QString subForm = QLatin1String(g.subForm), pagina = QLatin1String(g.pagina);
        ConverteerNotitieSleutel(subForm, pagina);
        EXPECT_EQ(subForm, QLatin1String(g.nieuwSubForm)) << g.subForm << " " << g.pagina;
        EXPECT_EQ(pagina, QLatin1String(g.nieuwePagina)) << g.subForm << " " << g.pagina;
    }
}

}  // namespace
