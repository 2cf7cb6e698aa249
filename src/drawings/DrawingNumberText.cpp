/*
 * Formats sheet numbers through NumberText, choosing here the decimals, the dash and the direction
 * of a ratio.
 */
#include "drawings/DrawingNumberText.h"

#include "platform/NumberText.h"
#include "reports/CountSignificantDecimals.h"

namespace DrawingNumberText {

QString quantity(double value)
{
    // The negated comparison also sends NaN to the dash.
    if (!(value > 0))
        return QStringLiteral("-");
    QString text = NumberText::fixedQ(value, 1);
    // Removes the point and the zero together: 3.04 is rounded to "3.0" and becomes "3".
    if (text.endsWith(QLatin1Char('0')))
        text.chop(2);
    return text;
}

QString weight(double value)
{
    if (!(value > 0))
        return QStringLiteral("-");
    return NumberText::fixedQ(value, CountSignificantDecimals(value));
}

QString scale(double value)
{
    if (value < 1)
        return QStringLiteral("1:") + NumberText::fixedQ(1 / value, 1);
    return NumberText::fixedQ(value, 1) + QStringLiteral(":1");
}

} // namespace DrawingNumberText
