// The return and its next-year document in the client database, as two
// advisers meet them: whoever holds the return holds its next-year document,
// also after taking the return over, and a save stores both or neither.

#include "app/opstart.h"
#include "database/documentclaims.h"
#include "database/documenten.h"
#include "database/documentkoppelingen.h"
#include "returndoc/orvdatabasediensten.h"
#include "returndoc/orvvjstream.h"
#include "shell/aangiftedocument.h"
#include "shell/aangifteopslag.h"
#include "shell/orvhoofdform.h"
#include "shell/tests/shelldbtest.h"

namespace {

// The program's main form on the test database, without screens; the
// choice for a return another user holds is the test's.
class VolgjaarHoofdForm : public TOrvHoofdForm {
public:
    VolgjaarHoofdForm()
    {
        Toepassing = QStringLiteral("Bswkvk9661");
        BestandsExtensie = QStringLiteral("A22a");
    }
    void AanmakenTarvonikNetwerkIni() override {}
    bool VraagGebruikerGegevens(qint64) override { return true; }
    int KiesBijClaim(const QString&) override { return Keuze; }
    int Keuze = 0;
};

class VolgjaarClaimTest : public ShellDbTest {
protected:
    void SetUp() override
    {
        ShellDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        VoerOpstartWerkUit();
        // The start-up work shows messages as dialogs; the test reads them.
        FoutRoutineDiensten().toonMelding = [this](const QString& m, TMsgDlgType, TMsgDlgButtons, int) {
            meldingen << m;
            return antwoorden.isEmpty() ? standaardAntwoord : antwoorden.takeFirst();
        };
        MaakHuidigeGebruiker(QStringLiteral("klaas"), QStringLiteral("Klaas Vaak"));
        piet = MaakKantoorGebruiker(Dm(), QStringLiteral("piet"), QStringLiteral("Piet Jansen"));
    }
    void TearDown() override
    {
        ResetAangifteStaat();
        ResetOrvDatabaseDiensten();
        ShellDbTest::TearDown();
    }
    qint64 Document(const QByteArray& inhoud, const QString& naam, const QString& soort)
    {
        TTavDocumentRec rec{.Bestandsnaam = naam, .SoortDocument = soort};
        BergDocumentUitStream(Dm(), inhoud, rec);
        return rec.ID;
    }
    // The document's row as stored; an empty one when it is gone.
    TTavDocumentRec Rij(qint64 id)
    {
        TTavDocumentRec rec;
        return GetDocument(Dm(), id, rec, true) ? rec : TTavDocumentRec{};
    }
    // Another adviser's save of the document: he holds it, stores it (his
    // use stamped) and closes it.
    void SlaOpAls(qint64 gebruiker, qint64 id)
    {
        TTavDocumentRec rec = Rij(id);
        QByteArray inhoud;
        ASSERT_TRUE(LeesBlobInStream(Dm(), rec.Blobtabel, rec.BlobID, inhoud));
        BergDocumentUitStream(Dm(), inhoud, rec);
        RegistreerDocumentGebruik(Dm(), id, gebruiker);
        VrijgevenDocument(Dm(), id);
    }
    qint64 piet = 0;
};

TEST_P(VolgjaarClaimTest, AangifteEnVolgjaarSamenGeclaimdEnOpgeslagen)
{
    VolgjaarHoofdForm h;
    h.BouwTav();
    const qint64 ik = h.GeefGebruikerID();
    ASSERT_NE(ik, 0);
    TOrvVjStream volgjaar;
    ASSERT_TRUE(volgjaar.Opslaan());
    const qint64 aangifte = Document(SchrijfAangifteInhoud(), QStringLiteral("jansen.a22a"), QStringLiteral("Bswkvk9661"));
    const qint64 vj = Document(volgjaar.Bytes(), QStringLiteral("jansen.a22v"), kVjDocumentSoort);
    KoppelSubDocument(Dm(), aangifte, vj);
    const auto houders = [&] {
        return QStringLiteral("%1 %2").arg(Rij(aangifte).LockGebruikerID).arg(Rij(vj).LockGebruikerID).toStdString();
    };
    const std::string alleenIk = QStringLiteral("%1 %1").arg(ik).toStdString();

    ASSERT_TRUE(h.LeesGegevens(static_cast<int>(aangifte))) << meldingen.join(u'|').toStdString();
    ASSERT_EQ(h.VjDocumentID, vj);
    EXPECT_EQ(houders(), alleenIk);

    // Piet takes both over, saves and closes; Klaas's save is refused and
    // leaves the next-year document as Piet stored it.
    for (const qint64 id : {aangifte, vj}) {
        ASSERT_TRUE(NeemClaimOver(Dm(), id, ik, piet));
        SlaOpAls(piet, id);
    }
    const double vanPiet = Rij(vj).DatumMutatie;
    meldingen.clear();
    EXPECT_FALSE(h.Opslaan());
    EXPECT_TRUE(meldingen.join(u'|').contains(QStringLiteral("opgeslagen door Piet Jansen"))) << meldingen.join(u'|').toStdString();
    EXPECT_EQ(Rij(vj).DatumMutatie, vanPiet);
    EXPECT_EQ(houders(), "0 0");

    // Piet has both open again; "Bestand vrijgeven en openen" takes both
    // over, and Klaas's save then stores both.
    qint64 houder = 0;
    for (const qint64 id : {aangifte, vj}) ASSERT_TRUE(LockDocument(Dm(), id, piet, houder));
    h.Keuze = 2;
    ASSERT_TRUE(h.LeesGegevens(static_cast<int>(aangifte))) << meldingen.join(u'|').toStdString();
    EXPECT_EQ(houders(), alleenIk);
    meldingen.clear();
    EXPECT_TRUE(h.Opslaan()) << meldingen.join(u'|').toStdString();
    EXPECT_GT(Rij(vj).DatumMutatie, vanPiet);
    EXPECT_EQ(houders(), alleenIk);
    EXPECT_FALSE(ClaimVoorOpslag(Dm(), vj, piet, houder));
}

IB_DB_TESTS(VolgjaarClaimTest);

}  // namespace
