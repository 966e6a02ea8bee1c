// Fuzz target of the EDIFACT reader: the bytes of a received file. Reading
// until the end must never crash; it ends at the end of the data or with the
// reader's own error, and never reads more segments than the size allows.

#include "fuzz/stillemeldingen.h"
#include "workflow/edifile.h"

#include <QBuffer>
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
    auto buffer = std::make_unique<QBuffer>();
    buffer->setData(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    try {
        TEDIfile lezer(std::move(buffer), QStringLiteral("fuzz.edi"));
        for (;;) {
            lezer.LeesSegment();
            if (lezer.AantalGelezen() > lezer.MaxSegmenten()) {
                std::fprintf(stderr, "meer segmenten gelezen dan het maximum\n");
                std::abort();
            }
            (void)lezer.Segment().AlsTekst();
            if (lezer.Eof()) break;
        }
    } catch (const EEDIfout&) {
    }
    return 0;
}
