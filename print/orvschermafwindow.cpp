/*
 * Puts the chosen print parts into the preview before the base class fills its pages.
 */
#include "print/orvschermafwindow.h"

#include "print/afdrukonderdelen.h"

void TfrmOrvSchermAf::VulPaginas()
{
    VulOnderdeelPaginas();
    TfrmSchermPrtStrList::VulPaginas();
}

void TfrmOrvSchermAf::EersteKeerGetoond()
{
    TfrmSchermPrtStrList::EersteKeerGetoond();
    PdfMap = OnderdeelStaat().TekstenMap;
}
