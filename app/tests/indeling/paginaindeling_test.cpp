// Every page of every screen of the main window, laid out as a user sees it
// on a screen of 1280 × 800: the real program as main() starts it, offscreen
// on a screen of that size, on a throw-away home, with a new client and his
// partner, their return with a wage and annual accounts with a turnover row.
// Each page is shown in turn, once in a window of the screen's width and once
// in the maximised window, the tree at the width the program gives it, and
// its visible controls are measured: a caption must not run under another
// control, no text may be cut inside its own control, a heading over a
// column stands over that column, an input has a caption, and a control
// must lie within the page panel, unless the page scrolls down to it: what
// only sideways scrolling or dragging the divider brings into view is cut off. A grid must show all of
// its columns or offer a scroll bar for them. The tree of the maximised
// window shows its first-level entries uncut within a third of the room.
// Then the windows the program opens for this return (the send window among them) are measured against
// the screen: each fits with its buttons in view.
//
// To look at one page: run this program with "--programma pagina:<screen>:<page>"
// and IB_DEUR_AFDRUKMAP set (a picture of the window), or under a display with
// IB_DEUR_SCHERM and IB_INDELING_WACHT (milliseconds the page stays up).

#include "app/programma.h"
#include "app/tests/deur/deurhulp.h"
#include "app/tests/deur/routehulp.h"
#include "calc/rekenvariabelen.h"
#include "controls/kolomgridform.h"
#include "controls/nieuwepartnerdialog.h"
#include "foundation/errormessage.h"
#include "screens/subformdoos.h"
#include "screens/winstform.h"
#include "shell/orvhoofdform.h"
#include "shell/tavsubform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include <QAbstractButton>
#include <QAction>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyle>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QThread>

namespace {

using namespace deur;

// The main window filling a screen of 1280 × 800 under a title bar.
constexpr int kBreedte = 1280;
constexpr int kHoogte = 770;
// Overlaps and cuts of a pixel or two are antialiasing, not a fault.
constexpr int kMarge = 2;

// ------------------------------------------------------------ measuring

bool IsControl(const QWidget* w)
{
    if (auto* label = qobject_cast<const QLabel*>(w)) return !label->text().trimmed().isEmpty() || !label->pixmap().isNull();
    if (qobject_cast<const QScrollArea*>(w)) return false;
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) ||
           qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QAbstractScrollArea*>(w);
}

// A control that is part of another control (a grid's editor, a combo
// box's text field) is measured as that control.
bool BinnenControl(const QWidget* w, const QWidget* tot)
{
    for (const QWidget* o = w->parentWidget(); o && o != tot; o = o->parentWidget())
        if (IsControl(o) || qobject_cast<const QScrollBar*>(o)) return true;
    return false;
}

QRect RechthoekIn(const QWidget* w, const QWidget* in) { return QRect(w->mapTo(in, QPoint(0, 0)), w->size()); }

// Where a label's text stands: its content box narrowed to the text's size
// by its alignment.
QRect Inkt(const QLabel* label)
{
    const QRect binnen = label->contentsRect();
    QSize nodig = label->sizeHint();
    if (label->wordWrap()) nodig = QSize(binnen.width(), label->heightForWidth(label->width()));
    return QStyle::alignedRect(label->layoutDirection(), label->alignment(), nodig.boundedTo(binnen.size()), binnen);
}

QRect Bezet(const QWidget* w, const QWidget* in)
{
    if (auto* label = qobject_cast<const QLabel*>(w)) return Inkt(label).translated(w->mapTo(in, QPoint(0, 0)));
    return RechthoekIn(w, in);
}

QString Naam(const QWidget* w)
{
    QString tekst;
    if (auto* label = qobject_cast<const QLabel*>(w)) tekst = label->text();
    else if (auto* knop = qobject_cast<const QAbstractButton*>(w)) tekst = knop->text();
    tekst = tekst.remove(u'&').simplified();
    if (tekst.contains(u'<')) tekst.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    const QString naam = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
    return tekst.isEmpty() ? naam : naam + QStringLiteral(" \"") + tekst.left(40) + u'"';
}

// Whether the user can bring all of `w` into view in `venster`: each parent
// clips it, except along a direction in which a scroll area scrolls its
// content; what a scroll area brings into view lies within its viewport.
// Without `opzij` a page that the user must scroll sideways hides part of
// itself. `paneel` (the page panel) clips as a parent does: the part beyond
// it lies under the tree. A caption is measured by its text.
bool Bereikbaar(const QWidget* w, const QWidget* venster, const QWidget* paneel, bool opzij)
{
    QRect deel = Bezet(w, venster);
    auto past = [&deel](const QRect& rand) {
        const QRect binnen = deel & rand;
        if (binnen.width() < deel.width() - kMarge || binnen.height() < deel.height() - kMarge) return false;
        deel = binnen;
        return true;
    };
    for (const QWidget* o = w->parentWidget(); o; o = o->parentWidget()) {
        QRect rand = RechthoekIn(o, venster);
        const auto* schuif = qobject_cast<const QScrollArea*>(o->parentWidget());
        const bool viewport = schuif && schuif->viewport() == o;
        const bool zijwaarts = opzij && viewport && schuif->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
        const bool omlaag = viewport && schuif->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
        if (zijwaarts) {
            rand.setLeft(deel.left());
            rand.setRight(deel.right());
        }
        if (omlaag) {
            rand.setTop(deel.top());
            rand.setBottom(deel.bottom());
        }
        if (!past(rand)) return false;
        const QRect beeld = RechthoekIn(o, venster);
        if (zijwaarts) deel = QRect(beeld.left(), deel.top(), std::min(deel.width(), beeld.width()), deel.height());
        if (omlaag) deel = QRect(deel.left(), beeld.top(), deel.width(), std::min(deel.height(), beeld.height()));
        if (o == venster) break;
    }
    // The page panel clips sideways; downwards the page scrolls within it.
    const QRect rand = RechthoekIn(paneel, venster);
    return past(QRect(rand.left(), deel.top(), rand.width(), deel.height()));
}

// A heading over a column of a grid stands over that column: its text lies
// nearer the column's contents under it than any other column's. The first
// column holds the captions of the rows.
QStringList KopFouten(const QGridLayout* raster, const QList<QWidget*>& controls, const QWidget* venster)
{
    struct TCel {
        QWidget* w;
        int rij, kolom, kolommen;
    };
    QList<TCel> cellen;
    for (int i = 0; i < raster->count(); ++i) {
        QWidget* w = raster->itemAt(i)->widget();
        if (!w || !controls.contains(w)) continue;
        int r = 0, k = 0, rs = 0, ks = 0;
        raster->getItemPosition(i, &r, &k, &rs, &ks);
        cellen.append({w, r, k, ks});
    }
    // Where the contents of columns [van, tot] stand from row `na` on.
    auto inkt = [&](int van, int tot, int na) {
        int links = INT_MAX, rechts = INT_MIN;
        for (const TCel& c : cellen)
            if (auto* l = qobject_cast<QLabel*>(c.w);
                c.rij > na && c.kolom >= van && c.kolom + c.kolommen - 1 <= tot && !(l && l->wordWrap())) {
                const QRect r = Bezet(c.w, venster);
                links = std::min(links, r.left());
                rechts = std::max(rechts, r.right());
            }
        return std::pair{links, rechts};
    };
    auto afstand = [](int x, std::pair<int, int> bereik) {
        return x < bereik.first ? bereik.first - x : x > bereik.second ? x - bereik.second : 0;
    };
    QStringList fouten;
    for (const TCel& kop : cellen) {
        if (kop.kolom == 0 || !qobject_cast<QLabel*>(kop.w)) continue;
        const auto eigen = inkt(kop.kolom, kop.kolom + kop.kolommen - 1, kop.rij);
        if (eigen.first > eigen.second) continue;
        const int midden = Bezet(kop.w, venster).center().x();
        for (int k = 0; k < raster->columnCount(); ++k) {
            if (k >= kop.kolom && k < kop.kolom + kop.kolommen) continue;
            const auto ander = inkt(k, k, kop.rij);
            if (ander.first <= ander.second && afstand(midden, ander) < afstand(midden, eigen)) {
                fouten << QStringLiteral("kop boven andere kolom: %1 (kolom %2, staat bij kolom %3)")
                              .arg(Naam(kop.w))
                              .arg(kop.kolom)
                              .arg(k);
                break;
            }
        }
    }
    return fouten;
}

// The faults of the controls that show on `scherm`, in the main window
// `venster` with its page panel `paneel`; `opzij`: scrolling the page
// sideways brings a control into view.
QStringList Indelingsfouten(QWidget* scherm, QWidget* venster, QWidget* paneel, bool opzij)
{
    QList<QWidget*> controls;
    for (QWidget* w : scherm->findChildren<QWidget*>())
        if (w->isVisible() && IsControl(w) && !BinnenControl(w, scherm) && w->width() > 0 && w->height() > 0) controls << w;
    QStringList fouten;
    for (QWidget* w : controls) {
        const QRect heel = RechthoekIn(w, venster);
        if (!Bereikbaar(w, venster, paneel, opzij))
            fouten << QStringLiteral("buiten de pagina: %1 (%2,%3 %4×%5)")
                          .arg(Naam(w))
                          .arg(heel.x())
                          .arg(heel.y())
                          .arg(heel.width())
                          .arg(heel.height());
        // A text wider than its own control is cut.
        int nodig = 0;
        if (auto* label = qobject_cast<QLabel*>(w); label && !label->wordWrap()) nodig = label->sizeHint().width();
        else if (qobject_cast<QRadioButton*>(w) || qobject_cast<QCheckBox*>(w)) nodig = w->sizeHint().width();
        else if (auto* knop = qobject_cast<QPushButton*>(w))
            nodig = knop->fontMetrics().horizontalAdvance(knop->text().remove(u'&')) + 6;
        if (nodig > w->width() + kMarge) fouten << QStringLiteral("tekst afgesneden: %1 (%2 van %3)").arg(Naam(w)).arg(w->width()).arg(nodig);
        // A grid without a horizontal scroll bar shows all of its columns.
        if (auto* grid = qobject_cast<TKolomGrid*>(w); grid && grid->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff) {
            int kolommen = 0;
            for (int k = 0; k < grid->Maten().KolomCountShow(); ++k)
                kolommen += grid->Maten().ColWidth(k) + grid->Maten().LijnBreedte();
            if (kolommen > grid->viewport()->width() + kMarge)
                fouten << QStringLiteral("kolommen afgesneden: %1 (%2 van %3)").arg(Naam(w)).arg(grid->viewport()->width()).arg(kolommen);
        }
    }
    for (const QGridLayout* raster : scherm->findChildren<QGridLayout*>()) fouten << KopFouten(raster, controls, venster);
    // An input that its page placed without a caption or column headings
    // (a grid that only shows figures asks nothing).
    for (QWidget* w : scherm->findChildren<QWidget*>()) {
        if (!w->isVisible() || !w->property("zonderBijschrift").toBool()) continue;
        bool invoer = true;
        if (auto* grid = qobject_cast<TKolomGrid*>(w)) {
            invoer = false;
            for (int k = grid->Maten().FixedCols(); k < grid->Maten().KolomCount(); ++k)
                invoer = invoer || !grid->IsAlleenLezenKolom(k);
        }
        if (invoer) fouten << QStringLiteral("zonder bijschrift: ") + Naam(w);
    }
    // A caption that runs under another control.
    for (qsizetype i = 0; i < controls.size(); ++i) {
        QWidget* label = controls.at(i);
        if (!qobject_cast<QLabel*>(label)) continue;
        const QRect inkt = Bezet(label, venster);
        for (qsizetype j = 0; j < controls.size(); ++j) {
            QWidget* ander = controls.at(j);
            // A pair of captions is measured once.
            if (j == i || (qobject_cast<QLabel*>(ander) && j < i)) continue;
            if (label->isAncestorOf(ander) || ander->isAncestorOf(label)) continue;
            const QRect samen = inkt & Bezet(ander, venster);
            if (samen.width() > kMarge && samen.height() > kMarge)
                fouten << QStringLiteral("overlapt: %1 en %2").arg(Naam(label), Naam(ander));
        }
    }
    return fouten;
}

// The faults of the navigation tree beside the pages of the maximised main
// window: a first-level entry whose name the tree cuts, or a tree panel
// wider than a third of the room it shares with the page.
QStringList BoomFouten(TOrvHoofdForm& hoofd)
{
    QStringList fouten;
    auto* lijst = hoofd.BoomForm ? hoofd.BoomForm->findChild<QTreeWidget*>() : nullptr;
    if (!lijst) return {QStringLiteral("geen boom")};
    // The tree draws a name within its cell less a margin on either side.
    const int marge = 2 * (lijst->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, lijst) + 1);
    for (int i = 0; i < lijst->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* regel = lijst->topLevelItem(i);
        const int nodig = lijst->fontMetrics().horizontalAdvance(regel->text(0)) + marge;
        const int cel = lijst->visualItemRect(regel).width();
        if (nodig > cel) fouten << QStringLiteral("afgekapt: \"%1\" (%2 van %3)").arg(regel->text(0)).arg(cel).arg(nodig);
    }
    const int boom = hoofd.BoomPaneel()->width(), ruimte = boom + hoofd.FormulierPaneel()->width();
    if (boom > ruimte / 3 + 1) fouten << QStringLiteral("te breed: %1 van %2").arg(boom).arg(ruimte);
    return fouten;
}

// ------------------------------------------------------------ the child

// Annual accounts for the client, with a turnover row, so that the
// annual-accounts pages are open and hold data.
void MaakJaarstukken(TOrvHoofdForm& hoofd, QTextStream& uit)
{
    hoofd.GaNaarSubForm(QStringLiteral("Jaarstukken"));
    Verwerk(20);
    auto* winst = dynamic_cast<TSubFrmWinst*>(hoofd.ActieveSubForm());
    if (!winst) return Meld(uit, QStringLiteral("GEEN JAARSTUKKEN"));
    winst->bbNieuw->click();
    Verwerk(20);
    if (!hoofd.ToonSubForm(QStringLiteral("Jaarstukken"), QStringLiteral("1601.00"), -1))
        return Meld(uit, QStringLiteral("GEEN OMZET"));
    Verwerk(20);
    TypRijen(hoofd, {{QStringLiteral("Omzet winkel"), QStringLiteral("20000")}}, uit);
}

// A wage without withheld tax, so that the return ends in an assessment
// and the assessment pages show their longest texts.
void MaakLoon(TOrvHoofdForm& hoofd, QTextStream& uit)
{
    hoofd.ToonSubForm(QStringLiteral("Aangifte"), QStringLiteral("0110.00"), -1);
    Verwerk(20);
    if (HuidigeDoosCode().Code != QLatin1String("0110.00")) return Meld(uit, QStringLiteral("GEEN LOON"));
    TypRijen(hoofd, {{QStringLiteral("Bouwbedrijf BV"), QString(), QString(), QStringLiteral("90000")}}, uit);
}

// The maximised window on a real display: each entry of the tree of the
// person screen and of the return clicked as the user clicks it. The tree keeps one width on every page of a screen, shows its
// entries uncut, and every page fits beside it.
void KlikDoorDeBoom(TOrvHoofdForm& hoofd, QTextStream& uit)
{
    hoofd.setWindowState(Qt::WindowMaximized);
    // The window manager maximises the window in its own time.
    QElapsedTimer klok;
    klok.start();
    while (klok.elapsed() < 5000 && (!hoofd.isMaximized() || hoofd.width() < kBreedte)) {
        Verwerk();
        QThread::msleep(20);
    }
    Verwerk(20);
    Meld(uit, QStringLiteral("MAXIMAAL %1x%2").arg(hoofd.width()).arg(hoofd.height()));
    int geklikt = 0;
    for (const char* scherm : {"Persoon", "Aangifte"}) {
        hoofd.GaNaarSubForm(QLatin1String(scherm));
        Verwerk(10);
        auto* lijst = hoofd.BoomForm ? hoofd.BoomForm->findChild<QTreeWidget*>() : nullptr;
        if (!lijst) return Meld(uit, QStringLiteral("GEEN BOOM ") + QLatin1String(scherm));
        int breedte = -1;
        lijst->expandAll();
        Verwerk(2);
        QList<QTreeWidgetItem*> regels;
        for (QTreeWidgetItemIterator it(lijst); *it; ++it) regels << *it;
        for (QTreeWidgetItem* regel : regels) {
            lijst->scrollToItem(regel);
            Verwerk(2);
            QTest::mouseClick(lijst->viewport(), Qt::LeftButton, {}, lijst->visualItemRect(regel).center());
            Verwerk(5);
            ++geklikt;
            const QString waar = QLatin1String(scherm) + u'/' + regel->text(0);
            const int boom = hoofd.BoomPaneel()->width();
            if (breedte < 0) breedte = boom;
            if (boom != breedte) Meld(uit, QStringLiteral("BOOM %1: breedte %2, eerst %3").arg(waar).arg(boom).arg(breedte));
            for (const QString& fout : BoomFouten(hoofd)) Meld(uit, QStringLiteral("BOOM %1: %2").arg(waar, fout));
            if (TTavSubForm* actief = hoofd.ActieveSubForm())
                for (const QString& fout : Indelingsfouten(actief, &hoofd, hoofd.FormulierPaneel(), false))
                    Meld(uit, QStringLiteral("INDELING %1: %2").arg(waar, fout));
        }
    }
    Meld(uit, QStringLiteral("GEKLIKT %1").arg(geklikt));
}

THoofdvensterBestuurder Bestuurder(const QString& scenario, QTextStream& uit)
{
    return [scenario, &uit](TOrvHoofdForm& hoofd) {
        BeginRoute(hoofd);
        hoofd.setWindowState(Qt::WindowNoState);
        hoofd.setGeometry(0, 0, kBreedte, kHoogte);
        Verwerk(20);
        TDialoogBeantwoorder beantwoorder(uit, QStringLiteral("Jansen 2021"));
        beantwoorder.controleerMaat = true;
        // Whose data the next name-and-address window takes.
        const TPersoonInvoer* volgende = &kAangever;
        beantwoorder.eigen = [&](QWidget* w) {
            if (auto* keuze = qobject_cast<TdlgNieuwePartner*>(w)) {
                if (Eenmaal(w)) QTimer::singleShot(0, keuze->bbOk, [k = keuze->bbOk] { Klik(k); });
                return true;
            }
            return WerkNieuweKlant(w, uit, volgende, QStringLiteral("Jansen 2021")) ||
                   WerkNieuweJaarstukken(w, uit, QStringLiteral("Bakkerij Jansen"), QStringLiteral("bakkerij"));
        };
        Meld(uit, QStringLiteral("DOCUMENT %1").arg(NieuweAangifte(hoofd)));
        // Married all year, the partner a new person: the partner's pages and columns open.
        hoofd.ToonSubForm(QStringLiteral("Persoon"), QStringLiteral("Situatie"), -1);
        Verwerk(20);
        for (QRadioButton* knop : hoofd.ActieveSubForm()->findChildren<QRadioButton*>())
            if (knop->isVisible() && knop->text() == QLatin1String("1")) Klik(knop);
        hoofd.ToonSubForm(QStringLiteral("Persoon"), QStringLiteral("Partner"), -1);
        Verwerk(20);
        volgende = &kPartner;
        if (QPushButton* kies = Knop(hoofd.ActieveSubForm(), QStringLiteral("Kies partner"))) Klik(kies);
        Verwerk(20);
        Meld(uit, QStringLiteral("PARTNER %1").arg(RekenToestand().PartnerAanwezig ? 1 : 0));
        MaakLoon(hoofd, uit);
        MaakJaarstukken(hoofd, uit);
        if (scenario == QLatin1String("boomklik")) {
            KlikDoorDeBoom(hoofd, uit);
            AangifteGewijzigd() = false;
            return;
        }
        // "pagina:<screen>:<page>[:maximaal]" shows one page only, to look at.
        const QString alleenScherm = scenario.section(u':', 1, 1), alleenPagina = scenario.section(u':', 2, 2);
        int paginas = 0;
        // Every page in the window as it stands (`venster` names it in the
        // lines); `opzij`: a page may scroll sideways to show a control.
        auto meet = [&](const QString& venster, bool opzij) {
        // The screen whose tree was measured last.
        QString boomGemeten;
        for (const TSectieScherm& s : SectieSchermVolgorde()) {
            const QString naam = QString::fromLatin1(s.naam);
            if (!alleenScherm.isEmpty() && naam != alleenScherm) continue;
            hoofd.GaNaarSubForm(naam);
            Verwerk(5);
            TTavSubForm* scherm = hoofd.GeefSubForm(naam);
            if (!scherm || hoofd.ActieveSubForm() != scherm) {
                Meld(uit, QStringLiteral("SCHERM NIET GETOOND ") + naam);
                continue;
            }
            for (int i = 0; i < scherm->AantalPaginas(); ++i) {
                const QString pagina = scherm->PaginaNamen().at(i);
                if (!alleenPagina.isEmpty() && pagina != alleenPagina) continue;
                hoofd.ToonSubForm(naam, QString(), i);
                Verwerk(3);
                if (hoofd.ActieveSubForm() != scherm || scherm->HuidigePagina() != i) {
                    // A page that is not open for this return is shown all the
                    // same: its layout is the same once it opens.
                    try {
                        scherm->ToonPagina(i);
                    } catch (const std::exception& e) {
                        Meld(uit, QStringLiteral("PAGINA FOUT %1/%2: %3").arg(naam, pagina, QString::fromUtf8(e.what())));
                        continue;
                    }
                    Verwerk(3);
                }
                if (scherm->HuidigePagina() != i) {
                    // A page that stays closed to this return (a partner's, a
                    // child's) is laid out on its notebook page all the same.
                    QWidget* blad = scherm->Notebook() ? scherm->Notebook()->findChild<QWidget*>(pagina) : nullptr;
                    if (!blad || blad->parentWidget() != scherm->Notebook()) {
                        Meld(uit, QStringLiteral("PAGINA NIET GETOOND %1/%2").arg(naam, pagina));
                        continue;
                    }
                    scherm->Notebook()->setCurrentWidget(blad);
                    Verwerk(3);
                }
                ++paginas;
                // The tree of the maximised window shows the section's entries uncut.
                if (venster == QLatin1String("maximaal") && boomGemeten != naam) {
                    boomGemeten = naam;
                    for (const QString& fout : BoomFouten(hoofd))
                        Meld(uit, QStringLiteral("BOOM %1 %2: %3").arg(venster, naam, fout));
                }
                for (const QString& fout : Indelingsfouten(scherm, &hoofd, hoofd.FormulierPaneel(), opzij))
                    Meld(uit, QStringLiteral("INDELING %1 %2/%3: %4").arg(venster, naam, pagina, fout));
                if (!alleenPagina.isEmpty()) {
                    Meld(uit, QStringLiteral("WACHT"));
                    BewaarAfdruk(&hoofd, venster + u'-' + naam + u'-' + pagina);
                    // Under a real display the page stays up a while (milliseconds), to be looked at.
                    QElapsedTimer klok;
                    klok.start();
                    while (klok.elapsed() < qEnvironmentVariableIntValue("IB_INDELING_WACHT")) {
                        Verwerk();
                        QThread::msleep(20);
                    }
                }
            }
        }
        };
        const bool maximaal = scenario.section(u':', 3, 3) == QLatin1String("maximaal");
        // The page at its own width, scrolling sideways where it is wider.
        if (alleenScherm.isEmpty() || !maximaal) meet(QStringLiteral("venster"), true);
        if (alleenScherm.isEmpty() || maximaal) {
            // Maximised on the screen, the tree at the width the program gives
            // it: the divider cannot be moved, and every control stands in view
            // of the page panel or below it.
            hoofd.setWindowState(Qt::WindowMaximized);
            Verwerk(20);
            Meld(uit, QStringLiteral("MAXIMAAL %1x%2 BOOM %3 PAGINA %4")
                          .arg(hoofd.width())
                          .arg(hoofd.height())
                          .arg(hoofd.BoomPaneel()->width())
                          .arg(hoofd.FormulierPaneel()->width()));
            meet(QStringLiteral("maximaal"), false);
        }
        if (alleenScherm.isEmpty()) {
            // The windows a user opens for this return, each measured by the
            // dialog answerer and closed again.
            for (const char* naam : {"axVerzendbestandMaken", "axWaarschuwingen", "axZoeken", "axVoorkeuren",
                                     "axKantoorgegevens", "axAfdrukken", "axAfdrukinstellingen", "axDatabaseInfo",
                                     "axGebruiker", "axInstellingenPlanning", "axSpaarCalculator", "axInfo"}) {
                auto* actie = hoofd.findChild<QAction*>(QLatin1String(naam));
                if (!actie || !actie->isEnabled()) continue;
                actie->trigger();
                Verwerk(20);
                Meld(uit, QStringLiteral("GEOPEND ") + QLatin1String(naam));
            }
        }
        Meld(uit, QStringLiteral("PAGINAS %1").arg(paginas));
        AangifteGewijzigd() = false;
    };
}

// ------------------------------------------------------------ the test

TEST(PaginaIndeling, ElkePaginaPastOp1280Bij800)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    qputenv("IB_DEUR_SCHERMMAAT", "1280x800");
    const Uitkomst u = Draai(home.path(), QStringLiteral("alles"));
    ASSERT_TRUE(u.klaar) << Verslag(u);
    EXPECT_EQ(u.code, 0) << Verslag(u);
    EXPECT_TRUE(Foutregels(u.fout).isEmpty()) << Verslag(u);
    EXPECT_EQ(Regel(u.uit, QStringLiteral("PARTNER")), QStringLiteral("PARTNER 1")) << Verslag(u);
    EXPECT_FALSE(u.uit.contains(QLatin1String("GEEN ")) || u.uit.contains(QLatin1String("NIET GETOOND")) ||
                 u.uit.contains(QLatin1String("PAGINA FOUT")))
        << Verslag(u);
    EXPECT_EQ(Regel(u.uit, QStringLiteral("MAXIMAAL ")).section(u' ', 1, 1), QStringLiteral("1280x800")) << Verslag(u);
    // The send window is among the windows measured.
    EXPECT_TRUE(u.uit.contains(QLatin1String("GEOPEND axVerzendbestandMaken"))) << Verslag(u);
    // Every screen shows its pages: well over a hundred in all.
    EXPECT_GT(Regel(u.uit, QStringLiteral("PAGINAS ")).mid(8).toInt(), 100) << Verslag(u);
    QStringList fouten;
    for (const QString& r : u.uit.split(u'\n'))
        if (r.startsWith(QLatin1String("INDELING ")) || r.startsWith(QLatin1String("PAGINA FOUT ")) ||
            r.startsWith(QLatin1String("TE GROOT ")) || r.startsWith(QLatin1String("BOOM ")))
            fouten << r;
    EXPECT_TRUE(fouten.isEmpty()) << fouten.size() << " fouten:\n" << fouten.join(u'\n').toStdString();
}

// A virtual display with a window manager, for as long as it lives; not
// there when Xvfb or openbox is missing.
class TEchtScherm {
public:
    TEchtScherm()
    {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        const QString wm = QStandardPaths::findExecutable(QStringLiteral("openbox"));
        if (xvfb.isEmpty() || wm.isEmpty()) return;
        // The server picks a free display and writes its number.
        m_server.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                              QStringLiteral("1280x800x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        QElapsedTimer klok;
        klok.start();
        QByteArray nummer;
        while (klok.elapsed() < 10000 && !nummer.contains('\n') && m_server.state() != QProcess::NotRunning) {
            m_server.waitForReadyRead(200);
            nummer += m_server.readAllStandardOutput();
        }
        if (nummer.trimmed().isEmpty()) return;
        m_display = QStringLiteral(":") + QString::fromLatin1(nummer.trimmed());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), m_display);
        m_wm.setProcessEnvironment(env);
        m_wm.start(wm, {});
        m_wm.waitForStarted();
        // Give the window manager time to take the screen over.
        QThread::msleep(1500);
    }
    ~TEchtScherm()
    {
        for (QProcess* p : {&m_wm, &m_server}) {
            if (p->state() == QProcess::NotRunning) continue;
            p->terminate();
            if (!p->waitForFinished(5000)) {
                p->kill();
                p->waitForFinished();
            }
        }
    }
    QString Display() const { return m_display; }

private:
    QProcess m_server;
    QProcess m_wm;
    QString m_display;
};

// The maximised window on a display of 1280 × 800 with a window manager,
// every entry of the person screen's and the return's tree clicked: the
// tree stays at its width with its first-level entries uncut, and each page
// fits beside it.
TEST(PaginaIndeling, BoomEnPaginasOpEenEchtScherm)
{
    TEchtScherm scherm;
    if (scherm.Display().isEmpty()) GTEST_SKIP() << "geen Xvfb met openbox";
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM"), display = qgetenv("DISPLAY");
    qputenv("QT_QPA_PLATFORM", "xcb");
    qputenv("DISPLAY", scherm.Display().toLatin1());
    qputenv("IB_DEUR_SCHERM", "1");
    const Uitkomst u = Draai(home.path(), QStringLiteral("boomklik"));
    qunsetenv("IB_DEUR_SCHERM");
    qputenv("QT_QPA_PLATFORM", platform);
    if (display.isEmpty()) qunsetenv("DISPLAY");
    else qputenv("DISPLAY", display);
    ASSERT_TRUE(u.klaar) << Verslag(u);
    EXPECT_EQ(u.code, 0) << Verslag(u);
    EXPECT_TRUE(Foutregels(u.fout).isEmpty()) << Verslag(u);
    EXPECT_EQ(Regel(u.uit, QStringLiteral("MAXIMAAL ")), QStringLiteral("MAXIMAAL 1280x%1").arg(Regel(u.uit, QStringLiteral("MAXIMAAL ")).section(u'x', 1)))
        << Verslag(u);
    EXPECT_GT(Regel(u.uit, QStringLiteral("GEKLIKT ")).mid(8).toInt(), 100) << Verslag(u);
    QStringList fouten;
    for (const QString& r : u.uit.split(u'\n'))
        if (r.startsWith(QLatin1String("INDELING ")) || r.startsWith(QLatin1String("BOOM ")) || r.startsWith(QLatin1String("GEEN ")))
            fouten << r;
    EXPECT_TRUE(fouten.isEmpty()) << fouten.size() << " fouten:\n" << fouten.join(u'\n').toStdString();
}

}  // namespace

int main(int argc, char** argv) { return deur::DraaiTestsOfProgramma(argc, argv, Bestuurder); }
