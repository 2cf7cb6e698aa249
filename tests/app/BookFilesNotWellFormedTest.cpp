// A reference-book file that is not well-formed, imported from its book's dialog: refused
// whole, with its name, line, column and reason, before any of its entries is added.
#include "ReferenceBookFixture.h"
#include "UserReferenceRows.h"

#include "app/CDRNApp.h"
#include "catalogue/CCablesTypes.h"
#include "catalogue/CMarksRecordset.h"
#include "platform/StringTable.h"
#include "support/QStringPrinter.h"
#include "ui/dialogs/CReferenceBookDlg.h"

#include <QDir>
#include <QPushButton>

#include <functional>

namespace {

const int refusedAtPlaceText = 24275;
const int notWellFormedText = 24276;
const int textOutsideElementsText = 24277;
const int cutShortText = 24278;
const int refusedText = 24280;
const int databaseFailedText = 24284;

/// Where a fault is found: its line and column (in characters), both from 1.
struct Place {
    qsizetype line;
    qsizetype column;
};

/// The place of the character at `index` of `content` (one past its end for its end).
Place placeOf(const QString& content, qsizetype index)
{
    const qsizetype lineStart = index > 0 ? content.lastIndexOf(QLatin1Char('\n'), index - 1) + 1 : 0;
    return { content.left(index).count(QLatin1Char('\n')) + 1, index - lineStart + 1 };
}

class BookFilesNotWellFormed : public ReferenceBookFixture {
protected:
    void SetUp() override
    {
        // What the books hold before: a cable and a pipe category, a mark of each kind, two
        // compatible cable types.
        CDatabaseId powerCables;
        CDatabaseId corrugatedPipes;
        ASSERT_NO_FATAL_FAILURE(addPowerAndCorrugatedCategories(app->GetStorage(), powerCables, corrugatedPipes));
        CMarksRecordset cableMarks(app->GetStorage(), true);
        ASSERT_TRUE(cableMarks.OpenAll());
        ASSERT_EQ(cableMarks.AddMark(QStringLiteral("ВВГнг(А)-LS"), powerCables, 12.5, true, true,
                      QStringLiteral("3х2,5")),
            0);
        CMarksRecordset pipeMarks(app->GetStorage(), false);
        ASSERT_TRUE(pipeMarks.OpenAll());
        ASSERT_EQ(pipeMarks.AddMark(QStringLiteral("ПНД 32"), corrugatedPipes, 32.0, true, false, QString()), 0);
        CCablesTypes types(app->GetStorage());
        ASSERT_TRUE(types.OpenAll());
        CDatabaseId power;
        CDatabaseId control;
        ASSERT_TRUE(types.SaveCableType(power, QStringLiteral("Силовой"), 0x0000FF));
        ASSERT_TRUE(types.SaveCableType(control, QStringLiteral("Контрольный"), 0x00A5FF));
        CCablesTypes pairs(app->GetStorage());
        ASSERT_TRUE(pairs.OpenCompatibility(CDatabaseId()));
        ASSERT_TRUE(pairs.SetCompatible(power, control, true));
    }

    /// Opens the book of the menu path `menu`, imports the file `path` with its button, the
    /// one message that follows answered, and closes the book.
    void importInBook(const QStringList& menu, const QString& path)
    {
        prompts.answerOpenFiles({ path });
        prompts.answerMessage(Answer::Ok);
        dialogs.handleNext<CReferenceBookDlg>([this](CReferenceBookDlg& dialog) {
            click(dialog.importButton());
            dialog.OnOK();
        });
        choose(menu);
    }

    /// Every row of every reference book, column by column.
    QStringList bookRows()
    {
        return {
            column(QStringLiteral("select CategoryId || '|' || Name as n from CategoriesCables order by CategoryId")),
            column(QStringLiteral("select CategoryId || '|' || Name as n from CategoriesPipes order by CategoryId")),
            column(QStringLiteral("select MarkCableId || '|' || Name || '|' || Veins || '|' || ifnull(CategoryId, '-') "
                                  "|| '|' || ExternalDiameter || '|' || Active as n from MarksCables "
                                  "order by MarkCableId")),
            column(QStringLiteral("select MarkPipeId || '|' || Name || '|' || ifnull(CategoryId, '-') || '|' "
                                  "|| ExternalDiameter || '|' || Active as n from MarksPipes order by MarkPipeId")),
            column(QStringLiteral("select CableTypeId || '|' || Name || '|' || Color || '|' || SortOrder as n "
                                  "from CablesTypes order by CableTypeId")),
            column(QStringLiteral("select FirstTypeId || '|' || SecondTypeId as n from CablesTypesCompatibility "
                                  "order by FirstTypeId, SecondTypeId")),
        };
    }
};

/// A book file as the export writes it: the root `root` around `entries`, each an element
/// with its end tag on a line of its own.
QString bookFile(const QString& root, const QStringList& entries)
{
    QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n\r\n<%1>\r\n")
                       .arg(root);
    for (const QString& entry : entries) {
        const QString element = entry.section(QLatin1Char(' '), 0, 0);
        text += QStringLiteral("\t<%1>\r\n\t</%2>\r\n").arg(entry, element);
    }
    return text + QStringLiteral("</%1>\r\n").arg(root);
}

TEST_F(BookFilesNotWellFormed, IsRefusedWithItsPlaceAndChangesNoBook)
{
    // Each file begins with new entries (a new category too, for the marks) and an entry the
    // book has, which a file read up to its fault added and reported.
    const struct {
        const char* book;
        QStringList menu;
        QString file;
    } books[] = {
        { "cable marks", bookPath(true, QStringLiteral("Марки ...")),
            bookFile(QStringLiteral("marks_cables"),
                { QStringLiteral("mark name=\"КСПВнг(А)-FRLS\" veins=\"2х2х0,5\" category_name=\"Связь огнестойкая\" "
                                 "diameter=\"7.1\" active=\"1\""),
                    QStringLiteral("mark name=\"ВВГнг(А)-LS\" veins=\"3х2,5\" category_name=\"Силовые\" "
                                   "diameter=\"12.5\" active=\"1\""),
                    QStringLiteral("mark name=\"КГ-ХЛ\" veins=\"3х4\" category_name=\"Гибкие\" diameter=\"16.9\" "
                                   "active=\"1\"") }) },
        { "pipe marks", bookPath(false, QStringLiteral("Марки ...")),
            bookFile(QStringLiteral("marks_pipes"),
                { QStringLiteral("mark name=\"ПНД 40\" category_name=\"Полиэтилен\" diameter=\"40\" active=\"1\""),
                    QStringLiteral("mark name=\"ПНД 32\" category_name=\"Гофрированные\" diameter=\"32\" active=\"1\""),
                    QStringLiteral("mark name=\"Ст20 57х3,5\" category_name=\"Сталь\" diameter=\"57\" "
                                   "active=\"1\"") }) },
        { "cable categories", bookPath(true, QStringLiteral("Категории ...")),
            bookFile(QStringLiteral("categories_cables"),
                { QStringLiteral("category name=\"Связь\""), QStringLiteral("category name=\"Силовые\""),
                    QStringLiteral("category name=\"Пожарная сигнализация\"") }) },
        { "cable types", bookPath(true, QStringLiteral("Типы ...")),
            bookFile(QStringLiteral("cables_types"),
                { QStringLiteral("type name=\"Оптический\" type_color=\"65280\" types_compatibility=\"Силовой\""),
                    QStringLiteral("type name=\"Силовой\" type_color=\"255\" types_compatibility=\"\""),
                    QStringLiteral("type name=\"Измерительный\" type_color=\"33023\" "
                                   "types_compatibility=\"Контрольный, Оптический\"") }) },
    };
    const struct {
        const char* fault;
        /// The file with the fault made in its last entry (or at its very start).
        std::function<QString(const QString&)> make;
        /// Where in the faulty file the fault is found.
        std::function<qsizetype(const QString&)> at;
        int reason;
    } faults[] = {
        { "an attribute without a value",
            [](QString file) {
                const qsizetype lastEntry
                    = file.lastIndexOf(QStringLiteral("\t<"), file.lastIndexOf(QStringLiteral("\t</")) - 1);
                return file.insert(file.indexOf(QLatin1Char(' '), lastEntry), QStringLiteral(" broken"));
            },
            [](const QString& file) { return file.indexOf(QStringLiteral("broken ")) + 7; }, notWellFormedText },
        { "a file cut inside its last entry",
            [](const QString& file) { return file.left(file.lastIndexOf(QStringLiteral("=\"")) + 3); },
            [](const QString& file) { return file.size(); }, cutShortText },
        { "a byte-order mark", [](const QString& file) { return QChar(0xFEFF) + file; },
            [](const QString&) { return qsizetype(0); }, textOutsideElementsText },
        { "an end tag that names another element",
            [](QString file) { return file.insert(file.lastIndexOf(QStringLiteral("\t</")) + 3, QLatin1Char('x')); },
            [](const QString& file) { return file.indexOf(QLatin1Char('>'), file.indexOf(QStringLiteral("</x"))); },
            notWellFormedText },
    };
    for (const auto& book : books) {
        for (const auto& fault : faults) {
            SCOPED_TRACE(std::string(book.book) + ", " + fault.fault);
            const QString content = fault.make(book.file);
            const QString path = writeFile(QStringLiteral("%1, %2.xml").arg(book.book, fault.fault), content.toUtf8());
            const QStringList before = bookRows();
            const qsizetype messages = prompts.messages().size();
            importInBook(book.menu, path);
            EXPECT_EQ(bookRows(), before);
            ASSERT_EQ(prompts.messages().size(), messages + 1);
            const Place place = placeOf(content, fault.at(content));
            EXPECT_EQ(prompts.messages().back().text,
                StringTable::text(refusedAtPlaceText)
                    .arg(QDir::toNativeSeparators(path))
                    .arg(place.line)
                    .arg(place.column)
                    .arg(StringTable::text(fault.reason)));
            EXPECT_EQ(prompts.messages().back().icon, Icon::Stop);
        }
        // The file whole is taken, telling only the entry the book had.
        const QString path = writeFile(QStringLiteral("%1.xml").arg(book.book), book.file.toUtf8());
        const QStringList before = bookRows();
        importInBook(book.menu, path);
        EXPECT_NE(bookRows(), before);
        EXPECT_EQ(prompts.messages().back().icon, Icon::Exclamation);
    }
}

TEST_F(BookFilesNotWellFormed, AFileTheDatabaseRefusesToKeepIsToldAndChangesNoBook)
{
    const QString path = writeFile(QStringLiteral("марки.xml"),
        bookFile(QStringLiteral("marks_cables"),
            { QStringLiteral("mark name=\"КСПВнг(А)-FRLS\" veins=\"2х2х0,5\" category_name=\"Связь огнестойкая\" "
                             "diameter=\"7.1\" active=\"1\"") })
            .toUtf8());
    const QStringList before = bookRows();
    RefusedCommits::refuse(true);
    importInBook(bookPath(true, QStringLiteral("Марки ...")), path);
    RefusedCommits::refuse(false);
    EXPECT_EQ(bookRows(), before);
    ASSERT_EQ(prompts.messages().size(), 1);
    const QString refused = StringTable::text(refusedText)
                                .arg(QDir::toNativeSeparators(path), StringTable::text(databaseFailedText).arg(QString()));
    EXPECT_TRUE(prompts.messages().front().text.startsWith(refused)) << prompts.messages().front().text.toStdString();
    EXPECT_EQ(prompts.messages().front().icon, Icon::Stop);
}

} // namespace
