// The single and group edit commands of the project cables and pipes forms.

#include "ui/views/CCablesPipesGroupForm.h"

#include "fw/CDocument.h"
#include "fw/CommandIds.h"
#include "fw/ProjectDocument.h"
#include "model/CJBSCablesType.h"
#include "model/CJBSProject.h"
#include "model/CJBSProjectCablePipe.h"
#include "model/CJBSTransit.h"
#include "model/CJBSTransits.h"
#include "persistence/CJBSCable_Serializator.h"
#include "platform/MessageService.h"
#include "platform/StringTable.h"
#include "ui/controls/CColorList.h"
#include "ui/dialogs/CEditProjectCablePipe.h"
#include "ui/dialogs/FrameRuleAfterChange.h"

#include <QComboBox>
#include <QLineEdit>

#include <QComboBox>
#include <QLineEdit>

namespace {

enum : int {
    CablesTakenOut = 11909
};

} // namespace

CJBSProjectCablePipe* CCablesPipesGroupForm::entryOfRow(int row) const
{
    // An unchecked cast: it holds because the form stores a cable or pipe entry as the object of
    // each row it lists. Unlike rowText(), nothing here catches a row outside the list, so callers
    // pass rows taken from the current selection.
    return static_cast<CJBSProjectCablePipe*>(m_list->GetItemObject(row));
}

QString CCablesPipesGroupForm::rowText(int row, int column) const
{
    const QTreeWidgetItem* item = m_list->topLevelItem(row);
    return item ? item->text(column) : QString();
}

std::optional<double> CCablesPipesGroupForm::checkedDiameter(
    const CEditProjectCablePipe& dialog, const QString* ownIndex) const
{
    // A diameter the person left as it was is not written, and not checked.
    std::optional<double> diameter = 0.0;
    // The initial 0 has to count as a pass: the caller tests only whether a value is present, so
    // "unchanged" gives 0.0 and a refusal gives nullopt. Returning nullopt for an untouched
    // diameter would keep OK from being accepted.
    if (dialog.GetChanges().markOrDiameter) {
        diameter = acceptedDiameter(dialog.diameterBox());
        if (!diameter) {
            fw::CDialog::FocusRefused(dialog.diameterBox());
            return std::nullopt;
        }
    }
    // The entry's own index is compared first, because the project already holds it and
    // isIndexTaken() would refuse an entry that merely keeps its index.
    if (ownIndex && dialog.GetIndexText() != *ownIndex && isIndexTaken(dialog.GetIndexText())) {
        fw::CDialog::FocusRefused(dialog.indexEdit());
        return std::nullopt;
    }
    return diameter;
}

void CCablesPipesGroupForm::OnEdit()
{
    const QList<int> rows = selectedRows();
    if (!m_project || rows.isEmpty())
        return;
    editRows({ rows.first() }, false);
}

CCablesPipesGroupForm::CommonValues CCablesPipesGroupForm::GetCommonValues(const QList<int>& rows) const
{
    // The first row supplies the candidates and the loop strikes out those that another row
    // contradicts. A value struck out stays out: diameters "10", "12", "10" clear the text at the
    // second row, and the third differs from the empty text and clears it again. The same goes for
    // a null type and an empty flag.
    CommonValues common;
    if (rows.isEmpty())
        return common;
    const int first = rows.first();
    common.mark = rowText(first, MarkColumn);
    common.category = rowText(first, CategoryColumn);
    common.index = rowText(first, IndexColumn);
    common.diameter = rowText(first, DiameterColumn);
    common.cableType = entryOfRow(first)->GetCablesType();
    common.plastic = entryOfRow(first)->IsPlastic();
    const auto typeName = [](const CJBSCablesType* type) { return type ? type->GetName() : QString(); };
    const std::pair<QString*, int> texts[] = { { &common.mark, MarkColumn }, { &common.category, CategoryColumn },
        { &common.index, IndexColumn }, { &common.diameter, DiameterColumn } };
    for (const int row : rows) {
        for (const auto& [text, column] : texts) {
            if (*text != rowText(row, column))
                text->clear();
        }
        const CJBSProjectCablePipe* entry = entryOfRow(row);
        if (typeName(common.cableType) != typeName(entry->GetCablesType()))
            common.cableType = nullptr;
        if (common.plastic != entry->IsPlastic())
            common.plastic.reset();
    }
    return common;
}

void CCablesPipesGroupForm::OnGroupEdit()
{
    const QList<int> rows = selectedRows();
    if (!m_project || rows.isEmpty())
        return;
    // With one row selected the index stays editable, just as in OnEdit(); from two rows on it is
    // locked, since one index cannot serve several entries.
    editRows(rows, rows.size() > 1);
}

void CCablesPipesGroupForm::editRows(const QList<int>& rows, bool indexLocked)
{
    const CommonValues common = GetCommonValues(rows);
    CEditProjectCablePipe dialog(m_project, common.mark, common.category, common.diameter, common.index,
        &m_project->GetCategories(m_cables), m_cables, common.plastic, common.cableType, m_storage, indexLocked,
        this);
    // Several entries keep their own indexes; one takes the index given.
    const QString ownIndex = rowText(rows.first(), IndexColumn);
    // Filled by the OK check through the reference capture and read again when the mark is
    // applied, so the value written is the very one that was checked. It must be declared outside
    // the lambda and live until the loop ends.
    std::optional<double> diameter;
    dialog.SetOkCheck([&] {
        return (diameter = checkedDiameter(dialog, indexLocked ? nullptr : &ownIndex)).has_value();
    });
    if (dialog.DoModal() != fw::IdOk)
        return;
    const CEditProjectCablePipe::Changes changes = dialog.GetChanges();
    // What the person left as it was is not written: OK on an untouched dialog changes nothing.
    if (!changes.any())
        return;
    // The row numbers were taken before the dialog opened, so nothing may reorder the list inside
    // this loop. That is why sorting waits until each entry is written and its row refreshed.
    for (const int row : rows) {
        CJBSProjectCablePipe* entry = entryOfRow(row);
        if (changes.index)
            entry->SetJournalId(dialog.GetIndexText());
        if (changes.markOrDiameter)
            CJBSCable_Serializator(m_storage, m_project, entry)
                .ApplyMark(dialog.GetMarkId(), dialog.GetCategoryId(), *diameter);
        if (changes.cablesType)
            entry->SetCablesType(dialog.GetCablesType());
        // The box left "as each is" keeps every pipe's own flag.
        if (const std::optional<bool> plastic = dialog.GetPlastic(); changes.plastic && plastic)
            m_project->SetCablePlastic(*entry, *plastic);
        m_transitsTexts.insert(entry, GetTransitsText(entry));
        SetRowTexts(row, entry);
    }
    // Runs once for the whole batch, after the last entry has its new values: a changed diameter
    // can make a cable too large for its module. The frame rule comes at the end, when those
    // cables have already left their transits.
    reportUnfitCables();
    sortByIndex();
    markDocumentModified(nullptr);
    applyFrameRule();
}

void CCablesPipesGroupForm::applyFrameRule()
{
    ApplyFrameRuleAfterChange(dynamic_cast<ProjectDocument*>(GetDocument()), m_storage);
}

void CCablesPipesGroupForm::reportUnfitCables()
{
    CJBSTransits changed;
    // The project does the removal and puts each transit it altered into `changed`; an empty
    // result means that every cable still fits, and no message appears.
    m_project->RemoveUnfitCablesFromModules(changed);
    if (changed.GetCount() == 0)
        return;
    // The project's name fills the placeholder of the message, then each transit adds its name on
    // a line of its own, so that many changed transits still give a single message.
    QString text = StringTable::text(CablesTakenOut).arg(m_project->GetName());
    for (int t = 0; t < changed.GetCount(); ++t) {
        text += changed.GetAt(t)->GetName() + QLatin1Char('\n');
        // The modules the cables left are to save with each transit.
        markDocumentModified(changed.GetAt(t));
    }
    MessageService::current().message(text, MessageService::Icon::Information);
}
