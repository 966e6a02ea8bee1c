#include "kaarttestbasis.h"

#include "calc/aangiftetabellen.h"
#include "calc/rekenvariabelen.h"
#include "calc/steps/aangifterubrieken.h"
#include "calc/steps/wereldinkomen.h"
#include "printparts/dividendoverigegegevens.h"
#include "printparts/kaarttabel.h"
#include "returndoc/persoonrecords.h"

#include <algorithm>

namespace {

class DividendOverigeGegevensTest : public RubriekTestBasis {
protected:
    static QStringList Druk(int soort, const std::function<void()>& inhoud)
    {
        return Afdruk([&] {
            AfdrukSoort() = soort;
            inhoud();
        });
    }
};

bool Bevat(const QStringList& regels, const char* begin)
{
    const QString b = QString::fromUtf8(begin);
    return std::any_of(regels.begin(), regels.end(), [&b](const QString& r) { return r.trimmed().startsWith(b); });
}
QString Regel(const QStringList& regels, const char* begin)
{
    const QString b = QString::fromUtf8(begin);
    for (const QString& r : regels)
        if (r.trimmed().startsWith(b)) return r;
    return {};
}

// Without rows or cards the section leaves nothing, not even its heading;
// with withheld tax above what may be set off, the excess is a negative row.
TEST_F(DividendOverigeGegevensTest, DividendbelastingOverschotEnLegeSectie)
{
    Item(0, pr::Aangever, 583) = 100;
    EXPECT_TRUE(Druk(2, [] { SchrijfTeVerrekenenDividendbelasting(0, pr::Aangever, pr::Aangever); }).isEmpty());

    Kaart({"2020.00", "A", "Aandelen Noord", "", "", {{1, 300}}});
    const QStringList regels = Druk(2, [] { SchrijfTeVerrekenenDividendbelasting(0, pr::Aangever, pr::Aangever); });
    ASSERT_TRUE(Bevat(regels, "Te verrekenen dividendbelasting")) << regels.join(u'\n').toStdString();
    EXPECT_TRUE(Bevat(regels, "Aandelen Noord"));
    const QString af = Regel(regels, "Af: niet verrekenbaar bij wonen in buitenland");
    EXPECT_TRUE(af.contains(u"-") && af.contains(u"200")) << af.toStdString();
    // Two non-zero rows: the total to set off follows a rule.
    EXPECT_TRUE(regels.filter(QStringLiteral("100")).size() >= 1);
}

// A partner who is a foreign taxpayer has his figures from the world-income
// table, the premiums for income provisions excepted; the collected income
// for the credits shows only when it differs.
TEST_F(DividendOverigeGegevensTest, OverigeGegevensPartnerCijfers)
{
    TRekenToestand& t = RekenToestand();
    t.Berekeningsvariant[0] = 1;
    t.Berekeningsvariant[1] = 1;
    t.PartnerAanwezig = true;
    t.IsCBiljet[1] = true;
    Item(1, 1, 41) = 11111;           // not read: the partner is foreign
    Wereldwaarde(1, wi::W, 102) = 22222;
    Item(1, 1, 116) = 3333;
    Item(1, 0, 444) = 500;
    Item(1, 0, 417) = 500;
    QStringList regels = Druk(1, [] { SchrijfOverigeGegevens(pr::Aangever); });
    EXPECT_TRUE(Regel(regels, "Loon partner").contains(u"22.222")) << regels.join(u'\n').toStdString();
    EXPECT_TRUE(Regel(regels, "Premies voor inkomensvoorzieningen partner").contains(u"3.333"));
    EXPECT_FALSE(Bevat(regels, "Verzamelinkomen voor heffingskortingen"));

    Item(1, 0, 417) = 400;
    regels = Druk(1, [] { SchrijfOverigeGegevens(pr::Aangever); });
    EXPECT_TRUE(Bevat(regels, "Verzamelinkomen voor heffingskortingen"));
}

// The calculation aid prints only in section 2 for a resident of Belgium.
TEST_F(DividendOverigeGegevensTest, ProRataBelgieAlleenInSectie2)
{
    TRekenToestand& t = RekenToestand();
    t.IsCBiljet[0] = true;
    Item(2, 0, 691) = 3;
    Wereldwaarde(0, wi::N, 102) = 1000;
    Wereldwaarde(0, wi::W, 102) = 4000;
    Wereldwaarde(0, wi::N, 121) = 1000;
    Wereldwaarde(0, wi::W, 121) = 4000;
    t.Berekeningsvariant[0] = 1;
    EXPECT_TRUE(Druk(1, [] { SchrijfProRataBelgie(0); }).isEmpty());
    t.Berekeningsvariant[0] = 2;
    const QStringList regels = Druk(1, [] { SchrijfProRataBelgie(0); });
    EXPECT_TRUE(Bevat(regels, "Rekenhulp pro-rataregeling inwoners van Belgi")) << regels.join(u'\n').toStdString();
    EXPECT_TRUE(Regel(regels, "Vermenigvuldigingsfactor").contains(u"0,25"));
    Item(2, 0, 691) = 2;
    EXPECT_TRUE(Druk(1, [] { SchrijfProRataBelgie(0); }).isEmpty());
}

}  // namespace
