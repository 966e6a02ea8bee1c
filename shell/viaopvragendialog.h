#pragma once

// "Opvragen vooraf ingevulde aangifte": the request of the pre-filled return
// for the declarant and the partner of the open return. A person can be
// chosen only while his authorisation is granted; otherwise the reason shows.

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

class TdlgViaOpvragen : public QDialog {
    Q_OBJECT
public:
    explicit TdlgViaOpvragen(QWidget* eigenaar = nullptr);

    QCheckBox* cbxAangever = nullptr;
    QCheckBox* cbxEchtgenoot = nullptr;
    QLabel* LRedenAang = nullptr;
    QLabel* LRedenEcht = nullptr;
    QPushButton* btnAanmaken = nullptr;
    QPushButton* btnAnnuleren = nullptr;

private:
    void ZetPersoon(int persoon, QCheckBox* box, QLabel* reden);
    void ZetKnoppen();
    void Aanmaken();
};

// Registers the dialog as the main form's action "axViadigipoort".
void RegistreerViaOpvragen();
