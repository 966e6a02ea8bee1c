#pragma once

// The main frame: the visual body of the main window. From top to bottom
// the header (caption, breadcrumb path, section tabs) under a thin strip,
// the panel of the navigation tree and the page panel with a splitter
// between them inside white borders, the button bar with the page buttons,
// an info text and the two alert buttons, and the info bar with the key
// hints. It holds the generic actions of the menus and toolbar, the colour
// map of the bars, the almanac link, the alert timer of electronic
// assessment copies and the start of the communication module.
//
// The frame is generic: almost every action hands its work to the main
// window, which the program's main form overrides where it needs to.

#include "shell/hoofdvensterlogica.h"
#include "shell/kleurmap.h"
#include "shell/tavalmanak.h"

#include <QHash>
#include <QTimer>
#include <QWidget>

#include <functional>

// The page buttons of notes and warnings are squares of this size that
// stand side by side at the page panel's top right, together this far from
// its right edge (the white border included): a page keeps the controls of
// its top row left of them.
constexpr int kPaginaKnopMaat = 24;
constexpr int kPaginaKnoppenRuimte = 2 * kPaginaKnopMaat + 9;

class QAction;
class QLabel;
class QSplitter;
class TInfoBar;
class TTavHeader;
class TTavHoofdForm;
class TTavPanel;
class TTavSpeedButton;

class TTavHoofdFrame : public QWidget {
    Q_OBJECT
public:
    // Without a main window as owner the frame shows its controls only.
    explicit TTavHoofdFrame(QWidget* eigenaar);
    ~TTavHoofdFrame() override;

    // Controls, under the names of the window's layout.
    TInfoBar* InfoBar = nullptr;
    TTavPanel* pBovenaan = nullptr;
    TTavHeader* TavHeader1 = nullptr;
    QWidget* pRandjeOnderToolBar = nullptr;
    QWidget* pBasisPanel = nullptr;
    QWidget* pWitRandjeBoven = nullptr;
    QWidget* pWitRandjeBeneden = nullptr;
    QWidget* pWitRandjeLinks = nullptr;
    QWidget* pTreeList = nullptr;
    QSplitter* cxSplitter1 = nullptr;
    QWidget* pFormulier = nullptr;
    TTavSpeedButton* sbNotitie = nullptr;
    TTavSpeedButton* sbWarningLocaal = nullptr;
    TTavPanel* pKnoppenbalk = nullptr;
    TTavSpeedButton* sbVorige = nullptr;
    TTavSpeedButton* sbVolgende = nullptr;
    QLabel* LInfoTekst = nullptr;
    TTavSpeedButton* sbNieuweEKAs = nullptr;
    TTavSpeedButton* sbEKAtermijn = nullptr;
    TTavColorMap TavColorMap1;
    QTimer EkaTimer;

    // The generic actions (the list "ActieLijst").
    const QList<QAction*>& ActieLijst() const { return m_acties; }
    QAction* Actie(const QString& naam) const;

    TTavAlmanak Almanak;
    // The page panel keeps the page width and the tree panel takes the rest.
    bool VastePagina = true;
    TTavHoofdForm* HoofdForm() const { return m_hoofd; }
    int LaatsteVensterStatus = 0;
    bool RvxGestart = false;
    QString WaarschuwingHint;
    long double RvxVersie = 0;
    // Replaces the caption text of the office dialog (the main form assigns it).
    std::function<QString(const QString&)> KantoorCaptionEvent;
    TEkaTeller EkaTeller;

    // ---- targets of the main window's events
    void PasKleurenAan();
    void WerkHeropenMenuBij(const QStringList& lijst);
    void VensterStatusGewijzigd(int toestand);
    void WerkActiesBij();
    void NaOpbouw();
    void ZetAlleenLezen(bool alleenLezen);
    void ToonPaginaWaarschuwing(int index, const QString& tekst);

    // ---- the communication module
    void StartRvxModule();
    void ToonRvxOfVerzendlijst();
    bool ActiveerRvx();
    void StopRvx();

    // ---- the alert timer (one tick)
    void EkaTimerTimer();

    // The page width the page panel keeps; 0: the panel takes what is left.
    int PaginaBreedte() const;

protected:
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* doel, QEvent* e) override;

private:
    void BouwBesturing();
    void MaakActies();
    void KoppelHoofdForm();
    // Clears the events set on the main window and forgets it.
    void LaatHoofdFormLos();
    void SchikPaginaKnoppen();
    void BewaakBoomBreedte();
    // The widths of the tree panel and the page panel by the window's state.
    void VerdeelBoomEnPagina();
    bool IsMaximaal() const;
    // The width the tree's entries need; 0 without a tree.
    int BoomNodig() const;

    // Action handlers of the frame's own work.
    void Heropen(int k);
    void Almanakken();
    void StartRVXUitvoeren();
    void OpslagRVXUitvoeren();
    void LeesMijTonen();
    void DatabaseInfoTonen();
    void WebsiteOpenen();
    void VorigePagina();
    void VolgendePagina();

    TTavHoofdForm* m_hoofd = nullptr;
    QList<QAction*> m_acties;
    QHash<QString, QAction*> m_perNaam;
    bool m_vernietigd = false;
};
