#ifndef KVX_UI_VIEWS_CBLANKSHEETDC_H
#define KVX_UI_VIEWS_CBLANKSHEETDC_H

#include "model/PlanRect.h"

#include <QColor>
#include <QRect>
#include <QSize>
#include <QString>
#include <QTransform>

class CJBSSealedObject;
class CJBSSealedObjects;
class CJpegDrawing;
class QPainter;

/// The packing plan of a transit drawn as a sheet to scale: the packing area with a 10 mm
/// grid, the pictures of the placed modules, compression units and cover plates, the cables
/// in the modules, the stay plates and the section boundaries. Plan coordinates are whole
/// millimetres, y up; the sheet draws in logical units of 0.1 mm, which its mapping turns
/// into device pixels. The screen and the printer variants differ in which objects they
/// draw and in how a picture reaches the device. The sheet draws no text.
class CBlankSheetDC {
public:
    CBlankSheetDC();
    virtual ~CBlankSheetDC();
    CBlankSheetDC(const CBlankSheetDC&) = delete;
    CBlankSheetDC& operator=(const CBlankSheetDC&) = delete;

    /// The sealed objects to draw (null for none), the packing area and the section in
    /// millimetres, and whether stay plates are drawn.
    void Init(const CJBSSealedObjects* objects, int width, int height, int sectionWidth,
        int sectionHeight, bool stayplates);
    /// (0, height, width, 0).
    PlanRect GetSheetRect() const;
    QSize GetSheetSize() const { return { m_width, m_height }; }
    QSize GetSectionSize() const { return { m_sectionWidth, m_sectionHeight }; }
    /// The sheet grown by one section width on every side.
    PlanRect GetFullRect() const;
    /// The mapping from logical units (0.1 mm, y up) to device pixels.
    const QTransform& GetMapping() const { return m_mapping; }
    void SetMapping(const QTransform& mapping) { m_mapping = mapping; }
    /// The device area to repaint when the plan rectangle `changed` changed: a band of the
    /// whole sheet width (5 mm more above and below) when its centre lies on the sheet,
    /// `changed` itself otherwise.
    QRect GetRepaintRect(const PlanRect& changed) const;
    /// The device rectangle of a rectangle in logical units.
    QRect ToDevice(const PlanRect& logical) const;

    /// The angle in degrees at which `object` is drawn: a module by its special position or
    /// its turn, a compression unit turned over on a section boundary (not with a section
    /// height of 0), a cover plate never.
    static int GetObjectAngle(const CJBSSealedObject& object, int sectionHeight);

protected:
    /// The part of the plan rectangle `rect` to draw; the null rectangle for none.
    virtual PlanRect GetVisibleRect(const PlanRect& rect) const = 0;
    /// Puts `picture` into the device rectangle `rect`, turned by `angle`; `colour` other
    /// than white asks for a plain fill instead where the variant supports it.
    virtual void OutputPicture(QPainter& painter, const CJpegDrawing& picture, const QString& key,
        const QRect& rect, double angle, QColor colour)
        = 0;

    void FillMargins(QPainter& painter) const;
    void DrawPaper(QPainter& painter, const PlanRect& rect) const;
    void DrawObjects(QPainter& painter);
    void DrawObject(QPainter& painter, const CJBSSealedObject& object);
    void drawGrid(QPainter& painter) const;
    /// `DrawPictureLogical` of plan rectangles.
    bool DrawPicture(QPainter& painter, const PlanRect& rect, const PlanRect& cutOut,
        const QString& file, const QString& key, double angle);
    /// Draws the picture of the shipped file `file` (relative to the program folder) into the logical rectangle `rect` (less `cutOut`, or
    /// clipped to its ellipse when `elliptic`); false, drawing nothing, when the file cannot
    /// be read or decoded.
    bool DrawPictureLogical(QPainter& painter, const PlanRect& rect, const PlanRect& cutOut,
        const QString& file, const QString& key, double angle, bool elliptic, QColor colour);

    const CJBSSealedObjects* m_objects = nullptr;
    bool m_stayplates = false;
    int m_width = 0;
    int m_height = 0;
    int m_sectionWidth = 0;
    int m_sectionHeight = 0;
    QTransform m_mapping;

private:
    void drawCables(QPainter& painter, const CJBSSealedObject& object, const PlanRect& rect,
        double angle);
    /// A line in logical units, drawn one device pixel wide.
    void drawLine(QPainter& painter, int x1, int y1, int x2, int y2) const;
};

#endif
