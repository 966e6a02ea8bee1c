#include "controls/basiscontrolsform.h"
#include "controls/kolomgridform.h"
#include "controls/kleurenfontform.h"
#include "controls/labelsform.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

class KleurenFont : public ::testing::Test {
protected:
    void SetUp() override
    {
        HerstelKleurSchema();
        VergeetLettergroottes();
    }
    void TearDown() override
    {
        HerstelKleurSchema();
        KleurenFontDiensten() = {};
    }
};

TEST_F(KleurenFont, KleurwaardenZijnBlauwGroenRood)
{
    EXPECT_EQ(NaarQKleur(0x0000FF), QColor(255, 0, 0));
    EXPECT_EQ(NaarQKleur(0xC0DCC0), QColor(0xC0, 0xDC, 0xC0));
    EXPECT_EQ(NaarQKleur(0x800000), QColor(0, 0, 128));
    EXPECT_EQ(VanQKleur(QColor(0x11, 0x22, 0x33)), 0x332211u);
}

TEST_F(KleurenFont, LettergroottesVoorGetalkolommen)
{
    EXPECT_EQ(CalcFontSize(9, QStringLiteral("Arial")), 9);
    EXPECT_EQ(CalcFontSize(9, QStringLiteral("Courier New")), 9);
    // Above 9 points the target is one pixel narrower than the scaled
    // reference: never a larger size than asked, and the digits fit.
    for (int grootte : {10, 12, 14}) {
        const int gekregen = CalcFontSize(grootte, QStringLiteral("Arial"));
        EXPECT_LE(gekregen, grootte);
        EXPECT_GE(gekregen, grootte - 2) << grootte;
    }
    EXPECT_EQ(BepaalLettergrootte(12, QStringLiteral("Arial")), CalcFontSize(12, QStringLiteral("Arial")));

    // A bold push button at 9 gets 8; a normal one of 8 keeps 8; a larger
    // normal one shrinks to the size.
    EXPECT_EQ(KnopLettergrootte(9, true, 9), 8);
    EXPECT_EQ(KnopLettergrootte(8, false, 9), 8);
    EXPECT_EQ(KnopLettergrootte(12, false, 9), 9);
}

TEST_F(KleurenFont, SchemaEnLettertypeOverEenVenster)
{
    ASSERT_TRUE(VulKleurSchema(KleurSchema(), QLatin1Char('R'), true, vergrendeling::Vergrendeld, {}));
    QWidget venster;
    auto* indeling = new QVBoxLayout(&venster);
    auto* groep = new QGroupBox(QStringLiteral("Groep"), &venster);
    auto* groepIndeling = new QVBoxLayout(groep);
    auto* combo = new QComboBox(groep);
    groepIndeling->addWidget(combo);
    auto* label = new TNewLabel(groep);
    label->SetHyperlink(QStringLiteral("0100.00"));
    groepIndeling->addWidget(label);
    auto* vet = new QPushButton(QStringLiteral("OK"), &venster);
    QFont f = vet->font();
    f.setBold(true);
    vet->setFont(f);
    auto* box = new TTavCheckBox(QStringLiteral("Partner"), &venster);
    box->SetStaatOpTavVlak(true);
    auto* grid = new TKolomGrid(&venster);
    grid->ZetAfmetingen(2, 2, 2, 2);
    indeling->addWidget(groep);
    indeling->addWidget(grid);
    indeling->addWidget(vet);
    indeling->addWidget(box);
    QString gevolgd;
    KleurenFontDiensten().labelNavigatie = [&]() -> std::function<void(const QString&)> {
        return [&](const QString& t) { gevolgd = t; };
    };

    PasKleurenEnLettertypeToe(&venster, 9, QStringLiteral("Arial"));

    // Into the group box: the combo box takes the input colour, the label its target.
    EXPECT_EQ(combo->palette().color(QPalette::Base), QColor(255, 255, 255));
    EXPECT_EQ(combo->font().pointSize(), 9);
    EXPECT_EQ(combo->font().family(), QStringLiteral("Arial"));
    ASSERT_TRUE(label->OnHyperlink);
    label->OnHyperlink(label->Hyperlink());
    EXPECT_EQ(gevolgd, QStringLiteral("0100.00"));
    EXPECT_EQ(vet->font().pointSize(), 8);
    // The check box on a coloured panel takes the read-only panel colour (green tint).
    EXPECT_EQ(box->palette().color(QPalette::Window), QColor(0xD4, 0xF0, 0xD4));
    EXPECT_EQ(box->palette().color(QPalette::WindowText), QColor(0, 0, 0));
    // The grid: headings in the fixed colour, read-only cells in the panel colour.
    EXPECT_EQ(grid->FixedColor, 0xC0DCC0u);
    EXPECT_EQ(grid->ReadOnlyColor, 0xD4F0D4u);
    EXPECT_EQ(grid->BorderColor, 0xACC8ACu);
    EXPECT_EQ(grid->Kleur, 0xFFFFFFu);
}

// ZetPalet must leave a control exactly as setPalette leaves it: a colour
// given twice stays the control's own, and roles it did not set keep
// following the parent's palette.
TEST_F(KleurenFont, ZetPaletDoetWatSetPaletteDoet)
{
    QWidget ouder;
    auto* viaQt = new QWidget(&ouder);
    auto* viaZet = new QWidget(&ouder);
    const auto zetTekst = [](QWidget* w, const QColor& c, bool metZetPalet) {
        QPalette p = w->palette();
        p.setColor(QPalette::WindowText, c);
        if (metZetPalet) ZetPalet(w, p);
        else w->setPalette(p);
    };
    const auto gelijk = [&](const char* stap) {
        EXPECT_EQ(viaZet->palette(), viaQt->palette()) << stap;
        EXPECT_EQ(viaZet->palette().resolveMask(), viaQt->palette().resolveMask()) << stap;
        EXPECT_EQ(viaZet->testAttribute(Qt::WA_SetPalette), viaQt->testAttribute(Qt::WA_SetPalette)) << stap;
    };
    // The inherited colour given as the control's own.
    const QColor geerfd = viaQt->palette().color(QPalette::WindowText);
    for (bool zet : {false, true}) zetTekst(zet ? viaZet : viaQt, geerfd, zet);
    gelijk("geerfde kleur");
    QPalette ouderPalet = ouder.palette();
    ouderPalet.setColor(QPalette::WindowText, Qt::red);
    ouderPalet.setColor(QPalette::Window, Qt::yellow);
    ouder.setPalette(ouderPalet);
    gelijk("ouder gewijzigd");
    EXPECT_EQ(viaZet->palette().color(QPalette::WindowText), geerfd);
    EXPECT_EQ(viaZet->palette().color(QPalette::Window), QColor(Qt::yellow));
    // The same colour twice, then another.
    for (const QColor& c : {QColor(Qt::blue), QColor(Qt::blue), QColor(Qt::green)}) {
        for (bool zet : {false, true}) zetTekst(zet ? viaZet : viaQt, c, zet);
        gelijk("eigen kleur");
        EXPECT_EQ(viaZet->palette().color(QPalette::WindowText), c);
    }
}
