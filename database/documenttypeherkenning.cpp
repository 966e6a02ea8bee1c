/*
 * Holds the one registered recogniser in a function-local static, built on first use; a later
 * registration replaces the earlier one.
 */
#include "database/documenttypeherkenning.h"

namespace {

TDocumentTypeHerkenner& Herkenner()
{
    static TDocumentTypeHerkenner herkenner;
    return herkenner;
}

}  // namespace

void RegistreerDocumentTypeHerkenner(TDocumentTypeHerkenner herkenner) { Herkenner() = std::move(herkenner); }

int HerkenDocumentType(const QByteArray& inhoud) { return Herkenner() ? Herkenner()(inhoud) : 0; }
