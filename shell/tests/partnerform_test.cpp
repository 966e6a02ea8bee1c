// Breaking the partner link of the open return on a real client database
// (SQLite and PostgreSQL): the persons' links, the return's link to the
// partner and the partner's status line, as one transaction.

#include "calc/invoernummers.h"
#include "calc/rekenvariabelen.h"
#include "calc/steps/berekeningsvarianten.h"
#include "database/aangifteinfo.h"
#include "database/codetabellen.h"
#include "database/documenten.h"
#include "database/documentkoppelingen.h"
#include "database/klanten.h"
#include "database/modulestaat.h"
#include "database/tavdataset.h"
#include "database/uitschatvelden.h"
#include "database/workflow.h"
#include "foundation/errormessage.h"
#include "shell/openaangifte.h"
#include "shell/orvhoofdform.h"
#include "shell/statusregels.h"
#include "shell/tests/shelldbtest.h"
#include "testsupport/testaangifte.h"

namespace {

class PartnerFormTest : public ShellDbTest {
protected:
    void SetUp() override
    {
        standaardAntwoord = mr::OK;
        ShellDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ModuleStaat(Dm()).HuidigeGebruiker.ID = 1;
    }

    qint32 Persoon(const QString& achternaam)
    {
        TavKlantenRec klant;
        klant.NieuweKlant = true;
        TavPersonenRec persoon;
        persoon.NieuwPersoon = true;
        persoon.Achternaam = achternaam;
        TTavAdresRec adres;
        adres.Nieuw = true;
        adres.StraatPostbus = QStringLiteral("Dorpsstraat");
        SavePersoon(Dm(), klant, persoon, adres);
        return klant.ID;
    }
    qint32 PartnerVan(qint32 klant)
    {
        TavPersonenRec rec;
        return GetPersoon(Dm(), klant, rec) ? rec.PartnerID : -1;
    }

};

TEST_P(PartnerFormTest, OntkoppelenBreektAlleKoppelingenVanDePartner)
{
    ibtest::TTestAangifte a;
    a.Aangever(QStringLiteral("01061980")).Partner(QStringLiteral("02071982")).Herbereken();
    const qint32 aangever = Persoon(QStringLiteral("Jansen"));
    const qint32 partner = Persoon(QStringLiteral("Visser"));
    Koppelpartners(Dm(), aangever, partner);
    TTavDocumentRec doc;
    doc.Bestandsnaam = QStringLiteral("jansen");
    doc.SoortDocument = QStringLiteral("Bswkvk9661");
    BergDocumentUitStream(Dm(), QByteArray("inhoud"), doc);
    CreateKlantenDocumentenRec(Dm(), aangever, doc.ID, QStringLiteral("A"));
    CreateKlantenDocumentenRec(Dm(), partner, doc.ID, QStringLiteral("E"));
    TTavAangifteRec info;
    info.Nieuw = true;
    info.KlantID = partner;
    info.Jaar = 2021;
    info.Periode = 40;
    info.BelastingMiddel = 1;
    info.DocumentID = static_cast<qint32>(doc.ID);
    BergAangifteInfo(Dm(), info);

    TOrvHoofdForm hoofd;
    hoofd.DocumentID = static_cast<int>(doc.ID);
    // Without a partner client there is nothing to break.
    Invoer(0, b_PersoonID) = aangever;
    Invoer(1, b_PersoonID) = 0;
    EXPECT_FALSE(hoofd.OntkoppelPartner(false));
    EXPECT_EQ(PartnerVan(aangever), partner);

    Invoer(1, b_PersoonID) = partner;
    Invoer(1, b_AdresID) = 77;
    ASSERT_TRUE(hoofd.OntkoppelPartner(false)) << meldingen.join(u'|').toStdString();
    EXPECT_EQ(PartnerVan(aangever), 0);
    EXPECT_EQ(PartnerVan(partner), 0);
    EXPECT_EQ(Invoer(1, b_PersoonID), 0);
    EXPECT_EQ(Invoer(1, b_AdresID), 0);
    TTavDataSet links(cursorsoort::Vooruit,
                      QStringLiteral("SELECT KlantID FROM TavKlantenDocumenten WHERE DocumentID = %1").arg(doc.ID));
    QList<qint64> klanten;
    for (; !links.Eof(); links.Next()) klanten << links.Waarde(QStringLiteral("KlantID")).toLongLong();
    EXPECT_EQ(klanten, QList<qint64>{aangever});
    EXPECT_EQ(GetHuidigeStatusCode(Dm(), info.ID), 2900);
    EXPECT_EQ(hoofd.StatusRegels.HuidigeStatus[1], 2900);
    EXPECT_EQ(Dm().TransactieNiveau(), 0);
}

// A return whose situation is complete without a partner, yet still naming
// a partner client: an existing client stops the open with a message; the
// id of a client that is gone is cleared.
TEST_P(PartnerFormTest, OudePartnerBijHetOpenen)
{
    ibtest::TTestAangifte a;
    a.Aangever(QStringLiteral("01061980")).Herbereken();
    ASSERT_FALSE(AangifteMetPartner());
    BerekeningsvariantGegevens().SituatieCompleet = true;
    TOrvHoofdForm hoofd;
    const qint32 oud = Persoon(QStringLiteral("Visser"));
    Invoer(1, b_PersoonID) = oud;
    AangifteGewijzigd() = false;
    EXPECT_FALSE(hoofd.ControleerOudePartner());
    // (This window has no person screen to show; the message comes last.)
    ASSERT_FALSE(meldingen.isEmpty());
    EXPECT_TRUE(meldingen.last().startsWith(QStringLiteral("Er zijn nog gegevens van een (voormalige) partner aanwezig.")));
    EXPECT_EQ(Invoer(1, b_PersoonID), oud);

    Invoer(1, b_PersoonID) = oud + 1000;
    EXPECT_TRUE(hoofd.ControleerOudePartner());
    EXPECT_EQ(Invoer(1, b_PersoonID), 0);
    EXPECT_TRUE(AangifteGewijzigd());
    AangifteGewijzigd() = false;
}

// A newly chosen partner: the declarant is refused, a partner with a return
// document of their own is refused with the warning that names it, and in
// both cases the previous partner comes back. A free partner is linked,
// gets a year row and status lines, in one transaction.
TEST_P(PartnerFormTest, NieuwePartner)
{
    ibtest::TTestAangifte a;
    a.Aangever(QStringLiteral("01061980")).Partner(QStringLiteral("02071982")).Herbereken();
    const qint32 aangever = Persoon(QStringLiteral("Jansen"));
    const qint32 oud = Persoon(QStringLiteral("Bakker"));
    const qint32 eigen = Persoon(QStringLiteral("Visser"));
    const qint32 vrij = Persoon(QStringLiteral("Smit"));
    TTavDocumentRec doc;
    doc.Bestandsnaam = QStringLiteral("visser");
    doc.SoortDocument = QStringLiteral("Bswkvk9661");
    doc.Flag = 1;
    BergDocumentUitStream(Dm(), QByteArray("inhoud"), doc);
    CreateKlantenDocumentenRec(Dm(), eigen, doc.ID, QStringLiteral("A"));
    TTavAangifteRec info;
    info.Nieuw = true;
    info.KlantID = eigen;
    info.Jaar = 2021;
    info.Periode = 40;
    info.BelastingMiddel = 1;
    info.DocumentID = static_cast<qint32>(doc.ID);
    BergAangifteInfo(Dm(), info);

    TOrvHoofdForm hoofd;
    Invoer(0, b_PersoonID) = aangever;
    struct Geval {
        qint32 partner;
        QString melding;
    };
    const Geval geweigerd[] = {
        {aangever, QStringLiteral("Fout bij wijzigen echtgenoot:\r\nAangever kan niet zichzelf als partner hebben!")},
        {eigen, QStringLiteral("Een aangifte voor ")},
    };
    for (const Geval& g : geweigerd) {
        meldingen.clear();
        Invoer(1, b_PersoonID) = g.partner;
        EXPECT_FALSE(hoofd.VerwerkNieuwePartner(oud));
        EXPECT_EQ(Invoer(1, b_PersoonID), oud);
        const QStringList gemeld = meldingen.filter(g.melding);
        ASSERT_EQ(gemeld.size(), 1) << meldingen.join(u'|').toStdString();
    }
    EXPECT_TRUE(meldingen.filter(QStringLiteral("Een aangifte voor ")).first().contains(
        QStringLiteral("bestand visser naar de prullenbak te verplaatsen.")));
    EXPECT_EQ(PartnerVan(aangever), 0);

    meldingen.clear();
    Invoer(1, b_PersoonID) = vrij;
    ASSERT_TRUE(hoofd.VerwerkNieuwePartner(0)) << meldingen.join(u'|').toStdString();
    EXPECT_EQ(Invoer(1, b_PersoonID), vrij);
    EXPECT_EQ(PartnerVan(aangever), vrij);
    EXPECT_EQ(PartnerVan(vrij), aangever);
    TUitschatveldenRec jaar;
    EXPECT_TRUE(GetUitSchatVelden(Dm(), vrij, 2021, jaar));
    TTavAangifteRec nieuw;
    ASSERT_TRUE(GetAangifteInfoOpSleutel(Dm(), vrij, 2021, 40, 1, 0, nieuw));
    EXPECT_EQ(GetHuidigeStatusCode(Dm(), nieuw.ID), 3000);
    EXPECT_FALSE(hoofd.StatusRegels.StatusBijwerken[1]);
    EXPECT_EQ(Dm().TransactieNiveau(), 0);
}

IB_DB_TESTS(PartnerFormTest);

}  // namespace
