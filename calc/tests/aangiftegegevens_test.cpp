/*
 * Checks the functions that hold, clear, convert and judge the amounts of a tax return. The
 * amounts live in program-wide state reached through accessors such as Item, Invoer, Codetotaal
 * and PersoonVeld, so a test writes cells there, calls the function under test and reads its
 * answer or the changed cells back. Some facts come from replaceable services, which a test swaps
 * for a lambda. The shared fixture therefore clears the state and restores the services around
 * each test, so that no test depends on what ran before it.
 */
#include "calc/aangiftegegevens.h"
#include "calc/aangiftetabellen.h"
#include "calc/leningenenaandelen.h"
#include "calc/controlepredicaten.h"
#include "calc/fiscal/fiscaleparameters.h"
#include "calc/nextyear/biljetsoorten.h"
#include "calc/rekenvariabelen.h"
#include "calc/steps/persoonsteksten.h"
#include "calc/steps/rekenvragen.h"
#include "calc/steps/winstpersoon.h"
#include "returndoc/doostabel.h"
#include "returndoc/kaartenbak.h"
#include "returndoc/persoonrecords.h"
#include "returndoc/persoonveldnamen.h"

#include "foundation/tavfout.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

class AangifteGegevensTest : public ::testing::Test {
protected:
    // The resets come before the three Maak calls, so that the records and cards are created on
    // cleared state. The fiscal parameters are wiped and not reloaded: a test that needs the rates
    // of the year has to call InitFiscDat or InitAangifteGegevens itself.
    void SetUp() override
    {
        ResetRekenGegevens();
        ResetPersoonGegevens();
        ResetKaartenbak();
        ResetAangifteTabellen();
        ResetPersoonTekstTabellen();
        HerstelControleBronnen();
        HerstelBiljetDiensten();
        HerstelAangifteInitDiensten();
        WisFiscaleParameters();
        MaakRekenvariabelen();
        MaakPersoonRecords();
        MaakKaarten();
    }
    // The last two calls have no counterpart in SetUp: services that a test registered are
    // withdrawn here, so that they do not reach the next test.
    void TearDown() override
    {
        VrijKaarten();
        VrijRekenvariabelen();
        ResetRekenGegevens();
        ResetPersoonGegevens();
        ResetPersoonTekstTabellen();
        HerstelControleBronnen();
        HerstelBiljetDiensten();
        HerstelAangifteInitDiensten();
        VerwijderKaartLetterDiensten();
        VerwijderTotalenDiensten();
    }

    // Fills one card and puts its status on 1. The amounts are pairs of column and value; a column
    // that is not named is left as it was in the slot.
    static void Kaart(int slot, const char* code, const char* letter, const char* naam, std::initializer_list<std::pair<int, int32_t>> bedragen)
    {
        TKaart& k = Kaartenbak().Kaart(slot);
        k.ZetCode(code);
        k.ZetLetter(letter);
        k.ZetOmschrijving(naam);
        for (auto [i, b] : bedragen) k.ZetBedrag(i, b);
        Kaartenbak().ZetStatus(slot, 1);
        // The mark for the next free slot only moves up. Refilling a lower slot leaves it alone,
        // so cards in higher slots stay below the mark.
        if (slot >= Kaartenbak().VolgendeVrij()) Kaartenbak().ZetVolgendeVrij(slot + 1);
    }
};

TEST_F(AangifteGegevensTest, CodeTotals)
{
    Codetotaal(0, 1001) = 100;
    Codetotaal(1, 1001) = 20;
    Codetotaal(4, 1001) = 3;   // C
    Codetotaal(2, 1001) = 4000;  // B
    EXPECT_EQ(cTotS(0, 1001), 100);
    EXPECT_EQ(cTotS(1, 1001), 20);
    // For wie 2 the result is the sum of columns 0 and 1, 100 + 20 = 120. The 4000 stored in
    // column 2 plays no part, so wie is not simply a column number.
    EXPECT_EQ(cTotS(2, 1001), 120);
    try {
        cTotS(3, 1001);
        FAIL();
    } catch (const ETavFout& e) {
        EXPECT_EQ(e.Melding(), "Foutieve waarde voor wie in cTotS");
    }
    EXPECT_THROW(cTotS(0, 1801), ERangeError);
    // INT32_MAX + 1 does not fit in 32 bits; the sum has to raise an error and not wrap round to a
    // negative total.
    Codetotaal(0, 1002) = INT32_MAX;
    Codetotaal(1, 1002) = 1;
    EXPECT_THROW(cTotS(2, 1002), EIntOverflow);

    // Here each letter picks a column: A and E together cover columns 0 and 1, B is column 2 and C
    // is column 4. "CB" thus gives 3 + 4000 = 4003, and an empty list of letters adds nothing.
    EXPECT_EQ(TotaalCodeVoorLetters("AE", 1001), 120);
    EXPECT_EQ(TotaalCodeVoorLetters("CB", 1001), 4003);
    EXPECT_EQ(TotaalCodeVoorLetters("", 1001), 0);
    // InitAangifteGegevens leaves INT32_MAX in code 1000 for columns 0 and 1, so this code must
    // not be added up as an ordinary amount. Code 1801 also yields 0 here, where cTotS raises
    // ERangeError.
    Codetotaal(0, 1000) = INT32_MAX;
    EXPECT_EQ(TotaalCodeVoorLetters("AE", 1000), 0);
    EXPECT_EQ(TotaalCodeVoorLetters("AE", 1801), 0);
}

TEST_F(AangifteGegevensTest, NewReturnClearsTheCalculationData)
{
    int indicaties = 0;
    AangifteInitDiensten().initIndicatie = [&] { ++indicaties; };
    // Each kind of storage gets a value that differs from its cleared state, so that the checks
    // after the call show a real reset.
    Invoer(0, 6001) = 5;
    Codetotaal(3, 1500) = 9;
    Item(1, 2, 3) = 7;
    RekenToestand().FiscalePartnerStatus = 2;
    AangifteTabellen().VerliesBox1.ZetInt32(0, 11);
    ZetPersoonVeld(0, 10021, "Jansen");
    RekenGegevens().Extended.Huurtoeslag(0, 1) = 3.5L;
    LeningenEnAandelen().Lening(1, 3).ZetInt32(0, 4);
    LeningenEnAandelen().AantalLeningen[1] = 3;

    InitAangifteGegevens();
    EXPECT_TRUE(RekenToestand().AangifteGeinitialiseerd);
    EXPECT_EQ(indicaties, 1);
    EXPECT_EQ(Invoer(0, 6001), 0);
    // Not everything ends at zero: cell 6579 is set to 12 for both persons, code 1000 to INT32_MAX
    // and the number of loans to 1. Clearing these after they are set would break the new return.
    EXPECT_EQ(Invoer(0, 6579), 12);
    EXPECT_EQ(Invoer(1, 6579), 12);
    EXPECT_EQ(Codetotaal(3, 1500), 0);
    EXPECT_EQ(Codetotaal(0, 1000), INT32_MAX);
    EXPECT_EQ(Codetotaal(1, 1000), INT32_MAX);
    EXPECT_EQ(Item(1, 2, 3), 0);
    EXPECT_EQ(RekenToestand().FiscalePartnerStatus, 0);
    EXPECT_EQ(AangifteTabellen().VerliesBox1.Int32(0), 0);
    EXPECT_TRUE(PersoonVeld(0, 10021).isEmpty());
    EXPECT_EQ(RekenGegevens().Extended.Huurtoeslag(0, 1), 0.0L);
    EXPECT_EQ(LeningenEnAandelen().Lening(1, 3).Int32(0), 0);
    EXPECT_EQ(LeningenEnAandelen().AantalLeningen[1], 1);
    EXPECT_GT(MaximumArbeidskorting(), 0);  // the parameters of the year are loaded
}

TEST_F(AangifteGegevensTest, FractionalValuesSurviveSaveAndLoad)
{
    TRekenExtendedWaarden& x = RekenGegevens().Extended;
    x.Huurtoeslag(0, 0) = 452.34L;
    x.Huurtoeslag(1, 9) = 0.29L;
    x.Woonlandfactor(1, 0) = 0.75L;
    x.Andertariefactor(0, 1) = 0.1234L;
    x.Kinderopvang[2].Uren = 120;
    x.Kinderopvang[2].Uurprijs = 7.27L;
    x.Kinderopvang[2].Soort = 'g';

    // Fractions are saved as whole numbers in Invoer cells. Amounts and the hourly rate keep two
    // decimals, so 452.34 becomes 45234 and 7.27 becomes 727; the two factors keep four, so 0.75
    // becomes 7500.
    ConverteerVoorOpslaan();
    EXPECT_EQ(Invoer(0, 6636), 45234);
    // In binary 0.29 times 100 can come out just under 29, and plain truncation would then store
    // 28. The small addend before the truncation prevents that.
    EXPECT_EQ(Invoer(1, 6645), 29);
    EXPECT_EQ(Invoer(1, 6024), 7500);
    EXPECT_EQ(Invoer(0, 6044), 1234);
    EXPECT_EQ(Invoer(0, 6648), 120);
    EXPECT_EQ(Invoer(0, 6653), 727);
    EXPECT_EQ(AlgemeenAntwoord(11011), "g");
    EXPECT_EQ(AlgemeenAntwoord(11009), "");

    // Wiping first makes sure that the values below come from the stored whole numbers. The
    // comparisons are exact, so loading has to give the same long double as the literal and not
    // just one close to it.
    x.Wis();
    ConverteerNaLaden();
    EXPECT_EQ(x.Huurtoeslag(0, 0), 452.34L);
    EXPECT_EQ(x.Woonlandfactor(1, 0), 0.75L);
    EXPECT_EQ(x.Kinderopvang[2].Uurprijs, 7.27L);
    EXPECT_EQ(x.Kinderopvang[2].Soort, 'g');
    EXPECT_EQ(x.Kinderopvang[0].Soort, ' ');

    EXPECT_EQ(NaarOpslagGetal(-1.5L, 100), -149);  // towards zero after the addend
    EXPECT_THROW(NaarOpslagGetal(3e7L, 100), ERangeError);
}

TEST_F(AangifteGegevensTest, VersionStampAndTexts)
{
    Invoer(0, 6215) = -1;
    Invoer(1, 6215) = 199;
    ZetProgrammaVersieNummer("2.1");
    // The stamp has three digits: the dots are dropped and the rest is padded with a zero or cut
    // off. "2.1" gives 21 and then 210, "21.4.7" gives 2147 and then 214, and an empty version
    // gives 0.
    EXPECT_EQ(Invoer(0, 6129), 210);
    EXPECT_EQ(Invoer(1, 6129), 210);
    // The -1 in cell 6215 is replaced by the stamp, while the 199 of the other person stays. Once
    // filled with 210 the cell no longer follows the later version, unlike cell 6129.
    EXPECT_EQ(Invoer(0, 6215), 210);
    EXPECT_EQ(Invoer(1, 6215), 199);
    ZetProgrammaVersieNummer("21.4.7");
    EXPECT_EQ(Invoer(0, 6129), 214);
    EXPECT_EQ(Invoer(0, 6215), 210);
    ZetProgrammaVersieNummer("");
    EXPECT_EQ(Invoer(1, 6129), 0);

    EXPECT_EQ(PartnerSoortTekst(0), "");
    EXPECT_EQ(PartnerSoortTekst(1), "Huisgenoot");
    EXPECT_EQ(PartnerSoortTekst(2), "Echtgenoot");
    EXPECT_TRUE(DatumInJaar("31122021", "2021"));
    // Day and month need two digits each: this text also ends in 2021 but has seven characters, so
    // it is refused.
    EXPECT_FALSE(DatumInJaar("3112021", "2021"));
    EXPECT_FALSE(DatumInJaar("31122020", "2021"));
}

TEST_F(AangifteGegevensTest, Lijfrenteruimte)
{
    struct Geval {
        int32_t afgetrokken, ruimte, betaald;
        int resultaat;
        const char* melding;
    };
    // In the partial cases the message names what was paid but not deducted: 1000 - 400 = 600 and
    // 5000 - 3000 = 2000. With nothing deducted at all the whole payment is named in a message of
    // its own.
    const Geval gevallen[] = {
        {1000, 2000, 1000, 1, ""},
        {3000, 2000, 3000, 0, "Afgetrokken premies lijfrente (3000) hoger dan ruimte (2000)"},
        {0, 2000, 500, 0, "Betaalde premies lijfrente (500) worden niet in aftrek gebracht"},
        {400, 2000, 1000, 0, "Deel van betaalde premies lijfrente (600) worden niet in aftrek gebracht"},
        // A later case replaces the message of an earlier one.
        {3000, 2000, 5000, 0, "Deel van betaalde premies lijfrente (2000) worden niet in aftrek gebracht"},
    };
    for (const Geval& g : gevallen) {
        Invoer(1, 6130) = g.afgetrokken;
        Invoer(1, 6387) = g.ruimte;
        Invoer(1, 6382) = g.betaald;
        // The old text shows that the function also empties the message when all is well, as in
        // the first case.
        QString melding = "oud";
        EXPECT_EQ(ControleerLijfrenteruimte(1, melding), g.resultaat) << g.melding;
        EXPECT_EQ(melding, g.melding);
    }
}

TEST_F(AangifteGegevensTest, PredicatesReadTheOwnSection)
{
    RekenToestand().Berekeningsvariant[0] = 1;
    Item(1, 2, 151) = -5;  // section 1 reads block 2
    EXPECT_TRUE(NegatiefTotaalInvoer(0, 151));
    // With variant 0 the -5 in section 1 no longer counts, although it is still there.
    RekenToestand().Berekeningsvariant[0] = 0;
    EXPECT_FALSE(NegatiefTotaalInvoer(0, 151));

    Item(0, 1, 127) = -1;
    EXPECT_TRUE(HeeftNegatieveLijfrenten(1));
    EXPECT_FALSE(HeeftNegatieveLijfrenten(0));

    // The names of the negative totals are gathered, each with a hyphen after it, even when the
    // answer is false. A caller has to go by the return value and not by whether the text is
    // empty.
    Item(0, 0, 235) = -1;
    Item(0, 0, 239) = -2;
    QString namen;
    EXPECT_FALSE(NegatieveBox3Totalen(0, namen));  // box 3 does not apply
    EXPECT_EQ(namen, "Onroerende zaken Nederland-Overig bezit-");
    ControleBronnen().sectieVlag = [](int s, int b, int vlag) { return s == 0 && b == 0 && vlag == 32; };
    EXPECT_TRUE(NegatieveBox3Totalen(0, namen));

    Item(0, 0, 41) = 30000;
    Item(0, 0, 48) = 14850;  // 49.5% of 30000
    // SetUp wiped the parameters, so they are loaded before TopTarief is read. The expected answer
    // is computed from the same rate, which keeps the check valid when the parameters of the year
    // change.
    InitFiscDat();
    EXPECT_EQ(TwijfelLoonheffing(0), Item(0, 0, 48) >= TopTarief() / 100.0L * 30000);

    // 15% of 1000 is 150, yet 170 is still accepted and 171 is not. The limit applied lies above
    // the percentage that the message mentions.
    Codetotaal(1, 1444) = 1000;
    Codetotaal(1, 1443) = 171;
    QString tekst;
    EXPECT_TRUE(ControleerVijftienProcent(1, "Effect", tekst));
    EXPECT_EQ(tekst, "(171 is meer dan 15% over 1000)");
    Codetotaal(1, 1443) = 170;
    EXPECT_FALSE(ControleerVijftienProcent(1, "Effect", tekst));
    EXPECT_FALSE(ControleerVijftienProcent(1, "Groenbeleg", tekst));

    ZetPersoonAntwoord(0, 12077, "j");
    ZetPersoonVeld(0, 10152, "DEU");
    EXPECT_TRUE(WoonlandNietBelSurAbw(0));
    ZetPersoonVeld(0, 10153, "SUR");
    EXPECT_FALSE(WoonlandNietBelSurAbw(0));

    EXPECT_FALSE(HeeftAantekeningen());
    ZetPersoonVeld(1, 10183, "let op");
    EXPECT_TRUE(HeeftAantekeningen());

    Invoer(0, 6718) = 1;
    TAangifteTabellen::ZetVerliesWaarde(AangifteTabellen().VerliesBox1, 0, 1, at::VerliesKolomBedrag, 1);
    EXPECT_TRUE(VerliesEnInkomenZelfdeJaar(0));
    EXPECT_FALSE(VerliesEnInkomenZelfdeJaar(1));
}

TEST_F(AangifteGegevensTest, CardPredicates)
{
    // Wage card: column 1 tax credit, 2 wage tax, 3 wage.
    Kaart(1, "0110.00", "A", "Werkgever", {{3, 30000}});
    // A card with neither name nor amounts does not make the set incomplete.
    Kaart(2, "0110.00", "A", "", {});
    Kaart(3, "0111.00", "A", "UWV", {{2, -200}});
    EXPECT_TRUE(RegelsVolledig(0, "0110.00"));
    EXPECT_TRUE(RegelsVolledig(0, "0111.00"));
    // Each box answers for its own cards only.
    Kaart(4, "0110.00", "A", "", {{3, -1}});  // wage without employer
    // The wage of -1 counts as filled in, so a negative amount also asks for a name.
    EXPECT_FALSE(RegelsVolledig(0, "0110.00"));
    EXPECT_TRUE(RegelsVolledig(0, "0111.00"));
    EXPECT_TRUE(RegelsVolledig(1, "0110.00"));
    Kaart(5, "0111.00", "E", "SVB", {{3, 100}});  // name without benefit or tax
    // Wage and name alone are enough under code 0110.00, as card 1 shows, but not under code
    // 0111.00.
    EXPECT_FALSE(RegelsVolledig(1, "0111.00"));
    EXPECT_TRUE(RegelsVolledig(1, "0110.00"));
    Kaart(6, "0110.00", "E", "Werkgever", {});
    EXPECT_FALSE(RegelsVolledig(1, "0110.00"));

    Kaart(7, "0111.10", "E", "", {{1, 5}});
    EXPECT_TRUE(AfkoopsomLijfrenteCompleet(0));
    EXPECT_FALSE(AfkoopsomLijfrenteCompleet(1));
    // Without a name an amount in column 2 still passes for this code; the same amount in column
    // 3, on the next card, does not.
    Kaart(8, "0116.00", "A", "", {{2, 5}});
    EXPECT_TRUE(BuitenlandseUitkeringCompleet(0));
    Kaart(9, "0116.00", "A", "", {{3, 5}});
    EXPECT_FALSE(BuitenlandseUitkeringCompleet(0));
}

TEST_F(AangifteGegevensTest, ExPartnerReadsTheCheckedRecipients)
{
    int32_t w1 = -1, w2 = -1;
    EXPECT_EQ(ControleerExPartner(0, w1, w2), 1);  // no alimony paid
    ControleBronnen().sectieVlag = [](int, int, int vlag) { return vlag == 36; };
    // ControleerExPartner works from what VulNaamAdresBlok found, so the block is filled again
    // after each change of the fields.
    VulNaamAdresBlok(0);
    EXPECT_EQ(ControleerExPartner(0, w1, w2), 0);
    EXPECT_EQ(w1, 16);  // no recipient entered
    EXPECT_EQ(w2, 0);

    // The first recipient lacks the initials, the second has a wrong BSN.
    ZetPersoonVeld(0, pveld::p_AchternaamAlim, "Jansen");
    ZetPersoonVeld(0, pveld::p_gebdatAlim, "01011970");
    ZetPersoonVeld(0, pveld::p_BSNAlim, "123456782");
    ZetPersoonVeld(0, pveld::p_voorlAlim2, "P");
    ZetPersoonVeld(0, pveld::p_AchternaamAlim2, "Pietersen");
    ZetPersoonVeld(0, pveld::p_gebdatAlim2, "01011975");
    // The last digit of a BSN follows from the eleven test. For 123456782 the weighted sum is 156
    // - 2 = 154, which is 14 times 11; for 123456789 it is 156 - 9 = 147, which is no multiple of
    // 11.
    ZetPersoonVeld(0, pveld::p_BSNAlim2, "123456789");
    VulNaamAdresBlok(0);
    EXPECT_EQ(ControleerExPartner(0, w1, w2), 0);
    EXPECT_EQ(w1, 14);
    EXPECT_EQ(w2, 2);

    ZetPersoonVeld(0, pveld::p_voorlAlim, "J");
    ZetPersoonVeld(0, pveld::p_BSNAlim2, "123456782");
    VulNaamAdresBlok(0);
    EXPECT_EQ(ControleerExPartner(0, w1, w2), 1);
}

TEST_F(AangifteGegevensTest, StartersaftrekReadsTheRecentUnrealisedDeduction)
{
    ZetPersoonAntwoord(0, 12021, "j");
    EXPECT_FALSE(ControleerStartersaftrek(0));
    ZetNietBenutteAftrek(0, 0, {900, 0, 900, 2012});  // an old year does not count
    EXPECT_FALSE(ControleerStartersaftrek(0));
    // The last row is used so that a search which stops early would miss it.
    ZetNietBenutteAftrek(0, NietBenutteAftrekRijen - 1, {500, 0, 500, 2020});
    EXPECT_TRUE(ControleerStartersaftrek(0));
    EXPECT_FALSE(ControleerStartersaftrek(1));
    // The deduction of 2020 is still stored, but the answer "n" decides.
    ZetPersoonAntwoord(0, 12021, "n");
    EXPECT_FALSE(ControleerStartersaftrek(0));
}

TEST_F(AangifteGegevensTest, Urencriterium)
{
    TUrencriteriumVlaggen v;
    ControleerUrencriterium(v);
    // Without a profit return the question does not arise, and the flag then counts as answered.
    EXPECT_TRUE(v.AangeverBeantwoord);
    // A profit return (form kind W) without an answer on the hours criterion.
    Item(0, 0, 674) = rv::BiljetW;
    ASSERT_TRUE(IsWinstaangifte(0));
    ControleerUrencriterium(v);
    EXPECT_FALSE(v.AangeverBeantwoord);
    Item(0, 0, 674) = rv::BiljetP;
    // A 1 in this cell demands an answer from the declarant even on form kind P; the partner is
    // not affected.
    Invoer(0, 6056) = 1;
    ControleerUrencriterium(v);
    EXPECT_FALSE(v.AangeverBeantwoord);
    EXPECT_TRUE(v.PartnerBeantwoord);
    Invoer(0, 6056) = 0;
    ZetPersoonAntwoord(0, 12050, "j");
    Item(0, 0, 5) = 5;
    ControleerUrencriterium(v);
    EXPECT_TRUE(v.AangeverBeantwoord);
    EXPECT_TRUE(v.AangeverWinst);
    EXPECT_FALSE(v.AangeverMedegerechtigd);
}

TEST_F(AangifteGegevensTest, OwnerLetterAndTotalenServicesReadTheCalculationState)
{
    // The two functions below reach the calculation state through these services. The flags are
    // set after the registration and still take effect, so the state is read at each call and not
    // copied beforehand.
    RegistreerAangifteDienstenBijDoostabel();
    RekenToestand().KwalificatieKandidaat[1] = true;
    RekenToestand().IsMBiljet[1] = true;
    RekenToestand().Kwalificerend[1] = true;
    EXPECT_EQ(KaartLetters(2, 12, true), "AGEF");
    EXPECT_EQ(PartnerKolomTekst("Partner"), "");
    RekenToestand().PartnerAanwezig = true;
    EXPECT_EQ(PartnerKolomTekst("Partner"), "Partner");
}

}  // namespace
