#ifndef KVX_MODEL_CJBSSEALEDSLEEVE_H
#define KVX_MODEL_CJBSSEALEDSLEEVE_H

#include "model/CPersistentObject.h"

/// The sleeve of a transit with a round opening: the catalogue sleeve, its type, material and
/// draft by record id. The sleeve id, the seal kit and the weight are never stored; the
/// persistence code derives them from the catalogue and sets them here.
class CJBSSealedSleeve : public CPersistentObject {
public:
    CDatabaseId GetSleeveId() const { return m_sleeveId; }
    void SetSleeveId(CDatabaseId id) { m_sleeveId = id; }
    CDatabaseId GetMaterialId() const { return m_materialId; }
    void SetMaterialId(CDatabaseId id) { m_materialId = id; }
    CDatabaseId GetTypeId() const { return m_typeId; }
    void SetTypeId(CDatabaseId id) { m_typeId = id; }
    CDatabaseId GetDraftId() const { return m_draftId; }
    void SetDraftId(CDatabaseId id) { m_draftId = id; }
    bool HasSealKit() const { return m_sealKit; }
    void SetSealKit(bool sealKit) { m_sealKit = sealKit; }
    /// Kilograms.
    double GetWeight() const { return m_weight; }
    void SetWeight(double weight) { m_weight = weight; }

    bool HasSleeve() const { return m_sleeveId.IsValid(); }
    /// Clears type, material, seal kit, sleeve and weight; the draft stays.
    void Clear();

private:
    CDatabaseId m_sleeveId;
    CDatabaseId m_typeId;
    CDatabaseId m_materialId;
    CDatabaseId m_draftId;
    bool m_sealKit = false;
    double m_weight = 0.0;
};

#endif
