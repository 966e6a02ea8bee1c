/*
 * Forwards fact writes by concept id to the part's fact data and passes the success flag through
 * Resultaat, which calls BijFout on failure. Whole amounts go through RondAfNaarEven and dates
 * through DatumVoorFeit first. DefinieerFeitData must have run before a write, because Data raises
 * while there is no fact data. The original currency is kept on Builder between
 * OriginalCurrencyStart and OriginalCurrencyEnd.
 */
#include "xbrl/xbrlcustom.h"

#include "xbrl/xbuildercust.h"

#include "foundation/tavfout.h"

#include "xbrl/xparams.h"

#include <algorithm>
#include <cfenv>
#include <cmath>

namespace {
QString CreateFout(QChar cube)
{
    return QStringLiteral("TXBRL_Custom.Create: Zie DefineTaxData. Cube is onbekend =[") + cube + QStringLiteral("].");
}

// The ranges are ASCII only, so an accented letter is refused, as are "EURO" for its length and
// "E1R" for its digit.
bool IsDrieLetters(const QString& code)
{
    if (code.size() != 3) return false;
    for (QChar c : code)
        if (!((c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z'))))
            return false;
    return true;
}
}  // namespace

int64_t RondAfNaarEven(long double waarde)
{
    // 2^63 is exact in long double; every finite value below it fits.
    constexpr long double grens = 9223372036854775808.0L;
    if (!std::isfinite(waarde)) throw ERangeError();
    const int vorige = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const long double r = std::nearbyint(waarde);
    // The rounding mode belongs to the thread, so it is put back before the range test can throw.
    // With nearest-even, 2.5 gives 2 and 3.5 gives 4.
    std::fesetround(vorige);
    // The bounds are not symmetric: -2^63 fits in int64_t and 2^63 does not.
    if (r >= grens || r < -grens) throw ERangeError();
    return static_cast<int64_t>(r);
}

TXBRL_Custom::TXBRL_Custom(QChar cube) : m_cube(cube), m_taxo(std::make_unique<TTaxoNode>())
{
    m_taxo->Naam = QStringLiteral("Root");
}

TXBRL_Custom::~TXBRL_Custom() = default;

void TXBRL_Custom::DefinieerFeitData()
{
    if (FactData()) return;
    DefineTaxData();
    TTaxData* data = FactData();
    if (!data) throw ETavFout(CreateFout(m_cube));
    // Set after DefineTaxData returns, so an override of it cannot rely on Holder or Cube of the
    // new fact data.
    data->Holder = this;
    data->Cube = m_cube;
}

TTaxData& TXBRL_Custom::Data() const
{
    if (!FactData()) throw ETavFout(CreateFout(m_cube));
    return *FactData();
}

bool TXBRL_Custom::Resultaat(bool ok, int id)
{
    if (!ok) BijFout(id);
    return ok;
}

bool TXBRL_Custom::Push(int id, const QString& data) { return Resultaat(Data().Push(id, data), id); }

bool TXBRL_Custom::Pull(int id) { return Resultaat(Data().Pull(id), id); }

bool TXBRL_Custom::WriteInt(bool cond, int id, long double waarde, bool force)
{
    // The rounding runs even when cond is false, so a value that is not finite or too large raises
    // ERangeError either way, without reaching BijFout.
    return Resultaat(Data().WriteInt(cond, id, RondAfNaarEven(waarde), force), id);
}

bool TXBRL_Custom::WriteIntVJ(bool cond, int id, long double waarde, bool force)
{
    return Resultaat(Data().WriteIntVJ(cond, id, RondAfNaarEven(waarde), force), id);
}

bool TXBRL_Custom::WriteDec(bool cond, int id, long double waarde, bool force)
{
    return Resultaat(Data().WriteDec(cond, id, waarde, force), id);
}

bool TXBRL_Custom::WritePerc(bool cond, int id, long double waarde, bool force)
{
    return Resultaat(Data().WritePerc(cond, id, waarde, force), id);
}

QString DatumVoorFeit(const QString& ddmmyyyy, int belastingjaar)
{
    QString t = ddmmyyyy.trimmed();
    if (t.size() == 6 && std::all_of(t.begin(), t.end(), [](QChar c) { return c.isDigit() && c.unicode() < 128; })) {
        // A two-digit year is 20yy, unless that lies more than four years past the tax year.
        const int jaar = 2000 + t.right(2).toInt();
        // For tax year 2021 the limit is 2025: "010125" becomes "01012025" and "010126" becomes
        // "01011926".
        t = t.left(4) + QString::number(jaar > belastingjaar + 4 ? jaar - 100 : jaar);
    }
    // Any other length goes on as it is; the date writer reports it.
    return t.size() == 8 ? MakeXBRLDate(t) : t;
}

bool TXBRL_Custom::WriteDate(const QString& waarde, bool cond, int id)
{
    int jaar = 2021;
    if (Builder && Builder->HeeftParams()) jaar = Builder->Params().DitJaar.trimmed().toInt();
    const QString datum = DatumVoorFeit(waarde, jaar);
    const QString t = waarde.trimmed();
    // Only a date that would be written is judged: with cond false, an empty text or NoValueDate
    // the call goes on to the fact data.
    if (cond && !datum.isEmpty() && datum != QLatin1String(NoValueDate) && !IsXbrlDatum(datum)) {
        // Reported as the user typed it, day, month and year apart.
        Data().AddMessage(0, Data().DatumVeld(id) + QStringLiteral(" bevat ongeldige datum ") + DatumInMelding(t));
        // Answers true so that a chain of writes goes on; the message of kind 0 is what blocks
        // sending.
        return true;
    }
    return Resultaat(Data().WriteDate(datum, cond, id), id);
}

bool TXBRL_Custom::WriteJN(const QString& waarde, bool cond, int id, bool force)
{
    return Resultaat(Data().WriteJN(waarde, cond, id, force), id);
}

bool TXBRL_Custom::WriteStr(const QString& waarde, bool cond, int id, bool force)
{
    return Resultaat(Data().WriteStr(waarde, cond, id, force), id);
}

bool TXBRL_Custom::OriginalCurrencyStart(const QString& code, const QString& omschrijving)
{
    const QString c = code.trimmed();
    // Tested before Builder, so a part without a build may pass an empty code.
    if (c.isEmpty()) return true;
    if (!Builder) throw ETavFout(QStringLiteral("TXBRL_Custom.OriginalCurrencyStart: deel is niet aan een build toegevoegd"));
    if (!Builder->OriginalCurrency.isEmpty())
        throw ETavFout(QStringLiteral("OriginalCurrencyStart is called but OriginalCurrency is not yet reset."));
    // The code becomes a unit id and an ISO 4217 measure of the instance: only
    // the three-letter form is taken, anything else must be mended first.
    if (!IsDrieLetters(c)) {
        const QString melding = QStringLiteral("Valutacode [") + c + QStringLiteral("] is ongeldig; geef een code van drie letters");
        AddMessage(0, omschrijving.trimmed().isEmpty() ? melding : omschrijving.trimmed() + QStringLiteral(": ") + melding);
        return false;
    }
    Builder->OriginalCurrency = c;
    return true;
}

void TXBRL_Custom::OriginalCurrencyEnd()
{
    if (Builder) Builder->OriginalCurrency.clear();
}
