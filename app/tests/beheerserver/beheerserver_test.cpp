// The office's administrator and an adviser on the PostgreSQL server, each
// with his own login and workstation, set up as the README says. The real
// program runs in a process of its own per run, offscreen, driven by keys and
// menus:
// - "Dubbele sofinummers verwijderen" by the administrator while the adviser
//   has a return open: both clients' returns stay usable under the kept
//   client;
// - the adviser empties the recycle bin, also on a database whose table
//   rights an older build made, once the administrator has started the
//   program.

#include "app/programma.h"
#include "app/tests/deur/deurhulp.h"
#include "app/tests/deur/kantoorserver.h"
#include "app/tests/deur/routehulp.h"
#include "app/tests/deur/serverhulp.h"
#include "controls/tavdblijstform.h"
#include "foundation/errormessage.h"
#include "returndoc/persoonrecords.h"
#include "returndoc/persoonveldnamen.h"
#include "shell/helpdeskform.h"
#include "shell/kiesbestandsbeheerdialog.h"
#include "shell/opendocumentdialog.h"
#include "shell/orvhoofdform.h"
#include "shell/tavhoofdframeform.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>

#include <cstring>

namespace {

using namespace deur;

// ------------------------------------------------------------ the child

// The same person as kAangever, entered twice more under other spellings,
// addresses and (until the test gives them Jansen's) BSNs.
const TPersoonInvoer kDubbel{QStringLiteral("J."),       QStringLiteral("Janssen"),    QStringLiteral("111222333"),
                             QStringLiteral("01061980"), QStringLiteral("Kerkstraat"), QStringLiteral("5"),
                             QStringLiteral("3511AA"),   QStringLiteral("Utrecht")};
const TPersoonInvoer kDubbel2{QStringLiteral("J."),       QStringLiteral("Jansens"),  QStringLiteral("222333443"),
                              QStringLiteral("01061980"), QStringLiteral("Laan"),     QStringLiteral("9"),
                              QStringLiteral("3512BB"),   QStringLiteral("Utrecht")};

// The document named in the file "document" of the home; 0 without one.
int DocumentUitHome()
{
    QFile bestand(QDir::homePath() + QStringLiteral("/document"));
    return bestand.open(QIODevice::ReadOnly) ? bestand.readAll().trimmed().toInt() : 0;
}

// The client of the declarant as the person screen shows him: surname and BSN.
void MeldKlant(QTextStream& uit)
{
    Meld(uit, QStringLiteral("KLANT ") + PersoonVeld(0, pveld::P_Achternaam) + u' ' + PersoonVeld(0, pveld::P_Sofi));
}

// The document opened as Bestand → Openen opens it, at the request of
// another program ("/s <id>", as the README tells).
void OpenDocument(int document)
{
    CheckAutoOpenBestand({QStringLiteral("/s"), QString::number(document)});
    Verwerk(20);
}

THoofdvensterBestuurder Bestuurder(const QString& scenario, QTextStream& uit)
{
    return [scenario, &uit](TOrvHoofdForm& hoofd) {
        BeginRoute(hoofd);
        TDialoogBeantwoorder beantwoorder(uit, QStringLiteral("Jansen 2021"));
        Meld(uit, QStringLiteral("BEGIN"));
        if (scenario == QLatin1String("aangiften")) {
            // A return of Jansen, then one of Janssen and one of Jansens, each saved.
            const TPersoonInvoer* persoon = &kAangever;
            QString naam;
            beantwoorder.eigen = [&](QWidget* w) { return WerkNieuweKlant(w, uit, persoon, naam); };
            const TPersoonInvoer* personen[] = {&kAangever, &kDubbel, &kDubbel2};
            for (int i = 0; i < 3; ++i) {
                persoon = personen[i];
                naam = persoon->achternaam + QStringLiteral(" 2021");
                Meld(uit, QStringLiteral("NIEUW%1 %2").arg(i + 1).arg(NieuweAangifte(hoofd)));
                Opslaan(hoofd, uit, naam);
            }
            return;
        }
        if (scenario == QLatin1String("ontdubbel")) {
            // Instellingen → "Dubbele sofinummers verwijderen".
            beantwoorder.eigen = [&uit](QWidget* w) { return WerkResultaten(w, uit); };
            QAction* actie = hoofd.Actie(QStringLiteral("axOntdubbelen"));
            if (!actie || !actie->isVisible()) return Meld(uit, QStringLiteral("GEEN ONTDUBBELEN"));
            actie->trigger();
            Verwerk(20);
            return;
        }
        if (scenario == QLatin1String("prullenbak")) {
            // Bestandsbeheer... → "Prullenbak aangiften en jaarstukken": every
            // document in it, "Permanent verwijderen", Yes; then "Sluiten".
            beantwoorder.antwoord = mr::Yes;
            beantwoorder.eigen = [&uit](QWidget* w) {
                if (WerkEenmaal<TdlgKiesBestandsbeheer>(w, [](TdlgKiesBestandsbeheer& d) -> QWidget* { return d.Knop(106); }))
                    return true;
                auto* lijst = qobject_cast<TdlgOpenDocument*>(w);
                if (!lijst) return false;
                if (Eenmaal(w)) {
                    Meld(uit, QStringLiteral("PRULLENBAK %1").arg(lijst->Lijst->RijAantal()));
                    lijst->Lijst->selectAll();
                    QTimer::singleShot(0, lijst, [lijst] {
                        Klik(lijst->bbPermanent);
                        Klik(lijst->bbSluiten);
                    });
                }
                return true;
            };
            QAction* beheer = hoofd.TavHoofdFrame1->Actie(QStringLiteral("axBestandsbeheerGroot"));
            if (!beheer) return Meld(uit, QStringLiteral("GEEN BESTANDSBEHEER"));
            beheer->trigger();
            Verwerk(20);
            return;
        }
        const int document = DocumentUitHome();
        if (scenario == QLatin1String("houd")) {
            // The return of the home's file, held open until the sign; then saved.
            OpenDocument(document);
            Meld(uit, QStringLiteral("VASTHOUDEN %1").arg(hoofd.DocumentID));
            if (!WachtOpTeken(QStringLiteral("opslaan"))) return Meld(uit, QStringLiteral("GEEN TEKEN"));
            Opslaan(hoofd, uit, QStringLiteral("NA"));
            return;
        }
        if (scenario == QLatin1String("open")) {
            // The return of the home's file opened and saved. Asked which
            // document is the person's return, the user takes this one and
            // keeps the other out of the recycle bin.
            beantwoorder.eigen = [&uit](QWidget* w) {
                auto* box = qobject_cast<QMessageBox*>(w);
                if (!box || !box->text().contains(QLatin1String("gaan gebruiken?"))) return false;
                Meld(uit, QStringLiteral("MELDING ") + box->windowTitle() + QStringLiteral(": ") + box->text().simplified());
                for (QAbstractButton* knop : box->buttons())
                    if (knop->property("resultaat").toInt() == mr::Yes) knop->click();
                return true;
            };
            OpenDocument(document);
            Meld(uit, QStringLiteral("GEOPEND %1").arg(hoofd.DocumentID));
            MeldKlant(uit);
            Opslaan(hoofd, uit, QStringLiteral("OPEN"));
            AangifteGewijzigd() = false;
        }
        // "start": the program started and closed.
    };
}

int DraaiAdviseur(int argc, char** argv)
{
    return DraaiProgramma(argc, argv, [](const QString& scenario, QTextStream& uit) -> THoofdvensterBestuurder {
        return AlsAdviseur(uit, Bestuurder(scenario, uit));
    });
}

// ------------------------------------------------------------ the parent

class Beheerserver : public TKantoorServerTest {
protected:
    QString Waarde(const QString& sql) { return deur::Waarde(server.host, server.port, beheerder, beheerWachtwoord, database, sql); }
    // A run of Jan on his workstation for the document `document`.
    Uitkomst Jan(const QString& scenario, const QString& document = {})
    {
        if (!document.isEmpty()) Schrijf(werkplekJan, QStringLiteral("document"), document);
        return Adviseur(werkplekJan, jan, adviseurWachtwoord, scenario);
    }
    Uitkomst Beheerder(const QString& scenario)
    {
        return Adviseur(werkplekBeheer, beheerder, beheerWachtwoord, scenario);
    }
    static void Schrijf(TWerkplek& plek, const QString& naam, const QString& tekst)
    {
        QFile bestand(plek.home.path() + u'/' + naam);
        ASSERT_TRUE(bestand.open(QIODevice::WriteOnly));
        bestand.write(tekst.toUtf8());
    }
    void Werkplekken()
    {
        for (TWerkplek* plek : {&werkplekJan, &werkplekBeheer}) plek->ZetServer(server.host, server.port, database);
    }
    // The lines of a run that show a message box, from the scenario's begin.
    static QStringList Meldingen(const Uitkomst& u)
    {
        return u.uit.section(QStringLiteral("\nBEGIN\n"), 1).split(u'\n').filter(QRegularExpression(QStringLiteral("^MELDING ")));
    }
    TWerkplek werkplekJan, werkplekBeheer;
};

// Jansen has a return; the same person, entered twice more as Janssen and
// Jansens, has one under each name. Jan has Janssen's return open when the
// administrator gives up Jan's claims on it and its next-year document (as
// "Vrijgeven aangiften en jaarstukken" does) and merges the three clients
// ("Dubbele sofinummers verwijderen"). Jan's next save tells him once and
// stores the return under Jansen; reopened, it says nothing of the merge.
// Jansen's own return opens as before, asked nothing. Jansens's return opens
// as Jansen's, with one message about the merge; each time the user chooses
// which of Jansen's documents is his return, it is saved under Jansen, and it
// opens afterwards without a word.
TEST_F(Beheerserver, SamenvoegenTerwijlEenAdviseurWerkt)
{
    MaakKantoor();
    if (HasFatalFailure()) return;
    Werkplekken();
    const Uitkomst maak = Jan(QStringLiteral("aangiften"));
    QStringList documenten, klanten;
    for (int i = 1; i <= 3; ++i) {
        documenten << Regel(maak.uit, QStringLiteral("NIEUW%1 ").arg(i)).mid(7);
        ASSERT_NE(documenten.last().toInt(), 0) << Uitslag(maak);
        klanten << Waarde(QStringLiteral("SELECT KlantID FROM TavKlantenDocumenten WHERE DocumentID = ") + documenten.last());
    }
    const QString eigen = documenten[0], janssen = documenten[1], jansens = documenten[2];
    // The database of an office where one person became three clients.
    ASSERT_EQ(Beheer({QStringLiteral("UPDATE TavPersonen SET SoFiNummer = '123456782' WHERE KlantID IN (%1, %2)")
                          .arg(klanten[1], klanten[2])}),
              QString());

    Schrijf(werkplekJan, QStringLiteral("document"), janssen);
    auto houd = StartAdviseur(werkplekJan, jan, adviseurWachtwoord, QStringLiteral("houd"));
    QString gelezen;
    ASSERT_TRUE(WachtOpRegel(*houd, gelezen, QStringLiteral("VASTHOUDEN"))) << gelezen.toStdString() << Uitslag(WachtOpKind(*houd));
    // The claims of the return and of its next-year document, given up.
    ASSERT_EQ(Beheer({QStringLiteral("UPDATE TavDocumenten SET LockGebruikerID = NULL WHERE ID = %1 OR ID IN (SELECT "
                                     "SubDocumentID FROM TavSubDocumenten WHERE HoofdDocumentID = %1)")
                          .arg(janssen)}),
              QString());
    const Uitkomst ontdubbel = Beheerder(QStringLiteral("ontdubbel"));
    const QString resultaten = Regel(ontdubbel.uit, QStringLiteral("RESULTATEN Resultaten ontdubbelen personen"));
    EXPECT_TRUE(resultaten.contains(QStringLiteral("Ontdubbeld: J. Janssen (%1)").arg(klanten[1]))) << Uitslag(ontdubbel);
    EXPECT_TRUE(resultaten.contains(QStringLiteral("Ontdubbeld: J. Jansens (%1)").arg(klanten[2]))) << Uitslag(ontdubbel);
    werkplekJan.Teken(QStringLiteral("opslaan"));
    Uitkomst na = WachtOpKind(*houd);
    na.uit.prepend(gelezen);
    EXPECT_EQ(Meldingen(na), QStringList{QStringLiteral("MELDING Informatie: De klant J. Janssen van deze aangifte is "
                                                        "samengevoegd met J. Jansen (\"Dubbele sofinummers verwijderen\"). "
                                                        "De aangifte hoort nu bij J. Jansen en wordt onder die klant opgeslagen.")})
        << Uitslag(na);
    EXPECT_EQ(Regel(na.uit, QStringLiteral("OPGESLAGEN NA")), QStringLiteral("OPGESLAGEN NA %1 GEWIJZIGD 0").arg(janssen))
        << Uitslag(na);

    // Jansen's own return: nothing asked.
    const Uitkomst weer = Jan(QStringLiteral("open"), eigen);
    EXPECT_EQ(Regel(weer.uit, QStringLiteral("KLANT ")), QStringLiteral("KLANT Jansen 123456782")) << Uitslag(weer);
    EXPECT_TRUE(Meldingen(weer).isEmpty()) << Uitslag(weer);

    // Janssen's return, opened again by Jan: no word of the merge any more,
    // only the choice between Jansen's documents.
    const Uitkomst heropend = Jan(QStringLiteral("open"), janssen);
    const QStringList keuze = Meldingen(heropend);
    ASSERT_EQ(keuze.size(), 2) << Uitslag(heropend);
    EXPECT_TRUE(keuze[0].contains(QLatin1String("ook opgeslagen in een ander document"))) << Uitslag(heropend);
    EXPECT_EQ(Regel(heropend.uit, QStringLiteral("KLANT ")), QStringLiteral("KLANT Jansen 123456782")) << Uitslag(heropend);

    // Jansens's return: told once, the choice, saved under Jansen.
    const Uitkomst samengevoegd = Jan(QStringLiteral("open"), jansens);
    const QStringList meldingen = Meldingen(samengevoegd);
    ASSERT_EQ(meldingen.size(), 3) << Uitslag(samengevoegd);
    EXPECT_TRUE(meldingen[0].contains(QLatin1String("De klant J. Jansens van deze aangifte is samengevoegd met J. Jansen")))
        << Uitslag(samengevoegd);
    EXPECT_TRUE(meldingen[1].contains(QLatin1String("ook opgeslagen in een ander document"))) << Uitslag(samengevoegd);
    EXPECT_TRUE(meldingen[2].contains(QLatin1String("naar de prullenbak verplaatsen?"))) << Uitslag(samengevoegd);
    EXPECT_EQ(Regel(samengevoegd.uit, QStringLiteral("KLANT ")), QStringLiteral("KLANT Jansen 123456782")) << Uitslag(samengevoegd);
    EXPECT_EQ(Regel(samengevoegd.uit, QStringLiteral("OPGESLAGEN OPEN")), QStringLiteral("OPGESLAGEN OPEN %1 GEWIJZIGD 0").arg(jansens))
        << Uitslag(samengevoegd);

    const Uitkomst daarna = Jan(QStringLiteral("open"), jansens);
    EXPECT_EQ(Regel(daarna.uit, QStringLiteral("KLANT ")), QStringLiteral("KLANT Jansen 123456782")) << Uitslag(daarna);
    EXPECT_TRUE(Meldingen(daarna).isEmpty()) << Uitslag(daarna);

    // Every document is Jansen's; his return row names the one chosen last,
    // and no row of the merged clients names a document.
    for (const QString& document : documenten)
        EXPECT_EQ(Waarde(QStringLiteral("SELECT string_agg(KlantID || Kenmerk, ',') FROM TavKlantenDocumenten WHERE DocumentID = ") +
                         document),
                  klanten[0] + u'A')
            << document.toStdString();
    EXPECT_EQ(Waarde(QStringLiteral("SELECT DocumentID FROM TavAangifte WHERE Jaar = 2021 AND KlantID = ") + klanten[0]), jansens);
    EXPECT_EQ(Waarde(QStringLiteral("SELECT COUNT(*) FROM TavAangifte WHERE DocumentID IS NOT NULL AND KlantID IN (%1, %2)")
                         .arg(klanten[1], klanten[2])),
              QStringLiteral("0"));
}

// Jan, an adviser made as the README says, empties the recycle bin of a new
// database. On a database whose table rights an older build made, he is
// refused in Dutch; once the administrator has started the program, he can.
TEST_F(Beheerserver, AdviseurLeegtDePrullenbak)
{
    MaakKantoor();
    if (HasFatalFailure()) return;
    Werkplekken();
    const Uitkomst maak = Jan(QStringLiteral("aangiften"));
    const QString eerste = Regel(maak.uit, QStringLiteral("NIEUW1 ")).mid(7);
    const QString tweede = Regel(maak.uit, QStringLiteral("NIEUW2 ")).mid(7);
    ASSERT_FALSE(eerste.toInt() == 0 || tweede.toInt() == 0) << Uitslag(maak);
    const auto naarPrullenbak = [this](const QString& document) {
        return Beheer({QStringLiteral("UPDATE TavDocumenten SET Flag = 0 WHERE ID = ") + document,
                       QStringLiteral("UPDATE TavKlantenDocumenten SET Flag = 0 WHERE DocumentID = ") + document});
    };
    const QString soort = QStringLiteral("SELECT SoortDocument FROM TavDocumenten WHERE ID = ");

    ASSERT_EQ(naarPrullenbak(eerste), QString());
    const Uitkomst leeg = Jan(QStringLiteral("prullenbak"));
    EXPECT_EQ(Regel(leeg.uit, QStringLiteral("PRULLENBAK")), QStringLiteral("PRULLENBAK 1")) << Uitslag(leeg);
    EXPECT_TRUE(leeg.uit.contains(QLatin1String("De volgende documenten zijn permanent verwijderd"))) << Uitslag(leeg);
    EXPECT_EQ(Waarde(soort + eerste), QStringLiteral("DELETED"));

    // The rights as an older build gave them.
    ASSERT_EQ(Beheer({QStringLiteral("REVOKE DELETE ON TavConversie FROM qx_user")}), QString());
    ASSERT_EQ(naarPrullenbak(tweede), QString());
    const Uitkomst geweigerd = Jan(QStringLiteral("prullenbak"));
    EXPECT_TRUE(geweigerd.uit.contains(QLatin1String("Uw login heeft in de database geen recht op deze handeling (tabel "
                                                     "tavconversie)")))
        << Uitslag(geweigerd);
    EXPECT_FALSE(geweigerd.uit.contains(QLatin1String("permission denied"))) << Uitslag(geweigerd);
    EXPECT_NE(Waarde(soort + tweede), QStringLiteral("DELETED"));

    const Uitkomst beheer = Beheerder(QStringLiteral("start"));
    EXPECT_EQ(beheer.code, 0) << Uitslag(beheer);
    const Uitkomst daarna = Jan(QStringLiteral("prullenbak"));
    EXPECT_TRUE(daarna.uit.contains(QLatin1String("De volgende documenten zijn permanent verwijderd"))) << Uitslag(daarna);
    EXPECT_EQ(Waarde(soort + tweede), QStringLiteral("DELETED"));
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc >= 3 && std::strcmp(argv[1], "--programma") == 0) return DraaiAdviseur(argc, argv);
    return deur::DraaiTestsOfProgramma(argc, argv, Bestuurder);
}
