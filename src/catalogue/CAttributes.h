#ifndef KVX_CATALOGUE_CATTRIBUTES_H
#define KVX_CATALOGUE_CATTRIBUTES_H

#include "db/CMFCDaoRecordset.h"

#include "db/CDatabaseId.h"

#include <QString>

/// Frames joined with their classes, one row per frame. Keyed getters take a frame id: a
/// valid id is searched with FindByFrameId, the null id reads the current row.
class CAttributes : public CMFCDaoRecordset {
public:
    explicit CAttributes(CMFCDaoDatabase* database);

    /// Frames of classes that are a main class of a class combination, by frame id.
    bool OpenAll();

    bool FindByFrameId(const CDatabaseId& frameId);

    CDatabaseId GetClassId(const CDatabaseId& frameId);
    /// The name of the frame's class.
    QString GetName(const CDatabaseId& frameId);
    QString GetFrameType(const CDatabaseId& frameId);
    /// The bit set of the frame's EMC variants.
    long GetEMCType(const CDatabaseId& frameId);
    /// 2 for an Ex frame; 1 when the frame is not found or the value is not read.
    long GetExType(const CDatabaseId& frameId);
    int GetIsActive(const CDatabaseId& frameId);
    long GetSealingModulesType(const CDatabaseId& frameId);
    /// The packing size of one opening; false when a value is missing (see CatalogueRow::Pair).
    bool GetPackingXY(double& x, double& y, const CDatabaseId& frameId);
    /// With `ex` the result of GetExImgJpg, otherwise `ImgJpg`.
    QString GetImgJpg(const CDatabaseId& frameId, bool ex);
    QString GetExImgJpg(const CDatabaseId& frameId);
    CDatabaseId GetFrameId() const;

private:
    bool locate(const CDatabaseId& frameId);
};

#endif
