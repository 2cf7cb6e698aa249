/*
 * Turns the text of a start tag's attributes into typed values. The number readers pass the result
 * of ElementContext::Attribute on without a test of their own, since the LeadingNumber functions
 * turn a null text into 0.
 */
#include "xml/AttributeValues.h"

#include "xml/ElementContext.h"
#include "xml/LeadingNumber.h"
#include "xml/Utf8Conversion.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace XML {

bool HasAttribute(const ElementContext& element, const char* name)
{
    return element.Attribute(name) != nullptr;
}

QString TextAttribute(const ElementContext& element, const char* name)
{
    return Utf8ToAnsi(element.Attribute(name, ""));
}

int IntegerAttribute(const ElementContext& element, const char* name)
{
    const long long value = LeadingInteger(element.Attribute(name));
    // Clamping before the cast keeps the sign of a large number: "3000000000" gives 2147483647.
    return static_cast<int>(std::clamp<long long>(
        value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

double NumberAttribute(const ElementContext& element, const char* name)
{
    const double value = LeadingDouble(element.Attribute(name));
    return std::isfinite(value) ? value : 0.0;
}

long RecordIdAttribute(const ElementContext& element, const char* name)
{
    const long long value = LeadingInteger(element.Attribute(name));
    return value > std::numeric_limits<std::int32_t>::max() ? 0L : static_cast<long>(value);
}

bool NotZeroAttribute(const ElementContext& element, const char* name)
{
    const char* text = element.Attribute(name);
    // The null test must come first, as strcmp needs a text. The comparison is textual, so "00"
    // and "" both count as true.
    return !text || std::strcmp(text, "0") != 0;
}

} // namespace XML
