// Annual accounts through the real program: started as main() starts it,
// offscreen, on a throw-away home with a fresh embedded database. The user
// makes an enterprise on the "Jaarstukken" screen, types an amount on one of
// its pages and saves with Ctrl+S without switching enterprise, then types a
// second amount and closes the window, answering Yes to the save question.
// Started again on the return's document, both amounts are on the page. It
// runs once with the annual accounts as a database document and once as a
// file beside the return. Every run of the program is a process of its own.

#include "app/programma.h"
#include "app/tests/deur/deurhulp.h"
#include "app/tests/deur/routehulp.h"
#include "annualaccounts/jaarstukdocumenten.h"
#include "database/tavdataset.h"
#include "foundation/errormessage.h"
#include "returndoc/orvdatabasediensten.h"
#include "screens/doosform.h"
#include "screens/winstform.h"
#include "shell/openaangifte.h"
#include "shell/orvhoofdform.h"
#include "shell/tavsubform.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstring>

namespace {

using namespace deur;

// ------------------------------------------------------------ the child

void Druk(TOrvHoofdForm& hoofd, int toets, Qt::KeyboardModifiers mod = Qt::NoModifier)
{
    if (!QApplication::activeModalWidget() && QApplication::activeWindow() != &hoofd) {
        hoofd.activateWindow();
        Verwerk();
    }
    QWidget* doel = QApplication::focusWidget() ? QApplication::focusWidget() : &hoofd;
    QTest::keyClick(doel, static_cast<Qt::Key>(toets), mod);
    Verwerk();
}

// The first amount column of the page's box that the user may type in.
int InvoerKolom(const TDoos& doos)
{
    const auto& defs = doos.KolomDefs();
    for (int k = 0; k < static_cast<int>(defs.size()); ++k) {
        const auto& d = defs.at(static_cast<std::size_t>(k));
        if (d.Veld == TKaartVeld::Bedrag && d.ItemNummer > 0 && !d.AlleenLezen) return k;
    }
    return -1;
}

TSubFrmWinst* WinstScherm(TOrvHoofdForm& hoofd) { return dynamic_cast<TSubFrmWinst*>(hoofd.ActieveSubForm()); }

// The profit screen with its key (Ctrl+F7). The sections of a return whose
// personal data are not complete stay closed to the keys: the screen is then
// shown as the program shows a section from code.
void NaarJaarstukken(TOrvHoofdForm& hoofd)
{
    Druk(hoofd, Qt::Key_F7, Qt::ControlModifier);
    if (!WinstScherm(hoofd)) hoofd.GaNaarSubForm(QStringLiteral("Jaarstukken"));
    Verwerk();
}

// The profit screen, paged down to the first box page with an open
// amount column, or to the page `pagina` when one is named.
TSubFrmWinst* NaarBoxPagina(TOrvHoofdForm& hoofd, const QString& pagina = QString(), bool vanafBegin = true)
{
    if (vanafBegin) NaarJaarstukken(hoofd);
    for (int i = 0; i < 60; ++i) {
        TSubFrmWinst* w = WinstScherm(hoofd);
        if (w && w->HuidigePagina() > 0 && w->nbWinst->currentIndex() == 1 &&
            (pagina.isEmpty() ? InvoerKolom(*w->Doos) >= 0 : w->GeefPaginaNaam() == pagina))
            return w;
        Druk(hoofd, Qt::Key_PageDown);
    }
    return nullptr;
}

// Types an amount in the open amount column, row `rij`, and leaves the cell;
// the first keys on a page that has just shown may open the cell only, so
// the amount is typed again while the cell does not hold it.
void TypBedrag(TSubFrmWinst& w, int rij, const QString& bedrag)
{
    auto* grid = w.Doos->Grid();
    const int kolom = InvoerKolom(*w.Doos);
    for (int poging = 0; poging < 3 && grid->GeefWaarde(kolom, rij).Int != bedrag.toInt(); ++poging) {
        // As the window manager does once a message has closed.
        w.window()->activateWindow();
        grid->setFocus();
        Verwerk();
        grid->GaNaarCel(kolom, rij);
        Verwerk();
        const auto doel = [grid] { return QApplication::focusWidget() ? QApplication::focusWidget() : grid; };
        QTest::keyClicks(doel(), bedrag);
        QTest::keyClick(doel(), Qt::Key_Return);
        Verwerk();
    }
}

// What the screen on display shows: the section and page, and the given
// controls of it that the user sees.
void ToonScherm(TOrvHoofdForm& hoofd, QTextStream& uit, const QString& wat, const QStringList& namen)
{
    TTavSubForm* scherm = hoofd.ActieveSubForm();
    QStringList zichtbaar;
    for (const QString& naam : namen)
        if (auto* w = scherm ? scherm->findChild<QWidget*>(naam) : nullptr; w && w->isVisible())
            zichtbaar << naam + (qobject_cast<QLabel*>(w) ? u'=' + qobject_cast<QLabel*>(w)->text().trimmed() : QString());
    Meld(uit, QStringLiteral("%1 %2/%3 %4")
                  .arg(wat, scherm ? scherm->GeefWeergaveNaam() : QString(), scherm ? scherm->GeefPaginaNaam() : QString(),
                       zichtbaar.join(u'|')));
}

// A new return without annual accounts: on the investments screen the
// user clicks "Jaarstukken koppelen/aanmaken...", makes annual accounts with
// "Nieuw" where it leads, and goes back to the investments screen.
void KoppelenVanafInvesteringen(TOrvHoofdForm& hoofd, TDialoogBeantwoorder& beantwoorder, QTextStream& uit)
{
    beantwoorder.eigen = [&uit](QWidget* w) {
        return WerkNieuweKlant(w, uit, &kAangever, QStringLiteral("Jansen 2021")) ||
               WerkNieuweJaarstukken(w, uit, QStringLiteral("Bakkerij Jansen"), QStringLiteral("bakkerij"));
    };
    Meld(uit, QStringLiteral("DOCUMENT %1").arg(NieuweAangifte(hoofd)));
    const QStringList investeringen{QStringLiteral("LJaarstukKoppelen"), QStringLiteral("LNaamOnderneming")};
    // The situation page, where the return's sections open once it is answered.
    Druk(hoofd, Qt::Key_PageDown);
    Druk(hoofd, Qt::Key_F8, Qt::ControlModifier);
    ToonScherm(hoofd, uit, QStringLiteral("INVESTERINGEN"), investeringen);
    auto* link = hoofd.ActieveSubForm() ? hoofd.ActieveSubForm()->findChild<QWidget*>(QStringLiteral("LJaarstukKoppelen")) : nullptr;
    if (!link || !link->isVisible()) return Meld(uit, QStringLiteral("GEEN LINK"));
    Klik(link);
    ToonScherm(hoofd, uit, QStringLiteral("LINK"), {QStringLiteral("bbNieuw"), QStringLiteral("bbKoppel")});
    TSubFrmWinst* w = WinstScherm(hoofd);
    if (!w || !w->bbNieuw->isVisible()) return;
    Klik(w->bbNieuw);
    for (int i = 0; i < 20; ++i) Verwerk();
    Druk(hoofd, Qt::Key_F8, Qt::ControlModifier);
    ToonScherm(hoofd, uit, QStringLiteral("TERUG"), investeringen);
    AangifteGewijzigd() = false;
}

THoofdvensterBestuurder Bestuurder(const QString& scenario, QTextStream& uit)
{
    return [scenario, &uit](TOrvHoofdForm& hoofd) {
        hoofd.activateWindow();
        Verwerk();
        // Without a client database the program keeps annual accounts as a
        // file beside the return; the program always has one, so the file
        // kind is asked of the storage service here.
        if (scenario.contains(QLatin1String("-bestand"))) {
            TOrvDatabaseDiensten d = OrvDatabaseDiensten();
            d.opslagModus = [] { return 0; };
            RegistreerOrvDatabaseDiensten(d);
        }
        ZetZonderScherm(false);
        TDialoogBeantwoorder beantwoorder(uit, QStringLiteral("Jaarstuk Jansen"));
        beantwoorder.eigen = [&uit](QWidget* w) {
            return WerkNieuweJaarstukken(w, uit, QStringLiteral("Bakkerij Jansen"), QStringLiteral("bakkerij"));
        };
        if (scenario == QLatin1String("investeringen")) return KoppelenVanafInvesteringen(hoofd, beantwoorder, uit);
        if (scenario.startsWith(QLatin1String("invoer"))) {
            beantwoorder.antwoord = mr::Yes;
            NaarJaarstukken(hoofd);
            TSubFrmWinst* w = WinstScherm(hoofd);
            if (!w) return Meld(uit, QStringLiteral("GEEN JAARSTUKKEN"));
            w->bbNieuw->click();
            for (int i = 0; i < 20; ++i) Verwerk();
            // The share page of the new enterprise, to look at by eye.
            hoofd.ToonSubForm(QStringLiteral("Jaarstukken"), QStringLiteral("010.10"), -1);
            Verwerk();
            BewaarAfdruk(&hoofd, QStringLiteral("aandeel") + scenario.mid(6));
            w = NaarBoxPagina(hoofd);
            if (!w) return Meld(uit, QStringLiteral("GEEN PAGINA"));
            Meld(uit, QStringLiteral("PAGINA1 ") + w->GeefPaginaNaam());
            // Saved with Ctrl+S on the same enterprise ...
            TypBedrag(*w, 0, QStringLiteral("4321"));
            Druk(hoofd, Qt::Key_S, Qt::ControlModifier);
            Meld(uit, QStringLiteral("OPGESLAGEN %1 GEWIJZIGD %2").arg(hoofd.DocumentID).arg(AangifteGewijzigd() ? 1 : 0));
            // ... then an amount on the next box page, saved by closing the window.
            Druk(hoofd, Qt::Key_PageDown);
            w = NaarBoxPagina(hoofd, QString(), false);
            if (!w) return Meld(uit, QStringLiteral("GEEN TWEEDE PAGINA"));
            Meld(uit, QStringLiteral("PAGINA2 ") + w->GeefPaginaNaam());
            TypBedrag(*w, 0, QStringLiteral("876"));
            const bool dicht = hoofd.close();
            Meld(uit, QStringLiteral("GESLOTEN %1").arg(dicht ? 1 : 0));
            AangifteGewijzigd() = false;
            return;
        }
        if (scenario.startsWith(QLatin1String("heropen"))) {
            // "heropen:<page 1>:<page 2>" with the document given by /d;
            // "heropen-bestand:<page 1>:<page 2>:<document>" opens it as the
            // file management does, once the kind is set.
            if (scenario.contains(QLatin1String("-bestand"))) hoofd.OpenDocumentNaVraag(scenario.section(u':', 3, 3).toInt());
            Verwerk();
            Meld(uit, QStringLiteral("DOCUMENT %1").arg(hoofd.DocumentID));
            QStringList bedragen;
            for (int p = 2; p <= 3; ++p) {
                TSubFrmWinst* w = NaarBoxPagina(hoofd, scenario.section(u':', p - 1, p - 1));
                bedragen << (w ? QString::number(w->Doos->Grid()->GeefWaarde(InvoerKolom(*w->Doos), 0).Int) : QStringLiteral("-"));
            }
            Meld(uit, QStringLiteral("BEDRAGEN ") + bedragen.join(u'|'));
            Meld(uit, QStringLiteral("BESTANDEN ") +
                          QDir(HuidigeMap()).entryList({QStringLiteral("*.a22w")}, QDir::Files).join(u'|').toLower());
            int documenten = 0;
            for (TTavDataSet d(cursorsoort::Vooruit,
                               QStringLiteral("SELECT ID FROM TavDocumenten WHERE SoortDocument = '%1'").arg(jaarstukdoc::Soort()));
                 !d.Eof(); d.Next())
                ++documenten;
            Meld(uit, QStringLiteral("DOCUMENTEN %1").arg(documenten));
            AangifteGewijzigd() = false;
            return;
        }
    };
}

// ------------------------------------------------------------ the tests

class Jaarstukroute : public ::testing::TestWithParam<const char*> {
protected:
    QTemporaryDir home;
};

TEST_P(Jaarstukroute, BedragenBlijvenNaOpslaanEnSluiten)
{
    ASSERT_TRUE(home.isValid());
    const QString soort = QLatin1String(GetParam());
    const bool bestand = soort == QLatin1String("-bestand");
    const Uitkomst invoer = Draai(home.path(), QStringLiteral("invoer") + soort);
    ASSERT_TRUE(invoer.klaar) << Verslag(invoer);
    ASSERT_EQ(invoer.code, 0) << Verslag(invoer);
    EXPECT_TRUE(Foutregels(invoer.fout).isEmpty()) << Verslag(invoer);
    EXPECT_TRUE(invoer.uit.contains(QLatin1String("NIEUWE JAARSTUKKEN "))) << Verslag(invoer);
    const QString pagina1 = Regel(invoer.uit, QStringLiteral("PAGINA1 ")).mid(8);
    const QString pagina2 = Regel(invoer.uit, QStringLiteral("PAGINA2 ")).mid(8);
    ASSERT_FALSE(pagina1.isEmpty() || pagina2.isEmpty()) << Verslag(invoer);
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("^OPGESLAGEN (\\d+) GEWIJZIGD 0$"), QRegularExpression::MultilineOption)
            .match(invoer.uit);
    ASSERT_TRUE(m.hasMatch()) << Verslag(invoer);
    EXPECT_EQ(Regel(invoer.uit, QStringLiteral("GESLOTEN")), QStringLiteral("GESLOTEN 1")) << Verslag(invoer);
    EXPECT_TRUE(invoer.uit.contains(QLatin1String("U heeft gegevens gewijzigd"))) << Verslag(invoer);

    const Uitkomst heropen =
        bestand ? Draai(home.path(), QStringLiteral("heropen-bestand:%1:%2:%3").arg(pagina1, pagina2, m.captured(1)))
                : Draai(home.path(), QStringLiteral("heropen:%1:%2").arg(pagina1, pagina2),
                        {QStringLiteral("/d") + m.captured(1)});
    ASSERT_TRUE(heropen.klaar) << Verslag(heropen);
    EXPECT_EQ(heropen.code, 0) << Verslag(heropen);
    EXPECT_TRUE(Foutregels(heropen.fout).isEmpty()) << Verslag(heropen);
    EXPECT_EQ(Regel(heropen.uit, QStringLiteral("DOCUMENT")), QStringLiteral("DOCUMENT ") + m.captured(1)) << Verslag(heropen);
    // The amount saved with Ctrl+S and the one saved by closing.
    EXPECT_EQ(Regel(heropen.uit, QStringLiteral("BEDRAGEN")), QStringLiteral("BEDRAGEN 4321|876")) << Verslag(heropen);
    EXPECT_EQ(Regel(heropen.uit, QStringLiteral("DOCUMENTEN")), QStringLiteral("DOCUMENTEN %1").arg(bestand ? 0 : 1))
        << Verslag(heropen);
    EXPECT_EQ(Regel(heropen.uit, QStringLiteral("BESTANDEN")),
              bestand ? QStringLiteral("BESTANDEN bakkerij.a22w") : QStringLiteral("BESTANDEN "))
        << Verslag(heropen);
}

// "Jaarstukken koppelen/aanmaken..." on the investments screen of a return
// without annual accounts leads to the overview of the annual-accounts
// screen, where "Nieuw" and "Koppelen" make or link them; annual accounts
// made there are the enterprise the investments screen then shows.
TEST(JaarstukrouteInvesteringen, KoppelenLeidtNaarNieuwEnKoppelen)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const Uitkomst u = Draai(home.path(), QStringLiteral("investeringen"));
    ASSERT_TRUE(u.klaar) << Verslag(u);
    EXPECT_EQ(u.code, 0) << Verslag(u);
    EXPECT_EQ(Regel(u.uit, QStringLiteral("INVESTERINGEN ")),
              QStringLiteral("INVESTERINGEN Investeringen/Overzicht LJaarstukKoppelen=Jaarstukken koppelen/aanmaken...|"
                             "LNaamOnderneming=(Nog geen jaarstukken aanwezig >>)"))
        << Verslag(u);
    EXPECT_EQ(Regel(u.uit, QStringLiteral("LINK ")), QStringLiteral("LINK Jaarstukken/Overzicht jaarstukken bbNieuw|bbKoppel"))
        << Verslag(u);
    EXPECT_EQ(Regel(u.uit, QStringLiteral("TERUG ")),
              QStringLiteral("TERUG Investeringen/Overzicht LNaamOnderneming=Bakkerij Jansen"))
        << Verslag(u);
    EXPECT_TRUE(Foutregels(u.fout).isEmpty()) << Verslag(u);
}

INSTANTIATE_TEST_SUITE_P(Opslag, Jaarstukroute, ::testing::Values("", "-bestand"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::strlen(info.param) == 0 ? std::string("Database") : std::string("Bestand");
                         });

}  // namespace

int main(int argc, char** argv) { return deur::DraaiTestsOfProgramma(argc, argv, Bestuurder); }
