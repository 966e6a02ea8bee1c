// Roads of the real program on a real screen: a virtual screen of 1280 × 800
// with a window manager, the main window maximised, and the user's clicks and
// key presses as real X events. Each run of the program is a process of its
// own (this test program starts itself) on a fresh home and a screen of its own.

#include "app/programma.h"
#include "app/tests/deur/deurhulp.h"
#include "app/tests/deur/routehulp.h"
#include "app/tests/deur/xscherm.h"
#include "controls/kolomgridform.h"
#include "controls/nieuwepartnerdialog.h"
#include "returndoc/persoonrecords.h"
#include "shell/bevestigkeuzeform.h"
#include "shell/fileform.h"
#include "shell/kiesbestandsbeheerdialog.h"
#include "shell/tavsubform.h"
#include "controls/resultatenwindow.h"
#include "shell/bestandsbeheerdbdialog.h"
#include "shell/serieafdrukdialog.h"
#include "shell/tavhoofdframeform.h"
#include "returndoc/kaartenbak.h"
#include "screens/doosform.h"
#include "controls/tavheaderform.h"
#include "shell/orvhoofdform.h"
#include "shell/nawgegevensdialog.h"
#include "calc/invoernummers.h"
#include "calc/rekenvariabelen.h"
#include "database/tavdataset.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTableView>
#include <QTimer>
#include <QDialog>
#include <QMessageBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QPointer>
#include <QProcess>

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

// Everything of the open return the user can see: every person field and
// answer of both persons, every general answer and every card, one per line.
QStringList AangifteInhoud()
{
    QStringList regels;
    for (int p = 0; p < 2; ++p) {
        for (int n = pr::EersteVeld; n <= pr::LaatsteVeld; ++n)
            if (const QString v = PersoonVeld(p, n).trimmed(); !v.isEmpty()) regels << QStringLiteral("veld %1 %2 %3").arg(p).arg(n).arg(v);
        for (int n = pr::EerstePersoonAntwoord; n <= pr::LaatstePersoonAntwoord; ++n)
            if (const QString v = PersoonAntwoord(p, n).trimmed(); !v.isEmpty())
                regels << QStringLiteral("antwoord %1 %2 %3").arg(p).arg(n).arg(v);
    }
    for (int n = pr::EersteAlgemeenAntwoord; n <= pr::LaatsteAlgemeenAntwoord; ++n)
        if (const QString v = AlgemeenAntwoord(n).trimmed(); !v.isEmpty()) regels << QStringLiteral("algemeen %1 %2").arg(n).arg(v);
    TKaartenbak& bak = Kaartenbak();
    for (int s = 1; bak.Aangemaakt() && s < bak.VolgendeVrij(); ++s)
        if (bak.Status(s) == 1) regels << QStringLiteral("kaart ") + QString::fromLatin1(bak.Kaart(s).Bytes().toHex());
    regels.sort();
    return regels;
}

// A return with a partner and a wage, taken out through file management
// into a folder and placed back from it; the return's content before and
// after, the claims, and what the lists showed.
void UitnemenEnTerug(TOrvHoofdForm& hoofd, TDialoogBeantwoorder& beantwoorder, QTextStream& uit)
{
    const TPersoonInvoer* volgende = &kAangever;
    beantwoorder.eigen = [&](QWidget* w) {
        if (WerkNieuweKlant(w, uit, volgende, QStringLiteral("Jansen 2021"))) return true;
        return WerkEenmaal<TdlgNieuwePartner>(w, [](TdlgNieuwePartner& d) -> QWidget* { return d.bbOk; });
    };
    const int document = NieuweAangifte(hoofd);
    Meld(uit, QStringLiteral("DOCUMENT %1").arg(document));
    Druk(Qt::Key_F2, Qt::ControlModifier);
    if (!BladerNaar(hoofd, QStringLiteral("Situatie"))) return Meld(uit, QStringLiteral("GEEN SITUATIE"));
    for (QRadioButton* knop : hoofd.ActieveSubForm()->findChildren<QRadioButton*>())
        if (knop->isVisible() && knop->text() == QLatin1String("1")) XKlik(knop, QPoint(6, knop->height() / 2));
    if (!BladerNaar(hoofd, QStringLiteral("Partner"))) return Meld(uit, QStringLiteral("GEEN PARTNERPAGINA"));
    volgende = &kPartner;
    if (QPushButton* kies = Knop(hoofd.ActieveSubForm(), QStringLiteral("Kies partner"))) XKlik(kies);
    Wacht(500);
    Druk(Qt::Key_F3, Qt::ControlModifier);
    if (BladerNaar(hoofd, QStringLiteral("0110.00"), true)) {
        KiesPersoon(hoofd, 0);
        TypRijen(hoofd, {{QStringLiteral("Bouwbedrijf BV"), QString(), QStringLiteral("8000"), QStringLiteral("40000")}}, uit);
    }
    Druk(Qt::Key_S, Qt::ControlModifier);
    Wacht(300);
    // The return as it opens from the database, before it goes out.
    hoofd.OpenDocumentNaVraag(document);
    Wacht(500);
    const QStringList voor = AangifteInhoud();
    Meld(uit, QStringLiteral("VOOR %1 regels").arg(voor.size()));

    const QString map = QDir::homePath() + QStringLiteral("/uitgenomen");
    QDir().mkpath(map);
    const auto resultaten = [&uit](QWidget* w) {
        auto* r = qobject_cast<TfrmResults*>(w);
        if (!r) return false;
        if (Eenmaal(w)) {
            Meld(uit, QStringLiteral("RESULTATEN ") + r->Regels().join(u' ').simplified());
            QTimer::singleShot(0, r, [r] { r->reject(); });
        }
        return true;
    };
    beantwoorder.eigen = [&, document, map](QWidget* w) {
        if (WerkEenmaal<TdlgKiesBestandsbeheer>(w, [](TdlgKiesBestandsbeheer& d) -> QWidget* { return d.Knop(102); }))
            return true;
        if (resultaten(w)) return true;
        if (WerkEenmaal<TfrmBevestigKeuze>(w, [map](TfrmBevestigKeuze& d) -> QWidget* {
                d.ZetMap(map);
                return d.bbJa;
            }))
            return true;
        auto* lijst = qobject_cast<TdlgBBuitnemen*>(w);
        if (!lijst) return false;
        if (Eenmaal(w)) {
            for (int r = 0; r < lijst->Rijen().size(); ++r)
                if (lijst->Rijen().at(r).ID == document) lijst->Lijst->selectRow(r);
            XKlikStraks(lijst->bbOk);
        } else if (Eenmaal(w, 1)) {
            XKlikStraks(lijst->bbTerug);
        }
        return true;
    };
    QAction* beheer = hoofd.TavHoofdFrame1->Actie(QStringLiteral("axBestandsbeheerGroot"));
    if (!beheer) return Meld(uit, QStringLiteral("GEEN BESTANDSBEHEER"));
    beheer->trigger();
    Wacht(500);
    Meld(uit, QStringLiteral("UITGENOMEN doc=%1 bestanden=%2")
                  .arg(hoofd.DocumentID)
                  .arg(QDir(map).entryList(QDir::Files).join(u'|')));

    beantwoorder.eigen = [&](QWidget* w) {
        if (WerkEenmaal<TdlgKiesBestandsbeheer>(w, [](TdlgKiesBestandsbeheer& d) -> QWidget* { return d.Knop(103); }))
            return true;
        if (resultaten(w)) return true;
        if (auto* venster = qobject_cast<TfrmFile*>(w)) {
            if (Eenmaal(w)) {
                Meld(uit, QStringLiteral("TERUGPLAATSEN %1 rijen").arg(venster->sgLijstOverzicht->rowCount()));
                venster->sgLijstOverzicht->selectAll();
                XKlikStraks(venster->bbTerugplaatsen);
            }
            return true;
        }
        if (w->windowTitle() == QLatin1String("Terugplaatsen aangiften")) {
            if (auto* start = w->findChild<QPushButton*>(QStringLiteral("bbStart")); start && Eenmaal(w)) XKlikStraks(start);
            return true;
        }
        return false;
    };
    beheer->trigger();
    Wacht(500);
    beantwoorder.eigen = nullptr;
    hoofd.OpenDocumentNaVraag(document);
    Wacht(500);
    const QStringList na = AangifteInhoud();
    Meld(uit, QStringLiteral("TERUG doc=%1 alleenlezen=%2 na=%3 regels").arg(hoofd.DocumentID).arg(hoofd.AlleenLezen ? 1 : 0).arg(na.size()));
    for (const QString& r : voor)
        if (!na.contains(r)) Meld(uit, QStringLiteral("VERSCHIL weg ") + r);
    for (const QString& r : na)
        if (!voor.contains(r)) Meld(uit, QStringLiteral("VERSCHIL nieuw ") + r);
}

// Where the import and send dialogs come up over the maximised main window:
// a line "VENSTER <title> <x>,<y> <width>x<height> HOOFD <x>,<y> <width>x<height>"
// per dialog, measured once the window manager has placed it. The actions'
// availability on a new return is not what is looked at: both are made
// available first.
void DialoogPlaatsen(TOrvHoofdForm& hoofd, TDialoogBeantwoorder& beantwoorder, QTextStream& uit)
{
    Meld(uit, QStringLiteral("DOCUMENT %1").arg(NieuweAangifte(hoofd)));
    beantwoorder.eigen = [&](QWidget* w) {
        auto* d = qobject_cast<QDialog*>(w);
        if (!d || qobject_cast<QMessageBox*>(w)) return false;
        if (!Eenmaal(w)) return true;
        // On a busy machine the window manager may take a while to map and
        // size the dialog: its place is read once it has a real size, at the
        // latest after fifteen seconds.
        auto* klok = new QTimer(d);
        auto begin = std::make_shared<QElapsedTimer>();
        begin->start();
        QObject::connect(klok, &QTimer::timeout, d, [&, d, klok, begin] {
            const QRect r = d->frameGeometry(), h = hoofd.frameGeometry();
            if ((r.width() <= 1 || r.height() <= 1) && begin->elapsed() < 15000) return;
            klok->stop();
            Meld(uit, QStringLiteral("VENSTER %1 %2,%3 %4x%5 HOOFD %6,%7 %8x%9")
                          .arg(d->windowTitle())
                          .arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height())
                          .arg(h.x()).arg(h.y()).arg(h.width()).arg(h.height()));
            d->reject();
        });
        klok->start(1000);
        return true;
    };
    for (const char* naam : {"axAanslagenImporteren", "axVerzendbestandMaken"}) {
        QAction* actie = hoofd.Actie(QLatin1String(naam));
        if (!actie) {
            Meld(uit, QStringLiteral("GEEN ACTIE ") + QLatin1String(naam));
            continue;
        }
        actie->setEnabled(true);
        actie->trigger();
        Wacht(2500);
    }
}

// "Persoonlijke gegevens" of the return's client, opened with " Wijzig NAW
// gegevens", something typed; then another program's window takes the
// focus. Lines: "NAW OPEN claim=<holder>", "ANDER actief=<window of ours
// active>", "NAW NA zichtbaar=<0|1> tekst=<field> claim=<holder>",
// "NAW DICHT claim=<holder>".
void NawEnAnderProgramma(TOrvHoofdForm& hoofd, TDialoogBeantwoorder& beantwoorder, QTextStream& uit)
{
    Meld(uit, QStringLiteral("DOCUMENT %1").arg(NieuweAangifte(hoofd)));
    const qint32 klant = Invoer(0, b_PersoonID);
    const auto claim = [klant] {
        TTavDataSet rij(cursorsoort::Vooruit, QStringLiteral("SELECT COALESCE(LockGebruikerID, 0) AS Houder FROM TavKlanten "
                                                             "WHERE ID = %1").arg(klant));
        return rij.Eof() ? -1 : rij.Waarde(QStringLiteral("Houder")).toLongLong();
    };
    beantwoorder.eigen = [&](QWidget* w) {
        auto* naw = qobject_cast<TdlgNAWgegevens*>(w);
        if (!naw) return false;
        if (!Eenmaal(w)) return true;
        QTimer::singleShot(0, naw, [&, naw = QPointer<TdlgNAWgegevens>(naw)] {
            Wacht(800);
            Meld(uit, QStringLiteral("NAW OPEN claim=%1").arg(claim()));
            QLineEdit* veld = naw ? naw->Veld(QStringLiteral("Plaats")) : nullptr;
            if (veld) {
                XKlik(veld);
                XToets(QStringLiteral("End"));
                XTyp(QStringLiteral("X7"));
            }
            QProcess ander;
            ander.start(QStringLiteral("xmessage"), {QStringLiteral("-geometry"), QStringLiteral("+40+40"),
                                                    QStringLiteral("Ander programma")});
            Wacht(2000);
            Meld(uit, QStringLiteral("ANDER actief=%1").arg(QApplication::activeWindow() ? 1 : 0));
            Meld(uit, QStringLiteral("NAW NA zichtbaar=%1 tekst=%2 claim=%3")
                          .arg(naw && naw->isVisible() ? 1 : 0)
                          .arg(naw && veld ? veld->text() : QStringLiteral("-"))
                          .arg(claim()));
            ander.kill();
            ander.waitForFinished();
            // Closed without saving what was typed.
            beantwoorder.antwoord = mr::Yes;
            if (naw && naw->isVisible()) XKlikStraks(naw->bbAnnuleren);
        });
        return true;
    };
    hoofd.WijzigNAW(0, false);
    Wacht(500);
    Meld(uit, QStringLiteral("NAW DICHT claim=%1").arg(claim()));
}

// What the person screen shows of the situation: the answer, the marker
// "<< kies de situatie" and which section tabs can be chosen.
void ToonSituatie(TOrvHoofdForm& hoofd, QTextStream& uit, const QString& wat)
{
    TTavSubForm* scherm = hoofd.ActieveSubForm();
    const auto* kies = scherm ? scherm->findChild<QLabel*>(QStringLiteral("lKiesSituatie")) : nullptr;
    QStringList tabs;
    for (int i = 0; hoofd.Kop && i < hoofd.Kop->Tabs().size(); ++i)
        if (hoofd.Kop->TabEnabled(i)) tabs << hoofd.Kop->Tabs().at(i).trimmed();
    Meld(uit, QStringLiteral("%1 doc=%2 pagina=%3 situatie=%4 kies=%5 partner=%6 tabs=%7")
                  .arg(wat)
                  .arg(hoofd.DocumentID)
                  .arg(scherm ? scherm->GeefWeergaveNaam() + u'/' + scherm->GeefPaginaNaam() : QString())
                  .arg(AlgemeenAntwoord(11036))
                  .arg(kies && kies->isVisible() ? 1 : 0)
                  .arg(PersoonVeld(1, 10021))
                  .arg(tabs.join(u',')));
}

// Two single returns (situation 4) of partners: Jansen's opened and shown on
// its situation page, the partner's joined through Extra, "Importeren
// aangifte partner"; then situation 1 clicked on the person page, the
// partner's page and another section visited, the return saved and opened
// again.
void PartnerAangifteToevoegen(TOrvHoofdForm& hoofd, TDialoogBeantwoorder& beantwoorder, QTextStream& uit)
{
    const int jansen = NieuweAangifte(hoofd);
    AangifteGewijzigd() = true;
    XToets(QStringLiteral("ctrl+s"));
    beantwoorder.eigen = [&uit](QWidget* w) { return WerkNieuweKlant(w, uit, &kPartner, QStringLiteral("Jansen-de Vries 2021")); };
    const int partner = NieuweAangifte(hoofd);
    AangifteGewijzigd() = true;
    XToets(QStringLiteral("ctrl+s"));
    Meld(uit, QStringLiteral("DOCUMENTEN %1 %2").arg(jansen).arg(partner));

    beantwoorder.eigen = [&uit](QWidget* w) { return WerkSnelZoeken(w, uit, QStringLiteral("Jansen")); };
    XToets(QStringLiteral("ctrl+o"));
    Wacht(500);
    ToonSituatie(hoofd, uit, QStringLiteral("GEOPEND"));

    XToets(QStringLiteral("ctrl+F2"));
    if (!BladerNaar(hoofd, QStringLiteral("Situatie"))) Meld(uit, QStringLiteral("GEEN SITUATIE"));
    ToonSituatie(hoofd, uit, QStringLiteral("VOOR"));
    beantwoorder.eigen = [&uit](QWidget* w) { return WerkSnelZoeken(w, uit, QStringLiteral("Jansen-de Vries")); };
    XToets(QStringLiteral("alt+x"));
    XToets(QStringLiteral("m"));
    Wacht(800);
    beantwoorder.eigen = nullptr;
    ToonSituatie(hoofd, uit, QStringLiteral("TOEGEVOEGD"));

    for (QRadioButton* knop : hoofd.ActieveSubForm()->findChildren<QRadioButton*>())
        if (knop->isVisible() && knop->text() == QLatin1String("1")) XKlik(knop, QPoint(6, knop->height() / 2));
    Wacht(300);
    ToonSituatie(hoofd, uit, QStringLiteral("SITUATIE"));
    XToets(QStringLiteral("Next"));
    Wacht(300);
    ToonSituatie(hoofd, uit, QStringLiteral("VOLGENDE"));
    XToets(QStringLiteral("ctrl+F3"));
    Wacht(300);
    ToonSituatie(hoofd, uit, QStringLiteral("AANGIFTE"));
    XToets(QStringLiteral("ctrl+s"));
    Wacht(300);
    beantwoorder.eigen = [&uit](QWidget* w) { return WerkSnelZoeken(w, uit, QStringLiteral("Jansen")); };
    XToets(QStringLiteral("ctrl+o"));
    Wacht(500);
    beantwoorder.eigen = nullptr;
    ToonSituatie(hoofd, uit, QStringLiteral("HEROPEND"));
    Meld(uit, QStringLiteral("KLANTEN %1 %2").arg(Invoer(0, b_PersoonID)).arg(Invoer(1, b_PersoonID)));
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
        if (scenario == QLatin1String("uitnemen")) return UitnemenEnTerug(hoofd, beantwoorder, uit);
        if (scenario == QLatin1String("dialogen")) return DialoogPlaatsen(hoofd, beantwoorder, uit);
        if (scenario == QLatin1String("naw-ander")) return NawEnAnderProgramma(hoofd, beantwoorder, uit);
        if (scenario == QLatin1String("partner-toevoegen")) return PartnerAangifteToevoegen(hoofd, beantwoorder, uit);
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
    for (const QString& wijze : {QStringLiteral("klik"), QStringLiteral("enter")}) {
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
// return's result line says for whom and which parts were not printed, and
// why, without a message per part; with PDF chosen the parts and the letter
// are PDF files in the texts folder, and the line names the person and the
// files. Neither run leaves a merged letter behind.
TEST_F(EchtScherm, SerieAfdrukMeldtPerAangifteEnVolgtDeUitvoer)
{
    struct Geval {
        const char* uitvoer;
        const char* resultaat;
        QStringList bestanden;
    };
    const Geval gevallen[] = {
        {"printer",
         "FOUT - Niet afgedrukt voor J. Jansen (Aangifte, Aanslagen, Aanbiedingsbrief): er is geen printer geïnstalleerd", {}},
        {"pdf",
         "Pdf-bestanden gemaakt voor J. Jansen: Jansen 2021 Aangifte.pdf, Jansen 2021 Aanslagen.pdf, Jansen 2021 "
         "Aanbiedingsbrief.pdf",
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

// A return with a partner and a wage taken out into a folder and placed
// back comes back as it was: every person field, answer and card the same,
// open for editing again.
TEST_F(EchtScherm, UitnemenEnTerugplaatsenGeeftDeAangifteOngewijzigdTerug)
{
    const Uitkomst u = Draai(QStringLiteral("uitnemen"));
    ASSERT_TRUE(u.klaar) << Verslag(u);
    EXPECT_EQ(u.code, 0) << Verslag(u);
    // The return goes out with its next-year document beside it, and is not
    // opened again (read-only, with a warning) once the list closes.
    EXPECT_EQ(Regel(u.uit, QStringLiteral("UITGENOMEN ")), QStringLiteral("UITGENOMEN doc=0 bestanden=Jansen 2021.A22a|Jansen 2021.a22v"))
        << Verslag(u);
    EXPECT_FALSE(u.uit.contains(QStringLiteral("is uitgenomen door"))) << Verslag(u);
    EXPECT_TRUE(u.uit.contains(QStringLiteral(" Teruggeplaatst"))) << Verslag(u);
    const QString document = Regel(u.uit, QStringLiteral("DOCUMENT ")).section(u' ', 1);
    EXPECT_TRUE(Regel(u.uit, QStringLiteral("TERUG ")).startsWith(QStringLiteral("TERUG doc=%1 alleenlezen=0 ").arg(document)))
        << Verslag(u);
    EXPECT_EQ(Regel(u.uit, QStringLiteral("VERSCHIL ")), QString()) << Verslag(u);
    EXPECT_FALSE(u.uit.contains(QStringLiteral("vj-bestand"))) << Verslag(u);
}

// The import and send dialogs open in the middle of the main window, not in
// the screen's top-left corner.
TEST_F(EchtScherm, DialogenOpenenMiddenOverHetHoofdvenster)
{
    const Uitkomst u = Draai(QStringLiteral("dialogen"));
    ASSERT_TRUE(u.klaar) << Verslag(u);
    const QRegularExpression regel(
        QStringLiteral("^VENSTER (.+) (-?\\d+),(-?\\d+) (\\d+)x(\\d+) HOOFD (-?\\d+),(-?\\d+) (\\d+)x(\\d+)$"),
        QRegularExpression::MultilineOption);
    QStringList gezien;
    for (auto it = regel.globalMatch(u.uit); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const auto g = [&m](int i) { return m.captured(i).toInt(); };
        const QRect venster(g(2), g(3), g(4), g(5)), hoofd(g(6), g(7), g(8), g(9));
        gezien << m.captured(1);
        EXPECT_LE(std::abs(venster.center().x() - hoofd.center().x()), 30) << m.captured(0).toStdString();
        EXPECT_LE(std::abs(venster.center().y() - hoofd.center().y()), 40) << m.captured(0).toStdString();
    }
    EXPECT_EQ(gezien, (QStringList{QStringLiteral("Importeer aanslagen"), QStringLiteral("Aanmaken verzendbestanden")}))
        << Verslag(u);
}

// "Persoonlijke gegevens" stays open with what was typed, and keeps its
// claim on the client, while another program has the focus; closing the
// window gives the claim up.
TEST_F(EchtScherm, PersoonlijkeGegevensBlijvenBijEenAnderProgramma)
{
    const Uitkomst u = Draai(QStringLiteral("naw-ander"));
    ASSERT_TRUE(u.klaar) << Verslag(u);
    const QString open = Regel(u.uit, QStringLiteral("NAW OPEN claim="));
    ASSERT_FALSE(open.isEmpty()) << Verslag(u);
    const QString houder = open.section(u'=', 1);
    EXPECT_NE(houder, QStringLiteral("0")) << Verslag(u);
    EXPECT_EQ(Regel(u.uit, QStringLiteral("ANDER")), QStringLiteral("ANDER actief=0")) << Verslag(u);
    const QString na = Regel(u.uit, QStringLiteral("NAW NA"));
    EXPECT_TRUE(na.startsWith(QStringLiteral("NAW NA zichtbaar=1 tekst="))) << Verslag(u);
    EXPECT_TRUE(na.section(QStringLiteral(" claim="), 0, 0).endsWith(QStringLiteral("X7"))) << Verslag(u);
    EXPECT_TRUE(na.endsWith(QStringLiteral(" claim=") + houder)) << Verslag(u);
    EXPECT_EQ(Regel(u.uit, QStringLiteral("NAW DICHT")), QStringLiteral("NAW DICHT claim=0")) << Verslag(u);
}

// Two single returns of partners, the declarant's open on the situation
// page: Extra, "Importeren aangifte partner" joins the partner's return, and
// the situation page takes the new situation at once: a click on 1 answers
// it and opens the other sections, the pages and the return can be left,
// and the saved return opens again with the partner and situation 1. No
// warning about a former partner stops the user on the way.
TEST_F(EchtScherm, PartnerAangifteToevoegenEnSituatieKiezen)
{
    const Uitkomst u = Draai(QStringLiteral("partner-toevoegen"));
    ASSERT_TRUE(u.klaar) << Verslag(u);
    EXPECT_EQ(u.code, 0) << Verslag(u);
    const QStringList documenten = Regel(u.uit, QStringLiteral("DOCUMENTEN ")).split(u' ');
    ASSERT_EQ(documenten.size(), 3) << Verslag(u);
    const QString jansen = documenten.at(1);
    EXPECT_TRUE(Regel(u.uit, QStringLiteral("VOOR ")).startsWith(QStringLiteral("VOOR doc=%1 pagina=Persoon/Situatie situatie=4 ").arg(jansen)))
        << Verslag(u);
    EXPECT_TRUE(u.uit.contains(QStringLiteral("MELDING Informatie: De aangifte van M. Jansen-de Vries is toegevoegd. Geef de "
                                              "nieuwe huwelijkse situatie aan.")))
        << Verslag(u);
    EXPECT_FALSE(u.uit.contains(QStringLiteral("(voormalige) partner aanwezig"))) << Verslag(u);
    const QString alleSchermen =
        QStringLiteral("tabs=Algemeen,Persoon,Aangifte,Jaarstukken,Investeringen,Aanslagen,Volgend jaar 2022,Middeling IB");
    const QString partner = QStringLiteral(" partner=Jansen-de Vries ");
    EXPECT_EQ(Regel(u.uit, QStringLiteral("TOEGEVOEGD ")),
              QStringLiteral("TOEGEVOEGD doc=%1 pagina=Persoon/Situatie situatie= kies=1%2tabs=Algemeen,Persoon").arg(jansen, partner))
        << Verslag(u);
    EXPECT_EQ(Regel(u.uit, QStringLiteral("SITUATIE ")),
              QStringLiteral("SITUATIE doc=%1 pagina=Persoon/Situatie situatie=1 kies=0%2%3").arg(jansen, partner, alleSchermen))
        << Verslag(u);
    EXPECT_TRUE(Regel(u.uit, QStringLiteral("VOLGENDE ")).contains(QStringLiteral(" pagina=Persoon/Partner "))) << Verslag(u);
    EXPECT_TRUE(Regel(u.uit, QStringLiteral("AANGIFTE ")).contains(QStringLiteral(" pagina=Aangifte/"))) << Verslag(u);
    const QString heropend = Regel(u.uit, QStringLiteral("HEROPEND "));
    EXPECT_TRUE(heropend.startsWith(QStringLiteral("HEROPEND doc=%1 ").arg(jansen))) << Verslag(u);
    EXPECT_TRUE(heropend.contains(QStringLiteral(" situatie=1 kies=0") + partner)) << Verslag(u);
    const QStringList klanten = Regel(u.uit, QStringLiteral("KLANTEN ")).split(u' ');
    ASSERT_EQ(klanten.size(), 3) << Verslag(u);
    EXPECT_NE(klanten.at(2).toInt(), 0) << Verslag(u);
    EXPECT_NE(klanten.at(2), klanten.at(1)) << Verslag(u);
}

}  // namespace

int main(int argc, char** argv) { return deur::DraaiTestsOfProgramma(argc, argv, Bestuurder, true); }
