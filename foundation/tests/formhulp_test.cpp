/*
 * Exercises the form helpers on small widget trees built per test: year codes, switching controls
 * on and off, tags, tree searches, repaint suppression, screen measures, drawing amounts and
 * printing a form. Two fake controls, a grid and a group, record what the helpers pass them
 * through their interfaces, so a test can tell an interface call from a plain QWidget call.
 * Drawing is judged by which image columns hold ink. Printing asks through the shared message
 * handler, which that test replaces and must put back.
 */
#include "foundation/errormessage.h"
#include "foundation/formhulp.h"
#include "foundation/tavfout.h"
#include "foundation/tavform.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QFontMetrics>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// A column grid as far as these helpers use it.
class NepGrid : public QWidget, public TBindbaarGrid {
public:
    using QWidget::QWidget;
    QObject* ControlObject() override { return this; }
    bool IsIngeschakeld() const override { return isEnabled(); }
    void ZetIngeschakeld(bool aan) override { setEnabled(aan); }
    bool KanFocusKrijgen() const override { return true; }
    TvalType GetKolomValidatie(int) const override { return valInt; }
    int GeefItemNummer(int, int) const override { return 0; }
    void ZetItemOffset(int) override {}
    TWaardeRecord GeefWaarde(int, int) const override { return {}; }
    void ZetWaarde(int, int, const TWaardeRecord&) override {}
    bool KanInvoeren() const override { return actief; }
    void SetActief(bool a) override { actief = a; }
    void ZetGridInstelling(uint8_t i) override { instelling = i; }
    // Kept apart from isEnabled, so a test sees which of the two a helper switched.
    bool actief = true;
    int instelling = -1;
};

// A control with a read-only state and texts of its own.
class NepGroep : public QFrame, public TAlleenLezenControl, public TJaarCodeTeksten {
public:
    using QFrame::QFrame;
    void ZetAlleenLezen(bool a) override { alleenLezen = a; }
    void VervangTeksten(const std::function<QString(const QString&)>& vervang) override
    {
        for (QString& t : items) t = vervang(t);
    }
    bool alleenLezen = false;
    QStringList items{"Voor ###-", "Na ####"};
};

// Answers the code x itself and leaves the others to the base form, which keeps ###y as it stands.
class EigenCodesForm : public TTavBasisForm {
public:
    QString JaarCode(QChar c) override { return c == u'x' ? QStringLiteral("2019") : TTavBasisForm::JaarCode(c); }
    void VerwerkVerversBericht() override {}
};

TEST(FormHulp, YearCodesFollowTheForm)
{
    QWidget gewoon;
    // The plain widget has no codes of its own, so ###x stays while #### becomes 2021.
    EXPECT_EQ(VervangJaarCodes(QStringLiteral("#### / ###x"), &gewoon), QStringLiteral("2021 / ###x"));
    std::unique_ptr<EigenCodesForm> form(MaakTavForm<EigenCodesForm>());
    EXPECT_EQ(VervangJaarCodes(QStringLiteral("#### / ###x / ###y"), form.get()), QStringLiteral("2021 / 2019 / ###y"));

    auto* paneel = new QFrame(form.get());
    auto* label = new QLabel(QStringLiteral("Inkomen ###x"), paneel);
    auto* groep = new NepGroep(paneel);
    auto* knop = new QPushButton(QStringLiteral("Jaar ####"), form.get());
    // Label and group sit inside the panel, so the walk has to go below the form's direct
    // children.
    VervangJaarCodesInControls(form.get());
    EXPECT_EQ(label->text(), QStringLiteral("Inkomen 2019"));
    EXPECT_EQ(groep->items, (QStringList{"Voor 2020", "Na 2021"}));
    EXPECT_EQ(knop->text(), QStringLiteral("Jaar ####"));  // button captions are not rewritten
}

TEST(FormHulp, ZetControlsEnabledKnowsGridsWidgetsAndActions)
{
    QWidget ouder;
    auto* grid = new NepGrid(&ouder);
    auto* edit = new QLineEdit(&ouder);
    QAction actie(QStringLiteral("Afdrukken"));
    ZetControlsEnabled(false, {grid, edit, &actie});
    EXPECT_FALSE(grid->actief);
    EXPECT_TRUE(grid->isEnabled());
    EXPECT_FALSE(edit->isEnabled());
    EXPECT_FALSE(actie.isEnabled());
    QTimer timer;
    try {
        ZetControlsEnabled(true, {edit, &timer});
        FAIL() << "no exception";
    } catch (const ETavFout& e) {
        EXPECT_EQ(e.Melding(), QStringLiteral("QTimer is niet gedefinieerd in ZetControlsEnabled"));
    }

    // The first argument is a number: 1 turns the controls on and 0 turns them off. The 2 meets
    // controls that are on already, so it shows only that they are not switched off.
    ZetEditsAan(1, {grid, edit});
    EXPECT_TRUE(grid->actief);
    EXPECT_TRUE(edit->isEnabled());
    ZetEditsAan(2, {grid, edit});
    EXPECT_TRUE(edit->isEnabled());
    ZetEditsAan(0, {grid, edit});
    EXPECT_FALSE(grid->actief);
    EXPECT_FALSE(edit->isEnabled());
}

TEST(FormHulp, TagsSelectVisibilityAndActivity)
{
    QWidget form;
    auto* paneel = new QFrame(&form);
    auto* binnen = new QLabel(paneel);
    auto* grid = new NepGrid(&form);
    auto* groot = new QLabel(&form);
    auto* ander = new QLineEdit(&form);
    ZetTag(paneel, 3);
    ZetTag(binnen, 1);
    ZetTag(grid, 1);
    ZetTag(groot, 300);  // 300 is no tag of a set, also not as 300 - 256
    ZetTag(ander, 2);
    form.show();

    // Cut to a byte, 300 would be 44, so the set holds both: the label tagged 300 must escape
    // either way.
    ZetZichtbaarOpTag(false, MaakTagSet({1, 44, 300}), &form);
    EXPECT_FALSE(binnen->isVisibleTo(&form));
    EXPECT_FALSE(grid->isVisibleTo(&form));
    EXPECT_TRUE(groot->isVisibleTo(&form));
    EXPECT_TRUE(ander->isVisibleTo(&form));

    // Switching on by tag also shows the label again that the call above hid.
    ZetActiefOpTag(true, MaakTagSet({1}), &form);
    EXPECT_TRUE(binnen->isVisibleTo(&form));
    ander->setEnabled(false);
    // The grid answers through its active state, the label through its enabled state; the panel
    // has tag 3, outside the set, and stays enabled.
    ZetActiefOpTag(false, MaakTagSet({1, 2}), &form);
    EXPECT_FALSE(grid->actief);
    EXPECT_TRUE(grid->isEnabled());
    EXPECT_FALSE(binnen->isEnabled());
    EXPECT_TRUE(paneel->isEnabled());
    ZetActiefOpTag(true, MaakTagSet({2}), &form);
    EXPECT_TRUE(ander->isEnabled());
}

TEST(FormHulp, TreeWalkers)
{
    QWidget form;
    auto* paneel = new QFrame(&form);
    auto* groep = new NepGroep(paneel);
    auto* doos = new QFrame(paneel);  // a card box panel holds its grid
    auto* grid = new NepGrid(doos);
    auto* label = new QLabel(&form);

    ZetAlleenLezenRecursief(&form, true);
    EXPECT_TRUE(groep->alleenLezen);
    ZetGridInstellingRecursief(&form, 3);
    EXPECT_EQ(grid->instelling, 3);

    EXPECT_EQ(ZoekControlVanKlasse(&form, QFrame::staticMetaObject), paneel);
    EXPECT_EQ(ZoekControlVanKlasse(&form, QLabel::staticMetaObject), label);
    // The search starts below the given control: the panel is a QFrame too, yet its first child is
    // the answer.
    EXPECT_EQ(ZoekControlVanKlasse(paneel, QFrame::staticMetaObject), groep);  // depth first in child order
    EXPECT_EQ(ZoekControlVanKlasse(&form, QLineEdit::staticMetaObject), nullptr);

    // Numbers 1 and 2 are taken, so the next name gets 3; an unused stem starts at 1.
    paneel->setObjectName(QStringLiteral("Knop1"));
    label->setObjectName(QStringLiteral("Knop2"));
    EXPECT_EQ(UniekeComponentNaam(QStringLiteral("Knop"), &form), QStringLiteral("Knop3"));
    EXPECT_EQ(UniekeComponentNaam(QStringLiteral("Veld"), &form), QStringLiteral("Veld1"));

    // Offsets add up over the parents: 10 + 5 + 1 = 16 and 20 + 7 + 2 = 29.
    paneel->move(10, 20);
    doos->move(5, 7);
    grid->move(1, 2);
    EXPECT_EQ(PositieOpForm(grid), QPoint(16, 29));
}

TEST(FormHulp, RepaintSuppressionNestsForOneForm)
{
    QWidget a, b;
    // Each begin for the suppressed form needs its own end: two begins, so updates return at the
    // second end. The end for b must not count, or a would repaint one call too early.
    BeginVensterUpdate(&a);
    BeginVensterUpdate(&a);
    BeginVensterUpdate(&b);  // another form: ignored
    EXPECT_TRUE(b.updatesEnabled());
    EindVensterUpdate(&b);
    EindVensterUpdate(&a);
    EXPECT_FALSE(a.updatesEnabled());
    EindVensterUpdate(&a);
    EXPECT_TRUE(a.updatesEnabled());
    EXPECT_EQ(OnderdrukteVenster(), nullptr);
    EindVensterUpdate(&a);  // nothing suppressed: nothing happens
    EXPECT_TRUE(a.updatesEnabled());
}

TEST(FormHulp, ScreenMeasures)
{
    // A class needs both its width and its height: 1600 x 1199 stays 4, and 1920 x 1080 is 4 as
    // well because 1080 falls short of 1200.
    struct Geval {
        int b, h, klasse;
    } gevallen[] = {{640, 480, 0},  {800, 599, 0},   {800, 600, 1},   {1024, 767, 1},  {1024, 768, 2},
                    {1152, 864, 3}, {1280, 1024, 4}, {1600, 1199, 4}, {1600, 1200, 5}, {1920, 1080, 4}};
    for (const auto& g : gevallen) EXPECT_EQ(SchermKlasseVoor(g.b, g.h), g.klasse) << g.b << "x" << g.h;
    // The quotient is rounded, halves away from zero: 6.4 gives 6, 2.5 gives 3 and -2.5 gives -3.
    // A zero divisor gives -1.
    EXPECT_EQ(MulDiv(8, 96, 120), 6);
    EXPECT_EQ(MulDiv(5, 1, 2), 3);
    EXPECT_EQ(MulDiv(-5, 1, 2), -3);
    EXPECT_EQ(MulDiv(1, 1, 0), -1);
    EXPECT_EQ(SchaalNaarScherm(96) * 96, 96 * SchaalNaarScherm(96));
    EXPECT_TRUE(SchermResolutieTekst().contains(u'x'));

    QFont font(QStringLiteral("Liberation Sans"), 10);
    const int breed = MaxTekstBreedte({"a", "een lange regel", "b"}, font);
    EXPECT_EQ(breed, QFontMetrics(font).horizontalAdvance(QStringLiteral("een lange regel")));
    const QSize verschil = VerschilInAfmeting({"a"}, 13, font, {"a", "een lange regel", "b"});
    EXPECT_EQ(verschil.height(), 26);
    EXPECT_EQ(verschil.width(), breed - QFontMetrics(font).horizontalAdvance(QStringLiteral("a")));
}

// Columns of the image that hold ink.
std::vector<bool> Inkt(const QString& tekst, TValutaDisp valuta, TvalType soort, int breedte)
{
    QImage beeld(breedte, 20, QImage::Format_RGB32);
    // A new QImage has undefined pixels, which could count as ink.
    beeld.fill(Qt::white);
    QPainter p(&beeld);
    p.setFont(QFont(QStringLiteral("Liberation Sans"), 9));
    TekenBedragInCel(tekst, QRect(0, 0, breedte, 20), p, QStringLiteral("e"), valuta, soort, 2, 3);
    p.end();
    std::vector<bool> kolommen(static_cast<std::size_t>(breedte));
    // A column counts once one of its 20 pixels is darker than half lightness, which skips the
    // faint edges of smoothed letters.
    for (int x = 0; x < breedte; ++x)
        for (int y = 0; y < 20; ++y)
            if (beeld.pixelColor(x, y).lightness() < 128) kolommen[static_cast<std::size_t>(x)] = true;
    return kolommen;
}

// The range is half-open: van counts, tot does not, and tot may not exceed the number of columns.
bool InktIn(const std::vector<bool>& k, int van, int tot)
{
    for (int x = van; x < tot; ++x)
        if (k[static_cast<std::size_t>(x)]) return true;
    return false;
}

TEST(FormHulp, TekenBedragInCelPlacesNumbersAndUnits)
{
    auto apart = Inkt(QStringLiteral("e     1.500"), vdNormaal, valInt, 120);
    EXPECT_TRUE(InktIn(apart, 0, 15));    // the unit at the left
    EXPECT_FALSE(InktIn(apart, 20, 80));  // nothing in between
    EXPECT_TRUE(InktIn(apart, 90, 118));  // the number at the right
    auto zonder = Inkt(QStringLiteral("e     1.500"), vdGeen, valInt, 120);
    EXPECT_FALSE(InktIn(zonder, 0, 40));  // the whole text right-aligned
    auto tekst = Inkt(QStringLiteral("abc"), vdNormaal, valTekst, 120);
    EXPECT_TRUE(InktIn(tekst, 0, 20));
    EXPECT_FALSE(InktIn(tekst, 40, 120));
    // A unit that would touch the number is left out.
    const QFontMetrics fm(QFont(QStringLiteral("Liberation Sans"), 9));
    // At this width, with 3 pixels on either side, unit and number would just meet, so the picture
    // must equal that of the number alone. Two pixels more and the unit appears.
    const int krap =
        3 + fm.horizontalAdvance(QStringLiteral("e")) + fm.horizontalAdvance(QStringLiteral("123.456")) + 3;
    EXPECT_EQ(Inkt(QStringLiteral("e 123.456"), vdNormaal, valInt, krap),
              Inkt(QStringLiteral("123.456"), vdGeen, valInt, krap));
    EXPECT_NE(Inkt(QStringLiteral("e 123.456"), vdNormaal, valInt, krap + 2),
              Inkt(QStringLiteral("123.456"), vdGeen, valInt, krap + 2));
}

TEST(FormHulp, DrukSchermAfAsksFirst)
{
    QString vraag;
    int antwoord = mr::Cancel;
    // The handler refers to locals of this test and reads antwoord at call time, so one handler
    // first cancels and then agrees. It has to be removed before the test returns.
    FoutRoutineDiensten().toonMelding = [&](const QString& m, TMsgDlgType, TMsgDlgButtons, int) {
        vraag = m;
        return antwoord;
    };
    QTemporaryDir map;
    const QString pdf = map.filePath(QStringLiteral("scherm.pdf"));
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    QWidget form;
    form.resize(200, 100);
    new QLabel(QStringLiteral("Scherm"), &form);

    DrukSchermAf(&form, &printer);
    EXPECT_EQ(vraag, QStringLiteral("Afdruk scherm naar ") + pdf + u'?');
    EXPECT_FALSE(QFile::exists(pdf));
    antwoord = mr::OK;
    DrukSchermAf(&form, &printer);
    EXPECT_GT(QFile(pdf).size(), 0);
    HerstelFoutRoutineDiensten();
}

}  // namespace
