// The own-home loan rows, the shareholding rows and the foreign periods.
#include "calc/steps/eigenwoningleningen.h"

#include "calc/aangiftetabellen.h"
#include "calc/fiscal/fiscaleparameters.h"
#include "calc/leningenenaandelen.h"
#include "calc/rekenstappen.h"
#include "calc/rekenvariabelen.h"
#include "calc/steps/buitenlandseperiodes.h"
#include "returndoc/persoonrecords.h"

#include <gtest/gtest.h>

namespace {

class LeningenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetRekenGegevens();
        ResetLeningenEnAandelen();
        ResetAangifteTabellen();
        ResetPersoonGegevens();
        MaakRekenvariabelen();
        MaakPersoonRecords();
        InitFiscDat();
    }
    void TearDown() override
    {
        ResetRekenGegevens();
        ResetLeningenEnAandelen();
        ResetAangifteTabellen();
        ResetPersoonGegevens();
        WisFiscaleParameters();
    }

    // A complete interest row of a Dutch lender.
    static ib::TRecordBytes& Renterij(int rij)
    {
        ib::TRecordBytes& r = LeningenEnAandelen().Lening(0, rij);
        r.ZetTekst(lr::Omschrijving, lr::OmschrijvingLengte, QStringLiteral("Hypotheek"));
        r.ZetTekst(lr::Naam, lr::NaamLengte, QStringLiteral("Bank"));
        r.ZetTekst(lr::Adres, lr::AdresLengte, QStringLiteral("Kerkstraat 1"));
        r.ZetTekst(lr::Plaats, lr::PlaatsLengte, QStringLiteral("Utrecht"));
        r.ZetTekst(lr::Land, lr::CodeLengte, QStringLiteral("NLD"));
        r.ZetTekst(lr::Nummer, lr::NummerLengte, QStringLiteral("HYP-7"));
        r.ZetTekst(lr::Bsn, lr::BsnLengte, QStringLiteral("1112.22.333"));
        r.ZetTekst(lr::Postcode, lr::PostcodeLengte, QStringLiteral("3511AB"));
        r.ZetTekst(lr::Begindatum, lr::DatumLengte, QStringLiteral("01012015"));
        r.ZetTekst(lr::Einddatum, lr::DatumLengte, QStringLiteral("01012045"));
        r.ZetByte(lr::Leningvorm, 'a');
        r.ZetByte(lr::BijEigenBv, 'j');
        r.ZetInt32(lr::BedragOffset(7), 4000);
        r.ZetInt32(lr::BedragOffset(4), 200000);
        return r;
    }
    static QString Status(int rij) { return LeningenEnAandelen().Lening(0, rij).Tekst(lr::Status, lr::StatusLengte); }
};

TEST_F(LeningenTest, ControleVanDeLeningrijen)
{
    for (auto [aantal, verwacht] : {std::pair{0, 1}, {25, 20}, {7, 7}}) {
        LeningenEnAandelen().AantalLeningen[0] = aantal;
        ControleerLeningen(0);
        EXPECT_EQ(LeningenEnAandelen().AantalLeningen[0], verwacht) << aantal;
    }

    Renterij(1);
    ControleerLeningen(0);
    ib::TRecordBytes& goed = LeningenEnAandelen().Lening(0, 1);
    EXPECT_EQ(Status(1), "");
    EXPECT_EQ(goed.Tekst(lr::Valuta, lr::CodeLengte), "EUR");
    EXPECT_EQ(goed.Tekst(lr::AfgeleideValuta, lr::CodeLengte), "EUR");
    EXPECT_EQ(goed.Int32(lr::Controle), 1);
    EXPECT_EQ(goed.Byte(lr::Gevuld), 1);
    // The lender's number is normalised in its own field; the loan number stays as typed.
    EXPECT_EQ(goed.Tekst(lr::Bsn, lr::BsnLengte), "111222333");
    EXPECT_EQ(goed.Tekst(lr::Nummer, lr::NummerLengte), "HYP-7");

    struct Geval {
        const char* wat;
        void (*pas)(ib::TRecordBytes&);
        const char* status;
    };
    const Geval gevallen[] = {
        {"11-test", [](ib::TRecordBytes& r) { r.ZetTekst(lr::Bsn, lr::BsnLengte, QStringLiteral("123456788")); },
         "Incorrect BSN/RSIN"},
        // A row stored before the lender's number had a field of its own.
        {"geen BSN", [](ib::TRecordBytes& r) { r.ZetTekst(lr::Bsn, lr::BsnLengte, QString()); }, "Incorrect BSN/RSIN"},
        {"geen vorm", [](ib::TRecordBytes& r) { r.ZetByte(lr::Leningvorm, 0); }, "Kies de vorm (annuitair enz.)"},
        {"geen plaats", [](ib::TRecordBytes& r) { r.ZetTekst(lr::Plaats, lr::PlaatsLengte, QString()); },
         "Vul in: Omschrijving, naam adres woonplaats"},
        {"buitenland zonder TIN", [](ib::TRecordBytes& r) { r.ZetTekst(lr::Land, lr::CodeLengte, QStringLiteral("DEU")); },
         "Vul TIN in"},
        {"lange TIN",
         [](ib::TRecordBytes& r) {
             r.ZetTekst(lr::Land, lr::CodeLengte, QStringLiteral("DEU"));
             r.ZetTekst(lr::Tin, lr::TinLengte, QStringLiteral("123456789012345678901"));
         },
         "TIN maximaal 20 cijfers"},
        {"postcode", [](ib::TRecordBytes& r) { r.ZetTekst(lr::Postcode, lr::PostcodeLengte, QStringLiteral("35")); },
         "Postcode fout"},
        {"landcode",
         [](ib::TRecordBytes& r) {
             r.ZetTekst(lr::Land, lr::CodeLengte, QStringLiteral("ZZZ"));
             r.ZetTekst(lr::Tin, lr::TinLengte, QStringLiteral("123"));
         },
         "Foutieve landcode"},
        {"valuta", [](ib::TRecordBytes& r) { r.ZetTekst(lr::Valuta, lr::CodeLengte, QStringLiteral("QQQ")); },
         "Onbekende valutacode"},
    };
    for (const Geval& g : gevallen) {
        ResetLeningenEnAandelen();
        g.pas(Renterij(2));
        ControleerLeningen(0);
        EXPECT_EQ(Status(2), QString::fromLatin1(g.status)) << g.wat;
        EXPECT_EQ(LeningenEnAandelen().Lening(0, 2).Int32(lr::Controle), -1) << g.wat;
    }

    // Totals into the inputs, not accumulated over passes.
    ResetLeningenEnAandelen();
    Renterij(1);
    Renterij(3);
    ControleerLeningen(0);
    ControleerLeningen(0);
    EXPECT_EQ(Invoer(0, 6196), 8000);
    EXPECT_EQ(Invoer(0, 6165), 400000);
    EXPECT_EQ(Invoer(0, 6762), 408000);
    EXPECT_EQ(Codetotaal(0, 1174), 2);
}

// The lender's number is a BSN or an RSIN: the sum of its first eight digits
// weighted 9 down to 2 less its last digit is a multiple of 11. E.g.
// 111222333: 9 + 8 + 7 + 12 + 10 + 8 + 9 + 6 = 69 = 6 x 11 + 3, last digit 3.
// The bank-account test (the last digit weighted +1) gives the opposite
// answer for most numbers: 123456789 (156 + 9 = 165 = 15 x 11) passes it, but
// 156 = 14 x 11 + 2 is not 9, so it is no BSN.
TEST_F(LeningenTest, BsnOfRsinVanDeVerstrekker)
{
    struct Geval {
        const char* nummer;
        bool geldig;
    };
    for (const Geval& g : {Geval{"111222333", true}, {"123456782", true}, {"1234.56.782", true},
                           {"12345672", true},      // eight digits, a leading 0 added
                           {"100000009", true},     // 9 = 9 x 1
                           {"812345678", true},     // an RSIN: 184 = 16 x 11 + 8
                           {"999999990", true},     // passes both tests
                           {"123456789", false},    // the bank-account test only
                           {"123456788", false}, {"876543213", false}, {"000000000", false}}) {
        ResetLeningenEnAandelen();
        Renterij(1).ZetTekst(lr::Bsn, lr::BsnLengte, QString::fromLatin1(g.nummer));
        ControleerLeningen(0);
        EXPECT_EQ(Status(1), g.geldig ? QString() : QStringLiteral("Incorrect BSN/RSIN")) << g.nummer;
        EXPECT_EQ(LeningenEnAandelen().Lening(0, 1).Int32(lr::Controle), g.geldig ? 1 : -1) << g.nummer;
    }
}

TEST_F(LeningenTest, PeriodeTekstVanDeLening)
{
    struct Geval {
        const char* begin;
        const char* einde;
        const char* tekst;
    };
    for (const Geval& g : {Geval{"01012015", "01012045", ""}, {"01012010", "01012040", "Na 2012"},
                           {"01012015", "", "Einddatum?"}, {"01012015", "01012014", "Datums?"},
                           {"01012015", "01062020", "Datums?"}, {"02012022", "01012040", "Datums?"},
                           {"", "01012040", "Startdatum"}}) {
        ib::TRecordBytes& r = Renterij(1);
        r.ZetTekst(lr::Begindatum, lr::DatumLengte, QString::fromLatin1(g.begin));
        r.ZetTekst(lr::Einddatum, lr::DatumLengte, QString::fromLatin1(g.einde));
        ControleerLeningen(0);
        EXPECT_EQ(r.Tekst(lr::Periode, lr::PeriodeLengte), QString::fromLatin1(g.tekst)) << g.begin << " " << g.einde;
    }
}

TEST_F(LeningenTest, AanmerkelijkBelangRijen)
{
    for (auto [letter, tekst] : {std::pair{"b", "bezit"}, {"v", "vruchtgebruik"}, {"e", "bloot-eigendom"},
                                 {"s", "meesleepregegeling"}, {"t", "meetrekregeling"}, {"x", ""}})
        EXPECT_EQ(SoortBezitTekst(QString::fromLatin1(letter)), QString::fromLatin1(tekst));
    EXPECT_EQ(SoortAandelenTekst("a", "s"), "Stemrechtloos");
    EXPECT_EQ(SoortAandelenTekst("a", "x"), "");

    ib::TRecordBytes& r = LeningenEnAandelen().Aandeelhouding(1, 1);
    r.ZetTekst(lr::Vennootschap, lr::VennootschapLengte, QStringLiteral("Holding BV"));
    r.ZetByte(lr::SoortLetter1, 'g');
    r.ZetByte(lr::BezitLetter, 's');
    r.ZetTekst(lr::PercentageIngevoerd, lr::PercentageIngevoerdLengte, QStringLiteral("-"));
    r.ZetInt32(lr::AandeelBedragOffset(1), 5000);
    r.ZetInt32(lr::AandeelBedragOffset(5), -10);
    LeningenEnAandelen().AantalAandeelhoudingen[1] = 0;
    BerekenAanmerkelijkBelangRijen(1);
    EXPECT_EQ(LeningenEnAandelen().AantalAandeelhoudingen[1], 1);
    EXPECT_EQ(r.Tekst(lr::Omschrijvingsregel, lr::OmschrijvingsregelLengte), "Holding BV  Gewoon  meesleepregegeling");
    EXPECT_EQ(r.Tekst(lr::PercentageTekst, lr::PercentageTekstLengte), "");  // "-" is no number: no share
    EXPECT_EQ(r.Int32(lr::AandeelBedragOffset(5)), 0);
    EXPECT_EQ(Invoer(1, 6747), 5000);
    EXPECT_EQ(Codetotaal(1, 1264), 1);
}

TEST_F(LeningenTest, BuitenlandsePeriodes)
{
    // Non-discrimination kind 1: nothing of the foreign period is deductible.
    Item(2, 0, 691) = 1;
    for (int item : {338, 397, 399, 363, 392}) EXPECT_EQ(AftrekBuitenlandsePeriode(0, item, 1000), 0) << item;
    Item(2, 0, 691) = 2;
    EXPECT_EQ(AftrekBuitenlandsePeriode(0, 397, 1000), 1000);
    EXPECT_EQ(AftrekBuitenlandsePeriode(0, 363, 1000), 0);
    Item(2, 0, 691) = 3;
    AangifteTabellen().BuitenlandsInkomen.ZetInt32(0, 1);
    AangifteTabellen().BuitenlandsInkomen.ZetInt32(4, 4);
    VerhoudingBuitenland();
    EXPECT_EQ(Item(2, 0, 692), 25);
    EXPECT_EQ(AftrekBuitenlandsePeriode(0, 338, 1002), 251);
    EXPECT_EQ(AftrekBuitenlandsePeriode(0, 399, 1002), 1002);

    // Rounding by a ratio goes towards zero for negative amounts.
    EXPECT_EQ(RondVerhouding(-101, 1.0L / 3), -33);
    EXPECT_EQ(RondVerhouding(101, 1.0L / 3), 33);
    EXPECT_EQ(RondVerhouding(-100, 0.5L), -50);

    // A partner whose single row is off reads the joint value of section 1.
    TRekenZijArrays& zij = RekenGegevens().Zij;
    zij.SectieBlokKeuze(1, 0, 0) = 1;
    zij.SectieBlokKeuze(1, 0, 1) = 2;
    zij.SectieBlokKeuze(1, 0, 2) = 0;
    Item(1, 2, 444) = 777;
    Item(1, 1, 444) = 111;
    EXPECT_EQ(RekenwaardePeriode(1, 444, 0), 777);
    zij.SectieBlokKeuze(1, 2, 0) = 0;
    zij.SectieBlokKeuze(1, 2, 1) = 1;
    zij.SectieBlokKeuze(1, 2, 2) = 8;
    Item(0, 9, 444) = 55;
    EXPECT_EQ(RekenwaardePeriode(1, 444, 8), 55);
}

TEST_F(LeningenTest, KaartlettersEnLandenVanDePartner)
{
    RekenToestand().IsMBiljet[1] = true;
    RekenToestand().KwalificatieKandidaat[1] = true;
    for (auto [letter, mag] : {std::pair{"G", true}, {"C", false}, {"F", true}, {"B", false}, {"A", true}, {"E", true}})
        EXPECT_EQ(KaartLetterToegestaan(QString::fromLatin1(letter)), mag) << letter;

    // The other person's last country that is none of the person's own.
    RekenToestand().KwalificatieKandidaat[0] = true;
    ZetPersoonVeld(0, 10151, QStringLiteral("BEL"));
    ZetPersoonVeld(1, 10151, QStringLiteral("BEL"));
    ZetPersoonVeld(1, 10152, QStringLiteral("DEU"));
    ZetPersoonVeld(1, 10153, QStringLiteral("FRA"));
    EXPECT_EQ(AfwijkendeLandenPartner(0), "FRA");
    ZetPersoonVeld(1, 10152, QString());
    ZetPersoonVeld(1, 10153, QString());
    EXPECT_EQ(AfwijkendeLandenPartner(0), "");  // the partner is a candidate
    RekenToestand().KwalificatieKandidaat[1] = false;
    EXPECT_EQ(AfwijkendeLandenPartner(0), "NLD");
    EXPECT_EQ(AfwijkendeLandenPartner(1), "");  // no candidate

    // The Dutch period takes the entered part, never more than the year.
    Item(0, 0, 397) = 1000;
    for (auto [invoer, nl] : {std::pair{400, 400}, {1500, 1000}, {-5, 0}}) {
        Invoer(0, 6004) = invoer;
        SplitsNaarPeriodes(0, 0, 397, 6004);
        EXPECT_EQ(Item(0, 4, 397), nl);
        EXPECT_EQ(Item(0, 8, 397), 1000 - nl);
    }
}

// The months of the periods of an M-form filer: the migration month is in neither.
TEST_F(LeningenTest, PeriodeMaandenBijMigratie)
{
    RekenToestand().IsMBiljet[0] = true;
    ZetPersoonVeld(0, 10155, QStringLiteral("15042021"));
    struct Geval {
        const char* richting;
        int32_t nl, buitenland;
    };
    for (const Geval& g : {Geval{"e", 3, 8}, {"i", 8, 3}}) {
        ZetPersoonAntwoord(0, 12080, QString::fromLatin1(g.richting));
        BepaalPeriodeMaanden();
        EXPECT_EQ(Item(0, 4, 204), g.nl) << g.richting;
        EXPECT_EQ(Item(0, 8, 204), g.buitenland) << g.richting;
        EXPECT_EQ(Item(0, 0, 204), 12);
    }
    ZetPersoonVeld(0, 10155, QString());
    BepaalPeriodeMaanden();
    EXPECT_EQ(Item(0, 4, 204), 12);  // no migration date: month 0, so the immigrant is Dutch all year
    EXPECT_EQ(Item(0, 8, 204), 0);
}

}  // namespace

namespace {

// The shareable joint amount goes where the assessed amounts of both partners
// are lowest; without the fiscal-partner section nothing happens.
TEST_F(LeningenTest, OptimaliseerTotAanslaggrens)
{
    auto zet = [] {
        Item(1, 2, 583) = 1000;
        Item(1, 0, 583) = 500;
        Item(1, 1, 583) = 500;
        Item(0, 0, 583) = 600;
        Item(1, 0, 592) = -10;  // a small refund for the declarant
        Item(1, 1, 592) = 500;
        Item(1, 0, 657) = 0;
        Item(1, 1, 657) = 500;
        Invoer(0, 6349) = 7;
    };
    zet();
    OptimaliseerTotAanslaggrens();
    EXPECT_EQ(Invoer(0, 6349), 7);

    RekenToestand().Berekeningsvariant[0] = 1;
    zet();
    OptimaliseerTotAanslaggrens();
    EXPECT_EQ(Invoer(0, 6349), 100);  // the declarant takes 500 of it
    EXPECT_EQ(Item(0, 3, 583), 100);

    zet();
    Item(1, 2, 583) = 0;
    OptimaliseerTotAanslaggrens();
    EXPECT_EQ(Invoer(0, 6349), 7);
}

}  // namespace
