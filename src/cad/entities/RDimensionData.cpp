/*
 * Holds what the dimension kinds share: editing, transforming and hit-testing the points and
 * label, and reading sizes from the document's dimension variables. Changes end in update, which
 * drops the derived geometry; the next query for shapes, box or distance rebuilds it through the
 * virtual updateShapes and the label layout. A kind joins in by listing its own points in
 * addedPoints, which the transformations, the validity check and the stretch helper walk through.
 * The kinds also supply the measured value and its text.
 */
#include "cad/entities/RDimensionData.h"

#include "cad/document/RDocument.h"
#include "cad/document/RHeaderVariable.h"
#include "cad/entities/DimensionArrowSize.h"
#include "cad/entities/EntityDataHelpers_p.h"
#include "cad/shapes/RLine.h"
#include "cad/shapes/RMath.h"
#include "cad/variant/RTextHelpers.h"
#include "cad/variant/RTrim.h"
#include "cad/variant/RVariant.h"

#include <cmath>

RDimensionData::RDimensionData(RDocument* document)
    : REntityData(document)
{
}

RDimensionData::RDimensionData(const RVector& definitionPoint, const RVector& textPosition,
    int verticalAlignment, int horizontalAlignment, int lineSpacingStyle, double lineSpacingFactor,
    const std::string& text, const std::string& fontName, double textRotation)
    : REntityData(nullptr)
    , m_definitionPoint(definitionPoint)
    , m_textPosition(textPosition)
    , m_textRotation(textRotation)
    , m_verticalAlignment(verticalAlignment)
    , m_horizontalAlignment(horizontalAlignment)
    , m_lineSpacingStyle(lineSpacingStyle)
    , m_lineSpacingFactor(lineSpacingFactor)
    , m_text(text)
    , m_fontName(fontName)
{
}

RShapeList RDimensionData::getShapes(const RBoundingBox&, bool) const
{
    if (m_dirty)
        updateShapes();
    return m_shapes;
}

RBoundingBox RDimensionData::getBoundingBox(bool) const
{
    // The validity test is needed besides the flag: building the shapes may clear the flag while
    // the box is still the empty one left by update.
    if (m_dirty || !m_boundingBox.IsValid()) {
        m_boundingBox = REntityData::getBoundingBox(false);
        m_boundingBox.ExtendBy(GetTextData().getBoundingBox(false));
    }
    return m_boundingBox;
}

std::vector<RVector> RDimensionData::getReferencePoints(int) const
{
    return { m_definitionPoint, labelPoint() };
}

double RDimensionData::getDistanceTo(
    const RVector& point, bool limited, double range, bool option, double maxDistance) const
{
    const double toShapes = REntityData::getDistanceTo(point, limited, range, option, maxDistance);
    const double toLabel = GetTextData().getDistanceTo(point, limited, range, option, maxDistance);
    // NaN stands for no distance. It is sorted out before std::min, whose comparison with NaN is
    // false, so that the result would depend on the order of the arguments.
    if (std::isnan(toLabel))
        return toShapes;
    // A dimension without shapes is as far away as its label.
    return std::isnan(toShapes) ? toLabel : std::min(toShapes, toLabel);
}

bool RDimensionData::intersectsWith(const RShape& shape) const
{
    return REntityData::intersectsWith(shape) || GetTextData().intersectsWith(shape);
}

bool RDimensionData::moveReferencePoint(const RVector& referencePoint, const RVector& targetPoint)
{
    // Tested first, so the definition point wins when the label lies on the same spot.
    if (isSameGrip(referencePoint, m_definitionPoint)) {
        m_definitionPoint = targetPoint;
        m_autoTextPosition = true;
    } else {
        RVector& label = m_sideTextPosition.IsValid() ? m_sideTextPosition : m_textPosition;
        if (!isSameGrip(referencePoint, label))
            return false;
        // The dropped place goes into the text position, and the side position is cleared because
        // it would otherwise still take precedence in labelPoint.
        m_textPosition = targetPoint;
        m_sideTextPosition = RVector::Invalid;
        m_autoTextPosition = false;
    }
    update();
    return true;
}

template <typename Transform> bool RDimensionData::transformPoints(const Transform& transform)
{
    transform(m_definitionPoint);
    transform(m_textPosition);
    // An invalid side position means there is none, so it is left untouched.
    if (m_sideTextPosition.IsValid())
        transform(m_sideTextPosition);
    for (RVector* point : addedPoints())
        transform(*point);
    // The laid-out label and cached shapes are not transformed themselves; they are rebuilt from
    // the moved points.
    update();
    return true;
}

bool RDimensionData::move(const RVector& offset)
{
    return transformPoints([&](RVector& point) { point.Translate(offset); });
}

bool RDimensionData::rotate(double angle, const RVector& centre)
{
    // Adding the angle here keeps the stored text rotation in step with the points, and
    // normalizing stops it from growing over repeated turns.
    m_textRotation = NormalizeAngle(m_textRotation + angle);
    return transformPoints([&](RVector& point) { point.RotateAround(angle, centre); });
}

bool RDimensionData::scale(const RVector& factors, const RVector& centre)
{
    // Scales points, not sizes: text height, arrows and gaps come from the dimension style, while
    // the measured value follows the new points.
    return transformPoints([&](RVector& point) { point.ScaleAround(factors, centre); });
}

bool RDimensionData::mirror(const RLine& axis)
{
    return transformPoints([&](RVector& point) { point.MirrorAcross(axis); });
}

void RDimensionData::update()
{
    // The flag, the label and the box are reset together, as each is cached separately and a stale
    // one would show the old geometry. The old shapes stay in the list until the rebuild.
    m_dirty = true;
    m_textData.update();
    m_boundingBox = RBoundingBox();
}

bool RDimensionData::isValid() const
{
    if (!m_definitionPoint.IsValid())
        return false;
    // The text position is not checked, so a dimension with an invalid one can still count as
    // valid.
    for (const RVector& point : addedPointValues()) {
        if (!point.IsValid())
            return false;
    }
    return true;
}

void RDimensionData::setDefinitionPoint(const RVector& point)
{
    m_definitionPoint = point;
    update();
}

double RDimensionData::getMeasuredValue() const
{
    return 0.0;
}

std::string RDimensionData::getMeasuredValueText() const
{
    return {};
}

void RDimensionData::updateShapes() const { }

std::vector<RVector*> RDimensionData::addedPoints()
{
    return {};
}

std::vector<RVector> RDimensionData::addedPointValues() const
{
    std::vector<RVector> values;
    // The list of pointers is only read here.
    for (const RVector* point : const_cast<RDimensionData*>(this)->addedPoints())
        values.push_back(*point);
    return values;
}

bool RDimensionData::stretchAddedPoints(const RPolyline& area, const RVector& offset)
{
    REntityData::stretch(area, offset);
    for (RVector* point : addedPoints())
        point->MoveIfInside(area, offset);
    update();
    // True even when no point lay inside the area, so the result does not tell whether anything
    // moved.
    return true;
}

RVector RDimensionData::labelPoint() const
{
    return m_sideTextPosition.IsValid() ? m_sideTextPosition : m_textPosition;
}

std::string RDimensionData::measuredLengthText() const
{
    // The factor is applied before formatting, so rounding acts on the scaled value: 12.5 with
    // factor 2 is formatted as 25.
    return FormatLength(getMeasuredValue() * m_linearFactor);
}

double RDimensionData::styleValue(int key, double defaultValue) const
{
    const RDocument* document = getDocument();
    // The default is also passed to the lookup, to stand in for a variable the document does not
    // hold.
    return document == nullptr ? defaultValue
                               : document->GetKnownVariable(key, RVariant(defaultValue)).AsDouble();
}

double RDimensionData::GetDimensionScale() const
{
    // The one style value read without a multiplier; the other size getters multiply by it, so a
    // scale of 2 turns an extension of 1.25 into 2.5.
    return styleValue(RHeaderVariable::DIMSCALE, 1.0);
}

double RDimensionData::GetArrowSize() const
{
    return dimensionArrowSize(getDocument()) * GetDimensionScale();
}

double RDimensionData::GetExtensionLineExtension() const
{
    return styleValue(RHeaderVariable::DIMEXE, 1.25) * GetDimensionScale();
}

double RDimensionData::GetExtensionLineOffset() const
{
    return styleValue(RHeaderVariable::DIMEXO, 0.625) * GetDimensionScale();
}

double RDimensionData::GetDimensionGap() const
{
    return styleValue(RHeaderVariable::DIMGAP, 0.625) * GetDimensionScale();
}

double RDimensionData::GetTextHeight() const
{
    return styleValue(RHeaderVariable::DIMTXT, 2.5) * GetDimensionScale();
}

bool RDimensionData::UsesArchitecturalTick() const
{
    const RDocument* document = getDocument();
    if (document == nullptr)
        return false;
    std::string block
        = document->GetKnownVariable(RHeaderVariable::DIMBLK, RVariant(true)).AsString();
    // Trims in place, so that the comparison below ignores surrounding blanks as well as case.
    trim(block);
    if (ToLowerCase(block) == "archtick")
        return true;
    // The raw tick size decides, without the dimension scale; the small threshold treats rounding
    // noise as zero.
    return styleValue(RHeaderVariable::DIMTSZ, 0.0) > 1e-9;
}

void RDimensionData::setTextPosition(const RVector& position)
{
    // Does not switch off automatic placement: unless SetCustomTextPosition(true) is called as
    // well, the next layout may overwrite this position.
    m_textPosition = position;
    update();
}

void RDimensionData::setText(const std::string& text)
{
    m_text = text;
    update();
}

void RDimensionData::setUpperTolerance(const std::string& tolerance)
{
    m_upperTolerance = tolerance;
    update();
}

void RDimensionData::setLowerTolerance(const std::string& tolerance)
{
    m_lowerTolerance = tolerance;
    update();
}

void RDimensionData::setLinearFactor(double factor)
{
    // Changes the label of the kinds that use measuredLengthText; getMeasuredValue stays unscaled.
    m_linearFactor = factor;
    update();
}
