#ifndef KVX_UI_DIALOGS_FRAMERULEAFTERCHANGE_H
#define KVX_UI_DIALOGS_FRAMERULEAFTERCHANGE_H

#include <vector>

class CDRNStorage;
class CJBSTransit;
class ProjectDocument;

/// Applies the rule of the frames a transit may take (TransitFrameRule) to `transits` of the
/// project of `document` at once, after what they route changed or, with `incoming`, after a
/// file brought them in: each transit the rule refuses its frame loses it, shows unfinished and
/// is marked modified, and one message names them with why. True when some frame went.
bool ApplyFrameRuleAfterChange(ProjectDocument* document, CDRNStorage* storage,
                               const std::vector<CJBSTransit*>& transits, bool incoming = false);
/// The same for every transit of the project: a change of a cable or pipe reaches each
/// transit that routes it.
bool ApplyFrameRuleAfterChange(ProjectDocument* document, CDRNStorage* storage);

#endif
