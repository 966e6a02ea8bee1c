// Migration zips (layout, encryption, cancel), the cloud person record and
// the client records for the sibling program.
#include "migration/dorrecordsxml.h"
#include "migration/klantsync.h"
#include "migration/migratiemanager.h"
#include "migration/migratiemapping.h"
#include "migration/vexilorsync.h"
#include "migration/migratiezip.h"

#include "database/aanslagen.h"
#include "database/bezwaarmigratie.h"
#include "database/documentclaims.h"
#include "database/documenten.h"
#include "database/documentkoppelingen.h"
#include "database/klanten.h"
#include "database/modulestaat.h"
#include "database/tests/dbtestfixture.h"
#include "database/rijhulp.h"
#include "database/tavdataset.h"
#include "database/uitschatvelden.h"
#include "foundation/constrinfo.h"
#include "foundation/inilocaties.h"
#include "foundation/tarvonikini.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <zip.h>

namespace {

// The entries of a zip with their encryption, and one entry's text read with the password.
struct ZipInhoud {
    // A QMap keeps its keys sorted, so the tests can compare entry names without depending on the
    // order in the zip.
    QMap<QString, int> versleuteling;
    QString tekst;
};
// Lists the entries with libzip and, when a name is given, decrypts that entry with the migration
// password. A zip that can't be opened gives an empty result, so the checks on names fail by
// themselves.
ZipInhoud LeesZip(const QString& pad, const QString& lees = QString())
{
    ZipInhoud z;
    int fout = 0;
    zip_t* za = zip_open(QFile::encodeName(pad).constData(), ZIP_RDONLY, &fout);
    if (!za) return z;
    for (zip_int64_t i = 0; i < zip_get_num_entries(za, 0); ++i) {
        zip_stat_t st;
        zip_stat_index(za, static_cast<zip_uint64_t>(i), 0, &st);
        z.versleuteling[QString::fromUtf8(st.name)] = st.encryption_method;
    }
    if (!lees.isEmpty()) {
        // With a wrong password or unknown name there is no handle, and the text stays empty.
        zip_file_t* f = zip_fopen_encrypted(za, lees.toUtf8().constData(), 0, MigratieZipWachtwoord().toUtf8().constData());
        if (f) {
            char buf[4096];
            const zip_int64_t n = zip_fread(f, buf, sizeof buf);
            // zip_fread gives -1 on an error, which is turned into length 0. At most 4096 bytes
            // are read, enough for the small text entries that are asked for.
            z.tekst = QString::fromLatin1(buf, n > 0 ? static_cast<qsizetype>(n) : 0);
            zip_fclose(f);
        }
    }
    zip_close(za);
    return z;
}

QString LeesBestand(const QString& pad)
{
    QFile f(pad);
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
}

TZipInfo SlaafInfo(const QString& map, QStringList ids)
{
    TZipInfo info;
    info.DocumentIDs = std::move(ids);
    info.ProgrammaNaam = QStringLiteral("Programma");
    info.Versie = QStringLiteral("1.0");
    info.Wachtwoord = MigratieZipWachtwoord();
    info.ZipPad = QDir(map).filePath(QStringLiteral("bulk.zip"));
    info.SlaafModus = true;
    info.MaakXML = [](const QString& m, qint32 id, QString& pad, QString& reden) {
        // Document 99 is the agreed failing one; its reason has to come back in the log.
        if (id == 99) {
            reden = QStringLiteral("kapot");
            return false;
        }
        // The ID is padded with zeros to ten digits, so 7 becomes 0000000007.SaaS.xml.
        pad = QDir(m).filePath(QStringLiteral("%1.SaaS.xml").arg(id, 10, 10, QLatin1Char('0')));
        QFile f(pad);
        return f.open(QIODevice::WriteOnly) && f.write("<export/>") > 0;
    };
    return info;
}

TEST(MigratieZip, SlaveZipHoldsTheXmlPerDocumentAndTheMetaFileEncrypted)
{
    QTemporaryDir map;
    // The empty ID in the middle is passed over without failing the job: two XML files are
    // expected, not three.
    TZipInfo info = SlaafInfo(map.path(), {QStringLiteral("7"), QString(), QStringLiteral("12")});
    QString werkMap;
    // The original maker is copied first. The wrapper would call itself without end if it went
    // through info.MaakXML, which by then is the wrapper.
    const auto maak = info.MaakXML;
    info.MaakXML = [&](const QString& m, qint32 id, QString& pad, QString& reden) {
        werkMap = m;
        return maak(m, id, pad, reden);
    };
    ASSERT_TRUE(MaakMigratieZip(info));
    const ZipInhoud z = LeesZip(info.ZipPad, QStringLiteral("meta.txt"));
    // The names come in sorted order, with the meta file beside one XML per valid document.
    ASSERT_EQ(z.versleuteling.keys(),
              (QStringList{QStringLiteral("0000000007.SaaS.xml"), QStringLiteral("0000000012.SaaS.xml"), QStringLiteral("meta.txt")}));
    for (const int methode : z.versleuteling) EXPECT_EQ(methode, ZIP_EM_AES_256);
    const QStringList regels = z.tekst.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // Empty parts are skipped, so the line end after the last line doesn't count as an eighth
    // line.
    ASSERT_EQ(regels.size(), 7) << qPrintable(z.tekst);
    EXPECT_EQ(regels[0], "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>");
    EXPECT_EQ(regels[2], "<programma>Programma</programma>");
    EXPECT_EQ(regels[4], "<migrationtype>orv</migrationtype>");
    // The creation time varies per run, so its form is checked: dd-mm-yyyy hh:mm:ss.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^<aanmaakdatum>\\d\\d-\\d\\d-\\d{4} \\d\\d:\\d\\d:\\d\\d</aanmaakdatum>$"))
                    .match(regels[5]).hasMatch());
    // Log lines for something that worked start with "O", those for a problem with "X".
    EXPECT_TRUE(LeesBestand(LogBestandNaam(info.ZipPad)).contains(QStringLiteral("O zipbestand ")));
    // The intermediate files were in a private folder that is gone.
    EXPECT_FALSE(werkMap.isEmpty());
    EXPECT_FALSE(QDir(werkMap).exists());
    EXPECT_FALSE(werkMap.startsWith(map.path()));
}

TEST(MigratieZip, CancelAfterTheFirstDocumentLeavesNoZip)
{
    QTemporaryDir map;
    TZipInfo info = SlaafInfo(map.path(), {QStringLiteral("7"), QStringLiteral("12")});
    bool annuleer = false;
    // The job holds a pointer to the caller's flag and looks at it while running, so the variable
    // must outlive the call.
    info.Annuleer = &annuleer;
    const auto maak = info.MaakXML;
    info.MaakXML = [&](const QString& m, qint32 id, QString& pad, QString& reden) {
        annuleer = true;  // the user presses Stop while the first document is made
        // The first document itself still succeeds, so the false result below comes from the
        // cancel and not from a failed XML.
        return maak(m, id, pad, reden);
    };
    EXPECT_FALSE(MaakMigratieZip(info));
    EXPECT_FALSE(QFile::exists(info.ZipPad));
    EXPECT_TRUE(LeesBestand(LogBestandNaam(info.ZipPad)).contains(QStringLiteral("X Proces is geannuleerd.")));
}

TEST(MigratieZip, FailuresAreLoggedAndAZipOfNothingIsRefused)
{
    QTemporaryDir map;
    // Only a failing document and an id that is not a number.
    TZipInfo info = SlaafInfo(map.path(), {QStringLiteral("99"), QStringLiteral("1;DROP")});
    EXPECT_FALSE(MaakMigratieZip(info));
    const QString log = LeesBestand(LogBestandNaam(info.ZipPad));
    EXPECT_TRUE(log.contains(QStringLiteral("X 0000000099: kapot"))) << qPrintable(log);
    EXPECT_TRUE(log.contains(QStringLiteral("X Geen migratiebestanden aangemaakt")));
    EXPECT_FALSE(QFile::exists(info.ZipPad));

    // A zip path without a usable folder fails before any XML is made.
    info.ZipPad = map.path() + QStringLiteral("/bestaat/niet/bulk.zip");
    bool gemaakt = false;
    // The maker would succeed if called, so the flag proves that the path is checked before the
    // documents are handled.
    info.MaakXML = [&](const QString&, qint32, QString&, QString&) { return gemaakt = true; };
    // An unusable zip path throws, unlike a failed or cancelled job, which returns false and
    // leaves its reason in the log.
    EXPECT_THROW(MaakMigratieZip(info), std::exception);
    EXPECT_FALSE(gemaakt);

    // The braces matter: with round brackets this line would declare a function instead of an
    // object.
    TCompressie c{QString()};
    QString fout;
    // The last argument is the empty file list. It is refused with a message in fout and without
    // an exception.
    EXPECT_FALSE(c.AppendFiles(QStringLiteral("a.zip"), map.path(), fout, {}));
    EXPECT_EQ(fout, "Geen bestanden aanwezig om in te pakken");
}

TEST(KlantSync, XmlDatesAndCountryCodes)
{
    // The stored ddmmyyyy form becomes year-month-day after trimming: 05021970 gives 1970-02-05.
    // An empty date gives an empty text, but another notation such as 5-2-70 throws.
    EXPECT_EQ(MakeXmlDate(QStringLiteral(" 05021970 ")), "1970-02-05");
    EXPECT_EQ(MakeXmlDate(QString()), "");
    EXPECT_THROW(MakeXmlDate(QStringLiteral("5-2-70")), std::exception);
    // Both the code and the country name lead to the same code, and an empty country stays empty.
    EXPECT_EQ(LandCodeVoor(QStringLiteral("NLD")), "NLD");
    EXPECT_EQ(LandCodeVoor(QStringLiteral("Nederland")), "NLD");
    EXPECT_EQ(LandCodeVoor(QString()), "");
}

// ---- with a client database ----

class MigratiePakketDbTest : public ibtest::VolledigeDbTest {
protected:
    void SetUp() override
    {
        VolledigeDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The current user is 7, so a claim held by user 8 counts as somebody else's.
        ModuleStaat(Dm()).HuidigeGebruiker.ID = 7;
        TMigratieHoofdFormDiensten d;
        d.programmaNaam = [] { return QStringLiteral("Programma"); };
        RegistreerMigratieHoofdFormDiensten(std::move(d));
    }
    void TearDown() override
    {
        // The callbacks are removed before the database goes, in the reverse order of SetUp.
        VerwijderMigratieHoofdFormDiensten();
        VolledigeDbTest::TearDown();
    }
    // Stores a client with one person and gives the client ID. The tax number may be empty, which
    // some tests need to see a record skipped.
    qint32 MaakKlant(const QString& achternaam, const QString& sofi)
    {
        TavKlantenRec k;
        k.NieuweKlant = true;
        k.Flag = 1;
        // The counter supplies the last digit, so the first client of a test ends in 4451 and the
        // next in 4452. This keeps the GUIDs distinct and predictable.
        k.KlantGUID = QStringLiteral("{0F1E2D3C-AAAA-BBBB-CCCC-00112233445%1}").arg(++m_volgnummer);
        BergKlant(Dm(), k);
        TavPersonenRec p;
        p.KlantID = k.ID;
        p.Achternaam = achternaam;
        // The trailing space is deliberate input: the cloud record still has to recognise the
        // value and write "Man".
        p.Geslacht = QStringLiteral("M ");
        p.GeboorteDatum = QStringLiteral("05021970");
        p.SoFiNummer = sofi;
        BergPersoon(Dm(), p);
        return k.ID;
    }
    qint32 MaakDocument(qint32 klant)
    {
        TTavDocumentRec d;
        // The name comes from the client and not from the document, so several documents of one
        // client share it and are told apart by ID.
        d.Bestandsnaam = QStringLiteral("doc%1.a21").arg(klant);
        d.SoortDocument = QStringLiteral("A21");
        d.Flag = 1;
        BergDocumentInfo(Dm(), d);
        CreateKlantenDocumentenRec(Dm(), klant, d.ID, QStringLiteral("A"));
        return static_cast<qint32>(d.ID);
    }
    void MaakAanslag(qint32 klant, qint32 soort)
    {
        TAanslagRec a;
        a.Nieuw = true;
        a.KlantID = klant;
        a.Jaar = 2021;
        a.BelastingSoort = soort;
        a.AanslagCode = QStringLiteral("CALC");
        // Tax 1000, fine 50 and interest 10 make 1060; less the 300 paid, 760 is left, the amount
        // the client records must show.
        a.BelastingExt = 1000;
        a.Boetes = 50;
        a.HeffingsRente = 10;
        a.Betaald = 300;
        BergAanslag(Dm(), a);
    }
    int m_volgnummer = 0;
};

TEST_P(MigratiePakketDbTest, PersonRecordForTheCloud)
{
    const qint32 klant = MaakKlant(QStringLiteral("Jansen & Zn"), QStringLiteral("123456782"));
    TNawPersoon p;
    // A client ID of zero is refused with an exception, so no empty person record can come out of
    // it.
    EXPECT_THROW(p.Vul(0), std::exception);
    p.Vul(klant);
    const QString xml = p.AlsXML();
    // The GUID is stored with braces and written without them. The double space after PersoonModel
    // belongs to the expected text, because startsWith compares literally.
    EXPECT_TRUE(xml.startsWith(QStringLiteral("<PersoonModel  xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                                              "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\"><Id>0F1E2D3C-AAAA-BBBB-CCCC-001122334451</Id>")))
        << qPrintable(xml);
    for (const char* deel : {"<Achternaam>Jansen &amp; Zn</Achternaam>\r\n<Bsn>123456782</Bsn>\r\n",
                             "<Geboortedatum><Geboortedatum>1970-02-05</Geboortedatum>\r\n"
                             "<GeboortedatumOnbekend>false</GeboortedatumOnbekend>\r\n</Geboortedatum>",
                             "<Geslacht>Man</Geslacht>", "<VolmachtOntvangen>false</VolmachtOntvangen>",
                             "<BelastingdienstkantoorCode>0</BelastingdienstkantoorCode>\r\n</PersoonModel>"})
        EXPECT_TRUE(xml.contains(QLatin1String(deel))) << deel;
    // A field without a value is left out altogether and not written as an empty element.
    EXPECT_FALSE(xml.contains(QStringLiteral("Telefoon")));

    TavPersonenRec rec;
    GetPersoon(Dm(), klant, rec);
    // An unknown sex code isn't passed on: after filling again, the element is absent.
    rec.Geslacht = QStringLiteral("x");
    BergPersoon(Dm(), rec);
    p.Vul(klant);
    EXPECT_FALSE(p.AlsXML().contains(QStringLiteral("Geslacht")));
}

TEST_P(MigratiePakketDbTest, MigrationStateOfADocument)
{
    const qint32 doc = MaakDocument(MaakKlant(QStringLiteral("A"), QString()));
    // The first call makes the row and gives its ID; later calls for the same document update that
    // row.
    const qint32 id = ZetMigratieStatus(doc, 30, QStringLiteral("sessie"));
    TTavMigratieRec rec;
    ASSERT_TRUE(GetMigratie(Dm(), id, rec));
    EXPECT_EQ(rec.MigratieStatus, 30);
    // State 30 sets no migration date, so the stored number is still about zero. Dates are
    // floating-point day counts, hence the comparison with a margin.
    EXPECT_LT(rec.DatumMigratie, 0.1);
    EXPECT_EQ(ZetMigratieStatus(doc, 10, QString()), id);
    ASSERT_TRUE(GetMigratie(Dm(), id, rec));
    EXPECT_EQ(rec.MigratieStatus, 10);
    // The second call passed an empty session, which leaves the earlier one in place.
    EXPECT_EQ(rec.ServerResponse, "sessie");
    EXPECT_GT(rec.DatumMigratie, 0.1);
}

TEST_P(MigratiePakketDbTest, SlaveMarksOnlyZippedDocumentsAndKeepsOthersClaims)
{
    const qint32 klant = MaakKlant(QStringLiteral("A"), QString());
    const qint32 goed = MaakDocument(klant), kapot = MaakDocument(klant), bezet = MaakDocument(klant);
    qint64 houder = 0;
    // User 8 takes the claim before the job starts, so the job can't get this document.
    ASSERT_TRUE(LockDocument(Dm(), bezet, 8, houder));
    QTemporaryDir map;
    TZipInfo info = SlaafInfo(map.path(), {QString::number(goed), QString::number(kapot), QString::number(bezet)});
    const auto maak = info.MaakXML;
    info.MaakXML = [&](const QString& m, qint32 id, QString& pad, QString& reden) {
        // Passes 99 to the maker for this one document, which makes it fail while the job still
        // handles it under its real ID.
        return maak(m, id == kapot ? 99 : id, pad, reden);
    };
    // One document that succeeds is enough for a zip; the failed and the claimed one are just
    // logged.
    ASSERT_TRUE(MaakMigratieZip(info));
    // A row may exist only for what is really in the zip, otherwise the other two would vanish
    // from the list of returns still to be migrated.
    EXPECT_NE(ZoekMigratieVanDocument(Dm(), goed), 0);
    EXPECT_EQ(ZoekMigratieVanDocument(Dm(), kapot), 0);
    EXPECT_EQ(ZoekMigratieVanDocument(Dm(), bezet), 0);
    TTavDocumentRec d;
    ASSERT_TRUE(GetDocument(Dm(), goed, d, true));
    // The document started with flag 1; being zipped by the slave changes it to 3.
    EXPECT_EQ(d.Flag, 3);
    ASSERT_TRUE(GetDocument(Dm(), bezet, d, true));
    EXPECT_EQ(d.LockGebruikerID, 8);  // another user's claim stays
    EXPECT_TRUE(LeesBestand(LogBestandNaam(info.ZipPad)).contains(QStringLiteral("X %1: ").arg(bezet, 10, 10, QLatin1Char('0'))));
}

TEST_P(MigratiePakketDbTest, ManagerZipNestsTheReturnsTheClientRecordsAndTheVersion)
{
    const qint32 doc = MaakDocument(MaakKlant(QStringLiteral("A"), QStringLiteral("123456782")));
    QTemporaryDir map;
    TZipInfo info = SlaafInfo(map.path(), {QString::number(doc)});
    // Outside slave mode the result is an outer zip that holds two inner zips and a version file.
    // The one with the returns is named after ProgrammaSectie, here Sectie.Zip.
    info.SlaafModus = false;
    info.ProgrammaSectie = QStringLiteral("Sectie");
    info.ZipPad = map.filePath(QStringLiteral("A21_1.smf"));
    ASSERT_TRUE(MaakMigratieZip(info)) << qPrintable(LeesBestand(LogBestandNaam(info.ZipPad)));
    const ZipInhoud z = LeesZip(info.ZipPad, QStringLiteral("Version.txt"));
    // Just names and encryption of the outer entries are checked; the inner zips aren't opened.
    EXPECT_EQ(z.versleuteling.keys(),
              (QStringList{QStringLiteral("Dorlin2022.zip"), QStringLiteral("Sectie.Zip"), QStringLiteral("Version.txt")}));
    for (const int methode : z.versleuteling) EXPECT_EQ(methode, ZIP_EM_AES_256);
    EXPECT_TRUE(z.tekst.contains(QStringLiteral("<migrationtype>orv</migrationtype>")));
    // Nothing but the zip and its log is left in the folder.
    EXPECT_EQ(QDir(map.path()).entryList(QDir::Files).size(), 2);
    EXPECT_EQ(ZoekMigratieVanDocument(Dm(), doc), 0);  // only the slave marks documents

    // A document linked to no client has no client records.
    TTavDocumentRec los;
    los.Bestandsnaam = QStringLiteral("los.a21");
    los.SoortDocument = QStringLiteral("A21");
    BergDocumentInfo(Dm(), los);
    // The job is reused with the unlinked document alone, so the client records have nobody to
    // describe and the job fails as a whole.
    info.DocumentIDs = {QString::number(los.ID)};
    EXPECT_FALSE(MaakMigratieZip(info));
    EXPECT_TRUE(LeesBestand(LogBestandNaam(info.ZipPad)).contains(QStringLiteral("X Fout bij aanmaken Dorlin2022.zip : ")));
}

TEST_P(MigratiePakketDbTest, ClientRecordsForTheSiblingProgram)
{
    TDorRecordsXML leeg;
    leeg.ToonFouten = false;
    // Runs with no client list at all; the frame must still be made, which the lines below count.
    leeg.Maak();
    QStringList elementen;
    // Keeps the lines that start an element or close one, without the XML declaration.
    for (const QString& r : leeg.Regels())
        if (r.trimmed().startsWith(QLatin1Char('<')) && !r.contains(QStringLiteral("<?xml"))) elementen << r.trimmed();
    EXPECT_EQ(elementen.size(), 5) << qPrintable(elementen.join(QLatin1Char('\n')));  // root and three headers

    // This client goes first in the list, so the test also shows that skipping it doesn't stop the
    // export for the client after it.
    const qint32 zonderNummer = MaakKlant(QStringLiteral("Zonder"), QString());
    const qint32 klant = MaakKlant(QStringLiteral("Müller"), QStringLiteral("123456782"));
    MaakAanslag(zonderNummer, 180);
    MaakAanslag(klant, 180);
    TUitschatveldenRec u;
    u.KlantID = klant;
    // The book year in the output is derived from this year: 2021 runs from 01-01-2021 up to and
    // including 31-12-2021.
    u.Jaar = 2021;
    u.Tabel = QStringLiteral("TavUitSchatVelden");
    BergUitSchatVelden(Dm(), u);

    TDorRecordsXML xml;
    xml.ToonFouten = false;
    // The clients are passed as one comma-separated text of IDs.
    xml.KlantIDLijst = QStringLiteral("%1,%2").arg(zonderNummer).arg(klant);
    ASSERT_TRUE(xml.Maak()) << qPrintable(xml.FoutenLijst().join(QLatin1Char('\n')));
    const QString tekst = xml.Regels().join(QLatin1Char('\n'));
    // The umlaut is replaced by its plain letter: Müller is written as Muller.
    EXPECT_TRUE(tekst.contains(QStringLiteral("<VexilorAchternaam>Muller</VexilorAchternaam>"))) << qPrintable(tekst);
    EXPECT_TRUE(tekst.contains(QStringLiteral("<Begin_boekjaar>01-01-2021 00:00:00</Begin_boekjaar>")));
    EXPECT_TRUE(tekst.contains(QStringLiteral("<Einde_boekjaar>31-12-2021 00:00:00</Einde_boekjaar>")));
    // The assessment of the client without a tax number is skipped; the next one is written.
    EXPECT_EQ(tekst.count(QStringLiteral("<Totaal_Belasting>1000</Totaal_Belasting>")), 1);
    // 1000 + 50 + 10 - 300 = 760: fine and interest are added to the tax and the payment is taken
    // off.
    EXPECT_TRUE(tekst.contains(QStringLiteral("<TeBetalen>760</TeBetalen>")));
    EXPECT_TRUE(tekst.contains(QStringLiteral("<BSN>123456782</BSN>")));
}

TEST(MigratieManager, TabsAndStateTextsOfTheList)
{
    // Pairs of state code and tab. Codes 10, 20 and 60 count as migrated, 30 to 50 belong on tab
    // 2, 70 has tab 4, and 0 falls back to tab 1.
    const std::pair<int, int> tabs[] = {{10, 3}, {20, 3}, {60, 3}, {30, 2}, {40, 2}, {50, 2}, {70, 4}, {0, 1}};
    for (const auto& [status, tab] : tabs) EXPECT_EQ(MigratieStatusTab(status), tab) << status;
    // With -1 there is no usable state code, so the tab decides the text: a fixed text on tab 3,
    // nothing on tab 1 and a fallback for an unknown tab. A known code such as 20 has its own
    // text, whatever the tab.
    EXPECT_EQ(StatusMigratieTekst(-1, 3), "Gemigreerd via bulkmigratie");
    EXPECT_EQ(StatusMigratieTekst(-1, 1), "");
    EXPECT_EQ(StatusMigratieTekst(-1, 7), "HOERA, dit kan niet!");
    EXPECT_EQ(StatusMigratieTekst(20, 1), "Exportbestand aangemaakt");
}

TEST_P(MigratiePakketDbTest, ExportModeMigrationLandsOnTheMigratedTab)
{
    QTemporaryDir programma, export_;
    // This fixture doesn't redirect the settings itself, so the test points them at its own folder
    // before it writes the ini values.
    ResetInstellingenStaat(programma.path());
    {
        // The block ends the ini object's life before TVexilorSync reads the same settings.
        TTarvonikINI ini;
        ini.WriteString(QStringLiteral("VexilorSync"), QStringLiteral("VexilorUpload"), QStringLiteral("n"));
        ini.WriteString(QStringLiteral("VexilorSync"), QStringLiteral("VexilorURL"), export_.path());
    }
    // A database without separate security: every user may migrate every document.
    Dm().ConStrInfo().Authenticatie = dbauth::Geen;
    const qint32 klant = MaakKlant(QStringLiteral("A"), QString());
    const qint32 doc = MaakDocument(klant);
    TUitschatveldenRec u;
    u.KlantID = klant;
    u.Jaar = 2021;
    u.Tabel = QStringLiteral("TavUitSchatVelden");
    BergUitSchatVelden(Dm(), u);
    // Runs the list query of one tab and collects the document IDs, so the move between tabs can
    // be followed in the database without a window.
    const auto documenten = [&](int tab) {
        QList<qint32> ids;
        TTavDataSet q(cursorsoort::Vooruit, MigratieLijstSQL(tab, QStringLiteral("A21"), 0));
        for (; !q.Eof(); q.Next()) ids << rijhulp::Int(q, "IDdocumenten");
        return ids;
    };
    EXPECT_EQ(documenten(0), QList<qint32>{doc});
    TVexilorSync sync;
    // The rest of the test depends on export mode; without it the migration would go to the cloud.
    ASSERT_TRUE(sync.IsExportModus());
    // The last argument supplies the zip contents, here three letters, so the export and the
    // bookkeeping are tested without making a real zip.
    const QStringList regels = MigreerDocumenten(
        {{doc, QStringLiteral("doc%1.a21").arg(klant)}}, sync, nullptr, [](qint32, QByteArray& inhoud, QString&) {
            inhoud = "zip";
            return true;
        });
    // The result line names the full path of the file that was put ready; .a21 has been replaced
    // by .smf.
    EXPECT_EQ(regels, QStringList{QStringLiteral("Klaargezet - ") + QDir(export_.path()).absolutePath() +
                                  QStringLiteral("/doc%1.smf").arg(klant)});
    EXPECT_TRUE(QFile::exists(export_.filePath(QStringLiteral("doc%1.smf").arg(klant))));
    // The document has moved and not been copied: it is gone from tab 0 and listed on tab 3.
    EXPECT_EQ(documenten(0), QList<qint32>{});
    EXPECT_EQ(documenten(3), QList<qint32>{doc});
    // A reset row comes back on the first tabs.
    EXPECT_EQ(ZetMigratiesTerug({{ZoekMigratieVanDocument(Dm(), doc), doc, QStringLiteral("doc")}}).size(), 1);
    EXPECT_EQ(documenten(0), QList<qint32>{doc});
    // The settings still point at a temporary folder that disappears with this test, so they are
    // reset here.
    ResetInstellingenStaat();
}

IB_DB_TESTS(MigratiePakketDbTest);

}  // namespace
