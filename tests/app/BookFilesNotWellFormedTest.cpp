// A reference-book file that is not well-formed, imported from its book's dialog: refused
// whole, with its name, line, column and reason, before any of its entries is added. A file
// chosen for a book's import, or for the import of projects, that holds another kind of file
// or cannot be opened: told with its name and why, changing nothing.
#include "ReferenceBookFixture.h"
#include "UserReferenceRows.h"

#include "app/CDRNApp.h"
#include "catalogue/CCablesTypes.h"
#include "catalogue/CMarksRecordset.h"
#include "platform/StringTable.h"
#include "support/PermissionsBindRoot.h"
#include "support/QStringPrinter.h"
#include "ui/dialogs/CReferenceBookDlg.h"

#include <QDir>
#include <QFile>
#include <QPushButton>

#include <cerrno>
#include <functional>

namespace {

// Runs each import through the menus on a file written for the purpose, then checks that the rows
// of the books are what they were and that the message shown is the one built from the string
// table. bookFile makes the well-formed text; the first test damages it with a fault's `make`, and
// the fault's `at` gives the index in the damaged text that placeOf turns into the expected line
// and column. bookRows is the snapshot taken before and after each import. Messages pile up in
// `prompts` over the loops, so the looping tests compare counts and read the last message. The
// constants are ids for StringTable::text.
const int refusedAtPlaceText = 24275;
const int textOutsideElementsText = 24277;
const int cutShortText = 24278;
// Takes the path and a reason without a place: databaseFailedText, openFailedText, otherKindText
// or noKindText. The other reasons go into refusedAtPlaceText.
const int refusedText = 24280;
const int databaseFailedText = 24284;
const int attributeWithoutValueText = 251;
const int endTagOfAnotherElementText = 253;
const int openFailedText = 254;
const int otherKindText = 255;
const int noKindText = 256;

/// Where a fault is found: its line and column (in characters), both from 1.
struct Place {
    qsizetype line;
    // Counted in QString units, not in the bytes of the UTF-8 file: a Cyrillic letter is one
    // column though it takes two bytes.
    qsizetype column;
};

/// The place of the character at `index` of `content` (one past its end for its end).
Place placeOf(const QString& content, qsizetype index)
{
    // The search starts before `index`, so a line break standing at `index` still belongs to the
    // line it ends. Index 0 needs its own case, because lastIndexOf takes -1 as "from the last
    // character" and would find the last break of the text. With no break before, -1 + 1 gives 0,
    // the start of the text.
    const qsizetype lineStart = index > 0 ? content.lastIndexOf(QLatin1Char('\n'), index - 1) + 1 : 0;
    // For "ab\ncd" and index 4 (the 'd') one break lies before, so the line is 2; that line starts
    // at 3, so the column is 4 - 3 + 1 = 2.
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
        // The name and veins return as the second entry of the cable marks file in the first test,
        // the entry that the book already has when the whole file is taken.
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
        // Stores one compatible pair, so that the last query of bookRows has a row to lose if a
        // refused import touched the compatibility table.
        ASSERT_TRUE(pairs.OpenCompatibility(CDatabaseId()));
        ASSERT_TRUE(pairs.SetCompatible(power, control, true));
    }

    /// Opens the book of the menu path `menu`, imports the file `path` with its button, the
    /// one message that follows answered, and closes the book.
    void importInBook(const QStringList& menu, const QString& path)
    {
        // The answers and the dialog's handler are set up before choose opens the book, since the
        // import and the closing both happen while choose is running.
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
        // Each query gives one string of the list. The order by clauses make two snapshots
        // comparable, and as ids are included, a row deleted and added again under another id
        // shows as a change. A category id is wrapped in ifnull because in SQL a null joined with
        // || makes the whole text null, which would hide the other columns of a mark without a
        // category.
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

/// A book file as the export writes it: the root `root`, with the attributes `attributes`,
/// around `entries`, each an element with its end tag on a line of its own.
QString bookFile(const QString& root, const QStringList& entries, const QString& attributes = {})
{
    QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n\r\n<%1%2>\r\n")
                       .arg(root, attributes);
    for (const QString& entry : entries) {
        // The element's name is the entry up to its first space: "category name=..." is closed by
        // "</category>".
        const QString element = entry.section(QLatin1Char(' '), 0, 0);
        // The tab before each end tag matters to the faults below, which look for a tab and "</"
        // to find the last entry and so pass over the root's end tag, which has no tab.
        text += QStringLiteral("\t<%1>\r\n\t</%2>\r\n").arg(entry, element);
    }
    return text + QStringLiteral("</%1>\r\n").arg(root);
}

// Every book is tried with every fault, and only then with its undamaged file. That last import
// shows that the entries were fit to be added, so the unchanged rows before it come from the
// refusal and not from a file with nothing new in it.
TEST_F(BookFilesNotWellFormed, IsRefusedWithItsPlaceAndChangesNoBook)
{
    // Each file begins with new entries (a new category too, for the marks) and an entry the
    // book has, which a file read up to its fault added and reported.
    const struct {
        const char* book;
        QStringList menu;
        // Stays undamaged through the loop over the faults: each `make` works on a copy or returns
        // a new string.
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
        // Id of the text that fills the last place of refusedAtPlaceText.
        int reason;
    } faults[] = {
        { "an attribute without a value",
            [](QString file) {
                // An end tag's tab and "</" also match a search for a tab and "<", so the search
                // for the start tag begins one character before the last end tag.
                const qsizetype lastEntry
                    = file.lastIndexOf(QStringLiteral("\t<"), file.lastIndexOf(QStringLiteral("\t</")) - 1);
                return file.insert(file.indexOf(QLatin1Char(' '), lastEntry), QStringLiteral(" broken"));
            },
            [](const QString& file) { return file.indexOf(QStringLiteral("broken ")) + 7; }, attributeWithoutValueText },
        { "a file cut inside its last entry",
            [](const QString& file) { return file.left(file.lastIndexOf(QStringLiteral("=\"")) + 3); },
            [](const QString& file) { return file.size(); }, cutShortText },
        { "a byte-order mark", [](const QString& file) { return QChar(0xFEFF) + file; },
            [](const QString&) { return qsizetype(0); }, textOutsideElementsText },
        { "an end tag that names another element",
            [](QString file) { return file.insert(file.lastIndexOf(QStringLiteral("\t</")) + 3, QLatin1Char('x')); },
            [](const QString& file) { return file.indexOf(QLatin1Char('>'), file.indexOf(QStringLiteral("</x"))); },
            endTagOfAnotherElementText },
    };
    // A fault leaves the book as it was, so the next fault meets the same rows. The whole file
    // comes last because once its entries are in the book, a damaged copy would have nothing new
    // to add.
    for (const auto& book : books) {
        for (const auto& fault : faults) {
            SCOPED_TRACE(std::string(book.book) + ", " + fault.fault);
            const QString content = fault.make(book.file);
            const QString path = writeFile(QStringLiteral("%1, %2.xml").arg(book.book, fault.fault), content.toUtf8());
            const QStringList before = bookRows();
            // Exactly one more message is expected, so an import that also reported the entry the
            // book already has would fail here.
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
        // New rows must appear even though one entry is a duplicate: the duplicate is reported
        // with an exclamation icon, not the stop icon of a refusal, and does not hold back the
        // others.
        EXPECT_NE(bookRows(), before);
        EXPECT_EQ(prompts.messages().back().icon, Icon::Exclamation);
    }
}

// The file here is well-formed and its mark and category are both new, so the refusal can come
// only from the database, when the import is to be kept.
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
    // Lifted before the checks: the ASSERT below leaves the test when it fails, and the refusal
    // would then stay switched on.
    RefusedCommits::refuse(false);
    EXPECT_EQ(bookRows(), before);
    ASSERT_EQ(prompts.messages().size(), 1);
    // The database's reason is filled with an empty argument and the message is compared by its
    // beginning only, so the test does not depend on the details that the database adds.
    const QString refused = StringTable::text(refusedText)
                                .arg(QDir::toNativeSeparators(path), StringTable::text(databaseFailedText).arg(QString()));
    EXPECT_TRUE(prompts.messages().front().text.startsWith(refused)) << prompts.messages().front().text.toStdString();
    EXPECT_EQ(prompts.messages().front().icon, Icon::Stop);
}

// Works in two parts: every import is given each file of a kind it does not take, then each book
// import is given a missing file and an unreadable one. All of them start from the import menus,
// so unlike in importInBook no book dialog has to be handled.
TEST_F(BookFilesNotWellFormed, AFileOfAnotherKindOrThatCannotBeOpenedIsToldAndChangesNothing)
{
    // Every kind of file KVX exchanges, each as its export writes it, with an entry that is
    // new to the books, and XML that is none of them.
    const struct {
        const char* what;
        QString file;
        // Id of the kind's name in the string table, matched against the `name` of an import; 0
        // marks XML that is none of the known kinds.
        int name;
    } files[] = {
        { "a project",
            bookFile(QStringLiteral("project"),
                { QStringLiteral("cable journal_id=\"2Н-001\" diameter=\"14.3\" is_cable=\"1\" "
                                 "mark=\"АВБбШв\" veins=\"4х50\" category_name=\"Кабельные линии\"") },
                QStringLiteral(" name=\"Насосная станция №2\" version=\"1\"")),
            258 },
        { "a transit",
            bookFile(QStringLiteral("transit"),
                { QStringLiteral("cable journal_id=\"2Н-002\" diameter=\"16.9\" is_cable=\"1\" "
                                 "mark=\"КГ-ХЛ\" veins=\"3х4\"") },
                QStringLiteral(" name=\"Ввод Н-1\" version=\"1\"")),
            259 },
        { "a group of cables",
            bookFile(QStringLiteral("cables-pipes-group"),
                { QStringLiteral("cable journal_id=\"2Н-003\" diameter=\"7.1\" is_cable=\"1\" "
                                 "mark=\"КСПВнг(А)-FRLS\" veins=\"2х2х0,5\"") },
                QStringLiteral(" name=\"Насосная\"")),
            260 },
        { "cable categories", bookFile(QStringLiteral("categories_cables"), { QStringLiteral("category name=\"Связь\"") }),
            261 },
        { "cable marks",
            bookFile(QStringLiteral("marks_cables"),
                { QStringLiteral("mark name=\"КСПВнг(А)-FRLS\" veins=\"2х2х0,5\" category_name=\"Связь огнестойкая\" "
                                 "diameter=\"7.1\" active=\"1\"") }),
            262 },
        { "pipe categories",
            bookFile(QStringLiteral("categories_pipes"), { QStringLiteral("category name=\"Полиэтилен\"") }), 263 },
        { "pipe marks",
            bookFile(QStringLiteral("marks_pipes"),
                { QStringLiteral("mark name=\"ПНД 40\" category_name=\"Полиэтилен\" diameter=\"40\" active=\"1\"") }),
            264 },
        { "cable types",
            bookFile(QStringLiteral("cables_types"),
                { QStringLiteral("type name=\"Оптический\" type_color=\"65280\" types_compatibility=\"Силовой\"") }),
            265 },
        { "XML of another program",
            bookFile(QStringLiteral("ВедомостьКабелей"), { QStringLiteral("Кабель Номер=\"2Н-004\" Марка=\"ВВГ\"") }),
            0 },
    };
    // Each import, with the kind of file it takes and where it is in the menus.
    const struct {
        const char* what;
        // Id of the kind this import takes. The transit (259) and the group of cables (260) have
        // no import here, so all six imports must refuse them.
        int name;
        QStringList menu;
    } imports[] = {
        { "cable categories", 261, importPath(true, QStringLiteral("Категории кабелей...")) },
        { "cable marks", 262, importPath(true, QStringLiteral("Марки кабелей...")) },
        { "cable types", 265, importPath(true, QStringLiteral("Типы кабелей...")) },
        { "pipe categories", 263, importPath(false, QStringLiteral("Категории труб...")) },
        { "pipe marks", 264, importPath(false, QStringLiteral("Марки труб...")) },
        { "projects", 258, { QStringLiteral("Система"), QStringLiteral("Импорт"), QStringLiteral("Проекты...") } },
    };
    // Adds the number of stored projects to the rows of the books, as the import of projects could
    // store one without touching any book.
    const auto database = [this] { return bookRows() << column(QStringLiteral("select count(*) as n from Project")); };
    const auto told = [](const QString& path, const QString& why) {
        return StringTable::text(refusedText).arg(QDir::toNativeSeparators(path), why);
    };
    const auto importFile = [this](const QStringList& menu, const QString& path) {
        prompts.answerOpenFiles({ path });
        prompts.answerMessage(Answer::Ok);
        choose(menu);
    };
    for (const auto& import : imports) {
        for (const auto& file : files) {
            // A file of the import's own kind would be taken. Of the 6 × 9 pairs this leaves out
            // 6, so 48 refusals are checked.
            if (file.name == import.name)
                continue;
            SCOPED_TRACE(std::string(import.what) + " given " + file.what);
            const QString path = writeFile(QStringLiteral("%1.xml").arg(QString::fromUtf8(file.what)), file.file.toUtf8());
            const QStringList before = database();
            // Import of projects could open a window without storing anything, which the database
            // snapshot would not show.
            const qsizetype windows = documents().size();
            const qsizetype messages = prompts.messages().size();
            importFile(import.menu, path);
            EXPECT_EQ(database(), before);
            EXPECT_EQ(documents().size(), windows);
            ASSERT_EQ(prompts.messages().size(), messages + 1);
            const QString wanted = StringTable::text(import.name);
            // A known kind is named first and the wanted one second: cable marks given to the
            // projects import name text 262, then text 258. For kind 0 only the wanted kind can be
            // named.
            EXPECT_EQ(prompts.messages().back().text,
                told(path,
                    file.name ? StringTable::text(otherKindText).arg(StringTable::text(file.name), wanted)
                              : StringTable::text(noKindText).arg(wanted)));
            EXPECT_EQ(prompts.messages().back().icon, Icon::Stop);
        }
    }

    // A book's file that is gone since it was chosen, or that may not be read.
    const QString gone = folder.filePath(QStringLiteral("марки кабелей.xml"));
    // Index 6 is the pipe marks file, so for the pipe marks import the kind is right and only the
    // permissions stand in the way. The index depends on the order of `files`.
    const QString locked = writeFile(QStringLiteral("марки труб.xml"), files[6].file.toUtf8());
    ASSERT_TRUE(QFile::setPermissions(locked, QFileDevice::WriteOwner));
    for (const auto& [path, error] : { std::pair { gone, ENOENT }, std::pair { locked, EACCES } }) {
        for (const auto& import : imports) {
            // Leaves out the import of projects: the two paths are tried with the five book
            // imports, ten cases in all.
            if (import.name == 258)
                continue;
            SCOPED_TRACE(std::string(import.what) + " given " + QDir::toNativeSeparators(path).toStdString());
            const QStringList before = database();
            const qsizetype messages = prompts.messages().size();
            {
                // Root can normally read a file whatever its mode, which would let the locked file
                // through. The object's scope covers the import alone and ends before the database
                // is read again.
                const PermissionsBindRoot bound;
                importFile(import.menu, path);
            }
            EXPECT_EQ(database(), before);
            ASSERT_EQ(prompts.messages().size(), messages + 1);
            // The reason is the system's own text for the error code, taken from qt_error_string
            // rather than written out, as its wording depends on the platform and language.
            EXPECT_EQ(prompts.messages().back().text,
                told(path, StringTable::text(openFailedText).arg(qt_error_string(error))));
            EXPECT_EQ(prompts.messages().back().icon, Icon::Stop);
        }
    }
}

} // namespace
