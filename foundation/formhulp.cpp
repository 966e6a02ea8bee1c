/*
 * Applies one setting to many controls by walking Qt widget trees, and adds screen measures, cell
 * drawing and a print of a form. The walks choose the treatment by casting to small interfaces
 * such as TBindbaarGrid or TAlleenLezenControl, and otherwise use plain Qt calls or descend
 * further. Two values are kept between calls: the form whose repaints are suppressed, with its
 * nesting count, and the screen class. BeginVensterUpdate and EindVensterUpdate must be paired for
 * the same form, or its repaints stay off.
 */
#include "foundation/formhulp.h"

#include "foundation/errormessage.h"
#include "foundation/helpdiensten.h"
#include "foundation/jaarcodes.h"
#include "foundation/tavfout.h"
#include "foundation/tavform.h"
#include "foundation/varbinding.h"

#include <QAction>
#include <QDialog>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScreen>
#include <QWidget>

#include <cmath>
#include <cstdlib>

namespace {

QList<QWidget*> ChildWidgets(QWidget* ouder) { return ouder->findChildren<QWidget*>(Qt::FindDirectChildrenOnly); }

// The nearest TTavForm at or above the widget, so a form embedded in another window is found
// before that window; without one, the top-level window.
QWidget* FormVan(QWidget* w)
{
    for (QWidget* p = w; p; p = p->parentWidget())
        if (qobject_cast<TTavForm*>(p)) return p;
    return w ? w->window() : nullptr;
}

// The range is tested first because bitset::test throws for an index outside the set, and a
// negative tag would become a huge index.
bool InSet(const TTagSet& tags, int tag) { return tag >= 0 && tag <= 255 && tags.test(static_cast<std::size_t>(tag)); }

struct TVensterUpdate {
    // Becomes null by itself when the form is destroyed, which lets BeginVensterUpdate recognise a
    // count left behind by a deleted form.
    QPointer<QWidget> form;
    int aantal = 0;
};
TVensterUpdate& VensterUpdate()
{
    static TVensterUpdate v;
    return v;
}

int& SchermKlasseWaarde()
{
    // The highest class holds until BepaalSchermKlasse has run, and also when that finds no
    // screen.
    static int klasse = 5;
    return klasse;
}

QScreen* Scherm() { return QGuiApplication::primaryScreen(); }

int Dpi()
{
    QScreen* s = Scherm();
    // Without a screen 96 is assumed, which makes SchaalNaarScherm return its argument unchanged.
    return s ? static_cast<int>(std::lround(s->logicalDotsPerInch())) : 96;
}

bool IsTekstSoort(TvalType t) { return IsTekstType(t); }

}  // namespace

QString VervangJaarCodes(const QString& tekst, QWidget* form)
{
    // A null form is allowed: the cast then gives null and the codes are replaced without a form's
    // own codes.
    auto* basis = dynamic_cast<TTavBasisForm*>(form);
    if (!basis) return VervangJaarCodes(tekst, std::function<QString(QChar)>());
    return VervangJaarCodes(tekst, [basis](QChar c) { return basis->JaarCode(c); });
}

void VervangJaarCodesInControls(QWidget* container)
{
    QWidget* form = FormVan(container);
    auto vervang = [form](const QString& t) { return VervangJaarCodes(t, form); };
    // A std::function, because the lambda has to call itself. A control that replaces its own
    // texts is not searched further, so its inner labels are its own responsibility.
    std::function<void(QWidget*)> loop = [&](QWidget* ouder) {
        for (QWidget* w : ChildWidgets(ouder)) {
            if (auto* teksten = dynamic_cast<TJaarCodeTeksten*>(w)) {
                teksten->VervangTeksten(vervang);
            } else if (auto* label = qobject_cast<QLabel*>(w)) {
                label->setText(vervang(label->text()));
            } else {
                loop(w);
            }
        }
    };
    loop(container);
}

TTagSet MaakTagSet(std::initializer_list<int> tags)
{
    TTagSet s;
    // Numbers outside 0..255 are dropped silently: {5, 300} gives a set with only 5.
    for (int t : tags)
        if (t >= 0 && t <= 255) s.set(static_cast<std::size_t>(t));
    return s;
}

// An unset property reads as 0, so a set that contains 0 also matches every widget without a tag.
int Tag(const QObject* o) { return o->property("tag").toInt(); }
void ZetTag(QObject* o, int tag) { o->setProperty("tag", tag); }

void ZetControlsEnabled(bool aan, const QList<QObject*>& elementen)
{
    for (QObject* o : elementen) {
        // The grid test comes first, since a grid that is also a QWidget would otherwise be
        // disabled instead of made inactive. When an element raises, the ones before it in the
        // list have already been switched.
        if (auto* grid = dynamic_cast<TBindbaarGrid*>(o))
            grid->SetActief(aan);
        else if (auto* w = qobject_cast<QWidget*>(o))
            w->setEnabled(aan);
        else if (auto* a = qobject_cast<QAction*>(o))
            a->setEnabled(aan);
        else
            throw ETavFout(QString::fromLatin1(o->metaObject()->className()) +
                           QStringLiteral(" is niet gedefinieerd in ZetControlsEnabled"));
    }
}

void ZetEditsAan(int modus, const QList<QWidget*>& edits)
{
    if (modus != 0 && modus != 1) return;
    for (QWidget* w : edits) {
        if (auto* grid = dynamic_cast<TBindbaarGrid*>(w)) {
            grid->SetActief(modus == 1);
            if (modus == 1) w->setCursor(Qt::ArrowCursor);
        } else {
            w->setEnabled(modus == 1);
        }
    }
}

void ZetZichtbaar(bool zichtbaar, const QList<QWidget*>& controls)
{
    for (QWidget* w : controls) w->setVisible(zichtbaar);
}

void ZetLabelTeksten(const QString& tekst, const QList<QLabel*>& labels)
{
    for (QLabel* l : labels) l->setText(tekst);
}

void ZetZichtbaarOpTag(bool zichtbaar, const TTagSet& tags, QObject* eigenaar)
{
    for (QObject* o : eigenaar->children()) {
        ZetZichtbaarOpTag(zichtbaar, tags, o);
        if (auto* w = qobject_cast<QWidget*>(o); w && InSet(tags, Tag(w))) w->setVisible(zichtbaar);
    }
}

void ZetActiefOpTag(bool actief, const TTagSet& tags, QWidget* form)
{
    for (QWidget* w : form->findChildren<QWidget*>()) {
        // This handles what w holds, not w itself. A direct child of the form therefore has only
        // its activity switched by its own tag, while deeper widgets get both visibility and
        // activity. Deep widgets are reached once for each control above them, each time with the
        // same value.
        ZetZichtbaarOpTag(actief, tags, w);
        if (!InSet(tags, Tag(w))) continue;
        if (auto* grid = dynamic_cast<TBindbaarGrid*>(w))
            grid->SetActief(actief);
        else
            w->setEnabled(actief);
    }
}

void ZetAlleenLezenRecursief(QWidget* container, bool alleenLezen)
{
    for (QWidget* w : ChildWidgets(container)) {
        // The descent stops at a control that knows the read-only state; it has to pass the state
        // on to its own children. ZetGridInstellingRecursief, in contrast, also goes on below a
        // grid.
        if (auto* c = dynamic_cast<TAlleenLezenControl*>(w))
            c->ZetAlleenLezen(alleenLezen);
        else
            ZetAlleenLezenRecursief(w, alleenLezen);
    }
}

void ZetGridInstellingRecursief(QWidget* container, uint8_t instelling)
{
    for (QWidget* w : ChildWidgets(container)) {
        if (auto* grid = dynamic_cast<TBindbaarGrid*>(w)) grid->ZetGridInstelling(instelling);
        ZetGridInstellingRecursief(w, instelling);
    }
}

QWidget* ZoekControlVanKlasse(QWidget* container, const QMetaObject& klasse)
{
    for (QWidget* w : ChildWidgets(container)) {
        // The cast also accepts derived classes. The container itself is not tested, and a child
        // is tested before its own descendants.
        if (klasse.cast(w)) return w;
        if (QWidget* gevonden = ZoekControlVanKlasse(w, klasse)) return gevonden;
    }
    return nullptr;
}

QString UniekeComponentNaam(const QString& prefix, QObject* eigenaar)
{
    // With children "pnl1" and "pnl3" the prefix "pnl" gives "pnl2". The name is not reserved: the
    // caller must give it to a child before asking for the next one.
    for (int n = 1;; ++n) {
        const QString naam = prefix + QString::number(n);
        if (!eigenaar->findChild<QObject*>(naam, Qt::FindDirectChildrenOnly)) return naam;
    }
}

QPoint PositieOpForm(const QWidget* control)
{
    QPoint p;
    // Adds up the positions of the control and its parents, stopping before the form or window,
    // whose own position on the screen must not count. For the form itself the result is (0,0).
    for (const QWidget* w = control; w && !qobject_cast<const TTavForm*>(w) && !w->isWindow(); w = w->parentWidget())
        p += w->pos();
    return p;
}

void BeginVensterUpdate(QWidget* form)
{
    TVensterUpdate& v = VensterUpdate();
    if (!form) return;
    // Also starts afresh when the suppressed form has been destroyed in the meantime. While one
    // form is suppressed, a call for another form has no effect.
    if (v.aantal == 0 || !v.form) {
        v.form = form;
        v.aantal = 1;
        form->setUpdatesEnabled(false);
    } else if (v.form == form) {
        ++v.aantal;
    }
}

void EindVensterUpdate(QWidget* form)
{
    TVensterUpdate& v = VensterUpdate();
    // Ignores an end for a form that is not the suppressed one, so the ignored begin of a second
    // form can still have its matching end without disturbing the first.
    if (!form || v.aantal == 0 || v.form != form) return;
    if (--v.aantal == 0) {
        form->setUpdatesEnabled(true);
        v.form = nullptr;
    }
}

QWidget* OnderdrukteVenster() { return VensterUpdate().aantal > 0 ? VensterUpdate().form.data() : nullptr; }

// Both measures must reach a step, so the weaker one decides: 1920 x 1080 passes 1280 x 1024 but
// not the height of 1200, and gives 4.
int SchermKlasseVoor(int breedte, int hoogte)
{
    if (breedte < 800 || hoogte < 600) return 0;
    if (breedte < 1024 || hoogte < 768) return 1;
    if (breedte < 1152 || hoogte < 864) return 2;
    if (breedte < 1280 || hoogte < 1024) return 3;
    if (breedte < 1600 || hoogte < 1200) return 4;
    return 5;
}

void BepaalSchermKlasse()
{
    if (QScreen* s = Scherm()) SchermKlasseWaarde() = SchermKlasseVoor(s->size().width(), s->size().height());
}

int SchermKlasse() { return SchermKlasseWaarde(); }

QString SchermResolutieTekst()
{
    QScreen* s = Scherm();
    if (!s) return QStringLiteral("0x0");
    return QString::number(s->size().width()) + u'x' + QString::number(s->size().height());
}

bool IsKleurenScherm()
{
    QScreen* s = Scherm();
    return s && s->depth() > 8;
}

int SchermEenheid()
{
    QScreen* s = Scherm();
    if (!s) return 0;
    // The smaller of the two quotients, so that 95 units fit across and 71 down: 1920 x 1080 gives
    // min(20, 15) = 15.
    return std::min(s->size().width() / 95, s->size().height() / 71);
}

int MulDiv(int a, int b, int c)
{
    if (c == 0) return -1;
    // Widened to 64 bits first, because the product of two ints may not fit in an int.
    const long long teller = static_cast<long long>(a) * b;
    long long q = teller / c;
    const long long rest = teller % c;
    // The division cuts off towards zero, so a remainder of half the divisor or more moves the
    // result one step outward: 5 * 1 / 2 goes from 2 to 3, and -5 * 1 / 2 from -2 to -3. The sign
    // comes from the operands because q itself may be 0.
    if (std::llabs(rest) * 2 >= std::llabs(static_cast<long long>(c))) q += ((teller < 0) != (c < 0)) ? -1 : 1;
    return static_cast<int>(q);
}

// The point size shrinks as the resolution grows, which keeps the height in pixels about equal: 8
// at 96 dpi, 6 at 120 dpi.
int StandaardLettergrootte() { return MulDiv(8, 96, Dpi()); }

int SchaalNaarScherm(int waarde) { return MulDiv(waarde, Dpi(), 96); }

QRect VensterRuimte(const QWidget* venster)
{
    constexpr int kTitelbalk = 30, kTaakbalk = 40;
    const QScreen* scherm = venster && venster->screen() ? venster->screen() : QGuiApplication::primaryScreen();
    QRect ruimte = scherm ? scherm->availableGeometry() : QRect(0, 0, 1024, 768);
    // A free area equal to the whole screen is taken to mean that no taskbar was reported, so room
    // for one is kept at the bottom.
    if (scherm && ruimte == scherm->geometry()) ruimte.setBottom(ruimte.bottom() - kTaakbalk);
    const int titel = venster ? venster->geometry().top() - venster->frameGeometry().top() : 0;
    const int onder = venster ? venster->frameGeometry().bottom() - venster->geometry().bottom() : 0;
    ruimte.setTop(ruimte.top() + std::max(titel, kTitelbalk));
    ruimte.setBottom(ruimte.bottom() - onder);
    return ruimte;
}

int MaxTekstBreedte(const QStringList& regels, const QFont& font)
{
    const QFontMetrics fm(font);
    int breedste = 0;
    // Italic lines are measured with an extra blank, which leaves room for the overhang of a
    // slanted last letter. An empty list gives 0.
    for (const QString& r : regels) breedste = std::max(breedste, fm.horizontalAdvance(font.italic() ? r + u' ' : r));
    return breedste;
}

QSize VerschilInAfmeting(const QStringList& regelsA, int regelHoogte, const QFont& font, const QStringList& regelsB)
{
    const int hoogte = regelHoogte * static_cast<int>(regelsB.size() - regelsA.size());
    const int breedte = MaxTekstBreedte(regelsB, font) - MaxTekstBreedte(regelsA, font);
    return {breedte, hoogte};
}

void TekenLijn(QPainter& p, QPoint van, QPoint naar) { p.drawLine(van, naar); }

void TekenBedragInCel(const QString& tekst, const QRect& cel, QPainter& p, const QString& eenheid, TValutaDisp valuta,
                      TvalType soort, int verticaal, int marge)
{
    const QFontMetrics fm(p.font());
    // drawText places the baseline at y, so the ascent is added to the top of the cell.
    const int y = cel.top() + verticaal + fm.ascent();
    if (IsTekstSoort(soort) || tekst.isEmpty()) {
        p.drawText(cel.left() + marge, y, tekst);
        return;
    }
    QString getal = tekst.trimmed();
    bool eenheidApart = false;
    // The unit is split off only when the text starts with it: "EUR 12,50" with unit "EUR" leaves
    // "12,50" for the right edge.
    if (valuta != vdGeen && !eenheid.isEmpty() && getal.startsWith(eenheid)) {
        getal = getal.mid(eenheid.size()).trimmed();
        eenheidApart = true;
    }
    const int getalX = cel.right() - marge - fm.horizontalAdvance(getal);
    p.drawText(getalX, y, getal);
    // The number goes first: when the unit would run into it, the unit is left out.
    if (eenheidApart && cel.left() + marge + fm.horizontalAdvance(eenheid) < getalX)
        p.drawText(cel.left() + marge, y, eenheid);
}

void DrukSchermAf(QWidget* form, QPrinter* printer)
{
    if (!form) return;
    // The area of the screen the form covers, in 8 bits per pixel.
    const QImage beeld = form->grab().toImage().convertToFormat(QImage::Format_Indexed8);
    QPrinter standaard;
    QPrinter* doel = printer ? printer : &standaard;
    const QString naam = doel->outputFileName().isEmpty() ? doel->printerName() : doel->outputFileName();
    // When no dialog is registered ToonMelding gives 1, which equals mr::OK, so the print then
    // goes ahead without a question.
    if (ToonMelding(QStringLiteral("Afdruk scherm naar ") + naam + u'?', TMsgDlgType::mtConfirmation,
                    mb::OK | mb::Cancel, 0) != mr::OK)
        return;
    QPainter p;
    if (!p.begin(doel)) {
        FoutMelding(QStringLiteral("Afdruk scherm naar ") + naam + QStringLiteral(" is mislukt"));
        return;
    }
    const QRect pagina = p.viewport();
    QSize maat = beeld.size();
    // A portrait page is filled over its width, a landscape page over its height, and the other
    // measure follows the image's proportions: 1000 x 500 on a page of 2000 x 3000 becomes 2000 x
    // 1000. The zero tests prevent a division by zero for an empty image.
    if (pagina.width() <= pagina.height())
        maat = QSize(pagina.width(), beeld.width() ? beeld.height() * pagina.width() / beeld.width() : 0);
    else
        maat = QSize(beeld.height() ? beeld.width() * pagina.height() / beeld.height() : 0, pagina.height());
    p.drawImage(QRect(QPoint(0, 0), maat), beeld);
    p.end();
}

QPushButton* HelpKnop(QDialog* venster, const QString& onderwerp)
{
    venster->setProperty("helpOnderwerp", onderwerp);
    // The topic is captured by value because the lambda outlives this call. The help service is
    // looked up at each click, so it may be registered after the dialog is built.
    const auto toon = [onderwerp] {
        if (HelpDiensten().toonOnderwerp) HelpDiensten().toonOnderwerp(onderwerp);
    };
    auto* knop = new QPushButton(QStringLiteral("&Help"), venster);
    knop->setObjectName(QStringLiteral("bbHelp"));
    knop->setAutoDefault(false);
    QObject::connect(knop, &QPushButton::clicked, venster, toon);
    auto* f1 = new QAction(venster);
    f1->setShortcut(QKeySequence(Qt::Key_F1));
    QObject::connect(f1, &QAction::triggered, venster, toon);
    // The shortcut only works once the action has been added to a widget; being its child is not
    // enough.
    venster->addAction(f1);
    return knop;
}
