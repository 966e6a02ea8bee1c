#include "calc/winstoverdracht.h"

#include "calc/nextyear/indicatiegegevens.h"
#include "calc/rekenvariabelen.h"
#include "calc/steps/berekeningsvarianten.h"
#include "returndoc/ondernemingen.h"
#include "returndoc/persoonrecords.h"

#include <gtest/gtest.h>

namespace {

class WinstoverdrachtTest : public ::testing::Test {
protected:
    void SetUp() override { Herstel(); MaakPersoonRecords(); MaakRekenvariabelen(); }
    void TearDown() override { Herstel(); }
    static void Herstel()
    {
        ResetRekenGegevens();
        ResetPersoonGegevens();
        ResetOndernemingen();
        ResetWinstGegevens();
    }

    // An enterprise with annual accounts.
    static TOnderneming& Voeg(int eigenaar, const QString& naam, int niveau = 1, int soort = 1)
    {
        ib::TRecordBytes link(ond::LinkRecordGrootte);
        TOndernemingen& lijst = Ondernemingen();
        TOnderneming& o = lijst.Onderneming(lijst.VoegToe(link));
        o.ZetEigenaar(eigenaar);
        o.Link.ZetTekst(ond::OffNaam, ond::NaamLengte, naam);
        o.Link.ZetInt32(ond::OffStaatNiveau, niveau);
        o.Link.ZetInt32(ond::OffOndernemingSoort, soort);
        o.KoppelStatus = ond::KoppelingGekoppeld;
        return o;
    }
    // The person's capital share at the start (0) or the end (1).
    static int32_t Kapitaalaandeel(const TOnderneming& o, int p, int i)
    {
        return o.Link.Int32((i == 0 ? ond::OffAandeelKapitaalBegin : ond::OffAandeelKapitaalEind) + 4 * p);
    }
    static int32_t Aandeel(const TOnderneming& o, int p, int i) { return o.Jaarcijfers.Int32(ond::Aandeelwaarde(p, i)); }
    static void ZetAandeel(TOnderneming& o, int p, int i, int32_t w) { o.Jaarcijfers.ZetInt32(ond::Aandeelwaarde(p, i), w); }
    static void ZetFiguur(TOnderneming& o, int i, int32_t w) { o.Link.ZetInt32(ond::Figuur(i), w); }
};

TEST_F(WinstoverdrachtTest, GezamenlijkeOndernemingWordtGehalveerd)
{
    TOnderneming& o = Voeg(2, QStringLiteral("Maatschap"));
    o.Link.ZetInt32(ond::OffKapitaalBegin, 1001);
    o.Link.ZetInt32(ond::OffKapitaalEind, -1001);
    o.Link.ZetInt32(ond::OffResultaat, 7);
    VerdeelOndernemingsresultaat(o);
    EXPECT_EQ(Kapitaalaandeel(o, 1, 0), 500);
    EXPECT_EQ(Kapitaalaandeel(o, 0, 0), 501);
    EXPECT_EQ(Kapitaalaandeel(o, 1, 1), -500);  // halved towards zero
    EXPECT_EQ(Kapitaalaandeel(o, 0, 1), -501);
    EXPECT_EQ(Aandeel(o, 1, 25), 3);  // this year's profit shares
    EXPECT_EQ(Aandeel(o, 0, 25), 4);

    // One owner takes everything, the other person nothing.
    TOnderneming& e = Voeg(1, QStringLiteral("Eenmanszaak"));
    e.Link.ZetInt32(ond::OffKapitaalBegin, 800);
    e.Link.ZetInt32(ond::OffResultaatVorigJaar, 90);
    e.Link.ZetInt32(ond::OffAandeelKapitaalBegin, 55);
    VerdeelOndernemingsresultaat(e);
    EXPECT_EQ(Kapitaalaandeel(e, 1, 0), 800);
    EXPECT_EQ(Kapitaalaandeel(e, 0, 0), 0);
    EXPECT_EQ(Aandeel(e, 1, 24), 90);  // last year's profit share
}

TEST_F(WinstoverdrachtTest, VerdelingVolgensDeRegelsVanHetJaarstuk)
{
    TOnderneming& o = Voeg(0, QStringLiteral("Winkel"), 2);
    o.Link.ZetInt32(ond::OffKapitaalBegin, 1000);
    o.Link.ZetInt32(ond::OffKapitaalEind, 50);
    o.Link.ZetInt32(ond::OffResultaat, 25);
    ZetAandeel(o, 0, 0, 600);  // contract capital at the start
    ZetAandeel(o, 0, 4, 100);  // other share at the start
    ZetAandeel(o, 0, 1, 30);
    ZetAandeel(o, 0, 5, 20);
    ZetAandeel(o, 0, 24, 9);
    ZetAandeel(o, 0, 13, 1), ZetAandeel(o, 0, 17, 2), ZetAandeel(o, 0, 21, 3), ZetAandeel(o, 0, 29, 4);
    o.Link.ZetInt32(ond::OffAandeelKapitaalBegin + 4, 77);  // the partner's amount is cleared
    VerdeelOndernemingsresultaat(o);
    EXPECT_EQ(Aandeel(o, 0, 8), 700);
    EXPECT_EQ(Aandeel(o, 0, 9), 50);
    EXPECT_EQ(Aandeel(o, 0, 24), 0);
    EXPECT_EQ(Aandeel(o, 0, 25), 10);
    EXPECT_EQ(o.Jaarcijfers.Int32(100), 10);  // the declarant's total profit share
    EXPECT_EQ(Kapitaalaandeel(o, 0, 0), 700);
    EXPECT_EQ(Kapitaalaandeel(o, 1, 0), 0);
    EXPECT_EQ(o.Link.Int32(ond::Figuur(41)), 300);
    EXPECT_EQ(o.Link.Int32(ond::Figuur(42)), 0);
    EXPECT_EQ(o.Link.Int32(ond::Figuur(43)), 15);

    // Another statement level gives no shares.
    o.Link.ZetInt32(ond::OffStaatNiveau, 3);
    VerdeelOndernemingsresultaat(o);
    EXPECT_EQ(Kapitaalaandeel(o, 0, 0), 0);
    EXPECT_EQ(o.Link.Int32(ond::Figuur(41)), 0);
}

TEST_F(WinstoverdrachtTest, NaamVanDeVerwerkteOndernemingPerPersoon)
{
    // The list's current enterprise is the declarant's; the partner's field
    // gets the name of the partner's own enterprise.
    Voeg(0, QStringLiteral("Bakkerij"));
    Voeg(1, QStringLiteral("Kapsalon"));
    Voeg(1, QStringLiteral("Tweede zaak"));
    Voeg(2, QStringLiteral("Maatschap"));
    Ondernemingen().ZetHuidigeIndex(0);
    WisResultatenPerPersoon();
    EXPECT_EQ(PersoonVeld(0, 10041), QStringLiteral("Bakkerij"));
    EXPECT_EQ(PersoonVeld(1, 10041), QStringLiteral("Kapsalon"));
    EXPECT_EQ(Invoer(0, 6708), 2);
    EXPECT_EQ(Invoer(1, 6708), 3);
}

TEST_F(WinstoverdrachtTest, TellingPerSoortOnderneming)
{
    struct Geval {
        int soort;
        const char* antwoord;
        int invoer;
        bool medegerechtigd;
    };
    for (const Geval g : {Geval{1, "a", 6700, false}, Geval{2, "s", 6702, false}, Geval{31, "s", 6703, true},
                          Geval{35, "a", 6707, true}, Geval{33, "n", 6705, false}}) {
        for (int n = 6700; n <= 6708; ++n) Invoer(0, n) = 0;
        TelOnderneming(0, g.soort, QString::fromLatin1(g.antwoord));
        EXPECT_EQ(Invoer(0, 6708), 1);
        EXPECT_EQ(Invoer(0, g.invoer), 1) << g.soort;
        EXPECT_EQ(Invoer(0, 6701), g.medegerechtigd ? 1 : 0) << g.soort;
    }
}

TEST_F(WinstoverdrachtTest, ResultaatregelsEnStaatNaarDeInvoer)
{
    TOnderneming& o = Voeg(1, QStringLiteral("Zaak"));
    o.Link.ZetTekst(ond::OffMedegerechtigd, 1, QStringLiteral("j"));
    o.Link.ZetInt32(ond::OffKapitaalEind, 40000);
    o.Link.ZetInt32(ond::OffResultaat, 9000);
    for (int p = 0; p <= 1; ++p)
        for (int k = 0; k < 20; ++k) ZetFiguur(o, 61 + 20 * p + k, 100 * (p + 1) + k);
    ZetFiguur(o, 101, 11);
    ZetFiguur(o, 102, 22);
    ZetFiguur(o, 1, 5);  // additions to the equalisation reserve
    ZetFiguur(o, 7, 6);  // labour reward
    Invoer(0, 6222) = 999;  // cleared before the enterprises are added

    WisResultatenPerPersoon();

    EXPECT_EQ(o.Link.Tekst(ond::OffMedegerechtigd, 1), QStringLiteral("a"));
    EXPECT_EQ(Invoer(1, 6222), 200);         // value 0 of the partner's figures
    EXPECT_EQ(Invoer(0, 6222), 100);
    EXPECT_EQ(Invoer(1, 6208), 214 - 213);   // values 14 - 13
    EXPECT_EQ(Invoer(1, 6221), 201);         // value 1: owner's only
    EXPECT_EQ(Invoer(0, 6221), 0);
    EXPECT_EQ(Invoer(0, 6216), 11);
    EXPECT_EQ(Invoer(1, 6216), 22);
    EXPECT_EQ(Invoer(1, 6523), 5);
    EXPECT_EQ(Invoer(1, 6535), 6);
    EXPECT_EQ(Invoer(1, 6581), 40000);
    EXPECT_EQ(Invoer(0, 6523), 0);
    EXPECT_EQ(Invoer(1, 6366), 40000);
    EXPECT_EQ(Invoer(1, 6374), 9000);
    EXPECT_EQ(Invoer(1, 6700), 1);

    // Without annual accounts nothing is taken over.
    o.KoppelStatus = ond::KoppelingNietGevonden;
    WisResultatenPerPersoon();
    EXPECT_EQ(Invoer(1, 6222), 0);
    EXPECT_EQ(Invoer(1, 6366), 0);
    EXPECT_TRUE(PersoonVeld(1, 10041).isEmpty());
}

// A partnership's statement of an enterprise owned by both persons goes to
// both; of one owned by one person, to that person only.
TEST_F(WinstoverdrachtTest, StaatVanDeTweedeSoortNaarDeEigenaren)
{
    for (const int eigenaar : {2, 1}) {
        ResetOndernemingen();
        TOnderneming& o = Voeg(eigenaar, QStringLiteral("Maatschap"), 1, 31);
        o.Link.ZetInt32(ond::OffKapitaalEind, 63);
        ZetFiguur(o, 31, 7);   // additions to the old-age reserve
        ZetFiguur(o, 32, 8);   // withdrawals
        ZetFiguur(o, 25, 9);   // agricultural amounts
        ZetFiguur(o, 44, 10);  // cessation profit
        for (int p = 0; p <= 1; ++p) {
            ZetAandeel(o, p, 32, 61 + 10 * p);  // part of the old-age reserve
            ZetAandeel(o, p, 33, 62 + 10 * p);  // part of the other reserves
        }

        WisResultatenPerPersoon();

        for (int p = 0; p <= 1; ++p) {
            const bool eigen = eigenaar == 2 || eigenaar == p;
            const int32_t kapitaal = eigenaar == 2 ? (p == 1 ? 31 : 32) : 63;
            EXPECT_EQ(Invoer(p, 6552), eigen ? 7 : 0) << eigenaar << " " << p;
            EXPECT_EQ(Invoer(p, 6553), eigen ? 8 : 0) << eigenaar << " " << p;
            EXPECT_EQ(Invoer(p, 6586), eigen ? kapitaal : 0) << eigenaar << " " << p;
            EXPECT_EQ(Invoer(p, 6587), eigen ? 62 + 10 * p : 0) << eigenaar << " " << p;
            EXPECT_EQ(Invoer(p, 6588), eigen ? 61 + 10 * p : 0) << eigenaar << " " << p;
            EXPECT_EQ(Invoer(p, 6538), eigen ? 9 : 0) << eigenaar << " " << p;
            EXPECT_EQ(Invoer(p, 6548), eigen ? 10 : 0) << eigenaar << " " << p;
        }
    }
}

TEST_F(WinstoverdrachtTest, KapitaalvergelijkingSluitAanOpDeWinst)
{
    Invoer(0, 6366) = 50000;  // business assets at year end
    Invoer(0, 6367) = 40000;  // at the start
    Codetotaal(0, 1235) = 0;
    Codetotaal(0, 1236) = 12000;  // withdrawals in cash
    Invoer(0, 6374) = 22000;      // profit from the accounts
    BerekenVerschilKapitaalvergelijking(0);
    EXPECT_EQ(Invoer(0, 6244), 50000 + 12000 - 40000);
    EXPECT_EQ(Invoer(0, 6396), 0);
    EXPECT_EQ(WinstGegevens().VerschilTekst[0], QStringLiteral("Verschil kap.verg./resulatenrek.= E 0"));
    EXPECT_EQ(Item(0, 0, 40), 22000);
    EXPECT_TRUE(ControleerWinstgegevensPersoon(0));
    EXPECT_FALSE(WinstGegevens().Vlaggen[0][7]);

    Invoer(0, 6374) = 21000;
    BerekenVerschilKapitaalvergelijking(0);
    EXPECT_EQ(WinstGegevens().VerschilTekst[0], QStringLiteral("Verschil kap.verg./resulatenrek.= E 1000"));
    EXPECT_FALSE(ControleerWinstgegevensPersoon(0));
    EXPECT_TRUE(WinstGegevens().Vlaggen[0][7]);
}

TEST_F(WinstoverdrachtTest, WaarschuwingenPerPersoon)
{
    struct Geval {
        int code, vlag;
    };
    for (const Geval g : {Geval{1236, 11}, Geval{1242, 12}, Geval{1245, 13}}) {
        Codetotaal(1, g.code) = -1;
        EXPECT_FALSE(ControleerWinstgegevensPersoon(1));
        EXPECT_TRUE(WinstGegevens().Vlaggen[1][static_cast<std::size_t>(g.vlag)]) << g.code;
        Codetotaal(1, g.code) = 0;
    }
    EXPECT_TRUE(ControleerWinstgegevensPersoon(1));

    // The balance of an enterprise of the person or of both must agree.
    TOnderneming& o = Voeg(2, QStringLiteral("Maatschap"));
    o.Link.ZetInt32(ond::OffActivaEind, 10);
    o.Link.ZetInt32(ond::OffActivaBegin, 5);
    EXPECT_FALSE(ControleerWinstgegevensPersoon(1));
    EXPECT_TRUE(WinstGegevens().Vlaggen[1][9]);
    EXPECT_FALSE(WinstGegevens().Vlaggen[1][10]);  // the start only counts with code 1267
    Codetotaal(1, 1267) = 1;
    ControleerWinstgegevensPersoon(1);
    EXPECT_TRUE(WinstGegevens().Vlaggen[1][10]);
    o.ZetEigenaar(0);
    EXPECT_TRUE(ControleerWinstgegevensPersoon(1));
}

TEST_F(WinstoverdrachtTest, VermogensvergelijkingBijOverlijden)
{
    for (int p = 0; p <= 1; ++p) {
        Item(0, p, 296) = 30000;  // box-3 assets at the start
        Item(0, p, 291) = 35000;  // and at the end
        Item(0, p, 185) = 1000;
    }
    Item(0, 1, 2) = 4;  // the partner died in April
    RekenToestand().FiscalePartnerStatus = 2;
    BerekenVermogensvergelijking();
    EXPECT_EQ(Invoer(1, 6171), 30000);
    EXPECT_EQ(Invoer(1, 6175), 0);
    EXPECT_EQ(Invoer(1, 6176), 0);
    EXPECT_EQ(Invoer(0, 6175), 35000);
    EXPECT_EQ(Invoer(0, 6176), 1000);
    // The household: the partner's opening assets are added to the declarant's.
    EXPECT_EQ(Invoer(0, 6174), 60000);
    EXPECT_EQ(Invoer(0, 6178), 36000);
    EXPECT_EQ(Invoer(0, 6179), Invoer(0, 6163) - 36000);
}

}  // namespace

namespace {

TEST_F(WinstoverdrachtTest, IndicatieGegevensUitDitJaar)
{
    IndicatieGegevens().Waarde(1, 150) = 9;  // cleared first
    ZetPersoonVeld(0, 10027, QStringLiteral("15061955"));
    ZetPersoonVeld(1, 10027, QStringLiteral("15061965"));
    ZetPersoonVeld(0, 10004, QStringLiteral("01022010"));
    ZetPersoonVeld(0, 10005, QStringLiteral("31122012"));  // the youngest
    ZetPersoonVeld(0, 10006, QStringLiteral("02011999"));
    RekenToestand().FiscalePartnerStatus = 2;
    RekenToestand().Berekeningsvariant[0] = 1;
    for (int p = 0; p <= 1; ++p) {
        Item(1, p, 41) = 30000;
        Item(1, p, 92) = 5000;
        Item(1, p, 827) = 1000;  // subtracted from past employment before 1960, else present
        Item(1, p, 32) = 11;
        Invoer(p, 6757) = 22;
        Invoer(p, 6189) = 100 * (p + 1);
        Invoer(p, 6060) = p;
    }
    Item(1, 2, 193) = 777;  // the joint block when the declarant is a fiscal partner
    Item(1, 0, 560) = 5;
    Item(1, 1, 560) = 6;

    VulIndicatieGegevens(false);
    const TIndicatieGegevens& v = IndicatieGegevens();
    EXPECT_EQ(v.Teksten[ind::TekstGeboorteJongsteKind], QStringLiteral("31122012"));
    EXPECT_EQ(v.Teksten[ind::TekstPartners], QStringLiteral("j"));
    EXPECT_EQ(v.Waarden[0][12], 4000);
    EXPECT_EQ(v.Waarden[0][11], 30000);
    EXPECT_EQ(v.Waarden[1][11], 29000);
    EXPECT_EQ(v.Waarden[1][12], 5000);
    EXPECT_EQ(v.Waarden[0][8], 11);
    EXPECT_EQ(v.Waarden[1][150], 0);
    EXPECT_EQ(v.Gemeenschappelijk[41], 777);
    EXPECT_EQ(v.Gemeenschappelijk[47], 11);
    EXPECT_EQ(v.Gemeenschappelijk[50], 100);  // percentages back to 100
    EXPECT_EQ(v.Antwoorden[1][ind::AntwZelfstandige], QStringLiteral("2"));
    EXPECT_TRUE(v.Antwoorden[0][ind::AntwZelfstandige].isEmpty());

    VulIndicatieGegevens(true);
    EXPECT_EQ(v.Waarden[0][8], 22);
    EXPECT_EQ(v.Gemeenschappelijk[32], 300);  // both persons' remaining deductions

    // The partner's own youngest child counts when it is not the declarant's.
    ZetPersoonVeld(1, 10038, QStringLiteral("01052014"));
    VulIndicatieGegevens(false);
    EXPECT_EQ(v.Teksten[ind::TekstGeboorteJongsteKind], QStringLiteral("31122012"));
    BerekeningsvariantGegevens().AnderKindPartner = true;
    VulIndicatieGegevens(false);
    BerekeningsvariantGegevens().AnderKindPartner = false;
    EXPECT_EQ(v.Teksten[ind::TekstGeboorteJongsteKind], QStringLiteral("01052014"));
}

}  // namespace
