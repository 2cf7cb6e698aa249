/*
 * Checks that an attribute resolves its by-block colour, linetype and lineweight through the
 * entity that owns it, and that it is a tagged text with a type of its own. The fixture saves one
 * block reference with known properties and makes attributes for a chosen owner id. The tests then
 * vary the owner: that reference, none, a block, or the attribute itself.
 */
#include "cad/RecordingExporter.h"
#include "cad/document/TestEntities.h"
#include "cad/entities/RAttributeEntity.h"
#include "cad/entities/RBlockReferenceEntity.h"
#include "cad/entities/RTextEntity.h"

#include <gtest/gtest.h>

namespace {

const RColor kRed(255, 0, 0, 255, RColor::Fixed);
const RColor kBlue(0, 0, 255, 255, RColor::Fixed);

// Varies only the text. The first two points are equal, so the position checked on the clone is
// (12.5,-3) whichever of them it comes from.
RTextData plate(const std::string& text)
{
    return RTextData(RVector(12.5, -3), RVector(12.5, -3), 2.5, 0, RTextBasedData::VAlignBase,
        RTextBasedData::HAlignLeft, 1, 2, 1.0, text, "standard", false, false, 0, true, false);
}

// A block reference in model space, red, continuous, 0.35 mm, owning attributes.
class Attributes : public ::testing::Test {
protected:
    Attributes()
    {
        // The reference points at no block, since only its own properties matter here.
        reference = std::make_shared<RBlockReferenceEntity>(document.get(),
            RBlockReferenceData(RObject::InvalidId, RVector(0, 0), RVector(1, 1, 1), 0));
        reference->getData().setColor(kRed);
        reference->getData().setLinetypeId(document->GetLinetypeId("CONTINUOUS"));
        reference->getData().setLineweight(35);
        saveOnLayer(*document, reference, document->GetLayerId("0"));
    }

    /// An attribute of `ownerId`, by block in colour, linetype and lineweight.
    std::shared_ptr<RAttributeEntity> attribute(int ownerId)
    {
        // With its three properties set to by block, the attribute has no value of its own to
        // answer, so what a test reads must come from the owner or from the fallback.
        auto entity = std::make_shared<RAttributeEntity>(
            document.get(), RAttributeData(plate("Ø 48,3 × 5"), ownerId, "ДИАМЕТР"));
        entity->getData().setColor(RColor(RColor::ByBlock));
        entity->getData().setLinetypeId(document->GetLinetypeId("BYBLOCK"));
        entity->getData().setLineweight(REntityData::LineweightByBlock);
        return saveOnLayer(*document, entity, document->GetLayerId("0"));
    }

    // Declared before `reference`, so the document exists when the constructor body runs and is
    // destroyed after the fixture's pointer to the reference.
    std::unique_ptr<RDocument> document = makeTestDocument();
    std::shared_ptr<RBlockReferenceEntity> reference;
};

TEST_F(Attributes, ByBlockPropertiesComeFromTheOwningEntity)
{
    const int continuous = document->GetLinetypeId("CONTINUOUS");
    const int byBlock = document->GetLinetypeId("BYBLOCK");
    const RColor white(3, RColor::Fixed);
    const auto owned = attribute(reference->getId());
    const auto orphan = attribute(RObject::InvalidId);
    const auto ofABlock = attribute(document->GetModelSpaceBlockId());
    const auto ofItself = attribute(RObject::InvalidId);
    // The attribute's own id is known only after it has been made, so the owner is set in a second
    // step. Following owners without a guard would never end here.
    ofItself->getData().setParentId(ofItself->getId());

    // The last three rows share one result: without an owning entity to ask, by block falls back
    // to white, an invalid linetype id and lineweight 0.
    struct Case {
        const char* what;
        std::shared_ptr<RAttributeEntity> entity;
        RColor color;
        int linetype;
        int lineweight;
    };
    const Case cases[] = {
        { "under the red reference", owned, kRed, continuous, 35 },
        { "without an owner: like any text", orphan, white, RObject::InvalidId, 0 },
        { "owned by a block, which is no entity", ofABlock, white, RObject::InvalidId, 0 },
        { "owned by itself: resolved without overflow", ofItself, white, RObject::InvalidId, 0 },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.entity->getColor(true, {}), c.color) << c.what;
        EXPECT_EQ(c.entity->getLinetypeId(true, {}), c.linetype) << c.what;
        EXPECT_EQ(c.entity->getLineweight(true, {}), c.lineweight) << c.what;
    }

    // The resolve flag goes on to the owner, which answers its own stored values unresolved.
    reference->getData().setColor(RColor(RColor::ByLayer));
    EXPECT_EQ(owned->getColor(false, {}), RColor(RColor::ByLayer));
    EXPECT_EQ(owned->getLinetypeId(false, {}), continuous);
    EXPECT_EQ(orphan->getLinetypeId(false, {}), byBlock);

    // Its own fixed colour wins whatever the owner has.
    owned->getData().setColor(kBlue);
    EXPECT_EQ(owned->getColor(true, {}), kBlue);
}

TEST_F(Attributes, AnAttributeIsATaggedTextOfItsOwnKind)
{
    const auto entity = attribute(reference->getId());
    EXPECT_EQ(entity->getType(), REntity::TypeAttribute);
    // The qualified call bypasses virtual dispatch and reads the base class's type, which shows
    // that the attribute overrides it.
    EXPECT_EQ(entity->RTextBasedEntity::getType(), REntity::TypeTextBased);
    // Code that picks out texts by casting to RTextEntity therefore doesn't catch attributes.
    EXPECT_EQ(dynamic_cast<RTextEntity*>(entity.get()), nullptr);
    EXPECT_TRUE(REntity::isCompoundKind(entity->getType()));

    // A clone carries over tag, owner and text, and also keeps the id of the entity it was made
    // from.
    const auto copy = entity->clone();
    const auto& data = static_cast<const RAttributeEntity&>(*copy).getData();
    EXPECT_EQ(data.getTag(), "ДИАМЕТР");
    EXPECT_EQ(data.getParentId(), reference->getId());
    EXPECT_EQ(data.getText(), "Ø 48,3 × 5");
    EXPECT_EQ(data.getPosition(), RVector(12.5, -3));
    EXPECT_EQ(copy->getId(), entity->getId());

    // Placed into a document, the data takes its by-layer linetype.
    const RAttributeData placed(document.get(), RAttributeData(plate("A"), 7, "TAG"));
    EXPECT_EQ(placed.getLinetypeId(), document->GetLinetypeId("BYLAYER"));
    EXPECT_EQ(placed.getTag(), "TAG");
    EXPECT_EQ(placed.getParentId(), 7);

    // Nothing is handed to an exporter.
    RecordingExporter exporter(document.get());
    entity->exportEntity(exporter, false, false);
    EXPECT_TRUE(exporter.calls.empty());
}

} // namespace
