/*
 * Builds the list of return-file stems from the tax-year data and hands it out read-only. It is
 * empty until InitAangifteBestandStammen runs, which needs the tax year set first.
 */
#include "returndoc/aangiftebestandstammen.h"

#include "foundation/belastingjaar.h"

namespace {

QStringList& Stammen()
{
    static QStringList stammen;
    return stammen;
}

}  // namespace

const QStringList& AangifteBestandStammen() { return Stammen(); }

void InitAangifteBestandStammen()
{
    struct Soort {
        const char* Letter;
        const char* Achtervoegsel;
    };
    static constexpr Soort kSoorten[] = {{"B", ""}, {"A", ""}, {"C", "T"}, {"V", ""},
                                         {"W", ""}, {"O", ""}, {"L", "B"}, {"R", "a"}};
    const TBelastingjaar& j = Belastingjaar();
    QStringList& s = Stammen();
    s.clear();
    // With years "21" and "22", letter C gives C21T and C22T.
    for (const Soort& soort : kSoorten)
        for (const QString& jaar : {j.JaarKort, j.ProgrammaJaarKort})
            s << QLatin1String(soort.Letter) + jaar + QLatin1String(soort.Achtervoegsel);
    s << j.VorigJaarKort << j.JaarKort;
}
