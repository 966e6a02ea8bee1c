// Roads of the real program on a real screen: a virtual screen of 1280 × 800
// with a window manager, the main window maximised, and the user's clicks and
// key presses as real X events. Each run of the program is a process of its
// own (this test program starts itself) on a fresh home and a screen of its own.

#include "app/programma.h"
#include "app/tests/deur/deurhulp.h"
#include "app/tests/deur/routehulp.h"
#include "app/tests/deur/xscherm.h"
#include "controls/kolomgridform.h"
#include "controls/resultatenwindow.h"
#include "shell/bestandsbeheerdbdialog.h"
#include "shell/serieafdrukdialog.h"
#include "shell/tavhoofdframeform.h"
#include "returndoc/kaartenbak.h"
#include "screens/doosform.h"
#include "shell/orvhoofdform.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QLineEdit>
#include <QRegularExpression>

namespace {

using namespace deur;

// ------------------------------------------------------------ the child

// The stored cards of a box: description and the amounts that are not 0.
QStringList Kaarten(const QString& code)
{
    QStringList kaarten;
    TKaartenbak& bak = Kaartenbak();
    for (int s = 1; bak.Aangemaakt() && s < bak.VolgendeVrij(); ++s) {
        if (bak.Status(s) != 1 || bak.Kaart(s).Code() != code) continue;
        const TKaart& k = bak.Kaart(s);
        QStringList bedragen;
        for (int i = 1; i <= 18; ++i)
            if (k.Bedrag(i) != 0) bedragen << QStringLiteral("%1=%2").arg(i).arg(k.Bedrag(i));
        kaarten << k.Letter() + u':' + k.Omschrijving().trimmed() + u'[' + bedragen.join(u',') + u']';
    }
    return kaarten;
}

// Where the grid's editor stands and what it holds.
QString EditorStaat(TKolomGrid* grid)
{
    QLineEdit* e = grid->Editor();
    return QStringLiteral("focus=%1 cel=%2,%3 tekst=%4 selectie=%5")
        .arg(QApplication::focusWidget() == e ? 1 : 0)
        .arg(grid->HuidigeKolom())
        .arg(grid->HuidigeRij())
        .arg(e->text(), e->selectedText());
}

// The centre of a cell (data row) in the grid's viewport, where the editor shows over it.
QPoint CelMidden(TKolomGrid* grid, int kolom, int rij)
{
    grid->GaNaarCel(kolom, rij);
    Verwerk();
    return grid->Editor()->geometry().center();
}

// The column headed `kop`.
int KolomMetKop(TKolomGrid* grid, const QString& kop)
{
    for (int k = 0; k < grid->KolomCount(); ++k)
        for (int r = 0; r < grid->Maten().FixedRows(); ++r)
            if (grid->GeefCel(k, r).simplified() == kop) return k;
    return -1;
}

// A wage too large for the return typed on the wage page, then the cell
// left by a click into another row ("klik") or by Return ("enter"); what
// the screen shows after the warning; then Escape ("klik") or a correction
// typed over the refused value ("enter").
void WeigerLoon(TOrvHoofdForm& hoofd, const QString& wijze, QTextStream& uit)
{
    Meld(uit, QStringLiteral("DOCUMENT %1").arg(NieuweAangifte(hoofd)));
    Druk(Qt::Key_F3, Qt::ControlModifier);
    if (!BladerNaar(hoofd, QStringLiteral("0110.00"), true)) return Meld(uit, QStringLiteral("GEEN LOON"));
    KiesPersoon(hoofd, 0);
    TypRijen(hoofd, {{QStringLiteral("Bouwbedrijf BV"), QString(), QString(), QStringLiteral("40000")}}, uit);
    TDoos* doos = ZichtbareDoos(hoofd);
    auto* grid = doos ? qobject_cast<TKolomGrid*>(doos->Grid()) : nullptr;
    if (!grid) return Meld(uit, QStringLiteral("GEEN GRID"));
    const int loon = KolomMetKop(grid, QStringLiteral("Loon"));
    QStringList koppen;
    for (int k = 0; k < grid->KolomCount(); ++k) koppen << grid->GeefCel(k, 0).simplified();
    Meld(uit, QStringLiteral("LOONKOLOM %1 TOTAAL VOOR %2 KOPPEN %3").arg(loon).arg(GridTotalen(hoofd), koppen.join(u'|')));
    const QPoint eersteRij = CelMidden(grid, 0, 0);
    const QPoint tweedeRij = CelMidden(grid, 0, 1);
    XKlik(grid->viewport(), tweedeRij);
    XTyp(QStringLiteral("Bakkerij"));
    for (int i = 0; i < 6 && grid->HuidigeKolom() != loon; ++i) XToets(QStringLiteral("Tab"));
    XTyp(QStringLiteral("4500099999"));
    if (wijze == QLatin1String("klik")) XKlik(grid->viewport(), eersteRij);
    else XToets(QStringLiteral("Return"));
    Wacht(500);
    Meld(uit, QStringLiteral("GEWEIGERD ") + EditorStaat(grid));
    Meld(uit, QStringLiteral("KAARTEN GEWEIGERD ") + Kaarten(QStringLiteral("0110.00")).join(u' '));
    if (wijze == QLatin1String("klik")) {
        XToets(QStringLiteral("Escape"));
        Meld(uit, QStringLiteral("NA ESCAPE ") + EditorStaat(grid));
    }
    XTyp(QStringLiteral("45000"));
    XToets(QStringLiteral("Return"));
    Wacht(300);
    Meld(uit, QStringLiteral("VERBETERD ") + EditorStaat(grid));
    Meld(uit, QStringLiteral("TOTAAL NA %1").arg(GridTotalen(hoofd)));
    Meld(uit, QStringLiteral("KAARTEN NA ") + Kaarten(QStringLiteral("0110.00")).join(u' '));
}

// A real click on `knop` once the answerer's round is over.
void XKlikStraks(QWidget* knop)
{
    QTimer::singleShot(0, knop, [knop] { XKlik(knop); });
}

// Every file below `map`, relative to it.
QStringList BestandenOnder(const QString& map)
{
    QStringList namen;
    for (QDirIterator it(map, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
        namen << QDir(map).relativeFilePath(it.next());
    namen.sort();
    return namen;
}

// The return saved, a covering letter among the templates, then "Serie
// afdrukken...": the return chosen, "Concept aangifte" and "Aanslagen"
// ticked, the letter chosen, as PDF files ("pdf") or on the printer
// ("printer", none installed), "Start printen"; what the results show and
// what the run left in the texts folder.
void SerieAfdruk(TOrvHoofdForm& hoofd, TDialoogBeantwoorder& beantwoorder, const QString& uitvoer, QTextStream& uit)
{
    const int document = NieuweAangifte(hoofd);
    Meld(uit, QStringLiteral("DOCUMENT %1").arg(document));
    Druk(Qt::Key_S, Qt::ControlModifier);
    QDir().mkpath(hoofd.BrievenMap);
    const QString sjabloon = QDir(hoofd.BrievenMap).filePath(QStringLiteral("Aanbiedingsbrief.rtf"));
    {
        QFile f(sjabloon);
        if (f.open(QIODevice::WriteOnly)) f.write("{\\rtf1 Geachte [de heer/mevr] [Achternaam],\\par Hierbij uw aangifte.}");
    }
    beantwoorder.eigen = [&, uitvoer, sjabloon, document](QWidget* w) {
        if (auto* lijst = qobject_cast<TdlgBBserieprint*>(w)) {
            if (Eenmaal(w)) {
                for (int r = 0; r < lijst->Rijen().size(); ++r)
                    if (lijst->Rijen().at(r).ID == document) lijst->Lijst->selectRow(r);
                XKlikStraks(lijst->bbOk);
            } else if (Eenmaal(w, 1)) {
                QTimer::singleShot(0, lijst, [lijst] { lijst->reject(); });
            }
            return true;
        }
        if (auto* opties = qobject_cast<TdlgSerieAfdruk*>(w)) {
            if (!Eenmaal(w)) return true;
            QTimer::singleShot(0, opties, [opties, uitvoer, sjabloon] {
                // A check box is clicked on its box.
                const auto vink = [](QCheckBox* b) { XKlik(b, QPoint(8, b->height() / 2)); };
                vink(opties->cbAangifte);
                vink(opties->cbAanslagen);
                if (uitvoer == QLatin1String("pdf")) vink(opties->cbPdf);
                opties->ZetSjablonen({sjabloon});
                XKlik(opties->bbStart);
            });
            return true;
        }
        if (auto* resultaten = qobject_cast<TfrmResults*>(w)) {
            if (!Eenmaal(w)) return true;
            for (const QString& r : resultaten->Regels()) Meld(uit, QStringLiteral("REGEL ") + r.trimmed());
            QTimer::singleShot(0, resultaten, [resultaten] { resultaten->reject(); });
            return true;
        }
        return false;
    };
    QAction* serie = hoofd.Actie(QStringLiteral("axSerieAfdrukken"));
    if (!serie) return Meld(uit, QStringLiteral("GEEN SERIE AFDRUKKEN"));
    serie->trigger();
    Wacht(500);
    beantwoorder.eigen = nullptr;
    Meld(uit, QStringLiteral("TEKSTEN ") + BestandenOnder(hoofd.TekstenMap).join(u'|'));
}

THoofdvensterBestuurder Bestuurder(const QString& scenario, QTextStream& uit)
{
    return [scenario, &uit](TOrvHoofdForm& hoofd) {
        if (!BeginSchermRoute(hoofd, uit)) return;
        TDialoogBeantwoorder beantwoorder(uit, QStringLiteral("Jansen 2021"));
        beantwoorder.eigen = [&](QWidget* w) { return WerkNieuweKlant(w, uit, &kAangever, QStringLiteral("Jansen 2021")); };
        if (scenario == QLatin1String("start")) {
            // A real key press reaches the program: Ctrl+N opens the new-return wizard.
            XToets(QStringLiteral("ctrl+n"));
            Wacht(500);
            Meld(uit, QStringLiteral("DOCUMENT %1").arg(hoofd.DocumentID));
            return;
        }
        if (scenario.startsWith(QLatin1String("weiger-"))) return WeigerLoon(hoofd, scenario.mid(7), uit);
        if (scenario.startsWith(QLatin1String("serie-"))) return SerieAfdruk(hoofd, beantwoorder, scenario.mid(6), uit);
    };
}

// ------------------------------------------------------------ the tests

using EchtScherm = XSchermTest;

// The harness itself: the program comes up maximised on the screen of
// 1280 × 800 under the window manager, active, and takes real key presses.
TEST_F(EchtScherm, ProgrammaGemaximaliseerdEnBedienbaar)
{
    const Uitkomst u = Draai(QStringLiteral("start"));
    ASSERT_TRUE(u.klaar) << Verslag(u);
    EXPECT_EQ(u.code, 0) << Verslag(u);
    EXPECT_EQ(Regel(u.uit, QStringLiteral("SCHERM")).section(u' ', 1, 1), QStringLiteral("xcb")) << Verslag(u);
    EXPECT_TRUE(Regel(u.uit, QStringLiteral("SCHERM")).contains(QLatin1String(" 1280x"))) << Verslag(u);
    EXPECT_TRUE(Regel(u.uit, QStringLiteral("SCHERM")).endsWith(QLatin1String("actief=1"))) << Verslag(u);
    // The wizard answered by the driver made a return.
    EXPECT_FALSE(Regel(u.uit, QStringLiteral("WIZARD")).isEmpty()) << Verslag(u);
    EXPECT_NE(Regel(u.uit, QStringLiteral("DOCUMENT")), QStringLiteral("DOCUMENT 0")) << Verslag(u);
}

// A wage above the limit of the return, typed on the wage page, left by a
// click into another row or by Return: one warning; the refused value keeps
// the focus with its text selected, so that what is typed next replaces it;
// Escape brings back the stored value (none); nothing is stored until an
// accepted value is, and that value counts in the total.
TEST_F(EchtScherm, GeweigerdBedragHoudtDeFocusEnWordtNietOpgeslagen)
{
    for (const QString wijze : {QStringLiteral("klik"), QStringLiteral("enter")}) {
        SCOPED_TRACE(wijze.toStdString());
        NieuweHome();
        const Uitkomst u = Draai(QStringLiteral("weiger-") + wijze);
        ASSERT_TRUE(u.klaar) << Verslag(u);
        EXPECT_EQ(u.code, 0) << Verslag(u);
        EXPECT_EQ(u.uit.count(QStringLiteral("2,1 miljard")), 1) << Verslag(u);
        const QString loon = Regel(u.uit, QStringLiteral("LOONKOLOM ")).section(u' ', 1, 1);
        EXPECT_EQ(Regel(u.uit, QStringLiteral("GEWEIGERD ")),
                  QStringLiteral("GEWEIGERD focus=1 cel=%1,1 tekst=4500099999 selectie=4500099999").arg(loon))
            << Verslag(u);
        // Nothing of the refused value is stored: the new employer has no wage yet.
        EXPECT_EQ(Regel(u.uit, QStringLiteral("KAARTEN GEWEIGERD ")),
                  QStringLiteral("KAARTEN GEWEIGERD A:Bouwbedrijf BV[3=40000] A:Bakkerij[]"))
            << Verslag(u);
        if (wijze == QLatin1String("klik"))
            EXPECT_EQ(Regel(u.uit, QStringLiteral("NA ESCAPE ")), QStringLiteral("NA ESCAPE focus=1 cel=%1,1 tekst= selectie=").arg(loon))
                << Verslag(u);
        EXPECT_TRUE(Regel(u.uit, QStringLiteral("TOTAAL NA ")).contains(QLatin1String("85.000"))) << Verslag(u);
        EXPECT_TRUE(Regel(u.uit, QStringLiteral("KAARTEN NA ")).contains(QLatin1String("A:Bakkerij[3=45000]"))) << Verslag(u);
    }
}

// A series print of a return with a covering letter: without a printer the
// return's result line says that nothing was printed and why, without a
// message per part; with PDF chosen the parts and the letter are PDF files
// in the texts folder. Neither run leaves a merged letter behind.
TEST_F(EchtScherm, SerieAfdrukMeldtPerAangifteEnVolgtDeUitvoer)
{
    struct Geval {
        const char* uitvoer;
        const char* resultaat;
        QStringList bestanden;
    };
    const Geval gevallen[] = {
        {"printer", "FOUT - Niet afgedrukt: er is geen printer geïnstalleerd", {}},
        {"pdf", "Pdf-bestanden gemaakt",
         {QStringLiteral("Jansen 2021 Aanbiedingsbrief.pdf"), QStringLiteral("Jansen 2021 Aangifte.pdf"),
          QStringLiteral("Jansen 2021 Aanslagen.pdf")}},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.uitvoer);
        NieuweHome();
        const Uitkomst u = Draai(QStringLiteral("serie-") + QLatin1String(g.uitvoer));
        ASSERT_TRUE(u.klaar) << Verslag(u);
        EXPECT_EQ(u.code, 0) << Verslag(u);
        const QStringList regels = u.uit.split(u'\n').filter(QStringLiteral("REGEL jansen 2021.a22a"), Qt::CaseInsensitive);
        ASSERT_EQ(regels.size(), 1) << Verslag(u);
        EXPECT_TRUE(regels.at(0).contains(QString::fromUtf8(g.resultaat))) << Verslag(u);
        EXPECT_FALSE(u.uit.contains(QStringLiteral("ResetPrinter"))) << Verslag(u);
        EXPECT_EQ(Regel(u.uit, QStringLiteral("TEKSTEN ")), QStringLiteral("TEKSTEN ") + g.bestanden.join(u'|')) << Verslag(u);
    }
}

}  // namespace

int main(int argc, char** argv) { return deur::DraaiTestsOfProgramma(argc, argv, Bestuurder, true); }
