#ifndef KVX_CAD_LINETYPES_RDASHPATTERN_H
#define KVX_CAD_LINETYPES_RDASHPATTERN_H

#include "cad/shapes/RVector.h"

#include <map>
#include <string>
#include <vector>

/// The dash pattern of one linetype, a plain value: name, description, whether its lengths
/// are metric, the elements that repeat along a line (a positive length is a dash, a negative
/// one a gap of that length, 0 a dot) and the positions about which the pattern is mirror-
/// symmetric, from which `BestStartOffset` centres the pattern on a line.
class RDashPattern {
public:
    /// The start offset of the pattern on a line, and the signed length that remains of the
    /// element in which the line then starts (negative inside a gap).
    struct StartOffset {
        double offset = 0;
        double remainder = 0;
    };

    /// Attributes of single elements, keyed by the element's index. They travel with the
    /// pattern (copied, and the scales and offsets scaled with it); nothing draws with them.
    struct DashAttributes {
        std::map<int, std::string> dashTextsA;
        std::map<int, std::string> dashTextsB;
        std::map<int, int> dashIntegers;
        /// A missing entry counts as 1.
        std::map<int, double> dashScales;
        /// Left as they are by scaling.
        std::map<int, double> dashReals;
        std::map<int, RVector> dashOffsets;
    };

    /// A metric pattern with empty texts and no dashes.
    RDashPattern() = default;
    RDashPattern(bool metric, const std::string& name, const std::string& description);
    /// The pattern with `dashes` set through `SetDashes`.
    RDashPattern(bool metric, const std::string& name, const std::string& description,
        const std::vector<double>& dashes);

    bool IsMetric() const { return m_metric; }
    void SetMetric(bool metric) { m_metric = metric; }
    std::string GetName() const { return m_name; }
    std::string GetDescription() const { return m_description; }
    /// A free text carried with the pattern; emptied whenever the elements are set or scaled.
    const std::string& GetExtraText() const { return m_extraText; }
    void SetExtraText(const std::string& text) { m_extraText = text; }
    const DashAttributes& GetDashAttributes() const { return m_attributes; }
    void SetDashAttributes(const DashAttributes& attributes) { m_attributes = attributes; }

    /// At least one element: "BYLAYER", "BYBLOCK" and "CONTINUOUS" have none.
    bool isValid() const { return !m_dashes.empty(); }
    int DashCount() const { return static_cast<int>(m_dashes.size()); }
    /// The element at `index` (0 … `DashCount` − 1); another index is a programming error,
    /// reported, that gives 0.
    double GetDashAt(int index) const;
    /// The sum of the elements' absolute lengths; 0 without elements.
    double PatternLength() const;
    /// Distances from the pattern's start to the centres of the elements about which it is
    /// mirror-symmetric, each in 0 … `PatternLength`.
    const std::vector<double>& GetSymmetryPositions() const { return m_symmetryPositions; }

    /// The text shown for the linetype: the built-in label of the upper-cased name, or the
    /// name itself when it has none. The description plays no part.
    std::string GetLabel() const;

    /// The shift at which to start the pattern on a line of `length` so that a symmetry
    /// centre falls on the middle of the line, choosing the centre at which the line starts in
    /// the longest remaining dash (the first of equal ones). 0 without symmetry positions or
    /// for a pattern shorter than 1e-9.
    double BestStartOffset(double length) const;
    /// The start offset that puts the symmetry position `position` on the middle of a line of
    /// `length`: always in [−2·P, 0) for the pattern length P; {0, 0} when P < 1e-9.
    StartOffset StartOffsetFor(double length, double position) const;
    /// The signed length left of the element in which the pattern position `position` (≥ 0,
    /// reduced by whole patterns) falls: positive in a dash, negative in a gap; 0 without
    /// elements.
    double RemainderAt(double position) const;

    /// Replaces the elements and recomputes the symmetry positions: neighbours of one kind
    /// (dots count with dashes) merge, a dash at the end joins the dash at the start, and each
    /// merged element whose neighbours mirror each other within 0.1 is a centre. Empties the
    /// extra text.
    void SetDashes(const std::vector<double>& dashes);
    /// Multiplies every element and symmetry position by `factor` (negative factors too), and
    /// for every element its scale (created as `factor` when missing) and its offset, when it
    /// has one. Empties the extra text.
    void ScaleBy(double factor);

private:
    bool m_metric = true;
    std::string m_name;
    std::string m_description;
    std::string m_extraText;
    std::vector<double> m_dashes;
    DashAttributes m_attributes;
    std::vector<double> m_symmetryPositions;
};

#endif
