#ifndef KVX_FW_PROJECTDOCUMENT_H
#define KVX_FW_PROJECTDOCUMENT_H

#include <QString>

class CJBSObject;
class CJBSProject;
class CJBSTransit;
class QMenu;

/// What the frames and forms ask of the document of a project window: the project it shows,
/// and the mark of a change. The project document implements it as its second base; frames
/// and forms find it with dynamic_cast.
class ProjectDocument {
public:
    virtual ~ProjectDocument() = default;

    /// The project shown; never null while the document is open.
    virtual CJBSProject* GetProject() = 0;
    /// Sets the document's modified flag and, with `object`, the object's own, then has the
    /// project tree redraw its modified marks.
    virtual void SetModifiedAndRefresh(bool modified, CJBSObject* object) = 0;
    /// Creates (`show`) or deletes the packing-plan node of the transit selected in the
    /// project tree; 0 without a tree.
    virtual int ShowPackingPlanNode(bool show) = 0;
    /// Whether views must not read the project now: a worker is changing it, or has changed it
    /// and the views are not rebuilt from it yet (their nodes may point at objects it
    /// removed). A view that was told of a change then refreshes later.
    virtual bool IsProjectBusy() const { return false; }
    /// Makes menu `menuId` (the packing-plan, specification, drawing or drawings menu; 0 for
    /// the project menu) the document's menu; the frame shows it at its next menu update.
    /// Documents without page menus ignore it.
    virtual void SetPageMenu(int menuId) { (void)menuId; }
    /// The packing-plan popup of the document's packing-plan menu; null for documents without
    /// page menus.
    virtual QMenu* GetPackingPlanPopup() const { return nullptr; }
    /// The "current project" popup of the document's specification menu, which the project
    /// tree offers as its context menu; null for documents without page menus.
    virtual QMenu* GetProjectPopup() const { return nullptr; }

    // Editing the project from its tree; documents that cannot refuse (false, null).

    /// A new transit with a free name, added to the project; null when none is made.
    virtual CJBSTransit* CreateNewTransit() { return nullptr; }
    /// Takes `transit` out of the project and marks the project changed; the tree shows the
    /// mark once it has dropped the transit's node. False when nothing was removed.
    virtual bool RemoveTransit(CJBSTransit* transit) { (void)transit; return false; }
    /// Renames the project; false when refused.
    virtual bool RenameProject(const QString& name) { (void)name; return false; }
    /// Renames `transit`; false (after telling the user) when another transit has the name.
    virtual bool RenameTransit(CJBSTransit* transit, const QString& name)
    {
        (void)transit;
        (void)name;
        return false;
    }
};

#endif
