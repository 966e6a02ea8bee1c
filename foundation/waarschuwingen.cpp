/*
 * Builds and empties the list of warnings that decides whether a return may be sent. Both VoegToe
 * forms end in the first one, so the blocking rule sits in one place. The flag is only cleared
 * here: removing a blocking warning does not set it again.
 */
#include "foundation/waarschuwingen.h"

#include "foundation/tavfout.h"

#include <algorithm>

TWaarschuwing& TWarningList::VoegToe(int soort, const QString& melding, const QString& tekst2, bool vanHoofdvenster,
                                     int nummer, const QString& schermNaam, int schermIndex)
{
    auto w = std::make_unique<TWaarschuwing>();
    w->Soort = soort;
    w->Melding = melding;
    w->Tekst2 = tekst2;
    w->VanHoofdvenster = vanHoofdvenster;
    w->Nummer = nummer;
    w->SchermNaam = schermNaam;
    w->SchermIndex = schermIndex;
    if (soort == BlokkerendeWaarschuwing) MagVerzenden = false;
    // The list holds pointers, so the returned reference stays valid when the vector grows, until
    // that warning is removed.
    m_lijst.push_back(std::move(w));
    return *m_lijst.back();
}

TWaarschuwing& TWarningList::VoegToe(int soort, const QString& melding, const QString& helpOnderwerp,
                                     uint8_t markering, int persoon, const QString& pad, int tocIndex)
{
    TWaarschuwing& w = VoegToe(soort, melding, QString(), false, 0, pad, tocIndex);
    w.HelpOnderwerp = helpOnderwerp;
    w.Markering = markering;
    w.Persoon = persoon;
    return w;
}

QString WaarschuwingsTeken(int soort)
{
    switch (soort) {
    case 2: return QStringLiteral("i");
    case 6: return QStringLiteral("c");
    case 7: return QStringLiteral("?");
    case 8: return QStringLiteral("!");
    case 9: return QStringLiteral("X");
    case 10: return QStringLiteral("-");
    default: return QString();
    }
}

TWaarschuwing& TWarningList::Waarschuwing(int index)
{
    // as_const selects the const overload; without it this method would call itself endlessly.
    // Casting const away is allowed because the list itself is not const here.
    return const_cast<TWaarschuwing&>(std::as_const(*this).Waarschuwing(index));
}

const TWaarschuwing& TWarningList::Waarschuwing(int index) const
{
    // The range is tested before the cast, since a negative index would become a huge unsigned
    // one.
    if (index < 0 || index >= Count()) throw ERangeError();
    return *m_lijst[static_cast<std::size_t>(index)];
}

void TWarningList::Leeg()
{
    while (!m_lijst.empty()) m_lijst.pop_back();
}

void TWarningList::VerwijderVanScherm(int schermIndex)
{
    std::erase_if(m_lijst, [schermIndex](const auto& w) { return w->SchermIndex == schermIndex; });
}
