#ifndef KVX_MODEL_CJBSSEALEDFRAME_H
#define KVX_MODEL_CJBSSEALEDFRAME_H

#include "db/CDatabaseId.h"
#include "model/CJBSObject.h"

class CJBSTransit;

/// The frame of a transit: the catalogue choices (class, frame, draft, material, wall type) by
/// record id, and the sizes and weight the catalogue gives for them, in millimetres and
/// kilograms. The sizes and the weight are never stored: the persistence code reads them from
/// the catalogue and sets them here. Embedded in its transit; name and uid are not used.
class CJBSSealedFrame : public CJBSObject {
public:
    /// `owner` (not owned, may be null) is revalidated when the material changes.
    explicit CJBSSealedFrame(CJBSTransit* owner)
        : m_owner(owner)
    {
    }

    CJBSTransit* GetOwner() const { return m_owner; }

    CDatabaseId GetClassId() const { return m_classId; }
    void SetClassId(CDatabaseId id) { m_classId = id; }
    CDatabaseId GetFrameId() const { return m_frameId; }
    void SetFrameId(CDatabaseId id) { m_frameId = id; }
    CDatabaseId GetDraftInfoId() const { return m_draftInfoId; }
    void SetDraftInfoId(CDatabaseId id) { m_draftInfoId = id; }
    CDatabaseId GetMaterialId() const { return m_materialId; }
    /// Stores a different id and revalidates the owner transit, returning `Validate`'s result
    /// (true without owner); an equal id changes nothing and gives true.
    bool SetMaterialId(CDatabaseId id);
    CDatabaseId GetWallTypeId() const { return m_wallTypeId; }
    void SetWallTypeId(CDatabaseId id) { m_wallTypeId = id; }

    /// The overall size of the packing area.
    void GetSize(double& width, double& height) const;
    void SetSize(double width, double height);
    /// The size of one section (opening) of the packing area.
    void GetSectionSize(double& width, double& height) const;
    void SetSectionSize(double width, double height);
    double GetWeight() const { return m_weight; }
    void SetWeight(double weight) { m_weight = weight; }

    bool HasClassId() const { return m_classId.IsValid(); }
    bool HasClassAndFrame() const { return HasClassId() && m_frameId.IsValid(); }
    /// Class, frame and draft chosen.
    bool IsDefined() const { return HasClassAndFrame() && m_draftInfoId.IsValid(); }
    bool HasMaterial() const { return m_materialId.IsValid(); }
    /// `IsDefined`, and every component of the size and the section size at least 1e-6.
    bool IsComplete() const;

    /// Clears the class, then `ClearFrame`.
    void Reset();
    /// Clears frame, draft and material (the material through `SetMaterialId`, whose result
    /// it returns) and both sizes; the class stays.
    bool ClearFrame();
    /// Takes `other`'s class, frame, draft, material (through `SetMaterialId`), size and
    /// section size, in this order; the wall type and the weight stay.
    void CopyFrom(const CJBSSealedFrame& other);

private:
    CJBSTransit* m_owner;
    CDatabaseId m_draftInfoId;
    CDatabaseId m_frameId;
    CDatabaseId m_materialId;
    CDatabaseId m_classId;
    CDatabaseId m_wallTypeId;
    double m_width = 0.0;
    double m_height = 0.0;
    double m_sectionWidth = 0.0;
    double m_sectionHeight = 0.0;
    double m_weight = 0.0;
};

#endif
