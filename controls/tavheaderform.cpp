/*
 * Draws a header bar with a caption, a breadcrumb path beside it and a row of tabs along the
 * bottom, and reports clicks on them to the owner. Caption, breadcrumbs and tabs are all TBox
 * objects; the setters change boxes, fonts or colours and ask for a repaint. Schik computes sizes
 * and positions just before painting, hit testing or handing out a rectangle, so a box has no
 * reliable position until it has run. The mouse handlers find a box with BoxOpPunt and pass its
 * Doel to a callback. Tab numbers index both m_tabs and m_tabBoxen, which SetTabs() builds from
 * it.
 */
#include "controls/tavheaderform.h"

#include "controls/basiscontrolsform.h"
#include "foundation/formhulp.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include <array>

namespace {

// The minimum width holds for the caption and the tabs, not for breadcrumbs; the minimum height
// holds for all boxes.
constexpr int MinBoxBreedte = 50;
constexpr int MinBoxHoogte = 20;
const QString kRegelEinde = QStringLiteral("\r\n");

QColor Q(TKleur k) { return QColor(Rood(k), Groen(k), Blauw(k)); }

// Tabs are compared by this form, so " Klanten" and "klanten" count as the same tab.
QString Sleutel(const QString& t) { return t.trimmed().toLower(); }

QFont Arial(int grootte, bool vet)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(grootte);
    f.setBold(vet);
    return f;
}

}  // namespace

// A box of the header: the caption, a breadcrumb or a tab.
struct TTavHeader::TBox {
    enum class TSoort { Caption, Kruimel, Tab };
    TSoort Soort;
    QString Tekst;  // shown
    QString Doel;   // handed to the events
    // Position and size are filled in by Schik and Meet; the width and height stay 0 until then.
    int Left = 0, Top = 4;
    int HorMarge = 8, VertMarge = 4;
    int Width = 0, Height = 0;
    bool Hot = false;      // breadcrumb under the mouse
    bool Enabled = true;   // tab
    bool Selected = false; // tab
    QRect Rect() const { return QRect(Left, Top, Width, Height); }
};

TTavHeader::TTavHeader(QWidget* ouder)
    : QWidget(ouder), m_colorHigh(MaakKleur(255, 170, 255)), m_colorLow(MaakKleur(128, 0, 128)),
      m_colorTab(MaakKleur(233, 233, 233)), m_colorKruimelHigh(MaakKleur(0, 0, 255)),
      m_colorTabSelected(MaakKleur(255, 255, 255)), m_colorTabDisabled(MaakKleur(192, 192, 192)),
      m_edgeColor(MaakKleur(128, 128, 128)), m_captionFont(Arial(9, true)), m_kruimelFont(Arial(9, false)),
      m_tabFont(Arial(9, false)), m_selectedFont(Arial(9, true)), m_disabledFont(Arial(9, false)),
      m_captionKleur(MaakKleur(255, 255, 255)), m_kruimelKleur(MaakKleur(0, 0, 0)), m_tabKleur(MaakKleur(0, 0, 0)),
      m_grijsKleur(MaakKleur(128, 128, 128)), m_captionBox(std::make_unique<TBox>(TBox{TBox::TSoort::Caption, {}, {}}))
{
    // Qt no longer clears the background with this attribute, so paintEvent has to fill the whole
    // widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, move events come only while a button is down and breadcrumbs would not
    // light up under the mouse.
    setMouseTracking(true);
    resize(width(), 41);
}

TTavHeader::~TTavHeader() = default;

// ---- properties

void TTavHeader::SetColorHigh(TKleur k)
{
    m_colorHigh = k;
    // A dark background needs white breadcrumb text to stay readable.
    if (IsDonkereKleur(k)) m_kruimelKleur = MaakKleur(255, 255, 255);
    update();
}

void TTavHeader::SetColorLow(TKleur k)
{
    m_colorLow = k;
    if (IsLichteKleur(m_colorHigh)) m_captionKleur = MaakKleur(0, 0, 0);
    update();
}

void TTavHeader::SetColorTab(TKleur k)
{
    m_colorTab = k;
    update();
}

TKleur TTavHeader::ColorTabTekst() const { return m_tabKleur; }

void TTavHeader::SetColorTabTekst(TKleur k)
{
    m_tabKleur = k;
    update();
}

TKleur TTavHeader::ColorTabGrijsTekst() const { return m_grijsKleur; }

void TTavHeader::SetColorTabGrijsTekst(TKleur k)
{
    m_grijsKleur = k;
    update();
}

void TTavHeader::SetColorKruimelHigh(TKleur k)
{
    m_colorKruimelHigh = k;
    update();
}

void TTavHeader::SetColorTabSelected(TKleur k)
{
    m_colorTabSelected = k;
    update();
}

void TTavHeader::SetColorTabDisabled(TKleur k)
{
    m_colorTabDisabled = k;
    update();
}

void TTavHeader::SetEdgeColor(TKleur k)
{
    if (k == m_edgeColor) return;
    m_edgeColor = k;
    update();
}

void TTavHeader::SetCaption(const QString& tekst)
{
    m_caption = tekst;
    m_captionBox->Tekst = tekst;
    update();
}

void TTavHeader::SetKruimelpad(const QString& pad)
{
    m_kruimelpad = pad;
    // Destroys the old boxes, so a TBox pointer obtained earlier must not be used after this call.
    m_kruimels.clear();
    // The leading :: picks the free function that splits the path; without it the member of the
    // same name would be found.
    for (const TKruimel& k : ::KruimelBoxen(pad))
        m_kruimels.push_back(std::make_unique<TBox>(TBox{TBox::TSoort::Kruimel, k.Tekst, k.Doel}));
    update();
}

void TTavHeader::SetTabs(const QStringList& tabs)
{
    m_tabs = tabs;
    SetTabs();
}

void TTavHeader::SetTabs()
{
    // The waiting number referred to the old row of tabs.
    m_wachtendeTab = -1;
    m_tabBoxen.clear();
    for (const QString& regel : m_tabs) {
        // New boxes start enabled, so the list of disabled tabs has to be passed again after the
        // tabs are rebuilt.
        auto box = std::make_unique<TBox>(TBox{TBox::TSoort::Tab, regel.trimmed(), regel.trimmed()});
        box->Selected = regel == m_activeTab;
        m_tabBoxen.push_back(std::move(box));
    }
    update();
}

void TTavHeader::SetTabIndex(int index)
{
    // A number outside the list is ignored and the current tab stays.
    if (index < 0 || index > static_cast<int>(m_tabs.size()) - 1) return;
    m_tabIndex = index;
    if (index >= static_cast<int>(m_tabBoxen.size())) return;
    TBox& tab = *m_tabBoxen[static_cast<size_t>(index)];
    // A disabled tab is not highlighted but remembered: asking for tab 2 while it is disabled sets
    // this to 2, and ZetUitgeschakeldeTabs selects it later. Choosing an enabled tab cancels the
    // wait. OnTabClick is not called from here.
    m_wachtendeTab = tab.Enabled ? -1 : index;
    if (!tab.Enabled) return;
    for (auto& b : m_tabBoxen) b->Selected = false;
    tab.Selected = true;
    m_activeTab = tab.Tekst;
    update();
}

int TTavHeader::ZoekTab(const QString& tekst) const
{
    const QString s = Sleutel(tekst);
    // With equal texts the first tab wins; -1 means there is no such tab.
    for (qsizetype i = 0; i < m_tabs.size(); ++i)
        if (Sleutel(m_tabs[i]) == s) return static_cast<int>(i);
    return -1;
}

void TTavHeader::SetActiveTab(const QString& tekst)
{
    const int i = ZoekTab(tekst);
    // An unknown text leaves the selection alone.
    if (i >= 0) SetTabIndex(i);
}

void TTavHeader::ZetUitgeschakeldeTabs(QStringList* lijst)
{
    // The caller's own list is rewritten to trimmed lower-case texts, so that contains() below can
    // compare. A null pointer enables all tabs. A selected tab that becomes disabled stays
    // selected.
    if (lijst)
        for (QString& t : *lijst) t = Sleutel(t);
    for (auto& b : m_tabBoxen) b->Enabled = !lijst || !lijst->contains(Sleutel(b->Tekst));
    // A tab asked for while it was disabled is selected once it is enabled:
    // the highlighted tab follows the screen on display.
    if (m_wachtendeTab >= 0 && m_wachtendeTab < static_cast<int>(m_tabBoxen.size()) &&
        m_tabBoxen[static_cast<size_t>(m_wachtendeTab)]->Enabled)
        SetTabIndex(m_wachtendeTab);
    update();
}

void TTavHeader::SetVertMargin(int n)
{
    if (n != m_vertMargin)
        for (auto& b : m_tabBoxen) b->VertMarge = n;
    m_vertMargin = n;
    update();
}

void TTavHeader::SetTopInflation(int n)
{
    // Only the painted height of the selected tab grows; its layout rectangle and its click area
    // stay the same.
    if (n == m_topInflation) return;
    m_topInflation = n;
    update();
}

void TTavHeader::SetTabSetOnly(bool aan)
{
    // When set, layout, painting and hit testing all skip the caption and the breadcrumbs.
    m_tabSetOnly = aan;
    update();
}

void TTavHeader::ZetFontGrootte(int grootte)
{
    m_fontSize = grootte;
    // Qt needs a point size above 0, so the fonts get at least 1, while m_fontSize keeps the size
    // that was asked for.
    for (QFont* f : {&m_captionFont, &m_kruimelFont, &m_tabFont, &m_selectedFont, &m_disabledFont})
        f->setPointSize(std::max(1, grootte));
    update();
}

// Scales the stored size: 9 with 120 over 96 gives 11.
void TTavHeader::ChangeScale(int m, int d) { ZetFontGrootte(MulDiv(m_fontSize, m, d)); }

void TTavHeader::PasKleurenEnLettertypeToe(int, const QString&)
{
    // Neither argument is used. The scheme sets only the tab and edge colours; the gradient,
    // caption and breadcrumb colours stay as they are.
    const TKleurSchema& s = KleurSchema();
    SetColorTab(s.KleurTab);
    SetColorTabDisabled(s.KleurTabUit);
    SetColorTabTekst(s.KleurTekst);
    SetColorTabSelected(s.KleurGeselecteerd);
    SetColorTabGrijsTekst(s.KleurGrijsTekst);
    SetEdgeColor(s.KleurRand);
}

// ---- what it shows

QList<TKruimel> TTavHeader::KruimelBoxen() const
{
    QList<TKruimel> lijst;
    for (const auto& b : m_kruimels) lijst.append({b->Tekst, b->Doel});
    return lijst;
}

bool TTavHeader::TabEnabled(int index) const
{
    // A number out of range counts as not enabled.
    return index >= 0 && index < static_cast<int>(m_tabBoxen.size()) && m_tabBoxen[static_cast<size_t>(index)]->Enabled;
}

bool TTavHeader::TabSelected(int index) const
{
    return index >= 0 && index < static_cast<int>(m_tabBoxen.size()) && m_tabBoxen[static_cast<size_t>(index)]->Selected;
}

QRect TTavHeader::CaptionRect()
{
    // The layout is done first, so the answer fits the current text and font even before a paint.
    Schik();
    return m_captionBox->Rect();
}

QRect TTavHeader::KruimelRect(int index)
{
    Schik();
    if (index < 0 || index >= static_cast<int>(m_kruimels.size())) return {};
    return m_kruimels[static_cast<size_t>(index)]->Rect();
}

QRect TTavHeader::TabRect(int index)
{
    Schik();
    if (index < 0 || index >= static_cast<int>(m_tabBoxen.size())) return {};
    return m_tabBoxen[static_cast<size_t>(index)]->Rect();
}

// ---- layout and painting

QFont TTavHeader::ZetLettertype(TBox& box, TKleur& kleur) const
{
    // Chooses font and colour for both measuring and drawing, so that the measured width fits the
    // drawn text. It also sets the vertical margin to 0 for caption and breadcrumbs, which is why
    // Meet calls it before using the margin.
    switch (box.Soort) {
    case TBox::TSoort::Caption:
        box.VertMarge = 0;
        kleur = m_captionKleur;
        return m_captionFont;
    case TBox::TSoort::Kruimel: {
        box.VertMarge = 0;
        QFont f = m_kruimelFont;
        kleur = m_kruimelKleur;
        int nummer = 0;
        // Only a breadcrumb whose target the owner accepts is underlined and changes colour under
        // the mouse; without the callback it is plain text.
        if (!box.Doel.isEmpty() && OnCheckAdress && OnCheckAdress(box.Doel, nummer)) {
            f.setUnderline(true);
            if (box.Hot) kleur = m_colorKruimelHigh;
        }
        return f;
    }
    case TBox::TSoort::Tab:
        break;
    }
    kleur = box.Enabled ? m_tabKleur : m_grijsKleur;
    if (!box.Enabled) return m_disabledFont;
    return box.Selected ? m_selectedFont : m_tabFont;
}

void TTavHeader::Meet(TBox& box) const
{
    TKleur kleur = 0;
    const QFontMetrics fm(ZetLettertype(box, kleur), this);
    int breedte = 0;
    // With several lines the widest one decides the width.
    for (const QString& regel : box.Tekst.split(kRegelEinde)) breedte = std::max(breedte, fm.horizontalAdvance(regel));
    // A breadcrumb gets just 2 extra pixels so the path reads on; other boxes get a margin on both
    // sides. A caption of 30 pixels becomes 30 + 16 = 46 and is then raised to 50.
    if (box.Soort == TBox::TSoort::Kruimel)
        breedte += 2;
    else
        breedte = std::max(breedte + 2 * box.HorMarge, MinBoxBreedte);
    int hoogte = fm.height() + 2 * box.VertMarge;
    // A text with a line break gets double height: a font height of 15 with margins of 4 gives 23,
    // so 46 for two lines. TekenBox starts the second line half the height, 23 pixels, lower.
    if (box.Tekst.contains(kRegelEinde)) hoogte *= 2;
    box.Width = breedte;
    box.Height = std::max(hoogte, MinBoxHoogte);
}

void TTavHeader::Schik()
{
    if (!m_tabSetOnly) {
        Meet(*m_captionBox);
        m_captionBox->Left = 0;
        m_captionBox->Top = 4;
        // Each breadcrumb starts where the box before it ends, the first one at the right end of
        // the caption.
        int links = m_captionBox->Left + m_captionBox->Width;
        for (auto& b : m_kruimels) {
            Meet(*b);
            b->Left = links;
            b->Top = 4;
            links += b->Width;
        }
    }
    // Starts at 1 because the edge of a selected tab is drawn one pixel to the left of it.
    int links = 1;
    for (auto& b : m_tabBoxen) {
        Meet(*b);
        b->Left = links;
        // Tabs are aligned to the bottom, so they follow the widget's height.
        b->Top = height() - b->Height;
        links += b->Width;
    }
}

void TTavHeader::TekenBox(QPainter& p, TBox& box)
{
    TKleur kleur = 0;
    const QFont font = ZetLettertype(box, kleur);
    if (box.Soort == TBox::TSoort::Tab) {
        // The selected tab is filled one pixel wider on both sides and higher by m_topInflation,
        // so it stands out from its neighbours.
        if (box.Selected) {
            p.fillRect(QRect(box.Left - 1, box.Top - m_topInflation, box.Width + 2, box.Height + m_topInflation),
                       Q(m_colorTabSelected));
        } else if (IsKleurenScherm()) {
            TekenVerloop(p, box.Rect(), m_colorTab, m_colorTabDisabled);
        } else {
            p.fillRect(box.Rect().adjusted(1, 0, -1, 0), Q(m_colorTab));
        }
    }
    p.setFont(font);
    p.setPen(Q(kleur));
    const QFontMetrics fm(font, this);
    const int x = box.Left + box.HorMarge;
    const int y = box.Top + box.VertMarge;
    const qsizetype breuk = box.Tekst.indexOf(kRegelEinde);
    const auto tekst = [&](int boven, const QString& regel) {
        // The rectangle is a little wider than the measured text, so the last letter is not cut
        // off.
        p.drawText(QRect(x, boven, std::max(1, fm.horizontalAdvance(regel) + 2), fm.height()),
                   Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, regel);
    };
    if (breuk < 0) {
        tekst(y, box.Tekst);
    } else {
        tekst(y, box.Tekst.left(breuk));
        tekst(y + box.Height / 2, box.Tekst.mid(breuk + kRegelEinde.size()));
    }
}

void TTavHeader::paintEvent(QPaintEvent*)
{
    Schik();
    QPainter p(this);
    const QRect vlak = rect();
    if (m_tabSetOnly) {
        p.fillRect(vlak, Q(m_colorTabSelected));
    } else {
        // The left part ends before column kop and the right part starts after it, so one white
        // column stays visible between them.
        p.fillRect(vlak, Qt::white);
        const int kop = m_captionBox->Width;
        const QRect links(0, 0, kop, vlak.height());
        const QRect rechts(kop + 1, 0, vlak.width() - kop - 1, vlak.height());
        if (IsKleurenScherm()) {
            TekenVerloop(p, links, m_colorLow, m_colorHigh);
            TekenVerloop(p, rechts, m_colorHigh, m_colorLow);
        } else {
            p.fillRect(links, Q(m_colorHigh));
            p.fillRect(rechts, Q(m_colorLow));
        }
        TekenBox(p, *m_captionBox);
        for (auto& b : m_kruimels) TekenBox(p, *b);
    }
    std::array<QPoint, 4> rand{};
    for (auto& b : m_tabBoxen) {
        TekenBox(p, *b);
        // Remembers the corners of the selected tab from bottom left to bottom right. With Left 1,
        // Top 20, width 50, height 21 and no inflation they are (0,40), (0,20), (51,20) and
        // (51,40).
        if (b->Selected)
            rand = {QPoint(b->Left - 1, b->Top + b->Height - 1), QPoint(b->Left - 1, b->Top - m_topInflation),
                    QPoint(b->Left + b->Width, b->Top - m_topInflation),
                    QPoint(b->Left + b->Width, b->Top + b->Height - 1)};
    }
    // One line runs from the left edge along the bottom, around the selected tab and on to the
    // right edge. It is drawn after the tabs so that they do not paint over it.
    const QPoint lijn[] = {QPoint(0, rand[0].y()), rand[0], rand[1], rand[2], rand[3], QPoint(width(), rand[3].y())};
    p.setPen(Q(m_edgeColor));
    p.drawPolyline(lijn, 6);
}

// ---- mouse

TTavHeader::TBox* TTavHeader::BoxOpPunt(const QPoint& punt)
{
    Schik();
    // The hit area is 2 pixels smaller at the top and bottom: a box at 4 with height 20 reacts
    // from 6 to 21. The returned pointer still belongs to the header.
    const auto raak = [&punt](const TBox& b) { return b.Rect().adjusted(0, 2, 0, -2).contains(punt); };
    if (!m_tabSetOnly) {
        if (raak(*m_captionBox)) return m_captionBox.get();
        for (auto& b : m_kruimels)
            if (raak(*b)) return b.get();
    }
    for (auto& b : m_tabBoxen)
        if (raak(*b)) return b.get();
    return nullptr;
}

void TTavHeader::mouseMoveEvent(QMouseEvent* e)
{
    QWidget::mouseMoveEvent(e);
    // All marks are cleared first, so at most one breadcrumb is lit.
    for (auto& b : m_kruimels) b->Hot = false;
    TBox* box = BoxOpPunt(e->position().toPoint());
    if (box && box->Soort == TBox::TSoort::Kruimel && !box->Doel.isEmpty()) {
        box->Hot = true;
        setCursor(Qt::PointingHandCursor);
    } else {
        unsetCursor();
    }
    update();
}

void TTavHeader::leaveEvent(QEvent* e)
{
    QWidget::leaveEvent(e);
    // After the mouse has left no move event follows to clear the mark, so it is done here.
    for (auto& b : m_kruimels) b->Hot = false;
    unsetCursor();
    update();
}

void TTavHeader::mouseReleaseEvent(QMouseEvent* e)
{
    QWidget::mouseReleaseEvent(e);
    TBox* box = BoxOpPunt(e->position().toPoint());
    if (!box || box->Doel.isEmpty()) return;
    // Copied because the callback may set new tabs or a new path, which destroys the box.
    const QString doel = box->Doel;
    if (box->Soort == TBox::TSoort::Tab) {
        if (!box->Enabled) {
            // A disabled tab has its own callback and leaves the selection unchanged.
            if (OnUitgeschakeldeTabClick) OnUitgeschakeldeTabClick(doel);
            return;
        }
        for (auto& b : m_tabBoxen) b->Selected = false;
        box->Selected = true;
        // Paints at once instead of waiting for the event loop, so the new tab is visible before
        // the callback starts its work.
        repaint();
        if (OnTabClick) OnTabClick(doel);
    } else if (box->Soort == TBox::TSoort::Kruimel) {
        // Cleared before the callback, as the box may no longer exist afterwards.
        box->Hot = false;
        update();
        if (OnKruimelClick) OnKruimelClick(doel);
    }
}
