#ifndef KVX_CAD_IMPORT_EXPORT_RIMPORTERFACTORYLIST_H
#define KVX_CAD_IMPORT_EXPORT_RIMPORTERFACTORYLIST_H

#include "cad/import_export/RFileImporter.h"
#include "cad/import_export/RFileImporterFactory.h"

#include <memory>
#include <string>
#include <vector>

/// The process-wide list of importer factories, in registration order; empty until the CAD
/// core's start-up registers them. Used on the UI thread and by readers after start-up.
class RImporterFactoryList {
public:
    /// Appends `factory`.
    static void Register(std::shared_ptr<RFileImporterFactory> factory);
    /// A new importer on `document` from the factory with the lowest positive priority for
    /// (`fileName`, `filter`), the first registered among equals; null when none fits.
    static std::shared_ptr<RFileImporter> FindImporter(const std::string& fileName,
        const std::string& filter, RDocument* document);
    /// Forgets every factory (for tests; the list otherwise lives until the program ends).
    static void Clear();

private:
    static std::vector<std::shared_ptr<RFileImporterFactory>>& list();
};

#endif
