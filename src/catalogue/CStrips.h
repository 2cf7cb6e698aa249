#ifndef KVX_CATALOGUE_CSTRIPS_H
#define KVX_CATALOGUE_CSTRIPS_H

#include "db/CMFCDaoRecordset.h"

#include "db/CDatabaseId.h"

#include <QString>

/// The sealing strips (`Strips`), and the strips that go with the class-and-sleeve
/// installations (`Installations_Strips`). Keyed getters take a strip id: a valid id is
/// searched with FindByStripId, the null id reads the current row.
class CStrips : public CMFCDaoRecordset {
public:
    explicit CStrips(CMFCDaoDatabase* database);

    /// Every strip with all its columns, by strip id.
    bool OpenAll();
    /// The active strips (IsActive 1) of the installation of type `installationTypeId` of
    /// the class-and-sleeve link `classesSleevesId`: StripId, Name, OnlyForEqualWall,
    /// IsNarrow, IsActive, by name. A null id matches no row.
    bool OpenForInstallation(const CDatabaseId& installationTypeId, const CDatabaseId& classesSleevesId);
    /// The strips of every installation of type `installationTypeId`, active or not, once
    /// each: StripId, Name, OnlyForEqualWall, IsNarrow, by name.
    bool OpenForInstallationType(const CDatabaseId& installationTypeId);

    bool FindByStripId(const CDatabaseId& stripId);

    CDatabaseId GetStripId() const;
    QString GetName(const CDatabaseId& stripId);
    /// The stored Yes/No value: not 0 for yes; 0 when not found.
    int GetOnlyForEqualWall(const CDatabaseId& stripId);
    /// The stored Yes/No value: not 0 for yes; 0 when not found.
    int GetIsNarrow(const CDatabaseId& stripId);

private:
    /// The Yes/No column `column` of strip `stripId` as an integer, 0 when not found.
    int GetFlag(const CDatabaseId& stripId, const QString& column);
};

#endif
