// The drawing interface's adjustments of the rotated dimensions that templates carry.

#include "cad/ShippedFonts.h"
#include "cad/document/RStorage.h"
#include "cad/entities/RDimAlignedEntity.h"
#include "cad/entities/RDimRotatedEntity.h"
#include "cad/graphic/CVGPGraphic.h"
#include "support/TempKvxHome.h"

#include <gtest/gtest.h>

#include <numbers>

namespace {

/// Stores a rotated dimension over (0,0)-(`length`,0) with its dimension line 10 above on
/// `layer` of `drawing`; answers the stored data.
RDimRotatedData& AddRotated(
    CVGPGraphic& drawing, const std::string& layer, double length, double rotation = 0)
{
    // Adds the layer if it is not there yet; the id read below is then the id of `layer`.
    drawing.SetCurrentLayerByName(layer);
    const RDimensionData base(RVector(0, 10), RVector::Invalid, 1, 4, 2, 1.0, "", "standard", 0);
    auto entity = std::make_shared<RDimRotatedEntity>(
        &drawing, RDimRotatedData(base, RVector(0, 0), RVector(length, 0), rotation));
    entity->getData().setLayerId(drawing.GetCurrentLayerId());
    entity->getData().setBlockId(drawing.GetCurrentBlockId());
    drawing.GetStorage()->saveObject(entity, false);
    // The reference points into the entity held by the storage, so a test sees later adjustments
    // through it without querying again. It is valid only as long as that entity lives.
    return std::dynamic_pointer_cast<RDimRotatedEntity>(drawing.QueryEntityDirect(entity->getId()))
        ->getData();
}

class DimensionAdjustments : public ::testing::Test {
protected:
    // The dimension labels need fonts, which are installed into a temporary home. The registry is
    // shared by the program, so the destructor empties it for the tests that follow.
    DimensionAdjustments() { InstallShippedFonts(m_home.path()); }
    ~DimensionAdjustments() override { RFontRegistry::Clear(); }

    TempKvxHome m_home;
    CVGPGraphic drawing;
};

// A level moves by its number times 2.5 times (1 - factor). With 0.6 that is 1 for "D1" and 2 for
// "D2", so y goes from 10 to 11 and 12; with 1.4 it goes down to 9 and 8. "D3", a bare "D" and a
// layer with another prefix stay at 10.
TEST_F(DimensionAdjustments, LevelsMoveByTheirNumberTimesTheScaledStep)
{
    struct Case {
        double factor;
        double level1; // y of the definition point afterwards
        double level2;
    };
    const Case cases[] = {
        { 0.6, 11.0, 12.0 },
        { 1.0, 10.0, 10.0 },
        { 1.4, 9.0, 8.0 },
        { 0.25, 11.875, 13.75 },
    };
    for (const Case& c : cases) {
        CVGPGraphic sheet;
        RDimRotatedData& level1 = AddRotated(sheet, "D1", 41.3);
        RDimRotatedData& level2 = AddRotated(sheet, "D2", 73.9);
        RDimRotatedData& level3 = AddRotated(sheet, "D3", 12.0);
        RDimRotatedData& unnumbered = AddRotated(sheet, "D", 17.2);
        RDimRotatedData& other = AddRotated(sheet, "Размеры1", 5.5);
        sheet.PlaceDimensionLevels("D", c.factor);
        EXPECT_NEAR(level1.getDefinitionPoint().GetY(), c.level1, 1e-12) << c.factor;
        EXPECT_NEAR(level2.getDefinitionPoint().GetY(), c.level2, 1e-12) << c.factor;
        EXPECT_EQ(level3.getDefinitionPoint().GetY(), 10) << c.factor;
        EXPECT_EQ(unnumbered.getDefinitionPoint().GetY(), 10) << c.factor;
        EXPECT_EQ(other.getDefinitionPoint().GetY(), 10) << c.factor;
    }
}

TEST_F(DimensionAdjustments, LevelsReachOnlyRotatedDimensionsAndRefreshTheBox)
{
    drawing.SetCurrentLayerByName("D1");
    const RDimensionData base(RVector(0, 10), RVector::Invalid, 1, 4, 2, 1.0, "", "standard", 0);
    // Lies on the same layer "D1" as the rotated dimension, so only its type can keep it from
    // being moved.
    auto aligned = std::make_shared<RDimAlignedEntity>(
        &drawing, RDimAlignedData(base, RVector(0, 0), RVector(30, 0)));
    aligned->getData().setLayerId(drawing.GetCurrentLayerId());
    aligned->getData().setBlockId(drawing.GetCurrentBlockId());
    drawing.GetStorage()->saveObject(aligned, false);
    RDimRotatedData& rotated = AddRotated(drawing, "D1", 30);

    // Measuring before the change matters: a box kept from here would make the last check fail.
    // The step is 2.5 times 0.8, so the top rises by 2.
    const double top = drawing.GetBoundingBox(true, false).GetMaximum().GetY();
    drawing.PlaceDimensionLevels("D", 0.2);
    EXPECT_NEAR(rotated.getDefinitionPoint().GetY(), 12, 1e-12);
    EXPECT_EQ(aligned->getData().getDefinitionPoint().GetY(), 10);
    EXPECT_NEAR(drawing.GetBoundingBox(true, false).GetMaximum().GetY(), top + 2, 1e-9);
}

// The layer name has to match in full, so "DIM2" is passed over. A rotation of -0.9e-5 still
// counts as horizontal, while a quarter turn does not and keeps its own text.
TEST_F(DimensionAdjustments, HorizontalDimensionsOfTheLayerGetTheNumber)
{
    RDimRotatedData& horizontal = AddRotated(drawing, "DIM", 48.6);
    RDimRotatedData& almost = AddRotated(drawing, "DIM", 20, -0.9e-5);
    RDimRotatedData& vertical = AddRotated(drawing, "DIM", 20, std::numbers::pi / 2);
    RDimRotatedData& elsewhere = AddRotated(drawing, "DIM2", 20);
    vertical.setText("<> max");

    drawing.LabelHorizontalDimensions("DIM", 1250);
    EXPECT_EQ(horizontal.getText(), "1250");
    // The number replaces the measured length of 48.6 in the label that is drawn.
    EXPECT_EQ(horizontal.getLabelText(true), "1250");
    EXPECT_EQ(almost.getText(), "1250");
    EXPECT_EQ(vertical.getText(), "<> max");
    EXPECT_EQ(elsewhere.getText(), "");

    // A second call overwrites the earlier number, and a negative one is written with its sign.
    drawing.LabelHorizontalDimensions("DIM", -7);
    EXPECT_EQ(horizontal.getText(), "-7");
}

} // namespace
