#ifndef KVX_DRAWINGS_CDXFGVIEW_H
#define KVX_DRAWINGS_CDXFGVIEW_H

#include "drawings/CDrawingProcessor.h"

#include "cad/gui/RGraphicView.h"

#include <QPoint>
#include <QSize>
#include <QString>

#include <string>

class CDRNStorage;
class CJBSTransit;
class CJBSTransitUIConfig;
class CVGPPainter;
class DxfFileList;
class QPainter;

/// A transit's drawing sheet, built from the catalogue's templates and the sheet frames
/// beside the program, held as the view's document and painted onto any device it is
/// handed. The view has no window of its own: its area is the sheet's size in device units.
///
/// Templates are read from the program folder: the frame's front view (the catalogue's
/// drawing path of the frame's draft), its side view and depth variant named after it, the
/// sleeve's front and side views, and the sheet frame from "drawing_frames/".
class CDxfGView : public RGraphicView {
public:
    /// Builds on `storage`; the sheet frame defaults to `frames`' default; `defaults` (the
    /// program's drawing options) says whether hidden lines are hidden. None is owned; each
    /// must outlive the view.
    CDxfGView(CDRNStorage* storage, const DxfFileList* frames, const CJBSTransitUIConfig* defaults);
    ~CDxfGView() override;

    /// Builds `transit`'s drawing into the document: framed (sheet frame, scaled views,
    /// table, notes, title block) or the packing plan alone at 1:1; stacked above the
    /// drawings built before or moved to the origin; with `clearAll` the document and the
    /// table start empty. Nothing for null.
    void BuildTransitDrawing(CJBSTransit* transit, bool stack, bool framed, bool clearAll);
    /// The build proper.
    virtual void BuildDrawing(CJBSTransit* transit, bool stack, bool framed) = 0;

    /// Paints the document with the view's painter; with a rectangle of some size only the
    /// entities that meet it. The hidden-line layers are frozen or thawed first by the
    /// program's drawing options.
    void DrawInRect(int x1, int y1, int x2, int y2);
    /// Fits the drawing to the view and paints it all onto `device` (none for null) in print
    /// colours; false when no painter can be made.
    bool PrintTo(QPainter* device);
    /// The sheet's size in device units.
    QSize GetDeviceSize() const;

    /// Imports the sheet frame named by the transit's options (the list's default when they
    /// name none) and takes the sheet's size from it in whole millimetres.
    void LoadSheetFrame();
    /// The catalogue's name of the template of a frame's depth variant: the file name's first
    /// word replaced by "VX ", the height after the first "x" removed.
    static std::string GetDepthVariantPath(const std::string& path);

    CDrawingProcessor& GetProcessor() { return m_processor; }
    const CDrawingProcessor& GetProcessor() const { return m_processor; }
    int GetDrawingWidth() const { return m_drawingWidth; }
    int GetDrawingHeight() const { return m_drawingHeight; }
    const QString& GetSheetFrameName() const { return m_sheetFrameName; }
    /// The view's painter, made on first use.
    CVGPPainter* GetOrCreatePainter();

    // The view's area is the sheet; it has no window to repaint.
    int GetViewWidth() const override;
    int GetViewHeight() const override;
    void Repaint() override {}
    RPainter* CreatePainter() override;
    void DrawEntityIfVisible(const REntity* entity, int unused) override;

protected:
    CDRNStorage* m_storage;
    const DxfFileList* m_frames;
    const CJBSTransitUIConfig* m_defaults;
    CDrawingProcessor m_processor;
    int m_clipX1 = 0;
    int m_clipY1 = 0;
    int m_clipX2 = 0;
    int m_clipY2 = 0;
    int m_drawingWidth = 0;
    int m_drawingHeight = 0;
    QString m_sheetFrameName;
};

#endif
