/*
 * Tests how the print settings become the engine's print state, and how they are saved and read
 * back. Each test changes the shared AfdrukInstellingen(), runs WinPrinterCalc, or a save followed
 * by WinPrinterLees, and checks AfdrukStaat() or the settings themselves. Because these objects
 * are global, the fixture resets them before and after each test and points the storage at a
 * temporary folder.
 */
#include "afdruktestbasis.h"

#include "foundation/tavinifile.h"
#include "print/afdrukinstellingen.h"

#include <QDir>
#include <QTemporaryDir>

namespace {

class AfdrukInstellingenTest : public AfdrukTestBasis {
protected:
    void SetUp() override
    {
        AfdrukTestBasis::SetUp();
        HerstelAfdrukInstellingen();
        ASSERT_TRUE(map.isValid());
        // This subfolder does not exist yet, so a test starts without a settings file; saving has
        // to create the folder.
        AfdrukInstellingenOpslag().PrinterBestandMap = map.filePath("instellingen");
        AfdrukInstellingenOpslag().PrinterBestandNaam = "ib2021.prs";
    }
    void TearDown() override
    {
        HerstelAfdrukInstellingen();
        AfdrukTestBasis::TearDown();
    }
    QTemporaryDir map;
};

TEST_F(AfdrukInstellingenTest, ZonderBestandGeldenDeStandaarden)
{
    // The empty font name is what makes WinPrinterCalc read the settings; with no file to read,
    // the defaults must appear.
    AfdrukInstellingen().HetFont.clear();
    WinPrinterCalc();  // no font: reads the settings first
    const TAfdrukInstellingen& i = AfdrukInstellingen();
    EXPECT_EQ(i.HetFont, "Arial");
    EXPECT_EQ(i.RKopIB, "Toelichting inkomen 2021");
    EXPECT_EQ(i.RKopIB, i.defRKopIB);
    const TAfdrukStaat& s = AfdrukStaat();
    EXPECT_EQ(s.Linkermarge, QByteArray(8, ' '));
    EXPECT_EQ(s.Bovenregels, 2);
    EXPECT_EQ(s.Onderreserve, 0);
    EXPECT_TRUE(s.ValutatekenAfdrukken);
    EXPECT_EQ(s.AfdrukValutaTeken, '\x80');
    EXPECT_FALSE(s.NulBlanco);
    EXPECT_EQ(NulWoord(), "NIHIL");
    EXPECT_EQ(s.LijnTeken, '-');
    EXPECT_EQ(s.TotaalStreepTeken, '~');
    EXPECT_EQ(s.ArceerGrijs, 224);
    EXPECT_TRUE(s.SubKopRechts);
    const TLettertype& sub = s.Letters[lsSubKop];
    EXPECT_EQ(sub.Grootte, 12);
    EXPECT_TRUE(sub.Vet && sub.Cursief && !sub.Onderstreept);
    EXPECT_EQ(s.Letters[lsTitel].Grootte, 14);
    EXPECT_TRUE(s.Letters[lsKop2].Onderstreept);
    EXPECT_TRUE(meldingen.isEmpty());

    // `s` refers to the live state, so it shows the second calculation: with margins in use the
    // lines at the top go from 2 to 4 and the reserve at the bottom from 0 to 4.
    AfdrukStaat().MargesGebruiken = true;
    WinPrinterCalc();
    EXPECT_EQ(s.Bovenregels, 4);
    EXPECT_EQ(s.Onderreserve, 4);
}

TEST_F(AfdrukInstellingenTest, InstellingenBepalenArceringLijnenEnValuta)
{
    // Each row tests three independent settings at once, and the first three columns are the
    // input. The order matters: the last row expects 192 and '=' because the row before it left
    // them there, not the defaults 224 and '-'.
    const struct {
        int raster, lijn, valuta;
        int grijs;
        char lijnTeken, valutaTeken;
        bool metValuta;
    } gevallen[] = {
        {0, 0, 0, 255, ' ', ' ', false},
        {1, -1, 1, 240, ' ', 'E', true},
        {3, 2, 2, 192, '=', '\x80', true},
        {9, 7, 5, 192, '=', '\x80', true},  // unknown values keep the engine's values
    };
    for (const auto& g : gevallen) {
        AfdrukInstellingen().RasterZ = g.raster;
        AfdrukInstellingen().LijnSoort = g.lijn;
        AfdrukInstellingen().ValSymAfdruk = g.valuta;
        WinPrinterCalc();
        const TAfdrukStaat& s = AfdrukStaat();
        EXPECT_EQ(s.ArceerGrijs, g.grijs) << g.raster;
        EXPECT_EQ(s.LijnTeken, g.lijnTeken) << g.lijn;
        EXPECT_EQ(s.AfdrukValutaTeken, g.valutaTeken) << g.valuta;
        EXPECT_EQ(s.ValutatekenAfdrukken, g.metValuta) << g.valuta;
    }

    // Simple printing overrules the settings: shading goes from the 192 left by the last row to
    // 255, and each letter type becomes the fixed font in size 10, not bold.
    AfdrukStaat().EenvoudigAfdrukken = true;
    WinPrinterCalc();
    const TAfdrukStaat& s = AfdrukStaat();
    EXPECT_EQ(s.TotaalStreepTeken, '=');
    EXPECT_EQ(s.LijnTeken, '=');
    EXPECT_EQ(s.ArceerGrijs, 255);
    for (const TLettertype& l : s.Letters) {
        EXPECT_EQ(l.Naam, s.VasteLetter);
        EXPECT_EQ(l.Grootte, 10);
        EXPECT_FALSE(l.Vet);
    }
}

TEST_F(AfdrukInstellingenTest, BewarenEnTeruglezenAlleenAangebodenGroepen)
{
    TAfdrukInstellingen& i = AfdrukInstellingen();
    i.LinkerM = 3;
    i.RKopIB = "Rapport";
    i.Kop1.Grootte = 14;
    i.RasterZ = 3;
    BewaarAfdrukInstellingen();
    ASSERT_TRUE(QFileInfo::exists(PrinterBestand()));

    // A group the dialog does not offer keeps its key in the file.
    AfdrukInstellingenOpslag().Aangeboden.Raster = false;
    // Raster is no longer offered, so this 1 must not reach the file, where the 3 of the first
    // save stays; LinkerM is still offered and does change to 5.
    i.RasterZ = 1;
    i.LinkerM = 5;
    BewaarAfdrukInstellingen();

    // Puts the defaults back in memory first, so that the values checked below can only come from
    // the file.
    ZetStandaardAfdrukInstellingen();
    WinPrinterLees();
    EXPECT_EQ(i.LinkerM, 5);
    EXPECT_EQ(i.RKopIB, "Rapport");
    EXPECT_EQ(i.Kop1.Grootte, 14);
    EXPECT_EQ(i.RasterZ, 3);
    EXPECT_EQ(i.EuroSymbool, QString(QChar(0x20AC)));
    TTavIniFile ini(PrinterBestand());
    EXPECT_EQ(ini.ReadString("Printer", "HetFont", ""), "Arial");
    EXPECT_TRUE(meldingen.isEmpty());
}

TEST_F(AfdrukInstellingenTest, DeDatabaseBewaartDeInstellingenAlsDieGekozenIs)
{
    TTavIniFile db(map.filePath("gebruiker.ini"));
    // The storage functions below refer to these local variables and are valid only while this
    // test runs.
    bool inDatabase = true;
    AfdrukInstellingenOpslag().inDatabase = [&] { return inDatabase; };
    AfdrukInstellingenOpslag().databaseInstellingen = [&] { return &db; };
    // Without a section "Printer" in the database the file is read.
    QDir().mkpath(AfdrukInstellingenOpslag().PrinterBestandMap);
    // The folder is made by hand above because nothing has been saved yet. The file gets 2 and the
    // database will get 6, so the value read tells which of them was used.
    TTavIniFile(PrinterBestand()).WriteInteger("Printer", "LinkerM", 2);
    WinPrinterLees();
    EXPECT_EQ(AfdrukInstellingen().LinkerM, 2);

    AfdrukInstellingen().LinkerM = 6;
    BewaarAfdrukInstellingen();
    EXPECT_EQ(db.ReadInteger("Printer", "LinkerM", 0), 6);
    // Saving to the database leaves the file untouched.
    EXPECT_EQ(TTavIniFile(PrinterBestand()).ReadInteger("Printer", "LinkerM", 0), 2);
    // Clears the value in memory, so the 6 below must have been read from the database, which now
    // has its section and goes before the file.
    AfdrukInstellingen().LinkerM = 0;
    WinPrinterLees();
    EXPECT_EQ(AfdrukInstellingen().LinkerM, 6);
}

}  // namespace
