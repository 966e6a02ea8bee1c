#pragma once

// "Bewerken meerdere cellen": laid exactly over a column grid, it shows a
// copy of the grid's cells so that the user seems to select a block in the
// grid itself, and copies ("Kopiëren", Ctrl+C), cuts ("Knippen", Ctrl+X)
// or clears ("Wissen", Delete) it. Copying takes the cells' edit forms;
// clearing is done by the grid after the dialog has closed.

#include <QDialog>

class QPushButton;
class QTableWidget;
class TKolomGrid;

class TGridCopyDlg : public QDialog {
    Q_OBJECT
public:
    // Dialog results besides Rejected: copied, or the block is to be emptied.
    enum { Gekopieerd = 1, Leegmaken = 2 };

    explicit TGridCopyDlg(QWidget* eigenaar = nullptr);
    // Fills the dialog from the grid, shows it modally and empties the
    // selected block when it closes with "Wissen" or "Knippen".
    static void Toon(TKolomGrid* grid);

    QTableWidget* Grid1 = nullptr;  // display texts, where the user selects
    QTableWidget* Grid2 = nullptr;  // edit texts, out of sight
    QPushButton* bbKopieer = nullptr;
    QPushButton* bbWissen = nullptr;
    QPushButton* bbKnippen = nullptr;
    QPushButton* bbCancel = nullptr;
    // The selected block: left, top, right, bottom.
    QRect Selectie() const;
    // The selected block's edit texts: Tab between cells, "\r\n" after every row.
    QString BlokTekst() const;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void Kopieer();
};
