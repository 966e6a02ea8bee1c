/*
 * Checks how person fields, typed answers and input numbers become the texts, codes and totals of
 * a return. Each test fills global person records and calculation stores, runs one step function,
 * and reads the derived values back through the same global accessors. Several steps also write to
 * their own sources, such as normalised postcodes or cleared answers, so the tests look at the
 * inputs afterwards as well. The first index is the person: 0 is the declarant and 1 the partner.
 * Tests that call a step more than once build on the state left by the earlier call, so their
 * statements can't be reordered freely.
 */
#include "calc/steps/persoonsteksten.h"

#include "calc/rekenvariabelen.h"
#include "calc/steps/berekeningsvarianten.h"
#include "calc/steps/rekenvragen.h"
#include "returndoc/persoonrecords.h"

#include <gtest/gtest.h>

namespace {

// All data under test lives in process-wide storage, so it is reset both before and after a test.
// The first reset removes what another suite left behind, the second keeps these values out of the
// suites that follow.
class PersoonstekstenTest : public ::testing::Test {
protected:
    // The reset has to come first: MaakRekenvariabelen keeps the contents of a store that already
    // exists, so without it the items would not start at zero.
    void SetUp() override { Herstel(); MaakRekenvariabelen(); MaakPersoonRecords(); }
    void TearDown() override { Herstel(); }
    static void Herstel()
    {
        ResetRekenGegevens();
        ResetPersoonGegevens();
        ResetPersoonTekstTabellen();
        ResetBerekeningsvariantGegevens();
    }
    static QString V(int p, int n) { return PersoonVeld(p, n); }
    static QString A(int p, int n) { return PersoonAntwoord(p, n); }
};

TEST_F(PersoonstekstenTest, PremieperiodeBijOverlijden)
{
    Invoer(0, 6022) = 3;
    // The date is stored as ddmmyyyy and only its day and month reach the period: 15032021 ends
    // the default at 1503, giving 0101-1503.
    ZetPersoonVeld(0, pveld::P_Dat_OVerl, QStringLiteral("15032021"));
    BepaalPremieperiodes(0);
    // Empty answers count as "j": both periods get the default up to the date of death.
    EXPECT_EQ(A(0, pantw::JaNeeDeelAOWAnw), QStringLiteral("j"));
    EXPECT_EQ(A(0, pantw::JaNeeDeelAwbzZvw), QStringLiteral("j"));
    EXPECT_EQ(V(0, pveld::p_PeriodeAowAnwplicht), QStringLiteral("0101-1503"));
    EXPECT_EQ(V(0, pveld::p_PeriodeAWBZzvwplicht), QStringLiteral("0101-1503"));
    // The step keeps a second copy of the period in the side arrays, both whole and split at the
    // dash. Code that changes the period has to keep all three texts in agreement.
    const TPremiePeriodeRecord& r = RekenGegevens().Zij.PremiePeriodes[0];
    EXPECT_EQ(r.Periode2, QStringLiteral("0101-1503"));
    EXPECT_EQ(r.Begin2, QStringLiteral("0101"));
    EXPECT_EQ(r.Eind2, QStringLiteral("1503"));
    // An answer of "j" has code 0 for both premiums, and the combined item 682 is then 0 too. The
    // codes are looked up in each of the three sections.
    for (int s = 0; s < 3; ++s) {
        EXPECT_EQ(Item(s, 0, 683), 0);
        EXPECT_EQ(Item(s, 0, 684), 0);
        EXPECT_EQ(Item(s, 0, 682), 0);
    }
}

TEST_F(PersoonstekstenTest, PremieAntwoordenEnCodes)
{
    struct Geval {
        const char* aow;
        const char* wlz;
        const char* veldAow;  // typed period before the step
        const char* veldWlz;
        const char* naAow;    // period after the step
        const char* naWlz;
        // Items 683 and 684 hold the code of one answer each: 0 for "j", 1 for "n", 2 for "d".
        // Item 682 combines them: equal codes are passed on, so 1 and 1 give 1, while different
        // codes give 2, as 1 and 0 do in the third row.
        int32_t code683, code684, code682;
    };
    // In the last row "q" is no known answer and is treated as "j": code 0, and the empty period
    // becomes the full year. In the second row the full-year period is cleared but the answer
    // keeps code 2, while 0101-3006 is a real part of the year and stays.
    const Geval gevallen[] = {
        {"n", "n", "0101-3112", "0101-3112", "", "", 1, 1, 1},
        {"d", "d", "0101-3112", "0101-3006", "", "0101-3006", 2, 2, 2},  // "d" with the default clears it
        {"n", "j", "", "", "", "0101-3112", 1, 0, 2},
        {"q", "d", "", "0101-3006", "0101-3112", "0101-3006", 0, 2, 2},
    };
    // The rows share person 1 without a reset in between. Each row therefore writes both answers
    // and both periods, because the step changes the periods in place and the next row would
    // otherwise start from that result.
    for (const Geval& g : gevallen) {
        ZetPersoonAntwoord(1, pantw::JaNeeDeelAOWAnw, QString::fromLatin1(g.aow));
        ZetPersoonAntwoord(1, pantw::JaNeeDeelAwbzZvw, QString::fromLatin1(g.wlz));
        ZetPersoonVeld(1, pveld::p_PeriodeAowAnwplicht, QString::fromLatin1(g.veldAow));
        ZetPersoonVeld(1, pveld::p_PeriodeAWBZzvwplicht, QString::fromLatin1(g.veldWlz));
        BepaalPremieperiodes(1);
        EXPECT_EQ(V(1, pveld::p_PeriodeAowAnwplicht), QString::fromLatin1(g.naAow)) << g.aow << g.wlz;
        EXPECT_EQ(V(1, pveld::p_PeriodeAWBZzvwplicht), QString::fromLatin1(g.naWlz)) << g.aow << g.wlz;
        // 683 and 684 are read from section 2 and 682 from section 1, which shows that the codes
        // are not limited to section 0.
        EXPECT_EQ(Item(2, 1, 683), g.code683) << g.aow << g.wlz;
        EXPECT_EQ(Item(2, 1, 684), g.code684) << g.aow << g.wlz;
        EXPECT_EQ(Item(1, 1, 682), g.code682) << g.aow << g.wlz;
    }
    // The text function takes the same codes as items 683 and 684. A number outside 0 to 2 gives
    // an empty text, not an error.
    EXPECT_EQ(JaNeeDeelsTekst(0), QStringLiteral("Ja"));
    EXPECT_EQ(JaNeeDeelsTekst(1), QStringLiteral("Nee"));
    EXPECT_EQ(JaNeeDeelsTekst(2), QStringLiteral("Deels"));
    EXPECT_TRUE(JaNeeDeelsTekst(3).isEmpty());
}

TEST_F(PersoonstekstenTest, PremieInvoerEnEconomischeRuimte)
{
    // A negative amount is raised to zero in the input itself, so later readers of 6116 see 0 as
    // well. Positive amounts pass unchanged: the 300 of 6147 arrives in item 681 and the 20 of
    // 6561 in item 608.
    Invoer(0, 6116) = -5;
    Invoer(0, 6147) = 300;
    Invoer(0, 6561) = 20;
    // A leftover value is planted here to prove that the step overwrites item 756 when there is
    // nothing to put in it.
    Item(1, 0, 756) = 9;
    // The empty answer comes last on purpose: item 666 then still holds the 3 of "n", so reading 0
    // proves it is rewritten. Only the first element names std::pair; the braces after it take
    // their type from that one.
    for (const auto& [antwoord, code] : {std::pair{"j", 1}, {"x", 2}, {"n", 3}, {"", 0}}) {
        ZetPersoonAntwoord(0, pantw::janeeArtikel89a, QString::fromLatin1(antwoord));
        BepaalPremieperiodes(0);
        EXPECT_EQ(Item(1, 0, 666), code) << antwoord;
    }
    EXPECT_EQ(Invoer(0, 6116), 0);
    EXPECT_EQ(Item(0, 0, 680), 0);
    EXPECT_EQ(Item(2, 0, 681), 300);
    EXPECT_EQ(Item(1, 0, 608), 20);
    EXPECT_EQ(Item(1, 0, 756), 0);
}

TEST_F(PersoonstekstenTest, NaamAdresBlokken)
{
    ZetPersoonVeld(0, pveld::p_voorlAlim, QStringLiteral("P."));
    ZetPersoonVeld(0, pveld::p_AchternaamAlim, QStringLiteral("Pietersen"));
    ZetPersoonVeld(0, pveld::p_adresAlim, QStringLiteral("Laan"));
    ZetPersoonVeld(0, pveld::p_huisAlim, QStringLiteral("3"));
    // Postcode, country and number are entered in raw form. The step rewrites the person fields
    // themselves: letters become capitals and the eight-digit number gets a leading zero to reach
    // nine digits.
    ZetPersoonVeld(0, pveld::p_PostAlim, QStringLiteral("1234 ab"));
    ZetPersoonVeld(0, pveld::p_plaatsAlim, QStringLiteral("Stad"));
    ZetPersoonVeld(0, pveld::p_gebdatAlim, QStringLiteral("02031970"));
    ZetPersoonVeld(0, pveld::p_landAlim, QStringLiteral("nld"));
    ZetPersoonVeld(0, pveld::p_BSNAlim, QStringLiteral("11222333"));
    // Variant 1 puts the partner in section 1, which is the condition for printing the declarant's
    // block in place of an empty one of their own.
    RekenToestand().Berekeningsvariant[1] = 1;
    VulInvoerUitPersonen();

    EXPECT_EQ(V(0, pveld::p_PostAlim), QStringLiteral("1234 AB"));
    EXPECT_EQ(V(0, pveld::p_landAlim), QStringLiteral("NLD"));
    EXPECT_EQ(V(0, pveld::p_BSNAlim), QStringLiteral("011222333"));
    EXPECT_TRUE(V(1, pveld::p_BSNAlim).isEmpty());  // an empty number stays empty
    const TGerelateerdePersoon& helft = GerelateerdePersoon(0, 0);
    // Element 3 is composed from initials and surname with one space between them, while element 2
    // holds the surname alone.
    EXPECT_EQ(helft.F[3], QStringLiteral("P. Pietersen"));
    EXPECT_TRUE(helft.Gevuld);
    EXPECT_FALSE(GerelateerdePersoon(0, 1).Gevuld);
    // Code total 1270 is 1 for person 0, who has a filled block, and 0 for person 1, who has none.
    EXPECT_EQ(Codetotaal(0, 1270), 1);
    EXPECT_EQ(Codetotaal(1, 1270), 0);
    // The partner, computed in section 1 with an empty block, prints the declarant's.
    EXPECT_EQ(PersoonTekstTabellen().NaamAdresAfdruk[1][0].F[2], QStringLiteral("Pietersen"));
    RekenToestand().Berekeningsvariant[1] = 0;
    // Only the copy step runs again. With the partner back in section 0 it must also empty the
    // print block, or the declarant's name from the previous call would stay there.
    KopieerNaamAdresBlokken();
    EXPECT_TRUE(PersoonTekstTabellen().NaamAdresAfdruk[1][0].F[2].isEmpty());

    // This form has no space, unlike the "1234 AB" stored in the person field, so the two can't be
    // compared directly. A text that doesn't fit the Dutch pattern gives an empty result.
    EXPECT_EQ(NormaliseerPostcode(QStringLiteral("1234 ab")), QStringLiteral("1234AB"));
    EXPECT_TRUE(NormaliseerPostcode(QStringLiteral("B-1000")).isEmpty());
    EXPECT_TRUE(LeegTekst(QString()));
    // Blanks are not trimmed before the test, so a single space counts as text.
    EXPECT_FALSE(LeegTekst(QStringLiteral(" ")));
}

TEST_F(PersoonstekstenTest, AangifteTeksten)
{
    ZetPersoonVeld(0, pveld::p_voorvoegsels, QStringLiteral("A.B."));
    ZetPersoonVeld(0, pveld::P_Achternaam, QStringLiteral("Aangever"));
    ZetPersoonVeld(0, pveld::P_Sofi, QStringLiteral("111222333"));
    ZetPersoonVeld(0, pveld::P_Dat_Geb, QStringLiteral("01011960"));
    // This answer makes the printed birth date keep its year only: 01011960 becomes 00001960. The
    // same text has to appear in the partner block of person 1, which is checked below.
    ZetPersoonAntwoord(0, pantw::Jn_GeenGeboortedatum, QStringLiteral("j"));
    ZetPersoonVeld(0, pveld::p_postcode, QStringLiteral("1234ab"));
    ZetPersoonVeld(0, pveld::P_Plaats, QStringLiteral("Stad"));
    ZetPersoonVeld(0, pveld::p_TelMobiel, QStringLiteral("0612345678"));
    // The choice "m" selects the mobile number for the telephone text.
    ZetPersoonAntwoord(0, pantw::P_telefoonkeus, QStringLiteral("m"));
    ZetPersoonAntwoord(0, pantw::KeusCompensatie, QStringLiteral("b"));
    ZetPersoonAntwoord(0, pantw::JN_WerkgevergewijzigdBelgie, QStringLiteral("n"));
    ZetPersoonAntwoord(0, pantw::jn_degroot3, QStringLiteral("2"));
    ZetPersoonVeld(1, pveld::p_voorvoegsels, QStringLiteral("C."));
    ZetPersoonVeld(1, pveld::P_Achternaam, QStringLiteral("Partner"));
    ZetPersoonVeld(1, pveld::P_Sofi, QStringLiteral("123456782"));
    ZetPersoonVeld(1, pveld::P_Dat_Geb, QStringLiteral("01011962"));
    ZetPersoonAntwoord(1, pantw::KeusCompensatie, QStringLiteral("z"));
    // The total is set for person 1 only, yet the mark is expected on both persons.
    Codetotaal(1, 1117) = 5;
    Invoer(0, 6026) = 400000;
    // Status 2 counts as a chosen fiscal partnership, so the partner blocks are filled without the
    // further conditions that VulPartnerBlok tests otherwise.
    RekenToestand().PartnerKeuzeStatus = 2;
    BerekeningsvariantGegevens().HuwelijkseSituatie = 1;

    VulAangifteTeksten();

    EXPECT_EQ(AangifteTekst(0, at::Naam), QStringLiteral("A.B. Aangever"));
    EXPECT_EQ(AangifteTekst(0, at::BSN), QStringLiteral("111222333"));
    EXPECT_EQ(AangifteTekst(0, at::Geboortedatum), QStringLiteral("00001960"));  // estimated birth date
    // The postcode is normalised in the person field, and the return text shows that same
    // normalised form.
    EXPECT_EQ(V(0, pveld::p_postcode), QStringLiteral("1234 AB"));
    EXPECT_EQ(AangifteTekst(0, at::Postcode), QStringLiteral("1234 AB"));
    EXPECT_EQ(AangifteTekst(0, at::Plaats), QStringLiteral("Stad"));
    EXPECT_EQ(AangifteTekst(0, at::Telefoon), QStringLiteral("0612345678"));
    // Partner block: always filled when the partners chose the fiscal partnership.
    EXPECT_EQ(AangifteTekst(0, at::PartnerAchternaam), QStringLiteral("Partner"));
    EXPECT_EQ(AangifteTekst(0, at::PartnerVoorletters), QStringLiteral("C."));
    EXPECT_EQ(AangifteTekst(0, at::PartnerBSN), QStringLiteral("123456782"));
    EXPECT_EQ(AangifteTekst(0, at::PartnerGeboortedatum), QStringLiteral("01011962"));
    EXPECT_EQ(AangifteTekst(0, at::PartnerOvergenomen), QStringLiteral("j"));
    EXPECT_EQ(AangifteTekst(1, at::PartnerGeboortedatum), QStringLiteral("00001960"));
    // Carried-back deduction of the partner marks both.
    EXPECT_EQ(AangifteTekst(0, at::CodeMarkering), QStringLiteral("j"));
    EXPECT_EQ(AangifteTekst(1, at::CodeMarkering), QStringLiteral("j"));
    // Compensation choice "b": both rules, the employer answer goes along.
    EXPECT_EQ(A(0, pantw::jn_algCompensatieregelingR), QStringLiteral("j"));
    EXPECT_EQ(A(0, pantw::jn_bijzCompensatieregelingR), QStringLiteral("j"));
    EXPECT_EQ(AangifteTekst(0, at::Antwoord55), QStringLiteral("n"));
    // The partner's choice "z" selects neither rule. Both answers then become an explicit "n" and
    // are not left empty.
    EXPECT_EQ(A(1, pantw::jn_algCompensatieregelingR), QStringLiteral("n"));
    EXPECT_EQ(A(1, pantw::jn_bijzCompensatieregelingR), QStringLiteral("n"));
    // The answer "2" to jn_degroot3 sets the second mark and leaves the first empty, so exactly
    // one of this pair is marked.
    EXPECT_TRUE(AangifteTekst(0, at::SoortMarkering1).isEmpty());
    EXPECT_EQ(AangifteTekst(0, at::SoortMarkering2), QStringLiteral("j"));
    // Married: the spouse's texts.
    EXPECT_EQ(AangifteTekst(0, at::EchtgenootNaam), QStringLiteral("C. Partner"));
    EXPECT_EQ(AangifteTekst(1, at::EchtgenootBSN), QStringLiteral("111222333"));
    // Filling the texts also changes calculation input: the 400000 entered in 6026 is gone
    // afterwards.
    EXPECT_EQ(Invoer(0, 6026), 0);
}

TEST_F(PersoonstekstenTest, PartnerblokAlleenMetReden)
{
    ZetPersoonVeld(1, pveld::P_Achternaam, QStringLiteral("Partner"));
    TRekenToestand& t = RekenToestand();
    // This is a different field from PartnerKeuzeStatus, which stays 0 here. The block therefore
    // depends on the candidate flag and the partner mark together, and the flag alone is not
    // enough.
    t.FiscalePartnerStatus = 2;
    t.KwalificatieKandidaat[0] = true;
    VulPartnerBlok(0);
    EXPECT_TRUE(AangifteTekst(0, at::PartnerAchternaam).isEmpty());
    EXPECT_TRUE(AangifteTekst(0, at::PartnerOvergenomen).isEmpty());
    // The partner-present mark of the candidate makes it apply.
    t.PartnerAanwezigMarkering[0] = true;
    VulPartnerBlok(0);
    EXPECT_EQ(AangifteTekst(0, at::PartnerAchternaam), QStringLiteral("Partner"));
    EXPECT_EQ(AangifteTekst(0, at::PartnerOvergenomen), QStringLiteral("j"));
    // A person who is no candidate: only when the other files an M-form and divides in the Dutch period.
    ZetPersoonVeld(0, pveld::P_Achternaam, QStringLiteral("Aangever"));
    // The block of person 1 is decided by the data of person 0. The M-form flag alone leaves it
    // empty; it is filled once person 0 also answers "j" to Jn_partnerTijdensNed.
    t.IsMBiljet[0] = true;
    VulPartnerBlok(1);
    EXPECT_TRUE(AangifteTekst(1, at::PartnerAchternaam).isEmpty());
    ZetPersoonAntwoord(0, pantw::Jn_partnerTijdensNed, QStringLiteral("j"));
    VulPartnerBlok(1);
    EXPECT_EQ(AangifteTekst(1, at::PartnerAchternaam), QStringLiteral("Aangever"));
}

TEST_F(PersoonstekstenTest, Vertegenwoordiger)
{
    ZetPersoonVeld(0, pveld::Ond_voorvoegsels, QStringLiteral("K."));
    ZetPersoonVeld(0, pveld::Ond_achternaam, QStringLiteral("Kantoor"));
    // With no country the address counts as Dutch: the house number keeps its digits, 12a giving
    // 12, and the addition is trimmed and cut to four characters, so " bis-zijde " gives "bis-".
    // The letter a appears in neither text.
    ZetPersoonVeld(0, pveld::Ond_Huisnr, QStringLiteral("12a"));
    ZetPersoonVeld(0, pveld::Ond_HuisNr2, QStringLiteral(" bis-zijde "));
    ZetPersoonVeld(0, pveld::Ond_telW, QStringLiteral("010"));
    ZetPersoonVeld(0, pveld::Ond_telTh, QStringLiteral("020"));
    // An unknown telephone choice is cleared in the answer itself, and the text falls back to
    // Ond_telW.
    ZetPersoonAntwoord(0, pantw::P_telefoonkeusOndertek, QStringLiteral("q"));
    VulAlgemeneTeksten();
    EXPECT_EQ(AangifteTekst(0, at::VertegenwoordigerNaam), QStringLiteral("K. Kantoor"));
    EXPECT_EQ(AangifteTekst(0, at::VertegenwoordigerHuisnummer), QStringLiteral("12"));
    EXPECT_EQ(AangifteTekst(0, at::VertegenwoordigerToevoeging), QStringLiteral("bis-"));
    EXPECT_TRUE(A(0, pantw::P_telefoonkeusOndertek).isEmpty());
    EXPECT_EQ(AangifteTekst(0, at::VertegenwoordigerTelefoon), QStringLiteral("010"));

    // A foreign country changes the layout: number and addition are joined with a space and cut to
    // nine characters, so "12a bis-zijde" becomes "12a bis-z". The separate addition must then be
    // empty, or it would be printed twice.
    ZetPersoonVeld(0, pveld::Ond_land, QStringLiteral("bel"));
    ZetPersoonAntwoord(0, pantw::P_telefoonkeusOndertek, QStringLiteral("t"));
    VulAlgemeneTeksten();
    EXPECT_EQ(V(0, pveld::Ond_land), QStringLiteral("BEL"));
    EXPECT_EQ(AangifteTekst(0, at::VertegenwoordigerHuisnummer), QStringLiteral("12a bis-z"));
    EXPECT_TRUE(AangifteTekst(0, at::VertegenwoordigerToevoeging).isEmpty());
    EXPECT_EQ(AangifteTekst(0, at::VertegenwoordigerTelefoon), QStringLiteral("020"));
}

TEST_F(PersoonstekstenTest, CodeMarkeringen)
{
    // 1194: set unless the M-form value equals -(1117 + 6201).
    ZetCodeMarkeringen(0);
    EXPECT_EQ(Codetotaal(0, 1194), 0);
    Invoer(0, 6201) = 10;
    ZetCodeMarkeringen(0);
    EXPECT_EQ(Codetotaal(0, 1194), 1);
    RekenToestand().IsMBiljet[0] = true;
    Invoer(0, 6545) = -10;
    ZetCodeMarkeringen(0);
    EXPECT_EQ(Codetotaal(0, 1194), 0);

    // 1193 and the M-form premium answer.
    ZetPersoonAntwoord(0, pantw::JaNeeDeelAOWAnw, QStringLiteral("j"));
    ZetPersoonAntwoord(0, pantw::JaNeeDeelAwbzZvw, QStringLiteral("j"));
    ZetPremieMarkering(0);
    EXPECT_EQ(Codetotaal(0, 1193), 0);
    EXPECT_EQ(A(0, pantw::janeepremieplichtM), QStringLiteral("j"));
    ZetPersoonAntwoord(0, pantw::JaNeeDeelAOWAnw, QStringLiteral("n"));
    ZetPersoonAntwoord(0, pantw::JaNeeDeelAwbzZvw, QStringLiteral("n"));
    ZetPremieMarkering(0);
    EXPECT_EQ(Codetotaal(0, 1193), 1);
    EXPECT_EQ(A(0, pantw::janeepremieplichtM), QStringLiteral("n"));
    // Person 1 files no M-form, so the "j" planted in the premium answer must be cleared. Both
    // premium answers are "j", yet the filled p_PeriodezvwVrij is enough to set 1193.
    ZetPersoonAntwoord(1, pantw::JaNeeDeelAOWAnw, QStringLiteral("j"));
    ZetPersoonAntwoord(1, pantw::JaNeeDeelAwbzZvw, QStringLiteral("j"));
    ZetPersoonAntwoord(1, pantw::janeepremieplichtM, QStringLiteral("j"));
    ZetPersoonVeld(1, pveld::p_PeriodezvwVrij, QStringLiteral("0101-3006"));
    ZetPremieMarkering(1);
    EXPECT_EQ(Codetotaal(1, 1193), 1);
    EXPECT_TRUE(A(1, pantw::janeepremieplichtM).isEmpty());

    // An unanswered question leaves 1252 at 0. The explicit "n" sets it to 1, so empty and "n" are
    // not interchangeable here.
    BepaalBijtelling(1);
    EXPECT_EQ(Codetotaal(1, 1252), 0);
    ZetPersoonAntwoord(1, pantw::JN_doorschuifAlfaTerbeschik, QStringLiteral("n"));
    BepaalBijtelling(1);
    EXPECT_EQ(Codetotaal(1, 1252), 1);
}

}  // namespace
