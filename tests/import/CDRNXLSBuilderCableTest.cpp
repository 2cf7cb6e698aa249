/*
 * Runs whole cable-journal imports and checks what they leave in the project and in the reference
 * book. CDRNXLSReader walks a table of texts, with a parser that reads the columns by their roles
 * and a builder that works on the project and the database, and collects the outcome of the rows
 * by result code. Prompts are answered from a queue filled beforehand, and a progress object
 * records positions and can cancel. GoogleTest makes a new fixture object for each test, but
 * imports within one test build on each other, so their order matters.
 */
#include "ImportEngineFixture.h"

#include "import/CDRNXLSBuilderCable.h"
#include "import/CDRNXLSReader.h"
#include "import/DRNXLSParseWithMarksTypes.h"
#include "import/DRNXLSParseWithoutMarks.h"
#include "model/CJBSCablesType.h"
#include "model/CJBSMark.h"
#include "model/CJBSMarks.h"
#include "model/CJBSProject.h"
#include "model/CJBSProjectCablePipe.h"
#include "model/CJBSTransit.h"
#include "platform/InternalCheck.h"
#include "platform/StringTable.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using Counter = CJBSImportTransitConfig::Counter;

// Takes list index 0 in the tables, so the first data row is reported as row 1. The columns stand
// in the order of the default roles.
const QStringList header { "№ кабеля", "Ø, мм", "Марка", "Жилы", "Тип", "Маршрут" };

/// The list indexes of the rows kept under `code`.
std::vector<int> rowsOf(const ImportRowStates& results, int code)
{
    std::vector<int> rows;
    // A code that no row ended with may have no entry at all; it then reads as an empty list.
    const auto found = results.find(code);
    if (found != results.end()) {
        for (const ImportRowState& state : found->second)
            rows.push_back(state.listIndex);
    }
    return rows;
}

/// Cable journals walked into the fixture's project: journal id, diameter, mark name, veins,
/// cable type and route in columns 1 to 6, routes cut at commas.
class CableJournalTest : public ImportEngineFixture {
protected:
    // Runs one import with a new parser, builder and reader, so the result holds the rows of this
    // run alone while the project and the book keep what earlier runs left. `rows` starts with the
    // header. `roles` gives the column of id, diameter, mark, veins, type and route, counted from
    // 1, with 0 for a column that is absent.
    ImportRowStates importJournal(const std::vector<QStringList>& rows, bool fullReload = true,
        const ImportColumnRoles& roles = { 1, 2, 3, 4, 5, 6 })
    {
        // As the document does before every import.
        project().ResetImportState();
        CJBSProjectCablesPipes& cables = project().GetCablesPipes();
        // Takes the import flags of earlier runs off the cables, so that flags checked after this
        // import stem from it.
        for (auto it = cables.Begin(); it != cables.End(); ++it)
            it->second->ClearImportFlags(CJBSProjectCablePipe::ImportAllFlags);
        DRNXLSParseWithMarksTypes parser(/*withMarks=*/true, /*withCableTypes=*/true);
        parser.SetSeparators(QString(), QStringLiteral(","));
        CDRNXLSBuilderCable builder(&m_db, project());
        PreviewRows preview = previewRows(rows);
        CDRNXLSReader reader;
        // Run returns false when it was cancelled. cancelAfterMoves is 0 when the test asks for no
        // cancel, so the comparison expects true in that case and false otherwise.
        EXPECT_EQ(progress.cancelAfterMoves == 0, reader.Run(builder, parser, progress, project(), preview, roles,
            { fullReload, /*withMarks=*/true, /*marksMode=*/false }));
        return reader.GetResults();
    }

    CJBSProjectCablePipe* cable(const char* journalId)
    {
        return project().FindCablePipeByJournalId(QString::fromUtf8(journalId));
    }
};

TEST_F(CableJournalTest, RepeatedJournalIdsAddRoutesOrAreRefused)
{
    addMark("КВВГнг(А)-LS", "7х1,5", 14.3);
    // A repeated id adds its route when diameter, mark and veins agree with the first row. "14,3"
    // and "14.3" are the same diameter, but a mark in other letter case is a different mark.
    const ImportRowStates results
        = importJournal({ header, { "1К-101", "14,3", "КВВГнг(А)-LS", "7х1,5", "", "ЩР-1, КП-4" },
            { "1К-101", "14,3", "КВВГнг(А)-LS", "7х1,5", "", "КП-4, Отсек 12" },
            { "1К-101", "14.3", "КВВГнг(А)-LS", "7х1,5", "", "Отсек 12, ГРЩ" },
            { "1К-101", "14,3", "КВВГнг(А)-LS", "4х1,5", "", "Щ-9" }, // other veins
            { "1К-101", "14,3", "кввгнг(а)-ls", "7х1,5", "", "Щ-9" }, // other case
            { "2С-17", "21,6", "", "", "", "ЩР-1" }, { "2С-17", "21.6", "", "", "", "ГРЩ" },
            { "2С-17", "23,9", "", "", "", "Щ-9" }, // other diameter
            { "2С-18", "18,2", "", "", "", "КП-4" },
            { "2С-18", "14,3", "КВВГнг(А)-LS", "7х1,5", "", "Щ-9" } }); // a mark now

    EXPECT_EQ(rowsOf(results, ImportLoaded), (std::vector<int> { 1, 2, 3, 6, 7, 9 }));
    // The four refused rows are the ones that name "Щ-9". Its absence from the transit names below
    // shows that a refused row creates no transit either.
    EXPECT_EQ(rowsOf(results, ImportRepeatedCable), (std::vector<int> { 4, 5, 8, 10 }));
    EXPECT_EQ(journalIds(project()), (QStringList { "1К-101", "2С-17", "2С-18" }));
    EXPECT_EQ(transitNames(project()), (QStringList { "ГРЩ", "КП-4", "Отсек 12", "ЩР-1" }));
    EXPECT_EQ(transitCables(project(), "ЩР-1"), (QStringList { "1К-101", "2С-17" }));
    EXPECT_EQ(transitCables(project(), "КП-4"), (QStringList { "1К-101", "2С-18" }));
    EXPECT_EQ(transitCables(project(), "Отсек 12"), QStringList { "1К-101" });
    EXPECT_EQ(transitCables(project(), "ГРЩ"), (QStringList { "1К-101", "2С-17" }));
    // A cable without a mark keeps the diameter of its row and can be compared as a double. One
    // with a mark shows the diameter of the mark, which has been through the book.
    EXPECT_DOUBLE_EQ(cable("2С-17")->GetDiameter(), 21.6);
    EXPECT_EQ(cable("2С-18")->GetMark(), nullptr);
    ASSERT_NE(cable("1К-101")->GetMark(), nullptr);
    EXPECT_FLOAT_EQ(cable("1К-101")->GetDiameter(), 14.3f) << "the book keeps single precision";
    EXPECT_EQ(project().GetImportRowsRead(), 10);
    EXPECT_EQ(project().GetImportRowsLoaded(), 6);
}

TEST_F(CableJournalTest, AMarkTheReferenceBookLacksIsAddedAndFlagged)
{
    // Without a diameter column: a mark the book lacks is added with diameter 0.
    const ImportRowStates results
        = importJournal({ header, { "3Р-5", "", "АПвБбШп", "4х120", "", "ТП-2" },
                            { "3Р-6", "", "ПвПу2г", "1х240/35", "", "ТП-2" },
                            { "3Р-7", "", "ПвПу2г", "", "", "ТП-2" }, // no veins and no diameter
                            { "3Р-8", "", "АПвБбШп", "4х120", "", "ТП-3" } },
            /*fullReload=*/true, { 1, 0, 3, 4, 5, 6 });
    // Row 3 names a mark but no veins, which is not enough to find or add one, so it is refused
    // for its mark.
    EXPECT_EQ(rowsOf(results, ImportLoaded), (std::vector<int> { 1, 2, 4 }));
    EXPECT_EQ(rowsOf(results, ImportNoMark), std::vector<int> { 3 });
    EXPECT_DOUBLE_EQ(storedDiameter("ПвПу2г", "1х240/35"), 0.0);
    // Rows 1 and 2 are the cables loaded into this transit, and both have marks with diameter 0,
    // hence 2.
    EXPECT_EQ(project()
                  .FindTransitByName("ТП-2")
                  ->GetImportConfig()
                  .GetCounters()[Counter::CablesIncomplete],
        2);

    // With one: the row's diameter. A mark the project holds already is the project's.
    importJournal({ header, { "3Р-9", "41,3", "АСБл", "3х185", "", "ТП-2" },
                      { "3Р-10", "0", "АПвБбШп", "4х120", "", "ТП-3" } },
        /*fullReload=*/false);
    const CJBSMarks& marks = project().GetMarks(true);
    // Three rows over two imports name this mark. They have to share one object, which the count
    // and the pointer comparison below check. The "0" in the diameter column of 3Р-10 neither
    // refuses the row nor raises a question.
    int held = 0;
    for (int i = 0; i < marks.GetCount(); ++i)
        held += marks.GetAt(i)->GetName() == QStringLiteral("АПвБбШп") ? 1 : 0;
    EXPECT_EQ(held, 1);
    EXPECT_EQ(cable("3Р-10")->GetMark(), cable("3Р-5")->GetMark());
    EXPECT_FLOAT_EQ(storedDiameter("АСБл", "3х185"), 41.3f);
    EXPECT_EQ(storedMarks("АСБл"), 1);
    const CJBSMark* added = project().GetMarks(true).FindByNameAndVeins("АСБл", "3х185");
    ASSERT_NE(added, nullptr);
    EXPECT_TRUE(added->IsLocked()) << "added by the import";
    // Adding a mark and overwriting its diameter are told apart: a new mark is locked and not
    // flagged as changed, while one overwritten after a Yes is flagged and not locked, as the next
    // test shows.
    EXPECT_FALSE(added->IsDiameterChanged());
    EXPECT_FLOAT_EQ(added->GetDiameter(), 41.3f);
    EXPECT_EQ(cable("3Р-9")->GetMark(), added);
    EXPECT_EQ(
        cable("3Р-5")->GetMark(), project().GetMarks(true).FindByNameAndVeins("АПвБбШп", "4х120"));
    EXPECT_TRUE(m_prompts.messages().isEmpty()) << "a new mark asks nothing";
}

// One course of the question for two rows of the same mark. `answers` pairs each reply with its
// apply-to-all tick, `questions` is how often the user is asked, `stored` is the diameter left in
// the book, and `flagged` is the expected IsDiameterChanged.
struct QuestionCase {
    const char* veins;
    std::vector<std::pair<MessageService::Answer, bool>> answers;
    int questions;
    float stored;
    bool flagged;
};

TEST_F(CableJournalTest, TheDiameterQuestionWithAndWithoutApplyToAll)
{
    using A = MessageService::Answer;
    // Each case its own mark "ВБбШв" of 27.4 mm; two rows of 28.1 and 29 mm.
    const QuestionCase cases[] = {
        { "5х16", { { A::No, false }, { A::No, false } }, 2, 27.4f, false },
        { "5х25", { { A::No, true } }, 1, 27.4f, false },
        { "4х35", { { A::Yes, false }, { A::Yes, false } }, 2, 29.0f, true },
        { "4х50", { { A::Yes, true } }, 1, 29.0f, true },
    };
    // Counts on through all cases: the imports are not full reloads, so a repeated id would meet
    // the cable of an earlier case.
    int journalId = 0;
    for (const QuestionCase& c : cases) {
        const QString veins = QString::fromUtf8(c.veins);
        SCOPED_TRACE(c.veins);
        addMark("ВБбШв", veins, 27.4);
        // The replies are queued before the import because the questions come up while it runs.
        for (const auto& [answer, forAll] : c.answers)
            m_prompts.answerApplyToAll(answer, forAll);
        // The messages of all cases pile up in one list, so this case's own start here.
        const int before = m_prompts.messages().size();
        const QString first = QStringLiteral("4Н-%1").arg(++journalId);
        const QString second = QStringLiteral("4Н-%1").arg(++journalId);
        importJournal({ header, { first, "28,1", "ВБбШв", veins, "", "ЩО-2" },
                          { second, "29", "ВБбШв", veins, "", "ЩО-2" } },
            /*fullReload=*/false);
        // An ASSERT, since the lines below index the list by this count.
        ASSERT_EQ(m_prompts.messages().size() - before, c.questions);
        EXPECT_EQ(m_prompts.messages()[before].text,
            QStringLiteral("Марка ВБбШв %1 уже существует в базе данных с диаметром 27.40. "
                           "Перезаписать её с диаметром 28.10?")
                .arg(veins));
        if (c.questions == 2) {
            // The second question compares with what the first answer left. After a No the book
            // still has 27.40; after a Yes it already has 28.10, and 29.00 is offered against
            // that.
            const QString reference = c.stored > 28 ? "28.10" : "27.40";
            EXPECT_TRUE(m_prompts.messages()[before + 1].text.contains(
                "диаметром " + reference + ". Перезаписать её с диаметром 29.00"));
        }
        EXPECT_FLOAT_EQ(storedDiameter("ВБбШв", veins), c.stored);
        const CJBSMark* mark = project().GetMarks(true).FindByNameAndVeins("ВБбШв", veins);
        ASSERT_NE(mark, nullptr);
        EXPECT_FLOAT_EQ(mark->GetDiameter(), c.stored);
        EXPECT_EQ(mark->IsDiameterChanged(), c.flagged);
        EXPECT_FALSE(mark->IsLocked());
        // The cable follows its mark, not its row: after a No it shows 27.4 although the row said
        // 29.
        EXPECT_FLOAT_EQ(project().FindCablePipeByJournalId(second)->GetDiameter(), c.stored);
    }
}

TEST_F(CableJournalTest, TheDiameterTheBookHoldsAsksNothing)
{
    // The book keeps single precision: 87.3 comes back as 87.29999542.
    std::vector<QStringList> rows { header };
    // None of these values has an exact single-precision form. A row's double compared exactly
    // with the stored value would therefore raise a question for each of them.
    for (const double diameter : { 87.3, 63.7, 99.9, 12.35 }) {
        const QString name = QStringLiteral("АВВГ-%1").arg(diameter);
        addMark(name, "4х185", diameter);
        rows.push_back(
            { name, QString::number(diameter).replace('.', ','), name, "4х185", "", "ЩС" });
    }
    importJournal(rows);
    EXPECT_TRUE(m_prompts.messages().isEmpty());
    // Shows that the rows were really loaded, so the silence does not come from rows refused
    // earlier.
    EXPECT_EQ(transitCables(project(), "ЩС").size(), 4);
}

TEST_F(CableJournalTest, AHeaderOnlyFullReloadEmptiesTheProject)
{
    importJournal(
        { header, { "5А-1", "12", "", "", "", "ВК-1" }, { "5А-2", "13", "", "", "", "ВК-2" } });
    ASSERT_EQ(transitNames(project()).size(), 2);
    // Drops the positions of the first import, so that the check below sees the second alone.
    progress.positions.clear();

    const ImportRowStates results = importJournal({ header });
    EXPECT_TRUE(journalIds(project()).isEmpty());
    EXPECT_TRUE(transitNames(project()).isEmpty());
    EXPECT_EQ(project().GetImportRowsRead(), 0);
    EXPECT_EQ(project().GetImportRowsLoaded(), 0);
    EXPECT_EQ(progress.positions, std::vector<int> { 50 }) << "no per-row progress";
    EXPECT_EQ(progress.texts.last(), StringTable::text(40127));
    // The transits are gone from the project but stay listed as removed, so the import can still
    // be reported.
    EXPECT_EQ(project().GetRemovedTransits().size(), 2u);
    EXPECT_EQ(results.size(), 1u);
    EXPECT_TRUE(rowsOf(results, ImportLoaded).empty());
}

TEST_F(CableJournalTest, CancelHalfWayLeavesCablesAndTransitsUntouched)
{
    importJournal(
        { header, { "6Б-1", "11,2", "", "", "", "ВК-1" }, { "6Б-2", "9,7", "", "", "", "ВК-2" } });
    std::vector<QStringList> rows { header };
    // The seed is fixed, but the standard leaves the algorithm of the distribution to the library,
    // so the diameters can differ between platforms. The checks must not depend on them; the range
    // from 5 to 60 keeps zero out.
    std::mt19937 random(48);
    std::uniform_real_distribution<double> diameters(5.0, 60.0);
    for (int i = 1; i <= 10; ++i)
        rows.push_back({ QStringLiteral("7В-%1").arg(i), QString::number(diameters(random), 'f', 1),
            QStringLiteral("ПвВГ-%1").arg(i), "3х50", "", QStringLiteral("Щ-%1").arg(i % 3) });
    progress.positions.clear();
    progress.texts.clear();
    progress.cancelAfterMoves = 5;

    importJournal(rows, /*fullReload=*/true);
    // A completed full reload would have removed both cables, since neither id is in the new
    // table.
    EXPECT_EQ(journalIds(project()), (QStringList { "6Б-1", "6Б-2" }));
    EXPECT_EQ(transitNames(project()), (QStringList { "ВК-1", "ВК-2" }));
    EXPECT_EQ(project().GetImportRowsRead(), 5);
    EXPECT_EQ(project().GetImportRowsLoaded(), 5);
    // Five moves for five rows, 4 apart; the cancel takes effect once the fifth row has been
    // handled.
    EXPECT_EQ(progress.positions, (std::vector<int> { 4, 8, 12, 16, 20 }));
    EXPECT_FALSE(progress.texts.contains(StringTable::text(40127))) << "no finish";
    EXPECT_TRUE(progress.workerFinished);
    // Marks go into the book row by row during the walk, so the cancel does not take them back:
    // the mark of row 5 is there, that of row 6 was not reached.
    EXPECT_EQ(storedMarks("ПвВГ-5"), 1) << "reference-book writes stay";
    EXPECT_EQ(storedMarks("ПвВГ-6"), 0);
}

TEST_F(CableJournalTest, AFullReloadReplacesTheJournalAndANextPartAddsToIt)
{
    importJournal({ header, { "8Г-1", "10,5", "", "", "", "ВК-1, ВК-2" },
        { "8Г-2", "12,5", "", "", "", "ВК-2" }, { "8Г-3", "14,5", "", "", "", "ВК-3" } });
    importJournal(
        { header, { "8Г-4", "16,5", "", "", "", "ВК-4" }, { "8Г-1", "11", "", "", "", "ВК-1" } },
        /*fullReload=*/false);
    EXPECT_EQ(journalIds(project()), (QStringList { "8Г-1", "8Г-2", "8Г-3", "8Г-4" }));
    EXPECT_EQ(transitNames(project()), (QStringList { "ВК-1", "ВК-2", "ВК-3", "ВК-4" }));
    // Between imports a new diameter replaces the old one, 10.5 becoming 11. Within a single
    // import a second row with another diameter is refused, as for 2С-17 above.
    EXPECT_DOUBLE_EQ(cable("8Г-1")->GetDiameter(), 11.0);
    EXPECT_TRUE(cable("8Г-1")->IsChanged());
    EXPECT_TRUE(cable("8Г-4")->IsNew());

    // The full reload: 8Г-2 and 8Г-3 go, ВК-3 and ВК-4 too; ВК-2 keeps 8Г-1 and gains 8Г-5.
    importJournal({ header, { "8Г-1", "11", "", "", "", "ВК-1, вк-2" },
        { "8Г-5", "0,00", "", "", "", "ВК-2" }, { "8Г-6", "7,5", "", "", "", "ВК-2" },
        { "8Г-4", "16,5", "", "", "", "ВК-1" } });
    // 8Г-5 is missing because its diameter "0,00" is not usable, although its row names a transit
    // that stays.
    EXPECT_EQ(journalIds(project()), (QStringList { "8Г-1", "8Г-4", "8Г-6" }));
    EXPECT_EQ(transitNames(project()), (QStringList { "ВК-1", "ВК-2" }));
    // The route of 8Г-1 was written "вк-2": transit names are found without regard to case, unlike
    // mark names.
    EXPECT_EQ(transitCables(project(), "ВК-2"), (QStringList { "8Г-1", "8Г-6" }));
    const CJBSTransit* second = project().FindTransitByName("ВК-2");
    // до, доб., удал., изм., ошиб., после
    EXPECT_EQ(second->GetImportConfig().GetCounters(), (std::array<int, 6> { 2, 1, 1, 0, 0, 2 }));
    ASSERT_EQ(second->GetRemovedCables().size(), 1u);
    EXPECT_EQ(second->GetRemovedCables()[0].journalId, QStringLiteral("8Г-2"));
    // 8Г-1 was there and 8Г-4 arrives from ВК-4, which makes two.
    EXPECT_EQ(project().FindTransitByName("ВК-1")->GetImportConfig().GetCounters(),
        (std::array<int, 6> { 1, 1, 0, 0, 0, 2 }));
    // ВК-3 and ВК-4, which no loaded row names any more.
    ASSERT_EQ(project().GetRemovedTransits().size(), 2u);
}

TEST_F(CableJournalTest, CableTypesAreFoundOrAddedWhiteAfterTheBooksTypes)
{
    importJournal({ header, { "9Д-1", "8,8", "", "", "Power", "ШК-1" },
        { "9Д-2", "6,1", "", "", "Оптический", "ШК-1" },
        { "9Д-3", "4,4", "", "", "DATA", "ШК-1" },
        { "9Д-2", "6,1", "", "", "Контрольный", "ШК-2" },
        { "9Д-4", "7,5", "", "", "оптический", "ШК-2" } });
    // The book holds Power, Data and Fibre at places 1 to 3 of the user's order.
    for (const auto& [name, place] : { std::pair { "Оптический", 4 }, { "Контрольный", 5 } }) {
        // 16777215 is 0xFFFFFF, white.
        EXPECT_EQ(storedTypeValue(name, QStringLiteral("Color")), 16777215) << name;
        EXPECT_EQ(storedTypeValue(name, QStringLiteral("SortOrder")), place) << name;
    }
    // Three types of the book plus "Оптический" and "Контрольный"; "DATA" and "оптический" add
    // nothing.
    EXPECT_EQ(count(QStringLiteral("CablesTypes")), 5) << "a name in other letters finds its type";
    // A later row replaces the type.
    for (const auto& [journalId, type] : { std::pair { "9Д-1", "Power" }, { "9Д-2", "Контрольный" },
             { "9Д-3", "Data" }, { "9Д-4", "Оптический" } }) {
        // 9Д-2 stands in two rows with different types and both count, the later one winning. A
        // different type does not refuse a repeated id as a different mark does.
        ASSERT_NE(cable(journalId)->GetCablesType(), nullptr) << journalId;
        EXPECT_EQ(cable(journalId)->GetCablesType()->GetName(), QString::fromUtf8(type)) << journalId;
    }
    // A type found in the book keeps its own colour and is not turned white.
    EXPECT_EQ(cable("9Д-1")->GetCablesType()->GetColor(), 0x0000FFu);
}

TEST_F(CableJournalTest, RowsWithoutUsableDiameterAreReportedUnderCode4)
{
    project().ResetImportState();
    // These runs need other parsers than importJournal makes, so the parts are put together by
    // hand. Columns a parser does not use get role 0.
    DRNXLSParseWithoutMarks parser;
    CDRNXLSBuilderCable builder(&m_db, project());
    PreviewRows rows = previewRows({ header, { "10Е-1", "0,0", "", "", "", "ЩА" },
        { "10Е-2", "5,5", "", "", "", "ЩА" }, { "", "6", "", "", "", "ЩА" } });
    CDRNXLSReader reader;
    ASSERT_TRUE(reader.Run(
        builder, parser, progress, project(), rows, { 1, 2, 0, 0, 0, 6 }, { true, false, false }));
    EXPECT_EQ(rowsOf(reader.GetResults(), ImportInvalidDiameter), std::vector<int> { 1 });
    // Row 3 has a usable diameter but no journal id, so the record itself is refused.
    EXPECT_EQ(rowsOf(reader.GetResults(), ImportInvalidRecord), std::vector<int> { 3 });
    EXPECT_EQ(journalIds(project()), QStringList { "10Е-2" });

    // The cable-type column alone: a diameter cell without number passes the status checks.
    DRNXLSParseWithMarksTypes typesOnly(/*withMarks=*/false, /*withCableTypes=*/true);
    CDRNXLSBuilderCable second(&m_db, project());
    rows = previewRows({ header, { "10Е-3", "н/д", "", "", "Power", "ЩА" } });
    ASSERT_TRUE(reader.Run(second, typesOnly, progress, project(), rows, { 1, 2, 0, 0, 5, 6 },
        { false, false, false }));
    // The same reader ran twice without ClearResults, so the list holds row 1 of the first run and
    // row 1 of the second.
    EXPECT_EQ(rowsOf(reader.GetResults(), ImportInvalidDiameter), (std::vector<int> { 1, 1 }));

    // With marks: a row whose mark is there is refused for its diameter, one without for its
    // mark.
    DRNXLSParseWithMarksTypes withMarks(/*withMarks=*/true, /*withCableTypes=*/false);
    CDRNXLSBuilderCable third(&m_db, project());
    reader.ClearResults();
    rows = previewRows({ header, { "10Е-4", "н/д", "ВВГнг-LS", "3х2,5", "", "ЩА" },
        { "10Е-5", "—", "", "", "", "ЩА" }, { "10Е-6", "", "КГтп-ХЛ", "4х16", "", "ЩА" },
        { "10Е-7", "9,6", "ВВГнг-LS", "3х1,5", "", "ЩА" } });
    ASSERT_TRUE(reader.Run(third, withMarks, progress, project(), rows, { 1, 2, 3, 4, 0, 6 },
        { false, true, false }));
    // Row 3 has a mark and an empty cell in a mapped diameter column, and is refused. When the
    // column is not mapped at all, with role 0, such a mark is added with diameter 0 instead.
    EXPECT_EQ(rowsOf(reader.GetResults(), ImportInvalidDiameter), (std::vector<int> { 1, 3 }));
    EXPECT_EQ(rowsOf(reader.GetResults(), ImportNoMark), std::vector<int> { 2 });
    EXPECT_EQ(rowsOf(reader.GetResults(), ImportLoaded), std::vector<int> { 4 });
}

TEST_F(CableJournalTest, ARoleArrayTooShortForTheParserIsRefusedBeforeTheWalk)
{
    DRNXLSParseWithMarksTypes parser(true, false);
    CDRNXLSBuilderCable builder(&m_db, project());
    PreviewRows rows = previewRows({ header, { "11Ж-1", "5", "", "", "", "ЩА" } });
    CDRNXLSReader reader;
    // Collects failed internal checks so that they can be counted; it has to exist before Run is
    // called.
    InternalCheck::Capture checks;
    // Five roles end at the veins, so the sixth place, which holds the route, is missing.
    EXPECT_FALSE(reader.Run(
        builder, parser, progress, project(), rows, { 1, 2, 3, 4, 5 }, { true, true, false }));
    EXPECT_EQ(checks.failures().size(), 1u);
    EXPECT_EQ(rows.size(), 2u) << "nothing walked";
    EXPECT_TRUE(progress.positions.empty());
}

} // namespace
