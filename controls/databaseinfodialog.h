#pragma once

// Information on the client database: schema version and update, identity,
// server, dates and the central settings file. Without a data module it
// reports that and closes.

#include <QDialog>

class QPlainTextEdit;
class QPushButton;
class TNewLabel;

class TfrmDatabaseInfo : public QDialog {
    Q_OBJECT
public:
    explicit TfrmDatabaseInfo(QWidget* eigenaar = nullptr);
    TNewLabel* Lversion = nullptr;
    TNewLabel* LUpdateNr = nullptr;
    TNewLabel* LupdateMislukt = nullptr;
    TNewLabel* LGUID = nullptr;
    QPlainTextEdit* MServerNaam = nullptr;
    TNewLabel* LDatumAanmaak = nullptr;
    TNewLabel* LDatumMutatie = nullptr;
    TNewLabel* LADOversie = nullptr;
    TNewLabel* Linfo = nullptr;
    TNewLabel* LTarvonikNetwerk = nullptr;
    QPushButton* bbTerug = nullptr;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void ToonGegevens();
};
