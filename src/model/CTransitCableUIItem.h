#ifndef KVX_MODEL_CTRANSITCABLEUIITEM_H
#define KVX_MODEL_CTRANSITCABLEUIITEM_H

class CJBSTransit;
class CJBSSealedModule;
class CJBSProjectCablePipe;

/// One row of a transit's cable list in the transit dialogs: the transit, the sealing module
/// that holds the cable (null when the cable is in no module) and the cable. Owns none of
/// the three.
class CTransitCableUIItem {
public:
    CTransitCableUIItem(CJBSTransit* transit, CJBSSealedModule* module, CJBSProjectCablePipe* cable)
        : transit(transit)
        , module(module)
        , cable(cable)
    {
    }
    virtual ~CTransitCableUIItem() = default;

    CJBSTransit* transit;
    CJBSSealedModule* module;
    CJBSProjectCablePipe* cable;
};

#endif
