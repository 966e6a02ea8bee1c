#include "controls/rekenmachine.h"

#include <gtest/gtest.h>

namespace {
struct Geval {
    const char* toetsen;
    bool wetenschappelijk;
    const char* display;
};

// Types the keys as the window passes them ("b" is backspace).
void Typ(TRekenmachineLogica& r, const char* toetsen)
{
    for (const char* p = toetsen; *p; ++p) r.ToetsIngedrukt(*p == 'b' ? QChar(u'\b') : QChar(QLatin1Char(*p)));
}
}  // namespace

TEST(RekenmachineLogica, Reeksen)
{
    const Geval gevallen[] = {
        {"7/2=", false, "3,5"},              // whole operands with a remainder: decimals
        {"6/3=", false, "2"},
        {"5/0=", false, "Deling door nul"},
        {"100000*100000=", false, "Getal te groot"},
        {"50000*40000=", false, "Getal te groot"},  // fits 32 bits, but ten digits
        {"2+3*4=", true, "14"},
        {"2+3*4=", false, "20"},
        {"2+3*4*5=", true, "62"},
        {"2+3*4+1=", true, "15"},
        {"200+10%", false, "220"},
        {"200-10%", false, "180"},
        {"50*10%", false, "5"},
        {"50/10%", false, "500"},
        {"123456789M", false, "-123456789"},
        {"123456789M1", false, "-123456789"},  // a tenth digit is refused
        {"1234567890", false, "123456789"},
        {"100E", false, "45,3780216"},
        {"100F", false, "220,371"},
        {"100G", false, "220,371"},
        {"2,5H", false, "3"},
        {"2,5L", false, "2"},
        {"2,5MH", false, "-2"},  // rounding up of a negative amount goes towards zero
        {"2,00001H", false, "3"},
        {"2,5ML", false, "-2"},
        {"7H", false, "7"},  // a whole number is left as it is
        {"12,5b", false, "12,"},
        {"12bb", false, "0"},
        {"1,,2", false, "1,2"},  // a second comma is refused
        {"0,1+0,2=", false, "0,3"},
        // the first result keeps 30 decimals, so the later steps stay exact
        {"214748364/7=-30678337=-0,7142857=*100000000=", false, "1,42857142"},
        {"5+*3=", false, "15"},  // a second operator replaces the first
        {"5+3D4=", false, "9"},  // CE clears only the second operand
        {"5+3C4=", false, "4"},
        {"5/0=3+4=", false, "7"},  // after an error a digit starts anew
        {"1,5*2=", false, "3"},
        {"999999999+999999999=", false, "Getal te groot"},
        {"999999999*3=", false, "Getal te groot"},
    };
    for (const Geval& g : gevallen) {
        TRekenmachineLogica r;
        r.SetWetenschappelijk(g.wetenschappelijk);
        Typ(r, g.toetsen);
        EXPECT_EQ(r.Display(), QString::fromUtf8(g.display)) << g.toetsen << (g.wetenschappelijk ? " (wet.)" : "");
    }
}

TEST(RekenmachineLogica, PiepBijGeweigerdeToets)
{
    TRekenmachineLogica r;
    int piepen = 0;
    r.Piep = [&] { ++piepen; };
    Typ(r, "123456789");
    EXPECT_EQ(piepen, 0);
    Typ(r, "0");
    Typ(r, ",");
    EXPECT_EQ(piepen, 2);
}

TEST(RekenmachineLogica, Geheugen)
{
    TRekenmachineLogica r;
    Typ(r, "5");
    r.GeheugenBewaren();
    EXPECT_TRUE(r.GeheugenOproepbaar());
    Typ(r, "C");
    r.GeheugenBewaren();  // a display of "0" only disables MR
    EXPECT_FALSE(r.GeheugenOproepbaar());
    EXPECT_EQ(r.Geheugen(), QStringLiteral("5"));
    Typ(r, "3");
    r.GeheugenOptellen();
    EXPECT_EQ(r.Geheugen(), QStringLiteral("8"));
    EXPECT_TRUE(r.GeheugenOproepbaar());
    EXPECT_EQ(r.Display(), QStringLiteral("3"));  // the display is restored

    // MR types the memory into the current operand.
    Typ(r, "C2+");
    r.GeheugenOphalen();
    EXPECT_EQ(r.Display(), QStringLiteral("8"));
    Typ(r, "=");
    EXPECT_EQ(r.Display(), QStringLiteral("10"));

    // A negative memory comes back negative.
    Typ(r, "C12M");
    r.GeheugenBewaren();
    Typ(r, "C4+");
    r.GeheugenOphalen();
    Typ(r, "=");
    EXPECT_EQ(r.Display(), QStringLiteral("-8"));

    // M+ that fails keeps the memory.
    Typ(r, "5/0=");
    r.GeheugenOptellen();
    EXPECT_EQ(r.Geheugen(), QStringLiteral("-12"));
    EXPECT_EQ(r.Display(), QStringLiteral("Deling door nul"));

    r.GeheugenWissen();
    EXPECT_FALSE(r.GeheugenOproepbaar());
    EXPECT_TRUE(r.Geheugen().isEmpty());
}

TEST(RekenmachineLogica, StartwaardeEnPlakken)
{
    RekenmachineUitkomst().clear();
    TRekenmachineLogica r;
    int geplakt = 0;
    r.PlakUitkomst = [&] { ++geplakt; };
    r.ZetPlakDoel(true);
    r.ZetStartWaarde(u'x', QStringLiteral(" 5 "));
    EXPECT_EQ(r.OperatorNeer(), QChar(u'*'));
    Typ(r, "3P");  // "Plak" evaluates the pending operation first
    EXPECT_EQ(r.Display(), QStringLiteral("15"));
    EXPECT_EQ(RekenmachineUitkomst(), QStringLiteral("15"));
    EXPECT_EQ(geplakt, 1);
    EXPECT_EQ(r.Sluiten(), TRekenmachineLogica::TSluiten::Ok);

    // An empty cell starts from 0; a display of "0" closes without pasting.
    TRekenmachineLogica nul;
    nul.PlakUitkomst = [&] { ++geplakt; };
    nul.ZetPlakDoel(true);
    nul.ZetStartWaarde(u'+', QStringLiteral("-"));
    EXPECT_EQ(nul.OperatorNeer(), QChar(u'+'));
    nul.Plak();
    EXPECT_EQ(geplakt, 1);
    EXPECT_EQ(nul.Sluiten(), TRekenmachineLogica::TSluiten::Ok);

    // An error blocks pasting.
    TRekenmachineLogica fout;
    fout.PlakUitkomst = [&] { ++geplakt; };
    fout.ZetPlakDoel(true);
    RekenmachineUitkomst() = QStringLiteral("oud");
    fout.ZetStartWaarde(u'/', QStringLiteral("5"));
    Typ(fout, "0P");
    EXPECT_EQ(fout.Display(), QStringLiteral("Deling door nul"));
    EXPECT_EQ(RekenmachineUitkomst(), QStringLiteral("oud"));
    EXPECT_EQ(geplakt, 1);

    // No key: no start value.
    TRekenmachineLogica leeg;
    leeg.ZetStartWaarde(QChar(), QStringLiteral("12"));
    EXPECT_EQ(leeg.Display(), QStringLiteral("0"));
    EXPECT_EQ(TRekenmachineLogica::KoersTekst(), QStringLiteral("2,20371"));
}
