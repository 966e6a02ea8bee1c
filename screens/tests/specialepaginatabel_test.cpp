// The table of the hand-built box pages: its size and a sample of rows, the
// rules every row must keep (number ranges, control kinds, one page's rows
// together) and the addresses the rows resolve to.

#include "calc/rekenvariabelen.h"
#include "returndoc/doostabel.h"
#include "screens/specialepaginatabel.h"

#include <QSet>

#include <gtest/gtest.h>

namespace {

// Checks the list in two steps: four sampled boxes first, then each entry against the box table,
// where the line found for the box must carry the same kind as its screen number. The box table is
// shared state: BouwDoostabel has to run before ZoekCodeIndex and Doostabel are used, and the
// reset at the end keeps it from later tests.
TEST(SpecialePaginaTabel, DozenEnPaginasoortenVolgenDeDoostabel)
{
    const auto dozen = SpecialeDozen();
    ASSERT_EQ(dozen.size(), 43U);
    EXPECT_EQ(SoortVanDoos(QStringLiteral("0200.00")), 101);
    EXPECT_EQ(SoortVanDoos(QStringLiteral("1000.00")), 115);
    EXPECT_EQ(SoortVanDoos(QStringLiteral("2010.00")), 147);
    // A box without a hand-built page gives 0; the row test below relies on that answer to spot
    // rows of an unlisted box.
    EXPECT_EQ(SoortVanDoos(QStringLiteral("0110.00")), 0);
    QSet<int> soorten;
    BouwDoostabel();
    for (const TSpecialeDoos& d : dozen) {
        EXPECT_FALSE(soorten.contains(d.soort)) << d.soort;
        soorten.insert(d.soort);
        for (int vreemd : {113, 123, 129, 130}) EXPECT_NE(d.soort, vreemd);
        const int regel = ZoekCodeIndex(QLatin1String(d.doos));
        // An index of 0 or lower counts as not found, so the test stops here rather than reading a
        // line with it.
        ASSERT_GT(regel, 0) << d.doos;
        EXPECT_EQ(Doostabel().Regel(regel).SchermNummer, d.soort) << d.doos;
    }
    ResetDoostabel();
}

// Each page's rows stand together (a page is looked up as one run), every
// number lies in the range of its source, answers go to radio groups only
// and person fields to grid cells only, and no cell is bound twice.
TEST(SpecialePaginaTabel, ElkeRijHoudtZichAanDeRegels)
{
    QSet<QString> gezien, cellen;
    QString vorige;
    for (const TPaginaKoppeling& k : PaginaKoppelingen()) {
        const QString doos = QLatin1String(k.doos);
        // A change of box opens a new run. With boxes A, A, B, A the fourth row differs from B
        // while A is already in the set, so the split page is reported.
        if (doos != vorige) {
            EXPECT_FALSE(gezien.contains(doos)) << k.doos << " staat op twee plaatsen";
            gezien.insert(doos);
            EXPECT_NE(SoortVanDoos(doos), 0) << k.doos;
            vorige = doos;
        }
        // Both bounds are inclusive, and a source without its own case falls under 0 to 59.
        const auto bereik = [&k]() -> std::pair<int, int> {
            switch (k.bron) {
                case TPaginaBron::Reken: return {1, 1000};
                case TPaginaBron::Invoer: return {6001, 6800};
                case TPaginaBron::Code:
                case TPaginaBron::CodeSamen: return {1000, 1800};
                case TPaginaBron::Veld: return {10001, 10200};
                case TPaginaBron::Antwoord: return {0, 124};
                // 8 * 21 numbers counted from 0, so the last one allowed is 167.
                case TPaginaBron::Jaarruimte: return {0, 8 * 21 - 1};
                case TPaginaBron::Andertarief: return {0, 1};
                case TPaginaBron::Breuk: return {0, 9};
                default: return {0, 59};
            }
            return {0, -1};
        }();
        EXPECT_GE(k.nummer, bereik.first) << k.control;
        EXPECT_LE(k.nummer, bereik.second) << k.control;
        const TControlAard aard = AardVanControl(QLatin1String(k.control));
        // Comparing the two truths checks both directions: a radio group with another source
        // fails, and so does an answer on another control. The person field check below runs one
        // way only, since grid cells also take other sources, such as kgBox3E with a calculation
        // number.
        EXPECT_EQ(aard == TControlAard::Radio, k.bron == TPaginaBron::Antwoord) << k.control;
        if (k.bron == TPaginaBron::Veld) {
            EXPECT_EQ(aard, TControlAard::Grid) << k.control;
        }
        // A grid row needs both coordinates; for other controls at least one must be negative.
        EXPECT_EQ(aard == TControlAard::Grid, k.kolom >= 0 && k.rij >= 0) << k.control;
        // The key reads like "3000.00/kgBox3E/1/16". Person and section are left out, so two rows
        // that bind one cell for different persons count as a duplicate.
        const QString cel = doos + u'/' + QLatin1String(k.control) + u'/' + QString::number(k.kolom) + u'/' +
                            QString::number(k.rij);
        EXPECT_FALSE(cellen.contains(cel)) << cel.toStdString();
        cellen.insert(cel);
    }
    EXPECT_EQ(DozenMetEigenPagina().size(), gezien.size());
}

// A sample of rows as the pages' descriptions give them.
TEST(SpecialePaginaTabel, SteekproefVanRijen)
{
    using B = TPaginaBron;
    using W = TPaginaWie;
    // The values follow the member order: box, control, source, number, person, section, column,
    // row. A row that needs a cell must therefore spell out person and section too; members left
    // off keep their defaults.
    const TPaginaKoppeling steekproef[] = {
        {"0200.00", "clTotreisKost", B::Reken, 55},
        {"0100.00", "clnevenAlphaE", B::Reken, 409, W::Partner},
        {"0100.00", "Cl_abSam", B::Reken, 193, W::Samen, 1},
        {"0100.00", "Cl_AbE", B::Reken, 193, W::Partner, SectieEigen},
        {"1430.00", "ClDrempelINkE", B::Reken, 420, W::Partner},
        {"0966.00", "Kgonbelast", B::Veld, 10079, W::Huidig, 0, 0, 0},
        {"3000.00", "kgBox3E", B::Reken, 874, W::Partner, 0, 1, 16},
        {"3000.00", "kgBox3A", B::Reken, 879, W::Aangever, 0, 1, 17},
        {"0600.00", "ClAllePremiesE", B::CodeSamen, 1183, W::Partner},
        {"3800.00", "ClVerrekenbaarDivBEl", B::Reken, 586, W::Blok4},
        {"4000.00", "kgPremieVrijA", B::Invoer, 6560, W::Huidig, 0, 0, 5},
        {"1400.00", "kgAlimAdr2", B::Veld, 10069, W::Huidig, 0, 2, 0},
        {"1200.00", "ErgKeusBijleen", B::Antwoord, 26, W::Aangever},
        {"8000.00", "ClOnbKV12", B::Code, 1150},
        {"4180.00", "ClDuitsland3", B::Code, 1298},
    };
    for (const TPaginaKoppeling& s : steekproef) {
        // Without this flag a sample that matches no row would pass unnoticed, as the comparisons
        // run only on a match.
        bool gevonden = false;
        for (const TPaginaKoppeling& k : KoppelingenVanDoos(QLatin1String(s.doos))) {
            // The names are C strings, so qstrcmp compares their text where == would compare
            // pointers. Column and row join the match because one grid control has many rows.
            if (qstrcmp(k.control, s.control) != 0 || k.kolom != s.kolom || k.rij != s.rij) continue;
            gevonden = true;
            EXPECT_EQ(k.bron, s.bron) << s.control;
            EXPECT_EQ(k.nummer, s.nummer) << s.control;
            EXPECT_EQ(k.wie, s.wie) << s.control;
            EXPECT_EQ(k.sectie, s.sectie) << s.control;
        }
        EXPECT_TRUE(gevonden) << s.doos << " " << s.control;
    }
}

// Rows resolve to the section, block and owner the store expects.
TEST(SpecialePaginaTabel, AdressenPerPersoon)
{
    using B = TPaginaBron;
    using W = TPaginaWie;
    ResetRekenGegevens();
    // The two persons get different variants so that the CodeSamen cases show whose variant was
    // used: 1 leads to owner 6 for the declarant, 2 to owner 7 for the second person.
    RekenToestand().Berekeningsvariant[0] = 1;
    RekenToestand().Berekeningsvariant[1] = 2;
    struct Geval {
        TPaginaKoppeling k;
        int persoon;
        TBindingAdres verwacht;
    };
    // The expected address reads section, block, owner. A row fixed to the declarant ignores the
    // person asked for: person 1 still gives block 0 and owner 0. With SectieEigen the section
    // follows the person, 1 for the declarant and 2 for person 1.
    const Geval gevallen[] = {
        {{"x", "cl", B::Reken, 1}, 1, {0, 1, 1}},
        {{"x", "cl", B::Reken, 1, W::Aangever}, 1, {0, 0, 0}},
        {{"x", "cl", B::Reken, 1, W::Huidig, SectieEigen}, 1, {2, 1, 1}},
        {{"x", "cl", B::Reken, 1, W::Aangever, SectieEigen}, 1, {1, 0, 0}},
        {{"x", "cl", B::Reken, 1, W::Samen, 1}, 0, {1, 2, 0}},
        {{"x", "cl", B::Reken, 1, W::Blok4}, 1, {0, 5, 1}},
        {{"x", "cl", B::CodeSamen, 1000}, 1, {0, 1, 7}},
        {{"x", "cl", B::CodeSamen, 1000, W::Aangever}, 1, {0, 0, 6}},
        {{"x", "cl", B::Code, 1000, W::Partner}, 0, {0, 1, 1}},
    };
    for (const Geval& g : gevallen) {
        const TBindingAdres a = ResolveerAdres(g.k, g.persoon);
        // The distance from the start of the array is the index of the case, which names it in a
        // failure.
        const auto regel = &g - gevallen;
        EXPECT_EQ(a.sectie, g.verwacht.sectie) << regel;
        EXPECT_EQ(a.blok, g.verwacht.blok) << regel;
        EXPECT_EQ(a.persoon, g.verwacht.persoon) << regel;
    }
    ResetRekenGegevens();
}

// The first argument picks the layout: 0 gives one column, 1 gives five and 2 gives four. The name
// passed in becomes the heading of the second column in layout 1, while layout 2 starts with a
// joint column on block 2, the block that a Samen row resolves to in the test above.
TEST(SpecialePaginaTabel, GezamenlijkeKolommenEnRijen)
{
    EXPECT_EQ(GezamenlijkeKolommen(0, QStringLiteral("Echtgenoot")).size(), 1);
    const auto deel = GezamenlijkeKolommen(1, QStringLiteral("Echtgenoot"));
    // The size is asserted because the at() calls below need those positions to exist.
    ASSERT_EQ(deel.size(), 5);
    EXPECT_EQ(deel.at(1).kop, QStringLiteral("Echtgenoot"));
    EXPECT_EQ(deel.at(2).blok, -1);
    EXPECT_EQ(deel.at(3).sectie, 1);
    const auto heel = GezamenlijkeKolommen(2, QStringLiteral("Huisgenoot"));
    ASSERT_EQ(heel.size(), 4);
    EXPECT_EQ(heel.at(0).kop, QStringLiteral("Samen"));
    EXPECT_EQ(heel.at(0).blok, 2);
    EXPECT_EQ(GezamenlijkeRijen(0).size(), 4U);
    EXPECT_EQ(GezamenlijkeRijen(2).back(), 399);
}

}  // namespace
