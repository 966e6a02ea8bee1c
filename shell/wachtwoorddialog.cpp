/*
 * Collects the current password and a new one typed twice, and closes with success only when the
 * three texts pass a check. Key presses in the fields pass through one event filter first, which
 * turns Enter into a step forward and drops unwanted characters. The OK button and Enter in the
 * last field both end in accept(), so they share the same check. The texts stay in the fields for
 * the caller to read; no password is changed here.
 */
#include "shell/wachtwoorddialog.h"

#include "foundation/errormessage.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmWachtwoord::TfrmWachtwoord(QWidget* eigenaar) : QDialog(eigenaar)
{
    setObjectName(QStringLiteral("frmWachtwoord"));
    setWindowTitle(QStringLiteral("Vexilor desktop database wachtwoord wijzigen"));
    auto* indeling = new QVBoxLayout(this);
    auto* velden = new QFormLayout;
    for (QLineEdit** veld : {&eOud, &eNieuw, &eNieuw2}) {
        *veld = new QLineEdit(this);
        (*veld)->setEchoMode(QLineEdit::Password);
        (*veld)->installEventFilter(this);
    }
    velden->addRow(QStringLiteral("Huidig wachtwoord"), eOud);
    velden->addRow(QStringLiteral("Nieuw wachtwoord"), eNieuw);
    velden->addRow(QStringLiteral("Nieuw wachtwoord (nogmaals)"), eNieuw2);
    indeling->addLayout(velden);
    auto* knoppen = new QHBoxLayout;
    knoppen->addStretch();
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter could then click
    // one.
    ok->setAutoDefault(false);
    auto* annuleren = new QPushButton(QStringLiteral("Annuleren"), this);
    annuleren->setAutoDefault(false);
    knoppen->addWidget(ok);
    knoppen->addWidget(annuleren);
    indeling->addLayout(knoppen);
    connect(ok, &QPushButton::clicked, this, &TfrmWachtwoord::accept);
    connect(annuleren, &QPushButton::clicked, this, &QDialog::reject);
}

QString WachtwoordControle(const QString& oud, const QString& nieuw, const QString& nieuw2)
{
    // The first failing test decides the message: "a", "b" and an empty repeat reports an empty
    // new password, not a difference.
    if (oud.isEmpty()) return QStringLiteral("Het ingevoerde oude wachtwoord is leeg");
    if (nieuw.isEmpty() || nieuw2.isEmpty()) return QStringLiteral("Het ingevoerde nieuwe wachtwoord is leeg");
    if (nieuw != nieuw2) return QStringLiteral("De ingevoerde nieuwe wachtwoorden zijn niet gelijk aan elkaar");
    return {};
}

void TfrmWachtwoord::accept()
{
    const QString melding = WachtwoordControle(eOud->text(), eNieuw->text(), eNieuw2->text());
    if (!melding.isEmpty()) {
        // Returning without the base accept() keeps the dialog open with the typed texts in place.
        ToonMelding(melding, TMsgDlgType::mtWarning, mb::OK, 0);
        return;
    }
    QDialog::accept();
}

bool TfrmWachtwoord::eventFilter(QObject* doel, QEvent* e)
{
    if (e->type() == QEvent::KeyPress && (doel == eOud || doel == eNieuw || doel == eNieuw2)) {
        auto* toets = static_cast<QKeyEvent*>(e);
        if (toets->key() == Qt::Key_Return || toets->key() == Qt::Key_Enter) {
            if (doel == eNieuw2)
                accept();
            else
                focusNextChild();
            return true;
        }
        const QString tekst = toets->text();
        // Keys without text, such as the arrows, pass through. A space is one character but
        // neither letter nor digit, so it beeps and is dropped.
        if (!tekst.isEmpty() && toets->key() != Qt::Key_Backspace && toets->key() != Qt::Key_Tab &&
            toets->key() != Qt::Key_Escape && !(tekst.size() == 1 && tekst.at(0).isLetterOrNumber())) {
            QApplication::beep();
            return true;
        }
    }
    return QDialog::eventFilter(doel, e);
}
