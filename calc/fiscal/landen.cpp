/*
 * Answers questions about countries from constant tables: name, code and currency lookups,
 * validity of codes, membership of country lists and the withholding tax that counts for a
 * country. Several functions put the code in upper case themselves, but IsEuEerLand, IsBelSurAbw
 * and IsSurAbw compare it as given, so their callers must pass upper-case three-letter codes.
 */
#include "calc/fiscal/landen.h"

#include "calc/fiscal/landentabellen.h"
#include "foundation/checkedint.h"
#include "foundation/tekstfuncties.h"

#include <QStringList>

#include <algorithm>
#include <climits>

namespace {

bool IsLandcodeUitTabel(const QString& code)
{
    const auto rijen = Landentabel();
    // The first row is skipped, so the table must not be empty. RijBijCode does search that row,
    // which means a code can have a name without being accepted here.
    return std::any_of(rijen.begin() + 1, rijen.end(), [&](const TLandTabelRij& r) { return r.Code == code; });
}

bool IsVerdragscode(const QString& code)
{
    const auto rijen = Verdragstarieventabel().subspan(1, landen::LaatsteVerdragsland);
    return std::any_of(rijen.begin(), rijen.end(), [&](const TVerdragstariefRij& r) { return r.Code == code; });
}

bool InLijst(const QString& code, QStringView lijst)
{
    for (QStringView deel : lijst.split(u'~'))
        if (deel == code) return true;
    return false;
}

const TLandTabelRij* RijBijCode(const QString& code)
{
    const QString c = Hoofdletters(TrimVolledig(code));
    // Without this test a blank code could match a row whose code is empty.
    if (c.isEmpty()) return nullptr;
    for (const TLandTabelRij& r : Landentabel())
        if (r.Code == c) return &r;
    return nullptr;
}

}  // namespace

QString LandCodeBijNaam(const QString& naam)
{
    const QString gezocht = TrimVolledig(naam);
    if (gezocht.isEmpty()) return {};
    const auto rijen = Landentabel();
    for (auto it = rijen.begin() + 1; it != rijen.end(); ++it)
        if (it->Naam.trimmed().compare(gezocht, Qt::CaseInsensitive) == 0) return it->Code.toString();
    return {};
}

QString ZoekLandOpNaam(QString& naam)
{
    const QString gezocht = KleineLetters(TrimVolledig(naam));
    if (gezocht.isEmpty()) return {};
    int beste = -1;
    int besteAfstand = INT_MAX;
    const auto rijen = Landentabel();
    for (int i = 0; i < static_cast<int>(rijen.size()); ++i) {
        const int afstand = TekstAfstand(gezocht, KleineLetters(rijen[i].Naam.toString()));
        // Strictly smaller, so the first row wins a tie. No distance is too large: non-blank text
        // yields the nearest country, and `naam` is overwritten with its spelling in the table.
        if (afstand < besteAfstand) {
            besteAfstand = afstand;
            beste = i;
        }
    }
    if (beste < 0) return {};
    naam = rijen[beste].Naam.toString();
    return rijen[beste].Code.toString();
}

QString LandNaamBijCode(const QString& code)
{
    const TLandTabelRij* r = RijBijCode(code);
    return r ? r->Naam.toString() : QString();
}

QString ValutaBijLandCode(const QString& code)
{
    const TLandTabelRij* r = RijBijCode(code);
    return r ? r->Valuta.toString() : QString();
}

QString GeldigeLandCode(const QString& code)
{
    const QString c = Hoofdletters(code.left(3));
    return IsLandcodeUitTabel(c) ? c : QStringLiteral("XXX");
}

bool ValutaCodeGeldig(const QString& code)
{
    if (KomtVoorIn(code, ValutaFondscodes().toString())) return true;
    const auto rijen = Landentabel();
    return std::any_of(rijen.begin(), rijen.end(), [&](const TLandTabelRij& r) { return r.Valuta == code; });
}

QString NormaliseerLandCode(const QString& code)
{
    const QString c = Hoofdletters(code);
    if (c == QLatin1String("NL") || c == QLatin1String("NED")) return QStringLiteral("NLD");
    return c;
}

bool LandCodeGeldig(QString& code, bool nldToegestaan, bool leegToegestaan, bool landentabel)
{
    // The caller's code is changed even when the answer is false. NLD is then decided by its flag
    // alone, before either table is searched.
    code = Hoofdletters(code.left(40));
    if (code.isEmpty() && leegToegestaan) return true;
    if (code == QLatin1String("NLD")) return nldToegestaan;
    return landentabel ? IsLandcodeUitTabel(code) : IsVerdragscode(code);
}

bool IsEuEerLand(const QString& code, bool vlag)
{
    if (code.size() != 3) return false;
    // This list goes first: for a code in it `vlag` is the answer, even if the other list has the
    // code too.
    if (InLijst(code, EuEerVlagLijst())) return vlag;
    return InLijst(code, EuEerLijst());
}

bool IsBelSurAbw(const QString& code)
{
    return code == QLatin1String("BEL") || IsSurAbw(code);
}

bool IsSurAbw(const QString& code) { return code == QLatin1String("SUR") || code == QLatin1String("ABW"); }

// Limits the tax withheld to the treaty rate, or to 25% when no kind is given or no row matches.
// Income 1000 at 15% allows 150, so 200 withheld gives 150 and 100 withheld stays 100. Kind "x"
// skips the limit.
int32_t BronheffingBijLand(int32_t inkomen, int32_t ingehouden, const QString& landcode, const QString& soort)
{
    const QString s = soort.left(1);
    if (s == QLatin1String("x")) return ingehouden;
    long double tarief = 25;
    if (!s.isEmpty()) {
        const QString code = Hoofdletters(landcode.left(3));
        const auto rijen = Verdragstarieventabel().subspan(1, landen::LaatsteBronheffingRij);
        for (const TVerdragstariefRij& r : rijen) {
            if (r.Code != code) continue;  // the last matching row counts
            // Kinds other than "d" and "i" take the royalty rate.
            tarief = s == QLatin1String("d") ? r.Dividend : s == QLatin1String("i") ? r.Interest : r.Royalty;
        }
    }
    // Negative income would give a negative limit; it becomes 0 instead.
    const int32_t bedrag = std::max(0, ib::ChkTrunc(tarief * inkomen / 100 + 0.5L));
    return std::min(ingehouden, bedrag);
}
