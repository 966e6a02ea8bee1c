// The assessments screen as a user reaches it: by number from the main form,
// its pages and contents records, the copy buttons of the allocation, the
// hours-per-week label, the hidden rent details and the allowance results
// that follow the partner answer.

#include "calc/aangiftegegevens.h"
#include "calc/fiscal/fiscaleparameters.h"
#include "calc/kaartenladen.h"
#include "calc/steps/berekeningsvarianten.h"
#include "calc/steps/variantantwoorden.h"
#include "calc/steps/winstpersoon.h"
#include "calc/partnerverdeling.h"
#include "calc/rekenstappen.h"
#include "calc/rekenstart.h"
#include "calc/rekenvariabelen.h"
#include "calc/toeslagen.h"
#include "controls/kolomgridform.h"
#include "controls/labelsform.h"
#include "controls/radiogroepform.h"
#include "controls/tavheaderform.h"
#include "returndoc/doostabel.h"
#include "returndoc/kaartenbak.h"
#include "returndoc/persoonrecords.h"
#include "screens/aanslagform.h"
#include "screens/aanslaglogica.h"
#include "screens/tests/schermtestform.h"

#include <QGridLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>

#include <gtest/gtest.h>

namespace {

class AanslagSchermTest : public DoosSchermBasis {
protected:
    TsubfrmAanslagen* Open(int pagina)
    {
        if (!hoofd) Bouw([] { RegistreerAanslagScherm(); });
        GaNaarNummer(20000 + pagina);
        QCoreApplication::processEvents();
        return static_cast<TsubfrmAanslagen*>(hoofd->GeefSubForm(QStringLiteral("Aanslagen")));
    }
    static void ZetAntwoord(int n, const char* t)
    {
        PersoonGegevens().AlgemeneAntwoorden[pr::EersteAlgemeenAntwoord + n].Zet(QString::fromLatin1(t));
    }
    // Types into a data cell of a grid as the user does, and confirms it.
    static void Typ(TsubfrmAanslagen* s, const char* naam, int kolom, int rij, const QString& tekst)
    {
        auto* grid = s->findChild<TKolomGrid*>(QString::fromLatin1(naam));
        ASSERT_NE(grid, nullptr) << naam;
        TypInGridCel(grid, kolom, rij, tekst);
    }
    static TKolomGrid* Grid(TsubfrmAanslagen* s, const char* naam)
    {
        return s->findChild<TKolomGrid*>(QString::fromLatin1(naam));
    }
    static void Ververs(TsubfrmAanslagen* s)
    {
        s->VerversVerzoek();
        QCoreApplication::processEvents();
    }
    // The row of the page's grid in which the widget stands; -1 when it is
    // not in the grid.
    static int Rij(QWidget* w)
    {
        auto* raster = w && w->parentWidget() ? qobject_cast<QGridLayout*>(w->parentWidget()->layout()) : nullptr;
        int r = -1, k = 0, rs = 0, ks = 0;
        if (raster && raster->indexOf(w) >= 0) raster->getItemPosition(raster->indexOf(w), &r, &k, &rs, &ks);
        return r;
    }
    // A declarant and a partner, married all year.
    static void Echtpaar()
    {
        ZetPersoonVeld(0, 10027, QStringLiteral("15061970"));
        ZetPersoonVeld(1, 10027, QStringLiteral("20081972"));
        ZetAntwoord(35, "1");
    }
    // A wage card of the person, as the box screen stores it.
    static void Loonkaart(int persoon, int32_t loon) { Kaart(persoon, "0110.00", {{3, loon}}); }
    // A card of the box for the person with amounts by column, as the box
    // screen stores it.
    static void Kaart(int persoon, const char* code, std::initializer_list<std::pair<int, int32_t>> bedragen)
    {
        TKaart kaart;
        LeegKaart(kaart);
        kaart.ZetCode(QString::fromLatin1(code));
        kaart.ZetLetter(persoon == 0 ? QStringLiteral("A") : QStringLiteral("E"));
        kaart.ZetOmschrijving(QStringLiteral("Omschrijving"));
        for (const auto& [kolom, bedrag] : bedragen) kaart.ZetBedrag(kolom, bedrag);
        TKaartenbak& bak = Kaartenbak();
        const int slot = bak.VolgendeVrij();
        bak.Kaart(slot) = kaart;
        bak.ZetStatus(slot, 1);
        bak.ZetVolgendeVrij(slot + 1);
    }
};

TEST_F(AanslagSchermTest, BereikbaarMetPaginasEnInhoud)
{
    TsubfrmAanslagen* s = Open(0);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(hoofd->Waar(), QStringLiteral("Aanslagen/Verdeling"));
    EXPECT_EQ(s->nbAanslag->count(), 21);
    // The screen's record and one per page 0-19 (page 20 has none).
    EXPECT_EQ(s->TocRecords().Count(), 21);
    Open(13);
    EXPECT_EQ(hoofd->Waar(), QStringLiteral("Aanslagen/Kindgebonden budget"));
    EXPECT_EQ(s->AlmanakTrefwoord(), QStringLiteral("Kinderopvangtoeslag"));
    // Every page binds and refreshes, for the declarant and for the partner.
    for (int persoon = 0; persoon <= 1; ++persoon) {
        hoofd->ZetHuidigePersoon(persoon);
        for (int pagina = 0; pagina < 21; ++pagina) {
            Open(pagina);
            EXPECT_EQ(s->HuidigePagina(), pagina) << persoon;
        }
    }
    // Every link label stands on its page with its caption and link text.
    for (const TAanslagLink& l : AanslagLinks()) {
        bool gevonden = false;
        for (auto* label : s->nbAanslag->widget(l.Pagina)->findChildren<TNewLabel*>())
            gevonden = gevonden || (label->text() == QString::fromUtf8(l.Caption) && label->Hyperlink() == QString::fromUtf8(l.Link));
        EXPECT_TRUE(gevonden) << l.Pagina << " " << l.Caption;
    }
    // The Zvw line carries the jump number of its page once the page was made.
    int zvw = 0;
    for (auto* label : s->findChildren<TNewLabel*>())
        if (label->text() == QStringLiteral("Te betalen/terug te ontvangen (\u2013) premie Zvw")) {
            ++zvw;
            EXPECT_EQ(label->property("tag").toInt(), 20008);
        }
    EXPECT_GT(zvw, 0);
    // The designed heading of the world column stays.
    Open(19);
    auto* grid = s->findChild<TKolomGrid*>(QStringLiteral("KgWereldInkomen5"));
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->Kolom(3).KopRegel, QStringLiteral("Wereld"));
    // The allowance grids head their columns with the years.
    auto* toeslagen = s->findChild<TKolomGrid*>(QStringLiteral("KgToeslagen"));
    auto* indicatie = s->findChild<TKolomGrid*>(QStringLiteral("KgIndicatie"));
    ASSERT_TRUE(toeslagen && indicatie);
    EXPECT_EQ(toeslagen->Kolom(0).KopRegel, QStringLiteral("Toeslagen 2021"));
    EXPECT_EQ(indicatie->Kolom(0).KopRegel, QStringLiteral("Toeslagen 2022"));
}

// The red partnership line of the income, tax and assessment pages shows
// only while it has a text: without a partner there is no bare red bar.
TEST_F(AanslagSchermTest, PartnerschapsregelAlleenMetTekst)
{
    TsubfrmAanslagen* s = Open(0);
    ASSERT_NE(s, nullptr);
    for (int pagina : {aanslag::Inkomen, aanslag::Belasting, aanslag::Aanslag}) {
        Open(pagina);
        QWidget* p = s->nbAanslag->widget(pagina);
        auto* regel = p->findChild<TNewLabel*>(QStringLiteral("LPartnerschap"));
        ASSERT_NE(regel, nullptr) << pagina;
        EXPECT_TRUE(regel->text().isEmpty()) << pagina;
        EXPECT_FALSE(regel->isVisibleTo(p)) << pagina;
    }
}

// A single person's pages offer no partner's Ja/Nee answers beside his own;
// with a partner both persons' groups show.
TEST_F(AanslagSchermTest, PartnerkeuzesAlleenMetPartner)
{
    TsubfrmAanslagen* s = Open(0);
    ASSERT_NE(s, nullptr);
    const struct {
        int pagina;
        const char* aangever;
        const char* partner;
    } groepen[] = {{aanslag::Kortingen, "rgalleenoudzijnaang", "rgalleenoudzijnecht"},
                   {aanslag::Kortingen, "rgjonggehandicaptenaang", "rgjonggehandicaptenecht"},
                   {aanslag::Kortingen, "ErgAfdrukDetails", "ErgAfdrukDetailsE"},
                   {aanslag::Aanslag, "ergArt64_OverruleA", "ergArt64_OverruleE"}};
    for (int status : {0, 2}) {
        if (status == 2) {
            // Married all year.
            ZetPersoonVeld(0, 10027, QStringLiteral("15061970"));
            ZetPersoonVeld(1, 10027, QStringLiteral("20081972"));
            ZetAlgemeenAntwoord(variantantw::kErggehuwd, QStringLiteral("1"));
            BepaalBerekeningsvarianten();
        }
        for (const auto& g : groepen) {
            Open(g.pagina);
            Ververs(s);
            QWidget* p = s->nbAanslag->widget(g.pagina);
            auto* aangever = p->findChild<TTavRadioGroup*>(QLatin1String(g.aangever));
            auto* partner = p->findChild<TTavRadioGroup*>(QLatin1String(g.partner));
            ASSERT_TRUE(aangever && partner) << g.partner;
            EXPECT_TRUE(aangever->isVisibleTo(p)) << g.aangever << " status " << status;
            ASSERT_EQ(PartnerStatus(), status);
            EXPECT_EQ(partner->isVisibleTo(p), status != 0) << g.partner << " status " << status;
        }
    }
}

// "Handtekening partner nodig?" reads the calculation's signature flag of
// each person.
TEST_F(AanslagSchermTest, HandtekeningPartnerVolgtDeVlag)
{
    TsubfrmAanslagen* s = Open(0);
    ASSERT_NE(s, nullptr);
    QWidget* p = s->nbAanslag->widget(aanslag::Verdeling);
    auto* aangever = p->findChild<TNewLabel*>(QStringLiteral("LHAndA"));
    auto* partner = p->findChild<TNewLabel*>(QStringLiteral("LHAndE"));
    ASSERT_NE(aangever, nullptr);
    ASSERT_NE(partner, nullptr);
    for (const int vlag : {0, 1}) {
        RekenToestand().HandtekeningPartner[0] = vlag;
        RekenToestand().HandtekeningPartner[1] = 1 - vlag;
        s->NaVerversen();
        EXPECT_EQ(aangever->text(), vlag == 0 ? QStringLiteral("Nee") : QStringLiteral(" Ja"));
        EXPECT_EQ(partner->text(), vlag == 0 ? QStringLiteral(" Ja") : QStringLiteral("Nee"));
    }
    RekenToestand().HandtekeningPartner[0] = RekenToestand().HandtekeningPartner[1] = 0;
}

// The redemption scheme is one row: its caption, both persons' amounts and
// the choice whether it applies.
TEST_F(AanslagSchermTest, VerzilveringsregelingOpEenRegel)
{
    TsubfrmAanslagen* s = Open(aanslag::Aanslag);
    ASSERT_NE(s, nullptr);
    QWidget* keuze = s->findChild<QWidget*>(QStringLiteral("Ergverz"));
    ASSERT_NE(keuze, nullptr);
    QWidget* p = keuze->parentWidget();
    int bijschriften = 0;
    for (auto* label : p->findChildren<TNewLabel*>())
        if (label->text() == QLatin1String("Verzilveringsregeling")) ++bijschriften;
    EXPECT_EQ(bijschriften, 1);
    const int bedrag = Rij(p->findChild<QWidget*>(QStringLiteral("Clverzilveraang")));
    ASSERT_GE(bedrag, 0);
    EXPECT_EQ(Rij(p->findChild<QWidget*>(QStringLiteral("Clverzilverecht"))), bedrag);
    EXPECT_EQ(Rij(keuze), bedrag);
}

// The cash-out for the credits the medical-costs deduction costs, as the
// assessment page shows it beside what is to pay, for a single person:
//   born 1950, shares 260,000, costs 1,500: the credits meet the levy with
//     the deduction too, so nothing is cashed out and 543 is to pay;
//   born 1970, wage 12,000, shares 440,000, costs 9,000: 1,908 of the credits
//     go unused and are cashed out, 2,478 is left to pay;
//   born 1970, wage 12,000, costs 9,000: 2,659 unused, 2,659 to get back.
// The same amounts as the assessment print and the letter give.
struct TVerzilveringGeval {
    const char* naam;
    const char* geboren;
    int32_t loon, aandelen, zorgkosten;
    const char *verzilvering, *teBetalen;
};

// With the fiscal tables loaded, for the yield of box 3; cleared again after
// the test.
class AanslagMetTabellenTest : public AanslagSchermTest {
protected:
    void SetUp() override
    {
        AanslagSchermTest::SetUp();
        VulFiscaleFactoren();
    }
    void TearDown() override
    {
        WisFiscaleParameters();
        AanslagSchermTest::TearDown();
    }
};

class AanslagVerzilveringTest : public AanslagMetTabellenTest, public ::testing::WithParamInterface<TVerzilveringGeval> {};

TEST_P(AanslagVerzilveringTest, VerzilveringEnTeBetalenOpDeAanslagpagina)
{
    const TVerzilveringGeval& g = GetParam();
    TsubfrmAanslagen* s = Open(0);
    ASSERT_NE(s, nullptr);
    ZetPersoonVeld(0, 10027, QString::fromLatin1(g.geboren));
    if (g.loon != 0) Loonkaart(0, g.loon);
    if (g.aandelen != 0) Kaart(0, "3024.00", {{2, g.aandelen}, {3, g.aandelen}});
    Kaart(0, "1430.50", {{3, g.zorgkosten}});
    LaadKaartenEnHerbereken();
    Open(aanslag::Aanslag);
    Ververs(s);

    QWidget* p = s->nbAanslag->widget(aanslag::Aanslag);
    auto* verzilvering = p->findChild<TCalcLabel*>(QStringLiteral("Clverzilveraang"));
    ASSERT_NE(verzilvering, nullptr);
    EXPECT_EQ(verzilvering->text().trimmed(), QString::fromLatin1(g.verzilvering));
    // The declarant's amount on the row of "Te betalen/terug te ontvangen (–) belasting".
    TCalcLabel* teBetalen = nullptr;
    for (auto* label : p->findChildren<TNewLabel*>()) {
        if (!label->text().startsWith(QStringLiteral("Te betalen/terug te ontvangen (–) belasting"))) continue;
        for (auto* bedrag : p->findChildren<TCalcLabel*>())
            if (Rij(bedrag) == Rij(label) && bedrag->x() < verzilvering->x() + verzilvering->width() &&
                bedrag->x() + bedrag->width() > verzilvering->x())
                teBetalen = bedrag;
    }
    ASSERT_NE(teBetalen, nullptr);
    EXPECT_EQ(teBetalen->text().trimmed(), QString::fromLatin1(g.teBetalen));
}

INSTANTIATE_TEST_SUITE_P(DrieGevallen, AanslagVerzilveringTest,
                         ::testing::Values(TVerzilveringGeval{"NietsVerloren", "01061950", 0, 260000, 1500, "0", "543"},
                                           TVerzilveringGeval{"LoonEnBox3", "01061970", 12000, 440000, 9000, "1.908", "2.478"},
                                           TVerzilveringGeval{"AlleenLoon", "01061970", 12000, 0, 9000, "2.659", "-2.659"}),
                         [](const ::testing::TestParamInfo<TVerzilveringGeval>& i) { return std::string(i.param.naam); });

// The box-3 page shows the savings-variant percentage the calculation
// applied, as the return form and the report print it: bank accounts of
// 90,000 and shares of 60,000 give 9 + 3,414 = 3,423 on 150,000, 2,28%.
TEST_F(AanslagMetTabellenTest, ToegepastRendementspercentageOpDeBox3Pagina)
{
    TsubfrmAanslagen* s = Open(0);
    ASSERT_NE(s, nullptr);
    ZetPersoonVeld(0, 10027, QStringLiteral("01061970"));
    Kaart(0, "3010.00", {{2, 90000}, {3, 90000}});
    Kaart(0, "3024.00", {{2, 60000}, {3, 60000}});
    LaadKaartenEnHerbereken();
    Open(aanslag::Sparen);
    Ververs(s);
    auto* procent = s->nbAanslag->widget(aanslag::Sparen)->findChild<TNewLabel*>(QStringLiteral("Percentage0"));
    ASSERT_NE(procent, nullptr);
    EXPECT_EQ(procent->text(), QStringLiteral("2,28%"));
}

// Beside "Belasting naar normaal tarief" the tax page shows each person's
// marginal rate as the calculation found it from the wages entered: 80,000
// reaches the third bracket (49,50%), 20,000 stays in the first (9,45%).
TEST_F(AanslagSchermTest, TariefNaastDeBelastingNaarNormaalTarief)
{
    TsubfrmAanslagen* s = Open(0);
    ASSERT_NE(s, nullptr);
    Echtpaar();
    Loonkaart(0, 80000);
    Loonkaart(1, 20000);
    LaadKaartenEnHerbereken();
    Open(aanslag::Belasting);
    Ververs(s);

    QWidget* p = s->nbAanslag->widget(aanslag::Belasting);
    TNewLabel* bijschrift = nullptr;
    for (auto* label : p->findChildren<TNewLabel*>())
        if (label->text() == QLatin1String("Belasting naar normaal tarief")) bijschrift = label;
    auto* aangever = p->findChild<TNewLabel*>(QStringLiteral("LTariefA"));
    auto* partner = p->findChild<TNewLabel*>(QStringLiteral("LTariefE"));
    ASSERT_TRUE(bijschrift && aangever && partner);
    EXPECT_EQ(aangever->text().trimmed(), QStringLiteral("49,50%"));
    EXPECT_EQ(partner->text().trimmed(), QStringLiteral("9,45%"));
    EXPECT_TRUE(aangever->isVisibleTo(p));
    EXPECT_TRUE(partner->isVisibleTo(p));
    EXPECT_EQ(Rij(aangever), Rij(bijschrift));
    EXPECT_EQ(Rij(partner), Rij(bijschrift));
}

// With a partner the pages that show the declarant/partner tabs start
// their content below the tabs.
TEST_F(AanslagSchermTest, PersoonTabsLatenDeInhoudVrij)
{
    TsubfrmAanslagen* s = Open(0);
    ASSERT_NE(s, nullptr);
    Echtpaar();
    BepaalBerekeningsvarianten();
    for (int pagina : {aanslag::NaDitJaar, aanslag::Wereld1}) {
        Open(pagina);
        QWidget* balk = s->PersoonBalk();
        ASSERT_TRUE(balk->isVisibleTo(s)) << pagina;
        const QRect vak(balk->mapTo(s, QPoint(0, 0)), balk->size());
        auto* schuif = s->nbAanslag->widget(pagina)->findChild<QScrollArea*>();
        ASSERT_NE(schuif, nullptr) << pagina;
        QWidget* inhoud = schuif->widget();
        int gezien = 0;
        for (QWidget* w : inhoud->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (!w->isVisibleTo(inhoud)) continue;
            ++gezien;
            EXPECT_FALSE(QRect(w->mapTo(s, QPoint(0, 0)), w->size()).intersects(vak))
                << pagina << " " << w->objectName().toStdString() << " " << w->metaObject()->className();
        }
        EXPECT_GT(gezien, 0) << pagina;
    }
}

TEST_F(AanslagSchermTest, KopieEnHerstelVanDeVerdeling)
{
    TsubfrmAanslagen* s = Open(0);
    s->VerversVerzoek();
    EXPECT_TRUE(s->sbTerugzetten->isHidden());
    Invoer(0, 6342) = 100;
    s->sbBewaren->click();
    QCoreApplication::processEvents();
    EXPECT_FALSE(s->sbTerugzetten->isHidden());
    EXPECT_TRUE(meldingen.isEmpty());
    Invoer(0, 6342) = 200;
    antwoord = mr::No;
    s->sbBewaren->click();
    ASSERT_EQ(meldingen.size(), 1);
    EXPECT_TRUE(meldingen.at(0).startsWith(QStringLiteral("Wilt u de eerder gekopieerde verdeling")));
    s->sbTerugzetten->click();
    EXPECT_EQ(Invoer(0, 6342), 100);
}

// A couple married for part of the year: the choice for the year
// partnership on page 0 turns the partner column from the partner's own
// items (read-only) into the allocation inputs (editable).
TEST_F(AanslagSchermTest, KeuzeJaarpartnerschapOpentDeVerdeling)
{
    TsubfrmAanslagen* s = Open(0);
    ZetPersoonVeld(0, 10027, QStringLiteral("15061970"));
    ZetPersoonVeld(1, 10027, QStringLiteral("20031972"));
    ZetAntwoord(35, "2");  // married for part of the year
    ZetAntwoord(36, "b");
    Invoer(0, 6343) = 77;  // the partner's share of the alimony
    s->StartLaden();
    QCoreApplication::processEvents();
    ASSERT_EQ(RekenToestand().FiscalePartnerStatus, 1);
    EXPECT_TRUE(s->ergFiscPartners->isEnabled());
    EXPECT_TRUE(s->kgVerdPGA->IsAlleenLezenKolom(4));
    EXPECT_EQ(s->kgVerdPGA->GeefWaarde(4, 0).Int, 0);

    s->ergFiscPartners->KlikOpKnop(1);  // "Ja"
    QCoreApplication::processEvents();
    EXPECT_EQ(PersoonGegevens().AlgemeneAntwoorden[pr::EersteAlgemeenAntwoord + 34].Tekst(), QStringLiteral("j"));
    EXPECT_FALSE(s->kgVerdPGA->IsAlleenLezenKolom(4));
    EXPECT_EQ(s->kgVerdPGA->GeefWaarde(4, 0).Int, 77);
    EXPECT_TRUE(s->btnSysVerd->isEnabled());
}

TEST_F(AanslagSchermTest, ToeslagPaginas)
{
    TsubfrmAanslagen* s = Open(0);  // the main form starts an empty return
    ZetAntwoord(18, "n");           // not coupled: the figures are the user's, not the return's
    Invoer(0, 6635) = 130;
    Open(12);
    EXPECT_EQ(s->UrenPerWeek[0]->text(), QStringLiteral("(= 30,00 per wk)"));
    EXPECT_EQ(s->UrenPerWeek[1]->text(), QStringLiteral("(= 0,00 per wk)"));

    // The children of the child budget: initials kept with the partner, birth dates with the declarant.
    ZetPersoonVeld(1, 10005, QStringLiteral("J.P."));
    ZetPersoonVeld(0, 10005, QStringLiteral("01022015"));
    Open(13);
    auto* kinderen = s->findChild<TKolomGrid*>(QStringLiteral("KgGebDatumKGB"));
    ASSERT_NE(kinderen, nullptr);
    EXPECT_EQ(kinderen->GeefWaarde(0, 1).Tekst, QStringLiteral("J.P."));
    EXPECT_EQ(kinderen->GeefWaarde(1, 1).Tekst, QStringLiteral("01022015"));

    // The rent page shows the birth dates as dates, an unknown one empty;
    // not coupled, the user types them (the ages of the check follow from them).
    ZetPersoonVeld(0, 10150, QStringLiteral("01061980"));
    ZetPersoonVeld(1, 10150, QString());
    Open(11);
    Ververs(s);
    ASSERT_TRUE(Grid(s, "KgGebDatumA") && Grid(s, "KgGebDatumE"));
    EXPECT_EQ(Grid(s, "KgGebDatumA")->GeefCel(0, 0).trimmed(), QStringLiteral("01/06/1980"));
    EXPECT_TRUE(Grid(s, "KgGebDatumE")->GeefWaarde(0, 0).Tekst.isEmpty());
    EXPECT_TRUE(Grid(s, "KgGebDatumE")->isEnabled());
    Typ(s, "KgGebDatumE", 0, 0, QStringLiteral("15031975"));
    Ververs(s);
    EXPECT_EQ(PersoonVeld(1, 10150), QStringLiteral("15031975"));
    int details = 0;
    for (QWidget* w : s->findChildren<QWidget*>())
        if (w->property("tag").toInt() == 101) {
            ++details;
            EXPECT_TRUE(w->isHidden());
        }
    EXPECT_GT(details, 0);
    // The indication after the reform: the estimate's room value of the
    // household, shown as the other monthly amounts are.
    auto* hervorming = s->findChild<TNewLabel*>(QStringLiteral("LHuurtoeslagHervorming"));
    ASSERT_NE(hervorming, nullptr);
    EXPECT_FALSE(hervorming->isHidden());
    EXPECT_GT(ToeslagGegevens().Kamerwaarde, 0.0L);
    EXPECT_EQ(hervorming->text().trimmed(),
              QString::number(static_cast<double>(ToeslagGegevens().Kamerwaarde), 'f', 2).replace(u'.', u','));

    struct Geval {
        const char* partner;
        bool eigen, samen, captions;
    };
    const Geval gevallen[] = {{"w", true, false, true}, {"j", false, true, true}, {"n", false, false, false}};
    for (const Geval& g : gevallen) {
        ZetAntwoord(4, g.partner);
        Open(10);
        s->VerversVerzoek();
        QCoreApplication::processEvents();
        EXPECT_EQ(!s->findChild<QWidget*>(QStringLiteral("ClZorgE"))->isHidden(), g.eigen) << g.partner;
        EXPECT_EQ(!s->findChild<QWidget*>(QStringLiteral("ClZorgA"))->isHidden(), !g.samen) << g.partner;
        EXPECT_EQ(!s->findChild<QWidget*>(QStringLiteral("ClZorgSamen"))->isHidden(), g.samen) << g.partner;
        bool captionsAan = true;
        for (QWidget* w : s->nbAanslag->widget(10)->findChildren<QWidget*>())
            if (w->property("toeslagPartner").toBool()) captionsAan = captionsAan && w->isEnabled();
        EXPECT_EQ(captionsAan, g.captions) << g.partner;
    }
    // A declarant who is not insured sees the marker beside his choice.
    PersoonGegevens().PersoonAntwoorden[0][pr::EerstePersoonAntwoord + 88].Zet(QStringLiteral("n"));
    Ververs(s);
    QWidget* p = s->nbAanslag->widget(10);
    QWidget* alarm = p->findChild<QWidget*>(QStringLiteral("LAlarmA"));
    QWidget* verzekerd = p->findChild<QWidget*>(QStringLiteral("ErgVerdragAang"));
    ASSERT_TRUE(alarm && verzekerd);
    EXPECT_TRUE(alarm->isVisibleTo(p));
    const QRect a(alarm->mapTo(p, QPoint(0, 0)), alarm->size()), v(verzekerd->mapTo(p, QPoint(0, 0)), verzekerd->size());
    EXPECT_GT(a.left(), v.right());
    EXPECT_TRUE(a.top() < v.bottom() && a.bottom() > v.top());
}

// Coupled with the return, the allowance pages grey the test incomes and
// test assets (and, on the health-care page, the months without allowance
// and "Overleden?"); the hours worked and the allowance received stay the
// user's, so that the childcare estimate and the health-care check work.
TEST_F(AanslagSchermTest, GekoppeldeToeslagenGrijzenAlleenAangifteInvoer)
{
    TsubfrmAanslagen* s = Open(0);
    ZetAntwoord(18, "j");
    ZetAntwoord(4, "w");
    struct Geval {
        int pagina;
        const char* control;
        bool aan;
    };
    const Geval gevallen[] = {
        {10, "KgToetsInkA", false}, {10, "KgVermogenA", false}, {10, "KgMaandenA", false},
        {10, "KgOntvangenA", true}, {10, "KgOntvangenE", true},  {11, "KgToetsHuurA", false},
        {11, "KgVermHuurE", false}, {11, "KgGebDatumA", false}, {11, "KgGebDatumE", false},
        {12, "KgToetsKotA", false}, {12, "KgUrenA", true},
        {12, "KgUrenE", true},      {13, "KgToetsKgbA", false}, {13, "KgVermKgbE", false},
    };
    for (const Geval& g : gevallen) {
        Open(g.pagina);
        Ververs(s);
        QWidget* w = s->nbAanslag->widget(g.pagina)->findChild<QWidget*>(QLatin1String(g.control));
        ASSERT_NE(w, nullptr) << g.control;
        EXPECT_EQ(w->isEnabled(), g.aan) << g.control;
    }
}

// The kind of care typed in the childcare grid sets the maximum hourly rate
// and the hours that count; the return stores it in lower case. The rate is
// typed and shown with its cents.
TEST_F(AanslagSchermTest, KinderopvangSoortBepaaltToeslag)
{
    TsubfrmAanslagen* s = Open(0);
    ZetAntwoord(18, "n");  // not coupled: the user's own figures
    ZetAntwoord(7, "n");   // no allowance partner
    PersoonGegevens().PersoonAntwoorden[0][pr::EerstePersoonAntwoord + 4].Zet(QStringLiteral("j"));  // works
    Invoer(0, 6634) = 30000;  // 79% for the first child
    Invoer(0, 6635) = 140;    // hours worked per month
    RekenGegevens().Extended.Kinderopvang[0].Uren = 100;
    Open(12);
    TKolomGrid* kinderen = Grid(s, "KgKindertoeslagKind");
    ASSERT_NE(kinderen, nullptr);
    EXPECT_EQ(kinderen->Maten().KolomCount(), 7);
    EXPECT_FALSE(kinderen->IsAlleenLezenKolom(5));
    // "8,00" is eight euros an hour, not eight hundred; "7,5" is 7,50.
    Typ(s, "KgKindertoeslagKind", 5, 0, QStringLiteral("d"));
    Typ(s, "KgKindertoeslagKind", 2, 0, QStringLiteral("8,00"));
    Ververs(s);
    EXPECT_EQ(RekenGegevens().Extended.Kinderopvang[0].Uurprijs, 8.0L);
    EXPECT_EQ(kinderen->GeefCel(2, 1).trimmed(), QStringLiteral("8,00"));
    EXPECT_EQ(kinderen->GeefWaarde(4, 0).Int, 800);
    Typ(s, "KgKindertoeslagKind", 2, 0, QStringLiteral("7,5"));
    Ververs(s);
    EXPECT_EQ(RekenGegevens().Extended.Kinderopvang[0].Uurprijs, 7.5L);
    EXPECT_EQ(kinderen->GeefCel(2, 1).trimmed(), QStringLiteral("7,50"));
    Typ(s, "KgKindertoeslagKind", 2, 0, QStringLiteral("9"));
    struct Geval {
        const char* typ;
        char soort;
        const char* maxUurprijs;  // the "=" column beside the rate
        int32_t vergoed, toeslag;  // reimbursable costs and allowance per month
    };
    const Geval gevallen[] = {
        {"g", 'g', "6,49", 649, 513},  // childminder: 6.49 an hour, 140% of the hours worked
        {"D", 'd', "8,46", 846, 668},  // day care: 8.46 an hour
        {"B", 'b', "7,27", 712, 562},  // out-of-school care: 7.27 an hour, 70% of 140 = 98 hours
        {"h", 'h', "6,49", 636, 502},  // childminder out of school: 6.49 an hour, 98 hours
    };
    for (const Geval& g : gevallen) {
        Typ(s, "KgKindertoeslagKind", 5, 0, QString::fromLatin1(g.typ));
        Ververs(s);
        EXPECT_EQ(RekenGegevens().Extended.Kinderopvang[0].Soort, g.soort) << g.typ;
        EXPECT_EQ(kinderen->GeefWaarde(5, 0).Tekst, QString(QLatin1Char(g.soort))) << g.typ;
        EXPECT_EQ(kinderen->GeefCel(3, 1).trimmed(), QString::fromLatin1(g.maxUurprijs)) << g.typ;
        EXPECT_EQ(kinderen->GeefWaarde(4, 0).Int, g.vergoed) << g.typ;
        EXPECT_EQ(kinderen->GeefWaarde(6, 0).Int, g.toeslag) << g.typ;
        EXPECT_EQ(Invoer(0, 6465), g.toeslag) << g.typ;
        ConverteerVoorOpslaan();
        EXPECT_EQ(PersoonGegevens().AlgemeneAntwoorden[11009].Tekst(), QString(QLatin1Char(g.soort))) << g.typ;
    }
    // A letter outside B, D, G and H is not taken.
    Typ(s, "KgKindertoeslagKind", 5, 0, QStringLiteral("x"));
    Ververs(s);
    EXPECT_EQ(RekenGegevens().Extended.Kinderopvang[0].Soort, 'h');
    // The joint allowance stands under the grid's last column, "Toeslag".
    auto* samen = s->findChild<TCalcLabel*>(QStringLiteral("ClToeslagSamen"));
    ASSERT_NE(samen, nullptr);
    EXPECT_EQ(samen->text().trimmed(), QStringLiteral("502"));
    const int toeslagLinks = kinderen->width() - kinderen->Maten().ColWidth(6) - kinderen->Maten().LijnBreedte() - 2;
    const QRect onder(samen->mapTo(kinderen->parentWidget(), QPoint(0, 0)), samen->size());
    EXPECT_GE(onder.right(), kinderen->geometry().left() + toeslagLinks);
    EXPECT_LE(onder.right(), kinderen->geometry().right() + 2);
    EXPECT_GT(onder.top(), kinderen->geometry().bottom() - 2);
}

// The second Zvw page holds a block per person: what the user types in the
// partner's block is the partner's, and the block shows only with a partner.
TEST_F(AanslagSchermTest, ZvwInhoudingPerPersoon)
{
    TsubfrmAanslagen* s = Open(0);
    Open(aanslag::ZvwVervolg);
    Ververs(s);
    QWidget* p = s->nbAanslag->widget(aanslag::ZvwVervolg);
    for (const char* naam : {"KgLaagE", "KgHogeBijdrageE"}) EXPECT_TRUE(p->findChild<QWidget*>(QString::fromLatin1(naam))->isHidden()) << naam;
    int partnerKoppen = 0;
    for (auto* label : p->findChildren<TNewLabel*>())
        if (label->text() == QLatin1String("Partner")) partnerKoppen += label->isHidden() ? 0 : 1;
    EXPECT_EQ(partnerKoppen, 0);

    Echtpaar();
    BepaalBerekeningsvarianten();
    Ververs(s);
    struct Geval {
        const char* grid;
        int rij, persoon, invoer;
        const char* typ;
    };
    const Geval gevallen[] = {
        {"KgLaagA", 0, 0, 6736, "1100"},        {"KgLaagA", 1, 0, 6737, "120"},
        {"KgHogeBijdrageA", 0, 0, 6738, "1300"}, {"KgLaagE", 0, 1, 6736, "2100"},
        {"KgLaagE", 1, 1, 6737, "220"},          {"KgHogeBijdrageE", 0, 1, 6738, "2300"},
    };
    for (const Geval& g : gevallen) {
        EXPECT_FALSE(Grid(s, g.grid)->isHidden()) << g.grid;
        Typ(s, g.grid, 0, g.rij, QString::fromLatin1(g.typ));
        Ververs(s);
        EXPECT_EQ(Invoer(g.persoon, g.invoer), QString::fromLatin1(g.typ).toInt()) << g.grid << " " << g.rij;
    }
    // Each block heads its amounts with the three columns.
    for (const char* kop : {"Inkomen *", "Bijdrage *", "Te veel"}) {
        int zichtbaar = 0;
        for (auto* label : p->findChildren<TNewLabel*>())
            if (label->text() == QLatin1String(kop)) zichtbaar += label->isHidden() ? 0 : 1;
        EXPECT_EQ(zichtbaar, 2) << kop;
    }
}

// The inputs and rows of pages 2, 4 and 7 that were not there before: the
// life-course leave taken up reaches the credit, the loss grids and the
// expiring self-employed deduction follow the person on screen.
TEST_F(AanslagSchermTest, LevensloopVerliezenEnSpaarvariant)
{
    TsubfrmAanslagen* s = Open(0);
    Open(4);
    Typ(s, "kgLevensloopA", 0, 0, QStringLiteral("600"));
    Ververs(s);
    EXPECT_EQ(Invoer(0, 6554), 600);
    EXPECT_GT(AanslagWaarde({TBron::Eigen, 491}, 0), 0);
    EXPECT_TRUE(Grid(s, "KgLevensloopE")->isHidden());  // no partner

    Invoer(0, 6402) = 5000;  // last year's box-2 income
    TNietBenutteAftrekRij oudste;
    oudste.Bedrag = 1500;
    oudste.Rest = 1500;
    ZetNietBenutteAftrek(0, 0, oudste);
    Open(7);
    Ververs(s);
    TKolomGrid* inkomenAb = Grid(s, "KgCBInkomenAb");
    ASSERT_NE(inkomenAb, nullptr);
    EXPECT_EQ(inkomenAb->GeefWaarde(0, 0).Int, 2020);
    EXPECT_EQ(inkomenAb->GeefWaarde(1, 0).Int, 5000);
    EXPECT_EQ(inkomenAb->GeefWaarde(3, 0).Int, 5000);
    EXPECT_EQ(Grid(s, "KgCarryBack2")->GeefWaarde(0, 0).Int, 2021);
    EXPECT_EQ(Grid(s, "KGVerlieSVJa")->GeefWaarde(0, 0).Int, 2021);
    bool zelfstandigen = false;
    for (auto* label : s->nbAanslag->widget(7)->findChildren<TCalcLabel*>())
        zelfstandigen = zelfstandigen || label->text().remove(u'.').trimmed() == QStringLiteral("1500");
    EXPECT_TRUE(zelfstandigen);

    // Page 2: the difference and percentage of the savings variant per
    // column; the joint figures only with joint box-3 figures; the variant
    // with debts not at all.
    Open(2);
    Ververs(s);
    QWidget* p2 = s->nbAanslag->widget(2);
    EXPECT_FALSE(p2->findChild<QWidget*>(QStringLiteral("Verschil0"))->isHidden());
    EXPECT_EQ(p2->findChild<TNewLabel*>(QStringLiteral("Percentage0"))->text(), QStringLiteral("0,00%"));
    // Nor the partners' own division where the calculation did not use it.
    for (const char* naam : {"ClGezVrijstellingGroenBeleggen", "ClVerdeeldeRendementsGrondslagaang",
                             "ergToepassenVerbeteringSchulden", "KgVOordeel1aRHDecVerbeterd",
                             "KgVerdeelRendementsgrondslag", "KgVerdeelVrijstellingGroenBeleggen"})
        EXPECT_TRUE(p2->findChild<QWidget*>(QString::fromLatin1(naam))->isHidden()) << naam;
}

}  // namespace
