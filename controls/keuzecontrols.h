#pragma once

// The logic of the choice controls of the return screens without their
// windows: the item letters and the button layout of the radio group, and
// the keyboard search of the combo box's pick list.

#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

// The letter of a radio item: the character after "&", or the first
// character when there is none; a letter A to Z is lower-cased.
QChar ItemLetter(const QString& caption);

enum TArrangement : int { baHorizontal, baVertical, baTwoCols, baThreeCols };

// What the layout of a radio group's buttons depends on.
struct TRadioLayoutInvoer {
    TArrangement Arrangement = baHorizontal;
    std::vector<int> CaptionBreedtes;  // one per button
    int GroepBreedte = 0;
    int GroepHoogte = 0;
    int TekstHoogte = 0;  // the font's text height (equal-width layout)
    int BreedteX = 0;     // width of "X"
    int HoogteMg = 0;     // height of "Mg"
    int GapHorz = 1;
    int GapVert = 1;
    bool OldHorzSizingMethod = true;
    int RondjeBreedte = 0;  // the room a button takes beside its caption (its circle)
    bool ItemTabbed = false;
    QStringList ItemTabs;
    bool RechtsNaarLinks = false;  // the group reads from right to left
};

struct TRadioLayout {
    TArrangement Gebruikt = baHorizontal;
    std::vector<QRect> Knoppen;
    bool Passen = false;  // the group takes Maat
    QSize Maat;
};

// The buttons' places; with `passen` also the size the group takes (in the
// equal-width row the group only widens, to the room its captions and
// circles need). Read
// from right to left, the places are mirrored within the group's width (the
// width it takes when refitted). An
// arrangement outside the four raises ETavFout "Foutieve TheArrangement in
// ArrangeButtons".
TRadioLayout BerekenRadioLayout(const TRadioLayoutInvoer& in, bool passen);

// The keyboard search of a pick list. The buffer is shared by all combo
// boxes: a character typed within 3 seconds of the previous one extends it
// (up to 10 characters), otherwise it starts anew.
class TComboZoekBuffer {
public:
    // Milliseconds of a monotonic clock; tests set their own.
    static std::int64_t (*Klok)();
    static TComboZoekBuffer& Gedeeld();
    void Leeg() { buffer_.clear(); }
    // Adds the character and gives the buffer to search with.
    QString Toets(QChar c);
    QString Buffer() const { return buffer_; }

private:
    QString buffer_;
    std::int64_t laatste_ = 0;
};

// The item to select for a search text: the first whose upper-cased text
// starts with it; otherwise the first that sorts at or after it, or the
// last item, with `piep` set. -1 for an empty text or list.
int ZoekComboItem(const QStringList& items, const QString& zoek, bool& piep);
