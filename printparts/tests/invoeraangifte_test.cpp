#include "kaarttestbasis.h"

#include "calc/aangiftetabellen.h"
#include "calc/rekenvariabelen.h"
#include "calc/steps/aangifterubrieken.h"
#include "foundation/errormessage.h"
#include "printparts/invoeraangifte.h"
#include "printparts/invoerroutines.h"
#include "printparts/kaarttabel.h"
#include "returndoc/persoonrecords.h"

#include <algorithm>

namespace {

class InvoerAangifteTest : public RubriekTestBasis {
protected:
    static int32_t& In(int p, int n) { return Invoervariabelen()(p, n); }
};

bool Bevat(const QStringList& regels, const char* tekst)
{
    return std::any_of(regels.begin(), regels.end(),
                       [tekst](const QString& r) { return r.contains(QString::fromUtf8(tekst)); });
}

// A routine whose test fails prints nothing, not even its heading.
TEST_F(InvoerAangifteTest, RoutinesZonderGegevensDrukkenNiets)
{
    void (*const routines[])(int) = {
        &DrukZeescheepvaart,          &DrukTeVerrekenenVerliezen,   &DrukOndernemersaftrek,
        &DrukToenameOudedagsreserve,  &DrukAfnameOudedagsreserve,   &DrukBijzonderhedenWinst,
        &DrukBijzondereSituatiesInvoer, &DrukDoorschuivingBox2,     &DrukStudiekosten,
        &DrukCompensatieregelingBelgie, &DrukVerdragDuitsland,      &DrukRevisierenteInvoer,
        &DrukAlimentatieOntvangers,   &DrukEigenWoningReserve,      &DrukEigenWoningInvoer,
    };
    for (auto routine : routines)
        for (int p : {0, 1}) EXPECT_TRUE(Afdruk([&] { routine(p); }).isEmpty());
    EXPECT_TRUE(Afdruk([] { InvoerRubriekRoutine(101); }).isEmpty());
}

// The loss years come from inputs 6711..6718 and are left out when zero; the
// joint-processing note of the own-home reserve is the declarant's only.
TEST_F(InvoerAangifteTest, VerliezenEnEigenWoningReserve)
{
    Codetotaal(0, 1163) = 1;
    In(0, 6711) = 500;
    In(0, 6718) = 800;
    const QStringList regels = Afdruk([] { DrukTeVerrekenenVerliezen(0); });
    EXPECT_TRUE(Bevat(regels, "Verlies 2012")) << regels.join(u'\n').toStdString();
    EXPECT_TRUE(Bevat(regels, "Verlies 2019"));
    EXPECT_FALSE(Bevat(regels, "Verlies 2013"));

    for (int p : {0, 1}) {
        In(p, 6461) = 1000;
        ZetPersoonAntwoord(p, pr::EerstePersoonAntwoord + 26, QStringLiteral("j"));
    }
    EXPECT_TRUE(Bevat(Afdruk([] { DrukEigenWoningReserve(0); }), "Bijleenregeling niet gezamenlijk verwerkt"));
    EXPECT_FALSE(Bevat(Afdruk([] { DrukEigenWoningReserve(1); }), "Bijleenregeling niet gezamenlijk verwerkt"));
    for (int p : {0, 1}) ZetPersoonAntwoord(p, pr::EerstePersoonAntwoord + 26, QString());
}

// The part opens with the program version, prints the declarant's cards and,
// without a partner, no partner summary; cards of a further letter print only
// when the person has that kind of period.
TEST_F(InvoerAangifteTest, DeelDruktInvoerPerPersoon)
{
    const TDoostabel& tabel = Doostabel();
    const TCode* kaartDoos = nullptr;
    for (int i = 1; i <= tabel.Aantal() && !kaartDoos; ++i) {
        const TCode& r = tabel.Regel(i);
        if (r.SchermNummer == 100 && r.Soort == 0 && r.OmschrijvingLengte > 0 &&
            (r.KorteCode.isEmpty() || r.KorteCode == r.Code) && r.KolomLengte[1] != 0)
            kaartDoos = &r;
    }
    ASSERT_NE(kaartDoos, nullptr);
    const QByteArray code = kaartDoos->Code.toLatin1();
    Kaart({code.constData(), "A", "Eigen kaart", "", "", {{1, 1234}}});
    Kaart({code.constData(), "C", "Nederlandse periode", "", "", {{1, 99}}});
    const QStringList regels = Afdruk([] { SchrijfInvoerAangifte(); });
    ASSERT_FALSE(regels.isEmpty());
    EXPECT_EQ(regels.first().trimmed(), QStringLiteral("Afgedrukt met versie ") + GetVersieNummer());
    EXPECT_TRUE(Bevat(regels, "Eigen kaart")) << regels.join(u'\n').toStdString();
    EXPECT_FALSE(Bevat(regels, "Nederlandse periode"));
    EXPECT_TRUE(Bevat(regels, "Verzamelinkomen, belasting, Zvw"));
    EXPECT_FALSE(Bevat(regels, "PART"));
    EXPECT_FALSE(Bevat(regels, "EUR"));
    EXPECT_EQ(AfdrukSoort(), 0);
}

}  // namespace
