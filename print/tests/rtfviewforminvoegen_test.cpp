// Inserting a file into a letter in the editor window, and pasting a
// letter's text: what the editor cannot keep is refused before the letter
// changes, and the notes the inserted text brings keep the letter's own.
#include "print/rtfviewform.h"

#include "canvas/rtfpdftest.h"

#include "foundation/errormessage.h"
#include "foundation/voortgangdiensten.h"
#include "print/rtfschrijver.h"
#include "print/rtfweergave.h"
#include "print/winrtf.h"
#include "testsupport/pngbeeld.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace {

const QString kKop = QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}");

class BriefInvoegen : public ::testing::Test {
protected:
    void SetUp() override
    {
        WinRtf().WisDocumenten();
        FoutRoutineDiensten().toonMelding = [this](const QString& m, TMsgDlgType, TMsgDlgButtons, int) {
            meldingen << m;
            return mr::OK;
        };
    }
    void TearDown() override
    {
        HerstelFoutRoutineDiensten();
        HerstelVoortgangDiensten();
        WinRtf().WisDocumenten();
    }
    // The editor window over a letter of these RTF lines, its insert dialog
    // choosing `bestand`.
    std::unique_ptr<TRTFView> Venster(const QStringList& brief)
    {
        WinRtf().NieuwDocument(QStringLiteral("Brief")).Regels = brief;
        auto v = std::make_unique<TRTFView>();
        v->kiesOpenen = [this](const QString&, const QString&, bool, bool& alleenLezen) {
            alleenLezen = false;
            return QStringList{bestand};
        };
        v->Start();
        return v;
    }
    void SchrijfBestand(const QString& rtf)
    {
        QFile f(bestand);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(RtfRegelsNaarBytes({kKop, rtf, QStringLiteral("}")}));
    }
    QTemporaryDir map;
    QString bestand = map.filePath(QStringLiteral("bijlage.rtf"));
    QStringList meldingen;
};

// The marks of the letter in the editor: the number each shows, in order.
QStringList MerkNummers(const QTextDocument& d)
{
    QStringList nummers;
    for (QTextBlock b = d.begin(); b.isValid(); b = b.next())
        for (auto f = b.begin(); !f.atEnd(); ++f)
            if (f.fragment().charFormat().hasProperty(kRtfVoetnoot)) nummers << f.fragment().text();
    return nummers;
}

// The notes of a letter as saved, each as its text.
QStringList BewaardeNoten(const QStringList& regels)
{
    QStringList noten;
    for (const auto& noot : LeesRtf(RtfRegelsNaarBytes(regels)).voetnoten) noten << noot->toPlainText().simplified();
    return noten;
}

// A file or pasted text holding what the editor cannot keep (a metafile
// picture, a JPEG said to be a PNG, a table, a note in a note) is refused,
// naming it, and the letter stays as it was.
TEST_F(BriefInvoegen, WatDeEditorNietBewaartWordtBijInvoegenEnPlakkenGeweigerd)
{
    const QString jpeg = QString::fromLatin1(ibtest::JpegHex(Qt::green, 8, 8));
    const struct {
        QString rtf;
        const char* genoemd;
    } gevallen[] = {
        {"\\pard Logo {\\pict\\wmetafile8\\picw100\\pich100 0100} hier\\par", "(zoals WMF of EMF)"},
        {"\\pard Foto {\\pict\\pngblip " + jpeg + "} hier\\par", "een beschadigde of afgebroken afbeelding"},
        {"\\trowd\\cellx2000\\cellx4000\\pard\\intbl NAAM\\cell JANSEN\\cell\\row\\pard NA\\par", "tabellen"},
        {"\\pard Zie{\\super\\chftn}{\\footnote\\pard{\\super\\chftn} Noot{\\footnote\\pard In de noot\\par}\\par}\\par",
         "een voetnoot in een koptekst, voettekst of voetnoot"},
    };
    const QStringList brief{kKop, QStringLiteral("\\pard Geachte heer{\\super\\chftn}{\\footnote\\pard{\\super\\chftn} Eigen noot.\\par}\\par}")};
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.genoemd);
        for (const bool plakken : {false, true}) {
            WinRtf().WisDocumenten();
            meldingen.clear();
            SchrijfBestand(g.rtf);
            auto v = Venster(brief);
            const QStringList voor = v->RtfVan(0);
            v->Editor(0)->moveCursor(QTextCursor::End);
            if (plakken) {
                // Letter text on the clipboard, as another copy of the program puts it there.
                QFile f(bestand);
                ASSERT_TRUE(f.open(QIODevice::ReadOnly));
                auto* data = new QMimeData;
                data->setData(QStringLiteral("application/x-ib2021-brief-rtf"), f.readAll());
                data->setText(QStringLiteral("platte tekst"));
                QApplication::clipboard()->setMimeData(data);
                v->Editor(0)->paste();
            } else {
                v->BestandInvoegen();
            }
            ASSERT_EQ(meldingen.size(), 1) << plakken;
            EXPECT_TRUE(meldingen[0].contains(plakken ? QStringLiteral("De tekst wordt niet geplakt, omdat de tekstverwerker het volgende niet kan bewaren: ")
                                                      : QStringLiteral(" wordt niet ingevoegd, omdat de tekstverwerker het volgende niet kan bewaren: ")))
                << meldingen[0].toStdString();
            EXPECT_TRUE(meldingen[0].contains(QString::fromUtf8(g.genoemd))) << meldingen[0].toStdString();
            EXPECT_EQ(v->RtfVan(0), voor) << plakken;
            EXPECT_FALSE(v->Editor(0)->document()->isModified()) << plakken;
        }
    }
}

// "Bestand invoegen..." takes a document in RTF: a plain text file is refused
// as no RTF, and an empty file (or an RTF without text) is said to be empty;
// either way the letter stays as it was.
TEST_F(BriefInvoegen, GeenRtfOfLeegBestandWordtGenoemd)
{
    const struct {
        const char* naam;
        QByteArray inhoud;
        const char* melding;
    } gevallen[] = {
        {"brief.txt", "Geachte heer Jansen,\r\n\r\nHierbij de stukken.\r\n",
         " wordt niet ingevoegd, omdat het geen RTF-bestand is. Alleen een RTF-bestand kan in de tekst worden "
         "ingevoegd."},
        {"leeg.rtf", "", " is leeg; er is niets ingevoegd."},
        {"spaties.txt", " \r\n", " is leeg; er is niets ingevoegd."},
        {"zondertekst.rtf", "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}}", " is leeg; er is niets ingevoegd."},
    };
    const QStringList brief{kKop, QStringLiteral("\\pard Geachte heer\\par}")};
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.naam);
        WinRtf().WisDocumenten();
        meldingen.clear();
        bestand = map.filePath(QLatin1String(g.naam));
        QFile f(bestand);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(g.inhoud);
        f.close();
        auto v = Venster(brief);
        const QStringList voor = v->RtfVan(0);
        v->Editor(0)->moveCursor(QTextCursor::End);
        QAction* invoegen = nullptr;
        for (QAction* a : v->findChildren<QAction*>())
            if (a->text() == QStringLiteral("Bestand invoegen...")) invoegen = a;
        ASSERT_NE(invoegen, nullptr);
        invoegen->trigger();
        ASSERT_EQ(meldingen.size(), 1);
        EXPECT_EQ(meldingen[0], QStringLiteral("Het bestand ") + bestand + QString::fromUtf8(g.melding));
        EXPECT_EQ(v->RtfVan(0), voor);
        EXPECT_FALSE(v->Editor(0)->document()->isModified());
    }
}

// A mark that the inserted file has without a note leaves the letter's
// notes as they were: it does not take over the letter's own note.
TEST_F(BriefInvoegen, IngevoegdMerkZonderNootNeemtDeEigenNootNietOver)
{
    SchrijfBestand(QStringLiteral("\\pard Bijlage{\\super\\chftn} zonder noot\\par"));
    auto v = Venster({kKop, QStringLiteral("\\pard Geachte heer{\\super\\chftn}{\\footnote\\pard{\\super\\chftn} Eigen noot.\\par}\\par}")});
    QStringList bezig;
    VoortgangDiensten().toonBezig = [&bezig](const QString& tekst) {
        bezig << tekst + (QApplication::overrideCursor() ? QStringLiteral(" (wachten)") : QString());
    };
    v->Editor(0)->moveCursor(QTextCursor::End);
    v->BestandInvoegen();
    EXPECT_TRUE(meldingen.isEmpty()) << meldingen.join(QLatin1Char('|')).toStdString();
    // While the file is read and inserted the busy note and the wait cursor show.
    EXPECT_EQ(bezig, QStringList{QStringLiteral("Bezig met het invoegen van bijlage.rtf (wachten)")});
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    const QStringList regels = v->RtfVan(0);
    EXPECT_EQ(BewaardeNoten(regels), QStringList{QStringLiteral("1 Eigen noot.")});
    const QString tekst = LeesRtf(RtfRegelsNaarBytes(regels)).tekst->toPlainText();
    EXPECT_TRUE(tekst.contains(QStringLiteral("Bijlage zonder noot"))) << tekst.toStdString();
    // On paper the note once.
    const QStringList papier = PaginaTekstenVanPdf(regels);
    ASSERT_EQ(papier.size(), 1);
    EXPECT_EQ(papier[0].count(QStringLiteral("Eigen noot.")), 1) << papier[0].toStdString();
}

// Notes inserted before the letter's own: the editor shows the marks
// numbered in the order they stand, as the saved letter has them, each with
// its own note; an undo takes the insert away with the new numbers.
TEST_F(BriefInvoegen, MerkenNaInvoegenOpVolgordeGenummerd)
{
    SchrijfBestand(QStringLiteral("\\pard Bijlage{\\super\\chftn}{\\footnote\\pard{\\super\\chftn} Noot C.\\par} en"
                                  "{\\super\\chftn}{\\footnote\\pard{\\super\\chftn} Noot D.\\par}\\par"));
    const QStringList brief{kKop, QStringLiteral("\\pard Een{\\super\\chftn}{\\footnote\\pard{\\super\\chftn} Noot A.\\par} twee"
                                                 "{\\super\\chftn}{\\footnote\\pard{\\super\\chftn} Noot B.\\par}\\par}")};
    auto v = Venster(brief);
    const QStringList voor = v->RtfVan(0);
    QTextEdit* e = v->Editor(0);
    e->moveCursor(QTextCursor::Start);
    v->BestandInvoegen();
    EXPECT_EQ(MerkNummers(*e->document()), (QStringList{"1", "2", "3", "4"}));
    EXPECT_EQ(BewaardeNoten(v->RtfVan(0)),
              (QStringList{QStringLiteral("1 Noot C."), QStringLiteral("2 Noot D."), QStringLiteral("3 Noot A."), QStringLiteral("4 Noot B.")}));
    e->undo();
    EXPECT_EQ(MerkNummers(*e->document()), (QStringList{"1", "2"}));
    EXPECT_EQ(v->RtfVan(0), voor);
}

}  // namespace
