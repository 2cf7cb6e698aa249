#ifndef KVX_MODEL_CJBSREPORTOBSERVER_H
#define KVX_MODEL_CJBSREPORTOBSERVER_H

#include "db/CDatabaseId.h"

#include <QString>

/// Receives the article lines of a specification, one call per line, with the product's
/// record id, name, quantity and weight (kilograms; the weight of the whole line except for
/// `OnFrame`, which gets the weight of one frame). The drawing's specification table
/// implements it; the model never calls it.
class CJBSReportObserver {
public:
    virtual void OnFrame(CDatabaseId frameId, QString name, long quantity, double weight) = 0;
    virtual void OnComprUnit(CDatabaseId comprUnitId, QString name, long quantity, double weight)
        = 0;
    virtual void OnStayplate(long stayplateKind, QString name, long quantity, double weight) = 0;
    virtual void OnCoverPlate(CDatabaseId coverPlateId, QString name, long quantity) = 0;
    /// `name` carries the module's diameter range.
    virtual void OnModule(CDatabaseId moduleId, QString name, long quantity, double weight) = 0;
    virtual void OnStandardConfig(CDatabaseId configId, QString name, long quantity, double weight)
        = 0;
    virtual void OnSleeve(CDatabaseId sleeveId, QString name, long quantity, double weight) = 0;
    /// `length` is in metres.
    virtual void OnStrip(QString name, double length) = 0;

protected:
    ~CJBSReportObserver() = default;
};

#endif
