#ifndef KVX_UI_VIEWS_FRAMEFILTERCHECK_H
#define KVX_UI_VIEWS_FRAMEFILTERCHECK_H

class CDRNDictionary;
class CJBSTransit;

/// What a documentation page does when the user leaves it: a transit whose frame class (and
/// frame) no longer passes the transit's products filter loses its design (every sealed
/// object, taken off the packing plan, and the frame) and the user is told with message
/// 3504. What the transit routes is left to the rule of the frames a transit may take
/// (TransitFrameRule), which the paths that change it apply. A transit without a frame class
/// is left alone. True when the design was cleared.
bool ClearDesignOutsideFilter(CJBSTransit& transit, CDRNDictionary& dictionary);

#endif
