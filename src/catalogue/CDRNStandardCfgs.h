#ifndef KVX_CATALOGUE_CDRNSTANDARDCFGS_H
#define KVX_CATALOGUE_CDRNSTANDARDCFGS_H

#include "catalogue/CSealingModules.h"
#include "db/CMFCDaoRecordset.h"

#include "db/CDatabaseId.h"

#include <QString>

class CJBSTransit;

/// The standard configurations that fit a transit, and the modules of one of them in an
/// embedded module set that lives as long as this object.
class CDRNStandardCfgs : public CMFCDaoRecordset {
public:
    explicit CDRNStandardCfgs(CMFCDaoDatabase* database);

    /// The configurations of the transit's frame that hold at least one module of the EMC
    /// type of the transit's product filter, by id. False for a null transit, leaving the
    /// set as it was.
    bool OpenForTransit(const CJBSTransit* transit);
    CDatabaseId GetConfigId() const;
    QString GetConfigName() const;
    /// The first row named `name`; the null id when none.
    CDatabaseId FindConfigIdByName(const QString& name);
    /// ImgJpg of the row of `configId`; "" when not found.
    QString GetImgJpg(const CDatabaseId& configId);
    /// Opens the module groups of configuration `configId` (one row per group, every module
    /// read as its plain variant) into the embedded module set; null when the open failed.
    CSealingModules* OpenModules(const CDatabaseId& configId);

private:
    CSealingModules m_modules;
};

#endif
