/*
 * Ranks a tax balance as an assessment, a refund or neither, and supplies the text for each
 * outcome. AanslaggrensVoorKeuze derives the lower threshold, BepaalAanslagsoort ranks the balance
 * against it, and the resulting kind indexes the text table. The threshold choice lives in one
 * shared static until it is reset, but the ranking functions take switch and choice as arguments
 * and do not read it.
 */
#include "calc/fiscal/aanslagregels.h"

#include "calc/fiscal/fiscaleparameters.h"

namespace {

// Indexed by kind, so the order must match the numbers BepaalAanslagsoort assigns and the upper
// bound in AanslagKeuzeTekst.
constexpr const char16_t* kAanslagkeuzeteksten[] = {
    u"Geen aanslag (gekozen)",
    u"Geen aanslag (belasting onder aanslaggrens)",
    u"Geen aanslag (teruggaaf onder drempel)",
    u"Geen aanslag (alles terug te ontvangen)",
    u"Aanslag (belasting vlak boven grens)",
    u"Aanslag (belasting boven grens)",
    u"Aanslag (voorlopige teruggaaf wegens aftrekposten)",
    u"Aanslag (voorlopige teruggaaf foutief/te hoog)",
};

}  // namespace

TDrempelKeuze& DrempelKeuze()
{
    static TDrempelKeuze keuze;
    return keuze;
}

void ResetDrempelKeuze() { DrempelKeuze() = TDrempelKeuze{}; }

int32_t AanslaggrensVoorKeuze(bool vlag, const QString& keuze)
{
    const int32_t drempel = FiscaleParameters().AanslagDrempel;
    if (!vlag || keuze == QLatin1String("0")) return drempel;
    if (keuze == QLatin1String("1")) return drempel - 1;
    if (keuze == QLatin1String("2")) return drempel - 2;
    return drempel - 3;
}

int32_t BepaalAanslagsoort(bool geforceerd, int32_t modus, int32_t saldo, const QString& keuze, bool vlag,
                           int32_t& soort)
{
    const TFiscaleParameters& f = FiscaleParameters();
    const int32_t drempel = AanslaggrensVoorKeuze(vlag, keuze);
    // The upper limit is tested before the lower threshold, and a balance equal to a limit stays
    // in the lower kind.
    if (geforceerd)
        soort = 6;
    else if (saldo > f.AanslagBovengrens)
        soort = 5;
    else if (saldo > drempel)
        soort = 4;
    else if (saldo < -f.TeruggaafDrempel)
        soort = 3;
    else if (saldo < 0)
        soort = 2;
    else
        soort = 1;
    // Runs after the ranking, so mode 1 leaves refunds (3) and forced outcomes (6) alone.
    if (modus == 1 && (soort == 4 || soort == 5)) soort = 0;
    return soort >= 3 ? saldo : 0;
}

int32_t BovenAanslaggrens(int32_t saldo) { return saldo > FiscaleParameters().AanslagDrempel ? saldo : 0; }

QString AanslagKeuzeTekst(int32_t soort)
{
    if (soort < 0 || soort > 7) return {};
    return QString::fromUtf16(kAanslagkeuzeteksten[soort]);
}
