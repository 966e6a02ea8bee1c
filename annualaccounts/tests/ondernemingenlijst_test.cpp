/*
 * Checks the rows that OndernemingenLijstRijen builds from the shared list of enterprises and the
 * calculation inputs, and the question text of OntgrendelVraag per status. The fixture makes the
 * calculation variables anew for each test, because the totals row reads them. Voeg adds an
 * enterprise from an emptied link record and hands back the stored object, so that a test can go
 * on filling it.
 */
#include "annualaccounts/investeringsregels.h"
#include "annualaccounts/ondernemingenlijst.h"
#include "annualaccounts/ondernemingsrecord.h"
#include "calc/rekenvariabelen.h"
#include "jaarstukfixture.h"

namespace {

class OndernemingenLijstTest : public JaarstukTest {
protected:
    void SetUp() override
    {
        JaarstukTest::SetUp();
        MaakRekenvariabelen();
    }
    void TearDown() override
    {
        ResetRekenGegevens();
        JaarstukTest::TearDown();
    }
    static TOnderneming& Voeg(const QString& naam, int status, int eigenaar, int niveau)
    {
        ib::TRecordBytes link{ond::LinkRecordGrootte};
        LeegOndernemingsrecord(link);
        link.ZetTekst(olr::Naam, 40, naam);
        link.ZetInt32(ond::OffEigenaar, eigenaar);
        link.ZetInt32(ond::OffStaatNiveau, niveau);
        TOnderneming& o = Ondernemingen().Onderneming(Ondernemingen().VoegToe(link));
        // The status is a member of the enterprise and not a field of the link record, so it is
        // set on the stored object after VoegToe.
        o.KoppelStatus = status;
        return o;
    }
};

TEST_F(OndernemingenLijstTest, RijenPerStatusAandeelEnTotaal)
{
    TOnderneming& sv = Voeg(QStringLiteral("Maatschap"), 1, 2, 2);
    sv.Link.ZetInt32(ond::OffAandeelKapitaalEind, 1500);
    // One third and two thirds of 100 show the rounding to one decimal: 33,3 and 66,7.
    ZetExtendedVeld(sv.Link, olr::PercentageAangever, 100.0L / 3);
    ZetExtendedVeld(sv.Link, olr::PercentagePartner, 200.0L / 3);
    Voeg(QStringLiteral("Eigen"), 3, 1, 1);
    Voeg(QStringLiteral("Weg"), ond::KoppelingNietGevonden, 0, 1);
    // The totals row takes these inputs and does not add up the rows above it: it shows 7.000
    // although the only capital listed is 1.500.
    Invoer(0, 6366) = 7000;
    Invoer(1, 6367) = 800;

    const std::vector<QStringList> rijen = OndernemingenLijstRijen(true);
    // Three enterprises, a separator and the totals row.
    ASSERT_EQ(rijen.size(), 5u);
    EXPECT_EQ(rijen[0], QStringList({"Maatschap", "     1.500", "         0", "33,3", "         0", "         0", "66,7"}));
    // Owned by the partner: the declarant's columns stay empty; level 1: no percentage.
    EXPECT_EQ(rijen[1], QStringList({"(ALLEEN LEZEN) Eigen", "", "", "", "         0", "         0", ""}));
    EXPECT_EQ(rijen[2], QStringList({"--- fout bij openen bestand ---", "??", "??", "", "", "", ""}));
    EXPECT_EQ(rijen[3].at(1), QStringLiteral("________"));
    EXPECT_EQ(rijen[4], QStringList({"", "     7.000", "         0", "", "         0", "       800", ""}));

    // A single enterprise has no separator or totals row.
    Ondernemingen().Leeg();
    Voeg(QStringLiteral("Alleen"), 1, 0, 1);
    EXPECT_EQ(OndernemingenLijstRijen(false).size(), 1u);
}

TEST(OntgrendelVraag, TekstPerStatus)
{
    EXPECT_EQ(OntgrendelVraag(2, QStringLiteral("Piet")),
              QStringLiteral("De jaarstukken zijn in gebruik bij Piet\r\nDoor het vrijgeven kunnen door u of uw collega "
                             "ingevoerde gegevens verloren gaan.\r\nWeet u zeker dat u deze jaarstukken wilt vrijgeven?"));
    EXPECT_TRUE(OntgrendelVraag(3, QString()).endsWith(QStringLiteral("wilt ontgrendelen?")));
    EXPECT_TRUE(OntgrendelVraag(1, QString()).isEmpty());
}

}  // namespace
