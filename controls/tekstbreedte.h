#pragma once

// The width of a text in a font, as QFontMetrics gives it. Grids, calc
// labels and radio groups measure the same few texts in the same few fonts
// thousands of times while the windows are built and restyled: each text is
// measured once per font.

#include <QFont>
#include <QRect>
#include <QString>

int TekstBreedte(const QFont& font, const QString& tekst);

// QFontMetrics(font).boundingRect(0, 0, breedte, 2000, vlaggen, tekst), the
// box a label lays its text out in; each text is laid out once per font,
// width and flags (labels are fitted to their text once when built and again
// by every pass over the window's font and colours).
QRect TekstVak(const QFont& font, int breedte, int vlaggen, const QString& tekst);
