#pragma once

// The password change of a database login: the current password and the
// new one twice, all masked. Only letters, digits and backspace can be
// typed; Enter moves to the next field. OK keeps the dialog open while a
// field is empty or the new passwords differ.

#include <QDialog>

class QLineEdit;

class TfrmWachtwoord : public QDialog {
    Q_OBJECT
public:
    explicit TfrmWachtwoord(QWidget* eigenaar = nullptr);

    QLineEdit* eOud = nullptr;
    QLineEdit* eNieuw = nullptr;
    QLineEdit* eNieuw2 = nullptr;

    void accept() override;

protected:
    bool eventFilter(QObject* doel, QEvent* e) override;
};

// The message OK gives for the three texts, empty when they may be used.
QString WachtwoordControle(const QString& oud, const QString& nieuw, const QString& nieuw2);
