/*
 * Checks a project's cable or pipe entry by itself and together with its mark, its route and the
 * import. A mark, while set, decides the diameter that GetDiameter answers, and the entry's own
 * value waits behind it. Import flags are plain bits, and the route is a list of transits that can
 * be written to an import record or copied into another list.
 */
#include "model/CJBSProjectCablePipe.h"
#include "model/CJBSCablesType.h"
#include "model/CJBSCategory.h"
#include "model/CJBSMark.h"
#include "model/CJBSProject.h"
#include "model/ImportTransitRecord.h"

#include <gtest/gtest.h>

TEST(CJBSProjectCablePipe, StartsAsAThreeMillimetreCableWithoutReferences)
{
    const CJBSProjectCablePipe cable;
    EXPECT_FALSE(cable.HasId());
    EXPECT_DOUBLE_EQ(cable.GetDiameter(), 3.0);
    EXPECT_TRUE(cable.IsCable());
    EXPECT_FALSE(cable.IsPlastic());
    EXPECT_EQ(cable.GetMark(), nullptr);
    EXPECT_EQ(cable.GetCategory(), nullptr);
    EXPECT_EQ(cable.GetCablesType(), nullptr);
    EXPECT_TRUE(cable.GetJournalId().isEmpty());
    EXPECT_FALSE(cable.HasRoute());
    EXPECT_EQ(cable.GetImportFlags(), 0);
}

TEST(CJBSProjectCablePipe, TheMarkDecidesTheEffectiveDiameter)
{
    CJBSMark mark(true);
    mark.SetDiameter(12.5);
    CJBSProjectCablePipe cable;
    cable.SetMark(&mark);
    EXPECT_DOUBLE_EQ(cable.GetDiameter(), 12.5);
    // The own diameter is stored although the mark hides it, and shows once the mark is removed.
    cable.SetDiameter(20.0);
    EXPECT_DOUBLE_EQ(cable.GetDiameter(), 12.5);
    cable.SetMark(nullptr);
    EXPECT_DOUBLE_EQ(cable.GetDiameter(), 20.0);
}

TEST(CJBSProjectCablePipe, CopyFromTakesTheIdAsStoredAndTheEffectiveDiameter)
{
    CJBSMark mark(false);
    mark.SetDiameter(40.0);
    CJBSCategory category(false);
    CJBSCablesType type;
    CJBSProjectCablePipe source;
    source.SetId(CDatabaseId(15));
    source.SetDiameter(3.5);
    // The mark's 40.0 hides the own 3.5, which tells below which of the two is copied.
    source.SetMark(&mark);
    source.SetCategory(&category);
    source.SetCablesType(&type);
    source.SetJournalId(QStringLiteral("К-101"));
    source.SetCable(false);
    source.SetPlastic(true);
    source.SetImportFlags(CJBSProjectCablePipe::ImportNew);

    CJBSProjectCablePipe copy;
    copy.CopyFrom(&source);
    EXPECT_EQ(copy.GetId().GetValue(), 15);
    EXPECT_EQ(copy.GetMark(), &mark);
    EXPECT_EQ(copy.GetCategory(), &category);
    EXPECT_EQ(copy.GetCablesType(), &type);
    EXPECT_EQ(copy.GetJournalId(), QStringLiteral("К-101"));
    EXPECT_FALSE(copy.IsCable());
    EXPECT_TRUE(copy.IsPlastic());
    // Import flags belong to the entry they were set on and are not copied.
    EXPECT_EQ(copy.GetImportFlags(), 0);
    copy.SetMark(nullptr);
    EXPECT_DOUBLE_EQ(copy.GetDiameter(), 40.0); // the mark's diameter became its own

    // A null source leaves the target as it was.
    copy.CopyFrom(nullptr);
    EXPECT_EQ(copy.GetId().GetValue(), 15);
}

TEST(CJBSProjectCablePipe, ImportFlagsAreSetAndClearedByMask)
{
    using P = CJBSProjectCablePipe;
    struct Case {
        int set;
        int clear;
        bool isNew;
        bool isChanged;
        bool isPending;
    };
    // Each row sets the first mask and then clears the second. Clearing ImportPending leaves the
    // changed state standing, and clearing a flag that was not set, as in the last row, takes
    // nothing away.
    const Case cases[] = {
        { P::ImportTouched | P::ImportPending | P::ImportNew, 0, true, false, true },
        { P::ImportTouched | P::ImportPending | P::ImportChanged, P::ImportPending, false, true,
            false },
        { P::ImportAllFlags, P::ImportAllFlags, false, false, false },
        { P::ImportRemovedFromTransit, P::ImportNew, false, false, false },
    };
    for (const Case& c : cases) {
        P cable;
        cable.SetImportFlags(c.set);
        cable.ClearImportFlags(c.clear);
        EXPECT_EQ(cable.GetImportFlags(), c.set & ~c.clear);
        EXPECT_EQ(cable.IsNew(), c.isNew);
        EXPECT_EQ(cable.IsChanged(), c.isChanged);
        EXPECT_EQ(cable.IsPending(), c.isPending);
    }
}

TEST(CJBSProjectCablePipe, TheRouteIsCopiedAndReportedInOrder)
{
    // The braces matter: with parentheses around CJBSTransitUIConfig() this line would declare a
    // function.
    CJBSProject project { CJBSTransitUIConfig() };
    project.GetNewTransitDefaults().SetFont(QStringLiteral("romans"));
    CJBSTransit* first = project.NewTransit();
    first->SetName(QStringLiteral("T1"));
    first->GetImportConfig().SetCreatedByImport(true);
    CJBSTransit* second = project.NewTransit();
    second->SetName(QStringLiteral("T2"));
    second->GetImportConfig().SetChangedByImport(true);

    CJBSProjectCablePipe cable;
    CExcelCable record(QStringLiteral("K-1"), QString(), 10.0, CExcelCable::KindAdded);
    // The cable has no route yet, so the record gains no entry.
    cable.FillRoute(record);
    EXPECT_TRUE(record.route.empty());

    cable.GetRoute().Add(first);
    cable.GetRoute().Add(second);
    cable.FillRoute(record);
    ASSERT_EQ(record.route.size(), 2u);
    EXPECT_EQ(record.route[0].name, QStringLiteral("T1"));
    // isAdded and isChanged come from each transit's import settings, isLast from its place in the
    // route.
    EXPECT_TRUE(record.route[0].isAdded);
    EXPECT_FALSE(record.route[0].isChanged);
    EXPECT_FALSE(record.route[0].isLast);
    EXPECT_EQ(record.route[1].name, QStringLiteral("T2"));
    EXPECT_FALSE(record.route[1].isAdded);
    EXPECT_TRUE(record.route[1].isChanged);
    EXPECT_TRUE(record.route[1].isLast);

    // A list without owner only appends; the project's list attaches and copies defaults.
    CJBSTransits list;
    cable.CopyRouteInto(list);
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.GetAt(1), second);
    // False takes the entries out without deleting them; the transits belong to the project.
    list.RemoveAll(false);
    // The font is blanked so that its return to "romans" can only come from attaching to the
    // project.
    second->GetUIConfig().SetFont(QString());
    project.GetTransits().RemoveLast(); // taken out, then given back through the route
    cable.GetRoute().RemoveAll(false);
    // The route now holds `second` alone; with `first` still in it, CopyRouteInto would be given a
    // transit that the project already lists.
    cable.GetRoute().Add(second);
    cable.CopyRouteInto(project.GetTransits());
    EXPECT_EQ(project.GetTransits().GetAt(1), second);
    EXPECT_EQ(second->GetUIConfig().GetFont(), QStringLiteral("romans"));
    cable.GetRoute().RemoveAll(false);
}
