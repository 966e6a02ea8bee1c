// The roads of returns in and out of the database, each walked in the real
// program as main() starts it, offscreen, on a throw-away home with a fresh
// embedded database: a return opened at another program's request, and a
// return taken out as a file from file management and placed back. Every run
// of the program is a process of its own (this test program starts itself).

#include "app/programma.h"
#include "app/tests/deur/deurhulp.h"
#include "app/tests/deur/routehulp.h"
#include "database/tavdataset.h"
#include "foundation/inilocaties.h"
#include "foundation/tavinifile.h"
#include "shell/bestandsbeheerdbdialog.h"
#include "shell/bevestigkeuzeform.h"
#include "shell/fileform.h"
#include "shell/helpdeskform.h"
#include "shell/orvhoofdform.h"
#include "shell/tavhoofdframeform.h"
#include "shell/tavsubform.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

using namespace deur;

// ------------------------------------------------------------ the child

// The holder of a document's claim as "ik" (the logged-in user), "vrij" or
// another user's id, with "/uit" when it is taken out.
QString Claim(TOrvHoofdForm& hoofd, int document)
{
    TTavDataSet rij(cursorsoort::Vooruit, QStringLiteral("SELECT LockGebruikerID, AlleenLezen FROM TavDocumenten WHERE ID = ") +
                                              QString::number(document));
    if (rij.Eof()) return QStringLiteral("weg");
    const qint64 houder = rij.Waarde(QStringLiteral("LockGebruikerID")).toLongLong();
    QString tekst = houder == 0                       ? QStringLiteral("vrij")
                    : houder == hoofd.GeefGebruikerID() ? QStringLiteral("ik")
                                                        : QString::number(houder);
    if (rij.Waarde(QStringLiteral("AlleenLezen")).toBool()) tekst += QStringLiteral("/uit");
    return tekst;
}

// Every document of the database with its claim, in order of id.
QString Claims(TOrvHoofdForm& hoofd)
{
    QStringList lijst;
    for (TTavDataSet q(cursorsoort::Vooruit, QStringLiteral("SELECT ID FROM TavDocumenten ORDER BY ID")); !q.Eof(); q.Next()) {
        const int id = q.Waarde(QStringLiteral("ID")).toInt();
        lijst << QStringLiteral("%1=%2").arg(id).arg(Claim(hoofd, id));
    }
    return lijst.join(u' ');
}

void ToonStaat(TOrvHoofdForm& hoofd, QTextStream& uit, const QString& wat)
{
    TTavSubForm* scherm = hoofd.ActieveSubForm();
    Meld(uit, QStringLiteral("%1 doc=%2 scherm=%3 alleenlezen=%4 titel=%5 claims=%6")
                  .arg(wat)
                  .arg(hoofd.DocumentID)
                  .arg(scherm ? scherm->GeefWeergaveNaam() : QString())
                  .arg(hoofd.AlleenLezen ? 1 : 0)
                  .arg(hoofd.windowTitle().section(QStringLiteral("  "), 1))
                  .arg(Claims(hoofd)));
}

// Two returns, then another program asks for the first: on the command line
// ("/s <id>"), then for the second through the settings keys ("/s").
void AutoOpenRoute(TOrvHoofdForm& hoofd, TDialoogBeantwoorder& beantwoorder, QTextStream& uit)
{
    const int eerste = NieuweAangifte(hoofd);
    beantwoorder.eigen = [&uit](QWidget* w) { return WerkNieuweKlant(w, uit, &kPartner, QStringLiteral("Visser 2021")); };
    const int tweede = NieuweAangifte(hoofd);
    Meld(uit, QStringLiteral("DOCUMENTEN %1 %2").arg(eerste).arg(tweede));
    ToonStaat(hoofd, uit, QStringLiteral("VOOR"));

    const bool opdracht = CheckAutoOpenBestand({QStringLiteral("/s"), QString::number(eerste)});
    Verwerk(20);
    ToonStaat(hoofd, uit, QStringLiteral("OPDRACHT %1").arg(opdracht ? 1 : 0));

    {
        TTavIniFile lokaal(LokaleIniNaam());
        lokaal.WriteString(hoofd.ProgrammaSectie(), QStringLiteral("OpenAangifteBestand"), QString::number(tweede));
        lokaal.WriteString(hoofd.ProgrammaSectie(), QStringLiteral("OpenAangifteTijd"),
                           QDateTime::currentDateTime().toString(Qt::ISODate));
    }
    const bool sleutels = CheckAutoOpenBestand({QStringLiteral("/S")});
    Verwerk(20);
    ToonStaat(hoofd, uit, QStringLiteral("SLEUTELS %1").arg(sleutels ? 1 : 0));
}

// A return on screen, then another program asks for documents that cannot
// be opened: a text, a negative number, an id that no document has and the
// return's next-year document; the text is asked twice, as each activation
// of the program asks again.
void GeweigerdRoute(TOrvHoofdForm& hoofd, QTextStream& uit)
{
    Meld(uit, QStringLiteral("DOCUMENT %1").arg(NieuweAangifte(hoofd)));
    ToonStaat(hoofd, uit, QStringLiteral("VOOR"));
    TTavDataSet ander(cursorsoort::Vooruit, QStringLiteral("SELECT ID FROM TavDocumenten WHERE SoortDocument <> 'Bswkvk9661'"));
    const QString volgendJaar = ander.Eof() ? QStringLiteral("0") : ander.Waarde(QStringLiteral("ID")).toString();
    Meld(uit, QStringLiteral("VOLGEND JAAR ") + volgendJaar);
    for (const QString& gevraagd :
         {QStringLiteral("abc"), QStringLiteral("abc"), QStringLiteral("-5"), QStringLiteral("99999"), volgendJaar}) {
        const bool gedaan = CheckAutoOpenBestand({QStringLiteral("/s"), gevraagd});
        Verwerk(20);
        ToonStaat(hoofd, uit, QStringLiteral("GEVRAAGD %1 %2").arg(gevraagd).arg(gedaan ? 1 : 0));
    }
}

// The open return taken out to a folder through "Bestandsbeheer..." and
// "Aangiften uitnemen...", then placed back from that folder.
void UitnemenRoute(TOrvHoofdForm& hoofd, TDialoogBeantwoorder& beantwoorder, QTextStream& uit)
{
    const int document = NieuweAangifte(hoofd);
    Meld(uit, QStringLiteral("DOCUMENT %1").arg(document));
    // Saved once more, as a return worked on is: it then has its next-year
    // document, which its opening claims as well.
    AangifteGewijzigd() = true;
    Druk(Qt::Key_S, Qt::ControlModifier);
    Verwerk(20);
    ToonStaat(hoofd, uit, QStringLiteral("OPEN"));
    const QString map = QDir::homePath() + QStringLiteral("/uitgenomen");
    QDir().mkpath(map);

    // The first try goes to a folder that cannot be written, the second to the folder.
    auto doel = std::make_shared<QStringList>(QStringList{QStringLiteral("/proc"), map});
    beantwoorder.eigen = [&uit, document, doel](QWidget* w) {
        if (WerkKeuze(w, 102) || WerkResultaten(w, uit)) return true;
        if (WerkEenmaal<TfrmBevestigKeuze>(w, [doel](TfrmBevestigKeuze& d) -> QWidget* {
                d.ZetMap(doel->size() > 1 ? doel->takeFirst() : doel->first());
                return d.bbJa;
            }))
            return true;
        auto* lijst = qobject_cast<TdlgBBuitnemen*>(w);
        if (!lijst) return false;
        if (Eenmaal(w)) {
            QStringList ids;
            for (const TBestandsbeheerRij& r : lijst->Rijen()) ids << QString::number(r.ID);
            Meld(uit, QStringLiteral("LIJST ") + ids.join(u','));
            for (int r = 0; r < lijst->Rijen().size(); ++r)
                if (lijst->Rijen().at(r).ID == document) lijst->Lijst->selectRow(r);
            // The button runs the taking out with its questions; then the list is closed.
            QTimer::singleShot(0, lijst, [lijst] {
                Klik(lijst->bbOk);
                Klik(lijst->bbTerug);
            });
        }
        return true;
    };
    QAction* beheer = hoofd.TavHoofdFrame1->Actie(QStringLiteral("axBestandsbeheerGroot"));
    if (!beheer) return Meld(uit, QStringLiteral("GEEN BESTANDSBEHEER"));
    beheer->trigger();
    Verwerk(20);
    ToonStaat(hoofd, uit, QStringLiteral("MISLUKT"));
    beheer->trigger();
    Verwerk(20);
    ToonStaat(hoofd, uit, QStringLiteral("UITGENOMEN"));
    Meld(uit, QStringLiteral("BESTANDEN ") + QDir(map).entryList(QDir::Files).join(u','));

    beantwoorder.eigen = [&uit](QWidget* w) {
        if (WerkKeuze(w, 103) || WerkResultaten(w, uit)) return true;
        if (auto* venster = qobject_cast<TfrmFile*>(w)) {
            if (Eenmaal(w)) {
                Meld(uit, QStringLiteral("TERUGPLAATSEN %1 rijen").arg(venster->sgLijstOverzicht->rowCount()));
                venster->sgLijstOverzicht->selectAll();
                KlikStraks(venster->bbTerugplaatsen);
            }
            return true;
        }
        // Placing asks for the office first in the conversion window: its proposal is taken.
        if (w->windowTitle() == QLatin1String("Terugplaatsen aangiften")) {
            Meld(uit, QStringLiteral("VENSTER ") + w->windowTitle());
            if (auto* start = w->findChild<QPushButton*>(QStringLiteral("bbStart")); start && Eenmaal(w)) KlikStraks(start);
            return true;
        }
        return false;
    };
    beheer->trigger();
    Verwerk(20);
    ToonStaat(hoofd, uit, QStringLiteral("TERUGGEPLAATST"));
    beantwoorder.eigen = nullptr;
    hoofd.OpenDocumentNaVraag(document);
    Verwerk(20);
    ToonStaat(hoofd, uit, QStringLiteral("HEROPEND"));
}

// A news feed on this machine that counts its requests; the program's
// settings name it before the program starts.
struct TNieuwsBron {
    QTcpServer server;
    int verzoeken = 0;
};

std::shared_ptr<TNieuwsBron> StartNieuwsBron()
{
    auto bron = std::make_shared<TNieuwsBron>();
    if (!bron->server.listen(QHostAddress::LocalHost)) return bron;
    QObject::connect(&bron->server, &QTcpServer::newConnection, &bron->server, [b = bron.get()] {
        while (QTcpSocket* s = b->server.nextPendingConnection()) {
            ++b->verzoeken;
            QObject::connect(s, &QTcpSocket::readyRead, s, [s] {
                s->readAll();
                s->write("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n<rss><channel></channel></rss>");
                s->disconnectFromHost();
            });
        }
    });
    TTavIniFile lokaal(LokaleIniNaam());
    lokaal.WriteString(QStringLiteral("Bswkvk9661"), QStringLiteral("RSS Adres"),
                       QStringLiteral("http://127.0.0.1:%1/feed").arg(bron->server.serverPort()));
    return bron;
}

// What the window shows once built, and whether the news was fetched.
void OpstartRoute(TOrvHoofdForm& hoofd, TNieuwsBron& bron, QTextStream& uit)
{
    (void)QTest::qWaitFor([&bron] { return bron.verzoeken > 0; }, 3000);
    Meld(uit, QStringLiteral("OPSTART doc=%1 titel=%2 nieuws=%3")
                  .arg(hoofd.DocumentID)
                  .arg(hoofd.windowTitle().section(QStringLiteral("  "), 1))
                  .arg(bron.verzoeken));
}

THoofdvensterBestuurder Bestuurder(const QString& scenario, QTextStream& uit)
{
    if (scenario == QLatin1String("opstart")) {
        std::shared_ptr<TNieuwsBron> bron = StartNieuwsBron();
        return [bron, &uit](TOrvHoofdForm& hoofd) { OpstartRoute(hoofd, *bron, uit); };
    }
    return [scenario, &uit](TOrvHoofdForm& hoofd) {
        BeginRoute(hoofd);
        TDialoogBeantwoorder beantwoorder(uit, QStringLiteral("Jansen 2021"));
        beantwoorder.eigen = [&uit](QWidget* w) { return WerkNieuweKlant(w, uit, &kAangever, QStringLiteral("Jansen 2021")); };
        if (scenario == QLatin1String("autoopen")) AutoOpenRoute(hoofd, beantwoorder, uit);
        else if (scenario == QLatin1String("geweigerd")) GeweigerdRoute(hoofd, uit);
        else if (scenario == QLatin1String("uitnemen")) UitnemenRoute(hoofd, beantwoorder, uit);
        AangifteGewijzigd() = false;
    };
}

// ------------------------------------------------------------ the tests

class Beheerroute : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(home.isValid()); }
    deur::Uitkomst Run(const QString& scenario) { return DraaiMetVerslag(home.path(), scenario, "IB_BEHEER_VERSLAG"); }
    QTemporaryDir home;
};

// The requested return is read and shown with its claim; the one on screen
// before is released, so that no colleague can take the return on screen.
TEST_F(Beheerroute, AutomatischOpenenLeestDeAangifte)
{
    const deur::Uitkomst u = Run(QStringLiteral("autoopen"));
    ASSERT_TRUE(u.klaar) << Verslag(u);
    EXPECT_EQ(u.code, 0) << Verslag(u);
    const QStringList ids = Regel(u.uit, QStringLiteral("DOCUMENTEN ")).split(u' ');
    ASSERT_EQ(ids.size(), 3) << Verslag(u);
    const QString eerste = ids.at(1), tweede = ids.at(2);
    ASSERT_NE(eerste.toInt(), 0) << Verslag(u);
    ASSERT_NE(tweede.toInt(), 0) << Verslag(u);
    EXPECT_TRUE(Regel(u.uit, QStringLiteral("VOOR ")).startsWith(QStringLiteral("VOOR doc=") + tweede + u' ')) << Verslag(u);

    const QString opdracht = Regel(u.uit, QStringLiteral("OPDRACHT "));
    EXPECT_TRUE(opdracht.startsWith(QStringLiteral("OPDRACHT 1 doc=") + eerste + u' ')) << Verslag(u);
    EXPECT_TRUE(opdracht.contains(QStringLiteral(" alleenlezen=0 titel=Jansen 2021 "))) << Verslag(u);
    EXPECT_TRUE(opdracht.contains(QStringLiteral(" claims=") + eerste + QStringLiteral("=ik"))) << Verslag(u);
    EXPECT_TRUE(opdracht.contains(u' ' + tweede + QStringLiteral("=vrij"))) << Verslag(u);

    const QString sleutels = Regel(u.uit, QStringLiteral("SLEUTELS "));
    EXPECT_TRUE(sleutels.startsWith(QStringLiteral("SLEUTELS 1 doc=") + tweede + u' ')) << Verslag(u);
    EXPECT_TRUE(sleutels.contains(QStringLiteral(" titel=Visser 2021 "))) << Verslag(u);
    EXPECT_TRUE(sleutels.contains(QStringLiteral(" claims=") + eerste + QStringLiteral("=vrij"))) << Verslag(u);
    EXPECT_TRUE(sleutels.contains(u' ' + tweede + QStringLiteral("=ik"))) << Verslag(u);
    EXPECT_TRUE(Foutregels(u.fout).isEmpty()) << Verslag(u);
}

// A request that cannot be served says why, once, and leaves the return on
// screen open and claimed as it was.
TEST_F(Beheerroute, AutomatischOpenenZegtWaaromNietEnLaatDeAangifteOpen)
{
    const deur::Uitkomst u = Run(QStringLiteral("geweigerd"));
    ASSERT_TRUE(u.klaar) << Verslag(u);
    EXPECT_EQ(u.code, 0) << Verslag(u);
    const QString voor = Regel(u.uit, QStringLiteral("VOOR ")).section(u' ', 1);
    ASSERT_TRUE(voor.startsWith(QStringLiteral("doc=") + Regel(u.uit, QStringLiteral("DOCUMENT ")).section(u' ', 1) + u' '))
        << Verslag(u);
    const QStringList na = u.uit.split(u'\n').filter(QRegularExpression(QStringLiteral("^GEVRAAGD ")));
    ASSERT_EQ(na.size(), 5) << Verslag(u);
    for (const QString& regel : na) EXPECT_EQ(regel.section(u' ', 3), voor) << Verslag(u);
    const QStringList meldingen = u.uit.split(u'\n').filter(QRegularExpression(QStringLiteral("^MELDING .*kan niet worden geopend")));
    EXPECT_EQ(meldingen, (QStringList{
                             QStringLiteral("MELDING Waarschuwing: De gevraagde aangifte kan niet worden geopend: \"abc\" is geen "
                                            "geldig documentnummer."),
                             QStringLiteral("MELDING Waarschuwing: De gevraagde aangifte kan niet worden geopend: \"-5\" is geen "
                                            "geldig documentnummer."),
                             QStringLiteral("MELDING Waarschuwing: De gevraagde aangifte kan niet worden geopend: document 99999 "
                                            "bestaat niet in de database."),
                             QStringLiteral("MELDING Waarschuwing: De gevraagde aangifte kan niet worden geopend: document %1 "
                                            "is geen aangifte.")
                                 .arg(Regel(u.uit, QStringLiteral("VOLGEND JAAR ")).section(u' ', 2)),
                         }))
        << Verslag(u);
    EXPECT_TRUE(Foutregels(u.fout).isEmpty()) << Verslag(u);
}

// Another program starts this one for a return ("/s <id>"): the window
// comes up with that return, and the news of the day waits for another
// start; "/s /g" asks for no return and shows none either. A start without
// request, or with one that cannot be served (which says why), shows the news.
TEST_F(Beheerroute, AutomatischOpenenBijOpstartenGaatVoorHetNieuws)
{
    const deur::Uitkomst voor = Run(QStringLiteral("autoopen"));
    ASSERT_TRUE(voor.klaar) << Verslag(voor);
    const QStringList ids = Regel(voor.uit, QStringLiteral("DOCUMENTEN ")).split(u' ');
    ASSERT_EQ(ids.size(), 3) << Verslag(voor);
    const QString eerste = ids.at(1);

    const struct {
        QStringList parameters;
        QString verwacht;
        QString melding;
    } gevallen[] = {
        {{QStringLiteral("/s"), eerste}, QStringLiteral("OPSTART doc=") + eerste + QStringLiteral(" titel=Jansen 2021 nieuws=0"), {}},
        {{QStringLiteral("/S"), QStringLiteral("/g")}, QStringLiteral("OPSTART doc=0 titel= nieuws=0"), {}},
        {{QStringLiteral("/s"), QStringLiteral("abc")}, QStringLiteral("OPSTART doc=0 titel= nieuws=1"),
         QStringLiteral("De gevraagde aangifte kan niet worden geopend: \"abc\" is geen geldig documentnummer.")},
        {{}, QStringLiteral("OPSTART doc=0 titel= nieuws=1"), {}},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.parameters.join(u' ').toStdString());
        const deur::Uitkomst u = deur::Draai(home.path(), QStringLiteral("opstart"), g.parameters);
        ASSERT_TRUE(u.klaar) << Verslag(u);
        EXPECT_EQ(u.code, 0) << Verslag(u);
        EXPECT_EQ(Regel(u.uit, QStringLiteral("OPSTART ")).toStdString(), g.verwacht.toStdString()) << Verslag(u);
        // No road works the window here: the program's messages go to its
        // error output.
        EXPECT_EQ((u.uit + u.fout).contains(QStringLiteral("kan niet worden geopend")), !g.melding.isEmpty()) << Verslag(u);
        if (!g.melding.isEmpty()) EXPECT_TRUE(u.fout.contains(g.melding)) << Verslag(u);
        EXPECT_TRUE(Foutregels(u.fout).isEmpty()) << Verslag(u);
    }
}

// The open return, saved twice so that it has its next-year document, is
// taken out as a file; the window then no longer holds it.
// Placed back (after the conversion window), it opens for editing again,
// and nothing stays claimed that the user does not have open.
TEST_F(Beheerroute, UitnemenEnTerugplaatsen)
{
    const deur::Uitkomst u = Run(QStringLiteral("uitnemen"));
    ASSERT_TRUE(u.klaar) << Verslag(u);
    EXPECT_EQ(u.code, 0) << Verslag(u);
    const QString document = Regel(u.uit, QStringLiteral("DOCUMENT ")).section(u' ', 1);
    ASSERT_NE(document.toInt(), 0) << Verslag(u);
    EXPECT_TRUE(Regel(u.uit, QStringLiteral("LIJST ")).split(u',').contains(document) ||
                Regel(u.uit, QStringLiteral("LIJST ")) == QStringLiteral("LIJST ") + document)
        << Verslag(u);

    // A take-out that fails leaves the return as it was: open, editable and
    // claimed by the user once more.
    QStringList resultaten = u.uit.split(u'\n').filter(QRegularExpression(QStringLiteral("^RESULTATEN Uitgenomen")));
    ASSERT_EQ(resultaten.size(), 2) << Verslag(u);
    EXPECT_TRUE(resultaten.at(0).contains(QStringLiteral(" FOUT - "))) << Verslag(u);
    EXPECT_TRUE(Regel(u.uit, QStringLiteral("MISLUKT ")).startsWith(QStringLiteral("MISLUKT doc=") + document +
                                                                    QStringLiteral(" scherm=Persoon alleenlezen=0 titel=Jansen 2021 claims=") +
                                                                    document + QStringLiteral("=ik ")))
        << Verslag(u);
    EXPECT_TRUE(resultaten.at(1).endsWith(QStringLiteral("Uitgenomen"))) << Verslag(u);
    EXPECT_FALSE(resultaten.at(1).contains(QStringLiteral("FOUT"))) << Verslag(u);
    EXPECT_TRUE(Regel(u.uit, QStringLiteral("BESTANDEN ")).mid(10).split(u',').contains(QStringLiteral("Jansen 2021.a22a"),
                                                                                      Qt::CaseInsensitive))
        << Verslag(u);
    // The return is taken out, and the window no longer holds it (it is
    // not opened again read-only).
    const QString uitgenomen = Regel(u.uit, QStringLiteral("UITGENOMEN "));
    EXPECT_TRUE(uitgenomen.startsWith(QStringLiteral("UITGENOMEN doc=0 "))) << Verslag(u);
    EXPECT_TRUE(uitgenomen.contains(QStringLiteral(" alleenlezen=0 titel= claims=") + document + QStringLiteral("=ik/uit")))
        << Verslag(u);

    EXPECT_EQ(Regel(u.uit, QStringLiteral("TERUGPLAATSEN ")), QStringLiteral("TERUGPLAATSEN 1 rijen")) << Verslag(u);
    EXPECT_EQ(Regel(u.uit, QStringLiteral("VENSTER ")), QStringLiteral("VENSTER Terugplaatsen aangiften")) << Verslag(u);
    EXPECT_TRUE(u.uit.contains(QStringLiteral(" Teruggeplaatst"))) << Verslag(u);
    const QString terug = Regel(u.uit, QStringLiteral("TERUGGEPLAATST "));
    EXPECT_FALSE(terug.contains(QStringLiteral("/uit"))) << Verslag(u);
    // The single return placed back is opened for editing at once.
    EXPECT_TRUE(terug.contains(QStringLiteral(" alleenlezen=0 titel=Jansen 2021 claims=") + document + QStringLiteral("=ik")))
        << Verslag(u);
    const QString heropend = Regel(u.uit, QStringLiteral("HEROPEND "));
    EXPECT_TRUE(heropend.startsWith(QStringLiteral("HEROPEND doc=") + document + u' ')) << Verslag(u);
    EXPECT_TRUE(heropend.contains(QStringLiteral(" alleenlezen=0 titel=Jansen 2021 claims=") + document +
                                  QStringLiteral("=ik")))
        << Verslag(u);
    EXPECT_TRUE(Foutregels(u.fout).isEmpty()) << Verslag(u);
}

}  // namespace

int main(int argc, char** argv) { return deur::DraaiTestsOfProgramma(argc, argv, Bestuurder, true); }
