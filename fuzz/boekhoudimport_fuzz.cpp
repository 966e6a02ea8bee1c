// Fuzz target of the bookkeeping import: the first byte chooses the text or
// the XML reader, the rest is the file's content. Reading must never crash,
// never overflow an amount and never keep an amount that is not whole: every
// total is the sum of the lines booked under its code.

#include "annualaccounts/boekhoudimport.h"
#include "fuzz/stillemeldingen.h"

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
    if (size == 0) return 0;
    const QByteArray inhoud(reinterpret_cast<const char*>(data) + 1, static_cast<qsizetype>(size - 1));
    TBoekhoudImport import;
    import.VoegCodeToe(QStringLiteral("301.00"), QStringLiteral("3d"), QStringLiteral("Goodwill"), 0);
    import.VoegCodeToe(QStringLiteral("1101.00"), QStringLiteral("11f"), QStringLiteral("Vermogen"), 0);
    if (data[0] & 1) import.LeesXml(inhoud);
    else import.LeesTekst(inhoud, QStringLiteral("fuzz.txt"));
    for (const TWinstMap* code : import.Codes()) {
        int64_t eind = 0, vorig = 0;
        for (const TEntryData& regel : code->Regels) {
            eind += regel.Bedrag;
            vorig += regel.BedragVJ;
        }
        if (eind != code->EindTotaal || vorig != code->VorigTotaal) {
            std::fprintf(stderr, "totaal wijkt af van de som van de regels\n");
            std::abort();
        }
    }
    return 0;
}
