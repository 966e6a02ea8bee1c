/*
 * Runs a group of radio buttons as a single input field with one value. Clicks, keys and written
 * values meet in SetItemIndex, which moves the check mark and the tab stop and then reports
 * through MeldWijziging. New items go through BouwKnoppen, which remakes the buttons, and
 * ArrangeButtons, which places and shows them. Buttons pass their keys to GroepToets and share
 * gefocust_ with the group, so that focus on a button counts as focus on the group. geenMelding_
 * mutes the report during a rebuild, and wijzigingBezig_ marks a click being handled.
 */
#include "controls/radiogroepform.h"

#include "controls/basiscontrolsform.h"
#include "controls/focusverplaatsen.h"
#include "controls/kleurschema.h"
#include "controls/tekstbreedte.h"
#include "foundation/errormessage.h"
#include "foundation/tavfout.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>

#include <algorithm>

namespace {
// Despite the name this also covers Backspace, Delete, Return and Enter: keys that
// TGroupButton::event must offer to the group even when they carry no text.
bool IsPijlOfTab(int toets)
{
    switch (toets) {
        case Qt::Key_Backspace:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Delete:
            return true;
        default:
            return false;
    }
}
}  // namespace

TGroupButton::TGroupButton(TTavRadioGroup* groep, int index) : QRadioButton(groep), groep_(groep), index_(index)
{
    // Stays hidden until ArrangeButtons has given it a place.
    setVisible(false);
    // Qt does not let the checked button of an exclusive set be unchecked, and the group needs
    // that to clear its choice.
    setAutoExclusive(false);
    setEnabled(groep->isEnabled());
    setFocusPolicy(Qt::ClickFocus);
    connect(this, &QAbstractButton::clicked, this, [this] { groep_->KlikOpKnop(index_); });
}

void TGroupButton::keyPressEvent(QKeyEvent* e)
{
    if (groep_->GroepToets(e)) return;
    QRadioButton::keyPressEvent(e);
}

bool TGroupButton::event(QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        // Tab and the arrow keys belong to the group, not to the platform's
        // focus moving between buttons.
        auto* k = static_cast<QKeyEvent*>(e);
        if (IsPijlOfTab(k->key()) || !k->text().isEmpty()) {
            // The group accepts focus here only while it holds the tab stop itself; with NoFocus
            // the chosen button carries it and keeps the focus.
            if (IsPijlOfTab(k->key()) && groep_->focusPolicy() != Qt::NoFocus) groep_->setFocus();
            if (groep_->GroepToets(k)) return true;
        }
    } else if (e->type() == QEvent::FocusIn) {
        // Reported only when focus comes from outside; a step from one button to the next leaves
        // gefocust_ true and is not reported again.
        if (!groep_->gefocust_) MeldFocusAanActieveForm(groep_);
        groep_->gefocust_ = true;
        groep_->update();
    } else if (e->type() == QEvent::FocusOut) {
        QWidget* nieuw = QApplication::focusWidget();
        groep_->gefocust_ = nieuw && (nieuw == groep_ || groep_->isAncestorOf(nieuw));
        groep_->update();
    }
    return QRadioButton::event(e);
}

TTavRadioGroup::TTavRadioGroup(QWidget* ouder) : QGroupBox(ouder)
{
    setFocusPolicy(Qt::StrongFocus);
    resize(width(), 18);
    borderColor_ = MaakKleur(100, 100, 100);
}

// Carries the choice over by code, not by position: with ReturnedChars "12" and the second item
// chosen, code "2" finds index 1 again. A code that no longer occurs leaves no choice, or the
// first item with MustBeSelected. No change is reported.
void TTavRadioGroup::SetItems(const QStringList& items)
{
    const QString code = SelectedCh();
    geenMelding_ = true;
    // The old index must be gone before the buttons are deleted, or SetItemIndex would take it for
    // one of the new buttons.
    itemIndex_ = -1;
    items_ = items;
    BouwKnoppen();
    geenMelding_ = false;
    const bool oud = geenMelding_;
    geenMelding_ = true;
    SetSelectedCh(code);
    geenMelding_ = oud;
    ArrangeButtons(true);
}

void TTavRadioGroup::VervangTeksten(const std::function<QString(const QString&)>& vervang)
{
    setTitle(vervang(title()));
    QStringList items = items_;
    for (QString& item : items) item = vervang(item);
    // A rebuild deletes the buttons, including one that has the focus, so it is skipped when no
    // text changed.
    if (items != items_) SetItems(items);
}

void TTavRadioGroup::SetSoortgroep(TSoortGroep soort)
{
    soortgroep_ = soort;
    QStringList items;
    switch (soort) {
        case sgJaNee:
            items = {QStringLiteral("Ja"), QStringLiteral("Nee")};
            break;
        case sgNeeJa:
            items = {QStringLiteral("Nee"), QStringLiteral("Ja")};
            break;
        case sgManVrouw:
            items = {QStringLiteral("Man"), QStringLiteral("Vrouw")};
            break;
        case sgGeen:
            return;
    }
    // Set before SetItems, because ArrangeButtons feeds the current width into the layout
    // calculation.
    resize(120, height());
    SetItems(items);
}

void TTavRadioGroup::BouwKnoppen()
{
    for (TGroupButton* k : knoppen_) delete k;
    knoppen_.clear();
    letters_.clear();
    for (qsizetype i = 0; i < items_.size(); ++i) {
        auto* knop = new TGroupButton(this, static_cast<int>(i));
        knop->setText(items_.at(i));
        knoppen_.push_back(knop);
        letters_.push_back(ItemLetter(items_.at(i)));
    }
    // New items start with every letter enabled; an earlier restriction from SetEnabledChars is
    // lost and has to be set again.
    enabledChars_.clear();
    for (QChar c : letters_) enabledChars_ += c;
    ZetKnoppenIngeschakeld();
}

void TTavRadioGroup::SetItemIndex(int index)
{
    const int n = KnopCount();
    if (index < -1) index = -1;
    // With MustBeSelected a request to clear turns into a choice of the first item.
    if (index == -1 && MustBeSelected) index = 0;
    // An index past the end becomes the last item: 7 in a group of three gives 2. In an empty
    // group a forced 0 falls back to -1, so the next test returns before a button is touched.
    if (index >= n) index = n - 1;
    if (index == itemIndex_) return;
    // A button switched off on its own refuses the choice; one that is off
    // only because the whole group is (locked data) still shows the value.
    if (index != -1 && !Knop(index)->isEnabledTo(this)) return;
    if (itemIndex_ >= 0 && itemIndex_ < n && Knop(itemIndex_)->isEnabledTo(this)) {
        Knop(itemIndex_)->setChecked(false);
        Knop(itemIndex_)->setFocusPolicy(Qt::ClickFocus);
    }
    itemIndex_ = index;
    if (index == -1) {
        setFocusPolicy(Qt::StrongFocus);
    } else {
        // The chosen button carries the tab stop.
        Knop(index)->setChecked(true);
        Knop(index)->setFocusPolicy(Qt::StrongFocus);
        // Group and chosen button should not both be tab stops. While the group has the focus
        // itself it keeps its policy.
        if (!hasFocus()) setFocusPolicy(Qt::NoFocus);
    }
    if (!geenMelding_) MeldWijziging();
}

void TTavRadioGroup::KlikOpKnop(int index)
{
    // A click that arrives while the report of an earlier one is still running is dropped.
    if (wijzigingBezig_) return;
    wijzigingBezig_ = true;
    try {
        SetItemIndex(index);
    } catch (const ETavFout& fout) {
        FoutMelding(fout.Melding());
    }
    wijzigingBezig_ = false;
    // Clicking the chosen item again makes SetItemIndex return early, and nextCheckState does
    // nothing, so the mark is confirmed here.
    if (itemIndex_ >= 0) Knop(itemIndex_)->setChecked(true);
}

void TTavRadioGroup::MeldWijziging()
{
    if (itemNr_ != 0) {
        VerwerkWijziging(itemNr_, this);
        return;
    }
    // Written before OnDataModify, so the handler already finds the new code in the bound text.
    // That text must live until it is unbound.
    if (gekoppeld_) *gekoppeld_ = SelectedCh();
    if (OnDataModify) OnDataModify(this);
}

QString TTavRadioGroup::SelectedCh() const
{
    if (itemIndex_ < 0 || itemIndex_ >= KnopCount()) return {};
    // ReturnedChars goes by position: with "12" the second item gives "2", and a third item gives
    // an empty string.
    if (!ReturnedChars.isEmpty()) return itemIndex_ < ReturnedChars.size() ? QString(ReturnedChars.at(itemIndex_)) : QString();
    return QString(letters_.at(static_cast<size_t>(itemIndex_)));
}

void TTavRadioGroup::SetSelectedCh(const QString& code)
{
    if (code.isEmpty()) {
        SetItemIndex(-1);
        return;
    }
    int index = -1;
    if (!ReturnedChars.isEmpty()) {
        // Only the first character counts, and upper and lower case differ. An unknown character
        // gives -1 and clears the choice.
        index = static_cast<int>(ReturnedChars.indexOf(code.at(0)));
    } else {
        const QChar c = ItemLetter(code.left(1));
        // The loop runs on after a match, so of several items with the same letter the last one is
        // taken.
        for (int i = 0; i < KnopCount(); ++i)
            if (Letter(i) == c) index = i;
    }
    SetItemIndex(index);
}

void TTavRadioGroup::SetEnabledChars(const QString& tekens)
{
    // While the group is disabled the new letters are not stored; the caller has to set them again
    // after enabling it.
    if (!isEnabled()) return;
    enabledChars_ = tekens.toLower();
    ZetKnoppenIngeschakeld();
}

void TTavRadioGroup::ZetKnoppenIngeschakeld()
{
    bool gewijzigd = false;
    const bool uit = alleenLezen_ || !isEnabled();
    for (int i = 0; i < KnopCount(); ++i) {
        const bool aan = !uit && enabledChars_.contains(Letter(i).toLower());
        if (Knop(i)->isEnabled() != aan) gewijzigd = true;
        Knop(i)->setEnabled(aan);
        // Locking or disabling the whole group keeps the choice. It is dropped only when its own
        // letter is not enabled: with Nee chosen and only "j" enabled, the index becomes -1.
        if (!aan && !uit && i == itemIndex_) {
            // A chosen item that may no longer be chosen: no choice, silently.
            Knop(i)->setChecked(false);
            itemIndex_ = -1;
            setFocusPolicy(Qt::StrongFocus);
        }
    }
    if (gewijzigd) update();
}

void TTavRadioGroup::ZetIngeschakeld(bool aan)
{
    if (alleenLezen_) return;
    wens_ = aan;
    // The resulting EnabledChange event brings the buttons along through changeEvent.
    setEnabled(aan);
}

void TTavRadioGroup::changeEvent(QEvent* e)
{
    QGroupBox::changeEvent(e);
    if (e->type() == QEvent::EnabledChange) ZetKnoppenIngeschakeld();
    if (e->type() == QEvent::FontChange) ArrangeButtons(true);
    if (e->type() == QEvent::LayoutDirectionChange) ArrangeButtons(false);
}

void TTavRadioGroup::ZetAlleenLezen(bool waarde)
{
    if (negeer_) return;
    alleenLezen_ = waarde;
    ZetKnoppenIngeschakeld();
    update();
}

void TTavRadioGroup::SetNegeerAlleenLezen(bool aan)
{
    // Unlocked first, because ZetAlleenLezen does nothing once negeer_ is set.
    if (aan) ZetAlleenLezen(false);
    negeer_ = aan;
}

void TTavRadioGroup::ZetWaarde(const TWaardeRecord& waarde)
{
    // SetItemIndex refuses a disabled button, so all are enabled for the moment. The destructor of
    // herstel sets the real state again, also when the report of the change throws, and then
    // clears a value whose letter is not enabled in an unlocked group.
    for (TGroupButton* k : knoppen_) k->setEnabled(true);
    struct Herstel {
        TTavRadioGroup* g;
        ~Herstel() { g->ZetKnoppenIngeschakeld(); }
    } herstel{this};
    if (waarde.Type == val1KarStr || waarde.Type == valJN)
        SetSelectedCh(waarde.Tekst);
    else if (waarde.Type == valInt)
        SetItemIndex(waarde.Int - ZerobasedOffset);
    // Decides the form in which GeefWaarde answers: after a valInt an index, after other types a
    // text.
    laatsteSoort_ = waarde.Type;
}

TWaardeRecord TTavRadioGroup::GeefWaarde() const
{
    TWaardeRecord w;
    if (laatsteSoort_ == valInt) {
        w.Type = valInt;
        // Reverses the step in ZetWaarde: with offset 1, value 1 is index 0 and comes back as 1,
        // while no choice gives 0.
        w.Int = itemIndex_ + ZerobasedOffset;
        return w;
    }
    w.Type = soortgroep_ == sgJaNee || soortgroep_ == sgNeeJa ? valJN : val1KarStr;
    w.Tekst = SelectedCh().toLower();
    return w;
}

void TTavRadioGroup::SetArrangement(TArrangement a)
{
    arrangement_ = a;
    ArrangeButtons(true);
}

void TTavRadioGroup::SetGapHorz(int gap)
{
    gapHorz_ = std::max(gap, 0);
    ArrangeButtons(false);
}

void TTavRadioGroup::SetGapVert(int gap)
{
    gapVert_ = std::max(gap, 0);
    ArrangeButtons(false);
}

void TTavRadioGroup::SetBestFit(bool)
{
    ArrangeButtons(true);
}

void TTavRadioGroup::SetOldHorzSizingMethod(bool aan)
{
    oldHorz_ = aan;
    ArrangeButtons(true);
}

void TTavRadioGroup::SetBorderColor(TKleur k)
{
    borderColor_ = k;
    // The border is drawn only with focus, so otherwise there is nothing to repaint.
    if (gefocust_) update();
}

void TTavRadioGroup::SetStaatOpTavVlak(bool aan)
{
    staatOpTavVlak_ = aan;
    setAutoFillBackground(aan);
    if (aan) ZetTavVlakAchtergrond(this);
}

void TTavRadioGroup::SetItemTabbed(bool aan)
{
    itemTabbed_ = aan;
    ArrangeButtons(true);
}

void TTavRadioGroup::SetItemTabs(const QStringList& tabs)
{
    itemTabs_ = tabs;
    ArrangeButtons(true);
}

// Measures the texts, lets BerekenRadioLayout work out one rectangle per button and applies them
// in order. The calculation knows nothing of the title: its band is taken off the height
// beforehand and added back afterwards. With a group 60 high and a title of 14 it gets 46, and a
// button at y 0 lands at 14.
void TTavRadioGroup::ArrangeButtons(bool passen)
{
    if (knoppen_.empty()) return;
    const QFontMetrics fm(font());
    TRadioLayoutInvoer in;
    in.Arrangement = arrangement_;
    for (TGroupButton* k : knoppen_) {
        in.CaptionBreedtes.push_back(TekstBreedte(font(), QString(k->text()).remove(u'&')));
        // What a button needs besides its caption, plus 2: a size hint of 60 with a caption of 40
        // gives 22. The widest counts for all.
        in.RondjeBreedte = std::max(in.RondjeBreedte, k->sizeHint().width() - in.CaptionBreedtes.back() + 2);
    }
    in.GroepBreedte = width();
    const int kop = TitelHoogte();
    in.GroepHoogte = height() - kop;
    in.TekstHoogte = fm.height();
    in.BreedteX = TekstBreedte(font(), QStringLiteral("X"));
    in.HoogteMg = fm.boundingRect(QStringLiteral("Mg")).height();
    in.GapHorz = gapHorz_;
    in.GapVert = gapVert_;
    in.OldHorzSizingMethod = oldHorz_;
    in.ItemTabbed = itemTabbed_;
    in.ItemTabs = itemTabs_;
    in.RechtsNaarLinks = layoutDirection() == Qt::RightToLeft;
    TRadioLayout uit;
    try {
        uit = BerekenRadioLayout(in, passen);
    } catch (const ETavFout&) {
        // The layout is impossible: the buttons go to the corner and the caller still receives the
        // error.
        for (TGroupButton* k : knoppen_) k->move(0, 0);
        QApplication::beep();
        throw;
    }
    if (uit.Passen) uit.Maat.rheight() += kop;
    for (size_t i = 0; i < knoppen_.size(); ++i) {
        knoppen_[i]->setGeometry(uit.Knoppen[i].translated(0, kop));
        knoppen_[i]->setVisible(true);
    }
    // This resize comes back through resizeEvent with passen false, which only places the buttons,
    // so it does not repeat itself.
    if (uit.Passen && uit.Maat != size()) resize(uit.Maat);
}

int TTavRadioGroup::TitelHoogte() const { return title().isEmpty() ? 0 : QFontMetrics(font()).height(); }

QSize TTavRadioGroup::MetTitelRuimte(QSize maat) const
{
    const int kop = TitelHoogte();
    // Room for the title and one row of buttons: with a font height of 14 at least 14 + 14 + 6 =
    // 34.
    if (kop > 0 && !knoppen_.empty()) maat.setHeight(std::max(maat.height(), kop + QFontMetrics(font()).height() + 6));
    return maat;
}

QSize TTavRadioGroup::sizeHint() const { return MetTitelRuimte(QGroupBox::sizeHint()); }

QSize TTavRadioGroup::minimumSizeHint() const { return MetTitelRuimte(QGroupBox::minimumSizeHint()); }

void TTavRadioGroup::resizeEvent(QResizeEvent* e)
{
    QGroupBox::resizeEvent(e);
    ArrangeButtons(false);
}

int TTavRadioGroup::EersteIngeschakeld(bool vanAchter) const
{
    const int n = KnopCount();
    for (int j = 0; j < n; ++j) {
        const int i = vanAchter ? n - 1 - j : j;
        if (Knop(i)->isEnabled()) return i;
    }
    return -1;
}

void TTavRadioGroup::FocusOpKnop(int index)
{
    if (index < 0 || index >= KnopCount()) return;
    SetItemIndex(index);
    // SetItemIndex may have refused a disabled button; then the focus stays where it is.
    if (itemIndex_ == index) Knop(index)->setFocus(Qt::OtherFocusReason);
}

void TTavRadioGroup::Verlaat(int richting)
{
    // Takes the tab stop off the buttons for the move, so that the group is the one place its own
    // tab order counts from.
    for (TGroupButton* k : knoppen_) k->setFocusPolicy(Qt::ClickFocus);
    setFocusPolicy(Qt::StrongFocus);
    // From the group itself: the focus chain passes over the group's own
    // buttons wherever they stand in it (they may have been made after the
    // controls that follow the group).
    VerplaatsFocus(this, richting);
    // The chosen button carries the tab stop again for the next visit.
    if (itemIndex_ >= 0) {
        Knop(itemIndex_)->setFocusPolicy(Qt::StrongFocus);
        if (!hasFocus()) setFocusPolicy(Qt::NoFocus);
    }
    InvoerRichting() = richting;
}

bool TTavRadioGroup::GroepToets(QKeyEvent* e)
{
    const QString tekst = e->text();
    const Qt::KeyboardModifiers mod = e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    // A printable character is used up even when no item has that letter, so the space bar does
    // not reach the button either. Ctrl and Alt combinations are left for shortcuts.
    if (tekst.size() == 1 && tekst.at(0).isPrint() && !(mod & (Qt::ControlModifier | Qt::AltModifier))) {
        const QChar c = ItemLetter(tekst);
        int index = -1;
        for (int i = 0; i < KnopCount(); ++i)
            if (Letter(i) == c) index = i;
        if (index >= 0) FocusOpKnop(index);
        return true;
    }
    int toets = e->key();
    const bool verticaal = arrangement_ == baVertical;
    // Outside a vertical group, keys with a modifier are not handled here, except Shift+Tab, which
    // arrives as Backtab.
    if (!verticaal && mod != Qt::NoModifier && toets != Qt::Key_Backtab) return false;
    if (verticaal && WithShiftKey && mod == Qt::ControlModifier) {
        // Renaming the key lets the switch below reuse the steps of Left and Right; plain Down and
        // Up leave the group.
        if (toets == Qt::Key_Down) toets = Qt::Key_Right;
        else if (toets == Qt::Key_Up) toets = Qt::Key_Left;
    }
    const bool shift = mod & Qt::ShiftModifier;
    switch (toets) {
        case Qt::Key_Backspace:
        case Qt::Key_Delete:
            SetItemIndex(-1);
            // Needed as well as SetItemIndex, which returns early when nothing was chosen and
            // picks the first item with MustBeSelected.
            setFocusPolicy(Qt::StrongFocus);
            setFocus(Qt::OtherFocusReason);
            return true;
        case Qt::Key_Tab:
            Verlaat(shift ? 2 : 1);
            return true;
        case Qt::Key_Backtab:
            Verlaat(2);
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            Verlaat(shift && verticaal ? 2 : 1);
            return true;
        case Qt::Key_Down:
            Verlaat(1);
            return true;
        case Qt::Key_Up:
            Verlaat(2);
            return true;
        case Qt::Key_Left:
            // Without a choice, Left starts at the last enabled item and Right at the first: of
            // three items with the third disabled, Left takes index 1.
            if (itemIndex_ < 0) {
                const int i = EersteIngeschakeld(true);
                FocusOpKnop(i < 0 ? 0 : i);
            } else if (itemIndex_ > 0) {
                FocusOpKnop(itemIndex_ - 1);
            }
            return true;
        case Qt::Key_Right:
            if (itemIndex_ < 0) {
                const int i = EersteIngeschakeld(false);
                FocusOpKnop(i < 0 ? KnopCount() - 1 : i);
            } else if (itemIndex_ + 1 < KnopCount()) {
                // A disabled neighbour is refused in SetItemIndex, so the arrow stops there and
                // does not skip it.
                FocusOpKnop(itemIndex_ + 1);
            }
            return true;
        default:
            return false;
    }
}

void TTavRadioGroup::keyPressEvent(QKeyEvent* e)
{
    if (!GroepToets(e)) QGroupBox::keyPressEvent(e);
}

bool TTavRadioGroup::event(QEvent* e)
{
    // Tab reaches the group's key handling instead of the platform's focus chain.
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if ((k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) && GroepToets(k)) return true;
    }
    return QGroupBox::event(e);
}

void TTavRadioGroup::focusInEvent(QFocusEvent* e)
{
    QGroupBox::focusInEvent(e);
    MeldFocusAanActieveForm(this);
    if (!wijzigingBezig_) {
        gefocust_ = true;
        update();
    }
    // A pending direction sends the focus on to the chosen button, unless the group has lost the
    // focus in the meantime. It is cleared next, so it works for one entry.
    if (InvoerRichting() != 0 && itemIndex_ >= 0 && hasFocus()) Knop(itemIndex_)->setFocus(Qt::OtherFocusReason);
    InvoerRichting() = 0;
    raise();
}

void TTavRadioGroup::focusOutEvent(QFocusEvent* e)
{
    QGroupBox::focusOutEvent(e);
    QWidget* nieuw = QApplication::focusWidget();
    // Focus that moves to one of the group's own buttons keeps the border.
    gefocust_ = nieuw && isAncestorOf(nieuw);
    update();
}

void TTavRadioGroup::paintEvent(QPaintEvent* e)
{
    QGroupBox::paintEvent(e);
    if (isEnabled() && !alleenLezen_ && gefocust_) {
        QPainter p(this);
        p.setPen(QColor(Rood(borderColor_), Groen(borderColor_), Blauw(borderColor_)));
        // drawRect draws its right and bottom lines at x + width and y + height, so without the -1
        // they would fall outside the widget.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}
