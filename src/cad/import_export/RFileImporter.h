#ifndef KVX_CAD_IMPORT_EXPORT_RFILEIMPORTER_H
#define KVX_CAD_IMPORT_EXPORT_RFILEIMPORTER_H

#include <string>

class RDocument;

/// A reader that adds the content of a named file to its document.
class RFileImporter {
public:
    /// `document` is not owned and must outlive the importer.
    explicit RFileImporter(RDocument* document);
    virtual ~RFileImporter();
    RFileImporter(const RFileImporter&) = delete;
    RFileImporter& operator=(const RFileImporter&) = delete;

    RDocument* GetDocument() const { return m_document; }

    /// Reads `fileName` into the document; `fontName` becomes the font of the texts read.
    /// False when the file cannot be read.
    virtual bool ImportFile(const std::string& fileName, const std::string& formatName,
        const std::string& fontName) = 0;

private:
    RDocument* m_document;
};

#endif
