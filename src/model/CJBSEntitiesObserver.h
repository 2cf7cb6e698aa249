#ifndef KVX_MODEL_CJBSENTITIESOBSERVER_H
#define KVX_MODEL_CJBSENTITIESOBSERVER_H

class CJBSTransit;
class CJBSSealedObject;
class CJBSProjectCablePipe;

/// Receives the objects that the model takes out of their owners (the document's journal
/// of removed objects). Each call hands the removed object over: the observer owns it.
class CJBSEntitiesObserver {
public:
    virtual void OnTransitRemoved(CJBSTransit* transit) = 0;
    virtual void OnSealedObjectRemoved(CJBSSealedObject* object) = 0;
    virtual void OnCablePipeRemoved(CJBSProjectCablePipe* cable) = 0;
    virtual ~CJBSEntitiesObserver() = default;
};

#endif
