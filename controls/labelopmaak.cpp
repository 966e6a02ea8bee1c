/*
 * Works out how a label looks and what it says, without drawing anything. OpmaakLook turns a
 * layout kind, a base size and the colour scheme into a font and colours. For number labels the
 * sample text and the real caption both go through WaardeNaarTekst and WeergaveLengte, and
 * CalcLabelTekst checks the value's kind with WaardeSoortPast before it formats anything.
 */
#include "controls/labelopmaak.h"

#include "controls/kolomwaarden.h"

#include <cmath>

namespace {

const QString kMsSansSerif = QStringLiteral("MS Sans Serif");
const QString kCourierNew = QStringLiteral("Courier New");

bool IsGetalOpmaak(TLabelOpmaak soort)
{
    // The range test relies on the enum order: loGetal to loGetalSizeVet must stay consecutive.
    // loLijn lies outside that range and is tested apart.
    return (soort >= loGetal && soort <= loGetalSizeVet) || soort == loLijn;
}

}  // namespace

TOpmaakLook OpmaakLook(TLabelOpmaak soort, int grootte, const QString& naam, int standaardGrootte,
                       const TKleurSchema& schema)
{
    TOpmaakLook l;
    // Number kinds ignore `naam`: size 8 gives the sans serif font, any other size Courier New.
    l.FontNaam = IsGetalOpmaak(soort) ? (grootte == 8 ? kMsSansSerif : kCourierNew) : naam;
    l.FontGrootte = grootte;
    l.Kleur = schema.KleurTekst;
    switch (soort) {
    case loGetalVet:
    case loGetalSizeVet:
    case loSubKop:
        l.Vet = true;
        break;
    case loInfo:
        l.Cursief = true;
        break;
    case loGroteKop:
        // The step grows with the size: 10 becomes 12, 11 becomes 14, 16 becomes 19 and 17 becomes
        // 21.
        l.FontGrootte = grootte <= 10 ? grootte + 2 : (grootte <= 16 ? grootte + 3 : grootte + 4);
        l.Kleur = schema.KleurKop;
        l.Vet = true;
        break;
    case loKleineKop:
        l.FontGrootte = grootte <= 10 ? grootte : (grootte <= 16 ? grootte + 1 : grootte + 2);
        l.Kleur = schema.KleurKop;
        l.Vet = true;
        break;
    case loHtml:
        l.Kleur = schema.KleurLink;
        break;
    case loTotaal:
        // Vet and Cursief stay false here, but the label must not apply them when this flag is
        // set.
        l.StijlOngewijzigd = true;
        break;
    case loAttentie:
        l.Kleur = schema.KleurAttentie;
        l.Vet = true;
        break;
    case loAlarm:
        l.Kleur = MaakKleur(255, 255, 255);
        l.Vet = true;
        l.Ondoorzichtig = true;
        l.Achtergrond = MaakKleur(255, 0, 0);
        break;
    case loKlein:
        // Shrinks only a label larger than the standard size: with standard 8, size 9 becomes 8
        // and size 12 becomes 10.
        if (standaardGrootte < grootte) l.FontGrootte = grootte > 9 ? grootte - 2 : grootte - 1;
        // A dark text colour becomes pure black and a light one pure white; a colour that is
        // neither keeps the scheme's value.
        if (IsDonkereKleur(schema.KleurTekst))
            l.Kleur = MaakKleur(0, 0, 0);
        else if (IsLichteKleur(schema.KleurTekst))
            l.Kleur = MaakKleur(255, 255, 255);
        break;
    case loKolomKop:
        if (standaardGrootte < grootte) l.FontGrootte = grootte - 1;
        l.Vet = true;
        break;
    default:
        break;
    }
    return l;
}

int RegelAfstand(int lineSpacing, int fontGrootte)
{
    const double q = fontGrootte / 9.0;
    // The factor jumps above 9 points. With lineSpacing 2, size 9 gives 2.8, rounded to 3, and
    // size 12 gives 5.33, rounded to 5.
    const double afstand = q > 1 ? lineSpacing * q * 2 : lineSpacing * q * 1.4;
    // Halves go to the even neighbour.
    return static_cast<int>(std::nearbyint(afstand));
}

QString CalcValutaTekst(TValutaDisp disp, const QString& eigenTekst)
{
    switch (disp) {
    case vdNormaal:
        return SchermValutaTeken();
    case vdSpeciaal:
        return eigenTekst;
    default:
        return QString();
    }
}

bool IsGetalLabelSoort(TvalType soort)
{
    switch (soort) {
    case valJaarInt:
    case valPosInt:
    case valInt:
    case valPercExt:
    case valPosExt:
    case valExt:
    case valPosInt64:
    case valInt64:
        return true;
    default:
        return false;
    }
}

QString CalcMaskerTekst(TvalType soort, int maxLength, int decimalen, TValutaDisp disp, const QString& valutaTekst)
{
    switch (soort) {
    case val1KarStr:
        return QStringLiteral("A");
    case valJN:
        return QStringLiteral("J/N");
    case valTekst:
    case valTekstMetAcc:
        return QString(maxLength, QLatin1Char('A'));
    case valPeriode:
        return QStringLiteral("DD/MM-DD/MM");
    case valDatum:
        return QStringLiteral("DD/MM/JJ");
    case valDatumEE:
        return QStringLiteral("DD/MM/EEJJ");
    case valJaarStr:
    case valJaarInt:
        return QStringLiteral("EEJJ");
    case valPercReal_:
    case valPosReal_:
    case valReal_:
    case valPerc_:
        return QString();
    default: {
        QString voorbeeld(maxLength, QLatin1Char('9'));
        // A maxLength of 5 with 2 decimals gives "99999,99" as the text to format.
        if (decimalen > 0) voorbeeld += QLatin1Char(',') + QString(decimalen, QLatin1Char('9'));
        const bool metEenheid = disp != vdGeen;
        return WaardeNaarTekst(voorbeeld, false, 0, valutaTekst, metEenheid,
                               WeergaveLengte(soort, metEenheid, valutaTekst, decimalen, maxLength), soort);
    }
    }
}

bool WaardeSoortPast(int soort, TvalType hetType)
{
    // One record kind can serve several label kinds; a number not listed here must equal the
    // label's kind exactly.
    switch (soort) {
    case 0:
        return hetType == val1KarStr || hetType == valJN;
    case 2:
    case 19:
        return hetType == valTekst || hetType == valPeriode || hetType == valDatum || hetType == valDatumEE ||
               hetType == valJaarStr || hetType == valTekstMetAcc;
    case 9:
        return hetType == valJaarInt || hetType == valPosInt || hetType == valInt;
    case 16:
        return hetType == valPercExt || hetType == valPosExt || hetType == valExt;
    case 18:
        return hetType == valPosInt64 || hetType == valInt64;
    default:
        return soort == static_cast<int>(hetType);
    }
}

QString CalcTypeFoutMelding()
{
    return QStringLiteral("Type fout bij het brengen van berekende waarden naar scherm.");
}

QString CalcLabelTekst(const TWaardeRecord& waarde, TvalType hetType, int maxLength, int decimalen, TValutaDisp disp,
                       const QString& valutaTekst)
{
    if (!WaardeSoortPast(waarde.Type, hetType)) throw EvalFout(CalcTypeFoutMelding());
    const QString tekst = MaakTypeToStr(waarde, decimalen).left(255);
    const bool metEenheid = disp != vdGeen;
    // A zero number comes as an empty text and shows as 0.
    return WaardeNaarTekst(tekst, true, decimalen, valutaTekst, metEenheid,
                           WeergaveLengte(hetType, metEenheid, valutaTekst, decimalen, maxLength), hetType);
}

// Both bounds are exclusive: with the grid's bottom at 100, a top from 96 to 119 snaps.
bool LijnSnaptNaarGrid(int top, int gridOnder) { return top > gridOnder - 5 && top < gridOnder + 20; }
