#include "xbrl/taxdata.h"

#include "foundation/checkedint.h"
#include "foundation/tavfout.h"

TTaxData::TTaxData()
{
    for (auto& c : m_contexts) c = std::make_unique<TXContext>(this);
}

TTaxData::~TTaxData() = default;

TXContext& TTaxData::Context(int slot)
{
    return *m_contexts[ib::ChkIndex(slot, 1, AantalContextSlots) - 1];
}

const TXContext& TTaxData::Context(int slot) const
{
    return *m_contexts[ib::ChkIndex(slot, 1, AantalContextSlots) - 1];
}

int TTaxData::ContextSlot(int id, bool vorigJaar) const
{
    // Letters with one fixed context for all their facts.
    static constexpr struct {
        char letter;
        int slot;
    } vast[] = {{'X', 6},  {'Y', 6},  {'1', 7},  {'2', 8},  {'3', 9},  {'4', 10}, {'R', 11}, {'r', 12},
                {'T', 13}, {'t', 14}, {'U', 15}, {'u', 16}, {'V', 17}, {'v', 18}, {'W', 19}, {'w', 20}};
    for (const auto& v : vast)
        if (Cube == QLatin1Char(v.letter)) return v.slot;
    if (QStringLiteral("acegikmo").contains(Cube, Qt::CaseSensitive)) return 1;
    if (vorigJaar) return IsInstant(id) ? 5 : 4;
    return IsInstant(id) ? 3 : 2;
}

QString MakeXBRLDate(const QString& tekst)
{
    const QString t = tekst.trimmed();
    if (t.isEmpty() || t == QLatin1String(NoValueDate)) return t;
    if (t.size() != 8) throw ETavFout(QStringLiteral("MakeXBRLDate: Fout TavDatum format niet ddmmyyyy maar ") + t);
    return t.mid(4, 4) + QLatin1Char('-') + t.mid(2, 2) + QLatin1Char('-') + t.mid(0, 2);
}
