// The assessment print-out: the assessment on screen with the client's
// computed assessments of the same year and tax, as fixed-width lines.
#include "database/aanslagen.h"
#include "database/klanten.h"
#include "database/tests/klantmetaangifte.h"
#include "foundation/cp1252.h"
#include "print/afdrukjob.h"
#include "print/afdrukregels.h"
#include "print/afdrukstaat.h"
#include "print/afdrukuitvoer.h"
#include "print/blokbuffer.h"
#include "print/tests/afdruktestbasis.h"
#include "shell/aanslagafdrukwindow.h"
#include "shell/tests/shelldbtest.h"

#include <algorithm>

namespace {

class AanslagAfdrukTest : public ShellDbTest {
protected:
    void SetUp() override
    {
        ShellDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        HerstelAfdrukStaat();
        ZetTestMeetbron();
    }
    void TearDown() override
    {
        RegistreerMeetbron({});
        HerstelAfdrukStaat();
        ShellDbTest::TearDown();
    }
    qint32 Persoon()
    {
        const qint32 id = ibtest::NieuwePriveKlant(Dm()).ID;
        TavPersonenRec p;
        p.NieuwPersoon = true;
        p.KlantID = id;
        p.Achternaam = QStringLiteral("Jansen");
        p.SoFiNummer = QStringLiteral("111222333");
        BergPersoon(Dm(), p);
        return id;
    }
    qint32 Bedrijf()
    {
        TavKlantenRec k;
        k.NieuweKlant = true;
        k.TypeKlant = QStringLiteral("b");
        k.Flag = 1;
        BergKlant(Dm(), k);
        TavBedrijvenRec b;
        b.Nieuw = true;
        b.KlantID = k.ID;
        b.Bedrijfsnaam = QStringLiteral("Bouw BV");
        b.FiNummer = QStringLiteral("444555666");
        BergBedrijf(Dm(), b);
        return k.ID;
    }
    TAanslagRec Aanslag(qint32 klant, int soort, const QString& code, int bedrag)
    {
        TAanslagRec a;
        a.KlantID = klant;
        a.Jaar = 2021;
        a.BelastingSoort = soort;
        a.AanslagCode = code;
        a.BelastbaarBedragExt = bedrag;
        a.BelastingExt = bedrag / 10;
        a.Flag = 1;
        BergAanslag(Dm(), a);
        return a;
    }
    // A new assessment of the client, not stored: the print-out lists the
    // client's assessments.
    static TAanslagRec Nieuw(qint32 klant, int soort)
    {
        TAanslagRec a;
        a.KlantID = klant;
        a.Jaar = 2021;
        a.BelastingSoort = soort;
        return a;
    }
    // The visible text of the print-out's lines, trailing blanks removed.
    QStringList Druk(const TAanslagRec& a)
    {
        TAfdrukStaat& s = AfdrukStaat();
        s.UitvoerSoort = TUitvoerSoort::Scherm;
        s.VoorbeeldInLijst = true;
        s.VoorbeeldOpnieuw = true;
        const TAanslagAfdrukKlant klant = LeesAanslagAfdrukKlant(Dm(), a.KlantID);
        DrukAf([&] { SchrijfAanslagenAfdruk(Dm(), a, klant); });
        return VoorbeeldTekst();
    }
    // The visible text of the preview's lines.
    static QStringList VoorbeeldTekst()
    {
        QStringList regels;
        for (const QByteArray& r : AfdrukStaat().VoorbeeldRegels) {
            QByteArray z;
            for (char c : r)
                if (IsZichtbaar(c)) z += c;
            regels << ib::VanCp1252(z).trimmed();
        }
        return regels;
    }
};

QString Tekst(const QStringList& regels) { return regels.join(u'\n'); }

// The amount of a column on a row's first line (columns of 11 after the
// description, the year and the caption).
QString Kolom(const QString& regel, int kolom) { return regel.mid(52 + 11 * kolom, 11).trimmed(); }

// Rows without amounts are left out, and a block whose rows are all left out
// has no heading. Health insurance in box mode shows its amount in the
// total column only.
TEST_P(AanslagAfdrukTest, EmptyRowsAndTheirHeadingAreLeftOut)
{
    const qint32 klant = Persoon();
    Aanslag(klant, 110, QStringLiteral("CALC"), 0);
    Aanslag(klant, 110, QStringLiteral("DEF"), 41000);
    Aanslag(klant, 125, QStringLiteral("DEF"), 0);
    Aanslag(klant, 180, QStringLiteral("DEF"), 3000);
    const QStringList regels = Druk(Nieuw(klant, 110));
    const QString tekst = Tekst(regels);
    EXPECT_FALSE(regels.contains(QStringLiteral("Berekend"))) << tekst.toStdString();
    EXPECT_EQ(regels.count(QStringLiteral("Aanslagen")), 1) << tekst.toStdString();
    QStringList bedragen;
    for (const QString& r : regels)
        if (r.contains(QStringLiteral(" 2021      Bedrag"))) bedragen << r;
    ASSERT_EQ(bedragen.size(), 2) << tekst.toStdString();
    EXPECT_EQ(Kolom(bedragen[0], 0), QStringLiteral("41.000"));
    EXPECT_EQ(Kolom(bedragen[0], 3), QStringLiteral("41.000"));
    EXPECT_EQ(Kolom(bedragen[1], 0), QString());
    EXPECT_EQ(Kolom(bedragen[1], 3), QStringLiteral("3.000"));
    EXPECT_TRUE(tekst.contains(QStringLiteral("Jansen"))) << tekst.toStdString();
}

// A company with tax code 99 prints all its assessments without boxes, 119
// characters wide.
TEST_P(AanslagAfdrukTest, CompanyPrintsWithoutBoxes)
{
    const qint32 klant = Bedrijf();
    Aanslag(klant, 300, QStringLiteral("DEF"), 5000);
    const QStringList regels = Druk(Nieuw(klant, 99));
    const QString tekst = Tekst(regels);
    EXPECT_TRUE(tekst.contains(QStringLiteral("Bouw BV"))) << tekst.toStdString();
    EXPECT_FALSE(tekst.contains(QStringLiteral("Box 1"))) << tekst.toStdString();
    EXPECT_TRUE(tekst.contains(QStringLiteral("5.000"))) << tekst.toStdString();
    const auto lijn = std::find_if(regels.begin(), regels.end(), [](const QString& r) { return r.startsWith(u'-'); });
    ASSERT_NE(lijn, regels.end()) << tekst.toStdString();
    EXPECT_EQ(lijn->size(), 119);
}

// Sixteen rows: the sixteenth starts a new page with the column header and
// the block's heading again.
TEST_P(AanslagAfdrukTest, SixteenthRowStartsAPageWithHeaderAndHeading)
{
    const qint32 klant = Persoon();
    for (int i = 1; i <= 16; ++i) Aanslag(klant, 110, QStringLiteral("DEF"), 1000 * i);
    const QStringList regels = Druk(Nieuw(klant, 110));
    const QString tekst = Tekst(regels);
    QList<qsizetype> koppen, blokken, rijen;
    for (qsizetype i = 0; i < regels.size(); ++i) {
        if (regels[i].startsWith(QStringLiteral("Box 1"))) koppen << i;
        if (regels[i] == QLatin1String("Aanslagen")) blokken << i;
        if (regels[i].contains(QStringLiteral(" 2021      Bedrag"))) rijen << i;
    }
    ASSERT_EQ(rijen.size(), 16) << tekst.toStdString();
    ASSERT_EQ(koppen.size(), 2) << tekst.toStdString();
    ASSERT_EQ(blokken.size(), 2) << tekst.toStdString();
    EXPECT_GT(koppen[1], rijen[14]);
    EXPECT_GT(blokken[1], koppen[1]);
    EXPECT_LT(blokken[1], rijen[15]);
}

// The preview window shows the print-out, also after another preview has
// been drawn.
TEST_P(AanslagAfdrukTest, PreviewWindowShowsThePrintOut)
{
    const TAanslagRec aanslag = Aanslag(Persoon(), 110, QStringLiteral("DEF"), 41000);
    Druk(aanslag);
    AfdrukStaat().VoorbeeldInLijst = false;  // as drawing a preview page leaves it
    AfdrukStaat().VoorbeeldRegels.clear();
    TfrmAanslagSchermAf scherm(aanslag);
    scherm.show();
    EXPECT_TRUE(meldingen.isEmpty()) << meldingen.join(u'\n').toStdString();
    EXPECT_TRUE(Tekst(VoorbeeldTekst()).contains(QStringLiteral("41.000")));
}

// The print-out is as wide as its columns; the print after it has the
// usual line width again.
TEST_P(AanslagAfdrukTest, LaterPrintHasTheUsualLineWidth)
{
    const TAanslagRec aanslag = Aanslag(Bedrijf(), 110, QStringLiteral("DEF"), 41000);
    {
        TfrmAanslagSchermAf scherm(aanslag);
        scherm.show();
    }
    TAfdrukStaat& s = AfdrukStaat();
    s.UitvoerSoort = TUitvoerSoort::Scherm;
    s.VoorbeeldInLijst = true;
    s.VoorbeeldOpnieuw = true;
    DrukAf([] {
        VoegRegelToe(MaakScheidingsLijn());
        LeegRegelBuffer();
    });
    const QStringList regels = VoorbeeldTekst();
    const auto regel = std::find_if(regels.rbegin(), regels.rend(), [](const QString& l) { return !l.isEmpty(); });
    ASSERT_NE(regel, regels.rend());
    EXPECT_EQ(*regel, QString(77, u'-'));
}

IB_DB_TESTS(AanslagAfdrukTest);

}  // namespace
