// A window's stored place: what is written is where the window comes back,
// start after start, whatever frame the platform draws around it. The main
// window takes its stored place as its geometry; the dialogs read theirs
// through LeesVensterPositie.

#include "shell/gebruikersinstellingen.h"
#include "shell/hoofdinstellingenform.h"

#include <QTest>
#include <QWidget>

#include <functional>

#include <gtest/gtest.h>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QRect& r, std::ostream* os)
{
    *os << r.x() << ',' << r.y() << ' ' << r.width() << 'x' << r.height();
}
QT_END_NAMESPACE

TEST(VensterPositie, BlijftStaanVanStartTotStart)
{
    const QString sectie = QStringLiteral("Venster");
    const auto getal = [&sectie](TTavIniFile& ini, const char* sleutel) {
        return ini.ReadInteger(sectie, QLatin1String(sleutel), -1);
    };
    const struct {
        const char* wijze;
        std::function<void(QWidget&, TTavIniFile&)> lees;
    } wijzen[] = {
        {"hoofdvenster",
         [&](QWidget& w, TTavIniFile& ini) {
             w.setGeometry(getal(ini, "PosX"), getal(ini, "PosY"), getal(ini, "Breedte"), getal(ini, "Hoogte"));
         }},
        {"dialoog", [&sectie](QWidget& w, TTavIniFile& ini) { LeesVensterPositie(&w, ini, sectie); }},
    };
    for (const auto& wijze : wijzen) {
        TGebruikersInstellingen ini;
        const QRect plaats(60, 40, 400, 300);
        for (int start = 0; start < 3; ++start) {
            QWidget venster;
            if (start == 0)
                venster.setGeometry(plaats);
            else
                wijze.lees(venster, ini);
            venster.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&venster));
            EXPECT_EQ(venster.geometry(), plaats) << wijze.wijze << ", start " << start;
            SchrijfVensterPositie(&venster, ini, sectie);
        }
    }
}
