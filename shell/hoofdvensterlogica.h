#pragma once

// Rules of the main window and its frame that need no window: the captions
// of the recently-opened menu, the communication module's version check, the
// ticks of the assessment-copy alert timer, the scale of a printed image,
// the update notice at start, the texts the main form shows and the tree's
// width in the maximised window.

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>

// ---- recently opened returns
// The caption of reopen item k (1..9) for an entry: "&" + k + ". " + the
// entry cut before its first "/d" (the document reference).
QString HeropenCaption(int k, const QString& entry);
// The captions of items 1..9 for the list; an empty text hides the item.
// Entry 0 (the open return) is never shown, so an item k shows only while
// the list has more than k entries.
QStringList HeropenCaptions(const QStringList& lijst);

// ---- the communication module
// The version as the warning shows it: two decimals with "." as the decimal
// sign; a last digit 0 is dropped, any other is set off by an extra ".":
// 12.80 gives "12.8", 12.85 gives "12.8.5".
QString RvxVersieTekst(long double versie);
// Below 12.7 (12.7 itself is current).
bool RvxVerouderd(long double versie);
QString RvxVerouderdMelding(long double versie);

// ---- the alert timer of electronic assessment copies
// What one tick of the timer asks of the alert check and the window.
struct TEkaAlertBron {
    std::function<bool()> nieuweEKAs;       // the setting to warn for new copies
    std::function<bool()> termijnbewaking;  // the setting to warn for terms running out
    std::function<bool()> toonBijStart;     // the setting to show the list at start
    std::function<bool()> bezig;            // a check is running
    std::function<bool()> gevonden;         // the last check found new copies or terms running out
    std::function<bool(QString&)> fout;     // the last check left an error (its text)
    std::function<void()> start;            // starts a check (nothing while one runs)
    std::function<bool()> modaalOpen;       // a modal window is open
    std::function<void(const QString&)> meldFout;
    std::function<void()> toonLijst;        // the alert action: the list of copies
};

// The timer's count. The first check starts on the second tick after the
// timer is enabled, then one every 600 ticks; the list opens by itself at
// most once per run.
class TEkaTeller {
public:
    // Ticks until the next check.
    int Teller = 1;
    // The list is still to be shown once at start.
    bool LijstBijStartTonen = true;
    // One tick; `actief`: the window has finished its start-up and is not
    // being destroyed.
    void Tik(const TEkaAlertBron& bron, bool actief);
};

// ---- printing images
// The factor that fits an image of breedte x hoogte into 80 per cent of the
// page, made smaller by the percentage: sqrt(percentage / 100) times the
// smaller of both ratios.
long double AfdrukSchaal(long double paginaBreedte, long double paginaHoogte, long double breedte,
                         long double percentage, long double hoogte);
// The left (or top) of an image of `maat` on a page side of `pagina`: the
// position given, or centred for -1 (negative room gives 0 plus the
// negative half).
int AfdrukPositie(int positie, int pagina, int maat);

// True when a character with code 33 or higher occurs.
bool BevatTekst(const QString& tekst);

// ---- the main form
// The update notice at start: only in release "1.0", only more than 30 days
// after 20-01-2022, and never once "UpdateMelding" is 0.
bool UpdateMeldingTonen(const QString& versie, const QDate& vandaag, int updateMelding);
// The name line of a person for the header: the client number trimmed, then
// " - " and the name without trailing blanks; the name alone (trimmed)
// without a number.
QString NaamRegel(const QString& klantnummer, const QString& naam);
// The news-feed keywords of this program after the base text.
QString OrvProductNamen(const QString& basis, const QDate& vandaag);
// The addition to the caption of a read-only return.
QString AlleenLezenToevoeging(bool uitgenomen);
// The addition to the caption of an enterprise's annual accounts by their
// document state: 2 in use by `houder`, 3 read-only, 4 taken out by
// `houder`, 5 not opened; nothing for the others.
QString OndernemingToevoeging(int staat, const QString& houder);

// ---- the tree beside the pages in a maximised window
// The width of the tree panel in a maximised window whose tree and page
// share `ruimte` (the divider cannot be moved there). The page of width
// `pagina` takes the room while its widest rows (five thirds of its width)
// do not fit, beside a tree of its own share (136 beside a page of 592);
// the tree then widens to `nodig`, the width its entries need uncut, up to
// a third of the room, never below what the page leaves it, and at least
// `minimum`. The tree keeps that width whatever page is on show: a page
// fits itself into the room beside it.
int BoomBreedteMaximaal(int ruimte, int pagina, int nodig, int minimum);
