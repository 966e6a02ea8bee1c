#pragma once

// "Voorkeuren": the user's personal preferences. The dialog shows the main
// window's current preferences; on OK the action builds a preferences record
// from it and the main window applies and stores it. Two things take effect
// at once: a click in the colour group recolours the program, and the
// hidden "Opstarttijden registreren" box writes its setting.

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QFontDialog;
class QGroupBox;
class QLabel;
class QPushButton;
class QSlider;
class QSpinBox;
class TTavHoofdForm;
struct TVoorkeuren;

class TfrmInstellingen : public QDialog {
    Q_OBJECT
public:
    explicit TfrmInstellingen(TTavHoofdForm* hoofd, QWidget* eigenaar = nullptr);

    int GeefRssModus() const;
    void ZetRssKeuze(int modus);
    // The record the choices give (before the window's place and size).
    TVoorkeuren Keuzes() const;

    void cbxHintClick();
    void rgKleurNwClick();
    void TrackBarSizeChange();
    void bbStandaardwaardenClick();
    void cbxLogTimeClick();

    QCheckBox* cbxAutoOpslag = nullptr;
    QCheckBox* cbxOverstrikeMode = nullptr;
    QGroupBox* rgRSS = nullptr;
    QButtonGroup* rss = nullptr;
    QGroupBox* rgKleurNw = nullptr;
    QButtonGroup* kleur = nullptr;
    QGroupBox* rgOpslag = nullptr;
    QButtonGroup* opslag = nullptr;
    QCheckBox* cbxValutateken = nullptr;
    QCheckBox* cbxGebruikWord = nullptr;
    QCheckBox* cbxMetPdf = nullptr;
    QGroupBox* rgAfdrukken = nullptr;
    QButtonGroup* afdrukken = nullptr;
    QCheckBox* cbxLogTime = nullptr;
    QLabel* LLettergrootte = nullptr;
    QSlider* TrackBarSize = nullptr;
    QPushButton* bbLettertype = nullptr;
    QCheckBox* cbxHint = nullptr;
    QSpinBox* cxSpinEdit1 = nullptr;
    QPushButton* bbStandaardwaarden = nullptr;
    QPushButton* bbOk = nullptr;
    QPushButton* bbHelp = nullptr;
    QString Lettertype;

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void ToonVoorbeeld();
    void bbLettertypeClick();

    TTavHoofdForm* m_hoofd;
    bool Getoond = false;
    bool GrootteBezig = false;
    int VoorbeeldGrootte = 0;
};

// The main frame's action "Voorkeuren..." opens the dialog.
void RegistreerVoorkeuren();
