/*
 * Wraps the NumberText parsers so that a null text, or one without a number, reads as 0.
 */
#include "xml/LeadingNumber.h"

#include "platform/NumberText.h"

namespace XML {

long long LeadingInteger(const char* text)
{
    return text ? NumberText::leadingInteger(text).value_or(0) : 0;
}

double LeadingDouble(const char* text)
{
    if (!text)
        return 0;
    const auto number = NumberText::leadingDouble(text);
    return number ? number->value : 0;
}

} // namespace XML
