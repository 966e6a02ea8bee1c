/*
 * Checks the calculations and text handling behind the helper windows as plain functions, without
 * creating a widget. Progress ranges, result lines, choice lists and date steps go in as values,
 * and the results are compared with fixed outcomes. The functions share no state here, so the
 * tests can run in any order.
 */
#include "controls/hulpvensterlogica.h"

#include "foundation/tavfout.h"

#include <gtest/gtest.h>

TEST(VoortgangLogica, BereikEnPositie)
{
    struct Geval {
        int min, max, verwachtMin, verwachtMax;
    };
    // The outcome always has a minimum of at least 0, a maximum of at most 65534 and a minimum
    // below the maximum. So -3..10 becomes 0..10, an empty 5..5 becomes 4..5, and 70000..100000,
    // which lies wholly above the limit, becomes 65533..65534.
    for (const Geval& g : {Geval{0, 0, 0, 1}, Geval{0, -5, 0, 1}, Geval{0, 100000, 0, 65534}, Geval{0, 3, 0, 3},
                           Geval{-3, 10, 0, 10}, Geval{70000, 100000, 65533, 65534}, Geval{5, 5, 4, 5}}) {
        const TVoortgangBereik b = VoortgangBereik(g.min, g.max);
        EXPECT_EQ(b.Minimum, g.verwachtMin) << g.min << ".." << g.max;
        EXPECT_EQ(b.Maximum, g.verwachtMax) << g.min << ".." << g.max;
    }
    // Three steps fill a bar of 3; a fourth keeps it full; a position is set directly.
    int pos = 0;
    for (int i = 0; i < 4; ++i) pos = VoortgangPositie(0, pos, 0, 3);
    EXPECT_EQ(pos, 3);
    EXPECT_EQ(VoortgangPositie(5, 1, 0, 10), 5);
    EXPECT_EQ(VoortgangPositie(-4, 1, 0, 10), 0);
    // The first two arguments differ by 112. With a small third argument the result is twice that,
    // 224; with 350 it is 112 + 350 = 462.
    EXPECT_EQ(VoortgangVensterBreedte(412, 300, 10), 224);
    EXPECT_EQ(VoortgangVensterBreedte(412, 300, 350), 462);
}

TEST(ResultatenLogica, RegelsEnKoppen)
{
    // The heading comes first. A carriage return starts a new line, while the tab, the line feed
    // and the control character vanish, so the second text becomes "cde".
    const QStringList regels = ResultaatRegels({QStringLiteral("a\rb"), QStringLiteral("c\td\ne\x01"),
                                                QStringLiteral("M\u00fcller \u20ac 5")},
                                               QStringLiteral("Naam"), QString());
    EXPECT_EQ(regels, (QStringList{QStringLiteral("Naam"), QStringLiteral("a"), QStringLiteral("b"),
                                   QStringLiteral("cde"), QStringLiteral("M\u00fcller \u20ac 5")}));
    // With the first heading empty, the other one takes its place.
    EXPECT_EQ(ResultaatRegels({QStringLiteral("x")}, {}, QStringLiteral("Resultaat")),
              (QStringList{QStringLiteral("Resultaat"), QStringLiteral("x")}));
}

TEST(KeuzeLogica, OptiesVoorselectieEnAntwoord)
{
    // An empty option in a list keeps its position, so the indexes still match the caller's list.
    // In a text, blank lines are dropped and the others trimmed, so there the indexes count only
    // the lines that remain.
    EXPECT_EQ(KeuzeOpties({QStringLiteral("Ja"), QString(), QStringLiteral("Nee")}),
              (QStringList{QStringLiteral("Ja"), QStringLiteral("(niet gekozen)"), QStringLiteral("Nee")}));
    // Accented letters and the euro sign stay in the options; control characters go.
    EXPECT_EQ(KeuzeOptiesUitTekst(QStringLiteral("Bestand niet openen\r\n\r\n Kopi\u00ebren \r\n\u20ac 5\t")),
              (QStringList{QStringLiteral("Bestand niet openen"), QStringLiteral("Kopi\u00ebren"),
                           QStringLiteral("\u20ac 5")}));
    // Only a forced choice turns "no preselection" (-1) into the first option; a given index is
    // kept.
    EXPECT_EQ(KeuzeVoorselectie(true, -1, 3), 0);
    EXPECT_EQ(KeuzeVoorselectie(false, -1, 3), -1);
    EXPECT_EQ(KeuzeVoorselectie(true, 2, 3), 2);
    // An unconfirmed choice gives -1, unless the choice was forced: then the selected index still
    // counts as the answer.
    EXPECT_EQ(KeuzeAntwoord(false, true, 1), 1);
    EXPECT_EQ(KeuzeAntwoord(false, false, 1), -1);
    EXPECT_EQ(KeuzeAntwoord(true, false, 2), 2);
}

TEST(DatumKiezerLogica, MaandStappenInHetEchteKalenderjaar)
{
    struct Geval {
        QDate van;
        bool verder;
        QDate naar;
    };
    for (const Geval& g : {
             Geval{QDate(2021, 1, 31), true, QDate(2021, 2, 28)},
             Geval{QDate(2021, 1, 15), true, QDate(2021, 2, 15)},
             Geval{QDate(2021, 3, 31), false, QDate(2021, 2, 28)},
             Geval{QDate(2021, 3, 15), false, QDate(2021, 2, 15)},
             Geval{QDate(2021, 1, 10), false, QDate(2020, 12, 10)},
             Geval{QDate(2021, 12, 31), true, QDate(2022, 1, 31)},
             Geval{QDate(2021, 3, 31), true, QDate(2021, 4, 30)},
             // Leap years: the day stays put, the last day of February is the 29th.
             Geval{QDate(2024, 3, 15), false, QDate(2024, 2, 15)},
             Geval{QDate(2024, 2, 15), true, QDate(2024, 3, 15)},
             Geval{QDate(2024, 1, 31), true, QDate(2024, 2, 29)},
             Geval{QDate(2024, 3, 31), false, QDate(2024, 2, 29)},
         }) {
        // The flag picks the direction. A step can cross the year, as from 31 December 2021 to 31
        // January 2022, and a day that the target month lacks becomes its last day, as from 31
        // March to 30 April.
        EXPECT_EQ(g.verder ? MaandVerder(g.van) : MaandTerug(g.van), g.naar) << g.van.toString().toStdString();
    }
}

TEST(DatumKiezerLogica, TekstHeenEnTerug)
{
    // Text is read as day, month, year, with a year of four or two digits. Empty text gives a
    // fixed date, whereas four digits throw.
    EXPECT_EQ(DatumVanTekst(QStringLiteral("01022021")), QDate(2021, 2, 1));
    EXPECT_EQ(DatumAlsTekst(DatumVanTekst(QStringLiteral("01022021")), 255), QStringLiteral("01022021"));
    EXPECT_EQ(DatumVanTekst(QStringLiteral("150321")), QDate(2021, 3, 15));
    EXPECT_EQ(DatumAlsTekst(QDate(2021, 3, 15), 6), QStringLiteral("150320"));
    EXPECT_EQ(DatumVanTekst(QString()), QDate(1899, 12, 30));
    EXPECT_ANY_THROW(DatumVanTekst(QStringLiteral("1502")));
}
