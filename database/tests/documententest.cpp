// Documents and their storage rows on a complete client database.
#include "database/databaseaanmaak.h"
#include "database/documenten.h"
#include "database/documenttypeherkenning.h"
#include "database/modulestaat.h"
#include "database/tavdataset.h"
#include "dbtestfixture.h"
#include "foundation/errormessage.h"
#include "foundation/tavfout.h"

#include <QFile>

namespace {

// Prepares a database with a simple recogniser of contents, and offers helpers that store a
// document and show the keys of its storage row.
class DocumentTest : public ibtest::VolledigeDbTest {
protected:
    void SetUp() override
    {
        VolledigeDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        if (IsPostgres())
            Dm().ConStrInfo().Authenticatie = dbauth::Geen;  // unsecured: everything in Standaardopslagtabel
        // Content recognition: "<?xml" is XML, "%PDF" is PDF, anything else unknown.
        RegistreerDocumentTypeHerkenner([](const QByteArray& inhoud) {
            // Only the first bytes count. Contents such as "PK" or "onbekend" therefore end up at
            // 11, and the kind has to come from the extension.
            if (inhoud.startsWith("<?xml"))
                return 1;
            return inhoud.startsWith("%PDF") ? 7 : 11;
        });
    }
    void TearDown() override
    {
        // The recogniser is not registered per database, so it is replaced by an empty one here;
        // otherwise it would also apply to later tests.
        RegistreerDocumentTypeHerkenner({});
        VolledigeDbTest::TearDown();
    }

    // Returns the record as storing left it, with the new ID and storage row filled in. An empty
    // kind leaves the choice of kind to BergDocumentUitStream.
    TTavDocumentRec Nieuw(const QString& naam, const QByteArray& inhoud, const QString& soort = QStringLiteral("Bswkvk9661"))
    {
        TTavDocumentRec rec;
        rec.Bestandsnaam = naam;
        rec.SoortDocument = soort;
        BergDocumentUitStream(Dm(), inhoud, rec);
        return rec;
    }

    // The storage row's key columns as text: "DocumentID|KlantID|Jaar" with NULL as "-".
    QString Sleutels(qint64 blobID)
    {
        TTavDataSet rij(cursorsoort::Vooruit,
                        QStringLiteral(" SELECT * FROM Standaardopslagtabel WHERE ID = ") + QString::number(blobID));
        // Showing NULL as "-" keeps it apart from a stored 0, which the plain value might not do.
        auto veld = [&](const char* v) {
            return rij.IsNull(QLatin1String(v)) ? QStringLiteral("-") : rij.Waarde(QLatin1String(v)).toString();
        };
        return veld("DocumentID") + QLatin1Char('|') + veld("KlantID") + QLatin1Char('|') + veld("Jaar");
    }
};

TEST_P(DocumentTest, NieuwDocumentKrijgtOpslagrijEnKomtTerug)
{
    // 200 KB (204800 bytes) shows that larger contents also come back whole.
    const QByteArray inhoud(200 * 1024, 'a');
    TTavDocumentRec rec = Nieuw(QStringLiteral("aangifte.ib"), inhoud);
    ASSERT_NE(rec.ID, 0);
    EXPECT_FALSE(rec.Nieuw);
    EXPECT_EQ(rec.Blobtabel, QStringLiteral("Standaardopslagtabel"));
    // The storage row points back to its document, while client and year stay NULL because none
    // was given.
    EXPECT_EQ(Sleutels(rec.BlobID), QString::number(rec.ID) + QStringLiteral("|-|-"));

    TTavDocumentRec gelezen;
    ASSERT_TRUE(GetDocument(Dm(), rec.ID, gelezen, true));
    EXPECT_EQ(gelezen.Flag, 1);
    EXPECT_EQ(gelezen.BlobID, rec.BlobID);
    QByteArray terug;
    ASSERT_TRUE(HaalBlobOp(Dm(), gelezen.Blobtabel, gelezen.BlobID, terug));
    EXPECT_EQ(terug, inhoud);
    EXPECT_EQ(GetDocumentIDVanBlob(Dm(), rec.BlobID, QStringLiteral("Standaardopslagtabel")), rec.ID);

    // Stored again with another table and storage row in the record: the
    // document keeps its own; an ID without a row makes a new document.
    rec.Blobtabel = QStringLiteral("TavB_elders");
    // There is no such storage row for this document. Storing must ignore the number and put the
    // real one back in the record, which the next check shows.
    rec.BlobID = 999;
    BergDocumentUitStream(Dm(), QByteArray("nieuw"), rec);
    EXPECT_EQ(rec.BlobID, gelezen.BlobID);
    ASSERT_TRUE(HaalBlobOp(Dm(), QStringLiteral("Standaardopslagtabel"), gelezen.BlobID, terug));
    EXPECT_EQ(terug, QByteArray("nieuw"));
    TTavDocumentRec ander;
    ander.ID = 4711;
    ander.SoortDocument = QStringLiteral("Bswkvk9661");
    BergDocumentUitStream(Dm(), QByteArray("x"), ander);
    // The unknown ID is not taken over: the record gets a freshly issued one.
    EXPECT_NE(ander.ID, 4711);
    EXPECT_NE(ander.ID, rec.ID);
}

TEST_P(DocumentTest, SoortUitInhoudEnExtensie)
{
    struct Geval {
        const char* naam;
        QByteArray inhoud;
        const char* soort;
    };
    // Contents go before the extension: brief.doc holds XML and so does not become a Word
    // document. A.DOCX shows that capitals in the extension make no difference, and A.zip, known
    // by neither route, falls back to BLOB.
    const Geval gevallen[] = {
        {"brief.doc", "<?xml version=\"1.0\"?><a/>", "XML-bestand"},
        {"scan.bin", "%PDF-1.4", "PDF_tekst"},
        {"A.DOCX", "onbekend", "Word-document"},
        {"lijst.xlsx", "onbekend", "Excel-document"},
        {"dia.pps", "onbekend", "PowerPoint-document"},
        {"A.zip", "PK", "BLOB"},
    };
    for (const Geval& g : gevallen) {
        const TTavDocumentRec rec = Nieuw(QString::fromLatin1(g.naam), g.inhoud, QString());
        EXPECT_EQ(rec.SoortDocument, QString::fromLatin1(g.soort)) << g.naam;
    }
    TTavAdoQuery soort(cursorsoort::Lezen);
    // The query stays on the row found, so the checks below read their values from the same
    // object.
    ASSERT_TRUE(SelectSoortDocument(soort, QStringLiteral("BLOB")));
    EXPECT_EQ(soort.Waarde(QStringLiteral("Omschrijving")).toString(), QStringLiteral("Binary Large OBject"));
    EXPECT_EQ(soort.Waarde(QStringLiteral("Extentie")).toString(), QStringLiteral("bin"));
}

// The name has 55 + 5 = 60 characters. Cut to 50 it keeps 45 letters and the whole ".docx",
// because the cut is made before the extension.
TEST_P(DocumentTest, LangeNaamWordtIngekortMetBehoudVanExtensie)
{
    const QString naam = QString(55, QLatin1Char('n')) + QStringLiteral(".docx");
    ASSERT_EQ(naam.size(), 60);
    const TTavDocumentRec rec = Nieuw(naam, "onbekend", QString());
    EXPECT_EQ(rec.Bestandsnaam.size(), 50);
    EXPECT_TRUE(rec.Bestandsnaam.endsWith(QStringLiteral(".docx")));
    // With a kind set the name stays as it is.
    EXPECT_EQ(Nieuw(naam, "x").Bestandsnaam, naam);
}

TEST_P(DocumentTest, LegeBlobEnFoutenBijLezen)
{
    const TTavDocumentRec rec = Nieuw(QStringLiteral("a.ib"), "inhoud");
    // Storing empty contents succeeds, but reading them counts as a failure: the result is false,
    // the old bytes in the buffer are cleared and the last error says why.
    ASSERT_TRUE(BergBlob(Dm(), rec.Blobtabel, rec.BlobID, QByteArray()));
    QByteArray terug("oud");
    TTavAdoQuery query(cursorsoort::Vooruit);
    EXPECT_FALSE(LeesBlob(Dm(), query, rec.Blobtabel, terug, rec.BlobID));
    EXPECT_TRUE(terug.isEmpty());
    EXPECT_EQ(Dm().LaatsteFout(), QStringLiteral("Blob (Standaardopslagtabel,ID=%1) bevat geen gegevens").arg(rec.BlobID));

    // A marker that shows whether a call touches the last error. ID 0 returns false without a
    // message, while an unknown ID does leave one.
    Dm().ZetLaatsteFout(QStringLiteral("onveranderd"));
    EXPECT_FALSE(HaalBlobOp(Dm(), rec.Blobtabel, 0, terug));
    EXPECT_EQ(Dm().LaatsteFout(), QStringLiteral("onveranderd"));
    EXPECT_FALSE(HaalBlobOp(Dm(), rec.Blobtabel, 98765, terug));
    EXPECT_EQ(Dm().LaatsteFout(), QStringLiteral("Blob met ID=98765 niet gevonden in tabel Standaardopslagtabel"));
    // Storing under an unknown ID does not make a row; it only returns false.
    EXPECT_FALSE(BergBlob(Dm(), rec.Blobtabel, 98765, "x"));
}

TEST_P(DocumentTest, OpslagtabelUitGegevensWordtGecontroleerd)
{
    QByteArray terug;
    // The three names fail for different reasons: text after the table name, a well-formed name
    // without a table, and an existing table that is not meant for storage. Checking only the form
    // or only the existence would let one of them through.
    for (const char* naam : {"Standaardopslagtabel; DROP TABLE TavDocumenten", "TavB_bestaatniet", "TavDocumenten"}) {
        EXPECT_FALSE(HaalBlobOp(Dm(), QString::fromLatin1(naam), 1, terug)) << naam;
        EXPECT_TRUE(Dm().LaatsteFout().startsWith(QStringLiteral("Ongeldige opslagtabel"))) << naam;
        qint64 id = 0;
        // Reading reports a wrong table by returning false, but storing a new row throws, so the
        // caller cannot go on as if the contents were kept.
        EXPECT_THROW(BergNieuweBlob(Dm(), QString::fromLatin1(naam), id, "x", 0, 0, 0), ETavFout) << naam;
    }
    // ID 0 does not exist as a document, even when deleted ones are counted.
    EXPECT_TRUE(DocumentBestaat(Dm(), 0, true) == false);
}

TEST_P(DocumentTest, BestaandDocumentZonderOpslagrijKrijgtNieuweRij)
{
    TTavDocumentRec rec = Nieuw(QStringLiteral("a.ib"), "eerste");
    // Removes only the storage row; the document and the record still carry its old number.
    ASSERT_TRUE(VerwijderBlob(Dm(), rec.Blobtabel, rec.BlobID, true));
    BergDocumentUitStream(Dm(), QByteArray("tweede"), rec);
    TTavDocumentRec gelezen;
    // Reading back under the same ID shows that the document itself was kept and only its storage
    // was renewed.
    ASSERT_TRUE(GetDocument(Dm(), rec.ID, gelezen, true));
    EXPECT_NE(gelezen.BlobID, 0);
    QByteArray terug;
    ASSERT_TRUE(HaalBlobOp(Dm(), gelezen.Blobtabel, gelezen.BlobID, terug)) << Dm().LaatsteFout().toStdString();
    EXPECT_EQ(terug, QByteArray("tweede"));
}

TEST_P(DocumentTest, VlagVolgtSoortEnConversieModus)
{
    TTavDocumentRec rec = Nieuw(QStringLiteral("a.ib"), "x");
    // Changes the flag behind the record's back. Saving the document's details must work it out
    // again and bring it back to 1.
    VoerUit(QStringLiteral("UPDATE TavDocumenten SET Flag = 0 WHERE ID = %1").arg(rec.ID));
    BergDocumentInfo(Dm(), rec);
    TTavDocumentRec gelezen;
    ASSERT_TRUE(GetDocument(Dm(), rec.ID, gelezen, true));
    EXPECT_EQ(gelezen.Flag, 1);
    EXPECT_TRUE(DocumentBestaat(Dm(), rec.ID, false));

    // Lower case counts as the deleted kind too. The row remains, and the last argument of
    // DocumentBestaat decides whether such a document is still seen.
    rec.SoortDocument = QStringLiteral("deleted");
    BergDocumentInfo(Dm(), rec);
    EXPECT_FALSE(DocumentBestaat(Dm(), rec.ID, false));
    EXPECT_TRUE(DocumentBestaat(Dm(), rec.ID, true));

    // Conversion mode comes last because it stays on for the rest of the test; a document stored
    // in it gets Flag 2 instead of 1.
    ModuleStaat(Dm()).ConversieModus = true;
    TTavDocumentRec conv = Nieuw(QStringLiteral("c.ib"), "z");
    ASSERT_TRUE(GetDocument(Dm(), conv.ID, gelezen, true));
    EXPECT_EQ(gelezen.Flag, 2);
}

IB_DB_TESTS(DocumentTest);

}  // namespace
