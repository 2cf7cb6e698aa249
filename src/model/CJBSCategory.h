#ifndef KVX_MODEL_CJBSCATEGORY_H
#define KVX_MODEL_CJBSCATEGORY_H

#include "model/CPersistentObject.h"

#include <QString>

/// A category of cables or of pipes from the reference book.
class CJBSCategory : public CPersistentObject {
public:
    explicit CJBSCategory(bool isCable)
        : m_isCable(isCable)
    {
    }

    bool IsCable() const { return m_isCable; }

    /// The stored name, or the empty text while the category has no record id.
    QString GetName() const;
    void SetName(const QString& name) { m_name = name; }

private:
    bool m_isCable;
    QString m_name;
};

#endif
