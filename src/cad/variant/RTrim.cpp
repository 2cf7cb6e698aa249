/*
 * Cuts white space off a text in place, the end first so that erasing the front moves fewer bytes.
 */
#include "cad/variant/RTrim.h"

namespace {

constexpr const char* kWhiteSpace = " \t\n\v\f\r";

} // namespace

void trim(std::string& text)
{
    trimEnd(text);
    text.erase(0, text.find_first_not_of(kWhiteSpace));
}

void trimEnd(std::string& text)
{
    const std::size_t last = text.find_last_not_of(kWhiteSpace);
    text.erase(last == std::string::npos ? 0 : last + 1);
}
