#pragma once

// "Kantoorgegevens": the data of the current office, read only. Offices are
// maintained in the companion administration program, as the window says.

#include <QDialog>

class QFormLayout;
class QLabel;
class TTavDataModule;

class TdlgShowKantoor : public QDialog {
    Q_OBJECT
public:
    // The heading text is shown above the data when given.
    TdlgShowKantoor(TTavDataModule& dm, qint32 kantoorID, const QString& kop, QWidget* eigenaar = nullptr);

    QLabel* lKop = nullptr;
    // The text shown for a label, empty when there is no such line.
    QString Regel(const QString& label) const;

private:
    QFormLayout* m_velden = nullptr;
};

// The frame's "Kantoorgegevens..." action opens the window for the current office.
void RegistreerKantoorgegevens();
