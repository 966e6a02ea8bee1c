/*
 * Prints the investment tables of one person: this year's investments and deductions per
 * enterprise, assets from earlier years, a closing overview, the disinvestments, and the
 * environment and energy investments. The section writers take the person from the section state,
 * walk the enterprises that concern that person and make each one current before its rows are
 * read, because the annual accounts data follow the current enterprise. Rows come from stored
 * records and totals from stored figures or inputs, so beyond small sums and differences nothing
 * is calculated here. All printing shares the print state and the row buffer; small guard objects
 * put the amount width, the currency signs and the current enterprise back.
 */
#include "printparts/investeringstabellen.h"

#include "annualaccounts/investeringsregels.h"
#include "annualaccounts/jaarstukdata.h"
#include "calc/fiscal/ondernemersregels.h"
#include "calc/rekenvariabelen.h"
#include "foundation/datums.h"
#include "foundation/getallen.h"
#include "print/afdrukonderdelen.h"
#include "print/afdrukregels.h"
#include "print/afdrukstaat.h"
#include "print/blokbuffer.h"
#include "returndoc/investeringsregister.h"
#include "returndoc/ondernemingen.h"

#include <algorithm>
#include <functional>

namespace {

// For the closing overview: a name column of 27 and six amount columns of eight, the default width
// of Getal. The 27 returns in DrukOverzichtRegel as the longest name that fits, so change both
// together.
const QByteArray KolommenInvesteringen = "L1-27R30-37R38-45R46-53R54-61R62-69R70-77";
// The tables with dates: each date column is ten wide for "dd-mm-yyyy".
const QByteArray KolommenInvesteringenDitJaar = "L1-23R25-34R35-42R43-50R51-58R60-69R70-77";
// Here the second column (27-36) is the ten wide date; the amount columns after it are eight wide.
const QByteArray KolommenEerdereJaren = "L1-25R27-36R38-45R46-53R54-61R62-69R70-77";
// Only for the first two heading lines of the deduction table. Its wider columns 1-18 and 30-44
// span the percentage and amount columns that KolommenAftrek keeps apart.
const QByteArray KolommenAftrekKop = "L1-18R20-27L30-44R46-53R54-61R62-69R70-77";
const QByteArray KolommenAftrek = "L1-10R12-19R20-27L30-37R38-45R46-53R54-61R62-69R70-77";

// Inputs of the person.
constexpr int InvTotaalInvesteringen = 6221, InvAandeelInvesteringen = 6222, InvBetaald = 6218,
              InvBerekend = 6224, InvNogOpen = 6231, InvDitJaar = 6234, InvVolgendJaar = 6235,
              InvBetaaldNietInGebruik = 6236, InvVolgendJaarTotaal = 6237, InvDesinvestering = 6238,
              InvAftrek = 6247;

// The enterprise's investment figures j of the person in its link record
// (figures 61..80 the declarant's, 81..100 the partner's).
namespace fig {
// Offsets within a person's block of twenty, not figure numbers themselves; Figuur adds the start
// of the block.
constexpr int AandeelGeinvesteerd = 0, Geinvesteerd = 1, BetaaldNietInGebruik = 2, Berekend = 3, METoegekend = 4,
              NietToegekend = 5, KIANederland = 6, KIACaribisch = 7, KIAGeinvesteerdNL = 9,
              EerderBetaald = 11, EerderAfgetrokken = 13, EerderTotaal = 14, EerderVolgendJaar = 15,
              EerderDitJaar = 16, KIAInGebruik = 17, KIAInGebruikAandeel = 18, MEGeinvesteerd = 19;
}

// Block start plus offset: KIANederland (6) of the partner (p = 1) is 61 + 20 + 6 = 87. p has to
// be 0 or 1 and j at most 19, otherwise the number lands in another block or past both.
int32_t Figuur(const TOnderneming& o, int p, int j) { return o.Link.Int32(ond::Figuur(61 + 20 * p + j)); }
int64_t In(int p, int n) { return Invoervariabelen()(p, n); }
int Persoon() { return OnderdeelStaat().AfdrukPersoon; }
QByteArray T(const QString& tekst) { return AfdrukDataTekst(tekst); }

// The amount width and the currency signs the tables print with; both are
// set back when the table ends, also when it ends in an error.
class TTabelInstelling {
public:
    // The old values are saved in the initialisers, before the body changes anything. A width of 0
    // leaves the amount width alone and only turns the currency signs off.
    explicit TTabelInstelling(int breedte)
        : m_breedte(AfdrukStaat().Bedraglengte), m_valuta(AfdrukStaat().ValutatekenAfdrukken)
    {
        if (breedte > 0) AfdrukStaat().Bedraglengte = breedte;
        AfdrukStaat().ValutatekenAfdrukken = false;
    }
    // Guards may be nested: SchrijfInvesteringen holds one for the whole section while the totals
    // open another of width 8. Each puts back what it found, so they have to end in reverse order,
    // as local objects do.
    ~TTabelInstelling()
    {
        AfdrukStaat().Bedraglengte = m_breedte;
        AfdrukStaat().ValutatekenAfdrukken = m_valuta;
    }
    // A copy would set the print state back a second time, at its own end, and could undo a
    // setting made since.
    TTabelInstelling(const TTabelInstelling&) = delete;
    TTabelInstelling& operator=(const TTabelInstelling&) = delete;

private:
    int m_breedte;
    bool m_valuta;
};

// A number cell of 8 (or the width) without decimals.
QByteArray Getal(int64_t waarde, bool blancoBijNul, int breedte = 8)
{
    return MaakGetalVeld(breedte, 0, blancoBijNul, static_cast<long double>(waarde));
}
QByteArray Leeg() { return QByteArray(" "); }
// A stored "ddmmyyyy" date as "dd-mm-yyyy", as the rest of the report shows
// dates; a blank for an empty date, any other text as stored.
QByteArray DatumCel(const QString& datum)
{
    const QString d = datum.trimmed();
    if (d.isEmpty()) return Leeg();
    return T(d.size() == 8 ? DatumMetScheidingsteken(d, u'-') : d);
}
// A number with more digits than the width is not cut off but makes the text longer.
QByteArray Nummer(int n, int breedte) { return QByteArray::number(n).rightJustified(breedte); }
QByteArray Procent(long double waarde, int decimalen, int breedte)
{
    return T(RealNaarTekstKomma(breedte, decimalen, waarde).trimmed()) + '%';
}
// Joins the cells with '~'. An empty cell becomes a blank, which keeps later cells in their own
// column and makes sure the separator after an empty first cell is not left out: "A", "", "B"
// gives "A~ ~B".
QByteArray Cellen(std::initializer_list<QByteArray> cellen)
{
    QByteArray regel;
    for (const QByteArray& c : cellen) {
        if (!regel.isEmpty()) regel += '~';
        regel += c.isEmpty() ? Leeg() : c;
    }
    return regel;
}
// Takes at most six positions, because the copy into the array of six is not checked. Positions
// not given are passed on as 0.
void Strepen(std::initializer_list<int> kolommen)
{
    std::array<int, 6> k{};
    std::copy(kolommen.begin(), kolommen.end(), k.begin());
    SchrijfTekstenOpKolommen(k[0], k[1], k[2], k[3], k[4], k[5], '+', '+', '+', '+', '+', '+');
}
// The callers test the number of lines after each row, some with >= 51 and some with > 50, which
// is the same limit.
void LeegAls(bool vol)
{
    if (vol) LeegRegelBuffer();
}

// Field helpers for the two kinds of row.
int32_t E(const ib::TRecordBytes& r, int offset, int b) { return r.Int32(ir::Element(offset, b)); }
// The element b is 0 or 1 for the share of that person; for amounts the row printers read element
// 2 as the whole amount.
long double EX(const ib::TRecordBytes& r, int offset, int b) { return LeesExtendedVeld(r, ir::ExtendedElement(offset, b)); }
// Used for the enterprise's records and for the person's own rows alike, so the description must
// stand at the same offset in both kinds.
QString Omschrijving(const ib::TRecordBytes& r) { return r.Tekst(ir::Omschrijving, 21); }
QString Tekst(const ib::TRecordBytes& r, int offset, int lengte) { return r.Tekst(offset, lengte); }
// Only a lower-case "j" counts; any other text, also an empty one, means no.
bool Caribisch(const ib::TRecordBytes& r, int offset) { return r.Tekst(offset, 1) == QLatin1String("j"); }

// The rows of this year's tables: the enterprise's records 1..100, then the
// person's BVO rows 101..200, each that has a description or an amount.
void VoorElkeRijDitJaar(TOnderneming& o, int p,
                        const std::function<void(const ib::TRecordBytes& r, bool bvo)>& doe)
{
    // These records belong to the enterprise that is current, not to the argument o. The caller
    // therefore has to switch to o first, or the rows of another enterprise are mixed with the own
    // rows of this one. Element 2, the whole amount, decides whether a row without a description
    // is shown, so it also appears when this person's share is zero.
    for (int n = 1; n <= 100; ++n) {
        const ib::TRecordBytes& r = Jaarstukdata().Investering(n);
        if (!Omschrijving(r).isEmpty() || E(r, ir::Bedrag, 2) != 0) doe(r, false);
    }
    for (int n = ond::EersteEigenRegel; n <= ond::LaatsteEigenRegel; ++n) {
        const TInvesteringsRegel& r = o.Investering(p, n);
        if (!Omschrijving(r).isEmpty() || r.Int32(rr::Bedrag) != 0) doe(r, true);
    }
}

// The year 2021 is fixed text in this heading and in the other table headings of this file,
// whereas the name behind the title comes from the annual accounts data.
void DrukInvesteringenKop()
{
    VoegLegeRegelToe();
    SchrijfHoofdKop(T(QStringLiteral("Investeringen in dit boekjaar  ") + Jaarstukdata().Veld(4)));
    VoegTussenregelToe();
    SchrijfKolomRegel("Nr _Omschrijving per~ Datum ~Totaal ~Aandeel ~Uw inv. ~Datum ~Betaald", KolommenInvesteringenDitJaar);
    SchrijfKolomRegel("   _bedrijfsmiddel/~ inves- ~invest. ~in ond. ~bedrag ~in ~bedrag", KolommenInvesteringenDitJaar);
    SchrijfKolomRegel("   _meldingsnr (energie)~ teren ~in 2021 ~ ~ ~gebr. ~in 2021", KolommenInvesteringenDitJaar);
    VoegTussenregelToe();
}

// Prints one row from either kind of record. An enterprise record holds the whole amount in
// element 2 and the person's part in element p; an own row (bvo) has separate fields for the two.
// A new column therefore needs both an ir and an rr offset.
void DrukInvesteringRegel(const ib::TRecordBytes& r, bool bvo, int p, int nummer)
{
    const int32_t bedrag = bvo ? r.Int32(rr::Bedrag) : E(r, ir::Bedrag, 2);
    const QString inGebruik = Tekst(r, bvo ? rr::DatumInGebruik : ir::DatumInGebruik, 8);
    QByteArray eerste = Nummer(nummer, 3) + '_' + T(Omschrijving(r));
    // The mark shows that the whole amount of this row does not count for the investment
    // deduction; the row itself is still printed.
    if (!TeltMeeVoorInvesteringsaftrek(0, bedrag, false)) eerste += " (*)";
    const long double aandeel = bvo ? LeesExtendedVeld(r, rr::Aandeelpercentage) : EX(r, ir::Aandeelpercentage, p);
    // At the personal level of the annual accounts the share percentage is left blank.
    const QByteArray aandeelCel = IsJaarstukPersoonlijkNiveau() ? Leeg() : Procent(aandeel, 2, 0);
    const int32_t eigen = bvo ? r.Int32(rr::BedragAandeel) : E(r, ir::Bedrag, p);
    const int32_t betaald = bvo ? r.Int32(rr::BetaaldAandeel) : E(r, ir::Betaald, p);
    // The amount paid is shown only when the asset was not taken into use in the book year;
    // otherwise the cell stays blank beside the date of use.
    SchrijfKolomRegel(Cellen({eerste, DatumCel(Tekst(r, bvo ? rr::Datum : ir::DatumInvestering, 8)),
                              Getal(bedrag, true), aandeelCel, Getal(eigen, true), DatumCel(inGebruik),
                              DatumInJaarstukBoekjaar(inGebruik) ? Leeg() : Getal(betaald, true)}),
                      KolommenInvesteringenDitJaar);
    // The optional second line holds the notification number, the maximum, or both: number "A1"
    // with maximum 5000 gives "A1 max over 5000". With neither, no line is written.
    QString tweede;
    const QString melding = Tekst(r, bvo ? rr::Meldingsnummer : ir::Meldingsnummer, 10);
    if (!melding.isEmpty()) tweede = melding + u' ';
    const int32_t maximum = bvo ? r.Int32(rr::MaximumAandeel) : E(r, ir::Maximum, p);
    if (maximum != 0) tweede += QStringLiteral("max over ") + QString::number(maximum);
    if (!tweede.isEmpty()) SchrijfLabelTekst(QByteArray(), T(tweede), 5);
    LeegAls(AfdrukStaat().RegelAantal >= 51);
}

// The third heading line uses the columns of the rows themselves, because only there do percentage
// and amount get separate headings.
void DrukAftrekKop()
{
    VoegLegeRegelToe();
    SchrijfKolomRegel("Nr _Kleinschalig-~Aftrek~Energie/milieu-~Aftrek~ Aftrek~ Car.dl.", KolommenAftrekKop);
    SchrijfKolomRegel("   _heidsaftrek~in~aftrek~in~volgend~koninkr.", KolommenAftrekKop);
    SchrijfKolomRegel("   _perc~bedrag~2021~perc~bedrag~2021~jaar~ ", KolommenAftrek);
    VoegTussenregelToe();
}

// Second table for the same rows: the small-scale deduction on the left, the energy and
// environment deductions added together on the right.
void DrukAftrekRegel(const ib::TRecordBytes& r, bool bvo, int p, int nummer)
{
    auto veld = [&](int irOffset, int rrOffset) { return bvo ? r.Int32(rrOffset) : E(r, irOffset, p); };
    // Stored in hundredths of a percent: 2800 / 100 prints as 28,00%. Zero leaves only the row
    // number in the first cell.
    const int32_t kiaPercentage = veld(ir::KIAPercentage, rr::KIAPercentage);
    const long double eia = bvo ? LeesExtendedVeld(r, rr::EIAPercentage) : EX(r, ir::EIAPercentage, p);
    const long double mia = bvo ? LeesExtendedVeld(r, rr::MIAPercentage) : EX(r, ir::MIAPercentage, p);
    QByteArray eerste = Nummer(nummer, 3) + '_';
    if (kiaPercentage != 0) eerste += Procent(kiaPercentage / 100.0L, 2, 4);
    // The two percentages share one cell, so 45,5 and 0 print as 45,5%. The cell is blank only
    // when the environment percentage is zero and the energy percentage is below 0,01.
    const QByteArray mePercentage = (mia == 0 && eia < 0.01L) ? Leeg() : Procent(eia + mia, 1, 5);
    // The first term of each sum is widened to 64 bits, so two large 32-bit amounts cannot
    // overflow when added.
    SchrijfKolomRegel(
        Cellen({eerste, Getal(veld(ir::KIABerekend, rr::KIABerekend), true),
                Getal(veld(ir::KIAToegekend, rr::KIAToegekend), true, 6), mePercentage,
                Getal(int64_t(veld(ir::EIABerekend, rr::EIABerekend)) + veld(ir::MIABerekend, rr::MIABerekend), true),
                Getal(int64_t(veld(ir::EIAToegekend, rr::EIAToegekend)) + veld(ir::MIAToegekend, rr::MIAToegekend),
                      true),
                Getal(veld(ir::NietToegekend, rr::NietToegekend), true),
                Caribisch(r, bvo ? rr::Caribisch : ir::Caribisch) ? QByteArray(" *") : Leeg()}),
        KolommenAftrek);
    LeegAls(AfdrukStaat().RegelAantal >= 51);
}

// This year's tables of the current enterprise; the rows continue the
// part's numbering from `teller`, which ends past the last row printed.
void DrukOndernemingDitJaar(TOnderneming& o, int p, int& teller)
{
    // Kept because both tables number the same rows: with teller at 4, the first row is 5 in the
    // investment table and again 5 in the deduction table. This holds as long as both go through
    // VoorElkeRijDitJaar.
    const int start = teller;
    DrukInvesteringenKop();
    int nummer = start;
    VoorElkeRijDitJaar(o, p, [&](const ib::TRecordBytes& r, bool bvo) { DrukInvesteringRegel(r, bvo, p, ++nummer); });
    {
        // The totals come from the enterprise's stored figures and are not added up from the
        // printed rows. The inner block limits the width of 8 to these lines.
        TTabelInstelling breedte(8);
        Strepen({35, 51, 70});
        SchrijfKolomRegel(Cellen({"   _Totaal", Leeg(), Getal(Figuur(o, p, fig::Geinvesteerd), false), Leeg(),
                                  Getal(Figuur(o, p, fig::AandeelGeinvesteerd), false), Leeg(),
                                  Getal(Figuur(o, p, fig::BetaaldNietInGebruik), false)}),
                          KolommenInvesteringenDitJaar);
        SchrijfKolomRegel(Cellen({"   _Kleinschaligheid NL", Leeg(), Getal(Figuur(o, p, fig::KIAGeinvesteerdNL), false)}),
                          KolommenInvesteringenDitJaar);
        SchrijfKolomRegel(Cellen({"   _Kleinsch.in gebruik", Leeg(), Getal(Figuur(o, p, fig::KIAInGebruik), false),
                                  Leeg(), Getal(Figuur(o, p, fig::KIAInGebruikAandeel), false)}),
                          KolommenInvesteringenDitJaar);
        LeegRegelBuffer();
    }
    VoegLegeRegelToe();
    VoegLegeRegelToe();
    DrukAftrekKop();
    nummer = start;
    VoorElkeRijDitJaar(o, p, [&](const ib::TRecordBytes& r, bool bvo) { DrukAftrekRegel(r, bvo, p, ++nummer); });
    {
        TTabelInstelling breedte(8);
        Strepen({20, 46, 54});
        // Four cells with a column layout of their own, placed under the granted small-scale
        // deduction (20-27), the granted energy and environment deduction (46-53) and the amount
        // for next year (54-61).
        SchrijfKolomRegel(Cellen({"   _Totaal",
                                  Getal(int64_t(Figuur(o, p, fig::KIANederland)) + Figuur(o, p, fig::KIACaribisch), false),
                                  Getal(Figuur(o, p, fig::METoegekend), false),
                                  Getal(Figuur(o, p, fig::NietToegekend), false)}),
                          "L1-16R20-27R46-53R54-61");
        LeegRegelBuffer();
    }
    // Rows raise the number before printing, so teller now holds the last number used: after three
    // rows it is 3 and the next table begins at 4.
    teller = nummer;
}

// The caller supplies the start of the third line, where an enterprise shows the person's share
// percentage and the person's own assets show nothing.
void DrukEerdereKop(const QByteArray& derde, const QByteArray& tweedeIn)
{
    VoegTussenregelToe();
    SchrijfKolomRegel("Nr _Omschrijving per~ Datum ~Betaald~Rest~Aftrek~Aftrek~Car.dl", KolommenEerdereJaren);
    SchrijfKolomRegel("   _bedrijfsmiddel~ " + tweedeIn + "~bedrag~aftrek~in~volgend~koninkrijk", KolommenEerdereJaren);
    SchrijfKolomRegel(derde + " ~ gebr.~in 2021~ 2020~2021~jaar", KolommenEerdereJaren);
    VoegTussenregelToe();
}

// Date of use and amount paid exclude each other: with inBoekjaar the date is shown and the amount
// is blank, without it the reverse. A negative rest becomes 0 and then prints blank: 500
// calculated with 700 already deducted gives -200, so an empty cell.
void DrukEerdereRegel(int nummer, const QString& omschrijving, const QString& inGebruik, bool inBoekjaar,
                      int32_t betaald, int64_t rest, int32_t ditJaar, int32_t volgendJaar, bool caribisch)
{
    SchrijfKolomRegel(Cellen({Nummer(nummer, 2) + " _" + T(omschrijving), inBoekjaar ? DatumCel(inGebruik) : Leeg(),
                              inBoekjaar ? Leeg() : Getal(betaald, true), Getal(std::max<int64_t>(0, rest), true),
                              Getal(ditJaar, true), Getal(volgendJaar, true), caribisch ? "*" : Leeg()}),
                      KolommenEerdereJaren);
    LeegAls(AfdrukStaat().RegelAantal > 50);
}

void DrukEerdereTotaal(int64_t betaald, int64_t rest, int64_t ditJaar, int64_t volgendJaar)
{
    TTabelInstelling breedte(8);
    Strepen({38, 46, 54, 62});
    SchrijfKolomRegel(Cellen({"   _Totaal", Getal(betaald, false), Getal(rest, false), Getal(ditJaar, false),
                              Getal(volgendJaar, false)}),
                      "L1-35R38-45R46-53R54-61R62-69");
    LeegRegelBuffer();
}

// Like this year's tables, this reads the records of the current enterprise, so o must have been
// made current before the call.
void DrukOndernemingEerdereJaren(TOnderneming& o, int p, int& teller)
{
    VoegLegeRegelToe();
    SchrijfHoofdKop(T(QStringLiteral("Uit eerder boekjaar ") + Jaarstukdata().Veld(4)));
    const QString aandeel = (QStringLiteral("Aandeel = ") + RealNaarTekstKomma(0, 2, AandeelPercentage(o.Link, p)).trimmed() +
                             u'%').left(25);
    DrukEerdereKop("   _" + T(aandeel), "in");
    int laatste = teller;
    for (int n = 301; n <= 350; ++n) {
        const ib::TRecordBytes& r = Jaarstukdata().Investering(n);
        // A row without a description is skipped when the earlier and the granted deduction add up
        // to zero, even if it holds an amount paid.
        if (Omschrijving(r).isEmpty() && int64_t(E(r, ir::EerderAfgetrokken, p)) + E(r, ir::TotaalToegekend, p) == 0)
            continue;
        const QString inGebruik = Tekst(r, ir::DatumInGebruik, 8);
        // The number follows the record's place, not the count of printed rows, so skipped records
        // leave gaps. With teller at 4, records 301 and 303 print as 5 and 7 and teller ends at 7;
        // without any rows it stays 4.
        laatste = n - 300 + teller;
        DrukEerdereRegel(laatste, Omschrijving(r), inGebruik, DatumInJaarstukBoekjaar(inGebruik), E(r, ir::Betaald, p),
                         int64_t(E(r, ir::TotaalBerekend, p)) - E(r, ir::EerderAfgetrokken, p),
                         E(r, ir::TotaalToegekend, p), E(r, ir::NietToegekend, p), Caribisch(r, ir::Caribisch));
    }
    // The rest is held at zero or more for the total as a whole, while the rows do this one by
    // one. When a row has a negative rest, the printed rows need not add up to this total.
    DrukEerdereTotaal(Figuur(o, p, fig::EerderBetaald),
                      std::max<int64_t>(0, int64_t(Figuur(o, p, fig::EerderTotaal)) - Figuur(o, p, fig::EerderAfgetrokken)),
                      Figuur(o, p, fig::EerderDitJaar), Figuur(o, p, fig::EerderVolgendJaar));
    teller = laatste;
}

// The person's own earlier-year assets (rows 251..300); true when printed.
bool DrukOverigeEerdereInvesteringen(int p, int teller)
{
    // The open amount alone decides whether the table appears; rows that may exist are not looked
    // at when it is zero.
    if (In(p, InvNogOpen) == 0) return false;
    VoegLegeRegelToe();
    SchrijfHoofdKop("Overige eerder nog niet in gebruik genomen bedrijfsmiddelen");
    DrukEerdereKop("   ", "in ");
    for (int n = 251; n <= 300; ++n) {
        // These rows come from the person's register and not from an enterprise, so it does not
        // matter here which enterprise is current.
        const TInvesteringsRegel& r = Investeringsregister().Regel(p, n);
        if (Omschrijving(r).isEmpty() && int64_t(r.Int32(rr::TotaalToegekend)) + r.Int32(rr::Overdrachtsprijs) == 0)
            continue;
        // Any date of use that is filled in counts here, without the test on the book year that
        // the enterprise's rows get. In these rows the field rr::Overdrachtsprijs takes the place
        // of the deduction of earlier years and is subtracted from the calculated total.
        const QString inGebruik = r.Tekst(rr::DatumInGebruik, 8);
        DrukEerdereRegel(n - 250 + teller, Omschrijving(r), inGebruik, !inGebruik.trimmed().isEmpty(),
                         r.Int32(rr::Betaald), int64_t(r.Int32(rr::TotaalBerekend)) - r.Int32(rr::Overdrachtsprijs),
                         r.Int32(rr::TotaalToegekend), r.Int32(rr::NietToegekend), Caribisch(r, rr::Caribisch));
    }
    DrukEerdereTotaal(In(p, InvBetaaldNietInGebruik), In(p, InvNogOpen), In(p, InvDitJaar), In(p, InvVolgendJaar));
    return true;
}

// Owner 2 stands for both persons, so such an enterprise is printed for either of them, each with
// their own figures. Enterprises without annual accounts are left out, as the tables read their
// rows from them.
bool VanPersoon(const TOnderneming& o, int p) { return (o.Eigenaar() == p || o.Eigenaar() == 2) && HeeftJaarstuk(o); }

void DrukOverzichtRegel(const QString& naam, std::initializer_list<QByteArray> cellen)
{
    QByteArray eerste = T(naam);
    // A name longer than the first column gets a line of its own, and the amounts follow on a line
    // that starts with "-".
    if (naam.size() > 27) {
        VoegRegelToe(eerste);
        eerste = "-";
    }
    QByteArray regel = eerste;
    for (const QByteArray& c : cellen) regel += '~' + c;
    SchrijfKolomRegel(regel, KolommenInvesteringen);
}

// One enterprise can give two lines, one for this year's investments and one for those of earlier
// years. Getal(0, true) fills the columns that do not apply with blanks.
void DrukInvesteringsaftrekOverzicht(int p)
{
    TTabelInstelling breedte(8);
    VoegLegeRegelToe();
    SchrijfHoofdKop("Investeringsaftrek ");
    VoegTussenregelToe();
    SchrijfKolomRegel(" ~ Totaal~ Uw~ Betaald~ Uw~ Aftrek~ Volgend", KolommenInvesteringen);
    SchrijfKolomRegel(" ~ invest.~ aandeel~ bedrag~ aftrek~ in 2021~ jaar", KolommenInvesteringen);
    VoegTussenregelToe();
    TOndernemingen& lijst = Ondernemingen();
    for (int i = 0; i < lijst.Aantal(); ++i) {
        const TOnderneming& o = lijst.Onderneming(i);
        if (!VanPersoon(o, p)) continue;
        auto f = [&](int j) { return Figuur(o, p, j); };
        if (f(fig::Geinvesteerd) != 0)
            DrukOverzichtRegel(o.Naam(), {Getal(f(fig::Geinvesteerd), false), Getal(f(fig::AandeelGeinvesteerd), false),
                                          Getal(f(fig::BetaaldNietInGebruik), false), Getal(f(fig::Berekend), false),
                                          Getal(int64_t(f(fig::KIANederland)) + f(fig::KIACaribisch) + f(fig::METoegekend),
                                                false),
                                          Getal(f(fig::NietToegekend), false)});
        if (f(fig::EerderDitJaar) != 0)
            DrukOverzichtRegel(o.Naam(), {Getal(0, true), Getal(0, true), Getal(f(fig::EerderBetaald), false),
                                          Getal(0, true), Getal(f(fig::EerderDitJaar), false),
                                          Getal(f(fig::EerderVolgendJaar), false)});
    }
    if (In(p, InvNogOpen) != 0)
        DrukOverzichtRegel(QStringLiteral("Oude investeringen"),
                           {Getal(0, true), Getal(0, true), Getal(In(p, InvBetaaldNietInGebruik), false), Getal(0, true),
                            Getal(In(p, InvDitJaar), false), Getal(In(p, InvVolgendJaar), false)});
    Strepen({30, 38, 46, 54, 62, 70});
    // The totals are the person's inputs and not a sum of the lines above.
    SchrijfKolomRegel(Cellen({"   _Totaal", Getal(In(p, InvTotaalInvesteringen), false),
                              Getal(In(p, InvAandeelInvesteringen), false), Getal(In(p, InvBetaald), false),
                              Getal(In(p, InvBerekend), false), Getal(In(p, InvAftrek), false),
                              Getal(In(p, InvVolgendJaarTotaal), false)}),
                      KolommenInvesteringen);
    LeegRegelBuffer();
}

// Makes the enterprise that was current when it was made current again.
class THuidigeOnderneming {
public:
    // Only the index is remembered, so the guard has to be made before the first switch and the
    // list must keep its order while it lives.
    THuidigeOnderneming() : m_index(Ondernemingen().HuidigeIndex()) {}
    ~THuidigeOnderneming()
    {
        TOndernemingen& lijst = Ondernemingen();
        // A negative index or one past the end of the list is ignored, and no switch is made when
        // the right enterprise is already current.
        if (m_index >= 0 && m_index < lijst.Aantal() && lijst.HuidigeIndex() != m_index) lijst.WisselOnderneming(m_index);
    }
    THuidigeOnderneming(const THuidigeOnderneming&) = delete;
    THuidigeOnderneming& operator=(const THuidigeOnderneming&) = delete;

private:
    int m_index;
};

// Expects o to be the current enterprise, because rows 1..100 are read from the annual accounts
// data and only the own rows from o.
void DrukMilieuEnergieInvesteringen(TOnderneming& o, int p)
{
    const int kolom = AfdrukStaat().Kolom[2] - 12;
    SchrijfHoofdKop("Investeringsaftrek milieu/energie");
    SchrijfLabel4Waarden("Omschrijving ", "Totaal", kolom, "Betaald", "Berekende", "Aftrek");
    SchrijfLabel4Waarden("Meldingsnummer/in gebr./%", "investeringen", kolom, "in jaar", "m/e-aftrek", "dit jaar");
    auto regel = [&](const ib::TRecordBytes& r, bool bvo) {
        // Returns 64 bits, so the sums of the energy and environment amounts below cannot
        // overflow.
        auto veld = [&](int irOffset, int rrOffset) -> int64_t { return bvo ? r.Int32(rrOffset) : E(r, irOffset, p); };
        const QString inGebruik = Tekst(r, bvo ? rr::DatumInGebruik : ir::DatumInGebruik, 8);
        const int64_t bedrag = veld(ir::Bedrag, rr::Bedrag);
        SchrijfLabel4Bedragen(T(Omschrijving(r)), kolom, bedrag,
                              DatumInJaarstukBoekjaar(inGebruik) ? 0 : veld(ir::Betaald, rr::BetaaldAandeel),
                              veld(ir::EIABerekend, rr::EIABerekend) + veld(ir::MIABerekend, rr::MIABerekend),
                              veld(ir::EIAToegekend, rr::EIAToegekend) + veld(ir::MIAToegekend, rr::MIAToegekend));
        const long double eia = bvo ? LeesExtendedVeld(r, rr::EIAPercentage) : EX(r, ir::EIAPercentage, p);
        const long double mia = bvo ? LeesExtendedVeld(r, rr::MIAPercentage) : EX(r, ir::MIAPercentage, p);
        QString tweede = Tekst(r, bvo ? rr::Meldingsnummer : ir::Meldingsnummer, 10) + QStringLiteral(" / ") + inGebruik +
                         QStringLiteral(" / ") + RealNaarTekstKomma(0, 2, eia + mia).trimmed() + u'%';
        // A maximum of 0 means the row has none.
        const int64_t maximum = veld(ir::Maximum, rr::Maximum);
        // The maximum is mentioned only when it really limits the amount: with an amount of 10000,
        // a maximum of 8000 is printed and one of 12000 is not.
        if (maximum != 0 && maximum < bedrag) tweede += QStringLiteral(" over maximaal ") + QString::number(maximum);
        VoegRegelToe(T(tweede));
        LeegAls(AfdrukStaat().RegelAantal >= 51);
    };
    for (int n = 1; n <= 100; ++n) {
        const ib::TRecordBytes& r = Jaarstukdata().Investering(n);
        // Selected on the calculated deduction of the whole enterprise (element 2), so a row can
        // appear with zero amounts for this person.
        if (int64_t(E(r, ir::EIABerekend, 2)) + E(r, ir::MIABerekend, 2) != 0) regel(r, false);
    }
    for (int n = ond::EersteEigenRegel; n <= ond::LaatsteEigenRegel; ++n) {
        const TInvesteringsRegel& r = o.Investering(p, n);
        if (int64_t(r.Int32(rr::EIABerekend)) + r.Int32(rr::MIABerekend) != 0) regel(r, true);
    }
}

}  // namespace

// Prints the tables per enterprise, then the person's other earlier assets, then the overview if
// there is more than one block to sum up. teller runs on through all of them, so row numbers do
// not start again at each enterprise.
void SchrijfInvesteringen()
{
    const int p = Persoon();
    TTabelInstelling valuta(0);
    int teller = 0, getoond = 0;
    {
        // Lives only in this block, so the enterprise that was current is back before the
        // remaining tables are printed, and also after an error.
        THuidigeOnderneming terug;
        TOndernemingen& lijst = Ondernemingen();
        for (int i = 0; i < lijst.Aantal(); ++i) {
            TOnderneming& o = lijst.Onderneming(i);
            if (!VanPersoon(o, p)) continue;
            // Tested before the switch, so enterprises with nothing to print are never made
            // current.
            if (Figuur(o, p, fig::METoegekend) == 0 && Figuur(o, p, fig::Geinvesteerd) == 0 &&
                Figuur(o, p, fig::EerderDitJaar) == 0)
                continue;
            // If the switch fails the enterprise is skipped; going on would print the rows of
            // another one under its totals.
            if (!lijst.WisselOnderneming(i)) continue;
            if (Figuur(o, p, fig::Geinvesteerd) != 0 || Figuur(o, p, fig::METoegekend) != 0) {
                DrukOndernemingDitJaar(o, p, teller);
                ++getoond;
            }
            if (Figuur(o, p, fig::EerderDitJaar) != 0) {
                DrukOndernemingEerdereJaren(o, p, teller);
                ++getoond;
            }
        }
    }
    if (DrukOverigeEerdereInvesteringen(p, teller)) ++getoond;
    // Blocks are counted, not enterprises: one enterprise with both this year's and earlier
    // investments counts as two and gets the overview.
    if (getoond > 1) DrukInvesteringsaftrekOverzicht(p);
}

// Prints rows 201..250 of the person's register, numbered by their place: row 203 is number 3,
// also when 202 is empty.
void SchrijfDesinvesteringen()
{
    const int p = Persoon();
    TTabelInstelling breedte(8);
    const QByteArray kolommen = "L1-29R32-37R38-45R46-53R54-61R62-69R70-77";
    SchrijfKolomRegel("Nr_Omschrijving per~  Jaar~ Invest.~ Perc.~       ~ Over-~ Desinv.", kolommen);
    SchrijfKolomRegel("  _bedrijfsmiddel  ~ en nr~ bedrag~ aftrek~       ~ drchts-~ bijtel.", kolommen);
    SchrijfKolomRegel("  _      ~ ~ ~ ~ ~ prijs-~ bedrag", kolommen);
    VoegTussenregelToe();
    for (int n = 201; n <= 250; ++n) {
        const TInvesteringsRegel& r = Investeringsregister().Regel(p, n);
        if (Omschrijving(r).isEmpty() && r.Int32(rr::Bedrag) == 0) continue;
        // Characters three and four of the stored text, a dash and the number at offset 131: a
        // text starting with "2019" and number 7 give "19-7".
        const QByteArray jaar = T(r.Tekst(rr::Datum, 8).mid(2, 2)) + '-' + QByteArray::number(r.Int32(131));
        // Disinvestment rows share the record layout of the other rows but use some fields
        // differently: rr::MIAPercentage fills the deduction percentage column and
        // rr::TotaalToegekend the addition.
        SchrijfKolomRegel(Cellen({QByteArray::number(n - 200).leftJustified(2) + '_' + T(Omschrijving(r)), jaar,
                                  Getal(r.Int32(rr::Bedrag), true),
                                  MaakGetalVeld(3, 1, true, LeesExtendedVeld(r, rr::MIAPercentage)), Leeg(),
                                  Getal(r.Int32(rr::Overdrachtsprijs), true), Getal(r.Int32(rr::TotaalToegekend), true)}),
                          kolommen);
        LeegAls(AfdrukStaat().RegelAantal > 50);
    }
    Strepen({70});
    SchrijfKolomRegel(Cellen({"  _Totaal", Getal(In(p, InvDesinvestering), false, 9)}), "L1-66R69-76");
    LeegRegelBuffer();
}

// Prints a block for each enterprise of the person with environment or energy investments. It is
// not entered in the section table below, so it has to be called directly.
void SchrijfMilieuEnergieInvesteringen()
{
    const int p = Persoon();
    TTabelInstelling valuta(0);
    THuidigeOnderneming terug;
    TOndernemingen& lijst = Ondernemingen();
    for (int i = 0; i < lijst.Aantal(); ++i) {
        TOnderneming& o = lijst.Onderneming(i);
        if (!VanPersoon(o, p) || Figuur(o, p, fig::MEGeinvesteerd) == 0) continue;
        if (!lijst.WisselOnderneming(i)) continue;
        // The figure is read again after the switch, so the decision to print rests on its value
        // at that moment.
        if (Figuur(o, p, fig::MEGeinvesteerd) != 0) DrukMilieuEnergieInvesteringen(o, p);
    }
}

// Enters the two writers in the table of section contents; this has to run before a section is
// looked up there.
void RegistreerInvesteringsOnderdelen()
{
    OnderdeelDiensten().inhoud[onderdeel::Investeringen] = &SchrijfInvesteringen;
    OnderdeelDiensten().inhoud[onderdeel::Desinvesteringen] = &SchrijfDesinvesteringen;
}
