// Prints of returns the engine calculated from their cards: the return
// form, the report and the personal-data part read the figures and flags the
// calculation left, as the print dialog prints them.
#include "printinhoudtestbasis.h"

#include "calc/rekenvariabelen.h"
#include "calc/steps/variantantwoorden.h"
#include "print/afdrukonderdelen.h"
#include "printparts/aangifteprint.h"
#include "printparts/afdruksecties.h"
#include "printparts/persoonlijk.h"
#include "printparts/specificatiesrapport.h"
#include "returndoc/kaartenbak.h"
#include "returndoc/persoonrecords.h"
#include "returndoc/persoonveldnamen.h"
#include "testsupport/testaangifte.h"

#include <string>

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
    static std::string Regel(const QStringList& regels, const char* label)
    {
        const QString l = QString::fromUtf8(label);
        for (const QString& r : regels) {
            const QString z = r.trimmed();
            if (z.startsWith(l)) return z.mid(l.size()).simplified().toStdString();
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
        const std::string procent = g.procent;
        const std::string voordeel = std::string("€ ") + g.voordeel;

        const QStringList biljet = Druk(pr::Aangever, onderdeel::Aangifte);
        EXPECT_EQ(Regel(biljet, "Toe te passen percentage"), procent) << biljet.join(u'\n').toStdString();
        EXPECT_EQ(Regel(biljet, "i Het voordeel uit sparen en beleggen"), voordeel);

        const QStringList rapport = Druk(pr::Aangever, onderdeel::Rapport);
        EXPECT_EQ(Regel(rapport, "Berekend rendementspercentage"), procent) << rapport.join(u'\n').toStdString();
        EXPECT_EQ(Regel(rapport, "Voordeel uit sparen en beleggen (spaarvariant)"), voordeel);
    }
}

// "Claims qualifying foreign tax liability" is a person with cards of a
// qualifying foreign period (letter B for the declarant). A resident couple
// gets no foreign-situation block on the personal-data print, and the report
// shows the costs of the periodic payments line by line and the negative
// personal deductions. A qualifying non-resident (C form, with a B card for
// annuity premiums) gets the block, and only the total of the costs.
TEST_F(BerekendeAangifteTest, KwalificerendeBuitenlandseBelastingplichtOpDeAfdruk)
{
    for (const bool buitenland : {false, true}) {
        SCOPED_TRACE(buitenland ? "kwalificerend buitenlands" : "ingezetenen");
        ibtest::TTestAangifte a;
        a.Aangever(QStringLiteral("01061970"));
        if (buitenland) {
            a.Biljet(0, QStringLiteral("c"));
            a.PersoonAntwoord(0, variantantw::kRgBinBelPlichtAaang, QStringLiteral("j"));
            a.PersoonVeld(0, pveld::p_buitenlandsLandcodeN1, QStringLiteral("BEL"));
        }
        a.Partner(QStringLiteral("01061972"));
        a.Kaart(QStringLiteral("0110.00"), 0, {{3, 30000}});
        a.Kaart(QStringLiteral("0420.00"), 0, {{2, 100}, {3, 5000}});  // costs 100
        a.Kaart(QStringLiteral("0430.00"), 0, {{1, 200}, {2, 8000}});  // costs 200
        a.Kaart(QStringLiteral("0550.00"), 0, {{2, 300}});
        a.Kaart(QStringLiteral("0553.00"), 0, {{2, 400}});
        a.Kaart(QStringLiteral("0110.00"), 1, {{3, 20000}});
        if (buitenland) {
            TKaart lijfrente;
            LeegKaart(lijfrente);
            lijfrente.ZetCode(QStringLiteral("0610.20"));
            lijfrente.ZetLetter(QStringLiteral("B"));
            lijfrente.ZetOmschrijving(QStringLiteral("Lijfrente"));
            lijfrente.ZetBedrag(3, 2000);
            a.Kaart(lijfrente);
        }
        a.Herbereken();

        const QStringList persoonlijk = Druk(pr::Aangever, onderdeel::Persoonlijk);
        const QString tekst = persoonlijk.join(u'\n');
        EXPECT_EQ(persoonlijk.count(QStringLiteral("Buitenlandse situatie")), buitenland ? 1 : 0) << tekst.toStdString();
        EXPECT_EQ(Regel(persoonlijk, "Belastingplichtig buitenl."), buitenland ? "Ja" : "");
        EXPECT_EQ(Regel(persoonlijk, "Woonland"), buitenland ? "BEL" : "");

        const QStringList rapport = Druk(pr::Aangever, onderdeel::Rapport);
        EXPECT_EQ(rapport.contains(QStringLiteral("Kosten")), !buitenland) << rapport.join(u'\n').toStdString();
        EXPECT_EQ(Regel(rapport, "I.v.m. periodieke overheidsbijdragen eigen woning"), buitenland ? "" : "€ 100");
        EXPECT_EQ(Regel(rapport, "I.v.m. periodieke uitkeringen bij invaliditeit e.d."), buitenland ? "" : "€ 200");
        EXPECT_EQ(Regel(rapport, "Aftrekbare kosten"), "€ 300");
        // The section of the negative personal deductions, with its two lines
        // and their total; a non-resident's report has none.
        const qsizetype kop = rapport.indexOf(QStringLiteral("Negatieve persoonsgebonden aftrek"));
        EXPECT_EQ(kop >= 0, !buitenland);
        if (kop >= 0) {
            const QStringList sectie = rapport.mid(kop, 6);
            EXPECT_EQ(Regel(sectie, "Terugontvangen bedrag onderhoudsverplichtingen"), "€ 300");
            EXPECT_EQ(Regel(sectie, "Terugontvangen bedrag buitengewone uitgaven/zorgkosten"), "€ 400");
            EXPECT_EQ(Regel(sectie.mid(1), "Negatieve persoonsgebonden aftrek"), "€ 700");
        }
    }
}

}  // namespace
