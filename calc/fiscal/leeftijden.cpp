#include "calc/fiscal/leeftijden.h"

#include "foundation/checkedint.h"
#include "foundation/tekstfuncties.h"

#include <array>

namespace {

constexpr std::array<TAOWLeeftijd, 13> kAOWLeeftijden = {{
    {2012, 65, 0},
    {2013, 65, 1},
    {2014, 65, 2},
    {2015, 65, 3},
    {2016, 65, 6},
    {2017, 65, 9},
    {2018, 66, 0},
    {2019, 66, 4},
    {2020, 66, 4},
    {2021, 66, 4},
    {2022, 66, 7},
    {2023, 66, 10},
    {2024, 67, 0},
}};

bool InAOWTabel(int jaar) { return jaar >= AOWEersteJaar && jaar <= AOWLaatsteJaar; }

// A text of digits only, read as a number.
bool LeesCijfers(const QString& tekst, int32_t& waarde)
{
    if (tekst.isEmpty()) return false;
    for (QChar c : tekst)
        if (c < u'0' || c > u'9') return false;
    waarde = tekst.toInt();
    return true;
}

}  // namespace

int32_t LeeftijdBeginJaar(const QString& geboortedatum, int jaar)
{
    int32_t geboortejaar = 0;
    if (geboortedatum.size() != 8 || !LeesCijfers(geboortedatum.mid(4, 4), geboortejaar)) return -3;
    if (geboortejaar > jaar || jaar - geboortejaar > 120) return -2;
    return jaar - geboortejaar - 1;
}

QString LeeftijdTekst(const QString& geboortedatum)
{
    const int32_t leeftijd = LeeftijdBeginJaar(geboortedatum, 2021);
    switch (leeftijd) {
    case -3: return {};
    case -2: return QStringLiteral("Foutieve datum");
    case -1: return QStringLiteral("Geboren in 2021");
    default: return (QStringLiteral("Leeftijd op 01-01-2021 is ") + QString::number(leeftijd) + QStringLiteral(" jaar")).left(40);
    }
}

void SplitsDatum(const QString& datum, int32_t& jaar, int32_t& maand, int32_t& dag)
{
    jaar = 0;
    maand = 0;
    dag = 0;
    if (datum.size() != 8) return;
    if (!LeesCijfers(datum.mid(4, 4), jaar)) return;
    if (!LeesCijfers(datum.mid(2, 2), maand)) return;
    LeesCijfers(datum.left(2), dag);
}

void VerschilDatums(const QString& van, const QString& tot, int32_t& jaren, int32_t& dagen, int32_t& maanden)
{
    int32_t j1, m1, d1, j2, m2, d2;
    SplitsDatum(van, j1, m1, d1);
    SplitsDatum(tot, j2, m2, d2);
    // Borrow a month of 30 days when the day of `tot` is not past that of
    // `van`, and a year of 12 months when the months run short.
    if (d2 <= d1) {
        d2 += 30;
        m2 -= 1;
    }
    if (m2 < m1) {
        m2 += 12;
        j2 -= 1;
    }
    jaren = ib::ChkSub(j2, j1);
    maanden = m2 - m1;
    dagen = d2 - d1;
}

const TAOWLeeftijd& AOWLeeftijdTabel(int jaar)
{
    return kAOWLeeftijden[static_cast<std::size_t>(ib::ChkIndex(jaar, AOWEersteJaar, AOWLaatsteJaar) - AOWEersteJaar)];
}

int AOWLeeftijdTabelGrootte() { return static_cast<int>(kAOWLeeftijden.size()); }

bool AOWLeeftijdBereikt(int jaar, int32_t jaren, int32_t maanden)
{
    if (!InAOWTabel(jaar)) return false;
    const TAOWLeeftijd& r = AOWLeeftijdTabel(jaar);
    return jaren > r.Jaren || (jaren == r.Jaren && maanden >= r.Maanden);
}

int32_t AOWLeeftijdInJaren(int32_t jaren, int32_t maanden, int jaar)
{
    if (!InAOWTabel(jaar) || jaren < 60) return jaren;
    int32_t code = jaren;
    if (maanden < AOWLeeftijdTabel(jaar).Maanden) code -= 1;
    if (jaar > 2017) code -= 1;
    if (jaar >= 2024) code -= 1;
    return code;
}

bool AOWDatum(const QString& geboortedatum, const QString& peildatum, int jaar, int32_t& code, int32_t& maand)
{
    code = -3;
    maand = 0;
    const QString jaarTekst = QString::number(jaar);
    int32_t jaren, dagen, maanden;
    VerschilDatums(geboortedatum, QStringLiteral("0101") + jaarTekst, jaren, dagen, maanden);
    if (jaar > 2011) {
        if (AOWLeeftijdBereikt(jaar - 1, jaren, maanden)) {
            code = jaren;
            return false;
        }
        code = AOWLeeftijdInJaren(jaren, maanden, jaar);
        const QString eind = (peildatum.size() == 8 && peildatum.mid(4, 4) == jaarTekst)
                                 ? peildatum
                                 : QStringLiteral("0101") + QString::number(jaar + 1);
        int32_t eindJaren, eindDagen, eindMaanden;
        VerschilDatums(geboortedatum, eind, eindJaren, eindDagen, eindMaanden);
        if (!AOWLeeftijdBereikt(jaar, eindJaren, eindMaanden)) return false;
        int32_t gj, gm, gd;
        SplitsDatum(geboortedatum, gj, gm, gd);
        maand = AOWLeeftijdTabel(jaar).Maanden + gm;
        if (maand > 12) maand -= 12;
        return true;
    }
    code = jaren;
    maand = maanden;
    return code == 64;
}

int32_t MaandIn2021(const QString& datum)
{
    if (datum.size() != 8 || datum.mid(4, 4) != QStringLiteral("2021")) return 0;
    int32_t maand = 0;
    return LeesCijfers(datum.mid(2, 2), maand) ? maand : 0;
}

int32_t Periode360Dagen(const QString& periode)
{
    const QString cijfers = AlleenCijfers(periode.left(40));
    if (cijfers.size() != 8) return 0;
    int32_t bj, bm, bd, ej, em, ed;
    SplitsDatum(cijfers.left(4) + QStringLiteral("2021"), bj, bm, bd);
    SplitsDatum(cijfers.mid(4, 4) + QStringLiteral("2021"), ej, em, ed);
    if (em < bm) return 0;
    return qMax(0, (em - bm) * 30 + ed - bd);
}
