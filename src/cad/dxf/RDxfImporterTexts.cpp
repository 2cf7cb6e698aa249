// The callbacks of the DXF importer for texts and dimensions.

#include "cad/dxf/RDxfImporter.h"

#include "cad/document/RDocument.h"
#include "cad/dxf/DxfTextChunks.h"
#include "cad/dxf/RDxfHelper.h"
#include "cad/entities/RDimAlignedEntity.h"
#include "cad/entities/RDimAngularEntity.h"
#include "cad/entities/RDimDiametricEntity.h"
#include "cad/entities/RDimOrdinateEntity.h"
#include "cad/entities/RDimRadialEntity.h"
#include "cad/entities/RDimRotatedEntity.h"
#include "cad/entities/RTextEntity.h"
#include "cad/shapes/RMath.h"
#include "cad/variant/RTextHelpers.h"

#include <cmath>
#include <cstring>

namespace {

using Text = RTextBasedData;

/// The text of a record up to its first zero byte.
std::string recordText(const std::string& text)
{
    // Going through `c_str()` drops the stored length, so "AB", a zero byte and "CD" come out as
    // "AB"; a plain copy would carry all five bytes along.
    return std::string(text.c_str());
}

/// Vertical and horizontal alignment of an MTEXT or dimension attachment point (1 … 9).
std::pair<int, int> attachmentAlignment(int attachment)
{
    // The points count row by row from the top left, so 5 gives middle and, as 5 % 3 is 2, centre.
    // Values out of range are not refused: 0 lands on top right, and anything above 9 on the
    // bottom row.
    const int vertical = attachment <= 3 ? Text::VAlignTop
        : attachment <= 6               ? Text::VAlignMiddle
                                        : Text::VAlignBottom;
    const int horizontal = attachment % 3 == 1 ? Text::HAlignLeft
        : attachment % 3 == 2                  ? Text::HAlignCenter
                                               : Text::HAlignRight;
    return { vertical, horizontal };
}

// Codes 3, 4 and 5 fold into plain centring, and an unknown code falls back to left.
int horizontalOfJustification(int h)
{
    switch (h) {
    case 1:
    case 3:
    case 4:
    case 5:
        return Text::HAlignCenter;
    case 2:
        return Text::HAlignRight;
    default:
        return Text::HAlignLeft;
    }
}

// Any code but 1, 2 and 3 gives the baseline, so a text with horizontal code 1 and vertical code 0
// is centred on its baseline.
int verticalOfJustification(int v)
{
    switch (v) {
    case 1:
        return Text::VAlignBottom;
    case 2:
        return Text::VAlignMiddle;
    case 3:
        return Text::VAlignTop;
    default:
        return Text::VAlignBase;
    }
}

// Only 1 is kept; every other value, 0 included, becomes 2.
int lineSpacingStyleOf(int style)
{
    return style == 1 ? 1 : 2;
}

RVector point(double x, double y)
{
    return RVector(x, y);
}

} // namespace

// A style that `addTextStyle` has not stored yields the default flags, so styles must be read
// before the texts that name them. The lookup uses `find` and adds no entry for an unknown name.
RDxfImporter::TextStyleFont RDxfImporter::styleFlags(const std::string& styleName) const
{
    const auto style = m_textStyles.find(styleName);
    return style == m_textStyles.end() ? TextStyleFont() : style->second;
}

// Shared by `addText` and `addAttribute`, so a change here affects plain texts and block
// attributes alike.
RTextBasedData RDxfImporter::GetTextData(const DL_TextData& data) const
{
    const TextStyleFont style = styleFlags(data.style);
    int horizontal = Text::HAlignLeft;
    int vertical = Text::VAlignBottom;
    if (data.hJustification != 0 || data.vJustification != 0) {
        horizontal = horizontalOfJustification(data.hJustification);
        vertical = verticalOfJustification(data.vJustification);
    }
    // Both points start out invalid and are set below, once the alignment is known. The angle goes
    // in as received, while those of inserts and linear dimensions are first converted from
    // degrees.
    RTextBasedData text(RVector::Invalid, RVector::Invalid, data.height, 0, vertical, horizontal,
        1, 2, 1.0, storedText(recordText(data.text)), m_fontName, style.bold, style.italic,
        data.angle, true, false);
    const RVector insertion = point(data.ipx, data.ipy);
    text.setPosition(insertion);
    const bool leftOnBase = horizontal == Text::HAlignLeft && vertical == Text::VAlignBase;
    // With the font "txt", an alignment point within 1e-9 of the origin in x and y counts as not
    // given, and the insertion point takes its place. With another font, (0, 0) is used as a real
    // point.
    const bool txtWithoutAlignment
        = m_fontName == "txt" && std::fabs(data.apx) < 1e-9 && std::fabs(data.apy) < 1e-9;
    text.setAlignmentPoint(leftOnBase || txtWithoutAlignment ? insertion : point(data.apx, data.apy));
    return text;
}

void RDxfImporter::addText(const DL_TextData& data)
{
    const RTextData text(GetDocument(), GetTextData(data));
    ImportEntity(std::make_shared<RTextEntity>(GetDocument(), text));
}

// Gathers the pieces of a long MTEXT that arrive ahead of its record; `addMText` adds the last
// piece and empties the buffer. The size is tested before appending, so the buffer may pass the
// limit by one piece.
void RDxfImporter::addMTextChunk(const std::string& text)
{
    // Decoding lengthens a text, if anything, and "^ " becomes "^" at most: what lies beyond
    // twice the longest text kept would be cut, and is not held.
    if (m_mtextBuffer.size() > 2 * kLongestText)
        m_textCut = true;
    else
        m_mtextBuffer += text;
}

void RDxfImporter::addMText(const DL_MTextData& data)
{
    const TextStyleFont style = styleFlags(data.style);
    const auto [vertical, horizontal] = attachmentAlignment(data.attachmentPoint);
    // Only 1 and 3 pass through; any other direction, such as 0, becomes 5.
    const int direction = data.drawingDirection == 1 || data.drawingDirection == 3
        ? data.drawingDirection
        : 5;
    // The record holds the tail of the text, after the pieces from `addMTextChunk`. All are joined
    // before conversion, so that a character or escape split between two pieces is whole again.
    // The buffer is then cleared, or the next MTEXT would begin with this one's text.
    m_mtextBuffer += recordText(data.text);
    std::string text = ReplaceAll(storedText(m_mtextBuffer), "^ ", "^");
    m_mtextBuffer.clear();
    // Laid out, every byte of a text costs hundreds in strokes: a text beyond the longest kept
    // is cut between whole characters and escapes, and the read told of it.
    if (text.size() > kLongestText) {
        text = DxfTextChunks(text, kLongestText).front();
        m_textCut = true;
    }

    // The importer's font wins when it is set. Otherwise the code page decides, compared in upper
    // case: "ansi_1251" gives "Unicode", while a file that declares none counts as UTF8 and gives
    // "Standard".
    std::string fontName = m_fontName;
    if (fontName.empty()) {
        const std::string codePage = UpperCaseCopy(m_codePage.empty() ? "UTF8" : m_codePage);
        fontName = codePage == "ANSI_932" || codePage == "ANSI_1251" ? "Unicode" : "Standard";
    }
    const RVector insertion = point(data.ipx, data.ipy);
    // One point serves as both position and alignment point, as the attachment already says on
    // which side of it the text lies.
    const RTextData mtext(insertion, insertion, data.height, data.width, vertical, horizontal,
        direction, lineSpacingStyleOf(data.lineSpacingStyle), data.lineSpacingFactor, text,
        fontName, style.bold, style.italic, data.angle, false, false);
    ImportEntity(std::make_shared<RTextEntity>(GetDocument(), mtext));
}

// Builds the part common to all dimension kinds; each `addDim…` callback calls it first and adds
// the points of its own kind.
RDimensionData RDxfImporter::ConvertDimensionData(const DL_DimensionData& data) const
{
    // Bit 0x80 is a flag on top of the dimension kind: type 160 (128 + 32) has it, type 32 does
    // not. Without it the record's text point is ignored and the position stays invalid.
    const bool placedByHand = (data.type & 0x80) != 0;
    const RVector textPosition = placedByHand ? point(data.mpx, data.mpy) : RVector::Invalid;
    const auto [vertical, horizontal] = attachmentAlignment(data.attachmentPoint);
    // The carets are reduced before the label is parsed, so that the parser meets "^" without its
    // trailing space. The parser hands back the tolerances through `upper` and `lower`, which are
    // set on the dimension below.
    std::string label = ReplaceAll(storedText(recordText(data.text)), "^ ", "^");
    std::string upper;
    std::string lower;
    RDxfHelper::ParseDimensionLabel(label, upper, lower);

    RDimensionData dimension(point(data.dpx, data.dpy), textPosition, vertical, horizontal,
        lineSpacingStyleOf(data.lineSpacingStyle), data.lineSpacingFactor, label, "standard",
        data.angle);
    dimension.setUpperTolerance(upper);
    dimension.setLowerTolerance(lower);
    if (placedByHand)
        dimension.SetCustomTextPosition(true);

    // The linear factor, when the dimension overrides its style's: 144 announces it and the
    // real value follows.
    if (const auto* acad = xDataOf("ACAD")) {
        // Looks at neighbouring pairs: 1070 with 144 followed by 1040 with 25.4 sets the factor to
        // 25.4. Writing the bound as `i + 1 < size` keeps an empty list from wrapping below zero,
        // and if several pairs match, the last one wins.
        for (std::size_t i = 0; i + 1 < acad->size(); ++i) {
            const auto& [code, value] = (*acad)[i];
            const auto& [nextCode, nextValue] = (*acad)[i + 1];
            if (code == 1070 && value.GetTypeId() == RVariant::Int && value.AsInt() == 144
                && nextCode == 1040)
                dimension.setLinearFactor(nextValue.AsDouble());
        }
    }
    return dimension;
}

void RDxfImporter::addDimAlign(const DL_DimensionData& data, const DL_DimAlignedData& edata)
{
    const RDimAlignedData aligned(ConvertDimensionData(data), point(edata.epx1, edata.epy1),
        point(edata.epx2, edata.epy2));
    ImportEntity(std::make_shared<RDimAlignedEntity>(GetDocument(), aligned));
}

// The angle arrives in degrees and the entity takes radians, so 90 is passed on as π/2.
void RDxfImporter::addDimLinear(const DL_DimensionData& data, const DL_DimLinearData& edata)
{
    const RDimRotatedData rotated(ConvertDimensionData(data), point(edata.dpx1, edata.dpy1),
        point(edata.dpx2, edata.dpy2), DegreesToRadians(edata.angle));
    ImportEntity(std::make_shared<RDimRotatedEntity>(GetDocument(), rotated));
}

// Only one point is added here; the other comes from the record's definition point, already in the
// shared data. `addDimDiametric` works the same way.
void RDxfImporter::addDimRadial(const DL_DimensionData& data, const DL_DimRadialData& edata)
{
    const RDimRadialData radial(ConvertDimensionData(data), point(edata.dpx, edata.dpy));
    ImportEntity(std::make_shared<RDimRadialEntity>(GetDocument(), radial));
}

void RDxfImporter::addDimDiametric(const DL_DimensionData& data, const DL_DimDiametricData& edata)
{
    const RDimDiametricData diametric(ConvertDimensionData(data), point(edata.dpx, edata.dpy));
    ImportEntity(std::make_shared<RDimDiametricEntity>(GetDocument(), diametric));
}

// The first line runs from point 1 to point 2, the second from point 3 to the definition point in
// the shared data, and point 4 places the arc. `addDimAngular3P` fills the same slots from fewer
// points.
void RDxfImporter::addDimAngular(const DL_DimensionData& data, const DL_DimAngular2LData& edata)
{
    const RDimAngularData angular(ConvertDimensionData(data), point(edata.dpx1, edata.dpy1),
        point(edata.dpx2, edata.dpy2), point(edata.dpx3, edata.dpy3),
        point(edata.dpx4, edata.dpy4));
    ImportEntity(std::make_shared<RDimAngularEntity>(GetDocument(), angular));
}

void RDxfImporter::addDimAngular3P(const DL_DimensionData& data, const DL_DimAngular3PData& edata)
{
    // The vertex starts both lines; the second ends at the second point, and the arc passes
    // through the record's definition point.
    RDimensionData dimension = ConvertDimensionData(data);
    // Must be read before the next statement overwrites it. With the vertex at (0, 0), points (10,
    // 0) and (0, 10) and the definition point (7, 7), the lines run from (0, 0) to (10, 0) and to
    // (0, 10), and the arc passes through (7, 7).
    const RVector arcPoint = dimension.getDefinitionPoint();
    dimension.setDefinitionPoint(point(edata.dpx2, edata.dpy2));
    dimension.update();
    const RVector vertex = point(edata.dpx3, edata.dpy3);
    const RDimAngularData angular(
        dimension, vertex, point(edata.dpx1, edata.dpy1), vertex, arcPoint);
    ImportEntity(std::make_shared<RDimAngularEntity>(GetDocument(), angular));
}

// The record's second point is passed before its first; swapping them back would exchange their
// roles in the entity.
void RDxfImporter::addDimOrdinate(const DL_DimensionData& data, const DL_DimOrdinateData& edata)
{
    RDimOrdinateData ordinate(ConvertDimensionData(data), point(edata.dpx2, edata.dpy2),
        point(edata.dpx1, edata.dpy1));
    // The constructor does not take the measured axis, so it is set before the data is copied into
    // the entity.
    ordinate.setMeasuresX(edata.xtype);
    ImportEntity(std::make_shared<RDimOrdinateEntity>(GetDocument(), ordinate));
}
