/*
 * Checks that marks and categories keep their name hidden until they have an id, and how the
 * collections search. The lookups compare what the getters answer, so the hidden name of an
 * unsaved mark takes part in them as an empty string.
 */
#include "model/CJBSCategories.h"
#include "model/CJBSMarks.h"

#include <gtest/gtest.h>

namespace {

TEST(CJBSMark, NamesShowOnlyOnceTheEntryIsStored)
{
    CJBSMark mark(true);
    mark.SetName(QStringLiteral("КВВГ"));
    mark.SetVeins(QStringLiteral("4x2.5"));
    EXPECT_TRUE(mark.GetName().isEmpty());
    // The full name is name, space and veins, and the space stays when one part is empty: " 4x2.5"
    // before the id is set, "ПНД " for a mark without veins.
    EXPECT_EQ(mark.GetFullName(), QStringLiteral(" 4x2.5"));
    mark.SetId(CDatabaseId(3));
    EXPECT_EQ(mark.GetName(), QStringLiteral("КВВГ"));
    EXPECT_EQ(mark.GetFullName(), QStringLiteral("КВВГ 4x2.5"));

    CJBSMark pipeMark(false);
    pipeMark.SetId(CDatabaseId(4));
    pipeMark.SetName(QStringLiteral("ПНД"));
    EXPECT_EQ(pipeMark.GetFullName(), QStringLiteral("ПНД "));
    EXPECT_FALSE(pipeMark.IsCable());
    EXPECT_DOUBLE_EQ(pipeMark.GetDiameter(), 0.0);
    EXPECT_FALSE(pipeMark.IsLocked());
    EXPECT_FALSE(pipeMark.IsDiameterChanged());

    CJBSCategory category(true);
    category.SetName(QStringLiteral("Силовые"));
    EXPECT_TRUE(category.GetName().isEmpty());
    category.SetId(CDatabaseId(1));
    EXPECT_EQ(category.GetName(), QStringLiteral("Силовые"));
}

TEST(CJBSMarks, FindByIdAndByNameAndVeins)
{
    CJBSMark unsaved(true);
    unsaved.SetName(QStringLiteral("ВВГ"));
    unsaved.SetVeins(QStringLiteral("3x1.5"));
    CJBSMark first(true);
    first.SetId(CDatabaseId(5));
    first.SetName(QStringLiteral("ВВГ"));
    first.SetVeins(QStringLiteral("3x1.5"));
    CJBSMark second(true);
    second.SetId(CDatabaseId(6));
    second.SetName(QStringLiteral("ВВГ"));
    second.SetVeins(QStringLiteral("3x1.5"));

    CJBSMarks marks;
    // A null entry must not disturb the lookups that follow.
    marks.Add(nullptr);
    marks.Add(&unsaved);
    marks.Add(&first);
    marks.Add(&second);
    EXPECT_EQ(marks.FindById(CDatabaseId(6)), &second);
    // A null id is looked up like another value, so the mark without an id answers to it.
    EXPECT_EQ(marks.FindById(CDatabaseId()), &unsaved);
    EXPECT_EQ(marks.FindById(CDatabaseId(7)), nullptr);
    // The unsaved mark answers an empty name, so the first stored one matches.
    EXPECT_EQ(marks.FindByNameAndVeins(QStringLiteral("ВВГ"), QStringLiteral("3x1.5")), &first);
    // A null QString equals an empty one, which is what the unsaved mark answers as its name.
    EXPECT_EQ(marks.FindByNameAndVeins(QString(), QStringLiteral("3x1.5")), &unsaved);
    // Names are matched with regard to case.
    EXPECT_EQ(marks.FindByNameAndVeins(QStringLiteral("ввг"), QStringLiteral("3x1.5")), nullptr);

    CJBSCategory category(false);
    category.SetId(CDatabaseId(2));
    CJBSCategories categories;
    categories.Add(&category);
    EXPECT_EQ(categories.FindById(CDatabaseId(2)), &category);
    EXPECT_EQ(categories.FindById(CDatabaseId(1)), nullptr);
}

} // namespace
