#pragma once

// "Opslaggebieden": the six folders of the program, each with "wijzigen..."
// and, when the central network settings file exists, "Instellen voor alle
// gebruikers". The dialog works on copies and sets the folders only on OK.

#include "shell/opslaggebieden.h"

#include <QDialog>

#include <array>
#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;
class TOrvHoofdForm;

// What the dialog works on: the main window's settings and its folder globals.
struct TOpslaggebiedenBron {
    THoofdInstellingen* instellingen = nullptr;
    QString sectie;
    std::array<QString*, opslagrij::Aantal> mappen{};  // in the rows' order
    bool databaseModus = false;
};

class TdlgOpslaggebieden : public QDialog {
    Q_OBJECT
public:
    explicit TdlgOpslaggebieden(TOpslaggebiedenBron bron, QWidget* eigenaar = nullptr);

    // The folder chooser (tests replace it): false when cancelled.
    std::function<bool(const QString& caption, QString& map)> vraagDir;

    void KiesOpslaggebied(int rij);
    // OK: stores every row that may be changed and closes.
    void Bewaar();

    std::array<QLabel*, opslagrij::Aantal> Caption{};
    std::array<QLabel*, opslagrij::Aantal> Label{};
    std::array<QPushButton*, opslagrij::Aantal> Wijzigen{};
    std::array<QCheckBox*, opslagrij::Aantal> AlleGebruikers{};
    QLabel* lWaarschuwing = nullptr;
    QPushButton *bbOk = nullptr, *bbAnnuleren = nullptr, *bbHelp = nullptr;
    const std::array<QString, opslagrij::Aantal>& Kopie() const { return m_kopie; }

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void Vul();

    TOpslaggebiedenBron m_bron;
    std::array<QString, opslagrij::Aantal> m_kopie;
    bool m_netwerkBestaat = false;
    bool m_netwerkSchrijfbaar = false;
};

// "Opslaggebieden wijzigen..." of the main window.
void ToonOpslaggebieden(TOrvHoofdForm& hoofd);
