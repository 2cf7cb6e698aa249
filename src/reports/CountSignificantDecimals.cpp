/*
 * Counts the decimals left after rounding to four places and dropping trailing zeros.
 */
#include "reports/CountSignificantDecimals.h"

#include "platform/NumberText.h"

#include <cmath>
#include <string>

int CountSignificantDecimals(double value)
{
    if (!std::isfinite(value))
        return 0;
    std::string text = NumberText::fixed(value, 4);
    const std::size_t lastKept = text.find_last_not_of('0');
    // The point stops the search, so "10.0000" becomes "10." and keeps its integer zero.
    text.erase(lastKept + 1);
    const std::size_t point = text.find('.');
    if (point == std::string::npos)
        return 0;
    return static_cast<int>(text.size() - point - 1);
}
