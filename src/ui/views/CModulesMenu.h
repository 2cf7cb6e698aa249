#ifndef KVX_UI_VIEWS_CMODULESMENU_H
#define KVX_UI_VIEWS_CMODULESMENU_H

#include "catalogue/CDRNDictionary.h"
#include "design/CJBSSealedModulesGroupsCollection.h"

#include <memory>

class CDRNStorage;
class CJBSSealedObjects;
class QAction;
class QMenu;
class QWidget;

/// The popup menu of a transit's modules still waiting to be placed: the kept modules in
/// groups of equal size and catalogue module, one item per group with unplaced modules,
/// smallest first. Each item carries its group; the groups belong to the menu and live until
/// it is emptied or filled again.
class CModulesMenu {
public:
    CModulesMenu(CDRNStorage* database, QWidget* parent);
    virtual ~CModulesMenu();
    CModulesMenu(const CModulesMenu&) = delete;
    CModulesMenu& operator=(const CModulesMenu&) = delete;

    QMenu* GetMenu() const { return m_menu.get(); }

    /// Deletes the items and the groups.
    void RemoveAllItems();
    /// Groups the kept modules of `objects` and lists the groups that have unplaced modules:
    /// for `rows` with the number of rows of section width `sectionWidth` their unplaced
    /// modules make, otherwise with the number of unplaced modules. Names follow `ex`.
    /// Nothing changes when `objects` is null or empty.
    void Fill(const CJBSSealedObjects* objects, bool rows, int sectionWidth, bool ex);
    /// Puts `module` into the first group of its size and catalogue module, else into a new
    /// group; false only for a null module.
    bool AddModule(CJBSSealedModule* module);
    /// The group that item `action` of this menu carries; null for any other action.
    CJBSSealedModulesGroup* GetGroup(const QAction* action) const;
    /// The item of the last group of catalogue module `typeId` that still has unplaced
    /// modules; null when there is none.
    QAction* FindItemForModule(const CDatabaseId& typeId) const;
    /// Posts the choice of `FindItemForModule` (`typeId`), looked up again when it runs, so
    /// that the menu may be rebuilt in between; false when there is no such item now.
    bool PostCommandForModule(const CDatabaseId& typeId);

private:
    CDRNDictionary m_dictionary;
    std::unique_ptr<QMenu> m_menu;
    CJBSSealedModulesGroupsCollection<lessSizeId> m_groups;
};

#endif
