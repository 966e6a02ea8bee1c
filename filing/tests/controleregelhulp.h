#pragma once

// Runs one routine of the pre-send check on the open return, as a fresh run
// of the check would, and keeps a copy of the warnings it added.

#include "filing/aangiftecontrole.h"
#include "foundation/waarschuwingen.h"

#include <QString>

#include <functional>
#include <vector>

namespace ibtest {

class TGevondenWaarschuwingen {
public:
    int Count() const { return static_cast<int>(m_lijst.size()); }
    const TWaarschuwing& Waarschuwing(int i) const { return m_lijst.at(static_cast<std::size_t>(i)); }
    std::vector<TWaarschuwing> m_lijst;
};

inline TGevondenWaarschuwingen VoerControleRegel(const std::function<void(TAangifteControle&)>& regel,
                                                 bool viaVerzenden)
{
    TWarningList lijst;
    TAangifteControle c(lijst, viaVerzenden, false);
    c.BepaalWerkwaarden();
    regel(c);
    TGevondenWaarschuwingen gevonden;
    for (int i = 0; i < lijst.Count(); ++i) gevonden.m_lijst.push_back(lijst.Waarschuwing(i));
    return gevonden;
}

}  // namespace ibtest
