#ifndef KVX_CAD_IMPORT_EXPORT_REXPORTERFACTORYLIST_H
#define KVX_CAD_IMPORT_EXPORT_REXPORTERFACTORYLIST_H

#include "cad/import_export/RFileExporter.h"
#include "cad/import_export/RFileExporterFactory.h"

#include <memory>
#include <string>
#include <vector>

/// The process-wide list of exporter factories, in registration order; empty until the CAD
/// core's start-up registers them. Used on the UI thread and by readers after start-up.
class RExporterFactoryList {
public:
    /// Appends `factory`.
    static void Register(std::shared_ptr<RFileExporterFactory> factory);
    /// A new exporter on `document` from the factory with the lowest positive priority for
    /// (`fileName`, `filter`), the first registered among equals; null when none fits.
    static std::shared_ptr<RFileExporter> FindExporter(const std::string& fileName,
        const std::string& filter, RDocument* document);
    /// Forgets every factory (for tests; the list otherwise lives until the program ends).
    static void Clear();

private:
    static std::vector<std::shared_ptr<RFileExporterFactory>>& list();
};

#endif
