#ifndef KVX_MODEL_CJBSSEALEDMODULE_H
#define KVX_MODEL_CJBSSEALEDMODULE_H

#include "model/CJBSSealedObject.h"
#include "model/CJBSTransitCablesPipes.h"

class CJBSCablesType;
class CJBSTransit;

/// A sealing module: a sealed object that carries cables and pipes of its transit within its
/// diameter range, up to its number of cable places. Moving or turning a module revalidates
/// the transit that made it. The cable list owns no cable.
class CJBSSealedModule : public CJBSSealedObject {
public:
    /// Rotation states: 0, 1, 2 or 3 quarter turns.
    enum Rotation {
        RotationNone = 0,
        RotationQuarter = 1,
        RotationHalf = 2,
        RotationThreeQuarters = 4
    };

    /// `owner` (not owned) is the transit that created the module, or null.
    explicit CJBSSealedModule(CJBSTransit* owner = nullptr)
        : CJBSSealedObject(KindModule)
        , m_owner(owner)
    {
    }

    CJBSTransit* GetOwner() const { return m_owner; }

    /// Also revalidates the owner transit.
    void SetPosition(double x, double y) override;
    /// Also revalidates the owner transit.
    void ClearPosition() override;
    /// Selected, or carrying at least one cable.
    bool IsKept() const override;

    QString GetName() const { return m_name; }
    void SetName(const QString& name) { m_name = name; }
    QString GetPackPlanImage() const { return m_packPlanImage; }
    void SetPackPlanImage(const QString& image) { m_packPlanImage = image; }
    QString GetPackPlanExImage() const { return m_packPlanExImage; }
    void SetPackPlanExImage(const QString& image) { m_packPlanExImage = image; }
    void GetDiameterRange(double& minimum, double& maximum) const;
    void SetDiameterRange(double minimum, double maximum);
    int GetCablesPlacesNum() const { return m_cablesPlaces; }
    void SetCablesPlacesNum(int places) { m_cablesPlaces = places; }
    bool IsWoc() const { return m_woc; }
    void SetWoc(bool woc) { m_woc = woc; }

    CJBSTransitCablesPipes& GetCables() { return m_cables; }
    const CJBSTransitCablesPipes& GetCables() const { return m_cables; }
    /// Appends `cable`; nothing for null.
    void AddCable(CJBSProjectCablePipe* cable);
    /// Removes the first occurrence of `cable`; nothing when absent.
    void RemoveCable(CJBSProjectCablePipe* cable);
    /// Empties the list; the cables stay alive.
    void ClearCables() { m_cables.RemoveAll(/*bDelete=*/false); }
    bool ContainsCable(const CJBSProjectCablePipe* cable) const;
    bool IsEmpty() const { return m_cables.GetCount() == 0; }
    bool HasFreePlaces() const { return m_cables.GetCount() < m_cablesPlaces; }
    /// Whether a cable of `diameter` fits the range with `reservePercent` above the diameter
    /// left free: diameter > minimum - 1e-6 and maximum + 1e-6 > (1 + reserve / 100) x
    /// diameter.
    bool Fits(double diameter, double reservePercent) const;
    /// Appends every cable whose effective diameter does not fit with no reserve.
    void CollectUnfitCables(CJBSContainer<CJBSProjectCablePipe>& list) const;
    /// The type of the first cable (not pipe) that has one, or null.
    CJBSCablesType* GetFirstCableType() const;

    int GetRotation() const { return m_rotation; }
    /// Turns the module one quarter further (states 0, 1, 2, 4, 0), moving its top-left
    /// corner so that the footprint keeps its place, and revalidates the owner. A module that
    /// is not placed stays unplaced.
    void Rotate();
    /// Stores `state`; with `apply` the module turns 1, 2 or 3 quarters for states 1, 2, 4.
    void SetRotation(int state, bool apply);
    /// Rotation state 1 or 4.
    bool IsQuarterTurned() const;

private:
    void revalidateOwner() const;

    CJBSTransitCablesPipes m_cables;
    QString m_name;
    QString m_packPlanImage;
    QString m_packPlanExImage;
    double m_minDiameter = 0.0;
    double m_maxDiameter = 0.0;
    int m_cablesPlaces = 0;
    bool m_woc = false;
    CJBSTransit* m_owner;
    int m_rotation = RotationNone;
};

#endif
