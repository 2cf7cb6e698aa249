/*
 * Checks that CJBSContainer keeps its pointers in order and deletes the elements only when a call
 * is told to. Counted tracks how many objects are alive, which makes each deletion visible. The
 * fixture owns four elements and puts plain pointers to them in the container, so tests must pass
 * false when removing them unless they hand over ownership first.
 */
#include "model/CJBSContainer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

/// Counts how many elements are alive, so that tests see which calls delete.
struct Counted {
    static inline int alive = 0;
    explicit Counted(int value)
        : value(value)
    {
        ++alive;
    }
    ~Counted() { --alive; }
    int value;
};

class CJBSContainerTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The value of each element equals its index, so values() reads as the original positions
        // that are left.
        for (int i = 0; i < 4; ++i) {
            elements.push_back(std::make_unique<Counted>(i));
            container.Add(elements.back().get());
        }
    }

    // The container lets go of its pointers first, then the owners delete the elements. The count
    // of 0 catches both a leak and a double deletion in any test.
    void TearDown() override
    {
        container.RemoveAll(false);
        elements.clear();
        EXPECT_EQ(Counted::alive, 0);
    }

    /// The values held, in order.
    std::vector<int> values() const
    {
        std::vector<int> result;
        for (int i = 0; i < container.GetCount(); ++i)
            result.push_back(container.GetAt(i)->value);
        return result;
    }

    /// Hands the elements over to the container, which deletes them when asked.
    void transferOwnership()
    {
        for (auto& element : elements)
            element.release();
        elements.clear();
    }

    std::vector<std::unique_ptr<Counted>> elements;
    CJBSContainer<Counted> container;
};

TEST_F(CJBSContainerTest, GetAtAnswersNullOutsideTheSequence)
{
    EXPECT_EQ(container.GetAt(-1), nullptr);
    EXPECT_EQ(container.GetAt(4), nullptr);
    EXPECT_EQ(container.GetAt(3), elements[3].get());
    EXPECT_EQ(container.IndexOf(elements[2].get()), 2);
    // Has a valid address but was not added, so the search has to end with -1.
    const Counted absent(9);
    EXPECT_EQ(container.IndexOf(&absent), -1);
}

TEST_F(CJBSContainerTest, RemoveRangeClosesTheGapAndDeletesOnlyWhenAsked)
{
    // The range includes first and excludes last: { 1, 2 } removes only element 1, and { 2, 2 }
    // removes nothing. { -3, 1 } is cut to 0..1, and a reversed range such as { 3, 1 } leaves all
    // four.
    struct Case {
        int first;
        int last;
        std::vector<int> remaining;
    };
    // Ranges reaching outside the sequence are cut down to the part inside it.
    const Case cases[] = {
        { 1, 2, { 0, 2, 3 } },
        { 0, 4, {} },
        { 2, 2, { 0, 1, 2, 3 } },
        { -3, 1, { 1, 2, 3 } },
        { 3, 9, { 0, 1, 2 } },
        { 3, 1, { 0, 1, 2, 3 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << ".." << c.last);
        // Refills the container for each case without deleting, since the same four elements are
        // used again.
        container.RemoveAll(false);
        for (auto& element : elements)
            container.Add(element.get());
        container.RemoveRange(c.first, c.last, false);
        EXPECT_EQ(values(), c.remaining);
        EXPECT_EQ(Counted::alive, 4);
    }

    CJBSContainer<Counted> owning;
    for (int i = 0; i < 4; ++i)
        owning.Add(new Counted(10 + i));
    // Removes and deletes 11 and 12, so 13 moves from index 3 to index 1.
    owning.RemoveRange(1, 3, true);
    EXPECT_EQ(owning.GetCount(), 2);
    EXPECT_EQ(owning.GetAt(1)->value, 13);
    // Four elements of the fixture and the two left in owning.
    EXPECT_EQ(Counted::alive, 4 + 2);
    owning.RemoveAll(true);
}

TEST_F(CJBSContainerTest, RemoveAllDeletesOnlyWhenAskedAndLeavesAUsableContainer)
{
    container.RemoveAll(false);
    EXPECT_EQ(container.GetCount(), 0);
    EXPECT_EQ(Counted::alive, 4);

    for (auto& element : elements)
        container.Add(element.get());
    container.Add(nullptr); // skipped by the deleting pass
    transferOwnership();
    container.RemoveAll(true);
    EXPECT_EQ(container.GetCount(), 0);
    EXPECT_EQ(Counted::alive, 0);

    Counted again(5);
    container.Add(&again);
    EXPECT_EQ(values(), std::vector<int> { 5 });
    // again is a local variable about to go out of scope, so its pointer is taken out without a
    // deletion.
    container.RemoveAll(false);
}

TEST_F(CJBSContainerTest, AddAllRemoveLastAndNullPointers)
{
    container.AddAll(nullptr);
    EXPECT_EQ(container.GetCount(), 4);

    // Source and target are the same sequence, so the call must stop after the four elements
    // present at its start rather than follow the growing end.
    container.AddAll(&container); // appends a copy of itself once
    EXPECT_EQ(values(), (std::vector<int> { 0, 1, 2, 3, 0, 1, 2, 3 }));

    CJBSContainer<Counted> empty;
    empty.RemoveLast();
    EXPECT_EQ(empty.GetCount(), 0);
    // A null pointer is stored like any element: it counts and can be found by IndexOf. On an
    // empty container RemoveLast does nothing.
    empty.Add(nullptr);
    EXPECT_EQ(empty.GetCount(), 1);
    EXPECT_EQ(empty.IndexOf(nullptr), 0);
    empty.RemoveLast();
    EXPECT_EQ(empty.GetCount(), 0);

    container.RemoveLast();
    EXPECT_EQ(container.GetCount(), 7);
    // RemoveLast takes out the pointer but does not delete what it points to.
    EXPECT_EQ(Counted::alive, 4);
}

} // namespace
