#include "screens/jaarstukinvoer.h"

#include "controls/kolomwaarden.h"
#include "foundation/errormessage.h"

namespace {

// Reads the text as a cell of a column of the kind; the refusal is shown.
bool LeesAls(TvalType soort, const QString& veld, const QString& tekst, TWaardeRecord& waarde)
{
    TColObject kolom;
    kolom.SetValidatie(soort);
    // Amounts take the whole range of a stored 32-bit amount.
    if (soort == valInt) kolom.SetMaxKars(10);
    QString fout;
    if (LeesAlsCel(tekst, kolom, waarde, fout) == 0) return true;
    ToonMelding(veld.trimmed() + QStringLiteral(": ") + fout, TMsgDlgType::mtWarning, mb::OK, 0);
    return false;
}

}  // namespace

bool LeesJaarstukBedrag(const QString& veld, const QString& tekst, int32_t& waarde)
{
    TWaardeRecord w;
    if (!LeesAls(valInt, veld, tekst, w)) return false;
    waarde = w.Int;
    return true;
}

bool LeesJaarstukDatum(const QString& veld, const QString& tekst, QString& datum)
{
    TWaardeRecord w;
    if (!LeesAls(valDatumEE, veld, tekst, w)) return false;
    datum = w.Tekst;
    return true;
}
