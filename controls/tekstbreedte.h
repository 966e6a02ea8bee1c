#pragma once

// The width of a text in a font, as QFontMetrics gives it. Grids, calc
// labels and radio groups measure the same few texts in the same few fonts
// thousands of times while the windows are built and restyled: each text is
// measured once per font.

#include <QFont>
#include <QString>

int TekstBreedte(const QFont& font, const QString& tekst);
