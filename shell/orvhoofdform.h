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

    // The person and the period view the return screens show: person 0
    // declarant, 1 partner; view 0 foreign period, 2 qualifying foreign
    // taxpayer, 4 Dutch period. They survive switches of screen.
    int HuidigePersoon() const { return m_huidigePersoon; }
    int HuidigePeriode() const { return m_huidigePeriode; }
    // Stores the person and refreshes the caption.
    virtual void ZetHuidigePersoon(int persoon);
    virtual void ZetPeriodeWeergave(int periode);
    void VerversCaption() { VulCaption(); }
    // The box overview list that the box finder shows (filled by the box screen).
    QStringList DoosOverzicht;

    // The whole return stream of the open return: read from the document
    // memory (database) or the return file, and written back to it. The
    // person screen runs these from its own read and write; until it is
    // registered the main form runs them with the other screens.
    void LeesAangifte();
    void SchrijfAangifte();
    void LeesAlleSubForms() override;
    void SlaAlleSubFormsOp() override;

protected:
    void RegistreerSubForms() override;
    void InitIniConst() override;
    // Closing asks to save unsaved changes first.
    bool MagSluiten() override;

private:
    qint64 m_werktijd = 0;
    int m_huidigePersoon = 0;
    int m_huidigePeriode = 0;
};
