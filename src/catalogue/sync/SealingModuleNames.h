#ifndef KVX_CATALOGUE_SYNC_SEALINGMODULENAMES_H
#define KVX_CATALOGUE_SYNC_SEALINGMODULENAMES_H

#include "db/CDatabaseId.h"

#include <QString>

#include <cstdint>
#include <map>
#include <vector>

class CMFCDaoDatabase;

/// The SealingModules rows by name and EMC type, read once: the rows a filter
/// "ModuleName = name and EMCType = type" finds, in the table's order, without asking the
/// engine for each name.
class SealingModuleNames {
public:
    /// Reads every row's id, name and EMC type; false when the table cannot be read.
    bool Read(CMFCDaoDatabase& database);

    /// The ids of the rows whose name equals `name` as the engine compares texts (without
    /// regard to case) and whose EMC type is `emcType`, in ascending id order.
    std::vector<CDatabaseId> Find(const QString& name, std::int32_t emcType) const;

private:
    struct Row {
        QString name;
        CDatabaseId id;
    };
    /// The rows with a name, by EMC type, in ascending id order.
    std::map<std::int64_t, std::vector<Row>> m_byEmcType;
};

#endif
