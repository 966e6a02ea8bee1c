/*
 * Lightens colours by way of an integer hue, lightness and saturation model, and fills the palette
 * of TTavColorMap for a dark or a light scheme. HighlightKleur converts with NaarHls, raises the
 * lightness and converts back with VanHls. The constructor and SetKleurschema both end in
 * UpdateColors, which uses HighlightKleur for two shades of the light scheme.
 */
#include "shell/kleurmap.h"

#include <algorithm>
#include <cmath>

namespace {

// All three HLS parts run to 240, which divides evenly by 6 and 3: a sixth of the hue circle is 40
// and a third 80.
constexpr int kHlsMax = 240;
constexpr int kRgbMax = 255;

struct THls {
    int h = 0, l = 0, s = 0;
};

THls NaarHls(TKleur k)
{
    const int r = Rood(k), g = Groen(k), b = Blauw(k);
    const int maxC = std::max({r, g, b});
    const int minC = std::min({r, g, b});
    THls hls;
    hls.l = ((maxC + minC) * kHlsMax + kRgbMax) / (2 * kRgbMax);
    // Greys must leave here, because the hue steps below divide by the difference between the
    // channels.
    if (maxC == minC) {
        hls.s = 0;
        hls.h = kHlsMax * 2 / 3;  // undefined hue
        return hls;
    }
    const int verschil = maxC - minC;
    if (hls.l <= kHlsMax / 2) hls.s = (verschil * kHlsMax + (maxC + minC) / 2) / (maxC + minC);
    else hls.s = (verschil * kHlsMax + (2 * kRgbMax - maxC - minC) / 2) / (2 * kRgbMax - maxC - minC);
    // Each distance from the largest channel is scaled to 0..40. For (255, 0, 128) dg is 40 and db
    // 20, so the hue is 20 - 40 = -20, which wraps to 220.
    const int dr = ((maxC - r) * (kHlsMax / 6) + verschil / 2) / verschil;
    const int dg = ((maxC - g) * (kHlsMax / 6) + verschil / 2) / verschil;
    const int db = ((maxC - b) * (kHlsMax / 6) + verschil / 2) / verschil;
    if (r == maxC) hls.h = db - dg;
    else if (g == maxC) hls.h = kHlsMax / 3 + dr - db;
    else hls.h = 2 * kHlsMax / 3 + dg - dr;
    if (hls.h < 0) hls.h += kHlsMax;
    if (hls.h > kHlsMax) hls.h -= kHlsMax;
    return hls;
}

// One channel along the hue circle: rising from n1 to n2 up to 40, level to 120, falling to 160,
// then n1. One wrap is enough, since callers shift the hue by at most 80.
int Tint(int n1, int n2, int hue)
{
    if (hue < 0) hue += kHlsMax;
    if (hue > kHlsMax) hue -= kHlsMax;
    if (hue < kHlsMax / 6) return n1 + ((n2 - n1) * hue + kHlsMax / 12) / (kHlsMax / 6);
    if (hue < kHlsMax / 2) return n2;
    if (hue < kHlsMax * 2 / 3) return n1 + ((n2 - n1) * (kHlsMax * 2 / 3 - hue) + kHlsMax / 12) / (kHlsMax / 6);
    return n1;
}

TKleur VanHls(const THls& hls)
{
    if (hls.s == 0) {
        const int grijs = hls.l * kRgbMax / kHlsMax;
        return MaakKleur(grijs, grijs, grijs);
    }
    // m2 is the highest channel level and m1 the lowest, mirrored around the lightness. Pure red
    // (l 120, s 240) gives 240 and 0, which scale back to 255 and 0.
    const int m2 = hls.l <= kHlsMax / 2 ? (hls.l * (kHlsMax + hls.s) + kHlsMax / 2) / kHlsMax
                                        : hls.l + hls.s - (hls.l * hls.s + kHlsMax / 2) / kHlsMax;
    const int m1 = 2 * hls.l - m2;
    auto kanaal = [&](int hue) {
        return std::clamp((Tint(m1, m2, hue) * kRgbMax + kHlsMax / 2) / kHlsMax, 0, kRgbMax);
    };
    return MaakKleur(kanaal(hls.h + kHlsMax / 3), kanaal(hls.h), kanaal(hls.h - kHlsMax / 3));
}

}  // namespace

// The step is in units of 1/240 and stops at white. Grey 192 has lightness 181; a step of 15 makes
// it 196, which returns as grey 208.
TKleur HighlightKleur(TKleur kleur, int luminantie)
{
    THls hls = NaarHls(kleur);
    hls.l = std::min(kHlsMax, hls.l + luminantie);
    return VanHls(hls);
}

TTavColorMap::TTavColorMap() { UpdateColors(); }

void TTavColorMap::SetKleurschema(QChar letter)
{
    m_kleurschema = letter;
    UpdateColors();
}

void TTavColorMap::UpdateColors()
{
    using namespace systeemkleur;
    const TKleur zwart = 0x000000;
    const TKleur wit = 0xFFFFFF;
    // Only 'Z' selects the dark scheme; any other letter gets the light one.
    if (m_kleurschema == QLatin1Char('Z')) {
        // The dark scheme leaves the button frame as it was.
        Color = zwart;
        MenuColor = zwart;
        BtnSelectedColor = DkShadow3D;
        BtnSelectedFont = zwart;
        DisabledFontColor = GrayText;
        DisabledFontShadow = zwart;
        DisabledColor = DkShadow3D;
        FontColor = wit;
        FrameTopLeftInner = zwart;
        FrameTopLeftOuter = DkShadow3D;
        FrameBottomRightInner = zwart;
        FrameBottomRightOuter = DkShadow3D;
        HighlightColor = zwart;
        HotColor = kKleurStandaard;
        HotFontColor = wit;
        SelectedColor = DkShadow3D;
        SelectedFontColor = zwart;
        ShadowColor = zwart;
        UnusedColor = zwart;
        return;
    }
    // This branch sets every colour the dark one sets, so switching back leaves no dark value
    // behind. A new colour needs a value in both.
    Color = BtnFace;
    MenuColor = Window;
    BtnFrameColor = 0xC66931;
    BtnSelectedColor = BtnFace;
    BtnSelectedFont = WindowText;
    DisabledFontColor = GrayText;
    DisabledFontShadow = BtnHighlight;
    DisabledColor = 0x808080;
    FontColor = WindowText;
    FrameTopLeftInner = 0xFFFFFF;
    FrameTopLeftOuter = 0x7A868A;
    FrameBottomRightInner = 0xFFFFFF;
    FrameBottomRightOuter = 0x7A868A;
    HighlightColor = HighlightKleur(BtnFace, 15);
    HotColor = kKleurStandaard;
    HotFontColor = kKleurStandaard;
    SelectedColor = 0xEFD3C6;
    SelectedFontColor = zwart;
    ShadowColor = DkShadow3D;
    UnusedColor = HighlightKleur(BtnFace, 15);
}
