/*
 * Checks which names DxfFileList offers from a folder of drawing frames and which default it
 * reports. Each test first builds a temporary home with a drawing_frames folder, then constructs
 * the list, so the files must exist before the constructor runs.
 */
#include "drawings/DxfFileList.h"

#include "platform/StringTable.h"

#include "support/QStringPrinter.h"
#include "support/TempKvxHome.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

void touch(const QString& path)
{
    // Opening for writing creates an empty file, and the destructor closes it.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
}

TEST(DxfFileList, ListsTheDxfFilesOfTheFramesFolderInAnyCaseButNoFolder)
{
    TempKvxHome home;
    const QString folder = home.path() + QStringLiteral("drawing_frames/");
    // Creates the frames folder and, inside it, a directory whose name ends like a drawing; that
    // directory must not be listed.
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("old.dxf")));
    touch(folder + QStringLiteral("A4.DXF"));
    touch(folder + QStringLiteral("A3.dxf"));
    touch(folder + QStringLiteral("Лист А1.dxf"));
    touch(folder + QStringLiteral("A3.dxf.bak"));
    touch(folder + QStringLiteral("readme.txt"));

    const DxfFileList list;
    EXPECT_EQ(list.GetNames(),
        QStringList({ QStringLiteral("A3.dxf"), QStringLiteral("A4.DXF"), QStringLiteral("Лист А1.dxf") }));
}

TEST(DxfFileList, TheProgramsDefaultFrameWinsEvenWhenTheFolderLacksIt)
{
    TempKvxHome home;
    const QString folder = home.path() + QStringLiteral("drawing_frames/");
    ASSERT_TRUE(QDir().mkpath(folder));
    touch(folder + QStringLiteral("A4.dxf"));

    // The folder holds only A4.dxf, so a default equal to this configured text cannot depend on
    // the file being there.
    const QString configured = StringTable::text(11501);
    ASSERT_FALSE(configured.isEmpty());
    EXPECT_EQ(DxfFileList().GetDefaultFrameName(), configured);
    EXPECT_EQ(DxfFileList(home.path() + QStringLiteral("missing/")).GetNames(), QStringList());
}

} // namespace
