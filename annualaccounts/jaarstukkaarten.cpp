/*
 * Finds the cards of one box and prints them as lines of a statement, with an optional heading and
 * total. The box chosen by KiesJaarstukCode is shared state: VolgendeCodeKaart compares cards with
 * it, so a choice must succeed before a walk begins. DrukCodeKaarten then steps from slot to slot,
 * copies each card to the current card and lets DrukKaart lay it out. Filter and layout are
 * separate numbers: the filter decides which cards are seen, the layout which columns are printed.
 */
#include "annualaccounts/jaarstukkaarten.h"

#include "annualaccounts/jaarstukdata.h"
#include "annualaccounts/jaarstukdoostabel.h"
#include "annualaccounts/jaarstukstaat.h"
#include "calc/fiscal/jaarstuktotalen.h"
#include "print/afdrukregels.h"
#include "print/afdrukstaat.h"
#include "print/blokbuffer.h"
#include "returndoc/kaartenbak.h"

#include <utility>

namespace {

// Card column n (0-17) is amount n + 1 of the card.
int32_t Kolom(const TKaart& kaart, int kolom) { return kaart.Bedrag(kolom + 1); }

bool ZelfdeCode(const TKaart& kaart, const QString& code) { return kaart.Code().left(9) == code.left(9); }

// The item of column slot n (1-18) of the current box, as its total.
int64_t SlotTotaal(int slot)
{
    const int item = JaarstukStaatStaat().HuidigeCode.ItemNummers[slot];
    return item != 0 ? JaarstukTotaal(item) : 0;
}

// The card columns each layout prints.
std::pair<int, int> Kolommen(int layout)
{
    // Columns count from 0. The -1 of layout 3 is never read, because DrukKaart prints a single
    // amount there.
    switch (layout) {
    case 3: return {2, -1};
    case 12: return {3, 1};
    case 30: return {9, 12};
    case 40: return {0, 3};
    default: return {1, 2};  // 6, 21 and 35
    }
}

QByteArray Label(const TKaart& kaart, const TCode& code, int kolom)
{
    QByteArray label = LinksUitlijnen(AfdrukDataTekst(kaart.Omschrijving()), code.OmschrijvingLengte).left(79);
    if (code.TekstLengte != 0) label += '_' + AfdrukDataTekst(kaart.Omschrijving2()).left(79);
    // The label is aligned to 13 positions before the amount column, so the indicators of
    // successive cards line up: with kolom 60 the width is 47.
    if (!kaart.Indicator().trimmed().isEmpty())
        label = LinksUitlijnen(label, kolom - 13) + AfdrukDataTekst(kaart.Indicator());
    return label;
}

void DrukKaart(const TKaart& kaart, const TCode& code, int layout, int kolom)
{
    // A card of such a box is pure text; layout and column play no part.
    if (code.Soort == 2) {
        VoegRegelToe(AfdrukDataTekst(kaart.LangeOmschrijving()));
        return;
    }
    const QByteArray label = Label(kaart, code, kolom);
    const auto [eerste, tweede] = Kolommen(layout);
    if (layout == 3) {
        SchrijfLabelBedrag(label, kolom, Kolom(kaart, eerste));
    } else if (layout == 35) {
        // Added in 64 bits because two 32-bit amounts can overflow together. A card whose two
        // amounts add up to zero prints no line.
        if (static_cast<int64_t>(Kolom(kaart, 1)) + Kolom(kaart, 2) == 0) return;
        // Column 0 goes into the label as a percentage: 4 gives "_4%" after the description.
        SchrijfLabel2Bedragen(label + '_' + QByteArray::number(Kolom(kaart, 0)) + '%', kolom, Kolom(kaart, 1),
                              Kolom(kaart, 2));
    } else {
        SchrijfLabel2Bedragen(label, kolom, Kolom(kaart, eerste), Kolom(kaart, tweede));
    }
}

// A column-title line: an empty label and two titles right-aligned in the
// amount fields from the position.
void KolomTitels(const char* eerste, const char* tweede, int kolom)
{
    SchrijfLabel2Waarden(QByteArray(), eerste, kolom, tweede);
}

}  // namespace

bool KaartVoldoetAanFilter(const TKaart& kaart, int filter)
{
    switch (filter) {
    case 6:
        // A described card without amounts passes, but one with an amount only in column 0 or 2
        // does not: those columns belong to the other side of the box.
        return Kolom(kaart, 3) != 0 || Kolom(kaart, 1) != 0 ||
               (!kaart.Omschrijving().trimmed().isEmpty() && Kolom(kaart, 0) == 0 && Kolom(kaart, 2) == 0);
    // Filters 30 and 40 test the same columns that layouts 30 and 40 print, so used together they
    // give no line with two zeros.
    case 30: return Kolom(kaart, 9) != 0 || Kolom(kaart, 12) != 0;
    case 40: return Kolom(kaart, 0) != 0 || Kolom(kaart, 3) != 0;
    default: return true;
    }
}

int VolgendeCodeKaart(int kaartNummer, int filter)
{
    const TKaartenbak& bak = JaarstukGegevens().Kaarten;
    const QString& code = JaarstukStaatStaat().HuidigeCode.Code;
    // The first slot past the used ones, held within the capacity so that a full store is not read
    // beyond its end.
    const int gebruikt = std::min(bak.VolgendeVrij(), bak.Capaciteit() + 1);
    for (int k = std::max(kaartNummer + 1, 1); k < gebruikt; ++k) {
        if (bak.Status(k) != 1) continue;
        const TKaart& kaart = bak.Kaart(k);
        if (ZelfdeCode(kaart, code) && KaartVoldoetAanFilter(kaart, filter)) return k;
    }
    // Not found is a slot at or past the end and always above kaartNummer, so loops stop: with
    // `gebruikt` 10, a start at 9 gives 10 and a start at 12 gives 13. Callers must test the
    // result before reading a card.
    return std::max(gebruikt, kaartNummer + 1);
}

// True also when the box has no cards at all, false when the code cannot be chosen. The walk
// changes the chosen box and the current card, so a caller in the middle of printing must not
// count on them afterwards.
bool GeenOmschrevenKaarten(const QString& code)
{
    if (!KiesJaarstukCode(code)) return false;
    TKaartenbak& bak = JaarstukGegevens().Kaarten;
    for (int k = VolgendeCodeKaart(0, 0); k < bak.VolgendeVrij() && k <= bak.Capaciteit(); k = VolgendeCodeKaart(k, 0)) {
        HuidigeKaart() = bak.Kaart(k);
        if (!HuidigeKaart().Omschrijving().trimmed().isEmpty()) return false;
    }
    return true;
}

// A zero amount ends the test at once and leaves the chosen box and current card untouched.
bool BedragZonderOmschrijving(int64_t bedrag, const QString& code) { return bedrag != 0 && GeenOmschrevenKaarten(code); }

void DrukCodeKaarten(const QString& code, bool metKop, bool metTotaal, int filter, int layout, int kolom)
{
    TJaarstukStaatStaat& s = JaarstukStaatStaat();
    // Reset before the code is chosen, so an unknown code or an empty box leaves both at 0 and not
    // at the values of the previous box.
    s.KaartNummer = 0;
    s.GedrukteKaarten = 0;
    if (!KiesJaarstukCode(code)) return;
    TKaartenbak& bak = JaarstukGegevens().Kaarten;
    auto voorbij = [&bak](int k) { return k >= bak.VolgendeVrij() || k > bak.Capaciteit(); };
    int k = VolgendeCodeKaart(0, filter);
    // Leaving before the heading keeps a box without matching cards off the statement entirely.
    if (voorbij(k)) return;
    const TCode box = s.HuidigeCode;
    if (metKop) SchrijfHoofdKop(AfdrukDataTekst(box.Titel));
    if (layout == 21) KolomTitels("Boekwrd", "Bedrag", kolom);
    if (layout == 35) KolomTitels("Boekwst", "Boekwrd", kolom);
    for (; !voorbij(k); k = VolgendeCodeKaart(k, filter)) {
        s.KaartNummer = k;
        ++s.GedrukteKaarten;
        HuidigeKaart() = bak.Kaart(k);
        DrukKaart(HuidigeKaart(), box, layout, kolom);
    }
    // A single card gets no total line, which would only repeat its amounts.
    if (!metTotaal || s.GedrukteKaarten <= 1) return;
    std::pair<int, int> totaalSlots;
    switch (layout) {
    // Slots count from 1 and card columns from 0, so each slot is the printed column plus one:
    // layout 12 prints columns 3 and 1 and totals slots 4 and 2. Change them together with
    // Kolommen.
    case 12: totaalSlots = {4, 2}; break;
    case 30: totaalSlots = {10, 13}; break;
    case 40: totaalSlots = {1, 4}; break;
    default: return;
    }
    const int volgende = kolom + AfdrukStaat().Bedraglengte + 1;
    SchrijfPlusStrepen2(kolom, volgende);
    // These are the computed totals of the box, not a sum of the printed lines, so cards the
    // filter left out still count and the totals must be up to date.
    SchrijfLabel2Bedragen(QByteArray(), kolom, SlotTotaal(totaalSlots.first), SlotTotaal(totaalSlots.second));
}
