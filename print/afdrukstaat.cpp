/*
 * Owns the single state object of the print engine and returns parts or all of it to start values.
 * InitAfdrukStaat goes through HerstelAfdrukStaat, which sets the fonts last because a freshly
 * built state has unnamed font records.
 */
#include "print/afdrukstaat.h"

#include "print/afdrukinstellingen.h"
#include "print/winrtf.h"

TAfdrukStaat& AfdrukStaat()
{
    static TAfdrukStaat staat;
    return staat;
}

void WisRegelBuffer()
{
    TAfdrukStaat& s = AfdrukStaat();
    s.RegelBuffer.fill(QByteArray());
    s.RegelAantal = 0;
    s.TussenRegels = 0;
}

void WisPaginaKop()
{
    TAfdrukStaat& s = AfdrukStaat();
    s.PaginaKop.fill(QByteArray());
    s.KopAantal = 0;
    s.KopOpEerstePagina = true;
    s.PaginaKopNodig = true;
    s.PaginaNummer = 0;
}

void ZetStandaardLettertypen()
{
    auto& l = AfdrukStaat().Letters;
    const QString arial = QStringLiteral("Arial");
    l[lsStandaard] = {arial, 10, false, false, false};
    l[lsTitel] = {arial, 14, true, false, false};
    l[lsKop1] = {arial, 10, true, false, false};
    l[lsKop2] = {arial, 10, false, true, true};
    l[lsSubKop] = {arial, 12, true, true, false};
    l[lsPaginaKop] = {arial, 10, false, true, false};
    AfdrukStaat().KleinLettertype = false;
}

void HerstelAfdrukStaat()
{
    // The assignment overwrites the object in place, so references to it stay valid while the
    // buffers, lists and registered callbacks are emptied.
    AfdrukStaat() = TAfdrukStaat{};
    WinRtf().Herstel();
    ZetStandaardLettertypen();
}

void InitAfdrukStaat()
{
    HerstelAfdrukStaat();
    ZetStandaardAfdrukInstellingen();
}
