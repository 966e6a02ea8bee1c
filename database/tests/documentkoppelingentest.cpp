// Documents as client documents: links, loading with claims, showing as a
// temporary file, storing a picked file, sub-documents, conversion pairs,
// the recycle bin and permanent deletion.
#include "database/documentclaims.h"
#include "database/documenten.h"
#include "database/documentgroepen.h"
#include "database/documentkoppelingen.h"
#include "database/documenttypeherkenning.h"
#include "database/klanten.h"
#include "database/modulestaat.h"
#include "database/tavdataset.h"
#include "dbtestfixture.h"
#include "foundation/errormessage.h"
#include "foundation/programmas.h"
#include "foundation/tavfout.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// Runs the storing, linking, showing and deleting of documents against a test database, with the
// parts that would face a user replaced by lambdas. SetUp installs the message box and the type
// recogniser and makes two users and two clients; KiesBestand and VangTonen install the file
// dialogs and the desktop opener when a test needs them. A test sets the answer in m_antwoord,
// calls the function and then compares the database, read through Getal and Lees, with the
// recorded lists. The hooks live outside the fixture, so TearDown has to clear those that would
// outlast it.
class DocumentKoppelingTest : public ibtest::VolledigeDbTest {
protected:
    void SetUp() override
    {
        VolledigeDbTest::SetUp();
        // A skip or fatal failure in the base SetUp only leaves that function, so it is tested
        // again here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Set before the first document is stored. On PostgreSQL, Geen means unsecured, which puts
        // the content in Standaardopslagtabel, the table some tests query by name.
        Dm().ConStrInfo().Authenticatie = IsPostgres() ? dbauth::Geen : dbauth::Bestand;
        // The type follows from the content and not from the file name: "%PDF-1.4 inhoud" gives 7,
        // "oud" gives 5.
        RegistreerDocumentTypeHerkenner([](const QByteArray& inhoud) { return inhoud.startsWith("%PDF") ? 7 : 5; });
        // The lambda reads m_antwoord when a message comes, so a test can change the answer
        // between two calls.
        FoutRoutineDiensten().toonMelding = [this](const QString& melding, TMsgDlgType, TMsgDlgButtons, int) {
            m_meldingen << melding;
            return m_antwoord;
        };
        VoerUit(QStringLiteral("INSERT INTO TavGebruikers (Gebruikersnaam, Naam, Flag) VALUES ('piet', 'Piet Jansen', 1)"));
        VoerUit(QStringLiteral("INSERT INTO TavGebruikers (Gebruikersnaam, Naam, Flag) VALUES ('klaas', 'Klaas Vos', 1)"));
        m_piet = Getal(QStringLiteral("SELECT ID FROM TavGebruikers WHERE Gebruikersnaam = 'piet'"));
        m_klaas = Getal(QStringLiteral("SELECT ID FROM TavGebruikers WHERE Gebruikersnaam = 'klaas'"));
        // Claims are made in the name of this ID. A test acts as the other user by putting m_klaas
        // here, on the same connection.
        ModuleStaat(Dm()).HuidigeGebruiker.ID = m_piet;
        ModuleStaat(Dm()).HuidigeGebruiker.Gebruikersnaam = QStringLiteral("piet");
        m_klantA = Klant();
        m_klantB = Klant();
    }
    void TearDown() override
    {
        // The picker and opener lambdas point to this fixture, so they are cleared before it is
        // destroyed; a later call would otherwise reach a dead object.
        RegistreerDocumentTypeHerkenner({});
        RegistreerDocumentKeuzeDiensten({});
        RegistreerBureaubladOpener(nullptr);
        VolledigeDbTest::TearDown();
    }

    // BergKlant writes the number of the new client back into k, which is how the caller learns
    // it.
    qint32 Klant()
    {
        TavKlantenRec k;
        k.NieuweKlant = true;
        BergKlant(Dm(), k);
        return k.ID;
    }
    // Returns the first column of the first row, or -1 without a row, so a missing record differs
    // from a count or mark of 0.
    qint64 Getal(const QString& sql)
    {
        TTavDataSet d(cursorsoort::Vooruit, sql);
        return d.Eof() ? -1 : d.Waarde(d.VeldNamen().first()).toLongLong();
    }
    // Stores content straight into the database, without a file or dialog. No client is linked
    // here; a test that needs a link makes it with CreateKlantenDocumentenRec.
    qint64 Document(const QString& naam, const QByteArray& inhoud = QByteArray("%PDF-1.4 inhoud"),
                    const QString& soort = QStringLiteral("PDF_tekst"))
    {
        TTavDocumentRec rec;
        rec.Bestandsnaam = naam;
        rec.SoortDocument = soort;
        BergDocumentUitStream(Dm(), inhoud, rec);
        return rec.ID;
    }
    // The last argument lets deleted documents be found too, which the tests need to see Flag 0. A
    // missing document fails the test but still returns an empty record, since ASSERT cannot be
    // used in a function that returns a value.
    TTavDocumentRec Lees(qint64 id)
    {
        TTavDocumentRec rec;
        EXPECT_TRUE(GetDocument(Dm(), id, rec, true));
        return rec;
    }
    // A second call with the same name replaces the file, because WriteOnly truncates it. The file
    // is closed when f goes out of scope, so its content is on disk before the caller uses the
    // path.
    QString Bestand(const QString& naam, const QByteArray& inhoud)
    {
        const QString pad = m_map.path() + QLatin1Char('/') + naam;
        QFile f(pad);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhoud);
        return pad;
    }
    // The file picker answers with the given path and records what it was asked.
    void KiesBestand(const QString& pad)
    {
        TDocumentKeuzeDiensten d;
        // The third argument, the start file, is not recorded. Title and filter are appended in
        // pairs, so one question leaves two entries in m_gevraagd.
        d.kiesBestand = [this, pad](const QString& titel, const QString& filter, const QString&) {
            m_gevraagd << titel << filter;
            return pad;
        };
        RegistreerDocumentKeuzeDiensten(d);
    }

    // Showing a document: the desktop records the files it is asked to
    // open (their paths), the save dialog the names it is offered.
    void VangTonen()
    {
        RegistreerBureaubladOpener([this](const QUrl& adres) {
            m_geopend << adres.toLocalFile();
            return true;
        });
        TDocumentKeuzeDiensten d;
        d.kiesOpslaanAls = [this](const QString& voorstel) {
            m_opslaanAls << voorstel;
            // The empty path means that no place to save was chosen, so a test sees the offered
            // name without a file being written.
            return QString();
        };
        RegistreerDocumentKeuzeDiensten(d);
    }

    QTemporaryDir m_map;
    QStringList m_meldingen, m_gevraagd, m_geopend, m_opslaanAls;
    int m_antwoord = mr::OK;
    qint64 m_piet = 0, m_klaas = 0;
    qint32 m_klantA = 0, m_klantB = 0;
};

TEST_P(DocumentKoppelingTest, KlantkoppelingenEnBestandAlsDocument)
{
    const QString pad = Bestand(QStringLiteral("jaarrekening.pdf"), "%PDF-1.4 jaarrekening");
    TTavDocumentRec rec;
    rec.Nieuw = true;
    rec.Blobtabel = QStringLiteral("Standaardopslagtabel");
    QString datum;
    ASSERT_TRUE(BergBestandAlsDocument(Dm(), pad, rec, {m_klantA, m_klantB}, 0, datum));
    // The date is that of the last change of the file, not of storing it: a file changed on 5
    // March 2022 would give 05032022.
    EXPECT_EQ(datum, QFileInfo(pad).lastModified().toString(QStringLiteral("ddMMyyyy")));
    EXPECT_EQ(rec.Bestandsnaam, QStringLiteral("jaarrekening.pdf"));
    EXPECT_EQ(TelKlantenVanDocument(Dm(), rec.ID), 2);
    // The mark follows the position in the list of clients: m_klantA comes first and gets 0,
    // m_klantB gets 1.
    EXPECT_EQ(Getal(QStringLiteral("SELECT Kenmerk FROM TavKlantenDocumenten WHERE KlantID = %1").arg(m_klantA)), 0);
    EXPECT_EQ(Getal(QStringLiteral("SELECT Kenmerk FROM TavKlantenDocumenten WHERE KlantID = %1").arg(m_klantB)), 1);
    EXPECT_EQ(Getal(QStringLiteral("SELECT COUNT(*) FROM TavDocumentenGebruikers WHERE DocumentID = %1").arg(rec.ID)), 1);

    // A missing file stores nothing.
    const qint64 documenten = Getal(QStringLiteral("SELECT COUNT(*) FROM TavDocumenten"));
    TTavDocumentRec leeg;
    leeg.Nieuw = true;
    EXPECT_FALSE(BergBestandAlsDocument(Dm(), m_map.path() + QStringLiteral("/weg.pdf"), leeg, {m_klantA}, 0, datum));
    // datum still held the date of the first call, so an empty value proves that the failed call
    // cleared it.
    EXPECT_TRUE(datum.isEmpty());
    EXPECT_EQ(Getal(QStringLiteral("SELECT COUNT(*) FROM TavDocumenten")), documenten);

    // Re-linking: a link in the recycle bin comes back; an empty mark is NULL.
    VoerUit(QStringLiteral("UPDATE TavKlantenDocumenten SET Flag = 0 WHERE KlantID = %1").arg(m_klantA));
    // The count leaves out links with Flag 0: two links exist, one is in the recycle bin, so 1
    // remains.
    EXPECT_EQ(TelKlantenVanDocument(Dm(), rec.ID), 1);
    CreateKlantenDocumentenRec(Dm(), m_klantA, rec.ID, QString());
    EXPECT_EQ(TelKlantenVanDocument(Dm(), rec.ID), 2);
    TTavDataSet link(cursorsoort::Vooruit,
                     QStringLiteral("SELECT Kenmerk FROM TavKlantenDocumenten WHERE KlantID = %1").arg(m_klantA));
    EXPECT_TRUE(link.IsNull(QStringLiteral("Kenmerk")));
    EXPECT_TRUE(DeleteKlantenDocumentenRec(Dm(), m_klantA, rec.ID));
    EXPECT_EQ(TelKlantenVanDocument(Dm(), rec.ID), 1);
    // EXPECT_THROW cannot look at the message, so the exception is caught by hand; ADD_FAILURE
    // catches the case that nothing is thrown.
    try {
        CreateKlantenDocumentenRec(Dm(), 0, rec.ID, QString());
        ADD_FAILURE();
    } catch (const ETavFout& e) {
        EXPECT_EQ(e.Melding(), QStringLiteral("CreateKlantenDocumentenRec:KlantID=0"));
    }
    EXPECT_THROW(DeleteKlantenDocumentenRec(Dm(), m_klantA, 0), ETavFout);
}

TEST_P(DocumentKoppelingTest, LadenMetClaim)
{
    const qint64 id = Document(QStringLiteral("a.pdf"));
    QByteArray inhoud;
    QString melding;
    TTavDocumentRec rec;
    // With true as the sixth argument, loading also claims the document: the current user's ID
    // ends up in LockGebruikerID.
    ASSERT_TRUE(LaadDocument(Dm(), id, inhoud, false, melding, true, rec)) << melding.toStdString();
    EXPECT_EQ(inhoud, QByteArray("%PDF-1.4 inhoud"));
    EXPECT_EQ(Lees(id).LockGebruikerID, m_piet);

    // Held by another user: the in-use text, nothing read.
    ModuleStaat(Dm()).HuidigeGebruiker.ID = m_klaas;
    // Emptied because it still holds the content of the first load; otherwise the check that
    // nothing was read would prove nothing.
    inhoud.clear();
    EXPECT_FALSE(LaadDocument(Dm(), id, inhoud, false, melding, true, rec));
    // The text names the holder by the Naam column, not by the login name piet.
    EXPECT_EQ(melding, QStringLiteral("Het document a.pdf is in gebruik bij Piet Jansen"));
    EXPECT_TRUE(inhoud.isEmpty());
    // The claim is piet's while klaas is the current user. Without this release the next load
    // would stop at the in-use text and not reach the missing content.
    VrijgevenDocument(Dm(), id);

    // The content cannot be read: the claim this call made is given back.
    VoerUit(QStringLiteral("UPDATE Standaardopslagtabel SET Blob = NULL WHERE ID = %1").arg(Lees(id).BlobID));
    EXPECT_FALSE(LaadDocument(Dm(), id, inhoud, false, melding, true, rec));
    // Only the start is compared, because the cause that follows the line break is not fixed by
    // this test.
    EXPECT_TRUE(melding.startsWith(QStringLiteral("Fout bij openen document a.pdf: \r\n"))) << melding.toStdString();
    // A LockGebruikerID of 0 means that nobody holds the document.
    EXPECT_EQ(Lees(id).LockGebruikerID, 0);

    EXPECT_FALSE(LaadDocument(Dm(), 9999, inhoud, false, melding, false, rec));
    EXPECT_EQ(melding, QStringLiteral("Openen document: document niet gevonden (ID = 9999)"));
}

TEST_P(DocumentKoppelingTest, TonenSchrijftAlleenInEigenMapEnOpentAlleenDocumenten)
{
    VangTonen();
    // References, not copies: the lists grow with each ShowDocument, and a copy taken here would
    // stay empty.
    const QStringList& geopend = m_geopend;
    const QStringList& opslaanAls = m_opslaanAls;

    // A stored name with folders in it cannot reach outside the private folder.
    const qint64 id = Document(QStringLiteral("../../tmp/rapport.pdf"));
    ShowDocument(Dm(), id);
    // ASSERT, because first() below needs an entry. The recorded messages are printed since a
    // failed show would explain itself there.
    ASSERT_EQ(geopend.size(), 1) << m_meldingen.join(QLatin1Char('|')).toStdString();
    const QString map = GetoondeDocumentenMap(Dm());
    const QString pad = geopend.first();
    EXPECT_EQ(pad, map + QStringLiteral("/rapport.pdf"));
    // Owner only, and never executable.
    const auto anderen = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                         QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    // Qt keeps separate bits for the owner and the current user, so both execute bits are in the
    // mask. Reading and writing by the owner are left out of it, as those are allowed.
    EXPECT_EQ(QFile::permissions(pad) & (anderen | QFileDevice::ExeOwner | QFileDevice::ExeUser), 0);
    // The owner's execute bit is not tested for the folder: without that bit a folder cannot be
    // entered.
    EXPECT_EQ(QFile::permissions(map) & anderen, 0);
    QString getoond;
    EXPECT_TRUE(GetGetoondBestand(Dm(), id, getoond));
    EXPECT_EQ(getoond, pad);
    // Shown again: the same file, overwritten.
    ShowDocument(Dm(), id);
    EXPECT_EQ(geopend.size(), 2);
    EXPECT_EQ(geopend.last(), pad);
    QFile::remove(pad);
    // The path is reported only as long as the file is there, so removing it outside the program
    // is noticed.
    EXPECT_FALSE(GetGetoondBestand(Dm(), id, getoond));

    // A kind the desktop may not open is offered for saving, never opened.
    const qint64 script = Document(QStringLiteral("start.desktop"), QByteArray("[Desktop Entry]\nExec=rm -rf ~"), QStringLiteral("BLOB"));
    ShowDocument(Dm(), script);
    // Still the two openings from above; the script added none.
    EXPECT_EQ(geopend.size(), 2);
    EXPECT_EQ(opslaanAls, QStringList{QStringLiteral("start.desktop")});
    EXPECT_FALSE(QFileInfo::exists(map + QStringLiteral("/start.desktop")));

    // Backslashes count as folder separators on each platform, a control character is dropped and
    // a leading dot is removed. For ".." and "" no usable name is left, so both become "document".
    const struct {
        const char* in;
        const char* uit;
    } namen[] = {{"..", "document"}, {"a\\b\\c.txt", "c.txt"}, {"/etc/passwd", "passwd"}, {"x\ny.pdf", "xy.pdf"},
                 {".verborgen", "verborgen"}, {"", "document"}};
    for (const auto& n : namen)
        EXPECT_EQ(VeiligeBestandsnaam(QString::fromUtf8(n.in)), QLatin1String(n.uit)) << n.in;
}

// A shown document gets the extension of a kind that names a file type (a
// text stored without one opens as text); an archive stored as "BLOB"
// keeps its own name, which the desktop is not asked to open.
TEST_P(DocumentKoppelingTest, TonenGeeftDeExtensieVanDeSoort)
{
    VangTonen();
    // The program registers the kind of unknown content as it stores it.
    RegistreerSoortDocument(Dm(), QStringLiteral("BLOB"), QString(), QStringLiteral("Binary Large OBject"), QString(),
                            QStringLiteral("bin"));
    // An empty geopend or opslaan means that nothing may be recorded there. notitie and brief have
    // no extension and get one from their kind; scan.PDF already has the right one in capitals and
    // keeps it.
    const struct {
        const char *naam, *soort, *geopend, *opslaan;
    } gevallen[] = {
        {"notitie", "ASCII-tekst", "notitie.txt", ""},
        {"brief", "Word-document", "brief.doc", ""},
        {"scan.PDF", "PDF_tekst", "scan.PDF", ""},
        {"archief.zip", "BLOB", "", "archief.zip"},
    };
    for (const auto& g : gevallen) {
        // The recorders append, so without clearing, first() would still give the file of the
        // previous case.
        m_geopend.clear();
        m_opslaanAls.clear();
        // The content is the same for each case, so the differences in outcome come from the name
        // and the stored kind.
        ShowDocument(Dm(), Document(QString::fromUtf8(g.naam), QByteArray("inhoud"), QString::fromUtf8(g.soort)));
        const QString geopend = m_geopend.isEmpty() ? QString() : QFileInfo(m_geopend.first()).fileName();
        EXPECT_EQ(geopend, QLatin1String(g.geopend)) << g.naam;
        EXPECT_EQ(m_opslaanAls.join(u'|'), QLatin1String(g.opslaan)) << g.naam;
    }
}

TEST_P(DocumentKoppelingTest, GekozenBestandOpslaan)
{
    const qint64 bestaand = Document(QStringLiteral("Jansen.txt"), QByteArray("oud"), QStringLiteral("ASCII-tekst"));
    CreateKlantenDocumentenRec(Dm(), m_klantA, bestaand, QStringLiteral("0"));
    KiesBestand(Bestand(QStringLiteral("Jansen.txt"), "nieuw"));

    // An active document of that name: asked; No stores a new document with #02.
    m_antwoord = mr::No;
    // An id of 0 means that no shown document is involved: the name of the picked file decides
    // whether something is found. After the call id holds the document that was written.
    qint64 id = 0;
    QString datum;
    ASSERT_TRUE(StoreDocumentInDatabase(Dm(), id, {m_klantA}, 0, datum));
    EXPECT_EQ(m_gevraagd, (QStringList{QStringLiteral("Kies bestand"),
                                       QStringLiteral("Tekst|*.pdf;*.rtf;*.txt;*.doc;*.docx|Excel|*.xls;*.xlsx|Powerpoint|"
                                                      "*.ppt;*.pptx;*.pps;*.ppsx|Webpaginas|*.htm;*.html|"
                                                      "Verzendbestanden|*.xml;*.xbrl;*.edi")}));
    ASSERT_EQ(m_meldingen.size(), 1);
    EXPECT_TRUE(m_meldingen.first().contains(QStringLiteral("Een document met de naam\r\nJansen.txt\r\nis al aanwezig in "
                                                            "de database.\r\n\r\nWilt u dit document overschrijven?")))
        << m_meldingen.first().toStdString();
    EXPECT_NE(id, bestaand);
    // The number goes before the extension, so the file type stays recognisable: Jansen.txt
    // becomes Jansen#02.txt.
    EXPECT_EQ(Lees(id).Bestandsnaam, QStringLiteral("Jansen#02.txt"));

    // Yes overwrites the found document.
    m_antwoord = mr::Yes;
    qint64 id2 = 0;
    // The picker still gives the same file, Jansen.txt with "nieuw", so the question comes back
    // and only the answer differs.
    ASSERT_TRUE(StoreDocument(Dm(), id2, {m_klantA}, 0));
    EXPECT_EQ(id2, bestaand);
    QByteArray inhoud;
    ASSERT_TRUE(HaalBlobOp(Dm(), Lees(bestaand).Blobtabel, Lees(bestaand).BlobID, inhoud));
    // The content was "oud"; the document keeps its ID, so its client links stay valid.
    EXPECT_EQ(inhoud, QByteArray("nieuw"));

    // Cancel stores nothing; the picked file of the shown document replaces
    // its content without a question.
    m_antwoord = mr::Cancel;
    m_meldingen.clear();
    qint64 id3 = 0;
    EXPECT_FALSE(StoreDocument(Dm(), id3, {m_klantA}, 0));
    // Shows that storing stopped at the question and not earlier.
    EXPECT_EQ(m_meldingen.size(), 1);
    m_meldingen.clear();
    // The name differs from Jansen.txt in case alone and still counts as the file of the shown
    // document, whose ID is passed in below.
    KiesBestand(Bestand(QStringLiteral("jansen.TXT"), "derde"));
    qint64 zelfde = bestaand;
    ASSERT_TRUE(StoreDocument(Dm(), zelfde, {m_klantA}, 0));
    EXPECT_EQ(zelfde, bestaand);
    EXPECT_TRUE(m_meldingen.isEmpty());
}

TEST_P(DocumentKoppelingTest, GekozenBestandMetNaamVanVerwijderdDocument)
{
    // A document of the name in the recycle bin and an active one: the active
    // one is asked about, and the deleted one stays as it is.
    const qint64 verwijderd = Document(QStringLiteral("Oud.txt"), QByteArray("weg"), QStringLiteral("ASCII-tekst"));
    CreateKlantenDocumentenRec(Dm(), m_klantA, verwijderd, QString());
    // Deleted before the second document is stored, so that one active and one deleted document
    // share the name and the client.
    ZetDocumentFlag(Dm(), verwijderd, 0);
    const qint64 actief = Document(QStringLiteral("Oud.txt"), QByteArray("actief"), QStringLiteral("ASCII-tekst"));
    CreateKlantenDocumentenRec(Dm(), m_klantA, actief, QString());
    KiesBestand(Bestand(QStringLiteral("Oud.txt"), "nieuw"));
    m_antwoord = mr::Yes;
    qint64 id = 0;
    ASSERT_TRUE(StoreDocument(Dm(), id, {m_klantA}, 0));
    EXPECT_EQ(m_meldingen.size(), 1);
    EXPECT_EQ(id, actief);
    // Together with the content check below: the older document has the lower ID and the same
    // name, yet neither its flag nor its blob may change.
    EXPECT_EQ(Lees(verwijderd).Flag, 0);
    QByteArray inhoud;
    ASSERT_TRUE(HaalBlobOp(Dm(), Lees(verwijderd).Blobtabel, Lees(verwijderd).BlobID, inhoud));
    EXPECT_EQ(inhoud, QByteArray("weg"));

    // Only a deleted document has the name: a new document, no question.
    m_meldingen.clear();
    // Now both documents named Oud.txt have Flag 0, so nothing is left to overwrite.
    ZetDocumentFlag(Dm(), actief, 0);
    qint64 nieuw = 0;
    ASSERT_TRUE(StoreDocument(Dm(), nieuw, {m_klantA}, 0));
    EXPECT_TRUE(m_meldingen.isEmpty());
    EXPECT_NE(nieuw, actief);
    EXPECT_NE(nieuw, verwijderd);
    EXPECT_EQ(Lees(actief).Flag, 0);
    EXPECT_EQ(Lees(nieuw).Flag, 1);
}

TEST_P(DocumentKoppelingTest, SubdocumentenEnConversie)
{
    const qint64 hoofd = Document(QStringLiteral("aangifte.ib"), QByteArray("x"), QStringLiteral("IB2021"));
    const qint64 jaarstuk = Document(QStringLiteral("jaarstuk.pdf"));
    const qint64 bijlage = Document(QStringLiteral("bijlage.txt"), QByteArray("t"), QStringLiteral("ASCII-tekst"));
    KoppelSubDocument(Dm(), hoofd, jaarstuk);
    KoppelSubDocument(Dm(), hoofd, bijlage);
    KoppelSubDocument(Dm(), hoofd, bijlage);  // already linked: nothing added
    // Deleted after linking, so that the lists below show whether a deleted sub-document is still
    // found.
    ZetDocumentFlag(Dm(), jaarstuk, 0);
    EXPECT_TRUE(m_meldingen.isEmpty());

    // Linking a document to itself is reported as a message and not thrown, so the test simply
    // goes on and finds the same two rows.
    KoppelSubDocument(Dm(), hoofd, hoofd);
    ASSERT_EQ(m_meldingen.size(), 1);
    EXPECT_TRUE(m_meldingen.first().contains(QStringLiteral("Fout in KoppelSubDocument:\r\nHoofdDocument = SubDocument")));
    EXPECT_EQ(Getal(QStringLiteral("SELECT COUNT(*) FROM TavSubDocumenten")), 2);

    TTavSubDocumentList lijst;
    // A kind given as third argument narrows the list: PDF_tekst leaves jaarstuk alone, while the
    // empty kind below gives both sub-documents.
    ASSERT_TRUE(GetSubDocumenten(Dm(), hoofd, QStringLiteral("PDF_tekst"), lijst));
    ASSERT_EQ(lijst.size(), 1);  // the deleted one included
    EXPECT_EQ(lijst.first().ID, jaarstuk);
    EXPECT_EQ(lijst.first().Bestandsnaam, QStringLiteral("jaarstuk.pdf"));
    ASSERT_TRUE(GetSubDocumenten(Dm(), hoofd, QString(), lijst));
    EXPECT_EQ(lijst.size(), 2);
    // Links run one way: jaarstuk is a sub-document and has none itself. The list still held two
    // entries, so it must be emptied when nothing is found.
    EXPECT_FALSE(GetSubDocumenten(Dm(), jaarstuk, QString(), lijst));
    EXPECT_TRUE(lijst.isEmpty());

    // Conversion pairs: an unchanged pair is not written again.
    UpdateConversie(Dm(), jaarstuk, hoofd);
    EXPECT_EQ(GetConversieDocumentID(Dm(), jaarstuk), hoofd);
    // An old date serves as a marker: had the next call written the row again, the year would no
    // longer be 2020.
    VoerUit(QStringLiteral("UPDATE TavConversie SET DatumMutatie = '2020-01-01 00:00:00'"));
    UpdateConversie(Dm(), jaarstuk, hoofd);
    TTavDataSet paar(cursorsoort::Vooruit, QStringLiteral("SELECT DatumMutatie FROM TavConversie"));
    EXPECT_EQ(paar.Waarde(QStringLiteral("DatumMutatie")).toDateTime().date().year(), 2020);
    // Another second document for the same first one replaces the pair, so jaarstuk leads to
    // bijlage from here on.
    UpdateConversie(Dm(), jaarstuk, bijlage);
    EXPECT_EQ(GetConversieDocumentID(Dm(), jaarstuk), bijlage);
    // The search goes from the first document of a pair to the second. bijlage is only a second
    // one, so the answer is 0.
    EXPECT_EQ(GetConversieDocumentID(Dm(), bijlage), 0);
}

TEST_P(DocumentKoppelingTest, FlagMetSleutelNulRaaktNiets)
{
    const qint64 a = Document(QStringLiteral("a.pdf"));
    const qint64 b = Document(QStringLiteral("b.pdf"));
    CreateKlantenDocumentenRec(Dm(), m_klantA, a, QString());
    // Key 0 stands for "no record" and must be refused before an update runs. ZetDocumentFlag
    // gives no result here, so the two counts below have to show that nothing changed.
    EXPECT_FALSE(ZetFlagOpID(Dm(), QStringLiteral("TavDocumenten"), 0, 0));
    EXPECT_FALSE(ZetFlagWaarde(Dm(), QStringLiteral("TavKlantenDocumenten"), QStringLiteral("DocumentID"), 0, 0));
    ZetDocumentFlag(Dm(), 0, 0);
    EXPECT_EQ(Getal(QStringLiteral("SELECT COUNT(*) FROM TavDocumenten WHERE Flag = 1")), 2);
    EXPECT_EQ(TelKlantenVanDocument(Dm(), a), 1);

    // The recycle bin and back, links included.
    ZetDocumentFlag(Dm(), a, 0);
    EXPECT_EQ(Lees(a).Flag, 0);
    EXPECT_EQ(Lees(b).Flag, 1);
    // The flag of the document is carried over to its client links, so the count drops to 0 and
    // HerstelDocument brings it back to 1.
    EXPECT_EQ(TelKlantenVanDocument(Dm(), a), 0);
    HerstelDocument(Dm(), a);
    EXPECT_EQ(Lees(a).Flag, 1);
    EXPECT_EQ(TelKlantenVanDocument(Dm(), a), 1);
}

TEST_P(DocumentKoppelingTest, DefinitiefVerwijderen)
{
    const qint64 id = Document(QStringLiteral("weg.pdf"));
    const qint64 ander = Document(QStringLiteral("ander.pdf"));
    CreateKlantenDocumentenRec(Dm(), m_klantA, id, QString());
    RegistreerDocumentGebruik(Dm(), id, m_piet);
    // Sub-document links and conversion pairs are made in both directions, so deleting has to
    // clean up the document in either column of those tables.
    KoppelSubDocument(Dm(), id, ander);
    KoppelSubDocument(Dm(), ander, id);
    UpdateConversie(Dm(), id, ander);
    UpdateConversie(Dm(), ander, id);
    const TTavDocumentRec oud = Lees(id);

    ASSERT_TRUE(DeleteDocumentPermanent(Dm(), id));
    // The row itself stays, stripped and marked DELETED, so its number still exists when deleted
    // documents are included.
    EXPECT_TRUE(DocumentBestaat(Dm(), id, true));
    const TTavDocumentRec rec = Lees(id);
    EXPECT_EQ(rec.SoortDocument, QStringLiteral("DELETED"));
    EXPECT_EQ(rec.Flag, 0);
    EXPECT_TRUE(rec.Bestandsnaam.isEmpty());
    for (const char* sql : {"SELECT COUNT(*) FROM TavKlantenDocumenten WHERE DocumentID = %1",
                            "SELECT COUNT(*) FROM TavDocumentenGebruikers WHERE DocumentID = %1",
                            "SELECT COUNT(*) FROM TavSubDocumenten WHERE HoofdDocumentID = %1 OR SubDocumentID = %1",
                            "SELECT COUNT(*) FROM TavConversie WHERE DocumentID_VJ = %1 OR DocumentID_DJ = %1",
                            "SELECT COUNT(*) FROM Standaardopslagtabel WHERE ID = %2 AND Blob IS NOT NULL"})
        EXPECT_EQ(Getal(QString::fromLatin1(sql).arg(id).arg(oud.BlobID)), 0) << sql;
    // The document at the other end of the links must survive; only the links to it go.
    EXPECT_TRUE(DocumentBestaat(Dm(), ander, false));
    EXPECT_FALSE(DeleteDocumentPermanent(Dm(), 0));
    EXPECT_FALSE(DeleteDocumentPermanent(Dm(), 99999));
}

IB_DB_TESTS(DocumentKoppelingTest);

}  // namespace
