#include "printinhoudtestbasis.h"

#include "calc/rekenvariabelen.h"
#include "print/afdrukinstellingen.h"
#include "print/afdrukjob.h"
#include "print/afdrukonderdelen.h"
#include "print/afdrukstaat.h"
#include "printparts/kaarttabel.h"
#include "printparts/vermogensvergelijking.h"
#include "returndoc/persoonrecords.h"

namespace {

QString Op(int kolom, const QString& label, const QString& bedrag)
{
    return label.leftJustified(kolom - 1) + bedrag.rightJustified(11);
}

class VermogensvergelijkingTest : public PrintInhoudTestBasis {
protected:
    void SetUp() override
    {
        PrintInhoudTestBasis::SetUp();
        AfdrukInstellingen().ValSymAfdruk = 0;
        OnderdeelDiensten().inhoud[onderdeel::Vermogensvergelijking] = &SchrijfVermogensvergelijking;
        MaakRekenvariabelen();
    }
    static int32_t& In(int p, int n) { return Invoervariabelen()(p, n); }
    static QStringList Deel14()
    {
        ZetVoorbeeldJob();
        DrukOnderdeel(pr::Aangever, onderdeel::Vermogensvergelijking);
        return VoorbeeldTekst();
    }
    static bool BegintMet(const QStringList& regels, const QString& begin)
    {
        return std::any_of(regels.begin(), regels.end(), [&begin](const QString& r) { return r.startsWith(begin); });
    }
};

// Without capital data the three overview blocks print with nihil totals and
// no detail section follows; the print kind is back to 0 after the part.
TEST_F(VermogensvergelijkingTest, ZonderGegevens)
{
    const QStringList regels = Deel14();
    const QString tekst = regels.join(u'\n');
    for (const char* kop : {"Vermogen per 1 januari 2021", "Berekend inkomen 2021", "Verschil"})
        EXPECT_TRUE(regels.contains(Op(67, QString::fromLatin1(kop), QStringLiteral("NIHIL")))) << tekst.toStdString();
    EXPECT_TRUE(regels.contains(QStringLiteral("Vermogen per 31 december 2021")));
    EXPECT_FALSE(BegintMet(regels, QStringLiteral("Bezittingen en schulden"))) << tekst.toStdString();
    EXPECT_FALSE(BegintMet(regels, QStringLiteral("Vermogensmutaties")));
    EXPECT_EQ(AfdrukSoort(), 0);
}

// Bank savings alone: the box-3 section with its one line (the empty end
// value as an empty field), the subtotal and the total; partner lines only
// with a fiscal partner.
TEST_F(VermogensvergelijkingTest, Box3EnPartner)
{
    In(pr::Aangever, 6171) = 1000;
    In(pr::Aangever, 6174) = 1000;
    Item(0, pr::Aangever, 299) = 1000;
    Item(0, pr::Aangever, 296) = 1000;
    In(pr::Partner, 6171) = 700;
    QStringList regels = Deel14();
    QString tekst = regels.join(u'\n');
    EXPECT_TRUE(regels.contains(QStringLiteral("Bezittingen en schulden box 3"))) << tekst.toStdString();
    EXPECT_TRUE(regels.contains(Op(55, QStringLiteral("Bank- en spaartegoeden Nederland"), QStringLiteral("1.000"))))
        << tekst.toStdString();
    EXPECT_TRUE(BegintMet(regels, Op(55, QStringLiteral("Bezittingen box 3"), QStringLiteral("1.000"))));
    EXPECT_FALSE(BegintMet(regels, QStringLiteral("Bank- en spaartegoeden buitenland")));
    EXPECT_FALSE(BegintMet(regels, QStringLiteral("Bezittingen en schulden in box 1 en 2")));
    EXPECT_FALSE(BegintMet(regels, QStringLiteral("Bezittingen partner box 3")));

    RekenToestand().FiscalePartnerStatus = 2;
    regels = Deel14();
    tekst = regels.join(u'\n');
    EXPECT_TRUE(regels.contains(Op(55, QStringLiteral("Bezittingen partner box 3"), QStringLiteral("700"))))
        << tekst.toStdString();
    EXPECT_TRUE(regels.contains(QStringLiteral("Bezittingen en schulden box 3 partner"))) << tekst.toStdString();
}

// The partner's capital-insurance mutations start with "Van partner" and
// keep their labels without the suffix, except the last line.
TEST_F(VermogensvergelijkingTest, MutatiesVanPartner)
{
    RekenToestand().FiscalePartnerStatus = 2;
    In(pr::Aangever, 6162) = 500;
    In(pr::Partner, 6198) = 500;
    Item(0, pr::Partner, 257) = 500;
    const QStringList regels = Deel14();
    const QString tekst = regels.join(u'\n');
    const qsizetype van = regels.indexOf(QStringLiteral("Van partner"));
    ASSERT_GE(van, 0) << tekst.toStdString();
    EXPECT_EQ(regels.value(van + 1), Op(43, QStringLiteral("Belaste waarde kapitaalverz. 31-12-2021"), QStringLiteral("500")));
    EXPECT_TRUE(regels.contains(Op(55, QStringLiteral("Waardestijging kapitaalverzekeringen partner"), QStringLiteral("500"))))
        << tekst.toStdString();
    EXPECT_TRUE(regels.contains(Op(67, QStringLiteral("Vermogensmutaties"), QStringLiteral("500"))));
}

}  // namespace
