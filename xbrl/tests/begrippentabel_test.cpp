/*
 * Checks the concept and type tables from several sides: sampled rows against literal values, a
 * walk over the whole table for structure and totals, and lookups at both edges of the id range.
 * The lookup functions raise ERangeError outside that range, and the tests rely on 0 having a
 * meaning of its own: type 0 marks a tuple and parent 0 the top level. The last test asks the same
 * questions through the TTaxData interface. The tests only read the tables, so they need no
 * fixture and no order.
 */
#include "xbrl/begrippentabel.h"
#include "xbrl/tests/opnamefeitdata.h"

#include "foundation/tavfout.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// The expected values of one concept row, written out as literals so that a change in the table
// shows up as a difference here.
struct RijGeval {
    int id;
    const char* naam;
    // Index into the type table, 0 for a tuple, which has no item type.
    int type;
    // The bare number of the kind: 2 goes with dkBedrag, 4 with dkJaNee and 0 with a tuple.
    int dataKind;
    bool instant;
    bool verplicht;
    // Id of the enclosing tuple, 0 at the top level.
    int parent;
};

// A sample of rows over the whole table: first and last top-level items,
// tuples, members, nested tuples and the taxonomy's own misspellings.
const RijGeval Rijen[] = {
    {2001, "bd-i:AccommodationCostsFiscal", 39, 2, false, false, 0},
    {2002, "bd-i:AccountsPayableSuppliersTradeCreditors", 39, 2, true, false, 0},
    {2003, "bd-i:ActiveMilitaryPeriodEndDate", 103, 6, false, false, 0},
    {2010, "bd-i:AgriculturalActivitiesExist", 102, 4, false, false, 0},
    {2037, "bd-i:BeginningEntrepeneurDeductionAmount", 54, 2, false, false, 0},
    {2604, "bd-i:YoungestChildDateOfBirth", 33, 6, false, false, 0},
    {2605, "bd-t:ActivitiesWorkCostsSpecification", 0, 0, false, false, 0},
    {2606, "bd-i:ActivitiesWorkCostsAmount", 39, 2, false, false, 2605},
    {2607, "bd-i:ActivitiesWorkCostsDescription", 27, 1, false, false, 2605},
    {2813, "bd-t:AddressAbroadPresentation", 0, 0, false, false, 2809},
    {2818, "bd-t:AddressAbroadPresentation", 0, 0, false, true, 2814},
    {2824, "bd-t:AddressPresentation", 0, 0, false, true, 2814},
    {2848, "bd-t:AddressPresentation", 0, 0, false, false, 2836},
    {2888, "bd-t:LoanFinalStudyYearPeriodSpecification", 0, 0, false, false, 2883},
    {3194, "bd-i:TrustCapitalName", 27, 1, false, true, 3188},
    {3202, "bd-i:WarrantyProvisionAllocationAmount", 39, 2, true, false, 3201},
    {3207, "bd-i:WeekendExpensesDaysCount", 49, 3, false, false, 3206},
    {3211, "bd-i:WeekendExpensesKilometresTravelled", 52, 3, false, false, 3206},
};

TEST(Begrippentabel, RijenUitDeTabel)
{
    for (const RijGeval& g : Rijen) {
        // Puts the id in the failure message; the expectations below do not say which row they
        // were checking.
        SCOPED_TRACE(g.id);
        EXPECT_EQ(BegripNaam(g.id), QLatin1String(g.naam));
        EXPECT_EQ(BegripTypeIndex(g.id), g.type);
        EXPECT_EQ(BegripDataKind(g.id), g.dataKind);
        EXPECT_EQ(BegripIsInstant(g.id), g.instant);
        EXPECT_EQ(BegripIsVerplicht(g.id), g.verplicht);
        EXPECT_EQ(BegripParent(g.id), g.parent);
        // Derived from the type column: 2605 has type 0 and must be a tuple, 2606 has type 39 and
        // must not be.
        EXPECT_EQ(BegripIsTuple(g.id), g.type == 0);
    }
}

TEST(Begrippentabel, TotalenEnSamenhang)
{
    int tuples = 0, instant = 0, verplicht = 0;
    for (int i = 0; i < xbrldata::AantalBegrippen; ++i) {
        const TXbrlRecord& r = xbrldata::Begrippentabel[i];
        SCOPED_TRACE(r.Id);
        // An assert, not an expectation: the parent lookups below go by id and mean nothing once
        // the numbering is broken. With 1211 rows the ids run from 2001 to 3211.
        ASSERT_EQ(r.Id, 2001 + i);  // contiguous ids, row n holds 2000 + n
        tuples += r.TypeIndex == 0;
        instant += r.Instant;
        verplicht += r.Verplicht;
        // The data kind of an item is that of its item type.
        if (r.TypeIndex != 0) {
            // The guard on the type index is needed, because TypeRij(0) raises ERangeError.
            EXPECT_EQ(r.DataKind, TypeRij(r.TypeIndex).DataKind);
        }
        // A member follows its tuple, one level deeper.
        if (r.Parent != 0) {
            // A parent with a lower id, together with the level rule below, rules out cycles.
            // Tuple 2605 is at the top on level 1, so its member 2606 must be on level 2.
            EXPECT_LT(r.Parent, r.Id);
            EXPECT_EQ(Begrip(r.Parent).TypeIndex, 0);
            EXPECT_EQ(r.Niveau, Begrip(r.Parent).Niveau + 1);
        } else {
            EXPECT_EQ(r.Niveau, 1);
        }
        // Only tuples may occur more than once and have members.
        if (r.TypeIndex != 0) {
            EXPECT_LE(r.MaxVoorkomen, 2);
            EXPECT_EQ(r.AantalLeden, 0);
        } else if (r.Id != 2813 && r.Id != 2848) {
            EXPECT_EQ(r.MaxVoorkomen, 99);
            EXPECT_GT(r.AantalLeden, 0);
            EXPECT_EQ(r.Herhaalbaar, 1);
        }
    }
    // Fixed totals catch a row that is lost, added or changed in kind, even when the structure
    // still holds. 125 tuples leave 1086 items.
    EXPECT_EQ(xbrldata::AantalBegrippen, 1211);
    EXPECT_EQ(tuples, 125);
    EXPECT_EQ(instant, 99);
    EXPECT_EQ(verplicht, 43);
    // The two tuples left out of the loop's rule: they occur once at most and have no members of
    // their own.
    for (int id : {2813, 2848}) {
        EXPECT_EQ(Begrip(id).MaxVoorkomen, 1);
        EXPECT_EQ(Begrip(id).AantalLeden, 0);
    }
}

TEST(Begrippentabel, BovenniveauAlfabetischZonderHoofdletters)
{
    // Ids 2001..2604 are the top-level items, ordered by name without regard to case.
    for (int id = 2001; id < 2604; ++id) {
        SCOPED_TRACE(id);
        EXPECT_EQ(BegripParent(id), 0);
        EXPECT_FALSE(BegripIsTuple(id));
        // Strictly less, so two equal names fail as well. The loop ends at 2603 because it
        // compares with the next id; 2604 is the last right-hand side.
        EXPECT_LT(QString::compare(BegripNaam(id), BegripNaam(id + 1), Qt::CaseInsensitive), 0);
    }
    EXPECT_TRUE(BegripIsTuple(2605));
}

TEST(Begrippentabel, SpelfoutenVanDeTaxonomieBlijven)
{
    // A set, so a word found in several rows counts once, and the size reaches 11 only when every
    // word occurs somewhere.
    std::set<QString> gevonden;
    const char* woorden[] = {"Entrepeneur", "Conncetion", "Descripton", "Gemany",    "Withdrawel", "Captital",
                             "FinanciaResult", "Reinvestement", "Caribean", "Deductable", "Contributionbase"};
    for (const TXbrlRecord& r : xbrldata::Begrippentabel)
        for (const char* w : woorden)
            if (QLatin1String(r.Naam).contains(QLatin1String(w))) gevonden.insert(QLatin1String(w));
    // The element names must match the taxonomy letter for letter, so a spelling corrected in the
    // table must make this fail.
    EXPECT_EQ(gevonden.size(), std::size(woorden));
}

TEST(Begrippentabel, BuitenBereikIsBereikfout)
{
    // 2000 and 3212 lie just outside the range. 0 is what BegripParent gives for a top-level
    // concept, so its result cannot be looked up without a check.
    for (int id : {0, 2000, 3212}) {
        SCOPED_TRACE(id);
        EXPECT_THROW(Begrip(id), ERangeError);
        EXPECT_THROW(BegripNaam(id), ERangeError);
        EXPECT_THROW(BegripIsInstant(id), ERangeError);
    }
    // Type indexes run from 1 to 115, so the type index of a tuple is refused here too.
    EXPECT_THROW(TypeRij(0), ERangeError);
    EXPECT_THROW(TypeRij(116), ERangeError);
}

TEST(Typetabel, GrootteEnSteekproef)
{
    for (int i = 1; i <= xbrldata::AantalTypes; ++i) EXPECT_EQ(TypeRij(i).Index, i);
    EXPECT_EQ(xbrldata::AantalTypes, 115);

    const TDataTypeRec& t39 = TypeRij(39);
    // Compares the characters; EXPECT_EQ on two C strings would compare their addresses.
    EXPECT_STREQ(t39.Naam, "monetaryNoDecimals13VItemType");
    EXPECT_EQ(t39.DataKind, dkBedrag);
    EXPECT_EQ(t39.TotaalCijfers, 13);

    const TDataTypeRec& t10 = TypeRij(10);
    EXPECT_STREQ(t10.Naam, "anstring14VItemType");
    EXPECT_EQ(t10.MinLengte, 1);
    EXPECT_EQ(t10.MaxLengte, 14);

    EXPECT_EQ(TypeRij(8).ExacteLengte, 12);                       // anstring12FItemType
    // Five digits in all, two of them after the point, leave three before it, as in 100.00.
    EXPECT_EQ(TypeRij(59).TotaalCijfers, 5);                      // perc3_2ItemType
    EXPECT_EQ(TypeRij(59).FractieCijfers, 2);
    EXPECT_EQ(TypeRij(102).DataKind, dkJaNee);                    // booleanItemType
    EXPECT_EQ(TypeRij(102).ExacteLengte, 1);
    EXPECT_STREQ(TypeRij(64).Schema, "iso3166-enum-sbr");
    EXPECT_STREQ(TypeRij(115).Naam, "tokenItemType");
}

TEST(Begrippentabel, LabelsEnZoekenPerTuple)
{
    EXPECT_EQ(BegripLabel(2001), QStringLiteral("Huisvestingskosten fiscaal"));
    EXPECT_EQ(BegripLabel(2002), QStringLiteral("Schulden aan leveranciers en handelskredieten"));
    EXPECT_EQ(BegripLabel(3211), QStringLiteral("Gereisde kilometers in verband met weekenduitgaven"));
    for (const TXbrlRecord& r : xbrldata::Begrippentabel) EXPECT_FALSE(BegripLabel(r.Id).isEmpty()) << r.Id;

    // The same nested tuple name under different tuples gives different ids.
    EXPECT_EQ(ZoekBegrip(QStringLiteral("bd-t:AddressAbroadPresentation"), 2809), 2813);
    EXPECT_EQ(ZoekBegrip(QStringLiteral("bd-t:AddressAbroadPresentation"), 2814), 2818);
    EXPECT_EQ(ZoekBegrip(QStringLiteral("bd-t:AddressPresentation"), 2814), 2824);
    EXPECT_EQ(ZoekBegrip(QStringLiteral("bd-t:AddressPresentation"), 2836), 2848);
    // The name exists only inside tuples, so a search at the top level, parent 0, finds nothing
    // and answers 0.
    EXPECT_EQ(ZoekBegrip(QStringLiteral("bd-t:AddressPresentation"), 0), 0);
    EXPECT_EQ(ZoekBegrip(QStringLiteral("bd-i:AccommodationCostsFiscal"), 0), 2001);
}

TEST(BurgCustom, OpzoekingenVanDeFeitData)
{
    const TOpnameFeitData d;
    // The calls go through the base class reference, so they test the virtual lookups as the fact
    // writers see them.
    const TTaxData& t = d;
    EXPECT_EQ(t.BegripId(2500), 2500);
    EXPECT_EQ(t.ElementNaam(2605), QStringLiteral("bd-t:ActivitiesWorkCostsSpecification"));
    EXPECT_EQ(t.Label(2002), QStringLiteral("Schulden aan leveranciers en handelskredieten"));
    EXPECT_EQ(t.DataKind(2002), dkBedrag);
    EXPECT_EQ(t.TypeIndex(2607), 27);
    EXPECT_STREQ(t.TypeRecord(27).Naam, "anstring70VItemType");
    EXPECT_TRUE(t.IsInstant(2002));
    EXPECT_TRUE(t.IsRequired(3194));
    EXPECT_EQ(t.ParentId(3211), 3206);
    EXPECT_EQ(t.MaxOccurs(2605), 99);
    // The range error of the table must come through the interface unchanged, not as a default
    // value.
    EXPECT_THROW(t.ParentId(2000), ERangeError);
    EXPECT_THROW(t.TypeRecord(116), ERangeError);
}

}  // namespace
