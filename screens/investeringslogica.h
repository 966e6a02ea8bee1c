#pragma once

// The rules behind the investments screen and its entry dialog, without a
// window: the row kinds and their ranges, whose rows a page or the dialog
// shows, the list entries of a page, the row a list entry opens, the
// stepping between rows, the row previews, the captions and warnings of
// the dialog, the year check of a disinvestment and the calculation run
// when the screen refreshes.

#include "foundation/recordbytes.h"

#include <QString>
#include <QStringList>

#include <vector>

// The list kinds: the screen's pages 1..5 and the dialog's row kinds.
namespace invsoort {
constexpr int Overzicht = 0;
constexpr int Investeringen = 1;       // rows 1..100, the enterprise's records
constexpr int BVO = 2;                 // rows 101..200, the person's BVO rows of the enterprise
constexpr int VoorgaandOnderneming = 3;  // rows 301..350, the enterprise's records
constexpr int VoorgaandPersoon = 4;    // rows 251..300, the person's register rows
constexpr int Desinvesteringen = 5;    // rows 201..250, the person's register rows
}  // namespace invsoort

struct TRegelBereik {
    int eerste = 0;
    int laatste = 0;
};
TRegelBereik RegelBereik(int soort);
// The kind of row 1..350; 0 for another number.
int SoortVanRegel(int regel);
// The number a page shows for a row: 1 for the first row of its range.
int PaginaNummer(int regel);

// The row itself: an investment record of the current enterprise (rows
// 1..100 and 301..350), a BVO row of the current enterprise or a register
// row of the person.
ib::TRecordBytes& InvesteringsRij(int persoon, int regel);
bool HeeftInvoer(int persoon, int regel);

// An enterprise with annual accounts is current (its state neither 0 nor 5).
bool HeeftJaarstukOnderneming();

// The person whose rows are shown: the given (main window's) person, but on
// the enterprise kinds (and, on the screen, every page) the owner of an
// enterprise with a single owner.
int InvesteringsPersoon(int soort, int hoofdPersoon, bool scherm);

// One list of the screen: the entries and the row each opens; the last
// entry stands for a new row and opens the first row without input.
struct TInvesteringsLijst {
    QStringList teksten;
    std::vector<int> regels;
};
TInvesteringsLijst MaakInvesteringsLijst(int soort, int persoon);
// "  1. " ... with "<?> " for a row whose notification number is wrong,
// the description fixed at 18 characters ("..." when empty on the person
// pages).
QString LijstTekst(int nummer, bool waarschuwing, const QString& omschrijving);

// Next and previous row of the dialog: the row stays when the step is not
// allowed (the end of the range, or a next step from a row without input).
int VolgendeInvesteringsRegel(int persoon, int regel);
int VorigeInvesteringsRegel(int regel);

// The preview of the row's own results the dialog shows before a refresh.
void BerekenRegelVoorbeeld(int persoon, int regel);

// The dialog's texts.
QString InvesteringsDialoogTitel(int persoon);
QString OnderKIATekst();
QString OnderMEATekst(bool bvo);
// "Investeringen <name> in dd-mm-yyyy t/m dd-mm-yyyy" (without the first
// word on the BVO page).
QString BoekjaarTekst(bool bvo);
bool OnderMinimum(int32_t bedrag, int32_t minimum);
bool IsMEACategorie(const QString& categorie);
// The notification number does not fit the category: "E" and nine digits
// for energy ("4"), "M" and nine digits for the environment ("1".."3").
bool MeldingsnummerFout(const QString& categorie, const QString& nummer);
// The year of a disinvestment as typed: an empty text or a whole number
// from 1900 to 2100 is accepted; otherwise the refusal.
QString DesinvesteringsJaarFout(const QString& tekst);

// The screen's refresh calculation for a page (0 the overview) and person.
void BerekenInvesteringsPagina(int pagina, int persoon);
// Item 6210: the deduction of other enterprises.
void BepaalAftrekAndereOndernemingen(int persoon);
