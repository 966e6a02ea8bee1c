/*
 * Builds the frameless information window on a picture painted in code, with the labels, help
 * buttons and credits panel laid over it at fixed places. The constructor makes the controls once,
 * and showEvent puts the changeable parts back to their starting state when the window appears.
 * The picture and NewLabel1 are plain labels, so their clicks arrive through eventFilter, which
 * closes the window or goes to NewLabel1Click. RegistreerAbout ties the window to the action
 * axInfo.
 */
#include "shell/aboutdialog.h"

#include "controls/kleinecontrolsform.h"
#include "foundation/errormessage.h"
#include "foundation/helpdiensten.h"
#include "shell/hoofdacties.h"
#include "shell/tavhoofdform.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The program's picture (design size 585 by 290).
QPixmap ProgrammaBeeld()
{
    QPixmap beeld(585, 290);
    beeld.fill(Qt::white);
    QPainter p(&beeld);
    p.fillRect(QRect(0, 0, 585, 70), QColor(0x30, 0x5A, 0x8C));
    QFont kop = p.font();
    kop.setPointSize(20);
    kop.setBold(true);
    p.setFont(kop);
    p.setPen(Qt::white);
    p.drawText(QRect(20, 10, 545, 50), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Kalvor"));
    QFont tekst = p.font();
    tekst.setPointSize(11);
    tekst.setBold(false);
    p.setFont(tekst);
    p.setPen(QColor(0x30, 0x5A, 0x8C));
    p.drawText(QRect(20, 100, 545, 60), Qt::AlignCenter | Qt::TextWordWrap,
               QStringLiteral("Aangifte inkomstenbelasting 2021"));
    return beeld;
}

}  // namespace

QString AboutVersieRegel(const QString& versie) { return QStringLiteral("Database") + QStringLiteral("   Versie ") + versie; }

TfrmAbout::TfrmAbout(QWidget* eigenaar, bool metKnoppen) : QDialog(eigenaar, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("Informatie over Kalvor "));
    setAutoFillBackground(true);
    QPalette wit = palette();
    wit.setColor(QPalette::Window, Qt::white);
    setPalette(wit);

    // The picture is the first child made, and Qt stacks later siblings on top, so the texts,
    // buttons and panel must be created after it to stay visible over it.
    imOrv = new QLabel(this);
    imOrv->setObjectName(QStringLiteral("imOrv"));
    imOrv->setPixmap(ProgrammaBeeld());
    imOrv->move(0, 0);
    imOrv->resize(imOrv->pixmap().size());
    imOrv->installEventFilter(this);

    NewLabel1 = new QLabel(QStringLiteral("Tarvonik"), this);
    NewLabel1->setObjectName(QStringLiteral("NewLabel1"));
    NewLabel1->setStyleSheet(QStringLiteral("color: white"));
    NewLabel1->move(480, 24);
    NewLabel1->setCursor(Qt::PointingHandCursor);
    NewLabel1->installEventFilter(this);

    // This text lasts only until showEvent sets the line built by AboutVersieRegel.
    Lversie = new QLabel(QStringLiteral("versie 9.99"), this);
    Lversie->setObjectName(QStringLiteral("Lversie"));
    Lversie->setStyleSheet(QStringLiteral("color: green; font-weight: bold"));
    Lversie->setGeometry(20, 255, 300, 24);

    const auto knop = [this](const char* naam, const char* tekst, const char* onderwerp, int y) {
        auto* k = new QPushButton(QString::fromUtf8(tekst), this);
        k->setObjectName(QLatin1String(naam));
        k->setFlat(true);
        k->setGeometry(440, y, 130, 24);
        k->setVisible(false);
        // The topic is kept in the lambda as a QString of its own, and the help service is looked
        // up at the click; with no service set the button does nothing.
        const QString topic = QLatin1String(onderwerp);
        connect(k, &QPushButton::clicked, this, [topic] {
            if (HelpDiensten().toonOnderwerp) HelpDiensten().toonOnderwerp(topic);
        });
        return k;
    };
    sbVoorw = knop("sbVoorw", "Voorwaarden...", "Voorwaarden_voor_softwareproducten", 180);
    sbService = knop("sbService", "Service...           ", "Problemen", 205);
    sbSoftWare = knop("sbSoftWare", "Software...        ", "Andere_financiele_software_van_Tarvonik", 230);
    for (QPushButton* k : {sbVoorw, sbService, sbSoftWare}) k->setVisible(metKnoppen);

    // Made after the buttons, so it lies over them: it spans y 80 up to 230, which covers sbVoorw
    // (from 180) and sbService (from 205) while the credits show, and leaves sbSoftWare (from 230)
    // free.
    TavPanel1 = new QWidget(this);
    TavPanel1->setObjectName(QStringLiteral("TavPanel1"));
    TavPanel1->setAutoFillBackground(true);
    TavPanel1->setGeometry(300, 80, 270, 150);
    auto* paneel = new QVBoxLayout(TavPanel1);
    auto* kop = new QLabel(QStringLiteral("Aan Bswkvk9661 werken mee:"), TavPanel1);
    kop->setObjectName(QStringLiteral("LWErkmee"));
    TavKrediet1 = new TTavKrediet(TavPanel1);
    TavKrediet1->setObjectName(QStringLiteral("TavKrediet1"));
    TavKrediet1->SetLines(
        {QStringLiteral("Het ontwikkelteam"), QStringLiteral("De fiscale redactie"), QStringLiteral("De service desk")});
    paneel->addWidget(kop);
    paneel->addWidget(TavKrediet1, 1);
    TavPanel1->hide();
    setFixedSize(imOrv->size());
}

void TfrmAbout::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    TavPanel1->hide();
    TavKrediet1->SetScrolling(false);
    Lversie->setText(AboutVersieRegel(GetVersieNummer()));
}

// isHidden reads the panel's own hide flag, so the first statement flips it and the second reads
// the new value: one click shows the panel and starts the scrolling, the next hides it and stops
// the scrolling.
void TfrmAbout::NewLabel1Click()
{
    // The credits scroll only while their panel is shown.
    TavPanel1->setVisible(TavPanel1->isHidden());
    TavKrediet1->SetScrolling(!TavPanel1->isHidden());
}

void TfrmAbout::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QDialog::keyPressEvent(e);
}

// Acts on the release of whichever mouse button. Returning true ends the event there; other events
// go on to QDialog.
bool TfrmAbout::eventFilter(QObject* doel, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonRelease) {
        if (doel == imOrv) {
            close();
            return true;
        }
        if (doel == NewLabel1) {
            NewLabel1Click();
            return true;
        }
    }
    return QDialog::eventFilter(doel, e);
}

void RegistreerAbout()
{
    RegistreerActieWerk(QStringLiteral("axInfo"), [](TTavHoofdForm* hoofd) {
        // exec returns only after the window closes, so a local object lives long enough.
        TfrmAbout venster(hoofd, true);
        venster.exec();
    });
}
