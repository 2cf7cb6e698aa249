#ifndef KVX_APP_REFUSEDFRAMESMESSAGE_H
#define KVX_APP_REFUSEDFRAMESMESSAGE_H

#include "persistence/RefusedFrames.h"

#include <QString>

#include <vector>

/// The message that names the transits of project `projectName` that lost their frames when
/// it opened, one line each with why, and what to do. Empty when there are none.
QString RefusedFramesMessage(const QString& projectName, const std::vector<RefusedFrame>& transits);

#endif
