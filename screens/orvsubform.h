#pragma once

// The base of every section screen of the return. Above the pages it keeps
// a bar to switch between declarant and partner, a bar of period views for
// people with a foreign period and a bar of enterprises, with two coloured
// strips at the sides that show which person and period are on screen. It
// sets the main form's return actions after every refresh and maps F4 and F9.
// The current person and period view belong to the main form; every switch
// is preceded by the main form's recalculation.

#include "shell/tavsubform.h"

#include <QString>

#include <functional>

class QScrollArea;
class QStackedWidget;
class TOrvHoofdForm;
class TTavHeader;
class TNewLabel;

// A coloured strip at the side of a page.
class TMarkeringStrook : public QWidget {
    Q_OBJECT
public:
    explicit TMarkeringStrook(QWidget* ouder);
    void ZetKleur(const QColor& kleur);
    QColor Kleur() const { return m_kleur; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QColor m_kleur;
};

class TOrvSubForm : public TTavSubForm {
    Q_OBJECT
public:
    explicit TOrvSubForm(TTavHoofdForm* hoofd);
    ~TOrvSubForm() override;

    TOrvHoofdForm* OrvHoofd() const;
    int HuidigePersoon() const;
    int HuidigePeriode() const;

    void ToonPersoonTabs(bool tonen);
    void ToonOndernemingTabs(bool tonen);
    // The top margin of a page whose first row must stay clear of the
    // person and period bars.
    static int BovenMargeOnderBalken();
    // The period bar for a box with these period letters (none: no bar).
    void SetSchermBuitMogelijk(const QString& letters);
    void GeenPeriodeBalk();
    // Left strip: 0 hidden, 1 red, 2 blue; right strip: 0 hidden, 2 fuchsia,
    // 4 lime; other values change nothing.
    void ZetPersoonMarkering(int soort);
    void ZetPeriodeMarkering(int soort);
    void ZetPersoon(int persoon);
    void ZetPeriode(int periode);
    void KiesPeriode(int periode);
    virtual void WisselPersoon();

    // The after-refresh step of every return page.
    void ZetAangifteActies();

    void NaVerversen() override { ZetAangifteActies(); }
    void ZetPaginaActies() override;
    // The key hints of the info bar, each a link to its action.
    void ZetInfoBalk() override;
    void StartSubForm(int paginaNummer) override;
    void ToetsF4() override;
    void ToetsF6() override {}
    void ToetsF9() override;
    void ToetsF11() override {}
    // With a database return open, the client data are copied in again
    // first: another user may have changed them meanwhile.
    void DoApplicationActivate() override;

    // Tab clicks.
    void PersoonTabKlik(const QString& tab);
    void PeriodeTabKlik(const QString& tab);
    void OndernemingTabKlik(const QString& tab);

    TTavHeader* PersoonBalk() const { return m_persoonBalk; }
    TTavHeader* PeriodeBalk() const { return m_periodeBalk; }
    TTavHeader* OndernemingBalk() const { return m_ondernemingBalk; }
    TNewLabel* CBiljetNotitie() const { return m_cBiljet; }
    TMarkeringStrook* LinkerMarkering() const { return m_links; }
    TMarkeringStrook* RechterMarkering() const { return m_rechts; }
    bool PersoonTabsGetoond() const { return m_persoonTabs; }
    bool OndernemingTabsGetoond() const { return m_ondernemingTabs; }

private:
    QWidget* BalkOuder() const;
    int OuderBreedte() const;
    // Recalculates through the main form, runs the switch and asks for a
    // refresh, also when either of them raises.
    void WisselNaHerberekening(const std::function<void()>& wissel);

    bool m_persoonTabs = false;
    bool m_ondernemingTabs = false;
    TTavHeader* m_persoonBalk;
    TTavHeader* m_periodeBalk;
    TTavHeader* m_ondernemingBalk;
    TNewLabel* m_cBiljet;
    TMarkeringStrook* m_links;
    TMarkeringStrook* m_rechts;
};

// The jump by number of the interim overview and the assessments screen.
void GaNaarNummer(int nummer);

// Adds a page named `naam` to the notebook whose content (the scroll area's
// widget) keeps its natural size and scrolls in a small window.
QScrollArea* ScrollPagina(QStackedWidget* boek, const QString& naam);
