// Saving a copy's message as a PDF leaves the user's other files alone and
// reports a failed conversion.
#include "shell/ekapdf.h"
#include "testsupport/testenv.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

void Schrijf(const QString& pad, const QByteArray& inhoud)
{
    QFile f(pad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(inhoud);
}

TEST(EkaPdf, OnlyThePdfIsWrittenAndFailuresAreReported)
{
    const QString map = ibtest::TestHome() + QStringLiteral("/ekapdf");
    QDir(map).removeRecursively();
    QDir().mkpath(map);
    // A file of the user's that carries the name the conversion once used.
    Schrijf(map + QStringLiteral("/Jansen-123.rtf"), "van de gebruiker");
    const QByteArray rtf("{\\rtf1\\ansi Aanslag inkomstenbelasting\\par}");
    QString fout;
    ASSERT_TRUE(BewaarEKAalsPdf(rtf, map + QStringLiteral("/Jansen-123.pdf"), fout)) << fout.toStdString();
    EXPECT_TRUE(QFile::exists(map + QStringLiteral("/Jansen-123.pdf")));
    QFile eigen(map + QStringLiteral("/Jansen-123.rtf"));
    ASSERT_TRUE(eigen.open(QIODevice::ReadOnly));
    EXPECT_EQ(eigen.readAll(), QByteArray("van de gebruiker"));
    EXPECT_EQ(QDir(map).entryList(QDir::Files).size(), 2);

    // A folder that cannot be made: the failure comes back, no success.
    Schrijf(map + QStringLiteral("/geenmap"), "x");
    EXPECT_FALSE(BewaarEKAalsPdf(rtf, map + QStringLiteral("/geenmap/uit.pdf"), fout));
    EXPECT_FALSE(fout.isEmpty());
}

}  // namespace
