/*
 * Keeps one formula table, built on first use and emptied on reset.
 */
#include "calc/toeslagregels.h"

namespace {

TToeslagRegels& Eigenaar()
{
    static TToeslagRegels regels;
    return regels;
}

}  // namespace

TToeslagRegels& ToeslagRegels() { return Eigenaar(); }

void ResetToeslagRegels() { Eigenaar() = TToeslagRegels{}; }
