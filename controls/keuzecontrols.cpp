/*
 * Computes where the buttons of a radio group go and which pick list item a typed text selects,
 * without touching a window. BerekenRadioLayout turns columns with too few buttons into one row,
 * then either divides the group's width equally or measures each button and places the row itself
 * or through Kolommen; in that second case mirroring comes last. For the pick list, Toets builds
 * up the search text and ZoekComboItem looks it up. The buffer from Gedeeld and its clock are
 * shared state.
 */
#include "controls/keuzecontrols.h"

#include "foundation/tavfout.h"

#include <QDeadlineTimer>

#include <algorithm>

QChar ItemLetter(const QString& caption)
{
    QChar c;
    const qsizetype amp = caption.indexOf(u'&');
    // An & at the very end marks nothing, so "Ja&" gives j by its first character; an empty
    // caption leaves c the null character.
    if (amp >= 0 && amp + 1 < caption.size())
        c = caption.at(amp + 1);
    else if (!caption.isEmpty())
        c = caption.at(0);
    if (c >= u'A' && c <= u'Z') c = QChar(c.unicode() + 32);
    return c;
}

namespace {
// starts holds the index of each column's first button. A start equal to the number of buttons
// gives an empty column of width 0, as with four buttons in three columns (0, 2, 4).
void Kolommen(const TRadioLayoutInvoer& in, const std::vector<int>& breedtes, const std::vector<int>& starts,
              TRadioLayout& uit)
{
    // Columns side by side; each starts after the widest button of the
    // columns before it.
    const int n = static_cast<int>(breedtes.size());
    const int gapY = in.GapVert > 0 ? in.GapVert / 2 : 0;
    int x = in.GapHorz;
    int somBreed = 0;
    int eersteKolomY = 1;
    for (size_t k = 0; k < starts.size(); ++k) {
        const int van = starts[k];
        const int tot = k + 1 < starts.size() ? starts[k + 1] : n;
        int y = 1, breedst = 0;
        for (int i = van; i < tot; ++i) {
            uit.Knoppen[static_cast<size_t>(i)] = QRect(x, y + gapY, breedtes[static_cast<size_t>(i)], in.HoogteMg);
            y += in.HoogteMg + in.GapVert;
            breedst = std::max(breedst, breedtes[static_cast<size_t>(i)]);
        }
        if (k == 0) eersteKolomY = y;
        // The second column starts at the first column's widest button.
        x = (k == 0 ? 0 : x) + breedst;
        somBreed += breedst;
    }
    // The callers split the buttons so that no column is longer than the first, so its end sets
    // the height.
    uit.Maat = QSize(in.GapHorz + somBreed + 1, eersteKolomY + in.GapVert + 1);
}
}  // namespace

TRadioLayout BerekenRadioLayout(const TRadioLayoutInvoer& in, bool passen)
{
    TRadioLayout uit;
    const int n = static_cast<int>(in.CaptionBreedtes.size());
    if (in.Arrangement < baHorizontal || in.Arrangement > baThreeCols)
        throw ETavFout(QStringLiteral("Foutieve TheArrangement in ArrangeButtons"));
    uit.Knoppen.resize(static_cast<size_t>(n));
    if (n == 0) return uit;
    TArrangement a = in.Arrangement;
    // Done before the sizing test below, so two buttons in two columns also get the equal-width
    // row when OldHorzSizingMethod is on.
    if (n <= 1 || (n == 2 && (a == baTwoCols || a == baThreeCols)) || (n == 3 && a == baThreeCols)) a = baHorizontal;
    uit.Gebruikt = a;
    if (in.OldHorzSizingMethod && a == baHorizontal) {
        // Equal widths from x 8. Refitted, the group widens until its
        // captions stand side by side, each with its circle and a gap
        // (8 + the sum of caption + 34), and each equal part holds the
        // widest caption with its circle.
        int breedte = in.GroepBreedte;
        if (passen) {
            int naastElkaar = 8, breedsteTekst = 0;
            for (const int cap : in.CaptionBreedtes) {
                naastElkaar += cap + 34;
                breedsteTekst = std::max(breedsteTekst, cap);
            }
            // Captions of 40 and 60 with a circle of 20 in a group of 100: side by side they need
            // 8 + 74 + 94 = 176, as equal parts 10 + 2 * 80 = 170, so the group becomes 176 and
            // each part 83.
            breedte = std::max({breedte, naastElkaar, 10 + n * (breedsteTekst + in.RondjeBreedte)});
            uit.Maat = QSize(breedte, in.GroepHoogte);
            uit.Passen = true;
        }
        const int w = (breedte - 10) / n;
        const int y = (in.GroepHoogte - in.TekstHoogte + 1) / 2;
        for (int i = 0; i < n; ++i) uit.Knoppen[static_cast<size_t>(i)] = QRect(8 + i * w, y, w, in.TekstHoogte);
        return uit;
    }
    std::vector<int> w(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const int cap = in.CaptionBreedtes[static_cast<size_t>(i)];
        // The last button of a row keeps no room for a neighbour: with a caption of 40, an X of 7
        // and a gap of 1 it gets 59, the others 67.
        w[static_cast<size_t>(i)] =
            a == baHorizontal && i == n - 1 ? cap + in.BreedteX + 12 : cap + 2 * in.BreedteX + 12 + in.GapHorz;
    }
    switch (a) {
        case baHorizontal: {
            int x = in.GapHorz;
            const int verschil = in.GroepHoogte - in.HoogteMg;
            const int y = verschil > 1 ? verschil / 2 : 1;
            for (int i = 0; i < n; ++i) {
                if (in.ItemTabbed && i < in.ItemTabs.size()) {
                    bool ok = false;
                    const int tab = in.ItemTabs.at(i).trimmed().toInt(&ok);
                    // A tab that is not a number leaves x where the previous button ended.
                    if (ok) x = tab;
                }
                uit.Knoppen[static_cast<size_t>(i)] = QRect(x, y, w[static_cast<size_t>(i)], in.HoogteMg);
                x += w[static_cast<size_t>(i)];
            }
            uit.Maat = QSize(x + 1, in.HoogteMg + 1 + in.GapVert + 1);
            break;
        }
        case baVertical:
            Kolommen(in, w, {0}, uit);
            break;
        case baTwoCols:
            Kolommen(in, w, {0, (n - 1) / 2 + 1}, uit);
            break;
        case baThreeCols: {
            const int t = (n - 1) / 3;
            Kolommen(in, w, {0, t + 1, 2 * t + 2}, uit);
            break;
        }
    }
    if (in.RechtsNaarLinks) {
        const int breedte = passen ? uit.Maat.width() : in.GroepBreedte;
        // In a width of 200, a button at 10 that is 40 wide moves to 150.
        for (QRect& k : uit.Knoppen) k.moveLeft(breedte - k.x() - k.width());
    }
    uit.Passen = passen;
    return uit;
}

namespace {
std::int64_t MonotoneKlok()
{
    static const QDeadlineTimer start = QDeadlineTimer::current();
    return QDeadlineTimer::current().deadline() - start.deadline();
}
}  // namespace

std::int64_t (*TComboZoekBuffer::Klok)() = &MonotoneKlok;

TComboZoekBuffer& TComboZoekBuffer::Gedeeld()
{
    static TComboZoekBuffer buffer;
    return buffer;
}

QString TComboZoekBuffer::Toets(QChar c)
{
    const std::int64_t nu = Klok();
    // The three seconds run from the previous key, not the first: keys at 0, 2500 and 5000 ms form
    // one text. An eleventh character starts a new one.
    if (!buffer_.isEmpty() && buffer_.size() < 10 && nu - laatste_ < 3000)
        buffer_ += c;
    else
        buffer_ = QString(c);
    laatste_ = nu;
    return buffer_;
}

int ZoekComboItem(const QStringList& items, const QString& zoek, bool& piep)
{
    piep = false;
    const QString b = zoek.toUpper();
    if (b.isEmpty() || items.isEmpty()) return -1;
    for (qsizetype i = 0; i < items.size(); ++i)
        if (items.at(i).toUpper().startsWith(b)) return static_cast<int>(i);
    piep = true;
    // Goes by list order, so this is the nearest item only in a list sorted by upper-cased text.
    // In Amsterdam, Breda, Delft, Eindhoven a C gives Delft; a Z finds nothing and takes the last
    // item.
    for (qsizetype i = 0; i < items.size(); ++i)
        if (items.at(i).toUpper() >= b) return static_cast<int>(i);
    return static_cast<int>(items.size()) - 1;
}
