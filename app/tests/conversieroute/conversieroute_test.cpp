// Roads where the window went dead or lost data without a word, on a
// virtual screen of 1280 × 800 with a window manager, worked with real clicks
// and key presses: last year's return of a married couple converted through
// "Converteren" (the folder chosen with the keys in the conversion window,
// the file converted, the converted return opened), and the return's screen
// of a return whose situation is not answered. Last year's file is made
// here item by item as last year's program wrote it, never by this
// program's own writer.

#include "app/programma.h"
#include "app/tests/deur/deurhulp.h"
#include "app/tests/deur/routehulp.h"
#include "app/tests/deur/xscherm.h"
#include "calc/invoernummers.h"
#include "calc/rekenvariabelen.h"
#include "calc/steps/variantantwoorden.h"
#include "controls/resultatenwindow.h"
#include "controls/tavheaderform.h"
#include "database/tavdataset.h"
#include "foundation/tavstream.h"
#include "returndoc/persoonrecords.h"
#include "returndoc/persoonveldnamen.h"
#include "shell/conversieform.h"
#include "shell/fileform.h"
#include "shell/kiesbestandsbeheerdialog.h"
#include "shell/orvhoofdform.h"
#include "shell/tavhoofdframeform.h"
#include "shell/tavsubform.h"
#include "screens/tavtreeviewform.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>

#include <map>

namespace {

using namespace deur;

// ------------------------------------------------------------ the child

// Writes a stream item by item; nothing of the open return is read.
class TStroomSchrijver : public TTavIOStream {
public:
    bool Opslaan() override { return true; }
    bool Inlezen() override { return false; }
    using TTavIOStream::WriteInteger;
    using TTavIOStream::WriteString;
    using TTavIOStream::SchrijfItem;
};

using TVelden = std::map<int, QString>;

// Last year's return of a couple married the whole year, living at one
// address: the header, the general answers, per person the 200 fields and
// 125 answers, the partner situation with the two constants and the three
// age pairs. A last-year stream may end there.
bool SchrijfVorigJaarPaar(const QString& pad)
{
    TStroomSchrijver s;
    s.Leeg();
    for (const char* kop : {"IB2020", "Jansen", "", "2", "", ""}) s.WriteString(QLatin1String(kop));
    const TVelden algemeen{{11035, QStringLiteral("j")}, {11036, QStringLiteral("1")}, {11049, QStringLiteral("j")}};
    for (int n = pr::EersteAlgemeenAntwoord; n <= pr::LaatsteAlgemeenAntwoord; ++n)
        s.WriteString(algemeen.count(n) ? algemeen.at(n) : QString());
    const TVelden velden[2] = {
        {{pveld::P_Achternaam, QStringLiteral("Jansen")},
         {pveld::p_Voornaam, QStringLiteral("Jan")},
         {pveld::P_Sofi, QStringLiteral("123456782")},
         {pveld::P_Dat_Geb, QStringLiteral("01061980")},
         {pveld::P_StraatPostbus, QStringLiteral("Dorpsstraat")},
         {pveld::p_Huisnr, QStringLiteral("12")},
         {pveld::p_postcode, QStringLiteral("1234AB")},
         {pveld::P_Plaats, QStringLiteral("Utrecht")}},
        {{pveld::P_Achternaam, QStringLiteral("Jansen")},
         {pveld::p_Voornaam, QStringLiteral("Marie")},
         {pveld::P_Sofi, QStringLiteral("111222333")},
         {pveld::P_Dat_Geb, QStringLiteral("01061982")}},
    };
    const TVelden antwoorden[2] = {{{12007, QStringLiteral("m")}}, {{12007, QStringLiteral("v")}}};
    for (int p = 0; p < 2; ++p) {
        for (int n = pr::EersteVeld; n <= pr::LaatsteVeld; ++n) s.WriteString(velden[p].count(n) ? velden[p].at(n) : QString());
        for (int n = pr::EerstePersoonAntwoord; n <= pr::LaatstePersoonAntwoord; ++n)
            s.WriteString(antwoorden[p].count(n) ? antwoorden[p].at(n) : QString());
    }
    for (int32_t getal : {1, 0, 0, 40, 0, 38, 0, 78, 0}) s.WriteInteger(getal);
    QString fout;
    return !s.SchrijfFout() && s.BewaarInBestand(pad, fout);
}

// Last year's next-year file with one note on the box page "0300.00".
bool SchrijfVorigJaarNotitie(const QString& pad)
{
    TStroomSchrijver s;
    s.Leeg();
    for (const char* regel : {"Aangifte", "0300.00", "Vraag de jaaropgave van de bank op", "\f"}) s.WriteString(QLatin1String(regel));
    QString fout;
    return !s.SchrijfFout() && s.BewaarInBestand(pad, fout);
}

QString Waarden(const QString& sql)
{
    QStringList waarden;
    for (TTavDataSet q(cursorsoort::Vooruit, sql); !q.Eof(); q.Next()) waarden << q.Waarde(QStringLiteral("W")).toString();
    return waarden.join(u',');
}

// What the window shows: the screen and page on display, the tab the
// header highlights and the tabs it greys.
QString Beeld(TOrvHoofdForm& hoofd)
{
    TTavSubForm* scherm = hoofd.ActieveSubForm();
    QString geselecteerd;
    QStringList grijs;
    if (TTavHeader* kop = hoofd.Kop)
        for (int i = 0; i < kop->Tabs().size(); ++i) {
            if (kop->TabSelected(i)) geselecteerd = kop->Tabs().at(i).trimmed();
            if (!kop->TabEnabled(i)) grijs << kop->Tabs().at(i).trimmed();
        }
    return QStringLiteral("scherm=%1 pagina=%2 tab=%3 grijs=%4")
        .arg(scherm ? scherm->GeefWeergaveNaam() : QString(), scherm ? scherm->GeefPaginaNaam() : QString(), geselecteerd,
             grijs.join(u'|'));
}

// Last year's couple in a folder of its own; "Converteren", last year's
// file chosen; in the file window the folder is chosen with the keyboard
// in the folder tree, the file selected and converted; then what the
// opened return holds and shows, and Ctrl+F2.
void ConversiePaar(TOrvHoofdForm& hoofd, TDialoogBeantwoorder& beantwoorder, QTextStream& uit)
{
    const QString map = QDir::homePath() + QStringLiteral("/vorigjaar");
    QDir().mkpath(map);
    if (!SchrijfVorigJaarPaar(map + QStringLiteral("/Jansen.A21A")) || !SchrijfVorigJaarNotitie(map + QStringLiteral("/Jansen.A21v")))
        return Meld(uit, QStringLiteral("GEEN VORIG JAAR"));
    beantwoorder.eigen = [&uit, map](QWidget* w) {
        if (WerkEenmaal<TdlgKiesConversie>(w, [](TdlgKiesConversie& d) -> QWidget* { return d.Knop(105); })) return true;
        if (auto* lijst = qobject_cast<TfrmFile*>(w)) {
            if (!Eenmaal(w)) return true;
            QTimer::singleShot(0, lijst, [lijst, map, &uit] {
                // The folder above the wanted one is current in the tree;
                // the wanted one is opened and reached with keys only.
                // The tree lays out and reads its folders in the background,
                // slowly on a busy machine: each step waits until the tree
                // shows what the next one needs (the home in view, its
                // folders read, the folder typed reached).
                QTreeView* boom = lijst->cxstvOpslaggebieden;
                auto* model = qobject_cast<QFileSystemModel*>(boom->model());
                const QString home = QDir::homePath();
                const auto wachtOp = [&uit](const char* wat, const auto& voorwaarde) {
                    if (!QTest::qWaitFor(voorwaarde, 10000)) Meld(uit, QStringLiteral("NIET OP TIJD ") + QLatin1String(wat));
                };
                lijst->ZetMap(home);
                wachtOp("thuismap in beeld", [boom] {
                    const QRect r = boom->visualRect(boom->currentIndex());
                    return r.isValid() && boom->viewport()->rect().contains(r.center());
                });
                Wacht(300);
                XKlik(boom->viewport(), boom->visualRect(boom->currentIndex()).center());
                wachtOp("thuismap gekozen", [lijst, home] { return QDir(lijst->Map()) == QDir(home); });
                XToets(QStringLiteral("Right"));
                wachtOp("mappen gelezen", [boom, model] { return model && model->rowCount(boom->currentIndex()) > 0; });
                Wacht(300);
                XTyp(QStringLiteral("vorigjaar"));
                wachtOp("vorigjaar getoond", [lijst] {
                    return QDir(lijst->Map()).dirName() == QLatin1String("vorigjaar") && lijst->sgLijstOverzicht->rowCount() > 0;
                });
                Wacht(300);
                QStringList namen;
                for (int r = 0; r < lijst->sgLijstOverzicht->rowCount(); ++r)
                    if (auto* cel = lijst->sgLijstOverzicht->item(r, 0)) namen << cel->text();
                Meld(uit, QStringLiteral("MAP MET TOETSEN %1 BESTANDEN %2").arg(QDir(lijst->Map()).dirName(), namen.join(u',')));
                if (namen.isEmpty()) lijst->ZetMap(map);
                lijst->sgLijstOverzicht->selectAll();
                XKlik(lijst->bbConverteren);
            });
            return true;
        }
        if (WerkEenmaal<TfrmConversie>(w, [](TfrmConversie& d) -> QWidget* { return d.bbStart; })) return true;
        return WerkEenmaal<TfrmResults>(w, [&uit](TfrmResults& d) -> QWidget* {
            Meld(uit, QStringLiteral("RESULTATEN ") + d.Regels().join(u'|').simplified());
            return d.bbOk;
        });
    };
    hoofd.TavHoofdFrame1->Actie(QStringLiteral("axConverteren"))->trigger();
    Wacht(1500);
    beantwoorder.eigen = nullptr;
    const qint32 partner = Invoer(1, b_PersoonID);
    Meld(uit, QStringLiteral("GEOPEND doc=%1 partner=%2 %3 zelfde-adres=%4 straat=%5")
                  .arg(hoofd.DocumentID)
                  .arg(PersoonVeld(1, pveld::p_Voornaam), PersoonVeld(1, pveld::P_Achternaam), AlgemeenAntwoord(11049),
                       PersoonVeld(1, pveld::P_StraatPostbus)));
    Meld(uit, QStringLiteral("PARTNERKLANT ") +
                  (partner == 0 ? QString()
                                : Waarden(QStringLiteral("SELECT SoFiNummer AS W FROM TavPersonen WHERE KlantID = %1").arg(partner))));
    Meld(uit, QStringLiteral("NOTITIES ") + Waarden(QStringLiteral("SELECT Pagina || '=' || COALESCE(Titel, '') AS W FROM TavNotitie")));
    Meld(uit, QStringLiteral("NA CONVERSIE ") + Beeld(hoofd));
    XToets(QStringLiteral("ctrl+F2"));
    Wacht(500);
    Meld(uit, QStringLiteral("NA CTRL+F2 ") + Beeld(hoofd));
}

// A new return on the return's screen whose situation is then
// no longer answered, as after a change on the person screen that another
// adviser saved; a page of the screen's tree clicked: what shows and what
// the program says.
void ZonderSituatie(TOrvHoofdForm& hoofd, TDialoogBeantwoorder& beantwoorder, QTextStream& uit)
{
    beantwoorder.eigen = [&uit](QWidget* w) { return WerkNieuweKlant(w, uit, &kAangever, QStringLiteral("Jansen")); };
    Meld(uit, QStringLiteral("DOCUMENT %1").arg(NieuweAangifte(hoofd)));
    beantwoorder.eigen = nullptr;
    hoofd.GaNaarSubForm(QStringLiteral("Aangifte"));
    Wacht(500);
    ZetAlgemeenAntwoord(variantantw::kErggehuwd, QString());
    hoofd.Calchoofdform();
    Meld(uit, QStringLiteral("AANGIFTE ") + Beeld(hoofd));
    auto* boom = hoofd.findChild<TfrmTavTreeView*>();
    if (!boom || boom->Boom()->topLevelItemCount() < 2) return Meld(uit, QStringLiteral("GEEN BOOM"));
    QTreeWidget* lijst = boom->Boom();
    QTreeWidgetItem* doel = lijst->topLevelItem(lijst->topLevelItemCount() - 1);
    Meld(uit, QStringLiteral("KLIK ") + doel->text(0));
    XKlik(lijst->viewport(), lijst->visualItemRect(doel).center());
    Wacht(800);
    Meld(uit, QStringLiteral("NA KLIK ") + Beeld(hoofd));
}

THoofdvensterBestuurder Bestuurder(const QString& scenario, QTextStream& uit)
{
    return [scenario, &uit](TOrvHoofdForm& hoofd) {
        if (!BeginSchermRoute(hoofd, uit)) return;
        TDialoogBeantwoorder beantwoorder(uit, QStringLiteral("Jansen"));
        if (scenario == QLatin1String("paar")) return ConversiePaar(hoofd, beantwoorder, uit);
        if (scenario == QLatin1String("zonder-situatie")) return ZonderSituatie(hoofd, beantwoorder, uit);
    };
}

// ------------------------------------------------------------ the tests

using ConversieRoute = XSchermTest;

// Last year's return of a married couple at one address, its folder chosen
// with the keyboard in the conversion window and converted: the window
// lists the file at once; the opened return has the partner with the
// declarant's address, the partner is a client, the note keeps its title,
// no tab is greyed, the page on display belongs to the highlighted tab,
// and Ctrl+F2 goes to the person screen.
TEST_F(ConversieRoute, PaarUitVorigJaarOpentMetPartner)
{
    const Uitkomst u = Draai(QStringLiteral("paar"));
    ASSERT_TRUE(u.klaar) << Verslag(u);
    EXPECT_EQ(u.code, 0) << Verslag(u);
    EXPECT_EQ(Regel(u.uit, QStringLiteral("MAP MET TOETSEN ")), QStringLiteral("MAP MET TOETSEN vorigjaar BESTANDEN jansen"))
        << Verslag(u);
    EXPECT_TRUE(Regel(u.uit, QStringLiteral("RESULTATEN ")).contains(QLatin1String("geconverteerd"))) << Verslag(u);
    const QString geopend = Regel(u.uit, QStringLiteral("GEOPEND "));
    EXPECT_FALSE(geopend.startsWith(QLatin1String("GEOPEND doc=0 "))) << Verslag(u);
    EXPECT_TRUE(geopend.endsWith(QLatin1String(" partner=Marie Jansen zelfde-adres=j straat=Dorpsstraat"))) << Verslag(u);
    EXPECT_EQ(Regel(u.uit, QStringLiteral("PARTNERKLANT ")), QStringLiteral("PARTNERKLANT 111222333")) << Verslag(u);
    EXPECT_EQ(Regel(u.uit, QStringLiteral("NOTITIES ")), QStringLiteral("NOTITIES 0300.00=0300.00")) << Verslag(u);
    const QString beeld = Regel(u.uit, QStringLiteral("NA CONVERSIE "));
    EXPECT_TRUE(beeld.contains(QLatin1String(" grijs=")) && beeld.endsWith(QLatin1String(" grijs="))) << Verslag(u);
    const QString scherm = beeld.section(u' ', 2, 2).section(u'=', 1);
    EXPECT_EQ(beeld.section(QStringLiteral(" tab="), 1).section(u' ', 0, 0), scherm) << Verslag(u);
    EXPECT_TRUE(Regel(u.uit, QStringLiteral("NA CTRL+F2 ")).startsWith(QLatin1String("NA CTRL+F2 scherm=Persoon "))) << Verslag(u);
}

// On the return's screen of a return whose situation is not answered, a
// click on a page of the tree stays where it is and says why at once.
TEST_F(ConversieRoute, ZonderSituatieZegtDeBoomWaarom)
{
    const Uitkomst u = Draai(QStringLiteral("zonder-situatie"));
    ASSERT_TRUE(u.klaar) << Verslag(u);
    EXPECT_EQ(u.code, 0) << Verslag(u);
    EXPECT_TRUE(Regel(u.uit, QStringLiteral("AANGIFTE ")).startsWith(QLatin1String("AANGIFTE scherm=Aangifte "))) << Verslag(u);
    const QString naKlik = u.uit.section(QStringLiteral("\nKLIK "), 1);
    ASSERT_FALSE(naKlik.isEmpty()) << Verslag(u);
    EXPECT_TRUE(naKlik.contains(QLatin1String("MELDING Waarschuwing: Vul eerst de persoonsgegevens volledig in"))) << Verslag(u);
    EXPECT_TRUE(Regel(u.uit, QStringLiteral("NA KLIK ")).startsWith(QLatin1String("NA KLIK scherm=Aangifte "))) << Verslag(u);
}

}  // namespace

int main(int argc, char** argv) { return deur::DraaiTestsOfProgramma(argc, argv, Bestuurder, true); }
