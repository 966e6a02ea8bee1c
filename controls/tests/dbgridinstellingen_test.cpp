/*
 * Checks the functions behind a data grid's sorting, column layout, width input and titles,
 * without a grid or a database. A TDbSortering carries the sort from one call to the next, so the
 * outcome of a call depends on the calls before it. Column layouts travel as two texts, names and
 * widths, each with a semicolon after every entry.
 */
#include "controls/dbgridinstellingen.h"

#include <gtest/gtest.h>

TEST(DbSortering, TogglesAndBuildsTheOrderByText)
{
    TDbSortering s;
    // With 0 as last argument, repeating the same column turns the direction each time.
    const char* verwacht[] = {" ORDER BY Naam ASC", " ORDER BY Naam DESC", " ORDER BY Naam ASC"};
    for (const char* v : verwacht) {
        ZetSortering(s, QStringLiteral("Naam"), QStringLiteral("Naam"), 0);
        EXPECT_EQ(s.OrderBy, QLatin1String(v));
    }
    // 2 stands for ascending and 1, further on, for descending.
    EXPECT_EQ(s.SortRichting, 2);

    // Another column starts ascending, also one whose name begins the sorted one's.
    ZetSortering(s, QStringLiteral("NaamPartner"), QStringLiteral("NaamPartner"), 0);
    EXPECT_EQ(s.OrderBy, QStringLiteral(" ORDER BY NaamPartner ASC"));
    // The earlier direction of Naam is not remembered: coming back to it starts ascending again.
    ZetSortering(s, QStringLiteral("Naam"), QStringLiteral("Naam"), 0);
    EXPECT_EQ(s.OrderBy, QStringLiteral(" ORDER BY Naam ASC"));

    // The field list is trimmed and its empty part dropped. Each field gets its own DESC, since in
    // SQL a direction applies only to the field it follows.
    ZetSortering(s, QStringLiteral("Naam"), QStringLiteral(" Naam, ,Voornaam "), 1);
    EXPECT_EQ(s.OrderBy, QStringLiteral(" ORDER BY Naam DESC, Voornaam DESC"));
    EXPECT_EQ(s.SortRichting, 1);
    EXPECT_EQ(s.SortVeld, QStringLiteral("Naam"));

    // One table prefix is allowed, and the field sorted on may differ from the column's name.
    ZetSortering(s, QStringLiteral("Sofi"), QStringLiteral("TavPersonen.SoFiNummer"), 2);
    EXPECT_EQ(s.OrderBy, QStringLiteral(" ORDER BY TavPersonen.SoFiNummer ASC"));

    ZetSortering(s, QString(), QString(), 0);
    EXPECT_TRUE(s.OrderBy.isEmpty());
}

TEST(DbSortering, OnlyPlainFieldNamesReachTheStatement)
{
    // Field names end up in the statement as text and cannot be bound as parameters, so anything
    // but plain names is refused. A bare "1" is among them because SQL may read it as a column
    // position, and "a.b.c" because it has one dot too many.
    const char* geweigerd[] = {"Naam; DROP TABLE TavKlanten", "Naam DESC", "(SELECT 1)", "1", "Naam--",
                               "a.b.c", "Naam,x'y"};
    for (const char* veld : geweigerd) {
        TDbSortering s;
        // A valid sort comes first, to show that a refusal clears it and does not leave the old
        // order in place.
        ZetSortering(s, QStringLiteral("Naam"), QStringLiteral("Naam"), 2);
        ZetSortering(s, QString::fromLatin1(veld), QString::fromLatin1(veld), 2);
        EXPECT_TRUE(s.OrderBy.isEmpty()) << veld;
        EXPECT_TRUE(s.SortVeld.isEmpty()) << veld;
    }
}

TEST(DbKolomInstellingen, StoredOrderAndWidthsAreApplied)
{
    // Builds a new set for each case, because applying settings changes the columns in place. The
    // first column has no field name and appears as "-" in the texts.
    const auto kolommen = [] {
        return std::vector<TDbKolom>{{QString(), 40, QStringLiteral("   ")},
                                     {QStringLiteral("Naam"), 64, QStringLiteral("Naam")},
                                     {QStringLiteral("ID"), 64, QStringLiteral("ID")},
                                     {QStringLiteral("Plaats"), 64, QStringLiteral("Plaats")}};
    };
    const auto volgorde = [](const std::vector<TDbKolom>& k) {
        QString namen, breedten;
        GeefKolomInstellingen(k, namen, breedten);
        return namen + QLatin1Char('|') + breedten;
    };
    struct Geval {
        const char* namen;
        const char* breedten;
        const char* uitkomst;
    };
    // Names are placed one by one at their position in the text, and columns not named move along
    // behind. In the first case the width 5 is raised to 8 while 0 is kept. In the second, ID goes
    // to the front, position 1 is skipped and keeps "-" with its 40, and Naam gets 70 at position
    // 2.
    const Geval gevallen[] = {
        {"ID;Naam;-;", "0;120;5;", "ID;Naam;-;Plaats;|0;120;8;64;"},
        {"ID;Onbekend;Naam;", "0;50;70;", "ID;-;Naam;Plaats;|0;40;70;64;"},  // unknown name: position left alone
        {"ID;Naam;Plaats;", "0;x;30;", "ID;-;Naam;Plaats;|0;40;64;64;"},     // a broken width ends the applying
        {"ID;;Plaats;", "0;9;30;", "ID;-;Naam;Plaats;|0;40;64;64;"},         // an empty name ends it
        {"", "0;", "-;Naam;ID;Plaats;|40;64;64;64;"},                          // both texts needed
    };
    for (const Geval& g : gevallen) {
        auto k = kolommen();
        ZetKolomInstellingen(k, QString::fromLatin1(g.namen), QString::fromLatin1(g.breedten));
        EXPECT_EQ(volgorde(k), QString::fromLatin1(g.uitkomst)) << g.namen;
    }
}

TEST(DbKolomInstellingen, WidthEditAndTitles)
{
    struct Geval {
        const char* tekst;
        bool ok;
        int breedte;
        const char* melding;
    };
    // A message does not always mean refusal: 5 is accepted, corrected to 8, and still explained.
    // 999 passes and 1000 does not.
    const Geval gevallen[] = {
        {"120", true, 120, ""},
        {"5", true, 8, "Een kolom moet minimaal 8 pixels breed zijn"},
        {"999", true, 999, ""},
        {"1200", false, 0, "Onjuiste waarde ingevuld"},
        {"1000", false, 0, "Onjuiste waarde ingevuld"},
        {"", false, 0, "Onjuiste waarde ingevuld"},
    };
    for (const Geval& g : gevallen) {
        const TKolomBreedteControle c = ControleerKolomBreedte(QString::fromLatin1(g.tekst));
        EXPECT_EQ(c.Ok, g.ok) << g.tekst;
        // For a refused text no width is checked; only the message counts.
        if (g.ok) {
            EXPECT_EQ(c.Breedte, g.breedte) << g.tekst;
        }
        EXPECT_EQ(c.Melding, QString::fromLatin1(g.melding)) << g.tekst;
    }

    // Spaces, underscore and hyphen all go, leaving letters only. A blank title, as in the next
    // check, falls back to the field name.
    const TDbKolom datum{QStringLiteral("DatumOntvangst"), 80, QStringLiteral(" Datum_ontvangst-x ")};
    EXPECT_EQ(KolomTitelZonderTekens(datum), QStringLiteral("Datumontvangstx"));
    EXPECT_EQ(KolomTitel(TDbKolom{QStringLiteral("Plaats"), 80, QStringLiteral("  ")}), QStringLiteral("Plaats"));
    EXPECT_EQ(TitelRegel(QStringLiteral("Datum_ ontvangst"), 1), QStringLiteral("Datum"));
    EXPECT_EQ(TitelRegel(QStringLiteral("Datum_ ontvangst"), 2), QStringLiteral("ontvangst"));
    EXPECT_EQ(TitelRegel(QStringLiteral("Naam"), 1), QStringLiteral("Naam"));
    EXPECT_TRUE(TitelRegel(QStringLiteral("Naam"), 2).isEmpty());
}
