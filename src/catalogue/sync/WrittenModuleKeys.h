#ifndef KVX_CATALOGUE_SYNC_WRITTENMODULEKEYS_H
#define KVX_CATALOGUE_SYNC_WRITTENMODULEKEYS_H

#include "db/CDatabaseId.h"

#include <QString>

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

struct ModuleRecord;

/// The natural keys (name, detailed type, EMC type) of the SealingModules rows a fill wrote
/// into a table that had no rows: there the row a record's key finds is among these, so it
/// is found without asking the engine.
class WrittenModuleKeys {
public:
    /// The id of the first row written with the key of `record`, its name compared as the
    /// engine compares texts (without regard to case); null when there is none.
    CDatabaseId Find(const ModuleRecord& record) const;
    /// Notes the row `id` written for `record`, after the rows noted before.
    void Add(const ModuleRecord& record, const CDatabaseId& id);

private:
    struct Row {
        QString name;
        CDatabaseId id;
    };
    /// The rows by detailed type and EMC type, in the order they were written.
    std::map<std::pair<std::int32_t, std::int32_t>, std::vector<Row>> m_rows;
};

#endif
