// The editing commands of the transit cables and pipes form: one row, or the selected rows
// together, through the edit dialog.

#include "ui/dialogs/CTransitCablesPipes.h"

#include "fw/CommandIds.h"
#include "model/CJBSCablesType.h"
#include "model/CJBSProject.h"
#include "model/CJBSProjectCablePipe.h"
#include "model/CJBSTransit.h"
#include "model/CTransitCableUIItem.h"
#include "platform/MessageService.h"
#include "ui/controls/CColorList.h"
#include "ui/controls/DiameterList.h"
#include "ui/dialogs/CEditTransitCablePipe.h"
#include "ui/dialogs/CableEntryFields.h"
#include "ui/dialogs/TransitCableRows.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

enum : int {
    MissingDiameterText = 20103,
    JournalIdInTransitText = 20111,
    JournalIdInProjectText = 20190
};

using Values = CEditTransitCablePipe::Values;

/// The texts a row shows, and its cable's type, as the dialog starts from them.
Values rowValues(const QTreeWidgetItem& row, const CJBSProjectCablePipe& cable)
{
    using namespace TransitCableRows;
    Values values;
    values.markText = row.text(MarkColumn);
    values.categoryText = row.text(CategoryColumn);
    values.journalIdText = row.text(JournalIdColumn);
    values.diameterText = row.text(DiameterColumn);
    values.cablesType = cable.GetCablesType();
    return values;
}

QString typeName(const CJBSCablesType* type)
{
    return type ? type->GetName() : QString();
}

} // namespace

std::optional<CTransitCablesPipes::Edit> CTransitCablesPipes::runEditDialog(
    const Values& start, bool severalRows)
{
    CEditTransitCablePipe dialog(m_storage, m_transit, m_cables, start, severalRows, this);
    if (dialog.DoModal() != fw::IdOk)
        return std::nullopt;
    const Values& chosen = dialog.GetValues();
    const double diameter = DiameterList::ParseDiameter(chosen.diameterText);
    if (!DiameterList::IsPossibleDiameter(diameter)) {
        MessageService::current().message(MissingDiameterText, MessageService::Icon::Stop);
        return std::nullopt;
    }
    return Edit { chosen, diameter };
}

bool CTransitCablesPipes::isJournalIdFree(
    const CJBSProjectCablePipe& cable, const QString& journalId) const
{
    if (journalId.isEmpty() || journalId == cable.GetJournalId())
        return true;
    const CJBSProject* project = m_transit->GetProject();
    if (project && project->FindCablePipeByJournalId(journalId)) {
        MessageService::current().message(JournalIdInProjectText, MessageService::Icon::Stop);
        return false;
    }
    if (m_transit->ContainsJournalId(journalId)) {
        MessageService::current().message(JournalIdInTransitText, MessageService::Icon::Stop);
        return false;
    }
    return true;
}

void CTransitCablesPipes::applyEdit(int row, CJBSProjectCablePipe* cable, const Values& values,
    const QString& journalId, double diameter)
{
    const double oldDiameter = cable->GetDiameter();
    const bool oldPlastic = cable->IsPlastic();
    cable->SetCablesType(values.cablesType);
    SetRowTexts(row, journalId, values.markText, values.categoryText, typeName(values.cablesType),
        DiameterList::FormatDiameter(diameter), values.plastic,
        TransitCableRows::StatusTextId(*cable), QString());
    ApplyEntryToCable(cable, journalId, values.markId, values.categoryId,
        values.cablesType ? values.cablesType->GetId() : CDatabaseId(), diameter, values.plastic);
    refreshRowModule(row);
    if (m_transit->IsSpecialModulesType())
        ResetFrameChoice(
            std::abs(cable->GetDiameter() - oldDiameter) > 1e-6, cable->IsPlastic() != oldPlastic);
}

void CTransitCablesPipes::OnEdit()
{
    const std::vector<int> rows = selectedRows();
    if (rows.empty() || !m_transit)
        return;
    const int row = rows.front();
    CTransitCableUIItem* object = rowObject(row);
    if (!object || !object->cable)
        return;
    CJBSProjectCablePipe* cable = object->cable;
    Values start = rowValues(*m_list->topLevelItem(row), *cable);
    start.plastic = cable->IsPlastic();
    // A journal id in use opens the dialog again with the row's values.
    for (;;) {
        const std::optional<Edit> edit = runEditDialog(start, /*severalRows=*/false);
        if (!edit)
            return;
        if (!isJournalIdFree(*cable, edit->values.journalIdText))
            continue;
        applyEdit(row, cable, edit->values, edit->values.journalIdText, edit->diameter);
        break;
    }
    ReportUnfitCables();
    sortRows();
    markModified();
}

CEditTransitCablePipe::Values CTransitCablesPipes::GetCommonValues(
    const std::vector<int>& rows) const
{
    const CTransitCableUIItem* first = rowObject(rows.front());
    Values common = rowValues(*m_list->topLevelItem(rows.front()), *first->cable);
    using namespace TransitCableRows;
    const auto keepCommon = [](QString& text, const QString& other) {
        if (text != other)
            text.clear();
    };
    for (int row : rows) {
        const CTransitCableUIItem* object = rowObject(row);
        if (!object || !object->cable)
            break;
        const QTreeWidgetItem& item = *m_list->topLevelItem(row);
        keepCommon(common.markText, item.text(MarkColumn));
        keepCommon(common.categoryText, item.text(CategoryColumn));
        keepCommon(common.journalIdText, item.text(JournalIdColumn));
        keepCommon(common.diameterText, item.text(DiameterColumn));
        if (typeName(common.cablesType) != typeName(object->cable->GetCablesType()))
            common.cablesType = nullptr;
    }
    return common;
}

void CTransitCablesPipes::OnGroupEdit()
{
    std::vector<int> rows = selectedRows();
    if (rows.empty() || !m_transit)
        return;
    // The rows edited end at the first one without cable.
    const auto incomplete = std::find_if(rows.begin(), rows.end(), [this](int row) {
        const CTransitCableUIItem* object = rowObject(row);
        return !object || !object->cable;
    });
    rows.erase(incomplete, rows.end());
    if (rows.empty())
        return;
    const bool severalRows = rows.size() > 1;
    const std::optional<Edit> edit = runEditDialog(GetCommonValues(rows), severalRows);
    if (!edit)
        return;
    // Several cables keep their own journal ids; one takes the id given.
    const QString& journalId = edit->values.journalIdText;
    if (!severalRows && !isJournalIdFree(*rowObject(rows.front())->cable, journalId))
        return;
    for (int row : rows) {
        CJBSProjectCablePipe* cable = rowObject(row)->cable;
        applyEdit(row, cable, edit->values, severalRows ? cable->GetJournalId() : journalId,
            edit->diameter);
    }
    sortRows();
    markModified();
    ReportUnfitCables();
}
