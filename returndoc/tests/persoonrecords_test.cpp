/*
 * Exercises the person records of the return through their free functions: fields and answers per
 * person, composed names and addresses, period dates, and the tables that map numbers to names.
 * The fixture resets the shared data and makes the records before a test, then resets again
 * afterwards, so its tests start from empty records. The two plain TEST cases work without the
 * fixture. The usual pattern is to write a value and read it back, which pins the rules for
 * cutting, replacing and refusing input.
 */
#include "foundation/tavfout.h"
#include "returndoc/persoonrecords.h"
#include "returndoc/persoonveldnamen.h"

#include <gtest/gtest.h>

namespace {

class PersoonRecords : public ::testing::Test {
protected:
    // MaakPersoonRecords keeps records that already exist, so the reset has to come first;
    // otherwise values of an earlier test could survive into this one.
    void SetUp() override
    {
        ResetPersoonGegevens();
        MaakPersoonRecords();
    }
    void TearDown() override { ResetPersoonGegevens(); }
};

TEST_F(PersoonRecords, VeldenEnAntwoorden)
{
    ZetPersoonVeld(pr::Partner, pveld::P_Achternaam, QString(45, u'x'));
    EXPECT_EQ(PersoonVeld(pr::Partner, pveld::P_Achternaam), QString(40, u'x'));  // cut to 40
    // The same field number of the other person stays empty: each person has their own storage.
    EXPECT_EQ(PersoonVeld(pr::Aangever, pveld::P_Achternaam), "");
    ZetPersoonVeld(pr::Aangever, pveld::P_Plaats, QString::fromUtf8("Zo\u00ebl \u4e2d"));
    EXPECT_EQ(PersoonVeld(pr::Aangever, pveld::P_Plaats), QString::fromUtf8("Zo\u00ebl ?"));  // Windows-1252 only

    ZetAlgemeenAntwoord(11050, "ja");
    EXPECT_EQ(AlgemeenAntwoord(11050), "j");  // one character
    // Written through the constant and read by number, which also pins Tot_regs1 to 12125.
    ZetPersoonAntwoord(pr::Partner, pantw::Tot_regs1, "n");
    EXPECT_EQ(PersoonAntwoord(pr::Partner, 12125), "n");
    EXPECT_EQ(PersoonAntwoord(pr::Aangever, 12125), "");

    // The refused numbers lie close to accepted ones: answer 11050 is read above while 11051
    // throws, and person 1 works while person 2 does not.
    EXPECT_THROW(PersoonVeld(pr::Aangever, 10201), ERangeError);
    EXPECT_THROW(PersoonVeld(2, 10001), ERangeError);
    EXPECT_THROW(AlgemeenAntwoord(11051), ERangeError);
    EXPECT_THROW(PersoonAntwoord(0, 12000), ERangeError);

    // A byte set straight in the buffer, past the field functions, shows that clearing reaches the
    // raw buffers too.
    PersoonGegevens().Buffer3.ZetByte(159, 7);
    LeegPersoonGegevens();
    EXPECT_EQ(PersoonVeld(pr::Partner, pveld::P_Achternaam), "");
    EXPECT_EQ(AlgemeenAntwoord(11050), "");
    EXPECT_EQ(PersoonAntwoord(pr::Partner, 12125), "");
    EXPECT_EQ(PersoonGegevens().Buffer3.Byte(159), 0);
}

TEST_F(PersoonRecords, AanmakenEnVrijgeven)
{
    ZetPersoonVeld(0, 10001, "a");
    MaakPersoonRecords();  // already made: keeps the contents
    EXPECT_EQ(PersoonVeld(0, 10001), "a");
    VrijPersoonRecords();
    // A second release, with the records already gone, must pass quietly.
    VrijPersoonRecords();
    EXPECT_FALSE(PersoonGegevens().RecordsAangemaakt());
    // Person 0 and field 10001 are valid, as the reads above show, so this error comes from the
    // released records.
    EXPECT_THROW(PersoonVeld(0, 10001), ETavFout);
    LeegPersoonGegevens();  // without records only the answers are cleared
    MaakPersoonRecords();
    EXPECT_EQ(PersoonVeld(0, 10001), "");
}

// Reads the same field again after each way of changing it: setting, uppercasing, writing through
// the binding and clearing. A read that returned an older text would show up here.
TEST_F(PersoonRecords, GelezenVeldVolgtElkeWijziging)
{
    TPersoonRecord& r = PersoonGegevens().Record(pr::Aangever);
    r.ZetVeld(pveld::P_Plaats, QStringLiteral("den haag"));
    EXPECT_EQ(r.Veld(pveld::P_Plaats), "den haag");
    EXPECT_TRUE(r.HoofdlettersAscii(pveld::P_Plaats));
    EXPECT_EQ(r.Veld(pveld::P_Plaats), "DEN HAAG");
    const QString zoel = QString::fromUtf8("Zo\u00ebl");
    r.ZetVeld(pveld::P_Plaats, zoel);
    EXPECT_EQ(r.Veld(pveld::P_Plaats), zoel);
    EXPECT_FALSE(r.HoofdlettersAscii(pveld::P_Plaats));  // not plain ASCII: left as it is
    EXPECT_EQ(r.Veld(pveld::P_Plaats), zoel);
    EXPECT_FALSE(r.HoofdlettersAscii(pveld::P_Pincode));
    // A screen control writes into the bound field itself: the next read sees it.
    r.BindbaarVeld(pveld::P_Plaats).Zet(QStringLiteral("Utrecht"));
    EXPECT_EQ(r.Veld(pveld::P_Plaats), "Utrecht");
    r.ZetVeld(pveld::P_Plaats, zoel);
    // The copy must hold its own contents, because clearing r afterwards may not empty it.
    const TPersoonRecord kopie = r;
    r.Wis();
    EXPECT_EQ(r.Veld(pveld::P_Plaats), "");
    EXPECT_EQ(kopie.Veld(pveld::P_Plaats), zoel);
}

TEST_F(PersoonRecords, PincodeWordtNietBewaard)
{
    // The write raises no error, yet nothing can be read back.
    ZetPersoonVeld(pr::Aangever, pveld::P_Pincode, "12345");
    EXPECT_EQ(PersoonVeld(pr::Aangever, 10059), "");
}

TEST_F(PersoonRecords, NaamEnAdres)
{
    ZetPersoonVeld(0, pveld::p_voorvoegsels, "J.P.");
    ZetPersoonVeld(0, pveld::P_Achternaam, "Jansen");
    EXPECT_EQ(PersoonNaam(0), "J.P. Jansen");
    // Before this line the infix was empty and left no double blank in the name.
    ZetPersoonVeld(0, pveld::p_tussenvoegsels, "van");
    EXPECT_EQ(PersoonNaam(0), "J.P. van Jansen");

    ZetPersoonVeld(0, pveld::P_StraatPostbus, "Kerkstraat");
    ZetPersoonVeld(0, pveld::p_Huisnr, "12");
    // A digit as second house number is set apart by a blank, a letter is attached: "12 2" against
    // "12a".
    ZetPersoonVeld(0, pveld::p_HuisNr2, "2");
    EXPECT_EQ(PersoonAdres(0), "Kerkstraat 12 2");
    ZetPersoonVeld(0, pveld::p_HuisNr2, "a");
    EXPECT_EQ(PersoonAdres(0), "Kerkstraat 12a");

    ZetPersoonVeld(1, pveld::P_StraatPostbus, "Dorpsweg");
    EXPECT_EQ(PersoonAdres(1), "Dorpsweg");
    // Only a lower-case "j" makes the partner share the address; "J", "n" and an empty answer
    // leave person 1 with their own.
    for (const char* antwoord : {"J", "n", ""}) {
        ZetAlgemeenAntwoord(aantw::antw_AdresAangEchtGelijk, antwoord);
        EXPECT_EQ(AdresPersoon(1), 1) << antwoord;
    }
    ZetAlgemeenAntwoord(aantw::antw_AdresAangEchtGelijk, "j");
    EXPECT_EQ(AdresPersoon(1), 0);
    EXPECT_EQ(AdresPersoon(0), 0);
    // "Dorpsweg" is still stored for person 1, but the address is now taken from person 0.
    EXPECT_EQ(PersoonAdres(1), "Kerkstraat 12a");
    EXPECT_EQ(AnderePersoon(0), 1);
    EXPECT_EQ(AnderePersoon(1), 0);
}

TEST_F(PersoonRecords, PartnerOpZelfdeAdres)
{
    EXPECT_TRUE(PartnerOpZelfdeAdres());  // partner's address empty
    // Fills the four address fields together, so that no value of the previous case stays behind.
    const auto zet = [](int p, const char* straat, const char* nr, const char* postcode, const char* plaats) {
        ZetPersoonVeld(p, pveld::P_StraatPostbus, straat);
        ZetPersoonVeld(p, pveld::p_Huisnr, nr);
        ZetPersoonVeld(p, pveld::p_postcode, postcode);
        ZetPersoonVeld(p, pveld::P_Plaats, plaats);
    };
    zet(0, "Kerkstraat", "12", "1234 AB", "Utrecht");
    // The streets differ and the place is empty, but the postcodes match once blanks and case are
    // ignored.
    zet(1, "Kerkstr.", "12", "1234ab", "");
    EXPECT_TRUE(PartnerOpZelfdeAdres());  // postcode filled and equal
    zet(1, "KERKSTRAAT", "12", "", "utrecht");
    EXPECT_TRUE(PartnerOpZelfdeAdres());  // street and place equal
    // An equal postcode, street and place are not enough when the house numbers are 12 and 14.
    zet(1, "Kerkstraat", "14", "1234 AB", "Utrecht");
    EXPECT_FALSE(PartnerOpZelfdeAdres());
    zet(1, "Kerkstraat", "12", "", "Zeist");
    EXPECT_FALSE(PartnerOpZelfdeAdres());
    EXPECT_TRUE(VeldGelijkBijPartner(pveld::p_Huisnr));
}

TEST_F(PersoonRecords, PeriodeBijOverlijden)
{
    // The period texts end in a NUL character that is part of their value; this one-character
    // string adds it to the expectation.
    const QString nul(QChar(0));
    EXPECT_EQ(PersoonGegevens().PeriodeBegin.Tekst(), "01/01" + nul);
    EXPECT_EQ(PersoonGegevens().PeriodeEinde.Tekst(), "31/12" + nul);

    ZetPersoonVeld(0, pveld::P_Dat_OVerl, "15032021");
    EXPECT_TRUE(OverledenIn2021(0));
    ZetPeriodeEinde(0);
    EXPECT_EQ(PersoonGegevens().PeriodeEinde.Tekst(), "15/03" + nul);
    EXPECT_EQ(PeriodeEindeDatum(0), "15-03-2021");
    EXPECT_EQ(PeriodeEindeDatum(1), "31-12-2021");

    ZetPersoonVeld(0, pveld::P_Dat_OVerl, "15032020");
    EXPECT_FALSE(OverledenIn2021(0));
    // A death in 2020 must put the end back to 31/12 instead of leaving the 15/03 set above.
    ZetPeriodeEinde(0);
    EXPECT_EQ(PersoonGegevens().PeriodeEinde.Tekst(), "31/12" + nul);
}

TEST_F(PersoonRecords, LaatsteDatum)
{
    EXPECT_EQ(LaatsteDatum("01012021", "31122021"), "31122021");
    EXPECT_EQ(LaatsteDatum("31122021", "01012021"), "31122021");
    // An unreadable date, or one that does not exist such as 31 February, loses to a valid one.
    EXPECT_EQ(LaatsteDatum("onzin", "01012021"), "01012021");
    EXPECT_EQ(LaatsteDatum("01012021", "31022021"), "01012021");
    EXPECT_EQ(LaatsteDatum("", "x"), "");
    // The two-digit year 21 counts as 1921 here, so both texts are the same day.
    EXPECT_EQ(LaatsteDatum("010121", "01011921"), "010121");  // equal: the first
}

TEST(PersoonHulpjes, VeldsoortenEnTeksten)
{
    int datums = 0, periodes = 0;
    // Counting over the whole field range catches an added or dropped number that the single
    // checks below would miss.
    for (int n = pr::EersteVeld; n <= pr::LaatsteVeld; ++n) {
        datums += IsDatumVeld(n);
        periodes += IsPeriodeVeld(n);
    }
    EXPECT_EQ(datums, 20);
    EXPECT_EQ(periodes, 14);
    EXPECT_TRUE(IsDatumVeld(10150));
    EXPECT_FALSE(IsDatumVeld(10037));
    EXPECT_TRUE(IsPeriodeVeld(10162));
    EXPECT_FALSE(IsPeriodeVeld(10111));

    EXPECT_EQ(AanbiedingsbriefBestandsnaam(3), "Aanbiedingsbrief3.rtf");
    EXPECT_EQ(AanbiedingsbriefBestandsnaam(0), "Aanbiedingsbrief.rtf");
    EXPECT_EQ(VolgLetter(2), u'C');
    // 130 lies 128 above 2 and gives the same letter.
    EXPECT_EQ(VolgLetter(130), u'C');
    // Without the fixture the test must itself restore the start state, before reading the default
    // letter and after changing it.
    ResetPersoonGegevens();
    EXPECT_EQ(ProgrammaCode(), "e ");
    ZetProgrammaCodeLetter(u'p');
    EXPECT_EQ(ProgrammaCode(), "p ");
    ResetPersoonGegevens();

    EXPECT_EQ(AfdrukOnderdeelNaam(11, true), QString::fromUtf8("Berechnung der Steuer und Pr\u00e4mien"));
    EXPECT_EQ(AfdrukOnderdeelNaam(11, false), "Aanslagen Duits");
    EXPECT_EQ(AfdrukOnderdeelNaam(0, true), "Persoonlijk");
    EXPECT_EQ(AfdrukOnderdeelNaam(23, false), "Jaarrapport");
    EXPECT_EQ(AfdrukOnderdeelNaam(24, false), "");
}

TEST(PersoonVeldNamen, Tabellen)
{
    const TNaamTabel velden = PersoonVeldNamen(), algemeen = AlgemeneAntwoordNamen(), persoon = PersoonAntwoordNamen();
    EXPECT_EQ(velden.aantal, 178);
    EXPECT_EQ(algemeen.aantal, 50);
    EXPECT_EQ(persoon.aantal, 118);
    // Strictly ascending numbers also mean that no number occurs twice in a table.
    for (const TNaamTabel& t : {velden, algemeen, persoon})
        for (int i = 1; i < t.aantal; ++i) EXPECT_LT(t.rijen[i - 1].nummer, t.rijen[i].nummer);

    EXPECT_EQ(PersoonVeldNaam(10001), "OudeSituatie");
    EXPECT_EQ(PersoonVeldNaam(10059), "P_Pincode");
    EXPECT_EQ(PersoonVeldNaam(10200), "TOT_omsch");
    // 10002 and 10190 are gaps inside the field range; they give an empty name, not an error.
    EXPECT_EQ(PersoonVeldNaam(10002), "");
    EXPECT_EQ(PersoonVeldNaam(10190), "");
    EXPECT_EQ(AlgemeenAntwoordNaam(11049), "antw_AdresAangEchtGelijk");
    EXPECT_EQ(PersoonAntwoordNaam(12105), "jnV_Overleden");
    EXPECT_EQ(PersoonAntwoordNaam(12094), "");
    EXPECT_EQ(PersoonAntwoordNaam(12125), "Tot_regs1");
    static_assert(pveld::P_Sofi == 10028 && aantw::J_GereedVoorVerzending == 11050 && pantw::jn_GehuwdNedPeriode == 12001);
}

}  // namespace
