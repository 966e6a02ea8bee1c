// The main form's documents on the test database: the release of the open
// return with its sub-documents, a document chosen in a list that is read
// again before it is opened, and the reconnect that first explains itself.

#include "database/documentclaims.h"
#include "database/documenten.h"
#include "database/documentkoppelingen.h"
#include "database/kantoren.h"
#include "database/gebruikers.h"
#include "database/modulestaat.h"
#include "database/tavdataset.h"
#include "shell/aangiftedocument.h"
#include "shell/orvhoofdform.h"
#include "shell/tests/shelldbtest.h"

#include <QAction>

namespace {

// The program's main form on the test database, without screens.
class ClaimHoofdForm : public TOrvHoofdForm {
public:
    ClaimHoofdForm()
    {
        Toepassing = QStringLiteral("Bswkvk9661");
        BestandsExtensie = QStringLiteral("A22a");
    }
    using TOrvHoofdForm::ZetDocumentID;
    void AanmakenTarvonikNetwerkIni() override {}
    bool VraagGebruikerGegevens(qint64) override { return true; }
};

class HoofdFormDocumentTest : public ShellDbTest {
protected:
    void SetUp() override
    {
        ShellDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ik = MaakHuidigeGebruiker(QStringLiteral("klaas"), QStringLiteral("Klaas Vaak"));
    }
    void TearDown() override
    {
        ResetAangifteStaat();
        ShellDbTest::TearDown();
    }
    qint64 Document(const QString& naam, const QString& soort, int flag = 1)
    {
        TTavDocumentRec rec;
        rec.Bestandsnaam = naam;
        rec.SoortDocument = soort;
        BergDocumentUitStream(Dm(), QByteArray("inhoud"), rec);
        if (flag != 1) ZetDocumentFlag(Dm(), rec.ID, flag);
        return rec.ID;
    }
    qint64 Houder(qint64 id)
    {
        TTavDocumentRec rec;
        return GetDocument(Dm(), id, rec, true) ? rec.LockGebruikerID : -1;
    }
    qint64 ik = 0;
};

// Closing the return gives up the claims its opening took on its next-year
// document and on its annual accounts; a claim of another user stays.
TEST_P(HoofdFormDocumentTest, VrijgevenGeeftDeSubdocumentenVrij)
{
    ClaimHoofdForm h;
    h.BouwTav();
    ik = h.GeefGebruikerID();
    ASSERT_NE(ik, 0);
    const qint64 aangifte = Document(QStringLiteral("jansen.a22a"), QStringLiteral("Bswkvk9661"));
    const qint64 vj = Document(QStringLiteral("jansen.a22v"), kVjDocumentSoort);
    const qint64 eigenJaarstuk = Document(QStringLiteral("bakkerij.a22w"), kJaarstukDocumentSoort);
    const qint64 vreemdJaarstuk = Document(QStringLiteral("molen.a22w"), kJaarstukDocumentSoort);
    KoppelSubDocument(Dm(), aangifte, vj);
    qint64 houder = 0;
    for (const qint64 id : {aangifte, vj, eigenJaarstuk}) ASSERT_TRUE(LockDocument(Dm(), id, ik, houder));
    ASSERT_TRUE(LockDocument(Dm(), vreemdJaarstuk, ik + 1000, houder));
    for (const auto& [id, staat] : {std::pair{eigenJaarstuk, ond::KoppelingGekoppeld}, std::pair{vreemdJaarstuk, 2}}) {
        ib::TRecordBytes link{ond::LinkRecordGrootte};
        const int index = Ondernemingen().VoegToe(link);
        Ondernemingen().Onderneming(index).JaarstukDocumentID = static_cast<int32_t>(id);
        Ondernemingen().Onderneming(index).KoppelStatus = staat;
    }
    h.Databasedocument = true;
    h.ZetDocumentID(static_cast<int>(aangifte));
    ASSERT_EQ(h.VjDocumentID, vj);

    // Another document's release leaves the open return's alone.
    h.BestandVrijgeven(static_cast<int>(eigenJaarstuk));
    EXPECT_EQ(Houder(vj), ik);
    h.BestandVrijgeven(static_cast<int>(aangifte));
    EXPECT_EQ(Houder(aangifte), 0);
    EXPECT_EQ(Houder(vj), 0);
    EXPECT_EQ(Houder(eigenJaarstuk), 0);
    EXPECT_EQ(Houder(vreemdJaarstuk), ik + 1000);
}

// After a run that was killed, the next start gives up what that run held:
// the return and its sub-documents, whatever the answer to the question
// (here those that do not open the return again); a sub-document taken out
// and another user's claim stay.
TEST_P(HoofdFormDocumentTest, NaEenCrashGeenClaimMeer)
{
    for (const int antwoord : {mr::No, mr::Ignore}) {
        ClaimHoofdForm h;
        h.BouwTav();
        ik = h.GeefGebruikerID();
        const qint64 aangifte = Document(QStringLiteral("jansen.a22a"), QStringLiteral("Bswkvk9661"));
        const qint64 vj = Document(QStringLiteral("jansen.a22v"), kVjDocumentSoort);
        const qint64 uitgenomen = Document(QStringLiteral("bakkerij.a22w"), kJaarstukDocumentSoort);
        const qint64 vreemd = Document(QStringLiteral("molen.a22w"), kJaarstukDocumentSoort);
        qint64 houder = 0;
        for (const qint64 sub : {vj, uitgenomen, vreemd}) KoppelSubDocument(Dm(), aangifte, sub);
        for (const qint64 id : {aangifte, vj}) ASSERT_TRUE(LockDocument(Dm(), id, ik, houder));
        CheckOutDocument(Dm(), uitgenomen, ik);
        ASSERT_TRUE(LockDocument(Dm(), vreemd, ik + 1000, houder));
        antwoorden = {antwoord};
        h.HerstelDocumentNaCrash(static_cast<int>(aangifte));
        EXPECT_EQ(h.IsBeeindigd(), antwoord == mr::No);
        EXPECT_EQ(Houder(aangifte), 0) << antwoord;
        EXPECT_EQ(Houder(vj), 0) << antwoord;
        EXPECT_EQ(Houder(uitgenomen), ik) << antwoord;
        EXPECT_EQ(Houder(vreemd), ik + 1000) << antwoord;
    }
}

// A document chosen in a list is read again: one that is gone gives the
// message and no choice, one in the recycle bin is fished out only on Yes.
TEST_P(HoofdFormDocumentTest, GekozenDocumentOpnieuwGelezen)
{
    ClaimHoofdForm h;
    const qint64 actief = Document(QStringLiteral("jansen.a22a"), QStringLiteral("Bswkvk9661"));
    const qint64 prullenbak = Document(QStringLiteral("visser.a22a"), QStringLiteral("Bswkvk9661"), 0);
    const qint64 weg = Document(QStringLiteral("dekker.a22a"), QStringLiteral("Bswkvk9661"));
    VoerUit(QStringLiteral("DELETE FROM TavDocumenten WHERE ID = %1").arg(weg));
    struct Geval {
        qint64 gekozen;
        int antwoord;
        bool gekozenDocument;
        const char* melding;
    };
    const Geval gevallen[] = {
        {actief, mr::Yes, true, ""},
        {weg, mr::Yes, false, "Het gekozen document is niet gevonden"},
        {0, mr::Yes, false, ""},
        {prullenbak, mr::No, false, "Het gekozen aangiftedocument is in de prullenbak geplaatst."},
        {prullenbak, mr::Yes, true, "Het gekozen aangiftedocument is in de prullenbak geplaatst."},
    };
    for (const Geval& g : gevallen) {
        meldingen.clear();
        antwoorden = {g.antwoord};
        qint32 id = -1;
        EXPECT_EQ(h.NeemGekozenDocument(static_cast<qint32>(g.gekozen), id), g.gekozenDocument) << g.gekozen;
        EXPECT_EQ(id, g.gekozenDocument ? g.gekozen : 0) << g.gekozen;
        const QString melding = QString::fromUtf8(g.melding);
        if (melding.isEmpty()) EXPECT_TRUE(meldingen.isEmpty()) << meldingen.join(u'|').toStdString();
        else EXPECT_TRUE(meldingen.value(0).startsWith(melding)) << meldingen.join(u'|').toStdString();
    }
    TTavDocumentRec rec;
    ASSERT_TRUE(GetDocument(Dm(), prullenbak, rec, true));
    EXPECT_EQ(rec.Flag, 1);
}

// "Verbinding met database herstellen..." first says what it does; Cancel
// keeps the connection as it is, OK reconnects.
TEST_P(HoofdFormDocumentTest, HerstelVerbindingVraagtEerst)
{
    ClaimHoofdForm h;
    QAction* actie = h.Actie(QStringLiteral("axHerstelVerbinding"));
    ASSERT_TRUE(actie);
    const QString uitleg = QStringLiteral("Als het contact met de database verloren is gegaan kunt u uw \r\nwerk niet meer opslaan.");
    meldingen.clear();
    antwoorden = {mr::Cancel};
    actie->trigger();
    ASSERT_EQ(meldingen.size(), 1) << meldingen.join(u'|').toStdString();
    EXPECT_TRUE(meldingen.first().startsWith(uitleg));
    EXPECT_TRUE(meldingen.first().contains(QStringLiteral("waarmee u de sessie bent begonnen.   ")));
    EXPECT_TRUE(Dm().IsVerbonden());

    meldingen.clear();
    antwoorden = {mr::OK};
    actie->trigger();
    EXPECT_TRUE(Dm().IsVerbonden());
    ASSERT_EQ(meldingen.size(), 2) << meldingen.join(u'|').toStdString();
    EXPECT_TRUE(meldingen.first().startsWith(uitleg));
    EXPECT_EQ(meldingen.last(), QStringLiteral("De verbinding met de database is hersteld."));
}

IB_DB_TESTS(HoofdFormDocumentTest);

}  // namespace
