// The annual-accounts pages as a Dutch user types in them: dates of the
// financial year, of cessation and of a parcel's sale as the caption asks
// for them, amounts with thousands points, a currency sign or decimals,
// texts that are no date or amount, and the country list on Ctrl+L. What
// is typed is read back from the stored annual accounts; a refused text is
// reported with the field's name and the old value stays.

#include "annualaccounts/investeringsregels.h"
#include "annualaccounts/jaarstukmodel.h"
#include "annualaccounts/ondernemingsrecord.h"
#include "calc/fiscal/fiscaleparameters.h"
#include "calc/fiscal/jaarstuktotalen.h"
#include "controls/kolomgridform.h"
#include "screens/subforminvest.h"
#include "screens/tests/winstschermtest.h"
#include "shell/landdialog.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

class JaarstukInvoerTest : public WinstSchermTest {
protected:
    // Types the text into the field as the user does: the old text
    // selected, the keys, Enter; an empty text deletes the old one.
    static void Typ(QLineEdit* veld, const QString& tekst)
    {
        ASSERT_TRUE(veld);
        veld->setFocus();
        veld->selectAll();
        if (tekst.isEmpty()) QTest::keyClick(veld, Qt::Key_Delete);
        QTest::keyClicks(veld, tekst);
        QTest::keyClick(veld, Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    // Pastes the text over the field's text with Ctrl+V, then Enter.
    static void Plak(QLineEdit* veld, const QString& tekst)
    {
        ASSERT_TRUE(veld);
        QApplication::clipboard()->setText(tekst);
        veld->setFocus();
        veld->selectAll();
        QTest::keyClick(veld, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(veld, Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    static QLineEdit* Veld(TJaarstukPagina* p, const QString& bijschrift)
    {
        return qobject_cast<QLineEdit*>(CelNaast(p, bijschrift, 1));
    }
    // The fields on the row of a caption, in order.
    static QList<QLineEdit*> VeldenNaast(TJaarstukPagina* p, const QString& bijschrift)
    {
        QWidget* cel = CelNaast(p, bijschrift, 1);
        if (auto* veld = qobject_cast<QLineEdit*>(cel)) return {veld};
        return cel ? cel->findChildren<QLineEdit*>() : QList<QLineEdit*>{};
    }
    TJaarstukPagina* Open(const char* code)
    {
        TSubFrmWinst* scherm = static_cast<TSubFrmWinst*>(hoofd->GeefSubForm(QStringLiteral("Jaarstukken")));
        return Pagina(scherm, code);
    }
    void SetUp() override
    {
        WinstSchermTest::SetUp();
        InitFiscDat();
        Bouw([] {
            RegistreerWinstScherm();
            RegistreerInvesteringsScherm();
        });
        ASSERT_TRUE(Scherm());
        Onderneming(QStringLiteral("Bakkerij"));
    }
};

// Every date field takes the forms the grids' date columns take, stores
// "ddmmyyyy", shows "dd-mm-jjjj" and keeps empty as empty; an impossible
// date or a text is refused at once with the field's name.
TEST_F(JaarstukInvoerTest, DatumsZoalsDeGridsZeLezen)
{
    struct TDatumVeld {
        const char* pagina;
        const char* bijschrift;
        int index;  // among the fields of the caption's row
        const char* naam;
        std::function<QString()> opgeslagen;
    };
    const char* const staking = "Datum staking of doorschuiven in dit boekjaar (dd-mm-jjjj)";
    const TDatumVeld velden[] = {
        {"010.00", "Boekjaar", 0, "Boekjaar (begin)", [] { return Jaarstukdata().Veld(2); }},
        {"010.00", "Boekjaar", 1, "Boekjaar (einde)", [] { return Jaarstukdata().Veld(3); }},
        {"050.00", staking, 0, staking, [] { return Jaarstukdata().Veld(34); }},
        {"102.00", "Datum vervreemding gronden", 0, "Datum vervreemding gronden",
         [] { return Jaarstukdata().Perceel(1).Tekst(perceel::DatumVerkoop, 20); }},
    };
    struct TGeval {
        const char* getypt;
        const char* opgeslagen;  // nullptr: refused, the value before stays
    };
    const TGeval gevallen[] = {
        {"30-06-2021", "30062021"}, {"1-7-2021", "01072021"}, {"15082021", "15082021"}, {"32-01-2021", nullptr},
        {"29-02-2021", nullptr},    {"abc", nullptr},         {"29-2-2020", "29022020"}, {"", ""},
        {"-", nullptr},             {"n.v.t.", nullptr},
    };
    for (const TDatumVeld& v : velden) {
        TJaarstukPagina* pagina = Open(v.pagina);
        ASSERT_TRUE(pagina) << v.pagina;
        for (const TGeval& g : gevallen) {
            SCOPED_TRACE(std::string(v.naam) + " <- " + g.getypt);
            QLineEdit* veld = VeldenNaast(pagina, QString::fromUtf8(v.bijschrift)).value(v.index);
            const QString voor = v.opgeslagen();
            meldingen.clear();
            Typ(veld, QString::fromLatin1(g.getypt));
            if (g.opgeslagen) {
                EXPECT_EQ(v.opgeslagen(), QLatin1String(g.opgeslagen));
                EXPECT_TRUE(meldingen.isEmpty()) << meldingen.join(u'|').toStdString();
                const QString d = QLatin1String(g.opgeslagen);
                EXPECT_EQ(veld->text(), d.isEmpty() ? d : d.left(2) + u'-' + d.mid(2, 2) + u'-' + d.mid(4));
            } else {
                EXPECT_EQ(v.opgeslagen(), voor);
                ASSERT_EQ(meldingen.size(), 1);
                EXPECT_TRUE(meldingen[0].startsWith(QLatin1String(v.naam) + QStringLiteral(": "))) << meldingen[0].toStdString();
            }
        }
    }
    // "-" and "n.v.t." typed over an empty cessation date leave the cessation part off.
    TelJaarstukOp();
    EXPECT_EQ(JaarstukTotaal(17621), 0);
}

// The financial year typed with dashes on "010.00" is the one the overview
// of the investments shows in its date cells; leaving them asks nothing.
TEST_F(JaarstukInvoerTest, BoekjaarOpHetInvesteringsoverzicht)
{
    const QList<QLineEdit*> boekjaar = VeldenNaast(Open("010.00"), QStringLiteral("Boekjaar"));
    ASSERT_EQ(boekjaar.size(), 2);
    Typ(boekjaar[0], QStringLiteral("1-7-2020"));
    Typ(boekjaar[1], QStringLiteral("30-06-2021"));
    GaNaarNummer(30000);
    QCoreApplication::processEvents();
    auto* overzicht = static_cast<TsubFrmInvest*>(hoofd->GeefSubForm(QStringLiteral("Investeringen")));
    ASSERT_TRUE(overzicht);
    EXPECT_EQ(overzicht->KgBoekjaarBegin->GeefCel(0, 0).trimmed(), QStringLiteral("01/07/2020"));
    EXPECT_EQ(overzicht->KgBoekjaarEind->GeefCel(0, 0).trimmed(), QStringLiteral("30/06/2021"));
    meldingen.clear();
    for (TKolomGrid* grid : {overzicht->KgBoekjaarBegin, overzicht->KgBoekjaarEind}) {
        grid->setFocus();
        QCoreApplication::processEvents();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCoreApplication::processEvents();
    }
    EXPECT_TRUE(meldingen.isEmpty()) << meldingen.join(u'|').toStdString();
    EXPECT_EQ(Jaarstukdata().Veld(2), QStringLiteral("01072020"));
}

// Amounts are read as the grids' amount columns read them, on the VAT
// check, the detail cells and the parcel's sale price alike; what they
// cannot read is refused with a message and the old amount stays.
TEST_F(JaarstukInvoerTest, BedragenZoalsDeGridsZeLezen)
{
    struct TGeval {
        const char* tekst;
        bool plakken;
        int32_t bedrag;  // -1: refused
    };
    const TGeval gevallen[] = {
        {"100.000", false, 100000}, {"125.000", false, 125000}, {"12,50", false, 13}, {"€ 900", true, 900},
        {"100\n200", true, -1},     {"abc", false, -1},         {"10.000", false, 10000}, {"", false, 0},
    };
    struct TBedragVeld {
        const char* pagina;
        const char* naam;  // caption, or the object name of the cell
        std::function<int32_t()> opgeslagen;
    };
    const TBedragVeld velden[] = {
        {"2800.00", "Omzet", [] { return Jaarstukdata().Btw.Int32(180); }},
        {"2800.00", "periode1_0", [] { return Jaarstukdata().Btw.Int32(496); }},
        {"700.00", "detail50_0", [] { return Jaarstukdata().Nom(50); }},
        {"102.00", "Vervreemdingsprijs", [] { return Jaarstukdata().Perceel(1).Int32(perceel::Verkoopprijs); }},
    };
    for (const TBedragVeld& v : velden) {
        TJaarstukPagina* pagina = Open(v.pagina);
        ASSERT_TRUE(pagina) << v.pagina;
        QLineEdit* veld = Veld(pagina, QString::fromUtf8(v.naam));
        if (!veld) veld = pagina->findChild<QLineEdit*>(QLatin1String(v.naam));
        ASSERT_TRUE(veld) << v.naam;
        for (const TGeval& g : gevallen) {
            SCOPED_TRACE(std::string(v.naam) + " <- " + g.tekst);
            const int32_t voor = v.opgeslagen();
            meldingen.clear();
            if (g.plakken) Plak(veld, QString::fromUtf8(g.tekst));
            else Typ(veld, QString::fromUtf8(g.tekst));
            EXPECT_EQ(v.opgeslagen(), g.bedrag >= 0 ? g.bedrag : voor);
            EXPECT_EQ(meldingen.size(), g.bedrag >= 0 ? 0 : 1) << meldingen.join(u'|').toStdString();
        }
    }

    // The VAT of a turnover typed with thousands points.
    TJaarstukPagina* btw = Open("2800.00");
    Typ(btw->findChild<QLineEdit*>(QStringLiteral("KgBtwPerc0")), QStringLiteral("21"));
    Typ(Veld(btw, QStringLiteral("Omzet")), QStringLiteral("100.000"));
    EXPECT_EQ(TekstNaast(btw, QStringLiteral("BTW"), 1), QStringLiteral("21.000"));
    // A rate that is no number is refused as "abc" is, with a message.
    for (const char* tarief : {"nan", "abc", "inf"}) {
        meldingen.clear();
        Typ(btw->findChild<QLineEdit*>(QStringLiteral("KgBtwPerc0")), QLatin1String(tarief));
        EXPECT_EQ(Jaarstukdata().Tarief(0), 21) << tarief;
        EXPECT_EQ(meldingen.size(), 1) << tarief;
    }
}

// The declarant's share of the investment deduction on a partnership
// statement takes a percentage of 0 to 100; what is no such percentage is
// refused with a message and the old share stays.
TEST_F(JaarstukInvoerTest, AandeelInvesteringsaftrekIsEenPercentage)
{
    // A partnership statement: field 1 kind 3, field 14 form 1.
    Jaarstukdata().ZetVeld(1, QStringLiteral("3"));
    Jaarstukdata().ZetVeld(14, QStringLiteral("1"));
    ZetJaarstukTitel();
    TJaarstukPagina* pagina = Open("010.10");
    ASSERT_TRUE(pagina);
    const QList<QLineEdit*> velden = VeldenNaast(pagina, QStringLiteral("INVESTERINGSAFTREK-aandeel in %"));
    ASSERT_FALSE(velden.isEmpty());
    QLineEdit* aangever = velden.first();
    ASSERT_TRUE(aangever->isEnabled());
    const auto aandeel = [] { return LeesExtendedVeld(Ondernemingen().Huidige()->Link, olr::PercentageAangever); };
    struct TGeval {
        const char* tekst;
        long double aandeel;  // -1: refused
    };
    for (const TGeval& g : {TGeval{"60", 60}, TGeval{"nan", -1}, TGeval{"inf", -1}, TGeval{"abc", -1},
                            TGeval{"150", -1}, TGeval{"-5", -1}, TGeval{"37,5", 37.5L}}) {
        SCOPED_TRACE(g.tekst);
        const long double voor = aandeel();
        meldingen.clear();
        Typ(aangever, QString::fromUtf8(g.tekst));
        EXPECT_EQ(aandeel(), g.aandeel >= 0 ? g.aandeel : voor);
        EXPECT_EQ(meldingen.size(), g.aandeel >= 0 ? 0 : 1) << meldingen.join(u'|').toStdString();
    }
}

// "Landcode (Ctrl+L)": the key opens the country list in both real-estate
// tables; the country chosen there is the row's code.
TEST_F(JaarstukInvoerTest, LandcodeUitDeLandenlijst)
{
    RegistreerLandDialoog();
    for (const char* code : {"030.00", "032.00"}) {
        TJaarstukPagina* pagina = Open(code);
        ASSERT_TRUE(pagina) << code;
        QLineEdit* land = nullptr;
        for (QLineEdit* e : pagina->findChildren<QLineEdit*>())
            if (e->maxLength() == 3) land = e;
        ASSERT_TRUE(land) << code;
        bool gekozen = false;
        // The user picks Belgium in the list and confirms.
        QTimer::singleShot(0, [&gekozen] {
            QWidget* dialoog = QApplication::activeModalWidget();
            if (!dialoog) return;
            for (QRadioButton* r : dialoog->findChildren<QRadioButton*>())
                if (r->text() == QStringLiteral("België")) r->click();
            dialoog->findChild<QPushButton*>(QStringLiteral("bbOk"))->click();
            gekozen = true;
        });
        land->setFocus();
        QTest::keyClick(land, Qt::Key_L, Qt::ControlModifier);
        QCoreApplication::processEvents();
        EXPECT_TRUE(gekozen) << code;
        const ib::TRecordBytes& rij =
            QLatin1String(code) == QLatin1String("030.00") ? Jaarstukdata().OnttrokkenPand(1) : Jaarstukdata().IngebrachtPand(1);
        EXPECT_EQ(rij.Tekst(pand::Land, 3), QStringLiteral("BEL")) << code;
        EXPECT_EQ(land->text(), QStringLiteral("BEL")) << code;
    }
    RegistreerLandCodeKeuze({});
}

}  // namespace
