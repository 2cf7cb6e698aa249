#ifndef KVX_FW_PROJECTDOCUMENT_H
#define KVX_FW_PROJECTDOCUMENT_H

class CJBSProject;

/// What the frames ask of the document of a project window: the project it shows. The
/// project document implements it as its second base; frames find it with dynamic_cast.
class ProjectDocument {
public:
    virtual ~ProjectDocument() = default;

    /// The project shown; never null while the document is open.
    virtual CJBSProject* GetProject() = 0;
};

#endif
