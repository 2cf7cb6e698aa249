/*
 * Exports reference books and projects into a temporary folder and compares the written files byte
 * for byte, then checks the ways an export can end without a file. Four flags choose the book:
 * categories, marks or cable types, and whether it is the one for cables or for pipes. exportBook
 * stands in for the folder prompt by handing the exporter a callback that notes the suggested file
 * name and returns a fixed folder. The failure tests also list the folder, so that a leftover file
 * counts as an error.
 */
#include "xml/exchange/CDRNXMLio.h"

#include "ExchangeTestSupport.h"
#include "support/OrdinaryFileAccess.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

/// A file of the format around `body`, the lines of the root's content.
QByteArray exchangeFile(const QByteArray& body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n\r\n" + body;
}

class ExchangeExportTest : public ExchangeFixture {
protected:
    void SetUp() override
    {
        ExchangeFixture::SetUp();
        ASSERT_TRUE(m_folder.isValid());
    }

    /// Exports the book of the flags into `folder`; the file name the prompt was asked
    /// with goes to `asked`.
    bool exportBook(bool categories, bool marks, bool cableTypes, bool cables, const QString& folder,
        QString* asked = nullptr, QString* error = nullptr)
    {
        // The callback runs inside this call, so capturing the caller's folder and asked by
        // reference is sound. An empty folder string still counts as a chosen folder; cancelling
        // is an empty optional.
        return m_io.ExportReferenceBook(categories, marks, cableTypes, cables,
            [&](const QString& fileName) -> std::optional<QString> {
                if (asked)
                    *asked = fileName;
                return folder;
            },
            error);
    }

    CDRNXMLio m_io { &m_db };
    QTemporaryDir m_folder;
};

TEST_F(ExchangeExportTest, ReferenceBooksHoldEveryRowInTheirOrder)
{
    // Each row gives the flags, the name the prompt must suggest and the content after the
    // declaration. The cable marks put Кабель before КВВГ, an order that comparing plain character
    // codes would reverse, since a small а has a higher code than a capital В. A line break inside
    // veins is expected as a character reference, not as a raw line end.
    const struct {
        const char* name;
        bool categories, marks, cableTypes, cables;
        QString fileName;
        QByteArray content;
    } cases[] = {
        { "cable categories by name", true, false, false, true,
            QStringLiteral("Категории кабелей.xml"),
            "<categories_cables>\r\n"
            "\t<category name=\"Связь\">\r\n\t</category>\r\n"
            "\t<category name=\"Силовые\">\r\n\t</category>\r\n"
            "</categories_cables>\r\n" },
        { "pipe categories", true, false, false, false, QStringLiteral("Категории труб.xml"),
            "<categories_pipes>\r\n\t<category name=\"Сталь\">\r\n\t</category>\r\n</categories_pipes>\r\n" },
        { "cable marks by name, the inactive one too, with veins", false, true, false, true,
            QStringLiteral("Марки кабелей.xml"),
            "<marks_cables>\r\n"
            "\t<mark name=\"ВВГнг\" diameter=\"12.5\" active=\"1\" category_name=\"Силовые\" "
            "veins=\"3x2,5\">\r\n\t</mark>\r\n"
            "\t<mark name=\"Кабель &quot;А&amp;Б&quot;\" diameter=\"21.75\" active=\"1\" "
            "category_name=\"Связь\" veins=\"4x1&#xA;1x0,5\">\r\n\t</mark>\r\n"
            "\t<mark name=\"КВВГ\" diameter=\"9.3\" active=\"0\" category_name=\"\" veins=\"\">\r\n"
            "\t</mark>\r\n"
            "</marks_cables>\r\n" },
        { "pipe marks without veins", false, true, false, false, QStringLiteral("Марки труб.xml"),
            "<marks_pipes>\r\n"
            "\t<mark name=\"ПНД\" diameter=\"33\" active=\"1\" category_name=\"Сталь\">\r\n"
            "\t</mark>\r\n"
            "</marks_pipes>\r\n" },
        { "cable types in the user's order with their compatible types by name", false, false, true,
            true, QStringLiteral("Типы кабелей.xml"),
            "<cables_types>\r\n"
            "\t<type name=\"Сигнальный\" type_color=\"255\" "
            "types_compatibility=\"Контрольный , Силовой\">\r\n\t</type>\r\n"
            "\t<type name=\"Оптический\" type_color=\"16777215\" types_compatibility=\"\">\r\n"
            "\t</type>\r\n"
            "\t<type name=\"Контрольный\" type_color=\"16711680\" "
            "types_compatibility=\"Сигнальный\">\r\n\t</type>\r\n"
            "\t<type name=\"Силовой\" type_color=\"0\" types_compatibility=\"Сигнальный\">\r\n"
            "\t</type>\r\n"
            "</cables_types>\r\n" },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        QString asked;
        QString error;
        ASSERT_TRUE(exportBook(test.categories, test.marks, test.cableTypes, test.cables,
            m_folder.path(), &asked, &error))
            << error.toStdString();
        EXPECT_EQ(asked, test.fileName);
        // Both sides are compared as raw UTF-8 bytes, so a wrong tab, line end or escape fails as
        // well.
        EXPECT_EQ(fileBytes(m_folder.filePath(test.fileName)).toStdString(),
            exchangeFile(test.content).toStdString());
    }
}

TEST_F(ExchangeExportTest, BookGoesIntoTheChosenFolderWithOneSeparatorAndTheLaterFlagWins)
{
    // Marks and cable types at once: the cable types are written.
    for (const QString& folder : { m_folder.path(), m_folder.path() + QLatin1Char('/') }) {
        // Removes the book of the previous pass, so the second pass can't succeed on the first
        // one's file.
        QFile::remove(m_folder.filePath(QStringLiteral("Типы кабелей.xml")));
        ASSERT_TRUE(exportBook(false, true, true, true, folder));
        // Hidden files are listed too, so a temporary file left beside the book would fail the
        // comparison.
        EXPECT_EQ(QDir(m_folder.path()).entryList(QDir::Files | QDir::Hidden),
            QStringList { QStringLiteral("Типы кабелей.xml") });
    }
    // The first pair shows marks winning over categories when both are set. With the cables flag
    // alone no book is chosen, and the name is empty.
    EXPECT_EQ(CDRNXMLio::ReferenceBookFileName(true, false, false, false), QStringLiteral("Категории труб.xml"));
    EXPECT_EQ(CDRNXMLio::ReferenceBookFileName(true, true, false, false), QStringLiteral("Марки труб.xml"));
    EXPECT_TRUE(CDRNXMLio::ReferenceBookFileName(false, false, false, true).isEmpty());
}

TEST_F(ExchangeExportTest, NoBookOrACancelledFolderWritesNothing)
{
    bool asked = false;
    // The cables flag by itself selects nothing, so the export succeeds without asking for a
    // folder.
    EXPECT_TRUE(m_io.ExportReferenceBook(false, false, false, true, [&](const QString&) {
        asked = true;
        return std::optional<QString>(m_folder.path());
    }));
    EXPECT_FALSE(asked);
    // An empty optional is a cancelled prompt; that counts as success, not as a failed export.
    EXPECT_TRUE(m_io.ExportReferenceBook(
        true, false, false, true, [](const QString&) { return std::optional<QString>(); }));
    EXPECT_TRUE(QDir(m_folder.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

TEST_F(ExchangeExportTest, FailedExportsLeaveTheFileThatWasThereAndSayWhichFile)
{
    auto project = newExchangeProject();
    fillSmallDesignedProject(*project);
    const QString books = m_folder.filePath(QStringLiteral("справочники"));
    ASSERT_TRUE(QDir().mkpath(books));
    const QString marks = QDir(books).filePath(QStringLiteral("Марки кабелей.xml"));
    const QString projectPath = QDir(books).filePath(QStringLiteral("Причал.xml"));
    for (const QString& path : { marks, projectPath }) {
        QFile earlier(path);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier export");
    }
    // The earlier files have to be written before this, as the folder takes no new files
    // afterwards.
    ASSERT_TRUE(OrdinaryFileAccess::makeReadOnlyFolder(m_folder.path(), books));

    const struct {
        const char* name;
        std::function<bool(QString*)> run;
        QString path;
    } cases[] = {
        { "a reference book into a read-only folder",
            [&](QString* error) { return exportBook(false, true, false, true, books, nullptr, error); },
            marks },
        { "a project into a read-only folder",
            [&](QString* error) { return m_io.ExportProject(*project, projectPath, error); },
            projectPath },
        { "a reference book into no folder",
            [&](QString* error) { return exportBook(false, true, false, true, QString(), nullptr, error); },
            QStringLiteral("Марки кабелей.xml") },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        QString error;
        bool exported = true;
        {
            // Held for the export alone; it is gone again before the results are checked and the
            // files are read back.
            OrdinaryFileAccess access;
            exported = test.run(&error);
        }
        EXPECT_FALSE(exported);
        // The message starts with the path of the target. Without a folder there is nothing to put
        // before the name, so the bare file name is expected.
        EXPECT_TRUE(error.startsWith(test.path)) << error.toStdString();
    }
    EXPECT_EQ(fileBytes(marks), QByteArray("earlier export"));
    EXPECT_EQ(fileBytes(projectPath), QByteArray("earlier export"));
    // Two entries are the two earlier exports; a third would be a partly written file left behind.
    EXPECT_EQ(QDir(books).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(), 2);
    // A relative name refers to the working directory, where an export without a folder must not
    // end up.
    EXPECT_FALSE(QFile::exists(QStringLiteral("Марки кабелей.xml")));
}

TEST_F(ExchangeExportTest, DatabaseThatCannotBeReadFailsTheExportAndLeavesNoFile)
{
    auto project = newExchangeProject();
    fillSmallDesignedProject(*project);
    // The project is filled before the database closes, so what fails is the export and not the
    // setup.
    m_db.Close(true);
    const QString path = m_folder.filePath(QStringLiteral("Причал.xml"));
    QString error;
    EXPECT_FALSE(m_io.ExportProject(*project, path, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("database"))) << error.toStdString();
    EXPECT_FALSE(exportBook(true, false, false, true, m_folder.path(), nullptr, &error));
    EXPECT_TRUE(QDir(m_folder.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

} // namespace
