/*
 * Pins down the calculations behind label looks and calculated label texts without creating a
 * widget. A kind, a font size, a font name and a colour scheme go in, and a look with font,
 * colours and flags comes out. Other checks turn a typed value into label text or an edit mask,
 * and decide when a rule snaps to a grid. The tests share no state, so their order does not
 * matter.
 */
#include "controls/labelopmaak.h"

#include <gtest/gtest.h>

TEST(LabelOpmaak, KopGroottesEnGetalFont)
{
    const TKleurSchema schema;
    struct Geval {
        TLabelOpmaak soort;
        int grootte;
        int verwacht;
    };
    // The growth is not a fixed step. The large heading adds 2, 3 and 4 points at sizes 10, 12 and
    // 18, while the small one adds 0, 1 and 2, so it ends two points below the large one.
    for (const Geval& g : {Geval{loGroteKop, 10, 12}, Geval{loGroteKop, 12, 15}, Geval{loGroteKop, 18, 22},
                           Geval{loKleineKop, 10, 10}, Geval{loKleineKop, 12, 13}, Geval{loKleineKop, 18, 20}}) {
        const TOpmaakLook l = OpmaakLook(g.soort, g.grootte, QStringLiteral("Arial"), 8, schema);
        EXPECT_EQ(l.FontGrootte, g.verwacht) << int(g.soort) << " " << g.grootte;
        EXPECT_TRUE(l.Vet);
        EXPECT_EQ(l.Kleur, schema.KleurKop);
    }
    // Number kinds pick their own font whatever name the colour pass gives.
    for (TLabelOpmaak soort : {loGetal, loGetalVet, loGetalSizeVet, loLijn}) {
        // The number font switches between 8 and 9 points, so both sides of that step are checked.
        EXPECT_EQ(OpmaakLook(soort, 8, QStringLiteral("Tahoma"), 8, schema).FontNaam, QStringLiteral("MS Sans Serif"));
        EXPECT_EQ(OpmaakLook(soort, 9, QStringLiteral("Tahoma"), 8, schema).FontNaam, QStringLiteral("Courier New"));
    }
    EXPECT_EQ(OpmaakLook(loNormaal, 9, QStringLiteral("Tahoma"), 8, schema).FontNaam, QStringLiteral("Tahoma"));
    EXPECT_TRUE(OpmaakLook(loGetalVet, 9, {}, 8, schema).Vet);
    EXPECT_FALSE(OpmaakLook(loGetalSize, 9, {}, 8, schema).Vet);
}

TEST(LabelOpmaak, KleurenEnKleineSoorten)
{
    // Not const, because the loKlein colour checks at the end replace the text colour three times.
    TKleurSchema schema;
    const TOpmaakLook alarm = OpmaakLook(loAlarm, 9, {}, 8, schema);
    EXPECT_TRUE(alarm.Ondoorzichtig);
    EXPECT_EQ(alarm.Achtergrond, MaakKleur(255, 0, 0));
    EXPECT_EQ(alarm.Kleur, MaakKleur(255, 255, 255));
    // Walks the kinds by number, which relies on loCustom coming after the built-in ones. A kind
    // added before it is covered without a change here.
    for (int s = loGeen; s < loCustom; ++s)
        if (s != loAlarm) { EXPECT_FALSE(OpmaakLook(TLabelOpmaak(s), 9, {}, 8, schema).Ondoorzichtig) << s; }
    EXPECT_TRUE(OpmaakLook(loTotaal, 9, {}, 8, schema).StijlOngewijzigd);
    EXPECT_TRUE(OpmaakLook(loInfo, 9, {}, 8, schema).Cursief);
    EXPECT_EQ(OpmaakLook(loHtml, 9, {}, 8, schema).Kleur, schema.KleurLink);

    // loKlein and loKolomKop shrink only above the standard size.
    EXPECT_EQ(OpmaakLook(loKlein, 8, {}, 8, schema).FontGrootte, 8);
    EXPECT_EQ(OpmaakLook(loKlein, 9, {}, 8, schema).FontGrootte, 8);
    EXPECT_EQ(OpmaakLook(loKlein, 12, {}, 8, schema).FontGrootte, 10);
    EXPECT_EQ(OpmaakLook(loKolomKop, 8, {}, 8, schema).FontGrootte, 8);
    EXPECT_EQ(OpmaakLook(loKolomKop, 10, {}, 8, schema).FontGrootte, 9);
    // loKlein: black on a dark text colour, white on a light one, else the text colour.
    schema.KleurTekst = MaakKleur(20, 20, 100);
    EXPECT_EQ(OpmaakLook(loKlein, 9, {}, 8, schema).Kleur, MaakKleur(0, 0, 0));
    schema.KleurTekst = MaakKleur(200, 200, 200);
    EXPECT_EQ(OpmaakLook(loKlein, 9, {}, 8, schema).Kleur, MaakKleur(255, 255, 255));
    // One bright channel beside two dark ones counts as neither dark nor light, so the colour
    // passes through unchanged.
    schema.KleurTekst = MaakKleur(200, 20, 20);
    EXPECT_EQ(OpmaakLook(loKlein, 9, {}, 8, schema).Kleur, MaakKleur(200, 20, 20));
}

TEST(LabelOpmaak, RegelAfstand)
{
    // With 2 as first argument, sizes 8, 9 and 10 give 2, 3 and 4 pixels. A first argument of 0
    // adds no space even at size 12.
    EXPECT_EQ(RegelAfstand(2, 9), 3);
    EXPECT_EQ(RegelAfstand(2, 10), 4);
    EXPECT_EQ(RegelAfstand(2, 8), 2);   // 2.49
    EXPECT_EQ(RegelAfstand(0, 12), 0);
    EXPECT_EQ(RegelAfstand(1, 18), 4);  // exactly 4
}

TEST(CalcLabelLogica, SoortVanWaardeMoetPassen)
{
    struct Geval {
        int soort;
        TvalType hetType;
        bool past;
    };
    // Fit is not plain equality: kind 9 goes with two integer types but not with valExt, and 17
    // accepts valPosInt64 yet refuses valInt64.
    for (const Geval& g : {Geval{9, valPosInt, true}, Geval{9, valJaarInt, true}, Geval{9, valExt, false},
                           Geval{16, valExt, true}, Geval{16, valInt, false}, Geval{0, valJN, true},
                           Geval{19, valDatum, true}, Geval{2, valTekstMetAcc, true}, Geval{18, valInt64, true},
                           Geval{17, valPosInt64, true}, Geval{17, valInt64, false}, Geval{13, valPercExt, true}}) {
        EXPECT_EQ(WaardeSoortPast(g.soort, g.hetType), g.past) << g.soort << " op " << int(g.hetType);
    }
    TWaardeRecord w;
    w.Type = valInt;
    w.Int = 1234567;
    EXPECT_EQ(CalcLabelTekst(w, valPosInt, 9, 0, vdGeen, {}).trimmed(), QStringLiteral("1.234.567"));
    try {
        CalcLabelTekst(w, valExt, 9, 2, vdGeen, {});
        // Reached when nothing is thrown; FAIL then returns from the test, so the checks below are
        // skipped.
        FAIL() << "kind 9 on an extended label";
    } catch (const EvalFout& e) {
        EXPECT_EQ(e.Melding(), QStringLiteral("Type fout bij het brengen van berekende waarden naar scherm."));
    }
    // A zero amount shows as 0 with its decimals.
    TWaardeRecord nul;
    nul.Type = valExt;
    nul.Ext = 0;
    EXPECT_EQ(CalcLabelTekst(nul, valExt, 9, 2, vdGeen, {}).trimmed(), QStringLiteral("0,00"));
    TWaardeRecord jn;
    jn.Type = valJN;
    jn.Tekst = QStringLiteral("j");
    EXPECT_EQ(CalcLabelTekst(jn, valJN, 1, 0, vdGeen, {}), QStringLiteral("Ja"));
}

TEST(CalcLabelLogica, MaskerTekstEnLijn)
{
    EXPECT_EQ(CalcMaskerTekst(valJN, 1, 0, vdGeen, {}), QStringLiteral("J/N"));
    EXPECT_EQ(CalcMaskerTekst(valTekst, 4, 0, vdGeen, {}), QStringLiteral("AAAA"));
    EXPECT_EQ(CalcMaskerTekst(valDatumEE, 10, 0, vdGeen, {}), QStringLiteral("DD/MM/EEJJ"));
    EXPECT_TRUE(CalcMaskerTekst(valReal_, 9, 0, vdGeen, {}).isEmpty());
    // The length counts digits, not characters: 6 gives six nines plus a thousands dot, seven
    // characters in all.
    EXPECT_EQ(CalcMaskerTekst(valInt, 6, 0, vdGeen, {}).trimmed(), QStringLiteral("999.999"));

    EXPECT_EQ(LijnDikte(false), 7);
    EXPECT_EQ(LijnDikte(true), 8);
    // Snaps from strictly between bottom - 5 and bottom + 20.
    EXPECT_TRUE(LijnSnaptNaarGrid(103, 100));
    // With the bottom at 100, 96 is the lowest position that snaps; 95 and 120 are the limits
    // themselves and stay out.
    EXPECT_TRUE(LijnSnaptNaarGrid(96, 100));
    EXPECT_FALSE(LijnSnaptNaarGrid(95, 100));
    EXPECT_FALSE(LijnSnaptNaarGrid(120, 100));
    EXPECT_FALSE(LijnSnaptNaarGrid(125, 100));
}
