#ifndef KVX_CATALOGUE_CSTANDARDCFGS_H
#define KVX_CATALOGUE_CSTANDARDCFGS_H

#include "db/CMFCDaoRecordset.h"

#include "db/CDatabaseId.h"

#include <QString>

/// Every standard configuration with its name and weight. Keyed getters take a
/// configuration id: a valid id is searched with FindByConfigId, the null id reads the
/// current row.
class CStandardCfgs : public CMFCDaoRecordset {
public:
    explicit CStandardCfgs(CMFCDaoDatabase* database);

    /// ConfigId, ConfigName and Weight of every configuration, by id.
    bool OpenAll();
    bool FindByConfigId(const CDatabaseId& configId);
    QString GetConfigName(const CDatabaseId& configId);
    double GetWeight(const CDatabaseId& configId);
};

#endif
