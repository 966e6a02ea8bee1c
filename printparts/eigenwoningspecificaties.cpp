/*
 * Prints the own-home specifications, from the income overview and the deemed rental value to the
 * sale and purchase of a home and the loans from private or foreign lenders. Amounts are read as
 * calculated items of a section and a block; in section 1 the joint block rv::Samen is the usual
 * source and the partner's share is shown as a subtraction. Card tables are looked up by code in
 * the box table and narrowed by card letters and a selection text. Loans come from fixed-layout
 * records per person. Lines gather in the shared buffer, which is emptied between the parts.
 */
#include "printparts/eigenwoningspecificaties.h"
#include "foundation/recordextended.h"

#include "calc/aangiftegegevens.h"
#include "calc/leningenenaandelen.h"
#include "calc/rekenvariabelen.h"
#include "calc/steps/eigenwoning.h"
#include "calc/steps/eigenwoningleningen.h"
#include "foundation/datums.h"
#include "foundation/getallen.h"
#include "foundation/namen.h"
#include "foundation/sofinummer.h"
#include "print/afdrukregels.h"
#include "print/afdrukstaat.h"
#include "print/blokbuffer.h"
#include "printparts/bijzonderesituaties.h"
#include "printparts/inkomensecties.h"
#include "printparts/kaarttabel.h"
#include "printparts/rubriekenreeks.h"
#include "returndoc/doostabel.h"
#include "returndoc/persoonrecords.h"
#include "returndoc/persoonveldnamen.h"
#include "xbrl/specificatieregels.h"

namespace {

constexpr int kLimiet = 99;
// Amounts of a loan row.
constexpr int kHoofdsom = 1, kStand = 3, kHoofdsomValuta = 4, kStandValuta = 5, kSchuld = 6, kRente = 7;

int K(int n) { return AfdrukStaat().Kolom[static_cast<std::size_t>(n)]; }
QByteArray T(const QString& tekst) { return AfdrukDataTekst(tekst); }
bool MBiljet(int p) { return RekenToestand().IsMBiljet[p]; }

// The card tables of a box at the column for the selection, options 7.
void KaartTabelMetSelectie(const char* code, const QString& letters, const QString& selectie)
{
    // An index of 0 or lower means the code is not in the box table; the table is then skipped
    // without a message. The column is derived from the same letters and selection as the table
    // itself, so change them together.
    const int index = ZoekCodeIndex(QString::fromLatin1(code));
    if (index <= 0) return;
    const TCode& rij = Doostabel().Regel(index);
    DrukKaartTabel(rij, letters, kt::Titel | kt::Totalen | kt::Kop, KaartTabelKolomSelectie(letters, rij, selectie),
                   selectie);
    LeegRegelBuffer();
}

// The variant without a selection: column and options are left to DrukKaartTabelStandaard.
void KaartTabelStandaard(const char* code, const QString& letters)
{
    const int index = ZoekCodeIndex(QString::fromLatin1(code));
    if (index <= 0) return;
    DrukKaartTabelStandaard(letters, Doostabel().Regel(index));
    LeegRegelBuffer();
}

// Prints the items of block b and then brings the total down to what falls to person p. Deductions
// are held as positive amounts, so they get a minus here to read as reductions of the income.
void SchrijfOverzicht(int s, int p, int b)
{
    const auto B = [s, b](int item) -> int64_t { return Item(s, b, item); };
    const auto P = [s, p](int item) -> int64_t { return Item(s, p, item); };
    const int ander = AnderePersoon(p);
    const auto A = [s, ander](int item) -> int64_t { return Item(s, ander, item); };
    const int k3 = K(3), k4 = K(4);
    bool posten = false;
    // The overview needs a non-zero sum of items 134 and 138 and also at least one of these
    // separate items. Both are settled before anything is printed.
    for (int item : {131, 132, 133, 151, 150, 136, 137, 884, 831}) posten = posten || B(item) != 0;
    if (B(134) + B(138) != 0 && posten) {
        SchrijfLabelBedragNietNul("Eigenwoningforfait", k4, B(131));
        SchrijfLabelBedragNietNul("Belast deel uit een kapitaalsverzekering eigen woning", k4, B(132));
        SchrijfLabelBedragNietNul("Inkomsten uit tijdelijk verhuur van de eigen woning", k4, B(133));
        SchrijfLabelBedragNietNul("Aftrekbare rente eigenwoningschuld bij Nederlandse bank e.d.", k4, -B(150));
        // The text does not fit beside one amount, so its first half goes out as a plain line.
        // Both halves hang on this test, or a half sentence would remain.
        if (B(831) != 0) {
            VoegRegelToe("Aftrekbare rente eigenwoningschuld afgesloten na 31/12/2012 bij");
            SchrijfLabelBedrag("bijvoorbeeld een familielid, buitenlandse bank of eigen bv", k4, -B(831));
        }
        SchrijfLabelBedragNietNul("Financieringskosten eigen woning", k4, -B(151));
        SchrijfLabelBedragNietNul("Rente restschuld vroegere eigen woning", k4, -B(136));
        SchrijfLabelBedragNietNul("Periodieke betalingen voor erfpacht, opstal en beklemming", k4, -B(137));
        SchrijfPlusStreep(k4);
        // Shows how the joint total is divided: -6000 for both less -2000 for the partner leaves
        // -4000, which the total line below prints as p's own item 139.
        if (s == 1 && A(139) != 0) {
            SchrijfBedragOpKolom(k4, Item(s, rv::Samen, 139));
            SchrijfLabelBedrag("Deel partner", k4, A(139));
            SchrijfMinStreep(k4);
        }
        SchrijfLabelBedragOfNihil("Totaal inkomsten uit eigen woning", k4, P(139));
        SchrijfTotaalStreep(k4);
        // The split into income and deductions is shown when both partners have a share; with one
        // of them at zero there is no division to explain.
        if (s == 1 && P(139) != 0 && A(139) != 0) {
            SchrijfLabelBedrag("Deel inkomsten dat u toerekent aan uzelf", k3, P(134));
            SchrijfLabelBedrag("Deel aftrekposten dat u toerekent aan uzelf", k3, P(138));
        }
    }
    // Stands outside the condition of the overview, so this deduction is also printed when the
    // overview was left out.
    if (P(148) != 0) {
        VoegLegeRegelToe();
        if (s == 1 && A(148) != 0) {
            SchrijfLabelBedrag("Aftrek wegens geen of een kleine eigenwoningschuld", k4, Item(s, rv::Samen, 148));
            SchrijfLabelBedrag("Deel partner", k4, A(148));
            SchrijfMinStreep(k4);
        }
        SchrijfLabelBedragOfNihil("Aftrek wegens geen of een kleine eigenwoningschuld", k4, P(148));
        SchrijfTotaalStreep(k4);
    }
}

// Collects the dwellings of code 1110.00 for block b and prints the value and the deemed rental
// value of each. Without rows not even the heading is written.
void SchrijfForfaitRegels(int s, int b)
{
    const int n = VerzamelSpecificaties(b, 0, 114, QStringLiteral("1110.00"), kLimiet, srmodus::Fout, false, QString(),
                                        MBiljetKaartSoort(b));
    if (n <= 0) return;
    const int k2 = K(2), k3 = K(3), k4 = K(4);
    SchrijfHoofdKop("Eigenwoningforfait");
    for (int i = 1; i <= n; ++i) {
        const TSpecRegel& r = SpecificatieRegels().Regel(i);
        if (r.B(1) == 0) continue;
        // One filled text out of 5, 6, 8 and 9 is enough to print an address; texts 7 and 10 alone
        // are not.
        if (!(r.T(5) + r.T(6) + r.T(8) + r.T(9)).isEmpty()) {
            const auto [eerste, tweede] = MaakAdresRegels(r.T(5), r.T(6), r.T(7), r.T(8), r.T(9), r.T(10));
            SchrijfLabelTekst(T(r.T(1)), T(eerste), k2);
            SchrijfLabelTekst(T(r.T(3)), T(tweede), k2);
        } else {
            // Without an address the dwelling is named by its number: a text 3 of nine or more
            // characters is shown as the WOZ object number, a shorter one gives way to text 1.
            const QString waarde = r.T(3).size() >= 9 ? QStringLiteral("WOZ-objectnr. ") + r.T(3) : r.T(1);
            SchrijfLabelTekst(T(r.T(3)), T(waarde), k2);
        }
        QByteArray label = "WOZ-Waarde";
        // Full ownership goes unmentioned; at 50 the label becomes "WOZ-Waarde (50% eigendom) en
        // forfait".
        if (r.B(2) != 100) label += " (" + QByteArray::number(r.B(2)) + "% eigendom)";
        label += " en forfait";
        // The dwelling's mark, empty ("L") or temporary ("T"), stands in the
        // card's second date column, which the rows carry as text 4.
        const QString status = r.T(4).left(1).toUpper();
        if (status == u"L") label += " (Leeg)";
        if (status == u"T") label += " (Tijdelijk)";
        SchrijfLabel2Bedragen(label, k3, r.B(1), r.B(3));
    }
    // One dwelling is its own total. The sum is item 131 of the block, not an addition of the
    // printed rows.
    if (n > 1) {
        SchrijfPlusStreep(k4);
        SchrijfBedragOpKolom(k4, Item(s, b, 131));
    }
    SchrijfTotaalStreep(k4);
}

void SchrijfGeenOfKleineSchuld(int s, int p, int b)
{
    const auto B = [s, b](int item) -> int64_t { return Item(s, b, item); };
    // Goes on when the deemed rental value is higher than the deductions: 3000 against 1200 is
    // printed, 1200 against 3000 or equal amounts are not.
    if (B(131) - B(138) <= 0) return;
    const int ander = AnderePersoon(p);
    const int k3 = K(3);
    SchrijfHoofdKop("Aftrek wegens geen of kleine eigenwoningschuld");
    SchrijfLabelBedrag("Eigenwoningforfait", k3, B(131));
    SchrijfLabelBedrag("Aftrekposten eigen woning", k3, B(138));
    SchrijfLabelBedragNietNul("Vooruitbetaalde rente e.d.", k3, B(130));
    SchrijfMinStreep(k3);
    // Read from the calculation; the subtraction in the test above leaves the prepaid interest out
    // and cannot serve as this figure.
    SchrijfLabelBedrag("Verschil", k3, B(330));
    VoegLegeRegelToe();
    // With a partner's share the block amount and that share come first, so that p's own amount
    // below reads as the remainder.
    if (b == rv::Samen && Item(s, ander, 148) != 0) {
        SchrijfLabelBedrag("Aftrekpost geen of kleine eigenwoningschuld", k3, B(148));
        SchrijfLabelBedrag("Toegerekend aan partner", k3, Item(s, ander, 148));
        SchrijfMinStreep(k3);
    }
    SchrijfLabelBedrag("Aftrek wegens geen of kleine eigenwoningschuld", k3, Item(s, p, 148));
    SchrijfTotaalStreep(k3);
    LeegRegelBuffer();
}

QByteArray DatumTekst(const QString& datum) { return T(DatumMetScheidingsteken(datum, u'-')); }

// The amount with thousands points, left in 11 positions.
QByteArray ValutaBedrag(int32_t bedrag) { return LinksUitlijnen(T(IntNaarTekstPunten(bedrag, 10).trimmed()), 11); }

}  // namespace

QByteArray AflossingsvormTekst(const QString& letter)
{
    // Looks at the first character, in lower case. Another letter, a capital included, or an empty
    // text gives an empty result.
    if (letter.startsWith(u'a')) return "Annuiteit";
    if (letter.startsWith(u'l')) return "Lineair";
    if (letter.startsWith(u'r')) return "Rest";
    return {};
}

// Prints the whole own-home section for person p in calculation section s. The block is chosen
// first, because the tests, the card letters and most amounts below depend on it.
void SchrijfEigenWoning(int s, int p)
{
    const int b = s == 1 ? rv::Samen : p;
    if (Item(s, b, 139) == 0 && Item(s, b, 166) == 0) return;
    // A person to whom nothing was allotted gets the section only when this question was answered
    // with "j". The answer is read from the declarant, also when p is the partner.
    if (Item(s, p, 139) == 0 && PersoonAntwoord(pr::Aangever, pantw::Jn_woningAfdrukBijNultoerekening) != u"j")
        return;
    SchrijfSubKop("Eigen woning");
    SchrijfSectieKop("Overzicht inkomsten uit eigen woning");
    SchrijfOverzicht(s, p, b);
    LeegRegelBuffer();

    // The digits choose which card tables are printed. In the case below digit 1 drops out of both
    // texts, and the person's own debts, read from section 0, are printed as separate lines.
    QString selectie1150 = QStringLiteral("123"), selectie1162 = QStringLiteral("13");
    if ((b == rv::Samen && SomItem2NietNul()) || MBiljet(p)) {
        selectie1150 = QStringLiteral("23");
        selectie1162 = QStringLiteral("3");
        SchrijfLabelBedragNietNul("Eigenwoningschuld", K(3), Item(0, p, 836));
        SchrijfLabelBedragNietNul("Restschuld voormalige eigen woning", K(3), Item(0, p, 144));
        LeegRegelBuffer();
    }
    SchrijfForfaitRegels(s, b);
    LeegRegelBuffer();
    const QString letters = KaartLetters(b, MBiljetKaartSoort(b), true);
    KaartTabelStandaard("1120.00", letters);
    KaartTabelStandaard("1130.00", letters);
    KaartTabelMetSelectie("1150.00", letters, selectie1150);
    KaartTabelStandaard("1160.00", letters);
    KaartTabelMetSelectie("1162.00", letters, selectie1162);
    // Takes p and not b, because the loan rows are kept per person; the function finds the block
    // for its total itself.
    SchrijfTotaalEigenwoningschuld(p);
    SchrijfGeenOfKleineSchuld(s, p, b);
}

void SchrijfBijleenregeling(int s, int p)
{
    // Section 1 uses the joint block unless its item 173 is 1; then, as in the other sections, the
    // person's own amounts are printed.
    const int c = s == 1 && Item(1, rv::Samen, 173) != 1 ? rv::Samen : p;
    const auto C = [s, c](int item) -> int64_t { return Item(s, c, item); };
    if (C(156) + C(155) + C(163) == 0) return;
    const int k3 = K(3), k4 = K(4);
    int kolom = k4;
    SchrijfSectieKop("Bijleenregeling");
    // A filled sale year other than 2021, such as 2019, gives this remark and moves the lines of
    // the sale to column 3. The reserve and the purchase lines stay in column 4.
    if (C(174) != 0 && C(174) != 2021) {
        VoegLegeRegelToe();
        VoegRegelToe("De woning is verkocht in " + QByteArray::number(static_cast<qlonglong>(C(174))) +
                     " en hoeft niet in de aangifte van dit jaar");
        VoegRegelToe("te worden vermeld.");
        VoegLegeRegelToe();
        kolom = k3;
    }
    SchrijfLabelBedrag("Verkoopprijs van de verkochte woning", kolom, C(156));
    SchrijfLabelBedragNietNul("Verkoopkosten van de verkochte woning", kolom, -C(157));
    SchrijfLabelBedrag("Eigenwoningschuld van de verkochte woning", kolom, -C(158));
    SchrijfPlusStreep(kolom);
    SchrijfLabelBedrag("Overwaarde van de verkochte woning", kolom, C(175));
    SchrijfLabelBedrag("Eigenwoningreserve op 1 januari 2021", k4, C(172));
    SchrijfPlusStreep(kolom);
    SchrijfLabelBedrag("Vervreemdingssaldo eigen woning", kolom, C(167));
    VoegLegeRegelToe();
    SchrijfLabelBedrag("Aankoopprijs van de gekochte woning", k4, C(160));
    SchrijfLabelBedragNietNul("Aankoopkosten van de gekochte woning", k4, C(161));
    SchrijfLabelBedrag("Eigenwoningschuld van de gekochte woning op 31 december 2021", k4, C(162));
    SchrijfLabelBedragNietNul("Kosten onderhoud of verbouwing van eigen woning", k4, C(163));
    SchrijfLabelBedragNietNul("Schulden i.v.m. onderhoud/verbetering van de eigen woning", k4, C(164));
    SchrijfLabelBedragNietNul("Aflossing in 2021 op eigenwoningschuld van de eigen woning", k4, C(165));
    VoegLegeRegelToe();
    SchrijfLabelBedrag("Eigenwoningreserve op 31 december 2021", k4, C(155));
    SchrijfTotaalStreep(k4);
    LeegRegelBuffer();
    const int van = ZoekCodeIndex(QStringLiteral("1210.00"));
    const int tot = ZoekCodeIndex(QStringLiteral("1230.00"));
    // The loop walks the box table by index, so both codes must be found and stand in this order.
    // The row of 1230.00 itself is included.
    if (van <= 0 || tot < van) return;
    for (int i = van; i <= tot; ++i) DrukKaartTabelStandaard(PersoonLetters(p), Doostabel().Regel(i));
}

// Prints the own-home cards as rubric k, with the low 7 bits of pb as the person. Each code has
// its own column and selection, and the loans follow after the buffer has been emptied.
void SchrijfEigenWoningKaarten(int k, int pb)
{
    const int p = pb & 0x7F;
    const int q = RekenToestand().Berekeningsvariant[p] == 1 ? rv::Samen : p;
    const QString letters = KaartLetters(q, MBiljet(p) ? 12 : 0, true);
    // The same test as in SchrijfEigenWoning for a joint block; it takes digit 1 out of the
    // selections for 1150.00 and 1162.00.
    const bool apart = q == rv::Samen && SomItem2NietNul();
    SchrijfRubriekKaarten(k, q, QStringLiteral("1130.00"), K(4), letters, QStringLiteral("3"));
    SchrijfRubriekKaarten(k, q, QStringLiteral("1150.00"), K(2), letters,
                          apart || MBiljet(p) ? QStringLiteral("23") : QStringLiteral("123"));
    SchrijfRubriekKaarten(k, q, QStringLiteral("1160.00"), K(4), letters, QStringLiteral("2"));
    SchrijfRubriekKaarten(k, q, QStringLiteral("1162.00"), K(3), letters, apart ? QStringLiteral("3") : QStringLiteral("13"));
    LeegRegelBuffer();
    SchrijfTotaalEigenwoningschuld(p);
}

// Prints loan row n of person p as one block. The record is read by byte offset, so the offsets
// and lengths in lr must match its layout. Whether the row is filled or belongs in the return is
// not tested here; the callers do that.
void SchrijfEigenwoningschuldAnderen(int p, int n)
{
    const ib::TRecordBytes& r = LeningenEnAandelen().Lening(p, n);
    const auto tekst = [&r](int offset, int lengte) { return r.Tekst(offset, lengte); };
    const auto bedrag = [&r](int nr) { return r.Int32(lr::BedragOffset(nr)); };
    QByteArray periode = "einde jaar";
    // For a person who died in 2021 the balance is labelled with the day of death instead of the
    // year end: a date starting with "1503" gives "15/03". Both balance labels below use this
    // text.
    if (OverledenIn2021(p)) {
        const QString datum = PersoonVeld(p, pveld::P_Dat_OVerl);
        periode = T(datum.left(2) + u'/' + datum.mid(2, 2));
    }
    const int k1 = K(1), k2 = K(2), k3 = K(3);
    SchrijfSectieKop("Eigenwoningschuld bij anderen dan administratieplichtigen");
    SchrijfLabelTekst("Verstrekker van de lening",
                      T(SamengesteldeNaam(tekst(lr::Voorletters, lr::VoorlettersLengte),
                                          tekst(lr::Tussenvoegsel, lr::TussenvoegselLengte), tekst(lr::Naam, lr::NaamLengte))),
                      k1);
    // simplified() closes the double blank that an empty house number would leave and drops the
    // one after a missing addition.
    SchrijfLabelTekst("Adres",
                      T((tekst(lr::Adres, lr::AdresLengte) + u' ' + tekst(lr::Huisnummer, lr::HuisnummerLengte) + u' ' +
                         tekst(lr::Toevoeging, lr::ToevoegingLengte))
                            .simplified()),
                      k1);
    SchrijfLabelTekst("Plaats",
                      T((tekst(lr::Postcode, lr::PostcodeLengte) + u' ' + tekst(lr::Plaats, lr::PlaatsLengte) + u' ' +
                         tekst(lr::Land, lr::CodeLengte))
                            .trimmed()),
                      k1);
    const QString bsn = tekst(lr::Bsn, lr::BsnLengte);
    if (!bsn.isEmpty()) SchrijfLabelTekst("BSN/RSIN", T(FormatteerBSN(bsn)), k1);
    const QString tin = tekst(lr::Tin, lr::TinLengte);
    if (!tin.isEmpty()) SchrijfLabelTekst("TIN", T(tin), k1);
    VoegLegeRegelToe();
    SchrijfLabelTekst("Omschrijving", T(tekst(lr::Omschrijving, lr::OmschrijvingLengte)), k1);
    const QString nummer = tekst(lr::Nummer, lr::NummerLengte);
    if (!nummer.isEmpty()) SchrijfLabelTekst("Nummer", T(nummer), k1);
    SchrijfLabelTekst("Looptijd ",
                      DatumTekst(tekst(lr::Begindatum, lr::DatumLengte)) + " -  " +
                          DatumTekst(tekst(lr::Einddatum, lr::DatumLengte)),
                      k1);
    SchrijfLabelTekst("Vorm", AflossingsvormTekst(QString(QChar(r.Byte(lr::Leningvorm)))), k1);
    // The rate is stored in the record as an extended number, not as an Int32 like the amounts,
    // and so needs its own reader.
    SchrijfLabelTekst("Rentepercentage", T(RealNaarTekstKomma(5, 3, ib::LeesRecordExtended(r, lr::Rentepercentage)) + u'%'), k1);
    VoegLegeRegelToe();
    SchrijfLabelBedrag("Hoofdsom in Euro's", k2, bedrag(kHoofdsom));
    SchrijfLabelBedrag("Stand " + periode + " in Euro's", k2, bedrag(kStand));
    const QString valuta = tekst(lr::Valuta, lr::CodeLengte);
    // An empty currency counts as euro. Foreign amounts go out as text instead of through the
    // amount functions, hence the fixed width of ValutaBedrag and the column four positions
    // further on.
    if (!valuta.isEmpty() && valuta != u"EUR") {
        SchrijfLabelTekst("Hoofdsom in " + T(valuta), ValutaBedrag(bedrag(kHoofdsomValuta)), k2 + 4);
        SchrijfLabelTekst("Stand " + periode + " in " + T(valuta), ValutaBedrag(bedrag(kStandValuta)), k2 + 4);
    }
    SchrijfLabel2Bedragen("Eigenwoningschuld en betaalde rente ", k2, bedrag(kSchuld), bedrag(kRente));
    if (AfdrukSoort() == 4) {
        // The input print also shows the loan's check remarks.
        const QString periodeTekst = tekst(lr::Periode, lr::PeriodeLengte);
        const QString opmerking = tekst(lr::Status, lr::StatusLengte);
        if (!periodeTekst.isEmpty()) VoegRegelToe(T(periodeTekst));
        if (!opmerking.isEmpty()) VoegRegelToe(T(opmerking));
        // The same byte by which SchrijfTotaalEigenwoningschuld decides whether a loan is included
        // in the return.
        if (r.Byte(lr::Renterij) != 0) VoegRegelToe("In verzending");
    }
    if (AfdrukSoort() == 2) SchrijfTotaalStreep(k3);
    LeegRegelBuffer();
}

// Prints the included loans of p and, in section 1, those of the partner after them. One counter
// runs over both, since the total covers the loans of both together.
void SchrijfTotaalEigenwoningschuld(int p)
{
    // A loan row is included in the return when it carries interest.
    const auto opgenomen = [](int q, int i) { return LeningenEnAandelen().Lening(q, i).Byte(lr::Renterij) != 0; };
    int aantal = 0;
    // Rows are numbered from 1 to la::Rijen inclusive. A row that is not included is passed over
    // and does not end the list, so gaps do no harm.
    for (int i = 1; i <= la::Rijen; ++i) {
        if (!opgenomen(p, i)) continue;
        SchrijfEigenwoningschuldAnderen(p, i);
        ++aantal;
    }
    const int s = RekenToestand().Berekeningsvariant[p];
    if (s == 1) {
        const int ander = AnderePersoon(p);
        for (int i = 1; i <= la::Rijen; ++i) {
            if (!opgenomen(ander, i)) continue;
            SchrijfEigenwoningschuldAnderen(ander, i);
            ++aantal;
        }
    }
    const int b = s == 1 ? rv::Samen : p;
    // A single loan is its own total. The total is also left out for a joint block when
    // SomItem2NietNul holds, the case in which SchrijfEigenWoning prints the debts per person.
    if (aantal < 2 || (b == rv::Samen && SomItem2NietNul())) return;
    VoegLegeRegelToe();
    // Debt and interest come from items 826 and 831 of the block and are not added up from the
    // rows printed above.
    SchrijfLabel2Bedragen("Totaal schuld 31/12 en rente ", K(2), Item(s, b, 826), Item(s, b, 831));
    LeegRegelBuffer();
}

// Tests the filled mark and not the interest byte, so loans that stay out of the return are
// printed as well. The partner's loans and a total are not part of this list.
void SchrijfAlleLeningen(int p)
{
    for (int i = 1; i <= la::Rijen; ++i)
        if (LeningenEnAandelen().Lening(p, i).Byte(lr::Gevuld) != 0) SchrijfEigenwoningschuldAnderen(p, i);
}
