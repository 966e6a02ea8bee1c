// Main of every test program. Before Qt starts, HOME and the XDG data folders
// are pointed at a fresh temporary folder, so tests never read or write the
// real user's settings, logs or databases; window tests run offscreen.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <cstdlib>

#ifdef IB_GUI_TESTS
#include <QApplication>
using TestApp = QApplication;
#else
#include <QCoreApplication>
using TestApp = QCoreApplication;
#endif

int main(int argc, char** argv)
{
    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/ib2021-test-XXXXXX"));
    if (!home.isValid())
        return 2;
    const QByteArray pad = home.path().toLocal8Bit();
    QDir(home.path()).mkpath(QStringLiteral("data"));
    QDir(home.path()).mkpath(QStringLiteral("shared"));
    setenv("HOME", pad.constData(), 1);
    setenv("XDG_DATA_HOME", (pad + "/data").constData(), 1);
    setenv("XDG_DATA_DIRS", (pad + "/shared").constData(), 1);
    setenv("XDG_CONFIG_HOME", (pad + "/config").constData(), 1);
    setenv("XDG_RUNTIME_DIR", pad.constData(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);

    ::testing::InitGoogleTest(&argc, argv);
    TestApp app(argc, argv);
    return RUN_ALL_TESTS();
}
