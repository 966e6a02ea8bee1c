#pragma once

// "Overzicht": the main totals of the current enterprise's annual accounts
// at a glance, this year and last year, commercial and fiscal. The user steps
// through the enterprises (which switches the return's current enterprise),
// jumps to the page of the annual-accounts screen a total comes from, or
// prints the overview.

#include <QDialog>

#include <array>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;
class QToolButton;

class TFrmTussenJaarstukken : public QDialog {
    Q_OBJECT
public:
    explicit TFrmTussenJaarstukken(QWidget* ouder = nullptr);

    // Fills the enterprise choice and shows the current enterprise's values.
    void Laad();
    void spbVolgendeClick();
    void spbVorigeClick();
    void cmbOndernemingenCloseUp(int index);
    // Closes the dialog and shows the page of the jump code on the annual-accounts screen.
    void GaNaarDoosClick(int sprong);
    void esbPrintenClick();
    // The page chosen by the last jump; empty when none.
    QString GekozenPagina() const { return m_pagina; }

    QLabel* LNaamOnderneming = nullptr;
    QComboBox* cmbOndernemingen = nullptr;
    QToolButton* spbVorige = nullptr;
    QToolButton* spbVolgende = nullptr;
    QPushButton* esbPrinten = nullptr;
    QPushButton* bbTerug = nullptr;
    // Per line of the overview its four value labels (columns 1, 4, 3, 6).
    std::vector<std::array<QLabel*, 4>> Waarden;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* doel, QEvent* e) override;

private:
    void Wissel(int index);
    void Kleur();

    QString m_pagina;
    bool m_vullen = false;
};

// The colour of a form by the state of the current enterprise (2..5); an
// invalid colour for 0 and 1 (the standard colour) and other states.
QColor JaarstukStatusKleur(int status);

// "Overzicht jaarstukken" of the main window opens the dialog.
void RegistreerJaarstukOverzicht();
