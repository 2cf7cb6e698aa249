/*
 * Converts an element's text to the kind its table entry names and writes it as raw bytes to
 * untyped storage. Integers are saturated to the target type before the entry's bounds apply,
 * because a plain narrowing cast could change the value before the bounds see it. Nothing here
 * checks the storage, so the entry must describe it correctly.
 */
#include "xml/ElementValue_p.h"

#include "xml/HandlerEntry.h"
#include "xml/LeadingNumber.h"

#include <cfloat>
#include <cstdint>
#include <cstring>
#include <limits>

namespace XML {

namespace {

template <typename T> void store(void* place, T value)
{
    // Copying bytes puts no alignment demand on the place, which may be any offset into the
    // caller's data.
    std::memcpy(place, &value, sizeof value);
}

/// Stores an unsigned value in 1, 2 or 4 bytes; any other size stores nothing.
void storeSized(void* place, std::int32_t size, std::uint32_t value)
{
    switch (size) {
    case 1:
        store(place, static_cast<std::uint8_t>(value));
        break;
    case 2:
        store(place, static_cast<std::uint16_t>(value));
        break;
    case 4:
        store(place, value);
        break;
    default:
        break;
    }
}

/// `value` kept within the bounds, unless both bounds are zero.
template <typename T> T clamped(T value, T minimum, T maximum)
{
    // Two zero bounds mean no limits, so a range of exactly 0 to 0 cannot be asked for. With 0 and
    // 10, a value of 15 becomes 10.
    if (minimum == T() && maximum == T())
        return value;
    if (value < minimum)
        return minimum;
    if (value > maximum)
        return maximum;
    return value;
}

// For uint32_t the lower limit is 0, so "-5" is stored as 0 rather than wrapping to 4294967291.
template <typename T> T saturated(long long value)
{
    if (value < static_cast<long long>(std::numeric_limits<T>::min()))
        return std::numeric_limits<T>::min();
    if (value > static_cast<long long>(std::numeric_limits<T>::max()))
        return std::numeric_limits<T>::max();
    return static_cast<T>(value);
}

// Casting a double outside float's range is undefined, so such values become infinities first. NaN
// fails both tests and goes through the cast.
float toFloat(double value)
{
    if (value > FLT_MAX)
        return std::numeric_limits<float>::infinity();
    if (value < -FLT_MAX)
        return -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

} // namespace

void StoreElementValue(const HandlerEntry& entry, const std::string& text, void* callData)
{
    void* place = entry.target.place;
    if (!place && callData)
        place = static_cast<char*>(callData) + entry.offset;
    if (!place)
        return;

    switch (entry.kind) {
    case HandlerEntry::Integer:
        store(place,
            clamped(saturated<std::int32_t>(LeadingInteger(text.c_str())), entry.data.integer,
                entry.limit.integer));
        break;
    case HandlerEntry::UnsignedInteger:
        store(place,
            clamped(saturated<std::uint32_t>(LeadingInteger(text.c_str())),
                entry.data.unsignedInteger, entry.limit.unsignedInteger));
        break;
    case HandlerEntry::Float:
        store(place,
            clamped(toFloat(LeadingDouble(text.c_str())), entry.data.real, entry.limit.real));
        break;
    case HandlerEntry::Double: {
        double value = LeadingDouble(text.c_str());
        // Each bound is a pointer here, so one may be set without the other, and 0 works as a
        // bound.
        if (entry.data.bound && value < *entry.data.bound)
            value = *entry.data.bound;
        if (entry.limit.bound && value > *entry.limit.bound)
            value = *entry.limit.bound;
        store(place, value);
        break;
    }
    case HandlerEntry::Boolean:
        storeSized(place, entry.size, text == "True" || text == "true");
        break;
    case HandlerEntry::Characters: {
        // Longer text is cut to the buffer, which always ends with a NUL.
        if (entry.data.count == 0)
            break;
        // With a count of 8, a text of 10 bytes keeps 7 and the NUL goes to index 7. A count of 0
        // must have left before this, since 0 - 1 would wrap.
        const std::size_t length = std::min(text.size(), entry.data.count - 1);
        std::memcpy(place, text.data(), length);
        static_cast<char*>(place)[length] = '\0';
        break;
    }
    case HandlerEntry::Choice:
        for (std::size_t i = 0; i < entry.limit.count; ++i) {
            // A null string is skipped but still uses up its index. A text that matches none
            // leaves the place unchanged.
            if (entry.data.strings[i] && text == entry.data.strings[i]) {
                storeSized(place, entry.size, static_cast<std::uint32_t>(i));
                break;
            }
        }
        break;
    default:
        break;
    }
}

} // namespace XML
