/*
 * Checks that a storage keeps its LANGUAGE property at the interface's language number, by
 * planting values with SetDbProperty and reading them back after a check or a write. Two storages,
 * each with a file of its own, keep the Long and the text case apart.
 */
#include "db/CDRNStorage.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(CDRNStorage, KeepsTheLanguageOfTheUserInterface)
{
    // The interface's texts are Russian: language 0.
    EXPECT_EQ(GetUiLanguageId(), 0);
    // Declared before the storages, so it is destroyed after them, once they are done with their
    // files.
    QTemporaryDir dir;
    CDRNStorage storage;
    EXPECT_EQ(storage.programBuild(), 136);
    storage.createFile(dir.filePath(QStringLiteral("data.mdb")));
    const QString language = QStringLiteral("LANGUAGE");
    QVariant value;

    // Missing: written as a Long.
    storage.CheckLanguageProperty();
    ASSERT_TRUE(storage.GetDbProperty(language, value));
    EXPECT_EQ(value, QVariant(0));

    // The same number in another type is left as it is.
    ASSERT_TRUE(storage.SetDbProperty(QStringLiteral("Other"), 0, CMFCDaoDatabase::dbLong));
    CDRNStorage other;
    other.createFile(dir.filePath(QStringLiteral("other.mdb")));
    ASSERT_TRUE(other.SetDbProperty(language, QStringLiteral("0"), CMFCDaoDatabase::dbText));
    other.CheckLanguageProperty();
    ASSERT_TRUE(other.GetDbProperty(language, value));
    EXPECT_EQ(value, QVariant(QStringLiteral("0")));

    // Another number is rewritten.
    ASSERT_TRUE(storage.SetDbProperty(language, 1, CMFCDaoDatabase::dbLong));
    storage.CheckLanguageProperty();
    ASSERT_TRUE(storage.GetDbProperty(language, value));
    EXPECT_EQ(value, QVariant(0));
    // The check above left 0, so a 1 is planted again; otherwise the write would have nothing
    // visible to change.
    ASSERT_TRUE(storage.SetDbProperty(language, 1, CMFCDaoDatabase::dbLong));
    storage.WriteLanguageProperty();
    ASSERT_TRUE(storage.GetDbProperty(language, value));
    EXPECT_EQ(value, QVariant(0));
}
