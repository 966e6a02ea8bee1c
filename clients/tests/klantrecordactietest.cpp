// Importing a record of the extension and estimate file: a new client with
// its year row, and an existing one that is only stored again on request
// while its year row is always brought up to date.
#include "clients/klantrecordactie.h"
#include "clients/uitschatbestand.h"
#include "database/codetabellen.h"
#include "database/klanten.h"
#include "database/tests/dbtestfixture.h"
#include "database/uitschatvelden.h"
#include "foundation/tarvonikini.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

class KlantRecordActieTest : public ibtest::VolledigeDbTest {
protected:
    void SetUp() override
    {
        VolledigeDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        VulCodeTabellen(Dm());
        TTarvonikINI().WriteString(QStringLiteral("Dorlin2022"), QStringLiteral("Dir_Uitstel"), map.path());
    }
    void TearDown() override
    {
        WisKadGegevens();
        TTarvonikINI().DeleteKey(QStringLiteral("Dorlin2022"), QStringLiteral("Dir_Uitstel"));
        VolledigeDbTest::TearDown();
    }
    // Writes one record and makes it the current one.
    void Laad(const QString& achternaam, const QString& regeling, int32_t planMaand)
    {
        TUitSchatBestandRec rec;
        rec.ZetTekst(129, 87, achternaam);
        rec.ZetTekst(1935, 10, QStringLiteral("123456782"));
        rec.ZetTekst(1959, 2, QStringLiteral("p"));
        rec.ZetTekst(786, 256, QStringLiteral("Dorpsstraat"));
        rec.ZetTekst(1042, 11, QStringLiteral("1"));
        rec.ZetTekst(1376, 87, QStringLiteral("Ergens"));
        rec.ZetTekst(1969, 2, regeling);
        rec.ZetTekst(2264, 9, QStringLiteral("01052022"));
        rec.ZetTekst(3787, 200, QStringLiteral("opmerking uit bestand"));
        rec.ZetGetal(3623, planMaand);
        QFile f(map.path() + QStringLiteral("/UitSchat.21"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(rec.Data());
        f.close();
        ASSERT_EQ(ZoekInUitSchatBestand(QStringLiteral("123456782")), 1);
    }
    QTemporaryDir map;
};

TEST_P(KlantRecordActieTest, NieuweEnBestaandeKlant)
{
    Laad(QStringLiteral("Jansen"), QStringLiteral("d"), 3);
    uint8_t status = 9;
    ASSERT_EQ(KlantRecordActie(Dm(), false, false, uitschatsoort::Uitstel, status), 1);
    EXPECT_EQ(status, 0);
    const qint32 klant = ZoekActievePersoon(Dm(), QStringLiteral("123456782"));
    ASSERT_NE(klant, 0);
    TUitschatveldenRec rij;
    ASSERT_TRUE(GetUitSchatVelden(Dm(), klant, 2021, rij));
    EXPECT_EQ(rij.UitstelRegeling, "e");
    EXPECT_EQ(rij.InUitstelZichtbaar, "j");
    EXPECT_EQ(rij.PlanMaand, 3);
    EXPECT_EQ(rij.UitstelTot, "01052022");
    EXPECT_EQ(rij.OpmerkingUS, "opmerking uit bestand");

    // Existing client, no overwrite: the person stays, the year row follows the file.
    Laad(QStringLiteral("Pietersen"), QStringLiteral("a"), 5);
    ASSERT_EQ(KlantRecordActie(Dm(), false, false, uitschatsoort::Uitstel, status), 1);
    EXPECT_EQ(status, 2);
    TavPersonenRec persoon;
    ASSERT_TRUE(GetPersoon(Dm(), klant, persoon));
    EXPECT_EQ(persoon.Achternaam, "Jansen");
    ASSERT_TRUE(GetUitSchatVelden(Dm(), klant, 2021, rij));
    EXPECT_EQ(rij.PlanMaand, 5);
    EXPECT_EQ(rij.UitstelRegeling, "a");

    // With overwrite the client is stored again.
    ASSERT_EQ(KlantRecordActie(Dm(), true, true, uitschatsoort::Overig, status), 1);
    EXPECT_EQ(status, 1);
    ASSERT_TRUE(GetPersoon(Dm(), klant, persoon));
    EXPECT_EQ(persoon.Achternaam, "Pietersen");
}

IB_DB_TESTS(KlantRecordActieTest);

}  // namespace
