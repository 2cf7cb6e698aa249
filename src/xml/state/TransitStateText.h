#ifndef KVX_XML_STATE_TRANSITSTATETEXT_H
#define KVX_XML_STATE_TRANSITSTATETEXT_H

#include <QByteArray>

class CJBSTransit;

/// The element of `transit` as the state file writes it: everything of the transit that is
/// stored, so two texts differ exactly when the transit was changed in what is kept.
QByteArray TransitStateText(const CJBSTransit& transit);

#endif
