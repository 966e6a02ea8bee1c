#include "foundation/meldingdialog.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QDialog>
#include <QLabel>
#include <QRegularExpression>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// Clicks, once the box is open, the button with the given caption.
void KlikStraks(const QString& opschrift, int* aantalBoxen = nullptr)
{
    QTimer::singleShot(0, [opschrift, aantalBoxen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        if (aantalBoxen) ++*aantalBoxen;
        for (QAbstractButton* knop : box->buttons())
            if (knop->text().remove(QLatin1Char('&')) == opschrift) {
                knop->click();
                return;
            }
        ADD_FAILURE() << "geen knop " << opschrift.toStdString();
        box->reject();
    });
}

TEST(MeldingDialoogTest, KnoppenEnResultaten)
{
    struct Geval {
        TMsgDlgButtons knoppen;
        const char* klik;
        int resultaat;
    };
    const Geval gevallen[] = {
        {mb::Yes | mb::No, "Ja", mr::Yes},        {mb::Yes | mb::No, "Nee", mr::No},
        {mb::OK, "OK", mr::OK},                   {mb::OK | mb::Cancel, "Annuleren", mr::Cancel},
        {mb::Abort | mb::Retry, "Opnieuw", mr::Retry}, {mb::Abort | mb::Retry, "Afbreken", mr::Abort},
        {mb::Cancel | mb::Ignore, "Negeren", mr::Ignore}, {mb::All | mb::NoToAll, "Nee op alles", mr::NoToAll},
        {mb::YesToAll, "Ja op alles", mr::YesToAll}, {mb::All, "Alles", mr::All},
    };
    for (const Geval& g : gevallen) {
        KlikStraks(QString::fromUtf8(g.klik));
        EXPECT_EQ(ToonMeldingDialoog(QStringLiteral("vraag"), TMsgDlgType::mtConfirmation, g.knoppen, 0), g.resultaat)
            << g.klik;
    }
}

// Every button answers to an Alt letter of its own: in the question after a
// run that did not end well (Ja, Nee, Negeren, Help) Alt+N is "Nee" and
// Alt+G "Negeren"; no two buttons of any box share a letter.
TEST(MeldingDialoogTest, ElkeKnopEenEigenAltLetter)
{
    const struct {
        Qt::Key letter;
        int antwoord;
    } gevallen[] = {{Qt::Key_J, mr::Yes}, {Qt::Key_N, mr::No}, {Qt::Key_G, mr::Ignore}};
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.antwoord);
        QTimer::singleShot(0, [&g] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            box->activateWindow();
            QApplication::processEvents();
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : box, g.letter, Qt::AltModifier);
            // The letter presses its button, which answers once the press is
            // shown; a letter two buttons share only moves the focus.
            for (QAbstractButton* knop : box->buttons())
                if (knop->isDown()) return;
            ADD_FAILURE() << "Alt-letter kiest geen knop";
            box->reject();
        });
        EXPECT_EQ(ToonMeldingDialoog(QStringLiteral("ORV is bij het vorige gebruik niet goed afgesloten."),
                                     TMsgDlgType::mtWarning, mb::Yes | mb::No | mb::Ignore | mb::Help, 0),
                  g.antwoord);
    }
    std::unique_ptr<QMessageBox> alle(MaakMeldingDialoog(QStringLiteral("m"), TMsgDlgType::mtWarning,
                                                         mb::Yes | mb::No | mb::OK | mb::Cancel | mb::Abort | mb::Retry |
                                                             mb::Ignore | mb::All | mb::NoToAll | mb::YesToAll | mb::Help));
    QStringList letters;
    for (QAbstractButton* knop : alle->buttons()) {
        const QString letter = QKeySequence::mnemonic(knop->text()).toString();
        if (letter.isEmpty()) continue;
        EXPECT_FALSE(letters.contains(letter)) << knop->text().toStdString();
        letters << letter;
    }
    EXPECT_EQ(letters.size(), 9);
}

// A login name of the server's greatest length (63 characters, here of the
// widest letter) in a message: the box shows it whole, wrapped over lines;
// no piece of it is wider than the box's text field.
TEST(MeldingDialoogTest, LangeNaamWordtAfgebrokenNietAfgesneden)
{
    const QString login(63, QLatin1Char('W'));
    const QString melding = QStringLiteral("Geen documentgroep voor gebruiker ") + login + QStringLiteral(" gevonden");
    std::unique_ptr<QMessageBox> box(MaakMeldingDialoog(melding, TMsgDlgType::mtError, mb::OK));
    box->show();
    QApplication::processEvents();
    auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(QString(label->text()).remove(QChar(0x200B)), melding);
    const QFontMetrics maat(label->font());
    for (const QString& stuk : label->text().split(QRegularExpression(QStringLiteral("[\\s\\x{200B}]")), Qt::SkipEmptyParts))
        EXPECT_LE(maat.horizontalAdvance(stuk), label->contentsRect().width()) << stuk.toStdString();
}

TEST(MeldingDialoogTest, SoortBepaaltTitelEnIcoonEnEscape)
{
    std::unique_ptr<QMessageBox> box(
        MaakMeldingDialoog(QStringLiteral("m"), TMsgDlgType::mtError, mb::Yes | mb::No | mb::Cancel));
    EXPECT_EQ(box->windowTitle(), QStringLiteral("Fout"));
    EXPECT_EQ(box->icon(), QMessageBox::Critical);
    EXPECT_EQ(box->text(), QStringLiteral("m"));
    EXPECT_EQ(box->buttons().size(), 3);
    EXPECT_EQ(box->escapeButton()->property("resultaat").toInt(), mr::Cancel);
    box.reset(MaakMeldingDialoog(QStringLiteral("m"), TMsgDlgType::mtWarning, mb::Yes | mb::No));
    EXPECT_EQ(box->windowTitle(), QStringLiteral("Waarschuwing"));
    EXPECT_EQ(box->escapeButton()->property("resultaat").toInt(), mr::No);
    box.reset(MaakMeldingDialoog(QStringLiteral("m"), TMsgDlgType::mtInformation, 0));
    ASSERT_EQ(box->buttons().size(), 1);  // an empty set still gets OK
    EXPECT_EQ(box->buttons()[0]->property("resultaat").toInt(), mr::OK);
}

// Escape gives the answer that lets nothing happen, for every set of
// buttons the program asks with: the key pressed on the open box.
TEST(MeldingDialoogTest, EscapeGeeftHetAnnuleerAntwoord)
{
    struct Geval {
        TMsgDlgButtons knoppen;
        int antwoord;
    };
    const Geval gevallen[] = {
        {mb::OK | mb::Abort, mr::Abort},         {mb::OK | mb::Cancel, mr::Cancel},
        {mb::Yes | mb::No, mr::No},              {mb::Yes | mb::No | mb::Cancel, mr::Cancel},
        {mb::Yes | mb::No | mb::Help, mr::No},   {mb::Abort | mb::Retry, mr::Abort},
        {mb::Abort | mb::Retry | mb::Ignore, mr::Abort}, {mb::OK | mb::Ignore, mr::OK},
        {mb::Retry | mb::Cancel, mr::Cancel},    {mb::OK, mr::OK},
        {mb::OK | mb::Help, mr::OK},             {mb::Cancel | mb::Ignore, mr::Cancel},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.knoppen);
        QTimer::singleShot(0, [] {
            QWidget* box = QApplication::activeModalWidget();
            ASSERT_NE(box, nullptr);
            QTest::keyClick(box, Qt::Key_Escape);
        });
        EXPECT_EQ(ToonMeldingDialoog(QStringLiteral("Doorgaan?"), TMsgDlgType::mtWarning, g.knoppen, 0), g.antwoord);
    }
}

TEST(MeldingDialoogTest, HelpToontOnderwerpEnHoudtBoxOpen)
{
    int gevraagdeHelp = -1;
    RegistreerHelpWeergave([&](int context) {
        gevraagdeHelp = context;
        KlikStraks(QStringLiteral("OK"));
    });
    int boxen = 0;
    KlikStraks(QStringLiteral("Help"), &boxen);
    EXPECT_EQ(ToonMeldingDialoog(QStringLiteral("m"), TMsgDlgType::mtWarning, mb::OK | mb::Help, 42), mr::OK);
    EXPECT_EQ(gevraagdeHelp, 42);
    RegistreerHelpWeergave(nullptr);
}

TEST(MeldingDialoogTest, RegistratieInFoutRoutine)
{
    HerstelFoutRoutineDiensten();
    RegistreerMeldingDialoog();
    KlikStraks(QStringLiteral("Nee"));
    EXPECT_EQ(ToonMelding(QStringLiteral("m"), TMsgDlgType::mtConfirmation, mb::Yes | mb::No, 0), mr::No);
    HerstelFoutRoutineDiensten();
}

// Without a display nobody can answer: no box opens, the message goes to
// stderr and the default button's answer comes back at once.
TEST(MeldingDialoogTest, ZonderSchermNaarStderrMetStandaardAntwoord)
{
    struct Geval {
        TMsgDlgButtons knoppen;
        int antwoord;
        const char* uitvoer;
    };
    const Geval gevallen[] = {
        {mb::Yes | mb::No, mr::Yes, "Bevestigen: Doorgaan?\nTweede regel\nAntwoord zonder scherm: Ja\n"},
        {mb::Abort | mb::Retry, mr::Abort, "Bevestigen: Doorgaan?\nTweede regel\nAntwoord zonder scherm: Afbreken\n"},
        {mb::No | mb::Cancel, mr::No, "Bevestigen: Doorgaan?\nTweede regel\nAntwoord zonder scherm: Nee\n"},
        {mb::OK | mb::Help, mr::OK, "Bevestigen: Doorgaan?\nTweede regel\n"},
        {mb::Help, mr::OK, "Bevestigen: Doorgaan?\nTweede regel\n"},
    };
    const QString melding = QStringLiteral("Doorgaan?\r\nTweede regel");
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.knoppen);
        std::FILE* uit = std::tmpfile();
        ASSERT_NE(uit, nullptr);
        EXPECT_EQ(MeldingZonderScherm(melding, TMsgDlgType::mtConfirmation, g.knoppen, uit), g.antwoord);
        std::rewind(uit);
        char buffer[512] = {};
        const size_t n = std::fread(buffer, 1, sizeof buffer - 1, uit);
        std::fclose(uit);
        EXPECT_EQ(std::string(buffer, n), g.uitvoer);
    }

    // A box that opens anyway is closed, so that a fault fails the test
    // instead of hanging it.
    bool boxGeopend = false;
    QTimer bewaker;
    QObject::connect(&bewaker, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            boxGeopend = true;
            box->reject();
        }
    });
    bewaker.start(10);
    ZetZonderScherm(true);
    const int antwoord = ToonMeldingDialoog(melding, TMsgDlgType::mtWarning, mb::Yes | mb::No | mb::Cancel, 0);
    ZetZonderScherm(false);
    EXPECT_EQ(antwoord, mr::Yes);
    EXPECT_FALSE(boxGeopend);
}

}  // namespace
