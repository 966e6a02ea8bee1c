// Fuzz target of the RTF reader: the bytes of an RTF file (Windows-1252).
// Reading into a text document and the check whether the editor may save
// it must never crash.

#include "fuzz/stillemeldingen.h"
#include "print/rtfweergave.h"

#include <QByteArray>
#include <QGuiApplication>

#include <cstdint>
#include <cstdlib>

// The reader asks the print engine for a font family; the fuzz build has no
// print engine, and the name as given serves.
QString QtFamilie(const QString& naam) { return naam; }

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    ZwijgMeldingen();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QGuiApplication(*argc, *argv);  // kept until the process ends
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray rtf(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const TRtfDocument doc = LeesRtf(rtf);
    (void)doc.tekst->toPlainText();
    (void)IsLeesbareRtf(rtf);
    return 0;
}
