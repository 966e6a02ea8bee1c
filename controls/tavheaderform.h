#pragma once

// The header bar at the top of the working area. In full mode it shows a
// caption box (client and return) on a gradient, the breadcrumb path of the
// place in the return (its inner levels can be clicked) and a row of tabs
// along its bottom edge. In tab-row mode (TabSetOnly) it is only a row of
// tabs; the return screens use three of those (persons, periods,
// enterprises). Everything is painted by the header itself.

#include "controls/kleurenfontform.h"
#include "controls/kruimelpad.h"
#include "foundation/kleuren.h"

#include <QFont>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QPainter;

class TTavHeader : public QWidget, public TKleurOntvanger {
    Q_OBJECT
public:
    explicit TTavHeader(QWidget* ouder = nullptr);
    ~TTavHeader() override;

    // Colours (0x00BBGGRR); every setter repaints.
    TKleur ColorHigh() const { return m_colorHigh; }
    // A dark colour turns the breadcrumb font white.
    void SetColorHigh(TKleur k);
    TKleur ColorLow() const { return m_colorLow; }
    // While ColorHigh is light the caption font turns black.
    void SetColorLow(TKleur k);
    TKleur ColorTab() const { return m_colorTab; }
    void SetColorTab(TKleur k);
    TKleur ColorTabTekst() const;
    void SetColorTabTekst(TKleur k);  // normal and selected tab captions
    TKleur ColorTabGrijsTekst() const;
    void SetColorTabGrijsTekst(TKleur k);  // disabled tab captions
    TKleur ColorKruimelHigh() const { return m_colorKruimelHigh; }
    void SetColorKruimelHigh(TKleur k);
    TKleur ColorTabSelected() const { return m_colorTabSelected; }
    void SetColorTabSelected(TKleur k);
    TKleur ColorTabDisabled() const { return m_colorTabDisabled; }
    void SetColorTabDisabled(TKleur k);
    TKleur EdgeColor() const { return m_edgeColor; }
    void SetEdgeColor(TKleur k);

    const QString& Caption() const { return m_caption; }
    void SetCaption(const QString& tekst);
    const QString& Kruimelpad() const { return m_kruimelpad; }
    // Rebuilds the breadcrumbs from a path of levels separated by "\".
    void SetKruimelpad(const QString& pad);

    const QStringList& Tabs() const { return m_tabs; }
    // One tab per line, trimmed; a tab is selected when its untrimmed line
    // equals ActiveTab exactly.
    void SetTabs(const QStringList& tabs);
    // Rebuilds the tabs from the present lines.
    void SetTabs();
    int TabIndex() const { return m_tabIndex; }
    // Ignored beyond the last tab. On an enabled tab it selects that tab and
    // makes its caption ActiveTab; on a disabled one it changes TabIndex only.
    void SetTabIndex(int index);
    const QString& ActiveTab() const { return m_activeTab; }
    // Selects the first tab whose caption equals the text, case and
    // surrounding blanks ignored; nothing changes without a match.
    void SetActiveTab(const QString& tekst);
    // Index of the first tab whose caption equals the text, case and
    // surrounding blanks ignored; -1 when there is none.
    int ZoekTab(const QString& tekst) const;
    // Without a list every tab is enabled. With a list, its entries are
    // first rewritten in trimmed lower case, and a tab is enabled exactly
    // when its trimmed lower-case caption is not in it. A disabled tab last
    // asked for by SetTabIndex is selected once it is enabled.
    void ZetUitgeschakeldeTabs(QStringList* lijst);

    int VertMargin() const { return m_vertMargin; }
    void SetVertMargin(int n);
    int TopInflation() const { return m_topInflation; }
    void SetTopInflation(int n);
    bool TabSetOnly() const { return m_tabSetOnly; }
    void SetTabSetOnly(bool aan);
    int FontSize() const { return m_fontSize; }
    // Scales the header's fonts by m / d.
    void ChangeScale(int m, int d);
    // The colour pass: the tab, text and edge colours of the scheme.
    void PasKleurenEnLettertypeToe(int grootte, const QString& naam) override;

    // A tab was clicked: its caption. TabIndex and ActiveTab are left to the handler.
    std::function<void(const QString& tab)> OnTabClick;
    // A click on a greyed tab: it is not selected, the owner may say why.
    std::function<void(const QString& tab)> OnUitgeschakeldeTabClick;
    // A breadcrumb was clicked: its path.
    std::function<void(const QString& pad)> OnKruimelClick;
    // Whether a path leads somewhere; true makes the breadcrumb look like a link.
    std::function<bool(const QString& adres, int& nummer)> OnCheckAdress;

    // What the header shows, for its users and tests: the breadcrumb boxes
    // (separators included), the tab states and the places of the boxes as
    // laid out at the last paint (or now, when asked).
    QList<TKruimel> KruimelBoxen() const;
    bool TabEnabled(int index) const;
    bool TabSelected(int index) const;
    QRect CaptionRect();
    QRect KruimelRect(int index);
    QRect TabRect(int index);

protected:
    void paintEvent(QPaintEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    struct TBox;
    void Schik();
    void Meet(TBox& box) const;
    // The font and colour a box is drawn in; sets its vertical margin where
    // its kind fixes one.
    QFont ZetLettertype(TBox& box, TKleur& kleur) const;
    void TekenBox(QPainter& p, TBox& box);
    TBox* BoxOpPunt(const QPoint& punt);
    void ZetFontGrootte(int grootte);

    TKleur m_colorHigh, m_colorLow, m_colorTab, m_colorKruimelHigh, m_colorTabSelected, m_colorTabDisabled,
        m_edgeColor;
    QString m_caption, m_kruimelpad, m_activeTab;
    QStringList m_tabs;
    int m_tabIndex = 0;
    // The tab last asked for while it was disabled (-1: none): it is
    // selected when it becomes enabled.
    int m_wachtendeTab = -1;
    int m_vertMargin = 4, m_topInflation = 3;
    bool m_tabSetOnly = false;
    int m_fontSize = 9;
    // The five fonts and their colours: caption, breadcrumbs, tabs, the
    // selected tab (the tabs' colour) and disabled tabs.
    QFont m_captionFont, m_kruimelFont, m_tabFont, m_selectedFont, m_disabledFont;
    TKleur m_captionKleur, m_kruimelKleur, m_tabKleur, m_grijsKleur;
    std::unique_ptr<TBox> m_captionBox;
    std::vector<std::unique_ptr<TBox>> m_kruimels, m_tabBoxen;
};
