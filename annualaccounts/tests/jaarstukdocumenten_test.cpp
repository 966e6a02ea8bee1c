// Annual accounts as documents of the client database, on SQLite and
// PostgreSQL: finding them through the client links, storing and opening
// them, their lock states and the question when a return is converted.
#include "annualaccounts/jaarstukbestanden.h"
#include "annualaccounts/jaarstukdocumenten.h"
#include "annualaccounts/ondernemingsrecord.h"
#include "database/documentclaims.h"
#include "database/documenten.h"
#include "database/documentgroepen.h"
#include "database/documentkoppelingen.h"
#include "database/klanten.h"
#include "database/modulestaat.h"
#include "database/tavdataset.h"
#include "database/tests/dbtestfixture.h"
#include "foundation/constrinfo.h"
#include "foundation/errormessage.h"

#include <QSqlQuery>

namespace {

// Gives each test a filled client database with two users and two clients, and an omgeving that
// describes the return being edited: its name, user, clients and databases. Tests change omgeving
// to play other situations, such as a return that is read-only, being locked or converted.
// Messages to the user are collected in meldingen instead of being shown.
class JaarstukDocumentTest : public ibtest::VolledigeDbTest {
protected:
    void SetUp() override
    {
        VolledigeDbTest::SetUp();
        // A skip or fatal failure in the base SetUp only leaves that function, so it has to be
        // checked here. Otherwise the lines below would use a database that was not set up.
        if (IsSkipped() || HasFatalFailure()) return;
        Dm().ConStrInfo().Authenticatie = IsPostgres() ? dbauth::Geen : dbauth::Bestand;
        // Replaces the message box, which would otherwise wait for a user. The function refers to
        // this fixture object, so TearDown must put the original back before the object is gone.
        FoutRoutineDiensten().toonMelding = [this](const QString& m, TMsgDlgType, TMsgDlgButtons, int) {
            meldingen << m;
            return antwoord;
        };
        piet = Gebruiker(QStringLiteral("piet"), QStringLiteral("Piet Jansen"));
        klaas = Gebruiker(QStringLiteral("klaas"), QStringLiteral("Klaas Vos"));
        // Piet is the user at work, both in the module state and in omgeving. Klaas exists only to
        // hold a document that Piet then finds in use.
        ModuleStaat(Dm()).HuidigeGebruiker.ID = piet;
        omgeving.aangifteNaam = QStringLiteral("Jansen");
        omgeving.gebruikerID = piet;
        // The order matters: the first client is the declarant (owner 0) and the second the
        // partner (owner 1). The tests unpack the pair in this order.
        omgeving.klanten = {Klant(), Klant()};
        // With both set to the same database the document id stored in an enterprise counts. A
        // test that gives them different values switches that id off.
        omgeving.aangifteDatabase = omgeving.huidigeDatabase = DatabaseGUID(Dm());
    }
    void TearDown() override
    {
        // A test can leave a choice function behind that refers to its own local variables, so the
        // services are reset before another test could call it.
        JaarstukDocumentDiensten() = TJaarstukDocumentDiensten{};
        HerstelFoutRoutineDiensten();
        VolledigeDbTest::TearDown();
    }

    qint64 Gebruiker(const QString& login, const QString& naam)
    {
        QSqlQuery q(Dm().Verbinding());
        q.prepare(QStringLiteral("INSERT INTO TavGebruikers (Gebruikersnaam, Naam, Flag) VALUES (?, ?, 1)"));
        q.addBindValue(login);
        q.addBindValue(naam);
        EXPECT_TRUE(q.exec());
        // The new id is read back by login name, which works the same way on both kinds of
        // database but requires each login to be used once per test.
        TTavDataSet d(cursorsoort::Vooruit,
                      QStringLiteral("SELECT ID FROM TavGebruikers WHERE Gebruikersnaam = '") + login + QLatin1Char('\''));
        return d.Waarde(QStringLiteral("ID")).toLongLong();
    }
    qint32 Klant()
    {
        TavKlantenRec k;
        k.NieuweKlant = true;
        BergKlant(Dm(), k);
        return k.ID;
    }
    qint64 Document(const QString& naam, const QByteArray& inhoud,
                    const QString& soort = QStringLiteral("Bswkvk9661-JS"))
    {
        TTavDocumentRec rec;
        rec.Bestandsnaam = naam;
        rec.SoortDocument = soort;
        BergDocumentUitStream(Dm(), inhoud, rec);
        return rec.ID;
    }
    // An enterprise kept in the database, with its name, sequence number and owner.
    static TOnderneming Onderneming(int volgnummer = 1, int eigenaar = 0)
    {
        TOnderneming o;
        LeegOndernemingsrecord(o.Link);
        o.Link.ZetTekst(olr::Naam, 40, QStringLiteral("Bakkerij"));
        o.Link.ZetInt32(olr::Volgnummer, volgnummer);
        o.ZetEigenaar(eigenaar);
        o.KoppelStatus = ond::KoppelingGekoppeld;
        return o;
    }
    // Reads the record from the database again, so that a check on the lock, the flag or the
    // read-only mark sees what was stored and not what an object in memory says.
    TTavDocumentRec Lees(qint64 id)
    {
        TTavDocumentRec rec;
        EXPECT_TRUE(GetDocument(Dm(), id, rec, true));
        return rec;
    }
    QByteArray Inhoud(qint64 id)
    {
        QByteArray inhoud;
        QString melding;
        TTavDocumentRec rec;
        EXPECT_TRUE(LaadDocument(Dm(), id, inhoud, false, melding, false, rec)) << melding.toStdString();
        return inhoud;
    }
    // Counts the rows instead of only testing for one, so a link that was made twice shows up as
    // 2. A failing query gives -1, which cannot be mistaken for "no link".
    int Koppelingen(qint32 klant, qint64 document, const QString& kenmerk)
    {
        QSqlQuery q(Dm().Verbinding());
        q.prepare(QStringLiteral("SELECT COUNT(*) FROM TavKlantenDocumenten WHERE KlantID = ? AND DocumentID = ? AND Kenmerk = ?"));
        q.addBindValue(klant);
        q.addBindValue(document);
        q.addBindValue(kenmerk);
        return q.exec() && q.next() ? q.value(0).toInt() : -1;
    }

    TJaarstukOmgeving omgeving;
    QStringList meldingen;
    int antwoord = mr::OK;
    qint64 piet = 0;
    qint64 klaas = 0;
};

TEST_P(JaarstukDocumentTest, ZoektViaKlantkoppelingEnNaam)
{
    const auto [aangever, partner] = omgeving.klanten;
    const qint64 eerste = Document(QStringLiteral("bakker.a22w"), "a");
    const qint64 tweede = Document(QStringLiteral("o'brien.a22w"), "b");
    const qint64 ander = Document(QStringLiteral("brief.pdf"), "c", QStringLiteral("PDF_tekst"));
    CreateKlantenDocumentenRec(Dm(), aangever, eerste, QStringLiteral("2"));
    CreateKlantenDocumentenRec(Dm(), aangever, tweede, QStringLiteral("1"));
    CreateKlantenDocumentenRec(Dm(), partner, tweede, QStringLiteral("2"));
    // This letter has the same client and number as the first document. Only its kind, which is
    // not that of annual accounts, keeps it out of the result for number 2.
    CreateKlantenDocumentenRec(Dm(), aangever, ander, QStringLiteral("2"));
    // The kinds are spelled differently on purpose: one in lower case and one with another prefix.
    // Both must be recognised as annual accounts.
    const QList<TSubDocument> lijst{{static_cast<int32_t>(eerste), QStringLiteral("bakker.a22w"), QStringLiteral("bswkvk9661-js")},
                                    {static_cast<int32_t>(tweede), QStringLiteral("o'brien.a22w"), QStringLiteral("Kalvor2021-JS")},
                                    {static_cast<int32_t>(ander), QStringLiteral("brief.pdf"), QStringLiteral("PDF_tekst")}};

    // The sequence number picks the link of the owner's client.
    EXPECT_EQ(ZoekJaarstukDocumentInLijst(Dm(), Onderneming(2, 0), lijst, omgeving), eerste);
    EXPECT_EQ(ZoekJaarstukDocumentInLijst(Dm(), Onderneming(1, 0), lijst, omgeving), tweede);
    // The same number 2 leads to another document here, because owner 1 is looked up under the
    // partner's client.
    EXPECT_EQ(ZoekJaarstukDocumentInLijst(Dm(), Onderneming(2, 1), lijst, omgeving), tweede);
    // No link: the document name, an apostrophe in it included.
    TOnderneming o = Onderneming(7);
    o.Link.ZetTekst(olr::Bestandsnaam, 40, QStringLiteral("O'Brien.a22w"));
    EXPECT_EQ(ZoekJaarstukDocumentInLijst(Dm(), o, lijst, omgeving), tweede);
    // Neither a link nor the name: nothing.
    o.Link.ZetTekst(olr::Bestandsnaam, 40, QStringLiteral("onbekend"));
    EXPECT_EQ(ZoekJaarstukDocumentInLijst(Dm(), o, lijst, omgeving), 0);
    // The stored id counts first when the return is of this database.
    o.Link.ZetInt32(olr::DocumentID, static_cast<int32_t>(eerste));
    EXPECT_EQ(ZoekJaarstukDocumentInLijst(Dm(), o, lijst, omgeving), eerste);
    omgeving.aangifteDatabase = QStringLiteral("{elders}");
    // The return now comes from another database, where the same id may belong to a different
    // document. It is ignored, and as the link and the name give nothing either, the result is 0.
    EXPECT_EQ(ZoekJaarstukDocumentInLijst(Dm(), o, lijst, omgeving), 0);
    // Two links with the same sequence number: the first one found stands.
    CreateKlantenDocumentenRec(Dm(), aangever, tweede, QStringLiteral("2"));
    const qint32 gevonden = ZoekJaarstukDocumentInLijst(Dm(), Onderneming(2, 0), lijst, omgeving);
    EXPECT_TRUE(gevonden == eerste || gevonden == tweede);
}

// The server restarted while the adviser worked (his connection ended while
// idle): looking up the enterprise's annual accounts connects again as every
// other statement does and finds them by their client link.
TEST_P(JaarstukDocumentTest, ZoektNaHerstartVanDeServer)
{
    if (!IsPostgres()) GTEST_SKIP() << "the file database has no server";
    const auto [aangever, partner] = omgeving.klanten;
    const qint64 document = Document(QStringLiteral("bakker.a22w"), "a");
    CreateKlantenDocumentenRec(Dm(), aangever, document, QStringLiteral("2"));
    const QList<TSubDocument> lijst{{static_cast<int32_t>(document), QStringLiteral("bakker.a22w"), QStringLiteral("Bswkvk9661-JS")}};
    QSqlQuery q(Dm().Verbinding());
    // Asks for the process that serves this very connection, so that exactly this one can be ended
    // from outside.
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT pg_backend_pid()")) && q.next());
    const QString pid = q.value(0).toString();
    q.finish();
    // The process is ended over a separate management connection. The second argument lets the
    // server wait up to ten seconds for it to be gone, so the search below surely starts on a
    // broken connection.
    const QString fout = ibtest::PgTestDatabase::Beheer([&pid](QSqlQuery& beheer) {
        return ibtest::PgTestDatabase::Voer(beheer, QStringLiteral("SELECT pg_terminate_backend(") + pid + QStringLiteral(", 10000)"));
    });
    ASSERT_TRUE(fout.isEmpty()) << fout.toStdString();
    // The start value -1 differs from 0, the result for "not found", so a failed check shows
    // whether the search ended normally or threw. In the latter case the text of the exception is
    // printed with it.
    qint32 gevonden = -1;
    QString melding;
    try {
        gevonden = ZoekJaarstukDocumentInLijst(Dm(), Onderneming(2, 0), lijst, omgeving);
    } catch (const std::exception& e) {
        melding = QString::fromUtf8(e.what());
    }
    EXPECT_EQ(gevonden, document) << melding.toStdString();
}

TEST_P(JaarstukDocumentTest, BewaartEnOpentDeJaarstukken)
{
    const auto [aangever, partner] = omgeving.klanten;
    // Owner 2 stands for both persons, which is why two client links are expected below for a
    // single document.
    TOnderneming a = Onderneming(1, 2);
    a.JaarstukStream = "jaarstukken A";
    // There is no file name yet, so the document is named after the return: "Jansen" becomes
    // "jansen.a22w".
    ASSERT_TRUE(BewaarJaarstukDocument(Dm(), a, omgeving)) << meldingen.join('|').toStdString();
    const qint64 idA = a.JaarstukDocumentID;
    ASSERT_NE(idA, 0);
    // The id is kept both in the object and in the link record. The latter is what a later opening
    // starts from.
    EXPECT_EQ(a.Link.Int32(olr::DocumentID), idA);
    TTavDocumentRec rec = Lees(idA);
    EXPECT_EQ(rec.Bestandsnaam, "jansen.a22w");
    EXPECT_EQ(rec.SoortDocument, "Bswkvk9661-JS");
    EXPECT_EQ(rec.Omschrijving, "Bakkerij - Jaarstukken 2021");
    // The document stays claimed for the user after it is stored, so nobody else can edit it while
    // the return is open.
    EXPECT_EQ(rec.LockGebruikerID, piet);
    EXPECT_EQ(Inhoud(idA), "jaarstukken A");
    // Owner "both": linked to both clients with the sequence number.
    EXPECT_EQ(Koppelingen(aangever, idA, QStringLiteral("1")), 1);
    EXPECT_EQ(Koppelingen(partner, idA, QStringLiteral("1")), 1);

    // A second enterprise under the same name gets the first free one.
    TOnderneming b = Onderneming(2, 0);
    b.JaarstukStream = "jaarstukken B";
    ASSERT_TRUE(BewaarJaarstukDocument(Dm(), b, omgeving));
    // The second enterprise has no file name either and would also become "jansen.a22w". That name
    // is taken, so the counter is added, and it starts at 02.
    EXPECT_EQ(Lees(b.JaarstukDocumentID).Bestandsnaam, "jansen02.a22w");
    EXPECT_EQ(Koppelingen(partner, b.JaarstukDocumentID, QStringLiteral("2")), 0);

    // Storing again overwrites the same document.
    a.JaarstukStream = "jaarstukken A2";
    ASSERT_TRUE(BewaarJaarstukDocument(Dm(), a, omgeving));
    EXPECT_EQ(a.JaarstukDocumentID, idA);
    EXPECT_EQ(Inhoud(idA), "jaarstukken A2");

    // Moved to the recycle bin meanwhile, it is not stored into nor brought back.
    ZetDocumentFlag(Dm(), idA, 0);
    a.JaarstukStream = "jaarstukken A3";
    meldingen.clear();
    EXPECT_FALSE(BewaarJaarstukDocument(Dm(), a, omgeving));
    EXPECT_TRUE(meldingen.join('|').contains(QStringLiteral("is naar de prullenbak verplaatst en is niet opgeslagen")))
        << meldingen.join('|').toStdString();
    EXPECT_EQ(Lees(idA).Flag, 0);
    HerstelDocument(Dm(), idA);
    // After restoring, the content is still A2, which proves that the refused A3 was not written
    // while the document lay in the bin.
    EXPECT_EQ(Inhoud(idA), "jaarstukken A2");

    // Opening by the stored id: the stream, an editable state and the file
    // name of the document ("*" for the return's own name).
    TOnderneming terug = Onderneming(1);
    terug.Link.ZetInt32(olr::DocumentID, static_cast<int32_t>(idA));
    ASSERT_TRUE(OpenJaarstukDocument(Dm(), terug, omgeving)) << meldingen.join('|').toStdString();
    EXPECT_EQ(terug.JaarstukStream, "jaarstukken A2");
    EXPECT_EQ(terug.KoppelStatus, ond::KoppelingGekoppeld);
    // The document has the return's own name, so the link record gets "*" and not "jansen.a22w".
    // The second enterprise below keeps its full name, as the counter makes it differ.
    EXPECT_EQ(terug.Link.Tekst(olr::Bestandsnaam, 40), "*");
    EXPECT_EQ(terug.Link.Int32(olr::DocumentVlag), 1);
    TOnderneming terugB = Onderneming(2);
    terugB.Link.ZetInt32(olr::DocumentID, b.JaarstukDocumentID);
    ASSERT_TRUE(OpenJaarstukDocument(Dm(), terugB, omgeving));
    EXPECT_EQ(terugB.JaarstukStream, "jaarstukken B");
    EXPECT_EQ(terugB.Link.Tekst(olr::Bestandsnaam, 40), "jansen02.a22w");

    // Without an id the name finds it; a name that is nowhere gives state 0.
    TOnderneming opNaam = Onderneming(3);
    ASSERT_TRUE(OpenJaarstukDocument(Dm(), opNaam, omgeving));
    EXPECT_EQ(opNaam.JaarstukDocumentID, idA);
    TOnderneming nergens = Onderneming(4);
    nergens.Link.ZetTekst(olr::Bestandsnaam, 40, QStringLiteral("nergens.a22w"));
    EXPECT_FALSE(OpenJaarstukDocument(Dm(), nergens, omgeving));
    EXPECT_EQ(nergens.KoppelStatus, ond::KoppelingGeen);

    // An enterprise whose accounts were not found is not stored.
    nergens.KoppelStatus = ond::KoppelingNietGevonden;
    EXPECT_FALSE(BewaarJaarstukDocument(Dm(), nergens, omgeving));
}

TEST_P(JaarstukDocumentTest, VergrendelingsstatenBijOpenen)
{
    struct Geval {
        const char* naam;
        bool geclaimdDoorAnder;
        bool alleenLezen;
        bool aangifteAlleenLezen;
        int staat;
    };
    // A claim by another user and the read-only mark are independent, and the two together have a
    // state of their own. The last case shows that a read-only return makes a document read-only
    // that is not marked so itself.
    const Geval gevallen[] = {
        {"vrij", false, false, false, ond::KoppelingGekoppeld},
        {"in gebruik", true, false, false, jaarstukdoc::InGebruik},
        {"alleen lezen", false, true, false, jaarstukdoc::AlleenLezen},
        {"alleen lezen en in gebruik", true, true, false, jaarstukdoc::AlleenLezenInGebruik},
        {"aangifte alleen lezen", false, false, true, jaarstukdoc::AlleenLezen},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        // Each case stores a new document under the same name. The earlier ones are already in the
        // recycle bin by then, through the update at the end of the loop.
        const qint64 id = Document(QStringLiteral("jansen.a22w"), "inhoud");
        TTavDocumentRec rec = Lees(id);
        rec.AlleenLezen = g.alleenLezen;
        BergOvrDocumentInfo(Dm(), rec);
        qint64 houder = 0;
        if (g.geclaimdDoorAnder) {
            ASSERT_TRUE(LockDocument(Dm(), id, klaas, houder));
        }
        omgeving.alleenLezen = g.aangifteAlleenLezen;
        TOnderneming o = Onderneming();
        o.Link.ZetInt32(olr::DocumentID, static_cast<int32_t>(id));
        ASSERT_TRUE(OpenJaarstukDocument(Dm(), o, omgeving)) << meldingen.join('|').toStdString();
        EXPECT_EQ(o.KoppelStatus, g.staat);
        // The holder is reported by full name, not by login, and stays empty when nobody else has
        // the document.
        EXPECT_EQ(o.Houder, g.geclaimdDoorAnder ? "Klaas Vos" : "");
        // Only an editable document is claimed for the user.
        EXPECT_EQ(Lees(id).LockGebruikerID, g.geclaimdDoorAnder ? klaas : g.staat == 1 ? piet : 0);
        // A document of another user or read-only is not written.
        o.JaarstukStream = "gewijzigd";
        if (g.staat != 1) {
            // Storing reports success although nothing is written: a document that may not be
            // changed is passed over and is no error, so the content must still be the original.
            EXPECT_TRUE(BewaarJaarstukDocument(Dm(), o, omgeving));
            EXPECT_EQ(Inhoud(id), "inhoud");
        }
        VoerUit(QStringLiteral("UPDATE TavDocumenten SET Flag = 0"));
    }

    // While the return is being unlocked the read-only mark is cleared.
    const qint64 id = Document(QStringLiteral("jansen.a22w"), "inhoud");
    TTavDocumentRec rec = Lees(id);
    rec.AlleenLezen = true;
    BergOvrDocumentInfo(Dm(), rec);
    // The return itself is also read-only here. Unlocking takes precedence over that and over the
    // mark on the document, so it opens as editable.
    omgeving.alleenLezen = true;
    omgeving.ontgrendelen = true;
    TOnderneming o = Onderneming();
    o.Link.ZetInt32(olr::DocumentID, static_cast<int32_t>(id));
    ASSERT_TRUE(OpenJaarstukDocument(Dm(), o, omgeving));
    EXPECT_EQ(o.KoppelStatus, ond::KoppelingGekoppeld);
    EXPECT_FALSE(Lees(id).AlleenLezen);

    // Locking the return stores the accounts read-only, in state 3.
    omgeving.alleenLezen = false;
    omgeving.ontgrendelen = false;
    // The enterprise opened above is reused, because it is in the editable state that writing
    // requires. The new content must be stored together with the mark, not dropped because of it.
    omgeving.vergrendelen = true;
    o.JaarstukStream = "vergrendeld";
    ASSERT_TRUE(BewaarJaarstukDocument(Dm(), o, omgeving));
    EXPECT_EQ(o.KoppelStatus, jaarstukdoc::AlleenLezen);
    EXPECT_TRUE(Lees(id).AlleenLezen);
    EXPECT_EQ(Inhoud(id), "vergrendeld");
}

TEST_P(JaarstukDocumentTest, ConversieVraagtWatErMetAanwezigeJaarstukkenGebeurt)
{
    // The choices are: 0 keeps the existing accounts and loads them into the enterprise, 1
    // overwrites them with the converted ones, and 2 stores the converted ones as a separate
    // document and leaves the existing one alone.
    struct Geval {
        int keuze;
        const char* inhoudNa;   // the enterprise's stream after the store
        bool zelfdeDocument;    // the existing document is the enterprise's
        const char* bestaandNa; // the existing document's content after the store
    };
    const Geval gevallen[] = {
        {0, "al aanwezig", true, "al aanwezig"},
        {1, "geconverteerd", true, "geconverteerd"},
        {2, "geconverteerd", false, "al aanwezig"},
    };
    omgeving.conversie = true;
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.keuze);
        const qint64 vorigJaar = Document(QStringLiteral("jansen.A21w"), "2020", QStringLiteral("Kalvor2021-JS"));
        const qint64 bestaand = Document(QStringLiteral("bestaand.a22w"), "al aanwezig");
        // Records that the existing document was converted from last year's. This pair is how the
        // store finds it, since its name, "bestaand.a22w", is not the one the enterprise would
        // get.
        UpdateConversie(Dm(), vorigJaar, bestaand);
        QString toelichting;
        // Stands in for the choice dialog and keeps its text for the check below. It refers to
        // variables of this round of the loop, so each round sets a new one.
        JaarstukDocumentDiensten().kies = [&](const QString& t, const QString&, const QStringList& opties) {
            toelichting = t;
            EXPECT_EQ(opties.size(), 3);
            return g.keuze;
        };
        TOnderneming o = Onderneming();
        o.Link.ZetInt32(olr::VorigJaarDocument, static_cast<int32_t>(vorigJaar));
        o.JaarstukStream = "geconverteerd";
        ASSERT_TRUE(BewaarJaarstukDocument(Dm(), o, omgeving)) << meldingen.join('|').toStdString();
        EXPECT_EQ(toelichting, "De jaarstukken van Bakkerij voor \r\naangiftejaar 2021 zijn al aanwezig en mogelijk ingevuld.");
        EXPECT_EQ(o.JaarstukStream, g.inhoudNa);
        // Only choice 2 may end with another document id; with 0 and 1 the enterprise takes over
        // the existing document.
        EXPECT_EQ(o.JaarstukDocumentID == bestaand, g.zelfdeDocument);
        EXPECT_EQ(Inhoud(bestaand), g.bestaandNa);
        // The pair is recorded with the enterprise's document.
        EXPECT_EQ(GetConversieDocumentID(Dm(), vorigJaar), o.JaarstukDocumentID);
        // Clears the names for the next round, which creates documents called "jansen.A21w" and
        // "bestaand.a22w" again.
        VoerUit(QStringLiteral("UPDATE TavDocumenten SET Flag = 0"));
    }

    // Cancelling the choice stops the conversion.
    const qint64 vorigJaar = Document(QStringLiteral("jansen.A21w"), "2020", QStringLiteral("Kalvor2021-JS"));
    const qint64 bestaand = Document(QStringLiteral("bestaand.a22w"), "al aanwezig");
    UpdateConversie(Dm(), vorigJaar, bestaand);
    // A result of -1 means that the dialog was cancelled. It is none of the three choices and must
    // not be treated as one.
    JaarstukDocumentDiensten().kies = [](const QString&, const QString&, const QStringList&) { return -1; };
    TOnderneming o = Onderneming();
    o.Link.ZetInt32(olr::VorigJaarDocument, static_cast<int32_t>(vorigJaar));
    // Cancelling is reported by an exception and not by the result false, so reaching the line
    // after the call is a failure in itself.
    try {
        BewaarJaarstukDocument(Dm(), o, omgeving);
        ADD_FAILURE() << "no exception";
    } catch (const ETavFout& e) {
        EXPECT_EQ(FoutTekst(e), "Converteren jaarstukken geannuleerd.");
    }
}

// Runs the tests above for the supported databases. Tests written with TEST_P do not run until
// they are instantiated in this way.
IB_DB_TESTS(JaarstukDocumentTest);

}  // namespace
