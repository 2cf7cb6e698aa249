/*
 * Exercises a list of transit pointers: attaching entries to a project, looking up cables across
 * entries, and reordering. A list obtained from a project passes that project on to what is added,
 * while a standalone list has none to give. Null entries are legal and take up an index. Lists
 * that merely borrow their transits are emptied with RemoveAll(false), which drops the pointers
 * and leaves the objects alive.
 */
#include "model/CJBSTransits.h"

#include "ModelTestSupport.h"
#include "model/CJBSProject.h"

#include <gtest/gtest.h>

namespace {

using namespace ModelTestSupport;

TEST(CJBSTransits, AddWithOwnerAttachesOnlyToAnOwningList)
{
    CJBSTransitUIConfig defaults;
    defaults.SetFrameBorder(QStringLiteral("A3.dxf"));
    CJBSProject project(defaults);
    auto* transit = new CJBSTransit;

    CJBSTransits loose;
    // Asking for the defaults has no effect here: with no project behind the list there is nothing
    // to copy from, so the frame stays empty.
    loose.AddWithOwner(transit, true);
    EXPECT_EQ(transit->GetProject(), nullptr);
    EXPECT_TRUE(transit->GetUIConfig().GetFrameBorder().isEmpty());
    // The same transit goes into the project's list next, so this list has to let go of it without
    // deleting it.
    loose.RemoveAll(false);

    project.GetTransits().AddWithOwner(transit, false);
    EXPECT_EQ(transit->GetProject(), &project);
    EXPECT_EQ(transit->GetUid(), project.GetUid());
    EXPECT_TRUE(transit->GetUIConfig().GetFrameBorder().isEmpty()); // no copy asked for
    project.GetTransits().AddWithOwner(nullptr, true); // a null entry is stored, nothing else
    EXPECT_EQ(project.GetTransits().GetCount(), 2);
}

TEST(CJBSTransits, CableQueriesAndSwap)
{
    Cables cables;
    CJBSProjectCablePipe* shared = cables.add(10.0);
    CJBSProjectCablePipe* alone = cables.add(10.0);
    CJBSProjectCablePipe* nowhere = cables.add(10.0);
    CJBSTransit first;
    first.SetName(QStringLiteral("T1"));
    first.AddCablePipe(shared);
    CJBSTransit second;
    second.SetName(QStringLiteral("T2"));
    second.AddCablePipe(shared);
    second.AddCablePipe(alone);
    CJBSTransits list;
    list.Add(&first);
    // Sits between the two transits so that the cable queries have to step over a null entry; it
    // also puts the second transit at index 2.
    list.Add(nullptr);
    list.Add(&second);

    // Names are joined in list order, and a cable shared by several transits yields one name for
    // each of them.
    EXPECT_EQ(list.GetNamesOfTransitsWithCable(shared), QStringLiteral("T1, T2"));
    EXPECT_EQ(list.GetNamesOfTransitsWithCable(alone), QStringLiteral("T2"));
    EXPECT_TRUE(list.GetNamesOfTransitsWithCable(nowhere).isEmpty());
    EXPECT_TRUE(list.GetNamesOfTransitsWithCable(nullptr).isEmpty());
    EXPECT_TRUE(list.ContainsCableInAny(alone));
    EXPECT_FALSE(list.ContainsCableInAny(nowhere));
    EXPECT_FALSE(list.ContainsCableInAny(nullptr));

    list.Swap(0, 2);
    EXPECT_EQ(list.GetAt(0), &second);
    EXPECT_EQ(list.GetAt(2), &first);
    list.Swap(0, 3); // out of range: nothing
    EXPECT_EQ(list.GetAt(0), &second);
    // Both transits live on the stack, so the list must not delete them.
    list.RemoveAll(false);
}

TEST(CJBSTransits, PlaceMovesATransitAfterOrBeforeAnother)
{
    CJBSTransit a, b, c, d, outside;
    struct Case {
        CJBSTransit* moved;
        CJBSTransit* after;
        CJBSTransit* before;
        std::vector<CJBSTransit*> order;
    };
    // Moving forward is the delicate case: taking a out of a, b, c, d shifts c from index 2 to 1,
    // so a belongs at index 2, giving b, c, a, d. An index worked out before the removal would put
    // it one place too far.
    const Case cases[] = {
        { &d, &a, nullptr, { &a, &d, &b, &c } },
        { &a, &c, nullptr, { &b, &c, &a, &d } },
        { &a, nullptr, &d, { &b, &c, &a, &d } },
        { &c, &outside, &a, { &c, &a, &b, &d } }, // an after the list lacks: the before counts
        { &b, &outside, &outside, { &a, &b, &c, &d } }, // neither: where it was
        { &b, &b, nullptr, { &a, &b, &c, &d } },
        { &outside, &a, nullptr, { &a, &b, &c, &d } },
    };
    for (const Case& test : cases) {
        CJBSTransits list;
        for (CJBSTransit* transit : { &a, &b, &c, &d })
            list.Add(transit);
        list.Place(test.moved, test.after, test.before);
        std::vector<CJBSTransit*> order;
        for (int index = 0; index < list.GetCount(); ++index)
            order.push_back(list.GetAt(index));
        // The row is bound by reference, so subtracting the array start gives its index, which is
        // printed on failure.
        EXPECT_EQ(order, test.order) << &test - cases;
        list.RemoveAll(false);
    }
}

} // namespace
