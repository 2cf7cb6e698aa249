/*
 * Exports a block reference by exporting the entities of its target block, each transformed by the
 * reference's data. A nested reference can lead the exporter back into exportEntity, so a
 * per-thread depth bounds the recursion.
 */
#include "cad/entities/RBlockReferenceEntity.h"

#include "cad/document/NestingGuard.h"
#include "cad/document/RDocument.h"
#include "cad/document/RStorage.h"
#include "cad/import_export/RExporter.h"

namespace {

thread_local int t_exportDepth = 0;

} // namespace

RBlockReferenceEntity::RBlockReferenceEntity(
    RDocument* document, const RBlockReferenceData& data, int id)
    : REntity(document, id)
    , m_data(document, data)
{
}

std::unique_ptr<RObject> RBlockReferenceEntity::clone() const
{
    return std::make_unique<RBlockReferenceEntity>(*this);
}

void RBlockReferenceEntity::exportEntity(
    RExporter& exporter, bool preview, bool forceSelected) const
{
    RDocument* document = m_data.getDocument();
    if (document == nullptr)
        return;
    const NestingGuard nesting(t_exportDepth, RBlockReferenceData::NestingLimit);
    if (!nesting.entered()) {
        // As m_data is mutable, this cut outlives the export: the reference stays without a block
        // afterwards.
        m_data.setTargetBlockId(InvalidId);
        return;
    }
    m_data.update();
    // Selection is passed down, so the contents of a selected reference are exported as selected.
    const bool selected = isSelected() || forceSelected;
    const std::set<int> ids = document->QueryBlockEntities(m_data.getTargetBlockId());
    for (const int id : document->GetStorage()->sortByDrawOrder(ids)) {
        if (const auto entity = m_data.getTransformedEntity(id))
            exporter.ExportEntity(*entity, preview, /*allBlocks=*/true, selected);
    }
}

void RBlockReferenceEntity::update()
{
    m_data.update();
}
