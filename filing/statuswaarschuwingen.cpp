/*
 * Keeps the program's one list of status warnings in a function-local pointer that stays empty
 * until MaakStatusWaarschuwingenLijst fills it.
 */
#include "filing/statuswaarschuwingen.h"

#include "foundation/tavfout.h"

namespace {
std::unique_ptr<TStatusWarnings>& Lijst()
{
    static std::unique_ptr<TStatusWarnings> lijst;
    return lijst;
}
}  // namespace

TStatusWaarschuwing& TStatusWarnings::VoegToe(int32_t soort, const QString& tekst, uint8_t persoon, const QString& pad)
{
    auto w = std::make_unique<TStatusWaarschuwing>();
    w->Soort = soort;
    w->Tekst = tekst.left(MaxTekst);
    w->Pad = pad.left(MaxTekst);
    w->Persoon = persoon;
    m_lijst.push_back(std::move(w));
    // The vector holds pointers, so this reference survives later additions, until the list is
    // emptied or replaced.
    return *m_lijst.back();
}

const TStatusWaarschuwing& TStatusWarnings::Waarschuwing(int index) const
{
    if (index < 0 || index >= Count()) throw ERangeError();
    return *m_lijst[static_cast<std::size_t>(index)];
}

// A second call destroys the previous list, so references taken from it earlier may no longer be
// used.
void MaakStatusWaarschuwingenLijst() { Lijst() = std::make_unique<TStatusWarnings>(); }

TStatusWarnings& StatusWaarschuwingenLijst()
{
    if (!Lijst()) throw ETavFout(QStringLiteral("De lijst met statuswaarschuwingen is niet aangemaakt."));
    return *Lijst();
}
