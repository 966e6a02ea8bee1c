// The investments screen as a user reaches it: without annual accounts only
// the person pages are offered; with an enterprise a new row is opened from
// the list, typed in the entry dialog, stepped through and listed after it
// closes; the disinvestment year is checked when its cell is left.

#include "annualaccounts/investeringsregels.h"
#include "annualaccounts/jaarstukdata.h"
#include "annualaccounts/ondernemingsrecord.h"
#include "calc/fiscal/fiscaleparameters.h"
#include "controls/kolomgridform.h"
#include "controls/labelsform.h"
#include "controls/radiogroepform.h"
#include "returndoc/investeringsregister.h"
#include "returndoc/ondernemingen.h"
#include "returndoc/persoonrecords.h"
#include "screens/investdialog.h"
#include "screens/subforminvest.h"
#include "screens/tests/schermtestform.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

class InvesteringsSchermTest : public DoosSchermBasis {
protected:
    void SetUp() override
    {
        DoosSchermBasis::SetUp();
        ResetOndernemingen();
        ResetJaarstukdata();
        LeegJaarstukInvesteringen();
        InitFiscDat();
    }
    void TearDown() override
    {
        DoosSchermBasis::TearDown();
        ResetOndernemingen();
        ResetJaarstukdata();
    }
    static void MaakOnderneming()
    {
        ib::TRecordBytes link(ond::LinkRecordGrootte);
        LeegOndernemingsrecord(link);
        link.ZetTekst(ond::OffNaam, ond::NaamLengte, QStringLiteral("Bakkerij Noord"));
        const int index = Ondernemingen().VoegToe(link);
        Ondernemingen().Onderneming(index).KoppelStatus = ond::KoppelingGekoppeld;
        Ondernemingen().ZetHuidigeIndex(index);
        Jaarstukdata().ZetVeld(1, QStringLiteral("1"));
        Jaarstukdata().ZetVeld(2, QStringLiteral("01012021"));
        Jaarstukdata().ZetVeld(3, QStringLiteral("31122021"));
        Jaarstukdata().ZetVeld(4, QStringLiteral("Bakkerij Noord"));
        ZetPersoonVeld(0, 10021, QStringLiteral("Jansen"));
    }
    TsubFrmInvest* Open(int pagina)
    {
        if (!hoofd) Bouw([] { RegistreerInvesteringsScherm(); });
        GaNaarNummer(30000 + pagina);
        QCoreApplication::processEvents();
        return static_cast<TsubFrmInvest*>(hoofd->GeefSubForm(QStringLiteral("Investeringen")));
    }
    static void Typ(TKolomGrid* grid, const QString& tekst)
    {
        // The dialog's own focus request after it loaded may come late: the
        // cell is clicked until it holds the focus.
        for (int poging = 0; poging < 10 && !grid->isAncestorOf(QApplication::focusWidget()); ++poging) {
            grid->setFocus();
            QCoreApplication::processEvents();
        }
        QTest::keyClicks(QApplication::focusWidget(), tekst);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCoreApplication::processEvents();
    }
    // Opens the selected entry of the list; `inDialoog` runs in the dialog.
    static void OpenRegel(TsubFrmInvest* s, QListWidget* lijst, int rij, const std::function<void(TinvestDlg*)>& inDialoog,
                          QWidget* klik = nullptr)
    {
        lijst->setCurrentRow(rij);
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<TinvestDlg*>(QApplication::activeModalWidget());
            if (!d) return;
            inDialoog(d);
            d->bbTerug->click();
        });
        if (klik)
            QTest::mouseClick(klik, Qt::LeftButton);
        else
            s->ListBoxInvestClick();
        QCoreApplication::processEvents();
    }
};

TEST_F(InvesteringsSchermTest, ZonderJaarstukkenAlleenDePersoonsPaginas)
{
    TsubFrmInvest* s = Open(0);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(hoofd->Waar(), QStringLiteral("Investeringen/Overzicht"));
    for (int pagina : {1, 2, 3}) EXPECT_FALSE(s->PaginaGeldig(pagina)) << pagina;
    EXPECT_TRUE(s->PaginaGeldig(4));
    EXPECT_EQ(s->LNaamOnderneming->text(), QStringLiteral("(Nog geen jaarstukken aanwezig >>)"));
    Open(5);
    EXPECT_EQ(s->HuidigePagina(), 5);
    EXPECT_EQ(s->ListBoxdesinvest->count(), 1);
    EXPECT_EQ(s->ListBoxdesinvest->item(0)->text(), QStringLiteral("  1. "));
}

TEST_F(InvesteringsSchermTest, RegelInvoerenStappenEnLijst)
{
    Open(0);
    MaakOnderneming();
    TsubFrmInvest* s = Open(1);
    ASSERT_EQ(s->HuidigePagina(), 1);
    ASSERT_EQ(s->ListBoxInvest->count(), 1);
    QString titel;
    bool onderKIA = false;
    int naLeegVolgende = 0, naVolgende = 0, eersteVorige = 0;
    OpenRegel(s, s->ListBoxInvest, 0, [&](TinvestDlg* d) {
        titel = d->windowTitle();
        Typ(d->kgBedrijfsmiddel, QStringLiteral("Oven"));
        Typ(d->kgInvestBedrag, QStringLiteral("300"));
        Typ(d->KgMelding, QStringLiteral("e123456789"));
        onderKIA = d->LOnder1000->isVisible() && d->LOnder1000->text() == QStringLiteral("Onder E 450 geen KIA-aftrek");
        d->spbVolgende->click();
        naVolgende = d->Regel();
        d->spbVolgende->click();  // an empty row is not left forward
        naLeegVolgende = d->Regel();
        d->spbVorige->click();
        d->spbVorige->click();
        eersteVorige = d->Regel();
    });
    EXPECT_EQ(titel, QStringLiteral("Investeringsaftrek 2021: Jansen"));
    EXPECT_TRUE(onderKIA);
    EXPECT_EQ(naVolgende, 2);
    EXPECT_EQ(naLeegVolgende, 2);
    EXPECT_EQ(eersteVorige, 1);
    const ib::TRecordBytes& r = Jaarstukdata().Investering(1);
    EXPECT_EQ(r.Tekst(ir::Omschrijving, 21), QStringLiteral("Oven"));
    EXPECT_EQ(r.Int32(ir::Element(ir::Bedrag, 2)), 300);
    EXPECT_EQ(r.Tekst(ir::Meldingsnummer, 10), QStringLiteral("E123456789"));
    ASSERT_EQ(s->ListBoxInvest->count(), 2);
    EXPECT_TRUE(s->ListBoxInvest->item(0)->text().startsWith(QStringLiteral("  1. Oven")));
    EXPECT_EQ(s->ListBoxInvest->item(1)->text(), QStringLiteral("  2. "));
}

// Without annual accounts the link "Jaarstukken koppelen/aanmaken..." at the
// page's top right stays clear of the page buttons of notes and warnings
// that the main window lays over that corner, also in a narrow window.
TEST_F(InvesteringsSchermTest, JaarstukkenKoppelenNietOnderDePaginaknoppen)
{
    TsubFrmInvest* s = Open(0);
    ASSERT_NE(s, nullptr);
    for (const int breedte : {1100, 800}) {
        SCOPED_TRACE(breedte);
        hoofd->resize(breedte, 760);
        QCoreApplication::processEvents();
        ASSERT_TRUE(s->LJaarstukKoppelen->isVisible());
        const QRect link(s->LJaarstukKoppelen->mapTo(hoofd.get(), QPoint(0, 0)), s->LJaarstukKoppelen->size());
        for (QWidget* knop : {hoofd->NotitieKnop, hoofd->WaarschuwingKnop}) {
            ASSERT_NE(knop, nullptr);
            const QRect plek(knop->mapTo(hoofd.get(), QPoint(0, 0)), knop->size());
            EXPECT_FALSE(link.intersects(plek)) << knop->objectName().toStdString() << " link " << link.x() << ","
                                                << link.y() << " " << link.width() << "x" << link.height() << " knop "
                                                << plek.x() << "," << plek.y();
        }
    }
}

// Every choice of the entry dialog shows its caption whole: no button is
// narrower than its circle and caption, none runs past its group.
TEST_F(InvesteringsSchermTest, KeuzesInDeInvoerDialoogStaanHeel)
{
    Open(0);
    MaakOnderneming();
    TsubFrmInvest* s = Open(1);
    QStringList fouten;
    int gezien = 0;
    OpenRegel(s, s->ListBoxInvest, 0, [&](TinvestDlg* d) {
        for (TTavRadioGroup* g : d->findChildren<TTavRadioGroup*>()) {
            if (!g->isVisible()) continue;
            for (QAbstractButton* k : g->findChildren<QAbstractButton*>()) {
                ++gezien;
                if (k->width() < k->sizeHint().width() || k->geometry().right() >= g->width())
                    fouten << g->objectName() + u'/' + k->text();
            }
        }
    });
    EXPECT_GT(gezien, 0);
    EXPECT_TRUE(fouten.isEmpty()) << fouten.join(u' ').toStdString();
}

// Dates typed in the dialog are kept with their century, as the financial
// year is: a date within the year is in it, and an asset taken into use in
// the year closes the paid amount.
TEST_F(InvesteringsSchermTest, DatumInHetBoekjaar)
{
    Open(0);
    MaakOnderneming();
    TsubFrmInvest* s = Open(1);
    bool nietInBoekjaar = true, betaaldOpen = true;
    OpenRegel(s, s->ListBoxInvest, 0, [&](TinvestDlg* d) {
        Typ(d->kgBedrijfsmiddel, QStringLiteral("Oven"));
        Typ(d->kgDatinvest, QStringLiteral("010321"));
        Typ(d->kgInvestBedrag, QStringLiteral("5000"));
        Typ(d->kgDatIngebr, QStringLiteral("010321"));
        nietInBoekjaar = d->Lnietinboekjaar->isVisible();
        betaaldOpen = d->kgBedrBetaald->isEnabled();
    });
    EXPECT_FALSE(nietInBoekjaar);
    EXPECT_FALSE(betaaldOpen);
    const ib::TRecordBytes& r = Jaarstukdata().Investering(1);
    EXPECT_EQ(r.Tekst(ir::DatumInvestering, 8), QStringLiteral("01032021"));
    EXPECT_EQ(r.Tekst(ir::DatumInGebruik, 8), QStringLiteral("01032021"));
    // The financial year changed on the overview keeps its century too.
    s = Open(0);
    s->window()->activateWindow();
    TypInGridCel(s->KgBoekjaarEind, 0, 0, QStringLiteral("300621"));
    EXPECT_EQ(Jaarstukdata().Veld(3), QStringLiteral("30062021"));
}

TEST_F(InvesteringsSchermTest, DesinvesteringsjaarWordtGecontroleerd)
{
    TsubFrmInvest* s = Open(5);
    ASSERT_EQ(s->HuidigePagina(), 5);
    // Opened by a click on "Selecteer bedrijfsmiddel".
    OpenRegel(s, s->ListBoxdesinvest, 0, [&](TinvestDlg* d) {
        Typ(d->kgOmschDes, QStringLiteral("Heftruck"));
        Typ(d->kgDatInvestDes, QStringLiteral("99"));
        d->kgDatInvestDes->Editor()->clear();
        QTest::keyClicks(d->kgDatInvestDes->Editor(), QStringLiteral("2019"));
        QTest::keyClick(d->kgDatInvestDes->Editor(), Qt::Key_Tab);
    }, s->findChild<TNewLabel*>(QStringLiteral("LselectListBoxdesinvest")));
    EXPECT_TRUE(meldingen.contains(QStringLiteral("Het jaar van investeren dient te liggen tussen 1900 en 2100")))
        << meldingen.join(u'|').toStdString();
    const TInvesteringsRegel& r = Investeringsregister().Regel(0, 201);
    EXPECT_EQ(r.Tekst(rr::Omschrijving, 21), QStringLiteral("Heftruck"));
    EXPECT_EQ(r.Tekst(rr::Datum, 8), QStringLiteral("2019"));
}

// The dialog previews a person's earlier-year row as it is typed: taken
// into use this year, the whole open deduction falls in this year.
TEST_F(InvesteringsSchermTest, VoorgaandJaarVoorbeeld)
{
    TsubFrmInvest* s = Open(4);
    ASSERT_EQ(s->HuidigePagina(), 4);
    QString ditJaar, volgendJaar;
    OpenRegel(s, s->ListBoxInvVJ, 0, [&](TinvestDlg* d) {
        Typ(d->kgBedrInvestVJ, QStringLiteral("900"));
        Typ(d->kgAftrekVgBj, QStringLiteral("300"));
        Typ(d->kgBedrBetVJ, QStringLiteral("100"));
        volgendJaar = d->clAfVolgJr->text();
        Typ(d->kgDatIngebrVJ, QStringLiteral("01032021"));
        ditJaar = d->clAfDitJaar->text();
    });
    const TInvesteringsRegel& r = Investeringsregister().Regel(0, 251);
    EXPECT_EQ(r.Int32(rr::TotaalBerekend), 900);
    EXPECT_EQ(r.Int32(rr::Overdrachtsprijs), 300);
    EXPECT_EQ(r.Int32(rr::Betaald), 100);
    EXPECT_EQ(volgendJaar, QStringLiteral("500"));
    EXPECT_EQ(ditJaar, QStringLiteral("600"));
    // The row has no description but is listed, and the screen shows its figures.
    ASSERT_EQ(s->ListBoxInvVJ->count(), 2);
    EXPECT_TRUE(s->ListBoxInvVJ->item(0)->text().startsWith(QStringLiteral("  1. ...")));
    EXPECT_EQ(s->clAftrDJ->text(), QStringLiteral("600"));
}

// Amounts from a thousand on show with thousands points, in the dialog's
// preview and on the page behind it, as on the other screens.
TEST_F(InvesteringsSchermTest, BedragenMetDuizendtallen)
{
    TsubFrmInvest* s = Open(4);
    ASSERT_EQ(s->HuidigePagina(), 4);
    QString ditJaar, volgendJaar;
    OpenRegel(s, s->ListBoxInvVJ, 0, [&](TinvestDlg* d) {
        Typ(d->kgBedrInvestVJ, QStringLiteral("1250000"));
        Typ(d->kgAftrekVgBj, QStringLiteral("3000"));
        Typ(d->kgBedrBetVJ, QStringLiteral("1000"));
        volgendJaar = d->clAfVolgJr->text();
        Typ(d->kgDatIngebrVJ, QStringLiteral("01032021"));
        ditJaar = d->clAfDitJaar->text();
    });
    EXPECT_EQ(volgendJaar, QStringLiteral("1.246.000"));
    EXPECT_EQ(ditJaar, QStringLiteral("1.247.000"));
    EXPECT_EQ(s->clAftrDJ->text(), QStringLiteral("1.247.000"));
}

}  // namespace
