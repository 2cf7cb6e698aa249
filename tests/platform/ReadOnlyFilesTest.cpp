/*
 * Checks how read-only files are looked up by name: find() gives the path of an existing file, or
 * an empty string for an empty name, folder() gives a directory path with a closing slash, and
 * require() gives a path even for a missing file, which it reports through the message service.
 */
#include "platform/ReadOnlyFiles.h"

#include "support/ScriptedPrompts.h"
#include "support/TempKvxHome.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

TEST(ReadOnlyFiles, AreFoundWhereTheBuildPutsThemWhateverKvxHomeSays)
{
    TempKvxHome home;
    // What the program ships, asked for as the catalogue names files: any case, '\' or '/'.
    for (const char* name : { "fonts/standard.cxf", "\\FONTS\\Standard.CXF" }) {
        SCOPED_TRACE(name);
        const QString found = ReadOnlyFiles::find(QString::fromUtf8(name));
        EXPECT_TRUE(QFileInfo(found).isFile()) << found.toStdString();
        EXPECT_FALSE(found.startsWith(home.path())) << found.toStdString();
    }
    const QString fonts = ReadOnlyFiles::folder(QStringLiteral("fonts"));
    EXPECT_TRUE(QFileInfo(fonts + QStringLiteral("standard.cxf")).isFile()) << fonts.toStdString();
    EXPECT_TRUE(fonts.endsWith(QLatin1Char('/')));
    EXPECT_EQ(ReadOnlyFiles::find(QString()), QString());

    // A file the build does not make may stand in the program's own folder.
    QFile own(home.path() + QStringLiteral("logo.jpg"));
    ASSERT_TRUE(own.open(QIODevice::WriteOnly));
    own.close();
    // The file was created as logo.jpg and is asked for as LOGO.jpg; the path returned has the
    // spelling on disk.
    EXPECT_EQ(ReadOnlyFiles::find(QStringLiteral("LOGO.jpg")), home.path() + QStringLiteral("logo.jpg"));
}

TEST(ReadOnlyFiles, AMissingFileIsReportedOnceNamingIt)
{
    TempKvxHome home;
    ScriptedPrompts prompts;
    const QString name = QStringLiteral("qel_img/нет такого.jpg");
    const QString path = ReadOnlyFiles::require(name);
    EXPECT_EQ(path, QCoreApplication::applicationDirPath() + QLatin1Char('/') + name);
    EXPECT_TRUE(prompts.messages().isEmpty()) << "told on the next turn of the event loop, not while drawing";
    // The answer is scripted before events are served, because the message comes up inside
    // processEvents().
    prompts.answerMessage(MessageService::Answer::Ok);
    QCoreApplication::processEvents();
    ASSERT_EQ(prompts.messages().size(), 1);
    EXPECT_TRUE(prompts.messages()[0].text.contains(path));
    EXPECT_EQ(prompts.messages()[0].icon, MessageService::Icon::Exclamation);

    // Asking again for the same name gives the same path, but the count of messages must stay at
    // one.
    EXPECT_EQ(ReadOnlyFiles::require(name), path);
    QCoreApplication::processEvents();
    EXPECT_EQ(prompts.messages().size(), 1);
}
