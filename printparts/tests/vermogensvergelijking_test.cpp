#include "printinhoudtestbasis.h"

#include "calc/leningenenaandelen.h"
#include "calc/rekenvariabelen.h"
#include "calc/steps/eigenwoningleningen.h"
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

// With the declarant's choice for details the substantial-interest
// companies print as one table, with totals when there are two.
TEST_F(VermogensvergelijkingTest, AandelenAanmerkelijkBelangInDetail)
{
    ZetPersoonAntwoord(pr::Aangever, pr::EerstePersoonAntwoord + 113, QStringLiteral("j"));
    In(pr::Aangever, 6174) = 3000;
    In(pr::Aangever, 6172) = 3000;
    Item(0, pr::Aangever, 184) = 3000;
    Codetotaal(0, 1264) = 1;
    const auto bv = [](int rij, const char* naam, int32_t waarde) {
        ib::TRecordBytes& h = LeningenEnAandelen().Aandeelhouding(pr::Aangever, rij);
        h.ZetTekst(lr::Vennootschap, lr::VennootschapLengte, QString::fromLatin1(naam));
        h.ZetInt32(lr::AandeelBedragOffset(2), waarde);
        h.ZetByte(lr::AandeelGevuld, 1);
    };
    bv(1, "Jansen Holding BV", 1000);
    bv(4, "Jansen Beheer BV", 2000);
    In(pr::Aangever, 6748) = 3000;
    const QStringList regels = Deel14();
    const QString tekst = regels.join(u'\n');
    EXPECT_TRUE(regels.contains(QStringLiteral("Aandelen aanmerkelijk belang"))) << tekst.toStdString();
    EXPECT_TRUE(regels.contains(Op(31, QStringLiteral("Jansen Holding BV"), QStringLiteral("1.000")))) << tekst.toStdString();
    EXPECT_TRUE(regels.contains(Op(31, QString(), QStringLiteral("3.000")))) << tekst.toStdString();
    // The addition rules above the totals and the total rules below them
    // stand on one line each, under all four columns.
    const qsizetype totalen = regels.indexOf(Op(31, QString(), QStringLiteral("3.000")));
    ASSERT_GT(totalen, 0);
    ASSERT_LT(totalen + 1, regels.size());
    for (const QString& regel : {regels[totalen - 1], regels[totalen + 1]})
        for (int kolom : {31, 43, 55, 67})
            EXPECT_TRUE(regel.size() > kolom + 4 && regel.at(kolom + 4) != u' ')
                << "kolom " << kolom << "\n" << tekst.toStdString();
    ResetLeningenEnAandelen();
}

// The box-3 income comes from the income columns of the person's box-3 cards.
TEST_F(VermogensvergelijkingTest, InkomenUitBox3)
{
    In(pr::Aangever, 6161) = 120;
    In(pr::Aangever, 6156) = 120;
    Codetotaal(0, 1428) = 120;
    const QStringList regels = Deel14();
    const QString tekst = regels.join(u'\n');
    EXPECT_TRUE(regels.contains(QStringLiteral("Inkomen i.v.m. bezittingen in box 3"))) << tekst.toStdString();
    EXPECT_TRUE(regels.contains(Op(55, QStringLiteral("Rente op bank- en spaartegoeden in Nederland"), QStringLiteral("120"))))
        << tekst.toStdString();
}

}  // namespace
