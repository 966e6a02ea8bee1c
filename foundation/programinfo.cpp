/*
 * Supplies the program's name and version, "0.0.0" without a build setting.
 */
#include "foundation/programinfo.h"

#ifndef IB_VERSIE
#define IB_VERSIE "0.0.0"
#endif

namespace ib {

QString ProgrammaNaam() { return QStringLiteral("ib2021"); }

QString ProgrammaVersie() { return QStringLiteral(IB_VERSIE); }

}  // namespace ib
