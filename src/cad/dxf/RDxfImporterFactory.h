#ifndef KVX_CAD_DXF_RDXFIMPORTERFACTORY_H
#define KVX_CAD_DXF_RDXFIMPORTERFACTORY_H

#include "cad/import_export/RFileImporterFactory.h"

/// Makes the DXF importers; registered once at the CAD core's start-up.
class RDxfImporterFactory : public RFileImporterFactory {
public:
    /// "DXF Files (dxflib) (*.dxf)".
    std::vector<std::string> GetFilters() const override;
    /// `DxfFilePriority`.
    int GetPriority(const std::string& fileName, const std::string& filter) const override;
    /// A new `RDxfImporter` on `document`.
    std::unique_ptr<RFileImporter> CreateImporter(RDocument* document) const override;
};

#endif
