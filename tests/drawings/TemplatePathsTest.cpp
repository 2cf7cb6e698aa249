/*
 * Checks two pure path functions: one derives the side view's file from a template path, the other
 * the file of its depth variant. They are also chained, the depth variant's path going into the
 * side function.
 */
#include "drawings/CDrawingProcessor.h"
#include "drawings/CDxfGView.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct PathCase {
    const char* path;
    const char* expected;
};

TEST(TemplatePaths, SideTemplateLosesTheHeightAfterTheFirstXOfTheFileName)
{
    // "A 2x1x3" loses only "x1", so "x3" remains, and a name without an "x" just gains "_side". A
    // path without a folder comes back unchanged.
    const PathCase cases[] = {
        { "/opt/kvx/draw/ABC 120x60.dxf", "/opt/kvx/draw/ABC 120_side.dxf" },
        { "ABC 120x60.dxf", "ABC 120x60.dxf" },
        { "/opt/kvx/draw/K60.dxf", "/opt/kvx/draw/K60_side.dxf" },
        { "/opt/kvx/draw/A 2x1x3.dxf", "/opt/kvx/draw/A 2x3_side.dxf" },
        // The folders' own "x" and a backslash separator.
        { "C:\\max\\draw\\ve_4x2.dxf", "C:\\max\\draw\\ve_4_side.dxf" },
        { "/opt/box/draw/round/ym_43.dxf", "/opt/box/draw/round/ym_43_side.dxf" },
    };
    for (const PathCase& c : cases)
        EXPECT_EQ(CDrawingProcessor::GetSideTemplatePath(c.path), c.expected) << c.path;
}

TEST(TemplatePaths, DepthVariantTakesTheFrameWidthAfterVX)
{
    // The part up to the space and the height are dropped only when there is a folder and an
    // extension; otherwise "VX " is just put before the whole file name.
    const PathCase cases[] = {
        { "dir/ABC 120x60.dxf", "dir/VX 120.dxf" },
        { "ABC 120x60.dxf", "VX ABC 120x60.dxf" },
        { "dir/ABC120x60", "dir/VX ABC120x60" },
        { "/opt/kvx/draw/va_2x3.dxf", "/opt/kvx/draw/VX va_2.dxf" },
        { "/opt/kvx/draw/sleeves/sf-c/200.dxf", "/opt/kvx/draw/sleeves/sf-c/VX 200.dxf" },
    };
    for (const PathCase& c : cases)
        EXPECT_EQ(CDxfGView::GetDepthVariantPath(c.path), c.expected) << c.path;
    // The builder reads the depth variant's side view.
    EXPECT_EQ(CDrawingProcessor::GetSideTemplatePath(
                  CDxfGView::GetDepthVariantPath("/opt/kvx/draw/ABC 120x60.dxf")),
        "/opt/kvx/draw/VX 120_side.dxf");
}

} // namespace
