#pragma once

// "Zoeken": finds pages of the return by words while the user types. The
// list shows the newest result only: the results queue up and a 100 ms
// timer shows the last one, so fast typing updates the list once.

#include "screens/zoekenintoc.h"
#include "shell/tavdlgform.h"

#include <QList>

class QLineEdit;
class QListWidget;
class QPushButton;
class QTimer;

class TdlgZoeken : public TTavDlgForm {
    Q_OBJECT
public:
    explicit TdlgZoeken(QWidget* eigenaar = nullptr);

    void KoppelVariabelen() override;
    void SearchKey1Change(const QString& tekst);
    void Timer1Timer();
    void bbOkClick();
    void done(int resultaat) override;

    QLineEdit* SearchKey1 = nullptr;
    QListWidget* TavListBox1 = nullptr;
    QPushButton* bbOk = nullptr;
    QPushButton* bbAnnuleer = nullptr;
    QPushButton* bbHelp = nullptr;
    QTimer* Timer1 = nullptr;
    int Weergaven() const { return m_weergaven; }  // lists shown so far

protected:
    void EersteKeerGetoond(void* startParameter) override;
    bool eventFilter(QObject* object, QEvent* e) override;

private:
    TZoekGegevens* m_gegevens = nullptr;
    TZoekResultaat m_gevonden;           // the result on display
    QList<TZoekResultaat> m_wachtrij;    // results not shown yet
    int m_weergaven = 0;
};

// The search dialog from the main window ("Zoeken...", F3): a confirmed
// line takes the main window to its page.
void RegistreerZoekenInAangifte();
