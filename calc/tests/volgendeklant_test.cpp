// Client B opened after client A, as a new return and as a loaded one, has
// the partner situation of B alone: what the partner and variant steps set
// only under conditions (a valid birth date of the declarant, an M-form
// couple, a partner) must not stay behind from A. The office lookup that
// start-up registered keeps working for B.
#include "calc/aangiftegegevens.h"
#include "calc/rekenvariabelen.h"
#include "calc/steps/berekeningsvarianten.h"
#include "calc/steps/variantantwoorden.h"
#include "returndoc/orvstream.h"
#include "returndoc/persoonveldnamen.h"
#include "testsupport/testaangifte.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using ibtest::TTestAangifte;

// The partner data that screens, prints and the filed return read, with the
// declarant's tax-office index (item 4, through the registered lookup).
std::string Partnerbeeld()
{
    const TBerekeningsvariantGegevens& g = BerekeningsvariantGegevens();
    return QStringLiteral("gehuwd=%1 adres=%2 voorwaarden=%3 notaris=%4 vorigjaar=%5 soort=%6 oudste=%7 "
                          "zelfdemigratie=%8 kantoor=%9")
        .arg(g.HuwelijkseSituatie)
        .arg(g.WoonadresKeuze, g.PartnervoorwaardenGelden, g.KopieNotaris, g.KopieVorigJaarPartner)
        .arg(g.PartnerSoort)
        .arg(int(g.PartnerIsOudste))
        .arg(int(g.ZelfdeMigratiedatum))
        .arg(Item(0, 0, 4))
        .toStdString();
}

// Office number 130 is the first office of the table.
void Kantoor130(TTestAangifte& a) { a.PersoonVeld(0, pveld::Om_eenheid, "130 Amsterdam"); }

struct TGeval {
    const char* naam;
    std::function<void(TTestAangifte&)> klantA;
    std::function<void(TTestAangifte&)> klantB;
};

const TGeval kGevallen[] = {
    // Living together with partner conditions and half a year at one
    // address; then a return whose declarant has no birth date yet (the
    // person step leaves the partner answers alone without one).
    {"samenwonend, dan zonder geboortedatum",
     [](TTestAangifte& a) {
         a.Aangever("01061970").Partner("01011968", "3", "b", "j");
         a.AangifteAntwoord(variantantw::kERgvorigjaarPartner, "j");
     },
     [](TTestAangifte& b) { Kantoor130(b); }},
    // A married couple that immigrated on the same day; then a resident
    // living alone (the migration step stops before it sets anything).
    {"gehuwde migranten, dan alleenstaand",
     [](TTestAangifte& a) {
         a.Aangever("01061980").Biljet(0, "m").Partner("01011975");
         a.PersoonAntwoord(0, variantantw::kRgMigratieA, "i");
         a.PersoonVeld(0, pveld::p_datumEmigratieNw, "01072021");
     },
     [](TTestAangifte& b) {
         b.Aangever("01061975");
         Kantoor130(b);
     }},
};

TEST(VolgendeKlant, NieuweEnGeladenAangifteHoudenNietsVanDeVorige)
{
    for (const TGeval& c : kGevallen) {
        SCOPED_TRACE(c.naam);

        // B in a fresh process state, and B as stored.
        std::string vers;
        QByteArray opgeslagen;
        {
            TTestAangifte b;
            c.klantB(b);
            b.Herbereken();
            vers = Partnerbeeld();
            TOrvStream s;
            ASSERT_TRUE(s.Opslaan());
            opgeslagen = s.Bytes();
        }
        EXPECT_NE(vers.find("kantoor=1"), std::string::npos) << vers;

        // A, then a new return for B.
        {
            TTestAangifte a;
            c.klantA(a);
            a.Herbereken();
            ASSERT_NE(Partnerbeeld(), vers);
            InitAangifteGegevens();
            c.klantB(a);
            a.Herbereken();
            EXPECT_EQ(Partnerbeeld(), vers) << "nieuwe aangifte";
        }

        // A, then B loaded.
        {
            TTestAangifte a;
            c.klantA(a);
            a.Herbereken();
            TOrvStream s;
            s.LaadBytes(opgeslagen);
            ASSERT_TRUE(s.Inlezen()) << s.LaatsteFout().toStdString();
            a.Herbereken();
            EXPECT_EQ(Partnerbeeld(), vers) << "geladen aangifte";
        }
    }
}

}  // namespace
