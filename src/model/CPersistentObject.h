#ifndef KVX_MODEL_CPERSISTENTOBJECT_H
#define KVX_MODEL_CPERSISTENTOBJECT_H

#include "db/CDatabaseId.h"

/// Base of every model object that is stored as a database row. The id is null until the
/// row exists; a mapper inserts an object without id and updates one with an id.
class CPersistentObject {
public:
    CPersistentObject() = default;
    virtual ~CPersistentObject() = default;

    /// Whether the object has a row, i.e. its id is valid.
    virtual bool HasId() const;
    /// Forgets the row id, so that the next save inserts the object again.
    virtual void ResetId();

    CDatabaseId GetId() const { return m_id; }
    void SetId(CDatabaseId id) { m_id = id; }

private:
    CDatabaseId m_id;
};

#endif
