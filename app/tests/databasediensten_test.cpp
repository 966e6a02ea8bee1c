// The client database's services as the program registers them: errors
// reported through the error routine become error rows, and the return
// document finds its clients, persons and sub-documents.
#include "app/opstart.h"
#include "calc/middeling.h"
#include "database/aanslagen.h"
#include "database/documentgroepen.h"
#include "database/documentkoppelingen.h"
#include "database/documenttypeherkenning.h"
#include "database/klanten.h"
#include "database/tavdataset.h"
#include "database/tests/dbtestfixture.h"
#include "foundation/errormessage.h"
#include "returndoc/orvdatabasediensten.h"
#include "print/afdrukinstellingen.h"
#include "returndoc/orvvjstream.h"

namespace {

// Runs the registered database services against a test database and compares their answers with
// rows the tests store through Dm(). The set-up performs the start-up work and registers the
// services; the tests then reach them through shared service tables such as OrvDatabaseDiensten()
// and MiddelingDiensten(). Those tables outlive a single test, so the tear-down resets the
// return-document and error services before the base class takes down its own part.
class DatabaseDienstenTest : public ibtest::VolledigeDbTest {
protected:
    void SetUp() override
    {
        VolledigeDbTest::SetUp();
        // A skip or fatal failure in the base set-up returns from that function alone, so without
        // this check the lines below would still run on a database that may not be there.
        if (IsSkipped() || HasFatalFailure())
            return;
        Dm().ConStrInfo().Authenticatie = IsPostgres() ? dbauth::Geen : dbauth::Bestand;
        // Gives the same type for any bytes, so the tests can store contents such as "x" that are
        // no real document.
        RegistreerDocumentTypeHerkenner([](const QByteArray&) { return 11; });
        VoerOpstartWerkUit();
        RegistreerDatabaseDiensten();
        // Set after the registration, so that nothing above can replace it. It answers OK at once,
        // where a real message box would wait for a user.
        FoutRoutineDiensten().toonMelding = [](const QString&, TMsgDlgType, TMsgDlgButtons, int) { return mr::OK; };
    }
    void TearDown() override
    {
        // GoogleTest calls the tear-down after a skipped set-up too, so these resets also run when
        // nothing was registered.
        ResetOrvDatabaseDiensten();
        HerstelFoutRoutineDiensten();
        VolledigeDbTest::TearDown();
    }
    qint64 Document(const QString& naam)
    {
        TTavDocumentRec rec;
        rec.Bestandsnaam = naam;
        rec.SoortDocument = QStringLiteral("IB2021");
        BergDocumentUitStream(Dm(), QByteArray("x"), rec);
        // The ID is read from the record after storing, because BergDocumentUitStream fills it in
        // there.
        return rec.ID;
    }
};

TEST_P(DatabaseDienstenTest, FoutenKomenInDeDatabase)
{
    // The quotes around x would end an SQL string early if the text were pasted in as it is; the
    // check below wants the message back unchanged.
    FoutMelding(QStringLiteral("Bestand 'x' kon niet worden gelezen"), true);
    TTavDataSet rij(cursorsoort::Vooruit, QStringLiteral("SELECT Foutmelding, WelkProgramma FROM TavFoutMeldingen"));
    ASSERT_FALSE(rij.Eof());
    EXPECT_EQ(rij.Waarde(QStringLiteral("Foutmelding")).toString(), QStringLiteral("Bestand 'x' kon niet worden gelezen"));
    EXPECT_FALSE(rij.Waarde(QStringLiteral("WelkProgramma")).toString().isEmpty());
}

TEST_P(DatabaseDienstenTest, AangifteVindtZijnKlantenEnSubdocumenten)
{
    const auto& db = OrvDatabaseDiensten();
    ASSERT_TRUE(DataModuleAanwezig());
    EXPECT_EQ(db.databaseID(), DatabaseGUID(Dm()));

    TavKlantenRec a, b;
    a.NieuweKlant = b.NieuweKlant = true;
    BergKlant(Dm(), a);
    BergKlant(Dm(), b);
    // Only client a gets a person, which leaves b as the case of a client without one.
    VoerUit(QStringLiteral("INSERT INTO TavPersonen (KlantID, SoFiNummer, Voorvoegsels, Achternaam, GeboorteDatum) "
                           "VALUES (%1, '123456782', 'J.', 'Jansen', '1970-05-01')")
                .arg(a.ID));
    const qint64 aangifte = Document(QStringLiteral("jansen.ib"));
    CreateKlantenDocumentenRec(Dm(), a.ID, aangifte, QStringLiteral("A"));
    CreateKlantenDocumentenRec(Dm(), b.ID, aangifte, QStringLiteral("E"));
    const QList<TKlantDocumentLink> links = db.klantenVanDocument(static_cast<int32_t>(aangifte));
    ASSERT_EQ(links.size(), 2);
    // The order of the links is left open: the sum is the same either way round, and the next
    // check first picks the link that belongs to a.
    EXPECT_EQ(links[0].KlantID + links[1].KlantID, a.ID + b.ID);
    EXPECT_EQ(links[0].KlantID == a.ID ? links[0].Kenmerk : links[1].Kenmerk, QStringLiteral("A"));

    // The answer is the ID of the client, not of the person's row, and 0 means that no one has the
    // number.
    EXPECT_EQ(db.zoekPersoonOpSofiNummer(QStringLiteral("123456782")), a.ID);
    EXPECT_EQ(db.zoekPersoonOpSofiNummer(QStringLiteral("999999990")), 0);
    TKlantPersoon persoon;
    ASSERT_TRUE(db.getPersoon(a.ID, persoon));
    EXPECT_EQ(persoon.Achternaam, QStringLiteral("Jansen"));
    // The service gives the date as day, month and year without separators: 1970-05-01 becomes
    // 01051970.
    EXPECT_EQ(persoon.GeboorteDatum, QStringLiteral("01051970"));
    EXPECT_FALSE(db.getPersoon(b.ID, persoon));

    TTavDocumentRec jaarstuk;
    jaarstuk.Bestandsnaam = QStringLiteral("jaarstuk.pdf");
    jaarstuk.SoortDocument = QStringLiteral("Jaarstuk");
    BergDocumentUitStream(Dm(), QByteArray("y"), jaarstuk);
    KoppelSubDocument(Dm(), aangifte, jaarstuk.ID);
    QList<TSubDocument> subs;
    ASSERT_TRUE(db.getSubDocumenten(static_cast<int32_t>(aangifte), QStringLiteral("Jaarstuk"), subs));
    ASSERT_EQ(subs.size(), 1);
    EXPECT_EQ(subs[0].ID, jaarstuk.ID);
    EXPECT_EQ(subs[0].Bestandsnaam, QStringLiteral("jaarstuk.pdf"));
}

// Income averaging reads a year's income-tax assessments of the client,
// newest first, and one assessment by its number.
TEST_P(DatabaseDienstenTest, MiddelingLeestDeAanslagenVanKlantEnJaar)
{
    TavKlantenRec klant;
    klant.NieuweKlant = true;
    BergKlant(Dm(), klant);
    // Stores one assessment for the client and returns the ID that BergAanslag puts in the record.
    // The client must be stored first, since its ID is read here.
    auto berg = [&](qint32 jaar, qint32 soort, const QString& code, TDatumTijd datum, qint32 belastbaar) {
        TAanslagRec r;
        r.KlantID = klant.ID;
        r.Jaar = jaar;
        r.BelastingSoort = soort;
        r.AanslagCode = code;
        r.Datum = datum;
        r.BelastbaarBedragExt = belastbaar;
        r.BelastbaarBedrag = belastbaar;
        r.Belasting = belastbaar / 3;
        r.Tariefaanpassing = 7;
        BergAanslag(Dm(), r);
        return r.ID;
    };
    const qint32 voorlopig = berg(2019, 110, QStringLiteral("V"), 43600, 40000);
    const qint32 definitief = berg(2019, 110, QStringLiteral("D"), 43900, 41000);
    // Neither of these two may appear in the list. The first has the right year but another kind
    // of tax, and its date of 43950 would put it on top; the second differs only in its year,
    // 2018.
    berg(2019, 111, QStringLiteral("D"), 43950, 1);
    berg(2018, 110, QStringLiteral("D"), 43500, 2);

    const TMiddelingDiensten& d = MiddelingDiensten();
    ASSERT_TRUE(d.aanslagenVanKlant && d.getAanslag && d.kiesUitLijst);
    const QList<TMiddelingAanslag> lijst = d.aanslagenVanKlant(klant.ID, 2019);
    ASSERT_EQ(lijst.size(), 2);
    // Date 43900 comes before 43600, so the list runs opposite to the order of storing.
    EXPECT_EQ(lijst[0].ID, definitief);
    EXPECT_EQ(lijst[1].ID, voorlopig);
    EXPECT_EQ(lijst[0].BelastbaarBedrag, 41000);
    EXPECT_EQ(lijst[0].Tariefaanpassing, 7);
    EXPECT_EQ(lijst[0].Datum, DatumNaarTekst(43900));
    EXPECT_TRUE(d.aanslagenVanKlant(0, 2019).isEmpty());

    TMiddelingAanslag a;
    ASSERT_TRUE(d.getAanslag(QString::number(voorlopig), a));
    EXPECT_EQ(a.AanslagCode, QStringLiteral("V"));
    // Whole-number division, as in the helper: 40000 / 3 gives 13333.
    EXPECT_EQ(a.Belasting, 40000 / 3);
    // As part of a query's condition this text would match every row; the service has to find
    // nothing for it. The next line tries a proper number that has no row.
    EXPECT_FALSE(d.getAanslag(QStringLiteral("1 OR 1=1"), a));
    EXPECT_FALSE(d.getAanslag(QStringLiteral("999999"), a));
}

// The next-year document is stored, found and linked to its clients
// through the client database; without a main window the print settings
// stay out of the database.
TEST_P(DatabaseDienstenTest, VolgjaarDocumentEnAfdrukInstellingen)
{
    const TVjDocumentDiensten& d = VjDocumentDiensten();
    // An unset service counts as false, so the test stops here instead of calling it further down.
    ASSERT_TRUE(d.bergDocumentUitStream && d.getDocument && d.getBlobtabelVanDocument && d.getSubDocumenten &&
                d.isBeveiligdeDatabase && d.heeftRechtOpDocumentgroep && d.tabelNaarDocumentgroep &&
                d.wijzigDocumentgroep && d.createKlantenDocumentenRec && d.deleteKlantenDocumentenRec);
    TVjDocument doc;
    doc.Bestandsnaam = QStringLiteral("jansen-vj");
    doc.SoortDocument = QStringLiteral("Bswkvk9661-VJ");
    doc.Blobtabel = QStringLiteral("Standaardopslagtabel");
    d.bergDocumentUitStream(QByteArray("volgend jaar"), doc);
    // Storing fills in the ID and clears Nieuw in the caller's own record; the calls below depend
    // on that ID.
    ASSERT_NE(doc.ID, 0);
    EXPECT_FALSE(doc.Nieuw);
    TVjDocument gelezen;
    ASSERT_TRUE(d.getDocument(doc.ID, gelezen));
    EXPECT_EQ(gelezen.SoortDocument, QStringLiteral("Bswkvk9661-VJ"));
    EXPECT_EQ(d.getBlobtabelVanDocument(doc.ID), QStringLiteral("Standaardopslagtabel"));
    EXPECT_FALSE(d.getDocument(999999, gelezen));
    EXPECT_FALSE(d.isBeveiligdeDatabase());
    EXPECT_TRUE(d.heeftRechtOpDocumentgroep(QStringLiteral("Standaardopslagtabel")));

    TavKlantenRec klant;
    klant.NieuweKlant = true;
    BergKlant(Dm(), klant);
    d.createKlantenDocumentenRec(klant.ID, doc.ID, QStringLiteral("A"));
    // The link is made through one service table and read through the other, which shows that both
    // work on the same data.
    EXPECT_EQ(OrvDatabaseDiensten().klantenVanDocument(doc.ID).size(), 1);
    d.deleteKlantenDocumentenRec(klant.ID, doc.ID);
    EXPECT_TRUE(OrvDatabaseDiensten().klantenVanDocument(doc.ID).isEmpty());

    ASSERT_TRUE(AfdrukInstellingenOpslag().inDatabase && AfdrukInstellingenOpslag().databaseInstellingen);
    EXPECT_FALSE(AfdrukInstellingenOpslag().inDatabase());
    // Callers get a null pointer when the settings are not in the database, so they have to ask
    // inDatabase first or test the result.
    EXPECT_EQ(AfdrukInstellingenOpslag().databaseInstellingen(), nullptr);
}

// TEST_P only defines the tests; GoogleTest runs them once the suite is instantiated with its
// parameters.
IB_DB_TESTS(DatabaseDienstenTest);

}  // namespace
