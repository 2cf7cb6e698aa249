#ifndef KVX_CATALOGUE_CCOMPRUNITS_H
#define KVX_CATALOGUE_CCOMPRUNITS_H

#include "db/CMFCDaoRecordset.h"

#include "db/CDatabaseId.h"

#include <QString>

/// Compression units (`CompressionUnits`): ComprUnitId, Name, Weight.
class CComprUnits : public CMFCDaoRecordset {
public:
    explicit CComprUnits(CMFCDaoDatabase* database);

    /// Every unit, by id.
    bool OpenAll();
    bool FindByComprUnitId(const CDatabaseId& comprUnitId);
    /// The unit's name (a valid id is searched, the null id reads the current row).
    QString GetName(const CDatabaseId& comprUnitId);
};

#endif
