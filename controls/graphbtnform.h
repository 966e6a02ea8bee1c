#pragma once

// Painted buttons. A graphic button shows one image of a strip of five, one
// per state (normal, disabled, pressed, down, hot); buttons of one group
// (the same GroupIndex under one parent) behave like radio buttons. The
// colour button paints its own strip: a rounded rectangle with its caption
// centred, in five colour sets.

#include "controls/kleurenfontform.h"
#include "foundation/kleuren.h"

#include <QPixmap>
#include <QWidget>

// Button states, the index of the state's image in the strip.
namespace knopstaat {
constexpr int Normaal = 0, Uit = 1, Ingedrukt = 2, Omlaag = 3, Heet = 4;
}

class TCustomGraphBtn : public QWidget {
    Q_OBJECT
public:
    explicit TCustomGraphBtn(QWidget* ouder = nullptr);

    // The strip becomes a copy of the picture. Unless the orientation was
    // fixed, a picture wider than high holds its images side by side,
    // otherwise stacked. The button takes the size of one image.
    void ZetBeeld(const QPixmap& strook);
    const QPixmap& Strook() const { return m_strook; }
    // Fixes the orientation: 0 stacked, 1 side by side.
    void ZetRichting(int richting);
    int Richting() const { return m_richting; }

    int GroupIndex() const { return m_groupIndex; }
    void SetGroupIndex(int groep);
    bool AllowAllUp() const { return m_allowAllUp; }
    void SetAllowAllUp(bool aan);
    bool Highlight() const { return m_highlight; }
    void SetHighlight(bool aan);
    bool Down() const { return m_down; }
    // Without a group a button cannot go down; a down button of a group
    // cannot be set up while AllowAllUp is off. A button that goes down
    // releases the others of its group.
    void SetDown(bool aan);
    int Staat() const { return m_staat; }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void MeldGroep();
    void KnopIngedrukt(int groep, TCustomGraphBtn* zender);
    void VolgIngeschakeld();
    bool IsVrij() const { return !m_down && isEnabled(); }

    int m_richting = 0;
    bool m_richtingVast = false;
    int m_groupIndex = 0;
    QPixmap m_strook;
    bool m_allowAllUp = false;
    bool m_highlight = true;
    bool m_muisIngedrukt = false;
    bool m_down = false;
    int m_staat = knopstaat::Normaal;
};

class TCustomSpecBtn : public TCustomGraphBtn, public TKleurOntvanger {
    Q_OBJECT
public:
    explicit TCustomSpecBtn(QWidget* ouder = nullptr);

    bool CanChangeColors() const { return m_canChangeColors; }
    void SetCanChangeColors(bool aan) { m_canChangeColors = aan; }
    // Each setter rebuilds the five images when the value changes.
    const QString& Caption() const { return m_caption; }
    void SetCaption(const QString& tekst);
    TKleur Buttoncolor() const { return m_buttoncolor; }
    void SetButtoncolor(TKleur k);
    TKleur ButtonDownColor() const { return m_buttonDownColor; }
    void SetButtonDownColor(TKleur k);
    TKleur MoveOverTextColor() const { return m_moveOverTextColor; }
    void SetMoveOverTextColor(TKleur k);
    TKleur TextColor() const { return m_textColor; }
    void SetTextColor(TKleur k);
    TKleur GrayTextColor() const { return m_grayTextColor; }
    void SetGrayTextColor(TKleur k);
    int BorderSize() const { return m_borderSize; }
    void SetBorderSize(int n);
    int RoundNess() const { return m_roundNess; }
    void SetRoundNess(int n);
    int Tightness() const { return m_tightness; }
    void SetTightness(int n);
    // The colour behind the rounded rectangles.
    TKleur Color() const;
    void SetColor(TKleur k);

    // Paints the five images for the present size, caption and colours.
    virtual QPixmap MaakBeeld();
    // The colour pass of the main window.
    void PasKleurenEnLettertypeToe(int grootte, const QString& naam) override;

protected:
    void changeEvent(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void Herbouw();
    template <typename T>
    void Zet(T& veld, const T& waarde)
    {
        if (veld == waarde) return;
        veld = waarde;
        Herbouw();
    }

    bool m_canChangeColors = true;
    QString m_caption;
    TKleur m_buttoncolor, m_buttonDownColor, m_moveOverTextColor, m_textColor, m_grayTextColor;
    int m_borderSize = 1, m_roundNess = 0, m_tightness = 1;
    QSize m_gebouwd;  // the size of the last images
    bool m_bouwt = false;
};

class TSpecBtn : public TCustomSpecBtn {
    Q_OBJECT
public:
    using TCustomSpecBtn::TCustomSpecBtn;
};
