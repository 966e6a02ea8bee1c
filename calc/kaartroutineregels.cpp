/*
 * Holds the one shared table of registered rules, built on first use, and raises the error for a
 * rule nobody registered.
 */
#include "calc/kaartroutineregels.h"

#include "foundation/tavfout.h"

namespace {
TKaartRoutineRegels& Eigenaar()
{
    static TKaartRoutineRegels regels;
    return regels;
}
}  // namespace

TKaartRoutineRegels& KaartRoutineRegels() { return Eigenaar(); }

void HerstelKaartRoutineRegels() { Eigenaar() = TKaartRoutineRegels{}; }

void GooiRegelOntbreekt(const char* naam)
{
    throw ETavFout(QStringLiteral("Rekenregel %1 is niet beschikbaar").arg(QString::fromLatin1(naam)));
}
