#pragma once

// Helpers over the controls of screens and dialogs: year codes in their
// texts, switching groups of controls on and off, visibility and activity by
// tag, read-only state and grid setting over a whole control tree, finding
// controls, nested suppression of repaints, screen measures, drawing a cell
// text, and the screen print of a form.
//
// A control's tag is the widget property "tag" (an integer, 0 when unset).

#include "foundation/waardetypen.h"

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <bitset>
#include <initializer_list>

class QDialog;
class QFont;
class QLabel;
class QMetaObject;
class QObject;
class QPainter;
class QPrinter;
class QPushButton;
class QRect;
class QWidget;

// Year codes: the form's own codes are used when the form is a return
// screen (TTavBasisForm).
QString VervangJaarCodes(const QString& tekst, QWidget* form);
// Rewrites the year codes of the labels, column headings and radio group
// items in the container's tree.
void VervangJaarCodesInControls(QWidget* container);

// A set of tags 0..255.
using TTagSet = std::bitset<256>;
TTagSet MaakTagSet(std::initializer_list<int> tags);
int Tag(const QObject* o);
void ZetTag(QObject* o, int tag);

// A column grid is made active or inactive, a widget or an action enabled or
// disabled; any other element raises "<class> is niet gedefinieerd in
// ZetControlsEnabled".
void ZetControlsEnabled(bool aan, const QList<QObject*>& elementen);
// Mode 0 makes grids inactive and disables the other edits; mode 1 makes
// grids active (default cursor) and enables the others; other modes do nothing.
void ZetEditsAan(int modus, const QList<QWidget*>& edits);
void ZetZichtbaar(bool zichtbaar, const QList<QWidget*>& controls);
void ZetLabelTeksten(const QString& tekst, const QList<QLabel*>& labels);
// Depth first over everything the owner holds: a widget whose tag is in the set
// gets the visibility.
void ZetZichtbaarOpTag(bool zichtbaar, const TTagSet& tags, QObject* eigenaar);
// For every control of the form: the visibility by tag of what it holds,
// then, when its own tag is in the set, active (grid) or enabled.
void ZetActiefOpTag(bool actief, const TTagSet& tags, QWidget* form);
void ZetAlleenLezenRecursief(QWidget* container, bool alleenLezen);
void ZetGridInstellingRecursief(QWidget* container, uint8_t instelling);
// The first control of the class in the tree, depth first in child order.
QWidget* ZoekControlVanKlasse(QWidget* container, const QMetaObject& klasse);
// The prefix and the first number from 1 that no child of the owner has as name.
QString UniekeComponentNaam(const QString& prefix, QObject* eigenaar);
// Position of the control within its form.
QPoint PositieOpForm(const QWidget* control);

// Repaint suppression, one form at a time, nested for that form.
void BeginVensterUpdate(QWidget* form);
void EindVensterUpdate(QWidget* form);
QWidget* OnderdrukteVenster();  // tests

// Screen measures.
int SchermKlasseVoor(int breedte, int hoogte);
void BepaalSchermKlasse();  // once at start
int SchermKlasse();
QString SchermResolutieTekst();
bool IsKleurenScherm();
int SchermEenheid();
int StandaardLettergrootte();
int SchaalNaarScherm(int waarde);
// Where a top-level window's own area may lie on its screen: the screen's
// free area less the window's title bar (also before the window manager has
// drawn it) and less a taskbar that the platform does not report.
QRect VensterRuimte(const QWidget* venster);
// a * b / c rounded half away from zero; -1 when c is 0.
int MulDiv(int a, int b, int c);
int MaxTekstBreedte(const QStringList& regels, const QFont& font);
// Height difference (line height times the line counts of B minus A) and
// width difference (widest line of B minus that of A).
QSize VerschilInAfmeting(const QStringList& regelsA, int regelHoogte, const QFont& font, const QStringList& regelsB);

void TekenLijn(QPainter& p, QPoint van, QPoint naar);
// Draws a cell text: texts from the left edge plus the margin, numbers
// right-aligned with a leading unit drawn apart at the left.
void TekenBedragInCel(const QString& tekst, const QRect& cel, QPainter& p, const QString& eenheid, TValutaDisp valuta,
                      TvalType soort, int verticaal, int marge);

// Asks "Afdruk scherm naar <printer>?" and prints an image of the form on
// one page; `printer` null: the default printer.
void DrukSchermAf(QWidget* form, QPrinter* printer = nullptr);

// A dialog's help: the button "&Help" (object name "bbHelp", not a default
// button) and F1 open the topic, which the dialog also carries as its
// property "helpOnderwerp". The button is made, not placed.
QPushButton* HelpKnop(QDialog* venster, const QString& onderwerp);
