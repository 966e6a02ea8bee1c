// A series print adds, per return, the chosen parts on the chosen output and
// the chosen letters as editor documents from the temporary letters folder.
#include "print/tests/onderdeeltestbasis.h"

#include "foundation/tavfout.h"
#include "print/afdrukonderdelen.h"
#include "print/afdrukstaat.h"
#include "print/afdrukuitvoer.h"
#include "print/blokbuffer.h"
#include "print/winrtf.h"
#include "shell/serieafdrukdialog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <map>

namespace {

class SerieAfdrukTest : public OnderdeelTestBasis {
protected:
    void SetUp() override
    {
        OnderdeelTestBasis::SetUp();
        OnderdeelStaat().TekstenMap = map.filePath(QStringLiteral("Teksten"));
        OnderdeelStaat().BrievenMap = map.filePath(QStringLiteral("Brieven"));
        OnderdeelStaat().HuidigBestand = QStringLiteral("Jansen");
        QDir().mkpath(QDir(OnderdeelStaat().TekstenMap).filePath(QStringLiteral("tijdelijke bestanden")));
        QDir().mkpath(OnderdeelStaat().BrievenMap);
        for (int o = 0; o < onderdeel::Aantal; ++o)
            OnderdeelDiensten().inhoud[static_cast<std::size_t>(o)] = [this, o] {
                ++runs[o];
                VoegRegelToe("inhoud " + QByteArray::number(o));
                LeegRegelBuffer();
            };
        OnderdeelDiensten().voegBriefSamen = [](const QString& sjabloon, int persoon, const QString& uitvoer) {
            QFile f(uitvoer);
            if (!f.open(QIODevice::WriteOnly)) return 1005;
            f.write("{\\rtf1 " + QFileInfo(sjabloon).baseName().toLatin1() + " " + QByteArray::number(persoon) + "}");
            return 0;
        };
    }
    void TearDown() override
    {
        WinRtf().WisDocumenten();
        WinRtf().SetOpslagMap(QString());
        VerwijderTijdelijkRtf();
        OnderdeelTestBasis::TearDown();
    }
    std::map<int, int> runs;
};

TEST_F(SerieAfdrukTest, OnderdelenNaarDeUitvoerEnBrievenNaarDeEditor)
{
    const QString sjabloon = QDir(OnderdeelStaat().BrievenMap).filePath(QStringLiteral("Herinnering.rtf"));
    QFile(sjabloon).open(QIODevice::WriteOnly);
    TSerieAfdrukKeuze keuze;
    keuze.Onderdelen = (1u << onderdeel::Specificaties) | (1u << onderdeel::Rapport);
    keuze.Sjablonen = {sjabloon};
    // The print method of the settings: through the editor.
    BeginSerieAfdruk(keuze, 1);
    DrukSerieAangifte(keuze, 0);
    EXPECT_EQ(runs, (std::map<int, int>{{onderdeel::Specificaties, 1}, {onderdeel::Rapport, 1}}));
    // The parts and the letter are editor documents; the letter an unsaved
    // RTF file in the temporary letters folder.
    ASSERT_EQ(WinRtf().Documenten().size(), 3u);
    const auto& brief = *WinRtf().Documenten().back();
    EXPECT_EQ(brief.Titel, QStringLiteral("Jansen 2021 Herinnering"));
    EXPECT_TRUE(brief.NietOpgeslagen);
    EXPECT_EQ(QFileInfo(brief.Bestandsnaam).dir().dirName(), QStringLiteral("tijdelijke bestanden"));
    EXPECT_EQ(QFileInfo(brief.Bestandsnaam).suffix(), QStringLiteral("rtf"));
    // No loose letter in the texts folder, and nobody was asked to overwrite one.
    EXPECT_TRUE(QDir(OnderdeelStaat().TekstenMap).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(meldingen.isEmpty()) << meldingen.join(u'|').toStdString();
    // The end of the run leaves nothing behind in the temporary letters folder.
    EindeSerieAfdruk();
    EXPECT_TRUE(QFileInfo(brief.Bestandsnaam).dir().entryList(QDir::Files).isEmpty());
}

// On the printer with no printer installed nothing of the return is tried:
// its failure is raised for its result line, without a message per part.
TEST_F(SerieAfdrukTest, ZonderPrinterFaaltDeAangifteMetReden)
{
    TSerieAfdrukKeuze keuze;
    keuze.Onderdelen = (1u << onderdeel::Aangifte) | (1u << onderdeel::Aanslagen);
    BeginSerieAfdruk(keuze, 0);
    ASSERT_EQ(AfdrukStaat().UitvoerSoort, TUitvoerSoort::Printer);
    if (PrinterAanwezig()) GTEST_SKIP() << "deze machine heeft een printer";
    try {
        DrukSerieAangifte(keuze, 0);
        ADD_FAILURE() << "geen fout";
    } catch (const ETavFout& e) {
        EXPECT_TRUE(e.Melding().contains(QStringLiteral("geen printer"))) << e.Melding().toStdString();
    }
    EXPECT_TRUE(runs.empty());
    EXPECT_TRUE(meldingen.isEmpty()) << meldingen.join(u'|').toStdString();
}

}  // namespace
