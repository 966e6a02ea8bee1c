/*
 * Tests how a value is judged against the item type of its concept, and what the writers put out
 * when a value is missing. The table test calls CheckValue directly and lends it a message list by
 * pointer, so that list has to be attached before the check runs. The other tests mostly go
 * through a builder: parts write their facts, the builder collects the lines and the messages, and
 * the test then looks at both. Several concepts are looked up by item type with BegripVanType
 * instead of by a fixed id.
 */
#include "xbrl/burgcustom.h"
#include "xbrl/xverifier.h"

#include "xbrl/tests/bouwfixture.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace xbrltest;

namespace {

struct TGeval {
    const char* type;
    QString waarde;
    // Doubles as the switch of the loop below: a negative value ends the case after the empty-list
    // test, and 0 or 1 also decides how the message begins.
    int soort;         // -1: no message
    QString melding;   // after the label
};

TEST(Verifier, ControlesPerItemType)
{
    // One character over the limit of 14, so that left(14) in the next case is the longest text
    // that still passes.
    const QString t15 = QStringLiteral("123456789012345");
    // Fifty characters over the limit of 200. Here the message also offers the first 200
    // characters as a shortened text.
    const QString t250(250, QLatin1Char('x'));
    const TGeval gevallen[] = {
        {"anstring14VItemType", t15, 0, QStringLiteral("De tekst lengte van [") + t15 + QStringLiteral("] is langer dan 14")},
        {"anstring14VItemType", t15.left(14), -1, {}},
        {"anstring200VItemType", t250, 1, QStringLiteral("Tekst ") + t250 + QStringLiteral(" moet worden afgekort tot bijv. ") + t250.left(200)},
        {"anstring200VItemType", QStringLiteral("kort"), -1, {}},
        {"nonNegativeMonetaryNoDecimals13VItemType", QStringLiteral("-5"), 0, QStringLiteral("Bedrag [-5] mag niet negatief zijn.")},
        {"nonNegativeMonetaryNoDecimals13VItemType", QStringLiteral("12a"), 0, QStringLiteral("Bedrag [12a] mag alleen cijfer bevatten.")},
        {"nonNegativeMonetaryNoDecimals13VItemType", QStringLiteral("120"), -1, {}},
        {"monetaryNoDecimals13VItemType", QStringLiteral("-5"), -1, {}},  // its name lacks "nonNegative"
        {"nlzipItemType", QStringLiteral("1234A"), 0, QStringLiteral("De tekst lengte van [1234A] is niet 6")},
        {"nlzipItemType", QStringLiteral("1234AB"), -1, {}},
        {"gYearItemType", QStringLiteral("21"), 1, QStringLiteral("Tekst lengte van [21] is niet 4")},
        {"gYearItemType", QStringLiteral("20x1"), 0, QStringLiteral("Bedrag [20x1] mag alleen cijfer bevatten.")},
        {"anstring8FItemType", QStringLiteral("abc"), 1, QStringLiteral("Tekst lengte van abc is niet 8")},
        {"anstring8FItemType", QStringLiteral("abcdefgh"), -1, {}},
        {"aCAPITALstring4FItemType", QStringLiteral("ABC"), 0, QStringLiteral("De tekst lengte van [ABC] is niet 4")},
        {"nonNegativeInteger6FItemType", QStringLiteral("12345"), 1, QStringLiteral("Tekst lengte van [12345] is niet 6")},
        // The name differs in case from the one with a check: no check at all.
        {"ownHousePrincipalResidenceUsageSpecialSituationItemType", QStringLiteral("XYZ"), -1, {}},
        {"booleanItemType", QStringLiteral("whatever"), -1, {}},
        {"perc3_2ItemType", QStringLiteral("-1.5"), -1, {}},  // kinds 4 to 7 are not checked
    };
    // Data and list are made anew for each case, so a message of an earlier row cannot count in a
    // later one.
    for (const TGeval& g : gevallen) {
        SCOPED_TRACE(std::string(g.type) + " [" + g.waarde.toStdString() + "]");
        const int id = BegripVanType(g.type);
        // An id of 0 means that no concept has this item type. The check would then prove nothing,
        // so the test stops here.
        ASSERT_NE(id, 0);
        TBurg_Custom data;
        TXbrlMeldingen lijst;
        data.Meldingen = &lijst;
        // The result is true for faulty values too: a fault shows up only in the message list.
        EXPECT_TRUE(data.CheckValue(id, g.waarde));
        if (g.soort < 0) {
            EXPECT_TRUE(lijst.isEmpty()) << lijst.value(0).Tekst.toStdString();
            continue;
        }
        // Must be an ASSERT, because the lines below read the first element of the list.
        ASSERT_EQ(lijst.size(), 1);
        EXPECT_EQ(lijst[0].Soort, g.soort);
        // The label comes first in both kinds, but kind 1 puts "Bij " before it. The table
        // therefore holds only the text after the colon.
        const QString kop = g.soort == 0 ? BegripLabel(id) + QStringLiteral(": ")
                                         : QStringLiteral("Bij ") + BegripLabel(id) + QStringLiteral(": ");
        EXPECT_EQ(lijst[0].Tekst, kop + g.melding);
    }
}

TEST(Verifier, FeitBlijftOngewijzigdEnMeldingEenmaal)
{
    // The check reports, never refuses: both facts are written as given, the
    // same fault twice gives one message.
    const int id = BegripVanType("nonNegativeMonetaryNoDecimals13VItemType");
    // Writes the same negative amount as a current and as a prior-year fact. The && would skip the
    // second write if the first returned false, and u.ok would then fail.
    const TUitkomst u = BouwA([id](TProefDeel& d) { return d.WriteInt(true, id, -5) && d.WriteIntVJ(true, id, -5); });
    ASSERT_TRUE(u.ok);
    EXPECT_EQ(u.Feiten().size(), 2);
    for (const QString& f : u.Feiten()) EXPECT_TRUE(f.contains(QStringLiteral(">-5</"))) << f.toStdString();
    EXPECT_EQ(u.MeldingTeksten(), QStringList({BegripLabel(id) + QStringLiteral(": Bedrag [-5] mag niet negatief zijn.")}));

    // A tuple concept cannot take a value.
    TBurg_Custom data;
    TXbrlMeldingen lijst;
    data.Meldingen = &lijst;
    EXPECT_FALSE(data.CheckValue(2605, QStringLiteral("x")));
    EXPECT_TRUE(lijst.isEmpty());
}

TEST(Verifier, ProefwaardenInProefmodus)
{
    // Sample mode (never on in this system): a no-value marker becomes a
    // sample of the concept's item type, or the fixed sample of its data kind
    // when the part skips the check.
    const int zip = BegripVanType("nlzipItemType");
    ASSERT_NE(zip, 0);
    TXBuilder b;
    // Set before Start and before the parts are added, so that the whole build runs in sample
    // mode.
    b.SampleMode = true;
    QStringList regels;
    const TXParams p = Params();
    b.Start(regels, p);
    b.AddHolder(MaakHolder<TProefDeel>(QLatin1Char('A'), QStringLiteral("IDecl"), [zip](TProefDeel& d) {
        return d.WriteStr(QLatin1String(NoValueStr), true, zip) && d.WriteInt(true, 2001, NoValueNum) &&
               d.WriteDate(QLatin1String(NoValueDate), true, 2003);
    }));
    // Held in a variable first, because NoCheck has to be set before ownership of the part moves
    // to the builder.
    auto zonderControle = MaakHolder<TProefDeel>(QLatin1Char('C'), QStringLiteral("IPart"), [zip](TProefDeel& d) {
        return d.WriteStr(QLatin1String(NoValueStr), true, zip) && d.WriteInt(true, 2001, NoValueNum);
    });
    zonderControle->NoCheck = true;
    b.AddHolder(std::move(zonderControle));
    ASSERT_TRUE(b.Build());
    const QString doc = DocumentTekst(regels);
    // The same postcode concept gives 1234TB in the checked part and XXX in the part with NoCheck.
    // The two parts use different contexts, which is how the assertions tell their facts apart.
    EXPECT_TRUE(doc.contains(QStringLiteral("contextRef=\"IDecl\">1234TB<")));
    // The sample amount is matched by a pattern, as only its form is fixed here: one to twelve
    // digits.
    EXPECT_TRUE(doc.contains(QRegularExpression(QStringLiteral("AccommodationCostsFiscal contextRef=\"IDecl\" unitRef=\"EUR\" decimals=\"INF\">\\d{1,12}<"))));
    EXPECT_TRUE(doc.contains(QStringLiteral(">2010-10-01<")));
    EXPECT_TRUE(doc.contains(QStringLiteral("contextRef=\"IPart\">XXX<")));
    EXPECT_TRUE(doc.contains(QStringLiteral("contextRef=\"IPart\" unitRef=\"EUR\" decimals=\"INF\">123<")));
    EXPECT_EQ(MakeSimpleSample(dkDecimaal), QStringLiteral("3,14"));
    // A data kind that has no sample throws; it does not return an empty text.
    EXPECT_THROW(MakeSimpleSample(9), ETavFout);
}

TEST(Verifier, LegeWaardenMelden)
{
    // With the option set, every writer but the yes/no writer reports an empty value.
    TXParams p = Params();
    p.MeldLeeg = true;
    // Zero counts as empty for WriteInt, as a null string does for WriteStr. The last call passes
    // false where the others pass true, and its zero for 2005 gives no message.
    const TUitkomst u = Bouw(p, {{'A', "IDecl", [](TProefDeel& d) {
                                      return d.WriteInt(true, 2001, 0) && d.WriteStr(QString(), true, 2607) &&
                                             d.WriteJN(QString(), true, 2010) && d.WriteInt(false, 2005, 0);
                                  }}});
    ASSERT_TRUE(u.ok);
    // Comparing the complete list also proves that 2010 and 2005 stay silent, and that messages
    // keep the order of the writes.
    EXPECT_EQ(u.MeldingTeksten(), QStringList({BegripLabel(2001) + QStringLiteral("is niet ingevuld."),
                                               BegripLabel(2607) + QStringLiteral("is niet ingevuld.")}));
    EXPECT_EQ(u.meldingen[0].Soort, 0);
}

}  // namespace
