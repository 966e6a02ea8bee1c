/*
 * Decides whether person 0 or 1 of a return is a given database client. The client row is fetched
 * once and compared with both persons on personal number, then full name, then date of birth; a
 * later value is tried only when the earlier ones leave it open.
 */
#include "returndoc/klantherkenning.h"

#include "foundation/errormessage.h"
#include "foundation/namen.h"
#include "foundation/sofinummer.h"
#include "foundation/tavfout.h"
#include "foundation/tekstfuncties.h"
#include "returndoc/orvdatabasediensten.h"
#include "returndoc/persoonrecords.h"

#include <exception>

namespace klant {

QString VolledigeNaam(const std::function<QString(int, int)>& veld, int persoon)
{
    return ::SamengesteldeNaam(veld(persoon, 10114), veld(persoon, 10115), veld(persoon, 10021));
}

}  // namespace klant

namespace {

// Person 0 and then 1: the one whose value equals the client's while the
// other's does not decides. A value empty after normalising matches nothing.
bool Zoek(int& persoon, const QString& klantWaarde, const std::function<QString(int)>& waardeVan)
{
    // Without this test, two empty values could count as a match.
    if (NormaliseerTekst(klantWaarde).isEmpty()) return false;
    for (int p = 0; p <= 1; ++p) {
        // If both persons carry the value, neither passes: two partners born on the same day stay
        // undecided. The output argument is then left as it was.
        if (ZelfdeGenormaliseerd(waardeVan(p), klantWaarde) && !ZelfdeGenormaliseerd(waardeVan(1 - p), klantWaarde)) {
            persoon = p;
            return true;
        }
    }
    return false;
}

}  // namespace

bool BepaalAangOfEchtVoor(int& persoon, int32_t klantID, const std::function<QString(int, int)>& veld)
{
    try {
        const auto& db = OrvDatabaseDiensten();
        TKlantPersoon rij;
        if (!db.getPersoon || !db.getPersoon(klantID, rij)) return false;
        // Both sides go through the same normalisation, so a difference in notation does not hide
        // a match.
        if (Zoek(persoon, NormaliseerBSN(rij.Sofinummer),
                 [&](int p) { return NormaliseerBSN(veld(p, 10028)); }))
            return true;
        if (Zoek(persoon, SamengesteldeNaam(rij.Voorletters, rij.Tussenvoegsels, rij.Achternaam),
                 [&](int p) { return klant::VolledigeNaam(veld, p); }))
            return true;
        return Zoek(persoon, rij.GeboorteDatum, [&](int p) { return veld(p, 10027); });
    } catch (const ETavFout& e) {
        FoutMelding(QStringLiteral("BepaalAangOfEcht: ") + e.Melding());
    } catch (const std::exception& e) {
        FoutMelding(QStringLiteral("BepaalAangOfEcht: ") + QString::fromLocal8Bit(e.what()));
    }
    return false;
}

// Binds the lookup to the open return by reading its fields through PersoonVeld.
bool BepaalAangOfEcht(int& persoon, int32_t klantID)
{
    return BepaalAangOfEchtVoor(persoon, klantID, [](int p, int nr) { return PersoonVeld(p, nr); });
}
