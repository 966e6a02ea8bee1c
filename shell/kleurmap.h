#pragma once

// The colour map of the main window's menu bar and toolbar. Two schemes: the
// dark one for scheme letter 'Z', the standard one for every other letter
// (the read-only letter 'R' included). The frame copies Color and FontColor
// to its top strip and its info bar after every scheme change.

#include "foundation/kleuren.h"

#include <QChar>

// The platform's default colour of an element: the bar keeps its own.
constexpr TKleur kKleurStandaard = 0x20000000;

// The platform colours the map uses, as this program shows them.
namespace systeemkleur {
constexpr TKleur BtnFace = 0xF0F0F0;
constexpr TKleur Window = 0xFFFFFF;
constexpr TKleur WindowText = 0x000000;
constexpr TKleur GrayText = 0x6D6D6D;
constexpr TKleur BtnHighlight = 0xFFFFFF;
constexpr TKleur DkShadow3D = 0x696969;
}  // namespace systeemkleur

// A colour made lighter: its luminance (on the 0..240 scale of hue,
// luminance and saturation) raised by the amount, at most to 240.
TKleur HighlightKleur(TKleur kleur, int luminantie);

class TTavColorMap {
public:
    TTavColorMap();

    QChar Kleurschema() const { return m_kleurschema; }
    // Stores the letter and brings the colours up to date.
    void SetKleurschema(QChar letter);
    void UpdateColors();

    TKleur ShadowColor = 0, Color = 0, DisabledColor = 0, DisabledFontColor = 0, DisabledFontShadow = 0,
           FontColor = 0, HighlightColor = 0, HotColor = 0, HotFontColor = 0, MenuColor = 0, FrameTopLeftInner = 0,
           FrameTopLeftOuter = 0, FrameBottomRightInner = 0, FrameBottomRightOuter = 0, BtnFrameColor = 0,
           BtnSelectedColor = 0, BtnSelectedFont = 0, SelectedColor = 0, SelectedFontColor = 0, UnusedColor = 0;

private:
    QChar m_kleurschema = QLatin1Char('W');
};
