// The duplicate-tuple check: equal tuples under parents with equal text,
// one message per concept, the indentation of the instance ignored, a
// stopped search, a text that does not parse, and the check of a built
// instance with the build's own messages.
#include "instantiefixture.h"

#include "xbrl/begrippentabel.h"
#include "xbrl/xbrldblorv.h"

#include <gtest/gtest.h>

namespace {

// An instance with the given facts between the root tags.
QString Instantie(const QString& feiten)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
                          "<xbrli:xbrl xmlns:xbrli=\"http://www.xbrl.org/2003/instance\" xmlns:bd-i=\"urn:i\" "
                          "xmlns:bd-t=\"urn:t\">\r\n") +
           feiten + QStringLiteral("\r\n</xbrli:xbrl>");
}

QString Overig(const char* omschrijving, int bedrag, const QString& inspringing = QStringLiteral("\r\n  "))
{
    return QStringLiteral("<bd-t:AssetsOtherSpecification>") + inspringing +
           QStringLiteral("<bd-i:AssetsOtherDescription contextRef=\"c\">%1</bd-i:AssetsOtherDescription>")
               .arg(QLatin1String(omschrijving)) +
           inspringing +
           QStringLiteral("<bd-i:AssetsOtherValue contextRef=\"c\" unitRef=\"EUR\" decimals=\"INF\">%1</bd-i:AssetsOtherValue>")
               .arg(bedrag) +
           QStringLiteral("\r\n</bd-t:AssetsOtherSpecification>\r\n");
}

QString Label(const char* naam)
{
    for (const TXbrlRecord& r : xbrldata::Begrippentabel)
        if (qstrcmp(r.Naam, naam) == 0) return BegripLabel(r.Id);
    return QString();
}

QStringList Teksten(const TXbrlMeldingen& m)
{
    QStringList r;
    for (const TXbrlMelding& x : m) r << QString::number(x.Soort) + QLatin1Char(' ') + x.Tekst;
    return r;
}

bool Zoek(TXbrlDubbelCust& c, const QString& feiten)
{
    c.Meldingen.clear();
    if (!c.LaadXml(Instantie(feiten))) throw std::runtime_error("geen xml");
    return c.ControleerDubbeleTuples(c.Document, xbrldata::Begrippentabel, AantalDubbelBegrippen);
}

TEST(DubbeleTuples, GelijkeTuplesEenMeldingPerBegrip)
{
    const QString label = Label("bd-t:AssetsOtherSpecification");
    ASSERT_FALSE(label.isEmpty());
    const QString melding = QStringLiteral("0 Meerdere regels met dezelfde inhoud (Auto1500) in ") + label;
    TXbrlDubbelCust c;
    // Different tuples, and a tuple that occurs once: nothing.
    EXPECT_TRUE(Zoek(c, Overig("Auto", 1500) + Overig("Boot", 1500)));
    EXPECT_TRUE(c.Meldingen.isEmpty());
    // Two equal tuples, one written without indentation: one message.
    EXPECT_TRUE(Zoek(c, Overig("Auto", 1500) + Overig("Boot", 1) + Overig("Auto", 1500, QString())));
    EXPECT_EQ(Teksten(c.Meldingen), QStringList{melding});
    // A third equal tuple gives no second message.
    EXPECT_TRUE(Zoek(c, Overig("Auto", 1500) + Overig("Auto", 1500) + Overig("Auto", 1500)));
    EXPECT_EQ(Teksten(c.Meldingen), QStringList{melding});
}

TEST(DubbeleTuples, OuderMetAndereTekst)
{
    const auto jaar = [](const char* studiejaar, const char* periodeEind) {
        return QStringLiteral("<bd-t:LoanFinalStudyYearDataSpecification>"
                              "<bd-i:LoanFinalStudyYearDataStudyYear contextRef=\"c\">%1</bd-i:LoanFinalStudyYearDataStudyYear>"
                              "<bd-t:LoanFinalStudyYearPeriodSpecification>"
                              "<bd-i:LoanFinalStudyYearPeriodEndDate contextRef=\"c\">%2</bd-i:LoanFinalStudyYearPeriodEndDate>"
                              "</bd-t:LoanFinalStudyYearPeriodSpecification>"
                              "</bd-t:LoanFinalStudyYearDataSpecification>")
            .arg(QLatin1String(studiejaar), QLatin1String(periodeEind));
    };
    TXbrlDubbelCust c;
    // Equal periods in study years of different text: no duplicates.
    EXPECT_TRUE(Zoek(c, jaar("2016/2017", "2017-06-30") + jaar("2017/2018", "2017-06-30")));
    EXPECT_TRUE(c.Meldingen.isEmpty()) << Teksten(c.Meldingen).join(QLatin1Char('\n')).toStdString();
    // Equal study years: the study year and the period inside are both reported.
    EXPECT_TRUE(Zoek(c, jaar("2016/2017", "2017-06-30") + jaar("2016/2017", "2017-06-30")));
    EXPECT_EQ(c.Meldingen.size(), 2);
}

TEST(DubbeleTuples, GestoptEnOnleesbaar)
{
    TXbrlDubbelCust c;
    int gevraagd = 0;
    c.OpVoortgang = [&](bool& stop, int totaal, int gedaan) {
        ++gevraagd;
        EXPECT_EQ(totaal, 2);
        EXPECT_EQ(gedaan, 10);
        stop = true;
    };
    EXPECT_FALSE(Zoek(c, Overig("Auto", 1) + Overig("Boot", 2)));
    EXPECT_EQ(gevraagd, 1);
    EXPECT_EQ(Teksten(c.Meldingen), QStringList{"0 Check op dubbele tuples is gestopt."});

    // A text that does not parse is not kept.
    ASSERT_TRUE(c.LaadXml(Instantie(Overig("Auto", 1))));
    EXPECT_FALSE(c.LaadXml(QStringLiteral("<xbrli:xbrl><bd-t:AssetsOtherSpecification></xbrli:xbrl>")));
    EXPECT_EQ(c.Document.tagName(), QStringLiteral("xbrli:xbrl"));
}

class DubbeleTuplesAangifteTest : public xbrltest::InstantieAangifteTest {
protected:
    void SetUp() override
    {
        InstantieAangifteTest::SetUp();
        ZetPersoonVeld(0, 10028, QStringLiteral("111222333"));
        AangifteTekst(0, at::PartnerOvergenomen) = QStringLiteral("j");
        AangifteTekst(0, at::PartnerBSN) = QStringLiteral("444555666");
    }
};

TEST_F(DubbeleTuplesAangifteTest, GebouwdeInstantie)
{
    // No duplicates; the build's blocking date message is passed on.
    AangifteTekst(1, at::Geboortedatum) = QStringLiteral("AB122021");
    TXbrlDblORV c;
    EXPECT_TRUE(c.Controleer(0));
    ASSERT_EQ(c.Meldingen.size(), 1);
    EXPECT_EQ(c.Meldingen[0].Soort, 0);
    EXPECT_TRUE(c.Meldingen[0].Tekst.contains(QLatin1String(" bevat ongeldige datum ")));

    // Two equal study-cost rows of the partner are two equal tuples.
    AangifteTekst(1, at::Geboortedatum).clear();
    RekenToestand().PartnerKeuzeStatus = 2;
    Item(1, 0, 384) = 1;
    Item(0, 1, 384) = 1;
    Item(0, 1, 804) = 1;
    for (int i = 0; i < 2; ++i) Kaart("1440.30", {.letter = "E", .tekst = QStringLiteral("Cursus"), .bedragen = {{2, 40}}});
    EXPECT_TRUE(c.Controleer(0));
    ASSERT_EQ(c.Meldingen.size(), 1);
    EXPECT_EQ(c.Meldingen[0].Tekst, QStringLiteral("Meerdere regels met dezelfde inhoud (40Cursus) in ") +
                                        Label("bd-t:TrainingExpensesNoStudyFundingSpecification"));
}

}  // namespace
