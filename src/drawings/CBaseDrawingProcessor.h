#ifndef KVX_DRAWINGS_CBASEDRAWINGPROCESSOR_H
#define KVX_DRAWINGS_CBASEDRAWINGPROCESSOR_H

#include "cad/graphic/CVGPGraphic.h"

#include <memory>
#include <string>

class REntity;

/// The base of every part of a drawing sheet (frame views, sheet frame, specification table,
/// notes): a drawing of its own, which the sheet's owner merges into the sheet, and the
/// drawing font, which every text the part imports or draws takes.
class CBaseDrawingProcessor {
public:
    CBaseDrawingProcessor() = default;
    virtual ~CBaseDrawingProcessor() = default;
    CBaseDrawingProcessor(const CBaseDrawingProcessor&) = delete;
    CBaseDrawingProcessor& operator=(const CBaseDrawingProcessor&) = delete;

    /// The processor's own drawing; never null.
    virtual CVGPGraphic* GetGraphic() { return &m_graphic; }
    const CVGPGraphic* GetGraphic() const { return &m_graphic; }

    const std::string& GetFontName() const { return m_fontName; }
    void SetFontName(const std::string& fontName) { m_fontName = fontName; }

    /// Adds the drawing of the DXF file at `path` to the processor's drawing, its texts in
    /// the processor's font; false when the file could not be read, `refusal` (when given)
    /// then saying why the reader refused its drawing.
    bool ImportDxf(const std::string& path, RFileImporter::Refusal* refusal = nullptr);

protected:
    /// Stores `entity` again after a change of its data, so that boxes taken later see it.
    void saveChangedEntity(const std::shared_ptr<REntity>& entity);

    CVGPGraphic m_graphic;
    std::string m_fontName;
};

#endif
