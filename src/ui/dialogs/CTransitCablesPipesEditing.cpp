// The editing commands of the transit cables and pipes form: one row, or the selected rows
// together, through the edit dialog.

#include "ui/dialogs/CTransitCablesPipes.h"

#include "fw/CommandIds.h"
#include "model/CJBSCablesType.h"
#include "model/CJBSProject.h"
#include "model/CJBSProjectCablePipe.h"
#include "model/CJBSTransit.h"
#include "model/CTransitCableUIItem.h"
#include "ui/controls/CColorList.h"
#include "ui/controls/CComboCompletion.h"
#include "ui/controls/DiameterList.h"
#include "ui/dialogs/CEditTransitCablePipe.h"
#include "ui/dialogs/CableEntryFields.h"
#include "ui/dialogs/TransitCableRows.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// Texts that refuse a journal id. Both ids are nonzero, since journalIdRefusal() uses 0 for an
// accepted one.
enum : int { JournalIdInTransitText = 20111, JournalIdInProjectText = 20190 };

using Values = CEditTransitCablePipe::Values;

/// The texts a row shows, and its cable's type, as the dialog starts from them.
Values rowValues(const QTreeWidgetItem& row, const CJBSProjectCablePipe& cable)
{
    using namespace TransitCableRows;
    Values values;
    // The texts come from the row and not from the cable, so the dialog opens with exactly what
    // the list shows.
    values.markText = row.text(MarkColumn);
    values.categoryText = row.text(CategoryColumn);
    values.journalIdText = row.text(JournalIdColumn);
    values.diameterText = row.text(DiameterColumn);
    values.cablesType = cable.GetCablesType();
    values.plastic = cable.IsPlastic();
    return values;
}

QString typeName(const CJBSCablesType* type)
{
    return type ? type->GetName() : QString();
}

} // namespace

std::optional<CTransitCablesPipes::Edit> CTransitCablesPipes::runEditDialog(
    const Values& start, const CJBSProjectCablePipe* single)
{
    // A null `single` means that several cables are edited at once.
    CEditTransitCablePipe dialog(
        m_storage, m_transit, m_cables, start, /*severalRows=*/!single, this);
    // This refers to the dialog's own values, so the check below reads the current ones each time.
    // It is valid only while the dialog lives, and the result therefore copies it.
    const Values& chosen = dialog.GetValues();
    // A refused value keeps the dialog open with what was typed.
    dialog.SetOkCheck([&] {
        const CableEntryFields& fields = *dialog.GetFields();
        if (!fields.DiameterPasses())
            return false;
        // With several cables the refusal is 0 without any lookup, as each keeps its own journal
        // id.
        if (const int refusal = single ? journalIdRefusal(*single, chosen.journalIdText) : 0)
            return CableEntryFields::RefuseField(fields.journalId, refusal);
        return true;
    });
    if (dialog.DoModal() != fw::IdOk)
        return std::nullopt;
    return Edit { chosen, DiameterList::ParseFieldDiameter(chosen.diameterText) };
}

int CTransitCablesPipes::journalIdRefusal(
    const CJBSProjectCablePipe& cable, const QString& journalId) const
{
    // The cable's own id must pass before the lookups, because the project search could find the
    // cable itself and refuse an unchanged id.
    if (journalId.isEmpty() || journalId == cable.GetJournalId())
        return 0;
    const CJBSProject* project = m_transit->GetProject();
    if (project && project->FindCablePipeByJournalId(journalId))
        return JournalIdInProjectText;
    if (m_transit->ContainsJournalId(journalId))
        return JournalIdInTransitText;
    return 0;
}

CTransitCablesPipes::EditEffect CTransitCablesPipes::applyEdit(int row, CJBSProjectCablePipe* cable,
    const Values& values, const QString& journalId, double diameter)
{
    // The old values are read before anything is written; the result compares the cable with them
    // at the end.
    const double oldDiameter = cable->GetDiameter();
    const bool oldPlastic = cable->IsPlastic();
    // A flag left "as each is" stays the pipe's own.
    const bool plastic = values.plastic.value_or(oldPlastic);
    // Set directly because ApplyEntryToCable() leaves the type alone when the id is invalid, so
    // choosing no type would otherwise have no effect.
    cable->SetCablesType(values.cablesType);
    // The module cell is left empty here; refreshRowModule() fills it and sets the colour once the
    // cable has its new values.
    SetRowTexts(row, journalId, values.markText, values.categoryText, typeName(values.cablesType),
        DiameterList::FormatDiameter(diameter), plastic, TransitCableRows::StatusTextId(*cable),
        QString());
    ApplyEntryToCable(cable, journalId, values.markId, values.categoryId,
        values.cablesType ? values.cablesType->GetId() : CDatabaseId(), diameter, plastic);
    refreshRowModule(row);
    // The diameter is read back from the cable because a chosen mark brings its own. The tolerance
    // hides rounding: 12.5 to 13 is a change, while a difference of 0.0000001 is not.
    return { std::abs(cable->GetDiameter() - oldDiameter) > 1e-6, cable->IsPlastic() != oldPlastic };
}

void CTransitCablesPipes::afterEdit(const EditEffect& effect)
{
    // The modules type is tested after the rule has run, so the test sees the state the rule left.
    ApplyFrameRule();
    if (m_transit->IsSpecialModulesType())
        ResetFrameChoice(effect.diameterChanged, effect.plasticChanged);
}

void CTransitCablesPipes::OnEdit()
{
    const std::vector<int> rows = selectedRows();
    if (rows.empty() || !m_transit)
        return;
    // Activating a row can lead here with several rows selected; the topmost one is edited then.
    const int row = rows.front();
    CTransitCableUIItem* object = rowObject(row);
    if (!object || !object->cable)
        return;
    CJBSProjectCablePipe* cable = object->cable;
    const Values start = rowValues(*m_list->topLevelItem(row), *cable);
    const std::optional<Edit> edit = runEditDialog(start, cable);
    if (!edit)
        return;
    // The row number is used before sortRows(), which may move the row.
    const EditEffect effect = applyEdit(row, cable, edit->values, edit->values.journalIdText, edit->diameter);
    ReportUnfitCables();
    sortRows();
    markModified();
    afterEdit(effect);
}

CEditTransitCablePipe::Values CTransitCablesPipes::GetCommonValues(
    const std::vector<int>& rows) const
{
    // `rows` must not be empty and its first row must have a cable; OnGroupEdit() makes sure of
    // both before it calls.
    const CTransitCableUIItem* first = rowObject(rows.front());
    Values common = rowValues(*m_list->topLevelItem(rows.front()), *first->cable);
    using namespace TransitCableRows;
    // A cleared text stays cleared: for A, B, A the second row empties it, and the third differs
    // from the empty text and empties it again.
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
        // Types are compared by name, and no type counts as an empty name. Once the common type is
        // null, a later named type differs from it and leaves it null.
        if (typeName(common.cablesType) != typeName(object->cable->GetCablesType()))
            common.cablesType = nullptr;
        // An empty optional differs from either flag value, so after one mismatch the flag stays
        // open for the remaining rows.
        if (common.plastic != object->cable->IsPlastic())
            common.plastic.reset();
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
    // With rows 0, 2 and 5 selected and row 2 without a cable, just row 0 is left. The number of
    // rows is taken after this cut, so that case counts as the edit of a single cable.
    rows.erase(incomplete, rows.end());
    if (rows.empty())
        return;
    const bool severalRows = rows.size() > 1;
    // Several cables keep their own journal ids; one takes the id given.
    const std::optional<Edit> edit = runEditDialog(
        GetCommonValues(rows), severalRows ? nullptr : rowObject(rows.front())->cable);
    if (!edit)
        return;
    const QString& journalId = edit->values.journalIdText;
    EditEffect effect;
    // The row numbers stay valid through the loop because sorting waits until every row is
    // written.
    for (int row : rows) {
        CJBSProjectCablePipe* cable = rowObject(row)->cable;
        const EditEffect ofRow = applyEdit(row, cable, edit->values,
            severalRows ? cable->GetJournalId() : journalId, edit->diameter);
        // One changed cable is enough for the whole edit, so the frame choices are reset once at
        // the end and not for each row.
        effect.diameterChanged = effect.diameterChanged || ofRow.diameterChanged;
        effect.plasticChanged = effect.plasticChanged || ofRow.plasticChanged;
    }
    sortRows();
    markModified();
    ReportUnfitCables();
    afterEdit(effect);
}
