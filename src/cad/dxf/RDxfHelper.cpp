/*
 * Translates colours, lineweights, dash patterns, dimension labels and header variables between
 * the drawing's terms and those of DXF. Colours pass through the caller's palette in both
 * directions with the same rounding, so a number read from a file can be found again on writing.
 * Lineweights and header variables are looked up in constant tables whose row order matters. No
 * state is kept between calls; MarkMetricPattern and ParseDimensionLabel change only the arguments
 * they are given.
 */
#include "cad/dxf/RDxfHelper.h"

#include "cad/document/RHeaderVariable.h"
#include "cad/linetypes/RDashPattern.h"
#include "cad/linetypes/RLinetypeList.h"
#include "cad/variant/RColor.h"
#include "cad/variant/RTextHelpers.h"

#include <array>
#include <cstdlib>

namespace {

using V = RHeaderVariable;

// The names in the order of the keys.
constexpr std::array<const char*, V::Count> variableNames = { "ANGBASE", "ANGDIR", "ATTMODE",
    "AUNITS", "AUPREC", "CECOLOR", "CELTSCALE", "CHAMFERA", "CHAMFERB", "CHAMFERC", "CHAMFERD",
    "CMLJUST", "CMLSCALE", "CLAYER", "CELTYPE", "DIMADEC", "DIMALT", "DIMALTD", "DIMALTF",
    "DIMALTRND", "DIMALTTD", "DIMALTTZ", "DIMALTU", "DIMALTZ", "DIMAPOST", "DIMASZ",
    "DIMATFIT", "DIMAUNIT", "DIMAZIN", "DIMBLK", "DIMBLK1", "DIMBLK2", "DIMCEN", "DIMCLRD",
    "DIMCLRE", "DIMCLRT", "DIMDEC", "DIMDLE", "DIMDLI", "DIMDSEP", "DIMEXE", "DIMEXO",
    "DIMFRAC", "DIMGAP", "DIMJUST", "DIMLDRBLK", "DIMLFAC", "DIMLIM", "DIMLUNIT", "DIMLWD",
    "DIMLWE", "DIMPOST", "DIMRND", "DIMSAH", "DIMSCALE", "DIMSD1", "DIMSD2", "DIMSE1",
    "DIMSE2", "DIMSOXD", "DIMTAD", "DIMTDEC", "DIMTFAC", "DIMTIH", "DIMTIX", "DIMTM",
    "DIMTOFL", "DIMTOH", "DIMTOL", "DIMTOLJ", "DIMTP", "DIMTSZ", "DIMTVP", "DIMTXSTY",
    "DIMTXT", "DIMTZIN", "DIMUPT", "DIMZIN", "DISPSILH", "DWGCODEPAGE", "DRAWORDERCTL",
    "ELEVATION", "EXTMAX", "EXTMIN", "FACETRES", "FILLETRAD", "FILLMODE", "INSBASE",
    "INSUNITS", "ISOLINES", "LIMCHECK", "LIMMAX", "LIMMIN", "LTSCALE", "LUNITS", "LUPREC",
    "MAXACTVP", "MIRRTEXT", "ORTHOMODE", "PDMODE", "PDSIZE", "PELEVATION", "PELLIPSE",
    "PEXTMAX", "PEXTMIN", "PINSBASE", "PLIMCHECK", "PLIMMAX", "PLIMMIN", "PLINEGEN",
    "PLINEWID", "PROXYGRAPHICS", "PSLTSCALE", "PUCSNAME", "PUCSORG", "PUCSXDIR", "PUCSYDIR",
    "QTEXTMODE", "REGENMODE", "SHADEDGE", "SHADEDIF", "SKETCHINC", "SKPOLY", "SPLFRAME",
    "SPLINESEGS", "SPLINETYPE", "SURFTAB1", "SURFTAB2", "SURFTYPE", "SURFU", "SURFV",
    "TEXTQLTY", "TEXTSIZE", "TEXTSTYLE", "THICKNESS", "TILEMODE", "TRACEWID", "TREEDEPTH",
    "UCSNAME", "UCSORG", "UCSXDIR", "UCSYDIR", "UNITMODE", "USERI1", "USERI2", "USERI3",
    "USERI4", "USERI5", "USERR1", "USERR2", "USERR3", "USERR4", "USERR5", "USRTIMER",
    "VISRETAIN", "WORLDVIEW" };

// One group code with the variables written under it; a variable belongs in one row at most,
// because the lookup stops at the first match.
struct GroupCode {
    int code;
    std::initializer_list<int> variables;
};

// Every variable not listed here is written with group code 70.
const GroupCode groupCodes[] = {
    { 50, { V::ANGBASE } },
    { 62, { V::CECOLOR } },
    { 8, { V::CLAYER } },
    { 6, { V::CELTYPE } },
    { 1, { V::DIMAPOST, V::DIMBLK, V::DIMBLK1, V::DIMBLK2, V::DIMLDRBLK, V::DIMPOST } },
    { 7, { V::DIMTXSTY, V::TEXTSTYLE } },
    { 3, { V::DWGCODEPAGE } },
    { 2, { V::PUCSNAME, V::UCSNAME } },
    { 10,
        { V::EXTMAX, V::EXTMIN, V::INSBASE, V::LIMMAX, V::LIMMIN, V::PEXTMAX, V::PEXTMIN,
            V::PINSBASE, V::PLIMMAX, V::PLIMMIN, V::PUCSORG, V::PUCSXDIR, V::PUCSYDIR,
            V::UCSORG, V::UCSXDIR, V::UCSYDIR } },
    { 40,
        { V::CELTSCALE, V::CHAMFERA, V::CHAMFERB, V::CHAMFERC, V::CHAMFERD, V::CMLSCALE,
            V::DIMALTF, V::DIMALTRND, V::DIMASZ, V::DIMCEN, V::DIMDLE, V::DIMDLI, V::DIMEXE,
            V::DIMEXO, V::DIMGAP, V::DIMLFAC, V::DIMRND, V::DIMSCALE, V::DIMTFAC, V::DIMTM,
            V::DIMTP, V::DIMTSZ, V::DIMTVP, V::DIMTXT, V::ELEVATION, V::FILLETRAD, V::LTSCALE,
            V::PDSIZE, V::PELEVATION, V::PLINEWID, V::SKETCHINC, V::TEXTSIZE, V::THICKNESS,
            V::TRACEWID, V::USERR1, V::USERR2, V::USERR3, V::USERR4, V::USERR5 } },
    { -1, { V::DRAWORDERCTL, V::FACETRES, V::ISOLINES, V::PELLIPSE, V::TEXTQLTY } },
};

// (first width not below the row, standard lineweight) for widths from 0 up.
struct LineweightStep {
    int below;
    int standard;
};
// The bounds must rise, since SnapLineweight takes the first row whose bound lies above the value:
// 24 passes the bound 22, stops at 27 and becomes 25.
constexpr LineweightStep lineweightSteps[] = { { 3, 0 }, { 7, 5 }, { 11, 9 }, { 14, 13 },
    { 16, 15 }, { 19, 18 }, { 22, 20 }, { 27, 25 }, { 32, 30 }, { 37, 35 }, { 45, 40 },
    { 52, 50 }, { 57, 53 }, { 65, 60 }, { 75, 70 }, { 85, 80 }, { 95, 90 }, { 103, 100 },
    { 112, 106 }, { 130, 120 }, { 149, 140 }, { 180, 158 }, { 205, 200 } };
// Taken by widths of 205 and more, which no row catches.
constexpr int widestLineweight = 211;

// Truncates and does not round: 0.5 gives 127.5 and so 127. Both directions use it, so a colour
// made from a palette row has distance 0 to that row again.
int channel(double fraction)
{
    return static_cast<int>(255 * fraction);
}

bool isKnownVariable(int variable)
{
    // Guards the array access in VariableName, as the keys arrive as plain integers.
    return variable >= 0 && variable < V::Count;
}

} // namespace

int RDxfHelper::ColorToAci(const RColor& colour, AciTable table)
{
    if (colour.HasByBlockMode())
        return 0;
    if (colour.HasByLayerMode())
        return 256;
    const int red = colour.GetRed();
    const int green = colour.GetGreen();
    const int blue = colour.GetBlue();
    // Black is settled before the search, so it gives 7 whatever the palette holds.
    if (red == 0 && green == 0 && blue == 0)
        return 7;
    // 765 is 3 × 255, the largest distance two colours can have.
    int bestDistance = 765;
    int bestIndex = 0;
    for (int i = 1; i <= 255; ++i) {
        const int distance = std::abs(red - channel(table[i][0]))
            + std::abs(green - channel(table[i][1])) + std::abs(blue - channel(table[i][2]));
        // Rejecting equal distances as well keeps the lowest row when several are equally close.
        if (distance >= bestDistance)
            continue;
        if (distance == 0)
            return i;
        bestDistance = distance;
        bestIndex = i;
    }
    return bestIndex;
}

int RDxfHelper::ColorToRgb24(const RColor& colour)
{
    if (colour.HasByLayerMode() || colour.HasByBlockMode())
        return -1;
    // Red 255, green 128, blue 0 gives 16711680 + 32768 + 0 = 16744448.
    return colour.GetRed() * 65536 + colour.GetGreen() * 256 + colour.GetBlue();
}

RColor RDxfHelper::ColorFromAci(int aci, AciTable table, bool absolute)
{
    // With the flag, -5 becomes row 5; without it, -5 falls through to the range test below and
    // ends as by layer.
    if (absolute && aci < 0)
        aci = -aci;
    if (aci == 0)
        return RColor(RColor::ByBlock);
    if (aci < 1 || aci > 255)
        return RColor(RColor::ByLayer);
    return RColor(channel(table[aci][0]), channel(table[aci][1]), channel(table[aci][2]), 255,
        RColor::Fixed);
}

RColor RDxfHelper::ColorFromRgb24(int rgb24)
{
    // Undoes ColorToRgb24 by shifting: 16744448 gives 255, 128 and 0. Bits above the lowest 24 are
    // masked away.
    return RColor((rgb24 >> 16) & 0xff, (rgb24 >> 8) & 0xff, rgb24 & 0xff, 255, RColor::Fixed);
}

RColor RDxfHelper::ColorFromDxf(int aci, int rgb24, AciTable table, bool absolute)
{
    // A 24-bit value wins over the index here, even over index 0 or 256.
    if (rgb24 != -1)
        return ColorFromRgb24(rgb24);
    return ColorFromAci(aci, table, absolute);
}

int RDxfHelper::SnapLineweight(int lineweight)
{
    // These three are codes and not widths; in the table they would all fall below 3 and turn into
    // 0.
    if (lineweight == -1 || lineweight == -2 || lineweight == -3)
        return lineweight;
    for (const auto& step : lineweightSteps) {
        if (lineweight < step.below)
            return step.standard;
    }
    return widestLineweight;
}

int RDxfHelper::LineweightToDxf(int lineweight)
{
    return lineweight;
}

void RDxfHelper::MarkMetricPattern(RDashPattern& pattern)
{
    // The namesake supplies the yardstick for the length, so a pattern without one keeps its flag,
    // even if its name starts with ACAD_ISO.
    const RDashPattern* imperial = RImperialLinetypeList::Instance().Lookup(pattern.GetName());
    if (imperial == nullptr)
        return;
    // For an imperial pattern 0.75 long the limit is 9.525: a namesake 19.05 long is flagged, one
    // 0.75 long is not.
    if (pattern.PatternLength() > 12.7 * imperial->PatternLength()
        || pattern.GetName().rfind("ACAD_ISO", 0) == 0)
        pattern.SetMetric(true);
}

void RDxfHelper::ParseDimensionLabel(std::string& label, std::string& upper, std::string& lower)
{
    // The alignment code goes first, so that the final comparison can see a bare "<>". The label
    // "\A1;<>\S+0.1^-0.2;" becomes "<>\S+0.1^-0.2;", then yields "+0.1" and "-0.2", and ends
    // empty.
    ReplaceByRegex(label, R"(^\\A(\d+);)", "");
    const char* const tolerance = R"(\\S([^^]*)\^([^;]*);$)";
    const std::vector<std::string> match = SplitByRegex(label, tolerance);
    // Three parts are the match and its two groups; with any other number the label and both
    // tolerances stay untouched.
    if (match.size() == 3) {
        upper = match[1];
        lower = match[2];
        ReplaceByRegex(label, tolerance, "");
    }
    if (label == "<>")
        label.clear();
}

std::string RDxfHelper::VariableName(int variable)
{
    return isKnownVariable(variable) ? variableNames[variable] : std::string();
}

int RDxfHelper::VariableFromName(const std::string& name)
{
    // The table holds upper-case names without the sign, so "$dimasz" is looked up as "DIMASZ".
    const std::string wanted = UpperCaseCopy(name.rfind('$', 0) == 0 ? name.substr(1) : name);
    for (int variable = 0; variable < V::Count; ++variable) {
        // Skipping these two means that a caller setting variables by name never gets a key for
        // them, though VariableName still names both.
        if (variable == V::CLAYER || variable == V::CELTYPE)
            continue;
        if (wanted == variableNames[variable])
            return variable;
    }
    return -1;
}

int RDxfHelper::VariableGroupCode(int variable)
{
    if (!isKnownVariable(variable))
        return -1;
    // DIMASZ is found in the row of 40, DIMADEC in none and so gets 70. A result of -1 can come
    // from the last row as well as from an unknown key.
    for (const auto& row : groupCodes) {
        for (const int listed : row.variables) {
            if (listed == variable)
                return row.code;
        }
    }
    return 70;
}

bool RDxfHelper::IsVariable2D(int variable)
{
    return variable == V::LIMMAX || variable == V::LIMMIN || variable == V::PLIMMAX
        || variable == V::PLIMMIN;
}
