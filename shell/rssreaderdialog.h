#pragma once

// "Belastingadvies & Accountancy nieuws": the feed's items that pass the
// filter, newest first, with their dates; "Lees verder...", a double-click
// or Enter opens the selected item's web address.

#include "shell/rssfeed.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QStatusBar;
class QTreeWidget;

class TRSSReaderDlg : public QDialog {
    Q_OBJECT
public:
    explicit TRSSReaderDlg(QWidget* eigenaar = nullptr);

    // Fills the list with the items to show; false when there is none.
    bool Vul(const QList<TRSSData>& items);
    void LeesVerder();

    QTreeWidget* LV1 = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    QPushButton* sbLeesVerder = nullptr;
    QPushButton* SpeedButton1 = nullptr;

protected:
    void keyReleaseEvent(QKeyEvent* e) override;

private:
    QList<TRSSData> m_items;
};

// The feed's address (a setting of the program section, "RSS Adres").
QString RSSAdres();

// "RSS Belastingadvies" and "RSS Productservice" fetch the feed and show it;
// at start-up an automatic product-service check runs when the preference
// preference "RSS Productservice mode" asks for it.
void RegistreerNieuwsFeed();
void StartAutomatischeRSS();
