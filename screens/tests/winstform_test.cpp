// The annual-accounts screen and its dialogs: the enterprise list, the box
// and summary pages, the new-accounts dialog, the bookkeeping import dialog
// and the interim overview.

#include "annualaccounts/boekhoudimport.h"
#include "annualaccounts/jaarstukdata.h"
#include "annualaccounts/jaarstukdoostabel.h"
#include "annualaccounts/jaarstukstart.h"
#include "annualaccounts/ondernemingsrecord.h"
#include "annualaccounts/wbstream.h"
#include "calc/fiscal/jaarstuktotalen.h"
#include "calc/rekenvariabelen.h"
#include "controls/gridcopydialog.h"
#include "controls/kleinecontrolsform.h"
#include "foundation/tekstfuncties.h"
#include "returndoc/kaartenbak.h"
#include "screens/cvsimpdialog.h"
#include "screens/doosform.h"
#include "screens/jaarstukpaginaform.h"
#include "screens/jaarstukoverzichtdialog.h"
#include "screens/nieuwejaarstukkendialog.h"
#include "screens/subforminvest.h"
#include "screens/tests/schermtestform.h"
#include "screens/tests/winstschermtest.h"
#include "screens/winstform.h"
#include "shell/openaangifte.h"

#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QSplitter>
#include <QClipboard>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <map>
#include <tuple>

namespace {

TEST_F(WinstSchermTest, OverzichtMetOndernemingenEnTotaalregel)
{
    Bouw(RegistreerWinstScherm);
    TSubFrmWinst* scherm = Scherm();
    ASSERT_TRUE(scherm);
    EXPECT_EQ(scherm->HuidigePagina(), 0);
    EXPECT_TRUE(scherm->LNietsGekoppeld->isVisibleTo(scherm));
    EXPECT_FALSE(scherm->lvOndernemingen->isVisibleTo(scherm));

    Onderneming(QStringLiteral("Bakkerij"));
    Onderneming(QStringLiteral("Molen"), ond::KoppelingNietGevonden);
    Onderneming(QStringLiteral("Winkel"), 2);
    Invoer(0, 6366) = 1234;
    scherm->VulOndernemingenLijst();
    QTreeWidget* lijst = scherm->lvOndernemingen;
    ASSERT_EQ(lijst->topLevelItemCount(), 5);
    EXPECT_EQ(lijst->topLevelItem(0)->text(0), QStringLiteral("Bakkerij"));
    EXPECT_EQ(lijst->topLevelItem(1)->text(0), QStringLiteral("--- fout bij openen bestand ---"));
    EXPECT_EQ(lijst->topLevelItem(1)->text(1), QStringLiteral("??"));
    EXPECT_EQ(lijst->topLevelItem(2)->text(0), QStringLiteral("(IN GEBRUIK) Winkel"));
    EXPECT_EQ(lijst->topLevelItem(3)->text(1), QStringLiteral("________"));
    EXPECT_EQ(lijst->topLevelItem(4)->text(1).trimmed(), QStringLiteral("1.234"));
    // Without a partner the partner's three columns are hidden.
    EXPECT_TRUE(lijst->isColumnHidden(4));
}

// With a partner the headings "Aangever" and "Partner" stand each over its
// own three columns of the list, not at the list's far right.
TEST_F(WinstSchermTest, PersoonKoppenBovenHunKolommen)
{
    Bouw(RegistreerWinstScherm);
    TSubFrmWinst* scherm = Scherm();
    ASSERT_TRUE(scherm);
    RekenToestand().PartnerAanwezig = true;
    Onderneming(QStringLiteral("Bakkerij"));
    hoofd->resize(1200, 700);
    scherm->VerversVerzoek();
    QCoreApplication::processEvents();
    scherm->VulOndernemingenLijst();
    QCoreApplication::processEvents();
    QTreeWidget* lijst = scherm->lvOndernemingen;
    ASSERT_TRUE(lijst->isVisibleTo(scherm));
    auto kolommen = [&](int eerste) {
        const QHeaderView* kop = lijst->header();
        const int x0 = lijst->viewport()->mapTo(scherm, QPoint(0, 0)).x();
        return std::pair{x0 + kop->sectionViewportPosition(eerste),
                         x0 + kop->sectionViewportPosition(eerste + 2) + kop->sectionSize(eerste + 2)};
    };
    const auto controleer = [&] {
        for (const auto& [label, eerste] : {std::pair{scherm->LAangever, 1}, std::pair{scherm->LPartner, 4}}) {
            ASSERT_TRUE(label->isVisibleTo(scherm)) << eerste;
            const int midden = label->mapTo(scherm, label->rect().center()).x();
            const auto [links, rechts] = kolommen(eerste);
            EXPECT_GE(midden, links) << eerste;
            EXPECT_LE(midden, rechts) << eerste;
        }
    };
    controleer();
    // In a narrow window the list scrolls sideways; the headings go along.
    for (int i = 0; i < lijst->columnCount(); ++i) lijst->setColumnWidth(i, 150);
    QCoreApplication::processEvents();
    ASSERT_GE(lijst->horizontalScrollBar()->maximum(), 300);
    lijst->horizontalScrollBar()->setValue(300);
    QCoreApplication::processEvents();
    controleer();
    RekenToestand().PartnerAanwezig = false;
}

// The amounts typed beside the boxes of 300.00, 400.00 and 700.00 are as
// wide as an amount: the box captions keep the room.
TEST_F(WinstSchermTest, BedragveldenLatenBijschriftenRuimte)
{
    Bouw(RegistreerWinstScherm);
    TSubFrmWinst* scherm = Scherm();
    ASSERT_TRUE(scherm);
    Onderneming(QStringLiteral("Bakkerij"));
    hoofd->resize(1200, 700);
    for (const auto& [code, veld, doos] : {std::tuple{"300.00", "detail1_0", "301.00"}, {"400.00", "detail11_0", "401.40"},
                                           {"700.00", "detail50_0", "702.00"}}) {
        TJaarstukPagina* p = Pagina(scherm, code);
        ASSERT_TRUE(p) << code;
        auto* invoer = p->findChild<QLineEdit*>(QLatin1String(veld));
        ASSERT_TRUE(invoer) << code;
        EXPECT_LT(invoer->width(), 200) << code;
        QLabel* bijschrift = nullptr;
        for (QLabel* l : p->findChildren<QLabel*>())
            if (l->text().contains(QLatin1String(doos))) bijschrift = l;
        ASSERT_TRUE(bijschrift) << code;
        EXPECT_GT(bijschrift->width(), invoer->width()) << code;
    }
}

TEST_F(WinstSchermTest, DoosEnSamenvattingspaginas)
{
    Bouw(RegistreerWinstScherm);
    TSubFrmWinst* scherm = Scherm();
    Onderneming(QStringLiteral("Bakkerij"));
    ASSERT_TRUE(scherm);
    // A page of its own is made when it is first shown.
    for (const TJaarstukPagina* p : scherm->nbWinst->findChildren<TJaarstukPagina*>())
        EXPECT_FALSE(p->IsGebouwd()) << p->objectName().toStdString();
    const int goodwill = scherm->PaginaIndex(QStringLiteral("301.00"));
    const int immaterieel = scherm->PaginaIndex(QStringLiteral("300.00"));
    ASSERT_GT(goodwill, 0);
    ASSERT_TRUE(scherm->PaginaGeldig(goodwill));
    hoofd->ToonSubForm(QStringLiteral("Jaarstukken"), QString(), goodwill);
    QCoreApplication::processEvents();
    EXPECT_EQ(scherm->nbWinst->currentWidget()->objectName(), QStringLiteral("Doos"));
    EXPECT_EQ(scherm->HuidigeRij().Code, QStringLiteral("301.00"));
    hoofd->ToonSubForm(QStringLiteral("Jaarstukken"), QString(), immaterieel);
    QCoreApplication::processEvents();
    EXPECT_EQ(scherm->nbWinst->currentWidget()->objectName(), QStringLiteral("300.00"));
    // An indicator of the general questions is filled by its box's total.
    hoofd->ToonSubForm(QStringLiteral("Jaarstukken"), QString(), scherm->PaginaIndex(QStringLiteral("015.00")));
    QCoreApplication::processEvents();
    auto* pagina = qobject_cast<TJaarstukPagina*>(scherm->nbWinst->currentWidget());
    ASSERT_TRUE(pagina);
    ASSERT_EQ(pagina->objectName(), QStringLiteral("015.00"));
    JaarstukTotaal(17625) = 5;
    pagina->Koppel();
    auto* leeg = pagina->findChild<TTavGevuld*>(QStringLiteral("gevuld1"));
    auto* vol = pagina->findChild<TTavGevuld*>(QStringLiteral("gevuld2"));
    ASSERT_TRUE(leeg && vol);
    EXPECT_FALSE(leeg->Gevuld());
    EXPECT_TRUE(vol->Gevuld());
    // Clicked, an indicator goes to the box its line names.
    QString naar;
    const auto link = pagina->OnLink;
    pagina->OnLink = [&naar](const QString& doel) { naar = doel; };
    QTest::mouseClick(vol, Qt::LeftButton);
    pagina->OnLink = link;
    EXPECT_TRUE(naar.startsWith(QLatin1String("023.00"))) << naar.toStdString();
    // The row tables: the row buttons stop at row 1 and at row 50; a parcel
    // without a sale price has its book value label disabled.
    hoofd->ToonSubForm(QStringLiteral("Jaarstukken"), QString(), scherm->PaginaIndex(QStringLiteral("030.00")));
    QCoreApplication::processEvents();
    auto* panden = qobject_cast<TJaarstukPagina*>(scherm->nbWinst->currentWidget());
    ASSERT_TRUE(panden);
    EXPECT_FALSE(panden->VorigeKnop()->isEnabled());
    EXPECT_TRUE(panden->VolgendeKnop()->isEnabled());
    panden->VolgendeRij();
    EXPECT_EQ(Jaarstukdata().OnttrokkenRij, 2);
    EXPECT_TRUE(panden->VorigeKnop()->isEnabled());
    Jaarstukdata().OnttrokkenRij = 49;
    panden->VolgendeRij();
    EXPECT_EQ(Jaarstukdata().OnttrokkenRij, 50);
    EXPECT_FALSE(panden->VolgendeKnop()->isEnabled());
    EXPECT_EQ(panden->findChild<QLabel*>(QStringLiteral("LRijNummer"))->text(), QStringLiteral("Pand nr. 50"));
    hoofd->ToonSubForm(QStringLiteral("Jaarstukken"), QString(), scherm->PaginaIndex(QStringLiteral("102.00")));
    QCoreApplication::processEvents();
    auto* percelen = qobject_cast<TJaarstukPagina*>(scherm->nbWinst->currentWidget());
    ASSERT_TRUE(percelen);
    auto boekwaarde = [percelen] {
        for (QLabel* l : percelen->findChildren<QLabel*>())
            if (l->text() == QLatin1String("Boekwaarde vervreemd perceel")) return l;
        return static_cast<QLabel*>(nullptr);
    };
    ASSERT_TRUE(boekwaarde());
    EXPECT_FALSE(boekwaarde()->isEnabled());
    Jaarstukdata().Perceel(Jaarstukdata().PerceelRij).ZetInt32(perceel::Verkoopprijs, 1000);
    percelen->Koppel();
    EXPECT_TRUE(boekwaarde()->isEnabled());
    // "Jaarstuk hoort bij" stores the owner with its letter.
    hoofd->ToonSubForm(QStringLiteral("Jaarstukken"), QString(), scherm->PaginaIndex(QStringLiteral("010.00")));
    QCoreApplication::processEvents();
    auto* gegevens = qobject_cast<TJaarstukPagina*>(scherm->nbWinst->currentWidget());
    ASSERT_TRUE(gegevens);
    gegevens->findChild<QRadioButton*>(QStringLiteral("eigenaar2"))->click();
    EXPECT_EQ(Ondernemingen().HuidigeOnderneming().Eigenaar(), 2);
    EXPECT_EQ(Ondernemingen().HuidigeOnderneming().Link.Tekst(ond::OffEigenaarLetter, 1), QStringLiteral("b"));
    // The shares page: input for the persons the enterprise belongs to, only
    // for a partnership statement of level 2, also while another user holds it.
    TOnderneming& o = Ondernemingen().HuidigeOnderneming();
    o.Link.ZetInt32(ond::OffStaatNiveau, 2);
    o.ZetEigenaar(0);
    o.KoppelStatus = 2;
    hoofd->ToonSubForm(QStringLiteral("Jaarstukken"), QString(), scherm->PaginaIndex(QStringLiteral("010.10")));
    QCoreApplication::processEvents();
    auto* aandeel = qobject_cast<TJaarstukPagina*>(scherm->nbWinst->currentWidget());
    ASSERT_TRUE(aandeel);
    auto* eersteAangever = aandeel->findChild<QLineEdit*>(QStringLiteral("invoer2_0"));
    auto* eerstePartner = aandeel->findChild<QLineEdit*>(QStringLiteral("invoer2_1"));
    ASSERT_TRUE(eersteAangever && eerstePartner);
    EXPECT_TRUE(eersteAangever->isEnabled());
    EXPECT_FALSE(eerstePartner->isEnabled());
    o.Link.ZetInt32(ond::OffStaatNiveau, 1);
    scherm->VerversVerzoek();
    QCoreApplication::processEvents();
    EXPECT_FALSE(eersteAangever->isEnabled());
    o.KoppelStatus = 1;
    // The capital page hides the partnership lines for a personal statement.
    hoofd->ToonSubForm(QStringLiteral("Jaarstukken"), QString(), scherm->PaginaIndex(QStringLiteral("1100.00")));
    QCoreApplication::processEvents();
    auto* vermogen = qobject_cast<TJaarstukPagina*>(scherm->nbWinst->currentWidget());
    ASSERT_TRUE(vermogen);
    auto toont = [vermogen](const char* tekst) {
        for (QLabel* l : vermogen->findChildren<QLabel*>())
            if (l->text() == QLatin1String(tekst)) return l->isVisibleTo(vermogen);
        return false;
    };
    EXPECT_FALSE(toont("Oudedagsreserve ondernemer "));
    o.Link.ZetInt32(ond::OffStaatNiveau, 2);
    vermogen->Koppel();
    EXPECT_TRUE(toont("Oudedagsreserve ondernemer "));
    EXPECT_FALSE(toont("Oudedagsreserve partner"));
    // The VAT check shows the quarters for "k" and twelve months without a choice.
    hoofd->ToonSubForm(QStringLiteral("Jaarstukken"), QString(), scherm->PaginaIndex(QStringLiteral("2800.00")));
    QCoreApplication::processEvents();
    auto* btw = qobject_cast<TJaarstukPagina*>(scherm->nbWinst->currentWidget());
    ASSERT_TRUE(btw);
    auto zichtbaar = [btw](const QString& naam) { return btw->findChild<QLabel*>(naam)->isVisibleTo(btw); };
    Jaarstukdata().ZetVeld(7, QStringLiteral("k"));
    btw->Koppel();
    EXPECT_TRUE(zichtbaar(QStringLiteral("kwartaal1")));
    EXPECT_FALSE(zichtbaar(QStringLiteral("maand12")));
    Jaarstukdata().ZetVeld(7, QString());
    btw->Koppel();
    EXPECT_FALSE(zichtbaar(QStringLiteral("kwartaal1")));
    EXPECT_TRUE(zichtbaar(QStringLiteral("maand1")));
    EXPECT_TRUE(zichtbaar(QStringLiteral("maand12")));
    auto excl = [btw] {
        for (QLabel* l : btw->findChildren<QLabel*>())
            if (l->text() == QLatin1String("Excl. ")) return l->isVisibleTo(btw);
        return true;
    };
    EXPECT_FALSE(excl());
    Jaarstukdata().ZetVeld(9, QStringLiteral("j"));
    btw->Koppel();
    EXPECT_TRUE(excl());
    // An enterprise whose annual accounts were not found has no box pages.
    Ondernemingen().HuidigeOnderneming().KoppelStatus = ond::KoppelingNietGevonden;
    EXPECT_FALSE(scherm->PaginaGeldig(goodwill));
    EXPECT_TRUE(scherm->PaginaGeldig(0));
}


// The summary and question pages show every row of their boxes: the
// reserves' change and the fiscal adjustments on the capital page, the
// entered cost and residual value of the fixed assets, the one-letter column
// of the financial assets, the cessation profit of the return per owner, the
// legend of the agricultural page; a caption or an indicator goes to the
// page it names.
TEST_F(WinstSchermTest, BijzonderePaginasTonenAlleRijen)
{
    Bouw(RegistreerWinstScherm);
    TSubFrmWinst* scherm = Scherm();
    ASSERT_TRUE(scherm);
    Onderneming(QStringLiteral("Bakkerij"));
    auto pagina = [&](const char* code) {
        hoofd->ToonSubForm(QStringLiteral("Jaarstukken"), QString(), scherm->PaginaIndex(QLatin1String(code)));
        QCoreApplication::processEvents();
        auto* p = qobject_cast<TJaarstukPagina*>(scherm->nbWinst->currentWidget());
        EXPECT_TRUE(p && p->objectName() == QLatin1String(code)) << code;
        return p;
    };
    TJaarstukData& d = Jaarstukdata();

    // Fiscal capital: end, change and start.
    TJaarstukPagina* vermogen = pagina("1100.00");
    ASSERT_TRUE(vermogen);
    for (const char* kop : {"Einde jaar ", "Wijziging", "Begin jaar "}) {
        bool gevonden = false;
        for (QLabel* l : vermogen->findChildren<QLabel*>()) gevonden = gevonden || l->text() == QLatin1String(kop);
        EXPECT_TRUE(gevonden) << kop;
    }
    d.Post(21029, 3) = 900;
    d.Post(21029, 6) = 1000;
    d.ReserveMutaties[1] = -100;
    d.Post(21020, 2) = 1234;
    d.Post(21020, 5) = 567;
    d.Post(21089, 2) = -89;
    vermogen->Koppel();
    EXPECT_EQ(TekstNaast(vermogen, QStringLiteral("2 Herinvesteringsreserve"), 1), QStringLiteral("900"));
    EXPECT_EQ(TekstNaast(vermogen, QStringLiteral("2 Herinvesteringsreserve"), 2), QStringLiteral("-100"));
    EXPECT_EQ(TekstNaast(vermogen, QStringLiteral("2 Herinvesteringsreserve"), 3), QStringLiteral("1.000"));
    EXPECT_EQ(TekstNaast(vermogen, QStringLiteral("Overige fiscale op- en afwaarderingen (Activa)"), 1), QStringLiteral("1.234"));
    EXPECT_EQ(TekstNaast(vermogen, QStringLiteral("Overige fiscale op- en afwaarderingen (Activa)"), 3), QStringLiteral("567"));
    EXPECT_EQ(TekstNaast(vermogen, QStringLiteral("Overige fiscale op- en afwaarderingen (Passiva)"), 1), QStringLiteral("-89"));

    // Tangible fixed assets: the cost and residual value are entered for an
    // acquired asset and shown for a depreciable building.
    TJaarstukPagina* materieel = pagina("400.00");
    ASSERT_TRUE(materieel);
    auto* kosten = materieel->findChild<QLineEdit*>(QStringLiteral("detail11_0"));
    auto* rest = materieel->findChild<QLineEdit*>(QStringLiteral("detail20_1"));
    ASSERT_TRUE(kosten && rest);
    kosten->setText(QStringLiteral("5000"));
    emit kosten->editingFinished();
    rest->setText(QStringLiteral("250"));
    emit rest->editingFinished();
    EXPECT_EQ(d.Nom(11), 5000);
    EXPECT_EQ(d.RestWaarde(20), 250);
    rest->setText(QStringLiteral("veel"));
    emit rest->editingFinished();
    EXPECT_EQ(d.RestWaarde(20), 250);
    EXPECT_EQ(rest->text(), QStringLiteral("250"));
    EXPECT_FALSE(materieel->findChild<QLineEdit*>(QStringLiteral("detail61_0")));
    // A building's cost and residual value as the recount keeps them.
    d.ZetNom(61, 80000);
    d.ZetRestWaarde(61, 8000);
    materieel->Koppel();
    bool gebouw = false;
    for (QLabel* l : materieel->findChildren<QLabel*>()) gebouw = gebouw || l->text() == QLatin1String("80.000");
    EXPECT_TRUE(gebouw);

    // Financial fixed assets: the one-letter column.
    d.ZetSysteem(22, QStringLiteral("T"));
    TJaarstukPagina* financieel = pagina("500.00");
    ASSERT_TRUE(financieel);
    EXPECT_EQ(financieel->findChild<QLabel*>(QStringLiteral("letter22"))->text(), QStringLiteral("T"));

    // The cessation profit of the return, in the columns of the enterprise's owners.
    Invoervariabelen()(0, 6395) = 1500;
    Invoervariabelen()(1, 6395) = 2500;
    TOnderneming& o = Ondernemingen().HuidigeOnderneming();
    const QString aangifte = QStringLiteral("Stakingswinst in Aangifte (t.b.v. stakingsaftrek)  ");
    for (const auto& [eigenaar, aangever, partner] :
         {std::tuple{0, "1.500", "<geen>"}, std::tuple{1, "<geen>", "2.500"}, std::tuple{2, "1.500", "2.500"}}) {
        o.ZetEigenaar(eigenaar);
        TJaarstukPagina* staking = pagina("060.00");
        ASSERT_TRUE(staking);
        staking->Koppel();
        EXPECT_EQ(TekstNaast(staking, aangifte, 1), QLatin1String(aangever)) << eigenaar;
        EXPECT_EQ(TekstNaast(staking, aangifte, 2), QLatin1String(partner)) << eigenaar;
    }
    o.ZetEigenaar(0);
    Invoervariabelen()(0, 6395) = Invoervariabelen()(1, 6395) = 0;

    // The agricultural page: the legend and the sector texts.
    TJaarstukPagina* landbouw = pagina("100.00");
    ASSERT_TRUE(landbouw);
    d.ZetVeld(25, QStringLiteral("Akkerbouw"));
    d.ZetVeld(26, QStringLiteral("Veeteelt"));
    landbouw->Koppel();
    bool legenda = false, sector = false;
    for (QLabel* l : landbouw->findChildren<QLabel*>()) {
        legenda = legenda || l->text() == QLatin1String("5=rundvee en kleinveefokkerij");
        sector = sector || (l->text() == QLatin1String("Akkerbouw Veeteelt") && l->isVisibleTo(landbouw));
    }
    EXPECT_TRUE(legenda);
    EXPECT_TRUE(sector);

    // A caption of the balance sheet goes to its box's page; the indicator
    // of the liabilities' explanation to the explanation's box.
    TJaarstukPagina* balans = pagina("200.00");
    ASSERT_TRUE(balans);
    QLabel* materiele = nullptr;
    for (QLabel* l : balans->findChildren<QLabel*>())
        if (l->text() == QLatin1String("Materiele vaste activa")) materiele = l;
    ASSERT_TRUE(materiele);
    QTest::mouseClick(materiele, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(scherm->nbWinst->currentWidget()->objectName(), QStringLiteral("400.00"));
    balans = pagina("200.00");
    auto* indicator = qobject_cast<TTavGevuld*>(CelNaast(balans, QStringLiteral("Toelichting op passiva"), 1));
    ASSERT_TRUE(indicator);
    JaarstukTotaal(17638) = 1;
    balans->Koppel();
    EXPECT_TRUE(indicator->Gevuld());
    QTest::mouseClick(indicator, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(scherm->HuidigeRij().Code, QStringLiteral("1450.00"));

    // The depreciation rows that share a balance-sheet code read as their
    // box rows do: the display code and the title.
    TJaarstukPagina* afschrijvingen = pagina("1900.00");
    ASSERT_TRUE(afschrijvingen);
    for (const char* code : {"1902.10", "1902.20", "1902.25"}) {
        QString gevonden;
        for (QLabel* l : afschrijvingen->findChildren<QLabel*>())
            if (l->text().startsWith(QLatin1String(code))) gevonden = l->text();
        EXPECT_GT(gevonden.size(), 12) << code << " " << gevonden.toStdString();
    }
}

// The pages of the enterprise and the shares: the four warnings of their
// statement level, owner and partner, the reference to the capital
// comparison, the rows left after the owners' shares and the page's buttons.
TEST_F(WinstSchermTest, AandeelpaginasMeldingenVerwijzingEnResteert)
{
    Bouw(RegistreerWinstScherm);
    TSubFrmWinst* scherm = Scherm();
    ASSERT_TRUE(scherm);
    Onderneming(QStringLiteral("Maatschap"));
    TOnderneming& o = Ondernemingen().HuidigeOnderneming();
    auto pagina = [&](const char* code) { return Pagina(scherm, code); };
    auto toont = [](TJaarstukPagina* p, const char* tekst) { return Toont(p, QLatin1String(tekst)); };
    const struct {
        int niveau, eigenaar;
        bool samenwerking;
        bool foutEenman, geenPartner, nietNodig, vulPerc, resteert;
    } gevallen[] = {
        {1, 2, false, true, true, true, false, false},   // a personal statement for both, without partner
        {1, 0, false, false, false, true, false, false},  // the declarant's own
        {2, 1, true, false, true, false, true, true},     // a partnership statement of the partner
        {3, 0, true, false, false, false, true, false},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.niveau * 10 + g.eigenaar);
        o.Link.ZetInt32(ond::OffStaatNiveau, g.niveau);
        o.ZetEigenaar(g.eigenaar);
        // The kind of annual accounts gives the partnership-statement flag on
        // each refresh: a partnership's statement "met herleiding", or a sole trader's.
        Jaarstukdata().ZetVeld(1, g.samenwerking ? QStringLiteral("3") : QStringLiteral("1"));
        Jaarstukdata().ZetVeld(14, g.samenwerking ? QStringLiteral("1") : QString());
        // The partner's pay as entrepreneur; the profit left after it is
        // the enterprise's profit (none) less 777.
        o.Jaarcijfers.ZetInt32(ond::Aandeelwaarde(1, 13), 777);
        TJaarstukPagina* gegevens = pagina("010.00");
        ASSERT_TRUE(gegevens);
        gegevens->Koppel();
        EXPECT_EQ(toont(gegevens, "Persoonlijk jaarstuk niet voor beide"), g.foutEenman);
        EXPECT_EQ(toont(gegevens, "Geen Partner"), g.geenPartner);
        TJaarstukPagina* aandeel = pagina("010.10");
        ASSERT_TRUE(aandeel);
        aandeel->Koppel();
        EXPECT_EQ(toont(aandeel, "Verdeling niet nodig bij persoonlijk jaarstuk"), g.nietNodig);
        EXPECT_EQ(toont(aandeel, "Vul perc in"), g.vulPerc);
        EXPECT_EQ(toont(aandeel, "Resteert na aandeel ondernemer"), g.resteert);
        EXPECT_EQ(toont(aandeel, "Resteert na aandeel"), g.resteert);
        // The remaining profit stands in the owner's column.
        EXPECT_EQ(toont(aandeel, "-777"), g.resteert);
    }
    // The reference follows the personal-level flag and the statement level.
    TJaarstukPagina* gegevens = pagina("010.00");
    auto* verwijzing = gegevens->findChild<QLabel*>(QStringLiteral("LverwijzingKapVErg"));
    ASSERT_TRUE(verwijzing);
    const struct {
        bool persoonlijk;
        int niveau;
        const char* tekst;
        const char* doel;
    } verwijzingen[] = {
        {true, 1, "via Aangifte/Kapitaalvergel.", "0805.00"},
        {false, 3, "Niet (totaal aandeel ondernemer in jaarstuk type 5)", ""},
        {false, 2, "na afsplitsen Aandeel ondernemer (PgDn)", "010.10  Aandeel ondernemer"},
    };
    for (const auto& v : verwijzingen) {
        Jaarstukdata().PersoonlijkNiveau = v.persoonlijk;
        o.Link.ZetInt32(ond::OffStaatNiveau, v.niveau);
        gegevens->Koppel();
        EXPECT_TRUE(verwijzing->text().contains(QLatin1String(v.tekst))) << verwijzing->text().toStdString();
        EXPECT_EQ(verwijzing->text().contains(QStringLiteral("href=\"%1\"").arg(QLatin1String(v.doel))), *v.doel != 0)
            << verwijzing->text().toStdString();
    }
    // The page's buttons follow the screen's: "Document" only with a document.
    scherm->VerversVerzoek();
    QCoreApplication::processEvents();
    auto* document = gegevens->findChild<QPushButton*>(QStringLiteral("bbDocumentEigenschappen"));
    ASSERT_TRUE(document);
    EXPECT_FALSE(document->isEnabled());
    EXPECT_TRUE(gegevens->findChild<QPushButton*>(QStringLiteral("bbImport"))->isEnabled());
    EXPECT_TRUE(gegevens->findChild<QPushButton*>(QStringLiteral("bbOntgrendelen"))->isHidden());
}

// The enterprise page asks the partnership's questions only of a
// partnership and shows the statement's title and, for a migration form, the
// note; the shares page takes each person's share in the investment
// deduction for every partnership statement, not only for level 2, and its
// caption goes to the investments.
TEST_F(WinstSchermTest, GegevensEnAftrekAandeelVolgenSoortJaarstuk)
{
    Bouw([] {
        RegistreerWinstScherm();
        RegistreerInvesteringsScherm();
    });
    TSubFrmWinst* scherm = Scherm();
    ASSERT_TRUE(scherm);
    Onderneming(QStringLiteral("Maatschap"));
    TOnderneming& o = Ondernemingen().HuidigeOnderneming();
    auto pagina = [&](const char* code) { return Pagina(scherm, code); };
    auto toont = [](TJaarstukPagina* p, const QString& tekst) { return Toont(p, tekst); };
    const QString rsin = QStringLiteral("RSIN samenwerkingverb.");
    const QString vorm = QStringLiteral("Dit jaarstuk van het samenwerkingsverband is van het type (zie F1-help voor uitleg):");
    const struct {
        const char *soort, *vorm;
        int eigenaar;
        bool rsin, typeVraag;
        const char* titel;
        bool aangever, partner;  // the share in the deduction takes input
    } gevallen[] = {
        {"1", "", 0, false, false, "Jaarstuk eenmanszaak", false, false},
        {"2", "", 1, true, false, "Verkorte opgaaf film-cv", false, true},
        {"3", "2", 0, true, true, "Jaarstuk van alleen het buitenvennootschappelijk", false, false},
        {"3", "3", 0, true, true, "Jaarstuk per rubriek van persoonlijk aandeel", true, false},
        {"3", "4", 2, true, true, "Jaarstuk samenwerkingsverband zonder herleiding", true, true},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(std::string(g.soort) + g.vorm);
        Jaarstukdata().ZetVeld(1, QLatin1String(g.soort));
        Jaarstukdata().ZetVeld(14, QLatin1String(g.vorm));
        o.ZetEigenaar(g.eigenaar);
        TJaarstukPagina* gegevens = pagina("010.00");
        ASSERT_TRUE(gegevens);
        EXPECT_EQ(toont(gegevens, rsin), g.rsin);
        EXPECT_EQ(toont(gegevens, vorm), g.typeVraag);
        EXPECT_TRUE(gegevens->findChild<QLabel*>(QStringLiteral("LinfoCV"))->text().startsWith(QLatin1String(g.titel)));
        TJaarstukPagina* aandeel = pagina("010.10");
        ASSERT_TRUE(aandeel);
        EXPECT_EQ(aandeel->findChild<QLineEdit*>(QStringLiteral("KgAandeelOnA"))->isEnabled(), g.aangever);
        EXPECT_EQ(aandeel->findChild<QLineEdit*>(QStringLiteral("KgAandeelOE"))->isEnabled(), g.partner);
    }
    // The former name's field says when to fill it in; the financial year's
    // last day stands beside its first; the migration note.
    TJaarstukPagina* gegevens = pagina("010.00");
    EXPECT_TRUE(toont(gegevens, QStringLiteral("Boekjaar")));
    for (QLineEdit* e : gegevens->findChildren<QLineEdit*>())
        if (e->text() == QLatin1String("31-12-2021")) {
            e->setText(QStringLiteral("30-11-2021"));
            emit e->editingFinished();
        }
    EXPECT_EQ(Jaarstukdata().Veld(3), QStringLiteral("30112021"));
    EXPECT_EQ(Jaarstukdata().Veld(2), QStringLiteral("01012021"));
    EXPECT_TRUE(toont(gegevens, QStringLiteral("Oude naam onderneming")));
    bool hint = false;
    for (QLineEdit* e : gegevens->findChildren<QLineEdit*>()) hint = hint || e->placeholderText() == QLatin1String("Indien gewijzigd ");
    EXPECT_TRUE(hint);
    const QString migratie = QStringLiteral("Bij Migratie geldt een bijzondere methode, lees de help. ");
    EXPECT_FALSE(toont(gegevens, migratie));
    RekenToestand().IsMBiljet[0] = true;
    gegevens->Koppel();
    EXPECT_TRUE(toont(gegevens, migratie));
    RekenToestand().IsMBiljet[0] = false;
    // The share's caption goes to the page "Investeringen" of the investments.
    TJaarstukPagina* aandeel = pagina("010.10");
    QLabel* link = nullptr;
    for (QLabel* l : aandeel->findChildren<QLabel*>())
        if (l->text() == QLatin1String("INVESTERINGSAFTREK-aandeel in %")) link = l;
    ASSERT_TRUE(link);
    QTest::mouseClick(link, Qt::LeftButton);
    QCoreApplication::processEvents();
    ASSERT_TRUE(hoofd->ActieveSubForm());
    EXPECT_EQ(hoofd->ActieveSubForm()->objectName(), QStringLiteral("Investeringen"));
    EXPECT_EQ(hoofd->ActieveSubForm()->HuidigePagina(), 1);
}

// The almanac keyword of the screen's pages names the part of the accounts.
TEST_F(WinstSchermTest, AlmanakTrefwoordVanDePagina)
{
    Bouw(RegistreerWinstScherm);
    TSubFrmWinst* scherm = Scherm();
    ASSERT_TRUE(scherm);
    EXPECT_EQ(scherm->AlmanakTrefwoord(), QStringLiteral("JSBedrijfsgegevens"));
    Onderneming(QStringLiteral("Bakkerij"));
    hoofd->ToonSubForm(QStringLiteral("Jaarstukken"), QString(), scherm->PaginaIndex(QStringLiteral("1601.00")));
    QCoreApplication::processEvents();
    EXPECT_EQ(scherm->AlmanakTrefwoord(), QStringLiteral("JSOpbrengsten"));
}

// The page markers reach the contents tree: a page with amounts is marked
// 5 for both persons, a page with imported cards 6, an empty page not at all.
TEST_F(WinstSchermTest, PaginamarkeringenInDeInhoud)
{
    Bouw(RegistreerWinstScherm);
    TSubFrmWinst* scherm = Scherm();
    ASSERT_TRUE(scherm);
    Onderneming(QStringLiteral("Bakkerij"));
    TKaartenbak& bak = JaarstukGegevens().Kaarten;
    const int slot = bak.VolgendeVrij();
    bak.Kaart(slot) = TKaart{};
    bak.Kaart(slot).ZetCode(QStringLiteral("301.00"));
    bak.Kaart(slot).ZetBedrag(4, 50);
    bak.ZetStatus(slot, 1);
    bak.ZetVolgendeVrij(slot + 1);
    BerekenJaarstukTotalen();
    const int goodwill = scherm->PaginaIndex(QStringLiteral("301.00"));
    const int voorraad = scherm->PaginaIndex(QStringLiteral("601.00"));
    ASSERT_GT(goodwill, 0);
    ASSERT_GT(voorraad, 0);
    hoofd->ToonSubForm(QStringLiteral("Jaarstukken"), QString(), voorraad);
    QCoreApplication::processEvents();
    EXPECT_EQ(scherm->PaginaMarkeringen().at(static_cast<std::size_t>(goodwill - 1)), 5);
    const auto merk = [&](int pagina) {
        int index = -1;
        const TTocNavigatie& toc = hoofd->TocNavigatie();
        for (int i = 0; i < toc.Toc.Count(); ++i)
            if (toc.Toc.GetTocRec(i)->SubFormIndex == scherm->SubFormIndex() && toc.Toc.GetTocRec(i)->PaginaIndex == pagina)
                index = i;
        if (index < 0) return std::pair<int, int>{-1, -1};
        const TTocRec* rec = toc.Toc.GetTocRec(index);
        return std::pair<int, int>{rec->WaarschuwingAangever, rec->WaarschuwingPartner};
    };
    EXPECT_EQ(merk(goodwill), (std::pair<int, int>{5, 5}));
    EXPECT_EQ(merk(voorraad), (std::pair<int, int>{0, 0}));
}

// On the annual accounts the window names the enterprise's annual-accounts
// file and its state; a read-only return shows only that it is read-only.
TEST_F(WinstSchermTest, TitelNoemtDeJaarstukken)
{
    Bouw(RegistreerWinstScherm);
    TSubFrmWinst* scherm = Scherm();
    ASSERT_TRUE(scherm);
    HuidigBestand() = QStringLiteral("Jansen 2021");
    TOnderneming& o = Ondernemingen().Onderneming(Onderneming(QStringLiteral("Bakkerij"), 2));
    o.Houder = QStringLiteral("Piet");
    o.ZetEigenaar(2);
    hoofd->VulCaption();
    const QString eigen = GeefBestandsnaam(AangifteJaarstukBestand(QStringLiteral("Jansen 2021")));
    EXPECT_TRUE(hoofd->windowTitle().endsWith(QStringLiteral("  ") + eigen + QStringLiteral(" (in gebruik bij Piet)")))
        << hoofd->windowTitle().toStdString();
    o.Link.ZetTekst(olr::Bestandsnaam, 40, QStringLiteral("molen.a22w"));
    o.KoppelStatus = 4;
    hoofd->VulCaption();
    EXPECT_TRUE(hoofd->windowTitle().endsWith(QStringLiteral("  molen.a22w (uitgenomen door Piet)")))
        << hoofd->windowTitle().toStdString();
    hoofd->AlleenLezen = true;
    hoofd->VulCaption();
    hoofd->AlleenLezen = false;
    EXPECT_TRUE(hoofd->windowTitle().endsWith(QStringLiteral("  molen.a22w (alleen-lezen)")))
        << hoofd->windowTitle().toStdString();
}

// A page taller than the window scrolls: its rows keep their height.
TEST_F(WinstSchermTest, LangePaginaSchuiftInPlaatsVanTeKnijpen)
{
    Bouw(RegistreerWinstScherm);
    TSubFrmWinst* scherm = Scherm();
    ASSERT_TRUE(scherm);
    Onderneming(QStringLiteral("Maatschap"));
    hoofd->ToonSubForm(QStringLiteral("Jaarstukken"), QString(), scherm->PaginaIndex(QStringLiteral("010.10")));
    QCoreApplication::processEvents();
    auto* aandeel = qobject_cast<TJaarstukPagina*>(scherm->nbWinst->currentWidget());
    ASSERT_TRUE(aandeel);
    int gezien = 0;
    for (const QRadioButton* k : aandeel->findChildren<QRadioButton*>()) {
        if (!k->isVisibleTo(aandeel)) continue;
        ++gezien;
        EXPECT_GE(k->height(), k->minimumSizeHint().height()) << k->text().toStdString();
    }
    EXPECT_GT(gezien, 0);
}

// On the share page of a maximised 1280-wide window every caption stands on
// one line, and each person's linked share stands under that person's
// heading; the partner's column only with a partner.
TEST_F(WinstSchermTest, AandeelpaginaBijschriftenEnPersoonkolommen)
{
    Bouw(RegistreerWinstScherm);
    hoofd->resize(1280, 770);
    TSubFrmWinst* scherm = Scherm();
    ASSERT_TRUE(scherm);
    Onderneming(QStringLiteral("Maatschap"));
    Ondernemingen().HuidigeOnderneming().Link.ZetInt32(ond::OffStaatNiveau, 2);
    for (const bool partner : {false, true}) {
        SCOPED_TRACE(partner);
        RekenToestand().PartnerAanwezig = partner;
        TJaarstukPagina* aandeel = Pagina(scherm, "010.10");
        ASSERT_TRUE(aandeel);
        aandeel->Koppel();
        // The page's share of a maximised window: the tree keeps about 290 pixels.
        for (QSplitter* s : hoofd->findChildren<QSplitter*>()) s->setSizes({290, s->width() - 290});
        QCoreApplication::processEvents();
        QGridLayout* raster = nullptr;
        for (QGridLayout* r : aandeel->findChildren<QGridLayout*>())
            if (r->columnCount() >= 3) raster = r;
        ASSERT_TRUE(raster);
        std::map<QString, int> rijVan;
        for (int i = 0; i < raster->count(); ++i) {
            int r = 0, k = 0, rs = 0, ks = 0;
            raster->getItemPosition(i, &r, &k, &rs, &ks);
            auto* l = qobject_cast<QLabel*>(raster->itemAt(i)->widget());
            if (!l || k != 0 || ks != 1 || !l->isVisibleTo(aandeel) || l->text().isEmpty()) continue;
            rijVan[l->text()] = r;
            EXPECT_GE(l->contentsRect().width(), l->fontMetrics().horizontalAdvance(l->text())) << l->text().toStdString();
        }
        const QLabel* koppen[] = {aandeel->findChild<QLabel*>(QStringLiteral("LKopAangever")),
                                  aandeel->findChild<QLabel*>(QStringLiteral("LKopPartner"))};
        ASSERT_TRUE(koppen[0] && koppen[1]);
        EXPECT_TRUE(koppen[0]->isVisibleTo(aandeel));
        EXPECT_EQ(koppen[1]->isVisibleTo(aandeel), partner);
        for (const char* bijschrift : {"Aandeel ondernemer in kapitaal, eind", "Aandeel ondernemer in winst"}) {
            ASSERT_TRUE(rijVan.count(QLatin1String(bijschrift))) << bijschrift;
            const int rij = rijVan[QLatin1String(bijschrift)];
            for (int persoon = 0; persoon < 2; ++persoon) {
                QLayoutItem* item = raster->itemAtPosition(rij, 1 + persoon);
                ASSERT_TRUE(item && item->widget()) << bijschrift;
                const QWidget* bedrag = item->widget();
                EXPECT_EQ(bedrag->isVisibleTo(aandeel), persoon == 0 || partner) << bijschrift;
                if (!bedrag->isVisibleTo(aandeel)) continue;
                const QRect kop = koppen[persoon]->geometry();
                EXPECT_TRUE(kop.left() <= bedrag->geometry().left() && bedrag->geometry().right() <= kop.right())
                    << bijschrift << " persoon " << persoon;
            }
        }
    }
}

// A box page loaded while the window is small widens its grid when the
// window grows: with room for all columns no horizontal scroll bar shows. On
// a page too narrow the grid scrolls, and every total and its rule stay under
// a column in view, within the grid's edges.
// Back on a box page with cards, the cursor stands on the last card in its
// first column that takes input.
TEST_F(WinstSchermTest, TerugOpDeDoospaginaStaatDeCursorOpDeLaatsteKaart)
{
    Bouw(RegistreerWinstScherm);
    TSubFrmWinst* scherm = Scherm();
    ASSERT_TRUE(scherm);
    Onderneming(QStringLiteral("Bakkerij"));
    const int goodwill = scherm->PaginaIndex(QStringLiteral("301.00"));
    ASSERT_GT(goodwill, 0);
    hoofd->ToonSubForm(QStringLiteral("Jaarstukken"), QString(), goodwill);
    QCoreApplication::processEvents();
    ASSERT_EQ(scherm->nbWinst->currentWidget()->objectName(), QStringLiteral("Doos"));
    TDsGrid* grid = scherm->Doos->Grid();
    ASSERT_TRUE(grid->isVisible());
    int kolom = 0;
    while (grid->IsAlleenLezenKolom(kolom)) ++kolom;
    for (int rij = 0; rij < 3; ++rij) {
        grid->setFocus();
        QCoreApplication::processEvents();
        grid->GaNaarCel(kolom, rij);
        QCoreApplication::processEvents();
        QTest::keyClicks(QApplication::focusWidget(), QString::number(rij + 1));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
    }

    hoofd->ToonSubForm(QStringLiteral("Jaarstukken"), QString(), scherm->PaginaIndex(QStringLiteral("300.00")));
    QCoreApplication::processEvents();
    hoofd->ToonSubForm(QStringLiteral("Jaarstukken"), QString(), goodwill);
    QCoreApplication::processEvents();
    EXPECT_EQ(scherm->Doos->LaatsteRij(), 2);
    EXPECT_EQ(grid->HuidigeRij(), 2);
    EXPECT_EQ(grid->HuidigeKolom(), kolom);
    ASSERT_TRUE(QApplication::focusWidget());
    EXPECT_TRUE(QApplication::focusWidget() == grid || grid->isAncestorOf(QApplication::focusWidget()));
}

TEST_F(WinstSchermTest, DoosGridVolgtPaginaBreedteEnTotalenBinnenGrid)
{
    Bouw(RegistreerWinstScherm);
    TSubFrmWinst* scherm = Scherm();
    ASSERT_TRUE(scherm);
    Onderneming(QStringLiteral("Bakkerij"));
    hoofd->ToonSubForm(QStringLiteral("Jaarstukken"), QString(), scherm->PaginaIndex(QStringLiteral("1601.00")));
    QCoreApplication::processEvents();
    TDsGrid* grid = scherm->Doos->Grid();
    auto boom = [this](int breedte) {
        for (QSplitter* s : hoofd->findChildren<QSplitter*>()) s->setSizes({breedte, s->width() - breedte});
        QCoreApplication::processEvents();
    };
    auto totalenBinnenGrid = [&] {
        int gezien = 0;
        for (QWidget* w : scherm->Doos->findChildren<QWidget*>()) {
            if (!(qobject_cast<TDsCalc*>(w) || qobject_cast<TDsLijn*>(w)) || !w->isVisibleTo(scherm->Doos)) continue;
            ++gezien;
            EXPECT_GE(w->geometry().left(), grid->geometry().left()) << w->metaObject()->className();
            EXPECT_LE(w->geometry().right(), grid->geometry().right()) << w->metaObject()->className();
        }
        EXPECT_GT(gezien, 0);
    };
    // Maximised at 1280: the tree keeps about 290 pixels.
    hoofd->resize(1280, 770);
    QCoreApplication::processEvents();
    boom(290);
    EXPECT_FALSE(grid->horizontalScrollBar()->isVisibleTo(grid));
    totalenBinnenGrid();
    // A narrow page scrolls the grid; scrolled to the last column.
    boom(800);
    ASSERT_TRUE(grid->horizontalScrollBar()->isVisibleTo(grid));
    grid->GaNaarCel(grid->KolomCount() - 1, 0);
    QCoreApplication::processEvents();
    totalenBinnenGrid();
}

// The four figure columns of the balance sheet and the profit-and-loss
// account are this year's commercial and fiscal figures, then last year's:
// each year's heading stands over its own pair of columns.
TEST_F(WinstSchermTest, JaarkoppenStaanBovenHunKolommen)
{
    Bouw(RegistreerWinstScherm);
    TSubFrmWinst* scherm = Scherm();
    ASSERT_TRUE(scherm);
    Onderneming(QStringLiteral("Bakkerij"));
    struct TGeval {
        const char* pagina;
        const char* eersteRij;
        const char* ditJaar;
        const char* vorigJaar;
    };
    for (const TGeval& g : {TGeval{"1500.00", "Opbrengsten", "Dit jaar", "Vorig jaar"},
                            TGeval{"200.00", "Immateriele vaste activa", "Eind jaar", "Begin jaar"}}) {
        SCOPED_TRACE(g.pagina);
        hoofd->ToonSubForm(QStringLiteral("Jaarstukken"), QString(), scherm->PaginaIndex(QLatin1String(g.pagina)));
        QCoreApplication::processEvents();
        auto* pagina = qobject_cast<TJaarstukPagina*>(scherm->nbWinst->currentWidget());
        ASSERT_TRUE(pagina);
        QGridLayout* raster = nullptr;
        int rij = -1;
        for (QGridLayout* r : pagina->findChildren<QGridLayout*>())
            for (int i = 0; i < r->count(); ++i)
                if (auto* l = qobject_cast<QLabel*>(r->itemAt(i)->widget()); l && l->text() == QLatin1String(g.eersteRij)) {
                    int k = 0, rs = 0, ks = 0;
                    r->getItemPosition(i, &rij, &k, &rs, &ks);
                    raster = r;
                }
        ASSERT_TRUE(raster);
        // The year heading whose width holds the middle of each figure column.
        auto kopBoven = [pagina](const QWidget* cijfer) {
            const int midden = cijfer->geometry().center().x();
            for (const QLabel* l : pagina->findChildren<QLabel*>())
                if (l->text().contains(QLatin1String("jaar")) && l->geometry().left() <= midden && l->geometry().right() >= midden &&
                    l->geometry().bottom() < cijfer->geometry().top())
                    return l->text();
            return QString();
        };
        const QString verwacht[] = {QLatin1String(g.ditJaar), QLatin1String(g.ditJaar), QLatin1String(g.vorigJaar),
                                    QLatin1String(g.vorigJaar)};
        for (int k = 1; k <= 4; ++k) {
            QLayoutItem* item = raster->itemAtPosition(rij, k);
            ASSERT_TRUE(item && item->widget()) << k;
            EXPECT_EQ(kopBoven(item->widget()), verwacht[k - 1]) << "kolom " << k;
        }
    }
    // A page whose columns are no years (the VAT check, the enterprise's
    // data) has no year headings.
    for (const char* code : {"2800.00", "010.00"}) {
        hoofd->ToonSubForm(QStringLiteral("Jaarstukken"), QString(), scherm->PaginaIndex(QLatin1String(code)));
        QCoreApplication::processEvents();
        auto* pagina = qobject_cast<TJaarstukPagina*>(scherm->nbWinst->currentWidget());
        ASSERT_TRUE(pagina);
        for (const QLabel* l : pagina->findChildren<QLabel*>())
            EXPECT_FALSE(l->text() == QLatin1String("Eind jaar") || l->text() == QLatin1String("Begin jaar")) << code;
    }
}

TEST_F(WinstSchermTest, NieuweJaarstukkenDialoog)
{
    QTemporaryDir map;
    HuidigBestand() = map.filePath(QStringLiteral("klant"));
    HuidigeMap() = map.path();
    const int index = Onderneming(QString(), 0);
    TOnderneming& o = Ondernemingen().Onderneming(index);
    o.Link.ZetByte(olr::Opslag, 0);
    const ib::TRecordBytes voor = o.Link;
    TdlgNieuweJaarstukken dialoog(o);
    dialoog.kgNaamDocument->clear();
    QTest::keyClicks(dialoog.kgNaamDocument, QStringLiteral("de.korf"));
    EXPECT_EQ(dialoog.kgNaamDocument->text(), QStringLiteral("dekorf"));
    // Pasted text is held to the same characters, the cursor after what was pasted.
    dialoog.kgNaamDocument->setCursorPosition(2);
    QApplication::clipboard()->setText(QStringLiteral(" 2021/:x\\"));
    dialoog.kgNaamDocument->paste();
    EXPECT_EQ(dialoog.kgNaamDocument->text(), QStringLiteral("de 2021xkorf"));
    EXPECT_EQ(dialoog.kgNaamDocument->cursorPosition(), 8);

    dialoog.kgNaamDocument->clear();
    dialoog.bbOkClick();
    EXPECT_EQ(meldingen.value(0), QStringLiteral("U dient een documentnaam voor de jaarstukken op te geven"));

    dialoog.kgNaamDocument->setText(QStringLiteral("korf"));
    dialoog.KgNaamOnd->setText(QStringLiteral("De Korf"));
    const QString weg = map.filePath(QStringLiteral("weg"));
    dialoog.ZetMap(weg);
    dialoog.bbOkClick();
    EXPECT_TRUE(meldingen.value(1).startsWith(QStringLiteral("Het opslaggebied (")));
    EXPECT_TRUE(meldingen.value(1).endsWith(QStringLiteral(") bestaat niet")));
    EXPECT_EQ(o.Link.Bytes(), voor.Bytes());
    EXPECT_NE(dialoog.result(), QDialog::Accepted);

    dialoog.ZetMap(map.path());
    dialoog.bbOkClick();
    EXPECT_EQ(dialoog.result(), QDialog::Accepted);
    EXPECT_EQ(o.Link.Tekst(olr::Naam, 40), QStringLiteral("De Korf"));
    EXPECT_EQ(o.Link.Tekst(olr::Bestandsnaam, 40), QStringLiteral("korf") + JaarstukExtensie());
    // The subject is the current enterprise: its name goes straight into field 4.
    EXPECT_EQ(Jaarstukdata().Veld(4), QStringLiteral("De Korf"));
}

TEST_F(WinstSchermTest, ImportDialoogOverneemkeuzeBevestigingEnLijstbestand)
{
    QTemporaryDir map;
    const QString pad = map.filePath(QStringLiteral("e.txt"));
    QFile f(pad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("WA2021\nKorf\nkop\n3d;100;40;x\n");
    f.close();

    TCVSImpDlg dialoog;
    int ontvangen = 0;
    int64_t vorig = -1;
    dialoog.ZetKoppelingen(
        [&](bool, TBoekhoudImport& import) {
            ++ontvangen;
            vorig = import.ZoekCode(QStringLiteral("3d"))->VorigTotaal;
        },
        [](TBoekhoudImport& import) { import.VoegCodeToe(QStringLiteral("301.00"), QStringLiteral("3d"), QStringLiteral("G"), 0); });
    bool bevestigen = false;
    dialoog.Bevestiging = [&](bool) { return bevestigen; };
    dialoog.KiesBestandDialoog = [&](const QString&) { return pad; };
    dialoog.Import().VoegCodeToe(QStringLiteral("301.00"), QStringLiteral("3d"), QStringLiteral("G"), 0);
    ASSERT_TRUE(dialoog.KiesBestand(true));
    EXPECT_TRUE(dialoog.BBok->isEnabled());
    EXPECT_EQ(dialoog.lvWinst->topLevelItemCount(), 1);

    dialoog.BBokClick();
    EXPECT_TRUE(meldingen.value(0).startsWith(QStringLiteral("U moet aangeven wat u wilt overnemen: ")))
        << meldingen.join(u'|').toStdString();
    dialoog.rbEind->setChecked(true);
    dialoog.BBokClick();
    EXPECT_EQ(ontvangen, 0);  // the confirmation said no: the dialog stays
    bevestigen = true;
    dialoog.BBokClick();
    EXPECT_EQ(ontvangen, 1);
    EXPECT_EQ(vorig, 0);
    EXPECT_EQ(dialoog.result(), QDialog::Accepted);

    // The list goes to the file the user chose, not next to the program.
    const QString lijst = map.filePath(QStringLiteral("codes.txt"));
    QString voorstel;
    dialoog.KiesUitvoerBestand = [&](const QString& v) {
        voorstel = v;
        return lijst;
    };
    dialoog.bbAfdrukClick();
    EXPECT_TRUE(voorstel.endsWith(QStringLiteral("CVS codes.txt")));
    EXPECT_FALSE(voorstel.startsWith(QCoreApplication::applicationDirPath()));
    QFile uit(lijst);
    ASSERT_TRUE(uit.open(QIODevice::ReadOnly));
    EXPECT_TRUE(uit.readAll().startsWith("3d;G;"));
}

// A first file that cannot be read is reported and the dialog stays open
// for another choice; only a cancelled first choice ends the import.
TEST_F(WinstSchermTest, OnleesbaarEersteImportbestandHoudtDeDialoogOpen)
{
    QTemporaryDir map;
    const QString pad = map.filePath(QStringLiteral("leeg.txt"));
    QFile f(pad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();

    TCVSImpDlg dialoog;
    QString keuze = pad;
    dialoog.KiesBestandDialoog = [&](const QString&) { return keuze; };
    EXPECT_TRUE(dialoog.KiesBestand(true));
    EXPECT_TRUE(meldingen.value(0).contains(QStringLiteral("niet goed leesbaar"))) << meldingen.join(u'|').toStdString();
    EXPECT_FALSE(dialoog.BBok->isEnabled());
    EXPECT_TRUE(dialoog.LBestand->text().isEmpty());
    keuze.clear();
    EXPECT_FALSE(dialoog.KiesBestand(true));
}

// A file refused with many faults gives one short message with their
// number and the first; the faults themselves go to the results window,
// the first hundred with the number of the rest.
TEST_F(WinstSchermTest, VeleImportfoutenInEenKorteMeldingEnHetResultatenvenster)
{
    QTemporaryDir map;
    const QString pad = map.filePath(QStringLiteral("fout.txt"));
    QFile f(pad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("WA2021\nKorf\nkop\n" + QByteArray("3d;abc;0;x\n").repeated(300));
    f.close();
    TCVSImpDlg dialoog;
    dialoog.KiesBestandDialoog = [&](const QString&) { return pad; };
    // The results window would wait for a user: its lines go to stderr.
    const bool zonderScherm = ZonderScherm();
    ZetZonderScherm(true);
    EXPECT_TRUE(dialoog.KiesBestand(true));
    ZetZonderScherm(zonderScherm);
    ASSERT_EQ(meldingen.size(), 1);
    EXPECT_TRUE(meldingen[0].contains(QStringLiteral("Er zijn 301 fouten gevonden."))) << meldingen[0].toStdString();
    EXPECT_LE(meldingen[0].count(QLatin1Char('\n')), 4) << meldingen[0].toStdString();
    EXPECT_TRUE(dialoog.bbWaarschuwing->isVisibleTo(&dialoog));

    // A fault that quotes a line of 20,000 characters: the message quotes a line of it.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("WA2021\nKorf\nkop\nzz;1;0;" + QByteArray(20000, 'x') + "\n");
    f.close();
    meldingen.clear();
    ZetZonderScherm(true);
    EXPECT_TRUE(dialoog.KiesBestand(true));
    ZetZonderScherm(zonderScherm);
    ASSERT_EQ(meldingen.size(), 1);
    EXPECT_TRUE(meldingen[0].contains(QStringLiteral("De eerste:\r\nOnbekende code op regel 4. \"zz;1;0;xxx"))) << meldingen[0].left(300).toStdString();
    EXPECT_LT(meldingen[0].size(), 400) << meldingen[0].left(300).toStdString();

    const struct {
        qsizetype fouten, getoond;
        const char* laatste;
    } gevallen[] = {{5000, 101, "... en nog 4900 fouten (5000 in totaal)."}, {100, 100, "fout 100"}, {2, 2, "fout 2"}};
    for (const auto& g : gevallen) {
        QStringList fouten;
        for (qsizetype i = 1; i <= g.fouten; ++i) fouten << QStringLiteral("fout %1").arg(i);
        const QStringList getoond = GetoondeImportFouten(fouten);
        EXPECT_EQ(getoond.size(), g.getoond);
        EXPECT_EQ(getoond.constLast(), QLatin1String(g.laatste));
    }
}

// Leaving the screen puts the program's own colour scheme back.
TEST_F(WinstSchermTest, VerlatenHerstelHetKleurschema)
{
    Bouw(RegistreerWinstScherm);
    hoofd->ZetKleurSchema(QLatin1Char('W'));
    ASSERT_TRUE(Scherm());
    hoofd->GaNaarSubForm(QStringLiteral("Persoon"));
    QCoreApplication::processEvents();
    EXPECT_EQ(hoofd->KleurLetter, QLatin1Char('W'));
}

TEST_F(WinstSchermTest, TussenoverzichtWisseltRondEnKleurtNaarStatus)
{
    Onderneming(QStringLiteral("Een"));
    {
        TFrmTussenJaarstukken dialoog;
        EXPECT_FALSE(dialoog.cmbOndernemingen->isVisibleTo(&dialoog));
        EXPECT_FALSE(dialoog.spbVolgende->isVisibleTo(&dialoog));
    }
    Onderneming(QStringLiteral("Twee"));
    Onderneming(QStringLiteral("Drie"), 3);
    TFrmTussenJaarstukken dialoog;
    EXPECT_TRUE(dialoog.cmbOndernemingen->isVisibleTo(&dialoog));
    EXPECT_EQ(dialoog.cmbOndernemingen->itemText(1), QStringLiteral(" 2. Twee"));
    dialoog.spbVorigeClick();
    EXPECT_EQ(Ondernemingen().HuidigeIndex(), 2);
    EXPECT_EQ(dialoog.palette().color(QPalette::Window), QColor(192, 220, 192));
    dialoog.spbVolgendeClick();
    EXPECT_EQ(Ondernemingen().HuidigeIndex(), 0);
    const std::pair<int, QColor> kleuren[] = {{2, QColor(220, 192, 192)}, {3, QColor(192, 220, 192)},
                                              {4, QColor(192, 192, 220)}, {5, QColor(255, 153, 0)}, {1, QColor()}};
    for (const auto& [status, kleur] : kleuren) EXPECT_EQ(JaarstukStatusKleur(status), kleur) << status;
    // A letter key jumps; "S" does not.
    QTest::keyClick(&dialoog, Qt::Key_S);
    EXPECT_TRUE(dialoog.GekozenPagina().isEmpty());
    QTest::keyClick(&dialoog, Qt::Key_B);
    EXPECT_EQ(dialoog.GekozenPagina(), QStringLiteral("400.00"));
}

// Ctrl+A in a cell of the wide grid of the depreciation row 1902.20 opens
// "Bewerken meerdere cellen" with its title, within the screen.
TEST_F(WinstSchermTest, MeerdereCellenVanEenBredeGridPastOpHetScherm)
{
    Bouw(RegistreerWinstScherm);
    TSubFrmWinst* scherm = Scherm();
    ASSERT_TRUE(scherm);
    Onderneming(QStringLiteral("Bakkerij"));
    const int pagina = scherm->PaginaIndex(QStringLiteral("1902.20"));
    ASSERT_GT(pagina, 0);
    hoofd->ToonSubForm(QStringLiteral("Jaarstukken"), QString(), pagina);
    QCoreApplication::processEvents();
    TDsGrid* grid = scherm->Doos->Grid();
    ASSERT_TRUE(grid->isVisible());
    int kolom = 0;
    while (grid->IsAlleenLezenKolom(kolom)) ++kolom;
    grid->setFocus();
    QCoreApplication::processEvents();
    grid->GaNaarCel(kolom, 0);
    QCoreApplication::processEvents();
    QString titel;
    QRect rand, werkruimte;
    bool gezien = false;
    QTimer::singleShot(0, [&] {
        auto* dlg = qobject_cast<TGridCopyDlg*>(QApplication::activeModalWidget());
        if (!dlg) return;
        gezien = true;
        titel = dlg->windowTitle();
        rand = dlg->geometry();
        werkruimte = dlg->screen()->availableGeometry();
        dlg->reject();
    });
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    ASSERT_TRUE(gezien);
    EXPECT_EQ(titel, QStringLiteral("Bewerken meerdere cellen"));
    EXPECT_TRUE(werkruimte.contains(rand)) << rand.x() << "," << rand.y() << " " << rand.width() << "x" << rand.height()
                                            << " in " << werkruimte.width() << "x" << werkruimte.height();
}

}  // namespace
