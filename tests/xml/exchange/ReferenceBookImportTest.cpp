/*
 * Imports reference books from XML files into the test catalogue and checks three results: the
 * rows in the database, the report of entries not taken, and the return value. Each test writes
 * its own small books, runs them through one shared CDRNXMLio and reads the tables back with SQL.
 * The report grows over the imports of a test, so later expectations include the entries of
 * earlier ones. A return value of false has two meanings here: some entries were reported while
 * the rest went in, or the whole file was refused and nothing was stored.
 */
#include "xml/exchange/CDRNXMLio.h"

#include "ExchangeTestSupport.h"
#include "db/CMFCDaoRecordset.h"
#include "platform/StringTable.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>

namespace {

/// A book file: the root `root` around `entries`, as the export writes it.
QByteArray bookFile(const char* root, const QString& entries)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n\r\n<%1>\r\n%2</%1>\r\n")
        .arg(QLatin1String(root), entries)
        .toUtf8();
}

class ReferenceBookImportTest : public ExchangeFixture {
protected:
    void SetUp() override
    {
        ExchangeFixture::SetUp();
        // A fatal failure in SetUp() keeps the test body from running, so no test writes into a
        // folder that does not exist.
        ASSERT_TRUE(m_folder.isValid());
    }

    QString writeFile(const QByteArray& bytes)
    {
        // The counter gives each book of a test its own path, so refusals, which are asked for by
        // path, cannot be mixed up.
        const QString path = m_folder.filePath(QStringLiteral("Справочник %1.xml").arg(++m_files));
        QFile file(path);
        // EXPECT is used because ASSERT cannot stand in a function that returns a value. The file
        // is closed when the function returns, so its bytes are written before the import opens
        // it.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        return path;
    }

    /// The first column of `sql`'s rows, as texts.
    QStringList rows(const QString& sql)
    {
        CMFCDaoRecordset set(&m_db);
        EXPECT_TRUE(set.Open(CMFCDaoRecordset::dbOpenSnapshot, sql)) << sql.toStdString();
        return names(set);
    }

    // A kind that was never reported gives an empty list, so tests can compare without checking
    // first whether the kind is there.
    QStringList report(CDRNXMLio::ReportKind kind) const
    {
        const auto found = m_io.GetImportReport().find(kind);
        return found == m_io.GetImportReport().end() ? QStringList() : found->second;
    }

    QTemporaryDir m_folder;
    int m_files = 0;
    // Lives as long as the fixture object, which the test framework makes anew for each test, so
    // every test starts with an empty report.
    CDRNXMLio m_io { &m_db };
};

TEST_F(ReferenceBookImportTest, CategoriesAreAddedWhenMissingAndTheOthersReported)
{
    // Of the six entries two are added. "Связь" is in the catalogue, the second "Освещение"
    // repeats the one just added, and both an empty and an absent name count as unnamed.
    const QString cables = writeFile(bookFile("categories_cables",
        QStringLiteral("\t<category name=\"Связь\">\r\n\t</category>\r\n"
                       "\t<category name=\"Освещение\">\r\n\t</category>\r\n"
                       "\t<category name=\"Освещение\">\r\n\t</category>\r\n"
                       "\t<category name=\"\">\r\n\t</category>\r\n"
                       "\t<category>\r\n\t</category>\r\n"
                       "\t<category name=\"Аварийные &quot;А&quot;\">\r\n\t</category>\r\n")));
    // The flags choose the book: categories, marks, cable types, and last whether it is for cables
    // or pipes. False here means that something was reported; the new categories are stored all
    // the same.
    EXPECT_FALSE(m_io.ImportReferenceBook(true, false, false, true, cables));
    EXPECT_EQ(rows(QStringLiteral("select Name from CategoriesCables order by CategoryId")),
        QStringList({ QStringLiteral("Силовые"), QStringLiteral("Связь"), QStringLiteral("Освещение"),
            QStringLiteral("Аварийные \"А\"") }));
    // Present and repeated names once each, in code page order; one empty name for all
    // entries without a name.
    EXPECT_EQ(report(CDRNXMLio::ReportSkippedCategories),
        QStringList({ QStringLiteral("Освещение"), QStringLiteral("Связь") }));
    EXPECT_EQ(report(CDRNXMLio::ReportUnnamedCategories), QStringList({ QString() }));

    // A pipe category named as a cable category only is new among the pipes. A second
    // import appends to the report.
    const QString pipes = writeFile(bookFile("categories_pipes",
        QStringLiteral("\t<category name=\"Силовые\">\r\n\t</category>\r\n"
                       "\t<category name=\"Сталь\">\r\n\t</category>\r\n")));
    EXPECT_FALSE(m_io.ImportReferenceBook(true, false, false, false, pipes));
    EXPECT_EQ(rows(QStringLiteral("select Name from CategoriesPipes order by CategoryId")),
        QStringList({ QStringLiteral("Сталь"), QStringLiteral("Силовые") }));
    EXPECT_EQ(report(CDRNXMLio::ReportSkippedCategories),
        QStringList({ QStringLiteral("Освещение"), QStringLiteral("Связь"), QStringLiteral("Сталь") }));

    // Everything present: nothing more to report, and true.
    const QString again = writeFile(bookFile("categories_cables", QString()));
    // The report still holds the entries of the two imports before, so the result speaks for this
    // call alone.
    EXPECT_TRUE(m_io.ImportReferenceBook(true, false, false, true, again));
}

TEST_F(ReferenceBookImportTest, MarksTakeOrMakeTheirCategory)
{
    const QString cables = writeFile(bookFile("marks_cables",
        QStringLiteral(
            // Present by name and veins; the same name with other veins is new.
            "\t<mark name=\"ВВГнг\" diameter=\"12.5\" active=\"1\" category_name=\"Силовые\" veins=\"3x2,5\"></mark>\r\n"
            "\t<mark name=\"ВВГнг\" diameter=\"16.2\" active=\"1\" category_name=\"Силовые\" veins=\"5x4\"></mark>\r\n"
            // A new category is made for it.
            "\t<mark name=\"КППГнг\" diameter=\"23.7\" active=\"true\" category_name=\"Кабели огнестойкие\" "
            "veins=\"4x10\"></mark>\r\n"
            "\t<mark name=\"МКЭШ\" diameter=\"8.35\" active=\"-1\" category_name=\"\" veins=\"7x0,75\"></mark>\r\n"
            "\t<mark name=\"КГ\" diameter=\"14\" active=\"1\" category_name=\"Силовые\"></mark>\r\n"
            "\t<mark name=\"\" diameter=\"5\" veins=\"1x1\"></mark>\r\n")));
    EXPECT_FALSE(m_io.ImportReferenceBook(false, true, false, true, cables));
    // Marks of the catalogue end at id 19, so the filter leaves the imported ones. A null operand
    // would make the whole joined text null, hence ifnull() for a mark without a category. Of the
    // active texts, "1" is stored as -1, while "true" and "-1" are stored as 0.
    EXPECT_EQ(rows(QStringLiteral(
                  "select m.Name || '|' || m.Veins || '|' || printf('%g', m.ExternalDiameter) || '|' || m.Active || '|' "
                  "|| ifnull(c.Name, '-') as Name from MarksCables m left join CategoriesCables c "
                  "on c.CategoryId = m.CategoryId where m.MarkCableId > 19 order by m.MarkCableId")),
        QStringList({ QStringLiteral("ВВГнг|5x4|16.2|-1|Силовые"),
            QStringLiteral("КППГнг|4x10|23.7|0|Кабели огнестойкие"), QStringLiteral("МКЭШ|7x0,75|8.35|0|-") }));
    EXPECT_EQ(report(CDRNXMLio::ReportSkippedMarks), QStringList({ QStringLiteral("ВВГнг") }));
    // A cable mark must have a veins attribute: "КГ" has a name, diameter and category but is
    // reported instead of added.
    EXPECT_EQ(report(CDRNXMLio::ReportIncompleteMarks), QStringList({ QStringLiteral("КГ") }));
    EXPECT_EQ(report(CDRNXMLio::ReportUnnamedMarks), QStringList({ QString() }));

    const QString pipes = writeFile(bookFile("marks_pipes",
        QStringLiteral("\t<mark name=\"ПНД\" diameter=\"33\" active=\"1\" category_name=\"Сталь\"></mark>\r\n"
                       "\t<mark name=\"ПЭ-100 SDR11\" diameter=\"63\" active=\"1\" category_name=\"Полиэтилен\"></mark>\r\n"
                       "\t<mark name=\"Ст20\" diameter=\"57\" active=\"1\" category_name=\"\"></mark>\r\n")));
    EXPECT_FALSE(m_io.ImportReferenceBook(false, true, false, false, pipes));
    EXPECT_EQ(rows(QStringLiteral("select m.Name || '|' || c.Name as Name from MarksPipes m join CategoriesPipes c "
                                  "on c.CategoryId = m.CategoryId order by m.MarkPipeId")),
        QStringList({ QStringLiteral("ПНД|Сталь"), QStringLiteral("ПЭ-100 SDR11|Полиэтилен") }));
    EXPECT_EQ(report(CDRNXMLio::ReportSkippedMarks),
        QStringList({ QStringLiteral("ВВГнг"), QStringLiteral("ПНД") }));
    // A pipe mark with an empty category name is reported under its own name, whereas the cable
    // mark "МКЭШ" above went in without a category and without a report.
    EXPECT_EQ(report(CDRNXMLio::ReportUnnamedCategories), QStringList({ QStringLiteral("Ст20") }));
}

// A diameter is kept only within limits: 10000 is still accepted, while 10000.01, the tiny 1e-9, a
// negative number, one too large for a double and "nan" are all stored as 0.
TEST_F(ReferenceBookImportTest, AMarkDiameterNoTypedValueCouldHaveIsUnknown)
{
    // All entries share one name, so the differing veins are what makes each a new mark instead of
    // a repeated one.
    const QString cables = writeFile(bookFile("marks_cables",
        QStringLiteral(
            "\t<mark name=\"АВВГ\" diameter=\"-12\" active=\"1\" veins=\"4x16\"></mark>\r\n"
            "\t<mark name=\"АВВГ\" diameter=\"1e-9\" active=\"1\" veins=\"4x25\"></mark>\r\n"
            "\t<mark name=\"АВВГ\" diameter=\"10000\" active=\"1\" veins=\"4x35\"></mark>\r\n"
            "\t<mark name=\"АВВГ\" diameter=\"10000.01\" active=\"1\" veins=\"4x50\"></mark>\r\n"
            "\t<mark name=\"АВВГ\" diameter=\"1e400\" active=\"1\" veins=\"4x70\"></mark>\r\n"
            "\t<mark name=\"АВВГ\" diameter=\"nan\" active=\"1\" veins=\"4x95\"></mark>\r\n")));
    // True shows that a diameter replaced by 0 is not reported, nor is the absent category of a
    // cable mark.
    EXPECT_TRUE(m_io.ImportReferenceBook(false, true, false, true, cables));
    EXPECT_EQ(
        rows(QStringLiteral(
            "select m.Veins || '|' || printf('%g', m.ExternalDiameter) as Name from MarksCables m "
            "where m.Name = 'АВВГ' order by m.MarkCableId")),
        QStringList(
            { QStringLiteral("4x16|0"), QStringLiteral("4x25|0"), QStringLiteral("4x35|10000"),
                QStringLiteral("4x50|0"), QStringLiteral("4x70|0"), QStringLiteral("4x95|0") }));
}

TEST_F(ReferenceBookImportTest, CableTypesArePairedWithTheTypesTheBookHas)
{
    const QString types = writeFile(bookFile("cables_types",
        QStringLiteral(
            // Present: keeps its colour and pairs although the file names others.
            "\t<type name=\"Оптический\" type_color=\"65280\" types_compatibility=\"Силовой\"></type>\r\n"
            // Paired with a present type; the later "Слаботочный" is not there yet. New types
            // come after the others in the user's order.
            "\t<type name=\"Измерительный\" type_color=\"33023\" "
            "types_compatibility=\"Контрольный , Слаботочный ,  , Нет такого\"></type>\r\n"
            "\t<type name=\"Слаботочный\" type_color=\"12632256\" types_compatibility=\"Измерительный\"></type>\r\n"
            "\t<type type_color=\"1\"></type>\r\n")));
    EXPECT_FALSE(m_io.ImportReferenceBook(false, false, true, true, types));
    // The catalogue's sort orders end at 4, so the two new types get 5 and 6 in the order of the
    // file.
    EXPECT_EQ(rows(QStringLiteral("select Name || '|' || Color || '|' || SortOrder as Name from CablesTypes "
                                  "where CableTypeId > 8 order by CableTypeId")),
        QStringList({ QStringLiteral("Измерительный|33023|5"), QStringLiteral("Слаботочный|12632256|6") }));
    // Row order shows the two stored pairs first, then the new ones. "Измерительный" names four
    // partners, but only "Контрольный" exists when it is read; its pair with "Слаботочный" comes
    // from the later entry, which finds "Измерительный" already added.
    EXPECT_EQ(rows(QStringLiteral("select a.Name || '+' || b.Name as Name from CablesTypesCompatibility p "
                                  "join CablesTypes a on a.CableTypeId = p.FirstTypeId join CablesTypes b on "
                                  "b.CableTypeId = p.SecondTypeId order by p.rowid")),
        QStringList({ QStringLiteral("Сигнальный+Силовой"), QStringLiteral("Контрольный+Сигнальный"),
            QStringLiteral("Измерительный+Контрольный"), QStringLiteral("Слаботочный+Измерительный") }));
    // Still the white of the catalogue, not the 65280 of the file.
    EXPECT_EQ(rows(QStringLiteral("select Color as Name from CablesTypes where Name = 'Оптический'")),
        QStringList({ QStringLiteral("16777215") }));
    EXPECT_EQ(report(CDRNXMLio::ReportSkippedCableTypes), QStringList({ QStringLiteral("Оптический") }));
    EXPECT_EQ(report(CDRNXMLio::ReportUnnamedCableTypes), QStringList({ QString() }));
}

/// A book of cable categories whose second name is "Медь" followed by `bytes`: the column
/// told counts its four letters as four.
QByteArray brokenName(const QByteArray& bytes)
{
    return bookFile("categories_cables",
        QStringLiteral("\t<category name=\"Медь\"></category>\r\n\t<category name=\"Медь@\"></category>\r\n"))
        .replace("@", bytes);
}

TEST_F(ReferenceBookImportTest, BookThatCannotBeReadFailsAndSaysWhy)
{
    const struct {
        const char* name;
        QString path;
        bool cables;
        const char* reason;
        /// Where the refusal told stops reading: "line, column"; empty for a file refused for
        /// no place of its own, whose refusal is `told` instead.
        const char* place;
        // Defaulted so that rows which name a place can leave it out.
        QString told = {};
    } cases[] = {
        { "missing", m_folder.filePath(QStringLiteral("нет.xml")), true, "No such file", "",
            StringTable::text(254).arg(qt_error_string(ENOENT)) },
        { "another book", writeFile(bookFile("categories_pipes", QStringLiteral("<category name=\"Медь\"/>\r\n"))),
            true, "not a book of categories_cables", "",
            StringTable::text(255).arg(StringTable::text(263), StringTable::text(261)) },
        { "cut off after an entry",
            writeFile(bookFile("categories_cables", QStringLiteral("<category name=\"Медь\"></category>\r\n"))
                          .chopped(int(sizeof("</categories_cables>\r\n")) - 1)),
            true, "not well-formed", "5, 1" },
        { "a CSV journal", writeFile(QByteArray("K-1;ВВГнг;3x2,5;12.5\r\n")), false, "not well-formed", "1, 1" },
        { "an overlong slash in a name", writeFile(brokenName("\xC0\xAF")), true, "line 5, column 22", "5, 22" },
        { "a surrogate in a name", writeFile(brokenName("\xED\xB0\x80")), true, "line 5, column 23", "5, 23" },
        { "a character cut off in a name", writeFile(brokenName("\xD0")), true, "line 5, column 23", "5, 23" },
        { "a NUL in a name", writeFile(brokenName(QByteArray(1, '\0'))), true, "line 5, column 22", "5, 22" },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        QString error;
        EXPECT_FALSE(m_io.ImportReferenceBook(true, false, false, test.cables, test.path, &error));
        EXPECT_TRUE(error.startsWith(test.path)) << error.toStdString();
        EXPECT_TRUE(error.contains(QLatin1String(test.reason))) << error.toStdString();
        // The refusal is a second text, asked for by path and separate from the error string; both
        // name the file, but this one writes the path with native separators.
        const QString refusal = m_io.GetRefusal(test.path);
        if (*test.place == '\0') {
            EXPECT_EQ(refusal, StringTable::text(24280).arg(QDir::toNativeSeparators(test.path), test.told));
        } else {
            EXPECT_TRUE(refusal.contains(QDir::toNativeSeparators(test.path))) << refusal.toStdString();
            // "5, 22" splits into line and column and becomes "строка 5, столбец 22".
            const QStringList place = QString::fromLatin1(test.place).split(QStringLiteral(", "));
            EXPECT_TRUE(refusal.contains(QStringLiteral("строка %1, столбец %2").arg(place[0], place[1])))
                << refusal.toStdString();
        }
    }
    // Nothing of a file that breaks off stays, not even what was read before the break; nothing
    // of the other book was taken.
    EXPECT_TRUE(rows(QStringLiteral("select Name from CategoriesCables where Name like 'Медь%'")).isEmpty());
    // The book of pipe categories was offered as one of cables, so its entry must not have reached
    // the pipes' table either.
    EXPECT_TRUE(rows(QStringLiteral("select Name from CategoriesPipes where Name = 'Медь'")).isEmpty());
    // A refused file is told through the error string and GetRefusal() only; eight failed imports
    // leave the report of entries empty.
    EXPECT_TRUE(m_io.GetImportReport().empty());
}

} // namespace
