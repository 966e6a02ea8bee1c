// The document list: its conditions and search text, the documents its query
// finds, and the actions on chosen documents.
#include "database/documentclaims.h"
#include "database/documentenlijst.h"
#include "database/documentkoppelingen.h"
#include "database/klanten.h"
#include "database/klantenlijst.h"
#include "database/modulestaat.h"
#include "database/sqlbuilders.h"
#include "database/tavdataset.h"
#include "dbtestfixture.h"
#include "foundation/errormessage.h"
#include "foundation/tavfout.h"

#include <QCoreApplication>
#include <QSqlQuery>

#include <initializer_list>

namespace {

// Both builders work on the record alone, so no database is needed here. The results are compared
// as exact text, spaces and brackets included, so a change of layout in a builder shows up too.
TEST(DocumentenLijst, SoortEnFlagCondities)
{
    TOpenDocumentRec rec;
    EXPECT_EQ(DocumentFlagConditie(rec), QString());  // no flags: every flag
    // Each set bit stands for one value of Flag. Bits 1 and 3 give two comparisons joined by OR
    // inside an outer pair of brackets; with bit 3 cleared only one is left and the outer pair
    // goes with it.
    rec.Flags.set(1);
    rec.Flags.set(3);
    EXPECT_EQ(DocumentFlagConditie(rec), QStringLiteral(" ( (TavDocumenten.Flag = 1)  OR  (TavDocumenten.Flag = 3) ) "));
    rec.Flags.reset(3);
    EXPECT_EQ(DocumentFlagConditie(rec), QStringLiteral(" (TavDocumenten.Flag = 1) "));

    // With VasteSoorten on, the kinds come from Soorten and FilterSoort is ignored. Only slot 4 is
    // filled, so empty slots in front of it must be skipped without leaving an OR behind.
    rec.VasteSoorten = true;
    rec.FilterSoort = QStringLiteral("genegeerd");
    rec.Soorten[4] = QStringLiteral("Bswkvk9661-JS");
    EXPECT_EQ(DocumentSoortConditie(rec), QStringLiteral("(TavDocumenten.SoortDocument = 'Bswkvk9661-JS')"));
    // Slot 0 is filled after slot 4 but comes first in the text: the order follows the slots, not
    // the moment of assignment.
    rec.Soorten[0] = QStringLiteral("Bswkvk9661");
    EXPECT_EQ(DocumentSoortConditie(rec), QStringLiteral(" ((TavDocumenten.SoortDocument = 'Bswkvk9661') OR "
                                                         "(TavDocumenten.SoortDocument = 'Bswkvk9661-JS')) "));
    // The same record with VasteSoorten off: now FilterSoort decides, and the two filled slots no
    // longer count.
    rec.VasteSoorten = false;
    EXPECT_EQ(DocumentSoortConditie(rec), QStringLiteral("(TavDocumenten.SoortDocument = 'genegeerd')"));
}

// The fields are filled in another order than the one in which the text names them, so the
// expected string proves that the order is fixed by the function.
TEST(DocumentenLijst, ZoekvoorwaardenInVasteVolgorde)
{
    TOpenDocumentRec rec;
    EXPECT_EQ(ZoekvoorwaardenTekst(rec), QString());
    EXPECT_FALSE(HeeftZoekvoorwaarden(rec));
    // Each period gets only one end. The text still prints both "na" and "voor" and leaves the
    // open end blank, and the dates appear as they were typed, without separators.
    rec.AangemaaktTot = QStringLiteral("31122021");
    rec.GewijzigdVan = QStringLiteral("01012021");
    rec.FilterOmschrijving = QStringLiteral("oms");
    rec.FilterBestandsnaam = QStringLiteral("jan");
    rec.FilterSoort = QStringLiteral("PDF");
    rec.FilterGebruiker = QStringLiteral("piet");
    EXPECT_EQ(ZoekvoorwaardenTekst(rec), QStringLiteral("Zoekvoorwaarden: Gebr=piet; Soort=PDF; Naam=jan; Omschr=oms;"
                                                        " Wijz. na 01012021, voor ; Aanm. na , voor 31122021;"));
    rec.VasteSoorten = true;  // the kind is then no search condition of the user
    EXPECT_FALSE(ZoekvoorwaardenTekst(rec).contains(QStringLiteral("Soort=")));
    // The kind has dropped out of the text, but user, name, description and dates are still set,
    // so the record as a whole still counts as having search conditions.
    EXPECT_TRUE(HeeftZoekvoorwaarden(rec));
    WisZoekvoorwaarden(rec);
    EXPECT_FALSE(HeeftZoekvoorwaarden(rec));
}

// Each task gives a ready-made record, and these checks pin down the settings in which the tasks
// differ.
TEST(DocumentenLijst, TakenVanHetHoofdvenster)
{
    // Adding or removing a task makes this count fail, a reminder to check the new record here as
    // well.
    EXPECT_EQ(AantalDocumentLijstTaken(), 6);
    const TOpenDocumentRec prullenbak = DocumentLijstRecord(TDocumentLijstTaak::Prullenbak);
    EXPECT_EQ(prullenbak.Caption, QStringLiteral("Prullenbak aangiften en jaarstukken"));
    EXPECT_EQ(prullenbak.HelpOnderwerp, QStringLiteral("Prullenbak"));
    EXPECT_TRUE(prullenbak.PrullenbakModus && !prullenbak.SelecteerModus);
    // The flags are read as a number: 1 means that only bit 0 is set, so the recycle bin lists
    // just the documents with Flag 0.
    EXPECT_EQ(prullenbak.Flags.to_ulong(), 1u);
    EXPECT_EQ(prullenbak.Soorten[2], QStringLiteral("Bswkvk9661-VJ"));
    const TOpenDocumentRec open = DocumentLijstRecord(TDocumentLijstTaak::OpenAangifte);
    // No flags here means no condition on Flag at all, not an empty list.
    EXPECT_TRUE(open.SelecteerModus && open.VasteSoorten && open.Flags.none());
    // The optional second argument ends up in KlantID.
    const TOpenDocumentRec opnieuw = DocumentLijstRecord(TDocumentLijstTaak::OpnieuwConverteren, 42);
    EXPECT_TRUE(opnieuw.GeenFilter);
    EXPECT_EQ(opnieuw.KlantID, 42);
    // Binary 1010 has bits 1 and 3 set, so this task selects Flag 1 or 3.
    EXPECT_EQ(opnieuw.Flags.to_ulong(), 0b1010u);
    EXPECT_EQ(opnieuw.Soorten[0], QStringLiteral("Kalvor2021"));
    const TOpenDocumentRec vrijgeven = DocumentLijstRecord(TDocumentLijstTaak::VrijgevenAangiften);
    EXPECT_TRUE(vrijgeven.VrijgeefModus && !vrijgeven.VasteSoorten);
    EXPECT_TRUE(DocumentLijstRecord(TDocumentLijstTaak::KoppelJaarstukken).ClassicKnop);
}

// Gives each test two users, piet and klaas, with piet as the current one, and helpers that make
// documents and clients and run the list's query. Messages end up in m_meldingen instead of on the
// screen.
class DocumentenLijstTest : public ibtest::VolledigeDbTest {
protected:
    void SetUp() override
    {
        VolledigeDbTest::SetUp();
        // A skip or fatal failure in the base SetUp ends only that function, not this one. Without
        // this check the lines below would go on with a database that may not be there.
        if (IsSkipped() || HasFatalFailure())
            return;
        Dm().ConStrInfo().Authenticatie = IsPostgres() ? dbauth::Geen : dbauth::Bestand;
        // Answering OK at once keeps a test from waiting for a dialog. The lambda holds this, so
        // it must not stay in use after the fixture is gone; TearDown therefore calls
        // HerstelFoutRoutineDiensten.
        FoutRoutineDiensten().toonMelding = [this](const QString& melding, TMsgDlgType, TMsgDlgButtons, int) {
            m_meldingen << melding;
            return mr::OK;
        };
        m_piet = Gebruiker(QStringLiteral("piet"));
        m_klaas = Gebruiker(QStringLiteral("klaas"));
        // ID and login name are separate fields. The test on claims changes one without the other,
        // so keep both in mind when switching user.
        ModuleStaat(Dm()).HuidigeGebruiker.ID = m_piet;
        ModuleStaat(Dm()).HuidigeGebruiker.Gebruikersnaam = QStringLiteral("piet");
    }
    void TearDown() override
    {
        // PostgreSQL roles belong to the whole server and outlive a dropped database, so they are
        // removed one by one, while the connection still exists. The list is empty unless a test
        // added a role.
        for (const QString& rol : m_rollen)
            QSqlQuery(Dm().Verbinding()).exec(QStringLiteral("DROP ROLE IF EXISTS ") + rol);
        HerstelFoutRoutineDiensten();
        VolledigeDbTest::TearDown();
    }

    // Adds a user with Flag 1 and reads the new ID back by name, so each name may be used only
    // once per test.
    qint64 Gebruiker(const QString& naam)
    {
        VoerUit(QStringLiteral("INSERT INTO TavGebruikers (Gebruikersnaam, Flag) VALUES ('") + naam +
                QStringLiteral("', 1)"));
        return Getal(QStringLiteral("SELECT ID FROM TavGebruikers WHERE Gebruikersnaam = '") + naam +
                     QStringLiteral("'"));
    }
    // Returns the first column of the first row as a number. Without a row it gives -1, which
    // keeps "nothing found" apart from a count of 0.
    qint64 Getal(const QString& sql)
    {
        TTavDataSet d(cursorsoort::Vooruit, sql);
        return d.Eof() ? -1 : d.Waarde(d.VeldNamen().first()).toLongLong();
    }
    // Stores a small document the way the program does and returns the ID that storing puts in the
    // record. The description is derived from the name, so that tests can search on it.
    qint64 Document(const QString& naam, const QString& soort = QStringLiteral("Bswkvk9661"), int flag = 1)
    {
        TTavDocumentRec rec;
        rec.Bestandsnaam = naam;
        rec.SoortDocument = soort;
        rec.Omschrijving = QStringLiteral("Omschrijving van ") + naam;
        BergDocumentUitStream(Dm(), "inhoud", rec);
        // Storing gives a new document Flag 1 by itself, so another value can only be put in
        // afterwards, directly in the table.
        if (flag != 1)
            VoerUit(QStringLiteral("UPDATE TavDocumenten SET Flag = %1 WHERE ID = %2").arg(flag).arg(rec.ID));
        return rec.ID;
    }
    // NieuweKlant alone is enough to make a client; the ID comes back in the record.
    qint32 Klant()
    {
        TavKlantenRec k;
        k.NieuweKlant = true;
        BergKlant(Dm(), k);
        return k.ID;
    }
    // Runs the real list query for a record and returns the file names found. The environment is
    // determined again on each call, so a change of AutoFilter between two calls takes effect. The
    // ORDER BY is added here, so the generated SQL must not end in one.
    QStringList Namen(const TOpenDocumentRec& rec)
    {
        const QString sql = MaakDocumentenLijstSQL(rec, BepaalDocumentLijstOmgeving(Dm(), rec)) +
                            QStringLiteral(" ORDER BY TavDocumenten.Bestandsnaam");
        TTavDataSet d(cursorsoort::Statisch, sql);
        QStringList namen;
        for (; !d.Eof(); d.Next())
            namen << d.Waarde(QStringLiteral("Bestandsnaam")).toString();
        return namen;
    }

    QStringList m_meldingen;
    QStringList m_rollen;
    qint64 m_piet = 0;
    qint64 m_klaas = 0;
};

// Runs a table of searches over one set of documents, several of which are there only as near
// misses that a search must leave out.
TEST_P(DocumentenLijstTest, ZoekvoorwaardenKiezenDeDocumenten)
{
    Document(QStringLiteral("abc.pdf"));
    Document(QStringLiteral("xabcy.pdf"));
    Document(QStringLiteral("Xab.pdf"));
    Document(QStringLiteral("50%_korting.pdf"));
    Document(QStringLiteral("50xxkorting.pdf"));
    // This is the only document with Flag 3 and the only one of another kind; the next one, with
    // Flag 0, lies in the recycle bin.
    Document(QStringLiteral("jaarstuk.pdf"), QStringLiteral("Bswkvk9661-JS"), 3);
    Document(QStringLiteral("weg.pdf"), QStringLiteral("Bswkvk9661"), 0);
    // 1 March 2021 lies before the 02032021 in the table below, so the search on "changed until"
    // must find this document and no other.
    VoerUit(QStringLiteral("UPDATE TavDocumenten SET DatumMutatie = '2021-03-01 10:00:00' WHERE Bestandsnaam = 'abc.pdf'"));

    // An empty string or an empty flag list means that the condition is not set. The expected
    // names are joined by a bar, and their order does not matter.
    struct Geval {
        const char* naam;
        const char* omschrijving;
        const char* gewijzigdTot;
        std::initializer_list<int> flags;
        const char* verwacht;
    };
    // The near misses do the work. "ab" must pass over Xab.pdf and xabcy.pdf, where it is not at
    // the start. "50%_" must pass over 50xxkorting.pdf, which would match if the percent sign and
    // underscore acted as wildcards. "VAN xabc" lies in the middle of "Omschrijving van xabcy.pdf"
    // and differs in case.
    const Geval gevallen[] = {
        {"ab", "", "", {}, "abc.pdf"},                                 // two characters: the start of the name
        {"ABC", "", "", {}, "abc.pdf|xabcy.pdf"},                      // three: anywhere, without case
        {"50%_", "", "", {}, "50%_korting.pdf"},                       // wildcards typed match only themselves
        {"", "VAN xabc", "", {}, "xabcy.pdf"},                         // description
        {"", "", "02032021", {}, "abc.pdf"},                           // only changed until
        {"", "", "", {0}, "weg.pdf"},                                  // the recycle bin
        {"", "", "", {1, 3}, "50%_korting.pdf|50xxkorting.pdf|abc.pdf|jaarstuk.pdf|Xab.pdf|xabcy.pdf"},
        {"'; DROP TABLE TavDocumenten; --", "", "", {}, ""},           // a value stays a value
    };
    for (const Geval& g : gevallen) {
        TOpenDocumentRec rec;
        rec.FilterBestandsnaam = QString::fromUtf8(g.naam);
        rec.FilterOmschrijving = QString::fromUtf8(g.omschrijving);
        rec.GewijzigdTot = QString::fromUtf8(g.gewijzigdTot);
        for (int f : g.flags)
            rec.Flags.set(static_cast<std::size_t>(f));
        QStringList verwacht = QString::fromUtf8(g.verwacht).split(QLatin1Char('|'), Qt::SkipEmptyParts);
        QStringList gevonden = Namen(rec);
        // Databases may place capitals differently, for instance Xab.pdf before or after abc.pdf.
        // Sorting both lists in the same way leaves only the contents to compare.
        verwacht.sort(Qt::CaseInsensitive);
        gevonden.sort(Qt::CaseInsensitive);
        EXPECT_EQ(gevonden, verwacht) << g.naam << " " << g.omschrijving;
    }

    // No flags are set, so the fixed kind alone selects the document, even though its Flag is 3.
    TOpenDocumentRec jaarstukken;
    jaarstukken.VasteSoorten = true;
    jaarstukken.Soorten[0] = QStringLiteral("Bswkvk9661-JS");
    EXPECT_EQ(Namen(jaarstukken), QStringList{QStringLiteral("jaarstuk.pdf")});
}

// Each document belongs to one client. Only the client of eigen.pdf is linked to piet, and only
// ander.pdf has been used by klaas, so each condition must pick out exactly one of the two.
TEST_P(DocumentenLijstTest, KlantEnGebruikerBeperkenDeLijst)
{
    const qint32 eigen = Klant();
    const qint32 ander = Klant();
    const qint64 a = Document(QStringLiteral("eigen.pdf"));
    const qint64 b = Document(QStringLiteral("ander.pdf"));
    CreateKlantenDocumentenRec(Dm(), eigen, a, QStringLiteral("0"));
    CreateKlantenDocumentenRec(Dm(), ander, b, QStringLiteral("0"));
    KoppelKlantenGebruikers(Dm(), eigen, static_cast<qint32>(m_piet), QStringLiteral("j"));
    RegistreerDocumentGebruik(Dm(), b, m_klaas);

    TOpenDocumentRec rec;
    rec.KlantID = ander;
    EXPECT_EQ(Namen(rec), QStringList{QStringLiteral("ander.pdf")});
    // KlantID 0 lifts the client condition, so what is found now comes from the user filter alone.
    rec.KlantID = 0;
    rec.FilterGebruiker = QStringLiteral("klaas");
    EXPECT_EQ(Namen(rec), QStringList{QStringLiteral("ander.pdf")});
    rec.FilterGebruiker = QStringLiteral("onbekend");  // an unknown user sets no condition
    EXPECT_EQ(Namen(rec).size(), 2);

    // With the personal client list in force only the own client's documents
    // appear, also in the list of claimed documents.
    ModuleStaat(Dm()).AutoFilter = true;
    rec.FilterGebruiker.clear();
    EXPECT_EQ(Namen(rec), QStringList{QStringLiteral("eigen.pdf")});
    // Both documents are claimed by klaas, so the release list below could show either one;
    // whatever is missing there was left out by another condition.
    qint64 houder = 0;
    LockDocument(Dm(), a, m_klaas, houder);
    LockDocument(Dm(), b, m_klaas, houder);
    TOpenDocumentRec vrijgeven;
    vrijgeven.VrijgeefModus = true;
    // If KlantID did count, this would ask for ander.pdf, the very document that the personal
    // client list hides.
    vrijgeven.KlantID = ander;  // not used when releasing
    EXPECT_EQ(Namen(vrijgeven), QStringList{QStringLiteral("eigen.pdf")});
    // Without the personal list both claimed documents appear, although KlantID still names one
    // client.
    ModuleStaat(Dm()).AutoFilter = false;
    EXPECT_EQ(Namen(vrijgeven), (QStringList{QStringLiteral("ander.pdf"), QStringLiteral("eigen.pdf")}));
    // Both claims are held by klaas, so filtering on piet leaves nothing.
    vrijgeven.FilterGebruiker = QStringLiteral("piet");
    EXPECT_TRUE(Namen(vrijgeven).isEmpty());
}

// Follows two documents through the bin: both go in, one is put back and the other is deleted for
// good.
TEST_P(DocumentenLijstTest, PrullenbakEnTerugplaatsen)
{
    const qint64 a = Document(QStringLiteral("a.pdf"));
    const qint64 b = Document(QStringLiteral("b.pdf"));
    const QList<TLijstDocument> beide{{a, QStringLiteral("a.pdf")}, {b, QStringLiteral("b.pdf")}};
    // The action returns the names it handled, in the order of the list, each with a line break in
    // front, so the text can be placed straight after a heading.
    EXPECT_EQ(VoerDocumentActieUit(Dm(), TDocumentActie::NaarPrullenbak, beide), QStringLiteral("\r\na.pdf\r\nb.pdf"));
    TOpenDocumentRec prullenbak;
    // The bin is not a separate table: it is the same list, limited to Flag 0 and the chosen
    // kinds.
    prullenbak.Flags.set(0);
    prullenbak.VasteSoorten = true;
    prullenbak.Soorten[0] = QStringLiteral("Bswkvk9661");
    EXPECT_EQ(Namen(prullenbak).size(), 2);
    VoerDocumentActieUit(Dm(), TDocumentActie::Terugplaatsen, {beide.first()});
    EXPECT_EQ(Namen(prullenbak), QStringList{QStringLiteral("b.pdf")});
    // Deleting for good turns the kind into DELETED, as the next test checks, so the condition on
    // kind no longer matches.
    VoerDocumentActieUit(Dm(), TDocumentActie::PermanentVerwijderen, {beide.last()});
    EXPECT_TRUE(Namen(prullenbak).isEmpty());
}

// A return goes to the bin with its next-year document and its own annual
// accounts, and comes back with them; annual accounts that another active
// return has too stay out of the bin. A document another user holds (the
// return or one of its sub-documents) is neither moved nor deleted for good:
// the error names him and nothing changes. Putting back is his way out and
// is not refused.
TEST_P(DocumentenLijstTest, PrullenbakNeemtSubdocumentenMeeEnLaatClaimsVanAnderenStaan)
{
    const qint64 aangifte = Document(QStringLiteral("jansen.a22a"));
    const qint64 volgjaar = Document(QStringLiteral("jansen.a22v"), QStringLiteral("Bswkvk9661-VJ"));
    const qint64 jaarstuk = Document(QStringLiteral("jansen.a22w"), QStringLiteral("Bswkvk9661-JS"));
    const qint64 gedeeld = Document(QStringLiteral("gedeeld.a22w"), QStringLiteral("Bswkvk9661-JS"));
    const qint64 ander = Document(QStringLiteral("ander.a22a"));
    for (const qint64 sub : {volgjaar, jaarstuk, gedeeld}) KoppelSubDocument(Dm(), aangifte, sub);
    // This second link keeps the shared annual accounts active: ander.a22a stays out of the bin
    // throughout the test.
    KoppelSubDocument(Dm(), ander, gedeeld);
    const qint32 klant = Klant();
    CreateKlantenDocumentenRec(Dm(), klant, aangifte, QStringLiteral("A"));
    // Packs five flags into one decimal number, in the order return, next-year document, own
    // accounts, shared accounts, client link. All at 1 gives 1111 * 10 + 1 = 11111; with only the
    // shared accounts active it is 1 * 10 + 0 = 10. This works as long as each flag is a single
    // digit.
    const auto vlaggen = [&] {
        return Getal(QStringLiteral("SELECT SUM(Flag * (CASE ID WHEN %1 THEN 1000 WHEN %2 THEN 100 WHEN %3 THEN 10 ELSE 1 END))"
                                    " FROM TavDocumenten WHERE ID IN (%1, %2, %3, %4)")
                         .arg(aangifte)
                         .arg(volgjaar)
                         .arg(jaarstuk)
                         .arg(gedeeld)) *
                   10 +
               Getal(QStringLiteral("SELECT Flag FROM TavKlantenDocumenten WHERE DocumentID = %1").arg(aangifte));
    };
    // Only the return is chosen; the action has to find the sub-documents by itself.
    const QList<TLijstDocument> lijst{{aangifte, QStringLiteral("jansen.a22a")}};
    // The steps build on each other, so their order matters. The two refusals leave 11111, the
    // third step really moves the return and leaves 10, the fourth is refused in that state, and
    // the last brings everything back to 11111.
    const struct {
        qint64 geclaimd;  // held by klaas while piet acts
        TDocumentActie actie;
        qint64 vlaggen;  // return, next-year, annual accounts, shared, client link
        const char* melding;
    } stappen[] = {
        {volgjaar, TDocumentActie::NaarPrullenbak, 11111, "Document jansen.a22v is in gebruik bij klaas. Er is niets"},
        {aangifte, TDocumentActie::NaarPrullenbak, 11111, "Document jansen.a22a is in gebruik bij klaas. Er is niets"},
        {0, TDocumentActie::NaarPrullenbak, 10, nullptr},
        {aangifte, TDocumentActie::PermanentVerwijderen, 10, "Document jansen.a22a is in gebruik bij klaas. Het is niet"},
        {aangifte, TDocumentActie::Terugplaatsen, 11111, nullptr},
    };
    for (const auto& stap : stappen) {
        SCOPED_TRACE(static_cast<int>(stap.actie));
        // Clears the claim of the previous step, so that at most one document is held in each
        // step.
        VoerUit(QStringLiteral("UPDATE TavDocumenten SET LockGebruikerID = NULL"));
        if (stap.geclaimd != 0)
            VoerUit(QStringLiteral("UPDATE TavDocumenten SET LockGebruikerID = %1 WHERE ID = %2").arg(m_klaas).arg(stap.geclaimd));
        QString fout;
        // The error is caught here because the checks below must also run after a refusal: the
        // flags have to be unchanged then.
        try {
            VoerDocumentActieUit(Dm(), stap.actie, lijst);
        } catch (const ETavFout& e) {
            fout = e.Melding();
        }
        EXPECT_EQ(fout.isEmpty(), stap.melding == nullptr) << fout.toStdString();
        if (stap.melding) EXPECT_TRUE(fout.startsWith(QString::fromUtf8(stap.melding))) << fout.toStdString();
        EXPECT_EQ(vlaggen(), stap.vlaggen);
        // A refusal must not leave a transaction open either, or the next step would run inside
        // it.
        EXPECT_FALSE(Dm().InTransactie());
    }
    // The last step left the return claimed by klaas. With that claim gone the same deletion
    // succeeds, this time from the active state instead of from the bin.
    VoerUit(QStringLiteral("UPDATE TavDocumenten SET LockGebruikerID = NULL"));
    EXPECT_EQ(VoerDocumentActieUit(Dm(), TDocumentActie::PermanentVerwijderen, lijst), QStringLiteral("\r\njansen.a22a"));
    // Deleting for good keeps the row in TavDocumenten and only gives it another kind.
    EXPECT_EQ(Getal(QStringLiteral("SELECT COUNT(*) FROM TavDocumenten WHERE ID = %1 AND SoortDocument = 'DELETED'").arg(aangifte)),
              1);
}

// On PostgreSQL this first tries a login without rights, then the holder and then an
// administrator. The other database goes straight to the common part at the end.
TEST_P(DocumentenLijstTest, ClaimVanEenAnderAlleenDoorBeheerderVrijgegeven)
{
    const qint64 a = Document(QStringLiteral("a.pdf"));
    qint64 houder = 0;
    ASSERT_TRUE(LockDocument(Dm(), a, m_klaas, houder));
    if (IsPostgres()) {
        // A secured database: a login without the manager role may not.
        Dm().ConStrInfo().Authenticatie = dbauth::Wachtwoord;
        // Roles are shared by all databases on a server, so the process number keeps simultaneous
        // test runs apart.
        const QString rol = QStringLiteral("dl_gewoon_") + QString::number(QCoreApplication::applicationPid());
        VoerUit(QStringLiteral("DROP ROLE IF EXISTS ") + rol);
        VoerUit(QStringLiteral("CREATE ROLE ") + rol + QStringLiteral(" NOLOGIN"));
        m_rollen << rol;
        ModuleStaat(Dm()).WisLogin();
        // The ID is still that of piet, while the login name becomes the plain role. The ID tells
        // who holds a claim, and the login name tells which rights the user has.
        ModuleStaat(Dm()).HuidigeGebruiker.ID = m_piet;
        ModuleStaat(Dm()).HuidigeGebruiker.Gebruikersnaam = rol;
        EXPECT_THROW(GeefDocumentVrij(Dm(), a), ETavFout);
        // The refusal must also leave the claim itself in place.
        EXPECT_EQ(Getal(QStringLiteral("SELECT LockGebruikerID FROM TavDocumenten WHERE ID = %1").arg(a)), m_klaas);
        // The holder himself may.
        ModuleStaat(Dm()).HuidigeGebruiker.ID = m_klaas;
        // Only the ID has changed and the login is still the plain role, so being the holder is
        // enough.
        GeefDocumentVrij(Dm(), a);
        EXPECT_EQ(Getal(QStringLiteral("SELECT COUNT(*) FROM TavDocumenten WHERE ID = %1 AND LockGebruikerID IS NULL")
                            .arg(a)),
                  1);
        // Claims the document again, so that the common part below starts from the same state on
        // both databases.
        ASSERT_TRUE(LockDocument(Dm(), a, m_klaas, houder));
        ModuleStaat(Dm()).WisLogin();
        ModuleStaat(Dm()).HuidigeGebruiker.ID = m_piet;
        ModuleStaat(Dm()).HuidigeGebruiker.Gebruikersnaam = ibtest::PgParameters().user;  // an administrator
    }
    QStringList log;
    // Catches the messages meant for the log in the database; only the third argument, the text,
    // is kept.
    FoutRoutineDiensten().registreerInDatabase = [&log](const QString&, const QString&, const QString& melding) {
        log << melding;
    };
    EXPECT_EQ(VoerDocumentActieUit(Dm(), TDocumentActie::Vrijgeven, {{a, QStringLiteral("a.pdf")}}),
              QStringLiteral("\r\na.pdf"));
    EXPECT_EQ(Getal(QStringLiteral("SELECT COUNT(*) FROM TavDocumenten WHERE ID = %1 AND LockGebruikerID IS NULL").arg(a)),
              1);
    // This stops the test when nothing was logged, since first() may not be called on an empty
    // list.
    ASSERT_EQ(log.size(), 1);
    // On PostgreSQL the login name is now that of the server's user, yet the message must say
    // piet, so the name has to follow from the user ID.
    EXPECT_TRUE(log.first().contains(QStringLiteral("van klaas vrijgegeven door piet"))) << log.first().toStdString();
}

// Tests written with TEST_P run only once their suite is instantiated for its parameters, so this
// line must stay.
IB_DB_TESTS(DocumentenLijstTest);

}  // namespace
