#pragma once

// A list of the drives (the roots of the mounted file systems) that refuses
// a drive that is not ready: choosing one shows a message and returns the
// selection to the drive chosen before.

#include <QComboBox>

class TTavDriveCombo : public QComboBox {
    Q_OBJECT
public:
    // Filled with the mounted file systems.
    explicit TTavDriveCombo(QWidget* ouder = nullptr);
    // The message for a drive that is not ready; empty gives the standard message.
    QString YourMessage;
    // The drive of the selection (empty without one).
    QString Drive() const { return currentText(); }
    int LaatsteGoed() const { return m_laatsteGoed; }

private:
    void Gekozen(int index);

    int m_laatsteGoed = -1;
};
