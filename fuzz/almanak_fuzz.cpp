// Fuzz target of the almanac link files: the bytes of a link file. Reading
// must never crash; a file that is refused keeps no half list.

#include "fuzz/stillemeldingen.h"
#include "foundation/tavfout.h"
#include "shell/tavalmanak.h"

#include <QByteArray>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool gestart = [] {
        ZwijgMeldingen();
        return true;
    }();
    (void)gestart;
    TEALInfo link;
    try {
        link.LeesInhoud(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    } catch (const ETavFout&) {
        if (!link.Records.empty() || !link.ProgrammaSleutels.isEmpty()) {
            std::fprintf(stderr, "half gelezen lijst bewaard\n");
            std::abort();
        }
    }
    return 0;
}
