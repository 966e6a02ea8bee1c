// The bookkeeping of a return's document on a real client database (SQLite
// and PostgreSQL): its client and sub-document links, the next-year
// sub-document, the check that a person's return is not kept in two
// documents, and the checks before a converted document opens.

#include "database/aangifteinfo.h"
#include "database/codetabellen.h"
#include "database/documentclaims.h"
#include "database/documenten.h"
#include "database/documentkoppelingen.h"
#include "database/klanten.h"
#include "database/modulestaat.h"
#include "database/onderhoud.h"
#include "database/tavdataset.h"
#include "foundation/errormessage.h"
#include "foundation/tavfout.h"
#include "shell/aangiftedocument.h"
#include "shell/nieuweaangifte.h"
#include "shell/openaangifte.h"
#include "shell/tests/shelldbtest.h"

namespace {

// Exercises the functions that tie a return's document to its clients, its sub-documents and its
// TavAangifte row, and judges them by reading the tables back with plain SQL. SetUp stores one
// user and two clients; a test then adds documents and return rows, calls the function under test,
// and compares link lists, flags or document ids. Dialogs are played through two inherited lists:
// antwoorden holds the replies in the order they will be used, meldingen collects the texts shown.
// A test therefore fills antwoorden before the call and clears meldingen before it counts again.
class AangifteDocumentTest : public ShellDbTest {
protected:
    void SetUp() override
    {
        ShellDbTest::SetUp();
        // A skip or fatal failure in the base SetUp returns from that function only, so it is
        // checked here again; without this the inserts below would run with no usable database.
        if (IsSkipped() || HasFatalFailure()) return;
        VoerUit(QStringLiteral("INSERT INTO TavGebruikers (Gebruikersnaam, Naam, Flag) VALUES ('piet', 'Piet Jansen', 1)"));
        // The insert names no ID, so the database hands it out and it has to be read back by user
        // name.
        piet = Getal(QStringLiteral("SELECT ID FROM TavGebruikers WHERE Gebruikersnaam = 'piet'"));
        ModuleStaat(Dm()).HuidigeGebruiker.ID = piet;
        aangever = Klant();
        partner = Klant();
    }

    // Stores a new client and returns its id, which BergKlant writes back into the record.
    qint32 Klant()
    {
        TavKlantenRec k;
        k.NieuweKlant = true;
        BergKlant(Dm(), k);
        return k.ID;
    }
    // Reads the first column of the first row as a number. No row gives -1, which keeps a missing
    // row apart from a stored 0, such as the Flag of a recycled document.
    qint64 Getal(const QString& sql)
    {
        TTavDataSet d(cursorsoort::Vooruit, sql);
        return d.Eof() ? -1 : d.Waarde(d.VeldNamen().first()).toLongLong();
    }
    // Turns each row into one string with its columns joined by a colon, so client 12 with mark A
    // becomes "12:A". No rows give an empty list. The order is that of the query, and the
    // comparisons depend on it.
    QStringList Rijen(const QString& sql)
    {
        QStringList uit;
        for (TTavDataSet d(cursorsoort::Vooruit, sql); !d.Eof(); d.Next()) {
            QStringList rij;
            for (const QString& veld : d.VeldNamen()) rij << d.Waarde(veld).toString();
            uit << rij.join(QLatin1Char(':'));
        }
        return uit;
    }
    // Stores a document with fixed contents, as the tests look at links, names and flags only. The
    // id is returned in 64 bits, while return rows and several functions take 32 bits; hence the
    // casts at the callers.
    qint64 Document(const QString& naam, const QString& soort = QStringLiteral("Bswkvk9661"))
    {
        TTavDocumentRec rec;
        rec.Bestandsnaam = naam;
        rec.SoortDocument = soort;
        BergDocumentUitStream(Dm(), QByteArray("inhoud"), rec);
        return rec.ID;
    }
    // Lists the document's client links as "id:mark", ordered by client id. The expected lists
    // name aangever before partner because SetUp stores it first.
    QStringList Klanten(qint64 doc)
    {
        return Rijen(QStringLiteral("SELECT KlantID, Kenmerk FROM TavKlantenDocumenten WHERE DocumentID = %1 ORDER BY KlantID")
                         .arg(doc));
    }
    // Lists the ids of the linked sub-documents as text, but in the numeric order of the query.
    QStringList Subs(qint64 doc)
    {
        return Rijen(QStringLiteral("SELECT SubDocumentID FROM TavSubDocumenten WHERE HoofdDocumentID = %1 ORDER BY SubDocumentID")
                         .arg(doc));
    }
    // Adds a return row for the client, with the same year, period and tax each time. Document 0
    // gives a row that has no document yet.
    qint32 AangifteRij(qint32 klant, qint32 document)
    {
        TTavAangifteRec rec;
        rec.Nieuw = true;
        rec.KlantID = klant;
        rec.Jaar = 2021;
        rec.Periode = 40;
        rec.BelastingMiddel = 1;
        rec.HuidigeTaakCode = 200;
        rec.DocumentID = document;
        BergAangifteInfo(Dm(), rec);
        return rec.ID;
    }

    qint64 piet = 0;
    qint32 aangever = 0, partner = 0;
};

// KoppelAangifteDocument takes its arguments as the complete wanted state and not as an addition:
// links that are not named disappear. The three calls work on the same document, so each starts
// from what the one before left behind.
TEST_P(AangifteDocumentTest, KoppelingenWordenBijElkeOpslagHerbouwd)
{
    const qint64 doc = Document(QStringLiteral("jansen.a22a"));
    const qint64 js = Document(QStringLiteral("bv.a22w"), kJaarstukDocumentSoort);
    const qint64 vj = Document(QStringLiteral("jansen.a22v"), kVjDocumentSoort);
    const qint64 oud = Document(QStringLiteral("oud.a22w"), kJaarstukDocumentSoort);
    const qint32 vreemde = Klant();
    // Two leftovers for the rebuild to remove: the link of a client who is neither declarant nor
    // partner, and a sub-document that the next call does not name.
    CreateKlantenDocumentenRec(Dm(), vreemde, doc, QString());
    KoppelSubDocument(Dm(), doc, oud);

    // With a partner: declarant "A", partner "E", the stranger and the old sub-document go.
    KoppelAangifteDocument(Dm(), doc, {vj, 0, js, js}, aangever, partner);
    EXPECT_EQ(Klanten(doc), (QStringList{QStringLiteral("%1:A").arg(aangever), QStringLiteral("%1:E").arg(partner)}));
    // Four ids went in as {vj, 0, js, js} and two links come out: the 0 stands for no document,
    // and the repeated js adds no second row.
    QStringList verwacht{QString::number(js), QString::number(vj)};
    // Both sides are sorted as text, because the query sorts by number: ids 9 and 10 come back as
    // 9, 10, while as strings "10" sorts before "9".
    verwacht.sort();
    QStringList subs = Subs(doc);
    subs.sort();
    EXPECT_EQ(subs, verwacht);

    // The partner left and no sub-documents remain: every sub-document link goes.
    KoppelAangifteDocument(Dm(), doc, {}, aangever, 0);
    EXPECT_EQ(Klanten(doc), QStringList{QStringLiteral("%1:A").arg(aangever)});
    EXPECT_TRUE(Subs(doc).isEmpty());
    // A return without a client keeps the links it has.
    KoppelAangifteDocument(Dm(), doc, {}, 0, 0);
    EXPECT_EQ(Klanten(doc), QStringList{QStringLiteral("%1:A").arg(aangever)});
    EXPECT_TRUE(meldingen.isEmpty()) << meldingen.join(u'|').toStdString();
}

// A client merged into another ("Dubbele sofinummers verwijderen") after
// the return was read gets no link back at its next store: the store is
// refused, and the document keeps only the kept client.
TEST_P(AangifteDocumentTest, SamengevoegdeKlantKrijgtGeenKoppelingTerug)
{
    const qint64 doc = Document(QStringLiteral("jansen.a22a"));
    KoppelAangifteDocument(Dm(), doc, {}, aangever, 0);
    QStringList resultaat;
    // The first client is the one that disappears and the second the one that is kept, so the
    // document's link must move from aangever to partner.
    OntdubbelKlant(Dm(), aangever, partner, resultaat);
    ASSERT_EQ(resultaat.size(), 1);
    // Written as try with ADD_FAILURE instead of EXPECT_THROW, since the text of the error has to
    // be checked as well.
    try {
        KoppelAangifteDocument(Dm(), doc, {}, aangever, 0);
        ADD_FAILURE() << "gekoppeld aan een samengevoegde klant";
    } catch (const ETavFout& e) {
        EXPECT_TRUE(e.Melding().contains(QStringLiteral("is samengevoegd met een andere klant"))) << e.Melding().toStdString();
    }
    // Only the client id is compared; the mark that the link carries after the merge is left out
    // of this check.
    EXPECT_EQ(Rijen(QStringLiteral("SELECT KlantID FROM TavKlantenDocumenten WHERE DocumentID = %1").arg(doc)),
              QStringList{QString::number(partner)});
}

// A key of 0 is handled in two ways: SchoonKlantenDocumenten shows a message and returns, while
// SchoonSubDocumenten and BijwerkenDocumentID throw. A caller of the first one gets no exception
// to react to.
TEST_P(AangifteDocumentTest, OntbrekendeSleutelsRakenGeenAndereRijen)
{
    const qint64 doc = Document(QStringLiteral("jansen.a22a"));
    // This link is the witness. Cleaning doc for client 0 and partner 0 names nobody to keep, so
    // without the refusal the partner's row could go; the count of 1 after the loop shows it
    // stayed.
    CreateKlantenDocumentenRec(Dm(), partner, doc, QStringLiteral("E"));
    const struct {
        qint64 document;
        qint32 klant;
        const char* melding;
    } gevallen[] = {
        {0, aangever, "bedrag[aang, b_DocumentiD] = 0"},
        {doc, 0, "bedrag[aang, b_persoonID] = 0"},
    };
    for (const auto& g : gevallen) {
        // Cleared for each case, so that a size of 1 means one message for this key and first()
        // belongs to it.
        meldingen.clear();
        SchoonKlantenDocumenten(Dm(), g.document, g.klant, 0);
        ASSERT_EQ(meldingen.size(), 1);
        EXPECT_TRUE(meldingen.first().contains(QLatin1String(g.melding))) << meldingen.first().toStdString();
    }
    EXPECT_EQ(Klanten(doc).size(), 1);
    EXPECT_THROW(SchoonSubDocumenten(Dm(), 0, {}), ETavFout);
    // BijwerkenDocumentID is tried with each argument missing in turn: first no return row, then
    // an existing row with no document to point it to.
    EXPECT_THROW(BijwerkenDocumentID(0, static_cast<qint32>(doc)), ETavFout);
    EXPECT_THROW(BijwerkenDocumentID(AangifteRij(aangever, 0), 0), ETavFout);
}

// LeesVjDocumentID picks the sub-document by its kind, so the test adds links one at a time and
// watches when the answer changes.
TEST_P(AangifteDocumentTest, VolgendJaarDocumentVanHetHoofddocument)
{
    const qint64 doc = Document(QStringLiteral("jansen.a22a"));
    // No main document is answered with 0 and not with an error, the same answer as for a document
    // without sub-documents.
    EXPECT_EQ(LeesVjDocumentID(Dm(), 0), 0);
    EXPECT_EQ(LeesVjDocumentID(Dm(), doc), 0);
    KoppelSubDocument(Dm(), doc, Document(QStringLiteral("bv.a22w"), kJaarstukDocumentSoort));
    // A sub-document is linked by now, but it is of the kind kJaarstukDocumentSoort, so there is
    // still no next-year document.
    EXPECT_EQ(LeesVjDocumentID(Dm(), doc), 0);
    const qint64 vj = Document(QStringLiteral("jansen.a22v"), kVjDocumentSoort);
    KoppelSubDocument(Dm(), doc, vj);
    EXPECT_EQ(LeesVjDocumentID(Dm(), doc), vj);
    EXPECT_TRUE(meldingen.isEmpty());
    // With two next-year documents the answer stays vj, the one linked first, and the ambiguity is
    // reported in a message instead of an exception.
    KoppelSubDocument(Dm(), doc, Document(QStringLiteral("tweede.a22v"), kVjDocumentSoort));
    EXPECT_EQ(LeesVjDocumentID(Dm(), doc), vj);
    ASSERT_EQ(meldingen.size(), 1);
    EXPECT_TRUE(meldingen.first().contains(QStringLiteral("Meerdere documenten Volgend Jaar gevonden.")))
        << meldingen.first().toStdString();
}

// The conflict is built from a return row that points to one document while the question is asked
// for another. Each later step depends on where the previous one left that row.
TEST_P(AangifteDocumentTest, DubbelDocumentVanEenPersoon)
{
    const qint64 ander = Document(QStringLiteral("jansen.a22a"));
    CreateKlantenDocumentenRec(Dm(), aangever, ander, QStringLiteral("A"));
    const qint32 rij = AangifteRij(aangever, static_cast<qint32>(ander));
    // Differs from the other name in its capital only, which is still close enough that the
    // question has to show both ids.
    const qint64 open = Document(QStringLiteral("Jansen.a22a"));
    TDubbelDocumentVraag vraag;
    vraag.klantID = aangever;
    vraag.documentID = static_cast<qint32>(open);
    vraag.persoonNaam = QStringLiteral("J. Jansen");
    vraag.dezeNaam = QStringLiteral("Jansen.a22a");
    // Both lambdas query the database at each call, so they show what was really stored and not
    // what the question record holds.
    auto rijDocument = [&] { return Getal(QStringLiteral("SELECT DocumentID FROM TavAangifte WHERE ID = %1").arg(rij)); };
    auto flag = [&] { return Getal(QStringLiteral("SELECT Flag FROM TavDocumenten WHERE ID = %1").arg(ander)); };

    // Quiet: the other document is named in the error.
    vraag.stil = true;
    try {
        ControleerDubbelDocument(Dm(), vraag);
        ADD_FAILURE() << "no error in quiet mode";
    } catch (const ETavFout& e) {
        EXPECT_EQ(e.Melding(), QStringLiteral("Gebruik een ander document: jansen.a22a [Id=%1]").arg(ander));
    }
    EXPECT_TRUE(meldingen.isEmpty());

    // Equal names are told apart by their ids; keeping the other one stops.
    vraag.stil = false;
    antwoorden = {mr::No};
    EXPECT_THROW(ControleerDubbelDocument(Dm(), vraag), ETavFout);
    ASSERT_EQ(meldingen.size(), 1);
    EXPECT_TRUE(meldingen.first().contains(QStringLiteral("jansen.a22a [Id=%1]").arg(ander)));
    EXPECT_TRUE(meldingen.first().contains(QStringLiteral("Jansen.a22a [Id=%1]").arg(open)));
    EXPECT_EQ(rijDocument(), ander);

    // Choosing the open one without the recycle bin: the row follows, the other stays active.
    meldingen.clear();
    // The replies are used in order: Yes chooses the open document, No declines the second
    // question, about the recycle bin. That makes the two messages counted below.
    antwoorden = {mr::Yes, mr::No};
    ControleerDubbelDocument(Dm(), vraag);
    EXPECT_EQ(meldingen.size(), 2);
    EXPECT_EQ(rijDocument(), open);
    EXPECT_EQ(flag(), 1);

    // Once the row points to the open document nothing is asked.
    meldingen.clear();
    ControleerDubbelDocument(Dm(), vraag);
    EXPECT_TRUE(meldingen.isEmpty());

    // With the recycle bin the other document is flagged deleted.
    BijwerkenDocumentID(rij, static_cast<qint32>(ander));
    antwoorden = {mr::Yes, mr::Yes};
    ControleerDubbelDocument(Dm(), vraag);
    EXPECT_EQ(rijDocument(), open);
    EXPECT_EQ(flag(), 0);
}

TEST_P(AangifteDocumentTest, GeconverteerdeAangifteVoorHetOpenen)
{
    // Two documents with the same name can be stored this way; BergDocumentUitStream does not
    // refuse the second. The clash is resolved only when the converted one is checked before
    // opening.
    const qint64 actief = Document(QStringLiteral("jansen.a22a"));
    const qint64 omgezet = Document(QStringLiteral("jansen.a22a"));
    for (const qint64 d : {actief, omgezet}) CreateKlantenDocumentenRec(Dm(), aangever, d, QString());
    // Flag 2 marks a document as converted, next to 1 for active and 0 for the recycle bin.
    ZetDocumentFlag(Dm(), omgezet, 2);
    // A name already in use gets a number.
    EXPECT_TRUE(CheckGeconverteerdeAangifte(Dm(), omgezet));
    TTavDocumentRec rec;
    ASSERT_TRUE(GetDocument(Dm(), omgezet, rec, true));
    // The number goes before the extension and starts at 02: "jansen.a22a" becomes
    // "jansen#02.a22a", while the document that already had the name keeps it.
    EXPECT_EQ(rec.Bestandsnaam, QStringLiteral("jansen#02.a22a"));
    ASSERT_EQ(meldingen.size(), 1) << meldingen.join(u'|').toStdString();
    EXPECT_EQ(meldingen.first(), QStringLiteral("De bestandsnaam \"jansen.a22a\" is al aanwezig in de database.\r\n"
                                                "De bestandsnaam is gewijzigd in \"jansen#02.a22a\"."));
    // A unique name stays (the check runs only for documents still converted).
    ZetDocumentFlag(Dm(), omgezet, 2);
    meldingen.clear();
    EXPECT_TRUE(CheckGeconverteerdeAangifte(Dm(), omgezet));
    EXPECT_TRUE(meldingen.isEmpty()) << meldingen.join(u'|').toStdString();
    // Claimed by a user: not opened.
    qint64 houder = 0;
    // The claim is made for piet, who is also the current user set in SetUp, so a claim under the
    // user's own id blocks the opening too.
    ASSERT_TRUE(LockDocument(Dm(), omgezet, piet, houder));
    EXPECT_FALSE(CheckGeconverteerdeAangifte(Dm(), omgezet));
    ASSERT_EQ(meldingen.size(), 1);
    EXPECT_EQ(meldingen.first(), QStringLiteral("De aangifte is in gebruik bij Piet Jansen"));
    // An unknown document throws. False is kept for a refusal that the user has been told about in
    // a message.
    EXPECT_THROW(CheckGeconverteerdeAangifte(Dm(), 999999), ETavFout);
    // The migrated document opens on Yes only.
    antwoorden = {mr::No, mr::Yes};
    EXPECT_FALSE(MeldGemigreerdDocument());
    EXPECT_TRUE(MeldGemigreerdDocument());
}

TEST_P(AangifteDocumentTest, UitDePrullenbakVissen)
{
    const qint64 doc = Document(QStringLiteral("jansen.a22a"));
    ZetDocumentFlag(Dm(), doc, 0);
    const auto flag = [&] { return Getal(QStringLiteral("SELECT Flag FROM TavDocumenten WHERE ID = %1").arg(doc)); };
    // Refusing must leave the flag at 0, so it is tried first; after a Yes the document would no
    // longer be in the recycle bin.
    antwoorden = {mr::No};
    EXPECT_FALSE(VisUitPrullenbak(Dm(), doc));
    EXPECT_EQ(flag(), 0);
    antwoorden = {mr::Yes};
    EXPECT_TRUE(VisUitPrullenbak(Dm(), doc));
    EXPECT_EQ(flag(), 1);
    // The list is not cleared between the calls, so 2 means one question per call.
    ASSERT_EQ(meldingen.size(), 2);
    EXPECT_EQ(meldingen.first(), QStringLiteral("Het gekozen aangiftedocument is in de prullenbak geplaatst.\r\n"
                                                "Wilt u dit uit de prullenbak vissen?"));
}

// The wizard's look-up of a client's 2021 return: none without a return row,
// none for a document in the recycle bin, else the document with its number
// of linked clients; a name of a recycled document may be used again.
TEST_P(AangifteDocumentTest, BestaandeAangifteVanEenKlant)
{
    // The same record is passed to all searches on purpose, so that a later search without a
    // result has old values to clear.
    TBestaandeAangifte gevonden;
    EXPECT_FALSE(ZoekBestaandeAangifte(Dm(), aangever, gevonden));
    const qint64 doc = Document(QStringLiteral("jansen.a22a"));
    CreateKlantenDocumentenRec(Dm(), aangever, doc, QStringLiteral("A"));
    AangifteRij(aangever, static_cast<qint32>(doc));
    ASSERT_TRUE(ZoekBestaandeAangifte(Dm(), aangever, gevonden));
    EXPECT_EQ(gevonden.DocumentID, doc);
    EXPECT_EQ(gevonden.Bestandsnaam, QStringLiteral("jansen.a22a"));
    EXPECT_EQ(gevonden.AantalKlanten, 1);
    CreateKlantenDocumentenRec(Dm(), partner, doc, QStringLiteral("E"));
    ASSERT_TRUE(ZoekBestaandeAangifte(Dm(), aangever, gevonden));
    EXPECT_EQ(gevonden.AantalKlanten, 2);
    EXPECT_FALSE(ZoekBestaandeAangifte(Dm(), 0, gevonden));

    const QString soort = QStringLiteral("Bswkvk9661");
    // ControleerAangifteNaam returns the objection as text; an empty text means the name may be
    // used.
    EXPECT_FALSE(ControleerAangifteNaam(Dm(), QStringLiteral("Jansen"), QStringLiteral("jansen.a22a"), soort).isEmpty());
    ZetDocumentFlag(Dm(), doc, 0);
    EXPECT_FALSE(ZoekBestaandeAangifte(Dm(), aangever, gevonden));
    // The record still held doc from the earlier hits, so a 0 here shows that a search without a
    // result resets it.
    EXPECT_EQ(gevonden.DocumentID, 0);
    EXPECT_TRUE(ControleerAangifteNaam(Dm(), QStringLiteral("Jansen"), QStringLiteral("jansen.a22a"), soort).isEmpty());
}

// A new return that replaces the client's existing one: the return row
// follows; the old document loses the client and goes to the recycle bin
// only when no other client is linked to it. Nothing changes on an error.
TEST_P(AangifteDocumentTest, NieuweAangifteVervangtDeBestaande)
{
    auto flag = [&](qint64 d) { return Getal(QStringLiteral("SELECT Flag FROM TavDocumenten WHERE ID = %1").arg(d)); };
    auto rijDocument = [&](qint32 r) { return Getal(QStringLiteral("SELECT DocumentID FROM TavAangifte WHERE ID = %1").arg(r)); };
    const qint64 oud = Document(QStringLiteral("jansen.a22a"));
    const qint64 nieuw = Document(QStringLiteral("jansen 2.a22a"));
    CreateKlantenDocumentenRec(Dm(), aangever, oud, QStringLiteral("A"));
    const qint32 rij = AangifteRij(aangever, static_cast<qint32>(oud));

    // The two refused calls lack the return row and the new document respectively; the checks
    // after them show that link and row are as before.
    EXPECT_THROW(VervangBestaandeAangifte(Dm(), aangever, 0, static_cast<qint32>(oud), static_cast<qint32>(nieuw)), ETavFout);
    EXPECT_THROW(VervangBestaandeAangifte(Dm(), aangever, rij, static_cast<qint32>(oud), 0), ETavFout);
    // An error must not leave a transaction open, or the replacement below would start inside it.
    EXPECT_FALSE(Dm().InTransactie());
    EXPECT_EQ(Klanten(oud), QStringList{QStringLiteral("%1:A").arg(aangever)});
    EXPECT_EQ(rijDocument(rij), oud);

    VervangBestaandeAangifte(Dm(), aangever, rij, static_cast<qint32>(oud), static_cast<qint32>(nieuw));
    EXPECT_EQ(rijDocument(rij), nieuw);
    EXPECT_TRUE(Klanten(oud).isEmpty());
    EXPECT_EQ(flag(oud), 0);
    EXPECT_EQ(flag(nieuw), 1);

    // The partner keeps the old document in use.
    const qint64 gedeeld = Document(QStringLiteral("samen.a22a"));
    CreateKlantenDocumentenRec(Dm(), aangever, gedeeld, QStringLiteral("A"));
    CreateKlantenDocumentenRec(Dm(), partner, gedeeld, QStringLiteral("E"));
    // Points the row at the shared document first, so that the replacement starts from the
    // document it is told to replace.
    BijwerkenDocumentID(rij, static_cast<qint32>(gedeeld));
    VervangBestaandeAangifte(Dm(), aangever, rij, static_cast<qint32>(gedeeld), static_cast<qint32>(nieuw));
    EXPECT_EQ(Klanten(gedeeld), QStringList{QStringLiteral("%1:E").arg(partner)});
    EXPECT_EQ(flag(gedeeld), 1);
    EXPECT_EQ(rijDocument(rij), nieuw);
    EXPECT_TRUE(meldingen.isEmpty()) << meldingen.join(u'|').toStdString();
}

// TEST_P cases run only when the suite is instantiated, which happens here. The test below is a
// plain TEST because it needs no database.
IB_DB_TESTS(AangifteDocumentTest);

// Builds the name as surname, initials and prefix, with a slash before the partner. Empty parts
// take their separators with them: a partner with only a surname gives "Vries", without a trailing
// comma.
TEST(AangifteWeergaveNaam, NamenVanAangeverEnPartner)
{
    // The first case passes a partner's name with partner set to false: the flag decides, and the
    // name is ignored.
    const struct {
        bool partner;
        const char *pAchter, *pLetters, *pVoegsels, *verwacht;
    } gevallen[] = {
        {false, "Vries", "P.", "", "Berg, J. van den - IB-aangifte 2021"},
        {true, "Vries", "P.", "de", "Berg, J. van den / Vries, P. de - IB-aangifte 2021"},
        {true, "Vries", "", "", "Berg, J. van den / Vries - IB-aangifte 2021"},
    };
    for (const auto& g : gevallen)
        EXPECT_EQ(AangifteWeergaveNaam(QStringLiteral("Berg"), QStringLiteral("J."), QStringLiteral("van den"), g.partner,
                                       QString::fromUtf8(g.pAchter), QString::fromUtf8(g.pLetters),
                                       QString::fromUtf8(g.pVoegsels)),
                  QString::fromUtf8(g.verwacht));
}

}  // namespace
