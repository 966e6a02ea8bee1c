#pragma once

// Small painted controls: a coloured area behind other controls, the
// filled-state indicator of the return screens, the scrolling credits, the
// arrow and the news list whose mouse wheel moves the selection.

#include "controls/kleinecontrols.h"
#include "controls/kleurenfontform.h"
#include "controls/labelsform.h"

#include <QImage>
#include <QListWidget>
#include <QWidget>

class QTimer;

// A filled rectangle that forms a coloured area behind other controls.
class TTavVlak : public QWidget, public TKleurOntvanger {
    Q_OBJECT
public:
    explicit TTavVlak(QWidget* ouder = nullptr);
    // Whether the colour pass may recolour it.
    bool AutoColor = true;
    TKleur Color() const { return m_kleur; }
    void SetColor(TKleur k);
    void PasKleurenEnLettertypeToe(int grootte, const QString& naam) override;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    TKleur m_kleur = MaakKleur(224, 224, 224);
};

// Fixed to int: a mode read from elsewhere may be any number, and one that is
// not a mode keeps the pictures.
enum TGevuldMode : int { gmPaper, gmLED, gmBall };

// A 16 x 16 indicator that shows one of two pictures: whether a box holds
// data (paper), or a LED or a ball that is on or off.
class TTavGevuld : public QWidget {
    Q_OBJECT
public:
    explicit TTavGevuld(QWidget* ouder = nullptr);
    bool Gevuld() const { return m_gevuld; }
    // Stores and repaints, also when unchanged.
    void SetGevuld(bool aan);
    TGevuldMode Mode() const { return m_mode; }
    // Loads the two pictures of the mode; a value outside the three modes
    // keeps the pictures it has.
    void SetMode(TGevuldMode mode);
    // The picture shown now.
    const QImage& Beeld() const { return m_gevuld ? m_vol : m_leeg; }
    // A link text kept for the window's use.
    QString Hyperlink;

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    bool m_gevuld = false;
    TGevuldMode m_mode = gmPaper;
    QImage m_vol, m_leeg;
};

// A multi-line label whose text scrolls upwards on a timer.
class TTavKrediet : public TTavCustomEtiket {
    Q_OBJECT
public:
    explicit TTavKrediet(QWidget* ouder = nullptr);
    int ScrollSpeed() const { return m_snelheid; }
    // Held within 1 and 500; a running timer gets 500 div n milliseconds.
    void SetScrollSpeed(int n);
    bool Scrolling() const { return m_scrolling; }
    // On: the text starts just below the visible area and moves up one
    // pixel a step; off: the timer is removed.
    void SetScrolling(bool aan);
    // One step of the timer.
    void Stap();
    int Offset() const { return m_offset; }
    int BlokHoogte() const { return m_blokHoogte; }
    // The timer, while scrolling has made one (nullptr otherwise).
    QTimer* Timer() const { return m_timer; }

protected:
    void PasGrootteAan() override;
    void paintEvent(QPaintEvent* e) override;

private:
    int m_snelheid = 10;
    bool m_scrolling = false;
    QTimer* m_timer = nullptr;
    int m_offset = 0;
    int m_blokHoogte = 0;
};

// An arrow, straight or with one bend, with a filled head.
class TTavArrow : public QWidget, public TKleurOntvanger {
    Q_OBJECT
public:
    explicit TTavArrow(QWidget* ouder = nullptr);
    // The right edge; setting it moves the arrow.
    int Eind() const { return x() + width(); }
    void SetEind(int eind);
    TKleur LineColor() const { return m_lijnKleur; }
    void SetLineColor(TKleur k);
    int LineSize() const { return m_lijnDikte; }
    void SetLineSize(int n);
    int HeadSize() const { return m_kopMaat; }
    void SetHeadSize(int n);
    TArrowStyle ArrowStyle() const { return m_stijl; }
    void SetArrowStyle(TArrowStyle stijl);
    bool BestFit() const { return false; }
    // Any value fits the size to the style.
    void SetBestFit(bool) { Pas(); }
    void PasKleurenEnLettertypeToe(int grootte, const QString& naam) override;

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    // Fits the size to the style and the head.
    void PasMaatAan();
    void Pas();

    TKleur m_lijnKleur = MaakKleur(0, 0, 0);
    int m_lijnDikte = 2;
    int m_kopMaat = 4;
    TArrowStyle m_stijl = arDownRight;
};

// The news list: a wheel step moves the selection by one entry; the list
// itself does not scroll on the wheel.
class TListView : public QListWidget {
    Q_OBJECT
public:
    using QListWidget::QListWidget;

protected:
    void wheelEvent(QWheelEvent* e) override;
};
