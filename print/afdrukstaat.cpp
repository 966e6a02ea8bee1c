#include "print/afdrukstaat.h"

TAfdrukStaat& AfdrukStaat()
{
    static TAfdrukStaat staat;
    return staat;
}

void WisRegelBuffer()
{
    TAfdrukStaat& s = AfdrukStaat();
    s.RegelBuffer.fill(QString());
    s.RegelAantal = 0;
    s.TussenRegels = 0;
}

void WisPaginaKop()
{
    TAfdrukStaat& s = AfdrukStaat();
    s.PaginaKop.fill(QString());
    s.KopAantal = 0;
    s.PaginaNummer = 0;
}

void InitAfdrukStaat()
{
    TAfdrukStaat& s = AfdrukStaat();
    s.PdfWriter = TTavPdfWriter{};
    s.WinRtf = TWinRtf{};
    WisRegelBuffer();
    WisPaginaKop();
}
