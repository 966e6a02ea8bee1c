#include "shell/waarschuwingenlijst.h"

#include "foundation/waarschuwingen.h"

QList<TWaarschuwingRegel> WaarschuwingRegels(const TWarningList& lijst, int huidigeToc)
{
    QList<TWaarschuwingRegel> regels;
    // The page on screen is open already: its warnings come first, and a
    // warning linked by index has no path text, so they are plain lines.
    for (int i = 0; i < lijst.Count(); ++i) {
        const TWaarschuwing& w = lijst.Waarschuwing(i);
        if (w.SchermIndex == huidigeToc) regels.append({i, -1, w.SchermNaam});
    }
    for (int i = 0; i < lijst.Count(); ++i) {
        const TWaarschuwing& w = lijst.Waarschuwing(i);
        if (w.SchermIndex == huidigeToc) continue;
        if (w.SchermIndex < 0) regels.append({i, -1, w.SchermNaam});
        else regels.append({i, w.SchermIndex, QString()});
    }
    return regels;
}
