#ifndef KVX_CAD_IMPORT_EXPORT_RFILEEXPORTERFACTORY_H
#define KVX_CAD_IMPORT_EXPORT_RFILEEXPORTERFACTORY_H

#include <memory>
#include <string>
#include <vector>

class RDocument;
class RFileExporter;

/// Makes the exporters of one file format; registered once and shared.
class RFileExporterFactory {
public:
    virtual ~RFileExporterFactory() = default;

    /// The file filter texts of the format.
    virtual std::vector<std::string> GetFilters() const = 0;
    /// How well the format fits (`fileName`, `filter`): a lower positive number is a better
    /// match; 0 or less means not at all.
    virtual int GetPriority(const std::string& fileName, const std::string& filter) const = 0;
    /// A new exporter on `document`, owned by the caller.
    virtual std::unique_ptr<RFileExporter> CreateExporter(RDocument* document) const = 0;
};

#endif
