/*
 * Records that a return was sent and stores the assessments computed with it, all in one
 * transaction. SlaUitSchatVeldenOp does the work, and the two functions at the end call it with
 * fixed flags. For each assessment NieuweAanslag first finds or creates the return row, then the
 * amounts are filled in, and BergBerekendeAanslag writes the result over an existing "CALC"
 * assessment of the same client, year and kind, or adds a new one. Sending a return again
 * therefore updates its assessments.
 */
#include "clients/uitschatveldenopslag.h"

#include "database/aangifteinfo.h"
#include "database/aanslagen.h"
#include "database/documentclaims.h"
#include "database/rijhulp.h"
#include "database/uitschatvelden.h"
#include "foundation/checkedint.h"
#include "foundation/datums.h"

#include <cmath>

namespace {

// The return row of a computed assessment: the yearly return (period 40) or
// the return of a later change (period 99), always with sub-number 0.
struct TAangifteSleutel {
    int32_t middel, periode;
};

// Gives the tax kind and period under which the return of an assessment is filed. Kind 200 becomes
// tax kind 4 with period 40, or 41 for the extra year; kind 110 has no case of its own and gets
// {1, 40}.
TAangifteSleutel SleutelVanSoort(int32_t belastingSoort, bool extraJaar)
{
    switch (belastingSoort) {
    case 125: return {1, 99};
    case 180: return {6, 40};
    case 190: return {6, 99};
    case 200: return {4, extraJaar ? 41 : 40};
    case 210: return {4, 99};
    default: return {1, 40};
    }
}

// The return's row, created when it does not exist yet.
int32_t AangifteIDVoor(TTavDataModule& dm, int32_t klantID, int32_t jaar, TAangifteSleutel sleutel)
{
    const int32_t id = GetAangifteID(dm, klantID, jaar, sleutel.periode, sleutel.middel, 0);
    if (id != 0) return id;
    TTavAangifteRec rec;
    rec.Nieuw = true;
    rec.KlantID = klantID;
    rec.Jaar = jaar;
    rec.Periode = sleutel.periode;
    rec.BelastingMiddel = sleutel.middel;
    BergAangifteInfo(dm, rec);
    // When storing has not filled in the ID, the new row is looked up by its key.
    return rec.ID != 0 ? rec.ID : GetAangifteID(dm, klantID, jaar, sleutel.periode, sleutel.middel, 0);
}

// Stores a prepared computed assessment over the client's existing one of that kind and year.
void BergBerekendeAanslag(TTavDataModule& dm, TAanslagRec nieuw, bool extraJaar)
{
    TAanslagRec bestaand;
    // The existing assessment is found by the code "CALC" that NieuweAanslag sets, so both places
    // must use the same code.
    if (GetAanslagVanSoort(dm, nieuw.KlantID, nieuw.Jaar, nieuw.BelastingSoort, QStringLiteral("CALC"), bestaand)) {
        nieuw.Nieuw = false;
        nieuw.ID = bestaand.ID;
        // A link that the stored assessment already has wins over the return that NieuweAanslag
        // found.
        if (bestaand.AangifteID != 0) nieuw.AangifteID = bestaand.AangifteID;
    } else {
        nieuw.Nieuw = true;
        nieuw.ID = 0;
    }
    // Reached with 0 only when neither record has a return. Note that tax kind, period and year
    // come in another order here than in GetAangifteID.
    if (nieuw.AangifteID == 0) {
        const TAangifteSleutel s = SleutelVanSoort(nieuw.BelastingSoort, extraJaar);
        nieuw.AangifteID = ZoekAangifteID(nieuw.KlantID, s.middel, s.periode, nieuw.Jaar, 0);
    }
    nieuw.Flag = 1;
    BergAanslag(dm, nieuw);
}

TAanslagRec NieuweAanslag(TTavDataModule& dm, int32_t klantID, int32_t jaar, int32_t soort, bool extraJaar)
{
    TAanslagRec rec;
    rec.KlantID = klantID;
    rec.Jaar = jaar;
    rec.BelastingSoort = soort;
    rec.AanslagCode = QStringLiteral("CALC");
    // This may create the return row, so the function belongs inside the transaction, where a
    // later error also undoes that row.
    rec.AangifteID = AangifteIDVoor(dm, klantID, jaar, SleutelVanSoort(soort, extraJaar));
    return rec;
}

// The whole part plus 0.01 of an amount strictly inside the 32-bit range, 0 otherwise.
int32_t Bedrag4(long double bedrag)
{
    // Written as a negated test so that a NaN, for which both comparisons are false, also gives 0.
    if (!(bedrag > -2147483647.0L && bedrag < 2147483647.0L)) return 0;
    // The fraction goes first and the 0.01 is added afterwards: 123.99 becomes 123.01 before
    // ChkTrunc.
    return ib::ChkTrunc(std::trunc(bedrag) + 0.01L);
}

}  // namespace

void SlaUitSchatVeldenOp(TTavDataModule& dm, int32_t klantID, int32_t jaar, bool extraJaar, const QString& datum,
                         const QString& medium, int32_t belastingMiddel, bool metIB, bool met6, bool met4,
                         const TAanslagWaardenIB& ib, const TAanslagWaarden6& w6, const TAanslagWaarden4& w4,
                         int32_t betaaldIB, int32_t betaald6)
{
    // Other tax kinds return silently, before a transaction is started.
    if (belastingMiddel != 1 && belastingMiddel != 4) return;
    // The separate table needs both tax kind 4 and the extra-year flag; with tax kind 1 the flag
    // does not change the table.
    const QString tabel = belastingMiddel == 4 && extraJaar ? QStringLiteral("TavUitExtraJaar")
                                                            : QStringLiteral("TavUitSchatVelden");
    rijhulp::InTransactie(dm, [&] {
        TUitschatveldenRec rij;
        // The whole row is read first because it is written back as a whole, with only the date
        // and medium changed.
        if (!GetUitSchatVeldenTabel(dm, klantID, jaar, rij, tabel))
            throw EIDnotFound(QStringLiteral("Klant met ID = %1 en jaar = %2 niet gevonden").arg(klantID).arg(jaar));
        rij.AangifteVerzonden = datum;
        // Only the first character of the medium is kept.
        rij.AangifteMedium = medium.left(1);
        BergUitSchatVelden(dm, rij);

        if (metIB) {
            TAanslagRec rec = NieuweAanslag(dm, klantID, jaar, 110, extraJaar);
            rec.Omschrijving = ib.Omschrijving;
            rec.Datum = TekstNaarDatumTijd(ib.Datum);
            // The positions follow the order given at TAanslagWaardenIB, so a change there must be
            // made here too.
            const auto& b = ib.Bedragen;
            rec.Belasting = ib::ChkNaar32(b[0]);
            rec.Belasting2 = ib::ChkNaar32(b[1]);
            rec.Belasting3 = ib::ChkNaar32(b[2]);
            rec.HeffingsKortingen = ib::ChkNaar32(b[3]);
            rec.BelastbaarBedrag = ib::ChkNaar32(b[4]);
            rec.Belastbaar2 = ib::ChkNaar32(b[5]);
            rec.Belastbaar3 = ib::ChkNaar32(b[6]);
            rec.Tariefaanpassing = ib::ChkNaar32(b[7]);
            rec.AftrekEldersBlst = ib::ChkNaar32(b[8]);
            // Tax and taxable amount are stored a second time as long double, from the same 64-bit
            // amounts.
            rec.BelastingExt = static_cast<long double>(b[0]);
            rec.BelastbaarBedragExt = static_cast<long double>(b[4]);
            rec.Betaald = betaaldIB;
            BergBerekendeAanslag(dm, rec, extraJaar);
        }
        if (met6) {
            TAanslagRec rec = NieuweAanslag(dm, klantID, jaar, 180, extraJaar);
            rec.Omschrijving = w6.Omschrijving;
            rec.Datum = TekstNaarDatumTijd(w6.Datum);
            rec.BelastbaarBedrag = w6.BelastbaarBedrag;
            rec.Belasting = w6.Belasting;
            rec.Betaald = betaald6;
            BergBerekendeAanslag(dm, rec, extraJaar);
        }
        // No paid amount is set for this kind, unlike the two above.
        if (met4) {
            TAanslagRec rec = NieuweAanslag(dm, klantID, jaar, 200, extraJaar);
            rec.Omschrijving = w4.Omschrijving;
            rec.Datum = TekstNaarDatumTijd(w4.Datum);
            rec.BelastbaarBedrag = Bedrag4(w4.BelastbaarBedrag);
            rec.Belasting = Bedrag4(w4.Belasting);
            BergBerekendeAanslag(dm, rec, extraJaar);
        }
    });
}

void ZetAangifteVerzonden(TTavDataModule& dm, int32_t klantID, int32_t jaar, const QString& datum,
                          const QString& medium, int32_t belastingMiddel)
{
    // With the three flags off, the empty assessments and zero payments are not used.
    SlaUitSchatVeldenOp(dm, klantID, jaar, false, datum, medium, belastingMiddel, false, false, false, {}, {}, {}, 0,
                        0);
}

void BijwerkenUitSchatVelden(TTavDataModule& dm, int32_t klantID, int32_t jaar, const QString& datum,
                             const TAanslagWaardenIB& ib, const TAanslagWaarden6& w6, int32_t betaaldIB,
                             int32_t betaald6, const QString& medium)
{
    // One value other than zero is enough: a payment of 250 with no tax still stores the
    // assessment. When all three are 0, an assessment stored earlier is left as it is.
    const bool met6 = w6.BelastbaarBedrag != 0 || w6.Belasting != 0 || betaald6 != 0;
    SlaUitSchatVeldenOp(dm, klantID, jaar, false, datum, medium, 1, true, met6, false, ib, w6, {}, betaaldIB, betaald6);
}
