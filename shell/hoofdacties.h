#pragma once

// The actions of the main window and where they stand in its menus and
// toolbar. Three lists hold the actions: the generic list of the main frame
// ("ActieLijst"), the program's own list ("ActieLijstOrv") and the few the
// main form keeps beside them ("ActionManager1"). A menu or toolbar item
// points at an action by name; an item without a caption of its own shows
// its action's caption, and every item shows its action's shortcut.
//
// The tables are data: the windows build their actions, menus and toolbar
// from them, and nothing else decides a caption, accelerator or shortcut.

#include <QString>

#include <functional>
#include <span>

class TTavHoofdForm;

enum class TActieLijst { Frame, Orv, Manager };

struct TActieDef {
    const char* naam;
    const char* caption;  // UTF-8
    const char* hint;     // UTF-8; empty: none
    const char* sneltoets;  // portable key text ("Ctrl+N", "Shift+Ctrl+F5"); empty: none
    int glyph;              // index in the frame's button glyphs; -1: none
    TActieLijst lijst;
};

// Every action of the three lists, the frame's list first.
std::span<const TActieDef> ActieDefs();
// The definition of an action, by name (case ignored); nullptr when unknown.
const TActieDef* ZoekActieDef(const QString& naam);

// One entry of a menu or of the toolbar.
struct TMenuItemDef {
    const char* menu;     // caption of the top-level menu; empty for the toolbar
    const char* submenu;  // caption of a sub-menu of that menu; empty: the menu itself
    const char* caption;  // own caption (UTF-8); nullptr: the action's caption; "-": a separator
    const char* actie;    // the action's name; nullptr for a separator
    bool verborgen;       // the item itself is hidden, whatever its action does
};

// The menu bar's items in order (the menus in the order of their first item).
std::span<const TMenuItemDef> MenuItems();
// The toolbar's items from left to right.
std::span<const TMenuItemDef> WerkbalkItems();
// The menus whose items show no glyph.
bool MenuZonderGlyphs(const QString& menu);

// The shown caption of an item.
QString ItemCaption(const TMenuItemDef& item);
inline bool IsScheiding(const TMenuItemDef& item) { return item.actie == nullptr; }

// The work of an action whose window lives in a folder above the main
// window's: that folder registers it at start-up, and the main window takes
// it when it builds its actions. An action without work is shown disabled.
using TActieWerk = std::function<void(TTavHoofdForm* hoofd)>;
void RegistreerActieWerk(const QString& naam, TActieWerk werk);
TActieWerk GeregistreerdActieWerk(const QString& naam);
void HerstelActieWerk();  // tests
