#pragma once

// Printing a database list through the print engine: the print width of
// each column from its pixel width, the page header (caption, office,
// date and page number, rule), the two title lines and one line per row,
// a page of column titles after every page break, the extra header lines
// printed once, and the stop between two rows. The list window supplies
// its columns and values through TDbLijstAfdrukBron.

#include "foundation/tavfout.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

class TDbLijstAfdrukBron {
public:
    virtual ~TDbLijstAfdrukBron() = default;
    virtual QString Caption() const = 0;
    virtual int KolomAantal() const = 0;
    virtual int KolomPixelBreedte(int kolom) const = 0;  // 0: hidden
    virtual char KolomUitlijning(int kolom) const = 0;   // 'L', 'R' or 'M'
    virtual QString KolomTitel(int kolom) const = 0;
    virtual QString Waarde(int rij, int kolom) const = 0;
    virtual int RijAantal() const = 0;
    virtual QList<int> GeselecteerdeRijen() const = 0;
    virtual bool MeervoudigeSelectie() const = 0;
    virtual QStringList& ExtraPrintKop() = 0;
    // Lets pending window events run; true when the user asked to stop.
    virtual bool MoetStoppen() = 0;
};

// The stop of a running list print by the user.
class EAfdrukGestopt : public ETavFout {
public:
    EAfdrukGestopt() : ETavFout(QStringLiteral("Afdrukken gestopt door gebruiker")) {}
};

// Print widths in characters: 0 for a hidden column, otherwise the pixel
// width divided by the pixels per character, rounded, plus 2 when the column
// is right-aligned and the next one left-aligned.
std::vector<int> BerekenAfdrukBreedten(const TDbLijstAfdrukBron& bron, double pixelsPerTeken);

// One column's text cut to its print width and aligned in it; a
// right-aligned text before a left-aligned column gets two blanks.
QByteArray KolomAfdrukTekst(const QString& tekst, int breedte, char uitlijning, char volgendeUitlijning);

// The text of print line 1 or 2 (the title lines) or 3 (the row's values);
// empty when every column text is empty. Another value raises.
QByteArray AfdrukRegelTekst(const TDbLijstAfdrukBron& bron, const std::vector<int>& breedten, int kopjeOfRegel,
                            int rij = -1);

// The page header lines for the engine's current line width.
QList<QByteArray> LijstPaginaKop(const QString& caption, bool kantNaamErboven, const QString& kantoornaam,
                                 const QString& becon, const QString& datumVoluit);

// Prints the whole list or the selected rows on the output chosen in the
// engine and gives the preview options (small font, landscape when the line
// does not fit a portrait page). A stop and any error are reported here.
int DrukLijst(TDbLijstAfdrukBron& bron, bool alleenSelectie);

struct TAangebodenGroepen;
// The groups of print settings a list print offers: font, left margin,
// office name above, line kind, standard size and page header.
TAangebodenGroepen LijstAfdrukGroepen();
