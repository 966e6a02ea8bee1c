/*
 * Brings the dates of the annual accounts into their stored form of eight digits, ddmmyyyy,
 * formats them for display and reports the ones that are not valid. Reading keeps text it cannot
 * interpret, so that the error check can still find it afterwards. Both work on the shared
 * Jaarstukdata(), but only reading changes it.
 */
#include "annualaccounts/jaarstukdatums.h"

#include "annualaccounts/jaarstukdata.h"
#include "foundation/datums.h"
#include "foundation/waardetypen.h"

#include <algorithm>

namespace {
constexpr int DatumLengte = 20;  // the parcel's date of sale is a text of 20
}  // namespace

bool IsJaarstukDatum(const QString& tekst)
{
    // Compares with 0 to 9 directly, because QChar's isDigit also accepts digits of other scripts.
    return tekst.size() == 8 && std::all_of(tekst.begin(), tekst.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }) &&
           IsGeldigeDatum(tekst);
}

QString JaarstukDatumTekst(const QString& opgeslagen)
{
    const QString t = opgeslagen.trimmed();
    return IsJaarstukDatum(t) ? DatumMetScheidingsteken(t, u'-') : t;
}

QString GelezenJaarstukDatum(const QString& tekst)
{
    const QString t = tekst.trimmed();
    // Text without a digit, such as "-  -", counts as not filled in and therefore gives no error
    // later.
    if (!std::any_of(t.begin(), t.end(), [](QChar c) { return c.isDigit(); })) return {};
    if (IsJaarstukDatum(t)) return t;
    // The date of the grids' date columns: "d-m-jjjj", "dd/mm/jj", "ddmmjjjj" ...
    if (ControleerWaardeTekst(t, valDatumEE) == 0) {
        const QString datum = DatumNaarOpslag(t, valDatumEE);
        if (IsJaarstukDatum(datum)) return datum;
    }
    // Returned rather than emptied, so the user's input survives and JaarstukDatumFouten can flag
    // it.
    return t;
}

void LeesJaarstukDatums()
{
    TJaarstukData& d = Jaarstukdata();
    for (int veld : {jsd::VeldBoekjaarBegin, jsd::VeldBoekjaarEinde, jsd::VeldStakingsdatum})
        d.ZetVeld(veld, GelezenJaarstukDatum(d.Veld(veld)));
    for (ib::TRecordBytes& p : d.Percelen)
        p.ZetTekst(perceel::DatumVerkoop, DatumLengte, GelezenJaarstukDatum(p.Tekst(perceel::DatumVerkoop, DatumLengte)));
}

int32_t JaarstukDatumFouten()
{
    const TJaarstukData& d = Jaarstukdata();
    // An empty date is not an error here; only text that is no valid date is.
    const auto fout = [](const QString& tekst) {
        const QString t = tekst.trimmed();
        return !t.isEmpty() && !IsJaarstukDatum(t);
    };
    int32_t fouten = 0;
    if (fout(d.Veld(jsd::VeldBoekjaarBegin))) fouten |= jsd::DatumFoutBoekjaarBegin;
    if (fout(d.Veld(jsd::VeldBoekjaarEinde))) fouten |= jsd::DatumFoutBoekjaarEinde;
    if (fout(d.Veld(jsd::VeldStakingsdatum))) fouten |= jsd::DatumFoutStaking;
    // The parcels share one bit, so the result does not tell which row is wrong.
    if (std::any_of(d.Percelen.begin(), d.Percelen.end(),
                    [&fout](const ib::TRecordBytes& p) { return fout(p.Tekst(perceel::DatumVerkoop, DatumLengte)); }))
        fouten |= jsd::DatumFoutPerceel;
    return fouten;
}
