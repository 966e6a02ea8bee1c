// Fuzz target of the RTF reader: the bytes of an RTF file (Windows-1252).
// Reading into a text document and the check whether the editor may save
// it must never crash. A document the editor keeps is also inserted into a
// letter with a note of its own, as "Bestand invoegen..." does: the
// letter's note must stay its own, pointed to by its one mark.

#include "fuzz/stillemeldingen.h"
#include "print/rtfschrijver.h"
#include "print/rtfweergave.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QTextBlock>
#include <QTextCursor>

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
    TRtfDocument doc = LeesRtf(rtf);
    (void)doc.tekst->toPlainText();
    if (!NietBewaardInEditor(rtf, doc).isEmpty()) return 0;
    TRtfDocument brief = LeesRtf("{\\rtf1 Brief{\\super\\chftn}{\\footnote{\\super\\chftn} Eigen noot}.}");
    QTextCursor c(brief.tekst.get());
    c.movePosition(QTextCursor::End);
    VoegRtfIn(c, brief, doc);
    int eigen = 0;
    for (QTextBlock b = brief.tekst->begin(); b.isValid(); b = b.next())
        for (auto f = b.begin(); !f.atEnd(); ++f)
            if (f.fragment().charFormat().hasProperty(kRtfVoetnoot) && f.fragment().charFormat().intProperty(kRtfVoetnoot) == 0) ++eigen;
    if (eigen != 1) std::abort();
    return 0;
}
