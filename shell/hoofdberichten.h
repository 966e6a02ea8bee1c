#pragma once

// Messages of the program's own range that the main window and its section
// screens post to each other (events of foundation/tavberichten.h). All are
// posted, so they run after the work that is queued before them; only the
// binding of a card box's total label is sent and answers at once.

namespace tavbericht {
constexpr int MigratieGereed = 406;   // the migration slave is ready
constexpr int EindeUpdate = 415;      // end one level of repaint suppression of a section screen
constexpr int ActiveerDialoog = 416;  // give the focus back to the open dialog chain
constexpr int VervolgActie = 417;     // a follow-up of the main form by LParam: 1 print, 2 convert, 5 "Jaarstukken"
constexpr int ControlActief = 418;    // an input control received the focus (WParam: address of a pointer to it)
constexpr int KoppelCalcLabel = 419;  // bind a total label (sent; the result is the answer)
constexpr int Bestandsbeheer = 430;   // run the file-management choice after the open dialog closed
constexpr int OpslagTimer = 431;      // five-minute save tick
constexpr int ToonVerzendModule = 433;  // show the communication module or the send overview
}  // namespace tavbericht
