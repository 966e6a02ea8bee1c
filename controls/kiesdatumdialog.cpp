/*
 * Shows a month calendar as a modal dialog and turns the chosen day back into text. KiesDatum
 * parses the text, sets the date before the dialog runs and writes the text only after acceptance.
 * Meanwhile eventFilter sees the keys of the calendar and its inner widgets before they do, and
 * moves the date through Datum and ZetDatum. The calendar's selection is the only place where the
 * dialog keeps the date.
 */
#include "controls/kiesdatumdialog.h"

#include "controls/basiscontrolsform.h"
#include "controls/hulpvensterlogica.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

TdlgKiesDatum::TdlgKiesDatum(QWidget* eigenaar) : QDialog(eigenaar)
{
    setWindowTitle(QStringLiteral("Kies datum"));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    MonthCalendar1 = new QCalendarWidget(this);
    MonthCalendar1->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    auto* paneel = new QWidget(this);
    paneel->setFixedHeight(37);
    auto* knoppen = new QHBoxLayout(paneel);
    knoppen->setContentsMargins(6, 6, 6, 6);
    sbOk = new TTavButton(QStringLiteral("Ok"), paneel);
    sbCancel = new TTavButton(QStringLiteral("Annuleren"), paneel);
    knoppen->addStretch();
    knoppen->addWidget(sbOk);
    knoppen->addWidget(sbCancel);
    auto* kolom = new QVBoxLayout(this);
    kolom->setContentsMargins(0, 0, 0, 0);
    kolom->setSpacing(0);
    kolom->addWidget(MonthCalendar1);
    kolom->addWidget(paneel);
    connect(sbOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(sbCancel, &QPushButton::clicked, this, &QDialog::reject);
    // The calendar's own view takes the keys first.
    MonthCalendar1->installEventFilter(this);
    // Covers the calendar's children that exist now; the Ok and Annuleren buttons are not among
    // them and keep their own key handling.
    for (QWidget* w : MonthCalendar1->findChildren<QWidget*>()) w->installEventFilter(this);
}

QDate TdlgKiesDatum::Datum() const { return MonthCalendar1->selectedDate(); }

void TdlgKiesDatum::ZetDatum(const QDate& datum) { MonthCalendar1->setSelectedDate(datum); }

void TdlgKiesDatum::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    MonthCalendar1->setFont(font());
    MonthCalendar1->adjustSize();
    // Lets pending events run before the size hint is read. The 37 added below is the fixed height
    // of the button panel, so the two must change together.
    QApplication::processEvents();
    resize(MonthCalendar1->sizeHint().width(), MonthCalendar1->sizeHint().height() + 37);
}

bool TdlgKiesDatum::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() != QEvent::KeyPress && e->type() != QEvent::KeyRelease) return QDialog::eventFilter(o, e);
    auto* k = static_cast<QKeyEvent*>(e);
    const bool druk = e->type() == QEvent::KeyPress;
    switch (k->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (druk) accept();
        return true;
    case Qt::Key_Escape:
        if (druk) reject();
        return true;
    case Qt::Key_PageUp:
        // Acts on the press, so a held key keeps moving month by month.
        if (druk) ZetDatum(MaandTerug(Datum()));
        return true;
    case Qt::Key_PageDown:
        if (druk) ZetDatum(MaandVerder(Datum()));
        return true;
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down: {
        // Moved on release, once per key.
        if (!druk && !k->isAutoRepeat()) {
            const int dagen = k->key() == Qt::Key_Left ? -1 : k->key() == Qt::Key_Up ? -7 : k->key() == Qt::Key_Right ? 1 : 7;
            ZetDatum(Datum().addDays(dagen));
        }
        // Holds for the press too: passed on, it would let the calendar move the selection itself,
        // and the release would then move it again.
        return true;
    }
    default:
        return QDialog::eventFilter(o, e);
    }
}

bool KiesDatum(QString& datumTekst, int maxLengte)
{
    const QDate begin = DatumVanTekst(datumTekst);
    TdlgKiesDatum dlg(QApplication::activeWindow());
    dlg.ZetDatum(begin);
    if (dlg.exec() != QDialog::Accepted) return false;
    datumTekst = DatumAlsTekst(dlg.Datum(), maxLengte);
    return true;
}
