#include "printparts/aangiftevraagnummers.h"

#include "calc/steps/aangifterubrieken.h"
#include "foundation/checkedint.h"
#include "foundation/getallen.h"
#include "print/afdrukregels.h"
#include "print/blokbuffer.h"
#include "printparts/taalmodus.h"

#include <QString>

#include <array>

namespace {

struct TVraagNummerRij {
    int rij;
    std::array<const char*, 5> nummer;  // P, W, F, C, M
};

// The numbers of the sections of another form kind never print; they hold
// "xx" or two dashes.
constexpr std::array<TVraagNummerRij, 21> kVraagNummers = {{
    {13, {"2", "12", "13", "4", "5"}},     // wages
    {14, {"3", "13", "14", "5", "6"}},     // benefits
    {15, {"4", "14", "15", "xx", "7"}},    // international organisation
    {16, {"5", "15", "16", "xx", "8"}},    // wages from abroad
    {17, {"6", "16", "17", "xx", "9"}},    // benefits from abroad
    {18, {"7", "17", "18", "6", "10"}},    // travel deduction
    {19, {"8", "18", "19", "7", "11"}},    // other work
    {20, {"9", "19", "20", "8", "12"}},    // assets made available
    {21, {"10", "20", "21", "9", "13"}},   // value of the assets
    {22, {"11", "21", "22", "32", "46"}},  // purchase and sale of the home
    {23, {"12", "22", "23", "33", "47"}},  // own home
    {24, {"18", "28", "29", "--", "24"}},  // alimony received
    {25, {"19", "29", "30", "20", "25"}},  // periodic payments
    {26, {"20", "30", "31", "xx", "26"}},  // capital sum insurance
    {27, {"21", "31", "32", "21", "27"}},  // negative personal deductions
    {28, {"22", "32", "33", "31", "45"}},  // income provisions
    {29, {"23", "33", "34", "22", "28"}},  // negative income provisions
    {30, {"26", "36", "37", "23", "29"}},  // substantial interest
    {31, {"27", "37", "38", "25", "30"}},  // assets
    {32, {"28", "38", "39", "26", "31"}},  // debts
    {39, {"15", "25", "26", "36", "50"}},  // no or a small own-home debt
}};

}  // namespace

QByteArray VraagNummer(int rij, int biljet)
{
    // Form kinds 3..7 are P, W, F, C, M.
    const int kolom = ib::ChkIndex(biljet, 3, 7) - 3;
    for (const TVraagNummerRij& r : kVraagNummers)
        if (r.rij == rij) return r.nummer[static_cast<std::size_t>(kolom)];
    ib::GooiBereikfout(rij, 13, 39);
    return {};
}

QByteArray KiesVraagNummer(const std::array<const char*, 5>& nummers, int biljet)
{
    return nummers[static_cast<std::size_t>(ib::ChkIndex(biljet, 3, 7) - 3)];
}

int AantalVraagNummerRijen() { return static_cast<int>(kVraagNummers.size()); }

QByteArray RubriekNummerPlus(const QByteArray& nummer, int plus)
{
    const int64_t n = TekstNaarInt64(QString::fromLatin1(nummer));
    return QByteArray::number(static_cast<qlonglong>(n + plus));
}

QByteArray AangifteTekst(const char* nl, const char* en)
{
    return KiesTaalTekst(QString::fromUtf8(nl), QString::fromUtf8(en));
}

void SchrijfAangifteBedrag(const char* nl, const char* en, int64_t bedrag, int kolom)
{
    SchrijfLabelGearceerdBedrag(AangifteTekst(nl, en), kolom, bedrag);
}

void SchrijfAangifteRegel(const char* nl, const char* en) { VoegRegelToe(AangifteTekst(nl, en)); }

void SchrijfAangifteKop(const QByteArray& nummer, const char* nl, const char* en)
{
    SchrijfTussenKop(nummer + AangifteTekst(nl, en));
}

bool AangifteVlag(int sectie, int blok, int vlag) { return RubriekVlag(sectie, blok, vlag) != 0; }
