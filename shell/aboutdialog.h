#pragma once

// "Informatie over Kalvor ": the program's picture with its version line,
// the maker line that shows or hides the credits, and the help buttons for
// the terms, the service pages and the maker's other software. Escape or a
// click on the picture closes it.

#include <QDialog>

class QLabel;
class QPushButton;
class TTavKrediet;

class TfrmAbout : public QDialog {
    Q_OBJECT
public:
    // With help buttons as the help menu's information window.
    explicit TfrmAbout(QWidget* eigenaar, bool metKnoppen);

    QLabel* imOrv = nullptr;
    QLabel* Lversie = nullptr;
    QLabel* NewLabel1 = nullptr;
    QWidget* TavPanel1 = nullptr;
    TTavKrediet* TavKrediet1 = nullptr;  // the scrolling credits
    QPushButton* sbVoorw = nullptr;
    QPushButton* sbService = nullptr;
    QPushButton* sbSoftWare = nullptr;

    void NewLabel1Click();

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* doel, QEvent* e) override;
};

// The version line: "Database" + "   Versie " + the version text.
QString AboutVersieRegel(const QString& versie);

// The help menu's "Info" shows the window modally.
void RegistreerAbout();
