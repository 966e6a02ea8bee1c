#include "calc/herberekening.h"
#include "calc/herberekeningstappen.h"
#include "calc/invoernummers.h"
#include "calc/rekenstappen.h"
#include "calc/rekenvariabelen.h"
#include "foundation/errormessage.h"
#include "returndoc/persoonrecords.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

// Derives the count from the argument text of the step: "-" means none, otherwise it is one more
// than the number of commas, so a text with two commas gives 3.
int AantalArgumenten(TStap stap)
{
    const std::string a = StapArgumenten(stap);
    if (a == "-") return 0;
    return 1 + static_cast<int>(std::count(a.begin(), a.end(), ','));
}

// Wraps every registered step so that each call is written to a trace as
// "Naam(a,b)", with as many arguments as the step takes.
class StapSpoor {
public:
    // Holds the calls in the order they start. A step that runs other steps therefore stands
    // before them, as BerekenAangifte does in the full recalculation.
    std::vector<std::string> regels;

    // Call this after the test's own registrations: a later Registreer replaces the wrapper, and
    // that step then vanishes from the trace. The wrappers keep a pointer to this object, so it
    // has to outlive them or the registry must be reset before another step runs.
    void Volg()
    {
        TRekenStappen& st = RekenStappen();
        for (int i = 0; i < AantalRekenstappen; ++i) {
            const auto stap = static_cast<TStap>(i);
            // The routine is copied before the wrapper takes its place; looking it up inside the
            // wrapper would find the wrapper itself and recurse without end.
            TStapRoutine origineel = st.Routine(stap);
            st.Registreer(stap, [this, stap, origineel](int a, int b, int c) {
                std::string r = StapNaam(stap);
                const int n = AantalArgumenten(stap);
                // Three values are available, so the argument text of a step may name at most
                // three arguments; a longer one would read past this array.
                const int args[3] = {a, b, c};
                if (n > 0) {
                    r += "(";
                    for (int k = 0; k < n; ++k) r += (k ? "," : "") + std::to_string(args[k]);
                    r += ")";
                }
                // Recorded before the call, so a step that throws still appears in the trace, and
                // nested steps come after their caller.
                regels.push_back(r);
                origineel(a, b, c);
            });
        }
    }

    // Compares the whole text, arguments included: "BerekenPosten320tot325" does not match
    // "BerekenPosten320tot325(0)".
    long Aantal(const std::string& regel) const { return std::count(regels.begin(), regels.end(), regel); }
    bool Bevat(const std::string& regel) const { return Aantal(regel) > 0; }
};

class HerberekeningTest : public ::testing::Test {
protected:
    // A new fixture object per test does not clear the global state, so a run that left steps or
    // items behind would otherwise leak into this one. The variables are created last, since the
    // tests write items straight away.
    void SetUp() override
    {
        ResetRekenGegevens();
        ResetRekenStappen();
        ResetPersoonGegevens();
        MaakRekenvariabelen();
    }
    // Runs after the locals of the test body are gone, while the registry may still hold lambdas
    // that refer to them. Resetting drops those lambdas without calling them.
    void TearDown() override
    {
        ResetRekenGegevens();
        ResetRekenStappen();
        ResetPersoonGegevens();
    }
    // Returns a reference to the global state, so an assignment through it is what the drivers
    // read next.
    TRekenToestand& T() { return RekenToestand(); }
};

// ---------------------------------------------------------------------------
// Tables and registry
// ---------------------------------------------------------------------------

TEST_F(HerberekeningTest, TabellenZijnDoorlopendGenummerd)
{
    struct Tabel {
        std::span<const TStapRegel> regels;
        int laatste;
    };
    // The second value is the number the last row of the table must carry; adding or removing a
    // numbered step means changing it here too.
    for (const Tabel& t : {Tabel{HerberekenAllesStappen(), 15}, Tabel{BerekenAangifteStappen(), 46},
                           Tabel{SlotstappenStappen(), 5}, Tabel{VerzilveringStappen(), 7},
                           Tabel{Sectie1BelastingStappen(), 5}, Tabel{Sectie1VerzilveringStappen(), 6},
                           Tabel{CompensatieBelgieStappen(), 12}, Tabel{BijzondereCompensatieStappen(), 5},
                           Tabel{CompensatieDuitslandStappen(), 12}}) {
        int vorige = 0;
        for (const TStapRegel& r : t.regels) {
            // Rows may share a number, but none may be skipped or go back: 1, 1, 2 passes, 1, 3
            // fails. Starting from 0 lets the first row be 0 or 1.
            EXPECT_TRUE(r.nr == vorige || r.nr == vorige + 1) << StapNaam(r.stap);
            vorige = r.nr;
        }
        // The loop alone would accept a table that stops early; this catches missing rows at the
        // end.
        EXPECT_EQ(vorige, t.laatste);
    }
}

// Two checks over the whole range of steps. A step that is in no table and not in the hand-kept
// set fails the first; the second compares the registrations after a reset with the list of steps
// the drivers supply themselves.
TEST_F(HerberekeningTest, ElkeStapHeeftZijnPlaatsEnAlleenEigenStappenZijnGeregistreerd)
{
    // Called from code rather than a table: by the payout repeat, by the
    // partner-flag step and by the partner allocation pass.
    std::set<TStap> gebruikt = {TStap::ZetVerzilveringVlag, TStap::WisPartnerAanwezigMarkering,
                                TStap::HerhaalSectie1Belasting};
    // Called from code by the partner allocation pass, its share application
    // and the loss set-off.
    for (TStap s : {TStap::BepaalEindejaar, TStap::BerekenForfaitairRendementBlok, TStap::BepaalVerdeelverhoudingen,
                    TStap::BepaalAlgemeneItems, TStap::HerberekenBox3Verdeling, TStap::BerekenZorgkosten,
                    TStap::BerekenGiften, TStap::BerekenPersoonsgebondenAftrek})
        gebruikt.insert(s);
    for (auto tabel : {HerberekenAllesStappen(), BerekenAangifteStappen(), SlotstappenStappen(), VerzilveringStappen(),
                       Sectie1BelastingStappen(), Sectie1VerzilveringStappen(), CompensatieBelgieStappen(),
                       BijzondereCompensatieStappen(), CompensatieDuitslandStappen()})
        for (const TStapRegel& r : tabel) gebruikt.insert(r.stap);
    for (int i = 0; i < AantalRekenstappen; ++i)
        EXPECT_TRUE(gebruikt.count(static_cast<TStap>(i))) << StapNaam(static_cast<TStap>(i));

    // These have a routine right after a reset. Moving a step into or out of the drivers requires
    // a change to this set.
    const std::set<TStap> eigen = {TStap::WisRekenvariabelen,           TStap::BerekenAangifte,
                                   TStap::BerekenSlotstappen,           TStap::HerhaalSlotstappen,
                                   TStap::BerekenSectie1Belasting,      TStap::HerhaalSectie1Belasting,
                                   TStap::BerekenCompensatieregelingen, TStap::BerekenPosten320tot325,
                                   TStap::ZetBuitenlandsePlichtVlag,    TStap::VerplaatsNaarNederlandsePeriode,
                                   TStap::WisPartnerVlaggenBuitenland};
    for (int i = 0; i < AantalRekenstappen; ++i) {
        const auto s = static_cast<TStap>(i);
        // An equality, so it fails both for a listed step without a routine and for an unlisted
        // step that has one.
        EXPECT_EQ(RekenStappen().Geregistreerd(s), eigen.count(s) == 1) << StapNaam(s);
    }

    // A registration of a later package takes the step's place.
    int aangeroepen = 0;
    RekenStappen().Registreer(TStap::BerekenInkomenBox1, [&] { ++aangeroepen; });
    BerekenAangifte();
    // Exactly one call shows both that the new routine is used and that the main pass runs this
    // step once.
    EXPECT_EQ(aangeroepen, 1);
    EXPECT_TRUE(RekenStappen().Geregistreerd(TStap::BerekenInkomenBox1));
}

// ---------------------------------------------------------------------------
// Pass order
// ---------------------------------------------------------------------------

TEST_F(HerberekeningTest, VolgordeVanDeVolledigeHerberekening)
{
    StapSpoor spoor;
    spoor.Volg();
    HerberekenAlles();

    // The first 38 calls. Together with the 23 in eind they pin 61 of the 80 by name; the 19 in
    // between are guarded only by the total and the two absence checks.
    const std::vector<std::string> begin = {
        "WisRekenvariabelen", "BepaalBerekeningsvarianten", "WisResultatenPerPersoon",
        "VerwerkRelatieRijen(0)", "VerwerkRelatieRijen(1)", "BerekenVerschilKapitaalvergelijking(0)",
        "BerekenVerschilKapitaalvergelijking(1)", "BepaalPremieperiodes(0)", "BepaalPremieperiodes(1)",
        "BerekenAangifte", "BepaalBerekeningsvarianten", "BoekKaarttotalen", "ZetAlgemeneWaarde",
        "VulAlgemenePosten", "BoekInvoerInItem(399,6201,6004)",
        // the per-person group, whole for the declarant before the partner; no M-form filer
        "BerekenReisaftrekPersoon(0)", "BepaalBijtelling(0)", "BerekenWinstPersoon(0)", "BerekenLijfrentePremies(0)",
        "BoekVerliezen(0)", "BerekenOverschotTienmaalGemiddelde(0)", "BerekenReisaftrekPersoon(1)",
        "BepaalBijtelling(1)", "BerekenWinstPersoon(1)", "BerekenLijfrentePremies(1)", "BoekVerliezen(1)",
        "BerekenOverschotTienmaalGemiddelde(1)", "ZetAlgemeenItem(399,6451)", "BoekLijfrenteItems",
        "BerekenInkomenBox1", "ZetBuitenlandsePlichtVlag", "BerekenLoonItems", "BerekenOverigeInkomsten(0)",
        "BerekenOverigeInkomsten(1)", "BerekenEigenWoningStap", "VerdeelGezamenlijk(139,1)",
        "VerdeelEigenWoningPosten", "BerekenInkomenVoorAftrekAlle"};
    const std::vector<std::string> eind = {
        "BerekenBijdrageZvw", "BerekenSlotstappen", "BerekenSlotPosten", "BepaalCombinatiekortingPartner(0)",
        "BepaalCombinatiekortingPartner(1)", "BepaalCombinatiekortingPartner(2)", "BerekenCompensatieregelingen",
        "BerekenBelastingStap", "BerekenHeffingskortingenStap", "BerekenPosten320tot325(0)", "BerekenAanslagStap",
        "ZetOverdrachtVlag", "HerhaalSlotstappen", "ZetVerzilveringVlag", "TelAanslagOp", "VulAangifteTeksten",
        "BepaalAangifteRubrieken(2)", "ZetTariefTeksten", "WisPartnerVlaggenBuitenland",
        "BerekenVermogensvergelijking", "BerekenVerliesverrekening", "BerekenZorgtoeslag", "BerekenHuurtoeslag"};
    // The slices below step 38 entries forward and 23 back, which would leave the vector if the
    // trace were shorter, so the test has to stop here.
    ASSERT_GT(spoor.regels.size(), begin.size() + eind.size());
    EXPECT_EQ(std::vector<std::string>(spoor.regels.begin(), spoor.regels.begin() + begin.size()), begin);
    EXPECT_EQ(std::vector<std::string>(spoor.regels.end() - eind.size(), spoor.regels.end()), eind);
    // Without foreign tax liability the period steps are left out.
    EXPECT_FALSE(spoor.Bevat("VerdeelGezamenlijkNaarVerhouding(139,148)"));
    EXPECT_FALSE(spoor.Bevat("BerekenAftrekPerPeriode"));
    // 18 calls of the full recalculation, 51 of the main pass, 10 finishing steps, 1 payout check.
    EXPECT_EQ(spoor.regels.size(), 80u);
}

TEST_F(HerberekeningTest, MBiljetEnFiscaalPartner)
{
    T().IsMBiljet[1] = true;
    T().KwalificatieKandidaat[1] = true;
    T().FiscalePartnerStatus = 1;
    T().Berekeningsvariant[1] = 2;
    // Block 9 is the partner's foreign period (1 + 8). The values 500, 501 and 502 differ, so a
    // mix-up between the three first indexes would show.
    for (int s = 0; s < 3; ++s) Item(s, 9, 399) = 500 + s;

    StapSpoor spoor;
    spoor.Volg();
    BerekenAangifte();

    const auto& r = spoor.regels;
    const auto verplaats = std::find(r.begin(), r.end(), "VerplaatsNaarNederlandsePeriode(1,399)");
    // Stops the test when the move did not run, because the next lines dereference the iterator
    // and its neighbours.
    ASSERT_NE(verplaats, r.end());
    // The move has its place after the partner's last step of the per-person group and directly
    // before ZetAlgemeenItem takes item 399.
    EXPECT_EQ(*(verplaats - 1), "BerekenOverschotTienmaalGemiddelde(1)");
    EXPECT_EQ(*(verplaats + 1), "ZetAlgemeenItem(399,6451)");
    EXPECT_FALSE(spoor.Bevat("VerplaatsNaarNederlandsePeriode(0,399)"));
    EXPECT_TRUE(spoor.Bevat("VerdeelGezamenlijkNaarVerhouding(139,148)"));
    EXPECT_TRUE(spoor.Bevat("BerekenAftrekPerPeriode"));
    EXPECT_TRUE(spoor.Bevat("BerekenPosten320tot325(1)"));
    // The M-form filer's item 399 ends in the Dutch-period block.
    for (int s = 0; s < 3; ++s) {
        // Block 5 is the partner's Dutch period (1 + 4). Finding 500 + s here also shows that no
        // later step of the pass overwrote the moved value.
        EXPECT_EQ(Item(s, 5, 399), 500 + s);
        EXPECT_EQ(Item(s, 9, 399), 0);
    }
}

TEST_F(HerberekeningTest, VolledigeHerberekeningLaatGeenResultaatStaan)
{
    // Fills the array with 1 so that an element the pass does not clear is seen; zeros from the
    // set-up would prove nothing.
    std::fill_n(Rekenvariabelen().Data(), rv::AantalElementen, 1);
    Invoer(0, 6001) = 5;
    HerberekenAlles();
    const int32_t* d = Rekenvariabelen().Data();
    EXPECT_TRUE(std::all_of(d, d + rv::AantalElementen, [](int32_t v) { return v == 0; }));
    // Reads the same result through Item for blocks 7 and 11. ASSERT stops at the first non-zero
    // item, where EXPECT could print up to 6000 failures.
    for (int s = 0; s < 3; ++s)
        for (int b : {7, 11})
            for (int n = 1; n <= 1000; ++n) ASSERT_EQ(Item(s, b, n), 0);
    // Inputs belong to the user and must survive the clearing: the array above is entirely zero
    // while this one still holds 5.
    EXPECT_EQ(Invoer(0, 6001), 5);

    // A range error of a step stops the pass and reaches the caller.
    RekenStappen().Registreer(TStap::BerekenInkomenBox1, [] { Item(0, 12, 1) = 1; });
    // Block 12 is outside the range Item accepts. The exception has to pass through
    // BerekenAangifte and HerberekenAlles without being swallowed.
    EXPECT_THROW(HerberekenAlles(), ERangeError);
}

TEST_F(HerberekeningTest, SlotstappenTweemaalBijVerzilvering)
{
    // Captured by reference, so changing it changes the answer of the registered check.
    bool nodig = false;
    RekenStappen().RegistreerToets(TToets::VerzilveringNodig, [&](int) { return nodig; });
    // Stands in for the real step and sets the flag whatever the check answers.
    // HerhaalSectie1Belasting depends on that flag later on.
    RekenStappen().Registreer(TStap::ZetVerzilveringVlag, [] { RekenToestand().Verzilveringsvlag = true; });

    {
        StapSpoor spoor;
        spoor.Volg();
        HerhaalSlotstappen();
        // The flag is already true here, yet nothing is repeated: HerhaalSlotstappen goes by the
        // check. Its own name is absent because the test calls it directly and not through the
        // registry.
        EXPECT_EQ(spoor.regels, std::vector<std::string>{"ZetVerzilveringVlag"});
    }
    nodig = true;
    // The wrappers still point to the first spoor, which ended with its block. The reset removes
    // them, but also the two registrations above, which is why these are made again.
    ResetRekenStappen();
    RekenStappen().RegistreerToets(TToets::VerzilveringNodig, [&](int) { return nodig; });
    RekenStappen().Registreer(TStap::ZetVerzilveringVlag, [] { RekenToestand().Verzilveringsvlag = true; });
    StapSpoor spoor;
    spoor.Volg();
    HerhaalSlotstappen();
    // A reference to the live trace, so after the clear below it shows the calls of
    // HerhaalSectie1Belasting.
    const auto& r = spoor.regels;
    ASSERT_GE(r.size(), 4u);
    EXPECT_EQ(r[1], "BereidVerzilveringVoor");
    EXPECT_EQ(r[2], "VerrekenAftrekOverBoxenStap");
    EXPECT_EQ(r[3], "BerekenSlotstappen");
    // With payout needed the finishing steps run twice and the set-off between boxes runs with
    // them, while the personal deduction is computed only once.
    EXPECT_EQ(spoor.Aantal("BerekenSlotPosten"), 2);
    EXPECT_EQ(spoor.Aantal("VerrekenAftrekOverBoxenStap"), 2);
    EXPECT_EQ(spoor.Aantal("BerekenPersoonsgebondenAftrekAlle"), 1);
    EXPECT_EQ(r.back(), "ZetOverdrachtVlag");

    spoor.regels.clear();
    HerhaalSectie1Belasting();
    EXPECT_EQ(spoor.Aantal("BerekenSectie1Belasting"), 2);
    EXPECT_EQ(std::vector<std::string>(r.end() - 2, r.end()),
              (std::vector<std::string>{"BerekenAanslagsaldo(1,0)", "BerekenAanslagsaldo(1,1)"}));

    // The check still answers true, but without the flag HerhaalSectie1Belasting runs no step at
    // all.
    RekenToestand().Verzilveringsvlag = false;
    spoor.regels.clear();
    HerhaalSectie1Belasting();
    EXPECT_TRUE(spoor.regels.empty());
}

TEST_F(HerberekeningTest, Sectie1Belasting)
{
    StapSpoor spoor;
    spoor.Volg();
    BerekenSectie1Belasting();
    // Contribution base and box tax alternate per person; the credits start only after both
    // persons have their tax. Without a fiscal partner only the last step is limited to the
    // declarant.
    const std::vector<std::string> zonderPartner = {
        "VerrekenAftrekOverBoxen(1,0)",        "VerrekenAftrekOverBoxen(1,1)",        "VerrekenAftrekOverBoxen(1,2)",
        "BepaalPremiegrondslag(1,0)",          "BerekenBelastingPerBox(1,0)",         "BepaalPremiegrondslag(1,1)",
        "BerekenBelastingPerBox(1,1)",         "BerekenHeffingskortingenPersoon(1,0)", "BerekenHeffingskortingenPersoon(1,1)",
        "TelVerminderingenOp(1,0)",            "TelVerminderingenOp(1,1)",            "BerekenOverdrachtHeffingskorting(1)",
        "TelKortingenGebruikt(1)",             "BerekenPosten320tot325(0)"};
    EXPECT_EQ(spoor.regels, zonderPartner);

    T().FiscalePartnerStatus = 2;
    spoor.regels.clear();
    BerekenSectie1Belasting();
    EXPECT_EQ(spoor.regels.back(), "BerekenPosten320tot325(1)");
}

// ---------------------------------------------------------------------------
// Compensation rules
// ---------------------------------------------------------------------------

TEST_F(HerberekeningTest, CompensatieZonderRegelingWistAlleenDePosten)
{
    for (int s = 0; s < 3; ++s)
        for (int b = 0; b <= 2; ++b) {
            // Item 777 is not touched by the driver and serves as a control: it must still be 7
            // afterwards.
            for (int n : {778, 779, 780, 784, 792, 793, 840, 841, 881, 882, 777}) Item(s, b, n) = 7;
            // Gives a different value for each combination, 30 to 38, so a copy from the wrong
            // place is noticed.
            Item(s, b, 682) = 30 + s * 3 + b;
        }
    StapSpoor spoor;
    spoor.Volg();
    BerekenCompensatieregelingen();
    // None of the checks answers yes, so no step runs; the driver does the clearing below itself,
    // outside the registry.
    EXPECT_TRUE(spoor.regels.empty());
    for (int s = 0; s < 3; ++s) {
        for (int b = 0; b <= 1; ++b) {
            for (int n : {778, 779, 784, 792, 793, 840, 841, 881, 882}) EXPECT_EQ(Item(s, b, n), 0) << s << b << n;
            // Item 780 is not cleared but takes the value of item 682: for s = 2, b = 1 that is 30
            // + 6 + 1 = 37.
            EXPECT_EQ(Item(s, b, 780), 30 + s * 3 + b);
            EXPECT_EQ(Item(s, b, 777), 7);
        }
        EXPECT_EQ(Item(s, 2, 779), 7);  // the joint block is left alone
    }
}

TEST_F(HerberekeningTest, CompensatieRegelingenPerPersoon)
{
    RekenStappen().RegistreerToets(TToets::CompensatieBelgie, [](int p) { return p == 1; });
    RekenStappen().RegistreerToets(TToets::CompensatieDuitsland, [](int p) { return p == 0; });

    StapSpoor spoor;
    spoor.Volg();
    // Without a fiscal partner only the declarant is tested.
    BerekenCompensatieregelingen();
    EXPECT_TRUE(spoor.Bevat("BoekCompensatieDuitsland(0)"));
    EXPECT_FALSE(spoor.Bevat("BoekCompensatieBelgie(1)"));

    T().FiscalePartnerStatus = 1;
    spoor.regels.clear();
    BerekenCompensatieregelingen();
    // Twelve steps per person, the declarant's finished before the partner's begin. Tax and
    // credits are computed before and after the booking. The closing BepaalPremieperiodes is for
    // the other person, whose contribution liability was also set to the whole year.
    const std::vector<std::string> verwacht = {
        // declarant: German rule
        "BerekenBelastingStap", "BerekenHeffingskortingenStap", "BerekenGrondslagCompensatie(0)",
        "ZetPremieplichtHeelJaar(0)", "ZetPremieplichtHeelJaar(1)", "BoekCompensatieDuitsland(0)",
        "BerekenWereldinkomen", "VerwerkWereldinkomen", "BerekenBelastingStap", "BerekenHeffingskortingenStap",
        "BerekenCompensatieDuitsland(0)", "BepaalPremieperiodes(1)",
        // partner: Belgian rule
        "BerekenBelastingStap", "BerekenHeffingskortingenStap", "BerekenGrondslagCompensatie(1)",
        "ZetPremieplichtHeelJaar(1)", "ZetPremieplichtHeelJaar(0)", "BoekCompensatieBelgie(1)",
        "BerekenWereldinkomen", "VerwerkWereldinkomen", "BerekenBelastingStap", "BerekenHeffingskortingenStap",
        "BerekenCompensatieBelgie(1)", "BepaalPremieperiodes(0)"};
    EXPECT_EQ(spoor.regels, verwacht);

    // Removes the Belgian and German checks, which would otherwise still answer yes, and the
    // wrappers that write to spoor.
    ResetRekenStappen();
    RekenStappen().RegistreerToets(TToets::BijzondereCompensatie, [](int p) { return p == 0; });
    StapSpoor bijzonder;
    bijzonder.Volg();
    BerekenCompensatieregelingen();
    // The special rule shares the Belgian booking but computes tax and credits once, after that
    // booking.
    EXPECT_EQ(bijzonder.regels,
              (std::vector<std::string>{"ZetGeenPremieplicht(0)", "BoekCompensatieBelgie(0)",
                                        "BerekenBelastingStap", "BerekenHeffingskortingenStap",
                                        "BerekenBijzondereCompensatie(0)"}));
}

// ---------------------------------------------------------------------------
// The drivers' own step routines
// ---------------------------------------------------------------------------

TEST_F(HerberekeningTest, Posten320tot325)
{
    // Writes a complete set of inputs for person p, with 99 as old content in the results that
    // must be cleared. Items 320 to 324 are not reset, so they keep their values between cases for
    // the same person.
    auto vulM = [&](int p, int pensioen, int uitkering) {
        T().IsMBiljet[p] = true;
        T().Berekeningsvariant[p] = 2;
        Invoer(p, b_BedrijfPensioenDuitsland) = pensioen;
        Invoer(p, b_SocialeVerzekeringsuitkeringen) = uitkering;
        Item(2, p, 505) = 1;
        Item(2, p, 609) = 40000;
        Item(2, p, 599) = 20000;
        Item(2, p, 510) = 300;
        Item(2, p, 546) = 1000;
        Item(2, p, 107) = 40000;
        for (int s = 0; s < 3; ++s) Item(s, p, 325) = 99;
        Invoer(p, b_DuitslandVerschil) = 99;
    };

    // Not an M-form filer: only the clearing.
    vulM(0, 20000, 0);
    T().IsMBiljet[0] = false;
    BerekenPosten320tot325(0);
    for (int s = 0; s < 3; ++s) EXPECT_EQ(Item(s, 0, 325), 0);
    EXPECT_EQ(Invoer(0, b_DuitslandVerschil), 0);
    EXPECT_EQ(Item(2, 0, 320), 0);

    // Just below the threshold of 15,000.
    vulM(0, 10000, 4999);
    // Pension and benefit count together: 10000 + 4999 = 14999, one short of the threshold.
    BerekenPosten320tot325(0);
    EXPECT_EQ(Item(2, 0, 325), 0);
    EXPECT_EQ(Invoer(0, b_DuitslandVerschil), 0);
    EXPECT_EQ(Item(2, 0, 323), 0);

    // 320 = trunc(0.5 * 300 + 0.9) = 150; 321 = 20000 - 1000 - 150; ratio 0.5;
    // 323 = trunc(18850 * 0.5 + 0.01) = 9425; 324 = 6000; 325 = 3425.
    vulM(1, 20000, 0);
    BerekenPosten320tot325(1);
    // Adding 0.9 before truncating rounds a half upwards: 300 gives 150.9 and so 150, while 301
    // would give 151.4 and so 151.
    EXPECT_EQ(Item(2, 1, 320), 150);
    EXPECT_EQ(Item(2, 1, 321), 18850);
    EXPECT_EQ(Item(2, 1, 322), 40000);
    EXPECT_EQ(Item(2, 1, 323), 9425);
    EXPECT_EQ(Item(2, 1, 324), 6000);
    // The difference of the two items before it: 9425 - 6000 = 3425.
    EXPECT_EQ(Item(2, 1, 325), 3425);
    // Only the third set gets the result; here the 99 has been cleared and nothing was written
    // back.
    EXPECT_EQ(Item(0, 1, 325), 0);
    EXPECT_EQ(Invoer(1, b_DuitslandVerschil), 3425);
    // An exact comparison is possible because 20000 / 40000 = 0.5 has an exact binary form.
    EXPECT_EQ(T().DuitslandVerhouding[1], 0.5L);

    // Without income of personal items the ratio stays 0 (no division by zero);
    // 325 is never negative.
    vulM(1, 20000, 0);
    Item(2, 1, 107) = 0;
    BerekenPosten320tot325(1);
    // The previous case left 9425 in this item and vulM does not reset it, so the 0 was written by
    // this call. Item 325 is then 0 less item 324, held at 0.
    EXPECT_EQ(Item(2, 1, 323), 0);
    EXPECT_EQ(Item(2, 1, 325), 0);
    EXPECT_EQ(Invoer(1, b_DuitslandVerschil), 0);
}

TEST_F(HerberekeningTest, BuitenlandsePlichtVlag)
{
    // Work income of the whole year (item 402 of block 1) and of the foreign
    // period (block 9).
    struct Geval {
        const char* naam;
        bool kandidaat, c, m;
        int item402, item402Buitenland, item8;
        const char* antwoord;
        int s0, s1, s2;
    };
    // The first two sets follow the candidate flag alone. The third also needs work income
    // together with answer "j", or, as the last row shows, a non-zero item 8, where a negative
    // value counts too.
    const Geval gevallen[] = {
        {"geen kandidaat", false, false, false, 5, 0, 1, "j", 0, 0, 0},
        // An M-form filer's foreign period takes the C-form's test.
        {"M, inkomen en kwalificatieland", true, false, true, 5, 5, 0, "j", 1, 1, 1},
        {"M, inkomen zonder kwalificatieland", true, false, true, 5, 5, 0, "n", 1, 1, 0},
        {"M, inkomen alleen in de Nederlandse periode", true, false, true, 5, 0, 0, "j", 1, 1, 0},
        {"M, zonder inkomen", true, false, true, 0, 0, 0, "", 1, 1, 0},
        {"C, inkomen en kwalificatieland", true, true, false, 5, 0, 0, "j", 1, 1, 1},
        {"C, inkomen zonder kwalificatieland", true, true, false, 5, 0, 0, "n", 1, 1, 0},
        {"C, kwalificatieland zonder inkomen", true, true, false, 0, 0, 0, "j", 1, 1, 0},
        {"C, item 8", true, true, false, 0, 0, -3, "", 1, 1, 1},
    };
    for (const Geval& g : gevallen) {
        // Neither 0 nor 1, so a row passes only if the routine writes the flag each time, also
        // when the outcome is 0.
        for (int s = 0; s < 3; ++s) Item(s, 1, 458) = 7;
        T().KwalificatieKandidaat[1] = g.kandidaat;
        T().IsCBiljet[1] = g.c;
        T().IsMBiljet[1] = g.m;
        Item(2, 1, 402) = g.item402;
        // For an M-form filer this block decides: 5 in the whole year but 0 here gives no third
        // flag.
        Item(2, 1 + rv::OffsetBuitenland, 402) = g.item402Buitenland;
        Item(2, 1, 8) = g.item8;
        ZetPersoonAntwoord(1, 12004, QString::fromLatin1(g.antwoord));
        ZetBuitenlandsePlichtVlag();
        EXPECT_EQ(Item(0, 1, 458), g.s0) << g.naam;
        EXPECT_EQ(Item(1, 1, 458), g.s1) << g.naam;
        EXPECT_EQ(Item(2, 1, 458), g.s2) << g.naam;
        // Person 0 is not a candidate in any row, so the partner's flag must not spill over to the
        // declarant.
        EXPECT_EQ(Item(2, 0, 458), 0) << g.naam;
    }
}

TEST_F(HerberekeningTest, VerplaatsNaarNederlandsePeriode)
{
    for (int p = 0; p <= 1; ++p) {
        for (int s = 0; s < 3; ++s) {
            Item(s, p + 4, 399) = 1;
            // Distinct per set and person, for example 301 for s = 2, p = 1. The destination
            // starts at 1, so adding instead of replacing would give 302.
            Item(s, p + 8, 399) = 100 * (s + 1) + p;
            Item(s, p + 8, 398) = 5;
        }
        VerplaatsNaarNederlandsePeriode(p, 399);
        for (int s = 0; s < 3; ++s) {
            EXPECT_EQ(Item(s, p + 4, 399), 100 * (s + 1) + p);
            EXPECT_EQ(Item(s, p + 8, 399), 0);
            // Item 398 in the same source block must stay, as only the item number passed in is
            // moved.
            EXPECT_EQ(Item(s, p + 8, 398), 5);
        }
    }
}

TEST_F(HerberekeningTest, VerdeelbaarBox3)
{
    struct Geval {
        int i890, i924;
        const char* antwoord;
        int i926, i280;
    };
    // Item 926 is 890 less 924 with a minimum of 0. Item 280 is the smaller of the two, unless the
    // answer is "j", which gives the full 890: 1000 and 600 yield 600 without it and 1000 with it.
    for (const Geval& g : {Geval{1000, 600, "", 400, 600}, Geval{1000, 600, "j", 400, 1000},
                           Geval{600, 1000, "", 0, 600}, Geval{1000, 1000, "n", 0, 1000}}) {
        Item(1, 2, 890) = g.i890;
        Item(1, 2, 924) = g.i924;
        // The answer is read from the declarant's record, even though the items are in block 2.
        ZetPersoonAntwoord(0, 12094, QString::fromLatin1(g.antwoord));
        BepaalVerdeelbaarBox3(1, 2);
        EXPECT_EQ(Item(1, 2, 926), g.i926) << g.i890 << " " << g.i924 << " " << g.antwoord;
        EXPECT_EQ(Item(1, 2, 280), g.i280) << g.i890 << " " << g.i924 << " " << g.antwoord;
    }
}

TEST_F(HerberekeningTest, VermogenEnBlokOffsetVoorToeslagen)
{
    Item(1, 5, 270) = 1000;
    Item(1, 5, 243) = -200;
    // Person 1 with offset 4 reads block 5, where the sum is 1000 - 200 = 800. With -2000 the sum
    // is negative and becomes 0.
    EXPECT_EQ(VermogenVoorToeslagen(1, 1, 4), 800);
    Item(1, 5, 243) = -2000;
    EXPECT_EQ(VermogenVoorToeslagen(1, 1, 4), 0);
    Item(0, 0, 270) = 2147483647;
    Item(0, 0, 243) = 1;
    // The largest 32-bit value plus 1 has to raise an error and must not wrap round to a negative
    // sum, which the minimum would turn into 0.
    EXPECT_THROW(VermogenVoorToeslagen(0, 0, 0), EIntOverflow);

    struct Geval {
        bool m0, m1, m2, partner;
        int p, offset;
    };
    // Offset 4 needs the person's own M-form and, for persons 0 and 1 with a partner present, the
    // M-form of both. For index 2 the third flag gives 4 without a partner, but 0 with one.
    for (const Geval& g : {Geval{false, true, false, true, 0, 0}, Geval{true, false, false, false, 0, 4},
                           Geval{true, false, false, true, 0, 0}, Geval{true, true, false, true, 0, 4},
                           Geval{true, true, false, true, 1, 4}, Geval{false, true, false, true, 1, 0},
                           Geval{false, false, true, false, 2, 4}, Geval{true, true, true, true, 2, 0}}) {
        T().IsMBiljet[0] = g.m0;
        T().IsMBiljet[1] = g.m1;
        T().IsMBiljet[2] = g.m2;
        T().PartnerAanwezig = g.partner;
        EXPECT_EQ(BlokOffsetMBiljet(g.p), g.offset) << g.m0 << g.m1 << g.m2 << g.partner << " p=" << g.p;
    }
}

TEST_F(HerberekeningTest, PartnerVlaggenBuitenland)
{
    // Collects the persons whose mark is cleared, in call order, as the last cases depend on that
    // order.
    std::vector<int> gewist;
    RekenStappen().Registreer(TStap::WisPartnerAanwezigMarkering, [&](int p) { gewist.push_back(p); });
    bool bfKaarten = false;
    RekenStappen().RegistreerToets(TToets::HeeftBFKaarten, [&](int) { return bfKaarten; });

    // No fiscal partner, or a partner state 1..3: nothing.
    T().KwalificatieKandidaat[0] = true;
    WisPartnerVlaggenBuitenland();
    T().FiscalePartnerStatus = 2;
    T().PartnerKeuzeStatus = 2;
    WisPartnerVlaggenBuitenland();
    EXPECT_TRUE(gewist.empty());

    // A C-form candidate loses the mark.
    T().PartnerKeuzeStatus = 5;
    WisPartnerVlaggenBuitenland();
    // Only the candidate flag was set, no form flag, and state 5 lies outside 1 to 3: that is
    // enough for the mark to go.
    EXPECT_EQ(gewist, std::vector<int>{0});

    // An M-form candidate who had his partner during the Dutch period keeps it.
    gewist.clear();
    T().IsMBiljet[0] = true;
    ZetPersoonAntwoord(0, 12003, QStringLiteral("j"));
    WisPartnerVlaggenBuitenland();
    EXPECT_TRUE(gewist.empty());

    // Both lived in the special country: kept.
    ZetPersoonAntwoord(0, 12003, QStringLiteral("n"));
    // The answer is now "n", so the reason that kept the mark in the previous case is gone and
    // only this flag can explain the result.
    T().BeidenWoondenInBijzonderLand = true;
    WisPartnerVlaggenBuitenland();
    EXPECT_TRUE(gewist.empty());

    // Declarant no candidate, partner C-form without B/F cards: the declarant's mark goes.
    T().BeidenWoondenInBijzonderLand = false;
    T().KwalificatieKandidaat[0] = false;
    T().IsMBiljet[0] = false;
    T().IsCBiljet[1] = true;
    T().KwalificatieKandidaat[1] = true;
    T().PartnerKeuzeStatus = 0;
    WisPartnerVlaggenBuitenland();
    // The partner loses the mark first as a candidate; the declarant follows because of the
    // partner's form. With B/F cards only that second clearing is dropped.
    EXPECT_EQ(gewist, (std::vector<int>{1, 0}));
    gewist.clear();
    bfKaarten = true;
    WisPartnerVlaggenBuitenland();
    EXPECT_EQ(gewist, std::vector<int>{1});
}

// The user action that starts a pass catches the engine's errors at its
// boundary and reports them through the error routine; the program goes on.
TEST_F(HerberekeningTest, FoutBereiktDeGebruikersactie)
{
    QStringList getoond;
    TFoutRoutineDiensten diensten;
    // Replaces the message dialog, which would otherwise wait for a user, and answers as if OK had
    // been chosen.
    diensten.toonMelding = [&](const QString& melding, TMsgDlgType, TMsgDlgButtons, int) {
        getoond << melding;
        return mr::OK;
    };
    RegistreerFoutRoutineDiensten(diensten);
    auto gebruikersactie = [](auto actie) {
        try {
            // Catching the base class covers both the range error and the internal error;
            // exceptions of other kinds would pass on to the test framework.
            actie();
        } catch (const ETavFout& e) {
            FoutMelding(e.Melding());
        }
    };

    RekenStappen().Registreer(TStap::BerekenInkomenBox1, [] { Invoer(0, 6801) = 1; });
    gebruikersactie([] { HerberekenAlles(); });
    // Takes the array away, so the next action has nothing to clear and must report an internal
    // error.
    VrijRekenvariabelen();
    gebruikersactie([] { WisRekenvariabelen(); });
    // Has to run before getoond goes out of scope, since the service refers to it and TearDown
    // does not restore the error routine.
    HerstelFoutRoutineDiensten();

    // Two messages show that the second action still ran after the first had failed; it also
    // guards the indexes below.
    ASSERT_EQ(getoond.size(), 2);
    EXPECT_TRUE(getoond[0].contains(QStringLiteral("6801"))) << getoond[0].toStdString();
    EXPECT_TRUE(getoond[1].contains(QStringLiteral("WisRekenvariabelen: interne fout"))) << getoond[1].toStdString();
}

}  // namespace
