/*
 * Tests the investment deductions of an enterprise and of the two persons of a return. Each test
 * writes investment rows into shared records (the annual accounts for an enterprise, the register
 * for a person), runs one calculation and reads the results back from the same rows, from the
 * totals blocks or from the person's input fields. Because those records are global, the fixture
 * builds them before a test and frees them after it, and a test that runs several cases empties or
 * overwrites its rows in between. The expected amounts are worked out for 2021 and fix the
 * rounding as well as the rates.
 */
#include "annualaccounts/investeringsaftrek.h"
#include "annualaccounts/investeringsregels.h"
#include "annualaccounts/ondernemingsrecord.h"
#include "annualaccounts/ondernemingsrecordafleiding.h"
#include "calc/fiscal/fiscaleparameters.h"
#include "calc/rekenvariabelen.h"
#include "jaarstukfixture.h"
#include "returndoc/persoonrecords.h"

#include <vector>

namespace {

// Codes of the lines in the totals block, passed as the code argument of Cel. The column is chosen
// separately, so one code can be read in several columns.
constexpr int KIA = 101, EIA = 102, Totaal = 105;

// The member o is a loose enterprise that is not in the list of Ondernemingen(). A test of a
// function that reads the current enterprise has to add one to that list itself.
class InvesteringsaftrekTest : public JaarstukTest {
protected:
    void SetUp() override
    {
        // The base fixture comes first, and the records exist before InitFiscDat and
        // InitInvesteringen run. TearDown releases them in the opposite order and leaves the base
        // until last.
        JaarstukTest::SetUp();
        MaakPersoonRecords();
        MaakRekenvariabelen();
        InitFiscDat();
        InitInvesteringen();
        LeegOndernemingsrecord(o.Link);
        o.Link.ZetTekst(254, 1, QStringLiteral("1"));  // a statement of one person, the declarant's
    }
    void TearDown() override
    {
        ResetRekenGegevens();
        WisFiscaleParameters();
        VrijPersoonRecords();
        JaarstukTest::TearDown();
    }

    // This year's investment in row `regel`: KIA claimed, in use unless
    // `inGebruik` is empty, category "5" (none) unless given.
    static ib::TRecordBytes& Investering(int regel, int32_t bedrag, const char* categorie = "5", int32_t maximum = 0,
                                         const char* inGebruik = "01062021", int32_t betaald = 0)
    {
        // This is a reference into the shared annual accounts, not a copy, so a caller can go on
        // changing the row after the call, as several tests do.
        ib::TRecordBytes& r = Jaarstukdata().Investering(regel);
        // Element 2 is the figure for the whole enterprise. The shares in elements 0 (owner) and 1
        // (partner) are not filled in here; the calculation derives them.
        r.ZetInt32(ir::Element(ir::Bedrag, 2), bedrag);
        r.ZetInt32(ir::Element(ir::Maximum, 2), maximum);
        r.ZetInt32(ir::Element(ir::Betaald, 2), betaald);
        r.ZetTekst(ir::DatumInvestering, 8, QStringLiteral("01032021"));
        r.ZetTekst(ir::DatumInGebruik, 8, QString::fromLatin1(inGebruik));
        r.ZetTekst(ir::KIAGeclaimd, 1, QStringLiteral("j"));
        r.ZetTekst(ir::Categorie, 3, QString::fromLatin1(categorie));
        // The number starts with "E", which an energy asset needs, so category "4" gives no
        // message unless a test replaces it.
        r.ZetTekst(ir::Meldingsnummer, 10, QStringLiteral("E123456789"));
        return r;
    }
    // Reads one figure of a row: b is 0 for the owner's share, 1 for the partner's and 2, the
    // default, for the whole.
    static int32_t E(const ib::TRecordBytes& r, int offset, int b = 2) { return r.Int32(ir::Element(offset, b)); }
    static int32_t Cel(int blok, int code, int kolom) { return Investeringstotalen().Cel(blok, 0, code, kolom); }

    TOnderneming o;
};

// The small-scale deduction by the total invested: the threshold, the fixed
// amount spread over the assets (the work area capped at the fixed amount)
// and the decreasing amount above it.
TEST_F(InvesteringsaftrekTest, KleinschaligheidsaftrekNaarHetTotaal)
{
    struct Geval {
        std::vector<int32_t> bedragen;
        int32_t eersteAftrek;  // of the first asset
        int32_t totaal;        // in the enterprise's block
    };
    // The deduction is 28 % rounded up: 2401 gives 672.28, so 673. For 10000 + 49171 = 59171 it is
    // 16567.88, so 16568, and the first asset's part is 16568 x 10000 / 59171 = 2800.02, so 2801.
    // At 120000 the amount above 109574 costs 7.56 %: 16568 - 788.2 = 15779.8, so 15780.
    for (const Geval& g : {Geval{{2400}, 0, 0}, Geval{{2401}, 673, 673}, Geval{{10000, 49171}, 2801, 16568},
                           Geval{{120000}, 15780, 15780}, Geval{{328722}, 0, 0}}) {
        // Without emptying, the second row of the 59171 case would still count in the next one and
        // make its total 169171 instead of 120000.
        LeegJaarstukInvesteringen();
        for (std::size_t i = 0; i < g.bedragen.size(); ++i) Investering(static_cast<int>(i) + 1, g.bedragen[i]);
        BerekenInvesteringsaftrek(o);
        const ib::TRecordBytes& eerste = Jaarstukdata().Investering(1);
        EXPECT_EQ(E(eerste, ir::KIABerekend), g.eersteAftrek) << g.bedragen[0];
        EXPECT_EQ(E(eerste, ir::KIABerekend, 0), g.eersteAftrek) << "the owner's share";
        EXPECT_EQ(E(eerste, ir::KIABerekend, 1), 0) << "the partner's share";
        // With category "5" the small-scale deduction is the only one, so its own line and the
        // total line must show the same amount.
        EXPECT_EQ(Cel(2, KIA, 12), g.totaal) << g.bedragen[0];
        EXPECT_EQ(Cel(2, Totaal, 11), g.totaal) << g.bedragen[0];
    }
}

TEST_F(InvesteringsaftrekTest, EnergieaftrekEnBeperkingTotHetBetaalde)
{
    // The energy deduction over the maximum, the small-scale one over the amount.
    Investering(1, 5000, "4", 3000);
    // The energy deduction is 45.5 % of the maximum, 3000, which gives 1365; the small-scale
    // deduction is 28 % of the full 5000, which gives 1400. The asset is in use, so the sum of
    // 2765 is granted in full.
    BerekenInvesteringsaftrek(o);
    const ib::TRecordBytes& r = Jaarstukdata().Investering(1);
    EXPECT_EQ(E(r, ir::EIABerekend), 1365);
    EXPECT_EQ(E(r, ir::KIABerekend), 1400);
    EXPECT_EQ(E(r, ir::TotaalToegekend), 2765);
    EXPECT_EQ(E(r, ir::Melding), 0);

    // Not yet in use, 1,000 paid: the grants share the amount paid.
    LeegJaarstukInvesteringen();
    // This refills the row that r already refers to, so the checks below read the new figures
    // through the old reference. That works only as long as emptying the rows leaves their storage
    // in place.
    Investering(1, 5000, "4", 0, "", 1000).ZetTekst(ir::Meldingsnummer, 10, QStringLiteral("M123456789"));
    BerekenInvesteringsaftrek(o);
    EXPECT_EQ(E(r, ir::EIABerekend), 2275);
    // The calculated deductions are 1400 + 2275 = 3675 against 1000 paid, so each gets its
    // proportional part: 1400 / 3675 x 1000 = 380.95, so 381, and the remaining 619 goes to
    // energy. The two parts add up to exactly 1000.
    EXPECT_EQ(E(r, ir::KIAToegekend), 381);
    EXPECT_EQ(E(r, ir::EIAToegekend), 619);
    EXPECT_EQ(E(r, ir::NietToegekend), 3675 - 1000);
    EXPECT_EQ(E(r, ir::Melding), 1);  // an energy asset needs an "E" number
    EXPECT_EQ(Investeringstotalen().Cel(2, 0, Totaal, 5), 1000);

    // The figures reach the link record: the declarant's granted small-scale
    // deduction in the Netherlands (value 6) and the energy and environment
    // deductions (value 4).
    LeidOndernemingsrecordAf(o);
    EXPECT_EQ(o.Link.Int32(ond::Figuur(61 + 6)), 381);
    EXPECT_EQ(o.Link.Int32(ond::Figuur(61 + 4)), 619);
    EXPECT_EQ(o.Link.Int32(ond::Figuur(61 + 20 + 6)), 0);
}

TEST_F(InvesteringsaftrekTest, DesinvesteringenEnJaren)
{
    TInvesteringsregister& reg = Investeringsregister();
    // Fills a disposal row of person 0. The amount of 3000 and the 28 % are fixed, so the results
    // differ only by the transfer price and the year.
    auto desinvestering = [&reg](int regel, const char* jaar, int32_t prijs) -> TInvesteringsRegel& {
        TInvesteringsRegel& r = reg.Regel(0, regel);
        r.ZetTekst(rr::Omschrijving, 21, QStringLiteral("Machine"));
        r.ZetTekst(rr::Datum, 8, QString::fromLatin1(jaar));
        r.ZetInt32(rr::Bedrag, 3000);
        r.ZetInt32(rr::Overdrachtsprijs, prijs);
        ZetExtendedVeld(r, rr::MIAPercentage, 28);
        return r;
    };
    desinvestering(201, "95", 2400);
    BerekenDesinvesteringen(0);
    EXPECT_EQ(Invoer(0, 6239), 2400);
    EXPECT_EQ(Invoer(0, 6238), 0);  // at the threshold: no addition
    EXPECT_EQ(reg.Melding[0], "Desinvesteringen onder drempel");
    EXPECT_EQ(reg.Melding[1], "");
    ZetPersoonAntwoord(0, 12040, QStringLiteral("j"));
    BerekenDesinvesteringen(0);
    // The answer "j" to question 12040 sets the threshold aside: 28 % of the price of 2400 is 672,
    // where the same row gave 0 before.
    EXPECT_EQ(Invoer(0, 6238), 672);
    EXPECT_EQ(reg.Melding[0], "");
    ZetPersoonAntwoord(0, 12040, QString());
    reg.Regel(0, 201).ZetInt32(rr::Overdrachtsprijs, 2401);
    BerekenDesinvesteringen(0);
    // One above the threshold counts without the answer. 28 % of 2401 is 672.28 and becomes 672:
    // an addition is rounded down, while the deduction on the same amount is rounded up to 673.
    EXPECT_EQ(Invoer(0, 6238), 672);
    EXPECT_EQ(reg.Regel(0, 201).Int32(rr::TotaalToegekend), 672);

    // Years: two digits completed, out-of-range years emptied; the rows sort
    // by year, a described row without a year after them.
    InitInvesteringen();
    desinvestering(201, "1899", 0);
    desinvestering(202, "05", 0);
    desinvestering(203, "2101", 0);
    desinvestering(204, "95", 0);
    ZetPersoonAntwoord(0, 12040, QStringLiteral("j"));
    BerekenDesinvesteringen(0);
    QStringList jaren;
    // Reads one row beyond the four that were filled, to show that sorting leaves the unused row
    // 205 empty.
    for (int regel = 201; regel <= 205; ++regel) jaren << reg.Regel(0, regel).Tekst(rr::Datum, 8);
    EXPECT_EQ(jaren, QStringList({"1995", "2005", "", "", ""}));
    EXPECT_EQ(reg.Melding[0], "Jaar investering niet correct");
    // The sort key of a described row without a year is 100000, higher than any year of four
    // digits, which puts it behind the dated rows.
    EXPECT_EQ(reg.Regel(0, 203).Int32(rr::Sorteersleutel), 100000);
    EXPECT_EQ(reg.Regel(0, 205).Tekst(rr::Omschrijving, 21), "");
    // Empty years of unused rows say nothing.
    InitInvesteringen();
    desinvestering(201, "2019", 3000);
    BerekenDesinvesteringen(0);
    EXPECT_EQ(reg.Melding[0], "");
}

TEST_F(InvesteringsaftrekTest, VoorgaandeJarenPerPersoon)
{
    TInvesteringsRegel& r = Investeringsregister().Regel(1, 251);
    r.ZetInt32(rr::TotaalBerekend, 5000);
    r.ZetInt32(67, 1000);  // deducted before
    r.ZetInt32(rr::Betaald, 1500);
    // Open is 5000 - 1000 = 4000. The asset is not in use yet, so this year's part stops at the
    // 1500 paid and 2500 moves to next year. Person 0 must stay at 0, since the call is for person
    // 1 only.
    BerekenVoorgaandeJaren(1);
    EXPECT_EQ(Invoer(1, 6232), 1500);
    EXPECT_EQ(Invoer(1, 6234), 1500);
    EXPECT_EQ(Invoer(1, 6235), 2500);
    EXPECT_EQ(Invoer(1, 6231), 4000);
    EXPECT_EQ(Invoer(1, 6236), 1500);
    EXPECT_EQ(Invoer(0, 6231), 0);

    // Taken into use: the whole open deduction this year.
    r.ZetTekst(rr::DatumInGebruik, 8, QStringLiteral("01052021"));
    BerekenVoorgaandeJaren(1);
    EXPECT_EQ(Invoer(1, 6234), 4000);
    EXPECT_EQ(Invoer(1, 6235), 0);
}

TEST_F(InvesteringsaftrekTest, AandelenEnBoekjaar)
{
    o.Link.ZetInt32(olr::Eigenaar, 1);
    ZetExtendedVeld(o.Link, olr::PercentagePartner, 40);
    EXPECT_EQ(AandeelPercentage(o.Link, 1), 100);  // one person's statement: 100 % whatever is stored
    EXPECT_EQ(AandeelPercentage(o.Link, 0), 0);
    EXPECT_EQ(AandeelBedrag(o.Link, 0, 1001), 0);
    o.Link.ZetTekst(254, 1, QStringLiteral("3"));
    o.Link.ZetInt32(olr::Eigenaar, 2);
    // Field 254 is now "3" and the owner is 2, so the stored percentages count. The shares of 40 %
    // and 60 % in 1001 round to 400 and 601, which together are 1001 again.
    EXPECT_EQ(AandeelBedrag(o.Link, 1, 1001), 400);  // 400.4 rounded half up
    ZetExtendedVeld(o.Link, olr::PercentageAangever, 60);
    EXPECT_EQ(AandeelBedrag(o.Link, 0, 1001), 601);  // 600.6

    TOndernemingen& lijst = Ondernemingen();
    lijst.NieuweOnderneming();
    lijst.HuidigeOnderneming().Link.ZetTekst(254, 1, QStringLiteral("1"));
    EXPECT_EQ(EigenAandeelTekst(), "Aandeel in onderneming 100%");
    ib::TRecordBytes& link = lijst.HuidigeOnderneming().Link;
    link.ZetTekst(254, 1, QStringLiteral("3"));
    link.ZetInt32(olr::Eigenaar, 1);
    ZetExtendedVeld(link, olr::PercentagePartner, 12.5L);
    // A broken percentage is shown with a decimal comma and two decimals, a whole one such as 100
    // without decimals.
    EXPECT_EQ(EigenAandeelTekst(), "Aandeel in onderneming 12,50%");

    Jaarstukdata().ZetVeld(2, QStringLiteral("01072021"));
    Jaarstukdata().ZetVeld(3, QStringLiteral("30062022"));
    struct Geval {
        const char* datum;
        bool binnen;
    };
    // Both the first and the last day of the financial year belong to it. An empty or unreadable
    // date counts as outside and raises no error.
    for (const Geval& g : {Geval{"", false}, Geval{"0101xx21", false}, Geval{"01072021", true},
                           Geval{"30062022", true}, Geval{"30062021", false}, Geval{"01072022", false}})
        EXPECT_EQ(DatumInJaarstukBoekjaar(QString::fromLatin1(g.datum)), g.binnen) << g.datum;
}

// Undated rows sort after the dated ones, described rows first; a row with
// only an amount gets the description "...".
TEST_F(InvesteringsaftrekTest, VolgordeVanOngedateerdeRegels)
{
    ib::TRecordBytes& alleenBedrag = Investering(1, 300);
    alleenBedrag.ZetTekst(ir::DatumInvestering, 8, QString());
    ib::TRecordBytes& beschreven = Investering(2, 300);
    beschreven.ZetTekst(ir::DatumInvestering, 8, QString());
    beschreven.ZetTekst(ir::Omschrijving, 21, QStringLiteral("Bestelbus"));
    Investering(3, 300).ZetTekst(ir::Omschrijving, 21, QStringLiteral("Heftruck"));
    BerekenInvesteringsaftrek(o);
    TJaarstukData& d = Jaarstukdata();
    // Sorting moves the contents between the rows, so the references taken above now point at
    // other assets. The rows are therefore read again by number.
    EXPECT_EQ(d.Investering(1).Tekst(ir::Omschrijving, 21), "Heftruck");
    EXPECT_EQ(d.Investering(2).Tekst(ir::Omschrijving, 21), "Bestelbus");
    EXPECT_EQ(d.Investering(3).Tekst(ir::Omschrijving, 21), "...");
    EXPECT_EQ(d.Investering(3).Word(ir::Regel), 3);
}

// The entry dialog's previews of one row: a person's earlier-years row by
// the year of its date, an enterprise's earlier-years record by the
// financial year, and a BVO row's share.
TEST_F(InvesteringsaftrekTest, RijvoorbeeldenVanHetInvoerscherm)
{
    struct Geval {
        const char* datum;
        int32_t ditJaar, volgendJaar;
    };
    // Any date up to the end of this year releases the whole 5000 - 1000 = 4000, even one in 1995.
    // A later, empty or unreadable date leaves 1500, the amount paid, and moves 2500 to next year.
    for (const Geval& g : {Geval{"01012021", 4000, 0}, Geval{"31121995", 4000, 0}, Geval{"01012022", 1500, 2500},
                           Geval{"", 1500, 2500}, Geval{"0101xx21", 1500, 2500}}) {
        TInvesteringsRegel r;
        r.ZetTekst(rr::DatumInGebruik, 8, QString::fromLatin1(g.datum));
        r.ZetInt32(rr::TotaalBerekend, 5000);
        r.ZetInt32(rr::Overdrachtsprijs, 1000);  // deducted before
        r.ZetInt32(rr::Betaald, 1500);
        BerekenVoorgaandJaarRegelPersoon(r);
        EXPECT_EQ(r.Int32(rr::TotaalToegekend), g.ditJaar) << g.datum;
        EXPECT_EQ(r.Int32(rr::NietToegekend), g.volgendJaar) << g.datum;
    }

    Jaarstukdata().ZetVeld(2, QStringLiteral("01072021"));
    Jaarstukdata().ZetVeld(3, QStringLiteral("30062022"));
    // Here the date has to lie within the financial year: 30062021, one day before its start,
    // gives 1500 and 2500, although the person's rule above accepts earlier dates.
    for (const Geval& g : {Geval{"01072021", 4000, 0}, Geval{"30062021", 1500, 2500}}) {
        ib::TRecordBytes& r = Jaarstukdata().Investering(301);
        r.ZetTekst(ir::DatumInGebruik, 8, QString::fromLatin1(g.datum));
        r.ZetInt32(ir::Element(ir::TotaalBerekend, 2), 5000);
        r.ZetInt32(ir::Element(ir::EerderAfgetrokken, 2), 1000);
        r.ZetInt32(ir::Element(ir::Betaald, 2), 1500);
        BerekenVoorgaandJaarRegelOnderneming(r);
        EXPECT_EQ(r.Int32(ir::Element(ir::TotaalToegekend, 2)), g.ditJaar) << g.datum;
        EXPECT_EQ(r.Int32(ir::Element(ir::NietToegekend, 2)), g.volgendJaar) << g.datum;
    }

    TInvesteringsRegel bvo;
    ZetExtendedVeld(bvo, rr::Aandeelpercentage, 40);
    bvo.ZetTekst(rr::BVOSoort, 1, QStringLiteral("a"));
    // Kind "a" keeps the percentage that was entered, while kind "b" replaces it with 100.
    ZetBVOAandeel(bvo);
    EXPECT_EQ(LeesExtendedVeld(bvo, rr::Aandeelpercentage), 40);
    bvo.ZetTekst(rr::BVOSoort, 1, QStringLiteral("b"));
    ZetBVOAandeel(bvo);
    EXPECT_EQ(LeesExtendedVeld(bvo, rr::Aandeelpercentage), 100);
}

}  // namespace
