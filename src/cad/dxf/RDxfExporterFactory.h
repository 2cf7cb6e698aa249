#ifndef KVX_CAD_DXF_RDXFEXPORTERFACTORY_H
#define KVX_CAD_DXF_RDXFEXPORTERFACTORY_H

#include "cad/import_export/RFileExporterFactory.h"

/// Makes the DXF exporters; registered once at the CAD core's start-up.
class RDxfExporterFactory : public RFileExporterFactory {
public:
    /// "R15 (2000/LT2000) DXF Drawing (dxflib) (*.dxf)".
    std::vector<std::string> GetFilters() const override;
    /// `DxfFilePriority`.
    int GetPriority(const std::string& fileName, const std::string& filter) const override;
    /// A new `RDxfExporter` on `document`.
    std::unique_ptr<RFileExporter> CreateExporter(RDocument* document) const override;
};

#endif
