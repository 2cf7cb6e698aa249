#ifndef KVX_MODEL_CJBSCABLESTYPE_H
#define KVX_MODEL_CJBSCABLESTYPE_H

#include "model/CPersistentObject.h"

#include <QString>

#include <cstdint>
#include <memory>

class CJBSCablesTypes;
class CJBSSealedModule;

/// A cable type from the reference book: a name, a colour, a sort order and the other types
/// whose cables may share a sealing module with cables of this type. The type owns its
/// compatible-types list, not the types in it.
class CJBSCablesType : public CPersistentObject {
public:
    CJBSCablesType();
    ~CJBSCablesType() override;
    CJBSCablesType(const CJBSCablesType&) = delete;
    CJBSCablesType& operator=(const CJBSCablesType&) = delete;

    /// The stored name, or the empty text while the type has no record id.
    QString GetName() const;
    void SetName(const QString& name) { m_name = name; }

    /// The colour as stored in the database: 0x00BBGGRR, white 0xFFFFFF by default.
    std::uint32_t GetColor() const { return m_color; }
    void SetColor(std::uint32_t color) { m_color = color; }

    int GetSortOrder() const { return m_sortOrder; }
    void SetSortOrder(int sortOrder) { m_sortOrder = sortOrder; }

    /// Appends `type` to the compatible types, creating the list on first use.
    void AddCompatible(CJBSCablesType* type);
    /// Creates an empty compatible-types list when the type has none.
    void EnsureCompatibleList();
    /// Drops the compatible-types list (the types in it stay alive).
    void ClearCompatible();
    bool HasCompatibleList() const { return m_compatible != nullptr; }
    /// The compatible types; null until a list exists.
    const CJBSCablesTypes* GetCompatibleTypes() const { return m_compatible.get(); }

    /// True when `other` is null, is this type or has an equal id; otherwise true exactly
    /// when the compatible-types list holds a type with `other`'s id.
    bool IsCompatibleWith(const CJBSCablesType* other) const;
    /// True when every cable (not pipe) of `module` that has a type has this type's id or a
    /// type this type is compatible with; true for a null module.
    bool IsCompatibleWithModule(const CJBSSealedModule* module) const;

private:
    QString m_name;
    std::uint32_t m_color = 0xFFFFFF;
    int m_sortOrder = 0;
    std::unique_ptr<CJBSCablesTypes> m_compatible;
};

#endif
