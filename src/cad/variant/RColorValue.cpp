#include "cad/variant/RColorValue.h"

#include "cad/variant/RTextHelpers.h"

#include <array>
#include <cstdint>

namespace {

// Alpha in bits 24 to 31, then red, green and blue. Entries 0 and 3 are both white and 1 and
// 2 both black: callers index the table by their own numbering.
constexpr std::array<std::uint32_t, 20> kStandardColors = {
    0xFFFFFFFF, // 0 white
    0xFF000000, // 1 black
    0xFF000000, // 2 black
    0xFFFFFFFF, // 3 white
    0xFF808080, // 4 dark gray
    0xFFA0A0A4, // 5 gray
    0xFFC0C0C0, // 6 light gray
    0xFFFF0000, // 7 red
    0xFF00FF00, // 8 green
    0xFF0000FF, // 9 blue
    0xFF00FFFF, // 10 cyan
    0xFFFF00FF, // 11 magenta
    0xFFFFFF00, // 12 yellow
    0xFF800000, // 13 dark red
    0xFF008000, // 14 dark green
    0xFF000080, // 15 dark blue
    0xFF008080, // 16 dark cyan
    0xFF800080, // 17 dark magenta
    0xFF808000, // 18 dark yellow
    0x00000000, // 19 transparent
};

bool isUnitComponent(double v)
{
    return v >= 0.0 && v <= 1.0;
}

} // namespace

void RColorValue::Reset()
{
    *this = RColorValue();
}

void RColorValue::SetRgba8(int red, int green, int blue, int alpha)
{
    for (int component : { red, green, blue, alpha }) {
        if (component < 0 || component > 255) {
            Reset();
            return;
        }
    }
    m_spec = kRgb;
    m_red = red * 257;
    m_green = green * 257;
    m_blue = blue * 257;
    m_alpha = alpha * 257;
}

void RColorValue::SetRgbaUnit(double red, double green, double blue, double alpha)
{
    if (!isUnitComponent(red) || !isUnitComponent(green) || !isUnitComponent(blue)
        || !isUnitComponent(alpha)) {
        Reset();
        return;
    }
    m_spec = kRgb;
    m_red = RoundHalfUp(red * 65535);
    m_green = RoundHalfUp(green * 65535);
    m_blue = RoundHalfUp(blue * 65535);
    m_alpha = RoundHalfUp(alpha * 65535);
}

void RColorValue::SetStandardColor(int index)
{
    if (index < 0 || index >= static_cast<int>(kStandardColors.size())) {
        Reset();
        return;
    }
    const std::uint32_t entry = kStandardColors[static_cast<std::size_t>(index)];
    SetRgba8(static_cast<int>((entry >> 16) & 0xFF), static_cast<int>((entry >> 8) & 0xFF),
        static_cast<int>(entry & 0xFF), static_cast<int>(entry >> 24));
}

bool RColorValue::Equals(const RColorValue& other) const
{
    return m_spec == other.m_spec && m_alpha == other.m_alpha && m_red == other.m_red
        && m_green == other.m_green && m_blue == other.m_blue;
}
