/*
 * Answers questions about concepts by id or by name. An id is checked against the table's range
 * and then used as a direct position in it, and the small accessors read one column of the row
 * found. A name goes through a hash index, built on the first search and shared afterwards, which
 * gives an id for the other functions or 0, which they reject.
 */
#include "xbrl/begrippentabel.h"

#include "foundation/checkedint.h"

#include <QByteArray>

#include <cstddef>
#include <functional>
#include <string_view>
#include <unordered_map>

const TXbrlRecord& Begrip(int id)
{
    ib::ChkIndex(id, xbrldata::EersteBegripId, xbrldata::LaatsteBegripId);
    // Relies on rows lying in id order without gaps: id 2001 is position 0 and 3211 is position
    // 1210.
    return xbrldata::Begrippentabel[id - xbrldata::EersteBegripId];
}

const TDataTypeRec& TypeRij(int index)
{
    ib::ChkIndex(index, 1, xbrldata::AantalTypes);
    return xbrldata::Typetabel[index - 1];
}

QString BegripNaam(int id) { return QString::fromLatin1(Begrip(id).Naam); }

QString BegripLabel(int id)
{
    const TXbrlRecord& r = Begrip(id);
    if (r.Label[0] != '\0') return QString::fromUtf8(r.Label);
    // Split the local name at every capital that follows a lower-case letter
    // or digit, or that starts a word after a run of capitals ("VATNumber").
    const QString naam = QString::fromLatin1(r.Naam);
    // Drops the prefix up to the colon; without a colon indexOf gives -1 and the whole name stays.
    const QString lokaal = naam.mid(naam.indexOf(QLatin1Char(':')) + 1);
    QString label;
    for (qsizetype i = 0; i < lokaal.size(); ++i) {
        const QChar c = lokaal[i];
        if (i > 0 && c.isUpper()) {
            const QChar voor = lokaal[i - 1];
            const bool volgtKlein = i + 1 < lokaal.size() && lokaal[i + 1].isLower();
            if (voor.isLower() || voor.isDigit() || (voor.isUpper() && volgtKlein)) label += QLatin1Char(' ');
        }
        // A capital followed by another capital is kept, so abbreviations survive: "VATNumber"
        // becomes "VAT number".
        label += (i > 0 && c.isUpper() && !(i + 1 < lokaal.size() && lokaal[i + 1].isUpper())) ? c.toLower() : c;
    }
    return label;
}

int BegripDataKind(int id) { return Begrip(id).DataKind; }
int BegripTypeIndex(int id) { return Begrip(id).TypeIndex; }
bool BegripIsInstant(int id) { return Begrip(id).Instant == 1; }
bool BegripIsVerplicht(int id) { return Begrip(id).Verplicht == 1; }
int BegripParent(int id) { return Begrip(id).Parent; }
int BegripMaxVoorkomen(int id) { return Begrip(id).MaxVoorkomen; }
bool BegripIsTuple(int id) { return Begrip(id).TypeIndex == 0; }

namespace {

// A concept is found by its element name within its enclosing tuple.
struct TBegripSleutel {
    // Does not own its text. Keys in the index point into the constant table; a search key needs
    // its buffer only during the search.
    std::string_view naam;
    int parent;
    bool operator==(const TBegripSleutel&) const = default;
};

struct TBegripSleutelHash {
    std::size_t operator()(const TBegripSleutel& s) const noexcept
    {
        // Mixing in the parent spreads equal names under different tuples; equality still compares
        // both fields.
        return std::hash<std::string_view>{}(s.naam) ^ (static_cast<std::size_t>(s.parent) * 0x9E3779B9u);
    }
};

using TBegripIndex = std::unordered_map<TBegripSleutel, int, TBegripSleutelHash>;

const TBegripIndex& BegripIndex()
{
    static const TBegripIndex index = [] {
        TBegripIndex i;
        i.reserve(xbrldata::AantalBegrippen);
        // Should a name occur twice in one tuple, the first row counts.
        for (const TXbrlRecord& r : xbrldata::Begrippentabel) i.try_emplace(TBegripSleutel{r.Naam, r.Parent}, r.Id);
        return i;
    }();
    return index;
}

}  // namespace

int ZoekBegrip(QLatin1StringView naam, int parent)
{
    const TBegripIndex& index = BegripIndex();
    const auto it = index.find(TBegripSleutel{std::string_view(naam.data(), static_cast<std::size_t>(naam.size())), parent});
    return it == index.end() ? 0 : it->second;
}

int ZoekBegrip(const QString& naam, int parent)
{
    // The bytes need a named variable, because the view passed on only points to them.
    const QByteArray latin1 = naam.toLatin1();
    return ZoekBegrip(QLatin1StringView(latin1), parent);
}
