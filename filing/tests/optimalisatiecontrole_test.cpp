// The closing checks of the fiscal partners' allocation: the optimisation
// not run, and an allocation exactly on the assessment threshold.

#include "filing/aangiftecontrole.h"
#include "filing/optimalisatiecontrole.h"

#include "calc/fiscal/fiscaleparameters.h"
#include "calc/rekenvariabelen.h"
#include "foundation/waarschuwingen.h"
#include "returndoc/persoonrecords.h"
#include "returndoc/persoonveldnamen.h"
#include "testsupport/testaangifte.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

TEST(OptimalisatieControle, AlleenBijFiscalePartnerSectieMetWaarden)
{
    WisControleRegels();
    AangifteControleDiensten() = {};
    AangifteControleDiensten().huidigeDocumentNaam = [] { return QStringLiteral("Jansen"); };
    RegistreerControleRegel(TControleGroep::NotitiesEnOptimalisatie, &ControleerOptimalisatie);
    ibtest::TTestAangifte aangifte;
    aangifte.Aangever(QStringLiteral("01061980")).Partner(QStringLiteral("01061982")).Herbereken();

    const QString geen = QStringLiteral("Geen automatische optimalisatie uitgevoerd");
    const QString grens = QStringLiteral("Precies tot aanslaggrens geoptimaliseerd");
    struct Geval {
        int sectie;
        bool waarden;          // item 424 of the declarant's block of section 1
        const char* merk;      // the optimiser's answer
        int grensBlok;         // block whose items 656 - 657 equal the threshold; -1 none
        QStringList meldingen;
    };
    const Geval gevallen[] = {
        {1, true, "", -1, {geen}},
        {1, true, "j", -1, {}},
        {1, true, "u", 1, {grens}},
        {1, true, "", 0, {geen, grens}},
        {1, false, "", 0, {}},  // no values in the partners' section
        {0, true, "", 0, {}},   // the declarant is calculated on his own
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(testing::Message() << g.sectie << g.waarden << g.merk << g.grensBlok);
        RekenToestand().Berekeningsvariant[0] = g.sectie;
        for (int blok = 0; blok <= 2; ++blok) {
            for (int item : {424, 583, 363, 149, 193, 279}) Item(1, blok, item) = 0;
            Item(1, blok, 656) = blok == g.grensBlok ? Aanslaggrens() + 10 : 0;
            Item(1, blok, 657) = blok == g.grensBlok ? 10 : 0;
        }
        Item(1, 0, 424) = g.waarden ? 500 : 0;
        ZetAlgemeenAntwoord(aantw::J_OptimalisatieUitgevoerd, QLatin1String(g.merk));
        TWarningList lijst;
        ControleerAangifte(lijst, 0, 1);
        QStringList gevonden;
        for (int i = 0; i < lijst.Count(); ++i) {
            gevonden << lijst.Waarschuwing(i).Melding;
            EXPECT_EQ(lijst.Waarschuwing(i).Soort, 7);
        }
        EXPECT_EQ(gevonden, g.meldingen);
    }
    WisControleRegels();
    AangifteControleDiensten() = {};
}

}  // namespace
