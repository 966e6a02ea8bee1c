/*
 * Checks the XML export of a tax return from end to end. A test fills the return through a builder
 * and through registers that live outside the fixture, such as AangifteTabellen(), Kaartenbak()
 * and Ondernemingen(), runs a real export to a temporary folder and compares the lines of the
 * document with literal text. The export recalculates first, so some expected values are derived
 * and not typed in. Because the registers and box tables are shared, a test that changes a table
 * row puts it back, and tests with enterprises empty those again after exporting. Small helpers
 * cut nested groups out of the list of lines, since names such as "Aang" occur in several
 * sections.
 */
#include "migration/migratiemapping.h"
#include "foundation/recordextended.h"
#include "migration/migratiesecties.h"
#include "migration/migratietags.h"

#include "annualaccounts/investeringsregels.h"
#include "annualaccounts/jaarstukdata.h"
#include "annualaccounts/jaarstukdoostabel.h"
#include "calc/fiscal/jaarstuktotalen.h"
#include "annualaccounts/ondernemingsrecord.h"
#include "calc/aangiftetabellen.h"
#include "calc/leningenenaandelen.h"
#include "calc/middeling.h"
#include "calc/rekenvariabelen.h"
#include "calc/steps/eigenwoningleningen.h"
#include "calc/steps/studiejaren.h"
#include "calc/steps/variantantwoorden.h"
#include "returndoc/doostabel.h"
#include "returndoc/investeringsregister.h"
#include "returndoc/kaartenbak.h"
#include "returndoc/ondernemingen.h"
#include "returndoc/persoonrecords.h"
#include "testsupport/testaangifte.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

namespace {

// Exports the return the test builds (the open return file "klant") with
// every section registered, and reads the document back.
class MigratieSectiesTest : public ::testing::Test {
protected:
    // The folder is checked first because its path goes into the services. The section writers are
    // registered separately from the form services, and TearDown undoes both, so one test's
    // registrations do not reach the next.
    void SetUp() override
    {
        ASSERT_TRUE(m_map.isValid());
        TMigratieHoofdFormDiensten d;
        d.openDocumentID = [] { return 0; };
        // Captures the fixture, so this function may not be called after the test object is gone;
        // TearDown removes the services while m_map still exists. The path ends in "klant", the
        // same name Exporteer passes to Migreer.
        d.huidigBestand = [this] { return m_map.path() + QStringLiteral("/klant"); };
        d.aangifteExtensie = [] { return QStringLiteral(".a21"); };
        RegistreerMigratieHoofdFormDiensten(d);
        RegistreerMigratieSectieSchrijvers();
    }
    void TearDown() override
    {
        VerwijderMigratieHoofdFormDiensten();
        VerwijderMigratieSecties();
    }

    // The document's lines without their indentation; the log in m_log.
    QStringList Exporteer()
    {
        // Recalculating before the export is what lets a test enter only source values and expect
        // derived ones, such as the monthly childcare cost or the flat study amount. It can also
        // fill table cells the test left empty.
        m_aangifte.Herbereken();
        TMigratieMapping m;
        QString xml;
        // The temporary folder serves for both folder arguments. Afterwards `xml` holds the path
        // of the document written, which is opened below.
        const bool gelukt = m.Migreer(m_map.path(), m_map.path(), QStringLiteral("klant"), xml, m_log, 0);
        // EXPECT and not ASSERT, because the ASSERT macros need a function returning void. The log
        // is printed on failure, as it tells which section complained.
        EXPECT_TRUE(gelukt) << qPrintable(m_log);
        QFile f(xml);
        if (!f.open(QIODevice::ReadOnly)) return {};
        m_bytes = f.readAll();
        // Reads the tokens only to prove the document is well-formed. atEnd() also turns true on a
        // parse error, so the loop ends on a broken document and hasError() tells the two cases
        // apart.
        QXmlStreamReader lezer(m_bytes);
        while (!lezer.atEnd()) lezer.readNext();
        EXPECT_FALSE(lezer.hasError()) << qPrintable(lezer.errorString());
        QStringList regels;
        // The lines must end in CR LF; with a bare LF the whole document would be one line and no
        // group would be found. Trimming takes off the indentation, so that tests can compare
        // whole lines exactly.
        for (const QString& r : QString::fromLatin1(m_bytes).split(QStringLiteral("\r\n"))) regels << r.trimmed();
        return regels;
    }
    // Exports with `kaart` as the one card of the annual accounts, then
    // clears the enterprises and the annual accounts again.
    QStringList ExporteerMetJaarstukKaart(const TKaart& kaart)
    {
        TKaartenbak& bak = JaarstukGegevens().Kaarten;
        // The tray of the annual accounts is made on first use. The card then goes into slot 1,
        // the slot gets status 1 and the next free slot becomes 2, so the tray holds exactly this
        // card.
        if (!bak.Aangemaakt()) bak.Maak();
        bak.Kaart(1) = kaart;
        bak.ZetStatus(1, 1);
        bak.ZetVolgendeVrij(2);
        // The export has to come before the clearing, which empties the very data it reads. The
        // lines returned are independent of the registers, so the caller can check them
        // afterwards.
        const QStringList regels = Exporteer();
        Ondernemingen().Leeg();
        ResetJaarstukGegevens();
        VrijJaarstukDoostabel();
        return regels;
    }
    // The lines of the first group `naam` (its opening line up to its closing line).
    static QStringList Groep(const QStringList& regels, const QString& naam, qsizetype vanaf = 0)
    {
        // Looks for a line that is exactly the opening tag. An element with its text on the same
        // line, or a tag with attributes such as <Onderneming name="...">, is therefore not found
        // as a group. A missing group gives an empty list, which a nested Groep call passes on as
        // empty.
        const qsizetype begin = regels.indexOf(QLatin1Char('<') + naam + QLatin1Char('>'), vanaf);
        if (begin < 0) return {};
        const qsizetype einde = regels.indexOf(QStringLiteral("</") + naam + QLatin1Char('>'), begin);
        return regels.mid(begin, einde - begin + 1);
    }
    // A declarant with the link record of an enterprise of that name and
    // annual-accounts file, empty otherwise.
    ib::TRecordBytes OndernemerMetLink(const QString& naam, const QString& bestand)
    {
        // Also sets up the declarant, so a test that uses this helper need not do so. The record
        // is not yet in the register: the caller fills in more fields, adds it with VoegToe and
        // sets its link status.
        m_aangifte.Aangever(QStringLiteral("01061980")).AangifteAntwoord(variantantw::kErggehuwd, QStringLiteral("4"));
        ib::TRecordBytes link(ond::LinkRecordGrootte);
        // Brings the new record into its empty state before the name and file are set; the other
        // way round the clearing would wipe them.
        LeegOndernemingsrecord(link);
        link.ZetTekst(olr::Naam, 40, naam);
        link.ZetTekst(olr::Bestandsnaam, 40, bestand);
        return link;
    }
    static QString El(const QString& naam, const QString& waarde)
    {
        // Builds the line as it stands in the document once trimmed. The value is not escaped
        // here, so a caller passes the escaped form, such as "Jansen &amp; Zn".
        return QLatin1Char('<') + naam + QLatin1Char('>') + waarde + QStringLiteral("</") + naam + QLatin1Char('>');
    }

    // Removed from disk with its contents when the fixture is destroyed, so the exported documents
    // do not pile up.
    QTemporaryDir m_map;
    QString m_log;
    // The document of the last export as raw bytes. Used to show that something occurs nowhere in
    // the document, whatever its group, and for parsing it again.
    QByteArray m_bytes;
    ibtest::TTestAangifte m_aangifte;
};

// Person 0 is the declarant and person 1 the partner. Fields are filled for person 1 too although
// there is no partner, because the notes and the children's data are exported from both records.
// The period 3102-3112 is impossible on purpose, since there is no 31 February.
TEST_F(MigratieSectiesTest, TextsOfASingleDeclarant)
{
    m_aangifte.Aangever(QStringLiteral("01061980"))
        .AangifteAntwoord(variantantw::kErggehuwd, QStringLiteral("4"))
        .AangifteAntwoord(11022, QStringLiteral("g"))
        .AangifteAntwoord(11010, QStringLiteral("j"))
        .PersoonVeld(0, 10013, QStringLiteral("0101-3112"))
        .PersoonVeld(0, 10014, QStringLiteral("3102-3112"))
        .PersoonVeld(0, 10021, QStringLiteral("Jansen & Zn"))
        .PersoonVeld(0, 10084, QStringLiteral("eerste"))
        .PersoonVeld(1, 10085, QStringLiteral("van de partner"))
        .PersoonVeld(0, 10005, QStringLiteral("12-03-2015"))
        .PersoonVeld(1, 10005, QStringLiteral("K.L."))
        .PersoonAntwoord(0, 12048, QStringLiteral("p"))
        .PersoonAntwoord(0, 12007, QStringLiteral("m"))
        .PersoonAntwoord(1, 12048, QStringLiteral("p"))
        .PersoonAntwoord(1, 12089, QStringLiteral("x"));
    // The export comes before the check of answer 11035 below, which expects the stored value "n"
    // where the test entered nothing.
    const QStringList regels = Exporteer();
    const QStringList teksten = Groep(regels, QStringLiteral("teksten"));
    ASSERT_FALSE(teksten.isEmpty());

    // An empty 11035 is written as "N" and stored as "n"; answers are
    // converted or upper-cased.
    EXPECT_TRUE(teksten.contains(El(AntwTag(11035).trimmed(), QStringLiteral("N"))));
    EXPECT_EQ(AlgemeenAntwoord(11035), QStringLiteral("n"));
    EXPECT_TRUE(teksten.contains(El(AntwTag(11022).trimmed(), QStringLiteral("GeenKind"))));
    EXPECT_TRUE(teksten.contains(El(AntwTag(11010).trimmed(), QStringLiteral("J"))));
    // The notes of both persons, also without a partner.
    EXPECT_TRUE(teksten.contains(El(QStringLiteral("Aantekening"), QStringLiteral("eerste van de partner"))));

    // Searched inside "teksten", since other sections have an "Aang" group of their own.
    const QStringList aang = Groep(teksten, QStringLiteral("Aang"));
    const QString periode = OmschTag(10013).trimmed();
    const QStringList groep = Groep(aang, periode);
    // The stored period has day and month only and the export adds the year 2021: 0101-3112
    // becomes Van 01012021 and Tot 31122021. Comparing the whole group also shows that nothing
    // else is written in it.
    EXPECT_EQ(groep, (QStringList{QLatin1Char('<') + periode + QLatin1Char('>'), El(QStringLiteral("Van"), QStringLiteral("01012021")),
                                  El(QStringLiteral("Tot"), QStringLiteral("31122021")), QStringLiteral("</") + periode + QLatin1Char('>')}));
    // The whole document is searched for the tag name, so not even an empty group may be left for
    // the rejected period. The log keeps the text as it was entered.
    EXPECT_FALSE(m_bytes.contains(OmschTag(10014).trimmed().toLatin1()));
    EXPECT_TRUE(m_log.contains(QStringLiteral("SchrijfOmsch;foutieve periode in ") + OmschTag(10014).trimmed() +
                               QStringLiteral(" : 3102-3112")))
        << qPrintable(m_log);
    EXPECT_TRUE(aang.contains(El(OmschTag(10021).trimmed(), QStringLiteral("Jansen &amp; Zn"))));
    EXPECT_TRUE(aang.contains(El(RegsTag(12007).trimmed(), QStringLiteral("Man"))));
    // The declarant's 12048 knows no "P"; the children are in "KGB" only.
    EXPECT_FALSE(m_bytes.contains("jn_afdrukkenZorgwijktaf"));
    EXPECT_FALSE(aang.contains(El(OmschTag(10005).trimmed(), QStringLiteral("12-03-2015"))));
    // Field 10005 holds a birth date in the record of person 0 and initials in that of person 1.
    // Both belong to the same child, here number 2, and the date loses its dashes: 12-03-2015
    // becomes 12032015.
    const QStringList kgb = Groep(teksten, QStringLiteral("KGB"));
    EXPECT_TRUE(kgb.contains(El(QStringLiteral("VoorlettersKindKGB2"), QStringLiteral("K.L."))));
    EXPECT_TRUE(kgb.contains(El(QStringLiteral("GebDatumKindKGB2"), QStringLiteral("12032015"))));

    // Without a fiscal partner "Echt" has only the three flags, as stored.
    const QStringList echt = Groep(teksten, QStringLiteral("Echt"));
    EXPECT_EQ(echt, (QStringList{QStringLiteral("<Echt>"), El(RegsTag(12089).trimmed(), QStringLiteral("x")),
                                 QStringLiteral("</Echt>")}));
}

// Every text is escaped the same way, also one that looks escaped: the
// document parses and a reader gives back exactly the texts written.
TEST_F(MigratieSectiesTest, TextsComeBackAsWritten)
{
    // Mixes text that looks like an entity, in upper and lower case, with bare markup and both
    // kinds of quotes. If the writer left "&lt;" alone because it looks escaped, the reader would
    // return "<" and the comparison below would fail.
    const QString naam = QStringLiteral("R&AMP;D &lt; <b> & \"x\" 'y'");
    const QString notitie = QStringLiteral("&amp;lt; &#65; >");
    m_aangifte.Aangever(QStringLiteral("01061980"))
        .AangifteAntwoord(variantantw::kErggehuwd, QStringLiteral("4"))
        .PersoonVeld(0, 10021, naam)
        .PersoonVeld(0, 10084, notitie);
    // The returned lines are not used. This test parses m_bytes, because only an XML reader can
    // undo the escaping.
    Exporteer();
    QXmlStreamReader lezer(m_bytes);
    QMap<QString, QString> teksten;  // the text of each element without child elements
    QString element, tekst;
    while (!lezer.atEnd()) {
        switch (lezer.readNext()) {
        case QXmlStreamReader::StartElement:
            element = lezer.name().toString();
            // A child's start replaces the name and text of its parent. For <Aang><X>t</X></Aang>
            // the end of X stores "t" and clears the name, so the end of Aang finds no name and
            // stores nothing.
            tekst.clear();
            break;
        // The reader may deliver one text in several pieces, so the pieces are joined and not
        // assigned.
        case QXmlStreamReader::Characters: tekst += lezer.text(); break;
        case QXmlStreamReader::EndElement:
            if (!element.isEmpty()) teksten[element] = tekst;
            element.clear();
            break;
        default: break;
        }
    }
    ASSERT_FALSE(lezer.hasError()) << qPrintable(lezer.errorString());
    EXPECT_EQ(teksten.value(OmschTag(10021).trimmed()), naam);
    EXPECT_EQ(teksten.value(QStringLiteral("Aantekening")), notitie);
}

// Here there is a partner, so "Echt" holds that person's own fields. Answer 12048 is put in for
// both persons but has its own tag and its own conversion for each: "a" of the declarant becomes
// "Altijd", "P" of the partner becomes "Partner".
TEST_F(MigratieSectiesTest, TextsOfAPartnerAndTheSecretField)
{
    m_aangifte.Aangever(QStringLiteral("01061980"))
        .Partner(QStringLiteral("02071982"))
        .PersoonAntwoord(0, 12048, QStringLiteral("a"))
        .PersoonAntwoord(1, 12048, QStringLiteral("P"))
        .PersoonVeld(1, 10021, QStringLiteral("Pietersen"));
    // Whatever reaches the PIN field, it is never exported.
    PersoonGegevens().Record(1).ZetVeld(10059, QStringLiteral("1234"));
    const QStringList teksten = Groep(Exporteer(), QStringLiteral("teksten"));
    const QStringList echt = Groep(teksten, QStringLiteral("Echt"));
    EXPECT_TRUE(Groep(teksten, QStringLiteral("Aang")).contains(El(QStringLiteral("jn_afdrukkenZorgwijktaf"), QStringLiteral("Altijd"))));
    EXPECT_TRUE(echt.contains(El(QStringLiteral("ja_neeBijWieDrukZorgaf"), QStringLiteral("Partner"))));
    EXPECT_TRUE(echt.contains(El(OmschTag(10021).trimmed(), QStringLiteral("Pietersen"))));
    EXPECT_FALSE(m_bytes.contains(OmschTag(10059).toLatin1()));
    // The digits are looked for in the whole document, so no other input of this test may contain
    // 1234, or the check fails without the PIN being exported.
    EXPECT_FALSE(m_bytes.contains("1234"));
}

// Covers amounts, the year table, childcare and residence-country factors. The tables are filled
// directly through their registers, as the builder call above them enters only the answer and
// amount 6041.
TEST_F(MigratieSectiesTest, NumbersWithoutAFiscalPartner)
{
    m_aangifte.Aangever(QStringLiteral("01061980"))
        .AangifteAntwoord(variantantw::kErggehuwd, QStringLiteral("4"))
        .Invoer(0, 6041, -150);
    TAangifteTabellen& t = AangifteTabellen();
    // 2014: only the used room, not written; 2016: the annuity premiums.
    t.JaarInhaalRuimte.ZetInt32(((0 * 8 + 1) * 21 + 10) * 4, 500);
    // The byte offset is ((person * 8 + row) * 21 + column) * 4, with 8 rows per person and 21
    // columns of 4 bytes. Here that is (3 * 21 + 3) * 4 = 264. Row 1 comes out as jaar_2014 and
    // row 3 as jaar_2016; column 3 holds the premiums and column 10 the used room.
    t.JaarInhaalRuimte.ZetInt32(((0 * 8 + 3) * 21 + 3) * 4, 1200);
    t.JaarInhaalRuimte.ZetInt32(((0 * 8 + 3) * 21 + 10) * 4, 800);
    // Rows count from 0 and tags from 1, so index 1 is exported as KOT_2. No hours are entered for
    // this row, only a kind and an hourly price.
    RekenGegevens().Extended.Kinderopvang[1].Soort = 'g';
    RekenGegevens().Extended.Kinderopvang[1].Uurprijs = 7.5L;
    RekenGegevens().Extended.Woonlandfactor(1, 0) = 0.25L;
    const QStringList getallen = Groep(Exporteer(), QStringLiteral("getallen"));
    ASSERT_FALSE(getallen.isEmpty()) << qPrintable(m_log);

    const QStringList bedrag = Groep(getallen, QStringLiteral("Bedrag"));
    const QStringList aang = Groep(bedrag, QStringLiteral("Aang"));
    // A negative amount keeps its minus sign. The loop after it makes sure that amounts of zero
    // are left out and not written as 0.
    EXPECT_TRUE(aang.contains(El(BedragTag(6041), QStringLiteral("-150"))));
    for (const QString& r : aang) EXPECT_FALSE(r.contains(QStringLiteral(">0<"))) << qPrintable(r);
    const QStringList ruimte = Groep(getallen, QStringLiteral("JaarInhaalRuimte"));
    EXPECT_TRUE(Groep(ruimte, QStringLiteral("jaar_2014")).isEmpty());
    // The calculation fills in the rest of the row; the entered premiums stay.
    EXPECT_TRUE(Groep(ruimte, QStringLiteral("jaar_2016")).contains(El(QStringLiteral("Lijfr_premies_H"), QStringLiteral("1200"))));
    // The exact list shows what a row without hours gives: no hours and no monthly cost, while the
    // hourly price appears twice, the second time under the VJ tag. The letter 'g' is converted to
    // "GastouderD".
    EXPECT_EQ(Groep(getallen, QStringLiteral("Kinderopvang")),
              (QStringList{QStringLiteral("<Kinderopvang>"), QStringLiteral("<KOT_2>"),
                           El(QStringLiteral("K_KostenUur"), QStringLiteral("7.5")),
                           El(QStringLiteral("K_TypeOpvang"), QStringLiteral("GastouderD")),
                           El(QStringLiteral("K_KostenUurVJ"), QStringLiteral("7.5")), QStringLiteral("</KOT_2>"),
                           QStringLiteral("</Kinderopvang>")}));
    // The residence-country factors of both persons, whatever the partner state.
    EXPECT_TRUE(Groep(Groep(getallen, QStringLiteral("WoonlandFactor")), QStringLiteral("Echt"))
                    .contains(El(QStringLiteral("wlf_0"), QStringLiteral("0.25"))));
}

// The study periods, the loans of other lenders and the shareholdings of the
// return, and the childcare figures of a row with care.
TEST_F(MigratieSectiesTest, StudieLeningenAandelenEnKinderopvang)
{
    m_aangifte.Aangever(QStringLiteral("01061980")).AangifteAntwoord(variantantw::kErggehuwd, QStringLiteral("4"));
    ib::TRecordBytes& studie = AangifteTabellen().Studiefinanciering;
    // The field constants count from the start of a row, so this offset is added to each of them.
    const int o = studie::RijOffset(0, 1);
    // The flat amount is not typed: the recalculation derives it from the
    // level and the period (twelve months of higher education in 2012/2013).
    studie.ZetByte(o + studie::Niveau, 'h');
    // The year is a number, but the dates are texts of eight digits, day first, and leave the
    // export in that same form.
    studie.ZetInt32(o + studie::Beginjaar, 2012);
    studie.ZetTekst(o + studie::Begindatum, 20, QStringLiteral("01092012"));
    studie.ZetTekst(o + studie::Einddatum, 20, QStringLiteral("31082013"));
    ib::TRecordBytes& lening = LeningenEnAandelen().Lening(0, 2);
    lening.ZetTekst(lr::Voorletters, lr::VoorlettersLengte, QStringLiteral("A."));
    lening.ZetTekst(lr::Naam, lr::NaamLengte, QStringLiteral("Smit"));
    lening.ZetTekst(lr::Nummer, lr::NummerLengte, QStringLiteral("L-9"));
    lening.ZetTekst(lr::Huisnummer, lr::HuisnummerLengte, QStringLiteral("12"));
    // This letter is converted on the way out, 'r' becoming "O" in LD_Vorm, while the 'n' of the
    // next field is exported as stored.
    lening.ZetByte(lr::Leningvorm, 'r');
    lening.ZetByte(lr::BijEigenBv, 'n');
    // 1.75, like the other fractions used in these tests, is exact in binary. That is why its text
    // can be compared literally; the document writes it with a decimal point.
    ib::ZetRecordExtended(lening, lr::Rentepercentage, 1.75L);
    lening.ZetInt32(lr::BedragOffset(2), 9000);
    ib::TRecordBytes& aandeel = LeningenEnAandelen().Aandeelhouding(0, 1);
    aandeel.ZetTekst(lr::Vennootschap, lr::VennootschapLengte, QStringLiteral("Holding BV"));
    aandeel.ZetByte(lr::SoortLetter1, 'g');
    aandeel.ZetInt32(lr::AandeelBedragOffset(1), 18000);
    aandeel.ZetTekst(lr::AantalAandelen, lr::AantalAandelenLengte, QStringLiteral("300"));
    // Exported as Ab_aantaltotaal with the value 1000. Whatever the field's name suggests, it
    // carries the company's total here, next to the 300 held by the declarant.
    ib::ZetRecordExtended(aandeel, lr::PercentageTweede, 1000.0L);
    // The dots are there to be removed: 8123.45.678 must come out as 812345678.
    aandeel.ZetTekst(lr::Rsin, lr::RsinLengte, QStringLiteral("8123.45.678"));
    TKinderopvangRij& opvang = RekenGegevens().Extended.Kinderopvang[0];
    opvang.Soort = 'd';
    // Hours times the hourly price give the monthly cost checked below: 100 * 8.5 = 850.
    opvang.Uren = 100;
    opvang.Uurprijs = 8.5L;
    const QStringList getallen = Groep(Exporteer(), QStringLiteral("getallen"));
    ASSERT_FALSE(getallen.isEmpty()) << qPrintable(m_log);

    const QStringList prestatie = Groep(getallen, QStringLiteral("StudiePrestatie"));
    EXPECT_TRUE(prestatie.contains(El(QStringLiteral("SoortOnderwijs"), QStringLiteral("h"))));
    EXPECT_TRUE(prestatie.contains(El(QStringLiteral("Studiejaar1"), QStringLiteral("2012"))));
    EXPECT_TRUE(prestatie.contains(El(QStringLiteral("PrestatieBeursForfait"), QStringLiteral("2443"))))
        << qPrintable(prestatie.join(u'|'));
    EXPECT_TRUE(prestatie.contains(El(QStringLiteral("Totaan"), QStringLiteral("31082013"))));
    // Empty study rows leave no group.
    EXPECT_EQ(Groep(getallen, QStringLiteral("StudiekostenPrestatieBeurs")).count(QStringLiteral("<StudiePrestatie>")), 1);

    const QStringList leningen = Groep(getallen, QStringLiteral("LeningDerden"));
    // Pairs of tag and expected text for the one loan entered. The failing tag and the whole group
    // are printed, since one missing line says little by itself.
    for (const auto& [naam, waarde] : {std::pair{"LD_Voorl", "A."}, {"LD_verstrekker", "Smit"}, {"LD_nummer", "L-9"},
                                       {"LD_Vorm", "O"}, {"LD_Rentepercentage", "1.75"}, {"LD_StandBeginJaar", "9000"},
                                       {"LD_HuisNr", "12"}, {"LD_BijEigenBV", "n"}})
        EXPECT_TRUE(leningen.contains(El(QLatin1String(naam), QLatin1String(waarde)))) << naam << qPrintable(leningen.join(u'|'));

    const QStringList aandelen = Groep(getallen, QStringLiteral("AbAandelen"));
    EXPECT_TRUE(aandelen.contains(El(QStringLiteral("AB_Naam"), QStringLiteral("Holding BV"))));
    EXPECT_TRUE(aandelen.contains(El(QStringLiteral("Ab_soortAandeel"), QStringLiteral("g"))));
    EXPECT_TRUE(aandelen.contains(El(QStringLiteral("AB_verkrijgingsprijs"), QStringLiteral("18000"))));
    // The company's total and its RSIN (digits only), in that order.
    const qsizetype totaal = aandelen.indexOf(El(QStringLiteral("Ab_aantaltotaal"), QStringLiteral("1000")));
    EXPECT_GE(totaal, 0) << qPrintable(aandelen.join(u'|'));
    EXPECT_EQ(aandelen.indexOf(El(QStringLiteral("AB_Finr"), QStringLiteral("812345678"))), totaal + 1)
        << qPrintable(aandelen.join(u'|'));

    const QStringList kind = Groep(getallen, QStringLiteral("KOT_1"));
    EXPECT_TRUE(kind.contains(El(QStringLiteral("K_UrenOpvangMaand"), QStringLiteral("100"))));
    EXPECT_TRUE(kind.contains(El(QStringLiteral("K_kostenmaand"), QStringLiteral("850"))))
        << qPrintable(kind.join(u'|'));
    EXPECT_TRUE(kind.contains(El(QStringLiteral("K_IsEersteKind"), QStringLiteral("true"))));
    EXPECT_TRUE(kind.contains(El(QStringLiteral("LeersteKind"), QStringLiteral("1"))));
    // Checks only that the line occurs once. The tag is looked for inside the line, so the
    // percentage itself is left open.
    EXPECT_EQ(kind.filter(QStringLiteral("<k_percentage>")).size(), 1);
    EXPECT_EQ(kind.filter(QStringLiteral("<k_percentageVJ>")).size(), 1);
}

// Shows how a column's heading becomes an element name. Headings that cannot serve as they are get
// a substitute name, so the test installs such headings in the table row before exporting.
TEST_F(MigratieSectiesTest, BoxCardsNamedByTheirColumnHeadings)
{
    // Box 0110.00 with the headings of the cases: a date heading, a year
    // heading and a heading that repeats.
    TCode& regel = Doostabel().Regel(ZoekCodeIndex(QStringLiteral("0110.00")));
    // The row belongs to the shared box table. The copy is put back straight after the export and
    // before the checks, because an ASSERT that fails leaves the test at once and would skip a
    // later restore.
    const TCode bewaard = regel;
    // In order, the headings belong to columns 2 to 5. "31-12" is exported as "einde", "2021"
    // cannot start an element name and becomes column_3, and "bedrag" repeats "Bedrag" apart from
    // its case and becomes column_5.
    const char* koppen[] = {"31-12", "2021", "Bedrag", "bedrag"};
    for (int k = 2; k <= 5; ++k) {
        regel.KolomKop[k] = TKolomKop{TKolomKop::Vast, QLatin1String(koppen[k - 2])};
        // The width and the entry flag are set along with the heading, so that the four columns
        // are alike whatever the table holds for them.
        regel.KolomLengte[k] = 9;
        regel.KolomAlleenLezen[k] = 0;
    }
    m_aangifte.Aangever(QStringLiteral("01061980"))
        .AangifteAntwoord(variantantw::kErggehuwd, QStringLiteral("4"))
        .Kaart(QStringLiteral("0110.00"), 0, {{2, 14000}, {3, 45000}, {4, 0}, {5, 77}})
        .Kaart(QStringLiteral("0110.00"), 1, {{2, 999}, {3, 999}})
        .Kaart(QStringLiteral("0941.00"), 0, {{1, 500}, {2, 1200}});
    // VolgendeVrij() is the first free slot, so one less is the card added last: the one of box
    // 0941.00. Its "X" is exported as "j" in Indic.
    Kaartenbak().Kaart(Kaartenbak().VolgendeVrij() - 1).ZetIndicator(QStringLiteral("X"));
    const QStringList regels = Exporteer();
    regel = bewaard;
    const QStringList doos = Groep(regels, QStringLiteral("Doos"));
    ASSERT_FALSE(doos.isEmpty()) << qPrintable(m_log);

    // One "rij": the partner's card is skipped without a fiscal partner.
    const QStringList loon = Groep(doos, QStringLiteral("grid_0110.00"));
    EXPECT_EQ(loon.count(QStringLiteral("<rij>")), 1);
    EXPECT_TRUE(loon.contains(El(QStringLiteral("Kenmerk"), QStringLiteral("A"))));
    EXPECT_TRUE(loon.contains(El(QStringLiteral("einde"), QStringLiteral("14000"))));
    EXPECT_TRUE(loon.contains(El(QStringLiteral("column_3"), QStringLiteral("45000"))));
    EXPECT_TRUE(loon.contains(El(QStringLiteral("column_5"), QStringLiteral("77"))));
    // Column 4 holds 0, so its heading gives no element at all. Its name still counts as taken,
    // which is why column 5 is not called "bedrag". The lines are joined so that one search covers
    // the whole grid.
    EXPECT_FALSE(loon.join(QString()).contains(QStringLiteral("<Bedrag>")));
    EXPECT_FALSE(loon.join(QString()).contains(QStringLiteral("999")));

    const QStringList tonnage = Groep(doos, QStringLiteral("grid_0941.00"));
    EXPECT_TRUE(tonnage.contains(El(QStringLiteral("Indic"), QStringLiteral("j")))) << qPrintable(tonnage.join(u'\n'));
    // Boxes without cards leave no grid.
    EXPECT_EQ(doos.filter(QStringLiteral("<grid_")).size(), 2) << qPrintable(doos.join(u'\n'));
}

// Three registers are filled at scattered rows, to show that rows are found by content and that
// empty rows in between leave nothing in the document.
TEST_F(MigratieSectiesTest, LandAndIncomeAveraging)
{
    m_aangifte.Aangever(QStringLiteral("01061980")).AangifteAntwoord(variantantw::kErggehuwd, QStringLiteral("4"));
    // The 50th land row of the declarant.
    TLandRij& land = Investeringsregister().LandRij(0, 50);
    land.ZetTekst(perceel::Gemeente, 40, QStringLiteral("Ede"));
    land.ZetTekst(perceel::DatumVerkoop, 20, QStringLiteral("15-03-2021"));
    land.ZetInt32(perceel::Verkoopprijs, 25000);
    land.ZetTekst(perceel::Pachter, 1, QStringLiteral("j"));
    // The in-use byte is set together with the fields. It has no element of its own in the exact
    // list expected below.
    land.ZetByte(inv::OffLandGebruikt, 1);
    // A disinvestment keeps its date as stored; a previous-year investment's
    // date is reduced to its digits; a row with only a percentage is empty.
    TInvesteringsRegel& des = Investeringsregister().Regel(0, 201);
    des.ZetTekst(rr::Omschrijving, 21, QStringLiteral("Bestelbus"));
    des.ZetTekst(rr::Datum, 8, QStringLiteral("01-03-21"));
    TInvesteringsRegel& vj = Investeringsregister().Regel(0, 260);
    vj.ZetTekst(rr::Datum, 8, QStringLiteral("01032020"));
    // The category is stored as a number in text form and exported by name: "4" becomes "Energie".
    vj.ZetTekst(rr::Categorie, 3, QStringLiteral("4"));
    ZetExtendedVeld(Investeringsregister().Regel(0, 261), rr::Aandeelpercentage, 50);
    // Averaging figures only for 2019.
    Middelingsblok().Waarde(2019, 0, 3) = 41000;
    // The third argument returns in the tag: 3 gives middeling_7003 and 30 gives middeling_7030.
    // The year itself goes out as middeling_7001 without being entered.
    Middelingsblok().Waarde(2019, 0, 30) = 2;
    const QStringList regels = Exporteer();

    // Compared as a whole, so this also shows that the other land rows and the empty fields of row
    // 50 are left out. The sale date loses its dashes.
    EXPECT_EQ(Groep(regels, QStringLiteral("Grond")),
              (QStringList{QStringLiteral("<Grond>"), QStringLiteral("<perceel>"), QStringLiteral("<Aang>"),
                           QStringLiteral("<AgrarischeGrond>"), El(QStringLiteral("GGemeente"), QStringLiteral("Ede")),
                           El(QStringLiteral("GDatumAanOfverkoop"), QStringLiteral("15032021")),
                           El(QStringLiteral("GPrijSverkoop"), QStringLiteral("25000")),
                           El(QStringLiteral("Pachter"), QStringLiteral("j")), QStringLiteral("</AgrarischeGrond>"),
                           QStringLiteral("</Aang>"), QStringLiteral("</perceel>"), QStringLiteral("</Grond>")}));

    EXPECT_EQ(Groep(Groep(regels, QStringLiteral("Desinvesteringen")), QStringLiteral("Investering")),
              (QStringList{QStringLiteral("<Investering>"), El(QStringLiteral("Omschr"), QStringLiteral("Bestelbus")),
                           El(QStringLiteral("DatInvest"), QStringLiteral("01-03-21")), QStringLiteral("</Investering>")}));
    const QStringList vorigJaar = Groep(regels, QStringLiteral("InvesteringenVJpers"));
    // Two rows of this group were touched, 260 and 261. A count of one shows that the row with
    // only a percentage is dropped.
    EXPECT_EQ(vorigJaar.count(QStringLiteral("<Investering>")), 1);
    EXPECT_TRUE(vorigJaar.contains(El(QStringLiteral("DatInvest"), QStringLiteral("01032020"))));
    EXPECT_TRUE(vorigJaar.contains(El(QStringLiteral("EMilieucategorieN"), QStringLiteral("Energie"))));

    // The averaging person elements stand last, directly under the root.
    const qsizetype export_ = regels.lastIndexOf(QStringLiteral("</export>"));
    // The last "Aang" is wanted, as earlier sections contain groups of that name too.
    const qsizetype aang = regels.lastIndexOf(QStringLiteral("<Aang>"));
    // A missing group gives -1, and the slice below would then start at a meaningless place, so
    // the test stops here.
    ASSERT_GT(aang, 0);
    // The slice runs up to but not including the closing root tag. Being equal to this one group,
    // it proves that nothing stands between the group and the end of the document.
    EXPECT_EQ(regels.mid(aang, export_ - aang),
              (QStringList{QStringLiteral("<Aang>"), El(QStringLiteral("middeling_7001"), QStringLiteral("2019")),
                           El(QStringLiteral("middeling_7003"), QStringLiteral("41000")),
                           El(QStringLiteral("middeling_7030"), QStringLiteral("2")), QStringLiteral("</Aang>")}));
    EXPECT_FALSE(m_bytes.contains("<Echt>")) << "no partner, and empty person elements are left out";
}

// Joins three sources in one "Onderneming" group: the link record, the figures kept with the
// enterprise in the register, and the annual accounts. Two enterprises are added from the same
// record and differ in link status, so that status alone decides which one is exported.
TEST_F(MigratieSectiesTest, AnEnterpriseWithItsAnnualAccounts)
{
    ib::TRecordBytes link =
        OndernemerMetLink(QStringLiteral("Bakker \"De Ster\" & Zn"), QStringLiteral("c:\\jaarstukken\\bakker.j21"));
    link.ZetInt32(ond::OffActivaEind, 120000);
    // The letter 's' is exported in words as "Schuldvordering" in the profit allocation.
    link.ZetTekst(ond::OffMedegerechtigd, 1, QStringLiteral("s"));
    const int index = Ondernemingen().VoegToe(link);
    Ondernemingen().Onderneming(index).KoppelStatus = ond::KoppelingGekoppeld;
    // Share value 13 of person 0 comes out as VergoedingArbeidOndernemer.
    Ondernemingen().Onderneming(index).Jaarcijfers.ZetInt32(ond::Aandeelwaarde(0, 13), 30000);
    TInvesteringsRegel& bvo = Ondernemingen().Onderneming(index).Investering(0, 101);
    bvo.ZetTekst(rr::Omschrijving, 21, QStringLiteral("Oven"));
    bvo.ZetInt32(rr::Bedrag, 9000);
    // One whose annual accounts were not found is left out.
    Ondernemingen().Onderneming(Ondernemingen().VoegToe(link)).KoppelStatus = ond::KoppelingNietGevonden;
    TJaarstukData& js = Jaarstukdata();
    // The fields of the annual accounts are numbered from 16000, so this is index 21. The text
    // returns as the description of VAT row 520, whose amount is set next.
    js.ZetVeld(16021 - 16000, QStringLiteral("Omzet laag tarief"));
    // The VAT rows start at 501 and take 16 bytes each: row 520 begins at 19 * 16 = 304, and
    // adding 4 gives offset 308, the field exported as Omzet.
    js.Btw.ZetInt32((520 - 501) * 16 + 4, 5000);
    js.ZetNom(9, 2500);
    js.Investering(305).ZetTekst(ir::Omschrijving, 21, QStringLiteral("Heftruck"));
    js.Investering(305).ZetTekst(ir::DatumInvestering, 8, QStringLiteral("01052020"));
    // A card of the first fixed-asset box of the annual accounts.
    JaarstukDoostabel();
    QString activa;
    // The box is looked up and not fixed by code: the first row with routine 'C' whose column 1
    // has a width and is not read-only. Column 1 matters because the card below puts its amount
    // there.
    for (const TJaarstukCode& rij : JaarstukRijen())
        if (rij.Code.Routine == 'C' && rij.Code.KolomLengte[1] > 0 && !rij.Code.KolomAlleenLezen[1]) {
            activa = rij.Code.Code;
            break;
        }
    // Without a box code the card would belong to no box and the later checks would fail for an
    // unclear reason.
    ASSERT_FALSE(activa.isEmpty());
    TKaart kaart;
    kaart.ZetCode(activa);
    kaart.ZetLetter(QStringLiteral("A"));
    kaart.ZetBedrag(1, 4400);
    // This call also empties the enterprises and the annual accounts, so references taken above,
    // such as js and bvo, are not used after it.
    const QStringList regels = ExporteerMetJaarstukKaart(kaart);

    const QStringList ondernemingen = Groep(regels, QStringLiteral("Ondernemingen"));
    ASSERT_FALSE(ondernemingen.isEmpty()) << qPrintable(m_log);
    // The space after the tag name keeps <Ondernemingen> out. A list of exactly one line shows
    // that the enterprise with the status "not found" is skipped. The name attribute is the
    // enterprise's name, two spaces and the file name without folder and extension, with its
    // quotes and ampersand escaped.
    EXPECT_EQ(ondernemingen.filter(QStringLiteral("<Onderneming ")),
              QStringList{QStringLiteral("<Onderneming name=\"Bakker &quot;De Ster&quot; &amp; Zn  bakker\">")});
    // BestandJS keeps the extension but loses the folder: c:\jaarstukken\bakker.j21 becomes
    // bakker.j21. The entry <Wb_NomAr_9> is the opening line of a group, numbered after the first
    // argument of ZetNom.
    for (const char* verwacht : {"<VoorWie>0</VoorWie>", "<BestandJS>bakker.j21</BestandJS>",
                                 "<SoortOnderneming>EenmansZaak</SoortOnderneming>",
                                 "<TotaalActiva3112>120000</TotaalActiva3112>",
                                 "<VergoedingArbeidOndernemer>30000</VergoedingArbeidOndernemer>",
                                 "<MedegerechtigdIvm>Schuldvordering</MedegerechtigdIvm>", "<Wb_NomAr_9>", "<Nom>2500</Nom>"})
        EXPECT_TRUE(ondernemingen.contains(QLatin1String(verwacht))) << verwacht;
    // The annual-accounts card under the fixed name of its statement column.
    EXPECT_EQ(Groep(Groep(ondernemingen, QStringLiteral("Doos")), QStringLiteral("rij")),
              (QStringList{QStringLiteral("<rij>"), El(QStringLiteral("CommercieelEind"), QStringLiteral("4400")),
                           QStringLiteral("</rij>")}));
    EXPECT_TRUE(ondernemingen.contains(QStringLiteral("<js_grid_") + activa + QLatin1Char('>')));
    EXPECT_EQ(Groep(Groep(ondernemingen, QStringLiteral("InvesteringenBVO")), QStringLiteral("Investering")),
              (QStringList{QStringLiteral("<Investering>"), El(QStringLiteral("Omschr"), QStringLiteral("Oven")),
                           El(QStringLiteral("InvestBedrag"), QStringLiteral("9000")), QStringLiteral("</Investering>")}));
    EXPECT_EQ(Groep(Groep(ondernemingen, QStringLiteral("InvesteringenVoorgaandJaar")), QStringLiteral("Investering")),
              (QStringList{QStringLiteral("<Investering>"), El(QStringLiteral("Omschr"), QStringLiteral("Heftruck")),
                           El(QStringLiteral("DatInvest"), QStringLiteral("01052020")), QStringLiteral("</Investering>")}));
    const QStringList btw = Groep(ondernemingen, WbBtwTag(520));
    EXPECT_TRUE(btw.contains(El(QStringLiteral("Omschrijving"), QStringLiteral("Omzet laag tarief"))));
    EXPECT_TRUE(btw.contains(El(QStringLiteral("Omzet"), QStringLiteral("5000"))));
}

// The element names of a group in the order written, with their values.
QStringList Elementen(const QStringList& groep)
{
    QStringList uit;
    // Matches only elements written on one line: <Datum>01021950</Datum> gives "Datum=01021950".
    // Opening lines of groups have no closing tag behind them and closing lines start with "</",
    // so both are passed over. Values stay escaped, and an empty value gives "Naam=".
    static const QRegularExpression element(QStringLiteral("^<([A-Za-z0-9_]+)>([^<]*)</"));
    for (const QString& r : groep)
        if (const QRegularExpressionMatch m = element.match(r); m.hasMatch()) uit << m.captured(1) + u'=' + m.captured(2);
    return uit;
}

// Each extra field goes out under the heading the box shows it under: extra
// field 1 (the period or date) from the card's second period field, extra
// field 2 from the first, for boxes with one and with two extra fields.
TEST_F(MigratieSectiesTest, BoxCardExtraFieldsAsTheBoxShowsThem)
{
    const struct {
        const char* code;
        int soort2;  // the kind of extra field 2 the test gives the box; -1 as it is
        // Column and amount of each entry on the card.
        std::initializer_list<std::pair<int, int32_t>> bedragen;
        // veld1 is the text of extra field 1 and veld2 that of extra field 2; an empty veld2 must
        // leave no element.
        const char* veld1;
        const char* veld2;
        // The complete set of extra-field elements, not a selection: the size of this list is
        // compared with what the row contains.
        QStringList verwacht;
    } gevallen[] = {
        {"0220.00", -1, {{1, 5}, {2, 20}}, "0101-3006", "", {"BeginDatum=01012021", "EindDatum=30062021"}},
        {"1110.00", -1, {{1, 300000}, {2, 100}}, "0101-3112", "T",
         {"BeginDatum=01012021", "EindDatum=31122021", "TijdelijkLeeg=T"}},
        {"1433.00", -1, {{1, 10}, {2, 5}}, "01021950", "", {"Datum=01021950"}},
        {"1433.00", 1, {{1, 10}, {2, 5}}, "01021950", "03041960", {"Datum=01021950", "Datum2=03041960"}},
        {"0220.00", 2, {{1, 5}, {2, 20}}, "0101-3006", "0107-3112",
         {"BeginDatum=01012021", "EindDatum=30062021", "BeginDatum2=01072021", "EindDatum2=31122021"}},
        {"1433.00", 4, {{1, 10}, {2, 5}}, "01021950", "vrij", {"Datum=01021950", "Omsch4=vrij"}},
    };
    for (const auto& geval : gevallen) {
        // Names the failing case by box code and kind, for example "1433.004" for box 1433.00 with
        // kind 4, as the same box occurs in several cases.
        SCOPED_TRACE(geval.code + std::to_string(geval.soort2));
        TCode& regel = Doostabel().Regel(ZoekCodeIndex(QLatin1String(geval.code)));
        const TCode bewaard = regel;
        // In the cases above kind 1 gives a date, 2 a period with begin and end, and 4 a free
        // text. The heading is cleared, so that the element name has to follow from the kind:
        // Datum2, BeginDatum2 and EindDatum2, or Omsch4.
        if (geval.soort2 >= 0) {
            regel.Datum2Soort = static_cast<uint8_t>(geval.soort2);
            regel.Datum2Kop.clear();
            regel.Datum2Lengte = 9;
        }
        // Each case starts with an empty tray. Boxes 0220.00 and 1433.00 occur more than once, and
        // since Groep returns the first "rij", a card left from an earlier case would be checked
        // in place of the new one.
        ResetKaartenbak();
        Kaartenbak().Maak();
        m_aangifte.Aangever(QStringLiteral("01061980"))
            .AangifteAntwoord(variantantw::kErggehuwd, QStringLiteral("4"))
            .Kaart(QLatin1String(geval.code), 0, geval.bedragen, QLatin1String(geval.veld1));
        // The numbering crosses here: the card's first period field feeds extra field 2. The text
        // for extra field 1 has already gone in through the builder.
        Kaartenbak().Kaart(Kaartenbak().VolgendeVrij() - 1).ZetPeriode1(QLatin1String(geval.veld2));
        const QStringList regels = Exporteer();
        // Put back before the next case, which may use the same box with the kind the table itself
        // gives it.
        regel = bewaard;
        const QStringList rij =
            Elementen(Groep(Groep(regels, QStringLiteral("grid_") + QLatin1String(geval.code)), QStringLiteral("rij")));
        for (const QString& element : geval.verwacht)
            EXPECT_TRUE(rij.contains(element)) << qPrintable(element + u'\n' + rij.join(u'\n'));
        // Counts the extra-field elements in the row, so that a field written twice, or under a
        // second name as well, is noticed even when the expected lines are there.
        EXPECT_EQ(rij.filter(QRegularExpression(QStringLiteral("^(Begin|Eind)?Datum|Omsch[34]|TijdelijkLeeg"))).size(),
                  geval.verwacht.size())
            << qPrintable(rij.join(u'\n'));
    }
}

// The annual accounts' writer too: the year of the sale of an asset is the
// box's extra field 2.
TEST_F(MigratieSectiesTest, AnnualAccountsCardExtraFieldAsTheBoxShowsIt)
{
    ib::TRecordBytes link = OndernemerMetLink(QStringLiteral("Bakker"), QStringLiteral("bakker.j21"));
    const int index = Ondernemingen().VoegToe(link);
    // Without this status the enterprise would be left out of the export, and its cards with it.
    Ondernemingen().Onderneming(index).KoppelStatus = ond::KoppelingGekoppeld;
    JaarstukDoostabel();
    TKaart kaart;
    kaart.ZetCode(QStringLiteral("1110.50"));
    kaart.ZetLetter(QStringLiteral("A"));
    kaart.ZetOmschrijving(QStringLiteral("Bestelauto"));
    // The first period field again, which is the source of extra field 2; box 1110.50 shows it as
    // a year, hence "Jaar=2019".
    kaart.ZetPeriode1(QStringLiteral("2019"));
    kaart.ZetBedrag(2, 1500);
    const QStringList regels = ExporteerMetJaarstukKaart(kaart);
    const QStringList rij = Elementen(Groep(Groep(regels, QStringLiteral("js_grid_1110.50")), QStringLiteral("rij")));
    EXPECT_TRUE(rij.contains(QStringLiteral("Jaar=2019"))) << qPrintable(rij.join(u'\n') + m_log);
    EXPECT_TRUE(rij.filter(QStringLiteral("datum")).isEmpty()) << qPrintable(rij.join(u'\n'));
}

// The general data and the profit allocation of an enterprise hold every
// field the link record keeps, in the order the cloud product reads them.
TEST_F(MigratieSectiesTest, EnterpriseFieldsOfTheLinkRecordInOrder)
{
    ib::TRecordBytes link = OndernemerMetLink(QStringLiteral("Smederij"), QStringLiteral("smid.j21"));
    // The owner, level and co-entitlement letters are exported as stored in the general data; in
    // the profit allocation the last one is written out in words.
    link.ZetTekst(ond::OffEigenaarLetter, 1, QStringLiteral("a"));
    link.ZetTekst(ond::OffNiveauLetter, 1, QStringLiteral("3"));
    link.ZetTekst(ond::OffMedegerechtigd, 1, QStringLiteral("s"));
    // The amounts run from 1001 to 1011, all different, so that two swapped fields show up at
    // once. The last two entries are small codes and not amounts.
    const std::pair<int, int32_t> bedragen[] = {
        {ond::OffKapitaalBegin, 1001},        {ond::OffKapitaalEind, 1002},         {ond::OffOverigeReservesEind, 1003},
        {ond::OffActivaBegin, 1004},          {ond::OffActivaEind, 1005},           {ond::OffPassivaBegin, 1006},
        {ond::OffPassivaEind, 1007},          {ond::OffOudedagsreserveBegin, 1008}, {ond::OffOudedagsreserveEind, 1009},
        {ond::OffResultaatVorigJaar, 1010},   {ond::OffResultaat, 1011},            {ond::OffOndernemingSoort, 2},
        {ond::OffEindeOnderneming, 1}};
    for (const auto& [offset, waarde] : bedragen) link.ZetInt32(offset, waarde);
    ib::ZetRecordExtended(link, olr::PercentageAangever, 62.5L);
    Ondernemingen().Onderneming(Ondernemingen().VoegToe(link)).KoppelStatus = ond::KoppelingGekoppeld;
    const QStringList regels = Exporteer();
    // This test exports without a card and so without the helper that clears up; it empties the
    // enterprises and annual accounts itself.
    Ondernemingen().Leeg();
    ResetJaarstukGegevens();

    const QStringList algemeen = Elementen(Groep(regels, QStringLiteral("Algemene_Gegevens")));
    const QStringList verwacht = {"VoorWie=0",
                                  "BestandJS=smid.j21",
                                  "NaamOnderneming=Smederij  smid",
                                  "SoortOnderneming=EenmansZaak",
                                  "OndernemingsVerm0101=1001",
                                  "OndernemingsVerm3112=1002",
                                  "OverigeReserves3112=1003",
                                  "Ond_VoorwieS1=a",
                                  "Ond_SoortINVAF=3",
                                  "TotaalActiva0101=1004",
                                  "TotaalActiva3112=1005",
                                  "TotaalPassiva0101=1006",
                                  "TotaalPassiva3112=1007",
                                  "StandFor0101=1008",
                                  "StandFor3112=1009",
                                  "SaldoWinst0101=1010",
                                  "SaldoWinst3112=1011",
                                  "iSoortOndernemingN=2",
                                  "iEindeOnderneming=1",
                                  "CvIinSVPlusSchuld=s"};
    // Checked first because last() below may not be called on an empty list. The group may hold
    // more elements between the expected ones and the final percentage, so only the beginning and
    // the end are fixed.
    ASSERT_GE(algemeen.size(), verwacht.size()) << qPrintable(algemeen.join(u'|'));
    EXPECT_EQ(algemeen.mid(0, verwacht.size()), verwacht) << qPrintable(algemeen.join(u'|'));
    EXPECT_EQ(algemeen.last(), QStringLiteral("AandeelPercentage=62.5"));

    // Compared as a whole: besides the share and the co-entitlement, no other element with a value
    // may appear for this enterprise. The stored 62.5 is used in both groups.
    const QStringList winst = Elementen(Groep(regels, QStringLiteral("WinstRec")));
    EXPECT_EQ(winst, (QStringList{"InvesteringsaftrekAandeel=62.5", "MedegerechtigdIvm=Schuldvordering"}));
}

// The single owner of an enterprise at personal level holds all of it: both
// shares show the 100 the calculation takes, not the percentage stored.
TEST_F(MigratieSectiesTest, SingleOwnerAtPersonalLevelExportsTheWholeShare)
{
    ib::TRecordBytes link = OndernemerMetLink(QStringLiteral("Kapsalon"), QStringLiteral("kap.j21"));
    // Level "1" is what sets this apart from the previous test, where level "3" lets the stored
    // percentage through. The 40 stored next differs from 100, so a writer using the stored value
    // would be caught.
    link.ZetTekst(ond::OffNiveauLetter, 1, QStringLiteral("1"));
    ib::ZetRecordExtended(link, olr::PercentageAangever, 40.0L);
    Ondernemingen().Onderneming(Ondernemingen().VoegToe(link)).KoppelStatus = ond::KoppelingGekoppeld;
    const QStringList regels = Exporteer();
    Ondernemingen().Leeg();
    ResetJaarstukGegevens();

    // The share is the last element of the general data and the first of the profit allocation,
    // the same places as in the previous test.
    EXPECT_EQ(Elementen(Groep(regels, QStringLiteral("Algemene_Gegevens"))).last(), QStringLiteral("AandeelPercentage=100"));
    EXPECT_EQ(Elementen(Groep(regels, QStringLiteral("WinstRec"))).first(),
              QStringLiteral("InvesteringsaftrekAandeel=100"));
}

// The rent-allowance birth dates of the co-residents and the first three
// amounts of the box-1 loss table travel under their own numbered tags.
TEST_F(MigratieSectiesTest, RentCoResidentDatesAndLossAmounts)
{
    // In these three fields the tag number is the field number less 10031: 10032 gives
    // Huurt_gebdt1, 10034 gives 3 and 10036 gives 5. The middle date, 31 February, does not exist.
    m_aangifte.Aangever(QStringLiteral("01061980"))
        .AangifteAntwoord(variantantw::kErggehuwd, QStringLiteral("4"))
        .PersoonVeld(0, 10032, QStringLiteral("12-03-2015"))
        .PersoonVeld(0, 10034, QStringLiteral("31-02-2010"))
        .PersoonVeld(0, 10036, QStringLiteral("01-07-1950"))
        .Invoer(0, 6400, 3000);  // last year's income, the 2020 row of the table
    TAangifteTabellen& t = AangifteTabellen();
    // Fills rows 0 and 1 with 1000 and 2000. The third amount, 3000, is not put in the table here
    // but reaches it from amount 6400 during the recalculation.
    for (int rij = 0; rij < 2; ++rij)
        TAangifteTabellen::ZetVerliesWaarde(t.VerliesBox1, 0, rij, at::VerliesKolomBedrag, 1000 * (rij + 1));
    const QStringList regels = Exporteer();
    const QStringList huur = Groep(regels, QStringLiteral("Huurtoeslag"));
    ASSERT_FALSE(huur.isEmpty()) << qPrintable(m_log);
    EXPECT_TRUE(huur.contains(El(QStringLiteral("Huurt_gebdt1"), QStringLiteral("12032015"))));
    EXPECT_TRUE(huur.contains(El(QStringLiteral("Huurt_gebdt5"), QStringLiteral("01071950"))));
    // An impossible date is logged, not written.
    EXPECT_FALSE(m_bytes.contains("Huurt_gebdt3"));
    // The log shows the date as digits only, 31022010, and names the element it was meant for.
    EXPECT_TRUE(m_log.contains(QStringLiteral("foutieve datum in Huurt_gebdt3 : 31022010"))) << qPrintable(m_log);

    // Narrowed in three steps, because "Aang" also occurs under other groups and the amounts are
    // wanted from "Bedrag" within "getallen".
    const QStringList aang = Groep(Groep(Groep(regels, QStringLiteral("getallen")), QStringLiteral("Bedrag")), QStringLiteral("Aang"));
    // Rows count from 0 and tags from 1: row 2 is V_inkomenVerlies3 with 3000, which also proves
    // that the calculated row follows the two typed ones.
    for (int rij = 0; rij < 3; ++rij) {
        EXPECT_TRUE(aang.contains(El(QStringLiteral("V_inkomenVerlies%1").arg(rij + 1), QString::number(1000 * (rij + 1)))))
            << rij;
    }
}

}  // namespace
