#pragma once

// "E-mail alertservice / Online updatecheck": two pages that explain the
// maker's e-mail alert and online update check and open their pages in the
// browser; and the one-time notice "Update informatie" for the program's
// first release.

#include "shell/tavupdate.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTextBrowser;

class TDlgUpdate : public QDialog {
    Q_OBJECT
public:
    explicit TDlgUpdate(const TTavUpdate& update, QWidget* eigenaar = nullptr);

    // Page 0 the e-mail alert, page 1 the update check.
    void ToonPagina(int pagina);

    QStackedWidget* Notebook1 = nullptr;
    QTextBrowser* reEmailAlert = nullptr;
    QTextBrowser* REUpdate = nullptr;
    QPushButton* sbEmailAlert = nullptr;
    QPushButton* sbCheckUpdate = nullptr;
    QLabel* lHomepage1 = nullptr;
    QLabel* lHomepage2 = nullptr;

private:
    TTavUpdate m_update;
};

class TdlgUpdateMelding : public QDialog {
    Q_OBJECT
public:
    explicit TdlgUpdateMelding(const QString& website, QWidget* eigenaar = nullptr);
    QCheckBox* cbxMeldingWeergeven = nullptr;
    QPushButton* btnAfsluiten = nullptr;
};

// The component's values from the main window: product name, version and
// the product web site of the settings.
TTavUpdate HuidigeUpdate();
// "E-mail alertservice...", "Online updatecheck...", the maker's web site
// and the knowledge product; and the one-time notice of the start.
void RegistreerUpdateActies();
