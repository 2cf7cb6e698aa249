/*
 * Draws DXF templates for the catalogue's drafts, and the sheet frames with their title blocks,
 * out of lines, circles, texts and dimensions. The drafts are first turned into a list of distinct
 * paths, each with a view kind and a pointer to the draft it is drawn from. Writing a template
 * then derives an outline from that draft's sizes, falling back to default margins where sizes are
 * missing, and draws the front or side view about it. Every drawing is built in a fresh Sketch,
 * whose current layer decides where the next strokes land, so a layer is chosen before anything is
 * drawn. The list points into the catalogue, which must therefore outlive it.
 */
#include "DrawingTemplates.h"

#include "drawings/CDrawingProcessor.h"
#include "drawings/CDxfGView.h"

#include "cad/document/RLayer.h"
#include "cad/document/RStorage.h"
#include "cad/entities/RDimRotatedEntity.h"
#include "cad/graphic/CVGPGraphic.h"
#include "catalogue/builtin/BuiltinCatalogue.h"
#include "model/CJBSInstallation.h"

#include <QDir>
#include <QFileInfo>
#include <QString>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>
#include <string_view>

namespace {

// Names matched exactly to get the hidden lines' grey; a hidden layer missing from this set would
// come out white.
const std::set<std::string_view> hiddenLayers { "AM_3", "SL_HID", "VS_INVIS", "VS_SL_INVIS" };
constexpr double TextHeight = 3.5;
// Low enough for the title block's rows, which are 5 apart.
constexpr double SmallTextHeight = 2.5;
/// The depth a depth frame's template shows; the drawing labels it with the real one.
constexpr double TemplateDepth = CJBSInstallation::DefaultDepth;

/// A drawing under construction, with the few strokes templates are made of.
class Sketch {
public:
    /// Makes the layer current, new layers in a colour by what they hold: construction
    /// layers magenta, dimensions green, hidden lines grey, legends cyan, the rest white.
    void layer(const char* name)
    {
        // Makes the layer current first, since the query below is used without a null check and
        // needs the layer to exist. Calling this again for the same name sets the same colour, so
        // switching back and forth is harmless.
        m_drawing.SetCurrentLayerByName(name);
        auto layer = m_drawing.GetStorage()->queryLayerDirect(name);
        const std::string_view text(name);
        // The first match wins. The prefixes also take in longer names, so AM_DIM_EXT1 is green
        // like AM_DIM, while AM_3 passes the prefix tests and is found among the hidden layers.
        // Plain DATA_DRAWING matches none and stays white.
        const RColor colour = text.starts_with("_") ? RColor(255, 0, 255, 255, RColor::Fixed)
            : text.starts_with("AM_DIM")             ? RColor(0, 255, 0, 255, RColor::Fixed)
            : text.starts_with("DATA_DRAWING_LEGEND") ? RColor(0, 255, 255, 255, RColor::Fixed)
            : hiddenLayers.contains(text)            ? RColor(128, 128, 128, 255, RColor::Fixed)
                                                     : RColor(255, 255, 255, 255, RColor::Fixed);
        layer->setColor(colour);
    }
    void line(double x1, double y1, double x2, double y2)
    {
        m_drawing.AddLine(RVector(x1, y1), RVector(x2, y2));
    }
    void rectangle(double left, double bottom, double right, double top)
    {
        line(left, bottom, right, bottom);
        line(right, bottom, right, top);
        line(right, top, left, top);
        line(left, top, left, bottom);
    }
    void circle(double x, double y, double radius)
    {
        // Drafts may leave a diameter at zero; such a circle is left out, so callers need not test
        // for it.
        if (radius > 0)
            m_drawing.AddCircle(x, y, radius);
    }
    void text(const QString& text, double x, double y, double height)
    {
        m_drawing.AddText(text.toStdU16String(), RVector(x, y), height, 0, "standard", 1.0);
    }
    /// A dimension of the distance from `from` to `to` measured along `rotation` (radians),
    /// its line through `line`, on the layer `layerName`. Its label is the size written
    /// out, so that it still reads true once the drawing is scaled onto a sheet.
    void dimension(const char* layerName, const RVector& from, const RVector& to,
        const RVector& line, double rotation)
    {
        // The layer stays current afterwards, so strokes that follow a dimension land on its layer
        // until another one is chosen. The views here draw their dimensions last.
        layer(layerName);
        // A first dimension without a label exists just to measure: the label has to be known
        // before the real one is built. From x = -30 to x = 150 at rotation 0 it measures 180.
        RDimRotatedData measure(RDimensionData(line, line, 1, 1, 1, 1.0, std::string(), "standard", 0.0),
            from, to, rotation);
        // Six significant digits without trailing zeros: 180 is written "180" and 123.4567 becomes
        // "123.457".
        const std::string size = QString::number(measure.getMeasuredValue(), 'g', 6).toStdString();
        const RDimensionData label(line, line, 1, 1, 1, 1.0, size, "standard", 0.0);
        RDimRotatedData data(label, from, to, rotation);
        // The entity is put together by hand and stored directly, so its block, layer and line
        // type are filled in here. The layer id is the one made current at the top of this method.
        data.setBlockId(m_drawing.GetCurrentBlockId());
        data.setLayerId(m_drawing.GetCurrentLayerId());
        data.setLinetypeId(m_drawing.GetLinetypeId("BYLAYER"));
        data.setColor(RColor(RColor::ByLayer));
        data.setLineweight(-1);
        m_drawing.GetStorage()->saveObject(std::make_shared<RDimRotatedEntity>(&m_drawing, data), false);
        // The stored extents have to be worked out again now that an entity was added straight to
        // the storage.
        m_drawing.GetStorage()->invalidateBoundingBoxes();
    }
    bool write(const std::string& path)
    {
        // Creates the missing folders first, because template paths may lie in subfolders; a
        // folder that already exists counts as success.
        if (!QDir().mkpath(QFileInfo(QString::fromStdString(path)).path()))
            return false;
        return m_drawing.ExportFile(path);
    }

private:
    // One Sketch holds one drawing, and nothing clears it, so a second file needs a new Sketch.
    CVGPGraphic m_drawing;
};

/// The outline of a drawn draft in packing coordinates.
struct Outline {
    // The packing area's lower left corner is the origin, so left and bottom are negative where
    // the frame reaches beyond it.
    double left = 0;
    double bottom = 0;
    double right = 0;
    double top = 0;
    /// The opening's lower and upper edge, as the side view shows them hidden.
    double openingBottom = 0;
    double openingTop = 0;
};

// Both aperture sides win over a diameter: with a diameter of 100 and sides 0 by 0 the draft is
// round, with sides 120 by 60 it is rectangular.
bool isRound(const DraftRecord& draft)
{
    return draft.ApertureDiamMax > 0 && (draft.ApertureX <= 0 || draft.ApertureY <= 0);
}

/// The middle of a round draft: the packing area is the square about its opening.
RVector roundCentre(const DraftRecord& draft)
{
    return RVector(draft.ApertureDiamMax / 2, draft.ApertureDiamMax / 2);
}

// Takes the larger external diameter, but only if it exceeds the opening. Otherwise a ring 10 wide
// is assumed: an opening of 100 with no external size gives 120. The result is thus always larger
// than the opening.
double roundOuterDiameter(const DraftRecord& draft)
{
    const double outer = std::max(draft.ExternalDiamMax, draft.ExternalDiamMin);
    return outer > draft.ApertureDiamMax ? outer : draft.ApertureDiamMax + 20;
}

/// The size of one opening and the bar between two, across and down.
void openingSize(const DraftRecord& draft, double& width, double& height, double& barX, double& barY)
{
    // At least one column and one row, so that a count of zero neither divides by zero nor leaves
    // the front view without an opening.
    const int columns = std::max(1, draft.ApertureNumX);
    const int rows = std::max(1, draft.ApertureNumY);
    barX = draft.InterSectionX;
    barY = draft.InterSectionY;
    // A given packing space is taken as it is. Otherwise the aperture less its bars is shared out:
    // 250 across with two columns and a bar of 10 gives (250 - 10) / 2 = 120.
    width = draft.PackingSpaceX > 0 ? draft.PackingSpaceX
                                    : (draft.ApertureX - (columns - 1) * barX) / columns;
    height = draft.PackingSpaceY > 0 ? draft.PackingSpaceY
                                     : (draft.ApertureY - (rows - 1) * barY) / rows;
}

// Places the outer edges around the opening for both shapes. The front and side views of a draft
// use the same result, so their heights agree.
Outline outlineOf(const DraftRecord& draft)
{
    Outline outline;
    if (isRound(draft)) {
        const RVector centre = roundCentre(draft);
        const double radius = roundOuterDiameter(draft) / 2;
        // The values follow the order of Outline's fields: left, bottom, right, top, then the
        // opening's two edges. An opening of 100 without an external diameter gives -10, -10, 110,
        // 110, 0, 100.
        outline = { centre.GetX() - radius, centre.GetY() - radius, centre.GetX() + radius,
            centre.GetY() + radius, centre.GetY() - draft.ApertureDiamMax / 2,
            centre.GetY() + draft.ApertureDiamMax / 2 };
        return outline;
    }
    // A missing side becomes 1, which keeps the outline from collapsing to a line.
    const double width = std::max(draft.ApertureX, 1.0);
    const double height = std::max(draft.ApertureY, 1.0);
    // An external size no larger than the opening is replaced by a margin of 30 on either side. An
    // opening 120 wide with no external size gets 180, running from -30 to 150; with an external
    // size of 200 it runs from -40 to 160.
    const double outerWidth = draft.ExternalX > width ? draft.ExternalX : width + 60;
    const double outerHeight = draft.ExternalY > height ? draft.ExternalY : height + 60;
    outline.left = -(outerWidth - width) / 2;
    outline.bottom = -(outerHeight - height) / 2;
    outline.right = outline.left + outerWidth;
    outline.top = outline.bottom + outerHeight;
    outline.openingBottom = 0;
    outline.openingTop = height;
    return outline;
}

// Both languages are written at the same spot on layers of their own, so they overlap wherever
// both layers are shown. The text sits 25 below the outline, clear of the dimension line at 12
// below.
void drawLegend(Sketch& sketch, const Outline& outline)
{
    const double y = outline.bottom - 25;
    sketch.layer("DATA_DRAWING_LEGEND_RUS");
    sketch.text(QStringLiteral("X - место с кабелем, O - свободное место"), outline.left, y, SmallTextHeight);
    sketch.layer("DATA_DRAWING_LEGEND_ENU");
    sketch.text(QStringLiteral("X - place with a cable, O - free place"), outline.left, y, SmallTextHeight);
}

void drawRectangularFront(Sketch& sketch, const DraftRecord& draft, const Outline& outline)
{
    double width = 0, height = 0, barX = 0, barY = 0;
    openingSize(draft, width, height, barX, barY);
    sketch.layer("FRAME");
    sketch.rectangle(outline.left, outline.bottom, outline.right, outline.top);
    for (int column = 0; column < std::max(1, draft.ApertureNumX); ++column) {
        for (int row = 0; row < std::max(1, draft.ApertureNumY); ++row) {
            // The step is one opening plus one bar: openings 120 wide with a bar of 10 start at 0
            // and 130. openingSize must supply both values, or the grid would not fill the
            // aperture.
            const double left = column * (width + barX);
            const double bottom = row * (height + barY);
            sketch.rectangle(left, bottom, left + width, bottom + height);
        }
    }
    // The flange's inner edge and the welds behind the face.
    const double inset = std::min(outline.right - outline.left, outline.top - outline.bottom) / 12;
    sketch.layer("AM_3");
    sketch.rectangle(outline.left + inset, outline.bottom + inset, outline.right - inset,
        outline.top - inset);
    sketch.layer("VS_INVIS");
    sketch.rectangle(-inset / 2, -inset / 2, outline.openingTop > 0 ? draft.ApertureX + inset / 2 : 0,
        outline.openingTop + inset / 2);
    // The third point only fixes where the dimension line runs: its height for rotation 0, its x
    // for a quarter turn. The lines stand 12 below, 12 to the left and 8 above the outline.
    sketch.dimension("AM_DIM", RVector(outline.left, outline.bottom),
        RVector(outline.right, outline.bottom), RVector(0, outline.bottom - 12), 0);
    sketch.dimension("AM_DIM", RVector(outline.left, outline.bottom),
        RVector(outline.left, outline.top), RVector(outline.left - 12, 0), std::numbers::pi / 2);
    sketch.dimension("AM_DIM", RVector(0, outline.openingTop), RVector(draft.ApertureX, outline.openingTop),
        RVector(0, outline.top + 8), 0);
}

// Sleeves and frames share the geometry and differ only in the layers it goes to.
void drawRoundFront(Sketch& sketch, const DraftRecord& draft, bool sleeve)
{
    const RVector centre = roundCentre(draft);
    const double x = centre.GetX();
    const double y = centre.GetY();
    const double outer = roundOuterDiameter(draft) / 2;
    sketch.layer(sleeve ? "SLEEVE" : "FRAME");
    sketch.circle(x, y, outer);
    sketch.circle(x, y, draft.ApertureDiamMax / 2);
    // Drawn only when both external sides are given, centred on the opening.
    if (draft.ExternalX > 0 && draft.ExternalY > 0)
        sketch.rectangle(x - draft.ExternalX / 2, y - draft.ExternalY / 2, x + draft.ExternalX / 2,
            y + draft.ExternalY / 2);
    sketch.layer(sleeve ? "SL_HID" : "AM_3");
    sketch.circle(x, y, draft.ApertureDiamMin / 2);
    sketch.layer(sleeve ? "VS_SL_INVIS" : "VS_INVIS");
    // Halfway between the opening and the outer edge: radii of 50 and 60 give 55.
    sketch.circle(x, y, (outer + draft.ApertureDiamMax / 2) / 2);
    sketch.dimension("AM_DIM", RVector(x - outer, y), RVector(x + outer, y), RVector(x, y - outer - 12), 0);
}

// Uses the outline's own heights, so the view lines up with the front view, while depth runs from
// x = 0.
void drawSide(Sketch& sketch, const Outline& outline, double depth, bool sleeve)
{
    sketch.layer(sleeve ? "SLEEVE" : "FRAME");
    sketch.rectangle(0, outline.bottom, depth, outline.top);
    sketch.layer(sleeve ? "SL_HID" : "AM_3");
    sketch.line(0, outline.openingBottom, depth, outline.openingBottom);
    sketch.line(0, outline.openingTop, depth, outline.openingTop);
    sketch.dimension("AM_DIM_EXT1", RVector(0, outline.bottom), RVector(depth, outline.bottom),
        RVector(0, outline.bottom - 10), 0);
    sketch.dimension("AM_DIM_EXT2", RVector(depth, outline.bottom), RVector(depth, outline.top),
        RVector(depth + 10, 0), std::numbers::pi / 2);
}

} // namespace

// Keeps the catalogue's order. The pointers stored in the result refer to its drafts, so the
// catalogue must neither go away nor change while the templates are in use.
std::vector<DrawingTemplate> drawingTemplates(const BuiltinCatalogue& catalogue)
{
    std::vector<DrawingTemplate> templates;
    std::set<std::string> named;
    const auto add = [&](const std::string& path, DrawingTemplate::Kind kind, const DraftRecord& draft,
                         bool sleeve) {
        // Drafts may share a template path. The first one to name it supplies the sizes and later
        // ones are dropped, so a file is not written twice.
        if (named.insert(path).second)
            templates.push_back({ path, kind, &draft, sleeve });
    };
    for (const DraftRecord& draft : catalogue.DraftCatalogue) {
        const std::string path = draft.DxfPath;
        if (path.empty())
            continue;
        // An index outside the sleeve catalogue, such as -1, marks a frame's draft.
        const bool sleeve = draft.SleeveIndex >= 0 && draft.SleeveIndex < catalogue.SleeveCatalogue.size();
        add(path, DrawingTemplate::Front, draft, sleeve);
        // Side and depth names come from the drawing code's own helpers rather than being spelled
        // out again here. For the depth frame the variant's path is formed first and the side name
        // is made from that.
        add(CDrawingProcessor::GetSideTemplatePath(path), DrawingTemplate::Side, draft, sleeve);
        add(CDrawingProcessor::GetSideTemplatePath(CDxfGView::GetDepthVariantPath(path)),
            DrawingTemplate::DepthSide, draft, sleeve);
    }
    return templates;
}

bool writeDrawingTemplate(const DrawingTemplate& drawing, const std::string& programFolder)
{
    // The pointer is null in a default-made DrawingTemplate and is not tested, so pass entries
    // that drawingTemplates() returned.
    const DraftRecord& draft = *drawing.draft;
    const Outline outline = outlineOf(draft);
    Sketch sketch;
    switch (drawing.kind) {
    case DrawingTemplate::Front:
        if (isRound(draft))
            drawRoundFront(sketch, draft, drawing.sleeve);
        else
            drawRectangularFront(sketch, draft, outline);
        // Only the front views of frames carry the cable legend; sleeves go without.
        if (!drawing.sleeve)
            drawLegend(sketch, outline);
        break;
    case DrawingTemplate::Side:
        // A draft without a depth of its own is shown 60 deep.
        drawSide(sketch, outline, draft.ExternalZ > 0 ? draft.ExternalZ : 60, drawing.sleeve);
        break;
    case DrawingTemplate::DepthSide:
        // The draft's own depth is left out here: depth frames all use the one template depth.
        drawSide(sketch, outline, TemplateDepth, drawing.sleeve);
        break;
    }
    // Plain joining, which is why the program folder has to end with a slash.
    return sketch.write(programFolder + drawing.path);
}

// Width comes first, then height, so an upright and a turned sheet differ in the order of the two
// numbers.
std::vector<SheetFrame> sheetFrames()
{
    return { { "A4.dxf", 210, 297 }, { "A3.dxf", 420, 297 }, { "A3-upright.dxf", 297, 420 },
        { "A2.dxf", 594, 420 } };
}

bool writeSheetFrame(const SheetFrame& frame, const std::string& programFolder)
{
    const double w = frame.width;
    const double h = frame.height;
    Sketch sketch;
    // The sheet's own lines on a layer of their own, apart from the views' frame outlines.
    sketch.layer("SHEET_FRAME");
    sketch.rectangle(0, 0, w, h);
    // The inner border leaves 20 on the left and 5 on the other sides.
    sketch.rectangle(20, 5, w - 5, h - 5);
    // The title block, 185 by 55 in the lower right corner.
    const double x0 = w - 5 - 185;
    const double y0 = 5;
    // On A4 the block starts at 210 - 5 - 185 = 20, exactly at the left border, so a narrower
    // sheet would push it over the edge.
    sketch.rectangle(x0, y0, w - 5, y0 + 55);
    // Five lines, at 50 down to 30 above the block's foot, close off the five rows for people; the
    // array of names below must keep the same count.
    for (int row = 1; row <= 5; ++row)
        sketch.line(x0, y0 + 55 - row * 5, x0 + 65, y0 + 55 - row * 5);
    // Splits those rows into a label cell 17 wide and a name cell, and ends at the last row's
    // line.
    sketch.line(x0 + 17, y0 + 30, x0 + 17, y0 + 55);
    sketch.line(x0 + 65, y0, x0 + 65, y0 + 55);
    // The right-hand part, 120 wide, is divided into the project on top, the transit with weight
    // and scale beside it, and a strip 15 high at the foot. The texts further down rely on these
    // offsets.
    sketch.line(x0 + 65, y0 + 40, w - 5, y0 + 40);
    sketch.line(x0 + 65, y0 + 15, w - 5, y0 + 15);
    sketch.line(x0 + 135, y0, x0 + 135, y0 + 40);
    sketch.line(x0 + 135, y0 + 30, w - 5, y0 + 30);
    sketch.line(x0 + 160, y0 + 15, x0 + 160, y0 + 40);

    sketch.layer("_DRAWING_RECTANGLE");
    // Everything above the title block within the border: on A4 from 20 to 205 across and 60 to
    // 292 up, so 185 by 232.
    sketch.rectangle(20, y0 + 55, w - 5, h - 5);
    sketch.layer("_PROJECT_RECTANGLE");
    // This rectangle and the transit's keep 1 clear of their cells' lines, so they must move
    // together with those lines.
    sketch.rectangle(x0 + 66, y0 + 41, w - 6, y0 + 54);
    sketch.layer("_TRANSIT_RECTANGLE");
    sketch.rectangle(x0 + 66, y0 + 16, x0 + 134, y0 + 39);

    sketch.layer("DATA_DRAWING");
    const char* const people[] = { "DEVELOPER", "TESTER", "TCONTROLLER", "NCONTROLLER", "APPROVER" };
    for (int row = 0; row < 5; ++row) {
        // Rows run from the top down, with the text placed 1 below its row's upper line: 54 above
        // the foot for the first, 34 for the fifth.
        const double y = y0 + 54 - row * 5;
        sketch.text(QString::fromLatin1(people[row]) + QStringLiteral("_LBL"), x0 + 1, y, SmallTextHeight);
        sketch.text(QString::fromLatin1(people[row]), x0 + 18, y, SmallTextHeight);
    }
    sketch.text(QStringLiteral("DATE"), x0 + 18, y0 + 29, SmallTextHeight);
    sketch.text(QStringLiteral("PROJECT"), x0 + 66, y0 + 54, TextHeight);
    sketch.text(QStringLiteral("TRANSIT"), x0 + 66, y0 + 39, TextHeight);
    sketch.text(QStringLiteral("WEIGHT"), x0 + 136, y0 + 29, SmallTextHeight);
    sketch.text(QStringLiteral("SCALE"), x0 + 161, y0 + 29, SmallTextHeight);
    sketch.text(QStringLiteral("FORMAT"), x0 + 136, y0 + 14, TextHeight);

    // The legend stands in the title block's free cell below the transit's name, outside the
    // drawing area, where nothing the sheet places can cover it.
    sketch.layer("DATA_DRAWING_LEGEND_RUS");
    sketch.text(QStringLiteral("Размеры в миллиметрах"), x0 + 67, y0 + 9, SmallTextHeight);
    sketch.layer("DATA_DRAWING_LEGEND_ENU");
    sketch.text(QStringLiteral("Dimensions in millimetres"), x0 + 67, y0 + 9, SmallTextHeight);
    // The subfolder need not exist beforehand, as write() creates it.
    return sketch.write(programFolder + "drawing_frames/" + frame.name);
}
