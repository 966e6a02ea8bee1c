#include "print/winrtf.h"

#include "foundation/bestanden.h"

namespace {
QString& Map()
{
    static QString map;
    return map;
}
}  // namespace

bool TWinRtf::SetOpslagMap(const QString& map)
{
    QString reden;
    if (map.trimmed().isEmpty() || !EnsureDir(map, reden)) return false;
    Map() = map;
    return true;
}

QString TWinRtf::OpslagMap() { return Map(); }
