#ifndef KVX_PERSISTENCE_REFUSEDFRAMES_H
#define KVX_PERSISTENCE_REFUSEDFRAMES_H

#include "catalogue/TransitFrameRule.h"

#include <QString>

#include <vector>

class CDRNStorage;
class CJBSProject;
class CJBSTransit;

/// A transit that lost its frame to the rule of the frames a transit may take
/// (TransitFrameRule), and why.
struct RefusedFrame {
    CJBSTransit* transit = nullptr;
    QString transitName;
    FrameRefusal refusal;
};

/// Takes away the frames the rule refuses `transits` (TransitFrameRule::Apply; with `incoming`
/// for transits a file brought in), marking those transits modified: the transits and why, in
/// the order given; empty when the rule refuses none.
std::vector<RefusedFrame> DropRefusedFrames(CDRNStorage* storage, const std::vector<CJBSTransit*>& transits,
                                            bool incoming = false);
/// The same for every transit of `project`.
std::vector<RefusedFrame> DropRefusedFrames(CDRNStorage* storage, CJBSProject& project, bool incoming = false);

/// The message that names the transits of project `projectName` that lost their frames, one
/// line each with why, and what to do. Empty when there are none.
QString RefusedFramesMessage(const QString& projectName, const std::vector<RefusedFrame>& transits);
/// Shows RefusedFramesMessage, with the exclamation icon; nothing when there are none.
void TellRefusedFrames(const QString& projectName, const std::vector<RefusedFrame>& transits);

#endif
