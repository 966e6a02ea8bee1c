// A series print adds, per return, the chosen parts on the chosen output and
// the chosen letters as editor documents from the temporary letters folder.
#include "print/tests/onderdeeltestbasis.h"

#include "print/afdrukonderdelen.h"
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
    ZetVoorbeeldJob();
    BeginSerieAfdruk();
    DrukSerieAangifte(keuze, 0);
    // The parts went to the chosen output (here the preview), not to the editor.
    EXPECT_EQ(runs, (std::map<int, int>{{onderdeel::Specificaties, 1}, {onderdeel::Rapport, 1}}));
    // The letter is an unsaved editor document in the temporary letters folder.
    ASSERT_EQ(WinRtf().Documenten().size(), 1u);
    const auto& brief = *WinRtf().Documenten().front();
    EXPECT_EQ(brief.Titel, QStringLiteral("Jansen 2021 Herinnering"));
    EXPECT_TRUE(brief.NietOpgeslagen);
    EXPECT_EQ(QFileInfo(brief.Bestandsnaam).dir().dirName(), QStringLiteral("tijdelijke bestanden"));
    // No loose letter in the texts folder, and nobody was asked to overwrite one.
    EXPECT_TRUE(QDir(OnderdeelStaat().TekstenMap).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(meldingen.isEmpty()) << meldingen.join(u'|').toStdString();
}

}  // namespace
