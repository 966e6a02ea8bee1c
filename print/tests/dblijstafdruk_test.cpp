/*
 * Checks how a list is turned into printed lines, from cutting a single column text up to a
 * complete print job. A small fake list supplies columns, rows, selection and the stop signal.
 * Some tests call the layout functions directly and compare their results; the others prepare a
 * preview job with ZetVoorbeeldJob, run DrukLijst and read the lines back from the shared print
 * state. That preparation comes before each print, and the line counts that follow concern that
 * one job. The fake list keeps state of its own between prints, which matters where a test uses
 * one list several times.
 */
#include "afdruktestbasis.h"

#include "foundation/datums.h"
#include "foundation/kantooridentiteit.h"
#include "print/afdrukinstellingen.h"
#include "print/afdrukjob.h"
#include "print/afdrukregels.h"
#include "print/blokbuffer.h"
#include "print/dblijstafdruk.h"
#include "print/schermvoorbeeld.h"

#include <algorithm>

namespace {

// A list of three columns: a right-aligned number, a name with a two-line
// title and a hidden key.
class TNepLijst : public TDbLijstAfdrukBron {
public:
    // Handed out by reference through ExtraPrintKop, so printing can empty it and the test can see
    // that it did.
    QStringList extra;
    // Row indexes count from zero: {1, 3} stands for the rows that print as "Klant 2" and "Klant
    // 4".
    QList<int> selectie;
    // The counter it is compared with is raised before the comparison, so from a start at 0 the
    // value -1 is not met and the list runs to its end.
    int stopNa = -1;
    int rijen = 5;
    // Counts the calls of MoetStoppen and is not reset by the list itself.
    int gedrukt = 0;
    QString Caption() const override { return QStringLiteral("Klanten"); }
    int KolomAantal() const override { return 3; }
    // Chosen to divide evenly by the 7.4 pixels per character used below: 37 gives 5, 74 gives 10,
    // and 0 hides the column.
    int KolomPixelBreedte(int k) const override { return k == 0 ? 37 : k == 1 ? 74 : 0; }
    char KolomUitlijning(int k) const override { return k == 0 ? 'R' : 'L'; }
    QString KolomTitel(int k) const override
    {
        // The underscore splits the title over two lines; "klant" ends up alone on the second.
        return k == 0 ? QStringLiteral("Nr") : k == 1 ? QStringLiteral("Naam_ klant") : QStringLiteral("ID");
    }
    QString Waarde(int rij, int k) const override
    {
        // The name is longer than its column of 10 characters, so printing has to cut it.
        return k == 0 ? QString::number(rij + 1) : QStringLiteral("Klant %1 met een lange naam").arg(rij + 1);
    }
    int RijAantal() const override { return rijen; }
    QList<int> GeselecteerdeRijen() const override { return selectie; }
    bool MeervoudigeSelectie() const override { return false; }
    QStringList& ExtraPrintKop() override { return extra; }
    // True on exactly one call: with stopNa at 2 the second call stops, and a later call would
    // return false again.
    bool MoetStoppen() override { return ++gedrukt == stopNa; }
};

class DbLijstAfdrukTest : public AfdrukTestBasis {
protected:
    static QList<QByteArray> Regels()
    {
        QList<QByteArray> uit;
        for (const QByteArray& r : AfdrukStaat().VoorbeeldRegels) uit << TekstRegel(r);
        return uit;
    }
    static int Aantal(const QList<QByteArray>& regels, const QByteArray& deel)
    {
        int n = 0;
        // Counts lines, not occurrences: a line holding the text twice adds one.
        for (const QByteArray& r : regels) n += r.contains(deel) ? 1 : 0;
        return n;
    }
};

TEST_F(DbLijstAfdrukTest, ColumnTextsAreCutAndAligned)
{
    struct Geval {
        const char* tekst;
        int breedte;
        // The alignment of the next column matters too: a right-aligned text before a left-aligned
        // one leaves two positions free.
        char uitlijning, volgende;
        const char* uit;
    };
    // With width 5, "12" before an 'R' column fills up to "   12", but before an 'L' column it
    // becomes " 12" plus two blanks. "123456" then has 5 - 2 = 3 positions and is cut to "123".
    // For 'M', "ab" in 6 gets (6 - 2) / 2 = 2 blanks in front.
    const Geval gevallen[] = {
        {"Jansen", 4, 'L', 'L', "Jans"},  {"12", 5, 'R', 'R', "   12"}, {"12", 5, 'R', 'L', " 12"},
        {"ab", 6, 'M', 'L', "  ab"},     {"x", 0, 'L', 'L', ""},      {"123456", 5, 'R', 'L', "123"},
    };
    for (const Geval& g : gevallen) {
        const QByteArray veld = KolomAfdrukTekst(QString::fromLatin1(g.tekst), g.breedte, g.uitlijning, g.volgende);
        EXPECT_EQ(TekstRegel(veld), QByteArray(g.uit)) << g.tekst;  // the text form drops trailing blanks
        // Checks the trailing blanks that the text form hides: a field must fill its width
        // exactly, or the columns after it would shift.
        EXPECT_EQ(ZichtbareLengte(veld), g.breedte) << g.tekst;
    }
    TNepLijst lijst;
    // The number column gets 2 extra because a left-aligned column follows it; the hidden column
    // stays 0.
    EXPECT_EQ(BerekenAfdrukBreedten(lijst, 7.4), (std::vector<int>{5 + 2, 10, 0}));
    EXPECT_THROW(AfdrukRegelTekst(lijst, {7, 10, 0}, 4), ETavFout);
}

TEST_F(DbLijstAfdrukTest, PageHeaderWithAndWithoutTheOffice)
{
    AfdrukStaat().Regellengte = 40;
    const QList<QByteArray> kort = LijstPaginaKop(QStringLiteral("Klanten"), false, QStringLiteral("Kantoor"),
                                                  QStringLiteral("123456"), QStringLiteral("5 januari 2021"));
    ASSERT_EQ(kort.size(), 3);
    EXPECT_EQ(TekstRegel(kort[0]).trimmed(), QByteArray("Klanten"));
    // The caption is centred, rounding down: (40 - 7) / 2 = 16 blanks in front.
    EXPECT_EQ(TekstRegel(kort[0]).indexOf("Klanten"), (40 - 7) / 2);
    // The date text of 21 characters is padded to 31, and the 9 of "Blad: ###" complete the line
    // of 40.
    EXPECT_EQ(TekstRegel(kort[1]), QByteArray("Datum: 5 januari 2021").leftJustified(31, ' ') + "Blad: ###");
    const QList<QByteArray> lang = LijstPaginaKop(QStringLiteral("Klanten"), true, QStringLiteral("Kantoor"),
                                                  QStringLiteral("123456"), QStringLiteral("5 januari 2021"));
    // With the office included, three lines are added: a blank one, the name and the number.
    ASSERT_EQ(lang.size(), 6);
    EXPECT_TRUE(TekstRegel(lang[1]).trimmed().isEmpty());
    EXPECT_EQ(TekstRegel(lang[2]).trimmed(), QByteArray("Kantoor"));
    EXPECT_EQ(TekstRegel(lang[3]).trimmed(), QByteArray("Beconnummer: 123456"));
    // An office still without a name of its own prints none.
    const QList<QByteArray> zonder = LijstPaginaKop(QStringLiteral("Klanten"), true, QStringLiteral("Uw (standaard) kantoornaam"),
                                                    QStringLiteral("123456"), QStringLiteral("5 januari 2021"));
    ASSERT_EQ(zonder.size(), 6);
    // The name line stays as a blank, so the header keeps its six lines.
    EXPECT_TRUE(TekstRegel(zonder[2]).trimmed().isEmpty());
}

TEST_F(DbLijstAfdrukTest, WholeListSelectionExtraHeaderAndStop)
{
    WisKantoorIdentiteit();
    TNepLijst lijst;
    lijst.extra = {QStringLiteral("Selectie: alle klanten")};
    ZetVoorbeeldJob();
    const int opties = DrukLijst(lijst, false);
    EXPECT_TRUE(opties & voorbeeldoptie::KleinLettertype);
    EXPECT_FALSE(opties & voorbeeldoptie::Liggend);  // 17 characters fit a portrait line
    QList<QByteArray> r = Regels();
    EXPECT_EQ(Aantal(r, "Selectie: alle klanten"), 1);
    EXPECT_TRUE(lijst.extra.isEmpty());  // printed once
    // The blank after "Klant" keeps the caption "Klanten" out of the count, and the lower-case
    // titles do not match either, so only data rows remain.
    EXPECT_EQ(Aantal(r, "Klant "), 5);
    EXPECT_EQ(Aantal(r, "Blad:"), 1);
    EXPECT_EQ(Aantal(r, "Datum: " + DatumVoluit(Vandaag()).toLatin1()), 1);
    EXPECT_EQ(std::count_if(r.begin(), r.end(), [](const QByteArray& l) { return l.trimmed() == "klant"; }),
              1);  // the second title line
    EXPECT_EQ(Aantal(r, "ID"), 0);     // the hidden column is not printed
    EXPECT_TRUE(meldingen.isEmpty()) << meldingen.join(QLatin1Char('|')).toStdString();

    // The same list again: its extra header was emptied by the first print and must not come back.
    ZetVoorbeeldJob();
    DrukLijst(lijst, false);
    EXPECT_EQ(Aantal(Regels(), "Selectie: alle klanten"), 0);

    lijst.selectie = {1, 3};
    ZetVoorbeeldJob();
    DrukLijst(lijst, true);
    r = Regels();
    EXPECT_EQ(Aantal(r, "Klant "), 2);
    EXPECT_EQ(Aantal(r, "Klant 2 "), 1);
    EXPECT_EQ(Aantal(r, "Klant 4 "), 1);

    // The earlier prints used this same list; a counter already past 2 would never equal stopNa.
    lijst.gedrukt = 0;
    lijst.stopNa = 2;
    ZetVoorbeeldJob();
    DrukLijst(lijst, false);
    EXPECT_EQ(meldingen, QStringList{QStringLiteral("Afdrukken gestopt door gebruiker")});
}

// A list is printed as wide as its columns; the print after it, also after
// a list the user stopped, has the usual line width again.
TEST_F(DbLijstAfdrukTest, LaterPrintHasTheUsualLineWidth)
{
    // One run to the end and one stopped at the second call, since both ways out must restore the
    // width.
    for (int stopNa : {-1, 2}) {
        SCOPED_TRACE(stopNa);
        TNepLijst lijst;
        lijst.stopNa = stopNa;
        ZetVoorbeeldJob();
        DrukLijst(lijst, false);
        ZetVoorbeeldJob();
        DrukAf([] {
            VoegRegelToe(MaakScheidingsLijn());
            LeegRegelBuffer();
        });
        const QList<QByteArray> r = Regels();
        // Searches from the end, because page header lines may come before the separator line.
        const auto regel = std::find_if(r.rbegin(), r.rend(), [](const QByteArray& l) { return !l.isEmpty(); });
        ASSERT_NE(regel, r.rend());
        // A width left over from the list, 7 + 10 = 17 characters, would give a much shorter line.
        EXPECT_EQ(regel->trimmed(), QByteArray(77, '-'));  // behind the left margin
    }
}

TEST_F(DbLijstAfdrukTest, ListPrintOffersSixGroupsOfSettings)
{
    const TAangebodenGroepen g = LijstAfdrukGroepen();
    // The order here must match that of the expected values below; a new group needs an entry in
    // both arrays.
    const bool aan[] = {g.Lettertype, g.LinkerM,   g.BovenM,      g.OnderM,       g.Valuta, g.Nul,
                        g.KantNaam,   g.Nihil,     g.Raster,      g.LijnSoort,    g.LijnOnderGetal,
                        g.StandaardGr, g.RapportKoppen, g.Kop1,   g.Kop2,         g.SubKop, g.PaginaKop};
    const bool verwacht[] = {true, true, false, false, false, false, true, false, false,
                             true, false, true, false, false, false, false, true};
    // A failure prints the position in the arrays, so 9 points to LijnSoort.
    for (size_t i = 0; i < std::size(aan); ++i) EXPECT_EQ(aan[i], verwacht[i]) << i;
}

}  // namespace
