/*
 * Runs the exchange reader's file-kind detection over small files written to a temporary folder.
 * The first test pushes a table of documents through a single reader object and, after each,
 * checks the returned kind and the two root texts the reader remembers. Those texts are state
 * carried from one call to the next, so the table is a sequence and not a set of separate cases.
 * The second test covers paths that cannot be read as a file, where the answer must be Unknown.
 */
#include "xml/exchange/CDRNXMLio.h"

#include "support/OrdinaryFileAccess.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Puts a declaration and a blank line before the root, with CRLF line ends, so detection has to
// get past both to reach the root element.
QByteArray xmlFile(const QByteArray& root)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n\r\n" + root + "\r\n";
}

// Row order matters: a recognised kind replaces the remembered texts, an unrecognised one leaves
// them. The first transit sets 7E3A, the unknown root after it still expects 7E3A, and the project
// then expects both empty. Moving or inserting a row changes what the later ones must expect.
TEST(DetectXmlKind, TellsTheKindFromTheRootAndKeepsTheRootTextsOfTheLastOneRecognised)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Encoded in a single-byte code page, so the Cyrillic bytes of this journal are not valid
    // UTF-8 and no XML root can be found in it.
    const QByteArray journal = QStringEncoder("windows-1251").encode(
        QStringLiteral("№;Марка;Диаметр\r\n1;ВВГнг 3x2,5;12,5\r\n"));
    const struct {
        const char* name;
        QByteArray content;
        ExchangeFileKind kind;
        // The texts expected after this row's call, which for Unknown rows are those left by the
        // last recognised row.
        QString projectUid;
        QString rootName;
    } cases[] = {
        { "a transit fills the root texts",
            xmlFile("<transit name=\"Ввод &quot;1&quot;\" project_uid=\"7E3A\" version=\"1\">\r\n"
                    "\t<frame class=\"RS\">\r\n\t</frame>\r\n</transit>"),
            ExchangeFileKind::Transit, QStringLiteral("7E3A"), QStringLiteral("Ввод \"1\"") },
        { "an unknown root keeps them", xmlFile("<abc name=\"x\" project_uid=\"y\">\r\n</abc>"),
            ExchangeFileKind::Unknown, QStringLiteral("7E3A"), QStringLiteral("Ввод \"1\"") },
        { "a project empties them",
            xmlFile("<project name=\"Причал\" project_uid=\"P1\" version=\"1\">\r\n"
                    "\t<transit name=\"Ввод\" project_uid=\"P1\">\r\n\t</transit>\r\n</project>"),
            ExchangeFileKind::Project, QString(), QString() },
        { "a group of cables and pipes fills them",
            xmlFile("<cables-pipes-group project_uid=\"G7\" name=\"Группа\">\r\n</cables-pipes-group>"),
            ExchangeFileKind::CablesPipesGroup, QStringLiteral("G7"), QStringLiteral("Группа") },
        { "cable categories", xmlFile("<categories_cables>\r\n</categories_cables>"),
            ExchangeFileKind::CableCategories, QString(), QString() },
        { "cable marks", xmlFile("<marks_cables>\r\n\t<mark name=\"ВВГ\">\r\n\t</mark>\r\n</marks_cables>"),
            ExchangeFileKind::CableMarks, QString(), QString() },
        { "pipe categories", xmlFile("<categories_pipes/>"), ExchangeFileKind::PipeCategories,
            QString(), QString() },
        { "pipe marks", xmlFile("<marks_pipes>\r\n</marks_pipes>"), ExchangeFileKind::PipeMarks,
            QString(), QString() },
        { "cable types", xmlFile("<cables_types>\r\n</cables_types>"), ExchangeFileKind::CableTypes,
            QString(), QString() },
        { "pipe categories are looked for before cable marks",
            xmlFile("<marks_cables>\r\n</marks_cables>\r\n<categories_pipes>\r\n</categories_pipes>"),
            ExchangeFileKind::PipeCategories, QString(), QString() },
        { "a transit after a group: the group's texts stay",
            xmlFile("<transit name=\"Т\" project_uid=\"T9\">\r\n</transit>"), ExchangeFileKind::Transit,
            QStringLiteral("T9"), QStringLiteral("Т") },
        { "an empty file", QByteArray(), ExchangeFileKind::Unknown, QStringLiteral("T9"),
            QStringLiteral("Т") },
        { "a CSV journal", journal, ExchangeFileKind::Unknown, QStringLiteral("T9"), QStringLiteral("Т") },
        { "a transit cut off inside", xmlFile("<transit name=\"Обрыв\" project_uid=\"Z\">\r\n\t<frame"),
            ExchangeFileKind::Unknown, QStringLiteral("T9"), QStringLiteral("Т") },
        { "a byte-order mark", "\xEF\xBB\xBF" + xmlFile("<project>\r\n</project>"),
            ExchangeFileKind::Unknown, QStringLiteral("T9"), QStringLiteral("Т") },
    };
    // No database is passed: detection has to work from the file alone. The object lives across
    // the whole table because the remembered texts are under test.
    CDRNXMLio io(nullptr);
    EXPECT_TRUE(io.GetRootProjectUid().isEmpty());
    EXPECT_TRUE(io.GetRootName().isEmpty());
    int number = 0;
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // The counter gives every row a new file, "файл 1.xml" onwards, so no row reads what an
        // earlier one wrote.
        const QString path = folder.filePath(QStringLiteral("файл %1.xml").arg(++number));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(test.content);
        // Closing flushes the content to disk before the reader opens the same path.
        file.close();
        EXPECT_EQ(io.DetectXmlKind(path), test.kind);
        EXPECT_EQ(io.GetRootProjectUid(), test.projectUid);
        EXPECT_EQ(io.GetRootName(), test.rootName);
    }
}

TEST(DetectXmlKind, FileThatCannotBeOpenedIsOfNoKind)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString locked = folder.filePath(QStringLiteral("закрыт.xml"));
    QFile file(locked);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(xmlFile("<project name=\"П\" project_uid=\"U\">\r\n</project>"));
    file.close();
    // Takes away read permission from everyone, the owner included, while the file itself holds a
    // valid project. An Unknown answer therefore comes from the failed opening and not from the
    // content.
    ASSERT_TRUE(QFile::setPermissions(locked, QFileDevice::WriteOwner));
    // Lets other accounts list and enter the folder, so that the refusal comes from the file's own
    // mode and not from the folder around it.
    ASSERT_TRUE(QFile::setPermissions(folder.path(),
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
            | QFileDevice::ReadOther | QFileDevice::ExeOther));

    CDRNXMLio io(nullptr);
    // Three different failures: a file without read permission, a name that does not exist, and a
    // directory in place of a file.
    for (const QString& path : { locked, folder.filePath(QStringLiteral("нет.xml")), folder.path() }) {
        SCOPED_TRACE(path.toStdString());
        // Made inside the loop, so it spans one detection and is gone before the next path is
        // tried.
        OrdinaryFileAccess access;
        EXPECT_EQ(io.DetectXmlKind(path), ExchangeFileKind::Unknown);
    }
}

} // namespace
