/*
 * Checks the state a linetype carries as a stored object: the initial id, handle and flags, a
 * clone that takes all of it along, and custom properties kept by group and key. The linetypes are
 * never saved, so their ids and handles are only what the tests set.
 */
#include "cad/document/RLinetype.h"

#include <gtest/gtest.h>

namespace {

// A made-up address that serves only for comparison. No document lies behind it, so nothing in
// these tests may dereference it.
RDocument* const kDocument = reinterpret_cast<RDocument*>(0x1000);

TEST(RLinetype, StartsWithoutIdAndHandle)
{
    const RLinetype linetype(kDocument, RDashPattern(true, "CONTINUOUS", "Solid line"));
    EXPECT_EQ(linetype.getDocument(), kDocument);
    EXPECT_EQ(linetype.getId(), RObject::InvalidId);
    EXPECT_EQ(linetype.getHandle(), RObject::InvalidHandle);
    EXPECT_FALSE(linetype.isUndone());
    EXPECT_FALSE(linetype.isProtected());
    EXPECT_FALSE(linetype.isSelected());
    EXPECT_EQ(linetype.getComplexity(), 0);
    EXPECT_EQ(linetype.GetPattern().GetName(), "CONTINUOUS");
}

TEST(RLinetype, CloneCopiesEveryFieldDeeply)
{
    RLinetype linetype(kDocument, RDashPattern(true, "DASHED", "Dashed", { 12, -6 }));
    linetype.setId(7);
    linetype.setHandle(0x2A);
    linetype.setUndone(true);
    linetype.setProtected(true);
    linetype.setPropertyValue("DXF", "flags", RVariant(3));

    const std::unique_ptr<RObject> object = linetype.clone();
    auto* clone = dynamic_cast<RLinetype*>(object.get());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->getDocument(), kDocument);
    EXPECT_EQ(clone->getId(), 7);
    EXPECT_EQ(clone->getHandle(), 0x2A);
    EXPECT_TRUE(clone->isUndone());
    EXPECT_TRUE(clone->isProtected());
    EXPECT_EQ(clone->getPropertyValue("DXF", "flags", RVariant()).AsInt(), 3);
    // The length adds up dashes and gaps without their signs: 12 and -6 give 18, not 6.
    EXPECT_EQ(clone->GetPattern().PatternLength(), 18);

    // Changing the clone leaves the original alone.
    clone->setPropertyValue("DXF", "flags", RVariant(4));
    clone->setId(8);
    EXPECT_EQ(linetype.getPropertyValue("DXF", "flags", RVariant()).AsInt(), 3);
    EXPECT_EQ(linetype.getId(), 7);
}

TEST(RLinetype, PropertyLookupFallsBackToTheDefault)
{
    RLinetype linetype(nullptr, RDashPattern());
    const RVariant fallback("none");
    EXPECT_EQ(linetype.getPropertyValue("DXF", "a", fallback).AsString(), "none");
    EXPECT_EQ(linetype.setPropertyValue("DXF", "a", RVariant(1.5)).AsDouble(), 1.5);
    // Group and key must both match: the value under DXF and a answers neither for key b nor for
    // group XDATA.
    EXPECT_EQ(linetype.getPropertyValue("DXF", "b", fallback).AsString(), "none");
    EXPECT_EQ(linetype.getPropertyValue("XDATA", "a", fallback).AsString(), "none");
    linetype.setPropertyValue("DXF", "a", RVariant(2));
    // The new value replaces the old one together with its type: 1.5 was a double, and 2 comes
    // back as an int.
    EXPECT_EQ(linetype.getPropertyValue("DXF", "a", fallback).GetTypeId(), RVariant::Int);
}

} // namespace
