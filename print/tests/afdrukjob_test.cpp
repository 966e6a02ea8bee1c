/*
 * Runs print jobs through DrukAf, to the preview or to a text file, and checks the pages that come
 * out. The job body collects lines with calls such as VoegRegelToe, and LeegRegelBuffer places
 * them as one block, which stays whole, moves to the next page or is split. Preview lines land in
 * VoorbeeldRegels, with the start of each page in VoorbeeldPaginas; the text tests read the file
 * back. All of it goes through the shared AfdrukStaat(), so the kind of output must be chosen
 * before DrukAf is called.
 */
#include "afdruktestbasis.h"

#include "foundation/tavfout.h"
#include "print/afdrukjob.h"
#include "print/afdrukregels.h"
#include "print/blokbuffer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

class AfdrukJobTest : public AfdrukTestBasis {
protected:
    // Numbers the lines from 1 and empties the buffer once, so a call makes one block:
    // SchrijfBlok(3, "a") gives a1, a2 and a3.
    static void SchrijfBlok(int regels, const QByteArray& tekst = "regel")
    {
        for (int i = 0; i < regels; ++i) VoegRegelToe(tekst + QByteArray::number(i + 1));
        LeegRegelBuffer();
    }
    // The visible text of preview page n (from 1), line by line.
    static QList<QByteArray> Pagina(int n)
    {
        const TAfdrukStaat& s = AfdrukStaat();
        const int van = s.VoorbeeldPaginas[n].Props.EersteRegel;
        // A page ends where the next begins, the last one at the end of the list. With starts 1
        // and 65, page 1 covers indexes 1 to 64.
        const int tot = n + 1 < s.VoorbeeldPaginas.size() ? s.VoorbeeldPaginas[n + 1].Props.EersteRegel
                                                           : static_cast<int>(s.VoorbeeldRegels.size());
        QList<QByteArray> uit;
        for (int i = van; i < tot; ++i) uit << TekstRegel(s.VoorbeeldRegels[i]);
        return uit;
    }
};

TEST_F(AfdrukJobTest, VoorbeeldLijstenVanTweePaginas)
{
    ZetVoorbeeldJob();
    DrukAf([] {
        for (int blok = 0; blok < 10; ++blok) SchrijfBlok(10);
    });
    const TAfdrukStaat& s = AfdrukStaat();
    EXPECT_EQ(s.Paginalengte, 64);
    // Entry 0 of both lists comes before the first page, hence the extra 1 here and the size of 3
    // for two pages.
    EXPECT_EQ(s.VoorbeeldRegels.size(), 1 + 2 * 64);
    ASSERT_EQ(s.VoorbeeldPaginas.size(), 3);
    EXPECT_EQ(s.VoorbeeldPaginas[1].Props.EersteRegel, 1);
    EXPECT_EQ(s.VoorbeeldPaginas[2].Props.EersteRegel, 65);
    EXPECT_EQ(s.VoorbeeldPaginas[2].Tekst, "1");
    // Four top lines, then the blocks that fit the 60 usable lines whole.
    const QList<QByteArray> p1 = Pagina(1);
    // Five blocks fill indexes 4 to 53. Only 6 of the 60 usable lines are then left, so the sixth
    // block of 10 goes to page 2.
    EXPECT_EQ(p1[4], "    regel1");
    EXPECT_EQ(p1[53], "    regel10");
    EXPECT_TRUE(p1[54].isEmpty());
    EXPECT_FALSE(s.AfdrukBezig);
    EXPECT_FALSE(s.Outputopen);
}

TEST_F(AfdrukJobTest, BlokkenOpDePagina)
{
    TAfdrukStaat& s = AfdrukStaat();
    ZetVoorbeeldJob();
    WisPaginaKop();
    VoegKopRegelToe("Kop");
    // 60 usable lines: 4 top lines and the header leave 55.
    const struct {
        const char* naam;
        int eerste;     // lines of the first block
        int tweede;     // lines of the second block
        int leegAchter; // empty lines at its end
        int paginas;    // pages of the job
    } gevallen[] = {
        {"past", 20, 10, 0, 1},
        {"8 vrij: hele blok naar de volgende pagina", 47, 10, 0, 2},
        {"7 vrij: lege regels aan het eind vallen weg", 48, 10, 3, 1},
        {"12 vrij: lang blok begint op de volgende pagina", 43, 70, 0, 3},
    };
    // With 55 free lines, 47 leave 8, too few for 10, so the block moves. After 48 there are 7
    // left, just enough once its 3 empty end lines are dropped. The block of 70 exceeds a whole
    // page: it starts on page 2 and its last 15 lines need page 3.
    for (const auto& g : gevallen) {
        // Starts every case with a fresh preview; the page header set before the loop stays in
        // force.
        ZetVoorbeeldJob();
        DrukAf([&] {
            SchrijfBlok(g.eerste, "a");
            for (int i = 0; i < g.tweede - g.leegAchter; ++i) VoegRegelToe("b" + QByteArray::number(i + 1));
            for (int i = 0; i < g.leegAchter; ++i) VoegLegeRegelToe();
            LeegRegelBuffer();
        });
        EXPECT_EQ(s.VoorbeeldPaginas.size() - 1, g.paginas) << g.naam;
        if (g.paginas == 2) {
            EXPECT_EQ(Pagina(2).mid(4, 2), (QList<QByteArray>{"    Kop", "    b1"})) << g.naam;
        }
        if (g.paginas == 3) {
            EXPECT_EQ(Pagina(2)[5], "    b1") << g.naam;
        }
    }
}

TEST_F(AfdrukJobTest, LangBlokBreektBijEenLegeRegel)
{
    ZetVoorbeeldJob();
    WisPaginaKop();
    for (int i = 0; i < 3; ++i) VoegKopRegelToe("Kop" + QByteArray::number(i));
    DrukAf([] {
        // 53 free lines; empty line 40 lies in the lower half.
        for (int i = 1; i <= 90; ++i) {
            if (i == 40)
                VoegLegeRegelToe();
            else
                VoegRegelToe("r" + QByteArray::number(i));
        }
        LeegRegelBuffer();
    });
    // After the break at most 51 lines remain, the empty one included, and page 2 has room for 53.
    ASSERT_EQ(AfdrukStaat().VoorbeeldPaginas.size(), 3);
    const QList<QByteArray> p1 = Pagina(1), p2 = Pagina(2);
    EXPECT_EQ(p1[7 + 38], "    r39");
    EXPECT_TRUE(p1[7 + 39].isEmpty());
    EXPECT_EQ(p2.mid(4, 5), (QList<QByteArray>{"    Kop0", "    Kop1", "    Kop2", "", "    r41"}));
}

TEST_F(AfdrukJobTest, PaginakopEnPaginanummers)
{
    TAfdrukStaat& s = AfdrukStaat();
    ZetVoorbeeldJob();
    WisPaginaKop();
    VoegKopRegelToe("Blad ###");
    s.KopOpEerstePagina = false;
    DrukAf([] {
        // Emptying a buffer that holds nothing is allowed and writes nothing.
        LeegRegelBuffer();
        VoegLegeRegelToe();
        VoegLegeRegelToe();
        LeegRegelBuffer();  // only empty lines: no page, not even a header
        EXPECT_EQ(AfdrukStaat().VoorbeeldRegels.size(), 1);
        // The first block brings page 1 to 44 lines; the second does not fit in the remaining 16
        // and opens page 2.
        SchrijfBlok(40);
        SchrijfBlok(40);
    });
    ASSERT_EQ(s.VoorbeeldPaginas.size(), 3);
    EXPECT_EQ(Pagina(1)[4], "    regel1");
    const int kop = s.VoorbeeldPaginas[2].Props.EersteRegel + 4;
    // The raw line is compared, control codes included. The literal is split before "Blad" because
    // B is a hex digit and would otherwise be read as part of the escape.
    EXPECT_EQ(s.VoorbeeldRegels[kop], "\x1F    \x02\x0E" "Blad   2\x0F\x1C");

    // Numbers of four digits and more keep all their digits.
    EXPECT_EQ(VulPaginanummerIn("Blad ###", 7), "Blad   7");
    EXPECT_EQ(VulPaginanummerIn("Blad ###", 1234), "Blad 1234");
    EXPECT_EQ(VulPaginanummerIn("Blad", 3), "Blad");

    // Counts from 1 because "Blad ###" already takes the first header line; the refused extra line
    // must leave KopAantal unchanged.
    for (int i = 1; i < kPaginaKopRegels; ++i) VoegKopRegelToe("x");
    EXPECT_THROW(VoegKopRegelToe("te veel"), ETavFout);
    EXPECT_EQ(s.KopAantal, kPaginaKopRegels);
}

TEST_F(AfdrukJobTest, TussenregelsTellenVoorEenDerde)
{
    ZetVoorbeeldJob();
    DrukAf([] {
        VoegTussenregelToe();
        VoegTussenregelToe();
        VoegTussenregelToe();
        VoegRegelToe("tekst");
        LeegRegelBuffer();
        // Three of these lines make one full line, so the page holds 4 top lines, 1 for them and 1
        // for the text, with no thirds left over.
        EXPECT_EQ(AfdrukStaat().RegelsOpPagina, 4 + 2);
        EXPECT_EQ(AfdrukStaat().TussenRegels, 0);
    });
}

TEST_F(AfdrukJobTest, PaginakopZonderRuimteBeeindigtDeJob)
{
    TAfdrukStaat& s = AfdrukStaat();
    ZetVoorbeeldJob();
    WisPaginaKop();
    VoegKopRegelToe("Kop");
    // Sixty top lines and one header line leave nothing of the 60 usable lines. The job ends with
    // a message and a flag; no exception reaches the caller.
    s.Bovenregels = 60;
    DrukAf([] { SchrijfBlok(5); });
    EXPECT_TRUE(s.AfdrukAfgebroken);
    EXPECT_FALSE(s.AfdrukBezig);
    ASSERT_EQ(meldingen.size(), 1);
    EXPECT_TRUE(meldingen[0].contains("Fout in LeegRegelBuffer: de bovenregels en de paginakop")) << meldingen[0].toStdString();
}

TEST_F(AfdrukJobTest, EenJobTegelijkEnUitzonderingenBereikenDeAanroeper)
{
    ZetVoorbeeldJob();
    bool binnen = false;
    // A DrukAf inside a running job returns without calling its body.
    DrukAf([&] { DrukAf([&] { binnen = true; }); });
    EXPECT_FALSE(binnen);

    EXPECT_THROW(DrukAf([] {
                     SchrijfBlok(3);
                     throw ETavFout(QStringLiteral("kapot"));
                 }),
                 ETavFout);
    EXPECT_FALSE(AfdrukStaat().AfdrukBezig);
    EXPECT_FALSE(AfdrukStaat().Outputopen);
    // Checked apart from the message, because the try block below would pass unnoticed if nothing
    // were thrown.
    EXPECT_THROW(MaxopPagina(), ETavFout);
    try {
        MaxopPagina();
    } catch (const ETavFout& e) {
        EXPECT_EQ(e.Melding(), "MaxopPagina aangeroepen terwijl Outputopen false is");
    }
    bool daarna = false;
    DrukAf([&] { daarna = true; });
    EXPECT_TRUE(daarna);
}

class TekstBestandTest : public AfdrukJobTest {
protected:
    void SetUp() override
    {
        AfdrukJobTest::SetUp();
        ASSERT_TRUE(map.isValid());
        bestand = map.filePath("uit.txt");
        AfdrukStaat().UitvoerSoort = TUitvoerSoort::Tekst;
        AfdrukStaat().UitvoerBestand = bestand;
    }
    QByteArray Inhoud() const
    {
        // The marker text tells a file that cannot be opened from an empty one.
        QFile f(bestand);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<geen bestand>");
    }
    QTemporaryDir map;
    QString bestand;
};

TEST_F(TekstBestandTest, PaginasVanZestigRegelsMetPaginaEinde)
{
    TAfdrukStaat& s = AfdrukStaat();
    s.AfdrukValutaTeken = '\x80';
    s.ValutatekenAfdrukken = true;
    s.Onderreserve = 5;
    DrukAf([] {
        // The 60 lines of a text page less the reserve of 5.
        EXPECT_EQ(MaxopPagina(), 55);
        SchrijfLabelBedrag("Inkomen", 31, 1234567);
        // This line waits in the buffer and joins the next 40 in one block. With the top lines
        // that makes 46, so the last 40 do not fit within 55.
        VoegRegelToe("\x18vet\x19");
        SchrijfBlok(40);
        SchrijfBlok(40);
    });
    const QList<QByteArray> regels = Inhoud().split('\n');
    // Page 1: 4 top lines, 42 lines, filled to 60; the form feed; page 2.
    ASSERT_EQ(regels.size(), 60 + 1 + 4 + 40 + 1);
    // The file ends with a line break, so the last piece of the split is empty and has no carriage
    // return.
    for (int i = 0; i + 1 < regels.size(); ++i) EXPECT_TRUE(regels[i].endsWith('\r')) << i;
    EXPECT_EQ(regels[4], QByteArray("Inkomen").leftJustified(30, ' ') + "\x80 1.234.567\r");
    EXPECT_EQ(regels[5], "vet\r");
    EXPECT_EQ(regels[60], "\x0C\r");
    EXPECT_EQ(regels[65], "regel1\r");
    EXPECT_TRUE(regels.last().isEmpty());
    EXPECT_EQ(s.Paginalengte, 60);
    EXPECT_TRUE(s.Linkermarge.isEmpty());

    // The codes 18 and 19 survive here, while the plain text above loses them too. The space
    // before 19 stays; those at the end go.
    EXPECT_EQ(TekstRegelMetOpmaak("\x1C\x18\x02\x0Evet \x0F\x19\x10  "), "\x18vet \x19");
}

TEST_F(TekstBestandTest, BestaandBestandAlleenNaToestemming)
{
    {
        QFile f(bestand);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("oud");
    }
    antwoord = mr::No;
    bool gedraaid = false;
    DrukAf([&] { gedraaid = true; });
    EXPECT_FALSE(gedraaid);
    EXPECT_EQ(Inhoud(), "oud");
    ASSERT_EQ(meldingen.size(), 1);
    EXPECT_EQ(meldingen[0], "Het tekstbestand is al aanwezig: \r\nuit.txt\r\nWilt u dit bestand overschrijven? ");

    // A job that fails halfway leaves the old file as it was.
    antwoord = mr::Yes;
    // A hundred lines fill more than one page, so output was already produced when the job fails.
    EXPECT_THROW(DrukAf([] {
                     SchrijfBlok(100);
                     throw ETavFout(QStringLiteral("kapot"));
                 }),
                 ETavFout);
    EXPECT_EQ(Inhoud(), "oud");

    DrukAf([] { SchrijfBlok(1, "nieuw"); });
    EXPECT_EQ(Inhoud(), "\r\n\r\n\r\n\r\nnieuw1\r\n");
    // Hidden files are listed as well, so a leftover of the failed job would be found.
    EXPECT_EQ(QDir(map.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"uit.txt"});
}

TEST_F(AfdrukJobTest, DrukTekstregelsBreektLangeTeksten)
{
    ZetVoorbeeldJob();
    QList<QByteArray> teksten{QByteArray(100, 'x'), "eerste\rtweede   ", QByteArray(70, 'y') + " het einde, van de zin"};
    DrukAf([&] { DrukTekstregels(teksten); });
    // The list itself is changed: the carriage return splits one text into two, which makes 4.
    // Wrapping does not add entries.
    EXPECT_EQ(teksten.size(), 4);
    EXPECT_EQ(teksten[2], "tweede");
    const QList<QByteArray> p = Pagina(1).mid(4, 6);
    // Lines hold 77 characters after the margin. A text without spaces is cut there, 77 and 23;
    // the last one breaks at a space, as " einde," would bring its 74 characters to 81.
    EXPECT_EQ(p, (QList<QByteArray>{"    " + QByteArray(77, 'x'), "    " + QByteArray(23, 'x'), "    eerste",
                                    "    tweede", "    " + QByteArray(70, 'y') + " het", "    einde, van de zin"}));
}

}  // namespace
