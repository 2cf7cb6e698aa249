/*
 * Turns a transit's modules into menu items that point at groups of equal modules. `Fill` collects
 * the kept modules into groups, sorts them and stores a raw group pointer in each item; `GetGroup`
 * and `FindItemForModule` read it back. Items and groups therefore have to be emptied together,
 * and a pointer taken from an item is good until the next `Fill` or `RemoveAllItems`.
 */
#include "ui/views/CModulesMenu.h"

#include "design/CJBSPackingPlan.h"
#include "model/CJBSSealedObjects.h"
#include "platform/StringTable.h"

#include <QAction>
#include <QMenu>
#include <QTimer>

namespace {

CJBSSealedModulesGroup* groupData(const QAction* action)
{
    // The pointer must be cast back to the very type that `Fill` stored, as a `void*` carries no
    // type to check.
    return action ? static_cast<CJBSSealedModulesGroup*>(action->data().value<void*>()) : nullptr;
}

} // namespace

CModulesMenu::CModulesMenu(CDRNStorage* database, QWidget* parent)
    : m_dictionary(database)
    , m_menu(std::make_unique<QMenu>(parent))
{
}

CModulesMenu::~CModulesMenu() = default;

void CModulesMenu::RemoveAllItems()
{
    // Items go before the groups they point into.
    m_menu->clear();
    m_groups.Clear();
}

bool CModulesMenu::AddModule(CJBSSealedModule* module)
{
    return CJBSPackingPlan::AddModuleToGroups(m_groups, module);
}

void CModulesMenu::Fill(const CJBSSealedObjects* objects, bool rows, int sectionWidth, bool ex)
{
    // Leaves the former items standing, so a caller that wants an empty menu calls
    // `RemoveAllItems` itself.
    if (!objects || objects->GetCount() == 0)
        return;
    RemoveAllItems();
    for (int i = 0; i < objects->GetCount(); ++i) {
        CJBSSealedModule* module = objects->GetModuleAt(i);
        if (module && module->IsKept())
            AddModule(module);
    }
    // Largest first, listed from the end: the smallest group is the first item.
    m_groups.SortDescending();
    for (int i = m_groups.GetCount() - 1; i >= 0; --i) {
        CJBSSealedModulesGroup* group = m_groups.GetAt(i);
        const int unplaced = group->CountUnplacedModules();
        // Groups hold placed modules too; one with nothing left to place gets no item.
        if (unplaced == 0)
            continue;
        double width = 0.0;
        double height = 0.0;
        CDatabaseId typeId;
        double firstDiameter = 0.0;
        group->GetKey(width, height, typeId, firstDiameter);
        const QString name = m_dictionary.GetModuleDisplayName(typeId, ex);
        QString text;
        if (rows) {
            const int rowWidth = unplaced * static_cast<int>(width);
            // Rounds up to whole rows: 5 modules of width 40 make 200, and a section of 120 gives
            // (200 + 119) / 120 = 2. A section width of 0 gives 0 instead of a division by zero.
            const int count = sectionWidth > 0 ? (rowWidth + sectionWidth - 1) / sectionWidth : 0;
            text = StringTable::text(10757).arg(name).arg(count);
        } else {
            text = StringTable::text(10758).arg(name).arg(unplaced);
        }
        QAction* item = m_menu->addAction(text);
        item->setData(QVariant::fromValue<void*>(group));
    }
}

CJBSSealedModulesGroup* CModulesMenu::GetGroup(const QAction* action) const
{
    // Membership is tested first because other menus keep different data in their actions, such as
    // filler ids, which must not be read as a pointer.
    if (!action || !m_menu->actions().contains(const_cast<QAction*>(action)))
        return nullptr;
    return groupData(action);
}

QAction* CModulesMenu::FindItemForModule(const CDatabaseId& typeId) const
{
    if (!typeId.IsValid())
        return nullptr;
    CJBSSealedModulesGroup* chosen = nullptr;
    for (int i = 0; i < m_groups.GetCount(); ++i) {
        CJBSSealedModulesGroup* group = m_groups.GetAt(i);
        // Later matches overwrite earlier ones, and after the descending sort the last is the
        // smallest. The count is taken now, not when the menu was filled.
        if (group->GetModuleTypeId() == typeId && group->CountUnplacedModules() > 0)
            chosen = group;
    }
    if (!chosen)
        return nullptr;
    for (QAction* item : m_menu->actions()) {
        if (groupData(item) == chosen)
            return item;
    }
    return nullptr;
}

bool CModulesMenu::PostCommandForModule(const CDatabaseId& typeId)
{
    if (!FindItemForModule(typeId))
        return false;
    // Bound to the menu, so the call is dropped if the menu is destroyed before it runs.
    QTimer::singleShot(0, m_menu.get(), [this, typeId] {
        if (QAction* item = FindItemForModule(typeId))
            item->trigger();
    });
    return true;
}
