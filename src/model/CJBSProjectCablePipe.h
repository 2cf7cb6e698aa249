#ifndef KVX_MODEL_CJBSPROJECTCABLEPIPE_H
#define KVX_MODEL_CJBSPROJECTCABLEPIPE_H

#include "model/CJBSCablePipe.h"
#include "model/CJBSContainer.h"

#include <utility>

class CExcelCable;
class CJBSTransit;
class CJBSTransits;

/// One cable or pipe of a project. Mark, category and cable type are entries of the
/// project's reference books and are not owned; the route lists the transits the cable runs
/// through, in route order, and owns none of them.
class CJBSProjectCablePipe : public CJBSCablePipe {
public:
    /// Bits of the import flags, set by the spreadsheet merge and the transit merges.
    enum ImportFlag {
        ImportTouched = 1, ///< touched by the current import (set together with ImportPending)
        ImportNew = 2,
        ImportChanged = 4,
        ImportRemovedFromTransit = 8, ///< only ever cleared by the model
        ImportPending = 16, ///< waits for the transit merge
        ImportMoved = 32, ///< taken into or out of a transit by the current import
        ImportAllFlags = 63
    };

    CJBSProjectCablePipe() = default;

    CJBSMark* GetMark() const override { return m_mark; }
    CJBSCategory* GetCategory() const override { return m_category; }
    CJBSCablesType* GetCablesType() const override { return m_cablesType; }
    /// The mark's diameter when the cable has a mark, else its own.
    double GetDiameter() const override;
    /// The cable number of the cable journal; the key by which imports find a cable.
    QString GetJournalId() const override { return m_journalId; }
    bool IsCable() const override { return m_isCable; }
    bool IsPlastic() const override { return m_isPlastic; }
    void SetCategory(CJBSCategory* category) override { m_category = category; }
    void SetMark(CJBSMark* mark) override { m_mark = mark; }
    void SetCablesType(CJBSCablesType* type) override { m_cablesType = type; }
    void SetCable(bool isCable) override { m_isCable = isCable; }
    void SetJournalId(QString journalId) override { m_journalId = std::move(journalId); }
    void SetDiameter(double diameter) override { m_diameter = diameter; }
    void SetPlastic(bool isPlastic) override { m_isPlastic = isPlastic; }

    /// Takes over `other`'s id, effective diameter, journal id, kind, plastic flag, cable
    /// type, category and mark; nothing when `other` is null. The route is not copied.
    void CopyFrom(const CJBSProjectCablePipe* other);

    bool HasRoute() const { return m_route.GetCount() > 0; }
    /// Appends every transit of the route to `list` with `AddWithOwner` (copying defaults).
    void CopyRouteInto(CJBSTransits& list) const;
    /// Appends to `record`'s route one entry per transit of the route, in order: its name,
    /// its created- and changed-by-import flags, and whether it is the last.
    void FillRoute(CExcelCable& record) const;
    CJBSContainer<CJBSTransit>& GetRoute() { return m_route; }
    const CJBSContainer<CJBSTransit>& GetRoute() const { return m_route; }

    int GetImportFlags() const { return m_importFlags; }
    void SetImportFlags(int mask) { m_importFlags |= mask; }
    void ClearImportFlags(int mask) { m_importFlags &= ~mask; }
    bool IsNew() const { return m_importFlags & ImportNew; }
    bool IsChanged() const { return m_importFlags & ImportChanged; }
    bool IsPending() const { return m_importFlags & ImportPending; }
    bool IsMoved() const { return m_importFlags & ImportMoved; }
    /// Changed by the current import, in itself (mark, diameter) or in its route: what the
    /// import's summaries list as a changed cable.
    bool IsChangedOrMoved() const { return m_importFlags & (ImportChanged | ImportMoved); }

private:
    CJBSMark* m_mark = nullptr;
    CJBSCategory* m_category = nullptr;
    CJBSCablesType* m_cablesType = nullptr;
    QString m_journalId;
    double m_diameter = 3.0;
    bool m_isCable = true;
    bool m_isPlastic = false;
    int m_importFlags = 0;
    CJBSContainer<CJBSTransit> m_route;
};

#endif
