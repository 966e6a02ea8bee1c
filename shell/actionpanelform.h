#pragma once

// The panel at the top of the main window with the menu bar and the action
// toolbar. Both show the actions of the main frame and of the main form:
// every menu or toolbar item is a small action of its own that carries the
// item's caption and triggers its action, and follows its action's enabled
// state, visibility, shortcut and glyph. An item that the layout hides stays
// hidden whatever its action does.
//
// An action whose work the program does not offer yet is shown disabled
// with its caption, and stays disabled: a screen that enables it by name
// does not make it a click that does nothing.

#include "shell/hoofdacties.h"

#include <QAction>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <span>

class QMenu;
class QMenuBar;
class TTavActionToolBar;
class TTavColorMap;

// The image of a glyph of the frame's button glyphs; a null icon for -1.
QIcon KnopGlyph(int index);

// Makes the action of a definition, owned by `eigenaar` and added to it so
// that its shortcut works in the window. Without a handler the action is
// shown disabled for good. A handler's exception is reported as an error at
// the action's boundary.
QAction* MaakActie(QWidget* eigenaar, const TActieDef& def, std::function<void()> handler);
// Disables an action for good.
void MaakNietBeschikbaar(QAction* actie);
// Gives an action its work (and enables it), also one made without.
void ZetActieHandler(QAction* actie, std::function<void()> handler);
bool IsNietBeschikbaar(const QAction* actie);

// A menu or toolbar item that stands for an action.
class TActieItem : public QAction {
    Q_OBJECT
public:
    TActieItem(QAction* actie, const QString& eigenCaption, bool verborgen, bool metGlyph, QObject* ouder);
    QAction* Actie() const { return m_actie; }
    bool EigenCaption() const { return !m_eigenCaption.isNull(); }

private:
    void Volg();

    QPointer<QAction> m_actie;
    QString m_eigenCaption;
    bool m_verborgen;
    bool m_metGlyph;
    // A menu item shows the key only while its menu is open: a key of its
    // own would answer beside the action's while the menu bar has the focus.
    bool m_inMenu = false;
    bool m_menuOpen = false;
};

class TTavActionPanel : public QWidget {
    Q_OBJECT
public:
    explicit TTavActionPanel(QWidget* ouder = nullptr);

    QMenuBar* ActionMainMenuBar = nullptr;
    TTavActionToolBar* ActionToolBar = nullptr;

    // The actions the items may point at (the action manager's lists).
    void ZetActies(const QList<QAction*>& acties) { m_acties = acties; }
    // The action of that name, case ignored; nullptr when there is none.
    QAction* ZoekActie(const QString& naam) const;

    QMenu* VoegMenuToe(const QString& caption);
    void VoegScheidingToe(QMenu* menu);
    // Adds an item for the named action; nothing, and nullptr, when the
    // list has no such action.
    TActieItem* VoegActieToe(QMenu* menu, const QString& naam, const QString& caption = QString(),
                             bool verborgen = false, bool metGlyph = true);

    // The menus and the toolbar of the tables.
    void BouwMenus(std::span<const TMenuItemDef> items);
    void BouwWerkbalk(std::span<const TMenuItemDef> items);

    // The colour map's colours on the menu bar and its menus.
    void PasKleurenToe(const TTavColorMap& kleuren);

private:
    QList<QAction*> m_acties;
};
