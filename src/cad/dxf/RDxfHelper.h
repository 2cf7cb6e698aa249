#ifndef KVX_CAD_DXF_RDXFHELPER_H
#define KVX_CAD_DXF_RDXFHELPER_H

#include <string>

class RColor;
class RDashPattern;

/// The conversions between a drawing and the conventions of DXF that reading and writing
/// share: colours as colour-index numbers or 24-bit values, lineweights, the metric flag of
/// linetype patterns, the label text of dimensions, and the names and group codes of the
/// header variables (`RHeaderVariable` keys). Every operation is a pure function.
///
/// A colour-index table is the palette of 256 rows of red, green and blue as fractions 0 … 1
/// that the DXF library publishes; only rows 1 … 255 are read.
class RDxfHelper {
public:
    using AciTable = const double (*)[3];

    /// 0 for a by-block colour, 256 for a by-layer one, 7 for black; otherwise the row of
    /// `table` closest to the colour (sum of the channel differences, the row's channels
    /// truncated to 0 … 255), the lowest row among equals.
    static int ColorToAci(const RColor& colour, AciTable table);
    /// red × 65536 + green × 256 + blue; -1 for a by-layer or by-block colour.
    static int ColorToRgb24(const RColor& colour);
    /// 0 by block, 1 … 255 the row of `table`, any other number by layer. With `absolute` a
    /// negative number (a layer that is off) counts as its absolute value.
    static RColor ColorFromAci(int aci, AciTable table, bool absolute);
    /// The opaque fixed colour of the 24-bit value.
    static RColor ColorFromRgb24(int rgb24);
    /// The 24-bit value unless it is -1, else the colour-index number.
    static RColor ColorFromDxf(int aci, int rgb24, AciTable table, bool absolute);
    /// The standard lineweight (hundredths of a millimetre) that `lineweight` falls into;
    /// -1 (by layer), -2 (by block) and -3 (default) stay, other negatives give 0.
    static int SnapLineweight(int lineweight);
    /// The DXF lineweight code of a drawing's lineweight: the value itself.
    static int LineweightToDxf(int lineweight);
    /// Sets the metric flag of a pattern that has an imperial namesake and is either more
    /// than 12.7 times as long as it or named "ACAD_ISO…"; never clears it.
    static void MarkMetricPattern(RDashPattern& pattern);
    /// Removes a leading alignment code ("\A1;") from `label`, moves a stacked tolerance at
    /// its end ("\S+0.1^-0.2;") into `upper` and `lower` (which keep their values when there
    /// is none), and empties a label that is then "<>" (the measured value).
    static void ParseDimensionLabel(std::string& label, std::string& upper, std::string& lower);
    /// The name of the header variable without "$"; empty outside 0 … 155.
    static std::string VariableName(int variable);
    /// The header variable of `name` (one leading "$" allowed, any letter case); -1 for an
    /// unknown name and for CLAYER and CELTYPE.
    static int VariableFromName(const std::string& name);
    /// The group code of the variable's value in a DXF header; -1 for the variables written
    /// without one and outside 0 … 155.
    static int VariableGroupCode(int variable);
    /// Whether the variable is a point written without z (LIMMAX, LIMMIN, PLIMMAX, PLIMMIN).
    static bool IsVariable2D(int variable);
};

#endif
