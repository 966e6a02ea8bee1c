// Claims, check-out and usage rows of documents.
#include "database/databaseaanmaak.h"
#include "database/datumwaarden.h"
#include "database/documentclaims.h"
#include "database/documenten.h"
#include "database/gebruikers.h"
#include "database/tavdataset.h"
#include "dbtestfixture.h"
#include "klantmetaangifte.h"
#include "foundation/errormessage.h"

#include <QSemaphore>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// Checks on a complete client database how rows are claimed, taken out, released and stamped with
// their use, once per engine. Set-up adds two users and one document, whose IDs the tests share;
// each test starts on its own copy, so none depends on what another left behind. A test makes a
// call and then reads the row back, because the stored LockGebruikerID and AlleenLezen tell a
// claim from a taking out: both name a holder, but only the taking out sets AlleenLezen. The last
// two tests add threads with connections of their own to let several workstations collide.
class ClaimTest : public ibtest::VolledigeDbTest {
protected:
    void SetUp() override
    {
        VolledigeDbTest::SetUp();
        // A skip or fatal failure in the base set-up returns only from that function. Without this
        // check Dm() would be used while there may be no data module.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Set after the base set-up has connected with the settings from Vul. Herverbind makes a
        // new data module and fills these settings again, so a test that reconnects loses this
        // value.
        Dm().ConStrInfo().Authenticatie = IsPostgres() ? dbauth::Geen : dbauth::Bestand;
        // Only piet gets a Naam; the messages checked below show "Piet Jansen" and not the login
        // name.
        VoerUit(QStringLiteral("INSERT INTO TavGebruikers (Gebruikersnaam, Naam, Flag) VALUES ('piet', 'Piet Jansen', 1)"));
        VoerUit(QStringLiteral("INSERT INTO TavGebruikers (Gebruikersnaam, Flag) VALUES ('klaas', 1)"));
        m_piet = GebruikerID(QStringLiteral("piet"));
        m_klaas = GebruikerID(QStringLiteral("klaas"));
        TTavDocumentRec rec;
        rec.Bestandsnaam = QStringLiteral("aangifte.ib");
        rec.SoortDocument = QStringLiteral("Bswkvk9661");
        BergDocumentUitStream(Dm(), QByteArray("inhoud"), rec);
        // The ID is known only after the document has been stored, so rec is read after the call.
        m_doc = rec.ID;
    }

    // Reads the ID the database gave the user, so that no test relies on a fixed number.
    qint64 GebruikerID(const QString& naam)
    {
        TTavDataSet q(cursorsoort::Vooruit, QStringLiteral("SELECT ID FROM TavGebruikers WHERE Gebruikersnaam = '") + naam +
                                                QStringLiteral("'"));
        return GetIntVeld(q, QStringLiteral("ID"));
    }

    // Reads the row anew at each call, so an expectation sees what is stored now and not an
    // earlier copy. EXPECT is used because ASSERT cannot return from a function that gives a
    // value.
    TTavDocumentRec Document()
    {
        TTavDocumentRec rec;
        EXPECT_TRUE(GetDocument(Dm(), m_doc, rec, true));
        return rec;
    }

    qint64 m_piet = 0, m_klaas = 0, m_doc = 0;
};

TEST_P(ClaimTest, ClaimCheckOutEnVrijgeven)
{
    // Starts at -1 so that the 0 expected below proves that a granted claim writes the holder
    // itself.
    qint64 houder = -1;
    ASSERT_TRUE(LockDocument(Dm(), m_doc, m_piet, houder));
    EXPECT_EQ(houder, 0);
    EXPECT_EQ(Document().LockGebruikerID, m_piet);
    EXPECT_FALSE(Document().AlleenLezen);

    // Refused also for the holder itself; nothing changes.
    EXPECT_FALSE(LockDocument(Dm(), m_doc, m_piet, houder));
    EXPECT_EQ(houder, m_piet);
    EXPECT_FALSE(LockDocument(Dm(), m_doc, m_klaas, houder));
    EXPECT_EQ(houder, m_piet);
    try {
        CheckOutDocument(Dm(), m_doc, m_piet);
        // Reached only when no error was thrown; the catch below checks the text of the one that
        // was.
        ADD_FAILURE() << "CheckOutDocument van een geclaimd document";
    } catch (const ETavFout& e) {
        EXPECT_EQ(e.Melding(), QStringLiteral("CheckOutDocument: Document is in gebruik bij Piet Jansen"));
    }

    VrijgevenDocument(Dm(), m_doc);
    CheckOutDocument(Dm(), m_doc, m_klaas);
    EXPECT_EQ(Document().LockGebruikerID, m_klaas);
    EXPECT_TRUE(Document().AlleenLezen);
    // Releasing clears the holder but leaves AlleenLezen set. Only the check-in further on clears
    // both, and a claim is still granted on a document in this state.
    VrijgevenDocument(Dm(), m_doc);
    EXPECT_EQ(Document().LockGebruikerID, 0);
    EXPECT_TRUE(Document().AlleenLezen);

    ASSERT_TRUE(LockDocument(Dm(), m_doc, m_klaas, houder));
    EXPECT_TRUE(CheckInDocument(Dm(), m_doc));
    EXPECT_EQ(Document().LockGebruikerID, 0);
    EXPECT_FALSE(Document().AlleenLezen);
    // ID 0 gives false here, while LockDocument and CheckOutDocument throw on it.
    EXPECT_FALSE(CheckInDocument(Dm(), 0));
}

// Only the user's own claim is given up: another user's claim and a taking
// out stay, so that taking out an open return cannot take a colleague's.
TEST_P(ClaimTest, EigenClaimVrijgeven)
{
    qint64 houder = 0;
    ASSERT_TRUE(LockDocument(Dm(), m_doc, m_klaas, houder));
    EXPECT_FALSE(VrijgevenEigenClaim(Dm(), m_doc, m_piet));
    EXPECT_EQ(Document().LockGebruikerID, m_klaas);

    VrijgevenDocument(Dm(), m_doc);
    ASSERT_TRUE(LockDocument(Dm(), m_doc, m_piet, houder));
    EXPECT_TRUE(VrijgevenEigenClaim(Dm(), m_doc, m_piet));
    // This also proves that the release above took effect: CheckOutDocument throws on a document
    // that is still claimed.
    CheckOutDocument(Dm(), m_doc, m_piet);
    EXPECT_EQ(Document().LockGebruikerID, m_piet);
    EXPECT_TRUE(Document().AlleenLezen);

    // The holder is piet in both cases, so the user alone does not decide; the row is now a taking
    // out and must stay.
    EXPECT_FALSE(VrijgevenEigenClaim(Dm(), m_doc, m_piet));
    EXPECT_EQ(Document().LockGebruikerID, m_piet);
    EXPECT_FALSE(VrijgevenEigenClaim(Dm(), 0, m_piet));
}

// A claim given up is this session's no more: when the same login claims
// the document again elsewhere, the end of this session leaves that claim.
TEST_P(ClaimTest, EigenClaimVrijgegevenHoortNietMeerBijDeSessie)
{
    qint64 houder = 0;
    ASSERT_TRUE(LockDocument(Dm(), m_doc, m_piet, houder));
    ASSERT_TRUE(VrijgevenEigenClaim(Dm(), m_doc, m_piet));
    // Written straight to the table, past LockDocument, so that this session does not count the
    // claim as its own. It plays the same login on another workstation.
    VoerUit(QStringLiteral("UPDATE TavDocumenten SET LockGebruikerID = %1 WHERE ID = %2").arg(m_piet).arg(m_doc));
    EXPECT_EQ(GeefSessieClaimsVrij(Dm()), QString());
    EXPECT_EQ(Document().LockGebruikerID, m_piet);
}

TEST_P(ClaimTest, OngeldigeAanroepen)
{
    // Pairs a call with the exact message it must throw. The calls capture by reference, so houder
    // has to be declared before the table and outlive it.
    struct Geval {
        std::function<void()> actie;
        const char* melding;
    };
    qint64 houder = 0;
    const Geval gevallen[] = {
        {[&] { LockDocument(Dm(), 0, m_piet, houder); }, "LockDocument: documentID = 0"},
        {[&] { LockDocument(Dm(), m_doc, 0, houder); }, "LockDocument: GebrID = 0"},
        {[&] { LockDocument(Dm(), 9999, m_piet, houder); }, "LockDocument: document met id=9999 niet gevonden"},
        {[&] { CheckOutDocument(Dm(), 0, m_piet); }, "CheckOutDocument: docID = 0"},
        {[&] { CheckOutDocument(Dm(), m_doc, 0); }, "CheckOutDocument: GebrID = 0"},
        {[&] { CheckOutDocument(Dm(), 9999, m_piet); }, "CheckOutDocument: document met id=9999 niet gevonden"},
    };
    for (const Geval& g : gevallen) {
        try {
            g.actie();
            ADD_FAILURE() << "geen fout: " << g.melding;
        } catch (const ETavFout& e) {
            EXPECT_EQ(e.Melding(), QString::fromLatin1(g.melding));
        }
    }
    // None of the refused calls may have left a claim on the document that does exist.
    EXPECT_EQ(Document().LockGebruikerID, 0);
}

TEST_P(ClaimTest, LockRecordOpQuery)
{
    // No row has ID -1, so the query opens empty. The line break in the statement matters: the
    // error is expected to quote the statement after ".EOF".
    TTavAdoQuery query(cursorsoort::Bewerkbaar, QStringLiteral(" SELECT *\r\n FROM TavKlanten WHERE ID = -1"));
    qint64 houder = 0;
    try {
        LockRecord(Dm(), query, m_piet, houder);
        ADD_FAILURE() << "LockRecord zonder rij";
    } catch (const ETavFout& e) {
        EXPECT_TRUE(e.Melding().startsWith(QStringLiteral("LockRecord: ")));
        EXPECT_TRUE(e.Melding().contains(QStringLiteral(".EOF\r\n SELECT *")));
    }
    VoerUit(QStringLiteral("INSERT INTO TavKlanten (Klantnummer, Flag) VALUES ('K1', 1)"));
    const QString sql = QStringLiteral(" SELECT *\r\n FROM TavKlanten WHERE Klantnummer = 'K1'");
    // The query is opened again before each call, so that LockRecord and UnLockRecord start on the
    // row as it is stored at that moment.
    query.OpenSQL(sql);
    EXPECT_TRUE(LockRecord(Dm(), query, m_piet, houder));
    query.OpenSQL(sql);
    EXPECT_FALSE(LockRecord(Dm(), query, m_klaas, houder));
    EXPECT_EQ(houder, m_piet);
    query.OpenSQL(sql);
    UnLockRecord(Dm(), query);
    query.OpenSQL(sql);
    EXPECT_TRUE(LockRecord(Dm(), query, m_klaas, houder));
}

TEST_P(ClaimTest, KlantVanEenAndereGebruiker)
{
    const qint32 klant = ibtest::NieuwePriveKlant(Dm()).ID;
    // The warning checked below takes the client's name from this row.
    VoerUit(QStringLiteral("INSERT INTO TavBedrijven (KlantID, Bedrijfsnaam) VALUES (%1, 'Slagerij Vos')").arg(klant));
    qint64 houder = -1;
    ASSERT_TRUE(LockKlant(Dm(), klant, m_piet, houder));
    EXPECT_FALSE(LockKlant(Dm(), klant, m_klaas, houder));
    EXPECT_EQ(houder, m_piet);
    // The warning names the client and the holder.
    EXPECT_EQ(KlantInGebruikMelding(Dm(), klant, GetGebruikersNaam(Dm(), houder)),
              QStringLiteral("De gegevens van Slagerij Vos\r\nworden momenteel bewerkt door Piet Jansen"));
    UnLockKlant(Dm(), klant);
    EXPECT_TRUE(LockKlant(Dm(), klant, m_klaas, houder));
    // A missing client names its ID.
    const struct {
        std::function<void()> actie;
        const char* melding;
    } gevallen[] = {
        {[&] { LockKlant(Dm(), 99999, m_piet, houder); }, "Klant met ID = 99999 niet gevonden"},
        {[&] { UnLockKlant(Dm(), 99999); }, "Klant met id = 99999 niet gevonden in database"},
    };
    for (const auto& g : gevallen) {
        try {
            g.actie();
            ADD_FAILURE() << "geen fout: " << g.melding;
        } catch (const EIDnotFound& e) {
            // Only EIDnotFound is caught; an error of another type leaves the loop and fails the
            // test.
            EXPECT_EQ(e.Melding(), QString::fromLatin1(g.melding));
        }
    }
}

// The end of a session releases what it claimed and still holds; a row that
// another workstation took over meanwhile and a document taken out keep
// their claims.
TEST_P(ClaimTest, EindeSessieGeeftZijnClaimsVrij)
{
    const auto nieuwDocument = [&](const QString& naam) {
        TTavDocumentRec rec;
        rec.Bestandsnaam = naam;
        rec.SoortDocument = QStringLiteral("Bswkvk9661");
        BergDocumentUitStream(Dm(), QByteArray("inhoud"), rec);
        return rec.ID;
    };
    const qint64 overgenomen = nieuwDocument(QStringLiteral("overgenomen.ib"));
    const qint64 uitgenomen = nieuwDocument(QStringLiteral("uitgenomen.ib"));
    const qint32 klant = ibtest::NieuwePriveKlant(Dm()).ID;
    qint64 houder = 0;
    ASSERT_TRUE(LockDocument(Dm(), m_doc, m_piet, houder));
    ASSERT_TRUE(LockKlant(Dm(), klant, m_piet, houder));
    ASSERT_TRUE(LockDocument(Dm(), overgenomen, m_piet, houder));
    // The session did claim this document, but the row now names klaas. The release must therefore
    // look at the present holder and not only at what the session once claimed.
    VoerUit(QStringLiteral("UPDATE TavDocumenten SET LockGebruikerID = %1 WHERE ID = %2").arg(m_klaas).arg(overgenomen));
    // Claimed, released and taken out by the same user, so the row names piet again at the end of
    // the session. Only its being taken out keeps it from being released.
    ASSERT_TRUE(LockDocument(Dm(), uitgenomen, m_piet, houder));
    VrijgevenDocument(Dm(), uitgenomen);
    CheckOutDocument(Dm(), uitgenomen, m_piet);

    EXPECT_EQ(GeefSessieClaimsVrij(Dm()), QString());
    EXPECT_EQ(Document().LockGebruikerID, 0);
    TTavDataSet k(cursorsoort::Vooruit, QStringLiteral("SELECT LockGebruikerID FROM TavKlanten WHERE ID = %1").arg(klant));
    EXPECT_EQ(GetIntVeld(k, QStringLiteral("LockGebruikerID")), 0);
    TTavDocumentRec rec;
    ASSERT_TRUE(GetDocument(Dm(), overgenomen, rec, true));
    EXPECT_EQ(rec.LockGebruikerID, m_klaas);
    ASSERT_TRUE(GetDocument(Dm(), uitgenomen, rec, true));
    EXPECT_EQ(rec.LockGebruikerID, m_piet);
    EXPECT_TRUE(rec.AlleenLezen);
}

TEST_P(ClaimTest, GebruikWordtEenRijPerGebruikerEnDocument)
{
    const TDatumTijd eerste = 44562.5, tweede = 44563.75;  // 01-01-2022 12:00, 02-01-2022 18:00
    StempelDocumentGebruik(Dm(), m_doc, m_piet, eerste, eerste);
    StempelDocumentGebruik(Dm(), m_doc, m_piet, tweede, tweede);
    RegistreerDocumentGebruik(Dm(), m_doc, m_klaas);
    TTavAdoQuery query(cursorsoort::Lezen);
    // The second stamp for piet must update his row: DatumInvoer keeps the first moment and
    // DatumMutatie moves to the second. The margin of 1e-6 day is about 0.09 second.
    ASSERT_TRUE(SelectDocumentGebruiker(Dm(), query, m_doc, m_piet));
    EXPECT_EQ(query.RecordCount(), 1);
    EXPECT_NEAR(VeldNaarDatumTijd(query.Waarde(QStringLiteral("DatumInvoer")), QStringLiteral("DatumInvoer")), eerste, 1e-6);
    EXPECT_NEAR(VeldNaarDatumTijd(query.Waarde(QStringLiteral("DatumMutatie")), QStringLiteral("DatumMutatie")), tweede, 1e-6);
    EXPECT_TRUE(SelectDocumentGebruiker(Dm(), query, m_doc, m_klaas));
    StempelDocumentGebruik(Dm(), 0, m_piet, tweede, tweede);  // nothing for ID 0
    // Two rows: one for piet from two stamps, one for klaas, and none from the call with ID 0.
    EXPECT_EQ(Dm().TelRecords(QStringLiteral("TavDocumentenGebruikers"), QString()), 2);
}

// Another workstation claims the document in a transaction that is still
// open while this one asks: the claim that waits for it must be refused,
// never granted on top of the other's.
TEST_P(ClaimTest, TweeVerbindingenKrijgenNooitBeideDeClaim)
{
    // Both start at zero. The first holds this thread until the other has made its update, the
    // second until that connection is closed.
    QSemaphore geclaimd, klaar;
    // Needs no lock: the thread writes it before it releases geclaimd, and this thread reads it
    // only after acquiring that.
    std::string fout;
    const QString verbinding = QStringLiteral("ib_tweede_werkplek");
    TConStrInfo info;
    Vul(info);
    const TVerbindingsParameters p = info.VerbindingsParameters();
    const qint64 doc = m_doc, klaas = m_klaas;
    std::thread werkplek([&] {
        {
            // A Qt connection belongs to the thread that made it, so it is opened and closed here.
            // The inner block ends the life of db and q before removeDatabase.
            QSqlDatabase db = QSqlDatabase::addDatabase(p.Stuurprogramma, verbinding);
            db.setDatabaseName(p.Database);
            db.setHostName(p.Host);
            db.setPort(p.Poort);
            db.setUserName(p.Gebruiker);
            db.setPassword(p.Wachtwoord);
            if (p.Stuurprogramma == QLatin1String("QPSQL"))
                db.setConnectOptions(QStringLiteral("sslmode=disable"));
            if (!db.open() || !db.transaction()) {
                fout = db.lastError().text().toStdString();
            } else {
                QSqlQuery q(db);
                // Claims only a free row; one affected row means that the claim was obtained.
                q.prepare(QStringLiteral("UPDATE TavDocumenten SET LockGebruikerID = ? WHERE ID = ? AND LockGebruikerID IS NULL"));
                q.addBindValue(klaas);
                q.addBindValue(doc);
                if (!q.exec() || q.numRowsAffected() != 1)
                    fout = "tweede werkplek kreeg de claim niet: " + q.lastError().text().toStdString();
            }
            // Released after a failure too, or the main thread would wait forever.
            geclaimd.release();
            // Keeps the transaction open long enough for LockDocument to arrive while the claim is
            // not yet committed.
            std::this_thread::sleep_for(std::chrono::milliseconds(400));
            if (fout.empty())
                db.commit();
            db.close();
        }
        QSqlDatabase::removeDatabase(verbinding);
        klaar.release();
    });
    geclaimd.acquire();
    qint64 houder = 0;
    const bool gelukt = fout.empty() && LockDocument(Dm(), m_doc, m_piet, houder);
    klaar.acquire();
    werkplek.join();
    // Checked only after the join: a fatal assertion returns, and destroying a thread that was not
    // joined ends the program.
    ASSERT_TRUE(fout.empty()) << fout;
    EXPECT_FALSE(gelukt);
    EXPECT_EQ(houder, m_klaas);
    EXPECT_EQ(Document().LockGebruikerID, m_klaas);
}

// Sixteen workstations stamp the same documents for the same users at the
// same moment: every stamp succeeds and each pair keeps one row.
TEST_P(ClaimTest, GelijktijdigStempelenBotstNiet)
{
    // With the 23 made below there are 24 documents, which for two users gives 48 pairs. Sixteen
    // workstations in two rounds thus make 1536 stamps.
    QList<qint64> documenten{m_doc};
    for (int i = 0; i < 23; ++i) {
        TTavDocumentRec rec;
        rec.Bestandsnaam = QStringLiteral("aangifte%1.ib").arg(i);
        rec.SoortDocument = QStringLiteral("Bswkvk9661");
        BergDocumentUitStream(Dm(), QByteArray("inhoud"), rec);
        documenten << rec.ID;
    }
    constexpr int kWerkplekken = 16;
    std::atomic<int> verbonden{0};
    std::atomic<bool> start{false};
    std::mutex slot;
    QStringList fouten;
    const TTavDataModule& dm = Dm();
    const int soort = Soort();
    const QList<qint64> gebruikers{m_piet, m_klaas};
    std::vector<std::thread> werkplekken;
    for (int w = 0; w < kWerkplekken; ++w) {
        werkplekken.emplace_back([&, w] {
            const QString naam = QStringLiteral("ib_stempel_%1").arg(w);
            {
                QSqlDatabase db = dm.MaakEigenVerbinding(naam);
                const bool open = db.open();
                // Counts a connection that failed to open as well; otherwise the wait for all
                // sixteen below would never end.
                ++verbonden;
                while (!start)
                    std::this_thread::yield();
                for (int ronde = 0; open && ronde < 2; ++ronde)
                    for (qint64 doc : documenten)
                        for (qint64 gebruiker : gebruikers) {
                            QString fout;
                            // Round 0 stamps 44562.5 and round 1 stamps 44563.5. Each thread
                            // finishes round 0 before it starts round 1, so the first stamp of a
                            // pair is always one of round 0, whichever thread comes first.
                            const TDatumTijd nu = 44562.5 + ronde;
                            if (!StempelDocumentGebruikOpVerbinding(db, soort, doc, gebruiker, nu, nu, fout)) {
                                const std::lock_guard<std::mutex> lock(slot);
                                fouten << fout;
                            }
                        }
                if (!open) {
                    const std::lock_guard<std::mutex> lock(slot);
                    fouten << db.lastError().text();
                }
                db.close();
            }
            QSqlDatabase::removeDatabase(naam);
        });
    }
    while (verbonden < kWerkplekken)
        std::this_thread::yield();
    // Lets the threads go only once all have tried to connect, so that the stamping overlaps and
    // is not spread out by the time connecting takes.
    start = true;
    for (std::thread& t : werkplekken)
        t.join();
    EXPECT_TRUE(fouten.isEmpty()) << fouten.size() << " mislukt, bijvoorbeeld: " << fouten.value(0).toStdString();
    EXPECT_EQ(Dm().TelRecords(QStringLiteral("TavDocumentenGebruikers"), QString()), documenten.size() * 2);
    TTavAdoQuery query(cursorsoort::Lezen);
    ASSERT_TRUE(SelectDocumentGebruiker(Dm(), query, m_doc, m_klaas));
    // The first stamp made the row; later ones moved only its last use.
    EXPECT_NEAR(VeldNaarDatumTijd(query.Waarde(QStringLiteral("DatumInvoer")), QStringLiteral("DatumInvoer")), 44562.5, 1e-6);
}

IB_DB_TESTS(ClaimTest);

}  // namespace
