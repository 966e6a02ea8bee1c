// Prints of returns the engine calculated from their cards: the return
// form, the report and the personal-data part read the figures and flags the
// calculation left, as the print dialog prints them.
#include "printinhoudtestbasis.h"

#include "calc/rekenvariabelen.h"
#include "print/afdrukonderdelen.h"
#include "printparts/aangifteprint.h"
#include "printparts/afdruksecties.h"
#include "printparts/persoonlijk.h"
#include "printparts/specificatiesrapport.h"
#include "testsupport/testaangifte.h"

#include <ostream>

// Readable failures.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

class BerekendeAangifteTest : public PrintInhoudTestBasis {
protected:
    void SetUp() override
    {
        PrintInhoudTestBasis::SetUp();
        TOnderdeelDiensten& d = OnderdeelDiensten();
        d.inhoud[onderdeel::Persoonlijk] = &SchrijfPersoonlijk;
        d.inhoud[onderdeel::Rapport] = &SchrijfRapport;
        d.inhoud[onderdeel::Aangifte] = &SchrijfAangifte;
        RegistreerAfdrukSecties();
    }

    // What follows the label on the first line that starts with it (leading
    // blanks ignored), with single blanks; empty when no line has the label.
    static QString Regel(const QStringList& regels, const char* label)
    {
        const QString l = QString::fromUtf8(label);
        for (const QString& r : regels) {
            const QString z = r.trimmed();
            if (z.startsWith(l)) return z.mid(l.size()).simplified();
        }
        return {};
    }

    // The visible lines of a print part of the person.
    static QStringList Druk(int persoon, int onderdeelNr)
    {
        ZetVoorbeeldJob();
        DrukOnderdeel(persoon, onderdeelNr);
        return VoorbeeldTekst();
    }
};

// The percentage of the savings variant that the calculation applied, beside
// the yield it gave, on the return form ("Toe te passen percentage") and in
// the report ("Berekend rendementspercentage"):
//   a couple with bank accounts of 105,150 and shares of 39,850: yield
//     10.52 + 2,267.47 = 2,277 on a base of 145,000, 1.57%; above the
//     tax-free 100,000 the declarant's base is 45,000, 1.57% of it 706;
//   a single person with 90,000 and 60,000: 9 + 3,414 = 3,423 on 150,000,
//     2.28%; 2.28% of the base of 100,000 is 2,280.
TEST_F(BerekendeAangifteTest, ToegepastRendementspercentageVanDeSpaarvariant)
{
    const struct {
        bool partner;
        int32_t bank, aandelen;
        const char *procent, *voordeel;
    } gevallen[] = {
        {true, 105150, 39850, "1,57%", "706"},
        {false, 90000, 60000, "2,28%", "2.280"},
    };
    for (const auto& g : gevallen) {
        ibtest::TTestAangifte a;
        a.Aangever(QStringLiteral("01061970"));
        if (g.partner) a.Partner(QStringLiteral("01061972"));
        a.Kaart(QStringLiteral("3010.00"), 0, {{2, g.bank}, {3, g.bank}});
        a.Kaart(QStringLiteral("3024.00"), 0, {{2, g.aandelen}, {3, g.aandelen}});
        a.Herbereken();
        const QString procent = QString::fromLatin1(g.procent);
        const QString voordeel = QStringLiteral("€ ") + QString::fromLatin1(g.voordeel);

        const QStringList biljet = Druk(pr::Aangever, onderdeel::Aangifte);
        EXPECT_EQ(Regel(biljet, "Toe te passen percentage"), procent) << biljet.join(u'\n').toStdString();
        EXPECT_EQ(Regel(biljet, "i Het voordeel uit sparen en beleggen"), voordeel);

        const QStringList rapport = Druk(pr::Aangever, onderdeel::Rapport);
        EXPECT_EQ(Regel(rapport, "Berekend rendementspercentage"), procent) << rapport.join(u'\n').toStdString();
        EXPECT_EQ(Regel(rapport, "Voordeel uit sparen en beleggen (spaarvariant)"), voordeel);
    }
}

}  // namespace
