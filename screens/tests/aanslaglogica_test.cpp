// The assessments screen's decisions without a window: its page table, which
// block each figure is read from, the page rules and the partnership,
// allocation and copy actions on a real (empty) return.

#include "calc/aangiftegegevens.h"
#include "calc/partnerverdeling.h"
#include "calc/rekenstappen.h"
#include "calc/rekenstart.h"
#include "calc/rekenvariabelen.h"
#include "calc/steps/berekeningsvarianten.h"
#include "calc/steps/box3.h"
#include "calc/steps/wereldinkomen.h"
#include "returndoc/doostabel.h"
#include "returndoc/kaartenbak.h"
#include "returndoc/persoonrecords.h"
#include "screens/aanslaglogica.h"

#include <gtest/gtest.h>

namespace {

QString Antwoord(int n) { return PersoonGegevens().AlgemeneAntwoorden[pr::EersteAlgemeenAntwoord + n].Tekst(); }
void ZetAntwoord(int n, const char* t) { PersoonGegevens().AlgemeneAntwoorden[pr::EersteAlgemeenAntwoord + n].Zet(QString::fromLatin1(t)); }
void ZetPersoonAntwoord(int p, int n, const char* t)
{
    PersoonGegevens().PersoonAntwoorden[p][pr::EerstePersoonAntwoord + n].Zet(QString::fromLatin1(t));
}

class AanslagLogica : public ::testing::Test {
protected:
    void SetUp() override
    {
        Herstel();
        BouwDoostabel();
        InitRekenkern();
        MaakRekenvariabelen();
        MaakPersoonRecords();
        MaakKaarten();
        InitAangifteGegevens();
    }
    void TearDown() override { Herstel(); }
    static void Herstel()
    {
        ResetRekenGegevens();
        ResetPersoonGegevens();
        ResetKaartenbak();
        ResetRekenStappen();
        ResetDoostabel();
        ResetVerdelingsToestand();
        ResetBerekeningsvariantGegevens();
    }
};

TEST(AanslagPaginas, TabelEnTrefwoorden)
{
    const auto paginas = AanslagPaginas();
    ASSERT_EQ(paginas.size(), 21u);
    EXPECT_STREQ(paginas[0].Naam, "Verdeling");
    EXPECT_STREQ(paginas[10].Naam, "_zorg");
    EXPECT_STREQ(paginas[13].Almanak, "Kinderopvangtoeslag");
    EXPECT_STREQ(paginas[12].Almanak, paginas[13].Almanak);
    EXPECT_EQ(paginas[20].TocTitel, nullptr);
    // Blanks become underscores; 14 and 15 clear the keyword; 16-20 keep the last one.
    EXPECT_EQ(AanslagAlmanakTrefwoord(0, QString()), QStringLiteral("Verdeling_fiscale_partners"));
    EXPECT_EQ(AanslagAlmanakTrefwoord(14, QStringLiteral("x")), QString());
    for (const int p : {16, 19, 20}) EXPECT_EQ(AanslagAlmanakTrefwoord(p, QStringLiteral("Huurtoeslag")), QStringLiteral("Huurtoeslag"));
    EXPECT_EQ(AanslagHelpOnderwerp(20, QStringLiteral("Wereldinkomen")), QStringLiteral("Wereldinkomen"));
    EXPECT_EQ(AanslagHelpOnderwerp(5, QString()), QStringLiteral("Berekening_belasting"));
    for (const int p : {0, 14, 15, 20}) EXPECT_TRUE(AanslagPaginaGeldig(p)) << p;
    for (const int p : {-1, 21}) EXPECT_FALSE(AanslagPaginaGeldig(p)) << p;

    const auto links = AanslagLinks();
    EXPECT_EQ(links.size(), 37u);
    EXPECT_STREQ(links[1].Link, "1100.00");
    EXPECT_STREQ(links.back().Link, "5025.00");
    EXPECT_EQ(WereldCaptions().size(), 31u);
    EXPECT_STREQ(WereldCaptions()[26], "Totaal met partner");
    EXPECT_EQ(VerdeelRijen().size(), 6u);
    EXPECT_EQ(BezitRijen().size(), 19u);
    EXPECT_EQ(WereldBox3Rijen().size(), 12u);
}

TEST(AanslagPaginas, UrenPerWeek)
{
    const std::pair<int, const char*> gevallen[] = {
        {130, "(= 30,00 per wk)"}, {0, "(= 0,00 per wk)"}, {13, "(= 3,00 per wk)"}, {1, "(= 0,23 per wk)"}, {999, "(= 230,54 per wk)"}};
    for (const auto& [uren, tekst] : gevallen) EXPECT_EQ(UrenPerWeekTekst(uren), QString::fromLatin1(tekst)) << uren;
}

TEST_F(AanslagLogica, PartnerschapUitStatusEnKeuze)
{
    struct Geval {
        int status;
        const char* keuze;
        int soort;  // 1 cohabitants, 2 spouses
        int partnerschap;
        const char* tekst;
        const char* kop;
    };
    const Geval gevallen[] = {
        {0, "j", 2, 0, "", ""},
        {1, "n", 2, 1, "Niet gekozen voor fiscaal (jaar)partnerschap", ""},
        {1, "j", 2, 3, "Gekozen voor fiscaal (jaar)partnerschap", "Aang -> Echt"},
        {1, "j", 1, 3, "Gekozen voor fiscaal (jaar)partnerschap", "Aang -> Huis"},
        {2, "", 1, 2, "", "Aang -> Huis"},
    };
    for (const Geval& g : gevallen) {
        RekenToestand().FiscalePartnerStatus = g.status;
        BerekeningsvariantGegevens().PartnerSoort = g.soort;
        ZetAntwoord(34, g.keuze);
        EXPECT_EQ(FiscaalPartnerschap(), g.partnerschap) << g.status << g.keuze;
        EXPECT_EQ(PartnerschapTekst(), QString::fromLatin1(g.tekst)) << g.status << g.keuze;
        EXPECT_EQ(VerdelingKopTekst(), QString::fromLatin1(g.kop)) << g.status << g.keuze;
        const TVerdelingStand s = BepaalVerdelingStand();
        EXPECT_EQ(s.KeuzeAan, g.status == 1);
        EXPECT_EQ(s.OptimaliseerAan, g.partnerschap >= 2);
        EXPECT_EQ(s.PartnerKolomInvoer, g.partnerschap >= 2);
        EXPECT_EQ(s.Afdekking1, g.status == 0);
        EXPECT_EQ(s.Afdekking2, g.partnerschap < 2);
        // Column 4: the allocation input with a chosen partnership, the partner's item otherwise.
        const TAanslagBron bron = VerdeelPartnerBron(1);
        EXPECT_EQ(bron.Bron, g.partnerschap >= 2 ? TBron::Aangever : TBron::Eigen);
        EXPECT_EQ(bron.Nummer, g.partnerschap >= 2 ? 6343 : 397);
    }
}

// Page 4 asks for the stricter partner check of the combination credit only
// where the calculation applies it: item 467 = 2 of the declarant or of the
// partner, each in its own section; a partner by itself is no reason.
TEST_F(AanslagLogica, StrengePartnercontroleAlleenBijSoortTwee)
{
    struct Geval {
        int status;
        int aangever, partner;  // item 467
        bool gevraagd;
    };
    const Geval gevallen[] = {
        {1, 1, 1, false}, {2, 0, 0, false}, {1, 2, 2, true}, {1, 0, 2, true}, {0, 2, 0, true}, {0, 0, 2, false},
    };
    RekenToestand().Berekeningsvariant[0] = 0;
    RekenToestand().Berekeningsvariant[1] = 2;
    for (const Geval& g : gevallen) {
        RekenToestand().FiscalePartnerStatus = g.status;
        Item(0, 0, 467) = g.aangever;
        Item(2, 1, 467) = g.partner;
        Item(0, 1, 467) = 2;  // the partner's item in another section than the partner's own
        EXPECT_EQ(BepaalKortingStand().StrengeControle, g.gevraagd) << g.status << " " << g.aangever << " " << g.partner;
    }
}

// Every source reads its own section and block: a distinct value in each
// candidate place shows a wrong binding at once.
TEST_F(AanslagLogica, BronnenLezenHunBlok)
{
    RekenToestand().Berekeningsvariant[0] = 2;
    RekenToestand().Berekeningsvariant[1] = 1;
    RekenToestand().FiscalePartnerStatus = 2;  // joint section 1
    for (int s = 0; s < 3; ++s)
        for (int b = 0; b < 4; ++b) Item(s, b, 500) = 1000 * s + b + 1;
    Invoer(0, 6500) = 7;
    Invoer(1, 6500) = 8;
    Codetotaal(1, 1211) = 9;
    Wereldwaarde(1, wi::B, wi::EersteRij + 34) = 11;
    struct Geval {
        TBron bron;
        int nummer;
        int persoon;
        int32_t verwacht;
    };
    const Geval gevallen[] = {
        {TBron::Eigen, 500, 0, 2001},        {TBron::Eigen, 500, 1, 1002},        {TBron::Sectie0, 500, 1, 2},
        {TBron::Samen, 500, 0, 1003},        {TBron::SamenSectie0, 500, 1, 3},    {TBron::SamenSectie1, 500, 0, 1003},
        {TBron::SamenAangever, 500, 1, 2003}, {TBron::Invoer, 6500, 1, 8},        {TBron::Aangever, 6500, 1, 7},
        {TBron::Code, 1211, 1, 9},           {TBron::Wereld, 134, 1, 11},
    };
    for (const Geval& g : gevallen)
        EXPECT_EQ(AanslagWaarde({g.bron, g.nummer}, g.persoon), g.verwacht) << static_cast<int>(g.bron) << "/" << g.persoon;
    EXPECT_EQ(AanslagInvoerAdres({TBron::Invoer, 6500}, 1), &Invoer(1, 6500));
    EXPECT_EQ(AanslagInvoerAdres({TBron::Eigen, 500}, 1), nullptr);
    // Without a fiscal partner the joint figures come from section 0.
    RekenToestand().FiscalePartnerStatus = 1;
    EXPECT_EQ(AanslagWaarde({TBron::Samen, 500}, 0), 3);
}

// The row "Te betalen/terug te ontvangen (-) belasting" shows what the
// assessment print and the letter show: the tax due after the provisional
// assessment less the cash-out of unusable credits, per person in his own
// section; item 658 leaves the cash-out out.
TEST_F(AanslagLogica, TeBetalenBelastingAlsOpDeAfdruk)
{
    RekenToestand().Berekeningsvariant[0] = 2;
    RekenToestand().Berekeningsvariant[1] = 1;
    for (int s = 0; s < 3; ++s)
        for (int p = 0; p < 2; ++p) {
            Item(s, p, 658) = 1;
            Item(s, p, 660) = 5000 + 100 * s + p;
            Item(s, p, 773) = 300;
        }
    const QString caption = QStringLiteral("Te betalen/terug te ontvangen (\u2013) belasting");
    const TAanslagRegel* rij = nullptr;
    for (const TAanslagRegel& r : AanslagRegels(aanslag::Aanslag))
        if (QString::fromUtf8(r.Caption) == caption) rij = &r;
    ASSERT_NE(rij, nullptr);
    EXPECT_EQ(AanslagWaarde(rij->Bron, 0), 5200 - 300);
    EXPECT_EQ(AanslagWaarde(rij->Bron, 1), 5101 - 300);
}

TEST_F(AanslagLogica, KeuzeJaarpartnerschapBewaartEnHerberekent)
{
    const std::pair<int, const char*> gevallen[] = {{1, "j"}, {0, "n"}, {-1, ""}};
    for (const auto& [item, waarde] : gevallen) {
        RekenToestand().FiscalePartnerStatus = 2;  // an empty return has no partner after recalculating
        KiesFiscaalJaarpartnerschap(item);
        EXPECT_EQ(Antwoord(34), QString::fromLatin1(waarde)) << item;
        EXPECT_EQ(RekenToestand().FiscalePartnerStatus, 0) << item;
    }
}

TEST_F(AanslagLogica, OptimaliseerZetAutomatischeVerdelingAan)
{
    const char* voor[6] = {"o", "j", "n", "", "o", "o"};
    const char* na[6] = {"j", "j", "n", "", "j", "j"};
    for (int i = 0; i < 6; ++i) ZetAntwoord(40 + i, voor[i]);
    ZetAntwoord(46, "o");  // outside the six allocation answers
    BereidVerdelingVoor();
    for (int i = 0; i < 6; ++i) EXPECT_EQ(Antwoord(40 + i), QString::fromLatin1(na[i])) << 40 + i;
    EXPECT_EQ(Antwoord(46), QStringLiteral("o"));
}

TEST_F(AanslagLogica, KopieVerdelingVraagtVoorVervangen)
{
    QStringList vragen;
    bool ja = false;
    auto vraag = [&](const QString& v) {
        vragen << v;
        return ja;
    };
    EXPECT_FALSE(VerdelingBewaard());
    Invoer(0, 6342) = 100;
    EXPECT_TRUE(BewaarVerdeling(vraag));
    EXPECT_TRUE(vragen.isEmpty());
    EXPECT_TRUE(VerdelingBewaard());
    Invoer(0, 6342) = 200;
    EXPECT_FALSE(BewaarVerdeling(vraag));  // "Nee": the first copy stays
    ASSERT_EQ(vragen.size(), 1);
    EXPECT_EQ(vragen.at(0), QStringLiteral("Wilt u de eerder gekopieerde verdeling \r\nvervangen door de huidige verdeling?"));
    HerstelVerdeling();
    EXPECT_EQ(Invoer(0, 6342), 100);
    ja = true;
    Invoer(0, 6342) = 300;
    EXPECT_TRUE(BewaarVerdeling(vraag));
    Invoer(0, 6342) = 0;
    HerstelVerdeling();
    EXPECT_EQ(Invoer(0, 6342), 300);
}

TEST_F(AanslagLogica, ToeslagRegels)
{
    struct Geval {
        const char* partner;  // return answer 4
        const char* koppel;   // return answer 18
        bool nietPartner;
        bool samen, aangever, partnerEigen, partnerCaptions, aangeverInvoer, partnerInvoer;
    };
    const Geval gevallen[] = {
        {"w", "n", false, false, true, true, true, true, true},
        {"j", "n", false, true, false, false, true, true, true},
        {"n", "n", false, false, true, false, false, true, true},
        {"j", "j", false, true, false, false, true, false, false},
        {"w", "j", true, false, true, true, true, false, true},
    };
    for (const Geval& g : gevallen) {
        ZetAntwoord(4, g.partner);
        ZetAntwoord(18, g.koppel);
        BerekeningsvariantGegevens().NietPartner = g.nietPartner;
        const TToeslagStand s = BepaalToeslagStand();
        EXPECT_EQ(s.SamenZichtbaar, g.samen) << g.partner << g.koppel;
        EXPECT_EQ(s.AangeverZichtbaar, g.aangever) << g.partner << g.koppel;
        EXPECT_EQ(s.PartnerEigenZichtbaar, g.partnerEigen) << g.partner << g.koppel;
        EXPECT_EQ(s.PartnerCaptionsAan, g.partnerCaptions) << g.partner << g.koppel;
        EXPECT_EQ(s.AangeverInvoerAan, g.aangeverInvoer) << g.partner << g.koppel;
        EXPECT_EQ(s.PartnerInvoerAan, g.partnerInvoer) << g.partner << g.koppel;
    }
    // The " !! " markers: the partner's stays hidden while answer 4 is "n".
    ZetPersoonAntwoord(0, 88, "n");
    ZetPersoonAntwoord(1, 88, "n");
    ZetAntwoord(4, "n");
    EXPECT_TRUE(BepaalToeslagStand().Alarm[0]);
    EXPECT_FALSE(BepaalToeslagStand().Alarm[1]);
    ZetAntwoord(4, "j");
    EXPECT_TRUE(BepaalToeslagStand().Alarm[1]);
    // The exceptions note turns to an alarm for a part-year or registration partner.
    RekenToestand().FiscalePartnerStatus = 1;
    EXPECT_TRUE(BepaalToeslagStand().UitzonderingAlarm);
    RekenToestand().FiscalePartnerStatus = 2;
    EXPECT_FALSE(BepaalToeslagStand().UitzonderingAlarm);
    BerekeningsvariantGegevens().HeelJaarMarkering = true;
    EXPECT_TRUE(BepaalToeslagStand().UitzonderingAlarm);
}

TEST_F(AanslagLogica, WereldBox3KolommenPerBiljet)
{
    struct Geval {
        bool c, m;
        bool nl, buit, koppen;
    };
    const Geval gevallen[] = {
        {true, false, false, true, false}, {false, true, true, true, true}, {false, false, true, false, false}};
    for (const Geval& g : gevallen) {
        RekenToestand().IsCBiljet[1] = g.c;
        RekenToestand().IsMBiljet[1] = g.m;
        const TWereld3Stand s = BepaalWereld3Stand(1);
        EXPECT_EQ(s.NlPeriode, g.nl) << g.c << g.m;
        EXPECT_EQ(s.BuitPeriode, g.buit) << g.c << g.m;
        EXPECT_EQ(s.Koppen, g.koppen) << g.c << g.m;
    }
}

// Page 2: the partners' own division of the yield base (input 6329) and of
// the green exemption (input 6330) shows only where the calculation divided
// that item by it; the divided yield base hides when it was split in halves.
TEST_F(AanslagLogica, SparenToontDeVerdelingDieDeBerekeningGebruikte)
{
    struct Geval {
        int sectie;
        bool keuze, helften;
        bool grondslagInvoer, verdeeldeGrondslag, groenInvoer;
    };
    const Geval gevallen[] = {
        {1, false, false, false, true, false},
        {1, true, false, true, true, false},
        {1, false, true, false, false, true},
        {0, false, false, false, false, false},
    };
    for (const Geval& g : gevallen) {
        RekenToestand().Berekeningsvariant[0] = g.sectie;
        Box3Toestand().VerdelingGrondslagToeslagen[0] = g.keuze;
        Box3Toestand().VerdelingGrondslagToeslagen[1] = g.helften;
        const TSparenStand s = BepaalSparenStand();
        EXPECT_EQ(s.GrondslagInvoerZichtbaar, g.grondslagInvoer) << g.sectie << g.keuze << g.helften;
        EXPECT_EQ(s.VerdeeldeGrondslagZichtbaar, g.verdeeldeGrondslag) << g.sectie << g.keuze << g.helften;
        EXPECT_EQ(s.GroenInvoerZichtbaar, g.groenInvoer) << g.sectie << g.keuze << g.helften;
    }
    ResetBox3Toestand();
}

}  // namespace
