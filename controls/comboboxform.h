#pragma once

// The choice field of the return screens: a pick list (only items of the
// list) or a free-text field with a list, bound to a return variable like
// the other value controls. It searches the pick list by typed letters,
// moves the focus with Up and Down, has an undo entry and can keep typed
// texts as a history at the top of its list.

#include "foundation/tavfout.h"
#include "foundation/varbinding.h"

#include <QComboBox>

class QMenu;

// A value of a kind the combo box does not take.
class EEvalError : public ETavFout {
public:
    using ETavFout::ETavFout;
};

class TTavComboBox : public QComboBox, public TBindbaarControl, public TAlleenLezenControl {
    Q_OBJECT
public:
    explicit TTavComboBox(QWidget* ouder = nullptr);

    // val1KarStr, valJN, valTekst, valTekstMetAcc (the value is a text),
    // valPosInt, valInt (the value is the item index). Another kind is not
    // taken; valJN, valPosInt and valInt make it a pick list, valPosInt
    // also MustBeSelected.
    TvalType HetType() const override { return hetType_; }
    void SetHetType(TvalType soort);
    // Pick list (true) or free text (text kinds only).
    bool AlleenLezen() const { return alleenLezenLijst_; }
    void SetAlleenLezen(bool aan);
    bool MustBeSelected() const { return mustBeSelected_; }
    void SetMustBeSelected(bool aan);
    bool CaseSensitive() const { return caseSensitive_; }
    void SetCaseSensitive(bool aan);
    bool GeschiedenisOpslaan = false;
    bool NegeerAlleenLezen() const { return negeer_; }
    void SetNegeerAlleenLezen(bool aan);
    bool IsAlleenLezen() const { return readOnly_; }
    // Ignored while read-only; otherwise the wish is kept and applied.
    void SetEnabled(bool aan);

    // The entries of the context menu: undo, copy, paste, cut.
    struct TMenuStaat {
        bool OngedaanMaken = false, Kopieer = false, Plak = false, Knip = false;
        bool PlakZichtbaar = false, KnipZichtbaar = false;
    };
    TMenuStaat MenuStaat() const;
    void OngedaanMaken();
    QMenu* Menu() const { return menu_; }

    // TBindbaarControl
    TControlSoort ControlSoort() const override { return TControlSoort::ComboBox; }
    QObject* ControlObject() override { return this; }
    bool IsIngeschakeld() const override { return isEnabled(); }
    void ZetIngeschakeld(bool aan) override { SetEnabled(aan); }
    bool KanFocusKrijgen() const override { return isEnabled() && isVisible(); }
    void ZetFocus() override { setFocus(); }
    void ZetItemNr(int nr) override { itemNr_ = nr; }
    // Raises EEvalError "Verkeerd validatietype in SetWaarde bij <name>"
    // for a value of the wrong kind; the choice is then not changed.
    void ZetWaarde(const TWaardeRecord& waarde) override;
    TWaardeRecord GeefWaarde() const override;
    void ZetAlleenLezen(bool waarde) override;

    void showPopup() override;
    void hidePopup() override;

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    bool IsTekstSoort() const { return hetType_ == valTekst || hetType_ == valTekstMetAcc; }
    bool VrijeTekst() const { return !alleenLezenLijst_; }
    void Zoek(QChar c);
    void MeldWijziging();
    void ZetItem(int index);
    QString SelectieTekst() const;
    void ZetMuisOpKnop();

    TvalType hetType_ = valTekst;
    bool alleenLezenLijst_ = true, mustBeSelected_ = false, caseSensitive_ = false;
    bool negeer_ = false, readOnly_ = false, wens_ = true;
    int itemNr_ = 0;
    int focusIndex_ = -1;
    QString focusTekst_;
    int vorigeIndex_ = -1;  // before the last value was shown (undo of free text)
    int dropIndex_ = -1;
    QString dropTekst_;
    bool gewijzigd_ = false, gefocust_ = false;
    QMenu* menu_ = nullptr;
    QAction* acties_[4] = {};
};
