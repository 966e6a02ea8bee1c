#pragma once

// A message with the check box "Deze melding niet meer weergeven". When the
// caller names a settings key (Sectie and Sleutel) and the box is ticked,
// closing the window writes 1 under that key.

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QPushButton;
class TTavEtiket;

class TfrmNietMeerTonen : public QDialog {
    Q_OBJECT
public:
    explicit TfrmNietMeerTonen(QWidget* eigenaar = nullptr);
    TTavEtiket* TavEtiket1 = nullptr;
    QCheckBox* cbxMeldingWeergeven = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnAnnuleren = nullptr;
    QString Sectie;
    QString Sleutel;
    QStringList Regels;

    void done(int resultaat) override;

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void Plaats();
};
