// The label and annotation layout of `RDimensionData`: the measured-value text, the label
// with its tolerances, arrows and ticks, the dimension line and where the label goes.

#include "cad/entities/DimensionHelpers_p.h"
#include "cad/entities/RDimensionData.h"

#include "cad/document/RDocument.h"
#include "cad/shapes/RLine.h"
#include "cad/shapes/RMath.h"
#include "cad/shapes/RTriangle.h"
#include "cad/variant/RNumberFormat.h"
#include "cad/variant/RTextHelpers.h"

#include <cmath>
#include <memory>

namespace {

/// `text` with every "<>" replaced by `value`.
std::string substituteValue(const std::string& text, const std::string& value)
{
    // The search goes on behind each marker in `text`, not in the result, so a "<>" inside `value`
    // is not replaced again. "2x <> mm" with "12.5" gives "2x 12.5 mm".
    std::string result;
    std::size_t from = 0;
    for (std::size_t at = text.find("<>"); at != std::string::npos; at = text.find("<>", from)) {
        result.append(text, from, at - from).append(value);
        from = at + 2;
    }
    return result.append(text, from, std::string::npos);
}

/// `text` as the stroke-font layout reads it: every UTF-8 sequence of a character up to
/// U+FFFF (the degree sign of angles, Cyrillic) becomes the escape "\U+hhhh"; every other
/// byte stays as it is.
std::string escapeForStrokeFont(const std::string& text)
{
    // The size test comes first, so a sequence cut off at the end of the text fails here instead
    // of being read past its end.
    const auto continuation = [&](std::size_t at) {
        return at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80;
    };
    std::string escaped;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        unsigned code = 0;
        std::size_t length = 0;
        // 0xC0 and 0xC1 could only begin overlong forms, hence the range from 0xC2. The degree
        // sign, 0xC2 0xB0, gives 2 << 6 | 0x30 = 0xB0 and becomes "\U+00B0".
        if (lead >= 0xC2 && lead <= 0xDF && continuation(i + 1)) {
            code = (lead & 0x1Fu) << 6 | (static_cast<unsigned char>(text[i + 1]) & 0x3Fu);
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF && continuation(i + 1) && continuation(i + 2)) {
            code = (lead & 0x0Fu) << 12 | (static_cast<unsigned char>(text[i + 1]) & 0x3Fu) << 6
                | (static_cast<unsigned char>(text[i + 2]) & 0x3Fu);
            // A three-byte form of a code below 0x800 is overlong; length 0 sends it to the plain
            // copy below.
            length = code >= 0x800 ? 3 : 0;
        }
        // ASCII, malformed bytes and four-byte sequences are copied here one byte per turn.
        if (length == 0) {
            escaped += text[i++];
            continue;
        }
        escaped += FormatToString("\\U+%04X", code);
        i += length;
    }
    return escaped;
}

} // namespace

std::string RDimensionData::FormatLength(double value) const
{
    const RDocument* document = getDocument();
    // Without a document there are no unit or precision settings to follow, so two decimals are
    // used.
    if (document == nullptr)
        return FormatToString("%.2f", value);
    return FormatLengthText(value, document->GetUnit(), document->GetDimLinearFormat(),
        document->GetDimLinearPrecision(), false, document->ShowLeadingZeroes(),
        document->ShowTrailingZeroes(), false);
}

std::string RDimensionData::FormatAngle(double angle) const
{
    const RDocument* document = getDocument();
    if (document == nullptr)
        return FormatToString("%.2f", angle);
    return FormatAngleText(angle, document->GetDimAngularFormat(),
        document->GetDimAngularPrecision(), document->ShowLeadingZeroesAngle(),
        document->ShowTrailingZeroesAngle());
}

std::string RDimensionData::getLabelText(bool display) const
{
    const bool noTolerances = m_upperTolerance.empty() && m_lowerTolerance.empty();
    if (noTolerances && m_text.empty())
        return display ? getMeasuredValueText() : std::string();
    // A lone "." suppresses the label: nothing is displayed, while the undisplayed form returns
    // the "." itself.
    if (noTolerances && m_text == ".")
        return display ? std::string() : m_text;
    const std::string prefix = noTolerances ? std::string() : "\\A1;";
    // One tolerance is enough to build the stack; the other side then stays empty. With "+0.1",
    // "-0.2", no text and a measured 25 the displayed label is "\A1;25\S+0.1^-0.2;".
    const std::string stack
        = noTolerances ? std::string() : "\\S" + m_upperTolerance + "^" + m_lowerTolerance + ";";
    const std::string value = display ? getMeasuredValueText() : "<>";
    return prefix + (m_text.empty() ? value : substituteValue(m_text, value)) + stack;
}

RShapeList RDimensionData::getArrow(const RVector& point, double angle) const
{
    const double size = GetArrowSize();
    if (UsesArchitecturalTick()) {
        // The tick is built centred on the origin, so it must be rotated there before it is moved
        // to `point`.
        auto tick = std::make_shared<RLine>(size / 2, size / 2, -size / 2, -size / 2);
        tick->RotateAbout(angle, RVector::Null);
        tick->Translate(point);
        return { tick };
    }
    return { std::make_shared<RTriangle>(RTriangle::ArrowHeadAt(point, angle, size)) };
}

bool RDimensionData::HasArrowsOutside(const RVector& point1, const RVector& point2) const
{
    // The length is kept as a side effect: `layOutLabel` compares the label width with it.
    m_dimensionLineLength = point1.DistanceTo(point2);
    // With arrow size 2.5 the limit is 6.25: a line of length 6 gets its arrows outside, one of
    // exactly 6.25 keeps them inside.
    return 2.5 * GetArrowSize() > m_dimensionLineLength;
}

RShapeList RDimensionData::GetDimensionLineShapes(
    const RVector& point1, const RVector& point2, bool arrow1, bool arrow2) const
{
    const double textHeight = GetTextHeight();
    const double gap = GetDimensionGap();
    const double forward = point1.AngleTowards(point2);
    auto line = std::make_shared<RLine>(point1, point2);
    // Inside the line, both arrow directions point outwards, away from the middle.
    double direction1 = point2.AngleTowards(point1);
    double direction2 = forward;
    // Both arrows turn round and the line grows by two arrow sizes at each end. From (0, 0) to (4,
    // 0) with arrow size 2.5, the extension is (-5, 0) and the line runs from (-5, 0) to (9, 0).
    if (HasArrowsOutside(point1, point2)) {
        direction1 = forward;
        direction2 = NormalizeAngle(point2.AngleTowards(point1));
        const RVector extension = polar(2 * GetArrowSize(), direction2);
        *line = RLine(point1.Plus(extension), point2.Minus(extension));
    }
    RShapeList shapes { line };
    if (arrow1) {
        for (const auto& shape : getArrow(point1, direction1))
            shapes.push_back(shape);
    }
    if (arrow2) {
        for (const auto& shape : getArrow(point2, direction2))
            shapes.push_back(shape);
    }
    m_textAngle = ReadableTextAngle(forward, true);
    // Only an automatic position is recomputed; one set by hand stays. The equal extension at both
    // ends has not shifted the middle point used here.
    if (m_autoTextPosition) {
        m_textPosition
            = line->MiddlePoint().Plus(polar(0.5 * textHeight + gap, forward + kDimHalfPi));
    }
    return shapes;
}

void RDimensionData::BuildTextData() const
{
    RDocument* document = getDocument();
    std::string font = document == nullptr ? std::string() : document->GetDimensionFont();
    if (font.empty())
        font = "Standard";
    // The label is built unturned with its position at the origin, so that callers can measure it,
    // rotate it about the origin and only then move it into place.
    m_textData = RTextData(RVector::Null, RVector::Null, GetTextHeight(), 0,
        RTextBasedData::VAlignMiddle, RTextBasedData::HAlignCenter, 1, 2, 1.0,
        escapeForStrokeFont(getLabelText(true)), font, false, false, 0, false, false);
    m_textData.setDocument(document);
    // A fresh label is not yet placed, so the data stays dirty and the next `GetTextData` lays it
    // out again unless the flag is cleared first.
    m_dirty = true;
}

const RTextData& RDimensionData::GetTextData() const
{
    if (m_dirty || m_textData.isDirty())
        updateTextData();
    return m_textData;
}

void RDimensionData::updateTextData() const
{
    layOutLabel(false);
}

void RDimensionData::layOutLabel(bool besideShortLine) const
{
    BuildTextData();
    // The kind's layout sets the text angle. The guard keeps a layout that asks for the
    // label (and a text angle that stays NaN on invalid points) from coming back here.
    if (std::isnan(m_textAngle) && !m_askingShapes) {
        m_askingShapes = true;
        // Called for its side effects only: the shapes are dropped, but building them fills in the
        // text angle and, for kinds with a dimension line, its length and the text position.
        getShapes(RBoundingBox(), false);
        m_askingShapes = false;
    }
    if (besideShortLine && m_autoTextPosition) {
        m_sideTextPosition = RVector::Invalid;
        // The width is measured before the label is turned.
        const double width = m_textData.getLaidOutWidth();
        if (!std::isnan(m_dimensionLineLength) && width > m_dimensionLineLength) {
            // The shift runs along the text direction from the automatic position. With line
            // length 10, width 14 and gap 1 it is 5 + 7 + 1 = 13, so the label's near edge lies 6
            // from the middle, one gap past the line's end at 5.
            m_sideTextPosition = m_textPosition.Plus(
                polar(0.5 * m_dimensionLineLength + 0.5 * width + GetDimensionGap(), m_textAngle));
        }
    }
    // A label whose kind found no direction (no geometry) stays unturned.
    if (IsFiniteNumber(m_textAngle))
        m_textData.rotate(m_textAngle, RVector::Null);
    m_textData.move(labelPoint());
}

RShapeList RDimensionData::labelShapes() const
{
    return GetTextData().getShapes(RBoundingBox(), false);
}

double RDimensionData::PlaceRadialText(const RVector& chordPoint) const
{
    // A finite angle keeps `layOutLabel` from asking for the shapes, which could lead back here,
    // and zero leaves the label unturned for measuring.
    m_textAngle = 0;
    const RVector& centre = m_definitionPoint;
    const double angle = centre.AngleTowards(chordPoint);
    const double gap = GetDimensionGap();
    const double textHeight = GetTextHeight();
    const double arrowSize = GetArrowSize();
    const double radius = centre.DistanceTo(chordPoint);

    // A rebuilt label lies at the origin, unturned.
    const RVector textPosition = m_textPosition;
    // The position is cleared only while the label is rebuilt and then put back, so that a
    // position set by hand survives.
    m_textPosition = RVector::Null;
    GetTextData();
    m_textPosition = textPosition;

    const double width = m_textData.getLaidOutWidth();
    // The line runs from the centre through the chord point and on under the label. With arrow
    // size 2.5, width 10 and radius 20 it is 7.5 + 10 + 20 = 37.5 long.
    const double length = 3 * arrowSize + width + radius;
    // Directions in the left half would read upside down and get a half turn. Exactly 90 degrees
    // counts as readable and exactly 270 does not, so vertical labels read upwards either way.
    const bool readable = angle > 3 * kDimHalfPi + 1e-9 || angle < kDimHalfPi + 1e-9;
    const double textAngle = readable ? angle : angle + kDimPi;
    const double offsetAngle = readable ? angle + kDimHalfPi : angle - kDimHalfPi;
    if (m_autoTextPosition) {
        // In the same example the label's middle is 37.5 - 5 - 2.5 = 30 from the centre. The label
        // spans 25 to 35, two arrow sizes past the radius and one short of the line's end. The
        // second step lifts it off the line; `offsetAngle` keeps it on the upper side for turned
        // labels too, as 180 degrees gives 180 - 90 = 90.
        m_textPosition = centre.Plus(polar(length - 0.5 * width - arrowSize, angle))
                             .Plus(polar(0.5 * textHeight + gap, offsetAngle));
    }
    m_textAngle = textAngle;
    m_textData.rotate(textAngle, RVector::Null);
    m_textData.move(m_textPosition);
    return length;
}
