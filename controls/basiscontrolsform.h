#pragma once

// The program's own basic controls. They share the read-only protocol of
// the screens, the focus direction InvoerRichting and the notice (message
// 418) to the active program window when they get the focus.

#include "controls/knopglyphs.h"
#include "foundation/varbinding.h"

#include <QCheckBox>
#include <QFrame>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QToolButton>

class QPainter;

// The program's button images drawn from the platform style: the images of
// the shared list by index (a null icon for an index without one).
QIcon StandaardKnopAfbeelding(int index);

// Sends the active program window message 418 with the address of a
// reference to the control.
void MeldFocusAanActieveForm(QWidget* control);
// Fills the rectangle line by line from the top colour to the bottom colour.
void TekenVerloop(QPainter& p, const QRect& r, TKleur boven, TKleur onder);

// Gives a control standing on a program surface that surface's colour as its
// background.
void ZetTavVlakAchtergrond(QWidget* control);

class TTavButton : public QPushButton {
    Q_OBJECT
public:
    using QPushButton::QPushButton;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    bool focusNextPrevChild(bool) override { return false; }  // Tab is handled by the key handling
};

class TTavBitBtn : public TTavButton {
    Q_OBJECT
public:
    explicit TTavBitBtn(const QString& caption = {}, QWidget* parent = nullptr, TKnopSoort soort = TKnopSoort::Custom);
    TTavGlyphSoort GlyphSoort() const { return glyph_; }
    void SetGlyphSoort(TTavGlyphSoort soort);
    TKnopSoort KnopSoort() const { return soort_; }
    // Caption and glyph after loading.
    void Geladen();

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    TTavGlyphSoort glyph_ = gsNotSet;
    TKnopSoort soort_;
};

class TTavCheckBox : public QCheckBox, public TBindbaarControl, public TAlleenLezenControl {
    Q_OBJECT
public:
    explicit TTavCheckBox(const QString& tekst = {}, QWidget* parent = nullptr);
    void ZetAlleenLezen(bool waarde) override;
    bool AlleenLezen() const { return alleenLezen_; }
    void SetEnabled(bool aan);
    bool NegeerAlleenLezen() const { return negeer_; }
    void SetNegeerAlleenLezen(bool aan);
    // On a coloured panel the box takes the scheme's panel colour instead of its parent's.
    bool StaatOpTavVlak() const { return staatOpTavVlak_; }
    void SetStaatOpTavVlak(bool aan);

    TControlSoort ControlSoort() const override { return TControlSoort::CheckBox; }
    QObject* ControlObject() override { return this; }
    bool IsIngeschakeld() const override { return isEnabled(); }
    void ZetIngeschakeld(bool aan) override { setEnabled(aan); }
    bool KanFocusKrijgen() const override { return isEnabled() && isVisible(); }
    void ZetItemNr(int nr) override { itemNr_ = nr; }
    void ZetWaarde(const TWaardeRecord& waarde) override;
    TWaardeRecord GeefWaarde() const override;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void nextCheckState() override;

private:
    bool staatOpTavVlak_ = false;
    bool alleenLezen_ = false, wens_ = true, negeer_ = false;
    int itemNr_ = -1;
    TvalType soort_ = valJN;
};

class TTavListBox : public QListWidget {
    Q_OBJECT
public:
    using QListWidget::QListWidget;
signals:
    void DubbelKlik();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
};

class TTavMemo : public QPlainTextEdit, public TBindbaarControl {
    Q_OBJECT
public:
    using QPlainTextEdit::QPlainTextEdit;
    TControlSoort ControlSoort() const override { return TControlSoort::Memo; }
    QObject* ControlObject() override { return this; }
    bool IsIngeschakeld() const override { return isEnabled(); }
    void ZetIngeschakeld(bool aan) override { setEnabled(aan); }
    bool KanFocusKrijgen() const override { return isEnabled() && isVisible(); }
    void ZetItemNr(int nr) override { itemNr_ = nr; }
    void ZetWaarde(const TWaardeRecord& waarde) override;
    TWaardeRecord GeefWaarde() const override;
    void BevestigInvoer() override;

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    QString onthouden_;
    int itemNr_ = -1;
};

class TTavPanel : public QFrame {
    Q_OBJECT
public:
    explicit TTavPanel(QWidget* parent = nullptr);
    bool Gradient() const { return gradient_; }
    void SetGradient(bool aan);
    void SetColorHigh(TKleur k);
    void SetColorLow(TKleur k);
    TKleur ColorHigh() const { return hoog_; }
    TKleur ColorLow() const { return laag_; }
    TKleur Kleur() const { return kleur_; }
    QString Caption;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    bool gradient_ = false;
    TKleur hoog_ = 0xC0C0C0, laag_ = 0x808080, kleur_ = 0xA0A0A0;
};

class TTavSpeedButton : public QToolButton {
    Q_OBJECT
public:
    using QToolButton::QToolButton;
    // Links the button to an action: a click triggers it, and the button
    // follows its picture, hint and enabled state; its caption only when the
    // button has a caption (a picture-only button stays without text).
    void ZetActie(QAction* actie);
    QAction* Actie() const { return actie_; }
signals:
    void MuisErin();
    void MuisEruit();

protected:
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    void VolgActie();
    QPointer<QAction> actie_;
    QMetaObject::Connection klik_, wijziging_;
};

class TTavSpinEdit : public QSpinBox {
    Q_OBJECT
public:
    explicit TTavSpinEdit(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* e) override;
};

class TTavStatusBar : public QStatusBar {
    Q_OBJECT
public:
    using QStatusBar::QStatusBar;
    void SetColor(const QColor& kleur);
};
