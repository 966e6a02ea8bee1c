/*
 * Runs a choice field in two modes, set by alleenLezenLijst_: a pick list, where letters, Delete,
 * undo and copy are handled here, or free text, where the line edit of Qt does the editing.
 * ZetWaarde turns a value into an item index by the rules of hetType_, and GeefWaarde makes a
 * value of the current choice again. The kind and the items must be in place before ZetWaarde,
 * which checks the one and searches the other. Between events focusIndex_ and vorigeIndex_ hold
 * the way back for undo, and dropIndex_ the item that showPopup makes current. Closing the list,
 * Enter, clearing and loss of focus all end in MeldWijziging.
 */
#include "controls/comboboxform.h"

#include "controls/basiscontrolsform.h"
#include "controls/focusverplaatsen.h"
#include "controls/keuzecontrols.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCursor>
#include <QLineEdit>
#include <QMenu>

TTavComboBox::TTavComboBox(QWidget* ouder) : QComboBox(ouder)
{
    setEditable(false);
    // Keeps Qt from adding a typed text to the list on Enter; focusOutEvent decides what enters
    // the list.
    setInsertPolicy(QComboBox::NoInsert);
    setFont(QFont(QStringLiteral("Courier New"), 10));
    resize(width(), 20);
    menu_ = new QMenu(this);
    // The position in this array identifies the entry: 0 undo, 1 copy, 2 paste, 3 cut. The
    // shortcuts, the connects and contextMenuEvent use the same positions, so a change of order
    // must be made in all of them.
    const char* captions[] = {"Ongedaan maken", "Kopieer", "Plak", "Knip"};
    const QKeySequence toetsen[] = {QKeySequence(Qt::CTRL | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_C),
                                    QKeySequence(Qt::CTRL | Qt::Key_V), QKeySequence(Qt::CTRL | Qt::Key_X)};
    for (int i = 0; i < 4; ++i) {
        acties_[i] = new QAction(QString::fromUtf8(captions[i]), menu_);
        acties_[i]->setShortcut(toetsen[i]);
        menu_->addAction(acties_[i]);
        if (i == 0) menu_->addSeparator();
    }
    connect(acties_[0], &QAction::triggered, this, &TTavComboBox::OngedaanMaken);
    connect(acties_[1], &QAction::triggered, this, [this] {
        QApplication::clipboard()->setText(SelectieTekst());
    });
    connect(acties_[2], &QAction::triggered, this, [this] {
        if (lineEdit()) lineEdit()->insert(QApplication::clipboard()->text());
        gewijzigd_ = true;
    });
    connect(acties_[3], &QAction::triggered, this, [this] {
        if (!lineEdit()) return;
        QApplication::clipboard()->setText(lineEdit()->selectedText());
        // With a selection del() removes just that; without one it would take the character after
        // the cursor, so MenuStaat asks for a selection here.
        lineEdit()->del();
        gewijzigd_ = true;
    });
    // Changes made by code raise these signals as well, so ZetWaarde clears gewijzigd_ afterwards.
    connect(this, &QComboBox::currentIndexChanged, this, [this] { gewijzigd_ = true; });
    connect(this, &QComboBox::editTextChanged, this, [this] { gewijzigd_ = true; });
}

void TTavComboBox::SetHetType(TvalType soort)
{
    switch (soort) {
        case val1KarStr:
        case valJN:
        case valTekst:
        case valTekstMetAcc:
        case valPosInt:
        case valInt:
            break;
        default:
            return;  // not a kind of a combo box
    }
    hetType_ = soort;
    // A later change to a text kind does not undo this: the field stays a pick list until
    // SetAlleenLezen(false).
    if (soort == valJN || soort == valPosInt || soort == valInt) SetAlleenLezen(true);
    if (soort == valPosInt) mustBeSelected_ = true;
    if (!IsTekstSoort()) caseSensitive_ = false;
}

void TTavComboBox::SetAlleenLezen(bool aan)
{
    // A value of these kinds is an item index or the first letter of an item, so free text is
    // refused; val1KarStr may still have it.
    if (!aan && (hetType_ == valJN || hetType_ == valInt || hetType_ == valPosInt)) aan = true;
    alleenLezenLijst_ = aan;
    // Read before setEditable, because currentText() comes from the line edit in one mode and from
    // the current item in the other.
    const QString tekst = currentText();
    setEditable(!aan);
    if (!aan) {
        setInsertPolicy(QComboBox::NoInsert);
        setEditText(tekst);
    }
}

void TTavComboBox::SetMustBeSelected(bool aan)
{
    if (!aan && hetType_ == valPosInt) return;
    mustBeSelected_ = aan;
}

void TTavComboBox::SetCaseSensitive(bool aan)
{
    if (aan && !IsTekstSoort()) return;
    caseSensitive_ = aan;
}

void TTavComboBox::SetNegeerAlleenLezen(bool aan)
{
    // The order matters: once negeer_ is set, ZetAlleenLezen returns at once and a field that is
    // read-only now would stay so.
    if (aan) ZetAlleenLezen(false);
    negeer_ = aan;
}

void TTavComboBox::ZetAlleenLezen(bool waarde)
{
    if (negeer_) return;
    readOnly_ = waarde;
    // wens_ still holds the last SetEnabled from before read-only, so a field that was disabled
    // then stays disabled when read-only ends.
    setEnabled(!readOnly_ && wens_);
}

void TTavComboBox::SetEnabled(bool aan)
{
    if (readOnly_) return;
    wens_ = aan;
    setEnabled(aan);
}

void TTavComboBox::ZetItem(int index)
{
    // Taken before the change, as the item to which undo of free text returns.
    vorigeIndex_ = currentIndex();
    setCurrentIndex(index);
    dropIndex_ = index;
    dropTekst_ = currentText();
}

void TTavComboBox::ZetWaarde(const TWaardeRecord& waarde)
{
    const TvalType k = waarde.Type;
    const bool kindOk = k == val1KarStr || k == valJN || k == valTekst || k == valPosInt || k == valInt ||
                        k == valTekstMetAcc;
    // The kind must equal that of the field, except that a val1KarStr or valJN field accepts the
    // other listed kinds too and then looks at the Tekst of the value.
    if (!kindOk || (k != hetType_ && hetType_ != val1KarStr && hetType_ != valJN))
        throw EEvalError(QStringLiteral("Verkeerd validatietype in SetWaarde bij ") + objectName());
    int index = -1;
    if (hetType_ == val1KarStr || hetType_ == valJN || IsTekstSoort()) {
        const bool eersteTeken = hetType_ == val1KarStr || hetType_ == valJN;
        const Qt::CaseSensitivity cs = caseSensitive_ ? Qt::CaseSensitive : Qt::CaseInsensitive;
        // Searching from the end makes the last of several equal items win. The one-letter kinds
        // compare first letters without regard to case: with the items "Ja" and "Nee" a value "n"
        // gives index 1, and an empty value matches nothing.
        for (int i = count() - 1; i >= 0; --i) {
            const QString item = itemText(i);
            const bool gelijk = eersteTeken ? QString::compare(item.left(1), waarde.Tekst.left(1), cs) == 0 &&
                                                  !item.isEmpty() && !waarde.Tekst.isEmpty()
                                            : QString::compare(item, waarde.Tekst, cs) == 0;
            if (gelijk) {
                index = i;
                break;
            }
        }
    } else if (hetType_ == valPosInt || hetType_ == valInt) {
        index = waarde.Int >= 0 && waarde.Int < count() ? waarde.Int : -1;
    }
    // Covers both no match and an index out of range; with an empty list the index stays -1.
    if (index < 0 && mustBeSelected_ && count() > 0) index = 0;
    ZetItem(index);
    // ZetItem can only show an item of the list; this shows the text of the value itself, also
    // when the list does not have it.
    if (VrijeTekst() && IsTekstSoort()) setEditText(waarde.Tekst);
    focusIndex_ = index;
    focusTekst_ = currentText();
    // Must come last, because the steps above raise the signals that set it.
    gewijzigd_ = false;
}

TWaardeRecord TTavComboBox::GeefWaarde() const
{
    TWaardeRecord w;
    w.Type = hetType_;
    if (VrijeTekst()) {
        const QString t = currentText().trimmed();
        // For val1KarStr a typed " Nee" gives "n", the same result as choosing the item "Nee" in a
        // pick list.
        w.Tekst = hetType_ == val1KarStr ? t.left(1).toLower() : t;
        return w;
    }
    const int i = currentIndex();
    switch (hetType_) {
        case val1KarStr:
        case valJN:
            w.Tekst = i >= 0 ? itemText(i).left(1).toLower() : QString();
            break;
        case valPosInt:
        case valInt:
            // Without a selection this hands out -1, where the text kinds give an empty text.
            w.Int = i;
            break;
        default:
            w.Tekst = i >= 0 ? itemText(i) : QString();
            break;
    }
    return w;
}

QString TTavComboBox::SelectieTekst() const
{
    if (lineEdit()) return lineEdit()->selectedText();
    return currentText();
}

TTavComboBox::TMenuStaat TTavComboBox::MenuStaat() const
{
    TMenuStaat s;
    s.PlakZichtbaar = s.KnipZichtbaar = VrijeTekst();
    const bool selectie = !SelectieTekst().isEmpty();
    s.Kopieer = selectie;
    s.Plak = VrijeTekst() && !QApplication::clipboard()->text().isEmpty();
    s.Knip = VrijeTekst() && selectie;
    // A pick list offers undo when the item differs from focusIndex_, unless going back would
    // empty a field that must have a choice: mustBeSelected_ with focusIndex_ -1 keeps the entry
    // off.
    if (VrijeTekst())
        s.OngedaanMaken = gewijzigd_;
    else
        s.OngedaanMaken = currentIndex() != focusIndex_ && !(mustBeSelected_ && focusIndex_ < 0);
    return s;
}

void TTavComboBox::contextMenuEvent(QContextMenuEvent* e)
{
    // Worked out anew for each opening, as the selection and the clipboard change in between.
    const TMenuStaat s = MenuStaat();
    acties_[0]->setEnabled(s.OngedaanMaken);
    acties_[1]->setEnabled(s.Kopieer);
    acties_[2]->setEnabled(s.Plak);
    acties_[2]->setVisible(s.PlakZichtbaar);
    acties_[3]->setEnabled(s.Knip);
    acties_[3]->setVisible(s.KnipZichtbaar);
    menu_->popup(e->globalPos());
}

void TTavComboBox::OngedaanMaken()
{
    if (VrijeTekst()) {
        if (lineEdit()) lineEdit()->deselect();
        // The two indexes change places, so a second undo works as redo: with 5 current and 2
        // remembered, the first call shows 2 and remembers 5.
        const int nu = currentIndex();
        setCurrentIndex(vorigeIndex_);
        vorigeIndex_ = nu;
    } else {
        setCurrentIndex(focusIndex_);
    }
    gewijzigd_ = true;
}

void TTavComboBox::MeldWijziging() { VerwerkWijziging(itemNr_, this); }

void TTavComboBox::ZetMuisOpKnop()
{
    // The pointer goes to the field's button so that it does not pick a
    // list item by itself.
    const bool overLijst = view() && view()->isVisible() && view()->underMouse();
    // A pointer that is elsewhere on the screen is left alone.
    if (underMouse() || overLijst) QCursor::setPos(mapToGlobal(QPoint(width() - 10, height() / 2)));
}

void TTavComboBox::showPopup()
{
    ZetMuisOpKnop();
    if (dropIndex_ >= 0 && dropIndex_ < count())
        setCurrentIndex(dropIndex_);
    else if (VrijeTekst())
        setEditText(dropTekst_);
    QComboBox::showPopup();
}

void TTavComboBox::hidePopup()
{
    // Must be read before the base class closes the list; a call on a closed list then records and
    // reports nothing.
    const bool open = view() && view()->isVisible();
    QComboBox::hidePopup();
    if (!open) return;
    dropIndex_ = currentIndex();
    dropTekst_ = currentText();
    MeldWijziging();
}

void TTavComboBox::Zoek(QChar c)
{
    const QString buffer = TComboZoekBuffer::Gedeeld().Toets(c);
    if (buffer.isEmpty()) return;
    QStringList items;
    for (int i = 0; i < count(); ++i) items << itemText(i);
    bool piep = false;
    const int i = ZoekComboItem(items, buffer, piep);
    if (i < 0) return;
    ZetMuisOpKnop();
    // The list drops down with the found item current.
    setCurrentIndex(i);
    // Must be set before showPopup, which makes dropIndex_ current and would otherwise replace the
    // found item by the earlier one.
    dropIndex_ = i;
    if (isVisible() && !(view() && view()->isVisible())) showPopup();
    // Moves the highlight in the list too, which matters when the list was already open and
    // showPopup is skipped.
    if (view()) view()->setCurrentIndex(model()->index(i, modelColumn()));
    gewijzigd_ = true;
    if (piep) QApplication::beep();
}

bool TTavComboBox::event(QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // Tab is caught here because QWidget::event uses it to move the focus before keyPressEvent
        // would see it. The direction, 1 forward and 2 back, is set first so that it is known
        // while the focus moves.
        if (k->key() == Qt::Key_Tab) InvoerRichting() = (k->modifiers() & Qt::ShiftModifier) ? 2 : 1;
        if (k->key() == Qt::Key_Backtab) InvoerRichting() = 2;
    }
    return QComboBox::event(e);
}

void TTavComboBox::keyPressEvent(QKeyEvent* e)
{
    // The mask drops the keypad flag, which would make the comparisons with exact modifiers below
    // fail for keys of the numeric keypad.
    const Qt::KeyboardModifiers mod = e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const bool open = view() && view()->isVisible();
    switch (e->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Enter acts as Tab, keeping the chosen item.
            if (open) hidePopup();
            MeldWijziging();
            VerplaatsFocus(this, 1);
            return;
        case Qt::Key_Up:
        case Qt::Key_Down:
            // With the list closed a plain arrow leaves the field instead of changing the item;
            // with the list open it goes on to the base class.
            if (mod == Qt::NoModifier && !open) {
                VerplaatsFocus(this, e->key() == Qt::Key_Down ? 1 : 2);
                return;
            }
            if (mod == Qt::ShiftModifier) return;  // opens or closes the list on release
            break;
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            if (open) hidePopup();
            e->ignore();  // for the form
            return;
        case Qt::Key_Escape:
            if (open) {
                hidePopup();
                return;
            }
            break;
        case Qt::Key_Left:
        case Qt::Key_Right:
            if (!VrijeTekst()) {
                if (!(mod & Qt::ShiftModifier)) QApplication::beep();
                return;
            }
            break;
        case Qt::Key_Backspace:
        case Qt::Key_Delete:
            if (!VrijeTekst()) return;  // handled on release
            break;
        default:
            // Shift is let through, so capitals search as well, while Ctrl and Alt combinations
            // stay available as shortcuts.
            if (!VrijeTekst() && !(mod & (Qt::ControlModifier | Qt::AltModifier))) {
                const QString t = e->text();
                if (t.size() == 1 && t.at(0).isPrint()) {
                    Zoek(t.at(0));
                    return;
                }
            }
            // A pick list has no line edit to deal with Ctrl+Z and Ctrl+C, so both are done here;
            // for free text they go on to the base class.
            if (!VrijeTekst() && mod == Qt::ControlModifier && e->key() == Qt::Key_Z) {
                OngedaanMaken();
                return;
            }
            if (!VrijeTekst() && mod == Qt::ControlModifier && e->key() == Qt::Key_C) {
                QApplication::clipboard()->setText(currentText());
                return;
            }
            break;
    }
    QComboBox::keyPressEvent(e);
}

void TTavComboBox::keyReleaseEvent(QKeyEvent* e)
{
    const Qt::KeyboardModifiers mod = e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    // The press of this key was swallowed in keyPressEvent, so the list opens or closes once, on
    // release, provided Shift is still down.
    if ((e->key() == Qt::Key_Up || e->key() == Qt::Key_Down) && mod == Qt::ShiftModifier) {
        if (view() && view()->isVisible())
            hidePopup();
        else
            showPopup();
        return;
    }
    if (!VrijeTekst() && (e->key() == Qt::Key_Backspace || e->key() == Qt::Key_Delete) && !mustBeSelected_) {
        setCurrentIndex(-1);
        // Without this the next showPopup would bring the cleared item back.
        dropIndex_ = -1;
        TComboZoekBuffer::Gedeeld().Leeg();
        MeldWijziging();
        return;
    }
    QComboBox::keyReleaseEvent(e);
}

void TTavComboBox::focusInEvent(QFocusEvent* e)
{
    QComboBox::focusInEvent(e);
    // Focus that returns from a popup is no new entry into the field; going on would move
    // focusIndex_ and with it the point to which undo returns.
    if (e->reason() == Qt::PopupFocusReason) return;
    focusIndex_ = currentIndex();
    focusTekst_ = currentText();
    if (lineEdit()) {
        lineEdit()->deselect();
        lineEdit()->setCursorPosition(0);
    }
    gefocust_ = true;
    MeldFocusAanActieveForm(this);
    TComboZoekBuffer::Gedeeld().Leeg();
}

void TTavComboBox::focusOutEvent(QFocusEvent* e)
{
    QComboBox::focusOutEvent(e);
    // Opening the list or a menu takes the focus for a moment but does not leave the field, so
    // gefocust_ stays set and nothing is stored or reported yet.
    if (!gefocust_ || e->reason() == Qt::PopupFocusReason) return;
    gefocust_ = false;
    if (VrijeTekst() && IsTekstSoort() && GeschiedenisOpslaan) {
        const QString t = currentText().trimmed();
        bool bekend = false;
        // The comparison ignores outer spaces but not case: a typed " Zeist " is known when the
        // list has "Zeist", while "zeist" is added as a new text.
        for (int i = 0; i < count() && !bekend; ++i) bekend = itemText(i).trimmed() == t;
        if (!bekend && !t.isEmpty()) {
            insertItem(0, t);
            setCurrentIndex(0);
        }
    }
    // Reported after the history step, because that can change the current item.
    MeldWijziging();
}
