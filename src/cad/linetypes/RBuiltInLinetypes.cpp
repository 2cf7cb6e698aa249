/*
 * Holds two constant tables that are built on first use and then handed out by reference: display
 * labels keyed by linetype name, and plain dash patterns. The tables are independent of each
 * other; a pattern carries no name, so its place in the list is all that identifies it.
 */
#include "cad/linetypes/RBuiltInLinetypes.h"

const std::map<std::string, std::string>& BuiltInLinetypeLabels()
{
    static const std::map<std::string, std::string> labels = [] {
        // Names with a label of their own are listed singly. DRAINAGE2 has to be here: its label
        // says reversed, not half size, so the family rule below would label it wrongly.
        std::map<std::string, std::string> table = {
            { "BYLAYER", "By Layer" },
            { "BYBLOCK", "By Block" },
            { "ACAD_ISO02W100", "ISO dash" },
            { "ACAD_ISO03W100", "ISO dash space" },
            { "ACAD_ISO04W100", "ISO long-dash dot" },
            { "ACAD_ISO05W100", "ISO long-dash double-dot" },
            { "ACAD_ISO06W100", "ISO long-dash triple-dot" },
            { "ACAD_ISO07W100", "ISO dot" },
            { "ACAD_ISO08W100", "ISO long-dash short-dash" },
            { "ACAD_ISO09W100", "ISO long-dash double-short-dash" },
            { "ACAD_ISO10W100", "ISO dash dot" },
            { "ACAD_ISO11W100", "ISO double-dash dot" },
            { "ACAD_ISO12W100", "ISO dash double-dot" },
            { "ACAD_ISO13W100", "ISO double-dash double-dot" },
            { "ACAD_ISO14W100", "ISO dash triple-dot" },
            { "ACAD_ISO15W100", "ISO double-dash triple-dot" },
            { "HOT_WATER_SUPPLY", "Hot Water Supply" },
            { "HOT_WATER", "Hot Water" },
            { "GAS_LINE", "Gas Line" },
            { "BATTING", "Batting" },
            { "ZIGZAG", "Zig Zag" },
            { "TRACKS", "Tracks" },
            { "FENCELINE1", "Fenceline 1" },
            { "FENCELINE2", "Fenceline 2" },
            { "DRAINAGE", "Drainage" },
            { "DRAINAGE2", "Drainage Reversed" },
        };
        // Each family: the base name, its half size (name + "2") and double size (+ "X2").
        const std::pair<const char*, const char*> families[] = {
            { "BORDER", "Border" },
            { "CENTER", "Center" },
            { "DASHDOT", "Dash dot" },
            { "DASHED", "Dashed" },
            { "DIVIDE", "Divide" },
            { "DOT", "Dot" },
            { "HIDDEN", "Hidden" },
            { "PHANTOM", "Phantom" },
        };
        // Each family adds three entries: DASHED gives "Dashed", DASHED2 gives "Dashed (.5x)" and
        // DASHEDX2 gives "Dashed (2x)". emplace keeps an entry that already exists, so a name
        // listed above would win over a generated one.
        for (const auto& [name, label] : families) {
            table.emplace(name, label);
            table.emplace(std::string(name) + "2", std::string(label) + " (.5x)");
            table.emplace(std::string(name) + "X2", std::string(label) + " (2x)");
        }
        return table;
    }();
    return labels;
}

const std::vector<LinePattern>& StandardLinePatterns()
{
    // In the dash-dot families the gaps give up the length of the dots, which keeps the totals in
    // proportion: 12 + 5.95 + 0.1 + 5.95 is 24, its half-size partner adds up to 12 and its
    // double-size partner to 48. Changing a dot length means adjusting the gaps beside it.
    static const std::vector<LinePattern> patterns = {
        { 10 },
        { 0.1, -6.2 },
        { 0.1, -3.1 },
        { 0.1, -12.4 },
        { 12, -6 },
        { 6, -3 },
        { 24, -12 },
        { 12, -5.95, 0.1, -5.95 },
        { 6, -2.95, 0.1, -2.95 },
        { 24, -11.95, 0.1, -11.95 },
        { 12, -5.9, 0.15, -5.9, 0.15, -5.9 },
        { 6, -2.9, 0.15, -2.9, 0.15, -2.9 },
        { 24, -11.9, 0.15, -11.9, 0.15, -11.9 },
        { 32, -6, 6, -6 },
        { 16, -3, 3, -3 },
        { 64, -12, 12, -12 },
        { 12, -6, 12, -5.95, 0.1, -5.95 },
        { 6, -3, 6, -2.95, 0.1, -2.95 },
        { 24, -12, 24, -11.95, 0.1, -11.95 },
        { 0.5, -0.5 },
        { 1, -3 },
    };
    return patterns;
}
