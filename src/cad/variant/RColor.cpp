#include "cad/variant/RColor.h"

RColor::RColor(int mode)
    : m_mode(mode)
{
}

RColor::RColor(int red, int green, int blue, int alpha, int mode)
    : m_mode(mode)
{
    SetRgba8(red, green, blue, alpha);
}

RColor::RColor(int index, int mode)
    : m_mode(mode)
{
    SetStandardColor(index);
}

RColor::RColor(const RColorValue& value, int mode)
    : RColorValue(value)
    , m_mode(mode)
{
}

bool RColor::Equals(const RColor& other) const
{
    if (HasByLayerMode())
        return other.HasByLayerMode();
    if (HasByBlockMode())
        return other.HasByBlockMode();
    return m_mode == other.m_mode && RColorValue::Equals(other);
}

std::string RColor::LookupName() const
{
    for (const auto& [name, colour] : NamedColors()) {
        if (colour.Equals(*this))
            return name;
    }
    return std::string();
}

const RColor::NamedColorList& RColor::NamedColors()
{
    // Built once, thread-safely: the DXF writer asks for names from worker threads too.
    static const NamedColorList list = {
        { "By Layer", RColor(ByLayer) },
        { "By Block", RColor(ByBlock) },
        { "Red", RColor(7, Fixed) },
        { "Green", RColor(8, Fixed) },
        { "Blue", RColor(9, Fixed) },
        { "Cyan", RColor(10, Fixed) },
        { "Magenta", RColor(11, Fixed) },
        { "Yellow", RColor(12, Fixed) },
        { "Orange", RColor(255, 127, 0, 255, Fixed) },
        { "Dark Red", RColor(13, Fixed) },
        { "Dark Green", RColor(14, Fixed) },
        { "Dark Blue", RColor(15, Fixed) },
        { "Dark Cyan", RColor(16, Fixed) },
        { "Dark Magenta", RColor(17, Fixed) },
        { "Dark Yellow", RColor(18, Fixed) },
        { "Black", RColor(2, Fixed) },
        { "Gray", RColor(5, Fixed) },
        { "Light Gray", RColor(6, Fixed) },
        { "White", RColor(3, Fixed) },
        { "Others...", RColor(Fixed) },
    };
    return list;
}
