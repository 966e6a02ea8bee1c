#pragma once

// "Instellingen planning aangifte": the planning settings every return's
// workflow shares (whom each task 200..600 goes to, and whether the check and
// the client's approval belong to the workflow). They live in the central
// network settings file; without the right to change it they are shown only.

#include <QDialog>

#include <array>

class QButtonGroup;
class QLabel;
class QPushButton;

class TdlgInstellingenPlanning : public QDialog {
    Q_OBJECT
public:
    explicit TdlgInstellingenPlanning(QWidget* eigenaar = nullptr);
    ~TdlgInstellingenPlanning() override;

    // Task 200..600: "Niemand", "1e Assistent", "2e Assistent", "Accordant", "Zelf toewijzen".
    std::array<QButtonGroup*, 5> ergAssAcc{};
    // "Volgens planning aangifte", "Altijd", "Nooit".
    QButtonGroup* ergControleren = nullptr;
    QButtonGroup* ergAkkoordKlant = nullptr;
    QLabel* LGeenRechten = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnAnnuleren = nullptr;
    QPushButton* btnHelp = nullptr;

    void reject() override;

private:
    void Toon();
    void Neem();
    bool m_gewijzigd = false;
    bool m_oudeVlag = false;
};
