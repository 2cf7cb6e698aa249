/*
 * Checks a project as the owner of transits and cables, first method by method and then through a
 * whole journal import. Removed transits, cables and sealed objects pass to the project's
 * observer, while records of removed transits and cables stay behind. A full reload runs in a
 * fixed order: ImportCablesFrom takes over the cables and returns a record of them,
 * RemoveCablesNotIn drops what the source lacks, MergeTransits joins transits by name, and
 * RemoveTransitsMissingFrom drops the rest. A partial import leaves out both removals.
 */
#include "model/CJBSProject.h"

#include "ModelTestSupport.h"
#include "model/CJBSCablesType.h"
#include "model/CJBSCategory.h"
#include "model/CJBSMark.h"
#include "platform/StringTable.h"

#include <QRegularExpression>

#include <array>

#include <gtest/gtest.h>

namespace {

using namespace ModelTestSupport;

// The project owns the transit; the caller must not delete it.
CJBSTransit* namedTransit(CJBSProject& project, const QString& name)
{
    CJBSTransit* transit = project.NewTransit();
    transit->SetName(name);
    return transit;
}

QStringList transitNames(const CJBSProject& project)
{
    QStringList names;
    for (int i = 0; i < project.GetTransits().GetCount(); ++i)
        names.append(project.GetTransits().GetAt(i)->GetName());
    return names;
}

TEST(CJBSProject, TransitNamesCompareWithoutCaseOverFiftyCharacters)
{
    const QString fifty(50, QLatin1Char('a'));
    struct Case {
        QString existing;
        QString asked;
        bool taken;
    };
    // The comparison folds case, Cyrillic included, and stops after fifty characters. Fifty
    // letters plus x and the same fifty plus y are thus one name, while a difference in the
    // fiftieth character still counts, and so does a trailing space.
    const Case cases[] = {
        { QStringLiteral("Transit 1"), QStringLiteral("TRANSIT 1"), true },
        { QStringLiteral("Транзит 1"), QStringLiteral("ТРАНЗИТ 1"), true },
        { QStringLiteral("Transit 1"), QStringLiteral("Transit 1 "), false },
        { fifty + QStringLiteral("x"), fifty.toUpper() + QStringLiteral("y"), true },
        { fifty.left(49) + QStringLiteral("x"), fifty, false },
    };
    for (const Case& c : cases) {
        CJBSProject project { CJBSTransitUIConfig() };
        CJBSTransit* transit = namedTransit(project, c.existing);
        EXPECT_EQ(project.IsTransitNameTaken(c.asked, nullptr), c.taken) << c.asked.toStdString();
        // The second argument leaves one transit out of the check, so a transit can keep its own
        // name.
        EXPECT_FALSE(project.IsTransitNameTaken(c.asked, transit));
        EXPECT_EQ(project.FindTransitByName(c.asked), c.taken ? transit : nullptr);
    }
}

TEST(CJBSProject, NewTransitsGetTheProjectsUidAndDefaults)
{
    CJBSTransitUIConfig defaults;
    defaults.SetFont(QStringLiteral("romans"));
    defaults.GetProductsFilter().SetEx(true);
    CJBSProject project(defaults);

    // The uid is checked by its form, 20 to 32 lower-case hex digits, because its value differs
    // from project to project.
    const QRegularExpression hex(QStringLiteral("^[0-9a-f]{20,32}$"));
    EXPECT_TRUE(hex.match(project.GetUid()).hasMatch()) << project.GetUid().toStdString();
    EXPECT_NE(project.GetUid(), CJBSProject(defaults).GetUid());
    EXPECT_EQ(project.GetKind(), CJBSObject::KindProject);

    CJBSTransit* transit = project.NewTransit();
    EXPECT_EQ(transit->GetProject(), &project);
    // A transit carries the uid of its project, not one of its own.
    EXPECT_EQ(transit->GetUid(), project.GetUid());
    EXPECT_EQ(transit->GetUIConfig().GetFont(), QStringLiteral("romans"));
    EXPECT_TRUE(transit->GetUIConfig().GetProductsFilter().IsEx());
    // The defaults are copied, but the filter must point at the transit that received it, since
    // the owner decides which class and sleeve ids the filter answers.
    EXPECT_EQ(transit->GetUIConfig().GetProductsFilter().GetOwnerTransit(), transit);
}

// A design chosen by hand for a transit led by a pipe, then a change of that pipe's plastic
// flag (its transits' lists unchanged): the design was made for the other flag and is
// dropped; one chosen after the change is kept. A pipe that leads no transit changes none.
TEST(CJBSProject, ADesignIsDroppedWhenThePlasticFlagOfItsFirstPipeChangesAfterIt)
{
    struct Case {
        const char* what;
        bool designedAfterTheChange;
        bool pipeFirst;
        bool dropped;
    };
    const Case cases[] = {
        { "chosen, then the pipe made plastic", false, true, true },
        { "the pipe made plastic, then chosen", true, true, false },
        { "chosen, then a pipe after the first made plastic", false, false, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CJBSProject project { CJBSTransitUIConfig() };
        CJBSTransit* transit = project.NewTransit();
        CJBSProjectCablePipe* cable = project.NewCablePipe();
        cable->SetDiameter(21.5);
        CJBSProjectCablePipe* pipe = project.NewCablePipe();
        pipe->SetCable(false);
        pipe->SetDiameter(40.0);
        // The design depends on the plastic flag of the first entry in the list, so the order of
        // these two calls is what pipeFirst varies.
        transit->AddCablePipe(c.pipeFirst ? pipe : cable);
        transit->AddCablePipe(c.pipeFirst ? cable : pipe);
        // This frame is chosen while the pipe is not plastic; the one below is chosen after the
        // flag has changed.
        if (!c.designedAfterTheChange)
            defineFrame(*transit, 200.0, 60.0, 100.0, 60.0);
        project.SetCablePlastic(*pipe, true);
        EXPECT_TRUE(pipe->IsPlastic());
        if (c.designedAfterTheChange)
            defineFrame(*transit, 200.0, 60.0, 100.0, 60.0);
        EXPECT_EQ(transit->DropDesignMadeForOtherCables(), c.dropped);
        // Dropping the design takes the frame with it, so a kept design is seen by a frame that is
        // still defined.
        EXPECT_EQ(transit->GetSealedFrame().IsDefined(), !c.dropped);
    }
}

// A project read before its window took it (an imported one) is given the window's journal
// only then: its transits hand their removed objects to that journal all the same, so that
// the next save deletes their rows.
TEST(CJBSProject, TransitsHandRemovedObjectsToTheObserverTheProjectHasNow)
{
    Journal journal;
    CJBSProject project { CJBSTransitUIConfig() };
    CJBSTransit* transit = project.NewTransit();
    auto* filler = transit->NewSealedModule(CDatabaseId(26), /*add=*/true);
    auto* plate = new CJBSSealedObject(CJBSSealedObject::KindCoverPlate);
    transit->GetSealedObjects().Add(plate);

    project.SetObserver(&journal);
    // The module was made without cables, so even with unplaceOnly it leaves the transit and
    // counts as 1 removed.
    EXPECT_EQ(transit->RemoveSealedObject(filler, /*unplaceOnly=*/true), 1);
    transit->ClearDesign();
    ASSERT_EQ(journal.objects.size(), 2u);
    // Objects arrive in the order of removal, first the module and then the plate that ClearDesign
    // takes out.
    EXPECT_EQ(journal.objects[0].get(), filler);
    EXPECT_EQ(journal.objects[1].get(), plate);
}

TEST(CJBSProject, UniqueTransitNamesCountOnFromTheNumberOfTransits)
{
    const QString base = StringTable::text(11002);
    ASSERT_FALSE(base.isEmpty());
    CJBSProject project { CJBSTransitUIConfig() };
    for (const char* name : { "A", "B", "C" })
        namedTransit(project, QString::fromUtf8(name));
    // Three transits are there, so counting starts at 3 + 1 = 4.
    EXPECT_EQ(project.NewTransitWithUniqueName()->GetName(), base + QStringLiteral(" 4"));

    // This is the fifth transit, so counting starts at 6. That name is taken, upper case or not,
    // and the next number 7 is used.
    namedTransit(project, base.toUpper() + QStringLiteral(" 6"));
    EXPECT_EQ(project.NewTransitWithUniqueName()->GetName(), base + QStringLiteral(" 7"));
    EXPECT_EQ(project.GetTransits().GetCount(), 6);
}

TEST(CJBSProject, SortingByNameKeepsEqualNamesInOrder)
{
    CJBSProject project { CJBSTransitUIConfig() };
    CJBSTransit* upper = nullptr;
    for (const char* name : { "b", "A", "c", "a" }) {
        CJBSTransit* transit = namedTransit(project, QString::fromUtf8(name));
        // Remembers the A that was added before the a. Both compare equal, and the sort must leave
        // it in front.
        if (QString::fromUtf8(name) == QStringLiteral("A"))
            upper = transit;
    }
    project.SortTransitsByName();
    EXPECT_EQ(transitNames(project), (QStringList { "A", "a", "b", "c" }));
    EXPECT_EQ(project.GetTransits().GetAt(0), upper);
    project.SetCurrentTransitIndexToLast();
    // Four transits, so the last index is 3.
    EXPECT_EQ(project.GetCurrentTransitIndex(), 3);
}

TEST(CJBSProject, RemovedTransitsGoToTheObserverAndMayBeRecorded)
{
    Journal journal;
    Cables cables;
    CJBSProject project { CJBSTransitUIConfig() };
    project.SetObserver(&journal);
    CJBSTransit* transit = namedTransit(project, QStringLiteral("T1"));
    transit->AddCablePipe(cables.add(10.0));
    transit->AddCablePipe(cables.add(12.0));

    CJBSProject other { CJBSTransitUIConfig() };
    CJBSTransit* foreign = other.NewTransit();
    // A transit of another project is refused with 0, and nothing is recorded although recording
    // was asked for.
    EXPECT_EQ(project.RemoveTransit(foreign, true), 0);
    EXPECT_EQ(other.GetTransits().GetCount(), 1);
    EXPECT_TRUE(project.GetRemovedTransits().empty());

    EXPECT_EQ(project.RemoveTransit(transit, true), 1);
    EXPECT_EQ(project.GetTransits().GetCount(), 0);
    ASSERT_EQ(journal.transits.size(), 1u);
    EXPECT_EQ(journal.transits[0].get(), transit);
    ASSERT_EQ(project.GetRemovedTransits().size(), 1u);
    const ImportTransitRecord& record = project.GetRemovedTransits()[0];
    EXPECT_EQ(record.name, QStringLiteral("T1"));
    // Two cables before and two removed, none left after the removal.
    EXPECT_EQ(record.counters, (std::array<std::int32_t, 6> { 2, 0, 2, 0, 0, 0 }));
    project.SetCurrentTransitIndexToLast();
    // With no transits the index settles at 0 and not at -1.
    EXPECT_EQ(project.GetCurrentTransitIndex(), 0);
}

TEST(CJBSProject, JournalIdsAreExactAndCheckedAgainstTransitLists)
{
    Cables loose;
    CJBSProject project { CJBSTransitUIConfig() };
    CJBSProjectCablePipe* cable = project.NewCablePipe();
    cable->SetJournalId(QStringLiteral("K-1"));
    // This cable is in a transit's list but not among the project's own cables, and its journal id
    // still counts as used.
    project.NewTransit()->AddCablePipe(loose.add(5.0, QStringLiteral("K-9")));

    // An empty journal id does not count as used, so cables without one do not clash.
    EXPECT_FALSE(project.IsJournalIdUsed(QString(), nullptr));
    EXPECT_TRUE(project.IsJournalIdUsed(QStringLiteral("K-1"), nullptr));
    // Unlike transit names, journal ids are compared with regard to case.
    EXPECT_FALSE(project.IsJournalIdUsed(QStringLiteral("k-1"), nullptr));
    EXPECT_FALSE(project.IsJournalIdUsed(QStringLiteral("K-1"), cable));
    EXPECT_TRUE(project.IsJournalIdUsed(QStringLiteral("K-9"), nullptr));
    // Leaving `cable` out does not help here, since another cable holds K-9.
    EXPECT_FALSE(project.IsJournalIdUsed(QStringLiteral("K-9"), cable));
    EXPECT_EQ(project.FindCablePipeByJournalId(QStringLiteral("K-1")), cable);
    EXPECT_EQ(project.FindCablePipeByJournalId(QStringLiteral("k-1")), nullptr);
}

TEST(CJBSProject, DeletingCables)
{
    Journal journal;
    CJBSProject project { CJBSTransitUIConfig() };
    project.SetObserver(&journal);
    CJBSMark mark(true);
    mark.SetId(CDatabaseId(3));
    mark.SetName(QStringLiteral("M"));
    mark.SetVeins(QStringLiteral("3x2.5"));
    mark.SetDiameter(11.0);
    CJBSProjectCablePipe* first = project.NewCablePipe();
    first->SetJournalId(QStringLiteral("K-1"));
    first->SetMark(&mark);
    CJBSProjectCablePipe* second = project.NewCablePipe();
    CJBSTransit* transit = project.NewTransit();
    transit->AddCablePipe(first);

    CJBSProjectCablePipe stranger;
    // A cable the project does not hold is ignored, and so is null; deleting the first would
    // strike a local object.
    project.DeleteCablePipe(&stranger);
    project.DeleteCablePipe(nullptr);
    EXPECT_TRUE(project.GetRemovedCables().empty());
    EXPECT_EQ(project.GetCablesPipes().GetCount(), 2);

    project.DeleteFirstCablePipe(); // both have null ids: the first added comes first
    EXPECT_FALSE(transit->ContainsCable(first));
    ASSERT_EQ(project.GetRemovedCables().size(), 1u);
    // The record keeps text and numbers and not the cable, as the cable itself moves to the
    // observer. Its diameter is the effective one, the mark's 11.0.
    EXPECT_EQ(project.GetRemovedCables()[0].markText, QStringLiteral("M 3x2.5"));
    EXPECT_EQ(project.GetRemovedCables()[0].diameter, 11.0);
    ASSERT_EQ(journal.cables.size(), 1u);
    EXPECT_EQ(journal.cables[0].get(), first);
    // The transit that listed the cable keeps a record of its own besides the project's.
    EXPECT_EQ(transit->GetRemovedCables().size(), 1u);

    project.DeleteCablePipe(second);
    project.DeleteFirstCablePipe(); // empty: nothing
    EXPECT_EQ(project.GetCablesPipes().GetCount(), 0);
    EXPECT_EQ(journal.cables.size(), 2u);
}

TEST(CJBSProject, ResetIdLeavesEveryObjectToBeWrittenAgain)
{
    CJBSProject project { CJBSTransitUIConfig() };
    project.SetId(CDatabaseId(1));
    CJBSTransit* transit = project.NewTransit();
    transit->SetId(CDatabaseId(2));
    CJBSSealedModule* module = transit->NewSealedModule(CDatabaseId(9), true);
    module->SetId(CDatabaseId(3));
    CJBSProjectCablePipe* cable = project.NewCablePipe();
    cable->SetId(CDatabaseId(7));
    // SetId does not move a filed cable, so without Rekey the map would still hold it under null
    // and the lookup of 7 after ResetId would prove nothing.
    project.GetCablesPipes().Rekey();
    ASSERT_EQ(project.GetCablesPipes().FindById(CDatabaseId(7)), cable);

    project.ResetId();
    EXPECT_FALSE(project.HasId());
    EXPECT_FALSE(transit->HasId());
    EXPECT_FALSE(module->HasId());
    EXPECT_FALSE(cable->HasId());
    // The cable is filed under its new id once the save has given it one.
    EXPECT_EQ(project.GetCablesPipes().FindById(CDatabaseId(7)), nullptr);
    cable->SetId(CDatabaseId(12));
    project.GetCablesPipes().Rekey();
    EXPECT_EQ(project.GetCablesPipes().FindById(CDatabaseId(12)), cable);
}

TEST(CJBSProject, ReferencesInUse)
{
    CJBSProject project { CJBSTransitUIConfig() };
    CJBSCategory category(true);
    category.SetId(CDatabaseId(1));
    CJBSMark mark(true);
    mark.SetId(CDatabaseId(2));
    CJBSCablesType type;
    type.SetId(CDatabaseId(3));
    CJBSProjectCablePipe* full = project.NewCablePipe();
    full->SetCategory(&category);
    full->SetMark(&mark);
    CJBSProjectCablePipe* typed = project.NewCablePipe();
    typed->SetCablesType(&type);

    struct Case {
        long id;
        bool byCategory;
        bool byMark;
        bool byType;
        bool used;
    };
    // A cable counts when it has every kind of reference asked for and at least one of them
    // carries the id. Id 2 by category and mark is therefore found on `full`, although its
    // category is 1 and only its mark is 2.
    const Case cases[] = {
        { 1, true, false, false, true },
        { 2, false, true, false, true },
        { 2, true, true, false, true },
        { 3, false, false, true, true },
        { 3, false, true, true, false }, // the typed cable has no mark, the marked no type
        { 1, false, true, false, false },
        { 4, true, true, true, false },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(
            project.IsReferenceUsed(CDatabaseId(c.id), c.byCategory, c.byMark, c.byType), c.used)
            << c.id << c.byCategory << c.byMark << c.byType;
    }
}

TEST(CJBSProject, TransitsWithoutClassAndAnUnsupportedFilter)
{
    struct Case {
        int flags;
        bool hasClass;
        bool emc;
        bool ex;
        bool fire;
        bool found;
    };
    // A transit is found when it has no class yet and its filter asks for a type whose argument is
    // false. Ex with ex false is found, EMC with emc true is not, although the other two are false
    // there, and a filter without flags asks for nothing.
    const Case cases[] = {
        { CJBSProductsFilter::TypeEmc, false, false, true, true, true },
        { CJBSProductsFilter::TypeEmc, false, true, false, false, false },
        { CJBSProductsFilter::TypeEx, false, true, false, true, true },
        { CJBSProductsFilter::TypeFireResistant, false, true, true, false, true },
        { CJBSProductsFilter::TypeEx, true, false, false, false, false }, // designed already
        { 0, false, false, false, false, false },
    };
    for (const Case& c : cases) {
        CJBSProject project { CJBSTransitUIConfig() };
        CJBSTransit* transit = project.NewTransit();
        transit->GetUIConfig().GetProductsFilter().SetTypeFlags(c.flags);
        if (c.hasClass)
            transit->GetSealedFrame().SetClassId(CDatabaseId(5));
        EXPECT_EQ(project.HasUndesignedTransitWithUnsupportedFilter(c.emc, c.ex, c.fire), c.found)
            << c.flags << c.hasClass << c.emc << c.ex << c.fire;
    }
}

/// A project and the temporary project a cable-journal import builds from a file.
class ProjectMergeTest : public testing::Test {
protected:
    ProjectMergeTest()
    {
        // oldMark and changedMark share the name M1 and differ in id and in the changed flag;
        // newMark has another name but the same diameter. This lets the rows below tell which
        // property makes a cable count as changed.
        oldMark.SetId(CDatabaseId(1));
        oldMark.SetName(QStringLiteral("M1"));
        oldMark.SetDiameter(10.0);
        changedMark.SetId(CDatabaseId(2));
        changedMark.SetName(QStringLiteral("M1"));
        changedMark.SetDiameter(10.0);
        changedMark.SetDiameterChanged(true);
        newMark.SetId(CDatabaseId(3));
        newMark.SetName(QStringLiteral("M2"));
        newMark.SetDiameter(10.0);
    }

    static CJBSProjectCablePipe* cable(
        CJBSProject& project, const char* journalId, double diameter, CJBSMark* mark = nullptr)
    {
        CJBSProjectCablePipe* cable = project.NewCablePipe();
        cable->SetJournalId(QString::fromUtf8(journalId));
        cable->SetDiameter(diameter);
        cable->SetMark(mark);
        return cable;
    }

    // Members are destroyed in reverse order, so the marks and the type outlive the projects whose
    // cables point to them.
    CJBSMark oldMark { true };
    CJBSMark changedMark { true };
    CJBSMark newMark { true };
    CJBSCablesType type;
    CJBSProject project { CJBSTransitUIConfig() };
    CJBSProject imported { CJBSTransitUIConfig() };
};

TEST_F(ProjectMergeTest, ImportedCablesAreMarkedNewOrChanged)
{
    struct Case {
        const char* journalId;
        double ownDiameter;
        CJBSMark* ownMark;
        double importedDiameter;
        CJBSMark* importedMark;
        int flags;
    };
    // A new or changed cable is also touched and pending; the transit merge clears pending once it
    // has taken the cable over.
    constexpr int changed = CJBSProjectCablePipe::ImportChanged
        | CJBSProjectCablePipe::ImportTouched | CJBSProjectCablePipe::ImportPending;
    constexpr int added = CJBSProjectCablePipe::ImportNew | CJBSProjectCablePipe::ImportTouched
        | CJBSProjectCablePipe::ImportPending;
    // Diameters are compared with a tolerance: 10.0000005 equals 10, and 47.1 equals the value
    // that went through a float, about 1.5e-6 smaller, while 10.1 is a change. Marks are compared
    // by name and not by id, so M1 with id 1 and M1 with id 2 are the same. Gaining a mark is a
    // change even at equal diameter, and so is an own mark flagged as changed. An own diameter of
    // -1 means that the project has no such cable.
    const Case cases[] = {
        { "same", 10.0, nullptr, 10.0000005, nullptr, 0 },
        { "same as the database keeps it", static_cast<double>(47.1f), nullptr, 47.1, nullptr, 0 },
        { "thicker", 10.0, nullptr, 10.1, nullptr, changed },
        { "marked now", 10.0, nullptr, 10.0, &oldMark, changed },
        { "same mark name", 3.0, &oldMark, 3.0, &changedMark, 0 },
        { "other mark", 3.0, &oldMark, 3.0, &newMark, changed },
        { "mark changed by import", 3.0, &changedMark, 3.0, &oldMark, changed },
        { "new", -1.0, nullptr, 8.0, &newMark, added },
    };
    for (const Case& c : cases) {
        if (c.ownDiameter > 0) {
            CJBSProjectCablePipe* own = cable(project, c.journalId, c.ownDiameter, c.ownMark);
            // A flag from before the import, set to show that the import adds its flags and does
            // not clear this one.
            own->SetImportFlags(CJBSProjectCablePipe::ImportRemovedFromTransit);
        }
        cable(imported, c.journalId, c.importedDiameter, c.importedMark)->SetCablesType(&type);
    }
    project.ImportCablesFrom(imported);
    // Seven own cables were matched and one was added.
    EXPECT_EQ(project.GetCablesPipes().GetCount(), 8);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.journalId);
        const CJBSProjectCablePipe* own
            = project.FindCablePipeByJournalId(QString::fromUtf8(c.journalId));
        ASSERT_NE(own, nullptr);
        const int kept = c.ownDiameter > 0 ? CJBSProjectCablePipe::ImportRemovedFromTransit : 0;
        EXPECT_EQ(own->GetImportFlags(), c.flags | kept);
        // Mark, type and diameter are taken from the imported cable even where no change is
        // flagged, so a row with 0 still ends with the imported values.
        EXPECT_EQ(own->GetMark(), c.importedMark);
        EXPECT_EQ(own->GetCablesType(), &type);
        // With a mark the effective diameter is the mark's 10.0, whatever was stored, such as 3.0.
        EXPECT_EQ(own->GetDiameter(), c.importedMark ? 10.0 : c.importedDiameter);
    }
}

TEST_F(ProjectMergeTest, FullReloadMergesTransitsByNameAndDropsTheRest)
{
    CJBSProjectCablePipe* k1 = cable(project, "K-1", 10.0);
    CJBSProjectCablePipe* k4 = cable(project, "K-4", 10.0);
    CJBSTransit* own = namedTransit(project, QStringLiteral("T1"));
    defineFrame(*own, 100.0, 60.0, 100.0, 60.0);
    CJBSSealedModule* module = addModule(*own, 100, 60, 0, 60, { k1 });
    // K-1 with 10.0 fits this range; the imported 12.0 will not.
    module->SetDiameterRange(9.0, 11.0);
    // K-4 is listed in the transit without being given to a module.
    own->GetCablesPipes().Add(k4);
    namedTransit(project, QStringLiteral("T3"));

    // The lower-case name still meets T1, which keeps its own spelling.
    CJBSTransit* first = namedTransit(imported, QStringLiteral("t1"));
    first->AddCablePipe(cable(imported, "K-1", 12.0)); // no longer fits its module
    first->AddCablePipe(cable(imported, "K-5", 8.0));
    CJBSTransit* second = namedTransit(imported, QStringLiteral("T2"));
    defineFrame(*second, 300.0, 120.0, 100.0, 120.0);
    second->AddCablePipe(imported.GetCablesPipes().FindByJournalId(QStringLiteral("K-5")));

    // Transits come after the cables because the merge puts the project's own cables, found by
    // journal id, into the lists in place of the imported ones. `merged` carries the result of the
    // first step to the two calls that take it.
    const MergedCables merged = project.ImportCablesFrom(imported);
    project.RemoveCablesNotIn(imported, merged);
    project.MergeTransits(imported, /*fullReload=*/true, merged);
    project.RemoveTransitsMissingFrom(imported);

    EXPECT_EQ(transitNames(project), (QStringList { "T1", "T2" }));
    EXPECT_EQ(project.FindCablePipeByJournalId(QStringLiteral("K-4")), nullptr);
    const CJBSProjectCablePipe* k5 = project.FindCablePipeByJournalId(QStringLiteral("K-5"));
    ASSERT_NE(k5, nullptr);
    EXPECT_FALSE(k5->IsPending()); // taken over by the transit merge
    EXPECT_TRUE(k5->IsNew());

    EXPECT_TRUE(own->IsImported());
    EXPECT_EQ(own->GetImportConfig().GetCablesBeforeImport(), 1); // K-4 had already gone
    EXPECT_FALSE(own->GetImportConfig().IsCreatedByImport());
    EXPECT_TRUE(own->GetImportConfig().IsChangedByImport());
    ASSERT_EQ(own->GetCablesPipes().GetCount(), 2);
    // The entry is the project's own K-5 and not the imported object, and it stands behind K-1,
    // which was there already.
    EXPECT_EQ(own->GetCablesPipes().GetAt(1), k5);
    EXPECT_EQ(own->GetSealedObjects().GetCount(), 0); // K-1 left its module, which went too
    // The check after the import names the transit, as one a change of the book concerns,
    // once.
    CJBSTransits told;
    project.RemoveUnfitCablesFromModules(told);
    ASSERT_EQ(told.GetCount(), 1);
    EXPECT_EQ(told.GetAt(0), own);
    CJBSTransits again;
    project.RemoveUnfitCablesFromModules(again);
    EXPECT_EQ(again.GetCount(), 0);

    CJBSTransit* added = project.FindTransitByName(QStringLiteral("T2"));
    ASSERT_NE(added, nullptr);
    EXPECT_TRUE(added->IsImported());
    EXPECT_TRUE(added->GetImportConfig().IsCreatedByImport());
    EXPECT_FALSE(added->GetImportConfig().IsChangedByImport());
    // A transit that is new to the project brings its frame design along.
    EXPECT_TRUE(added->GetSealedFrame().IsComplete());
    EXPECT_EQ(added->GetCablesPipes().GetAt(0), k5);

    ASSERT_EQ(project.GetRemovedTransits().size(), 1u);
    EXPECT_EQ(project.GetRemovedTransits()[0].name, QStringLiteral("T3"));
    // Clears the traces of the import in the project and in its transits alike.
    project.ResetImportState();
    EXPECT_TRUE(project.GetRemovedTransits().empty());
    EXPECT_FALSE(own->IsImported());
    EXPECT_FALSE(own->GetImportConfig().IsChangedByImport());
    EXPECT_TRUE(own->GetRemovedCables().empty());
}

TEST_F(ProjectMergeTest, APartialImportKeepsTheOtherCablesAndTransits)
{
    CJBSProjectCablePipe* k1 = cable(project, "K-1", 10.0);
    CJBSProjectCablePipe* k4 = cable(project, "K-4", 10.0);
    CJBSTransit* own = namedTransit(project, QStringLiteral("T1"));
    own->AddCablePipe(k1);
    own->AddCablePipe(k4);
    namedTransit(project, QStringLiteral("T3"));
    namedTransit(imported, QStringLiteral("T1"))->AddCablePipe(cable(imported, "K-1", 10.0));

    // The cable import is an argument, so it has finished before the merge begins. Neither removal
    // step runs, which is why K-4 and T3 remain.
    project.MergeTransits(imported, /*fullReload=*/false, project.ImportCablesFrom(imported));
    EXPECT_EQ(transitNames(project), (QStringList { "T1", "T3" }));
    EXPECT_EQ(own->GetCablesPipes().GetCount(), 2);
    // Both cables are counted; in the full reload above the dropped one was gone before the merge
    // counted.
    EXPECT_EQ(own->GetImportConfig().GetCablesBeforeImport(), 2);
    EXPECT_FALSE(own->GetImportConfig().IsChangedByImport()); // nothing new, nothing changed
    EXPECT_TRUE(own->IsImported());

    // Every journal id is there: nothing goes.
    project.RemoveCablesNotIn(project, MergedCables {});
    EXPECT_EQ(project.GetCablesPipes().GetCount(), 2);
}

// A full reload that moves K-2 from T1 to T2 and drops T3 with K-3: K-2 is changed by its
// route, both transits by it and are marked to save, and T3 is recorded with what it held.
TEST_F(ProjectMergeTest, AMovedCableChangesBothTransitsAndARemovedTransitKeepsItsCables)
{
    CJBSProjectCablePipe* k1 = cable(project, "K-1", 10.0);
    CJBSProjectCablePipe* k2 = cable(project, "K-2", 12.0);
    CJBSProjectCablePipe* k3 = cable(project, "K-3", 14.0);
    CJBSTransit* left = namedTransit(project, QStringLiteral("T1"));
    left->AddCablePipe(k1);
    left->AddCablePipe(k2);
    CJBSTransit* joined = namedTransit(project, QStringLiteral("T2"));
    joined->AddCablePipe(k1);
    CJBSTransit* gone = namedTransit(project, QStringLiteral("T3"));
    gone->AddCablePipe(k3);
    gone->AddCablePipe(k2);
    // The flag is cleared after the set-up, so that IsModified at the end speaks of the import
    // alone.
    for (CJBSTransit* transit : { left, joined, gone })
        transit->SetModified(false);
    namedTransit(imported, QStringLiteral("T1"))->AddCablePipe(cable(imported, "K-1", 10.0));
    CJBSTransit* second = namedTransit(imported, QStringLiteral("T2"));
    // The imported project shares one K-1 object between both transits, as the own project does.
    second->AddCablePipe(imported.GetCablesPipes().FindByJournalId(QStringLiteral("K-1")));
    second->AddCablePipe(cable(imported, "K-2", 12.0));

    const MergedCables merged = project.ImportCablesFrom(imported);
    // K-3 is dropped here, before T3 itself goes, yet the record of T3 below still counts it.
    project.RemoveCablesNotIn(imported, merged);
    project.MergeTransits(imported, /*fullReload=*/true, merged);
    project.RemoveTransitsMissingFrom(imported);

    EXPECT_FALSE(k2->IsChanged()) << "neither its mark nor its diameter";
    EXPECT_TRUE(k2->IsMoved());
    EXPECT_TRUE(k2->IsChangedOrMoved());
    // K-1 stays in T1 and T2 with equal data, so it is neither changed nor moved.
    EXPECT_FALSE(k1->IsChangedOrMoved());
    EXPECT_TRUE(joined->WasTakenInByImport(QStringLiteral("K-2")));
    // Being taken in is told per transit: T1 held K-2 before and has lost it, while T2 gained it.
    EXPECT_FALSE(left->WasTakenInByImport(QStringLiteral("K-2")));
    for (CJBSTransit* transit : { left, joined }) {
        SCOPED_TRACE(transit->GetName().toStdString());
        EXPECT_TRUE(transit->GetImportConfig().IsChangedByImport());
        EXPECT_TRUE(transit->IsModified());
    }
    using Counter = CJBSImportTransitConfig::Counter;
    const auto& counters = left->GetImportConfig().GetCounters();
    // T1 held K-1 and K-2 and lost K-2, so 2 - 1 = 1 is left. The extra parentheses keep the
    // preprocessor from splitting the macro arguments at the commas inside the braces.
    EXPECT_EQ((std::array { counters[Counter::CablesBefore], counters[Counter::CablesAdded],
                  counters[Counter::CablesRemoved], counters[Counter::CablesChanged], counters[Counter::CablesAfter] }),
        (std::array { 2, 0, 1, 0, 1 }));
    ASSERT_EQ(left->GetRemovedCables().size(), 1u);
    EXPECT_EQ(left->GetRemovedCables()[0].journalId, QStringLiteral("K-2"));

    ASSERT_EQ(project.GetRemovedTransits().size(), 1u);
    const ImportTransitRecord& removed = project.GetRemovedTransits()[0];
    EXPECT_EQ(removed.name, QStringLiteral("T3"));
    EXPECT_EQ(removed.counters[Counter::CablesBefore], 2);
    EXPECT_EQ(removed.counters[Counter::CablesRemoved], 2);
    EXPECT_EQ(removed.counters[Counter::CablesAfter], 0);
    QStringList held;
    for (const CExcelCable& record : removed.cables) {
        held << record.journalId;
        EXPECT_EQ(record.kind, CExcelCable::KindRemoved);
    }
    EXPECT_EQ(held, (QStringList { "K-3", "K-2" })) << "the one the journal dropped, then the one it moved";
    EXPECT_TRUE(removed.cables.back().isLastInGroup);

    project.ResetImportState();
    EXPECT_FALSE(joined->WasTakenInByImport(QStringLiteral("K-2")));
}

TEST(ProjectMergeShortcutTest, SharedJournalIdsMergeByJournalIdThroughTheRecordOfMergedCables)
{
    // The project holds journal id K-2 twice and its transit lists the second of them: the
    // merge finds K-2 listed by its journal id, not by the cable it stands for.
    CJBSProject project { CJBSTransitUIConfig() };
    CJBSProject imported { CJBSTransitUIConfig() };
    const auto cable = [](CJBSProject& owner, const char* journalId) {
        CJBSProjectCablePipe* made = owner.NewCablePipe();
        made->SetJournalId(QString::fromUtf8(journalId));
        made->SetDiameter(10.0);
        return made;
    };
    CJBSProjectCablePipe* k1 = cable(project, "K-1");
    CJBSProjectCablePipe* k2 = cable(project, "K-2");
    CJBSProjectCablePipe* secondK2 = cable(project, "K-2");
    // Which K-2 a lookup gives depends on the order in the map. The swap makes secondK2 the one
    // that is not found by journal id, whatever that order is, so the transit lists a cable the
    // lookup does not lead to.
    if (secondK2 == project.FindCablePipeByJournalId(QStringLiteral("K-2")))
        std::swap(k2, secondK2);
    CJBSTransit* own = project.NewTransit();
    own->SetName(QStringLiteral("T1"));
    own->AddCablePipe(secondK2);
    own->AddCablePipe(cable(project, "K-3"));
    CJBSTransit* source = imported.NewTransit();
    source->SetName(QStringLiteral("T1"));
    source->AddCablePipe(cable(imported, "K-1"));
    source->AddCablePipe(cable(imported, "K-2"));

    const MergedCables merged = project.ImportCablesFrom(imported);
    project.RemoveCablesNotIn(imported, merged);
    project.MergeTransits(imported, /*fullReload=*/true, merged);

    // K-1 and both K-2 remain; K-3 is gone because the imported project does not have it.
    EXPECT_EQ(project.GetCablesPipes().GetCount(), 3);
    EXPECT_EQ(project.FindCablePipeByJournalId(QStringLiteral("K-3")), nullptr);
    ASSERT_EQ(own->GetCablesPipes().GetCount(), 2);
    // A merge that compared pointers instead of journal ids would miss secondK2 and bring in k2.
    EXPECT_EQ(own->GetCablesPipes().GetAt(0), secondK2);
    // K-1 was already in the project but not in T1, so the merge appends the existing cable.
    EXPECT_EQ(own->GetCablesPipes().GetAt(1), k1);
}

TEST_F(ProjectMergeTest, UnfitCablesAcrossTheProject)
{
    CJBSTransit* fitting = namedTransit(project, QStringLiteral("T1"));
    addModule(*fitting, 10, 10, 0, 10, { cable(project, "K-1", 10.0) });
    CJBSTransit* unfit = namedTransit(project, QStringLiteral("T2"));
    // The diameter 150.0 does not fit the module, while a module made alike in T1 takes 10.0, so
    // T2 alone is reported.
    addModule(*unfit, 10, 10, 0, 10, { cable(project, "K-2", 150.0) });
    CJBSTransits changed;
    project.RemoveUnfitCablesFromModules(changed);
    ASSERT_EQ(changed.GetCount(), 1);
    EXPECT_EQ(changed.GetAt(0), unfit);
    // The list borrows its transits from the project, so it is emptied without deleting them.
    changed.RemoveAll(false);
}

} // namespace

namespace {

TEST(CJBSProject, ReferenceRowIsInUseOnlyThroughTransitCablesOfItsBookAndFlaggedKind)
{
    // Cable and pipe books number their rows apart: the same id stands for different rows.
    CJBSProject project { CJBSTransitUIConfig() };
    // The ids are chosen to collide: 12 is a pipe category and also a cable mark, so a lookup that
    // mixes up the kinds or the books gives a wrong answer.
    CJBSCategory cableCategory(true);
    cableCategory.SetId(CDatabaseId(7));
    CJBSCategory pipeCategory(false);
    pipeCategory.SetId(CDatabaseId(12));
    CJBSMark cableMark(true);
    cableMark.SetId(CDatabaseId(12));
    CJBSCablesType type;
    type.SetId(CDatabaseId(31));

    CJBSTransit* transit = namedTransit(project, QStringLiteral("Ввод №1"));
    CJBSProjectCablePipe* cable = project.NewCablePipe();
    cable->SetJournalId(QStringLiteral("1КЛ-04"));
    cable->SetCategory(&cableCategory);
    cable->SetMark(&cableMark);
    cable->SetCablesType(&type);
    transit->AddCablePipe(cable);
    // The pipe has a category but no mark and no type.
    CJBSProjectCablePipe* pipe = project.NewCablePipe();
    pipe->SetCable(false);
    pipe->SetCategory(&pipeCategory);
    transit->AddCablePipe(pipe);
    CJBSProjectCablePipe* journalOnly = project.NewCablePipe(); // in no transit
    // A category set on a cable outside the transits must stay unused here, whereas
    // IsReferenceUsed above finds references on cables that no transit lists.
    CJBSCategory unusedCategory(true);
    unusedCategory.SetId(CDatabaseId(8));
    journalOnly->SetCategory(&unusedCategory);

    struct Case {
        long id;
        bool category, mark, cableType, cables;
        bool unused;
    };
    // The last flag picks the book, true for cables and false for pipes, and the three before it
    // name the kinds to search. Id 31 is a type, so asking for it as category or mark finds
    // nothing, and an id of 0 counts as unused.
    const Case cases[] = {
        { 7, true, false, false, true, false },  // the cable's own category
        { 7, true, false, false, false, true },  // pipe category 7 is another row
        { 7, false, true, true, true, true },    // not a mark or type id in use
        { 12, true, false, false, false, false }, // the pipe's category
        { 12, false, true, false, true, false },  // the cable's mark
        { 12, true, false, false, true, true },   // cable category 12 is unused
        { 12, false, true, false, false, true },  // pipe mark 12 is unused
        { 31, false, false, true, true, false },
        { 31, true, true, false, true, true },
        { 8, true, false, false, true, true },    // only a journal entry outside transits
        { 0, true, true, true, true, true },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(project.IsReferenceUnused(CDatabaseId(c.id), c.category, c.mark, c.cableType, c.cables), c.unused)
            << c.id << " " << c.category << c.mark << c.cableType << c.cables;
    }
}

} // namespace
