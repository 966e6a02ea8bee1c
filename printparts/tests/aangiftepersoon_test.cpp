/*
 * Prints the return form for several form kinds and in both languages, and checks the personal
 * data, the tax office block, the section on living abroad and the clipping of a long question
 * label. The tests fill shared records, print through Regels and search the resulting lines; the
 * last one prints a part with its own content instead. Data set in a test stays in force until
 * that test overwrites it, so later prints build on earlier steps and each change needs a new call
 * to Regels.
 */
#include "aangiftesectietestbasis.h"

namespace {

using AangiftePersoonTest = AangifteSectieTestBasis;

// An alias is enough because no extra set-up is needed; TEST_F takes the suite name from it.
TEST_F(AangiftePersoonTest, PersoonsgegevensPerBiljetEnTaal)
{
    QStringList p = Regels(3);
    ASSERT_FALSE(p.isEmpty());
    EXPECT_EQ(p[0], "Inkomstenbelasting/premieheffing/inkomensafhankelijke bijdrage Zvw 2021");
    // Labels at column 35, values from there.
    EXPECT_EQ(Regel(p, "Aangifte"), QStringLiteral("Aangifte").leftJustified(34) + "P (particulier)");
    EXPECT_EQ(Regel(p, "Naam"), QStringLiteral("Naam").leftJustified(34) + "J.P. Jansen");
    // The nine digits are grouped 4-2-3, so 123456782 becomes "1234 56 782".
    EXPECT_EQ(Regel(p, "Burgerservicenummer"), QStringLiteral("Burgerservicenummer").leftJustified(34) + "1234 56 782");
    EXPECT_EQ(Regel(p, "Geboortedatum"), QStringLiteral("Geboortedatum").leftJustified(34) + "01-02-1960");
    // A living person on a P form: no date of death; no account, no office.
    EXPECT_FALSE(Heeft(p, "Datum overlijden"));
    EXPECT_FALSE(Heeft(p, "Rekeningnummer"));
    EXPECT_FALSE(Heeft(p, "Kantoorgegevens"));
    // This search text also fits "Datum overlijden"; it finds the plain date line because the P
    // form above has no line for the date of death.
    EXPECT_EQ(Regel(p, "Datum "), QStringLiteral("Datum").leftJustified(34) + "01-04-2022");

    // An F form prints the date of death even when it is empty.
    const QStringList f = Regels(5);
    EXPECT_EQ(Regel(f, "Datum overlijden"), "Datum overlijden");
    // The representative's section comes first on the F form and takes number 1.
    EXPECT_TRUE(Heeft(f, "1 Persoonlijke gegevens vertegenwoordiger belastingplichtige"));

    // English: no "Aangifte" line, the other lines in the same order.
    const QStringList e = Regels(3, onderdeel::AangifteEngels);
    ASSERT_FALSE(e.isEmpty());
    EXPECT_EQ(e[0], "Income subject to Healthcare Insurance Act 2021");
    EXPECT_FALSE(Heeft(e, "Aangifte"));
    EXPECT_EQ(Regel(e, "Name"), QStringLiteral("Name").leftJustified(34) + "J.P. Jansen");
    // Compares positions in the list, so other lines may stand between the name and the number.
    EXPECT_LT(e.indexOf(Regel(e, "Name")), e.indexOf(Regel(e, "Citizen service number")));
    EXPECT_TRUE(Heeft(e, "Signature"));
}

TEST_F(AangiftePersoonTest, AdresRekeningEnEchtgenoot)
{
    AangifteTekst(0, at::Adres) = QStringLiteral("Dorpsstraat 1");
    AangifteTekst(0, at::Plaats) = QStringLiteral("Brussel");
    AangifteTekst(0, at::Bankrekening) = QStringLiteral("NL91ABNA0417164300");
    AangifteTekst(0, at::EchtgenootNaam) = QStringLiteral("A. de Vries");
    AangifteTekst(0, at::EchtgenootBSN) = QStringLiteral("111222333");
    ZetPersoonVeld(0, 10137, QStringLiteral("BEL"));
    QStringList p = Regels(3);
    // The town is expected one position further than the other values, with a space before it;
    // this test sets no postcode.
    EXPECT_EQ(Regel(p, "Plaats"), QStringLiteral("Plaats").leftJustified(34) + " Brussel");
    EXPECT_EQ(Regel(p, "Landcode"), QStringLiteral("Landcode").leftJustified(34) + "BEL");
    EXPECT_EQ(Regel(p, "Rekeningnummer"), QStringLiteral("Rekeningnummer").leftJustified(34) + "NL91ABNA0417164300");
    EXPECT_FALSE(Heeft(p, "(wijkt af"));
    EXPECT_EQ(Regel(p, "Burgerservicenummer echtgenoot"),
              QStringLiteral("Burgerservicenummer echtgenoot").leftJustified(34) + "1112 22 333");
    // The spouse's block is set apart from the lines above it by an empty line.
    EXPECT_EQ(p[p.indexOf(Regel(p, "Naam gehuwde partner")) - 1], "");

    // The differs-from-the-form flag: shaded, with the extra line; NLD: no country line.
    AangifteTekst(0, at::AfwijkendeRekening) = QStringLiteral("j");
    // Replaces the BEL set earlier; the country line depends on the code, so the form must be
    // printed again to see it disappear.
    ZetPersoonVeld(0, 10137, QStringLiteral("NLD"));
    p = Regels(3);
    // The remark must stand directly below the account number, not just somewhere on the form.
    EXPECT_EQ(p[p.indexOf(Regel(p, "Rekeningnummer")) + 1], "(wijkt af van ontvangen biljet)");
    EXPECT_FALSE(Heeft(p, "Landcode"));
    const QStringList e = Regels(3, onderdeel::AangifteEngels);
    EXPECT_TRUE(Heeft(e, "(differs from recieved form)"));
}

TEST_F(AangiftePersoonTest, Kantoorgegevens)
{
    // An office still carrying the default name prints no name.
    HuidigKantoor().Naam = QStringLiteral("Uw (standaard) kantoornaam");
    // With only the default name present the whole block is left out, heading included.
    EXPECT_FALSE(Heeft(Regels(3), "Kantoorgegevens"));
    // Only a BECON number: the heading and that one line.
    HuidigKantoor().BECONnr = QStringLiteral("123456");
    QStringList p = Regels(3);
    qsizetype kop = p.indexOf(QStringLiteral("Kantoorgegevens"));
    ASSERT_GE(kop, 0);
    QStringList blok;
    // Starts two lines below the heading and stops at the first empty line, so blok holds the
    // complete block and an unexpected extra line makes the comparison fail.
    for (qsizetype i = kop + 2; i < p.size() && !p[i].isEmpty(); ++i) blok << p[i];
    // The default name is still set at this point, which shows that it also stays out of a block
    // that does print.
    EXPECT_EQ(blok, QStringList{QStringLiteral("Beconnummer:      123456")});

    HuidigKantoor().Naam = QStringLiteral("Kantoor Vos");
    HuidigKantoor().PostAdres.StraatPostbus = QStringLiteral("Postbus");
    HuidigKantoor().PostAdres.Huisnr = QStringLiteral("12");
    HuidigKantoor().PostAdres.Postcode = QStringLiteral("1234 AB");
    HuidigKantoor().PostAdres.Plaats = QStringLiteral("Zeist");
    HuidigKantoor().Telefoon = QStringLiteral("030-1234567");
    const QStringList e = Regels(3, onderdeel::AangifteEngels);
    kop = e.indexOf(QStringLiteral("Tax advisor"));
    ASSERT_GE(kop, 0);
    // The list is reused, so the Dutch line has to go before the English block is collected.
    blok.clear();
    for (qsizetype i = kop + 2; i < e.size() && !e[i].isEmpty(); ++i) blok << e[i];
    // Street and house number share a line, as do postcode and town. The values after the English
    // labels line up at column 38, against column 19 for the Dutch label above.
    EXPECT_EQ(blok, (QStringList{"Kantoor Vos", "Postbus 12", "1234 AB Zeist",
                                 "Telephone number:                    030-1234567",
                                 "Identificaton number tax consultant  123456"}));
}

TEST_F(AangiftePersoonTest, WonenBuitenNederland)
{
    // For the slots used here the country code is field 10150 plus the slot and the period 10158
    // plus the slot: 10151 with 10159 for slot 1, 10153 with 10161 for slot 3.
    ZetPersoonVeld(0, 10151, QStringLiteral("BEL"));
    ZetPersoonVeld(0, 10159, QStringLiteral("0101-3006"));
    ZetPersoonVeld(0, 10153, QStringLiteral("DEU"));
    ZetPersoonVeld(0, 10161, QStringLiteral("0107-3112"));
    ZetPersoonVeld(0, 10156, QStringLiteral("NLD"));
    ZetPersoonAntwoord(0, pr::EerstePersoonAntwoord + 3, QStringLiteral("j"));
    QStringList c = Regels(6);
    // The heading has 20 characters and is padded on the left to 77, so 57 spaces precede it;
    // indexOf needs the whole line to match.
    const qsizetype kop = c.indexOf(QStringLiteral("Landcode     Periode").rightJustified(77));
    ASSERT_GE(kop, 0) << c.join(u'\n').toStdString();
    // Slots 1 and 3: two rows, slot 2 skipped.
    EXPECT_EQ(c[kop + 1], QString(60, u' ') + "BEL    0101-3006");
    EXPECT_EQ(c[kop + 2], QString(60, u' ') + "DEU    0107-3112");
    // The next question follows at once, so neither the empty slot 2 nor the NLD in field 10156
    // produces a row.
    EXPECT_TRUE(c[kop + 3].startsWith("b Wat is uw nationaliteit?"));
    EXPECT_TRUE(Heeft(c, "  Woonde u in 2021 in de Europese Unie (EU), IJsland,"));
    // Not qualifying: the Belgium question.
    EXPECT_TRUE(Heeft(c, "  Woonde u in 2021 in België en had u Nederlands inkomen?"));
    // A C form without item 682 = 1 is compulsorily insured.
    EXPECT_TRUE(Regel(c, "c Was u in Nederland verplicht verzekerd?").endsWith("Ja"));

    // Answer 80 "n": none of the EU and Suriname questions.
    ZetPersoonAntwoord(0, pr::EerstePersoonAntwoord + 80, QStringLiteral("n"));
    c = Regels(6);
    // The question itself is still printed, now answered no; only the questions that depend on it
    // disappear.
    EXPECT_TRUE(Regel(c, "  Had u inkomsten uit/bezittingen in Nederland?").endsWith("Nee"));
    EXPECT_FALSE(Heeft(c, "  Woonde u"));
    EXPECT_FALSE(Heeft(c, "  Voldeed u"));

    // The M form: the migration date and the months of both periods.
    RekenToestand().EmigratieRichting = true;
    ZetPersoonVeld(0, 10155, QStringLiteral("01072021"));
    // Block 4 holds the Dutch period and block 8 the foreign one. Different numbers, 5 and 6, make
    // a swap of the two visible.
    Item(0, 4, 204) = 5;
    Item(0, 8, 204) = 6;
    const QStringList m = Regels(7);
    EXPECT_EQ(Regel(m, "  Emigratiedatum"), QStringLiteral("  Emigratiedatum").leftJustified(66) + "01-07-2021");
    // The months are right-aligned in two positions from column 67, hence the space before the 5.
    EXPECT_EQ(Regel(m, "  Het aantal volle maanden van de Nederlandse periode"),
              QStringLiteral("  Het aantal volle maanden van de Nederlandse periode").leftJustified(66) + " 5");
    EXPECT_EQ(Regel(m, "  Het aantal volle maanden van de buitenlandse periode"),
              QStringLiteral("  Het aantal volle maanden van de buitenlandse periode").leftJustified(66) + " 6");
}

TEST_F(AangiftePersoonTest, JaNeeVraagKaptLabelAf)
{
    HerstelAfdrukStaat();
    ZetVoorbeeldJob();
    // Replaces the content of the Dutch form, so that this part prints a single question instead
    // of all sections.
    OnderdeelDiensten().inhoud[onderdeel::Aangifte] = [] {
        // The label of 90 characters runs past the requested answer column 67. It is cut to 79
        // characters and the answer follows directly, at column 80.
        SchrijfJaNeeVraag(QByteArray(90, 'x'), true, 67);
        LeegRegelBuffer();
    };
    DrukOnderdeel(pr::Aangever, onderdeel::Aangifte);
    bool gevonden = false;
    for (const QByteArray& r : AfdrukStaat().VoorbeeldRegels) {
        const QString z = Zichtbaar(r);
        // Passes over the other lines of the preview page, such as a page heading.
        if (!z.startsWith(u'x')) continue;
        gevonden = true;
        EXPECT_EQ(z.trimmed(), QString(79, u'x') + "Ja");
    }
    // Without this check the test would also pass if the question were not printed at all, as the
    // loop would then compare nothing.
    EXPECT_TRUE(gevonden);
}

}  // namespace
