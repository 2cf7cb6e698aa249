/*
 * Builds a small tree with mixed-case Cyrillic and Latin names and looks its files up through
 * findFileIgnoringCase. A hit is spelled as the names stand on disk, not as the caller typed them,
 * and a miss is an empty string. The absolute paths run first; the relative one needs the current
 * folder moved into the tree and back.
 */
#include "platform/CaseInsensitivePath.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(CaseInsensitivePath, FindsFilesWhateverTheLetterCase)
{
    const QTemporaryDir folder;
    const QString root = folder.path() + u'/';
    QDir().mkpath(root + QStringLiteral("Чертежи/Виды"));
    // Two of the names differ only in letter case, so the tree needs a case-sensitive file system
    // to hold them as separate files.
    for (const QString& name : { QStringLiteral("Чертежи/Виды/Схема.PNG"),
             QStringLiteral("Чертежи/logo.jpg"), QStringLiteral("Чертежи/LOGO.JPG") }) {
        QFile file(root + name);
        // Opening for writing is enough to create the file; it stays empty because only its name
        // matters.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    struct Case {
        const char* name;
        QString path;
        QString found;
    };
    const Case cases[] = {
        { "as written", root + QStringLiteral("Чертежи/Виды/Схема.PNG"),
            root + QStringLiteral("Чертежи/Виды/Схема.PNG") },
        { "every part in other letters", root + QStringLiteral("ЧЕРТЕЖИ/виды/схема.png"),
            root + QStringLiteral("Чертежи/Виды/Схема.PNG") },
        { "an exact name wins over one in other letters", root + QStringLiteral("Чертежи/logo.jpg"),
            root + QStringLiteral("Чертежи/logo.jpg") },
        { "doubled separators", root + QStringLiteral("чертежи//Виды/СХЕМА.png"),
            root + QStringLiteral("Чертежи/Виды/Схема.PNG") },
        { "a folder is no file", root + QStringLiteral("чертежи/виды"), QString() },
        { "a missing part", root + QStringLiteral("чертежи/нет/схема.png"), QString() },
        { "a file taken for a folder", root + QStringLiteral("чертежи/logo.jpg/x"), QString() },
        { "empty", QString(), QString() },
    };
    for (const auto& c : cases)
        EXPECT_EQ(findFileIgnoringCase(c.path), c.found) << c.name;

    // A relative path starts from the current folder.
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(root));
    // The answer to a relative path stays relative: the current folder is not put in front.
    EXPECT_EQ(findFileIgnoringCase(QStringLiteral("чертежи/виды/схема.png")),
        QStringLiteral("Чертежи/Виды/Схема.PNG"));
    // The current folder belongs to the whole process, and this one is deleted when the test ends.
    QDir::setCurrent(previous);
}

} // namespace
