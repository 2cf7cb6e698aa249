// Main of every test executable: each test process runs in its own fresh KVX_HOME, with its
// settings kept inside it, and with a temporary folder of its own, so no test writes into
// the source or build tree or the user's home; GUI tests get the program's own application
// object, which reports an exception escaping an event instead of ending the process, a
// headless screen of 1280 x 1024 that frames its windows, and fail when code that touches
// widgets runs on another thread.
#include "support/BuildCache.h"
#include "support/OffscreenScreen.h"
#include "support/TempKvxHome.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#ifdef KVX_TEST_GUI
#include "fw/GuardedApplication.h"
#include "platform/UiThread.h"
using TestApplication = fw::GuardedApplication;
#else
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#endif

int main(int argc, char** argv)
{
#ifdef KVX_TEST_GUI
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Code that touches widgets, run on another thread, fails the running test.
    UiThread::setOffThreadHandler([](const char* what) { ADD_FAILURE() << what << " ran off the UI thread"; });
#endif
    testing::InitGoogleTest(&argc, argv);
    // The files that the processes of a test program share (support/BuildCache) stay in the
    // machine's temporary folder; a test process started by a test keeps its parent's.
    if (!qEnvironmentVariableIsSet(BuildCache::rootVariable))
        qputenv(BuildCache::rootVariable, QFile::encodeName(QDir::tempPath()));
    // Other temporary files, the clipboard's transfer folder among them, stay in a folder of
    // this process, so that tests running side by side never clean up each other's files.
    const QTemporaryDir temporary;
    qputenv("TMPDIR", QFile::encodeName(temporary.path()));
#ifdef KVX_TEST_GUI
    // The screen has room for the main window with its frame, as a person's has.
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen")
        qputenv("QT_QPA_PLATFORM", offscreenPlatform(temporary.path(), QSize(1280, 1024)));
#endif
    TempKvxHome home;
    const QString settingsFolder = home.path() + QStringLiteral("settings");
    for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat}) {
        QSettings::setPath(format, QSettings::UserScope, settingsFolder + QStringLiteral("/user"));
        QSettings::setPath(format, QSettings::SystemScope, settingsFolder + QStringLiteral("/system"));
    }
    TestApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
