/*
 * Tests the import of bookkeeping exports, in text and XML form, into a fixed set of import codes.
 * A typical test writes a small file to a temporary folder, lets LeesBestand read it, and then
 * checks the totals and lines per code and the exact texts in Fouten. Tests that read several
 * files call WisCodes in between, so that totals do not pile up. The later tests pin the limits on
 * nesting, text length, file size and number of lines, which depend on exact counts in the test
 * data.
 */
#include "annualaccounts/boekhoudimport.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Each test gets a fresh fixture, so bookings never pass from one test to the next. The three
// codes added here are the known ones; codes such as "zz" and "qq" are unknown because they are
// missing here.
class BoekhoudImportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        import.VoegCodeToe(QStringLiteral("301.00"), QStringLiteral("3d"), QStringLiteral("Goodwill"), 7);
        import.VoegCodeToe(QStringLiteral("1101.00"), QStringLiteral("11f"), QStringLiteral("Vermogen"), 0);
        import.VoegCodeToe(QStringLiteral("401.10"), QStringLiteral("18b2"), QStringLiteral("Gebouwen"), 0);
    }
    // Opening for writing empties an existing file, so a loop may use the same name again. The
    // file is closed when f goes out of scope, which puts the contents on disk before the caller
    // reads them.
    QString Bestand(const QString& naam, const QByteArray& inhoud)
    {
        const QString pad = map.filePath(naam);
        QFile f(pad);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhoud);
        return pad;
    }
    // The folder and the files in it are removed when the fixture is destroyed.
    QTemporaryDir map;
    TBoekhoudImport import;
};

TEST(BoekhoudImportBedrag, LeestHeleEuros)
{
    struct Geval {
        const char* tekst;
        bool ok;
        int64_t waarde;
    };
    // A dot or comma counts as a thousands mark when three digits follow, so "1,250" is 1250 while
    // "12.5" is refused. The largest amount accepted has twelve digits: 999999999999 passes and
    // 1000000000000 does not.
    const Geval gevallen[] = {
        {"1.250", true, 1250},   {"(1.250)", true, -1250}, {"-", true, 0},   {"", true, 0},
        {" 12 ", true, 12},      {"-300", true, -300},      {"abc", false, 0}, {"1-2", false, 0},
        {"1,250", true, 1250},   {"1.234.567", true, 1234567}, {"999999999999", true, 999999999999},
        // Decimals would be read a hundred times too large: refused.
        {"1.234,56", false, 0},  {"12.5", false, 0},       {"(1.234,56)", false, 0},
        // What is not a plain amount is refused, not guessed.
        {"1,5E+06", false, 0},   {"1e5", false, 0},        {" 12a ", false, 0}, {"(12", false, 0},
        {"-(12)", false, 0},     {"1.25", false, 0},       {"12.34.5", false, 0},
        {"9223372036854775808", false, 0}, {"1234567890123456789", false, 0}, {"1000000000000", false, 0},
    };
    for (const Geval& g : gevallen) {
        // Starting from -1 shows that a refused text sets the value to 0 and does not leave it
        // untouched.
        int64_t waarde = -1;
        EXPECT_EQ(TBoekhoudImport::LeesBedrag(QString::fromLatin1(g.tekst), waarde), g.ok) << g.tekst;
        EXPECT_EQ(waarde, g.waarde) << g.tekst;
    }
}

TEST_F(BoekhoudImportTest, TekstbestandMetRegelsFoutenEnOnbekendeCodes)
{
    const QString pad = Bestand(QStringLiteral("export.txt"),
                                "WA2021;;;\r\nBakkerij De Korf;x\r\ncode;eind;begin;omschrijving\r\n"
                                "3d;1.250;(1.000);Goodwill winkel\r\n"
                                "3D;100;0;Tweede regel\r\n"
                                "\r\n"
                                "zz;0;0;onbekend zonder bedragen\r\n"
                                "zz;5;0;onbekend\r\n"
                                "11f;abc;7;fout bedrag\r\n"
                                "11f;1.234,56;0;decimalen\r\n");
    ASSERT_TRUE(import.LeesBestand(pad));
    // Only the first field of the second line becomes the proposed name; the "x" after the
    // separator is dropped.
    EXPECT_EQ(import.Naamvoorstel, QStringLiteral("Bakkerij De Korf"));
    const TWinstMap* goodwill = import.ZoekCode(QStringLiteral("3d"));
    ASSERT_TRUE(goodwill);
    EXPECT_TRUE(goodwill->Gevuld);
    // The codes "3d" and "3D" are the same one, so both lines are added: 1250 + 100 = 1350, and
    // for the previous year -1000 + 0.
    EXPECT_EQ(goodwill->EindTotaal, 1350);
    EXPECT_EQ(goodwill->VorigTotaal, -1000);
    ASSERT_EQ(goodwill->Regels.size(), 2u);
    EXPECT_EQ(goodwill->Regels[0].Omschrijving, QStringLiteral("Goodwill winkel"));
    // A line whose amount cannot be read is not booked, and the list says so.
    const TWinstMap* vermogen = import.ZoekCode(QStringLiteral("11f"));
    EXPECT_TRUE(vermogen->Regels.empty());
    EXPECT_FALSE(vermogen->Gevuld);
    // The 7 on the line with "abc" is readable, yet it is not booked either: one wrong amount
    // drops the whole line.
    EXPECT_EQ(vermogen->VorigTotaal, 0);
    EXPECT_EQ(import.Fouten,
              QStringList({QStringLiteral("Onbekende code op regel 8. \"zz;5;0;onbekend\""),
                           QStringLiteral("Fout op regel 9: ongeldig waarde [\"abc]; de regel is niet geïmporteerd."),
                           QStringLiteral("Fout op regel 10: ongeldig waarde [\"1.234,56]; de regel is niet geïmporteerd.")}));
}

TEST_F(BoekhoudImportTest, ScheidingstekenVolgtDeEersteRegel)
{
    struct Geval {
        QByteArray eerste, data;
    };
    // A first line without separators means a semicolon. Two tabs or two commas ahead of the
    // single semicolon make the tab or the comma the separator.
    const Geval gevallen[] = {
        {"WA2021", "3d;5;0;x"},
        {"WA2021\t\t;", "3d\t5\t0\tx"},
        {"WA2021,,;", "3d,5,0,x"},
    };
    // WisCodes keeps the codes themselves, so ZoekCode still finds "3d" afterwards, while its
    // total starts from 0 again.
    for (const Geval& g : gevallen) {
        import.WisCodes();
        const QString pad = Bestand(QStringLiteral("s.txt"), g.eerste + "\nnaam\nkop\n" + g.data + "\n");
        ASSERT_TRUE(import.LeesBestand(pad)) << g.eerste.constData();
        EXPECT_EQ(import.ZoekCode(QStringLiteral("3d"))->EindTotaal, 5) << g.eerste.constData();
        EXPECT_TRUE(import.Fouten.isEmpty()) << g.eerste.constData();
    }
}

TEST_F(BoekhoudImportTest, OnleesbareTekstbestanden)
{
    // The first three lines are the year, the name and the headings, so a file that ends there
    // holds no data.
    const QString drie = Bestand(QStringLiteral("drie.txt"), "WA2021\nnaam\nkop\n");
    EXPECT_FALSE(import.LeesBestand(drie));
    EXPECT_EQ(import.Fouten, QStringList(QStringLiteral("Bestand %1 bevat geen jaarstuk-gegevens.").arg(drie)));

    import.WisCodes();
    // The first line has column headings where the year mark belongs, which adds the hint about
    // the spreadsheet format to the message.
    EXPECT_FALSE(import.LeesBestand(Bestand(QStringLiteral("x.txt"), "code;Bedrag\nnaam\nkop\n3d;5\n")));
    EXPECT_EQ(import.Fouten, QStringList(QStringLiteral("Fout op regel 1. Onbekend formaat.\r\n"
                                                        "Eerste regel moet WAjjjj bevatten. Zie de help.\r\n"
                                                        "Inhoud lijkt op xls-formaat (Excel jaarstuk). Zie de help")));

    import.WisCodes();
    const QString weg = map.filePath(QStringLiteral("weg.txt"));
    EXPECT_FALSE(import.LeesBestand(weg));
    EXPECT_EQ(import.Fouten, QStringList(QStringLiteral("Kan bestand %1 niet vinden.").arg(weg)));
}

// The question is put through a callback whose answer decides. A refusal leaves an error line, and
// after consent the same file is read normally.
TEST_F(BoekhoudImportTest, AnderJaarWordtGevraagd)
{
    const QString pad = Bestand(QStringLiteral("oud.txt"), "WA2020\nnaam\nkop\n3d;5;0;x\n");
    QString gevraagd;
    // Captured by reference, so changing it later lets the same callback give the other answer.
    bool doorgaan = false;
    import.bevestigAnderJaar = [&](const QString& vraag) {
        gevraagd = vraag;
        return doorgaan;
    };
    EXPECT_FALSE(import.LeesBestand(pad));
    EXPECT_EQ(gevraagd, QStringLiteral("Importbestand geeft op 1e regel onjuist jaar aan: WA2020\r\n"
                                       "(moet zijn: WA2021)\r\nWilt u doorgaan?"));
    EXPECT_EQ(import.Fouten, QStringList(QStringLiteral("Exportbestand van onjuist jaar (WA2020), moet WA2021 zijn.")));

    import.WisCodes();
    doorgaan = true;
    EXPECT_TRUE(import.LeesBestand(pad));
    EXPECT_EQ(import.ZoekCode(QStringLiteral("3d"))->EindTotaal, 5);
}

TEST_F(BoekhoudImportTest, XmlMetEnZonderOmhullendElement)
{
    // Element names match in any case, as CODE, code and bedrag show. The element without a code
    // is skipped silently, even with an amount of 9; the unknown "zz" has amount 0 and passes, and
    // "qq" with 4 is reported.
    const QByteArray regels = "<Regel><CODE>3d</CODE><bedrag>1.250</bedrag><Bedrag_VJ>(10)</Bedrag_VJ>"
                              "<Omschrijving>Goodwill</Omschrijving></Regel>"
                              "<!-- opmerking --><Regel><Bedrag>9</Bedrag></Regel>"
                              "<Regel><code>18b2</code></Regel>"
                              "<Regel><code>zz</code><Bedrag>0</Bedrag></Regel>"
                              "<Regel><code>qq</code><Bedrag>4</Bedrag></Regel>";
    // The same lines are read below an outer xml element with Root inside it and directly below a
    // root element.
    const QByteArray bestanden[] = {"<xml><Root>" + regels + "</Root></xml>", "<?xml version=\"1.0\"?><root>" + regels + "</root>"};
    for (const QByteArray& inhoud : bestanden) {
        import.WisCodes();
        // The extension in capitals still selects the XML form.
        ASSERT_TRUE(import.LeesBestand(Bestand(QStringLiteral("e.XML"), inhoud))) << inhoud.constData();
        const TWinstMap* goodwill = import.ZoekCode(QStringLiteral("3d"));
        EXPECT_EQ(goodwill->EindTotaal, 1250);
        EXPECT_EQ(goodwill->VorigTotaal, -10);
        EXPECT_EQ(goodwill->Regels.at(0).Omschrijving, QStringLiteral("Goodwill"));
        // A line without amounts is kept but does not fill its code.
        const TWinstMap* leeg = import.ZoekCode(QStringLiteral("18b2"));
        EXPECT_EQ(leeg->Regels.size(), 1u);
        EXPECT_FALSE(leeg->Gevuld);
        // With true the list is limited to filled codes, which leaves "3d" here; "18b2" has a line
        // but no amounts.
        EXPECT_EQ(import.Codes(true).size(), 1u);
        EXPECT_EQ(import.Fouten, QStringList(QStringLiteral("Onbekende code gevonden: \"qq\"")));
    }
    import.WisCodes();
    EXPECT_FALSE(import.LeesBestand(Bestand(QStringLiteral("f.xml"), "<Data><Regel><code>3d</code></Regel></Data>")));
}

// A wrong amount in XML leaves its line unbooked, with an error line that
// names the element and its field (all on one line of the file here); the
// rest is read. Codes and descriptions are trimmed as in the text form.
TEST_F(BoekhoudImportTest, XmlBedragfoutStoptHetLezenNiet)
{
    // The second element has a good amount of 8 and a wrong one for the previous year, so it is
    // dropped whole. The third matches code "11f" after trimming and ignoring case, which makes
    // the total 9 and not 17.
    ASSERT_TRUE(import.LeesBestand(Bestand(QStringLiteral("b.xml"),
                                           "<xml><Root><R><code>3d</code><Bedrag>abc</Bedrag></R>"
                                           "<R><code>11f</code><Bedrag>8</Bedrag><Bedrag_VJ>12a</Bedrag_VJ></R>"
                                           "<R><code> 11F </code><Bedrag>9</Bedrag><Omschrijving> Kas </Omschrijving></R>"
                                           "</Root></xml>")));
    EXPECT_EQ(import.Fouten,
              QStringList({QStringLiteral("Fout bij element 1 (Bedrag): ongeldig waarde [\"abc]; de regel is niet geïmporteerd."),
                           QStringLiteral("Fout bij element 2 (Bedrag_VJ): ongeldig waarde [\"12a]; de regel is niet "
                                          "geïmporteerd.")}));
    const TWinstMap* vermogen = import.ZoekCode(QStringLiteral("11f"));
    EXPECT_EQ(vermogen->EindTotaal, 9);
    ASSERT_EQ(vermogen->Regels.size(), 1u);
    EXPECT_EQ(vermogen->Regels[0].Omschrijving, QStringLiteral("Kas"));
    EXPECT_TRUE(import.ZoekCode(QStringLiteral("3d"))->Regels.empty());
}

// A file without a single amount to book is refused, so that an import
// that removes the amounts present never only removes them.
TEST_F(BoekhoudImportTest, BestandZonderBedragenWordtGeweigerd)
{
    const QString geweigerd =
        QStringLiteral("Het bestand bevat geen enkel bedrag bij een bekende code; er wordt niets geïmporteerd.");
    // Each file fails for a different reason: no data lines, zeros written as "0", "-0" or "-", an
    // unknown code, or a wrong amount that takes the good 500 on its line down with it.
    const struct {
        const char* naam;
        QByteArray inhoud;
    } gevallen[] = {
        {"kop.txt", "WA2021\nnaam\nkop\n\n"},
        {"nul.txt", "WA2021\nnaam\nkop\n3d;0;0;a\n11f;-0;-;b\n"},
        {"onbekend.txt", "WA2021\nnaam\nkop\nzz;5;0;a\n"},
        {"fout.txt", "WA2021\nnaam\nkop\n3d;12a;500;a\n"},
        {"nul.xml", "<xml><Root><R><code>3d</code><Bedrag>-0</Bedrag><Bedrag_VJ>0</Bedrag_VJ></R></Root></xml>"},
        {"leeg.xml", "<xml><Root></Root></xml>"},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.naam);
        import.WisCodes();
        EXPECT_FALSE(import.LeesBestand(Bestand(QString::fromLatin1(g.naam), g.inhoud)));
        // The refusal is the last message, since an unknown code or wrong amount is reported
        // before it. With an empty list value() returns an empty text, so the test fails without
        // reading out of range.
        EXPECT_EQ(import.Fouten.value(import.Fouten.size() - 1), geweigerd);
        EXPECT_TRUE(import.Codes(true).empty());
        EXPECT_TRUE(import.ZoekCode(QStringLiteral("3d"))->Regels.empty());
    }
}

// The text form reads UTF-8 with or without byte-order mark, otherwise
// Windows-1252; lines end in CR LF, LF or CR alone.
TEST_F(BoekhoudImportTest, TekensetEnRegeleinden)
{
    // The byte FC is not valid UTF-8, which makes the last two files fall back to Windows-1252,
    // where 80 is the euro sign. The four files must give the same description.
    const struct {
        const char* naam;
        QByteArray inhoud;
    } gevallen[] = {
        {"bom.txt", "\xEF\xBB\xBFWA2021\r\nnaam\r\nkop\r\n3d;5;0;M\xC3\xBCller \xE2\x82\xAC\r\n"},
        {"utf8.txt", "WA2021\nnaam\nkop\n3d;5;0;M\xC3\xBCller \xE2\x82\xAC\n"},
        {"cp1252.txt", "WA2021\nnaam\nkop\n3d;5;0;M\xFCller \x80\n"},
        {"cr.txt", "WA2021\rnaam\rkop\r3d;5;0;M\xFCller \x80\r"},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.naam);
        import.WisCodes();
        ASSERT_TRUE(import.LeesBestand(Bestand(QString::fromLatin1(g.naam), g.inhoud))) << import.Fouten.join(u'\n').toStdString();
        EXPECT_TRUE(import.Fouten.isEmpty()) << import.Fouten.join(u'\n').toStdString();
        const TWinstMap* goodwill = import.ZoekCode(QStringLiteral("3d"));
        ASSERT_EQ(goodwill->Regels.size(), 1u);
        EXPECT_EQ(goodwill->Regels[0].Omschrijving, QStringLiteral("Müller €"));
        // The second line must come out without a stray line-end character for each of the line
        // endings.
        EXPECT_EQ(import.Naamvoorstel, QStringLiteral("naam"));
    }
}

TEST_F(BoekhoudImportTest, XmlMetDoctypeWordtGeweigerd)
{
    // If the entity were expanded, the amount would be 12; the total of 0 below shows that nothing
    // was booked.
    const QString pad = Bestand(QStringLiteral("d.xml"), "<!DOCTYPE xml [<!ENTITY x \"12\">]><xml><Root>"
                                                         "<R><code>3d</code><Bedrag>&x;</Bedrag></R></Root></xml>");
    EXPECT_FALSE(import.LeesBestand(pad));
    EXPECT_EQ(import.ZoekCode(QStringLiteral("3d"))->EindTotaal, 0);
}

TEST_F(BoekhoudImportTest, SorterenEnAlleenEindsaldo)
{
    // The end amounts 30, 10 and 20, the start amounts 1, 2 and 3 and the descriptions of the
    // codes each give a different order, so a sort on the wrong column shows.
    ASSERT_TRUE(import.LeesBestand(
        Bestand(QStringLiteral("s.txt"), "WA2021\nn\nk\n3d;30;1;a\n11f;10;2;b\n18b2;20;3;c\n")));
    auto volgorde = [this] {
        QStringList codes;
        for (const TWinstMap* c : import.Codes()) codes << c->ImportCode;
        return codes;
    };
    // Shorter codes first: padded on the left.
    EXPECT_EQ(volgorde(), QStringList({"3d", "11f", "18b2"}));
    import.Sorteer(2);
    // Ascending by end total: 10, 20, 30.
    EXPECT_EQ(volgorde(), QStringList({"11f", "18b2", "3d"}));
    import.Sorteer(1);
    // Ordered by the descriptions given in SetUp: Gebouwen, Goodwill, Vermogen. The descriptions
    // on the imported lines play no part.
    EXPECT_EQ(volgorde(), QStringList({"18b2", "3d", "11f"}));
    import.AlleenEindsaldo();
    // The previous-year total of the code becomes 0, but the amounts on its lines stay, so the two
    // no longer agree after this call.
    for (const TWinstMap* c : import.Codes()) {
        EXPECT_EQ(c->VorigTotaal, 0);
        EXPECT_NE(c->Regels.at(0).BedragVJ, 0);
    }
    // The order of the last sort still holds, which puts "3d" at index 1, and its previous-year
    // amount is now written as 0.
    EXPECT_EQ(ImportCodeRegels(import.Codes()).at(1),
              QStringLiteral("3d;Goodwill;") + ImportBedragTekst(30) + QStringLiteral(";") + ImportBedragTekst(0));
}

// The XML reader keeps only the texts of the fields: deep nesting with much
// text elsewhere costs no copies; nesting and field texts past their bounds
// are refused with the line named.
TEST_F(BoekhoudImportTest, XmlDiepteEnGrootteBegrensd)
{
    // The 60 nested elements lie inside xml, Root and R, which makes 63 levels, just within the
    // bound of 64. The 4 MiB of text lies outside the known fields, so the limit on field texts
    // does not apply.
    QByteArray diep, dicht;
    for (int i = 0; i < 60; ++i) diep += "<d>", dicht.prepend("</d>");
    const QByteArray veel(4 << 20, 'x');
    ASSERT_TRUE(import.LeesBestand(Bestand(QStringLiteral("diep.xml"), "<xml><Root><R><code>3d</code><Bedrag>5</Bedrag>" +
                                                                         diep + veel + dicht + "</R></Root></xml>")));
    EXPECT_EQ(import.ZoekCode(QStringLiteral("3d"))->EindTotaal, 5);

    import.WisCodes();
    QByteArray teDiep = "<xml>\n<Root>\n", teDicht;
    for (int i = 0; i < 70; ++i) teDiep += "<d>", teDicht += "</d>";
    EXPECT_FALSE(import.LeesBestand(Bestand(QStringLiteral("tediep.xml"), teDiep + teDicht + "</Root></xml>")));
    EXPECT_EQ(import.Fouten, QStringList(QStringLiteral("Fout op regel 3: het bestand is dieper genest dan 64 niveaus.")));

    import.WisCodes();
    // The same 4 MiB is refused once it stands in a description, because that text has to be kept.
    EXPECT_FALSE(import.LeesBestand(Bestand(QStringLiteral("lang.xml"), "<xml><Root><R><code>3d</code><Omschrijving>" +
                                                                          veel + "</Omschrijving></R></Root></xml>")));
    ASSERT_EQ(import.Fouten.size(), 1);
    EXPECT_TRUE(import.Fouten[0].contains(QStringLiteral("langer dan 65536 tekens"))) << qPrintable(import.Fouten[0]);

    // An amount that is not plain names its element; nothing else is left to book.
    import.WisCodes();
    EXPECT_FALSE(import.LeesBestand(Bestand(QStringLiteral("e.xml"),
                                            "<xml><Root>\n<R><code>3d</code>\n<Bedrag>1,5E+06</Bedrag></R></Root></xml>")));
    // The first message is checked, because the refusal of a file without amounts comes after it.
    EXPECT_EQ(import.Fouten.value(0),
              QStringLiteral("Fout bij element 1 (Bedrag): ongeldig waarde [\"1,5E+06]; de regel is niet geïmporteerd."));
}

// An export is bounded in size and in lines before its lines are made:
// past a bound the file is refused with the line named, and nothing of it
// is booked. Lines of the largest amount can then never wrap a total.
TEST_F(BoekhoudImportTest, GrootteEnAantalRegelsBegrensd)
{
    // These three lines count towards the limit: with 100000 - 3 data lines the file has exactly
    // 100000 lines and is read, and one more is refused. The line end after the last line does not
    // start another line.
    const QByteArray kop = "WA2021\r\nnaam\r\nkop\r\n";
    // The largest amount accepted, booked 99997 times, comes to about 1.0e17, far below the int64
    // limit of about 9.2e18.
    const QByteArray regel = "3d;999999999999;0;x\r\n";
    const struct {
        const char* naam;
        QByteArray inhoud;
        const char* fout;  // nullptr: read
    } gevallen[] = {
        {"veel.txt", kop + regel.repeated(100000 - 3), nullptr},
        {"teveel.txt", kop + regel.repeated(100000 - 2), "Fout op regel 100001: het bestand heeft meer dan 100000 regels"},
        {"groot.txt", kop + "3d;5;0;" + QByteArray(16 << 20, 'x') + "\r\n", "Het bestand is te groot om te importeren."},
        {"teveel.xml", "<Root>\n" + QByteArray("<R><code>3d</code><Bedrag>1</Bedrag></R>\n").repeated(100001) + "</Root>",
         "Fout op regel 100002: het bestand bevat meer dan 100000 boekingsregels (elementen)"},
        // The line elements of one line of the file: they are counted, not the line.
        {"leeg.xml", "<Root>" + QByteArray("<r/>").repeated(100001) + "</Root>",
         "Fout op regel 1: het bestand bevat meer dan 100000 boekingsregels (elementen)"},
        {"groot.xml", "<Root><R><code>3d</code><Bedrag>1</Bedrag></R>" + QByteArray(16 << 20, ' ') + "</Root>",
         "Het bestand is te groot om te importeren."},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.naam);
        import.WisCodes();
        const bool gelezen = import.LeesBestand(Bestand(QString::fromLatin1(g.naam), g.inhoud));
        const TWinstMap* code = import.ZoekCode(QStringLiteral("3d"));
        if (!g.fout) {
            EXPECT_TRUE(gelezen);
            EXPECT_EQ(code->EindTotaal, int64_t{999999999999} * (100000 - 3));
            continue;
        }
        EXPECT_FALSE(gelezen);
        // Exactly one message: the one about a file without amounts is not added after a limit has
        // been passed.
        ASSERT_EQ(import.Fouten.size(), 1);
        EXPECT_TRUE(import.Fouten[0].startsWith(QString::fromUtf8(g.fout))) << qPrintable(import.Fouten[0]);
        // The lines before the limit were valid, yet none of them may be booked.
        EXPECT_TRUE(code->Regels.empty());
        EXPECT_EQ(code->EindTotaal, 0);
    }
}

}  // namespace
