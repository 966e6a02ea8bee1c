// The income-tax fact layer: cube letters, the person of the instance and
// the typed accessors, the address record, the two checks that report into
// the builder's messages, and a whole part over a recalculated return whose
// specification rows the instance writer writes as tuples.
#include "aangiftefixture.h"

#include "bouwfixture.h"

#include "calc/kaartenladen.h"
#include "calc/rekenstappen.h"
#include "calc/rekenstart.h"
#include "calc/fiscal/fiscaleparameters.h"
#include "calc/steps/box3.h"
#include "calc/steps/wereldinkomen.h"
#include "xbrl/xbuilder.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using xbrltest::AangifteTest;

// A part writer of the income-tax layer whose Bouw runs a given function.
class TProefICust : public TXBRL_ICust {
public:
    using TBouw = std::function<bool(TProefICust&)>;
    TProefICust(QChar cube, const QString& naam, TBouw bouw = {}) : TXBRL_ICust(cube, naam), m_bouw(std::move(bouw)) {}
    // An empty std::function throws when called, so a part without a build function simply reports
    // success.
    bool Bouw() override { return m_bouw ? m_bouw(*this) : true; }

private:
    TBouw m_bouw;
};

// A part added to a builder for `persoon`, without building.
struct TLosDeel {
    TOrvXBuilder builder;
    // Not owned: the builder owns the part after AddHolder, so this pointer is valid only as long
    // as the builder lives.
    TProefICust* deel = nullptr;
    explicit TLosDeel(int persoon) : builder(persoon)
    {
        auto d = MaakHolder<TProefICust>(QLatin1Char('A'), QStringLiteral("IDecl"));
        // The address is taken before the move, as d is empty afterwards. The part itself stays
        // where it is on the heap.
        deel = d.get();
        builder.AddHolder(std::move(d));
    }
    // Puts the kind in front of the text, so one list comparison checks kind, wording and order
    // together.
    QStringList Meldingen() const
    {
        QStringList r;
        for (const auto& m : builder.Meldingen) r << QString::number(m.Soort) + QLatin1Char(' ') + m.Tekst;
        return r;
    }
};

TEST(XbrlICust, CubeLetters)
{
    // Upper and lower case are separate letters here: R, T, U, V and W are accepted in both forms.
    for (QChar c : QStringLiteral("ABCDEMNXYZ1234RrTtUuVvWw"))
        EXPECT_NO_THROW(MaakHolder<TProefICust>(c, QStringLiteral("IDecl"))) << c.toLatin1();
    // The message comes from this layer's own DefineTaxData, so an unknown letter is refused
    // before the general check of the base class can report it.
    EXPECT_EQ(xbrltest::Fout([] { MaakHolder<TProefICust>(QLatin1Char('K'), QStringLiteral("IDecl")); }),
              QStringLiteral("TXBRL_ICust.DefineTaxData: Cube is onbekend =[K]."));
    // A part outside an income-tax builder has no person.
    auto los = MaakHolder<TProefICust>(QLatin1Char('A'), QStringLiteral("IDecl"));
    EXPECT_THROW(los->Persoon(), ETavFout);
}

TEST(XbrlICust, AdresGegevens)
{
    // The address is kept in one shared record that these free functions fill and return, so the
    // test starts by emptying it. The copy in a does not follow later calls and has to be fetched
    // again after each fill.
    ResetAdresGegevens();
    VulAdresGegevens(QStringLiteral(" Dorpsstraat met een hele lange naam "), QStringLiteral("12"), QStringLiteral("bis"),
                     QStringLiteral("nld"), QStringLiteral("Utrecht"), QStringLiteral("1234 ab"));
    TAdresGegevens a = AdresGegevens();
    EXPECT_TRUE(a.Nederlands);
    // The leading blank is removed and the street is cut: what is left of the long name is its
    // first 24 characters.
    EXPECT_EQ(a.Straat, QStringLiteral("Dorpsstraat met een hele"));
    EXPECT_EQ(a.Huisnummer, 12);
    EXPECT_EQ(a.HuisnummerTekst, QStringLiteral("12"));
    EXPECT_EQ(a.Toevoeging, QStringLiteral("bis"));
    // The blank is taken out and the letters are made upper case before the postcode is judged, so
    // "1234 ab" is valid.
    EXPECT_EQ(a.Postcode, QStringLiteral("1234AB"));
    EXPECT_TRUE(a.PostcodeGeldig);
    EXPECT_TRUE(a.PostcodeGegeven);

    // No country is a Dutch address too; a postcode starting with 0 is not valid.
    VulAdresGegevens(QStringLiteral("Laan"), QStringLiteral("99999999999"), QString(), QString(), QStringLiteral("X"),
                     QStringLiteral("0123AB"));
    a = AdresGegevens();
    EXPECT_TRUE(a.Nederlands);
    EXPECT_TRUE(a.Postcode.isEmpty());
    // Given and valid are separate answers: 0123AB was filled in but refused, so the text stays
    // empty while PostcodeGegeven is true.
    EXPECT_FALSE(a.PostcodeGeldig);
    EXPECT_TRUE(a.PostcodeGegeven);
    EXPECT_EQ(a.Huisnummer, 0);  // past 32 bits: no number
    EXPECT_EQ(a.Straat, QStringLiteral("Laan"));  // the earlier address is cleared

    // A foreign address: number and addition together, postcode as given.
    VulAdresGegevens(QStringLiteral("Rue de la Paix"), QStringLiteral("12"), QStringLiteral("A"), QStringLiteral("bel"),
                     QStringLiteral("Bruxelles"), QStringLiteral("B-1000"));
    a = AdresGegevens();
    EXPECT_FALSE(a.Nederlands);
    EXPECT_EQ(a.BuitenlandHuisnummer, QStringLiteral("12A"));
    EXPECT_EQ(a.BuitenlandPostcode, QStringLiteral("B-1000"));
    EXPECT_EQ(a.BuitenlandLandcode, QStringLiteral("BEL"));
    // The Dutch fields stay empty for a foreign address, and the postcode does not count as a
    // valid one although it is kept as given.
    EXPECT_TRUE(a.Straat.isEmpty());
    EXPECT_FALSE(a.PostcodeGeldig);
    // An unknown country code is not written.
    VulAdresGegevens(QString(), QString(), QString(), QStringLiteral("QQQ"), QString(), QString());
    EXPECT_TRUE(AdresGegevens().BuitenlandLandcode.isEmpty());
    EXPECT_FALSE(AdresGegevens().PostcodeGegeven);
}

TEST(XbrlICust, SchoonNummer)
{
    struct Geval {
        const char* in;
        const char* uit;
    };
    // The result is either the cleaned postcode or empty, never a partly cleaned text. "12345A"
    // has the right length of six but a digit where a letter belongs, so a length test alone would
    // not refuse it.
    for (const Geval& g : {Geval{"1234 ab", "1234AB"}, {"1234AB", "1234AB"}, {"0123AB", ""}, {"1234 a", ""},
                           {"", ""}, {"12345A", ""}})
        EXPECT_EQ(SchoonNummer(QString::fromLatin1(g.in)), QString::fromLatin1(g.uit)) << g.in;
}

TEST_F(AangifteTest, ControleerDatum)
{
    TLosDeel d(0);
    // From here on the list holds only what ControleerDatum reports, which the comparison at the
    // end relies on.
    d.builder.Meldingen.clear();
    const int id = 2018;
    const QString label = d.deel->FactData()->Label(id);
    // Starts with a value, so that the first call has to clear it and cannot pass by leaving it
    // alone.
    QString uit = QStringLiteral("x");
    d.deel->ControleerDatum(QStringLiteral("31022021"), id, uit);
    EXPECT_TRUE(uit.isEmpty());
    // An empty date is no fault: the result is empty and no message is added, as the list of three
    // at the end shows.
    d.deel->ControleerDatum(QString(), id, uit);
    EXPECT_TRUE(uit.isEmpty());
    // 2020 is a leap year, so 29 February is accepted, while 31 February above is not.
    d.deel->ControleerDatum(QStringLiteral("29022020"), id, uit);
    EXPECT_EQ(uit, QStringLiteral("29022020"));
    // A valid six-digit date goes on as given; the date writer reads it as
    // the same day.
    d.deel->ControleerDatum(QStringLiteral("150321"), id, uit);
    EXPECT_EQ(uit, QStringLiteral("150321"));
    EXPECT_EQ(DatumVoorFeit(uit, 2021), QStringLiteral("2021-03-15"));
    // Eight characters that are no date are refused as well.
    d.deel->ControleerDatum(QStringLiteral("AB122021"), id, uit);
    EXPECT_TRUE(uit.isEmpty());
    // Number parsing that accepts a plus sign would read "+1" as day 1, so this case requires real
    // digits.
    d.deel->ControleerDatum(QStringLiteral("+1122021"), id, uit);
    EXPECT_TRUE(uit.isEmpty());
    // The refused text is shown split as two, two and four characters, also when it holds no
    // digits: AB122021 becomes AB-12-2021.
    EXPECT_EQ(d.Meldingen(), (QStringList{QStringLiteral("0 ") + label + QStringLiteral(" bevat ongeldige datum 31-02-2021"),
                                          QStringLiteral("0 ") + label + QStringLiteral(" bevat ongeldige datum AB-12-2021"),
                                          QStringLiteral("0 ") + label + QStringLiteral(" bevat ongeldige datum +1-12-2021")}));
}

TEST_F(AangifteTest, MeldNegatieveBedragen)
{
    TLosDeel d(0);
    const int id = 2018;
    const QString label = d.deel->FactData()->Label(id);
    // The row stores the amount with its sign reversed: -10 becomes 10, and the 5 added further
    // down becomes -5, the first negative amount.
    VoegSpecificatieRegelToe(-10, 1, QStringLiteral("a"));  // Bedrag1 = 10
    VoegSpecificatieRegelToe(0, 2, QStringLiteral("b"));
    EXPECT_FALSE(d.deel->MeldNegatieveBedragen(2, id));
    EXPECT_TRUE(d.builder.Meldingen.isEmpty());
    VoegSpecificatieRegelToe(5, 2, QStringLiteral("c"));  // Bedrag2 = -5
    EXPECT_TRUE(d.deel->MeldNegatieveBedragen(2, id));
    // A text of one's own replaces the whole standard message, label included. The kind stays 1.
    EXPECT_TRUE(d.deel->MeldNegatieveBedragen(2, id, QStringLiteral("Eigen tekst")));
    EXPECT_EQ(d.Meldingen(),
              (QStringList{QStringLiteral("1 ") + label +
                               QStringLiteral(" bevat negatief bedrag (en wordt niet verstuurd). Het totaalbedrag wordt wel verstuurd."),
                           QStringLiteral("1 Eigen tekst")}));
    // Rows counted only as text rows are checked too.
    Invoer(0, 6045) = -3;
    VerzamelBeperktTariefRegels(0);
    EXPECT_TRUE(d.deel->MeldNegatieveBedragen(2, id, QStringLiteral("x")));
}

TEST_F(AangifteTest, Toegangsfuncties)
{
    // Person 0 is the declarant and person 1 the partner. Each has its own builder, because a part
    // takes its person from there.
    TLosDeel aangever(0);
    TLosDeel partner(1);
    // Each block gets a different value, so the number returned tells which block was read. The 2
    // in block 2 of section 0 must not come back: the joint value is the 4 in section 1.
    Item(0, 0, 10) = 1;
    Item(0, 2, 10) = 2;
    Item(1, 1, 10) = 3;
    Item(1, 2, 10) = 4;
    Item(1, 5, 10) = 5;
    // Single: the own block; fiscal partners: the joint block of section 1.
    EXPECT_EQ(aangever.deel->RekenwaardeGezamenlijk(10), 1);
    FiscalePartners();
    EXPECT_EQ(aangever.deel->RekenwaardeGezamenlijk(10), 4);
    EXPECT_EQ(partner.deel->RekenwaardeGezamenlijk(10), 4);
    EXPECT_EQ(partner.deel->Rekenwaarde(10), 3);
    // The second argument is an offset on the person's own block: 1 + 4 gives block 5, which holds
    // 5.
    EXPECT_EQ(partner.deel->Rekenwaarde(10, 4), 5);
    // Section 0 has nothing for the partner's block 1, so the answer is 0 and not the 3 of section
    // 1.
    EXPECT_EQ(partner.deel->RekenwaardeSectie0(10), 0);
    EXPECT_EQ(aangever.deel->RekenwaardeBlok(2, 10), 4);
    // Blocks and items outside the tables must throw: offset 11 is too far for the partner, and
    // item 1001 lies past the last item.
    EXPECT_THROW(partner.deel->Rekenwaarde(10, 11), ERangeError);
    EXPECT_THROW(aangever.deel->Rekenwaarde(1001), ERangeError);

    Invoer(1, 6045) = 17;
    EXPECT_EQ(partner.deel->Invoerwaarde(6045), 17);
    EXPECT_THROW(partner.deel->Invoerwaarde(6801), ERangeError);
    Wereldwaarde(1, wi::W, 136) = 80;
    EXPECT_EQ(partner.deel->WereldinkomenWaarde(136), 80);
    EXPECT_THROW(partner.deel->WereldinkomenWaarde(171), ERangeError);
    // Answers are stored from field 12001 plus the question number, so question 43 is field 12044.
    ZetPersoonAntwoord(1, 12001 + 43, QStringLiteral("j"));
    EXPECT_EQ(partner.deel->AntwoordJN(43), QStringLiteral("j"));
    // The declarant has not answered this question, and that reads as "n", not as an empty text.
    EXPECT_EQ(aangever.deel->AntwoordJN(43), QStringLiteral("n"));
    EXPECT_THROW(aangever.deel->AntwoordJN(125), ERangeError);
    EXPECT_THROW(aangever.deel->CodeTotaal(1801), ERangeError);

    // Annual accounts: value records and totals 17000..18000 by column.
    JaarstukBron().Waarden[0] = {11, 12};
    JaarstukBron().Waarden[199] = {21, 22};
    JaarstukGegevens().Totalen[1] = 170;        // total 17000
    JaarstukGegevens().Totalen[1001] = 180;     // total 18000
    EXPECT_EQ(aangever.deel->JaarstukWaarde(21001), 11);
    EXPECT_EQ(aangever.deel->JaarstukWaarde(21200, true), 22);
    // The column moves the item to its total by a different step: 16998 + 2 gives 17000, and with
    // true 17995 + 5 gives 18000. The index in Totalen is the total minus 16999, so 1 and 1001.
    EXPECT_EQ(aangever.deel->JaarstukWaarde(16998), 170);
    EXPECT_EQ(aangever.deel->JaarstukWaarde(17995, true), 180);
    // The items just outside both ranges. They must throw, as an index worked out from them would
    // fall beside the records or totals.
    for (int item : {21000, 21201, 16997, 17999}) EXPECT_THROW(aangever.deel->JaarstukWaarde(item), ERangeError) << item;

    // Variant 2 alone gives true; once the person is marked in IsMBiljet the answer turns to
    // false. The function is static and reads shared calculation state, so no part is needed.
    RekenToestand().Berekeningsvariant[1] = 2;
    EXPECT_TRUE(TXBRL_ICust::GeenMVariant(1));
    RekenToestand().IsMBiljet[1] = true;
    EXPECT_FALSE(TXBRL_ICust::GeenMVariant(1));
    // Letters and blanks are dropped and the digits keep their order. The twelve that remain are
    // under the limit of 14, so nothing is cut here.
    EXPECT_EQ(TXBRL_ICust::CijfersMax14(QStringLiteral("NL91 ABNA 0417 1643 00")), QStringLiteral("910417164300"));
}

// A loaded, recalculated return: the declarant's part collects the bank
// balances, numbers equal rows, writes one tuple per row and the total.
class HeleAangifteXbrl : public AangifteTest {
protected:
    // The base fixture is set up first. The calculation steps and the box 3 state live outside the
    // fixture, so they are reset before the tables are built, and again in TearDown to keep this
    // return out of later tests.
    void SetUp() override
    {
        AangifteTest::SetUp();
        ResetRekenStappen();
        ResetBox3Toestand();
        BouwDoostabel();
        InitRekenkern();
        InitAangifteGegevens();
        RegistreerAangifteDienstenBijDoostabel();
    }
    // Undoes this class's own state first and leaves the base fixture for last, the reverse of
    // SetUp.
    void TearDown() override
    {
        ResetRekenStappen();
        ResetBox3Toestand();
        WisFiscaleParameters();
        AangifteTest::TearDown();
    }
};

TEST_F(HeleAangifteXbrl, BankrekeningenAlsTuples)
{
    ZetPersoonVeld(0, 10027, QStringLiteral("01061980"));
    // Two cards that are equal in every field, so that the numbering of equal rows has work to do.
    for (int i = 0; i < 2; ++i)
        Kaart("3010.00", {.tekst = QStringLiteral("Spaarrekening"), .omschrijving = QStringLiteral("NL91ABNA0417164300"),
                          .bedragen = {{2, 10000}, {3, 12000}}});
    // Runs after the cards are entered and before the build, because the part collects its rows
    // from the recalculated return.
    LaadKaartenEnHerbereken();

    // The order matters: collecting fills the rows and their count, numbering then changes the
    // texts, and only after that are they written.
    auto bouw = [](TProefICust& d) {
        int aantal = 0;
        VerzamelRubriek3010_00(d.Persoon(), aantal);
        NummerDubbeleRegels();
        bool ok = true;
        // Rows are counted from 1. A failed write ends the loop and, through the && chain, also
        // skips the Pull and the total.
        for (int i = 1; i <= aantal && ok; ++i) {
            const TSpecRegel& r = SpecRegel(i);
            // Push opens the tuple and Pull closes it with the same concept id, so the three facts
            // between them land inside the tuple.
            ok = d.Push(2659) && d.WriteStr(r.T(1), true, 2663) && d.WriteStr(r.T(2), true, 2660) &&
                 d.WriteInt(true, 2664, r.B(2)) && d.Pull(2659);
        }
        // The total stands outside the tuples and comes from the same column as the row amounts:
        // 10000 + 10000 = 20000.
        return ok && d.WriteInt(true, 2018, KolomTotaal(2));
    };
    TOrvXBuilder builder(0);
    QStringList regels;
    const TXParams params = xbrltest::Params();
    builder.Start(regels, params);
    builder.AddHolder(MaakHolder<TProefICust>(QLatin1Char('A'), QStringLiteral("IDecl"), bouw));
    ASSERT_TRUE(builder.Build());
    const QString doc = DocumentTekst(regels);
    EXPECT_EQ(xbrltest::XmlFout(doc), QString());
    EXPECT_EQ(doc.count(QStringLiteral("<bd-t:AssetBankAccountSavingsCertificateEtcSpecification>")), 2);
    // Without the number in front, the two tuples would have the same content.
    EXPECT_TRUE(doc.contains(QStringLiteral(">1 Spaarrekening</bd-i:AssetBankAccountSavingsCertificateEtcDescription>")));
    EXPECT_TRUE(doc.contains(QStringLiteral(">2 Spaarrekening</bd-i:AssetBankAccountSavingsCertificateEtcDescription>")));
    EXPECT_TRUE(doc.contains(QStringLiteral(">10000</bd-i:AssetBankAccountSavingsCertificateEtcValue>")));
    EXPECT_TRUE(doc.contains(QStringLiteral(">20000</bd-i:AssetBankAccountSavingsCertificatesEtcBalance>")));
    // A clean return builds without a single message, so neither the checks nor the numbering may
    // report anything here.
    EXPECT_TRUE(builder.Meldingen.isEmpty());
}

}  // namespace
