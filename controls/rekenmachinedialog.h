#pragma once

// The calculator window ("Calculator") over TRekenmachineLogica: the keys of
// a pocket calculator, a memory, rounding, the guilder/euro conversion and
// "Plak", which posts the result (message 408) to the grid it was opened
// from. The window sees every key first. The scientific mode is kept in the
// local settings (section "RekenMachine", key "Wetenschappelijk").

#include "controls/rekenmachine.h"

#include <QDialog>
#include <QPointer>

#include <map>

class QCheckBox;
class QPushButton;
class QToolButton;
class TNewLabel;

class TRekenMachine : public QDialog {
    Q_OBJECT
public:
    explicit TRekenMachine(QWidget* eigenaar = nullptr);
    ~TRekenMachine() override;

    // The widget that receives the result; enables "Plak".
    void ZetPlakDoel(QWidget* doel);
    void ZetStartWaarde(QChar toets, const QString& tekst);

    TRekenmachineLogica& Logica() { return logica_; }
    QString DisplayTekst() const;
    QPushButton* ButtonKopie = nullptr;
    QCheckBox* Wetenschappelijk1 = nullptr;
    QToolButton* MR1 = nullptr;
    // The button that sends a key ("C", "D", "M", "+" …), by its caption.
    QToolButton* Knop(const QString& caption) const;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    QToolButton* MaakKnop(const QString& caption, const QString& hint, QChar toets);
    bool Toets(QKeyEvent* e);
    void Stuur(const std::function<void()>& actie);
    void Werkbij();

    TRekenmachineLogica logica_;
    QPointer<QWidget> plakDoel_;
    TNewLabel* display_ = nullptr;
    std::map<QString, QToolButton*> knoppen_;
};

// Opens the calculator for a grid cell: the typed operator and the cell text
// start the calculation; true when the user pasted (the grid then receives
// message 408).
bool OpenRekenmachine(QWidget* eigenaar, QWidget* grid, QChar toets, const QString& tekst);
// Shows the calculator on its own; with a paste target "Plak" posts to it.
void ToonRekenmachineVenster(QWidget* eigenaar, QWidget* plakDoel, int helpContext);
// Registers the calculator for the grids and for the windows' calculator
// command.
void RegistreerRekenmachines();
