#ifndef KVX_CAD_IMPORT_EXPORT_RFILEIMPORTER_H
#define KVX_CAD_IMPORT_EXPORT_RFILEIMPORTER_H

#include "cad/import_export/RImporter.h"

#include <string>

/// A reader that adds the content of a named file to its document.
class RFileImporter : public RImporter {
public:
    explicit RFileImporter(RDocument* document);
    ~RFileImporter() override;

    /// Reads `fileName` into the document; `fontName` becomes the font of the texts read.
    /// False when the file cannot be read.
    virtual bool ImportFile(const std::string& fileName, const std::string& formatName,
        const std::string& fontName) = 0;
};

#endif
