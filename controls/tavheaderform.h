#pragma once

// The header bar of tabs the screens put above their pages (declarant and
// partner, period views, enterprises). A tab is chosen by its caption; a
// click reports the caption of the tab clicked.

#include <QStringList>
#include <QTabBar>

#include <functional>

class TTavHeader : public QTabBar {
    Q_OBJECT
public:
    explicit TTavHeader(QWidget* ouder = nullptr);

    // One tab per text, trimmed; the tab equal to the active tab stays selected.
    void SetTabs(const QStringList& tabs);
    QStringList Tabs() const;
    // Selects the tab whose caption equals the text, case and blanks ignored;
    // false when there is none (the selection stays).
    bool SetActiveTab(const QString& tekst);
    QString ActieveTab() const;
    // Index of the tab with the caption (case and blanks ignored); -1 none.
    int ZoekTab(const QString& tekst) const;

    // A tab was clicked (also the selected one), with its caption.
    std::function<void(const QString& tab)> OnTabKlik;

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
};
