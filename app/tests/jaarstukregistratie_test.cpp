// The annual accounts as the program registers them: the filing's copy of
// the current enterprise, the print control's file name, the client number
// stamped on a save and the release of a removed enterprise's document; and
// the dates typed on the pages as every reader takes them.
#include "annualaccounts/investeringsregels.h"
#include "annualaccounts/jaarstukdata.h"
#include "annualaccounts/jaarstukdocumenten.h"
#include "annualaccounts/ondernemingsrecord.h"
#include "annualaccounts/tests/voorbeeldregels.h"
#include "annualaccounts/wbstream.h"
#include "app/jaarstukregistratie.h"
#include "app/opstart.h"
#include "calc/fiscal/jaarstuktotalen.h"
#include "calc/nextyear/biljetsoorten.h"
#include "calc/rekenvariabelen.h"
#include "calc/steps/aangifterubrieken.h"
#include "calc/steps/rekenvragen.h"
#include "database/documentclaims.h"
#include "database/documenten.h"
#include "database/modulestaat.h"
#include "database/tavdataset.h"
#include "database/tests/dbtestfixture.h"
#include "filing/aangiftecontrole.h"
#include "filing/rapportageinstellingen.h"
#include "foundation/constrinfo.h"
#include "foundation/errormessage.h"
#include "foundation/waarschuwingen.h"
#include "print/afdrukkeuze.h"
#include "print/afdrukonderdelen.h"
#include "print/jaarstukafdruk.h"
#include "printparts/investeringstabellen.h"
#include "printparts/jaarrekening.h"
#include "printparts/jaarstukvolledig.h"
#include "returndoc/investeringsregister.h"
#include "returndoc/kaartenbak.h"
#include "returndoc/ondernemingen.h"
#include "returndoc/orvdatabasediensten.h"
#include "returndoc/persoonrecords.h"
#include "screens/jaarstukpaginaform.h"
#include "shell/openaangifte.h"
#include "testsupport/testaangifte.h"
#include "xbrl/jaarstukbron.h"
#include "xbrl/specificatieregels.h"
#include "xbrl/tests/instantiefeiten.h"
#include "xbrl/xbrlicust.h"
#include "xbrl/xbrlorv.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

void SchoneJaarstukken()
{
    ResetJaarstukGegevens();
    ResetJaarstukdata();
    ResetOndernemingen();
    ResetInvesteringsregister();
    ResetKaartenbak();
    ResetJaarstukBron();
    WbStreamDiensten() = TWbStreamDiensten{};
    HerstelOnderdeelDiensten();
    HerstelOpenAangifte();
    FoutRoutineDiensten().toonMelding = [](const QString&, TMsgDlgType, TMsgDlgButtons, int) { return mr::OK; };
    RegistreerJaarstukken();
    MaakJaarstukKaarten();
    LeegJaarstukGegevens();
}

void RuimOp()
{
    HerstelFoutRoutineDiensten();
    HerstelOnderdeelDiensten();
    HerstelOpenAangifte();
    ResetJaarstukBron();
    ResetOndernemingen();
    ResetJaarstukdata();
    ResetJaarstukGegevens();
    WbStreamDiensten() = TWbStreamDiensten{};
}

// A card of an annual-accounts box of the current enterprise with one
// amount, as the box screen stores it.
void JaarstukKaart(const char* code, int kolom, int32_t bedrag)
{
    TKaartenbak& kaarten = JaarstukGegevens().Kaarten;
    const int slot = kaarten.VolgendeVrij();
    kaarten.Kaart(slot).ZetCode(QLatin1String(code));
    kaarten.Kaart(slot).ZetLetter(QStringLiteral("A"));
    kaarten.Kaart(slot).ZetBedrag(kolom, bedrag);
    kaarten.ZetStatus(slot, 1);
    kaarten.ZetVolgendeVrij(slot + 1);
}

// The declarant's filed instance, made without an error message.
QString AangeverInstantie()
{
    TXbrl_Orv orv;
    TXbrlMeldingen meldingen;
    EXPECT_TRUE(orv.MaakAangifte(0, &meldingen));
    for (const TXbrlMelding& m : meldingen) EXPECT_NE(m.Soort, 0) << m.Tekst.toStdString();
    return orv.XbrlTekst;
}

// What the recalculation and the build leave behind is forgotten.
void RuimAangifteOp()
{
    HerstelBiljetDiensten();
    ResetAangifteRubrieken();
    PersoonTekstTabellen().Wis();
    ResetSpecificatieRegels();
    ResetAdresGegevens();
    RuimOp();
}

TEST(Jaarstukregistratie, DeFilingVolgtDeHuidigeOnderneming)
{
    SchoneJaarstukken();
    TOndernemingen& lijst = Ondernemingen();
    lijst.NieuweOnderneming();
    TJaarstukData& d = Jaarstukdata();
    d.ZetVeld(2, QStringLiteral("01072021"));
    ib::TRecordBytes& perceel = d.Perceel(1);
    perceel.ZetTekst(perceel::Gemeente, 40, QStringLiteral("Ede"));
    perceel.ZetTekst(perceel::DatumVerkoop, 20, QStringLiteral("01092021"));
    perceel.ZetInt32(perceel::Boekwaarde, 100);
    perceel.ZetInt32(perceel::Verkoopprijs, 250);
    // What the company part reads: general fields, detail rows and real estate.
    d.ZetVeld(1, QStringLiteral("3"));
    d.ZetVeld(4, QStringLiteral("Bakkerij"));
    d.ZetVeld(14, QStringLiteral("4"));
    d.ZetVeld(34, QStringLiteral("30062021"));
    d.ZetVeld(35, QStringLiteral("j"));
    d.ZetNom(77, 66);
    d.ZetNom(50, 70);
    d.ZetNom(13, 500);
    d.ZetRestWaarde(13, 50);
    ib::TRecordBytes& pand = d.OnttrokkenPand(1);
    pand.ZetTekst(pand::Straat, 40, QStringLiteral("Markt"));
    pand.ZetTekst(pand::Land, 3, QStringLiteral("BEL"));
    pand.ZetTekst(pand::Huisnummer, 11, QStringLiteral("12"));
    pand.ZetInt32(pand::Boekwaarde, 400);
    // The VAT debt of last year and of the years before, as entered.
    d.Btw.ZetInt32(48, 300);
    d.Btw.ZetInt32(64, -50);

    // A new enterprise: the copy holds its cleared annual accounts.
    lijst.NieuweOnderneming();
    EXPECT_EQ(JaarstukBron().BoekjaarBegin, "01012021");
    EXPECT_FALSE(JaarstukBron().Grond[0].Gebruikt);

    // Back to the first one: its financial year and land row.
    ASSERT_TRUE(lijst.WisselOnderneming(0));
    EXPECT_EQ(JaarstukBron().BoekjaarBegin, "01072021");
    const TGrondRegel& g = JaarstukBron().Grond[0];
    EXPECT_TRUE(g.Gebruikt);
    EXPECT_EQ(g.Teksten[0], "Ede");
    EXPECT_EQ(g.Teksten[3], "01092021");
    EXPECT_EQ(g.Bedragen[0], 100);
    EXPECT_EQ(g.Bedragen[1], 250);
    EXPECT_FALSE(JaarstukBron().Grond[1].Gebruikt);
    const TBedrijfGegevens& b = JaarstukBron().Bedrijf;
    EXPECT_EQ(b.Naam, "Bakkerij");
    EXPECT_EQ(b.Situatie, "3");
    EXPECT_EQ(b.VormJaarstuk, "4");
    EXPECT_EQ(b.StakingsDatum, "30062021");
    EXPECT_EQ(b.StakingsAntwoorden[0], "j");
    EXPECT_EQ(b.StakingsBedragen[6], 66);
    EXPECT_EQ(b.StakingsBedragen[10], 66);  // the cessation profit, recomputed
    EXPECT_EQ(b.HandelsdebiteurenNominaal, 70);
    EXPECT_EQ(b.MachinesAanschaf, 500);
    EXPECT_EQ(b.MachinesRestwaarde, 50);
    EXPECT_TRUE(b.Onttrekkingen[0].Gebruikt);
    EXPECT_FALSE(b.Onttrekkingen[1].Gebruikt);
    EXPECT_EQ(b.Onttrekkingen[0].Land, "BEL");
    EXPECT_EQ(b.Onttrekkingen[0].Huisnummer, "12");
    EXPECT_EQ(b.Onttrekkingen[0].Boekwaarde, 400);
    // This year's part is what the recount leaves: no balances, so minus the earlier years.
    EXPECT_EQ(b.BtwVorigBoekjaar, 300);
    EXPECT_EQ(b.BtwBoekjaarDaarvoor, -50);
    EXPECT_EQ(b.BtwDitBoekjaar, -250);

    // The print control's annual-accounts file of the current enterprise.
    HuidigBestand() = QStringLiteral("/data/Jansen");
    HuidigeMap() = QStringLiteral("/data");
    lijst.HuidigeOnderneming().Link.ZetTekst(olr::Bestandsnaam, 40, QStringLiteral("*"));
    ASSERT_TRUE(OnderdeelDiensten().jaarstukBestandsnaam);
    EXPECT_EQ(OnderdeelDiensten().jaarstukBestandsnaam(), "/data/Jansen.a22w");

    // A save brings the link record up to date from the accounts.
    lijst.HuidigeOnderneming().Link.ZetTekst(olr::Naam, 40, QString());
    Jaarstukdata().ZetVeld(4, QStringLiteral("Bakkerij Jansen"));
    ASSERT_TRUE(TWbStream(lijst.HuidigeOnderneming()).Opslaan());
    EXPECT_EQ(lijst.HuidigeOnderneming().Link.Tekst(olr::Naam, 40), "Bakkerij Jansen");

    // Every annual-accounts part has its content, and the print dialog reaches
    // the annual-accounts print dialog while an enterprise has annual accounts.
    for (int deel = onderdeel::JaarstukkenBijAangifte; deel <= onderdeel::Jaarrapport; ++deel)
        EXPECT_TRUE(OnderdeelDiensten().inhoud[static_cast<std::size_t>(deel)]) << deel;
    EXPECT_TRUE(AfdrukDialoogDiensten().jaarstukken);
    ASSERT_TRUE(AfdrukDialoogDiensten().heeftJaarstukken);
    EXPECT_EQ(AfdrukDialoogDiensten().heeftJaarstukken(), lijst.HeeftJaarstukken());
    // The commercial report follows the report options and the dialog's choice.
    RapportageOpties().MetFor = 1;
    JaarstukAfdrukKeuze().Classiek = true;
    ASSERT_TRUE(JaarrekeningOptiesBron());
    EXPECT_TRUE(JaarrekeningOptiesBron()().MetFor);
    EXPECT_TRUE(JaarrekeningOptiesBron()().MetPercentage);
    RapportageOpties() = {};
    HerstelJaarstukAfdrukKeuze();

    // Without a client database no client number is stamped.
    ASSERT_TRUE(WbStreamDiensten().klantnummer);
    EXPECT_FALSE(WbStreamDiensten().klantnummer().has_value());
    RuimOp();
}

// A going concern owned by the declarant: the filing lists its energy
// investment and reads the deduction figures the save left in the link record.
TEST(Jaarstukregistratie, DeFilingLeestDeInvesteringsaftrek)
{
    SchoneJaarstukken();
    TOndernemingen& lijst = Ondernemingen();
    lijst.NieuweOnderneming();
    Jaarstukdata().ZetVeld(2, QStringLiteral("01072021"));
    // The filing lists the enterprise's energy investment and reads its
    // deduction figures from the link record.
    ib::TRecordBytes& investering = Jaarstukdata().Investering(1);
    investering.ZetTekst(ir::Omschrijving, 21, QStringLiteral("Zonnepanelen"));
    investering.ZetInt32(ir::Element(ir::Bedrag, 2), 5000);
    investering.ZetTekst(ir::DatumInGebruik, 8, QStringLiteral("01082021"));
    investering.ZetTekst(ir::Categorie, 3, QStringLiteral("4"));
    ib::TRecordBytes& tweede = Jaarstukdata().Investering(101);
    tweede.ZetTekst(ir::Omschrijving, 21, QStringLiteral("Tweede groep"));
    ASSERT_TRUE(JaarstukDiensten().opslaan(lijst.HuidigeOnderneming()));
    ASSERT_EQ(JaarstukBron().Investeringen[0].size(), 100u);
    ASSERT_EQ(JaarstukBron().Investeringen[1].size(), 100u);
    EXPECT_EQ(JaarstukBron().Investeringen[1][0].Omschrijving, "Tweede groep");
    const TJaarstukInvestering& v = JaarstukBron().Investeringen[0][0];
    EXPECT_EQ(v.Omschrijving, "Zonnepanelen");
    EXPECT_EQ(v.Regeling, 1);
    EXPECT_EQ(v.Aftrek1, 2275);
    EXPECT_EQ(v.Percentage1, 45.5L);
    ASSERT_TRUE(JaarstukBron().aftrekCijfers);
    EXPECT_EQ(JaarstukBron().aftrekCijfers(0, 0).Aftrek2, 2275);
    EXPECT_EQ(JaarstukBron().aftrekCijfers(0, 1).Aftrek2, 0);
    RuimOp();
}

// The VAT of a business return: the annual accounts of the declarant's
// enterprise hold VAT payable at the end of the year and the parts of last
// year and the years before; the saved accounts reach the filing, and the
// declarant's whole instance files the three parts.
TEST(Jaarstukregistratie, DeAangifteMetWinstDraagtDeBtwVanDeJaarstukken)
{
    SchoneJaarstukken();
    ibtest::TTestAangifte a;
    a.Aangever(QStringLiteral("01061975")).Herbereken();
    Item(RekenToestand().Berekeningsvariant[0], 0, 674) = rv::BiljetW;

    TOndernemingen& lijst = Ondernemingen();
    lijst.NieuweOnderneming();
    lijst.HuidigeOnderneming().ZetEigenaar(0);
    lijst.HuidigeOnderneming().KoppelStatus = ond::KoppelingGekoppeld;
    JaarstukKaart("1406.00", 4, 1000);  // VAT payable at the end of the year
    Jaarstukdata().Btw.ZetInt32(48, 300);
    Jaarstukdata().Btw.ZetInt32(64, -50);
    ASSERT_TRUE(JaarstukDiensten().opslaan(lijst.HuidigeOnderneming()));

    const xbrltest::TInstantie x(AangeverInstantie());
    ASSERT_TRUE(x.Geldig());
    const auto btw = [&x](const char* deel) {
        return x.Waarden(QStringLiteral("bd-i:ValueAddedTaxPayableOrReceivablePart") + QLatin1String(deel));
    };
    EXPECT_EQ(x.Waarden(QStringLiteral("bd-i:ValueAddedTaxPayablesFiscal")), QStringList{QStringLiteral("1000")});
    // This year's part is the balance less the parts of the earlier years.
    EXPECT_EQ(btw("ThisFinancialyear"), QStringList{QStringLiteral("750")});
    EXPECT_EQ(btw("PreviousFinancialyear"), QStringList{QStringLiteral("300")});
    EXPECT_EQ(btw("PrecedingPreviousFinancialyear"), QStringList{QStringLiteral("-50")});
    RuimAangifteOp();
}

// A sole proprietorship of the declarant, saved and then recalculated as the
// main window does before it files: the company part carries the capital
// and profit share the recalculation gave the declarant, the same amounts as
// the capital comparison, and cards typed after the save count as the
// screens show them.
TEST(Jaarstukregistratie, DeFilingDraagtDeOndernemingZoalsDeAangifteEnDeSchermen)
{
    SchoneJaarstukken();
    ibtest::TTestAangifte a;
    a.Aangever(QStringLiteral("01061975"));
    TOndernemingen& lijst = Ondernemingen();
    lijst.NieuweOnderneming();
    lijst.HuidigeOnderneming().ZetEigenaar(0);
    lijst.HuidigeOnderneming().KoppelStatus = ond::KoppelingGekoppeld;
    Jaarstukdata().ZetVeld(1, QStringLiteral("1"));
    JaarstukKaart("301.00", 4, 7000);   // goodwill at the end of the year
    JaarstukKaart("1101.00", 4, 7000);  // the enterprise's capital at the end of the year
    JaarstukKaart("1601.00", 4, 5000);  // turnover this year
    ASSERT_TRUE(JaarstukDiensten().opslaan(lijst.HuidigeOnderneming()));
    const auto herbereken = [&] {
        NeemAangiftegegevensOver(lijst.HuidigeOnderneming());
        a.Herbereken();
        Item(RekenToestand().Berekeningsvariant[0], 0, 674) = rv::BiljetW;
    };
    herbereken();
    ASSERT_EQ(Invoer(0, 6366), 7000);
    const int32_t winst = Invoer(0, 6374);
    ASSERT_NE(winst, 0);
    {
        const xbrltest::TInstantie x(AangeverInstantie());
        ASSERT_TRUE(x.Geldig());
        EXPECT_EQ(x.Waarden(QStringLiteral("bd-i:BusinessCapitalTotalEndFinancialYearForComparisonMethod")),
                  QStringList{QStringLiteral("7000")});
        EXPECT_EQ(x.Waarden(QStringLiteral("bd-i:BusinessCapitalTaxpayerPart")), QStringList{QStringLiteral("7000")});
        EXPECT_EQ(x.Waarden(QStringLiteral("bd-i:BusinessProfitTaxpayerPart")), QStringList{QString::number(winst)});
    }

    // Typed after the save.
    JaarstukKaart("301.00", 4, 2000);
    JaarstukKaart("1101.00", 4, 2000);
    herbereken();
    ASSERT_EQ(Invoer(0, 6366), 9000);
    const xbrltest::TInstantie x(AangeverInstantie());
    ASSERT_TRUE(x.Geldig());
    for (const char* feit : {"bd-i:EquityCapitalBusinessAssetsTotalFiscal", "bd-i:GoodwillFiscal",
                             "bd-i:BusinessCapitalTaxpayerPart"})
        EXPECT_EQ(x.Waarden(QLatin1String(feit)), QStringList{QStringLiteral("9000")}) << feit;
    RuimAangifteOp();
}

// The dates of the annual accounts from the page to every reader: the user
// types the financial year and the cessation date on the pages "010.00" and
// "050.00" as their captions ask ("dd-mm-jjjj"); the stored accounts, the
// investment deduction of an asset of an earlier year, the check before
// sending, the print of the accounts and of the investments, and the
// instance all take them as dates. A date an older file kept as typed is
// read on load where it can be; one that cannot be read is named, with its
// page and field, by the check and by the filing.
class JaarstukDatums : public ::testing::Test {
protected:
    void SetUp() override
    {
        VoerOpstartWerkUit();
        SchoneJaarstukken();
        FoutRoutineDiensten().toonMelding = [this](const QString& m, TMsgDlgType, TMsgDlgButtons, int) {
            meldingen << m;
            return mr::OK;
        };
        AangifteControleDiensten().huidigeDocumentNaam = [] { return QStringLiteral("Jansen"); };
        AangifteControleDiensten().mediumInVerzendSet = [](int) { return true; };
        a.Aangever(QStringLiteral("01061975"));
        TOndernemingen& lijst = Ondernemingen();
        lijst.NieuweOnderneming();
        lijst.HuidigeOnderneming().ZetEigenaar(0);
        lijst.HuidigeOnderneming().KoppelStatus = ond::KoppelingGekoppeld;
        Jaarstukdata().ZetVeld(4, QStringLiteral("Bakkerij"));
        JaarstukKaart("1101.00", 4, 7000);  // the capital at the end of the year
        JaarstukKaart("1601.00", 4, 5000);  // turnover
        // An asset of an earlier year, taken into use on 15-08-2021: a
        // deduction of 1,000 of which 300 was paid.
        ib::TRecordBytes& r = Jaarstukdata().Investering(301);
        r.ZetTekst(ir::Omschrijving, 21, QStringLiteral("Oven"));
        r.ZetTekst(ir::DatumInGebruik, 8, QStringLiteral("15082021"));
        r.ZetInt32(ir::Element(ir::TotaalBerekend, 2), 1000);
        r.ZetInt32(ir::Element(ir::Betaald, 2), 300);
    }
    void TearDown() override
    {
        AangifteControleDiensten() = {};
        RuimAangifteOp();
    }

    // The page of a code as the screen shows it.
    static std::unique_ptr<TJaarstukPagina> Pagina(const char* code)
    {
        for (const TPaginaDef& def : JaarstukPaginaDefs())
            if (QLatin1String(def.code) == QLatin1String(code)) {
                auto p = std::make_unique<TJaarstukPagina>(def, nullptr);
                p->Koppel();
                p->show();
                return p;
            }
        return nullptr;
    }
    // Types into the n-th field on the row of the caption as the user does.
    static void Typ(TJaarstukPagina& pagina, const QString& bijschrift, int n, const QString& tekst)
    {
        QList<QLineEdit*> velden;
        for (QGridLayout* raster : pagina.findChildren<QGridLayout*>())
            for (int i = 0; i < raster->count(); ++i) {
                auto* label = qobject_cast<QLabel*>(raster->itemAt(i)->widget());
                if (!label || label->text() != bijschrift) continue;
                int rij = 0, k = 0, rs = 0, ks = 0;
                raster->getItemPosition(i, &rij, &k, &rs, &ks);
                QWidget* cel = raster->itemAtPosition(rij, 1)->widget();
                velden = qobject_cast<QLineEdit*>(cel) ? QList<QLineEdit*>{qobject_cast<QLineEdit*>(cel)}
                                                       : cel->findChildren<QLineEdit*>();
            }
        QLineEdit* veld = velden.value(n);
        ASSERT_TRUE(veld) << bijschrift.toStdString();
        veld->setFocus();
        veld->selectAll();
        QTest::keyClicks(veld, tekst);
        QTest::keyClick(veld, Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    // Saves the accounts as the program does (the enterprise record and the
    // investment deduction follow), then recalculates as before sending.
    void SlaOpEnHerbereken()
    {
        TOnderneming& o = Ondernemingen().HuidigeOnderneming();
        ASSERT_TRUE(JaarstukDiensten().opslaan(o));
        NeemAangiftegegevensOver(o);
        a.Herbereken();
        Item(RekenToestand().Berekeningsvariant[0], 0, 674) = rv::BiljetW;
    }
    // The messages of the check before sending.
    static QStringList Controle()
    {
        TWarningList lijst;
        ControleerAangifte(lijst, 1, 0);
        QStringList uit;
        for (int i = 0; i < lijst.Count(); ++i) uit << lijst.Waarschuwing(i).Melding;
        return uit;
    }
    static QStringList Afdruk(void (*inhoud)())
    {
        QStringList regels = AfgedruktAlsVoorbeeld(inhoud);
        for (QString& r : regels) r = r.simplified();
        return regels;
    }
    static void Investeringen()
    {
        OnderdeelStaat().AfdrukPersoon = 0;
        SchrijfInvesteringen();
    }
    // The declarant's instance and the filing's messages.
    static QString Instantie(QStringList& berichten)
    {
        TXbrl_Orv orv;
        TXbrlMeldingen lijst;
        orv.MaakAangifte(0, &lijst);
        for (const TXbrlMelding& m : lijst)
            if (m.Soort == 0) berichten << m.Tekst;
        return orv.XbrlTekst;
    }

    ibtest::TTestAangifte a;
    QStringList meldingen;
};

TEST_F(JaarstukDatums, GetyptAlsDeKopVraagtTotInElkeLezer)
{
    {
        auto bedrijf = Pagina("010.00");
        Typ(*bedrijf, QStringLiteral("Boekjaar"), 0, QStringLiteral("01-07-2020"));
        Typ(*bedrijf, QStringLiteral("Boekjaar"), 1, QStringLiteral("30-06-2021"));
        auto staking = Pagina("050.00");
        Typ(*staking, QStringLiteral("Datum staking of doorschuiven in dit boekjaar (dd-mm-jjjj)"), 0,
            QStringLiteral("30-06-2021"));
    }
    EXPECT_TRUE(meldingen.isEmpty()) << meldingen.join(u'|').toStdString();
    EXPECT_EQ(Jaarstukdata().Veld(2), QStringLiteral("01072020"));
    EXPECT_EQ(Jaarstukdata().Veld(3), QStringLiteral("30062021"));
    EXPECT_EQ(Jaarstukdata().Veld(34), QStringLiteral("30062021"));
    SlaOpEnHerbereken();

    // Taken into use after the financial year: only what was paid is
    // deducted, the rest next year.
    const ib::TRecordBytes& oven = Jaarstukdata().Investering(301);
    EXPECT_EQ(oven.Int32(ir::Element(ir::TotaalToegekend, 2)), 300);
    EXPECT_EQ(oven.Int32(ir::Element(ir::NietToegekend, 2)), 700);

    for (const QString& m : Controle()) {
        EXPECT_FALSE(m.contains(QLatin1String("Boekjaar moet eindigen"))) << m.toStdString();
        EXPECT_FALSE(m.contains(QLatin1String("geen geldige datum"))) << m.toStdString();
    }

    const QString jaarstuk = Afdruk(&DrukJaarstukVolledig).join(u'\n');
    EXPECT_TRUE(jaarstuk.contains(QLatin1String("Begin boekjaar onderneming 01-07-2020"))) << jaarstuk.toStdString();
    EXPECT_TRUE(jaarstuk.contains(QLatin1String("Einde boekjaar onderneming 30-06-2021"))) << jaarstuk.toStdString();
    EXPECT_TRUE(jaarstuk.contains(QLatin1String("gestaakt, de datum 30-06-2021"))) << jaarstuk.toStdString();
    // The asset's row prints what was paid, the deduction still open, what
    // is deducted this year and what is left for next year.
    QString rij;
    for (const QString& r : Afdruk(&Investeringen))
        if (r.contains(QLatin1String("Oven"))) rij = r;
    EXPECT_EQ(rij, QStringLiteral("1 Oven 300 1.000 300 700"));

    QStringList berichten;
    const xbrltest::TInstantie x(Instantie(berichten));
    ASSERT_TRUE(x.Geldig());
    EXPECT_TRUE(berichten.isEmpty()) << berichten.join(u'|').toStdString();
    EXPECT_EQ(x.Waarde(QStringLiteral("bd-i:DiscontinuationOrContinuationBusinessDate")).toStdString(), "2021-06-30");
    EXPECT_TRUE(x.Waarden(QStringLiteral("xbrli:startDate")).contains(QLatin1String("2020-07-01")));
    EXPECT_TRUE(x.Waarden(QStringLiteral("xbrli:endDate")).contains(QLatin1String("2021-06-30")));
}

// A file of an older version: the year's first day as typed ("1-7-2020"),
// its last day, the cessation date and a parcel's date of sale as no date.
// The first is read on load; the others are named, with their page and
// field, by the check and by the filing, which sends none of them.
TEST_F(JaarstukDatums, OuderBestandMetDatumsAlsGetypt)
{
    TJaarstukData& d = Jaarstukdata();
    d.ZetVeld(2, QStringLiteral("1-7-2020"));
    d.ZetVeld(3, QStringLiteral("32062021"));
    d.ZetVeld(34, QStringLiteral("30-02-2021"));
    ib::TRecordBytes& perceel = d.Perceel(1);
    perceel.ZetTekst(perceel::Gemeente, 40, QStringLiteral("Ede"));
    perceel.ZetTekst(perceel::SectieEnNummer, 40, QStringLiteral("A 123"));
    perceel.ZetTekst(perceel::KadastraleMaat, 40, QStringLiteral("1 ha"));
    perceel.ZetTekst(perceel::DatumVerkoop, 20, QStringLiteral("31-02-2021"));
    perceel.ZetInt32(perceel::Verkoopprijs, 250);
    TOnderneming& o = Ondernemingen().HuidigeOnderneming();
    ASSERT_TRUE(TWbStream(o).Opslaan());
    ASSERT_TRUE(TWbStream(o).Inlezen());
    EXPECT_EQ(d.Veld(2), QStringLiteral("01072020"));
    EXPECT_EQ(d.Veld(3), QStringLiteral("32062021"));
    SlaOpEnHerbereken();

    const QString controle = Controle().join(u'\n');
    EXPECT_TRUE(controle.contains(QLatin1String("de einddatum van het boekjaar (010.00, Boekjaar) geen geldige datum")))
        << controle.toStdString();
    EXPECT_TRUE(controle.contains(QLatin1String("de datum staking of doorschuiven (050.00, Datum staking of doorschuiven) "
                                                "geen geldige datum")))
        << controle.toStdString();
    EXPECT_TRUE(controle.contains(QLatin1String("de datum van een perceel (102.00, Datum vervreemding gronden) geen "
                                                "geldige datum")))
        << controle.toStdString();
    EXPECT_FALSE(controle.contains(QLatin1String("de begindatum van het boekjaar"))) << controle.toStdString();

    // The print shows the cessation date as it was kept.
    const QString jaarstuk = Afdruk(&DrukJaarstukVolledig).join(u'\n');
    EXPECT_TRUE(jaarstuk.contains(QLatin1String("gestaakt, de datum 30-02-2021"))) << jaarstuk.toStdString();

    QStringList berichten;
    const xbrltest::TInstantie x(Instantie(berichten));
    berichten.sort();
    EXPECT_EQ(berichten.join(u'\n').toStdString(),
              "Jaarstukken 050.00, Datum staking of doorschuiven bevat ongeldige datum 30-02-2021\n"
              "Jaarstukken 102.00, Datum vervreemding gronden bevat ongeldige datum 31-02-2021\n"
              "Jaarstukken Bakkerij, 010.00 Boekjaar: de einddatum is geen geldige datum: 32-06-2021");
    EXPECT_EQ(x.Aantal(QStringLiteral("bd-i:DiscontinuationOrContinuationBusinessDate")), 0);
    EXPECT_EQ(x.Aantal(QStringLiteral("bd-i:LandDisposalDate")), 0);
}

class JaarstukDatabaseTest : public ibtest::VolledigeDbTest {
protected:
    void SetUp() override
    {
        VolledigeDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Dm().ConStrInfo().Authenticatie = IsPostgres() ? dbauth::Geen : dbauth::Bestand;
        SchoneJaarstukken();
        MaakPersoonRecords();
    }
    void TearDown() override
    {
        VrijPersoonRecords();
        RuimOp();
        VolledigeDbTest::TearDown();
    }
};

TEST_P(JaarstukDatabaseTest, KlantnummerEnVrijgevenVanHetDocument)
{
    ZetPersoonVeld(pr::Aangever, 10055, QStringLiteral("K-17 "));
    TTavDocumentRec rec;
    rec.Bestandsnaam = QStringLiteral("bakker.a22w");
    rec.SoortDocument = QStringLiteral("Bswkvk9661-JS");
    BergDocumentUitStream(Dm(), QByteArray("x"), rec);
    VoerUit(QStringLiteral("INSERT INTO TavGebruikers (Gebruikersnaam, Flag) VALUES ('piet', 1)"));
    TTavDataSet gebruiker(cursorsoort::Vooruit, QStringLiteral("SELECT ID FROM TavGebruikers WHERE Gebruikersnaam = 'piet'"));
    ASSERT_FALSE(gebruiker.Eof());
    qint64 houder = 0;
    ASSERT_TRUE(LockDocument(Dm(), rec.ID, gebruiker.Waarde(QStringLiteral("ID")).toLongLong(), houder));

    TOndernemingen& lijst = Ondernemingen();
    lijst.NieuweOnderneming();
    lijst.HuidigeOnderneming().JaarstukDocumentID = static_cast<int32_t>(rec.ID);
    TWbStream stream(lijst.HuidigeOnderneming());
    ASSERT_TRUE(stream.Opslaan());
    EXPECT_EQ(Jaarstukdata().Veld(12), "K-17");
    EXPECT_EQ(Jaarstukdata().Post(21050, 1), rec.ID);

    // Removing the enterprise releases its document's claim.
    lijst.VerwijderOnderneming(0);
    QSqlQuery q(Dm().Verbinding());
    q.prepare(QStringLiteral("SELECT LockGebruikerID FROM TavDocumenten WHERE ID = ?"));
    q.addBindValue(rec.ID);
    ASSERT_TRUE(q.exec() && q.next());
    EXPECT_TRUE(q.value(0).isNull());
}

// Where the program keeps annual accounts follows the install: a document
// of the client database with one, a file beside the return without; each
// is read back by the registered open.
TEST_P(JaarstukDatabaseTest, OpslagVolgtDeInstallatie)
{
    VoerUit(QStringLiteral("INSERT INTO TavGebruikers (Gebruikersnaam, Flag) VALUES ('piet', 1)"));
    TTavDataSet gebruiker(cursorsoort::Vooruit, QStringLiteral("SELECT ID FROM TavGebruikers WHERE Gebruikersnaam = 'piet'"));
    ASSERT_FALSE(gebruiker.Eof());
    const qint64 piet = gebruiker.Waarde(QStringLiteral("ID")).toLongLong();
    ModuleStaat(Dm()).HuidigeGebruiker.ID = piet;
    QTemporaryDir map;
    HuidigBestand() = map.filePath(QStringLiteral("Jansen"));
    HuidigeMap() = map.path();
    for (int modus : {1, 0}) {
        SCOPED_TRACE(modus);
        TOrvDatabaseDiensten db;
        db.opslagModus = [modus] { return modus; };
        RegistreerOrvDatabaseDiensten(db);
        TOnderneming o;
        LeegOndernemingsrecord(o.Link);
        o.Link.ZetInt32(olr::Volgnummer, 1);
        o.KoppelStatus = ond::KoppelingGekoppeld;
        o.JaarstukStream = modus == 1 ? "in de database" : "in een bestand";
        ASSERT_TRUE(VraagJaarstukActie(o));
        EXPECT_EQ(o.JaarstukDocumentID != 0, modus == 1);
        EXPECT_EQ(QFile::exists(map.filePath(QStringLiteral("Jansen.a22w"))), modus == 0);

        TOnderneming terug;
        terug.Link = o.Link;
        OpenJaarstuk(terug);
        EXPECT_EQ(terug.KoppelStatus, ond::KoppelingGekoppeld);
        EXPECT_EQ(terug.JaarstukStream, o.JaarstukStream);
        if (modus == 1) {
            TTavDocumentRec rec;
            ASSERT_TRUE(GetDocument(Dm(), terug.JaarstukDocumentID, rec, false));
            EXPECT_EQ(rec.LockGebruikerID, piet);
        }
    }
    ResetOrvDatabaseDiensten();
}

IB_DB_TESTS(JaarstukDatabaseTest);

}  // namespace
