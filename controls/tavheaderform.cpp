#include "controls/tavheaderform.h"

#include <QMouseEvent>

namespace {
QString Sleutel(const QString& t)
{
    QString s;
    for (const QChar c : t)
        if (!c.isSpace()) s += c.toLower();
    return s;
}
}  // namespace

TTavHeader::TTavHeader(QWidget* ouder) : QTabBar(ouder)
{
    setDrawBase(false);
    setExpanding(false);
    setUsesScrollButtons(true);
    setElideMode(Qt::ElideNone);
}

void TTavHeader::SetTabs(const QStringList& tabs)
{
    const QString actief = ActieveTab();
    blockSignals(true);
    while (count() > 0) removeTab(count() - 1);
    for (const QString& t : tabs) addTab(t.trimmed());
    blockSignals(false);
    if (!actief.isEmpty()) SetActiveTab(actief);
}

QStringList TTavHeader::Tabs() const
{
    QStringList lijst;
    for (int i = 0; i < count(); ++i) lijst << tabText(i);
    return lijst;
}

int TTavHeader::ZoekTab(const QString& tekst) const
{
    const QString s = Sleutel(tekst);
    for (int i = 0; i < count(); ++i)
        if (Sleutel(tabText(i)) == s) return i;
    return -1;
}

bool TTavHeader::SetActiveTab(const QString& tekst)
{
    const int i = ZoekTab(tekst);
    if (i < 0) return false;
    blockSignals(true);
    setCurrentIndex(i);
    blockSignals(false);
    return true;
}

QString TTavHeader::ActieveTab() const { return currentIndex() >= 0 ? tabText(currentIndex()) : QString(); }

void TTavHeader::mousePressEvent(QMouseEvent* e)
{
    // The selection follows what the owner does with the click.
    if (tabAt(e->position().toPoint()) >= 0 && e->button() == Qt::LeftButton) {
        e->accept();
        return;
    }
    QTabBar::mousePressEvent(e);
}

void TTavHeader::mouseReleaseEvent(QMouseEvent* e)
{
    const int i = tabAt(e->position().toPoint());
    if (i >= 0 && e->button() == Qt::LeftButton) {
        const QString tab = tabText(i);
        if (OnTabKlik) OnTabKlik(tab);
        e->accept();
        return;
    }
    QTabBar::mouseReleaseEvent(e);
}
