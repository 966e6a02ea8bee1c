// The list of declared services beside the registrations is complete: every
// std::function member of a services record ("...Diensten()") in the folders
// below app/ is on it, so that a new service cannot be left unset unnoticed.
#include "app/dienstenlijst.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

namespace {

// The members "Accessor().member" of the services records of one header.
QStringList DienstenVanHeader(const QString& tekst)
{
    QStringList namen;
    // The accessor must start at the beginning of a line. Group 1 is the record's type, group 2
    // the accessor's name: "TFooDiensten& FooDiensten();" gives TFooDiensten and FooDiensten.
    static const QRegularExpression toegang(QStringLiteral(R"(^(?:const )?(T\w*Diensten)& (\w*Diensten)\(\);)"),
                                            QRegularExpression::MultilineOption);
    for (auto t = toegang.globalMatch(tekst); t.hasNext();) {
        const auto m = t.next();
        const qsizetype begin = tekst.indexOf(QStringLiteral("struct ") + m.captured(1) + QStringLiteral(" {"));
        // The body ends at the first "};" in column 0, so the indented end of a nested type does
        // not cut it short.
        const qsizetype einde = begin < 0 ? -1 : tekst.indexOf(QStringLiteral("\n};"), begin);
        // An accessor whose record is not defined in the same header yields nothing.
        if (einde < 0) continue;
        QString lichaam = tekst.mid(begin, einde - begin);
        // A comment that mentions std::function or holds a stray angle bracket would upset the
        // scan below.
        lichaam.remove(QRegularExpression(QStringLiteral("//[^\n]*")));
        for (qsizetype i = lichaam.indexOf(QLatin1String("std::function<")); i >= 0;
             i = lichaam.indexOf(QLatin1String("std::function<"), i)) {
            // Starts past the 14 characters of "std::function<", so one bracket is already open.
            // For "std::function<void(QList<int>)> Lees;" the depth runs 1, 2, 1, 0 and k ends
            // just before " Lees;".
            qsizetype k = i + 14;
            for (int diepte = 1; diepte > 0 && k < lichaam.size(); ++k)
                diepte += lichaam.at(k) == u'<' ? 1 : lichaam.at(k) == u'>' ? -1 : 0;
            // A name followed by "(" is a function returning a std::function, not a member, and
            // does not match.
            static const QRegularExpression lid(QStringLiteral(R"(^\s*(\w+)\s*([;={]))"));
            const auto l = lid.match(lichaam.mid(k, 80));
            if (l.hasMatch()) namen << m.captured(2) + QStringLiteral("().") + l.captured(1);
            // Resuming after the whole type keeps a std::function nested in its arguments from
            // being counted.
            i = k;
        }
    }
    return namen;
}

TEST(DienstenLijst, BevatElkeGedeclareerdeDienst)
{
    QSet<QString> gelijst;
    for (const TDienst& d : DienstenLijst()) {
        // Checked before inserting, since the set would silently swallow a duplicate.
        EXPECT_FALSE(gelijst.contains(QLatin1String(d.naam))) << "dubbel: " << d.naam;
        gelijst.insert(QLatin1String(d.naam));
    }
    int gevonden = 0;
    for (const char* map : {"foundation", "returndoc", "calc", "database", "controls", "print", "printparts", "xbrl",
                            "annualaccounts", "clients", "workflow", "migration", "filing", "shell", "screens"}) {
        QDirIterator it(QStringLiteral(IB_BRONMAP "/") + QLatin1String(map), {QStringLiteral("*.h")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString pad = it.next();
            if (pad.contains(QLatin1String("/tests/"))) continue;
            QFile f(pad);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << pad.toStdString();
            for (const QString& naam : DienstenVanHeader(QString::fromUtf8(f.readAll()))) {
                ++gevonden;
                // Goes on after a failure, so one run names every missing service.
                EXPECT_TRUE(gelijst.contains(naam)) << naam.toStdString() << " (" << pad.toStdString()
                                                    << ") ontbreekt in app/dienstenlijst.cpp";
            }
        }
    }
    // Without this floor the test would pass when the folders or patterns match nothing.
    EXPECT_GT(gevonden, 100);
}

}  // namespace
