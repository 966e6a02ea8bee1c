// The box screen as a user works with it: open a box by number, type
// amounts in the card grid, leave the cell and see the code totals and the
// totals under the grid recalculated; the card letter of person and period;
// the marks of the boxes in the table of contents.

#include "calc/aangiftegegevens.h"
#include "calc/fiscal/fiscaleparameters.h"
#include "calc/kaartenladen.h"
#include "calc/rekenstappen.h"
#include "calc/rekenstart.h"
#include "calc/rekenvariabelen.h"
#include "calc/steps/berekeningsvarianten.h"
#include "calc/steps/variantantwoorden.h"
#include "foundation/tavfout.h"
#include "returndoc/doostabel.h"
#include "returndoc/kaartenbak.h"
#include "returndoc/orvstream.h"
#include "returndoc/persoonrecords.h"
#include "returndoc/persoonveldnamen.h"
#include "screens/doosform.h"
#include "controls/kleurenfontform.h"
#include "controls/kolomgridform.h"
#include "controls/labelsform.h"
#include "controls/tavheaderform.h"
#include "screens/doosframeform.h"
#include "screens/specialepaginaform.h"
#include "screens/specialepaginatabel.h"
#include "screens/subformdoos.h"
#include "screens/tests/schermtestform.h"
#include "xbrl/tests/instantiefeiten.h"
#include "xbrl/xbrlorv.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

class DoosSchermTest : public DoosSchermBasis {
protected:
    SchermHoofdForm& BouwMetDoos() { return Bouw([] { RegistreerDoosScherm(); }); }
    TSubFrmDoos* Scherm() const { return static_cast<TSubFrmDoos*>(hoofd->GeefSubForm(QStringLiteral("Aangifte"))); }

    // Box 0110.00 (wages): a generic box of the full grid whose third
    // amount column ("Loon") feeds a code total.
    static int KiesDoos(int& item)
    {
        const int regel = ZoekCodeIndex(QStringLiteral("0110.00"));
        if (regel > 0) item = Doostabel().Regel(regel).ItemNummers[3];
        return regel;
    }
    // The grid column of amount column `bedrag`, or of the flag for -1.
    static int GridKolom(const TSubFrmDoos* s, int bedrag)
    {
        const auto& defs = s->Doos->KolomDefs();
        for (int k = 0; k < static_cast<int>(defs.size()); ++k) {
            const TKolomDef& d = defs.at(static_cast<std::size_t>(k));
            if (bedrag < 0 ? d.Veld == TKaartVeld::Indicator : d.Veld == TKaartVeld::Bedrag && d.BedragNummer == bedrag)
                return k;
        }
        return -1;
    }
    // Box 0110.00 opened with three wage cards typed in (100, 200, 300);
    // its box number, the item of the amount column and its grid column.
    struct TDrieKaarten {
        int nummer = 0, item = 0, kolom = -1;
    };
    TDrieKaarten DrieKaarten()
    {
        TDrieKaarten d;
        const int regel = KiesDoos(d.item);
        EXPECT_GT(regel, 0);
        if (regel <= 0) return d;
        d.nummer = Doostabel().Regel(regel).Code.left(4).toInt();
        GaNaarNummer(d.nummer);
        d.kolom = GridKolom(Scherm(), 3);
        EXPECT_GE(d.kolom, 0);
        if (d.kolom < 0) return d;
        for (int rij = 0; rij < 3; ++rij)
            TypBedrag(Scherm()->Doos->Grid(), d.kolom, rij, QString::number(100 * (rij + 1)));
        EXPECT_EQ(Codetotaal(0, d.item), 600);
        return d;
    }
    void TypBedrag(TDsGrid* grid, int kolom, int rij, const QString& tekst)
    {
        grid->setFocus();
        QCoreApplication::processEvents();
        grid->GaNaarCel(kolom, rij);
        QCoreApplication::processEvents();
        QTest::keyClicks(QApplication::focusWidget(), tekst);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
    }
};

TEST_F(DoosSchermTest, BedragenInDeGridKomenInDeTotalen)
{
    SchermHoofdForm& h = BouwMetDoos();
    int item = 0;
    const int regel = KiesDoos(item);
    ASSERT_GT(regel, 0);
    const TCode code = Doostabel().Regel(regel);
    GaNaarNummer(code.Code.left(4).toInt());
    EXPECT_EQ(h.Waar(), QStringLiteral("Aangifte/") + code.KorteCode);
    TSubFrmDoos* s = Scherm();
    EXPECT_EQ(HuidigeDoosCode().Code, code.Code);
    EXPECT_EQ(s->LTitel->text().trimmed(), (code.KorteCode.leftJustified(9, u' ') + code.Titel).trimmed());

    int kolom = -1;
    const auto& defs = s->Doos->KolomDefs();
    for (int k = 0; k < static_cast<int>(defs.size()); ++k)
        if (defs.at(static_cast<std::size_t>(k)).ItemNummer == item) kolom = k;
    ASSERT_GE(kolom, 0);

    TypBedrag(s->Doos->Grid(), kolom, 0, QStringLiteral("1250"));
    EXPECT_EQ(Codetotaal(0, item), 1250);
    TypBedrag(s->Doos->Grid(), kolom, 1, QStringLiteral("750"));
    EXPECT_EQ(Codetotaal(0, item), 2000);
    EXPECT_TRUE(s->Doos->Totaal(3)->text().contains(QStringLiteral("2.000"))) << s->Doos->Totaal(3)->text().toStdString();
    EXPECT_EQ(Codetotaal(1, item), 0);
    EXPECT_TRUE(meldingen.isEmpty()) << meldingen.join(u'|').toStdString();

    // The box holds data for the declarant: its record gets mark 5.
    const TDoosMarkering& m = s->DoosMarkeringen().at(static_cast<std::size_t>(regel - 1));
    ASSERT_GE(m.TocIndex, 0);
    EXPECT_EQ(m.Aangever, 5);
    EXPECT_EQ(h.TocNavigatie().Toc.GetTocRec(m.TocIndex)->WaarschuwingAangever, 5);
    s->VulDoosOverzichtLijst();
    EXPECT_EQ(h.DoosOverzicht.value(regel - 1).at(1), u'*');
}

// Coming back to a box with cards puts the cursor on the last card, in its
// first column that takes input, ready to add or correct the latest entry.
TEST_F(DoosSchermTest, TerugInDeDoosStaatDeCursorOpDeLaatsteKaart)
{
    BouwMetDoos();
    const TDrieKaarten d = DrieKaarten();
    ASSERT_FALSE(HasFailure());

    GaNaarNummer(d.nummer + 1);
    QCoreApplication::processEvents();
    GaNaarNummer(d.nummer);
    QCoreApplication::processEvents();
    TDsGrid* grid = Scherm()->Doos->Grid();
    EXPECT_EQ(grid->HuidigeRij(), 2);
    int eersteInvoer = 0;
    while (grid->IsAlleenLezenKolom(eersteInvoer)) ++eersteInvoer;
    EXPECT_EQ(grid->HuidigeKolom(), eersteInvoer);
    ASSERT_TRUE(QApplication::focusWidget());
    EXPECT_TRUE(grid->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == grid);
    EXPECT_TRUE(meldingen.isEmpty()) << meldingen.join(u'|').toStdString();
}

// Switching to another program and back keeps the cursor where it was: the
// page is loaded again, and the grid's current cell is the one the user
// left, not the last card where a fresh visit of the box starts.
TEST_F(DoosSchermTest, NaTerugkeerInHetProgrammaStaatDeCursorOpDezelfdeCel)
{
    BouwMetDoos();
    const TDrieKaarten d = DrieKaarten();
    ASSERT_FALSE(HasFailure());
    TDsGrid* grid = Scherm()->Doos->Grid();
    grid->GaNaarCel(d.kolom, 1);
    QCoreApplication::processEvents();
    ASSERT_EQ(grid->HuidigeRij(), 1);

    Scherm()->DoApplicationActivate();
    QCoreApplication::processEvents();
    EXPECT_EQ(grid->HuidigeRij(), 1);
    EXPECT_EQ(grid->HuidigeKolom(), d.kolom);
    ASSERT_TRUE(QApplication::focusWidget());
    EXPECT_TRUE(grid->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == grid);
    EXPECT_EQ(Codetotaal(0, d.item), 600);
    EXPECT_TRUE(meldingen.isEmpty()) << meldingen.join(u'|').toStdString();
}

TEST_F(DoosSchermTest, KaartLetterVolgtPersoonEnPeriode)
{
    SchermHoofdForm& h = BouwMetDoos();
    int item = 0;
    const int regel = KiesDoos(item);
    ASSERT_GT(regel, 0);
    GaNaarNummer(Doostabel().Regel(regel).Code.left(4).toInt());
    TSubFrmDoos* s = Scherm();
    EXPECT_EQ(s->Doos->PersoonLetters(), QStringLiteral("A"));
    // The partner's cards; without a foreign period the view stays 0.
    h.ZetHuidigePersoon(1);
    h.ZetPeriodeWeergave(4);
    s->StartLaden();
    EXPECT_EQ(s->Doos->PersoonLetters(), QStringLiteral("E"));
    EXPECT_EQ(h.HuidigePeriode(), 0);
    h.ZetPeriodeWeergave(3);
    try {
        s->StartLaden();
        ADD_FAILURE() << "no error for period kind 3";
    } catch (const ETavFout& e) {
        EXPECT_EQ(e.Melding(), QStringLiteral("Foutieve BoB in BepaalKenmerk"));
    }
    h.ZetPeriodeWeergave(0);
}

// The person bar's second tab names the partner kind. A return without a
// partner (client B opened after client A with a spouse) shows no second,
// empty tab that leads nowhere.
TEST_F(DoosSchermTest, PersoonBalkZonderPartnerHeeftGeenLegeTab)
{
    BouwMetDoos();
    int item = 0;
    const int regel = KiesDoos(item);
    ASSERT_GT(regel, 0);
    GaNaarNummer(Doostabel().Regel(regel).Code.left(4).toInt());
    TSubFrmDoos* s = Scherm();
    auto* balk = s->findChild<TTavHeader*>(QStringLiteral("PersoonBalk"));
    ASSERT_TRUE(balk);
    TBerekeningsvariantGegevens& v = BerekeningsvariantGegevens();
    const TBerekeningsvariantGegevens bewaard = v;
    // Loaded and refreshed as after opening a return, with the partner kind
    // the calculation found: with a partner the partner's data show; without
    // one they show once the situation is complete.
    auto laad = [&](int soort) {
        s->StartLaden();
        QCoreApplication::processEvents();
        v.ToonPartnerGegevens = true;
        v.PartnerSoort = soort;
        s->NaVerversen();
        s->ToonPaginaStatus();
    };
    laad(2);
    EXPECT_FALSE(balk->isHidden());
    EXPECT_EQ(balk->Tabs(), (QStringList{QStringLiteral("Aangever"), QStringLiteral("Echtgenoot")}));
    laad(0);
    EXPECT_EQ(balk->Tabs(), QStringList{QStringLiteral("Aangever")});
    laad(1);
    EXPECT_EQ(balk->Tabs(), (QStringList{QStringLiteral("Aangever"), QStringLiteral("Huisgenoot")}));
    v = bewaard;
}

TEST_F(DoosSchermTest, DoosZonderTocRecordMarkeertRecordNulNiet)
{
    SchermHoofdForm& h = BouwMetDoos();
    int item = 0;
    const int regel = KiesDoos(item);
    ASSERT_GT(regel, 0);
    TSubFrmDoos* s = Scherm();
    TTocList& toc = h.TocNavigatie().Toc;
    const int index = s->DoosMarkeringen().at(static_cast<std::size_t>(regel - 1)).TocIndex;
    ASSERT_GT(index, 0);
    toc.GetTocRec(index)->CodeTekst = QStringLiteral("weg");
    s->ZoekTocIndexen();
    EXPECT_EQ(s->DoosMarkeringen().at(static_cast<std::size_t>(regel - 1)).TocIndex, -1);

    Codetotaal(0, item) = 10;
    s->VoegPaginaWaarschuwingenToe();
    EXPECT_EQ(s->DoosMarkeringen().at(static_cast<std::size_t>(regel - 1)).Aangever, 5);
    EXPECT_EQ(toc.GetTocRec(0)->WaarschuwingAangever, 0);
    EXPECT_EQ(toc.GetTocRec(index)->WaarschuwingAangever, 0);
}

// A mark follows the box's data both ways: it goes when the data goes.
TEST_F(DoosSchermTest, MarkeringVerdwijntMetDeGegevens)
{
    SchermHoofdForm& h = BouwMetDoos();
    int item = 0;
    const int regel = KiesDoos(item);
    ASSERT_GT(regel, 0);
    TSubFrmDoos* s = Scherm();
    const int index = s->DoosMarkeringen().at(static_cast<std::size_t>(regel - 1)).TocIndex;
    ASSERT_GE(index, 0);
    TTocRec* rec = h.TocNavigatie().Toc.GetTocRec(index);
    Codetotaal(0, item) = 10;
    s->VoegPaginaWaarschuwingenToe();
    EXPECT_EQ(rec->WaarschuwingAangever, 5);
    Codetotaal(0, item) = 0;
    s->VoegPaginaWaarschuwingenToe();
    EXPECT_EQ(rec->WaarschuwingAangever, 0);
}

// Box 1110.00 (own-home forfait) asks for the country of the home only when
// the declarant or the partner files a C- or M-form; its table row starts
// with the country.
TEST_F(DoosSchermTest, EigenWoningforfaitVraagtLandAlleenBijCOfMBiljet)
{
    BouwMetDoos();
    const int regel = ZoekCodeIndex(QStringLiteral("1110.00"));
    ASSERT_GT(regel, 0);
    ASSERT_EQ(Doostabel().Regel(regel).Locatie, 2);
    GaNaarNummer(1110);
    TSubFrmDoos* s = Scherm();
    ASSERT_EQ(HuidigeDoosCode().Code, QStringLiteral("1110.00"));
    TFrameDoos* frame = s->Doos->FrameDoos();
    ASSERT_TRUE(frame);
    EXPECT_EQ(HuidigeDoosCode().Locatie, 1);
    EXPECT_FALSE(frame->KgLandCode()->isVisibleTo(frame));

    ZetPersoonAntwoord(0, variantantw::kErgBiljet, QStringLiteral("c"));
    GaNaarNummer(40000);
    GaNaarNummer(1110);
    frame = s->Doos->FrameDoos();
    ASSERT_TRUE(frame);
    EXPECT_EQ(HuidigeDoosCode().Locatie, 2);
    EXPECT_TRUE(frame->KgLandCode()->isVisibleTo(frame));
}

// The remark under the grid stands three times the window's font size below it.
TEST_F(DoosSchermTest, OpmerkingOnderDeGridVolgtDeSchaal)
{
    SchermHoofdForm& h = BouwMetDoos();
    ASSERT_GT(ZoekCodeIndex(QStringLiteral("4110.00")), 0);
    GaNaarNummer(4110);
    TSubFrmDoos* s = Scherm();
    ASSERT_TRUE(s->Doos->Grid());
    ASSERT_TRUE(s->LOpmerking->isVisibleTo(s));
    for (const int schaal : {9, 12}) {
        h.HuidigeSchaal = schaal;
        s->NaVerversen();
        EXPECT_EQ(s->LOpmerking->y(), s->Doos->Grid()->geometry().bottom() + 1 + 3 * schaal) << schaal;
    }
}

// The long explanation of box 1150.00 breaks its lines on a narrow page:
// it stays within the page, the box moves down under it, and on a wider
// page it takes fewer lines again.
TEST_F(DoosSchermTest, UitlegBlijftBinnenDePaginaBovenDeDoos)
{
    BouwMetDoos();
    ASSERT_GT(ZoekCodeIndex(QStringLiteral("1150.00")), 0);
    GaNaarNummer(1150);
    TSubFrmDoos* s = Scherm();
    TTavEtiket* uitleg = s->eeInfoTekst;
    ASSERT_TRUE(uitleg->isVisibleTo(s));
    const QWidget* pagina = uitleg->parentWidget();
    auto regels = [&](int breedte) {
        s->resize(breedte, s->height());
        EXPECT_EQ(pagina->width(), breedte);
        const QRect vak(uitleg->mapTo(s, QPoint(0, 0)), uitleg->size());
        EXPECT_LE(uitleg->geometry().right(), pagina->width()) << breedte;
        EXPECT_LE(vak.bottom(), s->Doos->mapTo(s, QPoint(0, 0)).y()) << breedte;
        return uitleg->GetoondeRegels().size();
    };
    const auto smal = regels(300);
    EXPECT_GT(smal, uitleg->Lines().size()) << uitleg->Lines().join(u'|').toStdString();
    EXPECT_LT(regels(1400), smal);
}

TEST_F(DoosSchermTest, TotaalLabelAlleenVoorGeheleGetallenBinnenBereik)
{
    BouwMetDoos();
    TSubFrmDoos* s = Scherm();
    GaNaarNummer(100);
    auto& label = *new TDsCalc(s);
    EXPECT_EQ(s->KoppelDoosCalcLbl(static_cast<TBindbaarControl*>(&label), 1100, valTekst), 0);
    EXPECT_EQ(s->KoppelDoosCalcLbl(static_cast<TBindbaarControl*>(&label), 1100, valPosInt), 1);
    EXPECT_THROW(s->KoppelDoosCalcLbl(static_cast<TBindbaarControl*>(&label), 1801, valInt), ERangeError);
    EXPECT_THROW(s->KoppelDoosCalcLbl(static_cast<TBindbaarControl*>(&label), 999, valInt), ERangeError);
}

// Box 1471.00 (ordinary gifts) as a user fills it: the gift is typed into
// the column "Gift", the flag "j" marks a cultural institution. The routine
// splits the gift over the grey and the hidden columns; after leaving the box the
// recalculated return deducts the gift above the threshold, a cultural gift
// with its increase of 25%.
TEST_F(DoosSchermTest, GewoneGiftKomtInDeGiftenaftrek)
{
    SchermHoofdForm& h = BouwMetDoos();
    // Income, so that the gifts fall within the maximum: a wage of 40,000.
    GaNaarNummer(110);
    TSubFrmDoos* s = Scherm();
    TypBedrag(s->Doos->Grid(), GridKolom(s, 3), 0, QStringLiteral("40000"));

    GaNaarNummer(1471);
    ASSERT_EQ(h.Waar(), QStringLiteral("Aangifte/1471.00"));
    const int gift = GridKolom(s, 2);
    const int vlag = GridKolom(s, -1);
    ASSERT_GE(gift, 0);
    ASSERT_GE(vlag, 0);
    const auto& defs = s->Doos->KolomDefs();
    EXPECT_EQ(defs.at(static_cast<std::size_t>(gift)).Kop, QStringLiteral("Gift"));
    EXPECT_FALSE(defs.at(static_cast<std::size_t>(gift)).AlleenLezen);
    // The cultural part shows grey; the SBBI and other parts are computed
    // into columns that are not shown.
    ASSERT_GE(GridKolom(s, 3), 0);
    EXPECT_TRUE(defs.at(static_cast<std::size_t>(GridKolom(s, 3))).AlleenLezen);
    for (int deel : {4, 5}) EXPECT_LT(GridKolom(s, deel), 0) << deel;
    TypBedrag(s->Doos->Grid(), gift, 0, QStringLiteral("2000"));
    const int slot = s->Doos->Kaarten().Kaarten().at(0);
    const TKaart& kaart = Kaartenbak().Kaart(slot);
    EXPECT_EQ(kaart.Bedrag(2), 2000);
    EXPECT_EQ(kaart.Bedrag(5), 2000);

    // Leaving the box recalculates the return: threshold 1% of 40,000.
    GaNaarNummer(40000);
    const int sectie = RekenToestand().Berekeningsvariant[0];
    ASSERT_EQ(Item(sectie, 0, 420), 40000);
    EXPECT_EQ(Item(sectie, 0, 369), 2000);
    EXPECT_EQ(Item(sectie, 0, 392), 1600);

    GaNaarNummer(1471);
    s = Scherm();
    TypBedrag(s->Doos->Grid(), vlag, 0, QStringLiteral("j"));
    EXPECT_EQ(Kaartenbak().Kaart(slot).Bedrag(2), 2000);
    EXPECT_EQ(Kaartenbak().Kaart(slot).Bedrag(3), 2000);
    EXPECT_EQ(Kaartenbak().Kaart(slot).Bedrag(5), 0);
    GaNaarNummer(40000);
    EXPECT_EQ(Item(sectie, 0, 367), 2000);
    EXPECT_EQ(Item(sectie, 0, 372), 500);
    EXPECT_EQ(Item(sectie, 0, 392), 2100);
    EXPECT_TRUE(meldingen.isEmpty()) << meldingen.join(u'|').toStdString();
}

// Pictures of the box screen with a filled box and of the tree, for a look
// by eye; written only when IB_SCHERMAFDRUK names a folder.
// A hand-built page is made when it is first shown; it then has what the
// window and the screen gave every control before: the font passes, the
// type-over preference, the read-only state and the screen's keys.
TEST_F(DoosSchermTest, HandgebouwdePaginaKrijgtBijTonenWatHetSchermHad)
{
    SchermHoofdForm& h = BouwMetDoos();
    TSubFrmDoos* s = Scherm();
    for (int i = 1; i < s->awbx->count(); ++i)
        if (auto* p = qobject_cast<TSpecialePagina*>(s->awbx->widget(i))) EXPECT_FALSE(p->IsGebouwd()) << p->Doos().toStdString();
    QString doos;
    for (const TSpecialeDoos& d : SpecialeDozen())
        if (d.soort == 146) doos = QLatin1String(d.doos);
    TSpecialePagina* pagina = SpecialePagina(s->awbx, doos);
    ASSERT_NE(pagina, nullptr);

    h.PasOpmaakToeOpVenster(14, h.Lettertype);
    h.ZetOverschrijfModus(true);
    s->ZetAlleenLezen(true);
    GaNaarNummer(doos.left(4).toInt());
    ASSERT_EQ(HuidigeDoosCode().Code, doos);
    ASSERT_TRUE(pagina->IsGebouwd());
    EXPECT_EQ(s->awbx->currentWidget(), pagina);

    const QList<TKolomGrid*> grids = pagina->findChildren<TKolomGrid*>();
    ASSERT_FALSE(grids.isEmpty());
    for (const TKolomGrid* g : grids) {
        EXPECT_TRUE(g->AlleenLezen()) << g->objectName().toStdString();
        EXPECT_TRUE(g->OverwriteMode) << g->objectName().toStdString();
        EXPECT_EQ(g->font().pointSize(), BepaalCourierGrootte(14)) << g->objectName().toStdString();
    }
    // A caption looks like the screen's own plain labels.
    const TNewLabel* bijschrift = nullptr;
    for (const TKolomGrid* g : grids)
        if (!bijschrift) bijschrift = pagina->findChild<TNewLabel*>(QLatin1Char('L') + g->objectName());
    ASSERT_NE(bijschrift, nullptr);
    EXPECT_EQ(bijschrift->font(), s->LOpmerking->font());
    // The screen's keys work on the page's controls: page down goes on to the next box.
    const int regel = s->HuidigePagina();
    QTest::keyClick(grids.first(), Qt::Key_PageDown);
    QCoreApplication::processEvents();
    EXPECT_GT(s->HuidigePagina(), regel);
    EXPECT_TRUE(meldingen.isEmpty()) << meldingen.join(u'|').toStdString();
}

TEST_F(DoosSchermTest, Schermafdruk)
{
    const QString map = qEnvironmentVariable("IB_SCHERMAFDRUK");
    if (map.isEmpty()) GTEST_SKIP();
    SchermHoofdForm& h = BouwMetDoos();
    int item = 0;
    const int regel = KiesDoos(item);
    GaNaarNummer(Doostabel().Regel(regel).Code.left(4).toInt());
    TSubFrmDoos* s = Scherm();
    int kolom = 0;
    const auto& defs = s->Doos->KolomDefs();
    for (int k = 0; k < static_cast<int>(defs.size()); ++k)
        if (defs.at(static_cast<std::size_t>(k)).ItemNummer == item) kolom = k;
    TypBedrag(s->Doos->Grid(), 0, 0, QStringLiteral("Bouwbedrijf Jansen"));
    TypBedrag(s->Doos->Grid(), kolom, 0, QStringLiteral("41250"));
    TypBedrag(s->Doos->Grid(), 0, 1, QStringLiteral("Uitzendbureau Snel"));
    TypBedrag(s->Doos->Grid(), kolom, 1, QStringLiteral("3800"));
    QCoreApplication::processEvents();
    h.grab().save(QDir(map).filePath(QStringLiteral("doosscherm.png")));
    Boom()->grab().save(QDir(map).filePath(QStringLiteral("boom.png")));
}

// A second extra text of 10 or more characters is the card's longer text,
// the place field: every such column of the box table is bound to it in the
// card frame, and to the short text only in the grid.
TEST(DoosVelden, LangeTweedeTekstIsHetPlaatsveld)
{
    ResetDoostabel();
    BouwDoostabel();
    int lang = 0;
    for (int i = 1; i <= Doostabel().Aantal(); ++i) {
        const TCode& r = Doostabel().Regel(i);
        if (r.Datum2Soort == 0) continue;
        const auto velden = BouwVeldDefs(r);
        const auto tweede = std::find_if(velden.begin(), velden.end(), [](const TKolomDef& d) {
            return d.Veld == TKaartVeld::Extra2 || (d.Veld == TKaartVeld::Plaats && d.Kop != QStringLiteral("Plaats"));
        });
        ASSERT_NE(tweede, velden.end()) << r.Code.toStdString();
        if (r.Datum2Lengte >= 10) {
            ++lang;
            EXPECT_EQ(tweede->Veld, TKaartVeld::Plaats) << r.Code.toStdString();
            EXPECT_EQ(tweede->Breedte, std::min<int>(r.Datum2Lengte, 35)) << r.Code.toStdString();
        } else {
            EXPECT_EQ(tweede->Veld, TKaartVeld::Extra2) << r.Code.toStdString();
            EXPECT_LE(tweede->Breedte, 9) << r.Code.toStdString();
        }
        for (const TKolomDef& d : BouwKolomDefs(r)) EXPECT_NE(d.Veld, TKaartVeld::Plaats) << r.Code.toStdString();
    }
    EXPECT_GE(lang, 1);
    ResetDoostabel();
}

// A trust capital typed on its card: the activity is kept whole in the place
// field, stays so through the return's save and load, and is filed with the
// card: an own business with its activity and the answer whether it pays
// profit tax.
TEST_F(DoosSchermTest, ActiviteitVanAfgezonderdVermogenWordtBewaardEnIngediend)
{
    SchermHoofdForm& h = BouwMetDoos();
    VulFiscaleFactoren();
    ZetPersoonVeld(0, pveld::P_Dat_Geb, QStringLiteral("01061970"));
    ZetPersoonVeld(0, pveld::P_Sofi, QStringLiteral("111222333"));
    // Whether a trust capital is involved is an answer of its own; no page
    // asks it, so the return has it as stored.
    ZetPersoonAntwoord(0, pantw::xjn_trustvermogen, QStringLiteral("j"));
    GaNaarNummer(3805);
    ASSERT_EQ(h.Waar(), QStringLiteral("Aangifte/3805.00"));
    TFrameDoos* frame = Scherm()->Doos->FrameDoos();
    ASSERT_TRUE(frame && frame->isVisibleTo(Scherm()));
    const auto veld = [frame](const QString& kop) -> TKolomGrid* {
        for (int i = 0; i < static_cast<int>(frame->VeldDefs().size()); ++i)
            if (frame->Label(i)->text() == kop) return frame->VeldGrid(i);
        return nullptr;
    };
    const struct {
        const char* kop;
        const char* tekst;
    } invoer[] = {{"Naam van het APV", "Stichting Familievermogen"},
                  {"Rechtsvorm", "Stichting"},
                  {"Land", "CUW"},
                  {"Activiteit (bij ondern.) *", "Beleggingsonderneming"},
                  {"Verm. 1/1", "500000"},
                  {"Verm. 31/12", "520000"},
                  {"Betaalt winstbelasting?", "J"}};
    for (const auto& v : invoer) {
        TKolomGrid* grid = veld(QString::fromUtf8(v.kop));
        ASSERT_NE(grid, nullptr) << v.kop;
        TypInGridCel(grid, 0, 0, QString::fromUtf8(v.tekst));
    }
    const int slot = frame->HuidigeKaart();
    ASSERT_GT(slot, 0);
    EXPECT_EQ(Kaartenbak().Kaart(slot).Plaats(), QStringLiteral("Beleggingsonderneming"));
    EXPECT_EQ(Kaartenbak().Kaart(slot).Periode1(), QString());

    // Saved and loaded again, the card keeps it.
    QByteArray opgeslagen;
    {
        TOrvStream s;
        ASSERT_TRUE(s.Opslaan()) << s.LaatsteFout().toStdString();
        opgeslagen = s.Bytes();
    }
    ResetKaartenbak();
    MaakKaarten();
    {
        TOrvStream s;
        s.LaadBytes(opgeslagen);
        ASSERT_TRUE(s.Inlezen()) << s.LaatsteFout().toStdString();
    }
    int geladen = 0;
    for (int i = 1; i < Kaartenbak().VolgendeVrij(); ++i)
        if (Kaartenbak().Status(i) == doos::StatusInGebruik && Kaartenbak().Kaart(i).Code() == QStringLiteral("3805.00"))
            geladen = i;
    ASSERT_GT(geladen, 0);
    EXPECT_EQ(Kaartenbak().Kaart(geladen).Plaats(), QStringLiteral("Beleggingsonderneming"));

    LaadKaartenEnHerbereken();
    TXbrl_Orv orv;
    TXbrlMeldingen fouten;
    ASSERT_TRUE(orv.MaakAangifte(0, &fouten));
    const xbrltest::TInstantie x(orv.XbrlTekst);
    ASSERT_TRUE(x.Geldig());
    EXPECT_EQ(x.Waarde(QStringLiteral("bd-i:TrustCapitalName")), QStringLiteral("Stichting Familievermogen"));
    EXPECT_EQ(x.Waarde(QStringLiteral("bd-i:TrustCapitalCountry")), QStringLiteral("CUW"));
    EXPECT_EQ(x.Waarde(QStringLiteral("bd-i:TrustCapitalOwnBusiness")), QStringLiteral("true"));
    EXPECT_EQ(x.Waarde(QStringLiteral("bd-i:TrustCapitalBusinessActivitiesDescription")),
              QStringLiteral("Beleggingsonderneming"));
    EXPECT_EQ(x.Waarde(QStringLiteral("bd-i:TrustCapitalSubjectToTaxation")), QStringLiteral("true"));
    WisFiscaleParameters();
}

}  // namespace
