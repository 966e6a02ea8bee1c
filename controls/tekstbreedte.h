#pragma once

// Texts in a font: their width as QFontMetrics gives it, and a paragraph
// wrapped to a width. Grids, calc labels and radio groups measure the same
// few texts in the same few fonts thousands of times while the windows are
// built and restyled: each text is measured once per font.

#include <QFont>
#include <QRect>
#include <QString>
#include <QStringList>

class QPaintDevice;

int TekstBreedte(const QFont& font, const QString& tekst);

// QFontMetrics(font).boundingRect(0, 0, breedte, 2000, vlaggen, tekst), the
// box a label lays its text out in; each text is laid out once per font,
// width and flags (labels are fitted to their text once when built and again
// by every pass over the window's font and colours).
QRect TekstVak(const QFont& font, int breedte, int vlaggen, const QString& tekst);

// One paragraph wrapped to the width: between words, and a word wider than
// the width on its own between characters; trailing blanks of a line dropped.
// Measured for the device (the screen's resolution without one).
QStringList Ombreek(const QString& alinea, const QFont& font, int breedte, const QPaintDevice* apparaat = nullptr);
