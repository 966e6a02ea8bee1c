/*
 * Checks the country table and the treaty-rate table, the functions that search them by name or
 * code, and the address check. The first test pins the sizes and the special rows of both tables;
 * the later ones rely on these, for instance on the empty code of the "(geen)" row and on its rate
 * of 25 for an unknown country. Several functions rewrite the string or record they are given, so
 * the tests look at the argument as well as at the result.
 */
#include "calc/fiscal/adrescontrole.h"
#include "calc/fiscal/landen.h"
#include "calc/fiscal/landentabellen.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(Landentabellen, OmvangEnSteekproef)
{
    const auto landen = Landentabel();
    ASSERT_EQ(landen.size(), 250u);
    EXPECT_EQ(landen[0].Naam, u"(geen)");
    EXPECT_TRUE(landen[0].Code.isEmpty() && landen[0].Valuta.isEmpty() && landen[0].Code2.isEmpty());
    EXPECT_EQ(landen[1].Code, u"AFG");
    EXPECT_EQ(landen[14].Naam, u"Aruba");
    EXPECT_EQ(landen[14].Valuta, u"AWG");
    EXPECT_EQ(landen[14].Code2, u"AW");
    EXPECT_EQ(landen[249].Naam, u"Zwitserland");
    EXPECT_EQ(landen[249].Code, u"CHE");

    std::set<QString> codes, codes2;
    int zonderValuta = 0;
    // Row 0 is the "(geen)" entry without codes, so the checks start at row 1. Sets of 249 codes
    // from 249 rows mean that no code occurs twice.
    for (std::size_t i = 1; i < landen.size(); ++i) {
        EXPECT_EQ(landen[i].Code.size(), 3) << i;
        EXPECT_EQ(landen[i].Code2.size(), 2) << i;
        EXPECT_LE(landen[i].Naam.size(), 50) << i;
        codes.insert(landen[i].Code.toString());
        codes2.insert(landen[i].Code2.toString());
        if (landen[i].Valuta.isEmpty()) ++zonderValuta;
    }
    EXPECT_EQ(codes.size(), 249u);
    EXPECT_EQ(codes2.size(), 249u);
    EXPECT_EQ(zonderValuta, 17);

    const auto verdrag = Verdragstarieventabel();
    ASSERT_EQ(verdrag.size(), 97u);
    EXPECT_EQ(verdrag[0].Naam, u"(geen)");
    EXPECT_EQ(verdrag[0].Dividend, 25);
    EXPECT_EQ(verdrag[1].Code, u"ALB");
    EXPECT_EQ(verdrag[55].Code, u"NGA");
    EXPECT_EQ(verdrag[55].Interest, 12.5);
    EXPECT_EQ(verdrag[94].Code, u"CHE");
    EXPECT_EQ(verdrag[94].Interest, 5);
    // The treaty table has a second "(geen)" row near its end, so a name does not identify a row
    // here.
    EXPECT_EQ(verdrag[95].Naam, u"(geen)");
    EXPECT_TRUE(verdrag[95].Code.isEmpty());
    EXPECT_EQ(verdrag[96].Code, u"xxx");
    EXPECT_EQ(verdrag[96].Royalty, 0);
    for (const TVerdragstariefRij& r : verdrag) EXPECT_LE(r.Naam.size(), 22) << r.Code.toString().toStdString();
}

TEST(Landen, OpzoekenOpNaamEnCode)
{
    // The search by name ignores case, also for a letter such as Ë, and spaces around the name.
    EXPECT_EQ(LandCodeBijNaam(QStringLiteral(" duitsland ")), QStringLiteral("DEU"));
    EXPECT_EQ(LandCodeBijNaam(QStringLiteral("BELGIË")), QStringLiteral("BEL"));
    EXPECT_EQ(LandCodeBijNaam(QStringLiteral("(geen)")), QString());
    EXPECT_EQ(LandCodeBijNaam(QString()), QString());
    EXPECT_EQ(LandCodeBijNaam(QStringLiteral("Atlantis")), QString());
    EXPECT_EQ(LandNaamBijCode(QStringLiteral(" nld")), QStringLiteral("Nederland"));
    EXPECT_EQ(LandNaamBijCode(QString()), QString());
    EXPECT_EQ(ValutaBijLandCode(QStringLiteral("ABW")), QStringLiteral("AWG"));
    // A country without a currency and an unknown code both give an empty string, so the caller
    // cannot tell them apart by the result.
    EXPECT_EQ(ValutaBijLandCode(QStringLiteral("VAT")), QString());
    EXPECT_EQ(ValutaBijLandCode(QStringLiteral("ZZZ")), QString());
}

TEST(Landen, ZoekLandOpNaamBenadert)
{
    QString naam = QStringLiteral(" Duitsand ");
    // A near match also corrects the caller's text: the missing letter is filled in and the outer
    // spaces are gone.
    EXPECT_EQ(ZoekLandOpNaam(naam), QStringLiteral("DEU"));
    EXPECT_EQ(naam, QStringLiteral("Duitsland"));

    // Nothing near: no country, and the name as it was (not Switzerland).
    naam = QStringLiteral("xqzwvkjh");
    EXPECT_EQ(ZoekLandOpNaam(naam), QString());
    EXPECT_EQ(naam, QStringLiteral("xqzwvkjh"));

    naam = QStringLiteral("  ");
    // Blank input is not even trimmed.
    EXPECT_EQ(ZoekLandOpNaam(naam), QString());
    EXPECT_EQ(naam, QStringLiteral("  "));
}

TEST(Landen, CodesControleren)
{
    EXPECT_EQ(GeldigeLandCode(QString()), QStringLiteral("XXX"));
    EXPECT_EQ(GeldigeLandCode(QStringLiteral("deu")), QStringLiteral("DEU"));
    EXPECT_EQ(GeldigeLandCode(QStringLiteral("ZZZ")), QStringLiteral("XXX"));
    // Only the variants of the Dutch code are turned into NLD; another two-letter code is merely
    // put in capitals, so "be" becomes BE and not BEL.
    EXPECT_EQ(NormaliseerLandCode(QStringLiteral("ned")), QStringLiteral("NLD"));
    EXPECT_EQ(NormaliseerLandCode(QStringLiteral("nl")), QStringLiteral("NLD"));
    EXPECT_EQ(NormaliseerLandCode(QStringLiteral("be")), QStringLiteral("BE"));
    EXPECT_TRUE(ValutaCodeGeldig(QStringLiteral("CUP")));
    EXPECT_TRUE(ValutaCodeGeldig(QStringLiteral("EUR")));
    EXPECT_FALSE(ValutaCodeGeldig(QStringLiteral("XYZ")));

    // nld lets the Dutch code through and leeg an empty one. landentabel picks the table: AFG
    // passes with the country table and fails without it, while CHE passes either way. The code
    // "xxx" fails even with nld and leeg both set.
    struct Geval {
        const char* code;
        bool nld, leeg, landentabel, verwacht;
    };
    const Geval gevallen[] = {
        {"", true, false, true, false}, {"", true, false, false, false}, {"", false, true, false, true},
        {"che", false, false, true, true}, {"che", false, false, false, true}, {"AFG", false, false, true, true},
        {"AFG", false, false, false, false}, {"NLD", false, false, true, false}, {"nld", true, false, false, true},
        {"xxx", true, true, false, false},
    };
    for (const Geval& g : gevallen) {
        // A fresh copy for each case, because the call puts its argument in capitals whether or
        // not the code is valid.
        QString code = QString::fromLatin1(g.code);
        EXPECT_EQ(LandCodeGeldig(code, g.nld, g.leeg, g.landentabel), g.verwacht) << g.code << " " << g.landentabel;
        EXPECT_EQ(code, QString::fromLatin1(g.code).toUpper());
    }

    // The Netherlands itself does not count, whatever the second argument. That argument decides
    // for GBR: true includes it, false leaves it out.
    EXPECT_FALSE(IsEuEerLand(QStringLiteral("NLD"), true));
    EXPECT_TRUE(IsEuEerLand(QStringLiteral("DEU"), false));
    EXPECT_FALSE(IsEuEerLand(QStringLiteral("GBR"), false));
    EXPECT_TRUE(IsEuEerLand(QStringLiteral("GBR"), true));
    EXPECT_FALSE(IsEuEerLand(QStringLiteral("DE"), true));
    EXPECT_FALSE(IsEuEerLand(QStringLiteral("L~B"), true));
    EXPECT_TRUE(IsBelSurAbw(QStringLiteral("BEL")));
    EXPECT_TRUE(IsBelSurAbw(QStringLiteral("ABW")));
    EXPECT_FALSE(IsSurAbw(QStringLiteral("BEL")));
    EXPECT_TRUE(IsSurAbw(QStringLiteral("SUR")));
}

TEST(Landen, BronheffingBijLand)
{
    // The result is the tax withheld, capped at the treaty rate over the income: 15% of 1000 is
    // 150, so 50 of the 200 falls away. An unknown country gets 25%, a cap of 250, which leaves
    // 200 whole and cuts 500 to 250.
    EXPECT_EQ(BronheffingBijLand(1000, 200, QStringLiteral("DEU"), QStringLiteral("d")), 150);
    EXPECT_EQ(BronheffingBijLand(1000, 200, QStringLiteral("DEU"), QStringLiteral("i")), 0);
    EXPECT_EQ(BronheffingBijLand(1000, 200, QStringLiteral("ZZZ"), QStringLiteral("d")), 200);
    EXPECT_EQ(BronheffingBijLand(1000, 500, QStringLiteral("ZZZ"), QStringLiteral("d")), 250);
    EXPECT_EQ(BronheffingBijLand(1000, 500, QStringLiteral("nga"), QStringLiteral("i")), 125);
    EXPECT_EQ(BronheffingBijLand(1000, 500, QStringLiteral("ITA"), QStringLiteral("r")), 50);
    // Without a kind of income the cap is 250, not the 150 that dividend from the same country
    // gets.
    EXPECT_EQ(BronheffingBijLand(1000, 500, QStringLiteral("DEU"), QString()), 250);
    EXPECT_EQ(BronheffingBijLand(1000, 123, QStringLiteral("DEU"), QStringLiteral("x")), 123);
    // Negative income gives no withholding tax at all, rather than a negative cap.
    EXPECT_EQ(BronheffingBijLand(-1000, 123, QStringLiteral("DEU"), QStringLiteral("d")), 0);
    EXPECT_EQ(BronheffingBijLand(1000, 500, QStringLiteral("xxx"), QStringLiteral("d")), 250);  // row 96 is not searched
}

TEST(Adrescontrole, AlleenLandIsNietIngevuld)
{
    TAdresRecord adres;
    adres.Land = QStringLiteral("DEU");
    EXPECT_FALSE(AdresIsIngevuld(adres));
    QString melding = QStringLiteral("oud");
    // An address that is not filled in passes the check, and the message left from before is
    // cleared.
    EXPECT_TRUE(ControleerAdres(adres, melding));
    EXPECT_TRUE(melding.isEmpty());

    TAdresRecord nl;
    nl.Postcode = QStringLiteral("1234AB");
    EXPECT_TRUE(AdresIsIngevuld(nl));
    // The check also writes to the record: it puts the space into the postcode.
    ControleerAdres(nl, melding);
    EXPECT_EQ(nl.Postcode, QStringLiteral("1234 AB"));
}

}  // namespace
