#pragma once

// The program's own window messages between forms, grids and their
// controls, as Qt events. A message that is sent goes through
// QCoreApplication::sendEvent, one that is posted through postEvent, so the
// order in which they run stays as designed.

#include <QEvent>

#include <cstdint>

namespace tavbericht {
// Event type of message number n of the program's own range.
constexpr QEvent::Type Type(int n) { return static_cast<QEvent::Type>(QEvent::User + n); }

constexpr int GaNaarCel = 402;          // move a grid to a cell (posted)
constexpr int VerversVerzoek = 404;     // refresh request (sent after a bound change)
constexpr int FocusNaVerversen = 412;   // focus after a refresh (posted)
constexpr int EersteKeerGetoond = 424;  // passed to the controls at the first show
constexpr int FormSluit = 425;          // passed to the controls when a shown form closes
constexpr int NaVerversen = 434;        // after a refresh (posted)
}  // namespace tavbericht

// One message with its two parameters and the result a receiver may set.
class TTavBericht : public QEvent {
public:
    TTavBericht(int nummer, intptr_t wParam = 0, intptr_t lParam = 0)
        : QEvent(tavbericht::Type(nummer)), Nummer(nummer), WParam(wParam), LParam(lParam)
    {
    }
    int Nummer;
    intptr_t WParam;
    intptr_t LParam;
    intptr_t Resultaat = 0;
};

// Is the event message n of the program's own range?
inline bool IsTavBericht(const QEvent* e, int nummer) { return e->type() == tavbericht::Type(nummer); }

// The item number carried in the high 16 bits of a second parameter.
inline int ItemNummerUitParameter(intptr_t lParam)
{
    return static_cast<int>((static_cast<uint32_t>(lParam) >> 16) & 0xFFFF);
}
inline intptr_t ParameterMetItemNummer(int item)
{
    return static_cast<intptr_t>(static_cast<uint32_t>(item & 0xFFFF) << 16);
}
