#pragma once

// The combo and dialog forms of the code tables, the choice dialog they use,
// and the one-file open dialog.

#include <QString>
#include <QStringList>

class QComboBox;
class QWidget;

// Shows the message above a list of choices, with the given position
// preselected. True with the chosen text when the user chose one; false when
// cancelled (or when nothing was chosen while a choice is forced).
bool MaakKeuze(const QString& melding, const QStringList& lijst, bool verplicht, int positie, QString& gekozen,
               QWidget* ouder = nullptr);

// The combo holds the 12 send-media names (the first empty) with the entry of
// the letter selected; its index is given (-1 when none).
void VulAangifteMediumCombo(QComboBox* combo, const QString& letter, int& index);
// Lets the user choose a send medium other than the excluded ones; a
// cancelled dialog leaves the chosen letter at the current one.
void KiesVerzendwijze(const QString& huidig, const QString& uitgesloten, QString& gekozen, QWidget* ouder = nullptr);

void VulTakenCombo(QComboBox* combo, int taakCode, int& index, bool totVerzenden);
int TaakCodeUitCombo(const QComboBox* combo);

// The file-open dialog with one filter; with a fixed name only that file
// may be chosen. Gives the chosen path or an empty text.
QString KiesBestand(const QString& vasteNaam, const QString& omschrijving, const QString& extensie,
                    const QString& startMap, int helpContext = 0, QWidget* ouder = nullptr);
// The filter text of that dialog.
QString KiesBestandFilter(const QString& vasteNaam, const QString& omschrijving, const QString& extensie);
// Whether the chosen path is acceptable for the fixed name (shows the message
// when it is not).
bool IsToegestaneKeuze(const QString& pad, const QString& vasteNaam);
