#pragma once

// "Relevante onderwerpen in Vexilor Almanak": the topics of the installed
// almanacs for the page on screen, or all of them, and for the selected
// topic the almanac that holds it. "&Tonen" opens the topic in the PDF
// reader when the almanac's document is installed.

#include "shell/tavalmanak.h"
#include "shell/tavdlgform.h"

#include <vector>

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;

class TAlmanakSelectDlg : public TTavDlgForm {
    Q_OBJECT
public:
    explicit TAlmanakSelectDlg(QWidget* eigenaar = nullptr);

    const TTavAlmanak* Almanak = nullptr;
    QString Trefwoord;

    // Fills the list for the keyword and the check box "Alles tonen".
    void BouwLijst();
    const std::vector<TDispInfo>& Regels() const { return m_regels; }

    QListWidget* lbEla = nullptr;
    QCheckBox* cbAlles = nullptr;
    QCheckBox* cbKleuren = nullptr;
    QLabel* lbAlmanakName = nullptr;
    QCheckBox* cbOpCdRom = nullptr;
    QPushButton* bbElaOk = nullptr;
    QPushButton* bbTerug = nullptr;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void lbElaClick();
    void KleurRegels();
    void ToonOnderwerp();

    QString m_vorigTrefwoord;
    QString m_vorigeProgrammaSleutel;
    bool m_gebouwd = false;
    std::vector<TDispInfo> m_regels;
};

// The almanac action of the main frame: the topics window for the page on
// screen, shown without blocking the main window. The window is made on
// first use and kept; while it is visible a new request leaves it as it is.
void ToonAlmanakOnderwerpen(const TTavAlmanak& almanak, const QString& trefwoord);
