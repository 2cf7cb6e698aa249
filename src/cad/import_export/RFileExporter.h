#ifndef KVX_CAD_IMPORT_EXPORT_RFILEEXPORTER_H
#define KVX_CAD_IMPORT_EXPORT_RFILEEXPORTER_H

#include "cad/import_export/RExporter.h"

#include <string>

/// An exporter that writes its document into a named file.
class RFileExporter : public RExporter {
public:
    explicit RFileExporter(RDocument* document);
    ~RFileExporter() override;

    /// `fileName` with the extension that `nameFilter` asks for.
    virtual std::string CorrectedFileName(const std::string& fileName,
        const std::string& nameFilter) = 0;
    /// Writes the whole document into `fileName`; with `setFileName` the document takes that
    /// name first. False when the file cannot be written.
    virtual bool ExportFile(const std::string& fileName, const std::string& formatName,
        bool setFileName) = 0;

    /// What of the drawing the last export refused to write (a number the format cannot
    /// hold, in words); empty when it wrote the file or failed on the file itself.
    const std::string& GetRefusal() const { return m_refusal; }

protected:
    void SetRefusal(std::string refusal) { m_refusal = std::move(refusal); }

private:
    std::string m_refusal;
};

#endif
