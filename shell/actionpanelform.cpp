/*
 * Makes actions and shows them in a menu bar and a toolbar. MaakActie creates an action that stays
 * disabled until ZetActieHandler gives it work; the menus and the toolbar hold TActieItem objects
 * that pass a click to the action and follow its text, icon and state. BouwMenus and BouwWerkbalk
 * find actions by name in m_acties, so the actions must be there first: a row with an unknown name
 * gives no item. PasKleurenToe colours the menus that exist when it runs, so it belongs after
 * BouwMenus.
 */
#include "shell/actionpanelform.h"

#include "controls/actiontoolbarform.h"
#include "controls/kleurenfontform.h"
#include "foundation/errormessage.h"
#include "foundation/tavfout.h"
#include "shell/kleurmap.h"

#include <QApplication>
#include <QHash>
#include <QPointer>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The name of a dynamic property on the action itself. An action without it reads as false, so it
// counts as available.
const char* const kNietBeschikbaar = "nietBeschikbaar";

QString Tekst(const std::exception& e)
{
    if (const auto* f = dynamic_cast<const ETavFout*>(&e)) return f->Melding();
    return QString::fromUtf8(e.what());
}

}  // namespace

// Several numbers share a picture and the cache is keyed by picture: 0 and 29 both lead to
// SP_FileDialogDetailedView, so once 0 is drawn 29 finds it ready. A number not listed, such as 7,
// gives an empty icon.
QIcon KnopGlyph(int index)
{
    // The glyphs of the toolbar and the menus, from the style's own pictures.
    QStyle::StandardPixmap beeld;
    switch (index) {
        case 0: beeld = QStyle::SP_FileDialogDetailedView; break;   // cut, annual-accounts overview
        case 1: beeld = QStyle::SP_FileDialogContentsView; break;   // copy, return overview
        case 2: beeld = QStyle::SP_DialogApplyButton; break;        // paste
        case 3: beeld = QStyle::SP_ArrowLeft; break;                // undo
        case 4: beeld = QStyle::SP_DriveNetIcon; break;             // send files
        case 5: beeld = QStyle::SP_FileDialogListView; break;       // search
        case 6: beeld = QStyle::SP_DirOpenIcon; break;              // file management
        case 9: beeld = QStyle::SP_MessageBoxWarning; break;        // warnings
        case 13: beeld = QStyle::SP_FileIcon; break;                // new
        case 14: beeld = QStyle::SP_DialogOpenButton; break;        // open
        case 15: beeld = QStyle::SP_DialogSaveButton; break;        // save
        case 16: beeld = QStyle::SP_ArrowBack; break;               // back
        case 17: beeld = QStyle::SP_ArrowForward; break;            // forward
        case 20: beeld = QStyle::SP_ComputerIcon; break;            // print
        case 22: beeld = QStyle::SP_DesktopIcon; break;             // calculator
        case 23: beeld = QStyle::SP_DialogHelpButton; break;        // help
        case 24: beeld = QStyle::SP_FileDialogInfoView; break;      // note
        case 26: beeld = QStyle::SP_DirHomeIcon; break;             // user
        case 29: beeld = QStyle::SP_FileDialogDetailedView; break;  // print settings
        case 30: beeld = QStyle::SP_DriveNetIcon; break;            // the online product
        case 32: beeld = QStyle::SP_BrowserReload; break;           // convert
        case 35: beeld = QStyle::SP_MessageBoxInformation; break;   // assessment copies
        case 37: beeld = QStyle::SP_FileDialogInfoView; break;      // almanac
        default: return {};
    }
    // The menus and the toolbar ask for the same glyphs; the style draws each
    // picture (several sizes) once, for as long as it is the application's style.
    struct TGlyphen {
        // Turns null when the style is destroyed, so a new style at the same address is not taken
        // for the old one.
        QPointer<QStyle> Stijl;
        QHash<int, QIcon> Iconen;
    };
    // Never deleted, so its icons are not destroyed at exit after QApplication has gone.
    static auto* glyphen = new TGlyphen;
    QStyle* stijl = QApplication::style();
    if (glyphen->Stijl != stijl) {
        glyphen->Iconen.clear();
        glyphen->Stijl = stijl;
    }
    auto gevonden = glyphen->Iconen.constFind(beeld);
    if (gevonden == glyphen->Iconen.cend()) gevonden = glyphen->Iconen.insert(beeld, stijl->standardIcon(beeld));
    return *gevonden;
}

// Other code may enable the action later, so the connection disables it again at once while the
// property is set. That second change arrives with aan false, which ends the chain.
void MaakNietBeschikbaar(QAction* actie)
{
    actie->setProperty(kNietBeschikbaar, true);
    actie->setEnabled(false);
    QObject::connect(actie, &QAction::enabledChanged, actie, [actie](bool aan) {
        if (aan && IsNietBeschikbaar(actie)) actie->setEnabled(false);
    });
}

// Without a handler the action keeps its state, so MaakActie with an empty handler yields an
// unavailable action. Each call adds a connection: after two calls one trigger runs both handlers.
void ZetActieHandler(QAction* actie, std::function<void()> handler)
{
    if (!actie || !handler) return;
    // Cleared before setEnabled(true); otherwise the connection made in MaakNietBeschikbaar would
    // disable the action straight away.
    actie->setProperty(kNietBeschikbaar, false);
    actie->setEnabled(true);
    QObject::connect(actie, &QAction::triggered, actie, [handler = std::move(handler)] {
        // Qt does not support exceptions that leave a slot, so a std::exception from the handler
        // ends here in a message.
        try {
            handler();
        } catch (const std::exception& e) {
            ErrorMessage(Tekst(e), TMsgDlgType::mtError, mb::OK, false, 0);
        }
    });
}

bool IsNietBeschikbaar(const QAction* actie) { return actie && actie->property(kNietBeschikbaar).toBool(); }

// hint and sneltoets are read through their pointers, so they must point to a text, empty for
// none; a negative glyph means no icon.
QAction* MaakActie(QWidget* eigenaar, const TActieDef& def, std::function<void()> handler)
{
    auto* actie = new QAction(QString::fromUtf8(def.caption), eigenaar);
    actie->setObjectName(QLatin1String(def.naam));
    if (*def.hint) actie->setToolTip(QString::fromUtf8(def.hint));
    if (*def.sneltoets) actie->setShortcut(QKeySequence(QString::fromLatin1(def.sneltoets), QKeySequence::PortableText));
    actie->setShortcutContext(Qt::WindowShortcut);
    if (def.glyph >= 0) actie->setIcon(KnopGlyph(def.glyph));
    // Adding the action to the widget lets its shortcut work in that window, even when no menu
    // holds the action itself.
    eigenaar->addAction(actie);
    MaakNietBeschikbaar(actie);
    ZetActieHandler(actie, std::move(handler));
    return actie;
}

// ----------------------------------------------------------------- items

TActieItem::TActieItem(QAction* actie, const QString& eigenCaption, bool verborgen, bool metGlyph, QObject* ouder)
    : QAction(ouder), m_actie(actie), m_eigenCaption(eigenCaption), m_verborgen(verborgen), m_metGlyph(metGlyph)
{
    setObjectName(actie->objectName() + QStringLiteral("Item"));
    // The item shows the shortcut; the action's own shortcut does the work,
    // and is the only one the key reaches.
    setShortcutContext(Qt::WidgetShortcut);
    // Work flows one way: the item triggers the action, and a change of the action makes Volg copy
    // its state again. Volg writes only to the item, so this does not loop.
    connect(this, &QAction::triggered, actie, &QAction::trigger);
    connect(actie, &QAction::changed, this, &TActieItem::Volg);
    if (auto* menu = qobject_cast<QMenu*>(ouder)) {
        m_inMenu = true;
        connect(menu, &QMenu::aboutToShow, this, [this] {
            m_menuOpen = true;
            Volg();
        });
        connect(menu, &QMenu::aboutToHide, this, [this] {
            m_menuOpen = false;
            Volg();
        });
    }
    Volg();
}

void TActieItem::Volg()
{
    if (!m_actie) return;
    // A null caption follows the action's text; an own caption stays, even when the action's text
    // changes.
    setText(m_eigenCaption.isNull() ? m_actie->text() : m_eigenCaption);
    setToolTip(m_actie->toolTip().isEmpty() ? m_actie->iconText() : m_actie->toolTip());
    // A toolbar item keeps the shortcut; a menu item has it only between aboutToShow and
    // aboutToHide.
    setShortcut(!m_inMenu || m_menuOpen ? m_actie->shortcut() : QKeySequence());
    setIcon(m_metGlyph ? m_actie->icon() : QIcon());
    setEnabled(m_actie->isEnabled());
    setVisible(m_actie->isVisible() && !m_verborgen);
}

// ----------------------------------------------------------------- panel

TTavActionPanel::TTavActionPanel(QWidget* ouder) : QWidget(ouder)
{
    setObjectName(QStringLiteral("TavActionPanel1"));
    setFocusPolicy(Qt::NoFocus);
    auto* indeling = new QVBoxLayout(this);
    indeling->setContentsMargins(0, 0, 0, 0);
    indeling->setSpacing(0);
    ActionMainMenuBar = new QMenuBar(this);
    ActionMainMenuBar->setObjectName(QStringLiteral("ActionMainMenuBar1"));
    ActionMainMenuBar->setNativeMenuBar(false);
    ActionMainMenuBar->setMinimumHeight(22);
    ActionToolBar = new TTavActionToolBar(this);
    ActionToolBar->setObjectName(QStringLiteral("TavActionToolBar1"));
    ActionToolBar->SetGradient(true);
    ActionToolBar->setMinimumHeight(32);
    ActionToolBar->setIconSize(QSize(16, 16));
    QFont werkbalkFont = ActionToolBar->font();
    werkbalkFont.setFamily(QStringLiteral("Arial"));
    werkbalkFont.setPointSize(10);
    ActionToolBar->setFont(werkbalkFont);
    indeling->addWidget(ActionMainMenuBar);
    indeling->addWidget(ActionToolBar);
}

QAction* TTavActionPanel::ZoekActie(const QString& naam) const
{
    for (QAction* a : m_acties)
        if (a && a->objectName().compare(naam, Qt::CaseInsensitive) == 0) return a;
    return nullptr;
}

QMenu* TTavActionPanel::VoegMenuToe(const QString& caption) { return ActionMainMenuBar->addMenu(caption); }

void TTavActionPanel::VoegScheidingToe(QMenu* menu) { menu->addSeparator(); }

// The menu becomes the item's parent, so it owns the item, and the item sees from it that it is in
// a menu. An unknown name adds nothing and returns null.
TActieItem* TTavActionPanel::VoegActieToe(QMenu* menu, const QString& naam, const QString& caption, bool verborgen,
                                          bool metGlyph)
{
    QAction* actie = ZoekActie(naam);
    if (!actie) return nullptr;
    auto* item = new TActieItem(actie, caption, verborgen, metGlyph, menu);
    menu->addAction(item);
    return item;
}

// Walks the rows once and opens a menu or submenu when the name changes, so the rows of one menu
// must be adjacent. Rows A, A/X, A/X, A give one menu with an item, a submenu of two and an item;
// a further A/X row would open a second X.
void TTavActionPanel::BouwMenus(std::span<const TMenuItemDef> items)
{
    QMenu* menu = nullptr;
    QMenu* submenu = nullptr;
    QString menuNaam, submenuNaam;
    for (const TMenuItemDef& item : items) {
        const QString naam = QString::fromUtf8(item.menu);
        if (!menu || naam != menuNaam) {
            menu = VoegMenuToe(naam);
            menu->setObjectName(QStringLiteral("menu") + naam);
            menuNaam = naam;
            // Forgotten along with the old menu; otherwise an equal submenu name in the new menu
            // would add to the old menu's submenu.
            submenu = nullptr;
        }
        QMenu* doel = menu;
        const QString sub = QString::fromUtf8(item.submenu);
        if (!sub.isEmpty()) {
            if (!submenu || sub != submenuNaam) {
                submenu = menu->addMenu(sub);
                submenuNaam = sub;
            }
            doel = submenu;
        } else {
            submenu = nullptr;
        }
        if (IsScheiding(item)) {
            VoegScheidingToe(doel);
            continue;
        }
        const QString caption = item.caption ? QString::fromUtf8(item.caption) : QString();
        VoegActieToe(doel, QLatin1String(item.actie), caption, item.verborgen, !MenuZonderGlyphs(naam));
    }
}

void TTavActionPanel::BouwWerkbalk(std::span<const TMenuItemDef> items)
{
    bool metCaption = true;
    for (const TMenuItemDef& item : items) {
        if (IsScheiding(item)) {
            ActionToolBar->addSeparator();
            // The items after the first separator show only their glyph.
            metCaption = false;
            continue;
        }
        QAction* actie = ZoekActie(QLatin1String(item.actie));
        if (!actie) continue;
        auto* knop = new TActieItem(actie, ItemCaption(item), item.verborgen, true, ActionToolBar);
        ActionToolBar->addAction(knop);
        // The toolbar makes the button in addAction, so its style can be set only after that.
        if (auto* w = qobject_cast<QToolButton*>(ActionToolBar->widgetForAction(knop)))
            w->setToolButtonStyle(metCaption ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonIconOnly);
    }
}

void TTavActionPanel::PasKleurenToe(const TTavColorMap& kleuren)
{
    // Starts from the application's palette, so roles not named here keep their colour. The
    // Disabled colours come last because setColor without a group writes every group, Disabled
    // included.
    auto palet = [&kleuren](TKleur achtergrond) {
        QPalette p = QApplication::palette();
        p.setColor(QPalette::Window, NaarQKleur(achtergrond));
        p.setColor(QPalette::Button, NaarQKleur(achtergrond));
        p.setColor(QPalette::Base, NaarQKleur(achtergrond));
        p.setColor(QPalette::WindowText, NaarQKleur(kleuren.FontColor));
        p.setColor(QPalette::ButtonText, NaarQKleur(kleuren.FontColor));
        p.setColor(QPalette::Text, NaarQKleur(kleuren.FontColor));
        p.setColor(QPalette::Highlight, NaarQKleur(kleuren.SelectedColor));
        p.setColor(QPalette::HighlightedText, NaarQKleur(kleuren.SelectedFontColor));
        p.setColor(QPalette::Disabled, QPalette::WindowText, NaarQKleur(kleuren.DisabledFontColor));
        p.setColor(QPalette::Disabled, QPalette::ButtonText, NaarQKleur(kleuren.DisabledFontColor));
        p.setColor(QPalette::Disabled, QPalette::Text, NaarQKleur(kleuren.DisabledFontColor));
        return p;
    };
    ActionMainMenuBar->setPalette(palet(kleuren.Color));
    ActionMainMenuBar->setAutoFillBackground(true);
    // findChildren searches at all depths, so submenus get MenuColor too.
    for (QMenu* menu : ActionMainMenuBar->findChildren<QMenu*>()) menu->setPalette(palet(kleuren.MenuColor));
}
