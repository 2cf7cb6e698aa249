#include "platform/FileReplacement.h"

#include "support/OrdinaryFileAccess.h"

#include <QDir>
#include <QFile>
#include <QIODevice>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void putFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

/// Every entry of `folder`, hidden ones included.
QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

FileReplacement::ContentWriter writes(const QByteArray& bytes)
{
    return [bytes](QIODevice& device, QString*) { return device.write(bytes) == bytes.size(); };
}

class FileReplacementTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_path = m_dir.filePath(QStringLiteral("Марки кабелей.xml"));
        putFile(m_path, "previous");
        // Names a careless temporary file could take.
        putFile(m_dir.filePath(QStringLiteral("_Марки кабелей.xml")), "user's own");
        putFile(m_dir.filePath(QStringLiteral(".Марки кабелей.xml")), "user's hidden");
        m_before = entries(m_dir.path());
    }

    /// Everything in the folder is as SetUp left it.
    void expectUntouched()
    {
        EXPECT_EQ(entries(m_dir.path()), m_before);
        EXPECT_EQ(fileBytes(m_path), QByteArray("previous"));
        EXPECT_EQ(fileBytes(m_dir.filePath(QStringLiteral("_Марки кабелей.xml"))),
            QByteArray("user's own"));
    }

    QTemporaryDir m_dir;
    QString m_path;
    QStringList m_before;
};

TEST_F(FileReplacementTest, ReplacesTheFileAndTouchesNoOtherOne)
{
    const QByteArray content = "<?xml?>\r\n<marks_cables>\r\n</marks_cables>\r\n";
    QString error;
    ASSERT_TRUE(FileReplacement::write(m_path, writes(content), &error)) << error.toStdString();
    EXPECT_EQ(fileBytes(m_path), content);
    EXPECT_EQ(entries(m_dir.path()), m_before);
    EXPECT_EQ(fileBytes(m_dir.filePath(QStringLiteral(".Марки кабелей.xml"))),
        QByteArray("user's hidden"));

    // A new file appears with the permissions of any new file, not those of a private one.
    const QString fresh = m_dir.filePath(QStringLiteral("Типы кабелей.xml"));
    ASSERT_TRUE(FileReplacement::write(fresh, writes(content)));
    EXPECT_TRUE(QFile::permissions(fresh) & QFileDevice::ReadOther);
}

TEST_F(FileReplacementTest, FailedWriteLeavesTheFolderAsItWasAndNamesTheFile)
{
    const QString missingFolder = m_dir.filePath(QStringLiteral("нет/Марки.xml"));
    const struct {
        const char* name;
        QString path;
        FileReplacement::ContentWriter content;
        bool readOnlyFolder;
    } cases[] = {
        { "content that cannot be written", m_path,
            [](QIODevice&, QString* reason) {
                *reason = QStringLiteral("the disk is full");
                return false;
            },
            false },
        { "a folder that does not exist", missingFolder, writes("x"), false },
        { "a read-only folder", m_path, writes("x"), true },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        if (test.readOnlyFolder) {
            ASSERT_TRUE(OrdinaryFileAccess::makeReadOnlyFolder(m_dir.path(), m_dir.path()));
        }
        QString error;
        bool written = true;
        {
            OrdinaryFileAccess access;
            written = FileReplacement::write(test.path, test.content, &error);
        }
        QFile::setPermissions(m_dir.path(),
            QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        EXPECT_FALSE(written);
        EXPECT_TRUE(error.contains(QStringLiteral("Марки"))) << error.toStdString();
        expectUntouched();
    }
}

TEST_F(FileReplacementTest, NamedTemporaryFileIsTruncatedAndGone)
{
    const QString temporary = m_dir.filePath(QStringLiteral("_Марки кабелей.xml"));
    ASSERT_TRUE(FileReplacement::write(m_path, temporary, writes("new")));
    EXPECT_EQ(fileBytes(m_path), QByteArray("new"));
    EXPECT_FALSE(QFile::exists(temporary));
}

} // namespace
