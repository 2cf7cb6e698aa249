#ifndef KVX_CAD_DOCUMENT_ROBJECT_H
#define KVX_CAD_DOCUMENT_ROBJECT_H

#include "cad/variant/RVariant.h"

#include <map>
#include <memory>
#include <string>

class RDocument;

/// The base of every object a drawing document stores: its document (not owned, may be
/// null), its id and handle (`InvalidId` / `InvalidHandle` until the storage assigns them),
/// the undone and protected flags and free-form custom properties by title and key. A copy
/// (and so every `clone`) copies all of them, the properties deeply.
class RObject {
public:
    static constexpr int InvalidId = -1;
    static constexpr int InvalidHandle = -1;

    explicit RObject(RDocument* document, int id = InvalidId);
    virtual ~RObject() = default;

    /// A new heap object of the same class holding a copy of every field.
    virtual std::unique_ptr<RObject> clone() const = 0;
    /// Stores the undone flag: an undone object stays stored but queries leave it out. Undoing
    /// the document's current layer makes layer "0" current; undoing its current block makes
    /// the model space current. Clearing the flag changes nothing else.
    virtual void setUndone(bool undone);
    virtual bool isSelected() const = 0;
    virtual int getComplexity() const { return 0; }

    RDocument* getDocument() const { return m_document; }
    void setDocument(RDocument* document) { m_document = document; }
    int getId() const { return m_id; }
    int getHandle() const { return m_handle; }
    /// Written by the storage (`RStorage::setObjectId`, `RStorage::setObjectHandle`).
    void setId(int id) { m_id = id; }
    void setHandle(int handle) { m_handle = handle; }
    bool isUndone() const { return m_undone; }
    bool isProtected() const { return m_protected; }
    void setProtected(bool isProtected) { m_protected = isProtected; }

    /// The value stored under `title` and `key`, else `defaultValue`.
    RVariant getPropertyValue(
        const std::string& title, const std::string& key, const RVariant& defaultValue) const;
    /// Stores `value` under `title` and `key`, replacing an earlier value; returns it.
    RVariant setPropertyValue(
        const std::string& title, const std::string& key, const RVariant& value);

protected:
    RObject(const RObject&) = default;
    RObject& operator=(const RObject&) = default;

private:
    RDocument* m_document = nullptr;
    int m_id = InvalidId;
    int m_handle = InvalidHandle;
    bool m_undone = false;
    bool m_protected = false;
    std::map<std::string, std::map<std::string, RVariant>> m_properties;
};

#endif
