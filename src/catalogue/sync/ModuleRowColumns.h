#ifndef KVX_CATALOGUE_SYNC_MODULEROWCOLUMNS_H
#define KVX_CATALOGUE_SYNC_MODULEROWCOLUMNS_H

#include <QString>

struct ModuleRecord;
class CMFCDaoRecordset;

/// The filter that finds the SealingModules row of `record` by its natural key (name,
/// detailed type, EMC type).
QString moduleKey(const ModuleRecord& record);

/// Writes the columns that every write of a module row sets, from name to the solid packing
/// picture, into the pending row of `rows`; false at the first that cannot be set.
bool writeModuleValues(CMFCDaoRecordset& rows, const ModuleRecord& record);

#endif
