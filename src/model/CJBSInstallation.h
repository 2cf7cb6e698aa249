#ifndef KVX_MODEL_CJBSINSTALLATION_H
#define KVX_MODEL_CJBSINSTALLATION_H

#include "model/CPersistentObject.h"

/// How a transit's frame or sleeve is mounted: the main installation type and, for a wall
/// closed from both sides, the combination with the secondary side (class or sleeve
/// combination, secondary installation type, strip, depth). The secondary class and sleeve
/// and the two mirror flags are never stored; the installation resolver derives them from the
/// catalogue and sets them here.
class CJBSInstallation : public CPersistentObject {
public:
    /// The depth every reset gives, in millimetres.
    static constexpr int DefaultDepth = 100;

    CDatabaseId GetClassCombinationId() const { return m_classCombinationId; }
    void SetClassCombinationId(CDatabaseId id) { m_classCombinationId = id; }
    CDatabaseId GetSleeveCombinationId() const { return m_sleeveCombinationId; }
    void SetSleeveCombinationId(CDatabaseId id) { m_sleeveCombinationId = id; }
    /// The sealing strip.
    CDatabaseId GetStripId() const { return m_stripId; }
    void SetStripId(CDatabaseId id) { m_stripId = id; }
    CDatabaseId GetMainInstallationTypeId() const { return m_mainInstallationTypeId; }
    void SetMainInstallationTypeId(CDatabaseId id) { m_mainInstallationTypeId = id; }
    CDatabaseId GetSecondaryInstallationTypeId() const { return m_secondaryInstallationTypeId; }
    void SetSecondaryInstallationTypeId(CDatabaseId id) { m_secondaryInstallationTypeId = id; }
    CDatabaseId GetSecondaryClassId() const { return m_secondaryClassId; }
    void SetSecondaryClassId(CDatabaseId id) { m_secondaryClassId = id; }
    CDatabaseId GetSecondarySleeveId() const { return m_secondarySleeveId; }
    void SetSecondarySleeveId(CDatabaseId id) { m_secondarySleeveId = id; }

    bool IsFirstMirrored() const { return m_firstMirrored; }
    void SetFirstMirrored(bool mirrored) { m_firstMirrored = mirrored; }
    bool IsSecondMirrored() const { return m_secondMirrored; }
    void SetSecondMirrored(bool mirrored) { m_secondMirrored = mirrored; }

    /// The depth of the secondary side in millimetres: 0 after construction,
    /// `DefaultDepth` after any reset.
    int GetDepth() const { return m_depth; }
    /// The depth the frame is built to: `DefaultDepth` while none was given (0), as every
    /// reader of a stored depth restores it, so that a transit shows and specifies the same
    /// depth before and after it is stored.
    int GetFrameDepth() const { return m_depth == 0 ? DefaultDepth : m_depth; }
    void SetDepth(int depth) { m_depth = depth; }
    void ResetDepth() { m_depth = DefaultDepth; }

    /// A class or a sleeve combination is chosen.
    bool HasCombination() const
    {
        return m_classCombinationId.IsValid() || m_sleeveCombinationId.IsValid();
    }
    /// A main installation type and a combination are chosen.
    bool IsDefined() const { return m_mainInstallationTypeId.IsValid() && HasCombination(); }
    /// A secondary class or a secondary sleeve is set.
    bool HasSecondarySide() const { return m_secondaryClassId.IsValid() || m_secondarySleeveId.IsValid(); }

    /// Clears what the resolver derives for the secondary side: its class, sleeve,
    /// installation type and the second mirror flag.
    void ClearSecondaryDerived();
    /// `ClearSecondaryDerived`, clears the strip and resets the depth.
    void ClearSecondary();
    /// Clears both combinations, then `ClearSecondary`.
    void Clear();
    /// Clears the main installation type and the first mirror flag, then `Clear`.
    void Reset();

private:
    CDatabaseId m_classCombinationId;
    CDatabaseId m_sleeveCombinationId;
    CDatabaseId m_stripId;
    CDatabaseId m_mainInstallationTypeId;
    CDatabaseId m_secondaryInstallationTypeId;
    CDatabaseId m_secondaryClassId;
    CDatabaseId m_secondarySleeveId;
    bool m_firstMirrored = false;
    bool m_secondMirrored = false;
    int m_depth = 0;
};

#endif
