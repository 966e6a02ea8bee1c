// The user's settings held in the database: the stored text is read whether
// it was written as Windows-1252 or as UTF-8, and written back unchanged.

#include "shell/gebruikersinstellingen.h"

#include <gtest/gtest.h>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

TEST(GebruikersInstellingen, TekstInBeideCoderingen)
{
    const QString verwacht = QStringLiteral("\u20AC 5 caf\u00E9 \u2013 \u201Cx\u201D");
    const struct {
        const char* soort;
        QByteArray blob;
    } gevallen[] = {
        // Windows-1252: the euro sign, the dash and the quotes lie in 0x80-0x9F.
        {"cp1252", QByteArray("[Printer]\r\nKop=\x80 5 caf\xE9 \x96 \x93x\x94\r\n")},
        {"utf8", QByteArray("[Printer]\nKop=") + verwacht.toUtf8() + QByteArray("\n")},
    };
    for (const auto& g : gevallen) {
        TGebruikersInstellingen ini;
        ini.ZetTekst(g.blob);
        EXPECT_EQ(ini.ReadString(QStringLiteral("printer"), QStringLiteral("KOP"), QString()), verwacht) << g.soort;

        TGebruikersInstellingen terug;
        terug.ZetTekst(ini.Tekst());
        EXPECT_EQ(terug.Regels(), ini.Regels()) << g.soort;
    }
}
