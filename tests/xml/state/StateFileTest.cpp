/*
 * Checks that a project's state file is replaced as a whole or not at all. Each test saves the
 * fixture's project into a temporary folder, under the name made from the project's unique id. The
 * failure tests first plant known bytes at that path, then make the system refuse the write and
 * compare the bytes afterwards. They also look for a leftover temporary file and at the wording of
 * the error. Loading back is covered by a round trip, a truncated file and a missing one.
 */
#include "xml/state/StateFile.h"

#include "CatalogueFixture.h"
#include "StateTestSupport.h"
#include "platform/StringTable.h"
#include "support/PermissionsBindRoot.h"
#include "xml/state/CDRNXMLDUMPio.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <cerrno>
#include <csignal>
#include <utility>

#include <gtest/gtest.h>

namespace {

// An unreadable or missing file gives an empty array, so a comparison with any non-empty content
// fails instead of stopping the test.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class StateFileTest : public CatalogueFixture {
protected:
    QStringList catalogueStatements() const override { return referenceRowStatements(); }

    // The path is built last because the file name comes from the unique id, which
    // fillDesignedProject sets.
    void SetUp() override
    {
        CatalogueFixture::SetUp();
        ASSERT_TRUE(m_folder.isValid());
        fillDesignedProject(*m_project);
        m_path = m_folder.filePath(StateFile::fileName(m_project->GetUid()));
    }

    /// A previous state file that a failed write must leave as it is.
    void writePrevious()
    {
        QFile previous(m_path);
        ASSERT_TRUE(previous.open(QIODevice::WriteOnly));
        previous.write("previous state");
    }

    QTemporaryDir m_folder;
    std::unique_ptr<CJBSProject> m_project = newProject();
    CDRNXMLDUMPio m_dump { &m_db };
    QString m_path;
};

TEST_F(StateFileTest, ReplacesThePreviousFileAndLeavesNoTemporaryFile)
{
    writePrevious();
    QString error;
    ASSERT_TRUE(StateFile::write(m_dump, *m_project, m_folder.path(), &error))
        << error.toStdString();
    // The file must hold exactly the bytes that SaveDump gives for the same project in memory.
    EXPECT_EQ(fileBytes(m_path), dumpBytes(m_dump, *m_project));
    EXPECT_EQ(
        QDir(m_folder.path()).entryList(QDir::Files), QStringList { QFileInfo(m_path).fileName() });

    // Equality is judged on the described values, since the two projects hold different objects.
    auto loaded = newProject();
    ASSERT_TRUE(m_dump.LoadDump(*loaded, m_path));
    EXPECT_EQ(describeProject(*loaded), describeProject(*m_project));
}

TEST_F(StateFileTest, NameIsTheUniqueIdWithForbiddenCharactersReplaced)
{
    // Nine characters are replaced one for one, so the name keeps its length: a backslash, slash,
    // colon, asterisk, question mark, double quote, both angle brackets and the bar.
    EXPECT_EQ(StateFile::fileName(QStringLiteral("a\\b/c:d*e?f\"g<h>i|j")),
        QStringLiteral("a_b_c_d_e_f_g_h_i_j"));
    // The underscore goes before the file name and not before the path, which keeps the temporary
    // file in the same folder as the final one.
    EXPECT_EQ(
        StateFile::temporaryPath(QStringLiteral("/x/state/ABC")), QStringLiteral("/x/state/_ABC"));
    // Without a unique id there is no file name to write under, so the write must refuse and say
    // so.
    m_project->SetUid(QString());
    QString error;
    EXPECT_FALSE(StateFile::write(m_dump, *m_project, m_folder.path(), &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(StateFileTest, TemporaryFileThatCannotBeCreatedKeepsThePreviousFile)
{
    writePrevious();
    // A folder in the temporary file's place: the file cannot be opened.
    ASSERT_TRUE(
        QDir(m_folder.path()).mkdir(QFileInfo(StateFile::temporaryPath(m_path)).fileName()));
    QString error;
    EXPECT_FALSE(StateFile::write(m_dump, *m_project, m_folder.path(), &error));
    EXPECT_TRUE(error.contains(StateFile::temporaryPath(m_path))) << error.toStdString();
    EXPECT_EQ(fileBytes(m_path), QByteArray("previous state"));
}

TEST_F(StateFileTest, WriteThatFailsHalfWayKeepsThePreviousFileAndRemovesTheTemporaryOne)
{
    auto large = newProject();
    fillLargeDesignedProject(*large, 300);
    // The filler sets its own unique id; with the fixture's id the large project aims at m_path
    // too, where the previous file lies.
    large->SetUid(m_project->GetUid());
    // Files may not grow beyond the limit while the state file is written: the disk is "full"
    // within the project's start, or, in the large project's 4.5 MB, within the transits that
    // are made on threads of their own.
    // The content already written goes through the same write. The error gives the system's
    // reason for the short write.
    const QByteArray content = dumpBytes(m_dump, *m_project);
    // The null project selects the overload that takes finished bytes.
    const std::pair<const CJBSProject*, rlim_t> cases[] = { { m_project.get(), 1024 },
        { large.get(), 2 * 1024 * 1024 }, { nullptr, 1024 } };
    for (const auto& [project, limit] : cases) {
        writePrevious();
        rlimit saved {};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
        // By default SIGXFSZ ends the process. Once it is ignored, a write beyond the limit fails
        // with EFBIG, which the checks below expect.
        const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = saved;
        // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft
        // one again afterwards.
        small.rlim_cur = limit;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        QString error;
        const bool written = project
            ? StateFile::write(m_dump, *project, m_folder.path(), &error)
            : StateFile::write(content, m_project->GetUid(), m_folder.path(), &error);
        // The limit covers every file the process writes, so it is lifted before the checks, whose
        // output may itself go to a file.
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previousHandler);

        EXPECT_FALSE(written) << limit;
        // The kind of fault in the user's words, the system's reason after it.
        EXPECT_TRUE(error.startsWith(StringTable::text(247) + QStringLiteral(" ("))) << error.toStdString();
        EXPECT_TRUE(error.endsWith(qt_error_string(EFBIG) + QLatin1Char(')'))) << error.toStdString();
        EXPECT_EQ(fileBytes(m_path), QByteArray("previous state")) << limit;
        EXPECT_FALSE(QFile::exists(StateFile::temporaryPath(m_path))) << limit;
    }
}

TEST_F(StateFileTest, AWriteTheSystemRefusesIsToldInTheUsersWordsAndKeepsThePreviousFile)
{
    enum class Refusal { FullDisk, FolderNotWritable, FolderGone, FolderAFile };
    struct Case {
        const char* what;
        Refusal refusal;
        int kind;
        int systemError;
    };
    // Each case pairs the number of the text that must open the error with the system error that
    // must close it.
    const Case cases[] = {
        { "a full disk", Refusal::FullDisk, 156, ENOSPC },
        { "a folder that may not be written", Refusal::FolderNotWritable, 246, EACCES },
        { "a folder removed", Refusal::FolderGone, 248, ENOENT },
        { "a folder replaced by a file", Refusal::FolderAFile, 248, ENOTDIR },
    };
    // The folder gone, or a file in its place, is one the state file was to be written into:
    // the previous file, in the folder that is there, stays.
    const QString elsewhere = m_folder.filePath(QStringLiteral("state"));
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        writePrevious();
        const bool ownFolder = test.refusal == Refusal::FullDisk || test.refusal == Refusal::FolderNotWritable;
        const QString folder = ownFolder ? m_folder.path() : elsewhere;
        // The same file name in the folder under test; the error must contain this path.
        const QString temporary = StateFile::temporaryPath(QDir(folder).filePath(QFileInfo(m_path).fileName()));
        QString error;
        if (test.refusal == Refusal::FullDisk) {
            // The temporary file's name leads to a device that is always full.
            ASSERT_TRUE(QFile::link(QStringLiteral("/dev/full"), temporary));
            // Opening through the link succeeds, and it is the writing that fails with ENOSPC.
            EXPECT_FALSE(StateFile::write(m_dump, *m_project, folder, &error));
        } else if (test.refusal == Refusal::FolderGone) {
            // Nothing has been created at this path, so the temporary file cannot be opened there.
            EXPECT_FALSE(StateFile::write(m_dump, *m_project, folder, &error));
        } else if (test.refusal == Refusal::FolderAFile) {
            QFile file(elsewhere);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.close();
            EXPECT_FALSE(StateFile::write(m_dump, *m_project, folder, &error));
            ASSERT_TRUE(QFile::remove(elsewhere));
        } else {
            // The owner may still list and enter the folder but may not create entries in it,
            // which gives EACCES.
            ASSERT_TRUE(QFile::setPermissions(m_folder.path(), QFile::ReadOwner | QFile::ExeOwner));
            {
                // Root is not held back by permission bits. The object lives for this one write,
                // and its block ends before the permissions are put back.
                const PermissionsBindRoot bound;
                EXPECT_FALSE(StateFile::write(m_dump, *m_project, m_folder.path(), &error));
            }
            // Write permission is needed again for the next use of the folder and for its removal
            // at the end.
            QFile::setPermissions(m_folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        EXPECT_TRUE(error.startsWith(StringTable::text(test.kind) + QStringLiteral(" ("))) << error.toStdString();
        EXPECT_TRUE(error.contains(temporary)) << error.toStdString();
        EXPECT_TRUE(error.endsWith(qt_error_string(test.systemError) + QLatin1Char(')'))) << error.toStdString();
        EXPECT_EQ(fileBytes(m_path), QByteArray("previous state"));
        // Existence is judged by a link's target, so the link itself is asked about separately.
        EXPECT_FALSE(QFileInfo(temporary).isSymLink() || QFileInfo::exists(temporary));
    }
}

TEST_F(StateFileTest, StateFileThatFailsToLoadIsKept)
{
    ASSERT_TRUE(StateFile::write(m_dump, *m_project, m_folder.path()));
    const QByteArray whole = fileBytes(m_path);
    {
        // Opening for writing empties the file; the end of the block closes it, so that the half
        // is on disk before the load.
        QFile file(m_path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(whole.left(whole.size() / 2));
    }
    auto loaded = newProject();
    EXPECT_FALSE(m_dump.LoadDump(*loaded, m_path));
    EXPECT_EQ(fileBytes(m_path), whole.left(whole.size() / 2));

    // A missing file is a plain failure too, and the project stays without transits.
    auto missing = newProject();
    EXPECT_FALSE(m_dump.LoadDump(*missing, m_folder.filePath(QStringLiteral("missing"))));
    EXPECT_EQ(missing->GetTransits().GetCount(), 0);
}

} // namespace
