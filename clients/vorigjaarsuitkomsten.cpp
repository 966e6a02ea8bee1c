/*
 * Carries one person's results of last year into this year's inputs and side blocks, and moves the
 * tables of earlier years one place back. The main function first shifts the older inputs, then
 * fills the freed ones from the section that VorigJaarSectie finds, and then sets last year's loss
 * off against open amounts. The order matters, because many inputs are both read and overwritten.
 * Sums go through checked helpers, and an exception partway leaves the earlier changes in place.
 */
#include "clients/vorigjaarsuitkomsten.h"

#include "calc/rekenvariabelen.h"
#include "foundation/checkedint.h"
#include "foundation/recordbytes.h"
#include "foundation/tavfout.h"

#include <algorithm>

using ib::ChkAdd;
using ib::ChkNeg;
using ib::ChkSub;

namespace {

// Element k of the person's 60 in a side block.
int32_t& El(TZijBlok& blok, int persoon, int k)
{
    // Without this check, element 60 of the declarant would be element 0 of the partner.
    ib::ChkIndex(k, 0, 59);
    return blok[static_cast<std::size_t>(persoon * 60 + k)];
}

// Lowers both x and y by what they have in common.
void Verreken(int32_t& x, int32_t& y)
{
    // The 0 keeps a negative amount from being set off: 100 and 30 become 70 and 0, while 100 and
    // -5 stay as they are.
    const int32_t m = std::max(0, std::min(x, y));
    x = ChkSub(x, m);
    y = ChkSub(y, m);
}

// Elements 6r+1 := 6r+11 for r = 0..7: the years move one place back.
void SchuifJaren(TZijBlok& blok, int persoon)
{
    // The elements read (11, 17, ... 53) are never among those written (1, 7, ... 43), so the
    // direction of the loop does not matter.
    for (int r = 0; r <= 7; ++r)
        El(blok, persoon, 6 * r + 1) = El(blok, persoon, 6 * r + 11);
}

}  // namespace

TZijBlok ZijBlokUitBytes(const QByteArray& bytes)
{
    TZijBlok blok{};
    // Bytes that do not fill an int32 and values past 120 are ignored, and missing values stay 0.
    const int n = std::min<int>(static_cast<int>(bytes.size()) / 4, 120);
    for (int i = 0; i < n; ++i)
        blok[static_cast<std::size_t>(i)] = ib::LeesInt32(bytes.constData() + 4 * i);
    return blok;
}

QByteArray ZijBlokNaarBytes(const TZijBlok& blok)
{
    QByteArray bytes(4 * 120, '\0');
    for (int i = 0; i < 120; ++i)
        ib::SchrijfInt32(bytes.data() + 4 * i, blok[static_cast<std::size_t>(i)]);
    return bytes;
}

int VorigJaarSectie(const TRekenvariabelen& vorigJaar, int persoon)
{
    // Stored values up to 10 mean section 0, 11 means 1 and 12 means 2; 13 raises.
    const int sectie = std::max(0, vorigJaar(0, persoon, 3) - 10);
    if (sectie > 2)
        throw ETavFout(QStringLiteral("Foutieve sectie ") + QString::number(sectie) +
                       QStringLiteral(" in de gegevens van vorig jaar"));
    return sectie;
}

void NeemVorigjaarsUitkomstenOver(TInvoervariabelen& invoer, const TRekenvariabelen& vorigJaar,
                                  TVorigJaarBlokken& blokken, int persoon, QString& antwoord12117,
                                  const QString& antwoord12053, QString& antwoord12017)
{
    const int sectie = VorigJaarSectie(vorigJaar, persoon);
    auto I = [&](int n) -> int32_t& { return invoer(persoon, n); };
    auto V = [&](int n) { return vorigJaar(sectie, persoon, n); };

    // The amounts of the years before move one year back.
    I(6462) = I(6455);
    I(6463) = I(6456);
    I(6464) = I(6457);
    I(6455) = I(6397);
    I(6456) = I(6398);
    // Each input must be passed on before it is overwritten: 6392 goes to 6457 here and only
    // further down takes the value of 6399.
    I(6457) = I(6392);
    I(6397) = I(6400);
    I(6398) = I(6401);
    I(6391) = I(6408);
    I(6392) = I(6399);

    // Last year's results.
    I(6401) = V(605);
    I(6408) = V(629);
    I(6399) = V(546);
    I(6359) = V(402);
    I(6411) = V(11);
    I(6403) = V(443);
    I(6404) = V(561);
    I(6405) = V(562);
    I(6406) = V(563);
    I(6740) = ChkAdd(V(198), V(615));
    I(6407) = V(429);
    // 6400 still holds its old value here, and a negative one is stored as a positive amount: -40
    // gives 40. The set-off below replaces 6400, so this must come first.
    I(6410) = std::max(0, ChkNeg(I(6400)));
    I(6417) = V(118);

    int32_t som = 0;
    // Every addition is checked, so an intermediate sum may not overflow either, even if the
    // deductions below would bring it back in range.
    for (int32_t w : {V(41), V(43), V(42), V(44), V(61), V(62), I(6266), I(6085), V(86), V(90)})
        som = ChkAdd(som, w);
    som = ChkSub(ChkSub(som, V(55)), I(6087));
    if (antwoord12053 == QLatin1String("j"))
        som = ChkSub(som, I(6273));
    I(6379) = som;

    SchuifJaren(blokken.b1035, persoon);
    El(blokken.b1035, persoon, 49) = V(23);

    // Last year's loss of box 1 set off against what is still open.
    int32_t a = std::max(0, ChkNeg(V(430)));
    // b, c and d are copies, so block 1036 itself does not change; what is left of c and d goes to
    // block 1052.
    int32_t b = El(blokken.b1036, persoon, 11);
    int32_t c = El(blokken.b1036, persoon, 17);
    int32_t d = std::max(0, I(6400));
    // The order decides which amount is used first. A loss of 60 against 30, 50 and 10 takes all
    // of b and 30 of c, so 20 and 10 go to block 1052 and 6400 becomes 0.
    Verreken(a, b);
    Verreken(a, c);
    Verreken(a, d);
    El(blokken.b1052, persoon, 1) = c;
    El(blokken.b1052, persoon, 7) = d;
    I(6400) = V(430) >= 0 ? V(430) : ChkNeg(a);
    I(6402) = V(439) > 0 ? V(439) : ChkNeg(I(6743));

    if (antwoord12117 == QLatin1String("w"))
        antwoord12117 = QStringLiteral("j");
    else if (antwoord12117 != QLatin1String("j") || V(600) <= 0)
        antwoord12117.clear();

    // Inputs 6711 to 6718 take elements 11, 17, ... 53.
    for (int r = 0; r <= 7; ++r)
        I(6711 + r) = El(blokken.b1051, persoon, 6 * r + 11);
    SchuifJaren(blokken.b1049, persoon);

    I(6201) = V(437);
    I(6461) = V(155);
    antwoord12017.clear();
}

void SchuifJarentabel(TJarentabel& tabel, TInvoervariabelen& invoer, int persoon)
{
    auto waarde = [&](int jaar, int v) -> int32_t& {
        // Year and value are checked separately, because value 21 of one year would otherwise land
        // on value 0 of the next.
        ib::ChkIndex(jaar, 2013, 2020);
        ib::ChkIndex(v, 0, 20);
        return tabel[static_cast<std::size_t>(persoon * 8 * 21 + (jaar - 2013) * 21 + v)];
    };
    // The years must go upwards, so that each row is copied before it is overwritten. The old 2013
    // row is lost.
    for (int jaar = 2013; jaar <= 2019; ++jaar) {
        for (int v = 0; v <= 20; ++v)
            waarde(jaar, v) = waarde(jaar + 1, v);
        waarde(jaar, 12) = ChkAdd(waarde(jaar, 12), waarde(jaar, 10));
        waarde(jaar, 10) = 0;
    }
    // The old 2020 values are now in 2019 and must not count twice.
    for (int v = 0; v <= 20; ++v)
        waarde(2020, v) = 0;
    waarde(2020, 0) = invoer(persoon, 6379);
    waarde(2020, 1) = invoer(persoon, 6385);
    // 6385 is moved rather than copied, so it does not stay behind in the inputs.
    invoer(persoon, 6385) = 0;
    waarde(2020, 2) = std::max(0, ChkSub(invoer(persoon, 6085), invoer(persoon, 6310)));
    waarde(2020, 3) = invoer(persoon, 6417);
}

void SchuifAanmerkelijkBelangRij(QByteArray& rij)
{
    ib::TRecordBytes r(459);
    if (!r.ZetBytes(rij))
        throw ETavFout(QStringLiteral("SchuifAanmerkelijkBelang: rij van ") + QString::number(rij.size()) +
                       QStringLiteral(" bytes"));
    // 445 and 453 must be read before they are cleared. The caller's row is replaced only at the
    // end, so an exception leaves it unchanged.
    r.ZetInt32(441, r.Int32(445));
    r.ZetInt32(445, 0);
    r.ZetInt32(449, r.Int32(453));
    r.ZetInt32(453, 0);
    rij = r.Bytes();
}
