#pragma once

// "Zoeken opslaggebied": searches a whole volume for the folders that hold
// files of a kind, lists them, prints the list and gives back the folder the
// user picks. The kind is a program choice (caption and extension) or a
// fixed mask. The last result list is kept for the program run and shown
// again when the window opens.

#include "shell/zoekmappen.h"

#include <QDialog>

#include <vector>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;

class TfrmZoekDirs : public QDialog {
    Q_OBJECT
public:
    explicit TfrmZoekDirs(QWidget* eigenaar = nullptr);

    void VoegProgrammaToe(const QString& caption, const QString& extensie);
    void SetZoekMasker(const QString& masker);
    // The chosen folder; empty when none is selected.
    QString GetGekozenMap() const;
    // The volumes offered in "Zoek op:" (the mounted volumes by default).
    void ZetStations(const QStringList& stations);
    void ZoekMappen();

    QGroupBox* rgProgramma = nullptr;
    QComboBox* cbStation = nullptr;
    QListWidget* lbMappen = nullptr;
    QLabel* lStatus = nullptr;
    QPushButton* bbStart = nullptr;
    QPushButton* bbStop = nullptr;
    QPushButton* bbKies = nullptr;
    QPushButton* bbPrint = nullptr;
    QPushButton* bbAnnuleren = nullptr;
    // Called after every folder searched (tests press Stop here).
    std::function<void()> NaMap;

private:
    QString Omschrijving() const;
    QString Masker() const;
    void Print();
    void ToonResultaat();
    std::vector<std::pair<QString, QString>> m_programmas;
    QButtonGroup* m_groep = nullptr;
    QString m_masker;
    bool m_stop = false;
};
