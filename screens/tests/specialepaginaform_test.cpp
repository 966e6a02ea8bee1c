// The hand-built box pages in the running box screen: every control of every
// page shows the variable its table row names, the joint-items page lays its
// columns out by the fiscal-partner state, and the row-list pages step
// through their rows and stop at the ends.

#include "calc/aangiftegegevens.h"
#include "foundation/recordextended.h"
#include "calc/aangiftetabellen.h"
#include "calc/fiscal/fiscaleparameters.h"
#include "calc/invoernummers.h"
#include "calc/kaartenladen.h"
#include "calc/leningenenaandelen.h"
#include "calc/rekenstappen.h"
#include "calc/rekenstart.h"
#include "calc/rekenvariabelen.h"
#include "calc/steps/aftrekposten.h"
#include "calc/steps/belastingperbox.h"
#include "calc/steps/eigenwoningleningen.h"
#include "calc/steps/studiejaren.h"
#include "calc/steps/berekeningsvarianten.h"
#include "calc/verliesverrekening.h"
#include "controls/kleinecontrolsform.h"
#include "controls/kolomgridform.h"
#include "controls/labelsform.h"
#include "controls/radiogroepform.h"
#include "filing/box23controle.h"
#include "filing/inkomenscontrole.h"
#include "filing/tests/controleregelhulp.h"
#include "foundation/helpdiensten.h"
#include "returndoc/doostabel.h"
#include "returndoc/investeringsregister.h"
#include "returndoc/kaartenbak.h"
#include "returndoc/persoonrecords.h"
#include "returndoc/persoonveldnamen.h"
#include "screens/orvschermlogica.h"
#include "screens/specialepaginaform.h"
#include "screens/specialepaginatabel.h"
#include "screens/subformdoos.h"
#include "screens/tests/schermtestform.h"

#include <QLineEdit>
#include <QLocale>
#include <QStyle>
#include <QPushButton>
#include <QSet>
#include <QStackedWidget>
#include <QTest>

#include <functional>
#include <limits>

#include <gtest/gtest.h>

namespace {

class SpecialePaginaTest : public DoosSchermBasis {
protected:
    void SetUp() override
    {
        DoosSchermBasis::SetUp();
        Bouw([] { RegistreerDoosScherm(); });
    }
    TSubFrmDoos* Scherm() const { return static_cast<TSubFrmDoos*>(hoofd->GeefSubForm(QStringLiteral("Aangifte"))); }
    TSpecialePagina* Open(const QString& doos)
    {
        hoofd->GaNaarTocTekst(doos);
        QCoreApplication::processEvents();
        TSubFrmDoos* s = Scherm();
        if (!s || HuidigeDoosCode().Code != doos) return nullptr;
        auto* pagina = qobject_cast<TSpecialePagina*>(s->awbx->currentWidget());
        return pagina && pagina->Doos() == doos ? pagina : nullptr;
    }
    // The page of a declarant born in 1970, with the fiscal tables loaded so
    // that a recalculation can run behind it (the test clears them again).
    TSpecialePagina* OpenVoorBerekening(const QString& doos)
    {
        VulFiscaleFactoren();
        ZetPersoonVeld(0, pveld::P_Dat_Geb, QStringLiteral("01061970"));
        return Open(doos);
    }
    template <class T>
    T* Control(TSpecialePagina* pagina, const char* naam)
    {
        return qobject_cast<T*>(pagina->Control(QLatin1String(naam)));
    }
    // Reloads the page with the declarant or the partner on screen.
    void ZetPersoon(int persoon)
    {
        hoofd->ZetHuidigePersoon(persoon);
        Scherm()->StartLaden();
        QCoreApplication::processEvents();
    }
};

// Writes a value that identifies binding `index` into its variable.
void ZetKenmerk(const TPaginaKoppeling& k, int persoon, int index)
{
    const TBindingAdres a = ResolveerAdres(k, persoon);
    const int32_t waarde = 100 + index;
    if (IsTabelBron(k.bron)) {
        const TTabelPlek plek = TabelPlek(k, a.persoon);
        plek.record->ZetInt32(plek.offset, waarde);
        return;
    }
    switch (k.bron) {
        case TPaginaBron::Reken: Item(a.sectie, a.blok, k.nummer) = waarde; break;
        case TPaginaBron::Invoer: Invoer(a.persoon, k.nummer) = waarde; break;
        case TPaginaBron::Code:
        case TPaginaBron::CodeSamen: Codetotaal(a.persoon, k.nummer) = waarde; break;
        case TPaginaBron::Veld: ZetPersoonVeld(a.persoon, k.nummer, QStringLiteral("T%1").arg(index)); break;
        case TPaginaBron::Andertarief: RekenGegevens().Extended.Andertariefactor(a.persoon, k.nummer) = 12.5L + index; break;
        case TPaginaBron::Breuk:
            BelastingPerBoxGegevens().Verminderingsbreuk(a.sectie, a.persoon, k.nummer) = waarde / 10000.0L;
            break;
        case TPaginaBron::Antwoord: {
            const TRadioItems* items = RadioItemsVan(QLatin1String(k.control));
            const QString letters = items ? QLatin1String(items->letters) : QStringLiteral("jn");
            ZetPersoonAntwoord(a.persoon, pr::EerstePersoonAntwoord + k.nummer, letters.at(index % letters.size()));
            break;
        }
        default: break;
    }
}

// The value of the binding's variable as its control shows it.
QString Waarde(const TPaginaKoppeling& k, int persoon)
{
    const TBindingAdres a = ResolveerAdres(k, persoon);
    if (IsTabelBron(k.bron)) {
        const TTabelPlek plek = TabelPlek(k, a.persoon);
        return QString::number(plek.record->Int32(plek.offset));
    }
    switch (k.bron) {
        case TPaginaBron::Reken: return QString::number(Item(a.sectie, a.blok, k.nummer));
        case TPaginaBron::Invoer: return QString::number(Invoer(a.persoon, k.nummer));
        case TPaginaBron::Code:
        case TPaginaBron::CodeSamen: return QString::number(Codetotaal(a.persoon, k.nummer));
        case TPaginaBron::Veld: return PersoonGegevens().Record(a.persoon).Veld(k.nummer);
        case TPaginaBron::Antwoord: return PersoonAntwoord(a.persoon, pr::EerstePersoonAntwoord + k.nummer);
        case TPaginaBron::Andertarief:
            return QString::number(static_cast<double>(RekenGegevens().Extended.Andertariefactor(a.persoon, k.nummer)), 'f', 2)
                .replace(u'.', u',') +
                   u'%';
        case TPaginaBron::Breuk:
            return QString::number(static_cast<double>(BelastingPerBoxGegevens().Verminderingsbreuk(a.sectie, a.persoon, k.nummer)),
                                   'f', 4)
                .replace(u'.', u',');
        case TPaginaBron::Verliesjaar: return QString::number(*VerliesjaarAdres(k));
        default: break;
    }
    return {};
}

// What the control of a binding shows.
QString Getoond(TSpecialePagina* pagina, const TPaginaKoppeling& k)
{
    QWidget* w = pagina->Control(QLatin1String(k.control));
    if (auto* grid = qobject_cast<TKolomGrid*>(w)) return grid->GeefCel(k.kolom, k.rij + grid->Maten().FixedRows()).trimmed();
    if (auto* groep = qobject_cast<TTavRadioGroup*>(w)) return groep->SelectedCh();
    if (auto* label = qobject_cast<QLabel*>(w)) return label->text().trimmed();
    return QStringLiteral("<geen control>");
}

// Every control of every table-built page shows its own variable, for the
// declarant and after a switch for the partner: a control bound to another
// person's block or to another item shows another value.
TEST_F(SpecialePaginaTest, ElkeControlToontZijnVariabele)
{
    const auto alle = PaginaKoppelingen();
    for (const QString& doos : DozenMetEigenPagina()) {
        TSpecialePagina* pagina = Open(doos);
        ASSERT_NE(pagina, nullptr) << doos.toStdString();
        for (int persoon : {0, 1}) {
            ZetPersoon(persoon);
            const auto koppelingen = KoppelingenVanDoos(doos);
            // Answers, fields and the other values are written first, then
            // shown without a recalculation in between.
            for (const TPaginaKoppeling& k : koppelingen) ZetKenmerk(k, persoon, static_cast<int>(&k - alle.data()) % 800);
            // With the hours criterion met the profit controls take input; a
            // disabled control is not filled.
            ZetPersoonAntwoord(persoon, pr::EerstePersoonAntwoord + 49, QStringLiteral("j"));
            pagina->NaVerversen(persoon);
            ToonAlleVariabelen();
            for (const TPaginaKoppeling& k : koppelingen) {
                if (!pagina->Control(QLatin1String(k.control))->isEnabled()) continue;
                EXPECT_EQ(Getoond(pagina, k), Waarde(k, persoon))
                    << doos.toStdString() << " " << k.control << " cel " << int(k.kolom) << "," << int(k.rij)
                    << " persoon " << persoon;
            }
        }
    }
    ZetPersoon(0);
}

// The income overviews read in Dutch: every figure of 0100.00 and 0105.00
// stands under a caption of the table, the partner's beside the declarant's
// (the exempt EU income pair included), none under a control's own name.
TEST_F(SpecialePaginaTest, InkomensoverzichtenHebbenNederlandseBijschriften)
{
    EXPECT_EQ(AantalBijschriften(), 490);
    EXPECT_EQ(BijschriftVan(QStringLiteral("clWinstA")), QStringLiteral("Winst uit onderneming"));
    EXPECT_EQ(BijschriftVan(QStringLiteral("ClVrijINtAva")), QStringLiteral("Vrijgesteld inkomen eerdere werkzaamheden EU"));
    EXPECT_TRUE(BijschriftVan(QStringLiteral("clWinstE")).isEmpty());
    for (const char* doos : {"0100.00", "0105.00"}) {
        TSpecialePagina* pagina = Open(QLatin1String(doos));
        ASSERT_NE(pagina, nullptr) << doos;
        QStringList bijschriften;
        for (TNewLabel* l : pagina->findChildren<TNewLabel*>())
            if (l->objectName().startsWith(u'L')) bijschriften << l->text().trimmed();
        for (const TPaginaKoppeling& k : KoppelingenVanDoos(QLatin1String(doos))) {
            const QString eigen = BijschriftVan(QLatin1String(k.control));
            if (!eigen.isEmpty()) {
                EXPECT_TRUE(bijschriften.contains(eigen)) << doos << " " << k.control;
            }
        }
        for (const char* intern : {"nevenAlpha", "LoonTA", "VrijINtEVA", "PersPostTot"})
            EXPECT_FALSE(bijschriften.join(u'|').contains(QLatin1String(intern)))
                << doos << " " << intern << " " << bijschriften.join(u'|').toStdString();
        // The partner's exempt EU income stands in the declarant's row.
        QWidget* aangever = pagina->Control(QStringLiteral("ClVrijINtAva"));
        QWidget* partner = pagina->Control(QStringLiteral("ClVrijINtEVA"));
        if (aangever && partner) {
            EXPECT_EQ(aangever->y(), partner->y());
        }
    }
}

// No page shows a control's own name as its caption: every label of every
// hand-built page (the row pages included) is a text of the captions table
// or of the page itself, never the name of a field with or without the
// prefix of its kind ("GestaaktA", "Aliment", "GebdatAlim").
TEST_F(SpecialePaginaTest, GeenPaginaToontEenVeldnaamAlsBijschrift)
{
    const auto zonderVoorvoegsel = [](const QString& naam) {
        QStringList vormen{naam};
        for (const char* v : {"erg", "cvl", "cl", "kg", "rg", "nl", "l"})
            if (naam.startsWith(QLatin1String(v), Qt::CaseInsensitive))
                vormen << naam.mid(qsizetype(qstrlen(v))) << naam.mid(qsizetype(qstrlen(v))).replace(u'_', u' ').trimmed();
        return vormen;
    };
    for (const TSpecialeDoos& d : SpecialeDozen()) {
        const QString doos = QLatin1String(d.doos);
        TSpecialePagina* pagina = Open(doos);
        ASSERT_NE(pagina, nullptr) << d.doos;
        QSet<QString> veldnamen;
        for (QWidget* w : pagina->findChildren<QWidget*>())
            if (!w->objectName().isEmpty())
                for (const QString& vorm : zonderVoorvoegsel(w->objectName())) veldnamen.insert(vorm);
        for (const TPaginaKoppeling& k : KoppelingenVanDoos(doos))
            for (const QString& vorm : zonderVoorvoegsel(QLatin1String(k.control))) veldnamen.insert(vorm);
        for (TNewLabel* l : pagina->findChildren<TNewLabel*>()) {
            const QString tekst = l->text().trimmed();
            EXPECT_FALSE(!tekst.isEmpty() && veldnamen.contains(tekst)) << d.doos << " " << l->objectName().toStdString()
                                                                        << ": " << tekst.toStdString();
        }
        // Every bound control has a caption, or stands beside the declarant's.
        const QList<TNewLabel*> labels = pagina->findChildren<TNewLabel*>();
        for (const TPaginaKoppeling& k : KoppelingenVanDoos(doos)) {
            QWidget* w = pagina->Control(QLatin1String(k.control));
            ASSERT_NE(w, nullptr) << d.doos << " " << k.control;
            // Beside it, or right above it when it is too wide for that.
            const bool naastKop = std::any_of(labels.cbegin(), labels.cend(), [w](TNewLabel* l) {
                return l->objectName().startsWith(u'L') && !l->text().trimmed().isEmpty() &&
                       (l->y() == w->y() + 3 || (l->x() == w->x() && l->geometry().bottom() < w->y() && l->geometry().bottom() + 8 >= w->y()));
            });
            EXPECT_TRUE(naastKop)
                << d.doos << " " << k.control;
        }
    }
}

// The figure the user reads beside a caption: the value control on the
// caption's row, right of it.
QString FiguurNaast(TSpecialePagina* pagina, const QString& bijschrift)
{
    for (TNewLabel* l : pagina->findChildren<TNewLabel*>()) {
        if (l->text().trimmed() != bijschrift) continue;
        for (QLabel* w : pagina->findChildren<QLabel*>())
            if (w != l && w->y() + 3 == l->y() && w->x() > l->x()) return w->text().trimmed();
        return QStringLiteral("<geen figuur naast %1>").arg(bijschrift);
    }
    return QStringLiteral("<geen bijschrift %1>").arg(bijschrift);
}

// Each caption of the capital comparison and of the entrepreneur's
// deductions stands beside the calculation item it names, each item given
// its own value so that a figure of a neighbouring item shows; the years of
// the carried-forward deductions read as years.
TEST_F(SpecialePaginaTest, BijschriftenStaanBijHunItem)
{
    const struct {
        const char* doos;
        const char* bijschrift;
        int invoer;
    } gevallen[] = {
        {"0805.00", "Ondernemingsvermogen einde jaar", 6366},
        {"0805.00", "Ondernemingsvermogen begin jaar", 6367},
        {"0805.00", "Aantal eenmanszaken", 6700},
        {"0805.00", "Aantal jaarstukken", 6708},
        {"0970.00", "Ondernemersaftrek totaal", 6269},
        {"0970.00", "MKB-winstvrijstelling", 6608},
    };
    const std::pair<int, int32_t> waarden[] = {{6366, 201234}, {6367, 187650}, {6700, 1},    {6708, 3},
                                               {6269, 8793},   {6607, 56130},  {6608, 7652}, {6056, 64923}};
    for (const auto& g : gevallen) {
        TSpecialePagina* pagina = Open(QLatin1String(g.doos));
        ASSERT_NE(pagina, nullptr) << g.doos;
        for (const auto& [invoer, waarde] : waarden) Invoer(0, invoer) = waarde;
        pagina->NaVerversen(0);
        ToonAlleVariabelen();
        EXPECT_EQ(FiguurNaast(pagina, QLatin1String(g.bijschrift)), QLocale(QLocale::Dutch).toString(Invoer(0, g.invoer)))
            << g.doos << " " << g.bijschrift;
    }

    TSpecialePagina* pagina = Open(QStringLiteral("0970.00"));
    ASSERT_NE(pagina, nullptr);
    for (const TPaginaKoppeling& k : KoppelingenVanDoos(QStringLiteral("0970.00")))
        if (k.bron == TPaginaBron::NietGerZA && k.kolom == 0) {
            const TTabelPlek plek = TabelPlek(k, 0);
            plek.record->ZetInt32(plek.offset, 2021 - k.rij - 1);
        }
    ToonAlleVariabelen();
    auto* grid = Control<TKolomGrid>(pagina, "KgNietGerZAVJ");
    ASSERT_NE(grid, nullptr);
    const int vast = grid->Maten().FixedRows();
    EXPECT_EQ(grid->GeefCel(0, vast).trimmed(), QStringLiteral("2020"));
    EXPECT_EQ(grid->GeefCel(0, vast + 1).trimmed(), QStringLiteral("2019"));
}

// Where a control shows itself: a label's text within its box, by its
// alignment; any other control its whole box.
QRect Inkt(const QWidget* w)
{
    auto* label = qobject_cast<const QLabel*>(w);
    if (!label) return w->geometry();
    const QFontMetrics maat(label->font());
    const QSize tekst(maat.horizontalAdvance(label->text()), maat.height());
    return QStyle::alignedRect(label->layoutDirection(), label->alignment(), tekst.boundedTo(label->contentsRect().size()),
                               label->contentsRect())
        .translated(label->pos());
}

// The pages that show both persons head the partner's column with the kind
// of partner, right above its first figure and clear of every other
// control, the income and profit overviews the declarant's column with
// "Aangever"; the other-income page heads its end-of-period column with the
// last day of the person's period.
TEST_F(SpecialePaginaTest, KolommenHebbenEenKop)
{
    const QStringList paginas{"0100.00", "1430.00", "0500.00", "3000.00", "0600.00", "2000.00",
                              "0105.00", "0800.00", "0300.00", "5000.00", "1448.00"};
    int koppen = 0;
    for (const QString& doos : paginas) {
        TSpecialePagina* pagina = Open(doos);
        ASSERT_NE(pagina, nullptr) << doos.toStdString();
        BerekeningsvariantGegevens().PartnerSoort = 2;
        RekenToestand().FiscalePartnerStatus = 1;
        pagina->NaVerversen(0);
        const auto alle = KolomKoppenVanDoos(doos);
        EXPECT_FALSE(alle.empty()) << doos.toStdString();
        for (const TPaginaKop& k : alle) {
            SCOPED_TRACE(doos.toStdString() + " " + k.naam);
            ++koppen;
            auto* kop = Control<QLabel>(pagina, k.naam);
            QWidget* onder = pagina->Control(QLatin1String(k.boven));
            ASSERT_TRUE(kop && onder);
            const QString verwacht = doos == QLatin1String("0300.00")
                                         ? (k.tekst == TKopTekst::BeginJaar ? QStringLiteral("1 januari")
                                                                            : QStringLiteral("31-12-2021"))
                                     : k.tekst == TKopTekst::Aangever   ? QStringLiteral("Aangever")
                                     : doos == QLatin1String("1430.00") ? QStringLiteral("Echtgenoot ")
                                                                        : QStringLiteral("Echtgenoot");
            EXPECT_EQ(kop->text(), verwacht);
            EXPECT_TRUE(kop->isVisibleTo(pagina));
            EXPECT_LE(kop->geometry().bottom(), onder->y());
            EXPECT_GE(kop->geometry().bottom(), onder->y() - 6);
            EXPECT_EQ(kop->geometry().right(), onder->geometry().right());
            EXPECT_GE(QFontMetrics(kop->font()).horizontalAdvance(kop->text().trimmed()), 1);
            for (QWidget* w : kop->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                if (w != kop && w->isVisibleTo(pagina)) {
                    EXPECT_FALSE(Inkt(w).intersects(Inkt(kop))) << w->objectName().toStdString();
                }
        }
    }
    EXPECT_EQ(koppen, 14);
    // The tbs values at the end of the period stand beside those at the start.
    TSpecialePagina* pagina = Open(QStringLiteral("0300.00"));
    ASSERT_NE(pagina, nullptr);
    for (const char* naam : {"clTBSoz", "clTbsOB", "clTBSschuld"}) {
        QWidget* begin = pagina->Control(QLatin1String(naam) + QStringLiteral("0101"));
        QWidget* einde = pagina->Control(QLatin1String(naam) + QStringLiteral("3112"));
        ASSERT_TRUE(begin && einde) << naam;
        EXPECT_EQ(einde->y(), begin->y()) << naam;
        EXPECT_GT(einde->x(), begin->x()) << naam;
    }
    // A declarant who died in the year: his period ends on the day of death.
    ZetPersoonVeld(0, 10020, QStringLiteral("14082021"));
    pagina->NaVerversen(0);
    EXPECT_EQ(Control<QLabel>(pagina, "NewLabel381")->text(), QStringLiteral("14-08-2021"));
}

// Page 1000.00: one column without a fiscal partner, five (the third
// empty) part of the year, four starting with "Samen" the whole year; the
// note after the division moves with them.
TEST_F(SpecialePaginaTest, GezamenlijkePostenVolgenDePartnerstatus)
{
    struct Geval {
        int status;
        QStringList koppen;
        bool noot;
        int links;
    };
    const QString partner = HuidigePartnerSoortTekst();
    const Geval gevallen[] = {
        {0, {QStringLiteral("Aangever")}, false, 0},
        {1, {QStringLiteral("Aangever"), partner, QString(), QStringLiteral("Aangever"), partner}, true, 455},
        {2, {QStringLiteral("Samen"), QString(), QStringLiteral("Aangever"), partner}, true, 364},
    };
    TSpecialePagina* pagina = Open(QStringLiteral("1000.00"));
    ASSERT_NE(pagina, nullptr);
    for (const Geval& g : gevallen) {
        const auto kolommen = GezamenlijkeKolommen(g.status, partner);
        RekenToestand().FiscalePartnerStatus = g.status;
        // The page binds and lays out as a load does, with the state fixed.
        GlobaleVarList()->Herstart();
        pagina->Koppel(0);
        pagina->NaVerversen(0);
        auto* grid = Control<TKolomGrid>(pagina, "kgTotGez1");
        ASSERT_NE(grid, nullptr);
        ASSERT_EQ(grid->KolomCount(), g.koppen.size()) << g.status;
        for (int k = 0; k < grid->KolomCount(); ++k) EXPECT_EQ(grid->Kolom(k).KopRegel, g.koppen.at(k)) << g.status;
        EXPECT_EQ(Control<TKolomGrid>(pagina, "kgTotGez3")->KolomCount(), g.koppen.size());
        QWidget* noot = pagina->Control(QStringLiteral("eeNaVerdeling"));
        EXPECT_EQ(noot->isVisible(), g.noot) << g.status;
        if (g.noot) {
            EXPECT_EQ(noot->x(), g.links);
        }
        // The rows show their items of the column's section and block.
        Item(kolommen.first().sectie, kolommen.first().blok, 148) = 432;
        ToonAlleVariabelen();
        EXPECT_EQ(grid->GeefCel(0, 2).trimmed(), QStringLiteral("432")) << g.status;
        EXPECT_FALSE(grid->BorderVisible());
    }
}

// The row-list pages: "Vorige" is disabled on row 1 and "Volgende" on the
// last row; a step moves the person's counter and binds the next row.
TEST_F(SpecialePaginaTest, RijLijstenStoppenAanDeEinden)
{
    struct Geval {
        const char* doos;
        int soort;
        const char* vorige;
        const char* volgende;
        int laatste;
    };
    const Geval gevallen[] = {
        {"2010.00", 147, "TavVorigeAb", "TavVolgendAB", 20},
        {"1180.00", 146, "TavSpeedVorigLening", "TavSpeedVolgendeLening", 20},
        {"0816.50", 120, "sbVorigPerceel", "sbVolgendPerceel", 50},
    };
    for (const Geval& g : gevallen) {
        TSpecialePagina* pagina = Open(QLatin1String(g.doos));
        ASSERT_NE(pagina, nullptr) << g.doos;
        auto* vorige = Control<QPushButton>(pagina, g.vorige);
        auto* volgende = Control<QPushButton>(pagina, g.volgende);
        ASSERT_TRUE(vorige && volgende);
        EXPECT_EQ(RijTeller(g.soort, 0), 1);
        EXPECT_FALSE(vorige->isEnabled()) << g.doos;
        EXPECT_TRUE(volgende->isEnabled()) << g.doos;
        volgende->click();
        QCoreApplication::processEvents();
        EXPECT_EQ(RijTeller(g.soort, 0), 2) << g.doos;
        EXPECT_EQ(RijTeller(g.soort, 1), 1) << g.doos;
        EXPECT_TRUE(vorige->isEnabled()) << g.doos;
        RijTeller(g.soort, 0) = g.laatste;
        Scherm()->StartLaden();
        QCoreApplication::processEvents();
        EXPECT_FALSE(volgende->isEnabled()) << g.doos;
        EXPECT_TRUE(vorige->isEnabled()) << g.doos;
        vorige->click();
        QCoreApplication::processEvents();
        EXPECT_EQ(RijTeller(g.soort, 0), g.laatste - 1) << g.doos;
    }
    EXPECT_TRUE(meldingen.isEmpty()) << meldingen.join(u'|').toStdString();
}

// The page edits the current row: a typed name lands in row 2 of the
// declarant's shareholdings, and "a" as kind of shares shows the second choice.
TEST_F(SpecialePaginaTest, AanmerkelijkBelangBewerktDeHuidigeRij)
{
    RijTeller(147, 0) = 2;
    TSpecialePagina* pagina = Open(QStringLiteral("2010.00"));
    ASSERT_NE(pagina, nullptr);
    EXPECT_EQ(Control<QLabel>(pagina, "ClAbNummer")->text(), QStringLiteral("2"));
    EXPECT_FALSE(pagina->Control(QStringLiteral("ErgANdereaandelen"))->isVisible());
    auto* grid = Control<TKolomGrid>(pagina, "KgNaamAB");
    grid->setFocus();
    grid->GaNaarCel(0, 0);
    QCoreApplication::processEvents();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Holding BV"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(LeningenEnAandelen().Aandeelhouding(0, 2).Tekst(lr::Vennootschap, lr::VennootschapLengte),
              QStringLiteral("Holding BV"));
    EXPECT_TRUE(LeningenEnAandelen().Aandeelhouding(0, 1).Tekst(lr::Vennootschap, lr::VennootschapLengte).isEmpty());
    // The letters are single bytes side by side: choosing one leaves its
    // neighbour as it was.
    ib::TRecordBytes& rij = LeningenEnAandelen().Aandeelhouding(0, 2);
    rij.ZetByte(lr::SoortLetter2, 's');
    Control<TTavRadioGroup>(pagina, "ErgSoortAandeel")->KlikOpKnop(6);
    QCoreApplication::processEvents();
    EXPECT_EQ(rij.Byte(lr::SoortLetter1), 'a');
    EXPECT_EQ(rij.Byte(lr::SoortLetter2), 's');
    EXPECT_EQ(Control<TTavRadioGroup>(pagina, "ErgANdereaandelen")->SelectedCh(), QStringLiteral("s"));
    EXPECT_TRUE(pagina->Control(QStringLiteral("ErgANdereaandelen"))->isVisible());
}

// The company's total and RSIN are typed into the current row, beside the
// number held: the row step derives the share from them, and the row's send
// state names an RSIN that fails the eleven test. An older row, without
// these fields, shows them empty and keeps its bytes.
TEST_F(SpecialePaginaTest, AanmerkelijkBelangTotaalEnRsin)
{
    RijTeller(147, 0) = 2;
    ib::TRecordBytes& rij = LeningenEnAandelen().Aandeelhouding(0, 2);
    rij.ZetTekst(lr::Vennootschap, lr::VennootschapLengte, QStringLiteral("Holding BV"));
    rij.ZetByte(lr::SoortLetter1, 'g');
    rij.ZetInt32(lr::AandeelBedragOffset(2), 18000);
    // The row as an older program left it after its recalculation.
    BerekenAanmerkelijkBelangRijen(0);
    const QByteArray ouder = rij.Bytes();
    TSpecialePagina* pagina = Open(QStringLiteral("2010.00"));
    ASSERT_NE(pagina, nullptr);
    const auto cel = [&](const char* control) {
        auto* grid = Control<TKolomGrid>(pagina, control);
        return grid ? grid->GeefCel(0, grid->Maten().FixedRows()).trimmed() : QStringLiteral("<geen %1>").arg(control);
    };
    EXPECT_EQ(cel("KGAbRsin"), QString());
    EXPECT_EQ(cel("KgAantalAandelenTotaal"), QString());
    EXPECT_EQ(cel("KgAbInverzending"), QStringLiteral("In verzending"));
    EXPECT_EQ(rij.Bytes(), ouder);

    const auto typ = [&](const char* control, const QString& tekst) {
        auto* grid = Control<TKolomGrid>(pagina, control);
        ASSERT_NE(grid, nullptr) << control;
        grid->setFocus();
        grid->GaNaarCel(0, grid->Maten().FixedRows());
        QCoreApplication::processEvents();
        if (grid->Editor()) grid->Editor()->selectAll();
        QTest::keyClicks(QApplication::focusWidget(), tekst);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
    };
    typ("KgAantalAandelen", QStringLiteral("300"));
    typ("KgVerhoudingAB", QStringLiteral("300"));
    typ("KgAantalAandelenTotaal", QStringLiteral("1000"));
    typ("KGAbRsin", QStringLiteral("812345679"));
    EXPECT_EQ(ib::LeesRecordExtended(rij, lr::PercentageTweede), 1000.0L);
    EXPECT_EQ(rij.Tekst(lr::Rsin, lr::RsinLengte), QStringLiteral("812345679"));
    pagina->NaVerversen(0);
    EXPECT_EQ(cel("KgAbInverzending"), QStringLiteral("Incorrect RSIN"));
    typ("KGAbRsin", QStringLiteral("8123.45.678"));
    pagina->NaVerversen(0);
    EXPECT_EQ(cel("KgAbInverzending"), QStringLiteral("In verzending"));
    BerekenAanmerkelijkBelangRijen(0);
    EXPECT_EQ(rij.Tekst(lr::PercentageTekst, lr::PercentageTekstLengte), QStringLiteral("30,00%"));
}

// The study-grant page shows the person's rows, the level letter a single byte.
TEST_F(SpecialePaginaTest, PrestatiebeursToontDeStudierijen)
{
    ib::TRecordBytes& rijen = AangifteTabellen().Studiefinanciering;
    rijen.ZetByte(studie::RijOffset(1, 2) + studie::Niveau, 'H');
    rijen.ZetInt32(studie::RijOffset(1, 2) + studie::Beginjaar, 2019);
    hoofd->ZetHuidigePersoon(1);
    TSpecialePagina* pagina = Open(QStringLiteral("1440.40"));
    ASSERT_NE(pagina, nullptr);
    auto* grid = Control<TKolomGrid>(pagina, "KGPrestatiebeurs");
    ASSERT_NE(grid, nullptr);
    const int vast = grid->Maten().FixedRows();
    EXPECT_EQ(grid->Kolom(0).KopRegel, QStringLiteral("W/H/M"));
    EXPECT_EQ(grid->GeefCel(0, 2 + vast).trimmed(), QStringLiteral("H"));
    EXPECT_EQ(grid->GeefCel(1, 2 + vast).trimmed(), QStringLiteral("2019"));
    EXPECT_TRUE(grid->GeefCel(0, 1 + vast).trimmed().isEmpty());
    hoofd->ZetHuidigePersoon(0);
}

// Every hand-built page fits the room beside the tree of the main window
// maximised on a screen 1280 wide: the panel that holds all its controls is
// no wider, so the page only scrolls down. The annuity-room page puts what
// does not fit beside its year grid under it; the study grids show all
// their columns, their text columns as wide as their fields yet taking as
// long a text as any text column.
TEST_F(SpecialePaginaTest, ElkePaginaPastInDeRuimteNaastDeBoom)
{
    for (const TSpecialeDoos& d : SpecialeDozen()) {
        const QString doos = QString::fromLatin1(d.doos);
        if (!SpecialePagina(Scherm()->awbx, doos)) continue;
        TSpecialePagina* pagina = Open(doos);
        ASSERT_NE(pagina, nullptr) << d.doos;
        const auto* paneel = pagina->findChild<QWidget*>(QStringLiteral("pnInhoud"));
        ASSERT_NE(paneel, nullptr) << d.doos;
        EXPECT_LE(paneel->width(), SpecialePaginaRuimte) << d.doos;
    }

    TSpecialePagina* ruimte = Open(QStringLiteral("0601.00"));
    ASSERT_NE(ruimte, nullptr);
    const QWidget* jaren = ruimte->Control(QStringLiteral("kgreserveringsruimte"));
    const QWidget* premies = ruimte->Control(QStringLiteral("ClBetaaldePremies"));
    EXPECT_GT(premies->y(), jaren->y() + jaren->height());
    EXPECT_TRUE(premies->isVisible());

    TSpecialePagina* studie = Open(QStringLiteral("1440.40"));
    ASSERT_NE(studie, nullptr);
    TColObject tekst;
    tekst.SetValidatie(valTekst);
    for (const char* naam : {"KGPrestatiebeurs", "KgAFtrekbaarLening"}) {
        auto* grid = Control<TKolomGrid>(studie, naam);
        ASSERT_NE(grid, nullptr) << naam;
        int kolommen = 0;
        for (int k = 0; k < grid->KolomCount(); ++k) {
            kolommen += grid->Maten().ColWidth(k) + grid->Maten().LijnBreedte();
            if (grid->GetKolomValidatie(k) == valTekst)
                EXPECT_EQ(grid->Kolom(k).InvoerLengte(), tekst.InvoerLengte()) << naam << " kolom " << k;
        }
        EXPECT_LE(kolommen, grid->viewport()->width() + 1) << naam;
    }
}

// Page 1180.00 shows the foreign-currency amounts and their two labels
// unless the currency is "EUR", and the row's date remark.
TEST_F(SpecialePaginaTest, LeningInValutaAlleenBuitenEuro)
{
    const struct {
        const char* valuta;
        bool zichtbaar;
    } gevallen[] = {{"EUR", false}, {"USD", true}, {"", true}};
    TSpecialePagina* pagina = Open(QStringLiteral("1180.00"));
    ASSERT_NE(pagina, nullptr);
    for (const auto& g : gevallen) {
        // The text as the layout step meets it (the loan check of the
        // recalculation makes an empty currency "EUR").
        LeningenEnAandelen().Lening(0, 1).ZetTekst(lr::Valuta, lr::CodeLengte, QLatin1String(g.valuta));
        pagina->NaVerversen(0);
        for (const char* naam : {"KgInValuta", "NlHoofdsomvaluta", "NlStandValuta"}) {
            QWidget* w = pagina->Control(QLatin1String(naam));
            ASSERT_NE(w, nullptr) << naam;
            EXPECT_EQ(w->isVisible(), g.zichtbaar) << naam << " " << g.valuta;
        }
    }
    // The date remark of the loan check, and none once the dates are right.
    ib::TRecordBytes& rij = LeningenEnAandelen().Lening(0, 1);
    rij.ZetTekst(lr::Begindatum, lr::DatumLengte, QStringLiteral("01012015"));
    rij.ZetInt32(lr::BedragOffset(2), 9000);
    for (const auto& [einde, tekst] : {std::pair{"", "Einddatum?"}, {"01012014", "Datums?"}, {"01012040", ""}}) {
        rij.ZetTekst(lr::Einddatum, lr::DatumLengte, QLatin1String(einde));
        ControleerLeningen(0);
        pagina->NaVerversen(0);
        auto* fout = Control<QLabel>(pagina, "NlFoutedatum");
        ASSERT_NE(fout, nullptr);
        EXPECT_EQ(fout->text(), QLatin1String(tekst)) << einde;
    }
}

// Page 1180.00 edits the lender's personal data, the interest rate and the
// redemption form in the current row, each in its own field under its own
// caption; the balance column is headed by the period's last day.
TEST_F(SpecialePaginaTest, LeningpaginaBewerktVerstrekkerEnRente)
{
    RijTeller(146, 0) = 3;
    ib::TRecordBytes& rij = LeningenEnAandelen().Lening(0, 3);
    ib::ZetRecordExtended(rij, lr::Rentepercentage, 2.5L);
    TSpecialePagina* pagina = Open(QStringLiteral("1180.00"));
    ASSERT_NE(pagina, nullptr);
    pagina->NaVerversen(0);
    EXPECT_EQ(Control<QLabel>(pagina, "NewLabel534")->text(), QStringLiteral("Stand 31-12 in Euro"));
    EXPECT_EQ(Control<QLabel>(pagina, "NlEigenschuldEindjaar")->text(), QStringLiteral("Eigenwoningschuld op 31-12-2021"));
    for (const char* invoer : {"KgLeningVerstrekkerVoorletter", "KgLeningVerstrekkerBSN", "KgLeningPerc", "ErgBijEigenBv",
                               "ErgAnnuiteit"}) {
        QWidget* w = Control<QWidget>(pagina, invoer);
        ASSERT_NE(w, nullptr) << invoer;
        EXPECT_FALSE(w->property("zonderBijschrift").toBool()) << invoer;
        auto* bijschrift = Control<QLabel>(pagina, (QStringLiteral("L") + QLatin1String(invoer)).toLatin1().constData());
        ASSERT_NE(bijschrift, nullptr) << invoer;
        EXPECT_FALSE(bijschrift->text().trimmed().isEmpty()) << invoer;
    }
    auto* rente = Control<TKolomGrid>(pagina, "KgLeningPerc");
    ASSERT_NE(rente, nullptr);
    EXPECT_TRUE(rente->GeefCel(0, rente->Maten().FixedRows()).contains(QStringLiteral("2,5")));

    const auto typ = [&](const char* control, int kolom, const QString& tekst) {
        auto* grid = Control<TKolomGrid>(pagina, control);
        ASSERT_NE(grid, nullptr) << control;
        grid->setFocus();
        grid->GaNaarCel(kolom, grid->Maten().FixedRows());
        QCoreApplication::processEvents();
        // Typing over what the cell holds, as the user selects it first.
        if (grid->Editor()) grid->Editor()->selectAll();
        QTest::keyClicks(QApplication::focusWidget(), tekst);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
    };
    typ("KgLeningVerstrekkerVoorletter", 0, QStringLiteral("J.P."));
    typ("KgLeningVerstrekkerVoorletter", 1, QStringLiteral("van"));
    typ("KgLeningverstrekkerAdres", 1, QStringLiteral("12"));
    typ("KgLeningVerstrekkerBSN", 0, QStringLiteral("111222333"));
    typ("KgLeningNr", 0, QStringLiteral("L-42"));
    typ("KgLeningPerc", 0, QStringLiteral("4"));
    Control<TTavRadioGroup>(pagina, "ErgAnnuiteit")->KlikOpKnop(1);
    QCoreApplication::processEvents();

    EXPECT_EQ(rij.Tekst(lr::Voorletters, lr::VoorlettersLengte), QStringLiteral("J.P."));
    EXPECT_EQ(rij.Tekst(lr::Tussenvoegsel, lr::TussenvoegselLengte), QStringLiteral("van"));
    EXPECT_EQ(rij.Tekst(lr::Huisnummer, lr::HuisnummerLengte), QStringLiteral("12"));
    EXPECT_EQ(rij.Tekst(lr::Bsn, lr::BsnLengte), QStringLiteral("111222333"));
    EXPECT_EQ(rij.Tekst(lr::Nummer, lr::NummerLengte), QStringLiteral("L-42"));
    EXPECT_EQ(ib::LeesRecordExtended(rij, lr::Rentepercentage), 4.0L);
    EXPECT_EQ(rij.Byte(lr::Leningvorm), 'l');
    EXPECT_TRUE(LeningenEnAandelen().Lening(0, 1).Tekst(lr::Bsn, lr::BsnLengte).isEmpty());
}

// Layout rules by the fiscal-partner state and by the answers, applied to a
// bound page without a recalculation in between.
TEST_F(SpecialePaginaTest, LayoutregelsVolgenStatusEnAntwoorden)
{
    struct Geval {
        const char* doos;
        int status;
        const char* antwoord35;
        const char* control;
        bool zichtbaar;
    };
    const Geval gevallen[] = {
        {"1430.00", 0, "", "clDrempelHulpA", true},  {"1430.00", 0, "", "clDrempelHulpE", false},
        {"1430.00", 0, "", "clDrempelHulpS", false}, {"1430.00", 1, "", "clDrempelHulpE", true},
        {"1430.00", 1, "", "clDrempelHulpS", true},  {"1430.00", 2, "", "clDrempelHulpA", false},
        {"1430.00", 2, "", "clDrempelHulpE", false}, {"1430.00", 2, "", "clDrempelHulpS", true},
        {"1430.00", 2, "", "ClMedicijnE", true},     {"0601.00", 0, "j", "KGOverrulePremies", false},
        {"0601.00", 0, "x", "KGOverrulePremies", true}, {"0601.00", 0, "", "KGOverrulePremies", true},
    };
    for (const Geval& g : gevallen) {
        TSpecialePagina* pagina = Open(QLatin1String(g.doos));
        ASSERT_NE(pagina, nullptr) << g.doos;
        RekenToestand().FiscalePartnerStatus = g.status;
        ZetPersoonAntwoord(0, pr::EerstePersoonAntwoord + 35, QLatin1String(g.antwoord35));
        pagina->NaVerversen(0);
        EXPECT_EQ(pagina->Control(QLatin1String(g.control))->isVisible(), g.zichtbaar)
            << g.doos << " " << g.control << " status " << g.status << " antwoord " << g.antwoord35;
    }
}

// The notes of the pages and the captions the rules know by name: each
// stands on its page and shows (or is enabled) under its condition only,
// clear of the page's other controls; a condition of the other person
// leaves a note of the person's own page alone.
TEST_F(SpecialePaginaTest, ToelichtingenVolgenHunVoorwaarde)
{
    VulFiscaleFactoren();
    const auto cBiljet = [](int p) { return [p](bool aan) { RekenToestand().IsCBiljet[p] = aan; }; };
    const auto mBiljet = [](int p) { return [p](bool aan) { RekenToestand().IsMBiljet[p] = aan; }; };
    const auto antwoord = [](int nummer, const char* aan, const char* uit) {
        return [=](bool a) { ZetPersoonAntwoord(0, pr::EerstePersoonAntwoord + nummer, QLatin1String(a ? aan : uit)); };
    };
    struct Geval {
        const char* doos;
        int persoon;  // on screen
        const char* control;
        std::function<void(bool)> voorwaarde;
        bool volgt = true;     // false: stays as without the condition
        bool schakelt = false;  // enabled rather than shown; always shown
    };
    const Geval gevallen[] = {
        {"4100.00", 0, "NLNietOpC", cBiljet(0)},
        {"4100.00", 1, "NLNietOpC", cBiljet(1)},
        {"4100.00", 0, "NLNietOpC", cBiljet(1), false},
        {"4100.00", 0, "NlNietOpM", mBiljet(0)},
        {"4100.00", 0, "NlNietOpM", cBiljet(0), false},
        {"4170.00", 0, "NlCompNietC", cBiljet(0)},
        {"4180.00", 0, "NlCompNietCDuitsland", cBiljet(0)},
        {"4180.00", 0, "NlCompNietCDuitsland", mBiljet(0), false},
        {"4180.00", 0, "NlBedrijfspensioen", mBiljet(0), true, true},
        {"4180.00", 1, "NlUItkeringen", cBiljet(1), true, true},
        {"1448.00", 0, "NlBijKeuzeBBP", mBiljet(1)},
        {"1448.00", 0, "NlBijKeuzeBBP", cBiljet(0)},
        {"0800.00", 0, "mtEKSTInvullen", mBiljet(1)},
        {"0800.00", 0, "mtEKSTInvullen", cBiljet(0), false},
        {"0965.00", 0, "NlVofDeel", [](bool a) { Invoer(0, 6703) = a ? 1 : 0; }},
        {"0601.00", 0, "NlVulin", antwoord(35, "x", "j")},
        {"0601.00", 0, "LJaarruimteVJ", [](bool a) { Invoer(0, 6385) = a ? 2500 : 0; }, true, true},
        {"3800.00", 0, "NlAandeelM", mBiljet(0)},
        {"3800.00", 0, "LaandeelM", mBiljet(0)},
        {"1100.00", 0, "NlDeelRenteNld", mBiljet(0)},
        {"1440.00", 0, "LStudieM", mBiljet(0)},
        {"1440.00", 0, "lafzetstudiekst", [](bool a) { Item(0, 0, 382) = a ? 15001 : 15000; }},
        {"0970.00", 0, "LOverruleSO", antwoord(21, "s", "n")},
        {"0970.00", 0, "LStakingsafVJ", antwoord(50, "j", "n"), true, true},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(std::string(g.doos) + " " + g.control + " persoon " + std::to_string(g.persoon));
        TSpecialePagina* pagina = Open(QLatin1String(g.doos));
        ASSERT_NE(pagina, nullptr);
        auto* label = Control<QLabel>(pagina, g.control);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->parentWidget()->objectName(), QStringLiteral("pnInhoud"));
        for (bool aan : {false, true, false}) {
            for (int p : {0, 1, 2}) RekenToestand().IsCBiljet[p] = RekenToestand().IsMBiljet[p] = false;
            ZetPersoonAntwoord(0, pr::EerstePersoonAntwoord + 49, QStringLiteral("j"));
            g.voorwaarde(aan);
            pagina->NaVerversen(g.persoon);
            const bool verwacht = aan && g.volgt;
            if (g.schakelt) {
                EXPECT_TRUE(label->isVisible()) << aan;
                EXPECT_EQ(label->isEnabled(), verwacht) << aan;
            } else {
                EXPECT_EQ(label->isVisible(), verwacht) << aan;
            }
            if (!label->isVisible()) continue;
            EXPECT_FALSE(label->text().trimmed().isEmpty());
            EXPECT_FALSE(label->text().contains(QLatin1String("%1")));
            for (QWidget* w : label->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                if (w != label && w->isVisible()) {
                    EXPECT_FALSE(Inkt(w).intersects(label->geometry())) << w->objectName().toStdString();
                }
        }
        Invoer(0, 6703) = Invoer(0, 6385) = 0;
        Item(0, 0, 382) = 0;
    }
    // The study-costs note names the maximum.
    TSpecialePagina* studie = Open(QStringLiteral("1440.00"));
    ASSERT_NE(studie, nullptr);
    Item(0, 0, 382) = 20000;
    studie->NaVerversen(0);
    EXPECT_TRUE(Control<QLabel>(studie, "lafzetstudiekst")->text().contains(QStringLiteral("15.000")))
        << Control<QLabel>(studie, "lafzetstudiekst")->text().toStdString();
    Item(0, 0, 382) = 0;
}

// The premium page counts the days of both premium periods; from the
// pension age on, the AOW days stand before the AOW/ANW days.
TEST_F(SpecialePaginaTest, PremiepaginaTeltDeDagen)
{
    TSpecialePagina* pagina = Open(QStringLiteral("4000.00"));
    ASSERT_NE(pagina, nullptr);
    TPremiePeriodeRecord& periode = RekenGegevens().Zij.PremiePeriodes[0];
    periode.Dagen1 = 200;
    periode.Dagen2 = 310;
    periode.DagenVoorAOW = 120;
    for (const auto& [leeftijd, aow] : {std::pair{63, "Aantal dagen = 200"}, std::pair{64, "Aantal dagen = 120/200"}}) {
        Codetotalen().Leeftijd[0] = leeftijd;
        pagina->NaVerversen(0);
        EXPECT_EQ(Control<QLabel>(pagina, "NlDagenPhAow")->text(), QLatin1String(aow)) << leeftijd;
        EXPECT_EQ(Control<QLabel>(pagina, "NlDagenPHAwbz")->text(), QStringLiteral("Aantal dagen = 310"));
    }
}

// The filled-state markers: each is empty while its box holds nothing,
// filled once its code total (for box 3 the items 296 and 334 of that
// person) is not 0, and a click goes to the box it names.
TEST_F(SpecialePaginaTest, GevuldMarkeringenTonenEnGaanNaarHunDoos)
{
    struct Geval {
        const char* doos;
        const char* marker;
        int persoon;  // on screen
        std::function<void()> vul;
        const char* naar;
    };
    const Geval gevallen[] = {
        {"0100.00", "egBox3A", 1, [] { Item(0, 0, 296) = 1500; }, "3000.00"},
        {"0100.00", "egBox3E", 0, [] { Item(0, 1, 334) = -20; }, "3000.00"},
        {"3800.00", "TavGevuldAPV", 0, [] { Codetotaal(0, 1117) = 7; }, "3805.00"},
        {"3800.00", "TavGevuldAPV", 1, [] { Codetotaal(1, 1117) = 7; }, "3805.00"},
        {"4000.00", "EslPhToelA", 0, [] { Codetotaal(0, 1206) = 1; }, "4020.00"},
        {"0800.00", "TavGevExplE", 0, [] { Codetotaal(1, 1269) = 1; }, "0801.00"},
        {"0805.00", "TavGOndv", 0, [] { Codetotaal(0, 1268) = 3; }, "0813.00"},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(std::string(g.doos) + " " + g.marker);
        TSpecialePagina* pagina = Open(QLatin1String(g.doos));
        ASSERT_NE(pagina, nullptr);
        auto* marker = Control<TTavGevuld>(pagina, g.marker);
        ASSERT_NE(marker, nullptr);
        pagina->NaVerversen(g.persoon);
        EXPECT_FALSE(marker->Gevuld());
        g.vul();
        pagina->NaVerversen(g.persoon);
        EXPECT_TRUE(marker->Gevuld());
        // The other person's data does not fill the declarant's or the
        // partner's own marker.
        if (QLatin1String(g.marker).endsWith(u'A') && QLatin1String(g.doos) == QLatin1String("0100.00")) {
            EXPECT_FALSE(Control<TTavGevuld>(pagina, "egBox3E")->Gevuld());
        }
        QTest::mouseClick(marker, Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_EQ(HuidigeDoosCode().Code, QLatin1String(g.naar));
        Item(0, 0, 296) = Item(0, 1, 334) = 0;
        for (int p : {0, 1})
            for (int code : {1117, 1206, 1268, 1269}) Codetotaal(p, code) = 0;
    }
    // Two large amounts that cancel out leave the marker empty.
    TSpecialePagina* pagina = Open(QStringLiteral("0100.00"));
    ASSERT_NE(pagina, nullptr);
    Item(0, 0, 296) = std::numeric_limits<int32_t>::max();
    Item(0, 0, 334) = std::numeric_limits<int32_t>::min() + 1;
    pagina->NaVerversen(0);
    EXPECT_FALSE(Control<TTavGevuld>(pagina, "egBox3A")->Gevuld());
}

// What the calculation computes for a page's explanation shows on it: the
// person's annuity-room explanation on 0601.00 and the relief fractions of
// boxes 1 and 3 on 4100.00.
TEST_F(SpecialePaginaTest, BerekendeToelichtingenStaanOpHunPagina)
{
    TSpecialePagina* pagina = Open(QStringLiteral("0601.00"));
    ASSERT_NE(pagina, nullptr);
    AftrekpostenGegevens().ReserveringsToelichting[0] = QStringLiteral("Reserveringsruimte = wettelijk maximum");
    AftrekpostenGegevens().ReserveringsToelichting[1] = QStringLiteral("Reserveringsruimte = wettelijk leeftijdsmaximum");
    for (int p : {0, 1}) {
        pagina->NaVerversen(p);
        ASSERT_NE(Control<QLabel>(pagina, "Lmaxres"), nullptr);
        EXPECT_EQ(Control<QLabel>(pagina, "Lmaxres")->text(), AftrekpostenGegevens().ReserveringsToelichting[p]);
    }

    pagina = Open(QStringLiteral("4100.00"));
    ASSERT_NE(pagina, nullptr);
    BelastingPerBoxGegevens().Verminderingsbreuk(RekenToestand().Berekeningsvariant[0], 0, 3) = 0.25L;
    BelastingPerBoxGegevens().Verminderingsbreuk(RekenToestand().Berekeningsvariant[0], 0, 5) = 0.4L;
    ToonAlleVariabelen();
    ASSERT_NE(Control<QLabel>(pagina, "clCorrFacBox1"), nullptr);
    ASSERT_NE(Control<QLabel>(pagina, "clCorrFacBox3"), nullptr);
    EXPECT_EQ(Control<QLabel>(pagina, "clCorrFacBox1")->text().trimmed(), QStringLiteral("0,2500"));
    EXPECT_EQ(Control<QLabel>(pagina, "clCorrFacBox3")->text().trimmed(), QStringLiteral("0,4000"));
}

// The almanac line of the main frame, the import button and the help link.
TEST_F(SpecialePaginaTest, AlmanakImportEnHelp)
{
    EXPECT_EQ(AlmanakInfoTekst(QStringLiteral("Reisaftrek")), QStringLiteral("Almanak Reisaftrek"));
    EXPECT_EQ(AlmanakInfoTekst(QString(QChar(0))), QString());
    EXPECT_EQ(AlmanakInfoTekst(QString()), QString());

    TSpecialePagina* pagina = Open(QStringLiteral("5000.00"));
    ASSERT_NE(pagina, nullptr);
    int importen = 0;
    ZetActieHandler(hoofd->Actie(QStringLiteral("axAanslagenImporteren")), [&importen] { ++importen; });
    Control<QPushButton>(pagina, "bbImportAang")->click();
    EXPECT_EQ(importen, 1);

    QString onderwerp;
    HelpDiensten().toonOnderwerp = [&onderwerp](const QString& o) { onderwerp = o; };
    pagina = Open(QStringLiteral("0800.00"));
    ASSERT_NE(pagina, nullptr);
    Control<QPushButton>(pagina, "LBstappenplan")->click();
    EXPECT_EQ(onderwerp, QStringLiteral("Winstaangifte_stappenplan"));
}

// The loss pages of earlier years show per row the loss year and the last
// year of set-off, the same for both persons and not to be typed over (the
// print names the same years); the loss typed beside them is the person's own.
TEST_F(SpecialePaginaTest, VerliesjarenMetVerrekenbaarTotVoorBeidePersonen)
{
    const struct {
        const char* doos;
        const char* jaren;
        const char* verderJaar;
    } paginas[] = {{"2040.00", "KgVerliezenAB", "KgVerliesVorigJaar"}, {"3850.00", "KgVerliesOud", "KgRestNaCB"}};
    for (const auto& g : paginas) {
        TSpecialePagina* pagina = Open(QLatin1String(g.doos));
        ASSERT_NE(pagina, nullptr) << g.doos;
        for (int persoon : {0, 1}) {
            ZetPersoon(persoon);
            pagina->NaVerversen(persoon);
            ToonAlleVariabelen();
            auto* jaren = Control<TKolomGrid>(pagina, g.jaren);
            auto* verder = Control<TKolomGrid>(pagina, g.verderJaar);
            ASSERT_TRUE(jaren && verder) << g.doos;
            EXPECT_EQ(GridKoppenVan(QLatin1String(g.jaren)).join(u'|'), QStringLiteral("Jaar|Tot|Verlies|Resteert"));
            const int vast = jaren->Maten().FixedRows();
            for (int rij = 0; rij < 8; ++rij) {
                const TVerliesjaar& jaar = Verliesjaren()[static_cast<std::size_t>(rij)];
                EXPECT_EQ(jaren->GeefCel(0, vast + rij).trimmed(), QString::number(jaar.Jaar)) << g.doos << " rij " << rij;
                EXPECT_EQ(jaren->GeefCel(1, vast + rij).trimmed(), QString::number(jaar.VerrekenbaarTot)) << g.doos << " rij " << rij;
            }
            EXPECT_EQ(verder->GeefCel(0, verder->Maten().FixedRows()).trimmed(), QStringLiteral("2020")) << g.doos;
            EXPECT_EQ(verder->GeefCel(1, verder->Maten().FixedRows()).trimmed(), QStringLiteral("2026")) << g.doos;
            for (TKolomGrid* grid : {jaren, verder}) {
                EXPECT_TRUE(grid->IsAlleenLezenKolom(0)) << g.doos;
                EXPECT_TRUE(grid->IsAlleenLezenKolom(1)) << g.doos;
            }
        }
    }

    // A box-2 loss of 2013 typed for the partner is the partner's, in the row of 2013.
    TSpecialePagina* pagina = Open(QStringLiteral("2040.00"));
    ASSERT_NE(pagina, nullptr);
    ZetPersoon(1);
    auto* grid = Control<TKolomGrid>(pagina, "KgVerliezenAB");
    ASSERT_NE(grid, nullptr);
    grid->setFocus();
    grid->GaNaarCel(2, 1);
    QCoreApplication::processEvents();
    if (grid->Editor()) grid->Editor()->selectAll();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("5000"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(TAangifteTabellen::VerliesWaarde(AangifteTabellen().VerliesRecAB, 1, 1, at::VerliesKolomBedrag), 5000);
    EXPECT_EQ(TAangifteTabellen::VerliesWaarde(AangifteTabellen().VerliesRecAB, 0, 1, at::VerliesKolomBedrag), 0);
    EXPECT_EQ(grid->GeefCel(0, grid->Maten().FixedRows() + 1).trimmed(), QStringLiteral("2013"));
    ZetPersoon(0);
}


// Recalculates the return as loading it does and counts the warnings with
// the text that one rule of the pre-send check gives.
int AantalMeldingen(const std::function<void(TAangifteControle&)>& regel, const QString& melding)
{
    LaadKaartenEnHerbereken();
    const ibtest::TGevondenWaarschuwingen lijst = ibtest::VoerControleRegel(regel, false);
    int n = 0;
    for (int i = 0; i < lijst.Count(); ++i) n += lijst.Waarschuwing(i).Melding == melding ? 1 : 0;
    return n;
}

// The Belgian compensation rule is chosen on its page: the general rule, the
// special rule with the general one, or neither. The choice is what the
// calculation and the pre-send check read: the general rule claimed without
// Belgian income gives the check's question, Belgian income on a line of
// income taxed abroad answers it, and no rule gives nothing.
TEST_F(SpecialePaginaTest, BelgischeCompensatieregelingNaarDeControle)
{
    TSpecialePagina* pagina = OpenVoorBerekening(QStringLiteral("4170.00"));
    ASSERT_NE(pagina, nullptr);
    auto* keuze = Control<TTavRadioGroup>(pagina, "RGAlgComp");
    ASSERT_NE(keuze, nullptr);
    const QString melding = QStringLiteral("Compensatieregeling maar geen Belgisch inkomen gemarkeerd");
    struct Geval {
        int knop;
        const char* letter;
        int meldingen;
    };
    for (const Geval& g : {Geval{0, "a", 1}, Geval{1, "b", 1}, Geval{2, "n", 0}}) {
        keuze->KlikOpKnop(g.knop);
        QCoreApplication::processEvents();
        EXPECT_EQ(PersoonAntwoord(0, pantw::KeusCompensatie), QLatin1String(g.letter)) << g.knop;
        EXPECT_EQ(AantalMeldingen(&ControleerDividendEnCompensatie, melding), g.meldingen) << g.knop;
    }

    keuze->KlikOpKnop(0);
    QCoreApplication::processEvents();
    TKaart kaart;
    LeegKaart(kaart);
    kaart.ZetCode(QStringLiteral("4110.00"));
    kaart.ZetLetter(QStringLiteral("A"));
    kaart.ZetOmschrijving(QStringLiteral("Loon Belgie"));
    kaart.ZetOmschrijving2(QStringLiteral("bel"));
    kaart.ZetBedrag(2, 20000);
    TKaartenbak& bak = Kaartenbak();
    const int slot = bak.VolgendeVrij();
    bak.Kaart(slot) = kaart;
    bak.ZetStatus(slot, 1);
    bak.ZetVolgendeVrij(slot + 1);
    EXPECT_EQ(AantalMeldingen(&ControleerDividendEnCompensatie, melding), 0);
    WisFiscaleParameters();
}

// Premium liability for part of the year is answered on the premium page,
// for the national insurances and for the health-insurance act each: "Deels"
// with its period left open asks for the period, the period typed answers it.
TEST_F(SpecialePaginaTest, PremieplichtDeelsNaarDeControle)
{
    TSpecialePagina* pagina = OpenVoorBerekening(QStringLiteral("4000.00"));
    ASSERT_NE(pagina, nullptr);
    const QString melding = QStringLiteral("Periode  verzekeringsplicht nog niet ingevuld");
    const auto premieplicht = [](TAangifteControle& c) { ControleerPremieplicht(c, 0); };
    struct Geval {
        const char* control;
        int antwoord;
        int periode;
    };
    for (const Geval& g : {Geval{"ERGPremieAowAang", pantw::JaNeeDeelAOWAnw, pveld::p_PeriodeAowAnwplicht},
                           Geval{"ERgPRemieAwbzAang", pantw::JaNeeDeelAwbzZvw, pveld::p_PeriodeAWBZzvwplicht}}) {
        auto* keuze = Control<TTavRadioGroup>(pagina, g.control);
        ASSERT_NE(keuze, nullptr) << g.control;
        keuze->KlikOpKnop(2);
        QCoreApplication::processEvents();
        ZetPersoonVeld(0, g.periode, QString());
        EXPECT_EQ(PersoonAntwoord(0, g.antwoord), QStringLiteral("d")) << g.control;
        EXPECT_EQ(AantalMeldingen(premieplicht, melding), 1) << g.control;
        ZetPersoonVeld(0, g.periode, QStringLiteral("0101-3006"));
        EXPECT_EQ(AantalMeldingen(premieplicht, melding), 0) << g.control;
        keuze->KlikOpKnop(0);
        QCoreApplication::processEvents();
    }
    WisFiscaleParameters();
}

// An expiring substantial interest is answered on 2040.00, its waiting year
// included: the loss still to set off goes to the expiring part ("Ja"), to
// the ordinary part ("Nee"), or to neither in the waiting year.
TEST_F(SpecialePaginaTest, AflopendAanmerkelijkBelangMetWachtjaar)
{
    TSpecialePagina* pagina = OpenVoorBerekening(QStringLiteral("2040.00"));
    ASSERT_NE(pagina, nullptr);
    auto* keuze = Control<TTavRadioGroup>(pagina, "ErgAflopendBElang");
    ASSERT_NE(keuze, nullptr);
    // A loss of 2015 of 1.000 not yet set off.
    ib::TRecordBytes& tabel = AangifteTabellen().VerliesRecAB;
    TAangifteTabellen::ZetVerliesWaarde(tabel, 0, 3, at::VerliesKolomBedrag, 1000);
    TAangifteTabellen::ZetVerliesWaarde(tabel, 0, 3, at::VerliesKolomRestant, 1000);
    struct Geval {
        int knop;
        const char* letter;
        int32_t aflopend, overig;
    };
    for (const Geval& g : {Geval{0, "j", 1000, 0}, Geval{1, "n", 0, 1000}, Geval{2, "w", 0, 0}}) {
        keuze->KlikOpKnop(g.knop);
        QCoreApplication::processEvents();
        EXPECT_EQ(PersoonAntwoord(0, pantw::Jn_aflopendAb), QLatin1String(g.letter)) << g.knop;
        LaadKaartenEnHerbereken();
        EXPECT_EQ(Item(0, 0, 194), g.aflopend) << g.knop;
        EXPECT_EQ(Item(0, 0, 195), g.overig) << g.knop;
    }
    WisFiscaleParameters();
}
// The loss pages of earlier years, typed as a user does: a loss of an earlier
// year in its row, and last year's income below zero, which is the loss of
// 2020 that remained after carry back (the further row, "Restant na carry
// back" on 3850.00). The page's total counts each year once, follows the
// typing at once and stays after the page is left and entered; on 2040.00 it
// equals the assessment's box-2 loss still to set off. The remaining amounts
// and the 2020 row are the calculation's and take no typing.
TEST_F(SpecialePaginaTest, VerliezenVanEerdereJarenTellenElkJaarEenmaal)
{
    const struct {
        const char* doos;
        const char* jaren;
        const char* verder;
        const char* inkomen;
        const char* totaal;
        int rij;  // the loss year typed: 2017 on 2040.00, 2018 on 3850.00
        const char* verlies;
        const char* verliesGetoond;
        const char* inkomenVorigJaar;
        const char* verderGetoond;
        const char* totaalGetoond;
        int totaalInvoer;
        int naDitJaar;  // the assessment's box-2 loss still to set off; -1 not asked
    } paginas[] = {
        {"2040.00", "KgVerliezenAB", "KgVerliesVorigJaar", "KgAbInkomenVorigJaar", "NlVerliesAbTotaal", 5, "1250", "1.250",
         "-10000", "10.000", "11.250", b_TeVerrekenenAbverliesUitVerleden, 11250},
        {"3850.00", "KgVerliesOud", "KgRestNaCB", "KGInkomenVorigjaar", "ClTeVerVerlies", 6, "3000", "3.000", "-2000",
         "2.000", "5.000", b_teVerrekenenVerlies, -1},
    };
    for (const auto& g : paginas) {
        SCOPED_TRACE(g.doos);
        TSpecialePagina* pagina = OpenVoorBerekening(QLatin1String(g.doos));
        ASSERT_NE(pagina, nullptr);
        auto* jaren = Control<TKolomGrid>(pagina, g.jaren);
        auto* verder = Control<TKolomGrid>(pagina, g.verder);
        auto* inkomen = Control<TKolomGrid>(pagina, g.inkomen);
        ASSERT_TRUE(jaren && verder && inkomen);
        const int rij = jaren->Maten().FixedRows() + g.rij, vast = verder->Maten().FixedRows();
        const auto totaal = [&] { return Control<QLabel>(pagina, g.totaal)->text().trimmed(); };
        TypInGridCel(jaren, 2, g.rij, QLatin1String(g.verlies));
        EXPECT_EQ(totaal(), QLatin1String(g.verliesGetoond));
        EXPECT_EQ(jaren->GeefCel(3, rij).trimmed(), QLatin1String(g.verliesGetoond));
        TypInGridCel(inkomen, 0, 0, QLatin1String(g.inkomenVorigJaar));
        EXPECT_EQ(totaal(), QLatin1String(g.totaalGetoond));
        EXPECT_EQ(verder->GeefCel(2, vast).trimmed(), QLatin1String(g.verderGetoond));
        EXPECT_EQ(verder->GeefCel(3, vast).trimmed(), QLatin1String(g.verderGetoond));
        for (int kolom : {2, 3}) EXPECT_TRUE(verder->IsAlleenLezenKolom(kolom)) << kolom;
        EXPECT_FALSE(jaren->IsAlleenLezenKolom(2));
        EXPECT_TRUE(jaren->IsAlleenLezenKolom(3));

        GaNaarNummer(40000);
        pagina = Open(QLatin1String(g.doos));
        ASSERT_NE(pagina, nullptr);
        EXPECT_EQ(totaal(), QLatin1String(g.totaalGetoond));
        EXPECT_EQ(jaren->GeefCel(3, rij).trimmed(), QLatin1String(g.verliesGetoond));
        EXPECT_EQ(verder->GeefCel(2, vast).trimmed(), QLatin1String(g.verderGetoond));
        EXPECT_EQ(QString::number(Invoer(0, g.totaalInvoer)), QString(g.totaalGetoond).remove(u'.'));
        if (g.naDitJaar >= 0) EXPECT_EQ(Invoer(0, b_verliesDItJaarNaCBenCF_AB), g.naDitJaar);
        WisFiscaleParameters();
    }
}

}  // namespace
