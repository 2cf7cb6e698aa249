/*
 * Writes specification workbooks into a temporary folder, reads them back and compares cells,
 * merged ranges and styles with what a transit or a project should show. The first fixture calls
 * the report writer directly; the one derived from it goes through the export command, with the
 * save dialog and messages answered from a script. The top of a sheet is checked at fixed
 * addresses, but the sections below move with their content, so their rows are found by heading
 * text. All of these tests are skipped when the workbook reader is not available.
 */
#include "OpenedFiles.h"
#include "SpecificationFixture.h"
#include "WorkbookReadBack.h"
#include "support/QStringPrinter.h"
#include "support/ScriptedPrompts.h"

#include "model/CJBSSealedObject.h"
#include "model/CJBSTransit.h"
#include "reports/CXLSXReport.h"
#include "reports/SpecificationExport.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace SpecCatalogue;

class CXLSXReportTest : public SpecificationFixture {
protected:
    // The reader is looked for before the base set-up, so a skipped test prepares no database. The
    // skip macro returns from this method, and googletest then leaves out the test body.
    void SetUp() override
    {
        const QString missing = workbookReaderMissing();
        if (!missing.isEmpty())
            GTEST_SKIP() << missing.toStdString();
        SpecificationFixture::SetUp();
    }

    // Only joins folder and name; neither a file nor a subfolder is created.
    QString path(const QString& name) const { return m_out.filePath(name); }

    /// Writes the transit's workbook and reads it back.
    WorkbookReadBack write(CJBSTransit& transit, const QString& name)
    {
        QString error;
        // A non-fatal check, because googletest's fatal ones cannot be used in a function that
        // returns a value. After a failed write the reading below is therefore still attempted.
        EXPECT_TRUE(CXLSXReport(&m_db).WriteTransitSpecification(transit, path(name), false, &error))
            << error.toStdString();
        return readWorkbook(path(name));
    }

    // Each test gets a fresh fixture and so its own folder, which is removed with its files when
    // the fixture is destroyed.
    QTemporaryDir m_out;
};

// A transit's workbook: the title over two rows, three labels with their particulars (a
// value of two lines pushes the next one down), an empty row, the table header, the sections.
// Weights and quantities show "," and no stars; the total is printed with its decimals.
TEST_F(CXLSXReportTest, TransitWorkbookLayoutWeightsAndTotal)
{
    struct Case {
        double frameWeight;
        const char* weight;
    };
    // Each weight is expected both in the frame row and in the total, since the frame is all the
    // transit holds. Weights keep at most four decimals, so 1.23456 shows as 1,2346, and a weight
    // of 0 leaves both cells empty.
    const Case cases[] = {{12.0, "12"}, {12.5, "12,5"}, {0.125, "0,125"}, {1.23456, "1,2346"}, {0.0, ""}};
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frameWeight);
        // The transits of earlier cases stay in the project, but only the one passed to the writer
        // may count, or the totals would grow from case to case. The index also keeps the file
        // names apart.
        CJBSTransit& transit = addTransit(QStringLiteral("Ввод №%1").arg(++index), c.frameWeight);
        // The line break of two characters has to split the text into B4 and B5 without leaving a
        // carriage return in either.
        transit.SetComment(QStringLiteral("строка 1\r\nстрока 2"));
        transit.SetTextOnDetailSpec(QStringLiteral("См. лист 3"));
        const WorkbookReadBack book = write(transit, QStringLiteral("ввод %1.xlsx").arg(index));

        EXPECT_EQ(book.sheets, QStringList{QStringLiteral("Sheet1")});
        EXPECT_TRUE(book.printGridLines);
        EXPECT_EQ(book.cell(QStringLiteral("A1")), QStringLiteral("Спецификация кабельного ввода"));
        EXPECT_TRUE(book.merged.contains(QStringLiteral("A1:D2")));
        // Addresses and texts alternate in one flat list. Labels run down column A without gaps
        // while values run down column B on their own, so the third label in A5 stands beside the
        // second comment line and its value only follows in B6.
        const QStringList particulars{QStringLiteral("A3"), QStringLiteral("Кабельный ввод:"),
                                      QStringLiteral("B3"), transit.GetName(),
                                      QStringLiteral("A4"), QStringLiteral("Комментарий:"),
                                      QStringLiteral("B4"), QStringLiteral("строка 1"),
                                      QStringLiteral("B5"), QStringLiteral("строка 2"),
                                      QStringLiteral("A5"), QStringLiteral("Примечание к спецификации:"),
                                      QStringLiteral("B6"), QStringLiteral("См. лист 3"),
                                      QStringLiteral("B9"), QStringLiteral("Наименование"),
                                      QStringLiteral("C9"), QStringLiteral("Масса, кг"),
                                      QStringLiteral("D9"), QStringLiteral("Количество"),
                                      QStringLiteral("A10"), QStringLiteral("Рамы и их детали"),
                                      QStringLiteral("A11"), QStringLiteral("plain ru"),
                                      QStringLiteral("B11"), QStringLiteral("M1"),
                                      QStringLiteral("D11"), QStringLiteral("1 шт")};
        // Steps by two, from one address to the next. C11 is not in the list because its text
        // differs from case to case.
        for (qsizetype i = 0; i < particulars.size(); i += 2)
            EXPECT_EQ(book.cell(particulars[i]), particulars[i + 1]) << particulars[i].toStdString();
        EXPECT_FALSE(book.cells.contains(QStringLiteral("A7")) || book.cells.contains(QStringLiteral("A8")));
        EXPECT_TRUE(book.merged.contains(QStringLiteral("A10:D10")));
        EXPECT_EQ(book.cell(QStringLiteral("C11")), QString::fromLatin1(c.weight)) << "a lone star is dropped";
        const int total = book.rowOf(QStringLiteral("Общая масса, кг"));
        // Fatal, because the addresses checked next are built from this row, which must lie below
        // the frame in row 11.
        ASSERT_GT(total, 11);
        EXPECT_TRUE(book.merged.contains(QStringLiteral("A%1:B%1").arg(total)));
        EXPECT_EQ(book.cell(QStringLiteral("C%1").arg(total)), QString::fromLatin1(c.weight));
        // With no notes to print, the notes heading stands two rows above the total.
        EXPECT_EQ(book.cell(QStringLiteral("A%1").arg(total - 2)), QStringLiteral("Примечания"));
    }
}

TEST_F(CXLSXReportTest, ProjectWorkbookSumsEqualArticlesOfItsTransits)
{
    m_project.SetName(QStringLiteral("Подстанция 110/10 кВ"));
    m_project.SetResponsible(QStringLiteral("Иванова А. П."));
    m_project.SetStatus(QStringLiteral("Рабочий проект"));
    // The line break in this value and in the notes below must turn into separate rows, here from
    // a bare newline.
    m_project.SetCustomerAddress(QStringLiteral("г. Тверь,\nул. Заводская, 12"));
    m_project.SetAgentDistr(QStringLiteral("ООО «Проходка»"));
    m_project.SetNotes(QStringLiteral("Монтаж по месту.\nОтверстия — по СНиП."));
    // Both transits hold the same articles, so every row of the workbook should show quantity 2
    // and twice the unit weight: 3 for frames, 1,7 for modules and 1,1 for compression units.
    for (const QString& name : {QStringLiteral("Т-1"), QStringLiteral("Т-2")}) {
        CJBSTransit& transit = addTransit(name, 1.5);
        addModule(transit, Module27, 0.85);
        addObject(transit, CJBSSealedObject::KindCompressionUnit, 0.55);
    }
    QString error;
    // Fatal, because without the file none of the later checks would mean anything.
    ASSERT_TRUE(CXLSXReport(&m_db).WriteProjectSpecification(m_project, path(QStringLiteral("проект.xlsx")), false,
                                                             &error));
    const WorkbookReadBack book = readWorkbook(path(QStringLiteral("проект.xlsx")));

    EXPECT_EQ(book.cell(QStringLiteral("A1")), QStringLiteral("Спецификация проекта"));
    const QStringList labels{QStringLiteral("Проект:"), QStringLiteral("Ответственный:"), QStringLiteral("Статус:"),
                             QStringLiteral("Адрес заказчика:"), QStringLiteral("Дистрибьютор:")};
    // Five labels fill A3 to A7, while the six value lines below fill B3 to B8. Row 9 stays empty,
    // which puts the table header in row 10 and the first section in row 11.
    for (int i = 0; i < labels.size(); ++i)
        EXPECT_EQ(book.cell(QStringLiteral("A%1").arg(3 + i)), labels[i]);
    // The address takes two rows, so the distributor stands one row below its label.
    const QStringList values{m_project.GetName(), QStringLiteral("Иванова А. П."), QStringLiteral("Рабочий проект"),
                             QStringLiteral("г. Тверь,"), QStringLiteral("ул. Заводская, 12"),
                             QStringLiteral("ООО «Проходка»")};
    for (int i = 0; i < values.size(); ++i)
        EXPECT_EQ(book.cell(QStringLiteral("B%1").arg(3 + i)), values[i]);
    EXPECT_EQ(book.cell(QStringLiteral("B10")), QStringLiteral("Наименование")) << "one empty row before the header";

    const int frames = book.rowOf(QStringLiteral("Рамы и их детали"));
    EXPECT_EQ(frames, 11);
    EXPECT_EQ(book.cell(QStringLiteral("A%1").arg(frames + 1)), QStringLiteral("plain ru"));
    EXPECT_EQ(book.cell(QStringLiteral("C%1").arg(frames + 1)), QStringLiteral("3"));
    EXPECT_EQ(book.cell(QStringLiteral("D%1").arg(frames + 1)), QStringLiteral("2 шт"));
    const int modules = book.rowOf(QStringLiteral("Уплотнительные модули"));
    // The sections must follow one another in this order; the row of each is the base for the
    // addresses checked after it.
    ASSERT_GT(modules, frames);
    EXPECT_EQ(book.cell(QStringLiteral("A%1").arg(modules + 1)), QStringLiteral("D27"));
    EXPECT_EQ(book.cell(QStringLiteral("C%1").arg(modules + 1)), QStringLiteral("1,7"));
    const int fifth = book.rowOf(QStringLiteral("Компрессионные блоки, пластины-распорки, заглушки, ленты"));
    ASSERT_GT(fifth, modules);
    EXPECT_EQ(book.cell(QStringLiteral("A%1").arg(fifth + 1)), QStringLiteral("Блок 50%_A"));
    EXPECT_EQ(book.cell(QStringLiteral("C%1").arg(fifth + 1)), QStringLiteral("1,1"));
    EXPECT_EQ(book.cell(QStringLiteral("D%1").arg(fifth + 1)), QStringLiteral("2 шт"));
    // Section headings span all four columns and share one grey fill.
    for (const int heading : {frames, modules, fifth}) {
        EXPECT_TRUE(book.merged.contains(QStringLiteral("A%1:D%1").arg(heading))) << heading;
        EXPECT_EQ(book.styles.value(QStringLiteral("A%1").arg(heading)).toObject().value(QStringLiteral("fill")),
                  QStringLiteral("DCDCDC"));
    }
    const int closing = book.rowOf(QStringLiteral("Примечания"));
    EXPECT_EQ(book.cell(QStringLiteral("B%1").arg(closing + 1)), QStringLiteral("Монтаж по месту."));
    EXPECT_EQ(book.cell(QStringLiteral("B%1").arg(closing + 2)), QStringLiteral("Отверстия — по СНиП."));
    const int total = book.rowOf(QStringLiteral("Общая масса, кг"));
    // The two lines of notes take the two rows after the heading, and one more row lies between
    // them and the total: 2 + 2 = 4.
    EXPECT_EQ(total, closing + 4);
    // The doubled weights add up: 3 + 1.7 + 1.1 = 5.8.
    EXPECT_EQ(book.cell(QStringLiteral("C%1").arg(total)), QStringLiteral("5,8"));
    // Nothing may follow the total.
    EXPECT_EQ(book.rowCount, total);
}

// A transit whose frame's compression units are not of type 2 lists only its strips in the
// fifth section.
TEST_F(CXLSXReportTest, TransitWithoutListedCompressionUnitsShowsItsStrips)
{
    // Both updates come before the transit is added and written, so the report works with the
    // changed frame and outer size. An outer size of 250 by 350 has a perimeter of 2 x (250 + 350)
    // = 1200, which matches the 1,2 м expected for the strip.
    run({QStringLiteral("update Frames set ComprUnitType = 1 where FrameId = 1"),
         QStringLiteral("update DraftsInfo set ExternalX = 250, ExternalY = 350 where DraftInfoId = 1")});
    CJBSTransit& transit = addTransit(QStringLiteral("Ввод 5"), 2.0);
    transit.GetInstallation().SetStripId(CDatabaseId(Strip));
    // The unit is really there, so its absence from the section comes from the frame's type and
    // not from an empty transit.
    addObject(transit, CJBSSealedObject::KindCompressionUnit, 0.55);
    const WorkbookReadBack book = write(transit, QStringLiteral("ввод.xlsx"));
    const int fifth = book.rowOf(QStringLiteral("Компрессионные блоки, пластины-распорки, заглушки, ленты"));
    ASSERT_GT(fifth, 0);
    // The strip is in the first row under the heading, where a listed unit would otherwise stand.
    EXPECT_EQ(book.cell(QStringLiteral("A%1").arg(fifth + 1)), QStringLiteral("Уплотнительная лента ST91"));
    EXPECT_EQ(book.cell(QStringLiteral("D%1").arg(fifth + 1)), QStringLiteral("1,2 м"));
    // Leaves room for the strip and one further row, so no second article can have been listed.
    EXPECT_EQ(book.rowOf(QStringLiteral("Примечания")), fifth + 3);
}

// A transit on a frame that takes stayplates but not the listed compression units: the
// stayplates it counts in the total are rows of the fifth section, and the rows add up to it.
TEST_F(CXLSXReportTest, StayplatesCountedInTheTotalAreRowsOfTheWorkbook)
{
    // The two updates separate the conditions: the frame no longer lists compression units, while
    // its class accepts stayplates.
    run({QStringLiteral("update Frames set ComprUnitType = 1 where FrameId = %1").arg(FrameS4),
         QStringLiteral("update Classes set IsStayplateSupport = 1 where ClassId = %1").arg(ClassRS)});
    CJBSTransit& transit = addTransit(QStringLiteral("Ввод 7"), 3.25);
    // The frame and its draft are replaced together, so that the transit does not keep the draft
    // of the frame it was created with.
    transit.GetSealedFrame().SetFrameId(CDatabaseId(FrameS4));
    transit.GetSealedFrame().SetDraftInfoId(CDatabaseId(DraftS4));
    // A row of six modules across the first section of 120.
    for (int i = 0; i < 6; ++i)
        addModule(transit, Module27, 0.5, 20.0 * i, 27);
    const WorkbookReadBack book = write(transit, QStringLiteral("ввод 7.xlsx"));
    const int fifth = book.rowOf(QStringLiteral("Компрессионные блоки, пластины-распорки, заглушки, ленты"));
    ASSERT_GT(fifth, 0);
    EXPECT_TRUE(book.cell(QStringLiteral("A%1").arg(fifth + 1)).startsWith(QStringLiteral("Пластина-распорка")))
        << book.cell(QStringLiteral("A%1").arg(fifth + 1)).toStdString();
    const auto weightIn = [&book](int row) {
        return book.cell(QStringLiteral("C%1").arg(row)).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
    };
    const int totalRow = book.rowOf(QStringLiteral("Общая масса, кг"));
    ASSERT_GT(totalRow, fifth);
    double rows = 0.0;
    // The total row itself is left out, or its value would be counted twice.
    for (int row = 10; row < totalRow; ++row)
        rows += weightIn(row);
    // The frame and six modules alone make 3.25 + 6 x 0.5 = 6.25. If the stayplates entered the
    // total but had no row, the two sides would differ by exactly their weight.
    EXPECT_NEAR(rows, weightIn(totalRow), 1e-6);
}

/// The specification view's export commands, with the save chooser scripted.
class SpecificationExportTest : public CXLSXReportTest {
protected:
    // An answer has to be scripted before the export that asks for it; the prompts also keep a
    // record of the questions, which the tests read afterwards.
    ScriptedPrompts m_prompts;
    OpenedFiles m_opened;
};

TEST_F(SpecificationExportTest, TheChosenNameGetsItsExtensionAndTheFileOpensWhenAsked)
{
    struct Case {
        const char* chosen;
        const char* written;
        bool open;
    };
    // The extension is recognised in either case, but only at the end of the name: REPORT.XLSX
    // stays as it is, while a name ending in .bak gets .xlsx added. The first two cases lead to
    // the same path, so the second writes over an existing file. The last case does not open its
    // file, and the check after the cancelled export relies on that.
    const Case cases[] = {
        {"report", "report.xlsx", true},
        {"report.xlsx", "report.xlsx", false},
        {"REPORT.XLSX", "REPORT.XLSX", true},
        {"спецификация.xlsx.bak", "спецификация.xlsx.bak.xlsx", false},
    };
    CJBSTransit& transit = addTransit(QStringLiteral("A/B:1"), 7.25);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        m_opened.urls.clear();
        m_prompts.answerSaveFile(path(QString::fromUtf8(c.chosen)));
        const QString written = ExportSpecificationWorkbook(&m_db, transit, c.open);
        EXPECT_EQ(written, path(QString::fromUtf8(c.written)));
        EXPECT_TRUE(QFileInfo(written).isFile());
        // The address opened must be built from the returned path, extension included, and not
        // from the name typed in the dialog.
        EXPECT_EQ(m_opened.urls, c.open ? QList<QUrl>{QUrl::fromLocalFile(written)} : QList<QUrl>());
        const WorkbookReadBack book = readWorkbook(written);
        // Reads the frame's weight from the row under the first heading, so an existing file
        // without proper content would not pass.
        EXPECT_EQ(book.cell(QStringLiteral("C%1").arg(book.rowOf(QStringLiteral("Рамы и их детали")) + 1)),
                  QStringLiteral("7,25"));
    }
    ASSERT_EQ(m_prompts.fileChoices().size(), 4);
    // The suggested name comes from the transit's name A/B:1, with the slash and the colon each
    // replaced by an underscore.
    EXPECT_EQ(m_prompts.fileChoices()[0].fileName, QStringLiteral("A_B_1"));
    EXPECT_EQ(m_prompts.fileChoices()[0].filter, QStringLiteral("Файлы данных XLSX (*.xlsx)"));
    EXPECT_TRUE(m_prompts.fileChoices()[0].confirmOverwrite);
    EXPECT_TRUE(m_prompts.messages().isEmpty());

    // An empty choice stands for a cancelled dialog. The export then returns an empty path, and
    // nothing is opened even though opening was requested.
    m_prompts.answerSaveFile(QString());
    EXPECT_TRUE(ExportSpecificationWorkbook(&m_db, m_project, true).isEmpty()) << "cancelled";
    EXPECT_TRUE(m_opened.urls.isEmpty());
}

// The library's failure to write the file is reported with its reason, and nothing is opened.
TEST_F(SpecificationExportTest, AWorkbookThatCannotBeWrittenIsReportedAndNotOpened)
{
    addTransit(QStringLiteral("Т-1"), 3.5);
    // The folder in this path does not exist and must not be created by the export, so writing
    // fails after the name has been accepted.
    const QString unwritable = path(QStringLiteral("нет такой папки/проект.xlsx"));
    m_prompts.answerSaveFile(unwritable);
    // The failure brings up a message, so an answer to it is scripted as well.
    m_prompts.answerMessage(MessageService::Answer::Ok);
    EXPECT_TRUE(ExportSpecificationWorkbook(&m_db, m_project, true).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(unwritable));
    EXPECT_TRUE(m_opened.urls.isEmpty());
    // Exactly one message, checked fatally because the first entry is read next.
    ASSERT_EQ(m_prompts.messages().size(), 1);
    const ScriptedPrompts::Message& message = m_prompts.messages()[0];
    EXPECT_EQ(message.icon, MessageService::Icon::Stop);
    // The message must name both the file and the reason; the second check looks for words of the
    // library's own error text.
    EXPECT_TRUE(message.text.contains(unwritable)) << message.text.toStdString();
    EXPECT_TRUE(message.text.contains(QStringLiteral("xlsx file"))) << message.text.toStdString();

    QString error;
    // A failed result alone does not mean there is something to report: for an empty name the
    // error text stays empty, and a caller has to look at both.
    EXPECT_FALSE(CXLSXReport(&m_db).WriteProjectSpecification(m_project, QString(), false, &error));
    EXPECT_TRUE(error.isEmpty()) << "an empty name ends the export silently";
}

} // namespace
