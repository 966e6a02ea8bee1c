#pragma once

// "Kolominstellingen": which columns of a database grid show, in which
// order and how wide. Every change acts on the grid at once; closing keeps it.

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class TTavDbGrid;

class TfrmZetKolommen : public QDialog {
    Q_OBJECT
public:
    TfrmZetKolommen(TTavDbGrid* grid, QWidget* eigenaar = nullptr);

    QListWidget* CheckListBox1 = nullptr;
    QPushButton* sbUp = nullptr;
    QPushButton* sbDown = nullptr;
    QLabel* Lbreed = nullptr;
    QLineEdit* Edit1 = nullptr;
    QPushButton* bbOk = nullptr;
    QPushButton* bbStandaardwaarden = nullptr;

    void VulLijst();
    // Takes the width edit's value for the selected column.
    void BreedteIngevuld();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void Geselecteerd();
    void Aangevinkt(QListWidgetItem* item);
    void Wissel(int van, int naar);
    void Beginwaarden();
    TTavDbGrid* m_grid;
    bool m_vullen = false;
    bool m_gewijzigd = false;
};
