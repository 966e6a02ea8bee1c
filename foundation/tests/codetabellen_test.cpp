/*
 * Pins down the code tables and the functions that translate between codes, letters, names and
 * list positions. The functions differ on purpose in what they do with unknown input: an empty
 * text, a fallback text or number, -1, or an exception, and the tests fix this for each of them.
 * Some also send a message to the user; the tests for these use a fixture that collects the
 * messages, so that both a warning and its absence can be checked.
 */
#include "foundation/codetabellen.h"

#include "foundation/errormessage.h"
#include "foundation/tavfout.h"

#include <gtest/gtest.h>

namespace {

// Puts a collecting function in place of the message window, so no test waits for a user. The
// function is shared by the whole process and points into this object, so TearDown has to reset it
// before the object goes away.
class Meldingen : public ::testing::Test {
protected:
    void SetUp() override
    {
        FoutRoutineDiensten().toonMelding = [this](const QString& m, TMsgDlgType, TMsgDlgButtons, int) {
            meldingen << m;
            return 1;
        };
    }
    void TearDown() override { HerstelFoutRoutineDiensten(); }
    QStringList meldingen;
};

TEST(Codetabellen, OmvangEnSteekproef)
{
    EXPECT_EQ(Verzendwijzen().size(), 12u);
    EXPECT_EQ(Belastingmiddelen().size(), 13u);
    EXPECT_EQ(Middelcodes().size(), 14u);
    EXPECT_EQ(AanslagSoorten().size(), 24u);
    EXPECT_EQ(AanslagStatussen().size(), 13u);
    EXPECT_EQ(PeriodeCodes().size(), 55u);
    EXPECT_EQ(Taken().size(), 10u);
    ASSERT_EQ(StatusCodes().size(), 81u);

    // Rows are in ascending code order, except the first (999, the empty row)
    // and the doubled 8400.
    int dubbel = 0;
    for (size_t i = 2; i < StatusCodes().size(); ++i) {
        EXPECT_GE(StatusCodes()[i].Code, StatusCodes()[i - 1].Code) << i;
        if (StatusCodes()[i].Code == StatusCodes()[i - 1].Code) ++dubbel;
    }
    EXPECT_EQ(dubbel, 1);
    EXPECT_EQ(StatusCodes()[42].Code, 8400);
    EXPECT_EQ(StatusCodes()[43].Code, 8400);
    EXPECT_STREQ(StatusCodes()[80].Omschrijving, "Aangifte afgehandeld");
    EXPECT_STREQ(PeriodeCodes()[37].Omschrijving, "4weken periode 1");
    EXPECT_STREQ(AanslagSoorten()[23].Code, "OVA");
    // The space at the end belongs to the stored text.
    EXPECT_STREQ(AanslagStatussen()[11].Omschrijving, "Afgehandeld, geen resultaat ");
}

TEST(Codetabellen, Verzendwijzen)
{
    // The letter is matched with its case: "D" finds nothing where "d" does.
    EXPECT_EQ(VerzendwijzeNaam("d"), "Elektronisch (DigiPoort)");
    EXPECT_EQ(VerzendwijzeNaam("D"), "");
    EXPECT_EQ(VerzendwijzeNaam(""), "");
    EXPECT_EQ(VerzendwijzeNaam("zz"), "Niet verzenden (Klant stuurt in)");
    // Rows count from 0 and the first has an empty letter. With 12 rows the last is 11, so 12 is
    // out of range.
    EXPECT_EQ(VerzendwijzeLetter(0), "");
    EXPECT_EQ(VerzendwijzeLetter(9), "p");
    EXPECT_THROW(VerzendwijzeLetter(12), ERangeError);
    EXPECT_EQ(VerzendwijzeIndex("i"), 7);
    EXPECT_EQ(VerzendwijzeIndex(""), -1);

    int positie = -1;
    // The second argument lists letters to leave out. Of the 12 rows the empty one and these four
    // drop away, which leaves 7; the position is that of the current letter in the shortened list,
    // not in the table.
    const QStringList lijst = KeuzeVerzendwijzen("d", "gaen", positie);
    ASSERT_EQ(lijst.size(), 7);
    EXPECT_EQ(lijst.first(), "Elektronisch (DigiPoort)");
    EXPECT_EQ(positie, 0);
    KeuzeVerzendwijzen("x", "", positie);
    EXPECT_EQ(positie, 0);
    KeuzeVerzendwijzen("z", "", positie);
    EXPECT_EQ(positie, 10);
    // Looking up by name does ignore case, unlike looking up by letter.
    EXPECT_EQ(VerzendwijzeLetterBijNaam("elektronisch (digid)"), "i");
    EXPECT_EQ(VerzendwijzeLetterBijNaam(""), "");
}

TEST(Codetabellen, BelastingmiddelenEnAanslagen)
{
    EXPECT_EQ(BelastingmiddelNaam(1), "Inkomstenbelasting");
    EXPECT_EQ(BelastingmiddelNaam(13), "Uitstelregeling");
    // Valid numbers run from 1 to 13; the values on both sides get the fallback text.
    EXPECT_EQ(BelastingmiddelNaam(0), "onbekend belastingmiddel");
    EXPECT_EQ(BelastingmiddelNaam(14), "onbekend belastingmiddel");
    EXPECT_EQ(MiddelcodeNaarSoort(180), 6);
    EXPECT_EQ(MiddelcodeAfkorting(210), "VA VpB");
    EXPECT_EQ(MiddelcodeLetter(150), "S");
    // An unknown code is not an error: it gives 0, an empty abbreviation and the letter X.
    EXPECT_EQ(MiddelcodeNaarSoort(111), 0);
    EXPECT_EQ(MiddelcodeAfkorting(111), "");
    EXPECT_EQ(MiddelcodeLetter(111), "X");

    // The description needs the exact case and repeats an unknown code in its text, but the two
    // yes/no questions below ignore case.
    EXPECT_EQ(AanslagSoortOmschrijving("DEF"), "Definitieve aanslag");
    EXPECT_EQ(AanslagSoortOmschrijving("def"), "Onbekend (def)");
    EXPECT_EQ(AanslagSoortOmschrijving(""), "");
    EXPECT_TRUE(IsDefinitieveAanslagSoort("def"));
    EXPECT_FALSE(IsDefinitieveAanslagSoort("VRL"));
    EXPECT_TRUE(IsVoorlopigeAanslag("ova"));
    EXPECT_FALSE(IsVoorlopigeAanslag("DEF"));

    EXPECT_EQ(AanslagStatusTekst(2), "");
    // Position 12 is the last of the 13 rows.
    EXPECT_EQ(AanslagStatusIndex(999), 12);
    EXPECT_EQ(AanslagStatusTekst(17), "In (hoger) beroep");
    EXPECT_EQ(AanslagStatusLetter(25), "x");
}

TEST(Codetabellen, AanslagSoortenLijst)
{
    // Starts with an old entry to show that the list is emptied first. The second call finds 15
    // rows and must end with 13, not 28.
    QStringList lijst{"oud"};
    VulAanslagSoortenLijst(110, 2021, lijst);
    ASSERT_EQ(lijst.size(), 15);
    EXPECT_EQ(lijst[0], "H.10.01 Voorlopige aanslag");
    EXPECT_EQ(lijst[8], "H.16.03 Definitieve aanslag");
    EXPECT_EQ(lijst[12], "H.1     Bezwaarschrift jr 2021");
    EXPECT_EQ(lijst[14], "H.1     Cassatie over 2021");

    VulAanslagSoortenLijst(999, 2010, lijst);
    ASSERT_EQ(lijst.size(), 13);
    EXPECT_EQ(lijst[0], "X.00 1e Voorlopige aanslag");
    EXPECT_EQ(lijst[6], "X.06 Definitieve aanslag");
}

TEST(Codetabellen, Perioden)
{
    // Pairs of a period code and its column. Codes without a column give 0, and a negative code is
    // accepted as well.
    const std::pair<int, int> kolommen[] = {{151, 5}, {40, 12}, {1, 1},  {71, 2},  {51, 6}, {31, 13},
                                            {32, 14}, {0, 0},   {13, 0}, {128, 0}, {81, 0}, {-127, 1}};
    for (auto [code, kolom] : kolommen) EXPECT_EQ(PeriodeKolom(code), kolom) << code;
    EXPECT_EQ(PeriodeOmschrijving(23), "1e kwartaal vanaf maart");
    EXPECT_EQ(PeriodeOmschrijving(0), "");
    EXPECT_EQ(PeriodeOmschrijving(15), "onbekende periode");
}

TEST_F(Meldingen, Taken)
{
    // Neither a row nor -1, so a call that forgets to set the position is noticed.
    int index = -2;
    QStringList lijst = TakenLijst(998, true, index);
    ASSERT_EQ(lijst.size(), 7);
    EXPECT_EQ(lijst[0], "");
    EXPECT_EQ(lijst[6], "Ingediend");
    EXPECT_EQ(index, 6);
    // Task 800 is not in the short list, so the position becomes -1; the full list below does have
    // it, at 7.
    lijst = TakenLijst(800, true, index);
    EXPECT_EQ(index, -1);
    lijst = TakenLijst(800, false, index);
    ASSERT_EQ(lijst.size(), 10);
    EXPECT_EQ(index, 7);
    EXPECT_FALSE(lijst.contains("Ingediend"));

    // A request can be needed for any task up to the final assessment.
    lijst = OpvraagTakenLijst(800, index);
    EXPECT_EQ(lijst, (QStringList{"", "Voorbereiden", "Invoeren", "Controleren", "Accordering klant", "Verzenden",
                                  "Voorlopige aanslag", "Definitieve aanslag"}));
    EXPECT_EQ(index, 7);
    // Goes there and back: the position gives a text, and the text must give the same code again.
    for (const int taak : {200, 700}) {
        OpvraagTakenLijst(taak, index);
        EXPECT_EQ(TaakCodeUitTekst(lijst.value(index)), taak);
    }
    OpvraagTakenLijst(900, index);
    EXPECT_EQ(index, -1);

    EXPECT_EQ(TaakCodeUitTekst("Ingediend"), 998);
    EXPECT_EQ(TaakCodeUitTekst("Accordering klant"), 500);
    // An unknown text falls back to 100 without an exception.
    EXPECT_EQ(TaakCodeUitTekst("iets anders"), 100);

    EXPECT_EQ(TTAken2TaakCode(0), 200);
    EXPECT_EQ(TTAken2TaakCode(8), 999);
    // The numbers 0 to 8 have a code; 9 is the first without one. ADD_FAILURE is reached only when
    // no exception came.
    try {
        TTAken2TaakCode(9);
        ADD_FAILURE();
    } catch (const ETavFout& e) {
        EXPECT_EQ(e.Melding(), "tk=9 niet gevonden in TTAken2TaakCode");
    }
    int taak = -1;
    EXPECT_TRUE(TaakCodeNaarTaak(999, taak));
    EXPECT_EQ(taak, 8);
    // On failure the output is set to 0 and does not keep the earlier 8.
    EXPECT_FALSE(TaakCodeNaarTaak(100, taak));
    EXPECT_EQ(taak, 0);
    EXPECT_EQ(TBezwaarBeroep2bbCode(3), 90);
    EXPECT_THROW(TBezwaarBeroep2bbCode(-1), ETavFout);

    // Groups a status code under a task code; the results do not simply follow the size of the
    // code, as 2040 gives 999 and 8400 gives 900.
    EXPECT_EQ(TaakCategorie(1234), 100);
    EXPECT_EQ(TaakCategorie(8400), 900);
    EXPECT_EQ(TaakCategorie(2040), 999);
}

TEST_F(Meldingen, PlanMaanden)
{
    // Month numbers run on over two years from January 2022: 14 is 12 plus 2, so February 2023.
    // From 25 on there is no month left, and 0 means not planned.
    EXPECT_EQ(PlanMaandTekst(0), "");
    EXPECT_EQ(PlanMaandTekst(1), "januari 2022");
    EXPECT_EQ(PlanMaandTekst(14), "februari 2023");
    EXPECT_EQ(PlanMaandTekst(25), "Na 2023");

    // The date is day, month and year in eight digits. March 2023 in campaign year 2022 is one
    // year of 12 months plus 3, so 15.
    EXPECT_EQ(DatumToPlanMaand("15032023", 2022), 15);
    EXPECT_EQ(DatumToPlanMaand("15032022", 2022), 3);
    EXPECT_EQ(DatumToPlanMaand("", 2022), 0);
    // An empty date gives 0 silently. The two calls below also give 0, but each with a message:
    // one date lies before the campaign year, the other is not a number.
    EXPECT_TRUE(meldingen.isEmpty());
    EXPECT_EQ(DatumToPlanMaand("15032021", 2022), 0);
    EXPECT_EQ(DatumToPlanMaand("15xx2022", 2022), 0);
    ASSERT_EQ(meldingen.size(), 2);
    EXPECT_TRUE(meldingen[0].contains("DatumToPlanMaand (15032021):\r\nPlandatum ligt voor Campagne Jaar(2022)"));
    EXPECT_TRUE(meldingen[1].contains("DatumToPlanMaand (15xx2022):\r\n"));
}

TEST_F(Meldingen, Migratiestatus)
{
    // Names are found without regard to case or surrounding spaces, and several names can share
    // one code.
    const std::pair<const char*, int> gevallen[] = {
        {"NotSet", 30}, {" notimported ", 70}, {"SUCCESS", 50}, {"InitializingDBSQLContents", 50},
        {"Stopped", 70}, {"Finished", 60},
    };
    for (auto [tekst, verwacht] : gevallen) {
        int code = -1;
        EXPECT_TRUE(MigratieStatusNaarCode(tekst, code)) << tekst;
        EXPECT_EQ(code, verwacht) << tekst;
    }
    // On failure the caller's value must stay, so it starts at a number that is easy to recognise.
    // A blank text fails silently, an unknown one with a message.
    int code = 12;
    EXPECT_FALSE(MigratieStatusNaarCode("  ", code));
    EXPECT_EQ(code, 12);
    EXPECT_TRUE(meldingen.isEmpty());
    EXPECT_FALSE(MigratieStatusNaarCode("Onzin", code));
    EXPECT_EQ(code, 12);
    ASSERT_EQ(meldingen.size(), 1);
    EXPECT_TRUE(meldingen[0].contains("Onbekende migratiestatus: Onzin"));

    EXPECT_EQ(MigratieStatusTekst(0), "");
    // A code without a text of its own, such as 65 below, is shown as a number.
    EXPECT_EQ(MigratieStatusTekst(60), "Migratie succesvol");
    EXPECT_EQ(MigratieStatusTekst(65), "Migratiestatus = 65");
}

TEST(Codetabellen, LeidendGetal)
{
    // Reads digits from the start up to the first other character; a text that does not begin with
    // a digit gives 0.
    EXPECT_EQ(LeidendGetal("12 Amsterdam"), 12);
    EXPECT_EQ(LeidendGetal("2021"), 2021);
    EXPECT_EQ(LeidendGetal("A12"), 0);
    EXPECT_EQ(LeidendGetal(""), 0);
}

}  // namespace
