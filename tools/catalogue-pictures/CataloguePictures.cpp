/*
 * Turns the rows of the built-in catalogue into a list of picture descriptions, then paints a
 * schematic from a description. Listing walks the tables one after another and hands each
 * candidate to a Collector, which settles the file name and drops repeats. Drawing needs no
 * catalogue: it works from the description's kind, sizes, grid counts and two flags, so whatever
 * should show must be put there while listing. The listing code keeps column and row counts at 1
 * or more, and the painter divides by them unchecked.
 */
#include "CataloguePictures.h"

#include "catalogue/builtin/BuiltinCatalogue.h"

#include <QPainter>

#include <algorithm>
#include <set>

namespace {

// Shared palette. `opening` also fills cable places, the inside of a sleeve and the core of a
// cable, so changing it alters those drawings too.
const QColor steel(118, 124, 132);
const QColor opening(236, 233, 224);
const QColor rubber(70, 72, 76);
const QColor copper(184, 115, 51);
const QColor exMark(236, 120, 20);
const QColor wall(196, 186, 170);

// Keeps a vector for the order of arrival and a set beside it for the lookup of names already
// taken.
class Collector {
public:
    std::vector<CataloguePicture> pictures;

    /// Adds `picture` at `path` (a leading '/' dropped, `suffix` appended); empty paths name
    /// no picture.
    void add(const char* path, CataloguePicture picture, const char* suffix = "")
    {
        // The emptiness test must come first, because front() below is undefined on an empty
        // string.
        if (!path || !*path)
            return;
        std::string file = path;
        if (file.front() == '/')
            file.erase(0, 1);
        // The suffix goes on before the duplicate check, so names are compared in their final
        // form: "/a/b" with ".jpg" and "a/b.jpg" count as the same file.
        file += suffix;
        // The first picture to claim a name keeps it; a later one is dropped even if its sizes or
        // flags differ.
        if (!m_seen.insert(file).second)
            return;
        // `picture` is the method's own copy, so callers can go on changing theirs and add it
        // again under another path.
        picture.path = file;
        pictures.push_back(picture);
    }

private:
    std::set<std::string> m_seen;
};

/// A frame picture of frame record `frame`: its outside from its first draft, its openings.
CataloguePicture framePicture(const BuiltinCatalogue& catalogue, const FrameRecord& frame, CataloguePicture::Kind kind)
{
    CataloguePicture picture;
    picture.kind = kind;
    picture.width = frame.PackingX;
    picture.height = frame.PackingY;
    // An index outside the draft table leaves the packing sizes and a single opening in place.
    if (frame.FirstDraftIndex >= 0 && frame.FirstDraftIndex < catalogue.DraftCatalogue.size()) {
        const DraftRecord& draft = catalogue.DraftCatalogue[frame.FirstDraftIndex];
        // At least 1, since drawGrid() divides by both counts.
        picture.columns = std::max(draft.ApertureNumX, 1);
        picture.rows = std::max(draft.ApertureNumY, 1);
        // The larger of the draft's outside and the packing size wins, separately for each
        // direction.
        picture.width = std::max(draft.ExternalX, picture.width);
        picture.height = std::max(draft.ExternalY, picture.height);
    }
    return picture;
}

// One description is changed step by step between the calls, so their order matters: the plain
// picture goes in before the kind switches to the packing plan, and `ex` is set last. `emc` holds
// for all three.
void addModules(Collector& pictures, const BuiltinTable<ModuleRecord>& table)
{
    for (const ModuleRecord& module : table) {
        CataloguePicture picture;
        picture.width = module.ExternalX;
        picture.height = module.ExternalY;
        // A module without cable places is drawn with one, which also keeps the painter's division
        // by `columns` valid.
        picture.columns = std::max(module.CablesPlacesNum, 1);
        picture.emc = module.EMCType > 1;
        pictures.add(module.ImgJpg, picture);
        picture.kind = CataloguePicture::PackPlanModule;
        pictures.add(module.PackPlnImgSolid, picture, ".jpg");
        picture.ex = true;
        pictures.add(module.PackPlnExImg, picture, ".jpg");
    }
}

/// Draws `columns` x `rows` openings, or module places, evenly inside `area`.
void drawGrid(QPainter& painter, const QRectF& area, int columns, int rows, const QColor& colour)
{
    // The gap comes from the shorter side and is the same in both directions. An area of 100 x 50
    // with 2 columns and 1 row gets a gap of 4 and cells of 44 x 42, starting at 4 and 52 from the
    // left.
    const double gap = std::min(area.width(), area.height()) * 0.08;
    const double cellWidth = (area.width() - gap * (columns + 1)) / columns;
    const double cellHeight = (area.height() - gap * (rows + 1)) / rows;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column)
            painter.fillRect(QRectF(area.left() + gap + column * (cellWidth + gap),
                                    area.top() + gap + row * (cellHeight + gap), cellWidth, cellHeight),
                             colour);
    }
}

/// The rectangle of `width` x `height` millimetres fitted and centred in `canvas`, less a margin.
QRectF fitted(const QRectF& canvas, double width, double height)
{
    const QRectF area = canvas.adjusted(8, 8, -8, -8);
    // Without a usable size the whole area is filled, which also avoids dividing by zero below.
    if (width <= 0 || height <= 0)
        return area;
    // The smaller ratio keeps the proportions and fits both sides: 120 x 40 on a 200 x 150 canvas
    // has an area of 184 x 134, a scale of about 1.53 and a result of about 184 x 61.
    const double scale = std::min(area.width() / width, area.height() / height);
    QRectF shape(0, 0, width * scale, height * scale);
    shape.moveCenter(area.center());
    return shape;
}

} // namespace

std::vector<CataloguePicture> cataloguePictures(const BuiltinCatalogue& catalogue)
{
    Collector pictures;
    for (int index = 0; index < catalogue.ClassCatalogue.size(); ++index) {
        const ClassRecord& frameClass = catalogue.ClassCatalogue[index];
        // A class is shown by the first frame that refers to it; a class without frames gets a 120
        // x 120 square with one opening.
        const auto first = std::find_if(catalogue.FrameCatalogue.begin(), catalogue.FrameCatalogue.end(),
                                        [index](const FrameRecord& frame) { return frame.ClassIndex == index; });
        CataloguePicture picture = first == catalogue.FrameCatalogue.end()
            ? CataloguePicture{{}, CataloguePicture::FrameClass, 120, 120}
            : framePicture(catalogue, *first, CataloguePicture::FrameClass);
        pictures.add(frameClass.ImgJpg, picture);
        picture.emc = true;
        pictures.add(frameClass.ImgJpgEMC, picture);
    }
    for (const FrameRecord& frame : catalogue.FrameCatalogue) {
        CataloguePicture picture = framePicture(catalogue, frame, CataloguePicture::Frame);
        picture.emc = frame.EMCType > 1;
        pictures.add(frame.ImgJpg, picture);
        picture.ex = true;
        pictures.add(frame.ExImgJpg, picture);
    }
    for (int index = 0; index < catalogue.SleeveCatalogue.size(); ++index) {
        // Stays at 100 when no size row belongs to the sleeve; with several, the last one in the
        // table decides.
        double diameter = 100;
        for (const SleeveTypeRecord& size : catalogue.SleeveTypeCatalogue) {
            if (size.SleeveIndex == index)
                diameter = size.InternalDiam;
        }
        pictures.add(catalogue.SleeveCatalogue[index].ImgJpg,
                     CataloguePicture{{}, CataloguePicture::Sleeve, diameter, diameter});
    }
    for (const InstallDrawingRecord& installation : catalogue.InstallDrawingCatalogue) {
        // Without a valid class the installation is described as 120 x 120 with `emc` set. For
        // this kind the painter reads `emc` as "round", not as screened.
        const bool framed = installation.ClassIndex >= 0 && installation.ClassIndex < catalogue.ClassCatalogue.size();
        pictures.add(installation.JpegPath,
                     CataloguePicture{{}, CataloguePicture::Installation, framed ? 160.0 : 120.0, 120, 1, 1, false, !framed});
    }
    for (const StandardConfigRecord& configuration : catalogue.StandardConfigCatalogue) {
        const bool known = configuration.FrameIndex >= 0 && configuration.FrameIndex < catalogue.FrameCatalogue.size();
        CataloguePicture picture = known
            ? framePicture(catalogue, catalogue.FrameCatalogue[configuration.FrameIndex], CataloguePicture::Configuration)
            : CataloguePicture{{}, CataloguePicture::Configuration, 120, 120};
        pictures.add(configuration.ImgJpg, picture);
    }
    // The order of the tables decides which module's picture stands when two tables name the same
    // file.
    for (const BuiltinTable<ModuleRecord>* table :
         {&catalogue.ModuleTable0, &catalogue.ModuleTable1, &catalogue.ModuleTable2, &catalogue.ModuleTable3,
          &catalogue.ModuleTable7, &catalogue.ModuleTable9})
        addModules(pictures, *table);
    for (const ComprUnitRecord& unit : catalogue.ComprUnitCatalogue) {
        CataloguePicture picture{{}, CataloguePicture::CompressionUnit, unit.ExternalX, unit.ExternalY};
        pictures.add(unit.ImgJpg, picture);
        picture.emc = true;
        pictures.add(unit.ImgJpgEMC, picture);
        // Cleared again so that the packing-plan picture gets the plain outline.
        picture.emc = false;
        pictures.add(unit.PackPlnImg, picture, ".jpg");
    }
    for (const CoverPlateRecord& plate : catalogue.CoverPlateCatalogue)
        pictures.add(plate.PackPlanImg, CataloguePicture{{}, CataloguePicture::CoverPlate, 120, 40});
    pictures.add("qel_img/cable.jpg", CataloguePicture{{}, CataloguePicture::Cable, 10, 10});
    pictures.add("qel_img/stayplate.jpg", CataloguePicture{{}, CataloguePicture::Stayplate, 120, 8});
    return pictures.pictures;
}

QImage drawCataloguePicture(const CataloguePicture& picture)
{
    const bool packPlan = picture.kind == CataloguePicture::PackPlanModule;
    QImage image(packPlan ? 96 : 200, packPlan ? 96 : 150, QImage::Format_RGB888);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF canvas = image.rect();
    const QRectF shape = fitted(canvas, picture.width, picture.height);
    switch (picture.kind) {
    case CataloguePicture::Module:
    case CataloguePicture::PackPlanModule: {
        painter.fillRect(shape, rubber);
        // Limited by both the width per place and the height, so neighbouring circles never touch.
        // It is a diameter, hence the halving in drawEllipse(), which takes radii.
        const double place = std::min(shape.width() / picture.columns, shape.height()) * 0.55;
        painter.setPen(QPen(picture.emc ? copper : QColor(40, 40, 40), 2));
        painter.setBrush(opening);
        for (int column = 0; column < picture.columns; ++column) {
            const QPointF centre(shape.left() + shape.width() * (column + 0.5) / picture.columns, shape.center().y());
            painter.drawEllipse(centre, place / 2, place / 2);
        }
        break;
    }
    case CataloguePicture::Frame:
    case CataloguePicture::FrameClass:
    case CataloguePicture::Configuration:
        painter.fillRect(shape, steel);
        drawGrid(painter, shape, picture.columns, picture.rows,
                 picture.kind == CataloguePicture::Configuration ? rubber : opening);
        if (picture.emc) {
            painter.setPen(QPen(copper, 3));
            painter.drawRect(shape.adjusted(2, 2, -2, -2));
        }
        break;
    case CataloguePicture::Sleeve:
        painter.setPen(QPen(steel, 10));
        painter.setBrush(opening);
        // The inset of 6 keeps the 10-wide stroke, which reaches 5 beyond its path, inside the
        // fitted shape.
        painter.drawEllipse(shape.adjusted(6, 6, -6, -6));
        break;
    case CataloguePicture::Installation: {
        painter.fillRect(QRectF(canvas.width() * 0.4, 0, canvas.width() * 0.2, canvas.height()), wall);
        // The smaller canvas leaves 104 x 84 after the margin, so a 160 x 120 installation becomes
        // 104 x 78 and stands out on both sides of the 40-wide wall strip.
        const QRectF inWall = fitted(canvas.adjusted(40, 25, -40, -25), picture.width, picture.height);
        painter.setPen(Qt::NoPen);
        painter.setBrush(steel);
        if (picture.emc)
            painter.drawEllipse(inWall);
        else
            painter.drawRect(inWall);
        break;
    }
    case CataloguePicture::CompressionUnit:
    case CataloguePicture::CoverPlate:
        painter.fillRect(shape, picture.kind == CataloguePicture::CoverPlate ? steel : rubber.lighter(130));
        painter.setPen(QPen(picture.emc ? copper : QColor(30, 30, 30), 2));
        painter.drawRect(shape.adjusted(1, 1, -1, -1));
        break;
    case CataloguePicture::Cable:
        // The sheet clips it to the cable's circle: a sheath around a lighter core.
        painter.fillRect(canvas, rubber);
        painter.setPen(Qt::NoPen);
        painter.setBrush(opening);
        painter.drawEllipse(canvas.center(), canvas.width() * 0.3, canvas.height() * 0.3);
        break;
    case CataloguePicture::Stayplate:
        // Like the cable, the stay plate covers the whole canvas and ignores the description's
        // sizes.
        painter.fillRect(canvas, steel);
        painter.setPen(QPen(rubber, 4));
        painter.drawLine(QPointF(0, canvas.height() / 2), QPointF(canvas.width(), canvas.height() / 2));
        break;
    }
    // Drawn after the switch so that it applies to any kind. At 6 above the bottom edge, the
    // 4-wide line stays within the margin of 8 that fitted() leaves free.
    if (picture.ex) {
        painter.setPen(QPen(exMark, 4));
        painter.drawLine(QPointF(4, canvas.height() - 6), QPointF(canvas.width() - 4, canvas.height() - 6));
    }
    return image;
}
