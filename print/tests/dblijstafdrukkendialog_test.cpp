/*
 * Drives the list print dialog over a small in-memory list and checks what it offers, previews and
 * writes to PDF. The fixture fills the list; a test then selects rows or changes the list before
 * it builds the dialog, because the choices are checked straight after construction. Where a click
 * opens a modal window, the click returns after that window closes, so the step for it is queued
 * beforehand with BijVenster. That step reads the shared print state while the window is open and
 * then rejects it.
 */
#include "afdruktestbasis.h"

#include "controls/tavdblijstform.h"
#include "print/afdrukinstellingen.h"
#include "print/afdrukinstellingendialog.h"
#include "print/afdrukjob.h"
#include "print/dblijstafdrukkendialog.h"
#include "print/schermvoorbeeld.h"

#include <QApplication>
#include <QPdfDocument>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>

namespace {

// Runs `stap` on the modal window of the type as soon as it is open.
template <class T>
void BijVenster(std::function<void(T*)> stap)
{
    // Polls every 10 ms: without a visible modal window of type T the test fails and a new timer
    // is set. The lambda holds its own copy of stap, because BijVenster has returned by the time
    // it fires.
    QTimer::singleShot(10, [stap] {
        if (auto* w = qobject_cast<T*>(QApplication::activeModalWidget()); w && w->isVisible())
            stap(w);
        else
            BijVenster<T>(stap);
    });
}

class DbLijstAfdrukkenTest : public AfdrukTestBasis {
protected:
    void SetUp() override
    {
        AfdrukTestBasis::SetUp();
        lijst.Caption = QStringLiteral("Overzicht");
        lijst.ZetKolommen({{QStringLiteral("ID"), 40, Qt::AlignRight, QStringLiteral("ID"), false},
                           {QStringLiteral("Naam"), 150, Qt::AlignLeft, QStringLiteral("Naam"), true}});
        std::vector<QVariantList> rijen;
        for (int i = 1; i <= 8; ++i) rijen.push_back({i, QStringLiteral("Klant%1").arg(i)});
        lijst.Model()->ZetRijen({QStringLiteral("ID"), QStringLiteral("Naam")}, std::move(rijen));
    }
    void Selecteer(std::initializer_list<int> rijen)
    {
        // Select adds to what is already selected, and Rows widens the cell in column 1 to its
        // whole row. Going through the selection model bypasses the view's selection mode.
        for (int r : rijen)
            lijst.selectionModel()->select(lijst.Model()->index(r, 1),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    TTavDbLijst lijst;
};

TEST_F(DbLijstAfdrukkenTest, SelectedRowsAreOfferedAndPreviewed)
{
    Selecteer({0, 2, 3, 5, 7});
    TfrmTavDBlijstAfdrukken dlg(&lijst);
    EXPECT_TRUE(dlg.rbSelectie->isChecked());
    EXPECT_TRUE(dlg.rbSelectie->isEnabled());
    QList<QByteArray> regels;
    BijVenster<TfrmSchermPrtStrList>([&regels](TfrmSchermPrtStrList* voorbeeld) {
        for (const QByteArray& r : AfdrukStaat().VoorbeeldRegels)
            if (TekstRegel(r).contains("Klant")) regels << TekstRegel(r).trimmed();
        voorbeeld->reject();
    });
    dlg.bbAfdrukken->click();
    // Row index r holds Klant r + 1, so indices 0, 2, 3, 5 and 7 give these five names; the rows
    // between them must be absent.
    EXPECT_EQ(regels, (QList<QByteArray>{"Klant1", "Klant3", "Klant4", "Klant6", "Klant8"}));
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_TRUE(meldingen.isEmpty()) << meldingen.join(QLatin1Char('|')).toStdString();
}

TEST_F(DbLijstAfdrukkenTest, StopEndsThePrint)
{
    TfrmTavDBlijstAfdrukken dlg(&lijst);
    bool stopZichtbaar = false;
    // Fires once events are processed, which has to happen during the print for the click to land
    // in time. Bound to dlg, the timer cannot fire after the dialog is gone.
    QTimer::singleShot(0, &dlg, [&dlg, &stopZichtbaar] {
        stopZichtbaar = dlg.bbStoppen->isVisible();
        dlg.bbStoppen->click();
    });
    // A child button counts as visible only while its window is shown.
    dlg.show();
    dlg.bbAfdrukken->click();
    EXPECT_TRUE(stopZichtbaar);
    EXPECT_EQ(meldingen, QStringList{QStringLiteral("Afdrukken gestopt door gebruiker")});
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
}

TEST_F(DbLijstAfdrukkenTest, WithoutMultipleSelectionOnlyTheWholeList)
{
    lijst.setSelectionMode(QAbstractItemView::SingleSelection);
    // With a row selected, the disabled choice comes from the selection mode and not from an empty
    // selection.
    Selecteer({1});
    TfrmTavDBlijstAfdrukken dlg(&lijst);
    EXPECT_TRUE(dlg.rbHeleLijst->isChecked());
    EXPECT_FALSE(dlg.rbSelectie->isEnabled());
}

TEST_F(DbLijstAfdrukkenTest, PrintSettingsOfferTheListGroupsAndRestoreTheOthers)
{
    AfdrukInstellingenOpslag().Aangeboden.BovenM = true;
    AfdrukInstellingenOpslag().Aangeboden.Kop1 = true;
    TfrmTavDBlijstAfdrukken dlg(&lijst);
    // The start values are the opposite of what is expected, so the test fails if the step never
    // runs.
    bool bovenM = true, kantNaam = false;
    BijVenster<TfrmPrIns>([&](TfrmPrIns* ins) {
        bovenM = AfdrukInstellingenOpslag().Aangeboden.BovenM;
        kantNaam = AfdrukInstellingenOpslag().Aangeboden.KantNaam;
        ins->reject();
    });
    dlg.bbOpmaak->click();
    EXPECT_FALSE(bovenM);
    EXPECT_TRUE(kantNaam);
    EXPECT_TRUE(AfdrukInstellingenOpslag().Aangeboden.BovenM);
    EXPECT_TRUE(AfdrukInstellingenOpslag().Aangeboden.Kop1);
}

// A list wider than a portrait line is previewed on a landscape page, and
// the PDF written from that preview has landscape pages too. The page is
// measured by the printer itself, as in the program.
TEST_F(DbLijstAfdrukkenTest, WideListIsLandscapeInPreviewAndPdf)
{
    RegistreerMeetbron({});
    std::vector<TKolomDefinitie> kolommen;
    QStringList velden;
    // Eight columns of 150 make 1200, against 40 + 150 = 190 in the fixture's own list.
    for (int k = 0; k < 8; ++k) {
        const QString veld = QStringLiteral("Kolom%1").arg(k + 1);
        kolommen.push_back({veld, 150, Qt::AlignLeft, veld, true});
        velden << veld;
    }
    lijst.ZetKolommen(kolommen);
    std::vector<QVariantList> rijen;
    for (int i = 1; i <= 3; ++i) {
        QVariantList rij;
        for (int k = 0; k < 8; ++k) rij << QStringLiteral("Waarde %1.%2").arg(i).arg(k + 1);
        rijen.push_back(rij);
    }
    lijst.Model()->ZetRijen(velden, std::move(rijen));

    QTemporaryDir map;
    ASSERT_TRUE(map.isValid());
    const QString bestand = map.filePath(QStringLiteral("lijst.pdf"));
    double breedte = 0, hoogte = 0;
    TfrmTavDBlijstAfdrukken dlg(&lijst);
    BijVenster<TfrmSchermPrtStrList>([&](TfrmSchermPrtStrList* voorbeeld) {
        breedte = AfdrukStaat().PaginaWijdte;
        hoogte = AfdrukStaat().PaginaHoogte;
        voorbeeld->Voorbeeld().DrukDocumentAf(TUitvoerSoort::Pdf, bestand);
        voorbeeld->reject();
    });
    dlg.bbAfdrukken->click();
    EXPECT_GT(breedte, hoogte);
    QPdfDocument pdf;
    ASSERT_EQ(pdf.load(bestand), QPdfDocument::Error::None);
    ASSERT_GE(pdf.pageCount(), 1);
    const QSizeF pagina = pdf.pagePointSize(0);
    EXPECT_GT(pagina.width(), pagina.height());
    EXPECT_TRUE(meldingen.isEmpty()) << meldingen.join(QLatin1Char('|')).toStdString();
}

}  // namespace
