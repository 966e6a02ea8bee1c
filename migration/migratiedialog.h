#pragma once

// The migration manager: this year's returns of one office by migration
// state on five tabs, migrating up to ten selected returns at a time,
// asking the cloud for the state of uploaded returns, and resetting a
// migration state. Shift+F5 opens the server settings.

#include <QDialog>

class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTabBar;
class TTavDbLijst;
class TVexilorSync;
class TNewLabel;

class TdlgMigratie : public QDialog {
    Q_OBJECT
public:
    TdlgMigratie(TVexilorSync& sync, const QString& documentSoort, int tab, QWidget* eigenaar = nullptr);

    QTabBar* TabControl = nullptr;
    // The returns of the tab: sorted in the database on the clicked column
    // (dates as dates, the state by its code); the columns' order and widths
    // are kept in the user's settings under "MigratieManager".
    TTavDbLijst* Lijst = nullptr;
    TNewLabel* LMelding = nullptr;
    QLabel* LKlikOpStatus = nullptr;
    QLabel* LOpslaggebied = nullptr;
    QProgressBar* ProgressBar = nullptr;
    QPushButton* bbMigreer = nullptr;
    QPushButton* bbStatus = nullptr;
    QPushButton* bbVerwijder = nullptr;
    QPushButton* bbStop = nullptr;
    QPushButton* bbSluiten = nullptr;
    QPushButton* bbHelp = nullptr;
    QGroupBox* gbKantoor = nullptr;
    QLabel* LKantoorNaam = nullptr;
    QPushButton* bbKantoor = nullptr;
    QGroupBox* gbVexilorAccount = nullptr;
    QLabel* LUserName = nullptr;
    QPushButton* bbAccount = nullptr;

    void Ververs();
    // Migrates the selected rows (the current one when none is selected).
    void Migreer();
    void ControleerStatussenKnop();
    void ZetTerug();
    void ZetKnoppen(bool bezig);
    // The result lines of the last migration, reset or status run.
    QStringList Resultaten;

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    QList<int> GeselecteerdeRijen();
    void MigreerKnop();
    void Account();
    void LeesAccount();
    TVexilorSync& m_sync;
    QString m_documentSoort;
    qint32 m_kantoorID = 0;
    bool m_stop = false;
    bool m_geopend = false;
};
