// The instance of one person: the fiscal numbers of declarant and partner,
// the partner parts only when the partner's data is part of the return, the
// builder's messages passed on however the build ends, and one company part
// per enterprise of the person with its financial year.
#include "instantiefeiten.h"
#include "instantiefixture.h"

#include "foundation/tavfout.h"
#include "xbrl/taxdata.h"
#include "xbrl/xbrlorv.h"
#include "xbrl/xbuilder.h"
#include "xbrl/xparams.h"

#include <gtest/gtest.h>

namespace {

using xbrltest::TInstantie;

class PersoonsInstantieTest : public xbrltest::InstantieAangifteTest {
protected:
    void SetUp() override
    {
        InstantieAangifteTest::SetUp();
        ZetPersoonVeld(0, 10028, QStringLiteral("11122233"));  // normalised to nine digits
        ZetPersoonVeld(0, 10021, QStringLiteral("Jansen"));
        ZetPersoonVeld(1, 10028, QStringLiteral("444.555.666"));
        ZetPersoonVeld(1, 10021, QStringLiteral("Bakker"));
    }
    // The partner's data is part of the return of both persons.
    static void MetPartner()
    {
        for (int p = 0; p <= 1; ++p) AangifteTekst(p, at::PartnerOvergenomen) = QStringLiteral("j");
        AangifteTekst(0, at::PartnerBSN) = QStringLiteral("444555666");
        AangifteTekst(1, at::PartnerBSN) = QStringLiteral("011122233");
    }
    static int Onderneming(int eigenaar, const char* naam)
    {
        ib::TRecordBytes link(ond::LinkRecordGrootte);
        link.ZetTekst(ond::OffNaam, ond::NaamLengte, QString::fromLatin1(naam));
        const int i = Ondernemingen().VoegToe(link);
        Ondernemingen().Onderneming(i).ZetEigenaar(eigenaar);
        Ondernemingen().Onderneming(i).KoppelStatus = ond::KoppelingGekoppeld;
        return i;
    }
};

TEST_F(PersoonsInstantieTest, AlleenstaandeEnPartner)
{
    // A single person: only his own number, no partner facts.
    TXbrl_Orv orv;
    TXbrlMeldingen meldingen;
    ASSERT_TRUE(orv.MaakAangifte(0, &meldingen)) << (meldingen.isEmpty() ? "" : meldingen[0].Tekst.toStdString());
    EXPECT_TRUE(orv.XbrlTekst.startsWith(QLatin1String("<?xml")));
    EXPECT_TRUE(orv.XbrlTekst.endsWith(QLatin1String("</xbrli:xbrl>")));
    TInstantie x(orv.XbrlTekst);
    ASSERT_TRUE(x.Geldig());
    EXPECT_EQ(x.Waarden(QStringLiteral("bd-i:Surname")), QStringList{"Jansen"});
    EXPECT_EQ(x.Identifiers(QStringLiteral("bd-i:Surname")), QStringList{"011122233"});
    EXPECT_FALSE(orv.XbrlTekst.contains(QLatin1String("444555666")));

    // With the partner's data: the partner's personal part in his context.
    MetPartner();
    ASSERT_TRUE(orv.MaakAangifte(0));
    x = TInstantie(orv.XbrlTekst);
    EXPECT_EQ(x.Waarden(QStringLiteral("bd-i:Surname")), (QStringList{"Jansen", "Bakker"}));
    EXPECT_EQ(x.Identifiers(QStringLiteral("bd-i:Surname")), (QStringList{"011122233", "444555666"}));

    // The partner's own instance: he is the declarant, the declarant his partner.
    ASSERT_TRUE(orv.MaakAangifte(1));
    x = TInstantie(orv.XbrlTekst);
    EXPECT_EQ(x.Waarden(QStringLiteral("bd-i:Surname")), (QStringList{"Bakker", "Jansen"}));
    EXPECT_EQ(x.Identifiers(QStringLiteral("bd-i:Surname")), (QStringList{"444555666", "011122233"}));
}

TEST_F(PersoonsInstantieTest, MeldingenOokBijEenFout)
{
    MetPartner();
    AangifteTekst(1, at::Geboortedatum) = QStringLiteral("31022021");
    TXbrl_Orv orv;
    TXbrlMeldingen meldingen{{QStringLiteral("eerder"), 1}};
    ASSERT_TRUE(orv.MaakAangifte(0, &meldingen));
    ASSERT_EQ(meldingen.size(), 2);
    EXPECT_EQ(meldingen[1].Soort, 0);
    EXPECT_TRUE(meldingen[1].Tekst.contains(QLatin1String(" bevat ongeldige datum 31-02-2021")));

    // More study-cost rows of the partner than allowed: the collector raises,
    // the date message still reaches the caller and no text is left.
    RekenToestand().PartnerKeuzeStatus = 2;
    Item(1, 0, 384) = 1;
    Item(0, 1, 384) = 1;
    Item(0, 1, 804) = 1;
    for (int i = 0; i < 100; ++i) Kaart("1440.30", {.letter = "E", .bedragen = {{2, 1}}});
    meldingen.clear();
    EXPECT_THROW(orv.MaakAangifte(0, &meldingen), ETavFout);
    EXPECT_TRUE(orv.XbrlTekst.isEmpty());
    ASSERT_EQ(meldingen.size(), 1);
    EXPECT_TRUE(meldingen[0].Tekst.contains(QLatin1String(" bevat ongeldige datum ")));
}

TEST_F(PersoonsInstantieTest, Ondernemingsdelen)
{
    Onderneming(2, "Bakkerij");
    Onderneming(2, "Slagerij");
    Onderneming(1, "Kapper");  // the partner's own
    const int zonder = Onderneming(0, "Zonder jaarstuk");
    Ondernemingen().Onderneming(zonder).KoppelStatus = ond::KoppelingGeen;
    JaarstukBron().laadOnderneming = [](int i) {
        JaarstukBron().BoekjaarBegin = QStringLiteral("0107202%1").arg(i);
        JaarstukBron().BoekjaarEinde = QStringLiteral("3006202%1").arg(i + 1);
    };

    const TXParams params = [] {
        TXParams p(2);
        p.DitJaar = QStringLiteral("2021");
        p.VolgJaar = QStringLiteral("2022");
        return p;
    }();
    TOrvXBuilder b(0);
    QStringList regels;
    b.Start(regels, params);
    TXbrl_Orv orv;
    orv.VoegOndernemingsdelenToe(b, 0);
    ASSERT_EQ(b.HolderCount(), 2);
    for (int i = 0; i <= 1; ++i) {
        TTaxData& d = *b.Holder(i).FactData();
        EXPECT_EQ(d.CompanySerial, i + 1);
        for (int slot : {1, 2, 3, 5}) {
            EXPECT_EQ(d.Context(slot).StartDate, QStringLiteral("202%1-07-01").arg(i)) << i << ' ' << slot;
            EXPECT_EQ(d.Context(slot).EndDate, QStringLiteral("202%1-06-30").arg(i + 1));
            EXPECT_TRUE(d.Context(slot).FixedDates);
        }
        EXPECT_FALSE(d.Context(4).FixedDates);
    }
    EXPECT_EQ(Ondernemingen().HuidigeIndex(), 0);
    EXPECT_TRUE(b.Meldingen.isEmpty());

    // An enterprise that cannot be made current stops the build: its part
    // must not carry another enterprise's accounts.
    JaarstukBron().laadOnderneming = [](int i) {
        if (i == 1) throw ETavFout(QStringLiteral("stuk"));
    };
    TOrvXBuilder b2(0);
    b2.Start(regels, params);
    try {
        orv.VoegOndernemingsdelenToe(b2, 0);
        ADD_FAILURE() << "geen fout";
    } catch (const ETavFout& e) {
        EXPECT_EQ(e.Melding(), QStringLiteral("Jaarstukken Slagerij niet correct"));
    }
}

}  // namespace
