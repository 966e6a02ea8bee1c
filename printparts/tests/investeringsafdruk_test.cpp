#include "kaarttestbasis.h"

#include "annualaccounts/investeringsregels.h"
#include "annualaccounts/jaarstukdata.h"
#include "annualaccounts/ondernemingsrecord.h"
#include "calc/fiscal/fiscaleparameters.h"
#include "calc/rekenvariabelen.h"
#include "print/afdrukonderdelen.h"
#include "printparts/investeringsregelingen.h"
#include "printparts/investeringstabellen.h"
#include "returndoc/investeringsregister.h"
#include "returndoc/ondernemingen.h"
#include "returndoc/persoonrecords.h"
#include "returndoc/persoonveldnamen.h"

#include <algorithm>

namespace {

class InvesteringsAfdrukTest : public RubriekTestBasis {
protected:
    void SetUp() override
    {
        RubriekTestBasis::SetUp();
        ResetJaarstukdata();
        LeegJaarstukInvesteringen();
        ResetInvesteringsregister();
        Jaarstukdata().ZetVeld(2, QStringLiteral("01012021"));
        Jaarstukdata().ZetVeld(3, QStringLiteral("31122021"));
        Jaarstukdata().ZetVeld(4, QStringLiteral("Bakkerij Noord"));
        MaakPersoonRecords();
        InitFiscDat();
    }
    void TearDown() override
    {
        ResetInvesteringsregister();
        ResetJaarstukdata();
        RubriekTestBasis::TearDown();
    }

    // An enterprise of the declarant with annual accounts; figure j of the
    // declarant's investment figures set as given.
    static TOnderneming& Onderneming(const QString& naam, std::initializer_list<std::pair<int, int32_t>> figuren)
    {
        ib::TRecordBytes link(ond::LinkRecordGrootte);
        LeegOndernemingsrecord(link);
        link.ZetTekst(ond::OffNaam, ond::NaamLengte, naam);
        link.ZetTekst(254, 1, QStringLiteral("1"));
        for (const auto& [j, w] : figuren) link.ZetInt32(ond::Figuur(61 + j), w);
        TOnderneming& o = Ondernemingen().Onderneming(Ondernemingen().VoegToe(link));
        o.KoppelStatus = ond::KoppelingGekoppeld;
        return o;
    }
    static void Investering(int n, const char* omschrijving, int32_t bedrag, const char* inGebruik, int32_t betaald)
    {
        ib::TRecordBytes& r = Jaarstukdata().Investering(n);
        r.ZetTekst(ir::Omschrijving, 21, QString::fromLatin1(omschrijving));
        r.ZetInt32(ir::Element(ir::Bedrag, 2), bedrag);
        r.ZetInt32(ir::Element(ir::Bedrag, 0), bedrag);
        r.ZetTekst(ir::DatumInGebruik, 8, QString::fromLatin1(inGebruik));
        r.ZetInt32(ir::Element(ir::Betaald, 0), betaald);
    }
    static QStringList Druk(int soort, const std::function<void()>& inhoud)
    {
        return Afdruk([&] {
            AfdrukSoort() = soort;
            OnderdeelStaat().AfdrukPersoon = pr::Aangever;
            inhoud();
        });
    }
};

QString Regel(const QStringList& regels, const QString& begin)
{
    for (const QString& r : regels)
        if (r.trimmed().startsWith(begin)) return r;
    return {};
}
bool Heeft(const QStringList& regels, const char* begin) { return !Regel(regels, QString::fromUtf8(begin)).isEmpty(); }
QString Alles(const QStringList& regels) { return regels.join(u'\n'); }

// Below 450 an asset does not count for the small-scale deduction and is
// marked; a paid amount shows only for an asset not taken into use within
// the financial year. With one table only no summary follows; the person's
// own earlier-year assets make a second table and bring the summary.
TEST_F(InvesteringsAfdrukTest, DitJaarMarkeringBetaaldEnOverzicht)
{
    Onderneming(QStringLiteral("Bakkerij Noord"), {{1, 899}, {0, 899}});
    Ondernemingen().ZetHuidigeIndex(0);
    Investering(1, "Oven", 449, "01032021", 111);
    Investering(2, "Deegmachine", 450, "01012022", 222);
    QStringList regels = Druk(0, [] { SchrijfInvesteringen(); });
    const QString oven = Regel(regels, QStringLiteral("1 Oven"));
    EXPECT_TRUE(oven.contains(u"Oven (*)")) << Alles(regels).toStdString();
    EXPECT_FALSE(oven.contains(u"111"));
    const QString deeg = Regel(regels, QStringLiteral("2 Deegmachine"));
    EXPECT_FALSE(deeg.contains(u"(*)"));
    EXPECT_TRUE(deeg.contains(u"222"));
    EXPECT_TRUE(Heeft(regels, "Investeringen in dit boekjaar  Bakkerij Noord"));
    EXPECT_FALSE(Heeft(regels, "Investeringsaftrek"));
    EXPECT_EQ(AfdrukStaat().Bedraglengte, 11);

    Invoervariabelen()(pr::Aangever, 6231) = 300;
    TInvesteringsRegel& oud = Investeringsregister().Regel(pr::Aangever, 251);
    oud.ZetTekst(rr::Omschrijving, 21, QStringLiteral("Koelcel"));
    oud.ZetInt32(rr::TotaalBerekend, 500);
    oud.ZetInt32(rr::Overdrachtsprijs, 200);
    oud.ZetInt32(rr::TotaalToegekend, 300);
    regels = Druk(0, [] { SchrijfInvesteringen(); });
    EXPECT_TRUE(Heeft(regels, "Overige eerder nog niet in gebruik genomen bedrijfsmiddelen"));
    EXPECT_TRUE(Heeft(regels, "Investeringsaftrek")) << Alles(regels).toStdString();
    EXPECT_TRUE(Heeft(regels, "Oude investeringen"));
    // The earlier-year row continues the part's numbering.
    EXPECT_TRUE(Heeft(regels, "3  Koelcel")) << Alles(regels).toStdString();
}

// The dates of investment and of taking into use print whole, as the rest of
// the report prints dates, and the amounts beside them keep their columns.
TEST_F(InvesteringsAfdrukTest, DatumsVoluitInDeTabel)
{
    Onderneming(QStringLiteral("Bakkerij Noord"), {{1, 12500}, {0, 12500}});
    Ondernemingen().ZetHuidigeIndex(0);
    Investering(1, "Stoomoven", 12500, "01032021", 0);
    Jaarstukdata().Investering(1).ZetTekst(ir::DatumInvestering, 8, QStringLiteral("15022021"));
    const QStringList regels = Druk(0, [] { SchrijfInvesteringen(); });
    const QString oven = Regel(regels, QStringLiteral("1 Stoomoven"));
    // Each date and amount stands apart.
    const QStringList cellen = oven.simplified().split(u' ');
    EXPECT_EQ(cellen, QStringList({"1", "Stoomoven", "15-02-2021", "12.500", "12.500", "01-03-2021"}))
        << Alles(regels).toStdString();
}

// The enterprises are made current in turn; the one current before the
// print is current after it. A name of 28 characters stands on a line of
// its own in the summary.
TEST_F(InvesteringsAfdrukTest, HuidigeOndernemingTerugEnLangeNaam)
{
    const QString lang = QStringLiteral("Handelsonderneming De Lange N");
    Onderneming(lang, {{1, 1000}, {0, 1000}});
    Onderneming(QStringLiteral("Tweede"), {{16, 50}});
    Ondernemingen().ZetHuidigeIndex(1);
    Investering(1, "Kast", 1000, "", 0);
    const QStringList regels = Druk(0, [] { SchrijfInvesteringen(); });
    EXPECT_EQ(Ondernemingen().HuidigeIndex(), 1);
    EXPECT_TRUE(Heeft(regels, "Uit eerder boekjaar"));
    ASSERT_TRUE(Heeft(regels, "Investeringsaftrek")) << Alles(regels).toStdString();
    EXPECT_TRUE(regels.contains(lang)) << Alles(regels).toStdString();
}

TEST_F(InvesteringsAfdrukTest, DesinvesteringenBreedteTerug)
{
    Invoervariabelen()(pr::Aangever, 6238) = 1234;
    TInvesteringsRegel& r = Investeringsregister().Regel(pr::Aangever, 201);
    r.ZetTekst(rr::Omschrijving, 21, QStringLiteral("Heftruck"));
    r.ZetTekst(rr::Datum, 8, QStringLiteral("2019"));
    r.ZetInt32(131, 7);
    r.ZetInt32(rr::Bedrag, 20000);
    r.ZetInt32(rr::Overdrachtsprijs, 15000);
    r.ZetInt32(rr::TotaalToegekend, 1234);
    const QStringList regels = Druk(0, [] { SchrijfDesinvesteringen(); });
    const QString rij = Regel(regels, QStringLiteral("1  Heftruck"));
    EXPECT_TRUE(rij.contains(u"19-7")) << Alles(regels).toStdString();
    EXPECT_TRUE(rij.contains(u"20.000") && rij.contains(u"15.000"));
    EXPECT_TRUE(Regel(regels, QStringLiteral("Totaal")).contains(u"1.234"));
    EXPECT_EQ(AfdrukStaat().Bedraglengte, 11);
}

// Sections of the investment schemes, the reserves, the old-age reserve and
// the cessation profit.
TEST_F(InvesteringsAfdrukTest, RegelingenEnReserves)
{
    auto& in = Invoervariabelen();
    const int p = pr::Aangever;
    // One component only: no sub-total; a disinvestment addition without a
    // deduction: no overall total.
    in(p, 6253) = 100;
    in(p, 6249) = 100;
    in(p, 6250) = 100;
    QStringList regels = Druk(1, [] { SchrijfInvesteringsregelingen(pr::Aangever); });
    EXPECT_TRUE(Heeft(regels, "Kleinschaligheidsinvesteringsaftrek Nederland dit boekjaar"));
    EXPECT_FALSE(Heeft(regels, "Investeringsaftrek dit boekjaar"));
    in(p, 6249) = 0;
    in(p, 6250) = 0;
    in(p, 6252) = 40;
    in(p, 6253) = -40;
    regels = Druk(1, [] { SchrijfInvesteringsregelingen(pr::Aangever); });
    EXPECT_TRUE(Heeft(regels, "Desinvesteringsbijtelling"));
    EXPECT_FALSE(Heeft(regels, "Totaal investeringsregelingen"));

    // The reinvestment question prints for "j" only.
    for (const char* antwoord : {"n", "", "j"}) {
        ZetPersoonAntwoord(p, pantw::JN_InvestHirNietTellen, QString::fromLatin1(antwoord));
        regels = Druk(1, [] { SchrijfHerinvesteringsvragen(pr::Aangever); });
        EXPECT_EQ(Heeft(regels, "Buiten beschouwing laten van herinvesteringsreserve"), antwoord[0] == 'j') << antwoord;
    }

    // Test items that cancel out print nothing, even with non-zero lines.
    in(p, 6257) = 500;
    in(p, 6258) = -500;
    in(p, 6261) = 500;
    EXPECT_TRUE(Druk(1, [] { SchrijfWijzigingReserves(pr::Aangever); }).isEmpty());
    in(p, 6258) = 0;
    EXPECT_TRUE(Heeft(Druk(1, [] { SchrijfWijzigingReserves(pr::Aangever); }), "Afname egalisatiereserve"));
}

TEST_F(InvesteringsAfdrukTest, OudedagsreserveEnStakingswinst)
{
    auto& in = Invoervariabelen();
    const int p = pr::Aangever;
    in(p, 6071) = 10000;
    in(p, 6082) = 8000;
    in(p, 6308) = 2000;
    // Without an old-age-reserve card total nothing prints.
    EXPECT_TRUE(Druk(1, [] { SchrijfOudedagsreserve(pr::Aangever); }).isEmpty());
    Codetotaal(0, 1197) = 10000;
    QStringList regels = Druk(1, [] { SchrijfOudedagsreserve(pr::Aangever); });
    EXPECT_TRUE(Heeft(regels, "Af: Onbelaste afname wegens overdracht")) << Alles(regels).toStdString();
    ZetPersoonVeld(p, 10079, QStringLiteral("inbreng in BV"));
    regels = Druk(1, [] { SchrijfOudedagsreserve(pr::Aangever); });
    EXPECT_TRUE(Heeft(regels, "Af: Onbelaste afname wegens inbreng in BV"));

    in(p, 6395) = 7000;
    Item(0, p, 28) = 3630;
    regels = Druk(1, [] { SchrijfStakingswinst(pr::Aangever); });
    EXPECT_TRUE(Heeft(regels, "Winst ontstaan door staken van onderneming"));
    EXPECT_FALSE(Heeft(regels, "Berekende stakingsaftrek"));
    regels = Druk(2, [] { SchrijfStakingswinst(pr::Aangever); });
    EXPECT_FALSE(Heeft(regels, "Winst ontstaan door staken van onderneming"));
    EXPECT_TRUE(Regel(regels, QStringLiteral("Berekende stakingsaftrek")).contains(u"3.630")) << Alles(regels).toStdString();
}

}  // namespace
