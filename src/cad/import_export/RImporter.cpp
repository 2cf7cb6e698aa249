/*
 * Forwards the objects and header variables that a reader produces to the document and tidies the
 * document after the read. EndImport has to follow the last stored object, since it works on the
 * references present at that moment.
 */
#include "cad/import_export/RImporter.h"

#include "cad/document/RBlockReferenceData.h"
#include "cad/document/RDocument.h"
#include "cad/document/REntity.h"
#include "cad/document/RObject.h"
#include "cad/document/RStorage.h"

RImporter::RImporter(RDocument* document)
    : m_document(document)
    , m_currentBlockId(RObject::InvalidId)
{
}

RImporter::~RImporter() = default;

void RImporter::EndImport()
{
    for (int entityId : m_document->QueryAllBlockReferences()) {
        const auto entity = m_document->QueryEntityDirect(entityId);
        if (entity == nullptr)
            continue;
        // The cast relies on the query yielding block references only; the change lands in the
        // entity's own data.
        auto& reference = static_cast<RBlockReferenceData&>(entity->getData());
        if (reference.getTargetBlockId() == reference.getBlockId())
            reference.setTargetBlockId(RObject::InvalidId);
    }
    // Follows the cuts, so the index is built with the final targets.
    m_document->RebuildSpatialIndex();
}

void RImporter::ImportObject(const std::shared_ptr<RObject>& object)
{
    m_document->GetStorage()->saveObject(object, false);
}

void RImporter::SetKnownVariable(int key, const RVariant& value)
{
    m_document->SetKnownVariable(key, value);
}

void RImporter::SetKnownVariable(int key, const RVector& value)
{
    m_document->SetKnownVariable(key, value);
}
