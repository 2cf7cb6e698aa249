/*
 * Lets an attribute borrow a by-block colour, linetype or lineweight from the entity it belongs
 * to. Each of the three queries counts itself in a per-thread depth, looks up the owner when its
 * own value is by block, and then either passes the question on or answers through the text base
 * class. An owner may itself be an attribute that passes the question on again; the shared depth
 * ends such a chain.
 */
#include "cad/entities/RAttributeData.h"

#include "cad/document/NestingGuard.h"
#include "cad/document/RDocument.h"
#include "cad/document/REntity.h"

namespace {

// Attributes whose parents lead back to themselves would ask each other for ever; the chain
// is followed this far and then resolves like any entity data.
thread_local int t_ownerDepth = 0;
constexpr int kOwnerChainLimit = 17;

} // namespace

RAttributeData::RAttributeData(RDocument* document, const RAttributeData& other)
    : RTextBasedData(document, other)
    , m_tag(other.m_tag)
{
}

RAttributeData::RAttributeData(
    const RTextBasedData& textData, int referenceId, const std::string& tag)
    : RTextBasedData(textData)
    , m_tag(tag)
{
    // Comes after the base copy, so that it replaces the parent id taken over from textData.
    setParentId(referenceId);
}

std::shared_ptr<REntity> RAttributeData::owningEntity(bool byBlock) const
{
    if (!byBlock || getDocument() == nullptr || getParentId() == RObject::InvalidId)
        return nullptr;
    return getDocument()->QueryEntityDirect(getParentId());
}

RColor RAttributeData::getColor(bool resolve, const RBlockReferenceStack& stack) const
{
    // The guard has to be a named local: its level must still be counted while the owner answers
    // in the return statement.
    const NestingGuard nesting(t_ownerDepth, kOwnerChainLimit);
    const auto owner = nesting.entered() ? owningEntity(getColor().HasByBlockMode()) : nullptr;
    return owner != nullptr ? owner->getColor(resolve, stack)
                            : RTextBasedData::getColor(resolve, stack);
}

int RAttributeData::getLinetypeId(bool resolve, const RBlockReferenceStack& stack) const
{
    const NestingGuard nesting(t_ownerDepth, kOwnerChainLimit);
    const bool byBlock
        = getDocument() != nullptr && getDocument()->IsLinetypeByBlock(getLinetypeId());
    const auto owner = nesting.entered() ? owningEntity(byBlock) : nullptr;
    return owner != nullptr ? owner->getLinetypeId(resolve, stack)
                            : RTextBasedData::getLinetypeId(resolve, stack);
}

int RAttributeData::getLineweight(bool resolve, const RBlockReferenceStack& stack) const
{
    const NestingGuard nesting(t_ownerDepth, kOwnerChainLimit);
    const auto owner
        = nesting.entered() ? owningEntity(getLineweight() == LineweightByBlock) : nullptr;
    return owner != nullptr ? owner->getLineweight(resolve, stack)
                            : RTextBasedData::getLineweight(resolve, stack);
}
