#pragma once

// The action toolbar of the main window, with a vertical colour gradient
// behind its buttons. Its buttons are transparent, so that the gradient
// shows through them.

#include "controls/kleurenfontform.h"
#include "foundation/kleuren.h"

#include <QToolBar>

class TTavActionToolBar : public QToolBar, public TKleurOntvanger {
    Q_OBJECT
public:
    explicit TTavActionToolBar(QWidget* ouder = nullptr);

    bool Gradient() const { return m_gradient; }
    void SetGradient(bool aan);
    TKleur ColorHigh() const { return m_colorHigh; }
    TKleur ColorLow() const { return m_colorLow; }
    // Each changes the toolbar's own colour to the average of both.
    void SetColorHigh(TKleur k);
    void SetColorLow(TKleur k);
    // The toolbar's own colour.
    TKleur Kleur() const { return m_kleur; }
    // The colour pass: the scheme's font and text colour and the gradient
    // between the two tab colours.
    void PasKleurenEnLettertypeToe(int grootte, const QString& naam) override;

protected:
    void paintEvent(QPaintEvent* e) override;
    void actionEvent(QActionEvent* e) override;

private:
    void ZetEigenKleur();

    bool m_gradient = false;
    TKleur m_colorHigh = MaakKleur(192, 192, 192);
    TKleur m_colorLow = MaakKleur(128, 128, 128);
    TKleur m_kleur;
};
