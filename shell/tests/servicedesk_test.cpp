/*
 * Covers the help desk mail, the error list and requests to open a return from outside.
 * MaakHelpdeskLink joins the lines into one percent-encoded mail link, which HelpdeskUrl makes fit
 * to open. An outside request starts as command-line arguments judged by BepaalAutoOpenVraag; if
 * these point to the settings, LeesAutoOpenVerzoek takes the request from the ini file and removes
 * it. TAutoOpenBewaking limits how often that is checked. The times are passed in, so no test
 * waits for the clock.
 */
#include "shell/servicedesk.h"

#include "foundation/constrinfo.h"
#include "foundation/tavinifile.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(ServiceDesk, MailLinkStartsWithSubjectAndEqualsLine)
{
    THelpdeskGegevens g;
    g.Titel = QStringLiteral("Kalvor");
    g.Versie = QStringLiteral("2021.1.0");
    const QString link =
        MaakHelpdeskLink(QStringLiteral("servicedesk@tarvonik.nl"), QStringLiteral("Bswkvk9661"), g.Versie, HelpdeskKopRegels(g));
    // The four encoded line breaks leave room for the user's own text above the line of equals
    // signs. The link still has a capital and a space after the colon, which HelpdeskUrl removes.
    EXPECT_TRUE(link.startsWith(QStringLiteral("Mailto: servicedesk@tarvonik.nl?Subject=Bswkvk9661 2021.1.0&Body=%0D%0A%0D%0A%0D%0A%0D%0A") +
                                QStringLiteral("%3D").repeated(43) + QStringLiteral("%0D%0AOm%20onze")))
        << link.toStdString();
    EXPECT_TRUE(HelpdeskUrl(link).startsWith(QStringLiteral("mailto:servicedesk@tarvonik.nl?Subject=")));
}

TEST(ServiceDesk, LongMailIsCutOnAWholeLine)
{
    QStringList regels;
    // Encoded, these lines take about 3290 characters, well over the limit of 2000.
    for (int i = 0; i < 200; ++i) regels << QStringLiteral("Regel ") + QString::number(i);
    const QString link = MaakHelpdeskLink(QStringLiteral("a@b.nl"), QStringLiteral("S"), QStringLiteral("1"), regels);
    EXPECT_LE(link.size(), 2000);
    // A line such as Regel%20150 with its line break takes 17 characters, so dropping one that
    // does not fit costs little; a result of 1950 or less would mean that too much was cut.
    EXPECT_GT(link.size(), 1950);
    EXPECT_FALSE(link.endsWith(QLatin1String("%0D%0A")));
    EXPECT_TRUE(link.section(QStringLiteral("%0D%0A"), -1).startsWith(QLatin1String("Regel")));
}

TEST(ServiceDesk, DatabaseLinesInTheMailMaskThePassword)
{
    TConStrInfo info;
    info.ProviderType = TProviderSoort::SqlServer;
    info.DataSource = QStringLiteral("server");
    info.UserID = QStringLiteral("beheer");
    info.PassWord = QStringLiteral("Geheim123");
    const QString link = MaakHelpdeskLink(QStringLiteral("a@b.nl"), QStringLiteral("S"), QStringLiteral("1"),
                                          {QStringLiteral("ConnectionStr: ") + info.ConnectieTekst()});
    // The password has only letters and digits, which percent-encoding leaves as they are, so a
    // plain search would find it.
    EXPECT_FALSE(link.contains(QLatin1String("Geheim123"))) << link.toStdString();
}

TEST(ServiceDesk, ErrorListNewestEntryFirst)
{
    QTemporaryDir map;
    const QString pad = map.filePath(QStringLiteral("log.txt"));
    QStringList lijst;
    LeesFoutmeldingen(pad, lijst);
    EXPECT_TRUE(lijst.isEmpty());  // no log file
    QFile f(pad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    LeesFoutmeldingen(pad, lijst);
    // An existing but empty log gives the heading alone, unlike a missing file, which adds
    // nothing.
    EXPECT_EQ(lijst, QStringList{QStringLiteral("FOUTMELDINGEN")});
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("kop 1\nfout a\n\nkop 2\nfout b\nregel c\n\n");
    f.close();
    lijst.clear();
    LeesFoutmeldingen(pad, lijst);
    // A blank line ends an entry. The entries are reversed as blocks, while the lines within each
    // keep their order and their closing blank line.
    EXPECT_EQ(lijst, (QStringList{QStringLiteral("FOUTMELDINGEN"), QStringLiteral("kop 2"), QStringLiteral("fout b"),
                                  QStringLiteral("regel c"), QString(), QStringLiteral("kop 1"), QStringLiteral("fout a"),
                                  QString()}));
}

TEST(ServiceDesk, CommandLineRequests)
{
    EXPECT_FALSE(BepaalAutoOpenVraag({}).Gevraagd);
    // A file name alone is an ordinary start, not a request.
    EXPECT_FALSE(BepaalAutoOpenVraag({QStringLiteral("bestand.A21a")}).Gevraagd);
    TAutoOpenVraag v = BepaalAutoOpenVraag({QStringLiteral("/S")});
    // A bare switch, in either case, refers to the request in the settings; a number after it
    // names the document directly.
    EXPECT_TRUE(v.Gevraagd && v.UitInstellingen);
    v = BepaalAutoOpenVraag({QStringLiteral("/s"), QStringLiteral("1234")});
    EXPECT_EQ(v.Document, QStringLiteral("1234"));
    v = BepaalAutoOpenVraag({QStringLiteral("/s"), QStringLiteral("/G")});
    EXPECT_TRUE(v.Gevraagd);
    EXPECT_FALSE(v.UitInstellingen);
    EXPECT_TRUE(v.Document.isEmpty());  // only forward
}

TEST(ServiceDesk, SettingsRequestValidForUnderAMinuteAndAlwaysRemoved)
{
    QTemporaryDir map;
    TTavIniFile ini(map.filePath(QStringLiteral("lokaal.ini")));
    const QString sectie = QStringLiteral("Bswkvk9661");
    const QDateTime nu(QDate(2022, 3, 1), QTime(10, 0, 0));
    struct Geval {
        const char* document;
        int secondenGeleden;
        bool geldig;
    };
    // The limit is exclusive: 59 seconds is valid, 60 is not. The age of -5 puts the request 5
    // seconds in the future, which is refused, as are document 0 and text that is not a number.
    for (const Geval g : {Geval{"4711", 59, true}, Geval{"4711", 60, false}, Geval{"4711", 0, true},
                          Geval{"4711", -5, false}, Geval{"0", 1, false}, Geval{"12; DROP", 1, false}}) {
        // Written anew in each round, because reading removes the request.
        ini.WriteString(sectie, QStringLiteral("OpenAangifteBestand"), QLatin1String(g.document));
        ini.WriteString(sectie, QStringLiteral("OpenAangifteTijd"),
                        nu.addSecs(-g.secondenGeleden).toString(Qt::ISODate));
        ini.WriteString(sectie, QStringLiteral("Kenmerk"), QStringLiteral("1"));
        const TAutoOpenVerzoek v = LeesAutoOpenVerzoek(ini, sectie, nu);
        EXPECT_EQ(v.Geldig, g.geldig) << g.document << " " << g.secondenGeleden;
        if (g.geldig) {
            EXPECT_EQ(v.Document, QLatin1String(g.document));
        }
        // The keys must be gone after a refused request too, or it would be found again at the
        // next check.
        EXPECT_FALSE(ini.ValueExists(sectie, QStringLiteral("OpenAangifteBestand")));
        EXPECT_FALSE(ini.ValueExists(sectie, QStringLiteral("Kenmerk")));
    }
}

TEST(ServiceDesk, ActivationsCheckOnceInTenSeconds)
{
    TAutoOpenBewaking bewaking;
    const QDateTime t(QDate(2022, 3, 1), QTime(10, 0, 0));
    // Nothing is checked before the window build made its own check.
    EXPECT_FALSE(bewaking.MagControleren(t.addSecs(60)));
    bewaking.Start(t);
    EXPECT_FALSE(bewaking.MagControleren(t.addSecs(9)));
    // The refused call at 9 seconds did not restart the interval, or this one would fail. An
    // accepted call does restart it, so 19 is too early and 20 is allowed.
    EXPECT_TRUE(bewaking.MagControleren(t.addSecs(10)));
    EXPECT_FALSE(bewaking.MagControleren(t.addSecs(19)));
    EXPECT_TRUE(bewaking.MagControleren(t.addSecs(20)));
}

}  // namespace
