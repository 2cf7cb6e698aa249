/*
 * Builds colours from a mode and a value, compares them mode first, and keeps a process-wide list
 * that gives colours their names. LookupName walks that list with Equals, so the order of the
 * entries decides when several match. The list is built on first use; lookups, copies and
 * additions hold its mutex.
 */
#include "cad/variant/RColor.h"

#include <mutex>

RColor::RColor(int mode)
    : m_mode(mode)
{
}

RColor::RColor(int red, int green, int blue, int alpha, int mode)
    : m_mode(mode)
{
    // Out-of-range components make the value invalid but leave the mode as given.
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
    // If other is by layer or by block, the modes differ here, so the result is the same from
    // either side.
    return m_mode == other.m_mode && RColorValue::Equals(other);
}

namespace {

// The process-wide list with the lock that guards it: the DXF writer asks for names from
// worker threads too.
struct NamedColorRegistry {
    std::mutex mutex;
    RColor::NamedColorList list;
};

NamedColorRegistry& namedColorRegistry()
{
    // Two arguments mean table index and mode, so 7 is red; orange has no table entry and gives
    // its components. The last entry equals RColor(), which is therefore named "Others...", while
    // table entry 4 matches none of these.
    static NamedColorRegistry registry { {},
        {
            { "By Layer", RColor(RColor::ByLayer) },
            { "By Block", RColor(RColor::ByBlock) },
            { "Red", RColor(7, RColor::Fixed) },
            { "Green", RColor(8, RColor::Fixed) },
            { "Blue", RColor(9, RColor::Fixed) },
            { "Cyan", RColor(10, RColor::Fixed) },
            { "Magenta", RColor(11, RColor::Fixed) },
            { "Yellow", RColor(12, RColor::Fixed) },
            { "Orange", RColor(255, 127, 0, 255, RColor::Fixed) },
            { "Dark Red", RColor(13, RColor::Fixed) },
            { "Dark Green", RColor(14, RColor::Fixed) },
            { "Dark Blue", RColor(15, RColor::Fixed) },
            { "Dark Cyan", RColor(16, RColor::Fixed) },
            { "Dark Magenta", RColor(17, RColor::Fixed) },
            { "Dark Yellow", RColor(18, RColor::Fixed) },
            { "Black", RColor(2, RColor::Fixed) },
            { "Gray", RColor(5, RColor::Fixed) },
            { "Light Gray", RColor(6, RColor::Fixed) },
            { "White", RColor(3, RColor::Fixed) },
            { "Others...", RColor(RColor::Fixed) },
        } };
    return registry;
}

} // namespace

std::string RColor::LookupName() const
{
    NamedColorRegistry& registry = namedColorRegistry();
    const std::lock_guard lock(registry.mutex);
    for (const auto& [name, colour] : registry.list) {
        if (colour.Equals(*this))
            return name;
    }
    return std::string();
}

RColor::NamedColorList RColor::NamedColors()
{
    NamedColorRegistry& registry = namedColorRegistry();
    const std::lock_guard lock(registry.mutex);
    // The copy is made while the lock is still held, so callers can walk it without locking.
    return registry.list;
}

void RColor::AddNamedColor(const std::string& name, const RColor& colour)
{
    NamedColorRegistry& registry = namedColorRegistry();
    const std::lock_guard lock(registry.mutex);
    registry.list.emplace_back(name, colour);
}
