#pragma once

// The confirmation window of the file-management tasks: a heading, a
// question, the list of the chosen returns and, when asked for, the folder
// the returns go to with "Wijzig opslaggebied". "&Ja" gives mr::Yes, "&Nee"
// mr::No. With a required folder "&Ja" first makes sure the folder exists.

#include "shell/tavdlgform.h"

#include <functional>

class QLabel;
class QPlainTextEdit;
class QPushButton;

class TfrmBevestigKeuze : public TTavDlgForm {
    Q_OBJECT
public:
    explicit TfrmBevestigKeuze(QWidget* eigenaar = nullptr);

    QLabel* Lkop = nullptr;
    QLabel* LVraag = nullptr;
    QPlainTextEdit* TavMemo = nullptr;
    QLabel* LDirectory = nullptr;
    QPushButton* bbWijzigMap = nullptr;
    QPushButton* bbJa = nullptr;
    QPushButton* bbNee = nullptr;
    QPushButton* bbHelp = nullptr;

    void ZetHelpOnderwerp(const QString& onderwerp);
    void ZetMap(const QString& map);
    QString Map() const { return m_map; }
    // Shows the folder line and its button; the folder is then required.
    void ToonMapKeuze(bool aan);

    // The folder chooser; the program's own by default (tests replace it).
    std::function<bool(const QString& caption, QString& map)> VraagMap;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void Ja();
    bool WijzigMap();
    QString m_map;
    QString m_helpOnderwerp;
    bool m_mapVerplicht = false;
};
