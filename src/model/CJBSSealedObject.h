#ifndef KVX_MODEL_CJBSSEALEDOBJECT_H
#define KVX_MODEL_CJBSSEALEDOBJECT_H

#include "model/CPersistentObject.h"
#include "model/PlanRect.h"

#include <QString>

/// A product placed in a transit's frame opening: a sealing module, a compression unit or a
/// cover plate. Coordinates are millimetres from the lower-left corner of the opening, y
/// upwards; the position is the top-left corner, stored as whole millimetres, (-1, -1) while
/// not placed. The exclusion region is the part of the object that others may overlap, kept
/// relative to the object's lower-left corner. Sizes, weight and pictures come from the
/// catalogue; the persistence code sets them.
class CJBSSealedObject : public CPersistentObject {
public:
    enum Kind { KindModule = 0, KindCompressionUnit = 1, KindCoverPlate = 2 };
    /// Corners of the packing area an object can be fixed to (0: an ordinary position).
    enum SpecialPosition {
        SpecialPosUpperLeft = 1,
        SpecialPosUpperRight = 2,
        SpecialPosLowerRight = 4,
        SpecialPosLowerLeft = 8
    };

    explicit CJBSSealedObject(int kind)
        : m_kind(kind)
    {
    }

    int GetKind() const { return m_kind; }
    bool IsSelected() const { return m_selected; }
    void SetSelected(bool selected) { m_selected = selected; }
    /// The catalogue row of the module, compression unit or cover plate.
    CDatabaseId GetComponentId() const { return m_componentId; }
    void SetComponentId(CDatabaseId id) { m_componentId = id; }
    /// Kilograms.
    double GetWeight() const { return m_weight; }
    void SetWeight(double weight) { m_weight = weight; }

    void GetExternalSize(double& width, double& height) const;
    void SetExternalSize(double width, double height);
    /// Sets the exclusion region from its lower-left corner and size, relative to the
    /// object's lower-left corner (truncated to whole millimetres).
    void SetRect(double x, double y, double width, double height);

    void GetPosition(double& x, double& y) const;
    /// Stores the top-left corner truncated to whole millimetres.
    virtual void SetPosition(double x, double y);
    virtual void ClearPosition();
    /// Both coordinates differ from -1.
    bool IsPlaced() const;
    void GetCenter(double& x, double& y) const;
    /// The outline in the opening; the null rectangle while the position is (-1, -1).
    PlanRect GetBoundingRect() const;
    /// Whether the outline is not null and holds (x, y), edges included. A point left of or
    /// above the position, or clear of the unrounded size by more than 1, is answered without
    /// building the outline: the plan's searches ask this of every object.
    bool ContainsPoint(int x, int y) const
    {
        if (x < m_x || y > m_y || x > m_x + m_width + 1.0 || y < m_y - m_height - 1.0)
            return false;
        const PlanRect bounds = GetBoundingRect();
        return !bounds.isNull() && bounds.contains(x, y);
    }
    /// The exclusion region in the opening (unshifted while the outline is null); the null
    /// rectangle when the object has none.
    PlanRect GetRect() const;
    /// Whether the outline overlaps the opening 0..width x 0..height.
    bool IntersectsArea(double width, double height) const;

    int GetSpecialPos() const { return m_specialPos; }
    /// Stores `value` and turns the object into it, relative to its current turn: a
    /// compression unit twice for the upper-left corner, another object once, twice or
    /// three times for the upper-right, lower-right and lower-left corners.
    void SetSpecialPos(int value);
    bool HasSpecialPos() const { return m_specialPos != 0; }

    /// Whether a redesign keeps the object (unplaced): selected.
    virtual bool IsKept() const { return m_selected; }

    /// The packing-plan picture; ".jpg" is appended unless the name already ends with it in
    /// any letter case.
    QString GetImage() const { return m_image; }
    void SetImage(const QString& image);
    QString GetSecondImage() const { return m_secondImage; }
    void SetSecondImage(const QString& image);

protected:
    /// One quarter turn: the exclusion region turns with the object, width and height are
    /// exchanged, the position stays.
    void turnQuarter();

private:
    bool m_selected = false;
    int m_kind;
    CDatabaseId m_componentId;
    int m_x = -1;
    int m_y = -1;
    double m_width = 0.0;
    double m_height = 0.0;
    double m_weight = 0.0;
    PlanRect m_exclusion;
    QString m_image;
    QString m_secondImage;
    int m_specialPos = 0;
};

#endif
