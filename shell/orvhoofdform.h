#pragma once

// The program's main form: registers the section screens, shows "Persoon"
// first and asks what to do with the return of a run that ended without an
// orderly close.

#include "shell/tavdbhoofdform.h"

#include <QList>
#include <QPair>

// The section screens of the program, in the order they appear. The screens
// register themselves at start-up (before the main form is built).
void RegistreerSectieScherm(const QString& naam, TSubFormMaker maker);
const QList<QPair<QString, TSubFormMaker>>& SectieSchermen();
void HerstelSectieSchermen();  // tests

class TOrvHoofdForm : public TTavDbHoofdForm {
    Q_OBJECT
public:
    explicit TOrvHoofdForm(QWidget* eigenaar = nullptr);
    ~TOrvHoofdForm() override;

    void BouwTav() override;
    void ToonStartScherm() override;
    void HerstelDocumentNaCrash(int documentID) override;
    QString GeefWeergaveNaam() const override;

protected:
    void RegistreerSubForms() override;
    void InitIniConst() override;

private:
    qint64 m_werktijd = 0;
};
