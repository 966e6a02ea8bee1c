// An office on the PostgreSQL server, set up as the README tells the
// administrator: "--maak-database" on a server without the database, two
// advisers made with the README's statements, each on a workstation of his
// own (a home of its own) that logs in through the login dialog. The real
// program runs in a process of its own per run, offscreen, driven by keys.
//
// The tests of the fixture work on the PostgreSQL test server (IB_PG_*):
// two advisers, the office's settings file at the first start, a normal and
// a killed end of a run (also on the embedded database). The others start a
// throw-away server of their own from the same binaries: one stops and
// starts it while an adviser works, one gives it SSL as the README does.

#include "app/programma.h"
#include "app/tavapplicatie.h"
#include "app/tests/deur/deurhulp.h"
#include "app/tests/deur/routehulp.h"
#include "app/tests/deur/serverhulp.h"
#include "app/tests/serverroute/eigenserver.h"
#include "app/tests/deur/kantoorserver.h"
#include "controls/maakkeuzedialog.h"
#include "database/datamodule.h"
#include "database/documentclaims.h"
#include "database/sqlbuilders.h"
#include "database/tavdataset.h"
#include "foundation/errormessage.h"
#include "screens/doosform.h"
#include "screens/statusdialogen.h"
#include "screens/subformdoos.h"
#include "shell/bestandsbeheerdbdialog.h"
#include "shell/bevestigkeuzeform.h"
#include "shell/instellingenbestandendialog.h"
#include "shell/openaangifte.h"
#include "shell/orvhoofdform.h"
#include "shell/tavhoofdframeform.h"
#include "testsupport/testenv.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <cstring>
#include <functional>
#include <memory>

#include <unistd.h>

namespace {

using namespace deur;

// ------------------------------------------------------------ the child

// The figures of a box of the declarant (the wages by default), as the
// screen shows them.
QString LoonTotalen(TOrvHoofdForm& hoofd, const QString& code = QStringLiteral("0110.00"))
{
    Druk(Qt::Key_F3, Qt::ControlModifier);
    if (!BladerNaar(hoofd, code, true)) return QStringLiteral("GEEN ") + code;
    KiesPersoon(hoofd, 0);
    return GridTotalen(hoofd);
}

void TypLoon(TOrvHoofdForm& hoofd, const QString& werkgever, const QString& loon, QTextStream& uit)
{
    Druk(Qt::Key_F3, Qt::ControlModifier);
    if (!BladerNaar(hoofd, QStringLiteral("0110.00"), true)) return Meld(uit, QStringLiteral("GEEN LOON"));
    KiesPersoon(hoofd, 0);
    TypRijen(hoofd, {{werkgever, QString(), QString(), loon}}, uit);
}

// A savings balance of the declarant, at the start and the end of the year.
void TypSparen(TOrvHoofdForm& hoofd, const QString& saldo, QTextStream& uit)
{
    Druk(Qt::Key_F3, Qt::ControlModifier);
    if (!BladerNaar(hoofd, QStringLiteral("3010.00"), true)) return Meld(uit, QStringLiteral("GEEN SPAREN"));
    KiesPersoon(hoofd, 0);
    TypRijen(hoofd, {{QStringLiteral("NL01BANK012345678"), QStringLiteral("Spaarbank"), QString(), saldo, saldo}}, uit);
}

// Claims the client of the open return as his name-and-address window
// claims him.
void ClaimKlant(TOrvHoofdForm& hoofd, QTextStream& uit)
{
    TTavDataModule* dm = GetDataModule();
    if (!dm || hoofd.GeefGebruikerID() == 0) return;
    TTavDataSet link(cursorsoort::Vooruit, QStringLiteral(" SELECT KlantID FROM TavKlantenDocumenten") +
                                              MaakWhere(MaakIntGelijk(QStringLiteral("DocumentID"), hoofd.DocumentID)));
    qint64 houder = 0;
    const auto klant = link.Eof() ? 0 : static_cast<qint32>(GetIntVeld(link, QStringLiteral("KlantID")));
    Meld(uit, QStringLiteral("KLANT GECLAIMD %1").arg(klant != 0 && LockKlant(*dm, klant, hoofd.GeefGebruikerID(), houder) ? 1 : 0));
}

// A client and his return with a wage, saved (with `klant` the client
// claimed too) and held until the sign `teken`; false without the sign.
bool MaakEnHoud(TOrvHoofdForm& hoofd, QTextStream& uit, const QString& teken, bool klant = false)
{
    Meld(uit, QStringLiteral("NIEUW %1").arg(NieuweAangifte(hoofd)));
    TypLoon(hoofd, QStringLiteral("Bouwbedrijf BV"), QStringLiteral("40000"), uit);
    Opslaan(hoofd, uit, QStringLiteral("EERST"));
    if (klant) ClaimKlant(hoofd, uit);
    Meld(uit, QStringLiteral("VASTHOUDEN"));
    if (WachtOpTeken(teken)) return true;
    Meld(uit, QStringLiteral("GEEN TEKEN"));
    return false;
}

THoofdvensterBestuurder Bestuurder(const QString& scenario, QTextStream& uit)
{
    return [scenario, &uit](TOrvHoofdForm& hoofd) {
        BeginRoute(hoofd);
        TDialoogBeantwoorder beantwoorder(uit, QStringLiteral("Jansen 2021"));
        beantwoorder.eigen = [&](QWidget* w) { return WerkNieuweKlant(w, uit, &kAangever, QStringLiteral("Jansen 2021")); };
        Meld(uit, QStringLiteral("DOCUMENT %1").arg(hoofd.DocumentID));
        if (scenario == QLatin1String("maak") || scenario == QLatin1String("claim")) {
            // A client and his return, a wage, saved ("claim": the client
            // claimed as his name-and-address window claims him); the return
            // stays open until the test gives the sign, then the window closes.
            MaakEnHoud(hoofd, uit, QStringLiteral("sluit"), scenario == QLatin1String("claim"));
            Meld(uit, QStringLiteral("GESLOTEN %1").arg(hoofd.close() ? 1 : 0));
            return;
        }
        if (scenario == QLatin1String("instellingenbestanden")) {
            // Instellingen → Instellingenbestanden from the menu: what the
            // user finds there to choose or make the central file.
            beantwoorder.eigen = [&uit](QWidget* w) {
                return WerkEenmaal<TdlgIniInstellingen>(w, [&uit](TdlgIniInstellingen& d) -> QWidget* {
                    Meld(uit, QStringLiteral("INSTELLINGENBESTANDEN nieuw %1%2 wijzigen %3%4")
                                  .arg(d.sbNieuw->isVisible() ? 1 : 0)
                                  .arg(d.sbNieuw->isEnabled() ? 1 : 0)
                                  .arg(d.sbCentraalINI->isVisible() ? 1 : 0)
                                  .arg(d.sbCentraalINI->isEnabled() ? 1 : 0));
                    return Knop(&d, QStringLiteral("Annuleren"));
                });
            };
            auto* actie = hoofd.findChild<QAction*>(QStringLiteral("axInstellingenbestanden"));
            if (!actie) return Meld(uit, QStringLiteral("GEEN ACTIE"));
            actie->trigger();
            for (int i = 0; i < 10; ++i) Verwerk();
            return;
        }
        if (scenario == QLatin1String("houd")) {
            // The return of the /d parameter and its client, held open until
            // the sign.
            ClaimKlant(hoofd, uit);
            Meld(uit, QStringLiteral("VASTHOUDEN"));
            if (!WachtOpTeken(QStringLiteral("sluit"))) Meld(uit, QStringLiteral("GEEN TEKEN"));
            Meld(uit, QStringLiteral("GESLOTEN %1").arg(hoofd.close() ? 1 : 0));
            return;
        }
        if (scenario == QLatin1String("wijzig")) {
            // The return of the /d parameter: its wage; a savings balance
            // typed and saved.
            if (hoofd.DocumentID == 0) return;
            Meld(uit, QStringLiteral("TOTALEN ") + LoonTotalen(hoofd));
            TypSparen(hoofd, QStringLiteral("100000"), uit);
            Opslaan(hoofd, uit, QStringLiteral("EERST"));
            return;
        }
        if (scenario == QLatin1String("later")) {
            // A client and his return with a wage, saved and held; on the
            // sign a savings balance is typed and saved once more.
            if (!MaakEnHoud(hoofd, uit, QStringLiteral("opslaan"))) return;
            TypSparen(hoofd, QStringLiteral("50000"), uit);
            Opslaan(hoofd, uit, QStringLiteral("LATER"));
            Meld(uit, QStringLiteral("ALLEENLEZEN %1 %2")
                          .arg(hoofd.AlleenLezen ? 1 : 0)
                          .arg(hoofd.windowTitle().endsWith(QLatin1String(" (alleen-lezen)")) ? 1 : 0));
            Meld(uit, QStringLiteral("IN HET PROGRAMMA ") + LoonTotalen(hoofd, QStringLiteral("3010.00")));
            AangifteGewijzigd() = false;  // the check is printed; closing asks nothing
            return;
        }
        if (scenario == QLatin1String("overnemen")) {
            // The return named in the file "document" of the home, held by
            // another adviser: "Bestand vrijgeven en openen", a savings
            // balance typed and saved.
            QFile bestand(QDir::homePath() + QStringLiteral("/document"));
            if (!bestand.open(QIODevice::ReadOnly)) return Meld(uit, QStringLiteral("GEEN DOCUMENT"));
            beantwoorder.eigen = [&uit](QWidget* w) {
                return WerkEenmaal<TfrmMaakKeuze>(w, [&uit](TfrmMaakKeuze& d) -> QWidget* {
                    Meld(uit, QStringLiteral("KEUZE ") + d.Opties().value(2));
                    d.Knoppen->button(2)->click();
                    return d.bbOk;
                });
            };
            hoofd.LeesGegevens(bestand.readAll().trimmed().toInt());
            Meld(uit, QStringLiteral("DOCUMENT %1").arg(hoofd.DocumentID));
            TypSparen(hoofd, QStringLiteral("100000"), uit);
            Opslaan(hoofd, uit, QStringLiteral("OVER"));
            return;
        }
        if (scenario == QLatin1String("prullenbak")) {
            // "Bestandsbeheer...", "Aangiften naar prullenbak verplaatsen":
            // the return named in the file "document" of the home chosen in
            // the list, the Delete key, "Ja"; what the results say.
            QFile bestand(QDir::homePath() + QStringLiteral("/document"));
            if (!bestand.open(QIODevice::ReadOnly)) return Meld(uit, QStringLiteral("GEEN DOCUMENT"));
            const qint64 document = bestand.readAll().trimmed().toLongLong();
            beantwoorder.eigen = [&uit, document](QWidget* w) {
                if (WerkKeuze(w, 104) || WerkResultaten(w, uit)) return true;
                if (WerkEenmaal<TfrmBevestigKeuze>(w, [](TfrmBevestigKeuze& d) -> QWidget* { return d.bbJa; })) return true;
                auto* lijst = qobject_cast<TdlgBBverwijderen*>(w);
                if (!lijst) return false;
                if (Eenmaal(w)) {
                    for (int r = 0; r < lijst->Rijen().size(); ++r)
                        if (lijst->Rijen().at(r).ID == document) {
                            Meld(uit, QStringLiteral("IN DE LIJST ") + lijst->Rijen().at(r).Gebruikersnaam);
                            lijst->Lijst->selectRow(r);
                        }
                    QTimer::singleShot(0, lijst, [lijst] {
                        lijst->Lijst->setFocus();
                        QTest::keyClick(lijst->Lijst, Qt::Key_Delete);
                        Klik(lijst->bbTerug);
                    });
                }
                return true;
            };
            QAction* beheer = hoofd.TavHoofdFrame1->Actie(QStringLiteral("axBestandsbeheerGroot"));
            if (!beheer) return Meld(uit, QStringLiteral("GEEN BESTANDSBEHEER"));
            beheer->trigger();
            for (int i = 0; i < 20; ++i) Verwerk();
            Meld(uit, QStringLiteral("KLAAR"));
            return;
        }
        if (scenario == QLatin1String("alleenlezen")) {
            // Ctrl+O, "Jansen" in the quick search: the return, held by
            // another adviser, opened with "Bestand als Alleen-lezen openen";
            // on "Algemeen" (Ctrl+F6) "Taak afronden...." and, when the
            // set-status dialog comes, "Aangifte invoeren afgerond".
            beantwoorder.eigen = [&uit](QWidget* w) {
                if (WerkSnelZoeken(w, uit, QStringLiteral("Jansen"))) return true;
                if (WerkEenmaal<TfrmMaakKeuze>(w, [&uit](TfrmMaakKeuze& d) -> QWidget* {
                        Meld(uit, QStringLiteral("KEUZE ") + d.Opties().value(1));
                        d.Knoppen->button(1)->click();
                        return d.bbOk;
                    }))
                    return true;
                return WerkEenmaal<TfrmNieuweStatus>(w, [&uit](TfrmNieuweStatus& d) -> QWidget* {
                    Meld(uit, QStringLiteral("NIEUWE STATUS ") + d.windowTitle());
                    for (QAbstractButton* k : d.rgNieuweStatus->buttons())
                        if (k->text() == QLatin1String("Aangifte invoeren afgerond")) Klik(k);
                    return d.bbZetStatus;
                });
            };
            Druk(Qt::Key_O, Qt::ControlModifier);
            for (int i = 0; i < 20; ++i) Verwerk();
            Meld(uit, QStringLiteral("GEOPEND %1 ALLEENLEZEN %2").arg(hoofd.DocumentID).arg(hoofd.AlleenLezen ? 1 : 0));
            Druk(Qt::Key_F6, Qt::ControlModifier);
            for (int i = 0; i < 10; ++i) Verwerk();
            QPushButton* afronden = hoofd.ActieveSubForm() ? Knop(hoofd.ActieveSubForm(), QStringLiteral("Taak afronden....")) : nullptr;
            Meld(uit, QStringLiteral("AFRONDEN %1").arg(afronden ? 1 : 0));
            if (afronden) Klik(afronden);
            for (int i = 0; i < 20; ++i) Verwerk();
            return;
        }
        if (scenario == QLatin1String("storing")) {
            // The server stops before a save: the save fails with a message,
            // the return stays in the program, and once the server is back
            // the same save goes through.
            Meld(uit, QStringLiteral("NIEUW %1").arg(NieuweAangifte(hoofd)));
            TypLoon(hoofd, QStringLiteral("Bouwbedrijf BV"), QStringLiteral("40000"), uit);
            Meld(uit, QStringLiteral("KLAAR"));
            if (!WachtOpTeken(QStringLiteral("gestopt"))) return Meld(uit, QStringLiteral("GEEN TEKEN"));
            beantwoorder.antwoord = 0;
            Opslaan(hoofd, uit, QStringLiteral("GESTOPT"));
            Meld(uit, QStringLiteral("IN HET PROGRAMMA ") + LoonTotalen(hoofd));
            Meld(uit, QStringLiteral("WACHT"));
            if (!WachtOpTeken(QStringLiteral("terug"))) return Meld(uit, QStringLiteral("GEEN TEKEN"));
            Opslaan(hoofd, uit, QStringLiteral("TERUG"));
            AangifteGewijzigd() = false;  // the check is printed; closing asks nothing
            return;
        }
        // "lees": what the return of the /d parameter holds.
        if (hoofd.DocumentID != 0) {
            Meld(uit, QStringLiteral("TOTALEN ") + LoonTotalen(hoofd));
            Meld(uit, QStringLiteral("SPAREN ") + LoonTotalen(hoofd, QStringLiteral("3010.00")));
        }
        AangifteGewijzigd() = false;
    };
}

// The child: the adviser logs in (serverhulp.h) before the driver begins.
int DraaiAdviseur(int argc, char** argv)
{
    return DraaiProgramma(argc, argv, [](const QString& scenario, QTextStream& uit) -> THoofdvensterBestuurder {
        return AlsAdviseur(uit, Bestuurder(scenario, uit));
    });
}

// ------------------------------------------------------------ the parent

// What a database holds that the creation command makes: its tables, the
// rows of its fixed tables, its storage tables and who may use them.
QString Staat(const QString& host, int poort, const QString& gebruiker, const QString& wachtwoord, const QString& database)
{
    QString fout;
    const QString staat = Waarde(
        host, poort, gebruiker, wachtwoord, database,
        QStringLiteral("SELECT (SELECT string_agg(table_name, ',' ORDER BY table_name) FROM information_schema.tables "
                       "WHERE table_schema = 'public') || '|' || (SELECT count(*) FROM TavDatabaseInfo) || '|' || "
                       "(SELECT string_agg(DbGUID, ',') FROM TavDatabaseInfo) || '|' || "
                       "(SELECT count(*) FROM TavSoortDocumenten) || '|' || (SELECT count(*) FROM TavKantoren) || '|' || "
                       "(SELECT count(*) FROM TavTaakCode) || '|' || (SELECT count(*) FROM TavFunctieCode) || '|' || "
                       "(SELECT string_agg(grantee || ':' || table_name || ':' || privilege_type, ',' ORDER BY grantee, "
                       "table_name, privilege_type) FROM information_schema.role_table_grants WHERE table_name LIKE 'tavb_%')"),
        &fout);
    return staat.isEmpty() ? QStringLiteral("FOUT ") + fout : staat;
}

class Serverroute : public TKantoorServerTest {
protected:
    // Jan's and Piet's workstations on the office's server, and a run of Jan
    // that makes a return and holds it ("maak", "later"): the run, what it
    // wrote up to "VASTHOUDEN" and the return's id.
    void HoudVast(TWerkplek& plekJan, TWerkplek& plekPiet, const QString& wachtwoord, const QString& scenario,
                  std::unique_ptr<QProcess>& run, QString& gelezen, QString& document)
    {
        for (TWerkplek* plek : {&plekJan, &plekPiet}) plek->ZetServer(server.host, server.port, database);
        run = StartAdviseur(plekJan, jan, wachtwoord, scenario);
        ASSERT_TRUE(WachtOpRegel(*run, gelezen, QStringLiteral("VASTHOUDEN"))) << gelezen.toStdString() << Uitslag(WachtOpKind(*run));
        document = Regel(gelezen, QStringLiteral("NIEUW ")).mid(6);
        ASSERT_FALSE(document.isEmpty() || document == QLatin1String("0")) << gelezen.toStdString();
    }
    // The office with Jan and Piet, and Jan's run that makes a return and
    // holds it (as HoudVast); the return's id also in the file "document" of
    // Piet's home, where his runs find it.
    void JanHoudtVastVoorPiet(TWerkplek& plekJan, TWerkplek& plekPiet, const QString& scenario,
                              std::unique_ptr<QProcess>& run, QString& gelezen, QString& document)
    {
        MaakKantoor();
        if (HasFatalFailure()) return;
        ASSERT_EQ(Beheer(AdviseurToevoegen(piet, adviseurWachtwoord, groep)), QString());
        HoudVast(plekJan, plekPiet, adviseurWachtwoord, scenario, run, gelezen, document);
        if (HasFatalFailure()) return;
        QFile bestand(plekPiet.home.path() + QStringLiteral("/document"));
        ASSERT_TRUE(bestand.open(QIODevice::WriteOnly));
        bestand.write(document.toUtf8());
    }
};

TEST_F(Serverroute, TweeAdviseursOpEenServer)
{
    // 1. The administrator role, made by the server's superuser; first
    // without the right to make databases, which the command names.
    ASSERT_EQ(Superuser(QStringLiteral("CREATE ROLE %1 LOGIN CREATEROLE PASSWORD '%2'").arg(beheerder, beheerWachtwoord)),
              QString());
    const Uitkomst zonderRecht = MaakDatabaseAlsBeheerder();
    EXPECT_EQ(zonderRecht.code, 1) << Uitslag(zonderRecht);
    EXPECT_TRUE(zonderRecht.fout.contains(QStringLiteral(" mag geen databases aanmaken"))) << Uitslag(zonderRecht);
    EXPECT_TRUE(zonderRecht.fout.contains(QStringLiteral("CREATE DATABASE \"%1\" OWNER %2").arg(database, beheerder)))
        << Uitslag(zonderRecht);
    ASSERT_EQ(Superuser(QStringLiteral("ALTER ROLE %1 CREATEDB").arg(beheerder)), QString());
    // 2. The creation command on a server without the database, twice.
    const Uitkomst maak = MaakDatabase(beheerHome.path(), instellingen);
    ASSERT_EQ(maak.code, 0) << Uitslag(maak);
    EXPECT_TRUE(maak.uit.contains(QLatin1String("Database aangemaakt of bijgewerkt."))) << Uitslag(maak);
    const QString staat = Staat(server.host, server.port, beheerder, beheerWachtwoord, database);
    EXPECT_TRUE(staat.contains(QStringLiteral("tavb_") + groep)) << staat.toStdString();
    EXPECT_TRUE(staat.contains(groep + QStringLiteral(":tavb_") + groep + QStringLiteral(":INSERT"))) << staat.toStdString();
    const Uitkomst nogmaals = MaakDatabase(beheerHome.path(), instellingen);
    ASSERT_EQ(nogmaals.code, 0) << Uitslag(nogmaals);
    EXPECT_FALSE((nogmaals.uit + nogmaals.fout).contains(QLatin1String("NOTICE"))) << Uitslag(nogmaals);
    EXPECT_EQ(Staat(server.host, server.port, beheerder, beheerWachtwoord, database), staat);
    // A server role as document group is refused, and nothing is made for it.
    {
        QFile ini(instellingen);
        ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
        QString tekst = QString::fromUtf8(ini.readAll());
        ini.close();
        const QString pgInstellingen = beheerHome.path() + QStringLiteral("/pg.ini");
        QFile pgIni(pgInstellingen);
        ASSERT_TRUE(pgIni.open(QIODevice::WriteOnly));
        pgIni.write(tekst.replace(QStringLiteral("Documentgroep=kantoor_") + pid,
                                  QStringLiteral("Documentgroep=pg_execute_server_program"))
                        .toUtf8());
        pgIni.close();
        const Uitkomst serverRol = MaakDatabase(beheerHome.path(), pgInstellingen);
        EXPECT_EQ(serverRol.code, 1) << Uitslag(serverRol);
        EXPECT_TRUE(serverRol.fout.contains(QLatin1String("begint met pg_"))) << Uitslag(serverRol);
        EXPECT_EQ(Staat(server.host, server.port, beheerder, beheerWachtwoord, database), staat);
    }

    // 3. Two advisers as the README adds them, and a login outside qx_user.
    const QString wachtwoord = QStringLiteral("Adviseur-Wachtwoord-1");
    ASSERT_EQ(Beheer(AdviseurToevoegen(jan, wachtwoord, groep) + AdviseurToevoegen(piet, wachtwoord, groep) +
                     QStringList{QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD '%2'").arg(vreemd, wachtwoord)}),
              QString());
    QString fout;
    EXPECT_TRUE(Waarde(server.host, server.port, vreemd, wachtwoord, database, QStringLiteral("SELECT count(*) FROM TavKlanten"),
                       &fout)
                    .isEmpty());
    EXPECT_TRUE(fout.contains(QLatin1String("permission denied"))) << fout.toStdString();
    TWerkplek werkplekVreemd;
    werkplekVreemd.ZetServer(server.host, server.port, database);
    const Uitkomst geweigerd = Adviseur(werkplekVreemd, vreemd, wachtwoord, QStringLiteral("lees"));
    EXPECT_EQ(geweigerd.code, 1) << Uitslag(geweigerd);
    EXPECT_TRUE((geweigerd.uit + geweigerd.fout).contains(vreemd + QStringLiteral(" is geen lid van de rol qx_user; vraag de beheerder")))
        << Uitslag(geweigerd);
    EXPECT_FALSE((geweigerd.uit + geweigerd.fout).contains(QLatin1String("permission denied"))) << Uitslag(geweigerd);

    // 4. Jan makes a client and a return and saves; he keeps it open.
    TWerkplek werkplekJan, werkplekPiet;
    std::unique_ptr<QProcess> janRun;
    QString janUit, document;
    HoudVast(werkplekJan, werkplekPiet, wachtwoord, QStringLiteral("maak"), janRun, janUit, document);
    if (HasFatalFailure()) return;
    EXPECT_TRUE(janUit.contains(QLatin1String("INLOGGEN Inloggen SQL-server"))) << janUit.toStdString();
    EXPECT_EQ(Regel(janUit, QStringLiteral("OPGESLAGEN EERST")), QStringLiteral("OPGESLAGEN EERST %1 GEWIJZIGD 0").arg(document))
        << janUit.toStdString();

    // 5. Piet opens the same return while Jan holds it: refused.
    const Uitkomst bezet = Adviseur(werkplekPiet, piet, wachtwoord, QStringLiteral("lees"), {QStringLiteral("/d") + document});
    EXPECT_EQ(bezet.code, 0) << Uitslag(bezet);
    EXPECT_TRUE(bezet.uit.contains(QStringLiteral("Dit bestand wordt momenteel bewerkt door"))) << Uitslag(bezet);
    // The choice names the return and its client, as the client's message does.
    EXPECT_TRUE(bezet.uit.contains(QStringLiteral("De aangifte Jansen 2021 van "))) << Uitslag(bezet);
    EXPECT_EQ(Regel(bezet.uit, QStringLiteral("DOCUMENT")), QStringLiteral("DOCUMENT 0")) << Uitslag(bezet);

    // 6. Jan closes; Piet opens the return, sees Jan's wage, types a savings
    // balance and saves.
    werkplekJan.Teken(QStringLiteral("sluit"));
    Uitkomst janEinde = WachtOpKind(*janRun);
    janEinde.uit.prepend(janUit);
    EXPECT_EQ(janEinde.code, 0) << Uitslag(janEinde);
    EXPECT_EQ(Regel(janEinde.uit, QStringLiteral("GESLOTEN")), QStringLiteral("GESLOTEN 1")) << Uitslag(janEinde);
    EXPECT_TRUE(Foutregels(janEinde.fout).isEmpty()) << Uitslag(janEinde);
    const Uitkomst wijzig = Adviseur(werkplekPiet, piet, wachtwoord, QStringLiteral("wijzig"), {QStringLiteral("/d") + document});
    EXPECT_EQ(wijzig.code, 0) << Uitslag(wijzig);
    EXPECT_EQ(Regel(wijzig.uit, QStringLiteral("DOCUMENT")), QStringLiteral("DOCUMENT ") + document) << Uitslag(wijzig);
    EXPECT_TRUE(Regel(wijzig.uit, QStringLiteral("TOTALEN")).contains(QLatin1String("40.000"))) << Uitslag(wijzig);
    EXPECT_EQ(Regel(wijzig.uit, QStringLiteral("OPGESLAGEN")), QStringLiteral("OPGESLAGEN EERST %1 GEWIJZIGD 0").arg(document))
        << Uitslag(wijzig);
    EXPECT_TRUE(Foutregels(wijzig.fout).isEmpty()) << Uitslag(wijzig);

    // 7. Jan finds his wage and Piet's savings in the return.
    const Uitkomst lees = Adviseur(werkplekJan, jan, wachtwoord, QStringLiteral("lees"), {QStringLiteral("/d") + document});
    EXPECT_TRUE(Regel(lees.uit, QStringLiteral("TOTALEN")).contains(QLatin1String("40.000"))) << Uitslag(lees);
    EXPECT_TRUE(Regel(lees.uit, QStringLiteral("SPAREN")).contains(QLatin1String("100.000"))) << Uitslag(lees);
}

QByteArray Inhoud(const QString& pad)
{
    QFile f(pad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The creation command on a server without the office's database, with a
// document group that cannot be one (a name the server reserves, a role
// that already has a login as member): refused with the reason before
// anything is made, so no database is left. The README's own way (the
// group made by the command, the advisers added after it) is taken again
// on a later run.
TEST_F(Serverroute, DocumentgroepGeweigerdVoordatErIetsIsGemaakt)
{
    ASSERT_EQ(Superuser(QStringLiteral("CREATE ROLE %1 LOGIN CREATEDB CREATEROLE PASSWORD '%2'").arg(beheerder, beheerWachtwoord)),
              QString());
    SchrijfBeheer(beheerHome.path(), server.host, server.port, database, beheerder, beheerWachtwoord, instellingen);
    QFile ini(instellingen);
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    const QString tekst = QString::fromUtf8(ini.readAll());
    ini.close();
    ASSERT_EQ(Superuser(QStringLiteral("CREATE ROLE %1 NOLOGIN").arg(groep)), QString());
    ASSERT_EQ(Superuser(QStringLiteral("CREATE ROLE %1 LOGIN IN ROLE %2").arg(vreemd, groep)), QString());
    const struct {
        QString groep;
        const char* reden;
    } gevallen[] = {
        {QStringLiteral("user"), "is bij de databaseserver gereserveerd"},
        {QStringLiteral("public"), "is bij de databaseserver gereserveerd"},
        {groep, "heeft al leden"},
    };
    for (const auto& g : gevallen) {
        const QString ander = beheerHome.path() + QStringLiteral("/ander.ini");
        QFile f(ander);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QString(tekst).replace(QStringLiteral("Documentgroep=kantoor_") + pid, QStringLiteral("Documentgroep=") + g.groep).toUtf8());
        f.close();
        const Uitkomst u = MaakDatabase(beheerHome.path(), ander);
        EXPECT_EQ(u.code, 1) << Uitslag(u);
        EXPECT_TRUE(u.fout.contains(QLatin1String(g.reden))) << Uitslag(u);
        EXPECT_EQ(Waarde(server.host, server.port, server.user, server.password, server.database,
                         QStringLiteral("SELECT count(*) FROM pg_database WHERE datname = '%1'").arg(database)),
                  QStringLiteral("0"))
            << g.groep.toStdString();
    }
    // The group emptied, the README's order: the command, then the advisers.
    ASSERT_EQ(Superuser(QStringLiteral("DROP ROLE %1").arg(vreemd)), QString());
    const Uitkomst maak = MaakDatabase(beheerHome.path(), instellingen);
    ASSERT_EQ(maak.code, 0) << Uitslag(maak);
    ASSERT_EQ(Beheer(AdviseurToevoegen(jan, adviseurWachtwoord, groep)), QString());
    const Uitkomst nogmaals = MaakDatabase(beheerHome.path(), instellingen);
    EXPECT_EQ(nogmaals.code, 0) << Uitslag(nogmaals);
}

// README step 4 done before the first start: the office's settings file lies
// where the program looks for its central file. The first start takes it up
// and logs in on the server; the file stays as the office wrote it, and the
// program's own settings file, which every user of the installation reads,
// does not name this user's file.
TEST_F(Serverroute, KantoorbestandBijDeEersteStart)
{
    MaakKantoor();
    if (HasFatalFailure()) return;
    TWerkplek plek;
    const QByteArray kantoor = plek.ZetKantoorbestand(server.host, server.port, database, beheerder, groep);
    ASSERT_FALSE(kantoor.isEmpty());
    const QString programmaIni = QCoreApplication::applicationDirPath() + QStringLiteral("/ib2021.ini");
    const bool programmaIniBestond = QFileInfo::exists(programmaIni);

    const Uitkomst u = Adviseur(plek, jan, adviseurWachtwoord, QStringLiteral("lees"));
    EXPECT_EQ(u.code, 0) << Uitslag(u);
    EXPECT_TRUE(u.uit.contains(QLatin1String("INLOGGEN Inloggen SQL-server"))) << Uitslag(u);
    EXPECT_EQ(Inhoud(plek.Kantoorbestand()).toStdString(), kantoor.toStdString()) << Uitslag(u);
    EXPECT_FALSE(Inhoud(programmaIni).contains(plek.home.path().toUtf8())) << Inhoud(programmaIni).toStdString();
    if (!programmaIniBestond) QFile::remove(programmaIni);
}

// The installation's settings file beside the program (ib2021.ini), as an
// administrator sets it for every user of the installation. A name there of
// a central file in one user's home (an older version wrote it) is not taken
// for another user, nor copied into his own settings; the office's shared
// file in the README's own form, on a share, is taken: the user's first start
// logs in on the server and leaves the file as it is.
TEST_F(Serverroute, ProgrammabestandNoemtHetKantoorbestand)
{
    MaakKantoor();
    if (HasFatalFailure()) return;
    // The installation: this program, linked into a folder of its own.
    QTemporaryDir installatie(QCoreApplication::applicationDirPath() + QStringLiteral("/installatie-XXXXXX"));
    ASSERT_TRUE(installatie.isValid());
    const QString programma = installatie.filePath(QFileInfo(QCoreApplication::applicationFilePath()).fileName());
    ASSERT_TRUE(::link(QFile::encodeName(QCoreApplication::applicationFilePath()).constData(),
                       QFile::encodeName(programma).constData()) == 0 ||
                QFile::copy(QCoreApplication::applicationFilePath(), programma));
    const auto zetProgrammabestand = [&](const QString& centraal) {
        QFile f(installatie.filePath(QStringLiteral("ib2021.ini")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write((QStringLiteral("[Algemeen]\r\nTarvonikNetwerk.ini=") + centraal + QStringLiteral("\r\n")).toUtf8());
    };

    // (a) Piet's own central file, with a "Provider" line, named there.
    TWerkplek piet;
    const QString vanPiet = piet.Kantoorbestand();
    QDir().mkpath(QFileInfo(vanPiet).path());
    {
        QFile f(vanPiet);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("[Algemeen]\nProvider=PostgreSQL\nProviderType=SQLSERVER\nDataSource=%1:%2\nInitialCatalog=%3\n"
                               "dbAuthentication=4\nSslMode=disable\n")
                    .arg(server.host)
                    .arg(server.port)
                    .arg(database)
                    .toUtf8());
    }
    zetProgrammabestand(vanPiet);
    TWerkplek nieuw;
    const Uitkomst eigen = Adviseur(nieuw, jan, adviseurWachtwoord, QStringLiteral("lees"), {}, programma);
    EXPECT_EQ(eigen.code, 0) << Uitslag(eigen);
    EXPECT_FALSE(eigen.uit.contains(QLatin1String("INLOGGEN"))) << Uitslag(eigen);
    EXPECT_FALSE(Inhoud(nieuw.home.path() + QStringLiteral("/data/Tarvonik/Instellingen/TarvonikLokaal.ini"))
                     .contains(QFile::encodeName(vanPiet)))
        << Uitslag(eigen);

    // (b) The office's file on a share, as the README writes it.
    QTemporaryDir share;
    const QString kantoor = share.filePath(QStringLiteral("TarvonikNetwerk.ini"));
    const QByteArray tekst = QStringLiteral("[Algemeen]\nProviderType=SQLSERVER\nDataSource=%1:%2\nInitialCatalog=%3\nUserID=%4\n"
                                            "dbAuthentication=4\nDocumentgroep=%5\nSslMode=disable\n")
                                 .arg(server.host)
                                 .arg(server.port)
                                 .arg(database, beheerder, groep)
                                 .toUtf8();
    {
        QFile f(kantoor);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(tekst);
    }
    zetProgrammabestand(kantoor);
    TWerkplek eerste;
    const Uitkomst gedeeld = Adviseur(eerste, jan, adviseurWachtwoord, QStringLiteral("lees"), {}, programma);
    EXPECT_EQ(gedeeld.code, 0) << Uitslag(gedeeld);
    EXPECT_TRUE(gedeeld.uit.contains(QLatin1String("INLOGGEN Inloggen SQL-server"))) << Uitslag(gedeeld);
    EXPECT_FALSE(gedeeld.uit.contains(QLatin1String("Er is geen centraal instellingenbestand aangetroffen"))) << Uitslag(gedeeld);
    EXPECT_EQ(Inhoud(kantoor).toStdString(), tekst.toStdString());
}

// An adviser without qx_lijstop opens by its ID (/d on the command line) only
// a return of a client on his personal client list, as the open dialog shows
// him only those; otherwise he is told why.
TEST_F(Serverroute, OpenenOpIdBuitenDeKlantenlijst)
{
    MaakKantoor();
    if (HasFatalFailure()) return;
    ASSERT_EQ(Beheer(AdviseurToevoegen(piet, adviseurWachtwoord, groep).mid(0, 4)), QString());
    TWerkplek werkplekJan, werkplekPiet;
    werkplekJan.ZetServer(server.host, server.port, database);
    werkplekPiet.ZetServer(server.host, server.port, database);
    auto janRun = StartAdviseur(werkplekJan, jan, adviseurWachtwoord, QStringLiteral("maak"));
    QString janUit;
    ASSERT_TRUE(WachtOpRegel(*janRun, janUit, QStringLiteral("VASTHOUDEN"))) << janUit.toStdString() << Uitslag(WachtOpKind(*janRun));
    werkplekJan.Teken(QStringLiteral("sluit"));
    const Uitkomst janEinde = WachtOpKind(*janRun);
    EXPECT_EQ(janEinde.code, 0) << Uitslag(janEinde);
    const QString document = Regel(janUit, QStringLiteral("NIEUW ")).mid(6);
    ASSERT_FALSE(document.isEmpty() || document == QLatin1String("0")) << janUit.toStdString();

    const Uitkomst u = Adviseur(werkplekPiet, piet, adviseurWachtwoord, QStringLiteral("lees"), {QStringLiteral("/d") + document});
    EXPECT_EQ(u.code, 0) << Uitslag(u);
    EXPECT_EQ(Regel(u.uit, QStringLiteral("DOCUMENT")), QStringLiteral("DOCUMENT 0")) << Uitslag(u);
    EXPECT_TRUE(u.uit.contains(QLatin1String("U bent niet gemachtigd om dit bestand te openen: de klant staat niet in uw "
                                             "persoonlijke klantenlijst.")))
        << Uitslag(u);
}

// A wrong password, then "Afbreken" in the box that says so: the program ends
// with one last box that gives the reason once, in Dutch, without the name of
// a routine of the program.
TEST_F(Serverroute, AfbrekenNaEenFoutBijHetInloggen)
{
    MaakKantoor();
    if (HasFatalFailure()) return;
    TWerkplek plek;
    plek.ZetServer(server.host, server.port, database);
    const Uitkomst u = Adviseur(plek, jan, QStringLiteral("Verkeerd-Wachtwoord-1"), QStringLiteral("lees"));
    EXPECT_EQ(u.code, 1) << Uitslag(u);
    QStringList meldingen;
    for (const QString& regel : u.uit.split(u'\n'))
        if (regel.startsWith(QLatin1String("MELDING "))) meldingen << regel;
    ASSERT_FALSE(meldingen.isEmpty()) << Uitslag(u);
    const QString laatste = meldingen.last();
    EXPECT_TRUE(laatste.contains(QLatin1String("Het programma wordt afgesloten."))) << Uitslag(u);
    EXPECT_FALSE(laatste.contains(QLatin1String("VerwerkIniBestand"))) << Uitslag(u);
    EXPECT_LE(laatste.count(QLatin1String("password authentication failed")), 1) << Uitslag(u);
}

// Four runs of an adviser on his workstation: he makes a return and keeps it
// open, then closes the window normally; the next start warns of nothing.
// Then he opens that return again and the process is killed while it is
// open; the next start says so and asks what to do with the return.
// With `claims` (the claimed documents and clients, "<documents> <clients>")
// the claims of the first run, held while it is open, are all released by
// its normal end; those of the killed run stay until the user's next start,
// which releases its client and, on the user's answer, its return.
void AfsluitenEnVolgendeStart(TWerkplek& plek, const QString& login, const QString& wachtwoord,
                              const std::function<QString()>& claims = {})
{
    // A run that holds a return open ("claim" a new one, "houd" the one of
    // the parameters), then ends on the sign or is killed; `open` is asked
    // while it holds the return.
    const auto houd = [&](const QString& scenario, const QStringList& parameters, bool doden, QString& open) {
        QFile::remove(plek.home.path() + QStringLiteral("/sluit"));
        auto run = StartAdviseur(plek, login, wachtwoord, scenario, parameters);
        QString gelezen;
        const bool vast = WachtOpRegel(*run, gelezen, QStringLiteral("VASTHOUDEN"));
        if (claims) open = claims();
        if (doden)
            run->kill();
        else
            plek.Teken(QStringLiteral("sluit"));
        Uitkomst u = WachtOpKind(*run);
        u.uit.prepend(gelezen);
        EXPECT_TRUE(vast) << Uitslag(u);
        return u;
    };
    const auto waarschuwingen = [](const Uitkomst& u) {
        return QStringLiteral("%1 %2")
            .arg(u.uit.contains(QLatin1String(" werd niet correct afgesloten. Controleer of er gegevens verloren zijn gegaan.")) ? 1 : 0)
            .arg(u.uit.contains(QLatin1String("ORV is bij het vorige gebruik niet goed afgesloten.")) ? 1 : 0)
            .toStdString();
    };

    QString open;
    const Uitkomst gesloten = houd(QStringLiteral("claim"), {}, false, open);
    EXPECT_EQ(gesloten.code, 0) << Uitslag(gesloten);
    EXPECT_EQ(Regel(gesloten.uit, QStringLiteral("GESLOTEN")), QStringLiteral("GESLOTEN 1")) << Uitslag(gesloten);
    const QString document = Regel(gesloten.uit, QStringLiteral("NIEUW ")).mid(6);
    ASSERT_FALSE(document.isEmpty() || document == QLatin1String("0")) << Uitslag(gesloten);
    if (claims) {
        // The return with its next-year document, and the client, were held.
        EXPECT_EQ(Regel(gesloten.uit, QStringLiteral("KLANT GECLAIMD")), QStringLiteral("KLANT GECLAIMD 1")) << Uitslag(gesloten);
        EXPECT_EQ(open.toStdString(), "2 1") << Uitslag(gesloten);
        EXPECT_EQ(claims().toStdString(), "0 0") << Uitslag(gesloten);
    }
    const Uitkomst naSluiten = Adviseur(plek, login, wachtwoord, QStringLiteral("lees"));
    EXPECT_EQ(naSluiten.code, 0) << Uitslag(naSluiten);
    EXPECT_EQ(waarschuwingen(naSluiten), "0 0") << Uitslag(naSluiten);

    const Uitkomst gedood = houd(QStringLiteral("houd"), {QStringLiteral("/d") + document}, true, open);
    EXPECT_EQ(Regel(gedood.uit, QStringLiteral("DOCUMENT")), QStringLiteral("DOCUMENT ") + document) << Uitslag(gedood);
    EXPECT_EQ(Regel(gedood.uit, QStringLiteral("GESLOTEN")), QString()) << Uitslag(gedood);
    if (claims) {
        EXPECT_EQ(Regel(gedood.uit, QStringLiteral("KLANT GECLAIMD")), QStringLiteral("KLANT GECLAIMD 1")) << Uitslag(gedood);
        EXPECT_EQ(open.section(u' ', 1).toStdString(), "1") << Uitslag(gedood);
        EXPECT_EQ(claims().toStdString(), open.toStdString()) << Uitslag(gedood);
    }
    const Uitkomst naDoden = Adviseur(plek, login, wachtwoord, QStringLiteral("lees"));
    EXPECT_EQ(waarschuwingen(naDoden), "1 1") << Uitslag(naDoden);
    // Nothing the killed run held stays claimed, whatever the answer.
    if (claims) EXPECT_EQ(claims().toStdString(), "0 0") << Uitslag(naDoden);
}

// On the server, with the office's central file that the adviser may not
// change through the program.
TEST_F(Serverroute, AfsluitenEnVolgendeStart)
{
    MaakKantoor();
    if (HasFatalFailure()) return;
    TWerkplek plek;
    ASSERT_FALSE(plek.ZetKantoorbestand(server.host, server.port, database, beheerder, groep).isEmpty());
    AfsluitenEnVolgendeStart(plek, jan, adviseurWachtwoord, [this] {
        return Waarde(server.host, server.port, beheerder, beheerWachtwoord, database,
                      QStringLiteral("SELECT (SELECT count(*) FROM TavDocumenten WHERE LockGebruikerID IS NOT NULL) || ' ' || "
                                     "(SELECT count(*) FROM TavKlanten WHERE LockGebruikerID IS NOT NULL)"));
    });
}

// Jan has his return open; Piet takes it over with "Bestand vrijgeven en
// openen", saves and closes it. Jan's next save is refused with Piet's name:
// Piet's version stays in the database, Jan's figures stay in his window,
// which turns read-only.
TEST_F(Serverroute, OpslaanNaOvernameGeweigerd)
{
    TWerkplek werkplekJan, werkplekPiet;
    std::unique_ptr<QProcess> janRun;
    QString janUit, document;
    JanHoudtVastVoorPiet(werkplekJan, werkplekPiet, QStringLiteral("later"), janRun, janUit, document);
    if (HasFatalFailure()) return;

    const Uitkomst over = Adviseur(werkplekPiet, piet, adviseurWachtwoord, QStringLiteral("overnemen"));
    EXPECT_EQ(Regel(over.uit, QStringLiteral("KEUZE")), QStringLiteral("KEUZE Bestand vrijgeven en openen")) << Uitslag(over);
    EXPECT_EQ(Regel(over.uit, QStringLiteral("OPGESLAGEN OVER")), QStringLiteral("OPGESLAGEN OVER %1 GEWIJZIGD 0").arg(document))
        << Uitslag(over);

    werkplekJan.Teken(QStringLiteral("opslaan"));
    Uitkomst janEinde = WachtOpKind(*janRun);
    janEinde.uit.prepend(janUit);
    EXPECT_TRUE(janEinde.uit.contains(QStringLiteral("is na het openen opgeslagen door Adviseur ") + piet)) << Uitslag(janEinde);
    EXPECT_EQ(Regel(janEinde.uit, QStringLiteral("OPGESLAGEN LATER")), QStringLiteral("OPGESLAGEN LATER %1 GEWIJZIGD 1").arg(document))
        << Uitslag(janEinde);
    // His window can store it no more and shows so.
    EXPECT_EQ(Regel(janEinde.uit, QStringLiteral("ALLEENLEZEN")), QStringLiteral("ALLEENLEZEN 1 1")) << Uitslag(janEinde);
    EXPECT_TRUE(Regel(janEinde.uit, QStringLiteral("IN HET PROGRAMMA")).contains(QLatin1String("50.000"))) << Uitslag(janEinde);

    const Uitkomst lees = Adviseur(werkplekJan, jan, adviseurWachtwoord, QStringLiteral("lees"), {QStringLiteral("/d") + document});
    EXPECT_TRUE(Regel(lees.uit, QStringLiteral("SPAREN")).contains(QLatin1String("100.000"))) << Uitslag(lees);
}

// Jan has his return open; Piet's "Aangiften naar prullenbak verplaatsen"
// is refused with Jan's name and moves nothing. Once the return is released
// (as the administrator's "Vrijgeven" does), Piet moves it to the bin with
// its next-year document; Jan's next save is refused with what to do, the
// return and its document stay in the bin and his figures in his window,
// which stays his to work in.
TEST_F(Serverroute, PrullenbakNeemtGeenAangifteInGebruik)
{
    TWerkplek werkplekJan, werkplekPiet;
    std::unique_ptr<QProcess> janRun;
    QString janUit, document;
    JanHoudtVastVoorPiet(werkplekJan, werkplekPiet, QStringLiteral("later"), janRun, janUit, document);
    if (HasFatalFailure()) return;
    // The return with its next-year document (stored under its plain name):
    // documents in the bin, client links in the bin.
    const auto prullenbak = [&] {
        return Waarde(server.host, server.port, beheerder, beheerWachtwoord, database,
                      QStringLiteral("SELECT (SELECT count(*) FROM TavDocumenten WHERE Flag = 0) || ' ' || "
                                     "(SELECT count(*) FROM TavKlantenDocumenten WHERE Flag = 0) || ' ' || "
                                     "(SELECT string_agg(d.Bestandsnaam, ',') FROM TavSubDocumenten s JOIN TavDocumenten d "
                                     "ON d.ID = s.SubDocumentID WHERE s.HoofdDocumentID = %1)")
                          .arg(document));
    };
    EXPECT_EQ(prullenbak(), QStringLiteral("0 0 Jansen 2021.a22v"));

    const Uitkomst geweigerd = Adviseur(werkplekPiet, piet, adviseurWachtwoord, QStringLiteral("prullenbak"));
    EXPECT_EQ(Regel(geweigerd.uit, QStringLiteral("IN DE LIJST")), QStringLiteral("IN DE LIJST ") + jan)
        << Uitslag(geweigerd);
    EXPECT_TRUE(Regel(geweigerd.uit, QStringLiteral("RESULTATEN"))
                    .contains(QStringLiteral("FOUT - Document jansen 2021.a22a is in gebruik bij Adviseur ") + jan +
                              QStringLiteral(". Er is niets naar de prullenbak verplaatst.")))
        << Uitslag(geweigerd);
    EXPECT_EQ(prullenbak(), QStringLiteral("0 0 Jansen 2021.a22v"));

    ASSERT_EQ(Beheer({QStringLiteral("UPDATE TavDocumenten SET LockGebruikerID = NULL")}), QString());
    const Uitkomst verplaatst = Adviseur(werkplekPiet, piet, adviseurWachtwoord, QStringLiteral("prullenbak"));
    EXPECT_TRUE(Regel(verplaatst.uit, QStringLiteral("RESULTATEN")).endsWith(QStringLiteral("In prullenbak"))) << Uitslag(verplaatst);
    EXPECT_EQ(prullenbak(), QStringLiteral("2 2 Jansen 2021.a22v"));

    werkplekJan.Teken(QStringLiteral("opslaan"));
    Uitkomst janEinde = WachtOpKind(*janRun);
    janEinde.uit.prepend(janUit);
    EXPECT_TRUE(janEinde.uit.contains(QStringLiteral("is naar de prullenbak verplaatst nadat u haar opende en is niet opgeslagen")))
        << Uitslag(janEinde);
    EXPECT_EQ(Regel(janEinde.uit, QStringLiteral("OPGESLAGEN LATER")), QStringLiteral("OPGESLAGEN LATER %1 GEWIJZIGD 1").arg(document))
        << Uitslag(janEinde);
    EXPECT_EQ(Regel(janEinde.uit, QStringLiteral("ALLEENLEZEN")), QStringLiteral("ALLEENLEZEN 0 0")) << Uitslag(janEinde);
    EXPECT_TRUE(Regel(janEinde.uit, QStringLiteral("IN HET PROGRAMMA")).contains(QLatin1String("50.000"))) << Uitslag(janEinde);
    EXPECT_EQ(prullenbak(), QStringLiteral("2 2 Jansen 2021.a22v"));
}

// Jan has his return open; Piet finds it (Ctrl+O), opens it read-only beside
// him and tries to finish the task on "Algemeen": he is told that Jan works
// on it, and the workflow stays as Jan sees it.
TEST_F(Serverroute, StatusAlleenDoorWieDeAangifteBewerkt)
{
    TWerkplek werkplekJan, werkplekPiet;
    std::unique_ptr<QProcess> janRun;
    QString janUit, document;
    JanHoudtVastVoorPiet(werkplekJan, werkplekPiet, QStringLiteral("maak"), janRun, janUit, document);
    if (HasFatalFailure()) return;
    const auto workflow = [&] {
        return Waarde(server.host, server.port, beheerder, beheerWachtwoord, database,
                      QStringLiteral("SELECT (SELECT HuidigeTaakCode FROM TavAangifte WHERE DocumentID = %1) || ' ' || "
                                     "(SELECT count(*) FROM TavStatusRegel WHERE StatusCode = 3300)")
                          .arg(document));
    };
    EXPECT_EQ(workflow(), QStringLiteral("300 0"));

    const Uitkomst u = Adviseur(werkplekPiet, piet, adviseurWachtwoord, QStringLiteral("alleenlezen"));
    EXPECT_EQ(Regel(u.uit, QStringLiteral("KEUZE")), QStringLiteral("KEUZE Bestand als Alleen-lezen openen")) << Uitslag(u);
    EXPECT_EQ(Regel(u.uit, QStringLiteral("GEOPEND")), QStringLiteral("GEOPEND %1 ALLEENLEZEN 1").arg(document)) << Uitslag(u);
    EXPECT_EQ(u.uit.count(QStringLiteral("\nKEUZE ")), 1) << Uitslag(u);
    EXPECT_EQ(Regel(u.uit, QStringLiteral("AFRONDEN")), QStringLiteral("AFRONDEN 1")) << Uitslag(u);
    EXPECT_TRUE(u.uit.contains(QStringLiteral("Deze aangifte is alleen-lezen geopend, omdat Adviseur ") + jan +
                               QStringLiteral(" haar bewerkt.")))
        << Uitslag(u);
    EXPECT_EQ(Regel(u.uit, QStringLiteral("NIEUWE STATUS")), QString()) << Uitslag(u);
    EXPECT_EQ(workflow(), QStringLiteral("300 0"));

    werkplekJan.Teken(QStringLiteral("sluit"));
    Uitkomst janEinde = WachtOpKind(*janRun);
    EXPECT_EQ(janEinde.code, 0) << Uitslag(janEinde);
}

// The user details are asked at the first login only, also when that run
// ended without closing.
TEST_F(Serverroute, GebruikersgegevensAlleenBijDeEersteLogin)
{
    MaakKantoor();
    if (HasFatalFailure()) return;
    TWerkplek plek;
    plek.ZetServer(server.host, server.port, database);
    auto eerste = StartAdviseur(plek, jan, adviseurWachtwoord, QStringLiteral("houd"));
    QString gelezen;
    const bool vast = WachtOpRegel(*eerste, gelezen, QStringLiteral("VASTHOUDEN"));
    eerste->kill();
    WachtOpKind(*eerste);
    ASSERT_TRUE(vast) << gelezen.toStdString();
    EXPECT_TRUE(gelezen.contains(QLatin1String("GEBRUIKERSGEGEVENS"))) << gelezen.toStdString();
    const Uitkomst tweede = Adviseur(plek, jan, adviseurWachtwoord, QStringLiteral("lees"));
    EXPECT_EQ(tweede.code, 0) << Uitslag(tweede);
    EXPECT_FALSE(tweede.uit.contains(QLatin1String("GEBRUIKERSGEGEVENS"))) << Uitslag(tweede);
}

// On the embedded database of a workstation of its own.
TEST(ServerrouteIngebouwd, AfsluitenEnVolgendeStart)
{
    TWerkplek plek;
    AfsluitenEnVolgendeStart(plek, QString(), QString());
}

// The README's word on choosing the central file in the program: an adviser
// without the administrator's login is refused on the server; on the embedded
// database of a fresh workstation (no writable all-users file) "nieuw..." is
// greyed and, without a central file, "wijzigen..." is not shown.
TEST_F(Serverroute, CentraalBestandKiezenInHetProgramma)
{
    MaakKantoor();
    if (HasFatalFailure()) return;
    TWerkplek werkplekJan;
    werkplekJan.ZetServer(server.host, server.port, database);
    const Uitkomst adviseur = Adviseur(werkplekJan, jan, adviseurWachtwoord, QStringLiteral("instellingenbestanden"));
    EXPECT_EQ(adviseur.code, 0) << Uitslag(adviseur);
    EXPECT_TRUE(adviseur.uit.contains(QLatin1String("heeft u minimaal VTO-operator rechten nodig"))) << Uitslag(adviseur);
    EXPECT_EQ(Regel(adviseur.uit, QStringLiteral("INSTELLINGENBESTANDEN")), QString()) << Uitslag(adviseur);

    TWerkplek ingebouwd;
    const Uitkomst u = Adviseur(ingebouwd, QString(), QString(), QStringLiteral("instellingenbestanden"));
    EXPECT_EQ(u.code, 0) << Uitslag(u);
    EXPECT_EQ(Regel(u.uit, QStringLiteral("INSTELLINGENBESTANDEN")), QStringLiteral("INSTELLINGENBESTANDEN nieuw 10 wijzigen 00"))
        << Uitslag(u);
}

// ------------------------------------------------ a server of the test's own

TEST(ServerrouteStoring, ServerWegTijdensOpslaanEnWeerTerug)
{
    // Where the test server runs, its binaries are there for a server of its own.
    IB_REQUIRE_PG();
    EigenServer server;
    ASSERT_TRUE(server.Gereed()) << server.m_verslag.toStdString();
    const QString host = QStringLiteral("127.0.0.1");
    const QString database = QStringLiteral("kantoor");
    const QString groep = QStringLiteral("kantoor_") + QString::number(QCoreApplication::applicationPid());
    QTemporaryDir beheerHome;
    QString instellingen;
    SchrijfBeheer(beheerHome.path(), host, server.Poort(), database, EigenServer::Gebruiker(), EigenServer::Wachtwoord(),
                  instellingen);
    const Uitkomst maak = MaakDatabase(beheerHome.path(), instellingen);
    ASSERT_EQ(maak.code, 0) << Uitslag(maak);
    const QString jan = QStringLiteral("jan");
    const QString wachtwoord = QStringLiteral("Adviseur-Wachtwoord-1");
    ASSERT_EQ(VoerUitOp(host, server.Poort(), EigenServer::Gebruiker(), EigenServer::Wachtwoord(), database,
                        AdviseurToevoegen(jan, wachtwoord, groep)),
              QString());

    TWerkplek plek;
    plek.ZetServer(host, server.Poort(), database);
    auto run = StartAdviseur(plek, jan, wachtwoord, QStringLiteral("storing"));
    QString gelezen;
    ASSERT_TRUE(WachtOpRegel(*run, gelezen, QStringLiteral("KLAAR"))) << gelezen.toStdString() << Uitslag(WachtOpKind(*run));
    ASSERT_TRUE(server.Stop()) << server.m_verslag.toStdString();
    plek.Teken(QStringLiteral("gestopt"));
    const bool wacht = WachtOpRegel(*run, gelezen, QStringLiteral("WACHT"));
    EXPECT_TRUE(server.Start()) << server.m_verslag.toStdString();
    plek.Teken(QStringLiteral("terug"));
    Uitkomst u = WachtOpKind(*run);
    u.uit.prepend(gelezen);
    ASSERT_TRUE(wacht) << Uitslag(u);
    const QString document = Regel(u.uit, QStringLiteral("NIEUW ")).mid(6);
    ASSERT_FALSE(document.isEmpty() || document == QLatin1String("0")) << Uitslag(u);
    // The failed save: a Dutch message that names the cause; the return and
    // its wage stay in the program, still to be saved.
    EXPECT_TRUE(u.uit.contains(QLatin1String("De databaseserver is niet bereikbaar"))) << Uitslag(u);
    // One box for the failed save, which names the return.
    const QString bijOpslaan = u.uit.section(QStringLiteral("KLAAR\n"), 1).section(QStringLiteral("OPGESLAGEN GESTOPT"), 0, 0);
    EXPECT_EQ(bijOpslaan.count(QStringLiteral("MELDING ")), 1) << Uitslag(u);
    EXPECT_TRUE(bijOpslaan.contains(QLatin1String("Fout bij het opslaan van Jansen 2021"))) << Uitslag(u);
    EXPECT_EQ(Regel(u.uit, QStringLiteral("OPGESLAGEN GESTOPT")), QStringLiteral("OPGESLAGEN GESTOPT %1 GEWIJZIGD 1").arg(document))
        << Uitslag(u);
    EXPECT_TRUE(Regel(u.uit, QStringLiteral("IN HET PROGRAMMA")).contains(QLatin1String("40.000"))) << Uitslag(u);
    // Once the server is back, the same save goes through.
    EXPECT_EQ(Regel(u.uit, QStringLiteral("OPGESLAGEN TERUG")), QStringLiteral("OPGESLAGEN TERUG %1 GEWIJZIGD 0").arg(document))
        << Uitslag(u);
    EXPECT_EQ(u.code, 0) << Uitslag(u);
    // No message shows the server's English text alone.
    for (const QString& regel : u.uit.split(u'\n'))
        if (regel.startsWith(QLatin1String("MELDING")) && regel.contains(QLatin1String("SSL SYSCALL")))
            EXPECT_TRUE(regel.contains(QLatin1String("De databaseserver"))) << regel.toStdString();
}

// The README's SSL steps on a server of the test's own: with the office's
// root certificate named by SslRootCert, a workstation that checks the
// server fully (the default sslmode) connects; with another root, or without
// any, it gets the Dutch message that the certificate could not be checked.
TEST(ServerrouteSsl, CertificaatVanHetKantoor)
{
    IB_REQUIRE_PG();
    EigenServer server;
    ASSERT_TRUE(server.Gereed()) << server.m_verslag.toStdString();
    QString root, andereRoot;
    ASSERT_TRUE(server.ZetSslAan(root, andereRoot)) << server.m_verslag.toStdString();
    const struct {
        QString ssl;
        int code;
    } gevallen[] = {
        {QStringLiteral("SslRootCert=") + root + u'\n', 0},
        {QStringLiteral("SslRootCert=") + andereRoot + u'\n', 1},
        {QString(), 1},  // no ~/.postgresql/root.crt either
    };
    for (const auto& g : gevallen) {
        QTemporaryDir beheerHome;
        QString instellingen;
        SchrijfBeheer(beheerHome.path(), QStringLiteral("localhost"), server.Poort(), QStringLiteral("kantoor"),
                      EigenServer::Gebruiker(), EigenServer::Wachtwoord(), instellingen, g.ssl);
        const Uitkomst u = MaakDatabase(beheerHome.path(), instellingen);
        EXPECT_EQ(u.code, g.code) << g.ssl.toStdString() << Uitslag(u);
        if (g.code != 0)
            EXPECT_TRUE(u.fout.contains(QLatin1String("Het SSL-certificaat van de databaseserver kon niet worden gecontroleerd")))
                << g.ssl.toStdString() << Uitslag(u);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc >= 3 && std::strcmp(argv[1], "--programma") == 0) return DraaiAdviseur(argc, argv);
    return deur::DraaiTestsOfProgramma(argc, argv, Bestuurder);
}

