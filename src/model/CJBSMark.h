#ifndef KVX_MODEL_CJBSMARK_H
#define KVX_MODEL_CJBSMARK_H

#include "model/CPersistentObject.h"

#include <QString>

class CJBSCategory;

/// A mark (brand) of cables or of pipes from the reference book: a name, for cables the
/// cores and cross-section ("veins"), the external diameter and an optional category.
class CJBSMark : public CPersistentObject {
public:
    explicit CJBSMark(bool isCable)
        : m_isCable(isCable)
    {
    }

    bool IsCable() const { return m_isCable; }

    /// The stored name, or the empty text while the mark has no record id.
    QString GetName() const;
    void SetName(const QString& name) { m_name = name; }
    /// `GetName`, one blank, then the veins (a pipe mark therefore ends in a blank).
    QString GetFullName() const;

    QString GetVeins() const { return m_veins; }
    void SetVeins(const QString& veins) { m_veins = veins; }

    /// The external diameter in millimetres.
    double GetDiameter() const { return m_diameter; }
    void SetDiameter(double diameter) { m_diameter = diameter; }

    /// Not owned; null when the mark has no category.
    CJBSCategory* GetCategory() const { return m_category; }
    void SetCategory(CJBSCategory* category) { m_category = category; }

    /// Flags of the spreadsheet import: the lock flag, and whether the import changed the
    /// mark's diameter.
    bool IsLocked() const { return m_locked; }
    void SetLocked(bool locked) { m_locked = locked; }
    bool IsDiameterChanged() const { return m_diameterChanged; }
    void SetDiameterChanged(bool changed) { m_diameterChanged = changed; }

private:
    bool m_isCable;
    QString m_name;
    QString m_veins;
    double m_diameter = 0.0;
    CJBSCategory* m_category = nullptr;
    bool m_locked = false;
    bool m_diameterChanged = false;
};

#endif
