/*
 * Supplies the row-level operations under the investment deduction: extended values in byte
 * records, the indexed work area of totals, the split of an enterprise's amount over two persons,
 * the financial-year date test, and the sorts and input tests of rows. Sorting takes two steps.
 * ZetSorteersleutel stores a key in the row, and a Sorteer function later orders rows by that
 * stored key alone, so a row whose date changed needs a new key first. The sorts and the key
 * setter change the rows in place. The totals live in one static object shared by every caller and
 * keep their values until WisInvesteringstotalen runs.
 */
#include "annualaccounts/investeringsregels.h"

#include "annualaccounts/jaarstukdata.h"
#include "annualaccounts/ondernemingsrecord.h"
#include "calc/aangiftegegevens.h"
#include "calc/steps/berekeningsvarianten.h"
#include "foundation/checkedint.h"
#include "foundation/datums.h"
#include "foundation/extended80.h"
#include "foundation/getallen.h"
#include "returndoc/investeringsregister.h"
#include "returndoc/ondernemingen.h"

#include <utility>

namespace {

// Flattens the four coordinates with the column varying fastest, then row code, part and block.
// Block 2, part 1, code 103, column 4 gives ((2 x 3 + 1) x 20 + 2) x 18 + 4 = 2560 of 3240 cells.
// Each coordinate is checked separately because a column of 18 would otherwise land unnoticed in
// the next row.
std::size_t CelIndex(int blok, int deel, int code, int kolom)
{
    ib::ChkIndex(blok, 0, TInvesteringstotalen::Blokken - 1);
    ib::ChkIndex(deel, 0, TInvesteringstotalen::Delen - 1);
    ib::ChkIndex(code, 101, 100 + TInvesteringstotalen::Rijen);
    ib::ChkIndex(kolom, 0, TInvesteringstotalen::Kolommen - 1);
    return static_cast<std::size_t>(((blok * TInvesteringstotalen::Delen + deel) * TInvesteringstotalen::Rijen +
                                     (code - 101)) * TInvesteringstotalen::Kolommen + kolom);
}

// The exchange sort of the register: for each position k from the last down
// to the second, every row j before it swaps with k when k's key is smaller.
template <typename Rij, typename Sleutel, typename Voor>
void Uitwisselsorteer(int eerste, int laatste, Rij rij, Sleutel sleutel, Voor voor)
{
    // After the pass for k, position k holds the largest key of the rows up to k, which gives
    // ascending order. Equal keys can change their relative order: keys 5a, 5b, 3 become 3, 5b,
    // 5a, because 3 trades places directly with 5a.
    for (int k = laatste; k > eerste; --k)
        for (int j = eerste; j < k; ++j)
            if (voor(sleutel(rij(k)), sleutel(rij(j)), rij(k), rij(j))) std::swap(rij(j), rij(k));
}

// The comparison is strict, so rows with equal keys are not exchanged with each other.
bool KleinereSleutel(int32_t k, int32_t j, const ib::TRecordBytes&, const ib::TRecordBytes&) { return k < j; }

}  // namespace

long double LeesExtendedVeld(const ib::TRecordBytes& r, int offset)
{
    // The upper bound leaves room for the whole extended value, not just for its first byte.
    ib::ChkIndex(offset, 0, r.Grootte() - ib::ExtendedGrootte);
    return ib::LeesExtended(r.Data() + offset);
}

void ZetExtendedVeld(ib::TRecordBytes& r, int offset, long double waarde)
{
    ib::ChkIndex(offset, 0, r.Grootte() - ib::ExtendedGrootte);
    ib::SchrijfExtended(r.Data() + offset, waarde);
}

int32_t& TInvesteringstotalen::Cel(int blok, int deel, int code, int kolom)
{
    return m_cellen[CelIndex(blok, deel, code, kolom)];
}

int32_t TInvesteringstotalen::Cel(int blok, int deel, int code, int kolom) const
{
    return m_cellen[CelIndex(blok, deel, code, kolom)];
}

long double& TInvesteringstotalen::Percentage(int blok, int deel, int code, int welke)
{
    ib::ChkIndex(welke, 0, 1);
    // Dividing the index of column 0 by the 18 columns gives the row's sequence number, and each
    // row has two percentages. Block 2, part 1, code 103 is row 142, so its percentages are at 284
    // and 285.
    return m_percentages[CelIndex(blok, deel, code, 0) / Kolommen * 2 + static_cast<std::size_t>(welke)];
}

int32_t TInvesteringstotalen::Positie(int blok, int positie) const
{
    ib::ChkIndex(positie, 0, PositiesPerBlok - 1);
    // A stored row takes 23 places, of which 0-17 are the int32 columns. Position 510 is part 1
    // with remainder 50, hence code 103 and column 4; position 524 would be column 18 and returns
    // 0.
    const int kolom = positie % 460 % 23;
    if (kolom >= Kolommen) return 0;
    return Cel(blok, positie / 460, 101 + positie % 460 / 23, kolom);
}

void TInvesteringstotalen::Wis()
{
    m_cellen.fill(0);
    m_percentages.fill(0);
}

// The object is created with zeros on the first call, and every later call returns the same one.
TInvesteringstotalen& Investeringstotalen()
{
    static TInvesteringstotalen totalen;
    return totalen;
}

void WisInvesteringstotalen()
{
    Investeringstotalen().Wis();
    Investeringsregister().Samenvatting.Wis();
}

bool DatumInJaarstukBoekjaar(const QString& datum)
{
    if (datum.isEmpty()) return false;
    bool getal = false;
    // Only the last four characters are tested here, before the text reaches the date comparisons.
    datum.mid(4, 4).toInt(&getal);
    if (!getal) return false;
    const TJaarstukData& d = Jaarstukdata();
    // Both limits are inclusive: the first and the last day of the financial year count as within
    // it.
    return !DatumEerder(datum, d.Veld(2)) && !DatumEerder(d.Veld(3), datum);
}

bool IsPersoonlijkNiveau(const ib::TRecordBytes& link) { return link.Tekst(ond::OffNiveauLetter, 1) == QLatin1String("1"); }

bool IsJaarstukPersoonlijkNiveau()
{
    TOndernemingen& lijst = Ondernemingen();
    // The index test must come first, so that the link record is read only when there is a current
    // enterprise.
    return lijst.HuidigeIndex() >= 0 && IsPersoonlijkNiveau(lijst.HuidigeOnderneming().Link);
}

long double AandeelPercentage(const ib::TRecordBytes& link, int persoon)
{
    ib::ChkIndex(persoon, 0, 1);
    const int eigenaar = link.Int32(olr::Eigenaar);
    const bool eenEigenaar = eigenaar == 0 || eigenaar == 1;
    // At personal level a single owner has everything and the stored percentages are ignored. With
    // owner 2, both persons, even a personal-level record falls through to the stored percentages.
    if (IsPersoonlijkNiveau(link) && eenEigenaar) return persoon == eigenaar ? 100 : 0;
    if (persoon != eigenaar && eigenaar != 2) return 0;
    return LeesExtendedVeld(link, persoon == 0 ? olr::PercentageAangever : olr::PercentagePartner);
}

int32_t AandeelBedrag(const ib::TRecordBytes& link, int persoon, int32_t bedrag)
{
    const int eigenaar = link.Int32(olr::Eigenaar);
    const bool eenEigenaar = eigenaar == 0 || eigenaar == 1;
    // The same cases as in AandeelPercentage, handled first so that a sole owner gets the amount
    // itself, without arithmetic or rounding.
    if (IsPersoonlijkNiveau(link) && eenEigenaar) return persoon == eigenaar ? bedrag : 0;
    if (persoon != eigenaar && eigenaar != 2) return 0;
    // Adding 0.5 before truncating rounds a positive amount: 50% of 101 is 50.5, plus 0.5 gives
    // 51. Each person's share is rounded on its own, so two shares of 50% are both 51.
    return ib::ChkTrunc(bedrag * AandeelPercentage(link, persoon) / 100 + 0.5L);
}

QString EigenAandeelTekst()
{
    static const QString kop = QStringLiteral("Aandeel in onderneming ");
    TOndernemingen& lijst = Ondernemingen();
    if (lijst.HuidigeIndex() < 0) return kop + QStringLiteral("100%");
    const ib::TRecordBytes& link = lijst.HuidigeOnderneming().Link;
    if (IsPersoonlijkNiveau(link)) return kop + QStringLiteral("100%");
    auto procent = [&link](int p) { return RealNaarTekstKomma(0, 2, LeesExtendedVeld(link, p == 0 ? olr::PercentageAangever : olr::PercentagePartner)); };
    const int eigenaar = link.Int32(olr::Eigenaar);
    QString tekst;
    if (eigenaar == 2)
        tekst = kop + procent(0) + QStringLiteral("% (aangever) ") + procent(1) + QStringLiteral("% (") +
                PartnerSoortTekst(BerekeningsvariantGegevens().PartnerSoort) + QStringLiteral(")");
    else
        tekst = kop + procent(eigenaar == 1 ? 1 : 0) + QStringLiteral("%");
    // The partner's description has a variable length, so the cut is made on the finished text.
    return tekst.left(70);
}

bool IsMilieuCategorie(const QString& categorie)
{
    return categorie == QLatin1String("1") || categorie == QLatin1String("2") || categorie == QLatin1String("3");
}

void ZetSorteersleutel(ib::TRecordBytes& r, int sleutel, int omschrijving, int datum, int32_t bedrag)
{
    const int32_t dag = DatumNaarDagnummer(r.Tekst(datum, 8));
    // Read before the placeholder is written below, so that in this call a row with only an amount
    // is keyed as undescribed.
    const bool beschreven = !r.Tekst(omschrijving, 21).isEmpty();
    if (dag != 0) {
        r.ZetInt32(sleutel, dag);
    } else if (beschreven) {
        r.ZetInt32(sleutel, SleutelZonderDatumMetOmschrijving);
    } else if (bedrag != 0) {
        r.ZetInt32(sleutel, SleutelZonderDatumMetBedrag);
    } else {
        r.ZetInt32(sleutel, SleutelZonderDatum);
    }
    // A row without date, description and amount stays blank; writing "..." there would make
    // RegelHeeftInvoer and InvesteringHeeftInvoer see it as filled in.
    if (!beschreven && (dag != 0 || bedrag != 0)) r.ZetTekst(omschrijving, 21, QStringLiteral("..."));
}

void SorteerInvesteringen(int eerste, int laatste)
{
    TJaarstukData& d = Jaarstukdata();
    Uitwisselsorteer(
        eerste, laatste, [&d](int i) -> ib::TRecordBytes& { return d.Investering(i); },
        [](const ib::TRecordBytes& r) { return r.Int32(ir::Sorteersleutel); }, &KleinereSleutel);
    // The sort swaps whole records, including the row number stored in them, so the numbers must
    // be rewritten to match the new positions.
    for (int i = eerste; i <= laatste; ++i) d.Investering(i).ZetWord(ir::Regel, static_cast<uint16_t>(i));
}

void SorteerRegisterregels(int persoon, int eerste, int laatste)
{
    TInvesteringsregister& reg = Investeringsregister();
    Uitwisselsorteer(
        eerste, laatste, [&reg, persoon](int i) -> TInvesteringsRegel& { return reg.Regel(persoon, i); },
        [](const ib::TRecordBytes& r) { return r.Int32(rr::Sorteersleutel); }, &KleinereSleutel);
    // Stamps every row again with its person and position, since the swaps carried the old stamps
    // along.
    for (int i = eerste; i <= laatste; ++i) reg.Regel(persoon, i).Stempel(persoon, i);
}

void SorteerBVORegels(TOnderneming& onderneming)
{
    // Equal keys: the longer description goes later.
    auto voor = [](int32_t k, int32_t j, const ib::TRecordBytes& rk, const ib::TRecordBytes& rj) {
        // The byte at the start of the text field is its length. With equal keys and lengths 3 at
        // j and 5 at k the test is true, so the rows swap and the longer description moves to the
        // lower position j.
        return k < j || (k == j && rk.Byte(rr::Omschrijving) > rj.Byte(rr::Omschrijving));
    };
    // Each person's rows are sorted and stamped separately; no row moves from one person to the
    // other.
    for (int p = 0; p <= 1; ++p) {
        Uitwisselsorteer(
            ond::EersteEigenRegel, ond::LaatsteEigenRegel,
            [&onderneming, p](int i) -> TInvesteringsRegel& { return onderneming.Investering(p, i); },
            [](const ib::TRecordBytes& r) { return r.Int32(rr::Sorteersleutel); }, voor);
        for (int i = ond::EersteEigenRegel; i <= ond::LaatsteEigenRegel; ++i) onderneming.Investering(p, i).Stempel(p, i);
    }
}

int AantalGevuldeInvesteringen()
{
    TJaarstukData& d = Jaarstukdata();
    int aantal = 0;
    for (int i = 1; i <= 100; ++i) {
        const ib::TRecordBytes& r = d.Investering(i);
        bool gevuld = r.Byte(ir::Omschrijving) != 0;
        // Looks at the declarant's, the partner's and the enterprise's amount and stops at the
        // first that is not zero, so a row counts once. A row with only a date is not counted
        // here, although InvesteringHeeftInvoer does report it.
        for (int b = 0; b <= 2 && !gevuld; ++b) gevuld = r.Int32(ir::Element(ir::Bedrag, b)) != 0;
        if (gevuld) ++aantal;
    }
    return aantal;
}

bool InvesteringHeeftInvoer(int regel)
{
    const ib::TRecordBytes& r = Jaarstukdata().Investering(ib::ChkIndex(regel, 1, jsd::LaatsteInvestering));
    // Of the amount triples only element 2, the enterprise's figure, is tested directly;
    // InvesteringIsGevuld decides for the rest.
    return !r.Tekst(ir::Omschrijving, 21).isEmpty() || !r.Tekst(ir::DatumInvestering, 8).isEmpty() ||
           !r.Tekst(ir::DatumInGebruik, 8).isEmpty() || r.Int32(ir::Element(ir::Bedrag, 2)) != 0 ||
           r.Int32(ir::Element(ir::Betaald, 2)) != 0 || InvesteringIsGevuld(r);
}

bool RegelHeeftInvoer(const TInvesteringsRegel& r)
{
    // One test serves both the register rows and the BVO rows, which share the same layout;
    // IsGevuld is asked last, when the common fields are all empty or zero.
    return !r.Tekst(rr::Omschrijving, 21).isEmpty() || !r.Tekst(rr::Datum, 8).isEmpty() ||
           !r.Tekst(rr::DatumInGebruik, 8).isEmpty() || r.Int32(rr::Bedrag) != 0 || r.Int32(rr::Betaald) != 0 ||
           r.IsGevuld();
}

bool RegisterregelHeeftInvoer(int persoon, int regel) { return RegelHeeftInvoer(Investeringsregister().Regel(persoon, regel)); }

// Needs a current enterprise, because the row is taken from it without first looking at
// HuidigeIndex.
bool BVORegelHeeftInvoer(int persoon, int regel)
{
    return RegelHeeftInvoer(Ondernemingen().HuidigeOnderneming().Investering(persoon, regel));
}
