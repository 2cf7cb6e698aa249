/*
 * Words the free packing area of a configuration. The unrounded numbers are compared, so 29.96
 * against 30 shows as 30.0 and still gets text 20187.
 */
#include "ui/dialogs/ConfigurationReserve.h"

#include "platform/StringTable.h"

#include <cmath>

QString ConfigurationReserveText(double reservePercent, double requiredPercent)
{
    if (reservePercent < 0.0)
        return QString();
    const QString reserve = QString::number(reservePercent, 'f', 1);
    if (std::abs(requiredPercent) < 1e-6 || reservePercent >= requiredPercent)
        return StringTable::text(20186).arg(reserve) + QStringLiteral("%)");
    return StringTable::text(20187).arg(reserve);
}
