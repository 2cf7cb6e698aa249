// Exported files read by an independent XML reader: Python's xml.etree.
#include "xml/exchange/CDRNXMLio.h"

#include "ExchangeTestSupport.h"
#include "model/CJBSTransit.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

/// For each file: its root's tag, the number of its elements, the root's attributes, and
/// the attributes of its first element below the root.
const QString describeFiles = QStringLiteral(R"(
import json, sys
import xml.etree.ElementTree as ElementTree
described = {}
for path in sys.argv[1:]:
    with open(path, "rb") as file:
        root = ElementTree.parse(file).getroot()
    elements = list(root.iter())
    first = elements[1].attrib if len(elements) > 1 else {}
    described[path.rsplit("/", 1)[-1]] = [root.tag, len(elements), root.attrib, first]
sys.stdout.buffer.write(json.dumps(described, ensure_ascii=False).encode("utf-8"))
)");

class IndependentReaderTest : public ExchangeFixture { };

// Exports the small project, its transit and the five reference books into one folder, lets Python
// parse every file there, and compares the JSON description it prints with the expected table.
TEST_F(IndependentReaderTest, ExportedFilesParseAsUtf8WithTheirTextsIntact)
{
    // With a list of directories findExecutable() looks only there, so the python3 in /usr/bin
    // wins and the PATH is searched only when it has none.
    QString python = QStandardPaths::findExecutable(QStringLiteral("python3"), { QStringLiteral("/usr/bin") });
    if (python.isEmpty())
        python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty())
        GTEST_SKIP() << "python3 is not installed";

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    auto project = newExchangeProject();
    fillSmallDesignedProject(*project);
    CDRNXMLio io(&m_db);
    ASSERT_TRUE(io.ExportProject(*project, folder.filePath(QStringLiteral("Причал.xml"))));
    ASSERT_TRUE(io.ExportTransit(*project->GetTransits().GetAt(0), folder.filePath(QStringLiteral("Ввод 1.xml"))));
    // The two loops give four books: categories and marks, each for cables and for pipes. The
    // callback supplies only the folder; the export chooses the file names, which the table below
    // expects.
    for (const bool categories : { true, false }) {
        for (const bool cables : { true, false }) {
            ASSERT_TRUE(io.ExportReferenceBook(categories, !categories, false, cables,
                [&](const QString&) { return std::optional<QString>(folder.path()); }));
        }
    }
    ASSERT_TRUE(io.ExportReferenceBook(false, false, true, true,
        [&](const QString&) { return std::optional<QString>(folder.path()); }));

    // With -c, Python puts "-c" in sys.argv[0], so the script finds the file paths from
    // sys.argv[1] on.
    QStringList arguments { QStringLiteral("-c"), describeFiles };
    for (const QString& name : QDir(folder.path()).entryList(QDir::Files, QDir::Name))
        arguments << folder.filePath(name);
    QProcess process;
    process.start(python, arguments);
    ASSERT_TRUE(process.waitForFinished(60000));
    // A file that does not parse raises an exception in the script, which ends it with a nonzero
    // code and the traceback on standard error.
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    const QJsonObject described = QJsonDocument::fromJson(process.readAllStandardOutput()).object();

    // The element count includes the root: the book of cable types has 5, the root and four types.
    // Rows with an empty attribute name check only the tag and the count.
    const struct {
        QString file;
        QString tag;
        int elements;
        QString attribute;
        QString value;
    } expected[] = {
        { QStringLiteral("Причал.xml"), QStringLiteral("project"), 18, QStringLiteral("name"),
            QStringLiteral("Причал №3 & \"Север\"") },
        { QStringLiteral("Ввод 1.xml"), QStringLiteral("transit"), 14, QStringLiteral("version"),
            QStringLiteral("1") },
        { QStringLiteral("Категории кабелей.xml"), QStringLiteral("categories_cables"), 3, {}, {} },
        { QStringLiteral("Категории труб.xml"), QStringLiteral("categories_pipes"), 2, {}, {} },
        { QStringLiteral("Марки кабелей.xml"), QStringLiteral("marks_cables"), 4, {}, {} },
        { QStringLiteral("Марки труб.xml"), QStringLiteral("marks_pipes"), 2, {}, {} },
        { QStringLiteral("Типы кабелей.xml"), QStringLiteral("cables_types"), 5, {}, {} },
    };
    // Catches a file too many, which the loop over the expected names would not notice.
    ASSERT_EQ(described.size(), static_cast<qsizetype>(std::size(expected)));
    for (const auto& file : expected) {
        SCOPED_TRACE(file.file.toStdString());
        // The positions follow the script's list: 0 is the root's tag, 1 the element count, 2 the
        // root's attributes and 3 those of the first element below it.
        const QJsonArray description = described.value(file.file).toArray();
        EXPECT_EQ(description.at(0).toString(), file.tag);
        EXPECT_EQ(description.at(1).toInt(), file.elements);
        if (!file.attribute.isEmpty()) {
            EXPECT_EQ(description.at(2).toObject().value(file.attribute).toString(), file.value);
        }
    }
    // Escaped line breaks and angle brackets come back as they were.
    const QJsonObject root = described.value(QStringLiteral("Причал.xml")).toArray().at(2).toObject();
    // An XML parser turns a bare line break in an attribute into a space, so this text survives
    // only if the break was written as a character reference.
    EXPECT_EQ(root.value(QStringLiteral("notes")).toString(), QStringLiteral("Первая строка\nвторая строка"));
    EXPECT_EQ(root.value(QStringLiteral("customer_address")).toString(), QStringLiteral("г. Мурманск, <пирс 2>"));
    const QJsonObject firstMark = described.value(QStringLiteral("Марки кабелей.xml")).toArray().at(3).toObject();
    EXPECT_EQ(firstMark.value(QStringLiteral("name")).toString(), QStringLiteral("ВВГнг"));
    const QJsonObject firstType = described.value(QStringLiteral("Типы кабелей.xml")).toArray().at(3).toObject();
    // The catalogue stores the pairs as (5, 8) and (6, 5). Both partners of type 5 must be found,
    // whichever column it stands in, and 6 is listed before 8 although its pair was stored later.
    EXPECT_EQ(firstType.value(QStringLiteral("types_compatibility")).toString(), QStringLiteral("Контрольный , Силовой"));
}

} // namespace
