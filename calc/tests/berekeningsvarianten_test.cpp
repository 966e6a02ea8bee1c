/*
 * Checks how the answers about the household lead to the partner status, the calculation variants
 * and the periods to compute. A test sets screen answers by name and person fields by number, runs
 * BepaalBerekeningsvarianten, and reads the outcome from the calculation state, the variant data
 * and the numbered items. Answers and results stay in global stores, so a second run within one
 * test also shows whether older results are cleared. The last two tests reach the same code
 * through the registered steps, once alone and once in a full recalculation.
 */
#include "calc/steps/berekeningsvarianten.h"

#include "calc/fiscal/fiscaleparameters.h"
#include "calc/herberekening.h"
#include "calc/steps/belastingperbox.h"
#include "calc/rekenstappen.h"
#include "calc/rekenvariabelen.h"
#include "returndoc/kaartenbak.h"
#include "returndoc/persoonrecords.h"

#include <gtest/gtest.h>

namespace {

class BerekeningsvariantenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Reset();
        MaakRekenvariabelen();
        MaakPersoonRecords();
        // Both persons need a valid birth date, as without one no partner situation is determined.
        // These dates make them 50 and 48 at the start of 2021.
        ZetPersoonVeld(0, 10027, QStringLiteral("15061970"));
        ZetPersoonVeld(1, 10027, QStringLiteral("20031972"));
    }
    void TearDown() override { Reset(); }
    static void Reset()
    {
        // Each store is global and has its own reset; leaving one out would let answers or
        // registered steps leak into the next test.
        ResetRekenGegevens();
        ResetPersoonGegevens();
        ResetKaartenbak();
        ResetRekenStappen();
        ResetBerekeningsvariantGegevens();
        WisFiscaleParameters();
    }
    static void Antwoord(const char* naam, const char* waarde)
    {
        // Goes through the name table, so a test does not depend on answer numbers. A name that is
        // not in the table gives number 0, so a typing error here would not set the intended
        // answer.
        ZetAlgemeenAntwoord(SchermAntwoordNummer(naam), QString::fromLatin1(waarde));
    }
    static void PersoonAntw(int p, const char* naam, const char* waarde)
    {
        ZetPersoonAntwoord(p, SchermAntwoordNummer(naam), QString::fromLatin1(waarde));
    }
    static const TBerekeningsvariantGegevens& G() { return BerekeningsvariantGegevens(); }
    static const TRekenToestand& T() { return RekenToestand(); }
};

TEST_F(BerekeningsvariantenTest, AntwoordTabel)
{
    EXPECT_EQ(kSchermAntwoorden.size(), 22u);
    EXPECT_EQ(SchermAntwoordNummer("ErgFiscaaljaar"), 11035);
    EXPECT_EQ(SchermAntwoordNummer("erggehuwd"), 11036);
    EXPECT_EQ(SchermAntwoordNummer("RgMigratieA"), 12080);
    EXPECT_EQ(SchermAntwoordNummer("onbekend"), 0);
    // Every number lies in its answer area and occurs once.
    for (const TSchermAntwoord& a : kSchermAntwoorden) {
        EXPECT_TRUE((a.Nummer >= 11001 && a.Nummer <= 11050) || (a.Nummer >= 12001 && a.Nummer <= 12125)) << a.Naam;
        int aantal = 0;
        // Each entry also meets itself in the inner loop, so a count of 1 means the number is
        // unique.
        for (const TSchermAntwoord& b : kSchermAntwoorden) aantal += b.Nummer == a.Nummer;
        EXPECT_EQ(aantal, 1) << a.Naam;
    }
}

TEST_F(BerekeningsvariantenTest, ZonderGeldigeGeboortedatum)
{
    // The married answer would normally give status 2; the empty birth date has to win over it.
    ZetPersoonVeld(0, 10027, QString());
    Antwoord("erggehuwd", "1");
    BepaalBerekeningsvarianten();
    EXPECT_EQ(T().FiscalePartnerStatus, 0);
    EXPECT_EQ(G().SituatieTekst, QStringLiteral("<< Invullen"));
    EXPECT_FALSE(G().SituatieCompleet);
    EXPECT_EQ(T().Berekeningsvariant[0], 0);
    EXPECT_EQ(T().Berekeningsvariant[1], 0);
    EXPECT_EQ(Item(0, 0, 3), 10);
    EXPECT_EQ(G().GegevensNiveau, 0);
}

TEST_F(BerekeningsvariantenTest, HeelJaarGetrouwd)
{
    Antwoord("erggehuwd", "1");
    BepaalBerekeningsvarianten();
    EXPECT_EQ(T().FiscalePartnerStatus, 2);
    EXPECT_EQ(T().PartnerKeuzeStatus, 2u);
    EXPECT_EQ(G().SituatieTekst, QStringLiteral("Heel 2021 getrouwd"));
    EXPECT_EQ(FiscaalPartnerschapTekst(), QStringLiteral("Aangever + echtgenoot zijn heel 2021 fiscale partners"));
    // Code 4 is set for both persons in sections 0 and 1, while section 2 stays 0: partners are
    // computed jointly there only in the first two sections.
    for (int s = 0; s <= 1; ++s)
        for (int p = 0; p <= 1; ++p) EXPECT_EQ(Item(s, p, 466), 4);
    EXPECT_EQ(Item(2, 0, 466), 0);
    EXPECT_EQ(T().Berekeningsvariant[0], 1);
    EXPECT_EQ(Item(0, 1, 3), 11);
    EXPECT_EQ(Codetotalen().Leeftijd[0], 50);
    EXPECT_EQ(Codetotalen().Leeftijd[1], 48);
    EXPECT_EQ(G().GegevensNiveau, 3);
    EXPECT_TRUE(IsFiscaalPartner());
    EXPECT_TRUE(FiscalePartnersGekozen());
    EXPECT_EQ(G().PartnerSoort, 2);

    // One joint variant for the whole year.
    const auto& lijst = RekenGegevens().Zij.VariantLijst;
    // The list is filled from the front; the first inactive entry marks its end.
    EXPECT_TRUE(lijst[0].Actief);
    EXPECT_EQ(lijst[0].Naam, QStringLiteral("Samen"));
    EXPECT_EQ(lijst[0].Persoon, 2);
    EXPECT_EQ(lijst[0].Sectie, 1);
    EXPECT_FALSE(lijst[1].Actief);
    EXPECT_EQ(RekenGegevens().Zij.SectieBlokKeuze(1, 0, 1), 2);  // the partner reads the joint row
}

TEST_F(BerekeningsvariantenTest, SituatiesTweeEnDrie)
{
    struct {
        const char* situatie;
        const char* adres;
        const char* notaris;
        const char* vorigJaar;
        int32_t status;
        int32_t code;
        const char* tekst;
    } const gevallen[] = {
        {"2", "a", "", "", 2, 4, "Aangever + echtgenoot zijn heel 2021 fiscale partners."},
        {"2", "b", "", "", 1, 3, "Deel van 2021 fiscale partners en heel 2021 na keuze."},
        {"2", "c", "", "", 1, 1, "Deel van 2021 fiscale partners en heel 2021 na keuze."},
        {"3", "a", "j", "n", 2, 4, "Aangever en partner zijn heel 2021 fiscale partners."},
        {"3", "d", "j", "n", 0, 0, "Aangever en samenwoonpartner zijn in 2021 geen fiscale partners"},
        {"3", "a", "n", "n", 0, 0, "Aangever en samenwoonpartner zijn in 2021 geen fiscale partners."},
        {"4", "", "", "", 0, 0, "De aangever heeft in 2021 geen fiscale partner."},
    };
    // All rows run on the same stores, so each one writes all four answers, empty ones included;
    // otherwise an answer from the row before would still count.
    for (const auto& g : gevallen) {
        Antwoord("erggehuwd", g.situatie);
        Antwoord("ERGPeriodeInschrijf", g.adres);
        Antwoord("ERGNotarisED", g.notaris);
        Antwoord("ERgvorigjaarPartner", g.vorigJaar);
        BepaalBerekeningsvarianten();
        // Only a label for the failure message, to tell which row went wrong.
        const QString wat = QString::fromLatin1(g.situatie) + QString::fromLatin1(g.adres) + QString::fromLatin1(g.notaris);
        EXPECT_EQ(T().FiscalePartnerStatus, g.status) << qPrintable(wat);
        EXPECT_EQ(Item(0, 1, 466), g.code) << qPrintable(wat);
        EXPECT_EQ(FiscaalPartnerschapTekst(), QString::fromUtf8(g.tekst)) << qPrintable(wat);
        EXPECT_TRUE(G().SituatieCompleet) << qPrintable(wat);
    }

    // Part-year partners who choose the whole year.
    Antwoord("erggehuwd", "2");
    Antwoord("ERGPeriodeInschrijf", "b");
    // Without this choice the same answers gave status 1; with it the partner is computed in
    // variant 1 as well.
    Antwoord("ErgFiscaaljaar", "j");
    BepaalBerekeningsvarianten();
    EXPECT_EQ(T().PartnerKeuzeStatus, 3u);
    EXPECT_EQ(G().JaarpartnerKeuzeTekst, QStringLiteral("Gekozen voor fiscaal (jaar)partnerschap"));
    EXPECT_EQ(T().Berekeningsvariant[1], 1);
}

TEST_F(BerekeningsvariantenTest, PartnerOverledenInJuni)
{
    Antwoord("erggehuwd", "2");
    Antwoord("ERGPeriodeInschrijf", "c");
    // Period c alone gives code 1. The partner's death turns it into 4 in both sections, and month
    // 6 shows up in items and input.
    ZetPersoonVeld(1, 10020, QStringLiteral("15062021"));
    BepaalBerekeningsvarianten();
    EXPECT_EQ(Item(0, 1, 2), 6);
    EXPECT_EQ(Item(0, 0, 466), 4);
    EXPECT_EQ(Item(1, 1, 466), 4);
    EXPECT_EQ(EinddatumTekst(1), QStringLiteral("15 juni"));
    // Without a date of death the year simply runs to its end.
    EXPECT_EQ(EinddatumTekst(0), QStringLiteral("31 december"));
    EXPECT_EQ(Invoer(1, 6022), 6);
}

TEST_F(BerekeningsvariantenTest, CBiljetGaatOverOpPartner)
{
    Antwoord("erggehuwd", "1");
    // Only the declarant answers; the C-form has to reach the partner through the whole-year
    // partnership.
    PersoonAntw(0, "ErgBiljet", "c");
    BepaalBerekeningsvarianten();
    EXPECT_TRUE(T().IsCBiljet[0]);
    EXPECT_TRUE(T().IsCBiljet[1]);
    EXPECT_EQ(Item(0, 0, 5), 6);
    EXPECT_EQ(Item(1, 0, 5), 6);  // copied into the other sections
    // Not qualifying: computed in section 2; the partner choice is moved to 5.
    EXPECT_EQ(T().Berekeningsvariant[0], 2);
    EXPECT_EQ(T().PartnerKeuzeStatus, 5u);
    EXPECT_EQ(G().KwalificatieTekst[0], QStringLiteral("Niet kwalific."));
    EXPECT_EQ(Item(2, 0, 466), 1);  // both C-forms, not qualifying
    EXPECT_EQ(G().TeBetalenTekst, QStringLiteral("Te betalen belasting en premies bij kwalificeren"));
    EXPECT_EQ(FiscaalPartnerschapTekst(),
              QStringLiteral("Aangever + echtgenoot zijn heel 2021 fiscale partners (bij kwalif. buitenl.belastingplicht)"));

    // Without a fiscal partner the partner's flags are cleared.
    Antwoord("erggehuwd", "4");
    BepaalBerekeningsvarianten();
    EXPECT_TRUE(T().IsCBiljet[0]);
    EXPECT_FALSE(T().IsCBiljet[1]);
    EXPECT_FALSE(T().KwalificatieKandidaat[1]);
    EXPECT_EQ(Item(0, 1, 5), 0);
}

TEST_F(BerekeningsvariantenTest, TweeKwalificerendeMBiljetten)
{
    Antwoord("erggehuwd", "1");
    for (int p = 0; p <= 1; ++p) {
        PersoonAntw(p, "ErgBiljet", "m");
        PersoonAntw(p, "RgBinBelPlichtAaang", "j");
    }
    PersoonAntw(0, "RgMigratieA", "i");
    // Only the declarant gets a migration date. It splits the year into 1 July to 31 December and
    // 1 January to 30 June, and both periods must appear for the partner too.
    ZetPersoonVeld(0, 10155, QStringLiteral("01072021"));
    BepaalBerekeningsvarianten();
    EXPECT_EQ(T().Berekeningsvariant[0], 1);
    EXPECT_EQ(T().Berekeningsvariant[1], 1);
    EXPECT_EQ(G().JaarpartnerKeuzeTekst, QStringLiteral("2 x kwalif.binnenl.bel.plicht+fisc.partners"));
    EXPECT_EQ(T().PartnerKeuzeStatus, 2u);
    EXPECT_EQ(G().MigratieTekst, QStringLiteral("Immigratie"));
    // The partner takes the declarant's migration date.
    EXPECT_EQ(PersoonVeld(1, 10050), QStringLiteral("0107-3112"));
    EXPECT_EQ(PersoonVeld(1, 10051), QStringLiteral("0101-3006"));
    // The items are filled in the other sections as well, as the check on section 2 for the
    // partner shows.
    EXPECT_EQ(Item(0, 0, 802), 360);
    EXPECT_EQ(Item(2, 1, 803), 360);
    EXPECT_EQ(Item(0, 0, 801), 0);
    EXPECT_EQ(Item(0, 0, 3), 11);

    // Joint Dutch and foreign periods in section 1.
    const auto& lijst = RekenGegevens().Zij.VariantLijst;
    EXPECT_EQ(lijst[0].PeriodeNaam, QStringLiteral("Ned.per"));
    // The same offset that PeriodeOffset gives for row 11, the value of item 3 just above.
    EXPECT_EQ(lijst[0].BlokOffset, 4);
    EXPECT_EQ(lijst[1].PeriodeNaam, QStringLiteral("Buit.per"));
    EXPECT_EQ(lijst[1].Sectie, 1);
    EXPECT_FALSE(lijst[2].Actief);
    EXPECT_EQ(RekenGegevens().Zij.PrintBlokken.Hoofdblok[1], 5);
}

TEST_F(BerekeningsvariantenTest, KinderenEnOnderhouden)
{
    Antwoord("erggehuwd", "1");
    ZetPersoonVeld(0, 10027, QStringLiteral("01012001"));  // 19 at the start of 2021
    PersoonAntw(0, "ErgAangOnderh", "j");
    // Born on 15 August, the child cannot have been in the household for six months by the end of
    // the year, hence the warning text; it still counts as under 12.
    ZetPersoonVeld(0, 10038, QStringLiteral("15082021"));
    BepaalBerekeningsvarianten();
    EXPECT_EQ(Item(0, 0, 451), 1);
    EXPECT_EQ(Item(2, 0, 451), 1);
    EXPECT_EQ(Invoer(0, 6020), -1);
    EXPECT_EQ(G().LeeftijdKindTekst[0], QStringLiteral("Geen 6 mnd in huishouden, dan niet invullen!"));
    EXPECT_EQ(G().JongsteKindOnder12[0], QStringLiteral("j"));
    // Whole-year partners share the child.
    EXPECT_EQ(G().JongsteKindOnder12[1], QStringLiteral("j"));
    EXPECT_EQ(G().LeeftijdKindTekst[1], G().LeeftijdKindTekst[0]);

    // Two changes before one run: a birth year that is not plausible for a child leads to a
    // question instead of an age, and the missing birth date of the declarant switches item 451
    // off again.
    ZetPersoonVeld(0, 10038, QStringLiteral("15081980"));
    ZetPersoonVeld(0, 10027, QString());
    BepaalBerekeningsvarianten();
    EXPECT_EQ(Item(0, 0, 451), 0);  // no valid birth date
    EXPECT_EQ(G().LeeftijdKindTekst[0], QStringLiteral("Geboortejaar? (1980)"));
    EXPECT_EQ(G().JongsteKindOnder12[0], QStringLiteral("n"));
}

TEST_F(BerekeningsvariantenTest, HulproutinesEnOverlap)
{
    // Exactly six months, 1 January to 30 June, is not enough; one day more is. A period that is
    // not complete gives false.
    EXPECT_FALSE(OverlapZesMaanden(QStringLiteral("0101-3006"), QStringLiteral("0101-3112")));
    EXPECT_TRUE(OverlapZesMaanden(QStringLiteral("0101-0107"), QStringLiteral("0101-3112")));
    EXPECT_FALSE(OverlapZesMaanden(QStringLiteral("0101-3112"), QStringLiteral("0101")));

    // Row and offset are each other's inverse for 12 with 8 and 11 with 4; an unknown row falls
    // back to offset 0.
    EXPECT_EQ(PeriodeRij(8), 12);
    EXPECT_EQ(PeriodeRij(4), 11);
    EXPECT_EQ(PeriodeRij(3), 10);
    EXPECT_EQ(PeriodeOffset(12), 8);
    EXPECT_EQ(PeriodeOffset(11), 4);
    EXPECT_EQ(PeriodeOffset(99), 0);
    // Both helpers cross a month or year boundary, and 2021 has no 29 February. Input that is no
    // full date gives an empty string.
    EXPECT_EQ(DagErna(QStringLiteral("31122020")), QStringLiteral("01012021"));
    EXPECT_EQ(DagErvoor(QStringLiteral("01032021")), QStringLiteral("28022021"));
    EXPECT_EQ(DagErna(QStringLiteral("0101")), QString());

    // A date of seven digits gives false. Otherwise the result is true when the first person is
    // the younger one, by age or, at equal ages, by a later birth date. With equal dates the sex
    // argument decides: false for "m", true for "v".
    EXPECT_FALSE(PartnerIsOudste(50, 50, QStringLiteral("0101197"), QStringLiteral("m"), QStringLiteral("01011970")));
    EXPECT_TRUE(PartnerIsOudste(49, 50, QStringLiteral("01011971"), QStringLiteral("m"), QStringLiteral("01011970")));
    EXPECT_TRUE(PartnerIsOudste(50, 50, QStringLiteral("02011970"), QStringLiteral("m"), QStringLiteral("01011970")));
    EXPECT_FALSE(PartnerIsOudste(50, 50, QStringLiteral("01011970"), QStringLiteral("m"), QStringLiteral("01011970")));
    EXPECT_TRUE(PartnerIsOudste(50, 50, QStringLiteral("01011970"), QStringLiteral("v"), QStringLiteral("01011970")));

    // An estimated birth date on 1 January means 1 July.
    ZetPersoonVeld(0, 10027, QStringLiteral("01011960"));
    PersoonAntw(0, "ErgGeenGEbDatumA", "j");
    EXPECT_EQ(NormaliseerGeboortedatum(0), QStringLiteral("01071960"));

    // The tax office: the first three characters, digits kept, through the table.
    ZetPersoonVeld(0, 10053, QStringLiteral("1 4x Almere"));
    EXPECT_EQ(BelastingkantoorVanPersoon(0), 0);  // no table registered
    BerekeningsvariantGegevens().ZoekBelastingkantoor = [](int32_t nr) { return nr == 14 ? 6 : -1; };
    EXPECT_EQ(BelastingkantoorVanPersoon(0), 6);
    // The table answers -1 for an unknown number, which has to come out as 0.
    ZetPersoonVeld(0, 10053, QStringLiteral("999"));
    EXPECT_EQ(BelastingkantoorVanPersoon(0), 0);
}

TEST_F(BerekeningsvariantenTest, RegistratieInDeStappen)
{
    // The step does nothing for this package until it is registered, and the fixture starts each
    // test with an empty list.
    RegistreerBerekeningsvariantStappen(RekenStappen());
    Antwoord("erggehuwd", "1");
    RekenStappen().Voer(TStap::BepaalBerekeningsvarianten);
    EXPECT_EQ(T().FiscalePartnerStatus, 2);
}

TEST_F(BerekeningsvariantenTest, VolledigeHerberekening)
{
    // The partner situation and the tax per box in a full pass; the steps of
    // other packages run as no-ops.
    RegistreerBerekeningsvariantStappen(RekenStappen());
    RegistreerBelastingPerBoxStappen(RekenStappen());
    Antwoord("erggehuwd", "1");
    // The full pass has to get through the steps nobody registered without throwing.
    EXPECT_NO_THROW(HerberekenAlles());
    EXPECT_EQ(T().FiscalePartnerStatus, 2);
    EXPECT_EQ(Item(0, 0, 3), 11);
    EXPECT_EQ(Item(1, 1, 466), 4);
    // The fixture loads no fiscal parameters, so this bracket limit can only be there because the
    // full pass provided them.
    EXPECT_EQ(Item(1, 0, 630), 68507);  // the tax step ran for section 1
}

}  // namespace
