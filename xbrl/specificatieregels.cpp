/*
 * Fills one shared buffer with specification rows, each made of texts, amounts and two
 * percentages. A typical box collector empties the buffer, then runs VerzamelSpecificaties over
 * the cards of the filer and, where MetPartnerRegels allows it, of the partner; a layout number
 * decides which card fields land in which column. Other collectors draw on annual-accounts cards,
 * land rows, shareholdings or investment records. Rows start at position 1, and the column tests
 * and totals cover those up to AantalSpecificatieRegels. As the buffer is shared, its rows must be
 * read before the next collector clears it.
 */
#include "xbrl/specificatieregels.h"

#include "calc/aangiftegegevens.h"
#include "calc/fiscal/landen.h"
#include "calc/fiscal/ondernemersregels.h"
#include "calc/leningenenaandelen.h"
#include "calc/rekenvariabelen.h"
#include "calc/steps/berekeningsvarianten.h"
#include "calc/steps/buitenlandseperiodes.h"
#include "calc/steps/eigenwoningleningen.h"
#include "foundation/checkedint.h"
#include "foundation/getallen.h"
#include "foundation/sofinummer.h"
#include "foundation/tavfout.h"
#include "returndoc/doostabel.h"
#include "returndoc/investeringsregister.h"
#include "returndoc/kaartenbak.h"
#include "returndoc/ondernemingen.h"
#include "returndoc/persoonrecords.h"
#include "xbrl/jaarstukbron.h"

#include <algorithm>
#include <memory>

namespace {

std::unique_ptr<TSpecificatieRegels>& Eigenaar()
{
    static std::unique_ptr<TSpecificatieRegels> buffer;
    return buffer;
}

TSpecificatieRegels& Buf() { return SpecificatieRegels(); }

bool IsC(int p) { return RekenToestand().IsCBiljet[p]; }
bool IsM(int p) { return RekenToestand().IsMBiljet[p]; }
bool IsCofM(int p) { return IsC(p) || IsM(p); }
int Variant(int p) { return RekenToestand().Berekeningsvariant[p]; }

// Switches the share into the second percentage for as long as it lives,
// also when a collection raises.
class TTweedePercentage {
public:
    // The destructor sets the switch to false, not to its former value, so an instance nested
    // inside one that holds true would end the outer one's effect early.
    explicit TTweedePercentage(bool aan) { Buf().AandeelInTweedePercentage = aan; }
    ~TTweedePercentage() { Buf().AandeelInTweedePercentage = false; }
    TTweedePercentage(const TTweedePercentage&) = delete;
    TTweedePercentage& operator=(const TTweedePercentage&) = delete;
};

// The next free position, emptied; ERangeError past position 300.
TSpecRegel& NieuweRegel(int positie)
{
    TSpecRegel& r = Buf().Regel(positie);
    r = TSpecRegel{};
    return r;
}

// Appends an empty row and counts it.
TSpecRegel& VoegRegelToe()
{
    // The count goes up after NieuweRegel has succeeded, so a raise at position 301 leaves it at
    // 300.
    const int positie = Buf().AantalSpecificatieRegels + 1;
    TSpecRegel& r = NieuweRegel(positie);
    Buf().AantalSpecificatieRegels = positie;
    return r;
}

// The further texts A..F of the card.
void VerdereTeksten(TSpecRegel& r, const TKaart& k)
{
    r.ZetT(5, k.Straat());      // A
    r.ZetT(6, k.Huisnr());      // C
    r.ZetT(7, k.Toevoeging());  // D
    r.ZetT(8, k.Postcode());    // E
    r.ZetT(9, k.Plaats());      // B
    r.ZetT(10, k.Land());       // F
}

// Expects nine characters, two ddmm dates with one character between them: with year "2021",
// "0101-3112" gives "01012021" as begin and "31122021" as end. Any other length gives an empty
// text.
QString DatumMetJaar(const QString& periode, bool begin, const QString& jaar)
{
    if (periode.size() != 9) return QString();
    return (begin ? periode.left(4) : periode.mid(5, 4)) + jaar;
}

// Only layouts 132 and 140 pass `verplaatsbaar` as true; for the others the share stays in the
// first percentage whatever the switch says.
void ZetAandeel(TSpecRegel& r, long double aandeel, bool verplaatsbaar)
{
    if (verplaatsbaar && Buf().AandeelInTweedePercentage) {
        r.Percentage2 = aandeel;
        r.Percentage1 = 0;
    } else {
        r.Percentage1 = aandeel;
    }
}

// Fills a row from the current card by the layout table.
void VulVolgensIndeling(TSpecRegel& r, const TKaart& k, int indeling, int tekstVariant)
{
    auto a = [&k](int i) { return k.Bedrag(i); };
    const QString omschrijving = k.Omschrijving2();
    const QString tweedeCode = k.Periode2();
    const bool vlagJ = k.Indicator() == QStringLiteral("j");
    const long double aandeel = AandeelInProcenten(a(8), a(6));
    switch (indeling) {
    // For one- and two-digit layouts the digits name the columns: 4 copies amount 4, and 25 copies
    // amounts 2 and 5.
    case 1: case 2: case 3: case 4: case 5:
        r.B(indeling) = a(indeling);
        break;
    case 12: r.B(1) = a(1); r.B(2) = a(2); break;
    case 13: r.B(1) = a(1); r.B(3) = a(3); break;
    case 23: r.B(2) = a(2); r.B(3) = a(3); break;
    case 25: r.B(2) = a(2); r.B(5) = a(5); break;
    case 111:
        r.B(1) = a(1); r.B(2) = a(2); r.B(3) = a(3); r.B(5) = a(5);
        r.ZetT(2, tweedeCode);
        break;
    case 112: r.B(3) = a(2); break;
    case 113: r.B(2) = a(1); r.B(3) = a(2); break;
    case 114:
        r.B(1) = a(1); r.B(2) = a(2); r.B(3) = a(3);
        r.ZetT(3, omschrijving);
        r.ZetT(2, tweedeCode);
        r.ZetT(4, k.Periode1());
        VerdereTeksten(r, k);
        break;
    case 115:
        r.B(1) = a(1); r.B(2) = a(2); r.B(3) = a(3);
        if (omschrijving == QStringLiteral("X")) r.B(4) = a(1);
        else r.B(5) = a(1);
        r.ZetT(2, tweedeCode);
        r.ZetT(3, vlagJ ? QStringLiteral("2020") : QStringLiteral("2021"));
        r.ZetT(1, k.Straat().left(24));
        VerdereTeksten(r, k);
        break;
    case 116:
        r.B(2) = a(2); r.B(3) = a(3); r.B(4) = a(4);
        r.ZetT(2, omschrijving);
        // Amount 1 holds tenths of a percent, so 255 gives 25.5; zero, a negative value or 1000
        // and more gives 100. Amount 10 holds hundredths, so 250 gives 2.5.
        r.Percentage1 = (a(1) > 0 && a(1) < 1000) ? static_cast<long double>(a(1)) / 10 : 100;
        r.Percentage2 = static_cast<long double>(a(10)) / 100;
        break;
    case 117:
        r.B(1) = a(1); r.B(2) = a(2); r.B(3) = a(3);
        r.ZetT(3, tweedeCode);
        // The lookup needs the country code in text 2, which the caller fills only for
        // tekstVariant 2.
        r.ZetT(4, ValutaBijLandCode(r.T(2)));
        break;
    case 118:
        for (int i = 1; i <= 7; ++i) r.B(i) = a(i);
        break;
    case 119:
        r.B(1) = a(1); r.B(2) = a(2); r.B(3) = a(3);
        r.ZetT(2, tweedeCode);
        break;
    case 121: {
        // The fraction is cut off, and the 0.01 keeps a product that floating point puts just
        // below a whole number from losing a unit. With ratio 0.5 an amount of 3 gives 1.51 and so
        // 1.
        const long double v = Buf().VerhoudingBuitenland;
        r.B(2) = ib::ChkTrunc(a(2) * v + 0.01L);
        r.B(1) = ib::ChkTrunc(a(1) * v + 0.01L);
        break;
    }
    case 122: {
        // Here amounts are rounded to the nearest unit. Column 8 is taken from the rounded columns
        // so that the row adds up: with ratio 0.5, amounts 101 and 40 give 51 and 20, and column 8
        // becomes 31. A negative difference becomes 0.
        const long double v = Buf().VerhoudingBuitenland;
        r.B(2) = ib::ChkTrunc(a(2) * v + 0.5L);
        r.B(3) = ib::ChkTrunc(a(3) * v + 0.5L);
        r.B(8) = std::max<int32_t>(0, ib::ChkSub(r.B(2), r.B(3)));
        break;
    }
    case 126:
        r.B(2) = ib::ChkNaar32(TekstNaarInt64(omschrijving));
        r.B(3) = a(3); r.B(4) = a(4); r.B(5) = a(5);
        r.ZetT(1, k.Straat().left(24));
        VerdereTeksten(r, k);
        r.ZetT(10, tweedeCode);
        break;
    case 127: {
        r.B(1) = a(1); r.B(3) = a(3); r.B(6) = a(6); r.B(11) = a(11);
        if (tekstVariant == 1) {
            r.B(9) = a(9); r.B(10) = a(10); r.B(12) = a(12);
        } else {
            r.B(2) = a(2);
        }
        const bool vorigJaar = omschrijving == QStringLiteral("j") || omschrijving == QStringLiteral("J");
        const QString jaar = vorigJaar ? QStringLiteral("2020") : QStringLiteral("2021");
        r.ZetT(2, DatumMetJaar(k.Periode1(), true, jaar));
        r.ZetT(3, DatumMetJaar(k.Periode1(), false, jaar));
        r.ZetT(4, tweedeCode);
        // Column 2 stays empty for tekstVariant 1, but this text still tells that amount 2 was
        // filled.
        r.ZetT(5, a(2) != 0 ? QStringLiteral("j") : QString());
        break;
    }
    case 128: r.B(3) = a(3); r.B(4) = a(4); r.B(5) = a(5); break;
    case 129: r.B(6) = a(6); r.B(7) = a(7); r.B(8) = a(8); break;
    // Layout 132 adds three things to 131: the share can move to the second percentage, amount 9
    // fills column 3, and text 3 is set when amount 4 is not zero.
    case 131:
    case 132:
        r.B(1) = a(6); r.B(2) = a(8);
        r.ZetT(2, omschrijving);
        ZetAandeel(r, aandeel, indeling == 132);
        r.ZetT(1, k.Straat().left(24));
        VerdereTeksten(r, k);
        if (indeling == 132) {
            r.B(3) = a(9);
            if (a(4) != 0) r.ZetT(3, tweedeCode);
        }
        break;
    case 133:
        r.B(1) = a(6); r.B(2) = a(8);
        r.Percentage1 = aandeel;
        r.ZetT(1, k.Straat().left(24));
        VerdereTeksten(r, k);
        r.ZetT(10, omschrijving);
        break;
    case 134: r.B(1) = a(1); r.B(2) = a(2); r.B(3) = a(3); break;
    case 135:
        r.B(2) = a(2);
        VerdereTeksten(r, k);
        break;
    case 136:
        r.B(3) = a(3);
        r.ZetT(2, omschrijving);
        // The indicator decides what the second code is: with "j" it goes unchanged into text 4,
        // otherwise it is normalised as a BSN into text 3.
        if (vlagJ) r.ZetT(4, tweedeCode);
        else r.ZetT(3, NormaliseerBSN(tweedeCode));
        break;
    case 137:
        r.B(10) = a(10);
        r.ZetT(4, omschrijving);
        r.ZetT(2, tweedeCode);
        r.ZetT(5, k.Plaats());
        if (vlagJ) r.ZetT(3, QStringLiteral("j"));
        break;
    case 138:
    case 140:
        r.B(1) = a(6); r.B(2) = a(8);
        ZetAandeel(r, aandeel, indeling == 140);
        // Marks a profit-right row; VoegRegelAnderBiljetPartnerToe sets the same mark.
        if (indeling == 140) r.B(3) = 1;
        break;
    case 139:
        r.B(1) = a(6); r.B(2) = a(8);
        r.ZetT(1, k.Straat().left(24));
        r.ZetT(2, omschrijving);
        VerdereTeksten(r, k);
        r.ZetT(10, tweedeCode);
        r.Percentage1 = aandeel;
        break;
    default:
        break;  // texts only
    }
}

// Mode 1: the rows of this call past the limit-th are added into it.
void VouwOverschot(int voor, int toegevoegd, int limiet)
{
    TSpecificatieRegels& b = Buf();
    TSpecRegel& verzamel = b.Regel(voor + limiet);
    for (int i = voor + limiet + 1; i <= voor + toegevoegd; ++i) {
        TSpecRegel& r = b.Regel(i);
        for (int k = 1; k <= sr::AantalBedragen; ++k) verzamel.B(k) = ib::ChkAdd(verzamel.B(k), r.B(k));
        r = TSpecRegel{};
    }
    verzamel.ZetT(1, QStringLiteral("Verzamelregel"));
    verzamel.T(2).clear();
    b.AantalSpecificatieRegels = voor + limiet;
    b.AantalTekstRegels = std::min(b.AantalTekstRegels, b.AantalSpecificatieRegels);
}

// The standard pattern of the per-box collectors.
void Standaard(int p, int tekstVariant, int indeling, const char* code, int modus, bool cUitsluiting, int& aantal)
{
    LeegSpecificatieRegels();
    aantal = 0;
    if (cUitsluiting && IsC(p)) return;
    const QString c = QString::fromLatin1(code);
    aantal += VerzamelSpecificaties(p, tekstVariant, indeling, c, 99, modus, true, QString(), 0);
    if (!MetPartnerRegels(p)) return;
    const int o = AnderePersoon(p);
    if (cUitsluiting && IsC(o)) return;
    aantal += VerzamelSpecificaties(o, tekstVariant, indeling, c, 99, modus, true, QString(), 0);
}

// Box 3040.00 and 3110.00: for a C- or M-form filer the other person's share goes in the second percentage.
void MetAandeelPartner(int p, const char* code, int& aantal)
{
    LeegSpecificatieRegels();
    aantal = 0;
    const QString c = QString::fromLatin1(code);
    // The filer's form picks the layout for both persons. Layout 131 ignores the switch, so the
    // partner's share reaches Percentage2 only together with 132.
    const int indeling = IsCofM(p) ? 132 : 131;
    TTweedePercentage uit(false);
    aantal += VerzamelSpecificaties(p, 2, indeling, c, 99, srmodus::Fout, true, QString(), 0);
    if (!MetPartnerRegels(p)) return;
    TTweedePercentage schakelaar(IsCofM(p));
    aantal += VerzamelSpecificaties(AnderePersoon(p), 2, indeling, c, 99, srmodus::Fout, true, QString(), 0);
}

// Boxes 3080 and 3130: the ordinary rows and those of profit rights.
void MetWinstrechten(int p, int tekstVariant, const char* code, const char* winstrechtCode, int item, int& aantal)
{
    LeegSpecificatieRegels();
    aantal = 0;
    const QString c = QString::fromLatin1(code);
    const QString w = QString::fromLatin1(winstrechtCode);
    TTweedePercentage uit(false);
    // Ordinary rows are left out for a person with a C-form and no M-form; profit-right rows need
    // one of the two forms.
    auto gewoon = [](int x) { return !IsCofM(x) || IsM(x); };
    if (gewoon(p)) aantal += VerzamelSpecificaties(p, tekstVariant, 138, c, 99, srmodus::Fout, true, QString(), 0);
    if (IsCofM(p)) aantal += VerzamelSpecificaties(p, tekstVariant, 140, w, 99, srmodus::Fout, true, QString(), 0);
    if (!MetPartnerRegels(p)) return;
    const int o = AnderePersoon(p);
    if (gewoon(o)) aantal += VerzamelSpecificaties(o, tekstVariant, 138, c, 99, srmodus::Fout, true, QString(), 0);
    {
        TTweedePercentage schakelaar(IsCofM(p));
        if (IsCofM(o)) aantal += VerzamelSpecificaties(o, tekstVariant, 140, w, 99, srmodus::Fout, true, QString(), 0);
        aantal += VoegRegelAnderBiljetPartnerToe(p, item);
    }
}

struct TCodeIndeling {
    const char* code;
    int indeling;
    bool alleenZonderC;  // left out for a C-form filer
};

void VerzamelCodes(int p, std::initializer_list<TCodeIndeling> codes, bool cToets, int& aantal)
{
    LeegSpecificatieRegels();
    aantal = 0;
    auto voorPersoon = [&](int x) {
        for (const TCodeIndeling& c : codes) {
            if (cToets && c.alleenZonderC && IsC(x)) continue;
            aantal += VerzamelSpecificaties(x, 0, c.indeling, QString::fromLatin1(c.code), 99, srmodus::Fout, true,
                                            QString(), 0);
        }
    };
    voorPersoon(p);
    if (Variant(p) == 1) voorPersoon(AnderePersoon(p));
    TSpecificatieRegels& b = Buf();
    for (int i = 1; i <= b.AantalSpecificatieRegels; ++i) {
        TSpecRegel& r = b.Regel(i);
        r.B(5) = ib::ChkSom({r.B(1), r.B(3), r.B(4)});
    }
}

// Investment rows added in the listing in progress.
int g_investeringRegels = 0;

}  // namespace

// --- TSpecRegel / buffer ---------------------------------------------------------

QString& TSpecRegel::T(int k) { return Tekst[static_cast<std::size_t>(ib::ChkIndex(k, 1, sr::AantalTeksten) - 1)]; }
const QString& TSpecRegel::T(int k) const
{
    return Tekst[static_cast<std::size_t>(ib::ChkIndex(k, 1, sr::AantalTeksten) - 1)];
}
// Columns count from 1 while the array starts at 0; ChkIndex checks the number before the array is
// touched.
int32_t& TSpecRegel::B(int k) { return Bedrag[static_cast<std::size_t>(ib::ChkIndex(k, 1, sr::AantalBedragen) - 1)]; }
int32_t TSpecRegel::B(int k) const
{
    return Bedrag[static_cast<std::size_t>(ib::ChkIndex(k, 1, sr::AantalBedragen) - 1)];
}
void TSpecRegel::ZetT(int k, const QString& tekst) { T(k) = tekst.left(sr::TekstLengte); }

// Position 0 is accepted besides 1 to MaxRegels. A caller may write through the reference, so the
// highest position handed out is remembered: Regel(5) raises the mark to at least 6, and
// LeegRegels then clears positions 0 to 5.
TSpecRegel& TSpecificatieRegels::Regel(int i)
{
    ib::ChkIndex(i, 0, sr::MaxRegels);
    m_aantalAangeraakt = std::max(m_aantalAangeraakt, i + 1);
    return m_regels[static_cast<std::size_t>(i)];
}
// Reading cannot change a row, so the mark stays as it is; the column tests and totals use this
// form.
const TSpecRegel& TSpecificatieRegels::Regel(int i) const
{
    return m_regels[static_cast<std::size_t>(ib::ChkIndex(i, 0, sr::MaxRegels))];
}

// Goes by the touched positions and not by AantalSpecificatieRegels, because some collectors fill
// rows without raising that count.
void TSpecificatieRegels::LeegRegels()
{
    for (int i = 0; i < m_aantalAangeraakt; ++i) m_regels[static_cast<std::size_t>(i)] = TSpecRegel{};
    m_aantalAangeraakt = 0;
}

TSpecificatieRegels& SpecificatieRegels()
{
    if (!Eigenaar()) Eigenaar() = std::make_unique<TSpecificatieRegels>();
    return *Eigenaar();
}

void ResetSpecificatieRegels() { Eigenaar().reset(); }

TSpecRegel& SpecRegel(int i) { return Buf().Regel(i); }

// VerhoudingBuitenland and AandeelInTweedePercentage are left as they are, so a ratio set
// beforehand survives the clearing at the start of a collector.
void LeegSpecificatieRegels()
{
    TSpecificatieRegels& b = Buf();
    b.LeegRegels();
    b.AantalSpecificatieRegels = 0;
    b.AantalTekstRegels = 0;
}

bool KolomGevuld(int k)
{
    if (k < 1 || k > sr::AantalBedragen) return false;
    const TSpecificatieRegels& b = Buf();
    for (int i = 1; i <= b.AantalSpecificatieRegels; ++i)
        if (b.Regel(i).B(k) != 0) return true;
    return false;
}

bool TekstKolomGevuld(int k)
{
    if (k < 1 || k > 5) return false;
    const TSpecificatieRegels& b = Buf();
    for (int i = 1; i <= b.AantalSpecificatieRegels; ++i)
        if (!b.Regel(i).T(k).isEmpty()) return true;
    return false;
}

int32_t KolomTotaal(int k)
{
    if (k < 1 || k > sr::AantalBedragen) return 0;
    const TSpecificatieRegels& b = Buf();
    int32_t som = 0;
    for (int i = 1; i <= b.AantalSpecificatieRegels; ++i) som = ib::ChkAdd(som, b.Regel(i).B(k));
    return som;
}

// The two percentages take no part in the comparison, so rows that differ only there count as
// equal.
bool RegelsGelijk(int i, int j)
{
    ib::ChkIndex(i, 1, sr::MaxRegels);
    ib::ChkIndex(j, 1, sr::MaxRegels);
    const TSpecRegel& a = Buf().Regel(i);
    const TSpecRegel& b = Buf().Regel(j);
    return a.Tekst == b.Tekst && a.Bedrag == b.Bedrag;
}

// One equal pair is enough to number all rows, the unique ones included: "Bank", "Bank", "Giro"
// with equal amounts become "1 Bank", "2 Bank", "3 Giro". A second call changes nothing, since the
// numbers have made the rows differ.
void NummerDubbeleRegels()
{
    TSpecificatieRegels& b = Buf();
    const int n = b.AantalSpecificatieRegels;
    if (n < 2) return;
    bool dubbel = false;
    for (int i = 1; i < n && !dubbel; ++i)
        for (int j = i + 1; j <= n && !dubbel; ++j) dubbel = RegelsGelijk(i, j);
    if (!dubbel) return;
    for (int i = 1; i <= n; ++i) {
        TSpecRegel& r = b.Regel(i);
        r.ZetT(1, QString::number(i) + QLatin1Char(' ') + r.T(1));
    }
}

// Rounds to two decimals and caps at 100: 1 of 3 gives 33.33, 2 of 3 gives 66.67 and 5 of 4 gives
// 100. A zero part or whole gives 0, which also avoids dividing by zero.
long double AandeelInProcenten(int32_t deel, int32_t geheel)
{
    if (deel == 0 || geheel == 0) return 0;
    if (deel == geheel) return 100;
    long double q = static_cast<long double>(deel) / static_cast<long double>(geheel);
    if (q > 1) q = 1;
    return static_cast<long double>(ib::ChkTrunc(q * 10000 + 0.5L)) / 100;
}

// --- Collecting ----------------------------------------------------------------------

int VerzamelSpecificaties(int persoon, int tekstVariant, int indeling, const QString& code, int limiet, int modus,
                          bool toevoegen, const QString& kolommen, int kaartSoort)
{
    if (!toevoegen) LeegSpecificatieRegels();
    TSpecificatieRegels& b = Buf();
    QString letters = KaartLetters(persoon, kaartSoort, CodeZonderX(code));
    const int voor = b.AantalSpecificatieRegels;
    int n = 0;
    int cursor = 0;
    while (VolgendeKaart(cursor, letters, code)) {
        // The limit counts the rows of this call only. Fout raises at the first card past it, Stop
        // keeps what is there, and Vouw reads on, because VouwOverschot needs the surplus rows in
        // the buffer to add them up.
        if (n >= limiet) {
            if (modus == srmodus::Fout)
                throw ETavFout(code + QStringLiteral(": Niet meer dan ") + QString::number(limiet) +
                               QStringLiteral(" specificaties toegestaan"));
            if (modus == srmodus::Stop) break;
        }
        if (n >= sr::MaxRegels) throw ETavFout(code + QStringLiteral(": Te veel specificaties"));
        const TKaart& k = HuidigeKaart();
        const bool alleenMetA8 = indeling == 131 || indeling == 132 || indeling == 133 || indeling == 139;
        // These layouts show amount 8, so a card without it gives no row, unless `kolommen` is
        // filled.
        if (alleenMetA8 && k.Bedrag(8) == 0 && kolommen.isEmpty()) continue;

        TSpecRegel& r = NieuweRegel(voor + n + 1);
        r.ZetT(1, k.Omschrijving());
        if (!r.T(1).isEmpty()) ++b.AantalTekstRegels;
        if (tekstVariant == 2) r.ZetT(2, k.Omschrijving2());
        // `kolommen` is only tested for being filled. In that case all amounts are copied
        // unchanged and the layout table is bypassed, apart from text 10 for layout 139.
        if (!kolommen.isEmpty()) {
            for (int i = 1; i <= sr::AantalBedragen; ++i) r.B(i) = k.Bedrag(i);
            r.ZetT(2, k.Omschrijving2());
            r.ZetT(3, k.Indicator());
            VerdereTeksten(r, k);
            if (indeling == 139) r.ZetT(10, k.Periode2());
        } else {
            VulVolgensIndeling(r, k, indeling, tekstVariant);
        }
        ++n;
        // Raised after the row is filled, so an error during filling leaves the half-filled row
        // outside the count.
        b.AantalSpecificatieRegels = voor + n;
    }
    if (modus == srmodus::Vouw && n > limiet) {
        VouwOverschot(voor, n, limiet);
        n = limiet;
    }
    return n;
}

int VerzamelSpecificatiesMetTekst(int persoon, int tekstVariant, int indeling, const QString& code, int limiet,
                                  int modus, bool toevoegen)
{
    const int n = VerzamelSpecificaties(persoon, tekstVariant, indeling, code, limiet, modus, toevoegen, QString(), 0);
    // The rows stay in the buffer even when the answer is 0; with `toevoegen`, text rows of
    // earlier calls count as well.
    return Buf().AantalTekstRegels > 0 ? n : 0;
}

// Reads annual-accounts cards, without a person or partner. It has its own layout table: 34 and
// 123 to 125 exist only here, and 123 fills columns 2 to 4, not 1 to 3.
int VerzamelWinstSpecificaties(int tekstVariant, int indeling, const QString& code, int limiet, int modus)
{
    LeegSpecificatieRegels();
    TSpecificatieRegels& b = Buf();
    int n = 0;
    int cursor = 0;
    while (VolgendeJaarstukKaart(cursor, code)) {
        if (n >= limiet) {
            if (modus == srmodus::Fout)
                throw ETavFout(code + QStringLiteral(": Niet meer dan ") + QString::number(limiet) +
                               QStringLiteral(" specificaties toegestaan"));
            if (modus == srmodus::Stop) break;
        }
        const TKaart& k = HuidigeKaart();
        TSpecRegel& r = NieuweRegel(n + 1);  // position 301 raises
        r.ZetT(1, k.Omschrijving());
        if (!r.T(1).isEmpty()) ++b.AantalTekstRegels;
        if (tekstVariant == 2) r.ZetT(2, k.Omschrijving2());
        auto a = [&k](int i) { return k.Bedrag(i); };
        switch (indeling) {
        case 1: case 2: case 3: case 4: case 5: r.B(indeling) = a(indeling); break;
        case 12: r.B(1) = a(1); r.B(2) = a(2); break;
        case 23: r.B(2) = a(2); r.B(3) = a(3); break;
        case 34: r.B(3) = a(3); r.B(4) = a(4); break;
        case 123: r.B(2) = a(2); r.B(3) = a(3); r.B(4) = a(4); break;
        case 124: r.B(5) = a(5); r.B(7) = a(7); r.B(8) = a(8); break;
        case 125:
            r.B(1) = a(1); r.B(2) = a(2); r.B(3) = a(3);
            r.ZetT(2, k.Periode2());
            break;
        default: break;
        }
        ++n;
    }
    return n;
}

// --- Per-box collectors ------------------------------------------------------------

void VerzamelRubriek3010_00(int p, int& aantal) { Standaard(p, 2, 2, "3010.00", srmodus::Fout, true, aantal); }
void VerzamelRubriek3010_10(int p, int& aantal) { Standaard(p, 2, 2, "3010.10", srmodus::Fout, true, aantal); }
void VerzamelRubriek3024_00(int p, int& aantal) { Standaard(p, 2, 2, "3024.00", srmodus::Fout, true, aantal); }
void VerzamelRubriek3022_00(int p, int& aantal) { Standaard(p, 2, 2, "3022.00", srmodus::Fout, true, aantal); }
void VerzamelRubriek3022_00Altijd(int p, int& aantal) { Standaard(p, 2, 2, "3022.00", srmodus::Fout, false, aantal); }
void VerzamelRubriek3031_00(int p, int& aantal) { Standaard(p, 0, 2, "3031.00", srmodus::Fout, true, aantal); }
void VerzamelRubriek3060_00(int p, int& aantal) { Standaard(p, 2, 2, "3060.00", srmodus::Fout, true, aantal); }
void VerzamelRubriek3040_00(int p, int& aantal) { MetAandeelPartner(p, "3040.00", aantal); }
void VerzamelRubriek3050_00(int p, int& aantal) { Standaard(p, 0, 133, "3050.00", srmodus::Vouw, true, aantal); }
void VerzamelRubriek3080(int p, int& aantal) { MetWinstrechten(p, 0, "3080.00", "3080.50", 202, aantal); }
void VerzamelRubriek3110_00(int p, int& aantal) { MetAandeelPartner(p, "3110.00", aantal); }
void VerzamelRubriek3120_00(int p, int& aantal) { Standaard(p, 2, 139, "3120.00", srmodus::Vouw, true, aantal); }
// The profit-right rows of this box come from code 3150.00, whereas 3080.00 takes them from
// 3080.50.
void VerzamelRubriek3130(int p, int& aantal) { MetWinstrechten(p, 2, "3130.00", "3150.00", 207, aantal); }
void VerzamelRubriek3140_00(int p, int& aantal) { Standaard(p, 2, 138, "3140.00", srmodus::Vouw, true, aantal); }

void VerzamelRubriekenInkomen(int p, int& aantal)
{
    // The layout numbers double as target columns, 1, 3 or 4, which VerzamelCodes adds up in
    // column 5. For a C-form person the 3022.00 and 3024.00 cards are left out.
    VerzamelCodes(p,
                  {{"0980.00", 3, false},
                   {"0320.00", 1, false},
                   {"2020.00", 1, false},
                   {"2030.00", 4, false},
                   {"3022.00", 4, true},
                   {"3024.00", 4, true}},
                  true, aantal);
}

void VerzamelRubrieken2020tot3024(int p, int& aantal)
{
    VerzamelCodes(p, {{"2020.00", 1, false}, {"2030.00", 4, false}, {"3022.00", 4, false}, {"3024.00", 4, false}},
                  false, aantal);
}

// --- Single rows -----------------------------------------------------------------------

bool MetPartnerRegels(int p)
{
    return Variant(p) == 1 || BeideMBiljetSectie2(p) || RekenToestand().GecombineerdeCijfers;
}

void VoegSpecificatieRegelToe(int32_t bedrag, int kolom, const QString& tekst)
{
    // Negated before the row is added, so a raise here leaves no empty row behind. A value of 500
    // is stored as -500 and lowers the column total.
    const int32_t min = ib::ChkNeg(bedrag);
    TSpecRegel& r = VoegRegelToe();
    r.ZetT(1, tekst.left(60));
    r.B(kolom) = min;
}

void VoegRegelGroeneBeleggingenToe(int p)
{
    // An M-form shifts the block by 4: person 1 alone reads block 5, and with partner rows block
    // 6. Without an M-form these are blocks 1 and 2.
    const int blok = (IsM(p) ? 4 : 0) + (MetPartnerRegels(p) ? 2 : p);
    const int32_t waarde = Item(Variant(p), blok, 241);
    if (waarde != 0) VoegSpecificatieRegelToe(waarde, 2, QStringLiteral("Vrijgestelde groene beleggingen"));
}

void VoegRegelGroeneBeleggingen242Toe(int p)
{
    const int blok = MetPartnerRegels(p) ? 2 : p;
    const int32_t waarde = Item(Variant(p), blok, 242);
    if (waarde != 0) VoegSpecificatieRegelToe(waarde, 2, QStringLiteral("Vrijgestelde groene beleggingen"));
}

int VoegRegelAnderBiljetPartnerToe(int p, int item)
{
    // Applies only to a C- or M-form filer under variant 1, and a value below 1 adds no row. The
    // same amount goes into columns 1 and 2, whole and share, which is why the percentage is 100.
    if (!IsCofM(p) || Variant(p) != 1) return 0;
    const int32_t b = RekenwaardePeriode(p, item, IsM(p) ? 8 : 0);
    if (b < 1) return 0;
    TSpecRegel& r = VoegRegelToe();
    r.ZetT(1, QStringLiteral("I.v.m. ander biljet partner"));
    r.B(1) = b;
    r.B(2) = b;
    r.B(3) = 1;
    r.Percentage2 = 100;
    return 1;
}

// --- Lists that do not come from box cards ---------------------------------------------------

void VerzamelBeperktTariefRegels(int p)
{
    LeegSpecificatieRegels();
    TSpecificatieRegels& b = Buf();
    static constexpr struct {
        int invoer, omschrijving, land;
    } rijen[] = {{6045, 10163, 10165}, {6046, 10164, 10166}};
    for (int i = 0; i < 2; ++i) {
        const int32_t bedrag = Invoer(p, rijen[i].invoer);
        if (bedrag == 0) continue;
        TSpecRegel& r = NieuweRegel(b.AantalTekstRegels + 1);
        r.ZetT(1, PersoonVeld(p, rijen[i].omschrijving));
        r.ZetT(2, PersoonVeld(p, rijen[i].land));
        r.B(2) = bedrag;
        r.Percentage1 = RekenGegevens().Extended.Andertariefactor(p, i);
        ++b.AantalTekstRegels;
    }
}

void VerzamelAanmerkelijkBelangRegels(int p, int& aantal)
{
    LeegSpecificatieRegels();
    aantal = 0;
    auto voorPersoon = [&](int x) {
        for (int rij = 1; rij <= la::Rijen; ++rij) {
            const ib::TRecordBytes& h = LeningenEnAandelen().Aandeelhouding(x, rij);
            // Shareholding rows without this text are passed over. `aantal` runs on across both
            // persons, so the partner's rows follow the filer's without a gap.
            if (h.Tekst(lr::Vennootschap, lr::VennootschapLengte).isEmpty()) continue;
            TSpecRegel& r = NieuweRegel(aantal + 1);
            r.ZetT(1, h.Tekst(lr::SoortAandelen, lr::SoortLengte));
            r.ZetT(2, h.Tekst(lr::AantalAandelen, lr::AantalAandelenLengte));
            ++aantal;
        }
    };
    voorPersoon(p);
    if (Variant(p) == 1) voorPersoon(AnderePersoon(p));
}

int VerzamelGrondRegelsOnderneming()
{
    LeegSpecificatieRegels();
    for (const TGrondRegel& g : JaarstukBron().Grond) {
        if (!g.Gebruikt) continue;
        TSpecRegel& r = VoegRegelToe();
        for (int t = 0; t < 4; ++t) r.ZetT(t + 1, g.Teksten[static_cast<std::size_t>(t)]);
        // The amounts change places: the second goes into column 1 and the first into column 2, as
        // in VerzamelGrondRegelsPersoon.
        r.B(1) = g.Bedragen[1];
        r.B(2) = g.Bedragen[0];
    }
    return Buf().AantalSpecificatieRegels;
}

namespace {
// The person's own land rows: four texts of 40 characters, then (after the
// partner mark at 164) the two amounts; the used byte at 190.
namespace gr {
// Each text takes 41 bytes, so the four start at 0, 41, 82 and 123, and the last one ends right
// before offset 164.
constexpr int Tekst1 = 0, TekstLengte = 40, TekstStap = TekstLengte + 1;
constexpr int Bedrag1 = 168, Bedrag2 = 172;
}  // namespace gr
}  // namespace

int VerzamelGrondRegelsPersoon(int p)
{
    LeegSpecificatieRegels();
    if (cTotS(p, 1207) == 0) return 0;
    for (int rij = 1; rij <= inv::LandRijen; ++rij) {
        const TLandRij& g = Investeringsregister().LandRij(p, rij);
        if (g.Byte(inv::OffLandGebruikt) == 0) continue;
        TSpecRegel& r = VoegRegelToe();
        for (int t = 0; t < 4; ++t) r.ZetT(t + 1, g.Tekst(gr::Tekst1 + t * gr::TekstStap, gr::TekstLengte));
        r.B(1) = g.Int32(gr::Bedrag2);
        r.B(2) = g.Int32(gr::Bedrag1);
    }
    return Buf().AantalSpecificatieRegels;
}

// --- Investments ---------------------------------------------------------------------------

void VoegInvesteringRegelToe(const QString& omschrijving, const QString& datum, int32_t bedrag, int32_t tweedeBedrag,
                             const QString& meldingsnummer, long double percentage1, long double percentage2,
                             int32_t aftrek1, int32_t aftrek2, int32_t verderBedrag, int32_t laatsteBedrag)
{
    // Returns without a row when nothing was entered, when there is no deduction, or when 100 rows
    // have been added. That 100 runs over all enterprises of one VerzamelInvesteringen call, not
    // per enterprise.
    if (omschrijving.isEmpty() && bedrag == 0) return;
    const int32_t aftrek = ib::ChkAdd(aftrek1, aftrek2);
    if (aftrek == 0 || g_investeringRegels >= 100) return;
    TSpecRegel& r = VoegRegelToe();
    ++g_investeringRegels;
    r.ZetT(1, omschrijving);
    r.B(1) = bedrag;
    r.ZetT(2, datum.left(8));
    // DatumInBoekjaar tests against the enterprise that is current now, so a record must be added
    // while its own enterprise is loaded.
    r.B(2) = DatumInBoekjaar(datum) ? 0 : tweedeBedrag;
    r.ZetT(3, meldingsnummer.left(10));
    r.Percentage1 = percentage1 + percentage2;
    r.B(3) = aftrek;
    r.B(4) = verderBedrag;
    r.B(5) = ib::ChkNaar32(TekstNaarInt64(meldingsnummer.mid(1, 10)));
    r.B(6) = laatsteBedrag;
}

void VerzamelOndernemingInvesteringen(int p)
{
    (void)p;  // the records of the current enterprise are the person's by the enterprise chosen
    for (const auto& groep : JaarstukBron().Investeringen) {
        const int n = std::min<int>(static_cast<int>(groep.size()), jb::InvesteringenPerGroep);
        for (int i = 0; i < n; ++i) {
            const TJaarstukInvestering& v = groep[static_cast<std::size_t>(i)];
            if (!TeltMeeVoorInvesteringsaftrek(v.Regeling, v.Bedrag, v.Geforceerd)) continue;
            VoegInvesteringRegelToe(v.Omschrijving, v.Datum, v.Bedrag, v.TweedeBedrag, v.Meldingsnummer,
                                    v.Percentage1, v.Percentage2, v.Aftrek1, v.Aftrek2, v.VerderBedrag,
                                    v.LaatsteBedrag);
        }
    }
}

int VerzamelInvesteringen(int p)
{
    if (Invoer(p, 6249) == 0 && Invoer(p, 6216) == 0) return 0;
    LeegSpecificatieRegels();
    g_investeringRegels = 0;
    TOndernemingen& lijst = Ondernemingen();
    // Declared before the loop that switches enterprises, so the one current at the start comes
    // back at the end, also when a collection raises. The rows live in the shared buffer and are
    // not affected by that.
    const TOndernemingTerug terug;
    const TJaarstukBron& bron = JaarstukBron();
    for (int i = 0; i < lijst.Aantal(); ++i) {
        const TOnderneming& o = lijst.Onderneming(i);
        // Owner 2 counts for either person.
        if (o.Eigenaar() != p && o.Eigenaar() != 2) continue;
        if (!HeeftJaarstuk(o)) continue;
        if (!bron.aftrekCijfers) continue;
        // Asked before switching, so an enterprise without deduction figures for this person is
        // not loaded at all.
        const TOndernemingAftrek a = bron.aftrekCijfers(i, p);
        if (a.Investeringsaftrek == 0 && a.Aftrek2 == 0 && a.Aftrek3 == 0) continue;
        // WisselOnderneming reports a failed switch itself; that enterprise is then left out and
        // the loop goes on with the next.
        if (WisselOnderneming(i)) VerzamelOndernemingInvesteringen(p);
    }
    return Buf().AantalSpecificatieRegels;
}
