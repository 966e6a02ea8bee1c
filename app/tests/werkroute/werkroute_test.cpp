// A tax adviser's road through the program, end to end: the real program,
// started as main() starts it, offscreen, on a throw-away home with a fresh
// embedded database, worked only through its windows with keys and clicks.
// He makes a client with the new-return wizard, enters the declarant and his
// fiscal partner on the person screen, their wages and savings on the box
// pages, reads the results on the assessments screen, saves, closes, starts
// the program again, opens the return, prints the return form and the
// assessment to PDF and makes the send files. Every run of the program is a
// process of its own (this test program starts itself with "--programma").

#include "app/programma.h"
#include "app/tests/deur/deurhulp.h"
#include "app/tests/deur/routehulp.h"
#include "calc/invoernummers.h"
#include "calc/rekenvariabelen.h"
#include "controls/labelsform.h"
#include "database/datamodule.h"
#include "database/uitschatvelden.h"
#include "controls/resultatenwindow.h"
#include "controls/nieuwepartnerdialog.h"
#include "controls/tavheaderform.h"
#include "print/afdrukdialog.h"
#include "returndoc/doostabel.h"
#include "returndoc/persoonrecords.h"
#include "screens/aanslaglogica.h"
#include "screens/doosform.h"
#include "screens/orvsubform.h"
#include "screens/statusdialogen.h"
#include "screens/subformdoos.h"
#include "shell/aanslagvergelijkingwindow.h"
#include "shell/inbezwaardialog.h"
#include "shell/kiesaanslagdialog.h"
#include "shell/nawgegevensdialog.h"
#include "shell/nieuweaanslagdialog.h"
#include "filing/verzendinstellingendialog.h"
#include "shell/maakverzendingdialog.h"
#include "shell/nieuwdbdialog.h"
#include "shell/orvhoofdform.h"
#include "shell/snelzoekendialog.h"
#include "shell/tavsubform.h"
#include "shell/terugkoppelingklantdialog.h"
#include "foundation/tavinifile.h"
#include "testsupport/sneltoetsen.h"
#include "testsupport/testaangifte.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QDomDocument>
#include <QFileInfo>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPdfDocument>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <map>
#include <tuple>
#include <iostream>

namespace {

using namespace deur;

// ------------------------------------------------------------ the child


// The keys of the main window that more than one action answers to, with
// the screen on display.
void ControleerSneltoetsen(TOrvHoofdForm& hoofd, QTextStream& uit)
{
    for (const QString& d : sneltoetsen::DubbeleSneltoetsen(&hoofd))
        Meld(uit, QStringLiteral("DUBBELE SNELTOETS hoofdvenster (%1): %2")
                      .arg(hoofd.ActieveSubForm() ? hoofd.ActieveSubForm()->objectName() : QString(), d));
}

// The results of both persons as the assessments screen shows them.
void ToonUitkomsten(TOrvHoofdForm& hoofd, QTextStream& uit)
{
    Druk(Qt::Key_F4, Qt::ControlModifier);
    ControleerSneltoetsen(hoofd, uit);
    if (!BladerNaar(hoofd, QStringLiteral("Inkomen"))) return Meld(uit, QStringLiteral("GEEN UITKOMSTEN"));
    for (const char* rij : {"Belastbaar inkomen uit werk en woning", "Belastbaar inkomen uit sparen en beleggen",
                            "Verzamelinkomen"})
        Meld(uit, QStringLiteral("UITKOMST %1=%2").arg(QLatin1String(rij), RijOpScherm(hoofd, QLatin1String(rij)).join(u'|')));
    if (!BladerNaar(hoofd, QStringLiteral("Aanslag"))) return Meld(uit, QStringLiteral("GEEN AANSLAG"));
    for (const QString& rij : {QStringLiteral("Betaalde voorlopige aanslagen"),
                              QStringLiteral("Te betalen/terug te ontvangen (\u2013) belasting")})
        Meld(uit, QStringLiteral("UITKOMST %1=%2").arg(rij, RijOpScherm(hoofd, rij).join(u'|')));
}

// A second client of the office, without a partner.
const TPersoonInvoer kVisser{QStringLiteral("P."),       QStringLiteral("Visser"),  QStringLiteral("314159265"),
                             QStringLiteral("15031975"), QStringLiteral("Kerkweg"), QStringLiteral("3"),
                             QStringLiteral("5678CD"),   QStringLiteral("Zwolle")};

// The screen and page on display, and whose partner data the return holds.
void ToonPagina(TOrvHoofdForm& hoofd, QTextStream& uit, const QString& wat)
{
    TTavSubForm* scherm = hoofd.ActieveSubForm();
    Meld(uit, QStringLiteral("%1 doc=%2 pagina=%3/%4 aangever=%5 partner=%6")
                  .arg(wat)
                  .arg(hoofd.DocumentID)
                  .arg(scherm ? scherm->GeefWeergaveNaam() : QString(), scherm ? scherm->GeefPaginaNaam() : QString(),
                       PersoonVeld(0, 10021), PersoonVeld(1, 10021)));
}

// The headings over the columns of figures of the page on display, each as
// its text and the column it stands over ("Aangever:1", counted from the
// left in the row of the first figures): a heading stands over a figure when
// it ends where the figure ends, just above it.
QStringList KolomKoppen(TOrvHoofdForm& hoofd)
{
    TTavSubForm* scherm = hoofd.ActieveSubForm();
    if (!scherm) return {};
    QList<QLabel*> labels;
    for (QLabel* l : scherm->findChildren<QLabel*>())
        if (l->isVisible() && !l->text().trimmed().isEmpty()) labels << l;
    const auto plek = [scherm](const QWidget* w) { return QRect(w->mapTo(scherm, QPoint(0, 0)), w->size()); };
    static const QRegularExpression getal(QStringLiteral("^-?[0-9][0-9.]*$"));
    QStringList koppen;
    for (QLabel* kop : labels) {
        if (getal.match(kop->text().trimmed()).hasMatch()) continue;
        const QRect k = plek(kop);
        // The figures of the row under the heading, left to right.
        QList<QRect> cijfers;
        for (QLabel* l : labels) {
            const QRect c = plek(l);
            if (getal.match(l->text().trimmed()).hasMatch() && c.top() >= k.bottom() && c.top() <= k.bottom() + 8) cijfers << c;
        }
        std::sort(cijfers.begin(), cijfers.end(), [](const QRect& a, const QRect& b) { return a.left() < b.left(); });
        for (int i = 0; i < cijfers.size(); ++i)
            if (std::abs(cijfers.at(i).right() - k.right()) <= 2) koppen << QStringLiteral("%1:%2").arg(kop->text().trimmed()).arg(i + 1);
    }
    koppen.sort();
    return koppen;
}

THoofdvensterBestuurder Bestuurder(const QString& scenario, QTextStream& uit)
{
    return [scenario, &uit](TOrvHoofdForm& hoofd) {
        BeginRoute(hoofd);
        TDialoogBeantwoorder beantwoorder(uit, QStringLiteral("Jansen 2021"));
        // Every window of the road answers each key with one action.
        beantwoorder.controleerSneltoetsen = true;
        // Whose data the next name-and-address window takes.
        const TPersoonInvoer* volgende = &kAangever;
        // The name the next new return gets.
        QString aangifteNaam = QStringLiteral("Jansen 2021");
        beantwoorder.eigen = [&](QWidget* w) {
            if (WerkNieuweKlant(w, uit, volgende, aangifteNaam)) return true;
            if (auto* keuze = qobject_cast<TdlgNieuwePartner*>(w)) {
                if (!Eenmaal(w)) return true;
                Meld(uit, QStringLiteral("PARTNERKEUZE ") + keuze->windowTitle());
                QTimer::singleShot(0, keuze->bbOk, [k = keuze->bbOk] { Klik(k); });
                return true;
            }
            if (WerkSnelZoeken(w, uit, QStringLiteral("Jansen"))) return true;
            // The print dialog shows the return's workflow task.
            if (auto* afdruk = qobject_cast<TfrmAfdruk*>(w); afdruk && !afdruk->property("taakGemeld").toBool()) {
                afdruk->setProperty("taakGemeld", true);
                Meld(uit, QStringLiteral("AFDRUKTAAK ") + afdruk->LHuidigeTaak->text());
            }
            if (WerkAfdrukDialoog(w, uit, {QStringLiteral("Aangifte"), QStringLiteral("Aanslagen"),
                                           QStringLiteral("Aanbiedingsbrief")}))
                return true;
            if (auto* maak = qobject_cast<TdlgMaakVerzending*>(w)) {
                if (!Eenmaal(w)) return true;
                Meld(uit, QStringLiteral("VERZENDEN ") + maak->windowTitle());
                BewaarAfdruk(maak, QStringLiteral("verzenden"));
                const bool wachten = scenario == QLatin1String("akkoord");
                QTimer::singleShot(0, maak, [maak, wachten] {
                    if (wachten)
                        for (QAbstractButton* knop : maak->ergWachten->Knoppen()->buttons())
                            if (knop->text() == QLatin1String("Ja")) knop->click();
                    Klik(maak->bbMaakVerzendbestanden);
                });
                return true;
            }
            if (auto* akkoord = qobject_cast<TdlgTerugkoppelingKlant*>(w)) {
                if (!Eenmaal(w)) return true;
                Meld(uit, QStringLiteral("AKKOORD ") + akkoord->windowTitle());
                QTimer::singleShot(0, akkoord, [akkoord] {
                    akkoord->rbAkkoord->click();
                    Klik(akkoord->bbZetStatus);
                });
                return true;
            }
            if (auto* resultaten = qobject_cast<TfrmResults*>(w)) {
                Meld(uit, QStringLiteral("RESULTATEN ") + resultaten->windowTitle());
                BewaarAfdruk(resultaten, QStringLiteral("resultaten-") + resultaten->windowTitle());
                for (const QString& r : resultaten->Regels()) Meld(uit, QStringLiteral("REGEL ") + r);
                resultaten->accept();
                return true;
            }
            return false;
        };

        // 1-2. A client and his return through the wizard; on the person
        // screen married all year, the partner as a new person, left on the
        // partner's page.
        const auto metPartner = [&]() -> bool {
            Meld(uit, QStringLiteral("DOCUMENT %1").arg(NieuweAangifte(hoofd)));
            Druk(Qt::Key_F2, Qt::ControlModifier);
            ControleerSneltoetsen(hoofd, uit);
            if (!BladerNaar(hoofd, QStringLiteral("Situatie"))) {
                Meld(uit, QStringLiteral("GEEN SITUATIE"));
                return false;
            }
            for (QRadioButton* knop : hoofd.ActieveSubForm()->findChildren<QRadioButton*>())
                if (knop->isVisible() && knop->text() == QLatin1String("1")) Klik(knop);
            if (!BladerNaar(hoofd, QStringLiteral("Partner"))) {
                Meld(uit, QStringLiteral("GEEN PARTNERPAGINA"));
                return false;
            }
            volgende = &kPartner;
            if (QPushButton* kies = Knop(hoofd.ActieveSubForm(), QStringLiteral("Kies partner"))) Klik(kies);
            for (int i = 0; i < 20; ++i) Verwerk();
            return true;
        };
        if (scenario == QLatin1String("invoer")) {
            if (!metPartner()) return;
            Meld(uit, QStringLiteral("KOP ") + (hoofd.Kop ? hoofd.Kop->Tabs().join(u'|') : QString()));
            // 3. The box pages: wages, then savings, of each person.
            Druk(Qt::Key_F3, Qt::ControlModifier);
            ControleerSneltoetsen(hoofd, uit);
            if (!BladerNaar(hoofd, QStringLiteral("0110.00"), true)) return Meld(uit, QStringLiteral("GEEN LOON"));
            KiesPersoon(hoofd, 0);
            TypRijen(hoofd, {{QStringLiteral("Bouwbedrijf BV"), QString(), QStringLiteral("8000"), QStringLiteral("40000")}}, uit);
            KiesPersoon(hoofd, 1);
            TypRijen(hoofd, {{QStringLiteral("Zorginstelling"), QString(), QString(), QStringLiteral("20000")}}, uit);
            if (!BladerNaar(hoofd, QStringLiteral("3010.00"), true)) return Meld(uit, QStringLiteral("GEEN SPAREN"));
            for (int p = 0; p < 2; ++p) {
                KiesPersoon(hoofd, p);
                TypRijen(hoofd, {{QStringLiteral("NL0%1BANK012345678").arg(p + 1), QStringLiteral("Spaarbank"), QString(),
                                  QStringLiteral("100000"), QStringLiteral("100000")}},
                         uit);
            }
            // The declarant's provisional assessments: 500 income tax and
            // 100 health-insurance contribution paid.
            for (const auto& [code, omschrijving, bedrag] :
                 {std::tuple{"5000.10", "Voorlopige aanslag", "500"}, std::tuple{"5020.00", "Voorlopige aanslag Zvw", "100"}}) {
                if (!BladerNaar(hoofd, QLatin1String(code), true)) return Meld(uit, QStringLiteral("GEEN ") + QLatin1String(code));
                KiesPersoon(hoofd, 0);
                TypRijen(hoofd, {{QLatin1String(omschrijving), QLatin1String(bedrag)}}, uit);
            }
            // 4. The results on screen.
            ToonUitkomsten(hoofd, uit);
            // 5. Saved, and the window closed.
            Druk(Qt::Key_S, Qt::ControlModifier);
            Meld(uit, QStringLiteral("OPGESLAGEN %1 GEWIJZIGD %2").arg(hoofd.DocumentID).arg(AangifteGewijzigd() ? 1 : 0));
            return;
        }
        if (scenario == QLatin1String("koppen")) {
            // The overviews that show both persons, paged to with the keys.
            if (!metPartner()) return;
            Druk(Qt::Key_S, Qt::ControlModifier);
            Druk(Qt::Key_F3, Qt::ControlModifier);
            for (const QString doos : {QStringLiteral("0100.00"), QStringLiteral("0800.00")}) {
                if (!BladerNaar(hoofd, doos, true)) return Meld(uit, QStringLiteral("GEEN ") + doos);
                Meld(uit, QStringLiteral("KOPPEN %1 %2").arg(doos, KolomKoppen(hoofd).join(u' ')));
            }
            return;
        }
        if (scenario == QLatin1String("volgendeklant")) {
            // Ctrl+N and the wizard for the next client after a return left
            // on the partner's page.
            if (!metPartner()) return;
            Druk(Qt::Key_S, Qt::ControlModifier);
            ToonPagina(hoofd, uit, QStringLiteral("EERSTE"));
            volgende = &kVisser;
            aangifteNaam = QStringLiteral("Visser 2021");
            Druk(Qt::Key_N, Qt::ControlModifier);
            for (int i = 0; i < 40; ++i) Verwerk();
            ToonPagina(hoofd, uit, QStringLiteral("TWEEDE"));
            return;
        }
        if (scenario == QLatin1String("heropen")) {
            // 5. The return opened through the open dialog; what it shows.
            Druk(Qt::Key_O, Qt::ControlModifier);
            for (int i = 0; i < 20; ++i) Verwerk();
            Meld(uit, QStringLiteral("GEOPEND %1 %2").arg(hoofd.DocumentID).arg(HuidigBestand()));
            Druk(Qt::Key_F3, Qt::ControlModifier);
            for (const char* code : {"0110.00", "3010.00"}) {
                if (!BladerNaar(hoofd, QLatin1String(code), true)) continue;
                for (int p = 0; p < 2; ++p) {
                    KiesPersoon(hoofd, p);
                    Meld(uit, QStringLiteral("TOTALEN %1 %2 %3").arg(QLatin1String(code)).arg(p).arg(GridTotalen(hoofd)));
                }
            }
            ToonUitkomsten(hoofd, uit);
            // 6. The return form, the assessment and the covering letter (from
            // the office's template) printed to PDF.
            {
                QDir().mkpath(hoofd.BrievenMap);
                QFile sjabloon(QDir(hoofd.BrievenMap).filePath(QStringLiteral("Aanbiedingsbrief.rtf")));
                if (sjabloon.open(QIODevice::WriteOnly))
                    sjabloon.write("{\\rtf1 Geachte [de heer/mevr] [Achternaam],\\par [tekib]: [bedib] euro"
                                   "\\par [indien Zvw][tektot]: [bedtot] euro[einde indien]}");
            }
            Druk(Qt::Key_P, Qt::ControlModifier);
            for (int i = 0; i < 20; ++i) Verwerk();
            Meld(uit, QStringLiteral("TEKSTEN ") + hoofd.TekstenMap);
            // The warnings of the return's check, from their key.
            Druk(Qt::Key_F7);
            for (int i = 0; i < 10; ++i) Verwerk();
            // 7. The send files, then the send overview of the communication module.
            {
                auto* actie = hoofd.findChild<QAction*>(QStringLiteral("axVerzendbestandMaken"));
                Meld(uit, QStringLiteral("VERZENDACTIE %1").arg(actie && actie->isEnabled() ? 1 : 0));
            }
            Druk(Qt::Key_A, Qt::ControlModifier | Qt::AltModifier);
            for (int i = 0; i < 40; ++i) Verwerk();
            // The return's workflow on the "Algemeen" screen (Ctrl+F6).
            Druk(Qt::Key_F6, Qt::ControlModifier);
            for (int i = 0; i < 10; ++i) Verwerk();
            ControleerSneltoetsen(hoofd, uit);
            if (TTavSubForm* scherm = hoofd.ActieveSubForm()) {
                auto* taak = scherm->findChild<QLabel*>(QStringLiteral("LHuidigeTaak"));
                Meld(uit, QStringLiteral("ALGEMEEN %1/%2 %3").arg(scherm->GeefWeergaveNaam(), scherm->GeefPaginaNaam(),
                                                                   taak ? taak->text() : QString()));
            }
            AangifteGewijzigd() = false;
            return;
        }
        if (scenario == QLatin1String("bezwaar")) {
            // 9. The sent return waits for its final assessment; the
            // assessment differs, the return goes into objection, where the
            // assessment is typed in, and the objection is filed on 01-06-2022.
            beantwoorder.antwoord = mr::Yes;
            int vergelijkingen = 0, statussen = 0;
            const auto vorigeEigen = beantwoorder.eigen;
            beantwoorder.eigen = [&, vorigeEigen](QWidget* w) {
                if (WerkEenmaal<TfrmNieuweStatus>(w, [&](TfrmNieuweStatus& d) -> QWidget* {
                        Meld(uit, QStringLiteral("NIEUWE STATUS ") + d.windowTitle());
                        const QLatin1String status(++statussen == 1 ? "Wacht op definitieve aanslag"
                                                                    : "Definitieve aanslag wijkt af, in bezwaar");
                        for (QAbstractButton* k : d.rgNieuweStatus->buttons())
                            if (k->text() == status) Klik(k);
                        return d.bbZetStatus;
                    }))
                    return true;
                if (WerkEenmaal<TdlgKiesAanslag>(w, [&](TdlgKiesAanslag& d) -> QWidget* {
                        Meld(uit, QStringLiteral("KIES AANSLAG ") + d.windowTitle());
                        return d.btnNieuweAanslag;
                    }))
                    return true;
                if (WerkEenmaal<TdlgNieuweAanslag>(w, [&](TdlgNieuweAanslag& d) -> QWidget* {
                        Meld(uit, QStringLiteral("NIEUWE AANSLAG ") + d.windowTitle());
                        d.edDatum->clear();
                        Typ(d.edDatum, QStringLiteral("15042022"));
                        Meld(uit, QStringLiteral("SOORT %1").arg(KiesInLijst(d.cmbSoortAanslag, QStringLiteral("Definitieve aanslag"))));
                        return d.btnVerder;
                    }))
                    return true;
                // The new assessment's amounts as the assessment gives them: it differs.
                if (WerkEenmaal<TdlgShowAanslag>(w, [&](TdlgShowAanslag& d) -> QWidget* {
                        Meld(uit, QStringLiteral("AANSLAG ") + d.windowTitle());
                        Typ(d.Frame->kgBedrag, QStringLiteral("40000"));
                        Typ(d.Frame->kgBelasting, QStringLiteral("16000"));
                        for (QAbstractButton* k : d.rgStatus->buttons())
                            if (k->text().remove(u'&') == QLatin1String("Wijkt af")) Klik(k);
                        return d.bbSluiten;
                    }))
                    return true;
                // The comparison that follows leads to the objection, once.
                if (WerkEenmaal<TfrmAanslagVerg>(w, [&](TfrmAanslagVerg& d) -> QWidget* {
                        ++vergelijkingen;
                        Meld(uit, QStringLiteral("VERGELIJKING %1 BEZWAARKNOP %2").arg(vergelijkingen).arg(d.btnBezwaar->isEnabled() ? 1 : 0));
                        return vergelijkingen == 1 && d.btnBezwaar->isEnabled() ? d.btnBezwaar : d.bbSluiten;
                    }))
                    return true;
                if (auto* d = qobject_cast<TdlgInBezwaar*>(w)) {
                    TdlgInBezwaar::TFasePagina& bezwaar = d->Fasen[0];
                    // Without its assessment the objection has it chosen (typed in) first.
                    if (d->Data().Huidig[0].AanslagID == 0) {
                        if (Eenmaal(w, 0)) {
                            Meld(uit, QStringLiteral("BEZWAAR KIES ") + d->windowTitle());
                            KlikStraks(bezwaar.btnAanslagNr);
                        }
                    } else if (Eenmaal(w, 1)) {
                        Meld(uit, QStringLiteral("BEZWAAR ") + d->windowTitle());
                        // Back from the chooser: the dialog is the active window again.
                        d->activateWindow();
                        Verwerk();
                        BewaarAfdruk(d, QStringLiteral("bezwaar"));
                        if (QAbstractButton* ja = bezwaar.ErgGaanIn->button(static_cast<int>(bezwaar.Letters.indexOf(u'j'))))
                            Klik(ja);
                        Typ(bezwaar.kgIngediend, QStringLiteral("01062022"));
                        bezwaar.mmNotitie->setFocus();
                        Verwerk();
                        Meld(uit, QStringLiteral("INGEDIEND ") + d->Data().Huidig[0].DatumIngediend);
                        KlikStraks(d->bbSluiten);
                    }
                    return true;
                }
                return vorigeEigen(w);
            };
            Druk(Qt::Key_O, Qt::ControlModifier);
            for (int i = 0; i < 20; ++i) Verwerk();
            Druk(Qt::Key_F6, Qt::ControlModifier);
            for (int i = 0; i < 10; ++i) Verwerk();
            for (const char* knop : {"Taak afronden....", "Aanslagen...", "Bezwaar en beroep"}) {
                QPushButton* k = hoofd.ActieveSubForm() ? Knop(hoofd.ActieveSubForm(), QLatin1String(knop)) : nullptr;
                Meld(uit, QStringLiteral("KNOP %1 %2").arg(QLatin1String(knop)).arg(k ? 1 : 0));
                if (k) Klik(k);
                for (int i = 0; i < 40; ++i) Verwerk();
            }
            AangifteGewijzigd() = false;
            return;
        }
        if (scenario == QLatin1String("bezwaarheropen")) {
            // 10. The client opened again: his workflow shows, and the
            // client-year row holds the filing date.
            Druk(Qt::Key_O, Qt::ControlModifier);
            for (int i = 0; i < 20; ++i) Verwerk();
            Druk(Qt::Key_F6, Qt::ControlModifier);
            for (int i = 0; i < 10; ++i) Verwerk();
            if (TTavSubForm* scherm = hoofd.ActieveSubForm()) {
                auto* taak = scherm->findChild<QLabel*>(QStringLiteral("LHuidigeTaak"));
                Meld(uit, QStringLiteral("ALGEMEEN %1/%2 %3").arg(scherm->GeefWeergaveNaam(), scherm->GeefPaginaNaam(),
                                                                   taak ? taak->text() : QString()));
            }
            TUitschatveldenRec rij;
            if (TTavDataModule* dm = GetDataModule(); dm && GetUitSchatVelden(*dm, Invoer(0, b_PersoonID), 2021, rij))
                Meld(uit, QStringLiteral("BEZWAARIN %1 STATUS %2").arg(rij.BezwaarIn).arg(rij.BezwaarStatus));
            AangifteGewijzigd() = false;
            return;
        }
        if (scenario == QLatin1String("akkoord")) {
            // 8. The send files made again, now to wait for the client's
            // approval; the approval from the Verzenden menu hands them on.
            beantwoorder.antwoord = mr::Yes;
            Druk(Qt::Key_O, Qt::ControlModifier);
            for (int i = 0; i < 20; ++i) Verwerk();
            Druk(Qt::Key_A, Qt::ControlModifier | Qt::AltModifier);
            for (int i = 0; i < 40; ++i) Verwerk();
            auto* actie = hoofd.findChild<QAction*>(QStringLiteral("axTerugkoppelingKlant"));
            Meld(uit, QStringLiteral("AKKOORDACTIE %1").arg(actie && actie->isEnabled() ? 1 : 0));
            if (actie && actie->isEnabled()) actie->trigger();
            for (int i = 0; i < 40; ++i) Verwerk();
            // The send reports in the preview, from the menu.
            auto* verslag = hoofd.findChild<QAction*>(QStringLiteral("axVerzendverslag"));
            Meld(uit, QStringLiteral("VERSLAGACTIE %1").arg(verslag && verslag->isEnabled() ? 1 : 0));
            if (verslag && verslag->isEnabled()) verslag->trigger();
            for (int i = 0; i < 20; ++i) Verwerk();
            AangifteGewijzigd() = false;
            return;
        }
    };
}

// ------------------------------------------------------------ the tests

// What a line "UITKOMST <caption>=<declarant>|<partner>" says.
QStringList Uitkomst(const QString& uit, const QString& caption)
{
    return Regel(uit, QStringLiteral("UITKOMST ") + caption + u'=').section(u'=', 1).split(u'|');
}

// The engine's figure as the screens show it: an amount with thousands dots.
QString Bedrag(int32_t waarde) { return QLocale(QLocale::Dutch).toString(waarde); }

// The text of each page of a PDF file.
QStringList PdfPaginas(const QString& bestand)
{
    QPdfDocument pdf;
    if (pdf.load(bestand) != QPdfDocument::Error::None) return {};
    QStringList paginas;
    for (int i = 0; i < pdf.pageCount(); ++i) paginas << pdf.getAllText(i).text();
    return paginas;
}

// The amount after the label in the text ("" when the label is missing);
// a refund prints with its minus sign.
QString BedragNa(const QString& tekst, const QString& label)
{
    const QRegularExpressionMatch m =
        QRegularExpression(QRegularExpression::escape(label) + QStringLiteral("[ .]*\\s*(?:\u20ac\\s*)?(-?[0-9][0-9.]*)"))
            .match(tekst);
    return m.hasMatch() ? m.captured(1) : QString();
}

class Werkroute : public ::testing::Test {
protected:
    // With IB_WERKROUTE_VERSLAG set the home is kept, so that the program can
    // be started on it afterwards to look at the road's windows by eye.
    void SetUp() override { home.setAutoRemove(!qEnvironmentVariableIsSet("IB_WERKROUTE_VERSLAG")); }
    QTemporaryDir home;
};

// The income and profit overviews of a return with a partner head both
// columns of figures: "Aangever" over the declarant's, the kind of partner
// over the partner's.
TEST_F(Werkroute, OverzichtenHebbenKoppenVoorBeidePersonen)
{
    ASSERT_TRUE(home.isValid());
    const deur::Uitkomst u = Draai(home.path(), QStringLiteral("koppen"));
    ASSERT_TRUE(u.klaar) << Verslag(u);
    EXPECT_EQ(u.code, 0) << Verslag(u);
    for (const char* doos : {"0100.00", "0800.00"})
        EXPECT_EQ(Regel(u.uit, QStringLiteral("KOPPEN %1 ").arg(QLatin1String(doos))),
                  QStringLiteral("KOPPEN %1 Aangever:1 Echtgenoot:2").arg(QLatin1String(doos)))
            << Verslag(u);
    EXPECT_TRUE(Foutregels(u.fout).isEmpty()) << Verslag(u);
}

// A return left on its partner's page, then Ctrl+N and the wizard for a
// client without a partner: the new return opens on the person screen's
// first page, the declarant's, not on a partner page it does not have.
TEST_F(Werkroute, NieuweAangifteBegintOpDeEerstePagina)
{
    ASSERT_TRUE(home.isValid());
    const deur::Uitkomst u = Draai(home.path(), QStringLiteral("volgendeklant"));
    ASSERT_TRUE(u.klaar) << Verslag(u);
    EXPECT_EQ(u.code, 0) << Verslag(u);
    const QString eerste = Regel(u.uit, QStringLiteral("EERSTE "));
    ASSERT_TRUE(eerste.endsWith(QStringLiteral(" pagina=Persoon/Partner aangever=Jansen partner=Jansen-de Vries"))) << Verslag(u);
    const QString tweede = Regel(u.uit, QStringLiteral("TWEEDE "));
    EXPECT_NE(tweede.section(u' ', 1, 1), eerste.section(u' ', 1, 1)) << Verslag(u);
    EXPECT_NE(tweede.section(u' ', 1, 1), QStringLiteral("doc=0")) << Verslag(u);
    EXPECT_TRUE(tweede.endsWith(QStringLiteral(" pagina=Persoon/Aangever aangever=Visser partner="))) << Verslag(u);
    EXPECT_TRUE(Foutregels(u.fout).isEmpty()) << Verslag(u);
}

TEST_F(Werkroute, VanKlantTotVerzendbestand)
{
    ASSERT_TRUE(home.isValid());
    if (!home.autoRemove()) std::cout << "HOME " << home.path().toStdString() << std::endl;
    const deur::Uitkomst invoer = Draai(home.path(), QStringLiteral("invoer"));
    ASSERT_TRUE(invoer.klaar) << Verslag(invoer);
    ASSERT_EQ(invoer.code, 0) << Verslag(invoer);
    EXPECT_TRUE(Foutregels(invoer.fout).isEmpty()) << Verslag(invoer);
    EXPECT_EQ(Regel(invoer.uit, QStringLiteral("WIZARD")), QStringLiteral("WIZARD Wizard nieuwe aangifte")) << Verslag(invoer);
    EXPECT_TRUE(Regel(invoer.uit, QStringLiteral("AANGEVER")).contains(QLatin1String("Jansen"))) << Verslag(invoer);
    EXPECT_EQ(invoer.uit.count(QStringLiteral("\nNAW ")), 2) << Verslag(invoer);
    EXPECT_TRUE(Regel(invoer.uit, QStringLiteral("KOP")).contains(QLatin1String("Aangifte"))) << Verslag(invoer);
    EXPECT_EQ(invoer.uit.count(QStringLiteral("\nDOOS ")), 6) << Verslag(invoer);

    // The same return built straight in the engine gives the figures the
    // screens showed.
    ibtest::TTestAangifte a;
    a.Aangever(QStringLiteral("01061980")).Partner(QStringLiteral("01061982"));
    a.Kaart(QStringLiteral("0110.00"), 0, {{2, 8000}, {3, 40000}});
    a.Kaart(QStringLiteral("0110.00"), 1, {{3, 20000}});
    a.Kaart(QStringLiteral("3010.00"), 0, {{2, 100000}, {3, 100000}});
    a.Kaart(QStringLiteral("3010.00"), 1, {{2, 100000}, {3, 100000}});
    a.Kaart(QStringLiteral("5000.10"), 0, {{2, 500}});
    a.Kaart(QStringLiteral("5020.00"), 0, {{2, 100}});
    a.Herbereken();
    using B = TBron;
    const std::pair<const char*, TAanslagBron> rijen[] = {
        {"Belastbaar inkomen uit werk en woning", {B::Eigen, 430}},
        {"Belastbaar inkomen uit sparen en beleggen", {B::Eigen, 443}},
        {"Verzamelinkomen", {B::Eigen, 444}},
        {"Te betalen/terug te ontvangen (\u2013) belasting", {B::TeBetalen, 0}},
    };
    QStringList verwacht;
    for (const auto& [caption, bron] : rijen) {
        const QStringList getoond = Uitkomst(invoer.uit, QString::fromUtf8(caption));
        ASSERT_EQ(getoond.size(), 2) << caption << Verslag(invoer);
        for (int p = 0; p < 2; ++p) EXPECT_EQ(getoond.at(p), Bedrag(AanslagWaarde(bron, p))) << caption << " " << p;
    }
    EXPECT_EQ(Uitkomst(invoer.uit, QStringLiteral("Belastbaar inkomen uit werk en woning")),
              (QStringList{QStringLiteral("40.000"), QStringLiteral("20.000")}));
    EXPECT_EQ(Uitkomst(invoer.uit, QStringLiteral("Betaalde voorlopige aanslagen")).value(0), QStringLiteral("500"))
        << Verslag(invoer);
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("^OPGESLAGEN (\\d+) GEWIJZIGD 0$"), QRegularExpression::MultilineOption)
            .match(invoer.uit);
    ASSERT_TRUE(m.hasMatch()) << Verslag(invoer);
    const QString id = m.captured(1);

    // The office's central settings file carries the software registration
    // with the tax authority; the local settings name that file.
    QString lokaal;
    for (QDirIterator it(home.path(), {QStringLiteral("TarvonikLokaal.ini")}, QDir::Files, QDirIterator::Subdirectories);
         it.hasNext();)
        lokaal = it.next();
    ASSERT_FALSE(lokaal.isEmpty());
    {
        const QString centraal = QFileInfo(lokaal).absolutePath() + QStringLiteral("/TarvonikNetwerk.ini");
        TTavIniFile c(centraal);
        c.WriteString(QStringLiteral("Aangiftesoftware"), QStringLiteral("LeveranciersCode"), QStringLiteral("TRVK"));
        c.WriteString(QStringLiteral("Aangiftesoftware"), QStringLiteral("PakketId"), QStringLiteral("IB202101"));
        TTavIniFile(lokaal).WriteString(QStringLiteral("Algemeen"), QStringLiteral("TarvonikNetwerk.ini"), centraal);
    }

    // Started again: the return opened as it was saved.
    const deur::Uitkomst heropen = Draai(home.path(), QStringLiteral("heropen"));
    ASSERT_TRUE(heropen.klaar) << Verslag(heropen);
    ASSERT_EQ(heropen.code, 0) << Verslag(heropen);
    EXPECT_TRUE(Foutregels(heropen.fout).isEmpty()) << Verslag(heropen);
    EXPECT_TRUE(Regel(heropen.uit, QStringLiteral("GEOPEND ")).startsWith(QStringLiteral("GEOPEND ") + id + u' '))
        << Verslag(heropen);
    for (const auto& [caption, bron] : rijen)
        EXPECT_EQ(Uitkomst(heropen.uit, QString::fromUtf8(caption)), Uitkomst(invoer.uit, QString::fromUtf8(caption)))
            << caption << Verslag(heropen);
    EXPECT_TRUE(Regel(heropen.uit, QStringLiteral("TOTALEN 0110.00 0")).contains(QLatin1String("40.000"))) << Verslag(heropen);
    EXPECT_TRUE(Regel(heropen.uit, QStringLiteral("TOTALEN 0110.00 1")).contains(QLatin1String("20.000"))) << Verslag(heropen);
    EXPECT_TRUE(Regel(heropen.uit, QStringLiteral("TOTALEN 3010.00 1")).contains(QLatin1String("100.000"))) << Verslag(heropen);

    // The PDFs hold both persons' names, their box-1 incomes and the tax of
    // the first bracket.
    const QString teksten = Regel(heropen.uit, QStringLiteral("TEKSTEN ")).mid(8);
    ASSERT_FALSE(teksten.isEmpty()) << Verslag(heropen);
    QString alles;
    const QStringList pdfs = QDir(teksten).entryList({QStringLiteral("*.pdf")}, QDir::Files);
    EXPECT_GE(pdfs.size(), 4) << pdfs.join(u',').toStdString() << Verslag(heropen);
    // The declarant's assessment (the only one with a provisional assessment)
    // and his covering letter, page by page.
    QStringList aanslag, brief;
    for (const QString& f : pdfs) {
        const QStringList paginas = PdfPaginas(teksten + u'/' + f);
        const QString tekst = paginas.join(u'\n');
        alles += tekst + u'\n';
        if (tekst.contains(QLatin1String("Voorlopige aanslag")) && tekst.contains(QLatin1String("Totaal aanslagen")))
            aanslag = paginas;
        if (tekst.contains(QLatin1String("Geachte de heer Jansen"))) brief = paginas;
    }
    // The return form lists the declarant's wages with the employer's card (8,000 wage tax, 40,000 wage).
    // The assessment prints the tax of the first bracket. The savings give the box-3 yield section.
    for (const char* tekst : {"Jansen", "Jansen-de Vries", "40.000", "20.000", "Loon en ziektewetuitkeringen", "Bouwbedrijf BV",
                              "8.000", "Inkomen 1e schijf en belasting (9,45%)", "Totaal heffingvrij vermogen",
                              "Geachte de heer Jansen,"})
        EXPECT_TRUE(alles.contains(QLatin1String(tekst))) << tekst << "\n" << alles.toStdString();
    // After the provisional assessment of 500 the tax balance of the
    // declarant's assessment, the first line of its total of assessments on
    // the next page and the letter's amount to pay are one amount; the
    // total's balance adds the Zvw refund of 100, as the letter's total does.
    ASSERT_FALSE(aanslag.isEmpty()) << alles.toStdString();
    ASSERT_FALSE(brief.isEmpty()) << alles.toStdString();
    const QString aanslagTekst = aanslag.join(u'\n');
    const qsizetype voorlopig = aanslagTekst.indexOf(QLatin1String("Voorlopige aanslag"));
    const qsizetype totaal = aanslagTekst.indexOf(QLatin1String("Totaal aanslagen"));
    ASSERT_TRUE(voorlopig >= 0 && totaal > voorlopig) << aanslagTekst.toStdString();
    EXPECT_EQ(BedragNa(aanslagTekst.mid(voorlopig), QStringLiteral("Voorlopige aanslag")), QStringLiteral("-500"));
    const QString belasting = BedragNa(aanslagTekst.mid(voorlopig), QStringLiteral("Saldo"));
    const QString teBetalen =
        BedragNa(aanslagTekst.mid(totaal), QStringLiteral("Verschuldigde belasting en premie volksverzekeringen"));
    const QString saldo = BedragNa(aanslagTekst.mid(totaal), QStringLiteral("Saldo"));
    const QString briefTekst = brief.join(u'\n');
    const QString briefBedrag = BedragNa(briefTekst, QStringLiteral("Te betalen :"));
    const QString briefTotaal = BedragNa(briefTekst, QStringLiteral("Te betalen (totaal):"));
    EXPECT_FALSE(belasting.isEmpty()) << aanslagTekst.toStdString();
    EXPECT_EQ(teBetalen, belasting) << aanslagTekst.toStdString();
    EXPECT_EQ(briefBedrag, belasting) << briefTekst.toStdString();
    const auto getal = [](QString t) { return t.remove(u'.').toInt(); };
    EXPECT_EQ(getal(saldo), getal(belasting) - 100) << aanslagTekst.toStdString();
    EXPECT_EQ(briefTotaal, saldo) << briefTekst.toStdString();
    // The tax balance stands on the first page, the total on the second.
    EXPECT_TRUE(aanslag.at(0).contains(QLatin1String("Voorlopige aanslag"))) << aanslagTekst.toStdString();
    EXPECT_TRUE(aanslag.value(1).contains(QLatin1String("Totaal aanslagen"))) << aanslagTekst.toStdString();
    EXPECT_TRUE(heropen.uit.contains(QLatin1String("DIALOOG Waarschuwingen"))) << Verslag(heropen);
    // The print dialog shows the return's workflow task.
    EXPECT_GT(Regel(heropen.uit, QStringLiteral("AFDRUKTAAK ")).size(), 11) << Verslag(heropen);
    // The send files: the window opens from its key, both returns are placed
    // for the communication module and its send overview lists them.
    EXPECT_EQ(Regel(heropen.uit, QStringLiteral("VERZENDACTIE")), QStringLiteral("VERZENDACTIE 1")) << Verslag(heropen);
    EXPECT_EQ(Regel(heropen.uit, QStringLiteral("VERZENDEN ")), QStringLiteral("VERZENDEN Aanmaken verzendbestanden"))
        << Verslag(heropen);
    EXPECT_EQ(heropen.uit.count(QStringLiteral("Aangifte ter verzending in Zendvalk geplaatst")), 2) << Verslag(heropen);
    // The workflow screen shows the return's current task.
    const QString algemeen = Regel(heropen.uit, QStringLiteral("ALGEMEEN "));
    EXPECT_TRUE(algemeen.startsWith(QStringLiteral("ALGEMEEN Algemeen/Status ")) && algemeen.size() > 25)
        << Verslag(heropen);
    const struct {
        const char* naam;
        const char* bsn;
        const char* loon;
    } personen[] = {{"J. Jansen ", "123456782", "40000"}, {"M. Jansen-de Vries ", "111222333", "20000"}};
    for (const auto& p : personen) {
        const QString regel = Regel(heropen.uit, QStringLiteral("REGEL IB 2021    ") + QLatin1String(p.naam));
        EXPECT_TRUE(regel.contains(QLatin1String(p.bsn)) && regel.endsWith(QLatin1String(" Ok"))) << p.naam << Verslag(heropen);
    }
    // Each person's XBRL instance waits in the module's outgoing folder; it
    // parses, and its facts hold the person's BSN and wage.
    QStringList instanties;
    for (QDirIterator it(home.path(), {QStringLiteral("*.xbrl")}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
        instanties << it.next();
    ASSERT_EQ(instanties.size(), 2) << instanties.join(u',').toStdString() << Verslag(heropen);
    // The declarant's BSN of each instance (its "IDecl" context) with the wage it files.
    std::map<QString, QString> loonPerBsn;
    // The income facts of each person's instance, by BSN and element.
    std::map<QString, std::map<QString, QString>> feitenPerBsn;
    for (const QString& pad : instanties) {
        EXPECT_TRUE(pad.contains(QLatin1String("/Zendvalk/Verzenden/EDIfact/"))) << pad.toStdString();
        QFile f(pad);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << pad.toStdString();
        QDomDocument doc;
        QString fout;
        ASSERT_TRUE(doc.setContent(&f, false, &fout)) << pad.toStdString() << " " << fout.toStdString();
        QString bsn, loon;
        const QDomNodeList contexten = doc.elementsByTagName(QStringLiteral("xbrli:context"));
        for (int i = 0; i < contexten.size(); ++i) {
            const QDomElement c = contexten.at(i).toElement();
            if (c.attribute(QStringLiteral("id")) == QLatin1String("IDecl"))
                bsn = c.elementsByTagName(QStringLiteral("xbrli:identifier")).at(0).toElement().text();
        }
        // The software registration read at start is filed.
        for (const auto& [feit, waarde] : {std::pair{"bd-i:SoftwareSupplierCode", "TRVK"},
                                           std::pair{"bd-i:SoftwareVendorAccountNumber", "IB202101"}}) {
            const QDomNodeList l = doc.elementsByTagName(QLatin1String(feit));
            EXPECT_EQ(l.size(), 1) << feit;
            if (!l.isEmpty()) EXPECT_EQ(l.at(0).toElement().text(), QLatin1String(waarde)) << feit;
        }
        const QDomNodeList lonen = doc.elementsByTagName(QStringLiteral("bd-i:PresentWorkWages"));
        if (!lonen.isEmpty()) loon = lonen.at(0).toElement().text();
        loonPerBsn[bsn] = loon;
        for (const char* feit : {"bd-i:IncomeAfterPersonAttachedDeductionBox1", "bd-i:IncomeAfterPersonAttachedDeductionBox3",
                                 "bd-i:OverallIncome"}) {
            const QDomNodeList l = doc.elementsByTagName(QLatin1String(feit));
            if (!l.isEmpty()) feitenPerBsn[bsn][QLatin1String(feit)] = l.at(0).toElement().text();
        }
    }
    for (const auto& p : personen) EXPECT_EQ(loonPerBsn[QLatin1String(p.bsn)], QLatin1String(p.loon)) << p.naam;
    // One return's figures agree on the assessments screen, in each person's
    // printed assessment and in the person's filed instance (a figure that is
    // left out counts as 0); the balance to pay is on the screen and in the
    // print only.
    {
        const auto getal = [](QString t) { return t.isEmpty() ? 0 : t.remove(u'.').toInt(); };
        const struct {
            const char* scherm;
            const char* afdruk;
            const char* feit;
        } cijfers[] = {
            {"Belastbaar inkomen uit werk en woning", "Box 1: uw belastbaar inkomen uit werk en woning",
             "bd-i:IncomeAfterPersonAttachedDeductionBox1"},
            {"Belastbaar inkomen uit sparen en beleggen", "Box 3: uw belastbaar inkomen uit sparen en beleggen",
             "bd-i:IncomeAfterPersonAttachedDeductionBox3"},
            {"Verzamelinkomen", "Verzamelinkomen", "bd-i:OverallIncome"},
            {"Te betalen/terug te ontvangen (\u2013) belasting", "Saldo", nullptr},
        };
        const QString bestanden[] = {QStringLiteral("Jansen 2021 Aanslagen.pdf"),
                                     QStringLiteral("Jansen 2021 Aanslagen partner.pdf")};
        for (int p = 0; p < 2; ++p) {
            const QString afdruk = PdfPaginas(teksten + u'/' + bestanden[p]).join(u'\n');
            ASSERT_FALSE(afdruk.isEmpty()) << bestanden[p].toStdString() << pdfs.join(u',').toStdString();
            const std::map<QString, QString>& feiten = feitenPerBsn[QLatin1String(personen[p].bsn)];
            for (const auto& c : cijfers) {
                const QStringList scherm = Uitkomst(heropen.uit, QString::fromUtf8(c.scherm));
                ASSERT_EQ(scherm.size(), 2) << c.scherm << Verslag(heropen);
                const int getoond = getal(scherm.at(p));
                EXPECT_EQ(getal(BedragNa(afdruk, QString::fromUtf8(c.afdruk))), getoond)
                    << c.afdruk << " " << p << "\n" << afdruk.toStdString();
                if (c.feit) {
                    const auto f = feiten.find(QLatin1String(c.feit));
                    EXPECT_EQ(getal(f == feiten.end() ? QString() : f->second), getoond) << c.feit << " " << p;
                }
            }
        }
    }
    // 8. Made again to wait for the client's approval, the approval action is
    // offered and the approval places both returns.
    const deur::Uitkomst akkoord = Draai(home.path(), QStringLiteral("akkoord"));
    ASSERT_TRUE(akkoord.klaar) << Verslag(akkoord);
    EXPECT_EQ(akkoord.code, 0) << Verslag(akkoord);
    EXPECT_EQ(Regel(akkoord.uit, QStringLiteral("AKKOORDACTIE")), QStringLiteral("AKKOORDACTIE 1")) << Verslag(akkoord);
    EXPECT_EQ(Regel(akkoord.uit, QStringLiteral("AKKOORD ")), QStringLiteral("AKKOORD Terugkoppeling klant"))
        << Verslag(akkoord);
    EXPECT_EQ(akkoord.uit.count(QStringLiteral("Aangifte ter verzending in Zendvalk geplaatst")), 2) << Verslag(akkoord);
    EXPECT_EQ(Regel(akkoord.uit, QStringLiteral("VERSLAGACTIE")), QStringLiteral("VERSLAGACTIE 1")) << Verslag(akkoord);
    EXPECT_TRUE(akkoord.uit.contains(QLatin1String("DIALOOG Afdrukvoorbeeld op het scherm"))) << Verslag(akkoord);
    // 9-10. The objection's filing date reaches the client-year row as a
    // date: closing the objection and opening the client again show no error.
    const deur::Uitkomst bezwaar = Draai(home.path(), QStringLiteral("bezwaar"));
    ASSERT_TRUE(bezwaar.klaar) << Verslag(bezwaar);
    EXPECT_EQ(bezwaar.code, 0) << Verslag(bezwaar);
    EXPECT_TRUE(Foutregels(bezwaar.fout).isEmpty()) << Verslag(bezwaar);
    EXPECT_EQ(Regel(bezwaar.uit, QStringLiteral("SOORT")), QStringLiteral("SOORT 1")) << Verslag(bezwaar);
    EXPECT_EQ(Regel(bezwaar.uit, QStringLiteral("INGEDIEND")), QStringLiteral("INGEDIEND 01062022")) << Verslag(bezwaar);
    const deur::Uitkomst bezwaarHeropen = Draai(home.path(), QStringLiteral("bezwaarheropen"));
    ASSERT_TRUE(bezwaarHeropen.klaar) << Verslag(bezwaarHeropen);
    EXPECT_EQ(bezwaarHeropen.code, 0) << Verslag(bezwaarHeropen);
    EXPECT_TRUE(Foutregels(bezwaarHeropen.fout).isEmpty()) << Verslag(bezwaarHeropen);
    for (const deur::Uitkomst* u : {&bezwaar, &bezwaarHeropen})
        for (const char* fout : {"Ongeldige typeconversie", "Fout in ShowStatusWarning", "Fout bij bijwerken uitschatvelden"})
            EXPECT_FALSE(u->uit.contains(QLatin1String(fout))) << fout << Verslag(*u);
    EXPECT_TRUE(Regel(bezwaarHeropen.uit, QStringLiteral("ALGEMEEN ")).startsWith(QStringLiteral("ALGEMEEN Algemeen/Status ")))
        << Verslag(bezwaarHeropen);
    EXPECT_EQ(Regel(bezwaarHeropen.uit, QStringLiteral("BEZWAARIN")), QStringLiteral("BEZWAARIN 01062022 STATUS 9100"))
        << Verslag(bezwaarHeropen);
    // No window of the road has a key that two actions answer to.
    for (const deur::Uitkomst* u : {&invoer, &heropen, &akkoord, &bezwaar, &bezwaarHeropen})
        EXPECT_FALSE(u->uit.contains(QLatin1String("DUBBELE SNELTOETS"))) << Verslag(*u);
    // On request what the runs saw, to follow the road by eye.
    if (qEnvironmentVariableIsSet("IB_WERKROUTE_VERSLAG"))
        std::cout << Verslag(invoer) << Verslag(heropen) << Verslag(bezwaar) << Verslag(bezwaarHeropen) << std::flush;
}

}  // namespace

int main(int argc, char** argv) { return deur::DraaiTestsOfProgramma(argc, argv, Bestuurder, true); }
