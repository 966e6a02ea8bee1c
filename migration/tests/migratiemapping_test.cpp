/*
 * Exports a small in-memory return to XML and checks the bytes on disk, the log and what is left
 * behind after a failure. The fixture registers callbacks that name the open return file, and
 * tests register section writers that call back into the TMigratieMapping they are given.
 * Exporteer() then runs one export, which writes the header, runs the sections and puts the XML
 * and log files in the temporary folder. The callbacks and sections are registered outside the
 * mapping object and outlive it, so TearDown removes them after each test. A change to the return
 * must be followed by Herbereken() before the export.
 */
#include "migration/migratiemapping.h"

#include "calc/steps/variantantwoorden.h"
#include "foundation/tavfout.h"
#include "returndoc/persoonrecords.h"
#include "testsupport/testaangifte.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>

namespace {

class MigratieTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Without a usable temporary folder the paths below would mean nothing, so the set-up
        // stops here.
        ASSERT_TRUE(m_map.isValid());
        // The return built by the test is the open return file "klant".
        TMigratieHoofdFormDiensten d;
        d.programmaNaam = [] { return QStringLiteral("IB 2021"); };
        // Zero means the return has no database document, so the header has no status, GUID or
        // change date.
        d.openDocumentID = [] { return 0; };
        // An export of "klant" matches this path and uses the return already in memory; another
        // name goes through laadAangifte.
        d.huidigBestand = [this] { return Pad(QStringLiteral("klant")); };
        d.aangifteExtensie = [] { return QStringLiteral(".a21"); };
        // The load only records the path. The calculation keeps using m_aangifte, whichever name
        // is asked for.
        d.laadAangifte = [this](const QString& pad, qint32) { m_geladen << pad; };
        RegistreerMigratieHoofdFormDiensten(d);
    }
    void TearDown() override
    {
        VerwijderMigratieHoofdFormDiensten();
        // The registered sections may hold references to a test's locals, and would otherwise also
        // run in the next test's export.
        VerwijderMigratieSecties();
    }
    // A single declarant with the birth date.
    void Alleenstaand(const QString& geboortedatum = QStringLiteral("01061980"))
    {
        // Answer "4" settles the partner situation. Both it and the birth date are needed before
        // the return can be calculated.
        m_aangifte.Aangever(geboortedatum).AangifteAntwoord(variantantw::kErggehuwd, QStringLiteral("4"));
    }
    QString Pad(const QString& naam) const { return m_map.path() + QLatin1Char('/') + naam; }

    // The result of one export; the log is filled on success too when a value was dropped with a
    // remark.
    struct TUitkomst {
        bool gelukt = false;
        QString xmlBestand;
        QString log;
    };
    // Runs one export with a fresh mapping object, so nothing carries over between calls. An empty
    // target means the XML goes into the source folder.
    TUitkomst Exporteer(const QString& naam = QStringLiteral("klant"), const QString& doel = QString())
    {
        TMigratieMapping m;
        TUitkomst u;
        u.gelukt = m.Migreer(m_map.path(), doel.isEmpty() ? m_map.path() : doel, naam, u.xmlBestand, u.log, 0);
        return u;
    }
    // A file that can't be opened gives an empty array, so a missing file makes the content checks
    // fail.
    QByteArray Lees(const QString& naam) const
    {
        QFile f(Pad(naam));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir m_map;
    QStringList m_geladen;
    ibtest::TTestAangifte m_aangifte;
};

TEST_F(MigratieTest, ExportOfAReturnWritesTheFrameAndTheSections)
{
    Alleenstaand();
    // The person field with the send date shows up in the header as AangifteVerzondenAangever,
    // with the date unchanged.
    m_aangifte.PersoonVeld(0, 10080, QStringLiteral("15032022")).Herbereken();
    // Two sections: one with escaped, foreign and formatted values, and one
    // whose groups stay empty.
    RegistreerMigratieSectie(TMigratieSectie::Teksten, [](TMigratieMapping& x) {
        x.BeginTag(QStringLiteral("teksten"), QString());
        // One value covers several rules: outer spaces are trimmed, "&" is escaped even where the
        // text already reads "&amp;", quotes stay, the euro sign becomes &#8364; because
        // ISO-8859-1 lacks it, and é stays a single byte.
        x.SchrijfTekstVeld(QStringLiteral("omsch"), QStringLiteral("  A & B <c> &amp; \"q\" \u20ac caf\u00e9 "), false);
        x.SchrijfTekstVeld(QStringLiteral("blanco"), QStringLiteral("   "), false);
        x.SchrijfReal(QStringLiteral("factor"), xmltype::Decimal, false, 0.25L);
        // Too small to be written, this value is left out without an error. The larger 0.00005 in
        // a later test does fail the export.
        x.SchrijfReal(QStringLiteral("klein"), xmltype::Decimal, false, 0.000001L);
        x.SchrijfBool(QStringLiteral("ja"), true, false);
        x.SchrijfBool(QStringLiteral("nee"), false, false);
        x.SchrijfInt(QStringLiteral("bedrag"), -1250, false);
        x.SchrijfInt(QStringLiteral("nul"), 0, false);
        x.SchrijfDatum(QStringLiteral("datum"), QStringLiteral("31-12-2021"));
        // February has no 31st, so the element is dropped and the date goes to the log without its
        // dashes, while the export still succeeds.
        x.SchrijfDatum(QStringLiteral("fout"), QStringLiteral("31-02-2021"));
        x.SchrijfLand(QStringLiteral("land"), QStringLiteral("bel"));
        x.EindeTag(QStringLiteral("teksten"));
        return true;
    });
    RegistreerMigratieSectie(TMigratieSectie::Jaarstukken, [](TMigratieMapping& x) {
        x.BeginTag(QStringLiteral("Ondernemingen"), QString());
        // The inner group holds just a zero, which isn't written, so it stays empty and makes the
        // outer group empty too. Neither tag may appear, even though the inner one has an
        // attribute.
        x.BeginTag(QStringLiteral("Onderneming"), QStringLiteral("name=\"Leeg\""));
        x.SchrijfInt(QStringLiteral("x"), 0, false);
        x.EindeTag(QStringLiteral("Onderneming"));
        x.EindeTag(QStringLiteral("Ondernemingen"));
        return true;
    });

    const TUitkomst u = Exporteer();
    ASSERT_TRUE(u.gelukt) << qPrintable(u.log);
    EXPECT_EQ(u.xmlBestand, Pad(QStringLiteral("klant.SaaS.xml")));
    EXPECT_TRUE(m_geladen.isEmpty()) << "the open return is not loaded again";

    const QByteArray bytes = Lees(QStringLiteral("klant.SaaS.xml"));
    ASSERT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n  <export>\r\n"));
    EXPECT_TRUE(bytes.endsWith("  </export>\r\n"));
    // Equal counts mean that no line feed stands without its carriage return.
    EXPECT_EQ(bytes.count("\r\n"), bytes.count('\n'));

    // A full parse proves that the file is well-formed, which the text comparisons below don't
    // show.
    QXmlStreamReader lezer(bytes);
    while (!lezer.atEnd()) lezer.readNext();
    EXPECT_FALSE(lezer.hasError()) << qPrintable(lezer.errorString());

    // Decoding as Latin-1 maps each byte to one character, so the é can be compared as \xe9. The
    // expected texts are matched as whole lines, indentation included.
    const QStringList regels = QString::fromLatin1(bytes).split(QStringLiteral("\r\n"));
    for (const char* verwacht :
         {"    <programma>IB 2021</programma>", "    <bestandskenmerk>1</bestandskenmerk>",
          "    <AangifteVerzondenAangever>15032022</AangifteVerzondenAangever>", "    <code>000</code>",
          "    <teksten>", "      <omsch>A &amp; B &lt;c&gt; &amp;amp; \"q\" &#8364; caf\xe9</omsch>",
          "      <factor>0.25</factor>", "      <ja>true</ja>", "      <bedrag>-1250</bedrag>",
          "      <datum>31122021</datum>", "      <land>BEL</land>", "    </teksten>"})
        EXPECT_TRUE(regels.contains(QString::fromLatin1(verwacht))) << verwacht;
    // Empty values, zero, false, a tiny decimal, an invalid date and empty
    // groups (with or without attribute) are left out; without a database
    // document there is no status, GUID or change date.
    for (const char* afwezig : {"blanco", "klein", "nee", "nul", "<fout>", "Onderneming", "aangiftestatus",
                                "GUID", "Mutatiedatum", "AangifteVerzondenPartner", "aangiftedata"})
        EXPECT_FALSE(bytes.contains(afwezig)) << afwezig;
    // The header's order.
    EXPECT_LT(bytes.indexOf("<programma>"), bytes.indexOf("<versienummer>"));
    // indexOf gives -1 for a missing tag, so a tag that is absent fails the comparison where it
    // stands on the right.
    EXPECT_LT(bytes.indexOf("<versienummer>"), bytes.indexOf("<aanmaakdatum>"));
    EXPECT_LT(bytes.indexOf("<aanmaakdatum>"), bytes.indexOf("<bestandskenmerk>"));
    EXPECT_LT(bytes.indexOf("<code>"), bytes.indexOf("<teksten>"));
    // The invalid date went to the log, which is written beside the XML.
    EXPECT_EQ(u.log, QStringLiteral(";foutieve datum in fout : 31022021"));
    // The file holds the same text as the returned log, closed with a line end.
    EXPECT_EQ(Lees(QStringLiteral("klant.SaaS.log")), QByteArray(";foutieve datum in fout : 31022021\r\n"));
}

TEST_F(MigratieTest, AReturnThatCannotBeCalculatedGivesNoXmlButALog)
{
    const QString regel =
        QStringLiteral("Migratie niet mogelijk;Geboortedatum(s) en/of partnersituatie niet (goed) ingevuld");
    // First without a birth date, then without the partner situation.
    Alleenstaand(QString());
    // The first round lacks the birth date. The last line of the loop then fills it and clears the
    // partner answer, so the second round fails for the other reason with the same message.
    for (int keer = 0; keer < 2; ++keer) {
        m_aangifte.Herbereken();
        const TUitkomst u = Exporteer();
        EXPECT_FALSE(u.gelukt);
        EXPECT_TRUE(u.xmlBestand.isEmpty());
        EXPECT_FALSE(QFile::exists(Pad(QStringLiteral("klant.SaaS.xml"))));
        EXPECT_EQ(u.log, regel);
        // An exact comparison in both rounds also shows that the log is replaced and not appended
        // to.
        EXPECT_EQ(Lees(QStringLiteral("klant.SaaS.log")), regel.toLatin1() + "\r\n");
        m_aangifte.Aangever(QStringLiteral("01061980")).AangifteAntwoord(variantantw::kErggehuwd, QString());
    }
}

TEST_F(MigratieTest, AnotherReturnIsLoadedAndAFailingLoadIsLogged)
{
    Alleenstaand();
    m_aangifte.Herbereken();
    EXPECT_TRUE(Exporteer(QStringLiteral("ander")).gelukt);
    // "ander" isn't the open file, so it is loaded once, by its full path without extension.
    EXPECT_EQ(m_geladen, QStringList{Pad(QStringLiteral("ander"))});

    TMigratieHoofdFormDiensten d;
    // The exception doesn't leave the export: its text ends up in the log behind a fixed prefix,
    // and the result is false.
    d.laadAangifte = [](const QString&, qint32) { throw ETavFout(QStringLiteral("Document is niet leesbaar")); };
    RegistreerMigratieHoofdFormDiensten(d);
    const TUitkomst u = Exporteer(QStringLiteral("kapot"));
    EXPECT_FALSE(u.gelukt);
    EXPECT_EQ(u.log, QStringLiteral("Kon te migreren bestand niet openen;Document is niet leesbaar"));
    EXPECT_FALSE(QFile::exists(Pad(QStringLiteral("kapot.SaaS.xml"))));
}

TEST_F(MigratieTest, FailuresLeaveNoXmlFile)
{
    Alleenstaand();
    m_aangifte.Herbereken();

    // A value that fails its check fails the whole export.
    RegistreerMigratieSectie(TMigratieSectie::Getallen, [](TMigratieMapping& x) {
        x.BeginTag(QStringLiteral("getallen"), QString());
        // This value is above what is silently dropped but fails the check for a decimal, which
        // makes the whole export fail.
        x.SchrijfReal(QStringLiteral("perc"), xmltype::Decimal, false, 0.00005L);
        x.EindeTag(QStringLiteral("getallen"));
        return true;
    });
    TUitkomst u = Exporteer();
    EXPECT_FALSE(u.gelukt);
    EXPECT_FALSE(QFile::exists(Pad(QStringLiteral("klant.SaaS.xml"))));
    EXPECT_TRUE(u.log.startsWith(QStringLiteral("MAakXmlBestand;"))) << qPrintable(u.log);
    EXPECT_TRUE(u.log.contains(QStringLiteral("\r\nFout bij maken XMLbestand: ;"))) << qPrintable(u.log);

    // A section that fails stops the export under its own name; the later
    // sections do not run.
    bool laterGeschreven = false;
    // Registering for the same section again replaces the earlier writer: the log below shows
    // "kapot" and not the failed number.
    RegistreerMigratieSectie(TMigratieSectie::Getallen,
                             [](TMigratieMapping&) -> bool { throw ETavFout(QStringLiteral("kapot")); });
    // The assignment sets the flag and also yields the true that a section must return. Middeling
    // comes after Getallen, so the flag shows whether the export went on.
    RegistreerMigratieSectie(TMigratieSectie::Middeling, [&](TMigratieMapping&) { return laterGeschreven = true; });
    u = Exporteer();
    EXPECT_FALSE(u.gelukt);
    EXPECT_FALSE(laterGeschreven);
    EXPECT_TRUE(u.log.startsWith(QStringLiteral("SchrijfGetallen;kapot\r\nFout bij maken XMLbestand: "))) << qPrintable(u.log);
    EXPECT_FALSE(QFile::exists(Pad(QStringLiteral("klant.SaaS.xml"))));

    // A target folder that cannot be written: no file, no temporary left.
    VerwijderMigratieSecties();
    // With the sections gone the unusable target folder is the sole cause of failure.
    u = Exporteer(QStringLiteral("klant"), Pad(QStringLiteral("bestaatniet")));
    EXPECT_FALSE(u.gelukt);
    EXPECT_TRUE(u.log.startsWith(QStringLiteral("TMigratieMapping.Migreer: "))) << qPrintable(u.log);
    EXPECT_TRUE(u.xmlBestand.isEmpty());
    // The listing covers the source folder with its files of any name, so a forgotten temporary
    // would show up here.
    EXPECT_EQ(QDir(m_map.path()).entryList(QDir::Files), QStringList{QStringLiteral("klant.SaaS.log")});
}

TEST_F(MigratieTest, FileMarkOfAClassicReturn)
{
    Alleenstaand();
    m_aangifte.Herbereken();
    // The mark combines two independent facts: it starts at 1, read-only adds 1 and a "$" copy
    // beside the file adds 2, so both together give 4.
    const struct {
        bool alleenLezen, kopie;
        const char* kenmerk;
    } gevallen[] = {{false, false, "1"}, {true, false, "2"}, {false, true, "3"}, {true, true, "4"}};
    for (const auto& g : gevallen) {
        const QString bestand = Pad(QStringLiteral("klant.a21"));
        // The copy of the previous round would otherwise count in this one.
        QFile::remove(Pad(QStringLiteral("klant.a21$")));
        QFile f(bestand);
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.close();
        if (g.alleenLezen) f.setPermissions(QFile::ReadOwner);
        // Opening for writing creates an empty file; its existence is enough, and the temporary
        // QFile closes it at once.
        if (g.kopie) QFile(Pad(QStringLiteral("klant.a21$"))).open(QIODevice::WriteOnly);
        ASSERT_TRUE(Exporteer().gelukt);
        EXPECT_TRUE(Lees(QStringLiteral("klant.SaaS.xml")).contains(QByteArray("<bestandskenmerk>") + g.kenmerk))
            << g.kenmerk;
        // Made writable again so that the temporary folder can be cleaned up; on Windows a
        // read-only file can't be deleted.
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }
}

TEST(MigratieCodeerTag, EscapesEveryTextTheSameWay)
{
    TMigratieMapping x;
    // For text in the form name="..." the outer quotes are kept as delimiters and quotes inside
    // the value are escaped. Text without that form, such as say "x", has its quotes escaped
    // throughout.
    const struct {
        const char* in;
        const char* uit;
    } gevallen[] = {
        {"Doos", "Doos"},
        {"a<b>'c'", "a&lt;b&gt;&apos;c&apos;"},
        // A text that looks escaped is a text: its "&" is escaped too.
        {"A & B &amp; C R&AMP;D", "A &amp; B &amp;amp; C R&amp;AMP;D"},
        {"say \"x\"", "say &quot;x&quot;"},
        {"name=\"Bakker & Zn \"De Ster\" <b.v.>\"", "name=\"Bakker &amp; Zn &quot;De Ster&quot; &lt;b.v.&gt;\""},
        {"name=\"De &lt;1&gt;\"", "name=\"De &amp;lt;1&amp;gt;\""},
    };
    for (const auto& g : gevallen) EXPECT_EQ(x.CodeerTag(QString::fromUtf8(g.in)), QString::fromUtf8(g.uit)) << g.in;
    // A null text is an error for CodeerTag, and so is writing a field without a tag name, even
    // when it has a value.
    EXPECT_THROW(x.CodeerTag(QString()), ETavFout);
    EXPECT_THROW(x.SchrijfTekstVeld(QString(), QStringLiteral("waarde"), false), ETavFout);
}

}  // namespace
