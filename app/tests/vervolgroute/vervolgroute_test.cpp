// What follows a return around its use, each walked in the real program as
// main() starts it, offscreen, on a throw-away home: opening a return that a
// colleague's changes reached meanwhile, converting last year's return file
// whatever the case of its extension, the send reports of a return made
// twice and refused, the send placed in the database's communication module,
// and the sent mark cleared on a locked return. Every
// road runs on the embedded database and on the PostgreSQL test server (an
// office made as the README tells the administrator, the adviser logging in
// through the login dialog); two advisers converting the same files or the
// same returns of last year's database at once, and typing the same new
// client at once, run on the server only. Every run of the program is a
// process of its own (this test program starts itself with "--programma").

#include "app/programma.h"
#include "app/tests/deur/deurhulp.h"
#include "app/tests/deur/routehulp.h"
#include "app/tests/deur/serverhulp.h"
#include "calc/invoernummers.h"
#include "calc/rekenvariabelen.h"
#include "calc/steps/variantantwoorden.h"
#include "controls/kolomgridform.h"
#include "controls/resultatenwindow.h"
#include "controls/tavdblijstform.h"
#include "database/datamodule.h"
#include "database/documentclaims.h"
#include "database/documenten.h"
#include "database/documentgroepen.h"
#include "database/documentkoppelingen.h"
#include "database/klanten.h"
#include "database/tavdataset.h"
#include "database/uitschatvelden.h"
#include "filing/verzendinstellingendialog.h"
#include "filing/rvxmappen.h"
#include "foundation/errormessage.h"
#include "foundation/kantooridentiteit.h"
#include "foundation/tavinifile.h"
#include "returndoc/orvvjstream.h"
#include "returndoc/persoonrecords.h"
#include "returndoc/persoonveldnamen.h"
#include "returndoc/verzendgegevens.h"
#include "screens/afmeldenuitsteldialog.h"
#include "shell/aangifteopslag.h"
#include "shell/bestandsbeheerdbdialog.h"
#include "shell/conversieform.h"
#include "shell/fileform.h"
#include "shell/kiesbestandsbeheerdialog.h"
#include "shell/maakverzendingdialog.h"
#include "shell/nawgegevensdialog.h"
#include "shell/nieuwdbdialog.h"
#include "shell/orvhoofdform.h"
#include "shell/tavhoofdframeform.h"
#include "shell/tavsubform.h"
#include "shell/terugkoppelingklantdialog.h"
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
#include <QPushButton>
#include <QRadioButton>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstring>
#include <iostream>
#include <memory>

namespace {

using namespace deur;

// ------------------------------------------------------------ the child

// The values of the column W of a query, joined by ",".
QString Waarden(const QString& sql)
{
    QStringList waarden;
    for (TTavDataSet q(cursorsoort::Vooruit, sql); !q.Eof(); q.Next()) waarden << q.Waarde(QStringLiteral("W")).toString();
    return waarden.join(u',');
}

// A colleague's change, straight in the database.
void Wijzig(const QString& sql)
{
    if (TTavDataModule* dm = GetDataModule()) dm->ExecSQL(sql, false);
}

// The status codes of the client's 2021 return, oldest first.
QString Statussen(qint32 klant)
{
    return Waarden(QStringLiteral("SELECT S.StatusCode AS W FROM TavStatusRegel S, TavAangifte A WHERE S.AangifteID = A.ID AND "
                                  "A.KlantID = %1 ORDER BY S.ID")
                       .arg(klant));
}

// A single declarant: the situation is complete, as the person screen's
// answer "ongehuwd" makes it.
void Alleenstaand(TOrvHoofdForm& hoofd)
{
    ZetAlgemeenAntwoord(variantantw::kErggehuwd, QStringLiteral("4"));
    hoofd.Calchoofdform();
}

void Opslaan()
{
    Druk(Qt::Key_S, Qt::ControlModifier);
    Verwerk(20);
}

// Jansen's return opened again through the quick search (Ctrl+O).
void Heropen(TDialoogBeantwoorder& beantwoorder, QTextStream& uit)
{
    const auto eigen = beantwoorder.eigen;
    beantwoorder.eigen = [&uit](QWidget* w) { return WerkSnelZoeken(w, uit, QStringLiteral("Jansen")); };
    Druk(Qt::Key_O, Qt::ControlModifier);
    Verwerk(20);
    beantwoorder.eigen = eigen;
}

// A return made, saved, then opened again after a colleague renamed the
// client, worked on, put into the checking task and pointed to another
// document; at last the program is activated after another rename.
void OpenRoute(TOrvHoofdForm& hoofd, TDialoogBeantwoorder& beantwoorder, QTextStream& uit)
{
    const int eerste = NieuweAangifte(hoofd);
    const qint32 klant = Invoer(0, b_PersoonID);
    Alleenstaand(hoofd);
    Opslaan();
    Meld(uit, QStringLiteral("DOCUMENT %1").arg(eerste));
    beantwoorder.eigen = [&uit](QWidget* w) { return WerkNieuweKlant(w, uit, &kPartner, QStringLiteral("Visser 2021")); };
    const int tweede = NieuweAangifte(hoofd);
    Meld(uit, QStringLiteral("TWEEDE %1").arg(tweede));
    Wijzig(QStringLiteral("UPDATE TavPersonen SET Achternaam = 'Smit' WHERE KlantID = %1").arg(klant));

    beantwoorder.eigen = [&uit](QWidget* w) { return WerkSnelZoeken(w, uit, QStringLiteral("Smit")); };
    Druk(Qt::Key_O, Qt::ControlModifier);
    Verwerk(20);
    Meld(uit, QStringLiteral("GEOPEND %1 NAAM %2 STATUS %3")
                  .arg(hoofd.DocumentID)
                  .arg(PersoonVeld(0, pveld::P_Achternaam), Statussen(klant)));

    // Work starts: a wage typed; the next page shows the return's state.
    Druk(Qt::Key_F3, Qt::ControlModifier);
    if (!BladerNaar(hoofd, QStringLiteral("0110.00"), true)) return Meld(uit, QStringLiteral("GEEN LOON"));
    KiesPersoon(hoofd, 0);
    TypRijen(hoofd, {{QStringLiteral("Bouwbedrijf BV"), QString(), QString(), QStringLiteral("40000")}}, uit);
    Druk(Qt::Key_PageDown);
    Verwerk(20);
    Meld(uit, QStringLiteral("INVOER STATUS %1").arg(Statussen(klant)));
    Opslaan();

    // The return in the checking task, its row pointing to the other return.
    Wijzig(QStringLiteral("UPDATE TavAangifte SET HuidigeTaakCode = 400, DocumentID = %1 WHERE KlantID = %2").arg(tweede).arg(klant));
    beantwoorder.eigen = [&uit](QWidget* w) { return WerkSnelZoeken(w, uit, QStringLiteral("Smit")); };
    beantwoorder.antwoord = mr::Yes;
    Druk(Qt::Key_O, Qt::ControlModifier);
    Verwerk(20);
    beantwoorder.antwoord = 0;
    Meld(uit, QStringLiteral("CONTROLE %1 STATUS %2 AANGIFTEDOCUMENT %3")
                  .arg(hoofd.DocumentID)
                  .arg(Statussen(klant), Waarden(QStringLiteral("SELECT DocumentID AS W FROM TavAangifte WHERE KlantID = %1").arg(klant))));

    Wijzig(QStringLiteral("UPDATE TavPersonen SET Achternaam = 'Bakker' WHERE KlantID = %1").arg(klant));
    if (TTavSubForm* scherm = hoofd.ActieveSubForm()) scherm->DoApplicationActivate();
    Meld(uit, QStringLiteral("GEACTIVEERD NAAM ") + PersoonVeld(0, pveld::P_Achternaam));
    AangifteGewijzigd() = false;
}

// Last year's return file "<naam>.<extensie>" of a single declarant with the
// personal number `bsn`, and its next-year file holding a note, in the home.
void SchrijfVorigJaar(TOrvHoofdForm& hoofd, const QString& naam, const QString& bsn, const QString& extensie, QTextStream& uit)
{
    hoofd.ResetAlles();
    ZetPersoonVeld(0, pveld::P_Achternaam, naam);
    ZetPersoonVeld(0, pveld::P_Sofi, bsn);
    ZetPersoonVeld(0, pveld::P_Dat_Geb, QStringLiteral("01061980"));
    hoofd.Calchoofdform();
    const QString stam = QDir::homePath() + u'/' + naam + u'.';
    SchrijfAangifteBestand(stam + extensie);
    // A note on a screen of last year's program, kept as it stands.
    hoofd.Notities = {QStringLiteral("Vorig jaar"), QStringLiteral("Overzicht"), QStringLiteral("Bel de klant in mei"),
                      QStringLiteral("\f")};
    {
        TOrvVjStream vj;
        QString fout;
        if (!vj.Opslaan() || !vj.BewaarInBestand(stam + extensie.left(3) + u'v', fout)) Meld(uit, QStringLiteral("GEEN VOLGJAARBESTAND"));
    }
    hoofd.Notities.clear();
    AangifteGewijzigd() = false;
}

// "Converteren" with the dialog's choices as they come: last year's files of
// the home (or, `uitDatabase`, last year's returns in the database), all
// selected, converted; the results as the window lists them.
void ConverteerAlles(TOrvHoofdForm& hoofd, TDialoogBeantwoorder& beantwoorder, QTextStream& uit, bool uitDatabase = false)
{
    auto klaar = std::make_shared<bool>(false);
    beantwoorder.eigen = [&uit, uitDatabase, klaar](QWidget* w) {
        // The list of the database's returns stays up after its results:
        // "Sluiten" once they were read.
        if (auto* lijst = qobject_cast<TdlgBBconversie*>(w); lijst && *klaar) {
            if (Eenmaal(w, 1)) KlikStraks(lijst->bbTerug);
            return true;
        }
        if (w->property("deurGedaan").toBool()) return true;
        const auto gedaan = [w] { w->setProperty("deurGedaan", true); };
        if (auto* kies = qobject_cast<TdlgKiesConversie*>(w)) {
            gedaan();
            QTimer::singleShot(0, kies->Knop(uitDatabase ? 115 : 105), &QPushButton::click);
            return true;
        }
        if (auto* lijst = qobject_cast<TdlgBBconversie*>(w)) {
            gedaan();
            Meld(uit, QStringLiteral("LIJST %1").arg(lijst->Lijst->model()->rowCount()));
            lijst->Lijst->selectAll();
            QTimer::singleShot(0, lijst->bbOk, &QPushButton::click);
            return true;
        }
        if (auto* lijst = qobject_cast<TfrmFile*>(w)) {
            gedaan();
            lijst->ZetMap(QDir::homePath());
            QStringList namen;
            for (int i = 0; i < lijst->Lijst().Aantal(); ++i) namen << lijst->Lijst().Rij(i).Naam;
            Meld(uit, QStringLiteral("BESTANDEN ") + namen.join(u','));
            lijst->sgLijstOverzicht->selectAll();
            QTimer::singleShot(0, lijst->bbConverteren, &QPushButton::click);
            return true;
        }
        if (auto* conversie = qobject_cast<TfrmConversie*>(w)) {
            gedaan();
            QTimer::singleShot(0, conversie->bbStart, &QPushButton::click);
            return true;
        }
        if (auto* resultaten = qobject_cast<TfrmResults*>(w)) {
            gedaan();
            *klaar = true;
            Meld(uit, QStringLiteral("RESULTATEN ") + resultaten->Regels().join(u'|').simplified());
            QTimer::singleShot(0, resultaten->bbOk, &QPushButton::click);
            return true;
        }
        return false;
    };
    hoofd.TavHoofdFrame1->Actie(QStringLiteral("axConverteren"))->trigger();
    Verwerk(20);
}

// Last year's return file "Conversma.<extensie>" with its next-year file
// holding a note, converted through "Converteren"; the converted return is
// opened from the open dialog.
void ConversieRoute(TOrvHoofdForm& hoofd, TDialoogBeantwoorder& beantwoorder, QTextStream& uit, const QString& extensie)
{
    SchrijfVorigJaar(hoofd, QStringLiteral("Conversma"), QStringLiteral("111222333"), extensie, uit);
    Meld(uit, QStringLiteral("MAP ") + QDir::home().entryList({QStringLiteral("Conversma.*")}, QDir::Files).join(u','));
    ConverteerAlles(hoofd, beantwoorder, uit);
    Meld(uit, QStringLiteral("GECONVERTEERD %1 NAAM %2 NOTITIES %3")
                  .arg(hoofd.DocumentID)
                  .arg(PersoonVeld(0, pveld::P_Achternaam), hoofd.Notities.join(u'|').simplified()));
    AangifteGewijzigd() = false;
}

// Two returns of last year converted together, as two advisers do at once.
void TegelijkRoute(TOrvHoofdForm& hoofd, TDialoogBeantwoorder& beantwoorder, QTextStream& uit)
{
    SchrijfVorigJaar(hoofd, QStringLiteral("Conversma"), QStringLiteral("111222333"), QStringLiteral("A21A"), uit);
    SchrijfVorigJaar(hoofd, QStringLiteral("Tweedema"), QStringLiteral("123456782"), QStringLiteral("A21A"), uit);
    hoofd.ResetAlles();
    ConverteerAlles(hoofd, beantwoorder, uit);
}

// Last year's returns of two single declarants in the database, as last
// year's program left them: each client with his client-year row of 2020
// and his return, which names this database, as a document of last year's kind.
void VorigJaarInDatabaseRoute(TOrvHoofdForm& hoofd, QTextStream& uit)
{
    TTavDataModule* dm = GetDataModule();
    if (!dm || !dm->IsVerbonden()) return Meld(uit, QStringLiteral("GEEN DATABASE"));
    for (const auto& [naam, bsn] : {std::pair{QStringLiteral("Conversma"), QStringLiteral("111222333")},
                                    std::pair{QStringLiteral("Tweedema"), QStringLiteral("123456782")}}) {
        TavKlantenRec klant;
        TavPersonenRec persoon;
        TTavAdresRec adres;
        klant.NieuweKlant = persoon.NieuwPersoon = true;
        klant.KantoorID = HuidigKantoor().ID;
        persoon.Achternaam = naam;
        persoon.SoFiNummer = bsn;
        persoon.GeboorteDatum = QStringLiteral("01061980");
        SavePersoon(*dm, klant, persoon, adres);
        MaakUitSchatVeldenJaar(*dm, klant.ID, 2020, QStringLiteral("TavUitSchatVelden"));
        hoofd.ResetAlles();
        ZetPersoonVeld(0, pveld::P_Achternaam, naam);
        ZetPersoonVeld(0, pveld::P_Sofi, bsn);
        ZetPersoonVeld(0, pveld::P_Dat_Geb, persoon.GeboorteDatum);
        ZetPersoonVeld(0, pveld::DataBaseID, DatabaseGUID(*dm));
        Invoer(0, b_PersoonID) = klant.ID;
        hoofd.Calchoofdform();
        const QString pad = QDir::homePath() + u'/' + naam + QStringLiteral(".A21A");
        SchrijfAangifteBestand(pad);
        QFile bestand(pad);
        if (!bestand.open(QIODevice::ReadOnly)) return Meld(uit, QStringLiteral("GEEN BESTAND ") + pad);
        TTavDocumentRec document;
        document.Bestandsnaam = naam.toLower() + QStringLiteral(".a21a");
        document.SoortDocument = QStringLiteral("Kalvor2021");
        BergDocumentUitStream(*dm, bestand.readAll(), document);
        CreateKlantenDocumentenRec(*dm, klant.ID, document.ID, QStringLiteral("A"));
        VrijgevenDocument(*dm, document.ID);
        Meld(uit, QStringLiteral("VORIG JAAR %1 KLANT %2 DOCUMENT %3").arg(naam).arg(klant.ID).arg(document.ID));
    }
    hoofd.ResetAlles();
    AangifteGewijzigd() = false;
}

// Last year's returns in the database converted through "Converteren uit
// Kalvor2021 database"; the returns of this year and their next-year
// documents in the database afterwards.
void DatabaseConversieRoute(TOrvHoofdForm& hoofd, TDialoogBeantwoorder& beantwoorder, QTextStream& uit)
{
    ConverteerAlles(hoofd, beantwoorder, uit, true);
    Meld(uit, QStringLiteral("AANGIFTEN ") + Waarden(QStringLiteral("SELECT COUNT(*) AS W FROM TavDocumenten WHERE SoortDocument IN "
                                                                    "('Bswkvk9661', 'Bswkvk9661-VJ') GROUP BY SoortDocument "
                                                                    "ORDER BY SoortDocument")));
}

// The same new client typed in "Persoonlijke gegevens" of the new-return
// wizard; a save refused for his number is cancelled, with the wizard.
void NieuweKlantRoute(TOrvHoofdForm& hoofd, TDialoogBeantwoorder& beantwoorder, QTextStream& uit)
{
    auto geweigerd = std::make_shared<bool>(false);
    beantwoorder.eigen = [&uit, &beantwoorder, geweigerd](QWidget* w) {
        // Up again after its OK: the save was refused.
        auto* naw = qobject_cast<TdlgNAWgegevens*>(w);
        if (naw && w->property("routeStap").toInt() > 0) {
            if (Eenmaal(w, 1)) {
                *geweigerd = true;
                beantwoorder.antwoord = mr::Yes;  // closing without saving what was typed
                KlikStraks(naw->bbAnnuleren);
            }
            return true;
        }
        if (auto* wizard = qobject_cast<TdlgNieuwDb*>(w); wizard && *geweigerd) {
            if (Eenmaal(w, 2)) KlikStraks(wizard->bbCancel);
            return true;
        }
        return WerkNieuweKlant(w, uit, &kAangever, QStringLiteral("Jansen 2021"));
    };
    const int document = NieuweAangifte(hoofd);
    Meld(uit, QStringLiteral("NIEUW KLANT %1 DOCUMENT %2").arg(Invoer(0, b_PersoonID)).arg(document));
    AangifteGewijzigd() = false;
}

// The files in the send-report folder.
QString Verslagen()
{
    return QDir(VerzendbestandenMap()).entryList(QDir::Files, QDir::Name).join(u',');
}

// The open return of a single declarant with one employer's wage typed on
// the wage page, saved; false (with "GEEN LOON") when the page is not reached.
bool MetLoonOpgeslagen(TOrvHoofdForm& hoofd, QTextStream& uit)
{
    Alleenstaand(hoofd);
    Druk(Qt::Key_F3, Qt::ControlModifier);
    if (!BladerNaar(hoofd, QStringLiteral("0110.00"), true)) {
        Meld(uit, QStringLiteral("GEEN LOON"));
        return false;
    }
    KiesPersoon(hoofd, 0);
    TypRijen(hoofd, {{QStringLiteral("Bouwbedrijf BV"), QString(), QStringLiteral("8000"), QStringLiteral("40000")}}, uit);
    Opslaan();
    return true;
}

// Send files with a send report made twice (the second time to wait for the
// client's approval), the client's refusal, then the return read again.
void VerslagRoute(TOrvHoofdForm& hoofd, TDialoogBeantwoorder& beantwoorder, QTextStream& uit)
{
    Meld(uit, QStringLiteral("DOCUMENT %1").arg(NieuweAangifte(hoofd)));
    if (!MetLoonOpgeslagen(hoofd, uit)) return;
    // The reports are kept as files beside the database.
    hoofd.SchrijfIniBoolean(hoofd.ProgrammaSectie(), QStringLiteral("VerzendVerslagAlleenInDatabaseOpslaan"), false);
    bool wachten = false;
    beantwoorder.eigen = [&uit, &wachten](QWidget* w) {
        if (auto* maak = qobject_cast<TdlgMaakVerzending*>(w)) {
            if (!Eenmaal(w)) return true;
            QTimer::singleShot(0, maak, [maak, wachten] {
                for (auto [groep, ja] : {std::pair{maak->ergVerzendverslag, true}, std::pair{maak->ergWachten, wachten}})
                    for (QAbstractButton* knop : groep->Knoppen()->buttons())
                        if (knop->text().remove(u'&') == QLatin1String(ja ? "Ja" : "Nee")) knop->click();
                Klik(maak->bbMaakVerzendbestanden);
            });
            return true;
        }
        if (auto* akkoord = qobject_cast<TdlgTerugkoppelingKlant*>(w)) {
            if (!Eenmaal(w)) return true;
            Meld(uit, QStringLiteral("TERUGKOPPELING ") + akkoord->windowTitle());
            QTimer::singleShot(0, akkoord, [akkoord] {
                akkoord->rbNietAkkoord->click();
                Klik(akkoord->bbZetStatus);
            });
            return true;
        }
        return false;
    };
    const auto maak = [&](const char* wanneer) {
        hoofd.Actie(QStringLiteral("axVerzendbestandMaken"))->trigger();
        Verwerk(40);
        Meld(uit, QStringLiteral("%1 VERSLAG %2 BESTANDEN %3")
                      .arg(QLatin1String(wanneer), QFileInfo(VerzendverslagBestand(0)).fileName(), Verslagen()));
    };
    maak("EERST");
    wachten = true;
    // The locked return is unlocked to make the files again.
    beantwoorder.antwoord = mr::Yes;
    maak("OPNIEUW");
    // The client does not agree, and the adviser confirms it.
    beantwoorder.antwoord = mr::OK;
    hoofd.Actie(QStringLiteral("axTerugkoppelingKlant"))->trigger();
    Verwerk(40);
    beantwoorder.antwoord = 0;
    Meld(uit, QStringLiteral("GEWEIGERD BESTANDEN ") + Verslagen());
    Opslaan();
    Heropen(beantwoorder, uit);
    Meld(uit, QStringLiteral("HEROPEND VERSLAG ") + QFileInfo(VerzendverslagBestand(0)).fileName());
    AangifteGewijzigd() = false;
}

// The office's communication module keeps its sends in the database: its
// settings file says so and the database knows the module. The send files
// made and placed there are the client's documents.
void KoppelRoute(TOrvHoofdForm& hoofd, TDialoogBeantwoorder& beantwoorder, QTextStream& uit)
{
    const int document = NieuweAangifte(hoofd);
    const qint32 klant = Invoer(0, b_PersoonID);
    if (!MetLoonOpgeslagen(hoofd, uit)) return;
    {
        TTavIniFile ini(GetRvxIniNaam());
        ini.WriteString(QStringLiteral("RVX"), QStringLiteral("RvxMode"), QStringLiteral("db"));
    }
    Wijzig(QStringLiteral("INSERT INTO TavRVX (Omschrijving, Opslaggebied, BlobTabDocs, BlobTabCerts, ParamsID, Flag) VALUES "
                          "('Kantoor', '%1', '%2', '%2', 0, 1)")
               .arg(RvxStaat().BapiDir, Waarden(QStringLiteral("SELECT Blobtabel AS W FROM TavDocumenten WHERE ID = %1").arg(document))));
    beantwoorder.eigen = [](QWidget* w) {
        return WerkEenmaal<TdlgMaakVerzending>(w, [](TdlgMaakVerzending& d) -> QWidget* { return d.bbMaakVerzendbestanden; });
    };
    hoofd.Actie(QStringLiteral("axVerzendbestandMaken"))->trigger();
    Verwerk(40);
    Meld(uit, QStringLiteral("VERZENDINFO ") + Waarden(QStringLiteral("SELECT BerichtGUID AS W FROM TavVerzendInfo")));
    Meld(uit, QStringLiteral("KLANTDOCUMENTEN ") +
                  Waarden(QStringLiteral("SELECT D.Omschrijving AS W FROM TavKlantenDocumenten K, TavDocumenten D WHERE D.ID = "
                                         "K.DocumentID AND K.KlantID = %1 AND K.Flag = 1 ORDER BY D.ID")
                              .arg(klant)));
    AangifteGewijzigd() = false;
}

// The return marked as sent through "Uitstel: Aangifte verzonden
// (aangever)...", saved and locked; then the mark is cleared in the same
// dialog, and the return is saved and read again.
void AfmeldRoute(TOrvHoofdForm& hoofd, TDialoogBeantwoorder& beantwoorder, QTextStream& uit)
{
    Meld(uit, QStringLiteral("DOCUMENT %1").arg(NieuweAangifte(hoofd)));
    Alleenstaand(hoofd);
    Opslaan();
    beantwoorder.antwoord = mr::OK;
    const auto staat = [&](const char* wat) {
        Meld(uit, QStringLiteral("%1 KENMERK %2 ALLEENLEZEN %3")
                      .arg(QLatin1String(wat), PersoonVeld(0, pveld::p_BerichtID))
                      .arg(hoofd.AlleenLezen ? 1 : 0));
    };
    beantwoorder.eigen = [](QWidget* w) {
        return WerkEenmaal<TdlgAfmeldenUitstel>(w, [](TdlgAfmeldenUitstel& d) -> QWidget* {
            d.kgDatum->setFocus();
            Verwerk();
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("01052022"));
            Verwerk();
            // "Elektronisch", as chosen with "wijzigen".
            d.Medium = QStringLiteral("d");
            return d.bbOk;
        });
    };
    hoofd.Actie(QStringLiteral("axAfmeldenUitstelAang"))->trigger();
    Verwerk(20);
    staat("VERZONDEN");
    hoofd.MarkeerAangifteGewijzigd();
    hoofd.OpslaanEnVergrendel();
    Verwerk(20);
    staat("VERGRENDELD");
    beantwoorder.eigen = [](QWidget* w) {
        return WerkEenmaal<TdlgAfmeldenUitstel>(w, [](TdlgAfmeldenUitstel& d) -> QWidget* {
            d.kgDatum->setFocus();
            Verwerk();
            for (int i = 0; i < 12; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
            Verwerk();
            return d.bbOk;
        });
    };
    hoofd.Actie(QStringLiteral("axAfmeldenUitstelAang"))->trigger();
    Verwerk(20);
    staat("GEWIST");
    Opslaan();
    Heropen(beantwoorder, uit);
    staat("HEROPEND");
    AangifteGewijzigd() = false;
}

THoofdvensterBestuurder Bestuurder(const QString& scenario, QTextStream& uit)
{
    return [scenario, &uit](TOrvHoofdForm& hoofd) {
        BeginRoute(hoofd);
        TDialoogBeantwoorder beantwoorder(uit, QStringLiteral("Jansen 2021"));
        beantwoorder.eigen = [&uit](QWidget* w) { return WerkNieuweKlant(w, uit, &kAangever, QStringLiteral("Jansen 2021")); };
        if (scenario == QLatin1String("openen")) OpenRoute(hoofd, beantwoorder, uit);
        else if (scenario.startsWith(QLatin1String("converteren-"))) ConversieRoute(hoofd, beantwoorder, uit, scenario.mid(12));
        else if (scenario == QLatin1String("tegelijk")) TegelijkRoute(hoofd, beantwoorder, uit);
        else if (scenario == QLatin1String("vorigjaar")) VorigJaarInDatabaseRoute(hoofd, uit);
        else if (scenario == QLatin1String("dbconversie")) DatabaseConversieRoute(hoofd, beantwoorder, uit);
        else if (scenario == QLatin1String("nieuweklant")) NieuweKlantRoute(hoofd, beantwoorder, uit);
        else if (scenario == QLatin1String("verslag")) VerslagRoute(hoofd, beantwoorder, uit);
        else if (scenario == QLatin1String("afmelden")) AfmeldRoute(hoofd, beantwoorder, uit);
        else if (scenario == QLatin1String("koppelen")) KoppelRoute(hoofd, beantwoorder, uit);
        AangifteGewijzigd() = false;
    };
}

// The child on the server logs in as the adviser (serverhulp.h) before the
// driver begins.
int DraaiKind(int argc, char** argv)
{
    return DraaiProgramma(argc, argv, [](const QString& scenario, QTextStream& uit) -> THoofdvensterBestuurder {
        if (qEnvironmentVariable("IB_ADVISEUR").isEmpty()) return Bestuurder(scenario, uit);
        return AlsAdviseur(uit, Bestuurder(scenario, uit));
    });
}

// ------------------------------------------------------------ the parent

const QString kProgramma = QStringLiteral(IB_PROGRAMMA);

// Statements on the test server as `gebruiker`; the first error.
QString VoerUit(const ibtest::PgTestServer& s, const QString& gebruiker, const QString& wachtwoord, const QString& database,
                const QStringList& opdrachten)
{
    return VoerUitOp(s.host, s.port, gebruiker, wachtwoord, database, opdrachten);
}

// Each road on the embedded database (false) and on an office on the
// PostgreSQL test server (true).
class Vervolgroute : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        if (!GetParam()) return;
        IB_REQUIRE_PG();
        server = ibtest::PgParameters();
        const QString pid = QString::number(QCoreApplication::applicationPid());
        database = QStringLiteral("ib_vervolg_") + pid;
        beheerder = QStringLiteral("ib_vbeheer_") + pid;
        groep = QStringLiteral("vkantoor_") + pid;
        adviseur = QStringLiteral("ib_vadviseur_") + pid;
        Opruimen();
        ASSERT_EQ(VoerUit(server, server.user, server.password, server.database,
                          {QStringLiteral("CREATE ROLE %1 LOGIN CREATEDB CREATEROLE PASSWORD '%2'").arg(beheerder, kWachtwoord)}),
                  QString());
        // The administrator's creation command with the README's settings file.
        QFile pgpass(beheerHome.path() + QStringLiteral("/.pgpass"));
        ASSERT_TRUE(pgpass.open(QIODevice::WriteOnly));
        pgpass.write(QStringLiteral("%1:%2:*:%3:%4\n").arg(server.host).arg(server.port).arg(beheerder, kWachtwoord).toUtf8());
        pgpass.close();
        pgpass.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        const QString ini = beheerHome.path() + QStringLiteral("/TarvonikNetwerk.ini");
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("[Algemeen]\nProviderType=SQLSERVER\nDataSource=%1:%2\nInitialCatalog=%3\nUserID=%4\n"
                               "dbAuthentication=4\nSslMode=disable\nDocumentgroep=%5\n")
                    .arg(server.host)
                    .arg(server.port)
                    .arg(database, beheerder, groep)
                    .toUtf8());
        f.close();
        QProcess maak;
        QProcessEnvironment env = ibtest::OmgevingMetHome(beheerHome.path());
        env.remove(QStringLiteral("PGPASSWORD"));
        ibtest::ZonderLekcontrole(env);
        maak.setProcessEnvironment(env);
        maak.setWorkingDirectory(beheerHome.path());
        maak.start(kProgramma, {QStringLiteral("--maak-database"), ini});
        const Uitkomst gemaakt = WachtOpKind(maak);
        ASSERT_EQ(gemaakt.code, 0) << Verslag(gemaakt);
        VoegAdviseurToe(adviseur);
        ZetWerkplek(home.path());
    }
    // An adviser who may make clients, as the README adds him.
    void VoegAdviseurToe(const QString& login)
    {
        ASSERT_EQ(VoerUit(server, beheerder, kWachtwoord, database,
                          {QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD '%2'").arg(login, kWachtwoord),
                           QStringLiteral("GRANT qx_user TO %1").arg(login), QStringLiteral("GRANT qx_dorop TO %1").arg(login),
                           QStringLiteral("GRANT %1 TO %2").arg(groep, login), QStringLiteral("GRANT qx_lijstop TO %1").arg(login)}),
                  QString());
    }
    // A workstation's local settings name the office's server.
    void ZetWerkplek(const QString& thuis)
    {
        const QString map = thuis + QStringLiteral("/data/Tarvonik/Instellingen");
        QDir().mkpath(map);
        QFile lokaal(map + QStringLiteral("/TarvonikLokaal.ini"));
        ASSERT_TRUE(lokaal.open(QIODevice::WriteOnly));
        lokaal.write(QStringLiteral("[Algemeen]\r\nProviderType=SQLSERVER\r\nDataSource=%1:%2\r\nInitialCatalog=%3\r\n"
                                    "dbAuthentication=4\r\nSslMode=disable\r\n")
                         .arg(server.host)
                         .arg(server.port)
                         .arg(database)
                         .toUtf8());
    }
    void TearDown() override
    {
        if (!database.isEmpty()) Opruimen();
    }
    void Opruimen()
    {
        VoerUit(server, server.user, server.password, server.database,
                {QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(database)});
        for (const QString& rol : {adviseur, tweedeAdviseur, groep, beheerder})
            if (!rol.isEmpty())
                VoerUit(server, server.user, server.password, server.database, {QStringLiteral("DROP ROLE IF EXISTS %1").arg(rol)});
    }
    // A run of the program for `scenario` on the workstation `thuis`, as
    // `login` on the server; started and left running.
    std::unique_ptr<QProcess> Start(const QString& scenario, const QString& thuis, const QString& login)
    {
        QProcessEnvironment env = ibtest::OmgevingMetHome(thuis);
        if (GetParam()) {
            env.remove(QStringLiteral("PGPASSWORD"));
            ibtest::ZonderLekcontrole(env);
            env.insert(QStringLiteral("IB_ADVISEUR"), login);
            env.insert(QStringLiteral("IB_ADVISEUR_WACHTWOORD"), kWachtwoord);
        }
        auto p = std::make_unique<QProcess>();
        p->setProcessEnvironment(env);
        p->setWorkingDirectory(thuis);
        p->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--programma"), scenario});
        return p;
    }
    static Uitkomst Einde(QProcess& p, const QString& alGelezen = {})
    {
        Uitkomst u = WachtOpKind(p);
        u.uit.prepend(alGelezen);
        if (qEnvironmentVariableIsSet("IB_VERVOLG_VERSLAG")) std::cout << Verslag(u) << std::endl;
        return u;
    }
    Uitkomst Run(const QString& scenario) { return Einde(*Start(scenario, home.path(), adviseur)); }
    // The result lines of two runs for last year's return `bron` of `naam`,
    // sorted: the first store says "geconverteerd", the second that it found
    // the first one's return `document` and stored over it.
    static void EenmaalGemaakt(const Uitkomst (&u)[2], const QString& naam, const QString& bron, const QString& document,
                               const std::string& verslag)
    {
        QStringList regels;
        for (const Uitkomst& uitkomst : u)
            for (const QString& regel : Regel(uitkomst.uit, QStringLiteral("RESULTATEN ")).split(u'|'))
                if (regel.trimmed().startsWith(bron + u' ')) regels << regel.trimmed();
        regels.sort();
        ASSERT_EQ(regels.size(), 2) << naam.toStdString() << verslag;
        EXPECT_EQ(regels[0].toStdString(), (bron + QStringLiteral(" geconverteerd")).toStdString()) << verslag;
        EXPECT_EQ(regels[1].toStdString(), (bron + QStringLiteral(" geconverteerd; de aangifte IB2021 van ") + naam +
                                            QStringLiteral(" was al aanwezig (") + document + QStringLiteral(") en is overschreven"))
                                               .toStdString())
            << verslag;
    }

    QTemporaryDir home, beheerHome;
    ibtest::PgTestServer server;
    QString database, beheerder, groep, adviseur, tweedeAdviseur;
    const QString kWachtwoord = QStringLiteral("Vervolg-Wachtwoord-1");
};

// Opening a return copies the client's data from the database; work on it
// arms the "Bezig met invoeren aangifte" line (3000); opened in the checking
// task it gets "Bezig met controleren aangifte" (4000) and, when its return
// row names another document, the question which one to use; activating
// the program copies the client's data in again.
TEST_P(Vervolgroute, OpenenWerktKlantEnWorkflowBij)
{
    const Uitkomst u = Run(QStringLiteral("openen"));
    ASSERT_TRUE(u.klaar) << Verslag(u);
    EXPECT_EQ(u.code, 0) << Verslag(u);
    const QString eerste = Regel(u.uit, QStringLiteral("DOCUMENT ")).mid(9);
    ASSERT_GT(eerste.toInt(), 0) << Verslag(u);
    EXPECT_EQ(Regel(u.uit, QStringLiteral("GEOPEND ")), QStringLiteral("GEOPEND %1 NAAM Smit STATUS 1000").arg(eerste))
        << Verslag(u);
    EXPECT_EQ(Regel(u.uit, QStringLiteral("INVOER ")), QStringLiteral("INVOER STATUS 1000,3000")) << Verslag(u);
    EXPECT_EQ(Regel(u.uit, QStringLiteral("CONTROLE ")),
              QStringLiteral("CONTROLE %1 STATUS 1000,3000,4000 AANGIFTEDOCUMENT %1").arg(eerste))
        << Verslag(u);
    EXPECT_EQ(Regel(u.uit, QStringLiteral("GEACTIVEERD ")), QStringLiteral("GEACTIVEERD NAAM Bakker")) << Verslag(u);
}

// Last year's file converts whatever the case of its extension; the
// dialog's "Notities uit vorig jaar overnemen" (on) takes its notes over.
TEST_P(Vervolgroute, ConversieVindtHetBestandEnNeemtNotitiesOver)
{
    for (const char* extensie : {"A21A", "a21a"}) {
        SCOPED_TRACE(extensie);
        QDir(home.path()).removeRecursively();
        QDir().mkpath(home.path());
        if (GetParam()) {
            TearDown();
            SetUp();
        }
        const Uitkomst u = Run(QStringLiteral("converteren-") + QLatin1String(extensie));
        ASSERT_TRUE(u.klaar) << Verslag(u);
        EXPECT_EQ(u.code, 0) << Verslag(u);
        EXPECT_EQ(Regel(u.uit, QStringLiteral("BESTANDEN ")), QStringLiteral("BESTANDEN Conversma")) << Verslag(u);
        EXPECT_TRUE(Regel(u.uit, QStringLiteral("RESULTATEN ")).endsWith(QStringLiteral("Conversma geconverteerd"))) << Verslag(u);
        const QString geconverteerd = Regel(u.uit, QStringLiteral("GECONVERTEERD "));
        EXPECT_TRUE(geconverteerd.contains(QStringLiteral(" NAAM Conversma NOTITIES Vorig jaar|Overzicht|Bel de klant in mei")))
            << Verslag(u);
        EXPECT_FALSE(geconverteerd.startsWith(QStringLiteral("GECONVERTEERD 0 "))) << Verslag(u);
    }
}

// The report of a send made again replaces the old one, a refusal by the
// client marks the report, and the report keeps its name through a save and
// a read.
TEST_P(Vervolgroute, VerzendverslagenHoudenHunNaam)
{
    const Uitkomst u = Run(QStringLiteral("verslag"));
    ASSERT_TRUE(u.klaar) << Verslag(u);
    EXPECT_EQ(u.code, 0) << Verslag(u);
    const QString eerst = Regel(u.uit, QStringLiteral("EERST VERSLAG "));
    const QString verslag1 = eerst.section(u' ', 2, 2);
    ASSERT_FALSE(verslag1.isEmpty()) << Verslag(u);
    EXPECT_EQ(eerst, QStringLiteral("EERST VERSLAG %1 BESTANDEN %1").arg(verslag1)) << Verslag(u);
    const QString opnieuw = Regel(u.uit, QStringLiteral("OPNIEUW VERSLAG "));
    const QString verslag2 = opnieuw.section(u' ', 2, 2);
    ASSERT_FALSE(verslag2.isEmpty()) << Verslag(u);
    EXPECT_NE(verslag2, verslag1) << Verslag(u);
    EXPECT_EQ(opnieuw, QStringLiteral("OPNIEUW VERSLAG %1 BESTANDEN %1").arg(verslag2)) << Verslag(u);
    EXPECT_EQ(Regel(u.uit, QStringLiteral("GEWEIGERD ")), QStringLiteral("GEWEIGERD BESTANDEN AFGEKEURD-") + verslag2)
        << Verslag(u);
    EXPECT_EQ(Regel(u.uit, QStringLiteral("HEROPEND ")), QStringLiteral("HEROPEND VERSLAG ") + verslag2) << Verslag(u);
}

// With the communication module keeping its sends in the database, the
// send file and the send report placed there are the client's documents.
TEST_P(Vervolgroute, VerzendingInDeDatabaseHoortBijDeKlant)
{
    const Uitkomst u = Run(QStringLiteral("koppelen"));
    ASSERT_TRUE(u.klaar) << Verslag(u);
    EXPECT_EQ(u.code, 0) << Verslag(u);
    ASSERT_NE(Regel(u.uit, QStringLiteral("VERZENDINFO ")), QStringLiteral("VERZENDINFO ")) << Verslag(u);
    const QString klantdocumenten = Regel(u.uit, QStringLiteral("KLANTDOCUMENTEN "));
    EXPECT_TRUE(klantdocumenten.contains(QStringLiteral(",Verzendbestand (XBRL) "))) << Verslag(u);
    EXPECT_TRUE(klantdocumenten.contains(QStringLiteral(",Verzendverslag ("))) << Verslag(u);
}

// Clearing the sent mark of a locked return reads the return again first,
// so the cleared reference stays, also after a save and a read.
TEST_P(Vervolgroute, VerzondenWissenOpVergrendeldeAangifte)
{
    const Uitkomst u = Run(QStringLiteral("afmelden"));
    ASSERT_TRUE(u.klaar) << Verslag(u);
    EXPECT_EQ(u.code, 0) << Verslag(u);
    EXPECT_TRUE(Regel(u.uit, QStringLiteral("VERZONDEN ")).startsWith(QStringLiteral("VERZONDEN KENMERK IB2021-")))
        << Verslag(u);
    EXPECT_TRUE(Regel(u.uit, QStringLiteral("VERGRENDELD ")).endsWith(QStringLiteral(" ALLEENLEZEN 1"))) << Verslag(u);
    EXPECT_EQ(Regel(u.uit, QStringLiteral("GEWIST ")), QStringLiteral("GEWIST KENMERK  ALLEENLEZEN 0")) << Verslag(u);
    EXPECT_EQ(Regel(u.uit, QStringLiteral("HEROPEND ")), QStringLiteral("HEROPEND KENMERK  ALLEENLEZEN 0")) << Verslag(u);
}

// Last year's returns in the database converted through "Converteren uit
// Kalvor2021 database", then converted again: the second conversion finds
// the returns the first stored, stores over them and says so.
TEST_P(Vervolgroute, DatabaseConversieTweemaal)
{
    const Uitkomst vorigJaar = Run(QStringLiteral("vorigjaar"));
    ASSERT_TRUE(vorigJaar.klaar) << Verslag(vorigJaar);
    ASSERT_TRUE(Regel(vorigJaar.uit, QStringLiteral("VORIG JAAR Tweedema ")).contains(QStringLiteral(" DOCUMENT ")))
        << Verslag(vorigJaar);
    const Uitkomst u[2] = {Run(QStringLiteral("dbconversie")), Run(QStringLiteral("dbconversie"))};
    const std::string verslag = Verslag(u[0]) + Verslag(u[1]);
    for (const Uitkomst& uitkomst : u) {
        ASSERT_TRUE(uitkomst.klaar) << verslag;
        EXPECT_EQ(uitkomst.code, 0) << verslag;
        EXPECT_EQ(Regel(uitkomst.uit, QStringLiteral("LIJST ")), QStringLiteral("LIJST 2")) << verslag;
        EXPECT_EQ(Regel(uitkomst.uit, QStringLiteral("AANGIFTEN ")), QStringLiteral("AANGIFTEN 2,2")) << verslag;
    }
    EenmaalGemaakt(u, QStringLiteral("Conversma"), QStringLiteral("conversma.a21a"), QStringLiteral("conversma.a21a.a22a"), verslag);
    EenmaalGemaakt(u, QStringLiteral("Tweedema"), QStringLiteral("tweedema.a21a"), QStringLiteral("tweedema.a21a.a22a"), verslag);
}

// Two advisers of the office doing the same at the same moment, each on his
// own workstation, on the server.
class TweeAdviseurs : public Vervolgroute {
protected:
    // Both advisers run `scenario` at once (the second is added here). To be
    // sure that both reach the store together, the test holds `tabel`,
    // which the store writes, until both runs wait on the database. Both
    // outcomes, and `verslag` with both runs for a failing check.
    void Tegelijk(const QString& scenario, const QString& tabel, Uitkomst (&u)[2], std::string& verslag)
    {
        tweedeAdviseur = QStringLiteral("ib_vtweede_") + QString::number(QCoreApplication::applicationPid());
        VoegAdviseurToe(tweedeAdviseur);
        ZetWerkplek(tweedeHome.path());
        ASSERT_FALSE(HasFatalFailure());
        std::string wachtend;
        {
            QSqlDatabase db = Verbinding(QStringLiteral("vervolg_slot"), server.host, server.port, server.user, server.password, database);
            ASSERT_TRUE(db.open()) << db.lastError().text().toStdString();
            ASSERT_TRUE(db.transaction());
            QSqlQuery slot(db);
            ASSERT_TRUE(slot.exec(QStringLiteral("LOCK TABLE %1 IN EXCLUSIVE MODE").arg(tabel))) << slot.lastError().text().toStdString();
            std::unique_ptr<QProcess> runs[2] = {Start(scenario, home.path(), adviseur), Start(scenario, tweedeHome.path(), tweedeAdviseur)};
            QString gelezen[2];
            QElapsedTimer klok;
            klok.start();
            while (wachtend != "2" && klok.elapsed() < ibtest::KindLimietMs && runs[0]->state() != QProcess::NotRunning &&
                   runs[1]->state() != QProcess::NotRunning) {
                for (int i = 0; i < 2; ++i) {
                    runs[i]->waitForReadyRead(50);
                    gelezen[i] += QString::fromLocal8Bit(runs[i]->readAllStandardOutput());
                }
                QSqlQuery q(db);
                wachtend = q.exec(QStringLiteral("SELECT count(*) FROM pg_catalog.pg_locks l JOIN pg_catalog.pg_database d ON "
                                                 "d.oid = l.database WHERE NOT l.granted AND d.datname = '%1'")
                                      .arg(database)) &&
                                   q.next()
                               ? q.value(0).toString().toStdString()
                               : q.lastError().text().toStdString();
            }
            db.commit();
            db.close();
            for (int i = 0; i < 2; ++i) u[i] = Einde(*runs[i], gelezen[i]);
        }
        QSqlDatabase::removeDatabase(QStringLiteral("vervolg_slot"));
        verslag = "runs waiting on the database: " + wachtend + "\n" + Verslag(u[0]) + Verslag(u[1]);
        for (int i = 0; i < 2; ++i) {
            ASSERT_TRUE(u[i].klaar) << verslag;
            EXPECT_EQ(u[i].code, 0) << verslag;
        }
    }
    // The first value of `sql` on the server, or the error.
    std::string Waarde(const QString& sql)
    {
        std::string w;
        {
            QSqlDatabase db = Verbinding(QStringLiteral("vervolg_waarde"), server.host, server.port, server.user, server.password, database);
            QSqlQuery q(db);
            w = (db.open() && q.exec(sql) && q.next() ? q.value(0).toString() : db.lastError().text() + q.lastError().text())
                    .toStdString();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("vervolg_waarde"));
        return w;
    }
    // Each person of the two returns, his return, its next-year document
    // and his return row are there once.
    void ElkeKlantEenmaal(const std::string& verslag)
    {
        for (const char* bsn : {"111222333", "123456782"})
            EXPECT_EQ(Waarde(QStringLiteral("SELECT count(*) FROM TavPersonen WHERE SoFiNummer = '%1'").arg(QLatin1String(bsn))), "1")
                << bsn << verslag;
        for (const char* soort : {"Bswkvk9661", "Bswkvk9661-VJ"})
            EXPECT_EQ(Waarde(QStringLiteral("SELECT count(*) FROM TavDocumenten WHERE SoortDocument = '%1'").arg(QLatin1String(soort))),
                      "2")
                << soort << verslag;
        EXPECT_EQ(Waarde(QStringLiteral("SELECT count(*) FROM TavAangifte WHERE Jaar = 2021")), "2") << verslag;
    }

    QTemporaryDir tweedeHome;
};

// The same two return files of last year converted by both. The test holds
// the persons' table, which the placing writes.
TEST_P(TweeAdviseurs, ConverterenTegelijkMaaktElkeKlantEenmaal)
{
    Uitkomst u[2];
    std::string verslag;
    Tegelijk(QStringLiteral("tegelijk"), QStringLiteral("TavPersonen"), u, verslag);
    if (HasFatalFailure()) return;
    ElkeKlantEenmaal(verslag);
    EenmaalGemaakt(u, QStringLiteral("Conversma"), QStringLiteral("Conversma"), QStringLiteral("conversma.a22a"), verslag);
    EenmaalGemaakt(u, QStringLiteral("Tweedema"), QStringLiteral("Tweedema"), QStringLiteral("tweedema.a22a"), verslag);
}

// The same two returns of last year's database converted by both through
// "Converteren uit Kalvor2021 database". The test holds the conversion
// table, which the store writes after the return.
TEST_P(TweeAdviseurs, DatabaseConversieTegelijkMaaktElkeAangifteEenmaal)
{
    const Uitkomst vorigJaar = Run(QStringLiteral("vorigjaar"));
    ASSERT_TRUE(vorigJaar.klaar) << Verslag(vorigJaar);
    ASSERT_TRUE(Regel(vorigJaar.uit, QStringLiteral("VORIG JAAR Tweedema ")).contains(QStringLiteral(" DOCUMENT ")))
        << Verslag(vorigJaar);
    Uitkomst u[2];
    std::string verslag;
    Tegelijk(QStringLiteral("dbconversie"), QStringLiteral("TavConversie"), u, verslag);
    if (HasFatalFailure()) return;
    for (const Uitkomst& uitkomst : u) EXPECT_EQ(Regel(uitkomst.uit, QStringLiteral("LIJST ")), QStringLiteral("LIJST 2")) << verslag;
    ElkeKlantEenmaal(verslag);
    EXPECT_EQ(Waarde(QStringLiteral("SELECT count(*) FROM TavConversie")), "2") << verslag;
    EXPECT_EQ(Waarde(QStringLiteral("SELECT count(*) FROM TavDocumenten WHERE LockGebruikerID IS NOT NULL")), "0") << verslag;
    EenmaalGemaakt(u, QStringLiteral("Conversma"), QStringLiteral("conversma.a21a"), QStringLiteral("conversma.a21a.a22a"), verslag);
    EenmaalGemaakt(u, QStringLiteral("Tweedema"), QStringLiteral("tweedema.a21a"), QStringLiteral("tweedema.a21a.a22a"), verslag);
}

// The same new client, with the same personal number, typed by both in
// "Persoonlijke gegevens" of "Wizard nieuwe aangifte" and saved at once. The
// test holds the clients' table, which the save writes. One of them gets
// the client and his return; the other is refused with the message that
// names the first one's client, and no second client is made.
TEST_P(TweeAdviseurs, NieuweKlantTegelijkEenmaal)
{
    Uitkomst u[2];
    std::string verslag;
    Tegelijk(QStringLiteral("nieuweklant"), QStringLiteral("TavKlanten"), u, verslag);
    if (HasFatalFailure()) return;
    EXPECT_EQ(Waarde(QStringLiteral("SELECT count(*) FROM TavPersonen WHERE SoFiNummer = '123456782'")), "1") << verslag;
    EXPECT_EQ(Waarde(QStringLiteral("SELECT count(*) FROM TavDocumenten WHERE SoortDocument = 'Bswkvk9661'")), "1") << verslag;
    const QString klant = QString::fromStdString(Waarde(QStringLiteral("SELECT KlantID FROM TavPersonen")));
    int gemaakt = 0, geweigerd = 0;
    for (const Uitkomst& uitkomst : u) {
        const QString nieuw = Regel(uitkomst.uit, QStringLiteral("NIEUW "));
        if (nieuw.startsWith(QStringLiteral("NIEUW KLANT ") + klant + QStringLiteral(" DOCUMENT ")) &&
            !nieuw.endsWith(QStringLiteral(" DOCUMENT 0")))
            ++gemaakt;
        if (nieuw == QStringLiteral("NIEUW KLANT 0 DOCUMENT 0") &&
            uitkomst.uit.contains(QStringLiteral(": Sofinummer 123456782 behoort al aan J. Jansen\n")))
            ++geweigerd;
    }
    EXPECT_EQ(gemaakt, 1) << verslag;
    EXPECT_EQ(geweigerd, 1) << verslag;
}

INSTANTIATE_TEST_SUITE_P(Database, TweeAdviseurs, ::testing::Values(true),
                         [](const ::testing::TestParamInfo<bool>&) { return std::string("PostgreSQL"); });

INSTANTIATE_TEST_SUITE_P(Database, Vervolgroute, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("PostgreSQL") : std::string("Ingebouwd");
                         });

}  // namespace

int main(int argc, char** argv)
{
    if (argc >= 3 && std::strcmp(argv[1], "--programma") == 0) return DraaiKind(argc, argv);
    return deur::DraaiTestsOfProgramma(argc, argv, Bestuurder);
}
