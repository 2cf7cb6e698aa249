/*
 * Draws a numbered article table with information lines below it, and remembers which number each
 * article got. `BuildTable` resets the state, then the row generator calls back the `On...`
 * methods, which store the current number under the article's key and write a row. A shared cursor
 * runs downwards as y falls, and a finished row or information line leaves a stop. `FitAbove`
 * later cuts the drawing at such a stop and puts a note there. The columns must be set before
 * building, because positions come from their widths.
 */
#include "drawings/CSpecTableProcessor.h"

#include "drawings/CadText.h"
#include "drawings/DrawingNumberText.h"
#include "drawings/FrameTechnicalInfo.h"

#include "cad/document/REntity.h"
#include "cad/entities/RTextEntity.h"
#include "catalogue/CSleeves.h"
#include "catalogue/CTechnicalInfo.h"
#include "catalogue/CatalogueCaches.h"
#include "db/CDRNStorage.h"
#include "model/CJBSBaseUIConfig.h"
#include "model/CJBSSealedObject.h"
#include "model/CJBSTransit.h"
#include "model/CJBSTransitUIConfig.h"
#include "platform/NumberText.h"
#include "platform/StringTable.h"

#include <algorithm>
#include <cmath>

namespace {

const char* const tableLayer = "SPEC_TABLE_LAYER";
const char* const commonInfoLayer = "COMMON_INFO";

struct ColumnSpec {
    int russianTitle;
    int englishTitle;
    double width;
};
// Entry i describes column i of `m_columns`, so both hold six. The rows address columns by index,
// so the order matters too; the widths add up to 185.
const std::array<ColumnSpec, 6> columnSpecs = { {
    { 11302, 11316, 15.0 },
    { 11303, 11317, 50.0 },
    { 11304, 11318, 70.0 },
    { 11305, 11319, 10.0 },
    { 11306, 11320, 15.0 },
    { 11307, 11321, 25.0 },
} };

// Texts of the information block: Russian id, English id.
constexpr int diameterRangeText[] = { 11310, 11324 };
constexpr int diameterText[] = { 11311, 11325 };
constexpr int openingSizeText[] = { 11312, 11326 };
constexpr int installationRemarkText[] = { 11313, 11327 };
constexpr int headingText[] = { 11329, 11330 };
constexpr int rowsLeftOutText[] = { 11331, 11332 };
constexpr int informationLeftOutText[] = { 11333, 11334 };

QString text(const int (&ids)[2], bool russian)
{
    return StringTable::text(russian ? ids[0] : ids[1]);
}

QString number(double value)
{
    return QString::fromStdString(NumberText::shortest(value));
}

} // namespace

CSpecTableProcessor::CSpecTableProcessor(CDRNStorage* storage, double textHeight)
    : m_textHeight(textHeight)
    , m_storage(storage)
    , m_mapProcessor(storage)
    , m_generator(storage)
    , m_dictionary(storage)
{
}

CSpecTableProcessor::~CSpecTableProcessor() = default;

void CSpecTableProcessor::InitColumns(const CJBSBaseUIConfig& settings)
{
    const bool russian = settings.IsRussianLanguage();
    for (std::size_t i = 0; i < m_columns.size(); ++i) {
        m_columns[i].title = StringTable::text(
            russian ? columnSpecs[i].russianTitle : columnSpecs[i].englishTitle);
        m_columns[i].width = columnSpecs[i].width;
    }
}

// Everything left by the last build goes first, so one object can serve sheet after sheet. A null
// transit leaves an empty graphic, height 0 and lookups that return 0.
void CSpecTableProcessor::BuildTable(CJBSTransit* transit, const RVector& topRight)
{
    m_graphic.Clear();
    // Numbers and weight of an earlier transit must not show through on this one.
    m_framePositions.clear();
    m_modulePositions.clear();
    m_comprUnitPositions.clear();
    m_coverPlatePositions.clear();
    m_sleevePositions.clear();
    m_standardConfigPositions.clear();
    m_stayplatePositions.clear();
    m_stripPositions.clear();
    m_totalWeight = 0.0;
    // The left edge follows from the right one: with a right edge at 400 and widths of 185 the
    // table starts at x 215.
    m_origin = m_cursor = Point { topRight.GetX() - GetTableWidth(), topRight.GetY() };
    m_nextPosition = 1;
    m_nextInformation = 1;
    m_stops.clear();
    m_tableShown = false;
    if (!transit)
        return;
    // Kept for `FitAbove`, which words its note later without the transit at hand.
    m_russian = transit->GetUIConfig().IsRussianLanguage();
    m_tableShown = transit->GetUIConfig().GetShowSpecTable();
    // A hidden table skips the callbacks altogether, so no article gets a number and the weight
    // stays 0, while the information block moves up to the top edge.
    if (m_tableShown) {
        m_graphic.SetCurrentLayerByName(tableLayer);
        drawHeader();
        addArticleRows(transit);
    }
    m_graphic.SetCurrentLayerByName(commonInfoLayer);
    addCommonInfo(transit);
}

// Takes whole rows or lines out of the finished drawing and adds one note. Another `BuildTable` is
// needed to bring them back, since their entities and stops are gone.
bool CSpecTableProcessor::FitAbove(double bottom)
{
    constexpr double tolerance = 1e-6;
    if (m_cursor.y >= bottom - tolerance)
        return true;
    // The header stays; below it every row and line stays whose lower edge leaves room for
    // the note above `bottom`. The note's height depends on its text, which depends on the
    // cut: a second pass takes the height of the first pass's note.
    double cut = 0.0;
    std::size_t kept = 0;
    int firstLeftOut = 0;
    double noteHeight = BandHeight;
    // With the origin at 100, `bottom` at 60 and rows ending at 77, 69 and 61, the first pass
    // keeps two rows (69 - 8 = 61 fits, 61 - 8 = 53 does not) and names position 3. Should that
    // note wrap to two lines, the second pass reserves 16, keeps only the row ending at 77 and
    // names position 2.
    for (int pass = 0; pass < 2; ++pass) {
        cut = m_tableShown ? m_origin.y - HeaderHeight : m_origin.y;
        kept = 0;
        while (kept < m_stops.size() && m_stops[kept].bottom - noteHeight >= bottom - tolerance)
            cut = m_stops[kept++].bottom;
        // An information line has position 0, so the note then speaks of the information instead
        // of a row number.
        firstLeftOut = kept < m_stops.size() ? m_stops[kept].position : 0;
        noteHeight = BandHeight * noteLines(leftOutNote(firstLeftOut));
    }
    // A row's closing line lies exactly on `cut` and survives through the tolerance. The
    // information heading has no stop of its own, so it goes when the first line below it goes.
    m_graphic.DeleteEntitiesWhere([cut](const REntity& entity) {
        return entity.getBoundingBox(false).GetMinimum().GetY() < cut - tolerance;
    });
    m_stops.resize(kept);
    m_cursor.y = cut;
    addLeftOutNote(firstLeftOut);
    return false;
}

QString CSpecTableProcessor::leftOutNote(int firstLeftOut) const
{
    return firstLeftOut > 0 ? text(rowsLeftOutText, m_russian).arg(firstLeftOut)
                            : text(informationLeftOutText, m_russian);
}

// Measured in a scratch graphic so that nothing is added to the drawing. The width is 1 less than
// the table, as `placeCellText` uses for text that is not centred, so both wrap alike.
int CSpecTableProcessor::noteLines(const QString& note) const
{
    CVGPGraphic scratch;
    const auto entity = scratch.AddText(Utf16View(note), RVector(0, 0), m_textHeight, GetTableWidth() - 1.0, m_fontName, 1.0);
    return entity ? std::max(1, entity->getData().getLineCount()) : 1;
}

// Without a table the note is plain text on the information layer; with one it becomes a framed
// band. The cursor moves below it, so the note counts into the table height.
void CSpecTableProcessor::addLeftOutNote(int firstLeftOut)
{
    const QString note = leftOutNote(firstLeftOut);
    const double width = GetTableWidth();
    if (!m_tableShown) {
        m_graphic.SetCurrentLayerByName(commonInfoLayer);
        if (const auto entity = addText(note, RVector(m_cursor.x, m_cursor.y), width, 1.0))
            moveCursorBelow(*entity);
        return;
    }
    m_graphic.SetCurrentLayerByName(tableLayer);
    const int lines = std::max(1, placeCellText(note, m_cursor.x, m_cursor.y, width, BandHeight, false));
    const double height = lines * BandHeight;
    const RVector topLeft(m_cursor.x, m_cursor.y);
    const RVector bottomRight(m_cursor.x + width, m_cursor.y - height);
    m_graphic.AddLine(topLeft, RVector(bottomRight.GetX(), topLeft.GetY()));
    m_graphic.AddLine(topLeft, RVector(topLeft.GetX(), bottomRight.GetY()));
    m_graphic.AddLine(RVector(topLeft.GetX(), bottomRight.GetY()), bottomRight);
    m_graphic.AddLine(RVector(bottomRight.GetX(), topLeft.GetY()), bottomRight);
    m_cursor.y -= height;
}

double CSpecTableProcessor::GetTableWidth() const
{
    double width = 0.0;
    for (const CColumn& column : m_columns)
        width += column.width;
    return width;
}

double CSpecTableProcessor::GetTableHeight() const
{
    return std::fabs(m_cursor.y - m_origin.y);
}

// Rows are numbered from 1, so 0 can stand for an article without a row.
int CSpecTableProcessor::positionOf(const IdPositions& positions, const CDatabaseId& id)
{
    const auto found = positions.find(id);
    return found == positions.end() ? 0 : found->second;
}

int CSpecTableProcessor::GetFramePosition(const CDatabaseId& frameId) const
{
    return positionOf(m_framePositions, frameId);
}

int CSpecTableProcessor::GetExtraFramePosition() const
{
    return positionOf(m_framePositions, CDatabaseId());
}

int CSpecTableProcessor::GetSealedObjectPosition(const CJBSSealedObject* object)
{
    if (!object)
        return 0;
    const CDatabaseId componentId = object->GetComponentId();
    switch (object->GetKind()) {
    case CJBSSealedObject::KindCompressionUnit:
        return positionOf(m_comprUnitPositions, componentId);
    case CJBSSealedObject::KindCoverPlate:
        return positionOf(m_coverPlatePositions, componentId);
    // The module's own row wins; the dictionary is asked for the parent only when there is none.
    case CJBSSealedObject::KindModule: {
        if (m_modulePositions.count(componentId))
            return m_modulePositions.at(componentId);
        const CDatabaseId parentId = m_dictionary.GetParentModuleId(componentId);
        return parentId.IsValid() ? positionOf(m_modulePositions, parentId) : 0;
    }
    default:
        return 0;
    }
}

int CSpecTableProcessor::GetSleevePosition(const CDatabaseId& sleeveId) const
{
    return positionOf(m_sleevePositions, sleeveId);
}

int CSpecTableProcessor::GetStayplatePosition(int stayplateKey) const
{
    const auto found = m_stayplatePositions.find(stayplateKey);
    return found == m_stayplatePositions.end() ? 0 : found->second;
}

// The number must be stored before the row is added, because `addRowEnd` moves `m_nextPosition`
// on. The other callbacks keep the same order; an id reported twice keeps the number of its last
// row.
void CSpecTableProcessor::OnFrame(CDatabaseId frameId, QString name, long quantity, double weight)
{
    m_framePositions[frameId] = m_nextPosition;
    // The generator hands over the weight of one frame; the row weighs all of them.
    addWeightedRow(name, quantity, quantity * weight);
}

void CSpecTableProcessor::OnComprUnit(
    CDatabaseId comprUnitId, QString name, long quantity, double weight)
{
    m_comprUnitPositions[comprUnitId] = m_nextPosition;
    addWeightedRow(name, quantity, weight);
}

void CSpecTableProcessor::OnStayplate(
    long stayplateKind, QString name, long quantity, double weight)
{
    m_stayplatePositions[static_cast<int>(stayplateKind)] = m_nextPosition;
    addWeightedRow(name, quantity, weight);
}

void CSpecTableProcessor::OnCoverPlate(CDatabaseId coverPlateId, QString name, long quantity)
{
    m_coverPlatePositions[coverPlateId] = m_nextPosition;
    addCountRow(name, quantity);
}

void CSpecTableProcessor::OnModule(CDatabaseId moduleId, QString name, long quantity, double weight)
{
    m_modulePositions[moduleId] = m_nextPosition;
    addWeightedRow(name, quantity, weight);
}

void CSpecTableProcessor::OnStandardConfig(
    CDatabaseId configId, QString name, long quantity, double weight)
{
    m_standardConfigPositions[configId] = m_nextPosition;
    addWeightedRow(name, quantity, weight);
}

void CSpecTableProcessor::OnSleeve(CDatabaseId sleeveId, QString name, long quantity, double weight)
{
    m_sleevePositions[sleeveId] = m_nextPosition;
    addWeightedRow(name, quantity, weight);
}

void CSpecTableProcessor::OnStrip(QString name, double length)
{
    m_stripPositions[name] = m_nextPosition;
    addCountRow(name, length);
}

// Each cell draws all four of its edges, so the edge between two neighbours is drawn twice.
void CSpecTableProcessor::drawRowLines(double height)
{
    m_graphic.SetCurrentLayerByName(tableLayer);
    double x = m_cursor.x;
    const double y = m_cursor.y;
    for (const CColumn& column : m_columns) {
        const double w = column.width;
        m_graphic.AddLine(RVector(x, y), RVector(x + w, y));
        m_graphic.AddLine(RVector(x, y), RVector(x, y - height));
        m_graphic.AddLine(RVector(x, y - height), RVector(x + w, y - height));
        m_graphic.AddLine(RVector(x + w, y), RVector(x + w, y - height));
        x += w;
    }
}

void CSpecTableProcessor::drawHeader()
{
    drawRowLines(HeaderHeight);
    double x = m_cursor.x;
    for (const CColumn& column : m_columns) {
        placeCellText(column.title, x, m_cursor.y, column.width, HeaderHeight, true);
        x += column.width;
    }
    m_cursor.y -= HeaderHeight;
}

std::shared_ptr<RTextEntity> CSpecTableProcessor::addText(
    const QString& text, const RVector& position, double width, double lineSpacing)
{
    return m_graphic.AddText(
        Utf16View(text), position, m_textHeight, width, m_fontName, lineSpacing);
}

// Where the text has to stand depends on its wrapped size, so it is first added at the cell
// corner, measured, then moved.
int CSpecTableProcessor::placeCellText(
    const QString& text, double left, double top, double cellWidth, double rowHeight, bool centred)
{
    const double h = m_textHeight;
    // Turns the band height into a line spacing factor: for text 2.5 high in a band of 8 it is 5.5
    // / 1.5 / 1.6, about 2.29. Text as high as the band would give 0.
    const double spacing = (rowHeight - h) / ((1.6 - 1.0) * h) / 1.6;
    const std::shared_ptr<RTextEntity> entity
        = addText(text, RVector(left, top), cellWidth - (centred ? 0.0 : 1.0), spacing);
    if (!entity)
        return 0;
    RTextData& data = entity->getData();
    const int lines = data.getLineCount();
    const RBoundingBox box = data.getBoundingBox(false);
    const double dy = std::fabs(lines * rowHeight - box.GetHeight()) / 2;
    const double x = centred ? left + std::fabs(cellWidth - box.GetWidth()) / 2 : left + 1;
    const RVector position(x, top - dy);
    // The alignment point has to move with the position, and the entity is saved again because so
    // far only its data were altered.
    data.setPosition(position);
    data.setAlignmentPoint(position);
    data.update();
    saveChangedEntity(entity);
    return lines;
}

// Writes number, name and quantity into the row's first band from the saved start, because the
// cursor moves down while a long name is ruled. A name of three lines rules two bands here and
// leaves the third to `addRowEnd`.
void CSpecTableProcessor::addRowStart(const QString& text, double quantity)
{
    m_graphic.SetCurrentLayerByName(tableLayer);
    const Point start = m_cursor;
    placeCellText(
        QString::number(m_nextPosition), start.x, start.y, m_columns[0].width, BandHeight, true);
    const double nameX = start.x + m_columns[0].width + m_columns[1].width;
    const int lines = placeCellText(text, nameX, start.y, m_columns[2].width, BandHeight, false);
    // One band for every further line of the name; quantity and weight stay in the first.
    for (int line = 1; line < lines; ++line) {
        drawRowLines(BandHeight);
        m_cursor.y -= BandHeight;
    }
    const double quantityX = nameX + m_columns[2].width;
    placeCellText(DrawingNumberText::quantity(quantity), quantityX, start.y, m_columns[3].width,
        BandHeight, true);
}

// Rules the row's last band, records its lower edge as a place to cut, and only then moves to the
// next number, so the stop carries the number that was printed.
void CSpecTableProcessor::addRowEnd()
{
    drawRowLines(BandHeight);
    m_cursor.y -= BandHeight;
    m_stops.push_back({ m_nextPosition, m_cursor.y });
    ++m_nextPosition;
}

void CSpecTableProcessor::addWeightedRow(const QString& text, double quantity, double weight)
{
    // Remembered before `addRowStart`, which may move the cursor down by several bands; the weight
    // belongs in the first.
    const Point start = m_cursor;
    addRowStart(text, quantity);
    const double weightX = start.x + m_columns[0].width + m_columns[1].width + m_columns[2].width
        + m_columns[3].width;
    if (weight > 0) {
        m_totalWeight += weight;
        const QString weightText = DrawingNumberText::weight(weight);
        // Long weights would not fit centred; they start just left of the column.
        placeCellText(weightText, weightX - 0.5, start.y, m_columns[4].width, BandHeight,
            weightText.size() <= 5);
    } else {
        placeCellText(
            QStringLiteral("-"), weightX - 1.0, start.y, m_columns[4].width, BandHeight, true);
    }
    addRowEnd();
}

void CSpecTableProcessor::addCountRow(const QString& text, double quantity)
{
    addRowStart(text, quantity);
    addRowEnd();
}

// The order of the calls is the order of the position numbers. The map processor is given its
// transit before it collects articles, and the generator writes each collected map by calling this
// object back.
void CSpecTableProcessor::addArticleRows(CJBSTransit* transit)
{
    m_totalWeight = 0.0;
    m_generator.SetUIConfig(&transit->GetUIConfig());
    m_generator.NotifyTransitFrame(this, transit);
    m_mapProcessor.SetTransit(transit);
    const int noDraw = 0;

    ModuleArticleMap modules;
    ModuleArticleMap derivedModules;
    m_mapProcessor.AddModules(modules, derivedModules);
    m_generator.MergeDerivedModules(modules, derivedModules);
    m_generator.WriteModuleRows(this, nullptr, modules, noDraw, &m_footnoteMark);

    ArticleMap sleeves;
    m_mapProcessor.AddSleeveArticles(sleeves);
    m_generator.WriteSleeveRows(this, nullptr, sleeves, noDraw, &m_footnoteMark);

    ArticleMap comprUnits;
    m_mapProcessor.AddCompressionUnits(comprUnits);
    m_generator.WriteComprUnitRows(this, nullptr, comprUnits, noDraw, &m_footnoteMark);

    ArticleMap coverPlates;
    m_mapProcessor.AddCoverPlates(coverPlates);
    m_generator.WriteCoverPlateRows(this, nullptr, coverPlates, noDraw, &m_footnoteMark);

    ArticleMap stayplates;
    m_mapProcessor.AddStayplates(stayplates);
    m_generator.WriteStayplateRows(this, nullptr, stayplates, noDraw, &m_footnoteMark);

    StripMap strips;
    m_mapProcessor.AddStrips(strips);
    m_generator.WriteStripRows(this, nullptr, strips, noDraw, &m_footnoteMark);
}

// A sleeve with a valid type supplies the diameter limits; otherwise the frame's technical data
// supply opening size and diameter. Sizes and limits that are missing or not positive give no
// line.
void CSpecTableProcessor::addCommonInfo(CJBSTransit* transit)
{
    const bool russian = transit->GetUIConfig().IsRussianLanguage();
    const CDatabaseId sleeveTypeId = transit->GetSealedSleeve().GetTypeId();
    if (sleeveTypeId.IsValid()) {
        CSleeves sleeves(m_storage);
        double min = 0.0;
        double max = 0.0;
        if (sleeves.OpenAllTypes() && sleeves.GetApertureDiamMinMax(sleeveTypeId, min, max))
            addDiameterLine(min, max, min != max, russian);
    } else {
        CTechnicalInfo info(m_storage);
        // Without technical data for the frame the block ends here, before the remark and the
        // transit's comment.
        if (!OpenFrameTechnicalInfo(info, transit->GetSealedFrame()))
            return;
        double x = 0.0;
        double y = 0.0;
        if (info.GetApertureXY(x, y, CDatabaseId()) && x > 0 && y > 0)
            addCommonInfoLine(text(openingSizeText, russian).arg(number(y), number(x)), russian);
        double min = 0.0;
        double max = 0.0;
        // Differences up to 0.5 count as one diameter: 100 and 100.4 print 100.4 alone, 100 and
        // 101 print the range.
        if (info.GetApertureDiamMinMax(min, max, CDatabaseId()))
            addDiameterLine(min, max, max - min > 0.5, russian);
    }
    const CJBSInstallation& installation = transit->GetInstallation();
    if (installation.HasSecondarySide() && !CatalogueCaches::UsesSpecialClassA(installation)
        && !CatalogueCaches::UsesSpecialClassB(installation)) {
        addCommonInfoLine(text(installationRemarkText, russian).arg(m_installationRemark), russian);
    }
    if (!transit->GetComment().isEmpty())
        addCommonInfoLine(transit->GetComment(), russian);
}

void CSpecTableProcessor::addDiameterLine(double min, double max, bool range, bool russian)
{
    if (!(min > 0 && max > 0))
        return;
    addCommonInfoLine(range ? text(diameterRangeText, russian).arg(number(min), number(max))
                            : text(diameterText, russian).arg(number(max)),
        russian);
}

// The first line also brings the heading, half a band below the table. The texts wrap within the
// table's right edge, since each width is cut by the indent: 7.5 and 177.5 make 185.
void CSpecTableProcessor::addCommonInfoLine(const QString& line, bool russian)
{
    const double tableWidth = GetTableWidth();
    const double firstWidth = m_columns[0].width;
    if (m_nextInformation == 1) {
        m_cursor.y -= BandHeight / 2;
        const auto heading = addText(text(headingText, russian),
            RVector(m_cursor.x + firstWidth / 3, m_cursor.y), tableWidth - firstWidth / 3, 1.0);
        if (heading)
            moveCursorBelow(*heading);
    }
    const QString numbered = QString::number(m_nextInformation++) + QStringLiteral(". ") + line;
    const auto entity = addText(numbered, RVector(m_cursor.x + firstWidth / 2, m_cursor.y),
        tableWidth - firstWidth / 2, 1.0);
    if (!entity)
        return;
    moveCursorBelow(*entity);
    m_stops.push_back({ 0, m_cursor.y });
}

// Goes down by the text's box and by the height held in its data, which leaves a gap before the
// next text.
void CSpecTableProcessor::moveCursorBelow(const RTextEntity& entity)
{
    const RTextData& data = entity.getData();
    m_cursor.y -= data.getBoundingBox(false).GetHeight() + data.getHeight();
}
