/*
 * Tests the path helpers mostly through tables of inputs and expected texts, which need no files:
 * cleaning a name, taking a title from a path and closing a path with a separator. Slash and
 * backslash both count as separators in them. The last test does touch the disk, since asking for
 * the state folder creates it.
 */
#include "platform/PathHelpers.h"

#include "platform/ProgramFolder.h"

#include <QFileInfo>

#include <gtest/gtest.h>

TEST(PathHelpers, SanitizeFileNameReplacesExactlyTheNineForbiddenCharacters)
{
    // The first row holds all nine characters and expects nine underscores. Dots are left alone,
    // so "../etc/passwd" keeps its two and loses only the slashes.
    const struct {
        QString name;
        QString expected;
    } cases[] = {
        {QStringLiteral("\\/:*?\"<>|"), QStringLiteral("_________")},
        {QStringLiteral("Проект 1.2 (копия)"), QStringLiteral("Проект 1.2 (копия)")},
        {QStringLiteral("a:b?c"), QStringLiteral("a_b_c")},
        {QStringLiteral("../etc/passwd"), QStringLiteral(".._etc_passwd")},
        {QString(), QString()},
    };
    for (const auto& test : cases)
        EXPECT_EQ(SanitizeFileName(test.name), test.expected) << test.name.toStdString();
}

TEST(PathHelpers, FileTitleDropsTheFolderAndTheLastExtension)
{
    // The extension is looked for only after the last separator, and only the last one goes:
    // "iso.v2.cxf" becomes "iso.v2". A name that begins with its only dot, such as ".cxf", is kept
    // whole.
    const struct {
        const char* name;
        const char* shown;
    } cases[] = {
        { "fonts\\standard.cxf", "standard" },
        { "fonts/гост.cxf", "гост" },
        { "standard", "standard" },
        { "iso.v2.cxf", "iso.v2" },
        // A dot in a folder's name is no extension.
        { "old.fonts\\txt", "txt" },
        { ".cxf", ".cxf" },
        { "", "" },
        // Journals as the import names its project after them.
        { "/home/инж/journal.part2.xlsx", "journal.part2" },
        { "/tmp/Журнал Э-3.CSV", "Журнал Э-3" },
        { "/tmp/ЖУРНАЛ", "ЖУРНАЛ" },
        { "relative/марки.xls", "марки" },
        { "/tmp/a.b/c", "c" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(FileTitle(QString::fromUtf8(c.name)), QString::fromUtf8(c.shown)) << c.name;
}

TEST(PathHelpers, EnsureTrailingSeparatorAddsOneOnlyWhenMissing)
{
    // A final backslash already counts, so no slash is added to it. An empty path stays empty; a
    // slash added there would turn it into the root folder.
    const struct {
        QString path;
        QString expected;
    } cases[] = {
        {QStringLiteral("/tmp/a"), QStringLiteral("/tmp/a/")},
        {QStringLiteral("/tmp/a/"), QStringLiteral("/tmp/a/")},
        {QStringLiteral("C:\\a\\"), QStringLiteral("C:\\a\\")},
        {QString(), QString()},
    };
    for (const auto& test : cases) {
        // The function changes its argument in place, so a copy is passed and the original remains
        // for the failure message.
        QString path = test.path;
        EnsureTrailingSeparator(path);
        EXPECT_EQ(path, test.expected) << test.path.toStdString();
    }
}

TEST(PathHelpers, StateFolderLiesInTheProgramFolderAndIsCreated)
{
    const QString state = GetStateFolder();
    // The two parts are joined without a slash between them, so programFolder() has to end in a
    // separator for the state folder to lie inside it.
    EXPECT_EQ(state, programFolder() + QStringLiteral("state/"));
    EXPECT_TRUE(QFileInfo(state).isDir());
    // A second call finds the folder in place.
    EXPECT_EQ(GetStateFolder(), state);
}
