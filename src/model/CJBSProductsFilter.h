#ifndef KVX_MODEL_CJBSPRODUCTSFILTER_H
#define KVX_MODEL_CJBSPRODUCTSFILTER_H

#include "db/CDatabaseId.h"

#include <cstdint>
#include <vector>

class CJBSTransit;

/// The criteria by which frames, sleeves and modules are chosen for a transit: the product
/// types wanted (Ex, EMC, fire resistance), the EMC level, the preference for local products
/// and three radio-button choices (installation type, material, wall type). A choice is
/// stored as the radio-button id; fixed tables translate it to and from catalogue ids.
class CJBSProductsFilter {
public:
    /// Bits of the type flags.
    enum TypeFlag { TypeEx = 1, TypeEmc = 2, TypeFireResistant = 4 };

    /// The radio buttons that stand for "nothing chosen" in each group.
    enum NoChoiceRadioId {
        NoMaterialRadioId = 14500,
        NoWallTypeRadioId = 14515,
        NoInstallationTypeRadioId = 14530
    };

    CJBSProductsFilter() = default;
    /// Copies every field, the owner transit included.
    CJBSProductsFilter(const CJBSProductsFilter& other) = default;
    CJBSProductsFilter& operator=(const CJBSProductsFilter& other) = default;
    virtual ~CJBSProductsFilter() = default;

    bool IsEx() const { return m_typeFlags & TypeEx; }
    bool IsEmc() const { return m_typeFlags & TypeEmc; }
    bool IsFireResistant() const { return m_typeFlags & TypeFireResistant; }
    void SetEx(bool ex) { setTypeFlag(TypeEx, ex); }
    /// Also sets the changed flag when the value differs from the current one.
    void SetEmc(bool emc);
    void SetFireResistant(bool fireResistant) { setTypeFlag(TypeFireResistant, fireResistant); }
    void ToggleEx() { SetEx(!IsEx()); }
    void ToggleEmc() { SetEmc(!IsEmc()); }
    void ToggleFireResistant() { SetFireResistant(!IsFireResistant()); }

    std::uint32_t GetTypeFlags() const { return m_typeFlags; }
    /// Stores the Ex, EMC and fire-resistance bits of `flags`; other bits stay clear.
    void SetTypeFlags(std::uint32_t flags)
    {
        m_typeFlags = flags & (TypeEx | TypeEmc | TypeFireResistant);
    }
    bool HasTypeFlags() const { return m_typeFlags != 0; }

    /// Set when the EMC flag changed; consumed by the module rebuild.
    bool IsChanged() const { return m_changed; }
    void ClearChanged() { m_changed = false; }

    int GetEmcLevel() const { return m_emcLevel; }
    void SetEmcLevel(int level) { m_emcLevel = level; }
    /// 1 without EMC; with EMC 2 for levels 0 and 1, else the level.
    int GetEmcType() const;
    /// The catalogue's EMC bit: 1 without EMC; with EMC 1 << (level - 1) for levels 2..7,
    /// else 2.
    int GetEmcTypeMask() const;
    /// With modules type 1, EMC levels 4 and 5 become 1.
    void NormalizeEmcLevel(int modulesType);
    /// Whether the EMC type asks for the B variant (4, 5 or 7).
    bool HasEmcB() const;
    /// Whether modules of `modulesType` offer the B variant for the filter: never without
    /// EMC; with modules type 1 only for the EMC types 6 and 7.
    bool CanChooseEmcB(int modulesType) const;

    bool IsLocalProductPreferred() const { return m_localProductPreferred; }
    void SetLocalProductPreferred(bool preferred) { m_localProductPreferred = preferred; }

    /// The transit whose frame and sleeve the filter answers for; not owned, set by `CopyFrom`.
    CJBSTransit* GetOwnerTransit() const { return m_ownerTransit; }

    /// The frame class of the owner transit's frame; without owner the filter's own.
    CDatabaseId GetClassId() const;
    /// The sleeve of the owner transit's sleeve; without owner the filter's own.
    CDatabaseId GetSleeveId() const;
    /// Set the filter's own ids, which count while it has no owner transit.
    void SetClassId(CDatabaseId id) { m_classId = id; }
    void SetSleeveId(CDatabaseId id) { m_sleeveId = id; }

    int GetInstallationTypeRadioId() const { return m_installationTypeRadioId; }
    int GetMaterialRadioId() const { return m_materialRadioId; }
    int GetWallTypeRadioId() const { return m_wallTypeRadioId; }
    /// Each stores `radioId` when it is a button of its group and returns true; otherwise
    /// stores the group's no-choice button and returns false.
    bool SetInstallationTypeRadioId(int radioId);
    bool SetMaterialRadioId(int radioId);
    bool SetWallTypeRadioId(int radioId);

    /// The catalogue ids (of InstallationTypes, Materials, WallTypes) that the current
    /// choice stands for, in table order; empty when nothing is chosen.
    std::vector<CDatabaseId> GetInstallationTypeIds() const;
    std::vector<CDatabaseId> GetMaterialIds() const;
    std::vector<CDatabaseId> GetWallTypeIds() const;

    /// The radio buttons that stand for `ids`, one per id that has a button, in the order of
    /// `ids`; for an empty list every button of the group, by ascending catalogue id.
    static std::vector<int> GetInstallationTypeRadioIds(const std::vector<CDatabaseId>& ids);
    static std::vector<int> GetMaterialRadioIds(const std::vector<CDatabaseId>& ids);
    static std::vector<int> GetWallTypeRadioIds(const std::vector<CDatabaseId>& ids);
    /// Builds the six radio-id maps (for each group, radio id to catalogue ids and back),
    /// once; start-up calls it before any filter is used, so that no worker thread builds
    /// them. Later calls change nothing.
    static void InitRadioIdMaps();

    /// Takes `ownerTransit` as owner, and `other`'s radio choices, type flags, EMC type (as
    /// the EMC level) and local-products flag. Class id, sleeve id and the changed flag stay.
    void CopyFrom(const CJBSProductsFilter& other, CJBSTransit* ownerTransit);

private:
    void setTypeFlag(std::uint32_t flag, bool on);

    bool m_localProductPreferred = true;
    int m_emcLevel = 0;
    bool m_changed = false;
    CJBSTransit* m_ownerTransit = nullptr;
    int m_installationTypeRadioId = NoInstallationTypeRadioId;
    int m_materialRadioId = NoMaterialRadioId;
    int m_wallTypeRadioId = NoWallTypeRadioId;
    CDatabaseId m_classId;
    CDatabaseId m_sleeveId;
    std::uint32_t m_typeFlags = 0;
};

#endif
