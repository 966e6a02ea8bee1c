#pragma once

// "Landcode invoegen": the user picks a country, shown as radio buttons in
// the group "Selecteer het land", for a country-code cell of a column grid.
// A letter key selects the first country whose name starts with it.

#include "shell/landenlijst.h"

#include <QDialog>

#include <vector>

class QButtonGroup;
class QGroupBox;
class QRadioButton;
class QScrollArea;

class TdlgLand : public QDialog {
    Q_OBJECT
public:
    explicit TdlgLand(QWidget* eigenaar = nullptr);

    // Fills the list of that kind and sizes the dialog to it.
    void SetLandenlijst(int soort);
    void SetLandCode(const QString& code);
    // Raises "Landenlijst niet geset" when no list was set.
    QString GetLandCode() const;

    QGroupBox* rgLanden = nullptr;
    QScrollArea* Schuif = nullptr;
    const std::vector<QRadioButton*>& Knoppen() const { return m_knoppen; }

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    int m_soort = 0;
    std::vector<TLandKeuze> m_lijst;
    std::vector<QRadioButton*> m_knoppen;
    QButtonGroup* m_groep = nullptr;
};

// Registers the dialog as the country choice of the column grids.
void RegistreerLandDialoog();
