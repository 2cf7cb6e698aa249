#ifndef KVX_TESTS_CAD_DXF_DXFIMPORTFIXTURE_H
#define KVX_TESTS_CAD_DXF_DXFIMPORTFIXTURE_H

// Reading DXF text that a test wrote into a fresh document, and finding what was read.

#include "cad/dxf/DxfGroups.h"
#include "cad/document/RDocument.h"
#include "cad/document/REntity.h"

#include <memory>
#include <string>
#include <vector>

/// A fresh document on memory storage.
std::unique_ptr<RDocument> NewDxfDocument();

/// A document read from DXF text, its texts laid out in the shipped fonts.
struct DxfImport {
    explicit DxfImport(const DxfGroups& groups, const std::string& fontName = std::string());

    std::unique_ptr<RDocument> document;
    /// What the importer answered.
    bool read = false;

    /// The stored entities of that type code in every block, by ascending id.
    std::vector<std::shared_ptr<REntity>> Entities(int type) const;
    /// The only entity of that type; a failed expectation and null when there is not one.
    std::shared_ptr<REntity> Only(int type) const;
    /// Its data, of the entity's own data class.
    template <class Data> const Data& OnlyData(int type) const
    {
        m_kept = Only(type);
        return static_cast<const Data&>(m_kept->getData());
    }

private:
    mutable std::shared_ptr<REntity> m_kept;
};

/// The ENTITIES section of the groups.
DxfGroups DxfEntities(const DxfGroups& entities);

#endif
