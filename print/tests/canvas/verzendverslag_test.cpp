// The send report at filing, as PDF (which needs the font system) or as RTF.
#include "../onderdeeltestbasis.h"

#include "foundation/tavfout.h"
#include "print/afdrukinstellingen.h"
#include "print/afdrukonderdelen.h"
#include "print/afdrukregels.h"
#include "print/blokbuffer.h"
#include "print/winrtf.h"
#include "returndoc/persoonrecords.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// Every test starts from the same person and answers, and registers what the report contains as a
// callback, so the expected file name and text are known beforehand.
class VerzendverslagTest : public OnderdeelTestBasis {
protected:
    void SetUp() override
    {
        OnderdeelTestBasis::SetUp();
        // The tests below expect this name, for person 0, back as the file name: "VV Jansen" plus
        // the extension.
        ZetPersoonVeld(0, 10031, QStringLiteral("VV Jansen"));
        ZetAlgemeenAntwoord(11020, QStringLiteral("p"));
        ZetAlgemeenAntwoord(11014, QStringLiteral("n"));
        OnderdeelDiensten().inhoud[onderdeel::Aangifte] = [] {
            VoegRegelToe("Aangifte inkomstenbelasting");
            LeegRegelBuffer();
        };
    }
};

TEST_F(VerzendverslagTest, PdfInHetOpslaggebied)
{
    // The test does not make this subfolder itself; it only names it.
    OnderdeelStaat().VerzendverslagMap = map.filePath("Verzendverslagen");
    QByteArray stroom;
    QString bestand;
    MaakAfdrukBestandsnaam(0, stroom, bestand, false);
    EXPECT_EQ(bestand, map.filePath("Verzendverslagen/VV Jansen.pdf"));
    EXPECT_TRUE(stroom.startsWith("%PDF"));
    QFile f(bestand);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The caller gets the report twice, as bytes and as a file, and both must be identical.
    EXPECT_EQ(f.readAll(), stroom);
}

TEST_F(VerzendverslagTest, AlleenDeStroomZonderBruikbaarOpslaggebied)
{
    // A file where the folder should be: the folder cannot be made.
    const QString geenMap = map.filePath("bezet");
    // Opening for writing creates an empty file, and the temporary QFile closes it again at the
    // end of the statement.
    QFile(geenMap).open(QIODevice::WriteOnly);
    OnderdeelStaat().VerzendverslagMap = geenMap;

    QByteArray stroom;
    QString bestand;
    // With false the file is required, so a folder that cannot be made ends in an exception, and
    // the stream stays empty.
    EXPECT_THROW(MaakAfdrukBestandsnaam(0, stroom, bestand, false), ETavFout);
    EXPECT_TRUE(stroom.isEmpty());

    // With true only the stream is wanted, so the same unusable folder is no error.
    MaakAfdrukBestandsnaam(0, stroom, bestand, true);
    EXPECT_TRUE(stroom.startsWith("%PDF"));
    // Made in a private folder of the user's temporary location, and gone.
    EXPECT_NE(QFileInfo(bestand).fileName(), "~0001.pdf");
    EXPECT_TRUE(bestand.startsWith(QDir::tempPath()));
    // The path is still returned after the file is gone, which lets the test check that its folder
    // went too.
    EXPECT_FALSE(QFileInfo::exists(bestand));
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(bestand).path()));
}

// As RTF: the writer's document is the stream and, unless only the stream
// is wanted, the file; a report printed without shading has no shading codes.
TEST_F(VerzendverslagTest, RtfInHetOpslaggebied)
{
    // Replaces the "p" from SetUp; with "r" the same call yields an .RTF file.
    ZetAlgemeenAntwoord(11020, QStringLiteral("r"));
    OnderdeelStaat().VerzendverslagMap = map.filePath("Verzendverslagen");
    OnderdeelDiensten().inhoud[onderdeel::Aangifte] = [] {
        VoegRegelToe("Aangifte inkomstenbelasting" + MaakGearceerd("  12.345"));
        LeegRegelBuffer();
    };
    // Both passes write to the same path, so the second must replace the file of the first.
    for (const char* drukwijze : {"", "d"}) {
        ZetAlgemeenAntwoord(11028, QString::fromLatin1(drukwijze));
        QByteArray stroom;
        QString bestand;
        MaakAfdrukBestandsnaam(0, stroom, bestand, false);
        EXPECT_EQ(bestand, map.filePath("Verzendverslagen/VV Jansen.RTF"));
        EXPECT_TRUE(stroom.startsWith("{\\rtf1\\ansi")) << drukwijze;
        EXPECT_TRUE(stroom.endsWith("}\r\n"));
        EXPECT_TRUE(stroom.contains("Aangifte inkomstenbelasting"));
        // For "d" the first character is not zero, so the shading code must be absent.
        EXPECT_EQ(stroom.contains("{\\highlight3\\cb3 "), *drukwijze == 0) << drukwijze;
        QFile f(bestand);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), stroom);
        // These settings outlive the job: a pass printed without shading must still leave RasterZ
        // at 2.
        EXPECT_EQ(AfdrukInstellingen().RasterZ, 2);
        EXPECT_TRUE(WinRtf().NaarBestand());
    }
    // Without this removal the file from the loop would still be there and the last check would
    // fail.
    QFile::remove(map.filePath("Verzendverslagen/VV Jansen.RTF"));
    QByteArray stroom;
    QString bestand;
    MaakAfdrukBestandsnaam(0, stroom, bestand, true);
    EXPECT_TRUE(stroom.startsWith("{\\rtf1"));
    EXPECT_FALSE(QFileInfo::exists(bestand));
}

}  // namespace
