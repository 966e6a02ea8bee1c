/*
 * Prints one box for one owner letter: it walks the card store slot by slot, keeps the cards whose
 * code and letter match, and prints them as table rows or as labelled forms. A table depends on a
 * fixed order: the heading computes the column widths and clears the totals in g_indeling, each
 * row uses those widths and adds its amounts, and the totals line closes the table. HuidigeCode
 * and HuidigeKaart carry the row and the card between the steps, and DrukDoosKaarten sets them
 * before anything is written.
 */
#include "printparts/invoerkaarten.h"

#include "foundation/datums.h"
#include "print/afdrukregels.h"
#include "print/afdrukstaat.h"
#include "print/blokbuffer.h"
#include "returndoc/doostabel.h"
#include "returndoc/kaartenbak.h"

#include <algorithm>
#include <array>

namespace {

constexpr int kKaartRoutine = 100;
constexpr int kFormulierKolom = 30;
// An amount column is two blanks plus the nine positions of kBedragBreedte. Heading, rows and
// totals must all come to 11 per column, or the amounts no longer stand under their headings.
constexpr int kKolomBreedte = 11;
constexpr int kBedragBreedte = 9;
constexpr int kMaxTitel = 60;
// Values of TCode::Soort: 3 prints each card as a form, 2 prints a table that gets no totals;
// other values give a table with totals.
constexpr int kVorm = 3;
constexpr int kZonderTotalen = 2;
// The amount columns of a table in print order; forms keep 1..18.
constexpr std::array<int, 18> kKolomVolgorde{4, 5, 6, 7, 8, 1, 2, 3, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18};

QByteArray T(const QString& tekst) { return AfdrukDataTekst(tekst); }

// Layout of the table in progress, shared by heading, rows and totals. Widths are in characters,
// and a width of 0 leaves the column out. The field rest is the blank space between the text
// columns and the amounts; totalen is indexed by column number 1 to 18, so element 0 stays unused.
struct TIndeling {
    bool heeftTekst1 = false;  // the row has a first text column (it may be narrowed to 0)
    int tekst1 = 0;
    int tekst2 = 0;
    int extra1 = 0;
    int extra2 = 0;
    int jaNee = 0;
    int rest = 0;
    std::array<int64_t, 19> totalen{};
};
TIndeling g_indeling;
QString g_letter;
TVersmalling g_versmalling = TVersmalling::HeelTekort;

bool Gebruikt(const TCode& rij, int k) { return rij.KolomLengte[k] != 0; }
bool HeeftJaNee(const TCode& rij) { return !rij.VlagLetters.isEmpty(); }

// Field width by kind of date field. An unknown kind gives 0, which drops the column from heading
// and rows alike.
int ExtraBreedte(int soort)
{
    switch (soort) {
    case 1: return 8;
    case 2:
    case 4: return 9;
    case 3: return 4;
    default: return 0;
    }
}

// An amount column without a heading of its own is headed "Bedrag", as in
// the box grid on screen.
QString KolomKop(const TCode& rij, int k)
{
    const QString kop = rij.KolomKop[k].Tekst();
    return kop.isEmpty() ? QStringLiteral("Bedrag") : kop;
}

QByteArray MaakKopVeld(const QString& tekst, int breedte)
{
    return MaakLinksVeld(T(tekst.left(std::max(0, breedte))), std::max(0, breedte));
}

// The row's own heading goes first; the fixed words are a fallback. Kind 4 has no fallback and
// then gets a blank heading.
QString ExtraKop(const QString& kop, int soort)
{
    if (!kop.isEmpty()) return kop;
    switch (soort) {
    case 1: return QStringLiteral("Datum");
    case 2: return QStringLiteral("Periode");
    case 3: return QStringLiteral("Jaar");
    default: return QString();
    }
}

// Sets the text column widths, with one blank after each text. The shift is 0 or negative and
// touches the first column alone, which never goes below 0.
void ZetBreedtes(const TCode& rij, int verschuiving)
{
    TIndeling& d = g_indeling;
    d.heeftTekst1 = rij.OmschrijvingLengte != 0;
    d.tekst1 = d.heeftTekst1 ? std::max(0, rij.OmschrijvingLengte + 1 + verschuiving) : 0;
    d.tekst2 = rij.TekstLengte != 0 ? rij.TekstLengte + 1 : 0;
    // The separating blank is added only when a second date field follows. Kinds 1 and 3 together
    // give 8 + 1 and 4 positions.
    d.extra1 = ExtraBreedte(rij.DatumSoort) + (rij.DatumSoort != 0 && rij.Datum2Soort != 0 ? 1 : 0);
    d.extra2 = ExtraBreedte(rij.Datum2Soort);
    d.jaNee = HeeftJaNee(rij) ? 4 : 0;
}

QByteArray MaakKopTekst(const TCode& rij)
{
    const TIndeling& d = g_indeling;
    QByteArray kop;
    if (d.heeftTekst1) kop += MaakKopVeld(rij.OmschrijvingKop, d.tekst1);
    if (d.tekst2 > 0) kop += MaakKopVeld(rij.TekstKop, d.tekst2);
    if (d.extra1 > 0) kop += MaakKopVeld(ExtraKop(rij.DatumKop, rij.DatumSoort), d.extra1);
    if (d.extra2 > 0) kop += MaakKopVeld(ExtraKop(rij.Datum2Kop, rij.Datum2Soort), d.extra2);
    if (d.jaNee > 0) kop += ' ' + MaakKopVeld(rij.VlagKop.left(3), 3);
    return kop;
}

void DrukKaartTabelKop(const TCode& rij, const QByteArray& rechts)
{
    DrukDoosKop(rechts);
    if (g_letter == u"B" || g_letter == u"F") VoegRegelToe("Telt mee indien kwalificerend ");
    if (g_letter == u"C" || g_letter == u"G") VoegRegelToe("Tijdens Nederlandse periode");
    int kolommen = 0;
    for (int k = 1; k <= 18; ++k) kolommen += Gebruikt(rij, k) ? 1 : 0;
    g_indeling.totalen.fill(0);
    ZetBreedtes(rij, 0);
    QByteArray kop = MaakKopTekst(rij);
    int rest = AfdrukStaat().Regellengte - ZichtbareLengte(kop) - kKolomBreedte * kolommen;
    // The first text column absorbs the whole shortfall, in one pass; its
    // heading is cut to what is left, and a text that no longer fits prints
    // on a line of its own above its row. A table that still does not fit
    // (no first text column, a shortfall wider than it, or a heading kept
    // whole) runs over the line.
    if (rest < 0 && g_indeling.heeftTekst1) {
        // Example: line length 80, a first text of 30 and five amount columns give 80 - 31 - 55 =
        // -6. The first column shrinks from 31 to 25, and the second measurement comes out at 0.
        int verschuiving = rest;
        if (g_versmalling == TVersmalling::KopHeel) {
            const int kopRuimte = static_cast<int>(rij.OmschrijvingKop.size()) + 1;
            // The shift stops where the heading plus one blank still fits. With a heading of 12
            // characters and a column of 31 the limit is 13 - 31 = -18, so a shortfall of 25
            // narrows by 18 and the line runs over by 7. The inner min keeps a heading longer than
            // its column from widening the column.
            verschuiving = std::max(rest, std::min(0, kopRuimte - (rij.OmschrijvingLengte + 1)));
        }
        ZetBreedtes(rij, verschuiving);
        kop = MaakKopTekst(rij);
        rest = AfdrukStaat().Regellengte - ZichtbareLengte(kop) - kKolomBreedte * kolommen;
    }
    // A remaining shortfall counts as no padding, since a negative width cannot be filled with
    // blanks.
    g_indeling.rest = std::max(0, rest);
    kop += MaakLinksVeld("", g_indeling.rest);
    for (int k : kKolomVolgorde)
        if (Gebruikt(rij, k)) kop += MaakRechtsVeld(T(KolomKop(rij, k).left(kKolomBreedte)), kKolomBreedte);
    VoegRegelToe(kop);
}

void DrukKaartRegel(const TCode& rij)
{
    const TIndeling& d = g_indeling;
    const TKaart& kaart = HuidigeKaart();
    QByteArray regel;
    QByteArray losseRegel;
    bool overspannen = false;
    if (d.heeftTekst1) {
        const QString tekst = kaart.Omschrijving().trimmed();
        // One position is kept for the blank before the next column: in a width of 25 a text of 24
        // fits and one of 25 does not.
        if (tekst.size() <= d.tekst1 - 1) {
            regel += MaakLinksVeld(T(tekst), d.tekst1);
        } else if (d.tekst2 > 0 && kaart.Omschrijving2().trimmed().isEmpty()) {
            // An empty second text lends its space to the first. The text is still cut at the
            // joint width less one, and the second column must then be skipped below, or the
            // amounts would shift to the right.
            const int breedte = d.tekst1 + d.tekst2;
            regel += MaakLinksVeld(T(tekst.left(breedte - 1)), breedte);
            overspannen = true;
        } else {
            // The blank field holds the column's place while the full text waits for its own line.
            // When the column was narrowed to 0 an empty text can also end up here; losseRegel
            // then stays empty and no extra line is printed.
            regel += MaakLinksVeld("", d.tekst1);
            losseRegel = T(tekst);
        }
    }
    if (d.tekst2 > 0 && !overspannen) regel += MaakLinksVeld(T(kaart.Omschrijving2().trimmed()), d.tekst2);
    if (d.extra1 > 0) regel += MaakLinksVeld(T(kaart.Extraveld1().trimmed()), d.extra1);
    if (d.extra2 > 0) regel += MaakLinksVeld(T(kaart.Extraveld2().trimmed()), d.extra2);
    if (d.jaNee > 0) regel += MaakLinksVeld(T(JaNeeVanLetter(kaart.Indicator())), 4);
    regel += MaakLinksVeld("", d.rest);
    for (int k : kKolomVolgorde) {
        if (!Gebruikt(rij, k)) continue;
        const int32_t bedrag = Getbedrag(k);
        regel += "  " + MaakBedragVeldOpMaat(kBedragBreedte, bedrag);
        // The sums are 64-bit, so adding up 32-bit amounts of many cards does not overflow.
        g_indeling.totalen[static_cast<std::size_t>(k)] += bedrag;
    }
    if (kaart.Merk() == u"*") regel += MaakRechtsVeld(" c", 2);
    if (!losseRegel.isEmpty()) VoegRegelToe(MaakLinksVeld(losseRegel, static_cast<int>(losseRegel.size())));
    VoegRegelToe(regel);
}

void DrukKaartTotalen(const TCode& rij)
{
    const TIndeling& d = g_indeling;
    // The blank lead adds up the same widths the rows used, so the totals stand under their
    // columns.
    const QByteArray voor = MaakLinksVeld("", d.tekst1 + d.tekst2 + d.extra1 + d.extra2 + d.jaNee + d.rest);
    QByteArray streep = voor, totaal = voor;
    for (int k : kKolomVolgorde) {
        if (!Gebruikt(rij, k)) continue;
        const int64_t som = d.totalen[static_cast<std::size_t>(k)];
        // A column is totalled only if the row gives it an item number and its sum is not zero.
        // Other columns get 11 blanks, which keeps the later totals in place.
        if (rij.ItemNummers[k] != 0 && som != 0) {
            streep += "  " + MaakTekenStreepVeld(' ', kBedragBreedte);
            totaal += "  " + MaakBedragVeldOpMaat(kBedragBreedte, som);
        } else {
            streep += MaakRechtsVeld("", kKolomBreedte);
            totaal += MaakRechtsVeld("", kKolomBreedte);
        }
    }
    VoegRegelToe(streep);
    VoegRegelToe(totaal);
}

// The field's text by its kind: a date with "-" separators, otherwise as stored.
void SchrijfExtraVeld(int soort, const QString& label, const QString& kop, const QString& tekst)
{
    // Unlike in the table, kinds 2 and 3 have a fixed label here whatever heading the row gives.
    // Kind 4 takes the row's heading even when it is empty, and kind 0 prints nothing.
    switch (soort) {
    case 1: SchrijfLabelTekst(T(label), T(DatumMetScheidingsteken(tekst, u'-')), kFormulierKolom); break;
    case 2: SchrijfLabelTekst("Periode", T(tekst), kFormulierKolom); break;
    case 3: SchrijfLabelTekst("Jaar", T(tekst), kFormulierKolom); break;
    case 4: SchrijfLabelTekst(T(kop), T(tekst), kFormulierKolom); break;
    default: break;
    }
}

// Prints one card as a block of label and value lines. The amounts follow column numbers 1 to 18,
// not the table's order, and nothing is added to the totals.
void DrukKaartFormulier(const TCode& rij)
{
    const TKaart& kaart = HuidigeKaart();
    VoegLegeRegelToe();
    // The mark is attached to the description, so a row without a description field prints its
    // form without it.
    const QString achter = kaart.Merk() == u"*" ? QStringLiteral(" *c") : QString();
    if (rij.OmschrijvingLengte != 0)
        SchrijfLabelTekst(T(rij.OmschrijvingKop), T(kaart.Omschrijving().trimmed() + achter), kFormulierKolom);
    if (rij.TekstLengte != 0)
        SchrijfLabelTekst(T(rij.TekstKop), T(kaart.Omschrijving2().trimmed()), kFormulierKolom);
    QString label = rij.DatumSoort != 0 ? rij.DatumKop : QString();
    if (label.isEmpty()) label = QStringLiteral("Datum");
    SchrijfExtraVeld(rij.DatumSoort, label, rij.DatumKop, kaart.Extraveld1().trimmed());
    if (rij.Datum2Soort != 0) {
        const QString tweede = kaart.Extraveld2().trimmed();
        // The second field takes its own heading only when it has text and its length is at most
        // 9; otherwise it keeps the label of the first field.
        if (!tweede.isEmpty() && rij.Datum2Lengte <= 9) label = rij.Datum2Kop;
        if (label.isEmpty()) label = QStringLiteral("Datum");
        SchrijfExtraVeld(rij.Datum2Soort, label, rij.Datum2Kop, tweede);
    }
    if (HeeftJaNee(rij)) SchrijfLabelTekst(T(rij.VlagKop), T(JaNeeVanLetter(kaart.Indicator())), kFormulierKolom);
    for (int k = 1; k <= 18; ++k)
        if (Gebruikt(rij, k)) SchrijfLabelBedrag(T(KolomKop(rij, k)), kFormulierKolom, Getbedrag(k));
}

// Tests HuidigeKaart against HuidigeCode and g_letter, so all three must be set before the call.
// The code must match in full.
bool KaartHoortBijDoos()
{
    const TKaart& kaart = HuidigeKaart();
    return kaart.Code() == HuidigeCode().Code && kaart.Letter() == g_letter;
}

bool BlokBufferGevuld() { return AfdrukStaat().RegelAantal > 0; }

}  // namespace

// Looks through the used slots of the whole store, whatever the card code, and stops at the first
// hit. Each call scans again, so cards added in between are noticed.
bool KwalificerendBuitenlands(int persoon)
{
    const QString letter = persoon == 1 ? QStringLiteral("F") : QStringLiteral("B");
    const TKaartenbak& bak = Kaartenbak();
    for (int slot = 1; slot <= bak.Capaciteit(); ++slot)
        if (bak.Status(slot) != 0 && bak.Kaart(slot).Letter() == letter) return true;
    return false;
}

QString JaNeeVanLetter(const QString& tekst)
{
    if (tekst == u"j") return QStringLiteral("Ja");
    if (tekst == u"n") return QStringLiteral("Nee");
    return tekst;
}

void DrukDoosKopRegel(const QString& titel, const QByteArray& rechts)
{
    VoegLegeRegelToe();
    QString t = titel;
    QByteArray r = rechts;
    // A title with this text is cut just before it, and the right-hand text, normally the person's
    // mark, gives way to a fixed one.
    const qsizetype verm = t.indexOf(QStringLiteral("VERM VER"));
    if (verm >= 0) {
        t = t.left(verm);
        r = "Verm. verg.";
    }
    const int rl = static_cast<int>(r.size());
    // The three fields fill the line exactly: with a line of 80 and a mark of 4 characters that is
    // 8 + 68 + 4.
    VoegRegelToe(ac::VetAan + MaakLinksVeld(T(HuidigeCode().Code), 8) +
                 MaakLinksVeld(T(t), AfdrukStaat().Regellengte - rl - 8) + MaakRechtsVeld(r, rl) + ac::VetUit);
}

void DrukDoosKop(const QByteArray& rechts)
{
    const TCode& rij = HuidigeCode();
    const QString titel = rij.Titel.size() > kMaxTitel && !rij.KorteTitel.isEmpty() ? rij.KorteTitel : rij.Titel;
    DrukDoosKopRegel(titel, rechts);
}

void DrukDoosKaarten(const TCode& rij, TKaartenbak& kaarten, const QString& letter, const TRubriekRoutine& routine,
                     const QByteArray& rechts, TVersmalling versmalling)
{
    // Must come before anything else, because the box routines and DrukDoosKop read the row from
    // HuidigeCode and not from a parameter.
    HuidigeCode() = rij;
    g_versmalling = versmalling;
    // A row whose short code names another code prints nothing, neither cards nor routine.
    if (!rij.KorteCode.isEmpty() && rij.KorteCode != rij.Code) return;
    if (rij.SchermNummer != kKaartRoutine) {
        if (routine) routine(rij.SchermNummer);
        // A routine may return without writing; the buffer is emptied here only if lines are still
        // waiting in it.
        if (BlokBufferGevuld()) LeegRegelBuffer();
        return;
    }
    g_letter = letter.left(1);
    const TCode& huidig = HuidigeCode();
    int gedrukt = 0;
    for (int slot = 1; slot <= kaarten.Capaciteit(); ++slot) {
        if (kaarten.Status(slot) == 0) continue;
        HuidigeKaart() = kaarten.Kaart(slot);
        if (!KaartHoortBijDoos()) continue;
        if (huidig.Soort == kVorm) {
            // The heading waits for the first matching card, so a box without cards leaves no
            // trace in the print.
            if (gedrukt == 0) DrukDoosKop(rechts);
            DrukKaartFormulier(huidig);
            // Each form is sent out as a block of its own, whereas a table stays in the buffer
            // until its last line is written.
            LeegRegelBuffer();
        } else {
            if (gedrukt == 0) DrukKaartTabelKop(huidig, rechts);
            DrukKaartRegel(huidig);
        }
        ++gedrukt;
    }
    // With a single row the totals would only repeat it, so they need at least two printed cards.
    if (huidig.Soort != kVorm && gedrukt > 1 && huidig.Soort != kZonderTotalen) DrukKaartTotalen(huidig);
    if (gedrukt > 0) LeegRegelBuffer();
}
