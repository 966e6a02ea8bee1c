/*
 * Builds each remark as a panel with its own labels and stacks the panels in one content widget
 * inside the scroll area. VoegItemVol makes the controls, ZetHoogte wraps the text through
 * MeetTekst and sets the panel's height, and Herschik then places the panels and sizes the content
 * widget, which gives the scroll range. A new list width repeats the wrapping before the placing.
 * Clicks on links come back through Klik, which finds the item by its label and calls
 * OnHyperLinkCall or opens the help.
 */
#include "controls/checklistform.h"

#include "controls/labelsform.h"
#include "controls/tavimages.h"
#include "controls/tekstbreedte.h"
#include "foundation/tavform.h"
#include "foundation/varbinding.h"

#include <QLabel>
#include <QScrollBar>

namespace {

// The picture column's width, shared by every list.
int& KolomBreedte()
{
    static int breedte = 32;
    return breedte;
}

const QString kHelpTekst = QStringLiteral("Meer info in de help ...");

// Gives the label the look of a layout kind in the list's font.
void ZetOpmaak(TNewLabel* label, TLabelOpmaak soort, const QFont& font)
{
    label->SetLabelOpmaak(soort);
    label->PasOpmaakToe(soort, font.pointSize(), font.family());
}

void ZetAchtergrond(QWidget* w, const QColor& kleur)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, kleur);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

}  // namespace

TTavCheckList::TTavCheckList(QWidget* ouder) : QScrollArea(ouder), m_inhoud(new QWidget)
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Herschik sizes the content widget itself, so the scroll area must not do it. setWidget makes
    // the scroll area its owner.
    setWidgetResizable(false);
    m_inhoud->resize(0, 0);
    setWidget(m_inhoud);
    verticalScrollBar()->setSingleStep(8);
    SetColor(m_kleur);
}

TTavCheckList::~TTavCheckList() = default;

int TTavCheckList::BeeldKolom() { return KolomBreedte(); }

void TTavCheckList::SetColor(TKleur k)
{
    m_kleur = k;
    ZetAchtergrond(viewport(), NaarQKleur(k));
    ZetAchtergrond(m_inhoud, NaarQKleur(k));
}

QColor TTavCheckList::PaneelKleur() const
{
    if (ParentColor && parentWidget()) return parentWidget()->palette().color(QPalette::Window);
    return NaarQKleur(m_kleur);
}

const TCheckItem* TTavCheckList::Item(int index) const
{
    return index >= 0 && index < Count() ? m_items[static_cast<size_t>(index)].get() : nullptr;
}

QStringList TTavCheckList::GetoondeRegels(int index) const
{
    const TCheckItem* item = Item(index);
    // ZetHoogte joined the wrapped lines with a line feed, so splitting there returns them.
    return item ? item->TekstLabel->text().split(u'\n') : QStringList();
}

TCheckItem* TTavCheckList::VoegItemToe(const QString& tekst, int id, int soort, bool highlight,
                                       const QString& helpOnderwerp)
{
    return VoegItemVol(tekst, id, QString(), soort, highlight, helpOnderwerp);
}

TCheckItem* TTavCheckList::VoegItemMetHintToe(const QString& tekst, const QString& link, int soort, bool highlight,
                                              const QString& helpOnderwerp)
{
    return VoegItemVol(tekst, -1, link, soort, highlight, helpOnderwerp);
}

TCheckItem* TTavCheckList::VoegItemVol(const QString& tekst, int id, const QString& link, int soort, bool highlight,
                                       const QString& helpOnderwerp)
{
    if (Count() >= MaxCheckItems) return nullptr;
    auto nieuw = std::make_unique<TCheckItem>();
    TCheckItem& item = *nieuw;
    item.ID = id;
    item.LinkTekst = link;
    item.HelpOnderwerp = helpOnderwerp;
    item.Soort = static_cast<quint16>(soort);
    item.Tekst = tekst;

    item.Paneel = new QFrame(m_inhoud);
    item.Paneel->setFrameShape(BorderStyle == bsSingle ? QFrame::Box : QFrame::NoFrame);
    ZetAchtergrond(item.Paneel, PaneelKleur());
    const int rand = item.Paneel->frameWidth();

    // The picture column with the kind's picture and hint.
    int kolom = KolomBreedte();
    if (m_images) {
        // The shared width is that of the picture alone, while this item's column gets 8 pixels
        // more: pictures of 16 give a shared width of 16 and a column of 24. Without pictures the
        // shared width is used as it stands.
        KolomBreedte() = m_images->Width();
        kolom = m_images->Width() + 8;
    }
    item.Beeld = new QLabel(item.Paneel);
    item.Beeld->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    item.Beeld->setGeometry(rand, rand + 2, kolom, m_images ? m_images->Height() : 0);
    if (item.Soort != 0) {
        if (m_images) item.Beeld->setPixmap(QPixmap::fromImage(m_images->Beeld(item.Soort)));
        item.Beeld->setToolTip(CheckHint(m_imageHints, item.Soort));
    }

    // The text: a link when it has an ID of 0 or more or a link text.
    item.TekstLabel = new TNewLabel(item.Paneel);
    item.TekstLabel->SetAutoSize(false);
    if (id >= 0 || !link.isEmpty()) {
        ZetOpmaak(item.TekstLabel, loHtml, font());
        item.TekstLabel->MouseOverColor = HighlightedFontColor;
        const TNewLabel* label = item.TekstLabel;
        item.TekstLabel->OnClick = [this, label] { Klik(label); };
    } else {
        ZetOpmaak(item.TekstLabel, loNormaal, font());
    }
    if (highlight)
        ZetAchtergrond(item.TekstLabel, IsDonkereKleur(KleurSchema().KleurVenster) ? QColor(0, 0, 139)
                                                                                    : QColor(240, 240, 176));
    item.TekstLabel->move(rand + kolom, rand);

    if (!helpOnderwerp.isEmpty()) {
        item.HelpTekst = kHelpTekst;
        item.HelpLabel = new TNewLabel(item.Paneel);
        item.HelpLabel->SetAutoSize(false);
        ZetOpmaak(item.HelpLabel, loHtml, font());
        item.HelpLabel->MouseOverColor = HighlightedFontColor;
        item.HelpLabel->setText(kHelpTekst);
        item.HelpLabel->setToolTip(helpOnderwerp);
        const TNewLabel* label = item.HelpLabel;
        item.HelpLabel->OnClick = [this, label] { Klik(label); };
    }

    // The list takes over the item, but the object itself stays in place on the heap, so the
    // reference and the returned pointer remain valid until Leeg or the list's end.
    m_items.push_back(std::move(nieuw));
    ZetHoogte(item);
    // Qt does not show a child by itself when it is added to a parent that is already visible.
    item.Paneel->show();
    Herschik();
    return &item;
}

QStringList TTavCheckList::MeetTekst(const QString& tekst, int& hoogte) const
{
    // Leaves room for the picture column and a margin: a list 300 wide with a column of 16 wraps
    // at 220. The lower limit of 1 keeps the width positive in a very narrow list.
    const int breedte = std::max(1, width() - KolomBreedte() - 64);
    QStringList regels;
    for (const QString& alinea : CheckAlineas(tekst))
        for (QString deel : alinea.split(QStringLiteral("\r\n"))) {
            // A lone carriage return or line feed does not break a line.
            deel.replace(u'\r', u' ').replace(u'\n', u' ');
            regels << Ombreek(deel, font(), breedte, this);
        }
    hoogte = static_cast<int>(regels.size()) * QFontMetrics(font(), this).height() + VerticalSpacing;
    return regels;
}

// The help link goes directly under the last text line, inside the space that VerticalSpacing
// reserves, and the panel grows by the link's height. With lines of 15 pixels and a spacing of 18,
// three lines give t = 63; a help text of one line then stands at 46 with h = 15, and the panel
// becomes 78 high.
void TTavCheckList::ZetHoogte(TCheckItem& item)
{
    int t = 0;
    item.TekstLabel->setText(MeetTekst(item.Tekst, t).join(u'\n'));
    int h = 0;
    if (item.HelpLabel) {
        int hoogte = 0;
        MeetTekst(item.HelpTekst, hoogte);
        h = hoogte - VerticalSpacing;
        item.HelpLabel->setGeometry(24, t - VerticalSpacing + 1, std::max(0, width() - 24), h);
    }
    item.Paneel->resize(item.Paneel->width(), t + h);
}

void TTavCheckList::Herschik()
{
    const int breedte = viewport()->width();
    int boven = 0;
    for (auto& item : m_items) {
        QFrame* paneel = item->Paneel;
        paneel->setGeometry(0, boven, breedte, paneel->height());
        const int rand = paneel->frameWidth();
        // The picture label starts at rand + 2, so this height lets it end at the inside of the
        // bottom border.
        item->Beeld->resize(item->Beeld->width(), std::max(0, paneel->height() - 2 * rand - 2));
        item->TekstLabel->resize(std::max(0, breedte - item->TekstLabel->x() - rand),
                                 std::max(0, paneel->height() - 2 * rand));
        boven += paneel->height();
    }
    m_totaleHoogte = boven;
    m_inhoud->resize(breedte, boven);
}

void TTavCheckList::Leeg()
{
    m_totaleHoogte = 0;
    // Deleting a panel also deletes its labels, which are its children. It must happen before the
    // clear, because the items hold plain pointers and would leave the panels on the screen.
    for (auto it = m_items.rbegin(); it != m_items.rend(); ++it) delete (*it)->Paneel;
    m_items.clear();
    m_inhoud->resize(viewport()->width(), 0);
}

bool TTavCheckList::AlsTekst(QStringList& regels) const
{
    QList<TCheckTekst> items;
    for (const auto& item : m_items) items.append({item->Soort, item->Tekst});
    regels = CheckLijstAlsTekst(items);
    return true;
}

void TTavCheckList::resizeEvent(QResizeEvent* e)
{
    QScrollArea::resizeEvent(e);
    // Wrapping depends on the list's width, so a change of height alone skips the measuring. The
    // initial -1 makes the first resize measure the items already present.
    if (width() != m_vorigeBreedte) {
        m_vorigeBreedte = width();
        for (auto& item : m_items) ZetHoogte(*item);
    }
    Herschik();
}

// The label's address identifies the item, so no index has to be kept up to date. Without an
// OnHyperLinkCall a click on a text link has no effect.
void TTavCheckList::Klik(const TNewLabel* label)
{
    for (const auto& item : m_items) {
        if (item->HelpLabel && label == item->HelpLabel) {
            ToonHelpOnderwerp(item->HelpOnderwerp);
            return;
        }
        if (label == item->TekstLabel) {
            if (OnHyperLinkCall) OnHyperLinkCall(item->ID, item->LinkTekst);
            return;
        }
    }
}

void TTavCheckList::ToonHelpOnderwerp(const QString& onderwerp)
{
    BindingStatus().HelpOnderwerp = onderwerp;
    // Looks upward for the nearest enclosing TTavBasisForm; without one the topic is stored but no
    // help is opened.
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* form = qobject_cast<TTavBasisForm*>(w)) {
            form->ToonHelp();
            return;
        }
}

void TTavCheckList::PasKleurenEnLettertypeToe(int grootte, const QString& naam)
{
    const TKleurSchema& s = KleurSchema();
    if (!ParentColor) SetColor(s.KleurVenster);
    QFont f = font();
    f.setFamily(naam);
    f.setPointSize(grootte);
    setFont(f);
    QPalette p = palette();
    p.setColor(QPalette::WindowText, NaarQKleur(s.KleurTekst));
    setPalette(p);
    // VoegItemVol copies this colour into a link label when the item is added.
    HighlightedFontColor = s.KleurMouseOver;
}
