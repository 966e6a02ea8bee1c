// Text, PDF and RTF files as the target of a print job: a symbolic link at the
// target is replaced, never written through; a link that leads nowhere is a
// file that is there; a read-only target is refused alike for every kind.
#include "../afdruktestbasis.h"

#include "print/afdrukjob.h"
#include "print/afdrukregels.h"
#include "print/blokbuffer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {

class UitvoerBestandTest : public AfdrukTestBasis, public ::testing::WithParamInterface<TUitvoerSoort> {
protected:
    void SetUp() override
    {
        AfdrukTestBasis::SetUp();
        ASSERT_TRUE(map.isValid());
        if (GetParam() == TUitvoerSoort::Pdf) RegistreerMeetbron({});  // the PDF printer's own measures
        doel = map.filePath(QStringLiteral("uit"));
        AfdrukStaat().UitvoerSoort = GetParam();
        AfdrukStaat().UitvoerBestand = doel;
    }
    static QByteArray Inhoud(const QString& pad)
    {
        QFile f(pad);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<geen bestand>");
    }
    static void Schrijf(const QString& pad, const QByteArray& inhoud)
    {
        QFile f(pad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhoud);
    }
    // Runs a small job; true when its output is now the target, as a file of its own.
    bool DrukEnKijk()
    {
        DrukAf([] {
            VoegRegelToe("nieuw");
            LeegRegelBuffer();
        });
        const QFileInfo info(doel);
        const QByteArray begin = GetParam() == TUitvoerSoort::Pdf   ? QByteArray("%PDF")
                                 : GetParam() == TUitvoerSoort::Rtf ? QByteArray("{\\rtf1")
                                                                    : QByteArray("\r\n");
        return !info.isSymLink() && info.isFile() && Inhoud(doel).startsWith(begin);
    }
    QString Vraag() const
    {
        return QStringLiteral("Het %1 is al aanwezig: \r\nuit\r\nWilt u dit bestand overschrijven? ")
            .arg(GetParam() == TUitvoerSoort::Pdf   ? QStringLiteral("Pdf-bestand")
                 : GetParam() == TUitvoerSoort::Rtf ? QStringLiteral("editor bestand")
                                                    : QStringLiteral("tekstbestand"));
    }
    QTemporaryDir map;
    QString doel;
};

TEST_P(UitvoerBestandTest, LinkOpHetDoelWordtVervangenNietBeschreven)
{
    const QString ander = map.filePath(QStringLiteral("ander"));
    Schrijf(ander, "van een ander");
    ASSERT_TRUE(QFile::link(ander, doel));
    antwoord = mr::Yes;
    EXPECT_TRUE(DrukEnKijk());
    EXPECT_EQ(meldingen, QStringList{Vraag()});
    EXPECT_EQ(Inhoud(ander), "van een ander");
}

TEST_P(UitvoerBestandTest, LinkNaarNergensTeltAlsBestaand)
{
    const QString nergens = map.filePath(QStringLiteral("nergens"));
    ASSERT_TRUE(QFile::link(nergens, doel));
    antwoord = mr::No;
    DrukAf([] { VoegRegelToe("nieuw"); });
    EXPECT_EQ(meldingen, QStringList{Vraag()});
    EXPECT_FALSE(QFileInfo::exists(nergens));
    EXPECT_TRUE(QFileInfo(doel).isSymLink());

    meldingen.clear();
    antwoord = mr::Yes;
    EXPECT_TRUE(DrukEnKijk());
    EXPECT_EQ(meldingen, QStringList{Vraag()});
    EXPECT_FALSE(QFileInfo::exists(nergens));
    EXPECT_EQ(QDir(map.path()).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{"uit"});
}

TEST_P(UitvoerBestandTest, AlleenLezenDoelWordtGeweigerd)
{
    Schrijf(doel, "oud");
    ASSERT_EQ(::chmod(QFile::encodeName(doel).constData(), 0444), 0);
    antwoord = mr::Yes;
    bool gedraaid = false;
    DrukAf([&] { gedraaid = true; });
    EXPECT_FALSE(gedraaid);
    // The same message for both kinds, inside the error routine's text.
    ASSERT_EQ(meldingen.size(), 1);
    EXPECT_TRUE(meldingen[0].contains("\r\nKon bestaand bestand niet vervangen:\r\nHet bestand is alleen-lezen.\r\n" + doel))
        << meldingen[0].toStdString();
    EXPECT_EQ(Inhoud(doel), "oud");
    EXPECT_EQ(QDir(map.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"uit"});
}

// A file that is replaced keeps its rights; a new one is for its owner only.
TEST_P(UitvoerBestandTest, VervangenBestandHoudtZijnRechten)
{
    struct stat info {};
    EXPECT_TRUE(DrukEnKijk());
    ASSERT_EQ(::stat(QFile::encodeName(doel).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    ASSERT_EQ(::chmod(QFile::encodeName(doel).constData(), 0640), 0);
    antwoord = mr::Yes;
    EXPECT_TRUE(DrukEnKijk());
    ASSERT_EQ(::stat(QFile::encodeName(doel).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
}

INSTANTIATE_TEST_SUITE_P(Soort, UitvoerBestandTest, ::testing::Values(TUitvoerSoort::Tekst, TUitvoerSoort::Pdf, TUitvoerSoort::Rtf),
                         [](const ::testing::TestParamInfo<TUitvoerSoort>& info) {
                             return info.param == TUitvoerSoort::Pdf   ? std::string("Pdf")
                                    : info.param == TUitvoerSoort::Rtf ? std::string("Rtf")
                                                                       : std::string("Tekst");
                         });

}  // namespace
