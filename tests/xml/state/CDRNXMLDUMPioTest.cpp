/*
 * Checks that a project and its journal of removed items survive being written as XML by
 * CDRNXMLDUMPio and read back, and that damaged files are refused with a message. Tests on
 * StateDumpTest share one catalogue database, one dump and one journal: a file, hand-made by
 * stateFile or dumped from a filled project, is loaded into a new project, whose objects or text
 * description are then compared. The journal must be set as the project's observer before loading,
 * since the file's elements after the project go there. Several tests change the catalogue between
 * writing and loading, to see which rows a cable finds again. Tests without the fixture use a dump
 * with no database.
 */
#include "xml/state/CDRNXMLDUMPio.h"

#include "CatalogueFixture.h"
#include "StateTestSupport.h"
#include "support/QStringPrinter.h"
#include "model/CJBSCablesType.h"
#include "model/CJBSCategory.h"
#include "model/CJBSMark.h"
#include "model/CJBSSealedModule.h"
#include "model/CJBSTransit.h"
#include "persistence/CJBSCable_Serializator.h"
#include "persistence/CJBSCablesType_Serializator.h"
#include "persistence/CJBSProject_Serializator.h"
#include "persistence/DatabaseTransitMapper.h"
#include "xml/state/StateFile.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

// Loads the bytes through an in-memory device and returns only success or failure; tests that need
// the error text call LoadDump themselves. QBuffer ignores setData once it is open, so the data is
// set first.
bool loadBytes(CDRNXMLDUMPio& dump, CJBSProject& project, const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return dump.LoadDump(project, buffer);
}

/// A state file around `content` of a project element with `attributes`, followed by the
/// top-level `journal` elements.
QByteArray stateFile(const QByteArray& content, const QByteArray& journal = {},
    const QByteArray& attributes = "id=\"7\" project_uid=\"U1\" version=\"1\"")
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n\r\n<project "
        + attributes + ">\r\n" + content + "</project>\r\n" + journal;
}

// Compares the lists as one text each, so that on a mismatch gtest shows a line by line difference
// instead of two whole lists.
void expectLines(const QStringList& expected, const QStringList& actual)
{
    EXPECT_EQ(expected.join(QLatin1Char('\n')).toStdString(),
        actual.join(QLatin1Char('\n')).toStdString());
}

// Gives each test a fresh database, dump and journal. The tests count on catalogue rows they do
// not insert themselves: cable mark 17 of category 3 with diameter 12.5, pipe mark 8 of category 4
// with diameter 33, and cable type 5 named Signal. Changing those rows breaks expectations across
// the tests.
class StateDumpTest : public CatalogueFixture {
protected:
    QStringList catalogueStatements() const override { return referenceRowStatements(); }

    /// The designed project written and read back into a new project with `m_journal`.
    std::unique_ptr<CJBSProject> roundTrip(const CJBSProject& original)
    {
        // The observer is set before loading, or the file's journal elements would not reach
        // m_journal. The load is checked with EXPECT because gtest's ASSERT macros cannot be used
        // in a function that returns a value.
        auto loaded = newProject();
        loaded->SetObserver(&m_journal);
        EXPECT_TRUE(loadBytes(m_dump, *loaded, dumpBytes(m_dump, original)));
        return loaded;
    }

    // The fixture's database is a member of the base class, so it exists before its address is
    // taken here. The one dump serves both for writing and for loading within a test.
    CDRNXMLDUMPio m_dump { &m_db };
    // Projects loaded in a test body point to this journal; being a fixture member, it outlives
    // them.
    CDRNDocProcessingHistory m_journal;
};

TEST_F(StateDumpTest, DesignedProjectComesBackEqualWithItsJournal)
{
    // Declared before the project that observes through it, so that it is destroyed after the
    // project.
    CDRNDocProcessingHistory originalJournal;
    auto original = newProject();
    original->SetObserver(&originalJournal);
    fillDesignedProject(*original);
    removeIntoJournal(*original);
    // Makes sure the journal has entries to compare; two empty journals would also be equal.
    ASSERT_EQ(describeJournal(originalJournal).size(), 3);
    auto loaded = roundTrip(*original);
    expectLines(describeProject(*original), describeProject(*loaded));
    expectLines(describeJournal(originalJournal), describeJournal(m_journal));
    // Written again, the loaded project gives the same file.
    EXPECT_EQ(dumpBytes(m_dump, *original), dumpBytes(m_dump, *loaded));
}

// Looks at object identity, which a comparison of descriptions cannot show: K-12 stands in two
// transits, and in a module of the first, yet must be one object in the loaded project.
TEST_F(StateDumpTest, SharedCableComesBackAsOneObjectWithItsReferences)
{
    auto original = newProject();
    fillDesignedProject(*original);
    auto loaded = roundTrip(*original);
    CJBSProjectCablePipe* k12 = loaded->FindCablePipeByJournalId(QStringLiteral("K-12"));
    ASSERT_NE(k12, nullptr);
    CJBSTransit* designed = loaded->GetTransits().GetAt(0);
    CJBSTransit* cleared = loaded->GetTransits().GetAt(1);
    EXPECT_TRUE(designed->ContainsCable(k12));
    EXPECT_TRUE(cleared->ContainsCable(k12));
    EXPECT_EQ(designed->FindModuleWithCable(k12), designed->GetSealedObjects().GetModuleAt(0));
    // The references are read from the database into the project's books.
    ASSERT_NE(k12->GetMark(), nullptr);
    EXPECT_EQ(k12->GetMark()->GetName(), QStringLiteral("MK"));
    EXPECT_EQ(k12->GetMark()->GetVeins(), QStringLiteral("3x2.5"));
    ASSERT_NE(k12->GetCablesType(), nullptr);
    EXPECT_EQ(k12->GetCablesType()->GetName(), QStringLiteral("Signal"));
    CJBSProjectCablePipe* pipe = loaded->FindCablePipeByJournalId(QStringLiteral("P-1"));
    ASSERT_NE(pipe, nullptr);
    // Compares pointers, not ids: the pipe must refer to the very mark object held in the
    // project's book of pipe marks. The argument false selects the pipe marks, true the cable
    // marks.
    EXPECT_EQ(pipe->GetMark(), loaded->GetMarks(/*cables=*/false).FindById(CDatabaseId(8)));
    EXPECT_DOUBLE_EQ(pipe->GetDiameter(), 33);
}

// Feeds one element of each kind after the project element, and some with id 0. An element with id
// 0 was not in the database, so its removal needs no record: of two transits, two modules and two
// cables at the top level, only 13, 53 and 45 are kept.
TEST_F(StateDumpTest, JournalElementsGoToTheObserverAndGroupsToTheProject)
{
    const QByteArray journal
        = "<transit id=\"13\" name=\"gone\">\r\n"
          "\t<frame id=\"13\" class_id=\"1\" size_x=\"600\" size_y=\"300\">\r\n\t</frame>\r\n"
          "\t<module id=\"0\" name=\"M\" module_id=\"103\">\r\n\t</module>\r\n"
          "</transit>\r\n"
          "<transit id=\"0\" name=\"never stored\">\r\n</transit>\r\n"
          "<module id=\"53\" name=\"M60\" module_id=\"103\" external_x=\"60\">\r\n"
          "\t<cable id=\"41\" journal_id=\"K-12\">\r\n\t</cable>\r\n</module>\r\n"
          "<module id=\"0\" name=\"new\" module_id=\"103\">\r\n</module>\r\n"
          "<compression_unit id=\"61\" compr_unit_id=\"1\" top_left_Y=\"20\">\r\n"
          "</compression_unit>\r\n"
          "<cover_plate id=\"62\" seal_entry_id=\"1\" image=\"cp\">\r\n</cover_plate>\r\n"
          "<cable id=\"45\" journal_id=\"K-99\" diameter=\"9\" is_cable=\"1\">\r\n</cable>\r\n"
          "<cable id=\"0\" journal_id=\"K-98\">\r\n</cable>\r\n"
          "<cables-pipes-group>\r\n\t<cable id=\"46\" journal_id=\"K-50\">\r\n\t</cable>\r\n"
          "</cables-pipes-group>\r\n";
    // The project itself holds K-12, which the removed module 53 also names; this shows that the
    // module's cable entry neither fills the module nor adds a second cable.
    const QByteArray project
        = "<cable id=\"41\" journal_id=\"K-12\" diameter=\"10\">\r\n</cable>\r\n";
    auto loaded = newProject();
    loaded->SetObserver(&m_journal);
    ASSERT_TRUE(loadBytes(m_dump, *loaded, stateFile(project, journal)));

    // A removed transit goes to the journal and must not appear among the project's own transits.
    EXPECT_EQ(loaded->GetTransits().GetCount(), 0);
    ASSERT_EQ(m_journal.GetRemovedTransits().GetCount(), 1);
    const CJBSTransit& transit = *m_journal.GetRemovedTransits().GetAt(0);
    EXPECT_EQ(transit.GetId().GetValue(), 13);
    // Although it is kept by the journal, the removed transit still refers to the project it was
    // loaded for.
    EXPECT_EQ(transit.GetProject(), loaded.get());
    // The module inside transit 13 has id 0 and is still counted: the rule that drops id 0 holds
    // for top-level elements, not for the parts of a removed transit.
    EXPECT_EQ(transit.GetSealedObjects().GetCount(), 1);
    double width = 0, height = 0;
    transit.GetSealedFrame().GetSize(width, height);
    EXPECT_EQ(width, 600);
    EXPECT_EQ(height, 300);

    const CJBSSealedObjects& objects = m_journal.GetRemovedSealedObjects();
    // Three objects remain in file order: module 53, compression unit 61 and cover plate 62. The
    // module with id 0 is left out, which is why the unit stands at index 1 and the plate at index
    // 2.
    ASSERT_EQ(objects.GetCount(), 3);
    const CJBSSealedModule* module = objects.GetModuleAt(0);
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(module->GetId().GetValue(), 53);
    EXPECT_TRUE(module->IsEmpty()) << "a removed module comes back without cables";
    EXPECT_EQ(objects.GetAt(1)->GetKind(), CJBSSealedObject::KindCompressionUnit);
    double x = 0, y = 0;
    objects.GetAt(1)->GetPosition(x, y);
    EXPECT_EQ(y, 20);
    EXPECT_EQ(objects.GetAt(2)->GetKind(), CJBSSealedObject::KindCoverPlate);
    // The file gives the image as cp, and the object answers with the extension added.
    EXPECT_EQ(objects.GetAt(2)->GetImage(), QStringLiteral("cp.jpg"));

    const CJBSProjectCablesPipes& cables = m_journal.GetRemovedCables();
    // K-99 has id 45 and is kept; K-98 has id 0 and is dropped.
    ASSERT_EQ(cables.GetCount(), 1);
    EXPECT_EQ(cables.Begin()->second->GetJournalId(), QStringLiteral("K-99"));
    EXPECT_EQ(loaded->FindCablePipeByJournalId(QStringLiteral("K-99")), nullptr);
    // The group's cable joins the project; the journal's cables do not.
    EXPECT_NE(loaded->FindCablePipeByJournalId(QStringLiteral("K-50")), nullptr);
    // The two are K-12 from the project element and K-50 from the group after it.
    EXPECT_EQ(loaded->GetCablesPipes().GetCount(), 2);
}

// One transit holds several entries that cannot be read in full, each followed by good ones. Every
// check after a bad entry therefore also shows that the reader went on at the right place, down to
// the sleeve and the installation near the end of the transit.
TEST_F(StateDumpTest, FrameWithoutClassAndModuleWithoutCatalogueIdKeepTheRestOfTheTransit)
{
    const QByteArray content
        = "<transit id=\"11\" name=\"T\">\r\n"
          "\t<frame id=\"11\" class_id=\"0\" frame_id=\"4\">\r\n\t</frame>\r\n"
          "\t<cable id=\"41\" journal_id=\"K-1\" diameter=\"10\">\r\n\t</cable>\r\n"
          "\t<module id=\"51\" name=\"lost\" module_id=\"0\">\r\n"
          "\t\t<cable id=\"41\" journal_id=\"K-1\">\r\n\t\t</cable>\r\n\t</module>\r\n"
          "\t<module id=\"52\" name=\"unknown class\" module_id=\"9999\" external_x=\"60\">\r\n"
          "\t\t<cable id=\"41\" journal_id=\"K-1\">\r\n\t\t</cable>\r\n\t</module>\r\n"
          "\t<mystery id=\"1\">\r\n\t\t<module id=\"99\" name=\"inner\" module_id=\"1\"/>\r\n"
          "\t</mystery>\r\n"
          "\t<compression_unit id=\"61\" compr_unit_id=\"1\">\r\n\t</compression_unit>\r\n"
          "\t<sleeve id=\"71\" sleeve_id=\"1\" type_id=\"10\">\r\n\t</sleeve>\r\n"
          "\t<installation id=\"81\" inst_type_id=\"1\" GE_depth=\"0\">\r\n\t</installation>\r\n"
          "</transit>\r\n";
    auto loaded = newProject();
    ASSERT_TRUE(loadBytes(m_dump, *loaded, stateFile(content)));
    ASSERT_EQ(loaded->GetTransits().GetCount(), 1);
    const CJBSTransit& transit = *loaded->GetTransits().GetAt(0);
    // The frame element names frame_id 4, but with class_id 0 the whole frame is left unset, so
    // the id reads as 0.
    EXPECT_EQ(transit.GetSealedFrame().GetFrameId().GetValue(), 0);
    const CJBSSealedObjects& objects = transit.GetSealedObjects();
    // The three are the modules 51 and 52 and the compression unit 61. The unknown element mystery
    // is skipped together with what it contains; otherwise its inner module 99 would make a
    // fourth.
    ASSERT_EQ(objects.GetCount(), 3);
    EXPECT_EQ(objects.GetModuleAt(0)->GetName(), QStringLiteral("lost"));
    // With module_id 0 the module keeps its place and name but loses its cable. Module 52 names a
    // catalogue id of 9999 and keeps its cable, so what decides is having an id, not finding it in
    // the catalogue.
    EXPECT_TRUE(objects.GetModuleAt(0)->IsEmpty());
    EXPECT_EQ(objects.GetModuleAt(1)->GetComponentId().GetValue(), 9999);
    EXPECT_EQ(objects.GetModuleAt(1)->GetCables().GetCount(), 1);
    EXPECT_EQ(objects.GetAt(2)->GetId().GetValue(), 61);
    EXPECT_EQ(transit.GetSealedSleeve().GetId().GetValue(), 71);
    EXPECT_EQ(transit.GetInstallation().GetId().GetValue(), 81);
    // A GE_depth of 0 in the file is read as the default depth rather than as a depth of zero.
    EXPECT_EQ(transit.GetInstallation().GetDepth(), CJBSInstallation::DefaultDepth);
}

// The same cable element means different things by place. In the project it defines a cable; in a
// transit it refers to a project cable by its journal id, and the other attributes are then
// ignored. Without a journal id there is nothing to look up, so a cable is created.
TEST_F(StateDumpTest, CableEntriesResolveAsTheirPlaceSays)
{
    const QByteArray content
        = "<cable id=\"41\" journal_id=\"K-12\" mark_id=\"17\" diameter=\"99\" is_cable=\"1\">\r\n"
          "</cable>\r\n"
          "<cable id=\"42\" journal_id=\"K-13\" diameter=\"12.5\" "
          "category_id=\"3\">\r\n</cable>\r\n"
          "<cable id=\"43\" journal_id=\"P-1\" mark_id=\"8\" is_cable=\"0\">\r\n</cable>\r\n"
          "<transit id=\"11\" name=\"T\">\r\n"
          "\t<cable id=\"41\" journal_id=\"K-12\" diameter=\"55\" mark_id=\"0\">\r\n\t</cable>\r\n"
          "\t<cable id=\"44\" journal_id=\"\" diameter=\"12.5\">\r\n\t</cable>\r\n"
          "\t<cable id=\"44\" journal_id=\"\" diameter=\"12.5\">\r\n\t</cable>\r\n"
          "</transit>\r\n";
    auto loaded = newProject();
    ASSERT_TRUE(loadBytes(m_dump, *loaded, stateFile(content)));
    CJBSProjectCablePipe* k12 = loaded->FindCablePipeByJournalId(QStringLiteral("K-12"));
    ASSERT_NE(k12, nullptr);
    ASSERT_NE(k12->GetMark(), nullptr);
    EXPECT_EQ(k12->GetMark()->GetId().GetValue(), 17);
    // The file says 99, but mark 17 has 12.5 in the catalogue and the mark wins. Only a cable
    // without mark, such as K-13, takes the diameter from the file.
    EXPECT_DOUBLE_EQ(k12->GetDiameter(), 12.5) << "the mark gives the diameter";
    CJBSProjectCablePipe* k13 = loaded->FindCablePipeByJournalId(QStringLiteral("K-13"));
    EXPECT_EQ(k13->GetMark(), nullptr);
    EXPECT_DOUBLE_EQ(k13->GetDiameter(), 12.5);
    EXPECT_EQ(k13->GetCategory(), loaded->GetCategories(true).FindById(CDatabaseId(3)));
    CJBSProjectCablePipe* pipe = loaded->FindCablePipeByJournalId(QStringLiteral("P-1"));
    EXPECT_FALSE(pipe->IsCable());
    EXPECT_EQ(pipe->GetMark(), loaded->GetMarks(false).FindById(CDatabaseId(8)));
    // Reading pipe P-1 must put mark 8 in the pipe book alone; cable and pipe marks are numbered
    // separately, so the same id in the other book would be another mark.
    EXPECT_EQ(loaded->GetMarks(true).FindById(CDatabaseId(8)), nullptr);

    // The numbered entry is the project's cable, unchanged; each unnumbered entry is a new one.
    const CJBSTransit& transit = *loaded->GetTransits().GetAt(0);
    ASSERT_EQ(transit.GetCablesPipes().GetCount(), 3);
    EXPECT_EQ(transit.GetCablesPipes().GetAt(0), k12);
    // The transit's entry for K-12 said diameter 55 and mark_id 0; the mark 17 set by the
    // project's entry must still be there.
    EXPECT_EQ(k12->GetMark()->GetId().GetValue(), 17);
    EXPECT_NE(transit.GetCablesPipes().GetAt(1), transit.GetCablesPipes().GetAt(2));
    // Three cables of the project element and two made from the unnumbered entries of the transit.
    // The entries with equal id 44 and equal values are not merged, since their empty journal ids
    // identify nothing.
    EXPECT_EQ(loaded->GetCablesPipes().GetCount(), 5);
}

TEST_F(StateDumpTest, ReferencesTheDatabaseDoesNotHoldAreLeftOutAndTheCableKeepsItsDiameter)
{
    // A file that outlived its database names rows the book does not hold: such a cable is
    // read as one of no mark or category, with the diameter the file gives.
    const struct {
        // Tells the cases apart, and is also the key by which the loaded cable is found.
        const char* journalId;
        const char* attributes;
        int mark;     // 0: none
        int category; // 0: none
        double diameter;
    } cases[] = {
        {"K-1", "mark_id=\"17\" diameter=\"12.5\"", 17, 3, 12.5},
        {"K-2", "mark_id=\"99\" diameter=\"23.4\"", 0, 0, 23.4},
        {"K-3", "category_id=\"3\" diameter=\"18\"", 0, 3, 18},
        {"K-4", "category_id=\"77\" diameter=\"31.5\"", 0, 0, 31.5},
        {"K-5", "mark_id=\"17\" diameter=\"40\" cable_type_id=\"66\"", 17, 3, 12.5},
        // Cable mark 17 is no pipe mark.
        {"P-1", "mark_id=\"17\" diameter=\"63\" is_cable=\"0\"", 0, 0, 63},
        {"P-2", "mark_id=\"8\" diameter=\"33\" is_cable=\"0\"", 8, 4, 33},
    };
    // The elements carry ids without names, so a missing row cannot be looked up by name or added.
    // K-2 names mark 99, which does not exist, and keeps 23.4 from the file; K-5 names mark 17 and
    // an unknown type, so it takes 12.5 from the mark in place of the file's 40 and stays without
    // type.
    QByteArray content;
    for (const auto& c : cases)
        content += QByteArray("<cable journal_id=\"") + c.journalId + "\" " + c.attributes + ">\r\n</cable>\r\n";
    auto loaded = newProject();
    ASSERT_TRUE(loadBytes(m_dump, *loaded, stateFile(content)));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.journalId);
        const CJBSProjectCablePipe* cable = loaded->FindCablePipeByJournalId(QString::fromLatin1(c.journalId));
        ASSERT_NE(cable, nullptr);
        EXPECT_EQ(cable->GetMark() ? cable->GetMark()->GetId().GetValue() : 0, c.mark);
        // A cable with a mark has its category through the mark, and only one without mark holds
        // its own. So K-1, which names no category, is expected to have category 3, the one of
        // mark 17.
        const CJBSCategory* category = cable->GetMark() ? cable->GetMark()->GetCategory() : cable->GetCategory();
        EXPECT_EQ(category ? category->GetId().GetValue() : 0, c.category);
        EXPECT_DOUBLE_EQ(cable->GetDiameter(), c.diameter);
        EXPECT_EQ(cable->GetCablesType(), nullptr);
    }
    // Nor do the project's books hold an entry for a row that is not there.
    EXPECT_EQ(loaded->GetMarks(true).FindById(CDatabaseId(99)), nullptr);
    EXPECT_EQ(loaded->GetMarks(false).FindById(CDatabaseId(17)), nullptr);
    EXPECT_EQ(loaded->GetCategories(true).FindById(CDatabaseId(77)), nullptr);
}

// The file gives both id and name of a type. The id is accepted if its row bears that name;
// otherwise the row of that name is used, and if there is none a row is added. A file without
// names is read by id alone.
TEST_F(StateDumpTest, ACableTypeIsTakenByTheNameTheFileGivesWhereTheIdNamesAnotherOrNone)
{
    // The file outlived the database it was written with: this one gave the types other ids.
    run({QStringLiteral("insert into CablesTypes(CableTypeId, Name, Color, SortOrder) values (6, 'Силовой', 16, 2)"),
        QStringLiteral("insert into CablesTypes(CableTypeId, Name, Color, SortOrder) values (9, 'Контрольный', 32, 3)")});
    // Types 5, 6 and 9 exist beforehand, so the added row is expected to get id 10. К-2 shows the
    // name overruling an id that exists: id 5 is Signal, but the name belongs to type 6. К-4 and
    // К-5 ask for the same missing name with different ids and must share the one row added.
    const struct {
        const char* journalId;
        const char* attributes;
        int type;
    } cases[] = {
        {"К-1", "cable_type_id=\"5\" cable_type_name=\"Signal\"", 5},
        {"К-2", "cable_type_id=\"5\" cable_type_name=\"Силовой\"", 6},
        {"К-3", "cable_type_id=\"66\" cable_type_name=\"Контрольный\"", 9},
        // No type of the name: one is added, once, with the colour the file gives.
        {"К-4", "cable_type_id=\"5\" cable_type_name=\"Оптический\" cable_type_color=\"65280\"", 10},
        {"К-5", "cable_type_id=\"66\" cable_type_name=\"Оптический\" cable_type_color=\"65280\"", 10},
        // Written by an earlier build: the id alone.
        {"К-6", "cable_type_id=\"6\"", 6},
    };
    // The journal ids here are not ASCII, so they go into the file as UTF-8 and are looked up with
    // fromUtf8.
    QByteArray content;
    for (const auto& c : cases)
        content += QByteArray("<cable journal_id=\"") + c.journalId + "\" diameter=\"14.2\" " + c.attributes
            + ">\r\n</cable>\r\n";
    auto loaded = newProject();
    ASSERT_TRUE(loadBytes(m_dump, *loaded, stateFile(content)));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.journalId);
        const CJBSProjectCablePipe* cable = loaded->FindCablePipeByJournalId(QString::fromUtf8(c.journalId));
        ASSERT_NE(cable, nullptr);
        EXPECT_EQ(cable->GetCablesType() ? cable->GetCablesType()->GetId().GetValue() : 0, c.type);
        EXPECT_DOUBLE_EQ(cable->GetDiameter(), 14.2);
    }
    // The colour comes from cable_type_color in the file, the only source for it when the row is
    // new.
    EXPECT_EQ(number(QStringLiteral("select Color as n from CablesTypes where Name = 'Оптический'")), 65280);
    // What a file is written with finds its types again, by id and name.
    auto again = newProject();
    ASSERT_TRUE(loadBytes(m_dump, *again, dumpBytes(m_dump, *loaded)));
    // Writing the loaded project and reading it again must change nothing: by now the added type
    // has a row, and the file carries that row's id.
    EXPECT_EQ(describeProject(*again), describeProject(*loaded));
}

// Runs in three steps: fill the books and dump a project that uses them, change the books so that
// ids and names no longer match, then load the dump. The project is not saved to the database, so
// the loader has no proof that the file comes from this one and has to check each id against the
// name.
TEST_F(StateDumpTest, MarksAndCategoriesAreTakenByTheNamesTheFileGivesWhereTheIdNamesAnotherOrNone)
{
    // Stands for a row whose id is not known beforehand; such cases check that the id differs from
    // the written one, and that the names agree.
    const int added = -1;
    // The books the project is written with.
    run({QStringLiteral("insert into CategoriesCables(CategoryId, Name) values (31, 'Силовые')"),
        QStringLiteral("insert into CategoriesCables(CategoryId, Name) values (32, 'Контрольные')"),
        QStringLiteral("insert into CategoriesCables(CategoryId, Name) values (33, 'Связь')"),
        QStringLiteral("insert into CategoriesCables(CategoryId, Name) values (36, 'Оптические')"),
        QStringLiteral("insert into MarksCables(MarkCableId, CategoryId, Name, ExternalDiameter, Active, Veins) "
                       "values (21, 31, 'ВВГнг(А)-LS', 14.6, -1, '3x2.5')"),
        QStringLiteral("insert into MarksCables(MarkCableId, CategoryId, Name, ExternalDiameter, Active, Veins) "
                       "values (22, 32, 'КВВГнг', 12.1, -1, '7x1.5')"),
        QStringLiteral("insert into MarksCables(MarkCableId, CategoryId, Name, ExternalDiameter, Active, Veins) "
                       "values (23, 31, 'ВВГнг(А)-LS', 21.3, -1, '5x4')"),
        QStringLiteral("insert into MarksCables(MarkCableId, CategoryId, Name, ExternalDiameter, Active, Veins) "
                       "values (24, 31, 'ПвПгнг', 27.8, -1, '1x240')"),
        QStringLiteral("insert into MarksCables(MarkCableId, CategoryId, Name, ExternalDiameter, Active, Veins) "
                       "values (25, 31, 'NYM-J', 9.4, -1, '3x1.5')"),
        QStringLiteral("insert into CategoriesPipes(CategoryId, Name) values (51, 'Полиэтиленовые')"),
        QStringLiteral("insert into CategoriesPipes(CategoryId, Name) values (52, 'Стальные')"),
        QStringLiteral("insert into MarksPipes(MarkPipeId, CategoryId, Name, ExternalDiameter, Active) "
                       "values (41, 51, 'ПНД 32', 32, -1)"),
        QStringLiteral("insert into MarksPipes(MarkPipeId, CategoryId, Name, ExternalDiameter, Active) "
                       "values (42, 51, 'Ст. 57х3,5', 57, -1)")});
    // Each group covers one state of the books after the change. К-3 was written with mark 22,
    // which then gets another name while 27 takes the old one, so 27 is expected. К-8 was written
    // with mark 23, named like mark 21 but with veins 5x4 instead of 3x2.5; 23 is deleted and 21
    // does not fit, so a row is added.
    const struct {
        const char* journalId;
        bool cable;
        int mark;     // the row written with; 0: a category alone
        int category; // the category a cable without mark is written with
        int expected; // the mark, or for a cable without mark the category, read back
    } cases[] = {
        // Same id, same name.
        {"К-1", true, 21, 0, 21},
        {"К-2", true, 0, 31, 31},
        {"Т-1", false, 41, 0, 41},
        // The id names another row: found by name.
        {"К-3", true, 22, 0, 27},
        {"К-4", true, 0, 32, 34},
        {"Т-2", false, 42, 0, 43},
        // The id names no row: found by name.
        {"К-5", true, 24, 0, 28},
        {"К-6", true, 0, 33, 35},
        {"Т-3", false, 0, 52, 53},
        // No row of the name, though the id names another or the name with other veins: a row
        // of the name is added.
        {"К-7", true, 25, 0, added},
        {"К-8", true, 23, 0, added},
        {"К-9", true, 0, 36, added},
    };
    auto original = newProject();
    // Cables are filled through the serializator, so that marks and categories are read from the
    // database into the project's books as they stand before the change. The 17.5 only matters for
    // cables without mark; for the others the mark's diameter applies.
    for (const auto& c : cases) {
        CJBSProjectCablePipe* cable = original->NewCablePipe();
        cable->SetCable(c.cable);
        CJBSCable_Serializator(&m_db, original.get(), cable)
            .ApplyValues(cable, QString::fromUtf8(c.journalId), CDatabaseId(c.mark), CDatabaseId(c.category), nullptr,
                17.5, false);
    }
    // Has to be dumped before the statements below, since the file must carry the old names.
    const QByteArray written = dumpBytes(m_dump, *original);

    // The database was replaced: the same books, with other ids for some rows.
    run({QStringLiteral("update MarksCables set Name = 'АВБбШв', Veins = '4x50' where MarkCableId = 22"),
        QStringLiteral("insert into MarksCables(MarkCableId, CategoryId, Name, ExternalDiameter, Active, Veins) "
                       "values (27, 32, 'КВВГнг', 12.1, -1, '7x1.5')"),
        QStringLiteral("delete from MarksCables where MarkCableId in (23, 24)"),
        QStringLiteral("insert into MarksCables(MarkCableId, CategoryId, Name, ExternalDiameter, Active, Veins) "
                       "values (28, 31, 'ПвПгнг', 27.8, -1, '1x240')"),
        QStringLiteral("update MarksCables set Name = 'NYY-J' where MarkCableId = 25"),
        QStringLiteral("update CategoriesCables set Name = 'Сигнальные' where CategoryId = 32"),
        QStringLiteral("insert into CategoriesCables(CategoryId, Name) values (34, 'Контрольные')"),
        QStringLiteral("delete from CategoriesCables where CategoryId = 33"),
        QStringLiteral("insert into CategoriesCables(CategoryId, Name) values (35, 'Связь')"),
        QStringLiteral("update CategoriesCables set Name = 'Волоконные' where CategoryId = 36"),
        QStringLiteral("update MarksPipes set Name = 'Ст. 76х3,5' where MarkPipeId = 42"),
        QStringLiteral("insert into MarksPipes(MarkPipeId, CategoryId, Name, ExternalDiameter, Active) "
                       "values (43, 51, 'Ст. 57х3,5', 57, -1)"),
        QStringLiteral("delete from CategoriesPipes where CategoryId = 52"),
        QStringLiteral("insert into CategoriesPipes(CategoryId, Name) values (53, 'Стальные')")});
    auto loaded = newProject();
    ASSERT_TRUE(loadBytes(m_dump, *loaded, written));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.journalId);
        const CJBSProjectCablePipe* cable = loaded->FindCablePipeByJournalId(QString::fromUtf8(c.journalId));
        const CJBSProjectCablePipe* before = original->FindCablePipeByJournalId(QString::fromUtf8(c.journalId));
        // Both pointers are used below without further checks, so the test stops here if either
        // cable is missing.
        ASSERT_TRUE(cable && before);
        EXPECT_EQ(cable->IsCable(), c.cable);
        // A row of the file's name, read back or added: never another row that took the id.
        const CPersistentObject* row = c.mark ? static_cast<const CPersistentObject*>(cable->GetMark())
                                                 : cable->GetCategory();
        ASSERT_TRUE(row);
        if (c.expected == added) {
            // For К-7 this means not 25: that row still exists but is now called NYY-J, and taking
            // it by id would silently change the cable's mark.
            EXPECT_NE(row->GetId().GetValue(), c.mark ? c.mark : c.category);
        } else {
            EXPECT_EQ(row->GetId().GetValue(), c.expected);
        }
        if (c.mark) {
            // The full name holds the veins as well, so a mark of the right name with other veins
            // would fail here.
            EXPECT_EQ(cable->GetMark()->GetFullName(), before->GetMark()->GetFullName());
            // The book holds a diameter in single precision.
            EXPECT_FLOAT_EQ(cable->GetDiameter(), before->GetDiameter());
            // The category is compared only for added marks, since a found mark keeps the category
            // of its own row. Mark 27 of К-3 belongs to category 32, which has been renamed since,
            // so there the names rightly differ.
            if (c.expected == added) {
                EXPECT_EQ(cable->GetMark()->GetCategory()->GetName(), before->GetMark()->GetCategory()->GetName());
            }
        } else {
            EXPECT_EQ(cable->GetMark(), nullptr);
            EXPECT_EQ(cable->GetCategory()->GetName(), before->GetCategory()->GetName());
            EXPECT_DOUBLE_EQ(cable->GetDiameter(), 17.5);
        }
    }
    using Row = StateFileBookRows::Row;
    using Book = StateFileBookRows::Book;
    // Only rows created by the load are listed, not those found by name. Cable К-9 had category
    // 36, which was renamed, so its old name is added; the two marks need no new category, as
    // category 31 still has its name. This is read before the next load through the same dump.
    EXPECT_THAT(m_dump.BookRows().added,
        testing::UnorderedElementsAre(Row { Book::CableMarks, QStringLiteral("NYM-J 3x1.5") },
            Row { Book::CableMarks, QStringLiteral("ВВГнг(А)-LS 5x4") },
            Row { Book::CableCategories, QStringLiteral("Оптические") }));
    // Nothing was refused, so no cable went without a row it asked for.
    EXPECT_TRUE(m_dump.BookRows().lost.empty());
    // What a file is written with finds its rows again, by id and name.
    auto again = newProject();
    ASSERT_TRUE(loadBytes(m_dump, *again, dumpBytes(m_dump, *loaded)));
    EXPECT_EQ(describeProject(*again), describeProject(*loaded));
}

// The counterpart of the test above: here the project is saved, so the database can be recognised
// as the one the file was written with. Then a different name under the same id means a rename,
// and the id is followed. The same file is then loaded where that proof is gone, and the names
// decide.
TEST_F(StateDumpTest, ARowRenamedAfterTheFileWasWrittenIsTheRowOfItsIdInTheDatabaseTheFileWasWrittenWith)
{
    run({QStringLiteral("insert into CategoriesCables(CategoryId, Name) values (31, 'Силовые')"),
        QStringLiteral("insert into CategoriesCables(CategoryId, Name) values (32, 'Освещение')"),
        QStringLiteral("insert into MarksCables(MarkCableId, CategoryId, Name, ExternalDiameter, Active, Veins) "
                       "values (21, 31, 'ВВГнг(А)-LS', 14.6, -1, '3x2.5')"),
        QStringLiteral("insert into CablesTypes(CableTypeId, Name, Color, SortOrder) values (6, 'Силовой', 255, 2)"),
        QStringLiteral("insert into CategoriesPipes(CategoryId, Name) values (51, 'Стальные')"),
        QStringLiteral("insert into MarksPipes(MarkPipeId, CategoryId, Name, ExternalDiameter, Active) "
                       "values (41, 51, 'Ст. 57х3,5', 57, -1)")});
    auto original = newProject();
    original->SetName(QStringLiteral("Насосная станция №4"));
    const struct {
        const char* journalId;
        bool cable;
        int mark;
        int category;
        bool typed;
    } cables[] = {{"К-1", true, 21, 0, true}, {"К-2", true, 0, 32, false}, {"Т-1", false, 41, 0, false}};
    // Reads type 6 into the project's own book, so that the cable refers to an object owned by the
    // project. Only К-1 is given it.
    CJBSCablesType* type = CJBSCablesType_Serializator::FindOrRead(&m_db, original->GetCablesTypes(), CDatabaseId(6));
    for (const auto& c : cables) {
        CJBSProjectCablePipe* cable = original->NewCablePipe();
        cable->SetCable(c.cable);
        CJBSCable_Serializator(&m_db, original.get(), cable)
            .ApplyValues(cable, QString::fromUtf8(c.journalId), CDatabaseId(c.mark), CDatabaseId(c.category),
                c.typed ? type : nullptr, 9.5, false);
    }
    DatabaseTransitMapper transits(&m_db);
    // Saving puts the project's row into the database, by which the loader later recognises it. It
    // has to come before the dump, so that the file holds the id and the time of creation that
    // were stored.
    ASSERT_TRUE(CJBSProject_Serializator(&m_db, original.get(), transits).Save());
    const QByteArray written = dumpBytes(m_dump, *original);
    // Each row is renamed in its book after the file was written.
    run({QStringLiteral("update MarksCables set Name = 'ВВГнг(А)-LS-ХЛ' where MarkCableId = 21"),
        QStringLiteral("update CategoriesCables set Name = 'Силовые 0,4 кВ' where CategoryId = 31"),
        QStringLiteral("update CategoriesCables set Name = 'Освещение и розетки' where CategoryId = 32"),
        QStringLiteral("update CablesTypes set Name = 'Силовой 0,4 кВ' where CableTypeId = 6"),
        QStringLiteral("update MarksPipes set Name = 'Ст. 57х4' where MarkPipeId = 41")});

    // Each cable's mark, category (its mark's or its own) and type: the ids, and the names.
    const auto rowsOf = [&cables](const CJBSProject& project, bool ids) {
        // Yields one text per cable, in the order of the table. A missing row counts as 0 among
        // the ids and as an empty text among the names: К-2, with a category alone, reads as 0 32
        // 0.
        QStringList rows;
        for (const auto& c : cables) {
            const CJBSProjectCablePipe* cable = project.FindCablePipeByJournalId(QString::fromUtf8(c.journalId));
            const CJBSMark* mark = cable->GetMark();
            const CJBSCategory* category = mark ? mark->GetCategory() : cable->GetCategory();
            const CJBSCablesType* type = cable->GetCablesType();
            rows << (ids ? QStringLiteral("%1 %2 %3")
                               .arg(mark ? mark->GetId().GetValue() : 0)
                               .arg(category ? category->GetId().GetValue() : 0)
                               .arg(type ? type->GetId().GetValue() : 0)
                         : QStringLiteral("%1|%2|%3").arg(mark ? mark->GetName() : QString(),
                               category ? category->GetName() : QString(), type ? type->GetName() : QString()));
        }
        return rows;
    };

    // The file's own database: each row of its id, under its new name; nothing added.
    auto loaded = newProject();
    ASSERT_TRUE(loadBytes(m_dump, *loaded, written));
    EXPECT_EQ(rowsOf(*loaded, true),
        QStringList({QStringLiteral("21 31 6"), QStringLiteral("0 32 0"), QStringLiteral("41 51 0")}));
    EXPECT_EQ(rowsOf(*loaded, false),
        QStringList({QStringLiteral("ВВГнг(А)-LS-ХЛ|Силовые 0,4 кВ|Силовой 0,4 кВ"),
            QStringLiteral("|Освещение и розетки|"), QStringLiteral("Ст. 57х4|Стальные|")}));
    // The renamed rows were found by id, so the load had no reason to add any.
    EXPECT_TRUE(m_dump.BookRows().empty());

    // A database that holds no project of that id made at the time the file gives is another
    // one: rows of the file's names are added, a mark with the category it had, a type with
    // its colour.
    run(QStringLiteral("delete from Project"));
    auto elsewhere = newProject();
    ASSERT_TRUE(loadBytes(m_dump, *elsewhere, written));
    // The names must be those of the original, which read its rows before they were renamed, not
    // the new ones.
    EXPECT_EQ(rowsOf(*elsewhere, false), rowsOf(*original, false));
    const QStringList ids = rowsOf(*elsewhere, true);
    // Checks each of the three ids of К-1 by itself: mark, category and type must be present and
    // none may be the renamed row of the old id.
    EXPECT_THAT(ids[0].split(QLatin1Char(' ')), testing::Each(testing::Not(testing::AnyOf(
        QStringLiteral("0"), QStringLiteral("21"), QStringLiteral("31"), QStringLiteral("6")))));
    EXPECT_THAT(ids[1], testing::Not(QStringLiteral("0 32 0")));
    EXPECT_THAT(ids[2], testing::Not(QStringLiteral("41 51 0")));
    EXPECT_EQ(number(QStringLiteral("select Color as n from CablesTypes where Name = 'Силовой'")), 255);
    using Row = StateFileBookRows::Row;
    using Book = StateFileBookRows::Book;
    // Five rows for six references: the pipe category 51 was not renamed, so it is found by its
    // name and not added. A mark is listed with its veins, the pipe mark without.
    EXPECT_THAT(m_dump.BookRows().added,
        testing::UnorderedElementsAre(Row { Book::CableTypes, QStringLiteral("Силовой") },
            Row { Book::CableCategories, QStringLiteral("Силовые") },
            Row { Book::CableMarks, QStringLiteral("ВВГнг(А)-LS 3x2.5") },
            Row { Book::CableCategories, QStringLiteral("Освещение") },
            Row { Book::PipeMarks, QStringLiteral("Ст. 57х3,5") }));
    EXPECT_TRUE(m_dump.BookRows().lost.empty());
}

// Makes three additions fail, each in another way, and checks the message shown to the user word
// by word. The load itself succeeds: a cable that cannot get a row is kept without it.
TEST_F(StateDumpTest, RowsThatCannotBeAddedAreToldWithTheCablesThatLostThem)
{
    // The book refuses every new cable type as one it holds already (the engine error number,
    // as the layer's own triggers raise it).
    run(QStringLiteral("create trigger refuse_type before insert on CablesTypes begin select raise(abort, '3022'); end"));
    // The three cables with mark 90 ask for the same mark, and its diameter of 0 cannot be stored.
    // They must end up on one line of the message, where the one with an empty journal id is told
    // as having no number. The rows come by name, as the ids 90 to 94 are not in the books.
    const QByteArray file = stateFile(
        // A mark without a diameter it can have: the cables keep the mark's category.
        "<cable id=\"0\" journal_id=\"К-1\" mark_id=\"90\" mark_name=\"АВБбШв\" mark_veins=\"4x120\" "
        "mark_category_name=\"Силовые\" diameter=\"0\" is_cable=\"1\" is_plastic=\"0\"></cable>\r\n"
        "<cable id=\"0\" journal_id=\"К-2\" mark_id=\"90\" mark_name=\"АВБбШв\" mark_veins=\"4x120\" "
        "mark_category_name=\"Силовые\" diameter=\"0\" is_cable=\"1\" is_plastic=\"0\"></cable>\r\n"
        "<cable id=\"0\" journal_id=\"\" mark_id=\"90\" mark_name=\"АВБбШв\" mark_veins=\"4x120\" "
        "mark_category_name=\"Силовые\" diameter=\"0\" is_cable=\"1\" is_plastic=\"0\"></cable>\r\n"
        // A pipe mark without category, which a pipe mark cannot be without.
        "<cable id=\"0\" journal_id=\"Т-1\" mark_id=\"91\" mark_name=\"ПНД 63\" diameter=\"63\" is_cable=\"0\" "
        "is_plastic=\"1\"></cable>\r\n"
        // A type the database refuses, of a cable whose category is added.
        "<cable id=\"0\" journal_id=\"К-3\" category_id=\"92\" category_name=\"Освещение\" diameter=\"8.1\" "
        "cable_type_id=\"93\" cable_type_name=\"Гибкий\" cable_type_color=\"65280\" is_cable=\"1\" "
        "is_plastic=\"0\"></cable>\r\n",
        // A removed cable adds nothing.
        "<cable id=\"45\" journal_id=\"К-9\" mark_id=\"94\" mark_name=\"КГ\" mark_veins=\"1x16\" "
        "mark_category_name=\"Гибкие\" diameter=\"14.8\" is_cable=\"1\" is_plastic=\"0\"></cable>\r\n");
    auto loaded = newProject();
    loaded->SetObserver(&m_journal);
    ASSERT_TRUE(loadBytes(m_dump, *loaded, file));
    // The category of the refused mark is among the added rows, because it is stored though the
    // mark fails. The failed rows are grouped by row, each with the cables or pipes that wanted
    // it.
    EXPECT_EQ(m_dump.BookRows().message(QStringLiteral("Насосная станция №4")).toStdString(),
        "В базе данных не было строк справочников, которые нужны кабелям проекта «Насосная станция №4», "
        "открытого из файла состояния.\n"
        "\n"
        "Добавлены в справочники:\n"
        "категория кабелей Силовые\n"
        "категория кабелей Освещение\n"
        "\n"
        "Не удалось добавить в справочники, и кабели остались без них:\n"
        "марка кабеля АВБбШв 4x120 — у кабелей К-1, К-2, без номера\n"
        "марка трубы ПНД 63 — у труб Т-1\n"
        "тип кабеля Гибкий — у кабелей К-3");
    const CJBSProjectCablePipe* k1 = loaded->FindCablePipeByJournalId(QStringLiteral("К-1"));
    ASSERT_TRUE(k1 && k1->GetCategory());
    EXPECT_EQ(k1->GetMark(), nullptr);
    EXPECT_EQ(k1->GetCategory()->GetName(), QStringLiteral("Силовые"));
    // Cable К-9 stands after the project element and is therefore a removed one; neither its mark
    // nor the mark's category may reach the books.
    EXPECT_EQ(number(QStringLiteral("select count(*) as n from CategoriesCables where Name = 'Гибкие'")), 0);
    EXPECT_EQ(number(QStringLiteral("select count(*) as n from MarksCables where Name = 'КГ'")), 0);
}

// The pair is stored once, as 6 with 5. Reading type 6 for cable A brings in type 5 as well, so
// when cable B names type 5 it must be given the object already there; a second copy would not be
// the partner type 6 knows.
TEST_F(StateDumpTest, CablesOfCompatibleTypesShareEachTypeAndSeeThePairBothWays)
{
    // Type 6 is read first and brings type 5 in as its partner, before a cable names type 5.
    run({QStringLiteral("insert into CablesTypes(CableTypeId, Name, Color, SortOrder) values (6, 'Power', 16, 2)"),
        QStringLiteral("insert into CablesTypesCompatibility(FirstTypeId, SecondTypeId) values (6, 5)")});
    const QByteArray content = "<cable id=\"1\" journal_id=\"A\" diameter=\"10\" cable_type_id=\"6\">\r\n</cable>\r\n"
                               "<cable id=\"2\" journal_id=\"B\" diameter=\"11\" cable_type_id=\"5\">\r\n</cable>\r\n"
                               "<cable id=\"3\" journal_id=\"C\" diameter=\"12\" cable_type_id=\"6\">\r\n</cable>\r\n";
    auto loaded = newProject();
    ASSERT_TRUE(loadBytes(m_dump, *loaded, stateFile(content)));
    const CJBSCablesType* power = loaded->FindCablePipeByJournalId(QStringLiteral("A"))->GetCablesType();
    const CJBSCablesType* signal = loaded->FindCablePipeByJournalId(QStringLiteral("B"))->GetCablesType();
    ASSERT_TRUE(power && signal);
    EXPECT_EQ(loaded->FindCablePipeByJournalId(QStringLiteral("C"))->GetCablesType(), power);
    // Two types for three cables: a third would mean that a type was read twice.
    EXPECT_EQ(loaded->GetCablesTypes().GetCount(), 2);
    EXPECT_TRUE(power->IsCompatibleWith(signal));
    EXPECT_TRUE(signal->IsCompatibleWith(power));
}

// The file leaves out what a reader might expect: no language on the project or in the transit's
// configuration, and a version above 1. Both flags must then be 1, and the version is no reason to
// refuse the file.
TEST_F(StateDumpTest, AbsentLanguagesReadAsEnglishAndLaterVersionsLoad)
{
    const QByteArray content = "<transit id=\"11\" name=\"T\">\r\n"
                               "\t<transit_config id=\"11\">\r\n\t</transit_config>\r\n"
                               "</transit>\r\n";
    auto loaded = newProject();
    ASSERT_TRUE(
        loadBytes(m_dump, *loaded, stateFile(content, {}, "version=\"2\" is_modified=\"2\"")));
    EXPECT_EQ(loaded->GetUIConfig().GetLanguageFlag(), 1);
    EXPECT_EQ(loaded->GetTransits().GetAt(0)->GetUIConfig().GetLanguageFlag(), 1);
    // The attribute is_modified holds 2, and a number other than 0 counts as true.
    EXPECT_TRUE(loaded->IsModified());
}

// One damaged file with its expected error; the name becomes the last part of the test's name, so
// it may hold only letters, digits and underscores.
struct BrokenFile {
    const char* name;
    QByteArray bytes;
    const char* reason; ///< what the error says
};

class BrokenStateFile : public ::testing::TestWithParam<BrokenFile> { };

// Loads each damaged file with an error string and looks for the reason as a part of it, so the
// message may say more. The position belongs to most reasons and is checked with them.
TEST_P(BrokenStateFile, FailsToLoadSayingWhereAndWhy)
{
    CDRNXMLDUMPio dump(nullptr);
    auto project = newProject();
    QBuffer buffer;
    buffer.setData(GetParam().bytes);
    buffer.open(QIODevice::ReadOnly);
    QString error;
    EXPECT_FALSE(dump.LoadDump(*project, buffer, &error));
    EXPECT_TRUE(error.contains(QString::fromUtf8(GetParam().reason))) << error.toStdString();
}

const QByteArray cableContent = "<cable id=\"41\" journal_id=\"K-1\">\r\n</cable>\r\n";

/// A designed transit cut off inside elements nested far deeper than any the file has.
QByteArray deeplyNestedAndCutOff()
{
    QByteArray file = stateFile(cableContent);
    file.chop(QByteArray("</project>\r\n").size());
    return file + "<transit id=\"1\" name=\"T\">\r\n" + QByteArray("<frame>").repeated(200000);
}

INSTANTIATE_TEST_SUITE_P(StateFile, BrokenStateFile,
    ::testing::Values(
        BrokenFile { "VersionZero", stateFile(cableContent, {}, "version=\"0\""), "line 3: the project's version is below 1" },
        BrokenFile { "NoVersion", stateFile(cableContent, {}, "id=\"7\""), "line 3: the project's version is below 1" },
        BrokenFile { "NoProject",
            "<?xml version=\"1.0\"?>\r\n<transit id=\"1\" version=\"1\">\r\n</transit>\r\n",
            "the file holds no project element" },
        BrokenFile { "Empty", "", "the file holds no project element" },
        BrokenFile { "ByteOrderMark", "\xef\xbb\xbf" + stateFile(cableContent), "line 1, column 1: text stands where the file has none" },
        BrokenFile { "TextAfterProject", stateFile(cableContent, "junk"), "line 7, column 1: text stands where the file has none" },
        BrokenFile { "MalformedInProject",
            stateFile("<transit id=\"1\">\r\n\t<module id=\"2\" name=\"M\" module_id=\"1\">\r\n"
                      "\t\t<cable id = \"3\">\r\n\t</module>\r\n</transit>\r\n"),
            "line 6, column 15: text stands where the file has none" },
        BrokenFile { "JournalCutOff", stateFile(cableContent, "<transit id=\"13\">\r\n<frame"), "line 8, column 7: the file ends before its elements are closed" },
        BrokenFile { "NotXml", QByteArray("\0\1\2garbage", 10), "line 1, column 1: the file is not well-formed" },
        BrokenFile { "OverlongSlashInATransitName",
            stateFile("<transit id=\"1\" name=\"A\xC0\xAF\">\r\n</transit>\r\n"),
            "line 4, column 24: the file is not well-formed" },
        BrokenFile { "SurrogateInTheProjectName",
            stateFile(cableContent, {}, "id=\"7\" name=\"\xED\xA0\x80\" version=\"1\""),
            "line 3, column 24: the file is not well-formed" },
        BrokenFile { "CharacterCutInACableId",
            stateFile("<cable id=\"41\" journal_id=\"K\xD0\">\r\n</cable>\r\n"),
            "line 4, column 30: the file is not well-formed" },
        BrokenFile { "NulInACableId",
            stateFile(QByteArray("<cable id=\"41\" journal_id=\"K\0-1\">\r\n</cable>\r\n", 45)),
            "line 4, column 29: the file is not well-formed" },
        BrokenFile { "EndsInsideACharacter", "<?xml version=\"1.0\"?>\r\n<project id=\"7\" name=\"\xD0",
            "line 2, column 24: the file is not well-formed" },
        BrokenFile { "ValueLongerThanAProjectHolds",
            stateFile(cableContent, {}, "version=\"1\" notes=\"" + QByteArray(2 << 20, 'n') + "\""),
            "a name or value is longer than any text a project holds" },
        BrokenFile { "ProjectNeverClosed", stateFile(cableContent).chopped(QByteArray("</project>\r\n").size()),
            "line 6: the file ends inside the project element begun at line 3" },
        BrokenFile { "DeeplyNestedAndCutOff", deeplyNestedAndCutOff(), "line 7, column 1400001: the file ends before its elements are closed" }),
    [](const auto& info) { return std::string(info.param.name); });

// With a path instead of a device, the error starts with the path, then a colon and the same text
// as before. This holds for a damaged file and for one that does not exist.
TEST(CDRNXMLDUMPio, AFileThatFailsToLoadIsNamedInItsError)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("0123.state"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(stateFile(cableContent, {}, "version=\"0\""));
    // Closing writes out what QFile still buffers; without it the load could see an empty or
    // shortened file.
    file.close();
    CDRNXMLDUMPio dump(nullptr);
    auto project = newProject();
    QString error;
    EXPECT_FALSE(dump.LoadDump(*project, path, &error));
    EXPECT_EQ(error, path + QStringLiteral(": line 3: the project's version is below 1"));
    EXPECT_FALSE(dump.LoadDump(*project, folder.filePath(QStringLiteral("missing.state")), &error));
    // The expected start is the path followed by a colon and a space, built in one go by filePath;
    // what comes after it is left open.
    EXPECT_TRUE(error.startsWith(folder.filePath(QStringLiteral("missing.state: ")))) << error.toStdString();
}

// A file cut short, as by an interrupted write, must be refused and not loaded as a smaller
// project.
TEST_F(StateDumpTest, EveryCutOffDesignedFileFailsToLoad)
{
    auto original = newProject();
    fillDesignedProject(*original);
    const QByteArray bytes = dumpBytes(m_dump, *original);
    // The loop's limit relies on this ending: without it, subtracting 2 would not stand for the
    // last line break.
    ASSERT_TRUE(bytes.endsWith("</project>\r\n"));
    // Every cut before the end tag of the project and its line break.
    for (qsizetype length = 0; length < bytes.size() - 2; length += 37) {
        auto project = newProject();
        EXPECT_FALSE(loadBytes(m_dump, *project, bytes.left(length))) << "cut at " << length;
    }
}

/// "" when `written` and `rewritten` are the same, else their first line that differs.
std::string firstDifference(const QByteArray& written, const QByteArray& rewritten)
{
    // Splits at line feeds and compares up to the longer of the two, a line that one side lacks
    // being shown as (none). The number in the result counts from 1. This keeps a failure
    // readable, where comparing the files directly would print megabytes.
    const QList<QByteArray> before = written.split('\n');
    const QList<QByteArray> after = rewritten.split('\n');
    for (qsizetype line = 0; line < std::max(before.size(), after.size()); ++line) {
        const QByteArray was = line < before.size() ? before[line] : "(none)";
        const QByteArray is = line < after.size() ? after[line] : "(none)";
        if (was != is)
            return "line " + std::to_string(line + 1) + ": " + was.toStdString() + " became " + is.toStdString();
    }
    return {};
}

// Opening a file and saving it unchanged must give the same bytes, or a project would drift with
// each automatic save.
TEST_F(StateDumpTest, ALargeDesignedProjectReopenedIsAutoSavedAsItWasWritten)
{
    auto original = newProject();
    fillLargeDesignedProject(*original, 300);
    QTemporaryDir folder;
    ASSERT_TRUE(StateFile::write(m_dump, *original, folder.path()));
    QFile file(folder.filePath(StateFile::fileName(original->GetUid())));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    file.close();

    auto reopened = newProject();
    reopened->SetObserver(&m_journal);
    QString error;
    ASSERT_TRUE(m_dump.LoadDump(*reopened, file.fileName(), &error)) << error.toStdString();
    ASSERT_EQ(reopened->GetTransits().GetCount(), 300);
    // The second round shows that writing does not itself alter the loaded project, and that an
    // existing file of the same name is replaced in full.
    for (int save = 1; save <= 2; ++save) {
        ASSERT_TRUE(StateFile::write(m_dump, *reopened, folder.path()));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(firstDifference(written, file.readAll()), "") << "auto-save " << save;
        file.close();
    }
    // The first transit has an installation without a type. It must come back with its id and the
    // default depth, and the missing type must stay missing.
    const CJBSInstallation& untyped = reopened->GetTransits().GetAt(0)->GetInstallation();
    EXPECT_FALSE(untyped.GetMainInstallationTypeId().IsValid());
    EXPECT_EQ(untyped.GetDepth(), CJBSInstallation::DefaultDepth);
    EXPECT_TRUE(untyped.HasId());
}

// Guards the exact format: any change in order, spacing or number formatting changes the digest,
// even one that the reader would accept, and which the tests of writing and reading back could not
// notice.
TEST_F(StateDumpTest, ALargeProjectWithItsJournalIsWrittenByteForByte)
{
    auto project = newProject();
    fillLargeDesignedProject(*project, 300);
    project->SetObserver(&m_journal);
    removeIntoJournal(*project);
    // The digest of the file (4.5 MB) as this writer has always written it. The journal, given
    // to the project after its transits joined it, holds the module removed from the first
    // transit too, as it does for a project whose journal came first.
    const std::string expected = "e3ae7d33a429f07a5a4d08dcdc29703e08b0c59b740d33d8364720f3d0897050";
    const QByteArray bytes = dumpBytes(m_dump, *project);
    // Only the digest is compared; the size is printed as a first hint whether content was lost or
    // merely changed.
    EXPECT_EQ(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().toStdString(), expected)
        << bytes.size() << " bytes";

    QTemporaryDir folder;
    ASSERT_TRUE(StateFile::write(m_dump, *project, folder.path()));
    QFile file(folder.filePath(StateFile::fileName(project->GetUid())));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Compared inside EXPECT_TRUE so that a failure does not print both files in full.
    EXPECT_TRUE(file.readAll() == bytes);
}

// Covers text that is not a plain 0 or 1. Leading space and a sign are accepted and what follows
// the digits is ignored, so " -1x" reads as -1 and gives true. The word true has no leading
// integer and gives false, as do a null pointer and an empty text.
TEST(CDRNXMLDUMPio, TextToBoolReadsTheLeadingInteger)
{
    const struct {
        const char* text;
        bool value;
    } cases[] = { { nullptr, false }, { "", false }, { "0", false }, { "1", true }, { "2", true },
        { "True", false }, { "true", false }, { " -1x", true }, { "00", false } };
    for (const auto& entry : cases)
        EXPECT_EQ(CDRNXMLDUMPio::TextToBool(entry.text), entry.value)
            << (entry.text ? entry.text : "(null)");
}

// Compares a project built by hand with a stored file, which unlike a digest shows on failure what
// differs. The values are picked for their writing: a name with characters XML must escape,
// letters outside ASCII, a fraction and a large diameter.
TEST(CDRNXMLDUMPio, SmallProjectIsWrittenByteForByte)
{
    auto project = newProject();
    project->SetId(CDatabaseId(3));
    project->SetUid(QStringLiteral("ABC"));
    project->SetName(QStringLiteral("Мост & \"A\""));
    project->SetPackingPlanReserve(0.5);
    CJBSProjectCablePipe* cable = project->NewCablePipe();
    cable->SetId(CDatabaseId(4));
    cable->SetJournalId(QStringLiteral("K-1"));
    cable->SetDiameter(2000000);
    // The cable's id and journal id were set after it joined the project, so the container has to
    // be keyed again to find it by them.
    project->GetCablesPipes().Rekey();
    CJBSTransit* transit = project->NewTransit();
    transit->SetId(CDatabaseId(5));
    transit->SetName(QStringLiteral("T"));
    transit->AddCablePipe(cable);
    CJBSSealedModule* module = transit->NewSealedModule(CDatabaseId(103), /*add=*/true);
    module->SetName(QStringLiteral("M"));
    module->SetExternalSize(60, 60);
    module->AddCable(cable);
    // A module without name is not written.
    transit->NewSealedModule(CDatabaseId(104), /*add=*/true);

    CDRNXMLDUMPio dump(nullptr);
    QFile expected(QStringLiteral(KVX_STATE_TEST_DATA_DIR "/small_project.state"));
    ASSERT_TRUE(expected.open(QIODevice::ReadOnly));
    EXPECT_EQ(dumpBytes(dump, *project).toStdString(), expected.readAll().toStdString());
}

// Covers the two ways to save, to a path and to an open device; both must return false and fill in
// the error.
TEST(CDRNXMLDUMPio, WriteErrorsAreReported)
{
    auto project = newProject();
    fillDesignedProject(*project);
    CDRNXMLDUMPio dump(nullptr);
    QString error;
    // /dev/full takes the file open and fails every write that reaches it.
    EXPECT_FALSE(dump.SaveDump(*project, QStringLiteral("/dev/full"), &error));
    EXPECT_EQ(error, QStringLiteral("/dev/full: ") + qt_error_string(ENOSPC));

    QBuffer readOnly;
    readOnly.open(QIODevice::ReadOnly);
    // Cleared so that the text left by the first failure cannot satisfy the last check.
    error.clear();
    EXPECT_FALSE(dump.SaveDump(*project, readOnly, &error));
    EXPECT_FALSE(error.isEmpty());
}

} // namespace
