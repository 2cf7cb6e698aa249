/*
 * Runs lists of cable marks through the import reader and the mark builder, then checks the marks
 * book, the marks loaded in the project and the project's import records. A test first stores the
 * known marks and queues its answers to the diameter questions, then imports, and last compares
 * row codes, diameters and the questions asked. Answers are used up in the order the questions
 * come, so they must be queued before the import and in that order. Row indexes in the results
 * count the header as 0, so the first mark is row 1.
 */
#include "ImportEngineFixture.h"

#include "import/CDRNXLSBuilderMark.h"
#include "import/CDRNXLSReader.h"
#include "import/DRNXLSParseMarks.h"
#include "model/CJBSMark.h"
#include "model/CJBSMarks.h"
#include "model/CJBSProject.h"
#include "persistence/CJBSMark_Serializator.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using A = MessageService::Answer;

/// Mark lists: name, veins and diameter in columns 1 to 3, walked into the fixture's book.
class MarkListTest : public ImportEngineFixture {
protected:
    // One reader walks the preview rows through the parser and the builder. Run must return true
    // for a full walk and false when the test has set progress.cancelAfterMoves, so a cancel test
    // sets that before it calls. The row states are returned in both cases.
    ImportRowStates importMarks(const std::vector<QStringList>& rows)
    {
        DRNXLSParseMarks parser;
        CDRNXLSBuilderMark builder(&m_db, project());
        PreviewRows preview = previewRows(rows);
        CDRNXLSReader reader;
        // The column numbers follow the header: 3 is the diameter, 1 the name and 2 the veins.
        EXPECT_EQ(progress.cancelAfterMoves == 0, reader.Run(builder, parser, progress, project(), preview, { 3, 1, 2 },
            { /*finishArgument=*/true, /*withMarks=*/false, /*marksMode=*/true }));
        return reader.GetResults();
    }

    /// Stores a cable mark and has the project hold it, as its cables refer to it.
    void addProjectMark(const QString& name, const QString& veins, double diameter)
    {
        // The new mark is given no name, veins or diameter here. addMark writes them to the book
        // and returns the id, and Load fills the mark by that id, so SetId has to come before
        // Load.
        auto* mark = new CJBSMark(/*isCable=*/true);
        mark->SetId(addMark(name, veins, diameter));
        CJBSMark_Serializator(&m_db, mark).Load(project().GetCategories(true));
        project().GetMarks(true).Add(mark);
    }

    CJBSMark* projectMark(const QString& name, const QString& veins)
    {
        return project().GetMarks(true).FindByNameAndVeins(name, veins);
    }

    /// The journal ids (here: the mark names) and list indexes kept under `code`.
    static std::vector<int> rowsOf(const ImportRowStates& results, int code)
    {
        std::vector<int> rows;
        // A code that no row got may have no entry. The list then stays empty, which is what the
        // tests for an absent code compare with.
        if (const auto found = results.find(code); found != results.end()) {
            for (const ImportRowState& state : found->second)
                rows.push_back(state.listIndex);
        }
        return rows;
    }

    /// The questions asked so far: the mark's full name each was about.
    QStringList questionedMarks() const
    {
        QStringList names;
        for (const auto& message : m_prompts.messages()) {
            const QString text = message.text;
            // Cuts out what stands between the first space and " уже". In "Марка АВБбШв 4х50 уже
            // существует..." the space is at 5, so the cut starts at 6 and takes 11 characters:
            // "АВБбШв 4х50". A change to the question's wording has to be followed here.
            const qsizetype start = text.indexOf(' ') + 1;
            names.append(text.mid(start, text.indexOf(QStringLiteral(" уже")) - start));
        }
        return names;
    }

    const QStringList header { "Марка", "Число и сечение жил", "Диаметр, мм" };
};

TEST_F(MarkListTest, AMarkTheFileRepeatsIsAppliedOnceFromItsFirstRow)
{
    const ImportRowStates results = importMarks({ header, { "ПвПу2г", "1х240/35", "41,8" },
        { "ПвПу2г", "1х240/35", "44,2" }, // repeated, other diameter
        { "пвпу2г", "1х240/35", "41,8" }, // the book ignores letter case
        { "ПвПу2г", "1х185/25", "38,6" }, // other veins: another mark
        { "ВВГнг", "3х2,5", "9,6" }, { "ВВГнг", "3х2,5", "9,6" } });

    // A mark is known by name and veins together, and its first row decides. Row 2 repeats row 1
    // with 44,2 and is dropped, so the book holds 41.8.
    EXPECT_EQ(rowsOf(results, ImportLoaded), (std::vector<int> { 1, 4, 5 }));
    EXPECT_EQ(rowsOf(results, ImportRepeatedMark), (std::vector<int> { 2, 3, 6 }));
    EXPECT_FLOAT_EQ(storedDiameter("ПвПу2г", "1х240/35"), 41.8f);
    EXPECT_FLOAT_EQ(storedDiameter("ПвПу2г", "1х185/25"), 38.6f);
    EXPECT_EQ(storedMarks("ПвПу2г"), 2);
    EXPECT_EQ(storedMarks("ВВГнг"), 1);
    ASSERT_EQ(project().GetImportMarkRecords().size(), 3u);
    for (const ImportMarkRecord& record : project().GetImportMarkRecords())
        EXPECT_TRUE(record.added) << record.name.toStdString();
    // The records follow the order of the loaded rows 1, 4 and 5, so index 1 is row 4.
    EXPECT_EQ(project().GetImportMarkRecords()[1].veins, QStringLiteral("1х185/25"));
    EXPECT_TRUE(m_prompts.messages().isEmpty()) << "new marks ask nothing";
    // The header is not counted, so seven rows give six read. The three repeats count as read but
    // not as loaded.
    EXPECT_EQ(project().GetImportRowsRead(), 6);
    EXPECT_EQ(project().GetImportRowsLoaded(), 3);
    EXPECT_EQ(progress.positions.back(), 100);
}

TEST_F(MarkListTest, KnownMarksTakeTheFilesDiameterAfterTheQuestion)
{
    // Loaded in the project: КВВГ 10х1 (equal diameter), АВБбШв 4х50 and 4х70 (other diameters).
    // Not loaded: АВБбШв 4х95 and 4х120 (other diameters).
    addProjectMark("КВВГ", "10х1", 15.3);
    addProjectMark("АВБбШв", "4х50", 27.1);
    addProjectMark("АВБбШв", "4х70", 30.4);
    addMark("АВБбШв", "4х95", 33.9);
    addMark("АВБбШв", "4х120", 36.2);
    // One answer for each differing diameter, in the order of the questions. КВВГ already has the
    // file's 15,3 and uses none, so five rows take four answers.
    m_prompts.answerApplyToAll(A::Yes, false); // 4х50
    m_prompts.answerApplyToAll(A::No, false); // 4х70
    m_prompts.answerApplyToAll(A::Yes, false); // 4х95
    m_prompts.answerApplyToAll(A::No, false); // 4х120

    importMarks({ header, { "КВВГ", "10х1", "15,3" }, { "АВБбШв", "4х50", "28,45" },
        { "АВБбШв", "4х70", "31" }, { "АВБбШв", "4х95", "35,15" }, { "АВБбШв", "4х120", "37" } });

    ASSERT_EQ(m_prompts.messages().size(), 4);
    // The question prints both diameters with a point and two decimals, so 27.1 becomes 27.10 and
    // the file's "28,45" becomes 28.45.
    EXPECT_EQ(m_prompts.messages()[0].text,
        QStringLiteral("Марка АВБбШв 4х50 уже существует в базе данных с диаметром 27.10. "
                       "Перезаписать её с диаметром 28.45?"));
    EXPECT_FLOAT_EQ(storedDiameter("КВВГ", "10х1"), 15.3f);
    EXPECT_FLOAT_EQ(storedDiameter("АВБбШв", "4х50"), 28.45f);
    EXPECT_FLOAT_EQ(storedDiameter("АВБбШв", "4х70"), 30.4f);
    EXPECT_FLOAT_EQ(storedDiameter("АВБбШв", "4х95"), 35.15f);
    EXPECT_FLOAT_EQ(storedDiameter("АВБбШв", "4х120"), 36.2f);

    const CJBSMark* equal = projectMark("КВВГ", "10х1");
    ASSERT_NE(equal, nullptr);
    EXPECT_FALSE(equal->IsDiameterChanged());
    EXPECT_DOUBLE_EQ(equal->GetDiameter(), 15.3) << "the file's diameter, without the flag";
    EXPECT_TRUE(projectMark("АВБбШв", "4х50")->IsDiameterChanged());
    EXPECT_DOUBLE_EQ(projectMark("АВБбШв", "4х50")->GetDiameter(), 28.45);
    EXPECT_FALSE(projectMark("АВБбШв", "4х70")->IsDiameterChanged());
    // A declined mark keeps the diameter that came from the book, hence the tolerance. Marks that
    // took the file's value are compared as doubles.
    EXPECT_NEAR(projectMark("АВБбШв", "4х70")->GetDiameter(), 30.4, 1e-5);

    // 4х50 was accepted too, but it is loaded and carries the change in its own flag. 4х95 has no
    // loaded mark to flag, so its change is kept as a record. Declined marks leave neither.
    ASSERT_EQ(project().GetImportMarkRecords().size(), 1u) << "only the changed mark not loaded";
    const ImportMarkRecord& record = project().GetImportMarkRecords()[0];
    EXPECT_FALSE(record.added);
    EXPECT_EQ(record.veins, QStringLiteral("4х95"));
    EXPECT_DOUBLE_EQ(record.diameter, 35.15);
}

TEST_F(MarkListTest, QuestionsComeInAscendingMarkIdWithAndWithoutApplyToAll)
{
    std::mt19937 random(4812);
    // The book's diameters lie between 6 and 70 and the file's are such a number plus 80, so at
    // least 86. Each one differs from the book's, and 80 tells afterwards which of the two was
    // kept, whatever numbers the generator gives.
    std::uniform_real_distribution<double> diameters(6.0, 70.0);
    const QStringList veins { "2х1,5", "3х4", "4х10", "5х16", "7х2,5" };
    for (const QString& v : veins)
        addMark("КГтп-ХЛ", v, diameters(random));
    // The file names the marks in the reverse of their ids, each with another diameter.
    std::vector<QStringList> rows { header };
    for (qsizetype i = veins.size() - 1; i >= 0; --i)
        rows.push_back({ "КГтп-ХЛ", veins[i], QString::number(diameters(random) + 80.0, 'f', 1) });

    m_prompts.answerApplyToAll(A::No, false);
    m_prompts.answerApplyToAll(A::Yes, true); // decides the three later marks
    importMarks(rows);

    ASSERT_EQ(m_prompts.messages().size(), 2);
    EXPECT_EQ(questionedMarks(), (QStringList { "КГтп-ХЛ 2х1,5", "КГтп-ХЛ 3х4" }));
    EXPECT_LT(storedDiameter("КГтп-ХЛ", "2х1,5"), 80.0);
    for (const QString& v : veins.mid(1))
        EXPECT_GT(storedDiameter("КГтп-ХЛ", v), 80.0) << v.toStdString();
    // The four accepted marks are not loaded in the project, so each leaves a record. The declined
    // 2х1,5 leaves none.
    EXPECT_EQ(project().GetImportMarkRecords().size(), 4u);
}

TEST_F(MarkListTest, AFinishThatFailsLeavesBookAndProjectAsTheyWere)
{
    // Both cases below run on the same book and project, so the second also needs the first to
    // have left 11.6 and 12.8 in place.
    addProjectMark("НРШМ", "3х1,5", 11.6);
    addProjectMark("НРШМ", "3х2,5", 12.8);
    struct Case {
        const char* name;
        const char* table;
        const char* condition;
    };
    // A known mark's diameter that cannot be written, and a new mark that is not stored.
    for (const Case& c : { Case { "update refused", "MarksCables", "old.Veins = '3х2,5'" },
             Case { "insert refused", "MarksCables", "new.Name = 'НРШМнг'" } }) {
        SCOPED_TRACE(c.name);
        // The condition refuses a single write. In the first case the update of 3х1,5 is allowed
        // and that of 3х2,5 is not, so finding 11.6 afterwards shows that the finish takes effect
        // as a whole or not at all.
        failWritesTo(c.table, c.condition);
        m_prompts.answerApplyToAll(A::Yes, true);
        // After a failed finish all rows are listed under ImportInvalidRecord, the header's index
        // 0 included.
        const ImportRowStates results = importMarks({ header, { "НРШМнг", "3х1,5", "12,1" },
            { "НРШМ", "3х1,5", "13,4" }, { "НРШМ", "3х2,5", "14,7" } });
        allowWritesTo(c.table);

        // No row shows as loaded: none was stored.
        EXPECT_EQ(rowsOf(results, ImportInvalidRecord), (std::vector<int> { 0, 1, 2, 3 }));
        EXPECT_EQ(rowsOf(results, ImportLoaded), std::vector<int> {});
        EXPECT_EQ(storedMarks("НРШМнг"), 0);
        EXPECT_FLOAT_EQ(storedDiameter("НРШМ", "3х1,5"), 11.6f);
        EXPECT_FLOAT_EQ(storedDiameter("НРШМ", "3х2,5"), 12.8f);
        EXPECT_NEAR(projectMark("НРШМ", "3х1,5")->GetDiameter(), 11.6, 1e-5);
        EXPECT_FALSE(projectMark("НРШМ", "3х1,5")->IsDiameterChanged());
        EXPECT_TRUE(project().GetImportMarkRecords().empty()) << "nothing under the null id";
    }
}

TEST_F(MarkListTest, CancelDuringTheWalkChangesNothing)
{
    addMark("СИП-4", "4х16", 17.5);
    // The walk stops before row 3. By then it has read СИП-4 with another diameter and still asked
    // nothing, because the questions belong to the finish, which a cancelled walk does not reach.
    progress.cancelAfterMoves = 2;
    importMarks({ header, { "СИП-2", "4х25", "24,9" }, { "СИП-4", "4х16", "18,2" },
        { "СИП-3", "1х70", "12,4" } });
    EXPECT_EQ(storedMarks("СИП-2"), 0);
    EXPECT_FLOAT_EQ(storedDiameter("СИП-4", "4х16"), 17.5f);
    EXPECT_TRUE(m_prompts.messages().isEmpty());
    EXPECT_EQ(project().GetImportRowsRead(), 2);
    // This counts the rows the walk accepted, not the marks stored, so it is 2 although the book
    // is unchanged.
    EXPECT_EQ(project().GetImportRowsLoaded(), 2);
    EXPECT_TRUE(project().GetImportMarkRecords().empty());
}

TEST_F(MarkListTest, RowsThatAreNoMarksAreReportedUnderTheirCodes)
{
    const ImportRowStates results = importMarks({ header, { "ППГнг", "3х(1х2,5)", "10,2" },
        { "", "3х2,5", "10,2" }, { "ППГнг", "3х2,5", "0" }, { "ППГнг", "3х2,5", "10,2" } });
    // Row 1 is refused for its bracketed veins. Rows 3 and 4 name the same mark, and row 4 still
    // loads: a row refused for its diameter 0 does not make the next one a repeat.
    EXPECT_EQ(rowsOf(results, ImportInvalidRecord), std::vector<int> { 1 });
    EXPECT_EQ(rowsOf(results, ImportNoMark), std::vector<int> { 2 });
    EXPECT_EQ(rowsOf(results, ImportInvalidDiameter), std::vector<int> { 3 });
    EXPECT_EQ(rowsOf(results, ImportLoaded), std::vector<int> { 4 });
}

} // namespace
