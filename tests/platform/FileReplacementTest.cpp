#include "platform/FileReplacement.h"

#include "platform/WholeWrite.h"

#include "support/FailingFileCalls.h"
#include "support/OrdinaryFileAccess.h"

#include <QDir>
#include <QFile>
#include <QIODevice>
#include <QTemporaryDir>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cerrno>
#include <csignal>
#include <optional>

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

TEST_F(FileReplacementTest, AStepThatFailsIsToldByItsOwnSystemError)
{
    // Each step of a write failed, as the system fails it, with an error of its own; the
    // file's name and the system's words for that error are told, the number given, whatever
    // the calls after it (the temporary file closed and removed) leave behind.
    enum class Step { Create, Write, Sync, Close, Rename };
    const struct {
        const char* what;
        Step step;
        int error;
    } steps[] = {
        { "the temporary file cannot be made in a folder that may not be written", Step::Create, EACCES },
        { "a write beyond the size the system allows a file", Step::Write, EFBIG },
        { "the bytes cannot be brought to the disk", Step::Sync, EIO },
        { "the close tells of a quota a network file system met late", Step::Close, EDQUOT },
        { "a folder in the file's place", Step::Rename, EISDIR },
    };
    const QByteArray content(64 * 1024, 'k');
    // As the program's writers write: what the system takes only in part is given again.
    const FileReplacement::ContentWriter wholeContent = [&content](QIODevice& device, QString*) {
        return WriteWhole(device, content.constData(), content.size());
    };
    for (const bool ownTemporaryName : { true, false }) {
        for (const auto& step : steps) {
            SCOPED_TRACE(std::string(step.what) + (ownTemporaryName ? ", a temporary name of its own" : ", a named temporary file"));
            const QString path = step.step == Step::Rename ? m_dir.filePath(QStringLiteral("Папка")) : m_path;
            if (step.step == Step::Rename) {
                ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("Папка/внутри")));
            }
            const QStringList before = entries(m_dir.path());
            if (step.step == Step::Create) {
                ASSERT_TRUE(OrdinaryFileAccess::makeReadOnlyFolder(m_dir.path(), m_dir.path()));
            }
            std::optional<FailingFileCalls> failing;
            if (step.step == Step::Sync || step.step == Step::Close)
                failing.emplace(m_dir.path(), step.step == Step::Sync ? FailingFileCalls::Call::Sync : FailingFileCalls::Call::Close, step.error);
            rlimit saved {};
            const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
            ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
            if (step.step == Step::Write) {
                rlimit small = saved;
                small.rlim_cur = 4096;
                ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
            }
            QString error;
            int systemError = 0;
            bool written = true;
            {
                // Permissions bind where the folder is made one that may not be written.
                std::optional<OrdinaryFileAccess> access;
                if (step.step == Step::Create)
                    access.emplace();
                written = ownTemporaryName
                    ? FileReplacement::write(path, wholeContent, &error, &systemError)
                    : FileReplacement::write(path, m_dir.filePath(QStringLiteral("_Марки кабелей.xml")), wholeContent,
                        &error, &systemError);
            }
            setrlimit(RLIMIT_FSIZE, &saved);
            std::signal(SIGXFSZ, previousHandler);
            // The handle a write held on the file it replaces (the folder in the file's place)
            // is closed on a pool thread after the write returned: closed before the next
            // step, it is never counted among that step's failing closes.
            QThreadPool::globalInstance()->waitForDone();
            if (failing) {
                EXPECT_EQ(failing->failures(), 1);
                failing.reset();
            }
            QFile::setPermissions(m_dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
            EXPECT_FALSE(written);
            EXPECT_EQ(systemError, step.error);
            EXPECT_TRUE(error.endsWith(qt_error_string(step.error))) << error.toStdString();
            EXPECT_TRUE(error.contains(QStringLiteral("Марки")) || error.contains(QStringLiteral("Папка"))) << error.toStdString();
            // Nothing is left of the write; the user's named file takes the place of the
            // temporary one where it was named.
            if (ownTemporaryName || step.step == Step::Create) {
                EXPECT_EQ(entries(m_dir.path()), before);
            }
            if (step.step == Step::Rename) {
                ASSERT_TRUE(QDir(path).removeRecursively());
            } else {
                EXPECT_EQ(fileBytes(m_path), QByteArray("previous"));
            }
            putFile(m_dir.filePath(QStringLiteral("_Марки кабелей.xml")), "user's own");
        }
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
