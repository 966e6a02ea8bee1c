#pragma once

// The outcome of the assessment: whether a balance is assessed, refunded or
// left alone, with the threshold that the office's threshold choice sets,
// and the texts of these outcomes.

#include <QString>

#include <cstdint>

// The calculation's threshold choice ("0".."3", set from the general answer
// of the optimisation choice) and the switch that makes it count.
struct TDrempelKeuze {
    QString Keuze;
    bool Vlag = false;
};
TDrempelKeuze& DrempelKeuze();
void ResetDrempelKeuze();

// 48 without the switch; with it 48, 47, 46 for the choices "0", "1", "2" and
// 45 for any other choice.
int32_t AanslaggrensVoorKeuze(bool vlag, const QString& keuze);

// Kinds: 0 no assessment (chosen), 1 tax under the threshold, 2 refund under
// the threshold, 3 refund, 4 just above the threshold, 5 above it, 6 forced.
// With mode 1 kinds 4 and 5 become 0. Gives the balance for kinds 3..6,
// otherwise 0.
int32_t BepaalAanslagsoort(bool geforceerd, int32_t modus, int32_t saldo, const QString& keuze, bool vlag,
                           int32_t& soort);

// The balance when it exceeds the assessment threshold, otherwise 0.
int32_t BovenAanslaggrens(int32_t saldo);

// The text of kind 0..7; empty for any other kind.
QString AanslagKeuzeTekst(int32_t soort);
