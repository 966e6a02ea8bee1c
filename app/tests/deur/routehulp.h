#pragma once

// What the road tests share to work the program's windows as a user does:
// keys to the window with the focus, typing, clicks, the new-return wizard
// with the name-and-address window, paging through a screen and typing the
// rows of a box.

#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QTextStream>

class QComboBox;
class QPushButton;
class QWidget;
class TOrvHoofdForm;
class TDoos;
class TSubFrmDoos;

namespace deur {

// The main window, where a key goes when no control has the focus.
void ZetHoofdvenster(QWidget* hoofd);
// A road's start: the main window active and the keys' target, and the
// program's messages shown as dialogs, for the answerer to read.
void BeginRoute(TOrvHoofdForm& hoofd);

// A key to the control with the focus (the main window when none has it).
void Druk(int toets, Qt::KeyboardModifiers mod = Qt::NoModifier);
void Typ(QWidget* veld, const QString& tekst);
void Klik(QWidget* w, QPoint plek = QPoint());
// Picks the row `tekst` of a drop-down list as the user does; false when it has none.
bool KiesInLijst(QComboBox* lijst, const QString& tekst);
// The visible button of `ouder` with the caption (without its "&").
QPushButton* Knop(QWidget* ouder, const QString& tekst);

// True the first time a dialog reaches `stap`, so that a dialog that stays
// open for a few rounds of the answerer is worked once.
bool Eenmaal(QWidget* w, int stap = 0);

// Clicks `knop` once the answerer's round is over, so that the dialog it
// closes has finished what it was doing.
void KlikStraks(QWidget* knop);

// When `w` is a dialog of kind T: the first time, `werk` reports and fills
// it in as the user does and gives the button that goes on (nullptr: none),
// clicked once the round is over. True when `w` is a T.
template <class T, class Werk>
bool WerkEenmaal(QWidget* w, Werk werk)
{
    auto* dialoog = qobject_cast<T*>(w);
    if (!dialoog) return false;
    if (Eenmaal(w))
        if (QWidget* knop = werk(*dialoog)) KlikStraks(knop);
    return true;
}

// The new annual accounts' dialog: the enterprise's name (and the
// document's when given), then Ok. False when `w` is not that dialog.
bool WerkNieuweJaarstukken(QWidget* w, QTextStream& uit, const QString& onderneming, const QString& document = {});

// Person data as the user types them in the name-and-address window.
struct TPersoonInvoer {
    QString voorletters, achternaam, bsn, geboortedatum, straat, huisnummer, postcode, plaats;
};
extern const TPersoonInvoer kAangever;
extern const TPersoonInvoer kPartner;

// The new-return wizard and the name-and-address window, worked as a user
// does: a new person with the data of `*persoon`, the return named
// `aangifteNaam`. False when `w` is neither.
bool WerkNieuweKlant(QWidget* w, QTextStream& uit, const TPersoonInvoer* persoon, const QString& aangifteNaam);

// The quick search of the open dialog: `tekst` typed and OK. False when `w`
// is not that dialog.
bool WerkSnelZoeken(QWidget* w, QTextStream& uit, const QString& tekst);

// The results window: what it shows, on one line ("RESULTATEN ..."), then
// closed. False when `w` is not that window.
bool WerkResultaten(QWidget* w, QTextStream& uit);
// File management's choice ("Bestandsbeheer..."): the button of `keuze`.
// False when `w` is not that dialog.
bool WerkKeuze(QWidget* w, int keuze);

// The print dialog: the parts `onderdelen` (their captions) ticked for
// both persons, printed to PDF files, the dialog closed. False when `w` is
// not the print dialog.
bool WerkAfdrukDialoog(QWidget* w, QTextStream& uit, const QStringList& onderdelen);

// Ctrl+N, then waits for the new return to be stored; its document id. The
// return's situation is then answered as a declarant without a partner.
int NieuweAangifte(TOrvHoofdForm& hoofd);

TSubFrmDoos* DoosScherm(TOrvHoofdForm& hoofd);
// Page down through the screen on display until the page `naam` (or, on the
// return's screen, the box `code`) shows; false when it never does.
bool BladerNaar(TOrvHoofdForm& hoofd, const QString& naam, bool doos = false);
// Switches the screen on display to the person (0 declarant, 1 partner) with F4.
void KiesPersoon(TOrvHoofdForm& hoofd, int persoon);
// The box the screen on display shows (the return's boxes, the annual accounts' boxes).
TDoos* ZichtbareDoos(TOrvHoofdForm& hoofd);
// Types the rows of a box's grid: each row its texts and amounts, cell by
// cell with Tab, the row closed with Return.
bool TypRijen(TOrvHoofdForm& hoofd, const QList<QStringList>& rijen, QTextStream& uit);
// What the grid of the box on screen shows in its last row of totals, per
// column, joined by "|".
QString GridTotalen(TOrvHoofdForm& hoofd);
// The figures in the row of the visible caption `caption` of the screen on display.
QStringList RijOpScherm(TOrvHoofdForm& hoofd, const QString& caption);
// The same in any window.
QStringList RijOpScherm(QWidget& scherm, const QString& caption);

}  // namespace deur
