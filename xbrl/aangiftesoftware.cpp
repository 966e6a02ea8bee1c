#include "xbrl/aangiftesoftware.h"

namespace {
TAangifteSoftware& Instantie()
{
    static TAangifteSoftware s;
    return s;
}
}  // namespace

TAangifteSoftware& AangifteSoftware() { return Instantie(); }

void ResetAangifteSoftware() { Instantie() = TAangifteSoftware{}; }
