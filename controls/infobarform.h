#pragma once

// The message bar along the bottom of the main frame: a fixed number of
// evenly spaced labels (key hints such as the function-key help) and two
// panels that cover the whole bar while they hold a text: a message
// (Melding) and a special notice (Speciaal, for instance "Esc - sluit
// venster").

#include "controls/labelsform.h"
#include "foundation/kleuren.h"

#include <QFrame>
#include <QLabel>

// The plain panel under the bar: named "InfoPanel", no bevels, no caption, white.
class TInfoPanel : public QFrame {
    Q_OBJECT
public:
    explicit TInfoPanel(QWidget* ouder = nullptr);
    // The panel's colour and its font colour (which its labels take over).
    TKleur Color() const;
    void SetColor(TKleur k);
    void SetFontColor(TKleur k);
};

class TInfoBar;

// A label of the bar; the bar is its parent.
class TInfoLabel : public TNewLabel {
    Q_OBJECT
public:
    explicit TInfoLabel(TInfoBar* eigenaar);

protected:
    // Keeps the width the bar gives it; the height follows the font.
    void PasGrootteAan() override;
};

// The bar's labels, by index.
class TLblList {
public:
    TInfoLabel* GetLabel(int index) const;
    int Count() const { return static_cast<int>(m_labels.size()); }
    void Voeg(TInfoLabel* label) { m_labels << label; }
    // Removes and destroys every label.
    void Clear();

private:
    QList<TInfoLabel*> m_labels;
};

class TInfoBar : public TInfoPanel {
    Q_OBJECT
public:
    explicit TInfoBar(QWidget* ouder = nullptr);
    ~TInfoBar() override;

    int Aantal() const { return m_aantal; }
    // A new number of labels replaces them all by empty labels "List0", "List1", ...
    void SetAantal(int n);
    int LabelLeft() const { return m_labelLeft; }
    void SetLabelLeft(int n);
    int LabelTop() const { return m_labelTop; }
    void SetLabelTop(int n);
    const QString& Melding() const { return m_melding; }
    // A text covers the bar with the message panel; an empty text removes it.
    void SetMelding(const QString& tekst);
    TKleur MeldingKleur() const { return m_meldingKleur; }
    void SetMeldingKleur(TKleur k);
    const QString& Speciaal() const { return m_speciaal; }
    void SetSpeciaal(const QString& tekst);
    TKleur SpeciaalKleur() const { return m_speciaalKleur; }
    void SetSpeciaalKleur(TKleur k);

    TLblList& Labels() { return m_labels; }
    TInfoLabel* GetLabel(int index) const { return m_labels.GetLabel(index); }
    QLabel* MeldingPaneel() const { return m_meldingPaneel; }
    QLabel* SpeciaalPaneel() const { return m_speciaalPaneel; }

    QSize sizeHint() const override;

signals:
    void DubbelKlik();

protected:
    void resizeEvent(QResizeEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    void Herschik();
    void ZetPaneel(QLabel* paneel, const QString& tekst);

    int m_aantal = 0;
    int m_labelLeft = 5;
    int m_labelTop = -2;
    QString m_melding, m_speciaal;
    TKleur m_meldingKleur = MaakKleur(255, 255, 255);
    TKleur m_speciaalKleur = MaakKleur(255, 255, 255);
    TLblList m_labels;
    QLabel* m_speciaalPaneel;
    QLabel* m_meldingPaneel;
};
