// The pre-send check's enterprise rules: annual accounts in use, the
// negative amounts followed by one warning per item, no enterprise warnings
// without profit, the sea-shipping cards and the number of investments.

#include "filing/ondernemingscontrole.h"

#include "annualaccounts/investeringsregels.h"
#include "annualaccounts/jaarstukdata.h"
#include "annualaccounts/ondernemingsrecord.h"
#include "calc/rekenvariabelen.h"
#include "filing/aangiftecontrole.h"
#include "filing/tests/controleregelhulp.h"
#include "returndoc/kaartenbak.h"
#include "returndoc/ondernemingen.h"
#include "testsupport/testaangifte.h"

#include <gtest/gtest.h>

namespace {

using TLijst = ibtest::TGevondenWaarschuwingen;

QStringList Meldingen(const TLijst& lijst)
{
    QStringList m;
    for (int i = 0; i < lijst.Count(); ++i) m << lijst.Waarschuwing(i).Melding;
    return m;
}

class OndernemingsControleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AangifteControleDiensten() = {};
        Ondernemingen().Leeg();
    }
    void TearDown() override { Ondernemingen().Leeg(); }

    // An enterprise of the declarant with balanced, non-zero figures and
    // annual accounts that were found.
    static TOnderneming& NieuweOnderneming()
    {
        ib::TRecordBytes link(ond::LinkRecordGrootte);
        LeegOndernemingsrecord(link);
        link.ZetTekst(ond::OffNaam, ond::NaamLengte, QStringLiteral("Bakkerij"));
        link.ZetInt32(ond::OffAandeelKapitaalEind, 1000);
        TOnderneming& o = Ondernemingen().Onderneming(Ondernemingen().VoegToe(link));
        o.KoppelStatus = ond::KoppelingGekoppeld;
        return o;
    }
    static TLijst Voer(bool viaVerzenden) { return ibtest::VoerControleRegel(&ControleerOndernemingen, viaVerzenden); }

    ibtest::TTestAangifte aangifte;
};

TEST_F(OndernemingsControleTest, JaarstukInGebruikBlokkeertAlleenBijVerzenden)
{
    aangifte.Aangever(QStringLiteral("01061980")).Herbereken();
    Invoer(0, 6366) = 1000;
    TOnderneming& o = NieuweOnderneming();
    o.KoppelStatus = 2;
    o.Houder = QStringLiteral("Piet");
    const QString tekst = QStringLiteral("Bakkerij\n\rJaarstukken in gebruik bij Piet");
    TLijst lijst = Voer(true);
    ASSERT_TRUE(Meldingen(lijst).contains(tekst));
    EXPECT_EQ(lijst.Waarschuwing(static_cast<int>(Meldingen(lijst).indexOf(tekst))).Soort, 9);
    EXPECT_FALSE(Meldingen(Voer(false)).contains(tekst));

    // Without a profit return and without profit inputs the enterprises are
    // not looked at.
    Invoer(0, 6366) = 0;
    EXPECT_EQ(Voer(true).Count(), 0);
}

TEST_F(OndernemingsControleTest, NegatieveBedragenPerItemInTabelvolgorde)
{
    aangifte.Aangever(QStringLiteral("01061980")).Herbereken();
    Invoer(0, 6244) = 1;
    TOnderneming& o = NieuweOnderneming();
    o.Link.ZetInt32(ond::Figuur(21), 2);
    o.Link.ZetInt32(ond::Figuur(20), 1);  // buitengewone lasten
    o.Link.ZetInt32(ond::Figuur(36), 1);  // materiele vaste activa
    const QStringList m = Meldingen(Voer(false));
    const auto i = m.indexOf(QStringLiteral("Bakkerij: jaarstuk bevat niet toegestaan negatief bedrag"));
    ASSERT_GE(i, 0);
    ASSERT_GT(m.size(), i + 2);
    EXPECT_EQ(m[i + 1], QStringLiteral("Bakkerij negatief materiele vaste activa"));
    EXPECT_EQ(m[i + 2], QStringLiteral("Bakkerij negatief buitengewone lasten"));
    EXPECT_FALSE(m.size() > i + 3 && m[i + 3].contains(QStringLiteral(" negatief ")));
}

TEST_F(OndernemingsControleTest, ZeescheepvaartKaarten)
{
    aangifte.Aangever(QStringLiteral("01061980"))
        .Kaart(QStringLiteral("0941.00"), 0, {{1, 100}, {2, 500}})
        .Herbereken();
    TKaartenbak& bak = Kaartenbak();
    int slot = 0;
    for (int s = 1; s < bak.VolgendeVrij(); ++s)
        if (bak.Status(s) == 1 && bak.Kaart(s).Code() == QLatin1String("0941.00")) slot = s;
    ASSERT_GT(slot, 0);
    Codetotaal(0, 1423) = 2000;  // the tonnage profit of the person's plain cards
    // A card with a name but no amounts gets the tonnage and period warnings.
    TKaart& k = bak.Kaart(slot);
    k.ZetOmschrijving2(QStringLiteral("NLD"));
    k.ZetBedrag(2, 0);
    k.ZetBedrag(3, 0);
    k.ZetBedrag(4, 0);
    QStringList m = Meldingen(ibtest::VoerControleRegel(&ControleerOndernemer, false));
    EXPECT_TRUE(m.contains(QStringLiteral("Winst zeescheepvaart: Netto tonnage niet ingevuld")));
    EXPECT_TRUE(m.contains(QStringLiteral("Winst zeescheepvaart: Periode niet ingevuld")));
    EXPECT_FALSE(m.contains(QStringLiteral("Winst zeescheepvaart: Naam schip niet ingevuld")));
    // Without name and amount 3 the card is passed over.
    k.ZetOmschrijving(QString());
    m = Meldingen(ibtest::VoerControleRegel(&ControleerOndernemer, false));
    EXPECT_FALSE(m.filter(QStringLiteral("Winst zeescheepvaart")).size() > 0);
}

TEST_F(OndernemingsControleTest, BijzondereSituatieAutoZonderOmschrijving)
{
    // A correction of the private use of the company car, typed on a card of
    // box 0820.20: the declarant's card without its description, the
    // partner's with one.
    auto kaart = [](const char* letter, const QString& omschrijving) {
        TKaart k;
        LeegKaart(k);
        k.ZetCode(QStringLiteral("0820.20"));
        k.ZetLetter(QLatin1String(letter));
        k.ZetOmschrijving(omschrijving);
        k.ZetBedrag(3, 1200);
        return k;
    };
    aangifte.Aangever(QStringLiteral("01061980"))
        .Partner(QStringLiteral("01061982"))
        .Kaart(kaart("A", QString()))
        .Kaart(kaart("E", QStringLiteral("Auto ook gebruikt door zoon")))
        .Herbereken();
    ASSERT_NE(RekenToestand().FiscalePartnerStatus, 0);
    const QString tekst = QStringLiteral("Omschrijving verplicht bij bijz. situatie auto onderneming");
    TLijst lijst = ibtest::VoerControleRegel(&ControleerOndernemer, true);
    QStringList gemeld;
    for (int i = 0; i < lijst.Count(); ++i)
        if (lijst.Waarschuwing(i).Melding.endsWith(tekst))
            gemeld << lijst.Waarschuwing(i).Melding + QStringLiteral(" / ") + QString::number(lijst.Waarschuwing(i).Persoon);
    EXPECT_EQ(gemeld, QStringList{QStringLiteral("Aangever - ") + tekst + QStringLiteral(" / 0")});

    // The description typed on the declarant's card answers it.
    for (int s = 1; s < Kaartenbak().VolgendeVrij(); ++s)
        if (Kaartenbak().Kaart(s).Code() == QLatin1String("0820.20")) Kaartenbak().Kaart(s).ZetOmschrijving(QStringLiteral("Bestelauto"));
    aangifte.Herbereken();
    EXPECT_EQ(Meldingen(ibtest::VoerControleRegel(&ControleerOndernemer, true)).filter(tekst).size(), 0);
}

TEST_F(OndernemingsControleTest, HonderdInvesteringenTweeWinstaangiften)
{
    aangifte.Aangever(QStringLiteral("01061980")).Partner(QStringLiteral("01061982")).Herbereken();
    ASSERT_NE(RekenToestand().FiscalePartnerStatus, 0);
    for (int p = 0; p <= 1; ++p) Item(RekenToestand().Berekeningsvariant[p], p, 674) = 4;  // form kind W
    for (int i = 1; i <= 100; ++i) Jaarstukdata().Investering(i).ZetByte(ir::Omschrijving, 3);
    ASSERT_EQ(AantalGevuldeInvesteringen(), 100);
    const QString tekst = QStringLiteral("Er worden 99 investeringen (is maximum) verzonden");
    EXPECT_EQ(Meldingen(Voer(false)).count(tekst), 2);
    Jaarstukdata().Investering(100).ZetByte(ir::Omschrijving, 0);
    EXPECT_EQ(Meldingen(Voer(false)).count(tekst), 0);
    ResetJaarstukdata();
}

}  // namespace
