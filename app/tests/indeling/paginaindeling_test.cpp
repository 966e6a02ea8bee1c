// Every page of every screen of the main window, laid out as a user sees it
// on a screen of 1280 × 800: the real program as main() starts it, offscreen,
// on a throw-away home, with a new client and his partner, their return with
// a wage and annual accounts with a turnover row. Each page is shown in turn
// and its visible controls are measured: a caption must not run under
// another control, no text may be cut inside its own control, and a control
// must lie within its page, unless a scroll bar lets the user reach it. A
// grid must show all of its columns or offer a scroll bar for them.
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

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyle>
#include <QTemporaryDir>
#include <QTimer>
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
bool Bereikbaar(const QWidget* w, const QWidget* venster)
{
    QRect deel = RechthoekIn(w, venster);
    for (const QWidget* o = w->parentWidget(); o; o = o->parentWidget()) {
        QRect rand = RechthoekIn(o, venster);
        const auto* schuif = qobject_cast<const QScrollArea*>(o->parentWidget());
        const bool viewport = schuif && schuif->viewport() == o;
        const bool opzij = viewport && schuif->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
        const bool omlaag = viewport && schuif->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
        if (opzij) {
            rand.setLeft(deel.left());
            rand.setRight(deel.right());
        }
        if (omlaag) {
            rand.setTop(deel.top());
            rand.setBottom(deel.bottom());
        }
        const QRect binnen = deel & rand;
        if (binnen.width() < deel.width() - kMarge || binnen.height() < deel.height() - kMarge) return false;
        deel = binnen;
        if (viewport) {
            const QRect beeld = RechthoekIn(o, venster);
            if (opzij) deel = QRect(beeld.left(), deel.top(), std::min(deel.width(), beeld.width()), deel.height());
            if (omlaag) deel = QRect(deel.left(), beeld.top(), deel.width(), std::min(deel.height(), beeld.height()));
        }
        if (o == venster) break;
    }
    return true;
}

// The faults of the controls that show on `scherm`, in the main window
// `venster`.
QStringList Indelingsfouten(QWidget* scherm, QWidget* venster)
{
    QList<QWidget*> controls;
    for (QWidget* w : scherm->findChildren<QWidget*>())
        if (w->isVisible() && IsControl(w) && !BinnenControl(w, scherm) && w->width() > 0 && w->height() > 0) controls << w;
    QStringList fouten;
    for (QWidget* w : controls) {
        const QRect heel = RechthoekIn(w, venster);
        if (!Bereikbaar(w, venster))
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

THoofdvensterBestuurder Bestuurder(const QString& scenario, QTextStream& uit)
{
    return [scenario, &uit](TOrvHoofdForm& hoofd) {
        BeginRoute(hoofd);
        hoofd.setWindowState(Qt::WindowNoState);
        hoofd.setGeometry(0, 0, kBreedte, kHoogte);
        Verwerk(20);
        TDialoogBeantwoorder beantwoorder(uit, QStringLiteral("Jansen 2021"));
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
        // "pagina:<screen>:<page>" shows one page only, to look at.
        const QString alleenScherm = scenario.section(u':', 1, 1), alleenPagina = scenario.section(u':', 2, 2);
        int paginas = 0;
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
                for (const QString& fout : Indelingsfouten(scherm, &hoofd))
                    Meld(uit, QStringLiteral("INDELING %1/%2: %3").arg(naam, pagina, fout));
                if (!alleenPagina.isEmpty()) {
                    Meld(uit, QStringLiteral("WACHT"));
                    BewaarAfdruk(&hoofd, naam + u'-' + pagina);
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
        Meld(uit, QStringLiteral("PAGINAS %1").arg(paginas));
        AangifteGewijzigd() = false;
    };
}

// ------------------------------------------------------------ the test

// Faults left as they are, each with its reason: none.
const QStringList kToegestaan{};

TEST(PaginaIndeling, ElkePaginaPastOp1280Bij800)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const Uitkomst u = Draai(home.path(), QStringLiteral("alles"));
    ASSERT_TRUE(u.klaar) << Verslag(u);
    EXPECT_EQ(u.code, 0) << Verslag(u);
    EXPECT_TRUE(Foutregels(u.fout).isEmpty()) << Verslag(u);
    EXPECT_EQ(Regel(u.uit, QStringLiteral("PARTNER")), QStringLiteral("PARTNER 1")) << Verslag(u);
    EXPECT_FALSE(u.uit.contains(QLatin1String("GEEN ")) || u.uit.contains(QLatin1String("NIET GETOOND")) ||
                 u.uit.contains(QLatin1String("PAGINA FOUT")))
        << Verslag(u);
    // Every screen shows its pages: well over a hundred in all.
    EXPECT_GT(Regel(u.uit, QStringLiteral("PAGINAS ")).mid(8).toInt(), 100) << Verslag(u);
    QStringList fouten;
    for (const QString& r : u.uit.split(u'\n'))
        if (r.startsWith(QLatin1String("INDELING ")) || r.startsWith(QLatin1String("PAGINA FOUT ")))
            if (!kToegestaan.contains(r)) fouten << r;
    EXPECT_TRUE(fouten.isEmpty()) << fouten.size() << " fouten:\n" << fouten.join(u'\n').toStdString();
}

}  // namespace

int main(int argc, char** argv) { return deur::DraaiTestsOfProgramma(argc, argv, Bestuurder); }
