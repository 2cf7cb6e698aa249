/*
 * Pairs a fixed list of colour names with the values that Qt gives for them and hands out the
 * result by reference. Nothing is computed until the first call; later calls return the same list.
 * The array of names is the only data to maintain, because each value is looked up by name.
 */
#include "ui/controls/NamedColorTable.h"

#include <array>

namespace {

/// The names in table order; Qt's own table of the web palette gives their values.
constexpr std::array<const char*, 140> names{
    "AliceBlue", "AntiqueWhite", "Aqua", "Aquamarine", "Azure", "Beige", "Bisque", "Black", "BlanchedAlmond",
    "Blue", "BlueViolet", "Brown", "BurlyWood", "CadetBlue", "Chartreuse", "Chocolate", "Coral",
    "CornflowerBlue", "Cornsilk", "Crimson", "Cyan", "DarkBlue", "DarkCyan", "DarkGoldenrod", "DarkGray",
    "DarkGreen", "DarkKhaki", "DarkMagenta", "DarkOliveGreen", "DarkOrange", "DarkOrchid", "DarkRed",
    "DarkSalmon", "DarkSeaGreen", "DarkSlateBlue", "DarkSlateGray", "DarkTurquoise", "DarkViolet", "DeepPink",
    "DeepSkyBlue", "DimGray", "DodgerBlue", "FireBrick", "FloralWhite", "ForestGreen", "Fuchsia", "Gainsboro",
    "GhostWhite", "Gold", "Goldenrod", "Gray", "Green", "GreenYellow", "Honeydew", "HotPink", "IndianRed",
    "Indigo", "Ivory", "Khaki", "Lavender", "LavenderBlush", "LawnGreen", "LemonChiffon", "LightBlue",
    "LightCoral", "LightCyan", "LightGoldenrodYellow", "LightGreen", "LightGrey", "LightPink", "LightSalmon",
    "LightSeaGreen", "LightSkyBlue", "LightSlateGray", "LightSteelBlue", "LightYellow", "Lime", "LimeGreen",
    "Linen", "Magenta", "Maroon", "MediumAquamarine", "MediumBlue", "MediumOrchid", "MediumPurple",
    "MediumSeaGreen", "MediumSlateBlue", "MediumSpringGreen", "MediumTurquoise", "MediumVioletRed",
    "MidnightBlue", "MintCream", "MistyRose", "Moccasin", "NavajoWhite", "Navy", "OldLace", "Olive",
    "OliveDrab", "Orange", "OrangeRed", "Orchid", "PaleGoldenrod", "PaleGreen", "PaleTurquoise",
    "PaleVioletRed", "PapayaWhip", "PeachPuff", "Peru", "Pink", "Plum", "PowderBlue", "Purple", "Red",
    "RosyBrown", "RoyalBlue", "SaddleBrown", "Salmon", "SandyBrown", "SeaGreen", "Seashell", "Sienna",
    "Silver", "SkyBlue", "SlateBlue", "SlateGray", "Snow", "SpringGreen", "SteelBlue", "Tan", "Teal",
    "Thistle", "Tomato", "Turquoise", "Violet", "Wheat", "White", "WhiteSmoke", "Yellow", "YellowGreen",
};

} // namespace

// Entries keep the order of the array, so "AliceBlue" is at index 0 and "YellowGreen" at 139; a
// name put in between shifts the indexes after it. The reference stays valid until the program
// ends.
const std::vector<NamedColor>& NamedColorTable()
{
    // A local static is initialised once, even when several threads make the first call together.
    static const std::vector<NamedColor> table = [] {
        std::vector<NamedColor> entries;
        entries.reserve(names.size());
        // Qt ignores case in colour names, so the mixed spelling is found and is also kept as the
        // entry's name. A name unknown to Qt gives an invalid colour rather than an error. Names
        // of equal colour stay separate entries: a search by value from the front meets "Aqua" (2)
        // before "Cyan" (20).
        for (const char* name : names)
            entries.push_back({colorRefOf(QColor::fromString(QLatin1StringView(name))), QString::fromLatin1(name)});
        return entries;
    }();
    return table;
}
