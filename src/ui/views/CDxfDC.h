#ifndef KVX_UI_VIEWS_CDXFDC_H
#define KVX_UI_VIEWS_CDXFDC_H

#include <QImage>
#include <QRect>
#include <QSize>

#include <functional>
#include <memory>

class CDRNStorage;
class CDxfSpecificConstructor;
class CJBSTransit;
class CJBSTransitUIConfig;
class DxfFileList;

/// The off-screen renderer of a drawing view: it builds a transit's sheet with a builder of
/// its own and keeps it painted in a 24-bit image one pixel inside a black margin, filled
/// only where the window has shown the drawing, so that a repaint copies pixels instead of
/// drawing the sheet again.
class CDxfDC {
public:
    /// Available physical memory in bytes; negative when unknown.
    using MemoryProbe = std::function<qint64()>;

    /// None of the arguments is owned; each must outlive the renderer.
    CDxfDC(CDRNStorage* storage, const DxfFileList* frames, const CJBSTransitUIConfig* defaults);
    ~CDxfDC();

    /// Builds `transit`'s framed sheet into the builder (made on first use), the sheet
    /// standing alone, then applies `zoom`.
    void Build(CJBSTransit* transit, double zoom);
    /// Device pixels per millimetre of the screen at zoom 1.
    void SetDeviceResolution(double pixelsPerMmX, double pixelsPerMmY);
    /// Scales the builder to the screen's pixels per millimetre times `zoom`; nothing
    /// without a builder.
    void SetZoom(double zoom);

    /// The sheet's size in device pixels at the current scale; 0, 0 without a builder.
    QSize GetDeviceSize() const;
    /// The sheet's size in device pixels at zoom 1, unrounded; 0, 0 without a builder.
    QSizeF GetUnitSize() const;
    /// The size the last render asked for: the sheet's pixels plus 5 each way.
    QSize GetNeededSize() const { return m_needed; }
    /// The builder of the sheet shown; null before the first build.
    const CDxfSpecificConstructor* GetBuilder() const { return m_builder.get(); }
    /// The cached picture; null before the first successful render.
    const QImage& GetImage() const { return m_image; }

    /// Starts the cache again at the current size (a new image only when the old one is too
    /// small either way), black, and paints the entities meeting `part` (drawing-local
    /// pixels) into it. False, with no image, when the image cannot be had: too little
    /// physical memory for it, or none allocated.
    bool Render(const QRect& part);
    /// Adds the entities meeting `part` to the cached picture.
    void Paint(const QRect& part);

    /// Replaces the probe of available memory (the system's by default).
    void SetMemoryProbe(MemoryProbe probe) { m_memoryProbe = std::move(probe); }

private:
    CDRNStorage* m_storage;
    const DxfFileList* m_frames;
    const CJBSTransitUIConfig* m_defaults;
    std::unique_ptr<CDxfSpecificConstructor> m_builder;
    QImage m_image;
    QSize m_needed;
    double m_pixelsPerMmX = 96.0 / 25.4;
    double m_pixelsPerMmY = 96.0 / 25.4;
    MemoryProbe m_memoryProbe;
};

#endif
