/*
 * Prints the cards of a box row as a table with aligned amount columns. The print functions loop
 * over the card store, which sets the current card, and the helpers read that card to decide
 * whether it is listed and to build its row. Heading, rows, totals and closing rule share one
 * starting column and, in DrukKaartTabel, one list of left-out columns, which keeps their fields
 * under each other. Lines collect in the block buffer; the wrappers around DrukKaartTabel flush or
 * drop them by the number of cards printed. The print kind is shared state and must be set before
 * a table is measured or printed.
 */
#include "printparts/kaarttabel.h"

#include "calc/aangiftegegevens.h"
#include "foundation/tavfout.h"
#include "print/afdrukregels.h"
#include "print/blokbuffer.h"
#include "returndoc/doostabel.h"
#include "returndoc/kaartenbak.h"

#include <algorithm>

namespace {

constexpr int kTabelKolommen = 8;  // only amount columns 1..8 take part in card tables

bool IsCijfer(QChar c) { return c >= u'0' && c <= u'9'; }

bool HeeftCijfer(const QString& selectie) { return std::any_of(selectie.begin(), selectie.end(), IsCijfer); }

// The range test comes first, so a column number outside 1 to 18 is not used as an index.
bool Gebruikt(const TCode& rij, int k) { return k >= 1 && k <= 18 && rij.KolomLengte[k] != 0; }

// Works for one-digit columns only: column 3 is looked up as the character '3'.
bool KolomInLijst(int k, const QString& lijst) { return lijst.contains(QChar(u'0' + k)); }

// Table lines put a space after each column, so the last one, and any blank fields at the end, are
// cut off here.
QByteArray ZonderSlotSpaties(QByteArray regel)
{
    while (regel.endsWith(' ')) regel.chop(1);
    return regel;
}

int Bedraglengte() { return AfdrukStaat().Bedraglengte; }

// The columns a table shows, in their order: the selection's digits (1..8)
// or the used columns in BedragVolgOrde; the excluded ones left out.
QList<int> TabelKolommen(const TCode& rij, const QString& selectie, const QString& uitgesloten)
{
    QList<int> kolommen;
    if (HeeftCijfer(selectie)) {
        // The digits are taken as given: a repeated digit repeats the column, and there is no test
        // that the row uses it.
        for (QChar c : selectie)
            if (IsCijfer(c) && c.digitValue() >= 1 && !KolomInLijst(c.digitValue(), uitgesloten)) kolommen << c.digitValue();
        return kolommen;
    }
    for (int i = 1; i <= kTabelKolommen; ++i) {
        const int k = BedragVolgOrde(i);
        if (Gebruikt(rij, k) && !KolomInLijst(k, uitgesloten)) kolommen << k;
    }
    return kolommen;
}

bool HeeftExtraVelden(const TCode& rij) { return rij.DatumSoort != 0 || rij.TekstLengte != 0; }

// The widths of the first extra field and the second text field.
std::pair<int, int> ExtraBreedtes(const TCode& rij, const QString& selectie)
{
    // With an "x" the width is 0 without calling DatumVeldLengte, so an unknown kind raises
    // nothing here. The second text field is not affected.
    const int w1 = selectie.contains(u'x') ? 0 : DatumVeldLengte(rij.DatumSoort);
    return {w1, TweedeVeldLengte(rij)};
}

// Pass nullptr to count all used columns. A selection that is given but holds no digits counts
// none.
int TelKolommen(const TCode& rij, const QString& letters, const QString* selectie)
{
    const QString uitgesloten = UitgeslotenKolommen(rij, letters);
    int n = 0;
    for (int k = 1; k <= kTabelKolommen; ++k)
        if (Gebruikt(rij, k) && !KolomInLijst(k, uitgesloten) && (!selectie || KolomInLijst(k, *selectie))) ++n;
    return n;
}

// Each further amount column moves the start 12 positions to the left: five columns give 31 - 12 =
// 19, six give 7, and seven would give -5 and so become 0.
int KolomVoorAantal(const TCode& rij, int n)
{
    switch (n) {
    case 0: return rij.OmschrijvingLengte + 1;
    case 1: return 67;
    case 2: return 55;
    case 3: return 43;
    case 4: return 31;
    default: return std::max(0, 31 - (n - 4) * 12);
    }
}

// A card is listed without a selection, when amounts 1..4 are all zero, or
// when a selected column's amount is not zero.
bool KaartTeTonen(const QString& selectie)
{
    if (!HeeftCijfer(selectie)) return true;
    const TKaart& kaart = HuidigeKaart();
    bool allemaalNul = true;
    // With selection "13", a card with amounts 0, 100, 0, 0 is left out, because it has an amount
    // but not in a chosen column. A card with four zeros is still listed, so its description is
    // not lost.
    for (int i = 1; i <= 4; ++i) allemaalNul = allemaalNul && kaart.Bedrag(i) == 0;
    if (allemaalNul) return true;
    for (QChar c : selectie)
        if (IsCijfer(c) && c.digitValue() >= 1 && kaart.Bedrag(c.digitValue()) != 0) return true;
    return false;
}

// The table row of the current card and the overflow of its description.
std::pair<QByteArray, QString> MaakKaartTabelRegel(const TCode& rij, int kolom, const QString& selectie,
                                                   const QString& uitgesloten)
{
    TKaart& kaart = HuidigeKaart();
    QByteArray regel;
    QString overloop;
    if (HeeftExtraVelden(rij)) {
        const auto [w1, w2] = ExtraBreedtes(rij, selectie);
        // The description takes what the extra fields leave over, so that the amounts start at
        // kolom. With kolom 67, a date of 9 and a second text of 22, b is 36: 35 + 9 + 22 fills
        // the 66 positions before it.
        const int b = kolom - w1 - w2;
        const TTekstSplitsing s = SplitsTekstOpSpatie(kaart.Omschrijving(), b - 1);
        if (s.gesplitst) {
            // A split changes the card itself: its description becomes the first part, which is
            // read back for the row below, and the remainder goes to the caller as overflow.
            kaart.ZetOmschrijving(s.eerste);
            overloop = s.rest;
        }
        regel += LinksUitlijnen(AfdrukDataTekst(kaart.Omschrijving().trimmed()), b - 1);
        if (w1 > 0) regel += MaakLinksVeld(AfdrukDataTekst(kaart.Extraveld1()), w1);
        if (w2 > 0) regel += MaakLinksVeld(AfdrukDataTekst(kaart.Omschrijving2()), w2);
    } else {
        // Without extra fields a long description is cut at the row's width and gives no overflow
        // line.
        regel += LinksUitlijnen(AfdrukDataTekst(kaart.Omschrijving().left(rij.OmschrijvingLengte)), kolom - 1);
    }
    const bool metSelectie = HeeftCijfer(selectie);
    for (int k : TabelKolommen(rij, selectie, uitgesloten)) {
        // A column that is not a currency column prints as a plain number, but only without a
        // selection; chosen columns print as amounts.
        if (metSelectie || rij.KolomValuta[k] != 0)
            regel += MaakBedragVeld(kaart.Bedrag(k));
        else
            regel += MaakRechtsVeld(QByteArray::number(kaart.Bedrag(k)), Bedraglengte());
        regel += ' ';
    }
    return {ZonderSlotSpaties(regel), overloop};
}

void SchrijfKaartTabelKop(const TCode& rij, int kolom, bool alleenAlsMeer, const QString& selectie,
                          const QString& uitgesloten)
{
    QByteArray regel;
    if (HeeftExtraVelden(rij)) {
        const auto [w1, w2] = ExtraBreedtes(rij, selectie);
        regel += AfdrukSpaties(kolom - w1 - w2 - 1);
        if (w1 > 0) regel += MaakLinksVeld(AfdrukDataTekst(rij.DatumKop), w1);
        if (w2 > 0) regel += MaakLinksVeld(AfdrukDataTekst(rij.TekstKop), w2);
    } else {
        regel += AfdrukSpaties(kolom - 1);
    }
    int aantal = 0;
    const auto kop = [&](int k) {
        regel += RechtsUitlijnen(AfdrukDataTekst(rij.KolomKop[k].Tekst()), Bedraglengte());
        regel += ' ';
    };
    if (HeeftCijfer(selectie)) {
        for (QChar c : selectie) {
            if (!IsCijfer(c)) continue;
            // Counts the digits asked for, including those of left-out columns, so the test on
            // more than one column below follows the selection and not what is shown.
            ++aantal;
            if (c.digitValue() >= 1 && !KolomInLijst(c.digitValue(), uitgesloten)) kop(c.digitValue());
        }
    } else {
        for (int i = 1; i <= kTabelKolommen; ++i) {
            const int k = BedragVolgOrde(i);
            if (KolomInLijst(k, uitgesloten)) continue;
            if (!Gebruikt(rij, k) && rij.KolomKop[k].Tekst().isEmpty()) continue;
            kop(k);
            ++aantal;
        }
    }
    // The number of columns is known only after the loop, so the finished line is dropped here,
    // together with the headings of the extra fields.
    if (alleenAlsMeer && aantal <= 1) return;
    VoegRegelToe(ZonderSlotSpaties(regel));
}

void SchrijfKaartTabelTotalen(const TCode& rij, int kolom, const QString& selectie, const QString& letters,
                              const QString& uitgesloten)
{
    QByteArray streep = AfdrukSpaties(kolom - 1);
    QByteArray totalen = streep;
    for (int k : TabelKolommen(rij, selectie, uitgesloten)) {
        // The total is that of the row's item for these letters, not a sum of the printed rows, so
        // cards that were not listed do not change it. A column without an item gets blanks in
        // both lines to keep the next columns in place.
        if (rij.ItemNummers[k] != 0) {
            streep += MaakPlusStreepVeld();
            totalen += MaakBedragVeld(TotaalCodeVoorLetters(letters, rij.ItemNummers[k]));
        } else {
            streep += AfdrukSpaties(Bedraglengte());
            totalen += AfdrukSpaties(Bedraglengte());
        }
        streep += ' ';
        totalen += ' ';
    }
    VoegRegelToe(ZonderSlotSpaties(streep));
    VoegRegelToe(ZonderSlotSpaties(totalen));
}

void SchrijfKaartTabelEindstreep(const TCode& rij, int kolom, const QString& selectie, const QString& uitgesloten)
{
    QByteArray regel = AfdrukSpaties(kolom - 1);
    bool geplaatst = false;
    for (int k : TabelKolommen(rij, selectie, uitgesloten)) {
        if (rij.ItemNummers[k] != 0 && !KolomInLijst(k, rij.KolommenZonderTotaal)) {
            regel += MaakTotaalStreepVeld();
            geplaatst = true;
        } else {
            regel += AfdrukSpaties(Bedraglengte());
        }
        regel += ' ';
    }
    // Without a column that takes a rule the line would be empty, so it is not written.
    if (geplaatst) VoegRegelToe(ZonderSlotSpaties(regel));
}

void VoegOverloopToe(const QString& overloop)
{
    if (!overloop.isEmpty()) VoegRegelToe(AfdrukDataTekst(overloop));
}

}  // namespace

int DatumVeldLengte(int datumSoort)
{
    switch (datumSoort) {
    case 0: return 0;
    case 1: return 9;
    case 2: return 10;
    case 3: return 5;
    case 4: return 10;
    default: throw ETavFout(QStringLiteral("Foutieve Code^.Datumveld in functie DatumVeldLengte"));
    }
}

int TweedeVeldLengte(const TCode& rij) { return rij.TekstLengte == 0 ? 0 : rij.TekstLengte + 2; }

QString UitgeslotenKolommen(const TCode& rij, const QString& letters)
{
    // In other print kinds a column with a zero total stays in the table.
    if (AfdrukSoort() != 2 && AfdrukSoort() != 3) return {};
    QString uit;
    for (QChar c : rij.KolommenNulWeglaten) {
        if (!IsCijfer(c)) continue;
        const int k = c.digitValue();
        if (k < 1 || k > kTabelKolommen || !Gebruikt(rij, k)) continue;
        if (TotaalCodeVoorLetters(letters, rij.ItemNummers[k]) == 0) uit += c;
    }
    return uit;
}

int KaartTabelKolom(const QString& letters, const TCode& rij)
{
    return KolomVoorAantal(rij, TelKolommen(rij, letters, nullptr));
}

int KaartTabelKolomSelectie(const QString& letters, const TCode& rij, const QString& selectie)
{
    return KolomVoorAantal(rij, TelKolommen(rij, letters, &selectie));
}

TTekstSplitsing SplitsTekstOpSpatie(const QString& tekst, int breedte)
{
    // A text that is not split comes back in rest with eerste empty, so callers must test
    // gesplitst before using either part.
    if (tekst.size() < breedte - 1) return {false, {}, tekst};
    // The blank stays at the end of the first part: "aap noot mies" at width 10 gives "aap noot "
    // and "mies". A blank in the first position is no split point, and without a usable blank the
    // whole text moves to rest.
    for (qsizetype p = std::min<qsizetype>(breedte, tekst.size()); p >= 2; --p)
        if (tekst.at(p - 1) == u' ') return {true, tekst.left(p), tekst.mid(p)};
    return {true, {}, tekst};
}

int DoosIndex(const QString& code) { return ZoekCodeIndex(code); }

int DrukKaartTabel(const TCode& rij, const QString& letters, int opties, int kolom, const QString& selectie)
{
    if (CodeZonderGegevens(rij, letters)) return 0;
    // Determined once before the loop, so that heading, rows and totals leave out the same
    // columns.
    const QString uitgesloten = UitgeslotenKolommen(rij, letters);
    const QString code = rij.Code.left(7);
    int aantal = 0;
    int positie = 0;
    while (ZoekKaart(positie, letters, code)) {
        if (AfdrukSoort() == 1 && code == QLatin1String("0610.20") && HuidigeKaart().Bedrag(3) == 0) continue;
        if (!KaartTeTonen(selectie)) continue;
        // Title and heading wait for the first listed card, so a return value of 0 also means that
        // no line was written.
        if (aantal == 0) {
            if (opties & kt::Titel) SchrijfHoofdKop(AfdrukDataTekst(rij.Titel));
            if (opties & kt::Kop) SchrijfKaartTabelKop(rij, kolom, opties & kt::KopAlsMeerKolommen, selectie, uitgesloten);
        }
        const auto [regel, overloop] = MaakKaartTabelRegel(rij, kolom, selectie, uitgesloten);
        VoegRegelToe(regel);
        ++aantal;
        VoegOverloopToe(overloop);
    }
    if (rij.Soort != 2) {
        // One card needs no totals, but in kinds 2 and 3 it still gets the closing rule. Three
        // cards there give rows, a plus rule, totals and the closing rule. Overflow lines do not
        // count as cards.
        if (aantal > 1 && (opties & kt::Totalen)) SchrijfKaartTabelTotalen(rij, kolom, selectie, letters, uitgesloten);
        if (aantal >= 1 && (AfdrukSoort() == 2 || AfdrukSoort() == 3) && (opties & kt::Totalen))
            SchrijfKaartTabelEindstreep(rij, kolom, selectie, uitgesloten);
    }
    return aantal;
}

int DrukKaartTabelStandaard(const QString& letters, const TCode& rij)
{
    const int aantal = DrukKaartTabel(rij, letters, kt::Standaard, KaartTabelKolom(letters, rij), QString());
    // Without cards this call added nothing, and lines that were already waiting stay in the
    // buffer for the caller.
    if (aantal > 0) LeegRegelBuffer();
    return aantal;
}

int DrukKaartTabelOpKolom(const TCode& rij, const QString& letters, int kolom, const QString& selectie)
{
    const int aantal = DrukKaartTabel(rij, letters, kt::Standaard, kolom, selectie);
    if (aantal > 0) LeegRegelBuffer();
    return aantal;
}

int DrukKaartTabelMetKop(int afdrukSoort, int /*persoon*/, const QString& code, const QByteArray& kop, int kolom,
                         const QString& letters, const QString& selectie)
{
    // Set before the code is looked up, so it changes even when the code is unknown. The table
    // below reads it to choose its columns and closing rule.
    AfdrukSoort() = afdrukSoort;
    const int index = ZoekCodeIndex(code);
    if (index <= 0) return 0;
    // Written before it is known whether any card follows, which is why an empty table has to
    // clear the buffer afterwards.
    SchrijfHoofdKop(kop);
    const int aantal = DrukKaartTabel(Doostabel().Regel(index), letters, kt::Totalen | kt::Kop | kt::KopAlsMeerKolommen,
                                      kolom, selectie);
    if (aantal == 0)
        WisRegelBuffer();
    else
        LeegRegelBuffer();
    return aantal;
}

int DrukKaartRegels(const QString& letters, const QString& code, int kolom, const QString& selectie, int& beschreven)
{
    const int index = ZoekCodeIndex(code);
    if (index <= 0) return 0;
    const TCode& rij = Doostabel().Regel(index);
    int aantal = 0;
    int positie = 0;
    while (ZoekKaart(positie, letters, code.left(7))) {
        if (!KaartTeTonen(selectie)) continue;
        // The empty list means no column is left out for a zero total, whatever the print kind.
        const auto [regel, overloop] = MaakKaartTabelRegel(rij, kolom, selectie, QString());
        VoegRegelToe(regel);
        VoegOverloopToe(overloop);
        ++aantal;
        // Added to and not reset, so the caller sets the starting value and can count over several
        // calls.
        if (!HuidigeKaart().Omschrijving().isEmpty()) ++beschreven;
    }
    return aantal;
}
