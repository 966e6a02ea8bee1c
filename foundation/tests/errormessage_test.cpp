/*
 * Exercises the path of an error report: ErrorMessage appends a record to the log, registers the
 * text in the database, shows it and returns the button chosen. FoutMelding is the short form, and
 * TLogFile is tested on its own further down. The fixture replaces the display and database
 * services by recorders, and clears the log so that line counts start from nothing. A failing log,
 * database or display must not throw into the caller.
 */
#include "foundation/errormessage.h"
#include "foundation/logfile.h"
#include "foundation/mappen.h"
#include "foundation/programinfo.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// One recorded call of the display service. The fields follow the order of its arguments, because
// the recorder fills them by position.
struct Getoond {
    QString melding;
    TMsgDlgType soort;
    TMsgDlgButtons knoppen;
    int helpContext;
};

class ErrorMessageTest : public ::testing::Test {
protected:
    // Services are reset first so that nothing set by another test remains. The folder must exist
    // before logging, and an old log would disturb the line counts.
    void SetUp() override
    {
        HerstelFoutRoutineDiensten();
        QDir().mkpath(GeefInstellingenMap());
        QFile::remove(LogBestandsnaam());
        FoutRoutineDiensten().toonMelding = [this](const QString& m, TMsgDlgType s, TMsgDlgButtons k, int h) {
            getoond.push_back({m, s, k, h});
            // Read at the moment of the call, so a test can choose the user's answer after SetUp
            // has run.
            return antwoord;
        };
        FoutRoutineDiensten().registreerInDatabase = [this](const QString& p, const QString& v, const QString& m) {
            database.push_back(p + QLatin1Char('|') + v + QLatin1Char('|') + m);
        };
    }
    void TearDown() override
    {
        HerstelFoutRoutineDiensten();
        // Some tests delete the settings folder to make logging fail; it is put back for whatever
        // runs next.
        QDir().mkpath(GeefInstellingenMap());
    }
    static QByteArray Log()
    {
        QFile f(LogBestandsnaam());
        if (!f.open(QIODevice::ReadOnly)) return {};
        return f.readAll();
    }
    // Splits at line feeds, drops the empty piece after the final one, and demands a carriage
    // return before each. For example "a\r\nb\r\n" gives the two lines a and b.
    static QList<QByteArray> LogRegels()
    {
        QList<QByteArray> regels = Log().split('\n');
        if (!regels.isEmpty() && regels.last().isEmpty()) regels.removeLast();
        for (QByteArray& r : regels) {
            EXPECT_TRUE(r.endsWith('\r')) << r.constData();
            r.chop(1);
        }
        return regels;
    }

    std::vector<Getoond> getoond;
    QStringList database;
    int antwoord = mr::OK;
};

TEST_F(ErrorMessageTest, LogBestandsnaamInInstellingenMap)
{
    EXPECT_EQ(LogBestandsnaam(), GeefInstellingenMap() + QStringLiteral("ib2021.log"));
}

TEST_F(ErrorMessageTest, KopRegelHeeftDatumTijdProgrammaEnVersie)
{
    // The version is escaped, since a dot in it would otherwise match any character.
    const QRegularExpression patroon(QStringLiteral(R"(^\d\d-\d\d-\d{4} \d\d:\d\d:\d\d ib2021 )") +
                                     QRegularExpression::escape(ib::ProgrammaVersie()) + QLatin1Char('$'));
    EXPECT_TRUE(patroon.match(LogKopRegel()).hasMatch()) << LogKopRegel().toStdString();
    // A registered version service takes precedence over the built-in version.
    FoutRoutineDiensten().versieNummer = [] { return QStringLiteral("9.9"); };
    EXPECT_TRUE(LogKopRegel().endsWith(QStringLiteral(" ib2021 9.9")));
}

TEST_F(ErrorMessageTest, LogtRegistreertEnToont)
{
    antwoord = mr::Retry;
    // The log gets a cleaned copy: outer blanks, empty lines and the é are removed, so the last
    // line, a lone é, disappears altogether. Header, three lines of text and the closing blank
    // line make five.
    const int r = ErrorMessage(QStringLiteral("  eerste\r\n\r\n\ttweede  \r\ncafé\r\né"), TMsgDlgType::mtWarning,
                               mb::Abort | mb::Retry, false, 77);
    EXPECT_EQ(r, mr::Retry);
    const auto regels = LogRegels();
    ASSERT_EQ(regels.size(), 5);
    EXPECT_TRUE(regels[0].contains(" ib2021 "));
    EXPECT_EQ(regels[1], "eerste");
    EXPECT_EQ(regels[2], "tweede");
    EXPECT_EQ(regels[3], "caf");
    EXPECT_EQ(regels[4], "");
    ASSERT_EQ(getoond.size(), 1u);
    EXPECT_EQ(getoond[0].soort, TMsgDlgType::mtWarning);
    EXPECT_EQ(getoond[0].knoppen, mb::Abort | mb::Retry);
    EXPECT_EQ(getoond[0].helpContext, 77);
    // The user and the database receive the text as it was passed, blanks included.
    EXPECT_TRUE(getoond[0].melding.startsWith(QStringLiteral("  eerste")));
    ASSERT_EQ(database.size(), 1);
    EXPECT_TRUE(database[0].startsWith(QStringLiteral("ib2021|") + ib::ProgrammaVersie() + QStringLiteral("|  eerste")));
}

TEST_F(ErrorMessageTest, LeegBerichtGeeftKopEnTweeLegeRegelsEnVoegtToe)
{
    // An empty message still takes a line: header, empty text and closing blank line. The second
    // record follows with header, x and blank, which makes six. Log only skips the display, not
    // the database.
    FoutMelding(QString(), true);
    FoutMelding(QStringLiteral("x"), true);
    const auto regels = LogRegels();
    ASSERT_EQ(regels.size(), 6);
    EXPECT_EQ(regels[1], "");
    EXPECT_EQ(regels[2], "");
    EXPECT_EQ(regels[4], "x");
    EXPECT_TRUE(getoond.empty());  // log only: nothing shown
    EXPECT_EQ(database.size(), 2);
}

TEST_F(ErrorMessageTest, FoutMeldingToontFoutMetOK)
{
    FoutMelding(QStringLiteral("mis"));
    ASSERT_EQ(getoond.size(), 1u);
    EXPECT_EQ(getoond[0].soort, TMsgDlgType::mtError);
    EXPECT_EQ(getoond[0].knoppen, mb::OK);
    EXPECT_EQ(getoond[0].helpContext, 0);
}

TEST_F(ErrorMessageTest, ZonderDiensten)
{
    HerstelFoutRoutineDiensten();
    // With no display service the answer is OK, even though only Yes and No were offered; callers
    // must be able to handle that value.
    EXPECT_EQ(ErrorMessage(QStringLiteral("a"), TMsgDlgType::mtConfirmation, mb::Yes | mb::No, false, 0), mr::OK);
    EXPECT_EQ(LogRegels().size(), 3);
}

// A log that cannot be written adds a note, but the record is still made and
// the caller's own question still reaches the user with its buttons.
TEST_F(ErrorMessageTest, OnschrijfbaarLogVerliestVraagNiet)
{
    // Without the settings folder the log cannot be opened.
    QDir(GeefInstellingenMap()).removeRecursively();
    antwoord = mr::Ignore;
    const int r = ErrorMessage(QStringLiteral("vraag"), TMsgDlgType::mtWarning, mb::Cancel | mb::Ignore, false, 5);
    EXPECT_EQ(r, mr::Ignore);
    ASSERT_EQ(getoond.size(), 1u);
    EXPECT_EQ(getoond[0].knoppen, mb::Cancel | mb::Ignore);
    EXPECT_EQ(getoond[0].soort, TMsgDlgType::mtWarning);
    EXPECT_TRUE(getoond[0].melding.startsWith(QStringLiteral("viRer32 - ErrorMessage()\r\nvraag\r\n"
                                                             "Fout bij schrijven Logbestand\r\n")));
    // The fixed beginning is 26 + 7 + 31 = 64 characters, so more than 70 requires actual text
    // after it.
    EXPECT_GT(getoond[0].melding.size(), 70);  // the reason follows
    EXPECT_EQ(database.size(), 1);
}

TEST_F(ErrorMessageTest, OnschrijfbaarLogBijAlleenLogToontFout)
{
    QDir(GeefInstellingenMap()).removeRecursively();
    // Log only normally shows nothing, but a failed log would then go unnoticed. The message is
    // therefore shown as an error with just OK, keeping the help context and dropping the
    // requested warning type.
    const int r = ErrorMessage(QStringLiteral("stil"), TMsgDlgType::mtWarning, mb::OK, true, 12);
    EXPECT_EQ(r, mr::OK);
    ASSERT_EQ(getoond.size(), 1u);
    EXPECT_EQ(getoond[0].soort, TMsgDlgType::mtError);
    EXPECT_EQ(getoond[0].knoppen, mb::OK);
    EXPECT_EQ(getoond[0].helpContext, 12);
    EXPECT_TRUE(getoond[0].melding.contains(QStringLiteral("Fout bij schrijven Logbestand")));
}

TEST_F(ErrorMessageTest, FalendeDienstenBereikenBellerNiet)
{
    FoutRoutineDiensten().registreerInDatabase = [](const QString&, const QString&, const QString&) {
        throw ETavFout(QStringLiteral("db weg"));
    };
    // The return type is written out because a body that only throws would be deduced as void,
    // which does not fit a service returning int.
    FoutRoutineDiensten().toonMelding = [](const QString&, TMsgDlgType, TMsgDlgButtons, int) -> int {
        throw std::runtime_error("scherm weg");
    };
    EXPECT_EQ(ErrorMessage(QStringLiteral("a"), TMsgDlgType::mtError, mb::Yes | mb::No, false, 0), mr::OK);
}

// Same fixture under its own suite name, for the tests of the log class.
class LogFileTest : public ErrorMessageTest {};

TEST_F(LogFileTest, OverschrijvenEnToevoegen)
{
    const QString naam = GeefInstellingenMap() + QStringLiteral("test.log");
    {
        // True starts an empty file, false adds to what is there.
        TLogFile log(naam, true);
        log.SchrijfRegels(QStringLiteral("een"));
    }  // destruction closes
    {
        TLogFile log(naam, false);
        log.SchrijfRegels(QStringLiteral("twee"));
        log.Sluit();
        // Closing twice is an error, not a silent repeat.
        EXPECT_THROW(log.Sluit(), EInOutError);
    }
    // The log holds error texts: a new one is for its owner only, even
    // under a permissive umask.
    const QFileDevice::Permissions alle = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                          QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                          QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    // The mask leaves out the separate flags Qt reports for the current user, so only owner, group
    // and others are compared.
    EXPECT_EQ(QFile::permissions(naam) & alle, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QFile f(naam);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("een\r\ntwee\r\n"));
    f.close();
    TLogFile nieuw(naam, true);
    nieuw.Sluit();
    EXPECT_EQ(QFileInfo(naam).size(), 0);
    nieuw.SchrijfRegels(QStringLiteral("a"));  // reopens after Sluit and appends
    nieuw.Sluit();
    nieuw.SchrijfRegels(QStringLiteral("b"));
    nieuw.Sluit();
    // Each letter takes three bytes with its line end, so the two reopened writes give 3 + 3 = 6.
    EXPECT_EQ(QFileInfo(naam).size(), 6);
}

TEST_F(LogFileTest, MisluktOpenenMaaktInertEnSluitMeldt103)
{
    // A failed open does not throw; it only marks the object. Writing is then ignored, and the
    // failure surfaces as code 103 when closing.
    TLogFile log(QStringLiteral("/bestaat/niet/x.log"), false);
    EXPECT_TRUE(log.IsMislukt());
    log.SchrijfRegels(QStringLiteral("a"));
    try {
        log.Sluit();
        FAIL() << "Sluit moet falen";
    } catch (const EInOutError& e) {
        EXPECT_EQ(e.Code(), 103);
    }
    log.Toon();  // inert: shows nothing
    EXPECT_TRUE(getoond.empty());
}

TEST_F(LogFileTest, ToonLogBestand)
{
    QStringList regels;
    QString kop;
    FoutRoutineDiensten().toonResultatenMetKop = [&](const QStringList& r, const QString& k1, const QString&) {
        regels = r;
        kop = k1;
    };
    const QString naam = GeefInstellingenMap() + QStringLiteral("toon.log");
    // A file that does not exist yet is reported as information, not as an error.
    ToonLogBestand(naam);
    ASSERT_EQ(getoond.size(), 1u);
    EXPECT_EQ(getoond[0].melding, QStringLiteral("Logboekbestand (nog) niet aanwezig: \r\n") + naam);
    EXPECT_EQ(getoond[0].soort, TMsgDlgType::mtInformation);
    EXPECT_EQ(getoond[0].knoppen, mb::OK);

    TLogFile log(naam, true);
    log.SchrijfRegels(QStringLiteral("a\nb"));
    // Showing closes the log first, so the buffered text is on disk and the object is no longer
    // open. The path serves as heading, and the lines arrive without their line ends.
    log.Toon();
    EXPECT_EQ(kop, naam);
    EXPECT_EQ(regels, (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_FALSE(log.IsOpen());
}

}  // namespace
