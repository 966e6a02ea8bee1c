/*
 * Checks the fixed table of tax offices, the lookups on it and the lists filled from it. A lookup
 * turns an office number into a position that counts from 1, and that position leads to the
 * display text or, less one, to the row itself. The second test fills the shared lists by kind of
 * office and empties them again at the end.
 */
#include "foundation/belastingkantoren.h"

#include "foundation/tavfout.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(Belastingkantoren, TabelEnOpzoeken)
{
    ASSERT_EQ(Belastingkantoren().size(), 96u);
    std::set<int> nummers;
    for (const TBelastingkantoorRij& rij : Belastingkantoren()) {
        // A second insert of the same number reports false, so a double office shows up here with
        // its number.
        EXPECT_TRUE(nummers.insert(rij.BeCode).second) << rij.BeCode;
        EXPECT_GE(rij.BeCode, 2);
        EXPECT_LE(rij.BeCode, 166);
    }
    // Positions run from 1 to 96; a number that is not in the table gives -1.
    EXPECT_EQ(ZoekBelastingkantoor(130), 1);
    EXPECT_EQ(ZoekBelastingkantoor(121), 96);
    EXPECT_EQ(ZoekBelastingkantoor(1), -1);

    // The office number is padded to three places, so 14 gets a leading space.
    EXPECT_EQ(InspectieTekst(6), " 14 Almere");
    EXPECT_EQ(InspectieTekst(75), "128 Den Haag (vh Rijswijk)");
    EXPECT_THROW(InspectieTekst(0), ERangeError);
    EXPECT_THROW(InspectieTekst(97), ERangeError);

    const TBelastingkantoorRij& eindhoven = Belastingkantoren()[ZoekBelastingkantoor(30) - 1];
    EXPECT_STREQ(eindhoven.Straat, "Karel de Grotelaan 4");
    EXPECT_STREQ(eindhoven.PcAntwNr, "5600 TS");
    EXPECT_STREQ(eindhoven.Belastingen, "IB VPB Erf Schenk");
    EXPECT_STREQ(Belastingkantoren()[0].FaxNr, "0229-255338");
}

TEST(Belastingkantoren, VerdeeldNaarSoort)
{
    VerdeelBelastingkantoren();
    TBelastingkantoorLijsten& l = BelastingkantoorLijsten();
    // A mixed office is counted once here but stands in both of the first two lists, hence the
    // sums below.
    int p = 0, o = 0, go = 0, gemengd = 0;
    for (const TBelastingkantoorRij& rij : Belastingkantoren()) {
        const QString soort = QString::fromLatin1(rij.SoortInsp);
        if (soort == "P") ++p;
        else if (soort == "O") ++o;
        else if (soort == "GO") ++go;
        else ++gemengd;
    }
    EXPECT_EQ(l.Particulieren.Count(), p + gemengd);
    EXPECT_EQ(l.Ondernemingen.Count(), o + gemengd);
    EXPECT_EQ(l.GroteOndernemingen.Count(), go);
    // The first office, Hoorn "pO", is in both lists with its number as id.
    EXPECT_EQ(l.Particulieren.Strings(0), "130 Hoorn");
    EXPECT_EQ(l.Ondernemingen.GetID(0), 130);
    VerdeelBelastingkantoren();  // again: the lists are refilled, not doubled
    EXPECT_EQ(l.GroteOndernemingen.Count(), go);
    ResetBelastingkantoorLijsten();
}

}  // namespace
