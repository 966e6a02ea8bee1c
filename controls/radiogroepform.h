#pragma once

// The radio group of the return screens: one radio button per item, laid
// out horizontally, vertically or in two or three columns; an item is
// chosen by its letter key, the arrow keys move between the items and out
// of the group, and the value is a one-character code or an index.

#include "controls/keuzecontrols.h"
#include "foundation/kleuren.h"
#include "foundation/varbinding.h"

#include <QGroupBox>
#include <QRadioButton>

#include <functional>
#include <vector>

enum TSoortGroep { sgJaNee, sgNeeJa, sgManVrouw, sgGeen };

class TTavRadioGroup;

// A button of the group: its click selects its index in the group; keys go
// to the group's key handling.
class TGroupButton : public QRadioButton {
    Q_OBJECT
public:
    TGroupButton(TTavRadioGroup* groep, int index);
    int Index() const { return index_; }

protected:
    // The group checks and unchecks its buttons itself.
    void nextCheckState() override {}
    void keyPressEvent(QKeyEvent* e) override;
    bool event(QEvent* e) override;

private:
    TTavRadioGroup* groep_;
    int index_;
};

class TTavRadioGroup : public QGroupBox, public TBindbaarControl, public TAlleenLezenControl, public TJaarCodeTeksten {
    Q_OBJECT
public:
    explicit TTavRadioGroup(QWidget* ouder = nullptr);

    QStringList Items() const { return items_; }
    // Keeps the selected code across the rebuild of the buttons.
    void SetItems(const QStringList& items);
    TSoortGroep Soortgroep() const { return soortgroep_; }
    // The three predefined sets replace the items and set the width to 120.
    void SetSoortgroep(TSoortGroep soort);

    int ItemIndex() const { return itemIndex_; }
    void SetItemIndex(int index);
    bool MustBeSelected = false;
    QString EnabledChars() const { return enabledChars_; }
    void SetEnabledChars(const QString& tekens);
    QString ReturnedChars;
    QString SelectedCh() const;
    void SetSelectedCh(const QString& code);
    int ZerobasedOffset = 0;
    int ItemNr() const { return itemNr_; }
    TArrangement Arrangement() const { return arrangement_; }
    void SetArrangement(TArrangement a);
    int GapHorz() const { return gapHorz_; }
    int GapVert() const { return gapVert_; }
    void SetGapHorz(int gap);
    void SetGapVert(int gap);
    // Writing any value refits the group.
    void SetBestFit(bool);
    // In a vertical group Ctrl+Down and Ctrl+Up move between the items.
    bool WithShiftKey = false;
    bool OldHorzSizingMethod() const { return oldHorz_; }
    void SetOldHorzSizingMethod(bool aan);
    TKleur BorderColor() const { return borderColor_; }
    void SetBorderColor(TKleur k);
    bool StaatOpTavVlak() const { return staatOpTavVlak_; }
    void SetStaatOpTavVlak(bool aan);
    bool NegeerAlleenLezen() const { return negeer_; }
    void SetNegeerAlleenLezen(bool aan);
    bool AlleenLezen() const { return alleenLezen_; }
    // Item tab positions of a horizontal layout (the extended group).
    bool ItemTabbed() const { return itemTabbed_; }
    void SetItemTabbed(bool aan);
    QStringList ItemTabs() const { return itemTabs_; }
    void SetItemTabs(const QStringList& tabs);

    // Raised after a selection change when the group is not bound by item number.
    std::function<void(TTavRadioGroup*)> OnDataModify;

    TGroupButton* Knop(int i) const { return knoppen_.at(static_cast<size_t>(i)); }
    int KnopCount() const { return static_cast<int>(knoppen_.size()); }
    QChar Letter(int i) const { return letters_.at(static_cast<size_t>(i)); }
    // Places the buttons; with `passen` the group takes the fitting size.
    void ArrangeButtons(bool passen);
    // The group's key handling (the buttons pass their keys on); true when handled.
    bool GroepToets(QKeyEvent* e);
    // Reports a change: to the binding by item number, otherwise to a
    // directly bound text and OnDataModify.
    virtual void MeldWijziging();
    // Binds a one-character text directly (nullptr unbinds).
    void KoppelTekst(QString* tekst) { gekoppeld_ = tekst; }
    void OntkoppelTekst() { gekoppeld_ = nullptr; }
    void KlikOpKnop(int index);

    // TBindbaarControl
    TControlSoort ControlSoort() const override { return TControlSoort::RadioGroep; }
    QObject* ControlObject() override { return this; }
    bool IsIngeschakeld() const override { return isEnabled(); }
    void ZetIngeschakeld(bool aan) override;
    bool KanFocusKrijgen() const override { return isEnabled() && isVisible(); }
    void ZetFocus() override { setFocus(); }
    void ZetItemNr(int nr) override { itemNr_ = nr; }
    void ZetWaarde(const TWaardeRecord& waarde) override;
    TWaardeRecord GeefWaarde() const override;
    void ZetAlleenLezen(bool waarde) override;
    // The year codes of the caption and the items.
    void VervangTeksten(const std::function<QString(const QString&)>& vervang) override;
    // A titled group keeps room for its title above its buttons.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool event(QEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    friend class TGroupButton;
    void BouwKnoppen();
    void ZetKnoppenIngeschakeld();
    void Verlaat(int richting);
    void FocusOpKnop(int index);
    int EersteIngeschakeld(bool vanAchter) const;
    // The height of the title band (0 without a title).
    int TitelHoogte() const;
    QSize MetTitelRuimte(QSize maat) const;

    QStringList items_;
    std::vector<TGroupButton*> knoppen_;
    std::vector<QChar> letters_;  // one per item, however many items there are
    TSoortGroep soortgroep_ = sgGeen;
    int itemIndex_ = -1;
    QString enabledChars_;
    int itemNr_ = 0;
    TArrangement arrangement_ = baHorizontal;
    int gapHorz_ = 1, gapVert_ = 1;
    bool oldHorz_ = true;
    TKleur borderColor_ = 0x000000;
    bool staatOpTavVlak_ = false;
    bool negeer_ = false, alleenLezen_ = false, wens_ = true;
    bool itemTabbed_ = false;
    QStringList itemTabs_;
    bool gefocust_ = false, wijzigingBezig_ = false, geenMelding_ = false;
    TvalType laatsteSoort_ = val1KarStr;
    QString* gekoppeld_ = nullptr;
};

// The radio group whose items may start at tab positions.
class TTavRadioGroupExt : public TTavRadioGroup {
    Q_OBJECT
public:
    using TTavRadioGroup::TTavRadioGroup;
    TControlSoort ControlSoort() const override { return TControlSoort::RadioGroepExt; }
};
