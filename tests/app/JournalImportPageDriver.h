#ifndef KVX_TESTS_APP_JOURNALIMPORTPAGEDRIVER_H
#define KVX_TESTS_APP_JOURNALIMPORTPAGEDRIVER_H

#include "ui/controls/CComboBoxListCtrl.h"
#include "ui/views/CCablesPipesGroupsForm.h"

#include <QString>

class ScriptedPrompts;

using JournalImportForm = CCablesPipesGroupsForm;

/// Works the journal import page as a person does: the file chooser, the role list and the
/// load button.
namespace JournalImportPageDriver {

/// The rows of the role list in cable mode.
enum RoleRow : int {
    JournalIdRoleRow = 0,
    DiameterRoleRow = 1,
    MarkRoleRow = 2,
    VeinsRoleRow = 3,
    CableTypeRoleRow = 4,
    RouteRoleRow = 5
};

/// The combo box of the role list `roles` that is shown; null when none is.
CComboBoxListCtrl::CListComboBox* shownChoice(const CComboBoxListCtrl* roles);
/// Clicks "..." and picks `path` in the chooser, which `prompts` answers; an empty path
/// cancels it.
void pickFile(ScriptedPrompts& prompts, JournalImportForm* form, const QString& path);
/// Clicks row `row` of the role list and chooses item `item` (0 is "---") of its drop-down.
void chooseRole(JournalImportForm* form, int row, int item);
/// Clicks the main part of the load button.
void clickLoad(JournalImportForm* form);
/// Opens the load button's menu with its arrow and clicks item `item`.
void chooseLoadMenuItem(JournalImportForm* form, int item);

} // namespace JournalImportPageDriver

#endif
