#ifndef KVX_UI_DIALOGS_CMODULESINFO_H
#define KVX_UI_DIALOGS_CMODULESINFO_H

#include "ui/dialogs/CLogoDlg.h"

#include <array>

class CSealingModules;
class QTreeWidget;

/// The window "Информация об уплотнительных модулях": the regular, compact and underground
/// sealing modules of the catalogue, each group in a list with the module's name and its
/// smallest and largest cable diameter (two decimals). The lists are filled once, from the
/// recordsets given before the window is created; closing hides the window.
class CModulesInfo : public CLogoDlg {
    Q_OBJECT
public:
    explicit CModulesInfo(QWidget* parent = nullptr);

    /// The recordsets of the three groups (not owned; read only by OnInitDialog()).
    void SetRecordsets(CSealingModules* regular, CSealingModules* compact, CSealingModules* underground);
    /// Fills the lists from the recordsets.
    bool OnInitDialog() override;
    /// Replaces the rows of `list` by the rows of `recordset` from its current row on; a
    /// missing or closed recordset leaves the list empty.
    static void FillList(CSealingModules* recordset, QTreeWidget* list);

    /// The list of the regular (0), compact (1) or underground (2) modules.
    QTreeWidget* moduleList(int group) const { return m_lists.at(group); }

private:
    std::array<QTreeWidget*, 3> m_lists {};
    std::array<CSealingModules*, 3> m_recordsets {};
};

#endif
