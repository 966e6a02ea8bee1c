#include "aanslagtestbasis.h"

#include "calc/fiscal/fiscaleparameters.h"
#include "calc/fiscal/heffingskortingen.h"
#include "calc/rekenvariabelen.h"
#include "print/afdrukinstellingen.h"
#include "print/afdrukjob.h"
#include "print/afdrukonderdelen.h"
#include "print/afdrukstaat.h"
#include "print/blokbuffer.h"
#include "printparts/aanslagen.h"
#include "printparts/aanslagenanderetaal.h"
#include "printparts/aanslagsecties.h"
#include "printparts/middelingafdruk.h"
#include "calc/middeling.h"
#include "returndoc/persoonveldnamen.h"
#include "printparts/notitiesafdruk.h"
#include "printparts/taalmodus.h"
#include "returndoc/persoonrecords.h"

#include <utility>
#include <vector>

namespace {

QString Op(int kolom, const QString& label, const QString& bedrag)
{
    return label.leftJustified(kolom - 1) + bedrag.rightJustified(11);
}

class AanslagenAndereTaalTest : public AanslagTestBasis {
protected:
    void SetUp() override
    {
        AanslagTestBasis::SetUp();
        OnderdeelDiensten().inhoud[onderdeel::AanslagenEngels] = &SchrijfAanslagenEngels;
        OnderdeelDiensten().inhoud[onderdeel::AanslagenDuits] = &SchrijfAanslagenDuits;
    }
    static QStringList Deel(int onderdeelNr)
    {
        ZetVoorbeeldJob();
        DrukOnderdeel(pr::Aangever, onderdeelNr);
        return VoorbeeldTekst();
    }
    static bool BegintMet(const QStringList& regels, const QString& begin)
    {
        return std::any_of(regels.begin(), regels.end(), [&begin](const QString& r) { return r.startsWith(begin); });
    }
};

// The English part: English texts and notation, "NIL" for a zero of kind N,
// the refund line for a negative balance, the explanatory sections in their
// English texts, and the Dutch mode back after the part.
TEST_F(AanslagenAndereTaalTest, EngelsDeel)
{
    Zet({{430, 12500}, {660, -1234}, {657, -1234}, {656, -1234}, {678, 5000}, {629, 300}, {628, 800}});
    const QStringList regels = Deel(onderdeel::AanslagenEngels);
    const QString tekst = regels.join(u'\n');
    EXPECT_TRUE(regels.contains(Op(67, QStringLiteral("Box 1: your taxable income from employment and home ownership"),
                                   QStringLiteral("12,500"))))
        << tekst.toStdString();
    EXPECT_TRUE(regels.contains(Op(67, QStringLiteral("National social security premiums"), QStringLiteral("NIL"))))
        << tekst.toStdString();
    EXPECT_TRUE(regels.contains(Op(55, QStringLiteral("To be refunded"), QStringLiteral("1,234"))))
        << tekst.toStdString();
    // Combined income and preserved income pick their English texts.
    EXPECT_TRUE(regels.contains(QStringLiteral("Total income")));
    EXPECT_TRUE(regels.contains(QStringLiteral("Due to the preserved income, a preservative tax")));
    EXPECT_FALSE(BegintMet(regels, QStringLiteral("Te conserveren")));
    EXPECT_TRUE(regels.contains(Op(55, QStringLiteral("A Total applied deductions"), QStringLiteral("800"))))
        << tekst.toStdString();
    EXPECT_FALSE(BegintMet(regels, QStringLiteral("Berekening tariefsaanpassing")));
    // No Zvw section without items 739 and 745, no Dutch-only sections.
    EXPECT_FALSE(BegintMet(regels, QStringLiteral("Calculation Income-related Healthcare")));
    EXPECT_FALSE(EngelsAfdrukken());
    // A Dutch print after it keeps the Dutch texts and notation.
    const QStringList nl = Deel(onderdeel::Aanslagen);
    EXPECT_TRUE(nl.contains(Op(67, QStringLiteral("Box 1: uw belastbaar inkomen uit werk en woning"),
                               QStringLiteral("12.500"))))
        << nl.join(u'\n').toStdString();
}

// A failing English print leaves the Dutch mode for the next print.
TEST_F(AanslagenAndereTaalTest, MisluktEngelsHerstelt)
{
    RekenToestand().Berekeningsvariant[pr::Aangever] = 99;
    ZetVoorbeeldJob();
    EXPECT_ANY_THROW(DrukOnderdeel(pr::Aangever, onderdeel::AanslagenEngels));
    EXPECT_FALSE(EngelsAfdrukken());
    EXPECT_EQ(KiesTaalTekst(QStringLiteral("Saldo"), QStringLiteral("Balance")), QByteArray("Saldo"));
}

// The German part keeps the Dutch notation ("NIHIL", decimal comma), prints
// its fixed German texts and stops after the balance of the tax step.
TEST_F(AanslagenAndereTaalTest, DuitsDeel)
{
    Zet({{430, 12500}, {660, -1234}, {657, -1234}, {656, -1234}, {678, 5000}, {42, 700}, {92, 900}, {106, 300}});
    const QStringList regels = Deel(onderdeel::AanslagenDuits);
    const QString tekst = regels.join(u'\n');
    EXPECT_TRUE(regels.contains(
        Op(67, QStringLiteral("Box 1: Steuerpflichtiges Einkommen aus Arbeit und Wohnung"), QStringLiteral("12.500"))))
        << tekst.toStdString();
    // Pensions print item 42, "Sonstige Einkünfte" item 106.
    EXPECT_TRUE(regels.contains(Op(67, QStringLiteral("Renten und dergleichen"), QStringLiteral("700"))))
        << tekst.toStdString();
    EXPECT_TRUE(regels.contains(Op(67, QStringLiteral("Sonstige Einkünfte"), QStringLiteral("300"))))
        << tekst.toStdString();
    EXPECT_TRUE(regels.contains(Op(67, QStringLiteral("Sozialversicherungsbeiträge"), QStringLiteral("NIHIL"))))
        << tekst.toStdString();
    EXPECT_TRUE(regels.contains(Op(55, QStringLiteral("Zurück zu erhalten"), QStringLiteral("1.234"))))
        << tekst.toStdString();
    EXPECT_TRUE(regels.contains(QStringLiteral("Einkommen Box 1")));
    EXPECT_FALSE(BegintMet(regels, QStringLiteral("Total income")));
    EXPECT_FALSE(BegintMet(regels, QStringLiteral("Te conserveren")));
    EXPECT_FALSE(BegintMet(regels, QStringLiteral("Preserved")));
}

// The Zvw section prints on item 739 or 745 alone, also where the Dutch part
// leaves it out (item 684 is 1 and item 746 zero).
TEST_F(AanslagenAndereTaalTest, ZvwZonderToetsOpPremieplicht)
{
    Zet({{739, 4000}, {684, 1}, {746, 0}});
    EXPECT_TRUE(BegintMet(Deel(onderdeel::AanslagenEngels),
                          QStringLiteral("Calculation Income-related Healthcare Insurance (HI) contribution")));
    EXPECT_TRUE(BegintMet(Deel(onderdeel::AanslagenDuits), QStringLiteral("Einkommensabhängiger Kranken")));
    EXPECT_FALSE(BegintMet(Deel(onderdeel::Aanslagen), QStringLiteral("Inkomensafhankelijke bijdrage Zorg")));
}

// The notes print each page with notes under its title, in the order the
// source gives them.
TEST_F(AanslagenAndereTaalTest, NotitiesPerPagina)
{
    RegistreerNotitieBron([](const TNotitieRoutine& routine) {
        routine(QStringLiteral("Eigen woning"), {QStringLiteral("Hypotheek nagaan"), QStringLiteral("a\nb")});
        routine(QStringLiteral("Giften"), {QStringLiteral("Bonnen opvragen")});
    });
    OnderdeelDiensten().inhoud[onderdeel::Notities] = &SchrijfNotities;
    OnderdeelDiensten().heeftNotities = [] { return true; };
    const QStringList regels = Deel(onderdeel::Notities);
    RegistreerNotitieBron({});
    const QString tekst = regels.join(u'\n');
    const qsizetype woning = regels.indexOf(QStringLiteral("Eigen woning"));
    const qsizetype giften = regels.indexOf(QStringLiteral("Giften"));
    ASSERT_GE(woning, 0) << tekst.toStdString();
    EXPECT_LT(woning, regels.indexOf(QStringLiteral("Hypotheek nagaan")));
    EXPECT_LT(regels.indexOf(QStringLiteral("b")), giften);
    EXPECT_LT(giften, regels.indexOf(QStringLiteral("Bonnen opvragen"))) << tekst.toStdString();
}

// Income averaging: nothing for a kind other than 2 or 3; a year raised to
// nil marks the income row and adds the footnote; the threshold of the
// kind; a zero refund prints the nihil text; a period that leaves the
// averaging years stops the print.
class MiddelingAfdrukTest : public AanslagenAndereTaalTest {
protected:
    void SetUp() override
    {
        AanslagenAndereTaalTest::SetUp();
        ResetMiddelingsblok();
        InitMiddeling();
        OnderdeelDiensten().inhoud[onderdeel::Middeling] = &SchrijfMiddeling;
        OnderdeelDiensten().invoer = [](int p, int n) { return Invoervariabelen()(p, n); };
    }
    void TearDown() override
    {
        ResetMiddelingsblok();
        AanslagenAndereTaalTest::TearDown();
    }
    static void Jaar(int jaar, int32_t inkomen)
    {
        Middelingsblok().Waarde(jaar, pr::Aangever, md::Inkomen) = inkomen;
        Middelingsblok().Waarde(jaar, pr::Aangever, md::Geheven) =
            std::max(0, BelastingMiddelingsjaar(inkomen, jaar, false) + PremieMiddelingsjaar(inkomen, jaar, false, false));
    }
};

TEST_F(MiddelingAfdrukTest, DriejaarsMetVerhoogdJaar)
{
    EXPECT_FALSE(BegintMet(Deel(onderdeel::Middeling), QStringLiteral("Inkomstenbelasting en premieheffing")));

    ZetPersoonVeld(pr::Aangever, pveld::P_Dat_Geb, QStringLiteral("01011970"));
    ZetPersoonAntwoord(pr::Aangever, md::AntwoordTijdvak, QStringLiteral("d"));
    Invoervariabelen()(pr::Aangever, 6429) = 3;
    Invoervariabelen()(pr::Aangever, 6428) = 2019;
    Jaar(2019, -5000);
    Jaar(2020, 30000);
    Jaar(2021, 90000);
    const QStringList regels = Deel(onderdeel::Middeling);
    const QString tekst = regels.join(u'\n');
    EXPECT_TRUE(regels.contains(QStringLiteral("Inkomstenbelasting en premieheffing voor middeling")))
        << tekst.toStdString();
    EXPECT_TRUE(BegintMet(regels, QStringLiteral("Belastbaar inkomen box 1 *"))) << tekst.toStdString();
    EXPECT_TRUE(regels.contains(QStringLiteral("* Belastbaar inkomen wordt tbv middeling op ten minste nihil gesteld")));
    EXPECT_TRUE(regels.contains(Op(67, QStringLiteral("Drempel"), QStringLiteral("545")))) << tekst.toStdString();
    EXPECT_FALSE(BegintMet(regels, QStringLiteral("Geboortedatum")));
}

TEST_F(MiddelingAfdrukTest, TweejaarsEnBereik)
{
    Invoervariabelen()(pr::Aangever, 6428) = 2020;
    Invoervariabelen()(pr::Aangever, 6422) = 60000;
    Jaar(2020, 30000);
    Jaar(2021, 30000);
    ZetVoorbeeldJob();
    ZetAfdrukOnderdeel(onderdeel::Middeling, pr::Aangever);
    DrukAf([] {
        SchrijfMiddelingTweejaars(pr::Aangever);
        LeegRegelBuffer();
    });
    QStringList regels;
    for (const QByteArray& r : AfdrukStaat().VoorbeeldRegels) regels << Zichtbaar(r).trimmed();
    const QString tekst = regels.join(u'\n');
    EXPECT_TRUE(BegintMet(regels, QStringLiteral("Belastbaar inkomen box 1 ")));
    EXPECT_FALSE(BegintMet(regels, QStringLiteral("Belastbaar inkomen box 1 *"))) << tekst.toStdString();
    EXPECT_TRUE(regels.contains(QStringLiteral("2020        2021      Totaal"))) << tekst.toStdString();
    EXPECT_TRUE(regels.contains(Op(55, QStringLiteral("Drempel"), QStringLiteral("363")))) << tekst.toStdString();
    EXPECT_TRUE(regels.contains(Op(55, QStringLiteral("Teruggaaf"), QStringLiteral("NIHIL")))) << tekst.toStdString();

    // Three years from 2021 would reach past 2022.
    Invoervariabelen()(pr::Aangever, 6428) = 2021;
    ZetVoorbeeldJob();
    ZetAfdrukOnderdeel(onderdeel::Middeling, pr::Aangever);
    EXPECT_ANY_THROW(DrukAf([] { SchrijfMiddelingDriejaars(pr::Aangever); }));
}

}  // namespace
