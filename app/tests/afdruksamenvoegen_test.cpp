// Merge printing through the program's own letter merge and editor, as the
// start-up registers them: a client's name that holds RTF control characters
// reaches the editor as text and changes nothing in the letter around it.
#include "app/opstart.h"
#include "calc/rekenvariabelen.h"
#include "foundation/errormessage.h"
#include "print/afdrukonderdelen.h"
#include "print/afdrukstaat.h"
#include "print/rtfviewform.h"
#include "print/winrtf.h"
#include "returndoc/persoonrecords.h"
#include "shell/openaangifte.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextEdit>

namespace {

TEST(AfdrukSamenvoegen, RtfTekensInEenNaamBlijvenTekstInDeEditor)
{
    VoerOpstartWerkUit();
    // A new return's person records, as the person screen makes them.
    MaakPersoonRecords();
    MaakRekenvariabelen();
    QStringList meldingen;
    FoutRoutineDiensten().toonMelding = [&](const QString& m, TMsgDlgType, TMsgDlgButtons, int) {
        meldingen << m;
        return mr::OK;
    };
    QTemporaryDir map;
    OnderdeelStaat().TekstenMap = map.filePath(QStringLiteral("Teksten"));
    HuidigBestand() = QStringLiteral("Jansen");
    ZetPersoonVeld(0, 10021, QStringLiteral("Jansen}{\\b vet}\\par"));
    ZetPersoonVeld(0, 10114, QString());
    ZetPersoonVeld(0, 10115, QString());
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
    WinRtf().Herstel();
    VrijPersoonRecords();
    HerstelOnderdeelStaat();
    HerstelFoutRoutineDiensten();
}

}  // namespace
