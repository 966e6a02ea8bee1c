#pragma once

// The keys of a window that more than one enabled action answers to at once.
// A key answers in the whole window for an action with a window or
// application shortcut, and only at its widget for a widget shortcut (a menu
// item: at the menu bar, which takes the focus after Alt). Two actions
// clash when both answer with some widget in the focus: both in the whole
// window, one in the whole window and the other at a widget that can take
// the focus, or both at one widget.

#include <QAction>
#include <QKeySequence>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QStringList>
#include <QWidget>

#include <vector>

namespace sneltoetsen {

struct TBereik {
    bool venster = false;      // answers whatever has the focus
    QSet<QWidget*> widgets;    // answers while one of these has the focus
    bool Leeg() const { return !venster && widgets.isEmpty(); }
};

inline void VoegPlaatsenToe(QAction* plaats, Qt::ShortcutContext context, QWidget* venster, TBereik& bereik,
                            int diepte = 0)
{
    if (diepte > 8) return;
    for (QObject* o : plaats->associatedObjects()) {
        if (auto* menu = qobject_cast<QMenu*>(o)) {
            VoegPlaatsenToe(menu->menuAction(), context, venster, bereik, diepte + 1);
            continue;
        }
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || w->window() != venster || !w->isVisible() || !w->isEnabled()) continue;
        if (context == Qt::WindowShortcut || context == Qt::ApplicationShortcut)
            bereik.venster = true;
        else if (qobject_cast<QMenuBar*>(w) || w->focusPolicy() != Qt::NoFocus)
            bereik.widgets.insert(w);
    }
}

inline bool Botsen(const TBereik& a, const TBereik& b)
{
    if (a.venster) return !b.Leeg();
    if (b.venster) return !a.Leeg();
    return a.widgets.intersects(b.widgets);
}

// Each clash as "<key>: <action>, <action>".
inline QStringList DubbeleSneltoetsen(QWidget* venster)
{
    struct TActie {
        QString naam;
        TBereik bereik;
    };
    QMap<QString, std::vector<TActie>> perToets;
    QSet<QAction*> gezien;
    QList<QAction*> acties = venster->findChildren<QAction*>();
    acties += venster->actions();
    for (QWidget* w : venster->findChildren<QWidget*>()) acties += w->actions();
    for (QAction* a : acties) {
        if (!a || gezien.contains(a)) continue;
        gezien.insert(a);
        if (!a->isEnabled() || a->shortcuts().isEmpty()) continue;
        TBereik bereik;
        VoegPlaatsenToe(a, a->shortcutContext(), venster, bereik);
        if (bereik.Leeg()) continue;
        const QString naam = a->objectName().isEmpty() ? a->text() : a->objectName();
        for (const QKeySequence& toets : a->shortcuts())
            if (!toets.isEmpty()) perToets[toets.toString(QKeySequence::PortableText)].push_back({naam, bereik});
    }
    QStringList dubbel;
    for (auto it = perToets.cbegin(); it != perToets.cend(); ++it) {
        const std::vector<TActie>& lijst = it.value();
        for (size_t i = 0; i < lijst.size(); ++i)
            for (size_t j = i + 1; j < lijst.size(); ++j)
                if (Botsen(lijst[i].bereik, lijst[j].bereik))
                    dubbel << it.key() + QStringLiteral(": ") + lijst[i].naam + QStringLiteral(", ") + lijst[j].naam;
    }
    return dubbel;
}

}  // namespace sneltoetsen
