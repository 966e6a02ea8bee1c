// Fuzz target of the recognition of a document's kind by its content: the
// bytes of a received document. The recognition must never crash, must give
// one of the known kinds, and must give the same kind for the content in
// memory and for the same content read from a stream, whose position it
// leaves where it was.

#include "foundation/documentsoort.h"
#include "fuzz/stillemeldingen.h"

#include <QBuffer>
#include <QByteArray>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void Faal(const char* waarom)
{
    std::fprintf(stderr, "%s\n", waarom);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool gestart = [] {
        ZwijgMeldingen();
        return true;
    }();
    (void)gestart;
    const QByteArray inhoud(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

    const int tekstSoort = GetDocType(inhoud);
    const int inhoudSoort = BepaalDocumentTypeInhoud(inhoud);
    if (tekstSoort < docsoort::Leeg || tekstSoort > docsoort::Onbekend) Faal("GetDocType gaf een onbekende soort");
    if (inhoudSoort < docsoort::Leeg || inhoudSoort > docsoort::Onbekend) Faal("BepaalDocumentTypeInhoud gaf een onbekende soort");
    (void)DocumentTypeExtensie(inhoudSoort);

    QByteArray kopie = inhoud;
    QBuffer stream(&kopie);
    if (!stream.open(QIODevice::ReadOnly)) std::abort();
    const qint64 positie = size > 0 ? static_cast<qint64>(data[0] % (size + 1)) : 0;
    stream.seek(positie);
    if (BepaalDocumentTypeStream(&stream) != inhoudSoort) Faal("Stream en inhoud gaven een andere soort");
    if (stream.pos() != positie) Faal("De positie van de stream is niet hersteld");
    return 0;
}
