/*
 * Checks which cards of a box code KaartRegelsVanCode prints and where their texts and amounts
 * land. One set of cards serves a table of cases, each with its own limit, code, letters and
 * positions. The expected lines are built piece by piece and compared as whole lists, so a
 * missing, extra or shifted line fails.
 */
#include "kaarttestbasis.h"

#include "printparts/kaartregels.h"

#include <vector>

namespace {

class KaartRegelsTest : public KaartTestBasis {
protected:
    // The visible lines the call leaves in the block buffer.
    static QStringList Regels(int limiet, const char* code, const char* letters, const TKaartPosities& posities)
    {
        return Afdruk([&] {
            // The person stays the declarant in each case, so only the letters bring in the cards
            // under E.
            KaartRegelsVanCode(pr::Aangever, limiet, QString::fromLatin1(code), QString::fromLatin1(letters), posities);
        });
    }
};

// A card text from position 3 in a field of the width.
QString Tekst(const char* tekst, int breedte)
{
    // leftJustified pads but does not cut: a text longer than the width would shift what follows
    // it.
    return QString(2, u' ') + QString::fromLatin1(tekst).leftJustified(breedte);
}

TEST_F(KaartRegelsTest, KaartenOpHunPosities)
{
    // The E card stands between two A cards, so "AE" must follow card order, not letter order.
    Kaart({"0110.00", "A", "Bakkerij De Korenschoof", "", "", {{2, 9000}, {3, 30000}}});
    Kaart({"0110.00", "E", "Uitzendbureau Snel", "", "", {{2, 500}, {3, 2000}}});
    Kaart({"0110.00", "A", "Garage Smit", "", "", {{2, 0}, {3, 1500}}});
    Kaart({"4131.00", "A", "Appartement", "ESP", "", {{6, 80000}, {7, 1000}, {8, 2000}}});
    // Has amount 7 but no amount 6, and its row is expected to stay out.
    Kaart({"4131.00", "A", "Grond", "FRA", "", {{7, 500}}});
    Kaart({"4590.00", "A", "Holding BV", "", "g", {{1, 7000}, {4, 9}}});
    Kaart({"4590.00", "A", "Werk BV", "", "h", {{1, 3000}}});

    const QString loon = Tekst("Bakkerij De Korenschoof", 35);
    struct Geval {
        const char* naam;
        int limiet;
        const char* code;
        const char* letters;
        TKaartPosities posities;
        QStringList regels;
    };
    // The second argument of Bedrag is the line length so far: 2 + 35 = 37 after the text, then 54
    // + 11 = 65 after an amount at 55. With limit 1, "Overig" adds up the remaining cards: 2,000 +
    // 1,500 = 3,500.
    const std::vector<Geval> gevallen = {
        // Amount 2 (payroll tax) at 55, amount 3 (wages) at 67; a zero amount
        // keeps its field.
        {"loon van de aangever",
         0, "0110.00", "A", {3, 0, {0, 55, 67, 0}},
         {loon + Bedrag(55, loon.size(), "9.000") + Bedrag(67, 65, "30.000"),
          Tekst("Garage Smit", 35) + Bedrag(55, 37, "0") + Bedrag(67, 65, "1.500")}},
        {"beide personen",
         0, "0110.00", "AE", {3, 0, {0, 0, 67, 0}},
         {loon + Bedrag(67, loon.size(), "30.000"), Tekst("Uitzendbureau Snel", 35) + Bedrag(67, 37, "2.000"),
          Tekst("Garage Smit", 35) + Bedrag(67, 37, "1.500")}},
        {"limiet met overig",
         1, "0110.00", "AE", {3, 0, {0, 0, 67, 0}},
         {loon + Bedrag(67, loon.size(), "30.000"), Tekst("Overig", 35) + Bedrag(67, 37, "3.500")}},
        // Amounts 6, 7 and 8 in the first three places; the second text one
        // position wider than the row's width of 3.
        {"elders belaste onroerende zaken",
         0, "4131.00", "A", {3, 40, {45, 57, 69, 0}},
         {Tekst("Appartement", 32) + "     ESP " + Bedrag(45, 43, "80.000") + Bedrag(57, 55, "1.000") +
          Bedrag(69, 67, "2.000")}},
        {"aanmerkelijk belang soort g", 0, "4590.00", "A", {3, 0, {67, 0, 0, -'g'}},
         {Tekst("Holding BV", 32) + Bedrag(67, 34, "7.000")}},
        {"aanmerkelijk belang zonder soort", 0, "4590.00", "A", {3, 0, {67, 0, 0, 0}}, {}},
        {"onbekende code", 0, "9999.00", "A", {3, 0, {67, 0, 0, 0}}, {}},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        EXPECT_EQ(Regels(g.limiet, g.code, g.letters, g.posities), g.regels);
    }
}

}  // namespace
