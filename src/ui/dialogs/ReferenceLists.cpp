/*
 * Fills the combo boxes of the cable and pipe editors from the database. The category and mark
 * lists share one pattern: block the combo's signals, start with the empty entry, add a row per
 * record and clear the selection. Diameters and cable types go through serializators, which work
 * with the project's own categories and types and can add to them.
 */
#include "ui/dialogs/ReferenceLists.h"

#include "catalogue/CDRNGroups.h"
#include "db/CDRNStorage.h"
#include "model/CJBSMark.h"
#include "persistence/CJBSCablesType_Serializator.h"
#include "persistence/CJBSMark_Serializator.h"
#include "ui/controls/CCableTypesCB.h"
#include "ui/controls/DiameterList.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace ReferenceLists {

namespace {

/// Empties `combo` and gives it the empty entry, selecting nothing.
void startList(QComboBox* combo)
{
    combo->clear();
    combo->addItem(QString(), 0);
    // Qt can select the first entry added to an empty combo by itself, so the selection is cleared
    // explicitly.
    combo->setCurrentIndex(-1);
}

} // namespace

void FillCategories(QComboBox* combo, CDRNStorage* storage, bool cables)
{
    // Keeps handlers of the combo from reacting to the half-filled list; the signals come back
    // when the function returns.
    const QSignalBlocker quiet(combo);
    startList(combo);
    CMFCDaoRecordset rows(storage);
    CDRNGroups(storage).OpenCategories(cables, rows);
    // The recordset itself is tested for being open, so a query that did not open leaves just the
    // empty entry.
    for (; rows.IsOpen() && !rows.IsEOF(); rows.MoveNext()) {
        CDatabaseId id;
        QString name;
        rows.GetId(QStringLiteral("CategoryId"), id);
        rows.GetString(QStringLiteral("Name"), name);
        combo->addItem(name, id.GetValue());
    }
    combo->setCurrentIndex(-1);
}

void FillActiveMarks(QComboBox* combo, CDRNStorage* storage, bool cables, const CDatabaseId& categoryId)
{
    // The blocker also covers the early returns below, which leave the list with its empty entry
    // only.
    const QSignalBlocker quiet(combo);
    startList(combo);
    if (!cables && !categoryId.IsValid())
        return;
    CMFCDaoRecordset rows(storage);
    if (!CDRNGroups(storage).OpenActiveMarks(categoryId, cables, rows))
        return;
    for (; !rows.IsEOF(); rows.MoveNext()) {
        CDatabaseId id;
        QString name;
        rows.GetId(QStringLiteral("MarkId"), id);
        rows.GetString(QStringLiteral("Name"), name);
        if (cables) {
            QString veins;
            rows.GetString(QStringLiteral("Veins"), veins);
            name += QLatin1Char(' ') + veins;
        }
        combo->addItem(name, id.GetValue());
    }
    combo->setCurrentIndex(-1);
}

double MarkDiameter(CDRNStorage* storage, bool cables, const CDatabaseId& markId, CJBSCategories& categories)
{
    CJBSMark mark(cables);
    // The id has to be set before loading, since it tells which record to read. The mark object is
    // temporary; only its diameter is handed back.
    mark.SetId(markId);
    CJBSMark_Serializator(storage, &mark).Load(categories);
    return mark.GetDiameter();
}

void ShowMarkDiameter(QComboBox* diameter, CDRNStorage* storage, bool cables, const CDatabaseId& markId,
                      CJBSCategories* categories)
{
    // The defaults are put back first, and the mark's diameter is selected in the refilled list.
    DiameterList::FillDefaultDiameters(diameter);
    if (markId.IsValid() && categories)
        DiameterList::SelectDiameter(diameter, MarkDiameter(storage, cables, markId, *categories));
    // Depends on the mark alone: with a valid mark and null `categories` the field is locked
    // although no diameter was selected here.
    diameter->setEnabled(!markId.IsValid());
}

void FillCablesTypes(CCableTypesCB* combo, CDRNStorage* storage, CJBSCablesTypes& types)
{
    const QSignalBlocker quiet(combo);
    CJBSCablesType_Serializator mapper(storage, &types);
    combo->FillCablesTypes(mapper.ReadAllTypes());
}

} // namespace ReferenceLists
