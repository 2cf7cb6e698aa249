/*
 * Checks how layers and blocks treat the names they are given, and how a layer is cloned. The
 * clone test compares the copy with the original field by field and then changes the copy, to
 * prove that the two share no state.
 */
#include "cad/document/RBlock.h"
#include "cad/document/RLayer.h"

#include <gtest/gtest.h>

namespace {

TEST(RLayer, NamesAreTrimmedOnConstruction)
{
    // Layers lose white space at both ends, blocks only at the end.
    const RLayer layer(nullptr, " \tWalls \r\n", false, false, RColor(), -1, 25);
    const RBlock block(nullptr, "  *Frame  ", RVector(1, 2, 0));
    EXPECT_EQ(layer.getName(), "Walls");
    EXPECT_EQ(block.getName(), "  *Frame");
    EXPECT_FALSE(block.isFrozen());
    EXPECT_EQ(block.getOrigin(), RVector(1, 2, 0));
    // A layer that was built but not saved has no id yet.
    EXPECT_EQ(layer.getId(), RObject::InvalidId);
    EXPECT_FALSE(layer.isSelected());
    EXPECT_EQ(layer.getComplexity(), 0);
}

TEST(RLayer, CloneCopiesEveryFieldAndStaysApart)
{
    RLayer layer(nullptr, "Cables", true, false, RColor(255, 0, 0, 255, RColor::Fixed), 2, 35);
    layer.setId(6);
    layer.setHandle(0x40);
    layer.setProtected(true);
    layer.setPropertyValue("DXF", "plot", RVariant(false));

    const std::unique_ptr<RObject> object = layer.clone();
    // clone answers the base type, so the cast also checks that the copy is a full layer.
    auto* clone = dynamic_cast<RLayer*>(object.get());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->getId(), 6);
    EXPECT_EQ(clone->getHandle(), 0x40);
    EXPECT_TRUE(clone->isProtected());
    EXPECT_EQ(clone->getName(), "Cables");
    EXPECT_TRUE(clone->isFrozen());
    EXPECT_FALSE(clone->isLocked());
    EXPECT_EQ(clone->getColor(), RColor(255, 0, 0, 255, RColor::Fixed));
    EXPECT_EQ(clone->getLinetypeId(), 2);
    EXPECT_EQ(clone->getLineweight(), 35);
    // The default passed here is the opposite of the stored value, so a lost property fails the
    // test instead of hiding behind the fallback.
    EXPECT_EQ(clone->getPropertyValue("DXF", "plot", RVariant(true)).AsBool(), false);

    clone->setFrozen(false);
    clone->setColor(RColor(RColor::ByBlock));
    // A property map shared by both layers would let this write show in the original.
    clone->setPropertyValue("DXF", "plot", RVariant(true));
    EXPECT_TRUE(layer.isFrozen());
    EXPECT_EQ(layer.getColor(), RColor(255, 0, 0, 255, RColor::Fixed));
    EXPECT_EQ(layer.getPropertyValue("DXF", "plot", RVariant(true)).AsBool(), false);
}

} // namespace
