/*
 * Tests setting up new annual accounts from start to finish, with the dialog, page reload and
 * saving replaced by small functions that record their calls. The flags alleenLezen, invoerAf and
 * ok steer the answers, while gevraagd and verloop show what was called and in which order.
 */
#include "annualaccounts/jaarstukstart.h"
#include "annualaccounts/nieuwejaarstukken.h"
#include "jaarstukfixture.h"

namespace {

class NieuweJaarstukkenTest : public JaarstukTest {
protected:
    void SetUp() override
    {
        JaarstukTest::SetUp();
        StartJaarstukken();
        NieuweJaarstukkenDiensten() = TNieuweJaarstukkenDiensten{};
        TNieuweJaarstukkenDiensten& d = NieuweJaarstukkenDiensten();
        d.alleenLezen = [this] { return alleenLezen; };
        d.rondInvoerAf = [this] { return invoerAf; };
        d.dialoog = [this](TOnderneming& o) {
            // The index is noted while the dialog is open, which shows that the enterprise to be
            // filled in is already the current one by then.
            gevraagd << Ondernemingen().HuidigeIndex();
            if (ok) o.Link.ZetTekst(ond::OffNaam, 40, QStringLiteral("Nieuw"));
            return ok;
        };
        d.herlaadPagina = [this] { verloop << QStringLiteral("herlaad"); };
        d.slaAangifteOp = [this] { verloop << QStringLiteral("opslaan"); };
    }
    void TearDown() override
    {
        // The services are global and their functions hold a pointer to this test object, so they
        // must be gone before it is destroyed.
        NieuweJaarstukkenDiensten() = TNieuweJaarstukkenDiensten{};
        JaarstukTest::TearDown();
    }
    // One enterprise with annual accounts, current, named "Eerste".
    void EenOnderneming()
    {
        lijst.NieuweOnderneming();
        lijst.HuidigeOnderneming().KoppelStatus = ond::KoppelingGekoppeld;
        Jaarstukdata().ZetVeld(4, QStringLiteral("Eerste"));
    }

    TOndernemingen& lijst = Ondernemingen();
    bool alleenLezen = false;
    bool invoerAf = true;
    bool ok = true;
    QList<int> gevraagd;
    QStringList verloop;
};

TEST_F(NieuweJaarstukkenTest, NietBijAlleenLezenOfOnafgerondeInvoer)
{
    EenOnderneming();
    alleenLezen = true;
    EXPECT_EQ(NieuweJaarstukken(), 0);
    alleenLezen = false;
    invoerAf = false;
    EXPECT_EQ(NieuweJaarstukken(), 0);
    EXPECT_TRUE(gevraagd.isEmpty());
    EXPECT_EQ(lijst.Aantal(), 1);
}

TEST_F(NieuweJaarstukkenTest, OkMaaktEenNieuweOndernemingEnSlaatOp)
{
    EenOnderneming();
    EXPECT_EQ(NieuweJaarstukken(), 1);
    ASSERT_EQ(lijst.Aantal(), 2);
    EXPECT_EQ(gevraagd, QList<int>{1});
    EXPECT_EQ(lijst.HuidigeIndex(), 1);
    EXPECT_EQ(lijst.HuidigeOnderneming().KoppelStatus, ond::KoppelingGekoppeld);
    EXPECT_EQ(lijst.HuidigeOnderneming().Naam(), "Nieuw");
    // The page is reloaded before the return is saved; after a cancel only the reload remains.
    EXPECT_EQ(verloop, QStringList({"herlaad", "opslaan"}));
}

TEST_F(NieuweJaarstukkenTest, AnnulerenZetDeVorigeOndernemingTerug)
{
    // A new enterprise added for the attempt goes again.
    EenOnderneming();
    ok = false;
    EXPECT_EQ(NieuweJaarstukken(), 0);
    EXPECT_EQ(lijst.Aantal(), 1);
    EXPECT_EQ(lijst.HuidigeIndex(), 0);
    EXPECT_EQ(Jaarstukdata().Veld(4), "Eerste");
    EXPECT_EQ(verloop, QStringList{"herlaad"});

    // An enterprise without annual accounts is reused, and stays without.
    lijst.NieuweOnderneming();
    // Switching back leaves the empty enterprise at index 1 without being current. The next
    // attempt must find it there, so the dialog sees index 1 again and the count stays 2.
    ASSERT_TRUE(lijst.WisselOnderneming(0));
    EXPECT_EQ(NieuweJaarstukken(), 0);
    EXPECT_EQ(gevraagd, QList<int>({1, 1}));
    EXPECT_EQ(lijst.Aantal(), 2);
    EXPECT_EQ(lijst.Onderneming(1).KoppelStatus, ond::KoppelingGeen);
    EXPECT_EQ(lijst.HuidigeIndex(), 0);
    EXPECT_EQ(Jaarstukdata().Veld(4), "Eerste");

    // Without the dialog nothing can be set up.
    NieuweJaarstukkenDiensten().dialoog = nullptr;
    EXPECT_FALSE(VraagNieuweJaarstukken(lijst.Onderneming(1)));
    EXPECT_EQ(lijst.Onderneming(1).KoppelStatus, ond::KoppelingGeen);
}

}  // namespace
