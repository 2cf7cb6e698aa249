#ifndef KVX_UI_DIALOGS_CONFIGURATIONRESERVE_H
#define KVX_UI_DIALOGS_CONFIGURATIONRESERVE_H

#include <QString>

/// What a configuration of the frame list tells after its name about its free packing area:
/// nothing without packing area (`reservePercent` below 0); the reserve with a closing "%)"
/// when the transit asks for none (`requiredPercent` within 1e-6 of 0) or the reserve is at
/// least the one asked for; else the reserve with the warning that it falls short.
QString ConfigurationReserveText(double reservePercent, double requiredPercent);

#endif
