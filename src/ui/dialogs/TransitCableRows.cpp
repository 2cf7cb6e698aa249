/*
 * Works out what a row of the cable or pipe list shows and how two rows are ordered. RowColour and
 * RowTip test the same conditions, so a coloured row also has a tip that explains it; a change to
 * one has to be made in the other. CompareRows first sorts out incomplete rows and then leaves the
 * chosen column to compareColumn, which compares the same mark and category texts that the list
 * displays. Nothing here changes a row.
 */
#include "ui/dialogs/TransitCableRows.h"

#include "model/CJBSCategory.h"
#include "model/CJBSMark.h"
#include "model/CJBSProjectCablePipe.h"
#include "model/CJBSSealedModule.h"
#include "model/CJBSTransit.h"
#include "model/CTransitCableUIItem.h"
#include "platform/Cp1251Order.h"
#include "platform/StringTable.h"
#include "ui/controls/DiameterList.h"


namespace {

enum : int {
    NewText = 24252,
    ChangedText = 24253,
    ModuleNotPlacedText = 20157,
    NoModuleText = 20158,
    CableWord = 24249,
    PipeWord = 24273
};
bool hasUsableDiameter(const CJBSProjectCablePipe& cable)
{
    return !DiameterList::IsSuspectDiameter(cable.GetDiameter());
}

// Uses operator< only. For bool values false comes before true, which the ordering of plastic
// pipes and of incomplete rows builds on.
template <class T> int compareValues(const T& first, const T& second)
{
    if (first < second)
        return -1;
    return second < first ? 1 : 0;
}

int compareTexts(const QString& first, const QString& second)
{
    const int result = Cp1251Compare(first, second);
    // Reduces the result to -1, 0 or 1, so that CompareRows can negate it without overflow.
    return (result > 0) - (result < 0);
}

QString moduleName(const CTransitCableUIItem& row)
{
    return row.module ? row.module->GetName() : QString();
}

int compareColumn(const CTransitCableUIItem& first, const CTransitCableUIItem& second, int column)
{
    using namespace TransitCableRows;
    // Both cables must be non-null; CompareRows calls this only after checking that.
    const CJBSProjectCablePipe& a = *first.cable;
    const CJBSProjectCablePipe& b = *second.cable;
    switch (column) {
    case JournalIdColumn:
        return compareTexts(a.GetJournalId(), b.GetJournalId());
    case MarkColumn:
        return compareTexts(MarkText(a), MarkText(b));
    case CategoryColumn:
        return compareTexts(CategoryText(a), CategoryText(b));
    case DiameterColumn:
        return compareValues(a.GetDiameter(), b.GetDiameter());
    case ModuleColumn:
        return compareTexts(moduleName(first), moduleName(second));
    // The flags are negated so that a plastic pipe gives false and sorts ahead of the others.
    case TypeOrPlasticColumn:
        // Plastic pipes first; a cables list does not order by type.
        return a.IsCable() ? 0 : compareValues(!a.IsPlastic(), !b.IsPlastic());
    // The status column and unknown column numbers make rows equal, so a stable sort leaves them
    // in place.
    default:
        return 0;
    }
}

} // namespace

namespace TransitCableRows {

QString MarkText(const CJBSProjectCablePipe& cable)
{
    const CJBSMark* mark = cable.GetMark();
    if (!mark)
        return QString();
    return cable.IsCable() ? mark->GetFullName() : mark->GetName();
}

QString CategoryText(const CJBSProjectCablePipe& cable)
{
    // The mark's category wins over the cable's own, which counts only when there is no mark or
    // the mark has no category.
    if (cable.GetMark() && cable.GetMark()->GetCategory())
        return cable.GetMark()->GetCategory()->GetName();
    return cable.GetCategory() ? cable.GetCategory()->GetName() : QString();
}

QString DiameterText(double diameter, bool unknownWhenZero)
{
    return unknownWhenZero ? DiameterList::DiameterCellText(diameter) : DiameterList::FormatDiameter(diameter);
}

int StatusTextId(const CJBSProjectCablePipe& cable)
{
    const int flags = cable.GetImportFlags();
    // Without the touched flag the other import flags are not looked at. A cable that is both new
    // and changed is shown as new.
    if (!(flags & CJBSProjectCablePipe::ImportTouched))
        return 0;
    if (flags & CJBSProjectCablePipe::ImportNew)
        return NewText;
    return cable.IsChangedOrMoved() ? ChangedText : 0;
}

QColor RowColour(const CTransitCableUIItem& row)
{
    const QColor white(255, 255, 255);
    if (!row.transit || !row.cable || row.transit->IsSpecialModulesType())
        return white;
    // One failed condition is enough. The null test on the module has to stand before IsPlaced().
    if (!hasUsableDiameter(*row.cable) || !row.module || !row.module->IsPlaced())
        return DiameterList::SuspectRowColour();
    return white;
}

QString RowTip(const CTransitCableUIItem& row)
{
    if (!row.transit || !row.cable || row.transit->IsSpecialModulesType())
        return QString();
    // Reasons are tested in the order diameter, missing module, module not placed, and the first
    // that applies is the one shown. A cable with a suspect diameter and no module therefore gets
    // the diameter tip.
    if (!hasUsableDiameter(*row.cable))
        return DiameterList::DiameterTip(row.cable->GetDiameter());
    if (!row.module)
        return StringTable::text(NoModuleText)
            .arg(StringTable::text(row.cable->IsCable() ? CableWord : PipeWord));
    return row.module->IsPlaced() ? QString() : StringTable::text(ModuleNotPlacedText);
}

int CompareRows(const CTransitCableUIItem* first, const CTransitCableUIItem* second, int sortParam)
{
    const bool firstComplete = first && first->transit && first->cable;
    const bool secondComplete = second && second->transit && second->cable;
    // Decides the order when just one row is complete; two incomplete rows compare equal.
    int result = compareValues(firstComplete, secondComplete);
    if (firstComplete && secondComplete)
        result = compareColumn(*first, *second, (sortParam >> 8) & 0xFF);
    // The sign is turned for the completeness test too, so incomplete rows come last in descending
    // order.
    return (sortParam & 0xFF) == 1 ? -result : result;
}

} // namespace TransitCableRows
