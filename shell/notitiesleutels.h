#pragma once

// Notes are stored under the name of a section screen and a page. Pages that
// were renamed or merged since earlier years, and last year's next-year
// screen, are mapped to their names of this year when stored notes are read;
// comparisons ignore case and every other key stays as it is.

#include <QString>

void ConverteerNotitieSleutel(QString& subForm, QString& pagina);
