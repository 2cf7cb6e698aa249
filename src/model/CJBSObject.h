#ifndef KVX_MODEL_CJBSOBJECT_H
#define KVX_MODEL_CJBSOBJECT_H

#include <QString>

#include <utility>

class CJBSEntitiesObserver;

/// Base of the named model objects (project, transit, sealed frame): a name, the project's
/// unique id text, the observer that receives removed children, and a modified flag.
class CJBSObject {
public:
    /// What `GetKind` answers.
    enum Kind { KindObject = 0, KindTransit = 1, KindProject = 2 };

    CJBSObject() = default;
    virtual ~CJBSObject() = default;

    virtual int GetKind() const;

    QString GetName() const { return m_name; }
    void SetName(const QString& name) { m_name = name; }

    /// The project's unique id (a transit carries its project's); compared only as text.
    QString GetUid() const { return m_uid; }
    void SetUid(QString uid) { m_uid = std::move(uid); }

    /// The receiver of removed children; not owned, null when there is none.
    CJBSEntitiesObserver* GetObserver() const { return m_observer; }
    void SetObserver(CJBSEntitiesObserver* observer) { m_observer = observer; }

    /// Set by the document when the user changes the object; read by the save code.
    bool IsModified() const { return m_modified; }
    void SetModified(bool modified) { m_modified = modified; }

private:
    QString m_name;
    QString m_uid;
    CJBSEntitiesObserver* m_observer = nullptr;
    bool m_modified = false;
};

#endif
