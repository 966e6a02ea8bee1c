/*
 * Completes the card in the shared current-card buffer: the formula picks a case, which reads some
 * amounts of the card and writes others back. The card must be in the buffer before the call. An
 * overflow raises halfway, so columns already set keep their new values.
 */
#include "annualaccounts/veldberekening.h"

#include "foundation/checkedint.h"
#include "returndoc/kaartenbak.h"

namespace {

int32_t NietNegatief(int32_t w) { return w < 0 ? 0 : w; }

void FiscaalUitCommercieel(TKaart& k)
{
    k.ZetBedrag(5, ib::ChkAdd(k.Bedrag(1), k.Bedrag(4)));
    k.ZetBedrag(6, ib::ChkAdd(k.Bedrag(2), k.Bedrag(3)));
}

}  // namespace

void JaarstukVeldBerekening(int formule)
{
    TKaart& k = HuidigeKaart();
    switch (formule) {
    case 25:
        k.ZetBedrag(3, k.Omschrijving().isEmpty() ? 0 : 1);
        break;
    case '7': {
        const bool leeg = k.Bedrag(2) == 0 && k.Bedrag(3) == 0 && k.Omschrijving().isEmpty();
        const bool compleet = !k.Periode2().isEmpty() && !k.Omschrijving().isEmpty();
        k.ZetBedrag(4, leeg || compleet ? 0 : 1);
        break;
    }
    case '8':
        k.ZetBedrag(1, k.Bedrag(3));
        break;
    case '<':
        FiscaalUitCommercieel(k);
        break;
    case '=':
        // Columns 5 and 6 come out as 0: with 30 in column 4, column 1 becomes -30 and their sum
        // is 0.
        k.ZetBedrag(1, ib::ChkNeg(k.Bedrag(4)));
        k.ZetBedrag(3, ib::ChkNeg(k.Bedrag(2)));
        FiscaalUitCommercieel(k);
        break;
    case '?': {
        // Columns 4, 1 and 2 holding 100, 150 and 500 give -250, stored as 0.
        const int32_t saldo = NietNegatief(ib::ChkSub(ib::ChkAdd(k.Bedrag(4), k.Bedrag(1)), k.Bedrag(2)));
        k.ZetBedrag(3, saldo);
        k.ZetBedrag(5, saldo);
        break;
    }
    case '@':
        FiscaalUitCommercieel(k);
        // Needs columns 5 and 6 first. End 80 and start 100 give 0 in column 7 and 20 in column 8.
        k.ZetBedrag(7, NietNegatief(ib::ChkSub(k.Bedrag(5), k.Bedrag(6))));
        k.ZetBedrag(8, NietNegatief(ib::ChkSub(k.Bedrag(6), k.Bedrag(5))));
        break;
    case 'B':
        k.ZetBedrag(1, 0);
        k.ZetBedrag(3, 0);
        break;
    case 'C':
        k.ZetBedrag(3, ib::ChkAdd(k.Bedrag(1), k.Bedrag(2)));
        k.ZetBedrag(6, ib::ChkAdd(k.Bedrag(4), k.Bedrag(5)));
        k.ZetBedrag(12, ib::ChkAdd(k.Bedrag(10), k.Bedrag(11)));
        k.ZetBedrag(15, ib::ChkAdd(k.Bedrag(13), k.Bedrag(14)));
        break;
    case 'E':
        k.ZetBedrag(2, k.Bedrag(4));
        k.ZetBedrag(3, NietNegatief(k.Bedrag(1)));
        k.ZetBedrag(5, k.Bedrag(3));
        break;
    case 'F':
        k.ZetBedrag(4, k.Indicator() == QLatin1String("j") ? k.Bedrag(3) : 0);
        break;
    default:
        break;
    }
}
