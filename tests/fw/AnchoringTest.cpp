/*
 * Checks the conversion of dialog units to pixels and the controls that grow or move with their
 * parent. A resizable control takes its reference sizes from the first OnParentSize calls, grows
 * by a share of the later widening, and then moves the controls listed as its right and bottom
 * dependents, which move their own in turn. The tests call OnParentSize themselves with made-up
 * parent sizes, so the real widget need not be resized.
 */
#include "fw/CMoveableCtl.h"
#include "fw/CResizableCtl.h"
#include "fw/DialogUnits.h"

#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

/// A parent whose dialog units are exactly 4 by 8 pixels, so one unit is one pixel.
struct Form {
    Form()
    {
        // Offsets such as m_nOffsetX are in dialog units; with this base an offset of 10 is 10
        // pixels, which keeps the expected positions readable.
        fw::DialogUnits::assign(&widget, fw::DialogUnits(4, 8));
        widget.resize(400, 300);
    }
    QWidget widget;
};

} // namespace

TEST(DialogUnits, MapsQuarterCharacterWidthsAndEighthCharacterHeights)
{
    const fw::DialogUnits units(6, 13);
    // Horizontally a unit is a quarter of the base width, so 4 units are 6 pixels and 2 are 3;
    // vertically it is an eighth of the base height.
    EXPECT_EQ(units.toPixelsX(4), 6);
    EXPECT_EQ(units.toPixelsX(2), 3);
    EXPECT_EQ(units.toPixelsX(1), 2); // 1.5 rounds up
    EXPECT_EQ(units.toPixelsY(8), 13);
    EXPECT_EQ(units.MapDialogRect(QRect(4, 8, 4, 8)), QRect(6, 13, 6, 13));

    const fw::DialogUnits measured = fw::DialogUnits::fromFont(QFont());
    EXPECT_GT(measured.baseX(), 0);
    EXPECT_GT(measured.baseY(), measured.baseX());
}

TEST(CResizableCtl, GrowsByTheDividedWideningOfItsParent)
{
    // The parent widens by 100, from 400 to 500, and the field by 100 divided by the divisor.
    // Divisor 0 means no growth rather than a division.
    const struct {
        unsigned divisor;
        int width;
    } cases[] = {{1, 200}, {2, 150}, {4, 125}, {0, 100}};
    for (const auto& test : cases) {
        // Declared before the controls, so it is destroyed after them; a parent destroyed first
        // would try to delete children that live on the stack.
        Form form;
        CResizableCtl<QLineEdit> field(&form.widget, test.divisor, test.divisor);
        CMoveableCtl<QLabel> label(&form.widget);
        field.setGeometry(10, 10, 100, 20);
        label.setGeometry(120, 10, 40, 20);
        label.m_nOffsetX = 10;
        field.m_vecRightDependents.push_back(&label);

        field.OnParentSize(0, 400, 300);
        EXPECT_EQ(field.width(), 100) << "the first call only records the sizes";
        field.OnParentSize(0, 500, 400);
        EXPECT_EQ(field.width(), test.width) << test.divisor;
        EXPECT_EQ(field.height(), test.divisor == 0 ? 20 : 20 + int(100 / test.divisor)) << test.divisor;
        // Divisor 0 notifies nobody, so the label stays where it was.
        EXPECT_EQ(label.x(), test.divisor == 0 ? 120 : 10 + test.width + 10) << test.divisor;
    }
}

TEST(CResizableCtl, KeepsFractionsAndNeverShrinksBelowItsFirstSize)
{
    Form form;
    CResizableCtl<QLineEdit> field(&form.widget, 2, 0);
    field.setGeometry(0, 0, 100, 20);
    field.OnParentSize(0, 400, 300);
    // Each step adds half a pixel. Ten steps must give 5, which works only if the width is worked
    // out from the total widening; rounding down step by step would leave it at 100.
    for (int step = 1; step <= 10; ++step)
        field.OnParentSize(0, 400 + step, 300);
    EXPECT_EQ(field.width(), 105);

    field.OnParentSize(0, 420, 300);
    EXPECT_EQ(field.width(), 110);
    // Narrower but still above the first size: narrows by the divided amount.
    field.OnParentSize(0, 404, 300);
    EXPECT_EQ(field.width(), 102);
    // Below the first size: the initial size; growing counts from the first size again.
    field.OnParentSize(0, 300, 300);
    EXPECT_EQ(field.width(), 100);
    // The parent is 40 wider than its first 400, so the field is 100 + 40 / 2 = 120; the time
    // spent at 300 leaves no trace.
    field.OnParentSize(0, 440, 300);
    EXPECT_EQ(field.width(), 120);
    EXPECT_EQ(field.height(), 20);
}

TEST(CResizableCtl, TakesItsInitialSizeOnceItHasAParent)
{
    Form form;
    CResizableCtl<QLineEdit> field(1, 1);
    field.resize(100, 20);
    field.OnParentSize(0, 400, 300); // no parent yet: only the parent's reference size
    field.setParent(&form.widget);
    // The control's initial width is taken at the next call, so it is this 80 and not the earlier
    // 100. The parent's reference stays 400, giving 80 + 50 = 130.
    field.setGeometry(0, 0, 80, 20);
    field.OnParentSize(0, 450, 300);
    EXPECT_EQ(field.m_nFirstCx, 400);
    EXPECT_EQ(field.m_nInitWidth, 80);
    EXPECT_EQ(field.width(), 130);
}

TEST(CMoveableCtl, MovesAlongChainsOnTheSideItsFlagsName)
{
    Form form;
    CResizableCtl<QLineEdit> list(&form.widget, 1, 1);
    CMoveableCtl<QPushButton> under(&form.widget);   // below the list, left edge aligned
    CMoveableCtl<QPushButton> beside(&form.widget);  // right edge on the list's right edge
    CMoveableCtl<QLabel> next(&form.widget);         // 5 units after `beside`
    CMoveableCtl<QLabel> fixed(&form.widget);        // not anchored horizontally
    CMoveableCtl<QLabel> onFixed(&form.widget);      // hangs on `fixed`
    list.setGeometry(10, 10, 200, 100);
    under.setGeometry(10, 120, 50, 20);
    beside.setGeometry(150, 120, 60, 20);
    next.setGeometry(220, 120, 30, 20);
    fixed.setGeometry(300, 10, 30, 20);
    onFixed.setGeometry(340, 10, 30, 20);

    under.m_nOffsetY = 10;
    list.m_vecBottomDependents.push_back(&under);
    beside.m_nOffsetX = 0;
    // Puts the control's right edge, not its left, at the anchor: with the list's right edge at
    // 250 and a width of 60, x becomes 190.
    beside.m_bLeftOfAnchor = true;
    beside.m_nOffsetY = 10;
    list.m_vecRightDependents.push_back(&beside);
    list.m_vecBottomDependents.push_back(&beside);
    // A null entry in the list must be passed over, and the dependents after it still handled.
    list.m_vecRightDependents.push_back(nullptr);
    next.m_nOffsetX = 5;
    beside.m_vecRightDependents.push_back(&next);
    // No m_nOffsetX is set on this one, so being listed does not move it.
    list.m_vecRightDependents.push_back(&fixed);
    onFixed.m_nOffsetX = 10;
    fixed.m_vecRightDependents.push_back(&onFixed);

    list.OnParentSize(0, 400, 300);
    // The list grows by 40 and 20, so its right edge goes to 250 and its bottom to 130. The
    // buttons below land at 130 + 10 = 140, and `next` at 250 + 5 = 255 by way of `beside`.
    list.OnParentSize(0, 440, 320);
    EXPECT_EQ(list.geometry(), QRect(10, 10, 240, 120));
    EXPECT_EQ(under.geometry(), QRect(10, 140, 50, 20));
    EXPECT_EQ(beside.geometry(), QRect(190, 140, 60, 20));
    EXPECT_EQ(next.pos(), QPoint(255, 120)); // hangs on the right edge only
    EXPECT_EQ(fixed.pos(), QPoint(300, 10));
    EXPECT_EQ(onFixed.pos(), QPoint(340, 10));
}

TEST(CMoveableCtl, AnAnchoringCycleEndsInsteadOfRecursingForever)
{
    Form form;
    CMoveableCtl<QLabel> a(&form.widget);
    CMoveableCtl<QLabel> b(&form.widget);
    a.setGeometry(0, 0, 10, 10);
    b.setGeometry(20, 0, 10, 10);
    a.m_nOffsetX = 5;
    b.m_nOffsetX = 5;
    a.m_vecRightDependents.push_back(&b);
    b.m_vecRightDependents.push_back(&a);

    // The anchor at 100 puts `a` at 105 with its right edge at 115, and `b` at 120. Going round
    // again would push `a` to 135, so its staying at 105 shows that the chain stopped on returning
    // to it.
    a.MoveHorz(100);
    EXPECT_EQ(a.x(), 105);
    EXPECT_EQ(b.x(), 120);
}
