#pragma once

// A choice from a drop-down list of texts with ids. The caller creates the
// dialog, fills Keuzes, sets the caption, title, explanation and chosen id,
// runs it modally and reads GekozenID.

#include "foundation/idstringlist.h"

#include <QDialog>

class QComboBox;
class QPushButton;
class TNewLabel;
class TTavEtiket;

class TdlgComboKeuze : public QDialog {
    Q_OBJECT
public:
    explicit TdlgComboKeuze(QWidget* eigenaar = nullptr);
    TNewLabel* LTitel = nullptr;
    QComboBox* ComboBox1 = nullptr;
    TTavEtiket* eeToelichting = nullptr;
    QPushButton* bbOk = nullptr;
    QPushButton* bbCancel = nullptr;
    TIDstringlist Keuzes;

    void ZetTitel(const QString& tekst);
    // The explanation (line breaks split it); the dialog grows or shrinks with it.
    void ZetToelichting(const QString& tekst);
    // Fills the list and selects the first entry with the id (none: no selection).
    void ZetGekozenID(int32_t id);
    // The id of the selected entry; 0 when nothing is selected.
    int32_t GekozenID() const;

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void VulLijst();
    bool gevuld_ = false;
};
