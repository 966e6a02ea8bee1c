#include "calc/rekenvariabelen.h"
#include "calc/steps/box3.h"
#include "heleaangiftetabel.h"
#include "testsupport/testaangifte.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using ibtest::TTestAangifte;

namespace {

std::vector<int32_t> Store()
{
    const int32_t* d = Rekenvariabelen().Data();
    return {d, d + rv::AantalElementen};
}

// The box-3 step is skipped when the items it names are as its last run left
// them, so it must read and write no other item. After a recalculation every
// other item is filled with a large value of its own; a run of the step then
// gives the items it names as a run on the real values does, and leaves the
// other items as they are. A read of a filled item would change a result or
// overflow.
void ToetsItemsVanBox3(const std::string& naam, const std::function<void(TTestAangifte&)>& bouw)
{
    TTestAangifte a;
    bouw(a);
    a.Herbereken();
    BerekenBox3();
    const std::vector<int32_t> echt = Store();

    const std::span<const int> items = Box3Items();
    std::vector<bool> genoemd(rv::AantalItems + 1, false);
    for (int n : items) genoemd[static_cast<std::size_t>(n)] = true;
    int32_t* d = Rekenvariabelen().Data();
    for (int n = 1; n <= rv::AantalItems; ++n)
        if (!genoemd[static_cast<std::size_t>(n)])
            for (int k = 0; k < rv::PlaatsenPerItem; ++k) d[(n - 1) * rv::PlaatsenPerItem + k] = 900000000 + n;
    const std::vector<int32_t> gevuld = Store();

    ASSERT_NO_THROW(BerekenBox3()) << naam;
    const std::vector<int32_t> na = Store();
    int verschillen = 0;
    for (int i = 0; i < rv::AantalElementen && verschillen < 5; ++i) {
        const int n = i / rv::PlaatsenPerItem + 1;
        const int32_t verwacht = genoemd[static_cast<std::size_t>(n)] ? echt[i] : gevuld[i];
        if (na[i] != verwacht) {
            ++verschillen;
            ADD_FAILURE() << naam << ": item " << n << " plaats " << i % rv::PlaatsenPerItem << " is " << na[i]
                          << ", verwacht " << verwacht;
        }
    }
}

TEST(Box3Overslaan, DeStapLeestEnSchrijftAlleenDeGenoemdeItems)
{
    std::vector<THeleAangifteBouwer> bouwers = HeleAangifteTabelBouwers();
    bouwers.push_back({"benchmark", [](TTestAangifte& a) { ibtest::BouwBenchmarkAangifte(a); }});
    for (const char* biljet : {"m", "c"})
        bouwers.push_back({std::string("partner met biljet ") + biljet, [biljet](TTestAangifte& a) {
                               a.Aangever("01061970").Partner("01061972").Biljet(1, QString::fromLatin1(biljet));
                               a.Kaart("3010.00", 0, {{2, 150000}, {3, 150000}});
                               a.Kaart("3010.00", 1, {{2, 90000}, {3, 90000}});
                           }});
    for (const THeleAangifteBouwer& b : bouwers) ToetsItemsVanBox3(b.naam, b.bouw);
}

}  // namespace
