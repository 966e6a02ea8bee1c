/*
 * Turns a send-status record or a tax number into a return row or its ID, and leaves the actual
 * search to aangifteinfo.cpp. Two routes exist: the Select functions open a query on the data
 * module passed in, while GeefAangifteIDVanStatusRec uses the global one and ZoekAangifteID. A
 * client that cannot be found travels on as 0, which both routes answer with "not found".
 */
#include "database/aangifteinfostatus.h"

#include "database/aangifteinfo.h"
#include "database/datamodule.h"
#include "database/klantopzoeken.h"
#include "database/verzendstatusrec.h"
#include "foundation/tavfout.h"

namespace {

// Repeats the limits of SelectAangifteInfo, so that a bad record is answered with false before
// that function can raise. Change both together.
bool SleutelInBereik(qint32 jaar, qint32 periode, qint32 belastingMiddel, qint32 subNummer)
{
    if (jaar < 1981 || jaar > 2199 || periode < 1 || periode > 99 || belastingMiddel < 1 || belastingMiddel > 13)
        return false;
    const bool metSubnummer = belastingMiddel == 2 || belastingMiddel == 3 || belastingMiddel == 5;
    return !metSubnummer || (subNummer >= 1 && subNummer <= 99);
}

// The client of a tax number: an active one first, otherwise any.
qint32 KlantVanFiNummer(TTavDataModule& dm, const QString& fiNummer, qint32 belastingMiddel)
{
    const qint32 actief = ZoekKlantOpFiscaalNummer(dm, fiNummer, belastingMiddel, false);
    return actief != 0 ? actief : ZoekKlantOpFiscaalNummer(dm, fiNummer, belastingMiddel, true);
}

}  // namespace

bool SelectAangifteInfoVanStatusRec(TTavDataModule& dm, TTavAdoQuery& query, const TVerzendStatusRec& rec)
{
    if (!SleutelInBereik(rec.Jaar, rec.Periode, rec.BelastingMiddel, rec.SubNummer))
        return false;
    if (rec.KlantID != 0)
        return SelectAangifteInfo(dm, query, rec.KlantID, rec.Jaar, rec.Periode, rec.BelastingMiddel, rec.SubNummer);
    return SelectAangifteInfoOpFiNummer(dm, query, rec.FiNummer, rec.Jaar, rec.Periode, rec.BelastingMiddel,
                                        rec.SubNummer);
}

// The key is not tested first here, so once a client is found a key out of range raises.
bool SelectAangifteInfoOpFiNummer(TTavDataModule& dm, TTavAdoQuery& query, const QString& fiNummer, qint32 jaar,
                                  qint32 periode, qint32 belastingMiddel, qint32 subNummer)
{
    return SelectAangifteInfo(dm, query, KlantVanFiNummer(dm, fiNummer, belastingMiddel), jaar, periode,
                              belastingMiddel, subNummer);
}

qint32 GetAangifteIDVanRec(TTavDataModule& dm, const TVerzendStatusRec& rec)
{
    if (rec.KlantID == 0)
        return 0;
    // A 0 passes this test, but SelectAangifteInfo then raises its own error for it.
    if (rec.Periode < 0 || rec.Periode > 99 || rec.BelastingMiddel < 0 || rec.BelastingMiddel > 13)
        throw ERangeError();
    return GetAangifteID(dm, rec.KlantID, rec.Jaar, rec.Periode, rec.BelastingMiddel, rec.SubNummer);
}

qint32 GeefAangifteIDVanStatusRec(const TVerzendStatusRec& rec)
{
    TTavDataModule* dm = GetDataModule();
    if (!dm)
        return 0;
    qint32 klantID = rec.KlantID;
    if (klantID == 0)
        klantID = KlantVanFiNummer(*dm, rec.FiNummer, rec.BelastingMiddel);
    // A record with Jaar 0 is searched in the tax year, and a duplicate row may be repaired on the
    // way.
    return ZoekAangifteID(klantID, rec.BelastingMiddel, rec.Periode, rec.Jaar, rec.SubNummer);
}
