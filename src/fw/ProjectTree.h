#ifndef KVX_FW_PROJECTTREE_H
#define KVX_FW_PROJECTTREE_H

#include <QString>

class CJBSObject;
class CJBSTransit;

/// What the project document asks of the project tree of its window (a view of the
/// document's): the document finds the first of its views that implements it, as it finds
/// forms by CDRNForm. Every operation runs on the UI thread.
class ProjectTree {
public:
    virtual ~ProjectTree() = default;

    /// The model object of the selected node; null when nothing is selected.
    virtual CJBSObject* GetSelectedObject() const = 0;
    /// Redraws the texts of the transit nodes and of the root, with their modified marks.
    virtual void RefreshModifiedTexts() = 0;
    /// Redraws the state image of the selected transit's node.
    virtual void UpdateTransitStateImage() = 0;
    /// Builds the tree again from the project.
    virtual void OnInitialUpdate() = 0;
    /// Selects the root node.
    virtual void SelectRootItem() = 0;
    /// Selects the node after the selected one among its siblings (nothing selected when
    /// there is none).
    virtual void SelectNextSibling() = 0;
    /// Has the next rebuild show the journal import results.
    virtual void ShowImportResultsOnRebuild() = 0;
    /// Creates (`show`) or deletes the packing-plan node of the selected transit; the tree's
    /// result.
    virtual int ShowPackingPlanNode(bool show) = 0;
    /// The text of the root node.
    virtual void SetRootItemText(const QString& text) = 0;
    /// Inserts the node of `transit`, just added to the project, observes the transit,
    /// selects the node and marks the document modified.
    virtual void AddTransit(CJBSTransit* transit) = 0;
};

#endif
