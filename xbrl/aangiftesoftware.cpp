/*
 * Keeps one record of software facts for the whole program, handed out by reference, so a change
 * made by one caller is seen by the next.
 */
#include "xbrl/aangiftesoftware.h"

#include "foundation/tavinifile.h"

namespace {
TAangifteSoftware& Instantie()
{
    static TAangifteSoftware s;
    return s;
}
}  // namespace

TAangifteSoftware& AangifteSoftware() { return Instantie(); }

void ResetAangifteSoftware() { Instantie() = TAangifteSoftware{}; }

void LeesSoftwareRegistratie(TTavIniFile* centraal)
{
    const QString sectie = QStringLiteral("Aangiftesoftware");
    const auto lees = [&](const char* sleutel) {
        // Without a file both fields become empty, replacing earlier values; PakketNaam is left
        // alone.
        return centraal ? centraal->ReadString(sectie, QLatin1String(sleutel), QString()).trimmed() : QString();
    };
    TAangifteSoftware& sw = Instantie();
    sw.LeveranciersCode = lees("LeveranciersCode");
    sw.PakketId = lees("PakketId");
}
