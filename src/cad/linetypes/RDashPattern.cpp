/*
 * Stores a linetype's dashes (0 or more) and gaps (negative) and works out where to start the
 * pattern so that it lies symmetrically on a line. SetDashes derives the symmetry positions from
 * the dashes; BestStartOffset later tries each of them for a given length and keeps the one that
 * begins with the longest piece of dash. Lengths and positions must therefore change together, as
 * SetDashes and ScaleBy both ensure.
 */
#include "cad/linetypes/RDashPattern.h"

#include "cad/linetypes/RBuiltInLinetypes.h"
#include "cad/shapes/RMath.h"
#include "cad/variant/RTextHelpers.h"
#include "platform/InternalCheck.h"

#include <cmath>

namespace {

constexpr double kMinimumPatternLength = 1e-9;
constexpr double kSymmetryTolerance = 0.1;

bool sameKind(double a, double b)
{
    return (a >= 0) == (b >= 0);
}

// Whether the merged element `i` is a centre: its neighbours at equal distances on both sides
// (the pattern repeating) agree within the tolerance.
bool isSymmetryCentre(const std::vector<double>& merged, int i)
{
    const int n = static_cast<int>(merged.size());
    // With one or two elements the neighbours on both sides are the same element, so each is a
    // centre. The modulo wraps indices below 0 to the end of the list.
    for (int j = 1; j < n; ++j) {
        const double before = merged[static_cast<std::size_t>(FlooredModulo(i - j, n))];
        const double after = merged[static_cast<std::size_t>(FlooredModulo(i + j, n))];
        if (std::fabs(before - after) > kSymmetryTolerance)
            return false;
    }
    return true;
}

} // namespace

RDashPattern::RDashPattern(bool metric, const std::string& name, const std::string& description)
    : m_metric(metric)
    , m_name(name)
    , m_description(description)
{
}

RDashPattern::RDashPattern(bool metric, const std::string& name, const std::string& description,
    const std::vector<double>& dashes)
    : RDashPattern(metric, name, description)
{
    SetDashes(dashes);
}

double RDashPattern::GetDashAt(int index) const
{
    if (!KVX_CHECK(index >= 0 && index < DashCount()))
        return 0;
    return m_dashes[static_cast<std::size_t>(index)];
}

double RDashPattern::PatternLength() const
{
    double length = 0;
    for (double dash : m_dashes)
        length += std::fabs(dash);
    return length;
}

std::string RDashPattern::GetLabel() const
{
    const auto& labels = BuiltInLinetypeLabels();
    // The labels are keyed in upper case, so the name is matched regardless of case; a name
    // without a label is returned as it was given.
    const auto label = labels.find(UpperCaseCopy(m_name));
    return label == labels.end() ? m_name : label->second;
}

double RDashPattern::BestStartOffset(double length) const
{
    // Lower than any real remainder, so the first candidate is taken; without symmetry positions
    // the offset stays 0.
    double best = -1e300;
    double result = 0;
    for (double position : m_symmetryPositions) {
        const StartOffset start = StartOffsetFor(length, position);
        // A start inside a gap has a negative remainder and so loses to a start inside a dash. On
        // a tie the earlier position stays.
        if (start.remainder > best) {
            best = start.remainder;
            result = start.offset;
        }
    }
    return result;
}

RDashPattern::StartOffset RDashPattern::StartOffsetFor(double length, double position) const
{
    const double patternLength = PatternLength();
    if (patternLength < kMinimumPatternLength)
        return {};
    const double t = length * 0.5 - position;
    // Puts the symmetry position on the middle of the line, then steps back by whole patterns
    // until the start is below 0. For dashes 12, -6 and length 100, position 6 gives 44 - 54 = -10
    // with 2 of the dash left, and position 15 gives 35 - 36 = -1 with 11 left, so -1 wins.
    const double offset = t - (Truncate(t / patternLength) + 1) * patternLength;
    return { offset, RemainderAt(-offset) };
}

double RDashPattern::RemainderAt(double position) const
{
    const double patternLength = PatternLength();
    // On short lines the start can lie more than one pattern back: length 4 with position 15 gives
    // offset -31, and 31 is reduced to 13 in a pattern of 18.
    if (position > patternLength && patternLength > 0)
        position -= Truncate(position / patternLength) * patternLength;
    double sum = 0;
    for (double dash : m_dashes) {
        sum += std::fabs(dash);
        if (sum >= position)
            return dash < 0 ? -(sum - position) : sum - position;
    }
    return 0;
}

void RDashPattern::SetDashes(const std::vector<double>& dashes)
{
    if (&dashes != &m_dashes)
        m_dashes = dashes;

    // Neighbours of one kind merge; the comparison is with the neighbour's own value.
    std::vector<double> merged;
    for (std::size_t i = 0; i < m_dashes.size(); ++i) {
        if (i > 0 && sameKind(m_dashes[i], m_dashes[i - 1]))
            merged.back() += m_dashes[i];
        else
            merged.push_back(m_dashes[i]);
    }
    // The pattern repeats, so a dash at its end continues into the dash at its start.
    double wrapped = 0;
    // More than two elements are required because a single dash is both front and back and would
    // be added to itself.
    if (merged.size() > 2 && merged.front() >= 0 && merged.back() >= 0) {
        wrapped = merged.back();
        merged.front() += wrapped;
        merged.pop_back();
    }

    m_symmetryPositions.clear();
    const double patternLength = PatternLength();
    double before = 0;
    for (std::size_t i = 0; i < merged.size(); ++i) {
        const double length = std::fabs(merged[i]);
        if (isSymmetryCentre(merged, static_cast<int>(i))) {
            // Subtracting the wrapped length returns to the coordinates of the unmerged pattern.
            // Dashes 2, -3, 4 merge to 6, -3 with 4 wrapped: the dash centre is 3 - 4 = -1, moved
            // up by the length 9 to 8, and the gap centre is 6 + 1.5 - 4 = 3.5.
            double centre = before + length * 0.5 - wrapped;
            if (centre < 0)
                centre += patternLength;
            m_symmetryPositions.push_back(centre);
        }
        before += length;
    }
    m_extraText.clear();
}

void RDashPattern::ScaleBy(double factor)
{
    auto& offsets = m_attributes.dashOffsets;
    for (int i = 0; i < DashCount(); ++i) {
        m_dashes[static_cast<std::size_t>(i)] *= factor;
        // Scales accumulate per dash: the first call stores the factor, later ones multiply it, so
        // scaling by 2 and then by 3 leaves 6.
        const auto [scale, added] = m_attributes.dashScales.try_emplace(i, factor);
        if (!added)
            scale->second *= factor;
        if (const auto offset = offsets.find(i); offset != offsets.end())
            offset->second.ScaleBy(factor);
    }
    // Scaled directly instead of searched for again: the symmetry tolerance is an absolute length,
    // so a new search at another size could find different centres.
    for (double& position : m_symmetryPositions)
        position *= factor;
    m_extraText.clear();
}
