#ifndef KVX_MODEL_CJBSCABLEPIPE_H
#define KVX_MODEL_CJBSCABLEPIPE_H

#include "model/CPersistentObject.h"

#include <QString>

class CJBSMark;
class CJBSCategory;
class CJBSCablesType;

/// Abstract base of cables and pipes: the operations every cable list works with.
class CJBSCablePipe : public CPersistentObject {
public:
    virtual CJBSMark* GetMark() const = 0;
    virtual CJBSCategory* GetCategory() const = 0;
    virtual CJBSCablesType* GetCablesType() const = 0;
    /// The effective external diameter in millimetres.
    virtual double GetDiameter() const = 0;
    virtual QString GetJournalId() const = 0;
    virtual bool IsCable() const = 0;
    virtual bool IsPlastic() const = 0;
    virtual void SetCategory(CJBSCategory* category) = 0;
    virtual void SetMark(CJBSMark* mark) = 0;
    virtual void SetCablesType(CJBSCablesType* type) = 0;
    virtual void SetCable(bool isCable) = 0;
    virtual void SetJournalId(QString journalId) = 0;
    virtual void SetDiameter(double diameter) = 0;
    virtual void SetPlastic(bool isPlastic) = 0;
};

#endif
