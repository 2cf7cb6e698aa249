#ifndef KVX_APP_UNDESIGNEDTRANSITSMESSAGE_H
#define KVX_APP_UNDESIGNEDTRANSITSMESSAGE_H

#include "design/auto/UndesignedTransit.h"

#include <QString>

#include <vector>

/// The message that names the transits an auto-design run of project `projectName` left with
/// problems: one paragraph per reason, saying why and what to do, over the transits it
/// concerns. Empty when there are none.
QString UndesignedTransitsMessage(const QString& projectName, const std::vector<UndesignedTransit>& transits);

#endif
