/*
 * Checks how the print engine builds its lines of text, byte for byte where the control codes
 * matter and as visible text where columns matter. A field is an alignment code, \x0E, the padded
 * text and \x0F; \x02 aligns left, \x03 centres, \x04 aligns right and \x05 repeats its text over
 * the width. The Maak functions return such fields, while the Schrijf functions append whole lines
 * to the buffer in the shared AfdrukStaat(). Settings and pending lines stay there between calls,
 * so the order of calls within a test matters.
 */
#include "afdruktestbasis.h"

#include "print/afdrukjob.h"
#include "print/afdrukregels.h"
#include "print/blokbuffer.h"

namespace {

QByteArray B(const char* s, qsizetype n) { return QByteArray(s, n); }
// Takes a string literal only, since sizeof of a pointer would give the wrong length. Literals are
// split after an escape, as in "\x0E" "abc", because a hex escape would otherwise swallow the a, b
// and c as further digits.
#define BYTES(s) B(s, sizeof(s) - 1)

class AfdrukRegelsTest : public AfdrukTestBasis {
protected:
    // The margin is cleared after the base class has reset the state; the other way round the
    // default margin would return and shift every expected column.
    void SetUp() override
    {
        AfdrukTestBasis::SetUp();
        AfdrukStaat().Linkermarge.clear();
    }
    // RegelAantal says how many lines are pending, so entries of RegelBuffer beyond it are left
    // out.
    static QList<QByteArray> Buffer()
    {
        const TAfdrukStaat& s = AfdrukStaat();
        return QList<QByteArray>(s.RegelBuffer.begin(), s.RegelBuffer.begin() + s.RegelAantal);
    }
    static QByteArray Zichtbaar(const QByteArray& regel) { return TekstRegel(regel); }
};

// Loose text gets a left field of its own, and an underscore becomes a blank that closes its
// field. The style codes \x18 and \x19 inside a field are repeated outside its text, while \x1C
// stays between fields.
TEST_F(AfdrukRegelsTest, NormalisatieZetElkZichtbaarTekenInEenVeld)
{
    const struct {
        QByteArray in, uit;
    } gevallen[] = {
        {"Naam_Jan", BYTES("\x02\x0ENaam \x0F\x02\x0EJan\x0F")},
        {"abc", BYTES("\x02\x0E" "abc\x0F")},
        {BYTES("Totaal\x04\x0E   12\x0F"), BYTES("\x02\x0ETotaal\x0F\x04\x0E   12\x0F")},
        {BYTES("\x02\x0E" "a\x0F  b \x04\x0E" "c\x0F"), BYTES("\x02\x0E" "a\x0F\x02\x0E  b \x0F\x04\x0E" "c\x0F")},
        {BYTES("\x02\x0E\x18Vet\x19\x0F"), BYTES("\x02\x18\x0E\x18Vet\x19\x0F\x19")},
        {BYTES("\x02\x0E" "a\x0F\x1C rest"), BYTES("\x02\x0E" "a\x0F\x1C\x02\x0E rest\x0F")},
    };
    for (const auto& g : gevallen) EXPECT_EQ(NormaliseerOpmaak(g.in), g.uit) << g.in.toHex().constData();

    // An empty line counts as a line and is stored without an empty field around it.
    VoegRegelToe(QByteArray());
    ASSERT_EQ(AfdrukStaat().RegelAantal, 1);
    EXPECT_TRUE(AfdrukStaat().RegelBuffer[0].isEmpty());
}

TEST_F(AfdrukRegelsTest, BedragVelden)
{
    TAfdrukStaat& s = AfdrukStaat();
    s.AfdrukValutaTeken = '\x80';
    s.ValutatekenAfdrukken = true;
    // The amount fills 11 columns: 1.234.567 takes 9 and leaves two blanks, of which the currency
    // sign takes the first. The sign is a left field, the rest a right field of 10.
    EXPECT_EQ(MaakBedragVeld(1234567), BYTES("\x02\x0E\x80\x0F\x04\x0E 1.234.567\x0F"));
    EXPECT_EQ(ZichtbareLengte(MaakBedragVeld(1234567)), 11);
    // Fewer than two leading blanks: no room for the sign.
    EXPECT_EQ(MaakBedragVeld(12345678), BYTES("\x04\x0E 12.345.678\x0F"));
    EXPECT_EQ(MaakBedragVeld(-1234), BYTES("\x02\x0E\x80\x0F\x04\x0E    -1.234\x0F"));

    // With NulBlanco still on, zero gives 11 blanks and no currency sign, although the sign is
    // switched on.
    EXPECT_EQ(MaakBedragVeld(0), BYTES("\x04\x0E           \x0F"));
    s.NulBlanco = false;
    s.ValutatekenAfdrukken = false;
    EXPECT_EQ(MaakBedragVeld(0), BYTES("\x04\x0E          0\x0F"));
    EXPECT_EQ(VoegBedragVeldToe(5), BYTES("\x10\x04\x0E          5\x0F\x11"));
}

// Points are dropped when the number would not fit: -1.234.567,50 needs 13 columns, -1234567,50
// exactly 11. A blanked zero comes back as plain spaces without field codes, unlike the one from
// MaakBedragVeld.
TEST_F(AfdrukRegelsTest, GetalVelden)
{
    const struct {
        int breedte, decimalen;
        bool blanco, valuta;
        long double waarde;
        QByteArray uit;
    } gevallen[] = {
        {11, 2, false, false, 1234.5L, BYTES("\x04\x0E   1.234,50\x0F")},
        {11, 2, true, false, 0, "           "},
        {11, 2, false, false, 0, BYTES("\x04\x0E       0,00\x0F")},
        {11, 2, false, false, -1234567.5L, BYTES("\x04\x0E-1234567,50\x0F")},
        {11, 0, false, false, 1234567, BYTES("\x04\x0E  1.234.567\x0F")},
        {11, 2, false, true, 1234.5L, BYTES("\x02\x0E\x80\x0F\x04\x0E  1.234,50\x0F")},
    };
    for (const auto& g : gevallen) {
        AfdrukStaat().AfdrukValutaTeken = '\x80';
        AfdrukStaat().ValutatekenAfdrukken = g.valuta;
        EXPECT_EQ(MaakGetalVeld(g.breedte, g.decimalen, g.blanco, g.waarde), g.uit) << static_cast<double>(g.waarde);
    }
}

TEST_F(AfdrukRegelsTest, LabelsEnWaarden)
{
    // A value longer than an amount field still ends at the same column.
    const QByteArray regel = MaakLabelWaarde("Omschrijving", "1234567890123", 31);
    EXPECT_EQ(ZichtbareLengte(regel), 30 + 11);
    EXPECT_TRUE(regel.endsWith("\x04\x0E" "1234567890123\x0F"));

    SchrijfLabelBedragOfNihil("Totaal", 31, 0);
    // The word for zero is changed between two equal calls, so the first line shows NIHIL and the
    // second 0.
    ZetNulWoord(QStringLiteral("0"));
    AfdrukStaat().ValutatekenAfdrukken = true;
    AfdrukStaat().AfdrukValutaTeken = '\x80';
    SchrijfLabelBedragOfNihil("Totaal", 31, 0);
    // Two zero amounts write no line at all, which is why five calls leave four lines.
    SchrijfLabel2BedragenNietNul("Niets", 31, 0, 0);
    SchrijfLabel2BedragenNietNul("Een", 31, 0, 5);
    AfdrukStaat().ValutatekenAfdrukken = false;
    SchrijfLabelTekst("Ja/nee", JaNeeTekst(false), 10);
    const QList<QByteArray> b = Buffer();
    ASSERT_EQ(b.size(), 4);
    EXPECT_EQ(Zichtbaar(b[0]), QByteArray("Totaal").leftJustified(30, ' ') + "      NIHIL");
    EXPECT_EQ(Zichtbaar(b[1]), QByteArray("Totaal").leftJustified(30, ' ') + "          0");
    EXPECT_FALSE(b[1].contains('\x80'));
    // The zero amount stays blank: 11 columns plus one between the fields make the 12 spaces
    // before the sign.
    EXPECT_EQ(Zichtbaar(b[2]), QByteArray("Een").leftJustified(30, ' ') + QByteArray(12, ' ') + "\x80" + QByteArray(9, ' ') + "5");
    EXPECT_EQ(Zichtbaar(b[3]), "Ja/nee   Nee");
    EXPECT_EQ(MaakJaNeeVeld(true), BYTES("\x10\x02\x0EJa         \x0F\x11"));
}

TEST_F(AfdrukRegelsTest, TabelRijen)
{
    // Each item of the layout is a letter with a first and last column, and ~ separates the cells.
    // Column 54 lies between the items and becomes a blank.
    SchrijfKolomRegel("Toevoeging~Afname", "R43-53R55-65");
    ASSERT_EQ(AfdrukStaat().RegelAantal, 1);
    const QByteArray rij = AfdrukStaat().RegelBuffer[0];
    EXPECT_EQ(Zichtbaar(rij), QByteArray(42, ' ') + " Toevoeging" + " " + "     Afname");
    EXPECT_TRUE(rij.contains("\x04\x0E Toevoeging\x0F"));

    WisRegelBuffer();
    SchrijfKolomRegel("a~~b", "L1-5L7-10");
    // Lower-case letters work too: m7-13 centres "mid" in 7 columns and u15-17 repeats x three
    // times.
    SchrijfKolomRegel("\x18vet~mid~x", "l1-5m7-13u15-17");
    const QList<QByteArray> b = Buffer();
    ASSERT_EQ(b.size(), 2);
    EXPECT_EQ(Zichtbaar(b[0]), "a");
    EXPECT_EQ(b[1], BYTES("\x18\x02\x0Evet  \x0F\x02\x0E \x0F\x03\x0E  mid  \x0F\x02\x0E \x0F\x05\x0Exxx\x0F"));

    WisRegelBuffer();
    SchrijfKolomRegel("a~b~c", "R1-5R7-10");  // three cells, two items
    SchrijfKolomRegel("a", "X1-5");           // unknown letter
    // A row that does not match its layout is dropped whole, not written in part.
    EXPECT_EQ(AfdrukStaat().RegelAantal, 0);
}

TEST_F(AfdrukRegelsTest, Koppen)
{
    TAfdrukStaat& s = AfdrukStaat();
    SchrijfHoofdKop("Inkomen");
    EXPECT_EQ(Buffer(), (QList<QByteArray>{QByteArray(), BYTES("\x0E\x0F"), BYTES("\x0E\x0F"),
                                           BYTES("\x1D\x02\x0EInkomen\x0F\x1C"), BYTES("\x0E\x0F")}));
    EXPECT_EQ(s.TussenRegels, 3);

    WisRegelBuffer();
    s.EenvoudigAfdrukken = true;
    SchrijfHoofdKop("Inkomen");
    SchrijfTussenKop("Box 1");
    // The dashes under the main heading follow its length, 7 for "Inkomen"; those under the
    // sub-heading span 77 columns.
    EXPECT_EQ(Buffer(), (QList<QByteArray>{QByteArray(), BYTES("\x02\x0EInkomen\x0F"), BYTES("\x05\x0E-------\x0F"),
                                           QByteArray(), BYTES("\x14\x02\x0E" "Box 1\x0F\x15"),
                                           "\x05\x0E" + QByteArray(77, '-') + "\x0F"}));
    EXPECT_EQ(s.TussenRegels, 0);

    // The sub-heading discards the pending block first.
    s.EenvoudigAfdrukken = false;
    s.SubKopRechts = true;
    s.SubKopKapitaal = true;
    // These 20 letters end at column 77, hence the 57 blanks before them.
    SchrijfSubKop("abcdefghijklmnopqrst");
    EXPECT_EQ(Buffer(), (QList<QByteArray>{QByteArray(), QByteArray(),
                                           "\x02\x0E" + QByteArray(57, ' ') + BYTES("\x0F\x04\x1E\x0E" "ABCDEFGHIJKLMNOPQRST\x0F\x1C")}));
}

// Each rule fills the 11 columns of the amount above it: 43-53, 55-65 and 31-41.
TEST_F(AfdrukRegelsTest, StrepenStaanOnderHunKolom)
{
    SchrijfPlusStrepen2(43, 55);
    SchrijfTotaalStreep(31);
    const QList<QByteArray> b = Buffer();
    ASSERT_EQ(b.size(), 2);
    EXPECT_EQ(Zichtbaar(b[0]), QByteArray(42, ' ') + "+ ---------" + " " + "+ ---------");
    EXPECT_TRUE(b[0].contains("\x05\x0E---------\x0F"));
    EXPECT_EQ(Zichtbaar(b[1]), QByteArray(30, ' ') + "~~~~~~~~~~~");
}

}  // namespace
