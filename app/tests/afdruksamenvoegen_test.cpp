// Merge printing through the program's own letter merge and editor, as the
// start-up registers them: a client's name that holds RTF control characters
// reaches the editor as text and changes nothing in the letter around it; a
// letter on letterhead is merged and printed whole.
#include "app/opstart.h"
#include "calc/rekenvariabelen.h"
#include "foundation/errormessage.h"
#include "print/afdrukonderdelen.h"
#include "print/afdrukstaat.h"
#include "print/rtfviewform.h"
#include "print/winrtf.h"
#include "returndoc/persoonrecords.h"
#include "shell/openaangifte.h"
#include "testsupport/pngbeeld.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPdfDocument>
#include <QTemporaryDir>
#include <QTextEdit>

namespace {

// A new return of the client "Jansen" whose name is `naam`; messages are
// collected and answered with Yes (OK).
class AfdrukSamenvoegen : public ::testing::Test {
protected:
    void Start(const QString& naam)
    {
        VoerOpstartWerkUit();
        // A new return's person records, as the person screen makes them.
        MaakPersoonRecords();
        MaakRekenvariabelen();
        FoutRoutineDiensten().toonMelding = [this](const QString& m, TMsgDlgType, TMsgDlgButtons, int) {
            meldingen << m;
            return mr::Yes;
        };
        OnderdeelStaat().TekstenMap = map.filePath(QStringLiteral("Teksten"));
        HuidigBestand() = QStringLiteral("Jansen");
        ZetPersoonVeld(0, 10021, naam);
        ZetPersoonVeld(0, 10114, QString());
        ZetPersoonVeld(0, 10115, QString());
    }
    void TearDown() override
    {
        WinRtf().Herstel();
        VrijPersoonRecords();
        HerstelOnderdeelStaat();
        HerstelFoutRoutineDiensten();
        AfdrukStaat().UitvoerSoort = TUitvoerSoort::Printer;
    }
    QStringList meldingen;
    QTemporaryDir map;
};

TEST_F(AfdrukSamenvoegen, RtfTekensInEenNaamBlijvenTekstInDeEditor)
{
    Start(QStringLiteral("Jansen}{\\b vet}\\par"));
    const QString sjabloon = map.filePath(QStringLiteral("Herinnering.rtf"));
    QFile f(sjabloon);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("{\\rtf1\\ansi Geachte [naam], u bent klant.\\par Groet}");
    f.close();

    AfdrukStaat().UitvoerSoort = TUitvoerSoort::Rtf;
    WinRtf().WisDocumenten();
    WinRtf().SetNaarBestand(false);
    VoegBrievenToe(0, {sjabloon}, false);
    ASSERT_EQ(WinRtf().Documenten().size(), 1u);
    EXPECT_EQ(WinRtf().Documenten()[0]->Titel, QStringLiteral("Jansen 2021 Herinnering"));
    TRTFView editor;
    editor.Start();
    ASSERT_EQ(editor.Aantal(), 1);
    const QString tekst = editor.Editor(0)->toPlainText();
    EXPECT_TRUE(tekst.contains(QStringLiteral("Geachte Jansen}{\\b vet}\\par, u bent klant.\nGroet"))) << tekst.toStdString();
    EXPECT_TRUE(meldingen.isEmpty()) << meldingen.join(u'|').toStdString();
}

// A covering letter on the office's letterhead (a logo and the address in
// the first page's header and footer, the next pages' own header, a merge
// field in the footer) merged as a PDF: the merged letter keeps them all,
// each page shows its own, the logo is drawn and the field is filled.
TEST_F(AfdrukSamenvoegen, BriefOpBriefpapierAlsPdf)
{
    Start(QStringLiteral("Jansen"));
    const QString sjabloon = map.filePath(QStringLiteral("Aanbieding.rtf"));
    QFile f(sjabloon);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\margt2880\\titlepg\r\n"
            "{\\headerf\\pard{\\pict\\picwgoal1440\\pichgoal720\\pngblip " + ibtest::PngHex(Qt::red, 40, 20) + "}\\par}\r\n"
            "{\\footerf\\pard Kantoor Postbus 12, inzake [naam]\\par}{\\header\\pard Vervolgblad\\par}\r\n"
            "\\pard Geachte [naam],\\page Met vriendelijke groet\\par}");
    f.close();

    AfdrukStaat().UitvoerSoort = TUitvoerSoort::Pdf;
    DrukBrief(0, sjabloon);
    EXPECT_TRUE(meldingen.isEmpty()) << meldingen.join(u'|').toStdString();
    QPdfDocument pdf;
    ASSERT_EQ(pdf.load(QDir(OnderdeelStaat().TekstenMap).filePath(BriefBestandsnaam(0, sjabloon))), QPdfDocument::Error::None);
    ASSERT_EQ(pdf.pageCount(), 2);
    const QString een = pdf.getAllText(0).text().simplified(), twee = pdf.getAllText(1).text().simplified();
    EXPECT_TRUE(een.contains(QStringLiteral("Geachte Jansen,"))) << een.toStdString();
    EXPECT_TRUE(een.contains(QStringLiteral("Kantoor Postbus 12, inzake Jansen"))) << een.toStdString();
    EXPECT_FALSE(een.contains(QStringLiteral("Vervolgblad"))) << een.toStdString();
    EXPECT_TRUE(twee.contains(QStringLiteral("Vervolgblad"))) << twee.toStdString();
    EXPECT_FALSE(twee.contains(QStringLiteral("Postbus"))) << twee.toStdString();
    // The logo: 1 by 1/2 inch, 36 points from the top and 72 from the left; red in its middle.
    const QColor midden = pdf.render(0, QSize(1191, 1684)).pixelColor(216, 108);
    EXPECT_GT(midden.red(), 200);
    EXPECT_LT(midden.green(), 60);
}

}  // namespace
