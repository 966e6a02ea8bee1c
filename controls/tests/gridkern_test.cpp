/*
 * Checks the grid's logic without a window: TGridMaten for counts, selection, column widths and
 * tab steps, and the column functions for checking, cleaning and displaying cell text. Cells are
 * written as column, row, and rows are numbered with the fixed ones included, so with one fixed
 * row the data starts at row 1. A TColObject carries the kind, decimals and bounds that the text
 * functions work by, so it is set up before they are called.
 */
#include "controls/gridmaten.h"
#include "controls/kolomwaarden.h"

#include <gtest/gtest.h>

TEST(GridMaten, ZetAfmetingenEnTellingen)
{
    TGridMaten g;
    // The last two numbers are the shown counts: 0 means show all, so 4 columns, and 9 is cut to
    // the 6 rows there are.
    g.ZetAfmetingen(4, 6, 0, 9);
    EXPECT_EQ(g.KolomCount(), 4);
    EXPECT_EQ(g.RijCount(), 6);
    EXPECT_EQ(g.KolomCountShow(), 4);
    EXPECT_EQ(g.RijCountShow(), 6);

    g.SetFixedCols(1);
    g.ZetAfmetingen(2, 3, 2, 3);
    try {
        g.ZetAfmetingen(1, 5, 1, 5);
        FAIL() << "geen fout";
    } catch (const EInvalidGridOperation& e) {
        EXPECT_EQ(e.Tekst, QStringLiteral("Aantal fixed kolommen moet kleiner zijn dan het aantal kolommen"));
    }
    // The refused call changed nothing, not even the row count, which was valid in itself.
    EXPECT_EQ(g.KolomCount(), 2);
    EXPECT_EQ(g.RijCount(), 3);

    TGridMaten h;
    h.SetKolomCount(3);
    EXPECT_EQ(h.KolomCountShow(), 3);
    h.SetRijCount(10);
    EXPECT_EQ(h.RijCountShow(), 10);
    // Changing the fixed rows keeps the logical counts.
    TGridMaten f;
    f.SetFixedRows(1);
    f.SetRijCount(5);
    f.SetRijCountShow(3);
    f.SetFixedRows(2);
    EXPECT_EQ(f.RijCount(), 5);
    EXPECT_EQ(f.RijCountShow(), 3);
    // The internal count includes the fixed rows: 5 + 2 = 7.
    EXPECT_EQ(f.InterneRijCount(), 7);
    EXPECT_THROW(f.SetColWidth(9, 10), EInvalidGridOperation);
}

TEST(GridMaten, AnkerEnSelectie)
{
    TGridMaten g;
    g.SetFixedRows(1);
    g.ZetAfmetingen(4, 5, 4, 5);
    // Without the second argument the anchor moves along, so the selection is this one cell.
    g.ZetHuidig({2, 3});
    EXPECT_EQ(g.Selectie(), (TGridRect{2, 3, 2, 3}));
    g.ZetHuidig({0, 1}, false);  // the anchor stays: the block is normalised
    EXPECT_EQ(g.Selectie(), (TGridRect{0, 1, 2, 3}));
    EXPECT_THROW(g.ZetAnker({4, 1}), EInvalidGridOperation);
    g.MoveColumn(2, 3);  // the anchor moves with its column
    EXPECT_EQ(g.Anker(), (TGridCel{3, 3}));
    // Columns 0 and 1 and data row 1 remain, so the anchor at 3, 3 is pulled back to 1, 1.
    g.ZetAfmetingen(2, 1, 2, 1);  // a smaller grid keeps both corners inside
    EXPECT_EQ(g.Anker(), (TGridCel{1, 1}));
    EXPECT_EQ(g.Selectie(), (TGridRect{0, 1, 1, 1}));
}

TEST(GridMaten, EenmaligePassingBij120Dpi)
{
    TGridMaten g;
    g.ZetAfmetingen(3, 1, 3, 1);
    // Three columns of 114 and one extra pixel for each fill the width: 3 * (114 + 1) = 345.
    g.PasKolommenAan(345, 17);
    EXPECT_EQ(g.ColWidth(0), 114);
    EXPECT_EQ(g.ColWidth(1), 114);
    EXPECT_EQ(g.ColWidth(2), 114);
    g.PasKolommenAan(200, 17);  // a later layout does not fit again
    EXPECT_EQ(g.ColWidth(2), 114);
}

TEST(GridMaten, TabStapOverTabStops)
{
    TGridMaten g;
    g.SetFixedRows(1);
    g.ZetAfmetingen(3, 2, 3, 2);
    g.SetTabStop(1, false);
    int verlaten = 0;
    auto verlaat = [&](int r) {
        verlaten = r;
        return true;
    };
    struct Geval {
        int richting;
        TGridCel van;
        bool blijft;
        TGridCel naar;
        int verlaten;
    };
    const Geval gevallen[] = {
        {1, {0, 1}, true, {2, 1}, 0},   // skips the column without tab stop
        {1, {2, 1}, true, {0, 2}, 0},   // wraps to the next row
        {1, {2, 2}, false, {2, 2}, 1},  // last cell: leaves forwards
        {2, {0, 2}, true, {2, 1}, 0},
        {2, {0, 1}, false, {0, 1}, 2},  // first body cell: leaves backwards
    };
    for (const Geval& c : gevallen) {
        // The callback writes this just when the grid is left, so a value from the previous case
        // would otherwise linger.
        verlaten = 0;
        TGridCel cel = c.van;
        EXPECT_EQ(g.TabStap(c.richting, cel, verlaat), c.blijft) << c.van.Kolom << "," << c.van.Rij;
        if (c.blijft) {
            EXPECT_EQ(cel, c.naar);
        }
        EXPECT_EQ(verlaten, c.verlaten);
    }
}

TEST(KolomWaarden, ItemNummersEnKop)
{
    // Numbering runs along the rows: 40 + 1 * 3 + 2 = 45.
    EXPECT_EQ(GeefItemNummer(TNummerStyle::nsHorz, 2, 1, 3, 40, 0), 45);
    EXPECT_EQ(GeefItemNummer(TNummerStyle::nsHorz, 0, 0, 3, 0, 0), 0);
    // The largest int times 3 does not fit, and this must throw rather than wrap around.
    EXPECT_THROW(GeefItemNummer(TNummerStyle::nsHorz, 0, 2147483647, 3, 0, 0), std::overflow_error);
    TColObject k;
    k.SetValidatie(valPosInt);
    k.SetMaxKars(7);
    k.KopRegel = QStringLiteral("Bedrag");
    // Seven digits need two thousands dots, as in 1.234.567, which makes 9 characters. The heading
    // is padded to 10: four spaces and six letters.
    EXPECT_EQ(k.TekenKars(), 9);
    EXPECT_EQ(k.KopTekst(), QStringLiteral("    Bedrag"));
}

namespace {
struct CheckGeval {
    TvalType soort;
    int decs;
    QString tekst;
    int code;
    QString detail;
};
}  // namespace

TEST(KolomWaarden, CelControle)
{
    // Code 0 means accepted. 2147483648 is one more than a 32-bit int holds and gets code 7, while
    // 1000000000 fits an int but passes the column's bounds and gets code 8. The year 85 is
    // accepted although the bounds start at 1890, as two digits stand for a full year.
    const CheckGeval gevallen[] = {
        {valInt, 0, QStringLiteral("1000000000"), 8, QStringLiteral("-999.999.999 .. 999.999.999")},
        {valInt, 0, QStringLiteral("2147483648"), 7, {}},
        {valInt, 0, QStringLiteral("-12"), 0, {}},
        {valPosInt, 0, QStringLiteral("-5"), 1, QStringLiteral("Verwijder het \"-\" teken uit \"-5\"")},
        {valJaarInt, 0, QStringLiteral("1889"), 8, QStringLiteral("1.890 .. 2.090")},
        {valJaarInt, 0, QStringLiteral("85"), 0, {}},
        {valJaarInt, 0, QStringLiteral("25"), 0, {}},
        {valPercExt, 1, QStringLiteral("101"), 8, QStringLiteral("0 .. 100")},
        {valPeriode, 0, QStringLiteral("01/05-01/03"), 6, {}},
        {valDatum, 0, QStringLiteral("31/02/95"), 2, {}},
        {valJN, 0, QStringLiteral("J"), 0, {}},
        {valTekst, 0, QString(), 0, {}},
    };
    for (const CheckGeval& c : gevallen) {
        TColObject k;
        k.SetValidatie(c.soort);
        k.SetDecs(c.decs);
        k.SetMinValueStr({});  // the kind's default bounds
        k.SetMaxValueStr({});
        QString fout;
        EXPECT_EQ(ControleerTekst(c.tekst, k, fout), c.code) << c.tekst.toStdString();
        if (c.code != 0) {
            // The line break is there even when the detail is empty.
            EXPECT_EQ(fout, CelMelding(c.code) + QStringLiteral("\r\n") + c.detail) << c.tekst.toStdString();
        }
    }
    EXPECT_EQ(CelMelding(7), QStringLiteral("Het getal moet kleiner zijn dan 2,1 miljard. Voer een kleiner getal in AUB."));
}

TEST(KolomWaarden, EditVormEnWeergave)
{
    struct Geval {
        QString in;
        int decs;
        QString uit;
    };
    // The edit form rounds extra decimals as the stored value is rounded.
    const Geval gevallen[] = {
        {QStringLiteral("\u20AC 1.234,567"), 2, QStringLiteral("1234,57")},
        {QStringLiteral("1,2367"), 2, QStringLiteral("1,24")},
        {QStringLiteral("1,2349"), 2, QStringLiteral("1,23")},
        {QStringLiteral("-0,5"), 1, QStringLiteral("-0,5")},
        {QStringLiteral("9,999"), 2, QStringLiteral("10,00")},
        {QStringLiteral("007"), 0, QStringLiteral("7")},
    };
    // Rounding can carry into the whole part, as 9,999 becoming 10,00 shows.
    for (const Geval& g : gevallen) EXPECT_EQ(SchoonGetal(g.in, g.decs), g.uit) << g.in.toStdString();

    TColObject jn;
    jn.SetValidatie(valJN);
    EXPECT_EQ(StripString(QStringLiteral(" j "), jn), QStringLiteral("J"));
    EXPECT_EQ(CelWeergave(QStringLiteral("J"), jn), QStringLiteral("Ja"));
    TColObject jaar;
    jaar.SetValidatie(valJaarInt);
    EXPECT_EQ(CelWeergave(QStringLiteral("85"), jaar).trimmed(), QStringLiteral("1985"));
    EXPECT_EQ(CelWeergave(QStringLiteral("25"), jaar).trimmed(), QStringLiteral("2025"));

    // The kinds need not be equal: valJaarInt goes with valInt and valJN with val1KarStr, but
    // valExt does not go with valInt.
    EXPECT_TRUE(KolomNeemtWaarde(valExt, valExt));
    EXPECT_FALSE(KolomNeemtWaarde(valExt, valInt));
    EXPECT_TRUE(KolomNeemtWaarde(valJaarInt, valInt));
    EXPECT_TRUE(KolomNeemtWaarde(valJN, val1KarStr));
}

TEST(KolomWaarden, PlakbareTekstHoudtAlleLeesbareTekens)
{
    // Accented letters and the euro sign reach the column's own check; only
    // control characters other than Tab and the line ends are dropped.
    EXPECT_EQ(PlakbareTekst(QStringLiteral("M\u00fcller\t\u20ac 5\r\n\x01x\x7f")),
              QStringLiteral("M\u00fcller\t\u20ac 5\r\nx"));
}
