#pragma once

// The folder chooser. Wherever the user names a folder (a storage area,
// "opslaggebied"), the program asks through VraagDir: an edit line with the
// chosen folder, a tree of the file system's folders, the folders chosen
// earlier and, when the caller gives one, a button back to a default
// folder. A missing folder can be created on the spot. The folders chosen
// with OK are remembered (at most ten) in the personal settings.

#include "controls/mapkeuze.h"

#include <QDialog>

class QFileSystemModel;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QTimer;
class QTreeView;

class TDirDlg : public QDialog {
    Q_OBJECT
public:
    explicit TDirDlg(QWidget* eigenaar = nullptr);
    ~TDirDlg() override;

    QLineEdit* ESelectedDir;
    QLabel* LDirectory;
    QTreeView* cxShellTreeView1;
    QLabel* LHist;
    QListWidget* lbHist;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    QPushButton* btnStandaardwaarde;
    QTimer* Timer;

    // Makes a usable folder the chosen one and shows it in the tree; an
    // empty text clears the choice; any other text changes nothing.
    void SetDirectory(const QString& tekst);
    // The default folder: the "Standaardwaarde" button shows exactly when
    // it is not empty.
    void ZetStandaardwaarde(const QString& tekst);
    const QString& Standaardwaarde() const { return m_standaard; }
    // The chosen folder in stored form, without trailing separator.
    const QString& HuidigeMap() const { return m_huidigeMap; }
    const TVorigeMappen& VorigeMappen() const { return m_vorigeMappen; }

    // The folder the tree shows, and setting it.
    QString BoomPad() const;
    void ZetBoomPad(const QString& pad);
    bool ToontVerborgenMappen() const;

    // The timer's step: the edit line's text is taken over when not busy.
    void TimerTimer();

    void done(int resultaat) override;

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void UpdateHistory(const QString& map);
    void HaalPrevDirs();
    void SavePrevDirs();
    void OKBtnClick();
    void BoomGewijzigd();
    void HistorieKlik(QListWidgetItem* item);
    // Whether the dialog may close with OK; creates a missing folder on request.
    bool MagSluiten();
    void Schik();

    QFileSystemModel* m_model;
    bool m_bezig = false;
    QString m_huidigeMap;
    QString m_standaard;
    TVorigeMappen m_vorigeMappen;
};

// Asks for a folder: the dialog captioned "Selecteer opslaggebied" (or the
// caption given), starting at the folder when usable, else at the default,
// else at the current working directory. True and the chosen folder on OK;
// the folder is unchanged otherwise.
bool VraagDir(const QString& caption, QString& dir, const QString& standaard = QString());
