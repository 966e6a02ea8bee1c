#include "printinhoudtestbasis.h"

#include "calc/rekenvariabelen.h"
#include "print/afdrukonderdelen.h"
#include "print/blokbuffer.h"
#include "printparts/aanslagen.h"
#include "printparts/winstposten.h"
#include "testsupport/testaangifte.h"

#include <functional>
#include <ostream>
#include <vector>

namespace {

// Readable failures.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

// A label padded to the amount field at column 67 or 55 (fields of 11).
QString Op67(const QString& label, const QString& bedrag) { return label.leftJustified(66) + bedrag.rightJustified(11); }
QString Op55(const QString& label, const QString& bedrag) { return label.leftJustified(54) + bedrag.rightJustified(11); }
// The rules under the amount field at column 67 or 55, as the text preview
// draws them: the sign in the field's first position, then dashes; the
// total rule fills the field.
QString Streep(int kolom, char teken) { return QString(kolom - 1, u' ') + QChar::fromLatin1(teken) + QString(" ---------"); }
QString Totaal67() { return QString(66, u' ') + QString(11, u'~'); }

class AanslagenTest : public PrintInhoudTestBasis {
protected:
    void SetUp() override
    {
        PrintInhoudTestBasis::SetUp();
        HerstelAanslagSecties();
        AfdrukInstellingen().ValSymAfdruk = 0;
        OnderdeelDiensten().inhoud[onderdeel::Aanslagen] = &SchrijfAanslagen;
    }
    void TearDown() override
    {
        HerstelAanslagSecties();
        PrintInhoudTestBasis::TearDown();
    }

    // The visible lines of part 9 of the person from the first heading on,
    // trailing blanks removed.
    static QStringList Regels(int persoon = pr::Aangever)
    {
        ZetVoorbeeldJob();
        DrukOnderdeel(persoon, onderdeel::Aanslagen);
        QStringList regels;
        for (const QByteArray& r : AfdrukStaat().VoorbeeldRegels) {
            QString z = Zichtbaar(r);
            while (z.endsWith(u' ')) z.chop(1);
            regels << z;
        }
        const qsizetype begin = regels.indexOf(QStringLiteral("Belastbaar inkomen box 1"));
        return begin < 0 ? regels : regels.mid(begin);
    }
};

// The income lines of returns that the engine calculated.
TEST_F(AanslagenTest, InkomenVanBerekendeAangiften)
{
    struct Geval {
        const char* naam;
        std::function<void(ibtest::TTestAangifte&)> vul;
        QStringList regels;
    };
    const QStringList alleenLoon = {
        "Belastbaar inkomen box 1",
        "",
        Op67("Loon of ziektewetuitkering", "30.000"),
        Streep(67, '+'),
        Op67("Box 1: uw belastbaar inkomen uit werk en woning", "30.000"),
        Totaal67(),
        "",
        "",
        "",
        "Verzamelinkomen",
        "",
        Op55("Verzamelinkomen", "30.000"),
    };
    const std::vector<Geval> gevallen = {
        {"alleen loon", [](ibtest::TTestAangifte& a) { a.Kaart("0110.00", 0, {{2, 9000}, {3, 30000}}); },
         alleenLoon},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        ibtest::TTestAangifte aangifte;
        aangifte.Aangever(QStringLiteral("01061980"));
        g.vul(aangifte);
        aangifte.Herbereken();
        const QStringList regels = Regels();
        EXPECT_EQ(regels.mid(0, g.regels.size()), g.regels) << regels.join(u'\n').toStdString();
        EXPECT_FALSE(regels.contains(QStringLiteral("Belastbaar inkomen box 2")));
        EXPECT_FALSE(regels.contains(QStringLiteral("Belastbaar inkomen box 3")));
    }
}

}  // namespace
