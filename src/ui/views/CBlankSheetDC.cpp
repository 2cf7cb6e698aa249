/*
 * Draws a sheet with its margins, grids, sealed objects, cables and stayplates through a QPainter.
 * Plan rectangles have their y axis pointing up, so top is the larger value; they are multiplied
 * by ten and then taken to device pixels by m_mapping. Init has to supply the objects and sizes
 * before drawing. DrawObjects passes visible objects to DrawObject, whose pictures go through
 * DrawPicture to DrawPictureLogical, while cables enter there directly because they are already in
 * tenths. Decoded pictures are shared through CDIBsCache.
 */
#include "ui/views/CBlankSheetDC.h"

#include "model/CJBSCablesType.h"
#include "model/CJBSProjectCablePipe.h"
#include "model/CJBSSealedModule.h"
#include "model/CJBSSealedObjects.h"
#include "model/CStayplateLayout.h"
#include "picture/CJpegDrawing.h"
#include "platform/ReadOnlyFiles.h"
#include "ui/views/CDIBsCache.h"

#include <QDir>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

const QColor paperColour(255, 255, 255);
const QColor pictureBackground(45, 156, 209);
const QColor marginColour(171, 171, 171);
const QColor fineGridColour(0, 255, 255);
const QColor white(255, 255, 255);

// Tenths let fractional diameters be placed with integers: 12.5 becomes 125. Convert a rectangle
// once only, just before it is mapped.
PlanRect times10(const PlanRect& rect)
{
    return { rect.left * 10, rect.top * 10, rect.right * 10, rect.bottom * 10 };
}

// Red is in the lowest byte: 0xFF8000 gives red 0, green 128 and blue 255.
QColor fromColorRef(std::uint32_t value)
{
    return QColor(int(value & 0xff), int((value >> 8) & 0xff), int((value >> 16) & 0xff));
}

} // namespace

CBlankSheetDC::CBlankSheetDC() = default;

CBlankSheetDC::~CBlankSheetDC() = default;

void CBlankSheetDC::Init(const CJBSSealedObjects* objects, int width, int height,
    int sectionWidth, int sectionHeight, bool stayplates)
{
    // The objects are not copied here; they are read again at each drawing, so they must outlive
    // the use of this sheet or be replaced by another Init.
    m_objects = objects;
    m_width = width;
    m_height = height;
    m_sectionWidth = sectionWidth;
    m_sectionHeight = sectionHeight;
    m_stayplates = stayplates;
}

PlanRect CBlankSheetDC::GetSheetRect() const
{
    return { 0, m_height, m_width, 0 };
}

PlanRect CBlankSheetDC::GetFullRect() const
{
    // The margin is one section width on all four sides, above and below included. A sheet of 120
    // by 180 with sections 60 wide gives left -60, top 240, right 180 and bottom -60.
    return { -m_sectionWidth, m_height + m_sectionWidth, m_width + m_sectionWidth,
        -m_sectionWidth };
}

QRect CBlankSheetDC::ToDevice(const PlanRect& logical) const
{
    // The mapping may turn the y axis over, so the corners are sorted after mapping. Corners are
    // rounded rather than sizes, so rectangles that share an edge in the plan also meet on the
    // device. The size is passed explicitly because QRect's two-point constructor counts the
    // second point as inside.
    const QPointF topLeft = m_mapping.map(QPointF(logical.left, logical.top));
    const QPointF bottomRight = m_mapping.map(QPointF(logical.right, logical.bottom));
    const QPoint a(qRound(std::min(topLeft.x(), bottomRight.x())),
        qRound(std::min(topLeft.y(), bottomRight.y())));
    const QPoint b(qRound(std::max(topLeft.x(), bottomRight.x())),
        qRound(std::max(topLeft.y(), bottomRight.y())));
    return QRect(a, QSize(b.x() - a.x(), b.y() - a.y()));
}

QRect CBlankSheetDC::GetRepaintRect(const PlanRect& changed) const
{
    const int cx = (changed.left + changed.right) / 2;
    const int cy = (changed.top + changed.bottom) / 2;
    PlanRect area = changed;
    // A change centred on the sheet repaints a strip over the full sheet width, 5 units higher and
    // lower but kept within the sheet: top 100 and bottom 40 become 105 and 35. A change centred
    // elsewhere repaints its own area.
    if (GetSheetRect().contains(cx, cy))
        area = { 0, std::min(changed.top + 5, m_height), m_width, std::max(changed.bottom - 5, 0) };
    // The extra pixel on each side makes up for rounding at the edges.
    return ToDevice(times10(area)).adjusted(-1, -1, 1, 1);
}

int CBlankSheetDC::GetObjectAngle(const CJBSSealedObject& object, int sectionHeight)
{
    switch (object.GetKind()) {
    case CJBSSealedObject::KindModule: {
        const int special = object.GetSpecialPos();
        // A special position takes precedence over the module's rotation: 1, 2 and 4 give 0, 90
        // and 180 degrees, and other non-zero values give 270.
        if (special != 0)
            return special == 1 ? 0 : special == 2 ? 90 : special == 4 ? 180 : 270;
        const auto* module = dynamic_cast<const CJBSSealedModule*>(&object);
        const int rotation = module ? module->GetRotation() : 0;
        return rotation == 0 ? 0 : rotation == 1 ? 90 : rotation == 2 ? 180 : 270;
    }
    case CJBSSealedObject::KindCompressionUnit:
        // Without sections there is no boundary to turn over on.
        if (sectionHeight <= 0)
            return 0;
        // A unit whose bottom lies on a section boundary is turned over: with sections 60 high, a
        // bottom of 120 gives 180 degrees and a bottom of 100 gives 0.
        return object.GetBoundingRect().bottom % sectionHeight == 0 ? 180 : 0;
    default:
        return 0;
    }
}

void CBlankSheetDC::FillMargins(QPainter& painter) const
{
    const PlanRect full = times10(GetFullRect());
    const PlanRect sheet = times10(GetSheetRect());
    // The left and right bands run the full height and the other two only span the sheet between
    // them, so the corners are covered once.
    const PlanRect bands[] = {
        { full.left, full.top, sheet.left, full.bottom },
        { sheet.right, full.top, full.right, full.bottom },
        { sheet.left, full.top, sheet.right, sheet.top },
        { sheet.left, sheet.bottom, sheet.right, full.bottom },
    };
    for (const PlanRect& band : bands)
        painter.fillRect(ToDevice(band), marginColour);
}

void CBlankSheetDC::DrawPaper(QPainter& painter, const PlanRect& rect) const
{
    const PlanRect paper = times10(rect);
    painter.fillRect(ToDevice(paper), paperColour);
    painter.setPen(QPen(fineGridColour, 0));
    // 100 tenths are 10 plan units. The lines are counted from the left and bottom edges of
    // `rect`, so the grid moves with the rectangle passed in. A pen of width 0 stays one pixel
    // wide at any scale.
    for (int x = paper.left; x <= paper.right; x += 100)
        drawLine(painter, x, paper.bottom, x, paper.top);
    for (int y = paper.bottom; y <= paper.top; y += 100)
        drawLine(painter, paper.left, y, paper.right, y);
}

void CBlankSheetDC::drawGrid(QPainter& painter) const
{
    // A section size of 0 would keep the loops below from advancing, so they would not end.
    if (m_sectionWidth <= 0 || m_sectionHeight <= 0)
        return;
    const PlanRect sheet = times10(GetSheetRect());
    painter.setPen(QPen(Qt::black, 0));
    for (int x = sheet.left; x <= sheet.right; x += m_sectionWidth * 10)
        drawLine(painter, x, sheet.bottom, x, sheet.top);
    for (int y = sheet.bottom; y <= sheet.top; y += m_sectionHeight * 10)
        drawLine(painter, sheet.left, y, sheet.right, y);
}

void CBlankSheetDC::drawLine(QPainter& painter, int x1, int y1, int x2, int y2) const
{
    const QPointF a = m_mapping.map(QPointF(x1, y1));
    const QPointF b = m_mapping.map(QPointF(x2, y2));
    // Moves the ends to pixel centres, 12.7 becoming 12.5, so that a thin upright or level line
    // falls on one row of pixels instead of being spread over two.
    painter.drawLine(QPointF(std::floor(a.x()) + 0.5, std::floor(a.y()) + 0.5),
        QPointF(std::floor(b.x()) + 0.5, std::floor(b.y()) + 0.5));
}

void CBlankSheetDC::DrawObjects(QPainter& painter)
{
    if (!m_objects)
        return;
    for (int i = 0; i < m_objects->GetCount(); ++i) {
        const CJBSSealedObject* object = m_objects->GetAt(i);
        if (object && !GetVisibleRect(object->GetBoundingRect()).isNull())
            DrawObject(painter, *object);
    }
    // Stayplates come after the objects and so are painted over them where they overlap. Their
    // layout is worked out anew at each drawing, so it follows the objects as they are now.
    if (!m_stayplates)
        return;
    CStayplateLayout layout(m_width, m_height, m_sectionWidth, m_sectionHeight);
    layout.AddSealedObjects(m_objects);
    const QString path = QStringLiteral("qel_img/stayplate.jpg");
    for (int i = 0; i < layout.GetLineCount(); ++i) {
        const PlanRect line = layout.GetLine(i);
        if (!GetVisibleRect(line).isNull())
            DrawPicture(painter, line, PlanRect(), path, QStringLiteral("Stayplate"), 0);
    }
}

void CBlankSheetDC::DrawObject(QPainter& painter, const CJBSSealedObject& object)
{
    const PlanRect rect = object.GetBoundingRect();
    if (rect.isNull())
        return;
    const QString path = object.GetImage();
    const int angle = GetObjectAngle(object, m_sectionHeight);
    // The key includes the special position and the angle, so one image turned in different ways
    // has different keys.
    const QString key
        = QStringLiteral("%1_%2_%3").arg(object.GetImage()).arg(object.GetSpecialPos()).arg(angle);
    // The inner rectangle is passed as the cut-out, which keeps the picture from covering the
    // object's inside.
    const PlanRect inner = object.GetRect();
    DrawPicture(painter, rect, inner, path, key, angle);
    if (object.GetKind() == CJBSSealedObject::KindModule)
        drawCables(painter, object, rect, angle);
}

void CBlankSheetDC::drawCables(
    QPainter& painter, const CJBSSealedObject& object, const PlanRect& rect, double angle)
{
    const auto* module = dynamic_cast<const CJBSSealedModule*>(&object);
    if (!module || module->GetCablesPlacesNum() <= 0)
        return;
    const int places = module->GetCablesPlacesNum();
    // In a vertical module the places follow each other downwards from the top, otherwise from
    // left to right.
    const bool vertical = module->GetRotation() == 1 || module->GetRotation() == 4;
    const PlanRect outer = times10(rect);
    // The length of one place in tenths: a module 60 wide with 2 places gives 300. A cable of
    // diameter 20 has d = 200, so it starts 50 from the left edge and the next one 350.
    const double pitch = (vertical ? rect.height() : rect.width()) / double(places) * 10.0;
    const QString path = QStringLiteral("qel_img/cable.jpg");
    const auto& cables = module->GetCables();
    for (int i = 0; i < places && i < cables.GetCount(); ++i) {
        const CJBSProjectCablePipe* cable = cables.GetAt(i);
        const double d = cable ? cable->GetDiameter() * 10.0 : 0.0;
        // The first empty place, or a cable without a positive diameter, ends the drawing; later
        // places are not looked at.
        if (d <= 0.0)
            break;
        const double xLeft = outer.left + (pitch - d) / 2 + (vertical ? 0 : i * pitch);
        const double yTop = vertical ? outer.top - (i + 0.5) * pitch + d / 2
                                     : (outer.top + outer.bottom + d) / 2;
        // With y pointing up, the bottom of the circle is its top minus the diameter.
        const PlanRect circle { int(xLeft), int(yTop), int(xLeft + d), int(yTop - d) };
        // The diameter goes into the key rounded up to whole units, so 12.5 and 13 both give
        // cable_13.
        const QString key = QStringLiteral("cable_%1").arg(static_cast<long>(std::ceil(d / 10)));
        const CJBSCablesType* type = cable->GetCablesType();
        const QColor colour = type ? fromColorRef(type->GetColor()) : white;
        DrawPictureLogical(painter, circle, PlanRect(), path, key, angle, /*elliptic=*/true, colour);
    }
}

bool CBlankSheetDC::DrawPicture(QPainter& painter, const PlanRect& rect, const PlanRect& cutOut,
    const QString& file, const QString& key, double angle)
{
    return DrawPictureLogical(painter, times10(rect), times10(cutOut), file, key, angle,
        /*elliptic=*/false, white);
}

bool CBlankSheetDC::DrawPictureLogical(QPainter& painter, const PlanRect& rect,
    const PlanRect& cutOut, const QString& file, const QString& key, double angle, bool elliptic,
    QColor colour)
{
    // By the name as given, folders included: pictures of one name in two folders are two.
    CDIBsCache& pictures = CDIBsCache::Instance();
    // Cleaning the path gives different spellings of one file the same entry, such as
    // "qel_img/./cable.jpg" and "qel_img/cable.jpg".
    const QString pictureKey = QDir::cleanPath(file);
    const CJpegDrawing* picture = pictures.Find(pictureKey);
    // The file is read only when the cache does not hold the picture yet.
    if (!picture)
        picture = pictures.Load(pictureKey, ReadOnlyFiles::require(file));
    if (!picture)
        return false;
    const QRect device = ToDevice(rect);
    // Cables are clipped to an ellipse and objects with an inner rectangle to the ring around it.
    // Neither gets the background fill, so what was painted there before stays visible outside the
    // clip.
    const bool clipped = elliptic || !cutOut.isNull();
    if (clipped) {
        painter.save();
        QPainterPath clip;
        if (elliptic) {
            clip.addEllipse(device);
        } else {
            clip.addRect(device);
            QPainterPath hole;
            hole.addRect(ToDevice(cutOut));
            clip = clip.subtracted(hole);
        }
        painter.setClipPath(clip);
    } else {
        painter.fillRect(device, pictureBackground);
    }
    OutputPicture(painter, *picture, key, device, angle, colour);
    // Must match the save() above, or the clip would also cut off whatever is drawn next.
    if (clipped)
        painter.restore();
    return true;
}
