#ifndef KVX_CAD_ENTITIES_RATTRIBUTEDATA_H
#define KVX_CAD_ENTITIES_RATTRIBUTEDATA_H

#include "cad/entities/RTextBasedData.h"

#include <string>

/// The data of a block attribute: a text named by a tag that belongs to an entity, its block
/// reference, whose id is the parent id. A colour, linetype or lineweight by block is taken
/// from the entity stored under the parent id.
class RAttributeData : public RTextBasedData {
public:
    /// A copy of `other`, tag included and glyph shapes shared, placed in `document`; with a
    /// document the linetype becomes the document's by-layer linetype.
    RAttributeData(RDocument* document, const RAttributeData& other);
    /// The entity and text fields of `textData`, document included and glyph shapes shared,
    /// with the tag, belonging to the entity `referenceId`.
    RAttributeData(const RTextBasedData& textData, int referenceId, const std::string& tag);
    RAttributeData(const RAttributeData&) = default;
    RAttributeData& operator=(const RAttributeData&) = default;

    using REntityData::getColor;
    using REntityData::getLinetypeId;
    using REntityData::getLineweight;
    // By block, with a document and a parent id, each of the three answers what the entity
    // stored under the parent id answers to the same question (flag and stack passed on);
    // otherwise, or when no entity is stored there, as any entity data.
    RColor getColor(bool resolve, const RBlockReferenceStack& stack) const override;
    int getLinetypeId(bool resolve, const RBlockReferenceStack& stack) const override;
    int getLineweight(bool resolve, const RBlockReferenceStack& stack) const override;

    std::string getTag() const { return m_tag; }

private:
    /// The entity stored under the parent id when `byBlock` holds; null otherwise.
    std::shared_ptr<REntity> owningEntity(bool byBlock) const;

    std::string m_tag;
};

#endif
