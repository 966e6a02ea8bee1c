/*
 * Shows a list of text lines in a read-only window with a fixed-width font, from which they can be
 * printed or copied. The ToonResultaten functions come together in ToonResultatenMetKop, which
 * builds the window, runs it modally and deletes it, or writes the lines to stderr when there is
 * no screen. A text file takes the same route after it has been read and decoded. The window keeps
 * no list of its own: printing and copying take the lines back from the text box.
 */
#include "controls/resultatenwindow.h"

#include "controls/basiscontrolsform.h"
#include "controls/hulpvensterlogica.h"
#include "foundation/cp1252.h"
#include "foundation/errormessage.h"
#include "foundation/tavfout.h"
#include "foundation/tekstuitvoer.h"
#include "foundation/varbinding.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

#include <cstdio>

TfrmResults::TfrmResults(QWidget* eigenaar) : QDialog(eigenaar)
{
    setWindowTitle(QStringLiteral("Resultaten "));
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);
    setMinimumSize(400, 200);
    QFont f(QStringLiteral("Courier New"));
    f.setPointSize(10);
    f.setStyleHint(QFont::TypeWriter);
    // Set on the window itself, so the text box inherits it and ToonRegels can measure with
    // font(). A different font on the text box alone would make the calculated size wrong.
    setFont(f);

    mResults = new QPlainTextEdit(this);
    mResults->setReadOnly(true);
    mResults->setFocusPolicy(Qt::ClickFocus);
    mResults->setFrameShape(QFrame::NoFrame);
    mResults->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    mResults->document()->setDocumentMargin(1);
    QPalette p = mResults->palette();
    p.setColor(QPalette::Base, QColor(255, 251, 240));
    mResults->setPalette(p);

    pOnder = new QWidget(this);
    // A fixed height lets ToonRegels count this bar before the window has been laid out.
    pOnder->setFixedHeight(37);
    QFont knopFont(QStringLiteral("Arial"));
    knopFont.setPointSize(9);
    pOnder->setFont(knopFont);
    auto* knoppen = new QHBoxLayout(pOnder);
    knoppen->setContentsMargins(8, 6, 8, 6);
    bbOk = new TTavBitBtn(QStringLiteral("Ok"), pOnder, TKnopSoort::OK);
    bbAfdrukken = new TTavBitBtn(QStringLiteral("Afdrukken"), pOnder);
    static_cast<TTavBitBtn*>(bbAfdrukken)->SetGlyphSoort(gsAfdrukken);
    bbKopieren = new TTavBitBtn(QStringLiteral("Kopiëren naar klembord"), pOnder);
    knoppen->addWidget(bbOk);
    knoppen->addWidget(bbAfdrukken);
    knoppen->addWidget(bbKopieren);
    knoppen->addStretch();

    auto* kolom = new QVBoxLayout(this);
    kolom->setContentsMargins(0, 0, 0, 0);
    kolom->setSpacing(0);
    kolom->addWidget(mResults, 1);
    kolom->addWidget(pOnder);

    connect(bbOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(bbAfdrukken, &QPushButton::clicked, this, &TfrmResults::Afdrukken);
    connect(bbKopieren, &QPushButton::clicked, this, &TfrmResults::Kopieren);
}

// Sizes the window to its contents: the widest line and the sum of all line heights, plus borders,
// scroll bar and button bar. The result is limited to the screen and raised to the minimum size
// before the text goes in.
void TfrmResults::ToonRegels(const QStringList& regels)
{
    const QFontMetrics fm(font());
    int w = 0, h = 0;
    for (const QString& regel : regels) {
        w = std::max(w, fm.horizontalAdvance(regel));
        h += fm.lineSpacing();
    }
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    const int schuif = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const int buitenB = frameGeometry().width() - geometry().width();
    const int buitenH = frameGeometry().height() - geometry().height();
    // The document margin counts twice, once for each side.
    int breedte = buitenB + frame + schuif + w + 3 + 2 * static_cast<int>(mResults->document()->documentMargin());
    int hoogte = buitenH + frame + schuif + pOnder->height() + h + 3;

    // The monitor nearest to the active program window.
    QScreen* scherm = QGuiApplication::primaryScreen();
    if (auto* actief = qobject_cast<QWidget*>(ActieveForm())) {
        const QPoint midden((actief->x() + actief->width()) / 2, (actief->y() + actief->height()) / 2);
        // A point outside all screens gives null, and the primary screen remains the choice.
        if (QScreen* s = QGuiApplication::screenAt(midden)) scherm = s;
    }
    if (scherm) {
        const QRect g = scherm->geometry();
        // Leaves at least 80 pixels free: on a screen 1920 wide the window gets no wider than
        // 1840, and longer lines have to be scrolled or wrapped.
        if (breedte >= g.width() - 80) breedte = g.width() - 80;
        if (hoogte >= g.height() - 80) hoogte = g.height() - 80;
        setMaximumSize(scherm->availableVirtualSize());
    }
    // The minimum of 400 by 200 also covers an empty list, for which the measured size would be
    // very small.
    resize(std::max(breedte, minimumWidth()), std::max(hoogte, minimumHeight()));
    // Centring uses the final width and height, so it must come after the resize.
    if (scherm) move(scherm->availableGeometry().center() - QPoint(width() / 2, height() / 2));
    mResults->setPlainText(regels.join(QLatin1Char('\n')));
}

// Splits the displayed text again. An empty list therefore comes back as one empty line, and an
// entry with a line break inside it as two.
QStringList TfrmResults::Regels() const { return mResults->toPlainText().split(QLatin1Char('\n')); }

void TfrmResults::Afdrukken() { PrintStrings(Regels()); }

void TfrmResults::Kopieren()
{
    QClipboard* klembord = QGuiApplication::clipboard();
    klembord->clear();
    // The text box separates lines with a single line feed; the clipboard text gets Windows line
    // ends.
    klembord->setText(Regels().join(QStringLiteral("\r\n")));
    ToonMelding(GekopieerdMelding(), TMsgDlgType::mtInformation, mb::OK, 0);
}

// Returns a window that is filled but not yet shown. The caller shows it and deletes it. When the
// active form is not a widget the window has no parent, and nothing else would clean it up.
TfrmResults* MaakResultatenVenster(const QStringList& regels, const QString& caption, const QString& kop1,
                                   const QString& kop2)
{
    auto* venster = new TfrmResults(qobject_cast<QWidget*>(ActieveForm()));
    venster->setWindowTitle(caption);
    venster->ToonRegels(ResultaatRegels(regels, kop1, kop2));
    return venster;
}

void ToonResultatenMetKop(const QStringList& regels, const QString& caption, const QString& kop1, const QString& kop2)
{
    if (ZonderScherm()) {
        // Nobody could close the window: the lines go to stderr.
        std::fprintf(stderr, "%s:\n", qPrintable(caption));
        for (const QString& regel : ResultaatRegels(regels, kop1, kop2)) std::fprintf(stderr, "%s\n", qPrintable(regel));
        return;
    }
    TfrmResults* venster = MaakResultatenVenster(regels, caption, kop1, kop2);
    // Blocks until the user closes the window, so the delete that follows cannot hit a window
    // still in use.
    venster->exec();
    delete venster;
}

void ToonResultaten(const QStringList& regels, const QString& caption)
{
    ToonResultatenMetKop(regels, caption, QString(), QString());
}

void ToonTekstbestand(const QString& bestandsnaam, const QString& caption)
{
    QFile bestand(bestandsnaam);
    // A file that cannot be opened raises an error and no window appears.
    if (!bestand.open(QIODevice::ReadOnly))
        throw ETavFout(QStringLiteral("Kan bestand \"") + bestandsnaam + QStringLiteral("\" niet openen."));
    QStringList regels;
    while (!bestand.atEnd()) {
        // The file is opened in binary mode, so the line end is still attached here, including a
        // carriage return. It is removed before decoding: "abc\r\n" becomes "abc".
        QByteArray regel = bestand.readLine();
        while (regel.endsWith('\n') || regel.endsWith('\r')) regel.chop(1);
        // The bytes are read as code page 1252; a file in UTF-8 would show its accented letters
        // wrongly.
        regels.append(ib::VanCp1252(regel));
    }
    ToonResultaten(regels, caption);
}

void RegistreerResultatenVenster()
{
    // The service passes only the lines and two headings, so the window title is fixed here.
    // Registering again replaces the earlier function.
    FoutRoutineDiensten().toonResultatenMetKop = [](const QStringList& regels, const QString& kop1,
                                                    const QString& kop2) {
        ToonResultatenMetKop(regels, QStringLiteral("Resultaten"), kop1, kop2);
    };
}
